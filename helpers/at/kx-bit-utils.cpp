#include "kx-bit-utils.h"

#include "kx-precondition-private.h"

#include <arpa/inet.h>
#include <bit>

guint
kx_count_bits_set (guint64 mask)
{
  return (guint) std::popcount (mask);
}

guint
kx_find_bit_set (guint64 mask)
{
  /* No bit to find: answer 0 rather than an index no mask bit can have. */
  if (mask == 0)
    return 0;
  return (guint) std::countr_zero (mask);
}

guint
kx_netmask_to_cidr (const char *netmask)
{
  struct in_addr addr;
  if (!netmask || inet_pton (AF_INET, netmask, &addr) != 1)
    return 0;
  return kx_count_bits_set (addr.s_addr);
}

char *
kx_bcd_to_string (const guint8 *bcd,
                  gsize         bcd_len,
                  gboolean      low_nybble_first)
{
  KX_RETURN_VAL_IF_FAIL (bcd != NULL, NULL);

  char *str = (char *) g_malloc0_n (bcd_len + 1, 2);
  char *out = str;
  for (gsize i = 0; i < bcd_len; i++) {
    const guint8 nibbles[2] = {
      (guint8) (low_nybble_first ? bcd[i] & 0x0F : bcd[i] >> 4),
      (guint8) (low_nybble_first ? bcd[i] >> 4 : bcd[i] & 0x0F),
    };
    /* A nibble above 9 becomes a zero character, ending the text there. */
    for (guint8 nibble : nibbles)
      *out++ = nibble <= 9 ? (char) ('0' + nibble) : '\0';
  }
  return str;
}
