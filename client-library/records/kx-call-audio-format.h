#pragma once

/* Audio format of an established call: encoding, resolution and rate. */

#include <glib-object.h>

G_BEGIN_DECLS

#define KX_TYPE_CALL_AUDIO_FORMAT (kx_call_audio_format_get_type ())
G_DECLARE_FINAL_TYPE (KXCallAudioFormat, kx_call_audio_format, KX, CALL_AUDIO_FORMAT, GObject)

KXCallAudioFormat *kx_call_audio_format_new            (void);

void               kx_call_audio_format_set_encoding   (KXCallAudioFormat *self, const char *encoding);
const char        *kx_call_audio_format_get_encoding   (KXCallAudioFormat *self);
void               kx_call_audio_format_set_resolution (KXCallAudioFormat *self, const char *resolution);
const char        *kx_call_audio_format_get_resolution (KXCallAudioFormat *self);
/* 0 when not known. */
void               kx_call_audio_format_set_rate       (KXCallAudioFormat *self, guint rate);
guint              kx_call_audio_format_get_rate       (KXCallAudioFormat *self);

/* A FLOATING "a{sv}": put it into another variant, or sink it to keep it. */
GVariant          *kx_call_audio_format_get_dictionary      (KXCallAudioFormat *self);
KXCallAudioFormat *kx_call_audio_format_new_from_dictionary (GVariant *dictionary, GError **error);

G_END_DECLS
