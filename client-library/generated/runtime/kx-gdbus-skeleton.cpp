/* The class code every generated service skeleton carries: the locked value
 * store, change records gathered into one "PropertiesChanged" sent from an
 * idle on the creation-time main context, method dispatch to the "handle-"
 * signals, the D-Bus property handlers and the D-Bus signal senders. */

#include "kx-gdbus-runtime-private.h"

#include <cstring>

namespace {

/* Every generated skeleton instance starts like this. */
struct SkeletonInstance {
  GDBusInterfaceSkeleton parent_instance;
  // Points into the instance's own private block; kx_gdbus_skeleton_instance_setup sets it. Every
  // function here reads the store, lock and descriptor through it, so none of them may run before
  // setup has.
  KxGdbusSkeletonPrivate *priv;
};

/* One per property whose change waits to be announced. */
struct PendingPropertyChange {
  // Records are matched by this pointer, so between two emissions a property has at most one
  // record.
  const KxGdbusPropertyInfo *property_info;
  // The GObject property number, counted from 1; the stored value sits at property_id - 1.
  guint property_id;
  // At emission the current value is compared with this one: a property changed from 3 to 5 and
  // back to 3 has a record but is left out of the signal.
  GValue first_value;           /* the value before the first change since the last emission */
};

} // namespace

// Casts without a type check, so it is valid only for instances made from a type registered
// through kx_gdbus_skeleton_type.
static KxGdbusSkeletonPrivate *
skeleton_priv (gpointer skeleton)
{
  return static_cast<SkeletonInstance *> (skeleton)->priv;
}

// Frees one change record, unsetting its saved value first; it is the destroy function for every
// pending_changes list.
static void
pending_property_change_free (gpointer data)
{
  auto change = static_cast<PendingPropertyChange *> (data);
  g_value_unset (&change->first_value);
  g_free (change);
}

/* Sends a signal from the skeleton's path on every connection it is
 * exported on (an unexported skeleton sends nothing), taking a floating
 * parameter tuple. A failed send is ignored so the other connections still
 * get it. */
static void
emit_everywhere (GDBusInterfaceSkeleton *skeleton, const gchar *interface_name,
                 const gchar *signal_name, GVariant *parameters)
{
  // The list holds one reference per connection, each dropped by g_list_free_full below.
  GList *connections = g_dbus_interface_skeleton_get_connections (skeleton);
  // Sinking takes over a floating tuple so that it stays alive across the emissions of the loop.
  GVariant *signal = g_variant_ref_sink (parameters);

  for (GList *l = connections; l != NULL; l = l->next)
    g_dbus_connection_emit_signal (G_DBUS_CONNECTION (l->data), NULL,
                                   g_dbus_interface_skeleton_get_object_path (skeleton),
                                   interface_name, signal_name, signal, NULL);
  g_variant_unref (signal);
  g_list_free_full (connections, g_object_unref);
}

