/* Generated bindings on a private bus: a method call through the proxy,
 * answered by a skeleton on the same main context, and reads of a cached
 * property through the getter and through the GObject property path. */

#include "kx-bench.h"
#include "kx-gdbus-sim.h"
#include "kx-test-bus.h"

// Times three operations of generated D-Bus bindings on a private bus. The first is a SIM method
// call sent through a proxy and answered by a skeleton exported on the same bus; the other two are
// reads of one proxy property by two routes. The skeleton's properties are set and its handler
// connected before export, and the proxy is created afterwards from the exported path.
static const char object_path[] = "/org/freedesktop/Kolvex1/SIM/0";

static gboolean
on_handle_send_pin (KxGdbusSim *sim, GDBusMethodInvocation *invocation, const gchar *, gpointer)
{
  kx_gdbus_sim_complete_send_pin (sim, invocation);
  // Returning TRUE tells the generated skeleton that the invocation has been handled.
  return TRUE;
}

static void
on_send_pin_done (GObject *proxy, GAsyncResult *res, gpointer user_data)
{
  g_autoptr (GError) error = NULL;
  // A failure also ends the wait: done becomes 2 instead of 1, and g_autoptr frees the error.
  gboolean ok = kx_gdbus_sim_call_send_pin_finish (KX_GDBUS_SIM (proxy), res, &error);
  *static_cast<int *> (user_data) = ok ? 1 : 2;
}

int
main (void)
{
  kx::test::PrivateBus bus {};
  bus.up ();

  KxGdbusSim *skeleton = kx_gdbus_sim_skeleton_new ();
  kx_gdbus_sim_set_imsi (skeleton, "204160123456789");
  kx_gdbus_sim_set_operator_name (skeleton, "T-Mobile NL");
  g_signal_connect (skeleton, "handle-send-pin", G_CALLBACK (on_handle_send_pin), NULL);
  bus.export_skeleton (skeleton, object_path);
  KxGdbusSim *proxy = bus.new_proxy (kx_gdbus_sim_proxy_new, kx_gdbus_sim_proxy_new_finish,
                                     object_path);

  kx::bench::run ({ "dbus/proxy-call", 1, "call", 0 }, [&] (GString *out) {
    int done = 0;
    kx_gdbus_sim_call_send_pin (proxy, "1234", NULL, on_send_pin_done, &done);
    // This loop dispatches both the skeleton's handler and this completion, so each batch pays for
    // a full round trip.
    while (!done)
      g_main_context_iteration (NULL, TRUE);
    if (out)
      g_string_append_printf (out, "%d\n", done);
  });

  kx::bench::run ({ "dbus/property-getter", 1, "read", 0 }, [&] (GString *out) {
    const gchar *imsi = kx_gdbus_sim_get_imsi (proxy);
    if (out)
      g_string_append_printf (out, "%s\n", imsi);
    kx::bench::keep (imsi);
  });

  kx::bench::run ({ "dbus/property-gobject", 1, "read", 0 }, [&] (GString *out) {
    g_autofree char *name = NULL;
    g_object_get (proxy, "operator-name", &name, NULL);
    if (out)
      g_string_append_printf (out, "%s\n", name);
    kx::bench::keep (name);
  });

  g_object_unref (proxy);
  g_object_unref (skeleton);
  bus.down ();
  return 0;
}
