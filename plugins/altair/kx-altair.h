#pragma once

/* Altair LTE commands: the band list, the cause of the last failure (+CEER),
 * the context of the default bearer (%CGINFO) and operator-specific protocol
 * configuration options (%PCOINFO). */

#include <glib.h>

#include "kx-enums.h"
#include "kx-pco.h"

G_BEGIN_DECLS

/* A new array of KXModemBand of the LTE band numbers of a comma-separated
 * list (1 to 44; others are skipped); NULL for no text. */
GArray *kx_altair_parse_bands_response  (const char *response);

/* The cause of +CEER as new text (empty when none is given); NULL with an
 * error. */
char   *kx_altair_parse_ceer_response   (const char  *response,
                                         GError     **error);

/* The context id of %CGINFO, or (guint) -1 when there is none. */
guint   kx_altair_parse_cid             (const char  *response,
                                         GError     **error);

/* The first operator PCO (identifier FF00) of context 1 or 3 in %PCOINFO
 * text, as a new complete record holding one PCO information element; NULL
 * when the text has none, with an error when it is malformed. */
KXPco  *kx_altair_parse_vendor_pco_info (const char  *pco_info,
                                         GError     **error);

G_END_DECLS
