/* The six request records read from key=value text: what each pair sets
 * (seen through the dictionary the record then writes) and the documented
 * error for each way a text can fail. */

#include "kx-test-errors.h"
#include "records-test-support.h"

// Registers each row of the table as its own GLib test under /records/text/, all run by test_text,
// plus one test showing that reading stops at the first failing pair. A row's read function turns
// its text into a record. On success, the matching write function yields a dictionary whose
// printed form is compared with the row. SUCCESS marks a row whose read must succeed; the other
// three constants name the core error code a failing read must carry.
static constexpr gint SUCCESS = -1;
static constexpr gint FAILED = KX_CORE_ERROR_FAILED;
static constexpr gint UNSUPPORTED = KX_CORE_ERROR_UNSUPPORTED;
static constexpr gint INVALID = KX_CORE_ERROR_INVALID_ARGS;

namespace {

// One table row; read and write must belong to the same record type, which each macro below
// ensures by filling both fields together.
struct TextCase {
  const char *path;
  GObject   *(*read) (const char *text, GError **error);
  GVariant  *(*write) (GObject *record);
  const char *text;
  // Compared with the error's code only when not SUCCESS; test_text always checks the domain
  // against KX_CORE_ERROR.
  gint        code;      /* core error code, or SUCCESS */
  // For failures this is the exact error message. For successes it is the printed dictionary, with
  // keys in the order the record writes them and "@a{sv} {}" when nothing was set.
  const char *expected;  /* message, or the dictionary written back */
};

}  // namespace

// Each macro expands to two initializers, the read and write fields, so a row reads as path,
// macro, text, code, expected.
#define BEARER read_as<kx_bearer_properties_new_from_string>, write_as<kx_bearer_properties_get_dictionary>
#define CONNECT \
  read_as<kx_simple_connect_properties_new_from_string>, write_as<kx_simple_connect_properties_get_dictionary>
#define SMS read_as<kx_sms_properties_new_from_string>, write_as<kx_sms_properties_get_dictionary>
#define CALL read_as<kx_call_properties_new_from_string>, write_as<kx_call_properties_get_dictionary>
#define ACTIVATION                                               \
  read_as<kx_cdma_manual_activation_properties_new_from_string>, \
      write_as<kx_cdma_manual_activation_properties_get_dictionary>
#define KERNEL \
  read_as<kx_kernel_event_properties_new_from_string>, write_as<kx_kernel_event_properties_get_dictionary>

