/* KXModemLocation: plain reads of the location settings, four forwarded
 * operations, and GetLocation's reply turned into one record per source. */

#include "kx-modem-location.h"

#include "kx-client-runtime-private.h"

// Registers the type as a subclass of the generated location proxy; with empty init and class_init
// hooks it adds no state, so every property and call below goes straight through the proxy.
G_DEFINE_TYPE (KXModemLocation, kx_modem_location, KX_GDBUS_TYPE_MODEM_LOCATION_PROXY)

static void
kx_modem_location_init (KXModemLocation *)
{
}

static void
kx_modem_location_class_init (KXModemLocationClass *)
{
}

const gchar *
kx_modem_location_get_path (KXModemLocation *self)
{
  // Both path readers return NULL when self fails the type check; the path itself comes from the
  // runtime's helpers.
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_LOCATION (self), NULL);
  return kx::proxy_path (self);
}

gchar *
kx_modem_location_dup_path (KXModemLocation *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_LOCATION (self), NULL);
  return kx::proxy_dup_path (self);
}

KXModemLocationSource
kx_modem_location_get_capabilities (KXModemLocation *self)
{
  // The property arrives as a plain unsigned integer and is cast to the source flags with no check
  // of its bits, so flags this enum lacks pass through unchanged. NONE is only what a failed type
  // check returns here.
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_LOCATION (self), KX_MODEM_LOCATION_SOURCE_NONE);
  return static_cast<KXModemLocationSource> (
    kx_gdbus_modem_location_get_capabilities (KX_GDBUS_MODEM_LOCATION (self)));
}

KXModemLocationAssistanceDataType
kx_modem_location_get_supported_assistance_data (KXModemLocation *self)
{
  // Same pattern for the assistance data types: raw bits cast to the enum, NONE on a failed type
  // check.
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_LOCATION (self), KX_MODEM_LOCATION_ASSISTANCE_DATA_TYPE_NONE);
  return static_cast<KXModemLocationAssistanceDataType> (
    kx_gdbus_modem_location_get_supported_assistance_data (KX_GDBUS_MODEM_LOCATION (self)));
}

KXModemLocationSource
kx_modem_location_get_enabled (KXModemLocation *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_LOCATION (self), KX_MODEM_LOCATION_SOURCE_NONE);
  return static_cast<KXModemLocationSource> (
    kx_gdbus_modem_location_get_enabled (KX_GDBUS_MODEM_LOCATION (self)));
}

gboolean
kx_modem_location_signals_location (KXModemLocation *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_LOCATION (self), FALSE);
  return kx_gdbus_modem_location_get_signals_location (KX_GDBUS_MODEM_LOCATION (self));
}

const gchar *
kx_modem_location_get_supl_server (KXModemLocation *self)
{
  // The const return is the proxy's string and must not be freed by the caller; kx::text_or_null
  // decides what reaches the caller.
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_LOCATION (self), NULL);
  return kx::text_or_null (
    kx_gdbus_modem_location_get_supl_server (KX_GDBUS_MODEM_LOCATION (self)));
}

gchar *
kx_modem_location_dup_supl_server (KXModemLocation *self)
{
  // The copy from the proxy goes through kx::dup_text_or_null before it is returned, so the dup
  // form follows the same rule as the get form above.
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_LOCATION (self), NULL);
  return kx::dup_text_or_null (
    kx_gdbus_modem_location_dup_supl_server (KX_GDBUS_MODEM_LOCATION (self)));
}

/* A list without entries reads as no list, for both forms. */
const gchar *const *
kx_modem_location_get_assistance_data_servers (KXModemLocation *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_LOCATION (self), NULL);
  const gchar *const *servers =
    kx_gdbus_modem_location_get_assistance_data_servers (KX_GDBUS_MODEM_LOCATION (self));
  // Emptiness is a NULL first entry; the vector belongs to the proxy, so the empty case returns
  // NULL without freeing anything.
  return servers != NULL && servers[0] != NULL ? servers : NULL;
}

gchar **
kx_modem_location_dup_assistance_data_servers (KXModemLocation *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_LOCATION (self), NULL);
  gchar **servers =
    kx_gdbus_modem_location_dup_assistance_data_servers (KX_GDBUS_MODEM_LOCATION (self));
  // The dup form owns its copy, so an empty copy is freed here instead of handed out; the caller
  // gets either NULL or a vector with at least one entry to release with g_strfreev.
  if (servers != NULL && servers[0] == NULL)
    g_clear_pointer (&servers, g_strfreev);
  return servers;
}

