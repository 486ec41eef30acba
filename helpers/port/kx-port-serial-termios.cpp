/* Terminal settings of a serial tty: speed, character format, raw mode and
 * flow control, written with a few retries. */

#include "kx-port-serial-private.h"

#include "kx-errors.h"
#include "kx-log.h"
#include "kx-precondition-private.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

using kx::port_serial_priv;

namespace {

// Puts a serial tty into raw mode and sets its speed, character format and flow control by writing
// termios attributes to a file descriptor. port_serial_real_config_fd reads baud, bits, parity,
// stopbits and flow_control from the port's private data. It turns them into termios flags and
// writes them through internal_tcsetattr, which retries on EAGAIN. The speed and flow-control
// functions read the current attributes from the private fd, change one part and write them back
// the same way. BaudRow pairs a numeric rate with its termios speed constant.
struct BaudRow {
  guint   baud;
  speed_t speed;
};

} // namespace

// The only accepted rates, from 50 to 921600 baud.
static const BaudRow baud_rows[] = {
  { 50, B50 },         { 75, B75 },         { 110, B110 },       { 150, B150 },
  { 300, B300 },       { 600, B600 },       { 1200, B1200 },     { 2400, B2400 },
  { 4800, B4800 },     { 9600, B9600 },     { 19200, B19200 },   { 38400, B38400 },
  { 57600, B57600 },   { 115200, B115200 }, { 230400, B230400 }, { 460800, B460800 },
  { 921600, B921600 },
};

static speed_t
speed_from_baud (KXPortSerial *self,
                 guint         baud)
{
  // A linear search over the table; a rate not listed, such as 14400, is not an error.
  for (const auto &row : baud_rows)
    if (row.baud == baud)
      return row.speed;
  // The port is still configured, at 57600, rather than failing.
  kx_obj_warn (self, "baudrate invalid: %u; defaulting to 57600", baud);
  return B57600;
}

/* The flow-control text of the log lines; "unknown" for a value without
 * one. */
static char *
flow_control_text (KXFlowControl flow_control)
{
  char *text = kx_flow_control_build_string_from_mask (flow_control);
  return text ? text : g_strdup ("unknown");
}

// UNKNOWN passes here, so callers can hand it on; any other value outside the four named ones
// fails.
gboolean
kx::port_serial_flow_control_valid (guint flow_control)
{
  return flow_control == KX_FLOW_CONTROL_UNKNOWN || flow_control == KX_FLOW_CONTROL_NONE ||
         flow_control == KX_FLOW_CONTROL_XON_XOFF || flow_control == KX_FLOW_CONTROL_RTS_CTS;
}

/* The settings are applied at once. A driver busy with the line may refuse
 * for a moment (EAGAIN): four tries, 100 ms apart. The sleeps block. */
static gboolean
internal_tcsetattr (KXPortSerial          *self,
                    int                    fd,
                    const struct termios  *options,
                    GError               **error)
{
  // With 4, a port that keeps answering EAGAIN gets four attempts and four 100 ms sleeps, about
  // 400 ms in all, before the error.
  static const guint max_tries = 4;

  for (guint tries = 0;;) {
    if (tcsetattr (fd, TCSANOW, options) == 0)
      break;
    // errno is saved at once, before g_strerror or g_usleep can overwrite it.
    int errsv = errno;
    if (errsv != EAGAIN) {
      g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "couldn't set serial port attributes: %s",
                   g_strerror (errsv));
      return FALSE;
    }
    // The sleep also runs after the last failed attempt, before the count check.
    g_usleep (100000);
    if (++tries == max_tries) {
      g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                   "couldn't set serial port attributes: too many retries (%u)", max_tries);
      return FALSE;
    }
  }

  /* Drivers may quietly keep some of their own settings: worth a line in the
   * log, not a failure. */
  struct termios other;
  // Zeroed so a failed read leaves nothing stale to compare; that failure is only logged.
  memset (&other, 0, sizeof other);
  if (tcgetattr (fd, &other) < 0)
    kx_obj_dbg (self, "couldn't get serial port attributes after setting them: %s", g_strerror (errno));
  else if (other.c_iflag != options->c_iflag || other.c_oflag != options->c_oflag ||
           other.c_cflag != options->c_cflag || other.c_lflag != options->c_lflag ||
           memcmp (other.c_cc, options->c_cc, sizeof other.c_cc) != 0 ||
           cfgetispeed (&other) != cfgetispeed (options) || cfgetospeed (&other) != cfgetospeed (options))
    kx_obj_dbg (self, "port attributes not fully set");
  // TRUE as soon as tcsetattr succeeded, whether or not the read-back matched.
  return TRUE;
}

