/* The bearer unit on a private bus: a proxy and a skeleton talking for real,
 * the batched "PropertiesChanged", the refused property write, and what an
 * introspecting peer sees. */

#include "kx-gdbus-bearer.h"
#include "kx-gdbus-runtime-private.h"
#include "kx-test-bus.h"
#include "kx-test-errors.h"
#include "kx-test-main-loop.h"

#include <cmath>
#include <string>

// Object path used by export_skeleton and by new_proxy's default; test_proxy_cache uses a sibling
// path under the same prefix to get a proxy with nothing exported behind it.
static const char bearer_path[] = "/org/freedesktop/Kolvex1/Bearer/0";

namespace {

// Per-test state: fixture_set_up brings the private bus up and makes a fresh, unexported skeleton,
// and fixture_tear_down releases both. A test that swaps in its own skeleton must unref the old
// one and store the new one here, so that teardown unexports and frees it.
struct Fixture {
  kx::test::PrivateBus bus;
  KxGdbusBearer *skeleton;
};

} // namespace

static void
fixture_set_up (Fixture *f, gconstpointer)
{
  // The bus must be up before any export or proxy construction in the test body.
  f->bus.up ();
  // The skeleton is made unexported, so property values stored before a test calls export_skeleton
  // never produce a recorded signal.
  f->skeleton = kx_gdbus_bearer_skeleton_new ();
}

static void
fixture_tear_down (Fixture *f, gconstpointer)
{
  // Unexports before the last reference goes, so the skeleton is off the service connection before
  // the bus is taken down.
  g_dbus_interface_skeleton_unexport (G_DBUS_INTERFACE_SKELETON (f->skeleton));
  // g_clear_object also resets the pointer to NULL after dropping the reference.
  g_clear_object (&f->skeleton);
  // Taken down last, after every object that used the connections has been released.
  f->bus.down ();
}

static void
export_skeleton (Fixture *f, KxGdbusBearer *skeleton)
{
  // Every export in this file lands at bearer_path, which is also where new_proxy points unless it
  // is given another path.
  f->bus.export_skeleton (skeleton, bearer_path);
}

static KxGdbusBearer *
new_proxy (Fixture *f, const char *path = bearer_path)
{
  // Builds the proxy through the bus helper from the generated asynchronous constructor and its
  // finish function, on the client side of the private bus.
  KxGdbusBearer *proxy = f->bus.new_proxy (kx_gdbus_bearer_proxy_new, kx_gdbus_bearer_proxy_new_finish,
                                           path);
  // Checks the concrete generated proxy type, not just the interface, so a plain GDBusProxy would
  // fail here.
  g_assert_true (KX_GDBUS_IS_BEARER_PROXY (proxy));
  return proxy;
}

static gboolean
on_handle_connect (KxGdbusBearer *object, GDBusMethodInvocation *invocation, gpointer user_data)
{
  (*static_cast<int *> (user_data))++;
  // Completing the invocation sends an empty success reply, which is what makes
  // call_connect_finish return TRUE on the caller's side.
  kx_gdbus_bearer_complete_connect (object, invocation);
  // Returning TRUE claims the call; with no handler that claims it, the skeleton answers with the
  // UnknownMethod error that test_calls checks first.
  return TRUE;
}

namespace {

// Outcome of one asynchronous Connect: done is the flag wait_until polls, ok is the finish result,
// and error is set only on failure and must then be freed by the caller.
struct CallResult {
  gboolean done;
  gboolean ok;
  GError *error;
};

} // namespace

static void
on_connect_done (GObject *source, GAsyncResult *res, gpointer user_data)
{
  auto result = static_cast<CallResult *> (user_data);
  // The finish call writes error only when it returns FALSE, so error stays NULL on success.
  result->ok = kx_gdbus_bearer_call_connect_finish (KX_GDBUS_BEARER (source), res, &result->error);
  result->done = TRUE;
}

static CallResult
call_connect (KxGdbusBearer *proxy)
{
  // Zeroed so that done starts FALSE and error starts NULL, as the GError convention requires.
  CallResult result = {};
  // The callback writes into this stack frame; that pointer stays valid because wait_until does
  // not return until on_connect_done has set done.
  kx_gdbus_bearer_call_connect (proxy, NULL, on_connect_done, &result);
  // Runs the default main context until done is set, which also dispatches the skeleton's side of
  // the call.
  kx::test::wait_until (&result.done);
  return result;
}

