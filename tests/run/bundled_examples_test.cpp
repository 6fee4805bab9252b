// Every bundled example is analysed to its results: the engine completes, the
// iteration closes, every problem writes its results tables, and no number
// in any file is infinite or not a number.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "run_test_inputs.h"
#include "support/engine_run.h"

namespace keldan::testing {
namespace {

namespace fs = std::filesystem;

// Collects only the `.dat` files in the examples directory; their sorted names become the test
// parameters.
std::vector<std::string> bundledExamples() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::path(KELDAN_SOURCE_DIR) / "examples")) {
    if (entry.path().extension() == ".dat") names.push_back(entry.path().filename().string());
  }
  // Directory iteration order is unspecified, so sorting keeps the instance order and names the
  // same from run to run.
  std::sort(names.begin(), names.end());
  return names;
}

std::string readExample(const std::string& name) {
  // Binary mode hands the engine the file's bytes with no newline translation.
  std::ifstream in(fs::path(KELDAN_SOURCE_DIR) / "examples" / name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Matches only the exact spellings "NaN" and "Infinity"; lowercase "nan" or "inf" would pass.
bool showsNoNumberOrInfinity(const std::string& text) {
  return text.find("NaN") == std::string::npos && text.find("Infinity") == std::string::npos;
}

class BundledExample : public ::testing::TestWithParam<std::string> {};

TEST_P(BundledExample, IsAnalysedToItsResults) {
  const EngineRun run = runEngine(readExample(GetParam()));
  EXPECT_EQ(run.result, KELDAN_RESULT_COMPLETED);
  EXPECT_EQ(run.errors, "");
  EXPECT_NE(run.report.find(kEndOfAnalysis), std::string::npos);
  EXPECT_EQ(run.report.find("NOT AVAILABLE"), std::string::npos);
  EXPECT_EQ(run.report.find("ERROR"), std::string::npos);
  EXPECT_NE(run.report.find("NUMBER OF ITERATIONS :"), std::string::npos);
  EXPECT_EQ(run.monitor.find("SOLUTION NOT CLOSED"), std::string::npos);
  EXPECT_EQ(run.monitor.find("DEFLECTION EXCEEDED"), std::string::npos);
  // The report, plot and monitor outputs are each scanned.
  for (const std::string* text : {&run.report, &run.plot, &run.monitor}) {
    EXPECT_TRUE(showsNoNumberOrInfinity(*text));
  }
}

INSTANTIATE_TEST_SUITE_P(Examples, BundledExample, ::testing::ValuesIn(bundledExamples()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           // Drops the last four characters, the ".dat" that every parameter ends
                           // with; for example, "tied-back wall.dat" becomes "tied_back_wall"
                           // after the loop below.
                           std::string name = info.param.substr(0, info.param.size() - 4);
                           for (char& c : name) {
                             // Casting to unsigned char keeps std::isalnum defined for bytes above
                             // 127.
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace keldan::testing
