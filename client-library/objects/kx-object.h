#pragma once

/* KXObject: one object the service exports (in practice one modem), as the
 * manager lists it: typed access to its modem interface objects. */

#include "kx-modem.h"
#include "kx-modem-3gpp.h"
#include "kx-modem-3gpp-ussd.h"
#include "kx-modem-cdma.h"
#include "kx-modem-firmware.h"
#include "kx-modem-location.h"
#include "kx-modem-messaging.h"
#include "kx-modem-oma.h"
#include "kx-modem-signal.h"
#include "kx-modem-simple.h"
#include "kx-modem-time.h"
#include "kx-modem-voice.h"

G_BEGIN_DECLS

#define KX_TYPE_OBJECT (kx_object_get_type ())
#define KX_OBJECT(o) (G_TYPE_CHECK_INSTANCE_CAST ((o), KX_TYPE_OBJECT, KXObject))
#define KX_OBJECT_CLASS(k) (G_TYPE_CHECK_CLASS_CAST ((k), KX_TYPE_OBJECT, KXObjectClass))
#define KX_IS_OBJECT(o) (G_TYPE_CHECK_INSTANCE_TYPE ((o), KX_TYPE_OBJECT))
#define KX_IS_OBJECT_CLASS(k) (G_TYPE_CHECK_CLASS_TYPE ((k), KX_TYPE_OBJECT))
#define KX_OBJECT_GET_CLASS(o) (G_TYPE_INSTANCE_GET_CLASS ((o), KX_TYPE_OBJECT, KXObjectClass))

typedef struct _KXObject KXObject;
typedef struct _KXObjectClass KXObjectClass;

struct _KXObject {
  KxGdbusObjectProxy parent;
};

struct _KXObjectClass {
  KxGdbusObjectProxyClass parent;
};

GType kx_object_get_type (void);

const gchar *kx_object_get_path (KXObject *self);
gchar       *kx_object_dup_path (KXObject *self);

KXModem         *kx_object_get_modem (KXObject *self);
KXModem         *kx_object_peek_modem (KXObject *self);
KXModem3gpp     *kx_object_get_modem_3gpp (KXObject *self);
KXModem3gpp     *kx_object_peek_modem_3gpp (KXObject *self);
KXModem3gppUssd *kx_object_get_modem_3gpp_ussd (KXObject *self);
KXModem3gppUssd *kx_object_peek_modem_3gpp_ussd (KXObject *self);
KXModemCdma     *kx_object_get_modem_cdma (KXObject *self);
KXModemCdma     *kx_object_peek_modem_cdma (KXObject *self);
KXModemSimple   *kx_object_get_modem_simple (KXObject *self);
KXModemSimple   *kx_object_peek_modem_simple (KXObject *self);
KXModemLocation *kx_object_get_modem_location (KXObject *self);
KXModemLocation *kx_object_peek_modem_location (KXObject *self);
KXModemMessaging *kx_object_get_modem_messaging (KXObject *self);
KXModemMessaging *kx_object_peek_modem_messaging (KXObject *self);
KXModemVoice    *kx_object_get_modem_voice (KXObject *self);
KXModemVoice    *kx_object_peek_modem_voice (KXObject *self);
KXModemTime     *kx_object_get_modem_time (KXObject *self);
KXModemTime     *kx_object_peek_modem_time (KXObject *self);
KXModemFirmware *kx_object_get_modem_firmware (KXObject *self);
KXModemFirmware *kx_object_peek_modem_firmware (KXObject *self);
KXModemSignal   *kx_object_get_modem_signal (KXObject *self);
KXModemSignal   *kx_object_peek_modem_signal (KXObject *self);
KXModemOma      *kx_object_get_modem_oma (KXObject *self);
KXModemOma      *kx_object_peek_modem_oma (KXObject *self);

G_END_DECLS

G_DEFINE_AUTOPTR_CLEANUP_FUNC (KXObject, g_object_unref)
