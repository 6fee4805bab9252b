"""Hand checks of the p-y curve model: python3 -m unittest discover -s tools"""

import math
import unittest

import pressure_model as pm
import pycurve_model as pc
import reference_model as rm


def soil(layers, H=2.0, WA=2.0, WP=1.0, DWB=100.0, loading=1, BETAE=0.0):
    """Table 12 in SI units; layers are (type, bottom, top props, bottom props)
    with props (unit weight, strength, phi, E50, KPY, sixth)."""
    t = pm.SoilTable()
    t.H, t.WA, t.WP, t.DWB, t.DWE, t.FMOD, t.popt, t.BETA, t.BETAE = H, WA, WP, DWB, 100.0, 1.0, 0, 0.0, BETAE
    t.QUNI, t.single, t.surcharges = 0.0, (0.0,) * 5, []
    t.loading, t.cycles = loading, 0.0
    t.layers, prev = [], 0.0
    for typ, bottom, top, bot in layers:
        t.layers.append((typ, bottom - prev, list(top), list(bot or top)))
        prev = bottom
    return t


# no closely-spaced reduction and factors of 1: the curves show the model's own values
NEUTRAL = (0, [(0.0, 1.0, 1.0), (1000.0, 1.0, 1.0)])


def generate(table, h=0.25, n=40, pymod=NEUTRAL, pressure=None):
    g = pc.CurveGeneration(table, 2, h, n, pymod, pressure)
    g.run()
    return g


def half(g, j, side=0):
    """(y, p) of one half of curve j as the hand-off file carries it."""
    recs = g.records[j][1][17 * side:17 * side + 17]
    return [(pc.read_field(y), pc.read_field(p)) for p, y in recs]


CLAY = (18.0, 10.0, 0.0, 0.01, 0.0, 0.0)   # gamma, c, phi, E50, KPY, sixth


class SoftClay(unittest.TestCase):
    def test_static_curve_reaches_pu_at_8_y50_and_stays(self):
        g = generate(soil([(1, 30.0, CLAY, None)]))
        pts = half(g, 0)
        y50 = 2.5 * 0.01 * 1.0
        pu = (3.0 + 18.0 * g.depths[0] / 10.0 + 0.5 * g.depths[0]) * 10.0
        self.assertAlmostEqual(pts[15][0], 8.0 * y50, delta=1e-7)
        self.assertAlmostEqual(pts[15][1], pu, delta=1e-3 * pu)
        self.assertEqual(pts[16][1], pts[15][1])
        # the cube-root branch at 3*y50 is half of pu times the cube root of 3
        y = [p[0] for p in pts]
        self.assertAlmostEqual(pts[12][1], 0.5 * pu * (y[12] / y50) ** (1.0 / 3.0), delta=1e-3 * pu)

    def test_np_grows_with_depth_and_is_capped_at_9(self):
        g = generate(soil([(1, 30.0, CLAY, None)]))
        for j in range(5):
            z = g.depths[j]
            np_ = min(3.0 + 18.0 * z / 10.0 + 0.5 * z, 9.0)
            with self.subTest(z=z):
                self.assertAlmostEqual(half(g, j)[16][1], np_ * 10.0, delta=1e-3 * np_ * 10.0)
        self.assertEqual(half(g, 4)[16][1], 90.0)      # 3 + 1.8 z + 0.5 z > 9 from z = 2.6

    def test_cyclic_curve_near_the_surface_falls_towards_pcz(self):
        g = generate(soil([(1, 30.0, CLAY, None)], loading=0))
        z = g.depths[0]
        pu = (3.0 + 1.8 * z + 0.5 * z) * 10.0
        xr = 6.0 * 10.0 / (5.0 + 18.0)
        pcy, pcz = 0.72 * pu, 0.72 * pu * z / xr
        # the last point lies at 9.6 y50, 6.6/12 of the way from 3 y50 to 15 y50
        want = pcy + 6.6 / 12.0 * (pcz - pcy)
        self.assertAlmostEqual(half(g, 0)[16][1], want, delta=1e-3 * pcy)
        # below 3 y50 the cyclic curve is the static cube-root curve (point 7 at 0.48 y50)
        self.assertAlmostEqual(half(g, 0)[6][1], 0.5 * pu * 0.48 ** (1.0 / 3.0), delta=1e-3 * pcy)

    def test_active_pressure_offsets_both_halves(self):
        # P/h/R - 2cb = 30 - 20 with a uniform pressure of 30 per unit length and R = 1
        t = soil([(1, 30.0, CLAY, None)], WA=1.0)
        g = generate(t, h=0.25, pressure=([0.0, 30.0], [7.5, 7.5]))
        self.assertAlmostEqual(half(g, 0)[0][1], -10.0, delta=1e-6)
        self.assertAlmostEqual(half(g, 0, 1)[0][1], 10.0, delta=1e-6)


