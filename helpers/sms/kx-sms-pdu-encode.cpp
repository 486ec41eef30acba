/* Building SMS-SUBMIT PDUs and encoding addresses. */

#include "kx-sms-part-3gpp.h"

#include <array>
#include <cstring>

#include "kx-charsets.h"
#include "kx-charsets-gsm7-private.h"
#include "kx-enum-text-private.h"
#include "kx-errors.h"
#include "kx-input-text-private.h"
#include "kx-log.h"
#include "kx-precondition-private.h"
#include "kx-sms-pdu-tables-private.h"

static constexpr gsize PDU_BUFFER_SIZE = 200;

/* An address field holds at most 10 octets of digits. */
static constexpr gsize MAX_ADDRESS_DIGITS = 20;

/* Semi-octet values by character, -1 for what is no digit of an address
 * (upper-case letters included). */
static constexpr std::array<gint8, 256> digit_values = [] {
  std::array<gint8, 256> t {};
  t.fill (-1);
  for (gint8 v = 0; kx::sms::address_digits[v]; v++)
    t[(guchar) kx::sms::address_digits[v]] = v;
  return t;
}();

static gint
digit_value (char c)
{
  return digit_values[(guchar) c];
}

/* Packs the digits as semi-octets after the length and type octets of the
 * field in `buf`, first digit low; an odd count gets the filler in the last
 * high nibble. */
static gboolean
sms_string_to_bcd_semi_octets (guint8 *buf, gsize buflen, const char *digits, gsize n_digits)
{
  const gsize even_len = n_digits + (n_digits & 1);

  KX_RETURN_VAL_IF_FAIL_TEXT (even_len <= buflen && 2 + even_len / 2 <= buflen, "buflen >= addrlen", FALSE);

  for (gsize i = 0; i < n_digits; i += 2) {
    const gint low = digit_value (digits[i]);
    const gint high = i + 1 < n_digits ? digit_value (digits[i + 1]) : kx::sms::ADDRESS_FILLER;
    if (low < 0 || high < 0)
      return FALSE;
    buf[2 + i / 2] = (guint8) (low | (high << 4));
  }
  return TRUE;
}

static guint8
relative_validity_octet (guint minutes)
{
  /* Rounded up to the next period the format can express. */
  if (minutes <= 720)
    return (guint8) ((minutes + 4) / 5 - 1);
  if (minutes <= 1440)
    return (guint8) (143 + (minutes - 720 + 29) / 30);
  if (minutes <= 43200)
    return (guint8) (166 + (minutes + 1439) / 1440);
  if (minutes <= 635040)
    return (guint8) (192 + (minutes + 10079) / 10080);
  return 255;
}

static const char *
udh_label (bool has_udh)
{
  return has_udh ? "with" : "without";
}

namespace {

/* The user data of one part, as it follows the length octet and header:
 * packed septets of its own, converted octets it owns, or the part's data. */
struct UserData {
  const guint8 *octets = NULL;
  guint         len = 0;
  guint         udl = 0;    /* the length octet: septets for GSM7, else octets */
  GByteArray   *owned = NULL;
  /* 160 septets, one fill bit before them at most. */
  guint8        packed[141] = {};

  UserData () = default;
  UserData (const UserData &) = delete;
  UserData &operator= (const UserData &) = delete;
  ~UserData ()
  {
    if (owned)
      g_byte_array_unref (owned);
  }
};

/* Room on the stack for the GSM codes of a text of a usual length. */
constexpr gsize STACK_CODES = 512;

} // namespace