guint
kx_modem_location_get_gps_refresh_rate (KXModemLocation *self)
{
  // 0 is the value on a failed type check, indistinguishable from a real rate of 0.
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_LOCATION (self), 0);
  return kx_gdbus_modem_location_get_gps_refresh_rate (KX_GDBUS_MODEM_LOCATION (self));
}

/* ---- Forwarded operations ---------------------------------------------- */

/* The assistance data travels as a new "ay" holding a copy of the bytes;
 * the call consumes it. */
static GVariant *
assistance_data_value (const guint8 *data, gsize data_size)
{
  // Element size 1 matches the byte type, so data_size counts elements and bytes alike: 5 bytes
  // give an ay of 5 elements.
  return g_variant_new_fixed_array (G_VARIANT_TYPE_BYTE, data, data_size, 1);
}

void
kx_modem_location_setup (KXModemLocation *self, KXModemLocationSource sources,
                         gboolean signal_location, GCancellable *cancellable,
                         GAsyncReadyCallback callback, gpointer user_data)
{
  // Each forwarded operation has three forms: the async call returns at once and later runs
  // callback, which must pass its result to the matching _finish; _sync blocks until the reply. On
  // a failed type check the async form returns early and callback never runs.
  KX_RETURN_IF_FAIL (KX_IS_MODEM_LOCATION (self));
  // sources goes over as its raw flag bits, signal_location as a boolean.
  kx_gdbus_modem_location_call_setup (KX_GDBUS_MODEM_LOCATION (self), sources, signal_location,
                                      cancellable, callback, user_data);
}

gboolean
kx_modem_location_setup_finish (KXModemLocation *self, GAsyncResult *res, GError **error)
{
  // A failed type check gives FALSE without setting error, unlike a failed call, which fills
  // error.
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_LOCATION (self), FALSE);
  return kx_gdbus_modem_location_call_setup_finish (KX_GDBUS_MODEM_LOCATION (self), res, error);
}

gboolean
kx_modem_location_setup_sync (KXModemLocation *self, KXModemLocationSource sources,
                              gboolean signal_location, GCancellable *cancellable, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_LOCATION (self), FALSE);
  return kx_gdbus_modem_location_call_setup_sync (KX_GDBUS_MODEM_LOCATION (self), sources,
                                                  signal_location, cancellable, error);
}

void
kx_modem_location_set_supl_server (KXModemLocation *self, const gchar *supl,
                                   GCancellable *cancellable, GAsyncReadyCallback callback,
                                   gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_MODEM_LOCATION (self));
  // supl is passed through unchanged, with no check here.
  kx_gdbus_modem_location_call_set_supl_server (KX_GDBUS_MODEM_LOCATION (self), supl, cancellable,
                                                callback, user_data);
}

gboolean
kx_modem_location_set_supl_server_finish (KXModemLocation *self, GAsyncResult *res, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_LOCATION (self), FALSE);
  return kx_gdbus_modem_location_call_set_supl_server_finish (KX_GDBUS_MODEM_LOCATION (self), res,
                                                              error);
}

gboolean
kx_modem_location_set_supl_server_sync (KXModemLocation *self, const gchar *supl,
                                        GCancellable *cancellable, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_LOCATION (self), FALSE);
  return kx_gdbus_modem_location_call_set_supl_server_sync (KX_GDBUS_MODEM_LOCATION (self), supl,
                                                            cancellable, error);
}

void
kx_modem_location_inject_assistance_data (KXModemLocation *self, const guint8 *data,
                                          gsize data_size, GCancellable *cancellable,
                                          GAsyncReadyCallback callback, gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_MODEM_LOCATION (self));
  // The variant is built inside the argument list, after the type check, so it goes straight to
  // the call that consumes it and is never made when the check fails.
  kx_gdbus_modem_location_call_inject_assistance_data (KX_GDBUS_MODEM_LOCATION (self),
                                                       assistance_data_value (data, data_size),
                                                       cancellable, callback, user_data);
}

gboolean
kx_modem_location_inject_assistance_data_finish (KXModemLocation *self, GAsyncResult *res,
                                                 GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_LOCATION (self), FALSE);
  return kx_gdbus_modem_location_call_inject_assistance_data_finish (
    KX_GDBUS_MODEM_LOCATION (self), res, error);
}

