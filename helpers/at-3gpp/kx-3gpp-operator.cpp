/*
 * Parses operator data from the modem. A +COPS=? scan reply is read entry by entry with a pattern
 * that expects an AcT field, and with one that does not when that walk fails. Each entry's texts
 * pass through kx_3gpp_normalize_operator, and an entry whose numeric code is then unusable is
 * dropped. The same normaliser converts a name from the modem charset to UTF-8. +COPS? is read
 * into mode, format, operator and AcT, and an MCCMNC text into its two numbers.
 */
#include "kx-3gpp-operator.h"

#include <cstring>

#include "kx-at-toolkit-private.h"
#include "kx-charsets-modem-text-private.h"
#include "kx-errors.h"
#include "kx-input-text-private.h"
#include "kx-log.h"
#include "kx-number-parse.h"
#include "kx-precondition-private.h"

static void
network_info_free (gpointer data)
{
  // Frees the three texts and the record; used for dropped scan entries and by
  // kx_3gpp_network_info_list_free.
  auto *info = static_cast<KX3gppNetworkInfo *> (data);
  g_free (info->operator_long);
  g_free (info->operator_short);
  g_free (info->operator_code);
  g_free (info);
}

void
kx_3gpp_network_info_list_free (GList *info_list)
{
  g_list_free_full (info_list, network_info_free);
}

/* +COPS=? ****************************************************************/

static KXModem3gppNetworkAvailability
parse_network_status (const char *str, gpointer log_object)
{
  /* Expecting a value between '0' and '3' inclusive */
  if (!str || strlen (str) != 1 || str[0] < '0' || str[0] > '3') {
    kx_obj_warn (log_object, "cannot parse network status value '%s'", str ? str : "");
    return KX_MODEM_3GPP_NETWORK_AVAILABILITY_UNKNOWN;
  }
  // The digit becomes the enum value itself, so '2' gives value 2.
  return (KXModem3gppNetworkAvailability) (str[0] - '0');
}

static KXModemAccessTechnology
parse_access_tech (const char *str, gpointer log_object)
{
  /* Scan entries know only AcT 0 to 7 */
  if (!str || strlen (str) != 1 || str[0] < '0' || str[0] > '7') {
    // A two-digit AcT such as "10" fails the length test and gives an unknown technology with a
    // warning.
    kx_obj_warn (log_object, "cannot parse access technology value '%s'", str ? str : "");
    return KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN;
  }
  return kx::access_tech_from_act (str[0] - '0');
}

/* A numeric id has at least MCC and a two-digit MNC; some modems put a "-"
 * between them. */
static gboolean
operator_code_is_valid (const char *code)
{
  // A NULL code, such as normalisation leaves for "unknown" text, or one under five characters is
  // rejected. Example: "310-26" passes, while "3102" and "31A26" fail.
  if (!code || strlen (code) < 5)
    return FALSE;
  for (const char *p = code; *p; p++) {
    if (!g_ascii_isdigit (*p) && *p != '-')
      return FALSE;
  }
  return TRUE;
}

