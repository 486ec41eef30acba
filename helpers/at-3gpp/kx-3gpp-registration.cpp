#include "kx-3gpp-registration.h"

#include <cstring>

#include "kx-at-toolkit-private.h"
#include "kx-errors.h"
#include "kx-log.h"
#include "kx-number-parse.h"

/* Registration reports come in many shapes: with or without the <n> setting
 * echoed, quoted or bare LAC/TAC and CI, with or without AcT, and the extra
 * fields of +CEREG and +C5GREG. The array is tried in this order. */
static constexpr const char *creg_patterns[] = {
  /* 0: unsolicited, state only */
  "\\+(CREG|CGREG|CEREG|C5GREG):\\s*0*([0-9])",
  /* 1: solicited, n and state */
  "\\+(CREG|CGREG|CEREG|C5GREG):\\s*0*([0-9]),\\s*0*([0-9])",
  /* 2: unsolicited, state, LAC, CI */
  "\\+(CREG|CGREG|CEREG):\\s*0*([0-9]),\\s*([^,\\s]*)\\s*,\\s*([^,\\s]*)",
  /* 3: solicited, n, state, LAC, CI */
  "\\+(CREG|CGREG|CEREG):\\s*([0-9]),\\s*([0-9])\\s*,\\s*([^,]*)\\s*,\\s*([^,\\s]*)",
  /* 4: solicited, n, state, quoted LAC and CI */
  "\\+(CREG|CGREG|CEREG):\\s*0*([0-9]),\\s*0*([0-9])\\s*,\\s*(\"[^,]*\")\\s*,\\s*(\"[^,\\s]*\")",
  /* 5: unsolicited, state, LAC, CI, AcT */
  "\\+(CREG|CGREG|CEREG):\\s*([0-9])\\s*,\\s*([^,\\s]*)\\s*,\\s*([^,\\s]*)\\s*,\\s*([0-9])",
  /* 6: unsolicited, state, quoted LAC and CI, AcT */
  "\\+(CREG|CGREG|CEREG):\\s*0*([0-9])\\s*,\\s*(\"[^,\\s]*\")\\s*,\\s*(\"[^,\\s]*\")\\s*,\\s*0*([0-9])",
  /* 7: solicited, n, state, LAC, CI, AcT */
  "\\+(CREG|CGREG|CEREG):\\s*0*([0-9]),\\s*0*([0-9])\\s*,\\s*([^,\\s]*)\\s*,\\s*([^,\\s]*)\\s*,\\s*0*([0-9])",
  /* 8: solicited, n, state, LAC, CI, AcT and a trailing field */
  "\\+(CREG|CGREG):\\s*0*([0-9]),\\s*0*([0-9])\\s*,\\s*([^,\\s]*)\\s*,\\s*([^,\\s]*)\\s*,\\s*([^,\\s]*)\\s*,\\s*[^,\\s]*",
  /* 9: unsolicited, state, LAC, CI, AcT, RAC */
  "\\+(CREG|CGREG):\\s*0*([0-9])\\s*,\\s*([^,\\s]*)\\s*,\\s*([^,\\s]*)\\s*,\\s*0*([0-9])\\s*,\\s*([^,\\s]*)",
  /* 10: unsolicited +CEREG, state, TAC, an extra field, CI, AcT */
  "\\+(CEREG):\\s*0*([0-9])\\s*,\\s*([^,\\s]*)\\s*,\\s*([^,\\s]*)\\s*,\\s*([^,\\s]*)\\s*,\\s*0*([0-9])",
  /* 11: solicited +CEREG, n, state, TAC, an extra field, CI, AcT */
  "\\+(CEREG):\\s*0*([0-9]),\\s*0*([0-9])\\s*,\\s*([^,\\s]*)\\s*,\\s*([^,\\s]*)\\s*,\\s*([^,\\s]*)\\s*,\\s*0*([0-9])",
  /* 12: unsolicited +C5GREG, state, TAC, CI, AcT, allowed NSSAI length, NSSAI */
  "\\+(C5GREG):\\s*([0-9]+)\\s*,\\s*([^,\\s]*)\\s*,\\s*([^,\\s]*)\\s*,\\s*([0-9]+)\\s*,\\s*([^,\\s]*)\\s*,\\s*([^,\\s]*)",
  /* 13: solicited +C5GREG; the state class is one digit or plus sign */
  "\\+(C5GREG):\\s*([0-9]+)\\s*,\\s*([0-9+])\\s*,\\s*([^,\\s]*)\\s*,\\s*([^,\\s]*)\\s*,\\s*([0-9]+)\\s*,\\s*([^,\\s]*)\\s*,\\s*([^,\\s]*)",
};

/* Each pattern framed both ways, compiled on first use and kept: [0] holds
 * the unsolicited framing, [1] the solicited one. */
static GRegex *creg_regexes[2][G_N_ELEMENTS (creg_patterns)];

static GRegex *
creg_regex (gboolean solicited, guint index)
{
  return kx::regex_once (&creg_regexes[solicited ? 1 : 0][index], [solicited, index] {
    const char *pattern = creg_patterns[index];
    g_autofree char *framed = solicited ? g_strdup_printf ("%s$", pattern)
                                        : g_strdup_printf ("\\r\\n%s\\r\\n", pattern);
    return kx::regex_new (framed, (GRegexCompileFlags) (G_REGEX_RAW | G_REGEX_OPTIMIZE),
                          (GRegexMatchFlags) 0);
  });
}

GPtrArray *
kx_3gpp_creg_regex_get (gboolean solicited)
{
  GPtrArray *array = g_ptr_array_new_full (G_N_ELEMENTS (creg_patterns),
                                           (GDestroyNotify) g_regex_unref);

  for (guint i = 0; i < G_N_ELEMENTS (creg_patterns); i++)
    g_ptr_array_add (array, g_regex_ref (creg_regex (solicited, i)));
  return array;
}

