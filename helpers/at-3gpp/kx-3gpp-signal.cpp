/*
 * Parses +CESQ replies into six raw levels and converts single levels to measurements. The five
 * public conversions share one table-driven routine: each passes its LevelScale to level_to_value.
 * That routine maps a level from 0 to max_level linearly to a value. It rejects every other level
 * and logs a warning only for levels that are not the scale's "not known" value.
 */
#include "kx-3gpp-signal.h"

#include "kx-at-toolkit-private.h"
#include "kx-errors.h"
#include "kx-input-text-private.h"
#include "kx-log.h"
#include "kx-number-parse.h"
#include "kx-precondition-private.h"

/* +CESQ ******************************************************************/

gboolean
kx_3gpp_parse_cesq_response (const char  *reply,
                             guint       *out_rxlev,
                             guint       *out_ber,
                             guint       *out_rscp,
                             guint       *out_ecn0,
                             guint       *out_rsrq,
                             guint       *out_rsrp,
                             GError     **error)
{
  KX_RETURN_VAL_IF_FAIL (reply != NULL, FALSE);
  KX_ASSERT_OUTPUT (out_rxlev);
  KX_ASSERT_OUTPUT (out_ber);
  KX_ASSERT_OUTPUT (out_rscp);
  KX_ASSERT_OUTPUT (out_ecn0);
  KX_ASSERT_OUTPUT (out_rsrq);
  KX_ASSERT_OUTPUT (out_rsrp);

  // Exactly six comma-separated decimal fields must follow the tag, and a trailing CR LF is
  // optional. When there is no match, regex_match_reply sets an error that quotes the reply.
  static kx::AtPattern cesq_reply { "\\+CESQ: (\\d+),(\\d+),(\\d+),(\\d+),(\\d+),(\\d+)(?:\\r\\n)?" };
  g_autoptr (GMatchInfo) match_info = NULL;
  if (!kx::regex_match_reply (&cesq_reply, reply, &match_info, error, KX_CORE_ERROR_FAILED,
                              "Couldn't parse +CESQ response: %s", reply))
    return FALSE;

  /* Group order, with the name each failure gives. */
  static constexpr const char *names[] = { "RXLEV", "BER", "RSCP", "Ec/N0", "RSRQ", "RSRP" };
  guint values[G_N_ELEMENTS (names)] = { 0, };
  // Capture groups 1 to 6 line up with names[0] to names[5]. The first group that
  // kx_get_uint_from_match_info can't read ends the parse, and its name goes into the error.
  for (guint i = 0; i < G_N_ELEMENTS (names); i++) {
    if (!kx_get_uint_from_match_info (match_info, i + 1, &values[i])) {
      kx::set_input_error (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED, "Couldn't read %s", names[i]);
      return FALSE;
    }
  }

  *out_rxlev = values[0];
  *out_ber = values[1];
  *out_rscp = values[2];
  *out_ecn0 = values[3];
  *out_rsrq = values[4];
  *out_rsrp = values[5];
  return TRUE;
}

/* Level conversions *****************************************************/

namespace {

// A measurement is level * step + offset for levels 0 to max_level. Any other level yields no
// value.
struct LevelScale {
  const char *name;        /* as logged: "unexpected <name>: <level>" */
  guint       max_level;   /* valid levels are 0 to max_level */
  guint       no_value;    /* the level that means "not known" */
  // Change of the measurement per level step.
  gdouble     step;
  // The measurement at level 0.
  gdouble     offset;
};

} // namespace

// Worked values: rxlev 0 gives -111 and 63 gives -48; rscp 96 gives -25; Ec/N0 49 gives 0; RSRQ 34
// gives -3; RSRP 97 gives -44.
static constexpr LevelScale rxlev_scale = { "rxlev",           63,  99,  1.0, -111.0 };
static constexpr LevelScale rscp_scale  = { "rscp level",      96,  255, 1.0, -121.0 };
static constexpr LevelScale ecn0_scale  = { "Ec/N0 level",     49,  255, 0.5, -24.5 };
static constexpr LevelScale rsrq_scale  = { "RSRQ level",      34,  255, 0.5, -20.0 };
static constexpr LevelScale rsrp_scale  = { "RSRP level",      97,  255, 1.0, -141.0 };

static gboolean
level_to_value (const LevelScale &scale, guint level, gpointer log_object, gdouble *out_value)
{
  // The level is unsigned, so this single upper bound is the whole range check.
  if (level <= scale.max_level) {
    *out_value = level * scale.step + scale.offset;
    return TRUE;
  }
  // A level above max_level that is not no_value, such as rxlev 70, is logged. In every rejected
  // case *out_value is left unwritten.
  if (level != scale.no_value)
    kx_obj_warn (log_object, "unexpected %s: %u", scale.name, level);
  return FALSE;
}

gboolean
kx_3gpp_rxlev_to_rssi (guint rxlev, gpointer log_object, gdouble *out_rssi)
{
  return level_to_value (rxlev_scale, rxlev, log_object, out_rssi);
}

gboolean
kx_3gpp_rscp_level_to_rscp (guint rscp_level, gpointer log_object, gdouble *out_rscp)
{
  return level_to_value (rscp_scale, rscp_level, log_object, out_rscp);
}

gboolean
kx_3gpp_ecn0_level_to_ecio (guint ecn0_level, gpointer log_object, gdouble *out_ecio)
{
  return level_to_value (ecn0_scale, ecn0_level, log_object, out_ecio);
}

gboolean
kx_3gpp_rsrq_level_to_rsrq (guint rsrq_level, gpointer log_object, gdouble *out_rsrq)
{
  return level_to_value (rsrq_scale, rsrq_level, log_object, out_rsrq);
}

gboolean
kx_3gpp_rsrp_level_to_rsrp (guint rsrp_level, gpointer log_object, gdouble *out_rsrp)
{
  return level_to_value (rsrp_scale, rsrp_level, log_object, out_rsrp);
}
