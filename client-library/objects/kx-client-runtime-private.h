#pragma once

/* What every client object shares, written once: the type check, the text
 * rules of plain properties, the property cache, the child-object builder and
 * the task that turns a method's reply path into a child object. A client
 * class is then mostly tables, its caches (CacheSpec rows) and its children
 * (ChildKind), and its operations, which forward to the generated calls.
 *
 * Forwarding, the plain form of an operation, is written out in the class's
 * file as three public functions: the starter checks self
 * (KX_RETURN_IF_FAIL (KX_IS_<CLASS> (self))) and hands the caller's
 * cancellable, callback and user data unchanged to the generated call on
 * self, so the callback sees the client object as its source; _finish and
 * _sync check self the same way and return what the generated finish and
 * blocking call return. A record argument travels as its dictionary, a new
 * reference taken just before the call and released just after it. Nothing
 * here waits or retries: errors reach the caller as the bus gave them. */

#include "kx-precondition-private.h"

#include <gio/gio.h>

/* A text property's pair, named in full: get (borrowed) and dup (a copy),
 * both NULL for the empty text, reading the generated accessors gdbus_get and
 * gdbus_dup on self cast with CAST. IS_TYPE is the type-check macro's name,
 * so the failure message reads "KX_IS_SIM (self)" as written here. */
#define KX_CLIENT_TEXT_PROPERTY(Type, IS_TYPE, CAST, get, dup, gdbus_get, gdbus_dup) \
  const gchar *get (Type *self)                                                \
  {                                                                            \
    KX_RETURN_VAL_IF_FAIL (IS_TYPE (self), NULL);                              \
    return kx::text_or_null (gdbus_get (CAST (self)));                         \
  }                                                                            \
  gchar *dup (Type *self)                                                      \
  {                                                                            \
    KX_RETURN_VAL_IF_FAIL (IS_TYPE (self), NULL);                              \
    return kx::dup_text_or_null (gdbus_dup (CAST (self)));                     \
  }

