/* Simple status record: object properties over the private fields, written
 * to the dictionary only as far as the modem's state makes them meaningful. */

#include "kx-simple-status.h"

#include "kx-common-lists.h"
#include "kx-record-frame-private.h"

// Marks the SID and NID as unset. It is also the upper bound of both uint property specs, so 99999
// is the largest value either property accepts.
static constexpr guint kx_cdma_id_unknown = 99999;

namespace {

// signal_quality starts as (0, FALSE) and current_bands as the common unknown-bands variant. Both
// are sunk so that each holder owns a full reference. The SID and NID start unset.
struct KXSimpleStatusPrivate {
  gint32         state = KX_MODEM_STATE_UNKNOWN;
  kx::VariantRef signal_quality { g_variant_ref_sink (g_variant_new ("(ub)", 0, FALSE)) };
  kx::VariantRef current_bands { g_variant_ref_sink (kx_common_build_bands_unknown ()) };
  // A cache of current_bands as a GArray. It stays empty until get_current_bands builds it, and it
  // is cleared whenever current-bands is set.
  kx::ArrayRef   current_bands_array;
  guint32        access_technologies = KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN;
  guint32        m3gpp_registration_state = KX_MODEM_3GPP_REGISTRATION_STATE_UNKNOWN;
  kx::Text       m3gpp_operator_code;
  kx::Text       m3gpp_operator_name;
  guint32        cdma_cdma1x_registration_state = KX_MODEM_CDMA_REGISTRATION_STATE_UNKNOWN;
  guint32        cdma_evdo_registration_state = KX_MODEM_CDMA_REGISTRATION_STATE_UNKNOWN;
  guint32        cdma_sid = kx_cdma_id_unknown;
  guint32        cdma_nid = kx_cdma_id_unknown;
};

// PROP_0 fills id 0 because GObject property ids start at 1. N_PROPS sizes the properties table.
enum {
  PROP_0,
  PROP_STATE,
  PROP_SIGNAL_QUALITY,
  PROP_CURRENT_BANDS,
  PROP_ACCESS_TECHNOLOGIES,
  PROP_3GPP_REGISTRATION_STATE,
  PROP_3GPP_OPERATOR_CODE,
  PROP_3GPP_OPERATOR_NAME,
  PROP_3GPP_SUBSCRIPTION_STATE,
  PROP_CDMA_CDMA1X_REGISTRATION_STATE,
  PROP_CDMA_EVDO_REGISTRATION_STATE,
  PROP_CDMA_SID,
  PROP_CDMA_NID,
  N_PROPS
};

}  // namespace

// Filled once in class_setup. read_property looks up its spec here by id, and entry 0 stays NULL
// as g_object_class_install_properties expects.
static GParamSpec *properties[N_PROPS];

// Declared ahead because the type macro below names class_setup before its definition.
static void class_setup (GObjectClass *object_class);

KX_DEFINE_RECORD_TYPE_WITH_CLASS (KXSimpleStatus, kx_simple_status, SIMPLE_STATUS, class_setup)

namespace {

using Priv = KXSimpleStatusPrivate;

}  // namespace

// Does no type check. Its callers are the property vfuncs and the field callbacks, which only ever
// get a record of this type.
static Priv *
priv_of (gpointer record)
{
  return kx::record_priv_of<KXSimpleStatus> (record);
}

