/* The six error domains: every code goes over a real private bus as its
 * D-Bus error name and comes back as the same domain and code. */

#include "kx-errors.h"
#include "kx-test-bus.h"
#include "kx-test-errors.h"
#include "kx-test-rows.h"
#include "kx-test-threads.h"

#include <gio/gio.h>

// Used both to export the test object on the service connection and as the target of each client
// call.
#define ERRORS_INTERFACE "org.freedesktop.Kolvex1.TestErrors"
#define ERRORS_PATH "/org/freedesktop/Kolvex1/TestErrors"

namespace {

// One row per error domain. word is the segment after "org.freedesktop.Kolvex1.Error." in each
// D-Bus error name, and each code's name is the final segment.
struct DomainCase {
  GQuark    (*quark) (void);
  const char *word;
  // Must equal the number of items in codes; the six counts together must add up to the total
  // checked at the end of test_every_code.
  guint       n_codes;
  const char *codes;  /* "code \"Name\"" items joined by ", " */
  // The quark's registered string. The handler passes it to g_quark_from_string to get back the
  // same domain.
  const char *quark_name;
};

} // namespace

// #getter turns the function name into a string, so each domain's quark string must equal its
// getter's name, for example "kx_core_error_quark".
#define DOMAIN(getter, word, n, codes) { getter, word, n, codes, #getter }

