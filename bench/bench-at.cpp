/* AT parsers on realistic replies: a network scan, a message list in PDU
 * mode, the defined contexts and the extended signal quality. */

#include <cstring>

#include "kx-3gpp-operator.h"
#include "kx-3gpp-pdp.h"
#include "kx-3gpp-signal.h"
#include "kx-3gpp-sms.h"
#include "kx-bench.h"

// Times four AT reply parsers, each on one fixed reply: a network scan, a PDU-mode message list,
// the defined contexts and the extended signal quality. Each kx::bench::run gets a spec (name,
// items per batch, item unit, byte count) and a batch lambda. Only the batch's first call receives
// a GString, so only that call turns the parsed result into text, whose digest is printed beside
// the rate; the timed calls just parse and free.
static const char cops_reply[] =
  "+COPS: (2,\"T-Mobile NL\",\"TMO NL\",\"20416\",7),(1,\"vodafone NL\",\"voda NL\",\"20404\",7),"
  "(1,\"KPN\",\"KPN\",\"20408\",7),(3,\"Lycamobile\",\"LYCA\",\"20409\",2),"
  "(1,\"T-Mobile NL\",\"TMO NL\",\"20416\",2),(1,\"vodafone NL\",\"voda NL\",\"20404\",0),"
  ",(0,1,2,3,4),(0,1,2)";

static const char cmgl_reply[] =
  "+CMGL: 0,1,,39\r\n"
  "0791447758100650040B911346610089F60000208062917314080CC8F71D14969741F977FD07\r\n"
  "+CMGL: 1,0,,155\r\n"
  "0791447758100650440B911346610089F60000423012917314085E050003A70201966FB6BD8C0791CBEDB70E44"
  "47A7E72078584E078DC37279BA3C078541F57959DE2287E96110BA1C2697E52094BC6C2ECBCBEE711914B3DD58"
  "2078584E07C5406F3348966281C26E32888E2E03\r\n"
  "+CMGL: 4,1,,33\r\n"
  "0791447758100650062A0B911346610089F6423012917314084230129173150800";

static const char cgdcont_reply[] =
  "+CGDCONT: 1,\"IPV4V6\",\"internet.mnc016.mcc204.gprs\",\"0.0.0.0\",0,0,0,0\r\n"
  "+CGDCONT: 2,\"IPV6\",\"ims\",\"\",0,0,0,0\r\n"
  "+CGDCONT: 3,\"IP\",\"sos\",\"0.0.0.0\",0,0,0,1\r\n"
  "+CGDCONT: 8,\"IPV4V6\",\"\",\"\",0,0,0,0";

static const char cesq_reply[] = "+CESQ: 99,99,255,255,20,80";

int
main (void)
{
  // sizeof counts the terminating NUL, so subtracting one gives the reply's length in bytes for
  // the MB/s figure; one reply is one item.
  kx::bench::run ({ "at/cops-test", 1, "reply", sizeof cops_reply - 1 }, [] (GString *out) {
    GList *list = kx_3gpp_parse_cops_test_response (cops_reply, KX_MODEM_CHARSET_GSM, NULL, NULL);
    for (GList *l = list; out && l; l = l->next) {
      auto info = static_cast<KX3gppNetworkInfo *> (l->data);
      g_string_append_printf (out, "%d %s %s %s %u\n", (int) info->status, info->operator_long,
                              info->operator_short, info->operator_code, (guint) info->access_tech);
    }
    kx::bench::keep (list);
    // The list and every entry are freed inside the batch, so each call starts from nothing and
    // the freeing is part of the measured time.
    kx_3gpp_network_info_list_free (list);
  });

  kx::bench::run ({ "at/cmgl-pdu", 1, "reply", sizeof cmgl_reply - 1 }, [] (GString *out) {
    GList *list = kx_3gpp_parse_pdu_cmgl_response (cmgl_reply, NULL);
    for (GList *l = list; out && l; l = l->next) {
      auto info = static_cast<KX3gppPduInfo *> (l->data);
      g_string_append_printf (out, "%d %d %s\n", info->index, info->status, info->pdu);
    }
    kx::bench::keep (list);
    kx_3gpp_pdu_info_list_free (list);
  });

  kx::bench::run ({ "at/cgdcont-read", 1, "reply", sizeof cgdcont_reply - 1 }, [] (GString *out) {
    GList *list = kx_3gpp_parse_cgdcont_read_response (cgdcont_reply, NULL);
    for (GList *l = list; out && l; l = l->next) {
      auto ctx = static_cast<KX3gppPdpContext *> (l->data);
      // A context with no APN is printed as a dash so that the line still holds a field for it.
      g_string_append_printf (out, "%u %u %s\n", ctx->cid, (guint) ctx->pdp_type,
                              ctx->apn ? ctx->apn : "-");
    }
    kx::bench::keep (list);
    kx_3gpp_pdp_context_list_free (list);
  });

  kx::bench::run ({ "at/cesq", 1, "reply", sizeof cesq_reply - 1 }, [] (GString *out) {
    // Zeroed so that the printed line holds no indeterminate value for any field the parser does
    // not write.
    guint v[6] = { 0 };
    gboolean ok = kx_3gpp_parse_cesq_response (cesq_reply, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5],
                                               NULL);
    if (out)
      g_string_append_printf (out, "%d %u %u %u %u %u %u\n", ok, v[0], v[1], v[2], v[3], v[4], v[5]);
    kx::bench::keep (v);
  });
  return 0;
}
