/* KXModemLocation: plain reads of the location settings, four forwarded
 * operations, and GetLocation's reply turned into one record per source. */

#include "kx-modem-location.h"

#include "kx-client-runtime-private.h"

// KXModemLocation is the client class for a modem's location interface and derives from the
// generated location proxy. Settings are read from the proxy's property cache and cast to the
// public flag types. Setup, the SUPL server, assistance data and the GPS refresh rate are
// forwarded to generated calls through LOCATION_OP. GetLocation replies with an "a{uv}" dictionary
// that build_locations walks. It uses the source_rows table to find each key's parser and stores
// one record in each out slot the caller supplied. The four single-source forms call the full form
// and pass NULL for every slot except their own.
G_DEFINE_TYPE (KXModemLocation, kx_modem_location, KX_GDBUS_TYPE_MODEM_LOCATION_PROXY)

static void
kx_modem_location_init (KXModemLocation *)
{
}

static void
kx_modem_location_class_init (KXModemLocationClass *)
{
}

// On failure these return from the calling function, so an invalid self never reaches the
// generated accessors.
#define CHECK_SELF(val) \
  KX_RETURN_VAL_IF_FAIL (KX_IS_MODEM_LOCATION (self), val)
#define CHECK_SELF_VOID() \
  KX_RETURN_IF_FAIL (KX_IS_MODEM_LOCATION (self))
#define IFACE(self) KX_GDBUS_MODEM_LOCATION (self)

const gchar *
kx_modem_location_get_path (KXModemLocation *self)
{
  CHECK_SELF (NULL);
  return kx::proxy_path (self);
}

gchar *
kx_modem_location_dup_path (KXModemLocation *self)
{
  CHECK_SELF (NULL);
  return kx::proxy_dup_path (self);
}

KXModemLocationSource
kx_modem_location_get_capabilities (KXModemLocation *self)
{
  CHECK_SELF (KX_MODEM_LOCATION_SOURCE_NONE);
  // Capabilities are a bit set of sources; the cast keeps every bit, including bits the public
  // enum does not name.
  return static_cast<KXModemLocationSource> (kx_gdbus_modem_location_get_capabilities (IFACE (self)));
}

KXModemLocationAssistanceDataType
kx_modem_location_get_supported_assistance_data (KXModemLocation *self)
{
  CHECK_SELF (KX_MODEM_LOCATION_ASSISTANCE_DATA_TYPE_NONE);
  return static_cast<KXModemLocationAssistanceDataType> (
    kx_gdbus_modem_location_get_supported_assistance_data (IFACE (self)));
}

KXModemLocationSource
kx_modem_location_get_enabled (KXModemLocation *self)
{
  CHECK_SELF (KX_MODEM_LOCATION_SOURCE_NONE);
  return static_cast<KXModemLocationSource> (kx_gdbus_modem_location_get_enabled (IFACE (self)));
}

gboolean
kx_modem_location_signals_location (KXModemLocation *self)
{
  CHECK_SELF (FALSE);
  return kx_gdbus_modem_location_get_signals_location (IFACE (self));
}

const gchar *
kx_modem_location_get_supl_server (KXModemLocation *self)
{
  CHECK_SELF (NULL);
  return kx::text_or_null (kx_gdbus_modem_location_get_supl_server (IFACE (self)));
}

gchar *
kx_modem_location_dup_supl_server (KXModemLocation *self)
{
  CHECK_SELF (NULL);
  return kx::dup_text_or_null (kx_gdbus_modem_location_dup_supl_server (IFACE (self)));
}

/* A list without entries reads as no list, for both forms. */
const gchar *const *
kx_modem_location_get_assistance_data_servers (KXModemLocation *self)
{
  CHECK_SELF (NULL);
  const gchar *const *servers = kx_gdbus_modem_location_get_assistance_data_servers (IFACE (self));
  return servers != NULL && servers[0] != NULL ? servers : NULL;
}

gchar **
kx_modem_location_dup_assistance_data_servers (KXModemLocation *self)
{
  CHECK_SELF (NULL);
  gchar **servers = kx_gdbus_modem_location_dup_assistance_data_servers (IFACE (self));
  // An empty vector is freed here, so the caller gets NULL rather than an allocated list with no
  // entries and has nothing to release.
  if (servers != NULL && servers[0] == NULL)
    g_clear_pointer (&servers, g_strfreev);
  return servers;
}

