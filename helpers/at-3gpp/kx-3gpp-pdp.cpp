/*
 * Parses the PDP context commands and maps PDP type texts to IP families. The +CGDCONT? and
 * +CGACT? readers share read_cid_list, which builds one record per line match, stops and frees
 * everything at the first error, and sorts the result by CID with cmp_by_cid.
 * parse_pdp_active_list lets vendor commands with the same line form reuse the +CGACT? reader. The
 * +CGDCONT=? reader keeps whatever lines it can read and only logs matching failures, and the
 * +CGCONTRDP reader also handles modems that join address and subnet in one field.
 */
#include "kx-3gpp-pdp.h"

#include <cstring>

#include "kx-3gpp-pdp-private.h"
#include "kx-at-toolkit-private.h"
#include "kx-errors.h"
#include "kx-input-text-private.h"
#include "kx-log.h"
#include "kx-number-parse.h"
#include "kx-precondition-private.h"

/* PDP types **************************************************************/

/* The first row of a family is the text we send for it. */
static constexpr kx::TextRow<KXBearerIpFamily> pdp_types[] = {
  { "IP",     KX_BEARER_IP_FAMILY_IPV4 },
  { "IPV4",   KX_BEARER_IP_FAMILY_IPV4 },
  { "IPV6",   KX_BEARER_IP_FAMILY_IPV6 },
  { "IPV4V6", KX_BEARER_IP_FAMILY_IPV4V6 },
};

// Text without a row gives KX_BEARER_IP_FAMILY_NONE, which the readers use to skip a line.
KXBearerIpFamily
kx_3gpp_get_ip_family_from_pdp_type (const char *pdp_type)
{
  return kx::value_from_text (pdp_types, pdp_type, KX_BEARER_IP_FAMILY_NONE);
}

const char *
kx_3gpp_get_pdp_type_from_ip_family (KXBearerIpFamily family)
{
  return kx::text_from_value (pdp_types, family);
}

/* +CGDCONT=? *************************************************************/

void
kx_3gpp_pdp_context_format_list_free (GList *pdp_format_list)
{
  // Each record is a single g_new0 block, so g_free is enough.
  g_list_free_full (pdp_format_list, g_free);
}

GList *
kx_3gpp_parse_cgdcont_test_response (const char  *reply,
                                     gpointer     log_object,
                                     GError     **error)
{
  // The reply must open with the tag; a NULL reply fails the same way.
  if (!reply || !g_str_has_prefix (reply, "+CGDCONT:")) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Missing +CGDCONT prefix");
    return NULL;
  }

  g_autoptr (GError) inner = NULL;
  GList *list = NULL;

  // Reads "(min-max)" or "(n)", then the quoted type, which may sit in its own parentheses.
  static kx::AtPattern cgdcont_format {
    "\\+CGDCONT:\\s*\\(\\s*(\\d+)\\s*-?\\s*(\\d+)?[^\\)]*\\)\\s*,\\s*\\(?\"(\\S+)\"",
    (GRegexCompileFlags) (G_REGEX_RAW | G_REGEX_DOLLAR_ENDONLY) };
  kx::for_each_match_in (&cgdcont_format, reply, &inner, [&] (GMatchInfo *mi) {
      g_autofree char *pdp_type_str = kx_get_string_unquoted_from_match_info (mi, 3);
      const KXBearerIpFamily pdp_type = kx_3gpp_get_ip_family_from_pdp_type (pdp_type_str);
      // A type without a family, such as "PPP", skips the line, not the reply.
      if (pdp_type == KX_BEARER_IP_FAMILY_NONE) {
        kx_obj_dbg (log_object, "unhandled PDP type in CGDCONT=? reply: '%s'",
                    pdp_type_str ? pdp_type_str : "");
        return true;
      }

      guint min_cid = 0;
      if (!kx_get_uint_from_match_info (mi, 1, &min_cid)) {
        kx_obj_warn (log_object, "invalid min CID in CGDCONT=? reply for PDP type '%s'",
                     pdp_type_str);
        return true;
      }
      /* A single CID instead of a range */
      guint max_cid = 0;
      // Group 2 is absent for a single CID, so "(1)" gives min and max 1.
      if (!kx_get_uint_from_match_info (mi, 2, &max_cid))
        max_cid = min_cid;

      auto *format = g_new0 (KX3gppPdpContextFormat, 1);
      format->pdp_type = pdp_type;
      format->min_cid = min_cid;
      format->max_cid = max_cid;
      // Prepending reverses the reply order, so format_max_cid, which takes the first record of a
      // family, sees the last such line.
      list = g_list_prepend (list, format);
      return true;
    });

  /* Whatever was read before a matching failure is still good. */
  if (inner)
    kx_obj_warn (log_object, "unexpected error matching +CGDCONT response: '%s'", inner->message);
  return list;
}

