/* Decoding of 3GPP SMS PDUs into parts. Every read of the PDU is preceded by
 * a length check, so a malformed PDU fails with an error naming what could
 * not be read instead of being read past its end. */

#include "kx-sms-part-3gpp.h"

#include <cstring>
#include <optional>

#include "kx-charsets.h"
#include "kx-charsets-gsm7-private.h"
#include "kx-charsets-private.h"
#include "kx-errors.h"
#include "kx-hex-private.h"
#include "kx-iso8601-time.h"
#include "kx-log.h"
#include "kx-precondition-private.h"
#include "kx-sms-pdu-tables-private.h"

static constexpr gsize TIMESTAMP_OCTETS = 7;
/* Enhanced and absolute validity periods take 7 octets (not read). */
static constexpr gsize LONG_VALIDITY_OCTETS = 7;
/* Septets of the longest text a length octet can give: an alphanumeric
 * service-centre address of 254 octets (the user data has at most 255). */
static constexpr guint32 MAX_SEPTETS = (254 * 8) / 7;
/* PDUs up to this many octets are decoded from hex on the stack. */
static constexpr gsize STACK_PDU_OCTETS = 512;

namespace {

struct PduReader {
  const guint8 *pdu;
  gsize         len;

  /* TRUE when the PDU holds the octets up to (not including) `end`. */
  bool
  need (gsize end, const char *reason, GError **error) const
  {
    if (end <= len)
      return true;
    g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                 "PDU too short, %s: %" G_GSIZE_FORMAT " < %" G_GSIZE_FORMAT,
                 reason, len, end);
    return false;
  }
};

} // namespace

/* n septets packed from bit `fill` on; the caller has checked that the
 * octets are there. The character-set conversion drops zero codes at the
 * end (padding of texts of unknown length); the user data of an SMS has an
 * exact septet count, so its final "@" characters are put back. */
static char *
gsm7_to_utf8 (const guint8 *packed,
              guint32       n_septets,
              guint8        fill,
              bool          keep_trailing_at,
              GError      **error)
{
  if (n_septets == 0)
    return g_strdup ("");

  g_assert (n_septets <= MAX_SEPTETS);
  guint8 codes[MAX_SEPTETS + 1];
  kx::charsets::gsm_unpack_into (packed, n_septets, fill, codes);

  char *utf8 = (char *) g_malloc (kx::charsets::gsm_utf8_room (n_septets));
  if (kx::charsets::gsm_codes_to_utf8 (codes, n_septets, FALSE, keep_trailing_at, utf8) >= 0)
    return utf8;

  /* The conversion of the character sets tells what went wrong. */
  g_free (utf8);
  utf8 = kx::charsets::bytes_to_utf8 (codes, n_septets, KX_MODEM_CHARSET_GSM, FALSE, error);
  g_assert (utf8 == NULL);
  return NULL;
}

static char *
decode_digits (const guint8 *octets, gsize n_octets, bool international)
{
  /* A length octet gives at most 255 octets of digits (a service-centre
   * address counts octets, the others semi-octets). */
  char digits[1 + 2 * 255];
  char *p = digits;

  g_assert (n_octets <= 255);
  if (international)
    *p++ = '+';
  for (gsize i = 0; i < n_octets; i++) {
    const guint8 low = octets[i] & 0x0F, high = octets[i] >> 4;
    if (low == kx::sms::ADDRESS_FILLER)
      break;
    *p++ = kx::sms::address_digits[low];
    if (high == kx::sms::ADDRESS_FILLER)
      break;
    *p++ = kx::sms::address_digits[high];
  }
  return g_strndup (digits, (gsize) (p - digits));
}

/* `type` is the type-of-address octet; `octets` holds ceil(n_digits / 2)
 * octets, which the caller has checked. */
