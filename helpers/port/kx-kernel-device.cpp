/* The abstract kernel device: every value comes from the subclass, with a
 * neutral value where the subclass has none. */

#include "kx-kernel-device.h"

#include "kx-log-object.h"
#include "kx-nick-parse.h"
#include "kx-number-parse.h"
#include "kx-precondition-private.h"

// Declared ahead because the type-definition macro below names it before its body.
static void kx_kernel_device_log_object_init (KXLogObjectInterface *iface);

// Abstract, so only a subclass can be instantiated; every device also implements the log-object
// interface, whose identity kx_kernel_device_build_id supplies.
G_DEFINE_ABSTRACT_TYPE_WITH_CODE (KXKernelDevice, kx_kernel_device, G_TYPE_OBJECT,
                                  G_IMPLEMENT_INTERFACE (KX_TYPE_LOG_OBJECT,
                                                         kx_kernel_device_log_object_init))

static void
kx_kernel_device_init (KXKernelDevice *)
{
}

// Leaves every virtual slot NULL, so each public function below answers with its neutral value
// until a subclass fills that slot in.
static void
kx_kernel_device_class_init (KXKernelDeviceClass *)
{
}

// The log identity is a copy of the device name, since build_id hands a new text to its caller.
// With no get_name, or a name of NULL, there is no identity: kx_log_object_get_id then stores
// nothing and asks again on the next call.
static char *
kx_kernel_device_build_id (KXLogObject *self)
{
  KXKernelDeviceClass *klass = KX_KERNEL_DEVICE_GET_CLASS (self);
  return klass->get_name ? g_strdup (klass->get_name (KX_KERNEL_DEVICE (self))) : NULL;
}

static void
kx_kernel_device_log_object_init (KXLogObjectInterface *iface)
{
  // The interface's one slot.
  iface->build_id = kx_kernel_device_build_id;
}

/* One public function per virtual operation: the class's, or the neutral
 * value. */
#define KX_KERNEL_DEVICE_GETTER(type, fn, op, neutral)                  \
  type                                                                  \
  fn (KXKernelDevice *self)                                             \
  {                                                                     \
    KXKernelDeviceClass *klass = KX_KERNEL_DEVICE_GET_CLASS (self);     \
    return klass->op ? klass->op (self) : (neutral);                    \
  }

// The same dispatch as the getters, for operations keyed by a name; the name reaches the subclass
// unchanged and unchecked.
#define KX_KERNEL_DEVICE_LOOKUP(type, fn, op, neutral)                  \
  type                                                                  \
  fn (KXKernelDevice *self, const gchar *name)                          \
  {                                                                     \
    KXKernelDeviceClass *klass = KX_KERNEL_DEVICE_GET_CLASS (self);     \
    return klass->op ? klass->op (self, name) : (neutral);              \
  }

// Neutral values follow the result type: NULL for text, -1 for the interface class numbers, 0 for
// the vendor, product and revision numbers, and FALSE for the has_ lookups.
KX_KERNEL_DEVICE_GETTER (const gchar *, kx_kernel_device_get_subsystem, get_subsystem, NULL)
KX_KERNEL_DEVICE_GETTER (const gchar *, kx_kernel_device_get_name, get_name, NULL)
KX_KERNEL_DEVICE_GETTER (const gchar *, kx_kernel_device_get_driver, get_driver, NULL)
KX_KERNEL_DEVICE_GETTER (const gchar *, kx_kernel_device_get_sysfs_path, get_sysfs_path, NULL)
KX_KERNEL_DEVICE_GETTER (gint, kx_kernel_device_get_interface_class, get_interface_class, -1)
KX_KERNEL_DEVICE_GETTER (gint, kx_kernel_device_get_interface_subclass, get_interface_subclass, -1)
KX_KERNEL_DEVICE_GETTER (gint, kx_kernel_device_get_interface_protocol, get_interface_protocol, -1)
KX_KERNEL_DEVICE_GETTER (const gchar *, kx_kernel_device_get_interface_sysfs_path, get_interface_sysfs_path, NULL)
KX_KERNEL_DEVICE_GETTER (const gchar *, kx_kernel_device_get_interface_description, get_interface_description, NULL)
KX_KERNEL_DEVICE_GETTER (const gchar *, kx_kernel_device_get_physdev_uid, get_physdev_uid, NULL)
KX_KERNEL_DEVICE_GETTER (guint, kx_kernel_device_get_physdev_vid, get_physdev_vid, 0)
KX_KERNEL_DEVICE_GETTER (guint, kx_kernel_device_get_physdev_pid, get_physdev_pid, 0)
KX_KERNEL_DEVICE_GETTER (guint, kx_kernel_device_get_physdev_revision, get_physdev_revision, 0)
KX_KERNEL_DEVICE_GETTER (const gchar *, kx_kernel_device_get_physdev_sysfs_path, get_physdev_sysfs_path, NULL)
KX_KERNEL_DEVICE_GETTER (const gchar *, kx_kernel_device_get_physdev_subsystem, get_physdev_subsystem, NULL)
KX_KERNEL_DEVICE_GETTER (const gchar *, kx_kernel_device_get_physdev_manufacturer, get_physdev_manufacturer, NULL)
KX_KERNEL_DEVICE_GETTER (const gchar *, kx_kernel_device_get_physdev_product, get_physdev_product, NULL)
KX_KERNEL_DEVICE_LOOKUP (gboolean, kx_kernel_device_has_property, has_property, FALSE)
KX_KERNEL_DEVICE_LOOKUP (const gchar *, kx_kernel_device_get_property, get_property, NULL)
KX_KERNEL_DEVICE_LOOKUP (gboolean, kx_kernel_device_has_global_property, has_global_property, FALSE)
KX_KERNEL_DEVICE_LOOKUP (const gchar *, kx_kernel_device_get_global_property, get_global_property, NULL)

