/* The Huawei status parsers beyond the recorded answers of the self-check:
 * what each writes and leaves alone, their errors, and the port roles. */

#include "kx-errors.h"
#include "kx-huawei-status.h"
#include "kx-test-errors.h"
#include "kx-test-log-capture.h"

using kx::test::assert_error;

static void
test_port_mode_type (void)
{
  // The port mode enum must be registered as a GType enum under exactly this name.
  const GType type = KX_TYPE_HUAWEI_PORT_MODE;
  g_assert_cmpstr (g_type_name (type), ==, "KXHuaweiPortMode");
  g_assert_true (G_TYPE_IS_ENUM (type));

  g_autoptr (GEnumClass) klass = (GEnumClass *) g_type_class_ref (type);
  // Ten registered values; each carries a full constant name and a short nick, checked here for
  // the shell mode.
  g_assert_cmpuint (klass->n_values, ==, 10);
  const GEnumValue *shell = g_enum_get_value (klass, KX_HUAWEI_PORT_MODE_SHELL);
  g_assert_cmpstr (shell->value_name, ==, "KX_HUAWEI_PORT_MODE_SHELL");
  g_assert_cmpstr (shell->value_nick, ==, "shell");

  g_assert_cmpstr (kx_huawei_port_mode_get_string (KX_HUAWEI_PORT_MODE_NONE), ==, "none");
  g_assert_cmpstr (kx_huawei_port_mode_get_string (KX_HUAWEI_PORT_MODE_NET), ==, "net");
  // A number outside the enum gets NULL, not a string.
  g_assert_null (kx_huawei_port_mode_get_string ((KXHuaweiPortMode) 10));
}

static void
test_ndisstat (void)
{
  /* 7: not written. */
  static const struct {
    const char *response;
    // The expected flags hold TRUE or FALSE, or 7 for the rows where the parser fails before
    // writing anything.
    gboolean    ipv4_available;
    gboolean    ipv6_available;
    const char *message;   /* NULL: success */
  } rows[] = {
    /* No match at all (the tag itself in lower case included): nothing
     * available, and no failure. */
    { "^NDISSTAT: x", FALSE, FALSE, NULL },
    { "^ndisstat: 1,,,IPV6", FALSE, FALSE, NULL },
    { "^NDISSTAT: 1,,,ipv6", FALSE, TRUE, NULL },
    { "^NDISSTAT: 1,,,PPP", FALSE, FALSE, NULL },
    { "^NDISSTAT: 1,,,", FALSE, FALSE, NULL },
    { "^NDISSTAT: 2,,,PPP", FALSE, FALSE, "Couldn't parse ^NDISSTAT / ^NDISSTATQRY fields" },
    /* What was read before the failure stays. */
    { "^NDISSTAT: 1,,,IPV4,2,,,IPV6", TRUE, FALSE, "Couldn't parse ^NDISSTAT / ^NDISSTATQRY fields" },
    { "^NDISSTAT: 2", FALSE, FALSE, "Couldn't parse ^NDISSTAT / ^NDISSTATQRY fields" },
    { "^NDISSTA: 1", 7, 7, "Missing ^NDISSTAT / ^NDISSTATQRY prefix" },
    { NULL, 7, 7, "Missing ^NDISSTAT / ^NDISSTATQRY prefix" },
  };
  // Reading the rows: the tag must be upper case but the protocol name need not be ("ipv6"
  // counts), a protocol other than IPV4 or IPV6 is skipped, a status of 2 fails the answer, and an
  // IPV4 read before a failing entry keeps its TRUE.
  for (const auto &row : rows) {
    g_autoptr (GError) error = NULL;
    // 7 is neither TRUE nor FALSE, so after the call it shows whether the parser wrote a flag at
    // all.
    gboolean ipv4_available = 7, ipv4_connected = 7, ipv6_available = 7, ipv6_connected = 7;
    const gboolean ok = kx_huawei_parse_ndisstatqry_response (row.response, &ipv4_available, &ipv4_connected,
                                                              &ipv6_available, &ipv6_connected, &error);
    kx::test::assert_error_or_none (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, row.message);
    // The return value must be TRUE exactly for the rows that expect no error.
    g_assert_cmpuint (ok, ==, row.message == NULL);
    g_assert_cmpuint (ipv4_available, ==, row.ipv4_available);
    g_assert_cmpuint (ipv6_available, ==, row.ipv6_available);
    /* A connected flag is written only with its available flag. */
    if (ipv4_available != TRUE)
      g_assert_cmpuint (ipv4_connected, ==, 7);
    if (ipv6_available != TRUE)
      g_assert_cmpuint (ipv6_connected, ==, 7);
  }
}