static char *
decode_address (guint8 type, guint n_digits, const guint8 *octets, GError **error)
{
  const gsize n_octets = (n_digits + 1) / 2;

  if ((type & 0x70) == 0x50) {
    /* Alphanumeric: GSM 7-bit text in the semi-octets. */
    return gsm7_to_utf8 (octets, (n_digits * 4) / 7, 0, false, error);
  }
  if ((type & 0x70) == 0x10 && (type & 0x0F) == 0x01)
    return decode_digits (octets, n_octets, true);
  return decode_digits (octets, n_octets, false);
}

static guint
semi_octet_value (guint8 octet)
{
  return (octet & 0x0F) * 10u + (octet >> 4);
}

static char *
decode_timestamp (const guint8 *ts)
{
  const guint8 tz = ts[6];
  gint offset = (gint) (((tz & 0x07) * 10u + (tz >> 4)) * 15u);

  if (tz & 0x08)
    offset = -offset;
  return kx_new_iso8601_time (2000 + semi_octet_value (ts[0]),
                              semi_octet_value (ts[1]),
                              semi_octet_value (ts[2]),
                              semi_octet_value (ts[3]),
                              semi_octet_value (ts[4]),
                              semi_octet_value (ts[5]),
                              TRUE, offset);
}

static guint
relative_validity_to_minutes (guint8 v)
{
  if (v <= 143)
    return (v + 1u) * 5u;
  if (v <= 167)
    return 720u + (v - 143u) * 30u;
  if (v <= 196)
    return (v - 166u) * 1440u;
  return (v - 192u) * 10080u;
}

static KXSmsEncoding
encoding_from_dcs (guint8 dcs)
{
  /* Groups 0-3: general coding, alphabet in bits 2-3 (3 is reserved and read
   * as the default alphabet). Group 14: UCS2 message waiting. Group 15: data
   * coding/message class. The rest carry the default alphabet. */
  static constexpr KXSmsEncoding general_alphabets[4] = {
    KX_SMS_ENCODING_GSM7, KX_SMS_ENCODING_8BIT, KX_SMS_ENCODING_UCS2, KX_SMS_ENCODING_GSM7,
  };

  switch (dcs >> 4) {
  case 0x0: case 0x1: case 0x2: case 0x3:
    return general_alphabets[(dcs >> 2) & 0x03];
  case 0xE:
    return KX_SMS_ENCODING_UCS2;
  case 0xF:
    return (dcs & 0x04) ? KX_SMS_ENCODING_8BIT : KX_SMS_ENCODING_GSM7;
  default:
    return KX_SMS_ENCODING_GSM7;
  }
}

static const char *
encoding_label (KXSmsEncoding encoding)
{
  switch (encoding) {
  case KX_SMS_ENCODING_GSM7: return "GSM7";
  case KX_SMS_ENCODING_UCS2: return "UCS2";
  default:                   return "8bit";
  }
}

/* Concatenation information elements of the header in [start, end). A later
 * valid element overrides an earlier one; malformed ones are skipped. */
static void
parse_udh (KXSmsPart *part, const guint8 *pdu, gsize start, gsize end)
{
  for (gsize q = start; q + 1 < end; q += 2 + pdu[q + 1]) {
    guint reference, max, sequence;

    if (pdu[q] == 0x00 && q + 4 < end) {
      reference = pdu[q + 2];
      max = pdu[q + 3];
      sequence = pdu[q + 4];
    } else if (pdu[q] == 0x08 && q + 5 < end) {
      reference = pdu[q + 2] * 256u + pdu[q + 3];
      max = pdu[q + 4];
      sequence = pdu[q + 5];
    } else
      continue;

    if (sequence == 0 || sequence > max)
      continue;
    kx_sms_part_set_concat_reference (part, reference);
    kx_sms_part_set_concat_max (part, max);
    kx_sms_part_set_concat_sequence (part, sequence);
  }
}

