#pragma once

/* A port that carries a byte stream to and from a modem: a serial tty,
 * another character device under /dev, or a unix-domain stream socket
 * (subsystem unix; the device name is the socket address, an abstract one
 * when it begins with "abstract:").
 *
 * It opens with an open count, configures the terminal, holds the exclusive
 * lock, and sends queued commands one at a time, each waiting for its reply
 * under a timeout. Everything runs on the thread of the global default main
 * context, and every source the port creates is attached there. */

#include <gio/gio.h>

#include "kx-helper-enums.h"
#include "kx-port.h"

G_BEGIN_DECLS

/* What parse_response found in the receive buffer. */
typedef enum {
  KX_PORT_SERIAL_RESPONSE_NONE = 0,   /* no complete response yet */
  KX_PORT_SERIAL_RESPONSE_BUFFER = 1, /* a response, handed back as a new byte array */
  KX_PORT_SERIAL_RESPONSE_ERROR = 2,  /* a response that means failure; the error is set */
} KXPortSerialResponseType;

#define KX_TYPE_PORT_SERIAL (kx_port_serial_get_type ())
G_DECLARE_DERIVABLE_TYPE (KXPortSerial, kx_port_serial, KX, PORT_SERIAL, KXPort)

struct _KXPortSerialClass {
  KXPortClass parent_class;

  /* Optional: consumes unsolicited messages from the receive buffer. */
  void (*parse_unsolicited) (KXPortSerial *self,
                             GByteArray   *response);
  /* Required to receive input: BUFFER takes the response out of the buffer
   * and hands it back; ERROR sets the error. */
  KXPortSerialResponseType (*parse_response) (KXPortSerial  *self,
                                              GByteArray    *response,
                                              GByteArray   **parsed_response,
                                              GError       **error);
  /* Configures a freshly opened descriptor; by default the terminal
   * settings of a tty. */
  gboolean (*config_fd)  (KXPortSerial  *self,
                          int            fd,
                          GError       **error);
  /* Optional: runs when the open count goes from 0 to 1. */
  void     (*config)     (KXPortSerial  *self);
  /* Optional: logs traffic, "-->" for sent and "<--" for received bytes. */
  void     (*debug_log)  (KXPortSerial  *self,
                          const char    *prefix,
                          const char    *buf,
                          gsize          len);

  /* Signal class handlers */
  void (*buffer_full)  (KXPortSerial     *self,
                        const GByteArray *buffer);
  void (*timed_out)    (KXPortSerial     *self,
                        guint             n_consecutive_timeouts);
  void (*forced_close) (KXPortSerial     *self);
};

/* A port of subsystem tty. */
KXPortSerial  *kx_port_serial_new               (const char           *name,
                                                 KXPortType            ptype);

gboolean       kx_port_serial_open              (KXPortSerial         *self,
                                                 GError              **error);
gboolean       kx_port_serial_is_open           (KXPortSerial         *self);
void           kx_port_serial_close             (KXPortSerial         *self);

/* Closes every open, waits reopen_time ms, opens as often again. A failed
 * open leaves the port forced closed. */
void           kx_port_serial_reopen            (KXPortSerial         *self,
                                                 guint32               reopen_time,
                                                 GAsyncReadyCallback   callback,
                                                 gpointer              user_data);
gboolean       kx_port_serial_reopen_finish     (KXPortSerial         *self,
                                                 GAsyncResult         *res,
                                                 GError              **error);

/* Drops the line to speed 0 for flash_time ms, then restores it. Nothing is
 * touched when "flash-ok" is FALSE or the port is no tty. */
void           kx_port_serial_flash             (KXPortSerial         *self,
                                                 guint32               flash_time,
                                                 gboolean              ignore_errors,
                                                 GAsyncReadyCallback   callback,
                                                 gpointer              user_data);
gboolean       kx_port_serial_flash_finish      (KXPortSerial         *self,
                                                 GAsyncResult         *res,
                                                 GError              **error);
/* Ends a flash in progress with G_IO_ERROR_CANCELLED, speed not restored. */
void           kx_port_serial_flash_cancel      (KXPortSerial         *self);

/* Changes the open terminal's flow control now; the "flowcontrol" property
 * is left as it is. */
gboolean       kx_port_serial_set_flow_control  (KXPortSerial         *self,
                                                 KXFlowControl         flow_control,
                                                 GError              **error);
KXFlowControl  kx_port_serial_get_flow_control  (KXPortSerial         *self);

/* Queues the command (a reference is taken). The callback runs once, with
 * the response or the error. A timeout is in seconds; allow_cached lets the
 * reply come from, and go into, the port's reply cache; run_next puts the
 * command before every queued command not yet started. */
void           kx_port_serial_command           (KXPortSerial         *self,
                                                 GByteArray           *command,
                                                 guint32               timeout_seconds,
                                                 gboolean              allow_cached,
                                                 gboolean              run_next,
                                                 GCancellable         *cancellable,
                                                 GAsyncReadyCallback   callback,
                                                 gpointer              user_data);
/* A new reference to the response bytes, or NULL with the error. */
GByteArray    *kx_port_serial_command_finish    (KXPortSerial         *self,
                                                 GAsyncResult         *res,
                                                 GError              **error);

G_END_DECLS