static void
test_dhcp_fields (void)
{
  /* A field that is not an address fails the answer and writes nothing. */
  static const char *const broken[] = {
    "^DHCP:5,f8ffffff,a1ec5c64,a1ec5c64,2200b10a,74bba80a,1,1",
    "^DHCP:a3ec5c64,ffffff,a1ec5c64,a1ec5c64,2200b10a,74bba80a,1,1",
    "^DHCP:a3ec5c64,f8ffffff,a1ec5c64,a1ec5c64,2200b10a,174bba80a,1,1",
  };
  // Each reply breaks one field: the address, the netmask, or the second DNS server, given as nine
  // hex digits, more than 32 bits hold.
  for (const char *reply : broken) {
    g_autoptr (GError) error = NULL;
    // Every output starts at 7, so a sum of 35 after the call shows none of the five was changed.
    guint address = 7, prefix = 7, gateway = 7, dns1 = 7, dns2 = 7;
    g_assert_false (kx_huawei_parse_dhcp_response (reply, &address, &prefix, &gateway, &dns1, &dns2, &error));
    assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Failed to parse ^DHCP reply");
    g_assert_cmpuint (address + prefix + gateway + dns1 + dns2, ==, 5 * 7);
  }

  /* The DHCP server's field is not read: any hex goes. */
  g_autoptr (GError) error = NULL;
  guint address, prefix, gateway, dns1, dns2;
  // The hex text is read as one 32-bit number: "1010A0A" gives 0x01010A0A, and a netmask of "0"
  // gives prefix 0.
  g_assert_true (kx_huawei_parse_dhcp_response ("^DHCP:1010A0A,0,2010A0A,12,0,0,1,1", &address, &prefix, &gateway,
                                                &dns1, &dns2, &error));
  g_assert_no_error (error);
  g_assert_cmpuint (address, ==, 0x01010A0A);
  g_assert_cmpuint (prefix, ==, 0);
  g_assert_cmpuint (gateway, ==, 0x02010A0A);

  // Five fields are too few for the reply's shape, which fails at matching rather than at field
  // parsing; the success above left error NULL, so it can be set here.
  g_assert_false (kx_huawei_parse_dhcp_response ("^DHCP:1,2,3,4,5", &address, &prefix, &gateway, &dns1, &dns2,
                                                 &error));
  assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Couldn't match ^DHCP reply");
}

static void
test_sysinfo_submode (void)
{
  guint v[5];
  gboolean submode_valid = 7;
  guint submode = 7;
  g_autoptr (GError) error = NULL;

  g_assert_true (kx_huawei_parse_sysinfo_response ("^SYSINFO:2,4,5,3,1,6", &v[0], &v[1], &v[2], &v[3], &v[4],
                                                   &submode_valid, &submode, &error));
  // With six numbers instead of the seven of a recorded answer, neither submode output is written.
  g_assert_cmpuint (submode_valid, ==, 7);
  g_assert_cmpuint (submode, ==, 7);

  // Four numbers fail the match, while five get past it, as the next call shows.
  g_assert_false (kx_huawei_parse_sysinfo_response ("^SYSINFO:2,4,5,3", &v[0], &v[1], &v[2], &v[3], &v[4],
                                                    &submode_valid, &submode, &error));
  assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Couldn't match ^SYSINFO reply");
  g_clear_error (&error);

  /* A number that does not fit fails the answer rather than read as 0. */
  g_assert_false (kx_huawei_parse_sysinfo_response ("^SYSINFO:2,4,5,3,99999999999", &v[0], &v[1], &v[2], &v[3],
                                                    &v[4], &submode_valid, &submode, &error));
  // The answer matched, so the overflow is reported by the field step under its own message.
  assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Failed to parse ^SYSINFO reply");
  g_clear_error (&error);

  guint w[6];
  // Six items, the fifth empty, are too few for a ^SYSINFOEX match.
  g_assert_false (kx_huawei_parse_sysinfoex_response ("^SYSINFOEX:2,4,5,1,,3", &w[0], &w[1], &w[2], &w[3], &w[4],
                                                      &w[5], &error));
  assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Couldn't match ^SYSINFOEX reply");
}