static void
set_property (GObject *object, guint prop_id, const GValue *value, GParamSpec *pspec)
{
  Priv *priv = priv_of (object);
  switch (prop_id) {
  case PROP_STATE:                          priv->state = g_value_get_enum (value); break;
  // g_value_dup_variant gives a new reference, which the holder takes; a NULL value clears the
  // field.
  case PROP_SIGNAL_QUALITY:                 priv->signal_quality.reset (g_value_dup_variant (value)); break;
  case PROP_CURRENT_BANDS:
    priv->current_bands.reset (g_value_dup_variant (value));
    // Drops the cached band array so that the next get_current_bands rebuilds it from the new
    // variant. Without this, the previous band list would still be returned.
    priv->current_bands_array.reset ();
    break;
  case PROP_ACCESS_TECHNOLOGIES:            priv->access_technologies = g_value_get_flags (value); break;
  case PROP_3GPP_REGISTRATION_STATE:        priv->m3gpp_registration_state = g_value_get_enum (value); break;
  case PROP_3GPP_OPERATOR_CODE:             priv->m3gpp_operator_code.set (g_value_get_string (value)); break;
  case PROP_3GPP_OPERATOR_NAME:             priv->m3gpp_operator_name.set (g_value_get_string (value)); break;
  case PROP_3GPP_SUBSCRIPTION_STATE:        break;  /* deprecated, accepted and ignored */
  case PROP_CDMA_CDMA1X_REGISTRATION_STATE: priv->cdma_cdma1x_registration_state = g_value_get_enum (value); break;
  case PROP_CDMA_EVDO_REGISTRATION_STATE:   priv->cdma_evdo_registration_state = g_value_get_enum (value); break;
  case PROP_CDMA_SID:                       priv->cdma_sid = g_value_get_uint (value); break;
  case PROP_CDMA_NID:                       priv->cdma_nid = g_value_get_uint (value); break;
  default:
    G_OBJECT_WARN_INVALID_PROPERTY_ID (object, prop_id, pspec);
  }
}

static void
get_property (GObject *object, guint prop_id, GValue *value, GParamSpec *pspec)
{
  Priv *priv = priv_of (object);
  switch (prop_id) {
  case PROP_STATE:                          g_value_set_enum (value, priv->state); break;
  case PROP_SIGNAL_QUALITY:                 g_value_set_variant (value, priv->signal_quality.get ()); break;
  case PROP_CURRENT_BANDS:                  g_value_set_variant (value, priv->current_bands.get ()); break;
  case PROP_ACCESS_TECHNOLOGIES:            g_value_set_flags (value, priv->access_technologies); break;
  case PROP_3GPP_REGISTRATION_STATE:        g_value_set_enum (value, (gint) priv->m3gpp_registration_state); break;
  case PROP_3GPP_OPERATOR_CODE:             g_value_set_string (value, priv->m3gpp_operator_code.get ()); break;
  case PROP_3GPP_OPERATOR_NAME:             g_value_set_string (value, priv->m3gpp_operator_name.get ()); break;
  // Nothing is stored for the deprecated property, so reading it always gives unknown.
  case PROP_3GPP_SUBSCRIPTION_STATE:        g_value_set_enum (value, KX_MODEM_3GPP_SUBSCRIPTION_STATE_UNKNOWN); break;
  case PROP_CDMA_CDMA1X_REGISTRATION_STATE: g_value_set_enum (value, (gint) priv->cdma_cdma1x_registration_state); break;
  case PROP_CDMA_EVDO_REGISTRATION_STATE:   g_value_set_enum (value, (gint) priv->cdma_evdo_registration_state); break;
  case PROP_CDMA_SID:                       g_value_set_uint (value, priv->cdma_sid); break;
  case PROP_CDMA_NID:                       g_value_set_uint (value, priv->cdma_nid); break;
  default:
    G_OBJECT_WARN_INVALID_PROPERTY_ID (object, prop_id, pspec);
  }
}

// G_PARAM_STATIC_STRINGS is valid here because every name, nick and blurb passed below is a string
// literal.
static constexpr auto flags = static_cast<GParamFlags> (G_PARAM_READWRITE | G_PARAM_STATIC_STRINGS);

