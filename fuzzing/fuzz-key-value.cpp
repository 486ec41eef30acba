/* key=value text as a user gives it: the first byte picks the common
 * key=value parser or the text reader of a record; the rest is the text. */

#include "kx-fuzz-private.h"

#include "kx-bearer-properties.h"
#include "kx-call-properties.h"
#include "kx-cdma-manual-activation-properties.h"
#include "kx-kernel-event-properties.h"
#include "kx-key-value.h"
#include "kx-location-3gpp.h"
#include "kx-location-gps-nmea.h"
#include "kx-simple-connect-properties.h"
#include "kx-sms-properties.h"
#include "kx-test-robustness.h"

namespace {

struct Reader {
  const char *name;
  gboolean  (*read) (const char *text, GError **error);
};

} // namespace

/* A record read from the text: the reader's result, released at once. */
template <auto from_text>
static gboolean
read_record (const char *text, GError **error)
{
  return kx::fuzz::release (from_text (text, error));
}

/* Records read from a text variant: D-Bus texts are UTF-8. */
template <auto from_variant>
static gboolean
read_string_variant (const char *text, GError **error)
{
  if (!g_utf8_validate (text, -1, NULL))
    return TRUE;
  g_autoptr (GVariant) variant = g_variant_ref_sink (g_variant_new_string (text));
  return kx::fuzz::release (from_variant (variant, error));
}

static gboolean
read_pairs (const char *text, GError **error)
{
  return kx_common_parse_key_value_string (text, error, [] (const char *key, const char *value, gpointer) -> gboolean {
      if (!key || !*key || !value)
        g_error ("key=value parser gave a pair without a key or value");
      return TRUE;
    }, NULL);
}

static const Reader readers[] = {
  { "key-value", read_pairs },
  { "bearer", read_record<kx_bearer_properties_new_from_string> },
  { "call", read_record<kx_call_properties_new_from_string> },
  { "cdma-activation", read_record<kx_cdma_manual_activation_properties_new_from_string> },
  { "kernel-event", read_record<kx_kernel_event_properties_new_from_string> },
  { "simple-connect", read_record<kx_simple_connect_properties_new_from_string> },
  { "sms", read_record<kx_sms_properties_new_from_string> },
  { "location-3gpp", read_string_variant<kx_location_3gpp_new_from_string_variant> },
  { "gps-nmea", read_string_variant<kx_location_gps_nmea_new_from_string_variant> },
};

extern "C" int
LLVMFuzzerTestOneInput (const uint8_t *data, size_t size)
{
  kx::fuzz::init ();
  const Reader *reader = kx::fuzz::pick (std::span<const Reader> (readers), &data, &size);
  if (!reader)
    return 0;
  g_autofree char *text = kx::fuzz::text (data, size);
  GError *error = NULL;
  kx::test::check_outcome (reader->read (text, &error), &error);
  g_clear_error (&error);
  return 0;
}
