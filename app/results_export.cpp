/*
 * Turns the problems read from a plot-data file, together with the report's outcome lines, into
 * JSON or sectioned CSV text. Each problem's unit code picks a set of unit names through unitsOf,
 * and outcomeOf prefers the report's line for a problem, falling back on whether the plot file
 * held results. JSON lists every problem with its unit names inline and its values as plain
 * numbers. CSV writes a problems table first, then groups station and tie-back rows by unit system
 * so that each header's units fit every row below it, with numbers printed to ten significant
 * digits.
 */
#include "results_export.h"

#include <cstdio>
#include <nlohmann/json.hpp>

namespace keldan::host {
namespace {

using nlohmann::json;

// Unit names of the plot file's values: the small length unit for x and
// the deflections, as the engine writes them (x is s*h, not converted to
// feet); a tie-back's depth and spacing stand as they were input, in feet
// for English units.
struct Units {
  const char* system;
  const char* length;
  const char* tieBackLength;  // depth and spacing of a tie-back
  const char* force;
  const char* moment;
  const char* stiffness;
  const char* reaction;  // force per unit length
  const char* area;
};

// Code 2 is SI and code 1 English; any other code, including 0, gets "unknown" with "?" for every
// unit, so an unexpected code still exports instead of failing.
Units unitsOf(int unitCode) {
  if (unitCode == 2) return {"SI", "m", "m", "kN", "kN-m", "kN-m2", "kN/m", "m2"};
  if (unitCode == 1) return {"English", "in", "ft", "lb", "lb-in", "lb-in2", "lb/in", "in2"};
  return {"unknown", "?", "?", "?", "?", "?", "?", "?"};
}

// A report with fewer sections than the plot file has problems, or no report at all (an empty
// vector), leaves the later problems with a fallback taken from hasResults alone. p must be below
// problems.size(), which both callers' loops keep.
std::string outcomeOf(const std::vector<PlotProblem>& problems, const std::vector<std::string>& outcomes,
                      std::size_t p) {
  if (p < outcomes.size()) return outcomes[p];
  return problems[p].hasResults ? "results written" : "ended without results";
}

// The JSON keys are fixed export names rather than field names: netPressure goes out as
// net_force_per_station and stiffness as ei.
json stationJson(const StationRow& row) {
  return {{"x", row.x},
          {"deflection", row.deflection},
          {"moment", row.moment},
          {"shear", row.shear},
          {"net_force_per_station", row.netPressure},
          {"ei", row.stiffness},
          {"soil_reaction", row.soilReaction}};
}

json tieBackJson(const TieBackRow& row) {
  return {{"number", row.number},
          {"station", row.station},
          {"depth", row.depth},
          {"spacing", row.spacing},
          {"area", row.area},
          {"angle_deg", row.angle},
          {"horizontal_force_per_station", row.horizontalForcePerStation},
          {"force_per_station", row.forcePerStation},
          {"force_per_tie_back", row.forcePerTieBack},
          {"prestress", row.prestress}};
}

// %.10g keeps ten significant digits and switches to exponent form for small or large magnitudes,
// e.g. 0.000012345 becomes 1.2345e-05; 32 bytes hold any double in this format.
std::string number(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.10g", value);
  return buffer;
}

// Outcomes are free text; quote them as CSV wants.
std::string quoted(const std::string& text) {
  // Each double quote is doubled, so the text say "x" becomes "say ""x""" with the outer quotes;
  // commas and line breaks stay inside the quotes and need no other treatment.
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

}  // namespace

std::string resultsAsJson(const std::vector<PlotProblem>& problems, const std::vector<std::string>& outcomes) {
  json list = json::array();
  for (std::size_t p = 0; p < problems.size(); ++p) {
    const PlotProblem& problem = problems[p];
    const Units units = unitsOf(problem.unitCode);
    json stations = json::array();
    for (const StationRow& row : problem.stations) stations.push_back(stationJson(row));
    json tieBacks = json::array();
    for (const TieBackRow& row : problem.tieBacks) tieBacks.push_back(tieBackJson(row));
    // Problem numbers start at 1, as in the summary's "Problem k", so the index p is shifted by
    // one.
    list.push_back({{"problem", p + 1},
                    {"outcome", outcomeOf(problems, outcomes, p)},
                    {"has_results", problem.hasResults},
                    {"unit_system", units.system},
                    {"units",
                     {{"length", units.length},
                      {"tie_back_length", units.tieBackLength},
                      {"force", units.force},
                      {"moment", units.moment},
                      {"ei", units.stiffness},
                      {"soil_reaction", units.reaction},
                      {"area", units.area},
                      {"angle", "deg"}}},
                    {"stations", stations},
                    {"tie_backs", tieBacks}});
  }
  // dump(2) indents by two spaces; the trailing newline ends the output like the CSV's last row.
  return json{{"problems", list}}.dump(2) + "\n";
}

std::string resultsAsCsv(const std::vector<PlotProblem>& problems, const std::vector<std::string>& outcomes) {
  // The problems table lists every problem, including those with no stations or tie-backs, before
  // any per-system table.
  std::string out = "# problems\nproblem,unit_system,has_results,outcome\n";
  for (std::size_t p = 0; p < problems.size(); ++p) {
    out += std::to_string(p + 1) + "," + unitsOf(problems[p].unitCode).system + "," +
           (problems[p].hasResults ? "true" : "false") + "," + quoted(outcomeOf(problems, outcomes, p)) + "\n";
  }
  // A run may mix unit systems from problem to problem; each system present
  // gets its own station and tie-back tables so that a header's units hold
  // for every row under it.
  for (int unitCode : {1, 2, 0}) {
    const Units u = unitsOf(unitCode);
    const std::string system = u.system;
    std::string stations, tieBacks;
    for (std::size_t p = 0; p < problems.size(); ++p) {
      const PlotProblem& problem = problems[p];
      const bool known = problem.unitCode == 1 || problem.unitCode == 2;
      // A problem with a known code is collected only on its own system's pass; one with any other
      // code, e.g. 7, is skipped on passes 1 and 2 and collected on pass 0, so every unknown code
      // lands under "unknown".
      if (problem.unitCode != unitCode && (known || unitCode != 0)) continue;
      const std::string id = std::to_string(p + 1);
      for (const StationRow& r : problem.stations) {
        stations += id + "," + number(r.x) + "," + number(r.deflection) + "," + number(r.moment) + "," +
                    number(r.shear) + "," + number(r.netPressure) + "," + number(r.stiffness) + "," +
                    number(r.soilReaction) + "\n";
      }
      for (const TieBackRow& r : problem.tieBacks) {
        tieBacks += id + "," + std::to_string(r.number) + "," + std::to_string(r.station) + "," + number(r.depth) +
                    "," + number(r.spacing) + "," + number(r.area) + "," + number(r.angle) + "," +
                    number(r.horizontalForcePerStation) + "," + number(r.forcePerStation) + "," +
                    number(r.forcePerTieBack) + "," + number(r.prestress) + "\n";
      }
    }
    // unit("in") gives " (in)", appended to a column name such as x to give "x (in)".
    const auto unit = [](const char* name) { return std::string(" (") + name + ")"; };
    // A system with no rows gets no section at all, so a run in one system prints only that
    // system's tables.
    if (!stations.empty()) {
      out += "\n# stations, " + system + " units\nproblem,x" + unit(u.length) + ",deflection" + unit(u.length) +
             ",moment" + unit(u.moment) + ",shear" + unit(u.force) + ",net_force_per_station" + unit(u.force) +
             ",ei" + unit(u.stiffness) + ",soil_reaction" + unit(u.reaction) + "\n" + stations;
    }
    if (!tieBacks.empty()) {
      out += "\n# tie_backs, " + system + " units\nproblem,number,station,depth" + unit(u.tieBackLength) + ",spacing" +
             unit(u.tieBackLength) + ",area" + unit(u.area) + ",angle (deg),horizontal_force_per_station" + unit(u.force) +
             ",force_per_station" + unit(u.force) + ",force_per_tie_back" + unit(u.force) + ",prestress" +
             unit(u.force) + "\n" + tieBacks;
    }
  }
  return out;
}

}  // namespace keldan::host
