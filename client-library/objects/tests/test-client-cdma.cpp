/* KXModemCdma against the stand-in service: its reads follow the service's
 * properties (absent identifiers reading 0, empty texts none), both
 * activations reach the wire with their arguments in both forms, and errors,
 * those of the CDMA activation domain included, come back in their domains. */

#include "client-test-private.h"
#include "kx-modem-cdma.h"

using kx::test::ModemService;
using kx::test::Operation;

static const char modem_path[] = "/org/freedesktop/Kolvex1/Modem/0";
static const char cdma_interface[] = "org.freedesktop.Kolvex1.Modem.ModemCdma";

static KXModemCdma *
cdma_new (ModemService &service)
{
  return kx::test::client_object_new<KXModemCdma> (service, KX_TYPE_MODEM_CDMA, modem_path,
                                                   cdma_interface);
}

static KxGdbusModemCdma *
add_cdma (ModemService &service)
{
  return KX_GDBUS_MODEM_CDMA (service.add_interface (modem_path, KX_GDBUS_TYPE_MODEM_CDMA_SKELETON));
}

static void
test_properties (void)
{
  ModemService service;
  KxGdbusModemCdma *skeleton = add_cdma (service);
  service.run ([&] {
    kx_gdbus_modem_cdma_set_meid (skeleton, "A1000009296F2A");
    kx_gdbus_modem_cdma_set_esn (skeleton, "");
    kx_gdbus_modem_cdma_set_sid (skeleton, 4153);
    kx_gdbus_modem_cdma_set_nid (skeleton, 17);
    kx_gdbus_modem_cdma_set_cdma1x_registration_state (skeleton, KX_MODEM_CDMA_REGISTRATION_STATE_HOME);
    kx_gdbus_modem_cdma_set_evdo_registration_state (skeleton, KX_MODEM_CDMA_REGISTRATION_STATE_ROAMING);
    kx_gdbus_modem_cdma_set_activation_state (skeleton, KX_MODEM_CDMA_ACTIVATION_STATE_ACTIVATING);
  });
  g_autoptr (KXModemCdma) cdma = cdma_new (service);

  g_assert_cmpstr (kx_modem_cdma_get_path (cdma), ==, modem_path);
  g_autofree gchar *path = kx_modem_cdma_dup_path (cdma);
  g_assert_cmpstr (path, ==, modem_path);
  g_assert_cmpuint (kx_modem_cdma_get_sid (cdma), ==, 4153);
  g_assert_cmpuint (kx_modem_cdma_get_nid (cdma), ==, 17);
  g_assert_cmpint (kx_modem_cdma_get_cdma1x_registration_state (cdma), ==,
                   KX_MODEM_CDMA_REGISTRATION_STATE_HOME);
  g_assert_cmpint (kx_modem_cdma_get_evdo_registration_state (cdma), ==,
                   KX_MODEM_CDMA_REGISTRATION_STATE_ROAMING);
  g_assert_cmpint (kx_modem_cdma_get_activation_state (cdma), ==,
                   KX_MODEM_CDMA_ACTIVATION_STATE_ACTIVATING);

  static const kx::test::TextRead<KXModemCdma> texts[] = {
    { kx_modem_cdma_get_meid, kx_modem_cdma_dup_meid, "A1000009296F2A", NULL },
    { kx_modem_cdma_get_esn, kx_modem_cdma_dup_esn, NULL, "8026A2C4" },
  };
  kx::test::assert_texts (cdma, texts, false);

  /* The service changes its values: the reads follow, with no call. */
  service.run ([&] {
    kx_gdbus_modem_cdma_set_meid (skeleton, "");
    kx_gdbus_modem_cdma_set_esn (skeleton, "8026A2C4");
    kx_gdbus_modem_cdma_set_sid (skeleton, 99999);
    kx_gdbus_modem_cdma_set_activation_state (skeleton, KX_MODEM_CDMA_ACTIVATION_STATE_ACTIVATED);
  });
  kx::test::wait_until ([&] {
    return kx_modem_cdma_get_activation_state (cdma) == KX_MODEM_CDMA_ACTIVATION_STATE_ACTIVATED;
  });
  g_assert_cmpuint (kx_modem_cdma_get_sid (cdma), ==, 99999);
  kx::test::assert_texts (cdma, texts, true);
  service.assert_calls ({});
}

/* An object that lacks the interface: the identifiers read 0 (not the
 * unknown 99999, which is for a wrong argument), texts NULL, states unknown. */
static void
test_absent_properties (void)
{
  ModemService service;
  service.add_object (modem_path);
  g_autoptr (KXModemCdma) cdma = cdma_new (service);

  g_assert_cmpuint (kx_modem_cdma_get_sid (cdma), ==, 0);
  g_assert_cmpuint (kx_modem_cdma_get_nid (cdma), ==, 0);
  g_assert_null (kx_modem_cdma_get_meid (cdma));
  g_autofree gchar *esn = kx_modem_cdma_dup_esn (cdma);
  g_assert_null (esn);
  g_assert_cmpint (kx_modem_cdma_get_cdma1x_registration_state (cdma), ==,
                   KX_MODEM_CDMA_REGISTRATION_STATE_UNKNOWN);
  g_assert_cmpint (kx_modem_cdma_get_activation_state (cdma), ==,
                   KX_MODEM_CDMA_ACTIVATION_STATE_UNKNOWN);
}

/* Values of the wrong D-Bus type reaching a proxy that has no description
 * to refuse them: the reads give 0 and no text, and nothing fails. */
