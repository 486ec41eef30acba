#pragma once

/* Choosing the context id for a new packet-data connection from the
 * contexts the modem already has. */

#include <glib.h>

#include "kx-enums.h"

G_BEGIN_DECLS

/* TRUE when an existing APN serves a requested one: same name in any letter
 * case, or the name followed by the operator suffix ".mncXXX.mccYYY.gprs".
 * Either may be NULL. */
gboolean kx_3gpp_cmp_apn_name   (const char *requested,
                                 const char *existing);

/* The CID to use for `apn` and `ip_family`, given the +CGDCONT? contexts
 * (sorted by CID) and the +CGDCONT=? formats. Both outputs are required:
 * reused when an exact context exists, overwritten when an existing context
 * must be rewritten. */
guint    kx_3gpp_select_best_cid (const char        *apn,
                                  KXBearerIpFamily   ip_family,
                                  GList             *context_list,
                                  GList             *context_format_list,
                                  gpointer           log_object,
                                  gboolean          *out_cid_reused,
                                  gboolean          *out_cid_overwritten);

G_END_DECLS
