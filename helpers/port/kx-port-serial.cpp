/* The serial port: its class, properties and signals, opening and closing
 * with an open count, the exclusive lock, forced close, reopen and flash. */

#include "kx-port-serial-private.h"

#include "kx-errors.h"
#include "kx-log.h"
#include "kx-precondition-private.h"

#include <gio/gunixsocketaddress.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <unistd.h>

// Property ids. PROP_0 keeps slot 0 of the table empty, as g_object_class_install_properties
// expects. N_PROPS sizes the table and is the count passed when the properties are installed.
enum {
  PROP_0,
  PROP_BAUD,
  PROP_BITS,
  PROP_PARITY,
  PROP_STOPBITS,
  PROP_SEND_DELAY,
  PROP_FD,
  PROP_SPEW_CONTROL,
  PROP_FLASH_OK,
  PROP_FLOW_CONTROL,
  N_PROPS
};

// Filled in class_init and installed there as one block.
static GParamSpec *properties[N_PROPS];

// Signal ids, filled in class_init. Emission goes by id, as port_serial_force_close does for
// "forced-close".
guint kx::port_serial_signals[kx::PORT_SERIAL_N_SIGNALS];

// Defines the get_type function, kx_port_serial_parent_class and the private struct that
// port_serial_priv reaches through kx_port_serial_get_instance_private.
G_DEFINE_TYPE_WITH_PRIVATE (KXPortSerial, kx_port_serial, KX_TYPE_PORT)

KXPortSerialPrivate *
kx::port_serial_priv (KXPortSerial *self)
{
  return static_cast<KXPortSerialPrivate *> (kx_port_serial_get_instance_private (self));
}

using kx::port_serial_priv;

/* Opens and closes that the driver holds up this long get a warning. */
static const gint64 slow_open_close_us = 8 * G_USEC_PER_SEC;

namespace {

// Kept as task data for a pending reopen. initial_open_count is how many opens reopen_do must
// redo. reopen_id is the scheduled source, and it is zero once that source has fired or been
// removed.
struct ReopenContext {
  guint32 initial_open_count;
  guint   reopen_id;
};

// Kept as task data for a pending flash. current_speed is the line speed saved before dropping to
// B0. It stays B0, the zeroed value, when it could not be read. flash_id is the pending restore
// source.
struct FlashContext {
  speed_t current_speed;
  guint   flash_id;
};

// Carries a task and its error to the idle callback, which takes ownership of both.
struct IdleFailure {
  GTask  *task;
  GError *error;
};

} // namespace

// Hands the error to the task, which takes ownership of it, then drops the task reference and
// frees the carrier. It returns G_SOURCE_REMOVE, so it runs only once.
static gboolean
fail_in_idle_cb (gpointer data)
{
  auto failure = static_cast<IdleFailure *> (data);
  g_task_return_error (failure->task, failure->error);
  g_object_unref (failure->task);
  g_free (failure);
  return G_SOURCE_REMOVE;
}

// Every reopen, flash and failure task in this file is made here, so its callback is dispatched on
// the global default context.
GTask *
kx::port_serial_task_new (gpointer            self,
                          gpointer            source_tag,
                          GAsyncReadyCallback callback,
                          gpointer            user_data)
{
  /* A task completes on the context that was thread default when it was
   * made. The port's sources run on the global default context, and a
   * context the caller pushed may never run again. */
  g_main_context_push_thread_default (g_main_context_default ());
  GTask *task = g_task_new (self, NULL, callback, user_data);
  g_main_context_pop_thread_default (g_main_context_default ());
  g_task_set_source_tag (task, source_tag);
  return task;
}

// Takes over the task reference and the error, and completes the task later from an idle on the
// default context. Callers such as close_device and finalize therefore never see the callback run
// inside their own call.
void
kx::port_serial_fail_in_idle (GTask  *task,
                              GError *error)
{
  auto failure = g_new0 (IdleFailure, 1);
  failure->task = task;
  failure->error = error;
  g_idle_add (fail_in_idle_cb, failure);
}

/*****************************************************************************/

KXPortSerial *
kx_port_serial_new (const char *name,
                    KXPortType  ptype)
{
  // A port made this way always has subsystem tty. Its device name is opened under /dev.
  return KX_PORT_SERIAL (g_object_new (KX_TYPE_PORT_SERIAL,
                                       "device", name,
                                       "subsys", (guint) KX_PORT_SUBSYS_TTY,
                                       "type", (guint) ptype,
                                       NULL));
}

