/* The helper library's own enumeration and flag types. */

#include "kx-helper-enums.h"

namespace {

// One expected value of a type: its number and its nick, and the nick also yields the expected
// value name.
struct Row {
  guint       value;
  const char *nick;
};

// Everything checked for one registered type; rows lists the values in registration order, and the
// first row whose nick is NULL ends the list, which is what the zero-filled rows left over by the
// aggregate initializer hold.
struct TypeCase {
  GType     (*get_type) (void);
  const char *name;
  gboolean    is_flags;
  const char *prefix;
  Row         rows[20];  /* up to a NULL nick */
};

} // namespace

// KX3gppCgev lists 19 rows, one less than the array holds, so even the longest table ends on a
// zero-filled row.
static const TypeCase type_cases[] = {
  { kx_flow_control_get_type, "KXFlowControl", TRUE, "KX_FLOW_CONTROL_",
    { { 0, "unknown" }, { 1, "none" }, { 2, "xon-xoff" }, { 4, "rts-cts" } } },
  { kx_3gpp_cmer_mode_get_type, "KX3gppCmerMode", TRUE, "KX_3GPP_CMER_MODE_",
    { { 0, "none" }, { 1, "discard-urcs" }, { 2, "discard-urcs-if-link-reserved" },
      { 4, "buffer-urcs-if-link-reserved" }, { 8, "forward-urcs" } } },
  { kx_3gpp_cmer_ind_get_type, "KX3gppCmerInd", TRUE, "KX_3GPP_CMER_IND_",
    { { 0, "none" }, { 1, "disable" }, { 2, "enable-not-caused-by-cind" }, { 4, "enable-all" } } },
  { k_x3gpp_cgev_get_type, "KX3gppCgev", FALSE, "KX_3GPP_CGEV_",
    { { 0, "unknown" }, { 1, "nw-detach" }, { 2, "me-detach" }, { 3, "nw-class" }, { 4, "me-class" },
      { 5, "nw-act-primary" }, { 6, "me-act-primary" }, { 7, "nw-act-secondary" },
      { 8, "me-act-secondary" }, { 9, "nw-deact-primary" }, { 10, "me-deact-primary" },
      { 11, "nw-deact-secondary" }, { 12, "me-deact-secondary" }, { 13, "nw-deact-pdp" },
      { 14, "me-deact-pdp" }, { 15, "nw-modify" }, { 16, "me-modify" }, { 17, "reject" },
      { 18, "nw-react" } } },
  { kx_sms_encoding_get_type, "KXSmsEncoding", FALSE, "KX_SMS_ENCODING_",
    { { 0, "unknown" }, { 1, "gsm7" }, { 2, "8bit" }, { 3, "ucs2" } } },
};

static void
test_rows (void)
{
  for (const TypeCase &tc : type_cases) {
    GType type = tc.get_type ();
    // A second call must give the same GType, so the type is registered once however often its
    // getter runs.
    g_assert_cmpuint (type, ==, tc.get_type ());
    g_assert_cmpstr (g_type_name (type), ==, tc.name);
    g_assert_true (tc.is_flags ? G_TYPE_IS_FLAGS (type) : G_TYPE_IS_ENUM (type));

    // Holding a class reference fills in the value tables; g_autoptr releases it at the end of
    // each pass.
    g_autoptr (GTypeClass) klass = (GTypeClass *) g_type_class_ref (type);
    guint n_values = tc.is_flags ? G_FLAGS_CLASS (klass)->n_values : G_ENUM_CLASS (klass)->n_values;
    guint i = 0;
    // Values are compared by position, so the registered order must match the table's order, not
    // just the same set of values.
    for (; i < G_N_ELEMENTS (tc.rows) && tc.rows[i].nick; i++) {
      const Row &row = tc.rows[i];
      const char *name, *nick;
      if (tc.is_flags) {
        const GFlagsValue *v = &G_FLAGS_CLASS (klass)->values[i];
        g_assert_cmpuint (v->value, ==, row.value);
        name = v->value_name;
        nick = v->value_nick;
      } else {
        const GEnumValue *v = &G_ENUM_CLASS (klass)->values[i];
        g_assert_cmpint (v->value, ==, (gint) row.value);
        name = v->value_name;
        nick = v->value_nick;
      }
      g_assert_cmpstr (nick, ==, row.nick);
      // The expected value name is derived from the nick: "xon-xoff" becomes "XON-XOFF", then
      // "XON_XOFF", and with the prefix "KX_FLOW_CONTROL_XON_XOFF".
      g_autofree char *upper = g_ascii_strup (row.nick, -1);
      g_strdelimit (upper, "-", '_');
      g_autofree char *expected_name = g_strconcat (tc.prefix, upper, NULL);
      g_assert_cmpstr (name, ==, expected_name);
    }
    // i counts the listed rows, so a type with an extra value or a missing one fails here.
    g_assert_cmpuint (n_values, ==, i);
  }
}

static void
test_texts (void)
{
  // Mask 0 matches the unknown row as a whole; 6 has no row of its own and is spelled from its
  // bits 2 and 4; 8 sets no known bit and gives NULL.
  const struct { guint mask; const char *text; } flow[] = {
    { 0, "unknown" }, { 1, "none" }, { 6, "xon-xoff, rts-cts" }, { 7, "none, xon-xoff, rts-cts" }, { 8, NULL },
  };
  for (const auto &c : flow) {
    g_autofree char *text = kx_flow_control_build_string_from_mask ((KXFlowControl) c.mask);
    g_assert_cmpstr (text, ==, c.text);
  }
  // For KX3gppCmerInd, 0 is its own row, 5 splits into bits 1 and 4 in bit order, and 16 matches
  // nothing.
  const struct { guint mask; const char *text; } ind[] = {
    { 0, "none" }, { 5, "disable, enable-all" }, { 16, NULL },
  };
  for (const auto &c : ind) {
    g_autofree char *text = kx_3gpp_cmer_ind_build_string_from_mask ((KX3gppCmerInd) c.mask);
    g_assert_cmpstr (text, ==, c.text);
  }
  g_autofree char *mode = kx_3gpp_cmer_mode_build_string_from_mask (KX_3GPP_CMER_MODE_FORWARD_URCS);
  g_assert_cmpstr (mode, ==, "forward-urcs");

  g_assert_cmpstr (k_x3gpp_cgev_get_string (KX_3GPP_CGEV_NW_REACT), ==, "nw-react");
  // 19 is one past the last KX3gppCgev value and -1 is below the first; both give NULL.
  g_assert_cmpstr (k_x3gpp_cgev_get_string ((KX3gppCgev) 19), ==, NULL);
  g_assert_cmpstr (k_x3gpp_cgev_get_string ((KX3gppCgev) -1), ==, NULL);
  g_assert_cmpstr (kx_sms_encoding_get_string (KX_SMS_ENCODING_8BIT), ==, "8bit");
  g_assert_cmpstr (kx_sms_encoding_get_string ((KXSmsEncoding) 4), ==, NULL);
}

int
main (int argc, char **argv)
{
  g_test_init (&argc, &argv, NULL);
  g_test_add_func ("/helper-enums/rows", test_rows);
  g_test_add_func ("/helper-enums/texts", test_texts);
  return g_test_run ();
}
