/*
 * Declares the shared enumeration and flag types by passing each X-macro row list to
 * KX_DECLARE_ENUM_TYPE or KX_DECLARE_FLAGS_TYPE. From that one list the macro emits the C
 * enumerators, a prefix_get_type() and an extern prefix_values row array, and the KX_TYPE_* macro
 * wraps the get_type call. Thirty-two types are plain enumerations over gint. The other ten are
 * flag sets over guint, which also get C++ bitwise operators. Each get_type passes its own static
 * type_id to the kx_enum_table_register_* helper. The text functions at the end have the
 * signatures that KX_DEFINE_ENUM_TYPE and KX_DEFINE_FLAGS_TYPE give their text_fn, so each is
 * defined by expanding the matching ROWS list under that name.
 */
#pragma once

/* The 42 enumeration and flag types of the shared vocabulary. Their numbers
 * travel on D-Bus and their nicks are the text form everywhere, so every row
 * (gaps and odd orders included) is part of the external interface. */

#include "kx-enum-table.h"

/* In C++, G_BEGIN_DECLS opens an extern "C" block, so the get_type functions, the _values arrays
   and the text functions declared below keep unmangled C names. The operators that
   KX_DECLARE_FLAGS_TYPE emits can sit inside this block only because KX_DEFINE_FLAG_OPERATORS
   wraps them in extern "C++". In C both macros expand to nothing, and the declarations are plain C
   ones. */
G_BEGIN_DECLS

#define KX_MODEM_CAPABILITY_ROWS(X) \
  X (0, KX_MODEM_CAPABILITY_NONE, "none") \
  X (1, KX_MODEM_CAPABILITY_POTS, "pots") \
  X (2, KX_MODEM_CAPABILITY_CDMA_EVDO, "cdma-evdo") \
  X (4, KX_MODEM_CAPABILITY_GSM_UMTS, "gsm-umts") \
  X (8, KX_MODEM_CAPABILITY_LTE, "lte") \
  X (32, KX_MODEM_CAPABILITY_IRIDIUM, "iridium") \
  X (64, KX_MODEM_CAPABILITY_5GNR, "5gnr") \
  X (0xFFFFFFFF, KX_MODEM_CAPABILITY_ANY, "any")

KX_DECLARE_FLAGS_TYPE (KXModemCapability, kx_modem_capability, KX_MODEM_CAPABILITY_ROWS)
#define KX_TYPE_MODEM_CAPABILITY (kx_modem_capability_get_type ())

#define KX_MODEM_LOCK_ROWS(X) \
  X (0, KX_MODEM_LOCK_UNKNOWN, "unknown") \
  X (1, KX_MODEM_LOCK_NONE, "none") \
  X (2, KX_MODEM_LOCK_SIM_PIN, "sim-pin") \
  X (3, KX_MODEM_LOCK_SIM_PIN2, "sim-pin2") \
  X (4, KX_MODEM_LOCK_SIM_PUK, "sim-puk") \
  X (5, KX_MODEM_LOCK_SIM_PUK2, "sim-puk2") \
  X (6, KX_MODEM_LOCK_PH_SP_PIN, "ph-sp-pin") \
  X (7, KX_MODEM_LOCK_PH_SP_PUK, "ph-sp-puk") \
  X (8, KX_MODEM_LOCK_PH_NET_PIN, "ph-net-pin") \
  X (9, KX_MODEM_LOCK_PH_NET_PUK, "ph-net-puk") \
  X (10, KX_MODEM_LOCK_PH_SIM_PIN, "ph-sim-pin") \
  X (11, KX_MODEM_LOCK_PH_CORP_PIN, "ph-corp-pin") \
  X (12, KX_MODEM_LOCK_PH_CORP_PUK, "ph-corp-puk") \
  X (13, KX_MODEM_LOCK_PH_FSIM_PIN, "ph-fsim-pin") \
  X (14, KX_MODEM_LOCK_PH_FSIM_PUK, "ph-fsim-puk") \
  X (15, KX_MODEM_LOCK_PH_NETSUB_PIN, "ph-netsub-pin") \
  X (16, KX_MODEM_LOCK_PH_NETSUB_PUK, "ph-netsub-puk")

KX_DECLARE_ENUM_TYPE (KXModemLock, kx_modem_lock, KX_MODEM_LOCK_ROWS)
#define KX_TYPE_MODEM_LOCK (kx_modem_lock_get_type ())

#define KX_MODEM_STATE_ROWS(X) \
  X (-1, KX_MODEM_STATE_FAILED, "failed") \
  X (0, KX_MODEM_STATE_UNKNOWN, "unknown") \
  X (1, KX_MODEM_STATE_INITIALIZING, "initializing") \
  X (2, KX_MODEM_STATE_LOCKED, "locked") \
  X (3, KX_MODEM_STATE_DISABLED, "disabled") \
  X (4, KX_MODEM_STATE_DISABLING, "disabling") \
  X (5, KX_MODEM_STATE_ENABLING, "enabling") \
  X (6, KX_MODEM_STATE_ENABLED, "enabled") \
  X (7, KX_MODEM_STATE_SEARCHING, "searching") \
  X (8, KX_MODEM_STATE_REGISTERED, "registered") \
  X (9, KX_MODEM_STATE_DISCONNECTING, "disconnecting") \
  X (10, KX_MODEM_STATE_CONNECTING, "connecting") \
  X (11, KX_MODEM_STATE_CONNECTED, "connected")

KX_DECLARE_ENUM_TYPE (KXModemState, kx_modem_state, KX_MODEM_STATE_ROWS)
#define KX_TYPE_MODEM_STATE (kx_modem_state_get_type ())

#define KX_MODEM_STATE_FAILED_REASON_ROWS(X) \
  X (0, KX_MODEM_STATE_FAILED_REASON_NONE, "none") \
  X (1, KX_MODEM_STATE_FAILED_REASON_UNKNOWN, "unknown") \
  X (2, KX_MODEM_STATE_FAILED_REASON_SIM_MISSING, "sim-missing") \
  X (3, KX_MODEM_STATE_FAILED_REASON_SIM_ERROR, "sim-error")

KX_DECLARE_ENUM_TYPE (KXModemStateFailedReason, kx_modem_state_failed_reason, KX_MODEM_STATE_FAILED_REASON_ROWS)
#define KX_TYPE_MODEM_STATE_FAILED_REASON (kx_modem_state_failed_reason_get_type ())

#define KX_MODEM_POWER_STATE_ROWS(X) \
  X (0, KX_MODEM_POWER_STATE_UNKNOWN, "unknown") \
  X (1, KX_MODEM_POWER_STATE_OFF, "off") \
  X (2, KX_MODEM_POWER_STATE_LOW, "low") \
  X (3, KX_MODEM_POWER_STATE_ON, "on")

KX_DECLARE_ENUM_TYPE (KXModemPowerState, kx_modem_power_state, KX_MODEM_POWER_STATE_ROWS)
#define KX_TYPE_MODEM_POWER_STATE (kx_modem_power_state_get_type ())

#define KX_MODEM_STATE_CHANGE_REASON_ROWS(X) \
  X (0, KX_MODEM_STATE_CHANGE_REASON_UNKNOWN, "unknown") \
  X (1, KX_MODEM_STATE_CHANGE_REASON_USER_REQUESTED, "user-requested") \
  X (2, KX_MODEM_STATE_CHANGE_REASON_SUSPEND, "suspend") \
  X (3, KX_MODEM_STATE_CHANGE_REASON_FAILURE, "failure")

KX_DECLARE_ENUM_TYPE (KXModemStateChangeReason, kx_modem_state_change_reason, KX_MODEM_STATE_CHANGE_REASON_ROWS)
#define KX_TYPE_MODEM_STATE_CHANGE_REASON (kx_modem_state_change_reason_get_type ())

#define KX_MODEM_ACCESS_TECHNOLOGY_ROWS(X) \
  X (0, KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN, "unknown") \
  X (1, KX_MODEM_ACCESS_TECHNOLOGY_POTS, "pots") \
  X (2, KX_MODEM_ACCESS_TECHNOLOGY_GSM, "gsm") \
  X (4, KX_MODEM_ACCESS_TECHNOLOGY_GSM_COMPACT, "gsm-compact") \
  X (8, KX_MODEM_ACCESS_TECHNOLOGY_GPRS, "gprs") \
  X (16, KX_MODEM_ACCESS_TECHNOLOGY_EDGE, "edge") \
  X (32, KX_MODEM_ACCESS_TECHNOLOGY_UMTS, "umts") \
  X (64, KX_MODEM_ACCESS_TECHNOLOGY_HSDPA, "hsdpa") \
  X (128, KX_MODEM_ACCESS_TECHNOLOGY_HSUPA, "hsupa") \
  X (256, KX_MODEM_ACCESS_TECHNOLOGY_HSPA, "hspa") \
  X (512, KX_MODEM_ACCESS_TECHNOLOGY_HSPA_PLUS, "hspa-plus") \
  X (1024, KX_MODEM_ACCESS_TECHNOLOGY_1XRTT, "1xrtt") \
  X (2048, KX_MODEM_ACCESS_TECHNOLOGY_EVDO0, "evdo0") \
  X (4096, KX_MODEM_ACCESS_TECHNOLOGY_EVDOA, "evdoa") \
  X (8192, KX_MODEM_ACCESS_TECHNOLOGY_EVDOB, "evdob") \
  X (16384, KX_MODEM_ACCESS_TECHNOLOGY_LTE, "lte") \
  X (32768, KX_MODEM_ACCESS_TECHNOLOGY_5GNR, "5gnr") \
  X (0xFFFFFFFF, KX_MODEM_ACCESS_TECHNOLOGY_ANY, "any")

KX_DECLARE_FLAGS_TYPE (KXModemAccessTechnology, kx_modem_access_technology, KX_MODEM_ACCESS_TECHNOLOGY_ROWS)
#define KX_TYPE_MODEM_ACCESS_TECHNOLOGY (kx_modem_access_technology_get_type ())

#define KX_MODEM_MODE_ROWS(X) \
  X (0, KX_MODEM_MODE_NONE, "none") \
  X (1, KX_MODEM_MODE_CS, "cs") \
  X (2, KX_MODEM_MODE_2G, "2g") \
  X (4, KX_MODEM_MODE_3G, "3g") \
  X (8, KX_MODEM_MODE_4G, "4g") \
  X (16, KX_MODEM_MODE_5G, "5g") \
  X (0xFFFFFFFF, KX_MODEM_MODE_ANY, "any")

