/* KXModemVoice against the stand-in service: listing builds one KXCall per
 * path in reverse order (or nothing, or fails whole), CreateCall's reply
 * becomes a KXCall, every other operation reaches the wire in both forms,
 * the call-waiting status comes back only on success, errors come back in
 * their domains, the interface's signals reach the client object. */

#include "client-test-children-private.h"
#include "kx-modem-voice.h"

#include <vector>

using kx::test::CallWatch;
using kx::test::ModemService;
using kx::test::Operation;

static const char modem_path[] = "/org/freedesktop/Kolvex1/Modem/0";
// call_b is the DeleteCall argument and also appears literally in that entry's expected wire text,
// so both must change together; call_c is the path CreateCall replies with.
static const char call_a[] = "/org/freedesktop/Kolvex1/Call/1";
static const char call_b[] = "/org/freedesktop/Kolvex1/Call/2";
static const char call_c[] = "/org/freedesktop/Kolvex1/Call/3";

// When setup is given, add_interface's hook hands it the fresh skeleton so a test can set
// properties such as EmergencyOnly there; with NULL the skeleton keeps its defaults. The skeleton
// comes back typed so a test can change properties or emit signals on it later.
static KxGdbusModemVoice *
add_voice (ModemService &service, void (*setup) (KxGdbusModemVoice *) = NULL)
{
  GDBusInterfaceSkeleton *skeleton = service.add_interface (
    modem_path, KX_GDBUS_TYPE_MODEM_VOICE_SKELETON, [&] (GDBusInterfaceSkeleton *fresh) {
      if (setup != NULL)
        setup (KX_GDBUS_MODEM_VOICE (fresh));
    });
  return KX_GDBUS_MODEM_VOICE (skeleton);
}

/* A call object whose Number names it, so a test can tell children apart. */
static void
add_call (ModemService &service, const char *path)
{
  // Number is set to the object's own path, so a KXCall's number names it: create-call compares it
  // with call_c, and the listing table names "number" as the property that tells children apart.
  service.add_interface (path, KX_GDBUS_TYPE_CALL_SKELETON, [&] (GDBusInterfaceSkeleton *skeleton) {
    kx_gdbus_call_set_number (KX_GDBUS_CALL (skeleton), path);
  });
}

static KXModemVoice *
voice_new (ModemService &service, const char *path = modem_path)
{
  return kx::test::client_object_new<KXModemVoice> (service, KX_TYPE_MODEM_VOICE, path,
                                                    "org.freedesktop.Kolvex1.Modem.Voice");
}

// EmergencyOnly is read once at construction and again after the service changes it.
static void
test_properties (void)
{
  ModemService service;
  KxGdbusModemVoice *skeleton = add_voice (service, [] (KxGdbusModemVoice *skeleton) {
    kx_gdbus_modem_voice_set_emergency_only (skeleton, TRUE);
  });
  g_autoptr (KXModemVoice) voice = voice_new (service);

  g_assert_cmpstr (kx_modem_voice_get_path (voice), ==, modem_path);
  g_autofree gchar *path = kx_modem_voice_dup_path (voice);
  g_assert_cmpstr (path, ==, modem_path);
  g_assert_true (kx_modem_voice_get_emergency_only (voice));

  // The change is made inside the service's run and reaches the client asynchronously, so the read
  // waits for the notify first.
  service.run ([&] { kx_gdbus_modem_voice_set_emergency_only (skeleton, FALSE); });
  kx::test::wait_notify (voice, "emergency-only");
  g_assert_false (kx_modem_voice_get_emergency_only (voice));
  // Both reads come from the proxy's cache, so the service must have recorded no method call.
  service.assert_calls ({});
}

// Describes ListCalls for the shared children checks: the parent path and interface with their
// types, a "calls" name, the child interface and types, the property naming each child, three call
// paths and the listing's async, finish and sync forms. Each form takes the parent as a gpointer
// and casts it back.
static const kx::test::ChildListing listing = {
  modem_path, "org.freedesktop.Kolvex1.Modem.Voice", kx_modem_voice_get_type,
  kx_gdbus_modem_voice_skeleton_get_type, "calls",
  "org.freedesktop.Kolvex1.Call", kx_call_get_type, kx_gdbus_call_skeleton_get_type, "number",
  { call_a, call_b, call_c },
  [] (gpointer v, GCancellable *c, GAsyncReadyCallback cb, gpointer d) {
    kx_modem_voice_list_calls (KX_MODEM_VOICE (v), c, cb, d);
  },
  [] (gpointer v, GAsyncResult *res, GError **e) {
    return kx_modem_voice_list_calls_finish (KX_MODEM_VOICE (v), res, e);
  },
  [] (gpointer v, GCancellable *c, GError **e) {
    return kx_modem_voice_list_calls_sync (KX_MODEM_VOICE (v), c, e);
  },
};

