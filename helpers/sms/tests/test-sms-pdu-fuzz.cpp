/* Random and mutated PDUs through the decoder. Under the sanitizers any
 * read outside the PDU, leak or undefined behaviour fails the run; here we
 * check that every call ends in exactly one of a part or an error. The seed
 * is fixed so a failure can be replayed. */

#include <cstring>
#include <vector>

#include "kx-common.h"
#include "kx-sms-part-3gpp.h"

static constexpr guint32 SEED = 0x5eed0006;
static constexpr guint RANDOM_ROUNDS = 40000;
static constexpr guint MUTATION_ROUNDS = 60000;

/* Valid PDUs of each kind that mutations start from. */
static const char *const corpus[] = {
  "07914477581006500" "40B911346610089F60000208062917314080CC8F71D14969741F977FD07",
  "00440B911346610089F60000208062917314080A060804012C0201C834",
  "00440B911346610089F60008208062917314080A05000345030200480069",
  "00040B911346610089F600082080629173140808" "00480069D83DDE00",
  "00040B911346610089F6000420806291731408030102FF",
  "00040ED0CB37DB5EC6C76400002080629173140800",
  "00112A0B911346610089F60000A702C834",
  "0009000B911346610089F60000010203040506" "0702C834",
  "00062A0B911346610089F6208062917314802080629173142B00",
  "00062A0B911346610089F620806291731408208062917314084607000002C834",
};

static void
decode_once (const guint8 *pdu, gsize len, gboolean transfer_route)
{
  g_autoptr (GError) error = NULL;
  g_autoptr (KXSmsPart) part = kx_sms_part_3gpp_new_from_binary_pdu (1, pdu, len, NULL, transfer_route, &error);

  g_assert_true ((part == NULL) != (error == NULL));
  if (part && kx_sms_part_get_text (part))
    g_assert_true (g_utf8_validate (kx_sms_part_get_text (part), -1, NULL));
}

/* Exactly `len` octets on the heap, so the address sanitizer sees any read
 * one past the end. */
static void
decode_all_ways (const std::vector<guint8> &bytes)
{
  guint8 *copy = (guint8 *) g_memdup2 (bytes.data (), bytes.size ());
  decode_once (copy, bytes.size (), FALSE);
  decode_once (copy, bytes.size (), TRUE);
  g_free (copy);
}

static void
test_random (void)
{
  g_autoptr (GRand) rand = g_rand_new_with_seed (SEED);

  for (guint round = 0; round < RANDOM_ROUNDS; round++) {
    std::vector<guint8> bytes (g_rand_int_range (rand, 0, 200));
    for (auto &b : bytes)
      b = (guint8) g_rand_int_range (rand, 0, 256);
    /* Short service-centre fields reach the deeper steps more often. */
    if (!bytes.empty () && g_rand_boolean (rand))
      bytes[0] = (guint8) g_rand_int_range (rand, 0, 12);
    decode_all_ways (bytes);
  }
}

static void
mutate (GRand *rand, std::vector<guint8> &bytes)
{
  const guint n_mutations = g_rand_int_range (rand, 1, 5);
  for (guint i = 0; i < n_mutations; i++) {
    const gsize pos = bytes.empty () ? 0 : g_rand_int_range (rand, 0, (gint32) bytes.size ());
    switch (g_rand_int_range (rand, 0, 6)) {
    case 0: /* random octet */
      if (!bytes.empty ())
        bytes[pos] = (guint8) g_rand_int_range (rand, 0, 256);
      break;
    case 1: /* one bit */
      if (!bytes.empty ())
        bytes[pos] ^= (guint8) (1u << g_rand_int_range (rand, 0, 8));
      break;
    case 2: /* truncate */
      bytes.resize (pos);
      break;
    case 3: /* insert */
      bytes.insert (bytes.begin () + pos, (guint8) g_rand_int_range (rand, 0, 256));
      break;
    case 4: /* delete */
      if (!bytes.empty ())
        bytes.erase (bytes.begin () + pos);
      break;
    default: /* a length-like extreme */
      if (!bytes.empty ()) {
        static const guint8 extremes[] = { 0x00, 0x01, 0x06, 0x07, 0x7F, 0x80, 0x8C, 0xA0, 0xFE, 0xFF };
        bytes[pos] = extremes[g_rand_int_range (rand, 0, G_N_ELEMENTS (extremes))];
      }
      break;
    }
  }
}

static void
test_mutated (void)
{
  g_autoptr (GRand) rand = g_rand_new_with_seed (SEED + 1);

  for (guint round = 0; round < MUTATION_ROUNDS; round++) {
    const char *hex = corpus[round % G_N_ELEMENTS (corpus)];
    gsize len = 0;
    g_autofree guint8 *pdu = kx_utils_hexstr2bin (hex, -1, &len, NULL);
    g_assert_nonnull (pdu);
    std::vector<guint8> bytes (pdu, pdu + len);
    mutate (rand, bytes);
    decode_all_ways (bytes);
  }
}

static void
test_corpus_decodes (void)
{
  for (const char *hex : corpus) {
    g_autoptr (GError) error = NULL;
    [[maybe_unused]] g_autoptr (KXSmsPart) part = kx_sms_part_3gpp_new_from_pdu (0, hex, NULL, &error);
    g_assert_no_error (error);
  }
}