// Runs as the idle callback, or directly from skeleton_flush. Under the lock it collects every
// recorded property whose value differs from its first value into one "PropertiesChanged" with an
// empty invalidated list. It then drops all records and forgets the source, so the next change
// schedules a fresh emission. The signal is sent while the lock is still held.
static gboolean
emit_changed (gpointer user_data)
{
  auto skeleton = G_DBUS_INTERFACE_SKELETON (user_data);
  KxGdbusSkeletonPrivate *priv = skeleton_priv (skeleton);
  const KxGdbusIfaceDesc *desc = priv->desc;
  GVariantBuilder changed;
  GVariantBuilder invalidated;
  guint n_changed = 0;

  g_mutex_lock (&priv->lock);
  g_variant_builder_init (&changed, G_VARIANT_TYPE_VARDICT);
  g_variant_builder_init (&invalidated, G_VARIANT_TYPE_STRING_ARRAY);
  for (GList *l = priv->pending_changes; l != NULL; l = l->next) {
    auto change = static_cast<PendingPropertyChange *> (l->data);
    // The current value, not a value saved at the time of the change, so a batch sends the latest
    // state of each property.
    const GValue *current = &priv->property_values[change->property_id - 1];
    if (kx_gdbus_value_equal (current, &change->first_value))
      continue;
    // NULL when the stored value does not fit the signature; that property is then left out with a
    // warning, and the rest of the batch is still sent.
    GVariant *variant = kx_gdbus_value_to_variant (current, change->property_info->parent.signature);
    if (variant == NULL) {
      g_warning ("Value of property %s on interface %s does not fit signature '%s'; not sent",
                 change->property_info->parent.name, desc->info->parent.name,
                 change->property_info->parent.signature);
      continue;
    }
    g_variant_builder_add (&changed, "{sv}", change->property_info->parent.name, variant);
    // Drops this function's own reference to the converted value.
    g_variant_unref (variant);
    n_changed++;
  }

  // g_variant_new ends both builders; when nothing is sent they must be cleared instead, or their
  // contents would leak.
  if (n_changed > 0) {
    emit_everywhere (skeleton, "org.freedesktop.DBus.Properties", "PropertiesChanged",
                     g_variant_new ("(sa{sv}as)", desc->info->parent.name, &changed, &invalidated));
  } else {
    g_variant_builder_clear (&changed);
    g_variant_builder_clear (&invalidated);
  }

  // Records are dropped whether or not anything was sent, so the first value of a later change is
  // taken afresh.
  g_list_free_full (priv->pending_changes, pending_property_change_free);
  priv->pending_changes = NULL;
  // With emit_source NULL, the next notification can schedule a new idle.
  priv->emit_source = NULL;
  g_mutex_unlock (&priv->lock);
  return G_SOURCE_REMOVE;
}

/* Runs for every notification the skeleton dispatches, outside the lock the
 * store held: schedules one emission for however many changes follow. */
static void
skeleton_notify (GObject *object, GParamSpec *pspec)
{
  KxGdbusSkeletonPrivate *priv = skeleton_priv (object);
  (void) pspec;

  g_mutex_lock (&priv->lock);
  // Schedules only when a change was recorded and no idle is waiting. Notifications about changes
  // that were not recorded (skeleton not exported, or the property does not emit changes) add no
  // idle, and neither do the further changes of a batch.
  if (priv->pending_changes != NULL && priv->emit_source == NULL) {
    GSource *source = g_idle_source_new ();
    // Raised from the usual idle priority to the default one, so the batch goes out before
    // lower-priority idles.
    g_source_set_priority (source, G_PRIORITY_DEFAULT);
    // The source holds a reference on the skeleton until the source is destroyed, so the object
    // outlives a waiting emission.
    g_source_set_callback (source, emit_changed, g_object_ref (object), g_object_unref);
    g_source_set_name (source, priv->desc->emit_source_name);
    // Attached to the context captured at setup, whatever thread made the change.
    g_source_attach (source, priv->context);
    priv->emit_source = source;
    // The context now owns the source; emit_source is a borrowed pointer that emit_changed and
    // skeleton_flush set back to NULL.
    g_source_unref (source);
  }
  g_mutex_unlock (&priv->lock);
}

// With no properties, property_values was never allocated, so the loop does nothing and NULL is
// freed. The private block itself is part of the instance and is not freed here.
static void
skeleton_finalize (GObject *object)
{
  KxGdbusSkeletonPrivate *priv = skeleton_priv (object);
  const KxGdbusIfaceDesc *desc = priv->desc;

  for (guint i = 0; i < desc->n_properties; i++)
    g_value_unset (&priv->property_values[i]);
  g_free (priv->property_values);
  g_list_free_full (priv->pending_changes, pending_property_change_free);
  if (priv->emit_source != NULL)
    g_source_destroy (priv->emit_source);
  g_main_context_unref (priv->context);
  g_mutex_clear (&priv->lock);
  // Chains directly to GDBusInterfaceSkeleton's finalize, found through a peek of that class.
  G_OBJECT_CLASS (g_type_class_peek (G_TYPE_DBUS_INTERFACE_SKELETON))->finalize (object);
}

