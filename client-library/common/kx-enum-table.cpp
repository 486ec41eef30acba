/*
 * Registers GLib enum and flags types from static value tables and looks up nicks in those tables
 * in both directions. Every table is walked row by row up to a terminating row whose value_name is
 * NULL.
 */
#include "kx-enum-table.h"

GType
kx_enum_table_register_enum (gsize            *type_id,
                             const char       *type_name,
                             const GEnumValue *values)
{
  // g_once_init_enter lets only one thread register the type while the others wait and then read
  // the stored id, so *type_id must start at 0.
  if (g_once_init_enter (type_id)) {
    GType type = g_enum_register_static (g_intern_static_string (type_name), values);
    g_once_init_leave (type_id, type);
  }
  return *type_id;
}

GType
kx_enum_table_register_flags (gsize             *type_id,
                              const char        *type_name,
                              const GFlagsValue *values)
{
  if (g_once_init_enter (type_id)) {
    GType type = g_flags_register_static (g_intern_static_string (type_name), values);
    g_once_init_leave (type_id, type);
  }
  return *type_id;
}

const char *
kx_enum_table_get_nick (const GEnumValue *values,
                        gint              value)
{
  // The first row with the value wins; NULL when none has it.
  for (const GEnumValue *row = values; row->value_name; row++)
    if (row->value == value)
      return row->value_nick;
  return NULL;
}

char *
kx_flags_table_build_string (const GFlagsValue *values,
                             guint              mask)
{
  GString *text = NULL;

  for (const GFlagsValue *row = values; row->value_name; row++) {
    /* A row naming the whole mask wins over whatever was collected. */
    if (row->value == mask) {
      if (text)
        g_string_free (text, TRUE);
      return g_strdup (row->value_nick);
    }
    // A single-bit row has exactly one bit set: 4 & 3 is 0 but 6 & 5 is 4. So mask 5 with rows 1
    // "a" and 4 "c" gives "a, c"; multi-bit rows count only as an exact match.
    if (row->value != 0 && (row->value & (row->value - 1)) == 0 && (mask & row->value)) {
      if (!text)
        text = g_string_new (row->value_nick);
      else
        g_string_append_printf (text, ", %s", row->value_nick);
    }
  }
  // NULL when nothing matched, for example mask 8 with no row for that bit.
  return text ? g_string_free (text, FALSE) : NULL;
}

gboolean
kx_enum_table_lookup_nick (const GEnumValue *values,
                           const char       *nick,
                           gint             *out_value)
{
  // ASCII case-insensitive and first match wins; out_value is left untouched when nothing matches.
  for (const GEnumValue *row = values; row->value_name; row++)
    if (g_ascii_strcasecmp (row->value_nick, nick) == 0) {
      *out_value = row->value;
      return TRUE;
    }
  return FALSE;
}

gboolean
kx_flags_table_lookup_nick (const GFlagsValue *values,
                            const char        *nick,
                            guint             *out_value)
{
  for (const GFlagsValue *row = values; row->value_name; row++)
    if (g_ascii_strcasecmp (row->value_nick, nick) == 0) {
      *out_value = row->value;
      return TRUE;
    }
  return FALSE;
}
