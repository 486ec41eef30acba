/*
 * Classifies +CGEV packet-domain event text and reads the details of each kind.
 * kx_3gpp_parse_cgev_indication_action picks the event kind from a prefix table. The caller then
 * passes the same text and that kind to the PDP, primary or secondary reader. Each reader matches
 * its own pattern through match_event and reads only the groups the caller asked for. It writes
 * its outputs only after every read has passed.
 */
#include "kx-3gpp-cgev.h"

#include <cstring>

#include "kx-at-toolkit-private.h"
#include "kx-errors.h"
#include "kx-response-text.h"
#include "kx-number-parse.h"
#include "kx-precondition-private.h"

// Framed by CR LF on both sides, like the call messages.
static kx::AtPattern cgev_urc { "\\r\\n\\+CGEV:\\s*(.*)\\r\\n",
                                (GRegexCompileFlags) (G_REGEX_RAW | G_REGEX_OPTIMIZE) };

GRegex *
kx_3gpp_cgev_regex_get (void)
{
  return g_regex_ref (kx::at_pattern_get (&cgev_urc));
}

namespace {

// One row of the action table: a text prefix and the kind it stands for.
struct CgevPrefix {
  const char *prefix;
  KX3gppCgev  kind;
  /* The DEACT forms name a secondary context when a CID follows directly,
   * and a PDP type and address otherwise. */
  KX3gppCgev  kind_if_digit;
};

} // namespace

// No prefix here begins another; for example, "NW ACT" and "NW PDN ACT" differ at the fourth
// character. So at most one row matches, and row order does not decide the kind.
static constexpr CgevPrefix cgev_prefixes[] = {
  { "NW DETACH",    KX_3GPP_CGEV_NW_DETACH,        KX_3GPP_CGEV_NW_DETACH },
  { "ME DETACH",    KX_3GPP_CGEV_ME_DETACH,        KX_3GPP_CGEV_ME_DETACH },
  { "NW CLASS",     KX_3GPP_CGEV_NW_CLASS,         KX_3GPP_CGEV_NW_CLASS },
  { "ME CLASS",     KX_3GPP_CGEV_ME_CLASS,         KX_3GPP_CGEV_ME_CLASS },
  { "NW PDN ACT",   KX_3GPP_CGEV_NW_ACT_PRIMARY,   KX_3GPP_CGEV_NW_ACT_PRIMARY },
  { "ME PDN ACT",   KX_3GPP_CGEV_ME_ACT_PRIMARY,   KX_3GPP_CGEV_ME_ACT_PRIMARY },
  { "NW ACT",       KX_3GPP_CGEV_NW_ACT_SECONDARY, KX_3GPP_CGEV_NW_ACT_SECONDARY },
  { "ME ACT",       KX_3GPP_CGEV_ME_ACT_SECONDARY, KX_3GPP_CGEV_ME_ACT_SECONDARY },
  { "NW DEACT",     KX_3GPP_CGEV_NW_DEACT_PDP,     KX_3GPP_CGEV_NW_DEACT_SECONDARY },
  { "ME DEACT",     KX_3GPP_CGEV_ME_DEACT_PDP,     KX_3GPP_CGEV_ME_DEACT_SECONDARY },
  { "NW PDN DEACT", KX_3GPP_CGEV_NW_DEACT_PRIMARY, KX_3GPP_CGEV_NW_DEACT_PRIMARY },
  { "ME PDN DEACT", KX_3GPP_CGEV_ME_DEACT_PRIMARY, KX_3GPP_CGEV_ME_DEACT_PRIMARY },
  { "NW MODIFY",    KX_3GPP_CGEV_NW_MODIFY,        KX_3GPP_CGEV_NW_MODIFY },
  { "ME MODIFY",    KX_3GPP_CGEV_ME_MODIFY,        KX_3GPP_CGEV_ME_MODIFY },
  { "NW REACT",     KX_3GPP_CGEV_NW_REACT,         KX_3GPP_CGEV_NW_REACT },
  { "REJECT",       KX_3GPP_CGEV_REJECT,           KX_3GPP_CGEV_REJECT },
};

KX3gppCgev
kx_3gpp_parse_cgev_indication_action (const char *str)
{
  KX_RETURN_VAL_IF_FAIL (str != NULL, KX_3GPP_CGEV_UNKNOWN);

  str = kx_strip_tag (str, "+CGEV:");
  for (const CgevPrefix &row : cgev_prefixes) {
    const gsize len = strlen (row.prefix);
    if (strncmp (str, row.prefix, len) != 0)
      continue;
    const char *rest = str + len;
    while (*rest == ' ')
      rest++;
    return g_ascii_isdigit (*rest) ? row.kind_if_digit : row.kind;
  }
  // Text that matches no prefix, an empty remainder included, is UNKNOWN.
  return KX_3GPP_CGEV_UNKNOWN;
}

// A NULL out means the caller did not ask for this value, so the group is not read and cannot
// fail. Otherwise, a group that does not read as an unsigned number sets the error with the given
// message.
static gboolean
read_uint_group (GMatchInfo *match_info, guint group, guint *out, const char *failure, GError **error)
{
  if (!out)
    return TRUE;
  if (kx_get_uint_from_match_info (match_info, group, out))
    return TRUE;
  g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, failure);
  return FALSE;
}

/* Steps over the tag and matches the details of one event kind. */
static GMatchInfo *
match_event (const char *str, kx::AtPattern *pattern, GError **error)
{
  GMatchInfo *match_info = NULL;
  // The match info is freed on failure, so a caller only ever receives one from a successful
  // match.
  if (!kx::regex_match_reply (pattern, kx_strip_tag (str, "+CGEV:"), &match_info, error,
                              KX_CORE_ERROR_FAILED, "Couldn't match response")) {
    g_match_info_free (match_info);
    return NULL;
  }
  return match_info;
}

