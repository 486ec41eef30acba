/* SMS PDU decoding, from hexadecimal text (as +CMGR/+CMGL give it) and from
 * octets (with and without a service-centre address). */

#include "kx-fuzz-private.h"

#include "kx-sms-part-3gpp.h"
#include "kx-test-robustness.h"

extern "C" int
LLVMFuzzerTestOneInput (const uint8_t *data, size_t size)
{
  kx::fuzz::init ();

  g_autofree char *hex = kx::fuzz::text (data, size);
  GError *error = NULL;
  KXSmsPart *part = kx_sms_part_3gpp_new_from_pdu (0, hex, NULL, &error);
  kx::test::check_outcome (part != NULL, &error);
  g_clear_error (&error);
  g_clear_pointer (&part, kx_sms_part_free);

  for (gboolean transfer_route : { (gboolean) FALSE, (gboolean) TRUE }) {
    part = kx_sms_part_3gpp_new_from_binary_pdu (0, data, size, NULL, transfer_route, &error);
    kx::test::check_outcome (part != NULL, &error);
    g_clear_error (&error);
    g_clear_pointer (&part, kx_sms_part_free);
  }
  return 0;
}