gboolean
kx_port_serial_is_open (KXPortSerial *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_PORT_SERIAL (self), FALSE);
  // The port counts as open while at least one open has not been matched by a close.
  return port_serial_priv (self)->open_count > 0;
}

/* The closing wait makes close() block until the driver has sent its
 * buffer, which a modem that stopped reading never lets happen. */
static gboolean
set_closing_wait_none (int fd)
{
  // Returns TRUE when the serial info can't be read, so a device without it is not treated as a
  // failure. It returns FALSE only when the set call fails, leaving errno for the caller's
  // warning.
  struct serial_struct sinfo = {};
  if (ioctl (fd, TIOCGSERIAL, &sinfo) < 0)
    return TRUE;
  sinfo.closing_wait = ASYNC_CLOSING_WAIT_NONE;
  return ioctl (fd, TIOCSSERIAL, &sinfo) == 0;
}

// Handler for notify::connected, connected only between the first open and close_device.
static void
port_connected (KXPortSerial *self,
                GParamSpec   *,
                gpointer      )
{
  KXPortSerialPrivate *priv = port_serial_priv (self);

  // Nothing is attached, so there is neither a lock nor a watch to change.
  if (!priv->iochannel && !priv->socket)
    return;

  /* While the port carries data, another process (the PPP daemon) must be
   * able to open it; the lock comes back when the data session ends. */
  gboolean connected = kx_port_get_connected (KX_PORT (self));
  // A unix socket has fd -1 and gets no lock change. Input watching is also switched off while
  // connected, so this port does not consume bytes meant for the other reader.
  if (priv->fd >= 0 && ioctl (priv->fd, connected ? TIOCNXCL : TIOCEXCL) < 0)
    kx_obj_warn (self, "could not %s serial port lock: %s", connected ? "drop" : "re-acquire",
                 g_strerror (errno));

  kx::port_serial_set_input_watch (self, !connected);
}

// Each part is cleared after release, so a second call does nothing. A channel from
// g_io_channel_unix_new does not close its descriptor on unref by default, which is why fd is
// closed here. A descriptor given through "fd" is closed too.
static void
release_device (KXPortSerialPrivate *priv)
{
  g_clear_pointer (&priv->iochannel, g_io_channel_unref);
  if (priv->socket) {
    g_socket_close (priv->socket, NULL);
    g_clear_object (&priv->socket);
  }
  if (priv->fd >= 0) {
    close (priv->fd);
    priv->fd = -1;
  }
}

/* The descriptor becomes a channel, or the unix subsystem connects its
 * socket. */
static gboolean
attach_device (KXPortSerial  *self,
               GError       **error)
{
  KXPortSerialPrivate *priv = port_serial_priv (self);
  const char *device = kx_port_get_device (KX_PORT (self));
  GError *inner = NULL;

  // Every subsystem except unix reaches here with fd already open, either by kx_port_serial_open
  // or through the "fd" property.
  if (kx_port_get_subsys (KX_PORT (self)) != KX_PORT_SUBSYS_UNIX) {
    priv->iochannel = g_io_channel_unix_new (priv->fd);
    /* Bytes, not text, and nothing held back in a buffer. */
    g_io_channel_set_encoding (priv->iochannel, NULL, NULL);
    g_io_channel_set_buffered (priv->iochannel, FALSE);
    // Non-blocking, so reads and writes from the watch never stall the main loop.
    if (g_io_channel_set_flags (priv->iochannel, G_IO_FLAG_NONBLOCK, &inner) != G_IO_STATUS_NORMAL) {
      g_propagate_prefixed_error (error, inner, "Cannot set non-blocking channel: ");
      return FALSE;
    }
    return TRUE;
  }

  // The unix subsystem has no descriptor of its own. The socket carries the stream instead, and
  // priv->fd stays -1.
  priv->socket = g_socket_new (G_SOCKET_FAMILY_UNIX, G_SOCKET_TYPE_STREAM, G_SOCKET_PROTOCOL_DEFAULT, &inner);
  if (!priv->socket) {
    g_propagate_prefixed_error (error, inner, "Cannot create socket: ");
    return FALSE;
  }
  g_socket_set_blocking (priv->socket, FALSE);

  /* The whole name, prefix included, is the abstract address. */
  g_autoptr (GSocketAddress) address =
    g_str_has_prefix (device, "abstract:")
      ? g_unix_socket_address_new_with_type (device, -1, G_UNIX_SOCKET_ADDRESS_ABSTRACT)
      : g_unix_socket_address_new (device);
  if (!g_socket_connect (priv->socket, address, NULL, &inner)) {
    g_propagate_prefixed_error (error, inner, "Cannot connect socket: ");
    return FALSE;
  }
  return TRUE;
}