gboolean
kx_3gpp_parse_cgev_indication_pdp (const char  *str,
                                   KX3gppCgev   type,
                                   char       **out_pdp_type,
                                   char       **out_pdp_addr,
                                   guint       *out_cid,
                                   GError     **error)
{
  KX_ASSERT_OUTPUT (type == KX_3GPP_CGEV_REJECT || type == KX_3GPP_CGEV_NW_REACT ||
                    type == KX_3GPP_CGEV_NW_DEACT_PDP || type == KX_3GPP_CGEV_ME_DEACT_PDP);
  KX_RETURN_VAL_IF_FAIL (str != NULL, FALSE);

  static kx::AtPattern pdp_event {
    "(?:REJECT|NW REACT|NW DEACT|ME DEACT)\\s*([^,]*),\\s*([^,]*)(?:,\\s*([0-9]+))?" };
  g_autoptr (GMatchInfo) match_info = match_event (str, &pdp_event, error);
  if (!match_info)
    return FALSE;

  g_autofree char *pdp_type = NULL;
  g_autofree char *pdp_addr = NULL;
  guint cid = 0;

  // Each string is copied only when asked for; g_autofree frees the copies on any early return.
  if (out_pdp_type && !(pdp_type = kx_get_string_unquoted_from_match_info (match_info, 1))) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Error parsing PDP type");
    return FALSE;
  }
  if (out_pdp_addr && !(pdp_addr = kx_get_string_unquoted_from_match_info (match_info, 2))) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Error parsing PDP addr");
    return FALSE;
  }
  /* The CID is optional in these events */
  if (out_cid && g_match_info_get_match_count (match_info) >= 4 &&
      !read_uint_group (match_info, 3, &cid, "Error parsing CID", error))
    return FALSE;

  // The outputs are written only here, after all reads have passed, so a failure leaves the
  // caller's pointers unchanged. g_steal_pointer hands the copies over instead of freeing them.
  if (out_pdp_type)
    *out_pdp_type = (char *) g_steal_pointer (&pdp_type);
  if (out_pdp_addr)
    *out_pdp_addr = (char *) g_steal_pointer (&pdp_addr);
  if (out_cid)
    *out_cid = cid;
  return TRUE;
}

gboolean
kx_3gpp_parse_cgev_indication_primary (const char  *str,
                                       KX3gppCgev   type,
                                       guint       *out_cid,
                                       GError     **error)
{
  KX_ASSERT_OUTPUT (type == KX_3GPP_CGEV_NW_ACT_PRIMARY || type == KX_3GPP_CGEV_ME_ACT_PRIMARY ||
                    type == KX_3GPP_CGEV_NW_DEACT_PRIMARY || type == KX_3GPP_CGEV_ME_DEACT_PRIMARY);
  KX_RETURN_VAL_IF_FAIL (str != NULL, FALSE);

  /* The empty last alternative accepts a bare number too. */
  static kx::AtPattern primary_event {
    "(?:NW PDN ACT|ME PDN ACT|NW PDN DEACT|ME PDN DEACT|)\\s*([0-9]+)" };
  // The pattern is not anchored: "ME PDN ACT 1" gives CID 1, and a bare "5" gives 5.
  g_autoptr (GMatchInfo) match_info = match_event (str, &primary_event, error);
  if (!match_info)
    return FALSE;

  guint cid = 0;
  // Without out_cid nothing is read, so the reader succeeds whenever the pattern matches.
  if (!read_uint_group (match_info, 1, out_cid ? &cid : NULL, "Error parsing CID", error))
    return FALSE;
  if (out_cid)
    *out_cid = cid;
  return TRUE;
}

gboolean
kx_3gpp_parse_cgev_indication_secondary (const char  *str,
                                         KX3gppCgev   type,
                                         guint       *out_p_cid,
                                         guint       *out_cid,
                                         guint       *out_event_type,
                                         GError     **error)
{
  KX_ASSERT_OUTPUT (type == KX_3GPP_CGEV_NW_ACT_SECONDARY || type == KX_3GPP_CGEV_ME_ACT_SECONDARY ||
                    type == KX_3GPP_CGEV_NW_DEACT_SECONDARY || type == KX_3GPP_CGEV_ME_DEACT_SECONDARY);
  KX_RETURN_VAL_IF_FAIL (str != NULL, FALSE);

  // Three comma-separated numbers follow the tag: "NW ACT 1,2,0" gives primary CID 1, secondary
  // CID 2 and event type 0.
  static kx::AtPattern secondary_event {
    "(?:NW ACT|ME ACT|NW DEACT|ME DEACT)\\s*([0-9]+),\\s*([0-9]+),\\s*([0-9]+)" };
  g_autoptr (GMatchInfo) match_info = match_event (str, &secondary_event, error);
  if (!match_info)
    return FALSE;

  guint p_cid = 0;
  guint cid = 0;
  guint event_type = 0;
  // The || chain stops at the first failing read, so only one error is set and the later groups
  // are not read.
  if (!read_uint_group (match_info, 1, out_p_cid ? &p_cid : NULL, "Error parsing primary CID", error) ||
      !read_uint_group (match_info, 2, out_cid ? &cid : NULL, "Error parsing secondary CID", error) ||
      !read_uint_group (match_info, 3, out_event_type ? &event_type : NULL, "Error parsing event type", error))
    return FALSE;

  // Written only after all the requested reads have passed.
  if (out_p_cid)
    *out_p_cid = p_cid;
  if (out_cid)
    *out_cid = cid;
  if (out_event_type)
    *out_event_type = event_type;
  return TRUE;
}
