#pragma once

/* CDMA manual-activation properties: the request for activating a CDMA
 * modem by hand (SPC, SID, MDN, MIN, the two Mobile IP keys and the PRL).
 * The text and byte setters validate their input and report an error. */

#include <glib-object.h>

G_BEGIN_DECLS

#define KX_TYPE_CDMA_MANUAL_ACTIVATION_PROPERTIES (kx_cdma_manual_activation_properties_get_type ())
G_DECLARE_FINAL_TYPE (KXCdmaManualActivationProperties, kx_cdma_manual_activation_properties, KX,
                      CDMA_MANUAL_ACTIVATION_PROPERTIES, GObject)

KXCdmaManualActivationProperties *kx_cdma_manual_activation_properties_new (void);

/* The text setters store a copy (NULL clears), or return FALSE with a core
 * InvalidArgs error and keep the old text. SPC: exactly six decimal digits;
 * MDN and MIN: at most 15 characters; the MN-HA and MN-AAA keys: at most 16. */
gboolean      kx_cdma_manual_activation_properties_set_spc        (KXCdmaManualActivationProperties *self,
                                                                   const char *spc, GError **error);
const char   *kx_cdma_manual_activation_properties_get_spc        (KXCdmaManualActivationProperties *self);
gboolean      kx_cdma_manual_activation_properties_set_mdn        (KXCdmaManualActivationProperties *self,
                                                                   const char *mdn, GError **error);
const char   *kx_cdma_manual_activation_properties_get_mdn        (KXCdmaManualActivationProperties *self);
gboolean      kx_cdma_manual_activation_properties_set_min        (KXCdmaManualActivationProperties *self,
                                                                   const char *min, GError **error);
const char   *kx_cdma_manual_activation_properties_get_min        (KXCdmaManualActivationProperties *self);
gboolean      kx_cdma_manual_activation_properties_set_mn_ha_key  (KXCdmaManualActivationProperties *self,
                                                                   const char *mn_ha_key, GError **error);
const char   *kx_cdma_manual_activation_properties_get_mn_ha_key  (KXCdmaManualActivationProperties *self);
gboolean      kx_cdma_manual_activation_properties_set_mn_aaa_key (KXCdmaManualActivationProperties *self,
                                                                   const char *mn_aaa_key, GError **error);
const char   *kx_cdma_manual_activation_properties_get_mn_aaa_key (KXCdmaManualActivationProperties *self);
/* Stores the SID and marks it as given (0 is a valid SID). */
void          kx_cdma_manual_activation_properties_set_sid        (KXCdmaManualActivationProperties *self, guint16 sid);
guint16       kx_cdma_manual_activation_properties_get_sid        (KXCdmaManualActivationProperties *self);

/* At most 16384 bytes. set_prl copies them (none or 0 clears); the
 * _bytearray setter keeps a new reference to the caller's array. */
gboolean      kx_cdma_manual_activation_properties_set_prl              (KXCdmaManualActivationProperties *self,
                                                                         const guint8 *prl, gsize prl_length,
                                                                         GError **error);
gboolean      kx_cdma_manual_activation_properties_set_prl_bytearray    (KXCdmaManualActivationProperties *self,
                                                                         GByteArray *prl, GError **error);
const guint8 *kx_cdma_manual_activation_properties_get_prl              (KXCdmaManualActivationProperties *self,
                                                                         gsize *prl_length);
/**
 * kx_cdma_manual_activation_properties_peek_prl_bytearray:
 *
 * Returns: (transfer none) (nullable): the record's own array
 */
GByteArray   *kx_cdma_manual_activation_properties_peek_prl_bytearray   (KXCdmaManualActivationProperties *self);
/**
 * kx_cdma_manual_activation_properties_get_prl_bytearray:
 *
 * Returns: (transfer full) (nullable): a new reference to the record's array
 */
GByteArray   *kx_cdma_manual_activation_properties_get_prl_bytearray    (KXCdmaManualActivationProperties *self);

/* New full reference; NULL with a critical for no record. */
GVariant *kx_cdma_manual_activation_properties_get_dictionary (KXCdmaManualActivationProperties *self);
KXCdmaManualActivationProperties *kx_cdma_manual_activation_properties_new_from_dictionary (GVariant *dictionary,
                                                                                           GError **error);
KXCdmaManualActivationProperties *kx_cdma_manual_activation_properties_new_from_string (const char *str,
                                                                                       GError **error);

G_END_DECLS
