"""Hand checks of the stiff-clay, sand and silt curves of the curve model:
python3 -m unittest discover -s tools"""

import math
import unittest

import pycurve_model as pc
from test_pycurve_model import NEUTRAL, generate, half, soil

# Curve points are read back from the hand-off fields (four digits), hence 1e-3 on them.
# For phi = 30 degrees (alpha 15, beta 60): Ka = 1/3, Kp = 3, tan(beta) = sqrt 3 and
# tan(beta)/tan(beta - phi) = 3, so the wedge reduces by hand to
#   p_st = gamma z (8/3 b + C2 z),  C2 = sqrt3 (3 tan15 + 0.4 (0.5 (1 + 1/cos15) - tan15)) = 1.9117046
# and the flow to p_sd = gamma b z (80/3 + 0.4 tan30 * 9) = 28.745128 gamma b z.
WEDGE_B, WEDGE_Z, FLOW = 8.0 / 3.0, 1.9117046, 28.745128
# the static A table against x/b (abscissae shared by sand and silt)
A_X = [0.0, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0]
A_S = [2.83, 2.48, 2.11, 1.76, 1.48, 1.23, 1.06, 0.90, 0.88, 0.88]


def a_static(r):
    for i in range(1, len(A_X)):
        if r < A_X[i]:
            return A_S[i - 1] + (r - A_X[i - 1]) * (A_S[i] - A_S[i - 1]) / (A_X[i] - A_X[i - 1])
    return A_S[-1]


def sand_layer(phi=30.0, kpy=40000.0):
    return (4, 30.0, (18.0, 0.0, phi, 0.0, kpy, 0.0), None)


class SandUltimate(unittest.TestCase):
    def test_wedge_and_flow_against_the_hand_reduction(self):
        ang = pc.FrictionAngles(math.radians(30.0), math.pi)
        for b, z in ((1.0, 0.5), (0.5, 6.0), (2.0, 40.0)):
            with self.subTest(b=b, z=z):
                self.assertAlmostEqual(ang.wedge(10.0, z, b, ang.ka) / (10.0 * z * (WEDGE_B * b + WEDGE_Z * z)),
                                       1.0, delta=1e-6)
                self.assertAlmostEqual(ang.flow(10.0, z, b) / (FLOW * 10.0 * b * z), 1.0, delta=1e-6)

    def test_deep_curves_take_the_smaller_of_wedge_and_flow(self):
        # b = 0.5: the wedge governs above z = (28.745 - 8/3) b / 1.9117 = 6.82 m, the flow below
        g = generate(soil([sand_layer()], WA=2.0, WP=0.5))
        cases = ((3, 'wedge'), (4, 'flow'))
        for j, governs in cases:
            z = g.depths[j]
            wedge = 18.0 * z * (WEDGE_B * 0.5 + WEDGE_Z * z)
            flow = FLOW * 18.0 * 0.5 * z
            ps = min(wedge, flow)
            self.assertEqual(governs, 'wedge' if wedge < flow else 'flow')
            pts = half(g, j)
            with self.subTest(z=z, governs=governs):
                # beyond x/b = 5 the static coefficients are A = 0.88 and B = 0.50
                self.assertAlmostEqual(pts[16][1] / (0.88 * ps), 1.0, delta=1e-3)
                self.assertAlmostEqual(pts[12][1] / (0.50 * ps), 1.0, delta=1e-3)
                self.assertAlmostEqual(pts[15][0], 3.0 * 0.5 / 80.0, delta=1e-6)   # y_u = 3b/80
                self.assertAlmostEqual(pts[12][0], 0.5 / 60.0, delta=1e-6)         # y_m = b/60

    def test_coefficients_are_constant_beyond_five_widths(self):
        for r in (5.0, 6.0, 7.0, 25.0):
            with self.subTest(x_over_b=r):
                self.assertAlmostEqual(pc.table_at(r, pc.COEF_X, pc.A_STATIC), 0.88, delta=1e-7)
                self.assertAlmostEqual(pc.table_at(r, pc.COEF_X, pc.B_STATIC), 0.50, delta=1e-7)
        self.assertAlmostEqual(pc.table_at(0.0, pc.COEF_X, pc.A_CYCLIC), 0.75, delta=1e-7)
        self.assertAlmostEqual(pc.table_at(0.75, pc.COEF_X, pc.A_STATIC), (2.48 + 2.11) / 2.0, delta=1e-6)

    def test_soft_initial_line_compresses_the_curve(self):
        # k so small that k z y stays below p_u at y_u: the curve ends where k z y reaches p_u
        g = generate(soil([sand_layer(kpy=50.0)], WA=2.0, WP=0.5))
        z = g.depths[3]
        pu = 0.88 * 18.0 * z * (WEDGE_B * 0.5 + WEDGE_Z * z)
        pts = half(g, 3)
        self.assertAlmostEqual(pts[15][0] / (pu / (50.0 * z)), 1.0, delta=1e-3)
        self.assertAlmostEqual(pts[16][1] / pu, 1.0, delta=1e-3)


