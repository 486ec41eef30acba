/* SIM-related commands: +CRSM, +CSCS=?, +CLCK, facilities, +CNUM, ICCID and
 * emergency numbers. */

#include "kx-3gpp-sim.h"
#include "kx-errors.h"

#include "kx-test-errors.h"
#include "kx-test-log-capture.h"

#include <initializer_list>

static void
test_crsm (void)
{
  // Each row gives a reply and the SW1, SW2 and hex payload expected afterwards; a NULL hex marks
  // a reply that must fail. The rows cover a quoted and an unquoted payload, spaces around the
  // commas with a trailing CRLF, a reply with no payload, an empty payload, and SW values too
  // large to read.
  static const struct {
    const char *reply;
    guint       sw1;
    guint       sw2;
    const char *hex;
  } cases[] = {
    { "+CRSM: 144,0,\"98101430121181157002\"", 144, 0, "98101430121181157002" },
    { "+CRSM: 144,0,62178202412183022FE2A506C00101CA01808A01058B032F0601", 144, 0,
      "62178202412183022FE2A506C00101CA01808A01058B032F0601" },
    { "+CRSM:  103 , 0 , \"00\"\r\n", 103, 0, "00" },
    /* failures: SW1 and SW2 keep what was read */
    { "+CRSM: 106,130", 0, 0, NULL },
    { "+CRSM: 144,0,\"\"", 0, 0, NULL },
    { "+CRSM: 99999999999,0,\"AB\"", 0, 0, NULL },
    { "+CRSM: 144,99999999999,\"AB\"", 144, 0, NULL },
  };

  for (const auto &c : cases) {
    g_autoptr (GError) error = NULL;
    // The outputs start at 7 and a marker string, so the asserts can tell a value the parser
    // wrote, including 0 or NULL, from one it left alone.
    guint sw1 = 7, sw2 = 7;
    char *hex = (char *) "untouched";
    const gboolean ok = kx_3gpp_parse_crsm_response (c.reply, &sw1, &sw2, &hex, &error);
    // In the row where SW2 overflows, SW1 still reads 144 while SW2 ends at 0, so the outputs are
    // written field by field rather than all or nothing.
    g_assert_cmpuint (sw1, ==, c.sw1);
    g_assert_cmpuint (sw2, ==, c.sw2);
    g_assert_cmpstr (hex, ==, c.hex);
    // On success the hex string comes back allocated and the caller frees it; on failure it is
    // NULL and there is nothing to free.
    if (c.hex) {
      g_assert_true (ok);
      g_assert_no_error (error);
      g_free (hex);
      continue;
    }
    g_assert_false (ok);
    // The error text quotes the whole raw reply, so the expected message is built from the same
    // string.
    g_autofree char *message = g_strdup_printf ("Failed to parse CRSM query result '%s'", c.reply);
    kx::test::assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, message);
  }

  // The prefix must open the reply. Plain "OK", a reply with one leading space and a NULL reply
  // all fail with the same message, and the NULL reply raises no critical here.
  for (const char *reply : { "OK", " +CRSM: 144,0,\"00\"", (const char *) NULL }) {
    g_autoptr (GError) error = NULL;
    guint sw1 = 7, sw2 = 7;
    char *hex = NULL;
    g_assert_false (kx_3gpp_parse_crsm_response (reply, &sw1, &sw2, &hex, &error));
    // Only the message is checked for these replies, while SW1 is still reset to 0 and hex stays
    // NULL.
    g_assert_cmpstr (error->message, ==, "Missing +CRSM prefix");
    g_assert_cmpuint (sw1, ==, 0);
    g_assert_null (hex);
  }
}

