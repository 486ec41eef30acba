/*
 * Parses the SIM-related AT replies: +CRSM status words and data, the +CSCS=? character set list,
 * +CLCK facilities and lock status, +CNUM numbers, the ICCID and the emergency-number records. The
 * parsers are independent of each other. They share static kx::AtPattern patterns and the
 * match-info helpers. One acronym table serves both directions of the facility mapping, and the
 * +CLCK test parser uses it too.
 */
#include "kx-3gpp-sim.h"

#include <cstring>

#include "kx-at-toolkit-private.h"
#include "kx-errors.h"
#include "kx-hex.h"
#include "kx-input-text-private.h"
#include "kx-bit-utils.h"
#include "kx-response-text.h"
#include "kx-number-parse.h"
#include "kx-precondition-private.h"

/* +CRSM ******************************************************************/

gboolean
kx_3gpp_parse_crsm_response (const char  *reply,
                             guint       *sw1,
                             guint       *sw2,
                             char       **hex,
                             GError     **error)
{
  // The outputs are reset before any check, so that a reply that fails later leaves 0, 0 and NULL.
  KX_RETURN_VAL_IF_FAIL (sw1 != NULL, FALSE);
  KX_RETURN_VAL_IF_FAIL (sw2 != NULL, FALSE);
  KX_RETURN_VAL_IF_FAIL (hex != NULL, FALSE);

  *sw1 = 0;
  *sw2 = 0;
  *hex = NULL;

  // A NULL reply is accepted here and reported the same way as a reply with the wrong prefix.
  if (!reply || !g_str_has_prefix (reply, "+CRSM:")) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Missing +CRSM prefix");
    return FALSE;
  }

  // Whitespace around the commas and quotes around the hex data are optional, so both +CRSM:
  // 144,0,"A0" and +CRSM:144,0,A0 match.
  static kx::AtPattern crsm_reply {
    "\\+CRSM:\\s*(\\d+)\\s*,\\s*(\\d+)\\s*,\\s*\"?([0-9a-fA-F]+)\"?", G_REGEX_RAW };
  g_autoptr (GMatchInfo) match_info = NULL;
  // The data is fetched only after both status words are read. A NULL *hex therefore marks any of
  // the three failures, although *sw1 may already hold a value when *sw2 fails.
  if (g_regex_match (kx::at_pattern_get (&crsm_reply), reply, (GRegexMatchFlags) 0, &match_info) &&
      kx_get_uint_from_match_info (match_info, 1, sw1) &&
      kx_get_uint_from_match_info (match_info, 2, sw2))
    *hex = kx_get_string_unquoted_from_match_info (match_info, 3);

  if (*hex == NULL) {
    kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                         "Failed to parse CRSM query result '%s'", reply);
    return FALSE;
  }
  return TRUE;
}

/* +CSCS=? ****************************************************************/

gboolean
kx_3gpp_parse_cscs_test_response (const char      *reply,
                                  KXModemCharset  *out_charsets)
{
  KX_RETURN_VAL_IF_FAIL (reply != NULL, FALSE);
  KX_RETURN_VAL_IF_FAIL (out_charsets != NULL, FALSE);

  /* Some modems don't put the list in parentheses */
  const char *list = strchr (reply, '(');
  // With a parenthesis, the list starts just after it. Without one, it starts at the first quote,
  // and that quote stays part of the first item. When the reply has neither, there is no list.
  if (list)
    list++;
  else if (!(list = strchr (reply, '"')))
    return FALSE;

  // Each listed name ORs its set into the mask.
  guint charsets = KX_MODEM_CHARSET_UNKNOWN;
  // An item is a run of characters other than commas and ')', with leading whitespace skipped.
  static kx::AtPattern charset_item { "\\s*([^,\\)]+)\\s*" };
  // When the scan reports failure, *out_charsets is left as it was.
  if (!kx::for_each_match_in (&charset_item, list, NULL, [&] (GMatchInfo *mi) {
        g_autofree char *name = g_match_info_fetch (mi, 1);
        charsets |= (guint) kx_modem_charset_from_string (name);
        return true;
      }))
    return FALSE;

  *out_charsets = (KXModemCharset) charsets;
  return TRUE;
}

/* +CLCK ******************************************************************/

static constexpr kx::TextRow<KXModem3gppFacility> facility_acronyms[] = {
  { "SC", KX_MODEM_3GPP_FACILITY_SIM },
  { "PS", KX_MODEM_3GPP_FACILITY_PH_SIM },
  { "PF", KX_MODEM_3GPP_FACILITY_PH_FSIM },
  { "FD", KX_MODEM_3GPP_FACILITY_FIXED_DIALING },
  { "PN", KX_MODEM_3GPP_FACILITY_NET_PERS },
  { "PU", KX_MODEM_3GPP_FACILITY_NET_SUB_PERS },
  { "PP", KX_MODEM_3GPP_FACILITY_PROVIDER_PERS },
  { "PC", KX_MODEM_3GPP_FACILITY_CORP_PERS },
};

