"""Hand checks of the earth-pressure model: python3 -m unittest discover -s tools"""

import math
import unittest

import pressure_model as pm
import reference_model as rm


def soil_table(layers, H=10.0, DWB=100.0, DWE=100.0, QUNI=0.0, BETA=0.0, surcharges=()):
    """A table 12 in SI units; layers are (type, bottom, unit weight, strength, phi, kopt)."""
    t = pm.SoilTable()
    t.H, t.WA, t.WP, t.DWB, t.DWE, t.FMOD, t.popt, t.BETA, t.BETAE = H, 1.0, 1.0, DWB, DWE, 1.0, 0, BETA, 0.0
    t.QUNI, t.single = QUNI, (0.0, 0.0, 0.0, 0.0, 0.0)
    t.surcharges = list(surcharges)
    t.layers, prev = [], 0.0
    for typ, bottom, gam, coh, phi, kopt in layers:
        props = [gam, coh, phi, 0.0, 0.0, kopt]
        t.layers.append((typ, bottom - prev, props, props))
        prev = bottom
    return t


def generate(table, epcode=2, wl=12.0, supports=(0, 0.0, 0.0)):
    g = pm.Generation(table, 2, epcode, wl, supports)
    g.run()
    return g


class UniformSand(unittest.TestCase):
    def test_active_pressure_is_the_rankine_triangle(self):
        gam = 18.0
        g = generate(soil_table([(4, 20.0, gam, 0.0, 30.0, 0.0)]))
        ka = math.tan(math.radians(30.0)) ** 2  # tan^2(45 - 30/2) = 1/3
        for row in g.rows[1:]:
            # below the excavation level the active pressure stays at its value there
            z = min(row[0], 10.0)
            self.assertAlmostEqual(row[11], ka * gam * z, delta=1e-5 * gam * z)
            self.assertAlmostEqual(row[1], ka * gam * z, delta=1e-5 * gam * z)
        self.assertEqual(len(g.rows), 1 + 20 * 20)   # one point per 0.05 m to the profile bottom
        self.assertEqual(g.n_read, 1 + 20 * 10 + 20 * 2)  # to the tip of a 12 m wall

    def test_water_below_the_table_is_hydrostatic(self):
        g = generate(soil_table([(4, 20.0, 18.0, 0.0, 30.0, 0.0)], H=10.0, DWB=4.0))
        row = next(r for r in g.rows if abs(r[0] - 8.0) < 1e-9)
        self.assertAlmostEqual(row[7], 9.81 * 4.0, delta=1e-4)   # PWAT
        ka = 1.0 / 3.0
        self.assertAlmostEqual(row[6], ka * (18.0 * 8.0 - 9.81 * 4.0), delta=1e-3)   # PSOIL effective

    def test_cohesive_layer_never_pulls(self):
        g = generate(soil_table([(3, 20.0, 18.0, 40.0, 0.0, 0.0)]))
        self.assertTrue(all(r[6] > 0 for r in g.rows[1:]))   # tension cut off to a tiny positive value
        # 2c over the 10 m above the excavation exceeds the overburden down to 80/18 m: PA4 carries it
        top = g.L[1]
        self.assertEqual((top.PA1, top.PA2, top.PA3), (0.0, 0.0, 0.0))
        pb = 18.0 * 10.0 - 80.0
        self.assertAlmostEqual(top.PA4, 0.5 * pb * (10.0 - 80.0 / 18.0), delta=1e-3)


class Coefficients(unittest.TestCase):
    CASES = [  # phi, beta, Ka by hand (Rankine, sloping backfill), Kp
        (30.0, 0.0, 1.0 / 3.0, 3.0),
        (36.0, 0.0, 0.2596, 3.852),
        (30.0, 10.0, 0.3495, 3.0),
        (30.0, 20.0, 0.4142, 3.0),
    ]

    def test_rankine_values(self):
        for phi, beta, ka, kp in self.CASES:
            with self.subTest(phi=phi, beta=beta):
                g = generate(soil_table([(4, 20.0, 18.0, 0.0, phi, 0.0)], BETA=beta))
                self.assertAlmostEqual(g.L[1].KA, ka, delta=2e-4)
                self.assertAlmostEqual(g.L[1].KP, kp, delta=2e-3)

    def test_slope_steeper_than_friction_warns_and_keeps_flat_value(self):
        g = generate(soil_table([(3, 5.0, 18.0, 30.0, 0.0, 0.0), (4, 20.0, 19.0, 0.0, 30.0, 0.0)], BETA=15.0))
        self.assertEqual(g.slope_warnings, 1)
        # tan^2(45 deg) with the engine's 57.2958 degrees per radian
        self.assertAlmostEqual(g.L[1].KA, 1.0, delta=1e-5)

    def test_optional_coefficient_replaces_active(self):
        g = generate(soil_table([(3, 20.0, 18.0, 30.0, 0.0, 0.6)], DWB=2.0))
        self.assertEqual((g.L[2].KA, g.L[2].SQKA), (0.6, 0.0))
        # below the water table such a clay works with total stress
        self.assertAlmostEqual(g.L[2].SIGVP, 18.0 * 2.0, delta=1e-9)


