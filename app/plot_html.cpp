/*
 * Builds the run page as one HTML string. runPageHtml pairs each PlotProblem with its ReportFacts
 * and outcome by index into a ProblemView, and problemSection emits that problem's heading,
 * tables, notes and charts from the view. Lengths stay in the plot file's small unit inside every
 * helper and are converted only for display, through depthOf with the DisplayUnits chosen by the
 * unit code. Charts are built as Chart values and rendered by svgChart, while titles, outcomes and
 * table cells pass through escapedHtml.
 */
#include "plot_html.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "svg_chart.h"

namespace keldan::host {
namespace {

// Unit names as shown on the page. The plot file's lengths are inches or
// metres; depths are shown in feet for English problems, as the report does.
struct DisplayUnits {
  const char* depth;
  double depthPerLength;  // display depth per plot-file length
  const char* deflection;
  const char* moment;
  const char* force;
  const char* perLength;  // force per unit length of wall
};

// Only depths are turned into feet for English problems. Example: x = 120 in becomes 10 ft, while
// deflections stay in inches. Any code other than 1 or 2 gets generic names and a factor of 1.
DisplayUnits displayUnitsOf(int unitCode) {
  if (unitCode == 1) return {"ft", 1.0 / 12.0, "in", "lb-in", "lb", "lb/in"};
  if (unitCode == 2) return {"m", 1.0, "m", "kN-m", "kN", "kN/m"};
  return {"length unit", 1.0, "length unit", "moment unit", "force unit", "force/length"};
}

// Five significant digits, switching to exponent form for very large or small values: 1234567 is
// shown as 1.2346e+06.
std::string number(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.5g", value);
  return buffer;
}

std::string withUnit(double value, const char* unit) { return number(value) + " " + unit; }

// Curve depths in a legend: four digits tell neighbouring curves apart
// without the inch fractions of a depth shown in feet.
std::string shortLength(double value, const char* unit) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.4g", value);
  return std::string(buffer) + " " + unit;
}

const char* systemName(int unitCode) {
  return unitCode == 1 ? "English units" : unitCode == 2 ? "SI units" : "unknown unit system";
}

// Gathers one problem's plot data, report facts, outcome and units so every builder takes a single
// argument. The plot pointer refers into the RunPage's vector, so a view must not outlive the
// page.
struct ProblemView {
  std::size_t index = 0;  // 0-based
  const PlotProblem* plot = nullptr;
  ReportFacts facts;
  std::string outcome;
  DisplayUnits units;
};

double depthOf(const ProblemView& v, double length) { return length * v.units.depthPerLength; }

// Station spacing from the station rows: x = s·h.
std::optional<double> incrementLength(const PlotProblem& p) {
  // Takes the first gap as the spacing for all stations. Example: x = 0 and 6 give h = 6. Fewer
  // than two stations give no spacing.
  if (p.stations.size() < 2) return std::nullopt;
  return p.stations[1].x - p.stations[0].x;
}

// A tie-back's depth from its station, which is in the plot file's own
// length unit; the depth column holds the value as input (feet for English).
double tieBackLength(const PlotProblem& p, const TieBackRow& t) {
  // Uses the station's x when the index falls inside the station rows. Otherwise it falls back on
  // the depth column, scaled by 12 for English: 10 ft becomes 120 in.
  if (t.station >= 0 && static_cast<std::size_t>(t.station) < p.stations.size()) return p.stations[t.station].x;
  return p.unitCode == 1 ? t.depth * 12.0 : t.depth;
}

// Without station rows the tip is 0, so only levels at exactly 0 pass the range check in
// depthLevels.
double wallTip(const PlotProblem& p) { return p.stations.empty() ? 0.0 : p.stations.back().x; }

// Only the levels the run makes known are marked; a water table below the tip
// of the wall lies outside the chart and is named in the notes instead.
std::vector<ChartLevel> depthLevels(const ProblemView& v) {
  std::vector<ChartLevel> levels;
  const double tip = wallTip(*v.plot);
  const auto mark = [&](const std::optional<double>& at, const std::string& name, const std::string& kind) {
    // Report levels outside the wall from 0 to its tip are skipped here; levelNotes lists them
    // instead. Tie-backs below are added without this check.
    if (at && *at >= 0 && *at <= tip) levels.push_back({depthOf(v, *at), name, kind});
  };
  mark(v.facts.excavationDepth, "excavation level", "excavation");
  mark(v.facts.backfillWaterDepth, "water table, backfill", "water");
  mark(v.facts.excavationWaterDepth, "water table, excavation side", "water");
  for (const TieBackRow& t : v.plot->tieBacks) {
    levels.push_back({depthOf(v, tieBackLength(*v.plot, t)), "tie-back " + std::to_string(t.number), "tieback"});
  }
  return levels;
}

std::string depthAxis(const ProblemView& v) { return std::string("Depth below top of wall (") + v.units.depth + ")"; }

Chart resultChart(const ProblemView& v, const std::string& name, const std::string& title, const std::string& xLabel,
                  double StationRow::*field) {
  Chart chart{name, title, xLabel, depthAxis(v), true, {}, depthLevels(v)};
  ChartSeries series{title, {}, 0};
  // Each point is (value, depth), so depth runs along the vertical axis.
  for (const StationRow& row : v.plot->stations) series.points.push_back({row.*field, depthOf(v, row.x)});
  chart.series.push_back(std::move(series));
  return chart;
}

// The comparison is strict: with scale 0, as when every pressure is 0, any nonzero value counts as
// carried.
bool carries(const std::vector<PressureRow>& rows, double PressureRow::*field, double scale) {
  for (const PressureRow& r : rows) {
    if (std::abs(r.*field) > scale) return true;
  }
  return false;
}

// The pressure that loads the wall, with the components that contribute to
// it where they are not negligible next to it (the engine writes tiny
// placeholders instead of exact zeros in some columns).
Chart pressureChart(const ProblemView& v) {
  const std::vector<PressureRow>& rows = v.plot->pressure;
  Chart chart{"pressure", "Active earth pressure",
              std::string("Pressure times width (") + v.units.perLength + ")", depthAxis(v), true, {}, {}};
  double largest = 0;
  for (const PressureRow& r : rows) largest = std::max(largest, std::abs(r.pressure));
  // Example: a largest pressure of 500 gives 0.5, and a column whose values all stay within 0.5 of
  // zero is left out.
  const double negligible = largest * 1e-3;
  struct Component {
    double PressureRow::*field;
    const char* label;
  };
  const Component components[] = {{&PressureRow::pressure, "pressure on the wall"},
                                  {&PressureRow::soil, "soil"},
                                  {&PressureRow::water, "water"},
                                  {&PressureRow::uniform, "uniform surcharge"},
                                  {&PressureRow::load, "listed surcharges"},
                                  {&PressureRow::apparent, "apparent pressure"}};
  int style = 0;
  for (const Component& c : components) {
    // The wall pressure is always drawn. Style numbers advance only for drawn series, so the
    // visible ones take consecutive styles.
    if (c.field != &PressureRow::pressure && !carries(rows, c.field, negligible)) continue;
    ChartSeries series{c.label, {}, style++};
    for (const PressureRow& r : rows) series.points.push_back({r.*c.field, depthOf(v, r.depth)});
    chart.series.push_back(std::move(series));
  }
  // Tie-back marks are left off the pressure diagram; only excavation and water levels are drawn
  // on it.
  for (const ChartLevel& level : depthLevels(v)) {
    if (level.kind != "tieback") chart.levels.push_back(level);
  }
  return chart;
}

// Generated curves carry their depth; user curves their station, which the
// station spacing turns into a depth. Inside a block of generated curves the
// first value of a user curve has no meaning, so such a curve is named by its
// place alone.
std::string curveLabel(const ProblemView& v, const PlotCurve& curve, std::size_t k) {
  // A curve of exactly 33 points is taken as generated and labelled by depth; any other length
  // inside a generated block is labelled by its place, counted from 1.
  constexpr std::size_t kGeneratedPoints = 33;
  if (v.facts.curvesGenerated) {
    if (curve.points.size() != kGeneratedPoints) return "user curve " + std::to_string(k + 1);
    return "depth " + shortLength(depthOf(v, curve.position), v.units.depth);
  }
  const std::string station = "station " + number(curve.position);
  const std::optional<double> h = incrementLength(*v.plot);
  if (!h) return station;
  // Example: station 10 with h = 6 in gives 60 in, shown as 5 ft for English problems.
  return station + " (" + shortLength(depthOf(v, curve.position * *h), v.units.depth) + ")";
}

Chart curvesChart(const ProblemView& v) {
  Chart chart{"py-curves", "Soil-resistance (p-y) curves", std::string("Deflection y (") + v.units.deflection + ")",
              std::string("Soil resistance p (") + v.units.perLength + ")", false, {}, {}};
  for (std::size_t k = 0; k < v.plot->pyCurves.size(); ++k) {
    ChartSeries series{curveLabel(v, v.plot->pyCurves[k], k), {}, static_cast<int>(k)};
    for (const CurvePoint& p : v.plot->pyCurves[k].points) series.points.push_back({p.y, p.p});
    chart.series.push_back(std::move(series));
  }
  return chart;
}

struct Extreme {
  double value = 0.0;
  double at = 0.0;  // plot-file length
};

Extreme largest(const std::vector<StationRow>& rows, double StationRow::*field) {
  Extreme e;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // The first row seeds the extreme, and a later row replaces it only on a strictly larger
    // magnitude. Values -3, 2, 3 therefore give -3 at the first depth. With no rows the result is
    // 0 at 0.
    if (i == 0 || std::abs(rows[i].*field) > std::abs(e.value)) e = {rows[i].*field, rows[i].x};
  }
  return e;
}

