/* Splitting texts and data into pieces that each fit one SMS. */

#include <cstring>

#include "kx-common.h"
#include "kx-sms-part-3gpp.h"

// Returns a newly allocated string of count copies of unit, which the caller frees; a count of 0
// gives "".
static char *
repeat (const char *unit, guint count)
{
  GString *str = g_string_new (NULL);
  for (guint i = 0; i < count; i++)
    g_string_append (str, unit);
  return g_string_free (str, FALSE);
}

#define EURO  "\xe2\x82\xac"      /* GSM extension table: two septets */
#define EACUTE "\xc3\xa9"         /* GSM default alphabet: one septet */
#define HAN   "\xe4\xb8\xad"      /* not GSM: UCS2, two octets */
#define EMOJI "\xf0\x9f\x98\x80"  /* above U+FFFF: four octets */

namespace {

/* A text made of runs of one unit, and the pieces expected, as the number
 * of units in each. */
struct SplitCase {
  // Becomes the last part of the test path /sms-split/text/<name>.
  const char   *name;
  // Put once before the units, and expected at the start of the first piece only. The HAN prefix
  // forces UCS2 on an otherwise all-'a' text.
  const char   *prefix;
  const char   *unit;
  guint         count;
  // Nothing in the table is UNKNOWN, so a match also shows that the splitter wrote the encoding.
  KXSmsEncoding encoding;
  // At most three pieces, because the fourth slot must stay 0 as the terminator.
  guint         pieces[4];     /* units per piece, 0-terminated; the prefix
                                * sits in the first */
};

} // namespace

// Worked limits: GSM7 fits 160 septets alone and 153 per piece, so 161 gives 153 + 8. "[" and the
// euro cost two septets each, so 76 (152 septets) fit a piece. UCS2 fits 70 units alone and 67 per
// piece, so HAN + 70 'a' gives HAN + 66, then 4. An emoji takes 4 octets, so 35 fill 140 octets
// and a piece holds 33.
static const SplitCase split_cases[] = {
  { "gsm7-160-one-piece", "", "a", 160, KX_SMS_ENCODING_GSM7, { 160 } },
  { "gsm7-161", "", "a", 161, KX_SMS_ENCODING_GSM7, { 153, 8 } },
  { "gsm7-306", "", "a", 306, KX_SMS_ENCODING_GSM7, { 153, 153 } },
  { "gsm7-307", "", "a", 307, KX_SMS_ENCODING_GSM7, { 153, 153, 1 } },
  /* Measured in septets, not bytes. */
  { "gsm7-160-two-byte-characters", "", EACUTE, 160, KX_SMS_ENCODING_GSM7, { 160 } },
  { "gsm7-80-extension-one-piece", "", "[", 80, KX_SMS_ENCODING_GSM7, { 80 } },
  { "gsm7-81-extension", "", "[", 81, KX_SMS_ENCODING_GSM7, { 76, 5 } },
  { "gsm7-160-extension", "", "[", 160, KX_SMS_ENCODING_GSM7, { 76, 76, 8 } },
  { "gsm7-euro", "", EURO, 100, KX_SMS_ENCODING_GSM7, { 76, 24 } },
  { "ucs2-70-one-piece", HAN, "a", 69, KX_SMS_ENCODING_UCS2, { 69 } },
  { "ucs2-71", HAN, "a", 70, KX_SMS_ENCODING_UCS2, { 66, 4 } },
  { "ucs2-35-surrogate-pairs-one-piece", "", EMOJI, 35, KX_SMS_ENCODING_UCS2, { 35 } },
  { "ucs2-36-surrogate-pairs", "", EMOJI, 36, KX_SMS_ENCODING_UCS2, { 33, 3 } },
};

