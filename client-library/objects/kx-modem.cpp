/* KXModem: the class and its property caches. */

#include "kx-modem.h"

#include "kx-client-runtime-private.h"

struct _KXModemPrivate {
  int unused;
};

G_DEFINE_TYPE_WITH_PRIVATE (KXModem, kx_modem, KX_GDBUS_TYPE_MODEM_PROXY)

static void
kx_modem_init (KXModem *self)
{
  self->priv = static_cast<KXModemPrivate *> (kx_modem_get_instance_private (self));
}

static void
kx_modem_class_init (KXModemClass *)
{
}
