#pragma once

/* A listening unix-domain stream socket for a port name, as a port of the
 * unix subsystem opens it: a name that begins with "abstract:" is an
 * abstract address, any other a file path; in both the whole name, prefix
 * included, is the address. Shared by the scripted modems of the port tests
 * and of the service check. */

#include <gio/gio.h>

namespace kx::test {

/* A new socket, bound (address reuse allowed) and listening with the
 * default backlog; NULL with an error whose message names the step that
 * failed ("Cannot create socket: ...", "Cannot bind socket: ...", "Cannot
 * listen in socket: ..."). */
GSocket *unix_socket_listen (const char *name, GError **error);

} // namespace kx::test
