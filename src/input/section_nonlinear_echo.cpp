/*
 * Writes the lines of one nonlinear cross section after its name line. Groups.Type picks a type
 * text and then which line groups follow, always in this order: concrete shape and strength,
 * casing and embedded steel for cased shafts, steel shape, steel moduli, rebars, confinement,
 * strands, and for user-defined EI the diameter and set index. Values come from the input groups
 * Q, M, S, T, V, B and O, read through 1-based helpers, so q(s, 3) is Q3 and m(s, 2) is M2.
 */
#include "input/section_echo.h"

#include <string_view>

#include "input/section_echo_lines.h"
#include "output/layout.h"

namespace keldan {
namespace {

// Numbering starts at 1 to match Groups.Type; kUserDefined is 10, the value the EI and properties
// echoes also test.
enum NonlinearType {
  kRectangularPile = 1,
  kRoundShaft,
  kCasedShaft,
  kRoundPrestressed,
  kSquarePrestressed,
  kOctagonalPrestressed,
  kSteelPipe,
  kSteelIh,
  kSteelAisc,
  kUserDefined
};

// Codes of S1, the steel section set inside a cased shaft.
enum EmbeddedSteel { kNoSteel = 0, kSteelPipeInside, kSteelIhInside, kSteelAiscInside };

constexpr int kLastNonPipeFamily = 11;  // AISC families above it are pipes

// Group members are named as in the input (Q1 is Q(1)).
double q(const CrossSection& s, int k) { return s.Groups.Q[static_cast<std::size_t>(k - 1)]; }
double m(const CrossSection& s, int k) { return s.Groups.M[static_cast<std::size_t>(k - 1)]; }
int steel(const CrossSection& s, int k) { return s.Groups.S[static_cast<std::size_t>(k - 1)]; }
bool isH(const CrossSection& s) { return steel(s, 2) == 1; }  // S2: 1 H, anything else I

// A type outside 1..10 has no type line and no further lines.
std::string_view nonlinearTypeText(const CrossSection& s) {
  switch (s.Groups.Type) {
    case kRectangularPile: return " RECTANGULAR CONCRETE PILE  ";
    case kRoundShaft: return " ROUND CONCRETE SHAFT       ";
    case kCasedShaft: return " ROUND CONC. SHAFT, CASING (AND STEEL SECTION)";
    case kRoundPrestressed: return " ROUND PRESTRESSED PILE     ";
    case kSquarePrestressed: return " SQUARE PRESTRESSED PILE    ";
    case kOctagonalPrestressed: return " OCTOGONAL PRESTRESSED PILE ";
    case kSteelPipe: return " STEEL PIPE PILE            ";
    case kSteelIh: return isH(s) ? " STEEL H SECTION PILE       " : " STEEL I SECTION PILE       ";
    case kSteelAisc: return " STEEL AISC SECTION PILE    ";
    case kUserDefined: return " USER DEFINED EI            ";
    default: return {};
  }
}

void length(RunState& state, std::string_view label, double value) {
  writeValueLine(state, label, value, SectionUnit::Length);
}
void stress(RunState& state, std::string_view label, double value) {
  writeValueLine(state, label, value, SectionUnit::Stress);
}

void writeConcreteShape(RunState& state, const CrossSection& s) {
  // Column 1 is shown as the equivalent diameter for the rectangular, square and octagonal piles.
  const double diameter = s.Property[1];
  switch (s.Groups.Type) {
    case kRectangularPile:
      length(state, "EQUIVALENT DIAMETER", diameter);
      length(state, "EXTERNAL WIDTH", q(s, 1));
      length(state, "EXTERNAL DEPTH", q(s, 2));
      break;
    case kRoundShaft: length(state, "EXTERNAL DIAMETER", q(s, 3)); break;
    case kCasedShaft: length(state, "CONCRETE DIAMETER", q(s, 3)); break;
    case kRoundPrestressed:
      length(state, "EXTERNAL DIAMETER", q(s, 3));
      length(state, "VOID DIAMETER", q(s, 4));
      break;
    case kSquarePrestressed:
      length(state, "EQUIVALENT DIAMETER", diameter);
      length(state, "EXTERNAL WIDTH", q(s, 1));
      length(state, "CORNER CHAMFER", q(s, 5));
      length(state, "VOID DIAMETER", q(s, 4));
      break;
    case kOctagonalPrestressed:
      length(state, "EQUIVALENT DIAMETER", diameter);
      length(state, "EXTERNAL WIDTH", q(s, 1));
      length(state, "VOID DIAMETER", q(s, 4));
      break;
    // Steel and user-defined types return before the strength line, so only types 1 to 6 show
    // CONCRETE FC.
    default: return;
  }
  stress(state, "CONCRETE FC", m(s, 2));
}

void writePipeDimensions(RunState& state, const CrossSection& s) {
  // Pipe diameter is Q10 and wall thickness M1 for a steel pipe pile, an embedded pipe and an AISC
  // pipe alike.
  length(state, "DIAMETER STEEL", q(s, 10));
  length(state, "THICKNESS STEEL", m(s, 1));
}

void writeIhDimensions(RunState& state, const CrossSection& s) {
  length(state, "EXTERNAL WIDTH", q(s, 1));
  length(state, "EXTERNAL DEPTH", q(s, 2));
  length(state, "FLANGE THICKNESS", q(s, 7));
  // Web thickness is Q6 while flange thickness is Q7.
  length(state, "WEB THICKNESS", q(s, 6));
}

void writeAiscDimensions(RunState& state, const CrossSection& s) {
  // S3 holds the AISC family here; as in the elastic echo, above 11 means a pipe.
  if (steel(s, 3) > kLastNonPipeFamily) {
    writePipeDimensions(state, s);
  } else {
    writeIhDimensions(state, s);
  }
}

bool hasEmbeddedSteel(const CrossSection& s) {
  const int kind = steel(s, 1);
  // Only codes 1 to 3 count, so S1 of 0 or out of range means a cased shaft has no steel material.
  return kind == kSteelPipeInside || kind == kSteelIhInside || kind == kSteelAiscInside;
}

void writeCasing(RunState& state, const CrossSection& s) {
  // Diameter and thickness must both be positive; a zero in either writes the NO CASING line and
  // hides the casing moduli.
  if (q(s, 8) > 0.0 && q(s, 9) > 0.0) {
    length(state, "DIAMETER CASING", q(s, 8));
    length(state, "THICKNESS CASING", q(s, 9));
    stress(state, "ES CASING", m(s, 3));
    stress(state, "FY CASING", m(s, 4));
  } else {
    writeLayout(state.Files.Report, "(5X, ' DIAMETER CASING     : NO CASING')");
  }
}

// An S1 value outside 0..3 writes no embedded-steel line and counts as no steel.
void writeEmbeddedSteel(RunState& state, const CrossSection& s) {
  OutputUnit& report = state.Files.Report;
  switch (steel(s, 1)) {
    case kNoSteel: writeLayout(report, "(5X, ' EMBEDDED STEEL SECT : NONE')"); return;
    case kSteelPipeInside:
      writeLayout(report, "(5X, ' EMBEDDED STEEL SECT : PIPE')");
      writePipeDimensions(state, s);
      return;
    case kSteelIhInside:
      writeLayout(report,
                  isH(s) ? "(5X, ' EMBEDDED STEEL SECT : H   ')" : "(5X, ' EMBEDDED STEEL SECT : I   ')");
      writeIhDimensions(state, s);
      return;
    case kSteelAiscInside:
      writeLayout(report, "(5X, ' EMBEDDED STEEL SECT : AISC')");
      // An embedded AISC section uses the same ShapeName buffer as an AISC pile.
      writeNameLine(state, "AISC SECTION NAME", s.ShapeName);
      writeAiscDimensions(state, s);
      return;
    default: return;
  }
}

// O5 above 0 suppresses the equivalent diameter of an AISC pile.
void writeSteelShape(RunState& state, const CrossSection& s) {
  switch (s.Groups.Type) {
    case kSteelPipe: writePipeDimensions(state, s); return;
    case kSteelIh:
      // The I/H pile always shows its equivalent diameter.
      length(state, "EQUIVALENT DIAMETER", s.Property[1]);
      writeIhDimensions(state, s);
      return;
    case kSteelAisc:
      writeNameLine(state, "AISC SECTION NAME", s.ShapeName);
      // O[4] is O5 in input numbering.
      if (s.Groups.O[4] <= 0) length(state, "EQUIVALENT DIAMETER", s.Property[1]);
      writeAiscDimensions(state, s);
      return;
    default: return;
  }
}

bool hasSteelMaterial(const CrossSection& s) {
  const int type = s.Groups.Type;
  // Types 7 to 9 always show steel moduli; a cased shaft shows them only when S1 names an embedded
  // section.
  return (type >= kSteelPipe && type <= kSteelAisc) || (type == kCasedShaft && hasEmbeddedSteel(s));
}

// The transverse-type lines follow two separate tests, the second on the
// reinforcement layout (B2), so a section may show both lines or neither.
void writeConfinement(RunState& state, const CrossSection& s) {
  const NonlinearGroups& g = s.Groups;
  // This heading is written before any test, so every confined section shows it.
  writeLayout(state.Files.Report, "(5X, ' CONFINED SECTION      ')");
  if (g.Type == kRoundShaft) {
    if (g.T[0] == 0) writeChoiceLine(state, "TRANSV. REINF. TYPE", " SPIRAL      ");
    if (g.B[1] == 1) writeChoiceLine(state, "TRANSV. REINF. TYPE", " HOOP        ");
  }
  // T4 is the transverse bar count; the leg counts T5 and T6 appear only for rectangular piles.
  writeCountLine(state, "NUMBER TR. REBARS", g.T[3]);
  if (g.Type == kRectangularPile) {
    writeCountLine(state, "NUMBER LEGS Y", g.T[4]);
    writeCountLine(state, "NUMBER LEGS Z", g.T[5]);
  }
  // V2 is the diameter and V1 the area, so the diameter line comes first.
  length(state, "DIAMETER TR. REINF.", g.V[1]);
  writeValueLine(state, "AREA TRANSV. REINF.", g.V[0], SectionUnit::Area);
  length(state, "SPACING TR. REINF.", g.V[2]);
  stress(state, "FY TRANSV. REINF.", g.V[3]);
  // The flag is the first N13 integer; its three values are written without a unit.
  if (g.StrainHardening > 0) {
    writeLayout(state.Files.Report, "(5X, ' USE STRAIN HARDENING MODEL ')");
    writeValueLine(state, "ESH", g.Esh, SectionUnit::None);
    writeValueLine(state, "ESU", g.Esu, SectionUnit::None);
    writeValueLine(state, "FU/FY", g.FuOverFy, SectionUnit::None);
  }
}

}  // namespace

void writeNonlinearSectionEcho(RunState& state, const CrossSection& s) {
  // The NONLINEAR line is written before the type check, so an unknown type still shows it.
  writeLayout(state.Files.Report, "(5X, A, ' NONLINEAR')", {std::string_view(sectionLabel("TYPE"))});
  const std::string_view typeText = nonlinearTypeText(s);
  if (typeText.empty()) return;
  writeTypeLine(state, typeText);
  const int type = s.Groups.Type;
  writeConcreteShape(state, s);
  // For a cased shaft writeSteelShape writes nothing, since its switch has no case for type 3; the
  // embedded steel is written here instead.
  if (type == kCasedShaft) {
    writeCasing(state, s);
    writeEmbeddedSteel(state, s);
  }
  writeSteelShape(state, s);
  if (hasSteelMaterial(s)) {
    stress(state, "ES STEEL", m(s, 5));
    stress(state, "FY STEEL", m(s, 6));
  }
  // Rebars go with types 1 to 3 and strands with 4 to 6; steel piles 7 to 9 have neither.
  if (type >= kRectangularPile && type <= kCasedShaft) writeRebarEcho(state, s);
  // Confinement needs a rectangular pile or round shaft and a positive confinement flag from N5.
  if ((type == kRectangularPile || type == kRoundShaft) && s.Groups.Confinement > 0) {
    writeConfinement(state, s);
  }
  if (type >= kRoundPrestressed && type <= kOctagonalPrestressed) writeStrandEcho(state, s);
  // A user-defined section shows only its equivalent diameter and O4, written as its EI set index.
  if (type == kUserDefined) {
    length(state, "EQUIVALENT DIAMETER", s.Property[1]);
    writeLayout(state.Files.Report, "(5X, A, I5)",
                {std::string_view(sectionLabel("NONLINEAR EI INDEX")), s.Groups.O[3]});
  }
}

}  // namespace keldan
