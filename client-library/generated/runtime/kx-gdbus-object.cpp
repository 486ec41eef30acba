/* The object layer: an object type whose properties are the interfaces of
 * one exported object, its proxy and skeleton implementations, and the object
 * manager client's choice of proxy type. The rows of a layer (one per
 * interface, row n - 1 being object property n) come from the generator;
 * this is the code that walks them. */

#include "kx-gdbus-runtime-private.h"

static const gchar *
row_property (const KxGdbusObjectRow *row)
{
  return row->desc->info->hyphen_name;
}

static const gchar *
row_interface (const KxGdbusObjectRow *row)
{
  return row->desc->info->parent.name;
}

/* Interface added to or removed from an object: notify the object property
 * named after the interface. Only a description the bindings generated has
 * that name behind GIO's record; a plain GIO description (a foreign skeleton,
 * or the plain proxy built for an unknown interface) is left alone. So is a
 * generated interface the object has no property for (a SIM skeleton added
 * by hand), which would otherwise draw GObject's unknown-property warning. */
static void
notify_interface (GDBusObject *object, GDBusInterface *interface)
{
  const KxGdbusIfaceDesc *desc = kx_gdbus_desc_for_info (g_dbus_interface_get_info (interface));

  if (desc != NULL
      && g_object_class_find_property (G_OBJECT_GET_CLASS (object), desc->info->hyphen_name) != NULL)
    g_object_notify (G_OBJECT (object), desc->info->hyphen_name);
}

void
kx_gdbus_object_iface_install (gpointer iface, const KxGdbusObjectLayer *layer)
{
  for (guint i = 0; i < layer->n_rows; i++) {
    const gchar *name = row_property (&layer->rows[i]);
    g_object_interface_install_property (
      iface, g_param_spec_object (name, name, name, kx_gdbus_iface_type (layer->rows[i].desc),
                                  static_cast<GParamFlags> (G_PARAM_READWRITE
                                                            | G_PARAM_STATIC_STRINGS)));
  }
}

void
kx_gdbus_object_iface_connect (GDBusObjectIface *iface)
{
  iface->interface_added = notify_interface;
  iface->interface_removed = notify_interface;
}

void
kx_gdbus_object_override_properties (GObjectClass *klass, const KxGdbusObjectLayer *layer)
{
  for (guint i = 0; i < layer->n_rows; i++)
    g_object_class_override_property (klass, i + 1, row_property (&layer->rows[i]));
}

void
kx_gdbus_object_get_property_value (const KxGdbusObjectLayer *layer, GObject *object,
                                    guint prop_id, GValue *value, GParamSpec *pspec)
{
  if (prop_id < 1 || prop_id > layer->n_rows) {
    G_OBJECT_WARN_INVALID_PROPERTY_ID (object, prop_id, pspec);
    return;
  }
  g_value_take_object (value, g_dbus_object_get_interface (G_DBUS_OBJECT (object),
                                                           row_interface (&layer->rows[prop_id - 1])));
}

/* A wrong type is reported and added all the same: the object holds it under
 * that interface's own D-Bus name, one interface per name. */
void
kx_gdbus_object_skeleton_set_property_value (const KxGdbusObjectLayer *layer, const gchar *func,
                                             GObject *object, guint prop_id, const GValue *value,
                                             GParamSpec *pspec)
{
  if (prop_id < 1 || prop_id > layer->n_rows) {
    G_OBJECT_WARN_INVALID_PROPERTY_ID (object, prop_id, pspec);
    return;
  }
  const KxGdbusObjectRow *row = &layer->rows[prop_id - 1];
  gpointer interface = g_value_get_object (value);

  if (interface == NULL) {
    g_dbus_object_skeleton_remove_interface_by_name (G_DBUS_OBJECT_SKELETON (object),
                                                     row_interface (row));
    return;
  }
  if (!G_TYPE_CHECK_INSTANCE_TYPE (interface, kx_gdbus_iface_type (row->desc)))
    g_warn_message (G_LOG_DOMAIN, __FILE__, __LINE__, func, row->type_check);
  g_dbus_object_skeleton_add_interface (G_DBUS_OBJECT_SKELETON (object),
                                        G_DBUS_INTERFACE_SKELETON (interface));
}

gpointer
kx_gdbus_object_lookup (gpointer object, const KxGdbusObjectRow *row, gboolean peek)
{
  GDBusInterface *interface = g_dbus_object_get_interface (G_DBUS_OBJECT (object),
                                                           row_interface (row));
  if (interface != NULL && peek)
    g_object_unref (interface);
  return interface;
}

/* The object proxy for the object itself, the row's proxy for one of the
 * layer's interfaces, a plain proxy for anything else. The table is built on
 * the first call and kept for the life of the process. */
GType
kx_gdbus_object_proxy_type (KxGdbusObjectLayer *layer, const gchar *interface_name)
{
  if (interface_name == NULL)
    return layer->object_proxy_type ();

  if (g_once_init_enter (&layer->proxy_types_once)) {
    GHashTable *table = g_hash_table_new (g_str_hash, g_str_equal);
    for (guint i = 0; i < layer->n_rows; i++)
      g_hash_table_insert (table, (gpointer) row_interface (&layer->rows[i]),
                           GSIZE_TO_POINTER (kx_gdbus_proxy_type (layer->rows[i].desc)));
    layer->proxy_types = table;
    g_once_init_leave (&layer->proxy_types_once, 1);
  }

  gpointer type = g_hash_table_lookup (layer->proxy_types, interface_name);
  return type != NULL ? (GType) GPOINTER_TO_SIZE (type) : G_TYPE_DBUS_PROXY;
}

/* Constructors: as with the proxies, GIO picks the bus type or the
 * connection, so both are passed. */
void
kx_gdbus_object_manager_new_async (GType type, GDBusProxyTypeFunc proxy_type_func,
                                   GDBusConnection *connection, GBusType bus_type,
                                   GDBusObjectManagerClientFlags flags, const gchar *name,
                                   const gchar *object_path, GCancellable *cancellable,
                                   GAsyncReadyCallback callback, gpointer user_data)
{
  g_async_initable_new_async (type, G_PRIORITY_DEFAULT, cancellable, callback, user_data,
                              "flags", flags, "name", name, "connection", connection,
                              "bus-type", bus_type, "object-path", object_path,
                              "get-proxy-type-func", proxy_type_func, NULL);
}

GDBusObjectManager *
kx_gdbus_object_manager_new_finish (GAsyncResult *res, GError **error)
{
  return static_cast<GDBusObjectManager *> (kx_gdbus_proxy_new_finish (res, error));
}

GDBusObjectManager *
kx_gdbus_object_manager_new_sync (GType type, GDBusProxyTypeFunc proxy_type_func,
                                  GDBusConnection *connection, GBusType bus_type,
                                  GDBusObjectManagerClientFlags flags, const gchar *name,
                                  const gchar *object_path, GCancellable *cancellable,
                                  GError **error)
{
  return static_cast<GDBusObjectManager *> (
    g_initable_new (type, cancellable, error, "flags", flags, "name", name,
                    "connection", connection, "bus-type", bus_type, "object-path", object_path,
                    "get-proxy-type-func", proxy_type_func, NULL));
}
