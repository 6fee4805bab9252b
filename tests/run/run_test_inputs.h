// Small input data files for the end-to-end tests of a run.
#ifndef KELDAN_TESTS_RUN_RUN_TEST_INPUTS_H
#define KELDAN_TESTS_RUN_RUN_TEST_INPUTS_H

#include <string>

namespace keldan::testing {

// A problem without wall sections, pressures or curves: title, control line
// (English units, the given stage code), geometry line (four increments of
// 1.0, the given iteration limit) and, unless the limit is negative (which
// ends the run after the geometry line), the continuation record.
inline std::string bareProblem(const std::string& title, int stageCode, int maxIterations, int continuation) {
  std::string text = title + "\n";
  text += "1 0 0 0 0 0 0 0 " + std::to_string(stageCode) + " 0 0 0\n";
  text += "4 1.0 10.0 0.001 2.0 12.0 48.0 " + std::to_string(maxIterations) + " 0 0\n";
  if (maxIterations >= 0) text += std::to_string(continuation) + "\n";
  return text;
}

// Text after the last record of a run: reading it would be a fatal error.
inline const std::string kUnreadableTail = "THIS LINE IS NOT A RECORD OF ANY PROBLEM\nNOR IS THIS ONE\n";

// A cantilever sheet pile (English units, 30 ft in 6 in increments, one
// elastic section) whose active pressure the engine generates from the soil
// table `soilTable` (table 12 records, each ending in a line end); no curves.
// The continuation record and a tail that must never be read follow.
inline std::string generatedPressureProblem(const std::string& soilTable) {
  std::string text = "GENERATED PRESSURE\n";
  text += "1 0 1 1 0 2 3 0 0 0 0 0\n";
  text += "60 6.0 10.0 1.0E-4 180.0 12.0 360.0 100 0 0\n";
  text += "0.0 30.0 1\n";
  text += "1 1 6 0\n'PZ27'\n";
  text += "12.0 0.0 18.0 12.0 0.0 0.0 0.375 0.375\n";
  text += "0.0 0.0 0.0 184.2 0.0 0.0 0.0 0.0 29.0E6 0.0 0.0 0\n";
  text += "0 0 0.0 0 0\nPZ27\n0 0\n";
  text += "0\n0\n";  // no load rows, no restraint rows
  text += soilTable;
  text += "0\n";
  return text;
}

inline const std::string kEndOfAnalysis = "     END OF ANALYSIS                             ";

}  // namespace keldan::testing

#endif