static void
test_split_text (gconstpointer data)
{
  const SplitCase *c = (const SplitCase *) data;
  // The units and the prefix are joined exactly as the expected pieces are rebuilt below, so each
  // piece can be compared as a whole string.
  g_autofree char *units = repeat (c->unit, c->count);
  g_autofree char *text = g_strconcat (c->prefix, units, NULL);
  KXSmsEncoding encoding = KX_SMS_ENCODING_UNKNOWN;
  g_auto (GStrv) pieces = kx_sms_part_3gpp_util_split_text (text, &encoding);

  g_assert_cmpint (encoding, ==, c->encoding);
  guint n = 0;
  // The loop stops at the 0 in the table; the nonnull check comes first so a short result fails
  // cleanly instead of the comparison reading past the end.
  for (; c->pieces[n]; n++) {
    g_autofree char *body = repeat (c->unit, c->pieces[n]);
    g_autofree char *expected = g_strconcat (n == 0 ? c->prefix : "", body, NULL);
    g_assert_nonnull (pieces[n]);
    g_assert_cmpstr (pieces[n], ==, expected);
  }
  // The splitter must not give more pieces than the table lists.
  g_assert_null (pieces[n]);
}

static void
test_split_text_edges (void)
{
  KXSmsEncoding encoding = KX_SMS_ENCODING_UNKNOWN;

  // A NULL text gives NULL, not an empty vector.
  g_assert_null (kx_sms_part_3gpp_util_split_text (NULL, &encoding));

  // Empty text still gives one empty piece, in GSM7.
  g_auto (GStrv) empty = kx_sms_part_3gpp_util_split_text ("", &encoding);
  g_assert_cmpint (encoding, ==, KX_SMS_ENCODING_GSM7);
  g_assert_cmpuint (g_strv_length (empty), ==, 1);
  g_assert_cmpstr (empty[0], ==, "");

  /* 152 septets and then an escaped character: the cut falls before the
   * escape, never between it and its character. */
  g_autofree char *a152 = repeat ("a", 152);
  // 152 'a' plus the two septets of "]" make 154, over 153, so the whole escape moves to the
  // second piece.
  g_autofree char *text = g_strconcat (a152, "]", "bbbbbbbbbb", NULL);
  g_auto (GStrv) pieces = kx_sms_part_3gpp_util_split_text (text, &encoding);
  g_assert_cmpuint (g_strv_length (pieces), ==, 2);
  g_assert_cmpstr (pieces[0], ==, a152);
  g_assert_cmpstr (pieces[1], ==, "]bbbbbbbbbb");

  /* A surrogate pair is never split. */
  g_autofree char *x66 = repeat ("x", 66);
  // 66 'x' are 132 octets, and the 4-octet emoji would make 136, over the 134 a piece holds.
  g_autofree char *ucs2 = g_strconcat (x66, EMOJI, "yy", HAN, NULL);
  g_auto (GStrv) ucs2_pieces = kx_sms_part_3gpp_util_split_text (ucs2, &encoding);
  /* 66 + 1 + 2 + 1 characters are 142 octets: 132 octets, then the rest. */
  g_assert_cmpint (encoding, ==, KX_SMS_ENCODING_UCS2);
  g_assert_cmpuint (g_strv_length (ucs2_pieces), ==, 2);
  g_assert_cmpstr (ucs2_pieces[0], ==, x66);
  g_assert_cmpstr (ucs2_pieces[1], ==, EMOJI "yy" HAN);
}

/* Every piece, sent as one part of a concatenated message, encodes without
 * overflow, and decoding all parts gives the text back. */
