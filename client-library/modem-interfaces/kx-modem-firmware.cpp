/* KXModemFirmware: the update settings in a property cache, Select
 * forwarded, and List's reply turned into firmware records. */

#include "kx-modem-firmware.h"

#include "kx-client-runtime-private.h"
#include "kx-errors.h"

// One cache slot per entry of cache_specs; the table's accessor returns this array.
struct _KXModemFirmwarePrivate {
  // The array size must be at least G_N_ELEMENTS (cache_specs); UPDATE_SETTINGS, which is 0,
  // indexes its only slot.
  kx::PropertyCache caches[1];
};

// WITH_PRIVATE supplies the private struct, which init fetches and stores in priv.
G_DEFINE_TYPE_WITH_PRIVATE (KXModemFirmware, kx_modem_firmware, KX_GDBUS_TYPE_MODEM_FIRMWARE_PROXY)

enum { UPDATE_SETTINGS };

// A spec gives the property name, a parser from GVariant to object, the release function, and two
// message formats taking one string, worded for an initial value and for a value received later.
static const kx::CacheSpec cache_specs[] = {
  { "update-settings",
    [] (GVariant *value, GError **error) -> gpointer {
      // Returns a new object, or NULL with error set when the variant does not parse.
      return kx_firmware_update_settings_new_from_variant (value, error);
    },
    g_object_unref, "Invalid initial update settings: %s", "Invalid update settings received: %s" },
};

// Binds the specs and their count to a lambda that locates the cache array inside an instance, so
// the shared kx:: cache code can reach it.
static const kx::CacheTable cache_table = {
  cache_specs, G_N_ELEMENTS (cache_specs),
  [] (gpointer self) { return KX_MODEM_FIRMWARE (self)->priv->caches; },
};

static void
kx_modem_firmware_init (KXModemFirmware *self)
{
  // priv must be set before kx::caches_init, because the table's accessor reads self->priv.
  self->priv = static_cast<KXModemFirmwarePrivate *> (kx_modem_firmware_get_instance_private (self));
  kx::caches_init (&cache_table, self);
}

/* Dispose and finalize are the cache table's: they release the values. */
static void
kx_modem_firmware_class_init (KXModemFirmwareClass *klass)
{
  kx::cache_table_install (G_OBJECT_CLASS (klass), &cache_table);
}

const gchar *
kx_modem_firmware_get_path (KXModemFirmware *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_FIRMWARE (self), NULL);
  return kx::proxy_path (self);
}

gchar *
kx_modem_firmware_dup_path (KXModemFirmware *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_FIRMWARE (self), NULL);
  return kx::proxy_dup_path (self);
}

KXFirmwareUpdateSettings *
kx_modem_firmware_get_update_settings (KXModemFirmware *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_FIRMWARE (self), NULL);
  // The get form goes through kx::cache_get_ref and the peek form below through kx::cache_load;
  // both use the UPDATE_SETTINGS slot.
  return static_cast<KXFirmwareUpdateSettings *> (
    kx::cache_get_ref (&cache_table, self, UPDATE_SETTINGS));
}

KXFirmwareUpdateSettings *
kx_modem_firmware_peek_update_settings (KXModemFirmware *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_FIRMWARE (self), NULL);
  return static_cast<KXFirmwareUpdateSettings *> (
    kx::cache_load (&cache_table, self, UPDATE_SETTINGS));
}

/* Select: forwarded, after the unique id is known to be a real one. */

void
kx_modem_firmware_select (KXModemFirmware *self, const gchar *unique_id,
                          GCancellable *cancellable, GAsyncReadyCallback callback,
                          gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_MODEM_FIRMWARE (self));
  // A NULL or empty id returns before any D-Bus call, so the callback never runs.
  KX_RETURN_IF_FAIL (unique_id != NULL && unique_id[0] != '\0');
  kx_gdbus_modem_firmware_call_select (KX_GDBUS_MODEM_FIRMWARE (self), unique_id, cancellable,
                                       callback, user_data);
}

gboolean
kx_modem_firmware_select_finish (KXModemFirmware *self, GAsyncResult *res, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_FIRMWARE (self), FALSE);
  return kx_gdbus_modem_firmware_call_select_finish (KX_GDBUS_MODEM_FIRMWARE (self), res, error);
}

gboolean
kx_modem_firmware_select_sync (KXModemFirmware *self, const gchar *unique_id,
                               GCancellable *cancellable, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_FIRMWARE (self), FALSE);
  // Same rule as the asynchronous form; FALSE is returned without error being set.
  KX_RETURN_VAL_IF_FAIL (unique_id != NULL && unique_id[0] != '\0', FALSE);
  return kx_gdbus_modem_firmware_call_select_sync (KX_GDBUS_MODEM_FIRMWARE (self), unique_id,
                                                   cancellable, error);
}

/* List: the reply's installed dictionaries become records, in order; the one
 * whose unique id is the selected id (the last such, should two share it) is
 * also handed out as the selected image. Dictionaries that make no record
 * are warned about and skipped; the call fails only when none made one. An
 * empty selected id means that nothing is selected. */