/* User data from the length octet at `u` on. */
static bool
decode_user_data (KXSmsPart        *part,
                  const PduReader  &r,
                  gsize             u,
                  bool              has_udh,
                  gpointer          log_object,
                  GError          **error)
{
  const guint8 *pdu = r.pdu;
  const KXSmsEncoding encoding = kx_sms_part_get_encoding (part);
  const bool gsm7 = encoding == KX_SMS_ENCODING_GSM7;

  if (!r.need (u + 1, "cannot read TP-UDL", error))
    return false;
  const guint udl = pdu[u];
  kx_obj_dbg (log_object, "  user data length: %u elements", udl);

  const guint ud_octets = gsm7 ? (udl * 7 + 7) / 8 : udl;
  kx_obj_dbg (log_object, "  user data length: %u bytes", ud_octets);
  if (!r.need (u + 1 + ud_octets, "cannot read TP-UD", error))
    return false;

  gsize text_start = u + 1;
  guint8 fill = 0;
  guint elements = udl;
  guint raw_octets = ud_octets;

  if (has_udh) {
    if (!r.need (u + 2, "cannot read UDH", error))
      return false;
    const guint header_len = pdu[u + 1];
    const gsize header_end = u + 2 + header_len;
    if (!r.need (header_end, "cannot read UDH", error))
      return false;

    /* The header and its length octet come out of the user data: in septets
     * (with the fill bits that align the text) for GSM7, in octets otherwise. */
    const guint header_octets = header_len + 1;
    guint header_elements = header_octets;
    if (gsm7) {
      fill = (guint8) ((7 - (header_octets % 7)) % 7);
      header_elements = (header_octets * 8 + fill) / 7;
    }
    if (header_elements > udl) {
      g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                   "User data header too long: %u octets, user data holds %u %s",
                   header_octets, udl, gsm7 ? "septets" : "octets");
      return false;
    }

    parse_udh (part, pdu, u + 2, header_end);
    text_start = header_end;
    elements = udl - header_elements;
    raw_octets = ud_octets - header_octets;
  }

  if (encoding != KX_SMS_ENCODING_GSM7 && encoding != KX_SMS_ENCODING_UCS2) {
    kx_obj_dbg (log_object, "skipping SMS text: unknown encoding (0x%02X)", (guint) encoding);
    if (!r.need (text_start + raw_octets, "cannot read user data", error))
      return false;
    kx_sms_part_take_data (part, g_byte_array_append (g_byte_array_sized_new (raw_octets),
                                                      pdu + text_start, raw_octets));
    return true;
  }

  kx_obj_dbg (log_object, "decoding SMS text with %u elements", elements);
  const gsize text_octets = gsm7 ? (fill + elements * 7u + 7) / 8 : elements;
  if (!r.need (text_start + text_octets, "cannot read user data", error))
    return false;

  char *text;
  if (gsm7) {
    text = gsm7_to_utf8 (pdu + text_start, elements, fill, true, error);
    if (!text)
      return false;
    kx_obj_dbg (log_object, "converted SMS part text from GSM-7 to UTF-8: %s", text);
  } else if (elements == 0) {
    text = g_strdup ("");
    kx_obj_dbg (log_object, "converted SMS part text from UTF-16BE to UTF-8: %s", text);
  } else {
    text = kx::charsets::bytes_to_utf8 (pdu + text_start, elements, KX_MODEM_CHARSET_UTF16, FALSE,
                                        error);
    if (!text)
      return false;
    kx_obj_dbg (log_object, "converted SMS part text from UTF-16BE to UTF-8: %s", text);
  }
  kx_sms_part_take_text (part, text);
  return true;
}

KXSmsPart *
kx_sms_part_3gpp_new_from_pdu (guint32      index,
                               const char  *hexpdu,
                               gpointer     log_object,
                               GError     **error)
{
  KX_RETURN_VAL_IF_FAIL (hexpdu != NULL, NULL);

  /* The hex decoding of kx_utils_hexstr2bin, into the stack when the PDU is
   * of a usual size. */
  const gsize hex_len = strlen (hexpdu);
  guint8 stack_pdu[STACK_PDU_OCTETS];
  g_autofree guint8 *heap_pdu = hex_len / 2 > STACK_PDU_OCTETS ? (guint8 *) g_malloc (hex_len / 2) : NULL;
  guint8 *pdu = heap_pdu ? heap_pdu : stack_pdu;
  if (!kx::hex_decode (hexpdu, hex_len, pdu, error)) {
    g_prefix_error (error, "Couldn't convert 3GPP PDU from hex to binary: ");
    return NULL;
  }
  return kx_sms_part_3gpp_new_from_binary_pdu (index, pdu, hex_len / 2, log_object, FALSE, error);
}

