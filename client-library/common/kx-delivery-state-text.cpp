/*
 * Names a delivery-state number for display: values above 255 become "unknown", values inside one
 * of the reserved or SC-specific ranges get that range's name, and all others go to the
 * enumeration's own nick lookup.
 */
#include "kx-enums.h"

namespace {

/* TP-Status ranges that have no enumeration value of their own. */
struct DeliveryStateRange {
  guint       first;
  guint       last;
  const char *text;
};

} // namespace

static constexpr DeliveryStateRange delivery_state_ranges[] = {
  { 3, 15, "completed-reason-reserved" },
  { 16, 31, "completed-sc-specific-reason" },
  { 38, 47, "temporary-error-reason-reserved" },
  { 48, 63, "temporary-error-sc-specific-reason" },
  { 74, 79, "error-reason-reserved" },
  { 80, 95, "error-sc-specific-reason" },
  { 102, 111, "temporary-fatal-error-reason-reserved" },
  { 112, 127, "temporary-fatal-error-sc-specific-reason" },
  { 128, 255, "unknown-reason-reserved" },
};

const char *
kx_sms_delivery_state_get_string_extended (guint delivery_state)
{
  /* The CDMA values above 255 are not TP-Status octets. */
  if (delivery_state > 255)
    return "unknown";
  // The ranges do not overlap, so their order does not matter; for example 20 falls in 16 to 31
  // and reads "completed-sc-specific-reason".
  for (const DeliveryStateRange &range : delivery_state_ranges)
    if (delivery_state >= range.first && delivery_state <= range.last)
      return range.text;
  return kx_sms_delivery_state_get_string ((KXSmsDeliveryState) delivery_state);
}
