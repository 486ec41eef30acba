/* The scripted serial port: a socket service on its own thread that answers
 * command lines from a table. */

#include "kx-scripted-port-private.h"

#include "kx-test-unix-socket.h"

#include <cstring>

namespace {

struct ScriptedPortClient {
  ScriptedPortContext *ctx;
  GSocketConnection   *connection;
  GSource             *source;
  GByteArray          *buffer;
};

} // namespace

struct ScriptedPortContext {
  char              *name;
  GThread           *thread;
  gboolean           ready;
  GCond              cond;
  GMutex             mutex;
  GMainLoop         *loop;
  GMainContext      *context;
  GSocket           *socket;
  GSocketService    *socket_service;
  GList             *clients;
  GHashTable        *commands;
};

static const char no_command_response[] = "\r\nERROR\r\n";

ScriptedPortContext *
test_port_context_new (const char *name)
{
  ScriptedPortContext *self = g_new0 (ScriptedPortContext, 1);

  self->name = g_strdup (name);
  g_cond_init (&self->cond);
  g_mutex_init (&self->mutex);
  return self;
}

static void
add_command (ScriptedPortContext *self, const char *command, const char *escaped_response)
{
  if (!self->commands)
    self->commands = g_hash_table_new_full (g_str_hash, g_str_equal, g_free, g_free);
  /* insert would keep the old key; a replaced command replaces both. */
  g_hash_table_replace (self->commands, g_strdup (command), g_strcompress (escaped_response));
}

void
test_port_context_set_command (ScriptedPortContext *self, const char *command, const char *response)
{
  add_command (self, command, response);
}

void
test_port_context_load_commands (ScriptedPortContext *self, const char *path)
{
  g_autoptr (GError) error = NULL;
  g_autofree char *contents = NULL;

  if (!g_file_get_contents (path, &contents, NULL, &error)) {
    g_autofree char *display = g_filename_display_name (path);
    g_error ("Couldn't load commands file '%s': %s", display, error->message);
  }

  g_auto (GStrv) lines = g_strsplit (contents, "\n", -1);
  for (char **l = lines; *l; l++) {
    char *line = g_strstrip (*l);
    if (line[0] == '\0' || line[0] == '#')
      continue;

    /* Only a blank splits command from response; a tab does not. */
    char *response = line;
    while (*response != '\0' && *response != ' ')
      response++;
    while (*response == ' ')
      *response++ = '\0';
    g_assert (*response != '\0');
    add_command (self, line, response);
  }
}

static void
client_free (ScriptedPortClient *client)
{
  g_source_destroy (client->source);
  g_source_unref (client->source);
  g_output_stream_close (g_io_stream_get_output_stream (G_IO_STREAM (client->connection)), NULL, NULL);
  if (client->buffer)
    g_byte_array_unref (client->buffer);
  g_object_unref (client->connection);
  g_free (client);
}

static void
client_drop (ScriptedPortClient *client)
{
  ScriptedPortContext *ctx = client->ctx;
  ctx->clients = g_list_remove (ctx->clients, client);
  client_free (client);
}

static void
client_answer_lines (ScriptedPortClient *client)
{
  GByteArray *buffer = client->buffer;
  GOutputStream *output = g_io_stream_get_output_stream (G_IO_STREAM (client->connection));

  while (buffer->len > 0) {
    const guint8 *data = buffer->data;
    guint end = 0;
    while (end < buffer->len && data[end] != '\r' && data[end] != '\n')
      end++;
    if (end == buffer->len)
      return;  /* the line's end comes with a later read */

    guint next = end;
    while (next < buffer->len && (data[next] == '\r' || data[next] == '\n'))
      next++;

    /* The text up to its first NUL, as received: no trimming, case kept. */
    g_autofree char *line = g_strndup ((const char *) data, end);
    const char *response = NULL;
    if (client->ctx->commands)
      response = static_cast<const char *> (g_hash_table_lookup (client->ctx->commands, line));
    if (!response)
      response = no_command_response;
    g_byte_array_remove_range (buffer, 0, next);

    g_autoptr (GError) error = NULL;
    if (!g_output_stream_write_all (output, response, strlen (response), NULL, NULL, &error))
      g_warning ("Cannot send response to client: %s", error->message);
  }
}