static bool
build_gsm7_user_data (const KXSmsPart *part, bool has_udh, gpointer log_object,
                      UserData *ud, GError **error)
{
  /* At most two codes per byte of text. */
  const char *text = kx_sms_part_get_text (part);
  const gsize text_len = strlen (text);
  guint8 stack_codes[STACK_CODES];
  g_autofree guint8 *heap_codes =
    2 * text_len + 1 > STACK_CODES ? (guint8 *) g_malloc (2 * text_len + 1) : NULL;
  guint8 *codes = heap_codes ? heap_codes : stack_codes;

  const gssize n_codes = kx::charsets::gsm_codes_from_text (text, text_len, FALSE, codes, error);
  if (n_codes < 0)
    return false;
  if (n_codes == 0) {
    g_set_error (error, KX_MESSAGE_ERROR, KX_MESSAGE_ERROR_INVALID_PDU_PARAMETER,
                 "Failed to convert message text to GSM");
    return false;
  }

  /* Extension characters are already two codes (escape and character). */
  const gsize septets = (gsize) n_codes + (has_udh ? kx::sms::CONCAT_UDH_SEPTETS : 0);
  if (septets > kx::sms::MAX_UD_SEPTETS) {
    g_set_error (error, KX_MESSAGE_ERROR, KX_MESSAGE_ERROR_INVALID_PDU_PARAMETER,
                 "Message text too long for one part: %" G_GSIZE_FORMAT " septets (at most %u)",
                 septets, kx::sms::MAX_UD_SEPTETS);
    return false;
  }
  ud->udl = (guint) septets;
  kx_obj_dbg (log_object, "  user data length is %u septets (%s UDH)", ud->udl, udh_label (has_udh));

  /* After the 6-octet header the text starts one fill bit in. At most 153
   * codes follow a header, so the packed text always fits. */
  const guint8 fill = has_udh ? 1 : 0;
  const guint32 packed_len = kx::charsets::gsm_packed_len ((guint32) n_codes, fill);
  if (packed_len == 0) {
    g_set_error (error, KX_MESSAGE_ERROR, KX_MESSAGE_ERROR_INVALID_PDU_PARAMETER,
                 "Failed to pack message text to GSM");
    return false;
  }
  g_assert (packed_len <= sizeof ud->packed);
  kx::charsets::gsm_pack_into (codes, (guint32) n_codes, fill, packed_len, ud->packed);
  ud->octets = ud->packed;
  ud->len = packed_len;
  return true;
}

static bool
build_ucs2_user_data (const KXSmsPart *part, bool has_udh, gpointer log_object,
                      UserData *ud, GError **error)
{
  g_autoptr (GError) inner = NULL;

  ud->owned = kx_modem_charset_bytearray_from_utf8 (kx_sms_part_get_text (part),
                                                    KX_MODEM_CHARSET_UTF16, FALSE, &inner);
  if (!ud->owned) {
    g_set_error (error, KX_MESSAGE_ERROR, KX_MESSAGE_ERROR_INVALID_PDU_PARAMETER,
                 "Failed to convert message text to UTF-16: %s",
                 inner ? inner->message : "unknown error");
    return false;
  }
  ud->octets = ud->owned->data;
  ud->len = ud->owned->len;
  ud->udl = ud->len + (has_udh ? kx::sms::CONCAT_UDH_OCTETS : 0);
  kx_obj_dbg (log_object, "  user data length is %u octets (%s UDH)", ud->udl, udh_label (has_udh));
  return true;
}

static bool
build_8bit_user_data (const KXSmsPart *part, bool has_udh, gpointer log_object,
                      UserData *ud, GError ** /* error */)
{
  GByteArray *data = kx_sms_part_get_data (part);

  ud->octets = data->data;
  ud->len = data->len;
  ud->udl = data->len + (has_udh ? kx::sms::CONCAT_UDH_OCTETS : 0);
  kx_obj_dbg (log_object, "  binary user data length is %u octets (%s UDH)", ud->udl,
              udh_label (has_udh));
  return true;
}

guint
kx_sms_part_3gpp_encode_address (const char *address,
                                 guint8     *buf,
                                 gsize       buflen,
                                 gboolean    is_smsc)
{
  KX_RETURN_VAL_IF_FAIL (address != NULL, 0);
  KX_RETURN_VAL_IF_FAIL (buf != NULL, 0);
  KX_RETURN_VAL_IF_FAIL (buflen >= 2, 0);

  if (address[0] == '+') {
    buf[1] = kx::sms::TOA_INTERNATIONAL_ISDN;
    address++;
  } else
    buf[1] = kx::sms::TOA_UNKNOWN_ISDN;

  const gsize n_digits = strlen (address);
  const gsize digit_octets = (n_digits + 1) / 2;
  gboolean ok = n_digits > 0 && n_digits <= MAX_ADDRESS_DIGITS &&
                sms_string_to_bcd_semi_octets (buf, buflen, address, n_digits);

  /* The service-centre length counts octets (type included), a destination
   * length counts digits. Both fit one octet for at most 20 digits. */
  buf[0] = (guint8) MIN (is_smsc ? digit_octets + 1 : n_digits, 0xFF);
  return ok ? (guint) (2 + digit_octets) : 0;
}

