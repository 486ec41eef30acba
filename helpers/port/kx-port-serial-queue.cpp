/* The serial port's command queue and input: commands are written one at a
 * time (a byte per send delay on a tty), each waits for its reply under a
 * timeout, replies may be cached per command, and input is read, offered to
 * the subclass for unsolicited messages and parsed into responses. */

#include "kx-port-serial-private.h"

#include "kx-errors.h"
#include "kx-log.h"
#include "kx-precondition-private.h"

#include <cerrno>
#include <cstring>
#include <sys/socket.h>

using kx::port_serial_priv;

/* Reads take this much at a time. Past it, spew control trims the receive
 * buffer in steps of half of it. */
static const gsize read_size = 2048;
static const gsize spew_trim = 1024;
/* A flooding peer must not hold the main loop in one callback: at most this
 * many full reads, then the watch runs again in the next iteration. */
static const guint max_reads_per_dispatch = 16;
/* Without spew control, a receive buffer past this that makes no response
 * is dropped. */
static const gsize response_limit = 256 * 1024;
/* Before each write the port reads everything that has arrived, so that a
 * late reply the kernel holds whole is complete, and dropped, before the
 * line end. One longer than the receive buffer's limit could not be a
 * response anyway; and the read chases what a flooding peer keeps sending,
 * at the speed of the line, so this bounds how long it holds up a write
 * step. */
static const gsize max_read_before_write = response_limit;
/* Tries for writes that would block, and the time the tries of a tty with a
 * send delay may take. */
static const gint default_write_budget = 1000;
static const guint64 write_budget_us = 3000000;

namespace {

struct CommandContext {
  KXPortSerial *self;
  GTask        *task;
  GCancellable *cancellable;
  GByteArray   *command;
  guint32       timeout;
  gboolean      allow_cached;
  gint          eagain_count;
  guint         idx;
  gboolean      started;
  gboolean      done;
  /* Never reused, unlike the context's address: tells whether the head a
   * step started with is still the head after callbacks ran. */
  guint64       serial;
  /* Bytes up to the one that ends the line: the modem has the command once
   * idx reaches it, and may answer while the rest is still being written. */
  guint         line_end;
  /* That answer, kept until the last byte is written. */
  GByteArray   *held_response;
  GError       *held_error;
};

} // namespace

static void
command_context_free (CommandContext *ctx)
{
  g_clear_pointer (&ctx->held_response, g_byte_array_unref);
  g_clear_error (&ctx->held_error);
  g_clear_object (&ctx->cancellable);
  g_byte_array_unref (ctx->command);
  g_object_unref (ctx->task);
  g_object_unref (ctx->self);
  g_free (ctx);
}

/*****************************************************************************/
/* Reply cache: command bytes to reply bytes */

static guint
byte_array_hash (gconstpointer v)
{
  auto array = static_cast<const GByteArray *> (v);
  guint32 h = 0;
  for (guint i = 0; i < array->len; i++)
    h = h * 31 + (guint32) (gint8) array->data[i];
  return h;
}

static gboolean
byte_array_equal (gconstpointer a,
                  gconstpointer b)
{
  auto x = static_cast<const GByteArray *> (a);
  auto y = static_cast<const GByteArray *> (b);
  return x->len == y->len && (x->len == 0 || memcmp (x->data, y->data, x->len) == 0);
}

GHashTable *
kx::port_serial_reply_cache_new (void)
{
  return g_hash_table_new_full (byte_array_hash, byte_array_equal, (GDestroyNotify) g_byte_array_unref,
                                (GDestroyNotify) g_byte_array_unref);
}

static GByteArray *
byte_array_copy (const GByteArray *array)
{
  GByteArray *copy = g_byte_array_sized_new (array->len);
  g_byte_array_append (copy, array->data, array->len);
  return copy;
}

/*****************************************************************************/

static gboolean port_serial_queue_process (gpointer data);

