// The one reader of the engine's plot-data file (.plt), shared by the run
// summary, `keldan results` and the tests.
//
// The file holds numbers only, problem after problem. Each problem writes up
// to three blocks in this order; a problem that ends early leaves out the
// blocks it did not reach, but always ends with its results block:
//
//   pressure block  "C" then C rows of eight pressures (Z, PRS/h, PNET,
//                   PSOIL, PUNI, PAPP, PLOAD, PWAT); "0" alone when the
//                   earth pressure is not generated;
//   curve block     "UNIT NC" then per curve "DEPTH n" and n rows "y p"
//                   (absent for some curve options);
//   results block   "STAGE K UNIT" then K station rows (x, W, M, V, NET, EI,
//                   SOILR), "T" and T tie-back rows of ten values; a problem
//                   without results writes "0 0 UNIT" alone.
//
// The number of values on a block's first record therefore tells which block
// it is. Reals come in the engine's field forms, including exponents with a D
// and three-digit exponents written without a letter (1.2345-100).
// Lengths, forces and pressures are in the problem's input units; x, the
// pressure depths and the curve deflections are in the small length unit
// (inches or metres). A tie-back's depth is the value as input (feet or
// metres); its station gives its depth in the small unit.
#ifndef KELDAN_APP_PLOT_FILE_H
#define KELDAN_APP_PLOT_FILE_H

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace keldan::host {

// A plot-data text that does not follow the block structure; `what()` names
// the line.
struct PlotFileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One value of an engine field; throws PlotFileError naming `line` (1-based)
// when the token is not a number.
double parsePlotValue(const std::string& token, std::size_t line);

// The values of every line of a plot-data text, one vector per line (empty
// for an empty line). Throws PlotFileError on a token that is not a number.
std::vector<std::vector<double>> plotFileRecords(std::string_view text);

struct StationRow {
  double x = 0.0;           // depth of the station (small length unit)
  double deflection = 0.0;  // W
  double moment = 0.0;      // M
  double shear = 0.0;       // V
  double netPressure = 0.0; // NET, soil reaction and loads per unit length
  double stiffness = 0.0;   // EI
  double soilReaction = 0.0;// SOILR
};

struct TieBackRow {
  int number = 0;                   // k
  int station = 0;                  // its station
  double depth = 0.0;               // depth as input (feet or metres)
  double spacing = 0.0;             // anchor spacing
  double area = 0.0;                // tendon area
  double angle = 0.0;               // horizontal angle (degrees)
  double horizontalForcePerStation = 0.0;
  double forcePerStation = 0.0;
  double forcePerTieBack = 0.0;
  double prestress = 0.0;           // prestress force
};

struct PressureRow {
  double depth = 0.0;     // Z (small length unit)
  double pressure = 0.0;  // PRS/h: the pressure loading the wall, per unit length
  double net = 0.0;       // PNET
  double soil = 0.0;      // PSOIL
  double uniform = 0.0;   // PUNI, share of the uniform surcharge
  double apparent = 0.0;  // PAPP, apparent-pressure ordinate
  double load = 0.0;      // PLOAD, listed surcharges
  double water = 0.0;     // PWAT
};

struct CurvePoint {
  double y = 0.0;  // deflection (small length unit)
  double p = 0.0;  // soil resistance per unit length
};

struct PlotCurve {
  // First value of the curve's header: the depth of a generated curve (small
  // length unit), the station of a user curve; see the curve block above.
  double position = 0.0;
  std::vector<CurvePoint> points;
};

struct PlotProblem {
  int unitCode = 0;          // 1 English, 2 SI (from the results block)
  int stageCode = 0;         // first value of the results block
  bool hasResults = false;   // the results tables were written
  int pressureRows = 0;      // rows of the pressure block (0: none or not generated)
  int curves = 0;            // curves of the curve block
  std::vector<PressureRow> pressure;  // rows of the pressure block
  std::vector<PlotCurve> pyCurves;    // curves of the curve block
  std::vector<StationRow> stations;
  std::vector<TieBackRow> tieBacks;
};

// Every problem of a plot-data text. A trailing problem whose results block
// is missing (a run stopped by a generator) is not returned. Throws
// PlotFileError where the structure is broken.
std::vector<PlotProblem> readPlotFile(std::string_view text);
std::vector<PlotProblem> readPlotFile(const std::filesystem::path& path);

}  // namespace keldan::host

#endif
