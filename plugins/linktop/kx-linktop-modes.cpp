/*
 * Reads a +CFUN? answer with the shared 3GPP reader and maps its power state through a fixed table
 * to the radio modes allowed; states outside the table and answers the reader rejects fail, and
 * *allowed is written only on success.
 */
#include "kx-linktop-modes.h"

#include "kx-3gpp-radio.h"
#include "kx-at-toolkit-private.h"
#include "kx-errors.h"

namespace {

struct CfunModes {
  guint       cfun;
  KXModemMode allowed;
};

} // namespace

/* The +CFUN power state is how this modem chooses its radios. */
static constexpr CfunModes cfun_modes[] = {
  { 0, KX_MODEM_MODE_NONE },
  { 1, KX_MODEM_MODE_2G | KX_MODEM_MODE_3G },
  { 4, KX_MODEM_MODE_NONE },
  { 5, KX_MODEM_MODE_2G },
  { 6, KX_MODEM_MODE_3G },
};

gboolean
kx_linktop_parse_cfun_query_current_modes (const char   *response,
                                           KXModemMode  *allowed,
                                           GError      **error)
{
  KX_ASSERT_OUTPUT (allowed);

  guint state = 0;
  if (!kx_3gpp_parse_cfun_query_response (response, &state, error))
    return FALSE;

  for (const CfunModes &row : cfun_modes) {
    if (row.cfun == state) {
      *allowed = row.allowed;
      return TRUE;
    }
  }
  // Any other state, such as 2, 3 or 7, ends here.
  g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Unknown linktop +CFUN current mode: %u", state);
  return FALSE;
}
