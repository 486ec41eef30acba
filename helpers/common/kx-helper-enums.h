#pragma once

/* Registered types of the helper library, in the pattern of the shared
 * vocabulary's enumerations. */

#include "kx-enum-table.h"

G_BEGIN_DECLS

#define KX_FLOW_CONTROL_ROWS(X) \
  X (0, KX_FLOW_CONTROL_UNKNOWN, "unknown") \
  X (1, KX_FLOW_CONTROL_NONE, "none") \
  X (2, KX_FLOW_CONTROL_XON_XOFF, "xon-xoff") \
  X (4, KX_FLOW_CONTROL_RTS_CTS, "rts-cts")

KX_DECLARE_FLAGS_TYPE (KXFlowControl, kx_flow_control, KX_FLOW_CONTROL_ROWS)
#define KX_TYPE_FLOW_CONTROL (kx_flow_control_get_type ())

#define KX_3GPP_CMER_MODE_ROWS(X) \
  X (0, KX_3GPP_CMER_MODE_NONE, "none") \
  X (1, KX_3GPP_CMER_MODE_DISCARD_URCS, "discard-urcs") \
  X (2, KX_3GPP_CMER_MODE_DISCARD_URCS_IF_LINK_RESERVED, "discard-urcs-if-link-reserved") \
  X (4, KX_3GPP_CMER_MODE_BUFFER_URCS_IF_LINK_RESERVED, "buffer-urcs-if-link-reserved") \
  X (8, KX_3GPP_CMER_MODE_FORWARD_URCS, "forward-urcs")

KX_DECLARE_FLAGS_TYPE (KX3gppCmerMode, kx_3gpp_cmer_mode, KX_3GPP_CMER_MODE_ROWS)
#define KX_TYPE_3GPP_CMER_MODE (kx_3gpp_cmer_mode_get_type ())

#define KX_3GPP_CMER_IND_ROWS(X) \
  X (0, KX_3GPP_CMER_IND_NONE, "none") \
  X (1, KX_3GPP_CMER_IND_DISABLE, "disable") \
  X (2, KX_3GPP_CMER_IND_ENABLE_NOT_CAUSED_BY_CIND, "enable-not-caused-by-cind") \
  X (4, KX_3GPP_CMER_IND_ENABLE_ALL, "enable-all")

KX_DECLARE_FLAGS_TYPE (KX3gppCmerInd, kx_3gpp_cmer_ind, KX_3GPP_CMER_IND_ROWS)
#define KX_TYPE_3GPP_CMER_IND (kx_3gpp_cmer_ind_get_type ())

#define KX_3GPP_CGEV_ROWS(X) \
  X (0, KX_3GPP_CGEV_UNKNOWN, "unknown") \
  X (1, KX_3GPP_CGEV_NW_DETACH, "nw-detach") \
  X (2, KX_3GPP_CGEV_ME_DETACH, "me-detach") \
  X (3, KX_3GPP_CGEV_NW_CLASS, "nw-class") \
  X (4, KX_3GPP_CGEV_ME_CLASS, "me-class") \
  X (5, KX_3GPP_CGEV_NW_ACT_PRIMARY, "nw-act-primary") \
  X (6, KX_3GPP_CGEV_ME_ACT_PRIMARY, "me-act-primary") \
  X (7, KX_3GPP_CGEV_NW_ACT_SECONDARY, "nw-act-secondary") \
  X (8, KX_3GPP_CGEV_ME_ACT_SECONDARY, "me-act-secondary") \
  X (9, KX_3GPP_CGEV_NW_DEACT_PRIMARY, "nw-deact-primary") \
  X (10, KX_3GPP_CGEV_ME_DEACT_PRIMARY, "me-deact-primary") \
  X (11, KX_3GPP_CGEV_NW_DEACT_SECONDARY, "nw-deact-secondary") \
  X (12, KX_3GPP_CGEV_ME_DEACT_SECONDARY, "me-deact-secondary") \
  X (13, KX_3GPP_CGEV_NW_DEACT_PDP, "nw-deact-pdp") \
  X (14, KX_3GPP_CGEV_ME_DEACT_PDP, "me-deact-pdp") \
  X (15, KX_3GPP_CGEV_NW_MODIFY, "nw-modify") \
  X (16, KX_3GPP_CGEV_ME_MODIFY, "me-modify") \
  X (17, KX_3GPP_CGEV_REJECT, "reject") \
  X (18, KX_3GPP_CGEV_NW_REACT, "nw-react")

/* The rest of the system calls this type's functions k_x3gpp_cgev_*. */
KX_DECLARE_ENUM_TYPE (KX3gppCgev, k_x3gpp_cgev, KX_3GPP_CGEV_ROWS)
#define KX_TYPE_3GPP_CGEV (k_x3gpp_cgev_get_type ())

#define KX_SMS_ENCODING_ROWS(X) \
  X (0, KX_SMS_ENCODING_UNKNOWN, "unknown") \
  X (1, KX_SMS_ENCODING_GSM7, "gsm7") \
  X (2, KX_SMS_ENCODING_8BIT, "8bit") \
  X (3, KX_SMS_ENCODING_UCS2, "ucs2")

KX_DECLARE_ENUM_TYPE (KXSmsEncoding, kx_sms_encoding, KX_SMS_ENCODING_ROWS)
#define KX_TYPE_SMS_ENCODING (kx_sms_encoding_get_type ())

/* The nick of a value: static text, NULL for a value outside the type. */
const char *k_x3gpp_cgev_get_string    (KX3gppCgev value);
const char *kx_sms_encoding_get_string (KXSmsEncoding value);

/* The text of a mask: the nick of the row equal to the whole mask, else
 * the nicks of its single bits joined by ", "; NULL when no row applies. */

/**
 * kx_flow_control_build_string_from_mask:
 * Returns: (transfer full) (nullable): a new text, freed with g_free()
 */
char *kx_flow_control_build_string_from_mask (KXFlowControl mask);

/**
 * kx_3gpp_cmer_mode_build_string_from_mask:
 * Returns: (transfer full) (nullable): a new text, freed with g_free()
 */
char *kx_3gpp_cmer_mode_build_string_from_mask (KX3gppCmerMode mask);

/**
 * kx_3gpp_cmer_ind_build_string_from_mask:
 * Returns: (transfer full) (nullable): a new text, freed with g_free()
 */
char *kx_3gpp_cmer_ind_build_string_from_mask (KX3gppCmerInd mask);

G_END_DECLS
