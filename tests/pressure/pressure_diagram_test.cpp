// The pressure diagram and its hand-off file. Each test sets the pressure
// layer table by hand (overburden worked out from the layer weights), runs
// the diagram into a private directory and reads the file back. Expected
// pressures follow from the classical active-pressure formulas (Ka*sigma'v
// minus 2c*sqrt(Ka), water gamma_w*(z - dw)); the file holds three digits, so
// values read from it are compared to half a unit of the third digit.
#include "pressure/pressure_diagram.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/run_events.h"
#include "keldan/run_state.h"
#include "pressure/surcharge_pressure.h"

namespace keldan {
namespace {

constexpr double kWaterEnglish = static_cast<double>(0.036f);  // pci
constexpr double kWaterSi = static_cast<double>(9.81f);        // kN/m3

struct LayerInput {
  double thickness;
  double unitWeight;
  double ka;
  double cohesion = 0.0;
  bool drained = true;
};

struct HandoffFile {
  std::string countRecord;                // record 1 as written
  int count = -1;                         // record 1
  std::vector<std::vector<double>> rows;  // the rows that follow
  double at(std::size_t row, int column) const { return rows.at(row).at(static_cast<std::size_t>(column)); }
};

// Three significant digits: half a unit of the last one, relative to the value.
void expectThreeDigits(double actual, double expected, const std::string& what) {
  EXPECT_NEAR(actual, expected, 5.0e-3 * std::fabs(expected) + 1.0e-9) << what;
}

class PressureDiagramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/keldan-diagram-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    state_ = std::make_unique<RunState>();
    state().Run.Names.PressureHandoffName = handoffPath();
    state().Files.Report.openInMemory();
    state().Input.Control.UnitCode = 1;
    state().Input.Control.EarthPressureCode = 2;
    state().Input.Soil.Layers[0].Type = 4;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  RunState& state() { return *state_; }
  PressureGenerationState& generation() { return state().PressureGeneration; }
  std::string handoffPath() const { return dir_ + "/pressure.tmp"; }

  // Builds the layer table from the top down: tops, effective overburden
  // (QUNI at the surface), the water flags, the excavation layer (whose top
  // must be one of the layer boundaries) and the profile bottom.
  void setProfile(double H, double dwb, double wallLength, const std::vector<LayerInput>& inputs,
                  double quni = 0.0) {
    PressureGenerationState& g = generation();
    g.H = H;
    g.DWB = dwb;
    g.DWE = 1.0e6;
    g.GAMW = state().Input.Control.UnitCode == 2 ? kWaterSi : kWaterEnglish;
    g.NLAYER = static_cast<int32_t>(inputs.size());
    g.LEXC = 0;
    state().Input.Soil.H = H;
    state().Wall.Support.WL = wallLength;
    double top = 0.0;
    double total = quni;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
      PressureLayer& layer = g.Layers[i];
      const LayerInput& given = inputs[i];
      layer = PressureLayer{};
      layer.THK = given.thickness;
      layer.ZTOP = top;
      layer.GAM = given.unitWeight;
      layer.COH = given.cohesion;
      layer.DRAINED = given.drained;
      layer.BELOWWT = top >= dwb;
      layer.FM = 1.0;
      layer.KA = given.ka;
      layer.SQKA = std::sqrt(given.ka);
      layer.KP = 1.0 / given.ka;
      layer.SQKP = std::sqrt(layer.KP);
      layer.K0 = 0.5;
      layer.SIGVP = total - (layer.BELOWWT ? (top - dwb) * g.GAMW : 0.0);
      if (top == H) g.LEXC = static_cast<int32_t>(i + 1);
      total += given.thickness * given.unitWeight;
      top += given.thickness;
    }
    g.Layers[inputs.size()] = PressureLayer{};
    g.Layers[inputs.size()].ZTOP = top;
  }

  HandoffFile run() {
    BULK(state());
    return readHandoff();
  }

  HandoffFile readHandoff() const {
    HandoffFile file;
    std::ifstream in(handoffPath());
    std::string line;
    if (!std::getline(in, line)) return file;
    file.countRecord = line;
    file.count = std::stoi(line);
    while (std::getline(in, line)) {
      std::istringstream fields(line);
      std::vector<double> row;
      double value = 0.0;
      while (fields >> value) row.push_back(value);
      EXPECT_EQ(row.size(), 12U) << line;
      EXPECT_EQ(line.size(), 12U * 11U) << line;  // twelve fields of a blank and ten columns
      file.rows.push_back(row);
    }
    return file;
  }

