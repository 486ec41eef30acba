/* Call audio format record. */

#include "kx-call-audio-format.h"

#include "kx-record-frame-private.h"

namespace {

// Both texts start unset; rate 0 means unknown.
struct KXCallAudioFormatPrivate {
  kx::Text encoding;
  kx::Text resolution;
  guint32  rate = 0;
};

}  // namespace

KX_DEFINE_RECORD_TYPE (KXCallAudioFormat, kx_call_audio_format, CALL_AUDIO_FORMAT)

namespace {

using Priv = KXCallAudioFormatPrivate;

}  // namespace

// Three entries: two texts and a 32-bit rate.
static const kx::RecordField fields[] = {
  { .key = "encoding", .kind = kx::FieldKind::Text, .offset = offsetof (Priv, encoding) },
  { .key = "resolution", .kind = kx::FieldKind::Text, .offset = offsetof (Priv, resolution) },
  { .key = "rate", .kind = kx::FieldKind::Uint32, .offset = offsetof (Priv, rate) },
};

// floating makes get_dictionary return a floating variant, unlike call properties, which return a
// full reference. There is no unknown-key message and no text reader.
static const kx::RecordDesc desc = {
  .get_type = kx_call_audio_format_get_type,
  .fields = fields,
  .type_message = "Cannot create call audio format from dictionary: invalid variant type received",
  .value_type_message = "Cannot create call audio format from dictionary: key '%s' has unexpected value type '%s'",
  .floating = TRUE,
};

KXCallAudioFormat *
kx_call_audio_format_new (void)
{
  return KX_CALL_AUDIO_FORMAT (g_object_new (KX_TYPE_CALL_AUDIO_FORMAT, NULL));
}

// Text members use the common text accessors; rate has a plain guint getter and setter.
KX_RECORD_TEXT_ACCESSORS (kx_call_audio_format_get_encoding, kx_call_audio_format_set_encoding, KXCallAudioFormat,
                          encoding)
KX_RECORD_TEXT_ACCESSORS (kx_call_audio_format_get_resolution, kx_call_audio_format_set_resolution, KXCallAudioFormat,
                          resolution)
KX_RECORD_GETTER (kx_call_audio_format_get_rate, KXCallAudioFormat, guint, rate, 0)
KX_RECORD_SETTER (kx_call_audio_format_set_rate, KXCallAudioFormat, guint, rate)

KX_RECORD_DICTIONARY_FUNCTIONS (kx_call_audio_format_get_dictionary, kx_call_audio_format_new_from_dictionary,
                                KXCallAudioFormat, desc)
