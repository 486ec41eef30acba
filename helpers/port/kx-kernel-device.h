/*
 * Declares a derivable GObject whose class structure is a table of optional operations, one for
 * each fact about the device. Each public function looks up its slot in the instance's class and
 * either calls it or returns the neutral value, so a subclass fills in only what its source knows.
 * The typed readers sit on top of the three text lookups and convert what those return. The log
 * identity of a device is its name, taken from get_name.
 */
#pragma once

/* The kernel device behind a port: subsystem, name and driver, the USB
 * interface and the physical device, udev-style properties and sysfs
 * attributes. Abstract: a subclass supplies the values for its source of
 * device information, and an operation it leaves out gives a neutral value
 * (NULL, -1, 0 or FALSE). Every text returned is borrowed from the device. */

#include <glib-object.h>

G_BEGIN_DECLS

#define KX_TYPE_KERNEL_DEVICE (kx_kernel_device_get_type ())
G_DECLARE_DERIVABLE_TYPE (KXKernelDevice, kx_kernel_device, KX, KERNEL_DEVICE, GObject)

struct _KXKernelDeviceClass {
  /* Must come first, so the class can be used as a GObjectClass. */
  GObjectClass parent_class;

  /* Text slots hand out text the device keeps; the public getters pass it through as it is, NULL
     included. */
  const gchar * (*get_subsystem)             (KXKernelDevice *self);
  const gchar * (*get_name)                  (KXKernelDevice *self);
  const gchar * (*get_driver)                (KXKernelDevice *self);
  const gchar * (*get_sysfs_path)            (KXKernelDevice *self);
  /* The interface class, subclass and protocol are the only slots whose fallback is -1. */
  gint          (*get_interface_class)       (KXKernelDevice *self);
  gint          (*get_interface_subclass)    (KXKernelDevice *self);
  gint          (*get_interface_protocol)    (KXKernelDevice *self);
  const gchar * (*get_interface_sysfs_path)  (KXKernelDevice *self);
  const gchar * (*get_interface_description) (KXKernelDevice *self);
  const gchar * (*get_physdev_uid)           (KXKernelDevice *self);
  /* The physical device's numeric identifiers fall back to 0 when the slot is absent. */
  guint         (*get_physdev_vid)           (KXKernelDevice *self);
  guint         (*get_physdev_pid)           (KXKernelDevice *self);
  guint         (*get_physdev_revision)      (KXKernelDevice *self);
  const gchar * (*get_physdev_sysfs_path)    (KXKernelDevice *self);
  const gchar * (*get_physdev_subsystem)     (KXKernelDevice *self);
  const gchar * (*get_physdev_manufacturer)  (KXKernelDevice *self);
  const gchar * (*get_physdev_product)       (KXKernelDevice *self);
  /* kx_kernel_device_cmp calls it only for two devices of one concrete type, so both can be cast
     to the subclass. */
  gboolean      (*cmp)                       (KXKernelDevice *self, KXKernelDevice *other);
  /* Each lookup slot receives the name exactly as the caller passed it; has_ and get_ are separate
     slots, so a subclass may fill one and not the other. */
  gboolean      (*has_property)              (KXKernelDevice *self, const gchar *property);
  const gchar * (*get_property)              (KXKernelDevice *self, const gchar *property);
  gboolean      (*has_global_property)       (KXKernelDevice *self, const gchar *property);
  const gchar * (*get_global_property)       (KXKernelDevice *self, const gchar *property);
  /* The sysfs attribute slots are reached only after the public function has checked that self is
     a kernel device. */
  gboolean      (*has_attribute)             (KXKernelDevice *self, const gchar *attribute);
  const gchar * (*get_attribute)             (KXKernelDevice *self, const gchar *attribute);
};

/* Precondition: self must be a live KXKernelDevice, because these getters dispatch through its
   class without checking it. */