static void
test_cscs (void)
{
  // charsets is the bit mask of KX_MODEM_CHARSET flags expected on success. Parentheses around the
  // list are optional, unknown names such as HEX and FOO add no bit yet still succeed, and an
  // unquoted name or an unterminated list fails.
  static const struct {
    const char *reply;
    gboolean    ok;
    guint       charsets;
  } cases[] = {
    { "+CSCS: (\"IRA\",\"GSM\",\"UCS2\")", TRUE,
      KX_MODEM_CHARSET_IRA | KX_MODEM_CHARSET_GSM | KX_MODEM_CHARSET_UCS2 },
    { "+CSCS: \"IRA\",\"UCS2\"", TRUE, KX_MODEM_CHARSET_IRA | KX_MODEM_CHARSET_UCS2 },
    { "+CSCS: (\"8859-1\",\"PCCP437\",\"UTF-8\",\"PCDN\",\"UTF-16\")\r\n", TRUE,
      KX_MODEM_CHARSET_8859_1 | KX_MODEM_CHARSET_PCCP437 | KX_MODEM_CHARSET_UTF8 |
      KX_MODEM_CHARSET_PCDN | KX_MODEM_CHARSET_UTF16 },
    { "+CSCS: (\"HEX\",\"FOO\")", TRUE, 0 },
    { "+CSCS: IRA", FALSE, 0 },
    { "+CSCS: (", FALSE, 0 },
  };

  for (const auto &c : cases) {
    // 0xFFFF marks the output: a failure must leave it unchanged, and a success must overwrite
    // every bit with the parsed mask.
    KXModemCharset charsets = (KXModemCharset) 0xFFFF;
    g_assert_cmpint (kx_3gpp_parse_cscs_test_response (c.reply, &charsets), ==, c.ok);
    g_assert_cmpuint (charsets, ==, c.ok ? c.charsets : 0xFFFF);
  }

  // A NULL out pointer is a precondition failure: the function logs a critical naming the check
  // and returns FALSE without parsing.
  kx::test::assert_critical ("kx_3gpp_parse_cscs_test_response: assertion 'out_charsets != NULL' failed", [&] {
    g_assert_false (kx_3gpp_parse_cscs_test_response ("+CSCS: (\"IRA\")", NULL));
  });
}

/* Each acronym and its facility, both ways, written out here rather than
 * mirrored from the code's table so that a wrong row there shows. */
static void
test_facilities (void)
{
  g_assert_cmpuint (kx_3gpp_acronym_to_facility ("FD"), ==, KX_MODEM_3GPP_FACILITY_FIXED_DIALING);
  g_assert_cmpuint (kx_3gpp_acronym_to_facility ("PC"), ==, KX_MODEM_3GPP_FACILITY_CORP_PERS);
  g_assert_cmpuint (kx_3gpp_acronym_to_facility ("PF"), ==, KX_MODEM_3GPP_FACILITY_PH_FSIM);
  g_assert_cmpuint (kx_3gpp_acronym_to_facility ("PN"), ==, KX_MODEM_3GPP_FACILITY_NET_PERS);
  g_assert_cmpuint (kx_3gpp_acronym_to_facility ("PP"), ==, KX_MODEM_3GPP_FACILITY_PROVIDER_PERS);
  g_assert_cmpuint (kx_3gpp_acronym_to_facility ("PS"), ==, KX_MODEM_3GPP_FACILITY_PH_SIM);
  g_assert_cmpuint (kx_3gpp_acronym_to_facility ("PU"), ==, KX_MODEM_3GPP_FACILITY_NET_SUB_PERS);
  g_assert_cmpuint (kx_3gpp_acronym_to_facility ("SC"), ==, KX_MODEM_3GPP_FACILITY_SIM);

  g_assert_cmpstr (kx_3gpp_facility_to_acronym (KX_MODEM_3GPP_FACILITY_CORP_PERS), ==, "PC");
  g_assert_cmpstr (kx_3gpp_facility_to_acronym (KX_MODEM_3GPP_FACILITY_FIXED_DIALING), ==, "FD");
  g_assert_cmpstr (kx_3gpp_facility_to_acronym (KX_MODEM_3GPP_FACILITY_NET_PERS), ==, "PN");
  g_assert_cmpstr (kx_3gpp_facility_to_acronym (KX_MODEM_3GPP_FACILITY_NET_SUB_PERS), ==, "PU");
  g_assert_cmpstr (kx_3gpp_facility_to_acronym (KX_MODEM_3GPP_FACILITY_PH_FSIM), ==, "PF");
  g_assert_cmpstr (kx_3gpp_facility_to_acronym (KX_MODEM_3GPP_FACILITY_PH_SIM), ==, "PS");
  g_assert_cmpstr (kx_3gpp_facility_to_acronym (KX_MODEM_3GPP_FACILITY_PROVIDER_PERS), ==, "PP");
  g_assert_cmpstr (kx_3gpp_facility_to_acronym (KX_MODEM_3GPP_FACILITY_SIM), ==, "SC");

  // Lookup is case-sensitive, so "sc" finds nothing, and "AO" has no facility in the table even
  // though +CLCK replies list it.
  g_assert_cmpuint (kx_3gpp_acronym_to_facility ("sc"), ==, KX_MODEM_3GPP_FACILITY_NONE);
  g_assert_cmpuint (kx_3gpp_acronym_to_facility ("AO"), ==, KX_MODEM_3GPP_FACILITY_NONE);
  g_assert_null (kx_3gpp_facility_to_acronym (KX_MODEM_3GPP_FACILITY_NONE));
  // The reverse lookup takes one facility at a time: a mask with two bits set yields NULL rather
  // than either acronym.
  g_assert_null (kx_3gpp_facility_to_acronym (KX_MODEM_3GPP_FACILITY_SIM | KX_MODEM_3GPP_FACILITY_PH_SIM));
}

