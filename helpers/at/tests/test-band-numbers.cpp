/* Band values and their numbers: 3GPP band numbers, and the numbering of
 * +UACT and +XACT built from them. */

#include "kx-band-numbers-private.h"

#include <initializer_list>

#include "kx-common-lists.h"
#include "kx-errors.h"
#include "kx-test-arrays.h"
#include "kx-test-errors.h"

static void
test_3gpp_numbers (void)
{
  // Each row of the UTRAN table must round-trip, number to band and band back to number, and the
  // band's string must be "utran-" followed by that number.
  for (const kx::NumberedBand &row : kx::utran_bands) {
    g_assert_cmpint (kx::utran_band_from_number (row.number), ==, row.band);
    g_assert_cmpuint (kx::utran_number_from_band (row.band), ==, row.number);
    g_autofree char *nick = g_strdup_printf ("utran-%u", row.number);
    g_assert_cmpstr (kx_modem_band_get_string (row.band), ==, nick);
  }
  /* Every UTRAN band value is in the table. */
  guint n_utran = 0;
  // GEnumValue arrays end with an entry whose value_nick is NULL, which stops the walk; matching
  // the count of UTRAN enum values to the table's length ties the two in size.
  for (const GEnumValue *value = kx_modem_band_values; value->value_nick; value++)
    n_utran += kx_common_band_is_utran ((KXModemBand) value->value);
  g_assert_cmpuint (n_utran, ==, G_N_ELEMENTS (kx::utran_bands));

  // Every E-UTRAN number from 1 to 71 except 15 and 16 has a band whose string is "eutran-" plus
  // that number and which maps back to it.
  for (guint n = 1; n <= 71; n++) {
    const KXModemBand band = kx::eutran_band_from_number (n);
    if (n == 15 || n == 16) {
      g_assert_cmpint (band, ==, KX_MODEM_BAND_UNKNOWN);
      continue;
    }
    g_autofree char *nick = g_strdup_printf ("eutran-%u", n);
    g_assert_cmpstr (kx_modem_band_get_string (band), ==, nick);
    g_assert_cmpuint (kx::eutran_number_from_band (band), ==, n);
  }
  // Numbers outside both tables, 0 and the largest guint included, give UNKNOWN rather than an
  // error.
  for (guint n : { 0u, 72u, 1000u, G_MAXUINT }) {
    g_assert_cmpint (kx::eutran_band_from_number (n), ==, KX_MODEM_BAND_UNKNOWN);
    g_assert_cmpint (kx::utran_band_from_number (n), ==, KX_MODEM_BAND_UNKNOWN);
  }
  /* 45 and 46 lie among the E-UTRAN values but are no band. */
  for (KXModemBand band : { KX_MODEM_BAND_EGSM, KX_MODEM_BAND_CDMA_BC0, KX_MODEM_BAND_ANY, KX_MODEM_BAND_UNKNOWN,
                            (KXModemBand) 45, (KXModemBand) 46 }) {
    // A band with no 3GPP number, or a value that is no band at all, gives 0.
    g_assert_cmpuint (kx::eutran_number_from_band (band), ==, 0);
    g_assert_cmpuint (kx::utran_number_from_band (band), ==, 0);
  }
}

static void
test_act_numbering (void)
{
  // The numbering uses UTRAN numbers as they are and 100 plus the band number for E-UTRAN: band 48
  // gets 148, 49 gets 149 and 66 gets 166. Stopping E-UTRAN at 48 instead of 66 leaves 76 rows
  // instead of 94.
  const auto full = kx::act_band_numbers_upto (66);
  const auto short_ = kx::act_band_numbers_upto (48);
  g_assert_cmpuint (full.size (), ==, 94);
  g_assert_cmpuint (short_.size (), ==, 76);
  g_assert_cmpuint (short_.back ().number, ==, 148);
  g_assert_cmpint (short_.back ().band, ==, KX_MODEM_BAND_EUTRAN_48);
  g_assert_cmpuint (full.back ().number, ==, 166);

  /* One number and one band a row, each a real band. */
  for (gsize i = 0; i < full.size (); i++) {
    g_assert_nonnull (kx_modem_band_get_string (full[i].band));
    g_assert_cmpint (full[i].band, !=, KX_MODEM_BAND_UNKNOWN);
    // The pairwise scan checks that no number and no band repeats, so a lookup in either direction
    // has one answer.
    for (gsize j = 0; j < i; j++) {
      g_assert_cmpuint (full[i].number, !=, full[j].number);
      g_assert_cmpint (full[i].band, !=, full[j].band);
    }
  }

  // 149 exists only in the longer list, and 115 and 15 have no row in it, so both give UNKNOWN.
  g_assert_cmpint (kx::band_from_number (full, 149), ==, KX_MODEM_BAND_EUTRAN_49);
  g_assert_cmpint (kx::band_from_number (short_, 149), ==, KX_MODEM_BAND_UNKNOWN);
  g_assert_cmpint (kx::band_from_number (full, 115), ==, KX_MODEM_BAND_UNKNOWN);
  g_assert_cmpint (kx::band_from_number (full, 810), ==, KX_MODEM_BAND_G810);
  g_assert_cmpint (kx::band_from_number (full, 25), ==, KX_MODEM_BAND_UTRAN_25);
  g_assert_cmpint (kx::band_from_number (full, 15), ==, KX_MODEM_BAND_UNKNOWN);
}

static void
test_append_band_numbers (void)
{
  // Numbers are joined with commas and no trailing one, as DCS, UTRAN_3 and EUTRAN_66 give
  // "1800,3,166". ANY is written as 0 only when alone; beside another band it fails. A band
  // missing from the numbering, such as UTRAN_26, fails naming its string, and a value with no
  // string is named by its number.
  static const struct {
    std::initializer_list<KXModemBand> bands;
    const char                        *text;
    const char                        *error;
  } cases[] = {
    { {}, "", NULL },
    { { KX_MODEM_BAND_ANY }, "0", NULL },
    { { KX_MODEM_BAND_DCS, KX_MODEM_BAND_UTRAN_3, KX_MODEM_BAND_EUTRAN_66 }, "1800,3,166", NULL },
    { { KX_MODEM_BAND_EGSM, KX_MODEM_BAND_ANY }, NULL, "Band unsupported by this plugin: any" },
    { { KX_MODEM_BAND_UTRAN_26 }, NULL, "Band unsupported by this plugin: utran-26" },
    { { (KXModemBand) 45 }, NULL, "Band unsupported by this plugin: 45" },
  };
  for (const auto &c : cases) {
    g_autoptr (GArray) bands = kx::test::array_of (c.bands);
    g_autoptr (GString) text = g_string_new (NULL);
    g_autoptr (GError) error = NULL;
    // Every row uses the numbering that runs up to E-UTRAN 66.
    const gboolean ok = kx::append_band_numbers (text, kx::act_band_numbers_upto (66), bands, &error);
    if (c.error) {
      g_assert_false (ok);
      kx::test::assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_UNSUPPORTED, c.error);
    } else {
      g_assert_true (ok);
      g_assert_cmpstr (text->str, ==, c.text);
    }
  }
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);
  g_test_add_func ("/band-numbers/3gpp-numbers", test_3gpp_numbers);
  g_test_add_func ("/band-numbers/act-numbering", test_act_numbering);
  g_test_add_func ("/band-numbers/append-band-numbers", test_append_band_numbers);
  return g_test_run ();
}