// The caller owns the new properties and frees them through g_autoptr. Its only field, the number,
// is the one the create-call wire text expects, so changing it means changing that text too.
static KXCallProperties *
request (void)
{
  KXCallProperties *properties = kx_call_properties_new ();
  kx_call_properties_set_number (properties, "+15550123");
  return properties;
}

/* CreateCall in both forms: the request's dictionary on the wire, the
 * reply's path as a loaded KXCall; errors come back with no construction
 * tried. */
static void
test_create_call (void)
{
  ModemService service;
  add_voice (service);
  // The reply path must name an exported call object so the client can load it as a KXCall with
  // its Number set.
  add_call (service, call_c);
  service.reply ("CreateCall", g_variant_new ("(o)", call_c));
  g_autoptr (KXModemVoice) voice = voice_new (service);

  // The async finish checks the loaded call's Number and the sync form its path; both must equal
  // call_c.
  static const Operation<KXModemVoice> create = {
    "create-call", "CreateCall", "CreateCall ({'number': <'+15550123'>},)",
    [] (KXModemVoice *v, GAsyncReadyCallback cb, gpointer d) {
      g_autoptr (KXCallProperties) p = request ();
      kx_modem_voice_create_call (v, p, NULL, cb, d);
    },
    [] (KXModemVoice *v, GAsyncResult *res, GError **e) {
      g_autoptr (KXCall) call = kx_modem_voice_create_call_finish (v, res, e);
      if (call != NULL)
        g_assert_cmpstr (kx_call_get_number (call), ==, call_c);
      // The cast gives the lambda a gboolean return type rather than bool.
      return (gboolean) (call != NULL);
    },
    [] (KXModemVoice *v, GError **e) {
      g_autoptr (KXCallProperties) p = request ();
      g_autoptr (KXCall) call = kx_modem_voice_create_call_sync (v, p, NULL, e);
      if (call != NULL)
        g_assert_cmpstr (kx_call_get_path (call), ==, call_c);
      return (gboolean) (call != NULL);
    },
  };
  // Counts GetNameOwner calls on the client connection from this point on; the count below stands
  // for KXCall constructions.
  CallWatch constructions (service.client (), "GetNameOwner");
  kx::test::check_operation (service, voice, create);
  /* One construction per successful form; none for the errors. */
  g_assert_cmpuint (constructions.count (), ==, 2);
}

/* A request that is no KXCallProperties is the caller's mistake: a
 * critical, nothing sent, no callback. */
static void
test_create_call_without_request (void)
{
  ModemService service;
  add_voice (service);
  g_autoptr (KXModemVoice) voice = voice_new (service);
  // The '*' lets one pattern match both kx_modem_voice_create_call and
  // kx_modem_voice_create_call_sync.
  static const char refused[] =
    "kx_modem_voice_create_call*: assertion 'KX_IS_CALL_PROPERTIES (properties)' failed";

  kx::test::assert_critical (refused, [&] {
    // The callback asserts it is never reached, so a refused request must not complete later
    // either.
    kx_modem_voice_create_call (voice, NULL, NULL,
                                [] (GObject *, GAsyncResult *, gpointer) { g_assert_not_reached (); },
                                NULL);
  });
  // assert_critical hands back the lambda's value; the sync form must return NULL after the
  // critical.
  g_assert_null (kx::test::assert_critical (refused, [&] {
    return kx_modem_voice_create_call_sync (voice, NULL, NULL, NULL);
  }));
  // Draining the default context gives any wrongly queued callback or message its chance to run
  // before the checks.
  while (g_main_context_iteration (NULL, FALSE))
    ;
  service.assert_calls ({});
}

