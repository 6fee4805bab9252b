/*
 * Turns a friction angle into the wedge, flow and continuous-wall resistances of sand and silt,
 * and holds the empirical A and B tables. A caller builds a FrictionAngles once with
 * frictionAngles and passes it to wedgeResistance, slopedWedgeResistance and flowResistance, which
 * share no other state. coefficientTables hands out pointers to the widened tables, chosen by
 * loading code.
 */
#include "pycurves/frictional_soil.h"

#include <cmath>
#include <cstddef>

namespace keldan {
namespace {

constexpr float kTableValues[4][10] = {
    {2.83f, 2.48f, 2.11f, 1.76f, 1.48f, 1.23f, 1.06f, 0.90f, 0.88f, 0.88f},  // A static
    {2.14f, 1.83f, 1.54f, 1.27f, 1.05f, 0.86f, 0.71f, 0.53f, 0.50f, 0.50f},  // B static
    {0.75f, 0.93f, 1.07f, 1.11f, 1.03f, 0.98f, 0.94f, 0.90f, 0.88f, 0.88f},  // A cyclic
    {0.53f, 0.72f, 0.83f, 0.86f, 0.82f, 0.77f, 0.70f, 0.55f, 0.55f, 0.55f},  // B cyclic
};

// The table values have always been single-precision numbers.
constexpr std::array<double, 10> widened(const float (&values)[10]) {
  std::array<double, 10> table{};
  // Each float is widened exactly, so an entry is the double nearest the float (0.88f, not 0.88),
  // and the depth lookups see the single-precision values.
  for (std::size_t i = 0; i < table.size(); ++i) table[i] = static_cast<double>(values[i]);
  return table;
}

double squared(double v) { return v * v; }

}  // namespace

const std::array<double, 10> kSandAStatic = widened(kTableValues[0]);
const std::array<double, 10> kSandBStatic = widened(kTableValues[1]);
const std::array<double, 10> kSandACyclic = widened(kTableValues[2]);
const std::array<double, 10> kSandBCyclic = widened(kTableValues[3]);

CoefficientTables coefficientTables(int loadingCode) {
  // Any code other than 1, including 0 or an unknown code, gets the cyclic pair.
  if (loadingCode == 1) return {&kSandAStatic, &kSandBStatic};
  return {&kSandACyclic, &kSandBCyclic};
}

FrictionAngles frictionAngles(double phi, double pi) {
  FrictionAngles a;
  a.phi = phi;
  a.alpha = phi / 2.0;
  // For phi = 30 degrees beta is 60 degrees, so Ka = tan^2(30 degrees) = 1/3 and Kp = tan^2(60
  // degrees) = 3.
  a.beta = pi / 4.0 + phi / 2.0;
  a.K0 = kAtRestCoefficient;
  a.Ka = squared(std::tan(pi / 4.0 - phi / 2.0));
  a.Kp = squared(std::tan(a.beta));
  return a;
}

double wedgeResistance(const FrictionAngles& a, double gamma, double z, double b) {
  const double tanBeta = std::tan(a.beta);
  const double tanWedge = std::tan(a.beta - a.phi);
  const double tanAlpha = std::tan(a.alpha);
  const double tanPhi = std::tan(a.phi);
  const double sinBeta = std::sin(a.beta);
  return gamma * z *
         (a.K0 * z * tanPhi * sinBeta / (tanWedge * std::cos(a.alpha)) +
          (tanBeta / tanWedge) * (b + z * tanBeta * tanAlpha) + a.K0 * z * tanBeta * (tanPhi * sinBeta - tanAlpha) -
          a.Ka * b);
}

// With t = tan(theta): g = 1/(1 + t*tan(beta)) shortens the wedge on the
// sloping side, and f = 4r^3 - 3r^2 + 1 (r = t*tan(beta)*g) scales the
// friction on its flanks; on level ground g = f = 1 and the level form results.
double slopedWedgeResistance(const FrictionAngles& a, double gamma, double z, double b, double theta) {
  const double tanBeta = std::tan(a.beta);
  const double tanWedge = std::tan(a.beta - a.phi);
  const double tanAlpha = std::tan(a.alpha);
  const double tanPhi = std::tan(a.phi);
  const double sinBeta = std::sin(a.beta);
  const double t = std::tan(theta);
  const double g = 1.0 / (1.0 + t * tanBeta);
  const double r = t * tanBeta * g;
  const double f = 4.0 * r * r * r - 3.0 * r * r + 1.0;
  return gamma * z *
         ((tanBeta / tanWedge) * (b + z * tanBeta * tanAlpha * g) * g - a.Ka * b +
          f * a.K0 * z * tanPhi * sinBeta / (tanWedge * std::cos(a.alpha)) +
          f * a.K0 * z * tanBeta * (tanPhi * sinBeta - tanAlpha));
}

double flowResistance(const FrictionAngles& a, double gamma, double z, double b) {
  const double tanBeta = std::tan(a.beta);
  // For phi = 30 degrees tan(beta)^8 = 81, so the active part is 80*Ka*b*gamma*z; both powers grow
  // without bound as phi nears 90 degrees.
  return a.Ka * b * gamma * z * (std::pow(tanBeta, 8) - 1.0) +
         a.K0 * b * gamma * z * std::tan(a.phi) * std::pow(tanBeta, 4);
}

double continuousWallPassiveCoefficient(double phi, double delta, double cosDelta, double theta) {
  // On level ground without wall friction the root is sin phi and the result is (1 + sin phi)/(1 -
  // sin phi): 3 for phi = 30 degrees, the same as tan^2(beta).
  const double root = std::sqrt(std::sin(phi + delta) * std::sin(phi - theta) / (cosDelta * std::cos(theta)));
  return squared(std::cos(phi)) / (cosDelta * squared(1.0 - root));
}

}  // namespace keldan
