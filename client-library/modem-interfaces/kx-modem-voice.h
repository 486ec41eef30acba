/*
 * Declares KXModemVoice as a subclass of the generated voice proxy with no fields of its own,
 * together with its operations. Each operation has three entry points: a start taking a callback,
 * a _finish that must get the GAsyncResult from its own start, and a blocking _sync. Listing and
 * creation hand back new objects the caller owns; the other operations report only success as a
 * gboolean with a GError. Path accessors come as a borrowed get and a caller-freed dup.
 */
#pragma once

/* KXModemVoice: the client object of a modem's voice interface
 * ("org.freedesktop.Kolvex1.Modem.Voice"). Lists the modem's calls as KXCall
 * objects, creates and deletes calls, drives the modem-wide call control and
 * call waiting. */

#include "kx-call-properties.h"
#include "kx-call.h"
#include "kx-gdbus-modem.h"

/* Gives the declarations C linkage, so the C++ definitions and C callers agree on the symbol
   names. */
G_BEGIN_DECLS

#define KX_TYPE_MODEM_VOICE (kx_modem_voice_get_type ())
#define KX_MODEM_VOICE(o) (G_TYPE_CHECK_INSTANCE_CAST ((o), KX_TYPE_MODEM_VOICE, KXModemVoice))
#define KX_MODEM_VOICE_CLASS(k) (G_TYPE_CHECK_CLASS_CAST ((k), KX_TYPE_MODEM_VOICE, KXModemVoiceClass))
#define KX_IS_MODEM_VOICE(o) (G_TYPE_CHECK_INSTANCE_TYPE ((o), KX_TYPE_MODEM_VOICE))
#define KX_IS_MODEM_VOICE_CLASS(k) (G_TYPE_CHECK_CLASS_TYPE ((k), KX_TYPE_MODEM_VOICE))
#define KX_MODEM_VOICE_GET_CLASS(o) (G_TYPE_INSTANCE_GET_CLASS ((o), KX_TYPE_MODEM_VOICE, KXModemVoiceClass))

typedef struct _KXModemVoice KXModemVoice;
typedef struct _KXModemVoiceClass KXModemVoiceClass;

/* Holds only the parent proxy, so a KXModemVoice pointer is also a KxGdbusModemVoiceProxy pointer
   and can be passed to the generated calls. */
struct _KXModemVoice {
  KxGdbusModemVoiceProxy parent;
};

/* Adds no class members beyond the proxy class. */
struct _KXModemVoiceClass {
  KxGdbusModemVoiceProxyClass parent;
};

/* Registers the type on first call; the KX_* macros above all go through it. */
GType kx_modem_voice_get_type (void);

/* Borrowed string the caller must not free; use dup_path for a copy to keep. */
const gchar *kx_modem_voice_get_path (KXModemVoice *self);
gchar       *kx_modem_voice_dup_path (KXModemVoice *self);
/* Also FALSE when self is not a KXModemVoice. */
gboolean     kx_modem_voice_get_emergency_only (KXModemVoice *self);

/* The calls as new KXCall objects, in reverse order of the Calls property;
 * NULL without an error when there is none. The caller owns the list and a
 * reference to each object. */
void   kx_modem_voice_list_calls (KXModemVoice *self, GCancellable *cancellable,
                                  GAsyncReadyCallback callback, gpointer user_data);
/**
 * kx_modem_voice_list_calls_finish:
 *
 * Returns: (transfer full) (nullable) (element-type KXCall):
 */
GList *kx_modem_voice_list_calls_finish (KXModemVoice *self, GAsyncResult *res, GError **error);
/**
 * kx_modem_voice_list_calls_sync:
 *
 * Returns: (transfer full) (nullable) (element-type KXCall):
 */
GList *kx_modem_voice_list_calls_sync (KXModemVoice *self, GCancellable *cancellable,
                                       GError **error);

/* properties must be a KXCallProperties; its dictionary is the request that is sent. */
void    kx_modem_voice_create_call (KXModemVoice *self, KXCallProperties *properties,
                                    GCancellable *cancellable, GAsyncReadyCallback callback,
                                    gpointer user_data);
/**
 * kx_modem_voice_create_call_finish:
 *
 * Returns: (transfer full):
 */
