// A problem for the earth-pressure generation built in memory: the soil
// table of the input and the report, monitoring file and console collected
// as texts.
#ifndef KELDAN_TESTS_SUPPORT_PRESSURE_PROBLEM_H
#define KELDAN_TESTS_SUPPORT_PRESSURE_PROBLEM_H

#include <memory>
#include <string>
#include <vector>

#include "keldan/run_state.h"
#include "pressure/earth_pressure_coefficients.h"
#include "pressure/information_echo.h"
#include "pressure/layer_resultants.h"
#include "pressure/overburden_stress.h"
#include "pressure/pressure_layers.h"
#include "support/engine_run.h"

namespace keldan::testing {

struct PressureProblem {
  std::unique_ptr<RunState> state = std::make_unique<RunState>();

  // UnitCode 1 English, 2 SI; the generated diagram (EarthPressureCode 2),
  // no modification of the active pressure, water far below any profile.
  explicit PressureProblem(int unitCode = 2) {
    state->Files.Report.openInMemory();
    state->Files.Monitor.openInMemory();
    state->Files.Console.openInMemory();
    state->Input.Control.UnitCode = unitCode;
    state->Input.Control.EarthPressureCode = 2;
    SetUnitLabels(state->Labels, unitCode == 1 ? 1 : unitCode == 2 ? -1 : 0);
    SoilTables& s = soil();
    s.FMOD = 1.0;
    s.DWB = 1000.0;
    s.DWE = 1000.0;
  }

  SoilTables& soil() { return state->Input.Soil; }
  PressureGenerationState& gen() { return state->PressureGeneration; }
  const PressureLayer& layer(int l) const {
    return state->PressureGeneration.Layers[static_cast<std::size_t>(l - 1)];
  }

  // Appends an input layer ending at `bottom`, with uniform properties.
  void addLayer(int type, double bottom, double unitWeight, double strength, double phi,
                double optionalCoefficient = 0.0) {
    SoilTables& s = soil();
    SoilLayer& in = s.Layers[static_cast<std::size_t>(s.NL)];
    const double previousBottom = s.NL == 0 ? 0.0 : s.Layers[static_cast<std::size_t>(s.NL - 1)].BottomDepth;
    in.Type = type;
    in.BottomDepth = bottom;
    in.Thickness = bottom - previousBottom;
    in.Properties[0] = {unitWeight, strength, phi, 0.0, 0.0, optionalCoefficient};
    in.Properties[1] = in.Properties[0];
    ++s.NL;
  }

  void addSurcharge(int type, double magnitude, double x, double width, double zv, double factor) {
    SoilTables& s = soil();
    s.Surcharges[static_cast<std::size_t>(s.NSUR++)] = {type, magnitude, x, width, zv, factor};
  }

  // The generation up to and including the given stage, in its own order;
  // the pressure diagram and its file are left out.
  void runThroughEcho() {
    copyWorkingValues(*state);
    splitIntoPressureLayers(soil(), gen());
    findKeyLayers(gen());
    OUTPT(*state);
  }
  void runThroughCoefficients() {
    runThroughEcho();
    resetLayerResults(gen());
    computeOverburdenStress(*state);
    computeEarthPressureCoefficients(*state);
  }
  void runThroughResultants() {
    runThroughCoefficients();
    FORCES(*state);
  }

  std::vector<std::string> report() const { return splitLines(state->Files.Report.text()); }
  std::vector<std::string> monitor() const { return splitLines(state->Files.Monitor.text()); }
  std::string console() const { return state->Files.Console.text(); }
};

}  // namespace keldan::testing

#endif
