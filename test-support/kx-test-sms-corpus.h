/*
 * Holds two constant tables, hexadecimal PDUs and UTF-8 texts each under a name, and one function
 * that writes every getter of a KXSmsPart on one line, so that parts can be compared or shown as
 * text. A test walks a table and hands each row to the codec; the tables hold no other state and
 * need no call order. Any change to the describe format changes the line of every part it renders.
 */
#pragma once

/* Real-world SMS traffic shared by the codec's golden tests and the
 * benchmarks: PDUs as modems report them (hexadecimal, most led by the
 * service-centre address) and texts as users send them, and one text form of
 * every field of a part. Header only, so that a benchmark can be built
 * against another revision's libraries with it; include it only where the
 * helper library is linked. */

#include <glib.h>

#include "kx-sms-part.h"

namespace kx::test {

// One recorded PDU: name labels it in messages, and hex is its octets written as pairs of
// hexadecimal digits, which a test must turn into bytes before decoding.
struct CorpusPdu {
  const char *name;
  const char *hex;
};

// inline constexpr makes this one array for every translation unit that includes the header, with
// no definition to link. Its size comes from the initializers (16 rows), so std::size or a
// range-for covers every row, and a row added here reaches every user.
inline constexpr CorpusPdu sms_corpus_pdus[] = {
  { "gsm7-short",
    "0791447758100650040B911346610089F60000208062917314080CC8F71D14969741F977FD07" },
  { "gsm7-concat-1of2",
    "0791447758100650440B911346610089F60000423012917314085E050003A70201966FB6BD8C0791CBEDB70E4447A7E72078584E078DC37279BA3C078541F57959DE2287E96110BA1C2697E52094BC6C2ECBCBEE711914B3DD582078584E07C5406F3348966281C26E32888E2E03" },
  { "ucs2-surrogates",
    "0791447758100650040B911346610089F600084230129173140830041F044004380432043504420020D83DDC4B002000660072006F006D0020004B006F006C0076006500780020D83CDF0D" },
  { "gsm7-160",
    "0791447758100650040B911346610089F6000062304190623540A0C472580E1AD7E7F477BB2C6781F2EFBA1C040FCBC7653688768BC55A305CAC06BAA7D96C90B80C2297D9697B595E2683E8EFF65B2E7FDF41E232FD5E2EBB4131980E060385DD64508CA683C15C206919CECE83A6D42714447F83DE703AE85DA783DE6610B9CC4EDBCBF23CC8FDA6A7C7E5F90E340EB3D9A0D52C0692C140B55A0D048BC16020F35B0E4297D9" },
  { "gsm7-concat-1of3",
    "0791447758100650440B911346610089F6000062304190623540A0050003A7030188E5B01C34AECFE9EF7659CE02E5DF7539081E968FCB6C10ED168BB560B8580D744FB3D9207119442EB3D3F6B2BC4C06D1DFEDB75CFEBE83C465FABD5C768362301D0C060ABBC9A0184D0783B940D2329C9D074DA94F2888FE06BDE174D0BB4E07BDCD2072999DB697E57990FB4D4F8FCBF31D681C66B341AB590C2483816AB51A081683C140" },
  { "gsm7-concat-16bit-3of3",
    "0891945102000000F0440D91947116325476F80000623041906235403706080412340303753719244ECF41EDB7FC5C7683EA6D100E5445CB41E136481846BBD16FB30B7494FB3D651648C9979F01" },
  { "gsm7-extension",
    "0791447758100650040C9144770009103200006230419062354048D9775D0E1ABFC965507A0EDAA06838596C93DA81E0F2F4B80CDAF08A55E9C6A703C564AC1A6C53066D7AA079B90CDA00DB65777D03046D5EA00D85FE866F28" },
  { "gsm7-alphanumeric",
    "0791447758100650040CD0CB37DB5EC60300005221133295950A3BD9775D0EB297E569737A1CA6A7DF6ED0F84D2E83D273500D27CBCD622E50920E2AE3E16979790E4ABB413118A89D76D7E9E5B90B" },
  { "ucs2-cyrillic",
    "07919761989901F0040B919761214365F700086230419062352986041F044004380432043504420021002004120441044204400435044704300435043C0441044F0020043704300432044204400430002004320020003100300020044304420440043000200443002004320445043E04340430002004320020043C043504420440043E002E0020041D04350020043E043F043004370434044B0432043004390021" },
  { "ucs2-emoji-concat",
    "07914151550501F0440B914151550521F300086230419062352963060804012C02010048006100700070007900200062006900720074006800640061007900210020D83CDF89D83CDF82002000480061007600650020006100200077006F006E00640065007200660075006C00200064006100790020D83DDE00D83DDC4D" },
  { "ucs2-chinese",
    "0891683108100005F0040D91683119325476F80008621020800300233060A8597DFF0C60A876845FEB90125DF252308FBE5C0F533A95E853E3FF0C8BF75C3D5FEB53D64EF630028C228C22FF01" },
  { "8bit-ports-class1",
    "0791447758100650440C9144770009406500F562304190721040670605040B8423F0202122232425262728292A2B2C2D2E2F303132333435363738393A3B3C3D3E3F404142434445464748494A4B4C4D4E4F505152535455565758595A5B5C5D5E5F606162636465666768696A6B6C6D6E6F707172737475767778797A7B7C7D7E7F" },
  { "status-report",
    "0791447758100650062A0B911346610089F6623041906235406230419072504000" },
  { "status-report-params",
    "0791447758100650267F0B911346610089F662304190623540623041907250400007000009C4323B6D2FCBCB64" },
  { "submit-relative-validity",
    "0031000C914477000910320000A72AD2BADB9D769F413118A89D76D7E9E539881DA69759A0393D2CA783EE693AFA5DA783DA6517" },
  { "submit-ucs2-class0",
    "079194712272303321000D91947116325476F8001828004C00E4007500660074002E002000420069007300200073007000E40074006500720020D83DDE0A" },
};

// One sample text: utf8 is the message body as a UTF-8 string, named like the PDUs.
struct CorpusText {
  const char *name;
  const char *utf8;
};

// Adjacent literals join with no separator, so the blank ending each piece belongs to the text.
// Non-ASCII characters appear either typed directly, which relies on the source being read as
// UTF-8, or as \x escapes. An escape takes every hex digit that follows it, so a digit or a letter
// a-f placed right after one must start a new literal. The table has 8 rows.
inline constexpr CorpusText sms_corpus_texts[] = {
  { "plain-short", "Running 10 minutes late, start without me." },
  { "plain-160",
    "Dear customer, your parcel 4711-0815 will be delivered tomorrow between 10:00 and 14:00. "
    "Reply STOP to opt out of delivery notices; call +31 20 555 0100 for help. Dea" },
  { "plain-long",
    "Dear customer, your parcel 4711-0815 will be delivered tomorrow between 10:00 and 14:00. "
    "Reply STOP to opt out of delivery notices; call +31 20 555 0100 for help. If nobody is at "
    "home, the courier leaves a card and the parcel waits at the pick-up point on Main Street "
    "for seven days. Opening hours: Mon-Fri 08:00-20:00, Sat 09:00-17:00. Thank you for "
    "shopping with us and have a nice day!" },
  { "gsm-accents", "Grüße aus Köln! Das Café öffnet um 9 Uhr, Preis: 3,50 € pro Stück. ¿Qué tal? Ça va." },
  { "extension-characters",
    "Your code is {4821}; price [EUR]: 12,50\xe2\x82\xac ~ see |menu| \\ ^top^ and {more} "
    "[options] at the ~end~ of the |list| for 5\xe2\x82\xac" },
  { "emoji", "Happy birthday! \xf0\x9f\x8e\x89\xf0\x9f\x8e\x82 Have a wonderful day \xf0\x9f\x98\x80\xf0\x9f\x91\x8d" },
  { "cyrillic-long",
    "Привет! Встречаемся завтра в 10 утра у входа в метро. Не опаздывай! "
    "Потом пойдём в музей, а вечером ужин у Саши. Возьми с собой зонт, обещают дождь. "
    "Если планы изменятся, напиши мне заранее, пожалуйста. До встречи!" },
  { "chinese", "您好，您的快递已到达小区门口，请尽快取件。谢谢！" },
};

/* Every field of the part on one line; NULL texts as "-". */
inline void
sms_part_describe (const KXSmsPart *part, GString *out)
{
  // Returns its argument unchanged or the literal, both const char *, so each %s below gets a
  // valid pointer.
  auto text = [] (const char *s) { return s ? s : "-"; };
  // Fields go in a fixed order, and enums are cast to int for %d. The four concat values are
  // should-concat, reference, max and sequence, in that order.
  g_string_append_printf (out,
                          "index=%u type=%d smsc=%s number=%s ts=%s dts=%s enc=%d class=%d "
                          "validity=%u report=%d mref=%u state=%u concat=%d/%u/%u/%u "
                          "cdma=%d/%d text=[%s] data=",
                          kx_sms_part_get_index (part), (int) kx_sms_part_get_pdu_type (part),
                          text (kx_sms_part_get_smsc (part)), text (kx_sms_part_get_number (part)),
                          text (kx_sms_part_get_timestamp (part)),
                          text (kx_sms_part_get_discharge_timestamp (part)),
                          (int) kx_sms_part_get_encoding (part), kx_sms_part_get_class (part),
                          kx_sms_part_get_validity_relative (part),
                          kx_sms_part_get_delivery_report_request (part),
                          kx_sms_part_get_message_reference (part),
                          kx_sms_part_get_delivery_state (part),
                          kx_sms_part_should_concat (part), kx_sms_part_get_concat_reference (part),
                          kx_sms_part_get_concat_max (part), kx_sms_part_get_concat_sequence (part),
                          (int) kx_sms_part_get_cdma_teleservice_id (part),
                          (int) kx_sms_part_get_cdma_service_category (part),
                          text (kx_sms_part_get_text (part)));
  // A NULL array writes "-", an empty one writes nothing after "data=", and bytes 0x0A 0xFF give
  // "data=0AFF". out is appended to and never cleared, so a caller reusing it must truncate it
  // first.
  GByteArray *data = kx_sms_part_get_data (part);
  if (!data)
    g_string_append_c (out, '-');
  // The data test in the loop condition keeps a NULL array from being read; %02X writes two
  // uppercase digits per byte.
  for (guint i = 0; data && i < data->len; i++)
    g_string_append_printf (out, "%02X", data->data[i]);
}

} // namespace kx::test
