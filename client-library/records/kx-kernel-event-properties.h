#pragma once

/* Kernel-event properties: one kernel device event a client reports to the
 * service (action, subsystem, name, uid). Carried as "a{sv}"; also read from
 * key=value text such as action=add,subsystem=tty,name=ttyUSB0. */

#include <glib-object.h>

G_BEGIN_DECLS

#define KX_TYPE_KERNEL_EVENT_PROPERTIES (kx_kernel_event_properties_get_type ())
G_DECLARE_FINAL_TYPE (KXKernelEventProperties, kx_kernel_event_properties, KX, KERNEL_EVENT_PROPERTIES, GObject)

KXKernelEventProperties *kx_kernel_event_properties_new           (void);

void                     kx_kernel_event_properties_set_action    (KXKernelEventProperties *self, const char *action);
const char              *kx_kernel_event_properties_get_action    (KXKernelEventProperties *self);
void                     kx_kernel_event_properties_set_subsystem (KXKernelEventProperties *self, const char *subsystem);
const char              *kx_kernel_event_properties_get_subsystem (KXKernelEventProperties *self);
void                     kx_kernel_event_properties_set_name      (KXKernelEventProperties *self, const char *name);
const char              *kx_kernel_event_properties_get_name      (KXKernelEventProperties *self);
void                     kx_kernel_event_properties_set_uid       (KXKernelEventProperties *self, const char *uid);
const char              *kx_kernel_event_properties_get_uid       (KXKernelEventProperties *self);

/* New full reference, or NULL for no record. */
GVariant                *kx_kernel_event_properties_get_dictionary      (KXKernelEventProperties *self);
KXKernelEventProperties *kx_kernel_event_properties_new_from_dictionary (GVariant *dictionary, GError **error);
KXKernelEventProperties *kx_kernel_event_properties_new_from_string     (const char *str, GError **error);

G_END_DECLS
