/* KXModemOma against the stand-in service: plain reads, the pending
 * network-initiated sessions following their property (an empty list is an
 * array, an absent property none), the session-state signal reaching the
 * client, and the four operations on the wire in both forms. */

#include "client-test-private.h"
#include "kx-modem-oma.h"

using kx::test::ModemService;
using kx::test::Operation;

// Every test exports the skeleton and builds the client object at this one path, so the two sides
// must always agree on it.
static const char modem_path[] = "/org/freedesktop/Kolvex1/Modem/0";

static KXModemOma *
oma_new (ModemService &service)
{
  // The interface name given here must be the one the skeleton from add_oma exports, or the client
  // object finds no properties to read.
  return kx::test::client_object_new<KXModemOma> (service, KX_TYPE_MODEM_OMA, modem_path,
                                                  "org.freedesktop.Kolvex1.Modem.Oma");
}

static KxGdbusModemOma *
add_oma (ModemService &service)
{
  // The skeleton comes back typed so tests can set its properties and emit its signals on the
  // service side.
  return KX_GDBUS_MODEM_OMA (
    service.add_interface (modem_path, kx_gdbus_modem_oma_skeleton_get_type ()));
}

static void
test_plain_properties (void)
{
  ModemService service;
  KxGdbusModemOma *skeleton = add_oma (service);
  // The values are set before oma_new, so the assertions below check what the object reads on its
  // first load.
  service.run ([&] {
    kx_gdbus_modem_oma_set_features (skeleton, KX_OMA_FEATURE_PRL_UPDATE |
                                                 KX_OMA_FEATURE_HANDS_FREE_ACTIVATION);
    kx_gdbus_modem_oma_set_session_type (skeleton, KX_OMA_SESSION_TYPE_NETWORK_INITIATED_PRL_UPDATE);
    kx_gdbus_modem_oma_set_session_state (skeleton, KX_OMA_SESSION_STATE_FAILED);
  });
  g_autoptr (KXModemOma) oma = oma_new (service);

  g_assert_cmpstr (kx_modem_oma_get_path (oma), ==, modem_path);
  g_autofree gchar *path = kx_modem_oma_dup_path (oma);
  g_assert_cmpstr (path, ==, modem_path);
  // The two flags set above must combine to 6; if either flag's value changes, this literal has to
  // follow.
  g_assert_cmpuint (kx_modem_oma_get_features (oma), ==, 6);
  g_assert_cmpint (kx_modem_oma_get_session_type (oma), ==,
                   KX_OMA_SESSION_TYPE_NETWORK_INITIATED_PRL_UPDATE);
  // The FAILED state set above is expected to read back as -1, not as the enum value.
  g_assert_cmpint (kx_modem_oma_get_session_state (oma), ==, -1);

  service.run ([&] { kx_gdbus_modem_oma_set_session_state (skeleton, KX_OMA_SESSION_STATE_COMPLETED); });
  // The change is made after the object exists; waiting for the notify keeps the read from running
  // before the update has arrived.
  kx::test::wait_notify (oma, "session-state");
  g_assert_cmpint (kx_modem_oma_get_session_state (oma), ==, KX_OMA_SESSION_STATE_COMPLETED);
}

/* ---- Pending network-initiated sessions ----------------------------------- */

namespace {

// One row of the pending-sessions table: the GVariant text to publish and what both accessors must
// then report.
struct PendingCase {
  const char *name;
  const char *value;            /* "a(uu)" text, or NULL for absent */
  gboolean present;
  // The number of entries the accessors must report; only the first n of entries are compared.
  guint n;
  // Room for three expected entries; a row with more needs this array widened.
  KXOmaPendingSession entries[3];
};

} // namespace

