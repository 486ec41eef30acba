/* A stand-in of the modem management service for the service check, started
 * by D-Bus activation on the check's private bus. It owns
 * "org.freedesktop.Kolvex1" and exports the object manager and the Test
 * interface on the root object. SetProfile opens the given AT port with our
 * port layer and probes it; only when every probe command is answered does
 * it export the modem (with its SIM), so a port that does not answer as a
 * modem fails the profile. Each port is one modem, numbered in the order
 * they are exported. Enable runs AT+CFUN on the modem's port. Messages the
 * port announces with "+CMTI" become SMS objects of the modem's Messaging
 * interface, numbered across the modems.
 *
 * Property changes go out before the reply that follows them: a check that
 * reads them right after the reply must find them. GLib's exit-on-close
 * stays on, so the stand-in ends with its bus.
 *
 * "--fault=NAME" makes it misbehave on purpose, so that the tests can show a
 * client coping: each fault announces a new message by steps of its own
 * (the table below) instead of the ordinary ones. */

#include "kx-enums.h"
#include "kx-errors.h"
#include "kx-gdbus-modem.h"
#include "kx-gdbus-sim.h"
#include "kx-gdbus-test.h"
#include "kx-port-serial-at.h"

#include "kx-standin-messaging-private.h"
#include "kx-standin-service-private.h"

#include <cstring>
#include <vector>

namespace {

struct Modem {
  KXPortSerialAt        *port;
  KxGdbusObjectSkeleton *object;
  KxGdbusModem          *modem;
  KxGdbusSim            *sim;
  kx::StandinMessaging  *messaging;  /* once exported */
};

/* A deliberate fault: how it announces a new message. */
struct Fault {
  const char *name;   /* as "--fault=" gives it */
  const char *steps;  /* kx-standin-messaging-private.h tells the letters */
};

struct Service {
  const char               *steps;   /* how a new message is announced */
  GDBusConnection          *connection;
  GDBusObjectManagerServer *manager;   /* the frame's */
  KxGdbusTest              *test;
  std::vector<Modem *>      modems;    /* those exported and those being probed */
  guint                     n_exported;
  kx::StandinSmsPaths       sms_paths;
};

/* One probe command and what its reply sets. */
struct ProbeRow {
  const char *command;       /* after "AT" */
  const char *strip_prefix;  /* dropped from the reply's text, when there */
  void (*apply) (Modem *modem, const char *text);
};

/* A probe in progress: the SetProfile call waits for its end. */
struct Probe {
  Service               *service;
  Modem                 *modem;
  GDBusMethodInvocation *invocation;
  char                  *plugin;
  guint                  row;
};

/* An Enable in progress. */
struct EnableCall {
  Modem                 *modem;
  GDBusMethodInvocation *invocation;
  gboolean               enable;
  gint                   old_state;
};

} // namespace

static const Fault faults[] = {
  /* "added" first for a path that is never exported */
  { "phantom-added", "cAmElA" },
  /* "added" 300 ms before the export and the listing */
  { "early-added", "A|El" },
  /* listed before its object is there: each step once a client has looked */
  { "added-listed-exported", "A?L?E" },
  { "listed-added-exported", "L?A?E" },
  /* first a copy, announced, then exported, listed and deleted back to back */
  { "deleted-at-once", "cA|ELDmElA" },
  /* listed until a client has looked (in vain), then exported and announced */
  { "listed-until-looked", "L?EA" },
  /* "added" once more after the export, before the listing */
  { "added-twice", "A|EAl" },
  /* no "added" (as when it went out before the client listened) */
  { "unannounced", "El" },
  /* "added", then 300 for paths that never hold a message, then the rest */
  { "flood-added", "AF|El" },
  /* the newest message deleted first, its path taken by the new one */
  { "reuse-paths", "XElA" },
  /* the service's name lost and owned again once a client has read the message */
  { "restart", "ElA?R" },
  /* every message's State sent again, unchanged, first */
  { "repeat-state", "SElA" },
  /* Messages invalidated first */
  { "invalidate-messages", "IElA" },
  /* first a copy, announced, deleted once a client has looked, and exported
   * again (never listed or announced) until a client looks at it again */
  { "pending-deleted", "cA?DEmElAc?" },
  /* the path a deletion freed last (on any modem), listed until a client has
   * looked; then a copy, announced, deleted once a client has looked (its
   * path free); then the message exported and announced */
  { "path-taken-across-modems", "TL?cA?DmEA" },
  /* then the Messaging interface removed and added again */
  { "messaging-readded", "ElAU" },
};

