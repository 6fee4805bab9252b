// A short account of a finished run, per problem: how the iteration ended,
// where the wall deflects and bends most, and the force in each tie-back.
#ifndef KELDAN_APP_RUN_SUMMARY_H
#define KELDAN_APP_RUN_SUMMARY_H

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace keldan::host {

// Reads the report and the plot-data file of a run and returns the summary
// text (one block per problem, each line ending in '\n'). The monitoring file
// only repeats the report's outcome lines, so the summary does not need it.
std::string summariseRun(const std::filesystem::path& report, const std::filesystem::path& plot,
                         const std::filesystem::path& monitor);

// The same from the texts of the two files.
std::string summariseRunTexts(std::string_view reportText, std::string_view plotText);

// The lines of each problem's part of a report, from its banner on.
std::vector<std::vector<std::string>> reportProblemSections(std::string_view reportText);

// The refusal the engine wrote for a problem (an input or set-up check that
// ended the run), trimmed; empty when there is none.
std::string refusalOf(const std::vector<std::string>& section);

// The outcome line of each problem of a report, in order (the text after
// "Problem k: " in the summary).
std::vector<std::string> problemOutcomes(std::string_view reportText);

}  // namespace keldan::host

#endif
