/* The public names of the seven units, worked out from the schema by the
 * naming rules and looked up in the linked program: every function exists,
 * and every type registers under its documented name. */

#include "schema-table.h"

#include <dlfcn.h>

#include <cstring>
#include <string>

/* "ip4-config" -> "ip4_config" */
static std::string
underscored (const char *hyphen)
{
  // Copies the name first so the caller's string is left untouched and only hyphens change.
  std::string out = hyphen;
  for (char &c : out)
    if (c == '-')
      c = '_';
  return out;
}

/* "modem3gpp-ussd" -> "Modem3gppUssd" */
static std::string
camel (const char *hyphen)
{
  std::string out;
  // The flag is set at the start and after each hyphen, so only the first character and the one
  // after each hyphen are uppercased; digits pass through g_ascii_toupper unchanged, so
  // "modem3gpp-ussd" gives "Modem3gppUssd" and not "Modem3GppUssd".
  bool upper = true;
  for (const char *p = hyphen; *p != '\0'; p++) {
    if (*p == '-') {
      upper = true;
      continue;
    }
    out += upper ? g_ascii_toupper (*p) : *p;
    upper = false;
  }
  return out;
}

static bool
needs_release (const char *signature)
{
  // Only the D-Bus boolean, int32 and uint32 signatures count as plain values; every other
  // signature is treated as needing release, and so gets a dup accessor.
  return strcmp (signature, "b") != 0 && strcmp (signature, "i") != 0 && strcmp (signature, "u") != 0;
}

namespace {

// Counters for each accessor kind, summed over every interface passed to interface_names, so the
// same Names collects a whole family.
struct Names {
  std::vector<std::string> functions;
  unsigned get = 0, set = 0, dup = 0, emit = 0, methods = 0;
};

} // namespace

static void
interface_names (const IfaceRow &row, Names &names)
{
  // Every generated name of an interface shares this prefix, for example "ip4-config" gives
  // "kx_gdbus_ip4_config_".
  std::string p = "kx_gdbus_" + underscored (row.hyphen) + "_";

  for (const char *suffix : { "get_type", "interface_info", "override_properties", "proxy_get_type",
                              "proxy_new", "proxy_new_finish", "proxy_new_sync", "proxy_new_for_bus",
                              "proxy_new_for_bus_finish", "proxy_new_for_bus_sync",
                              "skeleton_get_type", "skeleton_new" })
    names.functions.push_back (p + suffix);
  for (const MemberRow &m : row.members) {
    if (m.kind == Kind::Method) {
      // Method names are expected to begin with "handle-"; that prefix is skipped by pointer, so
      // "handle-x-y" gives the member "x_y" for the call and complete functions.
      std::string member = underscored (m.hyphen + strlen ("handle-"));
      for (const char *suffix : { "", "_finish", "_sync" })
        names.functions.push_back (p + "call_" + member + suffix);
      names.functions.push_back (p + "complete_" + member);
      names.methods++;
    } else if (m.kind == Kind::Signal) {
      names.functions.push_back (p + "emit_" + underscored (m.hyphen));
      names.emit++;
    } else {
      std::string member = underscored (m.hyphen);
      names.functions.push_back (p + "get_" + member);
      names.functions.push_back (p + "set_" + member);
      names.get++;
      names.set++;
      if (needs_release (m.signature) || m.raw) {
        names.functions.push_back (p + "dup_" + member);
        names.dup++;
      }
    }
  }
}

static gpointer
lookup (const std::string &name)
{
  // RTLD_DEFAULT searches the program and the libraries it loaded, so a function missing from the
  // link is caught here; g_error aborts, ending the test at the first missing name.
  gpointer symbol = dlsym (RTLD_DEFAULT, name.c_str ());
  if (symbol == NULL)
    g_error ("%s is missing", name.c_str ());
  return symbol;
}

static void
test_functions (void)
{
  Names all;
  Names modem;

  for (const IfaceRow &row : schema) {
    interface_names (row, all);
    // The five-character match takes every interface whose name starts with "modem", including the
    // "modem3gpp" ones, and the totals below depend on that.
    if (strncmp (row.hyphen, "modem", 5) == 0)
      interface_names (row, modem);
  }
  for (const std::string &name : all.functions)
    lookup (name);

  /* The modem unit's family, as counted over its twelve interfaces. */
  g_assert_cmpuint (modem.get, ==, 80);
  g_assert_cmpuint (modem.set, ==, 80);
  g_assert_cmpuint (modem.dup, ==, 49);
  g_assert_cmpuint (modem.emit, ==, 8);
  g_assert_cmpuint (modem.methods, ==, 49);
}