gboolean
kx_port_serial_open (KXPortSerial  *self,
                     GError       **error)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_PORT_SERIAL (self), FALSE);

  KXPortSerialPrivate *priv = port_serial_priv (self);
  KXPortSerialClass *klass = KX_PORT_SERIAL_GET_CLASS (self);
  const char *device = kx_port_get_device (KX_PORT (self));
  KXPortSubsys subsys = kx_port_get_subsys (KX_PORT (self));

  // forced_close is never cleared in this file, so once a port is forced closed every later open
  // fails here.
  if (priv->forced_close) {
    g_set_error (error, KX_SERIAL_ERROR, KX_SERIAL_ERROR_OPEN_FAILED,
                 "Could not open serial device %s: it has been forced close", device);
    return FALSE;
  }
  // reopen_do steals reopen_task before it opens, so only outside opens are refused while a reopen
  // is pending.
  if (priv->reopen_task) {
    g_set_error (error, KX_SERIAL_ERROR, KX_SERIAL_ERROR_OPEN_FAILED,
                 "Could not open serial device %s: reopen operation in progress", device);
    return FALSE;
  }
  if (kx_port_get_connected (KX_PORT (self))) {
    g_set_error (error, KX_SERIAL_ERROR, KX_SERIAL_ERROR_OPEN_FAILED,
                 "Could not open serial device %s: port is connected", device);
    return FALSE;
  }

  // Only the first open touches the device. For example, a second open with open_count 1 skips to
  // the increment and leaves the device as it is.
  if (priv->open_count == 0) {
    kx_obj_dbg (self, "opening serial port...");
    gint64 start = g_get_monotonic_time ();

    // A descriptor passed through the "fd" property is used as it is, and no path is opened.
    if (subsys != KX_PORT_SUBSYS_UNIX && priv->fd < 0) {
      g_autofree char *path = g_strdup_printf ("/dev/%s", device);
      /* O_EXCL: no other process shares the port; O_NOCTTY: the modem
       * never becomes our controlling terminal. */
      priv->fd = open (path, O_RDWR | O_EXCL | O_NONBLOCK | O_NOCTTY);
      // ENODEV gets its own code, so callers can tell a vanished device from other open failures.
      if (priv->fd < 0) {
        int errsv = errno;
        g_set_error (error, KX_SERIAL_ERROR,
                     errsv == ENODEV ? KX_SERIAL_ERROR_OPEN_FAILED_NO_DEVICE : KX_SERIAL_ERROR_OPEN_FAILED,
                     "Could not open serial device %s: %s", device, g_strerror (errsv));
        return FALSE;
      }
    }

    gboolean ok = TRUE;
    // The exclusive lock, flush and closing_wait apply only to ttys. Other character devices skip
    // them.
    if (subsys == KX_PORT_SUBSYS_TTY) {
      if (ioctl (priv->fd, TIOCEXCL) < 0) {
        int errsv = errno;
        g_set_error (error, KX_SERIAL_ERROR, KX_SERIAL_ERROR_OPEN_FAILED,
                     "Could not lock serial device %s: %s", device, g_strerror (errsv));
        ok = FALSE;
      } else {
        // Discards bytes left over from a previous user before any command is sent.
        tcflush (priv->fd, TCIOFLUSH);
        if (!set_closing_wait_none (priv->fd))
          kx_obj_warn (self, "couldn't set serial port closing_wait to none: %s", g_strerror (errno));
      }
    }

    // config_fd runs only when there is a descriptor, so unix sockets are never configured.
    if (ok && priv->fd >= 0 && !klass->config_fd (self, priv->fd, error)) {
      kx_obj_dbg (self, "failed to configure serial device");
      ok = FALSE;
    }

    if (ok && g_get_monotonic_time () - start >= slow_open_close_us)
      kx_obj_warn (self, "open blocked by driver for more than 7 seconds!");

    if (ok)
      ok = attach_device (self, error);

    // Any failure releases whatever was attached so far, including a descriptor given through
    // "fd". open_count stays 0.
    if (!ok) {
      kx_obj_warn (self, "failed to open serial device");
      release_device (priv);
      return FALSE;
    }

    // The watch is turned on before the notify::connected handler is connected. connected_id being
    // non-zero marks that handler for close_device.
    kx::port_serial_set_input_watch (self, TRUE);
    priv->connected_id = g_signal_connect (self, "notify::connected", G_CALLBACK (port_connected), NULL);
  }

  priv->open_count++;
  kx_obj_dbg (self, "device open count is %d (open)", (int) priv->open_count);
  // config runs once per transition from 0 to 1, including each first open redone by reopen_do.
  if (priv->open_count == 1 && klass->config)
    klass->config (self);
  return TRUE;
}

