/* The serial port's device side, on real pseudo-terminals and unix sockets:
 * open count, terminal settings, exclusive lock, forced close, reopen,
 * flash and flow control. */

#include "port-test-fixtures.h"

#include "kx-errors.h"

#include "kx-test-errors.h"
#include "kx-test-log-capture.h"
#include "kx-test-main-loop.h"
#include "kx-test-modem-peer.h"

#include <gio/gunixsocketaddress.h>
#include <glib/gstdio.h>

#include <cerrno>
#include <dlfcn.h>
#include <sys/ioctl.h>
#include <termios.h>

using kx::test::ModemPeer;

/* Every terminal write passes here. It keeps what was written last (a
 * pseudo-terminal forces 8 bits without parity, so the character format
 * can only be checked here), and fails with EAGAIN while asked to, counting
 * the tries: the port's retries are otherwise out of reach of a test. */
static struct termios tcsetattr_last;
// While this is TRUE, every tcsetattr call fails with EAGAIN without reaching the terminal. Only
// test_settings_retries turns it on, and it turns it off again right after its one open.
static gboolean tcsetattr_eagain;
// Counts the calls refused with EAGAIN. It is never reset, so the check of exactly 4 holds only
// while no other test in this program turns failure on.
static guint tcsetattr_eagain_tries;

// Declared extern "C" with the C library's exact signature, this definition takes the place of
// tcsetattr for the whole test program. That covers both the port's calls and the test's own call
// in test_terminal_settings.
extern "C" int
tcsetattr (int fd, int optional_actions, const struct termios *termios_p)
{
  // The copy is taken before the failure check, so a refused write is still recorded.
  tcsetattr_last = *termios_p;
  if (tcsetattr_eagain) {
    tcsetattr_eagain_tries++;
    errno = EAGAIN;
    return -1;
  }
  using Real = int (*) (int, int, const struct termios *);
  // RTLD_NEXT finds the next tcsetattr in lookup order, the C library's. The function-local static
  // does the lookup once, on the first call that gets past the failure check.
  static Real real = (Real) dlsym (RTLD_NEXT, "tcsetattr");
  return real (fd, optional_actions, termios_p);
}

// Reads the settings back through the peer's descriptor, as the terminal holds them after the
// port's writes. The test fails if tcgetattr fails.
static struct termios
slave_settings (const ModemPeer &peer)
{
  struct termios settings = {};
  g_assert_cmpint (tcgetattr (peer.slave_fd (), &settings), ==, 0);
  return settings;
}

// TIOCGEXCL reports the terminal's exclusive mode: 1 when it is set and 0 when it is not. The
// value is read through the peer's descriptor, not the port's.
static int
slave_exclusive (const ModemPeer &peer)
{
  int exclusive = -1;
  g_assert_cmpint (ioctl (peer.slave_fd (), TIOCGEXCL, &exclusive), ==, 0);
  return exclusive;
}

// Fails the test unless the open returns TRUE and sets no error. Each call raises the port's open
// count by one.
static void
open_ok (KXPortSerial *port)
{
  g_autoptr (GError) error = NULL;
  g_assert_true (kx_port_serial_open (port, &error));
  g_assert_no_error (error);
}

static void
test_open_count (void)
{
  ModemPeer peer (ModemPeer::Kind::PTY);
  // n_config counts how often the test port configured its device, so it separates real opens from
  // count-only opens.
  g_autoptr (TestLinePort) port = test_line_port_new (peer.device (), KX_PORT_SUBSYS_TTY);
  KXPortSerial *serial = KX_PORT_SERIAL (port);
  // Captures the port's log messages so that assert_has can look for them.
  kx::test::LogCapture log;

  open_ok (serial);
  open_ok (serial);
  g_assert_true (kx_port_serial_is_open (serial));
  /* The second open neither reopens the device nor configures it. */
  g_assert_cmpuint (port->n_config, ==, 1);
  g_assert_cmpuint (log.count (), >, 0);
  log.assert_has ("device open count is 2 (open)");

  kx_port_serial_close (serial);
  // One close after two opens only lowers the count to 1, so the device stays open.
  g_assert_true (kx_port_serial_is_open (serial));
  log.assert_has ("device open count is 1 (close)");
  kx_port_serial_close (serial);
  g_assert_false (kx_port_serial_is_open (serial));
  log.assert_has ("serial port closed");

  // A close at count zero breaks the close's precondition, so the port emits exactly this
  // critical. The port stays closed.
  kx::test::assert_critical ("*kx_port_serial_close: assertion 'self->priv->open_count > 0' failed", [&] {
    kx_port_serial_close (serial);
  });
  g_assert_false (kx_port_serial_is_open (serial));

  /* Open again: configured again. */
  open_ok (serial);
  // The count went back to zero, so this is a first open again and the device is configured a
  // second time.
  g_assert_cmpuint (port->n_config, ==, 2);
  kx_port_serial_close (serial);
}

