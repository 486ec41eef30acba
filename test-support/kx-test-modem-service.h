#pragma once

/* A stand-in service for the client-object tests: on a private bus it owns
 * "org.freedesktop.Kolvex1" and exports, under an object manager at
 * "/org/freedesktop/Kolvex1", objects made of the project's own generated
 * skeletons (modems, SIMs, bearers). It records every method call with its
 * arguments, answers with an empty reply, a given reply or a given D-Bus
 * error, can hold a call unanswered, and can vanish from the bus.
 *
 * The service runs in a thread of its own with its own main context, so the
 * client's blocking calls get their answers while the test thread waits in
 * them. Changes to the skeletons go through run(), on that thread. */

#include "kx-gdbus-bearer.h"
#include "kx-gdbus-manager.h"
#include "kx-gdbus-modem.h"
#include "kx-gdbus-sim.h"
#include "kx-test-bus.h"
#include "kx-test-where.h"

#include <functional>
#include <string>
#include <vector>

namespace kx::test {

inline constexpr char service_root[] = "/org/freedesktop/Kolvex1";

/* One recorded method call: "Method ARGS" with the arguments printed as
 * GVariant text, e.g. "Enable (false,)", and the object path it went to. */
struct RecordedCall {
  std::string path;
  std::string call;
};

class ModemService {
public:
  ModemService ();
  ~ModemService ();
  ModemService (const ModemService &) = delete;
  ModemService &operator= (const ModemService &) = delete;

  /* The client's connection (the test thread's). */
  GDBusConnection *client () const { return bus_.client; }

  /* Runs fn on the service thread and waits for it and for what it sent. */
  void run (const std::function<void ()> &fn);

  /* An exported object at path with a new skeleton of the interface; the
   * service keeps both. The skeleton is returned borrowed: change it only
   * inside run(). add_object() exports an object with no interface yet. */
  void add_object (const char *path);
  KxGdbusModem *add_modem (const char *path);
  KxGdbusSim *add_sim (const char *path);
  KxGdbusBearer *add_bearer (const char *path);
  /* A skeleton of any generated type (a modem extension interface, say).
   * setup, when given, sets its first values (on the service thread) before
   * it is exported, so that no late "PropertiesChanged" can carry them to a
   * client built afterwards. */
  GDBusInterfaceSkeleton *add_interface (
    const char *path, GType skeleton_type,
    const std::function<void (GDBusInterfaceSkeleton *skeleton)> &setup = {});
  KxGdbusOrgFreedesktopKolvex1 *add_manager_interface ();
  /* Unexports the object at path and forgets it: a later add_*() under the
   * path exports a new object. */
  void remove_object (const char *path);

  /* From now on every call of method (any interface) answers with the D-Bus
   * error `name` and message; a NULL name answers normally again. */
  void fail (const char *method, const char *name, const char *message = "refused");
  /* The reply tuple of method (taken over if floating); default: "()". */
  void reply (const char *method, GVariant *reply);
  /* Calls of method are recorded and never answered until vanish(). */
  void hold (const char *method);

  /* The service leaves the bus: its connection closes, held calls with it. */
  void vanish ();
  /* The service gives up its well-known name and takes it again, as a
   * restarted service would: the name's owner changes twice. */
  void release_name ();
  void own_name ();

  /* The calls recorded so far, in order, and a wait for the n-th. */
  std::vector<RecordedCall> calls ();
  void wait_calls (gsize n, Where where = Where::current ());
  void clear_calls ();
  /* Fails unless the recorded calls are exactly `expected` ("Method ARGS"). */
  void assert_calls (const std::vector<std::string> &expected,
                     Where where = Where::current ());

  /* Emits a raw "PropertiesChanged" for interface at path: changed is an
   * "a{sv}" text such as "{'Ports': <'odd'>}"; lets a test send values of
   * the wrong type. */
  void emit_changed (const char *path, const char *interface, const char *changed);

  struct State;

private:
  void run_once (const std::function<void ()> &fn);
  void add_skeleton (const char *path, GDBusInterfaceSkeleton *skeleton);

  PrivateBus bus_ {};
  State *state_;
};

/* Runs the default main context until object notifies property. */
void wait_notify (gpointer object, const char *property,
                  Where where = Where::current ());

} // namespace kx::test
