/*
 * Writes table 6: a heading, then for each defined cross section a numbered line, its name and its
 * elastic or nonlinear lines chosen by NonlinearFlag, and last the properties block.
 */
#include "input/section_echo.h"

#include <algorithm>

#include "input/section_echo_lines.h"
#include "output/layout.h"

namespace keldan {

std::span<const CrossSection> definedCrossSections(const RunState& state) {
  // Clamping keeps first() inside the stored array: a count of -2 gives an empty span, one above
  // kMaxCrossSections gives the whole array.
  const int count = std::clamp(state.Input.Control.CrossSectionCount, 0, kMaxCrossSections);
  return std::span(state.Input.Sections.CrossSections).first(static_cast<std::size_t>(count));
}

void writeCrossSectionEcho(RunState& state) {
  writeLayout(state.Files.Report, "(/, 5X, '* CROSS SECTIONS *')");
  const auto sections = definedCrossSections(state);
  for (std::size_t i = 0; i < sections.size(); ++i) {
    // Sections print 1-based, so index 0 is shown as 1.
    const int k = static_cast<int>(i) + 1;
    const CrossSection& section = sections[i];
    writeLayout(state.Files.Report, "(/, 5X, A, I5)", {std::string_view(sectionLabel("CROSS SECTION")), k});
    writeNameLine(state, "SECTION NAME", section.Name);
    if (section.NonlinearFlag == 0) {
      writeElasticSectionEcho(state, section);
    } else {
      writeNonlinearSectionEcho(state, section);
    }
  }
  writeSectionPropertiesEcho(state);
}

}  // namespace keldan
