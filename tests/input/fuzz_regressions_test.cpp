// Replays every input kept in tests/fuzz/regressions through a whole run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/engine_run.h"

namespace keldan {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> keptInputs() {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(fs::path(KELDAN_SOURCE_DIR) / "tests/fuzz/regressions")) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string bytesOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A kept input must end as a run ends by design: completed (input checks
// included), a fatal input error, or a generator stop. The sanitizer build
// of the tests turns any memory fault on the way into a failure.
TEST(FuzzRegressions, EveryKeptInputEndsAsARun) {
  const std::vector<fs::path> files = keptInputs();
  ASSERT_FALSE(files.empty());
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    const auto run = testing::runEngine(bytesOf(file));
    const bool designedEnd =
        run.result == KELDAN_RESULT_COMPLETED || run.result == KELDAN_RESULT_FATAL_ERROR ||
                             run.result >= KELDAN_RESULT_GENERATOR_STOP;
    EXPECT_TRUE(designedEnd) << "result " << run.result << "\n" << run.errors;
    for (const std::string* text : {&run.report, &run.plot, &run.monitor}) {
      EXPECT_EQ(text->find("NaN"), std::string::npos) << *text;
      EXPECT_EQ(text->find("Inf"), std::string::npos) << *text;
    }
  }
}

struct RefusalCase {
  const char* file;
  const char* refusal;  // the report's line, followed by the normal closing
};

// Kept inputs whose first fault is refused in the report: the run then
// closes normally.
TEST(FuzzRegressions, KnownFaultsAreRefusedInTheReport) {
  const RefusalCase cases[] = {
      {"zero_increment_length.dat",
       "     ERROR STOP -- INCREMENT LENGTH MUST BE GREATER THAN ZERO, NOT  0.000E+00\n"},
      {"curve_station_lowest_integer.dat", "     ERROR STOP -- STATION OUTSIDE THE WALL MODEL\n"},
      // Each of these showed NaN or Infinity in an output.
      {"tie_backs_without_wall_tables.dat",
       "     ERROR STOP -- GEOMETRY LINE: WALL WIDTH = 0.000E+00 MUST BE ABOVE ZERO WITH TIE BACKS\n"},
      {"tie_back_of_an_earlier_problem.dat",
       "     ERROR STOP -- GEOMETRY LINE: WALL WIDTH = 0.000E+00 MUST BE ABOVE ZERO WITH TIE BACKS\n"},
      {"increment_length_1e300.dat",
       "     ERROR STOP -- INCREMENT LENGTH IS TOO LARGE FOR THE WALL MODEL, NOT  1.000+300\n"},
      {"increment_length_6e117.dat",
       "     ERROR STOP -- INCREMENT LENGTH IS TOO LARGE FOR THE WALL MODEL, NOT  6.556+117\n"},
      {"soft_clay_strain_5e299.dat", "     ERROR STOP -- P-Y CURVE POINT  1 IS NOT A FINITE NUMBER\n"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.file);
    const auto run = testing::runEngine(bytesOf(fs::path(KELDAN_SOURCE_DIR) / "tests/fuzz/regressions" / c.file));
    EXPECT_EQ(run.result, KELDAN_RESULT_COMPLETED) << run.errors;
    const std::size_t refusal = run.report.find(c.refusal);
    ASSERT_NE(refusal, std::string::npos) << run.report;
    EXPECT_NE(run.report.find("END OF ANALYSIS", refusal), std::string::npos) << run.report;
  }
}

}  // namespace
}  // namespace keldan
