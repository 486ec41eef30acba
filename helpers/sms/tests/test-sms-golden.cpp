/* Golden outputs of the codec: every field of each corpus PDU, the exact
 * submit PDUs of each corpus text after splitting, and digests of what every
 * prefix of the corpus decodes to (errors included). The expected values were
 * taken from the codec before it was tuned for speed; any changed byte of
 * output fails here. */

#include <cstring>
#include <initializer_list>

#include "kx-common.h"
#include "kx-sms-part-3gpp.h"

#include "kx-test-sms-corpus.h"

namespace {

// Pairs a corpus entry's name with the exact string expected for it. Each test also compares the
// name with the corpus row at the same index, so a reordered or newly inserted corpus row fails on
// the name instead of being checked against another row's output.
struct Golden {
  // Must equal the name of the corpus entry at the same position in kx::test::sms_corpus_pdus or
  // kx::test::sms_corpus_texts.
  const char *name;
  // For decode rows, the line append_decoded writes; for encode rows, the line append_encoded
  // writes.
  const char *expected;
};

} // namespace

// One row per corpus PDU, in corpus order; test_decode_corpus requires the two counts to match.
// Every row starts with index=7 because append_decoded always decodes with index 7. The long
// expectations are cut into adjacent literals at fixed widths, even inside words and multi-byte
// characters, so edit the joined text and not the pieces.
static const Golden decode_golden[] = {
  { "gsm7-short",
    "index=7 type=1 smsc=+447785016005 number=+31641600986 ts=2002-08-26T19:37:41+00:00 dts=-"
    " enc=1 class=-1 validity=0 report=0 mref=0 state=256 concat=0/0/0/0 cdma=0/0 text=[How a"
    "re you?] data=-" },
  { "gsm7-concat-1of2",
    "index=7 type=1 smsc=+447785016005 number=+31641600986 ts=2024-03-21T19:37:41+00:00 dts=-"
    " enc=1 class=-1 validity=0 report=0 mref=0 state=256 concat=1/167/2/1 cdma=0/0 text=[Kol"
    "vex demo: this part carries a user-data header (reference 167, part 1 of 2), and the] da"
    "ta=-" },
  { "ucs2-surrogates",
    "index=7 type=1 smsc=+447785016005 number=+31641600986 ts=2024-03-21T19:37:41+00:00 dts=-"
    " enc=3 class=-1 validity=0 report=0 mref=0 state=256 concat=0/0/0/0 cdma=0/0 text=[Приве"
    "т 👋 from Kolvex 🌍] data=-" },
  { "gsm7-160",
    "index=7 type=1 smsc=+447785016005 number=+31641600986 ts=2026-03-14T09:26:53+01:00 dts=-"
    " enc=1 class=-1 validity=0 report=0 mref=0 state=256 concat=0/0/0/0 cdma=0/0 text=[Dear "
    "customer, your parcel 4711-0815 will be delivered tomorrow between 10:00 and 14:00. Repl"
    "y STOP to opt out of delivery notices; call +31 20 555 0100 for hel] data=-" },
  { "gsm7-concat-1of3",
    "index=7 type=1 smsc=+447785016005 number=+31641600986 ts=2026-03-14T09:26:53+01:00 dts=-"
    " enc=1 class=-1 validity=0 report=0 mref=0 state=256 concat=1/167/3/1 cdma=0/0 text=[Dea"
    "r customer, your parcel 4711-0815 will be delivered tomorrow between 10:00 and 14:00. Re"
    "ply STOP to opt out of delivery notices; call +31 20 555 0100 ] data=-" },
  { "gsm7-concat-16bit-3of3",
    "index=7 type=1 smsc=+4915200000000 number=+4917612345678 ts=2026-03-14T09:26:53+01:00 dt"
    "s=- enc=1 class=-1 validity=0 report=0 mref=0 state=256 concat=1/4660/3/3 cdma=0/0 text="
    "[und bis morgen um 8 Uhr am Bahnhof. Grüße, Jörg] data=-" },
  { "gsm7-extension",
    "index=7 type=1 smsc=+447785016005 number=+447700900123 ts=2026-03-14T09:26:53+01:00 dts="
    "- enc=1 class=-1 validity=0 report=0 mref=0 state=256 concat=0/0/0/0 cdma=0/0 text=[Your"
    " code is {4821}; price [EUR]: 12,50€ ~ see |menu| \\ ^top^] data=-" },
  { "gsm7-alphanumeric",
    "index=7 type=1 smsc=+447785016005 number=Kolvex ts=2025-12-31T23:59:59-05:00 dts=- enc=1"
    " class=-1 validity=0 report=0 mref=0 state=256 concat=0/0/0/0 cdma=0/0 text=[Your verifi"
    "cation code is 582931. It expires in 10 minutes.] data=-" },
  { "ucs2-cyrillic",
    "index=7 type=1 smsc=+79168999100 number=+79161234567 ts=2026-03-14T09:26:53-03:00 dts=- "
    "enc=3 class=-1 validity=0 report=0 mref=0 state=256 concat=0/0/0/0 cdma=0/0 text=[Привет"
    "! Встречаемся завтра в 10 утра у входа в метро. Не опаздывай!] data=-" },
  { "ucs2-emoji-concat",
    "index=7 type=1 smsc=+14155550100 number=+14155550123 ts=2026-03-14T09:26:53-03:00 dts=- "
    "enc=3 class=-1 validity=0 report=0 mref=0 state=256 concat=1/300/2/1 cdma=0/0 text=[Happ"
    "y birthday! 🎉🎂 Have a wonderful day 😀👍] data=-" },
  { "ucs2-chinese",
    "index=7 type=1 smsc=+8613800100500 number=+8613912345678 ts=2026-01-02T08:30:00+08:00 dt"
    "s=- enc=3 class=-1 validity=0 report=0 mref=0 state=256 concat=0/0/0/0 cdma=0/0 text=[您好"
    "，您的快递已到达小区门口，请尽快取件。谢谢！] data=-" },
  { "8bit-ports-class1",
    "index=7 type=1 smsc=+447785016005 number=+447700900456 ts=2026-03-14T09:27:01+01:00 dts="
    "- enc=2 class=1 validity=0 report=0 mref=0 state=256 concat=0/0/0/0 cdma=0/0 text=[-] da"
    "ta=202122232425262728292A2B2C2D2E2F303132333435363738393A3B3C3D3E3F404142434445464748494"
    "A4B4C4D4E4F505152535455565758595A5B5C5D5E5F606162636465666768696A6B6C6D6E6F7071727374757"
    "67778797A7B7C7D7E7F" },
  { "status-report",
    "index=7 type=3 smsc=+447785016005 number=+31641600986 ts=2026-03-14T09:26:53+01:00 dts=2"
    "026-03-14T09:27:05+01:00 enc=0 class=-1 validity=0 report=0 mref=42 state=0 concat=0/0/0"
    "/0 cdma=0/0 text=[-] data=-" },
  { "status-report-params",
    "index=7 type=3 smsc=+447785016005 number=+31641600986 ts=2026-03-14T09:26:53+01:00 dts=2"
    "026-03-14T09:27:05+01:00 enc=1 class=-1 validity=0 report=1 mref=127 state=0 concat=0/0/"
    "0/0 cdma=0/0 text=[Delivered] data=-" },
  { "submit-relative-validity",
    "index=7 type=2 smsc=- number=+447700900123 ts=- dts=- enc=1 class=-1 validity=1440 repor"
    "t=1 mref=0 state=256 concat=0/0/0/0 cdma=0/0 text=[Running 10 minutes late, start withou"
    "t me.] data=-" },
  { "submit-ucs2-class0",
    "index=7 type=2 smsc=+491722270333 number=+4917612345678 ts=- dts=- enc=3 class=0 validit"
    "y=0 report=1 mref=0 state=256 concat=0/0/0/0 cdma=0/0 text=[Läuft. Bis später 😊] data=-" },
};

