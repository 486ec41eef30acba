/* Golden outputs of the character-set conversions: digests of what each
 * conversion gives (text, bytes or error) over every GSM code and code pair,
 * every character of the basic plane and a sample of the others, every
 * two-character hexadecimal text and seeded random septet streams. The
 * expected digests were taken before the conversions were tuned for speed;
 * any changed byte of output or error text fails here. */

#include <cstring>
#include <initializer_list>

#include "kx-charsets.h"
#include "kx-hex.h"

#include "kx-test-sms-corpus.h"

namespace {

/* Lines of output folded into one SHA-256. */
struct Digest {
  GChecksum *sum = g_checksum_new (G_CHECKSUM_SHA256);
  GString   *line = g_string_new (NULL);

  Digest () = default;
  Digest (const Digest &) = delete;
  Digest &operator= (const Digest &) = delete;
  ~Digest ()
  {
    g_checksum_free (sum);
    g_string_free (line, TRUE);
  }

  void
  text (const char *t, const GError *error)
  {
    if (t)
      g_string_append_printf (line, "[%s]", t);
    else
      g_string_append_printf (line, "error %s %d: %s", g_quark_to_string (error->domain),
                              error->code, error->message);
    flush ();
  }

  void
  bytes (const guint8 *data, gsize len, const GError *error)
  {
    if (!data && error) {
      text (NULL, error);
      return;
    }
    for (gsize i = 0; i < len; i++)
      g_string_append_printf (line, "%02X", data[i]);
    flush ();
  }

  void
  flush ()
  {
    g_string_append_c (line, '\n');
    g_checksum_update (sum, (const guchar *) line->str, (gssize) line->len);
    g_string_truncate (line, 0);
  }

  void
  check (const char *expected)
  {
    g_assert_cmpstr (g_checksum_get_string (sum), ==, expected);
  }
};

} // namespace

static const KXModemCharset all_charsets[] = {
  KX_MODEM_CHARSET_GSM, KX_MODEM_CHARSET_IRA, KX_MODEM_CHARSET_8859_1, KX_MODEM_CHARSET_UTF8,
  KX_MODEM_CHARSET_UCS2, KX_MODEM_CHARSET_PCCP437, KX_MODEM_CHARSET_PCDN, KX_MODEM_CHARSET_UTF16,
};

/* Without and with transliteration. */
static const gboolean both_ways[] = { FALSE, TRUE };

static void
gsm_to_utf8 (Digest &d, const guint8 *codes, guint len, gboolean translit)
{
  g_autoptr (GByteArray) array = g_byte_array_append (g_byte_array_new (), codes, len);
  g_autoptr (GError) error = NULL;
  g_autofree char *utf8 = kx_modem_charset_bytearray_to_utf8 (array, KX_MODEM_CHARSET_GSM, translit,
                                                              &error);
  d.text (utf8, error);
}

/* Every code, every pair of codes and runs ending in zeros (the codes of the
 * default alphabet: above them is a precondition). */
static void
test_gsm_to_utf8 (void)
{
  Digest d;
  for (gboolean translit : both_ways) {
    for (guint a = 0; a < 128; a++) {
      const guint8 one[] = { (guint8) a };
      gsm_to_utf8 (d, one, 1, translit);
      for (guint b = 0; b < 128; b++) {
        const guint8 two[] = { (guint8) a, (guint8) b };
        gsm_to_utf8 (d, two, 2, translit);
      }
      const guint8 tail[] = { 0x41, (guint8) a, 0x00, 0x00 };
      gsm_to_utf8 (d, tail, 4, translit);
    }
  }
  d.check ("4f612600e4db9a243f457de68b20550b1524fce4797be67eec0d0e693b0b4207");
}

static void
from_utf8 (Digest &d, const char *utf8, KXModemCharset charset, gboolean translit)
{
  g_autoptr (GError) error = NULL;
  g_autoptr (GByteArray) array = kx_modem_charset_bytearray_from_utf8 (utf8, charset, translit, &error);
  d.bytes (array ? array->data : NULL, array ? array->len : 0, error);
  /* The zero behind the codes is part of the contract. */
  if (array)
    g_assert_cmpint (array->data[array->len], ==, 0);
}

/* Every character of the basic plane (no surrogates) and every 97th above
 * it, alone and between two letters. */
static void
test_utf8_to_gsm (void)
{
  Digest d;
  for (gboolean translit : both_ways) {
    for (gunichar c = 1; c <= 0x10FFFF; c += c < 0x10000 ? 1 : 97) {
      if (c >= 0xD800 && c <= 0xDFFF)
        continue;
      char buf[8] = { 'a' };
      const gint n = g_unichar_to_utf8 (c, buf + 1);
      buf[n + 1] = 'b';
      buf[n + 2] = '\0';
      from_utf8 (d, buf, KX_MODEM_CHARSET_GSM, translit);
      buf[n + 1] = '\0';
      from_utf8 (d, buf + 1, KX_MODEM_CHARSET_GSM, translit);
    }
    from_utf8 (d, "", KX_MODEM_CHARSET_GSM, translit);
    from_utf8 (d, "ab\xff", KX_MODEM_CHARSET_GSM, translit);
  }
  d.check ("8c1cdd1760881b9ead693b38cc800bcc035f0633a756f5f89891e66212d3e8b7");
}

/* The corpus texts and a few awkward ones in every set, both ways and both
 * forms, and the check whether they fit. */
