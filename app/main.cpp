// The command-line host of the keldan engine.
#include <CLI/CLI.hpp>
#include <iostream>
#include <string>

#include "run_command.h"

int main(int argc, char** argv) {
  CLI::App app{"keldan: analysis of flexible retaining walls (sheet-pile, soldier-pile and drilled-shaft walls)",
               "keldan"};
  app.set_version_flag("--version", std::string("keldan ") + KELDAN_VERSION);
  app.require_subcommand(1);

  keldan::host::RunOptions options;
  CLI::App* run = app.add_subcommand("run", "Analyse every problem of an input data file");
  run->add_option("INPUT", options.Input, "Input data file")->required();
  run->add_option("--out-dir", options.OutDir,
                  "Directory for the report (.rpt), plot-data (.plt) and monitoring (.mon) files; "
                  "default: beside the input");
  run->add_flag("--keep-scratch", options.KeepScratch,
                "Keep the scratch directory with NAMES.dat and the hand-off files");

  CLI11_PARSE(app, argc, argv);
  return keldan::host::runCommand(options, std::cout, std::cerr);
}