KX_DECLARE_FLAGS_TYPE (KXModemMode, kx_modem_mode, KX_MODEM_MODE_ROWS)
#define KX_TYPE_MODEM_MODE (kx_modem_mode_get_type ())

#define KX_MODEM_BAND_ROWS(X) \
  X (0, KX_MODEM_BAND_UNKNOWN, "unknown") \
  X (1, KX_MODEM_BAND_EGSM, "egsm") \
  X (2, KX_MODEM_BAND_DCS, "dcs") \
  X (3, KX_MODEM_BAND_PCS, "pcs") \
  X (4, KX_MODEM_BAND_G850, "g850") \
  X (5, KX_MODEM_BAND_UTRAN_1, "utran-1") \
  X (6, KX_MODEM_BAND_UTRAN_3, "utran-3") \
  X (7, KX_MODEM_BAND_UTRAN_4, "utran-4") \
  X (8, KX_MODEM_BAND_UTRAN_6, "utran-6") \
  X (9, KX_MODEM_BAND_UTRAN_5, "utran-5") \
  X (10, KX_MODEM_BAND_UTRAN_8, "utran-8") \
  X (11, KX_MODEM_BAND_UTRAN_9, "utran-9") \
  X (12, KX_MODEM_BAND_UTRAN_2, "utran-2") \
  X (13, KX_MODEM_BAND_UTRAN_7, "utran-7") \
  X (14, KX_MODEM_BAND_G450, "g450") \
  X (15, KX_MODEM_BAND_G480, "g480") \
  X (16, KX_MODEM_BAND_G750, "g750") \
  X (17, KX_MODEM_BAND_G380, "g380") \
  X (18, KX_MODEM_BAND_G410, "g410") \
  X (19, KX_MODEM_BAND_G710, "g710") \
  X (20, KX_MODEM_BAND_G810, "g810") \
  X (31, KX_MODEM_BAND_EUTRAN_1, "eutran-1") \
  X (32, KX_MODEM_BAND_EUTRAN_2, "eutran-2") \
  X (33, KX_MODEM_BAND_EUTRAN_3, "eutran-3") \
  X (34, KX_MODEM_BAND_EUTRAN_4, "eutran-4") \
  X (35, KX_MODEM_BAND_EUTRAN_5, "eutran-5") \
  X (36, KX_MODEM_BAND_EUTRAN_6, "eutran-6") \
  X (37, KX_MODEM_BAND_EUTRAN_7, "eutran-7") \
  X (38, KX_MODEM_BAND_EUTRAN_8, "eutran-8") \
  X (39, KX_MODEM_BAND_EUTRAN_9, "eutran-9") \
  X (40, KX_MODEM_BAND_EUTRAN_10, "eutran-10") \
  X (41, KX_MODEM_BAND_EUTRAN_11, "eutran-11") \
  X (42, KX_MODEM_BAND_EUTRAN_12, "eutran-12") \
  X (43, KX_MODEM_BAND_EUTRAN_13, "eutran-13") \
  X (44, KX_MODEM_BAND_EUTRAN_14, "eutran-14") \
  X (47, KX_MODEM_BAND_EUTRAN_17, "eutran-17") \
  X (48, KX_MODEM_BAND_EUTRAN_18, "eutran-18") \
  X (49, KX_MODEM_BAND_EUTRAN_19, "eutran-19") \
  X (50, KX_MODEM_BAND_EUTRAN_20, "eutran-20") \
  X (51, KX_MODEM_BAND_EUTRAN_21, "eutran-21") \
  X (52, KX_MODEM_BAND_EUTRAN_22, "eutran-22") \
  X (53, KX_MODEM_BAND_EUTRAN_23, "eutran-23") \
  X (54, KX_MODEM_BAND_EUTRAN_24, "eutran-24") \
  X (55, KX_MODEM_BAND_EUTRAN_25, "eutran-25") \
  X (56, KX_MODEM_BAND_EUTRAN_26, "eutran-26") \
  X (57, KX_MODEM_BAND_EUTRAN_27, "eutran-27") \
  X (58, KX_MODEM_BAND_EUTRAN_28, "eutran-28") \
  X (59, KX_MODEM_BAND_EUTRAN_29, "eutran-29") \
  X (60, KX_MODEM_BAND_EUTRAN_30, "eutran-30") \
  X (61, KX_MODEM_BAND_EUTRAN_31, "eutran-31") \
  X (62, KX_MODEM_BAND_EUTRAN_32, "eutran-32") \
  X (63, KX_MODEM_BAND_EUTRAN_33, "eutran-33") \
  X (64, KX_MODEM_BAND_EUTRAN_34, "eutran-34") \
  X (65, KX_MODEM_BAND_EUTRAN_35, "eutran-35") \
  X (66, KX_MODEM_BAND_EUTRAN_36, "eutran-36") \
  X (67, KX_MODEM_BAND_EUTRAN_37, "eutran-37") \
  X (68, KX_MODEM_BAND_EUTRAN_38, "eutran-38") \
  X (69, KX_MODEM_BAND_EUTRAN_39, "eutran-39") \
  X (70, KX_MODEM_BAND_EUTRAN_40, "eutran-40") \
  X (71, KX_MODEM_BAND_EUTRAN_41, "eutran-41") \
  X (72, KX_MODEM_BAND_EUTRAN_42, "eutran-42") \
  X (73, KX_MODEM_BAND_EUTRAN_43, "eutran-43") \
  X (74, KX_MODEM_BAND_EUTRAN_44, "eutran-44") \
  X (75, KX_MODEM_BAND_EUTRAN_45, "eutran-45") \
  X (76, KX_MODEM_BAND_EUTRAN_46, "eutran-46") \
  X (77, KX_MODEM_BAND_EUTRAN_47, "eutran-47") \
  X (78, KX_MODEM_BAND_EUTRAN_48, "eutran-48") \
  X (79, KX_MODEM_BAND_EUTRAN_49, "eutran-49") \
  X (80, KX_MODEM_BAND_EUTRAN_50, "eutran-50") \
  X (81, KX_MODEM_BAND_EUTRAN_51, "eutran-51") \
  X (82, KX_MODEM_BAND_EUTRAN_52, "eutran-52") \
  X (83, KX_MODEM_BAND_EUTRAN_53, "eutran-53") \
  X (84, KX_MODEM_BAND_EUTRAN_54, "eutran-54") \
  X (85, KX_MODEM_BAND_EUTRAN_55, "eutran-55") \
  X (86, KX_MODEM_BAND_EUTRAN_56, "eutran-56") \
  X (87, KX_MODEM_BAND_EUTRAN_57, "eutran-57") \
  X (88, KX_MODEM_BAND_EUTRAN_58, "eutran-58") \
  X (89, KX_MODEM_BAND_EUTRAN_59, "eutran-59") \
  X (90, KX_MODEM_BAND_EUTRAN_60, "eutran-60") \
  X (91, KX_MODEM_BAND_EUTRAN_61, "eutran-61") \
  X (92, KX_MODEM_BAND_EUTRAN_62, "eutran-62") \
  X (93, KX_MODEM_BAND_EUTRAN_63, "eutran-63") \
  X (94, KX_MODEM_BAND_EUTRAN_64, "eutran-64") \
  X (95, KX_MODEM_BAND_EUTRAN_65, "eutran-65") \
  X (96, KX_MODEM_BAND_EUTRAN_66, "eutran-66") \
  X (97, KX_MODEM_BAND_EUTRAN_67, "eutran-67") \
  X (98, KX_MODEM_BAND_EUTRAN_68, "eutran-68") \
  X (99, KX_MODEM_BAND_EUTRAN_69, "eutran-69") \
  X (100, KX_MODEM_BAND_EUTRAN_70, "eutran-70") \
  X (101, KX_MODEM_BAND_EUTRAN_71, "eutran-71") \
  X (128, KX_MODEM_BAND_CDMA_BC0, "cdma-bc0") \
  X (129, KX_MODEM_BAND_CDMA_BC1, "cdma-bc1") \
  X (130, KX_MODEM_BAND_CDMA_BC2, "cdma-bc2") \
  X (131, KX_MODEM_BAND_CDMA_BC3, "cdma-bc3") \
  X (132, KX_MODEM_BAND_CDMA_BC4, "cdma-bc4") \
  X (134, KX_MODEM_BAND_CDMA_BC5, "cdma-bc5") \
  X (135, KX_MODEM_BAND_CDMA_BC6, "cdma-bc6") \
  X (136, KX_MODEM_BAND_CDMA_BC7, "cdma-bc7") \
  X (137, KX_MODEM_BAND_CDMA_BC8, "cdma-bc8") \
  X (138, KX_MODEM_BAND_CDMA_BC9, "cdma-bc9") \
  X (139, KX_MODEM_BAND_CDMA_BC10, "cdma-bc10") \
  X (140, KX_MODEM_BAND_CDMA_BC11, "cdma-bc11") \
  X (141, KX_MODEM_BAND_CDMA_BC12, "cdma-bc12") \
  X (142, KX_MODEM_BAND_CDMA_BC13, "cdma-bc13") \
  X (143, KX_MODEM_BAND_CDMA_BC14, "cdma-bc14") \
  X (144, KX_MODEM_BAND_CDMA_BC15, "cdma-bc15") \
  X (145, KX_MODEM_BAND_CDMA_BC16, "cdma-bc16") \
  X (146, KX_MODEM_BAND_CDMA_BC17, "cdma-bc17") \
  X (147, KX_MODEM_BAND_CDMA_BC18, "cdma-bc18") \
  X (148, KX_MODEM_BAND_CDMA_BC19, "cdma-bc19") \
  X (210, KX_MODEM_BAND_UTRAN_10, "utran-10") \
  X (211, KX_MODEM_BAND_UTRAN_11, "utran-11") \
  X (212, KX_MODEM_BAND_UTRAN_12, "utran-12") \
  X (213, KX_MODEM_BAND_UTRAN_13, "utran-13") \
  X (214, KX_MODEM_BAND_UTRAN_14, "utran-14") \
  X (219, KX_MODEM_BAND_UTRAN_19, "utran-19") \
  X (220, KX_MODEM_BAND_UTRAN_20, "utran-20") \
  X (221, KX_MODEM_BAND_UTRAN_21, "utran-21") \
  X (222, KX_MODEM_BAND_UTRAN_22, "utran-22") \
  X (225, KX_MODEM_BAND_UTRAN_25, "utran-25") \
  X (226, KX_MODEM_BAND_UTRAN_26, "utran-26") \
  X (232, KX_MODEM_BAND_UTRAN_32, "utran-32") \
  X (256, KX_MODEM_BAND_ANY, "any")

