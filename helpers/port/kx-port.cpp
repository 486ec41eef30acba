/* The port base class. */

#include "kx-port.h"

#include "kx-log.h"
#include "kx-precondition-private.h"

namespace {

// Holds each property's current value. subsys and ptype are stored as plain guint32 because their
// GParamSpecs are uint specs, and the getters cast them back to the enum types.
struct KXPortPrivate {
  char           *device;
  guint32         subsys;
  guint32         ptype;
  gboolean        connected;
  KXKernelDevice *kernel_device;
};

} // namespace

// PROP_0 fills id 0 because GObject property ids start at 1. N_PROPS sizes the properties array
// and is the count passed when the properties are installed.
enum {
  PROP_0,
  PROP_DEVICE,
  PROP_SUBSYS,
  PROP_TYPE,
  PROP_CONNECTED,
  PROP_KERNEL_DEVICE,
  N_PROPS
};

// properties[PROP_0] is never assigned and stays NULL, which g_object_class_install_properties
// requires of the first element.
static GParamSpec *properties[N_PROPS];

static void kx_port_log_object_init (KXLogObjectInterface *iface);

// Registers KXPort as a derivable GObject with KXPortPrivate as instance-private data, and makes
// it implement KXLogObject through kx_port_log_object_init.
G_DEFINE_TYPE_WITH_CODE (KXPort, kx_port, G_TYPE_OBJECT,
                         G_ADD_PRIVATE (KXPort)
                         G_IMPLEMENT_INTERFACE (KX_TYPE_LOG_OBJECT, kx_port_log_object_init))

static KXPortPrivate *
port_priv (KXPort *self)
{
  return static_cast<KXPortPrivate *> (kx_port_get_instance_private (self));
}

// Builds the log id from the device name and the port type. When the type has no string name, the
// raw number is used instead, giving "ttyUSB2/" followed by that number.
static char *
kx_port_build_id (KXLogObject *object)
{
  KXPortPrivate *priv = port_priv (KX_PORT (object));
  const char *type = kx_port_type_get_string ((KXPortType) priv->ptype);

  if (!type)
    return g_strdup_printf ("%s/%u", priv->device, priv->ptype);
  return g_strdup_printf ("%s/%s", priv->device, type);
}

static void
kx_port_log_object_init (KXLogObjectInterface *iface)
{
  iface->build_id = kx_port_build_id;
}

const gchar *
kx_port_get_device (KXPort *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_PORT (self), NULL);
  return port_priv (self)->device;
}

KXPortSubsys
kx_port_get_subsys (KXPort *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_PORT (self), KX_PORT_SUBSYS_UNKNOWN);
  return (KXPortSubsys) port_priv (self)->subsys;
}

KXPortType
kx_port_get_port_type (KXPort *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_PORT (self), KX_PORT_TYPE_UNKNOWN);
  return (KXPortType) port_priv (self)->ptype;
}

gboolean
kx_port_get_connected (KXPort *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_PORT (self), FALSE);
  return port_priv (self)->connected;
}

void
kx_port_set_connected (KXPort   *self,
                       gboolean  connected)
{
  KX_RETURN_IF_FAIL (KX_IS_PORT (self));

  KXPortPrivate *priv = port_priv (self);
  // Folds any non-zero gboolean to TRUE so the comparison below works. Without it, passing 2 while
  // TRUE is stored would count as a change and emit a spurious notify and log line.
  connected = !!connected;
  if (priv->connected == connected)
    return;

  priv->connected = connected;
  // Only this setter dedupes changes and logs them. Writing the "connected" property through
  // g_object_set goes to set_property, which stores the value with neither check.
  g_object_notify_by_pspec (G_OBJECT (self), properties[PROP_CONNECTED]);
  kx_obj_dbg (self, "port now %s", connected ? "connected" : "disconnected");
}

KXKernelDevice *
kx_port_peek_kernel_device (KXPort *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_PORT (self), NULL);
  return port_priv (self)->kernel_device;
}

static void
kx_port_set_property (GObject      *object,
                      guint         prop_id,
                      const GValue *value,
                      GParamSpec   *pspec)
{
  KXPortPrivate *priv = port_priv (KX_PORT (object));

  switch (prop_id) {
  case PROP_DEVICE:
    // Frees the previous string before taking a copy of the new one. As a construct-only property
    // it is also set once during construction, with the NULL default when no value is given.
    g_free (priv->device);
    priv->device = g_value_dup_string (value);
    break;
  case PROP_SUBSYS:
    priv->subsys = g_value_get_uint (value);
    break;
  case PROP_TYPE:
    priv->ptype = g_value_get_uint (value);
    break;
  case PROP_CONNECTED:
    // Stored as given without normalising to TRUE/FALSE. GObject emits notify for this write
    // itself, since the spec lacks G_PARAM_EXPLICIT_NOTIFY.
    priv->connected = g_value_get_boolean (value);
    break;
  case PROP_KERNEL_DEVICE:
    /* A port belongs to one kernel device for its whole life. */
    if (priv->kernel_device)
      g_assertion_message_expr (G_LOG_DOMAIN, __FILE__, __LINE__, __func__, "!self->priv->kernel_device");
    // Takes a reference of its own, which dispose releases. The property is not construct-only, so
    // it may first be set after construction, but only once.
    priv->kernel_device = KX_KERNEL_DEVICE (g_value_dup_object (value));
    break;
  default:
    G_OBJECT_WARN_INVALID_PROPERTY_ID (object, prop_id, pspec);
    break;
  }
}