static void
test_nwtime_zones (void)
{
  static const struct {
    const char *response;
    const char *iso8601;   /* NULL: fails */
    // Offsets are in minutes; the answer counts quarter hours, so "-20" gives -20 × 15 = -300,
    // shown as -05:00.
    gint        offset;
    // Daylight saving offset in minutes: the "01" after the comma gives 60, and the ISO string
    // adds it to the base offset, so "+0,01" shows as +01:00.
    gint        dst_offset;
  } rows[] = {
    { "^NWTIME: 2014/08/05,04:00:21-20,00", "2014-08-05T04:00:21-05:00", -300, 0 },
    { "^NWTIME: 99/12/31,23:59:59+0,01", "2099-12-31T23:59:59+01:00", 0, 60 },
    { "^NWTIME: 100/01/01,00:00:00+00,00", "0100-01-01T00:00:00+00:00", 0, 0 },
    { "^NWTIME: 14/08/05,04:00:+40,00", NULL, 0, 0 },                   /* no seconds */
    { "^NWTIME: 14/08/05,04:00:21+200000000,00", NULL, 0, 0 },          /* no gint in minutes */
    { "^NWTIME: 14/08/05,04:00:21+40,99999999", NULL, 0, 0 },
  };
  // Years as sent: "14" and "99" become 2014 and 2099, while "100" is kept as year 0100.
  for (const auto &row : rows) {
    g_autoptr (GError) error = NULL;
    g_autofree char *iso8601 = NULL;
    g_autoptr (KXNetworkTimezone) tz = NULL;
    const gboolean ok = kx_huawei_parse_nwtime_response (row.response, &iso8601, &tz, &error);
    // On a failing row the parser must report the field error and leave both outputs NULL.
    if (!row.iso8601) {
      g_assert_false (ok);
      assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Failed to parse ^NWTIME reply");
      g_assert_null (iso8601);
      g_assert_null (tz);
      continue;
    }
    g_assert_no_error (error);
    g_assert_cmpstr (iso8601, ==, row.iso8601);
    g_assert_cmpint (kx_network_timezone_get_offset (tz), ==, row.offset);
    g_assert_cmpint (kx_network_timezone_get_dst_offset (tz), ==, row.dst_offset);
  }

  g_autoptr (GError) error = NULL;
  g_autofree char *iso8601 = NULL;
  // A space instead of the comma between date and time fails the match; the timezone output may be
  // NULL when the string output is given.
  g_assert_false (kx_huawei_parse_nwtime_response ("^NWTIME: 14/08/05 04:00:21+40,00", &iso8601, NULL, &error));
  assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Couldn't match ^NWTIME reply");
}

static void
test_time_zone_unsupported (void)
{
  g_autoptr (GError) error = NULL;
  g_autofree char *iso8601 = NULL;
  KXNetworkTimezone *tz = NULL;

  // The recorded ^TIME answer itself fails here because a timezone was asked for; the error is
  // UNSUPPORTED and neither output is written.
  g_assert_false (kx_huawei_parse_time_response ("^TIME: 14/08/05 04:00:21", &iso8601, &tz, &error));
  assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_UNSUPPORTED, "^TIME does not provide timezone information");
  g_assert_null (iso8601);
  g_assert_null (tz);
  g_clear_error (&error);

  // Missing seconds get through the match but fail the field step, while a trailing zone name
  // fails the match itself.
  g_assert_false (kx_huawei_parse_time_response ("^TIME: 14/08/05 04:00:", &iso8601, NULL, &error));
  assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Failed to parse ^TIME reply");
  g_clear_error (&error);
  g_assert_false (kx_huawei_parse_time_response ("^TIME: 14/08/05 04:00:21 AEST", &iso8601, NULL, &error));
  assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Couldn't match ^TIME reply");
}