KX_DECLARE_ENUM_TYPE (KXModemBand, kx_modem_band, KX_MODEM_BAND_ROWS)
#define KX_TYPE_MODEM_BAND (kx_modem_band_get_type ())

#define KX_MODEM_PORT_TYPE_ROWS(X) \
  X (1, KX_MODEM_PORT_TYPE_UNKNOWN, "unknown") \
  X (2, KX_MODEM_PORT_TYPE_NET, "net") \
  X (3, KX_MODEM_PORT_TYPE_AT, "at") \
  X (4, KX_MODEM_PORT_TYPE_QCDM, "qcdm") \
  X (5, KX_MODEM_PORT_TYPE_GPS, "gps") \
  X (6, KX_MODEM_PORT_TYPE_QMI, "qmi") \
  X (7, KX_MODEM_PORT_TYPE_MBIM, "mbim") \
  X (8, KX_MODEM_PORT_TYPE_AUDIO, "audio") \
  X (9, KX_MODEM_PORT_TYPE_IGNORED, "ignored")

KX_DECLARE_ENUM_TYPE (KXModemPortType, kx_modem_port_type, KX_MODEM_PORT_TYPE_ROWS)
#define KX_TYPE_MODEM_PORT_TYPE (kx_modem_port_type_get_type ())

#define KX_SMS_PDU_TYPE_ROWS(X) \
  X (0, KX_SMS_PDU_TYPE_UNKNOWN, "unknown") \
  X (1, KX_SMS_PDU_TYPE_DELIVER, "deliver") \
  X (2, KX_SMS_PDU_TYPE_SUBMIT, "submit") \
  X (3, KX_SMS_PDU_TYPE_STATUS_REPORT, "status-report") \
  X (32, KX_SMS_PDU_TYPE_CDMA_DELIVER, "cdma-deliver") \
  X (33, KX_SMS_PDU_TYPE_CDMA_SUBMIT, "cdma-submit") \
  X (34, KX_SMS_PDU_TYPE_CDMA_CANCELLATION, "cdma-cancellation") \
  X (35, KX_SMS_PDU_TYPE_CDMA_DELIVERY_ACKNOWLEDGEMENT, "cdma-delivery-acknowledgement") \
  X (36, KX_SMS_PDU_TYPE_CDMA_USER_ACKNOWLEDGEMENT, "cdma-user-acknowledgement") \
  X (37, KX_SMS_PDU_TYPE_CDMA_READ_ACKNOWLEDGEMENT, "cdma-read-acknowledgement")

KX_DECLARE_ENUM_TYPE (KXSmsPduType, kx_sms_pdu_type, KX_SMS_PDU_TYPE_ROWS)
#define KX_TYPE_SMS_PDU_TYPE (kx_sms_pdu_type_get_type ())

#define KX_SMS_STATE_ROWS(X) \
  X (0, KX_SMS_STATE_UNKNOWN, "unknown") \
  X (1, KX_SMS_STATE_STORED, "stored") \
  X (2, KX_SMS_STATE_RECEIVING, "receiving") \
  X (3, KX_SMS_STATE_RECEIVED, "received") \
  X (4, KX_SMS_STATE_SENDING, "sending") \
  X (5, KX_SMS_STATE_SENT, "sent")

KX_DECLARE_ENUM_TYPE (KXSmsState, kx_sms_state, KX_SMS_STATE_ROWS)
#define KX_TYPE_SMS_STATE (kx_sms_state_get_type ())