gboolean
kx_modem_location_inject_assistance_data_sync (KXModemLocation *self, const guint8 *data,
                                               gsize data_size, GCancellable *cancellable,
                                               GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_LOCATION (self), FALSE);
  // Same construction for the blocking form; the bytes are copied before the call blocks.
  return kx_gdbus_modem_location_call_inject_assistance_data_sync (
    KX_GDBUS_MODEM_LOCATION (self), assistance_data_value (data, data_size), cancellable, error);
}

void
kx_modem_location_set_gps_refresh_rate (KXModemLocation *self, guint rate,
                                        GCancellable *cancellable, GAsyncReadyCallback callback,
                                        gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_MODEM_LOCATION (self));
  // rate is forwarded as given; no range check is done here.
  kx_gdbus_modem_location_call_set_gps_refresh_rate (KX_GDBUS_MODEM_LOCATION (self), rate,
                                                     cancellable, callback, user_data);
}

gboolean
kx_modem_location_set_gps_refresh_rate_finish (KXModemLocation *self, GAsyncResult *res,
                                               GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_LOCATION (self), FALSE);
  return kx_gdbus_modem_location_call_set_gps_refresh_rate_finish (KX_GDBUS_MODEM_LOCATION (self),
                                                                   res, error);
}

gboolean
kx_modem_location_set_gps_refresh_rate_sync (KXModemLocation *self, guint rate,
                                             GCancellable *cancellable, GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_LOCATION (self), FALSE);
  return kx_gdbus_modem_location_call_set_gps_refresh_rate_sync (KX_GDBUS_MODEM_LOCATION (self),
                                                                 rate, cancellable, error);
}

/* ---- GetLocation ------------------------------------------------------- */

namespace {

/* A source that carries a location in the reply, keyed by its value, and
 * the parser of its payload. */
struct SourceRow {
  // One source flag; build_locations compares it for equality with each reply key, so a key with
  // several flags set matches no row.
  guint32 key;
  // Makes a new record from the entry's value; build_locations treats error being set as refusal
  // and stops the walk.
  gpointer (*parse) (GVariant *value, GError **error);
};

} // namespace

/* Out-argument slots of build_locations, in the order of the table. */
enum { SOURCE_3GPP, SOURCE_GPS_RAW, SOURCE_GPS_NMEA, SOURCE_CDMA_BS, N_SOURCES };

// Row i must sit at enum slot i: build_locations uses the row index both for the out slot and for
// its bit in stored. Captureless lambdas convert to the plain function pointer in SourceRow, each
// adapting one typed constructor to return gpointer.
static const SourceRow source_rows[N_SOURCES] = {
  { KX_MODEM_LOCATION_SOURCE_3GPP_LAC_CI,
    [] (GVariant *value, GError **error) -> gpointer {
      return kx_location_3gpp_new_from_string_variant (value, error);
    } },
  { KX_MODEM_LOCATION_SOURCE_GPS_RAW,
    [] (GVariant *value, GError **error) -> gpointer {
      return kx_location_gps_raw_new_from_dictionary (value, error);
    } },
  { KX_MODEM_LOCATION_SOURCE_GPS_NMEA,
    [] (GVariant *value, GError **error) -> gpointer {
      return kx_location_gps_nmea_new_from_string_variant (value, error);
    } },
  { KX_MODEM_LOCATION_SOURCE_CDMA_BS,
    [] (GVariant *value, GError **error) -> gpointer {
      return kx_location_cdma_bs_new_from_dictionary (value, error);
    } },
};

/* The reply's "a{uv}" dictionary (taken over) becomes a record in each given
 * out slot whose source it holds; a source without an out slot is not
 * parsed. The first payload that its parser refuses ends the walk: the
 * records already stored stay with the caller. A key repeated in the reply
 * replaces the record made from its earlier entry. */