static gboolean
port_serial_is_tty (KXPortSerial *self)
{
  return kx_port_get_subsys (KX_PORT (self)) == KX_PORT_SUBSYS_TTY;
}

static void
port_serial_schedule_queue_process (KXPortSerial *self,
                                    guint         delay_ms)
{
  KXPortSerialPrivate *priv = port_serial_priv (self);

  /* A command waiting for its reply, or a step already due, comes first. */
  if (priv->timeout_id || priv->queue_id)
    return;
  priv->queue_id = delay_ms > 0 ? g_timeout_add (delay_ms, port_serial_queue_process, self)
                                : g_idle_add (port_serial_queue_process, self);
}

/* The cancellable of the command that was waiting for its reply. */
static void
port_serial_release_cancellable (KXPortSerialPrivate *priv)
{
  if (!priv->cancellable)
    return;
  if (priv->cancellable_id)
    g_cancellable_disconnect (priv->cancellable, priv->cancellable_id);
  priv->cancellable_id = 0;
  g_clear_object (&priv->cancellable);
}

/* Completes the head of the queue with a response or an error (exactly
 * one; the error is taken, and the result takes a reference to the
 * response). */
static void
port_serial_got_response (KXPortSerial *self,
                          GByteArray   *parsed_response,
                          GError       *error)
{
  KXPortSerialPrivate *priv = port_serial_priv (self);

  g_assert ((parsed_response != NULL) != (error != NULL));

  if (priv->timeout_id) {
    g_source_remove (priv->timeout_id);
    priv->timeout_id = 0;
  }
  port_serial_release_cancellable (priv);

  /* The caller's callback may drop the last reference or close the port. */
  g_object_ref (self);

  auto ctx = static_cast<CommandContext *> (g_queue_pop_head (priv->queue));
  if (ctx) {
    if (error)
      g_task_return_error (ctx->task, error);
    else {
      if (ctx->allow_cached)
        g_hash_table_replace (priv->reply_cache, byte_array_copy (ctx->command),
                              byte_array_copy (parsed_response));
      g_task_return_pointer (ctx->task, g_byte_array_ref (parsed_response), (GDestroyNotify) g_byte_array_unref);
    }
    command_context_free (ctx);
  } else if (error)
    g_error_free (error);

  if (!g_queue_is_empty (priv->queue))
    port_serial_schedule_queue_process (self, 0);

  g_object_unref (self);
}

static gboolean
port_serial_timed_out (gpointer data)
{
  auto self = static_cast<KXPortSerial *> (data);
  KXPortSerialPrivate *priv = port_serial_priv (self);

  priv->timeout_id = 0;
  g_object_ref (self);
  guint n = ++priv->n_consecutive_timeouts;
  port_serial_got_response (self, NULL,
                            g_error_new_literal (KX_SERIAL_ERROR, KX_SERIAL_ERROR_RESPONSE_TIMEOUT,
                                                 "Serial command timed out"));
  g_signal_emit (self, kx::port_serial_signals[kx::PORT_SERIAL_SIGNAL_TIMED_OUT], 0, n);
  g_object_unref (self);
  return G_SOURCE_REMOVE;
}

static void
port_serial_response_wait_cancelled (GCancellable *,
                                     gpointer      data)
{
  auto self = static_cast<KXPortSerial *> (data);

  /* Emitting "cancelled" now: disconnecting from inside would deadlock. */
  port_serial_priv (self)->cancellable_id = 0;
  port_serial_got_response (self, NULL,
                            g_error_new_literal (G_IO_ERROR, G_IO_ERROR_CANCELLED,
                                                 "Waiting for the reply cancelled"));
}

static void
serial_debug (KXPortSerial *self,
              const char   *prefix,
              const char   *buf,
              gsize         len)
{
  KX_RETURN_IF_FAIL (len > 0);

  KXPortSerialClass *klass = KX_PORT_SERIAL_GET_CLASS (self);
  if (klass->debug_log)
    klass->debug_log (self, prefix, buf, len);
}

