/* The set comparison of the tests and checks: a comparison that passes a
 * wrong collection would let a check pass with it, and its failure must
 * name what differs. */

#include <initializer_list>
#include <type_traits>

#include "kx-test-errors.h"
#include "kx-test-same-set.h"

using Values = std::initializer_list<guint>;

static char *
describe_value (guint value)
{
  return g_strdup_printf ("%u", value);
}

static void
test_same (void)
{
  static const struct {
    Values got;
    Values expected;
  } rows[] = {
    { {}, {} },
    { { 1, 2, 3 }, { 3, 1, 2 } },
    { { 2, 1, 2 }, { 2, 2, 1 } },
  };
  for (const auto &row : rows)
    kx::test::assert_same_set (row.got, row.expected, describe_value);
}

namespace {

/* A comparison that must fail, and its message. */
struct Mismatch {
  const char *name;
  Values      got;
  Values      expected;
  const char *failure;
};

} // namespace

static const Mismatch mismatches[] = {
  { "missing", { 1, 2 }, { 1, 2, 3 }, "*got 2 elements, expected 3; missing: [3]; extra: none*" },
  { "extra", { 1, 2, 3 }, { 1, 2 }, "*got 3 elements, expected 2; missing: none; extra: [3]*" },
  /* A repeat stands in for no other element. */
  { "repeat", { 1, 1, 2 }, { 1, 2, 3 }, "*got 3 elements, expected 3; missing: [3]; extra: [1]*" },
  { "repeat-expected", { 1, 2 }, { 1, 1, 2 }, "*missing: [1]; extra: none*" },
  { "several", { 4, 1, 5 }, { 1, 2, 3 }, "*missing: [2], [3]; extra: [4], [5]*" },
  { "nothing-got", {}, { 7 }, "*got 0 elements, expected 1; missing: [7]; extra: none*" },
};

static void
test_mismatch (gconstpointer data)
{
  const auto *m = static_cast<const Mismatch *> (data);
  kx::test::assert_aborts (m->failure, [m] { kx::test::assert_same_set (m->got, m->expected, describe_value); });
}

namespace {

struct Named {
  guint       id;
  const char *name;
};

} // namespace

/* Elements of two types, equal by a function of the caller's: each is
 * described as itself. */
static void
test_other_types (void)
{
  g_autoptr (GArray) got = g_array_new (FALSE, FALSE, sizeof (Named));
  for (const Named &n : { Named { 2, "two" }, Named { 1, "one" } })
    g_array_append_val (got, n);
  static const guint expected[] = { 1, 2 };
  auto describe = [] (const auto &element) -> char * {
    if constexpr (std::is_same_v<std::decay_t<decltype (element)>, Named>)
      return g_strdup (element.name);
    else
      return g_strdup_printf ("id %u", element);
  };
  auto same = [] (const Named &n, guint id) { return n.id == id; };
  kx::test::assert_same_set (kx::test::array_elements<Named> (got), expected, describe, same);

  kx::test::assert_aborts ("*missing: [id 3]; extra: [two]*", [&] {
    static const guint other[] = { 1, 3 };
    kx::test::assert_same_set (kx::test::array_elements<Named> (got), other, describe, same);
  });
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);
  g_test_add_func ("/same-set/same", test_same);
  for (const Mismatch &m : mismatches) {
    g_autofree char *path = g_strdup_printf ("/same-set/mismatch/%s", m.name);
    g_test_add_data_func (path, &m, test_mismatch);
  }
  g_test_add_func ("/same-set/other-types", test_other_types);
  return g_test_run ();
}
