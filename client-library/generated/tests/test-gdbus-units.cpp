/* The SIM, manager, test, call and SMS units on a private bus: unanswered
 * calls, typed calls reaching their handlers with the right values, and the
 * property-less test interface. */

#include "kx-gdbus-call.h"
#include "kx-gdbus-manager.h"
#include "kx-gdbus-sim.h"
#include "kx-gdbus-sms.h"
#include "kx-gdbus-test.h"
#include "kx-test-bus.h"
#include "kx-test-errors.h"

#include <string>

static const char object_path[] = "/org/freedesktop/Kolvex1";

namespace {

// Per-test state: a private bus that setup brings up and teardown brings down, plus the one
// skeleton exported on it, which teardown unexports and releases.
struct Fixture {
  kx::test::PrivateBus bus;
  // Set only by export_skeleton; teardown acts on it only when non-NULL.
  GDBusInterfaceSkeleton *skeleton;
};

} // namespace

static void
fixture_set_up (Fixture *f, gconstpointer)
{
  f->bus.up ();
}

static void
fixture_tear_down (Fixture *f, gconstpointer)
{
  // The skeleton is unexported while the bus is still up, and only then is the reference dropped,
  // before bus.down() runs.
  if (f->skeleton != NULL) {
    g_dbus_interface_skeleton_unexport (f->skeleton);
    g_clear_object (&f->skeleton);
  }
  f->bus.down ();
}

static void
export_skeleton (Fixture *f, gpointer skeleton)
{
  // The fixture takes over the reference the test got from g_object_new or a _skeleton_new
  // constructor, and teardown's g_clear_object releases it, so no test unrefs its skeleton itself.
  f->skeleton = G_DBUS_INTERFACE_SKELETON (skeleton);
  f->bus.export_skeleton (skeleton, object_path);
}

namespace {

// Filled in by on_reply. value is the method's reply, or NULL with error set on failure. done is
// raised last, so the wait ends only after both are stored.
struct Reply {
  GVariant *value;
  GError *error;
  gboolean done;
};

} // namespace

static void
on_reply (GObject *source, GAsyncResult *res, gpointer user_data)
{
  auto reply = static_cast<Reply *> (user_data);
  // g_dbus_connection_call_finish returns NULL and fills reply->error when the call fails, remote
  // errors included.
  reply->value = g_dbus_connection_call_finish (G_DBUS_CONNECTION (source), res, &reply->error);
  reply->done = TRUE;
}

// Sends one raw method call to the service name at object_path with the default timeout (-1), then
// waits until on_reply has run. The parameters are floating from g_variant_new_parsed and are
// consumed by the call.
static Reply
call (Fixture *f, const char *interface, const char *method, GVariant *parameters)
{
  Reply reply = {};
  g_dbus_connection_call (f->bus.client, f->bus.service_name (), object_path, interface,
                          method, parameters, NULL, G_DBUS_CALL_FLAGS_NONE, -1, NULL, on_reply, &reply);
  // The callback writes through &reply, which lives in this frame, so the wait must end before the
  // return copies the Reply out.
  kx::test::wait_until (&reply.done);
  return reply;
}

namespace {

/* A call that no handler takes gets the documented error, naming the method
 * and the interface. */
struct Unanswered {
  // The generated skeleton's get_type function, called in the test itself so the type is
  // registered there.
  GType (*skeleton_type) (void);
  const char *interface;
  const char *method;
  // GVariant text for g_variant_new_parsed, a tuple of the method's in-arguments, for example
  // "('1234',)" for a single string.
  const char *parameters;
};

} // namespace