/* Writes what the step may write; FALSE when the command failed (the head
 * has been completed). */
static gboolean
port_serial_write (KXPortSerial   *self,
                   CommandContext *ctx)
{
  KXPortSerialPrivate *priv = port_serial_priv (self);
  const guint8 *data = ctx->command->data + ctx->idx;
  gsize len = ctx->command->len - ctx->idx;
  gboolean would_block = FALSE;
  int errsv = 0;
  GError *error = NULL;

  /* Some modems drop bytes that come faster than they can take them. */
  if (port_serial_is_tty (self) && priv->send_delay > 0)
    len = MIN (len, 1);
  if (len == 0)
    return TRUE;

  if (priv->iochannel) {
    gsize written = 0;
    errno = 0;
    GIOStatus status = g_io_channel_write_chars (priv->iochannel, (const gchar *) data, (gssize) len, &written,
                                                 &error);
    errsv = errno;
    if (status == G_IO_STATUS_ERROR) {
      g_prefix_error (&error, "Sending command failed: ");
      port_serial_got_response (self, NULL, error);
      return FALSE;
    }
    g_clear_error (&error);
    if (status == G_IO_STATUS_NORMAL && written > 0)
      ctx->idx += written;
    else
      would_block = TRUE;
  } else {
    errno = 0;
    gssize sent = g_socket_send (priv->socket, (const gchar *) data, len, NULL, &error);
    errsv = errno;
    if (sent < 0) {
      if (!g_error_matches (error, G_IO_ERROR, G_IO_ERROR_WOULD_BLOCK)) {
        g_prefix_error (&error, "Sending command failed: ");
        port_serial_got_response (self, NULL, error);
        return FALSE;
      }
      g_clear_error (&error);
      would_block = TRUE;
    } else
      ctx->idx += sent;
  }

  if (would_block && --ctx->eagain_count <= 0) {
    /* The head is failed first, so that a "timed-out" handler that closes
     * the port finds the queue consistent. */
    guint n = ++priv->n_consecutive_timeouts;
    g_object_ref (self);
    port_serial_got_response (self, NULL,
                              g_error_new (KX_SERIAL_ERROR, KX_SERIAL_ERROR_SEND_FAILED,
                                           "Sending command failed: '%s'", g_strerror (errsv)));
    g_signal_emit (self, kx::port_serial_signals[kx::PORT_SERIAL_SIGNAL_TIMED_OUT], 0, n);
    g_object_unref (self);
    return FALSE;
  }
  return TRUE;
}

static void port_serial_read_pending (KXPortSerial *self);

/* Whether the head may be written now; if not, it has been failed. */
static gboolean
port_serial_can_write (KXPortSerial *self)
{
  KXPortSerialPrivate *priv = port_serial_priv (self);
  const char *reason = NULL;

  if (!priv->iochannel && !priv->socket)
    reason = "Sending command failed: device is not enabled";
  else if (kx_port_get_connected (KX_PORT (self)))
    reason = "Sending command failed: device is connected";
  if (!reason)
    return TRUE;
  port_serial_got_response (self, NULL, g_error_new_literal (KX_SERIAL_ERROR, KX_SERIAL_ERROR_SEND_FAILED, reason));
  return FALSE;
}

/* The head's last byte is written: it waits for its reply under its
 * timeout, or takes the reply that came after its line end. */
