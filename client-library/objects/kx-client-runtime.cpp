/* The client objects' shared mechanisms: plain-property text rules, property
 * caches, child objects and replies that become children. */

#include "kx-client-runtime-private.h"

#include "kx-bearer.h"

#include <cstring>

namespace kx {

static const char service_name[] = "org.freedesktop.Kolvex1";

/* ---- Plain properties -------------------------------------------------- */

const gchar *
text_or_null (const gchar *text)
{
  // Maps both NULL and "" to NULL, so callers need to test only one case; the string is borrowed,
  // not copied.
  return text != NULL && text[0] != '\0' ? text : NULL;
}

// Takes ownership of copy: an empty string is freed and NULL returned, and any other value, NULL
// included, is handed back unchanged, so the caller owns the result.
gchar *
dup_text_or_null (gchar *copy)
{
  if (copy != NULL && copy[0] == '\0')
    g_clear_pointer (&copy, g_free);
  return copy;
}

// The proxy's object path as a borrowed string, or NULL when it is unset or empty.
const gchar *
proxy_path (gpointer proxy)
{
  return text_or_null (g_dbus_proxy_get_object_path (G_DBUS_PROXY (proxy)));
}

// Same rule as proxy_path but read through the property, which yields a newly allocated copy the
// caller frees.
gchar *
proxy_dup_path (gpointer proxy)
{
  gchar *path = NULL;

  g_object_get (proxy, "g-object-path", &path, NULL);
  return dup_text_or_null (path);
}

/* GDBus's own wait when a call is given -1. */
static const gint bus_default_timeout_ms = 25000;

// Picks the timeout for a call that must be allowed at least at_least_ms. It keeps the proxy's
// default when that already covers the wait and otherwise returns at_least_ms. A default of -1 is
// compared as 25000: -1 with 10000 returns -1, -1 with 60000 returns 60000, and a default of 5000
// with 3000 returns 5000.
gint
call_timeout_ms (gpointer proxy, guint64 at_least_ms)
{
  gint default_ms = g_dbus_proxy_get_default_timeout (G_DBUS_PROXY (proxy));

  if (at_least_ms <= (guint64) (default_ms < 0 ? bus_default_timeout_ms : default_ms))
    return default_ms;
  // Clamping keeps the cast to gint positive when at_least_ms is above G_MAXINT.
  return (gint) MIN (at_least_ms, (guint64) G_MAXINT);
}

// Blocking method call that also fails with G_DBUS_ERROR_INVALID_ARGS when the reply is not of
// reply_type, which must be a valid GVariant type string; on success the caller owns the reply.
GVariant *
call_sync_checked (gpointer proxy, const char *method, GVariant *args, const char *reply_type,
                   gint timeout_ms, GCancellable *cancellable, GError **error)
{
  GVariant *reply = g_dbus_proxy_call_sync (G_DBUS_PROXY (proxy), method, args,
                                            G_DBUS_CALL_FLAGS_NONE, timeout_ms, cancellable,
                                            error);
  // A failed call has already set error.
  if (reply == NULL)
    return NULL;
  /* GIO checks the reply against the interface description; this keeps a
   * proxy without one from unpacking a reply of another shape. */
  if (!g_variant_is_of_type (reply, G_VARIANT_TYPE (reply_type))) {
    g_set_error (error, G_DBUS_ERROR, G_DBUS_ERROR_INVALID_ARGS,
                 "Method returned a reply of type '%s', expected '%s'",
                 g_variant_get_type_string (reply), reply_type);
    g_variant_unref (reply);
    return NULL;
  }
  return reply;
}

/* ---- Property caches --------------------------------------------------- */

static GQuark
cache_table_quark (void)
{
  // The function-local static is initialised once, on the first call.
  static const GQuark quark = g_quark_from_static_string ("kx-client-cache-table");

  return quark;
}

/* The class that installed the table an instance uses. */
static GType
cache_table_owner (gpointer self)
{
  // Walks from the instance's own type up through its parents and returns the nearest one carrying
  // a table, so a subclass of an installing class shares its ancestor's table; 0 when none does.
  for (GType type = G_OBJECT_TYPE (self); type != 0; type = g_type_parent (type))
    if (g_type_get_qdata (type, cache_table_quark ()) != NULL)
      return type;
  return 0;
}

static const CacheTable *
cache_table_of (gpointer self)
{
  GType owner = cache_table_owner (self);

  return owner != 0 ? static_cast<const CacheTable *> (g_type_get_qdata (owner, cache_table_quark ()))
                    : NULL;
}

// Parent of the installing class, not of the instance's class: chaining up from here skips
// caches_dispose and caches_finalize, which the installing class holds, so they cannot be
// re-entered.
static GObjectClass *
cache_owner_parent_class (gpointer self)
{
  return G_OBJECT_CLASS (g_type_class_peek_parent (g_type_class_peek (cache_table_owner (self))));
}

static void
caches_release (const CacheTable *table, gpointer self)
{
  // Each present value is freed with its row's own release function and reset to NULL, so a second
  // pass, as dispose followed by finalize makes, frees nothing twice.
  PropertyCache *caches = table->caches (self);

  for (gsize i = 0; i < table->n; i++)
    if (caches[i].value != NULL)
      g_clear_pointer (&caches[i].value, table->specs[i].release);
}

static void
caches_dispose (GObject *object)
{
  // Dispose may run more than once; the NULL checks in caches_release keep that harmless, and the
  // mutexes are left for finalize to clear.
  caches_release (cache_table_of (object), object);
  cache_owner_parent_class (object)->dispose (object);
}

static void
caches_finalize (GObject *object)
{
  const CacheTable *table = cache_table_of (object);
  PropertyCache *caches = table->caches (object);

  // Values cached again between dispose and finalize are freed before their mutexes are cleared.
  caches_release (table, object);
  for (gsize i = 0; i < table->n; i++)
    g_mutex_clear (&caches[i].mutex);
  cache_owner_parent_class (object)->finalize (object);
}

// Call from the class_init of the class whose instances hold the caches. A dispose or finalize set
// on that class after this call would replace caches_dispose or caches_finalize. The table is
// stored by pointer, so it must live as long as the type.
void
cache_table_install (GObjectClass *klass, const CacheTable *table)
{
  g_type_set_qdata (G_TYPE_FROM_CLASS (klass), cache_table_quark (), const_cast<CacheTable *> (table));
  klass->dispose = caches_dispose;
  klass->finalize = caches_finalize;
}

/* Converts a present value, logging the row's warning when the converter
 * reports an error (and keeping what it returned). */
static gpointer
convert_value (const CacheSpec &spec, GVariant *value, const char *warning)
{
  g_autoptr (GError) error = NULL;
  // The converter's return value is kept even when it also set an error. warning is used as a
  // printf-style format with the error message as its only argument.
  gpointer converted = spec.convert (value, &error);

  if (error != NULL && warning != NULL)
    g_warning (warning, error->message);
  return converted;
}

static GVariant *
read_property (gpointer self, const char *property)
{
  GVariant *value = NULL;

  // g_object_get hands back a reference that the caller drops; NULL when the property holds no
  // value.
  g_object_get (self, property, &value, NULL);
  return value;
}

/* The change handler of every cache: connected without user data, it finds
 * its row by the notified property's name. */
static void
on_cache_notify (GObject *self, GParamSpec *pspec, gpointer)
{
  // NULL when no class in the instance's ancestry installed a table.
  const CacheTable *table = cache_table_of (self);

  if (table == NULL)
    return;
  // The loop does not stop at the first match, so every row naming the notified property is
  // refreshed.
  for (gsize i = 0; i < table->n; i++) {
    const CacheSpec &spec = table->specs[i];
    if (strcmp (spec.property, g_param_spec_get_name (pspec)) != 0)
      continue;
    PropertyCache &cache = table->caches (self)[i];
    // The old value is released and the new one converted under the row's lock, so an under_lock
    // callback in cache_load sees either the old value or the new one.
    g_mutex_lock (&cache.mutex);
    if (cache.value != NULL)
      g_clear_pointer (&cache.value, spec.release);
    g_autoptr (GVariant) value = read_property (self, spec.property);
    // A property that became unset leaves the row NULL.
    if (value != NULL)
      cache.value = convert_value (spec, value, spec.update_warning);
    g_mutex_unlock (&cache.mutex);
  }
}

// Must run during instance init, before any cache_load, because every access locks the row's
// mutex. handler_id and value are not touched, so the caches must start zeroed, as GObject
// instance memory does.
void
caches_init (const CacheTable *table, gpointer self)
{
  PropertyCache *caches = table->caches (self);

  for (gsize i = 0; i < table->n; i++)
    g_mutex_init (&caches[i].mutex);
}

// Loads a row lazily. The first call reads and converts the property and connects on_cache_notify,
// and later calls reuse the value that notifications keep current. under_lock, when given, sees
// the value while the row is locked, which is where callers copy or reference it. The returned
// pointer stays owned by the cache.
gpointer
cache_load (const CacheTable *table, gpointer self, gsize index,
            void (*under_lock) (gpointer value, gpointer data), gpointer data)
{
  const CacheSpec &spec = table->specs[index];
  PropertyCache &cache = table->caches (self)[index];

  g_mutex_lock (&cache.mutex);
  // A zero handler id marks a row not loaded yet; it becomes nonzero on the first load, so the
  // property is read here and the signal connected only once per row.
  if (cache.handler_id == 0) {
    g_autoptr (GVariant) value = read_property (self, spec.property);
    if (value != NULL)
      cache.value = convert_value (spec, value, spec.load_warning);
    // "notify::<property>" limits the handler to that one property; on_cache_notify still matches
    // the row by name because it gets no user data.
    g_autofree gchar *signal = g_strconcat ("notify::", spec.property, NULL);
    cache.handler_id = g_signal_connect (self, signal, G_CALLBACK (on_cache_notify), NULL);
  }
  if (under_lock != NULL)
    under_lock (cache.value, data);
  g_mutex_unlock (&cache.mutex);
  return cache.value;
}

gpointer
cache_get_ref (const CacheTable *table, gpointer self, gsize index)
{
  gpointer ref = NULL;

  // The reference is taken under the row's lock, so a concurrent notification cannot release the
  // object between lookup and ref. The cached value must therefore be a GObject. The caller owns
  // the result, which is NULL when the property is unset.
  cache_load (table, self, index,
              [] (gpointer value, gpointer out) {
                if (value != NULL)
                  *static_cast<gpointer *> (out) = g_object_ref (value);
              },
              &ref);
  return ref;
}

namespace {

// Carries the caller's output pointers into the under_lock callback and reports back whether the
// row held an array.
struct ArrayCopy {
  void (*copy_elements) (gpointer dst, gconstpointer src, guint n);
  gpointer *elements;
  guint *n_elements;
  gboolean found;
};

} // namespace

gboolean
cache_get_array (const CacheTable *table, gpointer self, gsize index, gpointer *elements,
                 guint *n_elements, void (*copy_elements) (gpointer dst, gconstpointer src, guint n))
{
  // found stays FALSE when the row is NULL, and elements and n_elements are then left untouched.
  ArrayCopy copy = { copy_elements, elements, n_elements, FALSE };

  cache_load (table, self, index,
              [] (gpointer value, gpointer data) {
                auto *c = static_cast<ArrayCopy *> (data);
                auto *array = static_cast<GArray *> (value);
                if (array == NULL)
                  return;
                gpointer out = NULL;
                // An empty array gives found TRUE with elements NULL and n_elements 0. Otherwise
                // the caller gets a fresh buffer of len elements of the array's element size,
                // freed with g_free. copy_elements fills it when given; otherwise the bytes are
                // copied, so 3 elements of 8 bytes allocate and copy 24 bytes.
                if (array->len > 0) {
                  guint size = g_array_get_element_size (array);
                  out = g_malloc0_n (array->len, size);
                  if (c->copy_elements != NULL)
                    c->copy_elements (out, array->data, array->len);
                  else
                    memcpy (out, array->data, (gsize) array->len * size);
                }
                *c->elements = out;
                *c->n_elements = array->len;
                c->found = TRUE;
              },
              &copy);
  return copy.found;
}

// Borrowing form of cache_get_array: elements points straight into the cached GArray, which
// on_cache_notify frees when the property changes, so the caller must neither keep nor free it.
gboolean
cache_peek_array (const CacheTable *table, gpointer self, gsize index, gpointer *elements,
                  guint *n_elements)
{
  auto *array = static_cast<GArray *> (cache_load (table, self, index));

  if (array == NULL)
    return FALSE;
  *elements = array->data;
  *n_elements = array->len;
  return TRUE;
}

/* ---- Child objects ----------------------------------------------------- */

static GDBusConnection *
connection_of (gpointer parent)
{
  // Children share the parent's connection, so the parent must be a GDBusProxy.
  return g_dbus_proxy_get_connection (G_DBUS_PROXY (parent));
}

/* A child for path, made but not initialised yet, with the construction
 * properties every child gets, in their order. */
static GObject *
child_object_new (gpointer parent, const ChildKind &kind, const char *path)
{
  // The object is not usable until g_initable_init or g_async_initable_init_async has run on it.
  return G_OBJECT (g_object_new (kind.type (),
                                 "g-flags", G_DBUS_PROXY_FLAGS_DO_NOT_AUTO_START,
                                 "g-name", service_name,
                                 "g-connection", connection_of (parent),
                                 "g-object-path", path,
                                 "g-interface-name", kind.interface_name,
                                 NULL));
}

// Blocking construction: returns a new reference, or NULL with error set when initialisation
// fails, after dropping the partly made child.
gpointer
child_new_sync (gpointer parent, const ChildKind &kind, const char *path,
                GCancellable *cancellable, GError **error)
{
  GObject *child = child_object_new (parent, kind, path);

  if (!g_initable_init (G_INITABLE (child), cancellable, error))
    g_clear_object (&child);
  return child;
}

// Asynchronous counterpart of child_new_sync; callback receives a result that
// child_construct_finish turns into the child.
void
child_construct (gpointer parent, const ChildKind &kind, const char *path,
                 GCancellable *cancellable, GAsyncReadyCallback callback, gpointer user_data)
{
  GObject *child = child_object_new (parent, kind, path);

  /* The initialisation's task holds the child until it completes. */
  g_async_initable_init_async (G_ASYNC_INITABLE (child), G_PRIORITY_DEFAULT, cancellable, callback,
                               user_data);
  g_object_unref (child);
}

gpointer
child_construct_finish (GAsyncResult *res, GError **error)
{
  // The source object is the child itself, taken with a reference that g_autoptr drops;
  // g_async_initable_new_finish returns a reference of its own, or NULL with error set.
  g_autoptr (GObject) source = g_async_result_get_source_object (res);

  return g_async_initable_new_finish (G_ASYNC_INITABLE (source), res, error);
}

static void
child_ready (GObject *, GAsyncResult *res, gpointer user_data)
{
  // Moves the child or the error into the task, with g_object_unref freeing a child nobody
  // propagates, then drops the task reference handed over by task_return_child.
  GTask *task = G_TASK (user_data);
  GError *error = NULL;
  gpointer child = child_construct_finish (res, &error);

  if (child == NULL)
    g_task_return_error (task, error);
  else
    g_task_return_pointer (task, child, g_object_unref);
  g_object_unref (task);
}

void
task_return_child (GTask *task, const ChildKind &kind, const char *path)
{
  // Consumes the caller's reference on task, which child_ready releases. The task's source object
  // becomes the child's parent, and its cancellable also cancels the child's initialisation.
  child_construct (g_task_get_source_object (task), kind, path, g_task_get_cancellable (task),
                   child_ready, task);
}

void
child_new (gpointer parent, const ChildKind &kind, const char *path, GCancellable *cancellable,
           GAsyncReadyCallback callback, gpointer user_data)
{
  // The new task's only reference passes into task_return_child; the callback's result holds the
  // child as a pointer to propagate.
  task_return_child (g_task_new (parent, cancellable, callback, user_data), kind, path);
}

/* The free function of a slot array: empty slots hold NULL. */
static void
release_slot (gpointer child)
{
  if (child != NULL)
    g_object_unref (child);
}

static void
release_list (gpointer list)
{
  // Each element is an owned child reference.
  g_list_free_full (static_cast<GList *> (list), g_object_unref);
}

// Each child is prepended, so the list comes back in reverse order of paths. An empty or NULL
// paths gives NULL without error. The first failure drops every child made so far and returns
// NULL, with error set by child_new_sync.
GList *
children_new_sync (gpointer parent, const ChildKind &kind, const gchar *const *paths,
                   GCancellable *cancellable, GError **error)
{
  GList *list = NULL;

  for (gsize i = 0; paths != NULL && paths[i] != NULL; i++) {
    gpointer child = child_new_sync (parent, kind, paths[i], cancellable, error);
    if (child == NULL) {
      release_list (list);
      return NULL;
    }
    list = g_list_prepend (list, child);
  }
  return list;
}

namespace {

/* One asynchronous listing: the paths, what has been made so far (a list or
 * a slot array) and the index of the next path. */
struct Listing {
  // Borrowed, so the ChildKind must outlive the task, as static kinds such as bearer_child do.
  const ChildKind *kind;
  // Owned by the listing and freed with the task data.
  gchar **paths;
  guint next;
  GList *list;
  // Set only for slot listings; list then stays unused.
  GPtrArray *slots;
};

} // namespace

static void
listing_free (gpointer data)
{
  // Runs when the task's data is freed. On success the list or array has already been stolen, so
  // only children made before a failure are released here.
  auto *listing = static_cast<Listing *> (data);

  g_strfreev (listing->paths);
  release_list (listing->list);
  if (listing->slots != NULL)
    g_ptr_array_unref (listing->slots);
  g_free (listing);
}

static void listing_next (GTask *task);

static void
listing_child_ready (GObject *, GAsyncResult *res, gpointer user_data)
{
  GTask *task = G_TASK (user_data);
  auto *listing = static_cast<Listing *> (g_task_get_task_data (task));
  GError *error = NULL;
  gpointer child = child_construct_finish (res, &error);

  // An error ends the whole listing: the task is completed and released, and listing_free drops
  // the children already made.
  if (child == NULL) {
    g_task_return_error (task, error);
    g_object_unref (task);
    return;
  }
  if (listing->slots != NULL)
    g_ptr_array_add (listing->slots, child);
  else
    listing->list = g_list_prepend (listing->list, child);
  // The index advances only after the child is stored, so slot positions match path positions.
  listing->next++;
  listing_next (task);
}

/* Starts the construction of the next path, or completes the task when every
 * path is done. Slot listings put NULL for a "/" path without a call. */
static void
listing_next (GTask *task)
{
  auto *listing = static_cast<Listing *> (g_task_get_task_data (task));

  // "/" paths are skipped in the loop rather than through a callback. The loop returns once a
  // construction has started, and listing_child_ready resumes it.
  while (listing->paths[listing->next] != NULL) {
    const gchar *path = listing->paths[listing->next];
    if (listing->slots != NULL && strcmp (path, "/") == 0) {
      g_ptr_array_add (listing->slots, NULL);
      listing->next++;
      continue;
    }
    child_construct (g_task_get_source_object (task), *listing->kind, path,
                     g_task_get_cancellable (task), listing_child_ready, task);
    return;
  }
  // Stealing leaves NULL behind so listing_free does not free the result a second time; the task
  // reference dropped after it is the one held since listing_task_new.
  if (listing->slots != NULL)
    g_task_return_pointer (task, g_steal_pointer (&listing->slots),
                           (GDestroyNotify) g_ptr_array_unref);
  else
    g_task_return_pointer (task, g_steal_pointer (&listing->list), release_list);
  g_object_unref (task);
}

static GTask *
listing_task_new (gpointer parent, const ChildKind &kind, gchar **paths, gboolean slots,
                  GCancellable *cancellable, GAsyncReadyCallback callback, gpointer user_data)
{
  // Takes ownership of paths. For slot listings the array is sized up front to the path count, and
  // release_slot skips the NULL gaps when it is freed.
  GTask *task = g_task_new (parent, cancellable, callback, user_data);
  auto *listing = g_new0 (Listing, 1);

  listing->kind = &kind;
  listing->paths = paths;
  if (slots)
    listing->slots = g_ptr_array_new_full (g_strv_length (paths), release_slot);
  g_task_set_task_data (task, listing, listing_free);
  return task;
}

void
children_new (gpointer parent, const ChildKind &kind, gchar **paths, GCancellable *cancellable,
              GAsyncReadyCallback callback, gpointer user_data)
{
  // An empty request completes with a NULL pointer, which as a GList is the empty list; paths is
  // still freed because the function owns it.
  if (paths == NULL || paths[0] == NULL) {
    GTask *task = g_task_new (parent, cancellable, callback, user_data);
    g_strfreev (paths);
    g_task_return_pointer (task, NULL, NULL);
    g_object_unref (task);
    return;
  }
  listing_next (listing_task_new (parent, kind, paths, FALSE, cancellable, callback, user_data));
}

// Slot i matches paths[i]: "/" gives a NULL slot without a bus call and any other path gives a
// child. paths must not be NULL. On failure NULL is returned with error set, and g_autoptr frees
// the partly filled array with the children in it.
GPtrArray *
child_slots_new_sync (gpointer parent, const ChildKind &kind, const gchar *const *paths,
                      GCancellable *cancellable, GError **error)
{
  g_autoptr (GPtrArray) slots =
    g_ptr_array_new_full (g_strv_length (const_cast<gchar **> (paths)), release_slot);

  for (gsize i = 0; paths[i] != NULL; i++) {
    if (strcmp (paths[i], "/") == 0) {
      g_ptr_array_add (slots, NULL);
      continue;
    }
    gpointer child = child_new_sync (parent, kind, paths[i], cancellable, error);
    if (child == NULL)
      return NULL;
    g_ptr_array_add (slots, child);
  }
  return static_cast<GPtrArray *> (g_steal_pointer (&slots));
}

void
child_slots_new (gpointer parent, const ChildKind &kind, gchar **paths, GCancellable *cancellable,
                 GAsyncReadyCallback callback, gpointer user_data)
{
  // Takes ownership of paths, which must not be NULL. With no shortcut for an empty vector,
  // listing_next completes the task at once with an empty array.
  listing_next (listing_task_new (parent, kind, paths, TRUE, cancellable, callback, user_data));
}

/* ---- Replies that become child objects --------------------------------- */

namespace {

// Task data for a call whose reply carries an object path: the function that extracts the path,
// and the kind of child to build for it.
struct ReplyChild {
  const ChildKind *kind;
  PathFinish finish;
};

} // namespace

// The returned task goes as user data to the call whose callback is reply_child_ready; self
// becomes the child's parent.
GTask *
reply_child_task_new (gpointer self, const ChildKind &kind, PathFinish finish,
                      GCancellable *cancellable, GAsyncReadyCallback callback, gpointer user_data)
{
  GTask *task = g_task_new (self, cancellable, callback, user_data);
  auto *data = g_new (ReplyChild, 1);

  data->kind = &kind;
  data->finish = finish;
  g_task_set_task_data (task, data, g_free);
  return task;
}

void
reply_child_ready (GObject *source, GAsyncResult *res, gpointer user_data)
{
  GTask *task = G_TASK (user_data);
  auto *data = static_cast<ReplyChild *> (g_task_get_task_data (task));
  GError *error = NULL;
  g_autofree gchar *path = NULL;

  // finish receives the call's source object and hands back the path as a new string, which
  // g_autofree frees after the child construction has started.
  if (!data->finish (source, &path, res, &error)) {
    g_task_return_error (task, error);
    g_object_unref (task);
    return;
  }
  // The task's reference passes on to child_ready, which completes it.
  task_return_child (task, *data->kind, path);
}

gpointer
reply_child_sync (gpointer self, const ChildKind &kind, gchar *path, GCancellable *cancellable,
                  GError **error)
{
  // Takes ownership of path; a NULL path returns NULL at once without touching error.
  g_autofree gchar *owned = path;

  if (owned == NULL)
    return NULL;
  return child_new_sync (self, kind, owned, cancellable, error);
}

/* ---- Bearers as children of interface objects ------------------------- */

const ChildKind bearer_child = { kx_bearer_get_type, "org.freedesktop.Kolvex1.Bearer" };

} // namespace kx
