#pragma once

/* The fixture of the service check: per case a private D-Bus daemon, the
 * modem service started on it by D-Bus activation, and a proxy of the
 * service's Test interface. It runs on the check's main thread, where no
 * main loop runs: every wait is a blocking call or a sleep. */

#include "kx-gdbus-test.h"
#include "kx-manager.h"
#include "kx-object.h"

struct TestBusFixture {
  GTestDBus       *dbus;
  KxGdbusTest     *test;
  GDBusConnection *connection;
};

void test_fixture_setup (TestBusFixture *fixture, gconstpointer user_data);
void test_fixture_teardown (TestBusFixture *fixture, gconstpointer user_data);

/* Hands the service a profile: it then probes the ports and exports the
 * modem it finds there. */
void test_fixture_set_profile (TestBusFixture *fixture, const char *id, const char *plugin,
                               const char *const *ports);

/* Wait (polling once a second, at most 22 polls) until the service lists
 * exactly one object, returned as a new reference, or none. Each poll asks
 * a new KXManager. */
KXObject *test_fixture_get_modem (TestBusFixture *fixture);
void test_fixture_no_modem (TestBusFixture *fixture);