static const guint32 command_timeout_seconds = 10;  /* a guard: the scripted port answers at once */

static const ProbeRow probe_rows[] = {
  { "", NULL, NULL },
  { "+CGMI", NULL, [] (Modem *m, const char *t) { kx_gdbus_modem_set_manufacturer (m->modem, t); } },
  { "+CGMM", NULL, [] (Modem *m, const char *t) { kx_gdbus_modem_set_model (m->modem, t); } },
  { "+CGMR", NULL, [] (Modem *m, const char *t) { kx_gdbus_modem_set_revision (m->modem, t); } },
  { "+CGSN", NULL, [] (Modem *m, const char *t) { kx_gdbus_modem_set_equipment_identifier (m->modem, t); } },
  { "+CPIN?", "+CPIN:", [] (Modem *m, const char *t) {
      kx_gdbus_modem_set_unlock_required (m->modem, strcmp (t, "READY") == 0 ? KX_MODEM_LOCK_NONE
                                                                             : KX_MODEM_LOCK_SIM_PIN);
    } },
  { "+CCID", "+CCID:", [] (Modem *m, const char *t) { kx_gdbus_sim_set_sim_identifier (m->sim, t); } },
  { "+CIMI", NULL, [] (Modem *m, const char *t) { kx_gdbus_sim_set_imsi (m->sim, t); } },
};

/* By length: a reply may hold NUL bytes, and must still complete. */
static bool
ends_with (const GString *text, const char *tail)
{
  gsize n = strlen (tail);
  return text->len >= n && memcmp (text->str + text->len - n, tail, n) == 0;
}

/* Complete at the final result line: "OK" leaves the text before it as the
 * reply; "ERROR" and "+CME ERROR: <n>" fail. */
static gboolean
final_result_parser (gpointer, GString *response, KXLogObject *, GError **error)
{
  static const char ok[] = "\r\nOK\r\n";
  static const char failure[] = "\r\nERROR\r\n";
  static const char cme[] = "+CME ERROR:";

  if (ends_with (response, ok)) {
    g_string_truncate (response, response->len - strlen (ok));
    return TRUE;
  }
  if (ends_with (response, failure)) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "ERROR");
    return TRUE;
  }
  const char *found = strstr (response->str, cme);
  if (found && ends_with (response, "\r\n")) {
    guint64 code = g_ascii_strtoull (found + strlen (cme), NULL, 10);
    g_set_error (error, KX_MOBILE_EQUIPMENT_ERROR, (gint) MIN (code, (guint64) G_MAXINT),
                 "+CME ERROR: %" G_GUINT64_FORMAT, code);
    return TRUE;
  }
  return FALSE;
}

static void
modem_free (Modem *modem)
{
  if (modem->messaging)
    kx::standin_messaging_free (modem->messaging);
  if (kx_port_serial_is_open (KX_PORT_SERIAL (modem->port)))
    kx_port_serial_close (KX_PORT_SERIAL (modem->port));
  g_object_unref (modem->port);
  g_clear_object (&modem->sim);
  g_clear_object (&modem->modem);
  g_clear_object (&modem->object);
  g_free (modem);
}

/* The reply text without its framing and the given prefix. */
static char *
reply_text (const char *reply, const char *strip_prefix)
{
  g_autofree char *text = g_strstrip (g_strdup (reply ? reply : ""));
  const char *start = text;
  if (strip_prefix && g_str_has_prefix (start, strip_prefix))
    start += strlen (strip_prefix);
  return g_strstrip (g_strdup (start));
}

static void probe_next (Probe *probe);