  // Index of the first row at depth z.
  static std::size_t rowAtDepth(const HandoffFile& file, double z) {
    for (std::size_t i = 0; i < file.rows.size(); ++i) {
      if (std::fabs(file.rows[i][kZ] - z) < 1.0e-3 * std::max(1.0, z)) return i;
    }
    ADD_FAILURE() << "no row at depth " << z;
    return 0;
  }

  void setSupports(int count, double d1, double dn) {
    state().Wall.Support.na = count;
    state().Wall.Support.d1 = d1;
    state().Wall.Support.dn = dn;
  }

 private:
  std::string dir_;
  std::unique_ptr<RunState> state_;
};


// Dry sand, 0.3 active coefficient, 0.06 pci: 0.018 psi per inch of depth.
const LayerInput kSand{120.0, 0.06, 0.3};
const LayerInput kSandBelow{60.0, 0.06, 0.3};

TEST_F(PressureDiagramTest, DrySandGivesTheActiveTriangleDownToTheExcavation) {
  setProfile(120.0, 1.0e6, 150.0, {kSand, kSandBelow});
  const HandoffFile file = run();
  // One point per inch: 1 + 120 + (150 - 120) rows read back, 1 + 120 + 60 written.
  EXPECT_EQ(file.countRecord, " 151");
  ASSERT_EQ(file.rows.size(), 181U);
  for (std::size_t i = 0; i < file.rows.size(); ++i) {
    const double z = static_cast<double>(i);
    const double active = 0.018 * std::min(z, 120.0);  // held at its excavation value below
    SCOPED_TRACE("depth " + std::to_string(i));
    EXPECT_DOUBLE_EQ(file.at(i, kZ), z);
    expectThreeDigits(file.at(i, kPNET), active, "PNET");
    expectThreeDigits(file.at(i, kPAT), active, "PAT");
    expectThreeDigits(file.at(i, kPSOIL), active, "PSOIL");
    EXPECT_EQ(file.at(i, kPWAT), 0.0);
    EXPECT_EQ(file.at(i, kPUNI), 0.0);
  }
  expectThreeDigits(file.at(60, kPPAS), 0.06 * 60.0 / 0.3, "passive at 60 in");
  // The trapezoid rule is exact for the triangle: Ka*gamma*H^2/2.
  EXPECT_NEAR(generation().FA, 0.018 * 120.0 * 120.0 / 2.0, 1.0e-9);
  EXPECT_NEAR(generation().FS, generation().FA, 1.0e-9);
}

struct SpacingCase {
  const char* name;
  int unitCode;
  double H, lower, wallLength;  // upper layer = H thick
  double unitWeight;
  int readBack;
  std::size_t written;
  double step;
};

TEST_F(PressureDiagramTest, PointSpacingFollowsTheUnitSystem) {
  const SpacingCase cases[] = {
      {"English: one per inch", 1, 120.0, 60.0, 150.0, 0.06, 151, 181, 1.0},
      {"generic units: one per length unit", 3, 120.0, 60.0, 150.0, 0.06, 151, 181, 1.0},
      {"SI: twenty per metre", 2, 2.0, 1.0, 2.5, 18.0, 51, 61, 0.05},
  };
  for (const SpacingCase& c : cases) {
    SCOPED_TRACE(c.name);
    state().Input.Control.UnitCode = c.unitCode;
    setProfile(c.H, 1.0e6, c.wallLength, {{c.H, c.unitWeight, 0.3}, {c.lower, c.unitWeight, 0.3}});
    const HandoffFile file = run();
    EXPECT_EQ(file.count, c.readBack);
    ASSERT_EQ(file.rows.size(), c.written);
    for (std::size_t i = 0; i < file.rows.size(); ++i) {
      expectThreeDigits(file.at(i, kZ), c.step * static_cast<double>(i), "depth");
    }
    // The resultant takes the point spacing as its step.
    EXPECT_NEAR(generation().FA, 0.3 * c.unitWeight * c.H * c.H / 2.0, 1.0e-9 * c.H * c.H);
  }
}

