/* The log identity of objects, and the port layer's enumerations. */

#include "kx-log-object.h"
#include "kx-port-enums.h"

/* An object that names itself "ttyUSB0/at" and counts how often it was
 * asked to. */
#define TEST_TYPE_NAMED (test_named_get_type ())
// TestNamed is a final GObject type used only to give KXLogObject an implementation whose
// id-building can be counted.
G_DECLARE_FINAL_TYPE (TestNamed, test_named, TEST, NAMED, GObject)

struct _TestNamed {
  GObject parent;
  // Counts calls to build_id; a fresh object starts at 0 because GObject zero-fills instance
  // memory.
  guint   n_builds;
};

static void test_named_log_object_init (KXLogObjectInterface *iface);

// Registers TestNamed as implementing KXLogObject; test_named_log_object_init fills in the
// interface's build_id slot.
G_DEFINE_TYPE_WITH_CODE (TestNamed, test_named, G_TYPE_OBJECT,
                         G_IMPLEMENT_INTERFACE (KX_TYPE_LOG_OBJECT, test_named_log_object_init))

static char *
test_named_build_id (KXLogObject *object)
{
  // Counts the call before returning a fresh copy of the fixed id.
  TEST_NAMED (object)->n_builds++;
  return g_strdup ("ttyUSB0/at");
}

static void
test_named_log_object_init (KXLogObjectInterface *iface)
{
  iface->build_id = test_named_build_id;
}

static void
test_named_init (TestNamed *)
{
}

static void
test_named_class_init (TestNamedClass *)
{
}

static void
test_identity (void)
{
  // An owner set before the first read becomes a "/" prefix; one set after leaves the already
  // built id. For example, "modem0" then "modem1" still reads "modem0/ttyUSB0/at".
  static const struct {
    const char *owner_before;  /* set before the first read */
    const char *owner_after;   /* set after it */
    const char *id;
  } cases[] = {
    { NULL, NULL, "ttyUSB0/at" },
    { "modem0", NULL, "modem0/ttyUSB0/at" },
    { NULL, "modem0", "ttyUSB0/at" },
    { "modem0", "modem1", "modem0/ttyUSB0/at" },
  };

  g_assert_cmpstr (g_type_name (KX_TYPE_LOG_OBJECT), ==, "KXLogObject");
  for (const auto &c : cases) {
    // A new object per case, so each case's build count starts from zero.
    g_autoptr (TestNamed) object = TEST_NAMED (g_object_new (TEST_TYPE_NAMED, NULL));
    KXLogObject *log_object = KX_LOG_OBJECT (object);

    if (c.owner_before)
      kx_log_object_set_owner_id (log_object, c.owner_before);
    // The first read is the one that makes the object build its id.
    g_assert_cmpstr (kx_log_object_get_id (log_object), ==, c.id);
    if (c.owner_after)
      kx_log_object_set_owner_id (log_object, c.owner_after);
    g_assert_cmpstr (kx_log_object_get_id (log_object), ==, c.id);
    // A third read, so the build count of 1 shows repeated reads use the built id.
    g_assert_cmpstr (kx_log_object_get_id (log_object), ==, c.id);
    /* Built once, however often it is read. */
    g_assert_cmpuint (object->n_builds, ==, 1);
  }
}

static void
test_at_flag_text (void)
{
  // A mask of 0 gives "none", and 32, which matches no flag listed here, gives NULL.
  static const struct {
    guint       mask;
    const char *text;
  } cases[] = {
    { 3, "primary, secondary" },
    { 12, "ppp, gps-control" },
    { 0, "none" },
    { 16, "none-no-generic" },
    { 17, "primary, none-no-generic" },
    { 32, NULL },
  };

  for (const auto &c : cases) {
    // The explicit cast is needed because C++ does not convert guint to an enum implicitly.
    g_autofree char *text = kx_port_serial_at_flag_build_string_from_mask ((KXPortSerialAtFlag) c.mask);
    g_assert_cmpstr (text, ==, c.text);
  }
  g_assert_true (G_TYPE_IS_FLAGS (KX_TYPE_PORT_SERIAL_AT_FLAG));
  g_assert_cmpstr (g_type_name (KX_TYPE_PORT_SERIAL_AT_FLAG), ==, "KXPortSerialAtFlag");
}

static void
test_subsys_and_type_text (void)
{
  // The loops run over G_N_ELEMENTS, NULL included, so the first value past the last name must
  // also give NULL.
  static const char *const subsystems[] = { "unknown", "tty", "net", "usbmisc", "unix", "rpmsg", "wwan", NULL };
  static const char *const types[] = { "unknown", "ignored", "net", "at", "qcdm", "gps", "qmi", "mbim", "audio",
                                       NULL };

  for (guint i = 0; i < G_N_ELEMENTS (subsystems); i++)
    g_assert_cmpstr (kx_port_subsys_get_string ((KXPortSubsys) i), ==, subsystems[i]);
  for (guint i = 0; i < G_N_ELEMENTS (types); i++)
    g_assert_cmpstr (kx_port_type_get_string ((KXPortType) i), ==, types[i]);

  g_assert_cmpstr (g_type_name (KX_TYPE_PORT_SUBSYS), ==, "KXPortSubsys");
  g_assert_cmpstr (g_type_name (KX_TYPE_PORT_TYPE), ==, "KXPortType");
  g_assert_true (G_TYPE_IS_ENUM (KX_TYPE_PORT_TYPE));
}

int
main (int argc, char **argv)
{
  // Must come before the tests are added and run.
  g_test_init (&argc, &argv, NULL);

  g_test_add_func ("/port/log-object/identity", test_identity);
  g_test_add_func ("/port/enums/at-flag-text", test_at_flag_text);
  g_test_add_func ("/port/enums/subsys-and-type-text", test_subsys_and_type_text);

  return g_test_run ();
}
