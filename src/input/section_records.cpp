#include "input/section_records.h"

#include <algorithm>
#include <cstddef>

#include "input/section_refusals.h"

namespace keldan {
namespace {

// The SI hand-over of the moment of inertia: section dimensions
// are millimetres in SI, so mm^4 become m^4. Literal constants of the
// computation are single-precision values widened to double.
constexpr double kMm4PerM4 = static_cast<double>(1.0E12f);

template <std::size_t N>
void readReals(FreeFormatReader& in, std::array<double, N>& values, const char* name) {
  for (double& value : values) in.readReal(value, name);
}

template <std::size_t N>
void readIntegers(FreeFormatReader& in, std::array<int32_t, N>& values, const char* name) {
  for (int32_t& value : values) in.readInteger(value, name);
}

void readTextRecord(FreeFormatReader& in, SectionName& name, const char* what) {
  in.beginRecord();
  in.readText(name.data(), kSectionNameWidth, what);
  in.endRecord();
}

// Reads `count` records of one unused real each (N11, N14).
void skipSingleRealRecords(FreeFormatReader& in, int count, const char* name) {
  double unused = 0.0;
  for (int k = 0; k < count; ++k) {
    in.beginRecord();
    in.readReal(unused, name);
    in.endRecord();
  }
}

// Reads `count` records of five reals (N7 rebars, N9 strands).
template <std::size_t N>
void readBarRecords(FreeFormatReader& in, std::array<std::array<double, kBarValues>, N>& bars, int count,
                    const char* name) {
  for (int k = 0; k < count; ++k) {
    in.beginRecord();
    readReals(in, bars[static_cast<std::size_t>(k)], name);
    in.endRecord();
  }
}

void readPropertyColumns(FreeFormatReader& in, CrossSection& section, int first, int last) {
  for (int column = first; column <= last; ++column) {
    in.readReal(section.Property[static_cast<std::size_t>(column)], "property column");
  }
}

void copyTopColumnsToBottom(CrossSection& section) {
  auto& row = section.Property;
  for (int column = 1; column <= 18; ++column) row[column + 18] = row[column];
  row[39] = row[38];
}

// I and E at top and bottom for the stiffness; SI moments of inertia turn
// from mm^4 into m^4, the property row itself keeps the input values.
void handOverStiffness(CrossSection& section, int unitCode) {
  const double inertiaScale = unitCode == 2 ? kMm4PerM4 : 1.0;
  section.ITop = section.Property[12] / inertiaScale;
  section.IBottom = section.Property[30] / inertiaScale;
  section.ETop = section.Property[17];
  section.EBottom = section.Property[35];
}

void readElasticEntry(RunState& state, CrossSection& section) {
  FreeFormatReader& in = state.Files.Input;
  in.beginRecord();  // E1
  readPropertyColumns(in, section, 1, 8);
  in.endRecord();
  in.beginRecord();  // E2
  readPropertyColumns(in, section, 9, 18);
  in.readReal(section.Property[38], "property column 38");
  in.readInteger(section.TaperedFlag, "tapered flag");
  in.endRecord();
  if (section.TaperedFlag > 0) {
    in.beginRecord();  // E3
    readPropertyColumns(in, section, 19, 26);
    in.endRecord();
    in.beginRecord();  // E4
    readPropertyColumns(in, section, 27, 36);
    in.readReal(section.Property[39], "property column 39");
    in.endRecord();
  } else {
    copyTopColumnsToBottom(section);
  }
  in.beginRecord();  // E5
  in.readInteger(section.AiscFamily, "AISC shape family");
  in.readInteger(section.UnusedE5Second, "E5 value 2");
  in.readReal(section.AiscThickness, "AISC pipe thickness");
  in.readInteger(section.DiameterLabel, "diameter label option");
  in.readInteger(section.UnusedE5Fifth, "E5 value 5");
  in.endRecord();
  readTextRecord(in, section.ShapeName, "AISC or sheet-pile name");
  handOverStiffness(section, state.Input.Control.UnitCode);
}

// N1: nine columns, copied at once to their bottom columns.
void readNonlinearColumns(FreeFormatReader& in, CrossSection& section) {
  static constexpr std::array<int, 9> kColumns{1, 38, 10, 11, 12, 14, 15, 16, 17};
  in.beginRecord();
  for (int column : kColumns) in.readReal(section.Property[column], "property column");
  in.endRecord();
  for (int column : kColumns) {
    const int bottom = column == 38 ? 39 : column + 18;
    section.Property[bottom] = section.Property[column];
  }
}

void readShapeAndMaterial(FreeFormatReader& in, CrossSection& section) {
  NonlinearGroups& g = section.Groups;
  in.beginRecord();  // N2
  in.readInteger(g.Type, "nonlinear section type");
  readReals(in, g.Q, "shape group");
  in.endRecord();
  in.beginRecord();  // N3
  readReals(in, g.M, "material group");
  readIntegers(in, g.S, "steel group");
  in.endRecord();
  readTextRecord(in, section.ShapeName, "AISC name of the steel section");
}

void readReinforcement(RunState& state, CrossSection& section) {
  FreeFormatReader& in = state.Files.Input;
  NonlinearGroups& g = section.Groups;
  in.beginRecord();  // N5
  readIntegers(in, g.B, "reinforcement group");
  readReals(in, g.R, "reinforcement values");
  in.readInteger(g.Confinement, "confinement flag");
  in.endRecord();
  in.beginRecord();  // N6
  readIntegers(in, g.T, "transverse group");
  readReals(in, g.V, "transverse values");
  in.endRecord();
  refuseCountAboveCapacity(state, g.B[4], kMaxRebars);
  readBarRecords(in, section.Rebars, g.B[4], "rebar values");  // N7
}

void readStrands(RunState& state, CrossSection& section) {
  FreeFormatReader& in = state.Files.Input;
  NonlinearGroups& g = section.Groups;
  double unused = 0.0;
  in.beginRecord();  // N8
  readIntegers(in, g.P, "strand group");
  readReals(in, g.W, "strand values");
  in.readReal(unused, "N8 value 11");
  in.readReal(unused, "N8 value 12");
  in.endRecord();
  refuseCountAboveCapacity(state, g.P[4], kMaxStrands);
  readBarRecords(in, section.Strands, g.P[4], "strand values");  // N9
}

// N10 to N14. The counted records carry nothing the engine keeps, so their
// counts need no capacity; a count below 1 reads no record.
void readOptionsAndUnusedRecords(FreeFormatReader& in, CrossSection& section) {
  NonlinearGroups& g = section.Groups;
  std::array<int32_t, 3> n10{};
  std::array<int32_t, 4> n13{};
  double unused = 0.0;
  in.beginRecord();  // N10
  readIntegers(in, n10, "N10 integers");
  in.readReal(unused, "N10 value 4");
  in.readReal(unused, "N10 value 5");
  in.endRecord();
  skipSingleRealRecords(in, n10[0], "N11 value");
  in.beginRecord();  // N12
  readIntegers(in, g.O, "option group");
  in.readReal(g.UnusedO, "N12 value 8");
  in.readReal(g.Esh, "ESH");
  in.readReal(g.Esu, "ESU");
  in.readReal(g.FuOverFy, "FU/FY");
  in.endRecord();
  in.beginRecord();  // N13
  readIntegers(in, n13, "N13 integers");
  in.readReal(unused, "N13 value 5");
  in.readReal(unused, "N13 value 6");
  in.endRecord();
  g.StrainHardening = n13[0];
  if (n13[2] > 0 && n13[3] > 0) skipSingleRealRecords(in, n13[2], "N14 value");
}

void readNonlinearEntry(RunState& state, CrossSection& section) {
  readNonlinearColumns(state.Files.Input, section);
  readShapeAndMaterial(state.Files.Input, section);
  readReinforcement(state, section);
  readStrands(state, section);
  readOptionsAndUnusedRecords(state.Files.Input, section);
}

// U4 and G4 records: moment, then curvature.
void readTablePoints(FreeFormatReader& in, MomentCurvatureTable& table, const char* name) {
  for (int j = 0; j < table.PointCount; ++j) {
    const auto k = static_cast<std::size_t>(j);
    in.beginRecord();
    in.readReal(table.Moment[k], name);
    in.readReal(table.Curvature[k], name);
    in.endRecord();
  }
}

// A count record (U3, G1, G3): an unused integer and the count. The count is
// refused above `capacity` and kept as 0 when below 1. It is read over the
// count its table holds (`stored`), so an empty value keeps that count: a
// user EI set keeps an earlier problem's, a cross section's tables are
// cleared before they are read.
int32_t readCountRecord(RunState& state, int32_t& unused, int32_t stored, int capacity, const char* name) {
  FreeFormatReader& in = state.Files.Input;
  int32_t count = stored;
  in.beginRecord();
  in.readInteger(unused, "unused count-record value");
  in.readInteger(count, name);
  in.endRecord();
  refuseCountAboveCapacity(state, count, capacity);
  return std::max(count, 0);
}

}  // namespace

void readCrossSectionEntry(RunState& state, CrossSection& section) {
  FreeFormatReader& in = state.Files.Input;
  in.beginRecord();  // C1: the first value lands where the second goes
  in.readInteger(section.Identifier, "cross-section value 1");
  in.readInteger(section.Identifier, "cross-section value 2");
  in.readInteger(section.ElasticType, "elastic section type");
  in.readInteger(section.NonlinearFlag, "nonlinear flag");
  in.endRecord();
  readTextRecord(in, section.Name, "section name");  // C2
  if (section.NonlinearFlag == 0) {
    readElasticEntry(state, section);
  } else {
    readNonlinearEntry(state, section);
  }
}

void readUserEiSets(RunState& state) {
  FreeFormatReader& in = state.Files.Input;
  SectionTables& tables = state.Input.Sections;
  in.beginRecord();  // U1
  in.readInteger(tables.UnusedU1, "U1 value");
  in.endRecord();
  const int setCount = state.Input.Control.NonlinearEiSetCount;
  tables.UserSetsWritten = std::max(tables.UserSetsWritten, setCount);
  for (int s = 0; s < setCount; ++s) {
    UserEiSet& set = tables.UserSets[static_cast<std::size_t>(s)];
    in.beginRecord();  // U2
    in.readReal(set.Thrust, "axial thrust");
    in.endRecord();
    set.Table.PointCount = readCountRecord(state, set.UnusedU3, set.Table.PointCount, kMaxEiPoints, "number of points");
    readTablePoints(in, set.Table, "moment-curvature point");
  }
}

void readGeneratedEiGroup(RunState& state, CrossSection& section) {
  FreeFormatReader& in = state.Files.Input;
  section.ThrustCount =
      readCountRecord(state, section.UnusedG1, section.ThrustCount, kMaxEiThrusts, "number of axial thrusts");
  for (int j = 0; j < section.ThrustCount; ++j) {
    GeneratedEiTable& table = section.Generated[static_cast<std::size_t>(j)];
    in.beginRecord();  // G2
    in.readReal(table.Thrust, "axial thrust");
    in.readReal(table.SecondValue, "second thrust value");
    in.endRecord();
    MomentCurvatureTable laterThrust;  // points of thrusts after the first are not kept
    MomentCurvatureTable& points = j == 0 ? section.FirstThrustTable : laterThrust;
    points.PointCount = readCountRecord(state, table.UnusedG3, table.PointCount, kMaxEiPoints, "number of points");
    table.PointCount = points.PointCount;
    readTablePoints(in, points, "moment-curvature point");
  }
}

}  // namespace keldan