static void
kx_port_get_property (GObject    *object,
                      guint       prop_id,
                      GValue     *value,
                      GParamSpec *pspec)
{
  KXPortPrivate *priv = port_priv (KX_PORT (object));

  switch (prop_id) {
  case PROP_DEVICE:
    g_value_set_string (value, priv->device);
    break;
  case PROP_SUBSYS:
    g_value_set_uint (value, priv->subsys);
    break;
  case PROP_TYPE:
    g_value_set_uint (value, priv->ptype);
    break;
  case PROP_CONNECTED:
    g_value_set_boolean (value, priv->connected);
    break;
  case PROP_KERNEL_DEVICE:
    g_value_set_object (value, priv->kernel_device);
    break;
  default:
    G_OBJECT_WARN_INVALID_PROPERTY_ID (object, prop_id, pspec);
    break;
  }
}

// Nothing to set up: the private struct starts zero-filled, and construct-only properties arrive
// through set_property.
static void
kx_port_init (KXPort *)
{
}

static void
kx_port_dispose (GObject *object)
{
  // g_clear_object drops the reference and NULLs the field, so a repeated dispose does not unref
  // twice. The device name survives until finalize.
  g_clear_object (&port_priv (KX_PORT (object))->kernel_device);
  G_OBJECT_CLASS (kx_port_parent_class)->dispose (object);
}

static void
kx_port_finalize (GObject *object)
{
  g_free (port_priv (KX_PORT (object))->device);
  G_OBJECT_CLASS (kx_port_parent_class)->finalize (object);
}

static void
kx_port_class_init (KXPortClass *klass)
{
  GObjectClass *object_class = G_OBJECT_CLASS (klass);

  object_class->set_property = kx_port_set_property;
  object_class->get_property = kx_port_get_property;
  object_class->dispose = kx_port_dispose;
  object_class->finalize = kx_port_finalize;

  // All three construct-only properties are fixed once g_object_new returns. An unset device stays
  // NULL, which build_id would then print.
  properties[PROP_DEVICE] =
    g_param_spec_string ("device", "Device", "Device", NULL,
                         (GParamFlags) (G_PARAM_READWRITE | G_PARAM_CONSTRUCT_ONLY | G_PARAM_STATIC_STRINGS));
  // GParamSpec validation confines the value to UNKNOWN..LAST. A larger number is clamped with a
  // warning rather than stored as given.
  properties[PROP_SUBSYS] =
    g_param_spec_uint ("subsys", "Subsystem", "Subsystem", KX_PORT_SUBSYS_UNKNOWN,
                       KX_PORT_SUBSYS_LAST, KX_PORT_SUBSYS_UNKNOWN,
                       (GParamFlags) (G_PARAM_READWRITE | G_PARAM_CONSTRUCT_ONLY | G_PARAM_STATIC_STRINGS));
  properties[PROP_TYPE] =
    g_param_spec_uint ("type", "Type", "Type", KX_PORT_TYPE_UNKNOWN, KX_PORT_TYPE_LAST,
                       KX_PORT_TYPE_UNKNOWN,
                       (GParamFlags) (G_PARAM_READWRITE | G_PARAM_CONSTRUCT_ONLY | G_PARAM_STATIC_STRINGS));
  // Unlike the other scalars, this one stays writable after construction so the port can be marked
  // connected or free as data sessions come and go.
  properties[PROP_CONNECTED] =
    g_param_spec_boolean ("connected", "Connected",
                          "Is connected for data and not usable for control", FALSE,
                          (GParamFlags) (G_PARAM_READWRITE | G_PARAM_STATIC_STRINGS));
  // Holds a KXKernelDevice or NULL. A second non-NULL set hits the assertion in set_property.
  properties[PROP_KERNEL_DEVICE] =
    g_param_spec_object ("kernel-device", "Kernel device", "kernel device object",
                         KX_TYPE_KERNEL_DEVICE,
                         (GParamFlags) (G_PARAM_READWRITE | G_PARAM_STATIC_STRINGS));
  g_object_class_install_properties (object_class, N_PROPS, properties);
}
