/* KXManager: the object manager client with the client library's
 * proxy-type function, the error-domain registration, and the service's
 * manager interface, built on demand and dropped when the name owner
 * changes. */

#include "kx-manager.h"

#include "kx-client-runtime-private.h"
#include "kx-errors.h"
#include "kx-modem.h"
#include "kx-object.h"

struct _KXManagerPrivate {
  KxGdbusOrgFreedesktopKolvex1 *proxy;  /* the manager interface; NULL until needed */
};

G_DEFINE_TYPE_WITH_PRIVATE (KXManager, kx_manager, KX_GDBUS_TYPE_OBJECT_MANAGER_CLIENT)

static const char service_name[] = "org.freedesktop.Kolvex1";
// Root path handed to the object manager client, which ensure_proxy later reads back as the object
// path of the manager interface proxy.
static const char service_root[] = "/org/freedesktop/Kolvex1";

/* ---- Proxy types ------------------------------------------------------- */

namespace {

/* One modem interface and the class the manager builds for it, in the order
 * the table is filled. An extension interface without a client class yet
 * gets its generated proxy. */
struct InterfaceRow {
  const char *name;
  GType (*type) (void);
};

} // namespace

// Looked up by exact interface name in get_proxy_type. Each row's type function is called once,
// when that lookup table is built.
static const InterfaceRow interface_rows[] = {
  { "org.freedesktop.Kolvex1.Modem", kx_modem_get_type },
  { "org.freedesktop.Kolvex1.Modem.Messaging", kx_modem_messaging_get_type },
  { "org.freedesktop.Kolvex1.Modem.Voice", kx_modem_voice_get_type },
  { "org.freedesktop.Kolvex1.Modem.Location", kx_modem_location_get_type },
  { "org.freedesktop.Kolvex1.Modem.Time", kx_modem_time_get_type },
  { "org.freedesktop.Kolvex1.Modem.Signal", kx_modem_signal_get_type },
  { "org.freedesktop.Kolvex1.Modem.Firmware", kx_modem_firmware_get_type },
  { "org.freedesktop.Kolvex1.Modem.Oma", kx_modem_oma_get_type },
  { "org.freedesktop.Kolvex1.Modem.ModemCdma", kx_modem_cdma_get_type },
  { "org.freedesktop.Kolvex1.Modem.Modem3gpp", kx_modem_3gpp_get_type },
  { "org.freedesktop.Kolvex1.Modem.Modem3gpp.Ussd", kx_modem_3gpp_ussd_get_type },
  { "org.freedesktop.Kolvex1.Modem.Simple", kx_modem_simple_get_type },
};

// GDBusObjectManagerClient calls this for each object and for each of its interfaces. A NULL
// interface_name asks for the object's own type and is answered before the table is touched.
static GType
get_proxy_type (GDBusObjectManagerClient *, const gchar *, const gchar *interface_name, gpointer)
{
  static GHashTable *table;

  if (interface_name == NULL)
    return KX_TYPE_OBJECT;
  // g_once_init_enter lets only the first caller build the table while concurrent callers wait, so
  // it is built once and kept for the process. Keys borrow the static row names and GTypes are
  // stored as pointer-sized integers. A missing name looks up NULL and falls back to
  // G_TYPE_DBUS_PROXY.
  if (g_once_init_enter (&table)) {
    GHashTable *built = g_hash_table_new (g_str_hash, g_str_equal);
    for (const InterfaceRow &row : interface_rows)
      g_hash_table_insert (built, const_cast<char *> (row.name), GSIZE_TO_POINTER (row.type ()));
    g_once_init_leave (&table, built);
  }
  gpointer type = g_hash_table_lookup (table, interface_name);
  return type != NULL ? (GType) GPOINTER_TO_SIZE (type) : G_TYPE_DBUS_PROXY;
}

/* ---- Construction ------------------------------------------------------ */

/* Every error the service names under "org.freedesktop.Kolvex1.Error."
 * reaches any client call as its domain and code once these have run. */
static void
register_error_domains (void)
{
  // The stored value only marks that the quark functions have run; later calls return at once.
  static GQuark registered;

  if (registered != 0)
    return;
  registered = kx_core_error_quark () | kx_mobile_equipment_error_quark ()
               | kx_connection_error_quark () | kx_serial_error_quark ()
               | kx_message_error_quark () | kx_cdma_activation_error_quark ();
}

