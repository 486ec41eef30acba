/* The source of one unit: per interface its static introspection data and
 * descriptor, then thin typed functions over the shared runtime. */

#include "gen-emit.h"
#include "gen-protos.h"

namespace gen {

static std::string
quoted (const std::string &text)
{
  return "const_cast<gchar *> (\"" + text + "\")";
}

static const char *
reader_suffix (Kind kind)
{
  switch (kind) {
  case Kind::Boolean: return "boolean";
  case Kind::Int: return "int";
  case Kind::Uint: return "uint";
  case Kind::String: return "string";
  case Kind::Strv: return "strv";
  case Kind::Variant: return "variant";
  }
  return "";
}

/* A NULL-terminated array of GIO record pointers to the given records. */
static void
pointer_array (std::ostringstream &o, const std::string &gio_type, const std::string &name,
               const std::vector<std::string> &records)
{
  o << "static " << gio_type << " *const " << name << "[] = {";
  for (const std::string &record : records)
    o << "\n  const_cast<" << gio_type << " *> (&" << record << ".parent),";
  o << "\n  NULL\n};\n\n";
}

static std::string
args_array (std::ostringstream &o, const std::vector<Arg> &args, const std::string &name)
{
  std::vector<std::string> records;
  for (size_t i = 0; i < args.size (); i++) {
    std::string record = name + "_" + std::to_string (i);
    o << "static const KxGdbusArgInfo " << record << " = {\n  { -1, " << quoted (args[i].name) << ", "
      << quoted (args[i].signature) << ", NULL },\n  " << (args[i].raw ? "TRUE" : "FALSE")
      << "\n};\n\n";
    records.push_back (record);
  }
  pointer_array (o, "GDBusArgInfo", name, records);
  return "const_cast<GDBusArgInfo **> (" + name + ")";
}

static void
introspection_data (std::ostringstream &o, const Interface &iface)
{
  const std::string n = iface.lower;
  std::vector<std::string> methods, signals, properties;

  for (size_t i = 0; i < iface.methods.size (); i++) {
    const Method &m = iface.methods[i];
    std::string record = n + "_method_" + std::to_string (i);
    std::string in = args_array (o, m.in, record + "_in");
    std::string out = args_array (o, m.out, record + "_out");
    o << "static const KxGdbusMethodInfo " << record << " = {\n  { -1, " << quoted (m.name) << ",\n    "
      << in << ",\n    " << out << ",\n    NULL },\n  \"handle-" << lower_name (m.name, '-')
      << "\",\n  FALSE\n};\n\n";
    methods.push_back (record);
  }
  for (size_t i = 0; i < iface.signals.size (); i++) {
    const Signal &s = iface.signals[i];
    std::string record = n + "_signal_" + std::to_string (i);
    std::string args = args_array (o, s.args, record + "_args");
    o << "static const KxGdbusSignalInfo " << record << " = {\n  { -1, " << quoted (s.name) << ",\n    "
      << args << ",\n    NULL },\n  \"" << lower_name (s.name, '-') << "\"\n};\n\n";
    signals.push_back (record);
  }
  for (size_t i = 0; i < iface.properties.size (); i++) {
    const Property &p = iface.properties[i];
    std::string record = n + "_property_" + std::to_string (i);
    int flags = (p.readable ? 1 : 0) | (p.writable ? 2 : 0);
    o << "static const KxGdbusPropertyInfo " << record << " = {\n  { -1, " << quoted (p.name) << ", "
      << quoted (p.signature) << ",\n    static_cast<GDBusPropertyInfoFlags> (" << flags
      << "),\n    NULL },\n  \"" << lower_name (p.name, '-') << "\",\n  "
      << (p.raw ? "TRUE" : "FALSE") << ",\n  TRUE\n};\n\n";
    properties.push_back (record);
  }
  pointer_array (o, "GDBusMethodInfo", n + "_methods", methods);
  pointer_array (o, "GDBusSignalInfo", n + "_signals", signals);
  pointer_array (o, "GDBusPropertyInfo", n + "_properties", properties);
  o << "static const KxGdbusInterfaceInfo " << n << "_info = {\n  { -1, " << quoted (iface.dbus_name)
    << ",\n    const_cast<GDBusMethodInfo **> (" << n << "_methods),\n"
    << "    const_cast<GDBusSignalInfo **> (" << n << "_signals),\n"
    << "    const_cast<GDBusPropertyInfo **> (" << n << "_properties),\n    NULL },\n  \""
    << iface.hyphen << "\"\n};\n\n";

  /* The properties once more, by property number, for the class code. */
  if (!properties.empty ()) {
    o << "static const KxGdbusPropertyInfo *const " << n << "_property_table[] = {";
    for (const std::string &record : properties)
      o << "\n  &" << record << ",";
    o << "\n};\n\n";
  }
}

static void
slot_offsets (std::ostringstream &o, const Interface &iface)
{
  const std::string n = iface.lower;
  if (!iface.methods.empty ()) {
    o << "static const guint " << n << "_method_slots[] = {";
    for (const Method &m : iface.methods)
      o << "\n  offsetof (" << iface.type () << "Iface, handle_" << m.lower << "),";
    o << "\n};\n\n";
  }
  if (!iface.signals.empty ()) {
    o << "static const guint " << n << "_signal_slots[] = {";
    for (const Signal &s : iface.signals)
      o << "\n  offsetof (" << iface.type () << "Iface, " << s.lower << "),";
    o << "\n};\n\n";
  }
  if (!iface.properties.empty ()) {
    o << "static const guint " << n << "_property_slots[] = {";
    for (const Property &prop : iface.properties)
      o << "\n  offsetof (" << iface.type () << "Iface, get_" << prop.lower << "),";
    o << "\n};\n\n";
  }
}

static std::string
slot_reader (const Interface &iface, const Property &prop)
{
  return iface.lower + "_read_" + prop.lower;
}

static std::string
signal_sender (const Interface &iface, const Signal &s)
{
  return iface.lower + "_send_" + s.lower;
}

/* What fills the interface's slots, the descriptor, and the one instance
 * initialisation the proxy and the skeleton share. */
static void
descriptor (std::ostringstream &o, const Interface &iface)
{
  const std::string t = iface.type ();
  const std::string n = iface.lower;
  bool props = !iface.properties.empty ();
  bool sigs = !iface.signals.empty ();

  o << "struct _" << t << "ProxyPrivate : KxGdbusProxyPrivate\n{\n};\n\n"
    << "struct _" << t << "SkeletonPrivate : KxGdbusSkeletonPrivate\n{\n};\n\n";
  for (const Property &prop : iface.properties)
    o << "static " << c_return_type (prop.kind) << (c_return_type (prop.kind).back () == '*' ? "" : " ")
      << slot_reader (iface, prop) << " (" << t << " *object);\n";
  for (const Signal &sig : iface.signals)
    o << "static void " << signal_sender (iface, sig) << " (\n    " << t << " *object"
      << in_params (sig.args) << ");\n";
  o << "static void " << n << "_init (GTypeInstance *instance, gpointer g_class);\n\n";
  if (props) {
    o << "static const GCallback " << n << "_getters[] = {";
    for (const Property &prop : iface.properties)
      o << "\n  G_CALLBACK (" << slot_reader (iface, prop) << "),";
    o << "\n};\n\n";
  }
  if (sigs) {
    o << "static const GCallback " << n << "_senders[] = {";
    for (const Signal &sig : iface.signals)
      o << "\n  G_CALLBACK (" << signal_sender (iface, sig) << "),";
    o << "\n};\n\n";
  }

  o << "static KxGdbusIfaceTypes " << n << "_types;\n\n"
    << "static const KxGdbusIfaceDesc " << n << "_desc = {\n  &" << n << "_info,\n  "
    << (props ? n + "_property_table" : "NULL") << ",\n  " << iface.properties.size () << ",\n  "
    << (iface.methods.empty () ? "NULL" : n + "_method_slots") << ",\n  "
    << (sigs ? n + "_signal_slots" : "NULL") << ",\n  "
    << (props ? n + "_property_slots" : "NULL") << ",\n  "
    << (props ? n + "_getters" : "NULL") << ",\n  "
    << (sigs ? n + "_senders" : "NULL") << ",\n  &"
    << n << "_types,\n  " << n << "_init,\n  \"" << t << "\",\n  \"kx_gdbus_" << n
    << "\",\n  \"[generated] _" << iface.prefix () << "emit_changed\",\n  sizeof (" << t
    << "Iface),\n  { sizeof (" << t << "ProxyClass), sizeof (" << t << "Proxy), sizeof ("
    << t << "ProxyPrivate) },\n  { sizeof (" << t << "SkeletonClass), sizeof (" << t
    << "Skeleton), sizeof (" << t << "SkeletonPrivate) }\n};\n\n"
    << "[[maybe_unused]] static const bool " << n << "_registered = (kx_gdbus_desc_register (&" << n
    << "_desc), true);\n\n";

  o << "static void\n" << n << "_init (GTypeInstance *instance, gpointer)\n{\n"
    << "  kx_gdbus_instance_setup (instance, &" << n << "_desc);\n}\n\n";
  for (size_t i = 0; i < iface.properties.size (); i++) {
    const Property &prop = iface.properties[i];
    o << "static " << c_return_type (prop.kind) << "\n" << slot_reader (iface, prop) << " (" << t
      << " *object)\n{\n  return kx_gdbus_read_" << reader_suffix (prop.kind) << " (object, &" << n
      << "_desc, " << i << ");\n}\n\n";
  }
  for (const Signal &sig : iface.signals)
    o << "static void\n" << signal_sender (iface, sig) << " (\n    " << t << " *object"
      << in_params (sig.args) << ")\n{\n  kx_gdbus_skeleton_send_signal (object, \"" << sig.name
      << "\",\n      g_variant_new (\"" << tuple_format (sig.args) << "\"" << arg_names (sig.args, "arg_")
      << "));\n}\n\n";
}

static void
interface_functions (std::ostringstream &o, const Interface &iface)
{
  const std::string t = iface.type ();
  const std::string p = iface.prefix ();
  const std::string n = iface.lower;

  o << "GType\n" << p << "get_type (void)\n{\n  return kx_gdbus_iface_type (&" << n
    << "_desc);\n}\n\n"
    << proto_interface_info (iface) << "\n{\n  return const_cast<GDBusInterfaceInfo *> (&" << n
    << "_info.parent);\n}\n\n"
    << proto_override_properties (iface) << "\n{\n  return kx_gdbus_iface_override_properties"
    << " (klass, property_id_begin, &" << n << "_desc);\n}\n\n";

  for (const Method &m : iface.methods) {
    std::string in_format = tuple_format (m.in);
    std::string out_format = tuple_format (m.out);
    std::string unpack = ",\n      \"" + tuple_type (m.out) + "\", \"" + out_format + "\""
                         + arg_names (m.out, "out_") + ");\n}\n\n";

    o << proto_call (iface, m) << "\n{\n  kx_gdbus_proxy_call (proxy, \"" << m.name
      << "\", g_variant_new (\"" << in_format << "\"" << arg_names (m.in, "arg_")
      << "),\n                       cancellable, callback, user_data);\n}\n\n"
      << proto_call_finish (iface, m) << "\n{\n  return kx_gdbus_proxy_call_finish (proxy, res, error"
      << unpack
      << proto_call_sync (iface, m) << "\n{\n  return kx_gdbus_proxy_call_sync (\n      proxy, \""
      << m.name << "\", g_variant_new (\"" << in_format << "\"" << arg_names (m.in, "arg_")
      << "), cancellable, error" << unpack
      << proto_complete (iface, m) << "\n{\n  (void) object;\n"
      << "  g_dbus_method_invocation_return_value (invocation, g_variant_new (\"" << out_format
      << "\"" << arg_names (m.out, "arg_") << "));\n}\n\n";
  }

  for (const Signal &s : iface.signals)
    o << proto_emit (iface, s) << "\n{\n  g_signal_emit_by_name (object, \"" << lower_name (s.name, '-')
      << "\"" << arg_names (s.args, "arg_") << ");\n}\n\n";

  for (const Property &prop : iface.properties) {
    std::string hyphen = lower_name (prop.name, '-');
    o << proto_get (iface, prop) << "\n{\n  return KX_GDBUS_" << iface.upper
      << "_GET_IFACE (object)->get_" << prop.lower << " (object);\n}\n\n";
    if (has_dup (prop.kind))
      o << proto_dup (iface, prop) << "\n{\n  " << c_dup_type (prop.kind) << "value;\n"
        << "  g_object_get (G_OBJECT (object), \"" << hyphen << "\", &value, NULL);\n"
        << "  return value;\n}\n\n";
    o << proto_set (iface, prop) << "\n{\n  g_object_set (G_OBJECT (object), \"" << hyphen
      << "\", value, NULL);\n}\n\n";
  }
}

static void
proxy_type (std::ostringstream &o, const Interface &iface)
{
  const std::string p = iface.prefix ();

  o << "GType\n" << p << "proxy_get_type (void)\n{\n  return kx_gdbus_proxy_type (&" << iface.lower
    << "_desc);\n}\n\n";
  for (bool for_bus : { false, true }) {
    std::string where = for_bus ? "NULL, bus_type" : "connection, G_BUS_TYPE_NONE";
    o << proto_proxy_new (iface, for_bus) << "\n{\n  kx_gdbus_proxy_new_async (KX_GDBUS_TYPE_"
      << iface.upper << "_PROXY, \"" << iface.dbus_name << "\", " << where
      << ",\n                            flags, name, object_path, cancellable, callback, user_data);\n}\n\n"
      << proto_proxy_new_finish (iface, for_bus) << "\n{\n  return KX_GDBUS_" << iface.upper
      << " (kx_gdbus_proxy_new_finish (res, error));\n}\n\n"
      << proto_proxy_new_sync (iface, for_bus) << "\n{\n  return KX_GDBUS_" << iface.upper
      << " (kx_gdbus_proxy_new_sync (KX_GDBUS_TYPE_" << iface.upper << "_PROXY, \"" << iface.dbus_name
      << "\", " << where << ",\n                                 flags, name, object_path,"
      << " cancellable, error));\n}\n\n";
  }
}

static void
skeleton_type (std::ostringstream &o, const Interface &iface)
{
  o << "GType\n" << iface.prefix () << "skeleton_get_type (void)\n{\n"
    << "  return kx_gdbus_skeleton_type (&" << iface.lower << "_desc);\n}\n\n"
    << proto_skeleton_new (iface) << "\n{\n  return KX_GDBUS_" << iface.upper
    << " (g_object_new (KX_GDBUS_TYPE_" << iface.upper << "_SKELETON, NULL));\n}\n\n";
}

std::string
emit_source (const Unit &unit)
{
  std::ostringstream o;

  o << "/* Generated by kx-gdbus-gen from " << unit.source_file << ". Do not edit. */\n\n"
    << "#include \"kx-gdbus-" << unit.name << ".h\"\n#include \"kx-gdbus-runtime-private.h\"\n";
  if (unit.object_layer)
    o << "#include \"kx-precondition-private.h\"\n";
  o << "\n#include <cstddef>\n\n";

  for (const Interface &iface : unit.interfaces) {
    o << "/* " << iface.dbus_name << " */\n\n";
    introspection_data (o, iface);
    slot_offsets (o, iface);
    descriptor (o, iface);
    interface_functions (o, iface);
    proxy_type (o, iface);
    skeleton_type (o, iface);
  }
  if (unit.object_layer)
    o << emit_object_layer_source (unit);
  return o.str ();
}

} // namespace gen
