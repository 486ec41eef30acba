#pragma once

/* KXModemSimple: the client object of a modem's simple-connect interface
 * ("org.freedesktop.Kolvex1.Modem.Simple"). Connects in one step and hands
 * back the resulting bearer as a KXBearer, disconnects a bearer by its path
 * and fetches a status summary. The interface has no properties. */

#include "kx-bearer.h"
#include "kx-gdbus-modem.h"
#include "kx-simple-connect-properties.h"
#include "kx-simple-status.h"

G_BEGIN_DECLS

#define KX_TYPE_MODEM_SIMPLE (kx_modem_simple_get_type ())
#define KX_MODEM_SIMPLE(o) (G_TYPE_CHECK_INSTANCE_CAST ((o), KX_TYPE_MODEM_SIMPLE, KXModemSimple))
#define KX_MODEM_SIMPLE_CLASS(k) (G_TYPE_CHECK_CLASS_CAST ((k), KX_TYPE_MODEM_SIMPLE, KXModemSimpleClass))
#define KX_IS_MODEM_SIMPLE(o) (G_TYPE_CHECK_INSTANCE_TYPE ((o), KX_TYPE_MODEM_SIMPLE))
#define KX_IS_MODEM_SIMPLE_CLASS(k) (G_TYPE_CHECK_CLASS_TYPE ((k), KX_TYPE_MODEM_SIMPLE))
#define KX_MODEM_SIMPLE_GET_CLASS(o) (G_TYPE_INSTANCE_GET_CLASS ((o), KX_TYPE_MODEM_SIMPLE, KXModemSimpleClass))

typedef struct _KXModemSimple KXModemSimple;
typedef struct _KXModemSimpleClass KXModemSimpleClass;

struct _KXModemSimple {
  KxGdbusModemSimpleProxy parent;
};

struct _KXModemSimpleClass {
  KxGdbusModemSimpleProxyClass parent;
};

GType kx_modem_simple_get_type (void);

const gchar *kx_modem_simple_get_path (KXModemSimple *self);
gchar       *kx_modem_simple_dup_path (KXModemSimple *self);

/* The bearer that Connect names, a new KXBearer the caller releases. */
void      kx_modem_simple_connect (KXModemSimple *self, KXSimpleConnectProperties *properties,
                                   GCancellable *cancellable, GAsyncReadyCallback callback,
                                   gpointer user_data);
/**
 * kx_modem_simple_connect_finish:
 *
 * Returns: (transfer full):
 */
KXBearer *kx_modem_simple_connect_finish (KXModemSimple *self, GAsyncResult *res, GError **error);
/**
 * kx_modem_simple_connect_sync:
 *
 * Returns: (transfer full):
 */
KXBearer *kx_modem_simple_connect_sync (KXModemSimple *self, KXSimpleConnectProperties *properties,
                                        GCancellable *cancellable, GError **error);

/* bearer: the bearer's object path; NULL is sent as "/". */
void     kx_modem_simple_disconnect (KXModemSimple *self, const gchar *bearer,
                                     GCancellable *cancellable, GAsyncReadyCallback callback,
                                     gpointer user_data);
gboolean kx_modem_simple_disconnect_finish (KXModemSimple *self, GAsyncResult *res, GError **error);
gboolean kx_modem_simple_disconnect_sync (KXModemSimple *self, const gchar *bearer,
                                          GCancellable *cancellable, GError **error);

void            kx_modem_simple_get_status (KXModemSimple *self, GCancellable *cancellable,
                                            GAsyncReadyCallback callback, gpointer user_data);
/**
 * kx_modem_simple_get_status_finish:
 *
 * Returns: (transfer full):
 */
KXSimpleStatus *kx_modem_simple_get_status_finish (KXModemSimple *self, GAsyncResult *res,
                                                   GError **error);
/**
 * kx_modem_simple_get_status_sync:
 *
 * Returns: (transfer full):
 */
KXSimpleStatus *kx_modem_simple_get_status_sync (KXModemSimple *self, GCancellable *cancellable,
                                                 GError **error);

G_END_DECLS

G_DEFINE_AUTOPTR_CLEANUP_FUNC (KXModemSimple, g_object_unref)
