#pragma once

/* KXModem: the client object of a modem's main interface
 * ("org.freedesktop.Kolvex1.Modem"), made by the manager for every modem
 * object. */

#include "kx-gdbus-modem.h"

G_BEGIN_DECLS

#define KX_TYPE_MODEM (kx_modem_get_type ())
#define KX_MODEM(o) (G_TYPE_CHECK_INSTANCE_CAST ((o), KX_TYPE_MODEM, KXModem))
#define KX_MODEM_CLASS(k) (G_TYPE_CHECK_CLASS_CAST ((k), KX_TYPE_MODEM, KXModemClass))
#define KX_IS_MODEM(o) (G_TYPE_CHECK_INSTANCE_TYPE ((o), KX_TYPE_MODEM))
#define KX_IS_MODEM_CLASS(k) (G_TYPE_CHECK_CLASS_TYPE ((k), KX_TYPE_MODEM))
#define KX_MODEM_GET_CLASS(o) (G_TYPE_INSTANCE_GET_CLASS ((o), KX_TYPE_MODEM, KXModemClass))

typedef struct _KXModem KXModem;
typedef struct _KXModemClass KXModemClass;
typedef struct _KXModemPrivate KXModemPrivate;

struct _KXModem {
  KxGdbusModemProxy parent;
  KXModemPrivate *priv;
};

struct _KXModemClass {
  KxGdbusModemProxyClass parent;
};

GType kx_modem_get_type (void);

G_END_DECLS

G_DEFINE_AUTOPTR_CLEANUP_FUNC (KXModem, g_object_unref)