KXModem3gppFacility
kx_3gpp_acronym_to_facility (const char *str)
{
  return kx::value_from_text (facility_acronyms, str, KX_MODEM_3GPP_FACILITY_NONE);
}

const char *
kx_3gpp_facility_to_acronym (KXModem3gppFacility facility)
{
  // This is the reverse lookup in the same table, so the acronyms and facilities for both
  // directions stay in step.
  return kx::text_from_value (facility_acronyms, facility);
}

gboolean
kx_3gpp_parse_clck_test_response (const char          *reply,
                                  KXModem3gppFacility *out_facilities)
{
  KX_RETURN_VAL_IF_FAIL (reply != NULL, FALSE);
  KX_RETURN_VAL_IF_FAIL (out_facilities != NULL, FALSE);

  // The mask is reset before the scan, so the result reflects only this reply.
  const char *list = kx_strip_tag (reply, "+CLCK:");
  *out_facilities = KX_MODEM_3GPP_FACILITY_NONE;

  // Only quoted items are counted. An acronym that is not in the table maps to NONE.
  static kx::AtPattern facility_item { "\\s*\"([^,\\)]+)\"\\s*" };
  kx::for_each_match_in (&facility_item, list, NULL, [&] (GMatchInfo *mi) {
      g_autofree char *acronym = g_match_info_fetch (mi, 1);
      *out_facilities |= kx_3gpp_acronym_to_facility (acronym);
      return true;
    });

  // The scan result is ignored; success depends only on whether any known facility was found.
  return *out_facilities != KX_MODEM_3GPP_FACILITY_NONE;
}

gboolean
kx_3gpp_parse_clck_write_response (const char *reply,
                                   gboolean   *enabled)
{
  KX_RETURN_VAL_IF_FAIL (reply != NULL, FALSE);
  KX_RETURN_VAL_IF_FAIL (enabled != NULL, FALSE);

  // The pattern is not anchored, so the first 0 or 1 after the tag decides the status. For
  // example, "+CLCK: 1" sets *enabled to TRUE.
  const char *status = kx_strip_tag (reply, "+CLCK:");
  static kx::AtPattern clck_status { "\\s*([01])\\s*" };
  g_autoptr (GMatchInfo) match_info = NULL;
  // *enabled is left unwritten when no 0 or 1 is found.
  if (!g_regex_match (kx::at_pattern_get (&clck_status), status, (GRegexMatchFlags) 0, &match_info))
    return FALSE;

  g_autofree char *value = g_match_info_fetch (match_info, 1);
  *enabled = (g_strcmp0 (value, "1") == 0);
  return TRUE;
}

/* +CNUM ******************************************************************/

char **
kx_3gpp_parse_cnum_exec_response (const char *reply)
{
  // A NULL or empty reply gives NULL rather than an empty array.
  if (!reply || !reply[0])
    return NULL;

  /* The alpha tag may be quoted (with escaped quotes inside) or bare. */
  g_autoptr (GPtrArray) numbers = g_ptr_array_new_with_free_func (g_free);
  // The match is ungreedy, so the named group num stops at the first quote followed by a comma and
  // a digit. For example, +CNUM: "Line",\"+123\",145 gives +123.
  static kx::AtPattern cnum_line {
    "\\+CNUM:\\s*((\"([^\"]|(\\\"))*\")|([^,]*)),\"(?<num>\\S+)\",\\d", G_REGEX_UNGREEDY };
  kx::for_each_match_in (&cnum_line, reply, NULL, [&] (GMatchInfo *mi) {
      // An empty number is freed and skipped, so the array holds only non-empty strings.
      char *number = g_match_info_fetch_named (mi, "num");
      if (number && number[0])
        g_ptr_array_add (numbers, number);
      else
        g_free (number);
      return true;
    });

  return kx::steal_strv ((GPtrArray *) g_steal_pointer (&numbers));
}

/* ICCID ******************************************************************/

/* Hexadecimal letters appear only after the issuer prefix. */
static constexpr gsize ICCID_FIRST_HEX_INDEX = 6;