// One test per row, named after the method in main. No row's skeleton gets a handle- handler, so
// each call meets the unknown-method reply.
static const Unanswered unanswered[] = {
  { kx_gdbus_sim_skeleton_get_type, "org.freedesktop.Kolvex1.Sim", "SendPin", "('1234',)" },
  { kx_gdbus_org_freedesktop_kolvex1_skeleton_get_type, "org.freedesktop.Kolvex1",
    "SetLogging", "('debug',)" },
  { kx_gdbus_test_skeleton_get_type, "org.freedesktop.Kolvex1.Test", "SetProfile",
    "('id', 'generic', ['tty0'])" },
  { kx_gdbus_call_skeleton_get_type, "org.freedesktop.Kolvex1.Call", "Deflect", "('+1',)" },
  { kx_gdbus_sms_skeleton_get_type, "org.freedesktop.Kolvex1.Sms", "Send", "()" },
};

static void
test_unanswered (Fixture *f, gconstpointer data)
{
  auto row = static_cast<const Unanswered *> (data);
  export_skeleton (f, g_object_new (row->skeleton_type (), NULL));
  Reply reply = call (f, row->interface, row->method, g_variant_new_parsed (row->parameters));
  // Example: for the SIM row the expected message is "Method SendPin is not implemented on
  // interface org.freedesktop.Kolvex1.Sim".
  g_autofree gchar *expected = g_strdup_printf ("Method %s is not implemented on interface %s",
                                                row->method, row->interface);
  kx::test::assert_remote_error (reply.error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_METHOD, expected);
  // On this error path reply.value is NULL, so only the error needs freeing.
  g_error_free (reply.error);
}

/* Typed calls from a proxy reach the "handle-" signal with typed values. */
static gboolean
on_set_profile (KxGdbusTest *object, GDBusMethodInvocation *invocation, const gchar *id,
                const gchar *plugin, const gchar *const *ports, gpointer user_data)
{
  // g_strjoinv on a vector holding only NULL gives "", so the second call records "p2  []", with
  // two spaces around the empty plugin.
  g_autofree gchar *joined = g_strjoinv (",", const_cast<gchar **> (ports));
  *static_cast<std::string *> (user_data) = std::string (id) + " " + plugin + " [" + joined + "]";
  // Completing sends the reply that the blocking proxy call on the worker thread is waiting for.
  // Returning TRUE marks the invocation as handled.
  kx_gdbus_test_complete_set_profile (object, invocation);
  return TRUE;
}

// Runs on the worker thread. The two blocking calls go out strictly in order, because each waits
// for its reply, so the main thread always records "p1" before "p2".
static gpointer
set_profile_thread (gpointer data)
{
  auto proxy = static_cast<KxGdbusTest *> (data);
  const gchar *const ports[] = { "abstract:port0:1", NULL };
  const gchar *const none[] = { NULL };
  g_autoptr (GError) error = NULL;

  g_assert_true (kx_gdbus_test_call_set_profile_sync (proxy, "p1", "generic", ports, NULL, &error));
  g_assert_no_error (error);
  g_assert_true (kx_gdbus_test_call_set_profile_sync (proxy, "p2", "", none, NULL, &error));
  g_assert_no_error (error);
  // A non-NULL result, so g_thread_join's return passes g_assert_true.
  return GINT_TO_POINTER (TRUE);
}

static void
test_set_profile (Fixture *f, gconstpointer)
{
  // Written by on_set_profile, which runs on this thread when the loop below dispatches the
  // skeleton's incoming calls.
  std::string seen;
  KxGdbusTest *skeleton = kx_gdbus_test_skeleton_new ();
  g_signal_connect (skeleton, "handle-set-profile", G_CALLBACK (on_set_profile), &seen);
  export_skeleton (f, skeleton);

  /* No properties: an empty dictionary, and a flush that sends nothing. */
  g_autoptr (GVariant) all = g_dbus_interface_skeleton_get_properties (f->skeleton);
  // The a{sv} of all properties has no entries for this interface.
  g_assert_cmpuint (g_variant_n_children (all), ==, 0);
  g_dbus_interface_skeleton_flush (f->skeleton);
  // With no properties to install, a start id of 1 gives 0 back.
  g_assert_cmpuint (kx_gdbus_test_override_properties (NULL, 1), ==, 0);

  KxGdbusTest *proxy = f->bus.new_proxy (kx_gdbus_test_proxy_new,
                                         kx_gdbus_test_proxy_new_finish, object_path);

  /* The blocking call runs on its own thread; this one serves the skeleton. */
  GThread *thread = g_thread_new ("set-profile", set_profile_thread, proxy);
  std::string first;
  // Loop until the second record is in: seen[1] is '2' only for "p2 ..." ("p1 generic [...]" has
  // '1'). The first non-empty record is saved in first for the check after the join.
  while (seen.empty () || seen[1] != '2') {
    g_main_context_iteration (NULL, TRUE);
    if (first.empty () && !seen.empty ())
      first = seen;
  }
  // Join before the checks and before the unref, because the thread uses the proxy until it
  // returns.
  g_assert_true (g_thread_join (thread));
  g_assert_cmpstr (first.c_str (), ==, "p1 generic [abstract:port0:1]");
  g_assert_cmpstr (seen.c_str (), ==, "p2  []");
  g_object_unref (proxy);
}