/* Clears both kinds of flow control and sets the one asked for; TRUE when
 * the flags changed. */
static gboolean
set_flow_control_termios (KXPortSerial   *self,
                          KXFlowControl   flow_control,
                          struct termios *options)
{
  // The flags as they were, kept to log what gets disabled and to report whether anything changed.
  tcflag_t iflag = options->c_iflag;
  tcflag_t cflag = options->c_cflag;

  options->c_iflag &= ~(IXON | IXOFF | IXANY);
  options->c_cflag &= ~CRTSCTS;

  switch (flow_control) {
  case KX_FLOW_CONTROL_XON_XOFF:
    kx_obj_dbg (self, "enabling XON/XOFF flow control");
    options->c_iflag |= (IXON | IXOFF | IXANY);
    break;
  case KX_FLOW_CONTROL_RTS_CTS:
    kx_obj_dbg (self, "enabling RTS/CTS flow control");
    options->c_cflag |= CRTSCTS;
    break;
  // NONE and UNKNOWN both land here and leave both kinds of flow control cleared.
  default:
    if (iflag & (IXON | IXOFF))
      kx_obj_dbg (self, "disabling XON/XOFF flow control");
    if (cflag & CRTSCTS)
      kx_obj_dbg (self, "disabling RTS/CTS flow control");
    break;
  }

  // E.g. asking for RTS/CTS on a port that already has CRTSCTS and no XON/XOFF flags gives FALSE.
  return iflag != options->c_iflag || cflag != options->c_cflag;
}

gboolean
kx::port_serial_real_config_fd (KXPortSerial  *self,
                                int            fd,
                                GError       **error)
{
  KXPortSerialPrivate *priv = port_serial_priv (self);

  // Ports of any other subsystem get no termios setup and count as configured.
  if (kx_port_get_subsys (KX_PORT (self)) != KX_PORT_SUBSYS_TTY)
    return TRUE;

  kx_obj_dbg (self, "setting up baudrate: %u", priv->baud);
  speed_t speed = speed_from_baud (self, priv->baud);

  static const tcflag_t sizes[] = { CS5, CS6, CS7, CS8 };
  // Clamped to 5..8, then used as an index: 7 gives sizes[2] = CS7, 9 gives CS8 and 0 gives CS5.
  tcflag_t bits = sizes[CLAMP (priv->bits, 5u, 8u) - 5];

  tcflag_t parity = 0;
  // Only E/e and O/o select parity; any other character means none.
  if (priv->parity == 'E' || priv->parity == 'e')
    parity = PARENB;
  else if (priv->parity == 'O' || priv->parity == 'o')
    parity = PARENB | PARODD;

  // Any value other than 2 means one stop bit.
  tcflag_t stopbits = priv->stopbits == 2 ? CSTOPB : 0;

  struct termios stbuf;
  memset (&stbuf, 0, sizeof stbuf);
  // A failed read is only warned about; the flags below are then built on a zeroed struct.
  if (tcgetattr (fd, &stbuf) < 0)
    kx_obj_warn (self, "error getting serial port attributes: %s", g_strerror (errno));

  /* Raw bytes both ways: no translation, no echo, no line editing, and no
   * signal characters. Those (0x03, 0x1c, 0x1a) are text from a modem, in
   * the GSM alphabet for one; taken as signals, they would be dropped
   * together with all input not read yet. */
  stbuf.c_iflag &= ~(ISTRIP | IGNCR | ICRNL | IUCLC | IXON | IXANY | IXOFF);
  stbuf.c_iflag |= IGNPAR;
  stbuf.c_oflag &= ~(OPOST | OLCUC | ONLCR | OCRNL | ONLRET);
  stbuf.c_lflag &= ~(ICANON | ECHO | ECHOE | ECHONL | ISIG);
  // read() waits for at least one byte, with no timer between bytes; VEOF matters only in
  // canonical mode, which is off.
  stbuf.c_cc[VMIN] = 1;
  stbuf.c_cc[VTIME] = 0;
  stbuf.c_cc[VEOF] = 1;

  // The old speed, size, stop-bit, parity and hardware flow-control bits are cleared first, so the
  // ORs below set exactly the new values. CREAD turns on the receiver, and CLOCAL makes the port
  // ignore the modem control lines.
  stbuf.c_cflag &= ~(CBAUD | CBAUDEX | CSIZE | CSTOPB | PARENB | PARODD | CRTSCTS);
  stbuf.c_cflag |= (bits | CREAD | CLOCAL | parity | stopbits);

  if (cfsetispeed (&stbuf, speed) != 0) {
    g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                 "%s: failed to set serial port input speed; errno %d", "real_config_fd", errno);
    return FALSE;
  }
  if (cfsetospeed (&stbuf, speed) != 0) {
    g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                 "%s: failed to set serial port output speed; errno %d", "real_config_fd", errno);
    return FALSE;
  }

  if (priv->flow_control != KX_FLOW_CONTROL_UNKNOWN) {
    g_autofree char *text = flow_control_text (priv->flow_control);
    kx_obj_dbg (self, "flow control explicitly requested for device is: %s", text);
  } else
    kx_obj_dbg (self, "no flow control explicitly requested for device");
  // The return value is not needed here: the whole struct is written below either way.
  set_flow_control_termios (self, priv->flow_control, &stbuf);

  return internal_tcsetattr (self, fd, &stbuf, error);
}

