/*
 * Parses short numeric texts strictly. number_start first checks that the whole text is number
 * characters, optionally followed only by "\r" and "\n", after skipping leading spaces (not for
 * doubles) and, for hex, a "0x". A GLib ASCII converter then reads the number, and width-specific
 * wrappers check its range. The match-info variants fetch a regular-expression group, strip one
 * pair of surrounding double quotes and run the same text parsers, so a quoted group and a bare
 * text are judged alike.
 */
#include "kx-number-parse.h"

#include <cerrno>
#include <cstring>

namespace {

// The kind selects which characters number_start accepts and, for unsigned parsing, the base
// handed to the converter.
enum class NumberKind { SIGNED, UNSIGNED, HEX, DOUBLE };

} // namespace

static bool
is_number_char (NumberKind kind, char c)
{
  switch (kind) {
  case NumberKind::SIGNED:   return g_ascii_isdigit (c) || c == '+' || c == '-';
  case NumberKind::UNSIGNED: return g_ascii_isdigit (c);
  case NumberKind::HEX:      return g_ascii_isxdigit (c);
  // No '+' and no exponent letter for doubles, so "1e5" and "+1.5" are refused before conversion.
  case NumberKind::DOUBLE:   return g_ascii_isdigit (c) || c == '-' || c == '.';
  }
  return false;
}

/* Where the number starts, or NULL when the text is not a number followed by
 * line ends only. Modem responses carry stray "\r\n" after values, but never
 * anything else we could safely ignore. */
static const char *
number_start (const char *str, NumberKind kind)
{
  if (!str)
    return NULL;

  // Doubles skip no leading spaces, so " 1.5" is refused while " 15" parses as an integer.
  if (kind != NumberKind::DOUBLE)
    while (*str == ' ')
      str++;
  // Only a lowercase prefix is skipped: in "0X1F" the 'X' is no hex digit, so the text is refused.
  // "0x" alone is empty after the skip and returns NULL below.
  if (kind == NumberKind::HEX && g_str_has_prefix (str, "0x"))
    str += 2;
  if (!*str)
    return NULL;

  // Traces: "12\r\n" passes; "1\r2" fails on the digit after a line end; "\r\n" alone fails
  // because no number character was seen.
  bool eol_seen = false;
  bool content_seen = false;
  for (const char *p = str; *p; p++) {
    if (*p == '\r' || *p == '\n')
      eol_seen = true;
    else if (is_number_char (kind, *p) && !eol_seen)
      content_seen = true;
    else
      return NULL;
  }
  return content_seen ? str : NULL;
}

/* Longest leading number through one of GLib's converters, or false on a
 * range error or when nothing numeric could be read at all: a text of signs
 * alone ("-", "+") is no number. */
template <typename T, typename Converter>
static bool
convert (const char *start, Converter converter, T *out)
{
  char *end = NULL;
  // The converters set errno only on a range error and never clear it, so it is reset first or a
  // stale value would fail a good number.
  errno = 0;
  T value = converter (start, &end);
  // end == start means nothing was read, as for "-" or "+" alone. An out-of-range value such as
  // "99999999999999999999" sets ERANGE.
  if (errno != 0 || end == start)
    return false;
  *out = value;
  return true;
}

static bool
parse_u64 (const char *str, NumberKind kind, guint64 *out)
{
  const char *start = number_start (str, kind);
  const guint base = kind == NumberKind::HEX ? 16 : 10;
  // '-' is not a number character for UNSIGNED or HEX, so strtoull never sees a minus sign here.
  return start && convert (start, [base] (const char *s, char **end) { return g_ascii_strtoull (s, end, base); }, out);
}

static bool
parse_u32 (const char *str, NumberKind kind, guint *out)
{
  guint64 value;
  // The text is read at 64 bits and then narrowed: "4294967296" converts fine but is refused here.
  if (!parse_u64 (str, kind, &value) || value > G_MAXUINT32)
    return false;
  *out = (guint) value;
  return true;
}