GList *
kx_3gpp_parse_cops_test_response (const char      *reply,
                                  KXModemCharset   cur_charset,
                                  gpointer         log_object,
                                  GError         **error)
{
  KX_RETURN_VAL_IF_FAIL (reply != NULL, NULL);
  KX_RETURN_VAL_IF_FAIL_TEXT (error == NULL || *error == NULL, "*error == NULL", NULL);

  static constexpr const char tag[] = "+COPS: ";
  // The tag is searched anywhere in the reply, not only at its start.
  const char *entries = strstr (reply, tag);
  if (!entries) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                         "Could not parse scan results.");
    return NULL;
  }
  entries += strlen (tag);

  GList *info_list = NULL;
  // Captured by reference in add_entry, so clearing it before the fallback walk makes that walk
  // skip group 5.
  gboolean with_act = TRUE;
  auto add_entry = [&] (GMatchInfo *mi) {
    auto *info = g_new0 (KX3gppNetworkInfo, 1);

    g_autofree char *status = kx_get_string_unquoted_from_match_info (mi, 1);
    info->status = parse_network_status (status, log_object);

    info->operator_long = kx_get_string_unquoted_from_match_info (mi, 2);
    info->operator_short = kx_get_string_unquoted_from_match_info (mi, 3);
    info->operator_code = kx_get_string_unquoted_from_match_info (mi, 4);
    kx_3gpp_normalize_operator (&info->operator_long, cur_charset, log_object);
    kx_3gpp_normalize_operator (&info->operator_short, cur_charset, log_object);
    kx_3gpp_normalize_operator (&info->operator_code, cur_charset, log_object);

    // Entries without an AcT, or where group 5 did not take part, keep GSM.
    info->access_tech = KX_MODEM_ACCESS_TECHNOLOGY_GSM;
    if (with_act) {
      g_autofree char *act = kx_get_string_unquoted_from_match_info (mi, 5);
      if (act)
        info->access_tech = parse_access_tech (act, log_object);
    }

    // Returning true keeps the walk going after a dropped entry.
    if (!operator_code_is_valid (info->operator_code)) {
      network_info_free (info);
      return true;
    }

    g_autofree char *availability =
      kx::enum_text (kx_modem_3gpp_network_availability_values, info->status);
    g_autofree char *access_tech =
      kx::flags_text (kx_modem_access_technology_values, info->access_tech);
    kx_obj_dbg (log_object, "found network '%s' ('%s','%s'); availability: %s, access tech: %s",
                info->operator_code,
                info->operator_short ? info->operator_short : "no short name",
                info->operator_long ? info->operator_long : "no long name",
                availability, access_tech);
    // Prepending puts the list in reverse order of the reply.
    info_list = g_list_prepend (info_list, info);
    return true;
  };

  /* Entries with AcT first; older modems give entries without it. The AcT
   * may have two digits (NR): such an entry is kept, with an unknown access
   * technology, rather than dropped from the scan. */
  static kx::AtPattern entry_with_act {
    "\\((\\d),\"([^\"\\)]*)\",([^,\\)]*),([^,\\)]*)[\\)]?,(\\d+)\\)", G_REGEX_UNGREEDY };
  static kx::AtPattern entry_without_act {
    "\\((\\d),([^,\\)]*),([^,\\)]*),([^\\)]*)\\)", G_REGEX_UNGREEDY };
  // The fallback walk runs only when the walk with the AcT pattern returns FALSE.
  if (!kx::for_each_match_in (&entry_with_act, entries, NULL, add_entry)) {
    with_act = FALSE;
    kx::for_each_match_in (&entry_without_act, entries, NULL, add_entry);
  }
  return info_list;
}

/* Operator names ********************************************************/

void
kx_3gpp_normalize_operator (char           **operator_,
                            KXModemCharset   cur_charset,
                            gpointer         log_object)
{
  // The pointer itself must be given; a NULL text inside it is left as it is.
  KX_ASSERT_OUTPUT_TEXT (operator_ != NULL, "operator");

  if (*operator_ == NULL)
    return;

  g_autofree char *normalized = NULL;
  // With an unknown charset no conversion is tried, and only text that is already valid UTF-8
  // survives.
  if (cur_charset != KX_MODEM_CHARSET_UNKNOWN) {
    g_autoptr (GError) error = NULL;
    normalized = kx::charsets::modem_str_to_utf8 (*operator_, -1, cur_charset, TRUE, &error);
    if (!normalized) {
      const char *charset_name = kx_modem_charset_to_string (cur_charset);
      // Used in the log line when kx_modem_charset_to_string gives no name.
      g_autofree char *charset_number = g_strdup_printf ("%u", (guint) cur_charset);
      /* A conversion may fail without saying why (over-long GSM text). */
      /* The text is what the modem sent: log lines stay UTF-8. */
      g_autofree char *shown = kx::input_text (*operator_);
      kx_obj_dbg (log_object, "couldn't convert operator string '%s' from charset '%s': %s",
                  shown, charset_name ? charset_name : charset_number,
                  error ? error->message : "unknown error");
    }
  }

  /* Fall back to the text as it came when it is already valid UTF-8 */
  if (!normalized && g_utf8_validate (*operator_, -1, NULL))
    normalized = g_strdup (*operator_);

  // "unknown" in any letter case is dropped, as is text that neither converted nor was valid
  // UTF-8; both leave *operator_ NULL. Example: "UNKNOWN" becomes NULL.
  if (normalized && g_ascii_strcasecmp (normalized, "unknown") != 0) {
    g_autofree char *shown = kx::input_text (*operator_);
    kx_obj_dbg (log_object, "operator normalized '%s'->'%s'", shown, normalized);
    g_free (*operator_);
    *operator_ = (char *) g_steal_pointer (&normalized);
    return;
  }
  g_clear_pointer (operator_, g_free);
}