class Surcharges(unittest.TestCase):
    def test_strip_load_equals_the_integrated_line_load(self):
        q, x, width = 20.0, 2.0, 2.0
        table = soil_table([(4, 20.0, 18.0, 0.0, 30.0, 0.0)], surcharges=[(3, q, x, width, 0.0, 1.0)])
        wl = 10.0
        s = pm.surch(table, 2.0, wl)
        z = 39 * wl / 200.0   # the grid point just above 2.0 m
        # elastic line load on a rigid wall, 4Q x^2 z / (pi (x^2 + z^2)^2), integrated over the strip
        n = 2000
        h = width / n
        f = lambda u: 4.0 * q * u * u * z / (math.pi * (u * u + z * z) ** 2)
        xs = [x - width / 2.0 + i * h for i in range(n + 1)]
        simpson = h / 3.0 * sum(f(u) * (1 if i in (0, n) else 4 if i % 2 else 2) for i, u in enumerate(xs))
        self.assertAlmostEqual(s, simpson, delta=1e-5 * simpson)

    def test_grid_point_above_the_load_level(self):
        table = soil_table([(4, 20.0, 18.0, 0.0, 30.0, 0.0)], surcharges=[(1, 100.0, 3.0, 0.0, 0.5, 1.0)])
        # the load level lies 0.5 above the wall top: both depths take the grid point at 0.50 m
        self.assertEqual(pm.surch(table, 0.02, 10.0), pm.surch(table, 0.04, 10.0))
        self.assertNotEqual(pm.surch(table, 0.02, 10.0), pm.surch(table, 0.06, 10.0))
        # with a 100 m wall the first grid point (0.5 m) is not above zs = 0.5: no pressure
        self.assertEqual(pm.surch(table, 0.0, 100.0), 0.0)


class ApparentDiagram(unittest.TestCase):
    def test_one_support_gives_1_3_times_the_active_force(self):
        table = soil_table([(4, 20.0, 18.0, 0.0, 30.0, 0.0)], H=9.0)
        g = generate(table, epcode=3, supports=(1, 3.0, 3.0))
        above = [r for r in g.rows[1:] if r[0] <= 9.0 + 1e-9]
        area = sum((a[1] + b[1]) / 2.0 * (b[0] - a[0]) for a, b in zip(above, above[1:]))
        area += above[0][1] / 2.0 * above[0][0]
        rankine = 0.5 / 3.0 * 18.0 * 81.0
        self.assertAlmostEqual(area, 1.3 * rankine, delta=0.01 * rankine)
        peak_depth = max(above, key=lambda r: r[1])[0]
        self.assertGreaterEqual(peak_depth, 2.0 - 1e-9)
        self.assertLess(above[-1][1], 0.05 * max(r[1] for r in above))


class Rendering(unittest.TestCase):
    CASES = [  # value, form, text
        (1234.5, ('e', 10, 3), ' 0.123E+04'),
        (-0.00123, ('e', 10, 3), '-0.123E-02'),
        (0.0, ('e', 10, 3), ' 0.000E+00'),
        (-9.9999961e-06, ('f', 6, 2), ' -0.00'),
        (-0.0, ('f', 6, 2), '  0.00'),
    ]

    def test_fields(self):
        for v, (kind, w, d), text in self.CASES:
            with self.subTest(v=v):
                f = pm.fmt_e if kind == 'e' else pm.fmt_f
                self.assertEqual(f(v, w, d), text)

    def test_line_compare_flags_a_changed_number(self):
        findings, notes = [], []
        rm.compare_lines('t', ['  1.234E+00'], ['  1.235E+00'], findings, notes)
        self.assertEqual(len(findings), 1)
        self.assertIn('last digit', findings[0])
        findings = []
        rm.compare_lines('t', ['  1.234E+00'], ['  1.234E+00'], findings, notes)
        self.assertEqual(findings, [])


if __name__ == '__main__':
    unittest.main()
