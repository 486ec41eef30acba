/* Two collections compared as sets that count repeats. */

#include "kx-test-same-set.h"

#include <vector>

namespace kx::test {

void
assert_same_set_of_indices (gsize n_got, gsize n_expected, const std::function<bool (gsize, gsize)> &same,
                            const std::function<char *(bool, gsize)> &describe, Where where,
                            const char *what)
{
  /* Each got element takes the first equal expected one that no other has
   * taken, so a repeat must be expected twice. */
  std::vector<bool> taken (n_expected, false);
  // Unmatched got elements gather here as " [x], [y]": a blank comes before the first entry, and a
  // comma and blank before each of the rest.
  g_autoptr (GString) extra = g_string_new (NULL);
  for (gsize i = 0; i < n_got; i++) {
    gsize j = 0;
    // Scans for the first untaken expected element equal to got element i. With got {a, a} and
    // expected {a}, the second a ends with j == n_expected and is listed as extra.
    while (j < n_expected && (taken[j] || !same (i, j)))
      j++;
    if (j < n_expected) {
      taken[j] = true;
      continue;
    }
    g_autofree char *text = describe (true, i);
    g_string_append_printf (extra, "%s[%s]", extra->len ? ", " : " ", text);
  }
  g_autoptr (GString) missing = g_string_new (NULL);
  for (gsize j = 0; j < n_expected; j++) {
    if (taken[j])
      continue;
    g_autofree char *text = describe (false, j);
    g_string_append_printf (missing, "%s[%s]", missing->len ? ", " : " ", text);
  }
  // Nothing missing and nothing extra means every element matched one to one, counts included.
  if (!missing->len && !extra->len)
    return;

  // For instance "flags: got 2 elements, expected 1; missing: none; extra: [a]".
  g_autofree char *message = g_strdup_printf ("%s%sgot %" G_GSIZE_FORMAT " elements, expected %" G_GSIZE_FORMAT
                                              "; missing:%s; extra:%s",
                                              what ? what : "", what ? ": " : "", n_got, n_expected,
                                              missing->len ? missing->str : " none",
                                              extra->len ? extra->str : " none");
  // Reported at where, so the failure names the caller's file, line and function.
  g_assertion_message (G_LOG_DOMAIN, where.file_name (), (int) where.line (), where.function_name (), message);
}

} // namespace kx::test
