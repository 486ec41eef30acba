#pragma once

/* The AT port: a serial port that speaks AT commands. It frames command
 * lines, removes the modem's echo, hands unsolicited messages to handlers
 * matched by regular expressions, and asks a response parser that its owner
 * installs whether a reply is complete and whether it is an error. It can
 * send an initialization sequence when first opened and logs its traffic in
 * readable form. */

#include <gio/gio.h>

#include "kx-log-object.h"
#include "kx-port-enums.h"
#include "kx-port-serial.h"

G_BEGIN_DECLS

#define KX_TYPE_PORT_SERIAL_AT (kx_port_serial_at_get_type ())
G_DECLARE_DERIVABLE_TYPE (KXPortSerialAt, kx_port_serial_at, KX, PORT_SERIAL_AT, KXPortSerial)

struct _KXPortSerialAtClass {
  KXPortSerialClass parent_class;
};

/* TRUE when the text holds a complete reply; the parser may edit the text
 * (cut the final result line) and sets the error for an error reply. FALSE
 * asks for more input. */
typedef gboolean (*KXPortSerialAtResponseParserFn) (gpointer      user_data,
                                                    GString      *response,
                                                    KXLogObject  *log_object,
                                                    GError      **error);

/* Called once per match of the handler's regular expression. */
typedef void (*KXPortSerialAtUnsolicitedMsgFn) (KXPortSerialAt *port,
                                                GMatchInfo     *match_info,
                                                gpointer        user_data);

KXPortSerialAt     *kx_port_serial_at_new                          (const char                      *name,
                                                                    KXPortSubsys                     subsys);

/* Builds the command line ("AT" prefix, carriage return, and a line feed
 * when "send-lf" asks for it or the port is no tty) and queues it; a raw
 * command goes byte for byte, ahead of the queued commands. */
void                kx_port_serial_at_command                      (KXPortSerialAt                  *self,
                                                                    const char                      *command,
                                                                    guint32                          timeout_seconds,
                                                                    gboolean                         is_raw,
                                                                    gboolean                         allow_cached,
                                                                    GCancellable                    *cancellable,
                                                                    GAsyncReadyCallback              callback,
                                                                    gpointer                         user_data);
/* The reply text, owned by the result (valid while the caller holds it), or
 * NULL with the error. */
const gchar        *kx_port_serial_at_command_finish               (KXPortSerialAt                  *self,
                                                                    GAsyncResult                    *res,
                                                                    GError                         **error);

/* The old notify runs with the old user data (when both exist) before the
 * new parser is installed. */
void                kx_port_serial_at_set_response_parser          (KXPortSerialAt                  *self,
                                                                    KXPortSerialAtResponseParserFn   parser,
                                                                    gpointer                         user_data,
                                                                    GDestroyNotify                   notify);

/* A handler with the same pattern text is replaced (its old notify runs) and
 * enabled; otherwise a new one goes first. Newest handlers see messages
 * first; one without a callback silently discards what it matches. */
void                kx_port_serial_at_add_unsolicited_msg_handler  (KXPortSerialAt                  *self,
                                                                    GRegex                          *regex,
                                                                    KXPortSerialAtUnsolicitedMsgFn   callback,
                                                                    gpointer                         user_data,
                                                                    GDestroyNotify                   notify);
void                kx_port_serial_at_enable_unsolicited_msg_handler (KXPortSerialAt                *self,
                                                                    GRegex                          *regex,
                                                                    gboolean                         enable);

/* Values above 15 are refused: KX_PORT_SERIAL_AT_FLAG_NONE_NO_GENERIC
 * cannot be set here. */
void                kx_port_serial_at_set_flags                    (KXPortSerialAt                  *self,
                                                                    KXPortSerialAtFlag               flags);
KXPortSerialAtFlag  kx_port_serial_at_get_flags                    (KXPortSerialAt                  *self);

/* Sends the init sequence when there is one, whatever
 * "init-sequence-enabled" says. */
void                kx_port_serial_at_run_init_sequence            (KXPortSerialAt                  *self);

/* Drops everything before the first "\r\n" when it is not at the start of a
 * buffer of 3 bytes or more. */
void                kx_port_serial_at_remove_echo                  (GByteArray                      *response);

/* A parameter of an AT command in double quotes, as a new text: a byte below
 * 0x20, a double quote or a backslash becomes a backslash and two upper-case
 * hexadecimal digits ("\22"); every other byte, 0x80-0xFF included, is
 * copied. NULL gives "\"\"". Vendor command builders quote user names,
 * passwords and APNs with it. */
char               *kx_port_serial_at_quote_string                 (const char                      *text);

G_END_DECLS
