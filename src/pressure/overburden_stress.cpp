/*
 * Builds the vertical stress at each layer top in two passes: first the total stress summed down
 * from the uniform surface pressure, then the pore pressure taken off the layers below the water
 * table. The table is printed from that effective stress. Only afterwards are the qualifying
 * undrained layers put back to total stress, so later steps see the restored values while the
 * report does not.
 */
#include "pressure/overburden_stress.h"

#include "output/layout.h"
#include "pressure/generation_constants.h"
#include "pressure/pressure_layers.h"

namespace keldan {
namespace {

constexpr char kStressHeading[] =
    "(/, /, 6X, '**************************************************', /, 6X, '*            EFFECTIVE "
    "OVERBURDEN STRESS         *', /, 6X, '**************************************************', /, /, "
    "6X, '          DEPTH                     STRESS       ')";
constexpr char kStressUnits[] = "(16X, A3, 22X, A4, A1, A2, A2, A1)";
constexpr char kStressRow[] = "(12X, 1P, E10.3, 17X, 1P, E10.3)";

// Water pressure at the layer top, positive when ZTOP lies below DWB: ZTOP 10, DWB 4 and GAMW 2
// give 12.
double porePressure(const PressureGenerationState& gen, const PressureLayer& layer) {
  return (layer.ZTOP - gen.DWB) * gen.GAMW;
}

// Every total stress is summed before any pore pressure comes off.
void sumTotalStress(PressureGenerationState& gen) {
  pressureLayer(gen, 1).SIGVP = gen.QUNI;
  for (int layer = 1; layer < gen.NLAYER; ++layer) {
    const PressureLayer& above = pressureLayer(gen, layer);
    // Each top adds the weight of the layer above it: QUNI 100 with a first layer of THK 5 and GAM
    // 20 gives 200 at the second top. The pass stops at layer NLAYER.
    pressureLayer(gen, layer + 1).SIGVP = above.SIGVP + above.THK * above.GAM;
  }
}

void subtractPorePressure(PressureGenerationState& gen) {
  for (int index = 1; index <= gen.NLAYER; ++index) {
    PressureLayer& layer = pressureLayer(gen, index);
    if (layer.BELOWWT) layer.SIGVP -= porePressure(gen, layer);
  }
}

void writeStressTable(RunState& state) {
  const PressureGenerationState& gen = state.PressureGeneration;
  const UnitLabels& labels = state.Labels;
  OutputUnit& report = state.Files.Report;
  writeLayout(report, kStressHeading);
  writeLayout(report, kStressUnits,
              {labels.LabelLongLen8B, labels.LabelForce4, labels.LabelSlash, labels.LabelLen2,
               labels.LabelPower, labels.LabelSquare});
  for (int index = 1; index <= gen.NLAYER; ++index) {
    const PressureLayer& layer = pressureLayer(gen, index);
    writeLayout(report, kStressRow,
                {reportedDepth(layer.ZTOP, state.Input.Control.UnitCode), layer.SIGVP});
  }
}

// A clay whose active pressure comes from its optional coefficient works
// with total stress: its water is not taken apart from the soil.
void restoreTotalStress(PressureGenerationState& gen) {
  for (int index = 1; index <= gen.NLAYER; ++index) {
    PressureLayer& layer = pressureLayer(gen, index);
    if (layer.KOPT > kOptionalCoefficientThreshold && !layer.DRAINED && layer.BELOWWT) {
      layer.SIGVP += porePressure(gen, layer);
    }
  }
}

}  // namespace

void computeOverburdenStress(RunState& state) {
  PressureGenerationState& gen = state.PressureGeneration;
  if (gen.NLAYER < 1) return;  // the echo has stopped the run already
  sumTotalStress(gen);
  subtractPorePressure(gen);
  const PressureLayer& last = pressureLayer(gen, gen.NLAYER);
  // Row NLAYER+1 holds only the depth of the profile bottom, which the diagram compares with the
  // wall length.
  pressureLayer(gen, gen.NLAYER + 1).ZTOP = last.ZTOP + last.THK;
  // Printed before the restore, so the table shows effective stress for every layer below the
  // water table.
  writeStressTable(state);
  restoreTotalStress(gen);
}

}  // namespace keldan
