/* The AT port: command framing, echo removal, unsolicited-message handlers,
 * the response parser hook, the init sequence and the traffic log. */

#include "kx-port-serial-at.h"
#include "kx-port-serial-private.h"

#include "kx-log.h"
#include "kx-precondition-private.h"

#include <cstring>

namespace {

// One registered unsolicited-message pattern. The handler holds a reference on the regex, dropped
// in finalize. When notify is set, it runs on user_data if the handler is replaced or the port is
// finalized. A disabled handler keeps its place in the list and is only skipped by the parser.
struct UnsolicitedMsgHandler {
  GRegex                         *regex;
  KXPortSerialAtUnsolicitedMsgFn  callback;
  gboolean                        enable;
  gpointer                        user_data;
  GDestroyNotify                  notify;
};

// Per-instance state, reached through at_priv. The response parser must be installed before input
// is parsed, because at_parse_response refuses to run without one. The init sequence is a
// NULL-terminated string vector owned here, or NULL when none was set.
struct KXPortSerialAtPrivate {
  KXPortSerialAtResponseParserFn  response_parser_fn;
  gpointer                        response_parser_user_data;
  GDestroyNotify                  response_parser_notify;
  GSList                         *unsolicited_msg_handlers;  /* newest first */
  KXPortSerialAtFlag              flags;
  gboolean                        remove_echo;
  gboolean                        init_sequence_enabled;
  char                          **init_sequence;
  gboolean                        send_lf;
};

} // namespace

// Property ids. GObject reserves id 0, so PROP_0 is never installed, and N_PROPS sizes the
// properties array.
enum {
  PROP_0,
  PROP_REMOVE_ECHO,
  PROP_INIT_SEQUENCE_ENABLED,
  PROP_INIT_SEQUENCE,
  PROP_SEND_LF,
  N_PROPS
};

// properties[PROP_0] stays NULL; g_object_class_install_properties ignores the first element.
static GParamSpec *properties[N_PROPS];

// The parent is the serial port, whose command queue and input code call the vfuncs installed in
// class_init.
G_DEFINE_TYPE_WITH_PRIVATE (KXPortSerialAt, kx_port_serial_at, KX_TYPE_PORT_SERIAL)

static KXPortSerialAtPrivate *
at_priv (KXPortSerialAt *self)
{
  return static_cast<KXPortSerialAtPrivate *> (kx_port_serial_at_get_instance_private (self));
}

/* Every settable role; KX_PORT_SERIAL_AT_FLAG_NONE_NO_GENERIC is not one. */
static const guint settable_flags = KX_PORT_SERIAL_AT_FLAG_PRIMARY | KX_PORT_SERIAL_AT_FLAG_SECONDARY |
                                    KX_PORT_SERIAL_AT_FLAG_PPP | KX_PORT_SERIAL_AT_FLAG_GPS_CONTROL;

/*****************************************************************************/

KXPortSerialAt *
kx_port_serial_at_new (const char   *name,
                       KXPortSubsys  subsys)
{
  // The port type is fixed to AT. The subsys also decides later whether "send-lf" is honoured or a
  // line feed is always sent.
  return KX_PORT_SERIAL_AT (g_object_new (KX_TYPE_PORT_SERIAL_AT,
                                          "device", name,
                                          "subsys", (guint) subsys,
                                          "type", (guint) KX_PORT_TYPE_AT,
                                          NULL));
}

/* Whether the last or second-to-last character of the command is c. Reads
 * nothing before the start of a command of zero or one byte. */
static gboolean
ends_near (const char *command,
           gsize       len,
           char        c)
{
  // For "ATZ\r\n" (len 5) the byte at index 3 is '\r', so the builder adds no second carriage
  // return.
  return (len >= 1 && command[len - 1] == c) || (len >= 2 && command[len - 2] == c);
}

