#include "run_command.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <vector>

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

#include "keldan/keldan.h"
#include "engine_stop.h"
#include "escaped.h"
#include "plot_command.h"
#include "plot_file.h"
#include "results_export.h"
#include "run_outputs.h"
#include "run_summary.h"
#include "report_text.h"

namespace keldan::host {
namespace {

namespace fs = std::filesystem;

// The engine takes file names from fixed fields of 255 characters and drops
// trailing blanks; a name that does not survive that cannot be passed.
constexpr std::size_t kNameField = 255;
constexpr std::size_t kVersionField = 12;
// The exit status when the run could not be prepared.
constexpr int kHostFailure = 1;

struct RunFiles {
  RunOutputs Outputs;
  fs::path PyHandoff;        // scratch file of the p-y curve generation
  fs::path PressureHandoff;  // scratch file of the earth-pressure generation
};

// Makes the scratch directory the current one for the lifetime of the object.
class CurrentDirectory {
 public:
  explicit CurrentDirectory(const fs::path& directory) : previous_(fs::current_path()) {
    fs::current_path(directory);
  }
  ~CurrentDirectory() {
    std::error_code ignored;
    fs::current_path(previous_, ignored);
  }
  CurrentDirectory(const CurrentDirectory&) = delete;
  CurrentDirectory& operator=(const CurrentDirectory&) = delete;

 private:
  fs::path previous_;
};

fs::path existingInput(const std::string& input) {
  const fs::path path = fs::absolute(input).lexically_normal();
  if (!fs::is_regular_file(path)) throw HostError("input file not found: " + escapedForMessage(input));
  return path;
}

fs::path outputDirectory(const std::string& outDir, const fs::path& input) {
  if (outDir.empty()) return input.parent_path();
  const fs::path directory = fs::absolute(outDir).lexically_normal();
  std::error_code error;
  fs::create_directories(directory, error);
  if (error) throw HostError("cannot create the output directory " + directory.string() + ": " + error.message());
  return directory;
}

fs::path makeScratchDirectory() {
  std::string pattern = (fs::temp_directory_path() / "keldan-run-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw HostError("cannot create a scratch directory in " +
                                                          fs::temp_directory_path().string());
  return pattern;
}

RunFiles planFiles(const fs::path& input, const fs::path& outDir, const fs::path& scratch) {
  const std::string stem = input.stem().string();
  RunFiles files;
  files.Outputs = RunOutputs{input, outDir / (stem + ".rpt"), outDir / (stem + ".plt"), outDir / (stem + ".mon")};
  files.PyHandoff = scratch / "pycurves.tmp";
  files.PressureHandoff = scratch / "pressure.tmp";
  return files;
}

std::string controlRecord(const fs::path& path) {
  const std::string name = path.string();
  const bool fits = name.size() <= kNameField && name.find_first_of("\r\n") == std::string::npos &&
                    name.back() != ' ';
  if (!fits) {
    throw HostError("the path " + name + " cannot be passed to the engine (at most 255 characters, "
                    "no line breaks, no trailing blank); move the files to a shorter path");
  }
  return name;
}

// Records 2 and 3 are not used by the engine; they name the input's and the
// outputs' directories for whoever reads a kept scratch directory.
void writeControlFile(const fs::path& scratch, const RunFiles& files) {
  std::string version = KELDAN_VERSION;
  version.resize(kVersionField, ' ');
  std::ofstream out(scratch / "NAMES.dat", std::ios::binary);
  out << version << '\n'
      << files.Outputs.Input.parent_path().string().substr(0, 256) << '\n'
      << files.Outputs.Report.parent_path().string().substr(0, 256) << '\n'
      << "0\n";
  for (const fs::path* path : {&files.Outputs.Input, &files.Outputs.Report, &files.Outputs.Plot,
                               &files.Outputs.Monitor, &files.PyHandoff, &files.PressureHandoff}) {
    out << controlRecord(*path) << '\n';
  }
  if (!out.flush()) throw HostError("cannot write " + (scratch / "NAMES.dat").string());
}

// Sends standard error to a file for the lifetime of the object, so that the
// engine's messages, which may quote bytes of the input, can be shown escaped.
// Its progress lines on standard output are kept the same way, so that
// `run --json` prints nothing but the JSON.
class CapturedStream {
 public:
  CapturedStream(std::FILE* stream, int descriptor, const fs::path& file) : stream_(stream), descriptor_(descriptor) {
    std::fflush(stream_);
    const int target = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (target < 0) throw HostError("cannot create " + file.string());
    saved_ = ::dup(descriptor_);
    ::dup2(target, descriptor_);
    ::close(target);
  }
  ~CapturedStream() {
    std::fflush(stream_);
    if (saved_ >= 0) {
      ::dup2(saved_, descriptor_);
      ::close(saved_);
    }
  }
  CapturedStream(const CapturedStream&) = delete;
  CapturedStream& operator=(const CapturedStream&) = delete;