static void
kx_manager_init (KXManager *self)
{
  // Runs for every manager instance, but only the first one does any work.
  register_error_domains ();
  self->priv = static_cast<KXManagerPrivate *> (kx_manager_get_instance_private (self));
}

static void
kx_manager_dispose (GObject *object)
{
  // g_clear_object leaves NULL behind, so a second dispose is harmless.
  g_clear_object (&KX_MANAGER (object)->priv->proxy);
  G_OBJECT_CLASS (kx_manager_parent_class)->dispose (object);
}

static void
kx_manager_class_init (KXManagerClass *klass)
{
  G_OBJECT_CLASS (klass)->dispose = kx_manager_dispose;
}

void
kx_manager_new (GDBusConnection *connection, GDBusObjectManagerClientFlags flags,
                GCancellable *cancellable, GAsyncReadyCallback callback, gpointer user_data)
{
  // The callback's result goes to kx_manager_new_finish. get_proxy_type chooses the class of every
  // object and interface proxy the client creates.
  g_async_initable_new_async (KX_TYPE_MANAGER, G_PRIORITY_DEFAULT, cancellable, callback,
                              user_data,
                              "name", service_name,
                              "object-path", service_root,
                              "flags", flags,
                              "connection", connection,
                              "get-proxy-type-func", get_proxy_type,
                              NULL);
}

KXManager *
kx_manager_new_finish (GAsyncResult *res, GError **error)
{
  GObject *source = g_async_result_get_source_object (res);
  // The source object is the manager itself; its extra reference is dropped right away, and the
  // caller owns the reference returned by the finish, which is NULL with error set on failure.
  GObject *manager = g_async_initable_new_finish (G_ASYNC_INITABLE (source), res, error);

  g_object_unref (source);
  return manager != NULL ? KX_MANAGER (manager) : NULL;
}

KXManager *
kx_manager_new_sync (GDBusConnection *connection, GDBusObjectManagerClientFlags flags,
                     GCancellable *cancellable, GError **error)
{
  // Blocking form with the same construction properties as kx_manager_new.
  gpointer manager = g_initable_new (KX_TYPE_MANAGER, cancellable, error,
                                     "name", service_name,
                                     "object-path", service_root,
                                     "flags", flags,
                                     "connection", connection,
                                     "get-proxy-type-func", get_proxy_type,
                                     NULL);
  return manager != NULL ? KX_MANAGER (manager) : NULL;
}

/* ---- The manager interface --------------------------------------------- */

/* A new owner of the service's name (or none) makes the proxy stale: drop
 * it, and with it this handler, until the next operation builds another. */
static void
on_name_owner (GObject *object, GParamSpec *, gpointer)
{
  KXManager *self = KX_MANAGER (object);

  // A NULL proxy means nothing has been built since the last drop, so there is nothing to do.
  if (self->priv->proxy == NULL)
    return;
  // The match is by function and NULL data, the pair ensure_proxy connects with, so each rebuild
  // connects one fresh handler.
  g_signal_handlers_disconnect_matched (self, static_cast<GSignalMatchType> (G_SIGNAL_MATCH_FUNC | G_SIGNAL_MATCH_DATA), 0, 0,
                                        NULL, (gpointer) on_name_owner, NULL);
  // Pointers from kx_manager_peek_proxy stop being valid here.
  g_clear_object (&self->priv->proxy);
}

/* The interface-proxy step: the proxy, made first when needed (a blocking
 * construction, also inside an asynchronous operation). */
static gboolean
ensure_proxy (KXManager *self, GError **error)
{
  // The proxy is built from the manager's own name, object path and connection. On failure the
  // proxy stays NULL and error is set, so the next call tries again.
  if (self->priv->proxy != NULL)
    return TRUE;

  gchar *name = NULL;
  gchar *object_path = NULL;
  GDBusObjectManagerClientFlags flags = G_DBUS_OBJECT_MANAGER_CLIENT_FLAGS_NONE;
  GDBusConnection *connection = NULL;
  // g_object_get returns copies of the strings and a reference on the connection, all released
  // below.
  g_object_get (self, "name", &name, "object-path", &object_path, "flags", &flags,
                "connection", &connection, NULL);
  // Only the auto-start choice carries over from the manager's flags; the other flags do not apply
  // to the proxy.
  GDBusProxyFlags proxy_flags = (flags & G_DBUS_OBJECT_MANAGER_CLIENT_FLAGS_DO_NOT_AUTO_START)
                                  ? G_DBUS_PROXY_FLAGS_DO_NOT_AUTO_START
                                  : G_DBUS_PROXY_FLAGS_NONE;
  KxGdbusOrgFreedesktopKolvex1 *proxy = kx_gdbus_org_freedesktop_kolvex1_proxy_new_sync (
    connection, proxy_flags, name, object_path, NULL, error);
  g_object_unref (connection);
  g_free (object_path);
  g_free (name);
  self->priv->proxy = proxy;
  if (proxy == NULL)
    return FALSE;
  // Connected only after a successful build, so each built proxy has one handler watching for its
  // owner to change.
  g_signal_connect (self, "notify::name-owner", G_CALLBACK (on_name_owner), NULL);
  return TRUE;
}

