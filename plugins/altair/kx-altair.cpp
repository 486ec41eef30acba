/*
 * Parses Altair LTE modem AT replies: a comma-separated band list into KXModemBand values, a +CEER
 * cause, the %CGINFO context id, and %PCOINFO lines into a KXPco. Each parser takes one reply
 * string, matches it against a pattern held in a function-level static, and returns a newly
 * allocated result, or NULL or (guint) -1 on failure. The PCO path walks every %PCOINFO match,
 * skips contexts and container ids it does not report, decodes the hex payload of the first match
 * that qualifies, and wraps it in a one-container element built by new_pco.
 */
#include "kx-altair.h"

#include <cstring>

#include "kx-at-toolkit-private.h"
#include "kx-errors.h"
#include "kx-hex.h"
#include "kx-input-text-private.h"
#include "kx-number-parse.h"
#include "kx-precondition-private.h"

/* Bands *********************************************************************/

/* LTE band n is KXModemBand n + 30, up to band 44. */
static constexpr guint64 MAX_LTE_BAND = 44;
// Band 1 maps to KX_MODEM_BAND_EUTRAN_1 itself, so 13 gives KX_MODEM_BAND_EUTRAN_1 + 12.
static constexpr guint EUTRAN_OFFSET = KX_MODEM_BAND_EUTRAN_1 - 1;

// Returns NULL only for a NULL reply; otherwise it returns an array the caller owns, possibly
// empty. Bands keep the reply's order and duplicates are kept.
GArray *
kx_altair_parse_bands_response (const char *response)
{
  if (!response)
    return NULL;

  GArray *bands = g_array_new (FALSE, FALSE, sizeof (KXModemBand));
  // An empty reply splits into an empty vector, so "" gives an empty array rather than NULL.
  g_auto (GStrv) items = g_strsplit_set (response, ",", -1);
  for (guint i = 0; items[i]; i++) {
    /* As strtoul reads it: leading blanks, digits up to the first other
     * character, nothing read as 0, too large as the largest value. */
    const guint64 number = g_ascii_strtoull (items[i], NULL, 10);
    // "0", "45" and an item with no leading digit, which reads as 0, are all dropped; "0, 0, 1,
    // 4,13,44,45" keeps 1, 4, 13 and 44.
    if (number < 1 || number > MAX_LTE_BAND)
      continue;
    const KXModemBand band = (KXModemBand) (number + EUTRAN_OFFSET);
    g_array_append_val (bands, band);
  }
  return bands;
}

/* +CEER **********************************************************************/

char *
kx_altair_parse_ceer_response (const char  *response,
                               GError     **error)
{
  KX_RETURN_VAL_IF_FAIL (response != NULL, NULL);

  // An empty reply means no cause, and "" is returned without an error.
  if (!*response)
    return g_strdup ("");

  // Group 1 is optional and \w* may be empty, so a bare "+CEER:" still matches and ends up as "".
  static kx::AtPattern ceer_response { "\\+CEER:\\s*(\\w*)?", G_REGEX_RAW };
  g_autoptr (GMatchInfo) match_info = NULL;
  if (!kx::regex_match_reply (&ceer_response, response, &match_info, error, KX_CORE_ERROR_FAILED,
                              "Could not parse +CEER response"))
    return NULL;

  // On success the caller always gets a string, even when the group yields nothing.
  char *cause = kx_get_string_unquoted_from_match_info (match_info, 1);
  return cause ? cause : g_strdup ("");
}

/* %CGINFO ********************************************************************/

guint
kx_altair_parse_cid (const char  *response,
                     GError     **error)
{
  KX_RETURN_VAL_IF_FAIL (response != NULL, (guint) -1);

  static kx::AtPattern cginfo_response { "\\%CGINFO:\\s*(\\d+)", G_REGEX_RAW };
  g_autoptr (GMatchInfo) match_info = NULL;
  // g_regex_match_full sets no error when the text simply doesn't match, so "%CGINFO:blah" returns
  // (guint) -1 with the error left unset.
  if (!g_regex_match_full (kx::at_pattern_get (&cginfo_response), response, -1, 0, (GRegexMatchFlags) 0,
                           &match_info, error))
    return (guint) -1;

  guint cid = 0;
  // Reached only when the digits matched but can't be read as a guint.
  if (!kx_get_uint_from_match_info (match_info, 1, &cid)) {
    g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Failed to parse %%CGINFO=\"cid\",1 response");
    return (guint) -1;
  }
  return cid;
}

/* %PCOINFO *******************************************************************/

/* One PCO information element (3GPP TS 24.008) holding one container:
 * element identifier, length, configuration protocol, container identifier
 * FF00, container length, payload. */
static constexpr guint8 PCO_ELEMENT_ID = 0x27;
static constexpr guint8 PCO_CONFIGURATION_PROTOCOL = 0x80;
static constexpr guint8 PCO_CONTAINER_ID[] = { 0xFF, 0x00 };
static constexpr gsize PCO_HEADER_SIZE = 6;
/* The element length counts the container header (4 bytes) too, and both
 * lengths are one byte. */