/* A call nobody takes is answered with the documented error; once a handler
 * takes it, the reply comes back through _finish. */
static void
test_calls (Fixture *f, gconstpointer)
{
  export_skeleton (f, f->skeleton);
  g_autoptr (KxGdbusBearer) proxy = new_proxy (f);

  // No handler is connected yet, so this first call must be refused.
  CallResult refused = call_connect (proxy);
  g_assert_false (refused.ok);
  kx::test::assert_remote_error (refused.error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_METHOD,
                                 "Method Connect is not implemented on interface org.freedesktop.Kolvex1.Bearer");
  // The refused call's error belongs to this test and is freed here.
  g_error_free (refused.error);

  int handled = 0;
  // Connected only after the refused call, so the counter must reach exactly 1, from the second
  // call alone.
  g_signal_connect (f->skeleton, "handle-connect", G_CALLBACK (on_handle_connect), &handled);
  CallResult taken = call_connect (proxy);
  g_assert_no_error (taken.error);
  g_assert_true (taken.ok);
  g_assert_cmpint (handled, ==, 1);
}

namespace {

/* The blocking form, made from a second thread while the test thread runs
 * the skeleton's main context. */
struct SyncCalls {
  // The proxy shared by both threads; the calls are made on it from the worker thread.
  KxGdbusBearer *proxy;
  // Result of the blocking Connect, read by the test thread after the join.
  gboolean connected;
  // Filled by the blocking Disconnect, which has no handler and must fail; the test thread checks
  // and frees it.
  GError *disconnect_error;
  // Set atomically by the worker and read atomically by the test thread's wait loop.
  gboolean done;
};

} // namespace

// Makes the blocking calls on a worker thread. They can only complete because the test thread
// keeps iterating the default main context, which is where the skeleton answers.
static gpointer
sync_calls_thread (gpointer data)
{
  auto calls = static_cast<SyncCalls *> (data);
  g_autoptr (GError) error = NULL;

  calls->connected = kx_gdbus_bearer_call_connect_sync (calls->proxy, NULL, &error);
  g_assert_no_error (error);
  g_assert_false (kx_gdbus_bearer_call_disconnect_sync (calls->proxy, NULL, &calls->disconnect_error));
  // The flag is set before the wakeup so that the test thread, woken from a possibly blocking
  // iteration, sees it when it rechecks its predicate.
  g_atomic_int_set (&calls->done, TRUE);
  // Without this wakeup the test thread could stay blocked in its iteration with no further events
  // to wake it.
  g_main_context_wakeup (NULL);
  return NULL;
}

static void
test_call_sync (Fixture *f, gconstpointer)
{
  int handled = 0;
  g_signal_connect (f->skeleton, "handle-connect", G_CALLBACK (on_handle_connect), &handled);
  export_skeleton (f, f->skeleton);
  g_autoptr (KxGdbusBearer) proxy = new_proxy (f);
  // disconnect_error starts NULL, as a GError out-argument must.
  SyncCalls calls = { proxy, FALSE, NULL, FALSE };

  GThread *thread = g_thread_new ("sync-calls", sync_calls_thread, &calls);
  // This wait both polls the flag and dispatches the skeleton's replies to the worker's calls.
  kx::test::wait_until ([&] { return g_atomic_int_get (&calls.done) != 0; });
  // Joined only after done, so the worker has written every field before they are read.
  g_thread_join (thread);
  g_assert_true (calls.connected);
  // The worker only asserted that Disconnect failed; its error code is checked here, on the test
  // thread.
  g_assert_error (calls.disconnect_error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_METHOD);
  g_error_free (calls.disconnect_error);
  g_assert_cmpint (handled, ==, 1);
}

/* The names in one "PropertiesChanged", in the order sent. */
static std::string
changed_names (GVariant *signal)
{
  // A PropertiesChanged body is (sa{sv}as): child 1 holds the changed values and child 2 the
  // invalidated names.
  g_autoptr (GVariant) changed = g_variant_get_child_value (signal, 1);
  g_autoptr (GVariant) invalidated = g_variant_get_child_value (signal, 2);
  std::string names;
  GVariantIter iter;
  const gchar *key;

  // The skeleton sends values, never invalidations, so the invalidated list must be empty in every
  // signal checked here.
  g_assert_cmpuint (g_variant_n_children (invalidated), ==, 0);
  g_variant_iter_init (&iter, changed);
  // "{&sv}" borrows each key and the NULL skips the value; the names are joined by single spaces,
  // so the keys IpTimeout then Connected give "IpTimeout Connected".
  while (g_variant_iter_next (&iter, "{&sv}", &key, NULL))
    names += std::string (names.empty () ? "" : " ") + key;
  return names;
}