// Returns a new array that the caller unrefs. Without raw and without send_lf, "+CSQ" becomes
// "AT+CSQ\r", while "ATE0" keeps its own prefix and becomes "ATE0\r". The prefix test is
// case-sensitive, so "at+csq" gains a leading "AT". A raw command is copied byte for byte.
static GByteArray *
at_command_to_byte_array (const char *command,
                          gboolean    is_raw,
                          gboolean    send_lf)
{
  gsize len = strlen (command);
  // Four spare bytes cover the worst case: two for "AT", one carriage return and one line feed.
  GByteArray *buf = g_byte_array_sized_new ((guint) (len + 4));

  if (!is_raw && !g_str_has_prefix (command, "AT"))
    g_byte_array_append (buf, (const guint8 *) "AT", 2);
  g_byte_array_append (buf, (const guint8 *) command, (guint) len);
  if (!is_raw) {
    if (!ends_near (command, len, '\r'))
      g_byte_array_append (buf, (const guint8 *) "\r", 1);
    if (send_lf && !ends_near (command, len, '\n'))
      g_byte_array_append (buf, (const guint8 *) "\n", 1);
  }
  return buf;
}

static void
serial_command_ready (GObject      *source,
                      GAsyncResult *res,
                      gpointer      data)
{
  // Takes over the task reference passed as user data, so the task is released when this returns
  // on either path.
  g_autoptr (GTask) task = G_TASK (data);
  GError *error = NULL;
  GByteArray *response = kx_port_serial_command_finish (KX_PORT_SERIAL (source), res, &error);

  if (!response) {
    g_task_return_error (task, error);
    return;
  }

  /* The text lives as long as the result, which the caller holds. An empty
   * reply (from the cache, an array without data) is "", not NULL. */
  char *text = g_strndup (response->len > 0 ? (const char *) response->data : "", response->len);
  g_byte_array_unref (response);
  g_task_set_task_data (task, text, g_free);
  // The task data owns the text and frees it with the task. The NULL destroy notify keeps the
  // result from freeing it a second time.
  g_task_return_pointer (task, text, NULL);
}

void
kx_port_serial_at_command (KXPortSerialAt      *self,
                           const char          *command,
                           guint32              timeout_seconds,
                           gboolean             is_raw,
                           gboolean             allow_cached,
                           GCancellable        *cancellable,
                           GAsyncReadyCallback  callback,
                           gpointer             user_data)
{
  KX_RETURN_IF_FAIL (KX_IS_PORT_SERIAL_AT (self));
  KX_RETURN_IF_FAIL (command != NULL);

  /* Only a tty may do without the line feed: other peers read lines. */
  gboolean send_lf = kx_port_get_subsys (KX_PORT (self)) == KX_PORT_SUBSYS_TTY ? at_priv (self)->send_lf : TRUE;
  g_autoptr (GByteArray) buf = at_command_to_byte_array (command, is_raw, send_lf);

  GTask *task = kx::port_serial_task_new (self, (gpointer) kx_port_serial_at_command, callback, user_data);
  // is_raw is passed twice. A raw command's line ends at its last Ctrl-Z or ESC, and it also runs
  // next, ahead of every command not yet started.
  kx::port_serial_queue_command (KX_PORT_SERIAL (self), buf, is_raw, timeout_seconds, allow_cached, is_raw,
                                 cancellable, serial_command_ready, task);
}

const gchar *
kx_port_serial_at_command_finish (KXPortSerialAt  *,
                                  GAsyncResult    *res,
                                  GError         **error)
{
  // No copy is made: the pointer stays valid only while res is alive.
  return static_cast<const gchar *> (g_task_propagate_pointer (G_TASK (res), error));
}

/*****************************************************************************/

void
kx_port_serial_at_remove_echo (GByteArray *response)
{
  KX_RETURN_IF_FAIL (response != NULL);

  // Example: "AT\r\nOK\r\n" has its first "\r\n" at index 2, so "AT" is cut, leaving "\r\nOK\r\n".
  // A buffer that starts with "\r\n", or holds none, is left unchanged.
  if (response->len < 3)
    return;
  for (guint i = 0; i + 1 < response->len; i++) {
    if (response->data[i] == '\r' && response->data[i + 1] == '\n') {
      if (i > 0)
        g_byte_array_remove_range (response, 0, i);
      return;
    }
  }
}

