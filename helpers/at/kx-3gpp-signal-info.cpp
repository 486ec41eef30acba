/*
 * Turns a +CESQ reply into up to three signal objects: GSM from RXLEV, UMTS from RSCP and Ec/N0,
 * and LTE from RSRQ and RSRP. Each raw level goes through its own converter. An object is created
 * only when at least one of its converters yields a value.
 */
#include "kx-3gpp-signal-info.h"

#include "kx-at-toolkit-private.h"
#include "kx-3gpp-signal.h"
#include "kx-errors.h"

gboolean
kx_3gpp_cesq_response_to_signal_info (const char  *reply,
                                      gpointer     log_object,
                                      KXSignal   **out_gsm,
                                      KXSignal   **out_umts,
                                      KXSignal   **out_lte,
                                      GError     **error)
{
  KX_ASSERT_OUTPUT (out_gsm != NULL, "out_gsm != NULL");
  KX_ASSERT_OUTPUT (out_umts != NULL, "out_umts != NULL");
  KX_ASSERT_OUTPUT (out_lte != NULL, "out_lte != NULL");

  guint rxlev = 0, ber = 0, rscp_level = 0, ecn0_level = 0, rsrq_level = 0, rsrp_level = 0;
  // A reply that does not parse fails here with the parser's error, before any output is written.
  if (!kx_3gpp_parse_cesq_response (reply, &rxlev, &ber, &rscp_level, &ecn0_level,
                                    &rsrq_level, &rsrp_level, error))
    return FALSE;

  gdouble rssi = 0, rscp = 0, ecio = 0, rsrq = 0, rsrp = 0;

  g_autoptr (KXSignal) gsm = NULL;
  if (kx_3gpp_rxlev_to_rssi (rxlev, log_object, &rssi)) {
    gsm = kx_signal_new ();
    kx_signal_set_rssi (gsm, rssi);
  }

  g_autoptr (KXSignal) umts = NULL;
  if (kx_3gpp_rscp_level_to_rscp (rscp_level, log_object, &rscp)) {
    umts = kx_signal_new ();
    kx_signal_set_rscp (umts, rscp);
  }
  // Ec/N0 may come without RSCP, so the UMTS object is created by whichever value arrives first.
  // LTE works the same way below.
  if (kx_3gpp_ecn0_level_to_ecio (ecn0_level, log_object, &ecio)) {
    if (!umts)
      umts = kx_signal_new ();
    kx_signal_set_ecio (umts, ecio);
  }

  g_autoptr (KXSignal) lte = NULL;
  if (kx_3gpp_rsrq_level_to_rsrq (rsrq_level, log_object, &rsrq)) {
    lte = kx_signal_new ();
    kx_signal_set_rsrq (lte, rsrq);
  }
  if (kx_3gpp_rsrp_level_to_rsrp (rsrp_level, log_object, &rsrp)) {
    if (!lte)
      lte = kx_signal_new ();
    kx_signal_set_rsrp (lte, rsrp);
  }

  // Success with no object at all would tell the caller nothing, so it is treated as a failure.
  if (!gsm && !umts && !lte) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                         "Couldn't build detailed signal info");
    return FALSE;
  }

  // Only built objects are handed over, and ownership passes to the caller. A family without
  // values leaves its location as the caller set it, so callers should start all three at NULL.
  if (gsm)
    *out_gsm = (KXSignal *) g_steal_pointer (&gsm);
  if (umts)
    *out_umts = (KXSignal *) g_steal_pointer (&umts);
  if (lte)
    *out_lte = (KXSignal *) g_steal_pointer (&lte);
  return TRUE;
}
