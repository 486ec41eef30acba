/* The Cinterion command parsers (+CNMI=?, ^SIND, ^SWWAN, ^SGAUTH, ^SMONG,
 * ^SMONI, Prov/Cfg) on truncated, mutated, foreign and oversized copies of
 * the recorded responses, and the ^SGAUTH builder on hostile user
 * names: a result or a clear error, never a crash, an over-read or an
 * unbounded loop. */

#include <iterator>
#include <string>
#include <vector>

#include "kx-cinterion-commands.h"
#include "kx-cinterion-recorded-private.h"
#include "kx-errors.h"
#include "kx-test-errors.h"
#include "kx-test-robustness.h"

using namespace kx::test::cinterion;

using kx::test::check_outcome;

static void
parse_swwan (const char *text)
{
  for (guint cid : { 2u, 3u, 12u }) {
    g_autoptr (GError) error = NULL;
    KXBearerConnectionStatus status = kx_cinterion_parse_swwan_response (text, cid, NULL, &error);
    check_outcome (status != KX_BEARER_CONNECTION_STATUS_UNKNOWN, &error);
  }
}

static void
parse_smoni (const char *text)
{
  guint tech;
  gdouble v[5];
  g_autoptr (GError) error = NULL;
  gboolean ok = kx_cinterion_parse_smoni_query_response (text, &tech, &v[0], &v[1], &v[2], &v[3], &v[4], &error);
  check_outcome (ok, &error);
  g_clear_error (&error);
  g_autoptr (KXSignal) s2 = NULL;
  g_autoptr (KXSignal) s3 = NULL;
  g_autoptr (KXSignal) s4 = NULL;
  ok = kx_cinterion_smoni_response_to_signal_info (text, &s2, &s3, &s4, &error);
  check_outcome (ok, &error);
  g_assert_true (!!s2 + !!s3 + !!s4 <= 1);
}

static void
parse_provcfg (const char *text)
{
  for (KXCinterionModemFamily family : { KX_CINTERION_MODEM_FAMILY_DEFAULT, KX_CINTERION_MODEM_FAMILY_PLS62 }) {
    for (KXModemCharset charset : { KX_MODEM_CHARSET_GSM, KX_MODEM_CHARSET_UCS2 }) {
      guint cid;
      g_autoptr (GError) error = NULL;
      gboolean ok = kx_cinterion_provcfg_response_to_cid (text, family, charset, NULL, &cid, &error);
      check_outcome (ok, &error);
    }
  }
}

/* The parsers whose recorded responses are here; those of the ^SWWAN,
 * ^SMONI and Prov/Cfg tables are added in main(). */
static const kx::test::RobustnessCase parsers[] = {
  { "cnmi", [] (const char *text) {
      GArray *lists[5] = { NULL, NULL, NULL, NULL, NULL };
      g_autoptr (GError) error = NULL;
      gboolean ok = kx_cinterion_parse_cnmi_test (text, &lists[0], &lists[1], &lists[2], &lists[3], &lists[4],
                                                  &error);
      check_outcome (ok, &error);
      for (GArray *list : lists)
        if (list)
          g_array_unref (list);
    },
    { cnmi_test_phs8, cnmi_test_other, "+CNMI: (0-4294967295),(0-65536),(1-0),(,),()" } },
  { "sind", [] (const char *text) {
      g_autofree char *description = NULL;
      guint mode, value;
      g_autoptr (GError) error = NULL;
      gboolean ok = kx_cinterion_parse_sind_response (text, &description, &mode, &value, &error);
      check_outcome (ok, &error);
    },
    { sind_simstatus, "^SIND: \"psinfo\",0,17\r\n" } },
  { "sgauth", [] (const char *text) {
      for (guint cid : { 1u, 2u, 3u, 4u }) {
        g_autofree char *username = NULL;
        KXBearerAllowedAuth auth;
        g_autoptr (GError) error = NULL;
        gboolean ok = kx_cinterion_parse_sgauth_response (text, cid, &auth, &username, &error);
        check_outcome (ok, &error);
      }
    },
    { sgauth_response } },
  { "smong", [] (const char *text) {
      KXModemAccessTechnology tech;
      g_autoptr (GError) error = NULL;
      gboolean ok = kx_cinterion_parse_smong_response (text, &tech, &error);
      check_outcome (ok, &error);
    },
    { smong_g1, smong_g2, smong_g3 } },
};

/* Every byte value in a user name and a password, and long ones: the
 * command quotes them whole. */
/* A PLS62 modem's provider name of 4096 bytes or more is no GSM text
 * though the modem says GSM: it fails to convert, without the critical the
 * conversion keeps for its direct callers. (Other bytes than the pattern's
 * letters and digits never reach the conversion.) */
static void
test_provcfg_not_gsm (void)
{
  const std::string response = "^SCFG: \"MEopMode/Prov/Cfg\",\"" + std::string (4100, 'a') + "\"";
  guint cid = 0;
  g_autoptr (GError) error = NULL;
  g_assert_false (kx_cinterion_provcfg_response_to_cid (response.c_str (), KX_CINTERION_MODEM_FAMILY_PLS62,
                                                        KX_MODEM_CHARSET_GSM, NULL, &cid, &error));
  kx::test::assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS,
                          "Invalid conversion from GSM to UTF-8: Invalid conversion from GSM7");
}

static void
test_build_auth_string (void)
{
  std::string every_byte;
  for (guint byte = 1; byte < 256; byte++)
    every_byte += (char) byte;
  const std::string long_text (100000, 'a');

  for (const char *text : { every_byte.c_str (), long_text.c_str (), "", "\"", "\\" }) {
    for (KXBearerAllowedAuth auth : { KX_BEARER_ALLOWED_AUTH_UNKNOWN, KX_BEARER_ALLOWED_AUTH_NONE,
                                      KX_BEARER_ALLOWED_AUTH_PAP, KX_BEARER_ALLOWED_AUTH_EAP,
                                      (KXBearerAllowedAuth) G_MAXUINT32 }) {
      g_autoptr (KXBearerProperties) config = kx_bearer_properties_new ();
      kx_bearer_properties_set_allowed_auth (config, auth);
      kx_bearer_properties_set_user (config, text);
      kx_bearer_properties_set_password (config, text);
      g_autofree char *command = kx_cinterion_build_auth_string (NULL, KX_CINTERION_MODEM_FAMILY_PLS62, config,
                                                                 G_MAXUINT);
      if (command)
        g_assert_true (g_str_has_prefix (command, "^SGAUTH=4294967295,"));
    }
  }
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);
  std::vector<kx::test::RobustnessCase> rows (std::begin (parsers), std::end (parsers));
  for (guint i = 0; i < G_N_ELEMENTS (swwan_tests); i++)
    if (*swwan_tests[i].response)
      rows.push_back (kx::test::robustness_row ("swwan", i, parse_swwan, swwan_tests[i].response));
  for (guint i = 0; i < G_N_ELEMENTS (smoni_response_tests); i++)
    rows.push_back (kx::test::robustness_row ("smoni", i, parse_smoni, smoni_response_tests[i].str));
  for (guint i = 0; i < G_N_ELEMENTS (provcfg_response_tests); i++)
    rows.push_back (kx::test::robustness_row ("provcfg", i, parse_provcfg, provcfg_response_tests[i].response));
  kx::test::add_robustness_cases ("/cinterion/commands/robustness", rows);
  g_test_add_func ("/cinterion/commands/robustness/build-auth-string", test_build_auth_string);
  g_test_add_func ("/cinterion/commands/robustness/provcfg-not-gsm", test_provcfg_not_gsm);
  return g_test_run ();
}
