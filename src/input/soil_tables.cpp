#include "input/soil_tables.h"

#include "base/constants.h"
#include "base/input_stops.h"

namespace keldan {
namespace {

// One foot in metres as the engine has always stored it (a little short).
constexpr double kFootInMetres = 0.30479999631643295;
constexpr double kMillimetresPerMetre = 1000.0;

void readGroundRecord(FreeFormatReader& in, SoilTables& soil) {
  in.beginRecord();
  in.readReal(soil.H, "H");
  in.readReal(soil.WA, "WA");
  in.readReal(soil.WP, "WP");
  in.readReal(soil.DWB, "DWB");
  in.readReal(soil.DWE, "DWE");
  in.readReal(soil.FMOD, "FMOD");
  in.readInteger(soil.PressureOption, "PressureOption");
  in.readReal(soil.BETA, "BETA");
  in.readReal(soil.BETAE, "BETAE");
  in.endRecord();
}

// The read-back of the pressure diagram starts at WA; curves of closely
// spaced elements are referred to a continuous wall one foot wide.
void applyGroundSettings(RunState& state) {
  SoilTables& soil = state.Input.Soil;
  state.Pressure.CurrentWidth = soil.WA;
  soil.ContinuousWallFlag = 1;
  soil.ContinuousWallWidth = state.Input.Control.UnitCode == 2 ? kFootInMetres : kInchesPerFoot;
}

void readSingleSurchargeRecord(FreeFormatReader& in, SoilTables& soil) {
  in.beginRecord();
  in.readReal(soil.QUNI, "QUNI");
  in.readReal(soil.FirstSurcharge[0], "surcharge distance");
  in.readReal(soil.FirstSurcharge[1], "point load");
  in.readReal(soil.FirstSurcharge[2], "line load");
  in.readReal(soil.FirstSurcharge[3], "strip load");
  in.readReal(soil.FirstSurcharge[4], "strip width");
  in.endRecord();
}

void readSurchargeRecord(FreeFormatReader& in, Surcharge& load, bool metricUnits) {
  in.beginRecord();
  in.readInteger(load.Type, "surcharge type");
  in.readReal(load.Magnitude, "surcharge magnitude");
  in.readReal(load.HorizontalDistance, "surcharge horizontal distance");
  in.readReal(load.StripWidth, "surcharge strip width");
  in.readReal(load.VerticalDistance, "surcharge vertical distance");
  in.readReal(load.Factor, "surcharge factor");
  in.endRecord();
  if (metricUnits) {  // SI distances are given in millimetres
    load.HorizontalDistance /= kMillimetresPerMetre;
    load.StripWidth /= kMillimetresPerMetre;
    load.VerticalDistance /= kMillimetresPerMetre;
  }
}

void readSurcharges(RunState& state) {
  FreeFormatReader& in = state.Files.Input;
  SoilTables& soil = state.Input.Soil;
  int32_t count = soil.NSUR;
  in.beginRecord();
  in.readInteger(count, "NSUR");
  in.endRecord();
  // The input sets no limit of its own; a list the table cannot hold is
  // refused like every other oversized table, before any load is stored.
  if (count > kMaxSurcharges) stopTooMuchData(state.Files.Report);
  soil.NSUR = count;
  const bool metricUnits = state.Input.Control.UnitCode == 2;
  for (int i = 0; i < count; ++i) {
    readSurchargeRecord(in, soil.Surcharges[static_cast<std::size_t>(i)], metricUnits);
  }
}

void readLayerProperties(FreeFormatReader& in, std::array<double, 6>& properties) {
  static constexpr const char* kNames[6] = {"unit weight", "S", "PHI", "E50", "KPY",
                                            "sixth property"};
  in.beginRecord();
  for (std::size_t p = 0; p < properties.size(); ++p) in.readReal(properties[p], kNames[p]);
  in.endRecord();
}

// Thicknesses follow the bottoms as given; bottoms that do not increase are
// accepted and give negative thicknesses, which the generators meet as input.
void readLayers(RunState& state) {
  FreeFormatReader& in = state.Files.Input;
  SoilTables& soil = state.Input.Soil;
  int32_t count = soil.NL;
  in.beginRecord();
  in.readInteger(count, "NL");
  in.readInteger(soil.LoadingCode, "loading code");
  in.readReal(soil.Cycles, "number of cycles");
  in.endRecord();
  // Refused as the surcharge list above: the input itself does not check it.
  if (count > kMaxSoilLayers) stopTooMuchData(state.Files.Report);
  soil.NL = count;
  for (int i = 0; i < count; ++i) {
    SoilLayer& layer = soil.Layers[static_cast<std::size_t>(i)];
    in.beginRecord();
    in.readInteger(layer.Type, "layer type");
    in.readReal(layer.BottomDepth, "layer bottom depth");
    in.endRecord();
    const double previousBottom =
        i == 0 ? 0.0 : soil.Layers[static_cast<std::size_t>(i - 1)].BottomDepth;
    layer.Thickness = layer.BottomDepth - previousBottom;
    readLayerProperties(in, layer.Properties[0]);
    readLayerProperties(in, layer.Properties[1]);
  }
}

}  // namespace

void readPyModificationFactors(RunState& state) {
  const int count = state.Input.Control.NPYMOD;
  if (count <= 0) return;
  // More rows than the table holds are refused before the option is read.
  if (count > kMaxPyModificationRows) stopTooMuchData(state.Files.Report);
  FreeFormatReader& in = state.Files.Input;
  SoilTables& soil = state.Input.Soil;
  in.beginRecord();
  in.readInteger(soil.GroupReductionOption, "GroupReductionOption");
  in.endRecord();
  for (int i = 0; i < count; ++i) {
    PyModificationRow& row = soil.PyModification[static_cast<std::size_t>(i)];
    in.beginRecord();
    in.readReal(row.Depth, "modification depth");
    in.readReal(row.PFactor, "p-factor");
    in.readReal(row.YFactor, "y-factor");
    in.endRecord();
  }
}

void readSoilData(RunState& state) {
  FreeFormatReader& in = state.Files.Input;
  SoilTables& soil = state.Input.Soil;
  readGroundRecord(in, soil);
  applyGroundSettings(state);
  readSingleSurchargeRecord(in, soil);
  readSurcharges(state);
  readLayers(state);
}

}  // namespace keldan