static gboolean
build_locations (GVariant *dictionary, gpointer *outs[N_SOURCES], GError **error)
{
  // Taking the reply into an autoptr releases it on every return, including the NULL and error
  // paths.
  g_autoptr (GVariant) reply = dictionary;
  // Holds the first refusal; the loop condition tests it first, so no entry after a refusal is
  // read.
  GError *inner = NULL;
  // Bit i is set once slot i has received a record during this walk.
  guint stored = 0;
  GVariantIter iter;
  guint32 key;
  GVariant *value;

  // A NULL reply counts as success with no slot written, so the out pointers keep what they held.
  if (reply == NULL)
    return TRUE;

  g_variant_iter_init (&iter, reply);
  // The {uv} format gives a new reference to each inner value, which the payload autoptr drops at
  // the end of every pass, skipped entries included.
  while (inner == NULL && g_variant_iter_next (&iter, "{uv}", &key, &value)) {
    g_autoptr (GVariant) payload = value;
    gsize i = 0;
    // Linear search of the four rows; i == N_SOURCES afterwards means no row matched the key.
    while (i < N_SOURCES && source_rows[i].key != key)
      i++;
    if (i == N_SOURCES) {
      // An unknown key raises a GLib warning and is skipped; the walk goes on with the next entry.
      g_warn_message (G_LOG_DOMAIN, __FILE__, __LINE__, __func__, NULL);
      continue;
    }
    // A slot the caller passed as NULL is skipped before parsing, so its payload is never checked
    // and cannot fail the call.
    if (outs[i] == NULL)
      continue;
    // For a repeated key the earlier record is released and cleared first; the caller's initial
    // value is never released, only overwritten by the first store. Example: GPS_NMEA is row 2, so
    // its bit is 1u << 2 = 4; a second GPS_NMEA entry finds bit 4 set and drops the first record.
    if ((stored & (1u << i)) != 0)
      g_clear_object (reinterpret_cast<GObject **> (outs[i]));
    *outs[i] = source_rows[i].parse (payload, &inner);
    // The bit is set even when the parse was refused, but the walk ends right after, so it is not
    // read again.
    stored |= 1u << i;
  }

  if (inner != NULL) {
    // The refusal reaches the caller with the prefix added, and inner is consumed by the
    // propagation.
    g_propagate_prefixed_error (error, inner, "Couldn't build locations result: ");
    return FALSE;
  }
  return TRUE;
}

void
kx_modem_location_get_full (KXModemLocation *self, GCancellable *cancellable,
                            GAsyncReadyCallback callback, gpointer user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_MODEM_LOCATION (self));
  kx_gdbus_modem_location_call_get_location (KX_GDBUS_MODEM_LOCATION (self), cancellable, callback,
                                             user_data);
}

gboolean
kx_modem_location_get_full_finish (KXModemLocation *self, GAsyncResult *res,
                                   KXLocation3gpp **location_3gpp,
                                   KXLocationGpsNmea **location_gps_nmea,
                                   KXLocationGpsRaw **location_gps_raw,
                                   KXLocationCdmaBs **location_cdma_bs, GError **error)
{
  // A failed type check returns FALSE before the result is finished, with no out slot touched.
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_LOCATION (self), FALSE);
  GVariant *dictionary = NULL;
  // A failed call returns FALSE with error set and every out argument untouched.
  if (!kx_gdbus_modem_location_call_get_location_finish (KX_GDBUS_MODEM_LOCATION (self),
                                                         &dictionary, res, error))
    return FALSE;
  // Slots follow the table's enum order, not the parameter order: raw GPS is slot 1 and NMEA slot
  // 2, while the parameters list NMEA before raw GPS. A NULL parameter becomes a NULL slot, which
  // build_locations skips.
  gpointer *outs[N_SOURCES] = {
    reinterpret_cast<gpointer *> (location_3gpp), reinterpret_cast<gpointer *> (location_gps_raw),
    reinterpret_cast<gpointer *> (location_gps_nmea), reinterpret_cast<gpointer *> (location_cdma_bs),
  };
  return build_locations (dictionary, outs, error);
}

gboolean
kx_modem_location_get_full_sync (KXModemLocation *self, KXLocation3gpp **location_3gpp,
                                 KXLocationGpsNmea **location_gps_nmea,
                                 KXLocationGpsRaw **location_gps_raw,
                                 KXLocationCdmaBs **location_cdma_bs, GCancellable *cancellable,
                                 GError **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_LOCATION (self), FALSE);
  GVariant *dictionary = NULL;
  if (!kx_gdbus_modem_location_call_get_location_sync (KX_GDBUS_MODEM_LOCATION (self), &dictionary,
                                                       cancellable, error))
    return FALSE;
  gpointer *outs[N_SOURCES] = {
    reinterpret_cast<gpointer *> (location_3gpp), reinterpret_cast<gpointer *> (location_gps_raw),
    reinterpret_cast<gpointer *> (location_gps_nmea), reinterpret_cast<gpointer *> (location_cdma_bs),
  };
  // Same slot mapping as the finish form; the two must change together.
  return build_locations (dictionary, outs, error);
}

