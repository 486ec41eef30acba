/*
 * Recorded modem text for the Cinterion parsers, kept as inline constexpr data inside a namespace
 * so that every source file including this header shares one definition of each array. Plain char
 * arrays hold whole responses or unsolicited messages, to be passed to a parser exactly as stored.
 * The SwwanTest, SmoniResponseTest and ProvcfgResponseTest tables pair each input with the result
 * the matching function declared in kx-cinterion-commands.h must give, one row per case. The UCS-2
 * arrays follow their GSM-charset twins, with the setting names left as plain text and only the
 * quoted values turned to hex; unquoted numbers and empty strings stay as they are.
 */
#pragma once

/* Responses recorded from Cinterion modems (EHS5, PLS62, ALAS5, PHS8, PLS8,
 * TC63i and others), whole, with what they must give: cinterion-helpers-check
 * runs the parsers on them, and the robustness tests cut and mutate them. */

#include <glib.h>

#include "kx-cinterion-bands.h"
#include "kx-cinterion-commands.h"

namespace kx::test::cinterion {

/* ^SCFG test and query responses ****************************************/

/* R1: AT^SCFG=? of a modem with one band mask (26 lines). */
inline constexpr char scfg_test_r1[] =
  "^SCFG: \"Audio/Loop\",(\"0\",\"1\")\r\n"
  "^SCFG: \"Call/ECC\",(\"0\"-\"255\")\r\n"
  "^SCFG: \"Call/Speech/Codec\",(\"0\",\"1\")\r\n"
  "^SCFG: \"GPRS/Auth\",(\"0\",\"1\",\"2\")\r\n"
  "^SCFG: \"GPRS/AutoAttach\",(\"disabled\",\"enabled\")\r\n"
  "^SCFG: \"GPRS/MaxDataRate/HSDPA\",(\"0\",\"1\")\r\n"
  "^SCFG: \"GPRS/MaxDataRate/HSUPA\",(\"0\",\"1\")\r\n"
  "^SCFG: \"Ident/Manufacturer\",(25)\r\n"
  "^SCFG: \"Ident/Product\",(25)\r\n"
  "^SCFG: \"MEopMode/Airplane\",(\"off\",\"on\")\r\n"
  "^SCFG: \"MEopMode/CregRoam\",(\"0\",\"1\")\r\n"
  "^SCFG: \"MEopMode/CFUN\",(\"0\",\"1\"),(\"1\",\"4\")\r\n"
  "^SCFG: \"MEopMode/PowerMgmt/LCI\",(\"disabled\",\"enabled\")\r\n"
  "^SCFG: \"MEopMode/PowerMgmt/VExt\",(\"high\",\"low\")\r\n"
  "^SCFG: \"MEopMode/PwrSave\",(\"disabled\",\"enabled\"),(\"0-600\"),(\"1-36000\")\r\n"
  "^SCFG: \"Radio/Band\",(\"1-511\",\"0-1\")\r\n"
  "^SCFG: \"Radio/NWSM\",(\"0\",\"1\",\"2\")\r\n"
  "^SCFG: \"Radio/OutputPowerReduction\",(\"4\")\r\n"
  "^SCFG: \"Serial/Ifc\",(\"0\",\"1\"),(\"0\",\"3\"),(\"1200\",\"2400\",\"4800\",\"9600\",\"19200\""
    ",\"38400\",\"57600\",\"115200\",\"230400\",\"460800\",\"500000\",\"750000\",\"921600\"),(\"0\","
    "\"1\")\r\n"
  "^SCFG: \"Serial/USB/DDD\",(\"0\",\"1\"),(\"0\"),(4),(4),(4),(63),(63),(4)\r\n"
  "^SCFG: \"URC/DstIfc\",(\"mdm\",\"app\")\r\n"
  "^SCFG: \"URC/Datamode/Ringline\",(\"off\",\"on\")\r\n"
  "^SCFG: \"URC/Ringline\",(\"off\",\"local\",\"asc0\",\"wakeup\")\r\n"
  "^SCFG: \"URC/Ringline/ActiveTime\",(\"0\",\"1\",\"2\",\"keep\")\r\n"
  "^SCFG: \"Userware/Autostart\",(\"\",\"0\",\"1\")\r\n"
  "^SCFG: \"Userware/Autostart/Delay\",(\"\",\"0\"-\"10000\")\r\n";

/* R2: AT^SCFG=? of an EHS5 (50 lines). */
inline constexpr char scfg_test_r2[] =
  "^SCFG: \"Audio/Loop\",(\"0\",\"1\")\r\n"
  "^SCFG: \"Call/ECC\",(\"0\"-\"255\")\r\n"
  "^SCFG: \"Call/Ecall/AckTimeout\",(\"0-2147483646\")\r\n"
  "^SCFG: \"Call/Ecall/Callback\",(\"0\",\"1\")\r\n"
  "^SCFG: \"Call/Ecall/CallbackTimeout\",(\"0-2147483646\")\r\n"
  "^SCFG: \"Call/Ecall/Msd\",(\"280\")\r\n"
  "^SCFG: \"Call/Ecall/Pullmode\",(\"0\",\"1\")\r\n"
  "^SCFG: \"Call/Ecall/SessionTimeout\",(\"0-2147483646\")\r\n"
  "^SCFG: \"Call/Ecall/StartTimeout\",(\"0-2147483646\")\r\n"
  "^SCFG: \"Call/Speech/Codec\",(\"0\",\"1\")\r\n"
  "^SCFG: \"GPRS/AutoAttach\",(\"disabled\",\"enabled\")\r\n"
  "^SCFG: \"Gpio/mode/ASC1\",(\"std\",\"gpio\",\"rsv\")\r\n"
  "^SCFG: \"Gpio/mode/DAI\",(\"std\",\"gpio\",\"rsv\")\r\n"
  "^SCFG: \"Gpio/mode/DCD0\",(\"std\",\"gpio\",\"rsv\")\r\n"
  "^SCFG: \"Gpio/mode/DSR0\",(\"std\",\"gpio\",\"rsv\")\r\n"
  "^SCFG: \"Gpio/mode/DTR0\",(\"std\",\"gpio\",\"rsv\")\r\n"
  "^SCFG: \"Gpio/mode/FSR\",(\"std\",\"gpio\",\"rsv\")\r\n"
  "^SCFG: \"Gpio/mode/PULSE\",(\"std\",\"gpio\",\"rsv\")\r\n"
  "^SCFG: \"Gpio/mode/PWM\",(\"std\",\"gpio\",\"rsv\")\r\n"
  "^SCFG: \"Gpio/mode/RING0\",(\"std\",\"gpio\",\"rsv\")\r\n"
  "^SCFG: \"Gpio/mode/SPI\",(\"std\",\"gpio\",\"rsv\")\r\n"
  "^SCFG: \"Gpio/mode/SYNC\",(\"std\",\"gpio\",\"rsv\")\r\n"
  "^SCFG: \"Ident/Manufacturer\",(25)\r\n"
  "^SCFG: \"Ident/Product\",(25)\r\n"
  "^SCFG: \"MEShutdown/Fso\",(\"0\",\"1\")\r\n"
  "^SCFG: \"MEShutdown/sVsup/threshold\",(\"-4\",\"-3\",\"-2\",\"-1\",\"0\",\"1\",\"2\",\"3\",\"4\""
    "),(\"0\")\r\n"
  "^SCFG: \"MEopMode/CFUN\",(\"0\",\"1\"),(\"1\",\"4\")\r\n"
  "^SCFG: \"MEopMode/Dormancy\",(\"0\",\"1\")\r\n"
  "^SCFG: \"MEopMode/SoR\",(\"off\",\"on\")\r\n"
  "^SCFG: \"Radio/Band\",(\"1\"-\"147\")\r\n"
  "^SCFG: \"Radio/Mtpl\",(\"0\"-\"3\"),(\"1\"-\"8\"),(\"1\"-\"147\"),(\"18\"-\"33\"),(\"18\"-\"27\""
    ")\r\n"
  "^SCFG: \"Radio/Mtpl\",(\"0\"-\"3\"),(\"1\"-\"8\"),(\"16\"-\"256\"),(\"18\"-\"24\")\r\n"
  "^SCFG: \"Radio/OutputPowerReduction\",(\"0\",\"1\",\"2\",\"3\",\"4\")\r\n"
  "^SCFG: \"Serial/Interface/Allocation\",(\"0\",\"1\",\"2\"),(\"0\",\"1\",\"2\")\r\n"
  "^SCFG: \"Serial/USB/DDD\",(\"0\",\"1\"),(\"0\"),(4),(4),(4),(63),(63),(4)\r\n"
  "^SCFG: \"Tcp/IRT\",(\"1\"-\"60\")\r\n"
  "^SCFG: \"Tcp/MR\",(\"1\"-\"30\")\r\n"
  "^SCFG: \"Tcp/OT\",(\"1\"-\"6000\")\r\n"
  "^SCFG: \"Tcp/WithURCs\",(\"on\",\"off\")\r\n"
  "^SCFG: \"Trace/Syslog/OTAP\",(\"0\",\"1\"),(\"null\",\"asc0\",\"asc1\",\"usb\",\"usb1\",\"usb2\""
    ",\"usb3\",\"usb4\",\"usb5\",\"file\",\"udp\",\"system\"),(\"1\"-\"65535\"),(125),(\"buffered\","
    "\"secure\"),(\"off\",\"on\")\r\n"
  "^SCFG: \"URC/Ringline\",(\"off\",\"local\",\"asc0\")\r\n"
  "^SCFG: \"URC/Ringline/ActiveTime\",(\"0\",\"1\",\"2\")\r\n"
  "^SCFG: \"Userware/Autostart\",(\"0\",\"1\")\r\n"
  "^SCFG: \"Userware/Autostart/Delay\",(\"0\"-\"10000\")\r\n"
  "^SCFG: \"Userware/DebugInterface\",(\"0\"-\"255\")|(\"FE80::2\"-\"FE80::FFFFFFFFFFFFFFFF\"),(\"0"
    "\"-\"255\")|(\"FE80::1\"-\"FE80::FFFFFFFFFFFFFFFE\"),(\"0\",\"1\")\r\n"
  "^SCFG: \"Userware/DebugMode\",(\"off\",\"on\")\r\n"
  "^SCFG: \"Userware/Passwd\",(\"0\"-\"8\")\r\n"
  "^SCFG: \"Userware/Stdout\",(\"null\",\"asc0\",\"asc1\",\"usb1\",\"usb2\",\"usb3\",\"usb4\",\"usb"
    "5\",\"file\",\"udp\",\"rsv1\",\"rsv2\",\"rsv3\",\"rsv4\",\"rsv5\",\"rsv6\",\"rsv7\",\"rsv8\",\"r"
    "sv9\",\"rsv10\"),(\"1\"-\"65535\"),(\"0\"-\"125\"),(\"buffered\",\"secure\"),(\"off\",\"on\")\r"
    "\n"
  "^SCFG: \"Userware/Watchdog\",(\"0\",\"1\",\"2\")\r\n"
  "^SCFG: \"Userware/Mode\",(\"0\",\"1\")\r\n";

/* R3: AT^SCFG=? of a PLS62 in the GSM character set (48 lines). */
inline constexpr char scfg_test_r3[] =
  "^SCFG: \"MEopMode/Prov/AutoSelect\",(\"off\",\"on\")\r\n"
  "^SCFG: \"MEopMode/Prov/Cfg\",(\"fallback*\",\"attus\",\"vzwdcus\",\"tmode\",\"2\")\r\n"
  "^SCFG: \"Serial/Ifc\",(\"Current\",\"ASC0\",\"USB0\",\"USB1\",\"USB2\",\"MUX1\",\"MUX2\",\"MUX3"
    "\",\"0\"),(\"0\",\"3\"),(\"1200\",\"2400\",\"4800\",\"9600\",\"19200\",\"38400\",\"57600\",\"115"
    "200\",\"230400\",\"460800\",\"500000\",\"750000\",\"921600\"),(\"0\",\"1\")\r\n"
  "^SCFG: \"RemoteWakeUp/Ports\",(\"current\",\"powerup\"),(\"asc0\",\"acm1\",\"acm2\",\"acm3\",\"r"
    "mnet0\",\"rmnet1\")\r\n"
  "^SCFG: \"Gpio/mode/ASC1\",(\"std\",\"gpio\",\"rsv\")\r\n"
  "^SCFG: \"Gpio/mode/DCD0\",(\"std\",\"gpio\",\"rsv\")\r\n"
  "^SCFG: \"Gpio/mode/DSR0\",(\"std\",\"gpio\",\"rsv\")\r\n"
  "^SCFG: \"Gpio/mode/DTR0\",(\"std\",\"gpio\",\"rsv\")\r\n"
  "^SCFG: \"Gpio/mode/FSR\",(\"std\",\"gpio\",\"rsv\")\r\n"
  "^SCFG: \"Gpio/mode/PULSE\",(\"std\",\"gpio\",\"rsv\")\r\n"
  "^SCFG: \"Gpio/mode/PWM\",(\"std\",\"gpio\",\"rsv\")\r\n"
  "^SCFG: \"Gpio/mode/HWAKEUP\",(\"std\",\"gpio\",\"rsv\")\r\n"
  "^SCFG: \"Gpio/mode/RING0\",(\"std\",\"gpio\",\"rsv\")\r\n"
  "^SCFG: \"Gpio/mode/SPI\",(\"std\",\"gpio\",\"rsv\")\r\n"
  "^SCFG: \"Gpio/mode/SYNC\",(\"std\",\"gpio\",\"rsv\")\r\n"
  "^SCFG: \"GPRS/AutoAttach\",(\"disabled\",\"enabled\")\r\n"
  "^SCFG: \"GPRS/MTU/Mode\",(\"0\",\"1\")\r\n"
  "^SCFG: \"GPRS/MTU/Size\",(\"1280\"-\"4096\")\r\n"
  "^SCFG: \"GPRS/RingOnIncomingData\",(\"on\",\"off\")\r\n"
  "^SCFG: \"MEopMode/Dormancy\",(\"0\",\"1\")\r\n"
  "^SCFG: \"MEopMode/SoR\",(\"off\",\"on\")\r\n"
  "^SCFG: \"MEopMode/CregRoam\",(\"0\",\"1\")\r\n"
  "^SCFG: \"MeOpMode/SRPOM\",(\"0\",\"1\")\r\n"
  "^SCFG: \"MEopMode/RingSMS\",(\"on\",\"off\")\r\n"
  "^SCFG: \"MEopMode/RingOnData\",(\"on\",\"off\")\r\n"
  "^SCFG: \"MEShutdown/Fso\",(\"0\",\"1\")\r\n"
  "^SCFG: \"MEShutdown/sVsup/threshold\",(\"-4\",\"-3\",\"-2\",\"-1\",\"0\",\"1\",\"2\",\"3\",\"4\""
    "),(\"0\")\r\n"
  "^SCFG: \"Radio/Band/2G\",(\"0x00000004\"-\"0x00000074\")\r\n"
  "^SCFG: \"Radio/Band/3G\",(\"0x00000001\"-\"0x0004019B\")\r\n"
  "^SCFG: \"Radio/Band/4G\",(\"0x00000001\"-\"0x080E08DF\")\r\n"
  "^SCFG: \"Radio/Mtpl/2G\",(\"0\"-\"3\"),(\"1\"-\"8\"),(\"0x00000004\",\"0x00000010\",\"0x00000020"
    "\",\"0x00000040\"),,(\"18\"-\"33\"),(\"18\"-\"27\")\r\n"
  "^SCFG: \"Radio/Mtpl/3G\",(\"0\"-\"3\"),(\"1\"-\"8\"),(\"0x00000001\",\"0x00000002\",\"0x00000008"
    "\",\"0x00000010\",\"0x00000080\",\"0x00000100\",\"0x00040000\"),,(\"18\"-\"24\")\r\n"
  "^SCFG: \"Radio/Mtpl/4G\",(\"0\"-\"3\"),(\"1\"-\"8\"),(\"0x00000001\",\"0x00000002\",\"0x00000004"
    "\",\"0x00000008\",\"0x00000010\",\"0x00000040\",\"0x00000080\",\"0x00000800\",\"0x00020000\",\"0"
    "x00040000\",\"0x00080000\",\"0x08000000\"),,(\"18\"-\"24\")\r\n"
  "^SCFG: \"Radio/OutputPowerReduction\",(\"0\",\"1\",\"2\",\"3\",\"4\")\r\n"
  "^SCFG: \"Serial/Interface/Allocation\",(\"0\",\"1\"),(\"0\",\"1\")\r\n"
  "^SCFG: \"Serial/USB/DDD\",(\"0\",\"1\"),(\"0\"),(4),(4),(4),(63),(63),(4)\r\n"
  "^SCFG: \"Tcp/IRT\",(\"1\"-\"60\")\r\n"
  "^SCFG: \"Tcp/MR\",(\"2\"-\"30\")\r\n"
  "^SCFG: \"Tcp/OT\",(\"1\"-\"6000\")\r\n"
  "^SCFG: \"Tcp/WithURCs\",(\"on\",\"off\")\r\n"
  "^SCFG: \"Trace/Syslog/OTAP\",(\"0\",\"1\"),(\"null\",\"asc0\",\"asc1\",\"usb\",\"usb1\",\"usb2\""
    ",\"file\",\"system\"),(\"1\"-\"65535\"),(125),(\"buffered\",\"secure\"),(\"off\",\"on\")\r\n"
  "^SCFG: \"URC/Ringline\",(\"off\",\"local\",\"asc0\")\r\n"
  "^SCFG: \"URC/Ringline/ActiveTime\",(\"0\",\"1\",\"2\")\r\n"
  "^SCFG: \"Userware/Autostart\",(\"0\",\"1\")\r\n"
  "^SCFG: \"Userware/Autostart/Delay\",(\"0\"-\"10000\")\r\n"
  "^SCFG: \"Userware/DebugInterface\",(\"0\"-\"255\")|(\"FE80::2\"-\"FE80::FFFFFFFFFFFFFFFF\"),(\"0"
    "\"-\"255\")|(\"FE80::1\"-\"FE80::FFFFFFFFFFFFFFFE\"),(\"0\",\"1\")\r\n"
  "^SCFG: \"Userware/DebugMode\",(\"off\",\"on\")\r\n"
  "^SCFG: \"Userware/Passwd\",(\"0\"-\"8\")\r\n";

/* R3 in the UCS-2 character set: every quoted value as UCS-2 hex. */
inline constexpr char scfg_test_r3_ucs2[] =
  "^SCFG: \"MEopMode/Prov/AutoSelect\",(\"006F00660066\",\"006F006E\")\r\n"
  "^SCFG: \"MEopMode/Prov/Cfg\",(\"00660061006C006C006200610063006B002A\",\"00610074007400750073\","
    "\"0076007A00770064006300750073\",\"0074006D006F00640065\",\"0032\")\r\n"
  "^SCFG: \"Serial/Ifc\",(\"00430075007200720065006E0074\",\"0041005300430030\",\"0055005300420030"
    "\",\"0055005300420031\",\"0055005300420032\",\"004D005500580031\",\"004D005500580032\",\"004D005"
    "500580033\",\"0030\"),(\"0030\",\"0033\"),(\"0031003200300030\",\"0032003400300030\",\"003400380"
    "0300030\",\"0039003600300030\",\"00310039003200300030\",\"00330038003400300030\",\"0035003700360"
    "0300030\",\"003100310035003200300030\",\"003200330030003400300030\",\"003400360030003800300030\""
    ",\"003500300030003000300030\",\"003700350030003000300030\",\"003900320031003600300030\"),(\"0030"
    "\",\"0031\")\r\n"
  "^SCFG: \"RemoteWakeUp/Ports\",(\"00630075007200720065006E0074\",\"0070006F00770065007200750070\""
    "),(\"0061007300630030\",\"00610063006D0031\",\"00610063006D0032\",\"00610063006D0033\",\"0072006"
    "D006E006500740030\",\"0072006D006E006500740031\")\r\n"
  "^SCFG: \"Gpio/mode/ASC1\",(\"007300740064\",\"006700700069006F\",\"007200730076\")\r\n"
  "^SCFG: \"Gpio/mode/DCD0\",(\"007300740064\",\"006700700069006F\",\"007200730076\")\r\n"
  "^SCFG: \"Gpio/mode/DSR0\",(\"007300740064\",\"006700700069006F\",\"007200730076\")\r\n"
  "^SCFG: \"Gpio/mode/DTR0\",(\"007300740064\",\"006700700069006F\",\"007200730076\")\r\n"
  "^SCFG: \"Gpio/mode/FSR\",(\"007300740064\",\"006700700069006F\",\"007200730076\")\r\n"
  "^SCFG: \"Gpio/mode/PULSE\",(\"007300740064\",\"006700700069006F\",\"007200730076\")\r\n"
  "^SCFG: \"Gpio/mode/PWM\",(\"007300740064\",\"006700700069006F\",\"007200730076\")\r\n"
  "^SCFG: \"Gpio/mode/HWAKEUP\",(\"007300740064\",\"006700700069006F\",\"007200730076\")\r\n"
  "^SCFG: \"Gpio/mode/RING0\",(\"007300740064\",\"006700700069006F\",\"007200730076\")\r\n"
  "^SCFG: \"Gpio/mode/SPI\",(\"007300740064\",\"006700700069006F\",\"007200730076\")\r\n"
  "^SCFG: \"Gpio/mode/SYNC\",(\"007300740064\",\"006700700069006F\",\"007200730076\")\r\n"
  "^SCFG: \"GPRS/AutoAttach\",(\"00640069007300610062006C00650064\",\"0065006E00610062006C00650064"
    "\")\r\n"
  "^SCFG: \"GPRS/MTU/Mode\",(\"0030\",\"0031\")\r\n"
  "^SCFG: \"GPRS/MTU/Size\",(\"0031003200380030\"-\"0034003000390036\")\r\n"
  "^SCFG: \"GPRS/RingOnIncomingData\",(\"006F006E\",\"006F00660066\")\r\n"
  "^SCFG: \"MEopMode/Dormancy\",(\"0030\",\"0031\")\r\n"
  "^SCFG: \"MEopMode/SoR\",(\"006F00660066\",\"006F006E\")\r\n"
  "^SCFG: \"MEopMode/CregRoam\",(\"0030\",\"0031\")\r\n"
  "^SCFG: \"MeOpMode/SRPOM\",(\"0030\",\"0031\")\r\n"
  "^SCFG: \"MEopMode/RingSMS\",(\"006F006E\",\"006F00660066\")\r\n"
  "^SCFG: \"MEopMode/RingOnData\",(\"006F006E\",\"006F00660066\")\r\n"
  "^SCFG: \"MEShutdown/Fso\",(\"0030\",\"0031\")\r\n"
  "^SCFG: \"MEShutdown/sVsup/threshold\",(\"002D0034\",\"002D0033\",\"002D0032\",\"002D0031\",\"003"
    "0\",\"0031\",\"0032\",\"0033\",\"0034\"),(\"0030\")\r\n"
  "^SCFG: \"Radio/Band/2G\",(\"0030007800300030003000300030003000300034\"-\"00300078003000300030003"
    "00030003000370034\")\r\n"
  "^SCFG: \"Radio/Band/3G\",(\"0030007800300030003000300030003000300031\"-\"00300078003000300030003"
    "40030003100390042\")\r\n"
  "^SCFG: \"Radio/Band/4G\",(\"0030007800300030003000300030003000300031\"-\"00300078003000380030004"
    "50030003800440046\")\r\n"
  "^SCFG: \"Radio/Mtpl/2G\",(\"0030\"-\"0033\"),(\"0031\"-\"0038\"),(\"0030007800300030003000300030"
    "003000300034\",\"0030007800300030003000300030003000310030\",\"0030007800300030003000300030003000"
    "320030\",\"0030007800300030003000300030003000340030\"),,(\"00310038\"-\"00330033\"),(\"00310038"
    "\"-\"00320037\")\r\n"
  "^SCFG: \"Radio/Mtpl/3G\",(\"0030\"-\"0033\"),(\"0031\"-\"0038\"),(\"0030007800300030003000300030"
    "003000300031\",\"0030007800300030003000300030003000300032\",\"0030007800300030003000300030003000"
    "300038\",\"0030007800300030003000300030003000310030\",\"0030007800300030003000300030003000380030"
    "\",\"0030007800300030003000300030003100300030\",\"0030007800300030003000340030003000300030\"),,("
    "\"00310038\"-\"00320034\")\r\n"
  "^SCFG: \"Radio/Mtpl/4G\",(\"0030\"-\"0033\"),(\"0031\"-\"0038\"),(\"0030007800300030003000300030"
    "003000300031\",\"0030007800300030003000300030003000300032\",\"0030007800300030003000300030003000"
    "300034\",\"0030007800300030003000300030003000300038\",\"0030007800300030003000300030003000310030"
    "\",\"0030007800300030003000300030003000340030\",\"0030007800300030003000300030003000380030\",\"0"
    "030007800300030003000300030003800300030\",\"0030007800300030003000320030003000300030\",\"0030007"
    "800300030003000340030003000300030\",\"0030007800300030003000380030003000300030\",\"0030007800300"
    "038003000300030003000300030\"),,(\"00310038\"-\"00320034\")\r\n"
  "^SCFG: \"Radio/OutputPowerReduction\",(\"0030\",\"0031\",\"0032\",\"0033\",\"0034\")\r\n"
  "^SCFG: \"Serial/Interface/Allocation\",(\"0030\",\"0031\"),(\"0030\",\"0031\")\r\n"
  "^SCFG: \"Serial/USB/DDD\",(\"0030\",\"0031\"),(\"0030\"),(4),(4),(4),(63),(63),(4)\r\n"
  "^SCFG: \"Tcp/IRT\",(\"0031\"-\"00360030\")\r\n"
  "^SCFG: \"Tcp/MR\",(\"0032\"-\"00330030\")\r\n"
  "^SCFG: \"Tcp/OT\",(\"0031\"-\"0036003000300030\")\r\n"
  "^SCFG: \"Tcp/WithURCs\",(\"006F006E\",\"006F00660066\")\r\n"
  "^SCFG: \"Trace/Syslog/OTAP\",(\"0030\",\"0031\"),(\"006E0075006C006C\",\"0061007300630030\",\"00"
    "61007300630031\",\"007500730062\",\"0075007300620031\",\"0075007300620032\",\"00660069006C0065\""
    ",\"00730079007300740065006D\"),(\"0031\"-\"00360035003500330035\"),(125),(\"00620075006600660065"
    "007200650064\",\"007300650063007500720065\"),(\"006F00660066\",\"006F006E\")\r\n"
  "^SCFG: \"URC/Ringline\",(\"006F00660066\",\"006C006F00630061006C\",\"0061007300630030\")\r\n"
  "^SCFG: \"URC/Ringline/ActiveTime\",(\"0030\",\"0031\",\"0032\")\r\n"
  "^SCFG: \"Userware/Autostart\",(\"0030\",\"0031\")\r\n"
  "^SCFG: \"Userware/Autostart/Delay\",(\"0030\"-\"00310030003000300030\")\r\n"
  "^SCFG: \"Userware/DebugInterface\",(\"0030\"-\"003200350035\")|(\"0046004500380030003A003A0032\""
    "-\"0046004500380030003A003A0046004600460046004600460046004600460046004600460046004600460046\"),("
    "\"0030\"-\"003200350035\")|(\"0046004500380030003A003A0031\"-\"0046004500380030003A003A004600460"
    "0460046004600460046004600460046004600460046004600460045\"),(\"0030\",\"0031\")\r\n"
  "^SCFG: \"Userware/DebugMode\",(\"006F00660066\",\"006F006E\")\r\n"
  "^SCFG: \"Userware/Passwd\",(\"0030\"-\"0038\")\r\n";

/* R4: AT^SCFG=? of an ALAS5 (56 lines). */
inline constexpr char scfg_test_r4[] =
  "^SCFG: \"Audio/Loop\",(\"0\",\"1\")\r\n"
  "^SCFG: \"Audio/SvTone\",(\"0-2047\")\r\n"
  "^SCFG: \"Call/Ecall/AckTimeout\",(\"0-2147483646\")\r\n"
  "^SCFG: \"Call/Ecall/Callback\",(\"0\",\"1\")\r\n"
  "^SCFG: \"Call/Ecall/CallbackTimeout\",(\"0-2147483646\")\r\n"
  "^SCFG: \"Call/Ecall/Msd\",(\"280\")\r\n"
  "^SCFG: \"Call/Ecall/Pullmode\",(\"0\",\"1\")\r\n"
  "^SCFG: \"Call/Ecall/SessionTimeout\",(\"0-2147483646\")\r\n"
  "^SCFG: \"Call/Ecall/StartTimeout\",(\"0-2147483646\")\r\n"
  "^SCFG: \"Call/ECC\",(\"0\"-\"255\")\r\n"
  "^SCFG: \"Call/Speech/Codec\",(\"0\",\"2\")\r\n"
  "^SCFG: \"GPRS/Auth\",(\"0\",\"1\",\"2\")\r\n"
  "^SCFG: \"GPRS/AutoAttach\",(\"disabled\",\"enabled\")\r\n"
  "^SCFG: \"GPRS/MTU/Mode\",(\"0-1\")\r\n"
  "^SCFG: \"GPRS/MTU/Size\",(\"1280-4096\")\r\n"
  "^SCFG: \"MEopMode/CFUN\",(\"0\",\"1\"),(\"1\",\"4\")\r\n"
  "^SCFG: \"MEopMode/Dormancy\",(\"0\",\"1\")\r\n"
  "^SCFG: \"MEopMode/DTM/Mode\",(\"0\",\"1\",\"2\")\r\n"
  "^SCFG: \"MEopMode/ExpectDTR\",(\"current\",\"powerup\"),(\"acm0\",\"acm1\",\"acm2\",\"acm3\",\"d"
    "iag\",\"mbim\",\"asc0\")\r\n"
  "^SCFG: \"MEopMode/FGI/Split\",(\"0\",\"1\")\r\n"
  "^SCFG: \"MEopMode/IMS\",(\"0\",\"1\")\r\n"
  "^SCFG: \"MEopMode/NonBlockingCops\",(\"0\",\"1\")\r\n"
  "^SCFG: \"MEopMode/PowerMgmt/LCI\",(\"disabled\",\"enabled\"),(\"GPIO1\",\"GPIO3\",\"GPIO4\",\"GP"
    "IO5\",\"GPIO6\",\"GPIO7\",\"GPIO8\",\"GPIO11\",\"GPIO12\",\"GPIO13\",\"GPIO14\",\"GPIO15\",\"GPI"
    "O16\",\"GPIO17\",\"GPIO22\")\r\n"
  "^SCFG: \"MEopMode/Prov/AutoSelect\",(\"off\",\"on\")\r\n"
  "^SCFG: \"MEopMode/Prov/Cfg\",(\"fallback*\",\"attus\",\"telsa\",\"vdfde\",\"tmode\",\"vzwdcus\","
    "\"2\")\r\n"
  "^SCFG: \"MEopMode/PwrSave\",(\"disabled\",\"enabled\"),(\"0-36000\"),(\"0-36000\"),(\"CPU-A\",\""
    "CPU-M\"),(\"powerup\",\"current\")\r\n"
  "^SCFG: \"MEopMode/SRPOM\",(\"0\",\"1\")\r\n"
  "^SCFG: \"MEopMode/USB/KeepData\",(\"current\",\"powerup\"),(\"0\",\"1\")\r\n"
  "^SCFG: \"MEShutdown/OnIgnition\",(\"on\",\"off\")\r\n"
  "^SCFG: \"MEShutdown/Timer\",(\"off\",\"0-65535\")\r\n"
  "^SCFG: \"Misc/CId\",(290)\r\n"
  "^SCFG: \"Radio/Band/2G\",(\"00000001-0000000f\"),,(\"0\",\"1\")\r\n"
  "^SCFG: \"Radio/Band/3G\",(\"00000001-000400b5\"),,(\"0\",\"1\")\r\n"
  "^SCFG: \"Radio/Band/4G\",(\"00000001-8a0e00d5\"),(\"00000002-000001e2\"),(\"0\",\"1\")\r\n"
  "^SCFG: \"Radio/CNS\",(\"0\",\"1\")\r\n"
  "^SCFG: \"Radio/Mtpl\",(\"0-1\"),(\"1-8\")\r\n"
  "^SCFG: \"Radio/Mtpl/2G\",(\"2-3\"),(\"1-8\"),(\"00000009\",\"00000006\"),,(\"18-33\"),(\"18-27\""
    ")\r\n"
  "^SCFG: \"Radio/Mtpl/3G\",(\"2-3\"),(\"1-8\"),(\"00000001\",\"00000004\",\"00000010\",\"00000020"
    "\",\"00000080\",\"00040000\"),,(\"18-24\")\r\n"
  "^SCFG: \"Radio/Mtpl/4G\",(\"2-3\"),(\"1-8\"),(\"00000001\",\"00000004\",\"00000010\",\"00000040"
    "\",\"00000080\",\"00020000\",\"00040000\",\"00080000\",\"02000000\",\"08000000\"),(\"00000002\","
    "\"00000020\",\"00000040\",\"00000080\",\"00000100\"),(\"18-24\")\r\n"
  "^SCFG: \"Radio/OutputPowerReduction\",(\"0-4\")\r\n"
  "^SCFG: \"Serial/Ifc\",(\"0\",\"1\"),(\"0\",\"3\"),(\"1200\",\"2400\",\"4800\",\"9600\",\"19200\""
    ",\"38400\",\"57600\",\"115200\",\"230400\",\"460800\",\"921600\"),(\"0\",\"1\")\r\n"
  "^SCFG: \"Serial/USB/DDD\",(\"0\",\"1\"),(\"0\"),(4),(4),(4),(63),(63),(4)\r\n"
  "^SCFG: \"SIM/CS\",(\"SIM1\",\"SIM2\")\r\n"
  "^SCFG: \"SMS/4GPREF\",(\"IMS\",\"CSPS\")\r\n"
  "^SCFG: \"SMS/AutoAck\",(\"0\",\"1\")\r\n"
  "^SCFG: \"SMS/RETRM\",(\"1-45\")\r\n"
  "^SCFG: \"URC/Ringline\",(\"off\",\"local\",\"asc0\",\"wakeup\")\r\n"
  "^SCFG: \"URC/Ringline/ActiveTime\",(\"0\",\"1\",\"2\")\r\n"
  "^SCFG: \"URC/Ringline/SelWUrc\",(\"0-2\")\r\n"
  "^SCFG: \"Userware/Autostart\",(\"0\",\"1\")\r\n"
  "^SCFG: \"Userware/Autostart/Delay\",(\"0-10000\")\r\n"
  "^SCFG: \"Userware/DebugInterface\",(\"0-255\")|(\"FE80::2-FE80::FFFFFFFFFFFFFFFF\"),(\"0-255\")|"
    "(\"FE80::1-FE80::FFFFFFFFFFFFFFFE\"),(\"0\",\"1\")\r\n"
  "^SCFG: \"Userware/DebugMode\",(\"off\",\"on\")\r\n"
  "^SCFG: \"Userware/Passwd\",(\"0-8\")\r\n"
  "^SCFG: \"Userware/Stdout\",(\"null\",\"asc0\",\"asc1\",\"usb1\",\"usb2\",\"usb3\",\"usb4\",\"usb"
    "5\",\"file\",\"udp\",\"rsv1\",\"rsv2\",\"rsv3\",\"rsv4\",\"rsv5\",\"rsv6\",\"rsv7\",\"rsv8\",\"r"
    "sv9\",\"rsv10\"),(\"1-65535\"),(\"0-125\"),(\"buffered\",\"secure\"),(\"off\",\"on\")\r\n"
  "^SCFG: \"Userware/Watchdog\",(\"0\",\"1\",\"2\")\r\n";

/* R5: AT^SCFG? of a PLS62 in the GSM character set (50 lines). */
inline constexpr char scfg_response_r5[] =
  "^SCFG: \"MEopMode/Prov/AutoSelect\",\"off\"\r\n"
  "^SCFG: \"MEopMode/Prov/Cfg\",\"attus\"\r\n"
  "^SCFG: \"Serial/Ifc\",\"0\"\r\n"
  "^SCFG: \"RemoteWakeUp/Ports\",\"current\",\"asc0\",\"acm1\",\"acm2\",\"acm3\",\"rmnet0\",\"rmnet"
    "1\"\r\n"
  "^SCFG: \"RemoteWakeUp/Ports\",\"powerup\",\"asc0\",\"acm1\",\"acm2\",\"acm3\",\"rmnet0\",\"rmnet"
    "1\"\r\n"
  "^SCFG: \"Gpio/mode/ASC1\",\"gpio\"\r\n"
  "^SCFG: \"Gpio/mode/DCD0\",\"gpio\"\r\n"
  "^SCFG: \"Gpio/mode/DSR0\",\"gpio\"\r\n"
  "^SCFG: \"Gpio/mode/DTR0\",\"gpio\"\r\n"
  "^SCFG: \"Gpio/mode/FSR\",\"gpio\"\r\n"
  "^SCFG: \"Gpio/mode/PULSE\",\"gpio\"\r\n"
  "^SCFG: \"Gpio/mode/PWM\",\"gpio\"\r\n"
  "^SCFG: \"Gpio/mode/HWAKEUP\",\"gpio\"\r\n"
  "^SCFG: \"Gpio/mode/RING0\",\"gpio\"\r\n"
  "^SCFG: \"Gpio/mode/SPI\",\"gpio\"\r\n"
  "^SCFG: \"Gpio/mode/SYNC\",\"gpio\"\r\n"
  "^SCFG: \"GPRS/AutoAttach\",\"enabled\"\r\n"
  "^SCFG: \"GPRS/MTU/Mode\",\"0\"\r\n"
  "^SCFG: \"GPRS/MTU/Size\",\"1500\"\r\n"
  "^SCFG: \"GPRS/RingOnIncomingData\",\"off\"\r\n"
  "^SCFG: \"MEopMode/Dormancy\",\"0\",\"0\"\r\n"
  "^SCFG: \"MEopMode/SoR\",\"off\"\r\n"
  "^SCFG: \"MEopMode/CregRoam\",\"0\"\r\n"
  "^SCFG: \"MeOpMode/SRPOM\",\"0\"\r\n"
  "^SCFG: \"MEopMode/RingSMS\",\"off\"\r\n"
  "^SCFG: \"MEopMode/RingOnData\",\"off\"\r\n"
  "^SCFG: \"MEShutdown/Fso\",\"0\"\r\n"
  "^SCFG: \"MEShutdown/sVsup/threshold\",\"0\",\"0\"\r\n"
  "^SCFG: \"Radio/Band/2G\",\"0x00000014\"\r\n"
  "^SCFG: \"Radio/Band/3G\",\"0x00000182\"\r\n"
  "^SCFG: \"Radio/Band/4G\",\"0x080E0000\"\r\n"
  "^SCFG: \"Radio/Mtpl/2G\",\"0\"\r\n"
  "^SCFG: \"Radio/Mtpl/3G\",\"0\"\r\n"
  "^SCFG: \"Radio/Mtpl/4G\",\"0\"\r\n"
  "^SCFG: \"Radio/OutputPowerReduction\",\"4\"\r\n"
  "^SCFG: \"Serial/Interface/Allocation\",\"1\",\"1\"\r\n"
  "^SCFG: \"Serial/USB/DDD\",\"0\",\"0\",\"0409\",\"1E2D\",\"005B\",\"Cinterion Wireless Modules\","
    "\"PLSx\",\"\"\r\n"
  "^SCFG: \"Tcp/IRT\",\"3\"\r\n"
  "^SCFG: \"Tcp/MR\",\"10\"\r\n"
  "^SCFG: \"Tcp/OT\",\"6000\"\r\n"
  "^SCFG: \"Tcp/WithURCs\",\"on\"\r\n"
  "^SCFG: \"Trace/Syslog/OTAP\",\"0\"\r\n"
  "^SCFG: \"URC/Ringline\",\"local\"\r\n"
  "^SCFG: \"URC/Ringline/ActiveTime\",\"2\"\r\n"
  "^SCFG: \"Userware/Autostart\",\"0\"\r\n"
  "^SCFG: \"Userware/Autostart/Delay\",\"0\"\r\n"
  "^SCFG: \"Userware/DebugInterface\",\"0.0.0.0\",\"0.0.0.0\",\"0\"\r\n"
  "^SCFG: \"Userware/DebugMode\",\"off\"\r\n"
  "^SCFG: \"Userware/Passwd\",\r\n"
  "^SCFG: \"Userware/Watchdog\",\"0\"\r\n";

/* R5 in the UCS-2 character set. */
inline constexpr char scfg_response_r5_ucs2[] =
  "^SCFG: \"MEopMode/Prov/AutoSelect\",\"006F00660066\"\r\n"
  "^SCFG: \"MEopMode/Prov/Cfg\",\"00610074007400750073\"\r\n"
  "^SCFG: \"Serial/Ifc\",\"0030\"\r\n"
  "^SCFG: \"RemoteWakeUp/Ports\",\"00630075007200720065006E0074\",\"0061007300630030\",\"0061006300"
    "6D0031\",\"00610063006D0032\",\"00610063006D0033\",\"0072006D006E006500740030\",\"0072006D006E00"
    "6500740031\"\r\n"
  "^SCFG: \"RemoteWakeUp/Ports\",\"0070006F00770065007200750070\",\"0061007300630030\",\"0061006300"
    "6D0031\",\"00610063006D0032\",\"00610063006D0033\",\"0072006D006E006500740030\",\"0072006D006E00"
    "6500740031\"\r\n"
  "^SCFG: \"Gpio/mode/ASC1\",\"006700700069006F\"\r\n"
  "^SCFG: \"Gpio/mode/DCD0\",\"006700700069006F\"\r\n"
  "^SCFG: \"Gpio/mode/DSR0\",\"006700700069006F\"\r\n"
  "^SCFG: \"Gpio/mode/DTR0\",\"006700700069006F\"\r\n"
  "^SCFG: \"Gpio/mode/FSR\",\"006700700069006F\"\r\n"
  "^SCFG: \"Gpio/mode/PULSE\",\"006700700069006F\"\r\n"
  "^SCFG: \"Gpio/mode/PWM\",\"006700700069006F\"\r\n"
  "^SCFG: \"Gpio/mode/HWAKEUP\",\"006700700069006F\"\r\n"
  "^SCFG: \"Gpio/mode/RING0\",\"006700700069006F\"\r\n"
  "^SCFG: \"Gpio/mode/SPI\",\"006700700069006F\"\r\n"
  "^SCFG: \"Gpio/mode/SYNC\",\"006700700069006F\"\r\n"
  "^SCFG: \"GPRS/AutoAttach\",\"0065006E00610062006C00650064\"\r\n"
  "^SCFG: \"GPRS/MTU/Mode\",\"0030\"\r\n"
  "^SCFG: \"GPRS/MTU/Size\",\"0031003500300030\"\r\n"
  "^SCFG: \"GPRS/RingOnIncomingData\",\"006F00660066\"\r\n"
  "^SCFG: \"MEopMode/Dormancy\",\"0030\",\"0030\"\r\n"
  "^SCFG: \"MEopMode/SoR\",\"006F00660066\"\r\n"
  "^SCFG: \"MEopMode/CregRoam\",\"0030\"\r\n"
  "^SCFG: \"MeOpMode/SRPOM\",\"0030\"\r\n"
  "^SCFG: \"MEopMode/RingSMS\",\"006F00660066\"\r\n"
  "^SCFG: \"MEopMode/RingOnData\",\"006F00660066\"\r\n"
  "^SCFG: \"MEShutdown/Fso\",\"0030\"\r\n"
  "^SCFG: \"MEShutdown/sVsup/threshold\",\"0030\",\"0030\"\r\n"
  "^SCFG: \"Radio/Band/2G\",\"0030007800300030003000300030003000310034\"\r\n"
  "^SCFG: \"Radio/Band/3G\",\"0030007800300030003000300030003100380032\"\r\n"
  "^SCFG: \"Radio/Band/4G\",\"0030007800300038003000450030003000300030\"\r\n"
  "^SCFG: \"Radio/Mtpl/2G\",\"0030\"\r\n"
  "^SCFG: \"Radio/Mtpl/3G\",\"0030\"\r\n"
  "^SCFG: \"Radio/Mtpl/4G\",\"0030\"\r\n"
  "^SCFG: \"Radio/OutputPowerReduction\",\"0034\"\r\n"
  "^SCFG: \"Serial/Interface/Allocation\",\"0031\",\"0031\"\r\n"
  "^SCFG: \"Serial/USB/DDD\",\"0030\",\"0030\",\"0030003400300039\",\"0031004500320044\",\"00300030"
    "00350042\",\"00430069006E0074006500720069006F006E00200057006900720065006C0065007300730020004D006"
    "F00640075006C00650073\",\"0050004C00530078\",\"\"\r\n"
  "^SCFG: \"Tcp/IRT\",\"0033\"\r\n"
  "^SCFG: \"Tcp/MR\",\"00310030\"\r\n"
  "^SCFG: \"Tcp/OT\",\"0036003000300030\"\r\n"
  "^SCFG: \"Tcp/WithURCs\",\"006F006E\"\r\n"
  "^SCFG: \"Trace/Syslog/OTAP\",\"0030\"\r\n"
  "^SCFG: \"URC/Ringline\",\"006C006F00630061006C\"\r\n"
  "^SCFG: \"URC/Ringline/ActiveTime\",\"0032\"\r\n"
  "^SCFG: \"Userware/Autostart\",\"0030\"\r\n"
  "^SCFG: \"Userware/Autostart/Delay\",\"0030\"\r\n"
  "^SCFG: \"Userware/DebugInterface\",\"0030002E0030002E0030002E0030\",\"0030002E0030002E0030002E00"
    "30\",\"0030\"\r\n"
  "^SCFG: \"Userware/DebugMode\",\"006F00660066\"\r\n"
  "^SCFG: \"Userware/Passwd\",\r\n"
  "^SCFG: \"Userware/Watchdog\",\"0030\"\r\n";

/* R6: AT^SCFG? of an ALAS5 (62 lines). */
inline constexpr char scfg_response_r6[] =
  "^SCFG: \"Audio/Loop\",\"0\"\r\n"
  "^SCFG: \"Audio/SvTone\",\"0\"\r\n"
  "^SCFG: \"Call/Ecall/AckTimeout\",\"5000\"\r\n"
  "^SCFG: \"Call/Ecall/Callback\",\"0\"\r\n"
  "^SCFG: \"Call/Ecall/CallbackTimeout\",\"43200000\"\r\n"
  "^SCFG: \"Call/Ecall/Msd\",\"\"\r\n"
  "^SCFG: \"Call/Ecall/Pullmode\",\"0\"\r\n"
  "^SCFG: \"Call/Ecall/SessionTimeout\",\"20000\"\r\n"
  "^SCFG: \"Call/Ecall/StartTimeout\",\"5000\"\r\n"
  "^SCFG: \"Call/ECC\",\"0\"\r\n"
  "^SCFG: \"Call/Speech/Codec\",\"0\"\r\n"
  "^SCFG: \"GPRS/Auth\",\"2\"\r\n"
  "^SCFG: \"GPRS/AutoAttach\",\"disabled\"\r\n"
  "^SCFG: \"GPRS/MTU/Mode\",\"0\"\r\n"
  "^SCFG: \"GPRS/MTU/Size\",1500\r\n"
  "^SCFG: \"MEopMode/CFUN\",\"1\",\"1\"\r\n"
  "^SCFG: \"MEopMode/Dormancy\",\"0\"\r\n"
  "^SCFG: \"MEopMode/DTM/Mode\",\"2\"\r\n"
  "^SCFG: \"MEopMode/ExpectDTR\",\"current\",\"acm0\",\"acm1\",\"acm2\",\"acm3\",\"mbim\",\"asc0\""
    "\r\n"
  "^SCFG: \"MEopMode/ExpectDTR\",\"powerup\",\"acm0\",\"acm1\",\"acm2\",\"acm3\",\"mbim\",\"asc0\""
    "\r\n"
  "^SCFG: \"MEopMode/FGI/Split\",\"1\"\r\n"
  "^SCFG: \"MEopMode/IMS\",\"1\"\r\n"
  "^SCFG: \"MEopMode/NonBlockingCops\",\"0\"\r\n"
  "^SCFG: \"MEopMode/PowerMgmt/LCI\",\"disabled\"\r\n"
  "^SCFG: \"MEopMode/Prov/AutoSelect\",\"on\"\r\n"
  "^SCFG: \"MEopMode/Prov/Cfg\",\"vdfde\"\r\n"
  "^SCFG: \"MEopMode/PwrSave\",\"enabled\",\"52\",\"50\",\"CPU-A\",\"powerup\"\r\n"
  "^SCFG: \"MEopMode/PwrSave\",\"enabled\",\"52\",\"50\",\"CPU-M\",\"powerup\"\r\n"
  "^SCFG: \"MEopMode/SRPOM\",\"0\"\r\n"
  "^SCFG: \"MEopMode/USB/KeepData\",\"current\",\"0\"\r\n"
  "^SCFG: \"MEopMode/USB/KeepData\",\"powerup\",\"0\"\r\n"
  "^SCFG: \"MEShutdown/OnIgnition\",\"off\"\r\n"
  "^SCFG: \"MEShutdown/Timer\",\"off\"\r\n"
  "^SCFG: \"Misc/CId\",\"\"\r\n"
  "^SCFG: \"Radio/Band/2G\",\"0000000f\"\r\n"
  "^SCFG: \"Radio/Band/3G\",\"000400b5\"\r\n"
  "^SCFG: \"Radio/Band/4G\",\"8a0e00d5\",\"000000e2\"\r\n"
  "^SCFG: \"Radio/CNS\",\"0\"\r\n"
  "^SCFG: \"Radio/Mtpl\",\"0\"\r\n"
  "^SCFG: \"Radio/Mtpl/2G\",\"0\"\r\n"
  "^SCFG: \"Radio/Mtpl/3G\",\"0\"\r\n"
  "^SCFG: \"Radio/Mtpl/4G\",\"0\"\r\n"
  "^SCFG: \"Radio/OutputPowerReduction\",\"4\"\r\n"
  "^SCFG: \"Serial/Ifc\",\"0\"\r\n"
  "^SCFG: \"Serial/USB/DDD\",\"0\",\"0\",\"0409\",\"1E2D\",\"0065\",\"Cinterion Wireless Modules\","
    "\"LTE Modem\",\"\"\r\n"
  "^SCFG: \"SIM/CS\",\"SIM1\"\r\n"
  "^SCFG: \"SMS/4GPREF\",\"IMS\"\r\n"
  "^SCFG: \"SMS/AutoAck\",\"0\"\r\n"
  "^SCFG: \"SMS/RETRM\",\"30\"\r\n"
  "^SCFG: \"URC/Ringline\",\"local\"\r\n"
  "^SCFG: \"URC/Ringline/ActiveTime\",\"2\"\r\n"
  "^SCFG: \"URC/Ringline/SelWUrc\",\"0\"\r\n"
  "^SCFG: \"Userware/Autostart\",\"0\"\r\n"
  "^SCFG: \"Userware/Autostart/Delay\",\"0\"\r\n"
  "^SCFG: \"Userware/DebugInterface\",\"0.0.0.0\",\"0.0.0.0\",\"0\"\r\n"
  "^SCFG: \"Userware/DebugMode\",\"off\"\r\n"
  "^SCFG: \"Userware/Passwd\",\r\n"
  "^SCFG: \"Userware/Stdout\",\"null\",,,,\"off\"\r\n"
  "^SCFG: \"Userware/Watchdog\",\"0\"\r\n"
  "^SCFG: \"Userware/Mode\",\"0\"\r\n"
  "^SCFG: \"Userware/DwdPasswd\",\r\n"
  "^SCFG: \"WatchDog/Mode\",\"0\"\r\n";

// The value comes as a bare integer with no quotes, and there is only one field after the setting
// name. The response ends with an empty line ("\r\n\r\n"), so a reader of this value has to stop
// at the first line end and not read the trailing blank line as another entry.
inline constexpr char scfg_response_single_3g[] = "^SCFG: \"Radio/Band\",127\r\n\r\n";
// Unlike the entry above, this "Radio/Band" answer gives two quoted values after the setting name.
// The same setting can therefore come in both shapes, quoted or bare and with one field or two.
// This entry also ends with a blank line.
inline constexpr char scfg_response_single_2g[] = "^SCFG: \"Radio/Band\",\"3\",\"3\"\r\n\r\n";

/* +CNMI=?, ^SIND, ^SGAUTH ************************************************/

inline constexpr char cnmi_test_phs8[] = "+CNMI: (0,1,2),(0,1),(0,2),(0),(1)\r\n\r\n";
// The fields are in the order of the kx_cinterion_parse_cnmi_test arguments: mode, mt, bm, ds and
// bfr. The first group is written as the range "0-3" and not as a list like the PHS8 entry above.
// A parser therefore meets both the comma-list and the dash-range syntax within the same kind of
// response. Here the ds group has two values where the PHS8 entry has one.
inline constexpr char cnmi_test_other[] = "+CNMI: (0-3),(0,1),(0,2,3),(0,2),(1)\r\n\r\n";
// One bare line with no "\r\n". In the order of kx_cinterion_parse_sind_response, this gives the
// description "simstatus", mode 1 and value 5. The description is not quoted, so it is read up to
// the first comma.
inline constexpr char sind_simstatus[] = "^SIND: simstatus,1,5";
// One line for each of contexts 1, 2 and 3, with the authentication type as the second field.
// Context 1 has a non-empty quoted user name, context 2 has an empty quoted name, and context 3
// has no name field at all. A cid-3 lookup therefore exercises the case where
// kx_cinterion_parse_sgauth_response leaves the user name NULL. The type numbers are turned into
// KXBearerAllowedAuth values through kx_auth_type_from_cinterion_auth_type.
inline constexpr char sgauth_response[] = "^SGAUTH: 1,2,\"qj\"\r\n^SGAUTH: 2,1,\"\"\r\n^SGAUTH: 3,0\r\n";

/* GPRS monitors (AT^SMONG) ***********************************************/

/* G1: a TC63i. */
inline constexpr char smong_g1[] =
  "\r\nGPRS Monitor\r\n"
  "BCCH  G  PBCCH  PAT MCC  MNC  NOM  TA      RAC                               # Cell #\r\n"
  "0073  1  -      -   262   02  2    00 01\r\n";
/* G2: a blank line before the header, the row indented. */
inline constexpr char smong_g2[] =
  "\r\nGPRS Monitor\r\n\r\n"
  "BCCH  G  PBCCH  PAT MCC  MNC  NOM  TA      RAC                              # Cell #\r\n"
  "  44  1  -      -   234   10  -    -       -                                             \r\n";
/* G3: G2 with a header that has no G column. */
inline constexpr char smong_g3[] =
  "\r\nGPRS Monitor\r\n\r\n"
  "BCCH  K  PBCCH  PAT MCC  MNC  NOM  TA      RAC                              # Cell #\r\n"
  "  44  1  -      -   234   10  -    -       -                                             \r\n";

/* ^SWWAN *****************************************************************/

struct SwwanItem {
  // The context passed as `cid` to kx_cinterion_parse_swwan_response. Every row of swwan_tests
  // uses 2 and then 3.
  guint                    cid;
  // What the parser must return for that context. UNKNOWN stands for the case the header
  // describes, where the state of the context cannot be told from the response.
  KXBearerConnectionStatus state;
};

// One ^SWWAN case: a response and the states that two contexts must have in it.
struct SwwanTest {
  // The raw AT^SWWAN? answer. This may be the empty string, which the header defines as no context
  // being up.
  const char *response;
  // Exactly two contexts are checked per row. Any context missing from the response must come back
  // as UNKNOWN, except in a row whose skip flag is set.
  SwwanItem   expected_items[2];
  /* The empty response says nothing of any context, so an unlisted one is
   * not an error there. */
  gboolean    skip_test_other_cids;
};

// A context's state comes from the second field of its line: 1 gives CONNECTED and 0 gives
// DISCONNECTED. A third field, when present, never changes the expected state. For example,
// "^SWWAN: 2,0,3" then "^SWWAN: 3,1,1" yields DISCONNECTED for context 2 and CONNECTED for context
// 3, the same as the two-field form. When only context 3 is listed, context 2 is UNKNOWN. The
// empty first row is the one case where an unlisted context comes out DISCONNECTED.
inline constexpr SwwanTest swwan_tests[] = {
  { "", { { 2, KX_BEARER_CONNECTION_STATUS_DISCONNECTED }, { 3, KX_BEARER_CONNECTION_STATUS_DISCONNECTED } }, TRUE },
  { "^SWWAN: 3,1\r\n", { { 2, KX_BEARER_CONNECTION_STATUS_UNKNOWN }, { 3, KX_BEARER_CONNECTION_STATUS_CONNECTED } }, FALSE },
  { "^SWWAN: 3,1,1\r\n", { { 2, KX_BEARER_CONNECTION_STATUS_UNKNOWN }, { 3, KX_BEARER_CONNECTION_STATUS_CONNECTED } }, FALSE },
  { "^SWWAN: 3,0\r\n", { { 2, KX_BEARER_CONNECTION_STATUS_UNKNOWN }, { 3, KX_BEARER_CONNECTION_STATUS_DISCONNECTED } }, FALSE },
  { "^SWWAN: 3,0,1\r\n", { { 2, KX_BEARER_CONNECTION_STATUS_UNKNOWN }, { 3, KX_BEARER_CONNECTION_STATUS_DISCONNECTED } }, FALSE },
  { "^SWWAN: 2,1\r\n^SWWAN: 3,1\r\n", { { 2, KX_BEARER_CONNECTION_STATUS_CONNECTED }, { 3, KX_BEARER_CONNECTION_STATUS_CONNECTED } }, FALSE },
  { "^SWWAN: 2,1,3\r\n^SWWAN: 3,1,1\r\n", { { 2, KX_BEARER_CONNECTION_STATUS_CONNECTED }, { 3, KX_BEARER_CONNECTION_STATUS_CONNECTED } }, FALSE },
  { "^SWWAN: 2,0\r\n^SWWAN: 3,0\r\n", { { 2, KX_BEARER_CONNECTION_STATUS_DISCONNECTED }, { 3, KX_BEARER_CONNECTION_STATUS_DISCONNECTED } }, FALSE },
  { "^SWWAN: 2,0,3\r\n^SWWAN: 3,0,1\r\n", { { 2, KX_BEARER_CONNECTION_STATUS_DISCONNECTED }, { 3, KX_BEARER_CONNECTION_STATUS_DISCONNECTED } }, FALSE },
  { "^SWWAN: 2,0\r\n^SWWAN: 3,1\r\n", { { 2, KX_BEARER_CONNECTION_STATUS_DISCONNECTED }, { 3, KX_BEARER_CONNECTION_STATUS_CONNECTED } }, FALSE },
  { "^SWWAN: 2,0,3\r\n^SWWAN: 3,1,1\r\n", { { 2, KX_BEARER_CONNECTION_STATUS_DISCONNECTED }, { 3, KX_BEARER_CONNECTION_STATUS_CONNECTED } }, FALSE },
};

/* ^SMONI *****************************************************************/

struct SmoniResponseTest {
  // One ^SMONI line as the modem prints it, with no line end. It begins with the technology tag
  // "2G", "3G" or "4G".
  const char *str;
  // The technology number from the tag (2, 3 or 4). It is 0 for each SEARCH row, whatever its tag,
  // which is how the SEARCH rows tell "searching" apart from a measured cell.
  guint       tech;
  /* Only those of the technology are compared. */
  gdouble     rssi;
  // For 3G rows this is the third value after the tag. In "3G,10564,296,-7.5,-79,..." that value
  // is -7.5.
  gdouble     ecn0;
  // For 3G rows this is the fourth value after the tag, the -79 in the row above. The "--" and "-"
  // placeholders further along the 10737 row do not move it, so that row still expects -93.
  gdouble     rscp;
  // For 4G rows this is the twelfth value after the tag. Counting 6300, 20, 10, 10, FDD, 262, 02,
  // BF75, 0345103, 350, 33 brings it to -94 in the first 4G row.
  gdouble     rsrp;
  // The thirteenth value after a 4G tag. This is -7 in the first 4G row, and -8 in the last row,
  // where the eleventh field is only "-" and the field positions still hold.
  gdouble     rsrq;
};

// The 2G rows check rssi, which is always the second value after the tag (-61, -89, -80). Whatever
// the row adds after that must not shift it, whether a trailing state word, extra fields such as
// "5,-107", or a longer list ending in "S_FR". The SEARCH rows differ in length by technology: the
// 2G and 3G ones carry two "SEARCH" fields, and the 4G one carries a single field.
inline constexpr SmoniResponseTest smoni_response_tests[] = {
  { "^SMONI: 2G,71,-61,262,02,0143,83BA,33,33,3,6,G,NOCONN", 2, -61.0, 0, 0, 0, 0 },
  { "^SMONI: 2G,SEARCH,SEARCH", 0, 0, 0, 0, 0, 0 },
  { "^SMONI: 2G,673,-89,262,07,4EED,A500,16,16,7,4,G,5,-107,LIMSRV", 2, -89.0, 0, 0, 0, 0 },
  { "^SMONI: 2G,673,-80,262,07,4EED,A500,35,35,7,4,G,643,4,0,-80,0,S_FR", 2, -80.0, 0, 0, 0, 0 },
  { "^SMONI: 3G,10564,296,-7.5,-79,262,02,0143,00228FF,-92,-78,NOCONN", 3, 0, -7.5, -79.0, 0, 0 },
  { "^SMONI: 3G,SEARCH,SEARCH", 0, 0, 0, 0, 0, 0 },
  { "^SMONI: 3G,10564,96,-6.5,-77,262,02,0143,00228FF,-92,-78,LIMSRV", 3, 0, -6.5, -77.0, 0, 0 },
  { "^SMONI: 3G,10737,131,-5,-93,260,01,7D3D,C80BC9A,--,--,----,---,-,-5,-93,0,01,06", 3, 0, -5.0, -93.0, 0, 0 },
  { "^SMONI: 4G,6300,20,10,10,FDD,262,02,BF75,0345103,350,33,-94,-7,NOCONN", 4, 0, 0, 0, -94.0, -7.0 },
  { "^SMONI: 4G,SEARCH", 0, 0, 0, 0, 0, 0 },
  { "^SMONI: 4G,6300,20,10,10,FDD,262,02,BF75,0345103,350,33,-90,-6,LIMSRV", 4, 0, 0, 0, -90.0, -6.0 },
  { "^SMONI: 4G,6300,20,10,10,FDD,262,02,BF75,0345103,350,90,-101,-7,CONN", 4, 0, 0, 0, -101.0, -7.0 },
  { "^SMONI: 4G,2850,7,20,20,FDD,262,02,C096,027430F,275,11,-114,-9,NOCONN", 4, 0, 0, 0, -114.0, -9.0 },
  { "^SMONI: 4G,2850,7,20,20,FDD,262,02,C096,027430F,275,-,-113,-8,CONN", 4, 0, 0, 0, -113.0, -8.0 },
};

/* ^SCFG "MEopMode/Prov/Cfg" (all in the GSM character set) **************/

struct ProvcfgResponseTest {
  // The ^SCFG "MEopMode/Prov/Cfg" text passed to kx_cinterion_provcfg_response_to_cid. It is
  // always in the GSM character set, as the section heading says.
  const char             *response;
  // The family passed along with the response, because the header gives the cid lookup a
  // modem-family argument. Only the "attus" row uses PLS62; every other row uses DEFAULT.
  KXCinterionModemFamily  modem_family;
  // Whether the call must return TRUE. It is FALSE only for the profile name containing commas.
  gboolean                success;
  // The context expected in `cid` when the call succeeds. In the failing row this value is 0 and
  // carries no expectation.
  guint                   expected_cid;
};

// Traced from the rows: "vdfde", "attus" on PLS62 and "fallback*" give 1; "tmode" gives 2;
// "vzwdcus" and "2" give 3. Every row but the first starts with "* " before "^SCFG:", and both
// forms must succeed. The parser therefore has to find the ^SCFG text whether or not something
// comes before it. A quoted name holding commas must make the call fail rather than be cut at the
// first comma.
inline constexpr ProvcfgResponseTest provcfg_response_tests[] = {
  { "^SCFG: \"MEopMode/Prov/Cfg\",\"vdfde\"", KX_CINTERION_MODEM_FAMILY_DEFAULT, TRUE, 1 },
  { "* ^SCFG: \"MEopMode/Prov/Cfg\",\"attus\"", KX_CINTERION_MODEM_FAMILY_PLS62, TRUE, 1 },
  { "* ^SCFG: \"MEopMode/Prov/Cfg\",\"2\"", KX_CINTERION_MODEM_FAMILY_DEFAULT, TRUE, 3 },
  { "* ^SCFG: \"MEopMode/Prov/Cfg\",\"vzwdcus\"", KX_CINTERION_MODEM_FAMILY_DEFAULT, TRUE, 3 },
  { "* ^SCFG: \"MEopMode/Prov/Cfg\",\"tmode\"", KX_CINTERION_MODEM_FAMILY_DEFAULT, TRUE, 2 },
  { "* ^SCFG: \"MEopMode/Prov/Cfg\",\"fallback*\"", KX_CINTERION_MODEM_FAMILY_DEFAULT, TRUE, 1 },
  { "* ^SCFG: \"MEopMode/Prov/Cfg\",\"something,with,commas\"", KX_CINTERION_MODEM_FAMILY_DEFAULT, FALSE, 0 },
};

/* Unsolicited messages ***************************************************/

inline constexpr char slcc_urc_empty[] = "\r\n^SLCC: \r\n";
// One call line with a quoted number and its type, followed by the bare "^SLCC: " line. Every
// ^SLCC block here ends with that bare line, and slcc_urc_empty is nothing but that line.
inline constexpr char slcc_urc_single[] = "\r\n^SLCC: 1,1,0,0,0,0,\"123456789\",161\r\n^SLCC: \r\n";
// The three call lines have three lengths: the first stops after six fields with no number, the
// second adds a quoted number and its type, and the third also appends a quoted name. A reader of
// ^SLCC lines has to accept each length.
inline constexpr char slcc_urc_multiple[] =
  "\r\n^SLCC: 1,1,0,0,1,0\r\n"
  "^SLCC: 2,1,0,0,1,0,\"123456789\",161\r\n"
  "^SLCC: 3,1,0,0,1,0,\"987654321\",161,\"Alice\"\r\n"
  "^SLCC: \r\n";
/* The block among other messages. */
inline constexpr char slcc_urc_complex[] =
  "\r\n^CIEV: 1,0\r\n"
  "^SLCC: 1,1,0,0,0,0,\"123456789\",161\r\n"
  "^SLCC: 2,1,5,0,0,0,\"987654321\",161\r\n"
  "^SLCC: \r\n"
  "\r\n^CIEV: 1,0";

// A quoted date and time that holds its own comma, followed by a signed offset and no third field.
// A reader must therefore keep the quoted part whole and not split it at the inner comma.
inline constexpr char ctzu_urc_simple[] = "\r\n+CTZU: \"19/07/09,11:15:40\",+08\r\n";
// The same message as the one above with one more unquoted field at the end. Both forms are
// recorded so that the trailing field is shown to be optional.
inline constexpr char ctzu_urc_full[] = "\r\n+CTZU: \"19/07/09,11:15:40\",+08,1\r\n";

} // namespace kx::test::cinterion
