/*
 * Declares KXManager, a GObject subclass of the generated object manager client, and its public
 * calls. The manager is built either through the asynchronous kx_manager_new, whose callback must
 * pass its GAsyncResult to kx_manager_new_finish, or in one blocking step through
 * kx_manager_new_sync. The five service-wide operations follow the same pattern. Each has a start
 * form that takes a callback, a finish form to call from that callback with the same manager, and
 * a sync form that blocks and reports failure through GError. The autoptr cleanup at the end lets
 * g_autoptr (KXManager) drop its reference with g_object_unref when the variable leaves scope.
 */
#pragma once

/* KXManager: where a client program starts. An object manager client for the
 * service's objects that builds a KXObject per object and the client class
 * of each modem interface, and carries the service's own manager interface
 * for the service-wide operations. Initialising a manager registers the six
 * error domains with the D-Bus error mapping. */

#include "kx-gdbus-manager.h"
#include "kx-gdbus-modem.h"
#include "kx-kernel-event-properties.h"

/* Gives the declarations C linkage when this header is included from C++ sources, such as the .cpp
   objects of this library. */
G_BEGIN_DECLS

#define KX_TYPE_MANAGER (kx_manager_get_type ())
#define KX_MANAGER(o) (G_TYPE_CHECK_INSTANCE_CAST ((o), KX_TYPE_MANAGER, KXManager))
#define KX_MANAGER_CLASS(k) (G_TYPE_CHECK_CLASS_CAST ((k), KX_TYPE_MANAGER, KXManagerClass))
#define KX_IS_MANAGER(o) (G_TYPE_CHECK_INSTANCE_TYPE ((o), KX_TYPE_MANAGER))
#define KX_IS_MANAGER_CLASS(k) (G_TYPE_CHECK_CLASS_TYPE ((k), KX_TYPE_MANAGER))
#define KX_MANAGER_GET_CLASS(o) (G_TYPE_INSTANCE_GET_CLASS ((o), KX_TYPE_MANAGER, KXManagerClass))

typedef struct _KXManager KXManager;
typedef struct _KXManagerClass KXManagerClass;
typedef struct _KXManagerPrivate KXManagerPrivate;

/* The parent instance must stay the first member so that the GObject cast macros above can treat a
   KXManager pointer as its parent type. */
struct _KXManager {
  KxGdbusObjectManagerClient parent;
  /* Points at the per-instance state that is kept out of the public struct. Its layout lives with
     the implementation. */
  KXManagerPrivate *priv;
};

/* Adds no virtual methods of its own; the parent class struct must stay first for the class cast
   macros. */
struct _KXManagerClass {
  KxGdbusObjectManagerClientClass parent;
};

/* Registers the type on first use and returns its GType; KX_TYPE_MANAGER expands to this call. */
GType kx_manager_get_type (void);

/* Starts creating the manager on the given connection with the given object manager client flags,
   and returns at once; the result arrives only through the callback. */
void       kx_manager_new (GDBusConnection *connection, GDBusObjectManagerClientFlags flags,
                           GCancellable *cancellable, GAsyncReadyCallback callback,
                           gpointer user_data);
/* Returns the new manager, or NULL with error set when construction failed. */
KXManager *kx_manager_new_finish (GAsyncResult *res, GError **error);
/* Blocks the calling thread until the manager is built or construction fails. */
KXManager *kx_manager_new_sync (GDBusConnection *connection, GDBusObjectManagerClientFlags flags,
                                GCancellable *cancellable, GError **error);

/**
 * kx_manager_get_proxy:
 *
 * Returns: (transfer full) (nullable): the service's manager interface; NULL
 *   when it cannot be made
 */
GDBusProxy  *kx_manager_get_proxy (KXManager *manager);
/**
 * kx_manager_peek_proxy:
 *
 * Returns: (transfer none) (nullable): owned by the manager
 */
GDBusProxy  *kx_manager_peek_proxy (KXManager *manager);
const gchar *kx_manager_get_version (KXManager *manager);

/* Sends the requested logging level to the service; the finish form returns TRUE only when the
   call succeeded. */
void     kx_manager_set_logging (KXManager *manager, const gchar *level, GCancellable *cancellable,
                                 GAsyncReadyCallback callback, gpointer user_data);
gboolean kx_manager_set_logging_finish (KXManager *manager, GAsyncResult *res, GError **error);
gboolean kx_manager_set_logging_sync (KXManager *manager, const gchar *level,
                                      GCancellable *cancellable, GError **error);

void     kx_manager_scan_devices (KXManager *manager, GCancellable *cancellable,
                                  GAsyncReadyCallback callback, gpointer user_data);
gboolean kx_manager_scan_devices_finish (KXManager *manager, GAsyncResult *res, GError **error);
gboolean kx_manager_scan_devices_sync (KXManager *manager, GCancellable *cancellable,
                                       GError **error);

/* Forwards a description of a kernel event, held in a KXKernelEventProperties object, to the
   service. */
void     kx_manager_report_kernel_event (KXManager *manager, KXKernelEventProperties *properties,
                                         GCancellable *cancellable, GAsyncReadyCallback callback,
                                         gpointer user_data);
gboolean kx_manager_report_kernel_event_finish (KXManager *manager, GAsyncResult *res,
                                                GError **error);
gboolean kx_manager_report_kernel_event_sync (KXManager *manager,
                                              KXKernelEventProperties *properties,
                                              GCancellable *cancellable, GError **error);

/* The device is named by its uid string; kx_manager_uninhibit_device below takes the same uid to
   reverse the inhibition. */
void     kx_manager_inhibit_device (KXManager *manager, const gchar *uid,
                                    GCancellable *cancellable, GAsyncReadyCallback callback,
                                    gpointer user_data);
gboolean kx_manager_inhibit_device_finish (KXManager *manager, GAsyncResult *res, GError **error);
gboolean kx_manager_inhibit_device_sync (KXManager *manager, const gchar *uid,
                                         GCancellable *cancellable, GError **error);

void     kx_manager_uninhibit_device (KXManager *manager, const gchar *uid,
                                      GCancellable *cancellable, GAsyncReadyCallback callback,
                                      gpointer user_data);
gboolean kx_manager_uninhibit_device_finish (KXManager *manager, GAsyncResult *res,
                                             GError **error);
gboolean kx_manager_uninhibit_device_sync (KXManager *manager, const gchar *uid,
                                           GCancellable *cancellable, GError **error);

G_END_DECLS

G_DEFINE_AUTOPTR_CLEANUP_FUNC (KXManager, g_object_unref)