// Each entry gives the test name, the D-Bus method, the expected call as text, then the async,
// finish and sync forms.
static const Operation<KXModemVoice> operations[] = {
  { "delete-call", "DeleteCall", "DeleteCall (objectpath '/org/freedesktop/Kolvex1/Call/2',)",
    [] (KXModemVoice *v, GAsyncReadyCallback cb, gpointer d) {
      kx_modem_voice_delete_call (v, call_b, NULL, cb, d);
    },
    kx_modem_voice_delete_call_finish,
    [] (KXModemVoice *v, GError **e) { return kx_modem_voice_delete_call_sync (v, call_b, NULL, e); } },
  { "hold-and-accept", "HoldAndAccept", "HoldAndAccept ()",
    [] (KXModemVoice *v, GAsyncReadyCallback cb, gpointer d) {
      kx_modem_voice_hold_and_accept (v, NULL, cb, d);
    },
    kx_modem_voice_hold_and_accept_finish,
    [] (KXModemVoice *v, GError **e) { return kx_modem_voice_hold_and_accept_sync (v, NULL, e); } },
  { "hangup-and-accept", "HangupAndAccept", "HangupAndAccept ()",
    [] (KXModemVoice *v, GAsyncReadyCallback cb, gpointer d) {
      kx_modem_voice_hangup_and_accept (v, NULL, cb, d);
    },
    kx_modem_voice_hangup_and_accept_finish,
    [] (KXModemVoice *v, GError **e) { return kx_modem_voice_hangup_and_accept_sync (v, NULL, e); } },
  { "hangup-all", "HangupAll", "HangupAll ()",
    [] (KXModemVoice *v, GAsyncReadyCallback cb, gpointer d) { kx_modem_voice_hangup_all (v, NULL, cb, d); },
    kx_modem_voice_hangup_all_finish,
    [] (KXModemVoice *v, GError **e) { return kx_modem_voice_hangup_all_sync (v, NULL, e); } },
  { "transfer", "Transfer", "Transfer ()",
    [] (KXModemVoice *v, GAsyncReadyCallback cb, gpointer d) { kx_modem_voice_transfer (v, NULL, cb, d); },
    kx_modem_voice_transfer_finish,
    [] (KXModemVoice *v, GError **e) { return kx_modem_voice_transfer_sync (v, NULL, e); } },
  { "call-waiting-setup", "CallWaitingSetup", "CallWaitingSetup (false,)",
    [] (KXModemVoice *v, GAsyncReadyCallback cb, gpointer d) {
      kx_modem_voice_call_waiting_setup (v, FALSE, NULL, cb, d);
    },
    kx_modem_voice_call_waiting_setup_finish,
    [] (KXModemVoice *v, GError **e) {
      return kx_modem_voice_call_waiting_setup_sync (v, FALSE, NULL, e);
    } },
  { "call-waiting-setup-enable", "CallWaitingSetup", "CallWaitingSetup (true,)",
    [] (KXModemVoice *v, GAsyncReadyCallback cb, gpointer d) {
      kx_modem_voice_call_waiting_setup (v, TRUE, NULL, cb, d);
    },
    kx_modem_voice_call_waiting_setup_finish,
    [] (KXModemVoice *v, GError **e) {
      return kx_modem_voice_call_waiting_setup_sync (v, TRUE, NULL, e);
    } },
  /* The service answers TRUE: each form hands it back. */
  { "call-waiting-query", "CallWaitingQuery", "CallWaitingQuery ()",
    [] (KXModemVoice *v, GAsyncReadyCallback cb, gpointer d) {
      kx_modem_voice_call_waiting_query (v, NULL, cb, d);
    },
    [] (KXModemVoice *v, GAsyncResult *res, GError **e) {
      // status starts FALSE and the service answers TRUE, so status == ok covers both cases:
      // success gives ok TRUE and status TRUE; a failure gives ok FALSE and must leave status
      // FALSE.
      gboolean status = FALSE;
      gboolean ok = kx_modem_voice_call_waiting_query_finish (v, res, &status, e);
      g_assert_true (status == ok);
      return ok;
    },
    [] (KXModemVoice *v, GError **e) {
      gboolean status = FALSE;
      gboolean ok = kx_modem_voice_call_waiting_query_sync (v, NULL, &status, e);
      g_assert_true (status == ok);
      return ok;
    } },
};

static void
test_operations (void)
{
  ModemService service;
  add_voice (service);
  // Only CallWaitingQuery gets a reply value here, the TRUE that the query entry's checks expect.
  service.reply ("CallWaitingQuery", g_variant_new ("(b)", TRUE));
  g_autoptr (KXModemVoice) voice = voice_new (service);

  for (const Operation<KXModemVoice> &op : operations)
    kx::test::check_operation (service, voice, op);
}

/* The status is written only when the call succeeded: an error leaves the
 * caller's value, in both forms; a NULL location is allowed. */
