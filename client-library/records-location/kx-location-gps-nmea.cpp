/* GPS NMEA location record: a table from sentence key to latest trace. */

#include "kx-location-gps-nmea.h"

#include <cstring>

#include "kx-number-parse.h"
#include "kx-record-frame-private.h"

namespace {

// traces maps a sentence key (the text before the first comma) to its latest trace, and the table
// frees both keys and values. gsv_pattern is compiled on first use.
struct KXLocationGpsNmeaPrivate {
  kx::HashTableRef traces { g_hash_table_new_full (g_str_hash, g_str_equal, g_free, g_free) };
  kx::RegexRef     gsv_pattern;
};

}  // namespace

KX_DEFINE_RECORD_TYPE (KXLocationGpsNmea, kx_location_gps_nmea, LOCATION_GPS_NMEA)

namespace {

using Priv = KXLocationGpsNmeaPrivate;

}  // namespace

/* The number of a GSV sentence within its series, when the trace is one. */
static gboolean
gsv_sentence_number (Priv *priv, const char *trace, guint *number)
{
  // Group 1 is the series length and group 2 is this sentence's number, one digit each, so
  // "$GPGSV,3,2,..." yields 2.
  if (!priv->gsv_pattern)
    priv->gsv_pattern.reset (g_regex_new ("\\$GPGSV,(\\d),(\\d).*",
                                          static_cast<GRegexCompileFlags> (G_REGEX_RAW | G_REGEX_OPTIMIZE),
                                          static_cast<GRegexMatchFlags> (0), NULL));
  g_autoptr (GMatchInfo) match_info = NULL;
  return g_regex_match (priv->gsv_pattern.get (), trace, static_cast<GRegexMatchFlags> (0), &match_info) &&
         kx_get_uint_from_match_info (match_info, 2, number);
}

/* The stored traces in the table's own order, borrowed. */
static GPtrArray *
stored_traces (Priv *priv)
{
  // The pointers stay owned by the table and the array frees none of them. Their order is the
  // table's iteration order, not the order of arrival.
  GPtrArray *traces = g_ptr_array_new ();
  GHashTableIter iter;
  gpointer trace;
  g_hash_table_iter_init (&iter, priv->traces.get ());
  while (g_hash_table_iter_next (&iter, NULL, &trace))
    g_ptr_array_add (traces, trace);
  return traces;
}

KXLocationGpsNmea *
kx_location_gps_nmea_new (void)
{
  return KX_LOCATION_GPS_NMEA (g_object_new (KX_TYPE_LOCATION_GPS_NMEA, NULL));
}

gboolean
kx_location_gps_nmea_add_trace (KXLocationGpsNmea *self, const char *trace)
{
  Priv *priv = KX_RECORD_PRIV (self);
  if (!priv)
    return FALSE;
  KX_RETURN_VAL_IF_FAIL (trace != NULL, FALSE);

  // "$GPGGA,123519,..." gives the key "$GPGGA". A trace with no comma, or one starting with a
  // comma, is dropped with FALSE.
  const char *comma = strchr (trace, ',');
  if (!comma || comma == trace)
    return FALSE;

  g_autofree char *key = g_strndup (trace, (gsize) (comma - trace));
  auto *stored = static_cast<const char *> (g_hash_table_lookup (priv->traces.get (), key));
  char *text = NULL;
  guint number = 0;

  /* Sentence 1 starts a GSV series; the later ones join it, once each. */
  if (stored && gsv_sentence_number (priv, trace, &number) && number != 1) {
    // A sentence already in the series changes nothing but still counts as kept.
    if (strstr (stored, trace))
      return TRUE;
    text = g_strconcat (stored, g_str_has_suffix (stored, "\r\n") ? "" : "\r\n", trace, NULL);
  } else {
    text = g_strdup (trace);
  }
  // replace swaps in the new key as well and frees the old key and value, so a pointer from
  // get_trace for this key no longer holds.
  g_hash_table_replace (priv->traces.get (), g_steal_pointer (&key), text);
  return TRUE;
}

const char *
kx_location_gps_nmea_get_trace (KXLocationGpsNmea *self, const char *trace_type)
{
  Priv *priv = KX_RECORD_PRIV (self);
  if (!priv)
    return NULL;
  KX_RETURN_VAL_IF_FAIL (trace_type != NULL, NULL);
  return static_cast<const char *> (g_hash_table_lookup (priv->traces.get (), trace_type));
}

char **
kx_location_gps_nmea_get_traces (KXLocationGpsNmea *self)
{
  Priv *priv = KX_RECORD_PRIV (self);
  if (!priv || g_hash_table_size (priv->traces.get ()) == 0)
    return NULL;

  g_autoptr (GPtrArray) traces = stored_traces (priv);
  // g_new0 leaves the final slot NULL, which ends the vector the caller receives.
  char **copies = g_new0 (char *, traces->len + 1);
  for (guint i = 0; i < traces->len; i++)
    copies[i] = g_strdup (static_cast<const char *> (traces->pdata[i]));
  return copies;
}

char *
kx_location_gps_nmea_build_full (KXLocationGpsNmea *self)
{
  Priv *priv = KX_RECORD_PRIV (self);
  if (!priv)
    return NULL;

  g_autoptr (GPtrArray) traces = stored_traces (priv);
  GString *full = g_string_new (NULL);
  for (guint i = 0; i < traces->len; i++) {
    // A separator is added only when the text so far lacks a trailing "\r\n".
    if (full->len > 0 && !g_str_has_suffix (full->str, "\r\n"))
      g_string_append (full, "\r\n");
    g_string_append (full, static_cast<const char *> (traces->pdata[i]));
  }
  return g_string_free (full, FALSE);
}

GVariant *
kx_location_gps_nmea_get_string_variant (KXLocationGpsNmea *self)
{
  Priv *priv = KX_RECORD_PRIV (self);
  if (!priv)
    return NULL;

  g_autoptr (GPtrArray) traces = stored_traces (priv);
  // The NULL terminator lets pdata serve as a string vector. An empty table joins to "".
  g_ptr_array_add (traces, NULL);
  g_autofree char *text = g_strjoinv ("\r\n", reinterpret_cast<char **> (traces->pdata));
  return g_variant_ref_sink (kx::record_string_variant (text));
}

KXLocationGpsNmea *
kx_location_gps_nmea_new_from_string_variant (GVariant *string, GError **error)
{
  if (!string || !g_variant_is_of_type (string, G_VARIANT_TYPE_STRING)) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS,
                         "Cannot create GPS NMEA location from string: invalid variant type received");
    return NULL;
  }

  KXLocationGpsNmea *self = kx_location_gps_nmea_new ();
  // Each piece goes back through add_trace, which rebuilds GSV series that were stored joined by
  // "\r\n". Empty pieces have no comma and are dropped, and a text with no usable sentence still
  // gives an empty record.
  g_auto (GStrv) traces = g_strsplit (g_variant_get_string (string, NULL), "\r\n", -1);
  for (char **trace = traces; *trace; trace++)
    kx_location_gps_nmea_add_trace (self, *trace);
  return self;
}