static void
at_parse_unsolicited (KXPortSerial *port,
                      GByteArray   *response)
{
  KXPortSerialAt *self = KX_PORT_SERIAL_AT (port);
  KXPortSerialAtPrivate *priv = at_priv (self);

  // The echo goes first, so the handlers' patterns never match text inside the echoed command
  // line.
  if (priv->remove_echo)
    kx_port_serial_at_remove_echo (response);

  // The list is newest first, so a later registration gets the first look and can remove text
  // before older handlers see it.
  for (GSList *l = priv->unsolicited_msg_handlers; l; l = l->next) {
    auto handler = static_cast<UnsolicitedMsgHandler *> (l->data);
    if (!handler->enable)
      continue;

    g_autoptr (GMatchInfo) match_info = NULL;
    // The length is passed explicitly because the receive buffer is not NUL-terminated.
    if (!g_regex_match_full (handler->regex, (const char *) response->data, response->len, 0,
                             (GRegexMatchFlags) 0, &match_info, NULL))
      continue;

    /* Each match goes to the callback, then out of the buffer, so that
     * older handlers and the response parser never see it. */
    g_autoptr (GArray) cuts = g_array_new (FALSE, FALSE, sizeof (gint) * 2);
    do {
      gint range[2] = { -1, -1 };
      g_match_info_fetch_pos (match_info, 0, &range[0], &range[1]);
      if (handler->callback)
        handler->callback (self, match_info, handler->user_data);
      // An empty match, or one without a position, is reported to the callback but cuts nothing.
      if (range[0] >= 0 && range[1] > range[0])
        g_array_append_val (cuts, range);
    } while (g_match_info_next (match_info, NULL));
    // Freed before the buffer is rewritten, since the match info still refers to the buffer's
    // bytes.
    g_clear_pointer (&match_info, g_match_info_free);

    // Compaction example: buffer "XX+CRING\r\nYY" (len 12) with one cut [2,10). Two bytes are
    // kept, from becomes 10, and the 2-byte tail moves to offset 2, giving "XXYY" with kept 4.
    guint kept = 0;
    guint from = 0;
    for (guint i = 0; i < cuts->len; i++) {
      const gint *range = &g_array_index (cuts, gint, 2 * i);
      guint start = (guint) range[0];
      memmove (response->data + kept, response->data + from, start - from);
      kept += start - from;
      from = (guint) range[1];
    }
    memmove (response->data + kept, response->data + from, response->len - from);
    kept += response->len - from;
    // Later handlers in the loop match against this shortened buffer.
    g_byte_array_set_size (response, kept);
  }
}

static KXPortSerialResponseType
at_parse_response (KXPortSerial  *port,
                   GByteArray    *response,
                   GByteArray   **parsed_response,
                   GError       **error)
{
  KXPortSerialAt *self = KX_PORT_SERIAL_AT (port);
  KXPortSerialAtPrivate *priv = at_priv (self);

  // Without a parser, the buffer is left as it is and no response is made.
  KX_RETURN_VAL_IF_FAIL_TEXT (priv->response_parser_fn != NULL, "self->priv->response_parser_fn != NULL",
                              KX_PORT_SERIAL_RESPONSE_NONE);

  if (priv->remove_echo)
    kx_port_serial_at_remove_echo (response);
  // Nothing left to parse, so the parser is not called on empty text.
  if (response->len == 0)
    return KX_PORT_SERIAL_RESPONSE_NONE;

  /* The parser works on text; the buffer holds what it leaves. */
  GString *string = g_string_sized_new (response->len + 1);
  g_string_append_len (string, (const char *) response->data, response->len);
  // The buffer is emptied here, so a complete reply consumes all buffered input.
  g_byte_array_set_size (response, 0);

  GError *inner = NULL;
  // FALSE means the reply is incomplete. Any error is dropped, and the text, with any edits the
  // parser made, goes back into the buffer to wait for more bytes.
  if (!priv->response_parser_fn (priv->response_parser_user_data, string, KX_LOG_OBJECT (self), &inner)) {
    g_clear_error (&inner);
    g_byte_array_append (response, (const guint8 *) string->str, (guint) string->len);
    g_string_free (string, TRUE);
    return KX_PORT_SERIAL_RESPONSE_NONE;
  }

  // A complete error reply: its text is discarded and only the error reaches the queue.
  if (inner) {
    g_propagate_error (error, inner);
    g_string_free (string, TRUE);
    return KX_PORT_SERIAL_RESPONSE_ERROR;
  }

  // The length is read before the free. g_string_free with FALSE hands over the character data,
  // which the new array then owns.
  gsize len = string->len;
  *parsed_response = g_byte_array_new_take ((guint8 *) g_string_free (string, FALSE), len);
  return KX_PORT_SERIAL_RESPONSE_BUFFER;
}

