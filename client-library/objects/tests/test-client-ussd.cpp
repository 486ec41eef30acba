/* KXModem3gppUssd against the stand-in service: its reads follow the
 * service's properties (the empty texts reading as none), each operation
 * reaches the wire with its text in both forms and brings the reply back as
 * sent, and errors come back in their domains. */

#include "client-test-private.h"
#include "kx-modem-3gpp-ussd.h"

using kx::test::ModemService;
using kx::test::Operation;

static const char modem_path[] = "/org/freedesktop/Kolvex1/Modem/0";
static const char ussd_interface[] = "org.freedesktop.Kolvex1.Modem.Modem3gpp.Ussd";

static KXModem3gppUssd *
ussd_new (ModemService &service, const char *path = modem_path)
{
  return kx::test::client_object_new<KXModem3gppUssd> (service, KX_TYPE_MODEM_3GPP_USSD, path,
                                                       ussd_interface);
}

static KxGdbusModem3gppUssd *
add_ussd (ModemService &service)
{
  return KX_GDBUS_MODEM3GPP_USSD (
    service.add_interface (modem_path, KX_GDBUS_TYPE_MODEM3GPP_USSD_SKELETON));
}

static void
test_properties (void)
{
  ModemService service;
  KxGdbusModem3gppUssd *skeleton = add_ussd (service);
  service.run ([&] {
    kx_gdbus_modem3gpp_ussd_set_state (skeleton, KX_MODEM_3GPP_USSD_SESSION_STATE_USER_RESPONSE);
    kx_gdbus_modem3gpp_ussd_set_network_request (skeleton, "Reply 1 for balance");
    kx_gdbus_modem3gpp_ussd_set_network_notification (skeleton, "");
  });
  g_autoptr (KXModem3gppUssd) ussd = ussd_new (service);

  g_assert_cmpstr (kx_modem_3gpp_ussd_get_path (ussd), ==, modem_path);
  g_autofree gchar *path = kx_modem_3gpp_ussd_dup_path (ussd);
  g_assert_cmpstr (path, ==, modem_path);
  g_assert_cmpint (kx_modem_3gpp_ussd_get_state (ussd), ==,
                   KX_MODEM_3GPP_USSD_SESSION_STATE_USER_RESPONSE);

  static const kx::test::TextRead<KXModem3gppUssd> texts[] = {
    { kx_modem_3gpp_ussd_get_network_request, kx_modem_3gpp_ussd_dup_network_request,
      "Reply 1 for balance", NULL },
    { kx_modem_3gpp_ussd_get_network_notification, kx_modem_3gpp_ussd_dup_network_notification,
      NULL, "Your balance is 5" },
  };
  kx::test::assert_texts (ussd, texts, false);

  /* The service changes all three: the reads follow, with no call. */
  service.run ([&] {
    kx_gdbus_modem3gpp_ussd_set_state (skeleton, KX_MODEM_3GPP_USSD_SESSION_STATE_IDLE);
    kx_gdbus_modem3gpp_ussd_set_network_request (skeleton, "");
    kx_gdbus_modem3gpp_ussd_set_network_notification (skeleton, "Your balance is 5");
  });
  kx::test::wait_until ([&] {
    return kx_modem_3gpp_ussd_get_state (ussd) == KX_MODEM_3GPP_USSD_SESSION_STATE_IDLE;
  });
  kx::test::assert_texts (ussd, texts, true);
  service.assert_calls ({});
}

/* An object that lacks the interface: every read is absent, 0 or NULL,
 * without a message. */
static void
test_absent_properties (void)
{
  ModemService service;
  service.add_object (modem_path);
  g_autoptr (KXModem3gppUssd) ussd = ussd_new (service);

  g_assert_cmpint (kx_modem_3gpp_ussd_get_state (ussd), ==, KX_MODEM_3GPP_USSD_SESSION_STATE_UNKNOWN);
  g_assert_null (kx_modem_3gpp_ussd_get_network_request (ussd));
  g_autofree gchar *request = kx_modem_3gpp_ussd_dup_network_request (ussd);
  g_assert_null (request);
  g_assert_null (kx_modem_3gpp_ussd_get_network_notification (ussd));
  g_autofree gchar *notification = kx_modem_3gpp_ussd_dup_network_notification (ussd);
  g_assert_null (notification);
}

