/*
 * Writes the echo of table 5 to the report: a heading, a unit-label row, then one line per wall
 * section numbered from 1, then a blank line.
 */
#include "input/section_echo.h"

#include "output/field_writers.h"
#include "output/layout.h"

namespace keldan {

void writeWallSectionEcho(RunState& state) {
  OutputUnit& report = state.Files.Report;
  const UnitLabels& labels = state.Labels;
  writeLayout(report, "(/, 5X, '* WALL SECTIONS *')");
  writeLayout(report, "(/, 5X, '  SECT', 9X, ' TOP ', 7X, 'BOTTOM', 5X, 'SECTION')");
  writeLayout(report, "(21X, A2, 12X, A2)", {labels.LabelLongLen8B, labels.LabelLongLen8B});
  const int count = state.Input.Control.WallSectionCount;
  for (int i = 0; i < count; ++i) {
    const WallSectionRow& row = state.Input.Sections.WallSections[static_cast<std::size_t>(i)];
    // Each field writer leaves the line open, so writeEndLine closes it. For example, the row
    // sections are 5 blanks and I5, then top and bottom at 14 columns and 5 significant digits
    // each.
    writeBlanks(report, 5);
    writeInteger(report, 5, i + 1);
    writeBlanks(report, 1);
    writeNumber(report, 14, 5, row.Top);
    writeNumber(report, 14, 5, row.Bottom);
    writeBlanks(report, 3);
    writeInteger(report, 5, row.CrossSection);
    writeEndLine(report);
  }
  writeLayout(report, "(' ')");
}

}  // namespace keldan