GDBusProxy *
kx_manager_peek_proxy (KXManager *manager)
{
  // Borrowed: the manager keeps the proxy until dispose or a change of name owner. A failed build
  // gives NULL and its error is discarded.
  KX_RETURN_VAL_IF_FAIL (KX_IS_MANAGER (manager), NULL);
  if (!ensure_proxy (manager, NULL))
    return NULL;
  return G_DBUS_PROXY (manager->priv->proxy);
}

GDBusProxy *
kx_manager_get_proxy (KXManager *manager)
{
  // Like kx_manager_peek_proxy, but the caller owns a new reference, which stays valid after the
  // manager drops its own.
  KX_RETURN_VAL_IF_FAIL (KX_IS_MANAGER (manager), NULL);
  if (!ensure_proxy (manager, NULL))
    return NULL;
  return G_DBUS_PROXY (g_object_ref (manager->priv->proxy));
}

const gchar *
kx_manager_get_version (KXManager *manager)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MANAGER (manager), NULL);
  if (!ensure_proxy (manager, NULL))
    return NULL;
  // Read from the proxy's cached property; an empty value comes back as NULL.
  return kx::text_or_null (kx_gdbus_org_freedesktop_kolvex1_get_version (manager->priv->proxy));
}

/* ---- Operations -------------------------------------------------------- */

namespace {

/* The arguments of one operation; each row uses its own. */
struct Args {
  // Logging level or device uid, depending on the operation.
  const gchar *text;
  // Source of the dictionary for report_kernel_event; NULL for the other operations.
  KXKernelEventProperties *properties;
};

/* One operation of the manager interface: its generated asynchronous call
 * (given the record's dictionary when it has one), finish and blocking
 * call. */
struct ManagerOp {
  // The dictionary argument is NULL unless Args.properties was set.
  void (*call) (KxGdbusOrgFreedesktopKolvex1 *proxy, const Args &args, GVariant *dictionary,
                GCancellable *cancellable, GAsyncReadyCallback callback, gpointer user_data);
  gboolean (*finish) (KxGdbusOrgFreedesktopKolvex1 *proxy, GAsyncResult *res, GError **error);
  gboolean (*sync) (KxGdbusOrgFreedesktopKolvex1 *proxy, const Args &args, GVariant *dictionary,
                    GCancellable *cancellable, GError **error);
};

} // namespace

// Each table adapts one generated method to the ManagerOp shape and ignores the arguments that
// method lacks.
static const ManagerOp set_logging_op = {
  [] (KxGdbusOrgFreedesktopKolvex1 *p, const Args &a, GVariant *, GCancellable *c,
      GAsyncReadyCallback cb, gpointer d) {
    kx_gdbus_org_freedesktop_kolvex1_call_set_logging (p, a.text, c, cb, d);
  },
  kx_gdbus_org_freedesktop_kolvex1_call_set_logging_finish,
  [] (KxGdbusOrgFreedesktopKolvex1 *p, const Args &a, GVariant *, GCancellable *c, GError **e) {
    return kx_gdbus_org_freedesktop_kolvex1_call_set_logging_sync (p, a.text, c, e);
  },
};

static const ManagerOp scan_devices_op = {
  [] (KxGdbusOrgFreedesktopKolvex1 *p, const Args &, GVariant *, GCancellable *c,
      GAsyncReadyCallback cb, gpointer d) {
    kx_gdbus_org_freedesktop_kolvex1_call_scan_devices (p, c, cb, d);
  },
  kx_gdbus_org_freedesktop_kolvex1_call_scan_devices_finish,
  [] (KxGdbusOrgFreedesktopKolvex1 *p, const Args &, GVariant *, GCancellable *c, GError **e) {
    return kx_gdbus_org_freedesktop_kolvex1_call_scan_devices_sync (p, c, e);
  },
};

