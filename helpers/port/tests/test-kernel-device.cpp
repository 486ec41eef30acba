/* The kernel device: its virtual operations and neutral values, the typed
 * readers and comparison, through test subclasses backed by tables. */

#include "kx-kernel-device.h"
#include "kx-log-object.h"

#include "kx-test-errors.h"

#include <cstring>

namespace {

/* What a table-backed device reports. Properties, global properties and
 * attributes are "NAME=value" texts, NULL-terminated. */
struct DeviceTable {
  const char        *subsystem = NULL;
  const char        *name = NULL;
  const char        *driver = NULL;
  const char        *sysfs_path = NULL;
  // The table defaults these to 0, whereas a device without these operations reports -1, as
  // test_neutral_values shows.
  gint               interface_class = 0;
  gint               interface_subclass = 0;
  gint               interface_protocol = 0;
  const char        *interface_sysfs_path = NULL;
  const char        *interface_description = NULL;
  const char        *physdev_uid = NULL;
  guint              physdev_vid = 0;
  guint              physdev_pid = 0;
  guint              physdev_revision = 0;
  const char        *physdev_sysfs_path = NULL;
  const char        *physdev_subsystem = NULL;
  const char        *physdev_manufacturer = NULL;
  const char        *physdev_product = NULL;
  // Each list is "NAME=value" rows or NULL. A NULL list makes every lookup in that source miss.
  const char *const *properties = NULL;
  const char *const *global_properties = NULL;
  const char *const *attributes = NULL;
};

} // namespace

/* A device with every operation, answering from its table. */
#define TEST_TYPE_TABLE_DEVICE (test_table_device_get_type ())
G_DECLARE_FINAL_TYPE (TestTableDevice, test_table_device, TEST, TABLE_DEVICE, KXKernelDevice)

struct _TestTableDevice {
  KXKernelDevice     parent;
  // Borrowed: the device never frees the table, so the table must outlive the device.
  const DeviceTable *table;
};

G_DEFINE_TYPE (TestTableDevice, test_table_device, KX_TYPE_KERNEL_DEVICE)

static const DeviceTable *
table_of (KXKernelDevice *self)
{
  // The checked cast assumes self is a TestTableDevice. Every operation below is reached only
  // through this class's vtable.
  return TEST_TABLE_DEVICE (self)->table;
}

static const char *
lookup (const char *const *rows,
        const char        *name)
{
  // A row matches only when the name is followed directly by '='. So "VALUE" does not match
  // "VALUEX=1", and an empty name matches a row that starts with '='.
  gsize len = strlen (name);
  for (; rows && *rows; rows++)
    if (strncmp (*rows, name, len) == 0 && (*rows)[len] == '=')
      return *rows + len + 1;
  return NULL;
}

static void
test_table_device_init (TestTableDevice *)
{
}

