/* KXCall against the stand-in service: its reads follow the call's
 * properties, the audio format is a cached record that follows its property
 * (with a warning for a value it cannot read), the seven operations reach
 * the wire in both forms and errors come back in their domains. */

#include "client-test-private.h"
#include "kx-call.h"

using kx::test::ModemService;
using kx::test::Operation;

static const char call_path[] = "/org/freedesktop/Kolvex1/Call/1";

/* The call's skeleton, given its first values by setup before export. */
static KxGdbusCall *
add_call (ModemService &service, void (*setup) (KxGdbusCall *) = NULL)
{
  // The setup callback runs on the fresh skeleton before export, so the first values are in place
  // when a proxy loads; with no setup the skeleton keeps its defaults.
  GDBusInterfaceSkeleton *skeleton = service.add_interface (
    call_path, KX_GDBUS_TYPE_CALL_SKELETON, [&] (GDBusInterfaceSkeleton *fresh) {
      if (setup != NULL)
        setup (KX_GDBUS_CALL (fresh));
    });
  return KX_GDBUS_CALL (skeleton);
}

static KXCall *
call_new (ModemService &service)
{
  // Builds the client call on call_path and the Call interface.
  return kx::test::client_object_new<KXCall> (service, KX_TYPE_CALL, call_path,
                                              "org.freedesktop.Kolvex1.Call");
}

static void
test_properties (void)
{
  ModemService service;
  // A lambda without captures converts to the plain function pointer add_call takes.
  KxGdbusCall *skeleton = add_call (service, [] (KxGdbusCall *skeleton) {
    kx_gdbus_call_set_state (skeleton, KX_CALL_STATE_ACTIVE);
    kx_gdbus_call_set_state_reason (skeleton, KX_CALL_STATE_REASON_ACCEPTED);
    kx_gdbus_call_set_direction (skeleton, KX_CALL_DIRECTION_OUTGOING);
    kx_gdbus_call_set_number (skeleton, "+15550123");
    kx_gdbus_call_set_multiparty (skeleton, TRUE);
    kx_gdbus_call_set_audio_port (skeleton, "hw:2,0");
  });
  g_autoptr (KXCall) call = call_new (service);

  g_assert_cmpstr (kx_call_get_path (call), ==, call_path);
  g_autofree gchar *path = kx_call_dup_path (call);
  g_assert_cmpstr (path, ==, call_path);
  g_assert_cmpint (kx_call_get_state (call), ==, KX_CALL_STATE_ACTIVE);
  g_assert_cmpint (kx_call_get_state_reason (call), ==, KX_CALL_STATE_REASON_ACCEPTED);
  g_assert_cmpint (kx_call_get_direction (call), ==, KX_CALL_DIRECTION_OUTGOING);
  g_assert_true (kx_call_get_multiparty (call));

  // Each row pairs the borrowed get_ read with the owned dup_ copy, which g_autofree releases at
  // the end of every iteration.
  const struct {
    const gchar *(*get) (KXCall *);
    gchar *(*dup) (KXCall *);
    const char *expected;
  } texts[] = {
    { kx_call_get_number, kx_call_dup_number, "+15550123" },
    { kx_call_get_audio_port, kx_call_dup_audio_port, "hw:2,0" },
  };
  for (const auto &row : texts) {
    g_assert_cmpstr (row.get (call), ==, row.expected);
    g_autofree gchar *copy = row.dup (call);
    g_assert_cmpstr (copy, ==, row.expected);
  }

  /* Changes reach the reads; the empty number reads NULL for both. */
  service.run ([&] {
    kx_gdbus_call_set_number (skeleton, "");
    kx_gdbus_call_set_state (skeleton, KX_CALL_STATE_TERMINATED);
  });
  // Only state is waited on; the number check after it relies on that change, made in the same
  // block, having arrived by then.
  kx::test::wait_notify (call, "state");
  g_assert_cmpint (kx_call_get_state (call), ==, KX_CALL_STATE_TERMINATED);
  g_assert_null (kx_call_get_number (call));
  g_autofree gchar *none = kx_call_dup_number (call);
  g_assert_null (none);
  service.assert_calls ({});
}

// A NULL expected string checks that a key absent from the dictionary reads NULL; the record must
// exist at all.
static void
assert_audio_format (KXCallAudioFormat *format, const char *encoding, const char *resolution,
                     guint rate)
{
  g_assert_nonnull (format);
  g_assert_cmpstr (kx_call_audio_format_get_encoding (format), ==, encoding);
  g_assert_cmpstr (kx_call_audio_format_get_resolution (format), ==, resolution);
  g_assert_cmpuint (kx_call_audio_format_get_rate (format), ==, rate);
}

