#pragma once

/* The scripted serial port of the service check: a modem's AT port played
 * on a unix-domain stream socket. Every command line received gets the
 * response scripted for it, or "\r\nERROR\r\n" when there is none; nothing
 * is echoed, and nothing is sent unasked but what the owner pushes. It runs in a thread of its own with
 * its own main context, so it answers while the check's main thread blocks
 * in D-Bus calls and sleeps. */

#include <gio/gio.h>

/* Bytes a client may send without a line end before it is dropped: far
 * above any command line, and it keeps a peer that never ends a line from
 * growing the buffer without bound. */
#define SCRIPTED_PORT_MAX_PENDING 4096

struct ScriptedPortContext;

/* A name that begins with "abstract:" is an abstract socket address, any
 * other a file path; the whole name is the address. */
ScriptedPortContext *test_port_context_new (const char *name);
/* The response is unescaped as in a command file; a command already
 * present is replaced. Commands are set before start: the port thread reads
 * the table without a lock. */
void test_port_context_set_command (ScriptedPortContext *self, const char *command, const char *response);
/* One command, a blank and its response per line; blank and "#" lines
 * skipped; C escapes in the response expanded. A missing file is fatal. */
void test_port_context_load_commands (ScriptedPortContext *self, const char *path);
/* Returns once the socket listens. One start per context. */
void test_port_context_start (ScriptedPortContext *self);
/* Sends text unasked, as a modem sends an unsolicited message ("+CMTI"),
 * to every client connected at the time; it is unescaped as in a command
 * file. Between start and stop only; it returns once the port thread has
 * written it, so a push that follows sends after this one. */
void test_port_context_push (ScriptedPortContext *self, const char *text);
/* Quits the port thread's loop from inside that thread and joins it. */
void test_port_context_stop (ScriptedPortContext *self);
void test_port_context_free (ScriptedPortContext *self);
