/* Standard responses: +IFC=?, flow-control nicks, +GSN, +CSIM, SUPL address. */

#include "kx-errors.h"
#include "kx-standard-responses.h"

#include "kx-test-errors.h"

#include <arpa/inet.h>

static void
test_ifc_test_response (void)
{
  constexpr KXFlowControl NONE = KX_FLOW_CONTROL_NONE;
  constexpr KXFlowControl XON = KX_FLOW_CONTROL_XON_XOFF;
  constexpr KXFlowControl RTS = KX_FLOW_CONTROL_RTS_CTS;

  // The reply holds a TE group, then a TA group, and the result masks the methods listed in both.
  // From the rows, 0 is NONE, 1 is XON-XOFF and 2 is RTS-CTS: "(0,2),(0-1)" share only 0, so NONE.
  // Values past 2 are ignored, so "(0-3),(0,3)" gives NONE. The +IFC: tag is optional, and a
  // quoted group such as "0,1" still parses.
  static const struct {
    const char    *reply;
    KXFlowControl  expected;
    const char    *message;  /* set: fails with it (core Failed) */
  } cases[] = {
    { "+IFC: (0-2),(0-2)", NONE | XON | RTS, NULL },
    { "+IFC: (0,2),(0-1)\r\n", NONE, NULL },
    { "+IFC: (2),(2)", RTS, NULL },
    { "(0-2),(2)", RTS, NULL },
    { "+IFC: (\"0,1\"),(1)", XON, NULL },
    /* Unknown methods are ignored. */
    { "+IFC: (0-3),(0,3)", NONE, NULL },
    { "+IFC: (0,1),(2)", {}, NULL },  /* no common method: an empty mask, no error */
    { "+IFC: 0,1", {}, "Couldn't match response" },
    { "+IFC: (),(0)", {}, "Error retrieving list of supported TE flow control methods" },
    { "+IFC: (0),()", {}, "Error retrieving list of supported TA flow control methods" },
    { "+IFC: (3),(0)", {}, "No known TE flow control method given" },
    { "+IFC: (0),(7)", {}, "No known TA flow control method given" },
    { "+IFC: (2-0),(0)", {},
      "Error parsing list of supported TE flow control methods: "
      "interval start (2) cannot be bigger than interval stop (0)" },
    { "+IFC: (0),(0-4294967295)", {},
      "Error parsing list of supported TA flow control methods: "
      "couldn't parse list of integers: '0-4294967295' expands to more than 65536 values" },
  };

  for (const auto &c : cases) {
    g_autoptr (GError) error = NULL;
    // On any error the mask is 0. A side with only unknown values fails, while two valid sides
    // with nothing in common give an empty mask without error, so only the error tells them apart.
    // Range errors carry the list parser's message after a prefix naming the side.
    KXFlowControl mask = kx_parse_ifc_test_response (c.reply, NULL, &error);
    if (c.message) {
      g_assert_cmpuint (mask, ==, 0);
      kx::test::assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, c.message);
    } else {
      g_assert_no_error (error);
      g_assert_cmpuint (mask, ==, c.expected);
    }
  }
}

static void
test_flow_control_from_string (void)
{
  // Upper-case "XON-XOFF" matches as well as lower-case "none", and "unknown" is itself valid. A
  // failed match also returns UNKNOWN, so only the error separates it from a real "unknown".
  static const struct {
    const char    *text;
    KXFlowControl  expected;
    gboolean       fails;
  } cases[] = {
    { "none", KX_FLOW_CONTROL_NONE, FALSE },
    { "XON-XOFF", KX_FLOW_CONTROL_XON_XOFF, FALSE },
    { "rts-cts", KX_FLOW_CONTROL_RTS_CTS, FALSE },
    { "unknown", KX_FLOW_CONTROL_UNKNOWN, FALSE },
    { "rts", KX_FLOW_CONTROL_UNKNOWN, TRUE },
    { "", KX_FLOW_CONTROL_UNKNOWN, TRUE },
  };

  for (const auto &c : cases) {
    g_autoptr (GError) error = NULL;
    g_assert_cmpuint (kx_flow_control_from_string (c.text, &error), ==, c.expected);
    if (!c.fails) {
      g_assert_no_error (error);
      continue;
    }
    g_autofree char *message = g_strdup_printf ("Couldn't match '%s' with a valid KXFlowControl value", c.text);
    kx::test::assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS, message);
  }
}