static GDBusInterfaceInfo *
skeleton_get_info (GDBusInterfaceSkeleton *skeleton)
{
  // GIO's record is the first member of the descriptor's info, so its address can be handed back
  // as is.
  return const_cast<GDBusInterfaceInfo *> (&skeleton_priv (skeleton)->desc->info->parent);
}

/* GIO asks only for properties of the description it was given. */
static const KxGdbusPropertyInfo *
lookup_property (const gchar *func, const KxGdbusIfaceDesc *desc, const gchar *property_name)
{
  // A name missing from the interface's description is reported through kx_gdbus_assert_failed
  // with the given function name and 0 as the count. The cast is valid because every property
  // record in the description is a KxGdbusPropertyInfo.
  const GDBusPropertyInfo *info =
    g_dbus_interface_info_lookup_property (const_cast<GDBusInterfaceInfo *> (&desc->info->parent),
                                           property_name);
  if (info == NULL)
    kx_gdbus_assert_failed (desc, func, "info != NULL", 0);
  return reinterpret_cast<const KxGdbusPropertyInfo *> (info);
}

/* The dispatch table GIO calls. Assertions name the interface's own
 * handler ("_kx_gdbus_bearer_skeleton_handle_method_call"). */
static void
handle_method_call (GDBusConnection *, const gchar *, const gchar *, const gchar *interface_name,
                    const gchar *method_name, GVariant *parameters,
                    GDBusMethodInvocation *invocation, gpointer skeleton)
{
  const KxGdbusIfaceDesc *desc = skeleton_priv (skeleton)->desc;
  // The record GIO matched in this interface's description, so it is a KxGdbusMethodInfo whose
  // signal_name is the "handle-" signal.
  const GDBusMethodInfo *found = g_dbus_method_invocation_get_method_info (invocation);

  if (found == NULL)
    kx_gdbus_assert_failed (desc, "_%s_skeleton_handle_method_call", "info != NULL", 0);
  auto info = reinterpret_cast<const KxGdbusMethodInfo *> (found);

  // Starts as FALSE and is set by kx_gdbus_iface_emit from the handlers' return value, which it
  // collects while emitting the signal with the invocation and the in-arguments unpacked from the
  // parameter tuple. If no handler claims the call, the caller gets UnknownMethod.
  GValue handled = G_VALUE_INIT;
  g_value_init (&handled, G_TYPE_BOOLEAN);
  kx_gdbus_iface_emit (skeleton, desc, info->signal_name, invocation, info->parent.in_args,
                       parameters, &handled);
  if (!g_value_get_boolean (&handled))
    g_dbus_method_invocation_return_error (invocation, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_METHOD,
                                           "Method %s is not implemented on interface %s",
                                           method_name, interface_name);
  g_value_unset (&handled);
}

// Reads through g_object_get_property, so the value comes from the locked store by way of
// skeleton_get_property. Returns NULL with error set when the class has no such GObject property
// or the value does not fit the D-Bus signature; error may be NULL.
static GVariant *
handle_get_property (GDBusConnection *, const gchar *, const gchar *, const gchar *,
                     const gchar *property_name, GError **error, gpointer skeleton)
{
  const KxGdbusPropertyInfo *info = lookup_property ("_%s_skeleton_handle_get_property",
                                                     skeleton_priv (skeleton)->desc, property_name);
  GParamSpec *pspec = g_object_class_find_property (G_OBJECT_GET_CLASS (skeleton),
                                                    info->hyphen_name);

  if (pspec == NULL) {
    g_set_error (error, G_DBUS_ERROR, G_DBUS_ERROR_INVALID_ARGS, "No property with name %s",
                 property_name);
    return NULL;
  }
  GValue value = G_VALUE_INIT;
  // Initialised with the GObject property's type, which is the type g_object_get_property expects.
  g_value_init (&value, pspec->value_type);
  g_object_get_property (G_OBJECT (skeleton), info->hyphen_name, &value);
  GVariant *variant = kx_gdbus_value_to_variant (&value, info->parent.signature);
  g_value_unset (&value);
  if (variant == NULL)
    g_set_error (error, G_DBUS_ERROR, G_DBUS_ERROR_INVALID_ARGS,
                 "Value of property %s does not fit signature '%s'", property_name,
                 info->parent.signature);
  return variant;
}

