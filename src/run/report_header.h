// The report header of a problem and the title line forms.
#ifndef KELDAN_RUN_REPORT_HEADER_H
#define KELDAN_RUN_REPORT_HEADER_H

#include "keldan/run_state.h"

namespace keldan {

// Banner, file lines, date block and title line (report), title lines (monitoring file).
void writeReportHeader(RunState& state);

}  // namespace keldan

#endif
