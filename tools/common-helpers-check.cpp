/* common-helpers-check: the key=value parser, the band-array comparison, the
 * number parsers and the hex conversions against fixed inputs. Every case
 * lives in a static table and is registered in table order. */

#include "kx-common.h"

#include <cfloat>
#include <cmath>

/* Key=value text */

namespace {

// One expected pair, in the order the parser must report it.
struct KeyValueEntry {
  const char *key;
  const char *value;
};

struct KeyValueCase {
  const char          *path;
  const char          *text;
  // NULL with n_entries 0 for the empty-string and error cases.
  const KeyValueEntry *entries;
  guint                n_entries;
};

struct KeyValueContext {
  const KeyValueEntry *entries;
  guint                n_entries;
  // Number of callbacks seen so far; also the index of the next expected pair.
  guint                i;
};

} // namespace

static gboolean
common_key_value_test_foreach (const char *key, const char *value, gpointer user_data)
{
  KeyValueContext *ctx = (KeyValueContext *) user_data;

  // A parser reporting more pairs than the table holds fails here, before reading past the
  // entries.
  g_assert_true (ctx->i < ctx->n_entries);
  g_assert_cmpstr (key, ==, ctx->entries[ctx->i].key);
  g_assert_cmpstr (value, ==, ctx->entries[ctx->i].value);
  ctx->i++;
  // TRUE lets the parser go on to the next pair.
  return TRUE;
}

static void
common_key_value_test (gconstpointer data)
{
  const KeyValueCase *c = (const KeyValueCase *) data;
  KeyValueContext ctx = { c->entries, c->n_entries, 0 };
  g_autoptr (GError) error = NULL;

  kx_common_parse_key_value_string (c->text, &error, common_key_value_test_foreach, &ctx);
  g_assert_no_error (error);
  // Catches a parser that stops early or skips pairs; for the empty-string case zero callbacks and
  // no error must both hold.
  g_assert_true (ctx.i == ctx.n_entries);
}

static gboolean
common_key_value_error_test_foreach (const char *, const char *, gpointer)
{
  // Accepts every pair, so only the GError decides whether an error case passes.
  return TRUE;
}

static void
common_key_value_error_test (gconstpointer data)
{
  const KeyValueCase *c = (const KeyValueCase *) data;
  g_autoptr (GError) error = NULL;

  kx_common_parse_key_value_string (c->text, &error, common_key_value_error_test_foreach, NULL);
  g_assert_true (error != NULL);
}

static const KeyValueEntry three_pairs[] = {
  { "key1", "value1" }, { "key2", "value2" }, { "key3", "value3" },
};
static const KeyValueEntry two_strings[] = {
  { "key1", "this is a string" }, { "key2", "and so is this" },
};
static const KeyValueEntry two_empty[] = {
  { "key1", "" }, { "key2", "" },
};

static const KeyValueCase key_value_cases[] = {
  { "/KX/Common/KeyValue/standard", "key1=value1,key2=value2,key3=value3", three_pairs, 3 },
  { "/KX/Common/KeyValue/spaces",
    "  key1 =    value1    ,    \t\tkey2\t=\tvalue2\t,\t\n\nkey3\n=\nvalue3\n", three_pairs, 3 },
  { "/KX/Common/KeyValue/double-quotes", "key1=\"this is a string\",key2=\"and so is this\"", two_strings, 2 },
  { "/KX/Common/KeyValue/single-quotes", "key1='this is a string',key2='and so is this'", two_strings, 2 },
  { "/KX/Common/KeyValue/empty-value", "key1=,key2=\"\"", two_empty, 2 },
  { "/KX/Common/KeyValue/empty-string", "", NULL, 0 },
};

static const KeyValueCase key_value_error_cases[] = {
  { "/KX/Common/KeyValue/Error/no-first-key", "=value1", NULL, 0 },
  { "/KX/Common/KeyValue/Error/no-key", "key1=value1,=value2", NULL, 0 },
  { "/KX/Common/KeyValue/Error/missing-double-quotes-0", "key1=\"value1", NULL, 0 },
  { "/KX/Common/KeyValue/Error/missing-double-quotes-1", "key1=\"value1,key2=\"value2\"", NULL, 0 },
  { "/KX/Common/KeyValue/Error/missing-double-quotes-2", "key1=\"value1\",key2=\"value2", NULL, 0 },
  { "/KX/Common/KeyValue/Error/missing-single-quotes-0", "key1='value1", NULL, 0 },
  { "/KX/Common/KeyValue/Error/missing-single-quotes-1", "key1='value1,key2='value2'", NULL, 0 },
  { "/KX/Common/KeyValue/Error/missing-single-quotes-2", "key1='value1',key2='value2", NULL, 0 },
  { "/KX/Common/KeyValue/Error/missing-comma-0", "key1=value1 key2=value2", NULL, 0 },
  { "/KX/Common/KeyValue/Error/missing-comma-1", "key1=\"value1\" key2=\"value2\"", NULL, 0 },
  { "/KX/Common/KeyValue/Error/missing-comma-2", "key1='value1' key2='value2'", NULL, 0 },
};

