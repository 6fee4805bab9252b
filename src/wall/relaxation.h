// The relaxation factor that damps a two-pass oscillation of the iteration.
#ifndef KELDAN_WALL_RELAXATION_H
#define KELDAN_WALL_RELAXATION_H

namespace keldan {

struct RelaxationStep {
  double alpha = 0.5;  // weight of the current deflections (1 - alpha on the previous ones)
  int divisor = 0;     // d in force after this step
};

// Factor for the relaxation numbered `oscillationCount` (0 for the first).
// The weights sweep the interval (0, 1) ever finer: 1/2, then 1/4, 3/4, then
// 1/8, 3/8, 5/8, 7/8, ...; `previousDivisor` is kept by the first one.
RelaxationStep relaxationStep(int oscillationCount, int previousDivisor);

}  // namespace keldan

#endif
