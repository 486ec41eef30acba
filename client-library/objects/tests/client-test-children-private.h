#pragma once

/* The listing of child objects (messages of a messaging interface, calls of
 * a voice interface) checked once for every parent: one table row names the
 * parent's interface and path property, the children's class and a text
 * property that tells them apart, and the three forms of the listing. */

#include "client-test-private.h"

#include <cstring>
#include <vector>

namespace kx::test {

struct ChildListing {
  const char *parent_path;
  const char *parent_interface;      /* "org.freedesktop.Kolvex1.Modem.Messaging" */
  GType (*parent_type) (void);
  GType (*parent_skeleton_type) (void);
  const char *paths_property;        /* the skeleton's "ao" property: "messages" */
  const char *child_interface;       /* "org.freedesktop.Kolvex1.Sms" */
  GType (*child_type) (void);
  GType (*child_skeleton_type) (void);
  const char *child_tag_property;    /* a text property set to the child's path */
  const char *child_paths[3];
  std::function<void (gpointer, GCancellable *, GAsyncReadyCallback, gpointer)> start;
  std::function<GList *(gpointer, GAsyncResult *, GError **)> finish;
  std::function<GList *(gpointer, GCancellable *, GError **)> sync;
};

/* The parent's skeleton with paths (NULL-terminated, or NULL for none) set
 * before export, and one child skeleton per given child path. */
inline GDBusInterfaceSkeleton *
children_service_setup (ModemService &service, const ChildListing &listing,
                        const char *const *paths)
{
  for (const char *path : listing.child_paths)
    service.add_interface (path, listing.child_skeleton_type (),
                           [&] (GDBusInterfaceSkeleton *skeleton) {
                             g_object_set (skeleton, listing.child_tag_property, path, NULL);
                           });
  return service.add_interface (listing.parent_path, listing.parent_skeleton_type (),
                                [&] (GDBusInterfaceSkeleton *skeleton) {
                                  if (paths != NULL)
                                    g_object_set (skeleton, listing.paths_property, paths, NULL);
                                });
}

inline gpointer
children_parent_new (ModemService &service, const ChildListing &listing, const char *path)
{
  return client_object_new<GObject> (service, listing.parent_type (), path,
                                     listing.parent_interface);
}

/* Both forms of the listing as one call. */
inline GList *
children_list (const ChildListing &listing, gpointer parent, bool async,
               GCancellable *cancellable, GError **error)
{
  if (!async)
    return listing.sync (parent, cancellable, error);
  g_autoptr (GAsyncResult) res = await ([&] (GAsyncReadyCallback callback, gpointer data) {
    listing.start (parent, cancellable, callback, data);
  });
  return listing.finish (parent, res, error);
}

/* Each child of its class and interface, for its path in the given order,
 * built without auto-start and loaded (its tag reads its path). */
inline void
children_assert (const ChildListing &listing, GList *list, const std::vector<const char *> &paths)
{
  g_assert_cmpuint (g_list_length (list), ==, paths.size ());
  gsize i = 0;
  for (GList *l = list; l != NULL; l = l->next, i++) {
    GDBusProxy *child = G_DBUS_PROXY (l->data);
    g_assert_true (G_TYPE_CHECK_INSTANCE_TYPE (child, listing.child_type ()));
    g_assert_cmpstr (g_dbus_proxy_get_object_path (child), ==, paths[i]);
    g_assert_cmpstr (g_dbus_proxy_get_interface_name (child), ==, listing.child_interface);
    g_assert_cmpint (g_dbus_proxy_get_flags (child), ==, G_DBUS_PROXY_FLAGS_DO_NOT_AUTO_START);
    if (strcmp (paths[i], "/") == 0)
      continue;
    g_autofree gchar *tag = NULL;
    g_object_get (child, listing.child_tag_property, &tag, NULL);
    g_assert_cmpstr (tag, ==, paths[i]);
  }
}

/* The listing follows the paths property: reverse order, a "/" path made
 * like any other, nothing for no path; both forms, no method call. */
inline void
check_children_listing (gconstpointer data)
{
  const auto &listing = *static_cast<const ChildListing *> (data);
  const char *a = listing.child_paths[0], *b = listing.child_paths[1], *c = listing.child_paths[2];
  const struct {
    const char *name;
    std::vector<const char *> property;   /* in order */
    std::vector<const char *> expected;   /* reverse order */
  } rows[] = {
    { "two", { a, b }, { b, a } },
    { "three", { c, a, b }, { b, a, c } },
    { "root-path", { "/", a }, { a, "/" } },
    { "none", {}, {} },
  };
  ModemService service;
  GDBusInterfaceSkeleton *skeleton = children_service_setup (service, listing, NULL);
  g_autoptr (GObject) parent = G_OBJECT (children_parent_new (service, listing, listing.parent_path));

  for (const auto &row : rows) {
    std::vector<const char *> paths = row.property;
    paths.push_back (NULL);
    service.run ([&] { g_object_set (skeleton, listing.paths_property, paths.data (), NULL); });
    wait_notify (parent, listing.paths_property);
    for (bool async : { true, false }) {
      g_test_message ("%s, %s", row.name, async ? "async" : "sync");
      g_autoptr (GError) error = NULL;
      GList *result = children_list (listing, parent, async, NULL, &error);
      g_assert_no_error (error);
      children_assert (listing, result, row.expected);
      g_list_free_full (result, g_object_unref);
    }
  }
  service.assert_calls ({});
}

/* The paths property absent (no parent object at all): NULL, no error. */
inline void
check_children_listing_absent (gconstpointer data)
{
  const auto &listing = *static_cast<const ChildListing *> (data);
  ModemService service;
  children_service_setup (service, listing, NULL);
  g_autoptr (GObject) parent = G_OBJECT (
    children_parent_new (service, listing, "/org/freedesktop/Kolvex1/Modem/9"));

  for (bool async : { true, false }) {
    g_autoptr (GError) error = NULL;
    g_assert_null (children_list (listing, parent, async, NULL, &error));
    g_assert_no_error (error);
  }
}

/* The second of three constructions fails (cancelled as it starts): the
 * whole listing fails with that error, and no third one is tried. */
inline void
check_children_listing_fails (gconstpointer data)
{
  const auto &listing = *static_cast<const ChildListing *> (data);
  ModemService service;
  const char *paths[] = { listing.child_paths[0], listing.child_paths[1], listing.child_paths[2],
                          NULL };
  children_service_setup (service, listing, paths);
  g_autoptr (GObject) parent = G_OBJECT (children_parent_new (service, listing, listing.parent_path));

  for (bool async : { true, false }) {
    g_autoptr (GCancellable) cancellable = g_cancellable_new ();
    CallWatch watch (service.client (), "GetNameOwner", 2, cancellable);
    g_autoptr (GError) error = NULL;
    g_assert_null (children_list (listing, parent, async, cancellable, &error));
    g_assert_error (error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
    g_assert_cmpuint (watch.count (), ==, 2);
  }
}

/* Registers the three checks under prefix ("/client/messaging/list"). */
inline void
add_children_listing_checks (const char *prefix, const ChildListing *listing)
{
  static const struct {
    const char *suffix;
    GTestDataFunc check;
  } checks[] = {
    { "", check_children_listing },
    { "-absent", check_children_listing_absent },
    { "-fails", check_children_listing_fails },
  };
  for (const auto &check : checks) {
    g_autofree gchar *path = g_strconcat (prefix, check.suffix, NULL);
    g_test_add_data_func (path, listing, check.check);
  }
}

} // namespace kx::test
