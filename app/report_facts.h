// What the charts need from a problem's report section that the plot-data
// file does not carry: the title, the excavation level, the water tables and
// whether the soil-resistance curves were generated.
#ifndef KELDAN_APP_REPORT_FACTS_H
#define KELDAN_APP_REPORT_FACTS_H

#include <optional>
#include <string>
#include <vector>

namespace keldan::host {

struct ReportFacts {
  std::string title;                          // the problem's title line, trimmed
  std::optional<double> excavationDepth;      // below the top of the wall (small length unit)
  std::optional<double> backfillWaterDepth;   // water table behind the wall (small length unit)
  std::optional<double> excavationWaterDepth; // water table in front of the wall (small length unit)
  bool curvesGenerated = false;               // the curve block's headers hold depths, not stations
};

// The report shows these lengths in feet (English) or metres; `unitCode`
// (1 English, 2 SI) turns them into the plot file's small length unit.
// A value the section does not show stays empty.
ReportFacts reportFactsOf(const std::vector<std::string>& section, int unitCode);

}  // namespace keldan::host

#endif
