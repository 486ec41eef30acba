#pragma once

/* The port layer's enumerations: where a port comes from, what it carries
 * and the roles of an AT port. KXPortType is not the client library's
 * KXModemPortType. */

#include "kx-enum-table.h"

G_BEGIN_DECLS

#define KX_PORT_SERIAL_AT_FLAG_ROWS(X) \
  X (0, KX_PORT_SERIAL_AT_FLAG_NONE, "none") \
  X (1, KX_PORT_SERIAL_AT_FLAG_PRIMARY, "primary") \
  X (2, KX_PORT_SERIAL_AT_FLAG_SECONDARY, "secondary") \
  X (4, KX_PORT_SERIAL_AT_FLAG_PPP, "ppp") \
  X (8, KX_PORT_SERIAL_AT_FLAG_GPS_CONTROL, "gps-control") \
  X (16, KX_PORT_SERIAL_AT_FLAG_NONE_NO_GENERIC, "none-no-generic")

KX_DECLARE_FLAGS_TYPE (KXPortSerialAtFlag, kx_port_serial_at_flag, KX_PORT_SERIAL_AT_FLAG_ROWS)
#define KX_TYPE_PORT_SERIAL_AT_FLAG (kx_port_serial_at_flag_get_type ())

#define KX_PORT_SUBSYS_ROWS(X) \
  X (0, KX_PORT_SUBSYS_UNKNOWN, "unknown") \
  X (1, KX_PORT_SUBSYS_TTY, "tty") \
  X (2, KX_PORT_SUBSYS_NET, "net") \
  X (3, KX_PORT_SUBSYS_USBMISC, "usbmisc") \
  X (4, KX_PORT_SUBSYS_UNIX, "unix") \
  X (5, KX_PORT_SUBSYS_RPMSG, "rpmsg") \
  X (6, KX_PORT_SUBSYS_WWAN, "wwan")

KX_DECLARE_ENUM_TYPE (KXPortSubsys, kx_port_subsys, KX_PORT_SUBSYS_ROWS)
#define KX_TYPE_PORT_SUBSYS (kx_port_subsys_get_type ())
#define KX_PORT_SUBSYS_LAST KX_PORT_SUBSYS_WWAN

#define KX_PORT_TYPE_ROWS(X) \
  X (0, KX_PORT_TYPE_UNKNOWN, "unknown") \
  X (1, KX_PORT_TYPE_IGNORED, "ignored") \
  X (2, KX_PORT_TYPE_NET, "net") \
  X (3, KX_PORT_TYPE_AT, "at") \
  X (4, KX_PORT_TYPE_QCDM, "qcdm") \
  X (5, KX_PORT_TYPE_GPS, "gps") \
  X (6, KX_PORT_TYPE_QMI, "qmi") \
  X (7, KX_PORT_TYPE_MBIM, "mbim") \
  X (8, KX_PORT_TYPE_AUDIO, "audio")

KX_DECLARE_ENUM_TYPE (KXPortType, kx_port_type, KX_PORT_TYPE_ROWS)
#define KX_TYPE_PORT_TYPE (kx_port_type_get_type ())
#define KX_PORT_TYPE_LAST KX_PORT_TYPE_AUDIO

/* The nick of a value: static text, NULL for a value outside the type. */
const char *kx_port_subsys_get_string (KXPortSubsys value);
const char *kx_port_type_get_string   (KXPortType value);

/* The text of a mask: the nick of the row equal to the whole mask, else
 * the nicks of its single bits joined by ", "; NULL when no row applies. */

/**
 * kx_port_serial_at_flag_build_string_from_mask:
 * Returns: (transfer full) (nullable): a new text, freed with g_free()
 */
char *kx_port_serial_at_flag_build_string_from_mask (KXPortSerialAtFlag mask);

G_END_DECLS