static void
port_serial_command_written (KXPortSerial   *self,
                             CommandContext *ctx)
{
  KXPortSerialPrivate *priv = port_serial_priv (self);

  ctx->done = TRUE;

  /* Only a command waiting for its reply can be cancelled, and one that
   * was cancelled by now fails even with its reply kept: its caller has
   * given up on it. */
  if (ctx->cancellable) {
    priv->cancellable = G_CANCELLABLE (g_object_ref (ctx->cancellable));
    priv->cancellable_id = g_cancellable_connect (priv->cancellable,
                                                  G_CALLBACK (port_serial_response_wait_cancelled), self, NULL);
    /* Already cancelled: the handler ran and failed the command. */
    if (!priv->cancellable_id)
      return;
  }

  if (ctx->held_response || ctx->held_error) {
    g_autoptr (GByteArray) response = g_steal_pointer (&ctx->held_response);
    port_serial_got_response (self, response, g_steal_pointer (&ctx->held_error));
    return;
  }

  guint64 timeout_ms = (guint64) ctx->timeout * 1000;
  priv->timeout_id = g_timeout_add ((guint) MIN (timeout_ms, (guint64) G_MAXUINT), port_serial_timed_out, self);
}

/* One step of the head command: its cached reply, or its next write, and
 * its reply timeout once written. */
static void
port_serial_queue_step (KXPortSerial *self)
{
  KXPortSerialPrivate *priv = port_serial_priv (self);

  priv->queue_id = 0;
  auto ctx = static_cast<CommandContext *> (g_queue_peek_head (priv->queue));
  if (!ctx)
    return;

  if (ctx->allow_cached) {
    auto cached = static_cast<const GByteArray *> (g_hash_table_lookup (priv->reply_cache, ctx->command));
    if (cached) {
      g_autoptr (GByteArray) copy = byte_array_copy (cached);
      port_serial_got_response (self, copy, NULL);
      return;
    }
  }

  if (!port_serial_can_write (self))
    return;

  if (!ctx->started) {
    ctx->started = TRUE;
    serial_debug (self, "-->", (const char *) ctx->command->data, ctx->command->len);
  }

  /* A modem answers a command line only once it has all of it: whatever it
   * sent before the line end is read now, so that a late reply to an
   * earlier command is dropped rather than taken for the head's. Its
   * handlers may have closed the port, reopened it and queued another
   * command, or started a data session. */
  const guint64 serial = ctx->serial;
  port_serial_read_pending (self);
  ctx = static_cast<CommandContext *> (g_queue_peek_head (priv->queue));
  if (!ctx || ctx->serial != serial || !port_serial_can_write (self))
    return;

  if (!port_serial_write (self, ctx))
    return;

  if (ctx->idx < ctx->command->len) {
    guint64 delay_ms = port_serial_is_tty (self) ? priv->send_delay / 1000 : 0;
    port_serial_schedule_queue_process (self, (guint) MIN (delay_ms, (guint64) G_MAXUINT));
    return;
  }
  port_serial_command_written (self, ctx);
}

static gboolean
port_serial_queue_process (gpointer data)
{
  auto self = static_cast<KXPortSerial *> (data);

  /* A callback run by the step (a cached reply, a failure, a command
   * cancelled before it was written) may drop the last reference. */
  g_object_ref (self);
  port_serial_queue_step (self);
  g_object_unref (self);
  return G_SOURCE_REMOVE;
}

/* Where the modem has the whole command line: after its last carriage
 * return or, for a raw command, after its last Ctrl-Z or ESC (the end of an
 * SMS body, or its cancellation) and failing that its last carriage return;
 * after its last byte when it has none of these. */
static guint
command_line_end (const GByteArray *command,
                  gboolean          is_raw)
{
  static const guint8 ctrl_z = 0x1a, escape = 0x1b;

  for (guint i = command->len; is_raw && i > 0; i--)
    if (command->data[i - 1] == ctrl_z || command->data[i - 1] == escape)
      return i;
  for (guint i = command->len; i > 0; i--)
    if (command->data[i - 1] == '\r')
      return i;
  return command->len;
}