static void
assert_changed (GVariant *signal, const char *expected)
{
  std::string names = changed_names (signal);
  g_assert_cmpstr (names.c_str (), ==, expected);
}

static void
test_properties_changed (Fixture *f, gconstpointer)
{
  // The bus helper's record of PropertiesChanged signals, indexed in order of arrival;
  // wait_changes (n) waits until n have been recorded.
  GPtrArray *changes = f->bus.changes;

  /* Before export: stored and readable, never recorded. */
  kx_gdbus_bearer_set_interface (f->skeleton, "wwan0");
  // Exported after Interface was stored, so the first recorded signal holds only the changes made
  // after export.
  export_skeleton (f, f->skeleton);

  /* Two changes in one main-loop turn: one signal, newest first. */
  kx_gdbus_bearer_set_connected (f->skeleton, TRUE);
  kx_gdbus_bearer_set_ip_timeout (f->skeleton, 30);
  f->bus.wait_changes (1);
  auto signal = static_cast<GVariant *> (changes->pdata[0]);
  // The names come out in the reverse of the order they were set: Connected, then IpTimeout, gives
  // "IpTimeout Connected".
  assert_changed (signal, "IpTimeout Connected");
  // Compares the whole body, interface name and empty invalidated list included; ref_sink takes
  // ownership of the floating parsed value so g_autoptr can drop it.
  g_autoptr (GVariant) expected = g_variant_ref_sink (g_variant_new_parsed (
    "('org.freedesktop.Kolvex1.Bearer', {'IpTimeout': <uint32 30>, 'Connected': <true>}, @as [])"));
  g_assert_true (g_variant_equal (signal, expected));

  /* A value back at its old value is left out; the same value stored twice
   * records nothing. */
  kx_gdbus_bearer_set_connected (f->skeleton, FALSE);
  kx_gdbus_bearer_set_connected (f->skeleton, TRUE);
  kx_gdbus_bearer_set_ip_timeout (f->skeleton, 30);
  kx_gdbus_bearer_set_ip_timeout (f->skeleton, 5);
  kx_gdbus_bearer_set_ip_timeout (f->skeleton, 7);
  kx_gdbus_bearer_set_bearer_type (f->skeleton, 2);
  f->bus.wait_changes (2);
  assert_changed (static_cast<GVariant *> (changes->pdata[1]), "BearerType IpTimeout");

  /* Only changes back to where they were: nothing at all goes out, so the
   * next signal is the marker's. */
  kx_gdbus_bearer_set_suspended (f->skeleton, TRUE);
  kx_gdbus_bearer_set_suspended (f->skeleton, FALSE);
  // Drains every pending source first, so any signal from the Suspended pair would be recorded
  // before the Stats marker and show up at index 2.
  while (g_main_context_iteration (NULL, FALSE))
    ;
  // The floating variant from g_variant_new_parsed is handed straight to the setter.
  kx_gdbus_bearer_set_stats (f->skeleton, g_variant_new_parsed ("@a{sv} {'duration': <uint32 1>}"));
  f->bus.wait_changes (3);
  assert_changed (static_cast<GVariant *> (changes->pdata[2]), "Stats");
  // Exactly three signals proves that the Suspended round trip sent nothing.
  g_assert_cmpuint (changes->len, ==, 3);

  /* The skeleton's own view. */
  g_assert_cmpstr (kx_gdbus_bearer_get_interface (f->skeleton), ==, "wwan0");
  g_assert_cmpuint (kx_gdbus_bearer_get_ip_timeout (f->skeleton), ==, 7);
  g_autofree gchar *interface = kx_gdbus_bearer_dup_interface (f->skeleton);
  g_assert_cmpstr (interface, ==, "wwan0");
}

/* The proxy reads what the skeleton published and announces each change as a
 * notification, in the order of the signal. */
