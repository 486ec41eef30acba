/* Modem character-set names and conversions between them and UTF-8. GSM goes
 * through its own tables; every other set through GLib's converter. */

#include "kx-charsets.h"
#include "kx-charsets-gsm7-private.h"
#include "kx-charsets-private.h"

#include "kx-errors.h"
#include "kx-hex.h"
#include "kx-precondition-private.h"

#include <cstring>

namespace {

struct CharsetSettings {
  KXModemCharset  charset;
  const char     *gsm_name;    /* the modem's name, and the text form */
  const char     *alias;       /* another name a modem may list, or NULL */
  const char     *iconv_name;  /* GLib converter name, NULL for GSM */
};

} // namespace

/* The order decides name matching: the first row whose name occurs wins. */
static constexpr CharsetSettings charset_settings[] = {
  { KX_MODEM_CHARSET_UTF8,    "UTF-8",   "UTF8",  "UTF-8"     },
  { KX_MODEM_CHARSET_UCS2,    "UCS2",    NULL,    "UCS-2BE"   },
  { KX_MODEM_CHARSET_IRA,     "IRA",     "ASCII", "ASCII"     },
  { KX_MODEM_CHARSET_GSM,     "GSM",     NULL,    NULL        },
  { KX_MODEM_CHARSET_8859_1,  "8859-1",  NULL,    "ISO8859-1" },
  { KX_MODEM_CHARSET_PCCP437, "PCCP437", "CP437", "CP437"     },
  { KX_MODEM_CHARSET_PCDN,    "PCDN",    "CP850", "CP850"     },
  { KX_MODEM_CHARSET_UTF16,   "UTF-16",  "UTF16", "UTF-16BE"  },
};

static const CharsetSettings *
lookup_charset_settings (KXModemCharset charset)
{
  KX_RETURN_VAL_IF_FAIL (charset != KX_MODEM_CHARSET_UNKNOWN, NULL);

  for (const auto &settings : charset_settings)
    if (settings.charset == charset)
      return &settings;
  g_warning ("%s: unexpected charset value %u", __func__, (guint) charset);
  return NULL;
}

static gboolean
contains_ignoring_case (const char *haystack_down, const char *needle)
{
  g_autofree char *needle_down = g_ascii_strdown (needle, -1);
  return strstr (haystack_down, needle_down) != NULL;
}

namespace {

/* GLib's converters, one per character set and direction, opened on first
 * use in each thread and kept for the thread's life: opening one costs more
 * than converting a message. Reset after every use, so that each conversion
 * starts from the initial state. */
struct ConverterCache {
  GIConv cd[G_N_ELEMENTS (charset_settings)][2];
  bool   opened[G_N_ELEMENTS (charset_settings)][2] = {};

  ConverterCache () = default;
  ConverterCache (const ConverterCache &) = delete;
  ConverterCache &operator= (const ConverterCache &) = delete;
  ~ConverterCache ()
  {
    for (gsize row = 0; row < G_N_ELEMENTS (charset_settings); row++)
      for (int to_utf8 = 0; to_utf8 < 2; to_utf8++)
        if (opened[row][to_utf8] && cd[row][to_utf8] != (GIConv) -1)
          g_iconv_close (cd[row][to_utf8]);
  }
};

} // namespace

static thread_local ConverterCache converters;

/* GLib's converter between UTF-8 and the row's set. One that cannot be
 * opened is left to g_convert, which reports it as it always did. */
static char *
convert (const char             *data,
         gssize                  len,
         const CharsetSettings  *settings,
         bool                    to_utf8,
         gsize                  *written,
         GError                **error)
{
  const char *to_codeset = to_utf8 ? "UTF-8" : settings->iconv_name;
  const char *from_codeset = to_utf8 ? settings->iconv_name : "UTF-8";
  const gsize row = (gsize) (settings - charset_settings);

  if (!converters.opened[row][to_utf8]) {
    converters.cd[row][to_utf8] = g_iconv_open (to_codeset, from_codeset);
    converters.opened[row][to_utf8] = true;
  }
  GIConv cd = converters.cd[row][to_utf8];
  if (cd == (GIConv) -1)
    return g_convert (data, len, to_codeset, from_codeset, NULL, written, error);

  char *out = g_convert_with_iconv (data, len, cd, NULL, written, error);
  g_iconv (cd, NULL, NULL, NULL, NULL);
  return out;
}

