#pragma once

/* SIMTech call messages: whether the modem reports its call list
 * unsolicited (+CLCC=?), and the patterns and parsers of the unsolicited
 * call list (+CLCC), voice call start and end ("VOICE CALL"), missed calls
 * ("MISSED_CALL"), rings (+CRING: type in group 1) and received DTMF tones
 * (+RXDTMF: tone in group 1). Each pattern getter returns a new reference
 * (g_regex_unref) to a pattern compiled once; never match it with partial
 * matching. */

#include <glib.h>

#include "kx-3gpp-calls.h"

G_BEGIN_DECLS

/* TRUE with *clcc_urc_supported set, or FALSE with a core Failed error. */
gboolean kx_simtech_parse_clcc_test           (const char  *response,
                                               gboolean    *clcc_urc_supported,
                                               GError     **error);

/* One or more +CLCC lines after a line break (the whole match). */
GRegex  *kx_simtech_get_clcc_urc_regex        (void);
/* The calls of the whole match of that pattern, as the standard +CLCC
 * reader gives them: a new list of KX3gppCallInfo (NULL for none). */
gboolean kx_simtech_parse_clcc_list           (const char  *str,
                                               gpointer     log_object,
                                               GList      **out_list,
                                               GError     **error);
void     kx_simtech_call_info_list_free       (GList *call_info_list);

/* "VOICE CALL: BEGIN", "VOICE CALL: END" and "VOICE CALL: END: <seconds>". */
GRegex  *kx_simtech_get_voice_call_urc_regex  (void);
/* start_or_stop TRUE for a beginning; duration the seconds of an end, or 0. */
gboolean kx_simtech_parse_voice_call_urc      (GMatchInfo  *match_info,
                                               gboolean    *start_or_stop,
                                               guint       *duration,
                                               GError     **error);

GRegex  *kx_simtech_get_missed_call_urc_regex (void);
/* *details: new text of the message, such as "11:01AM 07712345678". */
gboolean kx_simtech_parse_missed_call_urc     (GMatchInfo  *match_info,
                                               char       **details,
                                               GError     **error);

GRegex  *kx_simtech_get_cring_urc_regex       (void);
GRegex  *kx_simtech_get_rxdtmf_urc_regex      (void);

G_END_DECLS
