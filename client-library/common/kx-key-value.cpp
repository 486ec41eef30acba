#include "kx-key-value.h"

#include "kx-errors.h"
#include "kx-input-text-private.h"
#include "kx-precondition-private.h"

#include <cstring>

static char *
skip_space (char *p)
{
  while (g_ascii_isspace (*p))
    p++;
  return p;
}

static bool
is_key_char (char c)
{
  return g_ascii_isalnum (c) || c == '_' || c == '-';
}

/* One pair at p: the key and value are cut out in place (NUL-terminated).
 * Returns the position after the value and its trailing white space, with the
 * character that stood there in *next (cutting the value may have overwritten
 * it); NULL with the error set on a syntax error. */
static char *
read_pair (char *p, char **key, char **value, char *next, GError **error)
{
  p = skip_space (p);
  if (!*p) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                         "Couldn't find a proper key");
    return NULL;
  }
  if (!g_ascii_isalnum (*p)) {
    g_autofree char *first = kx::input_chars_text (p, strlen (p));
    g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                 "Key must start with alpha/num, starts with '%s'", first);
    return NULL;
  }
  *key = p;
  while (is_key_char (*p))
    p++;
  char *key_end = p;

  p = skip_space (p);
  if (*p != '=') {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                         "Couldn't find equal sign separator");
    return NULL;
  }
  p = skip_space (p + 1);

  char *value_end;
  if (*p == '"' || *p == '\'') {
    /* Everything up to the same quote belongs to the value; no escapes. */
    char *close = strchr (p + 1, *p);
    if (!close) {
      g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                           "Unmatched quotes in string value");
      return NULL;
    }
    *value = p + 1;
    value_end = close;
    p = close + 1;
  } else {
    *value = p;
    while (*p && *p != ',' && !g_ascii_isspace (*p))
      p++;
    value_end = p;
  }
  p = skip_space (p);

  /* Note the separator before cutting: an unquoted value ends on it. */
  *next = *p;
  *key_end = '\0';
  *value_end = '\0';
  return p;
}

gboolean
kx_common_parse_key_value_string (const char                *str,
                                  GError                   **error,
                                  KXParseKeyValueForeachFn   callback,
                                  gpointer                   user_data)
{
  KX_RETURN_VAL_IF_FAIL (callback != NULL, FALSE);
  KX_RETURN_VAL_IF_FAIL (str != NULL, FALSE);

  while (g_ascii_isspace (*str))
    str++;
  if (!*str)
    return TRUE;

  g_autofree char *copy = g_strdup (str);
  char *p = copy;
  for (;;) {
    char *key = NULL;
    char *value = NULL;
    char next = '\0';
    p = read_pair (p, &key, &value, &next, error);
    if (!p)
      return FALSE;

    if (!callback (key, value, user_data) || !next)
      return TRUE;
    if (next != ',') {
      kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                           "Unexpected content (%s) after value", p);
      return FALSE;
    }
    p++;
  }
}