static void
test_clck (void)
{
  KXModem3gppFacility facilities = KX_MODEM_3GPP_FACILITY_NONE;
  // The reply mixes acronyms that have a facility (SC, PS, FD, PN, PU, PP, PC) with ones that have
  // none (AO, OI, OX, AI, IR, AB, AG, AC). Only the first seven set bits, and PF stays clear
  // because it is absent.
  g_assert_true (kx_3gpp_parse_clck_test_response (
    "+CLCK: (\"SC\",\"AO\",\"OI\",\"OX\",\"AI\",\"IR\",\"AB\",\"AG\",\"AC\",\"PS\",\"FD\",\"PN\",\"PU\",\"PP\",\"PC\")",
    &facilities));
  g_assert_cmpuint (facilities, ==, KX_MODEM_3GPP_FACILITY_SIM | KX_MODEM_3GPP_FACILITY_PH_SIM |
                                    KX_MODEM_3GPP_FACILITY_FIXED_DIALING | KX_MODEM_3GPP_FACILITY_NET_PERS |
                                    KX_MODEM_3GPP_FACILITY_NET_SUB_PERS | KX_MODEM_3GPP_FACILITY_PROVIDER_PERS |
                                    KX_MODEM_3GPP_FACILITY_CORP_PERS);

  /* the mask is reset even when nothing is found */
  facilities = KX_MODEM_3GPP_FACILITY_SIM;
  // A list with no mapped acronym returns FALSE, as does the empty list below.
  g_assert_false (kx_3gpp_parse_clck_test_response ("+CLCK: (\"AO\",\"OI\")", &facilities));
  g_assert_cmpuint (facilities, ==, KX_MODEM_3GPP_FACILITY_NONE);
  g_assert_false (kx_3gpp_parse_clck_test_response ("+CLCK: ()", &facilities));

  // The first number of a +CLCK write reply is the lock status, 0 or 1. Anything after it, such as
  // the class in "0,1", is ignored and the prefix may be missing, while 2 or an empty reply fails.
  static const struct {
    const char *reply;
    gboolean    ok;
    gboolean    enabled;
  } writes[] = {
    { "+CLCK: 1", TRUE, TRUE },
    { "+CLCK: 0\r\n", TRUE, FALSE },
    { "+CLCK: 0,1", TRUE, FALSE },
    { "1", TRUE, TRUE },
    { "+CLCK: 2", FALSE, FALSE },
    { "", FALSE, FALSE },
  };
  for (const auto &w : writes) {
    // 7 is neither TRUE nor FALSE, so a failed parse is seen to leave enabled untouched.
    gboolean enabled = 7;
    g_assert_cmpint (kx_3gpp_parse_clck_write_response (w.reply, &enabled), ==, w.ok);
    g_assert_cmpint (enabled, ==, w.ok ? w.enabled : 7);
  }
}

static void
test_cnum (void)
{
  // numbers holds at most three expected entries. Unused slots are zero, so each list is
  // NULL-terminated for g_assert_cmpstrv, and an empty list means the parser must return NULL
  // rather than an empty vector.
  static const struct {
    const char *reply;
    const char *numbers[3];
  } cases[] = {
    { "+CNUM: \"Own number\",\"+15551234567\",145\r\n+CNUM: \"\",\"5557654321\",129",
      { "+15551234567", "5557654321" } },
    { "+CNUM: ,\"+15551234567\",145", { "+15551234567" } },
    { "+CNUM: \"Smith, John\",\"+4915112345\",145", { "+4915112345" } },
    { "+CNUM: \"x\",\"\",129", {} },
    { "OK", {} },
    { "", {} },
  };

  for (const auto &c : cases) {
    // The rows cover two +CNUM lines in one reply, an empty or missing alpha field, a comma inside
    // a quoted name that must not split the fields, and an empty number that leaves nothing to
    // return.
    g_auto (GStrv) numbers = kx_3gpp_parse_cnum_exec_response (c.reply);
    if (!c.numbers[0]) {
      g_assert_null (numbers);
      continue;
    }
    g_assert_cmpstrv (numbers, c.numbers);
  }
  // A NULL reply gives NULL quietly, with no critical to capture.
  g_assert_null (kx_3gpp_parse_cnum_exec_response (NULL));
}

