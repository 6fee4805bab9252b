/*
 * Builds the labelled report lines of the cross-section echo. Each line is five blanks and a
 * 23-character SectionLabel, then its fields. The value, top-bottom and count lines keep the
 * record open with '$', add fields piece by piece and close with writeEndLine. The name, type and
 * choice lines are each written by one layout. writeSectionUnit adds the unit texts from
 * state.Labels at the current position.
 */
#include "input/section_echo_lines.h"

#include <algorithm>

#include "output/field_writers.h"
#include "output/layout.h"

namespace keldan {
namespace {

std::string_view shownName(const SectionName& name) { return std::string_view(name.data(), name.size()); }

}  // namespace

SectionLabel::SectionLabel(std::string_view text) {
  // Blanks go in first so a short text is padded: "TYPE" fills indices 1..4 and leaves 5..20
  // blank.
  chars_.fill(' ');
  const std::string_view shown = text.substr(0, kTextWidth);
  // Text starts at index 1, so index 0 stays a blank; substr has already cut it to 20 characters.
  std::copy(shown.begin(), shown.end(), chars_.begin() + 1);
  // Index 21 is always the colon and index 22 stays blank, even for a 20-character text.
  chars_[1 + kTextWidth] = ':';
}

void writeSectionUnit(RunState& state, SectionUnit unit) {
  OutputUnit& report = state.Files.Report;
  const UnitLabels& labels = state.Labels;
  switch (unit) {
    // writeTopBottomLine calls this without a check, so None must write nothing.
    case SectionUnit::None: return;
    case SectionUnit::Length: writeText2(report, labels.LabelSectLen2); return;
    case SectionUnit::Area:
      writeText2(report, labels.LabelLen2);
      writeText2(report, labels.LabelPower);
      writeText1(report, labels.LabelSquare);
      return;
    // Stress is built as force / length squared from five label slots.
    case SectionUnit::Stress:
      writeText3(report, labels.LabelForce3B);
      writeText1(report, labels.LabelSlash);
      writeText2(report, labels.LabelLen2);
      writeText2(report, labels.LabelPower);
      writeText1(report, labels.LabelSquare);
      return;
    case SectionUnit::Force: writeText3(report, labels.LabelForce3B); return;
  }
}

void writeValueLine(RunState& state, std::string_view text, double value, SectionUnit unit) {
  OutputUnit& report = state.Files.Report;
  writeLayout(report, "(5X, A, $)", {std::string_view(sectionLabel(text))});
  // Width 13 with 5 decimals, the same field the top-bottom line uses for both values.
  writeNumber(report, 13, 5, value);
  if (unit != SectionUnit::None) {
    writeBlanks(report, 1);
    writeSectionUnit(state, unit);
  }
  writeEndLine(report);
}

void writeTopBottomLine(RunState& state, std::string_view text, double top, double bottom, SectionUnit unit) {
  OutputUnit& report = state.Files.Report;
  writeLayout(report, "(5X, A, $)", {std::string_view(sectionLabel(text))});
  writeNumber(report, 13, 5, top);
  writeBlanks(report, 1);
  writeSectionUnit(state, unit);
  writeBlanks(report, 7);
  writeNumber(report, 13, 5, bottom);
  writeBlanks(report, 1);
  writeSectionUnit(state, unit);
  writeEndLine(report);
}

void writeCountLine(RunState& state, std::string_view text, int count) {
  OutputUnit& report = state.Files.Report;
  writeLayout(report, "(5X, A, $)", {std::string_view(sectionLabel(text))});
  writeInteger(report, 13, count);
  writeEndLine(report);
}

void writeNameLine(RunState& state, std::string_view text, const SectionName& name) {
  // shownName passes the whole name buffer, trailing blanks included; the A32 field decides what
  // appears.
  writeLayout(state.Files.Report, "(5X, A, A32)", {std::string_view(sectionLabel(text)), shownName(name)});
}

void writeTypeLine(RunState& state, std::string_view typeText) {
  writeLayout(state.Files.Report, "(5X, ' CROSS SECTION TYPE  :', A)", {typeText});
}

void writeChoiceLine(RunState& state, std::string_view text, std::string_view choice) {
  // The 5X puts five blanks between the label's trailing blank and the choice word.
  writeLayout(state.Files.Report, "(5X, A, 5X, A)", {std::string_view(sectionLabel(text)), choice});
}

}  // namespace keldan
