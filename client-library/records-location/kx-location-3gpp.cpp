/* 3GPP cell location record and its comma-separated text form. */

#include "kx-location-3gpp.h"

#include <cstring>

#include "kx-input-text-private.h"
#include "kx-record-frame-private.h"

namespace {

// Zero means "not given" for every field except the MNC, where 0 is a real code.
// mobile_network_code_set records whether an MNC was given, and the text form and reset both check
// it.
struct KXLocation3gppPrivate {
  guint32  mobile_country_code = 0;
  guint32  mobile_network_code = 0;
  guint64  location_area_code = 0;
  guint64  cell_id = 0;
  guint64  tracking_area_code = 0;
  gboolean mobile_network_code_set = FALSE;
};

}  // namespace

KX_DEFINE_RECORD_TYPE (KXLocation3gpp, kx_location_3gpp, LOCATION_3GPP)

namespace {

using Priv = KXLocation3gppPrivate;

}  // namespace

// Writes value into field and returns TRUE only when it differs, so each setter returns FALSE for
// a repeated value and TRUE for a real change.
template <typename T>
static gboolean
store_changed (T &field, T value)
{
  if (field == value)
    return FALSE;
  field = value;
  return TRUE;
}

namespace {

/* The pieces of the text form, in order. */
struct Piece {
  const char *name;
  guint       max_length;
  gboolean    hex;
};

}  // namespace

// Order and limits of the text form "MCC,MNC,LAC,CI,TAC". max_length counts characters and hex
// picks the digit set, so a location area code is at most 0xFFFF and a cell ID at most 0xFFFFFFFF.
// Every value that passes the checks therefore fits in 32 bits.
static const Piece pieces[] = {
  { "MCC", 3, FALSE },
  { "MNC", 3, FALSE },
  { "Location area code", 4, TRUE },
  { "Cell ID", 8, TRUE },
  { "Tracking area code", 8, TRUE },
};

// Checks the form of one piece only: it must be present and non-empty, no longer than max_length,
// and only decimal or hex digits. The value itself, including zero, is not checked. On a bad
// character the error is built from that character to the end of the text, so "12G4" reports from
// "G4" on.
static gboolean
check_piece (const Piece &piece, const char *text, GError **error)
{
  if (!text || !*text) {
    g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS, "Invalid %s: none given", piece.name);
    return FALSE;
  }
  const gsize len = strlen (text);
  if (len > piece.max_length) {
    kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS,
                         "Invalid %s: longer than the maximum expected (%u): '%s'", piece.name, piece.max_length, text);
    return FALSE;
  }
  for (const char *c = text; *c; c++) {
    if (!(piece.hex ? g_ascii_isxdigit (*c) : g_ascii_isdigit (*c))) {
      g_autofree char *found = kx::input_chars_text (c, len - (gsize) (c - text));
      kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS, "Invalid %s: unexpected char (%s): '%s'",
                           piece.name, found, text);
      return FALSE;
    }
  }
  return TRUE;
}

KXLocation3gpp *
kx_location_3gpp_new (void)
{
  return KX_LOCATION_3GPP (g_object_new (KX_TYPE_LOCATION_3GPP, NULL));
}

// Each expansion makes a getter that returns 0 with no record and a setter that goes through
// store_changed. decltype converts the argument to the field's own type.
#define LOCATION_ACCESSORS(getter, setter, member, ctype)                                    \
  KX_RECORD_GETTER (getter, KXLocation3gpp, ctype, member, 0)                                \
  gboolean setter (KXLocation3gpp *self, ctype value)                                        \
  {                                                                                          \
    Priv *priv = KX_RECORD_PRIV (self);                                                      \
    return priv ? store_changed<decltype (priv->member)> (priv->member, value) : FALSE;      \
  }

LOCATION_ACCESSORS (kx_location_3gpp_get_mobile_country_code, kx_location_3gpp_set_mobile_country_code, mobile_country_code, guint)
LOCATION_ACCESSORS (kx_location_3gpp_get_location_area_code, kx_location_3gpp_set_location_area_code, location_area_code, guint64)
LOCATION_ACCESSORS (kx_location_3gpp_get_cell_id, kx_location_3gpp_set_cell_id, cell_id, guint64)
LOCATION_ACCESSORS (kx_location_3gpp_get_tracking_area_code, kx_location_3gpp_set_tracking_area_code, tracking_area_code, guint64)
KX_RECORD_GETTER (kx_location_3gpp_get_mobile_network_code, KXLocation3gpp, guint, mobile_network_code, 0)

