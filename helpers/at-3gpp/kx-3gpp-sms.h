#pragma once

/* SMS storage and format: +CMGF=?, +CMGR, +CMGL in PDU mode, +CPMS, and the
 * patterns of the +CMTI and +CDS messages. */

#include <glib.h>

#include "kx-enums.h"

G_BEGIN_DECLS

/* New patterns: +CMTI (storage name, index) and +CDS (length, PDU). */
GRegex   *kx_3gpp_cmti_regex_get (void);
GRegex   *kx_3gpp_cds_regex_get  (void);

gboolean  kx_3gpp_parse_cmgf_test_response (const char  *reply,
                                            gboolean    *sms_pdu_supported,
                                            gboolean    *sms_text_supported,
                                            GError     **error);

/* One stored message in PDU mode. */
typedef struct {
  gint  index;
  gint  status;   /* 0 received unread ... 3 stored sent */
  char *pdu;      /* hexadecimal */
} KX3gppPduInfo;

void           kx_3gpp_pdu_info_free            (KX3gppPduInfo *info);
void           kx_3gpp_pdu_info_list_free       (GList *info_list);
KX3gppPduInfo *kx_3gpp_parse_cmgr_read_response (const char  *reply,
                                                 gint         index,
                                                 GError     **error);
/* New list in reply order; NULL when empty or on failure. */
GList         *kx_3gpp_parse_pdu_cmgl_response  (const char  *reply,
                                                 GError     **error);

/* New arrays of KXSmsStorage, one per +CPMS parameter. */
gboolean  kx_3gpp_parse_cpms_test_response  (const char  *reply,
                                             GArray     **mem1,
                                             GArray     **mem2,
                                             GArray     **mem3,
                                             GError     **error);
gboolean  kx_3gpp_parse_cpms_query_response (const char    *reply,
                                             KXSmsStorage  *mem1,
                                             KXSmsStorage  *mem2,
                                             GError       **error);
/* The storage named by a named group of a caller's match. */
gboolean  kx_3gpp_get_cpms_storage_match    (GMatchInfo    *match_info,
                                             const char    *match_name,
                                             KXSmsStorage  *storage,
                                             GError       **error);

G_END_DECLS