static void
test_proxy_cache (Fixture *f, gconstpointer)
{
  export_skeleton (f, f->skeleton);
  /* Nothing published at that path: nothing cached. */
  g_autoptr (KxGdbusBearer) empty = new_proxy (f, "/org/freedesktop/Kolvex1/Bearer/9");
  g_assert_null (kx_gdbus_bearer_get_interface (empty));
  g_assert_null (kx_gdbus_bearer_dup_interface (empty));
  g_assert_false (kx_gdbus_bearer_get_connected (empty));
  g_assert_cmpuint (kx_gdbus_bearer_get_ip_timeout (empty), ==, 0);
  g_assert_null (kx_gdbus_bearer_get_stats (empty));
  g_assert_null (kx_gdbus_bearer_dup_stats (empty));

  // Interface was never set on this skeleton, yet the proxy reads "" rather than NULL, so the
  // skeleton publishes an empty string for an unset text.
  g_autoptr (KxGdbusBearer) proxy = new_proxy (f);
  g_assert_cmpstr (kx_gdbus_bearer_get_interface (proxy), ==, "");
  std::string notified;
  // The helper appends each notified property name to the string.
  g_signal_connect (proxy, "notify", G_CALLBACK (kx::test::on_notify_append_name), &notified);
  // Three stores in one turn: one signal, and then notifications in the signal's order, which is
  // the reverse of the order stored here.
  kx_gdbus_bearer_set_interface (f->skeleton, "wwan1");
  kx_gdbus_bearer_set_connected (f->skeleton, TRUE);
  kx_gdbus_bearer_set_ip4_config (f->skeleton, g_variant_new_parsed ("@a{sv} {'method': <uint32 3>}"));
  f->bus.wait_changes (1);
  // wait_changes only shows that the signal was recorded; the proxy's notifications come from
  // their own dispatch, so they are waited for separately.
  kx::test::wait_until ([&] { return !notified.empty (); });
  g_assert_cmpstr (notified.c_str (), ==, "ip4-config connected interface");
  g_assert_cmpstr (kx_gdbus_bearer_get_interface (proxy), ==, "wwan1");
  g_assert_true (kx_gdbus_bearer_get_connected (proxy));
  // dup_ returns a new reference, released by g_autoptr.
  g_autoptr (GVariant) config = kx_gdbus_bearer_dup_ip4_config (proxy);
  g_assert_true (g_variant_is_of_type (config, G_VARIANT_TYPE_VARDICT));
  gboolean connected = FALSE;
  // Reading through the GObject property gives the same cached value as the typed getter.
  g_object_get (proxy, "connected", &connected, NULL);
  g_assert_true (connected);
}

/* Every property is read-only on the bus: the proxy sends the write, the
 * service refuses it, the warning says why and the cache keeps its value. */
static void
test_property_write_refused (Fixture *f, gconstpointer)
{
  export_skeleton (f, f->skeleton);
  g_autoptr (KxGdbusBearer) proxy = new_proxy (f);

  // Registered before the write; the two * wildcards stand in for the error text and code, which
  // are not pinned down here.
  g_test_expect_message (NULL, G_LOG_LEVEL_WARNING,
                         "Error setting property 'Connected' on interface "
                         "org.freedesktop.Kolvex1.Bearer: * (g-dbus-error-quark, *)");
  // On a proxy the setter sends Properties.Set without blocking and returns no error; the refusal
  // only appears as the expected warning.
  kx_gdbus_bearer_set_connected (proxy, TRUE);
  /* A call made after the write is answered after it. */
  int handled = 0;
  g_signal_connect (f->skeleton, "handle-connect", G_CALLBACK (on_handle_connect), &handled);
  CallResult after = call_connect (proxy);
  g_assert_true (after.ok);
  // Checked only after that round trip, when the warning has surely been logged.
  g_test_assert_expected_messages ();
  // Neither the proxy's cache nor the skeleton picked up the refused value.
  g_assert_false (kx_gdbus_bearer_get_connected (proxy));
  g_assert_false (kx_gdbus_bearer_get_connected (f->skeleton));
}

/* Flush sends at once; the idle then has nothing left to send. */
static void
test_flush (Fixture *f, gconstpointer)
{
  export_skeleton (f, f->skeleton);
  kx_gdbus_bearer_set_ip_timeout (f->skeleton, 9);
  // Flush emits the pending IpTimeout change at once instead of waiting for the idle.
  g_dbus_interface_skeleton_flush (G_DBUS_INTERFACE_SKELETON (f->skeleton));
  f->bus.wait_changes (1);
  // A change made after the flush: if the flush had left IpTimeout pending, it would turn up in
  // this second signal beside BearerType.
  kx_gdbus_bearer_set_bearer_type (f->skeleton, 1);
  f->bus.wait_changes (2);
  assert_changed (static_cast<GVariant *> (f->bus.changes->pdata[1]), "BearerType");
}