static void
test_object_layer_functions (void)
{
  const char *suffixes[] = { "modem_firmware", "modem_location", "modem_messaging", "modem3gpp_ussd",
                             "modem3gpp", "modem_cdma", "modem_oma", "modem_signal", "modem_simple",
                             "modem_time", "modem_voice", "modem" };
  // Each of the twelve interfaces has a getter, a peek function and a skeleton setter on the
  // object layer.
  for (const char *suffix : suffixes)
    for (const char *prefix : { "kx_gdbus_object_get_", "kx_gdbus_object_peek_",
                                "kx_gdbus_object_skeleton_set_" })
      lookup (std::string (prefix) + suffix);
  for (const char *name : { "kx_gdbus_object_get_type", "kx_gdbus_object_proxy_get_type",
                            "kx_gdbus_object_proxy_new", "kx_gdbus_object_skeleton_get_type",
                            "kx_gdbus_object_skeleton_new", "kx_gdbus_object_manager_client_get_type",
                            "kx_gdbus_object_manager_client_get_proxy_type",
                            "kx_gdbus_object_manager_client_new",
                            "kx_gdbus_object_manager_client_new_finish",
                            "kx_gdbus_object_manager_client_new_sync",
                            "kx_gdbus_object_manager_client_new_for_bus",
                            "kx_gdbus_object_manager_client_new_for_bus_finish",
                            "kx_gdbus_object_manager_client_new_for_bus_sync" })
    lookup (name);

  g_assert_cmpstr (g_type_name (kx_gdbus_object_get_type ()), ==, "KxGdbusObject");
  g_assert_cmpstr (g_type_name (kx_gdbus_object_proxy_get_type ()), ==, "KxGdbusObjectProxy");
  g_assert_cmpstr (g_type_name (kx_gdbus_object_skeleton_get_type ()), ==, "KxGdbusObjectSkeleton");
  g_assert_cmpstr (g_type_name (kx_gdbus_object_manager_client_get_type ()), ==,
                   "KxGdbusObjectManagerClient");
}

static void
test_type_names (void)
{
  for (const IfaceRow &row : schema) {
    std::string p = "kx_gdbus_" + underscored (row.hyphen) + "_";
    std::string t = "KxGdbus" + camel (row.hyphen);
    // The interface type takes the bare camel name, while its proxy and skeleton types add "Proxy"
    // and "Skeleton".
    const std::pair<const char *, const char *> types[] = {
      { "get_type", "" }, { "proxy_get_type", "Proxy" }, { "skeleton_get_type", "Skeleton" } };
    for (const auto &[function, suffix] : types) {
      // The symbol is cast to a GType getter and called, which yields the type as registered, so
      // its name can be compared with the one built from the naming rules.
      auto get_type = reinterpret_cast<GType (*) (void)> (lookup (p + function));
      std::string expected = t + suffix;
      g_assert_cmpstr (g_type_name (get_type ()), ==, expected.c_str ());
    }
  }
  /* The names the rules make of the repeated words and of the root interface. */
  g_assert_cmpstr (g_type_name (kx_gdbus_modem3gpp_get_type ()), ==, "KxGdbusModem3gpp");
  g_assert_cmpstr (g_type_name (kx_gdbus_modem3gpp_ussd_get_type ()), ==, "KxGdbusModem3gppUssd");
  g_assert_cmpstr (g_type_name (kx_gdbus_modem_cdma_get_type ()), ==, "KxGdbusModemCdma");
  g_assert_cmpstr (g_type_name (kx_gdbus_org_freedesktop_kolvex1_get_type ()), ==,
                   "KxGdbusOrgFreedesktopKolvex1");
}

int
main (int argc, char **argv)
{
  // g_test_init must run before the tests are added, so that the test options on the command line
  // are parsed first.
  g_test_init (&argc, &argv, NULL);
  g_test_add_func ("/bindings/api/functions", test_functions);
  g_test_add_func ("/bindings/api/object-layer-functions", test_object_layer_functions);
  g_test_add_func ("/bindings/api/type-names", test_type_names);
  return g_test_run ();
}
