// Public entry of the keldan retaining-wall engine.
//
// A host writes NAMES.dat (ten records naming the run's files) in its current
// directory and an input data file, then calls IKELDAN once per run.
#ifndef KELDAN_KELDAN_H
#define KELDAN_KELDAN_H

#include <stdint.h>

/* Both arguments of IKELDAN must equal this value, or the call does nothing. */
#define KELDAN_GUARD 60507

#ifdef __cplusplus
extern "C" {
#endif

/*
 * Runs every problem of the input data file named in NAMES.dat.
 * Result:
 *   0        the run went to its end (input checks that end a run early included)
 *   1        guard mismatch: nothing was opened, created or written
 *   2        fatal error: unreadable input record, end of file inside a record,
 *            or a file that cannot be opened (one message on standard error)
 *   3        NAMES.dat missing or unreadable in records 5 to 10
 *   10 + k   a generator stopped the run with stop code k (10 without a code)
 */
int32_t IKELDAN(int32_t guard_a, int32_t guard_b);

#ifdef __cplusplus
}
#endif

#endif