gboolean
kx_get_int_from_str (const char *str,
                     gint       *out)
{
  const char *start = number_start (str, NumberKind::SIGNED);
  gint64 value;
  // Read at 64 bits, then held to the 32-bit range: "2147483648" is refused and "-2147483648"
  // accepted.
  if (!start || !convert (start, [] (const char *s, char **end) { return g_ascii_strtoll (s, end, 10); }, &value) ||
      value < G_MININT32 || value > G_MAXINT32)
    return FALSE;
  *out = (gint) value;
  return TRUE;
}

gboolean
kx_get_uint_from_str (const char *str,
                      guint      *out)
{
  return parse_u32 (str, NumberKind::UNSIGNED, out);
}

gboolean
kx_get_u64_from_str (const char *str,
                     guint64    *out)
{
  return parse_u64 (str, NumberKind::UNSIGNED, out);
}

gboolean
kx_get_uint_from_hex_str (const char *str,
                          guint      *out)
{
  return parse_u32 (str, NumberKind::HEX, out);
}

gboolean
kx_get_u64_from_hex_str (const char *str,
                         guint64    *out)
{
  return parse_u64 (str, NumberKind::HEX, out);
}

gboolean
kx_get_double_from_str (const char *str,
                        gdouble    *out)
{
  const char *start = number_start (str, NumberKind::DOUBLE);
  // g_ascii_strtod ignores the locale, so '.' is always the decimal point.
  return start && convert (start, g_ascii_strtod, out);
}

char *
kx_get_string_unquoted_from_match_info (GMatchInfo *match_info,
                                        guint32     match_index)
{
  // A group the match lacks comes back as NULL and is returned as such.
  char *str = g_match_info_fetch (match_info, (gint) match_index);
  if (!str)
    return NULL;

  gsize len = strlen (str);
  // Only a text quoted at both ends (two characters at least) is unquoted. Example: "\" 12 \""
  // becomes "  12  " and is then stripped to "12". A lone '"' is left as it is.
  if (len >= 2 && str[0] == '"' && str[len - 1] == '"') {
    /* Blanks just inside the quotes go with them. */
    str[0] = ' ';
    str[len - 1] = ' ';
    g_strstrip (str);
  }
  // An empty group, or one of quotes and blanks only such as "\"\"", becomes NULL, which the
  // parsers refuse.
  if (!*str) {
    g_free (str);
    return NULL;
  }
  return str;
}

/* The match-info parsers are the whole-text parsers on the unquoted group; a
 * missing or empty group is NULL, which those reject. */
#define KX_DEFINE_MATCH_INFO_PARSER(name, str_parser, out_type)              \
  gboolean                                                                   \
  name (GMatchInfo *match_info,                                              \
        guint32     match_index,                                             \
        out_type   *out)                                                     \
  {                                                                          \
    g_autofree char *str =                                                   \
      kx_get_string_unquoted_from_match_info (match_info, match_index);      \
    return str_parser (str, out);                                            \
  }

// Each line defines one match-info parser from its whole-text parser and out type.
KX_DEFINE_MATCH_INFO_PARSER (kx_get_int_from_match_info, kx_get_int_from_str, gint)
KX_DEFINE_MATCH_INFO_PARSER (kx_get_uint_from_match_info, kx_get_uint_from_str, guint)
KX_DEFINE_MATCH_INFO_PARSER (kx_get_u64_from_match_info, kx_get_u64_from_str, guint64)
KX_DEFINE_MATCH_INFO_PARSER (kx_get_uint_from_hex_match_info, kx_get_uint_from_hex_str, guint)
KX_DEFINE_MATCH_INFO_PARSER (kx_get_u64_from_hex_match_info, kx_get_u64_from_hex_str, guint64)
KX_DEFINE_MATCH_INFO_PARSER (kx_get_double_from_match_info, kx_get_double_from_str, gdouble)
