#pragma once

/* A private bus for the tests that talk D-Bus: one connection plays the
 * service and exports skeletons, the other plays the client. Both run on the
 * default main context of the test thread (see kx-test-main-loop.h for the
 * waits). */

#include "kx-test-main-loop.h"

#include <gio/gio.h>

namespace kx::test {

/* A generated proxy constructor (the asynchronous one). */
using ProxyNew = void (*) (GDBusConnection *, GDBusProxyFlags, const gchar *, const gchar *,
                           GCancellable *, GAsyncReadyCallback, gpointer);

/* Kept in a GLib test fixture, which starts zeroed: up() in the set-up,
 * down() in the tear-down. */
struct PrivateBus {
  GTestDBus *daemon;
  GDBusConnection *service;
  GDBusConnection *client;
  GPtrArray *changes;           /* "PropertiesChanged" parameters the client saw, in order */
  guint changes_id;

  void up ();
  void down ();

  const gchar *address () const;
  /* The service connection's unique name, the one the client calls. */
  const gchar *service_name () const;

  /* Exports a skeleton on the service connection. */
  void export_skeleton (gpointer skeleton, const char *path);

  /* Waits until the client has seen n "PropertiesChanged" signals. */
  void wait_changes (guint n, Where where = Where::current ());

  /* A client proxy of the service's object at path, made by a generated
   * constructor and its _finish. Built asynchronously: a blocking
   * construction would wait on this very thread, which must answer the
   * proxy's property request. */
  template <typename Proxy>
  Proxy *
  new_proxy (ProxyNew start, Proxy *(*finish) (GAsyncResult *, GError **), const char *path)
  {
    g_autoptr (GAsyncResult) res = await ([&] (GAsyncReadyCallback callback, gpointer data) {
      start (client, G_DBUS_PROXY_FLAGS_NONE, service_name (), path, NULL, callback, data);
    });
    g_autoptr (GError) error = NULL;
    Proxy *proxy = finish (res, &error);
    g_assert_no_error (error);
    return proxy;
  }
};

/* A private bus whose services start by D-Bus activation from a services
 * directory, and the test's session-bus connection to it (the session bus
 * is the private bus while it is up). For the tests of our stand-in
 * services, which run in processes of their own: blocking calls are fine. */
struct ActivationBus {
  GTestDBus *daemon;
  GDBusConnection *connection;

  void up (const char *services_dir);
  void down ();
};

/* g_test_dbus_up, mended for GLib 2.74: the watcher that GTestDBus forks
 * once per process (to stop its daemons should the process die) listens on
 * a pipe that lacks close-on-exec, so every later daemon inherits its write
 * end. A process that dies while its second bus is up then leaves that
 * daemon and the watcher waiting for each other, both holding the process's
 * output open. Marks every descriptor from 3 on close-on-exec first (GLib
 * opens its own that way already). The watcher is forked, and runs GLib
 * calls, in the first g_test_dbus_up: bring the first bus up before the
 * test starts threads of its own, or a lock held by one of them at the
 * fork can leave the watcher stuck. */
void test_dbus_up (GTestDBus *bus);

/* A "notify" handler: appends the property's name to the std::string at
 * user_data, a blank between names. */
void on_notify_append_name (GObject *object, GParamSpec *pspec, gpointer user_data);

/* Fails unless every string of a kept vector is a copy of its own: none may
 * lie inside the serialised data of the proxy's cached value, which GIO drops
 * when the property changes. Serialising the cached value also releases the
 * parts it was built from, so a string borrowed from those is read after it
 * was freed, which the address sanitizer reports. */
void assert_kept_copies (gpointer proxy, const char *property, const gchar *const *kept);

} // namespace kx::test
