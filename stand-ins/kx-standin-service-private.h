#pragma once

/* What both stand-in services do alike: own "org.freedesktop.Kolvex1" on
 * the bus that activated the program, with an object manager on the root
 * object, and serve until the bus goes away; and read the deliberate fault
 * that their activation file may ask for. */

#include <gio/gio.h>

#include <span>

namespace kx {

inline constexpr char standin_service_path[] = "/org/freedesktop/Kolvex1";

/* Called once the bus is there, before the name is requested: everything
 * the service exports is in place when the call that activated it arrives. */
using StandinExportFn = void (*) (GDBusConnection *connection, GDBusObjectManagerServer *manager,
                                  gpointer user_data);

/* Runs the main loop until the name is lost. The connection keeps GLib's
 * exit-on-close, so the process ends with its bus; the return value is the
 * exit status for a name that could not be owned. */
int run_standin_service (const char *program, StandinExportFn export_fn, gpointer user_data);

/* Gives up the service's name and owns it again, its objects staying
 * exported: what clients see of a restart of the service. name_back (data)
 * runs once the name is owned again. */
void standin_service_restart_name (void (*name_back) (gpointer), gpointer data);

/* The deliberate fault that the arguments select with "--fault=NAME": 1 +
 * the index of NAME in fault_names, or 0 with no argument. Any other
 * argument is reported on standard error and gives -1. */
int standin_fault_from_args (const char *program, int argc, char **argv,
                             std::span<const char *const> fault_names);

} // namespace kx
