/*
 * Declares one nick parser per library enum or flag type, each taking the text and an optional
 * error location. Flag sets and bands are written as nicks joined by "|". Enum types, the IP
 * family and booleans take a single word. A miss sets a core InvalidArgs error and returns a
 * zero-like result.
 */
#pragma once

/* Nicks back to values: single nicks and flag sets written as nicks joined by
 * "|", matched without regard to ASCII case. Errors are core InvalidArgs. */

#include "kx-enums.h"

G_BEGIN_DECLS

KXModemCapability     kx_common_get_capabilities_from_string  (const char *str, GError **error);
KXModemMode           kx_common_get_modes_from_string         (const char *str, GError **error);
KXBearerAllowedAuth   kx_common_get_allowed_auth_from_string  (const char *str, GError **error);
KXOmaFeature          kx_common_get_oma_features_from_string  (const char *str, GError **error);
/* New array of bands (caller frees) and its length; NULL and 0 on error. */
void                  kx_common_get_bands_from_string         (const char   *str,
                                                               KXModemBand **bands,
                                                               guint        *n_bands,
                                                               GError      **error);
/* Takes one nick, not a "|" list, even though the IP family is a flag type. */
KXBearerIpFamily              kx_common_get_ip_type_from_string                   (const char *str, GError **error);
KXModemCdmaRmProtocol         kx_common_get_rm_protocol_from_string               (const char *str, GError **error);
KXSmsStorage                  kx_common_get_sms_storage_from_string               (const char *str, GError **error);
KXSmsCdmaTeleserviceId        kx_common_get_sms_cdma_teleservice_id_from_string   (const char *str, GError **error);
KXSmsCdmaServiceCategory      kx_common_get_sms_cdma_service_category_from_string (const char *str, GError **error);
KXCallDirection               kx_common_get_call_direction_from_string            (const char *str, GError **error);
KXCallState                   kx_common_get_call_state_from_string                (const char *str, GError **error);
KXCallStateReason             kx_common_get_call_state_reason_from_string         (const char *str, GError **error);
KXOmaSessionType              kx_common_get_oma_session_type_from_string          (const char *str, GError **error);
KXModem3gppEpsUeModeOperation kx_common_get_eps_ue_mode_operation_from_string     (const char *str, GError **error);
/* Accepts true/yes/1 and false/no/0; any other text returns FALSE with the error set. */
gboolean                      kx_common_get_boolean_from_string                   (const char *str, GError **error);

G_END_DECLS
