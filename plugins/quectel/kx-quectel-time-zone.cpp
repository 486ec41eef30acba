/*
 * Turns a +CTZU=? answer into three flags. The tag is stripped, the rest is split into
 * parenthesised groups, exactly one group is required, and that group is expanded into a list of
 * numbers; modes 0, 1 and 3 each set one flag, and other numbers are only logged at debug level.
 * The flags are written out together and only on success, so a failed parse leaves the caller's
 * values untouched.
 */
#include "kx-quectel-time-zone.h"

#include "kx-at-toolkit-private.h"
#include "kx-errors.h"
#include "kx-log.h"
#include "kx-response-text.h"

#define kx_quectel_dbg(obj, ...) \
  _kx_log ((obj), "quectel", G_STRLOC, __func__, KX_LOG_LEVEL_DEBUG, __VA_ARGS__)

gboolean
kx_quectel_parse_ctzu_test_response (const char  *response,
                                     gpointer     log_object,
                                     gboolean    *supports_disable,
                                     gboolean    *supports_enable,
                                     gboolean    *supports_enable_update_rtc,
                                     GError     **error)
{
  KX_ASSERT_OUTPUT (supports_disable);
  KX_ASSERT_OUTPUT (supports_enable);
  KX_ASSERT_OUTPUT (supports_enable_update_rtc);

  // A NULL response gives no groups here and fails with the split error.
  g_auto (GStrv) groups = kx_split_string_groups (kx_strip_tag (response, "+CTZU:"));
  if (!groups) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                         "Couldn't split the +CTZU test response in groups");
    return FALSE;
  }

  static constexpr guint N_GROUPS = 1;
  const guint n_groups = g_strv_length (groups);
  // For example, "(0,1),(0-1)" gives 2 groups and fails with "(2 != 1)".
  if (n_groups != N_GROUPS) {
    g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                 "Cannot parse +CTZU test response: invalid number of groups (%u != %u)", n_groups, N_GROUPS);
    return FALSE;
  }

  GError *inner = NULL;
  // Ranges are expanded, so "(0-3)" gives 0, 1, 2 and 3; a reversed range such as "(1-0)" or a
  // non-number sets inner instead.
  g_autoptr (GArray) modes = kx_parse_uint_list (groups[0], &inner);
  if (inner) {
    g_propagate_prefixed_error (error, inner, "Failed to parse integer list in +CTZU test response: ");
    return FALSE;
  }
  /* The list reader gives nothing, and says nothing, for an empty list. */
  if (!modes) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                         "Failed to parse integer list in +CTZU test response: no values");
    return FALSE;
  }

  // The flags are gathered in locals and copied out after the loop, so the outputs change only
  // when the whole parse succeeds.
  gboolean disable = FALSE;
  gboolean enable = FALSE;
  gboolean enable_update_rtc = FALSE;
  for (guint i = 0; i < modes->len; i++) {
    const guint32 mode = g_array_index (modes, guint32, i);
    // A mode listed twice just sets the same flag again.
    switch (mode) {
    case 0:
      disable = TRUE;
      break;
    case 1:
      enable = TRUE;
      break;
    case 3:
      enable_update_rtc = TRUE;
      break;
    default:
      // In "(0-3)" the 2 is logged here and does not cause a failure.
      kx_quectel_dbg (log_object, "unknown +CTZU mode: %u", mode);
      break;
    }
  }

  *supports_disable = disable;
  *supports_enable = enable;
  *supports_enable_update_rtc = enable_update_rtc;
  return TRUE;
}
