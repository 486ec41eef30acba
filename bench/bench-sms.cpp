/* SMS codec throughput: decoding the corpus PDUs (hexadecimal in, every
 * field as text out), and splitting plus submit-encoding the corpus texts. */

#include <cstring>

#include "kx-bench.h"
#include "kx-sms-part-3gpp.h"
#include "kx-test-sms-corpus.h"

#include <string>
#include <vector>

// Times the 3GPP SMS codec on the test corpus. It decodes every PDU, then the PDUs of each kind
// chosen by name prefix, and it encodes every text, first together and then one by one. Each
// benchmark hands kx::bench::run a batch over a vector of inputs. The batch's first call gets an
// output string and writes a full description of each decoded part or the hex of each submit PDU;
// the timed calls only read a part's text and timestamp, or produce the PDUs. encode_text splits a
// text and builds one submit part per piece.
static void
bench_decode (const char *name, const std::vector<const char *> &pdus)
{
  // Bytes are hex characters, two per PDU octet.
  double bytes = 0;
  for (const char *hex : pdus)
    bytes += (double) strlen (hex);

  kx::bench::run ({ name, (double) pdus.size (), "PDU", bytes }, [&] (GString *out) {
    for (const char *hex : pdus) {
      KXSmsPart *part = kx_sms_part_3gpp_new_from_pdu (3, hex, NULL, NULL);
      if (out) {
        kx::test::sms_part_describe (part, out);
        g_string_append_c (out, '\n');
      } else {
        kx::bench::keep (kx_sms_part_get_text (part));
        kx::bench::keep (kx_sms_part_get_timestamp (part));
      }
      kx_sms_part_free (part);
    }
  });
}

/* Split, then one submit PDU per piece, as a sender does it. */
static void
encode_text (const char *text, GString *out)
{
  KXSmsEncoding encoding = KX_SMS_ENCODING_UNKNOWN;
  char **pieces = kx_sms_part_3gpp_util_split_text (text, &encoding);
  const guint n = g_strv_length (pieces);
  for (guint i = 0; i < n; i++) {
    KXSmsPart *part = kx_sms_part_new (KX_SMS_PART_INVALID_INDEX, KX_SMS_PDU_TYPE_SUBMIT);
    kx_sms_part_set_smsc (part, "+447785016005");
    kx_sms_part_set_number (part, "+447700900123");
    kx_sms_part_set_encoding (part, encoding);
    // The part takes the piece, so its slot is set to NULL and the final g_free on the array frees
    // the array alone.
    kx_sms_part_take_text (part, pieces[i]);
    pieces[i] = NULL;
    // Concatenation fields are set only for a text that was split; with three pieces, every part
    // carries reference 0x42 and maximum 3, and the sequences are 1, 2 and 3.
    if (n > 1) {
      kx_sms_part_set_concat_reference (part, 0x42);
      kx_sms_part_set_concat_max (part, n);
      kx_sms_part_set_concat_sequence (part, i + 1);
    }
    guint32 len = 0;
    guint8 *pdu = kx_sms_part_3gpp_get_submit_pdu (part, &len, NULL, NULL, NULL);
    for (guint32 k = 0; out && k < len; k++)
      g_string_append_printf (out, "%02X", pdu[k]);
    if (out)
      g_string_append_c (out, '\n');
    kx::bench::keep (pdu);
    g_free (pdu);
    kx_sms_part_free (part);
  }
  g_free (pieces);
}

static void
bench_encode (const char *name, const std::vector<const char *> &texts)
{
  double bytes = 0;
  for (const char *text : texts)
    bytes += (double) strlen (text);

  kx::bench::run ({ name, (double) texts.size (), "text", bytes }, [&] (GString *out) {
    for (const char *text : texts)
      encode_text (text, out);
  });
}

int
main (void)
{
  std::vector<const char *> all;
  for (const auto &pdu : kx::test::sms_corpus_pdus)
    all.push_back (pdu.hex);
  bench_decode ("sms-decode/corpus", all);
  for (const char *kind : { "gsm7", "ucs2", "8bit", "status", "submit" }) {
    std::vector<const char *> some;
    for (const auto &pdu : kx::test::sms_corpus_pdus)
      if (g_str_has_prefix (pdu.name, kind))
        some.push_back (pdu.hex);
    std::string name = std::string ("sms-decode/") + kind;
    bench_decode (name.c_str (), some);
  }

  std::vector<const char *> texts;
  for (const auto &text : kx::test::sms_corpus_texts)
    texts.push_back (text.utf8);
  bench_encode ("sms-encode/corpus", texts);
  for (const auto &text : kx::test::sms_corpus_texts) {
    std::string name = std::string ("sms-encode/") + text.name;
    // A one-element vector gives each corpus text its own figure.
    bench_encode (name.c_str (), { text.utf8 });
  }
  return 0;
}