// Goes through g_object_set_property, so a remote write is stored, recorded and announced exactly
// like a local one. The result of the conversion is not checked; TRUE is returned once the GObject
// property exists.
static gboolean
handle_set_property (GDBusConnection *, const gchar *, const gchar *, const gchar *,
                     const gchar *property_name, GVariant *variant, GError **error,
                     gpointer skeleton)
{
  const KxGdbusPropertyInfo *info = lookup_property ("_%s_skeleton_handle_set_property",
                                                     skeleton_priv (skeleton)->desc, property_name);

  if (g_object_class_find_property (G_OBJECT_GET_CLASS (skeleton), info->hyphen_name) == NULL) {
    g_set_error (error, G_DBUS_ERROR, G_DBUS_ERROR_INVALID_ARGS, "No property with name %s",
                 property_name);
    return FALSE;
  }
  GValue value = G_VALUE_INIT;
  kx_gdbus_value_from_variant (variant, info->use_gvariant, &value);
  g_object_set_property (G_OBJECT (skeleton), info->hyphen_name, &value);
  g_value_unset (&value);
  return TRUE;
}

// One table shared by every skeleton of every interface; GIO passes the skeleton as user data,
// which is how each handler finds its descriptor.
static const GDBusInterfaceVTable skeleton_vtable = {
  handle_method_call,
  handle_get_property,
  handle_set_property,
  { NULL }
};

static GDBusInterfaceVTable *
skeleton_get_vtable (GDBusInterfaceSkeleton *)
{
  // The const_cast only fits GIO's non-const return type; the table is never written.
  return const_cast<GDBusInterfaceVTable *> (&skeleton_vtable);
}

/* Read one by one through the D-Bus property reader, so the dictionary is no
 * snapshot of one instant. */
static GVariant *
skeleton_get_properties (GDBusInterfaceSkeleton *skeleton)
{
  // Properties that are not readable, and values that do not fit their signature, are left out
  // without an error. With no readable property the result is an empty dictionary.
  const KxGdbusIfaceDesc *desc = skeleton_priv (skeleton)->desc;
  GVariantBuilder builder;

  g_variant_builder_init (&builder, G_VARIANT_TYPE_VARDICT);
  for (guint i = 0; i < desc->n_properties; i++) {
    const GDBusPropertyInfo *info = &desc->properties[i]->parent;
    if (!(info->flags & G_DBUS_PROPERTY_INFO_FLAGS_READABLE))
      continue;
    GVariant *value = handle_get_property (g_dbus_interface_skeleton_get_connection (skeleton),
                                           NULL,
                                           g_dbus_interface_skeleton_get_object_path (skeleton),
                                           desc->info->parent.name, info->name, NULL, skeleton);
    if (value != NULL) {
      g_variant_builder_add (&builder, "{sv}", info->name, value);
      g_variant_unref (value);
    }
  }
  return g_variant_builder_end (&builder);
}

// Sends a waiting batch at once on the calling thread instead of from the idle. emit_changed is
// called only after the lock is released, because it takes the same non-recursive mutex. When no
// idle is waiting, nothing is sent.
static void
skeleton_flush (GDBusInterfaceSkeleton *skeleton)
{
  KxGdbusSkeletonPrivate *priv = skeleton_priv (skeleton);
  gboolean pending = FALSE;

  g_mutex_lock (&priv->lock);
  if (priv->emit_source != NULL) {
    g_source_destroy (priv->emit_source);
    priv->emit_source = NULL;
    pending = TRUE;
  }
  g_mutex_unlock (&priv->lock);
  if (pending)
    emit_changed (skeleton);
}

// Without properties nothing is ever recorded, so there is nothing to flush.
static void
skeleton_flush_nothing (GDBusInterfaceSkeleton *skeleton)
{
  (void) skeleton;
}

