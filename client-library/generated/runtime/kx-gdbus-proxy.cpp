/* The class code every generated client proxy carries: typed reads of GIO's
 * property cache, the converted-vector store, property writes sent as
 * Properties.Set, D-Bus signals re-emitted as GObject signals and property
 * changes announced as notifications. */

#include "kx-gdbus-runtime-private.h"

#include <cstdarg>
#include <cstring>

namespace {

/* Every generated proxy instance starts like this. */
struct ProxyInstance {
  GDBusProxy parent_instance;
  KxGdbusProxyPrivate *priv;
};

} // namespace

static KxGdbusProxyPrivate *
proxy_priv (gpointer proxy)
{
  return static_cast<ProxyInstance *> (proxy)->priv;
}

/* The class code runs on our own proxies only, and GIO checks what it is
 * handed, so no checked cast. */
static GDBusProxy *
as_proxy (gpointer proxy)
{
  return static_cast<GDBusProxy *> (proxy);
}

/* The cached value of a property, or NULL when it is absent or (with the
 * description taken off the proxy) of another type than ours. */
static GVariant *
cached (gpointer proxy, const gchar *name, const GVariantType *type)
{
  GVariant *variant = g_dbus_proxy_get_cached_property (as_proxy (proxy), name);

  if (variant != NULL && type != NULL && !g_variant_is_of_type (variant, type)) {
    g_variant_unref (variant);
    return NULL;
  }
  return variant;
}

static const KxGdbusPropertyInfo *
property_by_name (const KxGdbusIfaceDesc *desc, const gchar *name)
{
  for (guint i = 0; i < desc->n_properties; i++)
    if (strcmp (desc->properties[i]->parent.name, name) == 0)
      return desc->properties[i];
  return NULL;
}

static void
proxy_finalize (GObject *object)
{
  g_datalist_clear (&proxy_priv (object)->qdata);
  G_OBJECT_CLASS (g_type_class_peek (G_TYPE_DBUS_PROXY))->finalize (object);
}

/* GIO has already updated its cache. The kept vector of each named property
 * goes before the notification, so a handler that reads it sees the new value. */
static void
proxy_properties_changed (GDBusProxy *proxy, GVariant *changed, const gchar *const *invalidated)
{
  KxGdbusProxyPrivate *priv = proxy_priv (proxy);
  const KxGdbusIfaceDesc *desc = priv->desc;
  GVariantIter iter;
  const gchar *key;

  g_variant_iter_init (&iter, changed);
  while (g_variant_iter_next (&iter, "{&sv}", &key, NULL)) {
    g_datalist_remove_data (&priv->qdata, key);
    const KxGdbusPropertyInfo *info = property_by_name (desc, key);
    if (info != NULL)
      g_object_notify (G_OBJECT (proxy), info->hyphen_name);
  }
  for (gsize i = 0; invalidated != NULL && invalidated[i] != NULL; i++) {
    g_datalist_remove_data (&priv->qdata, invalidated[i]);
    const KxGdbusPropertyInfo *info = property_by_name (desc, invalidated[i]);
    if (info != NULL)
      g_object_notify (G_OBJECT (proxy), info->hyphen_name);
  }
}

/* A D-Bus signal of our interface becomes the GObject signal of the same
 * member; one we do not describe, or whose arguments do not fit, is dropped. */
static void
proxy_signal (GDBusProxy *proxy, const gchar *sender_name, const gchar *signal_name,
              GVariant *parameters)
{
  const KxGdbusIfaceDesc *desc = proxy_priv (proxy)->desc;
  const GDBusSignalInfo *found =
    g_dbus_interface_info_lookup_signal (const_cast<GDBusInterfaceInfo *> (&desc->info->parent),
                                         signal_name);
  (void) sender_name;

  if (found == NULL)
    return;
  auto info = reinterpret_cast<const KxGdbusSignalInfo *> (found);

  guint n_args = 0;
  while (info->parent.args != NULL && info->parent.args[n_args] != NULL)
    n_args++;
  if (!g_variant_is_of_type (parameters, G_VARIANT_TYPE_TUPLE)
      || g_variant_n_children (parameters) != n_args)
    return;
  for (guint i = 0; i < n_args; i++) {
    g_autoptr (GVariant) child = g_variant_get_child_value (parameters, i);
    if (!g_variant_is_of_type (child, G_VARIANT_TYPE (info->parent.args[i]->signature)))
      return;
  }
  kx_gdbus_iface_emit (proxy, desc, info->signal_name, NULL, info->parent.args, parameters, NULL);
}

