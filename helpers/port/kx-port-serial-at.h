#pragma once

/* The AT port: a serial port that speaks AT commands. */

#include <glib.h>

G_BEGIN_DECLS

/* A parameter of an AT command in double quotes, as a new text: a byte below
 * 0x20, a double quote or a backslash becomes a backslash and two upper-case
 * hexadecimal digits ("\22"); every other byte, 0x80-0xFF included, is
 * copied. NULL gives "\"\"". Vendor command builders quote user names,
 * passwords and APNs with it. */
char *kx_port_serial_at_quote_string (const char *text);

G_END_DECLS