char *
kx_3gpp_parse_iccid (const char  *raw_iccid,
                     GError     **error)
{
  KX_RETURN_VAL_IF_FAIL (raw_iccid != NULL, NULL);

  // Leading quotes and whitespace are skipped; a quote found later ends the ICCID.
  while (*raw_iccid == '"' || g_ascii_isspace (*raw_iccid))
    raw_iccid++;
  g_autofree char *buf = g_strdup (raw_iccid);

  // Digits pass unchanged. Hex letters are accepted only from index 6 on and are uppercased, so a
  // filler 'f' becomes 'F'. A quote truncates the text, and any other character is an error that
  // reports its index. For example, "89A..." fails at index 2.
  for (gsize i = 0; buf[i]; i++) {
    const char c = buf[i];
    if (g_ascii_isdigit (c))
      continue;
    if (g_ascii_isxdigit (c) && i >= ICCID_FIRST_HEX_INDEX) {
      buf[i] = g_ascii_toupper (c);
      continue;
    }
    if (c == '"') {
      buf[i] = '\0';
      break;
    }
    // The error text shows the rest of the buffer, starting at the bad character.
    g_autofree char *found = kx::input_chars_text (buf + i, strlen (buf + i));
    g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                 "ICCID response contained invalid character '%s' at index '%" G_GSIZE_FORMAT "'",
                 found, i);
    return NULL;
  }

  // The length is measured after any truncation at a quote.
  const gsize len = strlen (buf);
  if (len != 19 && len != 20) {
    g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                 "Invalid ICCID response size (was %" G_GSSIZE_FORMAT ", expected 19 or 20)",
                 (gssize) len);
    return NULL;
  }

  if (g_str_has_prefix (buf, "98")) {
    /* Reported as stored on the SIM: each pair of digits swapped */
    if (len != 20) {
      g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                           "Invalid ICCID response size while swap needed (expected 20)");
      return NULL;
    }
    // Swapping each pair turns the leading "98" into "89". A filler stored as "F1" at the end
    // becomes "1F", which the step below drops, leaving 19 digits.
    for (gsize i = 0; i + 1 < len; i += 2) {
      const char c = buf[i];
      buf[i] = buf[i + 1];
      buf[i + 1] = c;
    }
  } else if (!g_str_has_prefix (buf, "89")) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                         "Invalid ICCID response (leading two digits are not 89)");
    return NULL;
  }

  /* Drop the filler that pads a 19-digit ICCID */
  const gsize final_len = strlen (buf);
  // The length is at least 19 here, so final_len - 1 is a valid index.
  if (buf[final_len - 1] == 'F')
    buf[final_len - 1] = '\0';
  return (char *) g_steal_pointer (&buf);
}

/* Emergency numbers ******************************************************/

static constexpr gsize EMERGENCY_RECORD_BYTES = 3;

char **
kx_3gpp_parse_emergency_numbers (const char  *raw,
                                 GError     **error)
{
  KX_RETURN_VAL_IF_FAIL (raw != NULL, NULL);

  // Each 3-byte record takes 6 hex characters, so the length must be a multiple of 6. For example,
  // 12 characters hold two records.
  const gsize raw_len = strlen (raw);
  if (raw_len == 0) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS,
                         "empty emergency numbers list");
    return NULL;
  }
  if (raw_len % (EMERGENCY_RECORD_BYTES * 2) != 0) {
    g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_INVALID_ARGS,
                 "invalid raw emergency numbers list length: %" G_GSIZE_FORMAT, raw_len);
    return NULL;
  }

  GError *inner = NULL;
  gsize bin_len = 0;
  g_autofree guint8 *bin = kx_utils_hexstr2bin (raw, -1, &bin_len, &inner);
  if (!bin) {
    // Ownership of inner passes to error, with the prefix added.
    g_propagate_prefixed_error (error, inner, "invalid raw emergency numbers list contents: ");
    return NULL;
  }

  g_autoptr (GPtrArray) numbers = g_ptr_array_new_with_free_func (g_free);
  // Only whole records are decoded; each takes 3 bytes from the decoded buffer.
  for (gsize i = 0; i + EMERGENCY_RECORD_BYTES <= bin_len; i += EMERGENCY_RECORD_BYTES) {
    char *number = kx_bcd_to_string (bin + i, EMERGENCY_RECORD_BYTES, TRUE);
    /* An unused record is all filler */
    if (number && number[0])
      g_ptr_array_add (numbers, number);
    else
      g_free (number);
  }

  // A list with only unused records is reported as UNSUPPORTED, which keeps it apart from the
  // INVALID_ARGS errors for malformed input.
  if (numbers->len == 0) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_UNSUPPORTED,
                         "uninitialized emergency numbers list");
    return NULL;
  }
  return kx::steal_strv ((GPtrArray *) g_steal_pointer (&numbers));
}
