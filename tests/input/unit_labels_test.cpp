/*
 * These tests check that SetUnitLabels fills all fifteen label slots of UnitLabels with one of
 * three fixed sets, each slot text at a fixed width. In the tested cases, positive selectors (1,
 * 7) give the English set, negative ones (-1, -4) give SI and zero gives the generic set. slotsOf
 * reads the slots in one fixed order, and kSlotWidths and the expected arrays follow the same
 * order. A default-built UnitLabels must already hold the generic set.
 */
#include "keldan/state/unit_labels.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

#include <ostream>

#include <array>
#include <string_view>

namespace keldan {
namespace {

// This must match the number of fields listed in slotsOf and the entries in kSlotWidths.
constexpr std::size_t kSlotCount = 15;
using SlotTexts = std::array<std::string_view, kSlotCount>;

SlotTexts slotsOf(const UnitLabels& l) {
  return {l.LabelLen3,   l.LabelForce4, l.LabelLen2,     l.LabelForce3,    l.LabelSlash,
          l.LabelDash,   l.LabelPower,  l.LabelSquare,   l.LabelCube,      l.LabelFourth,
          l.LabelRad,    l.LabelLongLen8, l.LabelLongLen8B, l.LabelSectLen2, l.LabelForce3B};
}

// Fixed widths are kept by padding with spaces. For example, slot 11 is " FT     " in English: one
// space, two letters and five more spaces, 8 in all.
constexpr std::array<std::size_t, kSlotCount> kSlotWidths = {3, 4, 2, 3, 1, 1, 2, 1, 3, 1, 3, 8, 8, 2, 3};

struct LabelCase {
  int selector;
  int previousSelector;  // the set in force before, so that every slot must change
  SlotTexts expected;
};

// Shown by name: the raw bytes of a case record include padding never written.
void PrintTo(const LabelCase& c, std::ostream* out) { *out << "label set " << c.selector; }

const SlotTexts kEnglish = {" IN", " LBS", "IN", "LBS", "/", "-", "**", "2", "3  ", "4", "RAD",
                            " FT     ", "FT      ", "IN", "LBS"};
// SI differs from English only in the length and force slots. Slot 13 becomes "MM" where English
// has "IN".
const SlotTexts kSi = {"  M", "  KN", " M", " KN", "/", "-", "**", "2", "3  ", "4", "RAD",
                       "  M     ", " M      ", "MM", " KN"};
const SlotTexts kGeneric = {"  L", "   F", " L", "  F", "/", "-", "**", "2", "3  ", "4", "RAD",
                            "  L     ", " L      ", " L", "  F"};

class UnitLabelSets : public ::testing::TestWithParam<LabelCase> {};

// Setting another set first means a slot that the second call left alone would still hold the
// earlier text and fail the comparison. The width loop also checks each expected array against
// kSlotWidths and reports the index of any wrong slot.
TEST_P(UnitLabelSets, FillEverySlotAtItsFullWidth) {
  const LabelCase& c = GetParam();
  UnitLabels labels;
  SetUnitLabels(labels, c.previousSelector);
  SetUnitLabels(labels, c.selector);
  const SlotTexts slots = slotsOf(labels);
  EXPECT_EQ(slots, c.expected);
  for (std::size_t k = 0; k < kSlotCount; ++k) EXPECT_EQ(slots[k].size(), kSlotWidths[k]) << "slot " << k;
}

// Each set is tried with two selectors, and each case follows a selector from a different set. The
// test name joins both selectors so that every case is named uniquely.
INSTANTIATE_TEST_SUITE_P(Labels, UnitLabelSets,
                         ::testing::Values(LabelCase{1, -1, kEnglish}, LabelCase{7, 0, kEnglish},
                                           LabelCase{-1, 1, kSi}, LabelCase{-4, 0, kSi},
                                           LabelCase{0, 1, kGeneric}, LabelCase{0, -1, kGeneric}),
                         [](const ::testing::TestParamInfo<LabelCase>& info) {
                           return "selector_" + ::keldan::testing::signedName(info.param.selector) + "_after_" +
                                  ::keldan::testing::signedName(info.param.previousSelector);
                         });

// Without any SetUnitLabels call, the slots already hold the generic texts.
TEST(UnitLabelSets, GenericSetIsInForceBeforeAnyChoice) {
  EXPECT_EQ(slotsOf(UnitLabels{}), kGeneric);
}

}  // namespace
}  // namespace keldan
