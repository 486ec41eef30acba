/* The log identity of ports and kernel devices. */

#include "kx-log-object.h"

G_DEFINE_INTERFACE (KXLogObject, kx_log_object, G_TYPE_OBJECT)

static void
kx_log_object_default_init (KXLogObjectInterface *)
{
}

namespace {

/* Kept as object data, so that any implementing object gets it for free. */
struct LogIdentity {
  char *owner_id;
  char *id;
};

} // namespace

static const char log_object_key[] = "log-object";

static void
log_identity_free (gpointer data)
{
  auto identity = static_cast<LogIdentity *> (data);
  g_free (identity->owner_id);
  g_free (identity->id);
  g_free (identity);
}

static LogIdentity *
log_identity_get (KXLogObject *self)
{
  auto identity = static_cast<LogIdentity *> (g_object_get_data (G_OBJECT (self), log_object_key));
  if (!identity) {
    identity = g_new0 (LogIdentity, 1);
    g_object_set_data_full (G_OBJECT (self), log_object_key, identity, log_identity_free);
  }
  return identity;
}

const char *
kx_log_object_get_id (KXLogObject *self)
{
  LogIdentity *identity = log_identity_get (self);

  if (!identity->id) {
    char *built = KX_LOG_OBJECT_GET_IFACE (self)->build_id (self);
    /* An object that cannot name itself has no identity, owner or not. */
    if (!built)
      return NULL;
    if (identity->owner_id) {
      identity->id = g_strdup_printf ("%s/%s", identity->owner_id, built);
      g_free (built);
    } else
      identity->id = built;
  }
  return identity->id;
}

void
kx_log_object_set_owner_id (KXLogObject *self,
                            const char  *owner_id)
{
  LogIdentity *identity = log_identity_get (self);

  g_free (identity->owner_id);
  identity->owner_id = g_strdup (owner_id);
}
