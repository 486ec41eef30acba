/*
 * Makes an owned log text for an enum value or flags mask, falling back to its decimal number when
 * the table lookup yields NULL.
 */
#include "kx-enum-text-private.h"

#include "kx-enum-table.h"

namespace kx {

char *
enum_text (const GEnumValue *values, gint value)
{
  const char *nick = kx_enum_table_get_nick (values, value);
  return nick ? g_strdup (nick) : g_strdup_printf ("%d", value);
}

char *
flags_text (const GFlagsValue *values, guint mask)
{
  char *text = kx_flags_table_build_string (values, mask);
  return text ? text : g_strdup_printf ("%u", mask);
}

} // namespace kx
