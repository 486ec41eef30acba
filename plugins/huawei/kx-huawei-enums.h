#pragma once

/* Registered types of the Huawei parsers, in the pattern of the shared
 * vocabulary's enumerations. */

#include "kx-enum-table.h"

G_BEGIN_DECLS

/* The role of one port in a ^GETPORTMODE answer. */
#define KX_HUAWEI_PORT_MODE_ROWS(X) \
  X (0, KX_HUAWEI_PORT_MODE_NONE, "none") \
  X (1, KX_HUAWEI_PORT_MODE_PCUI, "pcui") \
  X (2, KX_HUAWEI_PORT_MODE_MODEM, "modem") \
  X (3, KX_HUAWEI_PORT_MODE_DIAG, "diag") \
  X (4, KX_HUAWEI_PORT_MODE_GPS, "gps") \
  X (5, KX_HUAWEI_PORT_MODE_NET, "net") \
  X (6, KX_HUAWEI_PORT_MODE_CDROM, "cdrom") \
  X (7, KX_HUAWEI_PORT_MODE_SD, "sd") \
  X (8, KX_HUAWEI_PORT_MODE_BT, "bt") \
  X (9, KX_HUAWEI_PORT_MODE_SHELL, "shell")

KX_DECLARE_ENUM_TYPE (KXHuaweiPortMode, kx_huawei_port_mode, KX_HUAWEI_PORT_MODE_ROWS)
#define KX_TYPE_HUAWEI_PORT_MODE (kx_huawei_port_mode_get_type ())

/* The nick of a value: static text, NULL for a value outside the type. */
const char *kx_huawei_port_mode_get_string (KXHuaweiPortMode value);

G_END_DECLS