static void
test_audio_format (void)
{
  ModemService service;
  KxGdbusCall *skeleton = add_call (service, [] (KxGdbusCall *skeleton) {
    kx_gdbus_call_set_audio_format (
      skeleton, g_variant_new_parsed ("{'encoding': <'pcm'>, 'resolution': <'s16le'>,"
                                      " 'rate': <uint32 8000>}"));
  });
  g_autoptr (KXCall) call = call_new (service);

  g_autoptr (KXCallAudioFormat) format = kx_call_get_audio_format (call);
  assert_audio_format (format, "pcm", "s16le", 8000);
  /* The same record each time until the property changes. */
  g_autoptr (KXCallAudioFormat) again = kx_call_get_audio_format (call);
  g_assert_true (again == format);
  g_assert_true (kx_call_peek_audio_format (call) == format);

  // The new dictionary has no resolution key and a different rate, so every field shows whether
  // the record was rebuilt.
  service.run ([&] {
    kx_gdbus_call_set_audio_format (
      skeleton, g_variant_new_parsed ("{'encoding': <'gsm'>, 'rate': <uint32 16000>}"));
  });
  kx::test::wait_notify (call, "audio-format");
  KXCallAudioFormat *peeked = kx_call_peek_audio_format (call);
  // Resolution reads NULL: the new record comes from the new dictionary alone and takes nothing
  // from the previous record.
  assert_audio_format (peeked, "gsm", NULL, 16000);
  g_assert_true (peeked != format);
  /* The reference taken before the change is still whole. */
  assert_audio_format (format, "pcm", "s16le", 8000);
  service.assert_calls ({});
}

/* Absent at first (a skeleton always sends the property, so the call here
 * has no object at all): NULL from both; a value that arrives later is
 * picked up by the update handler. */
static void
test_audio_format_arrives (void)
{
  static const char bare_path[] = "/org/freedesktop/Kolvex1/Call/9";
  ModemService service;
  add_call (service);
  // The proxy points at bare_path while the skeleton sits at call_path, so its first load finds no
  // audio format.
  g_autoptr (KXCall) call = kx::test::client_object_new<KXCall> (service, KX_TYPE_CALL, bare_path,
                                                                 "org.freedesktop.Kolvex1.Call");

  g_assert_null (kx_call_get_audio_format (call));
  g_assert_null (kx_call_peek_audio_format (call));
  // A raw change carrying only a rate; the record built from it reads NULL for encoding and
  // resolution.
  service.emit_changed (bare_path, "org.freedesktop.Kolvex1.Call",
                        "{'AudioFormat': <{'rate': <uint32 8000>}>}");
  kx::test::wait_notify (call, "audio-format");
  g_autoptr (KXCallAudioFormat) format = kx_call_get_audio_format (call);
  assert_audio_format (format, NULL, NULL, 8000);
}

/* A dictionary the record refuses: the load and the update each log their
 * warning with the record's message and leave no record. */
static void
test_audio_format_invalid (void)
{
  ModemService service;
  KxGdbusCall *skeleton = add_call (service, [] (KxGdbusCall *skeleton) {
    kx_gdbus_call_set_audio_format (skeleton, g_variant_new_parsed ("{'rate': <'fast'>}"));
  });
  g_autoptr (KXCall) call = call_new (service);

  // The expected text is the initial-load prefix followed by the record's own parse message, which
  // names the key and the type it found.
  g_assert_null (kx::test::assert_warning (
    "Invalid initial audio format: Cannot create call audio format from dictionary:"
    " key 'rate' has unexpected value type 's'",
    [&] { return kx_call_get_audio_format (call); }));
  /* Loaded once: no second warning. */
  g_assert_null (kx_call_peek_audio_format (call));

  // A valid rate after the refused load mends the cache.
  service.run ([&] {
    kx_gdbus_call_set_audio_format (skeleton, g_variant_new_parsed ("{'rate': <uint32 8000>}"));
  });
  kx::test::wait_notify (call, "audio-format");
  g_assert_nonnull (kx_call_peek_audio_format (call));

  service.run ([&] {
    // An integer encoding, which the record reports as type 'i'.
    kx_gdbus_call_set_audio_format (skeleton, g_variant_new_parsed ("{'encoding': <42>}"));
  });
  // The change is made before assert_warning; the warning comes while the update is handled, that
  // is during the wait inside the lambda.
  kx::test::assert_warning (
    "Invalid audio format update received: Cannot create call audio format from dictionary:"
    " key 'encoding' has unexpected value type 'i'",
    [&] { kx::test::wait_notify (call, "audio-format"); });
  // After a refused update both accessors read NULL.
  g_assert_null (kx_call_get_audio_format (call));
  g_assert_null (kx_call_peek_audio_format (call));
}

/* A value that is no dictionary at all never reaches the cache: the proxy
 * drops it with its own warning and the record stays as it was. */
