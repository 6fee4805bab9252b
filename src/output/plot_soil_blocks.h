// The plot-data file's pressure block and curve block: the active-pressure
// diagram and the soil-resistance curves that the host draws.
#ifndef KELDAN_OUTPUT_PLOT_SOIL_BLOCKS_H
#define KELDAN_OUTPUT_PLOT_SOIL_BLOCKS_H

#include "keldan/state/pressure_state.h"
#include "keldan/files/output_unit.h"

namespace keldan {

// The whole pressure block of a problem without active pressure.
void writeNoPressureBlock(OutputUnit& plot);

// First record of a pressure block: the number of rows that follow.
void writePressureBlockCount(OutputUnit& plot, int rowCount);

// One pressure row. A PAW of exactly zero becomes 1.0E-7 in `record` first
// (the host divides by it); column 2 holds the pressure per station, shown
// per unit length by dividing by `incrementLength`.
void writePressureBlockRow(OutputUnit& plot, PressureRecord& record, double incrementLength);

// First record of a curve block: unit code and number of curves.
void writeCurveBlockHeader(OutputUnit& plot, int unitCode, int curveCount);

// Per-curve record of a user curve: station and number of points.
void writeCurveBlockCurve(OutputUnit& plot, int station, int pointCount);

// Per-curve record of a generated curve among other curves, free form: its
// depth below the top of the wall and its number of points.
void writeCurveBlockDepth(OutputUnit& plot, double depth, int pointCount);

// Per-curve record of a generated curve when the block holds generated
// curves only: the same two values in fixed columns.
void writeGeneratedCurveHeading(OutputUnit& plot, double depth, int pointCount);

// One point of a curve: deflection and resistance per unit length.
void writeCurveBlockPoint(OutputUnit& plot, double deflection, double resistance);

}  // namespace keldan

#endif