static void
test_pieces_encode (void)
{
  g_autofree char *brackets = repeat ("[", 160);
  g_autofree char *euros = repeat ("a" EURO, 200);
  g_autofree char *mixed = repeat ("Ab" HAN EMOJI, 100);
  // Each text needs more than one piece: 160 brackets are 320 septets, and the other two are well
  // past one piece as well.
  const char *texts[] = { brackets, euros, mixed };

  for (const char *text : texts) {
    KXSmsEncoding encoding = KX_SMS_ENCODING_UNKNOWN;
    g_auto (GStrv) pieces = kx_sms_part_3gpp_util_split_text (text, &encoding);
    const guint n = g_strv_length (pieces);
    g_assert_cmpuint (n, >, 1);

    GString *joined = g_string_new (NULL);
    for (guint i = 0; i < n; i++) {
      // Every part shares reference 77, and carries the piece count as its max and a 1-based
      // sequence, as one concatenated message would.
      g_autoptr (KXSmsPart) part = kx_sms_part_new (KX_SMS_PART_INVALID_INDEX, KX_SMS_PDU_TYPE_SUBMIT);
      kx_sms_part_set_number (part, "+15551234567");
      kx_sms_part_set_encoding (part, encoding);
      kx_sms_part_set_text (part, pieces[i]);
      kx_sms_part_set_concat_reference (part, 77);
      kx_sms_part_set_concat_max (part, n);
      kx_sms_part_set_concat_sequence (part, i + 1);

      guint32 len = 0;
      g_autoptr (GError) error = NULL;
      g_autofree guint8 *pdu = kx_sms_part_3gpp_get_submit_pdu (part, &len, NULL, NULL, &error);
      g_assert_no_error (error);
      // Decoding the PDU just built shows that the piece fit one part and that its sequence number
      // survived.
      g_autoptr (KXSmsPart) back = kx_sms_part_3gpp_new_from_binary_pdu (0, pdu, len, NULL, FALSE, &error);
      g_assert_no_error (error);
      g_assert_cmpuint (kx_sms_part_get_concat_sequence (back), ==, i + 1);
      g_string_append (joined, kx_sms_part_get_text (back));
    }
    g_autofree char *result = g_string_free (joined, FALSE);
    // Joining the decoded texts must give the original back, so no character was lost, doubled or
    // cut in two at a boundary.
    g_assert_cmpstr (result, ==, text);
  }
}

// Worked limits for data: 140 bytes fit one piece, and each piece of longer data holds 134, so 141
// gives 134 + 7 and 269 gives 134 + 134 + 1. Zero length still gives one empty piece.
static void
test_split_data (void)
{
  static const struct {
    gsize len;
    guint n_pieces;
    guint pieces[3];
  } rows[] = {
    { 0, 1, { 0 } }, { 1, 1, { 1 } }, { 140, 1, { 140 } }, { 141, 2, { 134, 7 } },
    { 268, 2, { 134, 134 } }, { 269, 3, { 134, 134, 1 } },
  };
  guint8 data[300];
  // Each byte holds its own index, so a slice taken from the wrong offset fails the memcmp.
  for (gsize i = 0; i < sizeof data; i++)
    data[i] = (guint8) i;

  for (const auto &row : rows) {
    // The zero-length row passes NULL, checking that no data and zero length are accepted
    // together.
    GByteArray **pieces = kx_sms_part_3gpp_util_split_data (row.len ? data : NULL, row.len);
    gsize offset = 0;
    guint n = 0;
    for (; pieces[n]; n++) {
      // This is checked before row.pieces[n] is read, so extra pieces fail here instead of
      // indexing past the array.
      g_assert_cmpuint (n, <, row.n_pieces);
      g_assert_cmpuint (pieces[n]->len, ==, row.pieces[n]);
      g_assert_true (pieces[n]->len == 0 || memcmp (pieces[n]->data, data + offset, pieces[n]->len) == 0);
      offset += pieces[n]->len;
      // The caller owns both the pieces and the array, so each piece is unreffed and the array is
      // freed with g_free.
      g_byte_array_unref (pieces[n]);
    }
    g_assert_cmpuint (n, ==, row.n_pieces);
    g_assert_cmpuint (offset, ==, row.len);
    g_free (pieces);
  }
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);

  for (const auto &c : split_cases) {
    g_autofree char *path = g_strdup_printf ("/sms-split/text/%s", c.name);
    // Each case passes a pointer into the static table, which stays valid until g_test_run runs
    // the tests.
    g_test_add_data_func (path, &c, test_split_text);
  }
  g_test_add_func ("/sms-split/text-edges", test_split_text_edges);
  g_test_add_func ("/sms-split/pieces-encode", test_pieces_encode);
  g_test_add_func ("/sms-split/data", test_split_data);

  return g_test_run ();
}
