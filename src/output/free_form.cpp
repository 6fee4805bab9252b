#include "output/free_form.h"

// Placeholder until free-form records are written.
namespace keldan {
void writeFreeFormRecord(OutputUnit&, std::initializer_list<FreeFormValue>) {}
}  // namespace keldan