static void
test_hcsq_absent_values (void)
{
  g_autoptr (GError) error = NULL;
  KXModemAccessTechnology act = KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN;
  guint values[5] = { 7, 7, 7, 7, 7 };

  // With only the technology and one value, the first value is written and the other four keep 7.
  g_assert_true (kx_huawei_parse_hcsq_response ("^HCSQ: \"GSM\",36", &act, &values[0], &values[1], &values[2],
                                                &values[3], &values[4], &error));
  g_assert_no_error (error);
  g_assert_cmpuint (act, ==, KX_MODEM_ACCESS_TECHNOLOGY_GSM);
  g_assert_cmpuint (values[0], ==, 36);
  for (guint i = 1; i < 5; i++)
    g_assert_cmpuint (values[i], ==, 7);

  /* Every output may be left out. */
  g_assert_true (kx_huawei_parse_hcsq_response ("^HCSQ:\"LTE\",30,19,66,0", NULL, NULL, NULL, NULL, NULL, NULL,
                                                &error));
  g_assert_no_error (error);

  // The third value overflows; the first output still holds 36 from the earlier call, so the
  // failing call did not write it.
  g_assert_false (kx_huawei_parse_hcsq_response ("^HCSQ: \"LTE\",30,19,99999999999", &act, &values[0], &values[1],
                                                 &values[2], &values[3], &values[4], &error));
  assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Failed to parse ^HCSQ reply");
  g_assert_cmpuint (values[0], ==, 36);
}

static void
test_cvoice (void)
{
  g_autoptr (GError) error = NULL;
  guint rate = 0;
  guint bits = 0;

  // Blanks around the commas are allowed; the second field is the rate and the third the bit
  // count.
  g_assert_true (kx_huawei_parse_cvoice_response ("^CVOICE: 0 , 8000 , 16 , 20", &rate, &bits, &error));
  g_assert_no_error (error);
  g_assert_cmpuint (rate, ==, 8000);
  g_assert_cmpuint (bits, ==, 16);
  g_assert_true (kx_huawei_parse_cvoice_response ("^CVOICE:0,8000,16,20", NULL, NULL, &error));

  // A first field of 1 instead of 0 is reported as unsupported by the device, a different code
  // from the parse failures below.
  g_assert_false (kx_huawei_parse_cvoice_response ("^CVOICE:1,8000,16,20", &rate, &bits, &error));
  assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_UNSUPPORTED, "^CVOICE not supported by this device");
  g_clear_error (&error);
  // Three fields fail the match; four fields with an overflowing rate get through it and fail at
  // the field step.
  g_assert_false (kx_huawei_parse_cvoice_response ("^CVOICE:0,8000,16", &rate, &bits, &error));
  assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Couldn't match ^CVOICE reply");
  g_clear_error (&error);
  g_assert_false (kx_huawei_parse_cvoice_response ("^CVOICE:0,99999999999,16,20", &rate, &bits, &error));
  assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Failed to parse ^CVOICE reply");
}

