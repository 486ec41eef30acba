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
/**
 * kx_common_sms_storages_variant_to_garray:
 * @variant: (nullable): NULL reads as an empty list
 *
 * Returns: (transfer full) (nullable) (element-type KXSmsStorage): NULL for an
 *   empty list
 */
GArray       *kx_common_sms_storages_variant_to_garray (GVariant *variant);
/**
 * kx_common_sms_storages_variant_to_array:
 * @variant: (nullable): NULL reads as an empty list
 * @n_storages: (out) (optional):
 *
 * Returns: (transfer full) (nullable) (array length=n_storages): NULL for an
 *   empty list
 */
KXSmsStorage *kx_common_sms_storages_variant_to_array  (GVariant *variant, guint *n_storages);
/**
 * kx_common_sms_storages_array_to_variant:
 * @storages: (array length=n_storages) (nullable):
 */
GVariant     *kx_common_sms_storages_array_to_variant  (const KXSmsStorage *storages, guint n_storages);
/**
 * kx_common_sms_storages_garray_to_variant:
 * @array: (nullable) (element-type KXSmsStorage):
 */
GVariant     *kx_common_sms_storages_garray_to_variant (GArray *array);

/* Ports "a(su)"; a GArray of KXPortEntry frees each name with its entry. */
/**
 * kx_common_ports_variant_to_garray:
 * @variant: (nullable): NULL reads as an empty list
 *
 * Returns: (transfer full) (nullable) (element-type KXPortEntry): NULL for an
 *   empty list; each entry owns its name
 */
GArray       *kx_common_ports_variant_to_garray (GVariant *variant);
/**
 * kx_common_ports_variant_to_array:
 * @variant: (nullable): NULL reads as an empty list
 * @n_ports: (out) (optional):
 *
 * Returns: (transfer full) (nullable) (array length=n_ports): NULL for an empty
 *   list; each entry owns its name
 */
KXPortEntry  *kx_common_ports_variant_to_array  (GVariant *variant, guint *n_ports);
/**
 * kx_common_ports_array_to_variant:
 * @ports: (array length=n_ports) (nullable):
 */
GVariant     *kx_common_ports_array_to_variant  (const KXPortEntry *ports, guint n_ports);
/**
 * kx_common_ports_garray_to_variant:
 * @array: (nullable) (element-type KXPortEntry):
 */
GVariant     *kx_common_ports_garray_to_variant (GArray *array);

/* Capability combinations "au" */
/**
 * kx_common_capability_combinations_variant_to_garray:
 * @variant: (nullable): NULL reads as an empty list
 *
 * Returns: (transfer full) (element-type KXModemCapability): [none] for an
 *   empty list
 */
GArray            *kx_common_capability_combinations_variant_to_garray (GVariant *variant);
/**
 * kx_common_capability_combinations_variant_to_array:
 * @variant: (nullable): NULL reads as an empty list
 * @n_capabilities: (out) (optional):
 *
 * Returns: (transfer full) (array length=n_capabilities): [none] for an empty
 *   list
 */
KXModemCapability *kx_common_capability_combinations_variant_to_array  (GVariant *variant, guint *n_capabilities);
/**
 * kx_common_capability_combinations_array_to_variant:
 * @capabilities: (array length=n_capabilities) (nullable):
 */
GVariant          *kx_common_capability_combinations_array_to_variant  (const KXModemCapability *capabilities, guint n_capabilities);
/**
 * kx_common_capability_combinations_garray_to_variant:
 * @array: (nullable) (element-type KXModemCapability):
 */
GVariant          *kx_common_capability_combinations_garray_to_variant (GArray *array);
GVariant          *kx_common_build_capability_combinations_none        (void);

/* Bands "au" */
/**
 * kx_common_bands_variant_to_garray:
 * @variant: (nullable): NULL reads as an empty list
 *
 * Returns: (transfer full) (element-type KXModemBand): [unknown] for an empty
 *   list
 */
GArray      *kx_common_bands_variant_to_garray (GVariant *variant);
/**
 * kx_common_bands_variant_to_array:
 * @variant: (nullable): NULL reads as an empty list
 * @n_bands: (out) (optional):
 *
 * Returns: (transfer full) (array length=n_bands): [unknown] for an empty list
 */
KXModemBand *kx_common_bands_variant_to_array  (GVariant *variant, guint *n_bands);
/**
 * kx_common_bands_array_to_variant:
 * @bands: (array length=n_bands) (nullable):
 */
GVariant    *kx_common_bands_array_to_variant  (const KXModemBand *bands, guint n_bands);
/**
 * kx_common_bands_garray_to_variant:
 * @array: (nullable) (element-type KXModemBand):
 */
GVariant    *kx_common_bands_garray_to_variant (GArray *array);
GVariant    *kx_common_build_bands_unknown     (void);
GVariant    *kx_common_build_bands_any         (void);

