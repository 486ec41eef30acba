/* KXModemVoice: the calls as KXCall children, CreateCall's reply as a child,
 * the other operations forwarded. No state of its own. */

#include "kx-modem-voice.h"

#include "kx-client-runtime-private.h"

// Derives from the generated voice proxy with no private data; call_kind, below, pairs KXCall's
// type with the Call interface name for both listing and CreateCall.
G_DEFINE_TYPE (KXModemVoice, kx_modem_voice, KX_GDBUS_TYPE_MODEM_VOICE_PROXY)

static const kx::ChildKind call_kind = { kx_call_get_type, "org.freedesktop.Kolvex1.Call" };

static void
kx_modem_voice_init (KXModemVoice *)
{
}

// No properties or overrides are added; signals and properties are the generated proxy's.
static void
kx_modem_voice_class_init (KXModemVoiceClass *)
{
}

const gchar *
kx_modem_voice_get_path (KXModemVoice *self)
{
  // Returns NULL for a non-voice object; otherwise the string must not be freed by the caller.
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_VOICE (self), NULL);
  return kx::proxy_path (self);
}

// The copy returned here is the caller's to free, unlike kx_modem_voice_get_path's string.
gchar *
kx_modem_voice_dup_path (KXModemVoice *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_VOICE (self), NULL);
  return kx::proxy_dup_path (self);
}

gboolean
kx_modem_voice_get_emergency_only (KXModemVoice *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_VOICE (self), FALSE);
  // Read through the generated proxy's getter; FALSE is also what the guard returns for a
  // non-voice object, so FALSE alone does not prove the property's value.
  return kx_gdbus_modem_voice_get_emergency_only (KX_GDBUS_MODEM_VOICE (self));
}

/* Listing: one KXCall per path of Calls, built one after the other. */

void
kx_modem_voice_list_calls (KXModemVoice *self, GCancellable *cancellable,
                           GAsyncReadyCallback callback, gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_MODEM_VOICE (self));
  // The path array that dup_calls allocates is handed to children_new and not freed here, unlike
  // the sync form, where g_auto releases it.
  kx::children_new (self, call_kind, kx_gdbus_modem_voice_dup_calls (KX_GDBUS_MODEM_VOICE (self)),
                    cancellable, callback, user_data);
}

GList *
kx_modem_voice_list_calls_finish (KXModemVoice *self, GAsyncResult *res, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_VOICE (self), NULL);
  // res must come from kx_modem_voice_list_calls: it is read as a GTask holding the list, and the
  // list with its KXCall references passes to the caller.
  return static_cast<GList *> (g_task_propagate_pointer (G_TASK (res), error));
}

GList *
kx_modem_voice_list_calls_sync (KXModemVoice *self, GCancellable *cancellable, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_VOICE (self), NULL);
  // The paths stay owned here and are freed after children_new_sync returns.
  g_auto (GStrv) paths = kx_gdbus_modem_voice_dup_calls (KX_GDBUS_MODEM_VOICE (self));
  return kx::children_new_sync (self, call_kind, paths, cancellable, error);
}

/* Creation: CreateCall's reply path becomes a KXCall. */

static gboolean
create_call_finish (gpointer proxy, gchar **path, GAsyncResult *res, GError **error)
{
  // Adapter with the signature reply_child_task_new expects, so the shared reply_child_ready can
  // pull the new call's path from the generated finish.
  return kx_gdbus_modem_voice_call_create_call_finish (KX_GDBUS_MODEM_VOICE (proxy), path, res,
                                                       error);
}

void
kx_modem_voice_create_call (KXModemVoice *self, KXCallProperties *properties,
                            GCancellable *cancellable, GAsyncReadyCallback callback,
                            gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_MODEM_VOICE (self));
  /* Without a request there is nothing to send: a caller's mistake. */
  KX_RETURN_IF_FAIL (KX_IS_CALL_PROPERTIES (properties));

  // Made before the D-Bus call so the task can carry the caller's callback, user_data and
  // cancellable into reply_child_ready.
  GTask *task = kx::reply_child_task_new (self, call_kind, create_call_finish, cancellable,
                                          callback, user_data);
  // The dictionary reference taken here is dropped when this function returns, after the call has
  // been started with it.
  g_autoptr (GVariant) dictionary = kx_call_properties_get_dictionary (properties);
  kx_gdbus_modem_voice_call_create_call (KX_GDBUS_MODEM_VOICE (self), dictionary, cancellable,
                                         kx::reply_child_ready, task);
}

KXCall *
kx_modem_voice_create_call_finish (KXModemVoice *self, GAsyncResult *res, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_VOICE (self), NULL);
  // Reads the GTask from kx_modem_voice_create_call; a generated proxy result would not fit here.
  return static_cast<KXCall *> (g_task_propagate_pointer (G_TASK (res), error));
}

