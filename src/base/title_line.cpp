#include "base/title_line.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "output/layout.h"

namespace keldan {
namespace {

constexpr int kTitleWidth = 70;

// The layout of a title line with its empty lines before it. The title is
// written several times per problem, so the text is built in a fixed buffer.
class TitleLayout {
 public:
  TitleLayout(int emptyLines, std::string_view body) {
    put("(");
    for (int line = 0; line < emptyLines; ++line) put("/, ");
    put(body);
    put(")");
  }
  operator std::string_view() const { return {chars_.data(), size_}; }

 private:
  void put(std::string_view text) {
    const std::size_t n = std::min(text.size(), chars_.size() - size_);
    std::copy_n(text.begin(), n, chars_.begin() + static_cast<std::ptrdiff_t>(size_));
    size_ += n;
  }

  std::array<char, 128> chars_;  // valid up to size_
  std::size_t size_ = 0;
};

// Callers ask for one or two empty lines; more than fit the buffer would cut
// the layout short, so the count is capped well above any use.
constexpr int kMaxEmptyLines = 20;

TitleLayout withEmptyLinesBefore(int emptyLines, std::string_view body) {
  return TitleLayout(std::clamp(emptyLines, 0, kMaxEmptyLines), body);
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
