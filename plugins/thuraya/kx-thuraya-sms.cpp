/*
 * Parses the +CPMS=? answer that lists its three storage groups without parentheses. It strips the
 * tag, splits the rest at every blank and counts only the non-empty pieces as groups. It fails
 * unless there are exactly three. Each group then becomes its own array through
 * kx::parse_cpms_storage_group. On failure the three outputs are left untouched.
 */
#include "kx-thuraya-sms.h"

#include "kx-3gpp-sms-private.h"
#include "kx-at-toolkit-private.h"
#include "kx-errors.h"
#include "kx-response-text.h"

gboolean
kx_thuraya_3gpp_parse_cpms_test_response (const char  *reply,
                                          GArray     **mem1,
                                          GArray     **mem2,
                                          GArray     **mem3,
                                          GError     **error)
{
  KX_ASSERT_OUTPUT (mem1 != NULL);
  KX_ASSERT_OUTPUT (mem2 != NULL);
  KX_ASSERT_OUTPUT (mem3 != NULL);

  /* "+CPMS: "MT","SM","BM" "MT","SM" "SM" ": the lists are told apart by
   * single blanks only. */
  const char *text = kx_strip_tag (reply, "+CPMS:");
  // A NULL reply also ends here, as the errors test shows.
  if (!text) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Couldn't split +CPMS response");
    return FALSE;
  }

  static constexpr guint N_GROUPS = 3;
  g_auto (GStrv) pieces = g_strsplit (text, " ", -1);
  const char *groups[N_GROUPS] = { NULL };
  guint n_groups = 0;
  for (guint i = 0; pieces[i]; i++) {
    // Runs of blanks, and blanks at either end, leave empty pieces; skipping them lets "+CPMS:
    // \"sm\"  SM  \"SR\"" still give three groups.
    if (!pieces[i][0])
      continue;
    // Counting goes on past three so the error can report the real number, e.g. four quoted words
    // give "4 != 3".
    if (n_groups < N_GROUPS)
      groups[n_groups] = pieces[i];
    n_groups++;
  }
  if (n_groups != N_GROUPS) {
    g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                 "Couldn't parse +CPMS response: invalid number of groups (%u != %u)", n_groups, N_GROUPS);
    return FALSE;
  }

  *mem1 = kx::parse_cpms_storage_group (groups[0]);
  *mem2 = kx::parse_cpms_storage_group (groups[1]);
  *mem3 = kx::parse_cpms_storage_group (groups[2]);
  return TRUE;
}
