/*
 * Writes each problem's header: a blank record after the first problem, the banner with the
 * version text, the location and names of the run's files, the date block and line, then the title
 * line on both the report and the monitoring file. The input file supplies the location (drive and
 * directory); the input, report and plot files are each shown by name and extension alone. Every
 * block is a layout string passed to writeLayout with its values in order.
 */
#include "run/report_header.h"

#include <string>
#include <string_view>

#include "output/layout.h"
#include "base/title_line.h"
#include "run/analysis_time.h"
#include "run/path_split.h"

namespace keldan {
namespace {

// The single A12 field takes the version text that writeBanner passes.
constexpr std::string_view kBannerLayout =
    "(5X, '=========================================================================', /, /, "
    "20X, '  KELDAN for Windows, Version ', A12, /, /, "
    "20X, '   A Program for the Analysis of ', /, "
    "20X, '   Flexible Retaining Walls ', /, /, "
    "5X, '=========================================================================', /, /)";

constexpr std::string_view kFileLinesLayout =
    "(5X, 'Path to file locations      : ', A, /, "
    "5X, 'Name of input data file     : ', A, /, "
    "5X, 'Name of output file         : ', A, /, "
    "5X, 'Name of plot output file    : ', A, /)";

constexpr std::string_view kDateBlockLayout =
    "(5X, '-------------------------------------------------------------------------', /, "
    "26X, 'Time and Date of Analysis', /, "
    "5X, '-------------------------------------------------------------------------', /)";

// Values in order: month name, day, year, hour, minute, second; the day and the time fields are
// written as two digits with leading zeros.
constexpr std::string_view kDateLineLayout =
    "(15X, 'Date:  ', A, 1X, I2.2, ', ', I4, 5X, 'Time:  ', I2.2, ':', I2.2, ':', I2.2)";

// Indexed by Month - 1, so month 1 is January; writeDateLines checks the range before indexing.
constexpr std::string_view kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                            "July",    "August",   "September", "October", "November", "December"};

std::string nameWithExtension(const std::string& fileName) {
  const PathParts parts = splitPath(fileName);
  return parts.Name + parts.Extension;
}

void writeBanner(RunState& state) {
  const ControlFile& names = state.Run.Names;
  // The view covers the whole fixed array, including the blank padding that readControlFile puts
  // after a short version record.
  const std::string_view version(names.VersionText.data(), names.VersionText.size());
  writeLayout(state.Files.Report, kBannerLayout, {version});
}

void writeFileLines(RunState& state) {
  const ControlFile& names = state.Run.Names;
  // Example: input "D:\jobs\wall.dat" and report "out\wall.rpt" give the location "D:\jobs\", the
  // input name "wall.dat" and the report name "wall.rpt"; the report's own directory is not shown.
  const PathParts input = splitPath(names.InputName);
  const std::string location = input.Drive + input.Directory;
  const std::string inputName = input.Name + input.Extension;
  const std::string reportName = nameWithExtension(names.ReportName);
  const std::string plotName = nameWithExtension(names.PlotName);
  writeLayout(state.Files.Report, kFileLinesLayout, {std::string_view{location}, std::string_view{inputName}, std::string_view{reportName},
               std::string_view{plotName}});
}

// A clock that could not be read (month outside 1 to 12) leaves the date line out.
void writeDateLines(RunState& state) {
  writeLayout(state.Files.Report, kDateBlockLayout);
  const AnalysisTime time = currentAnalysisTime();
  if (time.Month < 1 || time.Month > 12) return;
  writeLayout(state.Files.Report, kDateLineLayout,
              {kMonthNames[time.Month - 1], time.Day, time.Year, time.Hour, time.Minute, time.Second});
}


}  // namespace

void writeReportHeader(RunState& state) {
  // readTitle counts the problem before analyseProblem writes this header, so the first problem
  // has number 1 and gets no leading blank record.
  if (state.Run.ProblemNumber > 1) writeLayout(state.Files.Report, "(/)");
  writeBanner(state);
  writeFileLines(state);
  writeDateLines(state);
  writeTitleLine(state, state.Files.Report, 2);
  writeTitleLine(state, state.Files.Monitor, 2);
}

}  // namespace keldan
