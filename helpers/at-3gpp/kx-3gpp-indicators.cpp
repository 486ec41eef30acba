/*
 * Builds and parses the indicator event commands. The +CMER request is built from one mode flag
 * and one ind flag, and the +CMER test reply is turned back into masks of those flags through two
 * tables indexed by parameter value. +CIND=? becomes a hash table from normalised description to a
 * record with its 1-based position and range. +CIND? becomes a byte array whose indexes line up
 * with those positions, so a value can be found by the index of a described indicator. The +CIEV
 * pattern is shared through kx_3gpp_ciev_regex_get.
 */
#include "kx-3gpp-indicators.h"

#include <cstring>

#include "kx-at-toolkit-private.h"
#include "kx-errors.h"
#include "kx-input-text-private.h"
#include "kx-log.h"
#include "kx-bit-utils.h"
#include "kx-response-text.h"
#include "kx-number-parse.h"
#include "kx-precondition-private.h"

/* A value may have two digits ("rssi",99 for not known) */
static kx::AtPattern ciev_urc { "\\r\\n\\+CIEV: (.*),(\\d+)\\r\\n",
                                (GRegexCompileFlags) (G_REGEX_RAW | G_REGEX_OPTIMIZE) };

// Adds a reference for the caller, who releases it with g_regex_unref.
GRegex *
kx_3gpp_ciev_regex_get (void)
{
  return g_regex_ref (kx::at_pattern_get (&ciev_urc));
}

/* +CMER ******************************************************************/

/* Indexed by the +CMER parameter value: value v is the flag 1 << v. */
static constexpr KX3gppCmerMode cmer_modes[] = {
  KX_3GPP_CMER_MODE_DISCARD_URCS,
  KX_3GPP_CMER_MODE_DISCARD_URCS_IF_LINK_RESERVED,
  KX_3GPP_CMER_MODE_BUFFER_URCS_IF_LINK_RESERVED,
  KX_3GPP_CMER_MODE_FORWARD_URCS,
};

// Indexed like cmer_modes: entry i is the flag for +CMER ind value i.
static constexpr KX3gppCmerInd cmer_inds[] = {
  KX_3GPP_CMER_IND_DISABLE,
  KX_3GPP_CMER_IND_ENABLE_NOT_CAUSED_BY_CIND,
  KX_3GPP_CMER_IND_ENABLE_ALL,
};

// The range checks of kx_3gpp_build_cmer_set_request compare against the last entry of each table.
static constexpr KX3gppCmerMode CMER_MODE_MAX = cmer_modes[G_N_ELEMENTS (cmer_modes) - 1];
static constexpr KX3gppCmerInd CMER_IND_MAX = cmer_inds[G_N_ELEMENTS (cmer_inds) - 1];

char *
kx_3gpp_build_cmer_set_request (KX3gppCmerMode mode,
                                KX3gppCmerInd  ind)
{
  /* Discarding needs no indicator setting */
  if (mode == KX_3GPP_CMER_MODE_DISCARD_URCS)
    return g_strdup ("+CMER=0");

  // A mode or ind outside the table range gives NULL, which the caller must check.
  if (mode < KX_3GPP_CMER_MODE_DISCARD_URCS || mode > CMER_MODE_MAX ||
      ind < KX_3GPP_CMER_IND_DISABLE || ind > CMER_IND_MAX)
    return NULL;

  // The keypad and display parameters are always 0; only the mode and ind flags become numbers,
  // through kx_find_bit_set.
  return g_strdup_printf ("+CMER=%u,0,0,%u", kx_find_bit_set (mode), kx_find_bit_set (ind));
}

/* The flags of the listed +CMER values; values beyond the table are logged. */
template <typename Flags, std::size_t N>
static Flags
cmer_values_to_mask (GArray *values, const Flags (&flags)[N], const char *what, gpointer log_object)
{
  // An empty list leaves the mask at 0, and a repeated value sets the same flag once.
  Flags mask {};
  for (guint i = 0; i < values->len; i++) {
    const guint value = g_array_index (values, guint32, i);
    if (value < N)
      mask |= flags[value];
    else
      kx_obj_dbg (log_object, "unknown +CMER %s reported: %u", what, value);
  }
  return mask;
}

