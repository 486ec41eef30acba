/* +CESQ, the conversions of its levels and the signal records built from
 * them. */

#include "kx-3gpp-signal-info.h"
#include "kx-3gpp-signal.h"
#include "kx-errors.h"

#include "kx-test-errors.h"
#include "kx-test-log-capture.h"

// +CESQ carries six fields in the order of the error names below: RXLEV, BER, RSCP, Ec/N0, RSRQ
// and RSRP.
static void
test_cesq (void)
{
  static const struct {
    const char *reply;
    guint       values[6];
    // Non-NULL means the parse must fail with this text; a reply with five fields or with no space
    // after the colon fails as a whole.
    const char *message;
  } cases[] = {
    { "+CESQ: 99,99,255,255,20,80", { 99, 99, 255, 255, 20, 80 }, NULL },
    { "+CESQ: 33,0,255,255,255,255\r\n", { 33, 0, 255, 255, 255, 255 }, NULL },
    { "+CESQ: 99,99,60,30,255,255", { 99, 99, 60, 30, 255, 255 }, NULL },
    { "+CESQ: 99,99,255,255,20", {}, "Couldn't parse +CESQ response: +CESQ: 99,99,255,255,20" },
    { "+CESQ:99,99,255,255,20,80", {}, "Couldn't parse +CESQ response: +CESQ:99,99,255,255,20,80" },
    { "+CESQ: 4294967296,99,255,255,20,80", {}, "Couldn't read RXLEV" },
    { "+CESQ: 1,4294967296,255,255,20,80", {}, "Couldn't read BER" },
    { "+CESQ: 1,1,4294967296,255,20,80", {}, "Couldn't read RSCP" },
    { "+CESQ: 1,1,1,4294967296,20,80", {}, "Couldn't read Ec/N0" },
    { "+CESQ: 1,1,1,1,4294967296,80", {}, "Couldn't read RSRQ" },
    { "+CESQ: 1,1,1,1,1,4294967296", {}, "Couldn't read RSRP" },
  };

  // 4294967296 is 2^32, one more than a guint holds, so each of the last six rows makes a
  // different field fail and name itself.
  for (const auto &c : cases) {
    g_autoptr (GError) error = NULL;
    // 7 is the start value; after a failure all six must still be 7, even when only the last
    // field, RSRP, was bad.
    guint v[6] = { 7, 7, 7, 7, 7, 7 };
    const gboolean ok = kx_3gpp_parse_cesq_response (c.reply, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &error);
    if (c.message) {
      g_assert_false (ok);
      kx::test::assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, c.message);
      for (guint i = 0; i < 6; i++)
        g_assert_cmpuint (v[i], ==, 7);
      continue;
    }
    g_assert_true (ok);
    g_assert_no_error (error);
    for (guint i = 0; i < 6; i++)
      g_assert_cmpuint (v[i], ==, c.values[i]);
  }
}

static void
test_cesq_missing_output (void)
{
  // The sixth output, out_rsrp, is NULL, so the call must abort with a message naming it; only
  // five slots are needed.
  kx::test::assert_aborts ("*kx_3gpp_parse_cesq_response*(out_rsrp)*", [] {
    guint v[5];
    kx_3gpp_parse_cesq_response ("+CESQ: 99,99,255,255,20,80", &v[0], &v[1], &v[2], &v[3], &v[4], NULL, NULL);
  });
}

namespace {

using Conversion = gboolean (*) (guint, gpointer, gdouble *);

} // namespace

