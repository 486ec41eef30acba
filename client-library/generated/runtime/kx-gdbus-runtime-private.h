#pragma once

/* The hand-written half of the D-Bus bindings. The generator emits, per
 * interface, only what differs between interfaces: the static introspection
 * data, the class structure, the descriptor with its slot tables, and thin
 * typed public functions. Everything else (type registration, class and
 * interface initialisation, proxy property cache reads, signal dispatch, the
 * skeleton's value store and its batched "PropertiesChanged", method
 * dispatch, the object layer) lives here once and is driven by the
 * descriptor. Only generated sources include this header; it stays C like the
 * headers they implement. */

#include <gio/gio.h>

G_BEGIN_DECLS

/* Introspection records with the fields the generated code needs. GIO's own
 * record comes first, so the address of one of ours is the address of GIO's
 * and GIO can be handed it as it is. */
typedef struct KxGdbusArgInfo {
  GDBusArgInfo parent;
  gboolean use_gvariant;        /* raw: handed over as a variant of its signature */
} KxGdbusArgInfo;

typedef struct KxGdbusMethodInfo {
  GDBusMethodInfo parent;
  const gchar *signal_name;     /* "handle-" plus the hyphenated method name */
  gboolean pass_fdlist;
} KxGdbusMethodInfo;

typedef struct KxGdbusSignalInfo {
  GDBusSignalInfo parent;
  const gchar *signal_name;     /* the GObject signal name */
} KxGdbusSignalInfo;

typedef struct KxGdbusPropertyInfo {
  GDBusPropertyInfo parent;
  const gchar *hyphen_name;     /* the GObject property name */
  gboolean use_gvariant;
  gboolean emits_changed_signal;
} KxGdbusPropertyInfo;

typedef struct KxGdbusInterfaceInfo {
  GDBusInterfaceInfo parent;
  const gchar *hyphen_name;     /* the interface's generated name */
} KxGdbusInterfaceInfo;

/* What is filled in at run time for one generated interface: its three
 * types, each registered once, and where the private data of a proxy and of
 * a skeleton sits in the instance. */
typedef struct KxGdbusIfaceTypes {
  gsize iface_type;
  gsize proxy_type;
  gsize skeleton_type;
  gint proxy_private_offset;
  gint skeleton_private_offset;
} KxGdbusIfaceTypes;

/* The sizes one side (proxy or skeleton) registers its type with. */
typedef struct KxGdbusSideSizes {
  guint16 class_size;
  guint16 instance_size;
  guint16 private_size;
} KxGdbusSideSizes;

/* Everything the runtime needs to know of one generated interface. The type
 * registration, the class and interface initialisation and the property,
 * signal and method handling are shared; a descriptor is what differs. */
typedef struct KxGdbusIfaceDesc {
  const KxGdbusInterfaceInfo *info;
  const KxGdbusPropertyInfo *const *properties;  /* property n at index n - 1 */
  guint n_properties;
  const guint *method_slots;    /* class-structure offsets of the handle slots, schema order */
  const guint *signal_slots;    /* class-structure offsets of the signal slots, schema order */
  const guint *property_slots;  /* class-structure offsets of the get_ slots, property order */
  const GCallback *getters;     /* what fills each get_ slot (proxy and skeleton), property order */
  const GCallback *senders;     /* what fills each signal slot of a skeleton, schema order */
  KxGdbusIfaceTypes *types;
  GInstanceInitFunc instance_init;  /* proxy's and skeleton's: calls kx_gdbus_instance_setup */
  const gchar *type_name;       /* "KxGdbusBearer"; "Proxy" and "Skeleton" follow for the sides */
  const gchar *prefix;          /* "kx_gdbus_bearer": the functions named in assertions */
  const gchar *emit_source_name;
  guint16 iface_size;           /* of KxGdbusBearerIface, and so on */
  KxGdbusSideSizes proxy_sizes;
  KxGdbusSideSizes skeleton_sizes;
} KxGdbusIfaceDesc;

/* Layout every generated proxy and skeleton instance shares. Each keeps its
 * interface's descriptor, set once when the instance is made, so the class
 * code never has to look for it. */
typedef struct KxGdbusProxyPrivate {
  GData *qdata;                 /* converted string vectors, keyed by D-Bus property name */
  const KxGdbusIfaceDesc *desc;
} KxGdbusProxyPrivate;

typedef struct KxGdbusSkeletonPrivate {
  GValue *property_values;
  GList *pending_changes;
  GSource *emit_source;
  GMainContext *context;
  GMutex lock;
  const KxGdbusIfaceDesc *desc;
} KxGdbusSkeletonPrivate;

