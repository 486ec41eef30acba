/* KXModem3gpp: plain reads, the PCO list, the initial EPS bearer settings in
 * a property cache, the initial EPS bearer as a child, and the four 3GPP
 * operations (the scan with a long wait). */

#include "kx-modem-3gpp.h"

#include "kx-client-runtime-private.h"
#include "kx-errors.h"
#include "kx-modem-3gpp-network-private.h"

#include <cstring>

// One cache slot per row of cache_specs, indexed by the enum that follows.
struct _KXModem3gppPrivate {
  kx::PropertyCache caches[1];
};

// Also provides kx_modem_3gpp_get_instance_private, which init uses to set priv.
G_DEFINE_TYPE_WITH_PRIVATE (KXModem3gpp, kx_modem_3gpp, KX_GDBUS_TYPE_MODEM3GPP_PROXY)

enum { INITIAL_EPS_BEARER_SETTINGS };

// A row gives the property name, a parser that turns its a{sv} value into a KXBearerProperties or
// fails with error, the release function for the parsed object, and two format strings, each
// taking one %s.
static const kx::CacheSpec cache_specs[] = {
  { "initial-eps-bearer-settings",
    [] (GVariant *value, GError **error) -> gpointer {
      return kx_bearer_properties_new_from_dictionary (value, error);
    },
    g_object_unref, "Invalid initial bearer properties: %s", "Invalid bearer properties received: %s" },
};

// Links the specs and their count to a way of reaching an instance's caches, which is through
// priv. The cache helpers take this table.
static const kx::CacheTable cache_table = {
  cache_specs, G_N_ELEMENTS (cache_specs),
  [] (gpointer self) { return KX_MODEM_3GPP (self)->priv->caches; },
};

static void
kx_modem_3gpp_init (KXModem3gpp *self)
{
  // priv must be set before caches_init, because the table's lambda reaches the caches through it.
  self->priv = static_cast<KXModem3gppPrivate *> (kx_modem_3gpp_get_instance_private (self));
  kx::caches_init (&cache_table, self);
}

/* Dispose and finalize are the cache table's: they release the record. */
static void
kx_modem_3gpp_class_init (KXModem3gppClass *klass)
{
  kx::cache_table_install (G_OBJECT_CLASS (klass), &cache_table);
}

const gchar *
kx_modem_3gpp_get_path (KXModem3gpp *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_3GPP (self), NULL);
  return kx::proxy_path (self);
}

gchar *
kx_modem_3gpp_dup_path (KXModem3gpp *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_3GPP (self), NULL);
  return kx::proxy_dup_path (self);
}

/* The text properties: get_ borrowed and dup_ copied, empty reads NULL. A
 * row: the public get_ and dup_, then the generated ones they read. */
#define M3GPP_TEXT(get, dup, gdbus_get, gdbus_dup) \
  KX_CLIENT_TEXT_PROPERTY (KXModem3gpp, KX_IS_MODEM_3GPP, KX_GDBUS_MODEM3GPP, get, dup, gdbus_get, gdbus_dup)

// Four text properties. The initial EPS bearer path row feeds initial_eps_bearer_path further
// down.
M3GPP_TEXT (kx_modem_3gpp_get_imei, kx_modem_3gpp_dup_imei,
            kx_gdbus_modem3gpp_get_imei, kx_gdbus_modem3gpp_dup_imei)
M3GPP_TEXT (kx_modem_3gpp_get_operator_code, kx_modem_3gpp_dup_operator_code,
            kx_gdbus_modem3gpp_get_operator_code, kx_gdbus_modem3gpp_dup_operator_code)
M3GPP_TEXT (kx_modem_3gpp_get_operator_name, kx_modem_3gpp_dup_operator_name,
            kx_gdbus_modem3gpp_get_operator_name, kx_gdbus_modem3gpp_dup_operator_name)
M3GPP_TEXT (kx_modem_3gpp_get_initial_eps_bearer_path, kx_modem_3gpp_dup_initial_eps_bearer_path,
            kx_gdbus_modem3gpp_get_initial_eps_bearer, kx_gdbus_modem3gpp_dup_initial_eps_bearer)