void
kx::port_serial_queue_command (KXPortSerial        *self,
                               GByteArray          *command,
                               gboolean             is_raw,
                               guint32              timeout_seconds,
                               gboolean             allow_cached,
                               gboolean             run_next,
                               GCancellable        *cancellable,
                               GAsyncReadyCallback  callback,
                               gpointer             user_data)
{
  static guint64 next_serial;
  KXPortSerialPrivate *priv = port_serial_priv (self);
  auto ctx = g_new0 (CommandContext, 1);
  ctx->self = KX_PORT_SERIAL (g_object_ref (self));
  ctx->task = kx::port_serial_task_new (self, (gpointer) kx_port_serial_command, callback, user_data);
  ctx->cancellable = cancellable ? G_CANCELLABLE (g_object_ref (cancellable)) : NULL;
  ctx->command = g_byte_array_ref (command);
  ctx->timeout = timeout_seconds;
  ctx->allow_cached = allow_cached;
  ctx->serial = ++next_serial;
  ctx->line_end = command_line_end (command, is_raw);

  /* Would-block tries: with a send delay, as many as fit in three seconds,
   * and never none, so that a huge delay cannot retry for ever. */
  ctx->eagain_count = default_write_budget;
  if (port_serial_is_tty (self) && priv->send_delay > 0)
    ctx->eagain_count = (gint) CLAMP (write_budget_us / priv->send_delay, (guint64) 1, (guint64) G_MAXINT);

  if (!kx_port_serial_is_open (self)) {
    kx::port_serial_fail_in_idle (G_TASK (g_object_ref (ctx->task)),
                                  g_error_new_literal (KX_SERIAL_ERROR, KX_SERIAL_ERROR_SEND_FAILED,
                                                       "Sending command failed: device is not open"));
    command_context_free (ctx);
    return;
  }

  if (!allow_cached)
    g_hash_table_remove (priv->reply_cache, command);

  if (run_next) {
    /* Ahead of everything not started, behind the command in flight. */
    GList *head = priv->queue->head;
    if (head && static_cast<CommandContext *> (head->data)->started)
      g_queue_insert_after (priv->queue, head, ctx);
    else
      g_queue_push_head (priv->queue, ctx);
  } else
    g_queue_push_tail (priv->queue, ctx);

  if (g_queue_get_length (priv->queue) == 1)
    port_serial_schedule_queue_process (self, 0);
}

void
kx_port_serial_command (KXPortSerial        *self,
                        GByteArray          *command,
                        guint32              timeout_seconds,
                        gboolean             allow_cached,
                        gboolean             run_next,
                        GCancellable        *cancellable,
                        GAsyncReadyCallback  callback,
                        gpointer             user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_PORT_SERIAL (self));
  KX_RETURN_IF_FAIL (command != NULL);

  kx::port_serial_queue_command (self, command, FALSE, timeout_seconds, allow_cached, run_next, cancellable,
                                 callback, user_data);
}

GByteArray *
kx_port_serial_command_finish (KXPortSerial  *,
                               GAsyncResult  *res,
                               GError       **error)
{
  return static_cast<GByteArray *> (g_task_propagate_pointer (G_TASK (res), error));
}

void
kx::port_serial_stop_queue (KXPortSerial *self)
{
  KXPortSerialPrivate *priv = port_serial_priv (self);

  if (priv->queue_id) {
    g_source_remove (priv->queue_id);
    priv->queue_id = 0;
  }
  if (priv->timeout_id) {
    g_source_remove (priv->timeout_id);
    priv->timeout_id = 0;
  }
  port_serial_release_cancellable (priv);
}

void
kx::port_serial_fail_queue (KXPortSerial *self)
{
  KXPortSerialPrivate *priv = port_serial_priv (self);

  g_object_ref (self);
  while (auto ctx = static_cast<CommandContext *> (g_queue_pop_head (priv->queue))) {
    kx::port_serial_fail_in_idle (G_TASK (g_object_ref (ctx->task)),
                                  g_error_new_literal (KX_SERIAL_ERROR, KX_SERIAL_ERROR_SEND_FAILED,
                                                       "Serial port is now closed"));
    command_context_free (ctx);
  }
  port_serial_stop_queue (self);
  g_object_unref (self);
}

/*****************************************************************************/
/* Input */

