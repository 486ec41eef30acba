#pragma once

/* 3GPP SMS PDUs (SMS-DELIVER, SMS-SUBMIT, SMS-STATUS-REPORT): decoding into
 * a KXSmsPart, building submit PDUs from one, and splitting long texts or
 * data into pieces that each fit one SMS. Decoding fails in the core domain,
 * building a submit PDU in the message domain. */

#include <glib.h>

#include "kx-sms-part.h"

G_BEGIN_DECLS

/* New part from a PDU as hexadecimal text (optionally led by the service-
 * centre address, as modems report it), or NULL with the error set. */
KXSmsPart *kx_sms_part_3gpp_new_from_pdu        (guint32        index,
                                                 const char    *hexpdu,
                                                 gpointer       log_object,
                                                 GError       **error);
/* The same from octets; a transfer-route PDU has no service-centre address. */
KXSmsPart *kx_sms_part_3gpp_new_from_binary_pdu (guint32        index,
                                                 const guint8  *pdu,
                                                 gsize          pdu_len,
                                                 gpointer       log_object,
                                                 gboolean       transfer_route,
                                                 GError       **error);

/* Writes the length octet, type-of-address and BCD digits of an address;
 * returns the octets written, or 0 when the address cannot be encoded. */
guint      kx_sms_part_3gpp_encode_address      (const char    *address,
                                                 guint8        *buf,
                                                 gsize          buflen,
                                                 gboolean       is_smsc);

/* New buffer (g_free) holding the submit PDU of the part; its length and the
 * length of the service-centre field (where the TPDU starts) come back in
 * the optional out arguments. */
guint8    *kx_sms_part_3gpp_get_submit_pdu      (KXSmsPart     *part,
                                                 guint32       *out_pdu_len,
                                                 guint32       *out_msgstart,
                                                 gpointer       log_object,
                                                 GError       **error);

/* New NULL-terminated list of new texts (g_strfreev), each fitting one part
 * of a concatenated message, and the encoding they need; NULL for NULL. */
char      **kx_sms_part_3gpp_util_split_text    (const char    *text,
                                                 KXSmsEncoding *out_encoding);
/* New NULL-terminated list of new byte arrays (unref each, g_free the list). */
GByteArray **kx_sms_part_3gpp_util_split_data   (const guint8  *data,
                                                 gsize          data_len);

G_END_DECLS
