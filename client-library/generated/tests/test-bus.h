#pragma once

/* A private bus for the binding tests: one connection plays the service and
 * exports skeletons, the other plays the client. Both run on the default
 * main context of the test thread. */

#include <gio/gio.h>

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

/* Fails unless every string of a kept vector is a copy of its own: none may
 * lie inside the serialised data of the proxy's cached value, which GIO drops
 * when the property changes. Serialising the cached value also releases the
 * parts it was built from, so a string borrowed from those is read after it
 * was freed, which the address sanitizer reports. */
void test_bus_assert_kept_copies (gpointer proxy, const char *property,
                                  const gchar *const *kept);
