/*
 * Declares KXSim, a subclass of the generated SIM proxy that adds no fields, together with its
 * public reads and operations. The reads are the object path, the Active flag, five text
 * properties as get_/dup_ pairs and the emergency-number list. The operations are sending a PIN or
 * a PUK and enabling, disabling or changing the PIN. Each operation comes in three forms: an
 * asynchronous start whose callback must hand its result to the matching _finish on the same
 * object, and a blocking _sync.
 */
#pragma once

/* KXSim: the client object of one SIM card ("org.freedesktop.Kolvex1.Sim").
 * Reads come from the proxy's property cache; each operation is one D-Bus
 * call. Made by the modem from the SIM's object path. */

#include "kx-gdbus-sim.h"

/* Keeps these C declarations free of C++ name mangling, so C callers and the C++ implementation
   link against the same symbols. */
G_BEGIN_DECLS

#define KX_TYPE_SIM (kx_sim_get_type ())
#define KX_SIM(o) (G_TYPE_CHECK_INSTANCE_CAST ((o), KX_TYPE_SIM, KXSim))
#define KX_SIM_CLASS(k) (G_TYPE_CHECK_CLASS_CAST ((k), KX_TYPE_SIM, KXSimClass))
#define KX_IS_SIM(o) (G_TYPE_CHECK_INSTANCE_TYPE ((o), KX_TYPE_SIM))
#define KX_IS_SIM_CLASS(k) (G_TYPE_CHECK_CLASS_TYPE ((k), KX_TYPE_SIM))
#define KX_SIM_GET_CLASS(o) (G_TYPE_INSTANCE_GET_CLASS ((o), KX_TYPE_SIM, KXSimClass))

typedef struct _KXSim KXSim;
typedef struct _KXSimClass KXSimClass;

/* The instance is the proxy itself, so any KXSim can be passed wherever a KxGdbusSimProxy is
   expected. */
struct _KXSim {
  /* The parent must stay the first and only member, because the GObject casts rely on the parent
     being at offset zero. */
  KxGdbusSimProxy parent;
};

struct _KXSimClass {
  /* With no class fields of its own, KXSim adds no virtual methods to the proxy class. */
  KxGdbusSimProxyClass parent;
};

GType kx_sim_get_type (void);

/* The result is const, so the caller must not free it; the dup_ form below returns a copy the
   caller owns. */
const gchar *kx_sim_get_path (KXSim *self);
gchar       *kx_sim_dup_path (KXSim *self);

gboolean     kx_sim_get_active (KXSim *self);
const gchar *kx_sim_get_identifier (KXSim *self);
gchar       *kx_sim_dup_identifier (KXSim *self);
const gchar *kx_sim_get_imsi (KXSim *self);
gchar       *kx_sim_dup_imsi (KXSim *self);
const gchar *kx_sim_get_eid (KXSim *self);
gchar       *kx_sim_dup_eid (KXSim *self);
const gchar *kx_sim_get_operator_identifier (KXSim *self);
gchar       *kx_sim_dup_operator_identifier (KXSim *self);
const gchar *kx_sim_get_operator_name (KXSim *self);
gchar       *kx_sim_dup_operator_name (KXSim *self);
/* The array is const, so the caller must not free it. */
const gchar *const *kx_sim_get_emergency_numbers (KXSim *self);
/**
 * kx_sim_dup_emergency_numbers:
 *
 * Returns: (transfer full) (nullable): NULL while the property is not cached
 */
gchar      **kx_sim_dup_emergency_numbers (KXSim *self);

/* The callback receives the GAsyncResult, which must be passed to kx_sim_send_pin_finish. */
void     kx_sim_send_pin (KXSim *self, const gchar *pin, GCancellable *cancellable,
                          GAsyncReadyCallback callback, gpointer user_data);
gboolean kx_sim_send_pin_finish (KXSim *self, GAsyncResult *res, GError **error);
gboolean kx_sim_send_pin_sync (KXSim *self, const gchar *pin, GCancellable *cancellable,
                               GError **error);

/* The PUK comes before the new PIN, in the same order as the generated call. */
void     kx_sim_send_puk (KXSim *self, const gchar *puk, const gchar *pin,
                          GCancellable *cancellable, GAsyncReadyCallback callback,
                          gpointer user_data);
gboolean kx_sim_send_puk_finish (KXSim *self, GAsyncResult *res, GError **error);
gboolean kx_sim_send_puk_sync (KXSim *self, const gchar *puk, const gchar *pin,
                               GCancellable *cancellable, GError **error);

void     kx_sim_enable_pin (KXSim *self, const gchar *pin, GCancellable *cancellable,
                            GAsyncReadyCallback callback, gpointer user_data);
gboolean kx_sim_enable_pin_finish (KXSim *self, GAsyncResult *res, GError **error);
gboolean kx_sim_enable_pin_sync (KXSim *self, const gchar *pin, GCancellable *cancellable,
                                 GError **error);

/* Disabling is the same D-Bus method as enabling, with a false flag. */
void     kx_sim_disable_pin (KXSim *self, const gchar *pin, GCancellable *cancellable,
                             GAsyncReadyCallback callback, gpointer user_data);
gboolean kx_sim_disable_pin_finish (KXSim *self, GAsyncResult *res, GError **error);
gboolean kx_sim_disable_pin_sync (KXSim *self, const gchar *pin, GCancellable *cancellable,
                                  GError **error);

/* Takes the current PIN first and the replacement second. */
void     kx_sim_change_pin (KXSim *self, const gchar *old_pin, const gchar *new_pin,
                            GCancellable *cancellable, GAsyncReadyCallback callback,
                            gpointer user_data);
gboolean kx_sim_change_pin_finish (KXSim *self, GAsyncResult *res, GError **error);
gboolean kx_sim_change_pin_sync (KXSim *self, const gchar *old_pin, const gchar *new_pin,
                                 GCancellable *cancellable, GError **error);

/* Closes the block opened by G_BEGIN_DECLS; the autoptr cleanup that follows lets g_autoptr
   (KXSim) drop its reference with g_object_unref. */
G_END_DECLS

G_DEFINE_AUTOPTR_CLEANUP_FUNC (KXSim, g_object_unref)