KXCall *kx_modem_voice_create_call_finish (KXModemVoice *self, GAsyncResult *res, GError **error);
/**
 * kx_modem_voice_create_call_sync:
 *
 * Returns: (transfer full):
 */
KXCall *kx_modem_voice_create_call_sync (KXModemVoice *self, KXCallProperties *properties,
                                         GCancellable *cancellable, GError **error);

/* path goes to the service as given, with no substitution for NULL. */
void     kx_modem_voice_delete_call (KXModemVoice *self, const gchar *path,
                                     GCancellable *cancellable, GAsyncReadyCallback callback,
                                     gpointer user_data);
/* Pair only with a result from kx_modem_voice_delete_call. */
gboolean kx_modem_voice_delete_call_finish (KXModemVoice *self, GAsyncResult *res, GError **error);
gboolean kx_modem_voice_delete_call_sync (KXModemVoice *self, const gchar *path,
                                          GCancellable *cancellable, GError **error);

/* Takes no call path: the operation applies to the modem as a whole. */
void     kx_modem_voice_hold_and_accept (KXModemVoice *self, GCancellable *cancellable,
                                         GAsyncReadyCallback callback, gpointer user_data);
/* Returns FALSE with error set when the operation fails. */
gboolean kx_modem_voice_hold_and_accept_finish (KXModemVoice *self, GAsyncResult *res,
                                                GError **error);
gboolean kx_modem_voice_hold_and_accept_sync (KXModemVoice *self, GCancellable *cancellable,
                                              GError **error);

/* Like hold_and_accept, names no call; only the cancellable and callback go along. */
void     kx_modem_voice_hangup_and_accept (KXModemVoice *self, GCancellable *cancellable,
                                           GAsyncReadyCallback callback, gpointer user_data);
gboolean kx_modem_voice_hangup_and_accept_finish (KXModemVoice *self, GAsyncResult *res,
                                                  GError **error);
gboolean kx_modem_voice_hangup_and_accept_sync (KXModemVoice *self, GCancellable *cancellable,
                                                GError **error);

/* No call path either; the three forms differ only in how the outcome arrives. */
void     kx_modem_voice_hangup_all (KXModemVoice *self, GCancellable *cancellable,
                                    GAsyncReadyCallback callback, gpointer user_data);
gboolean kx_modem_voice_hangup_all_finish (KXModemVoice *self, GAsyncResult *res, GError **error);
gboolean kx_modem_voice_hangup_all_sync (KXModemVoice *self, GCancellable *cancellable,
                                         GError **error);

/* Transfer follows the same three-form pattern with no arguments. */
void     kx_modem_voice_transfer (KXModemVoice *self, GCancellable *cancellable,
                                  GAsyncReadyCallback callback, gpointer user_data);
gboolean kx_modem_voice_transfer_finish (KXModemVoice *self, GAsyncResult *res, GError **error);
gboolean kx_modem_voice_transfer_sync (KXModemVoice *self, GCancellable *cancellable,
                                       GError **error);

/* enable is sent as the only request argument. */
void     kx_modem_voice_call_waiting_setup (KXModemVoice *self, gboolean enable,
                                            GCancellable *cancellable,
                                            GAsyncReadyCallback callback, gpointer user_data);
gboolean kx_modem_voice_call_waiting_setup_finish (KXModemVoice *self, GAsyncResult *res,
                                                   GError **error);
gboolean kx_modem_voice_call_waiting_setup_sync (KXModemVoice *self, gboolean enable,
                                                 GCancellable *cancellable, GError **error);

/* The status comes after the result or the cancellable, and is written only
 * when the call succeeded. */
void     kx_modem_voice_call_waiting_query (KXModemVoice *self, GCancellable *cancellable,
                                            GAsyncReadyCallback callback, gpointer user_data);
/* status may be NULL when only success matters. */
gboolean kx_modem_voice_call_waiting_query_finish (KXModemVoice *self, GAsyncResult *res,
                                                   gboolean *status, GError **error);
gboolean kx_modem_voice_call_waiting_query_sync (KXModemVoice *self, GCancellable *cancellable,
                                                 gboolean *status, GError **error);

/* Closes the C linkage opened by G_BEGIN_DECLS; the autoptr cleanup below stays outside it. */
G_END_DECLS

G_DEFINE_AUTOPTR_CLEANUP_FUNC (KXModemVoice, g_object_unref)