gboolean
kx_location_3gpp_set_mobile_network_code (KXLocation3gpp *self, guint mobile_network_code)
{
  Priv *priv = KX_RECORD_PRIV (self);
  if (!priv)
    return FALSE;
  // After a reset the flag is clear, so setting 0 still counts as a change: it returns TRUE and
  // marks the MNC as given.
  if (priv->mobile_network_code_set && priv->mobile_network_code == mobile_network_code)
    return FALSE;
  priv->mobile_network_code = mobile_network_code;
  priv->mobile_network_code_set = TRUE;
  return TRUE;
}

gboolean
kx_location_3gpp_reset (KXLocation3gpp *self)
{
  Priv *priv = KX_RECORD_PRIV (self);
  if (!priv)
    return FALSE;
  // A record that is already in its reset state returns FALSE. Priv {} restores the default member
  // values, which clears the MNC flag too.
  if (!priv->mobile_country_code && !priv->mobile_network_code && !priv->location_area_code && !priv->cell_id &&
      !priv->tracking_area_code && !priv->mobile_network_code_set)
    return FALSE;
  *priv = Priv {};
  return TRUE;
}

GVariant *
kx_location_3gpp_get_string_variant (KXLocation3gpp *self)
{
  Priv *priv = KX_RECORD_PRIV (self);
  if (!priv)
    return NULL;
  /* An incomplete location has no text form. */
  if (!priv->mobile_country_code || !priv->mobile_network_code_set ||
      (!priv->location_area_code && !priv->tracking_area_code) || !priv->cell_id)
    return NULL;

  // MCC and MNC are decimal and the rest are uppercase hex, with no padding. MCC 214, MNC 7, LAC
  // 0x1A2B, cell 0x12345 and TAC 0 give "214,7,1A2B,12345,0". Leading zeros are not kept, so an
  // MNC read from "07" is written back as "7".
  g_autofree char *text = g_strdup_printf ("%u,%u,%" G_GINT64_MODIFIER "X,%" G_GINT64_MODIFIER "X,%" G_GINT64_MODIFIER "X",
                                           priv->mobile_country_code, priv->mobile_network_code,
                                           priv->location_area_code, priv->cell_id, priv->tracking_area_code);
  // ref_sink turns the new floating string into the full reference the caller owns.
  return g_variant_ref_sink (g_variant_new_string (text));
}

KXLocation3gpp *
kx_location_3gpp_new_from_string_variant (GVariant *string, GError **error)
{
  if (!string || !g_variant_is_of_type (string, G_VARIANT_TYPE_STRING)) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS,
                         "Cannot create 3GPP location from string: invalid variant type received");
    return NULL;
  }

  /* Pieces after the fifth are ignored, and not split out at all. */
  g_auto (GStrv) split = g_strsplit (g_variant_get_string (string, NULL), ",", G_N_ELEMENTS (pieces) + 1);
  // Pieces that are not present stay NULL and check_piece rejects them as "none given", so
  // "214,7,1A2B" fails on Cell ID.
  const char *text[G_N_ELEMENTS (pieces)] = {};
  // split has at most six entries. The sixth holds everything after the fifth comma and is never
  // copied.
  for (guint i = 0; i < G_N_ELEMENTS (pieces) && split[i]; i++)
    text[i] = split[i];
  for (guint i = 0; i < G_N_ELEMENTS (pieces); i++)
    if (!check_piece (pieces[i], text[i], error))
      return NULL;

  // Values are converted only after every piece passed, so bad input creates no record. Zero
  // values are accepted, so a parsed record may still have no text form.
  KXLocation3gpp *self = kx_location_3gpp_new ();
  self->priv->mobile_country_code = (guint32) g_ascii_strtoull (text[0], NULL, 10);
  self->priv->mobile_network_code = (guint32) g_ascii_strtoull (text[1], NULL, 10);
  self->priv->mobile_network_code_set = TRUE;
  self->priv->location_area_code = g_ascii_strtoull (text[2], NULL, 16);
  self->priv->cell_id = g_ascii_strtoull (text[3], NULL, 16);
  self->priv->tracking_area_code = g_ascii_strtoull (text[4], NULL, 16);
  return self;
}
