// The fatal errors of the run's files: one that cannot be opened, and one
// whose text did not all reach the disk (a full disk, a file-size limit).
#ifndef KELDAN_BASE_FILE_FAILURES_H
#define KELDAN_BASE_FILE_FAILURES_H

#include <string>
#include <string_view>

#include "base/run_events.h"
#include "keldan/files/output_unit.h"

namespace keldan {

// `role` names the file for the reader of the message ("report file");
// `error` is the errno that the failed open left (0 when it left none).
FatalRunError openFailure(const std::string& role, const std::string& name, int error);

// Closes `unit` and ends the run with FatalRunError when any of its text was
// lost: a truncated file must not pass for a complete one.
void closeWrittenFile(OutputUnit& unit, std::string_view role, const std::string& name);

// The message for a closed unit whose text was lost; empty when none was.
std::string lostTextMessage(const OutputUnit& unit, std::string_view role, const std::string& name);

}  // namespace keldan

#endif
