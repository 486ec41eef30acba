/* KXSms: plain reads from the proxy's cache and two forwarded operations. */

#include "kx-sms.h"

#include "kx-client-runtime-private.h"

// Makes KXSms a subclass of the generated SMS proxy and defines kx_sms_get_type; the empty init
// functions below are required by this macro.
G_DEFINE_TYPE (KXSms, kx_sms, KX_GDBUS_TYPE_SMS_PROXY)

static void
kx_sms_init (KXSms *)
{
}

static void
kx_sms_class_init (KXSmsClass *)
{
}

const gchar *
kx_sms_get_path (KXSms *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_SMS (self), NULL);
  // The type check keeps any object that is not a KXSms away from kx::proxy_path.
  return kx::proxy_path (self);
}

gchar *
kx_sms_dup_path (KXSms *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_SMS (self), NULL);
  return kx::proxy_dup_path (self);
}

/* The five text properties: get_ borrowed and dup_ copied, empty reads NULL.
 * Each row names the public pair and the generated pair it reads. */
#define SMS_TEXT(get, dup, gdbus_get, gdbus_dup) \
  KX_CLIENT_TEXT_PROPERTY (KXSms, KX_IS_SMS, KX_GDBUS_SMS, get, dup, gdbus_get, gdbus_dup)

// The two timestamp rows return the service's text unchanged; nothing here parses them.
SMS_TEXT (kx_sms_get_text, kx_sms_dup_text,
          kx_gdbus_sms_get_text, kx_gdbus_sms_dup_text)
SMS_TEXT (kx_sms_get_number, kx_sms_dup_number,
          kx_gdbus_sms_get_number, kx_gdbus_sms_dup_number)
SMS_TEXT (kx_sms_get_smsc, kx_sms_dup_smsc,
          kx_gdbus_sms_get_smsc, kx_gdbus_sms_dup_smsc)
SMS_TEXT (kx_sms_get_timestamp, kx_sms_dup_timestamp,
          kx_gdbus_sms_get_timestamp, kx_gdbus_sms_dup_timestamp)
SMS_TEXT (kx_sms_get_discharge_timestamp, kx_sms_dup_discharge_timestamp,
          kx_gdbus_sms_get_discharge_timestamp, kx_gdbus_sms_dup_discharge_timestamp)

/* The bytes of a Data value; the proxy only keeps values of the described
 * type, the check keeps a stray one from reaching the fixed-array read. */
static const guint8 *
data_bytes (GVariant *data, gsize *n_bytes)
{
  *n_bytes = 0;
  // A Data value of any other type gives NULL with *n_bytes still 0, so callers treat it as having
  // no bytes.
  if (!g_variant_is_of_type (data, G_VARIANT_TYPE_BYTESTRING))
    return NULL;
  // An element size of 1 matches "ay". The pointer points into the variant's own memory, so it
  // stays valid only while the variant is alive.
  return static_cast<const guint8 *> (g_variant_get_fixed_array (data, n_bytes, 1));
}

const guint8 *
kx_sms_get_data (KXSms *self, gsize *data_len)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_SMS (self), NULL);
  // Unlike dup_data, this function needs somewhere to store the length.
  KX_RETURN_VAL_IF_FAIL (data_len != NULL, NULL);

  // This is the cached value itself and is not unreffed here, because the returned bytes point
  // into it.
  GVariant *data = kx_gdbus_sms_get_data (KX_GDBUS_SMS (self));
  if (data == NULL)
    return NULL;
  gsize n = 0;
  const guint8 *bytes = data_bytes (data, &n);
  *data_len = n;
  // An empty or mistyped Data sets *data_len to 0 and returns NULL. A missing Data leaves
  // *data_len unchanged, so only a length preset by the caller tells the two cases apart.
  return n > 0 ? bytes : NULL;
}

guint8 *
kx_sms_dup_data (KXSms *self, gsize *data_len)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_SMS (self), NULL);

  // This reference is released when the function returns, so the bytes must be copied before then.
  g_autoptr (GVariant) data = kx_gdbus_sms_dup_data (KX_GDBUS_SMS (self));
  if (data == NULL)
    return NULL;
  gsize n = 0;
  const guint8 *bytes = data_bytes (data, &n);
  if (data_len != NULL)
    *data_len = n;
  // g_memdup2 takes a gsize length. For example, n = 0 allocates nothing and returns NULL.
  return n > 0 ? static_cast<guint8 *> (g_memdup2 (bytes, n)) : NULL;
}

/* Validity "(uv)": the type, and the inner value. */
static KXSmsValidityType
validity_read (KXSms *self, GVariant **inner)
{
  // The function's own reference is dropped at return. The "v" read below gives *inner a separate
  // reference, which both callers release through g_autoptr.
  g_autoptr (GVariant) validity = kx_gdbus_sms_dup_validity (KX_GDBUS_SMS (self));
  guint type = KX_SMS_VALIDITY_TYPE_UNKNOWN;

  // A missing or mistyped value returns UNKNOWN and leaves *inner untouched, so callers must set
  // it to NULL first.
  if (validity == NULL || !g_variant_is_of_type (validity, G_VARIANT_TYPE ("(uv)")))
    return KX_SMS_VALIDITY_TYPE_UNKNOWN;
  g_variant_get (validity, "(uv)", &type, inner);
  // The raw number is cast without a range check, so a number outside the enum reaches the caller
  // as it is.
  return (KXSmsValidityType) type;
}

