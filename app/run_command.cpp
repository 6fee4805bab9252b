#include "run_command.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

#include "keldan/keldan.h"
#include "engine_stop.h"
#include "run_outputs.h"

namespace keldan::host {
namespace {

namespace fs = std::filesystem;

// The engine takes file names from fixed fields of 255 characters and drops
// trailing blanks; a name that does not survive that cannot be passed.
constexpr std::size_t kNameField = 255;
constexpr std::size_t kVersionField = 12;
// The exit status when the run could not be prepared.
constexpr int kHostFailure = 1;

// A failure of the host itself, before the engine is called.
struct HostError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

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
  if (!fs::is_regular_file(path)) throw HostError("input file not found: " + input);
  return path;
}

fs::path outputDirectory(const RunOptions& options, const fs::path& input) {
  if (options.OutDir.empty()) return input.parent_path();
  const fs::path directory = fs::absolute(options.OutDir).lexically_normal();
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

int callEngine(const fs::path& scratch) {
  CurrentDirectory inScratch(scratch);
  return IKELDAN(KELDAN_GUARD, KELDAN_GUARD);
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

int runPrepared(const RunOptions& options, std::ostream& out, std::ostream& err) {
  const fs::path input = existingInput(options.Input);
  const fs::path outDir = outputDirectory(options, input);
  const fs::path scratch = makeScratchDirectory();
  const RunFiles files = planFiles(input, outDir, scratch);
  int result = kHostFailure;
  try {
    writeControlFile(scratch, files);
    result = callEngine(scratch);
  } catch (...) {
    if (!options.KeepScratch) fs::remove_all(scratch);
    throw;
  }
  if (options.KeepScratch) {
    out << "keldan: scratch directory kept: " << scratch.string() << '\n';
  } else {
    fs::remove_all(scratch);
  }
  if (result != KELDAN_RESULT_COMPLETED) {
    tellFailure(result, files.Outputs, err);
    return result;
  }
  presentRunOutputs(files.Outputs, out);
  return 0;
}

}  // namespace

int runCommand(const RunOptions& options, std::ostream& out, std::ostream& err) {
  try {
    return runPrepared(options, out, err);
  } catch (const std::exception& error) {
    err << "keldan: " << error.what() << '\n';
    return kHostFailure;
  }
}

}  // namespace keldan::host
