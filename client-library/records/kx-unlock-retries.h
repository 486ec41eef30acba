#pragma once

/* Remaining unlock attempts per lock of a modem (SIM PIN, PUK, network
 * personalisation codes), carried as "a{uu}" from KXModemLock value to
 * count. The record argument is required; these functions check nothing. */

#include <glib-object.h>

#include "kx-enums.h"

G_BEGIN_DECLS

#define KX_UNLOCK_RETRIES_UNKNOWN 999

#define KX_TYPE_UNLOCK_RETRIES (kx_unlock_retries_get_type ())
G_DECLARE_FINAL_TYPE (KXUnlockRetries, kx_unlock_retries, KX, UNLOCK_RETRIES, GObject)

typedef void (*KXUnlockRetriesForeachCb) (KXModemLock lock, guint count, gpointer user_data);

KXUnlockRetries *kx_unlock_retries_new      (void);
void             kx_unlock_retries_set      (KXUnlockRetries *self, KXModemLock lock, guint retries);
void             kx_unlock_retries_unset    (KXUnlockRetries *self, KXModemLock lock);
/* The count, or KX_UNLOCK_RETRIES_UNKNOWN when the lock has no entry. */
guint            kx_unlock_retries_get      (KXUnlockRetries *self, KXModemLock lock);
/**
 * kx_unlock_retries_foreach:
 * @callback: (scope call): called in the map's own order, which is not defined
 */
void             kx_unlock_retries_foreach  (KXUnlockRetries *self, KXUnlockRetriesForeachCb callback, gpointer user_data);
gboolean         kx_unlock_retries_cmp      (KXUnlockRetries *a, KXUnlockRetries *b);

/* New full reference, or NULL for no record. */
GVariant        *kx_unlock_retries_get_dictionary      (KXUnlockRetries *self);
/* Never fails: NULL (or a value that is not "a{uu}") gives an empty record. */
KXUnlockRetries *kx_unlock_retries_new_from_dictionary (GVariant *dictionary);
/* "sim-pin (3), sim-puk (10)" (caller frees), or NULL for an empty record. */
char            *kx_unlock_retries_build_string        (KXUnlockRetries *self);

G_END_DECLS
