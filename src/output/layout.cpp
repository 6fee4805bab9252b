#include "output/layout.h"

// Placeholder until the layout writer is written.
namespace keldan {
void writeLayout(OutputUnit& unit, std::string_view layout, std::initializer_list<LayoutValue> values) {
  writeLayout(unit, layout, std::span<const LayoutValue>(values.begin(), values.size()));
}
void writeLayout(OutputUnit&, std::string_view, std::span<const LayoutValue>) {}
std::string renderLayout(std::string_view, std::initializer_list<LayoutValue>) { return {}; }
}  // namespace keldan
