// Runs the engine end to end on an input text in a temporary directory.
#ifndef KELDAN_TESTS_SUPPORT_ENGINE_RUN_H
#define KELDAN_TESTS_SUPPORT_ENGINE_RUN_H

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "keldan/keldan.h"

namespace keldan::testing {

struct EngineRun {
  int result = -1;                 // what IKELDAN returned
  std::string report;              // the report file
  std::string plot;                // the plot-data file
  std::string monitor;             // the monitoring file
  std::string errors;              // what the run wrote to standard error
  std::string console;             // what the run wrote to standard output
  std::vector<std::string> files;  // entries of the run directory after the call, sorted
};

// The NAMES.dat that runEngine(input) writes: input.dat, report.rpt,
// plot.plt, monitor.mon, py.tmp, pressure.tmp, version text "TEST 1.0".
std::string defaultControlFile();

// A run with everything under the test's control.
struct EngineSetup {
  std::string input;                                                 // written as input.dat
  std::optional<std::string> controlFile = defaultControlFile();     // NAMES.dat text; nullopt: none
  int32_t guardA = KELDAN_GUARD;                                     // first argument of IKELDAN
  int32_t guardB = KELDAN_GUARD;                                     // second argument of IKELDAN
  std::optional<std::string> sourceDateEpoch;                        // SOURCE_DATE_EPOCH during the call
  std::vector<std::pair<std::string, std::string>> earlierFiles;     // (name, text) there before the call
};

// Writes NAMES.dat and `input` (as input.dat) into a fresh temporary
// directory, calls IKELDAN from there and returns the four output texts.
EngineRun runEngine(std::string_view input);
EngineRun runEngine(const EngineSetup& setup);

// Splits a text into its lines (without the line ends).
std::vector<std::string> splitLines(const std::string& text);

// Records E1, E2, E5 and E6 of an elastic, untapered sheet-pile cross section
// (I = 184.2 in^4, E = 29e6 psi) in English units, for test inputs.
inline const std::string kSheetPileSectionRecords =
    "12.0 0.0 18.0 12.0 0.0 0.0 0.375 0.375\n"
    "0.0 0.0 0.0 184.2 0.0 0.0 0.0 0.0 29000000.0 0.0 0.0 0\n"
    "0 0 0.0 0 0\n"
    "'PZ27'\n";

// The numbers of a plot-data text, one vector per record (line), read by the
// host's plot-file reader.
std::vector<std::vector<double>> plotRecords(const std::string& text);

}  // namespace keldan::testing

#endif