#define KX_SMS_DELIVERY_STATE_ROWS(X) \
  X (0, KX_SMS_DELIVERY_STATE_COMPLETED_RECEIVED, "completed-received") \
  X (1, KX_SMS_DELIVERY_STATE_COMPLETED_FORWARDED_UNCONFIRMED, "completed-forwarded-unconfirmed") \
  X (2, KX_SMS_DELIVERY_STATE_COMPLETED_REPLACED_BY_SC, "completed-replaced-by-sc") \
  X (32, KX_SMS_DELIVERY_STATE_TEMPORARY_ERROR_CONGESTION, "temporary-error-congestion") \
  X (33, KX_SMS_DELIVERY_STATE_TEMPORARY_ERROR_SME_BUSY, "temporary-error-sme-busy") \
  X (34, KX_SMS_DELIVERY_STATE_TEMPORARY_ERROR_NO_RESPONSE_FROM_SME, "temporary-error-no-response-from-sme") \
  X (35, KX_SMS_DELIVERY_STATE_TEMPORARY_ERROR_SERVICE_REJECTED, "temporary-error-service-rejected") \
  X (36, KX_SMS_DELIVERY_STATE_TEMPORARY_ERROR_QOS_NOT_AVAILABLE, "temporary-error-qos-not-available") \
  X (37, KX_SMS_DELIVERY_STATE_TEMPORARY_ERROR_IN_SME, "temporary-error-in-sme") \
  X (64, KX_SMS_DELIVERY_STATE_ERROR_REMOTE_PROCEDURE, "error-remote-procedure") \
  X (65, KX_SMS_DELIVERY_STATE_ERROR_INCOMPATIBLE_DESTINATION, "error-incompatible-destination") \
  X (66, KX_SMS_DELIVERY_STATE_ERROR_CONNECTION_REJECTED, "error-connection-rejected") \
  X (67, KX_SMS_DELIVERY_STATE_ERROR_NOT_OBTAINABLE, "error-not-obtainable") \
  X (68, KX_SMS_DELIVERY_STATE_ERROR_QOS_NOT_AVAILABLE, "error-qos-not-available") \
  X (69, KX_SMS_DELIVERY_STATE_ERROR_NO_INTERWORKING_AVAILABLE, "error-no-interworking-available") \
  X (70, KX_SMS_DELIVERY_STATE_ERROR_VALIDITY_PERIOD_EXPIRED, "error-validity-period-expired") \
  X (71, KX_SMS_DELIVERY_STATE_ERROR_DELETED_BY_ORIGINATING_SME, "error-deleted-by-originating-sme") \
  X (72, KX_SMS_DELIVERY_STATE_ERROR_DELETED_BY_SC_ADMINISTRATION, "error-deleted-by-sc-administration") \
  X (73, KX_SMS_DELIVERY_STATE_ERROR_MESSAGE_DOES_NOT_EXIST, "error-message-does-not-exist") \
  X (96, KX_SMS_DELIVERY_STATE_TEMPORARY_FATAL_ERROR_CONGESTION, "temporary-fatal-error-congestion") \
  X (97, KX_SMS_DELIVERY_STATE_TEMPORARY_FATAL_ERROR_SME_BUSY, "temporary-fatal-error-sme-busy") \
  X (98, KX_SMS_DELIVERY_STATE_TEMPORARY_FATAL_ERROR_NO_RESPONSE_FROM_SME, "temporary-fatal-error-no-response-from-sme") \
  X (99, KX_SMS_DELIVERY_STATE_TEMPORARY_FATAL_ERROR_SERVICE_REJECTED, "temporary-fatal-error-service-rejected") \
  X (100, KX_SMS_DELIVERY_STATE_TEMPORARY_FATAL_ERROR_QOS_NOT_AVAILABLE, "temporary-fatal-error-qos-not-available") \
  X (101, KX_SMS_DELIVERY_STATE_TEMPORARY_FATAL_ERROR_IN_SME, "temporary-fatal-error-in-sme") \
  X (256, KX_SMS_DELIVERY_STATE_UNKNOWN, "unknown") \
  X (512, KX_SMS_DELIVERY_STATE_NETWORK_PROBLEM_ADDRESS_VACANT, "network-problem-address-vacant") \
  X (513, KX_SMS_DELIVERY_STATE_NETWORK_PROBLEM_ADDRESS_TRANSLATION_FAILURE, "network-problem-address-translation-failure") \
  X (514, KX_SMS_DELIVERY_STATE_NETWORK_PROBLEM_NETWORK_RESOURCE_OUTAGE, "network-problem-network-resource-outage") \
  X (515, KX_SMS_DELIVERY_STATE_NETWORK_PROBLEM_NETWORK_FAILURE, "network-problem-network-failure") \
  X (516, KX_SMS_DELIVERY_STATE_NETWORK_PROBLEM_INVALID_TELESERVICE_ID, "network-problem-invalid-teleservice-id") \
  X (517, KX_SMS_DELIVERY_STATE_NETWORK_PROBLEM_OTHER, "network-problem-other") \
  X (544, KX_SMS_DELIVERY_STATE_TERMINAL_PROBLEM_NO_PAGE_RESPONSE, "terminal-problem-no-page-response") \
  X (545, KX_SMS_DELIVERY_STATE_TERMINAL_PROBLEM_DESTINATION_BUSY, "terminal-problem-destination-busy") \
  X (546, KX_SMS_DELIVERY_STATE_TERMINAL_PROBLEM_NO_ACKNOWLEDGMENT, "terminal-problem-no-acknowledgment") \
  X (547, KX_SMS_DELIVERY_STATE_TERMINAL_PROBLEM_DESTINATION_RESOURCE_SHORTAGE, "terminal-problem-destination-resource-shortage") \
  X (548, KX_SMS_DELIVERY_STATE_TERMINAL_PROBLEM_SMS_DELIVERY_POSTPONED, "terminal-problem-sms-delivery-postponed") \
  X (549, KX_SMS_DELIVERY_STATE_TERMINAL_PROBLEM_DESTINATION_OUT_OF_SERVICE, "terminal-problem-destination-out-of-service") \
  X (550, KX_SMS_DELIVERY_STATE_TERMINAL_PROBLEM_DESTINATION_NO_LONGER_AT_THIS_ADDRESS, "terminal-problem-destination-no-longer-at-this-address") \
  X (551, KX_SMS_DELIVERY_STATE_TERMINAL_PROBLEM_OTHER, "terminal-problem-other") \
  X (576, KX_SMS_DELIVERY_STATE_RADIO_INTERFACE_PROBLEM_RESOURCE_SHORTAGE, "radio-interface-problem-resource-shortage") \
  X (577, KX_SMS_DELIVERY_STATE_RADIO_INTERFACE_PROBLEM_INCOMPATIBILITY, "radio-interface-problem-incompatibility") \
  X (578, KX_SMS_DELIVERY_STATE_RADIO_INTERFACE_PROBLEM_OTHER, "radio-interface-problem-other") \
  X (608, KX_SMS_DELIVERY_STATE_GENERAL_PROBLEM_ENCODING, "general-problem-encoding") \
  X (609, KX_SMS_DELIVERY_STATE_GENERAL_PROBLEM_SMS_ORIGINATION_DENIED, "general-problem-sms-origination-denied") \
  X (610, KX_SMS_DELIVERY_STATE_GENERAL_PROBLEM_SMS_TERMINATION_DENIED, "general-problem-sms-termination-denied") \
  X (611, KX_SMS_DELIVERY_STATE_GENERAL_PROBLEM_SUPPLEMENTARY_SERVICE_NOT_SUPPORTED, "general-problem-supplementary-service-not-supported") \
  X (612, KX_SMS_DELIVERY_STATE_GENERAL_PROBLEM_SMS_NOT_SUPPORTED, "general-problem-sms-not-supported") \
  X (614, KX_SMS_DELIVERY_STATE_GENERAL_PROBLEM_MISSING_EXPECTED_PARAMETER, "general-problem-missing-expected-parameter") \
  X (615, KX_SMS_DELIVERY_STATE_GENERAL_PROBLEM_MISSING_MANDATORY_PARAMETER, "general-problem-missing-mandatory-parameter") \
  X (616, KX_SMS_DELIVERY_STATE_GENERAL_PROBLEM_UNRECOGNIZED_PARAMETER_VALUE, "general-problem-unrecognized-parameter-value") \
  X (617, KX_SMS_DELIVERY_STATE_GENERAL_PROBLEM_UNEXPECTED_PARAMETER_VALUE, "general-problem-unexpected-parameter-value") \
  X (618, KX_SMS_DELIVERY_STATE_GENERAL_PROBLEM_USER_DATA_SIZE_ERROR, "general-problem-user-data-size-error") \
  X (619, KX_SMS_DELIVERY_STATE_GENERAL_PROBLEM_OTHER, "general-problem-other") \
  X (768, KX_SMS_DELIVERY_STATE_TEMPORARY_NETWORK_PROBLEM_ADDRESS_VACANT, "temporary-network-problem-address-vacant") \
  X (769, KX_SMS_DELIVERY_STATE_TEMPORARY_NETWORK_PROBLEM_ADDRESS_TRANSLATION_FAILURE, "temporary-network-problem-address-translation-failure") \
  X (770, KX_SMS_DELIVERY_STATE_TEMPORARY_NETWORK_PROBLEM_NETWORK_RESOURCE_OUTAGE, "temporary-network-problem-network-resource-outage") \
  X (771, KX_SMS_DELIVERY_STATE_TEMPORARY_NETWORK_PROBLEM_NETWORK_FAILURE, "temporary-network-problem-network-failure") \
  X (772, KX_SMS_DELIVERY_STATE_TEMPORARY_NETWORK_PROBLEM_INVALID_TELESERVICE_ID, "temporary-network-problem-invalid-teleservice-id") \
  X (773, KX_SMS_DELIVERY_STATE_TEMPORARY_NETWORK_PROBLEM_OTHER, "temporary-network-problem-other") \
  X (800, KX_SMS_DELIVERY_STATE_TEMPORARY_TERMINAL_PROBLEM_NO_PAGE_RESPONSE, "temporary-terminal-problem-no-page-response") \
  X (801, KX_SMS_DELIVERY_STATE_TEMPORARY_TERMINAL_PROBLEM_DESTINATION_BUSY, "temporary-terminal-problem-destination-busy") \
  X (802, KX_SMS_DELIVERY_STATE_TEMPORARY_TERMINAL_PROBLEM_NO_ACKNOWLEDGMENT, "temporary-terminal-problem-no-acknowledgment") \
  X (803, KX_SMS_DELIVERY_STATE_TEMPORARY_TERMINAL_PROBLEM_DESTINATION_RESOURCE_SHORTAGE, "temporary-terminal-problem-destination-resource-shortage") \
  X (804, KX_SMS_DELIVERY_STATE_TEMPORARY_TERMINAL_PROBLEM_SMS_DELIVERY_POSTPONED, "temporary-terminal-problem-sms-delivery-postponed") \
  X (805, KX_SMS_DELIVERY_STATE_TEMPORARY_TERMINAL_PROBLEM_DESTINATION_OUT_OF_SERVICE, "temporary-terminal-problem-destination-out-of-service") \
  X (806, KX_SMS_DELIVERY_STATE_TEMPORARY_TERMINAL_PROBLEM_DESTINATION_NO_LONGER_AT_THIS_ADDRESS, "temporary-terminal-problem-destination-no-longer-at-this-address") \
  X (807, KX_SMS_DELIVERY_STATE_TEMPORARY_TERMINAL_PROBLEM_OTHER, "temporary-terminal-problem-other") \
  X (832, KX_SMS_DELIVERY_STATE_TEMPORARY_RADIO_INTERFACE_PROBLEM_RESOURCE_SHORTAGE, "temporary-radio-interface-problem-resource-shortage") \
  X (833, KX_SMS_DELIVERY_STATE_TEMPORARY_RADIO_INTERFACE_PROBLEM_INCOMPATIBILITY, "temporary-radio-interface-problem-incompatibility") \
  X (834, KX_SMS_DELIVERY_STATE_TEMPORARY_RADIO_INTERFACE_PROBLEM_OTHER, "temporary-radio-interface-problem-other") \
  X (864, KX_SMS_DELIVERY_STATE_TEMPORARY_GENERAL_PROBLEM_ENCODING, "temporary-general-problem-encoding") \
  X (865, KX_SMS_DELIVERY_STATE_TEMPORARY_GENERAL_PROBLEM_SMS_ORIGINATION_DENIED, "temporary-general-problem-sms-origination-denied") \
  X (866, KX_SMS_DELIVERY_STATE_TEMPORARY_GENERAL_PROBLEM_SMS_TERMINATION_DENIED, "temporary-general-problem-sms-termination-denied") \
  X (867, KX_SMS_DELIVERY_STATE_TEMPORARY_GENERAL_PROBLEM_SUPPLEMENTARY_SERVICE_NOT_SUPPORTED, "temporary-general-problem-supplementary-service-not-supported") \
  X (868, KX_SMS_DELIVERY_STATE_TEMPORARY_GENERAL_PROBLEM_SMS_NOT_SUPPORTED, "temporary-general-problem-sms-not-supported") \
  X (870, KX_SMS_DELIVERY_STATE_TEMPORARY_GENERAL_PROBLEM_MISSING_EXPECTED_PARAMETER, "temporary-general-problem-missing-expected-parameter") \
  X (871, KX_SMS_DELIVERY_STATE_TEMPORARY_GENERAL_PROBLEM_MISSING_MANDATORY_PARAMETER, "temporary-general-problem-missing-mandatory-parameter") \
  X (872, KX_SMS_DELIVERY_STATE_TEMPORARY_GENERAL_PROBLEM_UNRECOGNIZED_PARAMETER_VALUE, "temporary-general-problem-unrecognized-parameter-value") \
  X (873, KX_SMS_DELIVERY_STATE_TEMPORARY_GENERAL_PROBLEM_UNEXPECTED_PARAMETER_VALUE, "temporary-general-problem-unexpected-parameter-value") \
  X (874, KX_SMS_DELIVERY_STATE_TEMPORARY_GENERAL_PROBLEM_USER_DATA_SIZE_ERROR, "temporary-general-problem-user-data-size-error") \
  X (875, KX_SMS_DELIVERY_STATE_TEMPORARY_GENERAL_PROBLEM_OTHER, "temporary-general-problem-other")

KX_DECLARE_ENUM_TYPE (KXSmsDeliveryState, kx_sms_delivery_state, KX_SMS_DELIVERY_STATE_ROWS)
#define KX_TYPE_SMS_DELIVERY_STATE (kx_sms_delivery_state_get_type ())

#define KX_SMS_STORAGE_ROWS(X) \
  X (0, KX_SMS_STORAGE_UNKNOWN, "unknown") \
  X (1, KX_SMS_STORAGE_SM, "sm") \
  X (2, KX_SMS_STORAGE_ME, "me") \
  X (3, KX_SMS_STORAGE_MT, "mt") \
  X (4, KX_SMS_STORAGE_SR, "sr") \
  X (5, KX_SMS_STORAGE_BM, "bm") \
  X (6, KX_SMS_STORAGE_TA, "ta")

KX_DECLARE_ENUM_TYPE (KXSmsStorage, kx_sms_storage, KX_SMS_STORAGE_ROWS)
#define KX_TYPE_SMS_STORAGE (kx_sms_storage_get_type ())

#define KX_SMS_VALIDITY_TYPE_ROWS(X) \
  X (0, KX_SMS_VALIDITY_TYPE_UNKNOWN, "unknown") \
  X (1, KX_SMS_VALIDITY_TYPE_RELATIVE, "relative") \
  X (2, KX_SMS_VALIDITY_TYPE_ABSOLUTE, "absolute") \
  X (3, KX_SMS_VALIDITY_TYPE_ENHANCED, "enhanced")

KX_DECLARE_ENUM_TYPE (KXSmsValidityType, kx_sms_validity_type, KX_SMS_VALIDITY_TYPE_ROWS)
#define KX_TYPE_SMS_VALIDITY_TYPE (kx_sms_validity_type_get_type ())

#define KX_SMS_CDMA_TELESERVICE_ID_ROWS(X) \
  X (0, KX_SMS_CDMA_TELESERVICE_ID_UNKNOWN, "unknown") \
  X (4096, KX_SMS_CDMA_TELESERVICE_ID_CMT91, "cmt91") \
  X (4097, KX_SMS_CDMA_TELESERVICE_ID_WPT, "wpt") \
  X (4098, KX_SMS_CDMA_TELESERVICE_ID_WMT, "wmt") \
  X (4099, KX_SMS_CDMA_TELESERVICE_ID_VMN, "vmn") \
  X (4100, KX_SMS_CDMA_TELESERVICE_ID_WAP, "wap") \
  X (4101, KX_SMS_CDMA_TELESERVICE_ID_WEMT, "wemt") \
  X (4102, KX_SMS_CDMA_TELESERVICE_ID_SCPT, "scpt") \
  X (4103, KX_SMS_CDMA_TELESERVICE_ID_CATPT, "catpt")

KX_DECLARE_ENUM_TYPE (KXSmsCdmaTeleserviceId, kx_sms_cdma_teleservice_id, KX_SMS_CDMA_TELESERVICE_ID_ROWS)
#define KX_TYPE_SMS_CDMA_TELESERVICE_ID (kx_sms_cdma_teleservice_id_get_type ())

