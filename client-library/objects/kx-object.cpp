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
 * row because the manager's proxy-type function built it so. */
#define CHECK_OBJECT(object)                                                   \
  KxGdbusObject *object = KX_GDBUS_OBJECT (self);                              \
  KX_RETURN_VAL_IF_FAIL_TEXT (KX_IS_OBJECT (object), "KX_IS_OBJECT (KX_GDBUS_OBJECT (self))", NULL)

#define OBJECT_INTERFACE(suffix, Type, generated)                              \
  Type *kx_object_get_##suffix (KXObject *self)                                \
  {                                                                            \
    CHECK_OBJECT (object);                                                     \
    return reinterpret_cast<Type *> (kx_gdbus_object_get_##generated (object)); \
  }                                                                            \
  Type *kx_object_peek_##suffix (KXObject *self)                               \
  {                                                                            \
    CHECK_OBJECT (object);                                                     \
    return reinterpret_cast<Type *> (kx_gdbus_object_peek_##generated (object)); \
  }

OBJECT_INTERFACE (modem_3gpp, KXModem3gpp, modem3gpp)
OBJECT_INTERFACE (modem_3gpp_ussd, KXModem3gppUssd, modem3gpp_ussd)
OBJECT_INTERFACE (modem_cdma, KXModemCdma, modem_cdma)
OBJECT_INTERFACE (modem_simple, KXModemSimple, modem_simple)
OBJECT_INTERFACE (modem_location, KXModemLocation, modem_location)
OBJECT_INTERFACE (modem_messaging, KXModemMessaging, modem_messaging)
OBJECT_INTERFACE (modem_voice, KXModemVoice, modem_voice)
OBJECT_INTERFACE (modem_time, KXModemTime, modem_time)
OBJECT_INTERFACE (modem_firmware, KXModemFirmware, modem_firmware)
OBJECT_INTERFACE (modem_signal, KXModemSignal, modem_signal)
OBJECT_INTERFACE (modem_oma, KXModemOma, modem_oma)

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
  CHECK_OBJECT (object);
  return checked_modem (__func__, kx_gdbus_object_get_modem (object));
}

KXModem *
kx_object_peek_modem (KXObject *self)
{
  CHECK_OBJECT (object);
  return checked_modem (__func__, kx_gdbus_object_peek_modem (object));
}
