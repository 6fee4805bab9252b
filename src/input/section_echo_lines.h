// Line builders shared by the cross-section echoes: labelled value lines of
// the form "     " + " LABEL PADDED TO 20 : " + value + unit.
#ifndef KELDAN_INPUT_SECTION_ECHO_LINES_H
#define KELDAN_INPUT_SECTION_ECHO_LINES_H

#include <array>
#include <string>
#include <string_view>

#include "keldan/run_state.h"

namespace keldan {

// The unit texts a value line may carry.
enum class SectionUnit { None, Length, Area, Stress, Force };

// " " + text padded with blanks to 20 characters + ": " (23 characters),
// held in place: the echo writes one per line.
class SectionLabel {
 public:
  static constexpr std::size_t kTextWidth = 20;
  explicit SectionLabel(std::string_view text);
  operator std::string_view() const { return {chars_.data(), chars_.size()}; }

 private:
  std::array<char, 1 + kTextWidth + 2> chars_;  // filled by the constructor
};

inline SectionLabel sectionLabel(std::string_view text) { return SectionLabel(text); }

// Writes the slots of `unit` at the current position of the report line.
void writeSectionUnit(RunState& state, SectionUnit unit);

// Label, number of width 13, blank, unit; closed by the end-line writer.
void writeValueLine(RunState& state, std::string_view text, double value, SectionUnit unit);

// Tapered form: label, top value, blank, unit, 7 blanks, bottom value, blank, unit.
void writeTopBottomLine(RunState& state, std::string_view text, double top, double bottom, SectionUnit unit);

// Label and a count as an integer of width 13; closed by the end-line writer.
void writeCountLine(RunState& state, std::string_view text, int count);

// Label and the first 32 characters of a name.
void writeNameLine(RunState& state, std::string_view text, const SectionName& name);

// "     " + " CROSS SECTION TYPE  :" + the type text.
void writeTypeLine(RunState& state, std::string_view typeText);

// Label, five blanks and a layout word (" CIRCULAR    " ...).
void writeChoiceLine(RunState& state, std::string_view text, std::string_view choice);

}  // namespace keldan

#endif
