/* The ^SCFG band parsers on truncated, mutated, foreign and oversized copies
 * of the recorded responses, and the band-mask builder on
 * every band value and on huge lists: a result or a clear error, never a
 * crash, an over-read or an unbounded loop. */

#include <vector>

#include "kx-cinterion-bands.h"
#include "kx-cinterion-recorded-private.h"
#include "kx-errors.h"
#include "kx-test-robustness.h"

using namespace kx::test::cinterion;

static constexpr auto DEFAULT = KX_CINTERION_MODEM_FAMILY_DEFAULT;
static constexpr auto PLS62 = KX_CINTERION_MODEM_FAMILY_PLS62;
static constexpr auto SINGLE = KX_CINTERION_RADIO_BAND_FORMAT_SINGLE;
static constexpr auto MULTIPLE = KX_CINTERION_RADIO_BAND_FORMAT_MULTIPLE;

/* A test (=?) or query (?) response read for one modem family and character
 * set, a query in one format. */
static void
parse_scfg (const char *text, gboolean query, KXCinterionModemFamily modem_family, KXModemCharset charset,
            KXCinterionRadioBandFormat format)
{
  g_autoptr (GArray) bands = NULL;
  g_autoptr (GError) error = NULL;
  gboolean ok;
  if (query) {
    ok = kx_cinterion_parse_scfg_response (text, modem_family, charset, &bands, format, &error);
  } else {
    KXCinterionRadioBandFormat read_format;
    ok = kx_cinterion_parse_scfg_test (text, modem_family, charset, &bands, &read_format, &error);
  }
  kx::test::check_outcome (ok, &error);
  /* A band list is never empty, and is only there on success. */
  g_assert_true (ok ? bands && bands->len > 0 : !bands);
}

/* One row's reading, as the runner calls it. */
template <gboolean query, KXCinterionModemFamily modem_family, KXModemCharset charset,
          KXCinterionRadioBandFormat format = SINGLE>
static void
parse_scfg_as (const char *text)
{
  parse_scfg (text, query, modem_family, charset, format);
}

/* The parsers read only the band lines of the long responses: the others
 * are not mutated. */
static const kx::test::RobustnessCase rows[] = {
  { "test/r1", parse_scfg_as<FALSE, DEFAULT, KX_MODEM_CHARSET_UNKNOWN>, { scfg_test_r1 }, "Radio/Band" },
  { "test/r2", parse_scfg_as<FALSE, DEFAULT, KX_MODEM_CHARSET_UNKNOWN>, { scfg_test_r2 }, "Radio/Band" },
  { "test/r3", parse_scfg_as<FALSE, PLS62, KX_MODEM_CHARSET_GSM>, { scfg_test_r3 }, "Radio/Band" },
  { "test/r3-ucs2", parse_scfg_as<FALSE, PLS62, KX_MODEM_CHARSET_UCS2>, { scfg_test_r3_ucs2 }, "Radio/Band" },
  { "test/r4", parse_scfg_as<FALSE, DEFAULT, KX_MODEM_CHARSET_GSM>, { scfg_test_r4 }, "Radio/Band" },
  { "response/single", parse_scfg_as<TRUE, DEFAULT, KX_MODEM_CHARSET_UNKNOWN, SINGLE>, { scfg_response_single_2g },
    "Radio/Band" },
  { "response/r5", parse_scfg_as<TRUE, PLS62, KX_MODEM_CHARSET_GSM, MULTIPLE>, { scfg_response_r5 }, "Radio/Band" },
  { "response/r5-ucs2", parse_scfg_as<TRUE, PLS62, KX_MODEM_CHARSET_UCS2, MULTIPLE>, { scfg_response_r5_ucs2 },
    "Radio/Band" },
  { "response/r6", parse_scfg_as<TRUE, DEFAULT, KX_MODEM_CHARSET_GSM, MULTIPLE>, { scfg_response_r6 }, "Radio/Band" },
};

