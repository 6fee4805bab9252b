// Runs the engine end to end on an input text in a temporary directory.
#ifndef KELDAN_TESTS_SUPPORT_ENGINE_RUN_H
#define KELDAN_TESTS_SUPPORT_ENGINE_RUN_H

#include <string>
#include <string_view>
#include <vector>

namespace keldan::testing {

struct EngineRun {
  int result = -1;      // what IKELDAN returned
  std::string report;   // the report file
  std::string plot;     // the plot-data file
  std::string monitor;  // the monitoring file
  std::string errors;   // what the run wrote to standard error
};

// Writes NAMES.dat and `input` (as input.dat) into a fresh temporary
// directory, calls IKELDAN from there and returns the four output texts.
EngineRun runEngine(std::string_view input);

// Splits a text into its lines (without the line ends).
std::vector<std::string> splitLines(const std::string& text);

}  // namespace keldan::testing

#endif
