/* PCO record and the ordered PCO list. */

#include "kx-pco.h"

#include "kx-record-frame-private.h"

namespace {

struct KXPcoPrivate {
  guint32      session_id = KX_PCO_SESSION_ID_UNKNOWN;
  gboolean     is_complete = FALSE;
  kx::BytesRef data;  /* never empty: no bytes is no buffer */
};

}  // namespace

KX_DEFINE_RECORD_TYPE (KXPco, kx_pco, PCO)

static void
store_data (KXPcoPrivate *priv, const guint8 *data, gsize data_size)
{
  // A NULL pointer or a size of 0 stores no buffer at all, which keeps the rule that `data` is
  // never an empty buffer; otherwise `g_bytes_new` copies the caller's bytes.
  priv->data.reset (data && data_size > 0 ? g_bytes_new (data, data_size) : NULL);
}

KXPco *
kx_pco_new (void)
{
  return KX_PCO (g_object_new (KX_TYPE_PCO, NULL));
}

KX_RECORD_GETTER (kx_pco_get_session_id, KXPco, guint32, session_id, KX_PCO_SESSION_ID_UNKNOWN)
KX_RECORD_SETTER (kx_pco_set_session_id, KXPco, guint32, session_id)
KX_RECORD_GETTER (kx_pco_is_complete, KXPco, gboolean, is_complete, FALSE)
KX_RECORD_SETTER (kx_pco_set_complete, KXPco, gboolean, is_complete)

const guint8 *
kx_pco_get_data (KXPco *self, gsize *data_size)
{
  KXPcoPrivate *priv = KX_RECORD_PRIV (self);
  gsize size = 0;
  const guint8 *data = NULL;

  // `priv` is NULL only after the critical for a wrong object; then the size stays 0 and NULL is
  // returned, the same as for a record without data.
  if (priv && priv->data)
    data = static_cast<const guint8 *> (g_bytes_get_data (priv->data.get (), &size));
  if (data_size)
    *data_size = size;
  return data;
}

void
kx_pco_set_data (KXPco *self, const guint8 *data, gsize data_size)
{
  if (KXPcoPrivate *priv = KX_RECORD_PRIV (self))
    store_data (priv, data, data_size);
}

GVariant *
kx_pco_to_variant (KXPco *self)
{
  // A NULL record returns NULL silently because of the short-circuit; a non-record object reaches
  // `KX_RECORD_PRIV` and gets the critical.
  if (!self || !KX_RECORD_PRIV (self))
    return NULL;

  gsize size = 0;
  const guint8 *data = kx_pco_get_data (self, &size);
  // A record without data is written as an empty "ay" (data NULL, size 0); `g_variant_ref_sink`
  // turns the floating tuple into the full reference the caller owns.
  return g_variant_ref_sink (g_variant_new ("(ub@ay)", self->priv->session_id, self->priv->is_complete,
                                            g_variant_new_fixed_array (G_VARIANT_TYPE_BYTE, data, size, 1)));
}

KXPco *
kx_pco_from_variant (GVariant *variant, GError **error)
{
  // A NULL variant skips the type check and yields a record with only the defaults.
  if (variant && !g_variant_is_of_type (variant, G_VARIANT_TYPE ("(ubay)"))) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS,
                         "Cannot create PCO from variant: invalid variant type received");
    return NULL;
  }

  KXPco *self = kx_pco_new ();
  if (variant) {
    g_autoptr (GVariant) bytes = NULL;
    // "@ay" hands out a new reference to the byte array, released by `g_autoptr` at the end of the
    // block.
    g_variant_get (variant, "(ub@ay)", &self->priv->session_id, &self->priv->is_complete, &bytes);
    gsize size = 0;
    auto *data = static_cast<const guint8 *> (g_variant_get_fixed_array (bytes, &size, 1));
    // An empty array gives size 0, so `store_data` leaves the record without a buffer rather than
    // an empty one.
    store_data (self->priv, data, size);
  }
  return self;
}

GList *
kx_pco_list_add (GList *list, KXPco *pco)
{
  KX_RETURN_VAL_IF_FAIL (pco != NULL, list);

  const guint32 session_id = kx_pco_get_session_id (pco);
  // The list is kept in ascending session order, so the walk can stop at the first equal or larger
  // id.
  for (GList *l = list; l; l = l->next) {
    const guint32 listed = kx_pco_get_session_id (KX_PCO (l->data));
    if (listed == session_id) {
      /* The later record of a session replaces the earlier one. */
      gpointer earlier = l->data;
      // The new reference is taken before the old one is dropped, so adding the record that is
      // already listed never frees it in between.
      l->data = g_object_ref (pco);
      g_object_unref (earlier);
      return list;
    }
    // With sessions 1, 3, 5, adding 4 lands before 5; `g_list_insert_before` returns a new head
    // when inserting before the first element.
    if (listed > session_id)
      return g_list_insert_before (list, l, g_object_ref (pco));
  }
  // Reached for an empty list or an id above every listed one; adding 6 to 1, 3, 5 appends it.
  return g_list_append (list, g_object_ref (pco));
}

void
kx_pco_list_free (GList *list)
{
  // Each element holds one reference, taken in `kx_pco_list_add`, and it is dropped here.
  g_list_free_full (list, g_object_unref);
}