/* +CGDCONT? **************************************************************/

static void
pdp_context_free (gpointer data)
{
  auto *pdp = static_cast<KX3gppPdpContext *> (data);
  g_free (pdp->apn);
  g_free (pdp);
}

void
kx_3gpp_pdp_context_list_free (GList *pdp_list)
{
  g_list_free_full (pdp_list, pdp_context_free);
}

template <typename Record>
static gint
cmp_by_cid (gconstpointer a, gconstpointer b)
{
  const guint32 cid_a = static_cast<const Record *> (a)->cid;
  const guint32 cid_b = static_cast<const Record *> (b)->cid;
  // Compares instead of subtracting: the difference of CIDs 1 and 4294967295 would overflow a
  // gint, but here they give -1.
  return (cid_a > cid_b) - (cid_a < cid_b);
}

/* The compile flags of the line patterns of both readers. */
static constexpr GRegexCompileFlags CID_LIST_FLAGS = kx::PDP_ACTIVE_LINE_FLAGS;

/* The frame of the +CGDCONT? and +CGACT? readers: one record per match of
 * `pattern` from `build` (NULL skips the line; NULL with the error set fails
 * the reply), the list sorted by CID, and failures prefixed. */
template <typename Record, typename Build>
static GList *
read_cid_list (const char      *reply,
               kx::AtPattern   *pattern,
               const char      *error_prefix,
               GDestroyNotify   free_record,
               GError         **error,
               Build          &&build)
{
  // A NULL or empty reply gives NULL with no error, the same as a reply with no matching lines.
  if (!reply || !reply[0])
    return NULL;

  GError *inner = NULL;
  GList *list = NULL;
  // The callback returns false once build sets `inner`, ending the walk at the failing line.
  kx::for_each_match_in (pattern, reply, &inner, [&] (GMatchInfo *mi) {
      Record *record = build (mi, &inner);
      if (record)
        list = g_list_prepend (list, record);
      return inner == NULL;
    });

  // Records built before the failure are freed, and the caller's error gets `error_prefix` in
  // front of the message.
  if (inner) {
    g_list_free_full (list, free_record);
    g_propagate_prefixed_error (error, inner, "%s", error_prefix);
    return NULL;
  }
  // Ascending CID order is what the gap search in kx_3gpp_select_best_cid walks.
  return g_list_sort (list, cmp_by_cid<Record>);
}

static gboolean
read_cid (GMatchInfo *match_info, const char *reply, guint *out_cid, GError **error)
{
  if (kx_get_uint_from_match_info (match_info, 1, out_cid))
    return TRUE;
  // The whole reply is quoted in the error, not just the failing line.
  kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Couldn't parse CID from reply: '%s'", reply);
  return FALSE;
}

