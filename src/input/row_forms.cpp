/*
 * Picks each echo row's station form from its continuation code and the code of the row before,
 * then writes the row with the code shown one less and its six values.
 */
#include "input/row_forms.h"

#include "output/layout.h"

namespace keldan {

// Both codes fold into one number: code 2 after 1 gives 2 (start), code 1 or 2 after 2 gives 3 or
// 4 (continuation), code 1 after 1 gives 1 (full).
RowForm rowFormOf(int32_t contd, int32_t previousContd) {
  // The 64-bit sum keeps extreme codes from overflowing.
  const int64_t k = static_cast<int64_t>(contd) + 2 * (static_cast<int64_t>(previousContd) - 1);
  if (k == 2) return RowForm::Start;
  if (k == 3 || k == 4) return RowForm::Continuation;
  return RowForm::Full;
}

void writeStiffnessEchoRow(OutputUnit& report, const StiffnessEchoRow& row) {
  const auto& v = row.Values;
  const int shownCode = static_cast<int>(static_cast<int64_t>(row.Contd) - 1);
  switch (rowFormOf(row.Contd, row.PreviousContd)) {
    case RowForm::Start:
      writeLayout(report, "(5X, I4, 4X, I3, 1X, 1P, 6E10.3)",
                  {row.From, shownCode, v[0], v[1], v[2], v[3], v[4], v[5]});
      break;
    case RowForm::Continuation:
      writeLayout(report, "(9X, I4, I3, 1X, 1P, 6E10.3)", {row.To, shownCode, v[0], v[1], v[2], v[3], v[4], v[5]});
      break;
    case RowForm::Full:
      writeLayout(report, "(5X, 2I4, I3, 1X, 1P, 6E10.3)",
                  {row.From, row.To, shownCode, v[0], v[1], v[2], v[3], v[4], v[5]});
      break;
  }
}

}  // namespace keldan
