#include "run/control_file.h"

#include <algorithm>
#include <fstream>

namespace keldan {
namespace {

constexpr std::size_t kFileNameField = 255;

// One record: the next line without its line end (a CR before the LF, as
// written by editors on other systems, is not part of the record).
bool readRecord(std::ifstream& in, std::string& line) {
  if (!std::getline(in, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

// A file name is the first 255 characters of its record without trailing blanks.
std::string fileNameField(const std::string& record) {
  std::string name = record.substr(0, std::min(record.size(), kFileNameField));
  const std::size_t last = name.find_last_not_of(' ');
  name.erase(last == std::string::npos ? 0 : last + 1);
  return name;
}

void takeVersionText(const std::string& record, ControlFile& names) {
  names.VersionText.fill(' ');
  std::copy_n(record.begin(), std::min(record.size(), names.VersionText.size()),
              names.VersionText.begin());
}

}  // namespace

bool readControlFile(const std::string& path, ControlFile& names) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string record;
  // Records 1 to 4: the version text, two texts and one integer that the
  // analysis does not use. Record 4 is taken as one line whatever it holds,
  // so a blank or malformed record cannot shift the file names that follow.
  // A file that ends inside these records is refused like one that ends
  // among the file names.
  if (!readRecord(in, record)) return false;
  takeVersionText(record, names);
  for (int unused = 2; unused <= 4; ++unused) {
    if (!readRecord(in, record)) return false;
  }
  std::string* const fileNames[] = {&names.InputName,   &names.ReportName,    &names.PlotName,
                                    &names.MonitorName, &names.PyHandoffName, &names.PressureHandoffName};
  for (std::string* name : fileNames) {
    if (!readRecord(in, record)) return false;
    *name = fileNameField(record);
  }
  return true;
}

}  // namespace keldan
