/* D-Bus values as a peer sends them: the first byte picks a reader (a
 * record's dictionary reader or a list reader of the common vocabulary); the
 * rest is a serialised variant ("v") holding whatever the peer put in it,
 * made normal as GDBus does before handing it on. */

#include "kx-fuzz-private.h"

#include "kx-common-lists.h"
#include "kx-records.h"
#include "kx-test-robustness.h"

namespace {

struct Reader {
  const char *name;
  gboolean  (*read) (GVariant *value, GError **error);
  /* The type the reader is given, or NULL: a D-Bus property of a list
   * arrives with its own type, and another is a caller's mistake. */
  const char *type = NULL;
  /* An empty dictionary gives no record and no error (the signal record:
   * no measurements for that technology). */
  gboolean    empty_gives_none = FALSE;
};

} // namespace

template <auto from_variant>
static gboolean
read_record (GVariant *value, GError **error)
{
  return kx::fuzz::release (from_variant (value, error));
}

/* Lists of the common vocabulary: never an error. */
template <auto to_garray>
static gboolean
read_list (GVariant *value, GError **)
{
  GArray *array = to_garray (value);
  if (array)
    g_array_unref (array);
  return TRUE;
}

static const Reader readers[] = {
  { "bearer-ip-config", read_record<kx_bearer_ip_config_new_from_dictionary> },
  { "bearer-properties", read_record<kx_bearer_properties_new_from_dictionary> },
  { "bearer-stats", read_record<kx_bearer_stats_new_from_dictionary> },
  { "call-audio-format", read_record<kx_call_audio_format_new_from_dictionary> },
  { "call-properties", read_record<kx_call_properties_new_from_dictionary> },
  { "cdma-activation", read_record<kx_cdma_manual_activation_properties_new_from_dictionary> },
  { "firmware-properties", read_record<kx_firmware_properties_new_from_dictionary> },
  { "firmware-update-settings", read_record<kx_firmware_update_settings_new_from_variant> },
  { "kernel-event", read_record<kx_kernel_event_properties_new_from_dictionary> },
  { "location-3gpp", read_record<kx_location_3gpp_new_from_string_variant> },
  { "location-cdma-bs", read_record<kx_location_cdma_bs_new_from_dictionary> },
  { "location-gps-nmea", read_record<kx_location_gps_nmea_new_from_string_variant> },
  { "location-gps-raw", read_record<kx_location_gps_raw_new_from_dictionary> },
  { "network-timezone", read_record<kx_network_timezone_new_from_dictionary> },
  { "pco", read_record<kx_pco_from_variant> },
  { "signal", read_record<kx_signal_new_from_dictionary>, NULL, TRUE },
  { "simple-connect", read_record<kx_simple_connect_properties_new_from_dictionary> },
  { "simple-status", read_record<kx_simple_status_new_from_dictionary> },
  { "sms-properties", read_record<kx_sms_properties_new_from_dictionary> },
  { "unlock-retries", [] (GVariant *value, GError **) -> gboolean {
      g_object_unref (kx_unlock_retries_new_from_dictionary (value));
      return TRUE;
    } },
  { "sms-storages", read_list<kx_common_sms_storages_variant_to_garray>, "au" },
  { "ports", read_list<kx_common_ports_variant_to_garray>, "a(su)" },
  { "capabilities", read_list<kx_common_capability_combinations_variant_to_garray>, "au" },
  { "bands", read_list<kx_common_bands_variant_to_garray>, "au" },
  { "modes", read_list<kx_common_mode_combinations_variant_to_garray>, "a(uu)" },
  { "oma-sessions", read_list<kx_common_oma_pending_network_initiated_sessions_variant_to_garray>, "a(uu)" },
};

extern "C" int
LLVMFuzzerTestOneInput (const uint8_t *data, size_t size)
{
  kx::fuzz::init ();
  const Reader *reader = kx::fuzz::pick (std::span<const Reader> (readers), &data, &size);
  if (!reader)
    return 0;

  g_autoptr (GBytes) bytes = g_bytes_new (data, size);
  g_autoptr (GVariant) wire = g_variant_ref_sink (g_variant_new_from_bytes (G_VARIANT_TYPE_VARIANT, bytes, FALSE));
  g_autoptr (GVariant) normal = g_variant_get_normal_form (wire);
  g_autoptr (GVariant) value = g_variant_get_variant (normal);
  if (reader->type && !g_variant_is_of_type (value, G_VARIANT_TYPE (reader->type)))
    return 0;

  GError *error = NULL;
  gboolean ok = reader->read (value, &error);
  if (!ok && !error && reader->empty_gives_none && g_variant_is_of_type (value, G_VARIANT_TYPE_VARDICT)
      && g_variant_n_children (value) == 0)
    ok = TRUE;
  kx::test::check_outcome (ok, &error);
  g_clear_error (&error);
  return 0;
}