/* Mode combinations "a(uu)" */
/**
 * kx_common_mode_combinations_variant_to_garray:
 * @variant: (nullable): NULL reads as an empty list
 *
 * Returns: (transfer full) (element-type KXModeCombination): [(any, none)] for
 *   an empty list
 */
GArray            *kx_common_mode_combinations_variant_to_garray (GVariant *variant);
/**
 * kx_common_mode_combinations_variant_to_array:
 * @variant: (nullable): NULL reads as an empty list
 * @n_modes: (out) (optional):
 *
 * Returns: (transfer full) (array length=n_modes): [(any, none)] for an empty
 *   list
 */
KXModeCombination *kx_common_mode_combinations_variant_to_array  (GVariant *variant, guint *n_modes);
/**
 * kx_common_mode_combinations_array_to_variant:
 * @modes: (array length=n_modes) (nullable):
 */
GVariant          *kx_common_mode_combinations_array_to_variant  (const KXModeCombination *modes, guint n_modes);
/**
 * kx_common_mode_combinations_garray_to_variant:
 * @array: (nullable) (element-type KXModeCombination):
 */
GVariant          *kx_common_mode_combinations_garray_to_variant (GArray *array);
GVariant          *kx_common_build_mode_combinations_default     (void);

/* Pending network-initiated OMA sessions "a(uu)" */
/**
 * kx_common_oma_pending_network_initiated_sessions_variant_to_garray:
 * @variant: (nullable): NULL reads as an empty list
 *
 * Returns: (transfer full) (element-type KXOmaPendingSession): empty for an
 *   empty list
 */
GArray              *kx_common_oma_pending_network_initiated_sessions_variant_to_garray (GVariant *variant);
/**
 * kx_common_oma_pending_network_initiated_sessions_variant_to_array:
 * @variant: (nullable): NULL reads as an empty list
 * @n_sessions: (out) (optional):
 *
 * Returns: (transfer full) (array length=n_sessions): empty for an empty list
 */
KXOmaPendingSession *kx_common_oma_pending_network_initiated_sessions_variant_to_array  (GVariant *variant, guint *n_sessions);
/**
 * kx_common_oma_pending_network_initiated_sessions_array_to_variant:
 * @sessions: (array length=n_sessions) (nullable):
 */
GVariant            *kx_common_oma_pending_network_initiated_sessions_array_to_variant  (const KXOmaPendingSession *sessions, guint n_sessions);
/**
 * kx_common_oma_pending_network_initiated_sessions_garray_to_variant:
 * @array: (nullable) (element-type KXOmaPendingSession):
 */
GVariant            *kx_common_oma_pending_network_initiated_sessions_garray_to_variant (GArray *array);
GVariant            *kx_common_build_oma_pending_network_initiated_sessions_default     (void);

/* One-line texts (caller frees); "none" for an empty list. */
/**
 * kx_common_build_capabilities_string:
 * @capabilities: (array length=n_capabilities) (nullable):
 */
char *kx_common_build_capabilities_string      (const KXModemCapability *capabilities, guint n_capabilities);
/**
 * kx_common_build_bands_string:
 * @bands: (array length=n_bands) (nullable):
 */
char *kx_common_build_bands_string             (const KXModemBand *bands, guint n_bands);
/**
 * kx_common_build_ports_string:
 * @ports: (array length=n_ports) (nullable):
 */
char *kx_common_build_ports_string             (const KXPortEntry *ports, guint n_ports);
/**
 * kx_common_build_sms_storages_string:
 * @storages: (array length=n_storages) (nullable):
 */
char *kx_common_build_sms_storages_string      (const KXSmsStorage *storages, guint n_storages);
/**
 * kx_common_build_mode_combinations_string:
 * @modes: (array length=n_modes) (nullable):
 */
char *kx_common_build_mode_combinations_string (const KXModeCombination *modes, guint n_modes);

/* Band classes (numeric ranges) and GArray helpers over guint32 bands. */
gboolean kx_common_band_is_gsm     (KXModemBand band);
gboolean kx_common_band_is_utran   (KXModemBand band);
gboolean kx_common_band_is_eutran  (KXModemBand band);
gboolean kx_common_band_is_cdma    (KXModemBand band);
/**
 * kx_common_bands_garray_cmp:
 * @a: (element-type KXModemBand):
 * @b: (element-type KXModemBand):
 *
 * Returns: TRUE when both hold the same bands, in any order
 */
gboolean kx_common_bands_garray_cmp    (GArray *a, GArray *b);
/**
 * kx_common_bands_garray_lookup:
 * @bands: (element-type KXModemBand):
 */
gboolean kx_common_bands_garray_lookup (GArray *bands, KXModemBand band);
/**
 * kx_common_bands_garray_sort:
 * @bands: (element-type KXModemBand): sorted in place
 */
void     kx_common_bands_garray_sort   (GArray *bands);

G_END_DECLS