static void
test_audio_format_wrong_type (void)
{
  ModemService service;
  add_call (service, [] (KxGdbusCall *skeleton) {
    kx_gdbus_call_set_audio_format (skeleton, g_variant_new_parsed ("{'rate': <uint32 8000>}"));
  });
  g_autoptr (KXCall) call = call_new (service);
  g_assert_nonnull (kx_call_peek_audio_format (call));

  g_test_expect_message ("GLib-GIO", G_LOG_LEVEL_WARNING,
                         "Received property AudioFormat with type s does not match*");
  // One signal carries the bad AudioFormat with a valid State; the state notify shows the signal
  // was handled while the proxy dropped AudioFormat.
  service.emit_changed (call_path, "org.freedesktop.Kolvex1.Call",
                        "{'AudioFormat': <'pcm'>, 'State': <4>}");
  kx::test::wait_notify (call, "state");
  g_test_assert_expected_messages ();
  g_autoptr (KXCallAudioFormat) format = kx_call_get_audio_format (call);
  // The record still holds the earlier rate of 8000, with encoding and resolution absent as
  // before.
  assert_audio_format (format, NULL, NULL, 8000);
}

// Deflect and SendDtmf pass arguments, which appear in their expected call text; the other five
// take none.
static const Operation<KXCall> operations[] = {
  { "start", "Start", "Start ()",
    [] (KXCall *c, GAsyncReadyCallback cb, gpointer d) { kx_call_start (c, NULL, cb, d); },
    kx_call_start_finish,
    [] (KXCall *c, GError **e) { return kx_call_start_sync (c, NULL, e); } },
  { "accept", "Accept", "Accept ()",
    [] (KXCall *c, GAsyncReadyCallback cb, gpointer d) { kx_call_accept (c, NULL, cb, d); },
    kx_call_accept_finish,
    [] (KXCall *c, GError **e) { return kx_call_accept_sync (c, NULL, e); } },
  { "deflect", "Deflect", "Deflect ('+15550199',)",
    [] (KXCall *c, GAsyncReadyCallback cb, gpointer d) {
      kx_call_deflect (c, "+15550199", NULL, cb, d);
    },
    kx_call_deflect_finish,
    [] (KXCall *c, GError **e) { return kx_call_deflect_sync (c, "+15550199", NULL, e); } },
  { "join-multiparty", "JoinMultiparty", "JoinMultiparty ()",
    [] (KXCall *c, GAsyncReadyCallback cb, gpointer d) { kx_call_join_multiparty (c, NULL, cb, d); },
    kx_call_join_multiparty_finish,
    [] (KXCall *c, GError **e) { return kx_call_join_multiparty_sync (c, NULL, e); } },
  { "leave-multiparty", "LeaveMultiparty", "LeaveMultiparty ()",
    [] (KXCall *c, GAsyncReadyCallback cb, gpointer d) { kx_call_leave_multiparty (c, NULL, cb, d); },
    kx_call_leave_multiparty_finish,
    [] (KXCall *c, GError **e) { return kx_call_leave_multiparty_sync (c, NULL, e); } },
  { "hangup", "Hangup", "Hangup ()",
    [] (KXCall *c, GAsyncReadyCallback cb, gpointer d) { kx_call_hangup (c, NULL, cb, d); },
    kx_call_hangup_finish,
    [] (KXCall *c, GError **e) { return kx_call_hangup_sync (c, NULL, e); } },
  { "send-dtmf", "SendDtmf", "SendDtmf ('1*#',)",
    [] (KXCall *c, GAsyncReadyCallback cb, gpointer d) { kx_call_send_dtmf (c, "1*#", NULL, cb, d); },
    kx_call_send_dtmf_finish,
    [] (KXCall *c, GError **e) { return kx_call_send_dtmf_sync (c, "1*#", NULL, e); } },
};

static void
test_operations (void)
{
  ModemService service;
  add_call (service);
  g_autoptr (KXCall) call = call_new (service);

  for (const Operation<KXCall> &op : operations)
    kx::test::check_operation (service, call, op);
}

static void
test_cancelled (void)
{
  ModemService service;
  add_call (service);
  // Holding Hangup keeps it pending so the cancellation reaches it before any reply.
  service.hold ("Hangup");
  g_autoptr (KXCall) call = call_new (service);

  kx::test::check_cancelled<KXCall> (
    call,
    [] (KXCall *c, GCancellable *cn, GAsyncReadyCallback cb, gpointer d) {
      kx_call_hangup (c, cn, cb, d);
    },
    kx_call_hangup_finish);
}

int
main (int argc, char **argv)
{
  // The same order as in the bearer tests: set up the test framework and the error domains,
  // register every test, then run them.
  g_test_init (&argc, &argv, NULL);
  kx::test::register_error_domains ();
  g_test_add_func ("/client/call/properties", test_properties);
  g_test_add_func ("/client/call/audio-format", test_audio_format);
  g_test_add_func ("/client/call/audio-format-arrives", test_audio_format_arrives);
  g_test_add_func ("/client/call/audio-format-invalid", test_audio_format_invalid);
  g_test_add_func ("/client/call/audio-format-wrong-type", test_audio_format_wrong_type);
  g_test_add_func ("/client/call/operations", test_operations);
  g_test_add_func ("/client/call/cancelled", test_cancelled);
  return g_test_run ();
}
