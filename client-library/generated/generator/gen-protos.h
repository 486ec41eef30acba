#pragma once

/* Prototypes of the public functions of one interface, written once for the
 * header's declarations and the source's definitions. */

#include "gen-schema.h"

#include <string>

namespace gen {

std::string proto_call (const Interface &iface, const Method &m);
std::string proto_call_finish (const Interface &iface, const Method &m);
std::string proto_call_sync (const Interface &iface, const Method &m);
std::string proto_complete (const Interface &iface, const Method &m);
std::string proto_get (const Interface &iface, const Property &p);
std::string proto_dup (const Interface &iface, const Property &p);
std::string proto_set (const Interface &iface, const Property &p);
std::string proto_emit (const Interface &iface, const Signal &s);
std::string proto_proxy_new (const Interface &iface, bool for_bus);
std::string proto_proxy_new_finish (const Interface &iface, bool for_bus);
std::string proto_proxy_new_sync (const Interface &iface, bool for_bus);
std::string proto_skeleton_new (const Interface &iface);
std::string proto_interface_info (const Interface &iface);
std::string proto_override_properties (const Interface &iface);

/* Class-structure slot declarations, in slot order: handle slots, getter
 * slots, signal slots, each group sorted byte-wise by name. */
std::string iface_struct_slots (const Interface &iface);

} // namespace gen
