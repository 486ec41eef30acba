/* The generated bindings against the schema, interface by interface: member
 * order, signatures, argument names, GObject names, raw flags, the slot of
 * each member in the class structure, and what the interface type installs. */

#include "kx-gdbus-runtime-private.h"
#include "schema-table.h"

#include <map>
#include <string>

/* The GObject type a value of this signature travels as: the few plain
 * signatures by the table, everything else (and any raw member) a variant. */
static GType
value_type (const char *signature, bool raw)
{
  // Maps a D-Bus signature to the GType its value uses in GObject; for example "as" gives
  // G_TYPE_STRV, "o" gives G_TYPE_STRING, "a{sv}" is not in the table and gives G_TYPE_VARIANT,
  // and a raw "s" also gives G_TYPE_VARIANT.
  static const std::map<std::string, GType> plain = {
    { "b", G_TYPE_BOOLEAN }, { "i", G_TYPE_INT }, { "u", G_TYPE_UINT }, { "s", G_TYPE_STRING },
    { "o", G_TYPE_STRING }, { "as", G_TYPE_STRV }, { "ao", G_TYPE_STRV },
  };
  auto found = plain.find (signature);
  return raw || found == plain.end () ? G_TYPE_VARIANT : found->second;
}

// Walks a NULL-terminated GDBus argument array alongside the expected rows, checking name,
// signature, empty annotations and the raw flag in order. A NULL array counts as zero arguments,
// so it matches only an empty expectation.
static void
check_args (GDBusArgInfo **args, const std::vector<ArgRow> &expected)
{
  gsize n = 0;
  for (; args != NULL && args[n] != NULL; n++) {
    // Checked before indexing so an extra argument in the bindings fails here instead of reading
    // past the expected vector.
    g_assert_cmpuint (n, <, expected.size ());
    auto arg = reinterpret_cast<const KxGdbusArgInfo *> (args[n]);
    g_assert_cmpstr (arg->parent.name, ==, expected[n].name);
    g_assert_cmpstr (arg->parent.signature, ==, expected[n].signature);
    g_assert_null (arg->parent.annotations);
    g_assert_cmpint (arg->use_gvariant, ==, expected[n].raw);
  }
  // Catches the opposite case, where the bindings have fewer arguments than the schema expects.
  g_assert_cmpuint (n, ==, expected.size ());
}

// Checks the GObject signal that carries a method or D-Bus signal. For a method with in-args (s,
// u), with_invocation adds a leading GDBusMethodInvocation, so n_params must be 3: invocation,
// string, uint.
static void
check_signal_params (GType itype, const char *name, GType return_type, bool with_invocation,
                     const std::vector<ArgRow> &args)
{
  GSignalQuery query;
  g_signal_query (g_signal_lookup (name, itype), &query);
  g_assert_cmpstr (query.signal_name, ==, name);
  g_assert_true (query.signal_flags & G_SIGNAL_RUN_LAST);
  g_assert_true (query.return_type == return_type);
  g_assert_cmpuint (query.n_params, ==, args.size () + (with_invocation ? 1 : 0));
  guint i = 0;
  if (with_invocation)
    g_assert_true (query.param_types[i++] == G_TYPE_DBUS_METHOD_INVOCATION);
  for (const ArgRow &arg : args)
    g_assert_true (query.param_types[i++] == value_type (arg.signature, arg.raw));
}

static void
check_property_spec (gpointer iface, const MemberRow &row)
{
  // Properties are looked up by their hyphenated GObject name, while the nick and blurb below must
  // both equal the D-Bus name.
  GParamSpec *pspec = g_object_interface_find_property (iface, row.hyphen);
  g_assert_nonnull (pspec);
  g_assert_true (pspec->value_type == value_type (row.signature, row.raw));
  g_assert_cmpint (pspec->flags, ==, 227);
  g_assert_cmpstr (g_param_spec_get_nick (pspec), ==, row.name);
  g_assert_cmpstr (g_param_spec_get_blurb (pspec), ==, row.name);
  // Integer specs must span the full 32-bit range of the D-Bus type, not a narrower default.
  if (pspec->value_type == G_TYPE_UINT)
    g_assert_cmpuint (G_PARAM_SPEC_UINT (pspec)->maximum, ==, G_MAXUINT32);
  if (pspec->value_type == G_TYPE_INT)
    g_assert_cmpint (G_PARAM_SPEC_INT (pspec)->minimum, ==, G_MININT32);
  if (pspec->value_type == G_TYPE_VARIANT)
    g_assert_true (g_variant_type_equal (G_PARAM_SPEC_VARIANT (pspec)->type,
                                         G_VARIANT_TYPE (row.signature)));
}

