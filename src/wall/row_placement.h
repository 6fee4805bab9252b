// The rows of the stiffness-and-load table and of the restraint table placed
// on the stations: load rows, restraint rows and tie-backs, with the couple
// corrections and support depths they leave behind.
//
// The input reads one record, hands it over here and only then echoes it.
// The hand-over is per record because a row that fails a check must end the
// problem before its own echo row appears in the report, and because the echo
// of a row shows what the placement left at its first station. A placement
// object carries the sequence's open continued run from one record to the
// next; it lives as long as the table is being read.
#ifndef KELDAN_WALL_ROW_PLACEMENT_H
#define KELDAN_WALL_ROW_PLACEMENT_H

#include <cstdint>

#include "keldan/run_state.h"
#include "wall/range_rule.h"

namespace keldan {

// The load rows of one problem, in input order.
class LoadRowPlacement {
 public:
  // Opens the sequence of `count` rows (none for a count below 1); a count
  // beyond the table of load records ends the problem with the storage
  // message before any record is read.
  LoadRowPlacement(RunState& state, int32_t count);

  // Adds Q, T and -P over the row's stations, registers its couple and notes
  // its support depth. A row outside the model or out of order, or a couple
  // beyond the correction table, ends the problem with its report line.
  void place(const LoadRow& row);

 private:
  RunState& state_;
  RangeSequence ranges_;   // values Q, T, -P
  int32_t count_ = 0;      // rows the table announced
  int32_t position_ = 0;   // 1-based position of the row being placed
};

// The restraint rows followed by the tie-backs: one sequence of the range
// rule and of the support depths.
class RestraintPlacement {
 public:
  // Checks both counts against their tables before any record is read, so a
  // refused table leaves nothing half placed; sets the counts and na.
  RestraintPlacement(RunState& state, int32_t restraintCount, int32_t tieBackCount);

  // Adds S and R over the row's stations and keeps the row for the results.
  void placeRestraint(const RestraintRow& row);

  // Derives the tie-back's station, spring and prestress load from its input
  // values, keeps it for the results and puts spring and load on its station.
  // Returns the stored tie-back.
  const TieBack& placeTieBack(const TieBack& input);

 private:
  RunState& state_;
  RangeSequence ranges_;       // values S, R, Q
  int32_t restraintCount_ = 0; // restraint rows the table announced
  int32_t tieBackCount_ = 0;   // tie-backs of the control line
  int32_t restraintsPlaced_ = 0;
  int32_t tieBacksPlaced_ = 0;
};

}  // namespace keldan

#endif
