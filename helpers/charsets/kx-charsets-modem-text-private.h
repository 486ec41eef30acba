#pragma once

/* Text a modem sent, converted from the character set it claims. */

#include "kx-charsets.h"

namespace kx::charsets {

/* kx_modem_charset_str_to_utf8() for text that came from a modem. Such text
 * need not be what its character set promises: "GSM" text with a byte of 128
 * or more (a Latin-1 or UTF-8 name) or of 4096 bytes or more fails like any
 * other text that does not convert, with the core InvalidArgs error "Invalid
 * conversion from GSM to UTF-8: Invalid conversion from GSM7", instead of
 * reaching the GSM conversion's preconditions, which are there for the
 * programming errors of direct callers. */
char *modem_str_to_utf8 (const char      *str,
                         gssize           len,
                         KXModemCharset   charset,
                         gboolean         translit,
                         GError         **error);

} // namespace kx::charsets