gboolean
kx::port_serial_get_speed (KXPortSerial  *self,
                           speed_t       *speed,
                           GError       **error)
{
  struct termios options;
  memset (&options, 0, sizeof options);
  // Only the output speed is reported, read from the port's stored fd.
  if (tcgetattr (port_serial_priv (self)->fd, &options) < 0) {
    g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "%s: tcgetattr() error %d", "get_speed", errno);
    return FALSE;
  }
  *speed = cfgetospeed (&options);
  return TRUE;
}

gboolean
kx::port_serial_set_speed (KXPortSerial  *self,
                           speed_t        speed,
                           GError       **error)
{
  int fd = port_serial_priv (self)->fd;
  struct termios options;
  memset (&options, 0, sizeof options);
  if (tcgetattr (fd, &options) < 0) {
    g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "%s: tcgetattr() error %d", "set_speed", errno);
    return FALSE;
  }
  // Unlike port_serial_real_config_fd, these results are not checked; the write below reports any
  // failure.
  cfsetispeed (&options, speed);
  cfsetospeed (&options, speed);
  // Keeps the receiver on and the modem lines ignored.
  options.c_cflag |= (CLOCAL | CREAD);
  return internal_tcsetattr (self, fd, &options, error);
}

gboolean
kx_port_serial_set_flow_control (KXPortSerial   *self,
                                 KXFlowControl   flow_control,
                                 GError        **error)
{
  // On an invalid value it returns FALSE at once and leaves error unset.
  KX_RETURN_VAL_IF_FAIL_TEXT (kx::port_serial_flow_control_valid (flow_control),
                              "flow_control is unknown, none, xon-xoff or rts-cts", FALSE);

  int fd = port_serial_priv (self)->fd;
  struct termios options;
  memset (&options, 0, sizeof options);
  if (tcgetattr (fd, &options) < 0) {
    g_set_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "couldn't get serial port attributes: %s",
                 g_strerror (errno));
    return FALSE;
  }

  g_autofree char *text = flow_control_text (flow_control);
  // Nothing is written when the flags are already as requested.
  if (!set_flow_control_termios (self, flow_control, &options)) {
    kx_obj_dbg (self, "no need to change flow control settings: already %s", text);
    return TRUE;
  }
  if (!internal_tcsetattr (self, fd, &options, error))
    return FALSE;
  kx_obj_dbg (self, "flow control settings updated to %s", text);
  return TRUE;
}

KXFlowControl
kx_port_serial_get_flow_control (KXPortSerial *self)
{
  // Returns the value kept in the private data, the one port_serial_real_config_fd applies; it is
  // not read back from the tty.
  return port_serial_priv (self)->flow_control;
}
