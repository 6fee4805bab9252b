#include "input/section_echo.h"

#include <algorithm>

#include "output/field_writers.h"
#include "output/layout.h"

namespace keldan {
namespace {

constexpr int kUserDefinedType = 10;

bool isUserDefined(const CrossSection& s) {
  return s.NonlinearFlag != 0 && s.Groups.Type == kUserDefinedType;
}
bool isGenerated(const CrossSection& s) { return s.NonlinearFlag != 0 && s.Groups.Type != kUserDefinedType; }

template <typename Predicate>
bool anySection(const RunState& state, Predicate matches) {
  for (const CrossSection& s : definedCrossSections(state)) {
    if (matches(s)) return true;
  }
  return false;
}

// One table. The heading and the unit line are written as their texts run,
// without spacing of their own; the rows give the point number as an
// integer of width 5 and curvature, moment and EI as numbers of width 13.
// A point of zero (or negative) curvature has no EI: its row ends after the moment.
void writeEiTable(RunState& state, int setNumber, double thrust, const MomentCurvatureTable& table) {
  OutputUnit& report = state.Files.Report;
  const UnitLabels& l = state.Labels;
  writeLayout(report, "('   SET          =  ', I5)", {setNumber});
  writeLayout(report, "('   AXIAL THRUST =  ', F10.4, 2X, A4)", {thrust, l.LabelForce4});
  writeLayout(report, "('   N  ', ' CURVATURE ', ' MOMENT ', '   EI   ')");
  writeLayout(report, "('RAD/', A2, A4, '-', A2, A4, '-', A2, '**2')",
              {l.LabelLen2, l.LabelForce4, l.LabelLen2, l.LabelForce4, l.LabelLen2});
  for (int j = 0; j < table.PointCount; ++j) {
    const double moment = table.Moment[static_cast<std::size_t>(j)];
    const double curvature = table.Curvature[static_cast<std::size_t>(j)];
    writeInteger(report, 5, j + 1);
    writeNumber(report, 13, 5, curvature);
    writeNumber(report, 13, 5, moment);
    if (curvature > 0.0) writeNumber(report, 13, 5, moment / curvature);
    writeEndLine(report);
  }
}

// Set k is shown when cross section k (not the section that uses the set) is
// a user-defined section; a set number beyond the cross sections is not shown.
void writeUserSets(RunState& state) {
  const auto sections = definedCrossSections(state);
  const int setCount = std::min(state.Input.Control.NonlinearEiSetCount, kMaxEiSets);
  writeLayout(state.Files.Report, "(/, '     * USER DEFINED NONLINEAR EI *')");
  for (int k = 1; k <= setCount; ++k) {
    const auto index = static_cast<std::size_t>(k - 1);
    if (index >= sections.size() || !isUserDefined(sections[index])) continue;
    const UserEiSet& set = state.Input.Sections.UserSets[index];
    writeEiTable(state, k, set.Thrust, set.Table);
  }
}

// The first axial thrust of every other nonlinear section, numbered by its section.
void writeGeneratedTables(RunState& state) {
  const auto sections = definedCrossSections(state);
  writeLayout(state.Files.Report, "(/, '     * INTERNALLY GENERATED NONLINEAR EI *')");
  for (std::size_t i = 0; i < sections.size(); ++i) {
    if (!isGenerated(sections[i])) continue;
    writeEiTable(state, static_cast<int>(i) + 1, sections[i].Generated[0].Thrust, sections[i].FirstThrustTable);
  }
}

}  // namespace

void writeEiTablesEcho(RunState& state) {
  if (anySection(state, isUserDefined)) writeUserSets(state);
  if (anySection(state, isGenerated)) writeGeneratedTables(state);
}

}  // namespace keldan
