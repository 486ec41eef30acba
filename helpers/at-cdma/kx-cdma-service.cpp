/*
 * Parses CDMA AT replies: the +SPSERVICE? value, looked up in a table of 1x and EV-DO registration
 * states, and the +CRM=? range of Rm protocol indexes. The two index conversions map +CRM index i
 * to protocol i + 1 and back, and set a GError outside ASYNC to STU_III. The +CRM parser checks
 * the range first and then converts each end through the index-to-protocol conversion, min before
 * max.
 */
#include "kx-cdma-service.h"

#include "kx-at-toolkit-private.h"
#include "kx-errors.h"
#include "kx-input-text-private.h"
#include "kx-response-text.h"
#include "kx-number-parse.h"
#include "kx-precondition-private.h"

/* +SPSERVICE? ************************************************************/

namespace {

// One row per +SPSERVICE value, giving the 1x and EV-DO states it stands for; values 2 and 3 give
// the same pair.
struct SpserviceState {
  KXModemCdmaRegistrationState cdma_1x;
  KXModemCdmaRegistrationState evdo;
};

} // namespace

/* Indexed by the reported value. */
static constexpr SpserviceState spservice_states[] = {
  { KX_MODEM_CDMA_REGISTRATION_STATE_UNKNOWN,    KX_MODEM_CDMA_REGISTRATION_STATE_UNKNOWN },
  { KX_MODEM_CDMA_REGISTRATION_STATE_REGISTERED, KX_MODEM_CDMA_REGISTRATION_STATE_UNKNOWN },
  { KX_MODEM_CDMA_REGISTRATION_STATE_UNKNOWN,    KX_MODEM_CDMA_REGISTRATION_STATE_REGISTERED },
  { KX_MODEM_CDMA_REGISTRATION_STATE_UNKNOWN,    KX_MODEM_CDMA_REGISTRATION_STATE_REGISTERED },
};

gboolean
kx_cdma_parse_spservice_read_response (const char                    *reply,
                                       KXModemCdmaRegistrationState  *out_cdma_1x_state,
                                       KXModemCdmaRegistrationState  *out_evdo_state)
{
  KX_RETURN_VAL_IF_FAIL (reply != NULL, FALSE);
  KX_RETURN_VAL_IF_FAIL (out_cdma_1x_state != NULL, FALSE);
  KX_RETURN_VAL_IF_FAIL (out_evdo_state != NULL, FALSE);

  // The tag and the space after it are optional: "3" and "+SPSERVICE:2" parse as well.
  const char *p = kx_strip_tag (reply, "+SPSERVICE:");
  // Without a digit here, strtoull would return 0 for "x" or an empty tail, and the reply would
  // pass as a valid UNKNOWN pair.
  if (!g_ascii_isdigit (*p))
    return FALSE;

  /* Saturates on overflow, which is out of the table as well. */
  const guint64 value = g_ascii_strtoull (p, NULL, 10);
  // With four rows, "4" is the first value rejected.
  if (value >= G_N_ELEMENTS (spservice_states))
    return FALSE;

  *out_cdma_1x_state = spservice_states[value].cdma_1x;
  *out_evdo_state = spservice_states[value].evdo;
  return TRUE;
}

/* Rm interface protocols *************************************************/

/* +CRM index i is protocol i + 1, from ASYNC to STU_III. */
static constexpr guint CRM_INDEX_MAX = KX_MODEM_CDMA_RM_PROTOCOL_STU_III - 1;

KXModemCdmaRmProtocol
kx_cdma_get_rm_protocol_from_index (guint    index,
                                    GError **error)
{
  // Index 0 is ASYNC, protocol 1; with STU_III at 5, indexes 0 to 4 are accepted and 5 fails.
  if (index <= CRM_INDEX_MAX)
    return (KXModemCdmaRmProtocol) (index + 1);

  g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
               "Unexpected RM protocol index (%u)", index);
  return KX_MODEM_CDMA_RM_PROTOCOL_UNKNOWN;
}

guint
kx_cdma_get_index_from_rm_protocol (KXModemCdmaRmProtocol   protocol,
                                    GError                **error)
{
  // Inverse of the mapping above: protocol 5 gives index 4.
  if (protocol >= KX_MODEM_CDMA_RM_PROTOCOL_ASYNC && protocol <= KX_MODEM_CDMA_RM_PROTOCOL_STU_III)
    return (guint) protocol - 1;

  /* UNKNOWN, or no protocol at all: never an index that wraps. */
  g_autofree char *text = kx::enum_text (kx_modem_cdma_rm_protocol_values, protocol);
  kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Unexpected RM protocol (%s)", text);
  return 0;
}

gboolean
kx_cdma_parse_crm_test_response (const char              *reply,
                                 KXModemCdmaRmProtocol   *min,
                                 KXModemCdmaRmProtocol   *max,
                                 GError                 **error)
{
  KX_RETURN_VAL_IF_FAIL (reply != NULL, FALSE);
  KX_RETURN_VAL_IF_FAIL (min != NULL, FALSE);
  KX_RETURN_VAL_IF_FAIL (max != NULL, FALSE);

  // Only a parenthesised dash range matches; "+CRM: 1-3" fails with the reply quoted in the
  // message.
  static kx::AtPattern crm_test { "\\+CRM:\\s*\\((\\d+)-(\\d+)\\)",
                                  (GRegexCompileFlags) (G_REGEX_RAW | G_REGEX_DOLLAR_ENDONLY) };
  g_autoptr (GMatchInfo) match_info = NULL;
  if (!kx::regex_match_reply (&crm_test, reply, &match_info, error, KX_CORE_ERROR_FAILED,
                              "Couldn't parse CRM range: response didn't match (%s)", reply))
    return FALSE;

  /* A value too big to read fails the range check below */
  guint min_index = 0;
  guint max_index = 0;
  kx_get_uint_from_match_info (match_info, 1, &min_index);
  kx_get_uint_from_match_info (match_info, 2, &max_index);
  // Index 0 may not be the minimum and the range must widen, so (0-4) and (3-3) fail here before
  // either output is written.
  if (min_index == 0 || max_index <= min_index) {
    g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                 "Couldn't parse CRM range: Unexpected range of RM protocols (%u,%u)",
                 min_index, max_index);
    return FALSE;
  }

  *min = kx_cdma_get_rm_protocol_from_index (min_index, error);
  if (*min == KX_MODEM_CDMA_RM_PROTOCOL_UNKNOWN)
    return FALSE;
  *max = kx_cdma_get_rm_protocol_from_index (max_index, error);
  return *max != KX_MODEM_CDMA_RM_PROTOCOL_UNKNOWN;
}