// "order kept" repeats session_type 21 so that reordering or merging entries would fail. "empty
// list" needs the @a(uu) annotation because g_variant_new_parsed cannot infer a type from a bare
// empty array.
static const PendingCase pending_cases[] = {
  { "two sessions", "[(uint32 1, uint32 2), (3, 4)]", TRUE, 2, { { 1, 2 }, { 3, 4 } } },
  { "order kept", "[(uint32 21, uint32 9), (20, 1), (21, 2)]", TRUE, 3,
    { { 21, 9 }, { 20, 1 }, { 21, 2 } } },
  { "empty list", "@a(uu) []", TRUE, 0, {} },
};

/* Both accessors against the expected entries; get_ twice gives equal,
 * separate copies. */
static void
assert_pending (KXModemOma *oma, const PendingCase &row)
{
  KXOmaPendingSession *copy = NULL, *second = NULL;
  const KXOmaPendingSession *peeked = NULL;
  // 99 is a sentinel: an accessor that returns TRUE without writing its count fails the comparison
  // below.
  guint n = 99, n_second = 99, n_peeked = 99;

  g_assert_true (kx_modem_get_pending_network_initiated_sessions (oma, &copy, &n));
  g_assert_true (kx_modem_get_pending_network_initiated_sessions (oma, &second, &n_second));
  // peek is called after both get calls, so the last two comparisons use storage the object still
  // owns.
  g_assert_true (kx_modem_peek_pending_network_initiated_sessions (oma, &peeked, &n_peeked));
  g_assert_cmpuint (n, ==, row.n);
  g_assert_cmpuint (n_second, ==, row.n);
  g_assert_cmpuint (n_peeked, ==, row.n);
  // An empty list still returns TRUE but hands back a NULL array from get; peeked is not checked
  // here.
  if (row.n == 0) {
    g_assert_null (copy);
    g_assert_null (second);
    return;
  }
  // Each get returns its own allocation, distinct from the next get and from the object's own
  // storage that peek returns.
  g_assert_true (copy != second && copy != peeked);
  for (guint i = 0; i < row.n; i++) {
    g_assert_cmpuint (copy[i].session_type, ==, row.entries[i].session_type);
    g_assert_cmpuint (copy[i].session_id, ==, row.entries[i].session_id);
    g_assert_cmpuint (second[i].session_id, ==, row.entries[i].session_id);
    g_assert_cmpuint (peeked[i].session_type, ==, row.entries[i].session_type);
    g_assert_cmpuint (peeked[i].session_id, ==, row.entries[i].session_id);
  }
  // Only the get results are freed; peeked belongs to the object and must not be freed.
  g_free (copy);
  g_free (second);
}

/* Each value as the first one read, and each as a change of the previous. */
static void
test_pending_sessions (void)
{
  // A fresh service and object for each row, so every value is the first one the object loads.
  for (const PendingCase &row : pending_cases) {
    g_test_message ("%s", row.name);
    ModemService service;
    KxGdbusModemOma *skeleton = add_oma (service);
    service.run ([&] {
      kx_gdbus_modem_oma_set_pending_network_initiated_sessions (skeleton,
                                                                 g_variant_new_parsed (row.value));
    });
    g_autoptr (KXModemOma) oma = oma_new (service);
    assert_pending (oma, row);
  }

  // One object for all rows, so the values arrive as changes in table order: two sessions, then
  // order kept, then the empty list.
  ModemService service;
  KxGdbusModemOma *skeleton = add_oma (service);
  g_autoptr (KXModemOma) oma = oma_new (service);
  for (const PendingCase &row : pending_cases) {
    g_test_message ("%s, changed to", row.name);
    /* Loaded before the change, so the change goes through the update. */
    const KXOmaPendingSession *before = NULL;
    guint n_before = 0;
    // The result is ignored; the call only makes the object load the value before it changes.
    kx_modem_peek_pending_network_initiated_sessions (oma, &before, &n_before);
    service.run ([&] {
      kx_gdbus_modem_oma_set_pending_network_initiated_sessions (skeleton,
                                                                 g_variant_new_parsed (row.value));
    });
    kx::test::wait_notify (oma, "pending-network-initiated-sessions");
    assert_pending (oma, row);
  }
  // None of the reads or updates above may have called a method on the service.
  service.assert_calls ({});
}