// The text is escaped here, so callers pass plain text.
std::string cell(const std::string& text) { return "<td>" + escapedHtml(text) + "</td>"; }

std::string maximaTable(const ProblemView& v) {
  struct Row {
    const char* name;
    double StationRow::*field;
    const char* unit;
  };
  const Row rows[] = {{"deflection", &StationRow::deflection, v.units.deflection},
                      {"bending moment", &StationRow::moment, v.units.moment},
                      {"shear", &StationRow::shear, v.units.force},
                      {"soil reaction", &StationRow::soilReaction, v.units.perLength}};
  std::string out = "<table class=\"maxima\"><caption>Largest values (signed, largest magnitude)</caption>"
                    "<tr><th>quantity</th><th>value</th><th>depth</th></tr>";
  for (const Row& r : rows) {
    const Extreme e = largest(v.plot->stations, r.field);
    // The quantity name goes into the attribute unescaped; it is one of the fixed names above.
    out += "<tr data-quantity=\"" + std::string(r.name) + "\">" + cell(r.name) + cell(withUnit(e.value, r.unit)) +
           cell(withUnit(depthOf(v, e.at), v.units.depth)) + "</tr>";
  }
  return out + "</table>";
}

std::string tieBackTable(const ProblemView& v) {
  // A problem without tie-backs gets no table at all, not an empty one.
  if (v.plot->tieBacks.empty()) return {};
  const std::string force = std::string(" (") + v.units.force + ")";
  std::string out = "<table class=\"tiebacks\"><caption>Tie-back forces</caption><tr><th>tie-back</th><th>station</th>"
                    "<th>depth (" + std::string(v.units.depth) + ")</th><th>horizontal force per station" + force +
                    "</th><th>force per station" + force + "</th><th>force per tie-back" + force +
                    "</th><th>prestress" + force + "</th></tr>";
  for (const TieBackRow& t : v.plot->tieBacks) {
    out += "<tr>" + cell(std::to_string(t.number)) + cell(std::to_string(t.station)) +
           cell(number(depthOf(v, tieBackLength(*v.plot, t)))) + cell(number(t.horizontalForcePerStation)) +
           cell(number(t.forcePerStation)) + cell(number(t.forcePerTieBack)) + cell(number(t.prestress)) + "</tr>";
  }
  return out + "</table>";
}