/* The raw form of what the manager's calls send. Connected swapped, so the
 * typed arguments after the invocation are not needed here. */
static gboolean
on_method (gpointer user_data, GDBusMethodInvocation *invocation)
{
  auto seen = static_cast<std::string *> (user_data);
  // TRUE asks for type annotations, so an empty dictionary prints as "@a{sv} {}" with its type
  // kept.
  g_autofree gchar *text = g_variant_print (g_dbus_method_invocation_get_parameters (invocation), TRUE);
  *seen = std::string (g_dbus_method_invocation_get_method_name (invocation)) + " " + text;
  // A NULL value sends an empty tuple as the reply.
  g_dbus_method_invocation_return_value (invocation, NULL);
  return TRUE;
}

// Does not finish the call; it only raises the flag that wait_until watches.
static void
on_call_done (GObject *, GAsyncResult *, gpointer user_data)
{
  *static_cast<gboolean *> (user_data) = TRUE;
}

static void
test_manager_calls (Fixture *f, gconstpointer)
{
  std::string seen;
  KxGdbusOrgFreedesktopKolvex1 *skeleton = kx_gdbus_org_freedesktop_kolvex1_skeleton_new ();
  // All four handlers share on_method and the same seen. The swapped connection passes &seen first
  // and the invocation second, and leaves off the typed arguments.
  for (const char *name : { "handle-scan-devices", "handle-set-logging", "handle-report-kernel-event",
                            "handle-inhibit-device" })
    g_signal_connect_swapped (skeleton, name, G_CALLBACK (on_method), &seen);
  // Set before the proxy is made, so the proxy reads "1.0" straight from its cache.
  kx_gdbus_org_freedesktop_kolvex1_set_version (skeleton, "1.0");
  export_skeleton (f, skeleton);

  KxGdbusOrgFreedesktopKolvex1 *proxy =
    f->bus.new_proxy (kx_gdbus_org_freedesktop_kolvex1_proxy_new,
                      kx_gdbus_org_freedesktop_kolvex1_proxy_new_finish, object_path);
  g_assert_cmpstr (kx_gdbus_org_freedesktop_kolvex1_get_version (proxy), ==, "1.0");

  gboolean done = FALSE;
  kx_gdbus_org_freedesktop_kolvex1_call_inhibit_device (proxy, "uid-1", FALSE, NULL, on_call_done, &done);
  kx::test::wait_until (&done);
  // Shows how the generated call packs a string and a boolean.
  g_assert_cmpstr (seen.c_str (), ==, "InhibitDevice ('uid-1', false)");

  done = FALSE;
  kx_gdbus_org_freedesktop_kolvex1_call_report_kernel_event (
    proxy, g_variant_new_parsed ("@a{sv} {}"), NULL, on_call_done, &done);
  kx::test::wait_until (&done);
  // The comma after the only element is how a one-element tuple prints.
  g_assert_cmpstr (seen.c_str (), ==, "ReportKernelEvent (@a{sv} {},)");
  g_object_unref (proxy);
}

