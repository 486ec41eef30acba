/* CDMA: +SPSERVICE?, the ERI table, +CRM and the band texts. */

#include "kx-cdma-band.h"
#include "kx-cdma-eri.h"
#include "kx-cdma-service.h"
#include "kx-errors.h"

#include "kx-test-errors.h"
#include "kx-test-log-capture.h"

// Short aliases for the two states the +SPSERVICE table yields.
static constexpr KXModemCdmaRegistrationState UNKNOWN = KX_MODEM_CDMA_REGISTRATION_STATE_UNKNOWN;
static constexpr KXModemCdmaRegistrationState REGISTERED = KX_MODEM_CDMA_REGISTRATION_STATE_REGISTERED;

static void
test_spservice (void)
{
  // Rows with ok FALSE must leave both outputs unchanged. The rows vary the space after the tag,
  // drop the tag, add CRLF, and give an out-of-range value, one too large for 64 bits, a non-digit
  // and no value at all.
  static const struct {
    const char                   *reply;
    gboolean                      ok;
    KXModemCdmaRegistrationState  cdma_1x;
    KXModemCdmaRegistrationState  evdo;
  } cases[] = {
    { "+SPSERVICE: 0", TRUE, UNKNOWN, UNKNOWN },
    { "+SPSERVICE: 1", TRUE, REGISTERED, UNKNOWN },
    { "+SPSERVICE:2", TRUE, UNKNOWN, REGISTERED },
    { "+SPSERVICE: 3\r\n", TRUE, UNKNOWN, REGISTERED },
    { "3", TRUE, UNKNOWN, REGISTERED },
    { "+SPSERVICE: 4", FALSE, UNKNOWN, UNKNOWN },
    { "+SPSERVICE: 99999999999999999999999", FALSE, UNKNOWN, UNKNOWN },
    { "+SPSERVICE: x", FALSE, UNKNOWN, UNKNOWN },
    { "+SPSERVICE:", FALSE, UNKNOWN, UNKNOWN },
  };

  for (const auto &c : cases) {
    // ROAMING never appears in the parser's table, so finding it afterwards shows an output was
    // not written.
    KXModemCdmaRegistrationState cdma_1x = KX_MODEM_CDMA_REGISTRATION_STATE_ROAMING;
    KXModemCdmaRegistrationState evdo = KX_MODEM_CDMA_REGISTRATION_STATE_ROAMING;
    g_assert_cmpint (kx_cdma_parse_spservice_read_response (c.reply, &cdma_1x, &evdo), ==, c.ok);
    g_assert_cmpint (cdma_1x, ==, c.ok ? c.cdma_1x : KX_MODEM_CDMA_REGISTRATION_STATE_ROAMING);
    g_assert_cmpint (evdo, ==, c.ok ? c.evdo : KX_MODEM_CDMA_REGISTRATION_STATE_ROAMING);
  }

  KXModemCdmaRegistrationState state;
  // A NULL output pointer logs this critical and returns FALSE.
  kx::test::assert_critical ("kx_cdma_parse_spservice_read_response: assertion 'out_evdo_state != NULL' failed", [&] {
    g_assert_false (kx_cdma_parse_spservice_read_response ("+SPSERVICE: 1", &state, NULL));
  });
}