KXSmsValidityType
kx_sms_get_validity_type (KXSms *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_SMS (self), KX_SMS_VALIDITY_TYPE_UNKNOWN);
  g_autoptr (GVariant) inner = NULL;
  // The inner value is not needed here; g_autoptr releases it.
  return validity_read (self, &inner);
}

/* Only the relative validity is read here; its value comes from the service
 * and is taken only when it is the unsigned number it should be. */
guint
kx_sms_get_validity_relative (KXSms *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_SMS (self), 0);
  g_autoptr (GVariant) inner = NULL;
  // The type test must come first. On the UNKNOWN path inner is still NULL, and only a RELATIVE
  // result guarantees that inner was filled.
  if (validity_read (self, &inner) != KX_SMS_VALIDITY_TYPE_RELATIVE ||
      !g_variant_is_of_type (inner, G_VARIANT_TYPE_UINT32))
    return 0;
  return g_variant_get_uint32 (inner);
}

gint
kx_sms_get_class (KXSms *self)
{
  // When the type check fails it returns -1.
  KX_RETURN_VAL_IF_FAIL (KX_IS_SMS (self), -1);
  return kx_gdbus_sms_get_class (KX_GDBUS_SMS (self));
}

guint
kx_sms_get_message_reference (KXSms *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_SMS (self), 0);
  return kx_gdbus_sms_get_message_reference (KX_GDBUS_SMS (self));
}

gboolean
kx_sms_get_delivery_report_request (KXSms *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_SMS (self), FALSE);
  return kx_gdbus_sms_get_delivery_report_request (KX_GDBUS_SMS (self));
}

KXSmsDeliveryState
kx_sms_get_delivery_state (KXSms *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_SMS (self), KX_SMS_DELIVERY_STATE_UNKNOWN);
  // The generated integer is cast straight to the enum, the same way as the state, storage, PDU
  // and CDMA reads below.
  return (KXSmsDeliveryState) kx_gdbus_sms_get_delivery_state (KX_GDBUS_SMS (self));
}

KXSmsState
kx_sms_get_state (KXSms *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_SMS (self), KX_SMS_STATE_UNKNOWN);
  return (KXSmsState) kx_gdbus_sms_get_state (KX_GDBUS_SMS (self));
}

KXSmsStorage
kx_sms_get_storage (KXSms *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_SMS (self), KX_SMS_STORAGE_UNKNOWN);
  return (KXSmsStorage) kx_gdbus_sms_get_storage (KX_GDBUS_SMS (self));
}

KXSmsPduType
kx_sms_get_pdu_type (KXSms *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_SMS (self), KX_SMS_PDU_TYPE_UNKNOWN);
  return (KXSmsPduType) kx_gdbus_sms_get_pdu_type (KX_GDBUS_SMS (self));
}

KXSmsCdmaTeleserviceId
kx_sms_get_teleservice_id (KXSms *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_SMS (self), KX_SMS_CDMA_TELESERVICE_ID_UNKNOWN);
  return (KXSmsCdmaTeleserviceId) kx_gdbus_sms_get_teleservice_id (KX_GDBUS_SMS (self));
}

KXSmsCdmaServiceCategory
kx_sms_get_service_category (KXSms *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_SMS (self), KX_SMS_CDMA_SERVICE_CATEGORY_UNKNOWN);
  return (KXSmsCdmaServiceCategory) kx_gdbus_sms_get_service_category (KX_GDBUS_SMS (self));
}

/* Operations: each form forwards to the generated call on self. */

void
kx_sms_send (KXSms *self, GCancellable *cancellable, GAsyncReadyCallback callback,
             gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_SMS (self));
  // Send carries no arguments besides the object.
  kx_gdbus_sms_call_send (KX_GDBUS_SMS (self), cancellable, callback, user_data);
}

gboolean
kx_sms_send_finish (KXSms *self, GAsyncResult *res, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_SMS (self), FALSE);
  return kx_gdbus_sms_call_send_finish (KX_GDBUS_SMS (self), res, error);
}

gboolean
kx_sms_send_sync (KXSms *self, GCancellable *cancellable, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_SMS (self), FALSE);
  return kx_gdbus_sms_call_send_sync (KX_GDBUS_SMS (self), cancellable, error);
}

void
kx_sms_store (KXSms *self, KXSmsStorage storage, GCancellable *cancellable,
              GAsyncReadyCallback callback, gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_SMS (self));
  // The storage enum goes to the generated call as its argument.
  kx_gdbus_sms_call_store (KX_GDBUS_SMS (self), storage, cancellable, callback, user_data);
}

gboolean
kx_sms_store_finish (KXSms *self, GAsyncResult *res, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_SMS (self), FALSE);
  // On failure it returns FALSE and fills error from the reply.
  return kx_gdbus_sms_call_store_finish (KX_GDBUS_SMS (self), res, error);
}

gboolean
kx_sms_store_sync (KXSms *self, KXSmsStorage storage, GCancellable *cancellable, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_SMS (self), FALSE);
  // Blocks the calling thread until the reply arrives or cancellable fires.
  return kx_gdbus_sms_call_store_sync (KX_GDBUS_SMS (self), storage, cancellable, error);
}