std::string levelNotes(const ProblemView& v) {
  std::string notes;
  const double tip = wallTip(*v.plot);
  const auto note = [&](const std::optional<double>& at, const std::string& name) {
    // Without results every known water level is listed, without the "(outside the wall)" suffix.
    // With results, only levels beyond the wall's range appear.
    if (at && (*at < 0 || *at > tip || !v.plot->hasResults)) {
      notes += "<li>" + escapedHtml(name) + " at " + withUnit(depthOf(v, *at), v.units.depth) +
               (v.plot->hasResults ? " (outside the wall)" : "") + "</li>";
    }
  };
  note(v.facts.backfillWaterDepth, "water table, backfill side");
  note(v.facts.excavationWaterDepth, "water table, excavation side");
  // A missing excavation depth is always noted, since neither the charts nor the tables can show
  // it.
  if (!v.facts.excavationDepth) notes += "<li>excavation level not shown in the report; not marked</li>";
  return notes.empty() ? "" : "<ul class=\"notes\">" + notes + "</ul>";
}

std::string problemSection(const ProblemView& v) {
  // Problems are numbered from 1 in both the heading and the data-problem attribute.
  const std::string heading = "Problem " + std::to_string(v.index + 1) + (v.facts.title.empty() ? "" : ": " + v.facts.title);
  std::string out = "<section class=\"problem\" data-problem=\"" + std::to_string(v.index + 1) + "\"><h2>" +
                    escapedHtml(heading) + "</h2><p class=\"outcome\">" + escapedHtml(systemName(v.plot->unitCode)) +
                    ". Outcome: " + escapedHtml(v.outcome) + "</p>";
  if (v.plot->hasResults) {
    out += maximaTable(v) + tieBackTable(v);
  } else {
    out += "<p class=\"no-results\">This problem ended without results: no deflection, bending moment, shear or "
           "soil reaction was written, so none is charted.</p>";
  }
  out += levelNotes(v) + "<div class=\"charts\">";
  if (v.plot->hasResults) {
    const DisplayUnits& u = v.units;
    out += svgChart(resultChart(v, "deflection", "Deflection", std::string("Deflection (") + u.deflection + ")",
                                &StationRow::deflection));
    out += svgChart(resultChart(v, "moment", "Bending moment", std::string("Bending moment (") + u.moment + ")",
                                &StationRow::moment));
    out += svgChart(resultChart(v, "shear", "Shear", std::string("Shear (") + u.force + ")", &StationRow::shear));
    out += svgChart(resultChart(v, "soil-reaction", "Soil reaction",
                                std::string("Soil reaction (") + u.perLength + ")", &StationRow::soilReaction));
  }
  // Pressure and curve charts depend only on their own blocks, so they appear even for a problem
  // that ended without results.
  if (!v.plot->pressure.empty()) out += svgChart(pressureChart(v));
  if (!v.plot->pyCurves.empty()) out += svgChart(curvesChart(v));
  return out + "</div></section>";
}