// One row per corpus text, in corpus order. The row index also picks the options in
// append_encoded: even rows carry a service centre and a relative validity, odd rows ask for a
// report. It also sets the concatenation reference 0xA7 + row. Because of this, moving a text to
// another position changes its expected PDUs. Each " N:" prefix is the message start of one piece,
// and one entry per piece follows the enc= value.
static const Golden encode_golden[] = {
  { "plain-short",
    "enc=1 8:079144775810065011000C914477000910320000A72AD2BADB9D769F413118A89D76D7E9E539881D"
    "A69759A0393D2CA783EE693AFA5DA783DA6517" },
  { "plain-160",
    "enc=1 1:0041000C914477000910320000A0050003A8020188E5B01C34AECFE9EF7659CE02E5DF7539081E96"
    "8FCB6C10ED168BB560B8580D744FB3D9207119442EB3D3F6B2BC4C06D1DFEDB75CFEBE83C465FABD5C768362"
    "301D0C060ABBC9A0184D0783B940D2329C9D074DA94F2888FE06BDE174D0BB4E07BDCD2072999DB697E57990"
    "FB4D4F8FCBF31D681C66B341AB590C2483816AB51A081683C140 1:0061000C9144770009103200001405000"
    "3A80202CC6F39085D66C35D2062390C" },
  { "plain-long",
    "enc=1 8:079144775810065051000C914477000910320000A7A0050003A9030188E5B01C34AECFE9EF7659CE"
    "02E5DF7539081E968FCB6C10ED168BB560B8580D744FB3D9207119442EB3D3F6B2BC4C06D1DFEDB75CFEBE83"
    "C465FABD5C768362301D0C060ABBC9A0184D0783B940D2329C9D074DA94F2888FE06BDE174D0BB4E07BDCD20"
    "72999DB697E57990FB4D4F8FCBF31D681C66B341AB590C2483816AB51A081683C140 8:07914477581006505"
    "1000C914477000910320000A7A0050003A90302CC6F39085D66C35DA0A419E47E8BDFE43C283D0785E920F4B"
    "B5D6681E8E83268FCAECBD36539885D0EDBCB735018340ECBC9A0B09B0CA2A3CB2078583E2EB341F7709A3E0"
    "785E9203ABA0C82A7C7EB561D0E82BFD36E3AE8ED0635C36937684A9797CB7490F92D07CDCBF6B21B440EE7E"
    "72ED0135E76A7DD6710FA5D97CF75A0E6DBDD32CAD3 8:079144775810065051000C914477000910320000A7"
    "59050003A9030340309C0E066BC9603A188C059A86E920584E0783B562371D0CE60251D161F71A947FD741E6"
    "B71C3447BFE1F0B4FB0CBAA7E968507D0E0ABBC92074D85E068541EEF4B80C2287F321" },
  { "gsm-accents",
    "enc=1 1:0021000C9144770009103200005447B9DF530685EB73D092CF768740C4F01C340C9B0B20BED9EC2E"
    "D341F5362807AAA2E52C10545E4ECF75A019AB06036DCA20B8FC0D9AD2FDE3B50B048ED60B207A98FD0325C2"
    "207BD805" },
  { "extension-characters",
    "enc=1 8:079144775810065011000C914477000910320000A788D9775D0E1ABFC965507A0EDAA06838596C93"
    "DA81E0F2F4B80CDAF08A55E9C6A703C564AC1A6C53066D7AA079B90CDA00DB65777D03046D5EA00D85FE866F"
    "28A0B09B0CDAA0DA6F797993026D786F383DFD76CF373E50980EA2A3CBA04DAFEC266F7AA0B719444797411B"
    "203B3DA76F8020F35B0EAA6DCA" },
  { "emoji",
    "enc=3 1:0021000C9144770009103200085C0048006100700070007900200062006900720074006800640061"
    "007900210020D83CDF89D83CDF82002000480061007600650020006100200077006F006E0064006500720066"
    "0075006C00200064006100790020D83DDE00D83DDC4D" },
  { "cyrillic-long",
    "enc=3 8:079144775810065051000C914477000910320008A78C050003AD0401041F04400438043204350442"
    "0021002004120441044204400435044704300435043C0441044F002004370430043204420440043000200432"
    "0020003100300020044304420440043000200443002004320445043E04340430002004320020043C04350442"
    "0440043E002E0020041D04350020043E043F043004370434044B0432043004390021 8:07914477581006505"
    "1000C914477000910320008A78C050003AD04020020041F043E0442043E043C0020043F043E0439043404510"
    "43C002004320020043C0443043704350439002C00200430002004320435044704350440043E043C002004430"
    "4360438043D0020044300200421043004480438002E00200412043E0437044C043C043800200441002004410"
    "43E0431043E043900200437043E043D0442002C0020 8:079144775810065051000C914477000910320008A7"
    "8C050003AD0403043E0431043504490430044E044200200434043E04360434044C002E002004150441043B04"
    "380020043F043B0430043D044B002004380437043C0435043D044F04420441044F002C0020043D0430043F04"
    "38044804380020043C043D043500200437043004400430043D04350435002C0020043F043E04360430043B04"
    "430439044104420430 8:079144775810065051000C914477000910320008A720050003AD0404002E0020041"
    "4043E002004320441044204400435044704380021" },
  { "chinese",
    "enc=3 1:0021000C9144770009103200083060A8597DFF0C60A876845FEB90125DF252308FBE5C0F533A95E8"
    "53E3FF0C8BF75C3D5FEB53D64EF630028C228C22FF01" },
};

