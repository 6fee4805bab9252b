// The charts of a run as one self-contained HTML page: per problem the
// deflection, bending moment, shear and soil reaction against depth, the
// active-pressure diagram, the p-y curves and a table of the outcome. No
// script, no external file: the page prints and opens offline as it is.
#ifndef KELDAN_APP_PLOT_HTML_H
#define KELDAN_APP_PLOT_HTML_H

#include <string>
#include <vector>

#include "plot_file.h"
#include "report_facts.h"

namespace keldan::host {

struct RunPage {
  std::string name;                   // shown in the page title (the run's file name)
  std::vector<PlotProblem> problems;  // from the plot-data file
  std::vector<ReportFacts> facts;     // per problem, from the report; may be shorter
  std::vector<std::string> outcomes;  // per problem, from the report; may be shorter
};

std::string runPageHtml(const RunPage& page);

}  // namespace keldan::host

#endif
