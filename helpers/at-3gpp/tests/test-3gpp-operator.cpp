/* The operator: +COPS=? scans, name normalisation, +COPS? and the numeric
 * operator id. */

#include "kx-3gpp-operator.h"
#include "kx-errors.h"

#include "kx-test-errors.h"
#include "kx-test-log-capture.h"

// Short names for the enum values, so the case tables below stay readable.
static constexpr KXModem3gppNetworkAvailability AVAILABLE = KX_MODEM_3GPP_NETWORK_AVAILABILITY_AVAILABLE;
static constexpr KXModem3gppNetworkAvailability CURRENT = KX_MODEM_3GPP_NETWORK_AVAILABILITY_CURRENT;
static constexpr KXModem3gppNetworkAvailability FORBIDDEN = KX_MODEM_3GPP_NETWORK_AVAILABILITY_FORBIDDEN;
static constexpr KXModem3gppNetworkAvailability STATUS_UNKNOWN = KX_MODEM_3GPP_NETWORK_AVAILABILITY_UNKNOWN;
static constexpr KXModemAccessTechnology GSM = KX_MODEM_ACCESS_TECHNOLOGY_GSM;
static constexpr KXModemAccessTechnology UMTS = KX_MODEM_ACCESS_TECHNOLOGY_UMTS;
static constexpr KXModemAccessTechnology LTE = KX_MODEM_ACCESS_TECHNOLOGY_LTE;

namespace {

// One network the scan result must hold, field by field; a NULL name means the parser must leave
// that name NULL.
struct Network {
  KXModem3gppNetworkAvailability  status;
  const char                     *operator_long;
  const char                     *operator_short;
  const char                     *operator_code;
  KXModemAccessTechnology         access_tech;
};

// One +COPS=? case: the reply text, the charset the names are read in, the networks expected, and
// a log line to look for.
struct CopsCase {
  const char     *reply;
  KXModemCharset  charset;
  Network         networks[4];   /* in list order; ends at a NULL code */
  const char     *log_line;      /* one line the parser must log, or NULL */
};

} // namespace