/* The emission belongs to the main context that was the thread default when
 * the skeleton was made, whichever thread stores the value: one idle of the
 * default priority under the skeleton's own source name. */
static gpointer
store_from_thread (gpointer data)
{
  // The worker pushes a context of its own as thread default, showing that the emission does not
  // follow the storing thread's default context.
  g_autoptr (GMainContext) own = g_main_context_new ();
  g_main_context_push_thread_default (own);
  kx_gdbus_bearer_set_connected (KX_GDBUS_BEARER (data), TRUE);
  kx_gdbus_bearer_set_ip_timeout (KX_GDBUS_BEARER (data), 3);
  // Popped with the same context that was pushed, as GLib requires.
  g_main_context_pop_thread_default (own);
  return NULL;
}

static void
test_emission_context (Fixture *f, gconstpointer)
{
  // The context that the rebuilt skeleton will emit from.
  g_autoptr (GMainContext) context = g_main_context_new ();
  g_main_context_push_thread_default (context);
  // The fixture's skeleton is replaced by one created while this context is the thread default; it
  // is stored back into the fixture so teardown frees it.
  g_object_unref (f->skeleton);
  f->skeleton = kx_gdbus_bearer_skeleton_new ();
  g_main_context_pop_thread_default (context);
  KxGdbusBearer *skeleton = f->skeleton;
  export_skeleton (f, skeleton);

  // Joined before anything is inspected, so both stores have happened and only one idle should
  // exist.
  g_thread_join (g_thread_new ("store", store_from_thread, skeleton));
  // The default context holds no source for this skeleton; the lookup matches sources by their
  // user data, which is the skeleton.
  g_assert_null (g_main_context_find_source_by_user_data (NULL, skeleton));
  GSource *source = g_main_context_find_source_by_user_data (context, skeleton);
  g_assert_nonnull (source);
  g_assert_cmpstr (g_source_get_name (source), ==, "[generated] _kx_gdbus_bearer_emit_changed");
  g_assert_cmpint (g_source_get_priority (source), ==, G_PRIORITY_DEFAULT);

  // One non-blocking iteration of the skeleton's context dispatches the idle and returns TRUE
  // because something ran.
  g_assert_true (g_main_context_iteration (context, FALSE));
  // The idle removes itself after emitting, so no source is left behind.
  g_assert_null (g_main_context_find_source_by_user_data (context, skeleton));
  // The signal is recorded by the bus helper on the default context, so this waits there.
  f->bus.wait_changes (1);
  assert_changed (static_cast<GVariant *> (f->bus.changes->pdata[0]), "IpTimeout Connected");
}

/* The introspected interface is the documented one, member for member. */
static const char expected_xml[] =
  "<node><interface name=\"org.freedesktop.Kolvex1.Bearer\">"
  "<method name=\"Connect\"></method><method name=\"Disconnect\"></method>"
  "<property type=\"s\" name=\"Interface\" access=\"read\"></property>"
  "<property type=\"b\" name=\"Connected\" access=\"read\"></property>"
  "<property type=\"b\" name=\"Suspended\" access=\"read\"></property>"
  "<property type=\"a{sv}\" name=\"Ip4Config\" access=\"read\"></property>"
  "<property type=\"a{sv}\" name=\"Ip6Config\" access=\"read\"></property>"
  "<property type=\"a{sv}\" name=\"Stats\" access=\"read\"></property>"
  "<property type=\"u\" name=\"IpTimeout\" access=\"read\"></property>"
  "<property type=\"u\" name=\"BearerType\" access=\"read\"></property>"
  "<property type=\"a{sv}\" name=\"Properties\" access=\"read\"></property>"
  "</interface></node>";

// Wraps the interface in <node>, generates XML at indent 0, then collapses whitespace between tags
// so the result can match the flat expected_xml; for example "<a>\n  <b>" becomes "<a><b>".
static std::string
interface_xml (GDBusInterfaceInfo *info)
{
  g_autoptr (GString) xml = g_string_new ("<node>");
  g_dbus_interface_info_generate_xml (info, 0, xml);
  g_string_append (xml, "</node>");
  g_autoptr (GRegex) blanks = g_regex_new (">\\s+<", G_REGEX_DEFAULT, G_REGEX_MATCH_DEFAULT, NULL);
  // g_regex_replace returns a new string; it is copied into the returned std::string before
  // g_autofree frees it.
  g_autofree gchar *flat = g_regex_replace (blanks, xml->str, -1, 0, "><", G_REGEX_MATCH_DEFAULT, NULL);
  return flat;
}

