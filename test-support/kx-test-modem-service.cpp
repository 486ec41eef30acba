/* The stand-in service of the client-object tests, on its own thread. */

#include "kx-test-modem-service.h"

#include <map>
#include <mutex>

namespace kx::test {

// The well-known name the service takes with RequestName and gives back with ReleaseName.
static const char bus_name[] = "org.freedesktop.Kolvex1";

struct Failure {
  std::string name;
  std::string message;
};

// The members above the lock are used on the service thread through run(), apart from setup in the
// constructor and the final frees in the destructor.
struct ModemService::State {
  GMainContext *context;
  GMainLoop *loop;
  GThread *thread;
  GDBusConnection *connection;      /* the service's, used on the service thread */
  GDBusObjectManagerServer *manager;
  std::map<std::string, GDBusObjectSkeleton *> objects;
  std::vector<GDBusInterfaceSkeleton *> skeletons;

  /* Shared with the test thread. */
  std::mutex lock;
  // Appended by on_method on the service thread and read by calls() on the test thread, both under
  // the lock.
  std::vector<RecordedCall> calls;
  std::map<std::string, Failure> failures;
  // Each value holds a reference taken in reply(); the destructor drops them.
  std::map<std::string, GVariant *> replies;
  std::map<std::string, bool> held_methods;
  // Invocations left unanswered; vanish() and the destructor answer each of them with an error.
  std::vector<GDBusMethodInvocation *> held;
  bool gone = false;
};

static gpointer
service_thread (gpointer data)
{
  auto *state = static_cast<ModemService::State *> (data);

  // Makes the service context the thread default while its loop runs, so code that runs here and
  // attaches to the thread-default context uses it.
  g_main_context_push_thread_default (state->context);
  g_main_loop_run (state->loop);
  g_main_context_pop_thread_default (state->context);
  return NULL;
}

namespace {

// Lives on run_once's stack, which does not return until `done` is set under the mutex, so the
// pointer handed to the callback stays valid.
struct Invoke {
  const std::function<void ()> *fn;
  GMutex mutex;
  GCond cond;
  bool done;
};

} // namespace

/* Runs fn on the service thread and waits for it; then lets the idles it
 * queued there run (a skeleton sends its property changes from one) and
 * flushes what they sent, so the bus has it before the test goes on. */
void
ModemService::run (const std::function<void ()> &fn)
{
  run_once (fn);
  run_once ([this] { g_dbus_connection_flush_sync (state_->connection, NULL, NULL); });
}

void
ModemService::run_once (const std::function<void ()> &fn)
{
  Invoke invoke = { &fn, {}, {}, false };

  g_mutex_init (&invoke.mutex);
  g_cond_init (&invoke.cond);
  // The callback is dispatched on the service thread, where the loop runs the context; the test
  // thread blocks below until it has finished.
  g_main_context_invoke (state_->context,
                         [] (gpointer data) -> gboolean {
                           auto *inv = static_cast<Invoke *> (data);
                           (*inv->fn) ();
                           g_mutex_lock (&inv->mutex);
                           inv->done = true;
                           g_cond_signal (&inv->cond);
                           g_mutex_unlock (&inv->mutex);
                           return G_SOURCE_REMOVE;
                         },
                         &invoke);
  g_mutex_lock (&invoke.mutex);
  // The loop guards against spurious wakeups; `done` is read only under the mutex.
  while (!invoke.done)
    g_cond_wait (&invoke.cond, &invoke.mutex);
  g_mutex_unlock (&invoke.mutex);
  g_mutex_clear (&invoke.mutex);
  g_cond_clear (&invoke.cond);
}

ModemService::ModemService ()
{
  // The bus comes up first, because the service's connection is taken from it.
  bus_.up ();
  state_ = new State ();
  state_->context = g_main_context_new ();
  state_->loop = g_main_loop_new (state_->context, FALSE);
  state_->connection = bus_.service;
  // The thread must run before own_name, whose run() waits for the service thread to execute the
  // call.
  state_->thread = g_thread_new ("modem-service", service_thread, state_);
  own_name ();
  run ([this] {
    // Objects added later are exported through this manager, under service_root.
    state_->manager = g_dbus_object_manager_server_new (service_root);
    g_dbus_object_manager_server_set_connection (state_->manager, state_->connection);
  });
}

ModemService::~ModemService ()
{
  // Teardown runs on the service thread: manager and objects first, then each skeleton that is
  // still exported is unexported, and held calls get an error so that no caller waits on them.
  run ([this] {
    g_clear_object (&state_->manager);
    for (auto &[path, object] : state_->objects)
      g_object_unref (object);
    state_->objects.clear ();
    for (GDBusInterfaceSkeleton *skeleton : state_->skeletons) {
      if (g_dbus_interface_skeleton_get_connection (skeleton) != NULL)
        g_dbus_interface_skeleton_unexport (skeleton);
      g_object_unref (skeleton);
    }
    state_->skeletons.clear ();
    for (GDBusMethodInvocation *invocation : state_->held)
      g_dbus_method_invocation_return_dbus_error (invocation, "org.freedesktop.DBus.Error.Failed",
                                                  "service ends");
    state_->held.clear ();
  });
  // Quit only after run() has returned, so the teardown above has finished; join then waits for
  // the thread to leave the loop.
  g_main_loop_quit (state_->loop);
  g_thread_join (state_->thread);
  // With the service thread gone, this thread dispatches whatever was left queued on the context
  // before the context is freed.
  while (g_main_context_iteration (state_->context, FALSE))
    ;
  for (auto &[method, reply] : state_->replies)
    g_variant_unref (reply);
  g_main_loop_unref (state_->loop);
  g_main_context_unref (state_->context);
  delete state_;
  bus_.down ();
}

static void
call_bus (GDBusConnection *connection, const char *method)
{
  g_autoptr (GError) error = NULL;
  // The reply value is not used; passing "(u)" makes GDBus set an error for a reply of any other
  // type, and the assertion below catches that.
  [[maybe_unused]] g_autoptr (GVariant) reply = g_dbus_connection_call_sync (
    connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", method,
    g_str_equal (method, "RequestName") ? g_variant_new ("(su)", bus_name, 4u)
                                        : g_variant_new ("(s)", bus_name),
    G_VARIANT_TYPE ("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, NULL, &error);
  g_assert_no_error (error);
}

void
ModemService::own_name ()
{
  run ([this] { call_bus (state_->connection, "RequestName"); });
}

void
ModemService::release_name ()
{
  run ([this] { call_bus (state_->connection, "ReleaseName"); });
}

/* The handler of every "handle-<method>" signal: records the call, then
 * answers it as the test asked. */
static void
on_method (GClosure *closure, GValue *return_value, guint, const GValue *params, gpointer,
           gpointer)
{
  // closure->data is the State that route_methods gave g_closure_new_simple.
  auto *state = static_cast<ModemService::State *> (closure->data);
  // params[0] is the skeleton emitting the signal; params[1] is the invocation, the signal's first
  // argument.
  auto *invocation = G_DBUS_METHOD_INVOCATION (g_value_get_object (&params[1]));
  const gchar *method = g_dbus_method_invocation_get_method_name (invocation);
  g_autofree gchar *args =
    g_variant_print (g_dbus_method_invocation_get_parameters (invocation), TRUE);

  {
    std::lock_guard<std::mutex> guard (state->lock);
    // Recorded as the method name, a space and the arguments printed with their types: a method
    // "Enable" with one boolean becomes "Enable (true,)".
    state->calls.push_back ({ g_dbus_method_invocation_get_object_path (invocation),
                              std::string (method) + " " + args });
    auto failure = state->failures.find (method);
    auto reply = state->replies.find (method);
    // Precedence: a set failure wins over a hold, a hold over a set reply, and otherwise the call
    // gets an empty reply.
    if (failure != state->failures.end ())
      g_dbus_method_invocation_return_dbus_error (invocation, failure->second.name.c_str (),
                                                  failure->second.message.c_str ());
    else if (state->held_methods.count (method) != 0)
      state->held.push_back (invocation);
    else if (reply != state->replies.end ())
      g_dbus_method_invocation_return_value (invocation, reply->second);
    else
      g_dbus_method_invocation_return_value (invocation, NULL);
  }
  // Wakes the test thread's default context, so a wait_until blocked in an iteration there checks
  // the recorded calls again.
  g_main_context_wakeup (NULL);
  // TRUE marks the invocation as handled, so no later handler answers it.
  g_value_set_boolean (return_value, TRUE);
}

/* Hands every method call of the skeleton to on_method. The bindings give
 * each method of an interface a "handle-<method>" signal whose first
 * parameter is the invocation; those are the signals connected. */
static void
route_methods (GDBusInterfaceSkeleton *skeleton, ModemService::State *state)
{
  guint n_interfaces = 0;
  g_autofree GType *interfaces = g_type_interfaces (G_OBJECT_TYPE (skeleton), &n_interfaces);
  for (guint i = 0; i < n_interfaces; i++) {
    guint n_signals = 0;
    g_autofree guint *signals = g_signal_list_ids (interfaces[i], &n_signals);
    for (guint j = 0; j < n_signals; j++) {
      GSignalQuery query;
      g_signal_query (signals[j], &query);
      // The static-scope flag is masked off so that it does not spoil the type comparison.
      if (query.n_params == 0 ||
          (query.param_types[0] & ~G_SIGNAL_TYPE_STATIC_SCOPE) != G_TYPE_DBUS_METHOD_INVOCATION)
        continue;
      // The State travels as closure data and on_method serves as the marshaller, so one function
      // handles every method of every interface.
      GClosure *closure = g_closure_new_simple (sizeof (GClosure), state);
      g_closure_set_marshal (closure, on_method);
      g_signal_connect_closure_by_id (skeleton, signals[j], 0, closure, FALSE);
    }
  }
}

void
ModemService::add_skeleton (const char *path, GDBusInterfaceSkeleton *skeleton)
{
  route_methods (skeleton, state_);
  // The list keeps the creation reference, which the destructor gives up after unexporting.
  state_->skeletons.push_back (skeleton);
  auto found = state_->objects.find (path);
  // An interface on a path already known joins the object the manager already exports.
  if (found != state_->objects.end ()) {
    g_dbus_object_skeleton_add_interface (found->second, skeleton);
    return;
  }
  GDBusObjectSkeleton *object = g_dbus_object_skeleton_new (path);
  g_dbus_object_skeleton_add_interface (object, skeleton);
  state_->objects[path] = object;
  g_dbus_object_manager_server_export (state_->manager, object);
}

void
ModemService::add_object (const char *path)
{
  // run() blocks until the lambda has finished, so capturing path by reference holds.
  run ([&] {
    GDBusObjectSkeleton *object = g_dbus_object_skeleton_new (path);
    state_->objects[path] = object;
    g_dbus_object_manager_server_export (state_->manager, object);
  });
}

KxGdbusModem *
ModemService::add_modem (const char *path)
{
  KxGdbusModem *skeleton = NULL;
  run ([&] {
    skeleton = kx_gdbus_modem_skeleton_new ();
    add_skeleton (path, G_DBUS_INTERFACE_SKELETON (skeleton));
  });
  // No new reference is added: the one from creation stays in the skeletons list and is dropped by
  // the destructor.
  return skeleton;
}

GDBusInterfaceSkeleton *
ModemService::add_interface (const char *path, GType skeleton_type,
                             const std::function<void (GDBusInterfaceSkeleton *skeleton)> &setup)
{
  GDBusInterfaceSkeleton *skeleton = NULL;
  run ([&] {
    skeleton = G_DBUS_INTERFACE_SKELETON (g_object_new (skeleton_type, NULL));
    // setup runs before the skeleton is added, so the properties it sets are in place when the
    // object appears on the bus.
    if (setup)
      setup (skeleton);
    add_skeleton (path, skeleton);
  });
  return skeleton;
}

KxGdbusSim *
ModemService::add_sim (const char *path)
{
  KxGdbusSim *skeleton = NULL;
  run ([&] {
    skeleton = kx_gdbus_sim_skeleton_new ();
    add_skeleton (path, G_DBUS_INTERFACE_SKELETON (skeleton));
  });
  return skeleton;
}

KxGdbusBearer *
ModemService::add_bearer (const char *path)
{
  KxGdbusBearer *skeleton = NULL;
  run ([&] {
    skeleton = kx_gdbus_bearer_skeleton_new ();
    add_skeleton (path, G_DBUS_INTERFACE_SKELETON (skeleton));
  });
  return skeleton;
}

/* The manager interface lives on the root object itself, beside the object
 * manager's own interface, as the service exports it. */
KxGdbusOrgFreedesktopKolvex1 *
ModemService::add_manager_interface ()
{
  KxGdbusOrgFreedesktopKolvex1 *skeleton = NULL;
  run ([&] {
    g_autoptr (GError) error = NULL;
    skeleton = kx_gdbus_org_freedesktop_kolvex1_skeleton_new ();
    route_methods (G_DBUS_INTERFACE_SKELETON (skeleton), state_);
    // Exported directly at the root rather than through the manager, so it is not listed as a
    // managed object.
    g_dbus_interface_skeleton_export (G_DBUS_INTERFACE_SKELETON (skeleton), state_->connection,
                                      service_root, &error);
    g_assert_no_error (error);
    state_->skeletons.push_back (G_DBUS_INTERFACE_SKELETON (skeleton));
  });
  return skeleton;
}

void
ModemService::remove_object (const char *path)
{
  run ([&] {
    auto found = state_->objects.find (path);
    g_assert_true (found != state_->objects.end ());
    g_dbus_object_manager_server_unexport (state_->manager, path);
    /* Forgotten too, so an object added later under the path is exported
     * anew rather than joined to this unexported one. */
    g_object_unref (found->second);
    state_->objects.erase (found);
  });
}

void
ModemService::fail (const char *method, const char *name, const char *message)
{
  std::lock_guard<std::mutex> guard (state_->lock);
  // A NULL name clears the failure for the method, and later calls are answered normally again.
  if (name == NULL)
    state_->failures.erase (method);
  else
    state_->failures[method] = { name, message };
}

void
ModemService::reply (const char *method, GVariant *reply)
{
  std::lock_guard<std::mutex> guard (state_->lock);
  auto found = state_->replies.find (method);
  if (found != state_->replies.end ())
    g_variant_unref (found->second);
  // ref_sink takes ownership of a floating reply, so reply (m, g_variant_new (...)) needs no
  // unref; the table holds one reference per method.
  state_->replies[method] = g_variant_ref_sink (reply);
}

void
ModemService::hold (const char *method)
{
  std::lock_guard<std::mutex> guard (state_->lock);
  // Applies only to calls that arrive afterwards.
  state_->held_methods[method] = true;
}

void
ModemService::vanish ()
{
  run ([this] {
    // The connection is closed before the held calls are answered with their "gone" error.
    g_dbus_connection_close_sync (state_->connection, NULL, NULL);
    std::lock_guard<std::mutex> guard (state_->lock);
    for (GDBusMethodInvocation *invocation : state_->held)
      g_dbus_method_invocation_return_dbus_error (invocation, "org.freedesktop.DBus.Error.Failed",
                                                  "gone");
    state_->held.clear ();
  });
}

std::vector<RecordedCall>
ModemService::calls ()
{
  std::lock_guard<std::mutex> guard (state_->lock);
  // Returns a copy made under the lock, so the caller can read it without holding the lock.
  return state_->calls;
}

void
ModemService::wait_calls (gsize n, Where where)
{
  // ready() is checked after each iteration of the test thread's context, and on_method's wakeup
  // makes that iteration return.
  wait_until ([this, n] { return calls ().size () >= n; }, where);
}

void
ModemService::clear_calls ()
{
  std::lock_guard<std::mutex> guard (state_->lock);
  state_->calls.clear ();
}

void
ModemService::assert_calls (const std::vector<std::string> &expected, Where where)
{
  std::string got, want;
  // Each recorded and each expected call ends in "\n", so order and count both matter: {"A", "B"}
  // never matches {"B", "A"} or {"A"}.
  for (const RecordedCall &call : calls ())
    got += call.call + "\n";
  for (const std::string &call : expected)
    want += call + "\n";
  if (got != want) {
    g_autofree gchar *message = g_strdup_printf ("%s:%u: calls were\n%s\nexpected\n%s",
                                                 where.file_name (), (unsigned) where.line (),
                                                 got.c_str (), want.c_str ());
    g_assertion_message (G_LOG_DOMAIN, where.file_name (), (int) where.line (),
                         where.function_name (), message);
  }
}

void
ModemService::emit_changed (const char *path, const char *interface, const char *changed)
{
  run ([&] {
    g_autoptr (GError) error = NULL;
    // changed is text in GVariant format such as "{'Name': <'x'>}", parsed as the
    // changed-properties dictionary; the list of invalidated properties sent with it is empty.
    GVariant *dict = g_variant_new_parsed (changed);
    // Emitted by hand rather than through a skeleton, so a property change appears on the bus
    // without any skeleton holding the new value.
    g_dbus_connection_emit_signal (state_->connection, NULL, path,
                                   "org.freedesktop.DBus.Properties", "PropertiesChanged",
                                   g_variant_new ("(s@a{sv}@as)", interface, dict,
                                                  g_variant_new_strv (NULL, 0)),
                                   &error);
    g_assert_no_error (error);
  });
}

void
wait_notify (gpointer object, const char *property, Where where)
{
  // The flag lives on this stack frame, and the handler is disconnected before the frame ends.
  gboolean done = FALSE;
  g_autofree gchar *signal = g_strconcat ("notify::", property, NULL);
  gulong id = g_signal_connect_swapped (object, signal,
                                        G_CALLBACK (+[] (gboolean *flag) { *flag = TRUE; }),
                                        &done);
  wait_until (&done, where);
  g_signal_handler_disconnect (object, id);
}

} // namespace kx::test