void
kx_port_serial_at_set_response_parser (KXPortSerialAt                 *self,
                                       KXPortSerialAtResponseParserFn  parser,
                                       gpointer                        user_data,
                                       GDestroyNotify                  notify)
{
  KX_RETURN_IF_FAIL (KX_IS_PORT_SERIAL_AT (self));

  KXPortSerialAtPrivate *priv = at_priv (self);
  // The old notify runs only when both a notify and non-NULL user data exist.
  if (priv->response_parser_notify && priv->response_parser_user_data)
    priv->response_parser_notify (priv->response_parser_user_data);
  priv->response_parser_fn = parser;
  priv->response_parser_user_data = user_data;
  priv->response_parser_notify = notify;
}

static UnsolicitedMsgHandler *
find_handler (KXPortSerialAtPrivate *priv,
              GRegex                *regex)
{
  // Handlers are matched by pattern text, not by regex object, so a separately compiled regex with
  // the same pattern finds the existing handler.
  const char *pattern = g_regex_get_pattern (regex);
  for (GSList *l = priv->unsolicited_msg_handlers; l; l = l->next) {
    auto handler = static_cast<UnsolicitedMsgHandler *> (l->data);
    if (g_str_equal (g_regex_get_pattern (handler->regex), pattern))
      return handler;
  }
  return NULL;
}

void
kx_port_serial_at_add_unsolicited_msg_handler (KXPortSerialAt                 *self,
                                               GRegex                         *regex,
                                               KXPortSerialAtUnsolicitedMsgFn  callback,
                                               gpointer                        user_data,
                                               GDestroyNotify                  notify)
{
  KX_RETURN_IF_FAIL (KX_IS_PORT_SERIAL_AT (self));
  KX_RETURN_IF_FAIL (regex != NULL);

  KXPortSerialAtPrivate *priv = at_priv (self);
  UnsolicitedMsgHandler *handler = find_handler (priv, regex);

  if (handler) {
    /* Same pattern: same place in the list, same regex object. */
    if (handler->notify)
      handler->notify (handler->user_data);
  } else {
    // g_new0 leaves every field zero until the assignments below. The handler takes its own regex
    // reference.
    handler = g_new0 (UnsolicitedMsgHandler, 1);
    handler->regex = g_regex_ref (regex);
    // Prepended, so this handler runs before every older one.
    priv->unsolicited_msg_handlers = g_slist_prepend (priv->unsolicited_msg_handlers, handler);
  }
  handler->callback = callback;
  handler->enable = TRUE;
  handler->user_data = user_data;
  handler->notify = notify;
}

void
kx_port_serial_at_enable_unsolicited_msg_handler (KXPortSerialAt *self,
                                                  GRegex         *regex,
                                                  gboolean        enable)
{
  KX_RETURN_IF_FAIL (KX_IS_PORT_SERIAL_AT (self));
  KX_RETURN_IF_FAIL (regex != NULL);

  // A pattern with no registered handler is ignored.
  if (UnsolicitedMsgHandler *handler = find_handler (at_priv (self), regex))
    handler->enable = enable;
}

