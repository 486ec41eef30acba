/*
 * Picks the context id for a new packet-data connection. kx_3gpp_select_best_cid walks the
 * CID-sorted context list once and returns at the first context of the wanted family whose APN
 * kx_3gpp_cmp_apn_name accepts. Otherwise the walk gathers the first CID gap, the highest CID and
 * the first blank-APN context of that family, and these are tried in that order of preference.
 * format_max_cid supplies the family's upper CID bound from the format list.
 */
#include "kx-3gpp-cid-select.h"

#include <cstring>
#include <optional>

#include "kx-at-toolkit-private.h"
#include "kx-3gpp-pdp.h"
#include "kx-log.h"

// Two empty names (NULL or "") match, and an empty name never matches a non-empty one. Otherwise
// `existing` must start with `requested`, ignoring ASCII case, and any rest must be longer than 14
// characters, with ".mnc" at its start and ".mcc" seven characters in; only those markers are
// checked. Example: "internet" against "Internet.mnc001.mcc001.gprs" leaves the 19-character rest
// ".mnc001.mcc001.gprs" and matches.
gboolean
kx_3gpp_cmp_apn_name (const char *requested,
                      const char *existing)
{
  const gboolean requested_empty = !requested || !requested[0];

  if (!existing || !existing[0])
    return requested_empty;
  if (requested_empty)
    return FALSE;

  const gsize requested_len = strlen (requested);
  const gsize existing_len = strlen (existing);
  if (existing_len < requested_len || g_ascii_strncasecmp (existing, requested, requested_len) != 0)
    return FALSE;
  if (existing_len == requested_len)
    return TRUE;

  /* The network may append its operator: ".mnc001.mcc001.gprs" */
  const char *suffix = existing + requested_len;
  return existing_len - requested_len > 14 &&
         g_ascii_strncasecmp (suffix, ".mnc", 4) == 0 &&
         g_ascii_strncasecmp (suffix + 7, ".mcc", 4) == 0;
}

// The max_cid of the first format of `ip_family`, or 0 when the list has none.
static guint
format_max_cid (GList *context_format_list, KXBearerIpFamily ip_family)
{
  for (GList *l = context_format_list; l; l = l->next) {
    const auto *format = static_cast<const KX3gppPdpContextFormat *> (l->data);
    if (format->pdp_type == ip_family)
      return format->max_cid;
  }
  return 0;
}

guint
kx_3gpp_select_best_cid (const char        *apn,
                         KXBearerIpFamily   ip_family,
                         GList             *context_list,
                         GList             *context_format_list,
                         gpointer           log_object,
                         gboolean          *out_cid_reused,
                         gboolean          *out_cid_overwritten)
{
  KX_ASSERT_OUTPUT (out_cid_reused);
  KX_ASSERT_OUTPUT (out_cid_overwritten);

  g_autofree char *ip_family_str = kx::flags_text (kx_bearer_ip_family_values, ip_family);
  kx_obj_dbg (log_object, "looking for best CID matching APN '%s' and PDP type '%s'...",
              apn ? apn : "", ip_family_str);

  /* 64-bit so that "previous + 1" cannot wrap. */
  std::optional<guint64> prev_cid;
  std::optional<guint> unused_cid;
  std::optional<guint> blank_cid;
  guint max_cid = 0;

  for (GList *l = context_list; l; l = l->next) {
    const auto *pdp = static_cast<const KX3gppPdpContext *> (l->data);

    if (pdp->pdp_type == ip_family) {
      if (kx_3gpp_cmp_apn_name (apn, pdp->apn)) {
        if (pdp->cid != 0) {
          kx_obj_dbg (log_object, "found exact context at CID %u", pdp->cid);
          *out_cid_reused = TRUE;
          *out_cid_overwritten = FALSE;
          return pdp->cid;
        }
        // A match at CID 0 ends the walk, so later contexts count toward neither the gap, the
        // highest CID nor a blank APN.
        break;
      }
      /* CID 0 is never reused (a match there ends the walk), so never
       * overwritten either */
      if ((!pdp->apn || !pdp->apn[0]) && !blank_cid && pdp->cid != 0)
        blank_cid = pdp->cid;
    }

    /* The first gap in the sorted CIDs is free */
    if (!unused_cid) {
      // The gap check runs over contexts of every family. The first context only seeds prev_cid,
      // so CIDs below it are never offered: CIDs 1, 2, 4 give 3, while 3, 4 give no gap.
      if (prev_cid && *prev_cid + 1 < pdp->cid)
        unused_cid = (guint) (*prev_cid + 1);
      else
        prev_cid = pdp->cid;
    }

    if (pdp->cid > max_cid)
      max_cid = pdp->cid;
  }

  *out_cid_reused = FALSE;

  if (unused_cid) {
    kx_obj_dbg (log_object, "found unused context at CID %u", *unused_cid);
    *out_cid_overwritten = FALSE;
    return *unused_cid;
  }

  const guint max_allowed_cid = format_max_cid (context_format_list, ip_family);
  // With no format for the family the bound is 0, and this step never applies. Example: highest
  // CID 3 and bound 16 give 4.
  if (max_cid != 0 && max_cid < max_allowed_cid) {
    kx_obj_dbg (log_object, "found unused context at CID %u (<%u)", max_cid + 1, max_allowed_cid);
    *out_cid_overwritten = FALSE;
    return max_cid + 1;
  }

  *out_cid_overwritten = TRUE;
  if (blank_cid) {
    kx_obj_dbg (log_object, "rewriting context with empty APN at CID %u", *blank_cid);
    return *blank_cid;
  }
  if (max_cid != 0) {
    kx_obj_dbg (log_object, "rewriting last context detected at CID %u", max_cid);
    return max_cid;
  }
  kx_obj_dbg (log_object, "falling back to CID 1");
  // Also reached with an empty context list, still flagged as overwritten.
  return 1;
}