gboolean
kx_kernel_device_cmp (KXKernelDevice *a,
                      KXKernelDevice *b)
{
  // Devices of different concrete types are never equal, so a subclass's cmp, called from here,
  // receives only two objects of its own class.
  if (G_OBJECT_TYPE (a) != G_OBJECT_TYPE (b))
    return FALSE;
  KXKernelDeviceClass *klass = KX_KERNEL_DEVICE_GET_CLASS (a);
  // Without a cmp, even a device compared with itself is unequal.
  return klass->cmp ? klass->cmp (a, b) : FALSE;
}

/* The attribute readers alone check their argument. */
gboolean
kx_kernel_device_has_attribute (KXKernelDevice *self,
                                const gchar    *attribute)
{
  // The check runs before the class lookup, which would otherwise read the class of whatever
  // pointer was passed.
  KX_RETURN_VAL_IF_FAIL (KX_IS_KERNEL_DEVICE (self), FALSE);
  KXKernelDeviceClass *klass = KX_KERNEL_DEVICE_GET_CLASS (self);
  return klass->has_attribute ? klass->has_attribute (self, attribute) : FALSE;
}

const gchar *
kx_kernel_device_get_attribute (KXKernelDevice *self,
                                const gchar    *attribute)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_KERNEL_DEVICE (self), NULL);
  KXKernelDeviceClass *klass = KX_KERNEL_DEVICE_GET_CLASS (self);
  return klass->get_attribute ? klass->get_attribute (self, attribute) : NULL;
}

/* Conversions of the typed readers: 0 for a missing or unparsable text. */

static gboolean
text_as_boolean (const gchar *text)
{
  // A missing value is FALSE without consulting the parser, whose second argument is left NULL.
  return text ? kx_common_get_boolean_from_string (text, NULL) : FALSE;
}

static gint
text_as_int (const gchar *text)
{
  // value is returned only after a successful parse, so a failed one gives 0 whatever the parser
  // left in it.
  gint value = 0;
  return text && kx_get_int_from_str (text, &value) ? value : 0;
}

static guint
text_as_int_hex (const gchar *text)
{
  // Text such as "1a2b" gives 6699; missing or unparsable text gives 0, which cannot be told apart
  // from a real zero.
  guint value = 0;
  return text && kx_get_uint_from_hex_str (text, &value) ? value : 0;
}

// Builds the boolean, decimal and hexadecimal readers over one text source; the text is borrowed
// from the device and only read, never freed.
#define KX_KERNEL_DEVICE_TYPED_READERS(source, as_boolean, as_int, as_int_hex) \
  gboolean as_boolean (KXKernelDevice *self, const gchar *name)                \
  { return text_as_boolean (source (self, name)); }                            \
  gint as_int (KXKernelDevice *self, const gchar *name)                        \
  { return text_as_int (source (self, name)); }                                \
  guint as_int_hex (KXKernelDevice *self, const gchar *name)                   \
  { return text_as_int_hex (source (self, name)); }

// Three sources make nine readers; only the attribute readers gain an argument check, which they
// take from kx_kernel_device_get_attribute.
KX_KERNEL_DEVICE_TYPED_READERS (kx_kernel_device_get_property,
                                kx_kernel_device_get_property_as_boolean,
                                kx_kernel_device_get_property_as_int,
                                kx_kernel_device_get_property_as_int_hex)
KX_KERNEL_DEVICE_TYPED_READERS (kx_kernel_device_get_global_property,
                                kx_kernel_device_get_global_property_as_boolean,
                                kx_kernel_device_get_global_property_as_int,
                                kx_kernel_device_get_global_property_as_int_hex)
KX_KERNEL_DEVICE_TYPED_READERS (kx_kernel_device_get_attribute,
                                kx_kernel_device_get_attribute_as_boolean,
                                kx_kernel_device_get_attribute_as_int,
                                kx_kernel_device_get_attribute_as_int_hex)