TEST_F(PressureDiagramTest, CohesionCannotPullOnTheWall) {
  // Clay with c = 3 psi, Ka = 1: net pressure gamma*z - 6, negative above 100 in.
  setProfile(120.0, 1.0e6, 150.0, {{120.0, 0.06, 1.0, 3.0, false}, kSandBelow});
  const HandoffFile file = run();
  for (double z : {1.0, 50.0, 99.0}) {
    const std::size_t i = rowAtDepth(file, z);
    SCOPED_TRACE("depth " + std::to_string(z));
    EXPECT_GT(file.at(i, kPSOIL), 0.0);
    EXPECT_LT(file.at(i, kPSOIL), 1.0e-9);
    EXPECT_GT(file.at(i, kPAT), 0.0);
    EXPECT_LT(file.at(i, kPAT), 1.0e-9);
  }
  expectThreeDigits(file.at(rowAtDepth(file, 110.0), kPSOIL), 0.06 * 110.0 - 6.0, "PSOIL at 110 in");
}

TEST_F(PressureDiagramTest, NegativeSoilPressureReducesTheWater) {
  // Drained c-phi soil entirely below water: Ka = 0.25, c = 1 (2c*sqrt(Ka) = 1),
  // submerged weight 0.03: soil 0.0075z - 1, water 0.036z.
  generation().PressureOption = 1;
  setProfile(120.0, 0.0, 150.0, {{120.0, 0.066, 0.25, 1.0, true}, {60.0, 0.066, 0.25}});
  const HandoffFile file = run();
  // At 10 in the water cannot carry the pull: both are clipped.
  const std::size_t shallow = rowAtDepth(file, 10.0);
  EXPECT_LT(file.at(shallow, kPWAT), 1.0e-9);
  EXPECT_GT(file.at(shallow, kPWAT), 0.0);
  EXPECT_LT(file.at(shallow, kPSOIL), 1.0e-9);
  // At 60 in the water is reduced by the pull: 2.16 - 0.55.
  const std::size_t deeper = rowAtDepth(file, 60.0);
  expectThreeDigits(file.at(deeper, kPWAT), 1.61, "PWAT at 60 in");
  EXPECT_LT(file.at(deeper, kPSOIL), 1.0e-9);
  expectThreeDigits(file.at(deeper, kPNET), 1.61, "PNET at 60 in");
  expectThreeDigits(file.at(deeper, kPAT), 1.61, "PAT at 60 in");
}

struct WaterCase {
  const char* name;
  bool drained;
  double totalAt90;  // PAT = PNET at 90 in
};

TEST_F(PressureDiagramTest, WaterAboveTheExcavationLevel) {
  // Water table at 60 in; sand above it; the layer from 60 to 120 in drained
  // or not. Drained: Ka*(60*0.06 + 30*0.03) + 0.036*30. Undrained: its total
  // weight in the soil column, 0.3*(3.6 + 0.066*30), the water inside it.
  const WaterCase cases[] = {{"drained", true, 2.43}, {"undrained", false, 1.674}};
  for (const WaterCase& c : cases) {
    SCOPED_TRACE(c.name);
    generation().PressureOption = 1;
    setProfile(120.0, 60.0, 150.0, {{60.0, 0.06, 0.3}, {60.0, 0.066, 0.3, 0.0, c.drained}, {60.0, 0.066, 0.3}});
    const HandoffFile file = run();
    EXPECT_EQ(file.at(rowAtDepth(file, 60.0), kPWAT), 0.0);
    const std::size_t i = rowAtDepth(file, 90.0);
    expectThreeDigits(file.at(i, kPWAT), 0.036 * 30.0, "PWAT");
    expectThreeDigits(file.at(i, kPAT), c.totalAt90, "PAT");
    expectThreeDigits(file.at(i, kPNET), c.totalAt90, "PNET");
    // Below the excavation the water keeps rising with the depth.
    expectThreeDigits(file.at(rowAtDepth(file, 150.0), kPWAT), 0.036 * 90.0, "PWAT at 150 in");
  }
}

