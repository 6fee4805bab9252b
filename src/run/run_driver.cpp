#include "run/run_driver.h"

#include <cerrno>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "output/layout.h"
#include "output/plot_results.h"
#include "keldan/state/unit_labels.h"
#include "run/clean_start.h"
#include "run/control_file.h"
#include "run/problem_sequence.h"
#include "base/file_failures.h"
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

void openOutput(OutputUnit& unit, const std::string& role, const std::string& name) {
  errno = 0;
  if (!unit.open(name)) throw openFailure(role, name, errno);
}

// The files open in the order input, report, plot, monitor; the first that
// fails ends the run at once, so an input data file that cannot be opened
// leaves the outputs of an earlier run as they were (the result tells the
// host that the run failed).
void openRunFiles(RunState& state) {
  const ControlFile& names = state.Run.Names;
  errno = 0;
  if (!state.Files.Input.open(names.InputName, names.InputName))
    throw openFailure("input data file", names.InputName, errno);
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

// An output that lost text (a full disk, a file-size limit) makes the run a
// failure even when the analysis went to its end: the host would otherwise
// read a truncated report as a complete one. Every file is closed before the
// first loss, in the order of closing, is named.
std::string lostOutputMessage(const RunState& state) {
  struct Output {
    const OutputUnit& unit;
    const char* role;
    const std::string& name;
  };
  const ControlFile& names = state.Run.Names;
  const Output outputs[] = {{state.Files.Report, "report file", names.ReportName},
                            {state.Files.Plot, "plot file", names.PlotName},
                            {state.Files.Monitor, "monitoring file", names.MonitorName}};
  for (const Output& output : outputs) {
    std::string message = lostTextMessage(output.unit, output.role, output.name);
    if (!message.empty()) return message;
  }
  return {};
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

// A number that was not finite was refused by the writer of a file: the
// report says so, and the closing writes the no-results record, not results
// that hold the number.
void reportNonFiniteNumber(RunState& state) {
  writeLayout(state.Files.Report,
              "(/, /, '     ERROR STOP -- A NUMBER TO BE WRITTEN IS NOT FINITE', /, "
              "'     CHECK THE INPUT FOR VALUES OUT OF THE RANGE OF THE MODEL')");
  state.Wall.Results.Outcome = ResultsOutcome::NotReached;
}

// An input check that ends a problem early also ends the run; its
// continuation record is then not read.
void analyseProblems(RunState& state) {
  for (;;) {
    readTitle(state);
    try {
      analyseProblem(state);
      if (continuationEndsRun(state)) return;
      writePlotResultsBlock(state, true);
    } catch (const RunEndsEarly&) {
      return;
    } catch (const NonFiniteNumber&) {
      reportNonFiniteNumber(state);
      return;
    }
  }
}

void writeClosingLines(RunState& state) {
  writeLayout(state.Files.Report, kClosingLayout);
  writeLayout(state.Files.Monitor, kClosingLayout);
  writePlotResultsBlock(state, false);
}

// The first fault is the one reported, even if an output lost text as well.
int32_t failRun(RunState& state, const std::string& message) {
  closeRunFiles(state);
  tellRunFailed(message);
  return KELDAN_RESULT_FATAL_ERROR;
}

// A run that ended as it should (completed or stopped by a generator) still
// fails when one of its outputs lost text.
int32_t closeEndedRun(RunState& state, int32_t result) {
  closeRunFiles(state);
  const std::string lost = lostOutputMessage(state);
  if (lost.empty()) return result;
  tellRunFailed(lost);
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
    return closeEndedRun(state, KELDAN_RESULT_COMPLETED);
  } catch (const FatalRunError& error) {
    return failRun(state, error.message);
  } catch (const GeneratorStop& stop) {
    return closeEndedRun(state, KELDAN_RESULT_GENERATOR_STOP + stop.code);
  } catch (const std::exception& error) {
    return failRun(state, std::string("internal error: ") + error.what());
  } catch (...) {
    return failRun(state, "internal error");
  }
}

}  // namespace keldan