static void
test_terminal_settings (void)
{
  // Each row gives the properties set on the port and what they must produce: the termios speed,
  // the size and parity bits, and, for a rejected rate, the logged warning. Parity letters match
  // in either case: 'E' and 'e' give PARENB, 'o' gives PARENB|PARODD, and 'N' or 'n' gives
  // neither. The last row asks for 14400, which the port rejects; it logs the warning and applies
  // 57600.
  static const struct {
    guint       baud;
    guint       bits;
    char        parity;
    guint       stopbits;
    speed_t     speed;
    tcflag_t    size;
    tcflag_t    parity_flags;
    const char *warning;
  } cases[] = {
    { 57600, 8, 'n', 1, B57600, CS8, 0, NULL },
    { 921600, 7, 'E', 2, B921600, CS7, PARENB, NULL },
    { 50, 5, 'o', 1, B50, CS5, PARENB | PARODD, NULL },
    { 115200, 6, 'e', 1, B115200, CS6, PARENB, NULL },
    { 14400, 8, 'N', 2, B57600, CS8, 0, "baudrate invalid: 14400; defaulting to 57600" },
  };

  // Each case gets a new pseudo-terminal and port, so no setting carries over from the case
  // before.
  for (const auto &c : cases) {
    ModemPeer peer (ModemPeer::Kind::PTY);
    g_autoptr (TestLinePort) port = test_line_port_new (peer.device (), KX_PORT_SUBSYS_TTY);
    kx::test::LogCapture log;

    // The properties go in before the open because only an open from count zero configures the
    // terminal.
    g_object_set (port, "baud", c.baud, "bits", c.bits, "parity", c.parity, "stopbits", c.stopbits, NULL);
    /* As a serial device starts: with the signal characters on. */
    struct termios initial = slave_settings (peer);
    // ISIG is switched on first, so the check below proves the port clears it rather than finding
    // it already off.
    initial.c_lflag |= ISIG;
    g_assert_cmpint (tcsetattr (peer.slave_fd (), TCSANOW, &initial), ==, 0);
    open_ok (KX_PORT_SERIAL (port));

    // This is the port's own last write, made during the open. The size and parity checks run on
    // this copy, not on the read-back further down.
    const struct termios written = tcsetattr_last;
    g_assert_cmpuint (written.c_cflag & CSIZE, ==, c.size);
    g_assert_cmpuint (written.c_cflag & (PARENB | PARODD), ==, c.parity_flags);
    g_assert_cmpuint (written.c_cflag & CSTOPB, ==, c.stopbits == 2 ? CSTOPB : 0);
    // CREAD enables the receiver and CLOCAL ignores the modem control lines; both must be set.
    g_assert_cmpuint (written.c_cflag & (CREAD | CLOCAL), ==, CREAD | CLOCAL);
    // No flow control was requested, so hardware handshake stays off.
    g_assert_cmpuint (written.c_cflag & CRTSCTS, ==, 0);

    // Checks what the terminal actually kept: both speeds and the stop bits. For the last case the
    // speed read here is B57600, not a 14400 rate.
    struct termios settings = slave_settings (peer);
    g_assert_cmpuint (cfgetospeed (&settings), ==, c.speed);
    g_assert_cmpuint (cfgetispeed (&settings), ==, c.speed);
    g_assert_cmpuint (settings.c_cflag & CSTOPB, ==, c.stopbits == 2 ? CSTOPB : 0);
    /* Raw: no translation, echo, line editing or signal characters; one
     * byte is a read. */
    g_assert_cmpuint (settings.c_iflag & IGNPAR, ==, IGNPAR);
    g_assert_cmpuint (settings.c_iflag & (ISTRIP | IGNCR | ICRNL | IXON | IXOFF | IXANY), ==, 0);
    g_assert_cmpuint (settings.c_oflag & (OPOST | ONLCR | OCRNL), ==, 0);
    g_assert_cmpuint (settings.c_lflag & (ICANON | ECHO | ECHOE | ECHONL | ISIG), ==, 0);
    g_assert_cmpuint (settings.c_cc[VMIN], ==, 1);
    g_assert_cmpuint (settings.c_cc[VTIME], ==, 0);

    // The log line shows the rate that was asked for, 14400 in the last case, even though 57600 is
    // applied.
    g_autofree char *baud_line = g_strdup_printf ("setting up baudrate: %u", c.baud);
    log.assert_has (baud_line);
    log.assert_has ("no flow control explicitly requested for device");
    if (c.warning)
      log.assert_has (c.warning);
    // Closing here brings the count to zero before the port is dropped at the end of the
    // iteration.
    kx_port_serial_close (KX_PORT_SERIAL (port));
  }
}