#define KX_SMS_CDMA_SERVICE_CATEGORY_ROWS(X) \
  X (0, KX_SMS_CDMA_SERVICE_CATEGORY_UNKNOWN, "unknown") \
  X (1, KX_SMS_CDMA_SERVICE_CATEGORY_EMERGENCY_BROADCAST, "emergency-broadcast") \
  X (2, KX_SMS_CDMA_SERVICE_CATEGORY_ADMINISTRATIVE, "administrative") \
  X (3, KX_SMS_CDMA_SERVICE_CATEGORY_MAINTENANCE, "maintenance") \
  X (4, KX_SMS_CDMA_SERVICE_CATEGORY_GENERAL_NEWS_LOCAL, "general-news-local") \
  X (5, KX_SMS_CDMA_SERVICE_CATEGORY_GENERAL_NEWS_REGIONAL, "general-news-regional") \
  X (6, KX_SMS_CDMA_SERVICE_CATEGORY_GENERAL_NEWS_NATIONAL, "general-news-national") \
  X (7, KX_SMS_CDMA_SERVICE_CATEGORY_GENERAL_NEWS_INTERNATIONAL, "general-news-international") \
  X (8, KX_SMS_CDMA_SERVICE_CATEGORY_BUSINESS_NEWS_LOCAL, "business-news-local") \
  X (9, KX_SMS_CDMA_SERVICE_CATEGORY_BUSINESS_NEWS_REGIONAL, "business-news-regional") \
  X (10, KX_SMS_CDMA_SERVICE_CATEGORY_BUSINESS_NEWS_NATIONAL, "business-news-national") \
  X (11, KX_SMS_CDMA_SERVICE_CATEGORY_BUSINESS_NEWS_INTERNATIONAL, "business-news-international") \
  X (12, KX_SMS_CDMA_SERVICE_CATEGORY_SPORTS_NEWS_LOCAL, "sports-news-local") \
  X (13, KX_SMS_CDMA_SERVICE_CATEGORY_SPORTS_NEWS_REGIONAL, "sports-news-regional") \
  X (14, KX_SMS_CDMA_SERVICE_CATEGORY_SPORTS_NEWS_NATIONAL, "sports-news-national") \
  X (15, KX_SMS_CDMA_SERVICE_CATEGORY_SPORTS_NEWS_INTERNATIONAL, "sports-news-international") \
  X (16, KX_SMS_CDMA_SERVICE_CATEGORY_ENTERTAINMENT_NEWS_LOCAL, "entertainment-news-local") \
  X (17, KX_SMS_CDMA_SERVICE_CATEGORY_ENTERTAINMENT_NEWS_REGIONAL, "entertainment-news-regional") \
  X (18, KX_SMS_CDMA_SERVICE_CATEGORY_ENTERTAINMENT_NEWS_NATIONAL, "entertainment-news-national") \
  X (19, KX_SMS_CDMA_SERVICE_CATEGORY_ENTERTAINMENT_NEWS_INTERNATIONAL, "entertainment-news-international") \
  X (20, KX_SMS_CDMA_SERVICE_CATEGORY_LOCAL_WEATHER, "local-weather") \
  X (21, KX_SMS_CDMA_SERVICE_CATEGORY_TRAFFIC_REPORT, "traffic-report") \
  X (22, KX_SMS_CDMA_SERVICE_CATEGORY_FLIGHT_SCHEDULES, "flight-schedules") \
  X (23, KX_SMS_CDMA_SERVICE_CATEGORY_RESTAURANTS, "restaurants") \
  X (24, KX_SMS_CDMA_SERVICE_CATEGORY_LODGINGS, "lodgings") \
  X (25, KX_SMS_CDMA_SERVICE_CATEGORY_RETAIL_DIRECTORY, "retail-directory") \
  X (26, KX_SMS_CDMA_SERVICE_CATEGORY_ADVERTISEMENTS, "advertisements") \
  X (27, KX_SMS_CDMA_SERVICE_CATEGORY_STOCK_QUOTES, "stock-quotes") \
  X (28, KX_SMS_CDMA_SERVICE_CATEGORY_EMPLOYMENT, "employment") \
  X (29, KX_SMS_CDMA_SERVICE_CATEGORY_HOSPITALS, "hospitals") \
  X (30, KX_SMS_CDMA_SERVICE_CATEGORY_TECHNOLOGY_NEWS, "technology-news") \
  X (31, KX_SMS_CDMA_SERVICE_CATEGORY_MULTICATEGORY, "multicategory") \
  X (4096, KX_SMS_CDMA_SERVICE_CATEGORY_CMAS_PRESIDENTIAL_ALERT, "cmas-presidential-alert") \
  X (4097, KX_SMS_CDMA_SERVICE_CATEGORY_CMAS_EXTREME_THREAT, "cmas-extreme-threat") \
  X (4098, KX_SMS_CDMA_SERVICE_CATEGORY_CMAS_SEVERE_THREAT, "cmas-severe-threat") \
  X (4099, KX_SMS_CDMA_SERVICE_CATEGORY_CMAS_CHILD_ABDUCTION_EMERGENCY, "cmas-child-abduction-emergency") \
  X (4100, KX_SMS_CDMA_SERVICE_CATEGORY_CMAS_TEST, "cmas-test")

KX_DECLARE_ENUM_TYPE (KXSmsCdmaServiceCategory, kx_sms_cdma_service_category, KX_SMS_CDMA_SERVICE_CATEGORY_ROWS)
#define KX_TYPE_SMS_CDMA_SERVICE_CATEGORY (kx_sms_cdma_service_category_get_type ())

#define KX_MODEM_LOCATION_SOURCE_ROWS(X) \
  X (0, KX_MODEM_LOCATION_SOURCE_NONE, "none") \
  X (1, KX_MODEM_LOCATION_SOURCE_3GPP_LAC_CI, "3gpp-lac-ci") \
  X (2, KX_MODEM_LOCATION_SOURCE_GPS_RAW, "gps-raw") \
  X (4, KX_MODEM_LOCATION_SOURCE_GPS_NMEA, "gps-nmea") \
  X (8, KX_MODEM_LOCATION_SOURCE_CDMA_BS, "cdma-bs") \
  X (16, KX_MODEM_LOCATION_SOURCE_GPS_UNMANAGED, "gps-unmanaged") \
  X (32, KX_MODEM_LOCATION_SOURCE_AGPS_MSA, "agps-msa") \
  X (64, KX_MODEM_LOCATION_SOURCE_AGPS_MSB, "agps-msb")

KX_DECLARE_FLAGS_TYPE (KXModemLocationSource, kx_modem_location_source, KX_MODEM_LOCATION_SOURCE_ROWS)
#define KX_TYPE_MODEM_LOCATION_SOURCE (kx_modem_location_source_get_type ())

#define KX_MODEM_LOCATION_ASSISTANCE_DATA_TYPE_ROWS(X) \
  X (0, KX_MODEM_LOCATION_ASSISTANCE_DATA_TYPE_NONE, "none") \
  X (1, KX_MODEM_LOCATION_ASSISTANCE_DATA_TYPE_XTRA, "xtra")

KX_DECLARE_FLAGS_TYPE (KXModemLocationAssistanceDataType, kx_modem_location_assistance_data_type, KX_MODEM_LOCATION_ASSISTANCE_DATA_TYPE_ROWS)
#define KX_TYPE_MODEM_LOCATION_ASSISTANCE_DATA_TYPE (kx_modem_location_assistance_data_type_get_type ())

#define KX_MODEM_CONTACTS_STORAGE_ROWS(X) \
  X (0, KX_MODEM_CONTACTS_STORAGE_UNKNOWN, "unknown") \
  X (1, KX_MODEM_CONTACTS_STORAGE_ME, "me") \
  X (2, KX_MODEM_CONTACTS_STORAGE_SM, "sm") \
  X (3, KX_MODEM_CONTACTS_STORAGE_MT, "mt")

KX_DECLARE_ENUM_TYPE (KXModemContactsStorage, kx_modem_contacts_storage, KX_MODEM_CONTACTS_STORAGE_ROWS)
#define KX_TYPE_MODEM_CONTACTS_STORAGE (kx_modem_contacts_storage_get_type ())

#define KX_BEARER_TYPE_ROWS(X) \
  X (0, KX_BEARER_TYPE_UNKNOWN, "unknown") \
  X (1, KX_BEARER_TYPE_DEFAULT, "default") \
  X (2, KX_BEARER_TYPE_DEFAULT_ATTACH, "default-attach") \
  X (3, KX_BEARER_TYPE_DEDICATED, "dedicated")

KX_DECLARE_ENUM_TYPE (KXBearerType, kx_bearer_type, KX_BEARER_TYPE_ROWS)
#define KX_TYPE_BEARER_TYPE (kx_bearer_type_get_type ())

#define KX_BEARER_IP_METHOD_ROWS(X) \
  X (0, KX_BEARER_IP_METHOD_UNKNOWN, "unknown") \
  X (1, KX_BEARER_IP_METHOD_PPP, "ppp") \
  X (2, KX_BEARER_IP_METHOD_STATIC, "static") \
  X (3, KX_BEARER_IP_METHOD_DHCP, "dhcp")

KX_DECLARE_ENUM_TYPE (KXBearerIpMethod, kx_bearer_ip_method, KX_BEARER_IP_METHOD_ROWS)
#define KX_TYPE_BEARER_IP_METHOD (kx_bearer_ip_method_get_type ())

#define KX_BEARER_IP_FAMILY_ROWS(X) \
  X (0, KX_BEARER_IP_FAMILY_NONE, "none") \
  X (1, KX_BEARER_IP_FAMILY_IPV4, "ipv4") \
  X (2, KX_BEARER_IP_FAMILY_IPV6, "ipv6") \
  X (4, KX_BEARER_IP_FAMILY_IPV4V6, "ipv4v6") \
  X (0xFFFFFFFF, KX_BEARER_IP_FAMILY_ANY, "any")

KX_DECLARE_FLAGS_TYPE (KXBearerIpFamily, kx_bearer_ip_family, KX_BEARER_IP_FAMILY_ROWS)
#define KX_TYPE_BEARER_IP_FAMILY (kx_bearer_ip_family_get_type ())

#define KX_BEARER_ALLOWED_AUTH_ROWS(X) \
  X (0, KX_BEARER_ALLOWED_AUTH_UNKNOWN, "unknown") \
  X (1, KX_BEARER_ALLOWED_AUTH_NONE, "none") \
  X (2, KX_BEARER_ALLOWED_AUTH_PAP, "pap") \
  X (4, KX_BEARER_ALLOWED_AUTH_CHAP, "chap") \
  X (8, KX_BEARER_ALLOWED_AUTH_MSCHAP, "mschap") \
  X (16, KX_BEARER_ALLOWED_AUTH_MSCHAPV2, "mschapv2") \
  X (32, KX_BEARER_ALLOWED_AUTH_EAP, "eap")

