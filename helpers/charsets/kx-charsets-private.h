#pragma once

/* Internal to the helper library: the conversion to UTF-8 from plain bytes,
 * for callers that have no byte array (the SMS decoder reads the PDU in
 * place). */

#include "kx-charsets.h"

namespace kx::charsets {

/* kx_modem_charset_bytearray_to_utf8 of the len bytes at data, with the same
 * result, error and messages; data may be NULL only when len is 0. */
char *bytes_to_utf8 (const guint8    *data,
                     gsize            len,
                     KXModemCharset   charset,
                     gboolean         translit,
                     GError         **error);

} // namespace kx::charsets