/* Assertion that names the bare function, as GLib's would under a C compiler. */
#define KX_GDBUS_ASSERT(cond)                                                  \
  do {                                                                         \
    if (G_LIKELY (cond)) {                                                     \
    } else {                                                                   \
      g_assertion_message_expr (G_LOG_DOMAIN, __FILE__, __LINE__, __func__,    \
                                #cond);                                        \
    }                                                                          \
  } while (0)

/* Descriptors and values (kx-gdbus-info.cpp) */
void kx_gdbus_desc_register (const KxGdbusIfaceDesc *desc);
const KxGdbusIfaceDesc *kx_gdbus_desc_for_info (const GDBusInterfaceInfo *info);
GType kx_gdbus_value_type (const gchar *signature, gboolean raw);
gboolean kx_gdbus_value_from_variant (GVariant *variant, gboolean raw, GValue *out);
GVariant *kx_gdbus_value_to_variant (const GValue *value, const gchar *signature);
gboolean kx_gdbus_value_equal (const GValue *a, const GValue *b);
void kx_gdbus_assert_failed (const KxGdbusIfaceDesc *desc, const gchar *function,
                             const gchar *condition, guint n);

/* Property numbers come only from GObject, so one outside the interface's is
 * a programming error, reported under the handler's name. */
static inline void
kx_gdbus_check_prop_id (const KxGdbusIfaceDesc *desc, guint prop_id, const gchar *function)
{
  if (G_UNLIKELY (prop_id == 0 || prop_id - 1 >= desc->n_properties))
    kx_gdbus_assert_failed (desc, function, "prop_id != 0 && prop_id - 1 < %u", desc->n_properties);
}

/* Interface types (kx-gdbus-iface.cpp) */
GType kx_gdbus_iface_type (const KxGdbusIfaceDesc *desc);
guint kx_gdbus_iface_override_properties (GObjectClass *klass, guint first,
                                          const KxGdbusIfaceDesc *desc);
void kx_gdbus_iface_implement (GType type, const KxGdbusIfaceDesc *desc, gboolean skeleton);
GType kx_gdbus_side_type (const KxGdbusIfaceDesc *desc, gboolean skeleton,
                          GClassInitFunc class_init);
void kx_gdbus_iface_emit (gpointer instance, const KxGdbusIfaceDesc *desc,
                          const gchar *signal_name, GDBusMethodInvocation *invocation,
                          GDBusArgInfo *const *args, GVariant *tuple, GValue *return_value);
void kx_gdbus_instance_setup (GTypeInstance *instance, const KxGdbusIfaceDesc *desc);
/* The get_ slots of both sides: a proxy reads its cache, a skeleton its store. */
gboolean kx_gdbus_read_boolean (gpointer object, const KxGdbusIfaceDesc *desc, guint index);
gint kx_gdbus_read_int (gpointer object, const KxGdbusIfaceDesc *desc, guint index);
guint kx_gdbus_read_uint (gpointer object, const KxGdbusIfaceDesc *desc, guint index);
const gchar *kx_gdbus_read_string (gpointer object, const KxGdbusIfaceDesc *desc, guint index);
const gchar *const *kx_gdbus_read_strv (gpointer object, const KxGdbusIfaceDesc *desc,
                                        guint index);
GVariant *kx_gdbus_read_variant (gpointer object, const KxGdbusIfaceDesc *desc, guint index);

/* Client proxies (kx-gdbus-proxy.cpp) */
GType kx_gdbus_proxy_type (const KxGdbusIfaceDesc *desc);
void kx_gdbus_proxy_instance_setup (GDBusProxy *proxy, const KxGdbusIfaceDesc *desc);
gboolean kx_gdbus_proxy_read_boolean (gpointer proxy, const gchar *name);
gint kx_gdbus_proxy_read_int (gpointer proxy, const gchar *name);
guint kx_gdbus_proxy_read_uint (gpointer proxy, const gchar *name);
const gchar *kx_gdbus_proxy_read_string (gpointer proxy, const gchar *name);
const gchar *const *kx_gdbus_proxy_read_strv (gpointer proxy, const gchar *name);
GVariant *kx_gdbus_proxy_read_variant (gpointer proxy, const gchar *name);
void kx_gdbus_proxy_call (gpointer proxy, const gchar *method, GVariant *parameters,
                          GCancellable *cancellable, GAsyncReadyCallback callback,
                          gpointer user_data);
gboolean kx_gdbus_proxy_call_finish (gpointer proxy, GAsyncResult *res, GError **error,
                                     const gchar *reply_type, const gchar *format, ...);
gboolean kx_gdbus_proxy_call_sync (gpointer proxy, const gchar *method, GVariant *parameters,
                                   GCancellable *cancellable, GError **error,
                                   const gchar *reply_type, const gchar *format, ...);
void kx_gdbus_proxy_new_async (GType type, const gchar *interface_name,
                               GDBusConnection *connection, GBusType bus_type,
                               GDBusProxyFlags flags, const gchar *name,
                               const gchar *object_path, GCancellable *cancellable,
                               GAsyncReadyCallback callback, gpointer user_data);
gpointer kx_gdbus_proxy_new_finish (GAsyncResult *res, GError **error);
gpointer kx_gdbus_proxy_new_sync (GType type, const gchar *interface_name,
                                  GDBusConnection *connection, GBusType bus_type,
                                  GDBusProxyFlags flags, const gchar *name,
                                  const gchar *object_path, GCancellable *cancellable,
                                  GError **error);

/* Service skeletons (kx-gdbus-skeleton.cpp) */
GType kx_gdbus_skeleton_type (const KxGdbusIfaceDesc *desc);
void kx_gdbus_skeleton_instance_setup (GDBusInterfaceSkeleton *skeleton,
                                       const KxGdbusIfaceDesc *desc);
gboolean kx_gdbus_skeleton_read_boolean (gpointer skeleton, guint index);
gint kx_gdbus_skeleton_read_int (gpointer skeleton, guint index);
guint kx_gdbus_skeleton_read_uint (gpointer skeleton, guint index);
const gchar *kx_gdbus_skeleton_read_string (gpointer skeleton, guint index);
const gchar *const *kx_gdbus_skeleton_read_strv (gpointer skeleton, guint index);
GVariant *kx_gdbus_skeleton_read_variant (gpointer skeleton, guint index);
void kx_gdbus_skeleton_send_signal (gpointer skeleton, const gchar *signal_name,
                                    GVariant *parameters);

/* The object layer over the interfaces of one unit (kx-gdbus-object.cpp). */
typedef struct KxGdbusObjectRow {
  const KxGdbusIfaceDesc *desc;
  const gchar *type_check;      /* "KX_GDBUS_IS_MODEM (interface)" */
} KxGdbusObjectRow;

typedef struct KxGdbusObjectLayer {
  const KxGdbusObjectRow *rows;  /* row n - 1 is object property n */
  guint n_rows;
  GType (*object_proxy_type) (void);
  GHashTable *proxy_types;       /* D-Bus interface name to proxy type, built once */
  gsize proxy_types_once;
} KxGdbusObjectLayer;

void kx_gdbus_object_iface_install (gpointer iface, const KxGdbusObjectLayer *layer);
void kx_gdbus_object_iface_connect (GDBusObjectIface *iface);
void kx_gdbus_object_override_properties (GObjectClass *klass, const KxGdbusObjectLayer *layer);
void kx_gdbus_object_get_property_value (const KxGdbusObjectLayer *layer, GObject *object,
                                         guint prop_id, GValue *value, GParamSpec *pspec);
void kx_gdbus_object_skeleton_set_property_value (const KxGdbusObjectLayer *layer,
                                                  const gchar *func, GObject *object,
                                                  guint prop_id, const GValue *value,
                                                  GParamSpec *pspec);
gpointer kx_gdbus_object_lookup (gpointer object, const KxGdbusObjectRow *row, gboolean peek);
GType kx_gdbus_object_proxy_type (KxGdbusObjectLayer *layer, const gchar *interface_name);
void kx_gdbus_object_manager_new_async (GType type, GDBusProxyTypeFunc proxy_type_func,
                                        GDBusConnection *connection, GBusType bus_type,
                                        GDBusObjectManagerClientFlags flags,
                                        const gchar *name, const gchar *object_path,
                                        GCancellable *cancellable,
                                        GAsyncReadyCallback callback, gpointer user_data);
GDBusObjectManager *kx_gdbus_object_manager_new_finish (GAsyncResult *res, GError **error);
GDBusObjectManager *kx_gdbus_object_manager_new_sync (GType type,
                                                      GDBusProxyTypeFunc proxy_type_func,
                                                      GDBusConnection *connection,
                                                      GBusType bus_type,
                                                      GDBusObjectManagerClientFlags flags,
                                                      const gchar *name,
                                                      const gchar *object_path,
                                                      GCancellable *cancellable,
                                                      GError **error);

G_END_DECLS