// Black on white, print-sized type, one problem per printed page; series are
// told apart by dash as well as colour so that a grey print still reads.
constexpr const char* kStyle = R"(<style>
body{font-family:sans-serif;font-size:11pt;color:#000;background:#fff;margin:1.5em}
h1{font-size:16pt}h2{font-size:13pt;border-bottom:1px solid #000}
.charts{display:flex;flex-wrap:wrap;gap:1em}
figure.chart{margin:0;width:31em;break-inside:avoid}
figure.chart>svg{width:100%;height:auto}
.legend svg{vertical-align:middle;margin-right:0.3em}
svg text{font-family:sans-serif;fill:#000}
.tick{font-size:11px}.label{font-size:13px}.title{font-size:14px;font-weight:bold}
.grid{stroke:#ccc;stroke-width:0.5}.zero{stroke:#555;stroke-width:1}.axis{stroke:#000}
.frame{fill:none;stroke:#000;stroke-width:1}
.series,.key{fill:none;stroke-width:2}
.s0{stroke:#000}.s1{stroke:#c00;stroke-dasharray:6 3}.s2{stroke:#06c;stroke-dasharray:2 2}
.s3{stroke:#080;stroke-dasharray:8 3 2 3}.s4{stroke:#808;stroke-dasharray:10 4}.s5{stroke:#a60;stroke-dasharray:1 3}
.s6{stroke:#000;stroke-dasharray:12 3 2 3 2 3}.s7{stroke:#c00;stroke-dasharray:3 6}.s8{stroke:#06c;stroke-dasharray:14 3}
.s9{stroke:#080;stroke-width:1}
.level{stroke-width:1.2}.level-excavation{stroke:#7a4a00;fill:#7a4a00}
.level-water{stroke:#0057b7;fill:#0057b7;stroke-dasharray:5 3}.level-tieback{stroke:#555;fill:#555;stroke-dasharray:2 3}
.level-text{font-size:11px;stroke:none}
.legend{font-size:10pt}.legend span{margin-right:1em;white-space:nowrap}
table{border-collapse:collapse;margin:0.5em 0}th,td{border:1px solid #000;padding:0.15em 0.5em;text-align:right}
caption{text-align:left;font-weight:bold;white-space:nowrap}
@media print{body{margin:0}section.problem{break-after:page}figure.chart{width:48%}}
</style>)";

}  // namespace

// Facts and outcomes may be shorter than the problem list. Missing facts become an empty
// ReportFacts, so no report levels are marked and curves are labelled by station. A missing
// outcome is chosen from hasResults.
std::string runPageHtml(const RunPage& page) {
  std::string out = "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>keldan: " +
                    escapedHtml(page.name) + "</title>" + kStyle + "</head><body><h1>keldan: " +
                    escapedHtml(page.name) + "</h1>";
  if (page.problems.empty()) out += "<p class=\"no-results\">The plot-data file holds no problem.</p>";
  for (std::size_t p = 0; p < page.problems.size(); ++p) {
    ProblemView view{p, &page.problems[p], p < page.facts.size() ? page.facts[p] : ReportFacts{}, {},
                     displayUnitsOf(page.problems[p].unitCode)};
    view.outcome = p < page.outcomes.size() ? page.outcomes[p]
                   : page.problems[p].hasResults ? "results written"
                                                 : "ended without results";
    out += problemSection(view);
  }
  return out + "</body></html>\n";
}

}  // namespace keldan::host
