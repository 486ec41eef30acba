/*
 * Parses SMS-related AT replies: the +CMTI and +CDS unsolicited patterns, the modes offered by
 * +CMGF=?, PDUs from +CMGR and +CMGL, and the storages from +CPMS test and query replies. The two
 * unsolicited patterns are file-level statics that are handed out as new references. A single
 * storage-name table backs kx::sms_storage_from_text, which both +CPMS parsers use, directly or
 * through kx::parse_cpms_storage_group. PDU records belong to the caller and are released with
 * kx_3gpp_pdu_info_free, or with kx_3gpp_pdu_info_list_free for lists.
 */
#include "kx-3gpp-sms.h"

#include <cstring>

#include "kx-3gpp-sms-private.h"
#include "kx-at-toolkit-private.h"
#include "kx-errors.h"
#include "kx-input-text-private.h"
#include "kx-response-text.h"
#include "kx-number-parse.h"
#include "kx-precondition-private.h"

/* Unsolicited messages ***************************************************/

static kx::AtPattern cmti_urc { "\\r\\n\\+CMTI:\\s*\"(\\S+)\",\\s*(\\d+)\\r\\n",
                                (GRegexCompileFlags) (G_REGEX_RAW | G_REGEX_OPTIMIZE) };
// Group 1 holds the digits on the +CDS header line, and group 2 holds the whole following line.
// Both unsolicited patterns require CR LF on both sides.
static kx::AtPattern cds_urc { "\\r\\n\\+CDS:\\s*(\\d+)\\r\\n(.*)\\r\\n",
                               (GRegexCompileFlags) (G_REGEX_RAW | G_REGEX_OPTIMIZE) };

// Each call returns its own reference, which the caller must release with g_regex_unref.
GRegex *
kx_3gpp_cmti_regex_get (void)
{
  return g_regex_ref (kx::at_pattern_get (&cmti_urc));
}

GRegex *
kx_3gpp_cds_regex_get (void)
{
  return g_regex_ref (kx::at_pattern_get (&cds_urc));
}

/* +CMGF=? ****************************************************************/

gboolean
kx_3gpp_parse_cmgf_test_response (const char  *reply,
                                  gboolean    *sms_pdu_supported,
                                  gboolean    *sms_text_supported,
                                  GError     **error)
{
  KX_RETURN_VAL_IF_FAIL (reply != NULL, FALSE);
  KX_RETURN_VAL_IF_FAIL (sms_pdu_supported != NULL, FALSE);
  KX_RETURN_VAL_IF_FAIL (sms_text_supported != NULL, FALSE);

  const char *text = kx_strip_tag (reply, "+CMGF:");
  // Accepted forms include "(0,1)", "(0-1)", "(1)" and a bare "0". A second number is optional.
  static kx::AtPattern cmgf_range { "\\(?\\s*(\\d+)\\s*[-,]?\\s*(\\d+)?\\s*\\)?" };
  g_autoptr (GMatchInfo) match_info = NULL;
  guint first = 0;
  // A reply without any leading number is an error; no output is written.
  if (!g_regex_match (kx::at_pattern_get (&cmgf_range), text, (GRegexMatchFlags) 0, &match_info) ||
      !kx_get_uint_from_match_info (match_info, 1, &first)) {
    kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                         "Failed to parse CMGF query result '%s'", text);
    return FALSE;
  }

  /* A single number is a range of one: "(0)" is PDU mode only. */
  guint last = first;
  // With two numbers, the range runs from first to last. For example, "(0-1)" enables both modes
  // and "(1)" enables text mode only.
  if (kx::group_present (match_info, 2) &&
      !kx_get_uint_from_match_info (match_info, 2, &last)) {
    kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                         "Failed to parse CMGF query result '%s'", text);
    return FALSE;
  }

  *sms_pdu_supported = (first == 0);
  *sms_text_supported = (last != 0);
  return TRUE;
}

/* +CMGR and +CMGL ********************************************************/

void
kx_3gpp_pdu_info_free (KX3gppPduInfo *info)
{
  // NULL is accepted, so callers can free without checking.
  if (!info)
    return;
  g_free (info->pdu);
  g_free (info);
}

void
kx_3gpp_pdu_info_list_free (GList *info_list)
{
  g_list_free_full (info_list, (GDestroyNotify) kx_3gpp_pdu_info_free);
}