// The expected values follow the rows: RSSI is rxlev - 111, RSCP is level - 121, Ec/Io is level /
// 2 - 24.5, RSRQ is level / 2 - 20 and RSRP is level - 141, e.g. RSRQ 20 gives -10.
static void
test_level_conversions (void)
{
  static const struct {
    Conversion  convert;
    guint       level;
    gboolean    valid;
    gdouble     value;
    // 99 for rxlev and 255 for the others return FALSE silently, while any other value past the
    // range returns FALSE and logs one line.
    const char *log_line;   /* NULL: nothing may be logged */
  } cases[] = {
    { kx_3gpp_rxlev_to_rssi, 0, TRUE, -111, NULL },
    { kx_3gpp_rxlev_to_rssi, 63, TRUE, -48, NULL },
    { kx_3gpp_rxlev_to_rssi, 99, FALSE, 0, NULL },
    { kx_3gpp_rxlev_to_rssi, 64, FALSE, 0, "unexpected rxlev: 64" },
    { kx_3gpp_rscp_level_to_rscp, 0, TRUE, -121, NULL },
    { kx_3gpp_rscp_level_to_rscp, 96, TRUE, -25, NULL },
    { kx_3gpp_rscp_level_to_rscp, 255, FALSE, 0, NULL },
    { kx_3gpp_rscp_level_to_rscp, 97, FALSE, 0, "unexpected rscp level: 97" },
    { kx_3gpp_ecn0_level_to_ecio, 0, TRUE, -24.5, NULL },
    { kx_3gpp_ecn0_level_to_ecio, 49, TRUE, 0, NULL },
    { kx_3gpp_ecn0_level_to_ecio, 255, FALSE, 0, NULL },
    { kx_3gpp_ecn0_level_to_ecio, 50, FALSE, 0, "unexpected Ec/N0 level: 50" },
    { kx_3gpp_rsrq_level_to_rsrq, 0, TRUE, -20, NULL },
    { kx_3gpp_rsrq_level_to_rsrq, 20, TRUE, -10, NULL },
    { kx_3gpp_rsrq_level_to_rsrq, 34, TRUE, -3, NULL },
    { kx_3gpp_rsrq_level_to_rsrq, 255, FALSE, 0, NULL },
    { kx_3gpp_rsrq_level_to_rsrq, 35, FALSE, 0, "unexpected RSRQ level: 35" },
    { kx_3gpp_rsrp_level_to_rsrp, 0, TRUE, -141, NULL },
    { kx_3gpp_rsrp_level_to_rsrp, 80, TRUE, -61, NULL },
    { kx_3gpp_rsrp_level_to_rsrp, 97, TRUE, -44, NULL },
    { kx_3gpp_rsrp_level_to_rsrp, 255, FALSE, 0, NULL },
    { kx_3gpp_rsrp_level_to_rsrp, 98, FALSE, 0, "unexpected RSRP level: 98" },
  };

  for (const auto &c : cases) {
    kx::test::LogCapture log;
    // 12345 is never a converted value, so it shows whether a failing conversion left the output
    // alone.
    gdouble value = 12345;
    g_assert_cmpint (c.convert (c.level, NULL, &value), ==, c.valid);
    g_assert_cmpfloat (value, ==, c.valid ? c.value : 12345);
    if (c.log_line) {
      // Exactly one line for an out-of-range level, and none for the silent markers or valid
      // levels.
      g_assert_cmpuint (log.count (), ==, 1);
      log.assert_has (c.log_line);
    } else {
      g_assert_cmpuint (log.count (), ==, 0);
    }
  }
}

// The value the KXSignal getters report for a measurement that was never set.
static constexpr gdouble UNKNOWN = -G_MAXDOUBLE;

namespace {

// present FALSE, as in a {} entry, means no record may be produced at all.
struct Measurements {
  gboolean present;
  gdouble  rssi, rscp, ecio, rsrq, rsrp;
};

} // namespace

// Compares the five measured values and requires the three it never sets to stay at UNKNOWN.
static void
check_signal (KXSignal *signal, const Measurements &expected)
{
  if (!expected.present) {
    g_assert_null (signal);
    return;
  }
  g_assert_nonnull (signal);
  g_assert_cmpfloat (kx_signal_get_rssi (signal), ==, expected.rssi);
  g_assert_cmpfloat (kx_signal_get_rscp (signal), ==, expected.rscp);
  g_assert_cmpfloat (kx_signal_get_ecio (signal), ==, expected.ecio);
  g_assert_cmpfloat (kx_signal_get_rsrq (signal), ==, expected.rsrq);
  g_assert_cmpfloat (kx_signal_get_rsrp (signal), ==, expected.rsrp);
  /* nothing else is filled in */
  g_assert_cmpfloat (kx_signal_get_sinr (signal), ==, UNKNOWN);
  g_assert_cmpfloat (kx_signal_get_io (signal), ==, UNKNOWN);
  g_assert_cmpfloat (kx_signal_get_snr (signal), ==, UNKNOWN);
}