static const ManagerOp report_kernel_event_op = {
  [] (KxGdbusOrgFreedesktopKolvex1 *p, const Args &, GVariant *dictionary, GCancellable *c,
      GAsyncReadyCallback cb, gpointer d) {
    kx_gdbus_org_freedesktop_kolvex1_call_report_kernel_event (p, dictionary, c, cb, d);
  },
  kx_gdbus_org_freedesktop_kolvex1_call_report_kernel_event_finish,
  [] (KxGdbusOrgFreedesktopKolvex1 *p, const Args &, GVariant *dictionary, GCancellable *c,
      GError **e) {
    return kx_gdbus_org_freedesktop_kolvex1_call_report_kernel_event_sync (p, dictionary, c, e);
  },
};

static const ManagerOp inhibit_device_op = {
  [] (KxGdbusOrgFreedesktopKolvex1 *p, const Args &a, GVariant *, GCancellable *c,
      GAsyncReadyCallback cb, gpointer d) {
    // Inhibit and uninhibit share one generated method; only the boolean differs, TRUE here and
    // FALSE in uninhibit_device_op.
    kx_gdbus_org_freedesktop_kolvex1_call_inhibit_device (p, a.text, TRUE, c, cb, d);
  },
  kx_gdbus_org_freedesktop_kolvex1_call_inhibit_device_finish,
  [] (KxGdbusOrgFreedesktopKolvex1 *p, const Args &a, GVariant *, GCancellable *c, GError **e) {
    return kx_gdbus_org_freedesktop_kolvex1_call_inhibit_device_sync (p, a.text, TRUE, c, e);
  },
};

static const ManagerOp uninhibit_device_op = {
  [] (KxGdbusOrgFreedesktopKolvex1 *p, const Args &a, GVariant *, GCancellable *c,
      GAsyncReadyCallback cb, gpointer d) {
    kx_gdbus_org_freedesktop_kolvex1_call_inhibit_device (p, a.text, FALSE, c, cb, d);
  },
  kx_gdbus_org_freedesktop_kolvex1_call_inhibit_device_finish,
  [] (KxGdbusOrgFreedesktopKolvex1 *p, const Args &a, GVariant *, GCancellable *c, GError **e) {
    return kx_gdbus_org_freedesktop_kolvex1_call_inhibit_device_sync (p, a.text, FALSE, c, e);
  },
};

/* A task on the manager: the interface-proxy step, then the generated call,
 * whose completion completes the task. */
static void
op_start (KXManager *self, const ManagerOp &op, const Args &args, GCancellable *cancellable,
          GAsyncReadyCallback callback, gpointer user_data)
{
  GTask *task = g_task_new (self, cancellable, callback, user_data);
  GError *error = NULL;

  // A proxy that cannot be built completes the task with that error before any call is made.
  if (!ensure_proxy (self, &error)) {
    g_task_return_error (task, error);
    g_object_unref (task);
    return;
  }
  // The task data borrows the static op, hence no free function; the completion callback reads it
  // back to find the matching finish.
  g_task_set_task_data (task, const_cast<ManagerOp *> (&op), NULL);
  GVariant *dictionary =
    args.properties != NULL ? kx_kernel_event_properties_get_dictionary (args.properties) : NULL;
  // The callback captures nothing, so it converts to a plain GAsyncReadyCallback. The task's
  // reference passes to it and is dropped there after the boolean or the error is returned.
  op.call (self->priv->proxy, args, dictionary, cancellable,
           [] (GObject *source, GAsyncResult *res, gpointer data) {
             GTask *t = G_TASK (data);
             auto *o = static_cast<const ManagerOp *> (g_task_get_task_data (t));
             GError *e = NULL;
             if (o->finish (KX_GDBUS_ORG_FREEDESKTOP_KOLVEX1 (source), res, &e))
               g_task_return_boolean (t, TRUE);
             else
               g_task_return_error (t, e);
             g_object_unref (t);
           },
           task);
  // The dictionary reference obtained above is released once the call has been started.
  if (dictionary != NULL)
    g_variant_unref (dictionary);
}

static gboolean
op_sync (KXManager *self, const ManagerOp &op, const Args &args, GCancellable *cancellable,
         GError **error)
{
  // Same proxy step and dictionary handling as op_start; returns the generated call's result, with
  // error set on failure.
  if (!ensure_proxy (self, error))
    return FALSE;
  GVariant *dictionary =
    args.properties != NULL ? kx_kernel_event_properties_get_dictionary (args.properties) : NULL;
  gboolean ok = op.sync (self->priv->proxy, args, dictionary, cancellable, error);
  if (dictionary != NULL)
    g_variant_unref (dictionary);
  return ok;
}

