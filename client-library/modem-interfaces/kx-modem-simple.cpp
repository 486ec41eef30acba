/* KXModemSimple: Connect's reply becomes a KXBearer, GetStatus's a
 * KXSimpleStatus; Disconnect forwards. */

#include "kx-modem-simple.h"

#include "kx-client-runtime-private.h"

// Derives from the generated Modem.Simple proxy and adds no instance data, so every KXModemSimple
// can be cast with KX_GDBUS_MODEM_SIMPLE and handed to the generated calls below.
G_DEFINE_TYPE (KXModemSimple, kx_modem_simple, KX_GDBUS_TYPE_MODEM_SIMPLE_PROXY)

static void
kx_modem_simple_init (KXModemSimple *)
{
}

// Nothing is installed: no properties, signals or overridden virtual methods are added to the
// proxy class.
static void
kx_modem_simple_class_init (KXModemSimpleClass *)
{
}

const gchar *
kx_modem_simple_get_path (KXModemSimple *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_SIMPLE (self), NULL);
  return kx::proxy_path (self);
}

// Unlike kx_modem_simple_get_path, the string returned here is the caller's to free; both go
// through the kx runtime behind the same type guard.
gchar *
kx_modem_simple_dup_path (KXModemSimple *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_SIMPLE (self), NULL);
  return kx::proxy_dup_path (self);
}

/* Connect: the request is held only while the call starts (or is made); the
 * bearer path of the reply becomes a KXBearer on this object's connection.
 * A bearer that cannot be built is the caller's error; nothing is undone on
 * the service's side. */

static gboolean
connect_finish (gpointer proxy, gchar **path, GAsyncResult *res, GError **error)
{
  // Adapts the generated finish to the shape reply_child_task_new takes, so the shared
  // reply_child_ready can read the bearer path without knowing this interface.
  return kx_gdbus_modem_simple_call_connect_finish (KX_GDBUS_MODEM_SIMPLE (proxy), path, res,
                                                    error);
}

void
kx_modem_simple_connect (KXModemSimple *self, KXSimpleConnectProperties *properties,
                         GCancellable *cancellable, GAsyncReadyCallback callback,
                         gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_MODEM_SIMPLE (self));
  /* The request goes out as its dictionary: no record, nothing to send. */
  KX_RETURN_IF_FAIL (KX_IS_SIMPLE_CONNECT_PROPERTIES (properties));
  // The task is made before the D-Bus call so it can carry the caller's callback, user_data and
  // cancellable, together with kx::bearer_child, into reply_child_ready as the call's user data.
  GTask *task = kx::reply_child_task_new (self, kx::bearer_child, connect_finish, cancellable,
                                          callback, user_data);
  g_autoptr (GVariant) dictionary = kx_simple_connect_properties_get_dictionary (properties);
  kx_gdbus_modem_simple_call_connect (KX_GDBUS_MODEM_SIMPLE (self), dictionary, cancellable,
                                      kx::reply_child_ready, task);
}

KXBearer *
kx_modem_simple_connect_finish (KXModemSimple *self, GAsyncResult *res, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_SIMPLE (self), NULL);
  // res must be the GTask made in kx_modem_simple_connect, not a proxy result; the bearer it holds
  // passes to the caller.
  return static_cast<KXBearer *> (g_task_propagate_pointer (G_TASK (res), error));
}

KXBearer *
kx_modem_simple_connect_sync (KXModemSimple *self, KXSimpleConnectProperties *properties,
                              GCancellable *cancellable, GError **error)
{
  // Starts NULL so reply_child_sync sees no path unless the generated call fills one in.
  gchar *path = NULL;

  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_SIMPLE (self), NULL);
  KX_RETURN_VAL_IF_FAIL (KX_IS_SIMPLE_CONNECT_PROPERTIES (properties), NULL);
  g_autoptr (GVariant) dictionary = kx_simple_connect_properties_get_dictionary (properties);
  // The gboolean result is not checked here: the path and the same error location both go on to
  // reply_child_sync, whose return value is the result.
  kx_gdbus_modem_simple_call_connect_sync (KX_GDBUS_MODEM_SIMPLE (self), dictionary, &path,
                                           cancellable, error);
  return static_cast<KXBearer *> (kx::reply_child_sync (self, kx::bearer_child, path, cancellable,
                                                        error));
}

/* Disconnect: no bearer is sent as "/", the path that names no object. */
static const gchar *
bearer_or_root (const gchar *bearer)
{
  return bearer != NULL ? bearer : "/";
}

void
kx_modem_simple_disconnect (KXModemSimple *self, const gchar *bearer, GCancellable *cancellable,
                            GAsyncReadyCallback callback, gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_MODEM_SIMPLE (self));
  // Forwarded with the caller's own callback, so the result given to the finish form is the
  // generated proxy's, not a GTask.
  kx_gdbus_modem_simple_call_disconnect (KX_GDBUS_MODEM_SIMPLE (self), bearer_or_root (bearer),
                                         cancellable, callback, user_data);
}

gboolean
kx_modem_simple_disconnect_finish (KXModemSimple *self, GAsyncResult *res, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_SIMPLE (self), FALSE);
  // Only a result from kx_modem_simple_disconnect fits here.
  return kx_gdbus_modem_simple_call_disconnect_finish (KX_GDBUS_MODEM_SIMPLE (self), res, error);
}

gboolean
kx_modem_simple_disconnect_sync (KXModemSimple *self, const gchar *bearer,
                                 GCancellable *cancellable, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_SIMPLE (self), FALSE);
  return kx_gdbus_modem_simple_call_disconnect_sync (KX_GDBUS_MODEM_SIMPLE (self),
                                                     bearer_or_root (bearer), cancellable, error);
}

/* GetStatus: the reply's dictionary becomes the status record; one the
 * builder refuses is the caller's error. */
static KXSimpleStatus *
status_from_reply (gboolean ok, GVariant *reply, GError **error)
{
  // Owning the reply here releases it on every path, including when the builder refuses it; after
  // a failed call it is NULL and nothing is released.
  g_autoptr (GVariant) dictionary = reply;

  if (!ok)
    return NULL;
  return kx_simple_status_new_from_dictionary (dictionary, error);
}

void
kx_modem_simple_get_status (KXModemSimple *self, GCancellable *cancellable,
                            GAsyncReadyCallback callback, gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_MODEM_SIMPLE (self));
  // Forwarded unchanged; the dictionary becomes a record only in the finish or sync form.
  kx_gdbus_modem_simple_call_get_status (KX_GDBUS_MODEM_SIMPLE (self), cancellable, callback,
                                         user_data);
}

KXSimpleStatus *
kx_modem_simple_get_status_finish (KXModemSimple *self, GAsyncResult *res, GError **error)
{
  // The NULL start means a failed call hands status_from_reply nothing to release.
  GVariant *reply = NULL;

  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_SIMPLE (self), NULL);
  gboolean ok = kx_gdbus_modem_simple_call_get_status_finish (KX_GDBUS_MODEM_SIMPLE (self), &reply,
                                                              res, error);
  return status_from_reply (ok, reply, error);
}

KXSimpleStatus *
kx_modem_simple_get_status_sync (KXModemSimple *self, GCancellable *cancellable, GError **error)
{
  GVariant *reply = NULL;

  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_SIMPLE (self), NULL);
  gboolean ok = kx_gdbus_modem_simple_call_get_status_sync (KX_GDBUS_MODEM_SIMPLE (self), &reply,
                                                            cancellable, error);
  // status_from_reply takes ownership of reply whether or not the call succeeded.
  return status_from_reply (ok, reply, error);
}