/* The last close: the device goes, and so does every queued command. */
static void
close_device (KXPortSerial *self)
{
  KXPortSerialPrivate *priv = port_serial_priv (self);

  // Disconnected first, so the kx_port_set_connected (FALSE) below does not run port_connected on
  // a port being torn down.
  if (priv->connected_id) {
    g_signal_handler_disconnect (self, priv->connected_id);
    priv->connected_id = 0;
  }
  // A pending flash is cancelled and its task fails from an idle. Its timeout therefore never
  // restores the speed of a closed descriptor.
  kx_port_serial_flash_cancel (self);

  if (priv->iochannel || priv->socket) {
    kx_obj_dbg (self, "closing serial port...");
    kx_port_set_connected (KX_PORT (self), FALSE);
    gint64 start = g_get_monotonic_time ();

    // closing_wait is checked again because it can have changed since open, and a non-zero wait
    // would let close() block.
    if (kx_port_get_subsys (KX_PORT (self)) == KX_PORT_SUBSYS_TTY && priv->fd >= 0) {
      struct serial_struct sinfo = {};
      if (ioctl (priv->fd, TIOCGSERIAL, &sinfo) == 0 && sinfo.closing_wait != ASYNC_CLOSING_WAIT_NONE) {
        kx_obj_warn (self, "serial port closing_wait was reset!");
        sinfo.closing_wait = ASYNC_CLOSING_WAIT_NONE;
        if (ioctl (priv->fd, TIOCSSERIAL, &sinfo) < 0)
          kx_obj_warn (self, "couldn't set serial port closing_wait to none: %s", g_strerror (errno));
      }
      tcflush (priv->fd, TCIOFLUSH);
    }

    // The watch is removed before the channel or socket under it is released.
    kx::port_serial_set_input_watch (self, FALSE);
    release_device (priv);

    kx_obj_dbg (self, "serial port closed");
    if (g_get_monotonic_time () - start >= slow_open_close_us)
      kx_obj_warn (self, "close blocked by driver for more than 7 seconds!");
  }

  // Runs even when nothing was attached, so queued commands never wait on a port whose count
  // reached zero.
  kx::port_serial_fail_queue (self);
}

void
kx_port_serial_close (KXPortSerial *self)
{
  KX_RETURN_IF_FAIL (KX_IS_PORT_SERIAL (self));

  KXPortSerialPrivate *priv = port_serial_priv (self);
  // After a forced close the count is already 0. Holders that still call close return here instead
  // of failing the check below.
  if (priv->forced_close)
    return;
  KX_RETURN_IF_FAIL_TEXT (priv->open_count > 0, "self->priv->open_count > 0");

  priv->open_count--;
  kx_obj_dbg (self, "device open count is %d (close)", (int) priv->open_count);
  if (priv->open_count == 0)
    close_device (self);
}

// Unlike close, this drops every open at once. For example, an open_count of 3 goes to 0 with a
// single close_device and a single "forced-close" emission.
void
kx::port_serial_force_close (KXPortSerial *self)
{
  KXPortSerialPrivate *priv = port_serial_priv (self);

  if (priv->forced_close)
    return;

  kx_obj_dbg (self, "forced to close port");
  priv->forced_close = TRUE;

  /* A reopen waiting for its delay would only fail now. */
  if (GTask *task = g_steal_pointer (&priv->reopen_task)) {
    auto ctx = static_cast<ReopenContext *> (g_task_get_task_data (task));
    if (ctx->reopen_id) {
      g_source_remove (ctx->reopen_id);
      ctx->reopen_id = 0;
    }
    g_task_return_new_error (task, G_IO_ERROR, G_IO_ERROR_CANCELLED, "Reopen cancelled");
    g_object_unref (task);
  }

  if (priv->open_count > 0) {
    // The extra reference keeps the object alive through close_device and the signal handlers,
    // which may drop the last outside reference. This function also runs from dispose.
    g_object_ref (self);
    priv->open_count = 0;
    close_device (self);
    g_signal_emit (self, kx::port_serial_signals[kx::PORT_SERIAL_SIGNAL_FORCED_CLOSE], 0);
    g_object_unref (self);
  }
}

