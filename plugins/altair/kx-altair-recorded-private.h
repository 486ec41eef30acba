/*
 * Recorded Altair LTE modem replies, each paired with the value a parser must give: a band list,
 * +CEER replies with their causes, a good and a bad %CGINFO reply, and %PCOINFO texts. The
 * %PCOINFO texts are either good ones, each with its session id and the full PCO element it must
 * produce, or bad ones that must give no PCO. Everything is constexpr data in a test namespace,
 * shared by altair-helpers-check and the robustness test.
 */
#pragma once

/* Responses recorded from Altair LTE modems, with what they must give:
 * altair-helpers-check runs the parsers on them, and the robustness test
 * cuts and mutates them. */

#include <glib.h>

namespace kx::test::altair {

// The spacing is mixed to check that leading blanks are accepted; 0 and 45 fall outside the LTE
// range.
inline constexpr char bands_response[] = "0, 0, 1, 4,13,44,45";

struct CeerTest {
  const char *response;
  // An empty string is a real result, for an empty reply or a bare "+CEER:".
  const char *result;   /* NULL: fails */
};

inline constexpr CeerTest ceer_tests[] = {
  { "", "" },
  { "+CEER:", "" },
  { "+CEER: EPS_AND_NON_EPS_SERVICES_NOT_ALLOWED", "EPS_AND_NON_EPS_SERVICES_NOT_ALLOWED" },
  { "+CEER: NO_SUITABLE_CELLS_IN_TRACKING_AREA", "NO_SUITABLE_CELLS_IN_TRACKING_AREA" },
  { "WRONG RESPONSE", NULL },
};

inline constexpr char cginfo_response[] = "%CGINFO: 2";
// There are no digits after the colon, so no context id can be read.
inline constexpr char cginfo_response_bad[] = "%CGINFO:blah";

struct TestPco {
  const char   *pco_info;
  guint32       session_id;
  gsize         pco_data_size;
  // This holds the whole element the parser builds, a 6-byte header and then the payload, of which
  // only pco_data_size bytes count.
  guint8        pco_data[50];
};

// Four payload bytes, such as 13018400, give an element length of 8 and a container length of 4,
// 10 bytes in all; 130185 gives 7, 3 and 9. The lines with no leading number still read the
// context as 1. In the two-line entry, context 2 is skipped and context 3 is kept.
inline constexpr TestPco good_pco_infos[] = {
  { "%PCOINFO: 1,1,FF00,13018400", 1, 10, { 0x27, 0x08, 0x80, 0xFF, 0x00, 0x04, 0x13, 0x01, 0x84, 0x00 } },
  { "%PCOINFO: 1,1,FF00,13018403", 1, 10, { 0x27, 0x08, 0x80, 0xFF, 0x00, 0x04, 0x13, 0x01, 0x84, 0x03 } },
  { "%PCOINFO: 1,1,FF00,13018405", 1, 10, { 0x27, 0x08, 0x80, 0xFF, 0x00, 0x04, 0x13, 0x01, 0x84, 0x05 } },
  { "%PCOINFO: 1,3,FF00,13018400", 3, 10, { 0x27, 0x08, 0x80, 0xFF, 0x00, 0x04, 0x13, 0x01, 0x84, 0x00 } },
  { "%PCOINFO: 1,3,FF00,13018403", 3, 10, { 0x27, 0x08, 0x80, 0xFF, 0x00, 0x04, 0x13, 0x01, 0x84, 0x03 } },
  { "%PCOINFO: 1,3,FF00,13018405", 3, 10, { 0x27, 0x08, 0x80, 0xFF, 0x00, 0x04, 0x13, 0x01, 0x84, 0x05 } },
  { "%PCOINFO:1,FF00,13018400", 1, 10, { 0x27, 0x08, 0x80, 0xFF, 0x00, 0x04, 0x13, 0x01, 0x84, 0x00 } },
  { "%PCOINFO:1,FF00,13018403", 1, 10, { 0x27, 0x08, 0x80, 0xFF, 0x00, 0x04, 0x13, 0x01, 0x84, 0x03 } },
  { "%PCOINFO:1,FF00,13018405", 1, 10, { 0x27, 0x08, 0x80, 0xFF, 0x00, 0x04, 0x13, 0x01, 0x84, 0x05 } },
  { "%PCOINFO: 1,3,FF00,130185", 3, 9, { 0x27, 0x07, 0x80, 0xFF, 0x00, 0x03, 0x13, 0x01, 0x85 } },
  { "%PCOINFO: 1,2,FF00,13018400\r\n%PCOINFO: 1,3,FF00,13018403", 3, 10,
    { 0x27, 0x08, 0x80, 0xFF, 0x00, 0x04, 0x13, 0x01, 0x84, 0x03 } },
};

/* Another identifier, another context, no match, an odd number of digits. */
inline constexpr const char *bad_pco_infos[] = {
  "%PCOINFO: 1,3,F000,13018401",
  "%PCOINFO: 1,2,FF00,13018401",
  "%PCOINFO: blah,blah,FF00,13018401",
  "%PCOINFO: 1,1,FF00,130184011",
};

} // namespace kx::test::altair