/* Band arrays */

namespace {

struct BandArrayCase {
  const char *path;
  gboolean    equal;
  // n_a and n_b count the used slots of the fixed three-element arrays; the empty braces zero the
  // rest.
  guint       n_a;
  guint32     a[3];
  guint       n_b;
  guint32     b[3];
};

} // namespace

static GArray *
band_array_new (const guint32 *bands, guint n_bands)
{
  // Sized for n_bands up front; n_bands 0 gives an empty array.
  GArray *array = g_array_sized_new (FALSE, FALSE, sizeof (guint32), n_bands);
  g_array_append_vals (array, bands, n_bands);
  return array;
}

static void
common_band_array_cmp_test (gconstpointer data)
{
  const BandArrayCase *c = (const BandArrayCase *) data;
  const gboolean equal = c->equal;
  g_autoptr (GArray) a = band_array_new (c->a, c->n_a);
  g_autoptr (GArray) b = band_array_new (c->b, c->n_b);

  // Checked in both argument orders, so a comparison that only works one way round fails.
  g_assert_true (equal == kx_common_bands_garray_cmp (a, b));
  g_assert_true (equal == kx_common_bands_garray_cmp (b, a));
}

static const BandArrayCase band_array_cases[] = {
  { "/KX/Common/BandArray/Cmp/equal-empty", TRUE, 0, {}, 0, {} },
  { "/KX/Common/BandArray/Cmp/equal-one", TRUE, 1, { 1 }, 1, { 1 } },
  { "/KX/Common/BandArray/Cmp/equal-multiple-same-order", TRUE, 3, { 1, 2, 3 }, 3, { 1, 2, 3 } },
  { "/KX/Common/BandArray/Cmp/equal-multiple-different-order", TRUE, 3, { 1, 2, 3 }, 3, { 2, 3, 1 } },
  { "/KX/Common/BandArray/Cmp/different-one", FALSE, 1, { 1 }, 1, { 2 } },
  { "/KX/Common/BandArray/Cmp/different-none", FALSE, 0, {}, 1, { 1 } },
  { "/KX/Common/BandArray/Cmp/different-multiple-1", FALSE, 1, { 1 }, 2, { 1, 2 } },
  { "/KX/Common/BandArray/Cmp/different-multiple-2", FALSE, 1, { 1 }, 2, { 2, 1 } },
};

/* Number parsers. A PRINTED text is the case's value printed at run time:
 * the limits of each type and the extreme doubles. */

namespace {

// LITERAL uses the case's text as given, NULL included; PRINTED builds the text from the value at
// run time.
enum class Text { LITERAL, PRINTED };

template <typename Wide>
struct FieldCase {
  Text        kind;
  const char *text;
  gboolean    accepted;
  // Held in the wider type so values just past the parsed type's limits, such as G_MAXINT + 1, can
  // be written.
  Wide        value;
};

template <typename Wide, typename Narrow>
struct FieldParser {
  // Parses into the narrow type under test, prints a wide value and compares a parsed narrow
  // result with a wide expected value.
  gboolean (*parse) (const char *, Narrow *);
  char    *(*print) (Wide);
  gboolean (*same) (Narrow, Wide);
};

} // namespace

template <typename Wide, typename Narrow, gsize N>
static void
run_field_cases (const FieldParser<Wide, Narrow> &parser, const FieldCase<Wide> (&cases)[N])
{
  for (const FieldCase<Wide> &c : cases) {
    // printed stays NULL for LITERAL cases, so text falls back to c.text, which may itself be NULL
    // to check NULL input.
    g_autofree char *printed = c.kind == Text::PRINTED ? parser.print (c.value) : NULL;
    const char *text = printed ? printed : c.text;
    // Zeroed so nothing uninitialized is read if a failed parse leaves it untouched.
    Narrow num = 0;

    g_test_message ("'%s'", text ? text : "(null)");
    g_assert_true (parser.parse (text, &num) == c.accepted);
    // The value is compared only when the text should be accepted; rejected texts check just the
    // return value.
    if (c.accepted)
      g_assert_true (parser.same (num, c.value));
  }
}