KX_DECLARE_FLAGS_TYPE (KXBearerAllowedAuth, kx_bearer_allowed_auth, KX_BEARER_ALLOWED_AUTH_ROWS)
#define KX_TYPE_BEARER_ALLOWED_AUTH (kx_bearer_allowed_auth_get_type ())

#define KX_MODEM_CDMA_REGISTRATION_STATE_ROWS(X) \
  X (0, KX_MODEM_CDMA_REGISTRATION_STATE_UNKNOWN, "unknown") \
  X (1, KX_MODEM_CDMA_REGISTRATION_STATE_REGISTERED, "registered") \
  X (2, KX_MODEM_CDMA_REGISTRATION_STATE_HOME, "home") \
  X (3, KX_MODEM_CDMA_REGISTRATION_STATE_ROAMING, "roaming")

KX_DECLARE_ENUM_TYPE (KXModemCdmaRegistrationState, kx_modem_cdma_registration_state, KX_MODEM_CDMA_REGISTRATION_STATE_ROWS)
#define KX_TYPE_MODEM_CDMA_REGISTRATION_STATE (kx_modem_cdma_registration_state_get_type ())

#define KX_MODEM_CDMA_ACTIVATION_STATE_ROWS(X) \
  X (0, KX_MODEM_CDMA_ACTIVATION_STATE_UNKNOWN, "unknown") \
  X (1, KX_MODEM_CDMA_ACTIVATION_STATE_NOT_ACTIVATED, "not-activated") \
  X (2, KX_MODEM_CDMA_ACTIVATION_STATE_ACTIVATING, "activating") \
  X (3, KX_MODEM_CDMA_ACTIVATION_STATE_PARTIALLY_ACTIVATED, "partially-activated") \
  X (4, KX_MODEM_CDMA_ACTIVATION_STATE_ACTIVATED, "activated")

KX_DECLARE_ENUM_TYPE (KXModemCdmaActivationState, kx_modem_cdma_activation_state, KX_MODEM_CDMA_ACTIVATION_STATE_ROWS)
#define KX_TYPE_MODEM_CDMA_ACTIVATION_STATE (kx_modem_cdma_activation_state_get_type ())

#define KX_MODEM_CDMA_RM_PROTOCOL_ROWS(X) \
  X (0, KX_MODEM_CDMA_RM_PROTOCOL_UNKNOWN, "unknown") \
  X (1, KX_MODEM_CDMA_RM_PROTOCOL_ASYNC, "async") \
  X (2, KX_MODEM_CDMA_RM_PROTOCOL_PACKET_RELAY, "packet-relay") \
  X (3, KX_MODEM_CDMA_RM_PROTOCOL_PACKET_NETWORK_PPP, "packet-network-ppp") \
  X (4, KX_MODEM_CDMA_RM_PROTOCOL_PACKET_NETWORK_SLIP, "packet-network-slip") \
  X (5, KX_MODEM_CDMA_RM_PROTOCOL_STU_III, "stu-iii")

KX_DECLARE_ENUM_TYPE (KXModemCdmaRmProtocol, kx_modem_cdma_rm_protocol, KX_MODEM_CDMA_RM_PROTOCOL_ROWS)
#define KX_TYPE_MODEM_CDMA_RM_PROTOCOL (kx_modem_cdma_rm_protocol_get_type ())

#define KX_MODEM_3GPP_REGISTRATION_STATE_ROWS(X) \
  X (0, KX_MODEM_3GPP_REGISTRATION_STATE_IDLE, "idle") \
  X (1, KX_MODEM_3GPP_REGISTRATION_STATE_HOME, "home") \
  X (2, KX_MODEM_3GPP_REGISTRATION_STATE_SEARCHING, "searching") \
  X (3, KX_MODEM_3GPP_REGISTRATION_STATE_DENIED, "denied") \
  X (4, KX_MODEM_3GPP_REGISTRATION_STATE_UNKNOWN, "unknown") \
  X (5, KX_MODEM_3GPP_REGISTRATION_STATE_ROAMING, "roaming") \
  X (6, KX_MODEM_3GPP_REGISTRATION_STATE_HOME_SMS_ONLY, "home-sms-only") \
  X (7, KX_MODEM_3GPP_REGISTRATION_STATE_ROAMING_SMS_ONLY, "roaming-sms-only") \
  X (8, KX_MODEM_3GPP_REGISTRATION_STATE_EMERGENCY_ONLY, "emergency-only") \
  X (9, KX_MODEM_3GPP_REGISTRATION_STATE_HOME_CSFB_NOT_PREFERRED, "home-csfb-not-preferred") \
  X (10, KX_MODEM_3GPP_REGISTRATION_STATE_ROAMING_CSFB_NOT_PREFERRED, "roaming-csfb-not-preferred") \
  X (11, KX_MODEM_3GPP_REGISTRATION_STATE_ATTACHED_RLOS, "attached-rlos")

KX_DECLARE_ENUM_TYPE (KXModem3gppRegistrationState, kx_modem_3gpp_registration_state, KX_MODEM_3GPP_REGISTRATION_STATE_ROWS)
#define KX_TYPE_MODEM_3GPP_REGISTRATION_STATE (kx_modem_3gpp_registration_state_get_type ())

#define KX_MODEM_3GPP_FACILITY_ROWS(X) \
  X (0, KX_MODEM_3GPP_FACILITY_NONE, "none") \
  X (1, KX_MODEM_3GPP_FACILITY_SIM, "sim") \
  X (2, KX_MODEM_3GPP_FACILITY_FIXED_DIALING, "fixed-dialing") \
  X (4, KX_MODEM_3GPP_FACILITY_PH_SIM, "ph-sim") \
  X (8, KX_MODEM_3GPP_FACILITY_PH_FSIM, "ph-fsim") \
  X (16, KX_MODEM_3GPP_FACILITY_NET_PERS, "net-pers") \
  X (32, KX_MODEM_3GPP_FACILITY_NET_SUB_PERS, "net-sub-pers") \
  X (64, KX_MODEM_3GPP_FACILITY_PROVIDER_PERS, "provider-pers") \
  X (128, KX_MODEM_3GPP_FACILITY_CORP_PERS, "corp-pers")

KX_DECLARE_FLAGS_TYPE (KXModem3gppFacility, kx_modem_3gpp_facility, KX_MODEM_3GPP_FACILITY_ROWS)
#define KX_TYPE_MODEM_3GPP_FACILITY (kx_modem_3gpp_facility_get_type ())

#define KX_MODEM_3GPP_NETWORK_AVAILABILITY_ROWS(X) \
  X (0, KX_MODEM_3GPP_NETWORK_AVAILABILITY_UNKNOWN, "unknown") \
  X (1, KX_MODEM_3GPP_NETWORK_AVAILABILITY_AVAILABLE, "available") \
  X (2, KX_MODEM_3GPP_NETWORK_AVAILABILITY_CURRENT, "current") \
  X (3, KX_MODEM_3GPP_NETWORK_AVAILABILITY_FORBIDDEN, "forbidden")

KX_DECLARE_ENUM_TYPE (KXModem3gppNetworkAvailability, kx_modem_3gpp_network_availability, KX_MODEM_3GPP_NETWORK_AVAILABILITY_ROWS)
#define KX_TYPE_MODEM_3GPP_NETWORK_AVAILABILITY (kx_modem_3gpp_network_availability_get_type ())

#define KX_MODEM_3GPP_SUBSCRIPTION_STATE_ROWS(X) \
  X (0, KX_MODEM_3GPP_SUBSCRIPTION_STATE_UNKNOWN, "unknown") \
  X (1, KX_MODEM_3GPP_SUBSCRIPTION_STATE_UNPROVISIONED, "unprovisioned") \
  X (2, KX_MODEM_3GPP_SUBSCRIPTION_STATE_PROVISIONED, "provisioned") \
  X (3, KX_MODEM_3GPP_SUBSCRIPTION_STATE_OUT_OF_DATA, "out-of-data")

KX_DECLARE_ENUM_TYPE (KXModem3gppSubscriptionState, kx_modem_3gpp_subscription_state, KX_MODEM_3GPP_SUBSCRIPTION_STATE_ROWS)
#define KX_TYPE_MODEM_3GPP_SUBSCRIPTION_STATE (kx_modem_3gpp_subscription_state_get_type ())

#define KX_MODEM_3GPP_USSD_SESSION_STATE_ROWS(X) \
  X (0, KX_MODEM_3GPP_USSD_SESSION_STATE_UNKNOWN, "unknown") \
  X (1, KX_MODEM_3GPP_USSD_SESSION_STATE_IDLE, "idle") \
  X (2, KX_MODEM_3GPP_USSD_SESSION_STATE_ACTIVE, "active") \
  X (3, KX_MODEM_3GPP_USSD_SESSION_STATE_USER_RESPONSE, "user-response")

KX_DECLARE_ENUM_TYPE (KXModem3gppUssdSessionState, kx_modem_3gpp_ussd_session_state, KX_MODEM_3GPP_USSD_SESSION_STATE_ROWS)
#define KX_TYPE_MODEM_3GPP_USSD_SESSION_STATE (kx_modem_3gpp_ussd_session_state_get_type ())

#define KX_MODEM_3GPP_EPS_UE_MODE_OPERATION_ROWS(X) \
  X (0, KX_MODEM_3GPP_EPS_UE_MODE_OPERATION_UNKNOWN, "unknown") \
  X (1, KX_MODEM_3GPP_EPS_UE_MODE_OPERATION_PS_1, "ps-1") \
  X (2, KX_MODEM_3GPP_EPS_UE_MODE_OPERATION_PS_2, "ps-2") \
  X (3, KX_MODEM_3GPP_EPS_UE_MODE_OPERATION_CSPS_1, "csps-1") \
  X (4, KX_MODEM_3GPP_EPS_UE_MODE_OPERATION_CSPS_2, "csps-2")

KX_DECLARE_ENUM_TYPE (KXModem3gppEpsUeModeOperation, kx_modem_3gpp_eps_ue_mode_operation, KX_MODEM_3GPP_EPS_UE_MODE_OPERATION_ROWS)
#define KX_TYPE_MODEM_3GPP_EPS_UE_MODE_OPERATION (kx_modem_3gpp_eps_ue_mode_operation_get_type ())

#define KX_FIRMWARE_IMAGE_TYPE_ROWS(X) \
  X (0, KX_FIRMWARE_IMAGE_TYPE_UNKNOWN, "unknown") \
  X (1, KX_FIRMWARE_IMAGE_TYPE_GENERIC, "generic") \
  X (2, KX_FIRMWARE_IMAGE_TYPE_GOBI, "gobi")

