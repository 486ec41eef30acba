#pragma once

/* The base of every port: one device node or socket through which a modem is
 * reached. It records the device name, kernel subsystem and port type, the
 * "connected" flag (in use for data, so not for control) and the kernel
 * device of the port. Implements KXLogObject: a port is named
 * "DEVICE/TYPE" ("ttyUSB2/at"). */

#include <glib-object.h>

#include "kx-kernel-device.h"
#include "kx-log-object.h"
#include "kx-port-enums.h"

G_BEGIN_DECLS

#define KX_TYPE_PORT (kx_port_get_type ())
G_DECLARE_DERIVABLE_TYPE (KXPort, kx_port, KX, PORT, GObject)

struct _KXPortClass {
  GObjectClass parent_class;
};

const gchar    *kx_port_get_device         (KXPort *self);
KXPortSubsys    kx_port_get_subsys         (KXPort *self);
KXPortType      kx_port_get_port_type      (KXPort *self);
gboolean        kx_port_get_connected      (KXPort *self);
/* Notifies "connected" and logs only when the value changes. */
void            kx_port_set_connected      (KXPort *self, gboolean connected);
/* Borrowed; set once, with the "kernel-device" property. */
KXKernelDevice *kx_port_peek_kernel_device (KXPort *self);

G_END_DECLS