KXSmsPart *
kx_sms_part_3gpp_new_from_binary_pdu (guint32        index,
                                      const guint8  *pdu,
                                      gsize          pdu_len,
                                      gpointer       log_object,
                                      gboolean       transfer_route,
                                      GError       **error)
{
  KX_RETURN_VAL_IF_FAIL (pdu != NULL || pdu_len == 0, NULL);

  const PduReader r { pdu, pdu_len };
  g_autoptr (KXSmsPart) part = kx_sms_part_new (index, KX_SMS_PDU_TYPE_UNKNOWN);

  if (index == KX_SMS_PART_INVALID_INDEX)
    kx_obj_dbg (log_object, "parsing PDU...");
  else
    kx_obj_dbg (log_object, "parsing PDU (%u)...", index);

  /* Service-centre address. */
  gsize o = 0;
  if (transfer_route) {
    kx_obj_dbg (log_object, "  This is a transfer-route message");
  } else {
    if (!r.need (1, "cannot read SMSC address length", error))
      return NULL;
    const guint smsc_len = pdu[0];
    if (smsc_len == 0) {
      kx_obj_dbg (log_object, "  no SMSC address given");
    } else {
      if (!r.need (smsc_len + 1, "cannot read SMSC address", error))
        return NULL;
      char *smsc = decode_address (pdu[1], (smsc_len - 1) * 2, pdu + 2, error);
      if (!smsc) {
        g_prefix_error (error, "Couldn't read SMSC address: ");
        return NULL;
      }
      kx_sms_part_take_smsc (part, smsc);
      kx_obj_dbg (log_object, "  SMSC address parsed: '%s'", smsc);
    }
    o = smsc_len + 1;
  }

  /* First octet. */
  if (!r.need (o + 1, "cannot read TP-MTI", error))
    return NULL;
  const guint8 first = pdu[o];
  switch (first & kx::sms::FO_MTI_MASK) {
  case 0:
    kx_obj_dbg (log_object, "  deliver type PDU detected");
    kx_sms_part_set_pdu_type (part, KX_SMS_PDU_TYPE_DELIVER);
    break;
  case 1:
    kx_obj_dbg (log_object, "  submit type PDU detected");
    kx_sms_part_set_pdu_type (part, KX_SMS_PDU_TYPE_SUBMIT);
    break;
  case 2:
    kx_obj_dbg (log_object, "  status report type PDU detected");
    kx_sms_part_set_pdu_type (part, KX_SMS_PDU_TYPE_STATUS_REPORT);
    break;
  default:
    g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                 "Unhandled message type: 0x%02x", (guint) (first & kx::sms::FO_MTI_MASK));
    return NULL;
  }
  const KXSmsPduType pdu_type = kx_sms_part_get_pdu_type (part);
  if (first & kx::sms::FO_SRR)
    kx_sms_part_set_delivery_report_request (part, TRUE);
  const bool has_udh = (first & kx::sms::FO_UDHI) != 0;
  const guint8 vp_format =
    pdu_type == KX_SMS_PDU_TYPE_SUBMIT ? (first & kx::sms::FO_VPF_MASK) : kx::sms::FO_VPF_NONE;

  /* Message reference. */
  gsize p = o + 1;
  if (pdu_type != KX_SMS_PDU_TYPE_DELIVER) {
    if (!r.need (o + 2, "cannot read message reference", error))
      return NULL;
    kx_obj_dbg (log_object, "  message reference: %u", (guint) pdu[o + 1]);
    kx_sms_part_set_message_reference (part, pdu[o + 1]);
    p = o + 2;
  }

  /* Originating, destination or recipient address. */
  if (!r.need (p + 1, "cannot read number of digits in number", error))
    return NULL;
  const guint n_digits = pdu[p];
  const gsize addr_octets = (n_digits + 1) / 2;
  if (!r.need (p + 2 + addr_octets, "cannot read number", error))
    return NULL;
  char *number = decode_address (pdu[p + 1], n_digits, pdu + p + 2, error);
  if (!number) {
    g_prefix_error (error, "Couldn't read address: ");
    return NULL;
  }
  kx_sms_part_take_number (part, number);
  kx_obj_dbg (log_object, "  number parsed: %s", number);
  const gsize a = p + 1 + addr_octets;

  std::optional<gsize> pid_pos, dcs_pos, udl_pos;
  switch (pdu_type) {
  case KX_SMS_PDU_TYPE_DELIVER:
    if (!r.need (a + 10, "cannot read PID/DCS/Timestamp", error))
      return NULL;
    kx_sms_part_take_timestamp (part, decode_timestamp (pdu + a + 3));
    pid_pos = a + 1;
    dcs_pos = a + 2;
    udl_pos = a + 3 + TIMESTAMP_OCTETS;
    break;
  case KX_SMS_PDU_TYPE_SUBMIT:
    if (!r.need (vp_format != kx::sms::FO_VPF_NONE ? a + 4 : a + 3, "cannot read PID/DCS/Validity", error))
      return NULL;
    pid_pos = a + 1;
    dcs_pos = a + 2;
    switch (vp_format) {
    case kx::sms::FO_VPF_RELATIVE:
      kx_obj_dbg (log_object, "  validity available, format relative");
      kx_sms_part_set_validity_relative (part, relative_validity_to_minutes (pdu[a + 3]));
      udl_pos = a + 4;
      break;
    case kx::sms::FO_VPF_ENHANCED:
      kx_obj_dbg (log_object, "  validity available, format enhanced (not implemented)");
      udl_pos = a + 3 + LONG_VALIDITY_OCTETS;
      break;
    case kx::sms::FO_VPF_ABSOLUTE:
      kx_obj_dbg (log_object, "  validity available, format absolute (not implemented)");
      udl_pos = a + 3 + LONG_VALIDITY_OCTETS;
      break;
    default:
      udl_pos = a + 3;
      break;
    }
    break;
  default: {
    /* Status report: time stamps, status, then optional parameters. */
    if (!r.need (a + 16, "cannot read Timestamps/TP-STATUS", error))
      return NULL;
    kx_sms_part_take_timestamp (part, decode_timestamp (pdu + a + 1));
    kx_sms_part_take_discharge_timestamp (part, decode_timestamp (pdu + a + 8));
    kx_obj_dbg (log_object, "  delivery state: %u", (guint) pdu[a + 15]);
    kx_sms_part_set_delivery_state (part, pdu[a + 15]);
    if (pdu_len == a + 16)
      return g_steal_pointer (&part);
    const guint8 indicator = pdu[a + 16];
    gsize next = a + 17;
    if (indicator & 0x01)
      pid_pos = next++;
    if (indicator & 0x02)
      dcs_pos = next++;
    if (indicator & 0x04)
      udl_pos = next++;
    break;
  }
  }

  if (pid_pos) {
    if (!r.need (*pid_pos + 1, "cannot read TP-PID", error))
      return NULL;
    kx_obj_dbg (log_object, "  PID: %u", (guint) pdu[*pid_pos]);
  }

  if (dcs_pos) {
    if (!r.need (*dcs_pos + 1, "cannot read TP-DCS", error))
      return NULL;
    const guint8 dcs = pdu[*dcs_pos];
    const KXSmsEncoding encoding = encoding_from_dcs (dcs);
    kx_obj_dbg (log_object, "  user data encoding is %s", encoding_label (encoding));
    kx_sms_part_set_encoding (part, encoding);
    if (dcs & kx::sms::DCS_CLASS_PRESENT)
      kx_sms_part_set_class (part, dcs & 0x03);
  }

  if (udl_pos && !decode_user_data (part, r, *udl_pos, has_udh, log_object, error))
    return NULL;

  return g_steal_pointer (&part);
}
