/*
 * Declares a thin subclass of the generated location proxy that adds no fields of its own. Readers
 * hand back the proxy's property values: get forms borrow them and dup forms give the caller a
 * copy. Setup and the three other operations each come as an async start, its _finish and a
 * blocking _sync. GetLocation has a full form that fills any chosen subset of four typed records,
 * and single-source forms that return one record; every one of them issues the same D-Bus call.
 */
#pragma once

/* KXModemLocation: the client object of a modem's location interface
 * ("org.freedesktop.Kolvex1.Modem.Location"). Reads the location settings,
 * sets them up, and fetches the current location as one record per source. */

#include "kx-enums.h"
#include "kx-gdbus-modem.h"
#include "kx-location-3gpp.h"
#include "kx-location-cdma-bs.h"
#include "kx-location-gps-nmea.h"
#include "kx-location-gps-raw.h"

G_BEGIN_DECLS

#define KX_TYPE_MODEM_LOCATION (kx_modem_location_get_type ())
#define KX_MODEM_LOCATION(o) (G_TYPE_CHECK_INSTANCE_CAST ((o), KX_TYPE_MODEM_LOCATION, KXModemLocation))
#define KX_MODEM_LOCATION_CLASS(k) \
  (G_TYPE_CHECK_CLASS_CAST ((k), KX_TYPE_MODEM_LOCATION, KXModemLocationClass))
#define KX_IS_MODEM_LOCATION(o) (G_TYPE_CHECK_INSTANCE_TYPE ((o), KX_TYPE_MODEM_LOCATION))
#define KX_IS_MODEM_LOCATION_CLASS(k) (G_TYPE_CHECK_CLASS_TYPE ((k), KX_TYPE_MODEM_LOCATION))
#define KX_MODEM_LOCATION_GET_CLASS(o) \
  (G_TYPE_INSTANCE_GET_CLASS ((o), KX_TYPE_MODEM_LOCATION, KXModemLocationClass))

typedef struct _KXModemLocation KXModemLocation;
typedef struct _KXModemLocationClass KXModemLocationClass;

/* The proxy parent must stay the first member so the GObject casts between this type and the
   generated proxy type hold; there is no private pointer because the implementation keeps no
   instance state. */
struct _KXModemLocation {
  KxGdbusModemLocationProxy parent;
};

struct _KXModemLocationClass {
  KxGdbusModemLocationProxyClass parent;
};

/* Registered by G_DEFINE_TYPE in the implementation; the KX_TYPE_MODEM_LOCATION checks above
   compare against this type. */
GType kx_modem_location_get_type (void);

/* Both path readers give NULL when self fails the type check. */
const gchar *kx_modem_location_get_path (KXModemLocation *self);
gchar       *kx_modem_location_dup_path (KXModemLocation *self);

/* The value is the raw unsigned property cast to KXModemLocationSource with no check of its bits;
   a non-location object gives NONE, as it does for the enabled reader below. */
KXModemLocationSource kx_modem_location_get_capabilities (KXModemLocation *self);
KXModemLocationAssistanceDataType kx_modem_location_get_supported_assistance_data (KXModemLocation *self);
KXModemLocationSource kx_modem_location_get_enabled (KXModemLocation *self);
gboolean     kx_modem_location_signals_location (KXModemLocation *self);
/* The get form returns a string the caller must not free; the dup form returns one the caller
   releases. */
const gchar *kx_modem_location_get_supl_server (KXModemLocation *self);
gchar       *kx_modem_location_dup_supl_server (KXModemLocation *self);
/* Borrowed from the proxy and not to be freed; an empty list comes back as NULL, the same as no
   list. */
const gchar *const *kx_modem_location_get_assistance_data_servers (KXModemLocation *self);
/**
 * kx_modem_location_dup_assistance_data_servers:
 *
 * Returns: (transfer full) (nullable): NULL for no list or an empty one
 */
gchar      **kx_modem_location_dup_assistance_data_servers (KXModemLocation *self);
/* 0 is also the answer for a non-location object, so it cannot be told apart from a real rate of
   0. */
