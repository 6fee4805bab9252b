/*
 * Writes the plot file's pressure and curve blocks record by record; callers put them in order: a
 * pressure count then that many rows, or the single zero record, and a curve header then, per
 * curve, a station or depth record and its points.
 */
#include "output/plot_soil_blocks.h"

#include "output/free_form.h"
#include "output/layout.h"

namespace keldan {

void writeNoPressureBlock(OutputUnit& plot) { writeFreeFormRecord(plot, {0}); }

void writePressureBlockCount(OutputUnit& plot, int rowCount) {
  writeFreeFormRecord(plot, {rowCount});
}

void writePressureBlockRow(OutputUnit& plot, PressureRecord& record, double incrementLength) {
  // The change stays in the caller's record; the constant passes through float, so the stored
  // value is float's nearest value to 1.0E-7.
  if (record[kPAW] == 0.0) record[kPAW] = static_cast<double>(1.0e-7f);
  writeLayout(plot, "(10(2X, E10.3))",
              {record[kZ], record[kPAT] / incrementLength, record[kPNET], record[kPSOIL],
               record[kPUNI], record[kPAPP], record[kPLOAD], record[kPWAT]});
}

void writeCurveBlockHeader(OutputUnit& plot, int unitCode, int curveCount) {
  writeFreeFormRecord(plot, {unitCode, curveCount});
}

void writeCurveBlockCurve(OutputUnit& plot, int station, int pointCount) {
  writeFreeFormRecord(plot, {station, pointCount});
}

void writeCurveBlockDepth(OutputUnit& plot, double depth, int pointCount) {
  writeFreeFormRecord(plot, {depth, pointCount});
}

// Fixed columns here, unlike writeCurveBlockDepth's free form with the same two values.
void writeGeneratedCurveHeading(OutputUnit& plot, double depth, int pointCount) {
  writeLayout(plot, "(1X, F10.2, 1X, I5)", {depth, pointCount});
}

void writeCurveBlockPoint(OutputUnit& plot, double deflection, double resistance) {
  writeFreeFormRecord(plot, {deflection, resistance});
}

}  // namespace keldan
