#pragma once

/* Bits and nibbles: masks, IPv4 netmasks, BCD digits. */

#include <glib.h>

G_BEGIN_DECLS

guint  kx_count_bits_set  (guint64 mask);
/* Index of the lowest set bit; 0 for a mask of 0, which callers never pass. */
guint  kx_find_bit_set    (guint64 mask);
/* Number of set bits of a dotted IPv4 netmask; 0 when it does not parse. */
guint  kx_netmask_to_cidr (const char *netmask);
/* New text of the BCD digits (low nibble first when asked); it ends at the
 * first nibble above 9, such as an 0xF filler. */
char  *kx_bcd_to_string   (const guint8 *bcd,
                           gsize         bcd_len,
                           gboolean      low_nybble_first);

G_END_DECLS
