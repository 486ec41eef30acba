/* Key=value request text and nicks back to values. */

#include "kx-common.h"

#include "kx-test-errors.h"

namespace {

// One expected callback call: the key and the value the parser must hand over, with quotes removed
// and surrounding whitespace trimmed.
struct Pair {
  const char *key;
  const char *value;
};

// A failing row still lists the pairs delivered before the error: "apn=internet," reports apn and
// then fails on the missing key.
struct KeyValueCase {
  const char *text;
  Pair        pairs[4];     /* expected callback calls, up to a NULL key */
  guint       stop_after;   /* callback returns FALSE on this call (1-based); 0: never */
  const char *error;        /* expected core Failed message, or NULL for success */
};

} // namespace

// Rows cover both quote kinds, a quote of the other kind inside a value, whitespace around keys,
// values and separators, empty values and early stops; "a=1 junk" with stop_after 1 succeeds
// because the callback ends the walk before the junk is examined.
static const KeyValueCase key_value_cases[] = {
  { "apn=internet, user = 'a b' ,text='x,y'",
    { { "apn", "internet" }, { "user", "a b" }, { "text", "x,y" } }, 0, NULL },
  { "apn=internet, user = \"a b\" ,text=\"x,y\"",
    { { "apn", "internet" }, { "user", "a b" }, { "text", "x,y" } }, 0, NULL },
  { "a='it\"s=,',b=\"'\"", { { "a", "it\"s=," }, { "b", "'" } }, 0, NULL },
  { "\t\n k_1-x\t=\nv\n", { { "k_1-x", "v" } }, 0, NULL },
  { "key1=,key2=\"\",key3=", { { "key1", "" }, { "key2", "" }, { "key3", "" } }, 0, NULL },
  { "", {}, 0, NULL },
  { "   \t", {}, 0, NULL },
  { "a=1,b=2", { { "a", "1" } }, 1, NULL },
  { "a=1 junk", { { "a", "1" } }, 1, NULL },
  { "apn=internet,", { { "apn", "internet" } }, 0, "Couldn't find a proper key" },
  { "apn=internet,  ", { { "apn", "internet" } }, 0, "Couldn't find a proper key" },
  { "apn=inter net", { { "apn", "inter" } }, 0, "Unexpected content (net) after value" },
  { "a='x' b='y'", { { "a", "x" } }, 0, "Unexpected content (b='y') after value" },
  { "apn internet", {}, 0, "Couldn't find equal sign separator" },
  { "apn", {}, 0, "Couldn't find equal sign separator" },
  { "_apn=x", {}, 0, "Key must start with alpha/num, starts with '_'" },
  { "=x", {}, 0, "Key must start with alpha/num, starts with '='" },
  { "a=1,,b=2", { { "a", "1" } }, 0, "Key must start with alpha/num, starts with ','" },
  /* The character is quoted whole when it is UTF-8, as \xHH when not. */
  { "\xc3\xa9=1", {}, 0, "Key must start with alpha/num, starts with '\xc3\xa9'" },
  { "\xf0\x9f\x98\x80=1", {}, 0, "Key must start with alpha/num, starts with '\xf0\x9f\x98\x80'" },
  { "\xe9t\xe9=1", {}, 0, "Key must start with alpha/num, starts with '\\xE9'" },
  { "a=1 \xff", { { "a", "1" } }, 0, "Unexpected content (\\xFF) after value" },
  { "user='abc", {}, 0, "Unmatched quotes in string value" },
  { "a=1,b=\"x'", { { "a", "1" } }, 0, "Unmatched quotes in string value" },
};

namespace {

// State shared with check_pair through user_data: the row being checked and the number of callback
// calls seen so far.
struct Walk {
  const KeyValueCase *c;
  guint               calls;
};

} // namespace

// Compares each call with the next expected pair in order; reaching a NULL key means the parser
// called once too often, and the assert fails before anything is read past the list.
static gboolean
check_pair (const char *key, const char *value, gpointer user_data)
{
  Walk *walk = (Walk *) user_data;
  const Pair &expected = walk->c->pairs[walk->calls];
  g_assert_nonnull (expected.key);
  g_assert_cmpstr (key, ==, expected.key);
  g_assert_cmpstr (value, ==, expected.value);
  walk->calls++;
  // Returns FALSE exactly when the call count reaches stop_after. The count is at least 1 here, so
  // a stop_after of 0 never matches and parsing runs to the end.
  return walk->calls != walk->c->stop_after;
}