/* No property (the interface is not there yet when the object is made):
 * FALSE from both, the out arguments untouched; a later value is picked up. */
static void
test_pending_sessions_absent (void)
{
  ModemService service;
  // The object exists but carries no Oma interface, so the property is absent.
  service.add_object (modem_path);
  g_autoptr (KXModemOma) oma = oma_new (service);
  // The service's address serves as a marker pointer that is only compared, never dereferenced, to
  // show the out arguments are left as they were.
  auto *untouched = reinterpret_cast<KXOmaPendingSession *> (&service);
  KXOmaPendingSession *copy = untouched;
  const KXOmaPendingSession *peeked = untouched;
  // 77 plays the same role for the counts.
  guint n = 77, n_peeked = 77;

  g_assert_false (kx_modem_get_pending_network_initiated_sessions (oma, &copy, &n));
  g_assert_false (kx_modem_peek_pending_network_initiated_sessions (oma, &peeked, &n_peeked));
  g_assert_true (copy == untouched && peeked == untouched);
  g_assert_cmpuint (n, ==, 77);
  g_assert_cmpuint (n_peeked, ==, 77);

  // The interface appears after the object was made; the notify below shows the object picks up
  // the value anyway.
  KxGdbusModemOma *skeleton = add_oma (service);
  service.run ([&] {
    kx_gdbus_modem_oma_set_pending_network_initiated_sessions (
      skeleton, g_variant_new_parsed ("[(uint32 1, uint32 2), (3, 4)]"));
  });
  kx::test::wait_notify (oma, "pending-network-initiated-sessions");
  // Row 0 matches the text set just above.
  assert_pending (oma, pending_cases[0]);
}

/* A value of the wrong D-Bus type: GIO's warning; the proxy keeps the last
 * good value and so does the cache. */
static void
test_pending_sessions_wrong_type (void)
{
  ModemService service;
  KxGdbusModemOma *skeleton = add_oma (service);
  service.run ([&] {
    kx_gdbus_modem_oma_set_pending_network_initiated_sessions (
      skeleton, g_variant_new_parsed ("[(uint32 1, uint32 2), (3, 4)]"));
  });
  g_autoptr (KXModemOma) oma = oma_new (service);
  assert_pending (oma, pending_cases[0]);

  // The expectation must be registered before the emission, which carries a(ss) where a(uu) is
  // expected.
  g_test_expect_message ("GLib-GIO", G_LOG_LEVEL_WARNING,
                         "Received property PendingNetworkInitiatedSessions with type a(ss) does "
                         "not match expected type a(uu) in the expected interface");
  service.emit_changed (modem_path, "org.freedesktop.Kolvex1.Modem.Oma",
                        "{'PendingNetworkInitiatedSessions': <[('a', 'b')]>}");
  // The features change serves as a marker: once its notify arrives, the earlier emission has been
  // handled and the warning can be checked.
  service.run ([&] { kx_gdbus_modem_oma_set_features (skeleton, KX_OMA_FEATURE_PRL_UPDATE); });
  kx::test::wait_notify (oma, "features");
  g_test_assert_expected_messages ();
  // The bad value left both the proxy and the cache at the last good value.
  assert_pending (oma, pending_cases[0]);
}

