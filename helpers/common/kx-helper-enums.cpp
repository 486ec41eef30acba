/*
 * Instantiates, from the row lists declared in the header, three flags types with their
 * mask-to-text builders and two enum types with their nick lookups, the cgev one under its
 * k_x3gpp_cgev prefix.
 */
#include "kx-helper-enums.h"

KX_DEFINE_FLAGS_TYPE (KXFlowControl, kx_flow_control, kx_flow_control_build_string_from_mask, KX_FLOW_CONTROL_ROWS)
KX_DEFINE_FLAGS_TYPE (KX3gppCmerMode, kx_3gpp_cmer_mode, kx_3gpp_cmer_mode_build_string_from_mask, KX_3GPP_CMER_MODE_ROWS)
KX_DEFINE_FLAGS_TYPE (KX3gppCmerInd, kx_3gpp_cmer_ind, kx_3gpp_cmer_ind_build_string_from_mask, KX_3GPP_CMER_IND_ROWS)
KX_DEFINE_ENUM_TYPE (KX3gppCgev, k_x3gpp_cgev, k_x3gpp_cgev_get_string, KX_3GPP_CGEV_ROWS)
KX_DEFINE_ENUM_TYPE (KXSmsEncoding, kx_sms_encoding, kx_sms_encoding_get_string, KX_SMS_ENCODING_ROWS)
