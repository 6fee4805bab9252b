// The records of tables 8 and 9 as read, one entry per record number.
#ifndef KELDAN_STATE_LOAD_TABLES_H
#define KELDAN_STATE_LOAD_TABLES_H

#include <array>
#include <cstdint>

#include "keldan/capacities.h"
#include "keldan/state/wall_state.h"

namespace keldan {

// One load record as read (transverse load, couple and axial load over FROM .. TO).
struct LoadRow {
  int32_t Contd = 0;  // continuation code
  int32_t From = 0;   // first station
  int32_t To = 0;     // last station
  double Q = 0.0;     // transverse load (force)
  double T = 0.0;     // applied couple (force*length)
  double P = 0.0;     // axial load, input sign (force)
};

// The count records and the records of tables 8 and 9 as last read in the
// run. Each record is read into the entry of its number, so a value left
// empty keeps what the same record of an earlier problem gave (zero in the
// run's first problem), as does a count left empty.
struct LoadTables {
  int32_t LoadRecords = 0;                                   // load records of table 8
  int32_t RestraintRecords = 0;                              // restraint records of table 9 (NR)
  std::array<LoadRow, kMaxLoadRecords> Loads{};              // load records by number
  std::array<RestraintRow, kMaxRestraintRows> Restraints{};  // restraint records by number
  std::array<TieBack, kMaxTieBacks> TieBacks{};              // tie-back records by number (the seven input values)
};

}  // namespace keldan

#endif