KX_DECLARE_ENUM_TYPE (KXFirmwareImageType, kx_firmware_image_type, KX_FIRMWARE_IMAGE_TYPE_ROWS)
#define KX_TYPE_FIRMWARE_IMAGE_TYPE (kx_firmware_image_type_get_type ())

#define KX_OMA_FEATURE_ROWS(X) \
  X (0, KX_OMA_FEATURE_NONE, "none") \
  X (1, KX_OMA_FEATURE_DEVICE_PROVISIONING, "device-provisioning") \
  X (2, KX_OMA_FEATURE_PRL_UPDATE, "prl-update") \
  X (4, KX_OMA_FEATURE_HANDS_FREE_ACTIVATION, "hands-free-activation")

KX_DECLARE_FLAGS_TYPE (KXOmaFeature, kx_oma_feature, KX_OMA_FEATURE_ROWS)
#define KX_TYPE_OMA_FEATURE (kx_oma_feature_get_type ())

#define KX_OMA_SESSION_TYPE_ROWS(X) \
  X (0, KX_OMA_SESSION_TYPE_UNKNOWN, "unknown") \
  X (10, KX_OMA_SESSION_TYPE_CLIENT_INITIATED_DEVICE_CONFIGURE, "client-initiated-device-configure") \
  X (11, KX_OMA_SESSION_TYPE_CLIENT_INITIATED_PRL_UPDATE, "client-initiated-prl-update") \
  X (12, KX_OMA_SESSION_TYPE_CLIENT_INITIATED_HANDS_FREE_ACTIVATION, "client-initiated-hands-free-activation") \
  X (20, KX_OMA_SESSION_TYPE_NETWORK_INITIATED_DEVICE_CONFIGURE, "network-initiated-device-configure") \
  X (21, KX_OMA_SESSION_TYPE_NETWORK_INITIATED_PRL_UPDATE, "network-initiated-prl-update") \
  X (30, KX_OMA_SESSION_TYPE_DEVICE_INITIATED_PRL_UPDATE, "device-initiated-prl-update") \
  X (31, KX_OMA_SESSION_TYPE_DEVICE_INITIATED_HANDS_FREE_ACTIVATION, "device-initiated-hands-free-activation")

KX_DECLARE_ENUM_TYPE (KXOmaSessionType, kx_oma_session_type, KX_OMA_SESSION_TYPE_ROWS)
#define KX_TYPE_OMA_SESSION_TYPE (kx_oma_session_type_get_type ())

#define KX_OMA_SESSION_STATE_ROWS(X) \
  X (-1, KX_OMA_SESSION_STATE_FAILED, "failed") \
  X (0, KX_OMA_SESSION_STATE_UNKNOWN, "unknown") \
  X (1, KX_OMA_SESSION_STATE_STARTED, "started") \
  X (2, KX_OMA_SESSION_STATE_RETRYING, "retrying") \
  X (3, KX_OMA_SESSION_STATE_CONNECTING, "connecting") \
  X (4, KX_OMA_SESSION_STATE_CONNECTED, "connected") \
  X (5, KX_OMA_SESSION_STATE_AUTHENTICATED, "authenticated") \
  X (10, KX_OMA_SESSION_STATE_MDN_DOWNLOADED, "mdn-downloaded") \
  X (11, KX_OMA_SESSION_STATE_MSID_DOWNLOADED, "msid-downloaded") \
  X (12, KX_OMA_SESSION_STATE_PRL_DOWNLOADED, "prl-downloaded") \
  X (13, KX_OMA_SESSION_STATE_MIP_PROFILE_DOWNLOADED, "mip-profile-downloaded") \
  X (20, KX_OMA_SESSION_STATE_COMPLETED, "completed")

KX_DECLARE_ENUM_TYPE (KXOmaSessionState, kx_oma_session_state, KX_OMA_SESSION_STATE_ROWS)
#define KX_TYPE_OMA_SESSION_STATE (kx_oma_session_state_get_type ())

#define KX_OMA_SESSION_STATE_FAILED_REASON_ROWS(X) \
  X (0, KX_OMA_SESSION_STATE_FAILED_REASON_UNKNOWN, "unknown") \
  X (1, KX_OMA_SESSION_STATE_FAILED_REASON_NETWORK_UNAVAILABLE, "network-unavailable") \
  X (2, KX_OMA_SESSION_STATE_FAILED_REASON_SERVER_UNAVAILABLE, "server-unavailable") \
  X (3, KX_OMA_SESSION_STATE_FAILED_REASON_AUTHENTICATION_FAILED, "authentication-failed") \
  X (4, KX_OMA_SESSION_STATE_FAILED_REASON_MAX_RETRY_EXCEEDED, "max-retry-exceeded") \
  X (5, KX_OMA_SESSION_STATE_FAILED_REASON_SESSION_CANCELLED, "session-cancelled")

KX_DECLARE_ENUM_TYPE (KXOmaSessionStateFailedReason, kx_oma_session_state_failed_reason, KX_OMA_SESSION_STATE_FAILED_REASON_ROWS)
#define KX_TYPE_OMA_SESSION_STATE_FAILED_REASON (kx_oma_session_state_failed_reason_get_type ())

#define KX_CALL_STATE_ROWS(X) \
  X (0, KX_CALL_STATE_UNKNOWN, "unknown") \
  X (1, KX_CALL_STATE_DIALING, "dialing") \
  X (2, KX_CALL_STATE_RINGING_OUT, "ringing-out") \
  X (3, KX_CALL_STATE_RINGING_IN, "ringing-in") \
  X (4, KX_CALL_STATE_ACTIVE, "active") \
  X (5, KX_CALL_STATE_HELD, "held") \
  X (6, KX_CALL_STATE_WAITING, "waiting") \
  X (7, KX_CALL_STATE_TERMINATED, "terminated")

KX_DECLARE_ENUM_TYPE (KXCallState, kx_call_state, KX_CALL_STATE_ROWS)
#define KX_TYPE_CALL_STATE (kx_call_state_get_type ())

#define KX_CALL_STATE_REASON_ROWS(X) \
  X (0, KX_CALL_STATE_REASON_UNKNOWN, "unknown") \
  X (1, KX_CALL_STATE_REASON_OUTGOING_STARTED, "outgoing-started") \
  X (2, KX_CALL_STATE_REASON_INCOMING_NEW, "incoming-new") \
  X (3, KX_CALL_STATE_REASON_ACCEPTED, "accepted") \
  X (4, KX_CALL_STATE_REASON_TERMINATED, "terminated") \
  X (5, KX_CALL_STATE_REASON_REFUSED_OR_BUSY, "refused-or-busy") \
  X (6, KX_CALL_STATE_REASON_ERROR, "error") \
  X (7, KX_CALL_STATE_REASON_AUDIO_SETUP_FAILED, "audio-setup-failed") \
  X (8, KX_CALL_STATE_REASON_TRANSFERRED, "transferred") \
  X (9, KX_CALL_STATE_REASON_DEFLECTED, "deflected")

KX_DECLARE_ENUM_TYPE (KXCallStateReason, kx_call_state_reason, KX_CALL_STATE_REASON_ROWS)
#define KX_TYPE_CALL_STATE_REASON (kx_call_state_reason_get_type ())

#define KX_CALL_DIRECTION_ROWS(X) \
  X (0, KX_CALL_DIRECTION_UNKNOWN, "unknown") \
  X (1, KX_CALL_DIRECTION_INCOMING, "incoming") \
  X (2, KX_CALL_DIRECTION_OUTGOING, "outgoing")

KX_DECLARE_ENUM_TYPE (KXCallDirection, kx_call_direction, KX_CALL_DIRECTION_ROWS)
#define KX_TYPE_CALL_DIRECTION (kx_call_direction_get_type ())

#define KX_MODEM_FIRMWARE_UPDATE_METHOD_ROWS(X) \
  X (0, KX_MODEM_FIRMWARE_UPDATE_METHOD_NONE, "none") \
  X (1, KX_MODEM_FIRMWARE_UPDATE_METHOD_FASTBOOT, "fastboot") \
  X (2, KX_MODEM_FIRMWARE_UPDATE_METHOD_QMI_PDC, "qmi-pdc")

KX_DECLARE_FLAGS_TYPE (KXModemFirmwareUpdateMethod, kx_modem_firmware_update_method, KX_MODEM_FIRMWARE_UPDATE_METHOD_ROWS)
#define KX_TYPE_MODEM_FIRMWARE_UPDATE_METHOD (kx_modem_firmware_update_method_get_type ())

/* The nick of a value: static text, NULL for a value outside the type. */
const char *kx_modem_lock_get_string                       (KXModemLock value);
/* Looks up the (gint) value in kx_modem_state_values, whose rows run without gaps from -1 to 11.
   Because the type has gint as its base, -1 is a valid value, and it is the only negative row: it
   yields "failed", and 0 yields "unknown". Any other negative number, or 12 and above, finds no
   row and gives NULL. Callers that print the result must therefore handle NULL for out-of-table
   numbers read from the bus. */
const char *kx_modem_state_get_string                      (KXModemState value);
/* The rows run from 0 to 3. Unlike most types in this header, 0 is "none" and "unknown" sits at 1,
   so a zeroed value prints as "none". Values 4 and above, and every negative value, return NULL. */
const char *kx_modem_state_failed_reason_get_string        (KXModemStateFailedReason value);
/* The rows are 0 "unknown", 1 "off", 2 "low" and 3 "on", with no gaps. For example, 3 yields "on",
   while 4 or -1 yields NULL because no row carries that number. */
const char *kx_modem_power_state_get_string                (KXModemPowerState value);
/* There are four rows, from 0 "unknown" to 3 "failure". For example, 2 gives "suspend". Anything
   outside 0–3 has no row and returns NULL rather than a fallback text. */
const char *kx_modem_state_change_reason_get_string        (KXModemStateChangeReason value);
/* The band table has many gaps. Nothing sits between 21 and 30, at 45–46, at 102–127, at 133, at
   149–209, at 215–218, at 223–224, at 227–231 or at 233–255, and every one of those numbers
   returns NULL. The nick's suffix does not follow the number: 9 gives "utran-5", 12 gives
   "utran-2" and 210 gives "utran-10". Because 133 is skipped, 134 gives "cdma-bc5". The highest
   row is 256 "any". */
const char *kx_modem_band_get_string                       (KXModemBand value);
/* This is the one table here whose rows start at 1: 1 is "unknown" and 9 is "ignored". A
   zero-initialised KXModemPortType therefore has no nick, and passing 0 returns NULL, as does 10
   or any negative value. */
