/* pduscan: decodes one 3GPP SMS PDU given as hexadecimal text and prints the
 * fields of the resulting part, one "key: value" line each. */

#include <clocale>
#include <cstdio>
#include <cstdlib>

#include <glib.h>

#include "kx-common.h"
#include "kx-sms-part-3gpp.h"
#include "kx-tool-private.h"

// Filled by the option parser with a newly allocated string; main frees it on every path that
// returns after parsing.
static char *pdu_option = NULL;

static const GOptionEntry entries[] = {
  { "pdu", 'p', 0, G_OPTION_ARG_STRING, &pdu_option, "PDU contents", "[0123456789ABCDEF..]" },
  { NULL, 0, 0, G_OPTION_ARG_NONE, NULL, NULL, NULL },
};

static const char *
or_na (const char *text)
{
  return text ? text : "n/a";
}

// Prints the enum's name when it has one; otherwise it prints the raw number. For example, a type
// without a name prints as "pdu type: 42".
static void
print_nick (const char *key, const char *nick, gint value)
{
  if (nick)
    g_print ("%s: %s\n", key, nick);
  else
    g_print ("%s: %d\n", key, value);
}

static void
print_part (const KXSmsPart *part)
{
  const KXSmsPduType pdu_type = kx_sms_part_get_pdu_type (part);

  print_nick ("pdu type", kx_sms_pdu_type_get_string (pdu_type), pdu_type);
  g_print ("smsc: %s\n", or_na (kx_sms_part_get_smsc (part)));
  g_print ("number: %s\n", or_na (kx_sms_part_get_number (part)));
  g_print ("timestamp: %s\n", or_na (kx_sms_part_get_timestamp (part)));

  // An encoding outside the three known ones is printed in hexadecimal instead of being dropped.
  switch (kx_sms_part_get_encoding (part)) {
  case KX_SMS_ENCODING_GSM7:
    g_print ("encoding: GSM7\n");
    break;
  case KX_SMS_ENCODING_8BIT:
    g_print ("encoding: 8BIT\n");
    break;
  case KX_SMS_ENCODING_UCS2:
    g_print ("encoding: UCS2\n");
    break;
  default:
    g_print ("encoding: unknown (0x%x)\n", (guint) kx_sms_part_get_encoding (part));
    break;
  }

  g_print ("text: %s\n", or_na (kx_sms_part_get_text (part)));

  // Tells three cases apart: no data array prints "n/a", an empty array prints an empty value, and
  // anything else prints as hexadecimal text.
  GByteArray *data = kx_sms_part_get_data (part);
  if (!data)
    g_print ("data: n/a\n");
  else if (data->len == 0)
    g_print ("data: \n");
  else {
    g_autofree char *hex = kx_utils_bin2hexstr (data->data, data->len);
    g_print ("data: %s\n", hex);
  }

  // The part reports a missing class as -1 and a missing relative validity as 0, so these values
  // print as "n/a".
  if (kx_sms_part_get_class (part) == -1)
    g_print ("class: n/a\n");
  else
    g_print ("class: %d\n", kx_sms_part_get_class (part));

  if (kx_sms_part_get_validity_relative (part) == 0)
    g_print ("validity relative: n/a\n");
  else
    g_print ("validity relative: %u\n", kx_sms_part_get_validity_relative (part));

  g_print ("delivery report request: %s\n", kx_sms_part_get_delivery_report_request (part) ? "yes" : "no");
  g_print ("concat reference: %u\n", kx_sms_part_get_concat_reference (part));
  g_print ("concat max: %u\n", kx_sms_part_get_concat_max (part));
  g_print ("concat sequence: %u\n", kx_sms_part_get_concat_sequence (part));

  // Message reference, discharge timestamp and delivery state are shown only for status reports.
  if (pdu_type == KX_SMS_PDU_TYPE_STATUS_REPORT) {
    g_print ("message reference: %u\n", kx_sms_part_get_message_reference (part));
    g_print ("discharge timestamp: %s\n", or_na (kx_sms_part_get_discharge_timestamp (part)));
    g_print ("delivery state: %s\n",
             kx_sms_delivery_state_get_string_extended (kx_sms_part_get_delivery_state (part)));
  }

  // Takes every PDU type whose value lies between these two CDMA bounds as a CDMA type, so it
  // relies on their enum values being contiguous.
  if (pdu_type >= KX_SMS_PDU_TYPE_CDMA_DELIVER && pdu_type <= KX_SMS_PDU_TYPE_CDMA_READ_ACKNOWLEDGEMENT) {
    const KXSmsCdmaTeleserviceId teleservice = kx_sms_part_get_cdma_teleservice_id (part);
    const KXSmsCdmaServiceCategory category = kx_sms_part_get_cdma_service_category (part);
    print_nick ("teleservice id", kx_sms_cdma_teleservice_id_get_string (teleservice), teleservice);
    print_nick ("service category", kx_sms_cdma_service_category_get_string (category), category);
  }
}

int
main (int argc, char **argv)
{
  setlocale (LC_ALL, "");
  const kx::ToolOptions options = kx::tool_parse_options (argc, argv, "- Kolvex SMS PDU parser", entries);

  // Version output here is a single line, not the longer text of tool_print_version.
  if (options.version) {
    g_print ("pduscan %s\n", KX_TOOL_VERSION);
    g_free (pdu_option);
    return EXIT_SUCCESS;
  }

  if (!pdu_option)
    return kx::tool_fail ("no PDU specified\n");

  g_autoptr (GError) error = NULL;
  g_autoptr (KXSmsPart) part = kx_sms_part_3gpp_new_from_pdu (0, pdu_option, NULL, &error);
  // Freed right after the parse and before the result is checked, so both the failure return and
  // the success path have already released it.
  g_free (pdu_option);
  if (!part)
    return kx::tool_fail ("couldn't parse PDU: %s\n", error->message);

  print_part (part);
  return EXIT_SUCCESS;
}