KXModem3gppRegistrationState
kx_modem_3gpp_get_registration_state (KXModem3gpp *self)
{
  // A wrong object gives IDLE.
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_3GPP (self), KX_MODEM_3GPP_REGISTRATION_STATE_IDLE);
  return static_cast<KXModem3gppRegistrationState> (
    kx_gdbus_modem3gpp_get_registration_state (KX_GDBUS_MODEM3GPP (self)));
}

/* Kept answering unknown, for any argument: no caller reads it. */
KXModem3gppSubscriptionState
kx_modem_3gpp_get_subscription_state (KXModem3gpp *)
{
  return KX_MODEM_3GPP_SUBSCRIPTION_STATE_UNKNOWN;
}

KXModem3gppFacility
kx_modem_3gpp_get_enabled_facility_locks (KXModem3gpp *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_3GPP (self), KX_MODEM_3GPP_FACILITY_NONE);
  return static_cast<KXModem3gppFacility> (
    kx_gdbus_modem3gpp_get_enabled_facility_locks (KX_GDBUS_MODEM3GPP (self)));
}

KXModem3gppEpsUeModeOperation
kx_modem_3gpp_get_eps_ue_mode_operation (KXModem3gpp *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_3GPP (self), KX_MODEM_3GPP_EPS_UE_MODE_OPERATION_UNKNOWN);
  return static_cast<KXModem3gppEpsUeModeOperation> (
    kx_gdbus_modem3gpp_get_eps_ue_mode_operation (KX_GDBUS_MODEM3GPP (self)));
}

/* A modem without the Pco property simply has no list; only a value of
 * another type is a fault. Later elements of a session replace earlier ones. */
GList *
kx_modem_3gpp_get_pco (KXModem3gpp *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_3GPP (self), NULL);
  // The generated getter returns the cached value without a new reference, so it is not unrefed
  // here.
  GVariant *container = kx_gdbus_modem3gpp_get_pco (KX_GDBUS_MODEM3GPP (self));
  if (container == NULL)
    return NULL;
  // A present value of another type fails the precondition, which returns NULL.
  KX_RETURN_VAL_IF_FAIL (g_variant_is_of_type (container, G_VARIANT_TYPE ("a(ubay)")), NULL);

  GList *list = NULL;
  GVariantIter iter;
  GVariant *element;
  g_variant_iter_init (&iter, container);
  while ((element = g_variant_iter_next_value (&iter)) != NULL) {
    // Elements that fail to parse come back as NULL and are skipped without an error. g_autoptr
    // drops the local reference at the end of each pass.
    g_autoptr (KXPco) pco = kx_pco_from_variant (element, NULL);
    if (pco != NULL)
      list = kx_pco_list_add (list, pco);
    g_variant_unref (element);
  }
  // The caller gets the list; an empty container, or one whose elements all fail to parse, gives
  // NULL.
  return list;
}

KXBearerProperties *
kx_modem_3gpp_get_initial_eps_bearer_settings (KXModem3gpp *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_3GPP (self), NULL);
  // Reads the single slot, which holds the settings after the parser in cache_specs has run on
  // them.
  return static_cast<KXBearerProperties *> (
    kx::cache_get_ref (&cache_table, self, INITIAL_EPS_BEARER_SETTINGS));
}

KXBearerProperties *
kx_modem_3gpp_peek_initial_eps_bearer_settings (KXModem3gpp *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_3GPP (self), NULL);
  // The same slot as the get form above, read through cache_load instead of cache_get_ref.
  return static_cast<KXBearerProperties *> (
    kx::cache_load (&cache_table, self, INITIAL_EPS_BEARER_SETTINGS));
}

void
kx_modem_3gpp_register (KXModem3gpp *self, const gchar *operator_id, GCancellable *cancellable,
                        GAsyncReadyCallback callback, gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_MODEM_3GPP (self));
  // The operator id is passed through as given.
  kx_gdbus_modem3gpp_call_register (KX_GDBUS_MODEM3GPP (self), operator_id, cancellable, callback,
                                    user_data);
}

gboolean
kx_modem_3gpp_register_finish (KXModem3gpp *self, GAsyncResult *res, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_3GPP (self), FALSE);
  return kx_gdbus_modem3gpp_call_register_finish (KX_GDBUS_MODEM3GPP (self), res, error);
}

