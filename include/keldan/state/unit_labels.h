// Short unit texts written into report headings with A fields.
#ifndef KELDAN_STATE_UNIT_LABELS_H
#define KELDAN_STATE_UNIT_LABELS_H

#include <string_view>

namespace keldan {

// Each slot holds exactly its full width (trailing blanks included); an A field
// narrower than the slot shows the slot's leading characters.
struct UnitLabels {
  std::string_view LabelLen3 = "  L";          // small length, 3 wide
  std::string_view LabelForce4 = "   F";       // force, 4 wide
  std::string_view LabelLen2 = " L";           // small length, 2 wide
  std::string_view LabelForce3 = "  F";        // force, 3 wide
  std::string_view LabelSlash = "/";           // "/"
  std::string_view LabelDash = "-";            // "-"
  std::string_view LabelPower = "**";          // "**"
  std::string_view LabelSquare = "2";          // "2"
  std::string_view LabelCube = "3  ";          // "3" and two blanks
  std::string_view LabelFourth = "4";          // "4"
  std::string_view LabelRad = "RAD";           // radians
  std::string_view LabelLongLen8 = "  L     ";  // large length (feet or metres), 8 wide
  std::string_view LabelLongLen8B = " L      "; // large length, second form, 8 wide
  std::string_view LabelSectLen2 = " L";       // cross-section dimension, 2 wide
  std::string_view LabelForce3B = "  F";       // force, second form, 3 wide
};

// Fills the labels: selector above 0 English, below 0 SI, 0 generic.
void SetUnitLabels(UnitLabels& labels, int selector);

}  // namespace keldan

#endif
