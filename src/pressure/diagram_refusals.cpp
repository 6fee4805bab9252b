/*
 * Writes the report line for a pressure diagram that cannot be drawn, then throws RunEndsEarly.
 * Every depth first passes through shown(): unit code 1 prints it in feet with the long label, and
 * any other code prints it unchanged with the short label. Each depth is printed as 1P E10.3
 * followed by an A3 label.
 */
#include "pressure/diagram_refusals.h"

#include "base/constants.h"
#include "base/run_events.h"
#include "output/layout.h"

namespace keldan {
namespace {

// Depths are shown as the wall echo shows them: feet in English units.
struct ShownDepth {
  double value;
  std::string_view label;
};

ShownDepth shown(const UnitLabels& labels, int32_t unitCode, double depth) {
  // Depths come in the small length unit, inches for code 1; for example, 240 shows as 20 ft.
  if (unitCode == 1) return {depth / kInchesPerFoot, labels.LabelLongLen8};
  return {depth, labels.LabelLen3};
}

}  // namespace

void stopProfileAboveTip(OutputUnit& report, const UnitLabels& labels, int32_t unitCode, double profileBottom,
                         double wallLength) {
  const ShownDepth bottom = shown(labels, unitCode, profileBottom);
  const ShownDepth tip = shown(labels, unitCode, wallLength);
  writeLayout(report,
              "(/, /, '     ERROR STOP -- SOIL PROFILE ENDS AT ', 1P, E10.3, A3, "
              "' ABOVE THE WALL TIP AT ', E10.3, A3)",
              {bottom.value, bottom.label, tip.value, tip.label});
  // The line is written before the throw, so the report holds it when the run unwinds.
  throw RunEndsEarly{};
}

void stopApparentPeakUndefined(OutputUnit& report, const UnitLabels& labels, int32_t unitCode, double H,
                               const SupportValues& support) {
  const ShownDepth height = shown(labels, unitCode, H);
  // One support divides by 2H, so only H is shown; with more supports, D1 and DN are also shown as
  // the terms of the vanishing divisor.
  if (support.na == 1) {
    writeLayout(report,
                "(/, /, '     ERROR STOP -- NO APPARENT PRESSURE FOR A FREE HEIGHT OF ', 1P, E10.3, A3)",
                {height.value, height.label});
  } else {
    const ShownDepth upper = shown(labels, unitCode, support.d1);
    const ShownDepth lower = shown(labels, unitCode, support.dn);
    writeLayout(report,
                "(/, /, '     ERROR STOP -- NO APPARENT PRESSURE: H - ((H - DN) + D1)/3 IS ZERO FOR H =', "
                "1P, E10.3, A3, ', D1 =', E10.3, A3, ', DN =', E10.3, A3)",
                {height.value, height.label, upper.value, upper.label, lower.value, lower.label});
  }
  throw RunEndsEarly{};
}

}  // namespace keldan
