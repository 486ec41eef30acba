#pragma once

/* The operator: +COPS=? network scans, +COPS? current operator, operator
 * name normalisation and the numeric operator id. */

#include <glib.h>

#include "kx-charsets.h"
#include "kx-enums.h"

G_BEGIN_DECLS

/* One network of a +COPS=? scan. */
typedef struct {
  KXModem3gppNetworkAvailability  status;
  char                           *operator_long;   /* normalised, or NULL */
  char                           *operator_short;  /* normalised, or NULL */
  char                           *operator_code;   /* MCC and MNC digits */
  KXModemAccessTechnology         access_tech;     /* one bit */
} KX3gppNetworkInfo;

/* Frees each record with its texts, then the list. */
void      kx_3gpp_network_info_list_free   (GList *info_list);

/* New list of KX3gppNetworkInfo, in reverse order of the reply; NULL with no
 * error when no entry was usable. */
GList    *kx_3gpp_parse_cops_test_response (const char      *reply,
                                            KXModemCharset   cur_charset,
                                            gpointer         log_object,
                                            GError         **error);

/* Converts *operator_ from the modem charset to UTF-8 in place; a name that
 * is "unknown" or cannot be made valid UTF-8 becomes NULL. */
void      kx_3gpp_normalize_operator       (char           **operator_,
                                            KXModemCharset   cur_charset,
                                            gpointer         log_object);

/* Each output may be NULL, but not all four. The operator text is new. */
gboolean  kx_3gpp_parse_cops_read_response (const char               *reply,
                                            guint                    *out_mode,
                                            guint                    *out_format,
                                            char                    **out_operator,
                                            KXModemAccessTechnology  *out_act,
                                            GError                  **error);

/* "MCCMNC" with a two- or three-digit MNC; both outputs may be NULL. */
gboolean  kx_3gpp_parse_operator_id        (const char  *operator_id,
                                            guint16     *out_mcc,
                                            guint16     *out_mnc,
                                            GError     **error);

G_END_DECLS