KX3gppPduInfo *
kx_3gpp_parse_cmgr_read_response (const char  *reply,
                                  gint         index,
                                  GError     **error)
{
  KX_RETURN_VAL_IF_FAIL (reply != NULL, NULL);

  // Group 1 is the status, group 2 the alpha field (possibly empty), group 3 the length, which is
  // not used, and group 4 the PDU. The \s* after the length can cross a line break, so a PDU sent
  // on the next line still lands in group 4.
  static kx::AtPattern cmgr_reply { "\\+CMGR:\\s*(\\d+)\\s*,([^,]*),\\s*(\\d+)\\s*([^\\r\\n]*)" };
  g_autoptr (GMatchInfo) match_info = NULL;
  if (!kx::regex_match_reply (&cmgr_reply, reply, &match_info, error, KX_CORE_ERROR_FAILED,
                              "Failed to parse CMGR read result: response didn't match '%s'",
                              reply))
    return NULL;

  /* state, alpha, length, PDU */
  const gint count = g_match_info_get_match_count (match_info);
  // The count includes the whole match as group 0, so 5 means all four fields were captured.
  if (count != 5) {
    kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                         "Failed to match CMGR fields (matched %d) '%s'", count, reply);
    return NULL;
  }

  gint status = 0;
  if (!kx_get_int_from_match_info (match_info, 1, &status)) {
    kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                         "Failed to extract CMGR status field '%s'", reply);
    return NULL;
  }

  char *pdu = kx_get_string_unquoted_from_match_info (match_info, 4);
  if (!pdu) {
    kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                         "Failed to extract CMGR pdu field '%s'", reply);
    return NULL;
  }

  // The index comes from the caller, not from the reply. The record takes ownership of pdu.
  auto *info = g_new0 (KX3gppPduInfo, 1);
  info->index = index;
  info->status = status;
  info->pdu = pdu;
  return info;
}

GList *
kx_3gpp_parse_pdu_cmgl_response (const char  *reply,
                                 GError     **error)
{
  KX_RETURN_VAL_IF_FAIL (reply != NULL, NULL);

  /* index, status, alpha and length, then the PDU on its own line */
  GError *inner = NULL;
  GList *list = NULL;

  // Group 3 takes the rest of the header line, alpha and length together. Group 4 is the PDU line.
  // The final CR LF is optional, so the last entry may end the reply without one.
  static kx::AtPattern cmgl_entry {
    "\\+CMGL:\\s*(\\d+)\\s*,\\s*(\\d+)\\s*,(.*)\\r\\n([^\\r\\n]*)(\\r\\n)?",
    (GRegexCompileFlags) (G_REGEX_RAW | G_REGEX_OPTIMIZE) };
  kx::for_each_match_in (&cmgl_entry, reply, &inner, [&] (GMatchInfo *mi) {
      gint index = 0;
      gint status = 0;
      char *pdu = NULL;
      if (!kx_get_int_from_match_info (mi, 1, &index) ||
          !kx_get_int_from_match_info (mi, 2, &status) ||
          !(pdu = kx_get_string_unquoted_from_match_info (mi, 4))) {
        // Failure is carried out of the callback through inner, and the scan is ended by returning
        // false.
        kx::set_input_error (&inner, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                             "Error parsing +CMGL response: '%s'", reply);
        return false;
      }

      auto *info = g_new0 (KX3gppPduInfo, 1);
      info->index = index;
      info->status = status;
      info->pdu = pdu;
      // Entries are prepended and the list is reversed once at the end, which gives reply order
      // without walking the list for each append.
      list = g_list_prepend (list, info);
      return true;
    });

  // inner, not the scan's return value, decides failure. Entries built before the failing one are
  // freed, and no partial list is returned.
  if (inner) {
    kx_3gpp_pdu_info_list_free (list);
    g_propagate_error (error, inner);
    return NULL;
  }
  return g_list_reverse (list);
}

/* +CPMS ******************************************************************/

static constexpr kx::TextRow<KXSmsStorage> sms_storage_names[] = {
  { "SM", KX_SMS_STORAGE_SM },
  { "ME", KX_SMS_STORAGE_ME },
  { "MT", KX_SMS_STORAGE_MT },
  { "SR", KX_SMS_STORAGE_SR },
  { "BM", KX_SMS_STORAGE_BM },
  { "TA", KX_SMS_STORAGE_TA },
};

KXSmsStorage
kx::sms_storage_from_text (const char *text)
{
  return value_from_text (sms_storage_names, text, KX_SMS_STORAGE_UNKNOWN);
}