static const FieldCase<gint64> int_cases[] = {
  { Text::LITERAL, NULL, FALSE, 0 },
  { Text::LITERAL, "", FALSE, 0 },
  { Text::LITERAL, "a", FALSE, 0 },
  { Text::LITERAL, "a100", FALSE, 0 },
  { Text::LITERAL, "100a", FALSE, 0 },
  { Text::LITERAL, "\r\n", FALSE, 0 },
  { Text::PRINTED, NULL, FALSE, (gint64) G_MAXINT + 1 },
  { Text::PRINTED, NULL, FALSE, (gint64) G_MININT - 1 },
  { Text::LITERAL, "0", TRUE, 0 },
  { Text::LITERAL, "-100", TRUE, -100 },
  { Text::LITERAL, "100", TRUE, 100 },
  { Text::LITERAL, "-256\r\n", TRUE, -256 },
  { Text::PRINTED, NULL, TRUE, G_MAXINT },
  { Text::PRINTED, NULL, TRUE, G_MININT },
};

static const FieldCase<guint64> uint_cases[] = {
  { Text::LITERAL, NULL, FALSE, 0 },
  { Text::LITERAL, "", FALSE, 0 },
  { Text::LITERAL, "a", FALSE, 0 },
  { Text::LITERAL, "a100", FALSE, 0 },
  { Text::LITERAL, "100a", FALSE, 0 },
  { Text::LITERAL, "-100", FALSE, 0 },
  { Text::LITERAL, "\r\n", FALSE, 0 },
  { Text::PRINTED, NULL, FALSE, (guint64) G_MAXUINT + 1 },
  { Text::LITERAL, "0", TRUE, 0 },
  { Text::LITERAL, "100", TRUE, 100 },
  { Text::LITERAL, "256\r\n", TRUE, 256 },
  { Text::PRINTED, NULL, TRUE, G_MAXUINT },
};

static const FieldCase<gdouble> double_cases[] = {
  { Text::LITERAL, NULL, FALSE, 0 },
  { Text::LITERAL, "", FALSE, 0 },
  { Text::LITERAL, "a", FALSE, 0 },
  { Text::LITERAL, "a100", FALSE, 0 },
  { Text::LITERAL, "100a", FALSE, 0 },
  { Text::LITERAL, "\r\n", FALSE, 0 },
  { Text::LITERAL, "-100", TRUE, -100.0 },
  { Text::LITERAL, "-100.7567", TRUE, -100.7567 },
  { Text::LITERAL, "0", TRUE, 0.0 },
  { Text::LITERAL, "-0.0", TRUE, -0.0 },
  { Text::LITERAL, "0.0", TRUE, 0.0 },
  { Text::LITERAL, "100", TRUE, 100.0 },
  { Text::LITERAL, "100.7567", TRUE, 100.7567 },
  { Text::LITERAL, "100.7567\r\n", TRUE, 100.7567 },
  { Text::PRINTED, NULL, TRUE, DBL_MIN },
  { Text::PRINTED, NULL, TRUE, DBL_MAX },
};

static void
field_parser_int (void)
{
  const FieldParser<gint64, gint> parser = {
    kx_get_int_from_str,
    [] (gint64 v) { return g_strdup_printf ("%" G_GINT64_FORMAT, v); },
    [] (gint read, gint64 expected) -> gboolean { return read == expected; },
  };
  run_field_cases (parser, int_cases);
}

static void
field_parser_uint (void)
{
  const FieldParser<guint64, guint> parser = {
    kx_get_uint_from_str,
    [] (guint64 v) { return g_strdup_printf ("%" G_GUINT64_FORMAT, v); },
    [] (guint read, guint64 expected) -> gboolean { return read == expected; },
  };
  run_field_cases (parser, uint_cases);
}

static void
field_parser_double (void)
{
  /* Both sides of the tolerance: a parser that dropped the fraction or the
   * sign must not pass. */
  const FieldParser<gdouble, gdouble> parser = {
    kx_get_double_from_str,
    [] (gdouble v) { return g_strdup_printf ("%lf", v); },
    [] (gdouble read, gdouble expected) -> gboolean { return fabs (read - expected) < 0.1; },
  };
  run_field_cases (parser, double_cases);
}

