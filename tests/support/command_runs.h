// The host run as a program from the tests of its commands and its guide: a scratch
// directory, the command's exit status and output streams.
#ifndef KELDAN_TESTS_SUPPORT_COMMAND_RUNS_H
#define KELDAN_TESTS_SUPPORT_COMMAND_RUNS_H

#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace keldan::testing {

struct CommandOutcome {
  int exitCode = -1;
  std::string out;
  std::string err;
};

inline std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void writeFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A fresh directory under the temporary directory, removed with the object.
class ScratchDirectory {
 public:
  explicit ScratchDirectory(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~ScratchDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Runs a shell command with its output streams collected in files of
// `scratch`.
inline CommandOutcome runShell(const std::string& command, const std::filesystem::path& scratch) {
  const std::filesystem::path out = scratch / "command.out";
  const std::filesystem::path err = scratch / "command.err";
  const int status = std::system((command + " >'" + out.string() + "' 2>'" + err.string() + "'").c_str());
  CommandOutcome outcome;
  outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  outcome.out = fileText(out);
  outcome.err = fileText(err);
  std::filesystem::remove(out);
  std::filesystem::remove(err);
  return outcome;
}

// The host with its arguments, quoted for the shell where they are paths.
inline std::string keldan(const std::string& arguments) { return std::string("'") + KELDAN_CLI + "' " + arguments; }

inline std::string quotedPath(const std::filesystem::path& path) {
  std::string quoted = "'";
  quoted += path.string();
  return quoted += "'";
}

}  // namespace keldan::testing

#endif
