/*
 * Instantiates the port-mode enumeration type and its nick lookup from the row table.
 */
#include "kx-huawei-enums.h"

KX_DEFINE_ENUM_TYPE (KXHuaweiPortMode, kx_huawei_port_mode, kx_huawei_port_mode_get_string, KX_HUAWEI_PORT_MODE_ROWS)
