/* kx-gdbus-gen: turns the interface descriptions into one header and one
 * source per unit. Every unit is read and checked before anything is
 * written, and the whole schema must have the expected size, so a lost or
 * doubled member fails the build instead of shipping.
 *
 *   kx-gdbus-gen --output-dir DIR --expect INTERFACES,METHODS,SIGNALS,PROPERTIES
 *                kx-gdbus-UNIT.xml...
 */

#include "gen-emit.h"

#include <glib.h>

#include <cstdio>
#include <cstring>

static int
usage ()
{
  g_printerr ("usage: kx-gdbus-gen --output-dir DIR --expect I,M,S,P FILE.xml...\n");
  return 2;
}

static bool
write_file (const std::string &path, const std::string &text)
{
  g_autoptr (GError) error = NULL;
  if (!g_file_set_contents (path.c_str (), text.c_str (), text.size (), &error)) {
    g_printerr ("kx-gdbus-gen: %s\n", error->message);
    return false;
  }
  return true;
}

int
main (int argc, char **argv)
{
  std::string output_dir;
  unsigned expect[4];
  bool have_expect = false;
  std::vector<std::string> inputs;

  for (int i = 1; i < argc; i++) {
    if (strcmp (argv[i], "--output-dir") == 0 && i + 1 < argc)
      output_dir = argv[++i];
    else if (strcmp (argv[i], "--expect") == 0 && i + 1 < argc)
      have_expect = sscanf (argv[++i], "%u,%u,%u,%u", &expect[0], &expect[1], &expect[2],
                            &expect[3]) == 4;
    else if (argv[i][0] == '-')
      return usage ();
    else
      inputs.push_back (argv[i]);
  }
  if (output_dir.empty () || !have_expect || inputs.empty ())
    return usage ();

  /* The object layer's own names take part in the collision check too. */
  std::set<std::string> symbols;
  for (const gen::ObjectLayerType &type : gen::object_layer_types)
    symbols.insert (type.name);
  std::vector<gen::Unit> units;
  unsigned counts[4] = { 0, 0, 0, 0 };
  int object_layers = 0;

  for (const std::string &input : inputs) {
    gen::Unit unit;
    std::string error;
    if (!gen::load_unit (input, symbols, unit, error)) {
      g_printerr ("kx-gdbus-gen: %s\n", error.c_str ());
      return 1;
    }
    for (const gen::Interface &iface : unit.interfaces) {
      counts[0]++;
      counts[1] += iface.methods.size ();
      counts[2] += iface.signals.size ();
      counts[3] += iface.properties.size ();
    }
    object_layers += unit.object_layer ? 1 : 0;
    units.push_back (std::move (unit));
  }

  if (object_layers > 1) {
    g_printerr ("kx-gdbus-gen: only one unit may carry the object layer\n");
    return 1;
  }
  if (memcmp (counts, expect, sizeof counts) != 0) {
    g_printerr ("kx-gdbus-gen: the schema has %u interfaces, %u methods, %u signals and %u "
                "properties; expected %u, %u, %u and %u\n", counts[0], counts[1], counts[2],
                counts[3], expect[0], expect[1], expect[2], expect[3]);
    return 1;
  }

  for (const gen::Unit &unit : units) {
    std::string base = output_dir + "/kx-gdbus-" + unit.name;
    if (!write_file (base + ".h", gen::emit_header (unit))
        || !write_file (base + ".cpp", gen::emit_source (unit)))
      return 1;
  }
  return 0;
}