gboolean
kx_3gpp_parse_cmer_test_response (const char      *reply,
                                  gpointer         log_object,
                                  KX3gppCmerMode  *out_supported_modes,
                                  KX3gppCmerInd   *out_supported_inds,
                                  GError         **error)
{
  KX_RETURN_VAL_IF_FAIL (reply != NULL, FALSE);

  /* (modes),(keyp),(disp),(ind)[,(bfr)] */
  static constexpr guint N_GROUPS_NEEDED = 4;
  // The groups are taken in the order of the list above, so split[0] holds the modes and split[3]
  // the inds; the keypad, display and bfr groups are not read.
  g_auto (GStrv) split = kx_split_string_groups (kx_strip_tag (reply, "+CMER:"));
  if (!split) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                         "Couldn't split +CMER test response in groups");
    return FALSE;
  }
  const guint n_groups = g_strv_length (split);
  if (n_groups < N_GROUPS_NEEDED) {
    g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                 "Missing groups in +CMER test response (%u < %u)", n_groups, N_GROUPS_NEEDED);
    return FALSE;
  }

  g_autoptr (GArray) modes = kx_parse_uint_list (split[0], error);
  if (!modes)
    return FALSE;
  g_autoptr (GArray) inds = kx_parse_uint_list (split[3], error);
  if (!inds)
    return FALSE;

  // The outputs are written only after both lists parsed, so a failure leaves them untouched.
  const KX3gppCmerMode modes_mask = cmer_values_to_mask (modes, cmer_modes, "mode", log_object);
  const KX3gppCmerInd inds_mask = cmer_values_to_mask (inds, cmer_inds, "ind", log_object);
  if (out_supported_modes)
    *out_supported_modes = modes_mask;
  if (out_supported_inds)
    *out_supported_inds = inds_mask;
  return TRUE;
}

/* +CIND=? ****************************************************************/

static void
cind_response_free (gpointer data)
{
  // The value destroy function of the +CIND=? table: it frees the description, then the record.
  auto *r = static_cast<KX3gppCindResponse *> (data);
  g_free (r->desc);
  g_free (r);
}

// Each getter returns a fixed value for a NULL record once the precondition fails: NULL here, 0
// for the index and -1 for min and max.
const char *
kx_3gpp_cind_response_get_desc (KX3gppCindResponse *r)
{
  KX_RETURN_VAL_IF_FAIL (r != NULL, NULL);
  return r->desc;
}

guint
kx_3gpp_cind_response_get_index (KX3gppCindResponse *r)
{
  KX_RETURN_VAL_IF_FAIL (r != NULL, 0);
  return r->index;
}

gint
kx_3gpp_cind_response_get_min (KX3gppCindResponse *r)
{
  KX_RETURN_VAL_IF_FAIL (r != NULL, -1);
  return r->min;
}

gint
kx_3gpp_cind_response_get_max (KX3gppCindResponse *r)
{
  KX_RETURN_VAL_IF_FAIL (r != NULL, -1);
  return r->max;
}

/* Descriptions are compared as lower-case words without quotes or blanks. */
static char *
normalize_cind_desc (const char *desc)
{
  // A NULL description gives an empty string, never NULL. Example: "\"Batt Chg\"" becomes
  // "battchg".
  GString *normalized = g_string_sized_new (desc ? strlen (desc) : 0);
  for (const char *p = desc; p && *p; p++) {
    if (*p != '"' && !g_ascii_isspace (*p))
      g_string_append_c (normalized, g_ascii_tolower (*p));
  }
  return g_string_free (normalized, FALSE);
}

