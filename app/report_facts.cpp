#include "report_facts.h"

#include <cstdlib>
#include <string_view>

#include "report_text.h"

namespace keldan::host {
namespace {

// The echo of the earth-pressure generation shows the free height and both
// water tables; the curve generation shows the excavation surface again.
// Either one gives the excavation level. With a given pressure diagram and
// user curves the report holds none of them, and nothing is marked.
constexpr std::string_view kFreeHeight = "      FREE HEIGHT OF WALL                    =";
constexpr std::string_view kExcavationSurface = "      X AT THE SURFACE OF EXCAVATION SIDE     =";
constexpr std::string_view kBackfillWater = "      DEPTH TO THE WATER TABLE AT BACKFILL   =";
constexpr std::string_view kExcavationWater = "      DEPTH TO THE WATER TABLE AT EXCAVATION =";
constexpr std::string_view kCurvesGenerated = "      GENERATE SOIL RESISTANCE (P-Y) CURVES INTERNALLY   =";
constexpr double kInchesPerFoot = 12.0;

std::optional<double> numberAfter(const std::string& line, std::string_view prefix) {
  if (line.rfind(prefix, 0) != 0) return std::nullopt;
  const std::string rest = line.substr(prefix.size());
  char* end = nullptr;
  const double value = std::strtod(rest.c_str(), &end);
  if (end == rest.c_str()) return std::nullopt;
  return value;
}

// The first value wins: a later line of the same text belongs to no other
// problem, since the section is one problem's.
void keepFirst(std::optional<double>& target, const std::optional<double>& value, double scale) {
  if (!target && value) target = *value * scale;
}

}  // namespace

ReportFacts reportFactsOf(const std::vector<std::string>& section, int unitCode) {
  const double scale = unitCode == 1 ? kInchesPerFoot : 1.0;
  ReportFacts facts;
  facts.title = reportTitle(section);
  for (const std::string& line : section) {
    keepFirst(facts.excavationDepth, numberAfter(line, kFreeHeight), scale);
    keepFirst(facts.excavationDepth, numberAfter(line, kExcavationSurface), scale);
    keepFirst(facts.backfillWaterDepth, numberAfter(line, kBackfillWater), scale);
    keepFirst(facts.excavationWaterDepth, numberAfter(line, kExcavationWater), scale);
    if (const std::optional<double> flag = numberAfter(line, kCurvesGenerated)) facts.curvesGenerated = *flag >= 1;
  }
  return facts;
}

}  // namespace keldan::host
