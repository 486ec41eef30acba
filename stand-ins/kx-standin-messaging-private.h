#pragma once

/* The messaging side of the stand-in modem service: the modem's Messaging
 * interface, fed by the AT port. Each "+CMTI" the port announces is read
 * with AT+CMGR (PDU mode), decoded with our PDU codec and exported as an
 * SMS object. */

#include <gio/gio.h>

#include <string>

#include "kx-gdbus-modem.h"
#include "kx-port-serial-at.h"

namespace kx {

struct StandinMessaging;

/* What the messagings of the service's modems share: the service numbers
 * messages across its modems, so a path is one message whichever modem
 * holds it. */
struct StandinSmsPaths {
  guint       next_id = 0;
  guint       next_flood_id = 1000000;  /* far above the messages' own */
  std::string freed;                    /* the path a "D" freed last, until a "T" takes it */
};

/* The announcement program of a new message: one letter a step, run in
 * order. What the steps are about is the message, or after "c" a
 * short-lived copy of it at a path of its own (never listed unless a step
 * lists it, gone at the program's end), and after "m" the message again.
 *   E  export it
 *   l  list it in Messages, the change going out with the skeleton's next
 *      emission (changes made back to back go out as one)
 *   L  list it in Messages, the change going out at once
 *   A  send "added" for it
 *   D  delete it: unexport it, drop it from Messages (at once, after a
 *      listing still waiting) and send "deleted"; its path is free
 *   T  take the path that a "D" freed last, on whichever modem, unless a
 *      "T" took it since (none free: nothing); before a step names the path
 *   X  delete the newest listed message, and take its path
 *   F  send "added" for 300 paths that never hold a message
 *   S  send the State of every exported message again, unchanged
 *   I  invalidate Messages (a PropertiesChanged that lists it as gone)
 *   U  the Messaging interface goes from the modem and comes back at once
 *      (a listing still waiting goes out first): clients see it removed
 *      and a new one added; the messages stay exported
 *   R  the service's name loses its owner and comes back, its objects
 *      staying exported (a restart, as clients see it); the next step waits
 *      for the name
 *   |  pause: the next step comes 300 ms after the last announcement
 *      paused; those paused together go on together
 *   ?  wait until a client has looked at the path (a call to it is
 *      answered, whether or not anything is there): each "?" takes one
 *      look, counted from when a step first named the path
 * A message takes a path "/org/freedesktop/Kolvex1/SMS/<n>", the next n of
 * the service, when a step first needs one. */
inline constexpr char standin_ordinary_steps[] = "ElA";

/* Sets the Messaging interface on object (before the object is exported)
 * and follows "+CMTI" on port; each new message is announced by steps and
 * takes its path from paths (both must live as long as the messaging). SMS
 * objects go on connection. */
StandinMessaging *standin_messaging_new (GDBusConnection *connection, KXPortSerialAt *port,
                                         KxGdbusObjectSkeleton *object, const char *steps,
                                         StandinSmsPaths *paths);
/* Unexports the messages and drops those whose announcement is still
 * under way; the caller closes the port. */
void standin_messaging_free (StandinMessaging *self);

} // namespace kx