static void
probe_end (Probe *probe, GError *error)
{
  Service *service = probe->service;

  if (error) {
    g_dbus_method_invocation_return_gerror (probe->invocation, error);
    std::erase (service->modems, probe->modem);
    modem_free (probe->modem);
  } else {
    Modem *modem = probe->modem;
    g_autofree char *modem_path = g_strdup_printf ("/org/freedesktop/Kolvex1/Modem/%u", service->n_exported);
    g_autofree char *sim_path = g_strdup_printf ("/org/freedesktop/Kolvex1/SIM/%u", service->n_exported);
    g_dbus_object_skeleton_set_object_path (G_DBUS_OBJECT_SKELETON (modem->object), modem_path);
    kx_gdbus_modem_set_plugin (modem->modem, probe->plugin);
    kx_gdbus_modem_set_sim (modem->modem, sim_path);
    kx_gdbus_modem_set_state (modem->modem, KX_MODEM_STATE_DISABLED);
    kx_gdbus_modem_set_state_failed_reason (modem->modem, KX_MODEM_STATE_FAILED_REASON_NONE);

    g_autoptr (GError) export_error = NULL;
    if (!g_dbus_interface_skeleton_export (G_DBUS_INTERFACE_SKELETON (modem->sim), service->connection,
                                           sim_path, &export_error)) {
      g_dbus_method_invocation_return_gerror (probe->invocation, export_error);
      std::erase (service->modems, modem);
      modem_free (modem);
    } else {
      kx_gdbus_object_skeleton_set_modem (modem->object, modem->modem);
      modem->messaging = kx::standin_messaging_new (service->connection, modem->port, modem->object,
                                                    service->steps, &service->sms_paths);
      g_dbus_object_manager_server_export (service->manager, G_DBUS_OBJECT_SKELETON (modem->object));
      service->n_exported++;
      kx_gdbus_test_complete_set_profile (service->test, probe->invocation);
    }
  }
  g_free (probe->plugin);
  g_free (probe);
}

static void
probe_command_done (GObject *source, GAsyncResult *res, gpointer data)
{
  auto probe = static_cast<Probe *> (data);
  const ProbeRow *row = &probe_rows[probe->row];
  GError *error = NULL;

  const char *reply = kx_port_serial_at_command_finish (KX_PORT_SERIAL_AT (source), res, &error);
  if (!reply) {
    g_autofree char *port = NULL;
    g_object_get (probe->modem->port, "device", &port, NULL);
    g_prefix_error (&error, "Probing port '%s' failed: AT%s: ", port, row->command);
    probe_end (probe, error);
    g_error_free (error);
    return;
  }
  if (row->apply) {
    g_autofree char *text = reply_text (reply, row->strip_prefix);
    row->apply (probe->modem, text);
  }
  probe->row++;
  probe_next (probe);
}

static void
probe_next (Probe *probe)
{
  if (probe->row == G_N_ELEMENTS (probe_rows)) {
    probe_end (probe, NULL);
    return;
  }
  kx_port_serial_at_command (probe->modem->port, probe_rows[probe->row].command, command_timeout_seconds,
                             FALSE, FALSE, NULL, probe_command_done, probe);
}

static void
enable_done (GObject *source, GAsyncResult *res, gpointer data)
{
  auto call = static_cast<EnableCall *> (data);
  KxGdbusModem *modem = call->modem->modem;
  g_autoptr (GError) error = NULL;

  gint state = call->old_state;
  if (kx_port_serial_at_command_finish (KX_PORT_SERIAL_AT (source), res, &error))
    state = call->enable ? KX_MODEM_STATE_ENABLED : KX_MODEM_STATE_DISABLED;
  if (state != kx_gdbus_modem_get_state (modem)) {
    gint old = kx_gdbus_modem_get_state (modem);
    kx_gdbus_modem_set_state (modem, state);
    kx_gdbus_modem_emit_state_changed (modem, old, state, 0);
  }
  g_dbus_interface_skeleton_flush (G_DBUS_INTERFACE_SKELETON (modem));

  if (error) {
    g_prefix_error (&error, "AT+CFUN=%d: ", call->enable ? 1 : 4);
    g_dbus_method_invocation_return_gerror (call->invocation, error);
  } else {
    kx_gdbus_modem_complete_enable (modem, call->invocation);
  }
  g_free (call);
}

static gboolean
handle_enable (KxGdbusModem *skeleton, GDBusMethodInvocation *invocation, gboolean enable, gpointer data)
{
  auto modem = static_cast<Modem *> (data);
  gint state = kx_gdbus_modem_get_state (skeleton);
  gint target = enable ? KX_MODEM_STATE_ENABLED : KX_MODEM_STATE_DISABLED;

  if (state == target) {
    kx_gdbus_modem_complete_enable (skeleton, invocation);
    return TRUE;
  }

  EnableCall *call = g_new0 (EnableCall, 1);
  call->modem = modem;
  call->invocation = invocation;
  call->enable = enable;
  call->old_state = state;

  gint passing = enable ? KX_MODEM_STATE_ENABLING : KX_MODEM_STATE_DISABLING;
  kx_gdbus_modem_set_state (skeleton, passing);
  kx_gdbus_modem_emit_state_changed (skeleton, state, passing, 0);
  kx_port_serial_at_command (modem->port, enable ? "+CFUN=1" : "+CFUN=4", command_timeout_seconds, FALSE,
                             FALSE, NULL, enable_done, call);
  return TRUE;
}

