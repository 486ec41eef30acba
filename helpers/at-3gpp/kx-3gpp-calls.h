#pragma once

/* Voice calls: the call list (+CLCC), the call-waiting query (+CCWA) and the
 * patterns of the unsolicited messages of calls, caller id and USSD. */

#include <glib.h>

#include "kx-enums.h"

G_BEGIN_DECLS

/* New patterns of RING, +CRING (call type), +CLIP (number, type, rest),
 * +CCWA (number, type, class, rest) and +CUSD (the USSD text). */
GRegex   *kx_voice_ring_regex_get  (void);
GRegex   *kx_voice_cring_regex_get (void);
GRegex   *kx_voice_clip_regex_get  (void);
GRegex   *kx_voice_ccwa_regex_get  (void);
GRegex   *kx_3gpp_cusd_regex_get   (void);

/* One call of a +CLCC list. */
typedef struct {
  guint            index;
  KXCallDirection  direction;
  KXCallState      state;
  char            *number;   /* or NULL */
} KX3gppCallInfo;

void      kx_3gpp_call_info_list_free (GList *call_info_list);

/* Stores a new list of KX3gppCallInfo in reply order (NULL when there is no
 * call); lines that do not read are logged and left out. */
gboolean  kx_3gpp_parse_clcc_response (const char  *reply,
                                       gpointer     log_object,
                                       GList      **out_list,
                                       GError     **error);

/* Call waiting for the voice class: FALSE (disabled) or TRUE (enabled).
 * out_status may be NULL. */
gboolean  kx_3gpp_parse_ccwa_service_query_response (const char  *reply,
                                                     gpointer     log_object,
                                                     gboolean    *out_status,
                                                     GError     **error);

G_END_DECLS
