// The generation as a whole: a profile that cannot be split stops the run at
// the end of the echo, before any table of the layers.
#include "pressure/earth_pressure_generation.h"

#include <gtest/gtest.h>

#include <string>

#include "base/run_events.h"
#include "support/pressure_problem.h"

namespace keldan {
namespace {

using keldan::testing::PressureProblem;

TEST(EarthPressureGeneration, StopsBeforeTheStressTable) {
  for (int layers : {1, 21}) {
    SCOPED_TRACE(layers);
    PressureProblem p;
    p.soil().H = layers == 1 ? 12 : 2.5;  // below the profile, or one split too many
    for (int i = 1; i <= layers; ++i) p.addLayer(4, layers == 1 ? 10 : i, 18, 0, 30);
    try {
      START(*p.state);
      ADD_FAILURE() << "no stop";
    } catch (const GeneratorStop& stop) {
      EXPECT_EQ(stop.code, layers == 1 ? 1 : 2);
    }
    const std::string& text = p.state->Files.Report.text();
    EXPECT_NE(text.find("SOIL INFORMATION"), std::string::npos);
    EXPECT_EQ(text.find("EFFECTIVE OVERBURDEN STRESS"), std::string::npos);
    EXPECT_EQ(p.console(), "");
  }
}

}  // namespace
}  // namespace keldan
