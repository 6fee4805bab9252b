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

/* Results of IKELDAN. */
#define KELDAN_RESULT_COMPLETED 0        /* the run went to its end (input checks that end a run early included) */
#define KELDAN_RESULT_GUARD_MISMATCH 1   /* guard mismatch: nothing was opened, created or written */
#define KELDAN_RESULT_FATAL_ERROR 2      /* unreadable input record, end of file inside a record, or a file
                                            that cannot be opened (one message on standard error) */
#define KELDAN_RESULT_NO_CONTROL_FILE 3  /* NAMES.dat missing or unreadable in records 5 to 10 */
#define KELDAN_RESULT_GENERATOR_STOP 10  /* plus k: a generator stopped the run with stop code k
                                            (exactly 10: stopped without a code) */

/* Runs every problem of the input data file named in NAMES.dat and returns
 * one of the results above. */
int32_t IKELDAN(int32_t guard_a, int32_t guard_b);

#ifdef __cplusplus
}
#endif

#endif
