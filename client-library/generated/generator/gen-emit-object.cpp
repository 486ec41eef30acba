/* The object layer of a unit that asks for one: an object type with one
 * property per interface of the unit (in the order of the description file),
 * its proxy and skeleton, and the object manager client. The rows are a
 * table; the runtime walks it. */

#include "gen-emit.h"

namespace gen {

// One row per object layer type: the middle of its macro names, its type name, and whether it is
// instantiable. The header emitter gives every row its type macros but only rows with has_class
// their class macros, so the interface row OBJECT gets none; main adds each name to the collision
// set.
const ObjectLayerType object_layer_types[4] = {
  { "OBJECT", "KxGdbusObject", false },
  { "OBJECT_PROXY", "KxGdbusObjectProxy", true },
  { "OBJECT_SKELETON", "KxGdbusObjectSkeleton", true },
  { "OBJECT_MANAGER_CLIENT", "KxGdbusObjectManagerClient", true },
};

// The type name is lowered and suffixed, so it must lower to the same get_type function the header
// declares by hand further down, or the KX_GDBUS_TYPE_ macro names a function that does not exist.
static std::string
type_function (const char *type)
{
  return lower_name (type) + "_get_type";
}

/* Prototypes of the object layer's public functions, written once for the
 * header's declarations and the source's definitions. */
static const char proto_object_proxy_new[] =
  "KxGdbusObjectProxy *\nkx_gdbus_object_proxy_new (GDBusConnection *connection,"
  " const gchar *object_path)";
// Like the other proto_ texts, the header ends this with ";" and the source with a body, so one
// edit changes the declaration and the definition together.
static const char proto_object_skeleton_new[] =
  "KxGdbusObjectSkeleton *\nkx_gdbus_object_skeleton_new (const gchar *object_path)";
static const char proto_get_proxy_type[] =
  "GType\nkx_gdbus_object_manager_client_get_proxy_type (GDBusObjectManagerClient *manager,\n"
  "    const gchar *object_path, const gchar *interface_name, gpointer user_data)";

// verb is "get" or "peek"; for an interface whose lower name is "foo", verb "peek" yields
// "kx_gdbus_object_peek_foo (KxGdbusObject *object)" returning the interface's type pointer.
static std::string
proto_lookup (const char *verb, const Interface &iface)
{
  return iface.type () + " *\nkx_gdbus_object_" + verb + "_" + iface.lower
         + " (KxGdbusObject *object)";
}

static std::string
proto_object_skeleton_set (const Interface &iface)
{
  return "void\nkx_gdbus_object_skeleton_set_" + iface.lower + " (KxGdbusObjectSkeleton *object, "
         + iface.type () + " *interface)";
}

static std::string
proto_manager_new (bool for_bus)
{
  // for_bus picks both the "_for_bus" suffix and the first parameter: true gives
  // "kx_gdbus_object_manager_client_new_for_bus (GBusType bus_type, ...", false gives
  // "kx_gdbus_object_manager_client_new (GDBusConnection *connection, ...".
  return std::string ("void\nkx_gdbus_object_manager_client_new") + (for_bus ? "_for_bus" : "")
         + " (" + (for_bus ? "GBusType bus_type" : "GDBusConnection *connection")
         + ",\n    GDBusObjectManagerClientFlags flags, const gchar *name, const gchar *object_path,"
           "\n    GCancellable *cancellable, GAsyncReadyCallback callback, gpointer user_data)";
}

static std::string
proto_manager_new_finish (bool for_bus)
{
  // Both variants share one signature apart from the name suffix, since finishing needs only the
  // result.
  return std::string ("GDBusObjectManager *\nkx_gdbus_object_manager_client_new")
         + (for_bus ? "_for_bus" : "") + "_finish (GAsyncResult *res, GError **error)";
}

static std::string
proto_manager_new_sync (bool for_bus)
{
  // Same first-parameter choice as proto_manager_new, but the callback pair is replaced by a
  // GError out-parameter.
  return std::string ("GDBusObjectManager *\nkx_gdbus_object_manager_client_new")
         + (for_bus ? "_for_bus" : "") + "_sync ("
         + (for_bus ? "GBusType bus_type" : "GDBusConnection *connection")
         + ",\n    GDBusObjectManagerClientFlags flags, const gchar *name, const gchar *object_path,"
           "\n    GCancellable *cancellable, GError **error)";
}

std::string
emit_object_layer_header (const Unit &unit)
{
  std::ostringstream o;

  o << "/* The object layer: one exported object with the interfaces above. */\n\n";
  // Walks the table in order, so the macros appear as OBJECT, OBJECT_PROXY, OBJECT_SKELETON,
  // OBJECT_MANAGER_CLIENT.
  for (const ObjectLayerType &type : object_layer_types) {
    type_macros (o, type.macro, type.name, type_function (type.name));
    if (type.has_class)
      class_macros (o, type.macro, type.name);
  }
  o << "#define KX_GDBUS_OBJECT_GET_IFACE(o) (G_TYPE_INSTANCE_GET_INTERFACE ((o),"
    << " KX_GDBUS_TYPE_OBJECT, KxGdbusObjectIface))\n\n"
    << "typedef struct _KxGdbusObject KxGdbusObject;\n"
    << "typedef struct _KxGdbusObjectIface KxGdbusObjectIface;\n"
    << "typedef KxGdbusObjectIface KxGdbusObjectInterface;\n"
    << "struct _KxGdbusObjectIface\n{\n  GTypeInterface parent_iface;\n};\n\n"
    << "GType kx_gdbus_object_get_type (void) G_GNUC_CONST;\n";
  // All "get" lookups come first, then all "peek" lookups, each in interface order; the source
  // emits its definitions in the same order.
  for (const char *verb : { "get", "peek" })
    for (const Interface &iface : unit.interfaces)
      o << proto_lookup (verb, iface) << ";\n";

  o << "\ntypedef struct _KxGdbusObjectProxy KxGdbusObjectProxy;\n"
    << "typedef struct _KxGdbusObjectProxyClass KxGdbusObjectProxyClass;\n"
    << "struct _KxGdbusObjectProxy\n{\n  GDBusObjectProxy parent_instance;\n};\n"
    << "struct _KxGdbusObjectProxyClass\n{\n  GDBusObjectProxyClass parent_class;\n};\n"
    << "GType kx_gdbus_object_proxy_get_type (void) G_GNUC_CONST;\n"
    << proto_object_proxy_new << ";\n\n"
    << "typedef struct _KxGdbusObjectSkeleton KxGdbusObjectSkeleton;\n"
    << "typedef struct _KxGdbusObjectSkeletonClass KxGdbusObjectSkeletonClass;\n"
    << "struct _KxGdbusObjectSkeleton\n{\n  GDBusObjectSkeleton parent_instance;\n};\n"
    << "struct _KxGdbusObjectSkeletonClass\n{\n  GDBusObjectSkeletonClass parent_class;\n};\n"
    << "GType kx_gdbus_object_skeleton_get_type (void) G_GNUC_CONST;\n"
    << proto_object_skeleton_new << ";\n";
  // One setter per interface, so a unit with three interfaces declares three setters.
  for (const Interface &iface : unit.interfaces)
    o << proto_object_skeleton_set (iface) << ";\n";

  o << "\ntypedef struct _KxGdbusObjectManagerClient KxGdbusObjectManagerClient;\n"
    << "typedef struct _KxGdbusObjectManagerClientClass KxGdbusObjectManagerClientClass;\n"
    << "struct _KxGdbusObjectManagerClient\n{\n  GDBusObjectManagerClient parent_instance;\n};\n"
    << "struct _KxGdbusObjectManagerClientClass\n{\n  GDBusObjectManagerClientClass parent_class;\n};\n"
    << "GType kx_gdbus_object_manager_client_get_type (void) G_GNUC_CONST;\n"
    << proto_get_proxy_type << ";\n";
  // false then true, three prototypes each: six manager constructors in all.
  for (bool for_bus : { false, true })
    o << proto_manager_new (for_bus) << ";\n" << proto_manager_new_finish (for_bus) << ";\n"
      << proto_manager_new_sync (for_bus) << ";\n";
  o << "\n";
  return o.str ();
}

std::string
emit_object_layer_source (const Unit &unit)
{
  std::ostringstream o;
  // n is the row count written into object_layer and the bound of the lookup loop below.
  size_t n = unit.interfaces.size ();

  // Rows follow unit.interfaces order; the lookup functions address a row by that same index i, so
  // reordering one without the other makes a lookup use another interface's row.
  o << "/* The object layer */\n\nstatic const KxGdbusObjectRow object_rows[] = {";
  for (const Interface &iface : unit.interfaces)
    o << "\n  { &" << iface.lower << "_desc, \"KX_GDBUS_IS_" << iface.upper << " (interface)\" },";
  // The proxy type's get_type function is passed by address; the trailing NULL and 0 are left for
  // the runtime.
  o << "\n};\n\n"
    << "static KxGdbusObjectLayer object_layer = { object_rows, " << n
    << ", kx_gdbus_object_proxy_get_type, NULL, 0 };\n\n";

  // GDBusObject becomes a prerequisite, so only types that also implement it can implement
  // KxGdbusObject; default_init hands the interface and the row table to the runtime once.
  o << "G_DEFINE_INTERFACE_WITH_CODE (KxGdbusObject, kx_gdbus_object, G_TYPE_OBJECT,\n"
    << "                              g_type_interface_add_prerequisite (g_define_type_id,"
    << " G_TYPE_DBUS_OBJECT);)\n\n"
    << "static void\nkx_gdbus_object_default_init (KxGdbusObjectIface *iface)\n{\n"
    << "  kx_gdbus_object_iface_install (iface, &object_layer);\n}\n\n";
  // Index i, not the interface, reaches the runtime, which finds the interface through
  // object_rows[i].
  for (const char *verb : { "get", "peek" })
    for (size_t i = 0; i < n; i++) {
      const Interface &iface = unit.interfaces[i];
      // The first letter decides the flag: "peek" passes TRUE and "get" FALSE.
      o << proto_lookup (verb, iface) << "\n{\n  return KX_GDBUS_" << iface.upper
        << " (kx_gdbus_object_lookup (object, &object_rows[" << i << "], "
        << (verb[0] == 'p' ? "TRUE" : "FALSE") << "));\n}\n\n";
    }

  /* Proxy and skeleton: same interfaces, same notification on interface
   * changes; the proxy's properties are read-only in effect. */
  for (const char *side : { "proxy", "skeleton" }) {
    // Proxy and skeleton differ only in these three names and in set_property; everything else is
    // emitted from one text.
    std::string type = std::string ("KxGdbusObject") + (side[0] == 'p' ? "Proxy" : "Skeleton");
    std::string fn = std::string ("kx_gdbus_object_") + side;
    std::string parent = side[0] == 'p' ? "G_TYPE_DBUS_OBJECT_PROXY" : "G_TYPE_DBUS_OBJECT_SKELETON";
    // The KxGdbusObject init is empty; the GDBusObject init has the runtime connect its handlers,
    // and both types read properties through the same object_layer.
    o << "static void\n" << fn << "_iface_init (KxGdbusObjectIface *)\n{\n}\n\n"
      << "static void\n" << fn << "_dbus_object_iface_init (GDBusObjectIface *iface)\n{\n"
      << "  kx_gdbus_object_iface_connect (iface);\n}\n\n"
      << "G_DEFINE_TYPE_WITH_CODE (" << type << ", " << fn << ", " << parent << ",\n"
      << "                         G_IMPLEMENT_INTERFACE (KX_GDBUS_TYPE_OBJECT, " << fn
      << "_iface_init)\n"
      << "                         G_IMPLEMENT_INTERFACE (G_TYPE_DBUS_OBJECT, " << fn
      << "_dbus_object_iface_init))\n\n"
      << "static void\n" << fn << "_init (" << type << " *)\n{\n}\n\n"
      << "static void\n" << fn << "_get_property (GObject *object, guint prop_id, GValue *value,"
      << " GParamSpec *pspec)\n{\n"
      << "  kx_gdbus_object_get_property_value (&object_layer, object, prop_id, value, pspec);\n}\n\n";
    // The proxy rejects every property write with the standard invalid-id warning, so its
    // interfaces can only arrive from its object manager.
    if (side[0] == 'p')
      o << "static void\n" << fn << "_set_property (GObject *object, guint prop_id, const GValue *,"
        << " GParamSpec *pspec)\n{\n"
        << "  /* Its interfaces come only from the object manager that made it. */\n"
        << "  G_OBJECT_WARN_INVALID_PROPERTY_ID (object, prop_id, pspec);\n}\n\n";
    else
      o << "static void\n" << fn << "_set_property (GObject *object, guint prop_id,"
        << " const GValue *value, GParamSpec *pspec)\n{\n"
        << "  kx_gdbus_object_skeleton_set_property_value (&object_layer, __func__, object, prop_id,"
        << " value, pspec);\n}\n\n";
    // get_property and set_property are installed before the runtime overrides the properties, so
    // each property it adds is served by these handlers.
    o << "static void\n" << fn << "_class_init (" << type << "Class *klass)\n{\n"
      << "  GObjectClass *gobject_class = G_OBJECT_CLASS (klass);\n\n"
      << "  gobject_class->get_property = " << fn << "_get_property;\n"
      << "  gobject_class->set_property = " << fn << "_set_property;\n"
      << "  kx_gdbus_object_override_properties (gobject_class, &object_layer);\n}\n\n";
  }

  // Both constructors return NULL without creating an object when a precondition fails: a
  // non-connection, or a string g_variant_is_object_path rejects.
  o << proto_object_proxy_new << "\n{\n"
    << "  KX_RETURN_VAL_IF_FAIL (G_IS_DBUS_CONNECTION (connection), NULL);\n"
    << "  KX_RETURN_VAL_IF_FAIL (g_variant_is_object_path (object_path), NULL);\n"
    << "  return KX_GDBUS_OBJECT_PROXY (g_object_new (KX_GDBUS_TYPE_OBJECT_PROXY,"
    << " \"g-connection\", connection,\n                                              "
    << "\"g-object-path\", object_path, NULL));\n}\n\n"
    << proto_object_skeleton_new << "\n{\n"
    << "  KX_RETURN_VAL_IF_FAIL (g_variant_is_object_path (object_path), NULL);\n"
    << "  return KX_GDBUS_OBJECT_SKELETON (g_object_new (KX_GDBUS_TYPE_OBJECT_SKELETON,"
    << " \"g-object-path\", object_path, NULL));\n}\n\n";
  // The setter writes the property named by the interface's hyphenated name, which must match the
  // property name the runtime installs for that row.
  for (const Interface &iface : unit.interfaces)
    o << proto_object_skeleton_set (iface) << "\n{\n  g_object_set (G_OBJECT (object), \"" << iface.hyphen
      << "\", interface, NULL);\n}\n\n";

  // The manager client adds nothing of its own; its work is in the proxy-type callback and the
  // constructors below.
  o << "G_DEFINE_TYPE (KxGdbusObjectManagerClient, kx_gdbus_object_manager_client,"
    << " G_TYPE_DBUS_OBJECT_MANAGER_CLIENT)\n\n"
    << "static void\nkx_gdbus_object_manager_client_init (KxGdbusObjectManagerClient *)\n{\n}\n\n"
    << "static void\nkx_gdbus_object_manager_client_class_init (KxGdbusObjectManagerClientClass *)"
    << "\n{\n}\n\n"
    << proto_get_proxy_type << "\n{\n  (void) manager;\n  (void) object_path;\n"
    << "  (void) user_data;\n  return kx_gdbus_object_proxy_type (&object_layer, interface_name);\n}\n\n";
  for (bool for_bus : { false, true }) {
    // Each call passes exactly one source: the bus variant a NULL connection plus bus_type, the
    // other its connection plus G_BUS_TYPE_NONE.
    std::string args = for_bus ? "NULL, bus_type" : "connection, G_BUS_TYPE_NONE";
    // The async and sync constructors pass the same type, callback and arguments; finish only
    // unwraps the result.
    o << proto_manager_new (for_bus) << "\n{\n"
      << "  kx_gdbus_object_manager_new_async (KX_GDBUS_TYPE_OBJECT_MANAGER_CLIENT,\n"
      << "                                     kx_gdbus_object_manager_client_get_proxy_type, " << args
      << ",\n                                     flags, name, object_path, cancellable, callback,"
      << " user_data);\n}\n\n"
      << proto_manager_new_finish (for_bus) << "\n{\n"
      << "  return kx_gdbus_object_manager_new_finish (res, error);\n}\n\n"
      << proto_manager_new_sync (for_bus) << "\n{\n"
      << "  return kx_gdbus_object_manager_new_sync (KX_GDBUS_TYPE_OBJECT_MANAGER_CLIENT,\n"
      << "                                           kx_gdbus_object_manager_client_get_proxy_type, "
      << args << ",\n                                           flags, name, object_path,"
      << " cancellable, error);\n}\n\n";
  }
  return o.str ();
}

} // namespace gen
