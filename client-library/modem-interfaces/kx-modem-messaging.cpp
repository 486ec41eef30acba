/* KXModemMessaging: the supported storages as a cached array, the messages
 * as KXSms children, Create's reply as a child, Delete forwarded. */

#include "kx-modem-messaging.h"

#include "kx-client-runtime-private.h"
#include "kx-common-lists.h"

// Holds one cache slot for each entry of cache_specs. The array size must match the spec count,
// because cache_table hands this array out as the storage for slots indexed by the enum below.
struct _KXModemMessagingPrivate {
  kx::PropertyCache caches[1];
};

// The parent type is the generated messaging proxy, so every KX_GDBUS_MODEM_MESSAGING cast below
// works on self directly. The default storage and the Messages paths are read from the proxy's own
// properties.
G_DEFINE_TYPE_WITH_PRIVATE (KXModemMessaging, kx_modem_messaging,
                            KX_GDBUS_TYPE_MODEM_MESSAGING_PROXY)

enum { CACHE_SUPPORTED_STORAGES };

/* Cannot fail: a missing or empty list is no array. */
static gpointer
storages_from_variant (GVariant *value, GError **)
{
  // The error out-parameter is never touched here. The returned array becomes the cached value,
  // and the spec below releases it with g_array_unref.
  return kx_common_sms_storages_variant_to_garray (value);
}

// An entry's position must equal the enum value used to read it: this one is index 0,
// CACHE_SUPPORTED_STORAGES. The two trailing NULLs give it no message formats, unlike the signal
// specs.
static const kx::CacheSpec cache_specs[] = {
  { "supported-storages", storages_from_variant, (GDestroyNotify) g_array_unref, NULL, NULL },
};

// The lambda lets the shared cache code reach this instance's caches array from an untyped
// pointer. Because the count comes from G_N_ELEMENTS, adding a spec also needs a new enum value
// and a larger caches array.
static const kx::CacheTable cache_table = {
  cache_specs, G_N_ELEMENTS (cache_specs),
  [] (gpointer self) { return KX_MODEM_MESSAGING (self)->priv->caches; },
};

// The child helpers receive the KXSms GType getter and the interface name; list and create both
// use this same value.
static const kx::ChildKind sms_kind = { kx_sms_get_type, "org.freedesktop.Kolvex1.Sms" };

static void
kx_modem_messaging_init (KXModemMessaging *self)
{
  // priv must be set before caches_init, because the table's lambda reaches the caches through
  // self->priv.
  self->priv = static_cast<KXModemMessagingPrivate *> (kx_modem_messaging_get_instance_private (self));
  kx::caches_init (&cache_table, self);
}

/* Dispose and finalize are the cache table's: they release the values. */
static void
kx_modem_messaging_class_init (KXModemMessagingClass *klass)
{
  // Init and this class hook are given the same cache_table, so the slots each instance sets up
  // match the ones the class handlers release.
  kx::cache_table_install (G_OBJECT_CLASS (klass), &cache_table);
}

const gchar *
kx_modem_messaging_get_path (KXModemMessaging *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_MESSAGING (self), NULL);
  // The const return is not the caller's to free; dup_path below returns a gchar * that is.
  return kx::proxy_path (self);
}

gchar *
kx_modem_messaging_dup_path (KXModemMessaging *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_MESSAGING (self), NULL);
  return kx::proxy_dup_path (self);
}

gboolean
kx_modem_messaging_get_supported_storages (KXModemMessaging *self, KXSmsStorage **storages,
                                           guint *n_storages)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_MESSAGING (self), FALSE);
  KX_RETURN_VAL_IF_FAIL (storages != NULL, FALSE);
  KX_RETURN_VAL_IF_FAIL (n_storages != NULL, FALSE);
  // The typed out-pointer goes in as a gpointer * so the shared helper can fill it for any element
  // type. The elements must be the KXSmsStorage values that storages_from_variant put in the
  // array.
  return kx::cache_get_array (&cache_table, self, CACHE_SUPPORTED_STORAGES,
                              reinterpret_cast<gpointer *> (storages), n_storages);
}

gboolean
kx_modem_messaging_peek_supported_storages (KXModemMessaging *self,
                                            const KXSmsStorage **storages, guint *n_storages)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_MESSAGING (self), FALSE);
  KX_RETURN_VAL_IF_FAIL (storages != NULL, FALSE);
  KX_RETURN_VAL_IF_FAIL (n_storages != NULL, FALSE);
  // elements is a local, so *storages is written only after the peek succeeds. On FALSE the
  // caller's pointer keeps its old value.
  gpointer elements = NULL;
  if (!kx::cache_peek_array (&cache_table, self, CACHE_SUPPORTED_STORAGES, &elements, n_storages))
    return FALSE;
  *storages = static_cast<const KXSmsStorage *> (elements);
  return TRUE;
}

KXSmsStorage
kx_modem_messaging_get_default_storage (KXModemMessaging *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_MESSAGING (self), KX_SMS_STORAGE_UNKNOWN);
  // This value is read from the proxy each time and is not cached. The cast takes the service's
  // number as a KXSmsStorage as it stands.
  return (KXSmsStorage) kx_gdbus_modem_messaging_get_default_storage (
    KX_GDBUS_MODEM_MESSAGING (self));
}

