/* Network time zone record: three signed numbers, each sent when known. */

#include "kx-network-timezone.h"

#include "kx-record-frame-private.h"

namespace {

// Each number starts at its unknown constant, so a newly built record reports all three as unknown
// until set.
struct KXNetworkTimezonePrivate {
  gint32 offset = KX_NETWORK_TIMEZONE_OFFSET_UNKNOWN;
  gint32 dst_offset = KX_NETWORK_TIMEZONE_OFFSET_UNKNOWN;
  gint32 leap_seconds = KX_NETWORK_TIMEZONE_LEAP_SECONDS_UNKNOWN;
};

}  // namespace

KX_DEFINE_RECORD_TYPE (KXNetworkTimezone, kx_network_timezone, NETWORK_TIMEZONE)

namespace {

using Priv = KXNetworkTimezonePrivate;

}  // namespace

// Held as gdouble because it fills each field's .unset. Every field uses this same G_MAXINT32
// value, including leap-seconds.
static constexpr gdouble unknown = G_MAXINT32;

// A number equal to its .unset value counts as not known, and only known numbers are sent.
static const kx::RecordField fields[] = {
  { .key = "offset", .kind = kx::FieldKind::Int32, .offset = offsetof (Priv, offset), .unset = unknown },
  { .key = "dst-offset", .kind = kx::FieldKind::Int32, .offset = offsetof (Priv, dst_offset), .unset = unknown },
  { .key = "leap-seconds", .kind = kx::FieldKind::Int32, .offset = offsetof (Priv, leap_seconds), .unset = unknown },
};

static const kx::RecordDesc desc = {
  .get_type = kx_network_timezone_get_type,
  .fields = fields,
  .type_message = "Cannot create Network Timezone from dictionary: invalid variant type received",
  .value_type_message = "Invalid status dictionary, key '%s' has unexpected value type '%s'",
  .unknown_key_message = "Invalid status dictionary, unexpected key '%s'",
  .type_first = "i",
  .type_first_message = "Invalid status dictionary, unexpected value type '%s'",
};

// All three numbers start unknown, so the record begins with no known values.
KXNetworkTimezone *
kx_network_timezone_new (void)
{
  return KX_NETWORK_TIMEZONE (g_object_new (KX_TYPE_NETWORK_TIMEZONE, NULL));
}

// The setters accept any gint without a range check, and the getters fall back to the unknown
// constants.
KX_RECORD_GETTER (kx_network_timezone_get_offset, KXNetworkTimezone, gint, offset, KX_NETWORK_TIMEZONE_OFFSET_UNKNOWN)
KX_RECORD_SETTER (kx_network_timezone_set_offset, KXNetworkTimezone, gint, offset)
KX_RECORD_GETTER (kx_network_timezone_get_dst_offset, KXNetworkTimezone, gint, dst_offset,
                  KX_NETWORK_TIMEZONE_OFFSET_UNKNOWN)
KX_RECORD_SETTER (kx_network_timezone_set_dst_offset, KXNetworkTimezone, gint, dst_offset)
KX_RECORD_GETTER (kx_network_timezone_get_leap_seconds, KXNetworkTimezone, gint, leap_seconds,
                  KX_NETWORK_TIMEZONE_LEAP_SECONDS_UNKNOWN)
KX_RECORD_SETTER (kx_network_timezone_set_leap_seconds, KXNetworkTimezone, gint, leap_seconds)

KX_RECORD_DICTIONARY_FUNCTIONS (kx_network_timezone_get_dictionary, kx_network_timezone_new_from_dictionary,
                                KXNetworkTimezone, desc)