static void
on_introspect_done (GObject *source, GAsyncResult *res, gpointer user_data)
{
  // The reply belongs to the caller, which unrefs it.
  auto reply = static_cast<GVariant **> (user_data);
  g_autoptr (GError) error = NULL;
  *reply = g_dbus_connection_call_finish (G_DBUS_CONNECTION (source), res, &error);
  // Any failure aborts here, because otherwise reply would stay NULL and the test's wait would
  // never end.
  g_assert_no_error (error);
}

static void
test_introspection (Fixture *f, gconstpointer)
{
  export_skeleton (f, f->skeleton);
  GVariant *reply = NULL;
  // A raw Introspect call on the client connection, so the check sees what any peer sees rather
  // than the generated proxy's own interface info.
  g_dbus_connection_call (f->bus.client, f->bus.service_name (), bearer_path,
                          "org.freedesktop.DBus.Introspectable", "Introspect", NULL,
                          G_VARIANT_TYPE ("(s)"), G_DBUS_CALL_FLAGS_NONE, -1, NULL,
                          on_introspect_done, &reply);
  kx::test::wait_until ([&] { return reply != NULL; });

  const gchar *xml;
  // "(&s)" borrows the string from the reply, so the reply is unref'd only after the last use of
  // xml.
  g_variant_get (reply, "(&s)", &xml);
  g_autoptr (GError) error = NULL;
  g_autoptr (GDBusNodeInfo) node = g_dbus_node_info_new_for_xml (xml, &error);
  g_assert_no_error (error);
  // The reply also describes other interfaces on the path; only the bearer interface is compared.
  GDBusInterfaceInfo *info = g_dbus_node_info_lookup_interface (node, "org.freedesktop.Kolvex1.Bearer");
  g_assert_nonnull (info);
  std::string introspected = interface_xml (info);
  g_assert_cmpstr (introspected.c_str (), ==, expected_xml);
  g_variant_unref (reply);
}

/* The standard tool, where it is installed, prints the same interface. */
static void
test_introspection_tool (Fixture *f, gconstpointer)
{
  // Skips the test, rather than failing it, when the gdbus tool is not on PATH.
  g_autofree gchar *gdbus = g_find_program_in_path ("gdbus");
  if (gdbus == NULL) {
    g_test_skip ("gdbus is not installed");
    return;
  }
  // Set before export so that the tool reads these values; every other property shows its default
  // in block below.
  kx_gdbus_bearer_set_interface (f->skeleton, "wwan0");
  kx_gdbus_bearer_set_ip_timeout (f->skeleton, 20);
  export_skeleton (f, f->skeleton);

  g_autoptr (GError) error = NULL;
  // Runs the tool against the private bus address, with stdout piped for collection.
  g_autoptr (GSubprocess) tool = g_subprocess_new (
    G_SUBPROCESS_FLAGS_STDOUT_PIPE, &error, gdbus, "introspect", "--address",
    f->bus.address (), "--dest", f->bus.service_name (),
    "--object-path", bearer_path, NULL);
  g_assert_no_error (error);
  gchar *out = NULL;
  gboolean done = FALSE;
  // The callback is a capture-less lambda passed as a plain function pointer, so its state travels
  // through the user-data pointer.
  struct Ctx { gchar **out; gboolean *done; } ctx = { &out, &done };
  g_subprocess_communicate_utf8_async (tool, NULL, NULL, [] (GObject *source, GAsyncResult *res,
                                                             gpointer data) {
    auto c = static_cast<Ctx *> (data);
    g_autoptr (GError) err = NULL;
    // Fills out with the tool's stdout; stderr is not collected.
    g_subprocess_communicate_utf8_finish (G_SUBPROCESS (source), res, c->out, NULL, &err);
    g_assert_no_error (err);
    *c->done = TRUE;
  }, &ctx);
  kx::test::wait_until (&done);
  // Takes ownership of out so it is freed when the test returns; maybe_unused because the variable
  // exists only for that.
  [[maybe_unused]] g_autofree gchar *owned = out;

  // The tool's text for the interface, values included: false for the unset booleans, {} for the
  // unset dictionaries, 0 for BearerType.
  const char *block =
    "  interface org.freedesktop.Kolvex1.Bearer {\n"
    "    methods:\n"
    "      Connect();\n"
    "      Disconnect();\n"
    "    signals:\n"
    "    properties:\n"
    "      readonly s Interface = 'wwan0';\n"
    "      readonly b Connected = false;\n"
    "      readonly b Suspended = false;\n"
    "      readonly a{sv} Ip4Config = {};\n"
    "      readonly a{sv} Ip6Config = {};\n"
    "      readonly a{sv} Stats = {};\n"
    "      readonly u IpTimeout = 20;\n"
    "      readonly u BearerType = 0;\n"
    "      readonly a{sv} Properties = {};\n"
    "  };\n";
  // A substring match, because the tool also prints the standard interfaces; on a mismatch g_error
  // aborts and shows the whole output.
  if (strstr (out, block) == NULL)
    g_error ("gdbus introspect printed:\n%s", out);
}