guint
kx_modem_location_get_gps_refresh_rate (KXModemLocation *self)
{
  // Zero doubles as the value returned for an invalid self.
  CHECK_SELF (0);
  return kx_gdbus_modem_location_get_gps_refresh_rate (IFACE (self));
}

/* ---- Forwarded operations ---------------------------------------------- */

/* The assistance data travels as a new "ay" holding a copy of the bytes;
 * the call consumes it. */
static GVariant *
assistance_data_value (const guint8 *data, gsize data_size)
{
  return g_variant_new_fixed_array (G_VARIANT_TYPE_BYTE, data, data_size, 1);
}

// Each use defines kx_modem_location_<name> in its start, finish and sync forms on top of
// kx_gdbus_modem_location_call_<name>. PARAMS and SENT begin with a comma because they are
// appended after self; for example (, supl) becomes the extra parameter and argument.
#define LOCATION_OP(name, PARAMS, SENT)                                                     \
  KX_CLIENT_FORWARD (KXModemLocation, KX_IS_MODEM_LOCATION, "KX_IS_MODEM_LOCATION (self)",  \
                     KX_GDBUS_MODEM_LOCATION, kx_modem_location_##name, PARAMS, SENT,       \
                     kx_gdbus_modem_location_call_##name, kx_gdbus_modem_location_call_##name)

// The sources bit set is forwarded as its raw numeric value together with the signal flag.
LOCATION_OP (setup, (, KXModemLocationSource sources, gboolean signal_location),
             (, sources, signal_location))
LOCATION_OP (set_supl_server, (, const gchar *supl), (, supl))
LOCATION_OP (inject_assistance_data, (, const guint8 *data, gsize data_size),
             (, assistance_data_value (data, data_size)))
LOCATION_OP (set_gps_refresh_rate, (, guint rate), (, rate))

/* ---- GetLocation ------------------------------------------------------- */

namespace {

/* A source that carries a location in the reply, keyed by its value, and
 * the parser of its payload. */
struct SourceRow {
  // The source's bit value, compared with each unsigned key in the reply.
  guint32 key;
  // Returns a new record built from the payload; a failure is reported through error, which stops
  // the walk in build_locations.
  gpointer (*parse) (GVariant *value, GError **error);
};

} // namespace

/* Out-argument slots of build_locations, in the order of the table. */
enum { SOURCE_3GPP, SOURCE_GPS_RAW, SOURCE_GPS_NMEA, SOURCE_CDMA_BS, N_SOURCES };

// Entries must stay in the order of the SOURCE_ enum, because the index of a matching row is also
// the index of the caller's out slot. Note that GPS_RAW comes before GPS_NMEA here.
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
  // Ownership of the reply passes to this function, and g_autoptr releases it on every return.
  g_autoptr (GVariant) reply = dictionary;
  GError *inner = NULL;
  // Bit i is set once slot i has been written. A second entry with the same key therefore clears
  // the earlier record first. Every source index must stay below 32 for the shift.
  guint stored = 0;
  GVariantIter iter;
  guint32 key;
  GVariant *value;

  if (reply == NULL)
    return TRUE;

  g_variant_iter_init (&iter, reply);
  // Each value from g_variant_iter_next is a new reference held by payload, so the continue paths
  // release it too. The walk stops at the first entry after a parser has set inner.
  while (inner == NULL && g_variant_iter_next (&iter, "{uv}", &key, &value)) {
    g_autoptr (GVariant) payload = value;
    gsize i = 0;
    while (i < N_SOURCES && source_rows[i].key != key)
      i++;
    if (i == N_SOURCES) {
      // A key with no row in the table raises a warning and is skipped; it does not fail the call.
      g_warn_message (G_LOG_DOMAIN, __FILE__, __LINE__, __func__, NULL);
      continue;
    }
    if (outs[i] == NULL)
      continue;
    // Only a record written by this walk is released. Whatever the slot held before its first
    // write is overwritten without being unreferenced.
    if ((stored & (1u << i)) != 0)
      g_clear_object (reinterpret_cast<GObject **> (outs[i]));
    *outs[i] = source_rows[i].parse (payload, &inner);
    stored |= 1u << i;
  }

  if (inner != NULL) {
    // Hands inner to the caller's error with the prefix added; inner must not be used afterwards.
    g_propagate_prefixed_error (error, inner, "Couldn't build locations result: ");
    return FALSE;
  }
  return TRUE;
}

