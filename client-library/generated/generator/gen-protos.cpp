/* Prototypes and parameter lists of the generated public functions. */

#include "gen-protos.h"
#include "gen-emit.h"

#include <algorithm>

namespace gen {

// Each argument becomes a parameter on its own continuation line. The comma that ends the previous
// parameter leads it, so the result appends straight after a first parameter. For example, an Arg
// "mode" of kind Uint gives ",\n    guint arg_mode". An empty list gives an empty string.
std::string
in_params (const std::vector<Arg> &args)
{
  std::string out;
  for (const Arg &a : args)
    out += std::string (",\n    ") + c_in_type (a.kind) + "arg_" + a.name;
  return out;
}

// Same layout as in_params, but with the pointer spellings of c_out_type and an out_ prefix. For
// example, "mode" of kind Uint gives ",\n    guint *out_mode".
std::string
out_params (const std::vector<Arg> &args)
{
  std::string out;
  for (const Arg &a : args)
    out += std::string (",\n    ") + c_out_type (a.kind) + "out_" + a.name;
  return out;
}

// Names only, each led by ", " so the list can follow an earlier argument in a call. The prefix
// picks the spelling: "arg_" gives ", arg_mode, arg_name".
std::string
arg_names (const std::vector<Arg> &args, const char *prefix)
{
  std::string out;
  for (const Arg &a : args)
    out += std::string (", ") + prefix + a.name;
  return out;
}

// A GVariant format string for the whole tuple, one format per argument from variant_format. For
// example, signatures "s", "as" and "a{sv}" with kinds String, Strv and Variant give
// "(s^as@a{sv})". No arguments give "()".
std::string
tuple_format (const std::vector<Arg> &args)
{
  std::string out = "(";
  for (const Arg &a : args)
    out += variant_format (a);
  return out + ")";
}

// The D-Bus tuple type, built from the unmarked signatures. The same three arguments give
// "(sasa{sv})".
std::string
tuple_type (const std::vector<Arg> &args)
{
  std::string out = "(";
  for (const Arg &a : args)
    out += a.signature;
  return out + ")";
}

// The asynchronous call takes only the in arguments; the reply values come back through
// proto_call_finish, which takes only the out arguments.
std::string
proto_call (const Interface &iface, const Method &m)
{
  return "void\n" + iface.prefix () + "call_" + m.lower + " (\n    " + iface.type () + " *proxy"
         + in_params (m.in)
         + ",\n    GCancellable *cancellable,\n    GAsyncReadyCallback callback,\n    gpointer user_data)";
}

std::string
proto_call_finish (const Interface &iface, const Method &m)
{
  return "gboolean\n" + iface.prefix () + "call_" + m.lower + "_finish (\n    " + iface.type ()
         + " *proxy" + out_params (m.out) + ",\n    GAsyncResult *res,\n    GError **error)";
}

// The in arguments, then the out arguments, both following the proxy parameter in that order.
std::string
proto_call_sync (const Interface &iface, const Method &m)
{
  return "gboolean\n" + iface.prefix () + "call_" + m.lower + "_sync (\n    " + iface.type ()
         + " *proxy" + in_params (m.in) + out_params (m.out)
         + ",\n    GCancellable *cancellable,\n    GError **error)";
}

// The handler supplies the reply values, so m.out goes through in_params. Its parameters therefore
// get in spellings and arg_ names.
std::string
proto_complete (const Interface &iface, const Method &m)
{
  return "void\n" + iface.prefix () + "complete_" + m.lower + " (\n    " + iface.type ()
         + " *object,\n    GDBusMethodInvocation *invocation" + in_params (m.out) + ")";
}

std::string
proto_get (const Interface &iface, const Property &p)
{
  // c_return_type drops the trailing blank of the parameter spelling, so an Int property returns
  // "gint" on its own line.
  return c_return_type (p.kind) + "\n" + iface.prefix () + "get_" + p.lower + " ("
         + iface.type () + " *object)";
}

std::string
proto_dup (const Interface &iface, const Property &p)
{
  // c_dup_type gives gchar * or gchar ** for String and Strv; every other kind falls back to
  // GVariant *.
  return std::string (c_dup_type (p.kind)) + "\n" + iface.prefix () + "dup_" + p.lower + " ("
         + iface.type () + " *object)";
}

std::string
proto_set (const Interface &iface, const Property &p)
{
  return "void\n" + iface.prefix () + "set_" + p.lower + " (" + iface.type () + " *object, "
         + c_in_type (p.kind) + "value)";
}

std::string
proto_emit (const Interface &iface, const Signal &s)
{
  return "void\n" + iface.prefix () + "emit_" + s.lower + " (\n    " + iface.type () + " *object"
         + in_params (s.args) + ")";
}

std::string
proto_proxy_new (const Interface &iface, bool for_bus)
{
  // for_bus switches both the function name and the first parameter: a GBusType instead of a
  // connection.
  return "void\n" + iface.prefix () + (for_bus ? "proxy_new_for_bus" : "proxy_new") + " (\n    "
         + (for_bus ? "GBusType bus_type" : "GDBusConnection *connection")
         + ",\n    GDBusProxyFlags flags,\n    const gchar *name,\n    const gchar *object_path,"
           "\n    GCancellable *cancellable,\n    GAsyncReadyCallback callback,\n    gpointer user_data)";
}

std::string
proto_proxy_new_finish (const Interface &iface, bool for_bus)
{
  return iface.type () + " *\n" + iface.prefix () + (for_bus ? "proxy_new_for_bus" : "proxy_new")
         + "_finish (\n    GAsyncResult *res,\n    GError **error)";
}

std::string
proto_proxy_new_sync (const Interface &iface, bool for_bus)
{
  return iface.type () + " *\n" + iface.prefix () + (for_bus ? "proxy_new_for_bus" : "proxy_new")
         + "_sync (\n    " + (for_bus ? "GBusType bus_type" : "GDBusConnection *connection")
         + ",\n    GDBusProxyFlags flags,\n    const gchar *name,\n    const gchar *object_path,"
           "\n    GCancellable *cancellable,\n    GError **error)";
}

std::string
proto_skeleton_new (const Interface &iface)
{
  return iface.type () + " *\n" + iface.prefix () + "skeleton_new (void)";
}

std::string
proto_interface_info (const Interface &iface)
{
  return "GDBusInterfaceInfo *\n" + iface.prefix () + "interface_info (void)";
}

std::string
proto_override_properties (const Interface &iface)
{
  return "guint\n" + iface.prefix () + "override_properties (GObjectClass *klass, guint property_id_begin)";
}

/* The members of one group in slot order: byte-wise by name. */
template <typename Member>
static std::vector<const Member *>
slot_order (const std::vector<Member> &members)
{
  // The pointers point into members, so they stay valid only while that vector is not changed.
  std::vector<const Member *> out;
  for (const Member &member : members)
    out.push_back (&member);
  // The sort is not stable. However, load_unit's name check refuses two members of a group with
  // the same slot name, so each group has distinct lower names and exactly one order.
  std::sort (out.begin (), out.end (), [] (auto a, auto b) { return a->lower < b->lower; });
  return out;
}

std::string
iface_struct_slots (const Interface &iface)
{
  std::string out;
  const std::string t = iface.type ();

  // Handle slots return gboolean and take the invocation, followed by the method's in arguments.
  for (const Method *m : slot_order (iface.methods))
    out += "  gboolean (*handle_" + m->lower + ") (\n      " + t
           + " *object,\n      GDBusMethodInvocation *invocation" + in_params (m->in) + ");\n\n";
  // c_in_type ends in a blank or '*', so this reads "gint (*get_x)" or "const gchar *(*get_x)"
  // with no extra space.
  for (const Property *p : slot_order (iface.properties))
    out += std::string ("  ") + c_in_type (p->kind) + "(*get_" + p->lower + ") (" + t
           + " *object);\n\n";
  for (const Signal *s : slot_order (iface.signals))
    out += "  void (*" + s->lower + ") (\n      " + t + " *object" + in_params (s->args) + ");\n\n";
  return out;
}

} // namespace gen
