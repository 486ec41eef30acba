/* KXObject: the object path and the typed interface accessors, all through
 * the generated object layer. */

#include "kx-object.h"

#include "kx-client-runtime-private.h"

G_DEFINE_TYPE (KXObject, kx_object, KX_GDBUS_TYPE_OBJECT_PROXY)

static void
kx_object_init (KXObject *)
{
}

static void
kx_object_class_init (KXObjectClass *)
{
}

const gchar *
kx_object_get_path (KXObject *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_OBJECT (self), NULL);
  return g_dbus_object_get_object_path (G_DBUS_OBJECT (self));
}

gchar *
kx_object_dup_path (KXObject *self)
{
  gchar *path = NULL;

  KX_RETURN_VAL_IF_FAIL (KX_IS_OBJECT (self), NULL);
  g_object_get (self, "g-object-path", &path, NULL);
  return path;
}

/* The interface accessors first cast to the generated object type, then
 * check the client type; the interface object has the client class of its
 * row because the manager's proxy-type function built it so. A row: the
 * public get_ and peek_, the client type, then the generated get_ and
 * peek_. */
#define OBJECT_INTERFACE(get, peek, Type, gdbus_get, gdbus_peek)               \
  Type *get (KXObject *self)                                                   \
  {                                                                            \
    KX_RETURN_VAL_IF_FAIL (KX_IS_OBJECT (KX_GDBUS_OBJECT (self)), NULL);       \
    return reinterpret_cast<Type *> (gdbus_get (KX_GDBUS_OBJECT (self)));      \
  }                                                                            \
  Type *peek (KXObject *self)                                                  \
  {                                                                            \
    KX_RETURN_VAL_IF_FAIL (KX_IS_OBJECT (KX_GDBUS_OBJECT (self)), NULL);       \
    return reinterpret_cast<Type *> (gdbus_peek (KX_GDBUS_OBJECT (self)));     \
  }

OBJECT_INTERFACE (kx_object_get_modem_3gpp, kx_object_peek_modem_3gpp, KXModem3gpp,
                  kx_gdbus_object_get_modem3gpp, kx_gdbus_object_peek_modem3gpp)
OBJECT_INTERFACE (kx_object_get_modem_3gpp_ussd, kx_object_peek_modem_3gpp_ussd, KXModem3gppUssd,
                  kx_gdbus_object_get_modem3gpp_ussd, kx_gdbus_object_peek_modem3gpp_ussd)
OBJECT_INTERFACE (kx_object_get_modem_cdma, kx_object_peek_modem_cdma, KXModemCdma,
                  kx_gdbus_object_get_modem_cdma, kx_gdbus_object_peek_modem_cdma)
OBJECT_INTERFACE (kx_object_get_modem_simple, kx_object_peek_modem_simple, KXModemSimple,
                  kx_gdbus_object_get_modem_simple, kx_gdbus_object_peek_modem_simple)
OBJECT_INTERFACE (kx_object_get_modem_location, kx_object_peek_modem_location, KXModemLocation,
                  kx_gdbus_object_get_modem_location, kx_gdbus_object_peek_modem_location)
OBJECT_INTERFACE (kx_object_get_modem_messaging, kx_object_peek_modem_messaging, KXModemMessaging,
                  kx_gdbus_object_get_modem_messaging, kx_gdbus_object_peek_modem_messaging)
OBJECT_INTERFACE (kx_object_get_modem_voice, kx_object_peek_modem_voice, KXModemVoice,
                  kx_gdbus_object_get_modem_voice, kx_gdbus_object_peek_modem_voice)
OBJECT_INTERFACE (kx_object_get_modem_time, kx_object_peek_modem_time, KXModemTime,
                  kx_gdbus_object_get_modem_time, kx_gdbus_object_peek_modem_time)
OBJECT_INTERFACE (kx_object_get_modem_firmware, kx_object_peek_modem_firmware, KXModemFirmware,
                  kx_gdbus_object_get_modem_firmware, kx_gdbus_object_peek_modem_firmware)
OBJECT_INTERFACE (kx_object_get_modem_signal, kx_object_peek_modem_signal, KXModemSignal,
                  kx_gdbus_object_get_modem_signal, kx_gdbus_object_peek_modem_signal)
OBJECT_INTERFACE (kx_object_get_modem_oma, kx_object_peek_modem_oma, KXModemOma,
                  kx_gdbus_object_get_modem_oma, kx_gdbus_object_peek_modem_oma)

/* The modem accessors also check what they hand out: an object without a
 * modem interface is worth a warning, as the modem is what callers want. */
static KXModem *
checked_modem (const char *func, KxGdbusModem *modem)
{
  if (!KX_IS_MODEM (modem))
    g_warn_message (G_LOG_DOMAIN, __FILE__, __LINE__, func, "KX_IS_MODEM (modem)");
  return reinterpret_cast<KXModem *> (modem);
}

KXModem *
kx_object_get_modem (KXObject *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_OBJECT (KX_GDBUS_OBJECT (self)), NULL);
  return checked_modem (__func__, kx_gdbus_object_get_modem (KX_GDBUS_OBJECT (self)));
}

KXModem *
kx_object_peek_modem (KXObject *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_OBJECT (KX_GDBUS_OBJECT (self)), NULL);
  return checked_modem (__func__, kx_gdbus_object_peek_modem (KX_GDBUS_OBJECT (self)));
}
