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
 * "/org/freedesktop/Kolvex1/SMS/<n>". With announce_phantoms, a deliberate
 * fault, each new message is preceded by an "added" for a path of that form
 * that is never exported. */
StandinMessaging *standin_messaging_new (GDBusConnection *connection, KXPortSerialAt *port,
                                         KxGdbusObjectSkeleton *object, bool announce_phantoms);
/* Unexports the messages; the caller closes the port. */
void standin_messaging_free (StandinMessaging *self);

} // namespace kx
