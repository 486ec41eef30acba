/* Interface descriptors and the value conversions every generated interface
 * shares. */

#include "kx-gdbus-runtime-private.h"

#include <cstring>

static GMutex registry_lock;
static GHashTable *registry;           /* GDBusInterfaceInfo * -> KxGdbusIfaceDesc * */

static gboolean
string_fits (const gchar *text, gboolean object_path)
{
  return object_path ? g_variant_is_object_path (text) : g_utf8_validate (text, -1, NULL);
}

/* D-Bus has no empty structure, so a value holding one cannot be sent. */
static gboolean
holds_unit (GVariant *value)
{
  if (g_variant_is_of_type (value, G_VARIANT_TYPE_UNIT))
    return TRUE;
  if (!g_variant_is_container (value))
    return FALSE;
  gsize n = g_variant_n_children (value);
  for (gsize i = 0; i < n; i++) {
    g_autoptr (GVariant) child = g_variant_get_child_value (value, i);
    if (holds_unit (child))
      return TRUE;
  }
  return FALSE;
}

/* Every generated unit registers its descriptors when it is loaded, so code
 * that meets an interface description can tell ours (with the extension
 * fields behind GIO's record) from a plain GIO one, which ends where GIO's
 * record ends. */
void
kx_gdbus_desc_register (const KxGdbusIfaceDesc *desc)
{
  g_mutex_lock (&registry_lock);
  if (registry == NULL)
    registry = g_hash_table_new (g_direct_hash, g_direct_equal);
  g_hash_table_insert (registry, (gpointer) &desc->info->parent, (gpointer) desc);
  g_mutex_unlock (&registry_lock);
}

const KxGdbusIfaceDesc *
kx_gdbus_desc_for_info (const GDBusInterfaceInfo *info)
{
  const KxGdbusIfaceDesc *desc = NULL;

  if (info == NULL)
    return NULL;
  g_mutex_lock (&registry_lock);
  if (registry != NULL)
    desc = static_cast<const KxGdbusIfaceDesc *> (g_hash_table_lookup (registry, info));
  g_mutex_unlock (&registry_lock);
  return desc;
}

/* A programming error in a generated handler: reported under the name of
 * that interface's handler ("kx_gdbus_bearer_proxy_get_property") and with
 * its condition, the property count written in, as the handler's own
 * assertion would be. */
void
kx_gdbus_assert_failed (const KxGdbusIfaceDesc *desc, const gchar *function,
                        const gchar *condition, guint n)
{
  g_autofree gchar *name = g_strdup_printf (function, desc->prefix);
  g_autofree gchar *expr = g_strdup_printf (condition, n);
  g_assertion_message_expr (G_LOG_DOMAIN, __FILE__, __LINE__, name, expr);
}

GType
kx_gdbus_value_type (const gchar *signature, gboolean raw)
{
  if (raw)
    return G_TYPE_VARIANT;
  if (strcmp (signature, "b") == 0)
    return G_TYPE_BOOLEAN;
  if (strcmp (signature, "i") == 0)
    return G_TYPE_INT;
  if (strcmp (signature, "u") == 0)
    return G_TYPE_UINT;
  if (strcmp (signature, "s") == 0 || strcmp (signature, "o") == 0)
    return G_TYPE_STRING;
  if (strcmp (signature, "as") == 0 || strcmp (signature, "ao") == 0)
    return G_TYPE_STRV;
  return G_TYPE_VARIANT;
}

/* A raw member keeps its variant; anything else takes GIO's standard
 * conversion, which the generator only allows where it yields the type above. */
gboolean
kx_gdbus_value_from_variant (GVariant *variant, gboolean raw, GValue *out)
{
  if (raw) {
    g_value_init (out, G_TYPE_VARIANT);
    g_value_set_variant (out, variant);
    return TRUE;
  }
  g_dbus_gvariant_to_gvalue (variant, out);
  return TRUE;
}

/* GIO's conversion, but checked first: a text that is not UTF-8, a string
 * that is no object path or a variant of another type would make GIO build
 * no value and log criticals, and an unset variant may have no form that a
 * message can carry. Such a value gives NULL here, and the caller leaves it
 * out. The result is a full (not floating) reference. */
