// A short account of a finished run, per problem: how the iteration ended,
// where the wall deflects and bends most, and the force in each tie-back.
#ifndef KELDAN_APP_RUN_SUMMARY_H
#define KELDAN_APP_RUN_SUMMARY_H

#include <filesystem>
#include <string>
#include <string_view>

namespace keldan::host {

// Reads the report and the plot-data file of a run and returns the summary
// text (one block per problem, each line ending in '\n'). The monitoring file
// only repeats the report's outcome lines, so the summary does not need it.
std::string summariseRun(const std::filesystem::path& report, const std::filesystem::path& plot,
                         const std::filesystem::path& monitor);

// The same from the texts of the two files.
std::string summariseRunTexts(std::string_view reportText, std::string_view plotText);

}  // namespace keldan::host

#endif