class EquivalentDepth(unittest.TestCase):
    def integral_depth(self, F, b, c, gam):
        """Depth where the integral of pu(t) = min(3c + gam t + 0.5 c t/b, 9c) b reaches F."""
        dt, t, total = 1e-4, 0.0, 0.0
        pu = lambda s: min(3.0 * c + gam * s + 0.5 * c * s / b, 9.0 * c) * b
        while total < F:
            step = 0.5 * (pu(t) + pu(t + dt)) * dt
            if total + step >= F:
                return t + dt * (F - total) / step
            total += step
            t += dt

    def test_closed_form_matches_the_integral(self):
        b, c, gam = 1.0, 10.0, 8.0
        for F in (5.0, 60.0, 200.0):   # the last one is beyond the transition depth
            with self.subTest(F=F):
                self.assertAlmostEqual(pc.equivalent_depth_soft_clay(F, b, c, gam, 1),
                                       self.integral_depth(F, b, c, gam), delta=1e-4)

    def test_lower_layer_starts_at_its_equivalent_depth(self):
        g = generate(soil([(1, 3.0, CLAY, None), (1, 30.0, (18.0, 20.0, 0.0, 0.01, 0.0, 0.0), None)]))
        # the upper layer's resistance sum (static): pu times the spacing of its curves
        d = g.depths
        pu = lambda z: min(3.0 + 1.8 * z + 0.5 * z, 9.0) * 10.0
        F = sum(pu(d[j]) * (d[j] - d[j - 1]) for j in range(1, 5))
        gam = g.gamma_avg(d[5])
        self.assertAlmostEqual(g.xeq[2], pc.equivalent_depth_soft_clay(F, 1.0, 20.0, gam, 1), delta=1e-9)
        self.assertGreater(g.xeq[2], 0.0)


class Rock(unittest.TestCase):
    def test_strong_rock_drops_at_the_16th_point(self):
        qu, b = 4000.0, 1.0
        g = generate(soil([(6, 30.0, (22.0, qu, 0.0, 0.0, 0.0, 0.0), None)]))
        su = qu / 2.0
        y1 = 0.0004 * b
        y2 = y1 + (b * su - 2000.0 * su * y1) / (100.0 * su)
        pts = half(g, 2)
        self.assertAlmostEqual(pts[15][0], y2, delta=1e-3 * y2)
        self.assertLess(pts[14][1], b * su)
        self.assertAlmostEqual(pts[15][1], 0.5 * 22.0 * b * g.depths[2], delta=1e-3)
        # backfill half: the residual value is taken at the depth below the backfill
        self.assertAlmostEqual(half(g, 2, 1)[15][1], 0.5 * 22.0 * b * (g.depths[2] + 2.0), delta=1e-2)

    def test_weak_rock_formulas_meet_at_three_widths(self):
        b, ar, qa, eir = 1.5, 0.8, 3000.0, 1.0e5
        at = pc.weak_rock_ultimate(3.0 * b, b, ar, qa, eir)
        beyond = pc.weak_rock_ultimate(3.0 * b + 1e-9, b, ar, qa, eir)
        self.assertAlmostEqual(at[0] / (5.2 * ar * qa * b), 1.0, delta=1e-6)
        self.assertAlmostEqual(at[1], 500.0 * eir, delta=1e-9 * eir)
        self.assertAlmostEqual(at[0] / beyond[0], 1.0, delta=1e-6)

    def test_weak_rock_with_rqd_100_keeps_a_third(self):
        g = generate(soil([(7, 30.0, (22.0, 3000.0, 0.0, 0.0005, 1.0e5, 100.0), None)]))
        pts = half(g, 4, 1)   # deep backfill side: ultimate 5.2 * q * b / 3, reached at 16 y_rm
        self.assertAlmostEqual(pts[16][1], 0.5 * 5.2 * 3000.0 / 3.0 * 12.0 ** 0.25, delta=5.0)
        self.assertNotEqual(pts[0][0], 0.0)   # weak rock starts beside zero


