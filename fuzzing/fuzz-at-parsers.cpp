/* The standard 3GPP and CDMA parsers: the first byte picks one of the rows
 * their robustness test runs (each parser with its checks), the rest is the
 * reply. */

#include "kx-fuzz-private.h"

#include "kx-3gpp-robustness-rows-private.h"

extern "C" int
LLVMFuzzerTestOneInput (const uint8_t *data, size_t size)
{
  kx::fuzz::init ();
  const kx::test::RobustnessCase *row = kx::fuzz::pick (kx::test::at_3gpp_robustness_rows, &data, &size);
  if (!row)
    return 0;
  g_autofree char *reply = kx::fuzz::text (data, size);
  row->parse (reply);
  return 0;
}
