// Free-form records of the plot-data file: values separated by blanks, one
// record per line; integers without a decimal point, reals in a form that a
// free-format reader takes back exactly.
#ifndef KELDAN_OUTPUT_FREE_FORM_H
#define KELDAN_OUTPUT_FREE_FORM_H

#include <initializer_list>

#include "keldan/files/output_unit.h"

namespace keldan {

class FreeFormValue {
 public:
  FreeFormValue(int value) : isInteger_(true), integer_(value) {}
  FreeFormValue(double value) : isInteger_(false), real_(value) {}
  bool isInteger() const { return isInteger_; }
  int integer() const { return integer_; }
  double real() const { return real_; }

 private:
  bool isInteger_;
  int integer_ = 0;
  double real_ = 0.0;
};

void writeFreeFormRecord(OutputUnit& unit, std::initializer_list<FreeFormValue> values);

}  // namespace keldan

#endif
