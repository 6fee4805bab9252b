// Problems whose pressure diagram cannot be drawn: each writes its line to
// the report (after two empty lines) and ends the run through its normal
// closing, before the hand-off file is touched.
#ifndef KELDAN_PRESSURE_DIAGRAM_REFUSALS_H
#define KELDAN_PRESSURE_DIAGRAM_REFUSALS_H

#include <cstdint>

#include "keldan/state/unit_labels.h"
#include "keldan/state/wall_state.h"
#include "keldan/files/output_unit.h"

namespace keldan {

// The soil profile ends above the wall tip, so the diagram would not reach
// the depth the wall analysis reads down to.
[[noreturn]] void stopProfileAboveTip(OutputUnit& report, const UnitLabels& labels, int32_t unitCode,
                                      double profileBottom, double wallLength);

// The apparent-pressure peak would divide by zero: a free height of zero with
// one support, or supports for which the equivalent height vanishes.
[[noreturn]] void stopApparentPeakUndefined(OutputUnit& report, const UnitLabels& labels, int32_t unitCode,
                                            double H, const SupportValues& support);

}  // namespace keldan

#endif
