#include "wall/wall_section_rows.h"

namespace keldan {

int32_t stationOfTableDepth(const RunState& state, double depth) {
  return stationOfTableDepth(state.Input.Control.UnitCode, depth, state.Input.Geometry.IncrementLength);
}

WallSectionRows wallSectionRows(const RunState& state, int index) {
  const WallSectionRow& section = state.Input.Sections.WallSections[static_cast<std::size_t>(index)];
  WallSectionRows rows;
  // An unknown cross section has no stiffness to give; placement refuses it
  // before this is ever used for the model.
  const CrossSection unknown{};
  const bool known = section.CrossSection >= 1 && section.CrossSection <= kMaxCrossSections;
  const CrossSection& cross =
      known ? state.Input.Sections.CrossSections[static_cast<std::size_t>(section.CrossSection - 1)] : unknown;
  rows.Top.From = stationOfTableDepth(state, section.Top);
  rows.Top.To = rows.Top.From;
  rows.Top.Contd = 2;
  rows.Top.Values[0] = cross.ETop * cross.ITop;
  rows.Bottom.To = stationOfTableDepth(state, section.Bottom);
  rows.Bottom.From = rows.Top.From;
  rows.Bottom.Contd = 1;
  rows.Bottom.Values[0] = cross.EBottom * cross.IBottom;
  return rows;
}

}  // namespace keldan