/* Each operation: the starter runs op_start, _finish takes the task's
 * result and _sync runs op_sync. */

void
kx_manager_set_logging (KXManager *manager, const gchar *level, GCancellable *cancellable,
                        GAsyncReadyCallback callback, gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_MANAGER (manager));
  // level is passed to the service unchanged.
  op_start (manager, set_logging_op, Args { level, NULL }, cancellable, callback, user_data);
}

gboolean
kx_manager_set_logging_finish (KXManager *manager, GAsyncResult *res, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MANAGER (manager), FALSE);
  // res must be the task made by op_start; it carries TRUE or the call's error.
  return g_task_propagate_boolean (G_TASK (res), error);
}

gboolean
kx_manager_set_logging_sync (KXManager *manager, const gchar *level, GCancellable *cancellable,
                             GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MANAGER (manager), FALSE);
  return op_sync (manager, set_logging_op, Args { level, NULL }, cancellable, error);
}

void
kx_manager_scan_devices (KXManager *manager, GCancellable *cancellable,
                         GAsyncReadyCallback callback, gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_MANAGER (manager));
  op_start (manager, scan_devices_op, Args { NULL, NULL }, cancellable, callback, user_data);
}

gboolean
kx_manager_scan_devices_finish (KXManager *manager, GAsyncResult *res, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MANAGER (manager), FALSE);
  return g_task_propagate_boolean (G_TASK (res), error);
}

gboolean
kx_manager_scan_devices_sync (KXManager *manager, GCancellable *cancellable, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MANAGER (manager), FALSE);
  return op_sync (manager, scan_devices_op, Args { NULL, NULL }, cancellable, error);
}

void
kx_manager_report_kernel_event (KXManager *manager, KXKernelEventProperties *properties,
                                GCancellable *cancellable, GAsyncReadyCallback callback,
                                gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_MANAGER (manager));
  // properties is read only while the call is being started, to get its dictionary.
  op_start (manager, report_kernel_event_op, Args { NULL, properties }, cancellable, callback,
            user_data);
}

gboolean
kx_manager_report_kernel_event_finish (KXManager *manager, GAsyncResult *res, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MANAGER (manager), FALSE);
  return g_task_propagate_boolean (G_TASK (res), error);
}

gboolean
kx_manager_report_kernel_event_sync (KXManager *manager, KXKernelEventProperties *properties,
                                     GCancellable *cancellable, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MANAGER (manager), FALSE);
  return op_sync (manager, report_kernel_event_op, Args { NULL, properties }, cancellable, error);
}

void
kx_manager_inhibit_device (KXManager *manager, const gchar *uid, GCancellable *cancellable,
                           GAsyncReadyCallback callback, gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_MANAGER (manager));
  // uid is passed to the service unchanged, together with the inhibit flag TRUE.
  op_start (manager, inhibit_device_op, Args { uid, NULL }, cancellable, callback, user_data);
}

gboolean
kx_manager_inhibit_device_finish (KXManager *manager, GAsyncResult *res, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MANAGER (manager), FALSE);
  return g_task_propagate_boolean (G_TASK (res), error);
}

gboolean
kx_manager_inhibit_device_sync (KXManager *manager, const gchar *uid, GCancellable *cancellable,
                                GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MANAGER (manager), FALSE);
  return op_sync (manager, inhibit_device_op, Args { uid, NULL }, cancellable, error);
}

void
kx_manager_uninhibit_device (KXManager *manager, const gchar *uid, GCancellable *cancellable,
                             GAsyncReadyCallback callback, gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_MANAGER (manager));
  // Uses the same generated method as inhibiting, with FALSE, and the same generated finish.
  op_start (manager, uninhibit_device_op, Args { uid, NULL }, cancellable, callback, user_data);
}

gboolean
kx_manager_uninhibit_device_finish (KXManager *manager, GAsyncResult *res, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MANAGER (manager), FALSE);
  return g_task_propagate_boolean (G_TASK (res), error);
}

gboolean
kx_manager_uninhibit_device_sync (KXManager *manager, const gchar *uid, GCancellable *cancellable,
                                  GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MANAGER (manager), FALSE);
  // Blocking release of an inhibition, through the same generated method with FALSE.
  return op_sync (manager, uninhibit_device_op, Args { uid, NULL }, cancellable, error);
}