void
kx_3gpp_creg_regex_destroy (GPtrArray *array)
{
  if (array)
    g_ptr_array_unref (array);
}

namespace {

/* Which groups hold what, by match count (group 0 included) and, where the
 * count alone is ambiguous, by whether group 3 is a LAC and by the command. */
enum class Group3 { ANY, LAC, STATE };
enum class Command { ANY, CEREG, NOT_CEREG, C5GREG };

struct CregLayout {
  gint    count;
  Group3  group3;
  Command command;
  guint   state;
  guint   lac;   /* 0: not in the reply */
  guint   ci;
  guint   act;
};

} // namespace

static constexpr CregLayout creg_layouts[] = {
  { 3, Group3::ANY,   Command::ANY,       2, 0, 0, 0 },
  { 4, Group3::ANY,   Command::ANY,       3, 0, 0, 0 },
  { 5, Group3::ANY,   Command::ANY,       2, 3, 4, 0 },
  { 6, Group3::LAC,   Command::ANY,       2, 3, 4, 5 },
  { 6, Group3::STATE, Command::ANY,       3, 4, 5, 0 },
  { 7, Group3::LAC,   Command::NOT_CEREG, 2, 3, 4, 5 },
  { 7, Group3::LAC,   Command::CEREG,     2, 3, 5, 6 },
  { 7, Group3::STATE, Command::ANY,       3, 4, 5, 6 },
  { 8, Group3::ANY,   Command::CEREG,     3, 4, 6, 7 },
  { 8, Group3::ANY,   Command::C5GREG,    2, 3, 4, 5 },
  { 9, Group3::ANY,   Command::ANY,       3, 4, 5, 6 },
};

/* A quoted item or one of two characters or more is a LAC; a state is a
 * single bare digit. */
static gboolean
item_is_lac_not_stat (GMatchInfo *match_info, guint group)
{
  g_autofree char *text = g_match_info_fetch (match_info, (gint) group);
  return text && (strchr (text, '"') || strlen (text) >= 2);
}

static const CregLayout *
find_layout (gint count, gboolean group3_is_lac, gboolean cereg, gboolean c5greg)
{
  for (const CregLayout &row : creg_layouts) {
    if (row.count != count)
      continue;
    if ((row.group3 == Group3::LAC && !group3_is_lac) ||
        (row.group3 == Group3::STATE && group3_is_lac))
      continue;
    if ((row.command == Command::CEREG && !cereg) ||
        (row.command == Command::NOT_CEREG && cereg) ||
        (row.command == Command::C5GREG && !c5greg))
      continue;
    return &row;
  }
  return NULL;
}

gboolean
kx_3gpp_parse_creg_response (GMatchInfo                    *match_info,
                             gpointer                       log_object,
                             KXModem3gppRegistrationState  *out_reg_state,
                             guint64                       *out_lac,
                             guint64                       *out_ci,
                             KXModemAccessTechnology       *out_act,
                             gboolean                      *out_cgreg,
                             gboolean                      *out_cereg,
                             gboolean                      *out_c5greg,
                             GError                       **error)
{
  KX_ASSERT_OUTPUT (match_info != NULL);
  KX_ASSERT_OUTPUT (out_reg_state != NULL);
  KX_ASSERT_OUTPUT (out_lac != NULL);
  KX_ASSERT_OUTPUT (out_ci != NULL);
  KX_ASSERT_OUTPUT (out_act != NULL);
  KX_ASSERT_OUTPUT (out_cgreg != NULL);
  KX_ASSERT_OUTPUT (out_cereg != NULL);
  KX_ASSERT_OUTPUT (out_c5greg != NULL);

  g_autofree char *command = g_match_info_fetch (match_info, 1);
  const gboolean cgreg = command && strstr (command, "CGREG");
  const gboolean cereg = command && strstr (command, "CEREG");
  const gboolean c5greg = command && strstr (command, "C5GREG");

  const CregLayout *layout = find_layout (g_match_info_get_match_count (match_info),
                                          item_is_lac_not_stat (match_info, 3),
                                          cereg, c5greg);
  guint stat = 0;
  if (!layout || !kx_get_uint_from_match_info (match_info, layout->state, &stat)) {
    g_set_error_literal (error, KX_CORE_ERROR, KX_CORE_ERROR_FAILED,
                         "Could not parse the registration status response");
    return FALSE;
  }

  if (stat > KX_MODEM_3GPP_REGISTRATION_STATE_ATTACHED_RLOS) {
    kx_obj_warn (log_object, "unknown registration state value '%u'", stat);
    stat = KX_MODEM_3GPP_REGISTRATION_STATE_UNKNOWN;
  }

  /* Hexadecimal, quoted or not; a value that does not read stays 0. */
  guint64 lac = 0;
  guint64 ci = 0;
  gint act = -1;
  if (layout->lac)
    kx_get_u64_from_hex_match_info (match_info, layout->lac, &lac);
  if (layout->ci)
    kx_get_u64_from_hex_match_info (match_info, layout->ci, &ci);
  if (layout->act && !kx_get_int_from_match_info (match_info, layout->act, &act))
    act = -1;

  *out_reg_state = (KXModem3gppRegistrationState) stat;
  if (stat != KX_MODEM_3GPP_REGISTRATION_STATE_UNKNOWN) {
    /* Don't fill in LAC/CI/AcT when the state is unknown */
    *out_lac = lac;
    *out_ci = ci;
    *out_act = kx::access_tech_from_act (act);
  }
  *out_cgreg = cgreg;
  *out_cereg = cereg;
  *out_c5greg = c5greg;
  return TRUE;
}
