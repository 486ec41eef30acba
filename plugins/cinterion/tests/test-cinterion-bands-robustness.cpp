/* The ^SCFG band parsers on every truncation, single-byte mutations and
 * oversized copies of the recorded responses, and the band-mask builder on
 * every band value and on huge lists: a result or a clear error, never a
 * crash, an over-read or an unbounded loop. */

#include <cstring>
#include <vector>

#include "kx-cinterion-bands.h"
#include "kx-cinterion-recorded-private.h"
#include "kx-errors.h"
#include "kx-test-robustness.h"

using namespace kx::test::cinterion;

namespace {

struct Row {
  const char                 *name;
  const char                 *response;
  KXCinterionModemFamily      modem_family;
  KXModemCharset              charset;
  gboolean                    query;
  KXCinterionRadioBandFormat  format;   /* of a query */
};

} // namespace

static constexpr auto DEFAULT = KX_CINTERION_MODEM_FAMILY_DEFAULT;
static constexpr auto PLS62 = KX_CINTERION_MODEM_FAMILY_PLS62;
static constexpr auto SINGLE = KX_CINTERION_RADIO_BAND_FORMAT_SINGLE;
static constexpr auto MULTIPLE = KX_CINTERION_RADIO_BAND_FORMAT_MULTIPLE;

static const Row rows[] = {
  { "test/r1", scfg_test_r1, DEFAULT, KX_MODEM_CHARSET_UNKNOWN, FALSE, SINGLE },
  { "test/r2", scfg_test_r2, DEFAULT, KX_MODEM_CHARSET_UNKNOWN, FALSE, SINGLE },
  { "test/r3", scfg_test_r3, PLS62, KX_MODEM_CHARSET_GSM, FALSE, SINGLE },
  { "test/r3-ucs2", scfg_test_r3_ucs2, PLS62, KX_MODEM_CHARSET_UCS2, FALSE, SINGLE },
  { "test/r4", scfg_test_r4, DEFAULT, KX_MODEM_CHARSET_GSM, FALSE, SINGLE },
  { "response/single", scfg_response_single_2g, DEFAULT, KX_MODEM_CHARSET_UNKNOWN, TRUE, SINGLE },
  { "response/r5", scfg_response_r5, PLS62, KX_MODEM_CHARSET_GSM, TRUE, MULTIPLE },
  { "response/r5-ucs2", scfg_response_r5_ucs2, PLS62, KX_MODEM_CHARSET_UCS2, TRUE, MULTIPLE },
  { "response/r6", scfg_response_r6, DEFAULT, KX_MODEM_CHARSET_GSM, TRUE, MULTIPLE },
};

static kx::test::TextParser
parser_of (const Row &row)
{
  return [&row] (const char *text) {
    g_autoptr (GArray) bands = NULL;
    g_autoptr (GError) error = NULL;
    gboolean ok;
    if (row.query) {
      ok = kx_cinterion_parse_scfg_response (text, row.modem_family, row.charset, &bands, row.format, &error);
    } else {
      KXCinterionRadioBandFormat format;
      ok = kx_cinterion_parse_scfg_test (text, row.modem_family, row.charset, &bands, &format, &error);
    }
    kx::test::assert_outcome (ok, error);
    /* A band list is never empty, and is only there on success. */
    g_assert_true (ok ? bands && bands->len > 0 : !bands);
  };
}

static void
test_truncations (gconstpointer data)
{
  const Row &row = *static_cast<const Row *> (data);
  kx::test::parse_truncations (row.response, parser_of (row));
}

static void
test_mutations (gconstpointer data)
{
  const Row &row = *static_cast<const Row *> (data);
  /* The parsers read only the band lines of the long responses. */
  kx::test::parse_mutations (row.response, parser_of (row), "Radio/Band");
}

static void
test_oversized (gconstpointer data)
{
  const Row &row = *static_cast<const Row *> (data);
  kx::test::parse_oversized (row.response, parser_of (row));
}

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
            const Row row = { "", line, family, charset, query, format };
            kx::test::parse_exact (line, strlen (line), parser_of (row));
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
            kx::test::assert_outcome (ok, error);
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
  for (const Row &row : rows) {
    g_autofree char *truncations = g_strdup_printf ("/cinterion/bands/robustness/truncations/%s", row.name);
    g_autofree char *mutations = g_strdup_printf ("/cinterion/bands/robustness/mutations/%s", row.name);
    g_autofree char *oversized = g_strdup_printf ("/cinterion/bands/robustness/oversized/%s", row.name);
    g_test_add_data_func (truncations, &row, test_truncations);
    g_test_add_data_func (mutations, &row, test_mutations);
    g_test_add_data_func (oversized, &row, test_oversized);
  }
  g_test_add_func ("/cinterion/bands/robustness/hostile-lines", test_hostile_lines);
  g_test_add_func ("/cinterion/bands/robustness/build-band", test_build_band);
  return g_test_run ();
}