static gboolean
client_read_ready (GSocket *, GIOCondition condition, gpointer data)
{
  auto client = static_cast<ScriptedPortClient *> (data);

  if (condition & (G_IO_HUP | G_IO_ERR)) {
    g_debug ("client connection closed");
    client_drop (client);
    return G_SOURCE_REMOVE;
  }
  if (!(condition & (G_IO_IN | G_IO_PRI)))
    return G_SOURCE_CONTINUE;

  guint8 chunk[1024];
  g_autoptr (GError) error = NULL;
  GInputStream *input = g_io_stream_get_input_stream (G_IO_STREAM (client->connection));
  gssize n = g_input_stream_read (input, chunk, sizeof chunk, NULL, &error);
  if (n < 0) {
    g_warning ("Error reading from istream: %s", error ? error->message : "unknown");
    client_drop (client);
    return G_SOURCE_REMOVE;
  }
  /* End of stream: the socket stays readable, so keeping the client would
   * wake this handler again at once, for ever. */
  if (n == 0) {
    g_debug ("client connection closed");
    client_drop (client);
    return G_SOURCE_REMOVE;
  }

  if (!client->buffer)
    client->buffer = g_byte_array_sized_new ((guint) n);
  g_byte_array_append (client->buffer, chunk, (guint) n);
  client_answer_lines (client);

  /* What is left has no line end yet; a client that never sends one would
   * grow the buffer without bound. */
  if (client->buffer->len > SCRIPTED_PORT_MAX_PENDING) {
    g_debug ("client sent %u bytes without a line end: dropped", client->buffer->len);
    client_drop (client);
    return G_SOURCE_REMOVE;
  }
  return G_SOURCE_CONTINUE;
}

static gboolean
port_context_incoming (GSocketService *, GSocketConnection *connection, GObject *, gpointer data)
{
  auto self = static_cast<ScriptedPortContext *> (data);
  ScriptedPortClient *client = g_new0 (ScriptedPortClient, 1);

  client->ctx = self;
  client->connection = G_SOCKET_CONNECTION (g_object_ref (connection));
  client->source = g_socket_create_source (g_socket_connection_get_socket (connection),
                                           (GIOCondition) (G_IO_IN | G_IO_PRI | G_IO_ERR | G_IO_HUP),
                                           NULL);
  g_source_set_callback (client->source, G_SOURCE_FUNC (client_read_ready), client, NULL);
  g_source_attach (client->source, self->context);
  self->clients = g_list_append (self->clients, client);
  return TRUE;
}

static void
create_socket_service (ScriptedPortContext *self)
{
  g_autoptr (GError) error = NULL;

  g_assert (self->socket_service == NULL);
  /* The shared helper's messages already name the failed step. */
  self->socket = kx::test::unix_socket_listen (self->name, &error);
  if (!self->socket)
    g_error ("%s", error->message);

  self->socket_service = g_socket_service_new ();
  g_signal_connect (self->socket_service, "incoming", G_CALLBACK (port_context_incoming), self);
  if (!g_socket_listener_add_socket (G_SOCKET_LISTENER (self->socket_service), self->socket, NULL, &error))
    g_error ("Cannot add listener to socket: %s", error->message);
  g_socket_service_start (self->socket_service);
}

static gpointer
port_context_thread_func (gpointer data)
{
  auto self = static_cast<ScriptedPortContext *> (data);

  g_assert (self->loop == NULL);
  g_assert (self->context == NULL);
  self->context = g_main_context_new ();
  self->loop = g_main_loop_new (self->context, FALSE);
  g_main_context_push_thread_default (self->context);

  create_socket_service (self);

  g_mutex_lock (&self->mutex);
  self->ready = TRUE;
  g_cond_signal (&self->cond);
  g_mutex_unlock (&self->mutex);

  g_main_loop_run (self->loop);

  /* Stopped here, on its own context, the service's pending accept ends
   * while that context still runs; stopped later from the caller's thread,
   * its completion would wait for ever on a context nobody iterates. */
  g_socket_service_stop (self->socket_service);
  while (g_main_context_iteration (self->context, FALSE))
    ;

  g_clear_pointer (&self->loop, g_main_loop_unref);
  g_main_context_pop_thread_default (self->context);
  g_clear_pointer (&self->context, g_main_context_unref);
  return NULL;
}

