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

inline const std::string kEndOfAnalysis = "     END OF ANALYSIS                             ";

}  // namespace keldan::testing

#endif