/* Written out apart from the header's rows, so a slip in those shows here. */
static const DomainCase domain_cases[] = {
  DOMAIN (kx_core_error_quark, "Core", 14,
    "0 \"Failed\", 1 \"Cancelled\", 2 \"Aborted\", 3 \"Unsupported\", 4 \"NoPlugins\", 5 \"Unauthorized\","
    " 6 \"InvalidArgs\", 7 \"InProgress\", 8 \"WrongState\", 9 \"Connected\", 10 \"TooMany\","
    " 11 \"NotFound\", 12 \"Retry\", 13 \"Exists\"" ),
  DOMAIN (kx_mobile_equipment_error_quark, "MobileEquipment", 83,
    "0 \"PhoneFailure\", 1 \"NoConnection\", 2 \"LinkReserved\", 3 \"NotAllowed\", 4 \"NotSupported\","
    " 5 \"PhSimPin\", 6 \"PhFsimPin\", 7 \"PhFsimPuk\", 10 \"SimNotInserted\", 11 \"SimPin\","
    " 12 \"SimPuk\", 13 \"SimFailure\", 14 \"SimBusy\", 15 \"SimWrong\", 16 \"IncorrectPassword\","
    " 17 \"SimPin2\", 18 \"SimPuk2\", 20 \"MemoryFull\", 21 \"InvalidIndex\", 22 \"NotFound\","
    " 23 \"MemoryFailure\", 24 \"TextTooLong\", 25 \"InvalidChars\", 26 \"DialStringTooLong\","
    " 27 \"DialStringInvalid\", 30 \"NoNetwork\", 31 \"NetworkTimeout\", 32 \"NetworkNotAllowed\","
    " 40 \"NetworkPin\", 41 \"NetworkPuk\", 42 \"NetworkSubsetPin\", 43 \"NetworkSubsetPuk\","
    " 44 \"ServicePin\", 45 \"ServicePuk\", 46 \"CorpPin\", 47 \"CorpPuk\", 48 \"HiddenKeyRequired\","
    " 49 \"EapMethodNotSupported\", 50 \"IncorrectParameters\", 100 \"Unknown\","
    " 102 \"GprsImsiUnknownInHlr\", 103 \"GprsIllegalMs\", 104 \"GprsImsiUnknownInVlr\","
    " 106 \"GprsIllegalMe\", 107 \"GprsServiceNotAllowed\","
    " 108 \"GprsAndNonGprsServicesNotAllowed\", 111 \"GprsPlmnNotAllowed\","
    " 112 \"GprsLocationNotAllowed\", 113 \"GprsRomaingNotAllowed\","
    " 115 \"GprsNoCellsInLocationArea\", 117 \"GprsNetworkFailure\", 122 \"GprsCongestion\","
    " 125 \"NotAuthorizedForCsg\", 126 \"GprsInsufficientResources\","
    " 127 \"GprsMissingOrUnknownApn\", 128 \"GprsUnknownPdpAddressOrType\","
    " 129 \"GprsUserAuthenticationFailed\", 130 \"GprsActivationRejectedByGgsnOrGw\","
    " 131 \"GprsActivationRejectedUnspecified\", 132 \"GprsServiceOptionNotSupported\","
    " 133 \"GprsServiceOptionNotSubscribed\", 134 \"GprsServiceOptionOutOfOrder\","
    " 140 \"GprsFeatureNotSupported\", 141 \"GprsSemanticErrorInTftOperation\","
    " 142 \"GprsSyntacticalErrorInTftOperation\", 143 \"GprsUnknownPdpContext\","
    " 144 \"GprsSemanticErrorsInPacketFilter\", 145 \"GprsSyntacticalErrorsInPacketFilter\","
    " 146 \"GprsPdpContextWithoutTftAlreadyActivated\", 148 \"GprsUnknown\","
    " 149 \"GprsPdpAuthFailure\", 150 \"GprsInvalidMobileClass\","
    " 151 \"GprsLastPdnDisconnectionNotAllowedLegacy\","
    " 171 \"GprsLastPdnDisconnectionNotAllowed\", 172 \"GprsSemanticallyIncorrectMessage\","
    " 173 \"GprsMandatoryIeError\", 174 \"GprsIeNotImplemented\", 175 \"GprsConditionalIeError\","
    " 176 \"GprsUnspecifiedProtocolError\", 177 \"GprsOperatorDeterminedBarring\","
    " 178 \"GprsMaximumNumberOfPdpContextsReached\", 179 \"GprsRequestedApnNotSupported\","
    " 180 \"GprsRequestRejectedBcmViolation\"" ),
  DOMAIN (kx_connection_error_quark, "Connection", 5,
    "0 \"Unknown\", 1 \"NoCarrier\", 2 \"NoDialtone\", 3 \"Busy\", 4 \"NoAnswer\"" ),
  DOMAIN (kx_serial_error_quark, "Serial", 9,
    "0 \"Unknown\", 1 \"OpenFailed\", 2 \"SendFailed\", 3 \"ResponseTimeout\", 4 \"OpenFailedNoDevice\","
    " 5 \"FlashFailed\", 6 \"NotOpen\", 7 \"ParseFailed\", 8 \"FrameNotFound\"" ),
  DOMAIN (kx_message_error_quark, "Message", 23,
    "300 \"MeFailure\", 301 \"SmsServiceReserved\", 302 \"NotAllowed\", 303 \"NotSupported\","
    " 304 \"InvalidPduParameter\", 305 \"InvalidTextParameter\", 310 \"SimNotInserted\","
    " 311 \"SimPin\", 312 \"PhSimPin\", 313 \"SimFailure\", 314 \"SimBusy\", 315 \"SimWrong\","
    " 316 \"SimPuk\", 317 \"SimPin2\", 318 \"SimPuk2\", 320 \"MemoryFailure\", 321 \"InvalidIndex\","
    " 322 \"MemoryFull\", 330 \"SmscAddressUnknown\", 331 \"NoNetwork\", 332 \"NetworkTimeout\","
    " 340 \"NoCnmaAckExpected\", 500 \"Unknown\"" ),
  DOMAIN (kx_cdma_activation_error_quark, "CdmaActivation", 10,
    "0 \"None\", 1 \"Unknown\", 2 \"Roaming\", 3 \"WrongRadioInterface\", 4 \"CouldNotConnect\","
    " 5 \"SecurityAuthenticationFailed\", 6 \"ProvisioningFailed\", 7 \"NoSignal\", 8 \"TimedOut\","
    " 9 \"StartFailed\"" ),
};

/* The exporting side: ReturnError answers with the given domain and code,
 * ReturnNamed with the given D-Bus error name. */
static const char introspection_xml[] =
  "<node>"
  "  <interface name='" ERRORS_INTERFACE "'>"
  "    <method name='ReturnError'>"
  "      <arg type='s' name='domain' direction='in'/>"
  "      <arg type='i' name='code' direction='in'/>"
  "    </method>"
  "    <method name='ReturnNamed'>"
  "      <arg type='s' name='name' direction='in'/>"
  "    </method>"
  "  </interface>"
  "</node>";

