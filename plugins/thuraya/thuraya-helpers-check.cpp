/* thuraya-helpers-check: the Thuraya +CPMS=? answer. */

#include "kx-enums.h"
#include "kx-test-self-check.h"
#include "kx-thuraya-sms.h"

static gboolean
is_storage_supported (GArray *supported, KXSmsStorage storage)
{
  for (guint i = 0; i < supported->len; i++) {
    if (g_array_index (supported, guint, i) == (guint) storage)
      return TRUE;
  }
  return FALSE;
}

static void
test_cpms_response_thuraya (void)
{
  /* The three lists, separated by blanks only. */
  const char *reply = "+CPMS: \"MT\",\"SM\",\"BM\",\"ME\",\"SR\", \"MT\",\"SM\",\"BM\",\"ME\",\"SR\", "
                      "\"MT\",\"SM\",\"BM\",\"ME\",\"SR\" ";
  GArray *mem1 = NULL;
  GArray *mem2 = NULL;
  GArray *mem3 = NULL;
  GError *error = NULL;

  g_debug ("Testing thuraya +CPMS=? response...");

  g_assert_true (kx_thuraya_3gpp_parse_cpms_test_response (reply, &mem1, &mem2, &mem3, &error));
  g_assert_no_error (error);

  g_assert_cmpuint (mem1->len, ==, 5);
  g_assert_true (is_storage_supported (mem1, KX_SMS_STORAGE_MT));
  g_assert_true (is_storage_supported (mem1, KX_SMS_STORAGE_SM));
  g_assert_true (is_storage_supported (mem1, KX_SMS_STORAGE_BM));
  g_assert_true (is_storage_supported (mem1, KX_SMS_STORAGE_ME));
  g_assert_true (is_storage_supported (mem1, KX_SMS_STORAGE_SR));
  g_assert_cmpuint (mem2->len, ==, 5);
  g_assert_true (is_storage_supported (mem2, KX_SMS_STORAGE_MT));
  g_assert_true (is_storage_supported (mem2, KX_SMS_STORAGE_SM));
  g_assert_true (is_storage_supported (mem2, KX_SMS_STORAGE_BM));
  g_assert_true (is_storage_supported (mem2, KX_SMS_STORAGE_ME));
  g_assert_true (is_storage_supported (mem2, KX_SMS_STORAGE_SR));
  g_assert_cmpuint (mem3->len, ==, 5);
  g_assert_true (is_storage_supported (mem3, KX_SMS_STORAGE_MT));
  g_assert_true (is_storage_supported (mem3, KX_SMS_STORAGE_SM));
  g_assert_true (is_storage_supported (mem3, KX_SMS_STORAGE_BM));
  g_assert_true (is_storage_supported (mem3, KX_SMS_STORAGE_ME));
  g_assert_true (is_storage_supported (mem3, KX_SMS_STORAGE_SR));

  g_array_unref (mem1);
  g_array_unref (mem2);
  g_array_unref (mem3);
}

/* The one case, in the runner's root suite by name. */
static const kx::test::SelfCheckCase cases[] = {
  { "/test_cpms_response_thuraya", test_cpms_response_thuraya },
};

int
main (int argc, char **argv)
{
  /* No locale: the program runs in the one it starts with. */
  return kx::test::run_self_check (argc, argv, cases, kx::test::SelfCheckLocale::UNCHANGED);
}