static void
test_key_value (void)
{
  for (const KeyValueCase &c : key_value_cases) {
    g_test_message ("text '%s'", c.text);
    // A fresh counter for each row keeps calls from one case out of the next.
    Walk walk = { &c, 0 };
    g_autoptr (GError) error = NULL;
    gboolean ok = kx_common_parse_key_value_string (c.text, &error, check_pair, &walk);
    // Counts the expected pairs up to the first NULL key, bounded by the four slots; unused slots
    // in the aggregate initializers are zero, so their key is NULL.
    guint n_expected = 0;
    while (n_expected < G_N_ELEMENTS (c.pairs) && c.pairs[n_expected].key)
      n_expected++;
    // The call count must also match on failure, which shows parsing stopped at the error instead
    // of skipping past it.
    g_assert_cmpuint (walk.calls, ==, n_expected);
    // A stop requested by the callback is not an error, so those rows expect TRUE and no GError.
    if (c.error) {
      g_assert_false (ok);
      kx::test::assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, c.error);
    } else {
      g_assert_no_error (error);
      g_assert_true (ok);
    }
  }
}

// A callback that never stops the walk, so the call can get past the callback check and reach the
// str check.
static gboolean
accept_all (const char *, const char *, gpointer)
{
  return TRUE;
}

static void
test_key_value_preconditions (void)
{
  // Each call passes exactly one NULL argument, so the critical it logs names that argument's
  // check and the function returns FALSE.
  kx::test::assert_critical ("kx_common_parse_key_value_string: assertion 'callback != NULL' failed",
                             [&] { g_assert_false (kx_common_parse_key_value_string ("a=b", NULL, NULL, NULL)); });
  kx::test::assert_critical ("kx_common_parse_key_value_string: assertion 'str != NULL' failed", [&] {
    g_assert_false (kx_common_parse_key_value_string (NULL, NULL, accept_all, NULL));
  });
}

namespace {

/* A flag-set or single-nick parser seen as text -> number. */
struct NickCase {
  // Every parser is reached through this one signature; the P macro adapts parsers whose return
  // type differs.
  guint       (*parse) (const char *, GError **);
  const char *text;
  guint       value;
  const char *error;  /* InvalidArgs message, or NULL */
};

} // namespace

// Calls F and widens its result to guint, so flag sets, single nicks and booleans can all be
// compared with one unsigned assert.
template <typename T, T (*F) (const char *, GError **)>
static guint
as_uint (const char *text, GError **error)
{
  return (guint) F (text, error);
}

// decltype on F (NULL, NULL) only deduces F's return type; the call is never evaluated.
#define P(F) as_uint<decltype (F (NULL, NULL)), F>