static KXPortSubsys
subsys_of (const char *port)
{
  /* A socket address (abstract or a path) or a tty's name under /dev. */
  return g_str_has_prefix (port, "abstract:") || strchr (port, '/') ? KX_PORT_SUBSYS_UNIX : KX_PORT_SUBSYS_TTY;
}

static gboolean
handle_set_profile (KxGdbusTest *, GDBusMethodInvocation *invocation, const char *id, const char *plugin,
                    const char *const *ports, gpointer data)
{
  auto service = static_cast<Service *> (data);
  GError *error = NULL;

  /* The one plugin this stand-in has: plain AT, no vendor commands. */
  if (g_strcmp0 (plugin, "generic") != 0) {
    g_dbus_method_invocation_return_error (invocation, KX_CORE_ERROR, KX_CORE_ERROR_UNSUPPORTED,
                                           "Profile '%s': no plugin '%s'", id, plugin);
    return TRUE;
  }
  if (!ports || !ports[0]) {
    g_dbus_method_invocation_return_error (invocation, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS,
                                           "Profile '%s' names no port", id);
    return TRUE;
  }
  for (const Modem *other : service->modems)
    if (g_strcmp0 (kx_gdbus_modem_get_primary_port (other->modem), ports[0]) == 0) {
      g_dbus_method_invocation_return_error (invocation, KX_CORE_ERROR, KX_CORE_ERROR_IN_PROGRESS,
                                             "Profile '%s': port '%s' already has a modem", id, ports[0]);
      return TRUE;
    }

  Modem *modem = g_new0 (Modem, 1);
  modem->port = kx_port_serial_at_new (ports[0], subsys_of (ports[0]));
  kx_port_serial_at_set_response_parser (modem->port, final_result_parser, NULL, NULL);
  g_object_set (modem->port, "send-delay", (guint64) 0, NULL);
  /* Its path once it is exported. */
  modem->object = kx_gdbus_object_skeleton_new ("/");
  modem->modem = kx_gdbus_modem_skeleton_new ();
  modem->sim = kx_gdbus_sim_skeleton_new ();
  kx_gdbus_modem_set_primary_port (modem->modem, ports[0]);
  kx_gdbus_modem_set_device (modem->modem, ports[0]);
  g_signal_connect (modem->modem, "handle-enable", G_CALLBACK (handle_enable), modem);

  if (!kx_port_serial_open (KX_PORT_SERIAL (modem->port), &error)) {
    /* Whatever the port layer met (a socket nobody listens on is a GIO
     * error), the caller learns that the port did not open. */
    g_dbus_method_invocation_return_error (invocation, KX_SERIAL_ERROR, KX_SERIAL_ERROR_OPEN_FAILED,
                                           "Cannot open port '%s': %s", ports[0], error->message);
    g_error_free (error);
    modem_free (modem);
    return TRUE;
  }
  service->modems.push_back (modem);

  Probe *probe = g_new0 (Probe, 1);
  probe->service = service;
  probe->modem = modem;
  probe->invocation = invocation;
  probe->plugin = g_strdup (plugin);
  probe_next (probe);
  return TRUE;
}

static void
export_service (GDBusConnection *connection, GDBusObjectManagerServer *manager, gpointer data)
{
  auto service = static_cast<Service *> (data);
  g_autoptr (GError) error = NULL;

  service->connection = G_DBUS_CONNECTION (g_object_ref (connection));
  service->manager = manager;
  service->test = kx_gdbus_test_skeleton_new ();
  g_signal_connect (service->test, "handle-set-profile", G_CALLBACK (handle_set_profile), service);
  if (!g_dbus_interface_skeleton_export (G_DBUS_INTERFACE_SKELETON (service->test), connection,
                                         kx::standin_service_path, &error))
    g_error ("Cannot export the test interface: %s", error->message);
}

int
main (int argc, char **argv)
{
  Service service = {};

  std::vector<const char *> fault_names;
  for (const Fault &fault : faults)
    fault_names.push_back (fault.name);
  int fault = kx::standin_fault_from_args ("kx-standin-modem-service", argc, argv, fault_names);
  if (fault < 0)
    return 2;
  service.steps = fault ? faults[fault - 1].steps : kx::standin_ordinary_steps;

  int status = kx::run_standin_service ("kx-standin-modem-service", export_service, &service);
  /* A probe still under way keeps its modem. */
  for (Modem *modem : service.modems)
    if (modem->messaging)
      modem_free (modem);
  g_clear_object (&service.test);
  g_clear_object (&service.connection);
  return status;
}
