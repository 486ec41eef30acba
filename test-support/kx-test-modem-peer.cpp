/* A scripted modem on a pseudo-terminal or an abstract unix socket. */

#include "kx-test-modem-peer.h"

#include "kx-test-main-loop.h"
#include "kx-test-unix-socket.h"

#include <glib-unix.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pty.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace kx::test {

static void
set_nonblocking (int fd)
{
  // Adds O_NONBLOCK to the flags already set, so reads and writes return EAGAIN rather than block
  // the main context.
  g_assert_cmpint (fcntl (fd, F_SETFL, fcntl (fd, F_GETFL) | O_NONBLOCK), ==, 0);
}

ModemPeer::ModemPeer (Kind kind)
  : kind_ (kind)
{
  if (kind == Kind::PTY) {
    char name[64];
    // fd_ gets the master and slave_fd_ the slave. A name such as "/dev/pts/3" leaves device_ as
    // "pts/3".
    g_assert_cmpint (openpty (&fd_, &slave_fd_, name, NULL, NULL), ==, 0);
    g_assert_true (g_str_has_prefix (name, "/dev/"));
    device_ = name + strlen ("/dev/");
    set_nonblocking (fd_);
    // A pty has no listener, so reading starts at once.
    watch_input ();
    return;
  }

  /* A name of its own per peer, so that tests may run side by side. */
  static guint serial;
  // serial is static and counts across peers: the third socket peer of process 1234 is
  // "abstract:kx-test-1234-3".
  device_ = "abstract:kx-test-" + std::to_string (getpid ()) + "-" + std::to_string (++serial);

  g_autoptr (GError) error = NULL;
  listener_ = unix_socket_listen (device_.c_str (), &error);
  g_assert_no_error (error);
  listen_fd_ = g_socket_get_fd (listener_);
  // Until a port connects, fd_ stays -1, and flush keeps whatever is sent for the connection.
  listen_id_ = g_unix_fd_add (listen_fd_, G_IO_IN, on_listener, this);
}

ModemPeer::~ModemPeer ()
{
  // stop removes the I/O and piece sources and closes fd_ before the listener goes, so no callback
  // runs on a peer being destroyed.
  stop ();
  if (listen_id_)
    g_source_remove (listen_id_);
  g_clear_object (&listener_);
  if (slave_fd_ >= 0)
    close (slave_fd_);
}

void
ModemPeer::stop ()
{
  // Each id is zeroed after removal, so a later stop or watch_input sees no source there.
  for (guint *id : { &read_id_, &write_id_, &piece_id_ }) {
    if (*id)
      g_source_remove (*id);
    *id = 0;
  }
  if (fd_ >= 0)
    close (fd_);
  fd_ = -1;
}

void
ModemPeer::await_connection ()
{
  if (write_id_)
    g_source_remove (write_id_);
  // A pending write watch is dropped, but out_ and out_pos_ stay, so unsent bytes go to the next
  // connection through on_listener's flush.
  write_id_ = 0;
  close (fd_);
  fd_ = -1;
  // A partial line from the old connection is dropped, so it does not prefix the next connection's
  // first line.
  line_.clear ();
  listen_id_ = g_unix_fd_add (listen_fd_, G_IO_IN, on_listener, this);
}

gboolean
ModemPeer::on_listener (gint, GIOCondition, gpointer data)
{
  auto self = static_cast<ModemPeer *> (data);
  // A nonblocking accept: if no connection is waiting it fails, and the listener stays armed.
  int fd = accept4 (self->listen_fd_, NULL, NULL, SOCK_NONBLOCK | SOCK_CLOEXEC);
  if (fd < 0)
    return G_SOURCE_CONTINUE;

  /* One connection per peer: the port's. */
  g_assert_cmpint (self->fd_, <, 0);
  self->fd_ = fd;
  // Returning G_SOURCE_REMOVE ends the listener source, so its id is zeroed to keep the destructor
  // from removing it again.
  self->listen_id_ = 0;
  self->watch_input ();
  // Sends what piled up in out_ while no port was connected.
  self->flush ();
  return G_SOURCE_REMOVE;
}

void
ModemPeer::watch_input ()
{
  // Watches only while reading is wanted, a descriptor is open and no watch exists, so repeated
  // calls add at most one source.
  if (reading_ && fd_ >= 0 && !read_id_)
    read_id_ = g_unix_fd_add (fd_, (GIOCondition) (G_IO_IN | G_IO_HUP | G_IO_ERR), on_readable, this);
}

void
ModemPeer::set_reading (bool reading)
{
  reading_ = reading;
  if (!reading && read_id_) {
    g_source_remove (read_id_);
    read_id_ = 0;
  }
  watch_input ();
}

