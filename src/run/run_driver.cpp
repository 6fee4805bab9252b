#include "run/run_driver.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

#include "output/layout.h"
#include "output/plot_results.h"
#include "keldan/state/unit_labels.h"
#include "run/clean_start.h"
#include "run/control_file.h"
#include "run/problem_sequence.h"
#include "base/run_events.h"

namespace keldan {
namespace {

constexpr char kControlFileName[] = "NAMES.dat";
constexpr int kTitleWidth = 80;
constexpr int kTitleTaken = 70;
constexpr std::string_view kClosingLayout = "(/, /, '     END OF ANALYSIS                             ')";

void tellControlFileMissing() {
  std::fputs(" PLEASE CREATE AN INPUT DATA FILE AND SAVE IT\n BEFORE COMPUTATION.  TRY IT AGAIN!\n", stdout);
  std::fflush(stdout);
}

void tellRunFailed(const std::string& message) {
  std::fputs(("keldan: " + message + "\n").c_str(), stderr);
  std::fflush(stderr);
}

// `error` is the errno that the failed open left (0 when it left none).
FatalRunError openFailure(const char* role, const std::string& name, int error) {
  const std::string reason = error != 0 ? std::strerror(error) : "the file cannot be opened";
  return FatalRunError{"cannot open the " + std::string(role) + " \"" + name + "\": " + reason};
}

void openOutput(OutputUnit& unit, const char* role, const std::string& name) {
  errno = 0;
  if (!unit.open(name)) throw openFailure(role, name, errno);
}

void openRunFiles(RunState& state) {
  const ControlFile& names = state.Run.Names;
  errno = 0;
  if (!state.Files.Input.open(names.InputName, names.InputName)) {
    throw openFailure("input data file", names.InputName, errno);
  }
  openOutput(state.Files.Report, "report file", names.ReportName);
  openOutput(state.Files.Plot, "plot file", names.PlotName);
  openOutput(state.Files.Monitor, "monitoring file", names.MonitorName);
  state.Files.Console.openStandardOutput();
}

// Every file keeps what has been written to it.
void closeRunFiles(RunState& state) {
  state.Files.Report.close();
  if (state.Files.Input.isOpen()) state.Files.Input.close();
  state.Files.Plot.close();
  state.Files.Monitor.close();
  state.Files.Console.close();
}

void readTitle(RunState& state) {
  RunControlState& run = state.Run;
  state.Files.Input.readFixedText(run.Title.data(), kTitleWidth, kTitleTaken, "Title");
  ++run.ProblemNumber;
  if (run.ProblemNumber == 1) run.FirstTitle = run.Title;
}

// The continuation record: 0 or the problem's stage code ends the run.
bool continuationEndsRun(RunState& state) {
  FreeFormatReader& input = state.Files.Input;
  input.beginRecord();
  input.readInteger(state.Run.ContinuationCode, "ContinuationCode");
  input.endRecord();
  const int32_t code = state.Run.ContinuationCode;
  return code == 0 || code == state.Input.Control.StageCode;
}

// An input check that ends a problem early also ends the run; its
// continuation record is then not read.
void analyseProblems(RunState& state) {
  for (;;) {
    readTitle(state);
    try {
      analyseProblem(state);
    } catch (const RunEndsEarly&) {
      return;
    }
    if (continuationEndsRun(state)) return;
    writePlotResultsBlock(state, true);
  }
}

void writeClosingLines(RunState& state) {
  writeLayout(state.Files.Report, kClosingLayout);
  writeLayout(state.Files.Monitor, kClosingLayout);
  writePlotResultsBlock(state, false);
}

int32_t failRun(RunState& state, const std::string& message) {
  closeRunFiles(state);
  tellRunFailed(message);
  return KELDAN_RESULT_FATAL_ERROR;
}

}  // namespace

RunState& sharedRunState() {
  static std::unique_ptr<RunState> state;
  if (!state) state = std::make_unique<RunState>();
  return *state;
}

// The problem count and the labels start afresh here as well as in the
// cleared tables of executeRun, because callers that prepare a state of
// their own (the fuzz target) enter here: a first problem whose UnitCode is
// neither 1 nor 2 then still heads its tables with the generic labels.
void runProblems(RunState& state) {
  state.Run.ProblemNumber = 0;
  SetUnitLabels(state.Labels, 0);
  analyseProblems(state);
  writeClosingLines(state);
}

// Anything else that escapes the problem loop is a fault of the engine; it
// ends the run like a fatal error so that no exception leaves the entry.
// Each run starts from cleared tables, as in a fresh process; within the run,
// problems keep what the problem sequence does not reset.
int32_t executeRun(RunState& state) {
  clearRunTables(state);
  if (!readControlFile(kControlFileName, state.Run.Names)) {
    // The two console lines are the only report of it and no other file is
    // opened. A run that did nothing must not report success, so the result
    // is a code of its own rather than that of a completed run.
    tellControlFileMissing();
    return KELDAN_RESULT_NO_CONTROL_FILE;
  }
  try {
    openRunFiles(state);
    runProblems(state);
    closeRunFiles(state);
    return KELDAN_RESULT_COMPLETED;
  } catch (const FatalRunError& error) {
    return failRun(state, error.message);
  } catch (const GeneratorStop& stop) {
    closeRunFiles(state);
    return KELDAN_RESULT_GENERATOR_STOP + stop.code;
  } catch (const std::exception& error) {
    return failRun(state, std::string("internal error: ") + error.what());
  } catch (...) {
    return failRun(state, "internal error");
  }
}

}  // namespace keldan