class Lookups(unittest.TestCase):
    def two_layers(self, phi_below):
        return generate(soil([(1, 5.0, (18.0, 10.0, 30.0, 0.01, 0.0, 0.0), None),
                              (1, 30.0, (18.0, 20.0, phi_below, 0.01, 0.0, 0.0), None)]))

    def test_interface_values(self):
        g = self.two_layers(36.0)
        self.assertEqual(g.strength(3.0), 20.0)              # the lower layer's top value
        self.assertAlmostEqual(math.degrees(g.point_value(3.0, g.sp_phi, 'E')), 33.0, delta=1e-3)
        g = self.two_layers(0.0)
        self.assertAlmostEqual(math.degrees(g.point_value(3.0, g.sp_phi, 'E')), 30.0, delta=1e-3)

    def test_water_table_inside_the_last_layer_adds_a_pair(self):
        g = generate(soil([(1, 30.0, CLAY, None)], DWB=5.0))
        self.assertEqual(g.uw_x, [0.0, 3.0, 3.0, g.sp_x[-1]])
        gw = pc.f32(9.81)
        self.assertEqual(g.uw_w, [18.0, 18.0, 18.0 - gw, 18.0 - gw])
        self.assertEqual(g.gamma_avg(1e-9), 18.0)

    def test_excavation_at_a_layer_bottom_drops_the_layer(self):
        g = generate(soil([(4, 2.0, (18.0, 0.0, 30.0, 0.0, 0.0, 0.0), None), (6, 30.0, (22.0, 4000.0, 0.0, 0.0, 0.0, 0.0), None)]))
        self.assertEqual([L['type'] for L in g.layers], [6])
        self.assertEqual(g.xlim, 40 * 0.25 - 2.0 + 0.5)

    def test_p_multiplier_stores_the_width_ratio(self):
        g = generate(soil([(1, 30.0, CLAY, None)], WA=2.0, WP=1.0), pymod=(0, []))
        self.assertAlmostEqual(g.p_multiplier(3.0), 0.5292 * 2.0 ** 0.5659, delta=1e-6)
        self.assertEqual(g.p_multiplier(1.0), 1.0)            # above the excavation level
        g = generate(soil([(1, 30.0, CLAY, None)], WA=0.8, WP=1.0), pymod=(0, []))
        self.assertEqual(g.R, 0.8)                             # overwritten, not max(1, ...)

    def test_step_in_the_factor_table(self):
        g = generate(soil([(1, 30.0, CLAY, None)]), pymod=(0, [(3.0, 1.0, 1.0), (5.0, 0.5, 2.0), (5.0, 0.7, 3.0), (9.0, 0.7, 3.0)]))
        self.assertEqual(g.p_multiplier(5.0), 0.7)
        self.assertEqual(g.y_multiplier(5.0), 3.0)
        self.assertEqual(g.p_multiplier(4.0), 0.75)
        self.assertEqual(g.p_multiplier(10.0), 1.0)


class ReadBack(unittest.TestCase):
    def test_halves_join_into_33_points(self):
        g = generate(soil([(1, 30.0, CLAY, None)]))
        curves, plot = g.read_back()
        c = curves[0]
        self.assertEqual(len(c['Y']), 33)
        self.assertEqual(c['Y'], sorted(c['Y']))
        self.assertEqual(c['Y'][16], 0.0)
        self.assertEqual(c['start'], pc.nint((g.depths[0] + 2.0) / 0.25))
        back, exc = half(g, 0, 1), half(g, 0)
        self.assertEqual(c['P'][0], back[16][1] * 0.25)
        self.assertEqual(c['P'][-1], -exc[16][1] * 0.25)
        self.assertEqual(plot[0], ('header', (2, 5)))


class Comparison(unittest.TestCase):
    def test_a_changed_point_is_a_finding(self):
        g = generate(soil([(1, 30.0, CLAY, None)]))
        lines = ['P-Y CURVES DATA']
        for kind, text, _ in g.curve_lines:
            if kind == 'side':
                lines += ['', '', '         ' + text, '', '   DEPTH BELOW GS   DIAM   C', '   M   M   KN/M**2']
            else:
                lines.append(text)
        chunk = ['      *  SOIL LAYERS AND STRENGTH DATA  *'] + lines
        found, notes = [], []
        rm.compare_curve_report('t', g, chunk, found, notes)
        self.assertFalse([f for f in found if 'curve report' in f])
        at = next(i for i, l in enumerate(chunk) if l.endswith('0.000') is False and l.startswith(' ' * 21) and 'E' not in l)
        chunk[at] = chunk[at][:-1] + ('1' if chunk[at][-1] != '1' else '2')
        found = []
        rm.compare_curve_report('t', g, chunk, found, notes)
        self.assertEqual(len([f for f in found if 'curve report line' in f]), 1)


if __name__ == '__main__':
    unittest.main()
