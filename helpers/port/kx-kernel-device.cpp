/* The abstract kernel device: every value comes from the subclass, with a
 * neutral value where the subclass has none. */

#include "kx-kernel-device.h"

#include "kx-log-object.h"
#include "kx-nick-parse.h"
#include "kx-number-parse.h"
#include "kx-precondition-private.h"

static void kx_kernel_device_log_object_init (KXLogObjectInterface *iface);

G_DEFINE_ABSTRACT_TYPE_WITH_CODE (KXKernelDevice, kx_kernel_device, G_TYPE_OBJECT,
                                  G_IMPLEMENT_INTERFACE (KX_TYPE_LOG_OBJECT,
                                                         kx_kernel_device_log_object_init))

static void
kx_kernel_device_init (KXKernelDevice *)
{
}

static void
kx_kernel_device_class_init (KXKernelDeviceClass *)
{
}

static char *
kx_kernel_device_build_id (KXLogObject *self)
{
  KXKernelDeviceClass *klass = KX_KERNEL_DEVICE_GET_CLASS (self);
  return klass->get_name ? g_strdup (klass->get_name (KX_KERNEL_DEVICE (self))) : NULL;
}

static void
kx_kernel_device_log_object_init (KXLogObjectInterface *iface)
{
  iface->build_id = kx_kernel_device_build_id;
}

/* One public function per virtual operation: the class's, or the neutral
 * value. */
#define KX_KERNEL_DEVICE_GETTER(type, op, neutral)                      \
  type                                                                  \
  kx_kernel_device_##op (KXKernelDevice *self)                          \
  {                                                                     \
    KXKernelDeviceClass *klass = KX_KERNEL_DEVICE_GET_CLASS (self);     \
    return klass->op ? klass->op (self) : (neutral);                    \
  }

#define KX_KERNEL_DEVICE_LOOKUP(type, op, neutral)                      \
  type                                                                  \
  kx_kernel_device_##op (KXKernelDevice *self, const gchar *name)       \
  {                                                                     \
    KXKernelDeviceClass *klass = KX_KERNEL_DEVICE_GET_CLASS (self);     \
    return klass->op ? klass->op (self, name) : (neutral);              \
  }

KX_KERNEL_DEVICE_GETTER (const gchar *, get_subsystem, NULL)
KX_KERNEL_DEVICE_GETTER (const gchar *, get_name, NULL)
KX_KERNEL_DEVICE_GETTER (const gchar *, get_driver, NULL)
KX_KERNEL_DEVICE_GETTER (const gchar *, get_sysfs_path, NULL)
KX_KERNEL_DEVICE_GETTER (gint, get_interface_class, -1)
KX_KERNEL_DEVICE_GETTER (gint, get_interface_subclass, -1)
KX_KERNEL_DEVICE_GETTER (gint, get_interface_protocol, -1)
KX_KERNEL_DEVICE_GETTER (const gchar *, get_interface_sysfs_path, NULL)
KX_KERNEL_DEVICE_GETTER (const gchar *, get_interface_description, NULL)
KX_KERNEL_DEVICE_GETTER (const gchar *, get_physdev_uid, NULL)
KX_KERNEL_DEVICE_GETTER (guint, get_physdev_vid, 0)
KX_KERNEL_DEVICE_GETTER (guint, get_physdev_pid, 0)
KX_KERNEL_DEVICE_GETTER (guint, get_physdev_revision, 0)
KX_KERNEL_DEVICE_GETTER (const gchar *, get_physdev_sysfs_path, NULL)
KX_KERNEL_DEVICE_GETTER (const gchar *, get_physdev_subsystem, NULL)
KX_KERNEL_DEVICE_GETTER (const gchar *, get_physdev_manufacturer, NULL)
KX_KERNEL_DEVICE_GETTER (const gchar *, get_physdev_product, NULL)
KX_KERNEL_DEVICE_LOOKUP (gboolean, has_property, FALSE)
KX_KERNEL_DEVICE_LOOKUP (const gchar *, get_property, NULL)
KX_KERNEL_DEVICE_LOOKUP (gboolean, has_global_property, FALSE)
KX_KERNEL_DEVICE_LOOKUP (const gchar *, get_global_property, NULL)

gboolean
kx_kernel_device_cmp (KXKernelDevice *a,
                      KXKernelDevice *b)
{
  if (G_OBJECT_TYPE (a) != G_OBJECT_TYPE (b))
    return FALSE;
  KXKernelDeviceClass *klass = KX_KERNEL_DEVICE_GET_CLASS (a);
  return klass->cmp ? klass->cmp (a, b) : FALSE;
}

/* The attribute readers alone check their argument. */
gboolean
kx_kernel_device_has_attribute (KXKernelDevice *self,
                                const gchar    *attribute)
{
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
  return text ? kx_common_get_boolean_from_string (text, NULL) : FALSE;
}

static gint
text_as_int (const gchar *text)
{
  gint value = 0;
  return text && kx_get_int_from_str (text, &value) ? value : 0;
}

static guint
text_as_int_hex (const gchar *text)
{
  guint value = 0;
  return text && kx_get_uint_from_hex_str (text, &value) ? value : 0;
}

#define KX_KERNEL_DEVICE_TYPED_READERS(source)                                          \
  gboolean kx_kernel_device_get_##source##_as_boolean (KXKernelDevice *self, const gchar *name) \
  { return text_as_boolean (kx_kernel_device_get_##source (self, name)); }             \
  gint kx_kernel_device_get_##source##_as_int (KXKernelDevice *self, const gchar *name)  \
  { return text_as_int (kx_kernel_device_get_##source (self, name)); }                 \
  guint kx_kernel_device_get_##source##_as_int_hex (KXKernelDevice *self, const gchar *name) \
  { return text_as_int_hex (kx_kernel_device_get_##source (self, name)); }

KX_KERNEL_DEVICE_TYPED_READERS (property)
KX_KERNEL_DEVICE_TYPED_READERS (global_property)
KX_KERNEL_DEVICE_TYPED_READERS (attribute)
