/* The port base: what a port is, its "connected" flag, its kernel device
 * and its log identity. */

#include "kx-kernel-device.h"
#include "kx-port.h"

#include "kx-test-errors.h"
#include "kx-test-log-capture.h"

#include <string>

// A concrete subclass of KXKernelDevice with no behaviour of its own, so a test can create a
// kernel device to hand to a port.
#define TEST_TYPE_DEVICE (test_device_get_type ())
G_DECLARE_FINAL_TYPE (TestDevice, test_device, TEST, DEVICE, KXKernelDevice)

struct _TestDevice {
  KXKernelDevice parent;
};

G_DEFINE_TYPE (TestDevice, test_device, KX_TYPE_KERNEL_DEVICE)

static void
test_device_init (TestDevice *)
{
}

static void
test_device_class_init (TestDeviceClass *)
{
}

// Builds a port from its construct properties. The enum values go through the variadic list as
// guint, and the list must end with NULL.
static KXPort *
port_new (const char *device,
          KXPortSubsys subsys,
          KXPortType   type)
{
  return KX_PORT (g_object_new (KX_TYPE_PORT, "device", device, "subsys", (guint) subsys, "type", (guint) type,
                                NULL));
}

static void
test_identity (void)
{
  // The expected log id is the device name, a slash, then the port type in lower case. For
  // example, "ttyACM0" with QCDM gives "ttyACM0/qcdm".
  static const struct {
    const char  *device;
    KXPortSubsys subsys;
    KXPortType   type;
    const char  *id;
  } cases[] = {
    { "ttyACM0", KX_PORT_SUBSYS_TTY, KX_PORT_TYPE_QCDM, "ttyACM0/qcdm" },
    { "ttyUSB2", KX_PORT_SUBSYS_TTY, KX_PORT_TYPE_AT, "ttyUSB2/at" },
    { "wwan0", KX_PORT_SUBSYS_NET, KX_PORT_TYPE_NET, "wwan0/net" },
    { "abstract:port0:42", KX_PORT_SUBSYS_UNIX, KX_PORT_TYPE_UNKNOWN, "abstract:port0:42/unknown" },
  };

  // Each port must return its construct values unchanged and start disconnected.
  for (const auto &c : cases) {
    g_autoptr (KXPort) port = port_new (c.device, c.subsys, c.type);
    g_assert_cmpstr (kx_port_get_device (port), ==, c.device);
    g_assert_cmpuint (kx_port_get_subsys (port), ==, c.subsys);
    g_assert_cmpuint (kx_port_get_port_type (port), ==, c.type);
    g_assert_false (kx_port_get_connected (port));
    g_assert_cmpstr (kx_log_object_get_id (KX_LOG_OBJECT (port)), ==, c.id);
  }
  // The type is registered as "KXPort" and is not abstract, which is why port_new can instantiate
  // it directly.
  g_assert_cmpstr (g_type_name (KX_TYPE_PORT), ==, "KXPort");
  g_assert_false (G_TYPE_IS_ABSTRACT (KX_TYPE_PORT));
}

static void
test_connected (void)
{
  g_autoptr (KXPort) port = port_new ("ttyUSB0", KX_PORT_SUBSYS_TTY, KX_PORT_TYPE_AT);
  // Collects the name of each notified property, each followed by a space, so the string shows
  // both the order and the count of notifications.
  std::string notified;
  kx::test::LogCapture log;

  g_signal_connect (port, "notify", G_CALLBACK (+[] (GObject *, GParamSpec *pspec, gpointer data) {
    *static_cast<std::string *> (data) += std::string (pspec->name) + " ";
  }), &notified);

  // The port starts disconnected, so setting FALSE changes nothing: no notify and no log line.
  kx_port_set_connected (port, FALSE);
  g_assert_cmpstr (notified.c_str (), ==, "");
  g_assert_cmpuint (log.count (), ==, 0);

  kx_port_set_connected (port, TRUE);
  g_assert_cmpstr (notified.c_str (), ==, "connected ");
  g_assert_true (kx_port_get_connected (port));
  log.assert_has ("port now connected");

  // Setting the same value again emits no second notify.
  kx_port_set_connected (port, TRUE);
  g_assert_cmpstr (notified.c_str (), ==, "connected ");

  kx_port_set_connected (port, FALSE);
  g_assert_cmpstr (notified.c_str (), ==, "connected connected ");
  log.assert_has ("port now disconnected");
  // Only the two real changes were logged.
  g_assert_cmpuint (log.count (), ==, 2);

  /* Through the property: stored and notified, not logged. */
  g_object_set (port, "connected", TRUE, NULL);
  // Setting through g_object_set stores the value and notifies, but the log count stays at 2.
  g_assert_true (kx_port_get_connected (port));
  g_assert_cmpstr (notified.c_str (), ==, "connected connected connected ");
  g_assert_cmpuint (log.count (), ==, 2);
}

