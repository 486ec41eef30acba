/* A stand-in of the stub service that the client check runs against,
 * started by D-Bus activation on the check's private bus. It owns
 * "org.freedesktop.Kolvex1", exports the object manager on the root object
 * and, beside it, the control interface "org.freedesktop.Kolvex1.LibkxGlibTest":
 *
 *   AddModem (b has_sim, s iccid) -> (o path): a new modem (state unknown,
 *     failed reason unknown, no lock), with a SIM whose identifier is the
 *     ICCID when asked; exported and announced before the reply.
 *   EmitStateChanged (u old, u new, u reason): every modem emits its
 *     "StateChanged" signal with these values.
 *   SetMobileEquipmentError (u code, b clear): with clear FALSE and a code
 *     other than 0, every later SendPin fails with that mobile-equipment
 *     error; with clear TRUE (or code 0) SendPin works again.
 *
 * A modem's State, StateFailedReason and UnlockRequired are writable through
 * "org.freedesktop.DBus.Properties.Set". Property changes reach the bus
 * before the reply of the call that made them. GLib's exit-on-close stays
 * on, so the stand-in ends with its bus.
 *
 * "--fault=NAME" makes it misbehave on purpose, so that the tests can show
 * the client check failing: "slow-send-pin" answers SendPin only after
 * 1500 ms, "ignore-me-error" takes SetMobileEquipmentError but injects
 * nothing. */

#include "kx-enums.h"
#include "kx-errors.h"
#include "kx-gdbus-modem.h"
#include "kx-gdbus-sim.h"

#include "kx-standin-service-private.h"

#include <cstring>

namespace {

/* The modem skeleton with its three writable properties. */
struct StubModemSkeleton {
  KxGdbusModemSkeleton parent;
};

struct StubModemSkeletonClass {
  KxGdbusModemSkeletonClass parent_class;
};

struct StubModem {
  KxGdbusObjectSkeleton *object;
  KxGdbusModem          *modem;
  KxGdbusSim            *sim;   /* NULL without a SIM */
};

/* After NONE, in the order of fault_names. */
enum class Fault {
  NONE,
  SLOW_SEND_PIN,
  IGNORE_ME_ERROR,
};

struct Stub {
  Fault                     fault;
  GDBusConnection          *connection;
  GDBusObjectManagerServer *manager;   /* the frame's */
  guint                     control_id;
  GPtrArray                *modems;     /* of StubModem */
  guint                     me_error;   /* 0: SendPin works */
};

} // namespace


static const char control_xml[] =
  "<node>"
  "  <interface name='org.freedesktop.Kolvex1.LibkxGlibTest'>"
  "    <method name='AddModem'>"
  "      <arg name='has_sim' type='b' direction='in'/>"
  "      <arg name='iccid' type='s' direction='in'/>"
  "      <arg name='path' type='o' direction='out'/>"
  "    </method>"
  "    <method name='EmitStateChanged'>"
  "      <arg name='old' type='u' direction='in'/>"
  "      <arg name='new' type='u' direction='in'/>"
  "      <arg name='reason' type='u' direction='in'/>"
  "    </method>"
  "    <method name='SetMobileEquipmentError'>"
  "      <arg name='code' type='u' direction='in'/>"
  "      <arg name='clear' type='b' direction='in'/>"
  "    </method>"
  "  </interface>"
  "</node>";

/* As "--fault=" gives them. */
static const char *const fault_names[] = { "slow-send-pin", "ignore-me-error" };

/* Longer than the client check waits for a reply. */
static const gulong slow_reply_usec = 1500 * G_TIME_SPAN_MILLISECOND;

static const char *const writable_properties[] = { "State", "StateFailedReason", "UnlockRequired" };

static GType stub_modem_skeleton_get_type (void);
G_DEFINE_TYPE (StubModemSkeleton, stub_modem_skeleton, KX_GDBUS_TYPE_MODEM_SKELETON)

/* The generated description with the three properties made writable: the
 * connection refuses a Set on a property its description calls read-only. */
static GDBusInterfaceInfo *
stub_modem_skeleton_get_info (GDBusInterfaceSkeleton *skeleton)
{
  static GDBusNodeInfo *node;

  if (g_once_init_enter (&node)) {
    GDBusInterfaceInfo *generated =
      G_DBUS_INTERFACE_SKELETON_CLASS (stub_modem_skeleton_parent_class)->get_info (skeleton);
    g_autoptr (GString) xml = g_string_new ("<node>");
    g_dbus_interface_info_generate_xml (generated, 0, xml);
    g_string_append (xml, "</node>");
    g_autoptr (GError) error = NULL;
    GDBusNodeInfo *copy = g_dbus_node_info_new_for_xml (xml->str, &error);
    g_assert_no_error (error);
    for (const char *name : writable_properties) {
      GDBusPropertyInfo *property = g_dbus_interface_info_lookup_property (copy->interfaces[0], name);
      g_assert (property != NULL);
      property->flags = (GDBusPropertyInfoFlags) (property->flags | G_DBUS_PROPERTY_INFO_FLAGS_WRITABLE);
    }
    g_once_init_leave (&node, copy);
  }
  return node->interfaces[0];
}

