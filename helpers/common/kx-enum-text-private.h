#pragma once

/* The text of an enum or flags value for a log line, for the AT parsers and
 * the SMS codec alike. Internal to the helper library and the vendor
 * modules. */

#include <glib-object.h>

namespace kx {

/* Text of a value for a log line: its nick, or its decimal number when it has
 * none, so that no NULL ever reaches "%s". Returns a new string. */
char *enum_text  (const GEnumValue  *values, gint  value);
char *flags_text (const GFlagsValue *values, guint mask);

} // namespace kx
