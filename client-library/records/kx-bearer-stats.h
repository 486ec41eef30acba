/*
 * Declares the bearer statistics record: counters for the current connection (duration, bytes
 * received and sent) and totals over all connections (attempts, failed attempts, total duration
 * and bytes). Values are set one by one, or read together from an "a{sv}" dictionary that always
 * holds all eight keys.
 */
#pragma once

/* Traffic statistics of a bearer: the current connection and all of them. */

#include <glib-object.h>

G_BEGIN_DECLS

#define KX_TYPE_BEARER_STATS (kx_bearer_stats_get_type ())
G_DECLARE_FINAL_TYPE (KXBearerStats, kx_bearer_stats, KX, BEARER_STATS, GObject)

KXBearerStats *kx_bearer_stats_new                     (void);

void           kx_bearer_stats_set_duration            (KXBearerStats *self, guint duration);
guint          kx_bearer_stats_get_duration            (KXBearerStats *self);
/* Byte counters are 64-bit; duration and attempt counters are guint. */
void           kx_bearer_stats_set_rx_bytes            (KXBearerStats *self, guint64 rx_bytes);
guint64        kx_bearer_stats_get_rx_bytes            (KXBearerStats *self);
void           kx_bearer_stats_set_tx_bytes            (KXBearerStats *self, guint64 tx_bytes);
guint64        kx_bearer_stats_get_tx_bytes            (KXBearerStats *self);
void           kx_bearer_stats_set_attempts            (KXBearerStats *self, guint attempts);
guint          kx_bearer_stats_get_attempts            (KXBearerStats *self);
void           kx_bearer_stats_set_failed_attempts     (KXBearerStats *self, guint failed_attempts);
guint          kx_bearer_stats_get_failed_attempts     (KXBearerStats *self);
void           kx_bearer_stats_set_total_duration      (KXBearerStats *self, guint total_duration);
guint          kx_bearer_stats_get_total_duration      (KXBearerStats *self);
void           kx_bearer_stats_set_total_rx_bytes      (KXBearerStats *self, guint64 total_rx_bytes);
guint64        kx_bearer_stats_get_total_rx_bytes      (KXBearerStats *self);
void           kx_bearer_stats_set_total_tx_bytes      (KXBearerStats *self, guint64 total_tx_bytes);
guint64        kx_bearer_stats_get_total_tx_bytes      (KXBearerStats *self);

/* A FLOATING "a{sv}" with all eight entries, or NULL for no record. */
GVariant      *kx_bearer_stats_get_dictionary          (KXBearerStats *self);
/* Builds a record from a dictionary; a wrong variant or value type fails with an error. */
KXBearerStats *kx_bearer_stats_new_from_dictionary     (GVariant *dictionary, GError **error);

G_END_DECLS