/* Decoded fields, or the error. */
static void
append_decoded (GString *out, const char *hex)
{
  // g_autoptr frees the error on every return path and does nothing when it stays NULL after a
  // successful decode.
  g_autoptr (GError) error = NULL;
  // The index is fixed at 7 so that every described line carries the same index. The part is freed
  // automatically whether it is printed or not.
  g_autoptr (KXSmsPart) part = kx_sms_part_3gpp_new_from_pdu (7, hex, NULL, &error);
  // On failure the line holds the error's domain name, code and message instead of the fields, so
  // a change in error wording also changes the golden and digest results. The else branch reads
  // error->domain, which relies on the decoder setting the error whenever it returns NULL.
  if (part)
    kx::test::sms_part_describe (part, out);
  else
    g_string_append_printf (out, "error %s %d: %s", g_quark_to_string (error->domain),
                            error->code, error->message);
}

/* The encoding, then each piece's submit PDU in hexadecimal behind its
 * message start. Pieces of a long text carry the concatenation header; odd
 * rows go without a service centre and ask for a report, even ones with a
 * relative validity. */
static void
append_encoded (GString *out, const char *text, guint row)
{
  // Starts as UNKNOWN; kx_sms_part_3gpp_util_split_text overwrites it with GSM7 or UCS2 for any
  // valid UTF-8 text, and leaves it unchanged when it returns NULL.
  KXSmsEncoding encoding = KX_SMS_ENCODING_UNKNOWN;
  // g_auto(GStrv) frees the NULL-terminated array and every piece in it. There is one piece when
  // the text fits 160 septets (GSM) or 140 octets (UCS2); otherwise the pieces hold at most 153
  // septets or 134 octets, cut between characters.
  g_auto (GStrv) pieces = kx_sms_part_3gpp_util_split_text (text, &encoding);
  // split_measured always adds at least one piece before the NULL terminator, so n is at least 1
  // for any valid text.
  const guint n = g_strv_length (pieces);

  // The encoding is printed once, as the integer value of the enum, before all the pieces.
  g_string_append_printf (out, "enc=%d", (int) encoding);
  // Each piece becomes a separate submit part with its own PDU.
  for (guint i = 0; i < n; i++) {
    // The part is never stored, so it takes the invalid index; SUBMIT is the type that
    // kx_sms_part_3gpp_get_submit_pdu encodes.
    g_autoptr (KXSmsPart) part = kx_sms_part_new (KX_SMS_PART_INVALID_INDEX, KX_SMS_PDU_TYPE_SUBMIT);
    kx_sms_part_set_number (part, "+447700900123");
    // Row parity alternates the options so that both PDU shapes reach the goldens: with a service
    // centre and a relative validity of 1440 minutes, or without a service centre and with the
    // report bit set.
    if (row % 2 == 0) {
      kx_sms_part_set_smsc (part, "+447785016005");
      kx_sms_part_set_validity_relative (part, 1440);
    } else
      kx_sms_part_set_delivery_report_request (part, TRUE);
    // The encoder must pack with the same alphabet the splitter measured; the piece limits of 153
    // septets or 134 octets only hold for that alphabet.
    kx_sms_part_set_encoding (part, encoding);
    // The setter copies the piece (test-sms-part checks this), so the pieces array can be freed
    // when the function returns.
    kx_sms_part_set_text (part, pieces[i]);
    // A single piece gets no concatenation fields and so carries no user-data header. Only texts
    // that were split get one.
    if (n > 1) {
      // Row 2, for example, gets reference 0xA7 + 2 = 0xA9, so each split text in the corpus has
      // its own reference.
      kx_sms_part_set_concat_reference (part, 0xA7 + row);
      // The part count is the number of pieces, and the sequence below is 1-based: the first piece
      // is 1 of n, the last is n of n.
      kx_sms_part_set_concat_max (part, n);
      kx_sms_part_set_concat_sequence (part, i + 1);
    }

    // len receives the PDU length in octets, and msgstart receives the offset at which the TPDU
    // begins inside it.
    guint32 len = 0, msgstart = 0;
    g_autoptr (GError) error = NULL;
    // The returned buffer is owned by the caller and freed by g_autofree at the end of each
    // iteration.
    g_autofree guint8 *pdu = kx_sms_part_3gpp_get_submit_pdu (part, &len, &msgstart, NULL, &error);
    // An encoding error aborts the test at once, since every golden row holds only PDUs that
    // encoded successfully.
    g_assert_no_error (error);
    // A space separates pieces, and the message start comes before the colon.
    g_string_append_printf (out, " %u:", msgstart);
    // Two upper-case hex digits per octet; the expected strings are compared case-sensitively.
    for (guint32 k = 0; k < len; k++)
      g_string_append_printf (out, "%02X", pdu[k]);
  }
}

