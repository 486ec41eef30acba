/* KXModem3gppNetwork: the boxed record of one scanned network, and the scan
 * reply turned into a list of them. */

#include "kx-modem-3gpp-network-private.h"

#include "kx-precondition-private.h"

#include <cstddef>
#include <cstring>

// The record behind the boxed type. The texts are owned by the record and are NULL when the scan
// gave none. network_set writes both enum fields as guint32, which the static_asserts below keep
// to size.
struct _KXModem3gppNetwork {
  KXModem3gppNetworkAvailability availability;
  gchar *operator_long;
  gchar *operator_short;
  gchar *operator_code;
  KXModemAccessTechnology access_technology;
};

// Deep copy for the boxed type. Each text is duplicated (g_strdup keeps NULL as NULL), so the copy
// and the source can be freed independently.
static KXModem3gppNetwork *
network_copy (KXModem3gppNetwork *network)
{
  KXModem3gppNetwork *copy = g_new0 (KXModem3gppNetwork, 1);

  copy->availability = network->availability;
  copy->operator_long = g_strdup (network->operator_long);
  copy->operator_short = g_strdup (network->operator_short);
  copy->operator_code = g_strdup (network->operator_code);
  copy->access_technology = network->access_technology;
  return copy;
}

void
kx_modem_3gpp_network_free (KXModem3gppNetwork *network)
{
  if (network == NULL)
    return;
  g_free (network->operator_long);
  g_free (network->operator_short);
  g_free (network->operator_code);
  g_free (network);
}

// Routes g_boxed_copy and g_boxed_free for this type to network_copy and
// kx_modem_3gpp_network_free.
G_DEFINE_BOXED_TYPE (KXModem3gppNetwork, kx_modem_3gpp_network, network_copy,
                     kx_modem_3gpp_network_free)

KXModem3gppNetworkAvailability
kx_modem_3gpp_network_get_availability (KXModem3gppNetwork *network)
{
  // A NULL record yields UNKNOWN instead of a read through NULL.
  KX_RETURN_VAL_IF_FAIL (network != NULL, KX_MODEM_3GPP_NETWORK_AVAILABILITY_UNKNOWN);
  return network->availability;
}

const gchar *
kx_modem_3gpp_network_get_operator_long (KXModem3gppNetwork *network)
{
  KX_RETURN_VAL_IF_FAIL (network != NULL, NULL);
  return network->operator_long;
}

const gchar *
kx_modem_3gpp_network_get_operator_short (KXModem3gppNetwork *network)
{
  KX_RETURN_VAL_IF_FAIL (network != NULL, NULL);
  return network->operator_short;
}

const gchar *
kx_modem_3gpp_network_get_operator_code (KXModem3gppNetwork *network)
{
  KX_RETURN_VAL_IF_FAIL (network != NULL, NULL);
  return network->operator_code;
}

KXModemAccessTechnology
kx_modem_3gpp_network_get_access_technology (KXModem3gppNetwork *network)
{
  KX_RETURN_VAL_IF_FAIL (network != NULL, KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN);
  return network->access_technology;
}

namespace {

/* The keys of a scan result: where each goes and the type it must have. */
struct NetworkKey {
  // The dictionary key, matched exactly with strcmp.
  const char *key;
  // The GVariant type the value must have: "u" for the number fields and "s" for the texts.
  const char *type;
  // The byte offset of the target field inside the record.
  gsize offset;
  // NULL marks a 32-bit number field. Otherwise the field is a text, and this is the message
  // g_warn_message reports when that text already holds a value.
  const char *unset_check;      /* a text set twice in one dictionary */
};

} // namespace

/* The numbers are written as 32-bit values. */
static_assert (sizeof (KXModem3gppNetworkAvailability) == sizeof (guint32));
static_assert (sizeof (KXModemAccessTechnology) == sizeof (guint32));

// Drives network_set. For example, a "status" entry holding a "u" lands in availability as a
// guint32, and an "operator-long" entry holding an "s" is duplicated into operator_long.
static const NetworkKey network_keys[] = {
  { "status", "u", offsetof (KXModem3gppNetwork, availability), NULL },
  { "operator-long", "s", offsetof (KXModem3gppNetwork, operator_long),
    "network->operator_long == NULL" },
  { "operator-short", "s", offsetof (KXModem3gppNetwork, operator_short),
    "network->operator_short == NULL" },
  { "operator-code", "s", offsetof (KXModem3gppNetwork, operator_code),
    "network->operator_code == NULL" },
  { "access-technology", "u", offsetof (KXModem3gppNetwork, access_technology), NULL },
};

/* Fills one field from an entry. A text given twice keeps the later one,
 * after the runtime-check warning of the field; an unknown key or a value
 * of another type is skipped with a warning. */
static void
network_set (KXModem3gppNetwork *network, const gchar *key, GVariant *value, const char *func)
{
  for (const NetworkKey &row : network_keys) {
    if (strcmp (row.key, key) != 0)
      continue;
    // A value of the wrong type leaves the field at its zero-filled start: 0 for numbers, NULL for
    // texts.
    if (!g_variant_is_of_type (value, G_VARIANT_TYPE (row.type))) {
      g_warning ("Unexpected type '%s' of property '%s' found in Network info",
                 g_variant_get_type_string (value), key);
      return;
    }
    // The field's address is the record's address plus the row's byte offset.
    auto *field = reinterpret_cast<guint8 *> (network) + row.offset;
    if (row.unset_check == NULL) {
      *reinterpret_cast<guint32 *> (field) = g_variant_get_uint32 (value);
      return;
    }
    auto *text = reinterpret_cast<gchar **> (field);
    // A duplicate key: warn, then free the earlier text so it is not leaked, and let the later
    // value win.
    if (*text != NULL) {
      g_warn_message (G_LOG_DOMAIN, __FILE__, __LINE__, func, row.unset_check);
      g_free (*text);
    }
    *text = g_variant_dup_string (value, NULL);
    return;
  }
  // Reached only when no row's key matched.
  g_warning ("Unexpected property '%s' found in Network info", key);
}

namespace kx {

GList *
create_networks_list (GVariant *results)
{
  // An empty array never enters the loop, so the result stays NULL.
  GList *list = NULL;
  GVariantIter networks;
  GVariant *dictionary;

  g_variant_iter_init (&networks, results);
  // Each dictionary comes back as a new reference, released once its entries are read.
  while ((dictionary = g_variant_iter_next_value (&networks)) != NULL) {
    // Zero-filled, so keys missing from the dictionary leave texts NULL and numbers 0.
    auto *network = g_new0 (KXModem3gppNetwork, 1);
    GVariantIter entries;
    const gchar *key;
    GVariant *value;
    g_variant_iter_init (&entries, dictionary);
    // "{&sv}" borrows the key from the dictionary, which stays alive until it is unrefed below.
    // The value is a new reference, dropped right after use.
    while (g_variant_iter_next (&entries, "{&sv}", &key, &value)) {
      network_set (network, key, value, __func__);
      g_variant_unref (value);
    }
    g_variant_unref (dictionary);
    // Prepending reverses the order: a reply [A, B] gives the list B, A.
    list = g_list_prepend (list, network);
  }
  // The function owns results and releases it here, so callers hand over their reference.
  g_variant_unref (results);
  return list;
}

} // namespace kx
