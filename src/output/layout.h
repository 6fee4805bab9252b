// The layout writer: renders a parenthesised layout such as
// "(/, 6X, 'FREE HEIGHT OF WALL ... = ', 1P, E10.3, A3)" with a list of values.
#ifndef KELDAN_OUTPUT_LAYOUT_H
#define KELDAN_OUTPUT_LAYOUT_H

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "keldan/files/output_unit.h"

namespace keldan {

// One value of an output statement: an integer, a real, a text or a logical.
class LayoutValue {
 public:
  enum class Kind { Integer, Real, Text, Logical };
  LayoutValue(int value) : kind_(Kind::Integer), integer_(value) {}
  LayoutValue(double value) : kind_(Kind::Real), real_(value) {}
  LayoutValue(std::string_view text) : kind_(Kind::Text), text_(text) {}
  LayoutValue(const char* text) : kind_(Kind::Text), text_(text) {}
  static LayoutValue logical(bool value) {
    LayoutValue v(0);
    v.kind_ = Kind::Logical;
    v.logical_ = value;
    return v;
  }
  Kind kind() const { return kind_; }
  int integer() const { return integer_; }
  double real() const { return real_; }
  std::string_view text() const { return text_; }
  bool logicalValue() const { return logical_; }

 private:
  Kind kind_;
  int integer_ = 0;
  double real_ = 0.0;
  std::string_view text_;
  bool logical_ = false;
};

// Writes one output statement to `unit`.
void writeLayout(OutputUnit& unit, std::string_view layout,
                 std::initializer_list<LayoutValue> values = {});
void writeLayout(OutputUnit& unit, std::string_view layout, std::span<const LayoutValue> values);

// Renders one statement into a text; lines are separated by '\n' and a
// statement that ends its last line ends with '\n'. For tests and tools.
std::string renderLayout(std::string_view layout, std::initializer_list<LayoutValue> values = {});

}  // namespace keldan

#endif
