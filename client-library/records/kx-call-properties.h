#pragma once

/* Call properties: the request for creating a voice call, the number to
 * call. Carried as "a{sv}"; also read from key=value text (number=555). */

#include <glib-object.h>

#include "kx-enums.h"

G_BEGIN_DECLS

#define KX_TYPE_CALL_PROPERTIES (kx_call_properties_get_type ())
G_DECLARE_FINAL_TYPE (KXCallProperties, kx_call_properties, KX, CALL_PROPERTIES, GObject)

KXCallProperties  *kx_call_properties_new              (void);

void               kx_call_properties_set_number       (KXCallProperties *self, const char *number);
const char        *kx_call_properties_get_number       (KXCallProperties *self);
/* Kept for old callers: the request carries no direction, state or reason,
 * so the setters keep nothing and the getters give the unknown value. */
void               kx_call_properties_set_direction    (KXCallProperties *self, KXCallDirection direction);
KXCallDirection    kx_call_properties_get_direction    (KXCallProperties *self);
void               kx_call_properties_set_state        (KXCallProperties *self, KXCallState state);
KXCallState        kx_call_properties_get_state        (KXCallProperties *self);
void               kx_call_properties_set_state_reason (KXCallProperties *self, KXCallStateReason state_reason);
KXCallStateReason  kx_call_properties_get_state_reason (KXCallProperties *self);

/* New full reference, or NULL for no record. */
GVariant          *kx_call_properties_get_dictionary      (KXCallProperties *self);
KXCallProperties  *kx_call_properties_new_from_dictionary (GVariant *dictionary, GError **error);
KXCallProperties  *kx_call_properties_new_from_string     (const char *str, GError **error);

G_END_DECLS