void
kx_port_serial_at_set_flags (KXPortSerialAt     *self,
                             KXPortSerialAtFlag  flags)
{
  KX_RETURN_IF_FAIL (KX_IS_PORT_SERIAL_AT (self));
  // This is a numeric comparison: any value above the combined settable roles is refused and the
  // flags stay unchanged.
  KX_RETURN_IF_FAIL_TEXT ((guint) flags <= settable_flags,
                          "flags <= (KX_PORT_SERIAL_AT_FLAG_PRIMARY | KX_PORT_SERIAL_AT_FLAG_SECONDARY | "
                          "KX_PORT_SERIAL_AT_FLAG_PPP | KX_PORT_SERIAL_AT_FLAG_GPS_CONTROL)");
  at_priv (self)->flags = flags;
}

KXPortSerialAtFlag
kx_port_serial_at_get_flags (KXPortSerialAt *self)
{
  KX_RETURN_VAL_IF_FAIL (KX_IS_PORT_SERIAL_AT (self),
                         KX_PORT_SERIAL_AT_FLAG_NONE);
  return at_priv (self)->flags;
}

void
kx_port_serial_at_run_init_sequence (KXPortSerialAt *self)
{
  KXPortSerialAtPrivate *priv = at_priv (self);

  // With no sequence there is nothing to send. Each command is queued in turn with a 3-second
  // timeout, neither raw nor cached, and without a callback, so its result is dropped.
  if (!priv->init_sequence)
    return;
  kx_obj_dbg (self, "running init sequence...");
  /* Nobody waits for these replies. */
  for (char **command = priv->init_sequence; *command; command++)
    kx_port_serial_at_command (self, *command, 3, FALSE, FALSE, NULL, NULL, NULL);
}

static void
at_config (KXPortSerial *port)
{
  KXPortSerialAt *self = KX_PORT_SERIAL_AT (port);

  // This vfunc honours "init-sequence-enabled"; the public runner does not check it.
  if (at_priv (self)->init_sequence_enabled)
    kx_port_serial_at_run_init_sequence (self);
}

/* One line per chunk: printable ASCII as it is, <CR> and <LF>, any other
 * byte as a backslash and its decimal value. The ports share the text,
 * which is safe because they all run on one thread. */
static void
at_debug_log (KXPortSerial *port,
              const char   *prefix,
              const char   *buf,
              gsize         len)
{
  // Created on first use and kept for the life of the process. It is truncated after each line, so
  // it holds one line at a time.
  static GString *debug;

  if (!debug)
    debug = g_string_sized_new (256);

  g_string_append (debug, prefix);
  g_string_append (debug, " '");
  for (gsize i = 0; i < len; i++) {
    guchar c = (guchar) buf[i];
    // Example: receiving "OK\r\n" logs "<-- 'OK<CR><LF>'", and a byte 0x1A appears as "\26".
    if (c >= 0x20 && c <= 0x7E)
      g_string_append_c (debug, (char) c);
    else if (c == '\n')
      g_string_append (debug, "<LF>");
    else if (c == '\r')
      g_string_append (debug, "<CR>");
    else
      g_string_append_printf (debug, "\\%u", (guint) c);
  }
  g_string_append_c (debug, '\'');

  kx_obj_dbg (port, "%s", debug->str);
  g_string_truncate (debug, 0);
}

/*****************************************************************************/

static void
kx_port_serial_at_set_property (GObject      *object,
                                guint         prop_id,
                                const GValue *value,
                                GParamSpec   *pspec)
{
  KXPortSerialAtPrivate *priv = at_priv (KX_PORT_SERIAL_AT (object));

  switch (prop_id) {
  case PROP_REMOVE_ECHO:
    priv->remove_echo = g_value_get_boolean (value);
    break;
  case PROP_INIT_SEQUENCE_ENABLED:
    priv->init_sequence_enabled = g_value_get_boolean (value);
    break;
  case PROP_INIT_SEQUENCE:
    // The old vector is freed first. g_value_dup_boxed copies the new one, so setting NULL clears
    // the sequence.
    g_strfreev (priv->init_sequence);
    priv->init_sequence = static_cast<char **> (g_value_dup_boxed (value));
    break;
  case PROP_SEND_LF:
    priv->send_lf = g_value_get_boolean (value);
    break;
  default:
    G_OBJECT_WARN_INVALID_PROPERTY_ID (object, prop_id, pspec);
    break;
  }
}

