/* KXCall: plain reads from the proxy's cache, the audio format as a cached
 * record, and seven forwarded operations. */

#include "kx-call.h"

#include "kx-client-runtime-private.h"

// One cache for the single row of cache_specs; the length must match the table's row count, as the
// accessor returns the array without a size.
struct _KXCallPrivate {
  kx::PropertyCache caches[1];
};

// Derives from the generated call proxy, whose property accessors and calls the functions below
// reach through KX_GDBUS_CALL (self).
G_DEFINE_TYPE_WITH_PRIVATE (KXCall, kx_call, KX_GDBUS_TYPE_CALL_PROXY)

enum { CACHE_AUDIO_FORMAT };

// Parses the AudioFormat dictionary into a record; it may set error and still return what it made,
// and the cache then warns with the error's message.
static gpointer
audio_format_from_variant (GVariant *value, GError **error)
{
  return kx_call_audio_format_new_from_dictionary (value, error);
}

// CACHE_AUDIO_FORMAT, 0, names this row; the first message is for the initial load, the second for
// a value brought by a change notification.
static const kx::CacheSpec cache_specs[] = {
  { "audio-format", audio_format_from_variant, g_object_unref,
    "Invalid initial audio format: %s", "Invalid audio format update received: %s" },
};

// The change handler, connected without user data, finds this instance's caches through the
// accessor and the row by the property name "audio-format".
static const kx::CacheTable cache_table = {
  cache_specs, G_N_ELEMENTS (cache_specs),
  [] (gpointer self) { return KX_CALL (self)->priv->caches; },
};

static void
kx_call_init (KXCall *self)
{
  // priv comes before caches_init, because the accessor in cache_table dereferences self->priv.
  self->priv = static_cast<KXCallPrivate *> (kx_call_get_instance_private (self));
  // Nothing is loaded yet; the first get_ or peek_ of the audio format loads it and connects its
  // change handler.
  kx::caches_init (&cache_table, self);
}

/* Dispose and finalize are the cache table's: they release the values. */
static void
kx_call_class_init (KXCallClass *klass)
{
  // Gives the class the table's dispose and finalize, which chain to the generated proxy's.
  kx::cache_table_install (G_OBJECT_CLASS (klass), &cache_table);
}

const gchar *
kx_call_get_path (KXCall *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_CALL (self), NULL);
  // Borrowed from the proxy; NULL for a wrong object or an empty path.
  return kx::proxy_path (self);
}

gchar *
kx_call_dup_path (KXCall *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_CALL (self), NULL);
  // A copy the caller frees, or NULL.
  return kx::proxy_dup_path (self);
}

/* Text properties: get_ borrowed and dup_ copied, empty reads NULL. */

const gchar *
kx_call_get_number (KXCall *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_CALL (self), NULL);
  // Borrowed from the proxy's cached value; use the dup_ form to keep it across property changes.
  return kx::text_or_null (kx_gdbus_call_get_number (KX_GDBUS_CALL (self)));
}

gchar *
kx_call_dup_number (KXCall *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_CALL (self), NULL);
  // For an empty number the generated copy is freed and NULL returned.
  return kx::dup_text_or_null (kx_gdbus_call_dup_number (KX_GDBUS_CALL (self)));
}

const gchar *
kx_call_get_audio_port (KXCall *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_CALL (self), NULL);
  // The empty port name reads as NULL.
  return kx::text_or_null (kx_gdbus_call_get_audio_port (KX_GDBUS_CALL (self)));
}

gchar *
kx_call_dup_audio_port (KXCall *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_CALL (self), NULL);
  return kx::dup_text_or_null (kx_gdbus_call_dup_audio_port (KX_GDBUS_CALL (self)));
}

/* A wrong object reads as an incoming call, not as the unknown direction 0. */
KXCallDirection
kx_call_get_direction (KXCall *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_CALL (self), KX_CALL_DIRECTION_INCOMING);
  return (KXCallDirection) kx_gdbus_call_get_direction (KX_GDBUS_CALL (self));
}

gboolean
kx_call_get_multiparty (KXCall *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_CALL (self), FALSE);
  // FALSE both when the property is false and for a wrong object.
  return kx_gdbus_call_get_multiparty (KX_GDBUS_CALL (self));
}

KXCallState
kx_call_get_state (KXCall *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_CALL (self), KX_CALL_STATE_UNKNOWN);
  // The bus's number is cast unchanged; KX_CALL_STATE_UNKNOWN also marks a wrong object.
  return (KXCallState) kx_gdbus_call_get_state (KX_GDBUS_CALL (self));
}

KXCallStateReason
kx_call_get_state_reason (KXCall *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_CALL (self), KX_CALL_STATE_REASON_UNKNOWN);
  // Cast unchanged as for the state; the unknown reason also marks a wrong object.
  return (KXCallStateReason) kx_gdbus_call_get_state_reason (KX_GDBUS_CALL (self));
}

KXCallAudioFormat *
kx_call_get_audio_format (KXCall *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_CALL (self), NULL);
  // A new reference taken under the cache's mutex, released by the caller with g_object_unref;
  // NULL while the property is absent or converted to nothing.
  return static_cast<KXCallAudioFormat *> (
    kx::cache_get_ref (&cache_table, self, CACHE_AUDIO_FORMAT));
}

KXCallAudioFormat *
kx_call_peek_audio_format (KXCall *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_CALL (self), NULL);
  // The cached record itself, read after the mutex is released; no reference is taken, so the next
  // AudioFormat change can free it.
  return static_cast<KXCallAudioFormat *> (kx::cache_load (&cache_table, self, CACHE_AUDIO_FORMAT));
}

/* Operations: each form forwards to the generated call on self. */

