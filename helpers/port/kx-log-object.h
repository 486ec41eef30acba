#pragma once

/* A log identity for an object: a short text naming it (a port's device name
 * and type, "ttyUSB2/at"), built once on first use and optionally prefixed by
 * the identity of its owner ("modem0/ttyUSB2/at"). */

#include <glib-object.h>

G_BEGIN_DECLS

#define KX_TYPE_LOG_OBJECT (kx_log_object_get_type ())
G_DECLARE_INTERFACE (KXLogObject, kx_log_object, KX, LOG_OBJECT, GObject)

struct _KXLogObjectInterface {
  GTypeInterface g_iface;

  /* The object's own identity, new; the caller frees it. */
  char *(*build_id) (KXLogObject *self);
};

/* The identity, owned by the object and valid while it lives. */
const char *kx_log_object_get_id       (KXLogObject *self);
/* Takes a copy. Set it before the first kx_log_object_get_id(): an identity
 * already built keeps the form it had. */
void        kx_log_object_set_owner_id (KXLogObject *self,
                                        const char  *owner_id);

G_END_DECLS
