#pragma once

/* Indicator event reporting: +CMER, +CIND=?, +CIND? and the +CIEV message. */

#include <glib.h>

#include "kx-helper-enums.h"

G_BEGIN_DECLS

/* New pattern of +CIEV (indicator, value). */
GRegex     *kx_3gpp_ciev_regex_get (void);

/* New command text, or NULL for a mode or ind without a +CMER value. */
char       *kx_3gpp_build_cmer_set_request (KX3gppCmerMode mode,
                                            KX3gppCmerInd  ind);

/* Masks of the supported modes and inds; each output may be NULL. An empty
 * list gives FALSE without an error. */
gboolean    kx_3gpp_parse_cmer_test_response (const char      *reply,
                                              gpointer         log_object,
                                              KX3gppCmerMode  *out_supported_modes,
                                              KX3gppCmerInd   *out_supported_inds,
                                              GError         **error);

/* One indicator of +CIND=?. */
typedef struct _KX3gppCindResponse KX3gppCindResponse;
struct _KX3gppCindResponse {
  char    *desc;    /* lower case, no quotes or whitespace */
  guint32  index;   /* 1-based position in the reply */
  gint     min;
  gint     max;
};

const char *kx_3gpp_cind_response_get_desc  (KX3gppCindResponse *r);
guint       kx_3gpp_cind_response_get_index (KX3gppCindResponse *r);
gint        kx_3gpp_cind_response_get_min   (KX3gppCindResponse *r);
gint        kx_3gpp_cind_response_get_max   (KX3gppCindResponse *r);

/* New table from description to KX3gppCindResponse (it frees both). */
GHashTable *kx_3gpp_parse_cind_test_response (const char  *reply,
                                              GError     **error);

/* New array: element 0 is 0, element i the value of indicator i. */
GByteArray *kx_3gpp_parse_cind_read_response (const char  *reply,
                                              GError     **error);

G_END_DECLS
