#include "base/title_line.h"

#include <string>
#include <string_view>

#include "output/layout.h"

namespace keldan {
namespace {

constexpr int kTitleWidth = 70;

std::string withEmptyLinesBefore(int emptyLines, std::string_view body) {
  std::string layout = "(";
  for (int line = 0; line < emptyLines; ++line) layout += "/, ";
  layout += body;
  layout += ')';
  return layout;
}

}  // namespace

// A staged problem (StageCode 2 or more) is headed by its stage number; any
// other code, negative ones included, counts as an ordinary problem. Later
// problems of a run show the first problem's title.
void writeTitleLine(RunState& state, OutputUnit& unit, int emptyLinesBefore) {
  const RunControlState& run = state.Run;
  const std::string_view title(run.Title.data(), kTitleWidth);
  const std::string_view firstTitle(run.FirstTitle.data(), kTitleWidth);
  if (state.Input.Control.StageCode >= 2) {
    writeLayout(unit, withEmptyLinesBefore(emptyLinesBefore, "6X, 'Stage No :', I2, 2X, A70"),
                {run.ProblemNumber, firstTitle});
  } else if (run.ProblemNumber > 1) {
    writeLayout(unit, withEmptyLinesBefore(emptyLinesBefore, "6X, 'Long Term :', 2X, A70"), {firstTitle});
  } else {
    writeLayout(unit, withEmptyLinesBefore(emptyLinesBefore, "6X, A70"), {title});
  }
}

}  // namespace keldan