static GDBusInterfaceVTable generated_vtable;

/* The reply to a Set goes out when this returns: the change goes first. */
static gboolean
stub_modem_set_property (GDBusConnection *connection, const char *sender, const char *object_path,
                         const char *interface_name, const char *property_name, GVariant *value,
                         GError **error, gpointer user_data)
{
  if (!generated_vtable.set_property (connection, sender, object_path, interface_name, property_name, value,
                                      error, user_data))
    return FALSE;
  g_dbus_interface_skeleton_flush (G_DBUS_INTERFACE_SKELETON (user_data));
  return TRUE;
}

static GDBusInterfaceVTable *
stub_modem_skeleton_get_vtable (GDBusInterfaceSkeleton *skeleton)
{
  static GDBusInterfaceVTable vtable;
  static gsize done;

  if (g_once_init_enter (&done)) {
    generated_vtable = *G_DBUS_INTERFACE_SKELETON_CLASS (stub_modem_skeleton_parent_class)->get_vtable (skeleton);
    vtable = generated_vtable;
    vtable.set_property = stub_modem_set_property;
    g_once_init_leave (&done, 1);
  }
  return &vtable;
}

static void
stub_modem_skeleton_init (StubModemSkeleton *)
{
}

static void
stub_modem_skeleton_class_init (StubModemSkeletonClass *klass)
{
  GDBusInterfaceSkeletonClass *skeleton_class = G_DBUS_INTERFACE_SKELETON_CLASS (klass);
  skeleton_class->get_info = stub_modem_skeleton_get_info;
  skeleton_class->get_vtable = stub_modem_skeleton_get_vtable;
}

static void
stub_modem_free (gpointer data)
{
  auto modem = static_cast<StubModem *> (data);
  if (modem->sim)
    g_dbus_interface_skeleton_unexport (G_DBUS_INTERFACE_SKELETON (modem->sim));
  g_clear_object (&modem->sim);
  g_clear_object (&modem->modem);
  g_clear_object (&modem->object);
  g_free (modem);
}

static gboolean
handle_send_pin (KxGdbusSim *sim, GDBusMethodInvocation *invocation, const char *, gpointer data)
{
  auto stub = static_cast<Stub *> (data);

  if (stub->fault == Fault::SLOW_SEND_PIN)
    g_usleep (slow_reply_usec);
  if (stub->me_error != 0) {
    g_dbus_method_invocation_return_error (invocation, KX_MOBILE_EQUIPMENT_ERROR, (gint) stub->me_error,
                                           "Injected mobile equipment error %u", stub->me_error);
    return TRUE;
  }
  /* The SIM's own modem is unlocked by the time the reply arrives. */
  for (guint i = 0; i < stub->modems->len; i++) {
    auto modem = static_cast<StubModem *> (g_ptr_array_index (stub->modems, i));
    if (modem->sim != sim)
      continue;
    kx_gdbus_modem_set_unlock_required (modem->modem, KX_MODEM_LOCK_NONE);
    g_dbus_interface_skeleton_flush (G_DBUS_INTERFACE_SKELETON (modem->modem));
  }
  kx_gdbus_sim_complete_send_pin (sim, invocation);
  return TRUE;
}