static void
property_set_done (GObject *source, GAsyncResult *res, gpointer user_data)
{
  auto info = static_cast<const KxGdbusPropertyInfo *> (user_data);
  const KxGdbusIfaceDesc *desc = proxy_priv (source)->desc;
  g_autoptr (GError) error = NULL;
  g_autoptr (GVariant) reply = g_dbus_proxy_call_finish (G_DBUS_PROXY (source), res, &error);

  if (reply == NULL)
    g_warning ("Error setting property '%s' on interface %s: %s (%s, %d)",
               info->parent.name, desc->info->parent.name, error->message,
               g_quark_to_string (error->domain), error->code);
}

/* The description on the proxy lets GIO check calls, replies, signals and
 * cached values against the schema before they reach us. */
void
kx_gdbus_proxy_instance_setup (GDBusProxy *proxy, const KxGdbusIfaceDesc *desc)
{
  auto instance = reinterpret_cast<ProxyInstance *> (proxy);
  instance->priv = static_cast<KxGdbusProxyPrivate *> (
    G_STRUCT_MEMBER_P (proxy, desc->types->proxy_private_offset));
  instance->priv->desc = desc;
  g_dbus_proxy_set_interface_info (proxy, const_cast<GDBusInterfaceInfo *> (&desc->info->parent));
}

/* The record of GObject property number prop_id, or none when the interface
 * has no properties: then there is nothing to read or write, nor to check. */
static const KxGdbusPropertyInfo *
numbered_property (GObject *object, guint prop_id, const gchar *function)
{
  const KxGdbusIfaceDesc *desc = proxy_priv (object)->desc;

  if (desc->n_properties == 0)
    return NULL;
  kx_gdbus_check_prop_id (desc, prop_id, function);
  return desc->properties[prop_id - 1];
}

static void
proxy_get_property (GObject *object, guint prop_id, GValue *value, GParamSpec *)
{
  const KxGdbusPropertyInfo *info = numbered_property (object, prop_id, "%s_proxy_get_property");
  if (info == NULL)
    return;
  /* The generator wrote only valid signatures: no need to check one again. */
  auto type = reinterpret_cast<const GVariantType *> (info->parent.signature);
  g_autoptr (GVariant) variant = cached (object, info->parent.name, type);

  if (info->use_gvariant) {
    g_value_set_variant (value, variant);
    return;
  }
  if (variant == NULL)
    return;

  /* The value's type follows from the signature the variant was checked
   * against, so the basic types take GIO's conversion directly. */
  switch (G_VALUE_TYPE (value)) {
  case G_TYPE_BOOLEAN:
    g_value_set_boolean (value, g_variant_get_boolean (variant));
    return;
  case G_TYPE_INT:
    g_value_set_int (value, g_variant_get_int32 (variant));
    return;
  case G_TYPE_UINT:
    g_value_set_uint (value, g_variant_get_uint32 (variant));
    return;
  case G_TYPE_STRING:
    g_value_set_string (value, g_variant_get_string (variant, NULL));
    return;
  default:
    break;
  }
  GValue converted = G_VALUE_INIT;
  kx_gdbus_value_from_variant (variant, FALSE, &converted);
  if (G_VALUE_TYPE (&converted) == G_VALUE_TYPE (value))
    g_value_copy (&converted, value);
  g_value_unset (&converted);
}

/* Nothing changes locally: the new value arrives only when the service
 * reports it. Every property is read-only on the bus, so the service refuses
 * and the completion logs why. */
static void
proxy_set_property (GObject *object, guint prop_id, const GValue *value, GParamSpec *)
{
  const KxGdbusPropertyInfo *info = numbered_property (object, prop_id, "%s_proxy_set_property");
  if (info == NULL)
    return;
  const KxGdbusIfaceDesc *desc = proxy_priv (object)->desc;
  GVariant *variant = kx_gdbus_value_to_variant (value, info->parent.signature);

  if (variant == NULL) {
    g_warning ("Error setting property '%s' on interface %s: value does not fit signature '%s'",
               info->parent.name, desc->info->parent.name, info->parent.signature);
    return;
  }
  g_dbus_proxy_call (G_DBUS_PROXY (object), "org.freedesktop.DBus.Properties.Set",
                     g_variant_new ("(ssv)", desc->info->parent.name, info->parent.name, variant),
                     G_DBUS_CALL_FLAGS_NONE, -1, NULL, property_set_done, (gpointer) info);
  g_variant_unref (variant);
}

