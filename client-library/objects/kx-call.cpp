/* KXCall: plain reads from the proxy's cache, the audio format as a cached
 * record, and seven forwarded operations. */

#include "kx-call.h"

#include "kx-client-runtime-private.h"

namespace {

struct KXCallPrivate {
  kx::PropertyCache caches[1];
};

} // namespace

G_DEFINE_TYPE_WITH_PRIVATE (KXCall, kx_call, KX_GDBUS_TYPE_CALL_PROXY)

enum { CACHE_AUDIO_FORMAT };

static gpointer
audio_format_from_variant (GVariant *value, GError **error)
{
  return kx_call_audio_format_new_from_dictionary (value, error);
}

static const kx::CacheSpec cache_specs[] = {
  { "audio-format", audio_format_from_variant, g_object_unref,
    "Invalid initial audio format: %s", "Invalid audio format update received: %s" },
};

static kx::PropertyCache *
call_caches (gpointer self)
{
  return static_cast<KXCallPrivate *> (kx_call_get_instance_private (KX_CALL (self)))->caches;
}

static const kx::CacheTable cache_table = { cache_specs, G_N_ELEMENTS (cache_specs), call_caches };

static void
kx_call_init (KXCall *self)
{
  kx::caches_init (&cache_table, self);
}

/* Dispose and finalize are the cache table's: they release the values. */
static void
kx_call_class_init (KXCallClass *klass)
{
  kx::cache_table_install (G_OBJECT_CLASS (klass), &cache_table);
}

#define CHECK_SELF(val) KX_RETURN_VAL_IF_FAIL (KX_IS_CALL (self), val)

const gchar *
kx_call_get_path (KXCall *self)
{
  CHECK_SELF (NULL);
  return kx::proxy_path (self);
}

gchar *
kx_call_dup_path (KXCall *self)
{
  CHECK_SELF (NULL);
  return kx::proxy_dup_path (self);
}

/* The two text properties: get_ borrowed and dup_ copied, empty reads NULL. */
#define CALL_TEXT(name)                                                          \
  const gchar *kx_call_get_##name (KXCall *self)                                 \
  {                                                                              \
    CHECK_SELF (NULL);                                                           \
    return kx::text_or_null (kx_gdbus_call_get_##name (KX_GDBUS_CALL (self)));   \
  }                                                                              \
  gchar *kx_call_dup_##name (KXCall *self)                                       \
  {                                                                              \
    CHECK_SELF (NULL);                                                           \
    return kx::dup_text_or_null (kx_gdbus_call_dup_##name (KX_GDBUS_CALL (self))); \
  }

CALL_TEXT (number)
CALL_TEXT (audio_port)

/* A wrong object reads as an incoming call, not as the unknown direction 0. */
KXCallDirection
kx_call_get_direction (KXCall *self)
{
  CHECK_SELF (KX_CALL_DIRECTION_INCOMING);
  return (KXCallDirection) kx_gdbus_call_get_direction (KX_GDBUS_CALL (self));
}

gboolean
kx_call_get_multiparty (KXCall *self)
{
  CHECK_SELF (FALSE);
  return kx_gdbus_call_get_multiparty (KX_GDBUS_CALL (self));
}

KXCallState
kx_call_get_state (KXCall *self)
{
  CHECK_SELF (KX_CALL_STATE_UNKNOWN);
  return (KXCallState) kx_gdbus_call_get_state (KX_GDBUS_CALL (self));
}

KXCallStateReason
kx_call_get_state_reason (KXCall *self)
{
  CHECK_SELF (KX_CALL_STATE_REASON_UNKNOWN);
  return (KXCallStateReason) kx_gdbus_call_get_state_reason (KX_GDBUS_CALL (self));
}

KXCallAudioFormat *
kx_call_get_audio_format (KXCall *self)
{
  CHECK_SELF (NULL);
  return static_cast<KXCallAudioFormat *> (
    kx::cache_get_ref (&cache_table, self, CACHE_AUDIO_FORMAT));
}

KXCallAudioFormat *
kx_call_peek_audio_format (KXCall *self)
{
  CHECK_SELF (NULL);
  return static_cast<KXCallAudioFormat *> (kx::cache_load (&cache_table, self, CACHE_AUDIO_FORMAT));
}

/* Operations: each form forwards to the generated call on self. */
#define CALL_OP(name, PARAMS, SENT)                                                   \
  KX_CLIENT_FORWARD (KXCall, KX_IS_CALL, "KX_IS_CALL (self)", KX_GDBUS_CALL, kx_call_##name, \
                     PARAMS, SENT, kx_gdbus_call_call_##name, kx_gdbus_call_call_##name)

CALL_OP (start, (), ())
CALL_OP (accept, (), ())
CALL_OP (deflect, (, const gchar *number), (, number))
CALL_OP (join_multiparty, (), ())
CALL_OP (leave_multiparty, (), ())
CALL_OP (hangup, (), ())
CALL_OP (send_dtmf, (, const gchar *dtmf), (, dtmf))