class StiffClayWithoutFreeWater(unittest.TestCase):
    CLAY = (19.0, 80.0, 0.0, 0.005, 0.0, 0.0)

    def curve(self, loading, cycles=0.0):
        t = soil([(3, 30.0, self.CLAY, None)], WA=2.0, WP=1.0, loading=loading)
        t.cycles = cycles
        return generate(t)

    def test_static_curve_reaches_pu_at_16_y50(self):
        g = self.curve(1)
        z = g.depths[1]
        pu = min((0.5 * z + 3.0) * 80.0 + z * 19.0, 9.0 * 80.0)
        y50 = 2.5 * 0.005 * 1.0
        pts = half(g, 1)
        self.assertAlmostEqual(pts[14][0], 16.0 * y50, delta=1e-7)
        self.assertAlmostEqual(pts[14][1] / pu, 1.0, delta=1e-3)
        self.assertLess(pts[13][1], pu)                                   # still rising at 8 y50
        self.assertAlmostEqual(pts[13][1] / pu, 0.5 * 8.0 ** 0.25, delta=1e-3)
        self.assertAlmostEqual(pts[16][0], 20.0 * y50, delta=1e-7)
        self.assertEqual(pts[16][1], pts[14][1])

    def test_cyclic_curve_stretches_with_the_cycles(self):
        g = self.curve(0)          # no number of cycles given: 100
        z = g.depths[1]
        pu = min((0.5 * z + 3.0) * 80.0 + z * 19.0, 9.0 * 80.0)
        y50 = 2.5 * 0.005
        pts = half(g, 1)
        self.assertAlmostEqual(pts[16][0], 44.0 * y50, delta=1e-6)       # 1.25 y50 (16 + 9.6 * 2)
        # at 16 y50 the cyclic curve has 0.5 (16 / 2.2)^0.25 of pu
        self.assertAlmostEqual(pts[14][1] / pu, 0.5 * (16.0 / 2.2) ** 0.25, delta=1e-3)
        self.assertAlmostEqual(pts[16][1] / pu, 1.0, delta=1e-3)


class StiffClayWithFreeWater(unittest.TestCase):
    def test_static_curve_softens_to_its_residual(self):
        clay = (19.0, 50.0, 0.0, 0.005, 1.0e6, 0.0)
        g = generate(soil([(2, 30.0, clay, None)], WA=2.0, WP=1.0))
        x = g.depths[4]                       # x/b > 5: A_s = 0.60
        pc_ = min(2.0 * 50.0 + 19.0 * x + 2.83 * 50.0 * x, 11.0 * 50.0)
        pts = half(g, 4)
        y50 = 0.005
        self.assertAlmostEqual(pts[12][0], 6.0 * 0.6 * y50, delta=1e-7)
        self.assertAlmostEqual(pts[16][0], 200.0 * 0.6 * y50, delta=1e-6)
        # past 18 A_s y50 the residual 0.5 sqrt(6 A_s) - 0.411 - 0.75 A_s of p_c
        resid = 0.5 * math.sqrt(3.6) - 0.411 - 0.45
        self.assertAlmostEqual(pts[16][1] / (resid * pc_), 1.0, delta=1e-3)
        self.assertAlmostEqual(pts[2][1] / (0.5 * pc_ * math.sqrt(0.6)), 1.0, delta=1e-3)   # at A_s y50

    def test_loading_codes_other_than_0_and_1_are_refused(self):
        with self.assertRaises(pc.NotModelled):
            generate(soil([(2, 30.0, (19.0, 50.0, 0.0, 0.005, 1.0e6, 0.0), None)], loading=2))


