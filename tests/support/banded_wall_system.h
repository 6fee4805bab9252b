// The wall's five-term difference equations of one pass as a general banded
// matrix, in the column-major band storage of the LAPACK banded routines, and
// their solution by dgbsv (LU with partial pivoting). A reference for the
// engine's own sweep: same equations, a solver that knows nothing about walls.
// Only ordinary stations (condition code 1) are assembled.
#ifndef KELDAN_TESTS_SUPPORT_BANDED_WALL_SYSTEM_H
#define KELDAN_TESTS_SUPPORT_BANDED_WALL_SYSTEM_H

#include <vector>

#include "keldan/run_state.h"

extern "C" void dgbsv_(const int* n, const int* kl, const int* ku, const int* nrhs, double* ab,
                       const int* ldab, int* ipiv, double* b, const int* ldb, int* info);

namespace keldan::testing {

// Unknowns W(-1) .. W(N+1); W(-3), W(-2), W(N+2) and W(N+3) are zero, so the
// terms that reach them drop out of the first and last two equations.
class BandedWallSystem {
 public:
  static constexpr int kSub = 2;    // KL
  static constexpr int kSuper = 2;  // KU
  static constexpr int kRows = 2 * kSub + kSuper + 1;  // LDAB, with room for the fill-in

  explicit BandedWallSystem(int increments)
      : order_(increments + 3),
        band_(static_cast<std::size_t>(kRows * order_)),
        rhs_(static_cast<std::size_t>(order_)),
        pivots_(static_cast<std::size_t>(order_)) {}

  // The equation of station s, written from the finite-difference form of
  // (EI w'')'' + (P w')' + k w = q with the rotational restraint R and the
  // couples T at the neighbouring stations.
  void assemble(const RunState& state) {
    const WallStation& st = state.Wall.Stations;
    const double h = state.Input.Geometry.IncrementLength;
    const double h3 = h * h * h;
    const double quarterH = 0.25 * h;
    const double halfHSq = 0.5 * (h * h);
    for (int s = -1; s <= order_ - 2; ++s) {
      const double a = st.EI[s - 1] - quarterH * (st.R[s - 1] + h * st.P[s - 1]);
      const double b = -2.0 * (st.EI[s - 1] + st.EI[s]);
      const double c = st.EI[s - 1] + 4.0 * st.EI[s] + st.EI[s + 1] + h3 * st.ST[s] +
                       quarterH * (h * (st.P[s - 1] + st.P[s + 1]) + st.R[s - 1] + st.R[s + 1]);
      const double d = -2.0 * (st.EI[s] + st.EI[s + 1]);
      const double e = st.EI[s + 1] - quarterH * (st.R[s + 1] + h * st.P[s + 1]);
      const double coefficient[] = {a, b, c, d, e};
      const int row = s + 1;
      for (int offset = -2; offset <= 2; ++offset) {
        const int column = row + offset;
        if (column < 0 || column >= order_) continue;
        at(row, column) = coefficient[offset + 2];
      }
      rhs_[static_cast<std::size_t>(row)] = h3 * st.QT[s] - halfHSq * (st.T[s - 1] - st.T[s + 1]);
    }
  }

  // Solves in place; returns LAPACK's info (0 on success).
  int solve() {
    const int kl = kSub, ku = kSuper, nrhs = 1, ldab = kRows;
    int info = 0;
    dgbsv_(&order_, &kl, &ku, &nrhs, band_.data(), &ldab, pivots_.data(), rhs_.data(), &order_,
           &info);
    return info;
  }

  // W at station s after solve().
  double deflection(int s) const { return rhs_[static_cast<std::size_t>(s + 1)]; }

 private:
  // Band storage: A(i, j) at row KL + KU + i - j of column j (zero-based).
  double& at(int row, int column) {
    return band_[static_cast<std::size_t>(kSub + kSuper + row - column + column * kRows)];
  }

  int order_;
  std::vector<double> band_;
  std::vector<double> rhs_;
  std::vector<int> pivots_;
};

}  // namespace keldan::testing

#endif
