/* What every generated interface type installs when it is first used: one
 * "handle-" signal per method, one GObject signal per D-Bus signal and one
 * GObject property per D-Bus property, all in schema order; and the emission
 * of those signals from the values of a D-Bus message. */

#include "kx-gdbus-runtime-private.h"

#include <cstring>
#include <vector>

static GParamSpec *
property_spec (const KxGdbusPropertyInfo *info)
{
  const gchar *name = info->hyphen_name;
  const gchar *nick = info->parent.name;
  const gchar *signature = info->parent.signature;
  /* Writable at the GObject level: a skeleton's owner sets values through it,
   * and a proxy turns a write into a Properties.Set request. */
  auto flags = static_cast<GParamFlags> (G_PARAM_READWRITE | G_PARAM_STATIC_STRINGS);
  GType type = kx_gdbus_value_type (signature, info->use_gvariant);

  if (type == G_TYPE_BOOLEAN)
    return g_param_spec_boolean (name, nick, nick, FALSE, flags);
  if (type == G_TYPE_INT)
    return g_param_spec_int (name, nick, nick, G_MININT32, G_MAXINT32, 0, flags);
  if (type == G_TYPE_UINT)
    return g_param_spec_uint (name, nick, nick, 0, G_MAXUINT32, 0, flags);
  if (type == G_TYPE_STRING)
    return g_param_spec_string (name, nick, nick, NULL, flags);
  if (type == G_TYPE_STRV)
    return g_param_spec_boxed (name, nick, nick, G_TYPE_STRV, flags);
  return g_param_spec_variant (name, nick, nick, G_VARIANT_TYPE (signature), NULL, flags);
}

static std::vector<GType>
arg_types (GDBusArgInfo *const *args, gboolean with_invocation)
{
  std::vector<GType> types;

  if (with_invocation)
    types.push_back (G_TYPE_DBUS_METHOD_INVOCATION);
  for (gsize i = 0; args != NULL && args[i] != NULL; i++) {
    auto arg = reinterpret_cast<const KxGdbusArgInfo *> (args[i]);
    types.push_back (kx_gdbus_value_type (arg->parent.signature, arg->use_gvariant));
  }
  return types;
}

static void
new_signal (const gchar *name, GType itype, guint slot, GDBusArgInfo *const *args, gboolean handle)
{
  std::vector<GType> types = arg_types (args, handle);
  g_signal_newv (name, itype, G_SIGNAL_RUN_LAST, g_signal_type_cclosure_new (itype, slot),
                 handle ? g_signal_accumulator_true_handled : NULL, NULL, g_cclosure_marshal_generic,
                 handle ? G_TYPE_BOOLEAN : G_TYPE_NONE, types.size (), types.data ());
}

/* The default initialisation of every generated interface type. */
static void
iface_default_init (gpointer iface, gpointer class_data)
{
  auto desc = static_cast<const KxGdbusIfaceDesc *> (class_data);
  GType itype = G_TYPE_FROM_INTERFACE (iface);
  const GDBusInterfaceInfo *info = &desc->info->parent;

  /* "handle-" signals stop at the first handler that takes the call. */
  for (gsize i = 0; info->methods != NULL && info->methods[i] != NULL; i++) {
    auto method = reinterpret_cast<const KxGdbusMethodInfo *> (info->methods[i]);
    new_signal (method->signal_name, itype, desc->method_slots[i], method->parent.in_args, TRUE);
  }
  for (gsize i = 0; info->signals != NULL && info->signals[i] != NULL; i++) {
    auto signal = reinterpret_cast<const KxGdbusSignalInfo *> (info->signals[i]);
    new_signal (signal->signal_name, itype, desc->signal_slots[i], signal->parent.args, FALSE);
  }

  for (guint i = 0; i < desc->n_properties; i++)
    g_object_interface_install_property (iface, property_spec (desc->properties[i]));
}

GType
kx_gdbus_iface_type (const KxGdbusIfaceDesc *desc)
{
  KxGdbusIfaceTypes *types = desc->types;

  if (g_once_init_enter (&types->iface_type)) {
    GTypeInfo info = {};
    info.class_size = desc->iface_size;
    info.class_init = iface_default_init;
    info.class_data = desc;
    GType type = g_type_register_static (G_TYPE_INTERFACE, desc->type_name, &info,
                                         static_cast<GTypeFlags> (0));
    g_type_interface_add_prerequisite (type, G_TYPE_OBJECT);
    g_once_init_leave (&types->iface_type, type);
  }
  return types->iface_type;
}