/* A kept vector stays valid while GIO replaces the cached value: handlers of
 * "g-properties-changed" run after the old value is gone from the cache and
 * still see the old vector, whole. */
static void
on_numbers_changed (GDBusProxy *proxy, GVariant *, const gchar *const *, gpointer user_data)
{
  const gchar *const old[] = { "112", "911", NULL };
  // Counts each emission, so the test can require that exactly one arrived for one change.
  g_assert_cmpstrv (kx_gdbus_sim_get_emergency_numbers (KX_GDBUS_SIM (proxy)), old);
  (*static_cast<int *> (user_data))++;
}

static void
on_notify_numbers (GObject *, GParamSpec *, gpointer user_data)
{
  *static_cast<gboolean *> (user_data) = TRUE;
}

static void
test_kept_vectors (Fixture *f, gconstpointer)
{
  const gchar *const numbers[] = { "112", "911", NULL };
  const gchar *const changed[] = { "999", NULL };
  KxGdbusSim *skeleton = kx_gdbus_sim_skeleton_new ();
  export_skeleton (f, skeleton);

  KxGdbusSim *proxy = f->bus.new_proxy (kx_gdbus_sim_proxy_new,
                                        kx_gdbus_sim_proxy_new_finish, object_path);
  /* Published but empty: an empty vector, not none. */
  g_assert_nonnull (kx_gdbus_sim_get_emergency_numbers (proxy));
  // An empty vector holds only the terminating NULL.
  g_assert_null (kx_gdbus_sim_get_emergency_numbers (proxy)[0]);

  gboolean notified = FALSE;
  // The notify is the point at which the test knows the proxy has taken the new value.
  g_signal_connect (proxy, "notify::emergency-numbers", G_CALLBACK (on_notify_numbers), &notified);
  kx_gdbus_sim_set_emergency_numbers (skeleton, numbers);
  kx::test::wait_until (&notified);
  const gchar *const *kept = kx_gdbus_sim_get_emergency_numbers (proxy);
  g_assert_cmpstrv (kept, numbers);
  // Pointer equality: a second read returns the same kept vector, not a fresh copy.
  g_assert_true (kx_gdbus_sim_get_emergency_numbers (proxy) == kept);
  kx::test::assert_kept_copies (proxy, "EmergencyNumbers", kept);

  int handled = 0;
  g_signal_connect (proxy, "g-properties-changed", G_CALLBACK (on_numbers_changed), &handled);
  /* The fixture's record of earlier changes would keep the old value alive:
   * drop it, so the cache holds the last reference when the change comes. */
  g_ptr_array_set_size (f->bus.changes, 0);
  // Reset before the second set, so the wait covers this change only.
  notified = FALSE;
  kx_gdbus_sim_set_emergency_numbers (skeleton, changed);
  kx::test::wait_until (&notified);
  // One set on the skeleton gives exactly one g-properties-changed on the proxy.
  g_assert_cmpint (handled, ==, 1);
  // Once the change is through, reads give the new value.
  g_assert_cmpstrv (kx_gdbus_sim_get_emergency_numbers (proxy), changed);
  g_object_unref (proxy);
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);
  // One test path per unanswered row, for example "/bindings/units/unanswered/SendPin". &row
  // points into the static table, so the data stays valid for the whole run.
  for (const Unanswered &row : unanswered) {
    g_autofree gchar *path = g_strdup_printf ("/bindings/units/unanswered/%s", row.method);
    g_test_add (path, Fixture, &row, fixture_set_up, test_unanswered, fixture_tear_down);
  }
  g_test_add ("/bindings/units/set-profile", Fixture, NULL, fixture_set_up, test_set_profile,
              fixture_tear_down);
  g_test_add ("/bindings/units/kept-vectors", Fixture, NULL, fixture_set_up, test_kept_vectors,
              fixture_tear_down);
  g_test_add ("/bindings/units/manager-calls", Fixture, NULL, fixture_set_up, test_manager_calls,
              fixture_tear_down);
  return g_test_run ();
}
