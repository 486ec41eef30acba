#pragma once

/* Extended signal measurements for one access technology. Every value is
 * unknown until set: KX_SIGNAL_UNKNOWN, minus the largest finite double. */

#include <glib-object.h>

G_BEGIN_DECLS

#define KX_SIGNAL_UNKNOWN (-G_MAXDOUBLE)

#define KX_TYPE_SIGNAL (kx_signal_get_type ())
G_DECLARE_FINAL_TYPE (KXSignal, kx_signal, KX, SIGNAL, GObject)

KXSignal *kx_signal_new      (void);

void      kx_signal_set_rssi (KXSignal *self, gdouble value);
gdouble   kx_signal_get_rssi (KXSignal *self);
void      kx_signal_set_rscp (KXSignal *self, gdouble value);
gdouble   kx_signal_get_rscp (KXSignal *self);
void      kx_signal_set_ecio (KXSignal *self, gdouble value);
gdouble   kx_signal_get_ecio (KXSignal *self);
void      kx_signal_set_sinr (KXSignal *self, gdouble value);
gdouble   kx_signal_get_sinr (KXSignal *self);
void      kx_signal_set_io   (KXSignal *self, gdouble value);
gdouble   kx_signal_get_io   (KXSignal *self);
void      kx_signal_set_rsrq (KXSignal *self, gdouble value);
gdouble   kx_signal_get_rsrq (KXSignal *self);
void      kx_signal_set_rsrp (KXSignal *self, gdouble value);
gdouble   kx_signal_get_rsrp (KXSignal *self);
void      kx_signal_set_snr  (KXSignal *self, gdouble value);
gdouble   kx_signal_get_snr  (KXSignal *self);

/* New full reference, or NULL for no record. */
GVariant *kx_signal_get_dictionary      (KXSignal *self);
/* An empty dictionary gives NULL without an error: no measurements. */
KXSignal *kx_signal_new_from_dictionary (GVariant *dictionary, GError **error);

G_END_DECLS
