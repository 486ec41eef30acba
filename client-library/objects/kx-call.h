/*
 * Declares KXCall, a GObject type derived from the generated call proxy whose instance adds only a
 * pointer to private data, where the implementation keeps the audio-format cache. Plain getters
 * return the proxy's values, text as a borrowed get_ or a caller-freed dup_; the audio format
 * comes as a referenced get_ or a borrowed peek_. Each operation has three forms: a starter whose
 * callback must call the matching _finish with its result, the _finish itself, and a blocking
 * _sync.
 */
#pragma once

/* KXCall: the client object of one voice call ("org.freedesktop.Kolvex1.Call").
 * Reads come from the proxy's property cache, the audio format from a cache
 * of its own that follows the property; each operation is one D-Bus call.
 * Made by the voice interface from the call's path. */

#include "kx-call-audio-format.h"
#include "kx-enums.h"
#include "kx-gdbus-call.h"

/* C linkage, so C callers and the C++ implementation agree on the symbol names. */
G_BEGIN_DECLS

#define KX_TYPE_CALL (kx_call_get_type ())
#define KX_CALL(o) (G_TYPE_CHECK_INSTANCE_CAST ((o), KX_TYPE_CALL, KXCall))
#define KX_CALL_CLASS(k) (G_TYPE_CHECK_CLASS_CAST ((k), KX_TYPE_CALL, KXCallClass))
#define KX_IS_CALL(o) (G_TYPE_CHECK_INSTANCE_TYPE ((o), KX_TYPE_CALL))
#define KX_IS_CALL_CLASS(k) (G_TYPE_CHECK_CLASS_TYPE ((k), KX_TYPE_CALL))
#define KX_CALL_GET_CLASS(o) (G_TYPE_INSTANCE_GET_CLASS ((o), KX_TYPE_CALL, KXCallClass))

typedef struct _KXCall KXCall;
typedef struct _KXCallClass KXCallClass;
typedef struct _KXCallPrivate KXCallPrivate;

/* The parent must come first so GObject casts between KXCall and the proxy types work; priv is set
   in kx_call_init. */
struct _KXCall {
  KxGdbusCallProxy parent;
  KXCallPrivate *priv;
};

struct _KXCallClass {
  KxGdbusCallProxyClass parent;
};

/* Registered on first call through G_DEFINE_TYPE_WITH_PRIVATE in the implementation. */
GType kx_call_get_type (void);

const gchar      *kx_call_get_path (KXCall *self);
gchar            *kx_call_dup_path (KXCall *self);
/* Borrowed, NULL for an empty number; the dup_ form gives a copy the caller frees. */
const gchar      *kx_call_get_number (KXCall *self);
gchar            *kx_call_dup_number (KXCall *self);
/* KX_CALL_DIRECTION_INCOMING for an object that is no call. */
KXCallDirection   kx_call_get_direction (KXCall *self);
/* FALSE also for an object that is no call. */
gboolean          kx_call_get_multiparty (KXCall *self);
/* KX_CALL_STATE_UNKNOWN also for an object that is no call, as is the unknown value for the state
   reason. */
KXCallState       kx_call_get_state (KXCall *self);
KXCallStateReason kx_call_get_state_reason (KXCall *self);
/* NULL for an empty port name. */
const gchar      *kx_call_get_audio_port (KXCall *self);
gchar            *kx_call_dup_audio_port (KXCall *self);
/**
 * kx_call_get_audio_format:
 *
 * Returns: (transfer full) (nullable): NULL while AudioFormat is absent or
 *   unreadable
 */
KXCallAudioFormat *kx_call_get_audio_format (KXCall *self);
/**
 * kx_call_peek_audio_format:
 *
 * Returns: (transfer none) (nullable): valid until AudioFormat next changes
 */
KXCallAudioFormat *kx_call_peek_audio_format (KXCall *self);

void     kx_call_start (KXCall *self, GCancellable *cancellable, GAsyncReadyCallback callback,
                        gpointer user_data);
/* Call from the starter's callback with the GAsyncResult it received; TRUE on success, else FALSE
   with error set. */
gboolean kx_call_start_finish (KXCall *self, GAsyncResult *res, GError **error);
gboolean kx_call_start_sync (KXCall *self, GCancellable *cancellable, GError **error);

void     kx_call_accept (KXCall *self, GCancellable *cancellable, GAsyncReadyCallback callback,
                         gpointer user_data);
gboolean kx_call_accept_finish (KXCall *self, GAsyncResult *res, GError **error);
gboolean kx_call_accept_sync (KXCall *self, GCancellable *cancellable, GError **error);

/* number is forwarded unchanged to the service. */
void     kx_call_deflect (KXCall *self, const gchar *number, GCancellable *cancellable,
                          GAsyncReadyCallback callback, gpointer user_data);
gboolean kx_call_deflect_finish (KXCall *self, GAsyncResult *res, GError **error);
gboolean kx_call_deflect_sync (KXCall *self, const gchar *number, GCancellable *cancellable,
                               GError **error);

void     kx_call_join_multiparty (KXCall *self, GCancellable *cancellable,
                                  GAsyncReadyCallback callback, gpointer user_data);
gboolean kx_call_join_multiparty_finish (KXCall *self, GAsyncResult *res, GError **error);
gboolean kx_call_join_multiparty_sync (KXCall *self, GCancellable *cancellable, GError **error);

void     kx_call_leave_multiparty (KXCall *self, GCancellable *cancellable,
                                   GAsyncReadyCallback callback, gpointer user_data);
gboolean kx_call_leave_multiparty_finish (KXCall *self, GAsyncResult *res, GError **error);
gboolean kx_call_leave_multiparty_sync (KXCall *self, GCancellable *cancellable, GError **error);

void     kx_call_hangup (KXCall *self, GCancellable *cancellable, GAsyncReadyCallback callback,
                         gpointer user_data);
gboolean kx_call_hangup_finish (KXCall *self, GAsyncResult *res, GError **error);
gboolean kx_call_hangup_sync (KXCall *self, GCancellable *cancellable, GError **error);

/* dtmf is sent as given in one call. */
void     kx_call_send_dtmf (KXCall *self, const gchar *dtmf, GCancellable *cancellable,
                            GAsyncReadyCallback callback, gpointer user_data);
gboolean kx_call_send_dtmf_finish (KXCall *self, GAsyncResult *res, GError **error);
gboolean kx_call_send_dtmf_sync (KXCall *self, const gchar *dtmf, GCancellable *cancellable,
                                 GError **error);

G_END_DECLS

G_DEFINE_AUTOPTR_CLEANUP_FUNC (KXCall, g_object_unref)
