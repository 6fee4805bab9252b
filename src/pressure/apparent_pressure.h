// Apparent-pressure envelopes above the excavation level: the trapezoid of an
// anchored wall (option 3) and its variant with the active pressure at the
// excavation level as the soil peak (option 5).
#ifndef KELDAN_PRESSURE_APPARENT_PRESSURE_H
#define KELDAN_PRESSURE_APPARENT_PRESSURE_H

#include <cstdint>

#include "keldan/state/pressure_state.h"
#include "keldan/state/wall_state.h"

namespace keldan {

// The trapezoid: rising over [0, a], constant over [a, a+b], falling over
// [a+b, a+b+c], depths in the small length unit.
struct TrapezoidShape {
  double a = 0.0;
  double b = 0.0;
  double c = 0.0;
};

// The shape from the free height and the supports. A first input soil layer of
// soft clay (`softClayFirst`, option 5 only) rises over the top quarter and
// holds its peak down to the excavation level.
TrapezoidShape trapezoidShape(double H, const SupportValues& support, bool softClayFirst);

// Peak of a trapezoid whose area is 1.3 times the resultant `force`; 0 without
// supports. `divisor` must not be zero (see apparentPeakDivisor).
double apparentPeak(double force, double H, const SupportValues& support);

// The length the peak is divided by with at least one support (2H for one,
// H - ((H - dn) + d1)/3 for more); 1 without supports, where the peak is 0.
double apparentPeakDivisor(double H, const SupportValues& support);

// Ordinate of the trapezoid of peak `peak` at depth z.
double trapezoidOrdinate(const TrapezoidShape& shape, double peak, double z);

// Active pressure at the free height for the soil peak of option 5: the top
// of the first layer at H, else the overburden interpolated to H within the
// first layer that starts below it; 0 when every layer starts above H.
double activePressureAtExcavation(const PressureGenerationState& generation);

// The two peaks of an envelope: of the total (PAT) and of the soil part (PAPP).
struct ApparentPeaks {
  double total = 0.0;
  double soil = 0.0;
};

// Option 3 above the excavation: total and soil ordinates from the
// trapezoid, the net load from the soil ordinate, surcharges and water.
void applyAnchoredEnvelope(PressureRecord& row, const TrapezoidShape& shape, const ApparentPeaks& peaks);

// Option 5 above the excavation: the soil ordinate is the whole soil and
// surcharge-share load; the water is left out. `surfaceShare` is the active
// pressure of the uniform surface pressure at the top, SIGVP(1)*KA(1)*FM(1).
void applySoilPeakEnvelope(PressureRecord& row, const TrapezoidShape& shape, const ApparentPeaks& peaks,
                         double surfaceShare);

// Option 5 from the excavation level down: the water joins the soil column.
void foldWaterIntoSoil(PressureRecord& row);

}  // namespace keldan

#endif