// In these cases status 1 reads as available, 2 as current and 3 as forbidden, while AcT 0 reads
// as GSM, 2 as UMTS and 7 as LTE. The first case shows the reversal: T-Mobile, AT&T, Sprint in the
// reply come back as Sprint, AT&T, T-Mobile. Cases with {} expect an empty list, which is NULL,
// and still no error, even for truncated entries.
static const CopsCase cops_cases[] = {
  /* The list comes back in reverse order of the reply */
  { "+COPS: (2,\"T-Mobile\",\"TMO\",\"31026\",0),(1,\"AT&T\",\"AT&T\",\"310410\",2),"
    "(3,\"Sprint\",\"Sprint\",\"310120\",0),,(0,1,2,3,4),(0,1,2)",
    KX_MODEM_CHARSET_UNKNOWN,
    { { FORBIDDEN, "Sprint", "Sprint", "310120", GSM },
      { AVAILABLE, "AT&T", "AT&T", "310410", UMTS },
      { CURRENT, "T-Mobile", "TMO", "31026", GSM } },
    "found network '31026' ('TMO','T-Mobile'); availability: current, access tech: gsm" },
  /* Entries without AcT are GSM */
  { "+COPS: (2,\"T - Mobile\",\"T - Mobile\",\"31026\"),(1,\"AT&T\",\"AT&T\",\"310410\"),,"
    "(0,1,2,3,4),(0,1,2)\r\n",
    KX_MODEM_CHARSET_UNKNOWN,
    { { AVAILABLE, "AT&T", "AT&T", "310410", GSM },
      { CURRENT, "T - Mobile", "T - Mobile", "31026", GSM } },
    NULL },
  /* Names in UCS2 hexadecimal, the id too */
  { "+COPS: (2,\"0054002D004D006F00620069006C0065\",\"0054004D004F\",\"00330031003000320036\",7)",
    KX_MODEM_CHARSET_UCS2,
    { { CURRENT, "T-Mobile", "TMO", "31026", LTE } },
    "operator normalized '0054004D004F'->'TMO'" },
  /* Unknown names, an empty short name, an id with a dash */
  { "+COPS: (1,\"Unknown\",\"\",\"262-01\",2)",
    KX_MODEM_CHARSET_UNKNOWN,
    { { AVAILABLE, NULL, NULL, "262-01", UMTS } },
    "found network '262-01' ('no short name','no long name'); availability: available, access tech: umts" },
  /* Values out of range are logged and read as unknown */
  { "+COPS: (5,\"Op\",\"Op\",\"26201\",0),(1,\"Op2\",\"Op2\",\"26202\",8)",
    KX_MODEM_CHARSET_UNKNOWN,
    { { AVAILABLE, "Op2", "Op2", "26202", KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN },
      { STATUS_UNKNOWN, "Op", "Op", "26201", GSM } },
    "cannot parse network status value '5'" },
  { "+COPS: (1,\"Op2\",\"Op2\",\"26202\",8)",
    KX_MODEM_CHARSET_UNKNOWN,
    { { AVAILABLE, "Op2", "Op2", "26202", KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN } },
    "cannot parse access technology value '8'" },
  /* A two-digit AcT keeps its network, with an unknown access technology */
  { "+COPS: (2,\"Op5\",\"Op5\",\"00101\",12),(1,\"Op4\",\"Op4\",\"00102\",7),,(0-4),(0-2)",
    KX_MODEM_CHARSET_UNKNOWN,
    { { AVAILABLE, "Op4", "Op4", "00102", LTE },
      { CURRENT, "Op5", "Op5", "00101", KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN } },
    "cannot parse access technology value '12'" },
  { "+COPS: (2,\"Op5\",\"Op5\",\"00101\",13),,(0-4),(0-2)",
    KX_MODEM_CHARSET_UNKNOWN,
    { { CURRENT, "Op5", "Op5", "00101", KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN } },
    "cannot parse access technology value '13'" },
  /* Ids shorter than 5 characters or with letters are dropped silently */
  { "+COPS: (2,\"Op\",\"Op\",\"3102\",0),(1,\"Op\",\"Op\",\"31O26\",0),(1,\"Op\",\"Op\",\"\",0)",
    KX_MODEM_CHARSET_UNKNOWN, {}, NULL },
  /* A scan that found nothing */
  { "+COPS: ,,(0,1,2,3,4),(0,1,2)", KX_MODEM_CHARSET_UNKNOWN, {}, NULL },
  /* Unterminated and truncated entries */
  { "+COPS: (2,\"T-Mobile\",\"TMO\",\"31026\",0", KX_MODEM_CHARSET_UNKNOWN, {}, NULL },
  { "+COPS: (", KX_MODEM_CHARSET_UNKNOWN, {}, NULL },
  /* A UTF-8 name while +CSCS is GSM: no GSM text, so it is kept as it is,
   * without a critical on the way. */
  { "+COPS: (2,\"T\xc3\xa9l\xc3\xa9" "2\",\"T2\",\"24007\",2)", KX_MODEM_CHARSET_GSM,
    { { KX_MODEM_3GPP_NETWORK_AVAILABILITY_CURRENT, "T\xc3\xa9l\xc3\xa9" "2", "T2", "24007", UMTS } },
    "couldn't convert operator string 'T\xc3\xa9l\xc3\xa9" "2' from charset 'GSM': "
    "Invalid conversion from GSM to UTF-8: Invalid conversion from GSM7" },
};

// Runs every entry of cops_cases through the +COPS=? parser, then checks a reply that must fail
// outright.
static void
test_cops_test (void)
{
  for (const CopsCase &c : cops_cases) {
    // A fresh capture for each case, so a line logged by an earlier case cannot satisfy a later
    // case's assert_has.
    kx::test::LogCapture log;
    g_autoptr (GError) error = NULL;
    // The parser must not set an error in any table case, including those that yield no networks.
    GList *list = kx_3gpp_parse_cops_test_response (c.reply, c.charset, NULL, &error);
    g_assert_no_error (error);

    GList *l = list;
    // Walks the expected and returned lists in step; the zero-filled tail of networks[] has a NULL
    // code and ends the walk.
    for (const Network &n : c.networks) {
      if (!n.operator_code)
        break;
      g_assert_nonnull (l);
      const auto *info = static_cast<const KX3gppNetworkInfo *> (l->data);
      g_assert_cmpint (info->status, ==, n.status);
      g_assert_cmpstr (info->operator_long, ==, n.operator_long);
      g_assert_cmpstr (info->operator_short, ==, n.operator_short);
      g_assert_cmpstr (info->operator_code, ==, n.operator_code);
      g_assert_cmpuint (info->access_tech, ==, n.access_tech);
      l = l->next;
    }
    // Once the expected entries are used up, the returned list must be used up too, so an extra
    // network fails here.
    g_assert_null (l);
    if (c.log_line)
      log.assert_has (c.log_line);
    kx_3gpp_network_info_list_free (list);
  }

  // With no space after "+COPS:" the reply is refused as a whole, with an error, while the
  // truncated entries in the table only give an empty list.
  g_autoptr (GError) error = NULL;
  g_assert_null (kx_3gpp_parse_cops_test_response ("+COPS:(2,\"A\",\"A\",\"31026\",0)",
                                                   KX_MODEM_CHARSET_UNKNOWN, NULL, &error));
  kx::test::assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Could not parse scan results.");
}

