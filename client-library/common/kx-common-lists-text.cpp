/*
 * Turns capability, band, port, SMS storage and mode-combination arrays into one printable string
 * each, owned by the caller. build_list_string walks and joins the elements, and each public
 * function supplies only the separator and a callback that writes one element through append_nick
 * or append_mask.
 */
#include "kx-common-lists.h"

/* One-line texts of the list-shaped properties for tools and logs. A value
 * that has no nick is written as its decimal number, never as a NULL. */

template <typename T, typename AppendItem>
static char *
build_list_string (const T *items, guint n, const char *separator, AppendItem append_item)
{
  // A NULL array and a zero count both give the literal "none", never an empty string.
  if (!items || n == 0)
    return g_strdup ("none");

  GString *text = g_string_new (NULL);
  for (guint i = 0; i < n; i++) {
    // The separator goes only between items, so three items read "a, b, c" with none at the end.
    if (i > 0)
      g_string_append (text, separator);
    append_item (text, items[i]);
  }
  // FALSE hands the character buffer to the caller instead of freeing it.
  return g_string_free (text, FALSE);
}

static void
append_nick (GString *text, const char *nick, guint value)
{
  if (nick)
    g_string_append (text, nick);
  else
    g_string_append_printf (text, "%u", value);
}

template <typename Flags>
static void
append_mask (GString *text, char *(*build) (Flags), Flags mask)
{
  // The mask text is newly allocated and freed on return; a NULL from build prints the mask as its
  // decimal number instead.
  g_autofree char *mask_text = build (mask);
  append_nick (text, mask_text, (guint) mask);
}

/* Enumeration values by their nicks, joined by ", ". */
template <typename Enum>
static char *
build_nick_list_string (const Enum *items, guint n, const char *(*get_string) (Enum))
{
  return build_list_string (items, n, ", ", [get_string] (GString *text, Enum value) {
    append_nick (text, get_string (value), (guint) value);
  });
}

char *
kx_common_build_capabilities_string (const KXModemCapability *capabilities, guint n_capabilities)
{
  // Capability combinations are separated by newlines, each written as its flag text.
  return build_list_string (capabilities, n_capabilities, "\n", [] (GString *text, KXModemCapability c) {
    append_mask (text, kx_modem_capability_build_string_from_mask, c);
  });
}

char *
kx_common_build_bands_string (const KXModemBand *bands, guint n_bands)
{
  return build_nick_list_string (bands, n_bands, kx_modem_band_get_string);
}

char *
kx_common_build_ports_string (const KXPortEntry *ports, guint n_ports)
{
  return build_list_string (ports, n_ports, ", ", [] (GString *text, const KXPortEntry &port) {
    // Each port reads "name (type)"; a NULL name leaves just " (type)".
    g_string_append_printf (text, "%s (", port.name ? port.name : "");
    append_nick (text, kx_modem_port_type_get_string (port.type), (guint) port.type);
    g_string_append_c (text, ')');
  });
}

char *
kx_common_build_sms_storages_string (const KXSmsStorage *storages, guint n_storages)
{
  return build_nick_list_string (storages, n_storages, kx_sms_storage_get_string);
}

char *
kx_common_build_mode_combinations_string (const KXModeCombination *modes, guint n_modes)
{
  // Each combination is one line, "allowed: X; preferred: Y", both sides written as mode flag
  // text.
  return build_list_string (modes, n_modes, "\n", [] (GString *text, const KXModeCombination &mode) {
    g_string_append (text, "allowed: ");
    append_mask (text, kx_modem_mode_build_string_from_mask, mode.allowed);
    g_string_append (text, "; preferred: ");
    append_mask (text, kx_modem_mode_build_string_from_mask, mode.preferred);
  });
}