static void
test_exclusive_lock (void)
{
  ModemPeer peer (ModemPeer::Kind::PTY);
  g_autoptr (TestLinePort) port = test_line_port_new (peer.device (), KX_PORT_SUBSYS_TTY);

  // A fresh terminal has no exclusive lock.
  g_assert_cmpint (slave_exclusive (peer), ==, 0);
  open_ok (KX_PORT_SERIAL (port));
  g_assert_cmpint (slave_exclusive (peer), ==, 1);

  /* A data session lets another process open the port. */
  kx_port_set_connected (KX_PORT (port), TRUE);
  // Marking the port connected drops the lock. Unmarking it takes the lock back, and the port
  // stays open throughout.
  g_assert_cmpint (slave_exclusive (peer), ==, 0);
  kx_port_set_connected (KX_PORT (port), FALSE);
  g_assert_cmpint (slave_exclusive (peer), ==, 1);

  kx_port_serial_close (KX_PORT_SERIAL (port));
}

// Counts the entries of /proc/self/fd, one per open descriptor of this process. The descriptor of
// the directory being listed is among them on every call, so two counts can be compared directly.
static guint
count_open_fds (void)
{
  g_autoptr (GDir) dir = g_dir_open ("/proc/self/fd", 0, NULL);
  guint n = 0;
  while (g_dir_read_name (dir))
    n++;
  return n;
}

/* A port dropped while open, even in a data session, closes its device on
 * the way out without a critical, and leaves nothing open. */
static void
test_dropped_while_open (void)
{
  ModemPeer peer (ModemPeer::Kind::PTY);
  // Counted after the peer exists and before the port is made, so the only difference after the
  // open is the port's own descriptor.
  guint n_fds = count_open_fds ();
  // A plain pointer rather than g_autoptr, so the test decides when the last reference goes.
  TestLinePort *port = test_line_port_new (peer.device (), KX_PORT_SUBSYS_TTY);

  open_ok (KX_PORT_SERIAL (port));
  kx_port_set_connected (KX_PORT (port), TRUE);
  g_assert_cmpuint (count_open_fds (), ==, n_fds + 1);
  // Dropping the last reference while the port is open and connected must close the device, and
  // the count below checks that it did.
  g_object_unref (port);
  g_assert_cmpuint (count_open_fds (), ==, n_fds);
}

