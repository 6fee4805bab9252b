// The per-station, tie-back and outcome results of a run as JSON or CSV, for
// spreadsheets and scripts. Values are the plot-data file's, unconverted.
#ifndef KELDAN_APP_RESULTS_EXPORT_H
#define KELDAN_APP_RESULTS_EXPORT_H

#include <string>
#include <vector>

#include "plot_file.h"

namespace keldan::host {

// `outcomes` holds the report's outcome line per problem; problems beyond it
// (no report at hand) get an outcome from the plot file alone.
std::string resultsAsJson(const std::vector<PlotProblem>& problems, const std::vector<std::string>& outcomes);

// Sections separated by an empty line, each a line "# NAME" and a header row
// whose column names carry their units: the problems, then the stations and
// the tie-backs of each unit system present.
std::string resultsAsCsv(const std::vector<PlotProblem>& problems, const std::vector<std::string>& outcomes);

}  // namespace keldan::host

#endif
