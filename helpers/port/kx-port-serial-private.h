#pragma once

/* What the serial port's files share: its private state, its signals, and
 * the steps one file runs for the other (lifecycle, terminal settings,
 * command queue and input). */

#include "kx-port-serial.h"

#include <termios.h>

struct KXPortSerialPrivate {
  guint32       open_count;
  gboolean      forced_close;
  int           fd;
  GHashTable   *reply_cache;    /* command bytes -> reply bytes */
  GQueue       *queue;          /* command contexts; the head is the one in flight */
  GByteArray   *response;       /* the receive buffer */
  GIOChannel   *iochannel;      /* every subsystem but unix */
  guint         iochannel_id;
  GSocket      *socket;         /* subsystem unix */
  GSource      *socket_source;

  guint         baud;
  guint         bits;
  char          parity;
  guint         stopbits;
  KXFlowControl flow_control;
  guint64       send_delay;
  gboolean      spew_control;
  gboolean      flash_ok;

  guint         queue_id;
  guint         timeout_id;
  GCancellable *cancellable;
  gulong        cancellable_id;
  guint         n_consecutive_timeouts;
  gulong        connected_id;
  GTask        *flash_task;
  GTask        *reopen_task;
};

namespace kx {

enum PortSerialSignal {
  PORT_SERIAL_SIGNAL_BUFFER_FULL,
  PORT_SERIAL_SIGNAL_TIMED_OUT,
  PORT_SERIAL_SIGNAL_FORCED_CLOSE,
  PORT_SERIAL_N_SIGNALS
};

extern guint port_serial_signals[PORT_SERIAL_N_SIGNALS];

KXPortSerialPrivate *port_serial_priv (KXPortSerial *self);

/* Lifecycle (kx-port-serial.cpp). Closes for good: on hang-up, after a
 * failed reopen and on dispose. */
void     port_serial_force_close       (KXPortSerial *self);
/* A task of the port's operations; it completes on the global default main
 * context, whatever context the caller pushed as thread default. */
GTask   *port_serial_task_new          (gpointer self, gpointer source_tag,
                                        GAsyncReadyCallback callback, gpointer user_data);
/* Completes the task with the error from an idle callback of the global
 * default main context; takes both. */
void     port_serial_fail_in_idle      (GTask *task, GError *error);

/* Terminal settings (kx-port-serial-termios.cpp). */
gboolean port_serial_real_config_fd    (KXPortSerial *self, int fd, GError **error);
gboolean port_serial_get_speed         (KXPortSerial *self, speed_t *speed, GError **error);
gboolean port_serial_set_speed         (KXPortSerial *self, speed_t speed, GError **error);
/* Whether the value is one the terminal can be set to (0, 1, 2 or 4). */
gboolean port_serial_flow_control_valid (guint flow_control);

/* Command queue and input (kx-port-serial-queue.cpp). */
GHashTable *port_serial_reply_cache_new (void);
/* kx_port_serial_command for a raw command too: the line of a raw command
 * ends at its last Ctrl-Z or ESC rather than at its last carriage return. */
void     port_serial_queue_command     (KXPortSerial *self, GByteArray *command, gboolean is_raw,
                                        guint32 timeout_seconds, gboolean allow_cached, gboolean run_next,
                                        GCancellable *cancellable, GAsyncReadyCallback callback,
                                        gpointer user_data);
void     port_serial_set_input_watch   (KXPortSerial *self, gboolean enable);
/* Fails every queued command with "Serial port is now closed" and stops the
 * queue: its scheduled step, the reply timeout and the cancellable. */
void     port_serial_fail_queue        (KXPortSerial *self);
void     port_serial_stop_queue        (KXPortSerial *self);

} // namespace kx
