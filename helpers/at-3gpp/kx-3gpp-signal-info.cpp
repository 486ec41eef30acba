/*
 * Turns one +CESQ reply into up to three KXSignal records, one each for GSM, UMTS and LTE.
 * kx_3gpp_cesq_response_to_signal_info parses the six levels and passes the five that carry a
 * measurement to kx::signal_records_from_cesq_levels. That function converts each level and
 * creates a technology's record through signal_record only when one of its values converts. The
 * BER level is parsed but not used. The caller gets only the records that were made, and the call
 * fails when none was.
 */
#include "kx-3gpp-signal-info.h"

#include "kx-at-toolkit-private.h"
#include "kx-3gpp-signal.h"
#include "kx-3gpp-signal-private.h"
#include "kx-errors.h"

/* The record in *signal, made on first use. */
static KXSignal *
signal_record (KXSignal **signal)
{
  // Creating the record only here keeps the pointer NULL for a technology that has no known value,
  // which is how the caller tells which records exist.
  if (!*signal)
    *signal = kx_signal_new ();
  return *signal;
}

void
kx::signal_records_from_cesq_levels (guint      rxlev,
                                     guint      rscp_level,
                                     guint      ecn0_level,
                                     guint      rsrq_level,
                                     guint      rsrp_level,
                                     gpointer   log_object,
                                     KXSignal **gsm,
                                     KXSignal **umts,
                                     KXSignal **lte)
{
  // One scratch value serves every conversion; it is read only after a conversion returns TRUE, so
  // a stale value from an earlier level is never stored.
  gdouble value = 0;

  if (kx_3gpp_rxlev_to_rssi (rxlev, log_object, &value))
    kx_signal_set_rssi (signal_record (gsm), value);
  if (kx_3gpp_rscp_level_to_rscp (rscp_level, log_object, &value))
    kx_signal_set_rscp (signal_record (umts), value);
  // RSCP and Ec/N0 both go into the UMTS record; whichever converts first creates it, and the
  // second call reuses it.
  if (kx_3gpp_ecn0_level_to_ecio (ecn0_level, log_object, &value))
    kx_signal_set_ecio (signal_record (umts), value);
  if (kx_3gpp_rsrq_level_to_rsrq (rsrq_level, log_object, &value))
    kx_signal_set_rsrq (signal_record (lte), value);
  if (kx_3gpp_rsrp_level_to_rsrp (rsrp_level, log_object, &value))
    kx_signal_set_rsrp (signal_record (lte), value);
}

gboolean
kx_3gpp_cesq_response_to_signal_info (const char  *reply,
                                      gpointer     log_object,
                                      KXSignal   **out_gsm,
                                      KXSignal   **out_umts,
                                      KXSignal   **out_lte,
                                      GError     **error)
{
  KX_ASSERT_OUTPUT (out_gsm != NULL);
  KX_ASSERT_OUTPUT (out_umts != NULL);
  KX_ASSERT_OUTPUT (out_lte != NULL);

  guint rxlev = 0, ber = 0, rscp_level = 0, ecn0_level = 0, rsrq_level = 0, rsrp_level = 0;
  // On a parse failure the parser has set the error and no output has been touched.
  if (!kx_3gpp_parse_cesq_response (reply, &rxlev, &ber, &rscp_level, &ecn0_level,
                                    &rsrq_level, &rsrp_level, error))
    return FALSE;

  // The records stay in autoptrs until the end, so an output takes ownership only through
  // g_steal_pointer.
  g_autoptr (KXSignal) gsm = NULL;
  g_autoptr (KXSignal) umts = NULL;
  g_autoptr (KXSignal) lte = NULL;
  kx::signal_records_from_cesq_levels (rxlev, rscp_level, ecn0_level, rsrq_level, rsrp_level, log_object,
                                       &gsm, &umts, &lte);

  // This happens when every level is either its "not known" value or out of range, for example
  // rxlev 99 with the other four at 255.
  if (!gsm && !umts && !lte) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                         "Couldn't build detailed signal info");
    return FALSE;
  }

  // Outputs for technologies without a record are left as they were, not set to NULL, so callers
  // should pass them in as NULL.
  if (gsm)
    *out_gsm = (KXSignal *) g_steal_pointer (&gsm);
  if (umts)
    *out_umts = (KXSignal *) g_steal_pointer (&umts);
  if (lte)
    *out_lte = (KXSignal *) g_steal_pointer (&lte);
  return TRUE;
}
