/*
 * Each table pairs a response text with the values its parser must give, one row per response; the
 * tables are inline constexpr, so every file that includes this header shares one copy of each.
 */
#pragma once

/* Responses recorded from Ericsson MBM modems, with what they must give:
 * mbm-helpers-check runs the parsers on them, and the robustness test cuts
 * and mutates them. */

#include <glib.h>

#include "kx-enums.h"

namespace kx::test::mbm {

/* *E2IPCFG: an IPv4 row has the IPv4 fields, an IPv6 row the IPv6 ones. */
struct E2ipcfgTest {
  const char *str;
  // A NULL field is one that the row's family lacks or the response leaves out, as ipv6_dns2 in
  // the last row with its single DNS entry.
  const char *ipv4_addr;
  const char *ipv4_gw;
  const char *ipv4_dns1;
  const char *ipv4_dns2;
  const char *ipv6_addr;
  const char *ipv6_dns1;
  const char *ipv6_dns2;
};

inline constexpr E2ipcfgTest tests[] = {
  { "*E2IPCFG: (1,\"46.157.32.246\")(2,\"46.157.32.243\")(3,\"193.213.112.4\")(3,\"130.67.15.198\")\r\n",
    "46.157.32.246", "46.157.32.243", "193.213.112.4", "130.67.15.198",
    NULL, NULL, NULL },
  { "*E2IPCFG: (1,\"fe80:0000:0000:0000:0000:0000:e537:1801\")(3,\"2001:4600:0004:0fff:0000:0000:0000:0054\")"
    "(3,\"2001:4600:0004:1fff:0000:0000:0000:0054\")\r\n",
    NULL, NULL, NULL, NULL,
    "fe80:0000:0000:0000:0000:0000:e537:1801", "2001:4600:0004:0fff:0000:0000:0000:0054",
    "2001:4600:0004:1fff:0000:0000:0000:0054" },
  { "*E2IPCFG: (1,\"fe80:0000:0000:0000:0000:0027:b7fe:9401\")(3,\"fd00:976a:0000:0000:0000:0000:0000:0009\")\r\n",
    NULL, NULL, NULL, NULL,
    "fe80:0000:0000:0000:0000:0027:b7fe:9401", "fd00:976a:0000:0000:0000:0000:0000:0009", NULL },
};

struct CfunTest {
  const char *str;
  // Bit n is set for each supported level n: (0,1,4-6) gives 1 + 2 + 16 + 32 + 64 = 115, and the
  // second group of the first row changes nothing.
  guint32     expected_mask;
};

inline constexpr CfunTest cfun_tests[] = {
  { "+CFUN: (0,1,4-6),(1-0)\r\n", 115 },
  { "+CFUN: (0,1,4-6)\r\n", 115 },
  { "+CFUN: (0,1,4)\r\n", 19 },
  { "+CFUN: (0,1)\r\n", 3 },
};

struct CfunQueryPowerStateTest {
  const char        *str;
  KXModemPowerState  state;
};

inline constexpr CfunQueryPowerStateTest cfun_query_power_state_tests[] = {
  { "+CFUN: 0", KX_MODEM_POWER_STATE_OFF },
  { "+CFUN: 1", KX_MODEM_POWER_STATE_ON },
  { "+CFUN: 4", KX_MODEM_POWER_STATE_LOW },
  { "+CFUN: 5", KX_MODEM_POWER_STATE_ON },
  { "+CFUN: 6", KX_MODEM_POWER_STATE_ON },
};

struct CfunQueryCurrentModeTest {
  const char  *str;
  KXModemMode  allowed;
  // -1 for levels 0, 1 and 4, where the parser leaves mbm_mode as it was.
  gint         mbm_mode;
};

inline constexpr CfunQueryCurrentModeTest cfun_query_current_mode_tests[] = {
  { "+CFUN: 0", KX_MODEM_MODE_NONE, -1 },
  { "+CFUN: 1", KX_MODEM_MODE_2G | KX_MODEM_MODE_3G, -1 },
  { "+CFUN: 4", KX_MODEM_MODE_NONE, -1 },
  { "+CFUN: 5", KX_MODEM_MODE_2G, 5 },
  { "+CFUN: 6", KX_MODEM_MODE_3G, 6 },
};

} // namespace kx::test::mbm
