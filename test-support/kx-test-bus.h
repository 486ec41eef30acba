#pragma once

/* A private bus for the binding tests: one connection plays the service and
 * exports skeletons, the other plays the client. Both run on the default
 * main context of the test thread. */

#include <gio/gio.h>

#include <functional>

struct TestBus {
  GTestDBus *bus;
  GDBusConnection *service;
  GDBusConnection *client;
  GPtrArray *changes;           /* "PropertiesChanged" parameters the client saw, in order */
  guint changes_id;
};

void test_bus_up (TestBus *tb);
void test_bus_down (TestBus *tb);
const gchar *test_bus_service_name (TestBus *tb);

/* Exports a skeleton on the service connection. */
void test_bus_export (TestBus *tb, gpointer skeleton, const char *path);

/* Runs the default main context until the flag is set; fails after 5 s. */
void test_bus_wait (const gboolean *done);

/* Waits until the client has seen n "PropertiesChanged" signals. */
void test_bus_wait_changes (TestBus *tb, guint n);

/* Starts an asynchronous operation with the callback and data it is given
 * and runs the default main context until the operation completes; the
 * result is the caller's. Fails after 5 s. */
GAsyncResult *test_bus_await (const std::function<void (GAsyncReadyCallback, gpointer)> &start);

/* A client proxy of the service's object at path, made by a generated
 * constructor and its _finish. Built asynchronously: a blocking construction
 * would wait on this very thread, which must answer the proxy's property
 * request. */
using TestBusProxyNew = void (*) (GDBusConnection *, GDBusProxyFlags, const gchar *,
                                  const gchar *, GCancellable *, GAsyncReadyCallback, gpointer);

template <typename Proxy>
Proxy *
test_bus_new_proxy (TestBus *tb, TestBusProxyNew start,
                    Proxy *(*finish) (GAsyncResult *, GError **), const char *path)
{
  g_autoptr (GAsyncResult) res = test_bus_await ([&] (GAsyncReadyCallback callback, gpointer data) {
    start (tb->client, G_DBUS_PROXY_FLAGS_NONE, test_bus_service_name (tb),
           path, NULL, callback, data);
  });
  g_autoptr (GError) error = NULL;
  Proxy *proxy = finish (res, &error);
  g_assert_no_error (error);
  return proxy;
}

/* A "notify" handler: appends the property's name to the std::string at
 * user_data, a blank between names. */
void test_bus_on_notify (GObject *object, GParamSpec *pspec, gpointer user_data);

/* Fails unless every string of a kept vector is a copy of its own: none may
 * lie inside the serialised data of the proxy's cached value, which GIO drops
 * when the property changes. Serialising the cached value also releases the
 * parts it was built from, so a string borrowed from those is read after it
 * was freed, which the address sanitizer reports. */
void test_bus_assert_kept_copies (gpointer proxy, const char *property,
                                  const gchar *const *kept);