static void
class_setup (GObjectClass *object_class)
{
  object_class->set_property = set_property;
  object_class->get_property = get_property;

  properties[PROP_STATE] =
      g_param_spec_enum ("state", "State", "State of the modem", KX_TYPE_MODEM_STATE,
                         KX_MODEM_STATE_UNKNOWN, flags);
  properties[PROP_SIGNAL_QUALITY] =
      g_param_spec_variant ("signal-quality", "Signal quality", "Signal quality reported by the modem",
                            G_VARIANT_TYPE ("(ub)"), NULL, flags);
  properties[PROP_CURRENT_BANDS] =
      g_param_spec_variant ("current-bands", "Current Bands", "Frequency bands used by the modem",
                            G_VARIANT_TYPE ("au"), NULL, flags);
  properties[PROP_ACCESS_TECHNOLOGIES] =
      g_param_spec_flags ("access-technologies", "Access Technologies", "Access technologies used by the modem",
                          KX_TYPE_MODEM_ACCESS_TECHNOLOGY, KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN, flags);
  properties[PROP_3GPP_REGISTRATION_STATE] =
      g_param_spec_enum ("m3gpp-registration-state", "3GPP registration state",
                         "Registration state in the 3GPP network", KX_TYPE_MODEM_3GPP_REGISTRATION_STATE,
                         KX_MODEM_3GPP_REGISTRATION_STATE_UNKNOWN, flags);
  properties[PROP_3GPP_OPERATOR_CODE] =
      g_param_spec_string ("m3gpp-operator-code", "3GPP operator code",
                           "Code of the current operator in the 3GPP network", NULL, flags);
  properties[PROP_3GPP_OPERATOR_NAME] =
      g_param_spec_string ("m3gpp-operator-name", "3GPP operator name",
                           "Name of the current operator in the 3GPP network", NULL, flags);
  properties[PROP_3GPP_SUBSCRIPTION_STATE] =
      g_param_spec_enum ("m3gpp-subscription-state", "3GPP subscription state",
                         "Subscription state of the account (deprecated)", KX_TYPE_MODEM_3GPP_SUBSCRIPTION_STATE,
                         KX_MODEM_3GPP_SUBSCRIPTION_STATE_UNKNOWN, flags);
  properties[PROP_CDMA_CDMA1X_REGISTRATION_STATE] =
      g_param_spec_enum ("cdma-cdma1x-registration-state", "CDMA1x registration state",
                         "Registration state in the CDMA1x network", KX_TYPE_MODEM_CDMA_REGISTRATION_STATE,
                         KX_MODEM_CDMA_REGISTRATION_STATE_UNKNOWN, flags);
  properties[PROP_CDMA_EVDO_REGISTRATION_STATE] =
      g_param_spec_enum ("cdma-evdo-registration-state", "EV-DO registration state",
                         "Registration state in the EV-DO network", KX_TYPE_MODEM_CDMA_REGISTRATION_STATE,
                         KX_MODEM_CDMA_REGISTRATION_STATE_UNKNOWN, flags);
  // The range is 0 to kx_cdma_id_unknown, with that value as the default. A dictionary SID of
  // 100000 is refused with a warning, and the old value stays.
  properties[PROP_CDMA_SID] =
      g_param_spec_uint ("cdma-sid", "CDMA1x SID", "System Identifier of the serving CDMA1x network",
                         0, kx_cdma_id_unknown, kx_cdma_id_unknown, flags);
  properties[PROP_CDMA_NID] =
      g_param_spec_uint ("cdma-nid", "CDMA1x NID", "Network Identifier of the serving CDMA1x network",
                         0, kx_cdma_id_unknown, kx_cdma_id_unknown, flags);

  g_object_class_install_properties (object_class, N_PROPS, properties);
}

/* A dictionary entry sets the property of its key, through the property
 * system: a value outside the property's range, or a variant of another
 * type than the property's, is refused there with a warning and the
 * reading goes on. */
template <guint Id>
static gboolean
read_property (gpointer record, GVariant *value, GError **)
{
  // Id picks the spec at compile time, so each table entry's read is its own instantiation, bound
  // to one property.
  GParamSpec *pspec = properties[Id];
  GValue gvalue = G_VALUE_INIT;

  g_value_init (&gvalue, pspec->value_type);
  // The variant getter is chosen by the fundamental type of the property. For example, cdma-sid is
  // G_TYPE_UINT, so g_variant_get_uint32 fills it. An enum is read as uint32 and cast back to
  // gint, so a state written as 4294967295 comes back as -1.
  switch (G_TYPE_FUNDAMENTAL (pspec->value_type)) {
  case G_TYPE_ENUM:    g_value_set_enum (&gvalue, (gint) g_variant_get_uint32 (value)); break;
  case G_TYPE_FLAGS:   g_value_set_flags (&gvalue, g_variant_get_uint32 (value)); break;
  case G_TYPE_UINT:    g_value_set_uint (&gvalue, g_variant_get_uint32 (value)); break;
  case G_TYPE_STRING:  g_value_set_string (&gvalue, g_variant_get_string (value, NULL)); break;
  case G_TYPE_VARIANT: g_value_set_variant (&gvalue, value); break;
  default:             g_assert_not_reached ();
  }
  // Going through the property system runs set_property, so a current-bands entry also clears the
  // cached band array.
  g_object_set_property (G_OBJECT (record), pspec->name, &gvalue);
  g_value_unset (&gvalue);
  // Always gives TRUE and never sets an error: a refused value only warns, and the reading goes
  // on.
  return TRUE;
}

