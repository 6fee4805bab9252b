// The frictional resistance shared by the sand and silt curves: the angles
// and earth-pressure coefficients of a friction angle, the wedge failure near
// the surface (with its form for an excavation ground that slopes away from
// the wall), the flow of soil around the element at depth, the passive
// coefficient of a continuous wall with wall friction and a sloping ground,
// and the empirical coefficients A and B against depth over width that turn
// the theoretical resistance into the ultimate and the intermediate one.
//
// Units: angles in radians, lengths in the small length unit, unit weights in
// force/length^3, resistances in force/length.
#ifndef KELDAN_PYCURVES_FRICTIONAL_SOIL_H
#define KELDAN_PYCURVES_FRICTIONAL_SOIL_H

#include <array>

namespace keldan {

// At-rest earth-pressure coefficient of the wedge and flow formulas.
inline constexpr double kAtRestCoefficient = static_cast<double>(0.4f);

// The angles and coefficients of a friction angle phi. The sand curves take
// 45 degrees as a quarter of the engine's pi, the silt curves as a quarter of
// the exact pi: `pi` says which.
struct FrictionAngles {
  double phi = 0;    // friction angle (radians)
  double alpha = 0;  // phi/2 (radians)
  double beta = 0;   // 45 degrees + phi/2 (radians)
  double K0 = 0;     // at-rest coefficient
  double Ka = 0;     // active coefficient tan^2(45 degrees - phi/2)
  double Kp = 0;     // passive coefficient tan^2(beta)
};

FrictionAngles frictionAngles(double phi, double pi);

// Resistance of the wedge that the element pushes up near the surface, at
// depth z for a width b and effective unit weight gamma, on level ground.
double wedgeResistance(const FrictionAngles& a, double gamma, double z, double b);

// The same wedge in front of a ground that slopes at theta (radians): the
// slope shortens the wedge and scales its side-friction terms.
double slopedWedgeResistance(const FrictionAngles& a, double gamma, double z, double b, double theta);

// Resistance of the soil flowing horizontally around the element at depth z.
double flowResistance(const FrictionAngles& a, double gamma, double z, double b);

// Passive coefficient of a continuous wall face with wall friction delta
// (its cosine given as the caller holds it) against a ground sloping at
// theta: cos^2 phi / (cos delta * (1 - sqrt(sin(phi + delta) * sin(phi - theta)
// / (cos delta * cos theta)))^2).
double continuousWallPassiveCoefficient(double phi, double delta, double cosDelta, double theta);

// The empirical coefficients against depth over width, at the abscissae of
// kCoefficientAbscissae (0 ... 6). Constant from 5 widths down.
extern const std::array<double, 10> kSandAStatic;
extern const std::array<double, 10> kSandBStatic;
extern const std::array<double, 10> kSandACyclic;
extern const std::array<double, 10> kSandBCyclic;

// The tables of a loading code: static for 1, cyclic for any other code.
struct CoefficientTables {
  const std::array<double, 10>* A;
  const std::array<double, 10>* B;
};
CoefficientTables coefficientTables(int loadingCode);

}  // namespace keldan

#endif