/* Listing: one KXSms per path of Messages, built one after the other. */

void
kx_modem_messaging_list (KXModemMessaging *self, GCancellable *cancellable,
                         GAsyncReadyCallback callback, gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_MODEM_MESSAGING (self));
  // The Messages paths are read once, when the call is made, so messages that appear later are not
  // in the result.
  kx::children_new (self, sms_kind,
                    kx_gdbus_modem_messaging_dup_messages (KX_GDBUS_MODEM_MESSAGING (self)),
                    cancellable, callback, user_data);
}

GList *
kx_modem_messaging_list_finish (KXModemMessaging *self, GAsyncResult *res, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_MESSAGING (self), NULL);
  // NULL comes back both on error and when there are no messages, so callers must check error to
  // tell the two apart.
  return static_cast<GList *> (g_task_propagate_pointer (G_TASK (res), error));
}

GList *
kx_modem_messaging_list_sync (KXModemMessaging *self, GCancellable *cancellable, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_MESSAGING (self), NULL);
  // g_auto frees the path vector when the function returns, after children_new_sync has used it.
  g_auto (GStrv) paths = kx_gdbus_modem_messaging_dup_messages (KX_GDBUS_MODEM_MESSAGING (self));
  return kx::children_new_sync (self, sms_kind, paths, cancellable, error);
}

/* Creation: Create's reply path becomes a KXSms. */

static gboolean
create_finish (gpointer proxy, gchar **path, GAsyncResult *res, GError **error)
{
  // Adapts the generated finish call to the untyped proxy signature that the reply-child helper
  // calls. It writes the reply's object path into *path.
  return kx_gdbus_modem_messaging_call_create_finish (KX_GDBUS_MODEM_MESSAGING (proxy), path, res,
                                                      error);
}

void
kx_modem_messaging_create (KXModemMessaging *self, KXSmsProperties *properties,
                           GCancellable *cancellable, GAsyncReadyCallback callback,
                           gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_MODEM_MESSAGING (self));
  /* Without a request there is nothing to send: a caller's mistake. */
  KX_RETURN_IF_FAIL (KX_IS_SMS_PROPERTIES (properties));

  // The task is built before the call so it can travel as the call's user data. reply_child_ready
  // receives it along with the reply, and create_finish later takes the KXSms out of it.
  GTask *task = kx::reply_child_task_new (self, sms_kind, create_finish, cancellable, callback,
                                          user_data);
  // g_autoptr drops this reference when the function returns, which is after the call has been
  // issued with the dictionary.
  g_autoptr (GVariant) dictionary = kx_sms_properties_get_dictionary (properties);
  kx_gdbus_modem_messaging_call_create (KX_GDBUS_MODEM_MESSAGING (self), dictionary, cancellable,
                                        kx::reply_child_ready, task);
}

KXSms *
kx_modem_messaging_create_finish (KXModemMessaging *self, GAsyncResult *res, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_MESSAGING (self), NULL);
  return static_cast<KXSms *> (g_task_propagate_pointer (G_TASK (res), error));
}

KXSms *
kx_modem_messaging_create_sync (KXModemMessaging *self, KXSmsProperties *properties,
                                GCancellable *cancellable, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_MESSAGING (self), NULL);
  KX_RETURN_VAL_IF_FAIL (KX_IS_SMS_PROPERTIES (properties),
                         NULL);

  g_autoptr (GVariant) dictionary = kx_sms_properties_get_dictionary (properties);
  // path starts as NULL, so reply_child_sync receives NULL when the call yields no path. error is
  // handed on as it is.
  gchar *path = NULL;
  kx_gdbus_modem_messaging_call_create_sync (KX_GDBUS_MODEM_MESSAGING (self), dictionary, &path,
                                             cancellable, error);
  return static_cast<KXSms *> (kx::reply_child_sync (self, sms_kind, path, cancellable, error));
}

/* Deletion: forwarded. */

void
kx_modem_messaging_delete (KXModemMessaging *self, const gchar *sms_path, GCancellable *cancellable,
                           GAsyncReadyCallback callback, gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_MODEM_MESSAGING (self));
  // The result comes from the generated call, which is why delete_finish passes it to the
  // generated finish instead of g_task_propagate_pointer. sms_path is sent unchecked.
  kx_gdbus_modem_messaging_call_delete (KX_GDBUS_MODEM_MESSAGING (self), sms_path, cancellable,
                                        callback, user_data);
}

gboolean
kx_modem_messaging_delete_finish (KXModemMessaging *self, GAsyncResult *res, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_MESSAGING (self), FALSE);
  return kx_gdbus_modem_messaging_call_delete_finish (KX_GDBUS_MODEM_MESSAGING (self), res, error);
}

gboolean
kx_modem_messaging_delete_sync (KXModemMessaging *self, const gchar *sms_path,
                                GCancellable *cancellable, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_MESSAGING (self), FALSE);
  return kx_gdbus_modem_messaging_call_delete_sync (KX_GDBUS_MODEM_MESSAGING (self), sms_path,
                                                    cancellable, error);
}
