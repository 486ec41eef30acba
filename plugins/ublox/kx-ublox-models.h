#pragma once

/* u-blox modems: what each known model supports (its settings, modes and
 * bands), and the commands that rest on that: +URAT (access technologies)
 * and +UBANDSEL (bands by frequency). Stateless; lists and texts returned are
 * new and belong to the caller. */

#include <glib.h>

#include "kx-common-lists.h"
#include "kx-enums.h"

G_BEGIN_DECLS

typedef enum KX_ENUM_BASE (gint) {
  KX_UBLOX_SUPPORT_UNKNOWN     = 0,
  KX_UBLOX_SUPPORT_SUPPORTED   = 1,
  KX_UBLOX_SUPPORT_UNSUPPORTED = 2,
} KXUbloxSupport;

/* Filled from the model table by kx_ublox_get_support_config(); the plugin
 * gives the settings their effect. */
typedef struct {
  gboolean       loaded;
  KXUbloxSupport networking;
  KXUbloxSupport uact;
  KXUbloxSupport ubandsel;
} KXUbloxSupportConfig;

/* A model is the first row of the table whose name is a prefix of the given
 * one. */
gboolean     kx_ublox_get_support_config        (const char            *model,
                                                 KXUbloxSupportConfig  *config,
                                                 GError               **error);
/* GArray of KXModemBand; NULL without an error for a model not in the
 * table. */
GArray      *kx_ublox_get_supported_bands       (const char  *model,
                                                 gpointer     log_object,
                                                 GError     **error);

/* +URAT=?: GArray of KXModeCombination. */
GArray      *kx_ublox_parse_urat_test_response  (const char  *response,
                                                 gpointer     log_object,
                                                 GError     **error);
/* Takes combinations over: returns it unchanged when the model has nothing
 * to filter, otherwise frees it and returns a new list (or NULL). */
GArray      *kx_ublox_filter_supported_modes    (const char  *model,
                                                 GArray      *combinations,
                                                 gpointer     log_object,
                                                 GError     **error);
/* The widest allowed set among the combinations without a preferred mode. */
KXModemMode  kx_ublox_get_modem_mode_any        (const GArray *combinations);
gboolean     kx_ublox_parse_urat_read_response  (const char   *response,
                                                 gpointer      log_object,
                                                 KXModemMode  *out_allowed,
                                                 KXModemMode  *out_preferred,
                                                 GError      **error);
/* preferred KX_MODEM_MODE_NONE for none. */
char        *kx_ublox_build_urat_set_command    (KXModemMode  allowed,
                                                 KXModemMode  preferred,
                                                 GError     **error);

/* +UBANDSEL?: GArray of KXModemBand; NULL without an error when the
 * response lists no frequency. */
GArray      *kx_ublox_parse_ubandsel_response   (const char  *response,
                                                 const char  *model,
                                                 gpointer     log_object,
                                                 GError     **error);
/* bands: GArray of KXModemBand; model may be NULL only for KX_MODEM_BAND_ANY
 * alone. */
char        *kx_ublox_build_ubandsel_set_command (GArray      *bands,
                                                  const char  *model,
                                                  GError     **error);

G_END_DECLS