static void
proxy_class_init (gpointer klass, gpointer class_data)
{
  auto desc = static_cast<const KxGdbusIfaceDesc *> (class_data);
  GObjectClass *gobject_class = G_OBJECT_CLASS (klass);
  GDBusProxyClass *proxy_class = G_DBUS_PROXY_CLASS (klass);

  /* GObject places the private data now; the registration only asked for it. */
  g_type_class_adjust_private_offset (klass, &desc->types->proxy_private_offset);

  gobject_class->finalize = proxy_finalize;
  gobject_class->set_property = proxy_set_property;
  gobject_class->get_property = proxy_get_property;
  proxy_class->g_properties_changed = proxy_properties_changed;
  proxy_class->g_signal = proxy_signal;
  if (desc->n_properties > 0)
    kx_gdbus_iface_override_properties (gobject_class, 1, desc);
}

GType
kx_gdbus_proxy_type (const KxGdbusIfaceDesc *desc)
{
  return kx_gdbus_side_type (desc, FALSE, proxy_class_init);
}

gboolean
kx_gdbus_proxy_read_boolean (gpointer proxy, const gchar *name)
{
  g_autoptr (GVariant) variant = cached (proxy, name, G_VARIANT_TYPE_BOOLEAN);
  return variant != NULL ? g_variant_get_boolean (variant) : FALSE;
}

gint
kx_gdbus_proxy_read_int (gpointer proxy, const gchar *name)
{
  g_autoptr (GVariant) variant = cached (proxy, name, G_VARIANT_TYPE_INT32);
  return variant != NULL ? g_variant_get_int32 (variant) : 0;
}

guint
kx_gdbus_proxy_read_uint (gpointer proxy, const gchar *name)
{
  g_autoptr (GVariant) variant = cached (proxy, name, G_VARIANT_TYPE_UINT32);
  return variant != NULL ? g_variant_get_uint32 (variant) : 0;
}

/* Borrowed from the cached variant, which the cache keeps until the
 * property changes. */
const gchar *
kx_gdbus_proxy_read_string (gpointer proxy, const gchar *name)
{
  g_autoptr (GVariant) variant = g_dbus_proxy_get_cached_property (as_proxy (proxy), name);

  if (variant == NULL
      || !(g_variant_is_of_type (variant, G_VARIANT_TYPE_STRING)
           || g_variant_is_of_type (variant, G_VARIANT_TYPE_OBJECT_PATH)))
    return NULL;
  return g_variant_get_string (variant, NULL);
}

/* Converted once per value and kept until the property changes. The vector
 * owns copies of its strings: GIO drops the cached variant before the
 * "g-properties-changed" handlers run, and a vector pointing into it would
 * then point into freed memory. */
const gchar *const *
kx_gdbus_proxy_read_strv (gpointer proxy, const gchar *name)
{
  KxGdbusProxyPrivate *priv = proxy_priv (proxy);
  gpointer kept = g_datalist_get_data (&priv->qdata, name);

  if (kept != NULL)
    return static_cast<const gchar *const *> (kept);

  g_autoptr (GVariant) variant = g_dbus_proxy_get_cached_property (as_proxy (proxy), name);
  gchar **strv;
  if (variant == NULL)
    return NULL;
  if (g_variant_is_of_type (variant, G_VARIANT_TYPE_STRING_ARRAY))
    strv = g_variant_dup_strv (variant, NULL);
  else if (g_variant_is_of_type (variant, G_VARIANT_TYPE_OBJECT_PATH_ARRAY))
    strv = g_variant_dup_objv (variant, NULL);
  else
    return NULL;
  g_datalist_set_data_full (&priv->qdata, name, strv, (GDestroyNotify) g_strfreev);
  return strv;
}

/* Borrowed: the cache keeps its own reference. */
GVariant *
kx_gdbus_proxy_read_variant (gpointer proxy, const gchar *name)
{
  GVariant *variant = g_dbus_proxy_get_cached_property (as_proxy (proxy), name);

  if (variant != NULL)
    g_variant_unref (variant);
  return variant;
}