const gchar *kx_kernel_device_get_subsystem             (KXKernelDevice *self);
const gchar *kx_kernel_device_get_name                  (KXKernelDevice *self);
const gchar *kx_kernel_device_get_driver                (KXKernelDevice *self);
const gchar *kx_kernel_device_get_sysfs_path            (KXKernelDevice *self);
gint         kx_kernel_device_get_interface_class       (KXKernelDevice *self);
gint         kx_kernel_device_get_interface_subclass    (KXKernelDevice *self);
gint         kx_kernel_device_get_interface_protocol    (KXKernelDevice *self);
const gchar *kx_kernel_device_get_interface_sysfs_path  (KXKernelDevice *self);
const gchar *kx_kernel_device_get_interface_description (KXKernelDevice *self);
const gchar *kx_kernel_device_get_physdev_uid           (KXKernelDevice *self);
guint        kx_kernel_device_get_physdev_vid           (KXKernelDevice *self);
guint        kx_kernel_device_get_physdev_pid           (KXKernelDevice *self);
guint        kx_kernel_device_get_physdev_revision      (KXKernelDevice *self);
const gchar *kx_kernel_device_get_physdev_sysfs_path    (KXKernelDevice *self);
const gchar *kx_kernel_device_get_physdev_subsystem     (KXKernelDevice *self);
const gchar *kx_kernel_device_get_physdev_manufacturer  (KXKernelDevice *self);
const gchar *kx_kernel_device_get_physdev_product       (KXKernelDevice *self);

/* TRUE only for two devices of exactly the same class that its cmp calls
 * equal. */
gboolean     kx_kernel_device_cmp                       (KXKernelDevice *a, KXKernelDevice *b);

/* The lookups dispatch like the getters; with no slot, has_ gives FALSE and get_ gives NULL. */
gboolean     kx_kernel_device_has_property              (KXKernelDevice *self, const gchar *property);
const gchar *kx_kernel_device_get_property              (KXKernelDevice *self, const gchar *property);
gboolean     kx_kernel_device_has_global_property       (KXKernelDevice *self, const gchar *property);
const gchar *kx_kernel_device_get_global_property       (KXKernelDevice *self, const gchar *property);
/* These two alone return FALSE or NULL at once for an argument that is not a kernel device. */
gboolean     kx_kernel_device_has_attribute             (KXKernelDevice *self, const gchar *attribute);
const gchar *kx_kernel_device_get_attribute             (KXKernelDevice *self, const gchar *attribute);

/* Typed readers: 0 (FALSE) when the value is missing or does not parse.
 * Booleans read "yes", "true" or "1" (any case) as TRUE; _int reads signed
 * decimal, _int_hex unsigned hexadecimal. */
gboolean     kx_kernel_device_get_property_as_boolean        (KXKernelDevice *self, const gchar *property);
/* A property of "12" gives 12, while a missing or non-numeric one gives 0, so 0 cannot distinguish
   absent from zero. */
gint         kx_kernel_device_get_property_as_int            (KXKernelDevice *self, const gchar *property);
guint        kx_kernel_device_get_property_as_int_hex        (KXKernelDevice *self, const gchar *property);
gboolean     kx_kernel_device_get_global_property_as_boolean (KXKernelDevice *self, const gchar *property);
gint         kx_kernel_device_get_global_property_as_int     (KXKernelDevice *self, const gchar *property);
guint        kx_kernel_device_get_global_property_as_int_hex (KXKernelDevice *self, const gchar *property);
/* The attribute readers take their text from kx_kernel_device_get_attribute and so share its
   argument check. */
gboolean     kx_kernel_device_get_attribute_as_boolean       (KXKernelDevice *self, const gchar *attribute);
gint         kx_kernel_device_get_attribute_as_int           (KXKernelDevice *self, const gchar *attribute);
guint        kx_kernel_device_get_attribute_as_int_hex       (KXKernelDevice *self, const gchar *attribute);

G_END_DECLS