// Runs from the generated instance_init. It finds the private block through the offset that
// skeleton_class_init adjusted, links it to the instance, and makes the lock and the context. For
// an interface without properties, property_values stays NULL.
void
kx_gdbus_skeleton_instance_setup (GDBusInterfaceSkeleton *skeleton, const KxGdbusIfaceDesc *desc)
{
  auto instance = reinterpret_cast<SkeletonInstance *> (skeleton);
  KxGdbusSkeletonPrivate *priv = static_cast<KxGdbusSkeletonPrivate *> (
    G_STRUCT_MEMBER_P (skeleton, desc->types->skeleton_private_offset));

  instance->priv = priv;
  priv->desc = desc;
  g_mutex_init (&priv->lock);
  /* Fixed for the skeleton's life: later exports do not move the emission. */
  priv->context = g_main_context_ref_thread_default ();
  if (desc->n_properties == 0)
    return;
  priv->property_values = g_new0 (GValue, desc->n_properties);
  for (guint i = 0; i < desc->n_properties; i++) {
    const KxGdbusPropertyInfo *info = desc->properties[i];
    // g_value_init gives each property its type's default (FALSE, 0, NULL string, NULL boxed or
    // variant) until it is first set.
    g_value_init (&priv->property_values[i],
                  kx_gdbus_value_type (info->parent.signature, info->use_gvariant));
  }
}

static void
skeleton_get_property (GObject *object, guint prop_id, GValue *value, GParamSpec *pspec)
{
  // g_value_copy needs value to hold the same type as the stored value, which GObject ensures by
  // initialising value with the property's type.
  KxGdbusSkeletonPrivate *priv = skeleton_priv (object);
  (void) pspec;

  kx_gdbus_check_prop_id (priv->desc, prop_id, "%s_skeleton_get_property");

  g_mutex_lock (&priv->lock);
  g_value_copy (&priv->property_values[prop_id - 1], value);
  g_mutex_unlock (&priv->lock);
}

/* The one path by which a stored value changes. The notification is queued
 * under the lock and dispatched after it is released, because the notify
 * handler takes the lock again. Changes made while the skeleton is exported
 * nowhere are stored but never recorded, so never announced. */
static void
skeleton_set_property (GObject *object, guint prop_id, const GValue *value, GParamSpec *pspec)
{
  KxGdbusSkeletonPrivate *priv = skeleton_priv (object);
  const KxGdbusIfaceDesc *desc = priv->desc;

  kx_gdbus_check_prop_id (desc, prop_id, "%s_skeleton_set_property");
  const KxGdbusPropertyInfo *info = desc->properties[prop_id - 1];
  GValue *stored = &priv->property_values[prop_id - 1];

  g_mutex_lock (&priv->lock);
  // Notifications are held back while the lock is taken and are sent by the thaw below, after the
  // unlock.
  g_object_freeze_notify (object);
  // Setting an equal value stores nothing, records nothing and notifies nothing.
  if (!kx_gdbus_value_equal (value, stored)) {
    if (g_dbus_interface_skeleton_get_connection (G_DBUS_INTERFACE_SKELETON (object)) != NULL
        && info->emits_changed_signal) {
      // Changing "a" to "b" records "a" as the first value; changing it again to "c" finds that
      // record and keeps "a", so the batch sends "c".
      gboolean recorded = FALSE;
      for (GList *l = priv->pending_changes; l != NULL && !recorded; l = l->next)
        recorded = static_cast<PendingPropertyChange *> (l->data)->property_info == info;
      if (!recorded) {
        auto change = g_new0 (PendingPropertyChange, 1);
        change->property_info = info;
        change->property_id = prop_id;
        g_value_init (&change->first_value, G_VALUE_TYPE (stored));
        g_value_copy (stored, &change->first_value);
        // Prepending reverses the order of the records, but the order of a dictionary's entries
        // carries no meaning.
        priv->pending_changes = g_list_prepend (priv->pending_changes, change);
      }
    }
    g_value_copy (value, stored);
    g_object_notify_by_pspec (object, pspec);
  }
  g_mutex_unlock (&priv->lock);
  g_object_thaw_notify (object);
}

