#include "run/analysis_time.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <optional>

namespace keldan {
namespace {

// Seconds from SOURCE_DATE_EPOCH; a value that is not a plain non-negative
// decimal number is ignored and the local clock is used.
std::optional<std::time_t> fixedEpoch() {
  const char* text = std::getenv("SOURCE_DATE_EPOCH");
  if (text == nullptr || *text < '0' || *text > '9') return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const long long seconds = std::strtoll(text, &end, 10);
  if (errno != 0 || *end != '\0') return std::nullopt;
  return static_cast<std::time_t>(seconds);
}

AnalysisTime fromCalendar(const std::tm& calendar) {
  return AnalysisTime{calendar.tm_year + 1900, calendar.tm_mon + 1, calendar.tm_mday,
                      calendar.tm_hour,        calendar.tm_min,     calendar.tm_sec};
}

}  // namespace

AnalysisTime currentAnalysisTime() {
  std::tm calendar{};
  if (const std::optional<std::time_t> epoch = fixedEpoch()) {
    if (gmtime_r(&*epoch, &calendar) != nullptr) return fromCalendar(calendar);
    return AnalysisTime{};
  }
  const std::time_t now = std::time(nullptr);
  if (now == static_cast<std::time_t>(-1) || localtime_r(&now, &calendar) == nullptr) return AnalysisTime{};
  return fromCalendar(calendar);
}

}  // namespace keldan
