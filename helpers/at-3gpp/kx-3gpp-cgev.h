#pragma once

/* +CGEV packet-domain event messages. */

#include <glib.h>

#include "kx-helper-enums.h"

G_BEGIN_DECLS

/* New pattern of the message; group 1 is the event text the parsers below
 * take. */
GRegex     *kx_3gpp_cgev_regex_get                  (void);

KX3gppCgev  kx_3gpp_parse_cgev_indication_action    (const char *str);

/* For REJECT, NW_REACT, NW_DEACT_PDP and ME_DEACT_PDP. Each output may be
 * NULL; an absent CID reads as 0. */
gboolean    kx_3gpp_parse_cgev_indication_pdp       (const char  *str,
                                                     KX3gppCgev   type,
                                                     char       **out_pdp_type,
                                                     char       **out_pdp_addr,
                                                     guint       *out_cid,
                                                     GError     **error);

/* For NW/ME_ACT_PRIMARY and NW/ME_DEACT_PRIMARY. */
gboolean    kx_3gpp_parse_cgev_indication_primary   (const char  *str,
                                                     KX3gppCgev   type,
                                                     guint       *out_cid,
                                                     GError     **error);

/* For NW/ME_ACT_SECONDARY and NW/ME_DEACT_SECONDARY. */
gboolean    kx_3gpp_parse_cgev_indication_secondary (const char  *str,
                                                     KX3gppCgev   type,
                                                     guint       *out_p_cid,
                                                     guint       *out_cid,
                                                     guint       *out_event_type,
                                                     GError     **error);

G_END_DECLS
