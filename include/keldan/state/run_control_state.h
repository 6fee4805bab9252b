// What the run driver keeps: the control file's records and the problem count.
#ifndef KELDAN_STATE_RUN_CONTROL_STATE_H
#define KELDAN_STATE_RUN_CONTROL_STATE_H

#include <array>
#include <cstdint>
#include <string>

namespace keldan {

// The ten records of NAMES.dat (file names without trailing blanks).
struct ControlFile {
  std::array<char, 12> VersionText{};  // record 1, 12 characters shown in the banner
  std::string InputName;               // record 5: the input data file
  std::string ReportName;              // record 6: the report file
  std::string PlotName;                // record 7: the plot-data file
  std::string MonitorName;             // record 8: the monitoring file
  std::string PyHandoffName;           // record 9: the p-y hand-off file
  std::string PressureHandoffName;     // record 10: the pressure hand-off file
};

struct RunControlState {
  ControlFile Names;                   // the control file's records
  int32_t ProblemNumber = 0;           // 1 for the first problem of the run
  std::array<char, 80> Title{};        // current problem's title, blank-filled
  std::array<char, 80> FirstTitle{};   // the first problem's title
  int32_t ContinuationCode = 0;        // read after a problem's results
};

}  // namespace keldan

#endif