static gboolean
build_results (const gchar *selected_id, GVariant *installed_array,
               KXFirmwareProperties **selected, GList **installed, GError **error)
{
  // NULL and "" both mean that no image is selected, so neither can match a record.
  const gboolean has_selected = selected_id != NULL && selected_id[0] != '\0';

  *selected = NULL;
  *installed = NULL;

  // With no array there is nothing to match: success with both outputs NULL, unless an id was
  // named.
  if (installed_array == NULL) {
    if (has_selected) {
      g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS,
                           "Selected image specified but no installed images listed");
      return FALSE;
    }
    return TRUE;
  }

  // Only the first failure's error is kept; each later one is freed where it occurs.
  GError *kept = NULL;
  GVariantIter iter;
  GVariant *dictionary;

  g_variant_iter_init (&iter, installed_array);
  while ((dictionary = g_variant_iter_next_value (&iter)) != NULL) {
    GError *inner = NULL;
    KXFirmwareProperties *record = kx_firmware_properties_new_from_dictionary (dictionary, &inner);
    // g_variant_iter_next_value hands out a new reference, dropped here once the parser has run.
    g_variant_unref (dictionary);
    if (record == NULL) {
      g_warning ("Couldn't create firmware properties: %s",
                 inner != NULL ? inner->message : "unknown error");
      if (kept == NULL)
        kept = inner;
      else
        g_clear_error (&inner);
      continue;
    }
    *installed = g_list_prepend (*installed, record);
    if (has_selected && g_strcmp0 (selected_id, kx_firmware_properties_get_unique_id (record)) == 0) {
      // An earlier match is released first, so with duplicate ids the last one wins; selected
      // holds its own reference, apart from the list's.
      g_clear_object (selected);
      *selected = KX_FIRMWARE_PROPERTIES (g_object_ref (record));
    }
  }

  *installed = g_list_reverse (*installed);

  // A named id with no match only warns; the call still succeeds, with *selected NULL.
  if (has_selected && *selected == NULL)
    g_warning ("Selected image '%s' was not found in the list of installed images", selected_id);

  // Example: with three dictionaries of which one is bad, two records result and TRUE is returned
  // with the error dropped; with all three bad, the list is empty and the first error is
  // propagated.
  if (kept != NULL) {
    if (*installed == NULL) {
      g_propagate_error (error, kept);
      return FALSE;
    }
    g_error_free (kept);
  }
  return TRUE;
}

/* Steps 2 to 4 of both forms: the reply (or the call's failure) becomes the
 * results; the reply's pieces are released here. */
static gboolean
list_results (gboolean called, gchar *selected_id, GVariant *installed_array,
              KXFirmwareProperties **selected, GList **installed, GError **error)
{
  // Both reply pieces are owned from here on, so they are released on every path, including the
  // early return.
  g_autofree gchar *id = selected_id;
  g_autoptr (GVariant) array = installed_array;

  // On a failed call the generated finish has set error, and *selected and *installed stay as the
  // caller left them.
  if (!called)
    return FALSE;
  return build_results (id, array, selected, installed, error);
}

void
kx_modem_firmware_list (KXModemFirmware *self, GCancellable *cancellable,
                        GAsyncReadyCallback callback, gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_MODEM_FIRMWARE (self));
  kx_gdbus_modem_firmware_call_list (KX_GDBUS_MODEM_FIRMWARE (self), cancellable, callback,
                                     user_data);
}

gboolean
kx_modem_firmware_list_finish (KXModemFirmware *self, GAsyncResult *res,
                               KXFirmwareProperties **selected, GList **installed, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_FIRMWARE (self), FALSE);
  KX_RETURN_VAL_IF_FAIL (selected != NULL, FALSE);
  KX_RETURN_VAL_IF_FAIL (installed != NULL, FALSE);

  gchar *selected_id = NULL;
  GVariant *installed_array = NULL;
  // On success the generated finish fills selected_id and installed_array with values that
  // list_results then owns.
  gboolean called = kx_gdbus_modem_firmware_call_list_finish (
    KX_GDBUS_MODEM_FIRMWARE (self), &selected_id, &installed_array, res, error);
  return list_results (called, selected_id, installed_array, selected, installed, error);
}

gboolean
kx_modem_firmware_list_sync (KXModemFirmware *self, KXFirmwareProperties **selected,
                             GList **installed, GCancellable *cancellable, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_FIRMWARE (self), FALSE);
  KX_RETURN_VAL_IF_FAIL (selected != NULL, FALSE);
  KX_RETURN_VAL_IF_FAIL (installed != NULL, FALSE);

  gchar *selected_id = NULL;
  GVariant *installed_array = NULL;
  // Blocks until the reply arrives; the reply is then turned into results just as in the finish
  // form.
  gboolean called = kx_gdbus_modem_firmware_call_list_sync (
    KX_GDBUS_MODEM_FIRMWARE (self), &selected_id, &installed_array, cancellable, error);
  return list_results (called, selected_id, installed_array, selected, installed, error);
}