static void
test_open_failures (void)
{
  /* No such device. */
  {
    // A plain KXPortSerial on a name that does not exist: the open fails with the system's message
    // for ENOENT, and the port stays closed.
    g_autoptr (KXPortSerial) port = kx_port_serial_new ("kx-no-such-tty", KX_PORT_TYPE_AT);
    g_autoptr (GError) error = NULL;
    kx::test::LogCapture log;
    g_assert_false (kx_port_serial_open (port, &error));
    kx::test::assert_error (error, KX_SERIAL_ERROR, KX_SERIAL_ERROR_OPEN_FAILED,
                            "Could not open serial device kx-no-such-tty: No such file or directory");
    g_assert_false (kx_port_serial_is_open (port));
  }

  /* Connected for data. */
  {
    ModemPeer peer (ModemPeer::Kind::PTY);
    g_autoptr (TestLinePort) port = test_line_port_new (peer.device (), KX_PORT_SUBSYS_TTY);
    g_autoptr (GError) error = NULL;
    g_autofree char *message = g_strdup_printf ("Could not open serial device %s: port is connected", peer.device ());
    // A connected port refuses to open before it touches the device, and the message names the
    // device.
    kx_port_set_connected (KX_PORT (port), TRUE);
    g_assert_false (kx_port_serial_open (KX_PORT_SERIAL (port), &error));
    kx::test::assert_error (error, KX_SERIAL_ERROR, KX_SERIAL_ERROR_OPEN_FAILED, message);
  }

  /* An abstract socket nobody listens on. */
  {
    // Nothing listens on this name, so the connect fails and GIO's connection-refused error comes
    // back unchanged.
    g_autoptr (TestLinePort) port = test_line_port_new ("abstract:kx-test-nobody", KX_PORT_SUBSYS_UNIX);
    g_autoptr (GError) error = NULL;
    kx::test::LogCapture log;
    g_assert_false (kx_port_serial_open (KX_PORT_SERIAL (port), &error));
    kx::test::assert_error (error, G_IO_ERROR, G_IO_ERROR_CONNECTION_REFUSED,
                            "Cannot connect socket: Connection refused");
    log.assert_has ("failed to open serial device");
    // The failed connect ends the open before any configuration happens.
    g_assert_cmpuint (port->n_config, ==, 0);
  }
}

static void
test_unix_socket (void)
{
  /* Abstract: the whole name, "abstract:" included, is the address. */
  {
    // The peer listens on an abstract socket and reports its name, prefix included, as the device.
    ModemPeer peer (ModemPeer::Kind::SOCKET);
    g_autoptr (TestLinePort) port = test_line_port_new (peer.device (), KX_PORT_SUBSYS_UNIX);
    CommandOutcome outcome;
    // The peer answers "ATI" with this reply, which must reach the command's outcome unchanged.
    peer.answer ("ATI", { "\r\nKolvex\r\nOK\r\n" });

    open_ok (KX_PORT_SERIAL (port));
    // queue_command sends the text through the port and records the result in outcome; wait
    // returns once a reply or an error has been stored.
    queue_command (KX_PORT_SERIAL (port), "ATI\r", 3, FALSE, FALSE, NULL, &outcome);
    outcome.wait ();
    outcome.assert_response ("\r\nKolvex\r\nOK\r\n");
    kx_port_serial_close (KX_PORT_SERIAL (port));
  }

  /* Without the prefix: a socket in the file system. */
  {
    // The socket lives in a new temporary directory, so its path cannot clash with another run.
    g_autofree char *dir = g_dir_make_tmp ("kx-port-XXXXXX", NULL);
    g_autofree char *path = g_build_filename (dir, "modem", NULL);
    g_autoptr (GSocket) listener = g_socket_new (G_SOCKET_FAMILY_UNIX, G_SOCKET_TYPE_STREAM,
                                                 G_SOCKET_PROTOCOL_DEFAULT, NULL);
    g_autoptr (GSocketAddress) address = g_unix_socket_address_new (path);
    // The listener must be bound and listening before the open, because the port connects during
    // the open.
    g_assert_true (g_socket_bind (listener, address, FALSE, NULL));
    g_assert_true (g_socket_listen (listener, NULL));

    g_autoptr (TestLinePort) port = test_line_port_new (path, KX_PORT_SUBSYS_UNIX);
    open_ok (KX_PORT_SERIAL (port));
    // A unix stream connect completes once it is queued on the listener, so the open returns
    // before the accept, and the accept then finds the connection waiting.
    g_autoptr (GSocket) connection = g_socket_accept (listener, NULL, NULL);
    g_assert_nonnull (connection);
    kx_port_serial_close (KX_PORT_SERIAL (port));

    // The socket file and its directory are removed by hand; nothing else cleans them up.
    g_unlink (path);
    g_rmdir (dir);
  }
}