GArray *
kx::parse_cpms_storage_group (const char *group)
{
  // Only quoted words count. An unknown word is appended as UNKNOWN, so the array has one element
  // per quoted word.
  static AtPattern quoted_item { "\\s*\"([^,\\)]+)\"\\s*" };
  // The caller owns the array and releases it with g_array_unref.
  GArray *storages = g_array_new (FALSE, FALSE, sizeof (KXSmsStorage));
  for_each_match_in (&quoted_item, group, NULL, [&] (GMatchInfo *mi) {
      g_autofree char *name = g_match_info_fetch (mi, 1);
      const KXSmsStorage storage = sms_storage_from_text (name);
      g_array_append_val (storages, storage);
      return true;
    });
  return storages;
}

gboolean
kx_3gpp_parse_cpms_test_response (const char  *reply,
                                  GArray     **mem1,
                                  GArray     **mem2,
                                  GArray     **mem3,
                                  GError     **error)
{
  KX_RETURN_VAL_IF_FAIL (reply != NULL, FALSE);
  KX_RETURN_VAL_IF_FAIL (mem1 != NULL, FALSE);
  KX_RETURN_VAL_IF_FAIL (mem2 != NULL, FALSE);
  KX_RETURN_VAL_IF_FAIL (mem3 != NULL, FALSE);

  static constexpr guint N_GROUPS = 3;
  // The tag is removed first, and the rest is split into parenthesised groups.
  g_auto (GStrv) split = kx_split_string_groups (kx_strip_tag (reply, "+CPMS:"));
  if (!split) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                         "Couldn't split +CPMS test response in groups");
    return FALSE;
  }
  const guint n_groups = g_strv_length (split);
  // Exactly three groups are needed, for mem1, mem2 and mem3, as in
  // ("SM","ME"),("SM"),("SM","ME"). On any failure the outputs stay unwritten.
  if (n_groups != N_GROUPS) {
    g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                 "Cannot parse +CPMS test response: invalid number of groups (%u != %u)",
                 n_groups, N_GROUPS);
    return FALSE;
  }

  *mem1 = kx::parse_cpms_storage_group (split[0]);
  *mem2 = kx::parse_cpms_storage_group (split[1]);
  *mem3 = kx::parse_cpms_storage_group (split[2]);
  return TRUE;
}

gboolean
kx_3gpp_get_cpms_storage_match (GMatchInfo    *match_info,
                                const char    *match_name,
                                KXSmsStorage  *storage,
                                GError       **error)
{
  KX_RETURN_VAL_IF_FAIL (match_info != NULL, FALSE);
  KX_RETURN_VAL_IF_FAIL (match_name != NULL, FALSE);
  KX_RETURN_VAL_IF_FAIL (storage != NULL, FALSE);

  // A missing or empty group is an error. A word that is not in the table still succeeds, as
  // UNKNOWN.
  g_autofree char *str = g_match_info_fetch_named (match_info, match_name);
  if (!str || !str[0]) {
    kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                         "Could not find '%s' from CPMS reply", match_name);
    return FALSE;
  }
  *storage = kx::sms_storage_from_text (str);
  return TRUE;
}

gboolean
kx_3gpp_parse_cpms_query_response (const char    *reply,
                                   KXSmsStorage  *mem1,
                                   KXSmsStorage  *mem2,
                                   GError       **error)
{
  KX_RETURN_VAL_IF_FAIL (reply != NULL, FALSE);
  KX_RETURN_VAL_IF_FAIL (mem1 != NULL, FALSE);
  KX_RETURN_VAL_IF_FAIL (mem2 != NULL, FALSE);

  // The three quoted storages are named memr, memw and mems. Only memr and memw are returned; mems
  // just has to match.
  static kx::AtPattern cpms_query {
    "\\+CPMS:\\s*\"(?P<memr>.*)\",[0-9]+,[0-9]+,\"(?P<memw>.*)\",[0-9]+,[0-9]+,"
    "\"(?P<mems>.*)\",[0-9]+,[0-9]",
    G_REGEX_RAW };
  g_autoptr (GMatchInfo) match_info = NULL;
  if (!kx::regex_match_reply (&cpms_query, reply, &match_info, error, KX_CORE_ERROR_FAILED,
                              "Could not parse CPMS query response '%s'", reply))
    return FALSE;

  KXSmsStorage read_storage = KX_SMS_STORAGE_UNKNOWN;
  KXSmsStorage write_storage = KX_SMS_STORAGE_UNKNOWN;
  // Both storages are read before either output is written, so a failure on memw leaves *mem1
  // unchanged.
  if (!kx_3gpp_get_cpms_storage_match (match_info, "memr", &read_storage, error) ||
      !kx_3gpp_get_cpms_storage_match (match_info, "memw", &write_storage, error))
    return FALSE;

  *mem1 = read_storage;
  *mem2 = write_storage;
  return TRUE;
}