static void
kx_port_serial_at_get_property (GObject    *object,
                                guint       prop_id,
                                GValue     *value,
                                GParamSpec *pspec)
{
  KXPortSerialAtPrivate *priv = at_priv (KX_PORT_SERIAL_AT (object));

  switch (prop_id) {
  case PROP_REMOVE_ECHO:
    g_value_set_boolean (value, priv->remove_echo);
    break;
  case PROP_INIT_SEQUENCE_ENABLED:
    g_value_set_boolean (value, priv->init_sequence_enabled);
    break;
  case PROP_INIT_SEQUENCE:
    // g_value_set_boxed copies the vector, so the caller never shares the port's copy.
    g_value_set_boxed (value, priv->init_sequence);
    break;
  case PROP_SEND_LF:
    g_value_set_boolean (value, priv->send_lf);
    break;
  default:
    G_OBJECT_WARN_INVALID_PROPERTY_ID (object, prop_id, pspec);
    break;
  }
}

static void
kx_port_serial_at_init (KXPortSerialAt *self)
{
  KXPortSerialAtPrivate *priv = at_priv (self);

  // The properties are not construct properties, so their pspec defaults are applied here by hand.
  // send_lf keeps FALSE from the zeroed private data.
  priv->remove_echo = TRUE;
  priv->init_sequence_enabled = TRUE;
}

static void
kx_port_serial_at_finalize (GObject *object)
{
  KXPortSerialAtPrivate *priv = at_priv (KX_PORT_SERIAL_AT (object));

  // Each handler's notify runs whenever it is set, even with NULL user data. Then the handler's
  // regex reference and the handler itself are released.
  for (GSList *l = priv->unsolicited_msg_handlers; l; l = l->next) {
    auto handler = static_cast<UnsolicitedMsgHandler *> (l->data);
    if (handler->notify)
      handler->notify (handler->user_data);
    g_regex_unref (handler->regex);
    g_free (handler);
  }
  g_slist_free (priv->unsolicited_msg_handlers);

  // Here the notify runs whenever one is set, whatever the user data.
  if (priv->response_parser_notify)
    priv->response_parser_notify (priv->response_parser_user_data);
  g_strfreev (priv->init_sequence);

  G_OBJECT_CLASS (kx_port_serial_at_parent_class)->finalize (object);
}

static void
kx_port_serial_at_class_init (KXPortSerialAtClass *klass)
{
  GObjectClass *object_class = G_OBJECT_CLASS (klass);
  KXPortSerialClass *serial_class = KX_PORT_SERIAL_CLASS (klass);

  object_class->set_property = kx_port_serial_at_set_property;
  object_class->get_property = kx_port_serial_at_get_property;
  object_class->finalize = kx_port_serial_at_finalize;

  // The serial input code calls parse_unsolicited before parse_response on every parse of the
  // receive buffer. It calls debug_log with "-->" for commands and "<--" for input.
  serial_class->parse_unsolicited = at_parse_unsolicited;
  serial_class->parse_response = at_parse_response;
  serial_class->config = at_config;
  serial_class->debug_log = at_debug_log;

  const auto rw = (GParamFlags) (G_PARAM_READWRITE | G_PARAM_STATIC_STRINGS);
  properties[PROP_REMOVE_ECHO] =
    g_param_spec_boolean ("remove-echo", "Remove echo", "Built-in echo removal should be applied", TRUE, rw);
  properties[PROP_INIT_SEQUENCE_ENABLED] =
    g_param_spec_boolean ("init-sequence-enabled", "Init sequence enabled",
                          "Whether the initialization sequence should be run", TRUE, rw);
  properties[PROP_INIT_SEQUENCE] =
    g_param_spec_boxed ("init-sequence", "Init sequence", "Initialization sequence", G_TYPE_STRV, rw);
  properties[PROP_SEND_LF] =
    g_param_spec_boolean ("send-lf", "Send LF", "Send line-feed at the end of each AT command sent", FALSE, rw);
  // Installing the properties lets "remove-echo", "init-sequence-enabled", "init-sequence" and
  // "send-lf" be passed to g_object_new or set later.
  g_object_class_install_properties (object_class, N_PROPS, properties);
}