/* GIO checks replies against the description; this check keeps a proxy whose
 * description was taken off from unpacking a reply of another shape. */
static GVariant *
checked_reply (GVariant *reply, const gchar *reply_type, GError **error)
{
  if (reply == NULL || g_variant_is_of_type (reply, G_VARIANT_TYPE (reply_type)))
    return reply;
  g_set_error (error, G_DBUS_ERROR, G_DBUS_ERROR_INVALID_ARGS,
               "Method returned a reply of type '%s', expected '%s'",
               g_variant_get_type_string (reply), reply_type);
  g_variant_unref (reply);
  return NULL;
}

/* The end of every _finish and _sync: no reply is a failure that leaves the
 * out-arguments alone; a reply fills them by the format (new strings, vectors
 * and variant references for the caller) and is released. */
static gboolean
reply_unpack (GVariant *reply, const gchar *format, va_list *args)
{
  if (reply == NULL)
    return FALSE;
  g_variant_get_va (reply, format, NULL, args);
  g_variant_unref (reply);
  return TRUE;
}

/* Every method's asynchronous call: no call flags, the default timeout. */
void
kx_gdbus_proxy_call (gpointer proxy, const gchar *method, GVariant *parameters,
                     GCancellable *cancellable, GAsyncReadyCallback callback, gpointer user_data)
{
  g_dbus_proxy_call (G_DBUS_PROXY (proxy), method, parameters, G_DBUS_CALL_FLAGS_NONE, -1,
                     cancellable, callback, user_data);
}

gboolean
kx_gdbus_proxy_call_finish (gpointer proxy, GAsyncResult *res, GError **error,
                            const gchar *reply_type, const gchar *format, ...)
{
  GVariant *reply = checked_reply (g_dbus_proxy_call_finish (G_DBUS_PROXY (proxy), res, error),
                                   reply_type, error);
  va_list args;
  va_start (args, format);
  gboolean ok = reply_unpack (reply, format, &args);
  va_end (args);
  return ok;
}

gboolean
kx_gdbus_proxy_call_sync (gpointer proxy, const gchar *method, GVariant *parameters,
                          GCancellable *cancellable, GError **error, const gchar *reply_type,
                          const gchar *format, ...)
{
  GVariant *reply = checked_reply (g_dbus_proxy_call_sync (G_DBUS_PROXY (proxy), method, parameters,
                                                           G_DBUS_CALL_FLAGS_NONE, -1, cancellable,
                                                           error),
                                   reply_type, error);
  va_list args;
  va_start (args, format);
  gboolean ok = reply_unpack (reply, format, &args);
  va_end (args);
  return ok;
}

/* Constructors. GIO takes the bus type when it is not G_BUS_TYPE_NONE and the
 * connection otherwise, so both are always passed. */
void
kx_gdbus_proxy_new_async (GType type, const gchar *interface_name, GDBusConnection *connection,
                          GBusType bus_type, GDBusProxyFlags flags, const gchar *name,
                          const gchar *object_path, GCancellable *cancellable,
                          GAsyncReadyCallback callback, gpointer user_data)
{
  g_async_initable_new_async (type, G_PRIORITY_DEFAULT, cancellable, callback, user_data,
                              "g-flags", flags, "g-name", name, "g-connection", connection,
                              "g-bus-type", bus_type, "g-object-path", object_path,
                              "g-interface-name", interface_name, NULL);
}

gpointer
kx_gdbus_proxy_new_finish (GAsyncResult *res, GError **error)
{
  g_autoptr (GObject) source = g_async_result_get_source_object (res);
  return g_async_initable_new_finish (G_ASYNC_INITABLE (source), res, error);
}

gpointer
kx_gdbus_proxy_new_sync (GType type, const gchar *interface_name, GDBusConnection *connection,
                         GBusType bus_type, GDBusProxyFlags flags, const gchar *name,
                         const gchar *object_path, GCancellable *cancellable, GError **error)
{
  return g_initable_new (type, cancellable, error, "g-flags", flags, "g-name", name,
                         "g-connection", connection, "g-bus-type", bus_type,
                         "g-object-path", object_path, "g-interface-name", interface_name, NULL);
}
