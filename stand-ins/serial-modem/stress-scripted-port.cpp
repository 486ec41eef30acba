/* Starts a scripted port, connects a client, sends one command, reads its
 * answer and stops the port, as fast as it goes, for a number of seconds
 * (the first argument; 60 by default). A race between the caller and the
 * port thread shows up here once in many thousand cycles, as a hang: a
 * watchdog ends the program when no cycle completes for a while, saying
 * how far it got. Not a test of the suite: it runs for as long as it is
 * told. */

#include "kx-scripted-port-private.h"

#include "kx-test-unix-socket.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <string>

static const char command[] = "AT\r\n";
static const char answer[] = "\r\nOK\r\n";
/* Far above one cycle on a loaded machine with sanitizers. */
static const guint watchdog_seconds = 20;

static std::atomic<guint64> cycles;
static std::atomic<bool> finished;

static gpointer
watchdog (gpointer)
{
  guint64 seen = cycles.load ();
  guint still = 0;

  while (!finished.load ()) {
    g_usleep (G_USEC_PER_SEC);
    guint64 now = cycles.load ();
    still = now == seen ? still + 1 : 0;
    seen = now;
    if (still >= watchdog_seconds)
      g_error ("no cycle completed in %u s: hung after %" G_GUINT64_FORMAT " cycles", watchdog_seconds, now);
  }
  return NULL;
}

static void
one_cycle (const char *name)
{
  g_autoptr (GError) error = NULL;
  ScriptedPortContext *port = test_port_context_new (name);

  test_port_context_set_command (port, "AT", "\\r\\nOK\\r\\n");
  test_port_context_start (port);
  {
    g_autoptr (GSocketConnection) connection = kx::test::unix_socket_connect (name, &error);
    g_assert_no_error (error);
    g_output_stream_write_all (g_io_stream_get_output_stream (G_IO_STREAM (connection)), command,
                               sizeof command - 1, NULL, NULL, &error);
    g_assert_no_error (error);

    std::string received;
    GInputStream *input = g_io_stream_get_input_stream (G_IO_STREAM (connection));
    while (received.size () < sizeof answer - 1) {
      char chunk[64];
      gssize n = g_input_stream_read (input, chunk, sizeof chunk, NULL, &error);
      g_assert_no_error (error);
      g_assert_cmpint (n, >, 0);
      received.append (chunk, (gsize) n);
    }
    g_assert_cmpstr (received.c_str (), ==, answer);
  }
  test_port_context_stop (port);
  test_port_context_free (port);
}

int
main (int argc, char **argv)
{
  const guint seconds = argc > 1 ? (guint) atoi (argv[1]) : 60;
  const std::string name = "abstract:kx-stress-scripted-port-" + std::to_string (getpid ());

  GThread *dog = g_thread_new ("watchdog", watchdog, NULL);
  const gint64 end = g_get_monotonic_time () + (gint64) seconds * G_USEC_PER_SEC;
  while (g_get_monotonic_time () < end) {
    one_cycle (name.c_str ());
    cycles++;
  }
  finished = true;
  g_thread_join (dog);

  g_print ("scripted port: %" G_GUINT64_FORMAT " cycles (start, client, command, stop) in %u s, no hang\n",
           cycles.load (), seconds);
  return EXIT_SUCCESS;
}