// Any method other than ReturnError is handled as ReturnNamed. The introspection data registered
// with the object lets only these two method names, with their signatures, reach this handler.
static void
handle_method_call (GDBusConnection *, const char *, const char *, const char *,
                    const char *method_name, GVariant *parameters,
                    GDBusMethodInvocation *invocation, gpointer)
{
  if (g_str_equal (method_name, "ReturnError")) {
    const char *domain;
    gint32 code;
    // "&s" borrows the string from parameters, so domain stays valid only during this call.
    g_variant_get (parameters, "(&si)", &domain, &code);
    // GIO turns the domain and code into a D-Bus error name through the registered mappings. With
    // no mapping it falls back to a name of its own, which test_unnamed checks.
    g_dbus_method_invocation_return_error_literal (invocation, g_quark_from_string (domain), code,
                                                   "returned on purpose");
  } else {
    const char *name;
    g_variant_get (parameters, "(&s)", &name);
    // Sends the name unchanged; the client side must decode it back to a domain and code.
    g_dbus_method_invocation_return_dbus_error (invocation, name, "returned on purpose");
  }
}

// Only method calls are handled; the interface has no properties.
static const GDBusInterfaceVTable vtable = { handle_method_call, NULL, NULL, { NULL } };

namespace {

// bus supplies the service connection the object is exported on, the client connection used for
// calls, and the service's name. registration is the id needed to unexport at teardown.
struct Fixture {
  kx::test::PrivateBus bus;
  guint                registration;
};

} // namespace

static void
fixture_set_up (Fixture *fixture, gconstpointer)
{
  // The bus must be up before anything is registered on bus.service.
  fixture->bus.up ();

  g_autoptr (GError) error = NULL;
  g_autoptr (GDBusNodeInfo) node = g_dbus_node_info_new_for_xml (introspection_xml, &error);
  g_assert_no_error (error);
  // The registration keeps its own reference to the interface info, so node may be released when
  // this function returns.
  fixture->registration = g_dbus_connection_register_object (fixture->bus.service, ERRORS_PATH,
                                                             node->interfaces[0], &vtable,
                                                             NULL, NULL, &error);
  g_assert_no_error (error);
}

static void
fixture_tear_down (Fixture *fixture, gconstpointer)
{
  // Unexports the object while the service connection still exists, then takes the bus down.
  g_dbus_connection_unregister_object (fixture->bus.service, fixture->registration);
  fixture->bus.down ();
}

/* Returns the error the call failed with. */
static GError *
call_for_error (Fixture *fixture, const char *method, GVariant *parameters)
{
  // The lambda starts the asynchronous call with the callback and data it is given; await returns
  // the finished result, which g_autoptr releases.
  g_autoptr (GAsyncResult) result = kx::test::await ([&] (GAsyncReadyCallback callback, gpointer data) {
    // The floating parameters variant is consumed by this call. The timeout is 10000 ms.
    g_dbus_connection_call (fixture->bus.client, fixture->bus.service_name (), ERRORS_PATH,
                            ERRORS_INTERFACE, method, parameters, NULL, G_DBUS_CALL_FLAGS_NONE,
                            10000, NULL, callback, data);
  });
  GError *error = NULL;
  g_autoptr (GVariant) reply = g_dbus_connection_call_finish (fixture->bus.client, result, &error);
  // Both test methods always fail, so a reply here means the handler did not return an error.
  g_assert_null (reply);
  g_assert_nonnull (error);
  // The caller owns the returned error and frees it.
  return error;
}

