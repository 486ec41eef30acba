/* The common parsers of the vocabulary on outside text: numbers, hex, nicks
 * and flags of every enumeration that has a text reader, bands, booleans. */

#include "kx-fuzz-private.h"

#include "kx-hex.h"
#include "kx-nick-parse.h"
#include "kx-number-parse.h"
#include "kx-test-robustness.h"

using kx::test::check_outcome;

/* A nick or flags reader: the unknown value is a valid answer too, so only
 * the error's message is checked. */
template <typename T>
static void
read_nick (T (*from_string) (const char *, GError **), const char *text)
{
  GError *error = NULL;
  // The value returned is discarded: whether the reader failed is judged only by whether it set
  // the error.
  from_string (text, &error);
  check_outcome (error == NULL, &error);
  g_clear_error (&error);
}

// Every reader below gets the whole input as one text, and return values are ignored; each reader
// is run for its handling of the text, not for its answer.
extern "C" int
LLVMFuzzerTestOneInput (const uint8_t *data, size_t size)
{
  kx::fuzz::init ();
  g_autofree char *text = kx::fuzz::text (data, size);

  // These outputs are shared scratch: the hex readers overwrite u and u64, and no value is read
  // afterwards.
  gint i;
  guint u;
  guint64 u64;
  gdouble d;
  kx_get_int_from_str (text, &i);
  kx_get_uint_from_str (text, &u);
  kx_get_u64_from_str (text, &u64);
  kx_get_uint_from_hex_str (text, &u);
  kx_get_u64_from_hex_str (text, &u64);
  kx_get_double_from_str (text, &d);

  kx_utils_ishexstr (text);
  // This reader runs only on inputs of two bytes or more.
  if (size >= 2)
    kx_utils_hex2byte (text);
  GError *error = NULL;
  gsize bin_len = 0;
  // Run once with -1, which measures to the terminator, and once with the input's byte count; the
  // two differ when the input holds a zero byte.
  g_free (kx_utils_hexstr2bin (text, -1, &bin_len, &error));
  // Success is judged by the error alone; the buffer is freed either way, and g_free accepts NULL.
  check_outcome (error == NULL, &error);
  g_clear_error (&error);
  g_free (kx_utils_hexstr2bin (text, (gssize) size, &bin_len, &error));
  check_outcome (error == NULL, &error);
  g_clear_error (&error);

  // Each enumeration reader is tried on the same text, and each starts with a NULL error because
  // read_nick clears its own.
  read_nick (kx_common_get_capabilities_from_string, text);
  read_nick (kx_common_get_modes_from_string, text);
  read_nick (kx_common_get_allowed_auth_from_string, text);
  read_nick (kx_common_get_oma_features_from_string, text);
  read_nick (kx_common_get_ip_type_from_string, text);
  read_nick (kx_common_get_rm_protocol_from_string, text);
  read_nick (kx_common_get_sms_storage_from_string, text);
  read_nick (kx_common_get_sms_cdma_teleservice_id_from_string, text);
  read_nick (kx_common_get_sms_cdma_service_category_from_string, text);
  read_nick (kx_common_get_call_direction_from_string, text);
  read_nick (kx_common_get_call_state_from_string, text);
  read_nick (kx_common_get_call_state_reason_from_string, text);
  read_nick (kx_common_get_oma_session_type_from_string, text);
  read_nick (kx_common_get_eps_ue_mode_operation_from_string, text);
  read_nick (kx_common_get_boolean_from_string, text);

  KXModemBand *bands = NULL;
  guint n_bands = 0;
  // The error is NULL here, since it was cleared after the last hex read and read_nick leaves none
  // behind.
  kx_common_get_bands_from_string (text, &bands, &n_bands, &error);
  check_outcome (error == NULL, &error);
  g_clear_error (&error);
  g_free (bands);
  return 0;
}