guint        kx_modem_location_get_gps_refresh_rate (KXModemLocation *self);

/* sources and signal_location are sent unchanged in one Setup call; completion comes through
   callback, which must hand its result to kx_modem_location_setup_finish. */
void     kx_modem_location_setup (KXModemLocation *self, KXModemLocationSource sources,
                                  gboolean signal_location, GCancellable *cancellable,
                                  GAsyncReadyCallback callback, gpointer user_data);
/* FALSE with error unset means self failed the type check; FALSE with error set means the call
   itself failed. */
gboolean kx_modem_location_setup_finish (KXModemLocation *self, GAsyncResult *res, GError **error);
gboolean kx_modem_location_setup_sync (KXModemLocation *self, KXModemLocationSource sources,
                                       gboolean signal_location, GCancellable *cancellable,
                                       GError **error);

/* Completion is reported to callback, which passes the result to
   kx_modem_location_set_supl_server_finish; supl is sent with no check on this side. */
void     kx_modem_location_set_supl_server (KXModemLocation *self, const gchar *supl,
                                            GCancellable *cancellable, GAsyncReadyCallback callback,
                                            gpointer user_data);
gboolean kx_modem_location_set_supl_server_finish (KXModemLocation *self, GAsyncResult *res,
                                                   GError **error);
gboolean kx_modem_location_set_supl_server_sync (KXModemLocation *self, const gchar *supl,
                                                 GCancellable *cancellable, GError **error);

/**
 * kx_modem_location_inject_assistance_data:
 * @data: (array length=data_size):
 */
void     kx_modem_location_inject_assistance_data (KXModemLocation *self, const guint8 *data,
                                                   gsize data_size, GCancellable *cancellable,
                                                   GAsyncReadyCallback callback,
                                                   gpointer user_data);
/* Pairs with the async inject start above, whose bytes are copied into a new variant when the call
   starts, so the caller's buffer may be freed as soon as that start function returns. */
gboolean kx_modem_location_inject_assistance_data_finish (KXModemLocation *self,
                                                          GAsyncResult *res, GError **error);
/**
 * kx_modem_location_inject_assistance_data_sync:
 * @data: (array length=data_size):
 */
gboolean kx_modem_location_inject_assistance_data_sync (KXModemLocation *self, const guint8 *data,
                                                        gsize data_size,
                                                        GCancellable *cancellable,
                                                        GError **error);

/* rate goes through unchecked; any range rule is not applied by this client. */
void     kx_modem_location_set_gps_refresh_rate (KXModemLocation *self, guint rate,
                                                 GCancellable *cancellable,
                                                 GAsyncReadyCallback callback, gpointer user_data);
gboolean kx_modem_location_set_gps_refresh_rate_finish (KXModemLocation *self, GAsyncResult *res,
                                                        GError **error);
gboolean kx_modem_location_set_gps_refresh_rate_sync (KXModemLocation *self, guint rate,
                                                      GCancellable *cancellable, GError **error);

/* GetLocation: each given location receives a new record of its source when
 * the reply holds that source. The out arguments come in the order 3GPP,
 * NMEA, raw GPS, CDMA base station. */
void     kx_modem_location_get_full (KXModemLocation *self, GCancellable *cancellable,
                                     GAsyncReadyCallback callback, gpointer user_data);
/**
 * kx_modem_location_get_full_finish:
 * @location_3gpp: (out) (optional) (transfer full) (nullable):
 * @location_gps_nmea: (out) (optional) (transfer full) (nullable):
 * @location_gps_raw: (out) (optional) (transfer full) (nullable):
 * @location_cdma_bs: (out) (optional) (transfer full) (nullable):
 */
gboolean kx_modem_location_get_full_finish (KXModemLocation *self, GAsyncResult *res,
                                            KXLocation3gpp **location_3gpp,
                                            KXLocationGpsNmea **location_gps_nmea,
                                            KXLocationGpsRaw **location_gps_raw,
                                            KXLocationCdmaBs **location_cdma_bs, GError **error);