static void
skeleton_class_init (gpointer klass, gpointer class_data)
{
  // class_data is the interface's descriptor, passed along when the side type is registered.
  auto desc = static_cast<const KxGdbusIfaceDesc *> (class_data);
  GObjectClass *gobject_class = G_OBJECT_CLASS (klass);
  GDBusInterfaceSkeletonClass *skeleton_class = G_DBUS_INTERFACE_SKELETON_CLASS (klass);

  /* GObject places the private data now; the registration only asked for it. */
  g_type_class_adjust_private_offset (klass, &desc->types->skeleton_private_offset);

  gobject_class->finalize = skeleton_finalize;
  if (desc->n_properties > 0) {
    gobject_class->get_property = skeleton_get_property;
    gobject_class->set_property = skeleton_set_property;
    gobject_class->notify = skeleton_notify;
    // Property numbers start at 1, so property n maps to property_values[n - 1] and to
    // desc->properties[n - 1].
    kx_gdbus_iface_override_properties (gobject_class, 1, desc);
  }
  skeleton_class->get_info = skeleton_get_info;
  skeleton_class->get_vtable = skeleton_get_vtable;
  skeleton_class->get_properties = skeleton_get_properties;
  skeleton_class->flush = desc->n_properties > 0 ? skeleton_flush : skeleton_flush_nothing;
}

GType
kx_gdbus_skeleton_type (const KxGdbusIfaceDesc *desc)
{
  // TRUE selects the skeleton side, so the type is registered with skeleton_sizes and
  // skeleton_class_init.
  return kx_gdbus_side_type (desc, TRUE, skeleton_class_init);
}

/* Readers hand out the stored value itself, valid until that property is
 * next set; the lock only covers the read. */
template <typename T, typename Get>
static T
read_stored (gpointer skeleton, guint index, Get get)
{
  KxGdbusSkeletonPrivate *priv = skeleton_priv (skeleton);

  g_mutex_lock (&priv->lock);
  // index counts from 0 and is used without the range check that property numbers get.
  T value = get (&priv->property_values[index]);
  g_mutex_unlock (&priv->lock);
  return value;
}

gboolean
kx_gdbus_skeleton_read_boolean (gpointer skeleton, guint index)
{
  return read_stored<gboolean> (skeleton, index, g_value_get_boolean);
}

gint
kx_gdbus_skeleton_read_int (gpointer skeleton, guint index)
{
  return read_stored<gint> (skeleton, index, g_value_get_int);
}

guint
kx_gdbus_skeleton_read_uint (gpointer skeleton, guint index)
{
  return read_stored<guint> (skeleton, index, g_value_get_uint);
}

const gchar *
kx_gdbus_skeleton_read_string (gpointer skeleton, guint index)
{
  return read_stored<const gchar *> (skeleton, index, g_value_get_string);
}

const gchar *const *
kx_gdbus_skeleton_read_strv (gpointer skeleton, guint index)
{
  return read_stored<const gchar *const *> (skeleton, index, [] (const GValue *value) {
    // The boxed string vector itself, NULL until the property is first set.
    return static_cast<const gchar *const *> (g_value_get_boxed (value));
  });
}

GVariant *
kx_gdbus_skeleton_read_variant (gpointer skeleton, guint index)
{
  // No reference is added; the caller borrows the stored variant.
  return read_stored<GVariant *> (skeleton, index, g_value_get_variant);
}

/* The class handler of a D-Bus signal's GObject signal: sends it on every
 * connection the skeleton is exported on. */
void
kx_gdbus_skeleton_send_signal (gpointer skeleton, const gchar *signal_name, GVariant *parameters)
{
  // Sent under the interface's D-Bus name; like emit_everywhere, it takes over a floating
  // parameter tuple.
  emit_everywhere (G_DBUS_INTERFACE_SKELETON (skeleton),
                   skeleton_priv (skeleton)->desc->info->parent.name, signal_name,
                   parameters);
}
