/* The Thuraya +CPMS=? parser beyond the recorded answer of the self-check:
 * storage words, empty lists and the errors. */

#include "kx-enums.h"
#include "kx-errors.h"
#include "kx-test-errors.h"
#include "kx-thuraya-sms.h"

using kx::test::assert_error;

static void
test_storages (void)
{
  // Unused storage slots stay zero; only the first lengths[i] entries are compared.
  static const struct {
    const char *reply;
    guint       storages[3][3];
    guint       lengths[3];
  } rows[] = {
    { "+CPMS: \"SM\",\"XX\" \"TA\",\"ME\" \"MT\"",
      { { KX_SMS_STORAGE_SM, KX_SMS_STORAGE_UNKNOWN }, { KX_SMS_STORAGE_TA, KX_SMS_STORAGE_ME }, { KX_SMS_STORAGE_MT } },
      { 2, 2, 1 } },
    /* Words are upper case; a list without a quoted word is empty. */
    { "+CPMS:   \"sm\"  SM  \"SR\",\"BM\"\r\n",
      { { KX_SMS_STORAGE_UNKNOWN }, { }, { KX_SMS_STORAGE_SR, KX_SMS_STORAGE_BM } },
      { 1, 0, 2 } },
  };
  for (const auto &row : rows) {
    g_autoptr (GError) error = NULL;
    GArray *mems[3] = { NULL, NULL, NULL };
    g_assert_true (kx_thuraya_3gpp_parse_cpms_test_response (row.reply, &mems[0], &mems[1], &mems[2], &error));
    g_assert_no_error (error);
    for (guint i = 0; i < 3; i++) {
      // The length is checked first, so the loop below never indexes past the array.
      g_assert_cmpuint (mems[i]->len, ==, row.lengths[i]);
      for (guint j = 0; j < row.lengths[i]; j++)
        g_assert_cmpuint (g_array_index (mems[i], guint, j), ==, row.storages[i][j]);
      // Each output is a separate array, released one by one.
      g_array_unref (mems[i]);
    }
  }
}

static void
test_errors (void)
{
  static const struct {
    const char *reply;
    const char *message;
  } rows[] = {
    { NULL, "Couldn't split +CPMS response" },
    { "+CPMS: (\"SM\",\"ME\"),(\"SM\"),(\"SM\")", "Couldn't parse +CPMS response: invalid number of groups (1 != 3)" },
    { "+CPMS: \"SM\" \"SM\" \"SM\" \"SM\"", "Couldn't parse +CPMS response: invalid number of groups (4 != 3)" },
    { "+CPMS:", "Couldn't parse +CPMS response: invalid number of groups (0 != 3)" },
  };
  for (const auto &row : rows) {
    g_autoptr (GError) error = NULL;
    GArray *mem1 = NULL;
    GArray *mem2 = NULL;
    GArray *mem3 = NULL;
    // The parenthesised form has no blank between its groups, so it counts as a single group ("1
    // != 3").
    g_assert_false (kx_thuraya_3gpp_parse_cpms_test_response (row.reply, &mem1, &mem2, &mem3, &error));
    assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, row.message);
    // The parser writes its outputs only on success, so they keep the NULL they started with.
    g_assert_null (mem1);
    g_assert_null (mem2);
    g_assert_null (mem3);
  }
}

static void
test_missing_output (void)
{
  // The pattern matches the abort message naming the function and the failed condition; mem1 is
  // given, so the mem2 check is the one that trips.
  kx::test::assert_aborts ("*kx_thuraya_3gpp_parse_cpms_test_response*mem2 != NULL*", [] {
    GArray *mem = NULL;
    kx_thuraya_3gpp_parse_cpms_test_response ("+CPMS: \"SM\" \"SM\" \"SM\"", &mem, NULL, &mem, NULL);
  });
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);
  g_test_add_func ("/thuraya/sms/storages", test_storages);
  g_test_add_func ("/thuraya/sms/errors", test_errors);
  g_test_add_func ("/thuraya/sms/missing-output", test_missing_output);
  return g_test_run ();
}
