// A problem for the soil models built in memory: layers below the excavation
// level with uniform properties, their curve depths, and the report, console
// and p-y hand-off file collected as texts. The profiles are uniform inside
// every layer, so any lookup that follows the profile rules returns the
// layer's own values at a curve depth.
#ifndef KELDAN_TESTS_SUPPORT_SOIL_MODEL_PROBLEM_H
#define KELDAN_TESTS_SUPPORT_SOIL_MODEL_PROBLEM_H

#include <cstddef>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "keldan/run_state.h"

namespace keldan::testing {

// Uniform properties of one layer below the excavation level.
struct UniformLayer {
  int type = 1;
  double top = 0;
  double bottom = 0;
  double strength = 0;      // c, or q_u for rock
  double unitWeight = 0;    // effective unit weight
  double e50 = 0;           // E50, or k_rm for weak rock
  double kpy = 0;           // KPY, or E_ir for weak rock
  double sixth = 0;         // RQD for weak rock
  std::vector<double> curveDepths;  // below the excavation level, inside the layer
  double phi = 0;           // friction angle (radians)
};

struct SoilModelProblem {
  std::unique_ptr<RunState> state = std::make_unique<RunState>();

  // SI units, free height 2, increment length 0.5, WP = 1 and WA = 4 (width
  // ratio 4: no reduction for closely spaced elements), static loading, no
  // pressure table and no modification factors.
  SoilModelProblem() {
    state->Files.Report.openInMemory();
    state->Files.Console.openInMemory();
    state->Files.PyHandoff.openInMemory();
    state->Input.Control.UnitCode = 2;
    SetUnitLabels(state->Labels, -1);
    state->Input.Geometry.IncrementLength = 0.5;
    SoilTables& soil = state->Input.Soil;
    soil.H = 2;
    soil.WP = 1;
    soil.WA = 4;
    soil.LoadingCode = 1;
    state->Curves.WidthRatio = 4;
  }

  // Elements that form a continuous wall: WA set to `wa` and the width ratio
  // taken as 1, with the flag and the one-foot width that table 12 sets.
  void makeContinuousWall(double wa) {
    SoilTables& soil = state->Input.Soil;
    soil.WA = wa;
    soil.ContinuousWallFlag = 1;
    soil.ContinuousWallWidth = 0.30479999631643295;
    state->Curves.WidthRatio = 1;
  }

  CurveGenerationState& gen() { return state->CurveGeneration; }
  PyLayer& layer(int k) { return gen().Layers[static_cast<std::size_t>(k - 1)]; }

  void addLayer(const UniformLayer& in) {
    CurveGenerationState& g = gen();
    const int k = ++g.K;
    g.KeptLayerCount = k;
    PyLayer& l = layer(k);
    l.Type = in.type;
    l.Top = in.top;
    l.Bottom = in.bottom;
    l.KPY = in.kpy;
    l.LastCurveBefore = g.GeneratedCurveCount;
    l.FirstCurve = in.curveDepths.empty() ? 0 : g.GeneratedCurveCount + 1;
    for (double depth : in.curveDepths) g.CurveDepth[static_cast<std::size_t>(g.GeneratedCurveCount++)] = depth;
    for (double x : {in.top, in.bottom}) {
      g.Strength[static_cast<std::size_t>(g.StrengthPointCount++)] = {x, in.strength, in.phi, in.e50, in.kpy, in.sixth};
      g.WeightX[static_cast<std::size_t>(g.WeightPointCount)] = x;
      g.WeightW[static_cast<std::size_t>(g.WeightPointCount++)] = in.unitWeight;
    }
  }

  // An input layer (from the top of the backfill) for the overburden stress.
  void addInputLayer(int type, double bottom, double totalUnitWeight) {
    SoilTables& s = state->Input.Soil;
    SoilLayer& in = s.Layers[static_cast<std::size_t>(s.NL)];
    const double previousBottom = s.NL == 0 ? 0.0 : s.Layers[static_cast<std::size_t>(s.NL - 1)].BottomDepth;
    in.Type = type;
    in.BottomDepth = bottom;
    in.Thickness = bottom - previousBottom;
    in.Properties[0] = {totalUnitWeight, 0, 0, 0, 0, 0};
    in.Properties[1] = in.Properties[0];
    ++s.NL;
  }

  // The same active pressure (pressure times increment length) at every depth.
  // A given diagram (EarthPressureCode 1) of one pressure at every depth.
  void setUniformPressure(double value) {
    state->Input.Control.EarthPressureCode = 1;
    PressureProfile& p = state->Pressure;
    p.RowCount = 2;
    p.Rows[0][kZ] = 0;
    p.Rows[0][kPAT] = value;
    p.Rows[1][kZ] = 1000;
    p.Rows[1][kPAT] = value;
  }

  std::string report() const { return state->Files.Report.text(); }
  std::string console() const { return state->Files.Console.text(); }
  std::string handoff() const { return state->Files.PyHandoff.text(); }

  std::vector<std::string> handoffLines() const {
    std::vector<std::string> lines;
    std::istringstream in(handoff());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

// The p and y of a point record "I5, p, y".
struct FilePoint {
  int n = 0;
  double p = 0;
  double y = 0;
};

inline FilePoint parseFilePoint(const std::string& record) {
  FilePoint point;
  std::string text = record;
  for (char& c : text) if (c == 'D') c = 'E';
  std::istringstream in(text);
  in >> point.n >> point.p >> point.y;
  return point;
}

}  // namespace keldan::testing

#endif