static void
test_kernel_device (void)
{
  g_autoptr (KXPort) port = port_new ("ttyUSB0", KX_PORT_SUBSYS_TTY, KX_PORT_TYPE_AT);
  // The test holds the device's only reference at this point.
  KXKernelDevice *device = KX_KERNEL_DEVICE (g_object_new (TEST_TYPE_DEVICE, NULL));
  GWeakRef weak;

  // The weak ref reports when the device is finalized, without keeping it alive.
  g_weak_ref_init (&weak, device);
  g_assert_null (kx_port_peek_kernel_device (port));
  g_object_set (port, "kernel-device", device, NULL);
  g_assert_true (kx_port_peek_kernel_device (port) == device);
  /* Peeking adds no reference: the port's is the only one left. */
  g_object_unref (device);
  g_assert_true (kx_port_peek_kernel_device (port) == device);
  // Freeing the port drops its reference, which is the last one, so the weak ref must then yield
  // NULL.
  g_clear_object (&port);
  GObject *gone = G_OBJECT (g_weak_ref_get (&weak));
  g_assert_null (gone);
  g_weak_ref_clear (&weak);
}

static void
test_kernel_device_twice (void)
{
  // Setting "kernel-device" a second time must hit the assertion that none is set yet; the pattern
  // is a glob over the abort message.
  kx::test::assert_aborts ("*assertion failed: (!self->priv->kernel_device)*", [] {
    KXPort *port = port_new ("ttyUSB0", KX_PORT_SUBSYS_TTY, KX_PORT_TYPE_AT);
    KXKernelDevice *device = KX_KERNEL_DEVICE (g_object_new (TEST_TYPE_DEVICE, NULL));
    g_object_set (port, "kernel-device", device, NULL);
    g_object_set (port, "kernel-device", device, NULL);
  });
}

static void
test_not_a_port (void)
{
  // A plain GObject cast to KXPort fails the type check that each accessor makes on self.
  g_autoptr (GObject) object = G_OBJECT (g_object_new (G_TYPE_OBJECT, NULL));
  KXPort *not_port = (KXPort *) object;

  // assert_critical returns the lambda's value, and the failed check makes the getter return NULL.
  const char *device = kx::test::assert_critical ("*kx_port_get_device: assertion 'KX_IS_PORT (self)' failed", [&] {
    return kx_port_get_device (not_port);
  });
  g_assert_null (device);
  // A NULL self also fails the KX_IS_PORT check, and the getter returns FALSE.
  gboolean connected = kx::test::assert_critical ("*kx_port_get_connected: assertion 'KX_IS_PORT (self)' failed", [] {
    return kx_port_get_connected (NULL);
  });
  g_assert_false (connected);
  kx::test::assert_critical ("*kx_port_set_connected: assertion 'KX_IS_PORT (self)' failed", [] {
    kx_port_set_connected (NULL, TRUE);
  });
}

int
main (int argc, char **argv)
{
  kx::test::init_verbose (&argc, &argv);

  g_test_add_func ("/port/base/identity", test_identity);
  g_test_add_func ("/port/base/connected", test_connected);
  g_test_add_func ("/port/base/kernel-device", test_kernel_device);
  g_test_add_func ("/port/base/kernel-device-twice", test_kernel_device_twice);
  g_test_add_func ("/port/base/not-a-port", test_not_a_port);

  // Returns the exit status of the registered tests.
  return g_test_run ();
}
