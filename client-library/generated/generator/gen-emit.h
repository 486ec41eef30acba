#pragma once

/* Writing one unit's header and source. */

#include "gen-schema.h"

#include <sstream>
#include <string>

namespace gen {

std::string emit_header (const Unit &unit);
std::string emit_source (const Unit &unit);
std::string emit_object_layer_header (const Unit &unit);
std::string emit_object_layer_source (const Unit &unit);

/* Parameter lists shared by the header and the source. */
std::string in_params (const std::vector<Arg> &args);
std::string out_params (const std::vector<Arg> &args);
std::string arg_names (const std::vector<Arg> &args, const char *prefix);
std::string tuple_format (const std::vector<Arg> &args);
std::string tuple_type (const std::vector<Arg> &args);

} // namespace gen