/*****************************************************************************/
/* Reopen */

static gboolean
reopen_do (gpointer data)
{
  auto self = static_cast<KXPortSerial *> (data);
  KXPortSerialPrivate *priv = port_serial_priv (self);
  // Stolen before the opens below, so the reopen_task check in kx_port_serial_open lets them
  // through.
  GTask *task = g_steal_pointer (&priv->reopen_task);
  auto ctx = static_cast<ReopenContext *> (g_task_get_task_data (task));
  GError *error = NULL;

  ctx->reopen_id = 0;
  // Repeats as many opens as reopen closed. With a count of 2, the first open attaches and
  // configures the device and the second only raises the count. With a count of 0, nothing is
  // opened and the task succeeds.
  for (guint32 i = 0; i < ctx->initial_open_count; i++) {
    if (!kx_port_serial_open (self, &error)) {
      g_prefix_error (&error, "Couldn't reopen port (%u): ", i);
      break;
    }
  }

  // force_close also undoes the opens this loop did make, emits "forced-close" and makes every
  // later open fail.
  if (error) {
    kx::port_serial_force_close (self);
    g_task_return_error (task, error);
  } else
    g_task_return_boolean (task, TRUE);
  g_object_unref (task);
  return G_SOURCE_REMOVE;
}

void
kx_port_serial_reopen (KXPortSerial        *self,
                       guint32              reopen_time,
                       GAsyncReadyCallback  callback,
                       gpointer             user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_PORT_SERIAL (self));

  KXPortSerialPrivate *priv = port_serial_priv (self);
  GTask *task = kx::port_serial_task_new (self, (gpointer) kx_port_serial_reopen, callback, user_data);

  // A forced-close port never reopens, because kx_port_serial_open would refuse it anyway.
  if (priv->forced_close) {
    g_task_return_new_error (task, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Serial port has been forced close.");
    g_object_unref (task);
    return;
  }
  if (priv->reopen_task) {
    g_task_return_new_error (task, KX_CORE_ERROR, KX_CORE_ERROR_IN_PROGRESS, "Modem is already being reopened");
    g_object_unref (task);
    return;
  }

  auto ctx = g_new0 (ReopenContext, 1);
  // Recorded before the closes below bring the count to zero.
  ctx->initial_open_count = priv->open_count;
  g_task_set_task_data (task, ctx, g_free);

  kx_obj_dbg (self, "reopening port (%u)", ctx->initial_open_count);
  // The last of these closes runs close_device, so the device is released and queued commands fail
  // before the wait starts.
  for (guint32 i = 0; i < ctx->initial_open_count; i++)
    kx_port_serial_close (self);

  // reopen_time is in milliseconds. A value of 0 still defers the reopen to an idle rather than
  // doing it here.
  ctx->reopen_id = reopen_time > 0 ? g_timeout_add (reopen_time, reopen_do, self)
                                   : g_idle_add (reopen_do, self);
  // Stored last. Until reopen_do steals it, kx_port_serial_open refuses and a second reopen gets
  // IN_PROGRESS.
  priv->reopen_task = task;
}

gboolean
kx_port_serial_reopen_finish (KXPortSerial  *,
                              GAsyncResult  *res,
                              GError       **error)
{
  // Returns TRUE, or FALSE with the error stored by reopen_do, force_close or the early returns.
  return g_task_propagate_boolean (G_TASK (res), error);
}

/*****************************************************************************/
/* Flash */

static gboolean
flashes_line (KXPortSerial *self)
{
  // Only a tty whose "flash-ok" is TRUE has its speed dropped and restored. Any other port just
  // completes the task from an idle.
  return port_serial_priv (self)->flash_ok && kx_port_get_subsys (KX_PORT (self)) == KX_PORT_SUBSYS_TTY;
}

static gboolean
flash_do (gpointer data)
{
  auto self = static_cast<KXPortSerial *> (data);
  KXPortSerialPrivate *priv = port_serial_priv (self);
  GTask *task = g_steal_pointer (&priv->flash_task);
  auto ctx = static_cast<FlashContext *> (g_task_get_task_data (task));
  GError *error = NULL;

  ctx->flash_id = 0;
  // Checked again at restore time, because "flash-ok" is writable and may have changed since the
  // flash began.
  if (flashes_line (self)) {
    // B0 here means the speed read failed while errors were ignored, so there is no speed to
    // restore.
    if (ctx->current_speed == B0)
      error = g_error_new_literal (KX_SERIAL_ERROR, KX_SERIAL_ERROR_FLASH_FAILED, "Failed to retrieve current speed");
    else
      kx::port_serial_set_speed (self, ctx->current_speed, &error);
  }

  if (error)
    g_task_return_error (task, error);
  else
    g_task_return_boolean (task, TRUE);
  g_object_unref (task);
  return G_SOURCE_REMOVE;
}