/* A proxy fills the get_ slots; a skeleton the signal slots as well, with its
 * D-Bus signal senders. The handle slots stay empty on both sides. */
static void
fill_slots (gpointer iface, const KxGdbusIfaceDesc *desc, gboolean skeleton)
{
  auto base = static_cast<guint8 *> (iface);

  for (guint i = 0; i < desc->n_properties; i++)
    *reinterpret_cast<GCallback *> (base + desc->property_slots[i]) = desc->getters[i];
  if (!skeleton)
    return;
  const GDBusInterfaceInfo *info = &desc->info->parent;
  for (gsize i = 0; info->signals != NULL && info->signals[i] != NULL; i++)
    *reinterpret_cast<GCallback *> (base + desc->signal_slots[i]) = desc->senders[i];
}

static void
proxy_iface_init (gpointer iface, gpointer iface_data)
{
  fill_slots (iface, static_cast<const KxGdbusIfaceDesc *> (iface_data), FALSE);
}

static void
skeleton_iface_init (gpointer iface, gpointer iface_data)
{
  fill_slots (iface, static_cast<const KxGdbusIfaceDesc *> (iface_data), TRUE);
}

void
kx_gdbus_iface_implement (GType type, const KxGdbusIfaceDesc *desc, gboolean skeleton)
{
  GInterfaceInfo info = {};
  info.interface_init = skeleton ? skeleton_iface_init : proxy_iface_init;
  info.interface_data = const_cast<KxGdbusIfaceDesc *> (desc);
  g_type_add_interface_static (type, kx_gdbus_iface_type (desc), &info);
}

/* A generated proxy ("KxGdbusBearerProxy", derived from GIO's proxy) or
 * skeleton ("KxGdbusBearerSkeleton", derived from GIO's exportable
 * interface): registered once, with the private data its class code keeps,
 * implementing the interface. */
GType
kx_gdbus_side_type (const KxGdbusIfaceDesc *desc, gboolean skeleton, GClassInitFunc class_init)
{
  KxGdbusIfaceTypes *types = desc->types;
  const KxGdbusSideSizes *sizes = skeleton ? &desc->skeleton_sizes : &desc->proxy_sizes;
  gsize *once = skeleton ? &types->skeleton_type : &types->proxy_type;

  if (g_once_init_enter (once)) {
    g_autofree gchar *name = g_strconcat (desc->type_name, skeleton ? "Skeleton" : "Proxy", NULL);
    GTypeInfo info = {};
    info.class_size = sizes->class_size;
    info.class_init = class_init;
    info.class_data = desc;
    info.instance_size = sizes->instance_size;
    info.instance_init = desc->instance_init;
    GType parent = skeleton ? G_TYPE_DBUS_INTERFACE_SKELETON : G_TYPE_DBUS_PROXY;
    GType type = g_type_register_static (parent, name, &info, static_cast<GTypeFlags> (0));
    gint offset = g_type_add_instance_private (type, sizes->private_size);
    if (skeleton)
      types->skeleton_private_offset = offset;
    else
      types->proxy_private_offset = offset;
    kx_gdbus_iface_implement (type, desc, skeleton);
    g_once_init_leave (once, type);
  }
  return *once;
}

/* The instance initialisation of a generated proxy or skeleton; the
 * generator gives each interface one, which names its descriptor. */
void
kx_gdbus_instance_setup (GTypeInstance *instance, const KxGdbusIfaceDesc *desc)
{
  if (G_TYPE_CHECK_INSTANCE_TYPE (instance, G_TYPE_DBUS_PROXY))
    kx_gdbus_proxy_instance_setup (G_DBUS_PROXY (instance), desc);
  else
    kx_gdbus_skeleton_instance_setup (G_DBUS_INTERFACE_SKELETON (instance), desc);
}

/* Which side a get_ slot runs on. The exact types answer at once; a class
 * derived from a proxy (the client objects) takes the type check. The other
 * side's type may be being registered by another thread meanwhile, hence the
 * atomic reads. */