namespace {

/* Derived the way the client objects derive from the proxies. */
struct DerivedProxy {
  // The parent instance comes first, as GObject requires of a subclass; nothing else is added.
  KxGdbusBearerProxy parent_instance;
};

struct DerivedProxyClass {
  // The parent class comes first, for the same reason.
  KxGdbusBearerProxyClass parent_class;
};

struct DerivedSkeleton {
  KxGdbusBearerSkeleton parent_instance;
};

struct DerivedSkeletonClass {
  KxGdbusBearerSkeletonClass parent_class;
};

} // namespace

// Defines derived_proxy_get_type with the generated bearer proxy as parent; the init and
// class_init functions below must exist for it.
G_DEFINE_TYPE (DerivedProxy, derived_proxy, KX_GDBUS_TYPE_BEARER_PROXY)

static void
derived_proxy_init (DerivedProxy *)
{
}

// Overrides nothing, so every property and vfunc comes from the generated proxy class.
static void
derived_proxy_class_init (DerivedProxyClass *)
{
}

// The same for the skeleton side, with the generated bearer skeleton as parent.
G_DEFINE_TYPE (DerivedSkeleton, derived_skeleton, KX_GDBUS_TYPE_BEARER_SKELETON)

static void
derived_skeleton_init (DerivedSkeleton *)
{
}

// Overrides nothing.
static void
derived_skeleton_class_init (DerivedSkeletonClass *)
{
}

/* Instances of derived classes read, store and notify as the generated
 * types do: each get_ slot finds its own side. */
static void
test_derived_types (Fixture *f, gconstpointer)
{
  g_object_unref (f->skeleton);
  // Replaces the fixture's skeleton with an instance of the derived type; teardown then unexports
  // and frees this one.
  f->skeleton = KX_GDBUS_BEARER (g_object_new (derived_skeleton_get_type (), NULL));
  // Stored and read before export, which exercises the skeleton-side getters on the derived type.
  kx_gdbus_bearer_set_interface (f->skeleton, "wwan0");
  kx_gdbus_bearer_set_ip_timeout (f->skeleton, 20);
  g_assert_cmpstr (kx_gdbus_bearer_get_interface (f->skeleton), ==, "wwan0");
  g_assert_cmpuint (kx_gdbus_bearer_get_ip_timeout (f->skeleton), ==, 20);
  export_skeleton (f, f->skeleton);

  /* Built asynchronously: the service answers from this thread's main context. */
  g_autoptr (GAsyncResult) res = kx::test::await ([&] (GAsyncReadyCallback callback, gpointer data) {
    // The generated _proxy_new would build the parent type, so the derived type is constructed
    // directly with the same properties the generated constructor would set.
    g_async_initable_new_async (derived_proxy_get_type (), G_PRIORITY_DEFAULT, NULL, callback, data,
                                "g-connection", f->bus.client, "g-name", f->bus.service_name (),
                                "g-object-path", bearer_path,
                                "g-interface-name", "org.freedesktop.Kolvex1.Bearer", NULL);
  });
  g_autoptr (GError) error = NULL;
  // The source object comes back as a new reference, released by g_autoptr; it is needed to finish
  // construction.
  g_autoptr (GObject) source = g_async_result_get_source_object (res);
  g_autoptr (KxGdbusBearer) proxy = KX_GDBUS_BEARER (
    g_async_initable_new_finish (G_ASYNC_INITABLE (source), res, &error));
  g_assert_no_error (error);
  // Confirms the object really is the derived type and not its parent.
  g_assert_true (G_TYPE_CHECK_INSTANCE_TYPE (proxy, derived_proxy_get_type ()));
  g_assert_cmpstr (kx_gdbus_bearer_get_interface (proxy), ==, "wwan0");
  g_assert_cmpuint (kx_gdbus_bearer_get_ip_timeout (proxy), ==, 20);
  g_autofree gchar *interface = kx_gdbus_bearer_dup_interface (proxy);
  g_assert_cmpstr (interface, ==, "wwan0");

  std::string notified;
  g_signal_connect (proxy, "notify", G_CALLBACK (kx::test::on_notify_append_name), &notified);
  // A change after construction; only IpTimeout changes, so the notified string must be exactly
  // "ip-timeout".
  kx_gdbus_bearer_set_ip_timeout (f->skeleton, 30);
  kx::test::wait_until ([&] { return !notified.empty (); });
  g_assert_cmpstr (notified.c_str (), ==, "ip-timeout");
  g_assert_cmpuint (kx_gdbus_bearer_get_ip_timeout (proxy), ==, 30);
}

