/* Bearer statistics record: plain numbers, all always sent. */

#include "kx-bearer-stats.h"

#include "kx-record-frame-private.h"

namespace {

// All counters start at 0; durations and counts are 32-bit, byte counts 64-bit.
struct KXBearerStatsPrivate {
  guint32 duration = 0;
  guint64 rx_bytes = 0;
  guint64 tx_bytes = 0;
  guint32 attempts = 0;
  guint32 failed_attempts = 0;
  guint32 total_duration = 0;
  guint64 total_rx_bytes = 0;
  guint64 total_tx_bytes = 0;
};

}  // namespace

KX_DEFINE_RECORD_TYPE (KXBearerStats, kx_bearer_stats, BEARER_STATS)

namespace {

using Priv = KXBearerStatsPrivate;

}  // namespace

static constexpr auto always = kx::FieldWhen::Always;

// Every entry is Always, so a dictionary carries all eight keys even when a value is 0. Each kind
// must match the member's width, because the entry gives only an offset: Uint32 for the guint32
// members, Uint64 for the guint64 ones.
static const kx::RecordField fields[] = {
  { .key = "duration", .kind = kx::FieldKind::Uint32, .offset = offsetof (Priv, duration), .when = always },
  { .key = "rx-bytes", .kind = kx::FieldKind::Uint64, .offset = offsetof (Priv, rx_bytes), .when = always },
  { .key = "tx-bytes", .kind = kx::FieldKind::Uint64, .offset = offsetof (Priv, tx_bytes), .when = always },
  { .key = "attempts", .kind = kx::FieldKind::Uint32, .offset = offsetof (Priv, attempts), .when = always },
  { .key = "failed-attempts", .kind = kx::FieldKind::Uint32, .offset = offsetof (Priv, failed_attempts), .when = always },
  { .key = "total-duration", .kind = kx::FieldKind::Uint32, .offset = offsetof (Priv, total_duration), .when = always },
  { .key = "total-rx-bytes", .kind = kx::FieldKind::Uint64, .offset = offsetof (Priv, total_rx_bytes), .when = always },
  { .key = "total-tx-bytes", .kind = kx::FieldKind::Uint64, .offset = offsetof (Priv, total_tx_bytes), .when = always },
};

// floating makes get_dictionary return a floating variant. No unknown-key or text messages are
// given, and stats have no text reader.
static const kx::RecordDesc desc = {
  .get_type = kx_bearer_stats_get_type,
  .fields = fields,
  .type_message = "Cannot create Stats from dictionary: invalid variant type received",
  .value_type_message = "Cannot create Stats from dictionary: key '%s' has unexpected value type '%s'",
  .floating = TRUE,
};

KXBearerStats *
kx_bearer_stats_new (void)
{
  return KX_BEARER_STATS (g_object_new (KX_TYPE_BEARER_STATS, NULL));
}

// Each getter and setter pair uses 0 as the getter's fallback value; the guint members go through
// the 32-bit fields.
#define STATS_ACCESSORS(getter, setter, member, ctype)                          \
  KX_RECORD_GETTER (getter, KXBearerStats, ctype, member, 0)                    \
  KX_RECORD_SETTER (setter, KXBearerStats, ctype, member)

STATS_ACCESSORS (kx_bearer_stats_get_duration, kx_bearer_stats_set_duration, duration, guint)
STATS_ACCESSORS (kx_bearer_stats_get_rx_bytes, kx_bearer_stats_set_rx_bytes, rx_bytes, guint64)
STATS_ACCESSORS (kx_bearer_stats_get_tx_bytes, kx_bearer_stats_set_tx_bytes, tx_bytes, guint64)
STATS_ACCESSORS (kx_bearer_stats_get_attempts, kx_bearer_stats_set_attempts, attempts, guint)
STATS_ACCESSORS (kx_bearer_stats_get_failed_attempts, kx_bearer_stats_set_failed_attempts, failed_attempts, guint)
STATS_ACCESSORS (kx_bearer_stats_get_total_duration, kx_bearer_stats_set_total_duration, total_duration, guint)
STATS_ACCESSORS (kx_bearer_stats_get_total_rx_bytes, kx_bearer_stats_set_total_rx_bytes, total_rx_bytes, guint64)
STATS_ACCESSORS (kx_bearer_stats_get_total_tx_bytes, kx_bearer_stats_set_total_tx_bytes, total_tx_bytes, guint64)

KX_RECORD_DICTIONARY_FUNCTIONS (kx_bearer_stats_get_dictionary, kx_bearer_stats_new_from_dictionary,
                                KXBearerStats, desc)
