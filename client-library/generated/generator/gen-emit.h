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

/* The object layer's own types: the middle of their macro names and the
 * type name. Their names take part in every collision check. */
struct ObjectLayerType {
  const char *macro;            /* "OBJECT_PROXY" */
  const char *name;             /* "KxGdbusObjectProxy" */
  bool has_class;               /* an instantiable type (not the interface) */
};
extern const ObjectLayerType object_layer_types[4];

/* KX_GDBUS_TYPE_<macro>, KX_GDBUS_<macro>() and KX_GDBUS_IS_<macro>() of one type. */
void type_macros (std::ostringstream &o, const std::string &macro, const std::string &type,
                  const std::string &get_type);

/* KX_GDBUS_<macro>_CLASS(), KX_GDBUS_IS_<macro>_CLASS() and
 * KX_GDBUS_<macro>_GET_CLASS(): what a subclass of an instantiable type needs. */
void class_macros (std::ostringstream &o, const std::string &macro, const std::string &type);

/* Parameter lists shared by the header and the source. */
std::string in_params (const std::vector<Arg> &args);
std::string out_params (const std::vector<Arg> &args);
std::string arg_names (const std::vector<Arg> &args, const char *prefix);
std::string tuple_format (const std::vector<Arg> &args);
std::string tuple_type (const std::vector<Arg> &args);

} // namespace gen
