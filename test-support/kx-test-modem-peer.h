#pragma once

/* The far end of a port under test, on real kernel objects: the master side
 * of a pseudo-terminal, or the accepted connection of an abstract unix
 * socket. It records every byte it receives and answers like a modem: each
 * line ending in "\r" that the script knows gets its reply, written in
 * pieces with a pause between them; with echo on, what arrives goes straight
 * back; a line it does not know gets no answer. On a socket, a port that
 * closes and opens again connects anew. It runs on the default main context
 * of the test thread, like the port. */

#include <gio/gio.h>

#include "kx-test-where.h"

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kx::test {

class ModemPeer {
public:
  enum class Kind { PTY, SOCKET };

  explicit ModemPeer (Kind kind);
  ~ModemPeer ();
  ModemPeer (const ModemPeer &) = delete;
  ModemPeer &operator= (const ModemPeer &) = delete;

  /* The name a port opens: "pts/N" (the port prefixes "/dev/") or
   * "abstract:..." (the whole name is the abstract socket address). */
  const char *device () const { return device_.c_str (); }
  /* A pty's slave side, held open by the peer for the test to inspect
   * (TIOCGEXCL, tcgetattr) or to write through; -1 for a socket. */
  int slave_fd () const { return slave_fd_; }

  /* When `line` (without its "\r" and any "\n" before it) arrives, the
   * pieces go out one by one, `piece_gap_ms` apart; with a gap of 0, all of
   * them at once as the line ends, as a modem that acts on the carriage
   * return. A Ctrl-Z ends a line too (and is not part of it), as it ends an
   * SMS body. */
  void answer (const std::string &line, std::vector<std::string> pieces);
  void set_echo (bool echo) { echo_ = echo; }
  void set_piece_gap (guint ms) { piece_gap_ms_ = ms; }
  /* While not reading, what the port sends piles up in the kernel. */
  void set_reading (bool reading);

  /* Writes now; what the kernel does not take yet follows when it can. */
  void send (std::string_view bytes);
  /* Bytes still waiting to be written. */
  gsize unsent () const { return out_.size () - out_pos_; }

  const std::string &received () const { return received_; }
  std::string take_received ();
  void wait_received (gsize n, Where where = Where::current ());

  /* Closes the pty master or the connection: the port sees a hang-up. */
  void hang_up ();
  /* Socket only: no more sending, while still reading. The port reads the
   * end of the stream without a hang-up. */
  void shut_down_sending ();

private:
  static gboolean on_listener (gint fd, GIOCondition condition, gpointer data);
  static gboolean on_readable (gint fd, GIOCondition condition, gpointer data);
  static gboolean on_writable (gint fd, GIOCondition condition, gpointer data);
  static gboolean on_piece (gpointer data);

  void watch_input ();
  /* The connection ended: the next one is the port's again, and gets
   * what is still to be sent (a banner sent as the port reopens). */
  void await_connection ();
  void take_line_bytes (std::string_view bytes);
  void flush ();
  void stop ();

  Kind kind_;
  std::string device_;
  int fd_ = -1;        /* pty master or accepted connection */
  int slave_fd_ = -1;
  GSocket *listener_ = NULL;
  int listen_fd_ = -1;  /* listener_'s */
  guint listen_id_ = 0;
  guint read_id_ = 0;
  guint write_id_ = 0;
  guint piece_id_ = 0;
  bool reading_ = true;
  bool echo_ = false;
  guint piece_gap_ms_ = 10;

  std::map<std::string, std::vector<std::string>> script_;
  std::string line_;
  std::string received_;
  std::deque<std::string> pieces_;
  std::string out_;
  gsize out_pos_ = 0;
};

} // namespace kx::test
