#include "output/free_form.h"

#include <array>
#include <charconv>
#include <cmath>

#include "base/run_events.h"
#include "output/shortest_real.h"

namespace keldan {

// Record form chosen for the plot-data file: every value is preceded by one
// blank; integers in decimal; reals in the shortest text that reads back as
// the same double (so the host loses nothing), with an upper-case exponent
// letter when one is used. An exact zero is written without a sign, as in
// every other field of the engine's output.
void writeFreeFormRecord(OutputUnit& unit, std::initializer_list<FreeFormValue> values) {
  std::array<char, kShortestRealRoom> text{};  // room for an int as well
  for (const FreeFormValue& value : values) {
    char* end = text.data();
    if (value.isInteger()) {
      end = std::to_chars(text.data(), text.data() + text.size(), value.integer()).ptr;
    } else {
      if (!std::isfinite(value.real()) && unit.refusesNonFiniteNumbers()) throw NonFiniteNumber{};
      const double real = value.real() == 0.0 ? 0.0 : value.real();
      end = writeShortestReal(text.data(), real);
    }
    // The texts are ASCII only: their few letters (e, inf, nan) made capitals
    // without a call into the locale for every character.
    for (char* p = text.data(); p != end; ++p) {
      if (*p >= 'a' && *p <= 'z') *p = static_cast<char>(*p - 'a' + 'A');
    }
    unit.put(' ', 1);
    unit.put(std::string_view(text.data(), static_cast<std::size_t>(end - text.data())));
  }
  unit.endLine();
}

}  // namespace keldan
