/* Unix-domain stream sockets named as ports name them. */

#include "kx-test-unix-socket.h"

#include <gio/gunixsocketaddress.h>

#include <cstring>

namespace kx::test {

// Rewrites cause as "step: message" in the caller's error with the same domain and code, frees
// cause and socket, and returns NULL so a failing step ends in one return. A NULL socket is left
// alone by g_clear_object.
static GSocket *
fail_step (GSocket *socket, GError **error, GError *cause, const char *step)
{
  g_set_error (error, cause->domain, cause->code, "%s: %s", step, cause->message);
  g_error_free (cause);
  g_clear_object (&socket);
  return NULL;
}

static GSocketAddress *
address_of (const char *name)
{
  gboolean abstract = g_str_has_prefix (name, "abstract:");
  // The length is given, so the whole name, "abstract:" included, becomes the address; an abstract
  // name is neither padded nor read up to a terminator.
  return g_unix_socket_address_new_with_type (name, (gint) strlen (name),
                                              abstract ? G_UNIX_SOCKET_ADDRESS_ABSTRACT
                                                       : G_UNIX_SOCKET_ADDRESS_PATH);
}

GSocket *
unix_socket_listen (const char *name, GError **error)
{
  GError *cause = NULL;
  GSocket *socket = g_socket_new (G_SOCKET_FAMILY_UNIX, G_SOCKET_TYPE_STREAM,
                                  G_SOCKET_PROTOCOL_DEFAULT, &cause);
  if (!socket)
    return fail_step (NULL, error, cause, "Cannot create socket");

  g_autoptr (GSocketAddress) address = address_of (name);
  // TRUE lets the bind reuse a local address.
  if (!g_socket_bind (socket, address, TRUE, &cause))
    return fail_step (socket, error, cause, "Cannot bind socket");
  if (!g_socket_listen (socket, &cause))
    return fail_step (socket, error, cause, "Cannot listen in socket");
  return socket;
}

GSocketConnection *
unix_socket_connect (const char *name, GError **error)
{
  g_autoptr (GSocketClient) client = g_socket_client_new ();
  g_autoptr (GSocketAddress) address = address_of (name);
  // Blocks until connected or failed, with no cancellable.
  return g_socket_client_connect (client, G_SOCKET_CONNECTABLE (address), NULL, error);
}

} // namespace kx::test