/* The single-source forms are the full form asked for one record: the type
 * check and its message are the full form's. */

void
kx_modem_location_get_3gpp (KXModemLocation *self, GCancellable *cancellable,
                            GAsyncReadyCallback callback, gpointer user_data)
{
  // The call is the same for every source; which record is kept is chosen only at finish.
  kx_modem_location_get_full (self, cancellable, callback, user_data);
}

KXLocation3gpp *
kx_modem_location_get_3gpp_finish (KXModemLocation *self, GAsyncResult *res, GError **error)
{
  KXLocation3gpp *location = NULL;
  // The boolean is dropped: a NULL return means a failure with error set, a reply without this
  // source, or a failed type check. With the other three slots NULL, no other source is parsed, so
  // only this one can fail.
  kx_modem_location_get_full_finish (self, res, &location, NULL, NULL, NULL, error);
  return location;
}

KXLocation3gpp *
kx_modem_location_get_3gpp_sync (KXModemLocation *self, GCancellable *cancellable, GError **error)
{
  KXLocation3gpp *location = NULL;
  // The blocking twin follows the same NULL rules.
  kx_modem_location_get_full_sync (self, &location, NULL, NULL, NULL, cancellable, error);
  return location;
}

void
kx_modem_location_get_gps_nmea (KXModemLocation *self, GCancellable *cancellable,
                                GAsyncReadyCallback callback, gpointer user_data)
{
  kx_modem_location_get_full (self, cancellable, callback, user_data);
}

KXLocationGpsNmea *
kx_modem_location_get_gps_nmea_finish (KXModemLocation *self, GAsyncResult *res, GError **error)
{
  KXLocationGpsNmea *location = NULL;
  // NMEA is the second parameter, which get_full_finish maps to slot 2.
  kx_modem_location_get_full_finish (self, res, NULL, &location, NULL, NULL, error);
  return location;
}

KXLocationGpsNmea *
kx_modem_location_get_gps_nmea_sync (KXModemLocation *self, GCancellable *cancellable,
                                     GError **error)
{
  KXLocationGpsNmea *location = NULL;
  kx_modem_location_get_full_sync (self, NULL, &location, NULL, NULL, cancellable, error);
  return location;
}

void
kx_modem_location_get_gps_raw (KXModemLocation *self, GCancellable *cancellable,
                               GAsyncReadyCallback callback, gpointer user_data)
{
  kx_modem_location_get_full (self, cancellable, callback, user_data);
}

KXLocationGpsRaw *
kx_modem_location_get_gps_raw_finish (KXModemLocation *self, GAsyncResult *res, GError **error)
{
  KXLocationGpsRaw *location = NULL;
  // Raw GPS is the third parameter, mapped to slot 1.
  kx_modem_location_get_full_finish (self, res, NULL, NULL, &location, NULL, error);
  return location;
}

KXLocationGpsRaw *
kx_modem_location_get_gps_raw_sync (KXModemLocation *self, GCancellable *cancellable,
                                    GError **error)
{
  KXLocationGpsRaw *location = NULL;
  kx_modem_location_get_full_sync (self, NULL, NULL, &location, NULL, cancellable, error);
  return location;
}

void
kx_modem_location_get_cdma_bs (KXModemLocation *self, GCancellable *cancellable,
                               GAsyncReadyCallback callback, gpointer user_data)
{
  kx_modem_location_get_full (self, cancellable, callback, user_data);
}

KXLocationCdmaBs *
kx_modem_location_get_cdma_bs_finish (KXModemLocation *self, GAsyncResult *res, GError **error)
{
  KXLocationCdmaBs *location = NULL;
  // CDMA base station is the fourth parameter and slot 3; slot and parameter order agree only for
  // the first and last sources.
  kx_modem_location_get_full_finish (self, res, NULL, NULL, NULL, &location, error);
  return location;
}

KXLocationCdmaBs *
kx_modem_location_get_cdma_bs_sync (KXModemLocation *self, GCancellable *cancellable,
                                    GError **error)
{
  // As in every single-source form, location starts NULL so an absent source or an early failure
  // returns NULL, not an uninitialized pointer.
  KXLocationCdmaBs *location = NULL;
  kx_modem_location_get_full_sync (self, NULL, NULL, NULL, &location, cancellable, error);
  return location;
}
