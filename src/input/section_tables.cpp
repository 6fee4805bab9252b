#include "input/section_tables.h"

#include <algorithm>

#include "input/section_echo.h"
#include "input/section_records.h"
#include "input/section_refusals.h"

namespace keldan {
namespace {

constexpr int kUserDefinedType = 10;

// Checked once the whole table is echoed, so that the report shows the
// offending row: the cross-section count is known from the control line.
void checkCrossSectionNumbers(RunState& state) {
  const int sectionCount = std::min(state.Input.Control.CrossSectionCount, kMaxCrossSections);
  const int wallCount = state.Input.Control.WallSectionCount;
  for (int i = 0; i < wallCount; ++i) {
    const int number = state.Input.Sections.WallSections[static_cast<std::size_t>(i)].CrossSection;
    if (number < 1 || number > sectionCount) refuseCrossSectionNumber(state);
  }
}

bool isUserDefined(const CrossSection& s) {
  return s.NonlinearFlag != 0 && s.Groups.Type == kUserDefinedType;
}

// A user-defined section must name one of the sets that table 7 will hold;
// otherwise its stiffness would have no table. Checked after the echo of
// table 6, so that the report shows the section and its index.
void checkEiSetNumbers(RunState& state) {
  const int setCount = state.Input.Control.NonlinearEiSetCount;
  for (const CrossSection& s : definedCrossSections(state)) {
    const int set = s.Groups.O[3];
    if (isUserDefined(s) && (set < 1 || set > setCount)) refuseEiSetNumber(state);
  }
}

// The table each nonlinear section's stiffness follows: a user-defined
// section its set O4, every other nonlinear section the table of its first
// axial thrust (the thrusts beyond the first serve no computation). A
// section without a table keeps an empty one, and with it its previous EI.
void selectStiffnessTables(RunState& state) {
  SectionTables& tables = state.Input.Sections;
  const int setCount = std::min(state.Input.Control.NonlinearEiSetCount, kMaxEiSets);
  const int sectionCount = static_cast<int>(definedCrossSections(state).size());
  for (int k = 0; k < sectionCount; ++k) {
    CrossSection& s = tables.CrossSections[static_cast<std::size_t>(k)];
    s.EiTable = MomentCurvatureTable{};
    if (s.NonlinearFlag == 0) continue;
    const int set = s.Groups.O[3];
    if (isUserDefined(s)) {
      if (set >= 1 && set <= setCount) s.EiTable = tables.UserSets[static_cast<std::size_t>(set - 1)].Table;
    } else if (s.ThrustCount > 0) {
      s.EiTable = s.FirstThrustTable;
    }
  }
}

}  // namespace

void readWallSections(RunState& state) {
  const int count = state.Input.Control.WallSectionCount;
  refuseCountAboveCapacity(state, count, kMaxWallSections);
  FreeFormatReader& in = state.Files.Input;
  for (int i = 0; i < count; ++i) {
    WallSectionRow& row = state.Input.Sections.WallSections[static_cast<std::size_t>(i)];
    in.beginRecord();
    in.readReal(row.Top, "wall-section top");
    in.readReal(row.Bottom, "wall-section bottom");
    in.readInteger(row.CrossSection, "cross-section number");
    in.endRecord();
  }
  writeWallSectionEcho(state);
  checkCrossSectionNumbers(state);
}

// Each entry is cleared as a whole before it is read, names and codes
// included: an empty value in the input then reads as zero or blanks, never
// as a value left by an earlier problem.
void readCrossSections(RunState& state) {
  const int count = state.Input.Control.CrossSectionCount;
  refuseCountAboveCapacity(state, count, kMaxCrossSections);
  SectionTables& tables = state.Input.Sections;
  tables.CrossSectionsWritten = std::max(tables.CrossSectionsWritten, count);
  for (int k = 0; k < count; ++k) {
    static const CrossSection kCleared{};  // large: kept out of the stack
    CrossSection& section = state.Input.Sections.CrossSections[static_cast<std::size_t>(k)];
    section = kCleared;
    section.Name.fill(' ');
    section.ShapeName.fill(' ');
  }
  for (int k = 0; k < count; ++k) {
    readCrossSectionEntry(state, state.Input.Sections.CrossSections[static_cast<std::size_t>(k)]);
  }
  writeCrossSectionEcho(state);
  checkEiSetNumbers(state);
}

void readNonlinearEiTables(RunState& state) {
  const int setCount = state.Input.Control.NonlinearEiSetCount;
  if (setCount > 0) {
    refuseCountAboveCapacity(state, setCount, kMaxEiSets);
    readUserEiSets(state);
  }
  const int sectionCount = static_cast<int>(definedCrossSections(state).size());
  for (int k = 0; k < sectionCount; ++k) {
    readGeneratedEiGroup(state, state.Input.Sections.CrossSections[static_cast<std::size_t>(k)]);
  }
  writeEiTablesEcho(state);
  selectStiffnessTables(state);
}

}  // namespace keldan
