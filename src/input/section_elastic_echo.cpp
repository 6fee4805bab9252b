/*
 * Writes the lines of one elastic cross section after its name line: the ELASTIC line, a shape
 * text chosen by ElasticType (and by AiscFamily for AISC shapes), a TOP/BOTTOM heading for tapered
 * sections, the dimension lines of that shape, and the Young modulus last. Dimension lines come
 * from small label-and-column tables. DimensionWriter reads the top value at a property column and
 * the bottom value 18 columns further on, and prints one or both depending on TaperedFlag.
 */
#include "input/section_echo.h"

#include <array>
#include <span>
#include <string_view>

#include "input/section_echo_lines.h"
#include "output/layout.h"

namespace keldan {
namespace {

// Values match the ElasticType read from input: kGeneral is 0 and the others follow as 1 to 6.
enum ElasticType { kGeneral = 0, kCircularPipe, kRectangularPipe, kISection, kHSection, kAisc, kSheetPiling };

// Families above this one are pipes (PIPE, and plain shapes numbered above it).
constexpr int kLastNonPipeFamily = 11;

// A dimension line: its label and its top property column.
struct Dimension {
  // Label text, cut to 20 characters by SectionLabel.
  std::string_view label;
  // Index of the top value in Property; the bottom value is at column + 18.
  int column;
};

constexpr std::array<Dimension, 1> kGeneralLines{{{"EQUIVALENT DIAMETER", 1}}};
constexpr std::array<Dimension, 2> kCircularPipeLines{{{"EXTERNAL DIAMETER", 1}, {"INTERNAL DIAMETER", 2}}};
constexpr std::array<Dimension, 5> kRectangularPipeLines{{{"EQUIVALENT DIAMETER", 1},
                                                          {"EXTERNAL WIDTH", 3},
                                                          {"EXTERNAL DEPTH", 4},
                                                          {"INTERNAL WIDTH", 5},
                                                          {"INTERNAL DEPTH", 6}}};
constexpr std::array<Dimension, 5> kIhLines{{{"EQUIVALENT DIAMETER", 1},
                                             {"EXTERNAL WIDTH", 3},
                                             {"EXTERNAL DEPTH", 4},
                                             {"FLANGE THICKNESS", 7},
                                             {"WEB THICKNESS", 8}}};
// No diameter entry here: writeAiscLines writes the AISC diameter line itself before these four.
constexpr std::array<Dimension, 4> kAiscShapeLines{
    {{"EXTERNAL WIDTH", 3}, {"EXTERNAL DEPTH", 4}, {"FLANGE THICKNESS", 7}, {"WEB THICKNESS", 8}}};
constexpr std::array<Dimension, 3> kSheetPilingLines{{{"WIDTH", 3}, {"DEPTH", 4}, {"WEB THICKNESS", 8}}};

std::string_view aiscTypeText(int family) {
  // Families 4 to 10, and any above 12, get the generic AISC text.
  switch (family) {
    case 0: return " AISC SECTION (W) ";
    case 1: return " AISC SECTION (M) ";
    case 2: return " AISC SECTION (S) ";
    case 3: return " AISC SECTION (HP)";
    case 11: return " AISC SECTION (HSS) ";
    case 12: return " AISC SECTION (PIPE)";
    default: return " AISC SECTION       ";
  }
}

// An elastic type outside 0..6 has no type line and no dimension lines: only
// its modulus is shown, as the engine knows nothing else about its shape.
std::string_view elasticTypeText(const CrossSection& section) {
  switch (section.ElasticType) {
    case kGeneral: return " GENERAL SECTION  ";
    case kCircularPipe: return " CIRCULAR PIPE    ";
    case kRectangularPipe: return " RECTANGULAR PIPE ";
    case kISection: return " I SECTION        ";
    case kHSection: return " H SECTION        ";
    case kAisc: return aiscTypeText(section.AiscFamily);
    case kSheetPiling: return " SHEET PILING     ";
    // An empty view tells writeElasticSectionEcho to leave out the type line.
    default: return {};
  }
}

// Writes value lines in the form the section calls for: one value, or the
// top and bottom values of a tapered section.
class DimensionWriter {
 public:
  // tapered_ is fixed once, so every line of the section uses the same one- or two-value form.
  DimensionWriter(RunState& state, const CrossSection& section)
      : state_(state), section_(section), tapered_(section.TaperedFlag > 0) {}

  void column(std::string_view label, int topColumn, SectionUnit unit = SectionUnit::Length) {
    const auto top = static_cast<std::size_t>(topColumn);
    // Example: column 3 (external width) reads Property[3] as top and Property[21] as bottom.
    values(label, section_.Property[top], section_.Property[top + 18], unit);
  }
  void columns(std::span<const Dimension> lines) {
    for (const Dimension& line : lines) column(line.label, line.column);
  }
  void values(std::string_view label, double top, double bottom, SectionUnit unit) {
    if (tapered_) {
      writeTopBottomLine(state_, label, top, bottom, unit);
    } else {
      writeValueLine(state_, label, top, unit);
    }
  }

 private:
  RunState& state_;
  const CrossSection& section_;
  bool tapered_;
};

// An AISC pipe has one wall thickness (E5); a tapered one shows it at both ends.
void writeAiscLines(RunState& state, const CrossSection& section, DimensionWriter& dims) {
  writeNameLine(state, "AISC SECTION NAME", section.ShapeName);
  // DiameterLabel changes only the label; the value is column 1 either way.
  dims.column(section.DiameterLabel == 0 ? "EQUIVALENT DIAMETER" : "EXTERNAL DIAMETER", 1);
  // Families 0 to 11 get width, depth and thickness lines; 12 and above get the pipe lines.
  if (section.AiscFamily <= kLastNonPipeFamily) {
    dims.columns(kAiscShapeLines);
  } else {
    dims.column("INTERNAL DIAMETER", 2);
    dims.values("THICKNESS", section.AiscThickness, section.AiscThickness, SectionUnit::Length);
  }
}

void writeTypeLines(RunState& state, const CrossSection& section, DimensionWriter& dims) {
  switch (section.ElasticType) {
    case kGeneral: dims.columns(kGeneralLines); return;
    case kCircularPipe: dims.columns(kCircularPipeLines); return;
    case kRectangularPipe: dims.columns(kRectangularPipeLines); return;
    case kISection:
    case kHSection: dims.columns(kIhLines); return;
    case kAisc: writeAiscLines(state, section, dims); return;
    case kSheetPiling:
      writeNameLine(state, "SECTION NAME", section.ShapeName);
      dims.columns(kSheetPilingLines);
      return;
    default: return;
  }
}

}  // namespace

void writeElasticSectionEcho(RunState& state, const CrossSection& section) {
  OutputUnit& report = state.Files.Report;
  writeLayout(report, "(5X, A, ' ELASTIC')", {std::string_view(sectionLabel("TYPE"))});
  const std::string_view typeText = elasticTypeText(section);
  if (!typeText.empty()) writeTypeLine(state, typeText);
  // Only a tapered section gets this heading, since only its value lines carry two values.
  if (section.TaperedFlag > 0) {
    writeLayout(report, "(5X, ' TAPERED SECTION       ', '         TOP                  BOTTOM')");
  }
  DimensionWriter dims(state, section);
  writeTypeLines(state, section, dims);
  // Young modulus is column 17, so a tapered section's bottom modulus comes from column 35.
  dims.column("YOUNG MODULUS", 17, SectionUnit::Stress);
}

}  // namespace keldan
