#pragma once

/* Huawei radio access mode settings: what the modem offers (the "=?" forms
 * of ^PREFMODE, ^SYSCFG and ^SYSCFGEX) as arrays of combinations, and which
 * of those combinations is in force (their "?" forms). */

#include <glib.h>

#include "kx-enums.h"

G_BEGIN_DECLS

/* One ^PREFMODE setting. */
typedef struct {
  guint       prefmode;    /* the modem's ^PREFMODE value */
  KXModemMode allowed;
  KXModemMode preferred;   /* one mode, or NONE */
} KXHuaweiPrefmodeCombination;

/* One ^SYSCFG setting. */
typedef struct {
  guint       mode;        /* the modem's ^SYSCFG mode value */
  guint       acqorder;    /* acquisition order: 0, 1 or 2 */
  KXModemMode allowed;
  KXModemMode preferred;
} KXHuaweiSyscfgCombination;

/* One ^SYSCFGEX setting; the array frees `mode` with the record. */
typedef struct {
  char        *mode;       /* acquisition-order text such as "0302" */
  KXModemMode  allowed;
  KXModemMode  preferred;
} KXHuaweiSyscfgexCombination;

/* The test parsers return a new GArray of records (g_array_unref), or NULL
 * with a core Failed error; log_object goes to the log sink and may be NULL.
 * The response parsers return the element of `supported` (the test parser's
 * array, not changed) that is in force: borrowed, valid as long as the
 * array. */
GArray                            *kx_huawei_parse_prefmode_test      (const char  *response,
                                                                       gpointer     log_object,
                                                                       GError     **error);
const KXHuaweiPrefmodeCombination *kx_huawei_parse_prefmode_response  (const char    *response,
                                                                       const GArray  *supported,
                                                                       GError       **error);

GArray                            *kx_huawei_parse_syscfg_test        (const char  *response,
                                                                       gpointer     log_object,
                                                                       GError     **error);
const KXHuaweiSyscfgCombination   *kx_huawei_parse_syscfg_response    (const char    *response,
                                                                       const GArray  *supported,
                                                                       GError       **error);

GArray                            *kx_huawei_parse_syscfgex_test      (const char  *response,
                                                                       GError     **error);
const KXHuaweiSyscfgexCombination *kx_huawei_parse_syscfgex_response  (const char    *response,
                                                                       const GArray  *supported,
                                                                       GError       **error);

G_END_DECLS