/* GLib's converter; with transliteration a second try puts "?" for what the
 * target cannot hold. The messages read "from X to Y". */
static char *
convert_with_translit (const char             *data,
                       gssize                  len,
                       const CharsetSettings  *settings,
                       bool                    to_utf8,
                       gboolean                translit,
                       gsize                  *written,
                       GError                **error)
{
  GError *inner_error = NULL;
  char *out = convert (data, len, settings, to_utf8, written, &inner_error);
  if (out)
    return out;

  g_autofree char *what = to_utf8 ? g_strdup_printf ("from %s to UTF-8", settings->gsm_name)
                                  : g_strdup_printf ("from UTF-8 to %s", settings->gsm_name);
  if (!translit) {
    g_propagate_prefixed_error (error, inner_error, "Couldn't convert %s: ", what);
    return NULL;
  }
  g_clear_error (&inner_error);
  out = g_convert_with_fallback (data, len, to_utf8 ? "UTF-8" : settings->iconv_name,
                                 to_utf8 ? settings->iconv_name : "UTF-8", "?", NULL, written,
                                 &inner_error);
  if (!out)
    g_propagate_prefixed_error (error, inner_error, "Couldn't convert %s with translit: ", what);
  return out;
}

/* Hands the array's bytes over as a text; the zero behind them ends it. */
static char *
steal_as_text (GByteArray *array)
{
  return (char *) g_byte_array_free (array, FALSE);
}

KXModemCharset
kx_modem_charset_from_string (const char *string)
{
  KX_RETURN_VAL_IF_FAIL (string != NULL, KX_MODEM_CHARSET_UNKNOWN);

  g_autofree char *down = g_ascii_strdown (string, -1);
  for (const auto &settings : charset_settings) {
    if (contains_ignoring_case (down, settings.gsm_name) ||
        (settings.alias && contains_ignoring_case (down, settings.alias)))
      return settings.charset;
  }
  return KX_MODEM_CHARSET_UNKNOWN;
}

const char *
kx_modem_charset_to_string (KXModemCharset charset)
{
  const CharsetSettings *settings = lookup_charset_settings (charset);
  return settings ? settings->gsm_name : NULL;
}

GByteArray *
kx_modem_charset_bytearray_from_utf8 (const char      *utf8,
                                      KXModemCharset   charset,
                                      gboolean         translit,
                                      GError         **error)
{
  const CharsetSettings *settings = lookup_charset_settings (charset);
  if (!settings) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS,
                         "Cannot convert from UTF-8: unknown target charset");
    return NULL;
  }

  if (charset == KX_MODEM_CHARSET_GSM)
    return kx::charsets::charset_gsm_unpacked_from_utf8 (utf8, translit, error);

  if (!utf8) {
    g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS,
                 "Couldn't convert from UTF-8 to %s: no input text", settings->gsm_name);
    return NULL;
  }

  gsize written = 0;
  char *converted = convert_with_translit (utf8, -1, settings, false, translit, &written, error);
  if (!converted)
    return NULL;
  /* The converter's output ends with zero bytes the length does not count. */
  return g_byte_array_new_take ((guint8 *) converted, written);
}