/* Masks and ranges beyond 32 bits, empty and stray quotes, every line kind. */
static void
test_hostile_lines (void)
{
  static const char *const lines[] = {
    "^SCFG: \"Radio/Band\",(\"1-4294967295\")",
    "^SCFG: \"Radio/Band\",(\"1-4294967296\")",
    "^SCFG: \"Radio/Band\",(-)",
    "^SCFG: \"Radio/Band\",(\"\"-\"\")",
    "^SCFG: \"Radio/Band\",\"\"",
    "^SCFG: \"Radio/Band\",4294967295",
    "^SCFG: \"Radio/Band/4G\",(\"0xFFFFFFFF\"-\"0xFFFFFFFF\"),(\"0-0xFFFFFFFF\")",
    "^SCFG: \"Radio/Band/4G\",(\"x\"-\"x\"),(\"x-x\")",
    "^SCFG: \"Radio/Band/4G\",(-),(-)",
    "^SCFG: \"Radio/Band/4G\",\"FFFFFFFF\",\"FFFFFFFF\"",
    "^SCFG: \"Radio/Band/4G\",\"FFFFFFFFF\",\"1\"",
    "^SCFG: \"Radio/Band/4G\",,",
    "^SCFG: \"Radio/Band/2G\",(\"0030007800FF\"-\"D800DC00\")",
    "^SCFG: \"Radio/Band/2G\",\"D800\"",
    "^SCFG: \"Radio/Band/2G\",\"0x0x1\"",
  };
  static const KXModemCharset charsets[] = {
    KX_MODEM_CHARSET_UNKNOWN, KX_MODEM_CHARSET_GSM, KX_MODEM_CHARSET_UCS2, KX_MODEM_CHARSET_UTF16,
    KX_MODEM_CHARSET_8859_1,
  };
  for (const char *line : lines) {
    for (KXCinterionModemFamily family : { DEFAULT, PLS62 }) {
      for (KXModemCharset charset : charsets) {
        for (const gboolean query : { 0, 1 }) {
          for (KXCinterionRadioBandFormat format : { SINGLE, MULTIPLE }) {
            /* An exact-size heap copy, as in the cases above. */
            g_autofree char *copy = g_strdup (line);
            parse_scfg (copy, query, family, charset, format);
          }
        }
      }
    }
  }
}

/* Every band value, alone and all at once, and a huge list. */
static void
test_build_band (void)
{
  static const guint32 all_ones[4] = { G_MAXUINT32, G_MAXUINT32, G_MAXUINT32, G_MAXUINT32 };
  std::vector<KXModemBand> every_value;
  for (guint value = 0; value <= 400; value++)
    every_value.push_back ((KXModemBand) value);
  every_value.push_back ((KXModemBand) G_MAXUINT32);

  std::vector<std::vector<KXModemBand>> requests;
  for (KXModemBand band : every_value)
    requests.push_back ({ band });
  requests.push_back (every_value);
  requests.push_back (std::vector<KXModemBand> (100000, KX_MODEM_BAND_EGSM));

  for (const auto &request : requests) {
    g_autoptr (GArray) bands = g_array_new (FALSE, FALSE, sizeof (KXModemBand));
    g_array_append_vals (bands, request.data (), (guint) request.size ());
    for (KXCinterionRadioBandFormat format : { SINGLE, MULTIPLE }) {
      for (KXCinterionModemFamily family : { DEFAULT, PLS62, (KXCinterionModemFamily) 77 }) {
        for (const guint32 *supported : { (const guint32 *) NULL, all_ones }) {
          for (gboolean only_2g : { 0, 1 }) {
            g_autoptr (GError) error = NULL;
            guint32 words[4];
            gboolean ok = kx_cinterion_build_band (bands, supported, only_2g, format, family, words, &error);
            kx::test::check_outcome (ok, &error);
          }
        }
      }
    }
  }
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);
  kx::test::add_robustness_cases ("/cinterion/bands/robustness", rows);
  g_test_add_func ("/cinterion/bands/robustness/hostile-lines", test_hostile_lines);
  g_test_add_func ("/cinterion/bands/robustness/build-band", test_build_band);
  return g_test_run ();
}