// Failing rows also expect 0 as the returned value. Flag texts split on '|' without trimming, so
// "2g| 3g" fails on ' 3g' and a trailing '|' fails on an empty name. Rows accept mixed letter case
// such as "2G|3g" and "nO", and booleans take "1" but not "01".
static const NickCase nick_cases[] = {
  { P (kx_common_get_modes_from_string), "2G|3g", 6, NULL },
  { P (kx_common_get_modes_from_string), "", 0, NULL },
  { P (kx_common_get_modes_from_string), "any", 0xFFFFFFFF, NULL },
  { P (kx_common_get_modes_from_string), "2g| 3g", 0, "Couldn't match ' 3g' with a valid KXModemMode value" },
  { P (kx_common_get_modes_from_string), "2g|", 0, "Couldn't match '' with a valid KXModemMode value" },
  { P (kx_common_get_capabilities_from_string), "gsm-umts|LTE", 12, NULL },
  { P (kx_common_get_capabilities_from_string), "gsm", 0, "Couldn't match 'gsm' with a valid KXModemCapability value" },
  { P (kx_common_get_allowed_auth_from_string), "pap|chap", 6, NULL },
  { P (kx_common_get_allowed_auth_from_string), "pap,chap", 0, "Couldn't match 'pap,chap' with a valid KXBearerAllowedAuth value" },
  { P (kx_common_get_oma_features_from_string), "prl-update|hands-free-activation", 6, NULL },
  { P (kx_common_get_oma_features_from_string), "x", 0, "Couldn't match 'x' with a valid KXOmaFeature value" },
  { P (kx_common_get_ip_type_from_string), "IPv4V6", 4, NULL },
  { P (kx_common_get_ip_type_from_string), "ipv4|ipv6", 0, "Couldn't match 'ipv4|ipv6' with a valid KXBearerIpFamily value" },
  { P (kx_common_get_rm_protocol_from_string), "Stu-III", 5, NULL },
  { P (kx_common_get_rm_protocol_from_string), "", 0, "Couldn't match '' with a valid KXModemCdmaRmProtocol value" },
  { P (kx_common_get_sms_storage_from_string), "ME", 2, NULL },
  { P (kx_common_get_sms_storage_from_string), "unknown", 0, NULL },
  { P (kx_common_get_sms_storage_from_string), "sim", 0, "Couldn't match 'sim' with a valid KXSmsStorage value" },
  { P (kx_common_get_sms_cdma_teleservice_id_from_string), "wmt", 4098, NULL },
  { P (kx_common_get_sms_cdma_service_category_from_string), "cmas-test", 4100, NULL },
  { P (kx_common_get_call_direction_from_string), "outgoing", 2, NULL },
  { P (kx_common_get_call_state_from_string), "ringing-in", 3, NULL },
  { P (kx_common_get_call_state_from_string), "ringing in", 0, "Couldn't match 'ringing in' with a valid KXCallState value" },
  { P (kx_common_get_call_state_reason_from_string), "deflected", 9, NULL },
  { P (kx_common_get_oma_session_type_from_string), "device-initiated-prl-update", 30, NULL },
  { P (kx_common_get_eps_ue_mode_operation_from_string), "csps-2", 4, NULL },
  { P (kx_common_get_eps_ue_mode_operation_from_string), "csps", 0, "Couldn't match 'csps' with a valid KXModem3gppEpsUeModeOperation value" },
  { P (kx_common_get_boolean_from_string), "YES", 1, NULL },
  { P (kx_common_get_boolean_from_string), "True", 1, NULL },
  { P (kx_common_get_boolean_from_string), "1", 1, NULL },
  { P (kx_common_get_boolean_from_string), "nO", 0, NULL },
  { P (kx_common_get_boolean_from_string), "0", 0, NULL },
  { P (kx_common_get_boolean_from_string), "01", 0, "Cannot get boolean from string '01'" },
  { P (kx_common_get_boolean_from_string), "", 0, "Cannot get boolean from string ''" },
};

static void
test_nicks (void)
{
  for (const NickCase &c : nick_cases) {
    g_test_message ("nick '%s'", c.text);
    g_autoptr (GError) error = NULL;
    // The returned value is checked on every row, failures included, and each row's message is
    // NULL where the parse must succeed.
    g_assert_cmpuint (c.parse (c.text, &error), ==, c.value);
    kx::test::assert_error_or_none (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS, c.error);
  }
}

namespace {

// Expected output of the band parser: how many bands there are and their order.
struct BandsCase {
  const char *text;
  guint       n_bands;
  KXModemBand bands[4];
  const char *error;
};

} // namespace

static void
test_bands (void)
{
  // Repeats stay in the array, so "EGSM|dcs|egsm" gives three bands, and an empty text gives one
  // unknown band rather than none.
  const BandsCase cases[] = {
    { "EGSM|dcs|egsm", 3, { KX_MODEM_BAND_EGSM, KX_MODEM_BAND_DCS, KX_MODEM_BAND_EGSM }, NULL },
    { "", 1, { KX_MODEM_BAND_UNKNOWN }, NULL },
    { "eutran-71|any", 2, { KX_MODEM_BAND_EUTRAN_71, KX_MODEM_BAND_ANY }, NULL },
    { "egsm|eutran-15", 0, {}, "Couldn't match 'eutran-15' with a valid KXModemBand value" },
  };
  for (const BandsCase &c : cases) {
    g_test_message ("bands '%s'", c.text);
    g_autoptr (GError) error = NULL;
    // Both outputs start at values the parser does not produce, so the asserts show it wrote each
    // of them; on error bands must become NULL and n must be 0.
    g_autofree KXModemBand *bands = (KXModemBand *) 0x1;
    guint n = 99;
    kx_common_get_bands_from_string (c.text, &bands, &n, &error);
    g_assert_cmpuint (n, ==, c.n_bands);
    if (c.error) {
      g_assert_null (bands);
      kx::test::assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS, c.error);
    } else {
      g_assert_no_error (error);
      // On success the array holds exactly n bands in the order of the text.
      g_assert_cmpmem (bands, n * sizeof (KXModemBand), c.bands, c.n_bands * sizeof (KXModemBand));
    }
  }
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);
  g_test_add_func ("/key-value/parse", test_key_value);
  g_test_add_func ("/key-value/preconditions", test_key_value_preconditions);
  g_test_add_func ("/nicks/single-and-flags", test_nicks);
  g_test_add_func ("/nicks/bands", test_bands);
  return g_test_run ();
}
