// Readable names for the cases of parameterised tests, so that test lists
// show what a case is about instead of the bytes of its parameter.
#ifndef KELDAN_TESTS_SUPPORT_CASE_NAMES_H
#define KELDAN_TESTS_SUPPORT_CASE_NAMES_H

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace keldan::testing {

// A case's description as a test name: letters and digits kept, every run
// of other characters one '_' (a test name may hold nothing else).
inline std::string caseName(std::string_view what) {
  std::string name;
  for (const char c : what) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      name += c;
    } else if (!name.empty() && name.back() != '_') {
      name += '_';
    }
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  return name.empty() ? "unnamed" : name;
}

// An integer as part of a name: "minus" stands for the sign.
inline std::string signedName(long long value) {
  if (value >= 0) return std::to_string(value);
  return "minus" + std::to_string(0ULL - static_cast<unsigned long long>(value));
}

// Name generator for cases that carry their description in `what`.
struct NamedByWhat {
  template <typename Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return caseName(info.param.what);
  }
};

}  // namespace keldan::testing

#endif
