/* The port layer's registered enumeration and flag types. */

#include "kx-port-enums.h"

KX_DEFINE_FLAGS_TYPE (KXPortSerialAtFlag, kx_port_serial_at_flag, kx_port_serial_at_flag_build_string_from_mask, KX_PORT_SERIAL_AT_FLAG_ROWS)
KX_DEFINE_ENUM_TYPE (KXPortSubsys, kx_port_subsys, kx_port_subsys_get_string, KX_PORT_SUBSYS_ROWS)
KX_DEFINE_ENUM_TYPE (KXPortType, kx_port_type, kx_port_type_get_string, KX_PORT_TYPE_ROWS)