// Pipe-separated names form one flags value, so "pap|chap" is written back as a single uint32. A
// key can be accepted yet not written back, as bearer 'number' shows. Validity takes 4294967294
// but rejects 4294967295 and 4294967296 with the same message. class=-1 is accepted and writes
// nothing.
static const TextCase text_cases[] = {
  /* Bearer properties */
  { "bearer/all", BEARER, "apn=internet,ip-type=IPV4V6,allowed-auth=pap|chap,allow-roaming=no,rm-protocol=stu-iii",
    SUCCESS,
    "{'apn': <'internet'>, 'allowed-auth': <uint32 6>, 'ip-type': <uint32 4>, 'allow-roaming': <false>, "
    "'rm-protocol': <uint32 5>}" },
  { "bearer/quoted", BEARER, " user = 'a b' , password=\"x,y\"", SUCCESS,
    "{'user': <'a b'>, 'password': <'x,y'>}" },
  { "bearer/number", BEARER, "apn=x,number=123", SUCCESS, "{'apn': <'x'>}" },
  { "bearer/empty", BEARER, "", SUCCESS, "@a{sv} {}" },
  { "bearer/unsupported-key", BEARER, "apn=x,pin=1234", UNSUPPORTED, "Invalid properties string, unsupported key 'pin'" },
  { "bearer/boolean", BEARER, "allow-roaming=maybe", INVALID, "Cannot get boolean from string 'maybe'" },
  { "bearer/ip-type", BEARER, "ip-type=ipv4|ipv6", INVALID,
    "Couldn't match 'ipv4|ipv6' with a valid KXBearerIpFamily value" },
  { "bearer/allowed-auth", BEARER, "allowed-auth=pap|foo", INVALID,
    "Couldn't match 'foo' with a valid KXBearerAllowedAuth value" },
  { "bearer/rm-protocol", BEARER, "rm-protocol=ppp", INVALID,
    "Couldn't match 'ppp' with a valid KXModemCdmaRmProtocol value" },
  /* Syntax errors fail the whole reading, even after good pairs. */
  { "bearer/trailing-comma", BEARER, "apn=internet,", FAILED, "Couldn't find a proper key" },
  { "bearer/unmatched-quote", BEARER, "apn=x,user='abc", FAILED, "Unmatched quotes in string value" },
  { "bearer/content-after-value", BEARER, "apn=inter net", FAILED, "Unexpected content (net) after value" },
  { "bearer/no-equal-sign", BEARER, "apn internet", FAILED, "Couldn't find equal sign separator" },

  /* Simple-connect properties: the bearer's keys and its own. */
  { "connect/all", CONNECT, "pin=1234,operator-id=00101,apn=internet,allow-roaming=false", SUCCESS,
    "{'pin': <'1234'>, 'operator-id': <'00101'>, 'apn': <'internet'>, 'allow-roaming': <false>}" },
  { "connect/unsupported-key", CONNECT, "apn=x,foo=1", UNSUPPORTED, "Invalid properties string, unsupported key 'foo'" },
  { "connect/ip-type", CONNECT, "ip-type=ipv5", INVALID, "Couldn't match 'ipv5' with a valid KXBearerIpFamily value" },

  /* SMS properties */
  { "sms/all", SMS, "text='Hello, world',validity=10,class=1,delivery-report-request=yes,number=5550100", SUCCESS,
    "{'text': <'Hello, world'>, 'number': <'5550100'>, 'validity': <(uint32 1, <uint32 10>)>, 'class': <1>, "
    "'delivery-report-request': <true>}" },
  { "sms/cdma", SMS, "teleservice-id=WMT,service-category=cmas-extreme-threat,smsc=+1555", SUCCESS,
    "{'smsc': <'+1555'>, 'teleservice-id': <uint32 4098>, 'service-category': <uint32 4097>}" },
  { "sms/validity-largest", SMS, "validity=4294967294", SUCCESS, "{'validity': <(uint32 1, <uint32 4294967294>)>}" },
  { "sms/validity-max", SMS, "validity=4294967295", INVALID,
    "Invalid properties string, cannot parse '4294967295' as uint" },
  { "sms/validity-overflow", SMS, "validity=4294967296", INVALID,
    "Invalid properties string, cannot parse '4294967296' as uint" },
  { "sms/validity-letters", SMS, "validity=abc", INVALID, "Invalid properties string, cannot parse 'abc' as uint" },
  { "sms/validity-empty", SMS, "validity=", INVALID, "Invalid properties string, cannot parse '' as uint" },
  { "sms/validity-suffix", SMS, "validity=7days", INVALID, "Invalid properties string, cannot parse '7days' as uint" },
  { "sms/validity-negative", SMS, "validity=-1", INVALID, "Invalid properties string, cannot parse '-1' as uint" },
  { "sms/class-none", SMS, "class=-1", SUCCESS, "@a{sv} {}" },
  { "sms/class-int", SMS, "class=x", INVALID, "Invalid properties string, cannot parse 'x' as int" },
  { "sms/class-range", SMS, "class=4", INVALID, "Invalid properties string, unexpected class '4'" },
  { "sms/report-upper", SMS, "delivery-report-request=TRUE", SUCCESS, "{'delivery-report-request': <true>}" },
  { "sms/report-zero", SMS, "delivery-report-request=0", SUCCESS, "{'delivery-report-request': <false>}" },
  { "sms/report-two", SMS, "delivery-report-request=2", INVALID,
    "Invalid properties string, cannot parse '2' as boolean" },
  { "sms/teleservice", SMS, "teleservice-id=foo", INVALID,
    "Couldn't match 'foo' with a valid KXSmsCdmaTeleserviceId value" },
  { "sms/data", SMS, "data=00", INVALID, "Invalid properties string, key 'data' cannot be given in a string" },
  { "sms/unknown-key", SMS, "storage=me", INVALID, "Invalid properties string, unexpected key 'storage'" },

  /* Call properties */
  { "call/number", CALL, "number=555", SUCCESS, "{'number': <'555'>}" },
  { "call/unknown-key", CALL, "number=1,foo=2", INVALID, "Invalid properties string, unexpected key 'foo'" },

  /* CDMA manual activation: validating setters, no mandatory fields. */
  { "activation/all", ACTIVATION, "spc=012345,sid=65535,mdn=123,min=456,mn-ha-key=k1,mn-aaa-key=k2", SUCCESS,
    "{'spc': <'012345'>, 'sid': <uint16 65535>, 'mdn': <'123'>, 'min': <'456'>, 'mn-ha-key': <'k1'>, "
    "'mn-aaa-key': <'k2'>}" },
  { "activation/mdn-only", ACTIVATION, "mdn=123456789012345", SUCCESS, "{'mdn': <'123456789012345'>}" },
  { "activation/sid-zero", ACTIVATION, "sid=0", SUCCESS, "{'sid': <uint16 0>}" },
  { "activation/sid-letters", ACTIVATION, "sid=abc", INVALID, "Invalid SID integer value: 'abc'" },
  { "activation/sid-too-large", ACTIVATION, "sid=65536", INVALID, "Invalid SID integer value: '65536'" },
  { "activation/spc-short", ACTIVATION, "spc=12345", INVALID, "SPC must be exactly 6-digit long" },
  { "activation/spc-letter", ACTIVATION, "spc=12345a", INVALID, "SPC must not contain non-digit characters" },
  { "activation/mdn-long", ACTIVATION, "mdn=1234567890123456", INVALID, "MDN must be maximum 15 characters long" },
  { "activation/min-long", ACTIVATION, "min=1234567890123456", INVALID, "MIN must be maximum 15 characters long" },
  { "activation/ha-key-long", ACTIVATION, "mn-ha-key=12345678901234567", INVALID,
    "MN-HA key must be maximum 16 characters long" },
  { "activation/aaa-key-long", ACTIVATION, "mn-aaa-key=12345678901234567", INVALID,
    "MN-AAA key must be maximum 16 characters long" },
  { "activation/prl", ACTIVATION, "prl=00", INVALID, "Invalid properties string, key 'prl' cannot be given in a string" },
  { "activation/unknown-key", ACTIVATION, "foo=1", INVALID, "Invalid properties dictionary, unexpected key 'foo'" },

  /* Kernel-event properties */
  { "kernel/all", KERNEL, "action=add,subsystem=tty,name=ttyUSB0", SUCCESS,
    "{'action': <'add'>, 'subsystem': <'tty'>, 'name': <'ttyUSB0'>}" },
  { "kernel/empty-value", KERNEL, "action=,uid=x", SUCCESS, "{'action': <''>, 'uid': <'x'>}" },
  { "kernel/unknown-key", KERNEL, "devpath=x", INVALID, "Invalid properties string, unexpected key 'devpath'" },
};