static void
test_gsn (void)
{
  // 8 hex digits after 0x or 0X give an ESN, kept with a leading zero as 0X0ABCDEF0 shows. 14 hex
  // digits left after dropping leading zeros give a MEID. 15 decimal digits give an IMEI, and 7
  // give an ESN padded with a leading 0. "12345", a bare "0x", "ERROR", empty or NULL find
  // nothing.
  static const struct {
    const char *reply;
    gboolean    found;
    const char *imei;
    const char *meid;
    const char *esn;
  } cases[] = {
    { "0x12345678", TRUE, NULL, NULL, "12345678" },
    { "+GSN: 1234567", TRUE, NULL, NULL, "01234567" },
    { "359000000000001\r\n", TRUE, "359000000000001", NULL, NULL },
    { "0x00A1000000000001", TRUE, NULL, "A1000000000001", NULL },
    /* Leading zeros go with the prefix; seven digits get one back. */
    { "0X0ABCDEF0", TRUE, NULL, NULL, "0ABCDEF0" },
    { "IMEI: 359000000000001, ESN: 0x8E6A4F1C", TRUE, "359000000000001", NULL, "8E6A4F1C" },
    /* The first of each kind wins. */
    { "359000000000001 359000000000002", TRUE, "359000000000001", NULL, NULL },
    /* Once an ESN and a MEID are known, an IMEI after them is not looked for. */
    { "0x8E6A4F1C,0xA1000000000001,359000000000001", TRUE, NULL, "A1000000000001", "8E6A4F1C" },
    { "ERROR", FALSE, NULL, NULL, NULL },
    { "12345", FALSE, NULL, NULL, NULL },
    { "0x", FALSE, NULL, NULL, NULL },
    { "", FALSE, NULL, NULL, NULL },
    { NULL, FALSE, NULL, NULL, NULL },
  };

  for (const auto &c : cases) {
    // The starting strings show what the parser writes. On failure imei still holds "untouched";
    // on success every output is overwritten, with NULL for a kind not found, which is why all
    // three can be passed to g_free.
    char *imei = (char *) "untouched", *meid = (char *) "untouched", *esn = (char *) "untouched";
    gboolean found = kx_parse_gsn (c.reply, &imei, &meid, &esn);
    g_assert_cmpint (found, ==, c.found);
    if (!found) {
      g_assert_cmpstr (imei, ==, "untouched");
      continue;
    }
    g_assert_cmpstr (imei, ==, c.imei);
    g_assert_cmpstr (meid, ==, c.meid);
    g_assert_cmpstr (esn, ==, c.esn);
    g_free (imei);
    g_free (meid);
    g_free (esn);
  }

  /* Outputs are optional; what is found for a missing one is freed. */
  g_autofree char *esn = NULL;
  // The IMEI is found here but has nowhere to go; only the ESN comes back.
  g_assert_true (kx_parse_gsn ("359000000000001 0x12345678", NULL, NULL, &esn));
  g_assert_cmpstr (esn, ==, "12345678");
}

static void
test_csim (void)
{
  // A 63Cx status word gives x, its last hex digit, as the result: 63C2 gives 2 and 63CF gives 15,
  // in either letter case. The word may end a longer quoted payload, as in "000063C0". Five other
  // words map to their own messages; anything else fails with the word in lowercase hex, and an
  // unquoted or three-digit payload is not recognised at all. Every failure returns -1.
  static const struct {
    const char *reply;
    gint        expected;
    const char *message;
  } cases[] = {
    { "+CSIM: 4,\"63C2\"", 2, NULL },
    { "+CSIM:4, \"63CF\"\r\n", 15, NULL },
    { "+CSIM: 8,\"000063C0\"", 0, NULL },
    { "+CSIM: 4,\"63c3\"", 3, NULL },
    { "+CSIM: 4,\"6300\"", -1, "SIM verification failed" },
    { "+CSIM: 4,\"6983\"", -1, "SIM authentication method blocked" },
    { "+CSIM: 4,\"6984\"", -1, "SIM reference data invalidated" },
    { "+CSIM: 4,\"6A86\"", -1, "Incorrect parameters in SIM request" },
    { "+CSIM: 4,\"6A88\"", -1, "SIM reference data not found" },
    { "+CSIM: 4,\"9000\"", -1, "Unknown error returned '0x9000'" },
    { "+CSIM: 4,\"63D1\"", -1, "Unknown error returned '0x63d1'" },
    { "+CSIM: 4,63C2", -1, "Could not recognize +CSIM response '+CSIM: 4,63C2'" },
    { "+CSIM: 4,\"63C\"", -1, "Could not recognize +CSIM response '+CSIM: 4,\"63C\"'" },
    { "ERROR", -1, "Could not recognize +CSIM response 'ERROR'" },
  };

  for (const auto &c : cases) {
    g_autoptr (GError) error = NULL;
    g_assert_cmpint (kx_parse_csim_response (c.reply, &error), ==, c.expected);
    if (!c.message) {
      g_assert_no_error (error);
      continue;
    }
    kx::test::assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, c.message);
  }
}

