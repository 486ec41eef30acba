/* Signal record: eight measurements, each sent when known. */

#include "kx-signal.h"

#include "kx-record-frame-private.h"

namespace {

// Every measurement starts at KX_SIGNAL_UNKNOWN, the same value each table entry gives as .unset,
// so a new record counts all eight as unknown until a setter or a dictionary entry replaces one.
struct KXSignalPrivate {
  gdouble rssi = KX_SIGNAL_UNKNOWN;
  gdouble rscp = KX_SIGNAL_UNKNOWN;
  gdouble ecio = KX_SIGNAL_UNKNOWN;
  gdouble sinr = KX_SIGNAL_UNKNOWN;
  gdouble io = KX_SIGNAL_UNKNOWN;
  gdouble rsrq = KX_SIGNAL_UNKNOWN;
  gdouble rsrp = KX_SIGNAL_UNKNOWN;
  gdouble snr = KX_SIGNAL_UNKNOWN;
};

}  // namespace

KX_DEFINE_RECORD_TYPE (KXSignal, kx_signal, SIGNAL)

namespace {

using Priv = KXSignalPrivate;

}  // namespace

// Builds one double field entry for the table: the key, the member's offset in Priv, and
// KX_SIGNAL_UNKNOWN as the unset value. For example, MEASUREMENT ("io", io) ties the key "io" to
// Priv::io.
#define MEASUREMENT(name, member) \
  { .key = name, .kind = kx::FieldKind::Double, .offset = offsetof (Priv, member), .unset = KX_SIGNAL_UNKNOWN }

/* The dictionary sends RSRP before RSRQ. */
static const kx::RecordField fields[] = {
  MEASUREMENT ("rssi", rssi),
  MEASUREMENT ("rscp", rscp),
  MEASUREMENT ("ecio", ecio),
  MEASUREMENT ("sinr", sinr),
  MEASUREMENT ("io", io),
  MEASUREMENT ("rsrp", rsrp),
  MEASUREMENT ("rsrq", rsrq),
  MEASUREMENT ("snr", snr),
};

// empty_gives_none marks the empty dictionary as no record rather than an error, while
// no_input_message is the text used when there is no dictionary at all.
static const kx::RecordDesc desc = {
  .get_type = kx_signal_get_type,
  .fields = fields,
  .type_message = "Cannot create Signal info from dictionary: invalid variant type received",
  .value_type_message = "Invalid signal dictionary, key '%s' has unexpected value type '%s'",
  .no_input_message = "Cannot create Signal info from empty dictionary",
  .unknown_key_message = "Invalid signal dictionary, unexpected key '%s'",
  .empty_gives_none = TRUE,
};

KXSignal *
kx_signal_new (void)
{
  return KX_SIGNAL (g_object_new (KX_TYPE_SIGNAL, NULL));
}

// Gives each measurement a getter and a setter on the same member, with KX_SIGNAL_UNKNOWN as the
// getter's fallback value.
#define SIGNAL_ACCESSORS(getter, setter, member)                                 \
  KX_RECORD_GETTER (getter, KXSignal, gdouble, member, KX_SIGNAL_UNKNOWN)        \
  KX_RECORD_SETTER (setter, KXSignal, gdouble, member)

// The accessors list RSRQ before RSRP, but only the table order above decides the order of the
// dictionary.
SIGNAL_ACCESSORS (kx_signal_get_rssi, kx_signal_set_rssi, rssi)
SIGNAL_ACCESSORS (kx_signal_get_rscp, kx_signal_set_rscp, rscp)
SIGNAL_ACCESSORS (kx_signal_get_ecio, kx_signal_set_ecio, ecio)
SIGNAL_ACCESSORS (kx_signal_get_sinr, kx_signal_set_sinr, sinr)
SIGNAL_ACCESSORS (kx_signal_get_io, kx_signal_set_io, io)
SIGNAL_ACCESSORS (kx_signal_get_rsrq, kx_signal_set_rsrq, rsrq)
SIGNAL_ACCESSORS (kx_signal_get_rsrp, kx_signal_set_rsrp, rsrp)
SIGNAL_ACCESSORS (kx_signal_get_snr, kx_signal_set_snr, snr)

KX_RECORD_DICTIONARY_FUNCTIONS (kx_signal_get_dictionary, kx_signal_new_from_dictionary, KXSignal, desc)
