#pragma once

/* Network registration reports of the +CREG family (+CREG, +CGREG, +CEREG,
 * +C5GREG), solicited and unsolicited. */

#include <glib.h>

#include "kx-enums.h"

G_BEGIN_DECLS

/* New array of the 14 registration patterns, in the order their user tries
 * them: anchored at the end of a command response when `solicited`, framed by
 * CR LF on both sides otherwise. */
GPtrArray *kx_3gpp_creg_regex_get     (gboolean solicited);
void       kx_3gpp_creg_regex_destroy (GPtrArray *array);

/* Reads a match of one of those patterns. LAC, CI and AcT are stored only
 * when the state is known; all outputs are required. */
gboolean   kx_3gpp_parse_creg_response (GMatchInfo                    *match_info,
                                        gpointer                       log_object,
                                        KXModem3gppRegistrationState  *out_reg_state,
                                        guint64                       *out_lac,
                                        guint64                       *out_ci,
                                        KXModemAccessTechnology       *out_act,
                                        gboolean                      *out_cgreg,
                                        gboolean                      *out_cereg,
                                        gboolean                      *out_c5greg,
                                        GError                       **error);

G_END_DECLS