/* The reply of Initiate and Respond as the service sends it: the tests set
 * it to this text before each run. */
static const char *expected_reply;

static gboolean
reply_is_expected (gchar *reply)
{
  g_autofree gchar *owned = reply;

  if (owned == NULL)
    return FALSE;
  g_assert_cmpstr (owned, ==, expected_reply);
  return TRUE;
}

static const Operation<KXModem3gppUssd> operations[] = {
  { "initiate", "Initiate", "Initiate ('*100#',)",
    [] (KXModem3gppUssd *u, GAsyncReadyCallback cb, gpointer d) {
      kx_modem_3gpp_ussd_initiate (u, "*100#", NULL, cb, d);
    },
    [] (KXModem3gppUssd *u, GAsyncResult *r, GError **e) {
      return reply_is_expected (kx_modem_3gpp_ussd_initiate_finish (u, r, e));
    },
    [] (KXModem3gppUssd *u, GError **e) {
      return reply_is_expected (kx_modem_3gpp_ussd_initiate_sync (u, "*100#", NULL, e));
    } },
  { "respond", "Respond", "Respond ('1',)",
    [] (KXModem3gppUssd *u, GAsyncReadyCallback cb, gpointer d) {
      kx_modem_3gpp_ussd_respond (u, "1", NULL, cb, d);
    },
    [] (KXModem3gppUssd *u, GAsyncResult *r, GError **e) {
      return reply_is_expected (kx_modem_3gpp_ussd_respond_finish (u, r, e));
    },
    [] (KXModem3gppUssd *u, GError **e) {
      return reply_is_expected (kx_modem_3gpp_ussd_respond_sync (u, "1", NULL, e));
    } },
  { "cancel", "Cancel", "Cancel ()",
    [] (KXModem3gppUssd *u, GAsyncReadyCallback cb, gpointer d) {
      kx_modem_3gpp_ussd_cancel (u, NULL, cb, d);
    },
    kx_modem_3gpp_ussd_cancel_finish,
    [] (KXModem3gppUssd *u, GError **e) { return kx_modem_3gpp_ussd_cancel_sync (u, NULL, e); } },
};

/* Each operation in both forms, with a reply text and then with an empty
 * one (which stays an empty text, not NULL); failures bring NULL or FALSE
 * with the service's error. */
static void
test_operations (void)
{
  ModemService service;
  add_ussd (service);
  g_autoptr (KXModem3gppUssd) ussd = ussd_new (service);

  for (const char *reply : { "Your balance is 5", "" }) {
    expected_reply = reply;
    service.reply ("Initiate", g_variant_new ("(s)", reply));
    service.reply ("Respond", g_variant_new ("(s)", reply));
    for (const Operation<KXModem3gppUssd> &op : operations)
      kx::test::check_operation (service, ussd, op);
  }
}

static void
test_cancelled (void)
{
  ModemService service;
  add_ussd (service);
  service.hold ("Initiate");
  g_autoptr (KXModem3gppUssd) ussd = ussd_new (service);

  kx::test::check_cancelled<KXModem3gppUssd> (
    ussd,
    [] (KXModem3gppUssd *u, GCancellable *c, GAsyncReadyCallback cb, gpointer d) {
      kx_modem_3gpp_ussd_initiate (u, "*100#", c, cb, d);
    },
    [] (KXModem3gppUssd *u, GAsyncResult *r, GError **e) {
      g_autofree gchar *reply = kx_modem_3gpp_ussd_initiate_finish (u, r, e);
      return reply != NULL;
    });
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);
  kx::test::register_error_domains ();
  g_test_add_func ("/client/ussd/properties", test_properties);
  g_test_add_func ("/client/ussd/absent-properties", test_absent_properties);
  g_test_add_func ("/client/ussd/operations", test_operations);
  g_test_add_func ("/client/ussd/cancelled", test_cancelled);
  return g_test_run ();
}
