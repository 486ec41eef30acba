/* The Sierra !SCACT? parser beyond the recorded answers of the self-check:
 * order, the lines it reads, and the errors. */

#include "kx-errors.h"
#include "kx-sierra-pdp.h"
#include "kx-test-errors.h"

using kx::test::assert_error;

static void
test_sorted (void)
{
  g_autoptr (GError) error = NULL;
  // The reply is out of order, holds a +CGACT line and a trailing OK that are not read, and a
  // !SCACT line with no space after the colon; only the three !SCACT contexts come back, by rising
  // CID.
  GList *list = kx_sierra_parse_scact_read_response ("!SCACT: 5,0\r\n!SCACT: 1,1\r\n+CGACT: 2,1\r\n!SCACT:3,0\r\nOK",
                                                     &error);
  g_assert_no_error (error);

  static const KX3gppPdpContextActive expected[] = { { 1, TRUE }, { 3, FALSE }, { 5, FALSE } };
  g_assert_cmpuint (g_list_length (list), ==, G_N_ELEMENTS (expected));
  guint i = 0;
  // Checks position by position, so the order is tested as well as the contents.
  for (GList *l = list; l; l = l->next, i++) {
    const auto *pdp = static_cast<const KX3gppPdpContextActive *> (l->data);
    g_assert_cmpuint (pdp->cid, ==, expected[i].cid);
    g_assert_cmpuint (pdp->active, ==, expected[i].active);
  }
  kx_3gpp_pdp_context_active_list_free (list);
}

static void
test_no_contexts (void)
{
  // No reply, an empty one, OK alone, and only lines of another tag each give NULL with no error
  // set.
  static const char *const replies[] = { NULL, "", "OK", "+CGACT: 1,1\r\n" };
  for (const char *reply : replies) {
    g_autoptr (GError) error = NULL;
    g_assert_null (kx_sierra_parse_scact_read_response (reply, &error));
    g_assert_no_error (error);
  }
}

static void
test_errors (void)
{
  // A state of 2 and a CID too long to read each fail the whole reply, and the message quotes the
  // reply in full.
  static const struct {
    const char *reply;
    const char *message;
  } rows[] = {
    { "!SCACT: 1,0\r\n!SCACT: 4,2\r\n",
      "Couldn't properly parse list of active/inactive PDP contexts. "
      "Couldn't parse context status from reply: '!SCACT: 1,0\r\n!SCACT: 4,2\r\n'" },
    { "!SCACT: 99999999999,1",
      "Couldn't properly parse list of active/inactive PDP contexts. "
      "Couldn't parse CID from reply: '!SCACT: 99999999999,1'" },
  };
  for (const auto &row : rows) {
    g_autoptr (GError) error = NULL;
    /* No partial list. */
    g_assert_null (kx_sierra_parse_scact_read_response (row.reply, &error));
    assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, row.message);
  }
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);
  g_test_add_func ("/sierra/pdp/sorted", test_sorted);
  g_test_add_func ("/sierra/pdp/no-contexts", test_no_contexts);
  g_test_add_func ("/sierra/pdp/errors", test_errors);
  return g_test_run ();
}