static void
test_forced_close (void)
{
  ModemPeer peer (ModemPeer::Kind::PTY);
  g_autoptr (TestLinePort) port = test_line_port_new (peer.device (), KX_PORT_SUBSYS_TTY);
  KXPortSerial *serial = KX_PORT_SERIAL (port);
  guint n_forced_close = 0;
  CommandOutcome outcome;

  // The unary plus turns the capture-less lambda into a plain function pointer for G_CALLBACK. The
  // swapped connection passes &n_forced_close as the first argument, so each emission adds one.
  g_signal_connect_swapped (port, "forced-close", G_CALLBACK (+[] (guint *n) { (*n)++; }), &n_forced_close);
  // Opened twice, so the count is 2 when the hang-up comes.
  open_ok (serial);
  open_ok (serial);
  queue_command (serial, "AT\r", 3, FALSE, FALSE, NULL, &outcome);
  // Waiting until the peer has the three bytes makes sure the command was sent and is awaiting its
  // reply when the line drops.
  peer.wait_received (3);

  // The hang-up closes the port whatever its open count. The pending command fails, forced-close
  // is emitted once, and the port reports itself closed.
  peer.hang_up ();
  outcome.wait ();
  kx::test::assert_error (outcome.error, KX_SERIAL_ERROR, KX_SERIAL_ERROR_SEND_FAILED, "Serial port is now closed");
  g_assert_cmpuint (n_forced_close, ==, 1);
  g_assert_false (kx_port_serial_is_open (serial));

  /* For good: no open, no reopen, and closing does nothing. */
  g_autoptr (GError) error = NULL;
  g_autofree char *message = g_strdup_printf ("Could not open serial device %s: it has been forced close",
                                              peer.device ());
  g_assert_false (kx_port_serial_open (serial, &error));
  kx::test::assert_error (error, KX_SERIAL_ERROR, KX_SERIAL_ERROR_OPEN_FAILED, message);
  // After a forced close this close returns quietly, whereas the same call at count zero in
  // test_open_count raised a critical.
  kx_port_serial_close (serial);

  // await starts the asynchronous reopen, here with no delay, and hands back its result once the
  // callback has run.
  g_autoptr (GAsyncResult) res = kx::test::await ([&] (GAsyncReadyCallback callback, gpointer data) {
    kx_port_serial_reopen (serial, 0, callback, data);
  });
  g_clear_error (&error);
  g_assert_false (kx_port_serial_reopen_finish (serial, res, &error));
  kx::test::assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Serial port has been forced close.");
}

// Runs a reopen to completion and returns what reopen_finish reports. The delay is passed straight
// to kx_port_serial_reopen.
static gboolean
reopen_sync (KXPortSerial *port, guint32 delay, GError **error)
{
  g_autoptr (GAsyncResult) res = kx::test::await ([&] (GAsyncReadyCallback callback, gpointer data) {
    kx_port_serial_reopen (port, delay, callback, data);
  });
  return kx_port_serial_reopen_finish (port, res, error);
}

static void
test_reopen (void)
{
  ModemPeer peer (ModemPeer::Kind::PTY);
  g_autoptr (TestLinePort) port = test_line_port_new (peer.device (), KX_PORT_SUBSYS_TTY);
  KXPortSerial *serial = KX_PORT_SERIAL (port);
  g_autoptr (GError) error = NULL;

  open_ok (serial);
  open_ok (serial);
  // The reopen closes and opens the device again, configuring it once more (n_config becomes 2),
  // and keeps the open count of 2.
  g_assert_true (reopen_sync (serial, 10, &error));
  g_assert_no_error (error);
  g_assert_cmpuint (port->n_config, ==, 2);
  /* Open twice again. */
  kx_port_serial_close (serial);
  g_assert_true (kx_port_serial_is_open (serial));

  /* While one waits, a second reopen and any open are refused. */
  CommandOutcome first;
  // reopen_done is a fixture callback that finishes the reopen into first. It runs later, so the
  // checks below happen while this reopen is still pending.
  kx_port_serial_reopen (serial, 0, reopen_done, &first);
  g_autofree char *message = g_strdup_printf ("Could not open serial device %s: reopen operation in progress",
                                              peer.device ());
  g_assert_false (kx_port_serial_open (serial, &error));
  kx::test::assert_error (error, KX_SERIAL_ERROR, KX_SERIAL_ERROR_OPEN_FAILED, message);
  g_clear_error (&error);
  // A second reopen fails at once with IN_PROGRESS and leaves the first one running.
  g_assert_false (reopen_sync (serial, 0, &error));
  kx::test::assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_IN_PROGRESS, "Modem is already being reopened");
  g_clear_error (&error);
  first.wait ();
  g_assert_no_error (first.error);
  // After the reopen the port is open again at count 1, and the close below brings that count to
  // zero.
  g_assert_true (kx_port_serial_is_open (serial));
  kx_port_serial_close (serial);
}