TEST_F(PressureDiagramTest, ExcavationSideWaterIsTakenOff) {
  generation().PressureOption = 1;
  setProfile(120.0, 60.0, 150.0, {{60.0, 0.06, 0.3}, {60.0, 0.066, 0.3}, {60.0, 0.066, 0.3}});
  generation().DWE = 100.0;
  const HandoffFile file = run();
  // 110 in: water 0.036*50 less the front water 0.036*10; soil 0.3*(3.6 + 0.03*50).
  const std::size_t above = rowAtDepth(file, 110.0);
  expectThreeDigits(file.at(above, kPWAT), 1.44, "PWAT at 110 in");
  expectThreeDigits(file.at(above, kPAT), 1.53 + 1.44, "PAT at 110 in");
  // 150 in: water 0.036*90 less 0.036*50; the total loses the front water only
  // down to the excavation level (0.036*20): 0.3*5.4 + 0.036*60 - 0.72.
  const std::size_t below = rowAtDepth(file, 150.0);
  expectThreeDigits(file.at(below, kPWAT), 1.44, "PWAT at 150 in");
  expectThreeDigits(file.at(below, kPAT), 3.06, "PAT at 150 in");
  expectThreeDigits(file.at(below, kPAW), 3.06, "PAW at 150 in");
  expectThreeDigits(file.at(below, kPNET), 3.06, "PNET at 150 in");
}

TEST_F(PressureDiagramTest, SurchargesFillTheirOwnColumns) {
  // 10 psi on the surface (active share 3 psi) and a point load.
  state().Input.Soil.Surcharges[0] = Surcharge{1, 5000.0, 30.0, 0.0, 0.0, 1.0};
  state().Input.Soil.NSUR = 1;
  setProfile(120.0, 1.0e6, 150.0, {kSand, kSandBelow}, 10.0);
  const HandoffFile file = run();
  for (int column : {kPAT, kPSUR, kPUNI, kPNET}) expectThreeDigits(file.at(0, column), 3.0, "top row");
  const double load = surchargePressureAt(state().Input.Soil, 150.0, 60.0);
  ASSERT_GT(load, 0.01);
  const std::size_t i = rowAtDepth(file, 60.0);
  expectThreeDigits(file.at(i, kPLOAD), load, "PLOAD");
  expectThreeDigits(file.at(i, kPUNI), 3.0, "PUNI");
  expectThreeDigits(file.at(i, kPSOIL), 1.08, "PSOIL");
  expectThreeDigits(file.at(i, kPSUR), 3.0 + load, "PSUR");
  expectThreeDigits(file.at(i, kPAW), 1.08, "PAW");
  expectThreeDigits(file.at(i, kPAT), 4.08 + load, "PAT");
  expectThreeDigits(file.at(i, kPNET), 4.08 + load, "PNET");
}


// Area of a column over rows 0 .. last by the trapezoid rule on the depths.
double areaDownTo(const HandoffFile& file, int column, std::size_t last) {
  double area = 0.0;
  for (std::size_t i = 1; i <= last; ++i) {
    area += 0.5 * (file.at(i, column) + file.at(i - 1, column)) * (file.at(i, kZ) - file.at(i - 1, kZ));
  }
  return area;
}

struct AnchoredCase {
  const char* name;
  int supports;
  double d1, dn;
  double plateauTop;                 // a
  double firstOnPlateau, lastOnPlateau;  // whole-inch depths within [a, a + b]
  double peak;                       // 1.3*FA over the equivalent height
};

TEST_F(PressureDiagramTest, AnchoredWallEnvelopeCarriesItsResultant) {
  // FA = 129.6 (the dry-sand triangle). One support at 40 in: a = 80/3,
  // b = 40, peak 3.9*FA/(2*120). Supports at 30 and 90 in: a = 20, c = 20,
  // peak 1.3*FA/(120 - (30 + 30)/3).
  const AnchoredCase cases[] = {
      {"one support", 1, 40.0, 40.0, 80.0 / 3.0, 27.0, 66.0, 3.9 * 129.6 / 240.0},
      {"two supports", 2, 30.0, 90.0, 20.0, 20.0, 100.0, 1.3 * 129.6 / 100.0},
  };
  for (const AnchoredCase& c : cases) {
    SCOPED_TRACE(c.name);
    state().Input.Control.EarthPressureCode = 3;
    setSupports(c.supports, c.d1, c.dn);
    setProfile(120.0, 1.0e6, 150.0, {kSand, kSandBelow});
    const HandoffFile file = run();
    EXPECT_EQ(file.count, 151);
    ASSERT_EQ(file.rows.size(), 182U);  // the row at the excavation level twice
    const std::size_t kx = rowAtDepth(file, 120.0);
    ASSERT_EQ(kx, 120U);
    EXPECT_EQ(file.rows[kx], file.rows[kx + 1]);
    EXPECT_DOUBLE_EQ(file.at(kx + 2, kZ), 121.0);

    const double area = areaDownTo(file, kPAT, kx);
    EXPECT_NEAR(area, 1.3 * 129.6, 5.0e-3 * 1.3 * 129.6);
    expectThreeDigits(file.at(rowAtDepth(file, c.firstOnPlateau), kPAT), c.peak, "plateau top");
    expectThreeDigits(file.at(rowAtDepth(file, c.lastOnPlateau), kPAT), c.peak, "plateau bottom");
    expectThreeDigits(file.at(10, kPAT), c.peak * 10.0 / c.plateauTop, "rising branch");
    EXPECT_NEAR(file.at(kx, kPAT), 0.0, 1.0e-9);
    for (std::size_t i = 1; i <= kx; ++i) {
      // Without cohesion or surcharges the soil envelope is the total one.
      EXPECT_EQ(file.at(i, kPAPP), file.at(i, kPAT));
      EXPECT_EQ(file.at(i, kPNET), file.at(i, kPAPP));
    }
    // Below the excavation the plain diagram: Ka*sigma at H.
    expectThreeDigits(file.at(kx + 2, kPNET), 2.16, "below the excavation");
    EXPECT_EQ(file.at(kx + 2, kPAPP), 0.0);
  }
}