static void
test_cops_test_preconditions (void)
{
  // The NULL reply must raise this exact critical and return NULL.
  kx::test::assert_critical ("kx_3gpp_parse_cops_test_response: assertion 'reply != NULL' failed", [&] {
    g_assert_null (kx_3gpp_parse_cops_test_response (NULL, KX_MODEM_CHARSET_UNKNOWN, NULL, NULL));
  });

  // An error that is already set must trip the precondition and stay as it is, so the test frees
  // it after the call.
  GError *error = g_error_new_literal (KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "earlier");
  kx::test::assert_critical ("kx_3gpp_parse_cops_test_response: assertion '*error == NULL' failed", [&] {
    g_assert_null (kx_3gpp_parse_cops_test_response ("+COPS: ", KX_MODEM_CHARSET_UNKNOWN, NULL, &error));
  });
  g_error_free (error);
}

static void
test_normalize_operator (void)
{
  // Each case is the name in, the charset it is read in, and the name expected after. A NULL out
  // means the name was dropped. "Unknown" is dropped in any case and in any charset, even when
  // UCS2-encoded, and Latin-1 is turned into UTF-8.
  static const struct {
    const char     *in;
    KXModemCharset  charset;
    const char     *out;
  } cases[] = {
    { "Orange", KX_MODEM_CHARSET_UNKNOWN, "Orange" },
    { "Unknown", KX_MODEM_CHARSET_UNKNOWN, NULL },
    { "UNKNOWN", KX_MODEM_CHARSET_IRA, NULL },
    { "004F00720061006E00670065", KX_MODEM_CHARSET_UCS2, "Orange" },
    { "0075006E006B006E006F0077006E", KX_MODEM_CHARSET_UCS2, NULL },
    { "\xe9t\xe9", KX_MODEM_CHARSET_8859_1, "\xc3\xa9t\xc3\xa9" },
    { "T-Mobile", KX_MODEM_CHARSET_GSM, "T-Mobile" },
    /* Not convertible, but valid UTF-8 as it is */
    { "XYZ", KX_MODEM_CHARSET_UCS2, "XYZ" },
    /* Neither */
    { "\xff\xfe", KX_MODEM_CHARSET_UNKNOWN, NULL },
    { "", KX_MODEM_CHARSET_UNKNOWN, "" },
  };

  for (const auto &c : cases) {
    // The call works in place on a heap string, which it may replace or free, so each input is
    // duplicated first.
    char *name = g_strdup (c.in);
    kx_3gpp_normalize_operator (&name, c.charset, NULL);
    g_assert_cmpstr (name, ==, c.out);
    g_free (name);
  }

  // A name that fails to convert but is kept must still log why, here the hex length error from
  // the UCS2 decoder.
  kx::test::LogCapture log;
  char *name = g_strdup ("XYZ");
  kx_3gpp_normalize_operator (&name, KX_MODEM_CHARSET_UCS2, NULL);
  log.assert_has ("couldn't convert operator string 'XYZ' from charset 'UCS2': "
                  "Hex conversion failed: invalid input length");
  g_free (name);

  // A NULL name is accepted and stays NULL.
  char *none = NULL;
  kx_3gpp_normalize_operator (&none, KX_MODEM_CHARSET_UCS2, NULL);
  g_assert_null (none);
}