gboolean
kx_modem_3gpp_register_sync (KXModem3gpp *self, const gchar *operator_id,
                             GCancellable *cancellable, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_3GPP (self), FALSE);
  return kx_gdbus_modem3gpp_call_register_sync (KX_GDBUS_MODEM3GPP (self), operator_id,
                                                cancellable, error);
}

/* Scan: a network scan takes minutes on real modems, far beyond the bus's
 * default wait, so the call waits at least that long; a caller who gave the
 * proxy a longer default keeps it. On the wire it is the generated call's
 * Scan "()", and its reply is finished by the generated finish. */
static const guint64 scan_wait_ms = 5 * 60 * 1000;

namespace kx {

gint
scan_timeout_ms (gpointer proxy)
{
  return call_timeout_ms (proxy, scan_wait_ms);
}

} // namespace kx

void
kx_modem_3gpp_scan (KXModem3gpp *self, GCancellable *cancellable, GAsyncReadyCallback callback,
                    gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_MODEM_3GPP (self));
  // g_dbus_proxy_call is used in place of the generated call so that the long timeout can be
  // passed. The reply is still taken by the generated scan finish.
  g_dbus_proxy_call (G_DBUS_PROXY (self), "Scan", g_variant_new ("()"), G_DBUS_CALL_FLAGS_NONE,
                     kx::scan_timeout_ms (self), cancellable, callback, user_data);
}

GList *
kx_modem_3gpp_scan_finish (KXModem3gpp *self, GAsyncResult *res, GError **error)
{
  GVariant *results = NULL;

  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_3GPP (self), NULL);
  // On success results holds a reference, which create_networks_list takes over and releases.
  if (!kx_gdbus_modem3gpp_call_scan_finish (KX_GDBUS_MODEM3GPP (self), &results, res, error))
    return NULL;
  return kx::create_networks_list (results);
}

GList *
kx_modem_3gpp_scan_sync (KXModem3gpp *self, GCancellable *cancellable, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_3GPP (self), NULL);
  // Passes the expected reply type "(aa{sv})" and the long timeout to call_sync_checked. A NULL
  // reply means the call failed or the reply did not match.
  g_autoptr (GVariant) reply =
    kx::call_sync_checked (self, "Scan", g_variant_new ("()"), "(aa{sv})",
                           kx::scan_timeout_ms (self), cancellable, error);
  if (reply == NULL)
    return NULL;
  // Child 0 is the aa{sv}. g_variant_get_child_value returns a new reference, which
  // create_networks_list takes over, while g_autoptr drops the outer tuple.
  return kx::create_networks_list (g_variant_get_child_value (reply, 0));
}

/* SetEpsUeModeOperation: the unknown mode is no mode to set. */

void
kx_modem_3gpp_set_eps_ue_mode_operation (KXModem3gpp *self, KXModem3gppEpsUeModeOperation mode,
                                         GCancellable *cancellable, GAsyncReadyCallback callback,
                                         gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_MODEM_3GPP (self));
  // The UNKNOWN mode is refused before anything is sent.
  KX_RETURN_IF_FAIL (mode != KX_MODEM_3GPP_EPS_UE_MODE_OPERATION_UNKNOWN);
  kx_gdbus_modem3gpp_call_set_eps_ue_mode_operation (KX_GDBUS_MODEM3GPP (self), mode, cancellable,
                                                     callback, user_data);
}

gboolean
kx_modem_3gpp_set_eps_ue_mode_operation_finish (KXModem3gpp *self, GAsyncResult *res,
                                                GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_3GPP (self), FALSE);
  return kx_gdbus_modem3gpp_call_set_eps_ue_mode_operation_finish (KX_GDBUS_MODEM3GPP (self), res,
                                                                   error);
}

gboolean
kx_modem_3gpp_set_eps_ue_mode_operation_sync (KXModem3gpp *self,
                                              KXModem3gppEpsUeModeOperation mode,
                                              GCancellable *cancellable, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_3GPP (self), FALSE);
  // Same rule as the async form; FALSE without a call.
  KX_RETURN_VAL_IF_FAIL (mode != KX_MODEM_3GPP_EPS_UE_MODE_OPERATION_UNKNOWN, FALSE);
  return kx_gdbus_modem3gpp_call_set_eps_ue_mode_operation_sync (KX_GDBUS_MODEM3GPP (self), mode,
                                                                 cancellable, error);
}

/* SetInitialEpsBearerSettings: the settings go out as their dictionary (only
 * what is set), held only while the call starts or is made. */

