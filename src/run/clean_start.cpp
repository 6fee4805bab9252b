#include "run/clean_start.h"

#include <memory>

namespace keldan {
namespace {

// Value-initialises the part where it lives: the parts are megabytes of
// fixed arrays, too large for a temporary on the stack.
template <typename Part>
void clearInPlace(Part& part) {
  std::destroy_at(&part);
  std::construct_at(&part);
}

}  // namespace

// Every part of RunState but Files; a part added to RunState belongs here.
void clearRunTables(RunState& state) {
  clearInPlace(state.Run);
  clearInPlace(state.Labels);
  clearInPlace(state.Input);
  clearInPlace(state.Pressure);
  clearInPlace(state.PressureGeneration);
  clearInPlace(state.Curves);
  clearInPlace(state.CurveGeneration);
  clearInPlace(state.Wall);
}

}  // namespace keldan
