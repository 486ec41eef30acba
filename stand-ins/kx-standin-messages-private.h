#pragma once

/* What the two halves of the stand-in's messaging share: the messages
 * themselves, read from the AT port (kx-standin-messaging.cpp), and the
 * announcement of a new one to clients, step by step
 * (kx-standin-announcement.cpp). */

#include <gio/gio.h>

#include "kx-gdbus-modem.h"
#include "kx-gdbus-sms.h"
#include "kx-port-serial-at.h"
#include "kx-sms-part.h"

#include "kx-standin-messaging-private.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace kx {

/* One message and, while it is concatenated and incomplete, its parts so
 * far (by sequence number, 1-based; NULL where none came yet). Its path is
 * given when a step of its announcement first needs it. */
struct StandinMessage {
  KxGdbusSms              *sms;
  std::vector<KXSmsPart *> parts;
  std::string              path;
};

struct StandinAnnouncement;
struct StandinLooks;

struct StandinMessaging {
  GDBusConnection          *connection;
  KXPortSerialAt           *port;
  KxGdbusObjectSkeleton    *object;    /* the modem's, which holds messaging */
  KxGdbusModemMessaging    *messaging;
  /* Those Messages lists, in its order; the service's own. */
  std::vector<StandinMessage *> messages;
  /* A concatenated message is known by its sender and reference. */
  std::map<std::tuple<std::string, guint>, StandinMessage *> incomplete;
  StandinSmsPaths          *paths;     /* the service's */
  const char               *steps;     /* the announcement program of a new message */
  std::vector<StandinAnnouncement *> announcements;  /* under way */
  guint                     pause_source;
  StandinLooks             *looks;     /* when a step waits for looks */
  bool                      gone;      /* freed while a read was in flight */
  guint                     reads;
};

/* Unexports the message when it is exported, and frees it. */
void standin_message_free (StandinMessage *message);

/* Sets Messages to the paths of messages; with now, sends the change at
 * once instead of with the skeleton's next emission. */
void standin_publish_messages (StandinMessaging *self, bool now);

/* Announces a new message (the service's once listed or exported) by the
 * steps of self->steps; copy is a short-lived copy of it for the steps
 * that ask for one (or NULL). */
void standin_announce (StandinMessaging *self, StandinMessage *message, StandinMessage *copy);

/* Follows the looks of clients at paths that a step waits on. */
void standin_announcements_init (StandinMessaging *self);

/* Ends the announcements under way, freeing what they still own. */
void standin_announcements_free (StandinMessaging *self);

} // namespace kx