void
kx_modem_3gpp_set_initial_eps_bearer_settings (KXModem3gpp *self, KXBearerProperties *settings,
                                               GCancellable *cancellable,
                                               GAsyncReadyCallback callback, gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_MODEM_3GPP (self));
  // The settings must be a real KXBearerProperties before their dictionary is built.
  KX_RETURN_IF_FAIL (KX_IS_BEARER_PROPERTIES (settings));
  // A new dictionary, released by g_autoptr when the function returns. The generated call packs it
  // into its own parameter tuple, which holds its own reference.
  g_autoptr (GVariant) dictionary = kx_bearer_properties_get_dictionary (settings);
  kx_gdbus_modem3gpp_call_set_initial_eps_bearer_settings (KX_GDBUS_MODEM3GPP (self), dictionary,
                                                           cancellable, callback, user_data);
}

gboolean
kx_modem_3gpp_set_initial_eps_bearer_settings_finish (KXModem3gpp *self, GAsyncResult *res,
                                                      GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_3GPP (self), FALSE);
  return kx_gdbus_modem3gpp_call_set_initial_eps_bearer_settings_finish (KX_GDBUS_MODEM3GPP (self),
                                                                         res, error);
}

gboolean
kx_modem_3gpp_set_initial_eps_bearer_settings_sync (KXModem3gpp *self,
                                                    KXBearerProperties *settings,
                                                    GCancellable *cancellable, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_3GPP (self), FALSE);
  KX_RETURN_VAL_IF_FAIL (KX_IS_BEARER_PROPERTIES (settings), FALSE);
  // The same dictionary building as in the async form; it is released after the blocking call
  // returns.
  g_autoptr (GVariant) dictionary = kx_bearer_properties_get_dictionary (settings);
  return kx_gdbus_modem3gpp_call_set_initial_eps_bearer_settings_sync (KX_GDBUS_MODEM3GPP (self),
                                                                       dictionary, cancellable,
                                                                       error);
}

/* The initial EPS bearer: a KXBearer for the InitialEpsBearer path, when
 * there is one ("/" names none). */

static const gchar *
initial_eps_bearer_path (KXModem3gpp *self, GError **error)
{
  const gchar *path = kx_modem_3gpp_get_initial_eps_bearer_path (self);

  // NULL or "/" both mean no bearer and give KX_CORE_ERROR_NOT_FOUND, with the message below.
  if (path == NULL || strcmp (path, "/") == 0) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_NOT_FOUND,
                         "No initial EPS bearer object available");
    return NULL;
  }
  return path;
}

void
kx_modem_3gpp_get_initial_eps_bearer (KXModem3gpp *self, GCancellable *cancellable,
                                      GAsyncReadyCallback callback, gpointer user_data)
{
  GError *error = NULL;

  KX_RETURN_IF_FAIL (KX_IS_MODEM_3GPP (self));
  // The task is created before the path check, so even the no-bearer error reaches the callback
  // through the task rather than being returned directly.
  GTask *task = g_task_new (self, cancellable, callback, user_data);
  const gchar *path = initial_eps_bearer_path (self, &error);
  if (path == NULL) {
    g_task_return_error (task, error);
    // Drops this function's reference; the task keeps what it needs to deliver the error.
    g_object_unref (task);
    return;
  }
  kx::task_return_child (task, kx::bearer_child, path);
}

KXBearer *
kx_modem_3gpp_get_initial_eps_bearer_finish (KXModem3gpp *self, GAsyncResult *res, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_3GPP (self), NULL);
  // Gives the bearer the task returned, or NULL with error set, including the no-bearer error.
  return static_cast<KXBearer *> (g_task_propagate_pointer (G_TASK (res), error));
}

KXBearer *
kx_modem_3gpp_get_initial_eps_bearer_sync (KXModem3gpp *self, GCancellable *cancellable,
                                           GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_3GPP (self), NULL);
  // The same rule as the async form, "/" or NULL giving NOT_FOUND; the bearer object is then built
  // with a blocking call.
  const gchar *path = initial_eps_bearer_path (self, error);
  if (path == NULL)
    return NULL;
  return static_cast<KXBearer *> (kx::child_new_sync (self, kx::bearer_child, path, cancellable,
                                                      error));
}