/* The out arguments are required: each refused with its own critical. */
static void
test_pending_sessions_preconditions (void)
{
  ModemService service;
  add_oma (service);
  g_autoptr (KXModemOma) oma = oma_new (service);
  KXOmaPendingSession *copy = NULL;
  const KXOmaPendingSession *peeked = NULL;
  guint n = 0;

  // assert_critical returns the lambda's result, which must be FALSE for each refused call.
  g_assert_false (kx::test::assert_critical (
    "kx_modem_get_pending_network_initiated_sessions: assertion 'sessions != NULL' failed",
    [&] { return kx_modem_get_pending_network_initiated_sessions (oma, NULL, &n); }));
  g_assert_false (kx::test::assert_critical (
    "kx_modem_get_pending_network_initiated_sessions: assertion 'n_sessions != NULL' failed",
    [&] { return kx_modem_get_pending_network_initiated_sessions (oma, &copy, NULL); }));
  g_assert_false (kx::test::assert_critical (
    "kx_modem_peek_pending_network_initiated_sessions: assertion 'sessions != NULL' failed",
    [&] { return kx_modem_peek_pending_network_initiated_sessions (oma, NULL, &n); }));
  g_assert_false (kx::test::assert_critical (
    "kx_modem_peek_pending_network_initiated_sessions: assertion 'n_sessions != NULL' failed",
    [&] { return kx_modem_peek_pending_network_initiated_sessions (oma, &peeked, NULL); }));
  // A refused call leaves its other out argument as it was.
  g_assert_null (copy);
  g_assert_null (peeked);
}

namespace {

// done is the flag wait_until polls; the other fields copy the signal's arguments.
struct SeenState {
  gboolean done;
  gint old_state;
  gint new_state;
  guint reason;
};

} // namespace

// The signature follows the signal: instance, the three arguments, then the user data passed to
// g_signal_connect.
static void
on_session_state_changed (KXModemOma *, gint old_state, gint new_state, guint reason,
                          SeenState *seen)
{
  seen->done = TRUE;
  seen->old_state = old_state;
  seen->new_state = new_state;
  seen->reason = reason;
}

/* SessionStateChanged reaches the client object as "session-state-changed"
 * with its three arguments. */
static void
test_session_state_changed (void)
{
  ModemService service;
  KxGdbusModemOma *skeleton = add_oma (service);
  g_autoptr (KXModemOma) oma = oma_new (service);
  // Zero-initialised so done starts FALSE.
  SeenState seen = {};

  g_signal_connect (oma, "session-state-changed", G_CALLBACK (on_session_state_changed), &seen);
  service.run ([&] {
    kx_gdbus_modem_oma_emit_session_state_changed (skeleton, KX_OMA_SESSION_STATE_CONNECTING,
                                                   KX_OMA_SESSION_STATE_FAILED,
                                                   KX_OMA_SESSION_STATE_FAILED_REASON_SERVER_UNAVAILABLE);
  });
  // Blocks until the handler has run, so the fields below are filled in.
  kx::test::wait_until (&seen.done);
  g_assert_cmpint (seen.old_state, ==, KX_OMA_SESSION_STATE_CONNECTING);
  g_assert_cmpint (seen.new_state, ==, KX_OMA_SESSION_STATE_FAILED);
  g_assert_cmpuint (seen.reason, ==, KX_OMA_SESSION_STATE_FAILED_REASON_SERVER_UNAVAILABLE);
}

