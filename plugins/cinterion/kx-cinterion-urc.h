#pragma once

/* Cinterion unsolicited messages: the ^SLCC call list and the +CTZU network
 * time. Each has a getter of the pattern that finds the message among the
 * port's text, and a parser of what the pattern found. */

#include <glib.h>

#include "kx-3gpp-calls.h"
#include "kx-network-timezone.h"

G_BEGIN_DECLS

/* A new reference to the pattern of a whole ^SLCC block, from the CR LF
 * before its first line to its closing empty "^SLCC: " line. */
GRegex   *kx_cinterion_get_slcc_regex      (void);

/* The calls of a ^SLCC block as a new list of KX3gppCallInfo, in line order
 * (empty when the block lists none); lines that do not read are logged and
 * left out. Free with kx_cinterion_call_info_list_free(). */
gboolean  kx_cinterion_parse_slcc_list     (const char  *str,
                                            gpointer     log_object,
                                            GList      **out_list,
                                            GError     **error);
void      kx_cinterion_call_info_list_free (GList *call_info_list);

/* A new reference to the pattern of a +CTZU message: year, month, day, hour,
 * minute, second, the time zone in quarters of an hour and, optionally, the
 * daylight-saving adjustment in hours. */
GRegex   *kx_cinterion_get_ctzu_regex      (void);

/* The network time of a +CTZU match as ISO 8601 text and/or a new time-zone
 * record; either location may be NULL. */
gboolean  kx_cinterion_parse_ctzu_urc      (GMatchInfo          *match_info,
                                            char               **iso8601p,
                                            KXNetworkTimezone  **tzp,
                                            GError             **error);

G_END_DECLS