// Runs one row: reads the text, then checks either the error or the written dictionary, so a
// failing read never reaches the write step.
static void
test_text (gconstpointer data)
{
  // The pointer is the row registered in main, an element of the static table.
  const TextCase *c = static_cast<const TextCase *> (data);
  g_autoptr (GError) error = NULL;
  // Record and error are released when the function returns, including on the early return for
  // failure rows.
  g_autoptr (GObject) record = c->read (c->text, &error);

  if (c->code != SUCCESS) {
    // Domain, code and exact message are checked together, so a read failing with the right code
    // but other wording still fails the test.
    kx::test::assert_error (error, KX_CORE_ERROR, c->code, c->expected);
    // A failing read must not also hand back a partly filled record.
    g_assert_null (record);
    return;
  }
  g_assert_no_error (error);
  g_assert_nonnull (record);

  // Compares the printed form of the written dictionary with the row's expected text.
  assert_form (c->write (record), c->expected);
}

/* A failing pair stops the parser there: the pairs after it are never
 * handed to the record (a bad one after it would name itself otherwise). */
static void
test_text_stops_at_failure (void)
{
  g_autoptr (GError) error = NULL;
  // class=9 is out of range like class=4 in the table, so the message must name the class and not
  // 'storage'.
  g_assert_null (kx_sms_properties_new_from_string ("text=a,class=9,storage=x", &error));
  g_assert_cmpstr (error->message, ==, "Invalid properties string, unexpected class '9'");
  // Frees the first error; the next read passes NULL and must still return NULL without reporting
  // anything.
  g_clear_error (&error);
  // 'pin' is unsupported for bearers, so this read fails on its first pair even with no error
  // out-parameter.
  g_assert_null (kx_bearer_properties_new_from_string ("pin=1,ip-type=bad", NULL));
}

int
main (int argc, char *argv[])
{
  // Must come before any test is added, since it sets up GLib testing and takes the test options
  // from the command line.
  g_test_init (&argc, &argv, NULL);
  for (const TextCase &c : text_cases) {
    // Each row becomes /records/text/<path>, so paths must be unique within the table.
    g_autofree char *path = g_strdup_printf ("/records/text/%s", c.path);
    // Passes a pointer into the static table, which stays valid for the whole run.
    g_test_add_data_func (path, &c, test_text);
  }
  g_test_add_func ("/records/text/stops-at-failure", test_text_stops_at_failure);
  return g_test_run ();
}