static constexpr gsize MAX_PCO_PAYLOAD = G_MAXUINT8 - 4;

/* Contexts whose operator PCO we report. */
static gboolean
is_pco_context (guint cid)
{
  // Only contexts 1 and 3 are reported; all others are skipped, not rejected.
  return cid == 1 || cid == 3;
}

// Builds the element from a payload that the caller keeps within MAX_PCO_PAYLOAD, so neither
// length byte is truncated. For example, a 4-byte payload gives data[1] = 8, data[5] = 4 and 10
// bytes in all.
static KXPco *
new_pco (guint cid, const guint8 *payload, gsize payload_size)
{
  g_autofree guint8 *data = (guint8 *) g_malloc (PCO_HEADER_SIZE + payload_size);
  data[0] = PCO_ELEMENT_ID;
  data[1] = (guint8) (payload_size + 4);
  data[2] = PCO_CONFIGURATION_PROTOCOL;
  data[3] = PCO_CONTAINER_ID[0];
  data[4] = PCO_CONTAINER_ID[1];
  data[5] = (guint8) payload_size;
  memcpy (data + PCO_HEADER_SIZE, payload, payload_size);

  KXPco *pco = kx_pco_new ();
  kx_pco_set_session_id (pco, cid);
  kx_pco_set_complete (pco, TRUE);
  kx_pco_set_data (pco, data, PCO_HEADER_SIZE + payload_size);
  return pco;
}

KXPco *
kx_altair_parse_vendor_pco_info (const char  *pco_info,
                                 GError     **error)
{
  // A NULL or empty text is an argument error, unlike a text that simply doesn't match.
  if (!pco_info || !*pco_info) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS, "No PCO info given");
    return NULL;
  }

  /* [n,]cid[,PCO id,hex payload] */
  static kx::AtPattern pcoinfo_line {
    "\\%PCOINFO:(?:\\s*\\d+\\s*,)?(\\d+)\\s*(,([^,\\)]*),([0-9A-Fa-f]*))?",
    (GRegexCompileFlags) (G_REGEX_RAW | G_REGEX_DOLLAR_ENDONLY) };
  g_autoptr (GMatchInfo) match_info = NULL;
  // A text with no %PCOINFO match returns NULL without an error being set.
  if (!g_regex_match_full (kx::at_pattern_get (&pcoinfo_line), pco_info, -1, 0, (GRegexMatchFlags) 0,
                           &match_info, error))
    return NULL;

  const gint n_groups = g_match_info_get_match_count (match_info);
  // Five means the whole match plus all four groups. A line that has only a context id leaves the
  // optional tail unmatched, so the count is lower and the line is rejected.
  if (n_groups != 5) {
    g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Failed to parse substrings, number of matches: %d",
                 n_groups);
    return NULL;
  }

  /* The whole text, as valid UTF-8, for the messages. */
  g_autofree char *shown = kx::input_text (pco_info);
  KXPco *pco = NULL;
  // The callback returns true to go on to a later match and false to stop, both after an error and
  // once a PCO has been built.
  kx::for_each_match (match_info, error, [&] (GMatchInfo *mi) {
      guint cid = 0;
      if (!kx_get_uint_from_match_info (mi, 1, &cid)) {
        g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Couldn't parse CID from PCO info: '%s'", shown);
        return false;
      }
      // This skips lines for other contexts, such as the context 2 line that comes before the
      // context 3 line in the two-line recorded reply.
      if (!is_pco_context (cid))
        return true;

      g_autofree char *pco_id = kx_get_string_unquoted_from_match_info (mi, 3);
      if (!pco_id) {
        g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Couldn't parse PCO ID from PCO info: '%s'", shown);
        return false;
      }
      // The id is compared as exact text, so "F000" and the lowercase "ff00" are both skipped; if
      // no line qualifies, the result is NULL with no error.
      if (!g_str_equal (pco_id, "FF00"))
        return true;

      g_autofree char *hex = kx_get_string_unquoted_from_match_info (mi, 4);
      if (!hex) {
        g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Couldn't parse PCO payload from PCO info: '%s'",
                     shown);
        return false;
      }
      gsize payload_size = 0;
      GError *inner = NULL;
      // The pattern accepts any run of hex digits, so an odd count such as the nine digits in the
      // recorded bad cases reaches this call and makes it return NULL.
      g_autofree guint8 *payload = kx_utils_hexstr2bin (hex, -1, &payload_size, &inner);
      if (!payload) {
        // This hands inner over to error with the shown text as a prefix, so inner is not freed
        // here.
        g_propagate_prefixed_error (error, inner, "Invalid PCO payload from PCO info '%s': ", shown);
        return false;
      }
      if (payload_size > MAX_PCO_PAYLOAD) {
        g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS,
                     "Invalid PCO payload from PCO info '%s': %" G_GSIZE_FORMAT " bytes, more than %" G_GSIZE_FORMAT
                     " fit the element", shown, payload_size, MAX_PCO_PAYLOAD);
        return false;
      }
      pco = new_pco (cid, payload, payload_size);
      // Only the first qualifying match counts; any later %PCOINFO lines are ignored.
      return false;
    });
  return pco;
}