namespace kx {

/* ---- Plain properties -------------------------------------------------- */

/* The empty text reads as no text, for get_ (borrowed) and dup_ (the empty
 * copy is freed). */
const gchar *text_or_null (const gchar *text);
gchar *dup_text_or_null (gchar *copy);

/* The proxy's object path (borrowed) and the copy read from "g-object-path";
 * both NULL when empty. */
const gchar *proxy_path (gpointer proxy);
gchar *proxy_dup_path (gpointer proxy);

/* The timeout (ms, for g_dbus_proxy_call) of a call whose reply may take
 * at_least_ms: the proxy's default timeout (-1 being the bus's, about 25 s)
 * when that is long enough, else at_least_ms, G_MAXINT (no timeout) at
 * most. */
gint call_timeout_ms (gpointer proxy, guint64 at_least_ms);

/* The blocking form of such a call (a long wait the generated blocking call
 * cannot give): method with args (a floating value is consumed) and the
 * given timeout; the reply when it has reply_type, else NULL with the call's
 * error or, for a reply of another shape, the bindings' own message. */
GVariant *call_sync_checked (gpointer proxy, const char *method, GVariant *args,
                             const char *reply_type, gint timeout_ms,
                             GCancellable *cancellable, GError **error);

/* ---- Property caches --------------------------------------------------- */

/* One derived value: its mutex, the id of its "notify::" handler (0 until the
 * first load) and the value (NULL when the property is absent or converts to
 * nothing). Kept in a class's private data, one per CacheSpec row. */
struct PropertyCache {
  GMutex mutex;
  gulong handler_id;
  gpointer value;
};

/* One row of a class's cache table. */
struct CacheSpec {
  const char *property;         /* hyphenated GObject property: "ip4-config" */
  /* New value from the property's value (never NULL here); may set error and
   * still return what it made. */
  gpointer (*convert) (GVariant *value, GError **error);
  GDestroyNotify release;
  const char *load_warning;     /* "%s" = the converter's message; NULL: no errors */
  const char *update_warning;
};

/* A class's cache table and where an instance keeps its caches. Installed on
 * the class once (class_init); the change handler, connected without user
 * data, finds the row through it by the notified property's name. */
struct CacheTable {
  const CacheSpec *specs;
  gsize n;
  PropertyCache *(*caches) (gpointer self);
};

/* Class init: installs the table on the class and gives it the dispose
 * (values released) and finalize (values released again, as a notification
 * may come between the two, and mutexes cleared) that chain to the parent.
 * One table per line of classes. */
void cache_table_install (GObjectClass *klass, const CacheTable *table);
/* Instance init: every mutex initialised, nothing loaded. */
void caches_init (const CacheTable *table, gpointer self);

/* The load step of cache `index`, then `under_lock` (may be NULL) with the
 * cached value while the mutex is still held. Returns the value read after
 * the mutex is released: the peek result. */
gpointer cache_load (const CacheTable *table, gpointer self, gsize index,
                     void (*under_lock) (gpointer value, gpointer data) = NULL,
                     gpointer data = NULL);
/* get_ of a record: a new reference taken under the mutex, or NULL. */
gpointer cache_get_ref (const CacheTable *table, gpointer self, gsize index);
/* get_ of an array (a GArray value): FALSE when nothing is cached (locations
 * untouched); else the count and a new copy of the elements (NULL for none),
 * made under the mutex by copy_elements (NULL: plain memory). */
gboolean cache_get_array (const CacheTable *table, gpointer self, gsize index, gpointer *elements,
                          guint *n_elements,
                          void (*copy_elements) (gpointer dst, gconstpointer src, guint n) = NULL);
/* peek_ of an array: the cached array's own storage and count. */
gboolean cache_peek_array (const CacheTable *table, gpointer self, gsize index,
                           gpointer *elements, guint *n_elements);

/* ---- Child objects ----------------------------------------------------- */

/* The class and D-Bus interface of a child built from an object path; a
 * static row (asynchronous builders keep a pointer to it). */
struct ChildKind {
  GType (*type) (void);
  const char *interface_name;   /* "org.freedesktop.Kolvex1.Bearer" */
};

/* Builds the child for path on the parent's connection ("g-flags"
 * do-not-auto-start, "g-name" the service, "g-connection", "g-object-path",
 * "g-interface-name", in that order) through the initable interface. */
gpointer child_new_sync (gpointer parent, const ChildKind &kind, const char *path,
                         GCancellable *cancellable, GError **error);
/* The asynchronous-initable construction alone; callback gets the source
 * object of the construction: finish with child_construct_finish. */
void child_construct (gpointer parent, const ChildKind &kind, const char *path,
                      GCancellable *cancellable, GAsyncReadyCallback callback, gpointer user_data);
gpointer child_construct_finish (GAsyncResult *res, GError **error);
/* One child, asynchronously: a task whose source is the parent completes with
 * the new child (released if nobody takes it) or the construction's error.
 * Finish with g_task_propagate_pointer after checking the parent's type. */
void child_new (gpointer parent, const ChildKind &kind, const char *path,
                GCancellable *cancellable, GAsyncReadyCallback callback, gpointer user_data);
/* Completes task with the child for path (or the construction's error) and
 * releases the task; used by operations whose reply names the child. */
void task_return_child (GTask *task, const ChildKind &kind, const char *path);

/* A list of children, one per path, built one at a time. Each new child is
 * put at the front, so the list comes in reverse order of paths; the first
 * failure ends it with that error and releases the children made so far; no
 * path at all (NULL or empty) gives NULL without an error. */
GList *children_new_sync (gpointer parent, const ChildKind &kind, const gchar *const *paths,
                          GCancellable *cancellable, GError **error);
/* The same as a task on the parent; takes paths over. Finish with
 * g_task_propagate_pointer (a GList the caller releases). */
void children_new (gpointer parent, const ChildKind &kind, gchar **paths,
                   GCancellable *cancellable, GAsyncReadyCallback callback, gpointer user_data);

/* A slot array of children: one entry per path in order, NULL for a "/"
 * path; the array releases its children. Failure as for lists. */
GPtrArray *child_slots_new_sync (gpointer parent, const ChildKind &kind,
                                 const gchar *const *paths, GCancellable *cancellable,
                                 GError **error);
/* The same as a task on the parent; takes paths over (not NULL). Finish with
 * g_task_propagate_pointer. */
void child_slots_new (gpointer parent, const ChildKind &kind, gchar **paths,
                      GCancellable *cancellable, GAsyncReadyCallback callback,
                      gpointer user_data);

/* ---- Replies that become child objects --------------------------------- */

/* The generated finish of a call whose one out-argument is an object path. */
using PathFinish = gboolean (*) (gpointer proxy, gchar **path, GAsyncResult *res, GError **error);

/* The task of such an operation: created on self with the caller's
 * cancellable, callback and user data. Start the generated call with
 * reply_child_ready as its callback and the task as its user data: the reply's
 * path becomes a child of `kind`, or the call's error ends the task. Finish
 * with g_task_propagate_pointer. */
GTask *reply_child_task_new (gpointer self, const ChildKind &kind, PathFinish finish,
                             GCancellable *cancellable, GAsyncReadyCallback callback,
                             gpointer user_data);
void reply_child_ready (GObject *source, GAsyncResult *res, gpointer task);

/* The blocking form: the path that the generated blocking call wrote (taken
 * over; NULL when it failed, error already set) becomes a child. */
gpointer reply_child_sync (gpointer self, const ChildKind &kind, gchar *path,
                           GCancellable *cancellable, GError **error);

/* ---- Bearers as children --------------------------------------------- */

/* The bearer child: the modem's bearers, the 3GPP object's initial EPS bearer and the bearer of a
 * simple connect are KXBearer objects of "org.freedesktop.Kolvex1.Bearer". */
extern const ChildKind bearer_child;

} // namespace kx
