#include "kx-test-helpers-private.h"

#include "kx-common-lists.h"

void
kx_test_helpers_compare_bands (GArray            *bands,
                               const KXModemBand *expected_bands,
                               guint              n_expected_bands)
{
  if (expected_bands && n_expected_bands > 0) {
    g_assert (bands);
    kx_common_bands_garray_sort (bands);
    g_autofree char *bands_str =
      kx_common_build_bands_string ((const KXModemBand *) (gpointer) bands->data, bands->len);

    g_autoptr (GArray) expected_bands_array =
      g_array_sized_new (FALSE, FALSE, sizeof (KXModemBand), n_expected_bands);
    g_array_append_vals (expected_bands_array, expected_bands, n_expected_bands);
    kx_common_bands_garray_sort (expected_bands_array);
    g_autofree char *expected_bands_str =
      kx_common_build_bands_string ((const KXModemBand *) (gpointer) expected_bands_array->data,
                                    expected_bands_array->len);

    /* Texts of sorted lists: equal exactly when the bands and their repeats
     * are. */
    g_assert_cmpstr (bands_str, ==, expected_bands_str);
  } else
    g_assert (!bands);
}
