#pragma once

/* Packet-domain contexts: PDP types, the context formats (+CGDCONT=?), the
 * defined contexts (+CGDCONT?), their activation states (+CGACT?) and the
 * dynamic parameters of an active context (+CGCONTRDP). */

#include <glib.h>

#include "kx-enums.h"

G_BEGIN_DECLS

/* "IP"/"IPV4", "IPV6", "IPV4V6" (exact); NONE for anything else. */
KXBearerIpFamily  kx_3gpp_get_ip_family_from_pdp_type (const char *pdp_type);
/* Static text, or NULL for a family that is not exactly one of the three. */
const char       *kx_3gpp_get_pdp_type_from_ip_family (KXBearerIpFamily family);

/* One +CGDCONT=? line. */
typedef struct {
  guint32          min_cid;
  guint32          max_cid;
  KXBearerIpFamily pdp_type;
} KX3gppPdpContextFormat;

void   kx_3gpp_pdp_context_format_list_free (GList *pdp_format_list);
/* New list in reverse order of the reply; NULL when none. Errors while
 * matching are logged and end the walk, never reported. */
GList *kx_3gpp_parse_cgdcont_test_response  (const char  *reply,
                                             gpointer     log_object,
                                             GError     **error);

/* One +CGDCONT? line. */
typedef struct {
  guint32           cid;
  KXBearerIpFamily  pdp_type;
  char             *apn;   /* NULL when empty */
} KX3gppPdpContext;

void   kx_3gpp_pdp_context_list_free        (GList *pdp_list);
/* New list sorted by CID; NULL for an empty reply or on error. */
GList *kx_3gpp_parse_cgdcont_read_response  (const char  *reply,
                                             GError     **error);

/* One +CGACT? line. */
typedef struct {
  guint32  cid;
  gboolean active;
} KX3gppPdpContextActive;

void   kx_3gpp_pdp_context_active_list_free (GList *pdp_active_list);
gint   kx_3gpp_pdp_context_active_cmp       (const KX3gppPdpContextActive *a,
                                             const KX3gppPdpContextActive *b);
/* New list sorted by CID; NULL for an empty reply or on error. */
GList *kx_3gpp_parse_cgact_read_response    (const char  *reply,
                                             GError     **error);

/* Every output may be NULL; texts are new. */
gboolean kx_3gpp_parse_cgcontrdp_response   (const char  *reply,
                                             guint       *out_cid,
                                             guint       *out_bearer_id,
                                             char       **out_apn,
                                             char       **out_local_address,
                                             char       **out_subnet,
                                             char       **out_gateway_address,
                                             char       **out_dns_primary_address,
                                             char       **out_dns_secondary_address,
                                             GError     **error);

G_END_DECLS