/* Text a modem sent that is not what +CSCS promises fails to convert like
 * any other (the precondition criticals of the GSM conversion are for direct
 * callers): the name is kept when it is UTF-8 as it is, dropped otherwise. */
static void
test_normalize_operator_not_gsm (void)
{
  // The conversion error that every case below must log after its name.
  static const char gsm_failure[] = "Invalid conversion from GSM to UTF-8: Invalid conversion from GSM7";
  // Names of 4096 bytes and more, one ending in a two-byte UTF-8 character, are kept and quoted in
  // full in the log line.
  g_autofree char *long_name = g_strnfill (4096, 'A');
  g_autofree char *long_utf8 = g_strconcat (long_name, "\xc3\xa9", NULL);
  const struct {
    const char *in;
    const char *out;
    // Bytes that are not UTF-8 appear in the log as \x and two upper-case hex digits, for example
    // 0xE9 as \xE9.
    const char *shown;   /* the name as the log line quotes it */
  } cases[] = {
    /* Latin-1 */
    { "T\xe9l\xe9" "2", NULL, "T\\xE9l\\xE92" },
    /* UTF-8 */
    { "T\xc3\xa9l\xc3\xa9" "2", "T\xc3\xa9l\xc3\xa9" "2", "T\xc3\xa9l\xc3\xa9" "2" },
    /* GSM codes of 128 and more */
    { "Op\x80", NULL, "Op\\x80" },
    { "\xff", NULL, "\\xFF" },
    /* 4096 bytes and more */
    { long_name, long_name, long_name },
    { long_utf8, long_utf8, long_utf8 },
  };
  // Every case, kept or dropped, must log the GSM conversion failure.
  for (const auto &c : cases) {
    kx::test::LogCapture log;
    char *name = g_strdup (c.in);
    kx_3gpp_normalize_operator (&name, KX_MODEM_CHARSET_GSM, NULL);
    g_assert_cmpstr (name, ==, c.out);
    g_free (name);
    // The expected line is built from shown, so the escaping of the quoted name is checked
    // exactly.
    g_autofree char *line = g_strdup_printf ("couldn't convert operator string '%s' from charset 'GSM': %s",
                                             c.shown, gsm_failure);
    log.assert_has (line);
  }
}

static void
test_cops_read (void)
{
  // Cases for +COPS? replies; when message is set, the call must fail with that text while all
  // four outputs are asked for. AcT 13 gives LTE together with 5GNR, while 14 gives unknown. A
  // number too large to fit fails with the name of its own field.
  static const struct {
    const char              *reply;
    guint                    mode;
    guint                    format;
    const char              *operator_;
    KXModemAccessTechnology  act;
    const char              *message;   /* set: fails with it, asking for everything */
  } cases[] = {
    { "+COPS: 0,0,\"T-Mobile\",7", 0, 0, "T-Mobile", LTE, NULL },
    { "+COPS: 1,2,\"310260\"", 1, 2, "310260", KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN, NULL },
    { "+COPS: 0,2,\"310260\",7\r\n", 0, 2, "310260", LTE, NULL },
    /* the operator is the last field: the line end is not part of it */
    { "+COPS: 0,0,\"Vodafone.de\"\r\n", 0, 0, "Vodafone.de", KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN, NULL },
    { "+COPS: 0,0,\"Vodafone.de\",2", 0, 0, "Vodafone.de", UMTS, NULL },
    { "+COPS: 0,0,\"X\",13", 0, 0, "X", LTE | KX_MODEM_ACCESS_TECHNOLOGY_5GNR, NULL },
    { "+COPS: 0,0,\"X\",14", 0, 0, "X", KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN, NULL },
    { "+COPS: 0", 0, 0, NULL, {}, "Couldn't match response" },
    { "+COPS: 0,0,\"\",2", 0, 0, NULL, {}, "Error parsing operator" },
    { "+COPS: 99999999999,0,\"X\"", 0, 0, NULL, {}, "Error parsing mode" },
    { "+COPS: 0,99999999999,\"X\"", 0, 0, NULL, {}, "Error parsing format" },
    { "+COPS: 0,0,\"X\",99999999999", 0, 0, NULL, {}, "Error parsing AcT" },
  };

  for (const auto &c : cases) {
    g_autoptr (GError) error = NULL;
    // Values the parser never writes, so a failing case can prove that it stored nothing.
    guint mode = 77, format = 77;
    char *operator_ = NULL;
    KXModemAccessTechnology act = KX_MODEM_ACCESS_TECHNOLOGY_ANY;
    const gboolean ok = kx_3gpp_parse_cops_read_response (c.reply, &mode, &format, &operator_, &act, &error);
    if (c.message) {
      g_assert_false (ok);
      kx::test::assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, c.message);
      /* nothing stored */
      g_assert_cmpuint (mode, ==, 77);
      g_assert_null (operator_);
      g_assert_cmpuint (act, ==, KX_MODEM_ACCESS_TECHNOLOGY_ANY);
      continue;
    }
    g_assert_true (ok);
    g_assert_no_error (error);
    g_assert_cmpuint (mode, ==, c.mode);
    g_assert_cmpuint (format, ==, c.format);
    g_assert_cmpstr (operator_, ==, c.operator_);
    g_assert_cmpuint (act, ==, c.act);
    g_free (operator_);
  }

  /* Only the groups asked for are read */
  guint mode = 0;
  // With only the mode asked for, the empty operator is not read and so is no error, unlike the
  // "Error parsing operator" case.
  g_assert_true (kx_3gpp_parse_cops_read_response ("+COPS: 1,0,\"\"", &mode, NULL, NULL, NULL, NULL));
  g_assert_cmpuint (mode, ==, 1);
}