static void
test_hex_text (void)
{
  /* Garbage text through the hexadecimal entry point. */
  g_autoptr (GRand) rand = g_rand_new_with_seed (SEED + 2);
  static const char alphabet[] = "0123456789ABCDEFabcdefxyz \r\n";

  for (guint round = 0; round < 5000; round++) {
    const guint len = g_rand_int_range (rand, 0, 120);
    g_autofree char *text = g_new0 (char, len + 1);
    for (guint i = 0; i < len; i++)
      text[i] = alphabet[g_rand_int_range (rand, 0, sizeof alphabet - 1)];
    g_autoptr (GError) error = NULL;
    g_autoptr (KXSmsPart) part = kx_sms_part_3gpp_new_from_pdu (0, text, NULL, &error);
    g_assert_true ((part == NULL) != (error == NULL));
  }
}

static char *
random_string (GRand *rand, const char *const *units, guint n_units, guint max_count)
{
  GString *str = g_string_new (NULL);
  const guint count = g_rand_int_range (rand, 0, max_count + 1);
  for (guint i = 0; i < count; i++)
    g_string_append (str, units[g_rand_int_range (rand, 0, n_units)]);
  return g_string_free (str, FALSE);
}

/* Mostly valid addresses, some too long (up to 24 digits) or with a
 * character that is no digit. */
static char *
random_address (GRand *rand, const char *const *digits, guint n_digits)
{
  g_autofree char *body = random_string (rand, digits, n_digits, 24);
  const char *bad = g_rand_int_range (rand, 0, 20) == 0 ? "B" : "";
  return g_strconcat (g_rand_boolean (rand) ? "+" : "", body, bad, NULL);
}

/* Random parts through the encoder: the PDU stays inside its buffer (the
 * address sanitizer watches the 200 octets), or the part is refused with an
 * error; what is built decodes back to the same number and text. */
static void
test_encoder (void)
{
  g_autoptr (GRand) rand = g_rand_new_with_seed (SEED + 3);
  static const char *const digits[] = { "0", "1", "5", "9", "*", "#", "a", "c" };
  static const char *const characters[] = {
    "a", "Z", " ", "@", "[", "\xe2\x82\xac", "\xc3\xa9", "\xe4\xb8\xad", "\xf0\x9f\x98\x80", "\n",
  };
  static const KXSmsEncoding encodings[] = {
    KX_SMS_ENCODING_GSM7, KX_SMS_ENCODING_UCS2, KX_SMS_ENCODING_8BIT,
  };

  guint built = 0;
  for (guint round = 0; round < 5000; round++) {
    g_autoptr (KXSmsPart) part = kx_sms_part_new (0, KX_SMS_PDU_TYPE_SUBMIT);
    g_autofree char *number = random_address (rand, digits, G_N_ELEMENTS (digits));
    kx_sms_part_set_number (part, number);
    if (g_rand_boolean (rand)) {
      g_autofree char *smsc = random_address (rand, digits, G_N_ELEMENTS (digits));
      kx_sms_part_set_smsc (part, smsc);
    }
    const KXSmsEncoding encoding = encodings[g_rand_int_range (rand, 0, G_N_ELEMENTS (encodings))];
    kx_sms_part_set_encoding (part, encoding);
    if (encoding == KX_SMS_ENCODING_8BIT) {
      GByteArray *data = g_byte_array_new ();
      g_byte_array_set_size (data, g_rand_int_range (rand, 0, 300));
      kx_sms_part_take_data (part, data);
    } else {
      g_autofree char *text = random_string (rand, characters, G_N_ELEMENTS (characters), 120);
      kx_sms_part_set_text (part, text);
    }
    kx_sms_part_set_class (part, g_rand_int_range (rand, -1, 5));
    kx_sms_part_set_validity_relative (part, g_rand_boolean (rand) ? g_rand_int_range (rand, 0, 700000) : 0);
    if (g_rand_boolean (rand)) {
      kx_sms_part_set_concat_reference (part, g_rand_int_range (rand, 0, 70000));
      kx_sms_part_set_concat_max (part, g_rand_int_range (rand, 1, 300));
      kx_sms_part_set_concat_sequence (part, g_rand_int_range (rand, 1, 300));
    }

    guint32 len = 0;
    g_autoptr (GError) error = NULL;
    g_autofree guint8 *pdu = kx_sms_part_3gpp_get_submit_pdu (part, &len, NULL, NULL, &error);
    g_assert_true ((pdu == NULL) != (error == NULL));
    if (!pdu)
      continue;
    g_assert_cmpuint (len, <=, 200);
    g_autoptr (KXSmsPart) back = kx_sms_part_3gpp_new_from_binary_pdu (0, pdu, len, NULL, FALSE, &error);
    g_assert_no_error (error);
    g_assert_cmpstr (kx_sms_part_get_number (back), ==, number);
    g_assert_cmpstr (kx_sms_part_get_text (back), ==, kx_sms_part_get_text (part));
    built++;
  }
  /* Enough parts made it through for the round trip to mean something. */
  g_assert_cmpuint (built, >, 800);
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);

  g_test_add_func ("/sms-pdu-fuzz/corpus-decodes", test_corpus_decodes);
  g_test_add_func ("/sms-pdu-fuzz/random", test_random);
  g_test_add_func ("/sms-pdu-fuzz/mutated", test_mutated);
  g_test_add_func ("/sms-pdu-fuzz/hex-text", test_hex_text);
  g_test_add_func ("/sms-pdu-fuzz/encoder", test_encoder);

  return g_test_run ();
}
