/* generic-service-check: the modem service end to end against a scripted
 * modem. On a private bus it starts the service, offers it one scripted AT
 * port through the test profile, waits for the modem found there, and
 * enables and disables it. */

#include "kx-scripted-port-private.h"
#include "kx-service-check-fixture-private.h"

#include <unistd.h>

static void
test_enable_disable (TestBusFixture *fixture, gconstpointer)
{
  g_autoptr (GError) error = NULL;

  /* The process id keeps checks that run side by side apart. */
  char *port_name = g_strdup_printf ("abstract:port0:%ld", (long) getpid ());
  g_debug ("test service generic: using abstract port at '%s'", port_name);

  ScriptedPortContext *port = test_port_context_new (port_name);
  test_port_context_load_commands (port, KX_SERVICE_CHECK_COMMANDS);
  test_port_context_start (port);

  test_fixture_no_modem (fixture);
  const char *ports[] = { port_name, NULL };
  test_fixture_set_profile (fixture, "test-enable-disable", "generic", ports);

  KXObject *object = test_fixture_get_modem (fixture);
  KXModem *modem = kx_object_get_modem (object);
  g_assert (modem != NULL);

  kx_modem_enable_sync (modem, NULL, &error);
  g_assert_no_error (error);
  kx_modem_disable_sync (modem, NULL, &error);
  g_assert_no_error (error);

  g_object_unref (modem);
  g_object_unref (object);
  test_port_context_stop (port);
  test_port_context_free (port);
  g_free (port_name);
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);
  g_test_add ("/KX/Service/Generic/enable-disable", TestBusFixture, NULL, test_fixture_setup,
              test_enable_disable, test_fixture_teardown);
  return g_test_run ();
}