GList *
kx_3gpp_parse_cgdcont_read_response (const char  *reply,
                                     GError     **error)
{
  // Fields stop at a comma, a space or ')'; group 4 is matched but not read.
  static kx::AtPattern cgdcont_line {
    "\\+CGDCONT:\\s*(\\d+)\\s*,([^, \\)]*)\\s*,([^, \\)]*)\\s*,([^, \\)]*)", CID_LIST_FLAGS };
  return read_cid_list<KX3gppPdpContext> (
    reply, &cgdcont_line,
    "Couldn't properly parse list of PDP contexts. ", pdp_context_free, error,
    [reply] (GMatchInfo *mi, GError **inner) -> KX3gppPdpContext * {
      g_autofree char *pdp_type_str = kx_get_string_unquoted_from_match_info (mi, 2);
      const KXBearerIpFamily pdp_type = kx_3gpp_get_ip_family_from_pdp_type (pdp_type_str);
      guint cid = 0;
      // The type is checked first, so a line of an unhandled type is skipped without an error
      // instead of failing the reply.
      if (pdp_type == KX_BEARER_IP_FAMILY_NONE || !read_cid (mi, reply, &cid, inner))
        return NULL;

      auto *pdp = g_new0 (KX3gppPdpContext, 1);
      pdp->cid = cid;
      pdp->pdp_type = pdp_type;
      // kx_3gpp_cmp_apn_name treats a NULL and an empty APN alike.
      pdp->apn = kx_get_string_unquoted_from_match_info (mi, 3);
      return pdp;
    });
}

/* +CGACT? ****************************************************************/

void
kx_3gpp_pdp_context_active_list_free (GList *pdp_active_list)
{
  g_list_free_full (pdp_active_list, g_free);
}

gint
kx_3gpp_pdp_context_active_cmp (const KX3gppPdpContextActive *a,
                                const KX3gppPdpContextActive *b)
{
  // The same three-way CID order as the list sort.
  return cmp_by_cid<KX3gppPdpContextActive> (a, b);
}

GList *
kx::parse_pdp_active_list (const char  *reply,
                           AtPattern   *line,
                           GError     **error)
{
  return read_cid_list<KX3gppPdpContextActive> (
    reply, line,
    "Couldn't properly parse list of active/inactive PDP contexts. ", g_free, error,
    [reply] (GMatchInfo *mi, GError **inner) -> KX3gppPdpContextActive * {
      guint cid = 0;
      if (!read_cid (mi, reply, &cid, inner))
        return NULL;
      guint state = 0;
      // Any state but 0 or 1 fails the whole reply, not just the line.
      if (!kx_get_uint_from_match_info (mi, 2, &state) || state > 1) {
        kx::set_input_error (inner, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                             "Couldn't parse context status from reply: '%s'", reply);
        return NULL;
      }

      auto *pdp_active = g_new0 (KX3gppPdpContextActive, 1);
      pdp_active->cid = cid;
      pdp_active->active = (state == 1);
      return pdp_active;
    });
}

GList *
kx_3gpp_parse_cgact_read_response (const char  *reply,
                                   GError     **error)
{
  // Built from the shared line macro and flags, so vendor readers match the same fields.
  static kx::AtPattern cgact_line { KX_PDP_ACTIVE_LINE_PATTERN ("\\+CGACT"), kx::PDP_ACTIVE_LINE_FLAGS };
  return kx::parse_pdp_active_list (reply, &cgact_line, error);
}

/* +CGCONTRDP *************************************************************/

