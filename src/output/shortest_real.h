// The shortest text of a real that reads back as the same double, the form
// of the free-form records (std::to_chars without a format: the digits of
// the shortest round trip, laid out fixed or with an exponent, whichever is
// shorter, fixed on a tie).
#ifndef KELDAN_OUTPUT_SHORTEST_REAL_H
#define KELDAN_OUTPUT_SHORTEST_REAL_H

namespace keldan {

// Room enough for any double in this form, its sign included.
inline constexpr int kShortestRealRoom = 32;

// Writes `value` at `first`, which has kShortestRealRoom characters of room,
// exactly as std::to_chars(first, first + kShortestRealRoom, value) does;
// returns the end of the text.
char* writeShortestReal(char* first, double value);

}  // namespace keldan

#endif