static void
add_modem (Stub *stub, GDBusMethodInvocation *invocation, gboolean has_sim, const char *iccid)
{
  guint index = stub->modems->len;
  g_autofree char *path = g_strdup_printf ("%s/Modem/%u", kx::standin_service_path, index);
  StubModem *modem = g_new0 (StubModem, 1);

  modem->object = kx_gdbus_object_skeleton_new (path);
  modem->modem = KX_GDBUS_MODEM (g_object_new (stub_modem_skeleton_get_type (), NULL));
  kx_gdbus_modem_set_state (modem->modem, KX_MODEM_STATE_UNKNOWN);
  kx_gdbus_modem_set_state_failed_reason (modem->modem, KX_MODEM_STATE_FAILED_REASON_UNKNOWN);
  kx_gdbus_modem_set_unlock_required (modem->modem, KX_MODEM_LOCK_NONE);

  if (has_sim) {
    g_autofree char *sim_path = g_strdup_printf ("%s/SIM/%u", kx::standin_service_path, index);
    g_autoptr (GError) error = NULL;
    modem->sim = kx_gdbus_sim_skeleton_new ();
    kx_gdbus_sim_set_sim_identifier (modem->sim, iccid);
    g_signal_connect (modem->sim, "handle-send-pin", G_CALLBACK (handle_send_pin), stub);
    /* SIMs are reached by path, not listed by the object manager. */
    if (!g_dbus_interface_skeleton_export (G_DBUS_INTERFACE_SKELETON (modem->sim), stub->connection, sim_path,
                                           &error)) {
      g_dbus_method_invocation_return_gerror (invocation, error);
      stub_modem_free (modem);
      return;
    }
    kx_gdbus_modem_set_sim (modem->modem, sim_path);
  }

  kx_gdbus_object_skeleton_set_modem (modem->object, modem->modem);
  g_ptr_array_add (stub->modems, modem);
  g_dbus_object_manager_server_export (stub->manager, G_DBUS_OBJECT_SKELETON (modem->object));
  g_dbus_method_invocation_return_value (invocation, g_variant_new ("(o)", path));
}

static void
emit_state_changed (Stub *stub, guint old_state, guint new_state, guint reason)
{
  for (guint i = 0; i < stub->modems->len; i++) {
    auto modem = static_cast<StubModem *> (g_ptr_array_index (stub->modems, i));
    g_dbus_interface_skeleton_flush (G_DBUS_INTERFACE_SKELETON (modem->modem));
    kx_gdbus_modem_emit_state_changed (modem->modem, (gint) old_state, (gint) new_state, reason);
  }
}

static void
control_method_call (GDBusConnection *, const char *, const char *, const char *, const char *method_name,
                     GVariant *parameters, GDBusMethodInvocation *invocation, gpointer data)
{
  auto stub = static_cast<Stub *> (data);

  /* The connection has checked the arguments against the description. */
  if (strcmp (method_name, "AddModem") == 0) {
    gboolean has_sim;
    const char *iccid;
    g_variant_get (parameters, "(b&s)", &has_sim, &iccid);
    add_modem (stub, invocation, has_sim, iccid);
  } else if (strcmp (method_name, "EmitStateChanged") == 0) {
    guint old_state, new_state, reason;
    g_variant_get (parameters, "(uuu)", &old_state, &new_state, &reason);
    emit_state_changed (stub, old_state, new_state, reason);
    g_dbus_method_invocation_return_value (invocation, NULL);
  } else if (strcmp (method_name, "SetMobileEquipmentError") == 0) {
    guint code;
    gboolean clear;
    g_variant_get (parameters, "(ub)", &code, &clear);
    if (stub->fault != Fault::IGNORE_ME_ERROR)
      stub->me_error = clear ? 0 : code;
    g_dbus_method_invocation_return_value (invocation, NULL);
  } else {
    g_dbus_method_invocation_return_error (invocation, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_METHOD,
                                           "Unknown method %s", method_name);
  }
}

static const GDBusInterfaceVTable control_vtable = { control_method_call, NULL, NULL, { NULL } };

static void
export_stub (GDBusConnection *connection, GDBusObjectManagerServer *manager, gpointer data)
{
  auto stub = static_cast<Stub *> (data);
  g_autoptr (GError) error = NULL;

  stub->connection = G_DBUS_CONNECTION (g_object_ref (connection));
  stub->manager = manager;
  g_autoptr (GDBusNodeInfo) node = g_dbus_node_info_new_for_xml (control_xml, &error);
  g_assert_no_error (error);
  stub->control_id = g_dbus_connection_register_object (connection, kx::standin_service_path,
                                                        node->interfaces[0], &control_vtable, stub, NULL, &error);
  if (!stub->control_id)
    g_error ("Cannot export the control interface: %s", error->message);
}

int
main (int argc, char **argv)
{
  Stub stub = {};

  int fault = kx::standin_fault_from_args ("kx-standin-stub-service", argc, argv, fault_names);
  if (fault < 0)
    return 2;
  stub.fault = (Fault) fault;
  stub.modems = g_ptr_array_new_with_free_func (stub_modem_free);
  int status = kx::run_standin_service ("kx-standin-stub-service", export_stub, &stub);
  if (stub.control_id)
    g_dbus_connection_unregister_object (stub.connection, stub.control_id);
  g_ptr_array_unref (stub.modems);
  g_clear_object (&stub.connection);
  return status;
}
