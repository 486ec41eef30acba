#pragma once

/* The messaging side of the stand-in modem service: the modem's Messaging
 * interface, fed by the AT port. Each "+CMTI" the port announces is read
 * with AT+CMGR (PDU mode), decoded with our PDU codec and exported as an
 * SMS object. */

#include <gio/gio.h>

#include "kx-gdbus-modem.h"
#include "kx-port-serial-at.h"

namespace kx {

struct StandinMessaging;

/* Sets the Messaging interface on object (before the object is exported)
 * and follows "+CMTI" on port. SMS objects go on connection under
 * "/org/freedesktop/Kolvex1/SMS/<n>". Two deliberate faults: with
 * announce_phantoms each new message is preceded by an "added" for a path
 * of that form that is never exported; with announce_early a new message's
 * "added" goes out 300 ms before the message is exported and listed in
 * Messages. */
StandinMessaging *standin_messaging_new (GDBusConnection *connection, KXPortSerialAt *port,
                                         KxGdbusObjectSkeleton *object, bool announce_phantoms,
                                         bool announce_early);
/* Unexports the messages and drops those announced early but not yet
 * exported; the caller closes the port. */
void standin_messaging_free (StandinMessaging *self);

} // namespace kx
