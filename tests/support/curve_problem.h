// A problem for the p-y curve generation built in memory: the soil table,
// the wall geometry and the report and console collected as texts; the
// hand-off file goes to a temporary directory.
#ifndef KELDAN_TESTS_SUPPORT_CURVE_PROBLEM_H
#define KELDAN_TESTS_SUPPORT_CURVE_PROBLEM_H

#include <stdlib.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "keldan/run_state.h"
#include "support/engine_run.h"

namespace keldan::testing {

// Properties at one face of a layer, in the input's order.
struct LayerFace {
  double unitWeight = 0.0;
  double strength = 0.0;
  double phi = 0.0;  // degrees
  double e50 = 0.0;
  double kpy = 0.0;
  double sixth = 0.0;
};

struct CurveProblem {
  std::unique_ptr<RunState> state = std::make_unique<RunState>();

  // SI by default: static loading, water far below the layers, WA = WP = 1,
  // no modification table, 20 increments of 1.
  explicit CurveProblem(int unitCode = 2) {
    state->Files.Report.openInMemory();
    state->Files.Console.openInMemory();
    state->Input.Control.UnitCode = unitCode;
    state->Input.Control.PyCurveCode = 2;
    SetUnitLabels(state->Labels, unitCode == 1 ? 1 : unitCode == 2 ? -1 : 0);
    SoilTables& s = soil();
    s.WA = 1.0;
    s.WP = 1.0;
    s.DWB = 1000.0;
    s.LoadingCode = 1;
    s.ContinuousWallFlag = 1;
    s.ContinuousWallWidth = unitCode == 2 ? 0.30479999631643295 : 12.0;
    setWall(20, 1.0);
  }
  CurveProblem(CurveProblem&& other) noexcept
      : state(std::move(other.state)), handoffDir(std::exchange(other.handoffDir, {})) {}
  ~CurveProblem() {
    std::error_code ignored;
    if (!handoffDir.empty()) std::filesystem::remove_all(handoffDir, ignored);
  }

  std::filesystem::path handoffDir;  // the test's own directory of the hand-off file (removed at the end)

  SoilTables& soil() { return state->Input.Soil; }
  CurveGenerationState& gen() { return state->CurveGeneration; }
  const PyLayer& layer(int k) const { return state->CurveGeneration.Layers[static_cast<std::size_t>(k - 1)]; }
  const StrengthPoint& strength(int i) const {
    return state->CurveGeneration.Strength[static_cast<std::size_t>(i - 1)];
  }

  void setWall(int increments, double h) {
    state->Input.Geometry.IncrementCount = increments;
    state->Input.Geometry.IncrementLength = h;
  }

  // Appends an input layer ending at `bottom`.
  void addLayer(int type, double bottom, const LayerFace& top, const LayerFace& base) {
    SoilTables& s = soil();
    SoilLayer& in = s.Layers[static_cast<std::size_t>(s.NL)];
    const double previousBottom = s.NL == 0 ? 0.0 : s.Layers[static_cast<std::size_t>(s.NL - 1)].BottomDepth;
    in.Type = type;
    in.BottomDepth = bottom;
    in.Thickness = bottom - previousBottom;
    in.Properties[0] = {top.unitWeight, top.strength, top.phi, top.e50, top.kpy, top.sixth};
    in.Properties[1] = {base.unitWeight, base.strength, base.phi, base.e50, base.kpy, base.sixth};
    ++s.NL;
  }
  void addLayer(int type, double bottom, const LayerFace& uniform) { addLayer(type, bottom, uniform, uniform); }

  void addModificationRow(double depth, double pFactor, double yFactor) {
    state->Input.Soil.PyModification[static_cast<std::size_t>(state->Input.Control.NPYMOD++)] = {depth, pFactor,
                                                                                                  yFactor};
  }

  // A hand-off file in a fresh directory of the test's own.
  std::string useHandoffFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "keldan-curves-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    handoffDir = pattern;
    state->Run.Names.PyHandoffName = (handoffDir / "py.tmp").string();
    return state->Run.Names.PyHandoffName;
  }
  std::string handoffText() const {
    std::ifstream in(state->Run.Names.PyHandoffName);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::vector<std::string> report() const { return splitLines(state->Files.Report.text()); }
  std::string console() const { return state->Files.Console.text(); }
};

}  // namespace keldan::testing

#endif