static void
test_wrong_typed_properties (void)
{
  ModemService service;
  KxGdbusModemCdma *skeleton = add_cdma (service);
  service.run ([&] {
    kx_gdbus_modem_cdma_set_sid (skeleton, 4153);
    kx_gdbus_modem_cdma_set_meid (skeleton, "A1000009296F2A");
  });
  g_autoptr (KXModemCdma) cdma = cdma_new (service);
  g_dbus_proxy_set_interface_info (G_DBUS_PROXY (cdma), NULL);

  service.emit_changed (modem_path, cdma_interface,
                        "{'Sid': <'4153'>, 'Meid': <uint32 7>, 'ActivationState': <@as []>}");
  kx::test::wait_notify (cdma, "sid");
  g_assert_cmpuint (kx_modem_cdma_get_sid (cdma), ==, 0);
  g_assert_null (kx_modem_cdma_get_meid (cdma));
  g_assert_cmpint (kx_modem_cdma_get_activation_state (cdma), ==,
                   KX_MODEM_CDMA_ACTIVATION_STATE_UNKNOWN);
}

/* A manual activation request with only the SPC and the SID set. */
static KXCdmaManualActivationProperties *
spc_and_sid (void)
{
  KXCdmaManualActivationProperties *properties = kx_cdma_manual_activation_properties_new ();

  g_assert_true (kx_cdma_manual_activation_properties_set_spc (properties, "012345", NULL));
  kx_cdma_manual_activation_properties_set_sid (properties, 1234);
  return properties;
}

static gboolean
activate_manual_sync (KXModemCdma *cdma, GError **error)
{
  g_autoptr (KXCdmaManualActivationProperties) properties = spc_and_sid ();
  return kx_modem_cdma_activate_manual_sync (cdma, properties, NULL, error);
}

static const Operation<KXModemCdma> operations[] = {
  { "activate", "Activate", "Activate ('Verizon',)",
    [] (KXModemCdma *c, GAsyncReadyCallback cb, gpointer d) {
      kx_modem_cdma_activate (c, "Verizon", NULL, cb, d);
    },
    kx_modem_cdma_activate_finish,
    [] (KXModemCdma *c, GError **e) { return kx_modem_cdma_activate_sync (c, "Verizon", NULL, e); } },
  /* Exactly the two entries that are set. The request is released at once
   * after the start: the call holds what it sends. */
  { "activate-manual", "ActivateManual", "ActivateManual ({'spc': <'012345'>, 'sid': <uint16 1234>},)",
    [] (KXModemCdma *c, GAsyncReadyCallback cb, gpointer d) {
      g_autoptr (KXCdmaManualActivationProperties) properties = spc_and_sid ();
      kx_modem_cdma_activate_manual (c, properties, NULL, cb, d);
    },
    kx_modem_cdma_activate_manual_finish, activate_manual_sync },
};

static void
test_operations (void)
{
  ModemService service;
  add_cdma (service);
  g_autoptr (KXModemCdma) cdma = cdma_new (service);

  for (const Operation<KXModemCdma> &op : operations)
    kx::test::check_operation (service, cdma, op);
}

/* The service's activation errors arrive in the CDMA activation domain. */
static void
test_activation_error (void)
{
  ModemService service;
  add_cdma (service);
  g_autoptr (KXModemCdma) cdma = cdma_new (service);
  service.fail ("Activate", "org.freedesktop.Kolvex1.Error.CdmaActivation.Roaming", "roaming");
  service.fail ("ActivateManual", "org.freedesktop.Kolvex1.Error.CdmaActivation.NoSignal",
                "no signal");

  g_autoptr (GError) error = NULL;
  g_assert_false (kx_modem_cdma_activate_sync (cdma, "Verizon", NULL, &error));
  kx::test::assert_remote_error (error, KX_CDMA_ACTIVATION_ERROR, KX_CDMA_ACTIVATION_ERROR_ROAMING,
                                 "roaming");
  g_clear_error (&error);
  g_assert_false (activate_manual_sync (cdma, &error));
  kx::test::assert_remote_error (error, KX_CDMA_ACTIVATION_ERROR,
                                 KX_CDMA_ACTIVATION_ERROR_NO_SIGNAL, "no signal");
}

/* No request record: the critical names the condition and nothing is sent. */
static void
test_no_request (void)
{
  ModemService service;
  add_cdma (service);
  g_autoptr (KXModemCdma) cdma = cdma_new (service);

  kx::test::check_refused<KXModemCdma> (
    service, cdma, "*: assertion 'KX_IS_CDMA_MANUAL_ACTIVATION_PROPERTIES (properties)' failed",
    [] (KXModemCdma *c) { return !kx_modem_cdma_activate_manual_sync (c, NULL, NULL, NULL); },
    [] (KXModemCdma *c, GAsyncReadyCallback cb, gpointer d) {
      kx_modem_cdma_activate_manual (c, NULL, NULL, cb, d);
    });
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);
  kx::test::register_error_domains ();
  g_test_add_func ("/client/cdma/properties", test_properties);
  g_test_add_func ("/client/cdma/absent-properties", test_absent_properties);
  g_test_add_func ("/client/cdma/wrong-typed-properties", test_wrong_typed_properties);
  g_test_add_func ("/client/cdma/operations", test_operations);
  g_test_add_func ("/client/cdma/activation-error", test_activation_error);
  g_test_add_func ("/client/cdma/no-request", test_no_request);
  return g_test_run ();
}
