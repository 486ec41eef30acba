/* The AT response toolkit: a pattern compiles once and every caller, on any
 * thread, gets that one GRegex; the whole-reply match keeps its error rule;
 * the match-all walk and the text tables. */

#include "kx-at-toolkit-private.h"
#include "kx-errors.h"
#include "kx-test-errors.h"

#include <string>
#include <vector>

static kx::AtPattern digits { "(\\d+)" };
static kx::AtPattern cfun_reply { "\\+CFUN: (\\d+)(?:\\r\\n)?" };

static void
test_pattern_compiled_once (void)
{
  GRegex *first = kx::at_pattern_get (&digits);

  g_assert_nonnull (first);
  g_assert_true (kx::at_pattern_get (&digits) == first);
  g_assert_cmpstr (g_regex_get_pattern (first), ==, "(\\d+)");
  g_assert_true (kx::at_pattern_get (&cfun_reply) != first);
}

static kx::AtPattern raced { "\\+RACE: (\\d+)", G_REGEX_RAW };

static gpointer
get_raced (gpointer)
{
  return kx::at_pattern_get (&raced);
}

/* Threads racing on the first use all get the same regex. */
static void
test_pattern_first_use_from_threads (void)
{
  std::vector<GThread *> threads;
  for (int i = 0; i < 8; i++)
    threads.push_back (g_thread_new ("first-use", get_raced, NULL));

  GRegex *seen = NULL;
  for (GThread *thread : threads) {
    gpointer regex = g_thread_join (thread);
    g_assert_nonnull (regex);
    if (!seen)
      seen = static_cast<GRegex *> (regex);
    g_assert_true (regex == seen);
  }
  g_assert_cmpint (g_regex_get_compile_flags (seen) & G_REGEX_RAW, ==, G_REGEX_RAW);
}

static void
test_match_reply (void)
{
  g_autoptr (GMatchInfo) match_info = NULL;
  g_autoptr (GError) error = NULL;

  g_assert_true (kx::regex_match_reply (&cfun_reply, "+CFUN: 4\r\n", &match_info, &error,
                                        KX_CORE_ERROR_FAILED, "no +CFUN in '%s'", "x"));
  g_assert_no_error (error);
  g_autofree char *state = g_match_info_fetch (match_info, 1);
  g_assert_cmpstr (state, ==, "4");

  /* No match is ours to report, with the caller's code and message; the
   * match info is stored all the same. */
  g_clear_pointer (&match_info, g_match_info_free);
  g_assert_false (kx::regex_match_reply (&cfun_reply, "+COPS: 0", &match_info, &error,
                                         KX_CORE_ERROR_INVALID_ARGS, "no +CFUN in '%s'", "+COPS: 0"));
  kx::test::assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS, "no +CFUN in '+COPS: 0'");
  g_assert_nonnull (match_info);
}

static void
test_for_each_match_in (void)
{
  g_autoptr (GError) error = NULL;
  std::vector<std::string> seen;

  g_assert_true (kx::for_each_match_in (&digits, "1,22,333,4444", &error, [&] (GMatchInfo *mi) {
    g_autofree char *text = g_match_info_fetch (mi, 1);
    seen.push_back (text);
    return seen.size () < 3;    /* stops the walk after the third */
  }));
  g_assert_no_error (error);
  g_assert_cmpuint (seen.size (), ==, 3);
  g_assert_cmpstr (seen[2].c_str (), ==, "333");

  g_assert_false (kx::for_each_match_in (&digits, "none here", &error, [] (GMatchInfo *) {
    g_assert_not_reached ();
    return true;
  }));
  g_assert_no_error (error);
}

static void
test_text_rows (void)
{
  static const kx::TextRow<int> rows[] = { { "IP", 1 }, { "IPV6", 2 }, { "IP", 3 } };

  g_assert_cmpint (kx::value_from_text (rows, "IPV6", -1), ==, 2);
  g_assert_cmpint (kx::value_from_text (rows, "IP", -1), ==, 1);   /* first row wins */
  g_assert_cmpint (kx::value_from_text (rows, "ip", -1), ==, -1);  /* case matters */
  g_assert_cmpint (kx::value_from_text (rows, NULL, -1), ==, -1);
  g_assert_cmpstr (kx::text_from_value (rows, 3), ==, "IP");
  g_assert_null (kx::text_from_value (rows, 9));
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);

  g_test_add_func ("/at-toolkit/pattern/compiled-once", test_pattern_compiled_once);
  g_test_add_func ("/at-toolkit/pattern/first-use-from-threads", test_pattern_first_use_from_threads);
  g_test_add_func ("/at-toolkit/match-reply", test_match_reply);
  g_test_add_func ("/at-toolkit/for-each-match-in", test_for_each_match_in);
  g_test_add_func ("/at-toolkit/text-rows", test_text_rows);

  return g_test_run ();
}
