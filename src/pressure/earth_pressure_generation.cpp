/*
 * Runs the generation steps in a fixed order, each reading what the ones before it stored in the
 * run state: working values, the layer split and its echo, then stress, coefficients, resultants
 * and the diagram.
 */
#include "pressure/earth_pressure_generation.h"

#include "pressure/earth_pressure_coefficients.h"
#include "pressure/information_echo.h"
#include "pressure/layer_resultants.h"
#include "pressure/overburden_stress.h"
#include "pressure/pressure_diagram.h"
#include "pressure/pressure_layers.h"

namespace keldan {

void START(RunState& state) {
  PressureGenerationState& gen = state.PressureGeneration;
  copyWorkingValues(state);
  splitIntoPressureLayers(state.Input.Soil, gen);
  findKeyLayers(gen);
  OUTPT(state);
  resetLayerResults(gen);
  computeOverburdenStress(state);
  computeEarthPressureCoefficients(state);
  FORCES(state);
  BULK(state);
}

}  // namespace keldan