void
kx_call_start (KXCall *self, GCancellable *cancellable, GAsyncReadyCallback callback,
               gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_CALL (self));
  // The callback gets this KXCall as its source object; complete with kx_call_start_finish.
  kx_gdbus_call_call_start (KX_GDBUS_CALL (self), cancellable, callback, user_data);
}

gboolean
kx_call_start_finish (KXCall *self, GAsyncResult *res, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_CALL (self), FALSE);
  return kx_gdbus_call_call_start_finish (KX_GDBUS_CALL (self), res, error);
}

gboolean
kx_call_start_sync (KXCall *self, GCancellable *cancellable, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_CALL (self), FALSE);
  // Blocks the calling thread; errors come back as the bus gave them, with no retry.
  return kx_gdbus_call_call_start_sync (KX_GDBUS_CALL (self), cancellable, error);
}

void
kx_call_accept (KXCall *self, GCancellable *cancellable, GAsyncReadyCallback callback,
                gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_CALL (self));
  kx_gdbus_call_call_accept (KX_GDBUS_CALL (self), cancellable, callback, user_data);
}

gboolean
kx_call_accept_finish (KXCall *self, GAsyncResult *res, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_CALL (self), FALSE);
  return kx_gdbus_call_call_accept_finish (KX_GDBUS_CALL (self), res, error);
}

gboolean
kx_call_accept_sync (KXCall *self, GCancellable *cancellable, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_CALL (self), FALSE);
  return kx_gdbus_call_call_accept_sync (KX_GDBUS_CALL (self), cancellable, error);
}

void
kx_call_deflect (KXCall *self, const gchar *number, GCancellable *cancellable,
                 GAsyncReadyCallback callback, gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_CALL (self));
  // number goes to the bus unchanged, with no check here.
  kx_gdbus_call_call_deflect (KX_GDBUS_CALL (self), number, cancellable, callback, user_data);
}

gboolean
kx_call_deflect_finish (KXCall *self, GAsyncResult *res, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_CALL (self), FALSE);
  return kx_gdbus_call_call_deflect_finish (KX_GDBUS_CALL (self), res, error);
}

gboolean
kx_call_deflect_sync (KXCall *self, const gchar *number, GCancellable *cancellable, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_CALL (self), FALSE);
  return kx_gdbus_call_call_deflect_sync (KX_GDBUS_CALL (self), number, cancellable, error);
}

void
kx_call_join_multiparty (KXCall *self, GCancellable *cancellable, GAsyncReadyCallback callback,
                         gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_CALL (self));
  // Complete with kx_call_join_multiparty_finish in the callback.
  kx_gdbus_call_call_join_multiparty (KX_GDBUS_CALL (self), cancellable, callback, user_data);
}

gboolean
kx_call_join_multiparty_finish (KXCall *self, GAsyncResult *res, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_CALL (self), FALSE);
  return kx_gdbus_call_call_join_multiparty_finish (KX_GDBUS_CALL (self), res, error);
}

gboolean
kx_call_join_multiparty_sync (KXCall *self, GCancellable *cancellable, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_CALL (self), FALSE);
  return kx_gdbus_call_call_join_multiparty_sync (KX_GDBUS_CALL (self), cancellable, error);
}

void
kx_call_leave_multiparty (KXCall *self, GCancellable *cancellable, GAsyncReadyCallback callback,
                          gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_CALL (self));
  // Complete with kx_call_leave_multiparty_finish in the callback.
  kx_gdbus_call_call_leave_multiparty (KX_GDBUS_CALL (self), cancellable, callback, user_data);
}

gboolean
kx_call_leave_multiparty_finish (KXCall *self, GAsyncResult *res, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_CALL (self), FALSE);
  return kx_gdbus_call_call_leave_multiparty_finish (KX_GDBUS_CALL (self), res, error);
}

gboolean
kx_call_leave_multiparty_sync (KXCall *self, GCancellable *cancellable, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_CALL (self), FALSE);
  return kx_gdbus_call_call_leave_multiparty_sync (KX_GDBUS_CALL (self), cancellable, error);
}

void
kx_call_hangup (KXCall *self, GCancellable *cancellable, GAsyncReadyCallback callback,
                gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_CALL (self));
  // Complete with kx_call_hangup_finish in the callback.
  kx_gdbus_call_call_hangup (KX_GDBUS_CALL (self), cancellable, callback, user_data);
}

gboolean
kx_call_hangup_finish (KXCall *self, GAsyncResult *res, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_CALL (self), FALSE);
  return kx_gdbus_call_call_hangup_finish (KX_GDBUS_CALL (self), res, error);
}

gboolean
kx_call_hangup_sync (KXCall *self, GCancellable *cancellable, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_CALL (self), FALSE);
  return kx_gdbus_call_call_hangup_sync (KX_GDBUS_CALL (self), cancellable, error);
}

void
kx_call_send_dtmf (KXCall *self, const gchar *dtmf, GCancellable *cancellable,
                   GAsyncReadyCallback callback, gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_CALL (self));
  // dtmf is passed to the bus as given, without checks here.
  kx_gdbus_call_call_send_dtmf (KX_GDBUS_CALL (self), dtmf, cancellable, callback, user_data);
}

gboolean
kx_call_send_dtmf_finish (KXCall *self, GAsyncResult *res, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_CALL (self), FALSE);
  return kx_gdbus_call_call_send_dtmf_finish (KX_GDBUS_CALL (self), res, error);
}

gboolean
kx_call_send_dtmf_sync (KXCall *self, const gchar *dtmf, GCancellable *cancellable, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_CALL (self), FALSE);
  // Blocking form; FALSE with error set when the bus call fails.
  return kx_gdbus_call_call_send_dtmf_sync (KX_GDBUS_CALL (self), dtmf, cancellable, error);
}
