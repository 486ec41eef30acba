/*
 * Maps CDMA band-class and band texts to numbers and letters. A small table pairs class digits and
 * letters with band classes 1 and 2, and band_class_of looks up one character in it,
 * case-insensitively. The class parser reads only the first character, while the band parser first
 * skips one leading P or C, recording its class, before reading the band letter.
 */
#include "kx-cdma-band.h"

#include "kx-precondition-private.h"

namespace {

struct BandClassLetter {
  char  letter;
  guint band_class;
};

} // namespace

/* Cellular (800 MHz) is class 1, PCS (1900 MHz) class 2. */
static constexpr BandClassLetter band_class_letters[] = {
  { '1', 1 }, { 'C', 1 },
  { '2', 2 }, { 'P', 2 },
};

static guint
band_class_of (char c)
{
  for (const BandClassLetter &row : band_class_letters) {
    if (row.letter == g_ascii_toupper (c))
      return row.band_class;
  }
  return 0;
}

guint
kx_cdma_normalize_class (const char *orig_class)
{
  KX_RETURN_VAL_IF_FAIL (orig_class != NULL, '0');
  return band_class_of (orig_class[0]);
}

char
kx_cdma_normalize_band (const char *long_band,
                        guint      *out_class)
{
  KX_RETURN_VAL_IF_FAIL (long_band != NULL, 'Z');

  const char *p = long_band;
  const char first = g_ascii_toupper (*p);
  // Only P or C counts as a class prefix here, so "1A" yields 'Z' and "P" alone stores class 2 and
  // still yields 'Z'.
  if (first == 'P' || first == 'C') {
    if (out_class)
      *out_class = band_class_of (first);
    p++;
  }

  const char band = g_ascii_toupper (*p);
  return (band >= 'A' && band <= 'F') ? band : 'Z';
}
