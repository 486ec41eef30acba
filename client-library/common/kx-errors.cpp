/*
 * Defines one error-quark getter per error domain. On first use, each getter registers a table
 * that maps codes to D-Bus error names, so GErrors and remote D-Bus errors convert both ways. The
 * header's row list is expanded once per domain. The name prefix is redefined before each
 * expansion and undefined after it, so the same rows give full names under each domain's prefix.
 */
#include "kx-errors.h"

#include <gio/gio.h>

/* One {code, D-Bus error name} table per domain, built from the rows of the
 * header; the prefix is defined around each domain so the rows stay shared. */
#define KX_DBUS_ERROR_ROW(code, name, dbus_name) \
  { (gint) (code), KX_DBUS_ERROR_PREFIX dbus_name },

// The getter's own name, turned into a string, is the registered domain name. Its entries array is
// file-static and named after it, e.g. kx_core_error_quark_entries.
#define KX_DEFINE_ERROR_DOMAIN(getter, ROWS)                                      \
  static const GDBusErrorEntry getter##_entries[] = { ROWS (KX_DBUS_ERROR_ROW) }; \
  GQuark getter (void)                                                            \
  {                                                                               \
    static gsize quark = 0;                                                       \
    /* Registers once, thread-safely; later calls only read the quark. */         \
    g_dbus_error_register_error_domain (#getter, &quark, getter##_entries,        \
                                        G_N_ELEMENTS (getter##_entries));         \
    return (GQuark) quark;                                                        \
  }

// This must be defined before the expansion below, since each row's name literal is joined onto it
// to form the full D-Bus error name.
#define KX_DBUS_ERROR_PREFIX "org.freedesktop.Kolvex1.Error.Core."
KX_DEFINE_ERROR_DOMAIN (kx_core_error_quark, KX_CORE_ERROR_ROWS)
#undef KX_DBUS_ERROR_PREFIX

#define KX_DBUS_ERROR_PREFIX "org.freedesktop.Kolvex1.Error.MobileEquipment."
KX_DEFINE_ERROR_DOMAIN (kx_mobile_equipment_error_quark, KX_MOBILE_EQUIPMENT_ERROR_ROWS)
#undef KX_DBUS_ERROR_PREFIX

#define KX_DBUS_ERROR_PREFIX "org.freedesktop.Kolvex1.Error.Connection."
KX_DEFINE_ERROR_DOMAIN (kx_connection_error_quark, KX_CONNECTION_ERROR_ROWS)
#undef KX_DBUS_ERROR_PREFIX

#define KX_DBUS_ERROR_PREFIX "org.freedesktop.Kolvex1.Error.Serial."
KX_DEFINE_ERROR_DOMAIN (kx_serial_error_quark, KX_SERIAL_ERROR_ROWS)
#undef KX_DBUS_ERROR_PREFIX

#define KX_DBUS_ERROR_PREFIX "org.freedesktop.Kolvex1.Error.Message."
KX_DEFINE_ERROR_DOMAIN (kx_message_error_quark, KX_MESSAGE_ERROR_ROWS)
#undef KX_DBUS_ERROR_PREFIX

#define KX_DBUS_ERROR_PREFIX "org.freedesktop.Kolvex1.Error.CdmaActivation."
KX_DEFINE_ERROR_DOMAIN (kx_cdma_activation_error_quark, KX_CDMA_ACTIVATION_ERROR_ROWS)
#undef KX_DBUS_ERROR_PREFIX
