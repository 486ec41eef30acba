/* A listening unix-domain stream socket for a port name. */

#include "kx-test-unix-socket.h"

#include <gio/gunixsocketaddress.h>

#include <cstring>

namespace kx::test {

static GSocket *
fail_step (GSocket *socket, GError **error, GError *cause, const char *step)
{
  g_set_error (error, cause->domain, cause->code, "%s: %s", step, cause->message);
  g_error_free (cause);
  g_clear_object (&socket);
  return NULL;
}

GSocket *
unix_socket_listen (const char *name, GError **error)
{
  GError *cause = NULL;
  GSocket *socket = g_socket_new (G_SOCKET_FAMILY_UNIX, G_SOCKET_TYPE_STREAM,
                                  G_SOCKET_PROTOCOL_DEFAULT, &cause);
  if (!socket)
    return fail_step (NULL, error, cause, "Cannot create socket");

  gboolean abstract = g_str_has_prefix (name, "abstract:");
  g_autoptr (GSocketAddress) address = g_unix_socket_address_new_with_type (
    name, (gint) strlen (name),
    abstract ? G_UNIX_SOCKET_ADDRESS_ABSTRACT : G_UNIX_SOCKET_ADDRESS_PATH);
  if (!g_socket_bind (socket, address, TRUE, &cause))
    return fail_step (socket, error, cause, "Cannot bind socket");
  if (!g_socket_listen (socket, &cause))
    return fail_step (socket, error, cause, "Cannot listen in socket");
  return socket;
}

} // namespace kx::test