// Decodes each corpus PDU and compares the full described line with its golden row.
static void
test_decode_corpus (void)
{
  // The counts are checked first because the loop walks decode_golden and also indexes the corpus.
  // A row added to only one table would otherwise read past the end of the shorter array.
  g_assert_cmpuint (G_N_ELEMENTS (decode_golden), ==, G_N_ELEMENTS (kx::test::sms_corpus_pdus));
  for (gsize i = 0; i < G_N_ELEMENTS (decode_golden); i++) {
    g_autoptr (GString) out = g_string_new (NULL);
    append_decoded (out, kx::test::sms_corpus_pdus[i].hex);
    // Checked after decoding but before the comparison, so a misaligned row is reported by name
    // rather than as a confusing field difference.
    g_assert_cmpstr (decode_golden[i].name, ==, kx::test::sms_corpus_pdus[i].name);
    // The whole line is compared, so any added, removed or reformatted field fails every row.
    g_assert_cmpstr (out->str, ==, decode_golden[i].expected);
  }
}

// Splits and encodes each corpus text and compares the hex of every piece with its golden row.
static void
test_encode_corpus (void)
{
  // Same count guard as in the decode test, here between the encode goldens and the corpus texts.
  g_assert_cmpuint (G_N_ELEMENTS (encode_golden), ==, G_N_ELEMENTS (kx::test::sms_corpus_texts));
  for (gsize i = 0; i < G_N_ELEMENTS (encode_golden); i++) {
    g_autoptr (GString) out = g_string_new (NULL);
    // The row index is passed on because it selects the service centre, validity, report and
    // reference options in append_encoded.
    append_encoded (out, kx::test::sms_corpus_texts[i].utf8, (guint) i);
    g_assert_cmpstr (encode_golden[i].name, ==, kx::test::sms_corpus_texts[i].name);
    g_assert_cmpstr (out->str, ==, encode_golden[i].expected);
  }
}