static void
test_table_device_class_init (TestTableDeviceClass *klass)
{
  KXKernelDeviceClass *k = KX_KERNEL_DEVICE_CLASS (klass);

  // Captureless lambdas convert to plain function pointers, which is what the class vtable slots
  // hold.
  k->get_subsystem = [] (KXKernelDevice *self) { return table_of (self)->subsystem; };
  k->get_name = [] (KXKernelDevice *self) { return table_of (self)->name; };
  k->get_driver = [] (KXKernelDevice *self) { return table_of (self)->driver; };
  k->get_sysfs_path = [] (KXKernelDevice *self) { return table_of (self)->sysfs_path; };
  k->get_interface_class = [] (KXKernelDevice *self) { return table_of (self)->interface_class; };
  k->get_interface_subclass = [] (KXKernelDevice *self) { return table_of (self)->interface_subclass; };
  k->get_interface_protocol = [] (KXKernelDevice *self) { return table_of (self)->interface_protocol; };
  k->get_interface_sysfs_path = [] (KXKernelDevice *self) { return table_of (self)->interface_sysfs_path; };
  k->get_interface_description = [] (KXKernelDevice *self) { return table_of (self)->interface_description; };
  k->get_physdev_uid = [] (KXKernelDevice *self) { return table_of (self)->physdev_uid; };
  k->get_physdev_vid = [] (KXKernelDevice *self) { return table_of (self)->physdev_vid; };
  k->get_physdev_pid = [] (KXKernelDevice *self) { return table_of (self)->physdev_pid; };
  k->get_physdev_revision = [] (KXKernelDevice *self) { return table_of (self)->physdev_revision; };
  k->get_physdev_sysfs_path = [] (KXKernelDevice *self) { return table_of (self)->physdev_sysfs_path; };
  k->get_physdev_subsystem = [] (KXKernelDevice *self) { return table_of (self)->physdev_subsystem; };
  k->get_physdev_manufacturer = [] (KXKernelDevice *self) { return table_of (self)->physdev_manufacturer; };
  k->get_physdev_product = [] (KXKernelDevice *self) { return table_of (self)->physdev_product; };
  // Equality is by sysfs path alone, via g_strcmp0. Two table devices that both lack a path
  // therefore compare equal.
  k->cmp = [] (KXKernelDevice *a, KXKernelDevice *b) {
    return (gboolean) (g_strcmp0 (table_of (a)->sysfs_path, table_of (b)->sysfs_path) == 0);
  };
  // Presence comes from lookup, so a row "NAME=" with an empty value counts as present.
  k->has_property = [] (KXKernelDevice *self, const gchar *name) {
    return (gboolean) (lookup (table_of (self)->properties, name) != NULL);
  };
  k->get_property = [] (KXKernelDevice *self, const gchar *name) {
    return lookup (table_of (self)->properties, name);
  };
  k->has_global_property = [] (KXKernelDevice *self, const gchar *name) {
    return (gboolean) (lookup (table_of (self)->global_properties, name) != NULL);
  };
  k->get_global_property = [] (KXKernelDevice *self, const gchar *name) {
    return lookup (table_of (self)->global_properties, name);
  };
  k->has_attribute = [] (KXKernelDevice *self, const gchar *name) {
    return (gboolean) (lookup (table_of (self)->attributes, name) != NULL);
  };
  k->get_attribute = [] (KXKernelDevice *self, const gchar *name) {
    return lookup (table_of (self)->attributes, name);
  };
}

static KXKernelDevice *
table_device_new (const DeviceTable *table)
{
  // The table is attached only after g_object_new returns, so nothing may read it during
  // construction.
  TestTableDevice *device = TEST_TABLE_DEVICE (g_object_new (TEST_TYPE_TABLE_DEVICE, NULL));
  device->table = table;
  return KX_KERNEL_DEVICE (device);
}

/* A device that only knows its name, "wwan0". */
#define TEST_TYPE_NAMED_DEVICE (test_named_device_get_type ())
// Overrides get_name only. Every other answer comes from the base class defaults that
// test_neutral_values checks.
G_DECLARE_FINAL_TYPE (TestNamedDevice, test_named_device, TEST, NAMED_DEVICE, KXKernelDevice)

struct _TestNamedDevice {
  KXKernelDevice parent;
};

G_DEFINE_TYPE (TestNamedDevice, test_named_device, KX_TYPE_KERNEL_DEVICE)

static void
test_named_device_init (TestNamedDevice *)
{
}

static void
test_named_device_class_init (TestNamedDeviceClass *klass)
{
  KX_KERNEL_DEVICE_CLASS (klass)->get_name = [] (KXKernelDevice *) { return "wwan0"; };
}

// Values come back as the text after '=', for example "115200" for "ID_KX_TTY_BAUDRATE".
static const char *const usb_properties[] = {
  "ID_KX_PORT_TYPE_AT_PRIMARY=1", "ID_KX_TTY_BAUDRATE=115200", "ID_KX_DEVICE_IGNORE=yes", NULL
};
static const char *const usb_global_properties[] = { "ID_KX_DEVICE_PROCESS=true", NULL };
static const char *const usb_attributes[] = { "bInterfaceNumber=03", "idVendor=1199", NULL };