const char *kx_modem_port_type_get_string                  (KXModemPortType value);
/* There are two blocks of rows: 0–3 ("unknown" to "status-report") and 32–37 (the cdma- nicks).
   The values from 4 to 31 fall between them and return NULL. For example, 33 yields "cdma-submit"
   and 38 yields NULL. */
const char *kx_sms_pdu_type_get_string                     (KXSmsPduType value);
/* The rows are contiguous from 0 "unknown" to 5 "sent". For example, 3 yields "received". Any
   value above 5 or below 0 returns NULL. */
const char *kx_sms_state_get_string                        (KXSmsState value);
/* The table is grouped into blocks: 0–2, 32–37, 64–73 and 96–101, then 256 "unknown", then
   512–517, 544–551, 576–578 and 608–619. Each group from 512 upward repeats 256 higher with a
   "temporary-" nick. For example, 545 "terminal-problem-destination-busy" plus 256 is 801
   "temporary-terminal-problem-destination-busy". The group gaps, 613, and 869 (613 + 256) all
   return NULL. Note that 0 is "completed-received", not "unknown". For text that is never NULL,
   use kx_sms_delivery_state_get_string_extended, which takes a guint. */
const char *kx_sms_delivery_state_get_string               (KXSmsDeliveryState value);
/* There are seven contiguous rows from 0 "unknown" to 6 "ta". The two-letter nicks are not in the
   same order as KXModemContactsStorage, so a number from one type must not be printed through the
   other type's text function. For example, 7 returns NULL. */
const char *kx_sms_storage_get_string                      (KXSmsStorage value);
/* There are four contiguous rows, from 0 "unknown" to 3 "enhanced". For example, 2 yields
   "absolute". Values outside 0–3 find no row and give NULL. */
const char *kx_sms_validity_type_get_string                (KXSmsValidityType value);
/* Apart from 0 "unknown", the rows run from 4096 (0x1000) "cmt91" to 4103 "catpt". Every value
   from 1 to 4095, and from 4104 upward, returns NULL. For example, 4100 gives "wap" and 4095 gives
   NULL. */
const char *kx_sms_cdma_teleservice_id_get_string          (KXSmsCdmaTeleserviceId value);
/* There are two blocks: 0–31, from "unknown" to "multicategory", with no gaps, and 4096–4100, the
   cmas- nicks. For example, 31 gives "multicategory", 32 gives NULL and 4100 gives "cmas-test".
   Values from 4101 upward also return NULL. */
const char *kx_sms_cdma_service_category_get_string        (KXSmsCdmaServiceCategory value);
/* The rows are 0 "unknown", 1 "me", 2 "sm" and 3 "mt". The nicks "me" and "sm" sit at swapped
   numbers compared with KXSmsStorage (1 "sm", 2 "me"), so the same storage text maps to different
   numbers in the two types. Values above 3 return NULL. */
const char *kx_modem_contacts_storage_get_string           (KXModemContactsStorage value);
/* There are four contiguous rows, from 0 "unknown" to 3 "dedicated". For example, 2 yields
   "default-attach". Any other number returns NULL. */
const char *kx_bearer_type_get_string                      (KXBearerType value);
/* The rows are 0 "unknown", 1 "ppp", 2 "static" and 3 "dhcp". For example, 3 yields "dhcp", and 4
   yields NULL because no row carries it. */
const char *kx_bearer_ip_method_get_string                 (KXBearerIpMethod value);
/* There are four contiguous rows, from 0 "unknown" to 3 "roaming". For example, 1 gives
   "registered". Values outside 0–3 return NULL. */
const char *kx_modem_cdma_registration_state_get_string    (KXModemCdmaRegistrationState value);
/* There are five contiguous rows, from 0 "unknown" to 4 "activated". For example, 3 gives
   "partially-activated", and 5 or -1 returns NULL. */
const char *kx_modem_cdma_activation_state_get_string      (KXModemCdmaActivationState value);
/* There are six contiguous rows, from 0 "unknown" to 5 "stu-iii". For example, 3 yields
   "packet-network-ppp". Numbers from 6 upward, and negative ones, return NULL. */
const char *kx_modem_cdma_rm_protocol_get_string           (KXModemCdmaRmProtocol value);
/* The rows run without gaps from 0 to 11. Here 0 is "idle" and "unknown" is 4, so a zeroed value
   prints as "idle", not "unknown". For example, 11 gives "attached-rlos" and 12 gives NULL. */
const char *kx_modem_3gpp_registration_state_get_string    (KXModem3gppRegistrationState value);
/* There are four contiguous rows, from 0 "unknown" to 3 "forbidden". For example, 2 yields
   "current". Any value outside 0–3 returns NULL. */
const char *kx_modem_3gpp_network_availability_get_string  (KXModem3gppNetworkAvailability value);
/* The rows run from 0 "unknown" to 3 "out-of-data". For example, 1 gives "unprovisioned". Values 4
   and above, or negative ones, have no row and give NULL. */
const char *kx_modem_3gpp_subscription_state_get_string    (KXModem3gppSubscriptionState value);
/* There are four contiguous rows. 0 is "unknown" and "idle" is 1, so 0 and 1 print differently.
   For example, 3 gives "user-response" and 4 gives NULL. */
const char *kx_modem_3gpp_ussd_session_state_get_string    (KXModem3gppUssdSessionState value);
/* There are five contiguous rows, from 0 "unknown" to 4 "csps-2". For example, 1 gives "ps-1".
   Values outside 0–4 return NULL. */
const char *kx_modem_3gpp_eps_ue_mode_operation_get_string (KXModem3gppEpsUeModeOperation value);
/* There are three rows: 0 "unknown", 1 "generic" and 2 "gobi". Every other number, for example 3,
   returns NULL. */
const char *kx_firmware_image_type_get_string              (KXFirmwareImageType value);
/* Apart from 0 "unknown", the rows come in runs of ten: 10–12, 20–21 and 30–31. Everything in
   between returns NULL. For example, 12 gives "client-initiated-hands-free-activation", 13 and 22
   give NULL, and 31 gives "device-initiated-hands-free-activation". */
const char *kx_oma_session_type_get_string                 (KXOmaSessionType value);
/* The rows are -1 "failed", 0–5 contiguous, 10–13 and 20 "completed". The values 6–9 and 14–19
   return NULL, as do 21 and above and anything below -1. For example, 12 gives "prl-downloaded". */
const char *kx_oma_session_state_get_string                (KXOmaSessionState value);
/* There are six contiguous rows, from 0 "unknown" to 5 "session-cancelled". For example, 4 gives
   "max-retry-exceeded". Values outside 0–5 return NULL. */
const char *kx_oma_session_state_failed_reason_get_string  (KXOmaSessionStateFailedReason value);
/* There are eight contiguous rows, from 0 "unknown" to 7 "terminated". For example, 5 gives
   "held". Anything above 7 or below 0 returns NULL. */
const char *kx_call_state_get_string                       (KXCallState value);
/* There are ten contiguous rows, from 0 "unknown" to 9 "deflected". For example, 5 gives
   "refused-or-busy". The value 10 and above, or a negative value, returns NULL. */
const char *kx_call_state_reason_get_string                (KXCallStateReason value);
/* There are three rows: 0 "unknown", 1 "incoming" and 2 "outgoing". For example, 2 gives
   "outgoing", and any other number returns NULL. */
const char *kx_call_direction_get_string                   (KXCallDirection value);

/* The text of a mask: the nick of the row equal to the whole mask, else
 * the nicks of its single bits joined by ", "; NULL when no row applies. */

/**
 * kx_modem_capability_build_string_from_mask:
 * Returns: (transfer full) (nullable): a new text, freed with g_free()
 */
char *kx_modem_capability_build_string_from_mask (KXModemCapability mask);

/**
 * kx_modem_access_technology_build_string_from_mask:
 * Returns: (transfer full) (nullable): a new text, freed with g_free()
 */
char *kx_modem_access_technology_build_string_from_mask (KXModemAccessTechnology mask);

/**
 * kx_modem_mode_build_string_from_mask:
 * Returns: (transfer full) (nullable): a new text, freed with g_free()
 */
char *kx_modem_mode_build_string_from_mask (KXModemMode mask);

/**
 * kx_modem_location_source_build_string_from_mask:
 * Returns: (transfer full) (nullable): a new text, freed with g_free()
 */
char *kx_modem_location_source_build_string_from_mask (KXModemLocationSource mask);

/**
 * kx_modem_location_assistance_data_type_build_string_from_mask:
 * Returns: (transfer full) (nullable): a new text, freed with g_free()
 */
char *kx_modem_location_assistance_data_type_build_string_from_mask (KXModemLocationAssistanceDataType mask);

/**
 * kx_bearer_ip_family_build_string_from_mask:
 * Returns: (transfer full) (nullable): a new text, freed with g_free()
 */
char *kx_bearer_ip_family_build_string_from_mask (KXBearerIpFamily mask);

/**
 * kx_bearer_allowed_auth_build_string_from_mask:
 * Returns: (transfer full) (nullable): a new text, freed with g_free()
 */
char *kx_bearer_allowed_auth_build_string_from_mask (KXBearerAllowedAuth mask);

/**
 * kx_modem_3gpp_facility_build_string_from_mask:
 * Returns: (transfer full) (nullable): a new text, freed with g_free()
 */
char *kx_modem_3gpp_facility_build_string_from_mask (KXModem3gppFacility mask);

/**
 * kx_oma_feature_build_string_from_mask:
 * Returns: (transfer full) (nullable): a new text, freed with g_free()
 */
char *kx_oma_feature_build_string_from_mask (KXOmaFeature mask);

/**
 * kx_modem_firmware_update_method_build_string_from_mask:
 * Returns: (transfer full) (nullable): a new text, freed with g_free()
 */
char *kx_modem_firmware_update_method_build_string_from_mask (KXModemFirmwareUpdateMethod mask);

/* Text of a delivery state that also names the reserved and
 * service-centre-specific TP-Status ranges; static, never NULL. */
const char *kx_sms_delivery_state_get_string_extended (guint delivery_state);

/* G_END_DECLS closes the extern "C" block opened by G_BEGIN_DECLS. The mask texts declared above
   follow the rule stated before them. For example, kx_bearer_ip_family_build_string_from_mask(3)
   finds no row equal to 3, so it joins bits 1 and 2 into "ipv4, ipv6" and does not use the
   separate bit-4 row "ipv4v6". A mask of 0xFFFFFFFF matches the "any" row as a whole. */
G_END_DECLS