void
kx_port_serial_flash (KXPortSerial        *self,
                      guint32              flash_time,
                      gboolean             ignore_errors,
                      GAsyncReadyCallback  callback,
                      gpointer             user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_PORT_SERIAL (self));

  KXPortSerialPrivate *priv = port_serial_priv (self);
  GTask *task = kx::port_serial_task_new (self, (gpointer) kx_port_serial_flash, callback, user_data);

  // Checked before the in-progress test, so a closed port always reports NOT_OPEN.
  if (!kx_port_serial_is_open (self)) {
    g_task_return_new_error (task, KX_SERIAL_ERROR, KX_SERIAL_ERROR_NOT_OPEN, "The serial port is not open.");
    g_object_unref (task);
    return;
  }
  if (priv->flash_task) {
    g_task_return_new_error (task, KX_CORE_ERROR, KX_CORE_ERROR_IN_PROGRESS, "Modem is already being flashed.");
    g_object_unref (task);
    return;
  }

  auto ctx = g_new0 (FlashContext, 1);
  g_task_set_task_data (task, ctx, g_free);

  // A tty that may flash drops to B0 now and restores after flash_time ms. Other ports queue
  // flash_do in an idle, which only completes the task.
  if (flashes_line (self)) {
    GError *error = NULL;
    // With ignore_errors, a failed read is cleared and the flash goes on. flash_do later reports
    // the failure if current_speed is still B0.
    if (!kx::port_serial_get_speed (self, &ctx->current_speed, &error) && !ignore_errors) {
      g_task_return_error (task, error);
      g_object_unref (task);
      return;
    }
    g_clear_error (&error);
    if (!kx::port_serial_set_speed (self, B0, &error) && !ignore_errors) {
      g_task_return_error (task, error);
      g_object_unref (task);
      return;
    }
    g_clear_error (&error);
    // flash_time is in milliseconds. The line stays at B0 until flash_do runs or a cancel removes
    // this source.
    ctx->flash_id = g_timeout_add (flash_time, flash_do, self);
  } else
    ctx->flash_id = g_idle_add (flash_do, self);

  // Stored last, so every early return above leaves no flash pending.
  priv->flash_task = task;
}

gboolean
kx_port_serial_flash_finish (KXPortSerial  *,
                             GAsyncResult  *res,
                             GError       **error)
{
  return g_task_propagate_boolean (G_TASK (res), error);
}

void
kx_port_serial_flash_cancel (KXPortSerial *self)
{
  KXPortSerialPrivate *priv = port_serial_priv (self);
  GTask *task = g_steal_pointer (&priv->flash_task);

  // There is no flash in progress, so there is nothing to cancel. This is the case in finalize
  // after dispose has already run close_device.
  if (!task)
    return;

  auto ctx = static_cast<FlashContext *> (g_task_get_task_data (task));
  if (ctx->flash_id) {
    g_source_remove (ctx->flash_id);
    ctx->flash_id = 0;
  }
  // The speed is left at whatever it was; only the task is failed, from an idle.
  kx::port_serial_fail_in_idle (task, g_error_new_literal (G_IO_ERROR, G_IO_ERROR_CANCELLED, "Flash cancelled"));
}

/*****************************************************************************/

