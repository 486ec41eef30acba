#pragma once

/* The list-shaped modem properties in their three forms (D-Bus variant,
 * growable GArray, plain array with count), their one-line texts, and the
 * band helpers. Variants returned are new floating ones; arrays returned are
 * new and owned by the caller. */

#include "kx-enums.h"

G_BEGIN_DECLS

typedef struct {
  char            *name;
  KXModemPortType  type;
} KXPortEntry;

typedef struct {
  KXModemMode allowed;
  KXModemMode preferred;
} KXModeCombination;

typedef struct {
  guint session_type;
  guint session_id;
} KXOmaPendingSession;

/* SMS storages "au" */
GArray       *kx_common_sms_storages_variant_to_garray (GVariant *variant);
KXSmsStorage *kx_common_sms_storages_variant_to_array  (GVariant *variant, guint *n_storages);
GVariant     *kx_common_sms_storages_array_to_variant  (const KXSmsStorage *storages, guint n_storages);
GVariant     *kx_common_sms_storages_garray_to_variant (GArray *array);

/* Ports "a(su)"; a GArray of KXPortEntry frees each name with its entry. */
GArray       *kx_common_ports_variant_to_garray (GVariant *variant);
KXPortEntry  *kx_common_ports_variant_to_array  (GVariant *variant, guint *n_ports);
GVariant     *kx_common_ports_array_to_variant  (const KXPortEntry *ports, guint n_ports);
GVariant     *kx_common_ports_garray_to_variant (GArray *array);

/* Capability combinations "au" */
GArray            *kx_common_capability_combinations_variant_to_garray (GVariant *variant);
KXModemCapability *kx_common_capability_combinations_variant_to_array  (GVariant *variant, guint *n_capabilities);
GVariant          *kx_common_capability_combinations_array_to_variant  (const KXModemCapability *capabilities, guint n_capabilities);
GVariant          *kx_common_capability_combinations_garray_to_variant (GArray *array);
GVariant          *kx_common_build_capability_combinations_none        (void);

/* Bands "au" */
GArray      *kx_common_bands_variant_to_garray (GVariant *variant);
KXModemBand *kx_common_bands_variant_to_array  (GVariant *variant, guint *n_bands);
GVariant    *kx_common_bands_array_to_variant  (const KXModemBand *bands, guint n_bands);
GVariant    *kx_common_bands_garray_to_variant (GArray *array);
GVariant    *kx_common_build_bands_unknown     (void);
GVariant    *kx_common_build_bands_any         (void);

/* Mode combinations "a(uu)" */
GArray            *kx_common_mode_combinations_variant_to_garray (GVariant *variant);
KXModeCombination *kx_common_mode_combinations_variant_to_array  (GVariant *variant, guint *n_modes);
GVariant          *kx_common_mode_combinations_array_to_variant  (const KXModeCombination *modes, guint n_modes);
GVariant          *kx_common_mode_combinations_garray_to_variant (GArray *array);
GVariant          *kx_common_build_mode_combinations_default     (void);

/* Pending network-initiated OMA sessions "a(uu)" */
GArray              *kx_common_oma_pending_network_initiated_sessions_variant_to_garray (GVariant *variant);
KXOmaPendingSession *kx_common_oma_pending_network_initiated_sessions_variant_to_array  (GVariant *variant, guint *n_sessions);
GVariant            *kx_common_oma_pending_network_initiated_sessions_array_to_variant  (const KXOmaPendingSession *sessions, guint n_sessions);
GVariant            *kx_common_oma_pending_network_initiated_sessions_garray_to_variant (GArray *array);
GVariant            *kx_common_build_oma_pending_network_initiated_sessions_default     (void);

/* One-line texts (caller frees); "none" for an empty list. */
char *kx_common_build_capabilities_string      (const KXModemCapability *capabilities, guint n_capabilities);
char *kx_common_build_bands_string             (const KXModemBand *bands, guint n_bands);
char *kx_common_build_ports_string             (const KXPortEntry *ports, guint n_ports);
char *kx_common_build_sms_storages_string      (const KXSmsStorage *storages, guint n_storages);
char *kx_common_build_mode_combinations_string (const KXModeCombination *modes, guint n_modes);

/* Band classes (numeric ranges) and GArray helpers over guint32 bands. */
gboolean kx_common_band_is_gsm     (KXModemBand band);
gboolean kx_common_band_is_utran   (KXModemBand band);
gboolean kx_common_band_is_eutran  (KXModemBand band);
gboolean kx_common_band_is_cdma    (KXModemBand band);
gboolean kx_common_bands_garray_cmp    (GArray *a, GArray *b);
gboolean kx_common_bands_garray_lookup (GArray *bands, KXModemBand band);
void     kx_common_bands_garray_sort   (GArray *bands);

G_END_DECLS