// Each row gives the operation name, the D-Bus method, the expected call in GVariant text, then
// the async start, finish and sync forms, which must pass equal arguments. The trailing comma in
// the call text marks a one-element tuple.
static const Operation<KXModemOma> operations[] = {
  { "setup", "Setup", "Setup (uint32 3,)",
    [] (KXModemOma *o, GAsyncReadyCallback cb, gpointer d) {
      // The cast sends the raw value 3 unchanged, matching uint32 3 in the call text.
      kx_modem_oma_setup (o, (KXOmaFeature) 3, NULL, cb, d);
    },
    kx_modem_oma_setup_finish,
    [] (KXModemOma *o, GError **e) { return kx_modem_oma_setup_sync (o, (KXOmaFeature) 3, NULL, e); } },
  { "start-client-initiated-session", "StartClientInitiatedSession", "StartClientInitiatedSession (uint32 11,)",
    [] (KXModemOma *o, GAsyncReadyCallback cb, gpointer d) {
      kx_modem_oma_start_client_initiated_session (o, KX_OMA_SESSION_TYPE_CLIENT_INITIATED_PRL_UPDATE,
                                                   NULL, cb, d);
    },
    kx_modem_oma_start_client_initiated_session_finish,
    [] (KXModemOma *o, GError **e) {
      return kx_modem_oma_start_client_initiated_session_sync (
        o, KX_OMA_SESSION_TYPE_CLIENT_INITIATED_PRL_UPDATE, NULL, e);
    } },
  { "accept-network-initiated-session", "AcceptNetworkInitiatedSession",
    "AcceptNetworkInitiatedSession (uint32 7, false)",
    [] (KXModemOma *o, GAsyncReadyCallback cb, gpointer d) {
      kx_modem_oma_accept_network_initiated_session (o, 7, FALSE, NULL, cb, d);
    },
    kx_modem_oma_accept_network_initiated_session_finish,
    [] (KXModemOma *o, GError **e) {
      return kx_modem_oma_accept_network_initiated_session_sync (o, 7, FALSE, NULL, e);
    } },
  { "accept-network-initiated-session (accept)", "AcceptNetworkInitiatedSession",
    "AcceptNetworkInitiatedSession (uint32 4294967295, true)",
    [] (KXModemOma *o, GAsyncReadyCallback cb, gpointer d) {
      // G_MAXUINT32 checks that the top of the uint32 range reaches the wire intact, as 4294967295
      // in the text.
      kx_modem_oma_accept_network_initiated_session (o, G_MAXUINT32, TRUE, NULL, cb, d);
    },
    kx_modem_oma_accept_network_initiated_session_finish,
    [] (KXModemOma *o, GError **e) {
      return kx_modem_oma_accept_network_initiated_session_sync (o, G_MAXUINT32, TRUE, NULL, e);
    } },
  { "cancel-session", "CancelSession", "CancelSession ()",
    [] (KXModemOma *o, GAsyncReadyCallback cb, gpointer d) { kx_modem_oma_cancel_session (o, NULL, cb, d); },
    kx_modem_oma_cancel_session_finish,
    [] (KXModemOma *o, GError **e) { return kx_modem_oma_cancel_session_sync (o, NULL, e); } },
};

static void
test_operations (void)
{
  ModemService service;
  add_oma (service);
  g_autoptr (KXModemOma) oma = oma_new (service);

  // All rows run against one service and one object.
  for (const Operation<KXModemOma> &op : operations)
    kx::test::check_operation (service, oma, op);
}

static void
test_cancelled (void)
{
  ModemService service;
  add_oma (service);
  // The held method must be the one the lambda below calls, and hold is set before the object is
  // made.
  service.hold ("CancelSession");
  g_autoptr (KXModemOma) oma = oma_new (service);

  kx::test::check_cancelled<KXModemOma> (
    oma,
    [] (KXModemOma *o, GCancellable *c, GAsyncReadyCallback cb, gpointer d) {
      kx_modem_oma_cancel_session (o, c, cb, d);
    },
    kx_modem_oma_cancel_session_finish);
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);
  // Called after g_test_init and before any test runs.
  kx::test::register_error_domains ();
  // Each path is unique within the modem-oma group; the functions run in the order registered.
  g_test_add_func ("/client/modem-oma/plain-properties", test_plain_properties);
  g_test_add_func ("/client/modem-oma/pending-sessions", test_pending_sessions);
  g_test_add_func ("/client/modem-oma/pending-sessions-absent", test_pending_sessions_absent);
  g_test_add_func ("/client/modem-oma/pending-sessions-wrong-type", test_pending_sessions_wrong_type);
  g_test_add_func ("/client/modem-oma/pending-sessions-preconditions",
                   test_pending_sessions_preconditions);
  g_test_add_func ("/client/modem-oma/session-state-changed", test_session_state_changed);
  g_test_add_func ("/client/modem-oma/operations", test_operations);
  g_test_add_func ("/client/modem-oma/cancelled", test_cancelled);
  return g_test_run ();
}
