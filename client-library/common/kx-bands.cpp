#include "kx-common-lists.h"

#include "kx-precondition-private.h"

/* Band classes are numeric ranges, so they also cover values that have no
 * row of their own. */

gboolean
kx_common_band_is_gsm (KXModemBand band)
{
  return (band >= 1 && band <= 4) || (band >= 14 && band <= 20);
}

gboolean
kx_common_band_is_utran (KXModemBand band)
{
  return (band >= 5 && band <= 13) || (band >= 210 && band <= 232);
}

gboolean
kx_common_band_is_eutran (KXModemBand band)
{
  return band >= 31 && band <= 101;
}

gboolean
kx_common_band_is_cdma (KXModemBand band)
{
  return band >= 128 && band <= 148;
}

static gint
band_cmp (gconstpointer a, gconstpointer b)
{
  guint32 x = *(const guint32 *) a;
  guint32 y = *(const guint32 *) b;
  return (x > y) - (x < y);
}

gboolean
kx_common_bands_garray_cmp (GArray *a, GArray *b)
{
  KX_RETURN_VAL_IF_FAIL (a != NULL, FALSE);
  KX_RETURN_VAL_IF_FAIL (b != NULL, FALSE);

  if (a->len != b->len)
    return FALSE;

  /* Same values with the same repeats in any order: compare sorted copies,
   * leaving the caller's arrays as they are. */
  g_autoptr (GArray) sorted_a = g_array_copy (a);
  g_autoptr (GArray) sorted_b = g_array_copy (b);
  g_array_sort (sorted_a, band_cmp);
  g_array_sort (sorted_b, band_cmp);
  for (guint i = 0; i < a->len; i++)
    if (g_array_index (sorted_a, guint32, i) != g_array_index (sorted_b, guint32, i))
      return FALSE;
  return TRUE;
}

gboolean
kx_common_bands_garray_lookup (GArray *bands, KXModemBand band)
{
  KX_RETURN_VAL_IF_FAIL (bands != NULL, FALSE);

  for (guint i = 0; i < bands->len; i++)
    if (g_array_index (bands, guint32, i) == (guint32) band)
      return TRUE;
  return FALSE;
}

void
kx_common_bands_garray_sort (GArray *bands)
{
  KX_RETURN_IF_FAIL (bands != NULL);
  g_array_sort (bands, band_cmp);
}
