#pragma once

/* A stable identifier of a modem from what it tells about itself. */

#include <glib.h>

G_BEGIN_DECLS

/* New 40-digit lower-case SHA-1 text over the non-zero USB ids and the given
 * texts (blanks and non-ASCII bytes left out), or NULL when no text is given.
 * The second text counts only when it differs from the first. */
char *kx_create_device_identifier (guint        vid,
                                   guint        pid,
                                   gpointer     log_object,
                                   const char  *ati,
                                   const char  *ati1,
                                   const char  *gsn,
                                   const char  *revision,
                                   const char  *model,
                                   const char  *manf);

G_END_DECLS
