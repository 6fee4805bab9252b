// The wall, surcharge and soil information, the current surcharge it leaves
// and the stops at its end.
#include "pressure/information_echo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/run_events.h"
#include "support/pressure_problem.h"

namespace keldan {
namespace {

using keldan::testing::PressureProblem;

// Banner line of stars that frames every section title in the echo, above and below the title
// line.
const std::string kStars = "      **************************************************";

// English units: H 240 in, water at 120 in (backfill) and 300 in
// (excavation), a point load and a strip load, sand over clay.
struct EnglishEcho : PressureProblem {
  // Unit code 1 makes the echo print feet, inches and pounds, as the expected lines show.
  EnglishEcho() : PressureProblem(1) {
    SoilTables& s = soil();
    s.H = 240;
    s.WA = 12;
    s.WP = 18;
    // Depths are given in inches and echoed in feet: 120 in prints as 1.000E+01 FT and 300 in as
    // 2.500E+01 FT.
    s.DWB = 120;
    s.DWE = 300;
    s.QUNI = 0.5;
    s.BETA = 0;
    s.BETAE = 5;
    // Arguments are type code, magnitude, horizontal distance, strip width, vertical distance and
    // factor; code 1 echoes as a point load and code 3 as a strip load.
    addSurcharge(1, 1000, 60, 0, 0, 1);
    addSurcharge(3, 2, 48, 24, 12, 0.5);
    // A first argument of 4 is echoed as drained (T) and 1 as undrained (F); the remaining
    // arguments are thickness, unit weight, cohesion and friction angle.
    addLayer(4, 180, 0.0694, 0, 32);
    addLayer(1, 480, 0.07, 10, 0);
  }
};

TEST(InformationEcho, EnglishTextLineByLine) {
  EnglishEcho p;
  // Runs the program only up to the end of the information echo, so the report ends with the soil
  // table.
  p.runThroughEcho();
  const std::vector<std::string> expected = {
      "", "", "", kStars, "      *                WALL INFORMATION                *", kStars, "",
      "",
      "      FREE HEIGHT OF WALL                    =  2.000E+01 FT",
      "      WIDTH FOR EARTH PRESSURE, WA           =  1.200E+01 IN",
      "      WIDTH FOR SOIL RESISTANCE, WP          =  1.800E+01 IN",
      "      DEPTH TO THE WATER TABLE AT BACKFILL   =  1.000E+01 FT",
      "      DEPTH TO THE WATER TABLE AT EXCAVATION =  2.500E+01 FT",
      "      UNIT WEIGHT OF WATER                   =  3.600E-02 LBS/IN**3",
      "      SLOPE OF THE BACKFILL (deg.)           =  0.000E+00",
      "      SLOPE OF THE EXCAVATION GROUND (deg.)  =  5.000E+00",
      "      MODIFICATION FOR ACTIVE EARTH PRESSURE =  1.000E+00",
      "",
      "", "", kStars, "      *              SURCHARGE INFORMATION             *", kStars, "",
      "",
      "      UNIFORM SURFACE PRESSURE     = 5.000E-01 LBS/IN**2",
      "",
      "      SURCHARGE LOADING NO.        =          1",
      "      POINT LOAD                   =  0.100E+04 LBS",
      "      HORIZONTAL DISTANCE BETWEEN  =  0.600E+02 IN",
      "      THE WALL AND SURCHARGE         ",
      "      VERTICAL DISTANCE BETWEEN    =  0.000E+00 IN",
      "      THE WALL AND SURCHARGE         ",
      "      FACTOR FOR SURCHARGE LOAD    =  0.100E+01",
      "",
      "",
      "      SURCHARGE LOADING NO.        =          2",
      "      STRIP LOAD                   =  0.200E+01 LBS/IN**2",
      "      WIDTH OF THE STRIP LOAD      =  0.240E+02 IN",
      "      HORIZONTAL DISTANCE BETWEEN  =  0.480E+02 IN",
      "      WALL AND MIDDLE OF STRIP WIDTH          ",
      "      VERTICAL DISTANCE BETWEEN    =  0.120E+02 IN",
      "      THE WALL AND SURCHARGE         ",
      "      FACTOR FOR SURCHARGE LOAD    =  0.500E+00",
      "",
      "", "", kStars, "      *                SOIL INFORMATION                *", kStars, "",
      "",
      "                TOTAL   COHESION/       TOTAL UNIT",
      "       LAYER  THICKNESS STRENGTH    PHI   WEIGHT   DRAINED  ZTOP",
      "       NO.      FT        PSI       DEG     PCI     T OR F   FT",
      // Split at the water table (10 ft) and the excavation level (20 ft).
      "         1     10.0       0.0      32.0    0.069     T      0.00",
      "         2      5.0       0.0      32.0    0.069     T     10.00",
      "         3      5.0      10.0       0.0    0.070     F     15.00",
      "         4     20.0      10.0       0.0    0.070     F     20.00",
  };
  const std::vector<std::string> lines = p.report();
  // Comparing the sizes first makes one missing or extra line fail once, instead of shifting every
  // later comparison; failures name 1-based line numbers.
  ASSERT_EQ(lines.size(), expected.size());
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
}

TEST(InformationEcho, SiLayerTableAndNoTableForOtherUnits) {
  PressureProblem si(2);
  si.soil().H = 2.5;
  si.addLayer(2, 6, 19.5, 50, 0);
  // The free height of 2.5 m splits the 6 m layer into rows of 2.5 and 3.5 m, the second starting
  // at ZTOP 2.50.
  si.runThroughEcho();
  std::vector<std::string> lines = si.report();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[lines.size() - 3], "       NO.       M        kPa       DEG   kN/M^3    T OR F    M");
  EXPECT_EQ(lines[lines.size() - 2], "         1      2.5      50.0       0.0   19.500     F      0.00");
  EXPECT_EQ(lines.back(), "         2      3.5      50.0       0.0   19.500     F      2.50");