/**
 * kx_modem_location_get_full_sync:
 * @location_3gpp: (out) (optional) (transfer full) (nullable):
 * @location_gps_nmea: (out) (optional) (transfer full) (nullable):
 * @location_gps_raw: (out) (optional) (transfer full) (nullable):
 * @location_cdma_bs: (out) (optional) (transfer full) (nullable):
 */
gboolean kx_modem_location_get_full_sync (KXModemLocation *self, KXLocation3gpp **location_3gpp,
                                          KXLocationGpsNmea **location_gps_nmea,
                                          KXLocationGpsRaw **location_gps_raw,
                                          KXLocationCdmaBs **location_cdma_bs,
                                          GCancellable *cancellable, GError **error);

/* One source of GetLocation: the record, or NULL. */
void            kx_modem_location_get_3gpp (KXModemLocation *self, GCancellable *cancellable,
                                            GAsyncReadyCallback callback, gpointer user_data);
/**
 * kx_modem_location_get_3gpp_finish:
 *
 * Returns: (transfer full) (nullable):
 */
KXLocation3gpp *kx_modem_location_get_3gpp_finish (KXModemLocation *self, GAsyncResult *res,
                                                   GError **error);
/**
 * kx_modem_location_get_3gpp_sync:
 *
 * Returns: (transfer full) (nullable):
 */
KXLocation3gpp *kx_modem_location_get_3gpp_sync (KXModemLocation *self,
                                                 GCancellable *cancellable, GError **error);

/* Like each single-source start, this makes the same GetLocation call as
   kx_modem_location_get_full; only the _finish chooses the NMEA record. */
void               kx_modem_location_get_gps_nmea (KXModemLocation *self,
                                                   GCancellable *cancellable,
                                                   GAsyncReadyCallback callback,
                                                   gpointer user_data);
/**
 * kx_modem_location_get_gps_nmea_finish:
 *
 * Returns: (transfer full) (nullable):
 */
KXLocationGpsNmea *kx_modem_location_get_gps_nmea_finish (KXModemLocation *self,
                                                          GAsyncResult *res, GError **error);
/**
 * kx_modem_location_get_gps_nmea_sync:
 *
 * Returns: (transfer full) (nullable):
 */
KXLocationGpsNmea *kx_modem_location_get_gps_nmea_sync (KXModemLocation *self,
                                                        GCancellable *cancellable,
                                                        GError **error);

/* The start is again the full call; the raw GPS record is picked out only at finish. */
void              kx_modem_location_get_gps_raw (KXModemLocation *self, GCancellable *cancellable,
                                                 GAsyncReadyCallback callback, gpointer user_data);
/**
 * kx_modem_location_get_gps_raw_finish:
 *
 * Returns: (transfer full) (nullable):
 */
KXLocationGpsRaw *kx_modem_location_get_gps_raw_finish (KXModemLocation *self, GAsyncResult *res,
                                                        GError **error);
/**
 * kx_modem_location_get_gps_raw_sync:
 *
 * Returns: (transfer full) (nullable):
 */
KXLocationGpsRaw *kx_modem_location_get_gps_raw_sync (KXModemLocation *self,
                                                      GCancellable *cancellable, GError **error);

/* Same full call; the _finish keeps only the CDMA base station record, so a malformed entry of
   another source cannot fail it. */
void              kx_modem_location_get_cdma_bs (KXModemLocation *self, GCancellable *cancellable,
                                                 GAsyncReadyCallback callback, gpointer user_data);
/**
 * kx_modem_location_get_cdma_bs_finish:
 *
 * Returns: (transfer full) (nullable):
 */
KXLocationCdmaBs *kx_modem_location_get_cdma_bs_finish (KXModemLocation *self, GAsyncResult *res,
                                                        GError **error);
/**
 * kx_modem_location_get_cdma_bs_sync:
 *
 * Returns: (transfer full) (nullable):
 */
KXLocationCdmaBs *kx_modem_location_get_cdma_bs_sync (KXModemLocation *self,
                                                      GCancellable *cancellable, GError **error);

G_END_DECLS

G_DEFINE_AUTOPTR_CLEANUP_FUNC (KXModemLocation, g_object_unref)
