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
