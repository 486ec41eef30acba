/* The general response utilities on a modem's reply: tags, quotes, groups,
 * lists of integers, flow control, serial numbers, +CSIM, SUPL addresses,
 * +CCLK, netmasks, BCD and the device identifier. */

#include "kx-fuzz-private.h"

#include "kx-bit-utils.h"
#include "kx-device-identifier.h"
#include "kx-network-timezone.h"
#include "kx-response-text.h"
#include "kx-standard-responses.h"
#include "kx-test-robustness.h"
#include "kx-time-utils.h"

using kx::test::check_outcome;

extern "C" int
LLVMFuzzerTestOneInput (const uint8_t *data, size_t size)
{
  kx::fuzz::init ();
  g_autofree char *reply = kx::fuzz::text (data, size);
  GError *error = NULL;

  kx_strip_tag (reply, "+CGSN:");
  g_strfreev (kx_split_string_groups (reply));
  {
    g_autofree char *copy = g_strdup (reply);
    kx_strip_quotes (copy);
  }

  g_autoptr (GArray) list = kx_parse_uint_list (reply, &error);
  /* No list and no error is the answer for an empty text. */
  if (list || error)
    check_outcome (list != NULL, &error);
  g_clear_error (&error);

  /* Their failure is a value that may also be a result: only the message
   * is checked. */
  kx_parse_ifc_test_response (reply, NULL, &error);
  check_outcome (error == NULL, &error);
  g_clear_error (&error);
  kx_flow_control_from_string (reply, &error);
  check_outcome (error == NULL, &error);
  g_clear_error (&error);

  g_autofree char *imei = NULL, *meid = NULL, *esn = NULL;
  kx_parse_gsn (reply, &imei, &meid, &esn);

  const gint retries = kx_parse_csim_response (reply, &error);
  check_outcome (retries >= 0, &error);
  g_clear_error (&error);

  g_autofree char *fqdn = NULL;
  guint32 ip = 0;
  guint16 port = 0;
  check_outcome (kx_parse_supl_address (reply, &fqdn, &ip, &port, &error), &error);
  g_clear_error (&error);

  g_autofree char *iso8601 = NULL;
  KXNetworkTimezone *tz = NULL;
  check_outcome (kx_parse_cclk_response (reply, &iso8601, &tz, &error), &error);
  g_clear_error (&error);
  g_clear_object (&tz);

  kx_netmask_to_cidr (reply);
  g_free (kx_bcd_to_string (data, size, TRUE));
  g_free (kx_create_device_identifier (0x1234, 0x5678, NULL, reply, reply + size / 2, NULL, NULL, NULL, NULL));
  return 0;
}