/* A response parsed before the head's line end was written (or while
 * nothing is queued) answers a command that already ended, by timeout or
 * cancellation: the modem cannot answer a line it has not received whole.
 * Handing it to the head would shift every reply by one, and caching it
 * would keep the wrong answer. One parsed after the line end, while the
 * rest of the command (its line feed) is still being written, is the
 * head's: it is kept until the last byte is out, so that no write step
 * runs for a command that is over. */
static void
port_serial_deliver (KXPortSerial *self,
                     GByteArray   *parsed_response,
                     GError       *error)
{
  KXPortSerialPrivate *priv = port_serial_priv (self);
  auto head = static_cast<CommandContext *> (g_queue_peek_head (priv->queue));

  priv->n_consecutive_timeouts = 0;
  if (head && head->done) {
    port_serial_got_response (self, parsed_response, error);
    return;
  }
  /* An empty command has no line end: nothing before its write is its. */
  const gboolean line_received = head && head->idx > 0 && head->idx >= head->line_end;
  if (line_received && !head->held_response && !head->held_error) {
    head->held_response = parsed_response ? g_byte_array_ref (parsed_response) : NULL;
    head->held_error = error;
    return;
  }
  kx_obj_dbg (self, "response dropped: no command is waiting for it");
  g_clear_error (&error);
}

/* The peer is gone: end of stream or hang-up. */
static void
port_serial_hang_up (KXPortSerial *self)
{
  kx_obj_dbg (self, "unexpected port hangup!");
  g_byte_array_set_size (port_serial_priv (self)->response, 0);
  kx::port_serial_force_close (self);
}

/* Spew control: past 2048 bytes the oldest go, 1024 at a time, until no
 * more than 2048 remain. One step per read would let a flood of full reads
 * grow the buffer by 1024 bytes each time. */
static void
port_serial_check_buffer (KXPortSerial *self)
{
  KXPortSerialPrivate *priv = port_serial_priv (self);

  if (!priv->spew_control || priv->response->len <= read_size)
    return;
  g_signal_emit (self, kx::port_serial_signals[kx::PORT_SERIAL_SIGNAL_BUFFER_FULL], 0, priv->response);
  while (priv->response->len > read_size)
    g_byte_array_remove_range (priv->response, 0, spew_trim);
}

/* Without spew control, a buffer that grew past the limit without making a
 * response is dropped, and the command waiting for it fails: no reply comes
 * near it, and memory must stay bounded. */
static void
port_serial_check_limit (KXPortSerial *self)
{
  KXPortSerialPrivate *priv = port_serial_priv (self);

  if (priv->response->len <= response_limit)
    return;

  kx_obj_warn (self, "receive buffer over %u bytes without a response: dropped", (guint) response_limit);
  g_byte_array_set_size (priv->response, 0);
  auto head = static_cast<CommandContext *> (g_queue_peek_head (priv->queue));
  if (head && head->done)
    port_serial_got_response (self, NULL,
                              g_error_new (KX_SERIAL_ERROR, KX_SERIAL_ERROR_PARSE_FAILED,
                                           "Response too long: no complete response in %u bytes",
                                           (guint) response_limit));
}

static void
port_serial_parse (KXPortSerial *self)
{
  KXPortSerialPrivate *priv = port_serial_priv (self);
  KXPortSerialClass *klass = KX_PORT_SERIAL_GET_CLASS (self);

  if (klass->parse_unsolicited)
    klass->parse_unsolicited (self, priv->response);

  g_assert (klass->parse_response);
  GByteArray *parsed = NULL;
  GError *error = NULL;
  switch (klass->parse_response (self, priv->response, &parsed, &error)) {
  case KX_PORT_SERIAL_RESPONSE_NONE:
    break;
  case KX_PORT_SERIAL_RESPONSE_BUFFER:
    g_assert (parsed != NULL && error == NULL);
    port_serial_deliver (self, parsed, NULL);
    g_byte_array_unref (parsed);
    break;
  case KX_PORT_SERIAL_RESPONSE_ERROR:
    g_assert (parsed == NULL && error != NULL);
    port_serial_deliver (self, NULL, error);
    break;
  default:
    g_assert_not_reached ();
  }
}