/* The first open of a reopen starts a data session: the second open is
 * refused, and the port ends forced closed. */
static void
test_reopen_failure (void)
{
  ModemPeer peer (ModemPeer::Kind::PTY);
  g_autoptr (TestLinePort) port = test_line_port_new (peer.device (), KX_PORT_SUBSYS_TTY);
  KXPortSerial *serial = KX_PORT_SERIAL (port);
  g_autoptr (GError) error = NULL;

  open_ok (serial);
  open_ok (serial);
  // connect_on_config makes the test port mark itself connected whenever it configures the device.
  // The reopen's first open therefore connects the port, and its next open meets "port is
  // connected".
  port->connect_on_config = TRUE;
  g_assert_false (reopen_sync (serial, 0, &error));
  g_autofree char *message = g_strdup_printf (
    "Couldn't reopen port (1): Could not open serial device %s: port is connected", peer.device ());
  kx::test::assert_error (error, KX_SERIAL_ERROR, KX_SERIAL_ERROR_OPEN_FAILED, message);
  // A failed reopen leaves the port closed and forced closed, so a later plain open is refused as
  // well.
  g_assert_false (kx_port_serial_is_open (serial));
  g_clear_error (&error);
  g_assert_false (kx_port_serial_open (serial, &error));
  g_assert_true (g_str_has_suffix (error->message, "it has been forced close"));
}

// Runs a flash to completion and returns what flash_finish reports.
static gboolean
flash_sync (KXPortSerial *port, guint32 time, GError **error)
{
  g_autoptr (GAsyncResult) res = kx::test::await ([&] (GAsyncReadyCallback callback, gpointer data) {
    kx_port_serial_flash (port, time, FALSE, callback, data);
  });
  return kx_port_serial_flash_finish (port, res, error);
}

static void
test_flash (void)
{
  ModemPeer peer (ModemPeer::Kind::PTY);
  g_autoptr (TestLinePort) port = test_line_port_new (peer.device (), KX_PORT_SUBSYS_TTY);
  KXPortSerial *serial = KX_PORT_SERIAL (port);
  g_autoptr (GError) error = NULL;

  // A flash needs an open port; on a closed port it fails with NOT_OPEN.
  g_assert_false (flash_sync (serial, 0, &error));
  kx::test::assert_error (error, KX_SERIAL_ERROR, KX_SERIAL_ERROR_NOT_OPEN, "The serial port is not open.");
  g_clear_error (&error);

  // The baud rate is set before the open so that the speed restored after the flash can be
  // compared with B115200.
  g_object_set (port, "baud", 115200, NULL);
  open_ok (serial);

  /* Speed 0 while the flash lasts, then back. */
  CommandOutcome flashing;
  // The flash drops the output speed to B0 before it returns, as the read right after shows.
  kx_port_serial_flash (serial, 10, FALSE, flash_done, &flashing);
  struct termios settings = slave_settings (peer);
  g_assert_cmpuint (cfgetospeed (&settings), ==, B0);

  g_assert_false (flash_sync (serial, 0, &error));
  kx::test::assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_IN_PROGRESS, "Modem is already being flashed.");
  g_clear_error (&error);

  flashing.wait ();
  g_assert_no_error (flashing.error);
  settings = slave_settings (peer);
  g_assert_cmpuint (cfgetospeed (&settings), ==, B115200);

  /* Cancelled: the speed stays 0. */
  CommandOutcome cancelled;
  // A long flash cancelled at once: done stays FALSE until the callback runs, then the error is
  // G_IO_ERROR_CANCELLED and the speed is not restored.
  kx_port_serial_flash (serial, 5000, FALSE, flash_done, &cancelled);
  kx_port_serial_flash_cancel (serial);
  g_assert_false (cancelled.done);
  cancelled.wait ();
  kx::test::assert_error (cancelled.error, G_IO_ERROR, G_IO_ERROR_CANCELLED, "Flash cancelled");
  settings = slave_settings (peer);
  g_assert_cmpuint (cfgetospeed (&settings), ==, B0);

  /* Not allowed: nothing is touched. */
  g_object_set (port, "flash-ok", FALSE, NULL);
  // With flash-ok FALSE the flash reports success without changing the speed, which is still B0
  // from the cancelled flash.
  g_assert_true (flash_sync (serial, 5000, &error));
  g_assert_no_error (error);
  settings = slave_settings (peer);
  g_assert_cmpuint (cfgetospeed (&settings), ==, B0);
  kx_port_serial_close (serial);
}