TEST_F(PressureDiagramTest, SoftClayEnvelopeRisesOverTheTopQuarter) {
  // Option 5, first input layer soft clay, 10 psi on the surface (share 3 psi).
  // Soil peak: Ka*sigma at H = 0.3*(10 + 7.2) = 5.16. Total peak 3.9*FA/240
  // with FA = 3.018/2 + integral from 1 to 120 of (3 + 0.018z) = 488.1.
  state().Input.Control.EarthPressureCode = 5;
  state().Input.Soil.Layers[0].Type = 1;
  setSupports(1, 40.0, 40.0);
  setProfile(120.0, 1.0e6, 150.0, {kSand, kSandBelow}, 10.0);
  const HandoffFile file = run();
  EXPECT_NEAR(generation().FA, 488.1, 1.0e-9);
  const double totalPeak = 3.9 * 488.1 / 240.0;
  EXPECT_EQ(file.at(0, kPUNI), 0.0);
  EXPECT_EQ(file.at(0, kPNET), 0.0);

  const std::size_t quarter = rowAtDepth(file, 15.0);  // half way up the rise
  expectThreeDigits(file.at(quarter, kPAT), totalPeak / 2.0, "PAT at 15 in");
  expectThreeDigits(file.at(quarter, kPAPP), 5.16 / 2.0, "PAPP at 15 in");
  // The uniform share scales with the ordinate over the total peak P.
  const double share = 3.0 * (5.16 / 2.0) / totalPeak;
  expectThreeDigits(file.at(quarter, kPUNI), share, "PUNI at 15 in");
  expectThreeDigits(file.at(quarter, kPSOIL), 2.58 - share, "PSOIL at 15 in");
  expectThreeDigits(file.at(quarter, kPNET), 2.58, "PNET at 15 in");
  for (double z : {31.0, 119.0}) expectThreeDigits(file.at(rowAtDepth(file, z), kPAPP), 5.16, "plateau");

  // Three rows at the excavation level: the envelope, the same point again
  // as the first row of the diagram below, and the repeated point that
  // carries the diagram below.
  ASSERT_EQ(file.rows.size(), 183U);
  const std::size_t kx = rowAtDepth(file, 120.0);
  expectThreeDigits(file.at(kx, kPAT), totalPeak, "envelope at H");
  expectThreeDigits(file.at(kx, kPAPP), 5.16, "envelope at H");
  EXPECT_EQ(file.at(kx + 1, kPAPP), 0.0);
  expectThreeDigits(file.at(kx + 1, kPNET), 5.16, "second row at H");
  EXPECT_DOUBLE_EQ(file.at(kx + 2, kZ), 120.0);
  expectThreeDigits(file.at(kx + 2, kPAT), 5.16, "repeated point");
  expectThreeDigits(file.at(kx + 2, kPSOIL), 2.16, "repeated point");
  expectThreeDigits(file.at(kx + 2, kPUNI), 3.0, "repeated point");
  EXPECT_EQ(file.at(kx + 2, kPAPP), 0.0);
  EXPECT_DOUBLE_EQ(file.at(kx + 3, kZ), 121.0);
}

