// Report echoes of tables 5 to 7.
#ifndef KELDAN_INPUT_SECTION_ECHO_H
#define KELDAN_INPUT_SECTION_ECHO_H

#include <span>

#include "keldan/run_state.h"

namespace keldan {

// Cross sections 1..CrossSectionCount (none for a count below 1).
std::span<const CrossSection> definedCrossSections(const RunState& state);

// Table 5: heading, unit line, one row per wall section, a closing blank line.
void writeWallSectionEcho(RunState& state);

// Table 6: every cross section, then the properties block.
void writeCrossSectionEcho(RunState& state);

// The lines of one elastic or nonlinear cross section after its name line.
void writeElasticSectionEcho(RunState& state, const CrossSection& section);
void writeNonlinearSectionEcho(RunState& state, const CrossSection& section);

// Rebars (types 1 to 3) and strands (types 4 to 6) of a nonlinear section.
void writeRebarEcho(RunState& state, const CrossSection& section);
void writeStrandEcho(RunState& state, const CrossSection& section);

// The CROSS SECTIONS PROPERTIES block.
void writeSectionPropertiesEcho(RunState& state);

// The user-defined and the generated moment-curvature tables.
void writeEiTablesEcho(RunState& state);

}  // namespace keldan

#endif