static gint
cind_range_value (GMatchInfo *match_info, guint group)
{
  g_autofree char *text = g_match_info_fetch (match_info, (gint) group);
  // A group that did not take part reads 0, and a number above G_MAXINT is clamped to it, so
  // "99999999999" gives G_MAXINT.
  const guint64 value = text ? g_ascii_strtoull (text, NULL, 10) : 0;
  return (gint) MIN (value, (guint64) G_MAXINT);
}

GHashTable *
kx_3gpp_parse_cind_test_response (const char  *reply,
                                  GError     **error)
{
  KX_RETURN_VAL_IF_FAIL (reply != NULL, NULL);
  (void) error;  /* the fixed pattern always compiles: nothing to report */

  // Keys are copies owned by the table and freed with g_free; each value is freed with
  // cind_response_free.
  GHashTable *hash = g_hash_table_new_full (g_str_hash, g_str_equal, g_free, cind_response_free);

  /* ("desc",(min-max)) or ("desc",(a,b,...)); the maximum is matched
   * greedily ("+?" under UNGREEDY) so that "(0-100)" reads 100, not 1. */
  static kx::AtPattern cind_indicator { "\\(([^,]*),\\((\\d+)[-,](\\d+?).*\\)", G_REGEX_UNGREEDY };
  // Counts matched indicators from 1, the numbering the +CIND? array follows after its
  // placeholder.
  guint index = 1;
  kx::for_each_match_in (&cind_indicator, kx_strip_tag (reply, "+CIND:"), NULL, [&] (GMatchInfo *mi) {
      g_autofree char *desc = g_match_info_fetch (mi, 1);
      auto *response = g_new0 (KX3gppCindResponse, 1);
      response->desc = normalize_cind_desc (desc);
      response->index = index++;
      response->min = cind_range_value (mi, 2);
      response->max = cind_range_value (mi, 3);
      /* A later indicator of the same name replaces the earlier one */
      g_hash_table_insert (hash, g_strdup (response->desc), response);
      return true;
    });

  return hash;
}

/* +CIND? *****************************************************************/

GByteArray *
kx_3gpp_parse_cind_read_response (const char  *reply,
                                  GError     **error)
{
  KX_RETURN_VAL_IF_FAIL (reply != NULL, NULL);

  static constexpr const char tag[] = "+CIND:";
  // The tag must open the reply; leading whitespace or another line before it fails.
  if (!g_str_has_prefix (reply, tag)) {
    kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                         "Could not parse the +CIND response '%s': no CIND tag found", reply);
    return NULL;
  }
  const char *values = kx_strip_tag (reply, tag);

  /* Element 0 is a placeholder so that indexes match those of +CIND=? */
  g_autoptr (GByteArray) array = g_byte_array_sized_new (16);
  const guint8 placeholder = 0;
  g_byte_array_append (array, &placeholder, 1);

  /* A value ends at a non-digit or at the end of the reply, so a reply
   * without a trailing line end keeps its last value. */
  static kx::AtPattern cind_value { "(\\d+)(?:[^0-9]+|$)", G_REGEX_UNGREEDY };
  gboolean valid = TRUE;
  const gboolean matched = kx::for_each_match_in (&cind_value, values, NULL, [&] (GMatchInfo *mi) {
      guint value = 0;
      // Values above 254 are rejected so each fits a byte: "+CIND: 5,0,1" gives {0, 5, 0, 1},
      // while a 300 fails the whole reply.
      if (!kx_get_uint_from_match_info (mi, 1, &value) || value > 254) {
        g_autofree char *text = g_match_info_fetch (mi, 1);
        kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                             "Could not parse the +CIND response: invalid index '%s'", text);
        valid = FALSE;
        // Returning false stops the walk at the first bad value.
        return false;
      }
      const guint8 byte = (guint8) value;
      g_byte_array_append (array, &byte, 1);
      return true;
    });

  // A reply with no digits after the tag fails here.
  if (!matched) {
    kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                         "Could not parse the +CIND response '%s': didn't match", values);
    return NULL;
  }
  if (!valid)
    return NULL;
  // Ownership passes to the caller, and g_autoptr has nothing left to free.
  return (GByteArray *) g_steal_pointer (&array);
}
