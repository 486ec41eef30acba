/* Unlock retries record: a map from lock to remaining attempts. */

#include "kx-unlock-retries.h"

#include "kx-record-frame-private.h"

namespace {

struct KXUnlockRetriesPrivate {
  // Keys are KXModemLock values and values are counts, both packed into pointers with direct
  // hashing. The table has no destroy functions, so removing or replacing an entry frees nothing.
  kx::HashTableRef retries { g_hash_table_new (g_direct_hash, g_direct_equal) };
};

}  // namespace

KX_DEFINE_RECORD_TYPE (KXUnlockRetries, kx_unlock_retries, UNLOCK_RETRIES)

/* A stored 0 is a count like any other: look-ups tell "no entry" from the
 * value, never by the value alone. */
static gboolean
lookup (KXUnlockRetries *self, guint lock, guint *count)
{
  gpointer value = NULL;
  // The extended lookup is needed because a count of 0 is stored as a NULL pointer, which a plain
  // g_hash_table_lookup could not tell from a missing key.
  if (!g_hash_table_lookup_extended (self->priv->retries.get (), GUINT_TO_POINTER (lock), NULL, &value))
    return FALSE;
  *count = GPOINTER_TO_UINT (value);
  return TRUE;
}

KXUnlockRetries *
kx_unlock_retries_new (void)
{
  return KX_UNLOCK_RETRIES (g_object_new (KX_TYPE_UNLOCK_RETRIES, NULL));
}

void
kx_unlock_retries_set (KXUnlockRetries *self, KXModemLock lock, guint retries)
{
  // Replaces any earlier count for the same lock. For example, setting sim-pin to 3 and then 2
  // leaves 2.
  g_hash_table_replace (self->priv->retries.get (), GUINT_TO_POINTER ((guint) lock), GUINT_TO_POINTER (retries));
}

void
kx_unlock_retries_unset (KXUnlockRetries *self, KXModemLock lock)
{
  // Removing a lock that has no entry changes nothing.
  g_hash_table_remove (self->priv->retries.get (), GUINT_TO_POINTER ((guint) lock));
}

guint
kx_unlock_retries_get (KXUnlockRetries *self, KXModemLock lock)
{
  // Preset to KX_UNLOCK_RETRIES_UNKNOWN (999) and overwritten only when the lock has an entry, so
  // the lookup's result needs no check. A stored 999 reads the same as no entry.
  guint count = KX_UNLOCK_RETRIES_UNKNOWN;
  lookup (self, (guint) lock, &count);
  return count;
}

void
kx_unlock_retries_foreach (KXUnlockRetries *self, KXUnlockRetriesForeachCb callback, gpointer user_data)
{
  GHashTableIter iter;
  gpointer key, value;

  g_hash_table_iter_init (&iter, self->priv->retries.get ());
  // The callback must not add or remove entries of this record while the GHashTableIter walks it.
  while (g_hash_table_iter_next (&iter, &key, &value))
    callback (static_cast<KXModemLock> (GPOINTER_TO_UINT (key)), GPOINTER_TO_UINT (value), user_data);
}

gboolean
kx_unlock_retries_cmp (KXUnlockRetries *a, KXUnlockRetries *b)
{
  GHashTableIter iter;
  gpointer key, value;

  // Keys are unique, so equal sizes plus every key of a having the same count in b means the two
  // maps are equal. Order plays no part.
  if (g_hash_table_size (a->priv->retries.get ()) != g_hash_table_size (b->priv->retries.get ()))
    return FALSE;
  g_hash_table_iter_init (&iter, a->priv->retries.get ());
  while (g_hash_table_iter_next (&iter, &key, &value)) {
    guint other;
    // A key missing from b fails even when a's count is 0, because lookup reports absence
    // separately from the value.
    if (!lookup (b, GPOINTER_TO_UINT (key), &other) || other != GPOINTER_TO_UINT (value))
      return FALSE;
  }
  return TRUE;
}

GVariant *
kx_unlock_retries_get_dictionary (KXUnlockRetries *self)
{
  if (!self)
    return NULL;

  GVariantBuilder builder;
  // An empty record still gives an empty "a{uu}" array, not NULL.
  g_variant_builder_init (&builder, G_VARIANT_TYPE ("a{uu}"));
  kx_unlock_retries_foreach (
      self,
      [] (KXModemLock lock, guint count, gpointer user_data) {
        g_variant_builder_add (static_cast<GVariantBuilder *> (user_data), "{uu}", (guint) lock, count);
      },
      &builder);
  // Sinks the floating result, so the caller receives a full reference.
  return g_variant_ref_sink (g_variant_builder_end (&builder));
}

KXUnlockRetries *
kx_unlock_retries_new_from_dictionary (GVariant *dictionary)
{
  KXUnlockRetries *self = kx_unlock_retries_new ();
  /* There is no error to report; a payload of another shape reads as no
   * entries rather than reaching the variant reader unchecked. */
  if (!dictionary || !g_variant_is_of_type (dictionary, G_VARIANT_TYPE ("a{uu}")))
    return self;

  GVariantIter iter;
  guint lock, count;
  g_variant_iter_init (&iter, dictionary);
  // Entries are applied in array order through the setter, so a repeated lock keeps its last
  // count. For example, {1: 3, 1: 5} reads as 5.
  while (g_variant_iter_next (&iter, "{uu}", &lock, &count))
    kx_unlock_retries_set (self, static_cast<KXModemLock> (lock), count);
  return self;
}

char *
kx_unlock_retries_build_string (KXUnlockRetries *self)
{
  // An empty record gives NULL rather than an empty string.
  if (g_hash_table_size (self->priv->retries.get ()) == 0)
    return NULL;

  GString *text = g_string_new (NULL);
  kx_unlock_retries_foreach (
      self,
      [] (KXModemLock lock, guint count, gpointer user_data) {
        auto *str = static_cast<GString *> (user_data);
        const char *nick = kx_modem_lock_get_string (lock);
        // A separator goes before every entry but the first. Order follows the map and is not
        // defined, so "sim-pin (3), sim-puk (10)" may also come out reversed.
        if (str->len > 0)
          g_string_append (str, ", ");
        /* A lock without a nick is named by its number. */
        if (nick)
          g_string_append_printf (str, "%s (%u)", nick, count);
        else
          g_string_append_printf (str, "%u (%u)", (guint) lock, count);
      },
      text);
  // Returns the character buffer itself, which the caller frees.
  return g_string_free (text, FALSE);
}