static void
test_iccid (void)
{
  // A NULL message means the row must succeed with iccid as the result. Indexes in the messages
  // count bytes of the raw text as given, so in "98101430121181157OF2" the 'O' is byte 17.
  static const struct {
    const char *raw;
    const char *iccid;
    const char *message;
  } cases[] = {
    { "89014104212345678901", "89014104212345678901", NULL },
    { "8901410421234567890F", "8901410421234567890", NULL },
    { "\"89014104212345678901\"", "89014104212345678901", NULL },
    { "  8901410421234567890", "8901410421234567890", NULL },
    /* reported nibble-swapped, as stored on the SIM */
    { "98101430121181157002", "89014103211118510720", NULL },
    { "98101430121181157OF2", NULL, "ICCID response contained invalid character 'O' at index '17'" },
    { "981014301211811570F2", "8901410321111851072", NULL },
    { "9810143012118115700", NULL, "Invalid ICCID response size while swap needed (expected 20)" },
    /* hexadecimal letters only after the issuer prefix */
    { "890A4104212345678901", NULL, "ICCID response contained invalid character 'A' at index '3'" },
    { "8901\xc3\xa9" "4212345678901", NULL, "ICCID response contained invalid character '\xc3\xa9' at index '4'" },
    { "8901\xe9" "4212345678901", NULL, "ICCID response contained invalid character '\\xE9' at index '4'" },
    { "8901410421a345678901", "8901410421A345678901", NULL },
    { "8901", NULL, "Invalid ICCID response size (was 4, expected 19 or 20)" },
    { "", NULL, "Invalid ICCID response size (was 0, expected 19 or 20)" },
    { "890141042123456789012345", NULL, "Invalid ICCID response size (was 24, expected 19 or 20)" },
    { "12014104212345678901", NULL, "Invalid ICCID response (leading two digits are not 89)" },
  };

  // Raw text starting with 98 is swapped pair by pair, so 98 10 14 30 12 11 81 15 70 02 becomes 89
  // 01 41 03 21 11 18 51 07 20. A final F2 turns into 2F and the F padding is dropped, giving 19
  // digits, and a swapped reply must be exactly 20 long. A valid UTF-8 character is shown as
  // itself, while a lone invalid byte appears as an escape such as \xE9, and a lowercase a after
  // the prefix comes back as A.
  for (const auto &c : cases) {
    g_autoptr (GError) error = NULL;
    g_autofree char *iccid = kx_3gpp_parse_iccid (c.raw, &error);
    g_assert_cmpstr (iccid, ==, c.iccid);
    kx::test::assert_error_or_none (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, c.message);
  }
}

static void
test_emergency_numbers (void)
{
  // raw is hex with swapped nibbles and F as filler: 11 F2 FF reads 112, 19 F1 FF reads 911, and
  // all-F slots add nothing. An odd length (5), a non-hex pair and a list of nothing but F each
  // fail instead.
  static const struct {
    const char *raw;
    const char *numbers[3];
    gint        code;
    const char *message;
  } cases[] = {
    { "11F2FFFFFFFF", { "112" }, 0, NULL },
    { "11F2FF19F1FF", { "112", "911" }, 0, NULL },
    { "", {}, KX_CORE_ERROR_INVALID_ARGS, "empty emergency numbers list" },
    { "11F2F", {}, KX_CORE_ERROR_INVALID_ARGS, "invalid raw emergency numbers list length: 5" },
    { "11F2FG", {}, KX_CORE_ERROR_INVALID_ARGS,
      "invalid raw emergency numbers list contents: Hex byte conversion from 'FG' failed" },
    { "FFFFFFFFFFFF", {}, KX_CORE_ERROR_UNSUPPORTED, "uninitialized emergency numbers list" },
  };

  for (const auto &c : cases) {
    g_autoptr (GError) error = NULL;
    g_auto (GStrv) numbers = kx_3gpp_parse_emergency_numbers (c.raw, &error);
    // A message marks a failure row. Its code differs by cause: INVALID_ARGS for malformed input
    // and UNSUPPORTED for a list that is all F.
    if (c.message) {
      g_assert_null (numbers);
      kx::test::assert_error (error, KX_CORE_ERROR, c.code, c.message);
      continue;
    }
    g_assert_no_error (error);
    g_assert_cmpstrv (numbers, c.numbers);
  }
}

int
main (int argc, char **argv)
{
  kx::test::init_verbose (&argc, &argv);
  // Each test is registered under its own /3gpp/sim path, so g_test_run can run or select them one
  // by one.
  g_test_add_func ("/3gpp/sim/crsm", test_crsm);
  g_test_add_func ("/3gpp/sim/cscs", test_cscs);
  g_test_add_func ("/3gpp/sim/facilities", test_facilities);
  g_test_add_func ("/3gpp/sim/clck", test_clck);
  g_test_add_func ("/3gpp/sim/cnum", test_cnum);
  g_test_add_func ("/3gpp/sim/iccid", test_iccid);
  g_test_add_func ("/3gpp/sim/emergency-numbers", test_emergency_numbers);
  return g_test_run ();
}
