#pragma once

/* Values shared by the PDU decoder, the encoder and the text splitter. */

#include <glib.h>

namespace kx::sms {

/* Semi-octet values 0-14 of an address; 15 is the filler of an odd count. */
inline constexpr char address_digits[] = "0123456789*#abc";
inline constexpr guint8 ADDRESS_FILLER = 0x0F;

/* First octet of a TPDU. */
inline constexpr guint8 FO_MTI_MASK = 0x03;      /* message type */
inline constexpr guint8 FO_MTI_SUBMIT = 0x01;
inline constexpr guint8 FO_VPF_MASK = 0x18;      /* validity format (submit) */
inline constexpr guint8 FO_VPF_NONE = 0x00;
inline constexpr guint8 FO_VPF_ENHANCED = 0x08;
inline constexpr guint8 FO_VPF_RELATIVE = 0x10;
inline constexpr guint8 FO_VPF_ABSOLUTE = 0x18;
inline constexpr guint8 FO_SRR = 0x20;           /* status report requested */
inline constexpr guint8 FO_UDHI = 0x40;          /* user-data header follows */

/* Data coding scheme: the class bit (class in bits 0-1) and the alphabets
 * of the general coding groups. */
inline constexpr guint8 DCS_CLASS_PRESENT = 0x10;
inline constexpr guint8 DCS_8BIT = 0x04;
inline constexpr guint8 DCS_UCS2 = 0x08;

/* Type-of-address octets. */
inline constexpr guint8 TOA_INTERNATIONAL_ISDN = 0x91;
inline constexpr guint8 TOA_UNKNOWN_ISDN = 0x81;

/* User data of one SMS: 140 octets, or 160 septets packed into them. A
 * concatenation header (6 octets) leaves 134 octets or 153 septets (7 of the
 * 160 go to the header and its fill bit). */
inline constexpr guint MAX_UD_OCTETS = 140;
inline constexpr guint MAX_UD_SEPTETS = 160;
inline constexpr guint CONCAT_UD_OCTETS = 134;
inline constexpr guint CONCAT_UD_SEPTETS = 153;
inline constexpr guint CONCAT_UDH_OCTETS = 6;
inline constexpr guint CONCAT_UDH_SEPTETS = 7;

} // namespace kx::sms
