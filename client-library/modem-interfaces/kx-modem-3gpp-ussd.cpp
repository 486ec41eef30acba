/* KXModem3gppUssd: plain reads from the proxy's cache and three forwarded
 * operations. */

#include "kx-modem-3gpp-ussd.h"

#include "kx-client-runtime-private.h"

// A subclass of the generated USSD proxy with no state of its own, so the init and class_init
// below are empty.
G_DEFINE_TYPE (KXModem3gppUssd, kx_modem_3gpp_ussd, KX_GDBUS_TYPE_MODEM3GPP_USSD_PROXY)

static void
kx_modem_3gpp_ussd_init (KXModem3gppUssd *)
{
}

static void
kx_modem_3gpp_ussd_class_init (KXModem3gppUssdClass *)
{
}

const gchar *
kx_modem_3gpp_ussd_get_path (KXModem3gppUssd *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_3GPP_USSD (self), NULL);
  // The path string belongs to the proxy; the caller must not free it.
  return kx::proxy_path (self);
}

gchar *
kx_modem_3gpp_ussd_dup_path (KXModem3gppUssd *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_3GPP_USSD (self), NULL);
  return kx::proxy_dup_path (self);
}

const gchar *
kx_modem_3gpp_ussd_get_network_request (KXModem3gppUssd *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_3GPP_USSD (self), NULL);
  // The text comes from the proxy's cache and passes through kx::text_or_null; it stays owned by
  // the proxy.
  return kx::text_or_null (
    kx_gdbus_modem3gpp_ussd_get_network_request (KX_GDBUS_MODEM3GPP_USSD (self)));
}

gchar *
kx_modem_3gpp_ussd_dup_network_request (KXModem3gppUssd *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_3GPP_USSD (self), NULL);
  // The generated dup returns a new copy, which passes through kx::dup_text_or_null; the caller
  // frees the result.
  return kx::dup_text_or_null (
    kx_gdbus_modem3gpp_ussd_dup_network_request (KX_GDBUS_MODEM3GPP_USSD (self)));
}

const gchar *
kx_modem_3gpp_ussd_get_network_notification (KXModem3gppUssd *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_3GPP_USSD (self), NULL);
  return kx::text_or_null (
    kx_gdbus_modem3gpp_ussd_get_network_notification (KX_GDBUS_MODEM3GPP_USSD (self)));
}

gchar *
kx_modem_3gpp_ussd_dup_network_notification (KXModem3gppUssd *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_3GPP_USSD (self), NULL);
  return kx::dup_text_or_null (
    kx_gdbus_modem3gpp_ussd_dup_network_notification (KX_GDBUS_MODEM3GPP_USSD (self)));
}

KXModem3gppUssdSessionState
kx_modem_3gpp_ussd_get_state (KXModem3gppUssd *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_3GPP_USSD (self), KX_MODEM_3GPP_USSD_SESSION_STATE_UNKNOWN);
  // The generated getter gives a raw integer, cast to the public enum without a range check.
  return static_cast<KXModem3gppUssdSessionState> (
    kx_gdbus_modem3gpp_ussd_get_state (KX_GDBUS_MODEM3GPP_USSD (self)));
}

/* Operations: each form forwards to the generated call on self. The reply
 * text comes back as the service sent it; an empty one stays empty. */

void
kx_modem_3gpp_ussd_initiate (KXModem3gppUssd *self, const gchar *command,
                             GCancellable *cancellable, GAsyncReadyCallback callback,
                             gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_MODEM_3GPP_USSD (self));
  // The object is the generated proxy itself, so it is passed straight through as the call's
  // proxy.
  kx_gdbus_modem3gpp_ussd_call_initiate (KX_GDBUS_MODEM3GPP_USSD (self), command, cancellable,
                                         callback, user_data);
}

gchar *
kx_modem_3gpp_ussd_initiate_finish (KXModem3gppUssd *self, GAsyncResult *res, GError **error)
{
  // Stays NULL unless the generated finish succeeds. On success the caller owns the text and frees
  // it with g_free.
  gchar *reply = NULL;

  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_3GPP_USSD (self), NULL);
  // On failure the generated finish has already filled error, so NULL is returned without touching
  // reply.
  if (!kx_gdbus_modem3gpp_ussd_call_initiate_finish (KX_GDBUS_MODEM3GPP_USSD (self), &reply, res,
                                                      error))
    return NULL;
  return reply;
}

gchar *
kx_modem_3gpp_ussd_initiate_sync (KXModem3gppUssd *self, const gchar *command,
                                  GCancellable *cancellable, GError **error)
{
  gchar *reply = NULL;

  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_3GPP_USSD (self), NULL);
  // Blocks until the service answers, the call is cancelled or the call times out. Success hands
  // back the reply text, failure NULL with error set.
  if (!kx_gdbus_modem3gpp_ussd_call_initiate_sync (KX_GDBUS_MODEM3GPP_USSD (self), command, &reply,
                                                    cancellable, error))
    return NULL;
  return reply;
}

void
kx_modem_3gpp_ussd_respond (KXModem3gppUssd *self, const gchar *response,
                            GCancellable *cancellable, GAsyncReadyCallback callback,
                            gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_MODEM_3GPP_USSD (self));
  // Same shape as initiate: the answer text goes out and the reply comes back through
  // respond_finish.
  kx_gdbus_modem3gpp_ussd_call_respond (KX_GDBUS_MODEM3GPP_USSD (self), response, cancellable,
                                        callback, user_data);
}

gchar *
kx_modem_3gpp_ussd_respond_finish (KXModem3gppUssd *self, GAsyncResult *res, GError **error)
{
  gchar *reply = NULL;

  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_3GPP_USSD (self), NULL);
  // Ownership as in initiate_finish: a new text for the caller, or NULL with error set.
  if (!kx_gdbus_modem3gpp_ussd_call_respond_finish (KX_GDBUS_MODEM3GPP_USSD (self), &reply, res,
                                                     error))
    return NULL;
  return reply;
}

gchar *
kx_modem_3gpp_ussd_respond_sync (KXModem3gppUssd *self, const gchar *response,
                                 GCancellable *cancellable, GError **error)
{
  gchar *reply = NULL;

  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_3GPP_USSD (self), NULL);
  if (!kx_gdbus_modem3gpp_ussd_call_respond_sync (KX_GDBUS_MODEM3GPP_USSD (self), response, &reply,
                                                   cancellable, error))
    return NULL;
  return reply;
}

void
kx_modem_3gpp_ussd_cancel (KXModem3gppUssd *self, GCancellable *cancellable,
                           GAsyncReadyCallback callback, gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_MODEM_3GPP_USSD (self));
  // Cancel sends no argument beyond the proxy and returns no text.
  kx_gdbus_modem3gpp_ussd_call_cancel (KX_GDBUS_MODEM3GPP_USSD (self), cancellable, callback,
                                       user_data);
}

gboolean
kx_modem_3gpp_ussd_cancel_finish (KXModem3gppUssd *self, GAsyncResult *res, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_3GPP_USSD (self), FALSE);
  // TRUE on success. FALSE with error set, or FALSE for an object of the wrong type.
  return kx_gdbus_modem3gpp_ussd_call_cancel_finish (KX_GDBUS_MODEM3GPP_USSD (self), res, error);
}

gboolean
kx_modem_3gpp_ussd_cancel_sync (KXModem3gppUssd *self, GCancellable *cancellable, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_3GPP_USSD (self), FALSE);
  return kx_gdbus_modem3gpp_ussd_call_cancel_sync (KX_GDBUS_MODEM3GPP_USSD (self), cancellable,
                                                   error);
}