/* A value of any signature, told apart by n from the default and from the
 * values made for other properties. */
static GVariant *
sample_value (const GVariantType *type, int n)
{
  // Builds a value recursively from the type. For "a{sv}" with n = 3 it makes a one-element array
  // holding {"p3", <int32 3>}; for "(ub)" it makes (3, true). Integers and strings carry n (int32
  // as -n), so each property gets a value that differs from its zero or NULL default; booleans are
  // always TRUE.
  if (g_variant_type_is_dict_entry (type))
    return g_variant_new_dict_entry (sample_value (g_variant_type_key (type), n),
                                     sample_value (g_variant_type_value (type), n));
  if (g_variant_type_is_tuple (type)) {
    // The children are floating, so g_variant_new_tuple takes ownership of them.
    std::vector<GVariant *> children;
    for (const GVariantType *t = g_variant_type_first (type); t != NULL; t = g_variant_type_next (t))
      children.push_back (sample_value (t, n));
    return g_variant_new_tuple (children.data (), children.size ());
  }
  if (g_variant_type_is_array (type)) {
    GVariant *element = sample_value (g_variant_type_element (type), n);
    // A NULL child type lets GVariant take the array's element type from the single element.
    return g_variant_new_array (NULL, &element, 1);
  }
  if (g_variant_type_is_variant (type))
    return g_variant_new_variant (g_variant_new_int32 (n));
  // Any remaining type is basic, and its first character selects the constructor; 's' falls to the
  // default case.
  switch (g_variant_type_peek_string (type)[0]) {
  case 'b': return g_variant_new_boolean (TRUE);
  case 'y': return g_variant_new_byte (n);
  case 'i': return g_variant_new_int32 (-n);
  case 'u': return g_variant_new_uint32 (n);
  case 'o': {
    g_autofree gchar *path = g_strdup_printf ("/p%d", n);
    return g_variant_new_object_path (path);
  }
  default: return g_variant_new_take_string (g_strdup_printf ("p%d", n));
  }
}

/* Each interface's slots are called through one type that takes the instance
 * as a GObject: the same call on this platform, but not the exact function
 * type that clang's sanitizer checks indirect calls against. */
#ifdef __clang__
__attribute__ ((no_sanitize ("function")))
#endif
static void
check_slot_reads_property (GObject *skeleton, gpointer vtable, const MemberRow &member, int n)
{
  // The sample is sunk so the autoptr owns it and it stays valid for the final g_variant_equal.
  // Raw members are stored as a variant; the others are converted to their plain GValue type, such
  // as a strv for "as".
  g_autoptr (GVariant) sample = g_variant_ref_sink (sample_value (G_VARIANT_TYPE (member.signature), n));
  GValue value = G_VALUE_INIT;
  if (member.raw) {
    g_value_init (&value, G_TYPE_VARIANT);
    g_value_set_variant (&value, sample);
  } else {
    g_dbus_gvariant_to_gvalue (sample, &value);
  }
  // Sets the value by property name, then reads it back through the interface slot, so a slot
  // wired to the wrong property returns a different value.
  g_object_set_property (skeleton, member.hyphen, &value);

  // member.offset is a byte offset into the interface structure; the function pointer stored there
  // is the skeleton's getter.
  gpointer slot = *reinterpret_cast<gpointer *> (static_cast<char *> (vtable) + member.offset);
  GType type = value_type (member.signature, member.raw);
  if (type == G_TYPE_BOOLEAN)
    g_assert_true (reinterpret_cast<gboolean (*) (GObject *)> (slot) (skeleton));
  else if (type == G_TYPE_INT)
    g_assert_cmpint (reinterpret_cast<gint (*) (GObject *)> (slot) (skeleton), ==, -n);
  else if (type == G_TYPE_UINT)
    g_assert_cmpuint (reinterpret_cast<guint (*) (GObject *)> (slot) (skeleton), ==, n);
  else if (type == G_TYPE_STRING)
    g_assert_cmpstr (reinterpret_cast<const gchar *(*) (GObject *)> (slot) (skeleton), ==,
                     g_value_get_string (&value));
  else if (type == G_TYPE_STRV)
    g_assert_cmpstrv (reinterpret_cast<const gchar *const *(*) (GObject *)> (slot) (skeleton),
                      static_cast<const gchar *const *> (g_value_get_boxed (&value)));
  else
    g_assert_true (g_variant_equal (reinterpret_cast<GVariant *(*) (GObject *)> (slot) (skeleton),
                                    sample));
  // Releases the string, strv or variant held by the GValue.
  g_value_unset (&value);
}

