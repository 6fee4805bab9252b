/*
 * Small text helpers for reports. readText loads a whole file byte for byte, trimmed strips only
 * space characters, and reportTitle returns the first non-blank line after the first line
 * containing "Date:", or an empty string.
 */
#include "report_text.h"

#include <fstream>
#include <sstream>

namespace keldan::host {

// A file that cannot be opened yields an empty string; no error is raised.
std::string readText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

std::string reportTitle(const std::vector<std::string>& section) {
  bool afterDate = false;
  for (const std::string& line : section) {
    if (line.find("Date:") != std::string::npos) afterDate = true;
    else if (afterDate && !trimmed(line).empty()) return trimmed(line);
  }
  return {};
}

}  // namespace keldan::host