KXCall *
kx_modem_voice_create_call_sync (KXModemVoice *self, KXCallProperties *properties,
                                 GCancellable *cancellable, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_VOICE (self), NULL);
  KX_RETURN_VAL_IF_FAIL (KX_IS_CALL_PROPERTIES (properties),
                         NULL);

  g_autoptr (GVariant) dictionary = kx_call_properties_get_dictionary (properties);
  // NULL until the generated call fills it, so a failed call reaches reply_child_sync with no
  // path.
  gchar *path = NULL;
  // The gboolean result is not checked: reply_child_sync receives the path and the same error
  // location, and its return value is the result.
  kx_gdbus_modem_voice_call_create_call_sync (KX_GDBUS_MODEM_VOICE (self), dictionary, &path,
                                              cancellable, error);
  return static_cast<KXCall *> (kx::reply_child_sync (self, call_kind, path, cancellable, error));
}

/* The other operations forward to the generated calls on self. */

void
kx_modem_voice_delete_call (KXModemVoice *self, const gchar *path, GCancellable *cancellable,
                            GAsyncReadyCallback callback, gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_MODEM_VOICE (self));
  // path is sent as given: unlike Disconnect on the simple interface, NULL is not turned into "/".
  kx_gdbus_modem_voice_call_delete_call (KX_GDBUS_MODEM_VOICE (self), path, cancellable, callback,
                                         user_data);
}

gboolean
kx_modem_voice_delete_call_finish (KXModemVoice *self, GAsyncResult *res, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_VOICE (self), FALSE);
  // These finish forms take the generated proxy's own result, so each must be paired with its
  // matching start call, never with a GTask from listing or creation.
  return kx_gdbus_modem_voice_call_delete_call_finish (KX_GDBUS_MODEM_VOICE (self), res, error);
}

gboolean
kx_modem_voice_delete_call_sync (KXModemVoice *self, const gchar *path, GCancellable *cancellable,
                                 GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_VOICE (self), FALSE);
  return kx_gdbus_modem_voice_call_delete_call_sync (KX_GDBUS_MODEM_VOICE (self), path, cancellable,
                                                     error);
}

void
kx_modem_voice_hold_and_accept (KXModemVoice *self, GCancellable *cancellable,
                                GAsyncReadyCallback callback, gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_MODEM_VOICE (self));
  // No request data: the operation names no call, so only the cancellable, callback and user_data
  // are passed.
  kx_gdbus_modem_voice_call_hold_and_accept (KX_GDBUS_MODEM_VOICE (self), cancellable, callback,
                                             user_data);
}

gboolean
kx_modem_voice_hold_and_accept_finish (KXModemVoice *self, GAsyncResult *res, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_VOICE (self), FALSE);
  return kx_gdbus_modem_voice_call_hold_and_accept_finish (KX_GDBUS_MODEM_VOICE (self), res, error);
}

gboolean
kx_modem_voice_hold_and_accept_sync (KXModemVoice *self, GCancellable *cancellable, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_VOICE (self), FALSE);
  // Blocks the calling thread until the reply arrives or the cancellable fires.
  return kx_gdbus_modem_voice_call_hold_and_accept_sync (KX_GDBUS_MODEM_VOICE (self), cancellable,
                                                         error);
}

void
kx_modem_voice_hangup_and_accept (KXModemVoice *self, GCancellable *cancellable,
                                  GAsyncReadyCallback callback, gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_MODEM_VOICE (self));
  // Same forwarding as hold_and_accept, with no arguments besides the cancellable.
  kx_gdbus_modem_voice_call_hangup_and_accept (KX_GDBUS_MODEM_VOICE (self), cancellable, callback,
                                               user_data);
}

gboolean
kx_modem_voice_hangup_and_accept_finish (KXModemVoice *self, GAsyncResult *res, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_VOICE (self), FALSE);
  return kx_gdbus_modem_voice_call_hangup_and_accept_finish (KX_GDBUS_MODEM_VOICE (self), res,
                                                             error);
}

gboolean
kx_modem_voice_hangup_and_accept_sync (KXModemVoice *self, GCancellable *cancellable,
                                       GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_VOICE (self), FALSE);
  // Blocking counterpart: returns FALSE with error set when the generated call fails.
  return kx_gdbus_modem_voice_call_hangup_and_accept_sync (KX_GDBUS_MODEM_VOICE (self), cancellable,
                                                           error);
}