static void
test_interface (gconstpointer data)
{
  // data is the schema row that main registered for this test path.
  auto row = static_cast<const IfaceRow *> (data);
  auto info = reinterpret_cast<const KxGdbusInterfaceInfo *> (row->info ());
  GType itype = row->type ();
  // The default interface vtable is referenced so its GParamSpecs can be looked up; it is released
  // at the end.
  gpointer iface = g_type_default_interface_ref (itype);
  // Separate cursors for methods, signals and properties, because the row interleaves kinds but
  // each introspection array lists only one kind in schema order.
  gsize m = 0, s = 0, p = 0;
  unsigned n_slots = 0;

  g_assert_cmpstr (info->parent.name, ==, row->name);
  g_assert_cmpstr (info->hyphen_name, ==, row->hyphen);
  g_assert_null (info->parent.annotations);
  // A ref_count of -1 marks GDBus introspection data as static, so it is never freed by unref.
  g_assert_cmpint (info->parent.ref_count, ==, -1);

  for (const MemberRow &member : row->members) {
    /* The slot: counted from 1 after the type header. */
    g_assert_cmpuint (member.offset, ==, sizeof (GTypeInterface) + (member.slot - 1) * sizeof (gpointer));
    n_slots++;

    if (member.kind == Kind::Method) {
      auto method = reinterpret_cast<const KxGdbusMethodInfo *> (info->parent.methods[m++]);
      g_assert_nonnull (method);
      g_assert_cmpstr (method->parent.name, ==, member.name);
      g_assert_cmpstr (method->signal_name, ==, member.hyphen);
      g_assert_false (method->pass_fdlist);
      g_assert_null (method->parent.annotations);
      check_args (method->parent.in_args, member.in);
      check_args (method->parent.out_args, member.out);
      // Methods are exposed as GObject signals named by their hyphenated name, returning a
      // gboolean and taking the invocation before the in-args.
      check_signal_params (itype, member.hyphen, G_TYPE_BOOLEAN, true, member.in);
    } else if (member.kind == Kind::Signal) {
      auto signal = reinterpret_cast<const KxGdbusSignalInfo *> (info->parent.signals[s++]);
      g_assert_nonnull (signal);
      g_assert_cmpstr (signal->parent.name, ==, member.name);
      g_assert_cmpstr (signal->signal_name, ==, member.hyphen);
      g_assert_null (signal->parent.annotations);
      check_args (signal->parent.args, member.in);
      check_signal_params (itype, member.hyphen, G_TYPE_NONE, false, member.in);
    } else {
      auto property = reinterpret_cast<const KxGdbusPropertyInfo *> (info->parent.properties[p++]);
      g_assert_nonnull (property);
      g_assert_cmpstr (property->parent.name, ==, member.name);
      g_assert_cmpstr (property->parent.signature, ==, member.signature);
      g_assert_cmpint (property->parent.flags, ==, G_DBUS_PROPERTY_INFO_FLAGS_READABLE);
      g_assert_null (property->parent.annotations);
      g_assert_cmpstr (property->hyphen_name, ==, member.hyphen);
      g_assert_cmpint (property->use_gvariant, ==, member.raw);
      g_assert_true (property->emits_changed_signal);
      check_property_spec (iface, member);
    }
  }
  // The NULL terminators prove the introspection data has no members beyond those in the row.
  g_assert_null (info->parent.methods[m]);
  g_assert_null (info->parent.signals[s]);
  g_assert_null (info->parent.properties[p]);

  /* The slots are the members, each once. */
  std::vector<bool> seen (n_slots + 1, false);
  for (const MemberRow &member : row->members) {
    g_assert_cmpuint (member.slot, >=, 1);
    g_assert_cmpuint (member.slot, <=, n_slots);
    g_assert_false (seen[member.slot]);
    seen[member.slot] = true;
  }

  /* Property n of the schema is GObject property n of the skeleton, so a
   * value set by name comes back through that property's own slot. */
  g_autoptr (GObject) skeleton = G_OBJECT (g_object_new (row->skeleton_type (), NULL));
  // The skeleton class's copy of the interface structure, which holds the getters that are called
  // through the slots.
  gpointer vtable = g_type_interface_peek (G_OBJECT_GET_CLASS (skeleton), itype);
  // Pre-incremented so the first property gets n = 1 and no sample equals a default value.
  int index = 0;
  for (const MemberRow &member : row->members)
    if (member.kind == Kind::Property)
      check_slot_reads_property (skeleton, vtable, member, ++index);
  // Dropped only after the loop, since the param specs checked above belong to this vtable.
  g_type_default_interface_unref (iface);
}