static void
test_cops_read_nothing_asked (void)
{
  // Asking for no output at all is a programming error: the call must abort with an assertion
  // whose text matches this glob.
  kx::test::assert_aborts ("*out_mode || out_format || out_operator || out_act*",
                           [] { kx_3gpp_parse_cops_read_response ("+COPS: 0,0,\"X\"", NULL, NULL, NULL, NULL, NULL); });
}

static void
test_operator_id (void)
{
  // The first three digits are the MCC and the rest are the MNC, so "26201" gives 262 and 01,
  // which is 1.
  static const struct {
    const char *id;
    guint16     mcc;
    guint16     mnc;
    const char *message;
  } cases[] = {
    { "310260", 310, 260, NULL },
    { "26201", 262, 1, NULL },
    { "001001", 1, 1, NULL },
    { "00001", 0, 0, "MCC must not be zero" },
    { "3102", 0, 0, "Operator ID must have 5 or 6 digits" },
    { "3102601", 0, 0, "Operator ID must have 5 or 6 digits" },
    { "", 0, 0, "Operator ID must have 5 or 6 digits" },
    { "31026a", 0, 0, "Operator ID must only contain digits" },
    { "310-26", 0, 0, "Operator ID must only contain digits" },
  };

  for (const auto &c : cases) {
    g_autoptr (GError) error = NULL;
    // Sentinels that must survive a failed parse.
    guint16 mcc = 7, mnc = 7;
    const gboolean ok = kx_3gpp_parse_operator_id (c.id, &mcc, &mnc, &error);
    if (c.message) {
      g_assert_false (ok);
      kx::test::assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, c.message);
      g_assert_cmpuint (mcc, ==, 7);
      continue;
    }
    g_assert_true (ok);
    g_assert_cmpuint (mcc, ==, c.mcc);
    g_assert_cmpuint (mnc, ==, c.mnc);
    // Both outputs and the error may be NULL, and a valid id must still pass.
    g_assert_true (kx_3gpp_parse_operator_id (c.id, NULL, NULL, NULL));
  }
}

int
main (int argc, char **argv)
{
  // Test setup comes first, then each test is registered under its path before g_test_run runs
  // them.
  kx::test::init_verbose (&argc, &argv);
  g_test_add_func ("/3gpp/cops-test", test_cops_test);
  g_test_add_func ("/3gpp/cops-test/preconditions", test_cops_test_preconditions);
  g_test_add_func ("/3gpp/normalize-operator", test_normalize_operator);
  g_test_add_func ("/3gpp/normalize-operator/not-gsm", test_normalize_operator_not_gsm);
  g_test_add_func ("/3gpp/cops-read", test_cops_read);
  g_test_add_func ("/3gpp/cops-read/nothing-asked", test_cops_read_nothing_asked);
  g_test_add_func ("/3gpp/operator-id", test_operator_id);
  return g_test_run ();
}