// Each code makes two round trips: one with the domain and code sent, checking the name on the
// wire, and one with the name sent, checking the domain and code that come back.
static void
test_every_code (Fixture *fixture, gconstpointer)
{
  guint total = 0;
  for (const DomainCase &dc : domain_cases) {
    GQuark quark = dc.quark ();
    // Through DOMAIN, the quark's string must equal the getter's own name.
    g_assert_cmpstr (g_quark_to_string (quark), ==, dc.quark_name);

    g_auto (GStrv) items = g_strsplit (dc.codes, ", ", -1);
    g_assert_cmpuint (g_strv_length (items), ==, dc.n_codes);
    total += dc.n_codes;
    for (char **item = items; *item; item++) {
      gint64 code;
      g_autofree char *name = kx::test::parse_row (*item, &code);
      // For example, Core code 0 becomes "org.freedesktop.Kolvex1.Error.Core.Failed".
      g_autofree char *dbus_name = g_strdup_printf ("org.freedesktop.Kolvex1.Error.%s.%s", dc.word, name);
      g_test_message ("%s", dbus_name);

      /* Domain and code out, name on the wire, domain and code back. */
      g_autoptr (GError) sent = call_for_error (fixture, "ReturnError",
                                                g_variant_new ("(si)", dc.quark_name, (gint32) code));
      // Reads the D-Bus error name carried in the received error, as a new string.
      g_autofree char *remote = g_dbus_error_get_remote_error (sent);
      g_assert_cmpstr (remote, ==, dbus_name);
      // The client mapped that name back, so the same GError carries both the remote name and the
      // original domain and code.
      g_assert_error (sent, quark, (gint) code);

      /* The name alone, as a service would send it. */
      g_autoptr (GError) named = call_for_error (fixture, "ReturnNamed", g_variant_new ("(s)", dbus_name));
      // Same expectation as the ReturnError path, with the handler's literal message passed as
      // well.
      kx::test::assert_remote_error (named, quark, (gint) code, "returned on purpose");
    }
  }
  // 14 + 83 + 5 + 9 + 23 + 10 = 144, so a code added to or dropped from any domain shows here.
  g_assert_cmpuint (total, ==, 144);
}

static void
test_unnamed (Fixture *fixture, gconstpointer)
{
  /* Message codes start at 300: code 0 has no name of ours on the bus. */
  g_autoptr (GError) zero = call_for_error (fixture, "ReturnError",
                                            g_variant_new ("(si)", "kx_message_error_quark", 0));
  g_autofree char *remote = g_dbus_error_get_remote_error (zero);
  // GIO picks a name of its own for an unmapped code, so it lacks this library's error prefix.
  g_assert_false (g_str_has_prefix (remote, "org.freedesktop.Kolvex1.Error."));

  /* A name nobody registered stays GIO's generic remote error. */
  g_autoptr (GError) unknown = call_for_error (
    fixture, "ReturnNamed", g_variant_new ("(s)", "org.freedesktop.Kolvex1.Error.Message.NoSuchThing"));
  // A name under the right prefix but with no registered code decodes to G_IO_ERROR_DBUS_ERROR
  // instead of a library domain.
  g_assert_error (unknown, G_IO_ERROR, G_IO_ERROR_DBUS_ERROR);

  /* The wire keeps the historical spelling of code 113. */
  g_autoptr (GError) roaming = g_error_new_literal (KX_MOBILE_EQUIPMENT_ERROR,
                                                    KX_MOBILE_EQUIPMENT_ERROR_GPRS_ROMAING_NOT_ALLOWED, "x");
  // Encoding uses the registered mapping directly, with no bus involved.
  g_autofree char *encoded = g_dbus_error_encode_gerror (roaming);
  g_assert_cmpstr (encoded, ==, "org.freedesktop.Kolvex1.Error.MobileEquipment.GprsRomaingNotAllowed");
  // Ties the spelled name to its number, so the mapping cannot silently move to another code.
  g_assert_cmpint (KX_MOBILE_EQUIPMENT_ERROR_GPRS_ROMAING_NOT_ALLOWED, ==, 113);
}

/* Concurrent first calls register the domain once and agree on it. */
static void
test_concurrent_registration (void)
{
  // The lambda widens the GQuark to guintptr.
  GQuark quark = kx::test::assert_first_calls_agree ([] () -> guintptr {
    return kx_cdma_activation_error_quark ();
  });
  // A later call after the concurrent ones must return the same quark.
  g_assert_cmpuint (quark, ==, kx_cdma_activation_error_quark ());
  g_assert_cmpstr (g_quark_to_string (quark), ==, "kx_cdma_activation_error_quark");
}

int
main (int argc, char **argv)
{
  // Parses the standard test options before any test is added.
  g_test_init (&argc, &argv, NULL);
  // Added first and without a fixture, so in a full run it makes the first call to the getter.
  g_test_add_func ("/errors/concurrent-registration", test_concurrent_registration);
  // Each fixture test gets a fresh Fixture: a bus with the object exported on it, torn down
  // afterwards.
  g_test_add ("/errors/every-code-over-the-bus", Fixture, NULL, fixture_set_up, test_every_code,
              fixture_tear_down);
  g_test_add ("/errors/unnamed", Fixture, NULL, fixture_set_up, test_unnamed, fixture_tear_down);
  return g_test_run ();
}
