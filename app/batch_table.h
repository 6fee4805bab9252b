// The table that ends `keldan batch`: one row per input with its problems,
// outcome, largest deflection and bending moment, and wall time.
#ifndef KELDAN_APP_BATCH_TABLE_H
#define KELDAN_APP_BATCH_TABLE_H

#include <filesystem>
#include <string>
#include <vector>

#include "batch_command.h"

namespace keldan::host {

// The report a run of `input` writes: STEM.rpt in `outDir`, or beside the
// input when `outDir` is empty.
std::filesystem::path batchReportOf(const std::filesystem::path& input, const std::string& outDir);

// "completed", "failed (exit N): first message" or "crashed (signal N)".
std::string batchOutcome(const BatchRun& run);

// The table, columns aligned, followed by a line counting the failures.
// Deflection and moment are the signed values of largest magnitude over all
// problems of the input, read from its plot-data file.
std::string batchTable(const std::vector<BatchRun>& runs, const std::string& outDir);

}  // namespace keldan::host

#endif
