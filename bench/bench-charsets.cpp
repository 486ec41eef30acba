/* Character-set throughput: GSM 7-bit packing and unpacking, GSM codes to
 * and from UTF-8, and UCS2/UTF16 modem text (hexadecimal) to and from UTF-8. */

#include <cstring>

#include "kx-bench.h"
#include "kx-charsets.h"
#include "kx-test-sms-corpus.h"

#include <vector>

// Times character-set conversions on the SMS test corpus and on one synthetic full SMS: UTF-8 to
// GSM codes and back, GSM 7-bit packing and unpacking, and UTF-8 to hexadecimal UTF16 modem text
// and back. The inputs for each direction are built once before timing, so each batch measures one
// direction only. append_hex writes a byte buffer as hex into the first call's output and does
// nothing when out is NULL, which is how the timed calls run. The setup allocations are kept until
// the end of main.
static void
append_hex (GString *out, const guint8 *data, gsize len)
{
  for (gsize i = 0; out && i < len; i++)
    g_string_append_printf (out, "%02X", data[i]);
  if (out)
    g_string_append_c (out, '\n');
}

int
main (void)
{
  /* The corpus texts that GSM 7-bit holds, as UTF-8 and as GSM codes. */
  std::vector<const char *> gsm_texts;
  std::vector<GByteArray *> gsm_codes;
  double utf8_bytes = 0, code_bytes = 0;
  for (const auto &text : kx::test::sms_corpus_texts) {
    GByteArray *codes = kx_modem_charset_bytearray_from_utf8 (text.utf8, KX_MODEM_CHARSET_GSM,
                                                              FALSE, NULL);
    // Texts that the GSM conversion rejects are left out of both GSM runs, so the encode and
    // decode batches cover the same texts and the encode batch can use its result without a check.
    if (!codes)
      continue;
    gsm_texts.push_back (text.utf8);
    gsm_codes.push_back (codes);
    utf8_bytes += (double) strlen (text.utf8);
    code_bytes += codes->len;
  }

  kx::bench::run ({ "gsm7/utf8-to-gsm", (double) gsm_texts.size (), "text", utf8_bytes },
                  [&] (GString *out) {
    for (const char *text : gsm_texts) {
      GByteArray *codes = kx_modem_charset_bytearray_from_utf8 (text, KX_MODEM_CHARSET_GSM, FALSE, NULL);
      append_hex (out, codes->data, codes->len);
      kx::bench::keep (codes->data);
      g_byte_array_unref (codes);
    }
  });

  kx::bench::run ({ "gsm7/gsm-to-utf8", (double) gsm_codes.size (), "text", code_bytes },
                  [&] (GString *out) {
    for (GByteArray *codes : gsm_codes) {
      char *utf8 = kx_modem_charset_bytearray_to_utf8 (codes, KX_MODEM_CHARSET_GSM, FALSE, NULL);
      if (out)
        g_string_append_printf (out, "%s\n", utf8);
      kx::bench::keep (utf8);
      g_free (utf8);
    }
  });

  /* One full SMS: 160 septets in 140 octets. */
  guint8 septets[160];
  // A fixed pattern spread over the 7-bit values; for example, i = 4 gives 4·37 + 11 = 159, which
  // the mask turns into 31.
  for (guint i = 0; i < G_N_ELEMENTS (septets); i++)
    septets[i] = (guint8) ((i * 37 + 11) & 0x7F);
  guint32 packed_len = 0;
  guint8 *packed = kx_charset_gsm_pack (septets, G_N_ELEMENTS (septets), 0, &packed_len);

  /* Packing and unpacking the whole SMS, without and with the fill bit of a
   * concatenation header. */
  using Septets = guint8 *(*) (const guint8 *, guint32, guint8, guint32 *);
  // Each batch runs once at offset 0 and once at offset 1 with one septet fewer, so it covers 160
  // + 159 = 319 septets. The byte counts are 319 septets for packing and 2 × 140 = 280 octets for
  // unpacking.
  const struct {
    kx::bench::Spec spec;
    Septets         fn;
    const guint8   *input;
  } septet_rows[] = {
    { { "gsm7/pack-160", 319, "septet", 319 }, kx_charset_gsm_pack, septets },
    { { "gsm7/unpack-160", 319, "septet", 280 }, kx_charset_gsm_unpack, packed },
  };
  for (const auto &row : septet_rows) {
    kx::bench::run (row.spec, [&] (GString *out) {
      for (guint8 offset : { 0, 1 }) {
        guint32 len = 0;
        guint8 *result = row.fn (row.input, G_N_ELEMENTS (septets) - offset, offset, &len);
        append_hex (out, result, len);
        kx::bench::keep (result);
        g_free (result);
      }
    });
  }
  // Freed only after the loop, because the unpack row reads it during every batch.
  g_free (packed);

  /* UCS2 and UTF16 as modem text: the operator names, phone-book entries
   * and USSD of modems set to them. */
  std::vector<const char *> texts;
  double all_bytes = 0;
  for (const auto &text : kx::test::sms_corpus_texts) {
    texts.push_back (text.utf8);
    all_bytes += (double) strlen (text.utf8);
  }
  std::vector<char *> hex_texts;
  double hex_bytes = 0;
  for (const char *text : texts) {
    // The hex texts are made once here as input to the decode benchmark and are freed at the end
    // of main.
    hex_texts.push_back (kx_modem_charset_str_from_utf8 (text, KX_MODEM_CHARSET_UTF16, FALSE, NULL));
    hex_bytes += (double) strlen (hex_texts.back ());
  }

  kx::bench::run ({ "utf16/utf8-to-hex", (double) texts.size (), "text", all_bytes },
                  [&] (GString *out) {
    for (const char *text : texts) {
      char *hex = kx_modem_charset_str_from_utf8 (text, KX_MODEM_CHARSET_UTF16, FALSE, NULL);
      if (out)
        g_string_append_printf (out, "%s\n", hex);
      kx::bench::keep (hex);
      g_free (hex);
    }
  });
  kx::bench::run ({ "utf16/hex-to-utf8", (double) hex_texts.size (), "text", hex_bytes },
                  [&] (GString *out) {
    for (const char *hex : hex_texts) {
      char *utf8 = kx_modem_charset_str_to_utf8 (hex, -1, KX_MODEM_CHARSET_UTF16, FALSE, NULL);
      if (out)
        g_string_append_printf (out, "%s\n", utf8);
      kx::bench::keep (utf8);
      g_free (utf8);
    }
  });

  for (GByteArray *codes : gsm_codes)
    g_byte_array_unref (codes);
  for (char *hex : hex_texts)
    g_free (hex);
  return 0;
}
