/* C programs and plugins link the libraries by C names, so every global,
 * strong symbol a library defines must be a C name or lie in namespace kx.
 * A C++ name outside kx is a public function that lost its C linkage (its
 * header lost G_BEGIN_DECLS, or its definition no longer matches the
 * declaration) or an internal one that escaped the namespace. Weak symbols
 * (template and inline instances) and local ones do not count.
 *
 * Arguments: the nm program, then the static libraries to check. */

#include <glib.h>

#include <cxxabi.h>
#include <cstdlib>
#include <cstring>

static const char *nm_program;

/* Mangled names of entities in namespace kx (or a namespace inside it):
 * "_ZN2kx...", const members "_ZNK2kx...", and the vtables, type infos,
 * guard variables and function-local entities of such names. */
static gboolean
is_in_namespace_kx (const char *name)
{
  static const char *const special_prefixes[] = { "TV", "TT", "TI", "TS", "TH", "TW", "GV", "GR", "Z" };
  const char *p = name + strlen ("_Z");

  for (const char *prefix : special_prefixes) {
    if (g_str_has_prefix (p, prefix)) {
      p += strlen (prefix);
      break;
    }
  }
  if (*p != 'N')
    return FALSE;
  p++;
  while (*p != '\0' && strchr ("rVKRO", *p) != NULL)
    p++;
  return g_str_has_prefix (p, "2kx");
}

/* "member: name (demangled name)" for the report. */
static char *
describe_symbol (const char *member, const char *name)
{
  int status = 0;
  char *demangled = abi::__cxa_demangle (name, NULL, NULL, &status);
  g_autofree char *base = g_path_get_basename (member);
  char *text = g_strdup_printf ("%s: %s (%s)", base, name, status == 0 ? demangled : "?");

  free (demangled);
  return text;
}

static void
test_library (gconstpointer data)
{
  const char *library = static_cast<const char *> (data);
  const char *argv[] = { nm_program, "--defined-only", library, NULL };
  g_autofree char *out = NULL;
  g_autofree char *err = NULL;
  g_autoptr (GError) error = NULL;
  gint wait_status = 0;

  g_spawn_sync (NULL, const_cast<char **> (argv), NULL, G_SPAWN_DEFAULT, NULL, NULL,
                &out, &err, &wait_status, &error);
  g_assert_no_error (error);
  if (!g_spawn_check_wait_status (wait_status, &error))
    g_error ("%s %s failed: %s\n%s", nm_program, library, error->message, err);

  g_auto (GStrv) lines = g_strsplit (out, "\n", -1);
  g_autoptr (GString) offenders = g_string_new (NULL);
  g_autofree char *member = g_strdup ("?");
  guint n_offenders = 0;
  guint n_c_names = 0;
  guint n_kx_names = 0;

  for (char **line = lines; *line != NULL; line++) {
    /* An archive lists each object as "object.o:", then "value type name". */
    if (g_str_has_suffix (*line, ":") && strchr (*line, ' ') == NULL) {
      g_free (member);
      member = g_strndup (*line, strlen (*line) - 1);
      continue;
    }
    g_auto (GStrv) fields = g_strsplit_set (*line, " ", -1);
    if (g_strv_length (fields) != 3 || strlen (fields[1]) != 1 || strchr ("TDBR", fields[1][0]) == NULL)
      continue;

    /* Address sanitizer builds add an "__odr_asan." twin of each global. */
    const char *name = fields[2];
    if (g_str_has_prefix (name, "__odr_asan."))
      name += strlen ("__odr_asan.");

    if (!g_str_has_prefix (name, "_Z")) {
      n_c_names++;
    } else if (is_in_namespace_kx (name)) {
      n_kx_names++;
    } else {
      g_autofree char *text = describe_symbol (member, name);
      g_string_append_printf (offenders, "  %s\n", text);
      n_offenders++;
    }
  }

  g_test_message ("%s: %u C names, %u names in namespace kx", library, n_c_names, n_kx_names);
  /* A library without C names means the listing was not read. */
  g_assert_cmpuint (n_c_names, >, 0);
  if (n_offenders > 0)
    g_test_fail_printf ("%s defines %u strong global symbols with C++ linkage outside namespace kx:\n%s",
                        library, n_offenders, offenders->str);
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);
  if (argc < 3)
    g_error ("usage: %s NM LIBRARY...", argv[0]);

  nm_program = argv[1];
  for (int i = 2; i < argc; i++) {
    g_autofree char *base = g_path_get_basename (argv[i]);
    g_autofree char *path = g_strdup_printf ("/c-linkage/%s", base);
    g_test_add_data_func (path, argv[i], test_library);
  }
  return g_test_run ();
}