// Aggregate initialisation is positional, so these values must follow the field order of
// DeviceTable exactly.
static const DeviceTable usb_modem = {
  "tty", "ttyUSB2", "option", "/sys/devices/usb1/1-2/1-2:1.3/ttyUSB2/tty/ttyUSB2",
  255, 66, 1, "/sys/devices/usb1/1-2/1-2:1.3", "Sierra Wireless AT",
  "/sys/devices/usb1/1-2", 0x1199, 0x68c0, 0x0006, "/sys/devices/usb1/1-2", "usb", "Sierra Wireless",
  "MC7304", usb_properties, usb_global_properties, usb_attributes,
};

static void
test_neutral_values (void)
{
  // The log id test below expects the name to serve as the id when the device has a name.
  g_autoptr (KXKernelDevice) device = KX_KERNEL_DEVICE (g_object_new (TEST_TYPE_NAMED_DEVICE, NULL));

  g_assert_cmpstr (kx_kernel_device_get_name (device), ==, "wwan0");
  g_assert_cmpstr (kx_log_object_get_id (KX_LOG_OBJECT (device)), ==, "wwan0");

  // Every getter in one list shares a signature. The class overrides none of them, so each must
  // give the base class's neutral answer.
  for (auto get : { kx_kernel_device_get_subsystem, kx_kernel_device_get_driver, kx_kernel_device_get_sysfs_path,
                    kx_kernel_device_get_interface_sysfs_path, kx_kernel_device_get_interface_description,
                    kx_kernel_device_get_physdev_uid, kx_kernel_device_get_physdev_sysfs_path,
                    kx_kernel_device_get_physdev_subsystem, kx_kernel_device_get_physdev_manufacturer,
                    kx_kernel_device_get_physdev_product })
    g_assert_null (get (device));
  // The interface numbers use -1, not 0, for "unknown".
  for (auto get : { kx_kernel_device_get_interface_class, kx_kernel_device_get_interface_subclass,
                    kx_kernel_device_get_interface_protocol })
    g_assert_cmpint (get (device), ==, -1);
  for (auto get : { kx_kernel_device_get_physdev_vid, kx_kernel_device_get_physdev_pid,
                    kx_kernel_device_get_physdev_revision })
    g_assert_cmpuint (get (device), ==, 0);
  for (auto has : { kx_kernel_device_has_property, kx_kernel_device_has_global_property,
                    kx_kernel_device_has_attribute })
    g_assert_false (has (device, "ID_KX_PORT_TYPE_AT_PRIMARY"));
  for (auto get : { kx_kernel_device_get_property, kx_kernel_device_get_global_property,
                    kx_kernel_device_get_attribute })
    g_assert_null (get (device, "ID_KX_PORT_TYPE_AT_PRIMARY"));
  // The typed readers must also fall back to FALSE and 0 when the named value is missing.
  g_assert_false (kx_kernel_device_get_property_as_boolean (device, "ID_KX_PORT_TYPE_AT_PRIMARY"));
  g_assert_cmpint (kx_kernel_device_get_attribute_as_int (device, "bInterfaceNumber"), ==, 0);
  /* No cmp in the class: never equal, not even to itself. */
  g_assert_false (kx_kernel_device_cmp (device, device));
}