gboolean
kx_3gpp_parse_cgcontrdp_response (const char  *reply,
                                  guint       *out_cid,
                                  guint       *out_bearer_id,
                                  char       **out_apn,
                                  char       **out_local_address,
                                  char       **out_subnet,
                                  char       **out_gateway_address,
                                  char       **out_dns_primary_address,
                                  char       **out_dns_secondary_address,
                                  GError     **error)
{
  KX_RETURN_VAL_IF_FAIL (reply != NULL, FALSE);

  /* A field stops at the line end too: any of them may be the last one, and
   * the reply may end in CR LF. */
  static kx::AtPattern cgcontrdp_reply {
    "\\+CGCONTRDP: (\\d+),(\\d+),([^,\\r\\n]*)(?:,([^,\\r\\n]*))?(?:,([^,\\r\\n]*))?"
    "(?:,([^,\\r\\n]*))?(?:,([^,\\r\\n]*))?(?:,([^,\\r\\n]*))?(?:,(.*))?(?:\\r\\n)?" };
  g_autoptr (GMatchInfo) match_info = NULL;
  // A reply that does not match fails with KX_CORE_ERROR_INVALID_ARGS, unlike the field errors
  // below.
  if (!kx::regex_match_reply (&cgcontrdp_reply, reply, &match_info, error,
                              KX_CORE_ERROR_INVALID_ARGS, "Couldn't match +CGCONTRDP response"))
    return FALSE;

  guint cid = 0;
  guint bearer_id = 0;
  if (out_cid && !kx_get_uint_from_match_info (match_info, 1, &cid)) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Error parsing cid");
    return FALSE;
  }
  if (out_bearer_id && !kx_get_uint_from_match_info (match_info, 2, &bearer_id)) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Error parsing bearer id");
    return FALSE;
  }

  // The APN is copied only when asked for.
  g_autofree char *apn = out_apn ? kx_get_string_unquoted_from_match_info (match_info, 3) : NULL;

  /* Some modems put the subnet mask in the address field, after a fourth
   * dot; every later field then sits one group earlier. */
  g_autofree char *local_address = kx_get_string_unquoted_from_match_info (match_info, 4);
  g_autofree char *subnet = NULL;
  guint subnet_group = 5;
  guint gateway_group = 6;
  guint dns_primary_group = 7;
  guint dns_secondary_group = 8;

  // The address is read whether or not it was asked for, because its dots decide where the later
  // fields sit.
  if (local_address) {
    guint dots = 0;
    char *fourth_dot = NULL;
    for (char *p = local_address; *p && !fourth_dot; p++) {
      if (*p == '.' && ++dots == 4)
        fourth_dot = p;
    }
    if (fourth_dot) {
      subnet = g_strdup (fourth_dot + 1);
      *fourth_dot = '\0';
      // A zero group marks the subnet as already taken from the address field.
      subnet_group = 0;
      gateway_group = 5;
      dns_primary_group = 6;
      dns_secondary_group = 7;
    } else if (dots < 3) {
      // Fewer than three dots fails the reply, so an address written without dots is refused;
      // exactly three dots is a plain IPv4 address with the subnet in group 5.
      g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                           "Error parsing local address and subnet");
      return FALSE;
    }
  }

  if (out_subnet && subnet_group)
    subnet = kx_get_string_unquoted_from_match_info (match_info, subnet_group);
  g_autofree char *gateway = out_gateway_address
    ? kx_get_string_unquoted_from_match_info (match_info, gateway_group) : NULL;
  g_autofree char *dns_primary = out_dns_primary_address
    ? kx_get_string_unquoted_from_match_info (match_info, dns_primary_group) : NULL;
  g_autofree char *dns_secondary = out_dns_secondary_address
    ? kx_get_string_unquoted_from_match_info (match_info, dns_secondary_group) : NULL;

  // Outputs are set only once every field has been read, so a failure leaves them untouched.
  if (out_cid)
    *out_cid = cid;
  if (out_bearer_id)
    *out_bearer_id = bearer_id;
  if (out_apn)
    *out_apn = (char *) g_steal_pointer (&apn);
  if (out_local_address)
    *out_local_address = (char *) g_steal_pointer (&local_address);
  if (out_subnet)
    *out_subnet = (char *) g_steal_pointer (&subnet);
  if (out_gateway_address)
    *out_gateway_address = (char *) g_steal_pointer (&gateway);
  if (out_dns_primary_address)
    *out_dns_primary_address = (char *) g_steal_pointer (&dns_primary);
  if (out_dns_secondary_address)
    *out_dns_secondary_address = (char *) g_steal_pointer (&dns_secondary);
  return TRUE;
}