TEST_F(PressureDiagramTest, SoilPeakEnvelopeFoldsWaterIntoTheSoilBelow) {
  // Option 5, sand, water at 60 in, supports at 30 and 90 in (plateau 20..100).
  // Ka*sigma' at H = 0.3*(3.6 + 3.96 - 2.16) = 1.62.
  state().Input.Control.EarthPressureCode = 5;
  setSupports(2, 30.0, 90.0);
  generation().PressureOption = 1;
  setProfile(120.0, 60.0, 150.0, {{60.0, 0.06, 0.3}, {60.0, 0.066, 0.3}, {60.0, 0.066, 0.3}});
  const HandoffFile file = run();
  const std::size_t middle = rowAtDepth(file, 90.0);
  expectThreeDigits(file.at(middle, kPAPP), 1.62, "PAPP on the plateau");
  EXPECT_EQ(file.at(middle, kPWAT), 0.0);
  expectThreeDigits(file.at(middle, kPNET), 1.62, "PNET on the plateau");
  // 150 in: soil 1.62 and water 0.036*90 together in the soil column.
  const std::size_t below = rowAtDepth(file, 150.0);
  EXPECT_EQ(file.at(below, kPWAT), 0.0);
  expectThreeDigits(file.at(below, kPSOIL), 1.62 + 3.24, "PSOIL at 150 in");
  expectThreeDigits(file.at(below, kPNET), 1.62 + 3.24, "PNET at 150 in");
}

struct RefusalCase {
  const char* name;
  int option;
  double H;
  std::vector<LayerInput> layers;
  double wallLength;
  int supports;
  double d1, dn;
  const char* reportText;
};

TEST_F(PressureDiagramTest, DiagramsThatCannotBeDrawnAreRefused) {
  const RefusalCase cases[] = {
      {"profile ends above the tip", 2, 50.0, {{50.0, 0.06, 0.3}, {50.0, 0.06, 0.3}}, 150.0, 0, 0, 0,
       "     ERROR STOP -- SOIL PROFILE ENDS AT  8.333E+00 FT ABOVE THE WALL TIP AT  1.250E+01 FT"},
      {"more points than the working arrays", 2, 100.0, {{100.0, 0.06, 0.3}, {2100.0, 0.06, 0.3}}, 1500.0,
       0, 0, 0, "     TOO MUCH DATA FOR AVAILABLE STORAGE"},
      {"more rows than the read-back", 2, 100.0, {{100.0, 0.06, 0.3}, {1950.0, 0.06, 0.3}}, 2000.0, 0, 0, 0,
       "     TOO MUCH DATA FOR AVAILABLE STORAGE"},
      {"one support and no free height", 3, 0.0, {{150.0, 0.06, 0.3}}, 150.0, 1, 40.0, 40.0,
       "     ERROR STOP -- NO APPARENT PRESSURE FOR A FREE HEIGHT OF  0.000E+00 FT"},
      {"supports without an equivalent height", 5, 120.0, {kSand, kSandBelow}, 150.0, 2, 300.0, 60.0,
       "     ERROR STOP -- NO APPARENT PRESSURE: H - ((H - DN) + D1)/3 IS ZERO FOR H = 1.000E+01 FT, "
       "D1 = 2.500E+01 FT, DN = 5.000E+00 FT"},
  };
  SetUnitLabels(state().Labels, 1);
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    state().Files.Report.openInMemory();
    state().Input.Control.EarthPressureCode = c.option;
    setSupports(c.supports, c.d1, c.dn);
    setProfile(c.H, 1.0e6, c.wallLength, c.layers);
    EXPECT_THROW(BULK(state()), RunEndsEarly);
    EXPECT_NE(state().Files.Report.text().find(std::string("\n\n") + c.reportText + "\n"), std::string::npos)
        << state().Files.Report.text();
    EXPECT_FALSE(std::filesystem::exists(handoffPath()));
  }
}

TEST_F(PressureDiagramTest, UnopenableHandoffFileIsFatal) {
  state().Run.Names.PressureHandoffName = handoffPath() + "/no-such-directory/pressure.tmp";
  setProfile(120.0, 1.0e6, 150.0, {kSand, kSandBelow});
  try {
    BULK(state());
    FAIL() << "no error";
  } catch (const FatalRunError& error) {
    EXPECT_NE(error.message.find("pressure hand-off file"), std::string::npos) << error.message;
  }
}

}  // namespace
}  // namespace keldan