char *
kx_modem_charset_str_from_utf8 (const char      *utf8,
                                KXModemCharset   charset,
                                gboolean         translit,
                                GError         **error)
{
  if (charset == KX_MODEM_CHARSET_UNKNOWN) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS,
                         "Cannot convert from UTF-8: unknown target charset");
    return NULL;
  }

  GByteArray *array = kx_modem_charset_bytearray_from_utf8 (utf8, charset, translit, error);
  if (!array)
    return NULL;

  switch (charset) {
  case KX_MODEM_CHARSET_GSM: {
    /* A zero code would end the text early. */
    gboolean replaced = FALSE;
    for (guint i = 0; i < array->len; i++) {
      if (array->data[i] == 0x00) {
        array->data[i] = 0x3F;
        replaced = TRUE;
      }
    }
    if (replaced && !translit) {
      g_byte_array_unref (array);
      g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS,
                           "Cannot convert to GSM-7 string: transliteration required for embedded '@'");
      return NULL;
    }
    return steal_as_text (array);
  }
  case KX_MODEM_CHARSET_UCS2:
  case KX_MODEM_CHARSET_UTF16: {
    g_autoptr (GByteArray) owned = array;
    /* Nothing converted is the empty hex text. */
    if (owned->len == 0)
      return g_strdup ("");
    return kx_utils_bin2hexstr (owned->data, owned->len);
  }
  default:
    return steal_as_text (array);
  }
}

char *
kx_modem_charset_bytearray_to_utf8 (GByteArray      *bytearray,
                                    KXModemCharset   charset,
                                    gboolean         translit,
                                    GError         **error)
{
  KX_RETURN_VAL_IF_FAIL (bytearray != NULL, NULL);

  return kx::charsets::bytes_to_utf8 (bytearray->data, bytearray->len, charset, translit, error);
}

char *
kx::charsets::bytes_to_utf8 (const guint8    *data,
                             gsize            len,
                             KXModemCharset   charset,
                             gboolean         translit,
                             GError         **error)
{
  const CharsetSettings *settings =
    charset != KX_MODEM_CHARSET_UNKNOWN ? lookup_charset_settings (charset) : NULL;
  if (!settings) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS,
                         "Cannot convert to UTF-8: unknown source charset");
    return NULL;
  }

  /* An empty array may have no data at all: it is the empty text. */
  if (len == 0)
    return g_strdup ("");

  g_autoptr (GError) inner_error = NULL;
  char *utf8;
  if (charset == KX_MODEM_CHARSET_GSM) {
    utf8 = kx::charsets::charset_gsm_unpacked_to_utf8 (data, len, translit, &inner_error);
    /* Built from the tables: valid UTF-8 without a second look. */
    if (utf8)
      return utf8;
  } else
    utf8 = convert_with_translit ((const char *) data, (gssize) len, settings, true, translit, NULL,
                                  &inner_error);

  if (!utf8 || !g_utf8_validate (utf8, -1, NULL)) {
    g_free (utf8);
    if (!inner_error)
      g_set_error_literal (&inner_error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS,
                           "result is not valid UTF-8");
    g_propagate_prefixed_error (error, (GError *) g_steal_pointer (&inner_error),
                                "Invalid conversion from %s to UTF-8: ", settings->gsm_name);
    return NULL;
  }
  return utf8;
}

char *
kx_modem_charset_str_to_utf8 (const char      *str,
                              gssize           len,
                              KXModemCharset   charset,
                              gboolean         translit,
                              GError         **error)
{
  if (charset == KX_MODEM_CHARSET_UNKNOWN) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS,
                         "Cannot convert to UTF-8: unknown source charset");
    return NULL;
  }
  KX_RETURN_VAL_IF_FAIL (str != NULL, NULL);

  gsize n = len < 0 ? strlen (str) : (gsize) len;
  if (n == 0)
    return g_strdup ("");

  /* The other sets convert the text's own bytes. */
  if (charset != KX_MODEM_CHARSET_UCS2 && charset != KX_MODEM_CHARSET_UTF16)
    return kx::charsets::bytes_to_utf8 ((const guint8 *) str, n, charset, translit, error);

  gsize bin_len = 0;
  g_autofree guint8 *bin = kx_utils_hexstr2bin (str, (gssize) n, &bin_len, error);
  if (!bin)
    return NULL;
  return kx::charsets::bytes_to_utf8 (bin, bin_len, charset, translit, error);
}
