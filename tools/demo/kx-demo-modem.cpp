/* The simulated modem of `make demo`: the scripted serial port with the
 * given command files, profiled into the stand-in modem service on the
 * session bus (the demo's private bus, which starts the service). It
 * prints "ready <service pid>" once the service has the modem, then pushes
 * each line of standard input to the port as unsolicited text (escaped as
 * in a command file, e.g. \r\n+CMTI: "SM",0\r\n) and ends at end of input. */

#include "kx-gdbus-test.h"
#include "kx-scripted-port-private.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

static const char service_name[] = "org.freedesktop.Kolvex1";

static guint32
service_pid (GDBusConnection *connection)
{
  g_autoptr (GError) error = NULL;
  g_autoptr (GVariant) reply = g_dbus_connection_call_sync (
    connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
    "GetConnectionUnixProcessID", g_variant_new ("(s)", service_name), G_VARIANT_TYPE ("(u)"),
    G_DBUS_CALL_FLAGS_NONE, -1, NULL, &error);
  guint32 pid = 0;
  if (reply)
    g_variant_get (reply, "(u)", &pid);
  return pid;
}

int
main (int argc, char **argv)
{
  if (argc < 2) {
    g_printerr ("usage: %s COMMAND-FILE...\n", argv[0]);
    return EXIT_FAILURE;
  }

  g_autofree char *port_name = g_strdup_printf ("abstract:kx-demo-modem-%ld", (long) getpid ());
  ScriptedPortContext *port = test_port_context_new (port_name);
  for (int i = 1; i < argc; i++)
    test_port_context_load_commands (port, argv[i]);
  test_port_context_start (port);

  g_autoptr (GError) error = NULL;
  g_autoptr (GDBusConnection) connection = g_bus_get_sync (G_BUS_TYPE_SESSION, NULL, &error);
  g_autoptr (KxGdbusTest) test = connection ? kx_gdbus_test_proxy_new_sync (
    connection, G_DBUS_PROXY_FLAGS_NONE, service_name, "/org/freedesktop/Kolvex1", NULL, &error) : NULL;
  const char *ports[] = { port_name, NULL };
  if (!test || !kx_gdbus_test_call_set_profile_sync (test, "demo", "generic", ports, NULL, &error)) {
    g_printerr ("kx-demo-modem: %s\n", error->message);
    test_port_context_stop (port);
    test_port_context_free (port);
    return EXIT_FAILURE;
  }
  printf ("ready %u\n", service_pid (connection));
  fflush (stdout);

  char line[4096];
  while (fgets (line, sizeof line, stdin)) {
    g_strchomp (line);
    if (line[0])
      test_port_context_push (port, line);
  }

  test_port_context_stop (port);
  test_port_context_free (port);
  return EXIT_SUCCESS;
}