static void
kx_port_serial_set_property (GObject      *object,
                             guint         prop_id,
                             const GValue *value,
                             GParamSpec   *pspec)
{
  KXPortSerialPrivate *priv = port_serial_priv (KX_PORT_SERIAL (object));

  switch (prop_id) {
  case PROP_BAUD:
    priv->baud = g_value_get_uint (value);
    break;
  case PROP_BITS:
    priv->bits = g_value_get_uint (value);
    break;
  case PROP_PARITY: {
    /* The terminal is never configured with a parity it cannot have. */
    char parity = g_value_get_schar (value);
    // The parameter's range 'E' to 'o' also lets through letters such as 'F'. This check narrows
    // it to the six letters listed. The zero test is needed because strchr matches the string's
    // terminating NUL for 0. A rejected value leaves the field unchanged.
    KX_RETURN_IF_FAIL_TEXT (parity && strchr ("EeNnOo", parity), "strchr (\"EeNnOo\", parity)");
    priv->parity = parity;
    break;
  }
  case PROP_STOPBITS:
    priv->stopbits = g_value_get_uint (value);
    break;
  case PROP_FLOW_CONTROL: {
    guint flow_control = g_value_get_flags (value);
    // An unknown flag combination is rejected with a warning, and the stored value is kept.
    KX_RETURN_IF_FAIL_TEXT (kx::port_serial_flow_control_valid (flow_control),
                            "flow_control is unknown, none, xon-xoff or rts-cts");
    priv->flow_control = (KXFlowControl) flow_control;
    break;
  }
  case PROP_SEND_DELAY:
    priv->send_delay = g_value_get_uint64 (value);
    break;
  case PROP_FD:
    // Construct-only, so it is set before any open. kx_port_serial_open then uses it instead of
    // opening a path.
    priv->fd = g_value_get_int (value);
    break;
  case PROP_SPEW_CONTROL:
    priv->spew_control = g_value_get_boolean (value);
    break;
  case PROP_FLASH_OK:
    // Read by flashes_line at both the start and the end of a flash.
    priv->flash_ok = g_value_get_boolean (value);
    break;
  default:
    G_OBJECT_WARN_INVALID_PROPERTY_ID (object, prop_id, pspec);
    break;
  }
}

static void
kx_port_serial_get_property (GObject    *object,
                             guint       prop_id,
                             GValue     *value,
                             GParamSpec *pspec)
{
  KXPortSerialPrivate *priv = port_serial_priv (KX_PORT_SERIAL (object));

  switch (prop_id) {
  case PROP_BAUD:
    g_value_set_uint (value, priv->baud);
    break;
  case PROP_BITS:
    g_value_set_uint (value, priv->bits);
    break;
  case PROP_PARITY:
    g_value_set_schar (value, priv->parity);
    break;
  case PROP_STOPBITS:
    g_value_set_uint (value, priv->stopbits);
    break;
  case PROP_FLOW_CONTROL:
    g_value_set_flags (value, priv->flow_control);
    break;
  case PROP_SEND_DELAY:
    g_value_set_uint64 (value, priv->send_delay);
    break;
  case PROP_FD:
    g_value_set_int (value, priv->fd);
    break;
  case PROP_SPEW_CONTROL:
    g_value_set_boolean (value, priv->spew_control);
    break;
  case PROP_FLASH_OK:
    g_value_set_boolean (value, priv->flash_ok);
    break;
  default:
    G_OBJECT_WARN_INVALID_PROPERTY_ID (object, prop_id, pspec);
    break;
  }
}

static void
kx_port_serial_init (KXPortSerial *self)
{
  KXPortSerialPrivate *priv = port_serial_priv (self);

  // -1 means no descriptor, which is what kx_port_serial_open and release_device test for.
  priv->fd = -1;
  priv->reply_cache = kx::port_serial_reply_cache_new ();
  priv->queue = g_queue_new ();
  // 500 bytes are reserved up front, so typical replies fit without the array growing.
  priv->response = g_byte_array_sized_new (500);
  priv->baud = 57600;
  priv->bits = 8;
  priv->parity = 'n';
  priv->stopbits = 1;
  priv->flow_control = KX_FLOW_CONTROL_UNKNOWN;
  /* The property's declared default is 0, but a new port sends one byte per
   * millisecond until told otherwise: some modems lose bytes sent faster. */
  priv->send_delay = 1000;
  // "flash-ok" is a construct property, so its default of TRUE is applied again during
  // construction anyway.
  priv->flash_ok = TRUE;
}

/* The port goes for good while it can still emit "forced-close". */
static void
kx_port_serial_dispose (GObject *object)
{
  // dispose may run more than once. The forced_close flag makes later runs return at once, so
  // "forced-close" is emitted only once.
  kx::port_serial_force_close (KX_PORT_SERIAL (object));
  G_OBJECT_CLASS (kx_port_serial_parent_class)->dispose (object);
}

static void
kx_port_serial_finalize (GObject *object)
{
  KXPortSerial *self = KX_PORT_SERIAL (object);
  KXPortSerialPrivate *priv = port_serial_priv (self);

  kx_port_serial_flash_cancel (self);
  // dispose has already closed everything through force_close, so nothing may still be attached
  // here.
  g_assert (priv->iochannel == NULL);
  g_assert (priv->iochannel_id == 0);
  g_assert (priv->socket == NULL);
  g_assert (priv->socket_source == NULL);

  // The queue is stopped before the cache, buffer and queue it may use are freed below.
  kx::port_serial_stop_queue (self);
  g_hash_table_destroy (priv->reply_cache);
  g_byte_array_unref (priv->response);
  g_queue_free (priv->queue);

  G_OBJECT_CLASS (kx_port_serial_parent_class)->finalize (object);
}

