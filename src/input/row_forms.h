// The rows of the stiffness-and-load echo. A row shows its stations in one of
// three forms chosen from its continuation code and that of the row before:
// the full form (FROM and TO), the start of a continued distribution (FROM)
// or its continuation (TO); then the code as the report counts it (code - 1)
// and the six values EI, Q, S, T, R, P.
#ifndef KELDAN_INPUT_ROW_FORMS_H
#define KELDAN_INPUT_ROW_FORMS_H

#include <array>
#include <cstdint>

#include "keldan/files/output_unit.h"

namespace keldan {

enum class RowForm { Full, Continuation, Start };

struct StiffnessEchoRow {
  int32_t From = 0;
  int32_t To = 0;
  int32_t Contd = 1;                 // this row's code as read
  int32_t PreviousContd = 1;         // the code of the row before in the same table (1 for the first)
  std::array<double, 6> Values{};    // EI, Q, S, T, R, P as shown
};

RowForm rowFormOf(int32_t contd, int32_t previousContd);

void writeStiffnessEchoRow(OutputUnit& report, const StiffnessEchoRow& row);

}  // namespace keldan

#endif