void
kx_modem_voice_hangup_all (KXModemVoice *self, GCancellable *cancellable,
                           GAsyncReadyCallback callback, gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_MODEM_VOICE (self));
  // Forwarded; the outcome, including any error from the service, comes back through the finish
  // form.
  kx_gdbus_modem_voice_call_hangup_all (KX_GDBUS_MODEM_VOICE (self), cancellable, callback,
                                        user_data);
}

gboolean
kx_modem_voice_hangup_all_finish (KXModemVoice *self, GAsyncResult *res, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_VOICE (self), FALSE);
  return kx_gdbus_modem_voice_call_hangup_all_finish (KX_GDBUS_MODEM_VOICE (self), res, error);
}

gboolean
kx_modem_voice_hangup_all_sync (KXModemVoice *self, GCancellable *cancellable, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_VOICE (self), FALSE);
  return kx_gdbus_modem_voice_call_hangup_all_sync (KX_GDBUS_MODEM_VOICE (self), cancellable,
                                                    error);
}

void
kx_modem_voice_transfer (KXModemVoice *self, GCancellable *cancellable,
                         GAsyncReadyCallback callback, gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_MODEM_VOICE (self));
  // Transfer likewise carries no call path; only the cancellable and callback go with it.
  kx_gdbus_modem_voice_call_transfer (KX_GDBUS_MODEM_VOICE (self), cancellable, callback,
                                      user_data);
}

gboolean
kx_modem_voice_transfer_finish (KXModemVoice *self, GAsyncResult *res, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_VOICE (self), FALSE);
  return kx_gdbus_modem_voice_call_transfer_finish (KX_GDBUS_MODEM_VOICE (self), res, error);
}

gboolean
kx_modem_voice_transfer_sync (KXModemVoice *self, GCancellable *cancellable, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_VOICE (self), FALSE);
  // Blocking counterpart of kx_modem_voice_transfer.
  return kx_gdbus_modem_voice_call_transfer_sync (KX_GDBUS_MODEM_VOICE (self), cancellable, error);
}

void
kx_modem_voice_call_waiting_setup (KXModemVoice *self, gboolean enable, GCancellable *cancellable,
                                   GAsyncReadyCallback callback, gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_MODEM_VOICE (self));
  // enable goes out unchanged as the request's only argument.
  kx_gdbus_modem_voice_call_call_waiting_setup (KX_GDBUS_MODEM_VOICE (self), enable, cancellable,
                                                callback, user_data);
}

gboolean
kx_modem_voice_call_waiting_setup_finish (KXModemVoice *self, GAsyncResult *res, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_VOICE (self), FALSE);
  // Reports only success or failure; the resulting setting is not returned and must be read with
  // call_waiting_query.
  return kx_gdbus_modem_voice_call_call_waiting_setup_finish (KX_GDBUS_MODEM_VOICE (self), res,
                                                              error);
}

gboolean
kx_modem_voice_call_waiting_setup_sync (KXModemVoice *self, gboolean enable,
                                        GCancellable *cancellable, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_VOICE (self), FALSE);
  // enable is passed through unchanged, as in the async form.
  return kx_gdbus_modem_voice_call_call_waiting_setup_sync (KX_GDBUS_MODEM_VOICE (self), enable,
                                                            cancellable, error);
}

void
kx_modem_voice_call_waiting_query (KXModemVoice *self, GCancellable *cancellable,
                                   GAsyncReadyCallback callback, gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_MODEM_VOICE (self));
  // The status is not read here; the finish form extracts it.
  kx_gdbus_modem_voice_call_call_waiting_query (KX_GDBUS_MODEM_VOICE (self), cancellable, callback,
                                                user_data);
}

/* The status goes through a local, so the caller's is written only on
 * success (and a NULL location is allowed). */
gboolean
kx_modem_voice_call_waiting_query_finish (KXModemVoice *self, GAsyncResult *res,
                                          gboolean *status, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_VOICE (self), FALSE);
  gboolean value = FALSE;
  if (!kx_gdbus_modem_voice_call_call_waiting_query_finish (KX_GDBUS_MODEM_VOICE (self), &value,
                                                            res, error))
    return FALSE;
  if (status != NULL)
    *status = value;
  // TRUE only after the generated finish succeeded and status, if given, has been written.
  return TRUE;
}

gboolean
kx_modem_voice_call_waiting_query_sync (KXModemVoice *self, GCancellable *cancellable,
                                        gboolean *status, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_VOICE (self), FALSE);
  gboolean value = FALSE;
  if (!kx_gdbus_modem_voice_call_call_waiting_query_sync (KX_GDBUS_MODEM_VOICE (self), &value,
                                                          cancellable, error))
    return FALSE;
  if (status != NULL)
    *status = value;
  // TRUE means only that the query succeeded; the waiting state itself is in *status.
  return TRUE;
}