static void
test_totals (void)
{
  // Slot 0 counts interfaces; each member increments slot 1 plus its kind's enum value. Any change
  // to the schema must update the expected totals.
  gsize counts[4] = { schema.size (), 0, 0, 0 };
  for (const IfaceRow &row : schema)
    for (const MemberRow &member : row.members)
      counts[1 + static_cast<int> (member.kind)]++;
  g_assert_cmpuint (counts[0], ==, 18);
  g_assert_cmpuint (counts[1], ==, 69);
  g_assert_cmpuint (counts[2], ==, 10);
  g_assert_cmpuint (counts[3], ==, 120);
}

static void
test_override_properties (void)
{
  // Each case gives the id to start overriding from and the value the override function must
  // return.
  struct {
    guint (*override) (GObjectClass *, guint);
    GType (*skeleton) (void);
    guint first;
    guint last;
  } cases[] = {
    { kx_gdbus_bearer_override_properties, kx_gdbus_bearer_skeleton_get_type, 1, 9 },
    { kx_gdbus_modem_override_properties, kx_gdbus_modem_skeleton_get_type, 1, 34 },
    { kx_gdbus_modem_oma_override_properties, kx_gdbus_modem_oma_skeleton_get_type, 1, 4 },
    { kx_gdbus_modem_simple_override_properties, kx_gdbus_modem_simple_skeleton_get_type, 1, 0 },
    { kx_gdbus_test_override_properties, kx_gdbus_test_skeleton_get_type, 1, 0 },
    { kx_gdbus_sms_override_properties, kx_gdbus_sms_skeleton_get_type, 10, 25 },
    { kx_gdbus_sim_override_properties, kx_gdbus_sim_skeleton_get_type, 10, 16 },
    { kx_gdbus_org_freedesktop_kolvex1_override_properties,
      kx_gdbus_org_freedesktop_kolvex1_skeleton_get_type, 5, 5 },
  };

  /* A fresh class that implements the interface through its skeleton parent. */
  for (const auto &c : cases) {
    // Sizes are copied from the skeleton so the derived type has room for its parent's class and
    // instance data; the other fields stay zero.
    GTypeInfo info = {};
    GTypeQuery query;
    g_type_query (c.skeleton (), &query);
    info.class_size = query.class_size;
    info.instance_size = query.instance_size;
    /* GObject resets the property handlers of every new class. */
    info.class_init = [] (gpointer klass, gpointer) {
      // Stub handlers, because GObject refuses to install readable or writable properties on a
      // class that has no get_property or set_property.
      G_OBJECT_CLASS (klass)->get_property = [] (GObject *, guint, GValue *, GParamSpec *) {};
      G_OBJECT_CLASS (klass)->set_property = [] (GObject *, guint, const GValue *, GParamSpec *) {};
    };
    // The name is built from the skeleton's type name so that each case registers a distinct type.
    g_autofree gchar *name = g_strdup_printf ("TestOverride%s", g_type_name (c.skeleton ()));
    GType type = g_type_register_static (c.skeleton (), name, &info, GTypeFlags (0));
    // Referencing the class runs class_init, so the stubs are in place before the override
    // function installs properties.
    GObjectClass *klass = G_OBJECT_CLASS (g_type_class_ref (type));
    g_assert_cmpuint (c.override (klass, c.first), ==, c.last);
    g_type_class_unref (klass);
  }
}

int
main (int argc, char **argv)
{
  // Fixed tests come first, then one test per interface whose path uses the hyphenated name and
  // whose data is a pointer to the row inside schema.
  g_test_init (&argc, &argv, NULL);
  g_test_add_func ("/bindings/schema/totals", test_totals);
  g_test_add_func ("/bindings/schema/override-properties", test_override_properties);
  for (const IfaceRow &row : schema) {
    g_autofree gchar *path = g_strdup_printf ("/bindings/schema/%s", row.hyphen);
    g_test_add_data_func (path, &row, test_interface);
  }
  return g_test_run ();
}
