#pragma once

/* Signal records from the levels +CESQ reports, shared with the vendor
 * commands that report the same levels (+XCESQ). */

#include <glib.h>

#include "kx-signal.h"

namespace kx {

/* Converts the levels in the order rxlev, RSCP, Ec/N0, RSRQ, RSRP (each
 * logs its own out-of-range value) and fills the GSM, UMTS and LTE records
 * with what is known: a record is made only when one of its values is, and
 * *gsm, *umts and *lte (NULL on entry) stay NULL otherwise. */
void signal_records_from_cesq_levels (guint      rxlev,
                                      guint      rscp_level,
                                      guint      ecn0_level,
                                      guint      rsrq_level,
                                      guint      rsrp_level,
                                      gpointer   log_object,
                                      KXSignal **gsm,
                                      KXSignal **umts,
                                      KXSignal **lte);

} // namespace kx