static void
test_getportmode (void)
{
  // Collects log output so the lines and their count can be checked below.
  kx::test::LogCapture log;
  g_autoptr (GError) error = NULL;

  /* The roles before an unreadable port number stay; the rest is ignored. */
  g_autoptr (GArray) modes =
    kx_huawei_parse_getportmode_response ("^GETPORTMODE: TYPE: WCDMA: x,PCUI:0,Mass_Storage:1,GPS:two,MDM:3,xyz:4",
                                          NULL, &error);
  g_assert_no_error (error);
  g_assert_cmpuint (modes->len, ==, 2);
  g_assert_cmpuint (g_array_index (modes, guint, 0), ==, KX_HUAWEI_PORT_MODE_PCUI);
  g_assert_cmpuint (g_array_index (modes, guint, 1), ==, KX_HUAWEI_PORT_MODE_SD);
  log.assert_has ("processing ^GETPORTMODE response...");
  log.assert_has ("  port mode pcui reported at port number 0");
  log.assert_has ("  port mode sd reported at port number 1");
  log.assert_has ("  couldn't parse port number: GPS:two");
  // Four lines: the start line, one per read port, and one for the unreadable number; the ignored
  // items log nothing.
  g_assert_cmpuint (log.count (), ==, 4);

  /* An unknown name is a port without a role. */
  g_autoptr (GArray) unknown = kx_huawei_parse_getportmode_response ("^GETPORTMODE:x,foo:1", NULL, &error);
  g_assert_cmpuint (unknown->len, ==, 1);
  g_assert_cmpuint (g_array_index (unknown, guint, 0), ==, KX_HUAWEI_PORT_MODE_NONE);

  static const struct {
    const char *response;
    const char *message;
  } failures[] = {
    { "^GETPORTMODE: TYPE: WCDMA: x,PCUI:x,MDM:1", "No port modes loaded" },
    { "^GETPORTMODE: TYPE: WCDMA: huawei", "Unexpected number of items in response" },
    { "^PORTMODE: TYPE: WCDMA: huawei,PCUI:0", "Unexpected response prefix" },
  };
  // No readable port at all, no comma-separated port list, and a wrong tag each give NULL with
  // their own message.
  for (const auto &row : failures) {
    g_assert_null (kx_huawei_parse_getportmode_response (row.response, NULL, &error));
    assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, row.message);
    g_clear_error (&error);
  }
}

static void
test_missing_outputs (void)
{
  // A NULL prefix output trips a precondition that aborts; the pattern matches the message, which
  // names the function and the failed condition.
  kx::test::assert_aborts ("*kx_huawei_parse_dhcp_response*out_prefix != NULL*", [] {
    guint v = 0;
    kx_huawei_parse_dhcp_response ("^DHCP:0,0,0,0,0,0,", &v, NULL, &v, &v, &v, NULL);
  });
}

static void
test_missing_time_outputs (void)
{
  // At least one of the two outputs is required: both NULL aborts, while a NULL timezone alone is
  // accepted, as in the ^NWTIME test above.
  kx::test::assert_aborts ("*kx_huawei_parse_nwtime_response*iso8601p || tzp*", [] {
    kx_huawei_parse_nwtime_response ("^NWTIME: 14/08/05,04:00:21+40,00", NULL, NULL, NULL);
  });
}

int
main (int argc, char **argv)
{
  kx::test::init_verbose (&argc, &argv);
  // Eleven tests under /huawei/status/; g_test_run returns nonzero if any of them fails.
  g_test_add_func ("/huawei/status/port-mode-type", test_port_mode_type);
  g_test_add_func ("/huawei/status/ndisstat", test_ndisstat);
  g_test_add_func ("/huawei/status/dhcp-fields", test_dhcp_fields);
  g_test_add_func ("/huawei/status/sysinfo-submode", test_sysinfo_submode);
  g_test_add_func ("/huawei/status/nwtime-zones", test_nwtime_zones);
  g_test_add_func ("/huawei/status/time-zone-unsupported", test_time_zone_unsupported);
  g_test_add_func ("/huawei/status/hcsq-absent-values", test_hcsq_absent_values);
  g_test_add_func ("/huawei/status/cvoice", test_cvoice);
  g_test_add_func ("/huawei/status/getportmode", test_getportmode);
  g_test_add_func ("/huawei/status/missing-outputs", test_missing_outputs);
  g_test_add_func ("/huawei/status/missing-time-outputs", test_missing_time_outputs);
  return g_test_run ();
}
