#include "keldan/state/unit_labels.h"

// Placeholder until the unit labels are written.
namespace keldan {
void SetUnitLabels(UnitLabels&, int) {}
}  // namespace keldan