static void
test_supl_address (void)
{
  // An address splits at its only colon into a host and a port of 1 to 65535. An IPv4 host fills
  // ip and leaves fqdn NULL; any other host is copied into fqdn with ip 0. A second colon, as in
  // an IPv6 address, or an empty host fails the format check.
  static const struct {
    const char *supl;
    const char *fqdn;
    const char *ip;   /* dotted, or NULL for address 0 */
    guint16     port;
    const char *message;  /* set: fails (core InvalidArgs) */
  } cases[] = {
    { "supl.example.com:7275", "supl.example.com", NULL, 7275, NULL },
    { "192.168.1.10:7276", NULL, "192.168.1.10", 7276, NULL },
    { "host:65535", "host", NULL, 65535, NULL },
    { "192.168.1.10:0", NULL, NULL, 0, "Invalid SUPL port number specified: out of range: 0" },
    { "host:65536", NULL, NULL, 0, "Invalid SUPL port number specified: out of range: 65536" },
    { "host:port", NULL, NULL, 0, "Invalid SUPL port number specified: not a number: port" },
    { "host:", NULL, NULL, 0, "Invalid SUPL port number specified: not a number: " },
    { "a:b:7275", NULL, NULL, 0, "Invalid SUPL address format: expected FQDN:PORT or IP:PORT" },
    { "fe80::1:7275", NULL, NULL, 0, "Invalid SUPL address format: expected FQDN:PORT or IP:PORT" },
    { "host", NULL, NULL, 0, "Invalid SUPL address format: expected FQDN:PORT or IP:PORT" },
    { ":7275", NULL, NULL, 0, "Invalid SUPL address format: expected FQDN:PORT or IP:PORT" },
  };

  for (const auto &c : cases) {
    g_autoptr (GError) error = NULL;
    char *fqdn = (char *) "untouched";
    guint32 ip = 12345;
    guint16 port = 1;
    gboolean ok = kx_parse_supl_address (c.supl, &fqdn, &ip, &port, &error);
    // On failure fqdn and ip keep their starting values, so the caller's variables survive an
    // invalid address.
    if (c.message) {
      g_assert_false (ok);
      kx::test::assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS, c.message);
      g_assert_cmpstr (fqdn, ==, "untouched");
      g_assert_cmpuint (ip, ==, 12345);
      continue;
    }
    g_assert_no_error (error);
    g_assert_true (ok);
    g_assert_cmpstr (fqdn, ==, c.fqdn);
    g_free (fqdn);
    // inet_addr yields network byte order, so ip is expected in that order, not as a host-order
    // number.
    g_assert_cmpuint (ip, ==, c.ip ? inet_addr (c.ip) : 0);
    g_assert_cmpuint (port, ==, c.port);
  }

  /* Every output is optional. */
  g_assert_true (kx_parse_supl_address ("host:1", NULL, NULL, NULL, NULL));
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);

  g_test_add_func ("/standard-responses/ifc", test_ifc_test_response);
  g_test_add_func ("/standard-responses/flow-control-from-string", test_flow_control_from_string);
  g_test_add_func ("/standard-responses/gsn", test_gsn);
  g_test_add_func ("/standard-responses/csim", test_csim);
  g_test_add_func ("/standard-responses/supl-address", test_supl_address);

  return g_test_run ();
}
