// Stiff clay through the curve generation: both models below one another
// make every curve of their layers, with well-formed records and no number
// that is not one; and a whole run through the entry whose soil below the
// excavation level is stiff clay.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "pycurves/curve_generation.h"
#include "support/curve_problem.h"
#include "support/engine_run.h"

namespace keldan {
namespace {

using keldan::testing::CurveProblem;
using keldan::testing::EngineRun;
using keldan::testing::runEngine;
using keldan::testing::splitLines;

bool showsOnlyNumbers(const std::string& text) {
  return text.find("NaN") == std::string::npos && text.find("nan") == std::string::npos &&
         text.find("Inf") == std::string::npos && text.find("inf") == std::string::npos &&
         text.find("*****") == std::string::npos;
}

// Every generated curve: a header record (depth, 34), then two halves of 17
// point records numbered 1 ... 17, each starting at y = 0 and rising.
void expectWellFormedCurves(const std::vector<std::string>& lines, int curves) {
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(1 + 35 * curves));
  EXPECT_EQ(lines[0], std::string(" ").append(std::to_string(curves)));
  for (int j = 0; j < curves; ++j) {
    const std::size_t header = static_cast<std::size_t>(1 + 35 * j);
    std::istringstream record(lines[header]);
    double depth = 0;
    int count = 0;
    record >> depth >> count;
    EXPECT_EQ(count, 34) << lines[header];
    for (int half = 0; half < 2; ++half) {
      double previousY = -1;
      for (int n = 1; n <= 17; ++n) {
        std::istringstream point(lines[header + static_cast<std::size_t>(17 * half + n)]);
        int number = 0;
        double p = 0, y = 0;
        point >> number >> p >> y;
        EXPECT_EQ(number, n);
        if (n == 1) {
          EXPECT_EQ(y, 0.0);
        }
        EXPECT_GT(y, previousY) << "curve " << j + 1 << " half " << half + 1 << " point " << n;
        previousY = y;
      }
    }
  }
}

// SI, excavation at 2: stiff clay without free water to 6 (0 to 4 below the
// excavation), stiff clay with free water to 30, the wall of 20 unit
// increments ending 18 below the excavation, so the limit cuts the second
// layer at 20.
TEST(StiffClayGeneration, BothModelsMakeEveryCurveOfTheirLayers) {
  for (int loading : {1, 0}) {
    SCOPED_TRACE(loading);
    CurveProblem p;
    p.soil().H = 2;
    p.soil().LoadingCode = loading;
    p.soil().DWB = 6;
    p.addLayer(3, 6, {19, 60, 0, 0.007, 0, 0}, {19, 80, 0, 0.005, 0, 0});
    p.addLayer(2, 30, {20, 100, 0, 0.005, 270000, 0}, {20, 160, 0, 0.004, 270000, 0});
    p.useHandoffFile();
    generatePyCurves(*p.state);
    const std::vector<std::string> report = p.report();
    EXPECT_EQ(report[11], "      LAYER  1   THE SOIL IS A STIFF CLAY WITHOUT FREE WATER");
    const std::string text = p.state->Files.Report.text();
    EXPECT_NE(text.find("THE SOIL IS A STIFF CLAY WITH FREE WATER"), std::string::npos);
    const std::size_t curvesStart = text.find("P-Y CURVES DATA");  // the echo's banners are asterisks
    ASSERT_NE(curvesStart, std::string::npos);
    EXPECT_TRUE(showsOnlyNumbers(text.substr(curvesStart)));
    EXPECT_TRUE(showsOnlyNumbers(p.handoffText()));
    expectWellFormedCurves(splitLines(p.handoffText()), 10);
    EXPECT_GT(p.layer(1).LayerResistanceSum, 0.0);
    EXPECT_GT(p.layer(2).XEQ, 0.0);
  }
}

// A tied-back sheet-pile wall, 9 m, excavated to 4.5 m, generated earth
// pressure, generated curves under cyclic loading (100 cycles): sand above
// the excavation level, stiff clay without free water below it down to 8 m,
// stiff clay with free water below. The piles stand side by side (WA = WP),
// so both clays resist as a continuous wall.
const char kStiffClayWall[] =
    "TIED-BACK SHEET-PILE WALL, STIFF CLAY BELOW THE EXCAVATION (SI UNITS)\n"
    "2 0 2 2 0 2 2 0 0 0 1 0\n"
    "60 0.15 0.25 1.0E-6 4.5 1.0 9.0 100 0 0\n"
    "0.0 4.5 1\n"
    "4.5 9.0 2\n"
    "1 1 6 0\n"
    "'PZ27 UPPER SECTION'\n"
    "305.0 0.0 457.0 305.0 0.0 0.0 9.5 9.5\n"
    "0.0 0.0 0.0 2.52E8 0.0 0.0 0.0 0.0 2.0E8 0.0 0.0 0\n"
    "0 0 0.0 0 0\n"
    "PZ27\n"
    "2 2 6 0\n"
    "'PZ22 LOWER SECTION'\n"
    "305.0 0.0 559.0 229.0 0.0 0.0 9.5 9.5\n"
    "0.0 0.0 0.0 1.16E8 0.0 0.0 0.0 0.0 2.0E8 0.0 0.0 0\n"
    "0 0 0.0 0 0\n"
    "PZ22\n"
    "0 0\n"
    "0 0\n"
    "1\n"
    "1 0 0 3.0 0.0 0.0\n"
    "1\n"
    "60 60 1 90.0 0.0\n"
    "1.5 0.001 2.0E8 6.0 15.0 2.4 180.0\n"
    "4.5 1.0 1.0 3.0 5.0 1.0 0 0.0 0.0\n"
    "10.0 0.0 0.0 0.0 0.0 0.0\n"
    "0\n"
    "3 0 0.0\n"
    "4 4.5\n"
    "18.9 0.0 32.0 0.0 24400.0 0.0\n"
    "18.9 0.0 32.0 0.0 24400.0 0.0\n"
    "3 8.0\n"
    "19.5 60.0 0.0 0.007 135000.0 0.0\n"
    "19.5 80.0 0.0 0.005 135000.0 0.0\n"
    "2 12.0\n"
    "20.0 100.0 0.0 0.005 270000.0 0.0\n"
    "20.0 140.0 0.0 0.004 270000.0 0.0\n"
    "0\n";

TEST(StiffClayRun, WallInStiffClayIsAnalysedWithGeneratedCurves) {
  const EngineRun run = runEngine(kStiffClayWall);
  EXPECT_EQ(run.result, KELDAN_RESULT_COMPLETED);
  EXPECT_EQ(run.errors, "");
  EXPECT_NE(run.report.find("THE SOIL IS A STIFF CLAY WITHOUT FREE WATER"), std::string::npos);
  EXPECT_NE(run.report.find("THE SOIL IS A STIFF CLAY WITH FREE WATER"), std::string::npos);
  EXPECT_NE(run.report.find("AT THE BACKFILL SIDE"), std::string::npos);
  EXPECT_NE(run.report.find("END OF ANALYSIS"), std::string::npos);
  EXPECT_EQ(run.report.find("ERROR"), std::string::npos);
  EXPECT_NE(run.report.find("NUMBER OF ITERATIONS :"), std::string::npos);
  EXPECT_EQ(run.monitor.find("SOLUTION NOT CLOSED"), std::string::npos);
  EXPECT_EQ(run.monitor.find("DEFLECTION EXCEEDED"), std::string::npos);
  for (const std::string* text : {&run.report, &run.plot, &run.monitor}) {
    EXPECT_EQ(text->find("NaN"), std::string::npos);
    EXPECT_EQ(text->find("Infinity"), std::string::npos);
  }
}

}  // namespace
}  // namespace keldan
