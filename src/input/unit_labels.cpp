#include "keldan/state/unit_labels.h"

namespace keldan {
namespace {

// The slots that differ between the unit systems; the slash, dash, powers
// and RAD read the same in every set.
struct UnitTexts {
  std::string_view len3, force4, len2, force3, longLen8, longLen8B, sectLen2, force3B;
};

constexpr UnitTexts kEnglish{" IN", " LBS", "IN", "LBS", " FT     ", "FT      ", "IN", "LBS"};
constexpr UnitTexts kSi{"  M", "  KN", " M", " KN", "  M     ", " M      ", "MM", " KN"};
constexpr UnitTexts kGeneric{"  L", "   F", " L", "  F", "  L     ", " L      ", " L", "  F"};

}  // namespace

void SetUnitLabels(UnitLabels& labels, int selector) {
  const UnitTexts& texts = selector > 0 ? kEnglish : selector < 0 ? kSi : kGeneric;
  labels.LabelLen3 = texts.len3;
  labels.LabelForce4 = texts.force4;
  labels.LabelLen2 = texts.len2;
  labels.LabelForce3 = texts.force3;
  labels.LabelSlash = "/";
  labels.LabelDash = "-";
  labels.LabelPower = "**";
  labels.LabelSquare = "2";
  labels.LabelCube = "3  ";
  labels.LabelFourth = "4";
  labels.LabelRad = "RAD";
  labels.LabelLongLen8 = texts.longLen8;
  labels.LabelLongLen8B = texts.longLen8B;
  labels.LabelSectLen2 = texts.sectLen2;
  labels.LabelForce3B = texts.force3B;
}

}  // namespace keldan