/* Property numbers come only from GObject: one outside the interface's is a
 * programming error, reported under the handler's name. */
static void
test_property_number_checked (void)
{
  // No fixture and no export: the check fires inside the skeleton's set_property before any bus is
  // involved.
  g_autoptr (KxGdbusBearer) skeleton = kx_gdbus_bearer_skeleton_new ();
  GValue value = G_VALUE_INIT;
  g_value_init (&value, G_TYPE_UINT);
  // Calls set_property directly, bypassing GObject's own id check. The pattern shows the valid ids
  // are 1 to 9; traced, 10 gives 10 - 1 = 9, which is not below 9, so it aborts.
  kx::test::assert_aborts (
    "*kx_gdbus_bearer_skeleton_set_property*prop_id != 0 && prop_id - 1 < 9*",
    [&] { G_OBJECT_GET_CLASS (skeleton)->set_property (G_OBJECT (skeleton), 10, &value, NULL); });
}

/* Value comparison of the skeleton store for the types the schema has not. */
static void
test_value_equal (void)
{
  // Both cases go against plain ==: 0.0 == -0.0 holds and NAN == NAN does not, yet here the zeros
  // differ and the NANs are equal.
  GValue a = G_VALUE_INIT, b = G_VALUE_INIT;
  g_value_init (&a, G_TYPE_DOUBLE);
  g_value_init (&b, G_TYPE_DOUBLE);
  g_value_set_double (&a, 0.0);
  g_value_set_double (&b, -0.0);
  g_assert_false (kx_gdbus_value_equal (&a, &b));
  g_value_set_double (&a, NAN);
  g_value_set_double (&b, NAN);
  g_assert_true (kx_gdbus_value_equal (&a, &b));
  g_value_unset (&a);
  g_value_unset (&b);

  // a is left holding NULL while b holds "", and the two must compare unequal.
  g_value_init (&a, G_TYPE_STRING);
  g_value_init (&b, G_TYPE_STRING);
  g_value_set_static_string (&b, "");
  g_assert_false (kx_gdbus_value_equal (&a, &b));
  g_value_unset (&a);
  g_value_unset (&b);

  g_value_init (&a, G_TYPE_FLOAT);
  g_value_init (&b, G_TYPE_FLOAT);
  // Float is not handled: the call logs the critical and returns FALSE.
  kx::test::assert_critical ("_g_value_equal() does not handle type gfloat",
                             [&] { g_assert_false (kx_gdbus_value_equal (&a, &b)); });
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);
// Every fixture test is registered under /bindings/bearer/ with the same set-up and teardown.
#define ADD(path, fn) \
  g_test_add ("/bindings/bearer/" path, Fixture, NULL, fixture_set_up, fn, fixture_tear_down)
  ADD ("calls", test_calls);
  ADD ("call-sync", test_call_sync);
  ADD ("properties-changed", test_properties_changed);
  ADD ("proxy-cache", test_proxy_cache);
  ADD ("property-write-refused", test_property_write_refused);
  ADD ("flush", test_flush);
  ADD ("emission-context", test_emission_context);
  ADD ("introspection", test_introspection);
  ADD ("introspection-tool", test_introspection_tool);
  ADD ("derived-types", test_derived_types);
#undef ADD
  // These two need no bus, so they are registered without the fixture.
  g_test_add_func ("/bindings/value-equal", test_value_equal);
  g_test_add_func ("/bindings/property-number-checked", test_property_number_checked);
  return g_test_run ();
}