static void
test_eri (void)
{
  // found says whether the code is known. ind is stored whenever the text is a number, known or
  // not (11, 63, 240), and keeps 77 for "x" or "". roaming and desc are set only for known codes,
  // and some known codes have no description, so desc becomes NULL.
  static const struct {
    const char *reply;
    gboolean    found;
    guint       ind;       /* stored whenever the number reads */
    gboolean    roaming;
    const char *desc;
  } cases[] = {
    { "0", TRUE, 0, TRUE, "Digital or Analog Roaming" },
    { "1", TRUE, 1, FALSE, "Home" },
    { "10", TRUE, 10, TRUE, "Partial Service Functionality" },
    { "64", TRUE, 64, TRUE, "Preferred system" },
    { "75", TRUE, 75, TRUE, "Extended Network" },
    { "76", TRUE, 76, FALSE, "Campus" },
    { "92", TRUE, 92, FALSE, "Home" },
    { "99", TRUE, 99, FALSE, "Home Provider" },
    { "100", TRUE, 100, FALSE, "Campus" },
    { "123", TRUE, 123, FALSE, "Home Provider" },
    { "126", TRUE, 126, TRUE, "International" },
    { "127", TRUE, 127, FALSE, "Premium Service" },
    { "146", TRUE, 146, TRUE, "Expanded Network" },
    { "156", TRUE, 156, TRUE, "Expanded Network" },
    { "160", TRUE, 160, TRUE, NULL },
    { "163", TRUE, 163, FALSE, NULL },
    { "166", TRUE, 166, TRUE, "Extended Voice/Data Network" },
    { "179", TRUE, 179, FALSE, "Extended Service" },
    { "180", TRUE, 180, TRUE, "Extended Service" },
    { "192", TRUE, 192, TRUE, "Extended Voice/Data" },
    { "197", TRUE, 197, FALSE, "International Voice/Data" },
    { "199", TRUE, 199, FALSE, "Extended Voice/Data Network" },
    { "200", TRUE, 200, TRUE, "Extended Voice/Data Network" },
    { "211", TRUE, 211, FALSE, "Extended Network" },
    { "223", TRUE, 223, FALSE, "Extended Voice Network" },
    { "227", TRUE, 227, TRUE, "Extended Voice/Data" },
    { "232", TRUE, 232, FALSE, "International Voice/Data" },
    { "235", TRUE, 235, TRUE, "Premium International" },
    { "237", TRUE, 237, TRUE, NULL },
    { "239\r\n", TRUE, 239, FALSE, NULL },
    { "11", FALSE, 11, FALSE, NULL },
    { "63", FALSE, 63, FALSE, NULL },
    { "240", FALSE, 240, FALSE, NULL },
    { "x", FALSE, 77, FALSE, NULL },
    { "", FALSE, 77, FALSE, NULL },
  };

  for (const auto &c : cases) {
    gboolean roaming = 7;
    guint ind = 77;
    // A marker string, so a NULL description the parser stored can be told apart from one it never
    // touched.
    const char *desc = "untouched";
    g_assert_cmpint (kx_cdma_parse_eri (c.reply, &roaming, &ind, &desc), ==, c.found);
    g_assert_cmpuint (ind, ==, c.ind);
    if (!c.found) {
      g_assert_cmpint (roaming, ==, 7);
      g_assert_cmpstr (desc, ==, "untouched");
      continue;
    }
    g_assert_cmpint (roaming, ==, c.roaming);
    g_assert_cmpstr (desc, ==, c.desc);
  }

  /* every code the table knows, and only those */
  guint known = 0;
  // roaming is required, but ind and desc may be NULL. Scanning 0 to 299 checks that only the
  // table's codes are known, and all of them.
  for (guint code = 0; code < 300; code++) {
    g_autofree char *reply = g_strdup_printf ("%u", code);
    gboolean roaming;
    if (kx_cdma_parse_eri (reply, &roaming, NULL, NULL))
      known++;
  }
  // 11 codes from 0 to 10, plus each code from 64 up to 239: 187 in all.
  g_assert_cmpuint (known, ==, 11 + (240 - 64));
}

static void
test_crm (void)
{
  constexpr KXModemCdmaRmProtocol UNKNOWN_RM = KX_MODEM_CDMA_RM_PROTOCOL_UNKNOWN;
  // 77 is no protocol value and marks an output left alone.
  constexpr KXModemCdmaRmProtocol UNTOUCHED = (KXModemCdmaRmProtocol) 77;

  // A NULL message means success. (2-6) stores min and sets max to UNKNOWN, while (5-6) sets min
  // to UNKNOWN and leaves max alone. An index too large to read shows as 0 in the message, and a
  // reply without parentheses fails the match.
  static const struct {
    const char            *reply;
    KXModemCdmaRmProtocol  min;
    KXModemCdmaRmProtocol  max;
    const char            *message;
  } cases[] = {
    { "+CRM: (1-3)", KX_MODEM_CDMA_RM_PROTOCOL_PACKET_RELAY, KX_MODEM_CDMA_RM_PROTOCOL_PACKET_NETWORK_SLIP, NULL },
    { "+CRM: (1-4)\r\n", KX_MODEM_CDMA_RM_PROTOCOL_PACKET_RELAY, KX_MODEM_CDMA_RM_PROTOCOL_STU_III, NULL },
    { "+CRM: (0-4)", UNTOUCHED, UNTOUCHED,
      "Couldn't parse CRM range: Unexpected range of RM protocols (0,4)" },
    { "+CRM: (3-3)", UNTOUCHED, UNTOUCHED,
      "Couldn't parse CRM range: Unexpected range of RM protocols (3,3)" },
    { "+CRM: (2-6)", KX_MODEM_CDMA_RM_PROTOCOL_PACKET_NETWORK_PPP, UNKNOWN_RM, "Unexpected RM protocol index (6)" },
    { "+CRM: (5-6)", UNKNOWN_RM, UNTOUCHED, "Unexpected RM protocol index (5)" },
    { "+CRM: (1-99999999999)", UNTOUCHED, UNTOUCHED,
      "Couldn't parse CRM range: Unexpected range of RM protocols (1,0)" },
    { "+CRM: 1-3", UNTOUCHED, UNTOUCHED, "Couldn't parse CRM range: response didn't match (+CRM: 1-3)" },
  };

  for (const auto &c : cases) {
    g_autoptr (GError) error = NULL;
    KXModemCdmaRmProtocol min = UNTOUCHED, max = UNTOUCHED;
    const gboolean ok = kx_cdma_parse_crm_test_response (c.reply, &min, &max, &error);
    // Success is exactly the rows without a message.
    g_assert_cmpint (ok, ==, c.message == NULL);
    g_assert_cmpint (min, ==, c.min);
    g_assert_cmpint (max, ==, c.max);
    kx::test::assert_error_or_none (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, c.message);
  }
}

