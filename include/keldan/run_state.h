// The run's tables: one structure, created once and reused by every problem,
// with one part per subsystem. A problem overwrites what it reads; entries
// beyond its counts keep earlier values and are never used.
#ifndef KELDAN_RUN_STATE_H
#define KELDAN_RUN_STATE_H

#include "keldan/files/free_format_reader.h"
#include "keldan/state/curve_generation_state.h"
#include "keldan/state/curve_state.h"
#include "keldan/state/load_tables.h"
#include "keldan/state/pressure_state.h"
#include "keldan/state/problem_controls.h"
#include "keldan/state/run_control_state.h"
#include "keldan/state/section_tables.h"
#include "keldan/state/soil_tables.h"
#include "keldan/state/unit_labels.h"
#include "keldan/state/wall_state.h"
#include "keldan/files/output_unit.h"

namespace keldan {

// All tables of one problem as read from the input data file.
struct ProblemInput {
  ControlParameters Control;       // control line
  GeometryControls Geometry;       // geometry line
  SpecifiedPointTable SpecPoints;  // table 4
  LoadTables Loads;                // tables 8 and 9 as read
  SectionTables Sections;          // tables 5 to 7
  SoilTables Soil;                 // tables 10 and 12
};

// The open files of a run.
struct RunFiles {
  FreeFormatReader Input;  // the input data file (channel 5)
  OutputUnit Report;       // the report file (channel 6)
  OutputUnit Plot;         // the plot-data file (channel 3)
  OutputUnit Monitor;      // the monitoring file (channel 4)
  OutputUnit Console;      // the console (channel 0): standard output, each line flushed
  OutputUnit PyHandoff;    // the p-y hand-off file while the curve generation writes it (channel 9)
};

struct RunState {
  RunControlState Run;       // run control
  RunFiles Files;            // open files
  UnitLabels Labels;         // unit texts of the current problem
  ProblemInput Input;        // input tables
  PressureProfile Pressure;  // active-pressure table on the wall
  PressureGenerationState PressureGeneration;  // working tables of the earth-pressure generation
  CurveState Curves;         // p-y curves
  CurveGenerationState CurveGeneration;  // working tables of the p-y curve generation
  WallState Wall;            // wall model, solver, iteration, results
};

}  // namespace keldan

#endif
