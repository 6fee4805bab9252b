#include "input/section_echo.h"

#include <string_view>

#include "input/section_echo_lines.h"
#include "output/field_writers.h"
#include "output/layout.h"

namespace keldan {
namespace {

constexpr int kManualLayout = 2;  // B2 / P3: the bars are listed one by one

using BarRecords = std::array<std::array<double, kBarValues>, kMaxRebars>;
static_assert(kMaxRebars == kMaxStrands, "rebars and strands share one echo");

// What differs between the rebar and the strand listing.
struct BarKind {
  std::string_view coordsLabel;   // label of the coordinate heading
  std::string_view rowLayout;     // start of a coordinate row, up to " : "
  std::string_view tableHeading;  // first heading text of the manual table
};

constexpr BarKind kRebarKind{"REINF. COORDS", "(5X, ' - REBAR ', I4, 7X, ' : ', $)", "  REBAR   "};
constexpr BarKind kStrandKind{"STRAND COORDS", "(5X, ' - STRAND ', I4, 6X, ' : ', $)", "  STRAND  "};

// Circular, rectangular or square layouts: two coordinates per bar (values 3 and 4).
void writeCoordinates(RunState& state, const BarKind& kind, const BarRecords& bars, int count) {
  OutputUnit& report = state.Files.Report;
  const UnitLabels& labels = state.Labels;
  writeLayout(report, "(5X, A, 7X, 1X, A2, 13X, 1X, A2)",
              {std::string_view(sectionLabel(kind.coordsLabel)), labels.LabelSectLen2, labels.LabelSectLen2});
  for (int k = 1; k <= count; ++k) {
    const auto& bar = bars[static_cast<std::size_t>(k - 1)];
    writeLayout(report, kind.rowLayout, {k});
    writeNumber(report, 13, 5, bar[2]);
    writeBlanks(report, 3);
    writeNumber(report, 13, 5, bar[3]);
    writeEndLine(report);
  }
}

// Manual layout: diameter, area, y and z per bar (values 2 to 5).
void writeManualTable(RunState& state, const BarKind& kind, const BarRecords& bars, int count) {
  OutputUnit& report = state.Files.Report;
  const UnitLabels& l = state.Labels;
  writeLayout(report, "(5X, A, 5X, 'DIAM ', A2, 6X, 'AREA ', A2, A2, A1, 6X, 'COORDY', A2, 6X, 'COORDZ', A2)",
              {kind.tableHeading, l.LabelSectLen2, l.LabelLen2, l.LabelPower, l.LabelSquare, l.LabelSectLen2,
               l.LabelSectLen2});
  for (int k = 1; k <= count; ++k) {
    const auto& bar = bars[static_cast<std::size_t>(k - 1)];
    writeBlanks(report, 5);
    writeInteger(report, 5, k);
    for (std::size_t v = 1; v < kBarValues; ++v) {
      writeBlanks(report, 3);
      writeNumber(report, 13, 5, bar[v]);
    }
    writeEndLine(report);
  }
}

// The bars of one section and how they are laid out.
struct BarListing {
  const BarKind& kind;
  std::string_view layoutLabel;  // "REINF. LAYOUT" or "STRAND LAYOUT"
  std::string_view layoutWord;   // " CIRCULAR    " ...; empty for an unknown code
  bool manual;                   // listed one by one with diameter and area
  double cover;                  // cover of a circular, rectangular or square layout
  const BarRecords& bars;
  int count;
};

// A layout code outside the known ones shows no layout word and lists its
// bars with coordinates, as every layout but the manual one does.
void writeLayoutAndBars(RunState& state, const BarListing& listing) {
  writeChoiceLine(state, listing.layoutLabel, listing.layoutWord);
  if (listing.manual) {
    writeManualTable(state, listing.kind, listing.bars, listing.count);
    return;
  }
  writeValueLine(state, "COVER", listing.cover, SectionUnit::Length);
  writeCoordinates(state, listing.kind, listing.bars, listing.count);
}

std::string_view rebarLayoutWord(int layout) {
  switch (layout) {
    case 0: return " CIRCULAR    ";
    case 1: return " RECTANGULAR ";
    case kManualLayout: return " MANUAL      ";
    default: return {};
  }
}

std::string_view strandLayoutWord(int layout) {
  switch (layout) {
    case 0: return " CIRCULAR    ";
    case 1: return " SQUARE      ";
    case kManualLayout: return " MANUAL      ";
    default: return {};
  }
}

}  // namespace

void writeRebarEcho(RunState& state, const CrossSection& s) {
  const NonlinearGroups& g = s.Groups;
  const int count = g.B[4];
  const int layout = g.B[1];
  const bool manual = layout == kManualLayout;
  if (count > 0) {
    writeCountLine(state, "NUMBER REBARS", count);
    if (!manual) {
      writeValueLine(state, "DIAMETER REINF.", g.R[1], SectionUnit::Length);
      writeValueLine(state, "AREA REINFORCEMENT", g.R[0], SectionUnit::Area);
    }
    writeValueLine(state, "ES REINFORCEMENT", g.R[3], SectionUnit::Stress);
    writeValueLine(state, "FY REINFORCEMENT", g.R[4], SectionUnit::Stress);
    writeLayoutAndBars(
        state, {kRebarKind, "REINF. LAYOUT", rebarLayoutWord(layout), manual, g.R[2], s.Rebars, count});
  }
  writeValueLine(state, "EQ. YOUNG MODULUS", s.Property[17], SectionUnit::Stress);
}

void writeStrandEcho(RunState& state, const CrossSection& s) {
  const NonlinearGroups& g = s.Groups;
  const int count = g.P[4];
  const int layout = g.P[2];
  const bool manual = layout == kManualLayout;
  if (count > 0) {
    writeCountLine(state, "NUMBER STRANDS", count);
    if (!manual) {
      writeValueLine(state, "DIAMETER STRAND", g.W[0], SectionUnit::Length);
      writeValueLine(state, "AREA STRAND", g.W[1], SectionUnit::Area);
    }
    writeValueLine(state, "FU STRAND", g.W[3], SectionUnit::Stress);
    writeValueLine(state, "INITIAL PRESS. FORCE", g.W[4], SectionUnit::Force);
    writeLayoutAndBars(
        state, {kStrandKind, "STRAND LAYOUT", strandLayoutWord(layout), manual, g.W[2], s.Strands, count});
  }
  writeValueLine(state, "EQ. YOUNG MODULUS", s.Property[17], SectionUnit::Stress);
}

}  // namespace keldan
