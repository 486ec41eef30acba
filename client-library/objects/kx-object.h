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

/**
 * kx_object_get_modem:
 *
 * Returns: (transfer full) (nullable): NULL when the object lacks the interface
 */
KXModem         *kx_object_get_modem (KXObject *self);
/**
 * kx_object_peek_modem:
 *
 * Returns: (transfer none) (nullable):
 */
KXModem         *kx_object_peek_modem (KXObject *self);
/**
 * kx_object_get_modem_3gpp:
 *
 * Returns: (transfer full) (nullable): NULL when the object lacks the interface
 */
KXModem3gpp     *kx_object_get_modem_3gpp (KXObject *self);
/**
 * kx_object_peek_modem_3gpp:
 *
 * Returns: (transfer none) (nullable):
 */
KXModem3gpp     *kx_object_peek_modem_3gpp (KXObject *self);
/**
 * kx_object_get_modem_3gpp_ussd:
 *
 * Returns: (transfer full) (nullable): NULL when the object lacks the interface
 */
KXModem3gppUssd *kx_object_get_modem_3gpp_ussd (KXObject *self);
/**
 * kx_object_peek_modem_3gpp_ussd:
 *
 * Returns: (transfer none) (nullable):
 */
KXModem3gppUssd *kx_object_peek_modem_3gpp_ussd (KXObject *self);
/**
 * kx_object_get_modem_cdma:
 *
 * Returns: (transfer full) (nullable): NULL when the object lacks the interface
 */
KXModemCdma     *kx_object_get_modem_cdma (KXObject *self);
/**
 * kx_object_peek_modem_cdma:
 *
 * Returns: (transfer none) (nullable):
 */
KXModemCdma     *kx_object_peek_modem_cdma (KXObject *self);
/**
 * kx_object_get_modem_simple:
 *
 * Returns: (transfer full) (nullable): NULL when the object lacks the interface
 */
KXModemSimple   *kx_object_get_modem_simple (KXObject *self);
/**
 * kx_object_peek_modem_simple:
 *
 * Returns: (transfer none) (nullable):
 */
KXModemSimple   *kx_object_peek_modem_simple (KXObject *self);
/**
 * kx_object_get_modem_location:
 *
 * Returns: (transfer full) (nullable): NULL when the object lacks the interface
 */
KXModemLocation *kx_object_get_modem_location (KXObject *self);
/**
 * kx_object_peek_modem_location:
 *
 * Returns: (transfer none) (nullable):
 */
KXModemLocation *kx_object_peek_modem_location (KXObject *self);
/**
 * kx_object_get_modem_messaging:
 *
 * Returns: (transfer full) (nullable): NULL when the object lacks the interface
 */
KXModemMessaging *kx_object_get_modem_messaging (KXObject *self);
/**
 * kx_object_peek_modem_messaging:
 *
 * Returns: (transfer none) (nullable):
 */
KXModemMessaging *kx_object_peek_modem_messaging (KXObject *self);
/**
 * kx_object_get_modem_voice:
 *
 * Returns: (transfer full) (nullable): NULL when the object lacks the interface
 */
KXModemVoice    *kx_object_get_modem_voice (KXObject *self);
/**
 * kx_object_peek_modem_voice:
 *
 * Returns: (transfer none) (nullable):
 */
KXModemVoice    *kx_object_peek_modem_voice (KXObject *self);
/**
 * kx_object_get_modem_time:
 *
 * Returns: (transfer full) (nullable): NULL when the object lacks the interface
 */
KXModemTime     *kx_object_get_modem_time (KXObject *self);
/**
 * kx_object_peek_modem_time:
 *
 * Returns: (transfer none) (nullable):
 */
KXModemTime     *kx_object_peek_modem_time (KXObject *self);
/**
 * kx_object_get_modem_firmware:
 *
 * Returns: (transfer full) (nullable): NULL when the object lacks the interface
 */
KXModemFirmware *kx_object_get_modem_firmware (KXObject *self);
/**
 * kx_object_peek_modem_firmware:
 *
 * Returns: (transfer none) (nullable):
 */
KXModemFirmware *kx_object_peek_modem_firmware (KXObject *self);
/**
 * kx_object_get_modem_signal:
 *
 * Returns: (transfer full) (nullable): NULL when the object lacks the interface
 */
KXModemSignal   *kx_object_get_modem_signal (KXObject *self);
/**
 * kx_object_peek_modem_signal:
 *
 * Returns: (transfer none) (nullable):
 */
KXModemSignal   *kx_object_peek_modem_signal (KXObject *self);
/**
 * kx_object_get_modem_oma:
 *
 * Returns: (transfer full) (nullable): NULL when the object lacks the interface
 */
KXModemOma      *kx_object_get_modem_oma (KXObject *self);
/**
 * kx_object_peek_modem_oma:
 *
 * Returns: (transfer none) (nullable):
 */
KXModemOma      *kx_object_peek_modem_oma (KXObject *self);

G_END_DECLS

G_DEFINE_AUTOPTR_CLEANUP_FUNC (KXObject, g_object_unref)
