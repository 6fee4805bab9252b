// Whether numbers computed from the input stayed within the range of a
// double: the checks that refuse overflowing input before a file shows it.
#ifndef KELDAN_BASE_FINITE_VALUES_H
#define KELDAN_BASE_FINITE_VALUES_H

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace keldan {

template <typename Values>
bool allFinite(const Values& values) {
  return std::all_of(std::begin(values), std::end(values), [](double v) { return std::isfinite(v); });
}

inline bool allFinite(std::initializer_list<double> values) { return allFinite<std::initializer_list<double>>(values); }

}  // namespace keldan

#endif
