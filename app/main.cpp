// The command-line host of the keldan engine.
#include <CLI/CLI.hpp>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "batch_command.h"

#include "check_command.h"
#include "escaped.h"
#include "plot_command.h"
#include "results_command.h"
#include "run_command.h"

namespace {

// Wrong use of the command line: the usage, or the parser's complaint, on
// standard error.
constexpr int kUsageError = 2;

}  // namespace

// Binds each subcommand's arguments and flags to its own options struct, parses, and hands the
// standard streams to the one command that parsed; its return value becomes the process exit
// status.
int main(int argc, char** argv) {
  CLI::App app{"keldan: analysis of flexible retaining walls (sheet-pile, soldier-pile and drilled-shaft walls)",
               "keldan"};
  app.set_version_flag("--version", std::string("keldan ") + KELDAN_VERSION);
  // Exactly one subcommand must be named, so after a successful parse one of the five has parsed,
  // and the final return is reached only for results.
  app.require_subcommand(1);
  app.footer("User guide: docs/guide/index.md (the input data file, the outputs, every command, running many files).");

  keldan::host::RunOptions options;
  CLI::App* run = app.add_subcommand("run", "Analyse every problem of an input data file");
  run->add_option("INPUT", options.Input, "Input data file")->required();
  run->add_option("--out-dir", options.OutDir,
                  "Directory for the report (.rpt), plot-data (.plt) and monitoring (.mon) files; "
                  "default: beside the input");
  run->add_flag("--keep-scratch", options.KeepScratch,
                "Keep the scratch directory with NAMES.dat and the hand-off files");
  run->add_flag("--json", options.Json, "Print the results as JSON (as `keldan results --json`) instead of the summary");
  run->add_flag("--quiet", options.Quiet, "Print nothing on standard output after a complete run");
  run->add_flag("--html", options.Html, "Also write the charts of the run as one HTML page (NAME.html beside the outputs)");

  keldan::host::CheckOptions check;
  CLI::App* checkCommand =
      app.add_subcommand("check", "Read an input data file as the engine will and say whether it would run");
  checkCommand->add_option("INPUT", check.Input, "Input data file")->required();
  checkCommand->add_flag("--quiet", check.Quiet, "No summary: only the exit status and any fault");
  checkCommand->add_flag("--verbose", check.Verbose, "Also show the engine's progress lines");

  keldan::host::ResultsOptions results;
  CLI::App* resultsCommand =
      app.add_subcommand("results", "Per-station, tie-back and outcome results of a run from its plot-data file");
  resultsCommand->add_option("PLOT", results.Plot, "Plot-data file (.plt) of a run")->required();
  // --json only sets this local; it serves as the target of excludes, so giving it together with
  // --csv is a parse error, and only results.Csv is passed on.
  bool jsonWanted = false;
  auto* json = resultsCommand->add_flag("--json", jsonWanted, "JSON (the default)");
  resultsCommand->add_flag("--csv", results.Csv, "CSV: one section per table, units in the header row")
      ->excludes(json);

  keldan::host::PlotOptions plot;
  CLI::App* plotCommand =
      app.add_subcommand("plot", "Charts of a run as one self-contained HTML page, from its plot-data file");
  plotCommand->add_option("PLOT", plot.Plot, "Plot-data file (.plt) of a run")->required();
  plotCommand->add_option("-o,--output", plot.Output, "The page to write; default: beside the plot file, as .html");

  keldan::host::BatchOptions batch;
  CLI::App* batchCommand = app.add_subcommand(
      "batch", "Run many input data files, each in a process of its own, and tabulate the outcomes");
  batchCommand->add_option("INPUTS", batch.Inputs, "Input data files, or directories whose .dat files are run")
      ->required();
  // A given --jobs is at least 1, so Jobs is 0 only when the option is left out, which
  // batchCommand reads as the number of cores.
  batchCommand->add_option("-j,--jobs", batch.Jobs, "Runs at the same time (default: the number of cores)")
      ->check(CLI::Range(1u, 4096u));
  batchCommand->add_option("--out-dir", batch.OutDir, "Directory for every run's outputs; default: beside each input");

  // A bare `keldan` prints the full help to standard error and exits with 2, before the parser
  // would complain of the missing subcommand.
  if (argc <= 1) {
    std::cerr << app.help();
    return kUsageError;
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    // app.exit prints the help or version text and returns CLI11's exit code for it.
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    // The parser's message can quote the user's own arguments, so it is escaped like any other
    // text from outside.
    std::cerr << "keldan: " << keldan::host::escapedForMessage(e.what()) << "\nRun with --help for more information.\n";
    return kUsageError;
  }
  if (run->parsed()) return keldan::host::runCommand(options, std::cout, std::cerr);
  if (plotCommand->parsed()) return keldan::host::plotCommand(plot, std::cout, std::cerr);
  if (checkCommand->parsed()) return keldan::host::checkCommand(check, std::cout, std::cerr);
  if (batchCommand->parsed()) {
    // Each run is a child of this very program, so that a batch never mixes
    // the host with another installed version.
    std::error_code error;
    // On Linux this link names the running binary; when it cannot be read, argv[0] is passed
    // instead, and the spawn takes it as a path as given.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    // Whether standard error is a terminal picks the progress style: a bar redrawn in place, or
    // one line per finished run.
    return keldan::host::batchCommand(batch, error ? std::filesystem::path(argv[0]) : self, std::cout, std::cerr,
                                      ::isatty(STDERR_FILENO) != 0);
  }
  return keldan::host::resultsCommand(results, std::cout, std::cerr);
}