/* +COPS? *****************************************************************/

gboolean
kx_3gpp_parse_cops_read_response (const char               *reply,
                                  guint                    *out_mode,
                                  guint                    *out_format,
                                  char                    **out_operator,
                                  KXModemAccessTechnology  *out_act,
                                  GError                  **error)
{
  // At least one output must be asked for.
  KX_ASSERT_OUTPUT (out_mode || out_format || out_operator || out_act);
  KX_RETURN_VAL_IF_FAIL (reply != NULL, FALSE);

  /* The operator stops at the line end too: without an AcT it is the last
   * field, and the reply may end in CR LF. */
  static kx::AtPattern cops_query { "\\+COPS:\\s*(\\d+),(\\d+),([^,\\r\\n]*)(?:,(\\d+))?(?:\\r\\n)?" };
  g_autoptr (GMatchInfo) match_info = NULL;
  if (!kx::regex_match_reply (&cops_query, reply, &match_info, error,
                              KX_CORE_ERROR_FAILED, "Couldn't match response"))
    return FALSE;

  guint mode = 0;
  guint format = 0;
  g_autofree char *operator_ = NULL;
  KXModemAccessTechnology act = KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN;
  const char *failure = NULL;

  // Each field is read only when its output was asked for, and the chain stops at the first
  // failure.
  if (out_mode && !kx_get_uint_from_match_info (match_info, 1, &mode))
    failure = "Error parsing mode";
  else if (out_format && !kx_get_uint_from_match_info (match_info, 2, &format))
    failure = "Error parsing format";
  else if (out_operator && !(operator_ = kx_get_string_unquoted_from_match_info (match_info, 3)))
    failure = "Error parsing operator";
  else if (out_act && g_match_info_get_match_count (match_info) >= 5) {
    /* AcT only when the modem gave one */
    guint value = 0;
    // Reached only when the match count, which includes the whole match, reaches 5, meaning the
    // AcT group took part; otherwise the AcT stays unknown. A value beyond G_MAXINT goes to
    // kx::access_tech_from_act as -1.
    if (!kx_get_uint_from_match_info (match_info, 4, &value))
      failure = "Error parsing AcT";
    else
      act = kx::access_tech_from_act (value > G_MAXINT ? -1 : (gint) value);
  }

  // Outputs are written only on success, so a failure leaves all of them untouched and frees the
  // operator text.
  if (failure) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, failure);
    return FALSE;
  }

  if (out_mode)
    *out_mode = mode;
  if (out_format)
    *out_format = format;
  if (out_operator)
    *out_operator = (char *) g_steal_pointer (&operator_);
  if (out_act)
    *out_act = act;
  return TRUE;
}

/* Operator id ***********************************************************/

gboolean
kx_3gpp_parse_operator_id (const char  *operator_id,
                           guint16     *out_mcc,
                           guint16     *out_mnc,
                           GError     **error)
{
  KX_ASSERT_OUTPUT (operator_id != NULL);

  // Example: "310260" gives MCC 310 and MNC 260, and "23415" gives 234 and 15; a two-digit "01"
  // and a three-digit "001" MNC both read 1.
  const gsize len = strlen (operator_id);
  if (len != 5 && len != 6) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                         "Operator ID must have 5 or 6 digits");
    return FALSE;
  }
  for (gsize i = 0; i < len; i++) {
    if (!g_ascii_isdigit (operator_id[i])) {
      g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                           "Operator ID must only contain digits");
      return FALSE;
    }
  }

  guint16 mcc = 0;
  for (gsize i = 0; i < 3; i++)
    mcc = (guint16) (mcc * 10 + (operator_id[i] - '0'));
  // Only an MCC of 000 is refused; "00101" gives MCC 1.
  if (mcc == 0) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "MCC must not be zero");
    return FALSE;
  }

  guint16 mnc = 0;
  for (gsize i = 3; i < len; i++)
    mnc = (guint16) (mnc * 10 + (operator_id[i] - '0'));

  // The outputs are filled only after every check passed.
  if (out_mcc)
    *out_mcc = mcc;
  if (out_mnc)
    *out_mnc = mnc;
  return TRUE;
}