/* Beyond the state, a modem tells nothing meaningful before it registers
 * (failed, -1, included). */
static gboolean
registered (gpointer record)
{
  // Used as .present by every entry except the state. With a state below registered, the
  // dictionary carries the state alone.
  return priv_of (record)->state >= KX_MODEM_STATE_REGISTERED;
}

static gboolean
registered_in_cdma1x (gpointer record)
{
  // The SID and NID also need a non-zero CDMA1x registration state. A zero state leaves both out
  // even when the modem is registered.
  return registered (record) && priv_of (record)->cdma_cdma1x_registration_state != 0;
}

static GVariant *
write_state (gpointer record)
{
  // The gint32 state is written as "u". A failed state of -1 goes on the wire as 4294967295, and
  // read_property turns it back into -1.
  return g_variant_new_uint32 ((guint32) priv_of (record)->state);
}

static constexpr auto always = kx::FieldWhen::Always;

// The deprecated subscription state has no entry and is never written. As in the signal table, the
// entry order gives the key order: cdma-sid and cdma-nid come before the EV-DO state.
static const kx::RecordField fields[] = {
  { .key = "state", .kind = kx::FieldKind::Custom, .wire_type = "u", .write = write_state,
    .read = read_property<PROP_STATE> },
  /* The two variants go to their properties whatever their type; the
   * properties check it. */
  { .key = "signal-quality", .kind = kx::FieldKind::Variant, .offset = offsetof (Priv, signal_quality),
    .present = registered, .read = read_property<PROP_SIGNAL_QUALITY> },
  { .key = "current-bands", .kind = kx::FieldKind::Variant, .offset = offsetof (Priv, current_bands),
    .present = registered, .read = read_property<PROP_CURRENT_BANDS> },
  { .key = "access-technologies", .kind = kx::FieldKind::Uint32, .offset = offsetof (Priv, access_technologies),
    .when = always, .present = registered, .read = read_property<PROP_ACCESS_TECHNOLOGIES> },
  { .key = "m3gpp-registration-state", .kind = kx::FieldKind::Uint32,
    .offset = offsetof (Priv, m3gpp_registration_state), .when = always, .present = registered,
    .read = read_property<PROP_3GPP_REGISTRATION_STATE> },
  { .key = "m3gpp-operator-code", .kind = kx::FieldKind::Text, .offset = offsetof (Priv, m3gpp_operator_code),
    .present = registered, .read = read_property<PROP_3GPP_OPERATOR_CODE> },
  { .key = "m3gpp-operator-name", .kind = kx::FieldKind::Text, .offset = offsetof (Priv, m3gpp_operator_name),
    .present = registered, .read = read_property<PROP_3GPP_OPERATOR_NAME> },
  { .key = "cdma-cdma1x-registration-state", .kind = kx::FieldKind::Uint32,
    .offset = offsetof (Priv, cdma_cdma1x_registration_state), .present = registered,
    .read = read_property<PROP_CDMA_CDMA1X_REGISTRATION_STATE> },
  { .key = "cdma-sid", .kind = kx::FieldKind::Uint32, .offset = offsetof (Priv, cdma_sid),
    .unset = kx_cdma_id_unknown, .present = registered_in_cdma1x, .read = read_property<PROP_CDMA_SID> },
  { .key = "cdma-nid", .kind = kx::FieldKind::Uint32, .offset = offsetof (Priv, cdma_nid),
    .unset = kx_cdma_id_unknown, .present = registered_in_cdma1x, .read = read_property<PROP_CDMA_NID> },
  { .key = "cdma-evdo-registration-state", .kind = kx::FieldKind::Uint32,
    .offset = offsetof (Priv, cdma_evdo_registration_state), .present = registered,
    .read = read_property<PROP_CDMA_EVDO_REGISTRATION_STATE> },
};

// empty_gives_none is not set here, unlike the signal record, so an empty dictionary is not
// treated as no record in the way the signal header describes.
static const kx::RecordDesc desc = {
  .get_type = kx_simple_status_get_type,
  .fields = fields,
  .type_message = "Cannot create Simple status from dictionary: invalid variant type received",
  .value_type_message = "Invalid status dictionary, key '%s' has unexpected value type '%s'",
  .unknown_key_message = "Invalid status dictionary, unexpected key '%s'",
};

