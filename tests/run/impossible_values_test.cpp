// Values the wall model divides by (tie-back spacing and unbonded length, the
// wall width that scales the tie-backs) are refused with one line naming the
// table, the row and the value; values so large that the model's products
// overflow end the run where the first one shows. The run then closes
// normally and no output shows a non-number. Each case is a bundled input
// with a single value changed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "keldan/capacities.h"
#include "run_test_inputs.h"
#include "support/engine_run.h"

namespace keldan::testing {
namespace {

namespace fs = std::filesystem;

std::string fileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string tiedBackWall() {
  return fileText(fs::path(KELDAN_SOURCE_DIR) / "examples" / "tied_back_sheet_pile_english.dat");
}

// Four walls with generated earth pressure: plain diagrams and envelopes,
// surcharges, water.
std::string generatedPressures() {
  return fileText(fs::path(KELDAN_SOURCE_DIR) / "tests" / "run" / "golden" / "generated_pressure.dat");
}

// Soldier piles in two soft clays with generated pressure and curves (and two
// further problems, which a refusal in the first never reaches).
std::string softClayPiles() {
  return fileText(fs::path(KELDAN_SOURCE_DIR) / "tests" / "run" / "golden" / "generated_curves.dat");
}

// The example's records that the cases change.
const std::string kControlLine = "1 0 2 2 0 1 1 4 0 0 1 0\n";
const std::string kGeometryLine = "60 6.0 10.0 1.0E-4 180.0 12.0 360.0 100 0 0\n";
const std::string kTieBackLine = "5.0 1.5 29.0E6 20.0 15.0 8.0 40000.0\n";

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  if (at == std::string::npos) ADD_FAILURE() << "record not in the example: " << from;
  else text.replace(at, from.size(), to);
  return text;
}

// Two tie-backs (5 ft and 10 ft deep) so that the refusal names the second.
std::string withSecondTieBack(const std::string& secondRecord) {
  const std::string text = replaced(tiedBackWall(), kControlLine, "1 0 2 2 0 1 1 4 0 0 2 0\n");
  return replaced(text, kTieBackLine, kTieBackLine + secondRecord);
}

bool showsNoNumberOrInfinity(const std::string& text) {
  return text.find("NaN") == std::string::npos && text.find("Infinity") == std::string::npos;
}

struct ImpossibleValueCase {
  const char* name;
  std::string input;
  std::string refusal;  // the report line; empty when the value must be taken
};

void PrintTo(const ImpossibleValueCase& c, std::ostream* out) { *out << c.name; }

std::string tieBackWith(const std::string& record) { return replaced(tiedBackWall(), kTieBackLine, record); }
std::string geometryWith(const std::string& line) { return replaced(tiedBackWall(), kGeometryLine, line); }

const std::string kSpacing = "     ERROR STOP -- TIE BACK  1: ANCHOR SPACING =";
const std::string kUnbonded = "     ERROR STOP -- TIE BACK  1: UNBONDED LENGTH =";
const std::string kWidth = "     ERROR STOP -- GEOMETRY LINE: WALL WIDTH =";
const std::string kAboveZero = " MUST BE ABOVE ZERO";
const std::string kRangeHint = "     CHECK THE INPUT FOR VALUES OUT OF THE RANGE OF THE WALL MODEL";

std::vector<ImpossibleValueCase> impossibleValueCases() {
  return {
      {"ZeroSpacing", tieBackWith("5.0 1.5 29.0E6 20.0 15.0 0.0 40000.0\n"), kSpacing + " 0.000E+00" + kAboveZero},
      {"NegativeSpacing", tieBackWith("5.0 1.5 29.0E6 20.0 15.0 -8.0 40000.0\n"),
       kSpacing + "-8.000E+00" + kAboveZero},
      {"SmallSpacing", tieBackWith("5.0 1.5 29.0E6 20.0 15.0 0.5 40000.0\n"), ""},
      {"ZeroUnbondedLength", tieBackWith("5.0 1.5 29.0E6 0.0 15.0 8.0 40000.0\n"),
       kUnbonded + " 0.000E+00" + kAboveZero},
      {"NegativeUnbondedLength", tieBackWith("5.0 1.5 29.0E6 -20.0 15.0 8.0 40000.0\n"),
       kUnbonded + "-2.000E+01" + kAboveZero},
      {"ShortUnbondedLength", tieBackWith("5.0 1.5 29.0E6 0.5 15.0 8.0 40000.0\n"), ""},
      {"SecondTieBackWithoutSpacing", withSecondTieBack("10.0 1.5 29.0E6 20.0 15.0 0.0 40000.0\n"),
       "     ERROR STOP -- TIE BACK  2: ANCHOR SPACING = 0.000E+00" + kAboveZero},
      {"SecondTieBackUsable", withSecondTieBack("10.0 1.5 29.0E6 20.0 15.0 8.0 40000.0\n"), ""},
      {"ZeroWallWidth", geometryWith("60 6.0 10.0 1.0E-4 180.0 0.0 360.0 100 0 0\n"),
       kWidth + " 0.000E+00" + kAboveZero + " WITH TIE BACKS"},
      {"NegativeWallWidth", geometryWith("60 6.0 10.0 1.0E-4 180.0 -12.0 360.0 100 0 0\n"),
       kWidth + "-1.200E+01" + kAboveZero + " WITH TIE BACKS"},
      {"NarrowWallWidth", geometryWith("60 6.0 10.0 1.0E-4 180.0 1.0 360.0 100 0 0\n"), ""},
      // Magnitudes that no check of their own refuses, but whose products
      // leave the range of a double.
      {"MomentOfInertiaBeyondRange",
       replaced(tiedBackWall(), "0.0 0.0 0.0 184.2 0.0 0.0 0.0 0.0 29.0E6 0.0 0.0 0\n",
                "0.0 0.0 0.0 1.0E303 0.0 0.0 0.0 0.0 29.0E6 0.0 0.0 0\n"),
       "     ERROR STOP -- WALL SECTION  1: EI IS NOT A FINITE NUMBER\n"
       "     CHECK THE MOMENT OF INERTIA AND THE MODULUS OF ITS CROSS SECTION FOR VALUES OUT OF RANGE"},
      {"TieBackAreaBeyondRange", tieBackWith("5.0 1.0E303 29.0E6 20.0 15.0 8.0 40000.0\n"),
       "     ERROR STOP -- TIE BACK  1: SPRING OR PRESTRESS LOAD IS NOT A FINITE NUMBER\n"
       "     CHECK ITS AREA, MODULUS AND PRESTRESS FORCE FOR VALUES OUT OF RANGE"},
      {"IncrementLengthWhoseCubeOverflows", geometryWith("60 1.0E103 10.0 1.0E-4 180.0 12.0 360.0 100 0 0\n"),
       "     ERROR STOP -- INCREMENT LENGTH IS TOO LARGE FOR THE WALL MODEL, NOT  1.000+103"},
      {"LargestIncrementLength", geometryWith("60 5.0E102 10.0 1.0E-4 180.0 12.0 360.0 100 0 0\n"),
       "     ERROR STOP -- ITERATION   1: DEFLECTION AT STATION   -1 IS NOT A FINITE NUMBER\n" + kRangeHint},
      {"LoadThatOverflowsTheEquations", replaced(tiedBackWall(), "1 0 0 200.0 0.0 0.0\n", "1 0 0 1.0E308 0.0 0.0\n"),
       "     ERROR STOP -- ITERATION   1: DEFLECTION AT STATION   -1 IS NOT A FINITE NUMBER\n" + kRangeHint},
      {"IncrementLengthWhoseSquareVanishes",
       replaced(bareProblem("TINY INCREMENTS", 0, 100, 0), "4 1.0 10.0", "4 1.0E-300 10.0"),
       "     ERROR STOP -- RESULTS AT STATION   -1 ARE NOT FINITE NUMBERS\n" + kRangeHint},
      {"SurchargeDistanceBeyondRange",
       replaced(generatedPressures(), "1 2000.0 36.0 0.0 0.0 1.0\n", "1 2000.0 1.0E300 0.0 0.0 1.0\n"),
       "     ERROR STOP -- GENERATED EARTH PRESSURE AT POINT     3 IS NOT A FINITE NUMBER\n"
       "     CHECK THE SOIL, WATER AND SURCHARGE DATA FOR VALUES OUT OF RANGE"},
      {"EnvelopeOfAFactorBeyondRange",
       replaced(generatedPressures(), "180.0 12.0 12.0 240.0 200.0 1.0 0 0.0 0.0\n",
                "180.0 12.0 12.0 240.0 200.0 1.0E300 0 0.0 0.0\n"),
       "     ERROR STOP -- GENERATED EARTH PRESSURE AT POINT     2 IS NOT A FINITE NUMBER\n"
       "     CHECK THE SOIL, WATER AND SURCHARGE DATA FOR VALUES OUT OF RANGE"},
      {"StrainThatOverflowsTheCurve",
       replaced(softClayPiles(), "0.062 6.0 0.0 0.01 0.0 0.0\n0.062 8.0 0.0 0.01 0.0 0.0\n",
                "0.062 6.0 0.0 5.0E299 0.0 0.0\n0.062 8.0 0.0 5.0E299 0.0 0.0\n"),
       "     ERROR STOP -- P-Y CURVE POINT  1 IS NOT A FINITE NUMBER\n"
       "     CHECK THE SOIL DATA FOR VALUES OUT OF THE RANGE OF THE CURVE"},
  };
}

class ImpossibleValue : public ::testing::TestWithParam<ImpossibleValueCase> {};

TEST_P(ImpossibleValue, IsRefusedOnItsOwnLineAndTheRunCloses) {
  const ImpossibleValueCase& c = GetParam();
  const EngineRun run = runEngine(c.input);
  EXPECT_EQ(run.result, KELDAN_RESULT_COMPLETED);
  EXPECT_EQ(run.errors, "");
  EXPECT_NE(run.report.find(kEndOfAnalysis), std::string::npos);
  for (const std::string* text : {&run.report, &run.plot, &run.monitor}) {
    EXPECT_TRUE(showsNoNumberOrInfinity(*text));
  }
  if (c.refusal.empty()) {
    EXPECT_EQ(run.report.find("ERROR STOP"), std::string::npos);
    EXPECT_NE(run.report.find("NUMBER OF ITERATIONS :"), std::string::npos);
    EXPECT_EQ(run.monitor.find("SOLUTION NOT CLOSED"), std::string::npos);
    return;
  }
  // Two empty lines, then the refusal on a line of its own; no results follow
  // (a problem before it may have its own), and the plot file closes with the
  // no-results record.
  const std::size_t refusal = run.report.find("\n\n\n" + c.refusal + "\n");
  ASSERT_NE(refusal, std::string::npos) << run.report;
  EXPECT_EQ(run.report.find("NUMBER OF ITERATIONS :", refusal), std::string::npos);
  EXPECT_TRUE(run.plot.ends_with(" 0 0 1\n")) << run.plot;
}

INSTANTIATE_TEST_SUITE_P(TiedBackWall, ImpossibleValue, ::testing::ValuesIn(impossibleValueCases()),
                         [](const ::testing::TestParamInfo<ImpossibleValueCase>& info) { return info.param.name; });

// The echo before a refused tie-back stays: the wall sections and the
// restraint row were read and shown, the tie-back's own row and the tie-back
// table were not.
TEST(ImpossibleValueEcho, KeepsTheLinesBeforeTheRefusedTieBack) {
  const EngineRun run = runEngine(tieBackWith("5.0 1.5 29.0E6 20.0 15.0 0.0 40000.0\n"));
  const std::size_t refusal = run.report.find(kSpacing);
  ASSERT_NE(refusal, std::string::npos);
  EXPECT_NE(run.report.find("PZ22 LOWER SECTION"), std::string::npos);
  EXPECT_LT(run.report.find("PZ22 LOWER SECTION"), refusal);
  EXPECT_EQ(run.report.find("TIE BACK DATA"), std::string::npos);
}

// Without tie-backs the wall width divides nothing, so any value is taken:
// the tie-back record is dropped from the example and the width set to 0.
TEST(ImpossibleValueEcho, WallWidthWithoutTieBacksIsTaken) {
  std::string input = replaced(tiedBackWall(), kControlLine, "1 0 2 2 0 1 1 4 0 0 0 0\n");
  input = replaced(input, kTieBackLine, "");
  input = replaced(input, kGeometryLine, "60 6.0 10.0 1.0E-4 180.0 0.0 360.0 100 0 0\n");
  const EngineRun run = runEngine(input);
  EXPECT_EQ(run.result, KELDAN_RESULT_COMPLETED);
  EXPECT_EQ(run.report.find("ERROR STOP"), std::string::npos);
  EXPECT_NE(run.report.find(kEndOfAnalysis), std::string::npos);
  for (const std::string* text : {&run.report, &run.plot, &run.monitor}) {
    EXPECT_TRUE(showsNoNumberOrInfinity(*text));
  }
}

// The tied-back wall followed by a problem without wall tables whose control
// line still counts `tieBacks` tie-backs, on a geometry line `geometry`.
std::string withProblemWithoutWallTables(const std::string& geometry, int tieBacks = 1) {
  std::string text = tiedBackWall();
  const std::string closing = "\n0\n";
  const std::size_t at = text.rfind(closing);
  if (at == std::string::npos || at + closing.size() != text.size()) ADD_FAILURE() << "no closing record";
  else text.replace(at, closing.size(), "\n1\nNO WALL SECTIONS, TIE BACKS COUNTED\n1 0 0 0 0 0 3 0 0 0 " +
                                              std::to_string(tieBacks) + " 0\n" + geometry + "0\n");
  return text;
}

// A problem without wall tables reads no tie-back, yet its results list the
// tie-backs its control line counts: they are empty ones, not the tie-back of
// the problem before, and a zero width that they would divide by is refused.
TEST(ImpossibleValueEcho, UnreadTieBacksAreEmptyAndTheirWidthIsChecked) {
  const EngineRun run = runEngine(withProblemWithoutWallTables("10 6.0 10.0 1.0E-4 0.0 12.0 60.0 100 0 0\n"));
  EXPECT_EQ(run.result, KELDAN_RESULT_COMPLETED);
  const std::size_t second = run.report.find("Long Term :");  // the second problem's heading
  ASSERT_NE(second, std::string::npos);
  const std::size_t results = run.report.find("TIE BACK RESULTS", second);
  ASSERT_NE(results, std::string::npos) << run.report;
  EXPECT_NE(run.report.find("\n     1      0     0.000E+00       0.0000E+00       0.0000E+00       0.0000E+00  \n",
                            results),
            std::string::npos)
      << run.report.substr(results);

  const EngineRun zeroWidth = runEngine(withProblemWithoutWallTables("10 6.0 10.0 1.0E-4 0.0 0.0 60.0 100 0 0\n"));
  EXPECT_EQ(zeroWidth.result, KELDAN_RESULT_COMPLETED);
  EXPECT_NE(zeroWidth.report.find("\n\n\n" + kWidth + " 0.000E+00" + kAboveZero + " WITH TIE BACKS\n"),
            std::string::npos)
      << zeroWidth.report;
  for (const std::string* text : {&zeroWidth.report, &zeroWidth.plot, &zeroWidth.monitor}) {
    EXPECT_TRUE(showsNoNumberOrInfinity(*text));
  }
}

// The results of such a problem list its tie-backs from a table with room
// for 20: the count of 20 is listed, one more is refused as table 9 would
// refuse it, after the empty line that stands for the unread tables.
TEST(ImpossibleValueEcho, UnreadTieBacksBeyondTheTableAreRefused) {
  const std::string geometry = "10 6.0 10.0 1.0E-4 0.0 12.0 60.0 100 0 0\n";
  const EngineRun atLimit = runEngine(withProblemWithoutWallTables(geometry, kMaxTieBacks));
  const std::size_t second = atLimit.report.find("Long Term :");
  ASSERT_NE(second, std::string::npos);
  EXPECT_NE(atLimit.report.find("\n    20      0     0.000E+00", atLimit.report.find("TIE BACK RESULTS", second)),
            std::string::npos)
      << atLimit.report.substr(second);

  const EngineRun beyond = runEngine(withProblemWithoutWallTables(geometry, kMaxTieBacks + 1));
  EXPECT_EQ(beyond.result, KELDAN_RESULT_COMPLETED);
  const std::size_t refused =
      beyond.report.find("\n                    \n\n\n     TOO MUCH DATA FOR AVAILABLE STORAGE\n");
  EXPECT_NE(refused, std::string::npos) << beyond.report;
  EXPECT_LT(beyond.report.find("Long Term :"), refused);  // in the second problem
  EXPECT_EQ(beyond.report.find("TIE BACK RESULTS", refused), std::string::npos);
  EXPECT_NE(beyond.report.find(kEndOfAnalysis, refused), std::string::npos);
}

// A cantilever in one sand layer (English units) with generated pressure and
// curves, the sand's unit weight `unitWeight` (lb/in^3) as written.
std::string sandWallWeighing(const std::string& unitWeight) {
  std::string soilTable = "180.0 12.0 12.0 1000.0 400.0 1.0 0 0.0 0.0\n0.0 0.0 0.0 0.0 0.0 0.0\n0\n1 1 0.0\n4 480.0\n";
  soilTable += unitWeight + " 0.0 32.0 0.0 90.0 0.0\n" + unitWeight + " 0.0 32.0 0.0 90.0 0.0\n";
  return replaced(generatedPressureProblem(soilTable), "1 0 1 1 0 2 3 0 0 0 0 0\n", "1 0 1 1 0 2 2 0 0 0 0 0\n");
}

// Values far beyond any soil reach the pressure generator, whose tables have
// no check of their own for them. An overburden stress that overflows is
// refused by the writer of the report, in the middle of its table; one that
// stays finite but needs an exponent of three digits crosses the pressure
// hand-off file ("0.307+300") and comes back, and the wall model's products
// overflow instead. Either way the run closes normally without results.
TEST(ImpossibleValueEcho, SoilValuesBeyondRangeNeverShowAsNonNumbers) {
  const struct {
    const char* unitWeight;
    std::string line;
  } cases[] = {
      {"1.0E306",
       "                 \n\n     ERROR STOP -- A NUMBER TO BE WRITTEN IS NOT FINITE\n"
       "     CHECK THE INPUT FOR VALUES OUT OF THE RANGE OF THE MODEL\n"},
      {"1.0E300", "\n\n\n     ERROR STOP -- ITERATION   1: DEFLECTION AT STATION   -1 IS NOT A FINITE NUMBER\n" +
                      kRangeHint + "\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unitWeight);
    const EngineRun run = runEngine(sandWallWeighing(c.unitWeight));
    EXPECT_EQ(run.result, KELDAN_RESULT_COMPLETED);
    EXPECT_EQ(run.errors, "");
    EXPECT_NE(run.report.find(c.line), std::string::npos) << run.report;
    EXPECT_NE(run.report.find(kEndOfAnalysis), std::string::npos);
    EXPECT_TRUE(run.plot.ends_with(" 0 0 1\n")) << run.plot;  // the no-results record
    for (const std::string* text : {&run.report, &run.plot, &run.monitor}) {
      EXPECT_TRUE(showsNoNumberOrInfinity(*text));
    }
  }
}

}  // namespace
}  // namespace keldan::testing