static void
test_call_waiting_query_status (void)
{
  ModemService service;
  add_voice (service);
  g_autoptr (KXModemVoice) voice = voice_new (service);

  service.reply ("CallWaitingQuery", g_variant_new ("(b)", FALSE));
  // Starting at TRUE makes the FALSE reply visible as a write.
  gboolean status = TRUE;
  g_assert_true (kx_modem_voice_call_waiting_query_sync (voice, NULL, &status, NULL));
  g_assert_false (status);
  g_assert_true (kx_modem_voice_call_waiting_query_sync (voice, NULL, NULL, NULL));

  // The service replies with this D-Bus error name, which the client must turn into
  // KX_CORE_ERROR_UNSUPPORTED.
  service.fail ("CallWaitingQuery", "org.freedesktop.Kolvex1.Error.Core.Unsupported");
  // Running with both kept values catches a failure that writes either TRUE or FALSE into the
  // caller's location.
  for (gboolean kept : { (gboolean) TRUE, (gboolean) FALSE }) {
    g_autoptr (GError) sync_error = NULL;
    status = kept;
    g_assert_false (kx_modem_voice_call_waiting_query_sync (voice, NULL, &status, &sync_error));
    g_assert_error (sync_error, KX_CORE_ERROR, KX_CORE_ERROR_UNSUPPORTED);
    g_assert_cmpint (status, ==, kept);

    g_autoptr (GError) async_error = NULL;
    // await runs the async call to its callback and hands back the result for the finish below.
    g_autoptr (GAsyncResult) res = kx::test::await ([&] (GAsyncReadyCallback callback, gpointer data) {
      kx_modem_voice_call_waiting_query (voice, NULL, callback, data);
    });
    g_assert_false (kx_modem_voice_call_waiting_query_finish (voice, res, &status, &async_error));
    g_assert_error (async_error, KX_CORE_ERROR, KX_CORE_ERROR_UNSUPPORTED);
    g_assert_cmpint (status, ==, kept);
  }
}

static void
test_cancelled (void)
{
  ModemService service;
  add_voice (service);
  // Holding CreateCall keeps the call pending, so the cancellation lands while it is still in
  // flight.
  service.hold ("CreateCall");
  g_autoptr (KXModemVoice) voice = voice_new (service);

  kx::test::check_cancelled<KXModemVoice> (
    voice,
    [] (KXModemVoice *v, GCancellable *c, GAsyncReadyCallback cb, gpointer d) {
      g_autoptr (KXCallProperties) p = request ();
      kx_modem_voice_create_call (v, p, c, cb, d);
    },
    [] (KXModemVoice *v, GAsyncResult *res, GError **e) {
      return (gboolean) (kx_modem_voice_create_call_finish (v, res, e) != NULL);
    });
}

/* CallAdded and CallDeleted from the service reach the client object as
 * the interface's "call-added" and "call-deleted" signals. */
static void
test_signals (void)
{
  ModemService service;
  KxGdbusModemVoice *skeleton = add_voice (service);
  g_autoptr (KXModemVoice) voice = voice_new (service);
  // Entries record the signal and path in arrival order.
  std::vector<std::string> seen;

  g_signal_connect (voice, "call-added",
                    G_CALLBACK (+[] (KXModemVoice *, const char *path, std::vector<std::string> *out) {
                      out->push_back (std::string ("added ") + path);
                    }),
                    &seen);
  g_signal_connect (voice, "call-deleted",
                    G_CALLBACK (+[] (KXModemVoice *, const char *path, std::vector<std::string> *out) {
                      out->push_back (std::string ("deleted ") + path);
                    }),
                    &seen);
  // Both signals are emitted in one run; the checks below expect them in emission order.
  service.run ([&] {
    kx_gdbus_modem_voice_emit_call_added (skeleton, call_a);
    kx_gdbus_modem_voice_emit_call_deleted (skeleton, call_b);
  });
  kx::test::wait_until ([&] { return seen.size () == 2; });
  g_assert_cmpstr (seen[0].c_str (), ==, "added /org/freedesktop/Kolvex1/Call/1");
  g_assert_cmpstr (seen[1].c_str (), ==, "deleted /org/freedesktop/Kolvex1/Call/2");
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);
  // Registered before any test, so the service's D-Bus error names come back in KX_CORE_ERROR and
  // the other domains the tests assert.
  kx::test::register_error_domains ();
  g_test_add_func ("/client/voice/properties", test_properties);
  // Registers the shared listing checks under this path prefix, driven by the table above.
  kx::test::add_children_listing_checks ("/client/voice/list-calls", &listing);
  g_test_add_func ("/client/voice/create-call", test_create_call);
  g_test_add_func ("/client/voice/create-call-without-request", test_create_call_without_request);
  g_test_add_func ("/client/voice/operations", test_operations);
  g_test_add_func ("/client/voice/call-waiting-query-status", test_call_waiting_query_status);
  g_test_add_func ("/client/voice/cancelled", test_cancelled);
  g_test_add_func ("/client/voice/signals", test_signals);
  return g_test_run ();
}