static void
test_table_values (void)
{
  // Points at the static table, which outlives the device.
  g_autoptr (KXKernelDevice) device = table_device_new (&usb_modem);

  g_assert_cmpstr (kx_kernel_device_get_subsystem (device), ==, "tty");
  g_assert_cmpstr (kx_kernel_device_get_name (device), ==, "ttyUSB2");
  g_assert_cmpstr (kx_kernel_device_get_driver (device), ==, "option");
  g_assert_cmpstr (kx_kernel_device_get_sysfs_path (device), ==, usb_modem.sysfs_path);
  g_assert_cmpint (kx_kernel_device_get_interface_class (device), ==, 255);
  g_assert_cmpint (kx_kernel_device_get_interface_subclass (device), ==, 66);
  g_assert_cmpint (kx_kernel_device_get_interface_protocol (device), ==, 1);
  g_assert_cmpstr (kx_kernel_device_get_interface_sysfs_path (device), ==, "/sys/devices/usb1/1-2/1-2:1.3");
  g_assert_cmpstr (kx_kernel_device_get_interface_description (device), ==, "Sierra Wireless AT");
  g_assert_cmpstr (kx_kernel_device_get_physdev_uid (device), ==, "/sys/devices/usb1/1-2");
  g_assert_cmpuint (kx_kernel_device_get_physdev_vid (device), ==, 0x1199);
  g_assert_cmpuint (kx_kernel_device_get_physdev_pid (device), ==, 0x68c0);
  g_assert_cmpuint (kx_kernel_device_get_physdev_revision (device), ==, 6);
  g_assert_cmpstr (kx_kernel_device_get_physdev_sysfs_path (device), ==, "/sys/devices/usb1/1-2");
  g_assert_cmpstr (kx_kernel_device_get_physdev_subsystem (device), ==, "usb");
  g_assert_cmpstr (kx_kernel_device_get_physdev_manufacturer (device), ==, "Sierra Wireless");
  g_assert_cmpstr (kx_kernel_device_get_physdev_product (device), ==, "MC7304");

  // Properties and global properties are separate sources. ID_KX_DEVICE_PROCESS exists only in the
  // global list, so has_property must not see it.
  g_assert_true (kx_kernel_device_has_property (device, "ID_KX_TTY_BAUDRATE"));
  g_assert_false (kx_kernel_device_has_property (device, "ID_KX_DEVICE_PROCESS"));
  g_assert_true (kx_kernel_device_has_global_property (device, "ID_KX_DEVICE_PROCESS"));
  g_assert_true (kx_kernel_device_has_attribute (device, "idVendor"));
  g_assert_cmpstr (kx_kernel_device_get_attribute (device, "idVendor"), ==, "1199");
  g_assert_cmpstr (kx_log_object_get_id (KX_LOG_OBJECT (device)), ==, "ttyUSB2");
}

/* One text through the three readers, from each of the three sources. */
static void
test_typed_readers (void)
{
  // Each case gives the text and the expected result from the boolean, decimal and hex readers.
  static const struct {
    const char *text;
    gboolean    boolean;
    gint        decimal;
    guint       hex;
  } cases[] = {
    { "yes", TRUE, 0, 0 },
    { "YES", TRUE, 0, 0 },
    { "true", TRUE, 0, 0 },
    { "1", TRUE, 1, 1 },
    { "no", FALSE, 0, 0 },
    { "0", FALSE, 0, 0 },
    { "maybe", FALSE, 0, 0 },
    { "1a", FALSE, 0, 26 },
    { "-5", FALSE, -5, 0 },
    { "115200", FALSE, 115200, 0x115200 },
    { "", FALSE, 0, 0 },
    { NULL, FALSE, 0, 0 },  /* missing */
  };

  for (const auto &c : cases) {
    // For the missing case the single row is "OTHER=1", so the list is not empty, yet VALUE is
    // absent from it.
    g_autofree char *row = c.text ? g_strdup_printf ("VALUE=%s", c.text) : g_strdup ("OTHER=1");
    const char *const rows[] = { row, NULL };
    // Designated initialisers leave every other field NULL or 0. The same row list feeds all three
    // sources, so all three reader families must agree.
    const DeviceTable table = { .properties = rows, .global_properties = rows, .attributes = rows };
    // Declared after rows and table, so it is destroyed before them, at the end of each iteration,
    // while the table it borrows is still alive.
    g_autoptr (KXKernelDevice) device = table_device_new (&table);

    g_assert_cmpint (kx_kernel_device_get_property_as_boolean (device, "VALUE"), ==, c.boolean);
    g_assert_cmpint (kx_kernel_device_get_property_as_int (device, "VALUE"), ==, c.decimal);
    g_assert_cmpuint (kx_kernel_device_get_property_as_int_hex (device, "VALUE"), ==, c.hex);
    g_assert_cmpint (kx_kernel_device_get_global_property_as_boolean (device, "VALUE"), ==, c.boolean);
    g_assert_cmpint (kx_kernel_device_get_global_property_as_int (device, "VALUE"), ==, c.decimal);
    g_assert_cmpuint (kx_kernel_device_get_global_property_as_int_hex (device, "VALUE"), ==, c.hex);
    g_assert_cmpint (kx_kernel_device_get_attribute_as_boolean (device, "VALUE"), ==, c.boolean);
    g_assert_cmpint (kx_kernel_device_get_attribute_as_int (device, "VALUE"), ==, c.decimal);
    g_assert_cmpuint (kx_kernel_device_get_attribute_as_int_hex (device, "VALUE"), ==, c.hex);
  }
}