void
kx_modem_location_get_full (KXModemLocation *self, GCancellable *cancellable,
                            GAsyncReadyCallback callback, gpointer user_data)
{
  CHECK_SELF_VOID ();
  // All single-source start forms end up here as well: one GetLocation call serves every source.
  kx_gdbus_modem_location_call_get_location (IFACE (self), cancellable, callback, user_data);
}

gboolean
kx_modem_location_get_full_finish (KXModemLocation *self, GAsyncResult *res,
                                   KXLocation3gpp **location_3gpp,
                                   KXLocationGpsNmea **location_gps_nmea,
                                   KXLocationGpsRaw **location_gps_raw,
                                   KXLocationCdmaBs **location_cdma_bs, GError **error)
{
  CHECK_SELF (FALSE);
  GVariant *dictionary = NULL;
  // When the call itself fails, every out slot is left untouched and error carries the D-Bus
  // failure.
  if (!kx_gdbus_modem_location_call_get_location_finish (IFACE (self), &dictionary, res, error))
    return FALSE;
  // Slots are listed in enum order, not parameter order. The GPS raw record therefore fills index
  // 1, which matches source_rows[1], although it is the fourth parameter.
  gpointer *outs[N_SOURCES] = {
    reinterpret_cast<gpointer *> (location_3gpp), reinterpret_cast<gpointer *> (location_gps_raw),
    reinterpret_cast<gpointer *> (location_gps_nmea), reinterpret_cast<gpointer *> (location_cdma_bs),
  };
  // The reply dictionary is handed over here and released inside build_locations.
  return build_locations (dictionary, outs, error);
}

gboolean
kx_modem_location_get_full_sync (KXModemLocation *self, KXLocation3gpp **location_3gpp,
                                 KXLocationGpsNmea **location_gps_nmea,
                                 KXLocationGpsRaw **location_gps_raw,
                                 KXLocationCdmaBs **location_cdma_bs, GCancellable *cancellable,
                                 GError **error)
{
  CHECK_SELF (FALSE);
  GVariant *dictionary = NULL;
  if (!kx_gdbus_modem_location_call_get_location_sync (IFACE (self), &dictionary, cancellable,
                                                       error))
    return FALSE;
  gpointer *outs[N_SOURCES] = {
    reinterpret_cast<gpointer *> (location_3gpp), reinterpret_cast<gpointer *> (location_gps_raw),
    reinterpret_cast<gpointer *> (location_gps_nmea), reinterpret_cast<gpointer *> (location_cdma_bs),
  };
  // Same slot mapping as the finish form; the sync reply is handed over the same way.
  return build_locations (dictionary, outs, error);
}

/* The single-source forms are the full form asked for one record: the type
 * check and its message are the full form's. SLOTS are the full form's four
 * record locations, &location in this source's place. */
#define LOCATION_SOURCE(source, Type, SLOTS)                                                 \
  void kx_modem_location_get_##source (KXModemLocation *self, GCancellable *cancellable,     \
                                       GAsyncReadyCallback callback, gpointer user_data)     \
  {                                                                                          \
    kx_modem_location_get_full (self, cancellable, callback, user_data);                     \
  }                                                                                          \
  Type *kx_modem_location_get_##source##_finish (KXModemLocation *self, GAsyncResult *res,   \
                                                 GError **error)                             \
  {                                                                                          \
    Type *location = NULL;                                                                   \
    kx_modem_location_get_full_finish (self, res, KX_CLIENT_STRIP SLOTS, error);             \
    return location;                                                                         \
  }                                                                                          \
  Type *kx_modem_location_get_##source##_sync (KXModemLocation *self,                        \
                                               GCancellable *cancellable, GError **error)    \
  {                                                                                          \
    Type *location = NULL;                                                                   \
    kx_modem_location_get_full_sync (self, KX_CLIENT_STRIP SLOTS, cancellable, error);       \
    return location;                                                                         \
  }

// Only this source's slot is non-NULL, so only its payload is parsed. A parse failure sets error,
// while the returned record is whatever was stored, or NULL when the reply lacked this source. The
// boolean from the full form is discarded, so callers check error.
LOCATION_SOURCE (3gpp, KXLocation3gpp, (&location, NULL, NULL, NULL))
LOCATION_SOURCE (gps_nmea, KXLocationGpsNmea, (NULL, &location, NULL, NULL))
LOCATION_SOURCE (gps_raw, KXLocationGpsRaw, (NULL, NULL, &location, NULL))
LOCATION_SOURCE (cdma_bs, KXLocationCdmaBs, (NULL, NULL, NULL, &location))
