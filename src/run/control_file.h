// The control file NAMES.dat: version text and the names of the run's files.
#ifndef KELDAN_RUN_CONTROL_FILE_H
#define KELDAN_RUN_CONTROL_FILE_H

#include <string>

#include "keldan/state/run_control_state.h"

namespace keldan {

// Reads the ten records of the control file at `path` into `names`. False
// when the file cannot be opened or ends before its tenth record; `names`
// then holds what was read before the failure.
bool readControlFile(const std::string& path, ControlFile& names);

}  // namespace keldan

#endif