namespace {

struct FieldParserCase {
  const char *path;
  void      (*run) (void);
};

} // namespace

static const FieldParserCase field_parser_cases[] = {
  { "/KX/Common/FieldParsers/Int", field_parser_int },
  { "/KX/Common/FieldParsers/Uint", field_parser_uint },
  { "/KX/Common/FieldParsers/Double", field_parser_double },
};

// Registered as a data function, so the table entry selects which parser group to run.
static void
run_field_parser_case (gconstpointer data)
{
  ((const FieldParserCase *) data)->run ();
}

/* Hexadecimal text */

namespace {

struct HexCase {
  const char *path;
  const char *input_hex;
};

} // namespace

static void
common_hexstr2bin_test_success_len (const char *input_hex, gssize input_hex_len)
{
  g_autoptr (GError) error = NULL;
  gsize bin_len = 0;

  // input_hex_len -1 means the whole NUL-terminated string; a positive length decodes only that
  // prefix, e.g. 4 turns "0001" into two bytes.
  g_autofree guint8 *bin = kx_utils_hexstr2bin (input_hex, input_hex_len, &bin_len, &error);
  g_assert_nonnull (bin);
  g_assert_no_error (error);

  g_autofree char *hex = kx_utils_bin2hexstr (bin, bin_len);
  g_assert_nonnull (hex);

  // Compared without regard to case, so the upper- and mixed-case inputs match whatever case
  // bin2hexstr produces; with a length only that many digits are compared.
  if (input_hex_len == -1)
    g_assert_true (g_ascii_strcasecmp (input_hex, hex) == 0);
  else
    g_assert_true (g_ascii_strncasecmp (input_hex, hex, (gsize) input_hex_len) == 0);
}

static void
common_hexstr2bin_test_success (gconstpointer data)
{
  const char *input_hex = ((const HexCase *) data)->input_hex;
  // All lengths are even because each byte needs two digits; 20 is the full length of every
  // success input.
  static const gssize lengths[] = { -1, 20, 18, 16, 14, 12, 10, 8, 6, 4, 2 };

  g_assert_true (kx_utils_ishexstr (input_hex) == TRUE);
  for (gssize len : lengths)
    common_hexstr2bin_test_success_len (input_hex, len);
}

static void
common_hexstr2bin_test_failure (gconstpointer data)
{
  const char *input_hex = ((const HexCase *) data)->input_hex;
  g_autoptr (GError) error = NULL;
  gsize bin_len = 0;

  // Both checks must reject the input: ishexstr and hexstr2bin, which must return NULL and set an
  // error.
  g_assert_true (kx_utils_ishexstr (input_hex) == FALSE);
  g_autofree guint8 *bin = kx_utils_hexstr2bin (input_hex, -1, &bin_len, &error);
  g_assert_null (bin);
  g_assert_nonnull (error);
}

static const HexCase hex_success_cases[] = {
  { "/KX/Common/HexStr/lower-case", "000123456789abcdefff" },
  { "/KX/Common/HexStr/upper-case", "000123456789ABCDEFFF" },
  { "/KX/Common/HexStr/mixed-case", "000123456789AbcDefFf" },
};

static const HexCase hex_failure_cases[] = {
  { "/KX/Common/HexStr/missing-empty", "" },
  { "/KX/Common/HexStr/missing-digits", "012" },
  { "/KX/Common/HexStr/wrong-digits-all", "helloworld" },
  { "/KX/Common/HexStr/wrong-digits-some", "012345k7" },
};

// Needs a path member on Case; the data pointer points into the static table, so it stays valid
// for the whole run.
template <typename Case, gsize N>
static void
add_cases (const Case (&cases)[N], GTestDataFunc func)
{
  for (const Case &c : cases)
    g_test_add_data_func (c.path, &c, func);
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);

  // Tables are registered in this order, and each table in its own order.
  add_cases (key_value_cases, common_key_value_test);
  add_cases (key_value_error_cases, common_key_value_error_test);
  add_cases (band_array_cases, common_band_array_cmp_test);
  add_cases (field_parser_cases, run_field_parser_case);
  add_cases (hex_success_cases, common_hexstr2bin_test_success);
  add_cases (hex_failure_cases, common_hexstr2bin_test_failure);

  return g_test_run ();
}
