#pragma once

/* Simple status: the summary of a modem returned by the simple interface's
 * status call. Its fields are object properties ("state", "signal-quality",
 * "current-bands", ...); the dictionary reader sets the property named by
 * each key. */

#include <glib-object.h>

#include "kx-enums.h"

G_BEGIN_DECLS

#define KX_TYPE_SIMPLE_STATUS (kx_simple_status_get_type ())
G_DECLARE_FINAL_TYPE (KXSimpleStatus, kx_simple_status, KX, SIMPLE_STATUS, GObject)

KXSimpleStatus              *kx_simple_status_new                              (void);

KXModemState                 kx_simple_status_get_state                        (KXSimpleStatus *self);
/* Quality in percent, and whether it is recent when `recent` is given. */
guint                        kx_simple_status_get_signal_quality               (KXSimpleStatus *self, gboolean *recent);
/* The record's own array (valid until current-bands changes) and its count. */
void                         kx_simple_status_get_current_bands                (KXSimpleStatus *self,
                                                                                const KXModemBand **bands,
                                                                                guint *n_bands);
KXModemAccessTechnology      kx_simple_status_get_access_technologies          (KXSimpleStatus *self);
KXModem3gppRegistrationState kx_simple_status_get_3gpp_registration_state      (KXSimpleStatus *self);
const char                  *kx_simple_status_get_3gpp_operator_code           (KXSimpleStatus *self);
const char                  *kx_simple_status_get_3gpp_operator_name           (KXSimpleStatus *self);
/* Deprecated: always unknown. */
KXModem3gppSubscriptionState kx_simple_status_get_3gpp_subscription_state      (KXSimpleStatus *self);
KXModemCdmaRegistrationState kx_simple_status_get_cdma_cdma1x_registration_state (KXSimpleStatus *self);
KXModemCdmaRegistrationState kx_simple_status_get_cdma_evdo_registration_state (KXSimpleStatus *self);
guint                        kx_simple_status_get_cdma_sid                     (KXSimpleStatus *self);
guint                        kx_simple_status_get_cdma_nid                     (KXSimpleStatus *self);

/* New full reference, or NULL for no record. */
GVariant                    *kx_simple_status_get_dictionary                   (KXSimpleStatus *self);
KXSimpleStatus              *kx_simple_status_new_from_dictionary              (GVariant *dictionary, GError **error);

G_END_DECLS