static void
test_all_charsets (void)
{
  static const char *const extra[] = {
    "", "T-M@obi@le", "@", "abc@", "\xc3\xa9\xc3\xa0\xc3\xa7", "\xe2\x82\xac{}", "\x7f\x01\x1b",
    "\xf0\x9f\x98\x80", "\xc2\xa4\xc2\xa7\xc3\x9f", "\xe2\x95\xac\xe2\x96\x91",
  };
  Digest d;
  GPtrArray *texts = g_ptr_array_new ();
  for (const auto &t : kx::test::sms_corpus_texts)
    g_ptr_array_add (texts, (gpointer) t.utf8);
  for (const char *t : extra)
    g_ptr_array_add (texts, (gpointer) t);

  for (guint i = 0; i < texts->len; i++) {
    const char *text = (const char *) texts->pdata[i];
    for (KXModemCharset charset : all_charsets) {
      g_string_append_printf (d.line, "fits %d", kx_charset_can_convert_to (text, charset));
      d.flush ();
      for (gboolean translit : both_ways) {
        from_utf8 (d, text, charset, translit);
        g_autoptr (GError) error = NULL;
        g_autofree char *str = kx_modem_charset_str_from_utf8 (text, charset, translit, &error);
        d.text (str, error);
        if (!str)
          continue;
        g_autoptr (GError) back_error = NULL;
        g_autofree char *back = kx_modem_charset_str_to_utf8 (str, -1, charset, translit, &back_error);
        d.text (back, back_error);
      }
    }
  }
  g_ptr_array_unref (texts);
  d.check ("e3b0ca953a8e86fb219d8bed6046608df3738acd8515dc4777da5dd3c4648471");
}

/* Every text of two characters from 0x01-0x7F as hexadecimal, and the same
 * as UCS2 and UTF16 modem text. */
static void
test_hex (void)
{
  Digest d;
  for (guint a = 1; a < 128; a++) {
    for (guint b = 1; b < 128; b++) {
      const char hex[] = { (char) a, (char) b, '\0' };
      gsize len = 0;
      g_autoptr (GError) error = NULL;
      g_autofree guint8 *bin = kx_utils_hexstr2bin (hex, -1, &len, &error);
      d.bytes (bin, len, error);
      g_string_append_printf (d.line, "%d %d", kx_utils_hex2byte (hex), kx_utils_ishexstr (hex));
      d.flush ();
    }
  }
  for (const char *hex : { "", "0", "004100420043", "D83DDE00", "D83D", "DE00D83D", "00e9",
                           "0041G0", "0041004", "FFFE0041" }) {
    for (KXModemCharset charset : { KX_MODEM_CHARSET_UCS2, KX_MODEM_CHARSET_UTF16 }) {
      g_autoptr (GError) error = NULL;
      g_autofree char *utf8 = kx_modem_charset_str_to_utf8 (hex, -1, charset, FALSE, &error);
      d.text (utf8, error);
    }
  }
  d.check ("2a4a18fa52314072cf387e87b50d892da5f3a03a4dfc5fe9790ddde6a95a6d0b");
}

/* Seeded random codes packed at every offset, and random octets unpacked. */
static void
test_pack_unpack (void)
{
  Digest d;
  g_autoptr (GRand) rand = g_rand_new_with_seed (12);
  guint8 src[200];
  for (guint len = 0; len <= 170; len++) {
    for (guint8 offset = 0; offset < 8; offset++) {
      for (guint i = 0; i < len; i++)
        src[i] = (guint8) g_rand_int_range (rand, 0, 256);
      guint32 packed_len = 0;
      g_autofree guint8 *packed = kx_charset_gsm_pack (src, len, offset, &packed_len);
      d.bytes (packed, packed_len, NULL);
      guint32 unpacked_len = 0;
      g_autofree guint8 *unpacked = kx_charset_gsm_unpack (src, (len * 8) / 7 > offset ? (len * 8 - offset) / 7 : 0,
                                                           offset, &unpacked_len);
      d.bytes (unpacked, unpacked_len, NULL);
      g_assert_cmpint (unpacked[unpacked_len], ==, 0);
    }
  }
  d.check ("2651ba0f6494c28810520ef5308c69f6985d390d35d8a1ebc10078abb40027c2");
}

/* The converters are kept per thread: threads converting at the same time
 * get the same texts as this one, and their converters go with them. */
static gpointer
convert_corpus (gpointer)
{
  GString *all = g_string_new (NULL);
  for (int round = 0; round < 10; round++) {
    for (const auto &t : kx::test::sms_corpus_texts) {
      for (KXModemCharset charset : { KX_MODEM_CHARSET_UTF16, KX_MODEM_CHARSET_UCS2,
                                      KX_MODEM_CHARSET_8859_1 }) {
        g_autofree char *str = kx_modem_charset_str_from_utf8 (t.utf8, charset, TRUE, NULL);
        g_autofree char *back = kx_modem_charset_str_to_utf8 (str, -1, charset, TRUE, NULL);
        if (round == 0)
          g_string_append_printf (all, "%s\n%s\n", str, back);
      }
    }
  }
  return g_string_free (all, FALSE);
}

static void
test_threads (void)
{
  g_autofree char *expected = (char *) convert_corpus (NULL);
  GThread *threads[4];
  for (GThread *&thread : threads)
    thread = g_thread_new ("convert", convert_corpus, NULL);
  for (GThread *thread : threads) {
    g_autofree char *got = (char *) g_thread_join (thread);
    g_assert_cmpstr (got, ==, expected);
  }
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);
  g_test_add_func ("/charsets-golden/gsm-to-utf8", test_gsm_to_utf8);
  g_test_add_func ("/charsets-golden/utf8-to-gsm", test_utf8_to_gsm);
  g_test_add_func ("/charsets-golden/all-charsets", test_all_charsets);
  g_test_add_func ("/charsets-golden/hex", test_hex);
  g_test_add_func ("/charsets-golden/pack-unpack", test_pack_unpack);
  g_test_add_func ("/charsets-golden/threads", test_threads);
  return g_test_run ();
}