  // Unit code 3 has no layer table: the report ends with the SOIL INFORMATION banner and one blank
  // line.
  PressureProblem generic(3);
  generic.soil().H = 2.5;
  generic.addLayer(2, 6, 19.5, 50, 0);
  generic.runThroughEcho();
  lines = generic.report();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[lines.size() - 3], "      *                SOIL INFORMATION                *");
  EXPECT_EQ(lines[lines.size() - 2], kStars);
  EXPECT_EQ(lines.back(), "");
}

TEST(InformationEcho, LastListedLoadBecomesTheCurrentSurcharge) {
  EnglishEcho p;
  // These values are replaced by the listed loads, so none of them survives in the current
  // surcharge.
  p.soil().FirstSurcharge = {5.0, 100.0, 20.0, 3.0, 2.0};
  p.runThroughEcho();
  const CurrentSurcharge& s = p.gen().Surcharge;
  EXPECT_EQ(s.StripLoad, 2.0);  // magnitude without its factor
  EXPECT_EQ(s.X, 48.0);
  EXPECT_EQ(s.StripWidth, 24.0);
  // The point load listed first leaves no magnitude behind; only the last printed load's kind
  // keeps one.
  EXPECT_EQ(s.PointLoad, 0.0);
  EXPECT_EQ(s.LineLoad, 0.0);

  // A line load last; a load of another type code prints nothing and
  // changes nothing.
  EnglishEcho q;
  // These become loadings 3 and 4; the type-5 load is the last one, yet the line load stays
  // current.
  q.addSurcharge(2, 40, 30, 0, 0, 2);
  q.addSurcharge(5, 70, 10, 0, 0, 1);
  q.runThroughEcho();
  EXPECT_EQ(q.gen().Surcharge.LineLoad, 40.0);
  EXPECT_EQ(q.gen().Surcharge.X, 30.0);
  EXPECT_EQ(q.gen().Surcharge.StripLoad, 0.0);
  EXPECT_EQ(q.gen().Surcharge.StripWidth, 24.0);  // kept from the strip before it
  const std::vector<std::string> lines = q.report();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "      LINE LOAD                    =  0.400E+02 LBS/IN"),
            lines.end());
  // Loading 4 has type code 5, so not even its numbered header is written.
  EXPECT_EQ(std::find(lines.begin(), lines.end(), "      SURCHARGE LOADING NO.        =          4"),
            lines.end());
}

TEST(InformationEcho, StopsAfterTheEcho) {
  struct Case { const char* name; double freeHeight; int layers; int code; };
  // A single 10 m layer ends above the excavation level at 12, and an empty profile has no layer
  // at all; both stop with code 1, while 21 layers split once more exceed the limit and stop with
  // code 2.
  const Case cases[] = {
      {"excavation level below the profile", 12, 1, 1},
      {"no layer at all", 4, 0, 1},
      {"too many pressure layers", 2.5, 21, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PressureProblem p;
    p.soil().H = c.freeHeight;
    // With one layer it is 10 thick; with many, layer i is i thick, so the excavation level at 2.5
    // falls inside layer 2.
    for (int i = 1; i <= c.layers; ++i) p.addLayer(4, c.layers == 1 ? 10 : i, 18, 0, 30);
    try {
      p.runThroughEcho();
      ADD_FAILURE() << "no stop";
    } catch (const GeneratorStop& stop) {
      EXPECT_EQ(stop.code, c.code);
    }
    const std::vector<std::string> lines = p.report();
    ASSERT_FALSE(lines.empty());
    // The soil table is the last thing written; without layers its row
    // layout still writes its leading blanks once.
    if (c.layers == 0) {
      EXPECT_EQ(lines.back(), "       ");
    } else {
      // Layer numbers are right-aligned within the first ten columns, so the last row written is
      // recognised by its number alone.
      EXPECT_EQ(lines.back().substr(0, 10), c.layers == 1 ? "         1" : "        21");
    }
  }
}

}  // namespace
}  // namespace keldan
