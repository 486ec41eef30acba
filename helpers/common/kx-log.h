#pragma once

/* Logging for the helper library and the vendor modules: the one sink and
 * its call-site macros. */

#include <glib.h>

G_BEGIN_DECLS

/* The one log sink of the helper library. Only the format and its arguments
 * matter: the message is printed alone, with a newline, and only while a GLib
 * self-check program runs verbose, so the tools never print through it. */
void _kx_log (gpointer     obj,
              const char  *module,
              const char  *loc,
              const char  *func,
              guint32      level,
              const char  *fmt,
              ...) G_GNUC_PRINTF (6, 7);

#define KX_LOG_LEVEL_WARN  2
#define KX_LOG_LEVEL_DEBUG 8

/* Call-site helpers for the helper library (module NULL) and vendor modules. */
#define kx_obj_warn(obj, ...) \
  _kx_log ((obj), NULL, G_STRLOC, __func__, KX_LOG_LEVEL_WARN, __VA_ARGS__)
#define kx_obj_dbg(obj, ...) \
  _kx_log ((obj), NULL, G_STRLOC, __func__, KX_LOG_LEVEL_DEBUG, __VA_ARGS__)
#define kx_warn(...) kx_obj_warn (NULL, __VA_ARGS__)
#define kx_dbg(...)  kx_obj_dbg (NULL, __VA_ARGS__)

G_END_DECLS
