/* Reading and checking the interface descriptions. GIO parses the XML; this
 * file refuses what the bindings cannot carry and works out the names. */

#include "gen-schema.h"

#include <gio/gio.h>

#include <cstring>

namespace gen {

// Every interface name must equal this prefix or lie below it; camel_name strips it off before
// building the C names.
static const std::string dbus_prefix = "org.freedesktop.Kolvex1";
// The only annotation allowed on method in-arguments, signal arguments and properties; it forces
// Kind::Variant.
static const char raw_annotation[] = "kx.Bindings.RawVariant";
// The only annotation allowed on the node element; load_unit stores it as Unit::object_layer.
static const char object_layer_annotation[] = "kx.Bindings.ObjectLayer";

namespace {

// Carries one message from fail to the catch in load_unit, the only place it is caught, which
// prefixes the file path.
struct Failure {
  std::string message;
};

} // namespace

[[noreturn]] static void
fail (const std::string &message)
{
  throw Failure { message };
}

/* Annotations the generator knows take the value "true"; any other
 * annotation, or one where it does not belong, is an error. */
static bool
read_flag (GDBusAnnotationInfo **annotations, const char *allowed, const std::string &where)
{
  // With allowed NULL every annotation fails, so passing NULL just checks that there are none. A
  // repeated allowed annotation is accepted and still yields true.
  bool set = false;

  for (gsize i = 0; annotations != NULL && annotations[i] != NULL; i++) {
    const GDBusAnnotationInfo *annotation = annotations[i];
    if (allowed == NULL || strcmp (annotation->key, allowed) != 0)
      fail (where + ": unknown annotation '" + annotation->key + "'");
    if (strcmp (annotation->value, "true") != 0)
      fail (where + ": annotation '" + annotation->key + "' takes the value \"true\"");
    if (annotation->annotations != NULL && annotation->annotations[0] != NULL)
      fail (where + ": annotation '" + annotation->key + "' carries annotations");
    set = true;
  }
  return set;
}

static bool
is_c_identifier (const char *name)
{
  // NULL, or a first character that is a digit, fails at once. For example, "2g" is refused and
  // "mode_2g" passes.
  if (name == NULL || !(g_ascii_isalpha (name[0]) || name[0] == '_'))
    return false;
  for (const char *p = name; *p != '\0'; p++)
    if (!(g_ascii_isalnum (*p) || *p == '_'))
      return false;
  return true;
}

/* Only these signatures have a plain value: everything else travels as a
 * variant. A basic type outside them, and "ay" or "aay", would come out of
 * GIO's standard conversion as another type than the property or signal
 * parameter declares, so they must be marked raw. */
static Kind
kind_of (const std::string &signature, bool raw, const std::string &where)
{
  // Validity is checked before the raw mark, so raw cannot let through a malformed signature or
  // one holding several types, such as "ii".
  if (!g_variant_type_string_is_valid (signature.c_str ()))
    fail (where + ": '" + signature + "' is not a single complete D-Bus type");
  if (raw)
    return Kind::Variant;
  if (signature == "b")
    return Kind::Boolean;
  if (signature == "i")
    return Kind::Int;
  if (signature == "u")
    return Kind::Uint;
  if (signature == "s" || signature == "o")
    return Kind::String;
  if (signature == "as" || signature == "ao")
    return Kind::Strv;
  // Worked cases: "y" or "t" fail here unless raw. "v", "a{sv}" and "(ii)" fall through to
  // Kind::Variant.
  if ((signature.size () == 1 && signature != "v") || signature == "ay" || signature == "aay")
    fail (where + ": signature '" + signature + "' has no mapping; mark it raw");
  return Kind::Variant;
}

static std::vector<Arg>
read_args (GDBusArgInfo **args, bool allow_raw, const std::string &where)
{
  std::vector<Arg> out;
  std::set<std::string> names;

  for (gsize i = 0; args != NULL && args[i] != NULL; i++) {
    const GDBusArgInfo *info = args[i];
    // Arguments are numbered from 1 in messages.
    std::string at = where + " argument " + std::to_string (i + 1);
    if (!is_c_identifier (info->name))
      fail (at + ": name '" + (info->name != NULL ? info->name : "") + "' is no C identifier");
    // Names need be unique only within this one list; read_interface compares the in list against
    // the out list.
    if (!names.insert (info->name).second)
      fail (at + ": argument name '" + info->name + "' used twice");
    Arg arg;
    arg.name = info->name;
    arg.signature = info->signature;
    // With allow_raw false the allowed key is NULL, so an out argument carrying any annotation
    // fails.
    arg.raw = read_flag (info->annotations, allow_raw ? raw_annotation : NULL, at);
    arg.kind = kind_of (arg.signature, arg.raw, at);
    out.push_back (arg);
  }
  return out;
}

/* "Modem.Modem3gpp.Ussd" -> "Modem3gppUssd": the name after the service's
 * prefix without dots, dropping a word that the next word repeats. The
 * service's own interface takes its whole dotted name. */
static std::string
camel_name (const std::string &dbus_name)
{
  std::string rest;
  std::vector<std::string> words;

  // The prefix itself splits into words too: "org.freedesktop.Kolvex1" gives
  // "OrgFreedesktopKolvex1".
  if (dbus_name == dbus_prefix)
    rest = dbus_name;
  else if (dbus_name.compare (0, dbus_prefix.size () + 1, dbus_prefix + ".") == 0)
    rest = dbus_name.substr (dbus_prefix.size () + 1);
  else
    fail ("interface " + dbus_name + ": not below " + dbus_prefix);

  for (size_t start = 0;;) {
    size_t dot = rest.find ('.', start);
    std::string word = rest.substr (start, dot == std::string::npos ? std::string::npos : dot - start);
    word[0] = g_ascii_toupper (word[0]);
    // Only a word that the next word begins with is dropped: "Modem" before "Modem3gpp" goes, but
    // "Sim" before "Modem" stays. The comparison is case-sensitive once first letters are
    // upper-cased.
    if (!words.empty () && word.compare (0, words.back ().size (), words.back ()) == 0)
      words.pop_back ();
    words.push_back (word);
    if (dot == std::string::npos)
      break;
    start = dot + 1;
  }

  std::string camel;
  for (const std::string &word : words)
    camel += word;
  return camel;
}

// The second claim of a name fails, naming the interface in the message.
static void
claim (std::set<std::string> &taken, const std::string &name, const std::string &where)
{
  if (!taken.insert (name).second)
    fail (where + ": generated name '" + name + "' collides with another");
}

/* Every name the unit emits for one interface, public or file-local. */
static void
claim_names (const Interface &iface, std::set<std::string> &symbols)
{
  const std::string &where = iface.dbus_name;
  const std::string p = iface.prefix ();
  const std::string t = iface.type ();
  // These three sets last for one interface: slot names share the class structure, and signal and
  // property names share the GObject type. symbols spans every unit loaded so far.
  std::set<std::string> slots;
  std::set<std::string> gsignals;
  std::set<std::string> gproperties;

  // For type KxGdbusBearer this claims KxGdbusBearerProxy, KxGdbusBearerSkeletonPrivate and the
  // rest.
  for (const char *suffix : { "", "Iface", "Interface", "Proxy", "ProxyClass", "ProxyPrivate",
                              "Skeleton", "SkeletonClass", "SkeletonPrivate" })
    claim (symbols, t + suffix, where);
  for (const char *suffix : { "get_type", "interface_info", "override_properties", "default_init",
                              "proxy_get_type", "proxy_new", "proxy_new_finish", "proxy_new_sync",
                              "proxy_new_for_bus", "proxy_new_for_bus_finish",
                              "proxy_new_for_bus_sync", "proxy_init", "proxy_class_init",
                              "proxy_iface_init", "proxy_get_property", "proxy_set_property",
                              "skeleton_get_type", "skeleton_new", "skeleton_init",
                              "skeleton_class_init", "skeleton_iface_init",
                              "skeleton_get_property", "skeleton_set_property" })
    claim (symbols, p + suffix, where);
  // Nine macros: KX_GDBUS_TYPE_X, KX_GDBUS_IS_X and KX_GDBUS_X, each plain, with _PROXY and with
  // _SKELETON.
  for (const char *kind : { "TYPE_", "IS_", "" })
    for (const char *suffix : { "", "_PROXY", "_SKELETON" })
      claim (symbols, "KX_GDBUS_" + std::string (kind) + iface.upper + suffix, where);
  claim (symbols, "KX_GDBUS_" + iface.upper + "_GET_IFACE", where);
  for (const char *suffix : { "_PROXY", "_SKELETON" }) {
    claim (symbols, "KX_GDBUS_" + iface.upper + suffix + "_CLASS", where);
    claim (symbols, "KX_GDBUS_IS_" + iface.upper + suffix + "_CLASS", where);
    claim (symbols, "KX_GDBUS_" + iface.upper + suffix + "_GET_CLASS", where);
  }

  for (const Method &m : iface.methods) {
    // A method "Foo" takes slot handle_foo and signal handle-foo, so a D-Bus signal named
    // "HandleFoo" clashes with it in both sets.
    claim (slots, "handle_" + m.lower, where);
    claim (gsignals, "handle-" + lower_name (m.name, '-'), where);
    for (const char *suffix : { "", "_finish", "_sync" })
      claim (symbols, p + "call_" + m.lower + suffix, where);
    claim (symbols, p + "complete_" + m.lower, where);
  }
  for (const Property &prop : iface.properties) {
    // A property "Foo" takes slot get_foo, so a D-Bus signal named "GetFoo" clashes with it.
    claim (slots, "get_" + prop.lower, where);
    claim (gproperties, lower_name (prop.name, '-'), where);
    claim (symbols, p + "get_" + prop.lower, where);
    claim (symbols, p + "set_" + prop.lower, where);
    // dup_ functions exist only for the String, Strv and Variant kinds.
    if (has_dup (prop.kind))
      claim (symbols, p + "dup_" + prop.lower, where);
    claim (symbols, "_" + p + "proxy_get_" + prop.lower, where);
    claim (symbols, "_" + p + "skeleton_read_" + prop.lower, where);
  }
  for (const Signal &s : iface.signals) {
    claim (slots, s.lower, where);
    claim (gsignals, lower_name (s.name, '-'), where);
    claim (symbols, p + "emit_" + s.lower, where);
    claim (symbols, "_" + p + "skeleton_send_" + s.lower, where);
  }
}

static Interface
read_interface (const GDBusInterfaceInfo *info)
{
  Interface iface;
  const std::string where = std::string ("interface ") + info->name;

  // Checked before camel_name, so camel_name only ever splits a valid dotted name.
  if (!g_dbus_is_interface_name (info->name))
    fail (where + ": not a valid D-Bus interface name");
  // Interfaces, methods and signals accept no annotation at all.
  read_flag (info->annotations, NULL, where);
  iface.dbus_name = info->name;
  iface.camel = camel_name (iface.dbus_name);
  iface.hyphen = lower_name (iface.camel, '-');
  // Derived in sequence: camel "Modem3gppUssd" gives lower "modem3gpp_ussd", then upper
  // "MODEM3GPP_USSD".
  iface.lower = lower_name (iface.camel);
  iface.upper = upper_name (iface.lower);

  for (gsize i = 0; info->methods != NULL && info->methods[i] != NULL; i++) {
    const GDBusMethodInfo *m = info->methods[i];
    std::string at = where + " method " + m->name;
    if (!g_dbus_is_member_name (m->name))
      fail (at + ": not a valid member name");
    read_flag (m->annotations, NULL, at);
    Method method;
    method.name = m->name;
    method.lower = lower_name (method.name);
    method.in = read_args (m->in_args, true, at);
    method.out = read_args (m->out_args, false, at);
    // The same name may not appear among both the in and the out arguments.
    for (const Arg &a : method.out)
      for (const Arg &b : method.in)
        if (a.name == b.name)
          fail (at + ": argument name '" + a.name + "' used twice");
    iface.methods.push_back (method);
  }
  for (gsize i = 0; info->signals != NULL && info->signals[i] != NULL; i++) {
    const GDBusSignalInfo *s = info->signals[i];
    std::string at = where + " signal " + s->name;
    if (!g_dbus_is_member_name (s->name))
      fail (at + ": not a valid member name");
    read_flag (s->annotations, NULL, at);
    Signal signal;
    signal.name = s->name;
    signal.lower = lower_name (signal.name);
    signal.args = read_args (s->args, true, at);
    iface.signals.push_back (signal);
  }
  // Each vector keeps the order in which the XML lists its members.
  for (gsize i = 0; info->properties != NULL && info->properties[i] != NULL; i++) {
    const GDBusPropertyInfo *p = info->properties[i];
    std::string at = where + " property " + p->name;
    if (!g_dbus_is_member_name (p->name))
      fail (at + ": not a valid member name");
    Property prop;
    prop.name = p->name;
    prop.lower = lower_name (prop.name);
    prop.signature = p->signature;
    // Properties accept only the raw annotation.
    prop.raw = read_flag (p->annotations, raw_annotation, at);
    prop.kind = kind_of (prop.signature, prop.raw, at);
    prop.readable = (p->flags & G_DBUS_PROPERTY_INFO_FLAGS_READABLE) != 0;
    prop.writable = (p->flags & G_DBUS_PROPERTY_INFO_FLAGS_WRITABLE) != 0;
    iface.properties.push_back (prop);
  }
  return iface;
}

std::string
Interface::macro (const std::string &what) const
{
  // With the default empty argument this gives "KX_GDBUS_MODEM3GPP_USSD"; macro ("TYPE_") gives
  // "KX_GDBUS_TYPE_MODEM3GPP_USSD".
  return "KX_GDBUS_" + what + upper;
}

std::string
lower_name (const std::string &camel, char separator)
{
  std::string out;

  // A run of capitals gets no separator inside it: "GetIPAddress" gives "get_ipaddress".
  for (size_t i = 0; i < camel.size (); i++) {
    char c = camel[i];
    if (i > 0 && g_ascii_isupper (c)
        && (g_ascii_islower (camel[i - 1]) || g_ascii_isdigit (camel[i - 1])))
      out += separator;
    out += g_ascii_tolower (c);
  }
  return out;
}

std::string
upper_name (const std::string &lower)
{
  std::string out;
  // ASCII only; other bytes pass through unchanged.
  for (char c : lower)
    out += g_ascii_toupper (c);
  return out;
}

const char *
c_in_type (Kind kind)
{
  // Each spelling ends in a blank or '*', so a parameter name appends without a space.
  switch (kind) {
  case Kind::Boolean: return "gboolean ";
  case Kind::Int: return "gint ";
  case Kind::Uint: return "guint ";
  case Kind::String: return "const gchar *";
  case Kind::Strv: return "const gchar *const *";
  case Kind::Variant: return "GVariant *";
  }
  // Reached only for a value outside the six enumerators.
  return "";
}

/* The parameter spelling without its separating blank. */
std::string
c_return_type (Kind kind)
{
  std::string type = c_in_type (kind);
  // For example, "gint " becomes "gint", while "GVariant *" keeps its star.
  if (type.back () == ' ')
    type.pop_back ();
  return type;
}

const char *
c_out_type (Kind kind)
{
  // One pointer level more than the in spelling and without const, so the callee can store a
  // string, array or variant for the caller.
  switch (kind) {
  case Kind::Boolean: return "gboolean *";
  case Kind::Int: return "gint *";
  case Kind::Uint: return "guint *";
  case Kind::String: return "gchar **";
  case Kind::Strv: return "gchar ***";
  case Kind::Variant: return "GVariant **";
  }
  return "";
}

const char *
c_dup_type (Kind kind)
{
  // Boolean, Int and Uint also take the default, but has_dup is false for them and claim_names
  // claims no dup_ name for them.
  switch (kind) {
  case Kind::String: return "gchar *";
  case Kind::Strv: return "gchar **";
  default: return "GVariant *";
  }
}

bool
has_dup (Kind kind)
{
  return kind == Kind::String || kind == Kind::Strv || kind == Kind::Variant;
}

static std::string
format_of (Kind kind, const std::string &signature)
{
  // GVariant format prefixes: "^as" or "^ao" converts to and from a NULL-terminated string vector,
  // and "@" passes a GVariant of the signature as it is. All other kinds use the signature itself.
  switch (kind) {
  case Kind::Strv: return "^" + signature;
  case Kind::Variant: return "@" + signature;
  default: return signature;
  }
}

std::string
variant_format (const Arg &arg)
{
  return format_of (arg.kind, arg.signature);
}

std::string
variant_format (const Property &property)
{
  return format_of (property.kind, property.signature);
}

bool
load_unit (const std::string &path, std::set<std::string> &symbols, Unit &unit, std::string &error)
{
  g_autoptr (GError) gerror = NULL;
  g_autofree gchar *xml = NULL;
  g_autofree gchar *base = g_path_get_basename (path.c_str ());

  // A read failure reports GIO's message alone; the parse and check failures below get the path
  // prefixed.
  if (!g_file_get_contents (path.c_str (), &xml, NULL, &gerror)) {
    error = gerror->message;
    return false;
  }
  g_autoptr (GDBusNodeInfo) node = g_dbus_node_info_new_for_xml (xml, &gerror);
  if (node == NULL) {
    error = path + ": " + gerror->message;
    return false;
  }

  try {
    std::string name = base;
    // "kx-gdbus-" is 9 bytes and ".xml" is 4, so a length of at least 14 leaves a non-empty unit
    // name: "kx-gdbus-modem.xml" gives "modem".
    if (name.compare (0, 9, "kx-gdbus-") != 0 || name.size () < 14
        || name.compare (name.size () - 4, 4, ".xml") != 0)
      fail ("file name must be kx-gdbus-UNIT.xml");
    unit.name = name.substr (9, name.size () - 13);
    unit.source_file = name;
    unit.object_layer = read_flag (node->annotations, object_layer_annotation, "node");
    if (node->nodes != NULL && node->nodes[0] != NULL)
      fail ("child nodes are not supported");
    for (gsize i = 0; node->interfaces != NULL && node->interfaces[i] != NULL; i++) {
      unit.interfaces.push_back (read_interface (node->interfaces[i]));
      // Names are claimed right after each interface is read, so a clash with an earlier interface
      // or unit stops the load. Names claimed before a failure stay in symbols.
      claim_names (unit.interfaces.back (), symbols);
    }
    if (unit.interfaces.empty ())
      fail ("no interface");
  } catch (const Failure &failure) {
    error = path + ": " + failure.message;
    return false;
  }
  return true;
}

} // namespace gen