class SiltShapes(unittest.TestCase):
    # b = 0.6: y_u = 0.0225, y_m = 0.01; p_u = 100 below p_m = 150, so m = -4000
    PU, PM, YU, YM = 100.0, 150.0, 0.0225, 0.01

    def test_shape_follows_the_initial_stiffness(self):
        for kz, shape in ((20000.0, 1), (10000.0, 2), (2000.0, 3)):
            with self.subTest(kz=kz):
                self.assertEqual(pc.SiltCurve(self.PU, self.PM, self.YU, self.YM, kz).shape, shape)

    def test_shape_2_doubles_the_meeting_point(self):
        c = pc.SiltCurve(self.PU, self.PM, self.YU, self.YM, 10000.0)
        yi = (150.0 + 0.01 * 4000.0) / (10000.0 + 4000.0)    # k z y meets p_m + m (y - y_m)
        ys = c.deflections()
        self.assertEqual(len(ys), 17)
        self.assertAlmostEqual(ys[7], yi, delta=1e-12)
        self.assertEqual(ys[7], ys[8])
        self.assertEqual(ys[14], self.YU)
        self.assertAlmostEqual(c.resistance(yi), 10000.0 * yi, delta=1e-9)
        self.assertAlmostEqual(c.resistance(self.YU), self.PU, delta=1e-9)
        self.assertEqual(c.resistance(1.2 * self.YU), self.PU)
        self.assertAlmostEqual(c.resistance((yi + self.YU) / 2.0), (10000.0 * yi + self.PU) / 2.0, delta=1e-9)

    def test_shape_3_is_a_line_to_the_ultimate_value(self):
        c = pc.SiltCurve(self.PU, self.PM, self.YU, self.YM, 2000.0)
        ys = c.deflections()
        ye = 100.0 / 2000.0
        self.assertEqual(len(ys), 17)
        self.assertAlmostEqual(ys[12], ye, delta=1e-12)
        self.assertAlmostEqual(ys[16], 1.2 * ye, delta=1e-8)
        for y in ys[:13]:
            self.assertAlmostEqual(c.resistance(y), 2000.0 * y, delta=1e-9)
        self.assertEqual([c.resistance(y) for y in ys[13:]], [100.0] * 4)


class EquivalentDepthByStepIntegration(unittest.TestCase):
    """The step integration against a fine integral of the ultimate
    resistance written out by hand (phi = 30 degrees, static)."""

    def depth_of(self, F, pu):
        dt, t, total = 1e-4, 0.0, 0.0
        while True:
            step = 0.5 * (pu(t) + pu(t + dt)) * dt
            if total + step >= F:
                return t + dt * (F - total) / step
            total += step
            t += dt

    def test_sand_and_silt(self):
        b, gam = 1.0, 10.0
        phi = math.radians(30.0)
        a_of = lambda t: a_static(t / b)
        for c, F in ((0.0, 400.0), (0.0, 2000.0), (5.0, 600.0)):
            def pu(t, c=c):
                wedge = a_static(t / b) * gam * t * (WEDGE_B * b + WEDGE_Z * t)
                return wedge + (3.0 * c + gam * t + 0.5 * c * t / b) * b if c else wedge
            if c:
                ang = pc.FrictionAngles(phi, math.pi)
                got = pc.equivalent_depth_silt(F, ang, ang.ka, gam, b, c, 0.01, a_of)
                steps = 50
            else:
                ang = pc.FrictionAngles(phi, pc.PI_F)
                got = pc.equivalent_depth_sand(F, ang, gam, b, 0.01, a_of)
                steps = 100
            # the transition depth is where the wedge meets the flow: 13.64 b
            step = (FLOW - WEDGE_B) * b / WEDGE_Z / steps
            want = self.depth_of(F, pu)
            with self.subTest(c=c, F=F):
                self.assertLess(want, 13.64 * b)
                self.assertAlmostEqual(got, want, delta=step)
                self.assertGreater(got, 0.0)


if __name__ == '__main__':
    unittest.main()
