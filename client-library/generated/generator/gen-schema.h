#pragma once

/* The schema as the generator sees it: the interface descriptions of one
 * unit, checked, with every name the emitted code uses worked out once. */

#include <set>
#include <string>
#include <vector>

namespace gen {

/* How a D-Bus value travels through the bindings. */
enum class Kind { Boolean, Int, Uint, String, Strv, Variant };

struct Arg {
  std::string name;             /* D-Bus argument name */
  std::string signature;
  bool raw = false;
  Kind kind = Kind::Variant;
};

struct Method {
  std::string name;             /* "SetCurrentModes" */
  std::string lower;            /* "set_current_modes" */
  std::vector<Arg> in;
  std::vector<Arg> out;
};

struct Signal {
  std::string name;
  std::string lower;
  std::vector<Arg> args;
};

struct Property {
  std::string name;
  std::string lower;
  std::string signature;
  bool raw = false;
  bool readable = false;
  bool writable = false;
  Kind kind = Kind::Variant;
};

struct Interface {
  std::string dbus_name;        /* "org.freedesktop.Kolvex1.Modem.Modem3gpp.Ussd" */
  std::string camel;            /* "Modem3gppUssd" */
  std::string lower;            /* "modem3gpp_ussd" */
  std::string upper;            /* "MODEM3GPP_USSD" */
  std::string hyphen;           /* "modem3gpp-ussd" */
  std::vector<Method> methods;
  std::vector<Signal> signals;
  std::vector<Property> properties;

  std::string type () const { return "KxGdbus" + camel; }
  std::string prefix () const { return "kx_gdbus_" + lower + "_"; }
  std::string macro (const std::string &what = "") const;
};

struct Unit {
  std::string name;             /* "modem", from "kx-gdbus-modem.xml" */
  std::string source_file;
  bool object_layer = false;
  std::vector<Interface> interfaces;
};

/* Loads and checks one description file. Every name the unit will emit goes
 * into symbols, so a clash inside the unit or with an earlier unit fails. */
bool load_unit (const std::string &path, std::set<std::string> &symbols, Unit &unit,
                std::string &error);

/* "Ip4Config" -> "ip4_config": an underscore before each upper-case letter
 * that follows a lower-case letter or a digit, then all lower case. */
std::string lower_name (const std::string &camel, char separator = '_');
std::string upper_name (const std::string &lower);

/* C spellings of a value of each kind. */
const char *c_in_type (Kind kind);
std::string c_return_type (Kind kind);
const char *c_out_type (Kind kind);
const char *c_dup_type (Kind kind);
bool has_dup (Kind kind);
std::string variant_format (const Arg &arg);
std::string variant_format (const Property &property);

} // namespace gen