static void
test_flow_control (void)
{
  ModemPeer peer (ModemPeer::Kind::PTY);
  g_autoptr (TestLinePort) port = test_line_port_new (peer.device (), KX_PORT_SUBSYS_TTY);
  KXPortSerial *serial = KX_PORT_SERIAL (port);
  g_autoptr (GError) error = NULL;
  kx::test::LogCapture log;

  // Set before the open so that the open applies it, logging both the request and the change.
  g_object_set (port, "flowcontrol", KX_FLOW_CONTROL_XON_XOFF, NULL);
  open_ok (serial);
  log.assert_has ("flow control explicitly requested for device is: xon-xoff");
  log.assert_has ("enabling XON/XOFF flow control");
  struct termios settings = slave_settings (peer);
  // XON/XOFF sets all three input flags; IXANY lets any received character restart output.
  g_assert_cmpuint (settings.c_iflag & (IXON | IXOFF | IXANY), ==, IXON | IXOFF | IXANY);

  log.clear ();
  // Switching to none on the open terminal clears the three flags and logs both steps.
  g_assert_true (kx_port_serial_set_flow_control (serial, KX_FLOW_CONTROL_NONE, &error));
  g_assert_no_error (error);
  log.assert_has ("disabling XON/XOFF flow control");
  log.assert_has ("flow control settings updated to none");
  settings = slave_settings (peer);
  g_assert_cmpuint (settings.c_iflag & (IXON | IXOFF | IXANY), ==, 0);

  log.clear ();
  // Asking for UNKNOWN changes nothing and still returns TRUE.
  g_assert_true (kx_port_serial_set_flow_control (serial, KX_FLOW_CONTROL_UNKNOWN, &error));
  log.assert_has ("no need to change flow control settings: already unknown");

  /* The property keeps what the caller asked for at open. */
  g_assert_cmpuint (kx_port_serial_get_flow_control (serial), ==, KX_FLOW_CONTROL_XON_XOFF);
  kx_port_serial_close (serial);
}

/* Settings no terminal can have are refused where they are set, so the
 * terminal is never configured with them. */
static void
test_impossible_settings (void)
{
  ModemPeer peer (ModemPeer::Kind::PTY);
  g_autoptr (TestLinePort) port = test_line_port_new (peer.device (), KX_PORT_SUBSYS_TTY);
  char parity = 0;
  guint flow_control = 0;

  // A parity letter other than E, N or O in either case fails the setter's precondition with a
  // critical, and the property keeps its value.
  kx::test::assert_critical ("*assertion 'strchr (\"EeNnOo\", parity)' failed", [&] {
    g_object_set (port, "parity", 'F', NULL);
  });
  kx::test::assert_critical ("*assertion 'flow_control is unknown, none, xon-xoff or rts-cts' failed", [&] {
    // A combination of two modes is not one of the four allowed values, so it is refused the same
    // way.
    g_object_set (port, "flowcontrol", KX_FLOW_CONTROL_XON_XOFF | KX_FLOW_CONTROL_RTS_CTS, NULL);
  });
  g_object_get (port, "parity", &parity, "flowcontrol", &flow_control, NULL);
  // Both refusals left the defaults in place: 'n' and UNKNOWN.
  g_assert_cmpint (parity, ==, 'n');
  g_assert_cmpuint (flow_control, ==, KX_FLOW_CONTROL_UNKNOWN);

  open_ok (KX_PORT_SERIAL (port));
  // On an open port, set_flow_control refuses a value outside the four with a critical and returns
  // FALSE.
  gboolean ok = kx::test::assert_critical ("*assertion 'flow_control is unknown, none, xon-xoff or rts-cts' failed", [&] {
    return kx_port_serial_set_flow_control (KX_PORT_SERIAL (port), (KXFlowControl) 3, NULL);
  });
  g_assert_false (ok);
  kx_port_serial_close (KX_PORT_SERIAL (port));
}

