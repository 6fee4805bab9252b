// Text helpers shared by the commands that read the engine's outputs.
#ifndef KELDAN_APP_REPORT_TEXT_H
#define KELDAN_APP_REPORT_TEXT_H

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace keldan::host {

// The whole file, byte for byte; empty when it cannot be read.
std::string readText(const std::filesystem::path& path);

// The text without its leading and trailing blanks.
std::string trimmed(std::string_view text);

// The problem's title in one problem's section of the report: the first line
// with text after the date line of its header; empty when there is none.
std::string reportTitle(const std::vector<std::string>& section);

}  // namespace keldan::host

#endif
