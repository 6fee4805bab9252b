#include "run/clean_start.h"

#include <algorithm>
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

// The cross sections and EI sets are two thirds of the run's tables, and a
// run uses the first few: only the entries that the problems of the last run
// wrote are cleared, the others are still as the process created them.
void clearSectionTables(SectionTables& tables) {
  static const CrossSection kClearedSection{};  // large: kept out of the stack
  static const UserEiSet kClearedSet{};
  const int sections = std::clamp(tables.CrossSectionsWritten, 0, kMaxCrossSections);
  const int sets = std::clamp(tables.UserSetsWritten, 0, kMaxEiSets);
  std::fill_n(tables.CrossSections.begin(), sections, kClearedSection);
  std::fill_n(tables.UserSets.begin(), sets, kClearedSet);
  tables.WallSections = {};
  tables.UnusedU1 = 0;
  tables.CrossSectionsWritten = 0;
  tables.UserSetsWritten = 0;
}

void clearProblemInput(ProblemInput& input) {
  clearInPlace(input.Control);
  clearInPlace(input.Geometry);
  clearInPlace(input.SpecPoints);
  clearSectionTables(input.Sections);
  clearInPlace(input.Soil);
}

}  // namespace

// Every part of RunState but Files; a part added to RunState belongs here,
// and one added to ProblemInput or SectionTables in the functions above.
void clearRunTables(RunState& state) {
  clearInPlace(state.Run);
  clearInPlace(state.Labels);
  clearProblemInput(state.Input);
  clearInPlace(state.Pressure);
  clearInPlace(state.PressureGeneration);
  clearInPlace(state.Curves);
  clearInPlace(state.CurveGeneration);
  clearInPlace(state.Wall);
}

}  // namespace keldan
