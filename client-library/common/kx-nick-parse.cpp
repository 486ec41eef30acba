/*
 * Turns nick texts back into enum and flag values by looking each nick up in the generated value
 * tables. A miss becomes a core InvalidArgs error whose message goes through input_text escaping.
 * Two macros stamp out the per-type parsers: flag parsers split the text on "|" and OR the values
 * of the pieces, while enum parsers look the whole text up as one nick. Bands and the IP family
 * have hand-written forms, and booleans are matched against fixed words. Every failure returns a
 * zero-like value (0, NONE or FALSE) with the error set, so callers must test the error, not the
 * value.
 */
#include "kx-nick-parse.h"

#include "kx-errors.h"
#include "kx-input-text-private.h"
#include "kx-precondition-private.h"

#include <cstring>

// The formatted message is passed through input_text, so bytes of the unmatched text that are not
// valid UTF-8 appear as \xNN escapes and the GError message stays valid UTF-8.
static void
set_no_match_error (GError **error, const char *text, GType type)
{
  kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS,
                       "Couldn't match '%s' with a valid %s value", text, g_type_name (type));
}

/* Each "|"-separated piece must be a nick of the table (blanks are part of
 * the piece); the first that is not ends the parse. */
static guint
flags_from_string (const GFlagsValue *values, GType type, const char *str, GError **error)
{
  // Splitting "" gives no pieces, so an empty text yields 0 with no error. A trailing or doubled
  // "|" ("a|" or "a||b") yields an empty piece, and that piece must match a nick or the parse
  // fails.
  g_auto (GStrv) pieces = g_strsplit (str, "|", -1);
  guint mask = 0;
  for (char **piece = pieces; *piece; piece++) {
    guint value;
    if (!kx_flags_table_lookup_nick (values, *piece, &value)) {
      set_no_match_error (error, *piece, type);
      // The partial mask is dropped: for "a|bad", where "a" matched, the result is 0 and not a's
      // value.
      return 0;
    }
    mask |= value;
  }
  return mask;
}

// The text is looked up whole, so a "|" in it is just part of the nick.
static gint
enum_from_string (const GEnumValue *values, GType type, const char *str, GError **error)
{
  gint value;
  if (!kx_enum_table_lookup_nick (values, str, &value)) {
    set_no_match_error (error, str, type);
    // 0 is also what a failed lookup returns, so the return value alone does not tell a miss from
    // a real value of 0.
    return 0;
  }
  return value;
}

// Expands to a public parser named function. For prefix kx_modem_mode it uses kx_modem_mode_values
// and kx_modem_mode_get_type (). The condition is written at the call, so the precondition warning
// quotes "str != NULL".
#define KX_DEFINE_FLAGS_PARSER(function, TypeName, prefix)                        \
  TypeName                                                                        \
  function (const char *str, GError **error)                                      \
  {                                                                               \
    KX_RETURN_VAL_IF_FAIL (str != NULL, (TypeName) 0);             \
    return (TypeName) flags_from_string (prefix##_values, prefix##_get_type (),   \
                                         str, error);                             \
  }

// Same shape as the flags macro, but it goes through enum_from_string: one nick, no "|" splitting.
#define KX_DEFINE_ENUM_PARSER(function, TypeName, prefix)                         \
  TypeName                                                                        \
  function (const char *str, GError **error)                                      \
  {                                                                               \
    KX_RETURN_VAL_IF_FAIL (str != NULL, (TypeName) 0);             \
    return (TypeName) enum_from_string (prefix##_values, prefix##_get_type (),    \
                                        str, error);                              \
  }

// Each line defines one parser. A new type needs its prefix_values table and prefix_get_type () to
// exist under the same prefix.
KX_DEFINE_FLAGS_PARSER (kx_common_get_capabilities_from_string, KXModemCapability, kx_modem_capability)
KX_DEFINE_FLAGS_PARSER (kx_common_get_modes_from_string, KXModemMode, kx_modem_mode)
KX_DEFINE_FLAGS_PARSER (kx_common_get_allowed_auth_from_string, KXBearerAllowedAuth, kx_bearer_allowed_auth)
KX_DEFINE_FLAGS_PARSER (kx_common_get_oma_features_from_string, KXOmaFeature, kx_oma_feature)