KXSimpleStatus *
kx_simple_status_new (void)
{
  return KX_SIMPLE_STATUS (g_object_new (KX_TYPE_SIMPLE_STATUS, NULL));
}

// Each getter returns the stored field as the enum or uint type shown. The last argument is the
// value it falls back to.
KX_RECORD_GETTER (kx_simple_status_get_state, KXSimpleStatus, KXModemState, state, KX_MODEM_STATE_UNKNOWN)
KX_RECORD_GETTER (kx_simple_status_get_access_technologies, KXSimpleStatus, KXModemAccessTechnology,
                  access_technologies, KX_MODEM_ACCESS_TECHNOLOGY_UNKNOWN)
KX_RECORD_GETTER (kx_simple_status_get_3gpp_registration_state, KXSimpleStatus, KXModem3gppRegistrationState,
                  m3gpp_registration_state, KX_MODEM_3GPP_REGISTRATION_STATE_UNKNOWN)
KX_RECORD_TEXT_GETTER (kx_simple_status_get_3gpp_operator_code, KXSimpleStatus, m3gpp_operator_code)
KX_RECORD_TEXT_GETTER (kx_simple_status_get_3gpp_operator_name, KXSimpleStatus, m3gpp_operator_name)
KX_RECORD_GETTER (kx_simple_status_get_cdma_cdma1x_registration_state, KXSimpleStatus, KXModemCdmaRegistrationState,
                  cdma_cdma1x_registration_state, KX_MODEM_CDMA_REGISTRATION_STATE_UNKNOWN)
KX_RECORD_GETTER (kx_simple_status_get_cdma_evdo_registration_state, KXSimpleStatus, KXModemCdmaRegistrationState,
                  cdma_evdo_registration_state, KX_MODEM_CDMA_REGISTRATION_STATE_UNKNOWN)
KX_RECORD_GETTER (kx_simple_status_get_cdma_sid, KXSimpleStatus, guint, cdma_sid, kx_cdma_id_unknown)
KX_RECORD_GETTER (kx_simple_status_get_cdma_nid, KXSimpleStatus, guint, cdma_nid, kx_cdma_id_unknown)

KXModem3gppSubscriptionState
kx_simple_status_get_3gpp_subscription_state (KXSimpleStatus *)
{
  // Matches get_property, which also reports unknown, since the setter ignores this state.
  return KX_MODEM_3GPP_SUBSCRIPTION_STATE_UNKNOWN;
}

guint
kx_simple_status_get_signal_quality (KXSimpleStatus *self, gboolean *recent)
{
  // A failed check, or a quality variant cleared to NULL, gives 0 and FALSE.
  guint quality = 0;
  gboolean is_recent = FALSE;

  if (Priv *priv = KX_RECORD_PRIV (self); priv && priv->signal_quality)
    g_variant_get (priv->signal_quality.get (), "(ub)", &quality, &is_recent);
  // recent may be NULL when the caller wants only the quality.
  if (recent)
    *recent = is_recent;
  return quality;
}

void
kx_simple_status_get_current_bands (KXSimpleStatus *self, const KXModemBand **bands, guint *n_bands)
{
  // On a failed check the function returns before checking or touching either output.
  Priv *priv = KX_RECORD_PRIV (self);
  if (!priv)
    return;
  KX_RETURN_IF_FAIL (bands != NULL);
  KX_RETURN_IF_FAIL (n_bands != NULL);

  // The array is built on the first call and reused until current-bands is set again. The returned
  // pointer points into it, so it is owned by the record and is valid only until that reset or
  // until finalization.
  if (!priv->current_bands_array)
    priv->current_bands_array.reset (kx_common_bands_variant_to_garray (priv->current_bands.get ()));
  *bands = reinterpret_cast<const KXModemBand *> (priv->current_bands_array.get ()->data);
  *n_bands = priv->current_bands_array.get ()->len;
}

// Both directions use desc, so every key read from a dictionary passes through read_property and
// the property system.
KX_RECORD_DICTIONARY_FUNCTIONS (kx_simple_status_get_dictionary, kx_simple_status_new_from_dictionary,
                                KXSimpleStatus, desc)
