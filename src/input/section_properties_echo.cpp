#include "input/section_echo.h"

#include "output/field_writers.h"
#include "output/layout.h"

namespace keldan {
namespace {

constexpr int kUserDefinedType = 10;

bool anySection(const RunState& state, bool nonlinear) {
  for (const CrossSection& s : definedCrossSections(state)) {
    if ((s.NonlinearFlag != 0) == nonlinear) return true;
  }
  return false;
}

// The block title sits behind five blanks of its own; the column heading
// starts at the margin, which brings its two unit texts over the right ends
// of the diameter and inertia fields of the rows.
void writeBlockHeading(RunState& state, std::string_view title) {
  const UnitLabels& l = state.Labels;
  writeLayout(state.Files.Report, "(/, 5X, A, /)", {title});
  writeLayout(state.Files.Report, "('  SECT', 11X, 'DIAM,', A2, 5X, '  I,', A2, A2, A1)",
              {l.LabelSectLen2, l.LabelSectLen2, l.LabelPower, l.LabelFourth});
}

void writeElasticRows(RunState& state, int number, const CrossSection& s) {
  OutputUnit& report = state.Files.Report;
  const bool tapered = s.TaperedFlag > 0;
  writeBlanks(report, 5);
  writeInteger(report, 5, number);
  writeBlanks(report, 1);
  if (tapered) writeLayout(report, "(1X, 'TOP', $)");
  writeBlanks(report, 1);
  writeNumber(report, 14, 5, s.Property[1]);
  writeNumber(report, 14, 5, s.Property[12]);
  writeEndLine(report);
  if (!tapered) return;
  writeLayout(report, "(12X, 'BOT', 1X, $)");
  writeNumber(report, 14, 5, s.Property[19]);
  writeNumber(report, 14, 5, s.Property[30]);
  writeEndLine(report);
}

// A user-defined section shows column 11 as its moment of inertia when O3
// is 0; every other nonlinear section shows 0.
void writeNonlinearRow(RunState& state, int number, const CrossSection& s) {
  OutputUnit& report = state.Files.Report;
  const bool showsColumn11 = s.Groups.Type == kUserDefinedType && s.Groups.O[2] == 0;
  writeBlanks(report, 5);
  writeInteger(report, 5, number);
  writeBlanks(report, 6);
  writeNumber(report, 14, 5, s.Property[1]);
  writeNumber(report, 14, 5, showsColumn11 ? s.Property[11] : 0.0);
  writeEndLine(report);
}

}  // namespace

void writeSectionPropertiesEcho(RunState& state) {
  writeLayout(state.Files.Report, "(/, /, '     * CROSS SECTIONS PROPERTIES *')");
  const auto sections = definedCrossSections(state);
  if (anySection(state, false)) {
    writeBlockHeading(state, "         ELASTIC SECTIONS         ");
    for (std::size_t k = 0; k < sections.size(); ++k) {
      if (sections[k].NonlinearFlag == 0) writeElasticRows(state, static_cast<int>(k) + 1, sections[k]);
    }
  }
  if (anySection(state, true)) {
    writeBlockHeading(state, "         NONLINEAR SECTIONS       ");
    for (std::size_t k = 0; k < sections.size(); ++k) {
      if (sections[k].NonlinearFlag != 0) writeNonlinearRow(state, static_cast<int>(k) + 1, sections[k]);
    }
  }
}

}  // namespace keldan