/* Reads one chunk of input into the receive buffer. Returns the number of
 * bytes read (0: none there), or -1 at the end of the stream: the peer
 * shut down its side, and what was read before it is still to be taken
 * before the port hangs up. */
static gssize
port_serial_read_into_buffer (KXPortSerial *self)
{
  KXPortSerialPrivate *priv = port_serial_priv (self);
  char buf[read_size];
  gsize bytes_read = 0;
  gboolean end_of_stream = FALSE;
  GError *error = NULL;

  if (priv->iochannel) {
    GIOStatus status = g_io_channel_read_chars (priv->iochannel, buf, sizeof buf, &bytes_read, &error);
    if (status == G_IO_STATUS_ERROR) {
      if (error)
        kx_obj_warn (self, "read error: %s", error->message);
      bytes_read = 0;
    } else if (status == G_IO_STATUS_EOF)
      end_of_stream = TRUE;
  } else if (priv->socket) {
    gssize received = g_socket_receive (priv->socket, buf, sizeof buf, NULL, &error);
    if (received < 0)
      kx_obj_warn (self, "receive error: %s", error->message);
    else if (received == 0)
      end_of_stream = TRUE;
    else
      bytes_read = (gsize) received;
  }
  g_clear_error (&error);

  if (end_of_stream)
    return -1;
  if (bytes_read == 0)
    return 0;

  KXPortSerialClass *klass = KX_PORT_SERIAL_GET_CLASS (self);
  if (klass->debug_log)
    klass->debug_log (self, "<--", buf, bytes_read);
  g_byte_array_append (priv->response, (const guint8 *) buf, (guint) bytes_read);
  return (gssize) bytes_read;
}

/* Takes what the receive buffer holds: spew control, unsolicited messages,
 * responses, the size limit. FALSE when the input watch is gone: a
 * callback closed the port or replaced its watch. */
static gboolean
port_serial_take_input (KXPortSerial *self)
{
  KXPortSerialPrivate *priv = port_serial_priv (self);
  /* This watch, to tell whether a callback closed or replaced it. */
  const guint watch_id = priv->iochannel_id;
  const GSource *watch_source = priv->socket_source;

  port_serial_check_buffer (self);
  port_serial_parse (self);
  port_serial_check_limit (self);
  return priv->iochannel_id == watch_id && priv->socket_source == watch_source;
}

/* One trigger of the input watch; FALSE removes it. */
static gboolean
port_serial_input (KXPortSerial *self,
                   GIOCondition  condition)
{
  KXPortSerialPrivate *priv = port_serial_priv (self);

  if (condition & G_IO_HUP) {
    port_serial_hang_up (self);
    return G_SOURCE_REMOVE;
  }

  if (condition & G_IO_ERR) {
    g_byte_array_set_size (priv->response, 0);
    /* Reading the pending socket error clears it; left there, it would
     * wake the watch again at once. */
    if (priv->socket) {
      gint pending = 0;
      g_socket_get_option (priv->socket, SOL_SOCKET, SO_ERROR, &pending, NULL);
    }
    return G_SOURCE_CONTINUE;
  }

  for (guint reads = 0; reads < max_reads_per_dispatch; reads++) {
    gssize n = port_serial_read_into_buffer (self);
    /* Readable with nothing to read: the peer shut down its side. Going on
     * would wake this watch for ever. */
    if (n < 0) {
      port_serial_hang_up (self);
      return G_SOURCE_REMOVE;
    }
    if (n > 0 && !port_serial_take_input (self))
      return G_SOURCE_REMOVE;
    if ((gsize) n < read_size)
      break;
  }
  return G_SOURCE_CONTINUE;
}