GVariant *
kx_gdbus_value_to_variant (const GValue *value, const gchar *signature)
{
  GType type = G_VALUE_TYPE (value);
  gboolean object_path = signature[0] == 'o' || (signature[0] == 'a' && signature[1] == 'o');

  if (!g_variant_type_string_is_valid (signature))
    return NULL;
  if (type == G_TYPE_STRING) {
    const gchar *text = g_value_get_string (value);
    if (text != NULL && !string_fits (text, object_path))
      return NULL;
  } else if (type == G_TYPE_STRV) {
    const gchar *const *strv = static_cast<const gchar *const *> (g_value_get_boxed (value));
    for (gsize i = 0; strv != NULL && strv[i] != NULL; i++)
      if (!string_fits (strv[i], object_path))
        return NULL;
  } else if (type == G_TYPE_VARIANT) {
    GVariant *variant = g_value_get_variant (value);
    if (variant != NULL && !g_variant_is_of_type (variant, G_VARIANT_TYPE (signature)))
      return NULL;
    if (variant == NULL) {
      /* GIO's stand-in for no value puts an empty structure into every "v"
       * ("(uv)" becomes (0, <()>)), which no D-Bus message can carry: one
       * such value would sink a whole GetAll reply. Leave it out instead. */
      GVariant *stand_in = g_dbus_gvalue_to_gvariant (value, G_VARIANT_TYPE (signature));
      if (stand_in != NULL && holds_unit (stand_in))
        g_clear_pointer (&stand_in, g_variant_unref);
      return stand_in;
    }
  }
  return g_dbus_gvalue_to_gvariant (value, G_VARIANT_TYPE (signature));
}

/* Whether a stored value changed. The critical keeps the text that peers and
 * logs have always seen for a type nobody taught it. */
gboolean
kx_gdbus_value_equal (const GValue *a, const GValue *b)
{
  KX_GDBUS_ASSERT (G_VALUE_TYPE (a) == G_VALUE_TYPE (b));

  switch (G_VALUE_TYPE (a)) {
  case G_TYPE_BOOLEAN:
    return g_value_get_boolean (a) == g_value_get_boolean (b);
  case G_TYPE_UCHAR:
    return g_value_get_uchar (a) == g_value_get_uchar (b);
  case G_TYPE_INT:
    return g_value_get_int (a) == g_value_get_int (b);
  case G_TYPE_UINT:
    return g_value_get_uint (a) == g_value_get_uint (b);
  case G_TYPE_INT64:
    return g_value_get_int64 (a) == g_value_get_int64 (b);
  case G_TYPE_UINT64:
    return g_value_get_uint64 (a) == g_value_get_uint64 (b);
  case G_TYPE_DOUBLE: {
    /* Bit patterns, so -0.0 is a change and a NaN equals itself. */
    gdouble da = g_value_get_double (a);
    gdouble db = g_value_get_double (b);
    return memcmp (&da, &db, sizeof da) == 0;
  }
  case G_TYPE_STRING:
    return g_strcmp0 (g_value_get_string (a), g_value_get_string (b)) == 0;
  case G_TYPE_VARIANT: {
    GVariant *va = g_value_get_variant (a);
    GVariant *vb = g_value_get_variant (b);
    if (va == NULL || vb == NULL)
      return va == vb;
    return g_variant_equal (va, vb);
  }
  default:
    break;
  }

  if (G_VALUE_TYPE (a) == G_TYPE_STRV) {
    const gchar *const *sa = static_cast<const gchar *const *> (g_value_get_boxed (a));
    const gchar *const *sb = static_cast<const gchar *const *> (g_value_get_boxed (b));
    if (sa == NULL || sb == NULL)
      return sa == sb;
    if (g_strv_length (const_cast<gchar **> (sa)) != g_strv_length (const_cast<gchar **> (sb)))
      return FALSE;
    for (gsize i = 0; sa[i] != NULL; i++)
      if (g_strcmp0 (sa[i], sb[i]) != 0)
        return FALSE;
    return TRUE;
  }

  g_critical ("_g_value_equal() does not handle type %s", g_type_name (G_VALUE_TYPE (a)));
  return FALSE;
}
