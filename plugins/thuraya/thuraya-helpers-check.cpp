/* thuraya-helpers-check: the Thuraya +CPMS=? answer. */

#include "kx-enums.h"
#include "kx-test-same-set.h"
#include "kx-test-self-check.h"
#include "kx-thuraya-sms.h"

static char *
describe_storage (guint storage)
{
  const char *name = kx_sms_storage_get_string ((KXSmsStorage) storage);
  return name ? g_strdup (name) : g_strdup_printf ("%u", storage);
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

  static const guint storages[] = {
    KX_SMS_STORAGE_MT, KX_SMS_STORAGE_SM, KX_SMS_STORAGE_BM, KX_SMS_STORAGE_ME, KX_SMS_STORAGE_SR,
  };
  kx::test::assert_same_set (kx::test::array_elements<guint> (mem1), storages, describe_storage);
  kx::test::assert_same_set (kx::test::array_elements<guint> (mem2), storages, describe_storage);
  kx::test::assert_same_set (kx::test::array_elements<guint> (mem3), storages, describe_storage);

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