 private:
  std::FILE* stream_;
  int descriptor_;
  int saved_ = -1;
};

int callEngine(const fs::path& scratch, EngineCall& call) {
  const fs::path messages = scratch / "engine-messages.txt";
  const fs::path progress = scratch / "engine-progress.txt";
  int result = kHostFailure;
  {
    CapturedStream errors(stderr, STDERR_FILENO, messages);
    CapturedStream console(stdout, STDOUT_FILENO, progress);
    CurrentDirectory inScratch(scratch);
    result = IKELDAN(KELDAN_GUARD, KELDAN_GUARD);
  }
  call.messages = escapedForMessage(readText(messages));
  call.progress = escapedForMessage(readText(progress));
  return result;
}

std::string resultMeaning(int result) {
  switch (result) {
    case KELDAN_RESULT_GUARD_MISMATCH:
      return "the engine refused the call (guard mismatch)";
    case KELDAN_RESULT_FATAL_ERROR:
      return "fatal error: an input record could not be read, the input ended inside a record, "
             "or a file could not be opened (see the message above)";
    case KELDAN_RESULT_NO_CONTROL_FILE:
      return "the engine could not read its control file NAMES.dat";
    default:
      return "unexpected engine result";
  }
}

// A stop by a generator is not a failure of the host or of the input's
// reading: the engine ended the run on purpose, and one line says so.
void tellFailure(int result, const RunOutputs& outputs, std::ostream& err) {
  if (const std::optional<std::string> stop = engineStopLine(result)) {
    err << *stop << '\n';
    return;
  }
  err << "keldan: the run did not complete: " << resultMeaning(result) << " (engine result " << result << ")\n"
      << "keldan: the output files keep what was written before the run ended: " << outputs.Report.string()
      << '\n';
}

void presentResults(const RunOptions& options, const RunOutputs& outputs, std::ostream& out) {
  if (options.Quiet) return;
  if (!options.Json) {
    presentRunOutputs(outputs, out);
    return;
  }
  const std::vector<std::string> outcomes = problemOutcomes(readText(outputs.Report));
  out << resultsAsJson(readPlotFile(outputs.Plot), outcomes);
}

// A run stopped by a generator still charts the problems it finished; after
// a fatal error the plot file is not trusted and no page is written. Returns
// false when a page was asked for and could not be written, so that the
// command does not report success without it.
bool writePage(const RunOptions& options, const EngineCall& call, std::ostream& notes, std::ostream& err) {
  if (call.result != KELDAN_RESULT_COMPLETED && !engineStopLine(call.result)) return true;
  const fs::path page = defaultPagePath(call.outputs.Plot);
  try {
    writeRunPage(call.outputs.Plot, page);
    if (!options.Quiet) notes << "keldan: charts written to " << page.string() << '\n';
    return true;
  } catch (const std::exception& error) {
    err << "keldan: no charts page: " << escapedForMessage(error.what()) << '\n';
    return false;
  }
}

int runPrepared(const RunOptions& options, std::ostream& out, std::ostream& err) {
  // With --json, standard output carries the JSON alone.
  std::ostream& notes = options.Json ? err : out;
  const EngineCall call = callEngineOn(options.Input, options.OutDir, options.KeepScratch, notes);
  notes << call.progress;
  err << call.messages;
  const bool pageWritten = !options.Html || writePage(options, call, notes, err);
  if (call.result != KELDAN_RESULT_COMPLETED) {
    tellFailure(call.result, call.outputs, err);
    return call.result;
  }
  presentResults(options, call.outputs, out);
  return pageWritten ? 0 : kHostFailure;
}

}  // namespace

EngineCall callEngineOn(const std::string& inputName, const std::string& outDirName, bool keepScratch,
                        std::ostream& out) {
  const fs::path input = existingInput(inputName);
  const fs::path outDir = outputDirectory(outDirName, input);
  const fs::path scratch = makeScratchDirectory();
  const RunFiles files = planFiles(input, outDir, scratch);
  EngineCall call;
  call.outputs = files.Outputs;
  try {
    writeControlFile(scratch, files);
    call.result = callEngine(scratch, call);
  } catch (...) {
    if (!keepScratch) fs::remove_all(scratch);
    throw;
  }
  if (keepScratch) {
    out << "keldan: scratch directory kept: " << scratch.string() << '\n';
  } else {
    fs::remove_all(scratch);
  }
  return call;
}

int runCommand(const RunOptions& options, std::ostream& out, std::ostream& err) {
  try {
    return runPrepared(options, out, err);
  } catch (const std::exception& error) {
    err << "keldan: " << escapedForMessage(error.what()) << '\n';
    return kHostFailure;
  }
}

}  // namespace keldan::host
