#include "batch_command.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>
#include <fstream>
#include <map>
#include <set>
#include <thread>

#include "batch_table.h"
#include "escaped.h"
#include "run_command.h"

extern char** environ;

namespace keldan::host {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kBatchFailed = 1;
constexpr int kBarWidth = 30;
// How often the running children are looked at; short beside any run.
constexpr std::chrono::milliseconds kPollInterval{5};

std::vector<fs::path> datFilesIn(const fs::path& directory) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(directory)) {
    if (entry.is_regular_file() && entry.path().extension() == ".dat") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  if (files.empty()) throw HostError("no input files (.dat) in " + escapedForMessage(directory.string()));
  return files;
}

// Two runs writing the same report would overwrite each other's outputs
// while both are running; such a batch is refused before anything starts.
void refuseSharedOutputs(const std::vector<fs::path>& inputs, const std::string& outDir) {
  std::map<fs::path, fs::path> writers;
  for (const fs::path& input : inputs) {
    const fs::path report = batchReportOf(input, outDir);
    const auto [at, fresh] = writers.emplace(report, input);
    if (!fresh) {
      throw HostError(escapedForMessage(at->second.string()) + " and " + escapedForMessage(input.string()) +
                      " would both write " + escapedForMessage(report.string()));
    }
  }
}

struct Child {
  std::size_t index = 0;    // position of the input in the batch
  fs::path messages;        // file receiving the child's standard error
  Clock::time_point start;  // when it was started
};

// The child's standard output is dropped (it runs with --quiet); its standard
// error is kept in `messages` so that the table can say why a run failed.
pid_t startChild(const fs::path& executable, const fs::path& input, const std::string& outDir,
                 const fs::path& messages) {
  std::vector<std::string> arguments{executable.string(), "run", input.string()};
  if (!outDir.empty()) arguments.insert(arguments.end(), {"--out-dir", outDir});
  arguments.push_back("--quiet");
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, messages.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = -1;
  const int error = posix_spawn(&pid, executable.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) throw HostError("cannot start " + executable.string() + ": " + std::strerror(error));
  return pid;
}

std::string firstLineOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string line;
  std::getline(in, line);
  return escapedForMessage(line);
}

void recordEnd(int status, const Child& child, BatchRun& run) {
  run.Seconds = std::chrono::duration<double>(Clock::now() - child.start).count();
  if (WIFEXITED(status)) {
    run.ExitCode = WEXITSTATUS(status);
  } else {
    run.ExitCode = -1;
    run.Signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  }
  run.FirstMessage = firstLineOf(child.messages);
  fs::remove(child.messages);
}

void showProgress(std::ostream& progress, bool onTerminal, std::size_t done, std::size_t total,
                  const BatchRun& run) {
  if (!onTerminal) {
    progress << "keldan: [" << done << '/' << total << "] " << escapedForMessage(run.Input.string()) << ": "
             << batchOutcome(run) << '\n';
    return;
  }
  const int filled = static_cast<int>(kBarWidth * done / total);
  progress << "\r[" << std::string(filled, '#') << std::string(kBarWidth - filled, ' ') << "] " << done << '/'
           << total;
  if (done == total) progress << '\n';
  progress.flush();
}

fs::path makeMessageDirectory() {
  std::string pattern = (fs::temp_directory_path() / "keldan-batch-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    throw HostError("cannot create a scratch directory in " + fs::temp_directory_path().string());
  }
  return pattern;
}

// The children of one batch; an exception on the way (a child that cannot
// be started) still waits for those already running, so none is left behind.
class ChildPool {
 public:
  ~ChildPool() {
    for (const auto& [pid, child] : running_) {
      int status = 0;
      ::waitpid(pid, &status, 0);
      fs::remove(child.messages);
    }
  }
  void add(pid_t pid, const Child& child) { running_.emplace(pid, child); }
  std::size_t size() const { return running_.size(); }

  // Waits for any child of the pool; returns it and its wait status. Only
  // the pool's own children are waited for, so that a host embedding the
  // runner keeps the statuses of its other children.
  std::pair<Child, int> waitAny() {
    for (;;) {
      for (auto it = running_.begin(); it != running_.end(); ++it) {
        int status = 0;
        const pid_t pid = ::waitpid(it->first, &status, WNOHANG);
        if (pid < 0 && errno != EINTR) {
          throw HostError(std::string("waiting for a run failed: ") + std::strerror(errno));
        }
        if (pid != it->first) continue;
        const Child child = it->second;
        running_.erase(it);
        return {child, status};
      }
      std::this_thread::sleep_for(kPollInterval);
    }
  }

 private:
  std::map<pid_t, Child> running_;
};

}  // namespace

fs::path batchReportOf(const fs::path& input, const std::string& outDir) {
  const fs::path absolute = fs::absolute(input).lexically_normal();
  const fs::path directory = outDir.empty() ? absolute.parent_path() : fs::absolute(outDir).lexically_normal();
  return directory / (absolute.stem().string() + ".rpt");
}

std::vector<fs::path> batchInputs(const std::vector<std::string>& inputs) {
  std::vector<fs::path> files;
  for (const std::string& name : inputs) {
    if (fs::is_directory(name)) {
      const std::vector<fs::path> found = datFilesIn(name);
      files.insert(files.end(), found.begin(), found.end());
    } else {
      // A missing file is left to its run, which fails and says so.
      files.emplace_back(name);
    }
  }
  return files;
}

std::vector<BatchRun> runBatch(const fs::path& executable, const std::vector<fs::path>& inputs,
                               const std::string& outDir, unsigned jobs, std::ostream& progress, bool onTerminal) {
  std::vector<BatchRun> runs(inputs.size());
  for (std::size_t i = 0; i < inputs.size(); ++i) runs[i].Input = inputs[i];
  const fs::path scratch = makeMessageDirectory();
  std::size_t next = 0, done = 0;
  try {
    ChildPool pool;
    while (done < inputs.size()) {
      while (next < inputs.size() && pool.size() < std::max(1u, jobs)) {
        Child child{next, scratch / ("run-" + std::to_string(next) + ".err"), Clock::now()};
        pool.add(startChild(executable, inputs[next], outDir, child.messages), child);
        ++next;
      }
      const auto [child, status] = pool.waitAny();
      recordEnd(status, child, runs[child.index]);
      showProgress(progress, onTerminal, ++done, inputs.size(), runs[child.index]);
    }
  } catch (...) {
    fs::remove_all(scratch);
    throw;
  }
  fs::remove_all(scratch);
  return runs;
}

int batchCommand(const BatchOptions& options, const fs::path& executable, std::ostream& out, std::ostream& err,
                 bool errIsTerminal) {
  try {
    const std::vector<fs::path> inputs = batchInputs(options.Inputs);
    refuseSharedOutputs(inputs, options.OutDir);
    const unsigned jobs = options.Jobs != 0 ? options.Jobs : std::max(1u, std::thread::hardware_concurrency());
    const std::vector<BatchRun> runs = runBatch(executable, inputs, options.OutDir, jobs, err, errIsTerminal);
    out << batchTable(runs, options.OutDir);
    const bool allCompleted =
        std::all_of(runs.begin(), runs.end(), [](const BatchRun& run) { return run.ExitCode == 0; });
    return allCompleted ? 0 : kBatchFailed;
  } catch (const std::exception& error) {
    err << "keldan: " << escapedForMessage(error.what()) << '\n';
    return kBatchFailed;
  }
}

}  // namespace keldan::host