guint8 *
kx_sms_part_3gpp_get_submit_pdu (KXSmsPart  *part,
                                 guint32    *out_pdu_len,
                                 guint32    *out_msgstart,
                                 gpointer    log_object,
                                 GError    **error)
{
  KX_RETURN_VAL_IF_FAIL (kx_sms_part_get_number (part) != NULL, NULL);
  KX_RETURN_VAL_IF_FAIL (kx_sms_part_get_text (part) != NULL || kx_sms_part_get_data (part) != NULL,
                         NULL);

  const KXSmsPduType pdu_type = kx_sms_part_get_pdu_type (part);
  if (pdu_type != KX_SMS_PDU_TYPE_SUBMIT) {
    g_autofree char *type_text = kx::enum_text (kx_sms_pdu_type_values, pdu_type);
    g_set_error (error, KX_MESSAGE_ERROR, KX_MESSAGE_ERROR_INVALID_PDU_PARAMETER,
                 "Invalid PDU type to generate a 'submit' PDU: '%s'", type_text);
    return NULL;
  }

  /* The user data must match the encoding: a text for GSM7 and UCS2, data
   * for 8-bit. Anything else is the caller's mistake. */
  const KXSmsEncoding encoding = kx_sms_part_get_encoding (part);
  KX_RETURN_VAL_IF_FAIL_TEXT (encoding == KX_SMS_ENCODING_GSM7 || encoding == KX_SMS_ENCODING_UCS2 ||
                              encoding == KX_SMS_ENCODING_8BIT,
                              "encoding is GSM7, UCS2 or 8BIT", NULL);
  KX_RETURN_VAL_IF_FAIL_TEXT (encoding == KX_SMS_ENCODING_8BIT || kx_sms_part_get_text (part) != NULL,
                              "kx_sms_part_get_text (part) != NULL", NULL);
  KX_RETURN_VAL_IF_FAIL_TEXT (encoding != KX_SMS_ENCODING_8BIT || kx_sms_part_get_data (part) != NULL,
                              "kx_sms_part_get_data (part) != NULL", NULL);

  kx_obj_dbg (log_object, "creating PDU for part...");
  g_autofree guint8 *pdu = (guint8 *) g_malloc0 (PDU_BUFFER_SIZE);
  gsize offset;

  /* Service centre. */
  const char *smsc = kx_sms_part_get_smsc (part);
  if (smsc) {
    kx_obj_dbg (log_object, "  adding SMSC to PDU...");
    const guint len = kx_sms_part_3gpp_encode_address (smsc, pdu, PDU_BUFFER_SIZE, TRUE);
    if (len == 0) {
      kx::set_input_error (error, KX_MESSAGE_ERROR, KX_MESSAGE_ERROR_INVALID_PDU_PARAMETER,
                           "Invalid SMSC address '%s'", smsc);
      return NULL;
    }
    offset = len;
  } else {
    pdu[0] = 0x00;
    offset = 1;
  }
  const gsize msg_start = offset;

  /* First octet. */
  const guint concat_sequence = kx_sms_part_get_concat_sequence (part);
  const bool has_udh = concat_sequence != 0;
  guint8 first = kx::sms::FO_MTI_SUBMIT;
  if (kx_sms_part_get_validity_relative (part) != 0) {
    kx_obj_dbg (log_object, "  adding validity to PDU...");
    first |= kx::sms::FO_VPF_RELATIVE;
  }
  if (has_udh) {
    kx_obj_dbg (log_object, "  adding UDHI to PDU...");
    first |= kx::sms::FO_UDHI;
  }
  /* Of a concatenated message only the last part asks for the report. */
  if (kx_sms_part_get_delivery_report_request (part) &&
      (!has_udh || concat_sequence == kx_sms_part_get_concat_max (part))) {
    kx_obj_dbg (log_object, "  requesting delivery report...");
    first |= kx::sms::FO_SRR;
  }
  pdu[offset++] = first;
  pdu[offset++] = 0x00;   /* message reference, set by the modem */

  /* Destination. The service-centre field holds at most 12 octets, so the
   * room left is always positive. */
  const char *number = kx_sms_part_get_number (part);
  const guint number_len = kx_sms_part_3gpp_encode_address (number, pdu + offset,
                                                            PDU_BUFFER_SIZE - offset, FALSE);
  if (number_len == 0) {
    kx::set_input_error (error, KX_MESSAGE_ERROR, KX_MESSAGE_ERROR_INVALID_PDU_PARAMETER,
                         "Invalid number '%s'", number);
    return NULL;
  }
  offset += number_len;

  pdu[offset++] = 0x00;   /* protocol identifier */

  /* Data coding scheme. */
  guint8 dcs = 0x00;
  const gint klass = kx_sms_part_get_class (part);
  if (klass >= 0 && klass <= 3) {
    kx_obj_dbg (log_object, "  using class %d...", klass);
    dcs |= kx::sms::DCS_CLASS_PRESENT | (guint8) klass;
  }
  if (encoding == KX_SMS_ENCODING_GSM7) {
    kx_obj_dbg (log_object, "  using GSM7 encoding...");
  } else if (encoding == KX_SMS_ENCODING_UCS2) {
    kx_obj_dbg (log_object, "  using UCS2 encoding...");
    dcs |= kx::sms::DCS_UCS2;
  } else {
    kx_obj_dbg (log_object, "  using 8bit encoding...");
    dcs |= kx::sms::DCS_8BIT;
  }
  pdu[offset++] = dcs;

  if (kx_sms_part_get_validity_relative (part) != 0)
    pdu[offset++] = relative_validity_octet (kx_sms_part_get_validity_relative (part));

  const gsize udl_pos = offset++;

  if (has_udh) {
    const guint reference = kx_sms_part_get_concat_reference (part);
    const guint max = kx_sms_part_get_concat_max (part);
    kx_obj_dbg (log_object, "  adding UDH header in PDU... (reference: %u, max: %u, sequence: %u)",
                reference, max, concat_sequence);
    const guint8 header[kx::sms::CONCAT_UDH_OCTETS] = {
      0x05, 0x00, 0x03, (guint8) reference, (guint8) max, (guint8) concat_sequence,
    };
    memcpy (pdu + offset, header, sizeof header);
    offset += sizeof header;
  }

  UserData ud;
  bool built;
  switch (encoding) {
  case KX_SMS_ENCODING_GSM7:
    built = build_gsm7_user_data (part, has_udh, log_object, &ud, error);
    break;
  case KX_SMS_ENCODING_UCS2:
    built = build_ucs2_user_data (part, has_udh, log_object, &ud, error);
    break;
  default:
    built = build_8bit_user_data (part, has_udh, log_object, &ud, error);
    break;
  }
  if (!built)
    return NULL;

  /* One SMS carries at most 140 octets of user data, header included; that
   * also keeps the PDU inside its buffer. */
  const gsize ud_octets = ud.len + (has_udh ? kx::sms::CONCAT_UDH_OCTETS : 0);
  if (ud_octets > kx::sms::MAX_UD_OCTETS || offset + ud.len > PDU_BUFFER_SIZE) {
    g_set_error (error, KX_MESSAGE_ERROR, KX_MESSAGE_ERROR_INVALID_PDU_PARAMETER,
                 "User data too long for one part: %" G_GSIZE_FORMAT " octets (at most %u)",
                 ud_octets, kx::sms::MAX_UD_OCTETS);
    return NULL;
  }
  pdu[udl_pos] = (guint8) ud.udl;
  if (ud.len > 0)
    memcpy (pdu + offset, ud.octets, ud.len);
  offset += ud.len;

  if (out_pdu_len)
    *out_pdu_len = (guint32) offset;
  if (out_msgstart)
    *out_msgstart = (guint32) msg_start;
  return (guint8 *) g_steal_pointer (&pdu);
}
