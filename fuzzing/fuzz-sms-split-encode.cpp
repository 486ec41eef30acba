/* A message as a user gives it, split into parts and each part encoded as a
 * SUBMIT PDU: the input is the number, a line feed, then the text (UTF-8,
 * as it crosses D-Bus) or, when it is no UTF-8, raw data. */

#include "kx-fuzz-private.h"

#include "kx-sms-part-3gpp.h"
#include "kx-test-robustness.h"

#include <cstring>

static void
encode (const char *number, const char *text, GByteArray *data, KXSmsEncoding encoding, guint n_parts, guint i)
{
  g_autoptr (KXSmsPart) part = kx_sms_part_new (0, KX_SMS_PDU_TYPE_SUBMIT);
  kx_sms_part_set_number (part, number);
  kx_sms_part_set_text (part, text);
  kx_sms_part_set_data (part, data);
  kx_sms_part_set_encoding (part, encoding);
  if (n_parts > 1) {
    kx_sms_part_set_concat_reference (part, 42);
    kx_sms_part_set_concat_max (part, n_parts);
    kx_sms_part_set_concat_sequence (part, i + 1);
  }
  GError *error = NULL;
  guint32 len = 0, msgstart = 0;
  g_autofree guint8 *pdu = kx_sms_part_3gpp_get_submit_pdu (part, &len, &msgstart, NULL, &error);
  kx::test::check_outcome (pdu != NULL, &error);
  g_clear_error (&error);
}

extern "C" int
LLVMFuzzerTestOneInput (const uint8_t *data, size_t size)
{
  kx::fuzz::init ();

  g_autofree char *input = kx::fuzz::text (data, size);
  char *body = strchr (input, '\n');
  if (!body)
    return 0;
  *body++ = '\0';
  const char *number = input;
  if (!g_utf8_validate (number, -1, NULL))
    return 0;

  if (g_utf8_validate (body, -1, NULL)) {
    KXSmsEncoding encoding = KX_SMS_ENCODING_UNKNOWN;
    g_auto (GStrv) pieces = kx_sms_part_3gpp_util_split_text (body, &encoding);
    const guint n = pieces ? g_strv_length (pieces) : 0;
    for (guint i = 0; i < n; i++)
      encode (number, pieces[i], NULL, encoding, n, i);
    return 0;
  }

  const gsize body_len = size - (gsize) (body - input);
  GByteArray **pieces = kx_sms_part_3gpp_util_split_data ((const guint8 *) body, body_len);
  guint n = 0;
  while (pieces && pieces[n])
    n++;
  for (guint i = 0; i < n; i++) {
    encode (number, NULL, pieces[i], KX_SMS_ENCODING_8BIT, n, i);
    g_byte_array_unref (pieces[i]);
  }
  g_free (pieces);
  return 0;
}
