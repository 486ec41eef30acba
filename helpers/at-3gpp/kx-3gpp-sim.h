#pragma once

/* SIM-related commands: +CRSM, +CSCS=?, +CLCK, +CNUM, the ICCID and the
 * emergency-number records. */

#include <glib.h>

#include "kx-charsets.h"
#include "kx-enums.h"

G_BEGIN_DECLS

/* SW1 and SW2 are written even on failure (0 unless read). */
gboolean             kx_3gpp_parse_crsm_response      (const char  *reply,
                                                       guint       *sw1,
                                                       guint       *sw2,
                                                       char       **hex,
                                                       GError     **error);

/* Mask of the character sets the modem lists (names no set matches add
 * nothing); FALSE when there is no list at all. */
gboolean             kx_3gpp_parse_cscs_test_response (const char      *reply,
                                                       KXModemCharset  *out_charsets);

/* Mask of the facilities listed; TRUE when there is any. */
gboolean             kx_3gpp_parse_clck_test_response (const char          *reply,
                                                       KXModem3gppFacility *out_facilities);
/* Lock status of a +CLCK query. */
gboolean             kx_3gpp_parse_clck_write_response (const char *reply,
                                                        gboolean   *enabled);

/* "SC", "PS", ... (exact); NONE for anything else. */
KXModem3gppFacility  kx_3gpp_acronym_to_facility      (const char *str);
/* Static acronym of a single facility; NULL for NONE or a combination. */
const char          *kx_3gpp_facility_to_acronym      (KXModem3gppFacility facility);

/* New NULL-terminated array of the numbers in reply order, or NULL. */
char               **kx_3gpp_parse_cnum_exec_response (const char *reply);

/* New ICCID text: digits (swapped when the SIM reports them nibble-swapped),
 * without the trailing filler. */
char                *kx_3gpp_parse_iccid              (const char  *raw_iccid,
                                                       GError     **error);

/* New NULL-terminated array of numbers from the hexadecimal content of
 * 3-byte BCD records. */
char               **kx_3gpp_parse_emergency_numbers  (const char  *raw,
                                                       GError     **error);

G_END_DECLS