gboolean
ModemPeer::on_readable (gint fd, GIOCondition, gpointer data)
{
  auto self = static_cast<ModemPeer *> (data);
  char buf[4096];
  ssize_t n = read (fd, buf, sizeof buf);

  // Nothing to read this time; the watch stays.
  if (n < 0 && errno == EAGAIN)
    return G_SOURCE_CONTINUE;
  if (n <= 0) {
    /* The port is gone (every slave closed, or the connection: reset when
     * it closed with input unread). A port that opens again on a socket
     * connects anew. */
    self->read_id_ = 0;
    if (self->kind_ == Kind::SOCKET)
      self->await_connection ();
    return G_SOURCE_REMOVE;
  }

  std::string_view bytes (buf, (gsize) n);
  // Recorded before the echo and the script, so received() holds every byte, including those that
  // trigger a reply.
  self->received_.append (bytes);
  if (self->echo_)
    self->send (bytes);
  self->take_line_bytes (bytes);
  return G_SOURCE_CONTINUE;
}

void
ModemPeer::take_line_bytes (std::string_view bytes)
{
  for (char c : bytes) {
    // A "\n" is dropped only at the start of a line, so "AT\r\nATI\r" gives the lines "AT" and
    // "ATI"; a "\n" inside a line is kept.
    if (c == '\n' && line_.empty ())
      continue;
    /* Ctrl-Z ends an SMS body as "\r" ends a command line. */
    if (c != '\r' && c != '\x1a') {
      line_.push_back (c);
      continue;
    }
    auto entry = script_.find (line_);
    line_.clear ();
    // A line the script does not know is consumed and gets no answer.
    if (entry == script_.end ())
      continue;
    // Pieces go out at once only with no gap and no earlier reply still pacing; otherwise they
    // queue behind it, which keeps replies in order.
    if (piece_gap_ms_ == 0 && !piece_id_) {
      for (const std::string &piece : entry->second)
        send (piece);
      continue;
    }
    pieces_.insert (pieces_.end (), entry->second.begin (), entry->second.end ());
    if (!piece_id_)
      piece_id_ = g_timeout_add (piece_gap_ms_, on_piece, this);
  }
}

gboolean
ModemPeer::on_piece (gpointer data)
{
  auto self = static_cast<ModemPeer *> (data);

  self->send (self->pieces_.front ());
  self->pieces_.pop_front ();
  if (!self->pieces_.empty ())
    return G_SOURCE_CONTINUE;
  self->piece_id_ = 0;
  return G_SOURCE_REMOVE;
}

void
ModemPeer::answer (const std::string &line, std::vector<std::string> pieces)
{
  // A later answer for the same line replaces the earlier one.
  script_[line] = std::move (pieces);
}

void
ModemPeer::send (std::string_view bytes)
{
  out_.append (bytes);
  flush ();
}

void
ModemPeer::flush ()
{
  /* Not connected yet: kept for the connection. */
  if (fd_ < 0 && listen_id_)
    return;
  while (fd_ >= 0 && out_pos_ < out_.size ()) {
    const char *data = out_.data () + out_pos_;
    gsize len = out_.size () - out_pos_;
    /* A socket whose port went away must not raise SIGPIPE. */
    ssize_t n = kind_ == Kind::SOCKET ? ::send (fd_, data, len, MSG_NOSIGNAL) : write (fd_, data, len);
    if (n > 0) {
      // A short write advances out_pos_, and the loop writes the rest.
      out_pos_ += (gsize) n;
      continue;
    }
    if (n < 0 && errno == EAGAIN) {
      // The kernel takes no more for now: out_pos_ keeps the progress, and on_writable resumes
      // once the descriptor can take more.
      if (!write_id_)
        write_id_ = g_unix_fd_add (fd_, G_IO_OUT, on_writable, this);
      return;
    }
    break;  /* gone: drop the rest */
  }
  // Reached when everything is written or the descriptor is gone; either way the buffer starts
  // empty again.
  out_.clear ();
  out_pos_ = 0;
}

gboolean
ModemPeer::on_writable (gint, GIOCondition, gpointer data)
{
  auto self = static_cast<ModemPeer *> (data);
  // The return removes this source; zeroing the id first lets flush add a new one if the write
  // stalls again.
  self->write_id_ = 0;
  self->flush ();
  return G_SOURCE_REMOVE;
}

std::string
ModemPeer::take_received ()
{
  // Returns what arrived and empties the record, so a later wait_received counts from zero.
  return std::exchange (received_, std::string ());
}

void
ModemPeer::wait_received (gsize n, Where where)
{
  // Counts every byte in received_, including those that arrived before this call and were never
  // taken.
  wait_until ([this, n] { return received_.size () >= n; }, where);
}

void
ModemPeer::hang_up ()
{
  // The listener is not armed again here, so after this a socket peer takes no new connection.
  stop ();
}

void
ModemPeer::shut_down_sending ()
{
  g_assert_true (kind_ == Kind::SOCKET);
  g_assert_cmpint (fd_, >=, 0);
  // SHUT_WR ends the stream in one direction only; fd_ and its read watch stay open.
  g_assert_cmpint (shutdown (fd_, SHUT_WR), ==, 0);
}

} // namespace kx::test