// Splits one +CESQ reply into GSM (RSSI from RXLEV), UMTS (RSCP and Ec/Io) and LTE (RSRQ and RSRP)
// records, each made only when one of its levels is valid.
static void
test_signal_info (void)
{
  static const struct {
    const char   *reply;
    Measurements  gsm;
    Measurements  umts;
    Measurements  lte;
  } cases[] = {
    /* LTE only */
    { "+CESQ: 99,99,255,255,20,80",
      {}, {}, { TRUE, UNKNOWN, UNKNOWN, UNKNOWN, -10, -61 } },
    /* GSM only */
    { "+CESQ: 33,0,255,255,255,255", { TRUE, -78, UNKNOWN, UNKNOWN, UNKNOWN, UNKNOWN }, {}, {} },
    /* UMTS with RSCP alone, LTE with RSRP alone */
    { "+CESQ: 99,99,60,255,255,97",
      {}, { TRUE, UNKNOWN, -61, UNKNOWN, UNKNOWN, UNKNOWN }, { TRUE, UNKNOWN, UNKNOWN, UNKNOWN, UNKNOWN, -44 } },
    /* UMTS with Ec/Io alone, out-of-range levels logged and left out */
    { "+CESQ: 64,99,97,30,35,98", {}, { TRUE, UNKNOWN, UNKNOWN, -9.5, UNKNOWN, UNKNOWN }, {} },
  };

  for (const auto &c : cases) {
    g_autoptr (GError) error = NULL;
    KXSignal *gsm = NULL, *umts = NULL, *lte = NULL;
    g_assert_true (kx_3gpp_cesq_response_to_signal_info (c.reply, NULL, &gsm, &umts, &lte, &error));
    g_assert_no_error (error);
    check_signal (gsm, c.gsm);
    check_signal (umts, c.umts);
    check_signal (lte, c.lte);
    // The records belong to the caller, so each row releases the ones it got.
    g_clear_object (&gsm);
    g_clear_object (&umts);
    g_clear_object (&lte);
  }
}

// A reply with no usable level, or one that fails to parse, is an error even when the reply itself
// is well formed.
static void
test_signal_info_failures (void)
{
  static const struct {
    const char *reply;
    const char *message;
  } cases[] = {
    { "+CESQ: 99,99,255,255,255,255", "Couldn't build detailed signal info" },
    { "+CESQ: 64,99,97,50,35,98", "Couldn't build detailed signal info" },
    { "+CESQ: 99,99", "Couldn't parse +CESQ response: +CESQ: 99,99" },
  };

  for (const auto &c : cases) {
    kx::test::LogCapture log;
    g_autoptr (GError) error = NULL;
    /* outputs without a record are left as they were */
    KXSignal *gsm = (KXSignal *) 0x1, *umts = (KXSignal *) 0x1, *lte = (KXSignal *) 0x1;
    g_assert_false (kx_3gpp_cesq_response_to_signal_info (c.reply, NULL, &gsm, &umts, &lte, &error));
    kx::test::assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, c.message);
    // 0x1 is only compared, never used as an object, and must still be in all three outputs after
    // a failure.
    g_assert_true (gsm == (KXSignal *) 0x1 && umts == (KXSignal *) 0x1 && lte == (KXSignal *) 0x1);
  }

  kx::test::LogCapture log;
  // With only the UMTS record built, gsm stays NULL and lte keeps 0x1, so outputs with no record
  // are not cleared to NULL.
  KXSignal *gsm = NULL, *umts = NULL, *lte = (KXSignal *) 0x1;
  g_assert_true (kx_3gpp_cesq_response_to_signal_info ("+CESQ: 64,99,97,30,35,98", NULL, &gsm, &umts, &lte, NULL));
  // Each out-of-range level logs its own line.
  log.assert_has ("unexpected rxlev: 64");
  log.assert_has ("unexpected RSRP level: 98");
  g_assert_null (gsm);
  g_assert_true (lte == (KXSignal *) 0x1);
  // Only umts holds a real object; lte must not be released because it still holds 0x1.
  g_clear_object (&umts);
}

// Registers the +CESQ tests under their paths; g_test_run returns nonzero if any of them fails.
int
main (int argc, char **argv)
{
  kx::test::init_verbose (&argc, &argv);
  g_test_add_func ("/3gpp/cesq", test_cesq);
  g_test_add_func ("/3gpp/cesq/missing-output", test_cesq_missing_output);
  g_test_add_func ("/3gpp/cesq/level-conversions", test_level_conversions);
  g_test_add_func ("/3gpp/cesq/signal-info", test_signal_info);
  g_test_add_func ("/3gpp/cesq/signal-info/failures", test_signal_info_failures);
  return g_test_run ();
}