static gboolean
is_proxy (gpointer object, const KxGdbusIfaceDesc *desc)
{
  GType type = G_TYPE_FROM_INSTANCE (object);

  if (type == (GType) g_atomic_pointer_get (&desc->types->proxy_type))
    return TRUE;
  if (type == (GType) g_atomic_pointer_get (&desc->types->skeleton_type))
    return FALSE;
  return G_TYPE_CHECK_INSTANCE_TYPE (object, G_TYPE_DBUS_PROXY);
}

static const gchar *
property_name (const KxGdbusIfaceDesc *desc, guint index)
{
  return desc->properties[index]->parent.name;
}

gboolean
kx_gdbus_read_boolean (gpointer object, const KxGdbusIfaceDesc *desc, guint index)
{
  return is_proxy (object, desc) ? kx_gdbus_proxy_read_boolean (object, property_name (desc, index))
                                 : kx_gdbus_skeleton_read_boolean (object, index);
}

gint
kx_gdbus_read_int (gpointer object, const KxGdbusIfaceDesc *desc, guint index)
{
  return is_proxy (object, desc) ? kx_gdbus_proxy_read_int (object, property_name (desc, index))
                                 : kx_gdbus_skeleton_read_int (object, index);
}

guint
kx_gdbus_read_uint (gpointer object, const KxGdbusIfaceDesc *desc, guint index)
{
  return is_proxy (object, desc) ? kx_gdbus_proxy_read_uint (object, property_name (desc, index))
                                 : kx_gdbus_skeleton_read_uint (object, index);
}

const gchar *
kx_gdbus_read_string (gpointer object, const KxGdbusIfaceDesc *desc, guint index)
{
  return is_proxy (object, desc) ? kx_gdbus_proxy_read_string (object, property_name (desc, index))
                                 : kx_gdbus_skeleton_read_string (object, index);
}

const gchar *const *
kx_gdbus_read_strv (gpointer object, const KxGdbusIfaceDesc *desc, guint index)
{
  return is_proxy (object, desc) ? kx_gdbus_proxy_read_strv (object, property_name (desc, index))
                                 : kx_gdbus_skeleton_read_strv (object, index);
}

GVariant *
kx_gdbus_read_variant (gpointer object, const KxGdbusIfaceDesc *desc, guint index)
{
  return is_proxy (object, desc) ? kx_gdbus_proxy_read_variant (object, property_name (desc, index))
                                 : kx_gdbus_skeleton_read_variant (object, index);
}

/* Property n of the interface becomes GObject property first + n - 1 of the
 * implementing class; the result is the last number used. */
guint
kx_gdbus_iface_override_properties (GObjectClass *klass, guint first,
                                    const KxGdbusIfaceDesc *desc)
{
  for (guint i = 0; i < desc->n_properties; i++)
    g_object_class_override_property (klass, first + i, desc->properties[i]->hyphen_name);
  return first + desc->n_properties - 1;
}

/* Emits one of the signals installed above on a proxy or skeleton: the
 * invocation first when there is one, then the members of the tuple, each
 * converted as its argument description says. */
void
kx_gdbus_iface_emit (gpointer instance, const KxGdbusIfaceDesc *desc, const gchar *signal_name,
                     GDBusMethodInvocation *invocation, GDBusArgInfo *const *args,
                     GVariant *tuple, GValue *return_value)
{
  gsize first = invocation != NULL ? 2 : 1;
  gsize n_values = first + g_variant_n_children (tuple);
  GValue *values = g_new0 (GValue, n_values);

  g_value_init (&values[0], kx_gdbus_iface_type (desc));
  g_value_set_object (&values[0], instance);
  if (invocation != NULL) {
    g_value_init (&values[1], G_TYPE_DBUS_METHOD_INVOCATION);
    g_value_set_object (&values[1], invocation);
  }
  for (gsize i = first; i < n_values; i++) {
    auto arg = reinterpret_cast<const KxGdbusArgInfo *> (args[i - first]);
    g_autoptr (GVariant) child = g_variant_get_child_value (tuple, i - first);
    kx_gdbus_value_from_variant (child, arg->use_gvariant, &values[i]);
  }
  g_signal_emitv (values, g_signal_lookup (signal_name, kx_gdbus_iface_type (desc)), 0,
                  return_value);
  for (gsize i = 0; i < n_values; i++)
    g_value_unset (&values[i]);
  g_free (values);
}