/* What the input watch would see now; nothing when it is off. */
static GIOCondition
port_serial_input_ready (KXPortSerial *self)
{
  KXPortSerialPrivate *priv = port_serial_priv (self);
  const auto conditions = (GIOCondition) (G_IO_IN | G_IO_ERR | G_IO_HUP);

  if (priv->socket_source)
    return g_socket_condition_check (priv->socket, conditions);
  if (priv->iochannel_id) {
    GPollFD poll_fd = { g_io_channel_unix_get_fd (priv->iochannel), (gushort) conditions, 0 };
    if (g_poll (&poll_fd, 1, 0) > 0)
      return (GIOCondition) poll_fd.revents;
  }
  return (GIOCondition) 0;
}

/* Runs the input step on everything that has arrived, as the input watch
 * would once the main loop gets to it, up to a bound: a short read (a pty
 * hands over a few kilobytes at a time) does not mean that nothing more is
 * there. What is read is taken in one go at the end: each parse runs the
 * response parser and every handler's pattern over the whole buffer, which
 * chunk by chunk would cost a flooding peer's write step the square of what
 * it sent. Spew control keeps the buffer small by trimming it as it grows,
 * and the size limit drops a buffer that holds no response: both take the
 * input first, as the input watch does. */
static void
port_serial_read_pending (KXPortSerial *self)
{
  KXPortSerialPrivate *priv = port_serial_priv (self);
  gboolean untaken = FALSE;

  for (gsize total = 0; total < max_read_before_write;) {
    GIOCondition ready = port_serial_input_ready (self);
    if (!ready)
      break;
    if (ready & (G_IO_HUP | G_IO_ERR)) {
      if (!untaken || port_serial_take_input (self))
        port_serial_input (self, ready);
      return;
    }
    gssize n = port_serial_read_into_buffer (self);
    if (n < 0) {
      if (!untaken || port_serial_take_input (self))
        port_serial_hang_up (self);
      return;
    }
    if (n == 0)
      break;
    total += (gsize) n;
    untaken = TRUE;
    if (priv->spew_control || priv->response->len > response_limit) {
      if (!port_serial_take_input (self))
        return;
      untaken = FALSE;
    }
  }
  if (untaken)
    port_serial_take_input (self);
}

static gboolean
port_serial_channel_input (GIOChannel   *,
                           GIOCondition  condition,
                           gpointer      data)
{
  auto self = static_cast<KXPortSerial *> (data);
  g_object_ref (self);
  gboolean keep = port_serial_input (self, condition);
  g_object_unref (self);
  return keep;
}

static gboolean
port_serial_socket_input (GSocket      *,
                          GIOCondition  condition,
                          gpointer      data)
{
  return port_serial_channel_input (NULL, condition, data);
}

void
kx::port_serial_set_input_watch (KXPortSerial *self,
                                 gboolean      enable)
{
  KXPortSerialPrivate *priv = port_serial_priv (self);
  const auto conditions = (GIOCondition) (G_IO_IN | G_IO_ERR | G_IO_HUP);

  if (enable && (priv->iochannel_id || priv->socket_source))
    kx_obj_warn (self, "input watch already enabled: replacing it");

  if (priv->iochannel_id) {
    g_source_remove (priv->iochannel_id);
    priv->iochannel_id = 0;
  }
  if (priv->socket_source) {
    g_source_destroy (priv->socket_source);
    g_clear_pointer (&priv->socket_source, g_source_unref);
  }
  if (!enable)
    return;

  if (priv->iochannel)
    priv->iochannel_id = g_io_add_watch (priv->iochannel, conditions, port_serial_channel_input, self);
  else if (priv->socket) {
    priv->socket_source = g_socket_create_source (priv->socket, conditions, NULL);
    g_source_set_callback (priv->socket_source, G_SOURCE_FUNC (port_serial_socket_input), self, NULL);
    g_source_attach (priv->socket_source, NULL);
  }
}
