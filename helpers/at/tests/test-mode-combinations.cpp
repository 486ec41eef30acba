/* Mode combinations from AcT numbers, over a numbering of the test's own. */

#include "kx-mode-combinations-private.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "kx-test-arrays.h"

static constexpr KXModemMode M0 = KX_MODEM_MODE_NONE;
static constexpr KXModemMode M2 = KX_MODEM_MODE_2G;
static constexpr KXModemMode M4 = KX_MODEM_MODE_3G;
static constexpr KXModemMode M6 = KX_MODEM_MODE_2G | KX_MODEM_MODE_3G;
static constexpr KXModemMode M8 = KX_MODEM_MODE_4G;
static constexpr KXModemMode M12 = KX_MODEM_MODE_3G | KX_MODEM_MODE_4G;

/* 0: 3G+4G, 1: 2G, 2: 2G+3G, 3: 4G, 4: 3G. */
static constexpr KXModemMode test_modes[] = { M12, M2, M6, M8, M4 };

// Collects skip reports in order; its address doubles as the log_object passed to the builder, so
// record_skip can check it got that same pointer back.
static std::vector<std::string> skipped;

// Called through the table for each skipped value. The reason strings are indexed by the integer
// value of kx::ActSkip, so their order must follow that enum.
static void
record_skip (gpointer log_object, kx::ActSkip why, guint value)
{
  g_assert_true (log_object == &skipped);
  static const char *const reasons[] = { "selectable", "preferred", "not-single" };
  skipped.push_back (std::string (reasons[(int) why]) + " " + std::to_string (value));
}

// An AcT value is an index into test_modes, so 0 to 4 are valid and 5 or more are skipped.
static constexpr kx::ActTable test_table { test_modes, record_skip };

static void
test_build (void)
{
  // In the first row, selectable 1, 2, 0 give 2G, 2G+3G and 3G+4G in that order. A single mode
  // gets only its plain entry; a multi-mode set gets its plain entry, then one entry per preferred
  // value, in preferred-list order, whose single mode lies inside it: 4G is outside 2G+3G, so
  // {M6,M2} and {M6,M4} follow. With no multi-mode set, as in the {1}/{9} row, preferred values
  // are not examined, so 9 logs nothing.
  static const struct {
    std::initializer_list<guint32>           selectable;
    gboolean                                 has_preferred;
    std::initializer_list<guint32>           preferred;
    std::initializer_list<KXModeCombination> combinations;
    std::initializer_list<const char *>      skips;
  } cases[] = {
    /* In list order; preferred values only for sets of several modes, and
     * only single modes inside the set. */
    { { 1, 2, 0 }, TRUE, { 3, 1, 4 }, { { M2, M0 }, { M6, M0 }, { M6, M2 }, { M6, M4 }, { M12, M0 }, { M12, M8 },
                                         { M12, M4 } }, {} },
    { { 2 }, FALSE, {}, { { M6, M0 } }, {} },
    { { 1 }, TRUE, { 9 }, { { M2, M0 } }, {} },
    { { 5, 2 }, TRUE, { 0, 2, 5, 1 }, { { M6, M0 }, { M6, M2 } },
      { "selectable 5", "not-single 0", "not-single 2", "preferred 5" } },
    { { 7 }, TRUE, { 1 }, {}, { "selectable 7" } },
    { {}, TRUE, { 1 }, {}, {} },
  };
  for (const auto &c : cases) {
    skipped.clear ();
    g_autoptr (GArray) selectable = kx::test::array_of (c.selectable);
    g_autoptr (GArray) preferred = c.has_preferred ? kx::test::array_of (c.preferred) : NULL;
    // &skipped is the log_object handed back to record_skip.
    g_autoptr (GArray) combinations = kx::act_combinations_build (test_table, selectable, preferred, &skipped);
    kx::test::assert_array_is (combinations, c.combinations);
    g_assert_cmpuint (skipped.size (), ==, c.skips.size ());
    guint i = 0;
    for (const char *skip : c.skips)
      g_assert_cmpstr (skipped[i++].c_str (), ==, skip);
  }
}

static void
test_lookups (void)
{
  // The starting values show that a failed lookup leaves its output alone: value keeps 3 and modes
  // keeps M12 after the false calls.
  guint value = 99;
  KXModemMode modes = M0;

  g_assert_true (kx::act_value_from_modes (test_table, M8, &value));
  g_assert_cmpuint (value, ==, 3);
  g_assert_false (kx::act_value_from_modes (test_table, M2 | M8, &value));
  g_assert_false (kx::act_value_from_modes (test_table, M0, &value));
  g_assert_cmpuint (value, ==, 3);

  g_assert_true (kx::act_modes_from_value (test_table, 0, &modes));
  g_assert_cmpuint (modes, ==, M12);
  g_assert_false (kx::act_modes_from_value (test_table, 5, &modes));
  g_assert_false (kx::act_modes_from_value (test_table, G_MAXUINT, &modes));
  g_assert_cmpuint (modes, ==, M12);

  // mode_count counts set bits, so KX_MODEM_MODE_ANY counts 32.
  g_assert_cmpuint (kx::mode_count (M0), ==, 0);
  g_assert_cmpuint (kx::mode_count (M12), ==, 2);
  g_assert_cmpuint (kx::mode_count (KX_MODEM_MODE_ANY), ==, 32);
}

static void
test_widest_any (void)
{
  // Only combinations whose second member is M0 compete, and the one with the most modes wins. In
  // the first row M6 and M12 tie at two modes and the earlier M6 wins, while {M12, M4} never
  // counts. No candidate, an empty array or NULL gives M0.
  static const struct {
    std::initializer_list<KXModeCombination> combinations;
    KXModemMode                              widest;
  } cases[] = {
    { { { M2, M0 }, { M12, M4 }, { M4, M0 }, { M6, M0 }, { M12, M0 } }, M6 },
    { { { M12, M4 } }, M0 },
    { {}, M0 },
  };
  for (const auto &c : cases) {
    g_autoptr (GArray) combinations = kx::test::array_of (c.combinations);
    g_assert_cmpuint (kx::mode_combinations_widest_any (combinations), ==, c.widest);
  }
  g_assert_cmpuint (kx::mode_combinations_widest_any (NULL), ==, M0);
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);
  g_test_add_func ("/mode-combinations/build", test_build);
  g_test_add_func ("/mode-combinations/lookups", test_lookups);
  g_test_add_func ("/mode-combinations/widest-any", test_widest_any);
  return g_test_run ();
}
