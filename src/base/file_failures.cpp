/*
 * Builds the fatal errors of the run's files. An open failure carries the errno text. A written
 * file is closed first and its write error read afterwards, so any error recorded during close
 * also ends the run.
 */
#include "base/file_failures.h"

#include <cstring>

namespace keldan {

FatalRunError openFailure(const std::string& role, const std::string& name, int error) {
  // errno 0 gives the generic reason instead of the text of strerror(0).
  const std::string reason = error != 0 ? std::strerror(error) : "the file cannot be opened";
  return FatalRunError{"cannot open the " + role + " \"" + name + "\": " + reason};
}

std::string lostTextMessage(const OutputUnit& unit, std::string_view role, const std::string& name) {
  if (unit.writeError() == 0) return {};
  return "cannot write the " + std::string(role) + " \"" + name + "\": " + std::strerror(unit.writeError());
}

void closeWrittenFile(OutputUnit& unit, std::string_view role, const std::string& name) {
  unit.close();
  const std::string message = lostTextMessage(unit, role, name);
  if (!message.empty()) throw FatalRunError{message};
}

}  // namespace keldan