static void
test_cmp (void)
{
  // A different sysfs path from usb_modem, so a comparison against it must fail.
  static const DeviceTable other_port = { .name = "ttyUSB3", .sysfs_path = "/sys/devices/usb1/1-2/ttyUSB3" };
  static const DeviceTable named_wwan0 = { .name = "wwan0" };
  g_autoptr (KXKernelDevice) a = table_device_new (&usb_modem);
  g_autoptr (KXKernelDevice) b = table_device_new (&usb_modem);
  g_autoptr (KXKernelDevice) c = table_device_new (&other_port);
  g_autoptr (KXKernelDevice) table_wwan0 = table_device_new (&named_wwan0);
  g_autoptr (KXKernelDevice) named_wwan0_device = KX_KERNEL_DEVICE (g_object_new (TEST_TYPE_NAMED_DEVICE, NULL));

  // Two separate objects over one table share a sysfs path, and so compare equal.
  g_assert_true (kx_kernel_device_cmp (a, b));
  g_assert_false (kx_kernel_device_cmp (a, c));
  /* Same name, different classes: never equal, whichever class asks. */
  g_assert_false (kx_kernel_device_cmp (table_wwan0, named_wwan0_device));
  g_assert_false (kx_kernel_device_cmp (named_wwan0_device, table_wwan0));
}

static void
test_attribute_of_nothing (void)
{
  // The pattern must match the critical raised by the precondition check for NULL. The lambda's
  // result is then handed back for checking.
  const char *value = kx::test::assert_critical ("*kx_kernel_device_get_attribute: assertion 'KX_IS_KERNEL_DEVICE (self)' failed", [] {
    return kx_kernel_device_get_attribute (NULL, "idVendor");
  });
  g_assert_null (value);

  gboolean has = kx::test::assert_critical ("*kx_kernel_device_has_attribute: assertion 'KX_IS_KERNEL_DEVICE (self)' failed", [] {
    return kx_kernel_device_has_attribute (NULL, "idVendor");
  });
  // A failed precondition yields FALSE, just as the getter above yields NULL.
  g_assert_false (has);
}

int
main (int argc, char **argv)
{
  // Must run before any test is added or run. It also parses GLib test options from the command
  // line.
  g_test_init (&argc, &argv, NULL);

  g_test_add_func ("/port/kernel-device/neutral-values", test_neutral_values);
  g_test_add_func ("/port/kernel-device/table-values", test_table_values);
  g_test_add_func ("/port/kernel-device/typed-readers", test_typed_readers);
  g_test_add_func ("/port/kernel-device/cmp", test_cmp);
  g_test_add_func ("/port/kernel-device/attribute-of-nothing", test_attribute_of_nothing);

  return g_test_run ();
}