static void
kx_port_serial_class_init (KXPortSerialClass *klass)
{
  GObjectClass *object_class = G_OBJECT_CLASS (klass);

  object_class->set_property = kx_port_serial_set_property;
  object_class->get_property = kx_port_serial_get_property;
  object_class->dispose = kx_port_serial_dispose;
  object_class->finalize = kx_port_serial_finalize;

  // The default configures the terminal of a tty. Subclasses may replace it, and
  // kx_port_serial_open calls it only when fd >= 0.
  klass->config_fd = kx::port_serial_real_config_fd;

  const auto rw = (GParamFlags) (G_PARAM_READWRITE | G_PARAM_STATIC_STRINGS);
  properties[PROP_BAUD] = g_param_spec_uint ("baud", "Baud", "Baud rate", 0, G_MAXUINT, 57600, rw);
  // Data bits range from 5 to 8, and stop bits from 1 to 2 below. Values outside these ranges are
  // refused by GObject before set_property runs.
  properties[PROP_BITS] = g_param_spec_uint ("bits", "Bits", "Bits", 5, 8, 8, rw);
  properties[PROP_PARITY] = g_param_spec_char ("parity", "Parity", "Parity", 'E', 'o', 'n', rw);
  properties[PROP_STOPBITS] = g_param_spec_uint ("stopbits", "Stopbits", "Stopbits", 1, 2, 1, rw);
  properties[PROP_FLOW_CONTROL] =
    g_param_spec_flags ("flowcontrol", "FlowControl", "Select flow control", KX_TYPE_FLOW_CONTROL,
                        KX_FLOW_CONTROL_UNKNOWN, rw);
  properties[PROP_SEND_DELAY] =
    g_param_spec_uint64 ("send-delay", "SendDelay", "Send delay for each byte in microseconds", 0,
                         G_MAXUINT64, 0, rw);
  // The range allows -1, so "fd" can be left unset.
  properties[PROP_FD] =
    g_param_spec_int ("fd", "File descriptor", "File descriptor", -1, G_MAXINT, -1,
                      (GParamFlags) (rw | G_PARAM_CONSTRUCT_ONLY));
  properties[PROP_SPEW_CONTROL] = g_param_spec_boolean ("spew-control", "SpewControl", "Spew control", FALSE, rw);
  properties[PROP_FLASH_OK] =
    g_param_spec_boolean ("flash-ok", "FlashOk", "Flashing the port (0 baud for a short period) is allowed.",
                          TRUE, (GParamFlags) (rw | G_PARAM_CONSTRUCT));
  g_object_class_install_properties (object_class, N_PROPS, properties);

  // With RUN_FIRST, the class handler runs before any connected handlers. "buffer-full" passes the
  // receive buffer as a pointer, "timed-out" passes the count of consecutive timeouts, and
  // "forced-close" passes nothing.
  kx::port_serial_signals[kx::PORT_SERIAL_SIGNAL_BUFFER_FULL] =
    g_signal_new ("buffer-full", G_OBJECT_CLASS_TYPE (object_class), G_SIGNAL_RUN_FIRST,
                  G_STRUCT_OFFSET (KXPortSerialClass, buffer_full), NULL, NULL, NULL,
                  G_TYPE_NONE, 1, G_TYPE_POINTER);
  kx::port_serial_signals[kx::PORT_SERIAL_SIGNAL_TIMED_OUT] =
    g_signal_new ("timed-out", G_OBJECT_CLASS_TYPE (object_class), G_SIGNAL_RUN_FIRST,
                  G_STRUCT_OFFSET (KXPortSerialClass, timed_out), NULL, NULL, NULL,
                  G_TYPE_NONE, 1, G_TYPE_UINT);
  kx::port_serial_signals[kx::PORT_SERIAL_SIGNAL_FORCED_CLOSE] =
    g_signal_new ("forced-close", G_OBJECT_CLASS_TYPE (object_class), G_SIGNAL_RUN_FIRST,
                  G_STRUCT_OFFSET (KXPortSerialClass, forced_close), NULL, NULL, NULL,
                  G_TYPE_NONE, 0);
}