KX_DEFINE_ENUM_PARSER (kx_common_get_rm_protocol_from_string, KXModemCdmaRmProtocol, kx_modem_cdma_rm_protocol)
KX_DEFINE_ENUM_PARSER (kx_common_get_sms_storage_from_string, KXSmsStorage, kx_sms_storage)
KX_DEFINE_ENUM_PARSER (kx_common_get_sms_cdma_teleservice_id_from_string, KXSmsCdmaTeleserviceId, kx_sms_cdma_teleservice_id)
KX_DEFINE_ENUM_PARSER (kx_common_get_sms_cdma_service_category_from_string, KXSmsCdmaServiceCategory, kx_sms_cdma_service_category)
KX_DEFINE_ENUM_PARSER (kx_common_get_call_direction_from_string, KXCallDirection, kx_call_direction)
KX_DEFINE_ENUM_PARSER (kx_common_get_call_state_from_string, KXCallState, kx_call_state)
KX_DEFINE_ENUM_PARSER (kx_common_get_call_state_reason_from_string, KXCallStateReason, kx_call_state_reason)
KX_DEFINE_ENUM_PARSER (kx_common_get_oma_session_type_from_string, KXOmaSessionType, kx_oma_session_type)
KX_DEFINE_ENUM_PARSER (kx_common_get_eps_ue_mode_operation_from_string, KXModem3gppEpsUeModeOperation, kx_modem_3gpp_eps_ue_mode_operation)

/* One nick of the flag set's table, not a "|" list. */
KXBearerIpFamily
kx_common_get_ip_type_from_string (const char *str, GError **error)
{
  // Unlike the flag parsers, the text is not split on "|": the IP family is looked up as one nick
  // of the flags table.
  KX_RETURN_VAL_IF_FAIL (str != NULL, KX_BEARER_IP_FAMILY_NONE);
  guint value;
  if (!kx_flags_table_lookup_nick (kx_bearer_ip_family_values, str, &value)) {
    set_no_match_error (error, str, kx_bearer_ip_family_get_type ());
    return KX_BEARER_IP_FAMILY_NONE;
  }
  return (KXBearerIpFamily) value;
}

void
kx_common_get_bands_from_string (const char   *str,
                                 KXModemBand **bands,
                                 guint        *n_bands,
                                 GError      **error)
{
  // These checks return before *bands and *n_bands are reset, so on a NULL argument the caller's
  // outputs keep their old contents.
  KX_RETURN_IF_FAIL (str != NULL);
  KX_RETURN_IF_FAIL (bands != NULL);
  KX_RETURN_IF_FAIL (n_bands != NULL);

  *bands = NULL;
  *n_bands = 0;

  // Bands are enum values but are written as a "|" list, each piece one band nick.
  g_auto (GStrv) pieces = g_strsplit (str, "|", -1);
  g_autoptr (GArray) array = g_array_new (FALSE, FALSE, sizeof (KXModemBand));
  for (char **piece = pieces; *piece; piece++) {
    gint value;
    if (!kx_enum_table_lookup_nick (kx_modem_band_values, *piece, &value)) {
      set_no_match_error (error, *piece, kx_modem_band_get_type ());
      // The outputs stay NULL and 0 as set above, and g_autoptr frees the partly filled array.
      return;
    }
    KXModemBand band = (KXModemBand) value;
    g_array_append_val (array, band);
  }
  // Only an empty text gets here with no pieces; it yields a one-element array of
  // KX_MODEM_BAND_UNKNOWN, so a success never hands back zero bands.
  if (array->len == 0) {
    KXModemBand unknown = KX_MODEM_BAND_UNKNOWN;
    g_array_append_val (array, unknown);
  }
  *n_bands = array->len;
  *bands = (KXModemBand *) g_array_free ((GArray *) g_steal_pointer (&array), FALSE);
}

gboolean
kx_common_get_boolean_from_string (const char *str, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (str != NULL, FALSE);

  // The words are compared case-insensitively in ASCII and the digits exactly: "TRUE" and "Yes"
  // pass, " 1" does not.
  if (!g_ascii_strcasecmp (str, "true") || !g_ascii_strcasecmp (str, "yes") || !strcmp (str, "1"))
    return TRUE;
  if (!g_ascii_strcasecmp (str, "false") || !g_ascii_strcasecmp (str, "no") || !strcmp (str, "0"))
    return FALSE;
  // Anything else, such as "2" or "on", sets an error and returns FALSE, which callers cannot tell
  // from a real "false" without the error.
  kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS,
                       "Cannot get boolean from string '%s'", str);
  return FALSE;
}