/* A driver that keeps answering EAGAIN: four tries, then a clear error,
 * and the open fails cleanly. */
static void
test_settings_retries (void)
{
  ModemPeer peer (ModemPeer::Kind::PTY);
  g_autoptr (TestLinePort) port = test_line_port_new (peer.device (), KX_PORT_SUBSYS_TTY);
  g_autoptr (GError) error = NULL;
  kx::test::LogCapture log;

  // Every tcsetattr fails from here until the flag is cleared, which covers all the tries of this
  // one open.
  tcsetattr_eagain = TRUE;
  gboolean ok = kx_port_serial_open (KX_PORT_SERIAL (port), &error);
  tcsetattr_eagain = FALSE;

  g_assert_false (ok);
  kx::test::assert_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                          "couldn't set serial port attributes: too many retries (4)");
  // The port gives up after four tries, and every one of them reached the failing wrapper.
  g_assert_cmpuint (tcsetattr_eagain_tries, ==, 4);
  log.assert_has ("failed to configure serial device");
  log.assert_has ("failed to open serial device");
  g_assert_false (kx_port_serial_is_open (KX_PORT_SERIAL (port)));

  /* Nothing was left open: the next open works. */
  open_ok (KX_PORT_SERIAL (port));
  kx_port_serial_close (KX_PORT_SERIAL (port));
}

static void
test_not_a_serial_port (void)
{
  // An instance of the base port type, not of the serial subtype.
  g_autoptr (KXPort) port = KX_PORT (g_object_new (KX_TYPE_PORT, "device", "ttyUSB0", NULL));
  // The cast only satisfies the compiler. The type check in kx_port_serial_open fails with a
  // critical, and the call returns FALSE.
  gboolean ok = kx::test::assert_critical ("*kx_port_serial_open: assertion 'KX_IS_PORT_SERIAL (self)' failed", [&] {
    return kx_port_serial_open ((KXPortSerial *) port, NULL);
  });
  g_assert_false (ok);
}

int
main (int argc, char **argv)
{
  kx::test::init_verbose (&argc, &argv);

  g_test_add_func ("/port/serial/open-count", test_open_count);
  g_test_add_func ("/port/serial/terminal-settings", test_terminal_settings);
  g_test_add_func ("/port/serial/exclusive-lock", test_exclusive_lock);
  g_test_add_func ("/port/serial/dropped-while-open", test_dropped_while_open);
  g_test_add_func ("/port/serial/open-failures", test_open_failures);
  g_test_add_func ("/port/serial/unix-socket", test_unix_socket);
  g_test_add_func ("/port/serial/forced-close", test_forced_close);
  g_test_add_func ("/port/serial/reopen", test_reopen);
  g_test_add_func ("/port/serial/reopen-failure", test_reopen_failure);
  g_test_add_func ("/port/serial/flash", test_flash);
  g_test_add_func ("/port/serial/flow-control", test_flow_control);
  g_test_add_func ("/port/serial/impossible-settings", test_impossible_settings);
  g_test_add_func ("/port/serial/settings-retries", test_settings_retries);
  g_test_add_func ("/port/serial/not-a-serial-port", test_not_a_serial_port);

  // g_test_run runs the registered tests, or those selected on the command line, in the order
  // added, and returns the exit status.
  return g_test_run ();
}
