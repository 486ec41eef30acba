#pragma once

/* Both ends of a unix-domain stream socket named as a port of the unix
 * subsystem names it: a name that begins with "abstract:" is an abstract
 * address, any other a file path; in both the whole name, prefix included,
 * is the address. Shared by the scripted modems of the port tests and of
 * the service check, and by the clients that drive them. */

#include <gio/gio.h>

namespace kx::test {

/* A new socket, bound (address reuse allowed) and listening with the
 * default backlog; NULL with an error whose message names the step that
 * failed ("Cannot create socket: ...", "Cannot bind socket: ...", "Cannot
 * listen in socket: ..."). */
GSocket *unix_socket_listen (const char *name, GError **error);

/* A connection to the socket that listens on name, as a port of the unix
 * subsystem makes it; NULL with the error. */
GSocketConnection *unix_socket_connect (const char *name, GError **error);

} // namespace kx::test