/* Every prefix of every corpus PDU (odd lengths too) and every single-octet
 * change of each, decoded: fields or error text, one line each. */
static void
test_decode_damaged_digest (void)
{
  // One SHA-256 over all the output lines stands for thousands of decodes. Any change in any field
  // or error message changes the digest, but the digest cannot show which input changed.
  g_autoptr (GChecksum) sum = g_checksum_new (G_CHECKSUM_SHA256);
  for (const auto &pdu : kx::test::sms_corpus_pdus) {
    const gsize len = strlen (pdu.hex);
    // cut runs from 0 to len inclusive. This covers the empty string, every odd length (a hex
    // conversion error) and finally the complete PDU.
    for (gsize cut = 0; cut <= len; cut++) {
      // Copies only the first cut hex characters and adds a terminator.
      g_autofree char *hex = g_strndup (pdu.hex, cut);
      g_autoptr (GString) out = g_string_new (NULL);
      append_decoded (out, hex);
      // The newline ends each result, so outputs that differ only in where one decode ends and the
      // next begins still hash differently.
      g_string_append_c (out, '\n');
      g_checksum_update (sum, (const guchar *) out->str, (gssize) out->len);
    }
    // pos moves in steps of two, so each replacement covers exactly one octet; pos + 1 < len
    // guarantees that both characters exist.
    for (gsize pos = 0; pos + 1 < len; pos += 2) {
      // Five replacements at each octet position. Four are valid hex octets that reach the
      // decoder; "G0" is not hex and checks the conversion error at every position.
      for (const char *octet : { "00", "FF", "7F", "1B", "G0" }) {
        g_autofree char *hex = g_strdup (pdu.hex);
        // Overwrites two characters in place without touching the terminator, so the copy keeps
        // its original length.
        memcpy (hex + pos, octet, 2);
        g_autoptr (GString) out = g_string_new (NULL);
        append_decoded (out, hex);
        g_string_append_c (out, '\n');
        g_checksum_update (sum, (const guchar *) out->str, (gssize) out->len);
      }
    }
  }
  // The expected digest of every line above. Any intended change to decoder output or error text
  // means this value must be updated along with the other goldens.
  g_assert_cmpstr (g_checksum_get_string (sum), ==, "cac61a9e7ec313eff0234684ea6e4569010902085df01d49a768e10b6b910e69");
}

// Registers the three golden tests; g_test_run returns the process exit status.
int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);
  g_test_add_func ("/sms-golden/decode-corpus", test_decode_corpus);
  g_test_add_func ("/sms-golden/encode-corpus", test_encode_corpus);
  g_test_add_func ("/sms-golden/decode-damaged-digest", test_decode_damaged_digest);
  return g_test_run ();
}