void
test_port_context_start (ScriptedPortContext *self)
{
  g_assert (self->thread == NULL);
  self->thread = g_thread_new (self->name, port_context_thread_func, self);

  g_mutex_lock (&self->mutex);
  while (!self->ready)
    g_cond_wait (&self->cond, &self->mutex);
  g_mutex_unlock (&self->mutex);
}

namespace {

/* A push waiting for the port thread; the caller waits on the context's
 * condition until it is done. */
struct Push {
  ScriptedPortContext *ctx;
  char                *bytes;
  gboolean             done;
};

} // namespace

static gboolean
port_context_push (gpointer data)
{
  auto push = static_cast<Push *> (data);
  ScriptedPortContext *self = push->ctx;

  for (GList *l = self->clients; l; l = l->next) {
    auto client = static_cast<ScriptedPortClient *> (l->data);
    GOutputStream *output = g_io_stream_get_output_stream (G_IO_STREAM (client->connection));
    g_autoptr (GError) error = NULL;
    if (!g_output_stream_write_all (output, push->bytes, strlen (push->bytes), NULL, NULL, &error))
      g_warning ("Cannot send response to client: %s", error->message);
  }
  g_mutex_lock (&self->mutex);
  push->done = TRUE;
  g_cond_broadcast (&self->cond);
  g_mutex_unlock (&self->mutex);
  return G_SOURCE_REMOVE;
}

void
test_port_context_push (ScriptedPortContext *self, const char *text)
{
  g_assert (self->context != NULL);
  g_autofree char *bytes = g_strcompress (text);
  Push push = { self, bytes, FALSE };

  /* Invoke may still be working on the context when the port thread has
   * already run the callback: our reference keeps it alive until invoke
   * returns, whatever that thread does meanwhile. */
  g_autoptr (GMainContext) context = g_main_context_ref (self->context);
  g_main_context_invoke (context, port_context_push, &push);
  g_mutex_lock (&self->mutex);
  while (!push.done)
    g_cond_wait (&self->cond, &self->mutex);
  g_mutex_unlock (&self->mutex);
}

static gboolean
port_context_quit_loop (gpointer data)
{
  g_main_loop_quit (static_cast<ScriptedPortContext *> (data)->loop);
  return G_SOURCE_REMOVE;
}

void
test_port_context_stop (ScriptedPortContext *self)
{
  g_assert (self->thread != NULL);
  g_assert (self->loop != NULL);
  g_assert (self->context != NULL);
  /* The port thread releases its context as it ends, which can be before
   * invoke has finished with it (its idle source still points there): ours
   * keeps it alive until the thread is joined. */
  g_autoptr (GMainContext) context = g_main_context_ref (self->context);
  g_main_context_invoke (context, port_context_quit_loop, self);
  g_thread_join (self->thread);
  self->thread = NULL;
}

void
test_port_context_free (ScriptedPortContext *self)
{
  g_assert (self->thread == NULL);
  g_assert (self->loop == NULL);

  g_cond_clear (&self->cond);
  g_mutex_clear (&self->mutex);
  g_clear_pointer (&self->commands, g_hash_table_unref);
  g_list_free_full (self->clients, (GDestroyNotify) client_free);
  if (self->socket) {
    g_autoptr (GError) error = NULL;
    if (!g_socket_close (self->socket, &error))
      g_debug ("Couldn't close socket: %s", error->message);
    g_object_unref (self->socket);
  }
  if (self->socket_service) {
    if (g_socket_service_is_active (self->socket_service))
      g_socket_service_stop (self->socket_service);
    g_object_unref (self->socket_service);
  }
  g_free (self->name);
  g_free (self);
}
