/* The Quectel +CTZU=? parser beyond the recorded answers of the self-check:
 * ranges, unknown modes and their log lines, and the errors. */

#include "kx-errors.h"
#include "kx-quectel-time-zone.h"
#include "kx-test-errors.h"
#include "kx-test-log-capture.h"

using kx::test::assert_error;

static void
test_modes (void)
{
  // The capture spans the whole function, but the line count is checked only after the first call.
  kx::test::LogCapture log;
  g_autoptr (GError) error = NULL;
  gboolean disable = FALSE, enable = FALSE, enable_update_rtc = FALSE;

  /* The range expands to 0, 1, 2, 3; 2 is no mode we know. */
  g_assert_true (kx_quectel_parse_ctzu_test_response ("+CTZU: (0-3)", NULL, &disable, &enable, &enable_update_rtc,
                                                      &error));
  g_assert_no_error (error);
  g_assert_true (disable && enable && enable_update_rtc);
  log.assert_has ("unknown +CTZU mode: 2");
  // Exactly one line: modes 0, 1 and 3 log nothing, and only 2 is unknown.
  g_assert_cmpuint (log.count (), ==, 1);

  /* Every output is written, the modes not offered as FALSE. */
  disable = enable = enable_update_rtc = TRUE;
  // No space after the tag and a trailing CR LF still parse as the same single group.
  g_assert_true (kx_quectel_parse_ctzu_test_response ("+CTZU:(3)\r\n", NULL, &disable, &enable, &enable_update_rtc,
                                                      &error));
  g_assert_false (disable);
  g_assert_false (enable);
  g_assert_true (enable_update_rtc);
}

static void
test_errors (void)
{
  static const struct {
    const char *response;
    const char *message;
  } rows[] = {
    { NULL, "Couldn't split the +CTZU test response in groups" },
    { "+CTZU: (0,1),(0-1)", "Cannot parse +CTZU test response: invalid number of groups (2 != 1)" },
    { "+CTZU: (0,x)", "Failed to parse integer list in +CTZU test response: couldn't parse integer: 'x'" },
    { "+CTZU: (1-0)",
      "Failed to parse integer list in +CTZU test response: interval start (1) cannot be bigger than interval stop (0)" },
    { "+CTZU:", "Failed to parse integer list in +CTZU test response: no values" },
    { "+CTZU: ()", "Failed to parse integer list in +CTZU test response: no values" },
  };
  // The rows reach each error path in turn: no groups, the wrong group count, a list error with
  // its prefix added, and an empty list, either bare or as "()".
  for (const auto &row : rows) {
    g_autoptr (GError) error = NULL;
    // 7 is neither TRUE nor FALSE, so the sum of 21 shows that the failing call wrote none of the
    // outputs; any written flag would bring the sum down.
    gboolean disable = 7, enable = 7, enable_update_rtc = 7;
    g_assert_false (kx_quectel_parse_ctzu_test_response (row.response, NULL, &disable, &enable, &enable_update_rtc,
                                                         &error));
    assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, row.message);
    g_assert_cmpuint (disable + enable + enable_update_rtc, ==, 3 * 7);
  }
}

int
main (int argc, char **argv)
{
  kx::test::init_verbose (&argc, &argv);
  g_test_add_func ("/quectel/time-zone/modes", test_modes);
  g_test_add_func ("/quectel/time-zone/errors", test_errors);
  return g_test_run ();
}
