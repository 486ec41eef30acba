#pragma once

/* Extended signal quality (+CESQ) and the conversions of its levels to
 * measurements. */

#include <glib.h>

G_BEGIN_DECLS

/* All six outputs are required; they are written only on success. */
gboolean kx_3gpp_parse_cesq_response (const char  *reply,
                                      guint       *out_rxlev,
                                      guint       *out_ber,
                                      guint       *out_rscp,
                                      guint       *out_ecn0,
                                      guint       *out_rsrq,
                                      guint       *out_rsrp,
                                      GError     **error);

/* Each gives TRUE and the value for a level in range; FALSE for the level
 * meaning "not known" (silently) and for any other level (logged). */
gboolean kx_3gpp_rxlev_to_rssi      (guint rxlev,      gpointer log_object, gdouble *out_rssi);
gboolean kx_3gpp_rscp_level_to_rscp (guint rscp_level, gpointer log_object, gdouble *out_rscp);
gboolean kx_3gpp_ecn0_level_to_ecio (guint ecn0_level, gpointer log_object, gdouble *out_ecio);
gboolean kx_3gpp_rsrq_level_to_rsrq (guint rsrq_level, gpointer log_object, gdouble *out_rsrq);
gboolean kx_3gpp_rsrp_level_to_rsrp (guint rsrp_level, gpointer log_object, gdouble *out_rsrp);

G_END_DECLS