static void
test_rm_protocol_index (void)
{
  // Round trip over every valid index: the protocol is index + 1 and converts back to the index
  // with no error.
  for (guint index = 0; index <= 4; index++) {
    g_autoptr (GError) error = NULL;
    const KXModemCdmaRmProtocol protocol = kx_cdma_get_rm_protocol_from_index (index, &error);
    g_assert_no_error (error);
    g_assert_cmpint (protocol, ==, (gint) index + 1);
    g_assert_cmpuint (kx_cdma_get_index_from_rm_protocol (protocol, &error), ==, index);
    g_assert_no_error (error);
  }

  g_autoptr (GError) error = NULL;
  g_assert_cmpint (kx_cdma_get_rm_protocol_from_index (5, &error), ==, KX_MODEM_CDMA_RM_PROTOCOL_UNKNOWN);
  g_assert_cmpstr (error->message, ==, "Unexpected RM protocol index (5)");
  g_clear_error (&error);

  // 0 is also a valid index, so only the error tells this failure apart from index 0.
  g_assert_cmpuint (kx_cdma_get_index_from_rm_protocol (KX_MODEM_CDMA_RM_PROTOCOL_UNKNOWN, &error), ==, 0);
  kx::test::assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Unexpected RM protocol (unknown)");
  g_clear_error (&error);

  /* not a protocol at all: named by its number, never an index that wraps */
  g_assert_cmpuint (kx_cdma_get_index_from_rm_protocol ((KXModemCdmaRmProtocol) 9, &error), ==, 0);
  g_assert_cmpstr (error->message, ==, "Unexpected RM protocol (9)");
}

static void
test_band_texts (void)
{
  // Only the first character decides the class, case-insensitively: "pcs" and "Cellular" work by
  // their first letter, and "3", "" and "x" give 0.
  static const struct {
    const char *text;
    guint       band_class;
  } classes[] = {
    { "pcs", 2 }, { "PCS", 2 }, { "2", 2 }, { "1", 1 }, { "Cellular", 1 }, { "c", 1 },
    { "3", 0 }, { "", 0 }, { "x", 0 },
  };
  for (const auto &c : classes)
    g_assert_cmpuint (kx_cdma_normalize_class (c.text), ==, c.band_class);

  // band_class stays 77 unless the text starts with P or C. A prefix sets the class even when no
  // band letter from A to F follows, as in "PG" and "P".
  static const struct {
    const char *text;
    char        band;
    guint       band_class;   /* 77: untouched */
  } bands[] = {
    { "PA", 'A', 2 },
    { "cb", 'B', 1 },
    { "PG", 'Z', 2 },
    { "CC", 'C', 1 },
    { "E", 'E', 77 },
    { "f", 'F', 77 },
    { "P", 'Z', 2 },
    { "G", 'Z', 77 },
    { "", 'Z', 77 },
  };
  for (const auto &b : bands) {
    guint band_class = 77;
    g_assert_cmpint (kx_cdma_normalize_band (b.text, &band_class), ==, b.band);
    g_assert_cmpuint (band_class, ==, b.band_class);
    // The same text with a NULL out_class must still give the same band.
    g_assert_cmpint (kx_cdma_normalize_band (b.text, NULL), ==, b.band);
  }

  // NULL texts log a critical and return the fallback values asserted here.
  kx::test::assert_critical ("kx_cdma_normalize_class: assertion 'orig_class != NULL' failed",
                             [&] { g_assert_cmpuint (kx_cdma_normalize_class (NULL), ==, '0'); });
  kx::test::assert_critical ("kx_cdma_normalize_band: assertion 'long_band != NULL' failed",
                             [&] { g_assert_cmpint (kx_cdma_normalize_band (NULL, NULL), ==, 'Z'); });
}

int
main (int argc, char **argv)
{
  // Each test is registered under its own /cdma path so it can be selected alone.
  kx::test::init_verbose (&argc, &argv);
  g_test_add_func ("/cdma/spservice", test_spservice);
  g_test_add_func ("/cdma/eri", test_eri);
  g_test_add_func ("/cdma/crm", test_crm);
  g_test_add_func ("/cdma/rm-protocol-index", test_rm_protocol_index);
  g_test_add_func ("/cdma/band-texts", test_band_texts);
  return g_test_run ();
}
