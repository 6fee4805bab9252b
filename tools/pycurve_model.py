#!/usr/bin/env python3
"""Independent model of the p-y curve generation of keldan.

Given table 12 of a problem (soil layers, water, widths, slopes), its unit
code, the increment length and count, the p-y modification table and the
problem's pressure table as the read-back stored it, it rebuilds the layers
below the excavation level, the unit-weight and strength profiles, the curve
depths, the soil echo, every curve of the soft clay, stiff clay (with and
without free water), sand, silt, strong rock and weak rock models with their
report lines and hand-off records, and finally the
read-back of those records into the 33-point curves of the wall model and the
plot-file curve block.

Standard library only. Literal decimals of the computation are
single-precision values widened to double (`f32`).

Where the requirements leave a point open, the reading taken here lives in
one function named `open_point_*`; tools/README.md lists them.
"""

import math

from pressure_model import f32, nint, fmt_e1p, fmt_e, fmt_f, fmt_i


PI_GEN = f32(3.14159)
PI_F = f32(3.1416)
DEG = f32(57.2958)
TOL5 = f32(1.0e-5)
TOL6 = f32(1.0e-6)
TOL8 = f32(1.0e-8)
TOL10 = f32(1.0e-10)
TOL20 = f32(1.0e-20)
Y_MIN = f32(1.0e-14)
CLOSE_LIMIT = f32(1.1)
GROUP_LIMIT = f32(3.1)
GROUP_A, GROUP_B = f32(0.5292), f32(0.5659)
CW_WIDTH_SI = 0.30479999631643295

# soft clay
SC_072 = f32(0.72)
THIRD, TWO_THIRDS = f32(1.0 / 3.0), f32(2.0 / 3.0)
SC_25 = f32(2.5)
SC_FRACTIONS = [f32(v) for v in (0.00025, 0.0025, 0.0075, 0.02, 0.04, 0.06, 0.10, 0.15, 0.225,
                                 0.30, 0.40, 0.50, 0.65, 0.80, 1.00, 1.20)]
# strong rock
ROCK_0004 = f32(0.0004)
# weak rock
WR_RQD = f32(1.0 / 150.0)
WR_14, WR_52 = f32(1.4), f32(5.2)
WR_FOUR_THIRDS = 1.3333333333333333
WR_FRACTIONS = [f32(v) for v in (0.0005, 0.001, 0.003, 0.006, 0.009, 0.02, 0.04, 0.06, 0.08,
                                 0.10, 0.25, 0.50, 0.75, 1.0, 4.0, 8.0, 12.0)]

# stiff clay with free water: coefficient tables against x/b, constants
FW_AS = ([0.0, 1.0, 2.0, 3.0, 4.0, 5.0], [f32(v) for v in (0.223, 0.46, 0.55, 0.59, 0.60, 0.60)])
FW_AC = ([0.0, 1.0, 2.0, 3.0], [f32(v) for v in (0.20, 0.29, 0.30, 0.30)])
FW_283, FW_0411, FW_1225, FW_0055 = f32(2.83), f32(0.411), f32(1.225), f32(0.055)
FW_41, FW_0936, FW_0085, FW_0102 = f32(4.1), f32(0.936), f32(0.085), f32(0.102)
FW_045, FW_06, FW_18, FW_005, FW_0418 = f32(0.45), f32(0.6), f32(1.8), f32(0.05), f32(0.418)
# stiff clay without free water
DRY_96, DRY_06 = f32(9.6), f32(0.6)
DRY_FRACTIONS = [f32(v) for v in (1.0e-5, 5.0e-5, 1.0e-4, 5.0e-4, 0.001, 0.005, 0.01, 0.025, 0.05,
                                  0.075, 0.10, 0.25, 0.50, 1.00)]
# sand and silt: tables against x/b (or z/b) at shared abscissae
COEF_X = [0.0, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0]
A_STATIC = [f32(v) for v in (2.83, 2.48, 2.11, 1.76, 1.48, 1.23, 1.06, 0.90, 0.88, 0.88)]
B_STATIC = [f32(v) for v in (2.14, 1.83, 1.54, 1.27, 1.05, 0.86, 0.71, 0.53, 0.50, 0.50)]
A_CYCLIC = [f32(v) for v in (0.75, 0.93, 1.07, 1.11, 1.03, 0.98, 0.94, 0.90, 0.88, 0.88)]
B_CYCLIC = [f32(v) for v in (0.53, 0.72, 0.83, 0.86, 0.82, 0.77, 0.70, 0.55, 0.55, 0.55)]
K0 = f32(0.4)
SAND_12, SILT_11, SILT_15 = f32(1.2), f32(1.1), f32(1.5)
SILT_SHAPE3 = [f32(v) for v in (1.05, 1.10, 1.15, 1.20)]
A_DEEP = f32(0.88)
TOL14, TOL15 = f32(1.0e-14), f32(1.0e-15)
SILT_DELTA, SILT_COS_DELTA = f32(0.1745333), 0.9848076840296858

TYPE_TEXT = {
    1: 'THE SOIL IS A SOFT CLAY',
    2: 'THE SOIL IS A STIFF CLAY WITH FREE WATER',
    3: 'THE SOIL IS A STIFF CLAY WITHOUT FREE WATER',
    4: 'THE SOIL IS A SAND',
    5: 'THE SOIL IS A SILT',
    6: 'THE LAYER IS ROCK',
    7: 'THE LAYER IS WEAK ROCK',
}
MODELLED_TYPES = (1, 2, 3, 4, 5, 6, 7)


class NotModelled(Exception):
    """Input that this model does not cover (or a run the generator stops)."""


def fmt_d(v, w, d):
    """Dw.d: Ew.d with the letter D."""
    return fmt_e(v, w, d).replace('E', 'D')


def read_field(text):
    """A number as the reader takes it back from a formatted field."""
    return float(text.replace('D', 'E'))


# ------------------------------------------------------------ open points

def open_point_water_exactly_at(dwb_rel, depth):
    """'The water table lies exactly at' a depth: read as exact equality of
    the stored depths (DWB - H against the layer top and the previous point)."""
    return dwb_rel == depth


def open_point_echo_degrees(phi_rad):
    """The strength echo shows the friction angle in degrees; the stored value
    is in radians (degrees x 3.1416 / 180), so it is turned back by the same
    two numbers."""
    return phi_rad * 180.0 / PI_F


def open_point_delta_p_each_pass():
    """The active-pressure offset is formed in each pass (step 1e lies inside
    the pass loop), so the backfill half of the very first curve already
    divides by the ratio that the p-multiplier of the excavation half stored.
    Only WA < WP makes the two values differ."""
    return True


def open_point_weak_rock_average_depth(curve_depth):
    """Depth at which the first weak-rock layer averages its strength: the
    curve depth below the excavation level (a pass-1 lookup reused in pass 2)."""
    return curve_depth


def open_point_free_water_static(loading):
    """Stiff clay with free water has a static curve for loading code 1 and
    a cyclic one for code 0, and nothing else; any other code is refused
    rather than given either form."""
    if loading == 1:
        return True
    if loading == 0:
        return False
    raise NotModelled('stiff clay with free water under loading code %r is not defined' % loading)


def open_point_free_water_depth(working_depth, equivalent_depth):
    """Depth in the formulas of a stiff clay with free water below another
    layer: the working depth below that side's ground surface, as its formulas
    are written; the equivalent depth is computed for the layer and not used."""
    return working_depth


def open_point_steep_slope_root(value):
    """Square root in the continuous-wall passive coefficient and the silt's
    sloped active coefficient. An excavation slope steeper than the friction
    angle makes its argument negative; the result is not defined, so the
    model refuses the input."""
    if value < 0.0:
        raise NotModelled('an excavation slope steeper than the friction angle has no defined curve')
    return math.sqrt(value)


def open_point_model_degrees(phi_rad):
    """The friction angle that the sand and silt headings show in degrees:
    the radians times 57.2958, the degree divisor of these models."""
    return phi_rad * DEG


# ------------------------------------------------------------ generation

class CurveGeneration:
    """One call of the generator plus the driver's read-back of its file."""

    def __init__(self, soil, unit, h, n_incr, pymod=None, pressure=None, user_curves=()):
        self.soil, self.unit, self.h, self.n_incr = soil, unit, h, n_incr
        self.pymod = pymod or (0, [])          # (GroupReductionOption, rows)
        self.pressure = pressure                # (depths, values per station) or None
        self.user_curves = list(user_curves)    # (station, [(y, p)...]) with multipliers applied
        self.gw = f32(9.81) if unit == 2 else f32(0.036)
        self.delta = f32(0.01) if unit == 2 else f32(0.1)
        self.ft = 12.0 if unit == 1 else 1.0
        self.cw = CW_WIDTH_SI if unit == 2 else 12.0
        self.R = 1.0
        if soil.WP > 0:
            self.R = max(1.0, soil.WA / soil.WP)
        self.xlim = n_incr * h - soil.H + 2.0 * h
        self.cycles = soil.cycles
        if soil.loading != 1 and self.cycles < TOL6:
            self.cycles = 100.0
        self.echo = {}
        self.curve_lines = []   # (kind, text, exact) in report order
        self.records = []       # per generated curve: (depth, [(p text, y text)] * 34)

    # ---- layer walk, profiles, curve depths
    def layer_walk(self):
        s, H = self.soil, self.soil.H
        kept, D = [], 0.0
        for typ, thick, top, bot in s.layers:
            D += thick
            if not kept:
                if D <= H:
                    continue
                kept.append([typ, D - H, top, bot])
            else:
                kept.append([typ, thick, top, bot])
        if not kept:
            raise NotModelled('no soil below the excavation level')
        if len(kept) > 10:
            raise NotModelled('more than ten layers below the excavation level')
        bottom = 0.0
        self.layers = []
        for typ, thick, top, bot in kept:
            bottom += thick
            self.layers.append({'type': typ, 'thick': thick, 'top': bottom - thick,
                                'bottom': bottom, 'topv': top, 'botv': bot, 'kpy': top[4]})

    def unit_weights(self):
        H, dwb, gw = self.soil.H, self.soil.DWB, self.gw
        X, W = [], []
        for k, L in enumerate(self.layers, 1):
            g, top, bot = L['topv'][0], L['top'], L['bottom']
            x1 = top if k == 1 else min(X[-1], top)
            w1 = g - gw if dwb < top + H else g
            prev = X[-1] if k > 1 else 0.0
            if open_point_water_exactly_at(dwb - H, top) and open_point_water_exactly_at(dwb - H, prev):
                w1 = g - gw
            x2, w2 = bot, (g - gw if dwb < bot + H else g)
            # Kept as the driver writes it: the part of a layer below a water
            # table inside it takes the next layer's submerged weight.
            if x1 + H < dwb < bot + H:
                x2, w2 = dwb - H, g
            X += [x1, x2]
            W += [w1, w2]
        self.uw_x, self.uw_w = X, W

    def strength_points(self):
        xlim = self.xlim
        pts = []   # (depth, S, phi degrees, E50, KPY, sixth)
        self.K = None
        for k, L in enumerate(self.layers, 1):
            if self.K is not None:
                break
            tv, bv = L['topv'], L['botv']
            top_vals = (tv[1], tv[2], tv[3], tv[5])
            bot_vals = (bv[1], bv[2], bv[3], bv[5])
            bottom = L['bottom']
            if xlim < bottom + TOL8:
                frac = (xlim - L['top']) / L['thick']
                bot_vals = tuple(a + frac * (b - a) for a, b in zip(top_vals, bot_vals))
                bottom = xlim
                L['bottom'] = xlim
                self.K = k
            pts.append((L['top'],) + top_vals[:3] + (L['kpy'], top_vals[3]))
            pts.append((bottom,) + bot_vals[:3] + (L['kpy'], bot_vals[3]))
        if self.K is None:
            self.K = len(self.layers)
        if self.uw_x[-1] < pts[-1][0]:
            wl = self.uw_w[-1] - self.gw
            self.uw_x += [self.uw_x[-1], pts[-1][0]]
            self.uw_w += [wl, wl]
        self.sp_x = [p[0] for p in pts]
        self.sp_s = [p[1] for p in pts]
        self.sp_deg = [p[2] for p in pts]
        self.sp_phi = [p[2] * PI_F / 180.0 for p in pts]
        self.sp_e50 = [p[3] for p in pts]
        self.sp_kpy = [p[4] for p in pts]
        self.sp_six = [p[5] for p in pts]

    def curve_depths(self):
        d = self.delta
        self.depths = []
        for L in self.layers[:self.K]:
            t, b = L['top'], L['bottom']
            self.depths += [t + d, t + 0.25 * (b - t), t + 0.5 * (b - t), t + 0.75 * (b - t), b - d]
        owner = []
        for x in self.depths:
            owner.append(next(k for k, L in enumerate(self.layers[:self.K], 1) if L['bottom'] >= x))
        self.curves_of = {k: [j for j, o in enumerate(owner) if o == k] for k in range(1, self.K + 1)}

    # ---- lookups
    def point_value(self, x, V, kind):
        X = self.sp_x
        n = len(X)
        if n < 2:
            raise NotModelled('strength profile with fewer than two points')
        for i in range(1, n):
            if x <= X[i]:
                if x == X[n - 1]:
                    return V[i]
                if x != X[i]:
                    return V[i - 1] + (x - X[i - 1]) * (V[i] - V[i - 1]) / (X[i] - X[i - 1])
                same = i + 1 < n and X[i + 1] == X[i]
                if kind == 'S':
                    return V[i + 1] if same and V[i + 1] >= TOL20 else V[i]
                if not same:
                    return V[i]
                u, v = V[i], V[i + 1]
                if u >= TOL20 and v >= TOL20:
                    return (u + v) / 2.0
                if u >= TOL20:
                    return u
                if v >= TOL20:
                    return v
                return u
        raise NotModelled('a lookup below the strength profile stops the run')

    def strength(self, x):
        return self.point_value(x, self.sp_s, 'S')

    def e50(self, x):
        return self.point_value(x, self.sp_e50, 'E')

    def sixth(self, x):
        return self.point_value(x, self.sp_six, 'E')

    def gamma_avg(self, x):
        X, W = self.uw_x, self.uw_w
        n = len(X)
        if x < X[0] or n < 2:
            return 0.0
        d = x - X[0]
        if d < TOL6:
            return next((w for w in W if w > 0), W[-1])
        if x > X[-1]:
            raise NotModelled('GAMMA AVG below the unit-weight profile stops the run (code 4)')
        total = 0.0
        for i in range(1, n):
            if X[i] <= x:
                total += (W[i - 1] + W[i]) / 2.0 * (X[i] - X[i - 1]) / d
            else:
                if X[i] - X[i - 1] >= TOL6:
                    wx = W[i - 1] + (x - X[i - 1]) * (W[i] - W[i - 1]) / (X[i] - X[i - 1])
                    total += (W[i - 1] + wx) / 2.0 * (x - X[i - 1]) / d
                break
        return total

    def cavg(self, k, x):
        X, S = self.sp_x, self.sp_s
        t = X[2 * k - 2]
        if x - t < TOL5:
            return self.strength(x)
        if x > X[-1]:
            raise NotModelled('CAVG below the strength profile (warning) is not modelled')
        thick = X[2 * k - 1] - t
        if thick < TOL6:
            raise NotModelled('CAVG of a layer thinner than 1.0E-6 is not defined')
        st = S[2 * k - 2]
        return (st + st + (x - t) * (S[2 * k - 1] - st) / thick) / 2.0

    def overburden(self, x):
        s = self.soil
        sv, dprev, submerged = s.QUNI, 0.0, False
        for typ, thick, top, _ in s.layers:
            d = dprev + thick
            g = top[0]
            if d <= x:
                sv += g * thick
                if typ == 4 and d > s.DWB:
                    sv -= self.gw * (thick if submerged else d - s.DWB)
                    submerged = True
            else:
                sv += g * (x - dprev)
                if typ == 4 and x > s.DWB:
                    sv -= self.gw * ((x - dprev) if submerged else (x - s.DWB))
                return sv
            dprev = d
        if x > dprev:
            raise NotModelled('overburden stress below the input layers stops the run (code 4)')
        return sv

    def active_pressure(self, x):
        if self.pressure is None:
            return 0.0
        Z, P = self.pressure
        if x <= Z[0]:
            return P[0]
        if x >= Z[-1]:
            return P[-1]
        for i in range(1, len(Z)):
            if x == Z[i]:
                return P[i]
            if x < Z[i]:
                return P[i - 1] + (x - Z[i - 1]) * (P[i] - P[i - 1]) / (Z[i] - Z[i - 1])
        return P[-1]

    def table_factor(self, x, col):
        option, rows = self.pymod
        n = len(rows)
        if n < 2 or x < rows[0][0]:
            return 1.0
        for i in range(1, n):
            if x <= rows[i][0]:
                if x == rows[n - 1][0]:
                    return rows[i][col]
                if x != rows[i][0]:
                    a, b = rows[i - 1], rows[i]
                    return a[col] + (x - a[0]) * (b[col] - a[col]) / (b[0] - a[0])
                if i + 1 < n and rows[i + 1][0] == rows[i][0]:
                    return rows[i + 1][col]
                return rows[i][col]
        return 1.0

    def p_multiplier(self, x):
        option, rows = self.pymod
        s = self.soil
        rho = 1.0
        if not rows or option == 1:
            # as written: the ratio is stored whenever the reduction is evaluated
            self.R = s.WA / s.WP
            rho = GROUP_A * self.R ** GROUP_B
            if self.R >= GROUP_LIMIT or self.R < CLOSE_LIMIT or x < s.H:
                rho = 1.0
        if not rows:
            return rho
        return rho * self.table_factor(x, 1)

    def y_multiplier(self, x):
        option, rows = self.pymod
        if not rows:
            return 1.0
        return self.table_factor(x, 2)

    # ---- the generator
    def run(self):
        self.layer_walk()
        self.unit_weights()
        self.strength_points()
        self.curve_depths()
        for k in range(1, self.K + 1):
            typ = self.layers[k - 1]['type']
            if typ not in MODELLED_TYPES and self.curves_of[k]:
                raise NotModelled('soil type %d below the excavation level' % typ)
        self.make_echo()
        self.lrs = [0.0] * (self.K + 2)
        self.xeq = [0.0] * (self.K + 2)
        self.prev_ultimate = [0.0] * (self.K + 2)
        self.running = [None] * (self.K + 2)
        for k in range(1, self.K + 1):
            if not self.curves_of[k]:
                continue
            typ = self.layers[k - 1]['type']
            model = {1: self.soft_clay, 2: self.stiff_clay_free_water, 3: self.stiff_clay_dry,
                     4: self.sand, 5: self.silt, 6: self.strong_rock, 7: self.weak_rock}[typ]
            for j in self.curves_of[k]:
                model(k, j)

    def make_echo(self):
        s, ft, H = self.soil, self.ft, self.soil.H
        lab = ' FT' if self.unit == 1 else '  M'
        e = self.echo
        e['surface'] = 'X AT THE SURFACE OF EXCAVATION SIDE     = ' + fmt_f((self.layers[0]['top'] + H) / ft, 10, 2) + lab
        e['count'] = fmt_i(self.K, 1)
        toks = []
        for k, L in enumerate(self.layers[:self.K], 1):
            toks += ['LAYER', str(k)] + TYPE_TEXT[L['type']].split()
            if L['type'] < 6 and s.loading != 1:
                toks += ['CYCLIC', 'MODEL']
        e['layers'] = toks
        e['uw_count'] = str(len(self.uw_x))
        e['uw_rows'] = ['     ' + fmt_f((x + H) / ft, 15, 4) + fmt_e1p(w, 15, 4)
                        for x, w in zip(self.uw_x, self.uw_w)]
        e['sp_count'] = str(len(self.sp_x))
        rows = []
        for i in range(len(self.sp_x)):
            e50 = fmt_e1p(self.sp_e50[i], 15, 4) if self.sp_e50[i] > TOL6 else '-----'.rjust(15)
            rows.append(fmt_f((self.sp_x[i] + H) / ft, 15, 2) + fmt_e1p(self.sp_s[i], 13, 4)
                        + fmt_f(open_point_echo_degrees(self.sp_phi[i]), 13, 3) + e50
                        + fmt_e1p(self.sp_kpy[i], 13, 4))
        e['sp_rows'] = rows
        option, pyrows = self.pymod
        e['reduction'] = None
        if pyrows:
            e['reduction'] = [' ' * 12 + fmt_f(d, 7, 2) + '    ' + fmt_f(fp, 6, 2) + '      ' + fmt_f(fy, 6, 2)
                              for d, fp, fy in pyrows]

    # ---- common construction
    def delta_p(self, xa, c, b, cohesion_factor=1.0, threshold=TOL10):
        dp = self.active_pressure(xa) / self.h / self.R - 2.0 * c * cohesion_factor * b
        return dp if dp > threshold else 0.0

    def width(self):
        """Element width of the deflection scales and the coefficient tables:
        one foot when the elements act as a continuous wall."""
        return self.cw if self.R < CLOSE_LIMIT else self.soil.WP

    def coefficient(self, x, table):
        return table_at(x / self.width(), COEF_X, table)

    def slope_angle(self):
        return abs(self.soil.BETAE) / DEG

    def emit(self, kind, text, exact=False):
        self.curve_lines.append((kind, text, exact))

    def points_out(self, ys, pfun, xa, dp, sign, file_form, report_form, warn_small=False):
        """Applies the multipliers and the offset to 17 points; writes the
        point lines and returns the file fields with the last multipliers."""
        recs = []
        mp = my = 1.0
        for n, y in enumerate(ys, 1):
            mp, my = self.p_multiplier(xa), self.y_multiplier(xa)
            yo, po = pfun(y, mp, my, dp, sign)
            self.emit('point', ' ' * 21 + report_form(yo) + report_form(po), True)
            recs.append((file_form(po), file_form(yo)))
            if warn_small and n > 1 and yo < Y_MIN:
                self.emit('warning', '**** WARNING ****')
        return recs, mp, my

    # ---- soft clay
    def soft_clay(self, k, j):
        s, H, L = self.soil, self.soil.H, self.layers[k - 1]
        x = self.depths[j]
        xa = x + H
        b = s.WP
        c, gam, e50 = self.strength(x), self.gamma_avg(x), self.e50(x)
        first = j == self.curves_of[k][0]
        if first:
            self.lrs[k] = 0.0
        if e50 <= 0:
            raise NotModelled('a soft clay with E50 = 0 has no defined curve')
        recs_all = []
        for pas in (1, 2):
            xw = x if pas == 1 else xa
            if pas == 1 and first and k >= 2:
                self.xeq[k] = equivalent_depth_soft_clay(sum(self.lrs[1:k]), b, c, gam, s.loading)
            z = xw if k == 1 else (xw - L['top']) + self.xeq[k]
            dp = self.delta_p(xa, c, b)
            if self.R >= CLOSE_LIMIT:
                np_ = 0.0 if c <= 0 else 3.0 + gam * z / c + 0.5 * z / b
                if pas == 1 and s.BETAE > 0:
                    th = s.BETAE / DEG
                    if th > TOL20:
                        np_ = np_ / (1.0 + math.tan(th))
                pu = np_ * c * b if np_ <= 9.0 else 9.0 * c * b
            elif pas == 1:
                pu = (2.0 * c + gam * x) * b
                if s.BETAE > 0:
                    th = s.BETAE / DEG
                    if th > TOL20:
                        pu = pu / (1.0 + math.tan(th))
            else:
                pu = (2.0 * c + self.overburden(xw)) * b
            y50 = SC_25 * e50 * (self.cw if self.R < CLOSE_LIMIT else b)
            xr = 6.0 * c * b / (0.5 * c + gam * b)
            if xr < TOL6:
                xr = b
            pcy = SC_072 * pu
            pcz = z * pcy / xr
            ki = 0.5 * pu * (y50 / Y_MIN) ** TWO_THIRDS / y50
            if pas == 1 and not first:
                dx = x - self.depths[j - 1]
                if s.loading == 1:
                    self.lrs[k] += pu * dx
                elif s.loading == 0:
                    self.lrs[k] += pcy * dx
                    if z < xr:
                        self.lrs[k] += pcz * dx
            curve = SoftClayCurve(pu, y50, ki, pcy, pcz, xr, z, s.loading)
            self.emit('side', 'AT THE EXCAVATION SIDE' if pas == 1 else 'AT THE BACKFILL SIDE')
            self.emit('value', '        ' + fmt_f(xw / self.ft, 10, 2) + ' ' + fmt_f(b, 10, 3) + ' '
                      + fmt_e1p(c, 11, 4) + ' ' + fmt_e1p(gam, 11, 4) + ' ' + fmt_e1p(e50, 12, 4))
            ys = curve.deflections()

            def out(y, mp, my, dp_, sign):
                return y * my, curve.resistance(y) * mp + sign * dp_

            recs, mp, my = self.points_out(ys, out, xa, dp, -1.0 if pas == 1 else 1.0,
                                           lambda v: fmt_e1p(v, 10, 3), lambda v: fmt_f(v, 20, 3), True)
            self.emit('mult', ' ' * 21 + ' P-Multiplier = ' + fmt_e1p(mp, 10, 3)
                      + ' Y-Multiplier = ' + fmt_e1p(my, 10, 3))
            recs_all += recs
        self.records.append((xa, recs_all))

    # ---- strong rock
    def strong_rock(self, k, j):
        s, H = self.soil, self.soil.H
        x = self.depths[j]
        xa = x + H
        b = s.WP
        su = self.strength(x) / 2.0
        if su <= 0:
            raise NotModelled('strong rock with zero or negative strength has no defined curve')
        gam = self.gamma_avg(x)
        es = 2000.0 * su
        y1 = ROCK_0004 * b
        p1 = es * y1
        y2 = y1 + (b * su - p1) / (100.0 * su)
        recs_all = []
        for pas in (1, 2):
            d = x if pas == 1 else xa
            self.emit('rock', 'DEPTH-EXCAVATION SIDE' if pas == 1 else 'DEPTH-BACKFILL SIDE')
            self.emit('value', ' ' * 24 + fmt_f(d, 10, 2) + ' ' * 5 + fmt_f(b, 10, 3) + fmt_e1p(su, 10, 1))
            ys = [(n - 1) * y2 / 15.0 for n in range(1, 18)]

            def out(y, mp, my, dp_, sign, d=d):
                if y < y1:
                    p = es * y * mp
                elif y < y2:
                    p = (100.0 * su * (y - y1) + p1) * mp
                else:
                    p = 0.5 * gam * b * d
                return y * my, p

            recs, mp, my = self.points_out(ys, out, xa, 0.0, 0.0,
                                           lambda v: fmt_e1p(v, 10, 3), lambda v: fmt_d(v, 20, 3))
            recs_all += recs
        self.records.append((xa, recs_all))

    # ---- weak rock
    def weak_rock(self, k, j):
        s, H, L = self.soil, self.soil.H, self.layers[k - 1]
        x = self.depths[j]
        xa = x + H
        b = s.WP
        qur, rqd, krm = self.strength(x), self.sixth(x), self.e50(x)
        eir = L['kpy']
        ar = 1.0 - rqd * WR_RQD
        if k == 1:
            qa = self.cavg(k, open_point_weak_rock_average_depth(x))
        else:
            qa = (self.strength(L['top'] + TOL8) + qur) / 2.0
        if j != self.curves_of[k][0] and qur < TOL10:
            raise NotModelled('weak rock with zero strength stops the run')
        gam = self.gamma_avg(x)
        recs_all = []
        for pas in (1, 2):
            xw = x if pas == 1 else xa
            if pas == 2 and self.R < CLOSE_LIMIT:
                self.overburden(xw)   # the depth must lie within the input layers
            pur, kir = weak_rock_ultimate(xw + TOL8 - L['top'], b, ar, qa, eir)
            yrm = krm * b
            ya = (0.5 * pur / (yrm ** 0.25 * kir)) ** WR_FOUR_THIRDS
            ys = [yrm * f for f in WR_FRACTIONS]
            curve = WeakRockCurve(kir, ya, pur, yrm)
            self.emit('side', 'AT THE EXCAVATION SIDE' if pas == 1 else 'AT THE BACKFILL SIDE')
            self.emit('value', fmt_f(xw / self.ft, 10, 2) + fmt_f(b, 10, 3) + fmt_e1p(qur, 10, 2)
                      + fmt_e1p(eir, 10, 2) + fmt_e1p(gam, 10, 2) + fmt_e1p(krm, 12, 3))

            def out(y, mp, my, dp_, sign):
                return y * my, curve.resistance(y) * mp

            recs, mp, my = self.points_out(ys, out, xa, 0.0, 0.0,
                                           lambda v: fmt_e(v, 10, 3), lambda v: fmt_e(v, 20, 3))
            recs_all += recs
        self.records.append((xa, recs_all))

    # ---- shared by the clays, sand and silt
    def first_of_layer(self, k, j):
        first = j == self.curves_of[k][0]
        if first:
            self.lrs[k] = 0.0
        return first

    def add_trapezoid(self, k, j, first, ultimate):
        """Pass-1 layer sum: the mean of the previous and this curve's
        ultimate value over their spacing (nothing at the layer's first curve)."""
        if not first:
            self.lrs[k] += (self.prev_ultimate[k] + ultimate) / 2.0 * (self.depths[j] - self.depths[j - 1])
        self.prev_ultimate[k] = ultimate

    def add_tail(self, k, j, ultimate):
        """Sand and silt also carry the last curve's value down to the layer bottom."""
        if j == self.curves_of[k][-1]:
            self.lrs[k] += ultimate * (self.layers[k - 1]['bottom'] - self.depths[j])

    def emit_half(self, pas, value_line, curve, xa, dp, file_form, report_form):
        self.emit('side', 'AT THE EXCAVATION SIDE' if pas == 1 else 'AT THE BACKFILL SIDE')
        self.emit('value', value_line)

        def out(y, mp, my, dp_, sign):
            return y * my, curve.resistance(y) * mp + sign * dp_

        recs, mp, my = self.points_out(curve.deflections(), out, xa, dp, -1.0 if pas == 1 else 1.0,
                                       file_form, report_form)
        self.emit('mult', ' ' * 21 + ' P-Multiplier = ' + fmt_e1p(mp, 10, 3)
                  + ' Y-Multiplier = ' + fmt_e1p(my, 10, 3))
        return recs

    def clay_value_line(self, xw, b, c, cavg, gam, e50):
        return (fmt_f(xw / self.ft, 10, 2) + fmt_f(b, 10, 3) + ' ' + fmt_e1p(c, 10, 2) + ' '
                + fmt_e1p(cavg, 10, 2) + ' ' + fmt_e1p(gam, 10, 2) + fmt_e1p(e50, 12, 4))

    def slope_reduced(self, pas, value, theta):
        if pas == 1 and theta > TOL20:
            return value / (1.0 + math.tan(theta))
        return value

    def continuous_wall_clay(self, pas, xw, c, gam, theta):
        """Ultimate resistance of a clay when the elements act as a continuous wall."""
        b = self.soil.WP
        if pas == 1:
            return self.slope_reduced(pas, (2.0 * c + gam * xw) * b, theta)
        return (2.0 * c + self.overburden(xw)) * b

    # ---- stiff clay with free water
    def stiff_clay_free_water(self, k, j):
        s, L = self.soil, self.layers[k - 1]
        x = self.depths[j]
        xa = x + s.H
        b = s.WP
        c, gam, e50, kpy = self.strength(x), self.gamma_avg(x), self.e50(x), L['kpy']
        static = open_point_free_water_static(s.loading)
        if e50 <= 0:
            raise NotModelled('a stiff clay with E50 = 0 has no defined curve')
        first = self.first_of_layer(k, j)
        cavg = self.free_water_cavg(k, j, first, c)
        theta = self.slope_angle()
        recs_all = []
        for pas in (1, 2):
            xw = x if pas == 1 else xa
            if pas == 1 and first and k >= 2:
                self.xeq[k] = equivalent_depth_free_water(sum(self.lrs[1:k]), b, c, cavg, gam, static)
            d = open_point_free_water_depth(xw, self.xeq[k])
            dp = self.delta_p(xa, c, b)
            if self.R >= CLOSE_LIMIT:
                pct = self.slope_reduced(pas, 2.0 * cavg * b + gam * b * d + FW_283 * cavg * d, theta)
                pc = min(pct, 11.0 * c * b)
            else:
                pc = self.continuous_wall_clay(pas, d, c, gam, theta)
            # the model's own tables, looked up at the element width itself
            # (the one-foot width of a continuous wall is for the shared tables)
            a_s, a_c = table_at(d / b, *FW_AS), table_at(d / b, *FW_AC)
            if pas == 1:
                self.add_free_water_sum(k, j, first, pc, a_s, a_c, static)
            curve = FreeWaterCurve(pc, e50 * self.width(), a_s, a_c, kpy * d, static)
            recs_all += self.emit_half(pas, self.clay_value_line(xw, b, c, cavg, gam, e50), curve, xa, dp,
                                       lambda v: ' ' + fmt_e1p(v, 10, 3), lambda v: fmt_f(v, 20, 3))
        self.records.append((xa, recs_all))

    def add_free_water_sum(self, k, j, first, pc, a_s, a_c, static):
        if not first:
            self.lrs[k] += ((self.prev_ultimate[k] + pc) / 2.0 * free_water_sum_factor(a_s, a_c, static)
                            * (self.depths[j] - self.depths[j - 1]))
        self.prev_ultimate[k] = pc

    def free_water_cavg(self, k, j, first, c):
        """CAVG: the layer average down to the curve in the first layer, a
        running trapezoid over the layer's curves below it."""
        x = self.depths[j]
        if k == 1:
            return self.cavg(k, x)
        if first:
            self.running[k] = [0.0, x, x, c]       # sum, first depth, previous depth, previous c
            return c
        r = self.running[k]
        r[0] += (r[3] + c) / 2.0 * (x - r[2])
        r[2], r[3] = x, c
        return r[0] / (x - r[1])

    # ---- stiff clay without free water
    def stiff_clay_dry(self, k, j):
        s, L = self.soil, self.layers[k - 1]
        x = self.depths[j]
        xa = x + s.H
        b = s.WP
        c, gam, e50 = self.strength(x), self.gamma_avg(x), self.e50(x)
        if e50 <= 0:
            raise NotModelled('a stiff clay with E50 = 0 has no defined curve')
        cavg = self.cavg(k, x)
        static = s.loading != 0
        cycles = 1.0 if static else self.cycles
        first = self.first_of_layer(k, j)
        theta = self.slope_angle()
        recs_all = []
        for pas in (1, 2):
            xw = x if pas == 1 else xa
            if pas == 1 and first and k >= 2:
                self.xeq[k] = equivalent_depth_soft_clay(sum(self.lrs[1:k]), b, c, gam, 1)
            z = xw if k == 1 else (xw - L['top']) + self.xeq[k]
            dp = self.delta_p(xa, c, b)
            if self.R >= CLOSE_LIMIT:
                pu = self.slope_reduced(pas, (0.5 * z + 3.0 * b) * cavg + z * b * gam, theta)
                pu = min(pu, 9.0 * c * b)
            else:
                pu = self.continuous_wall_clay(pas, xw, c, gam, theta)
            if pas == 1:
                self.add_trapezoid(k, j, first, pu)
            curve = DryClayCurve(pu, SC_25 * e50 * self.width(), cycles, static)
            recs_all += self.emit_half(pas, self.clay_value_line(xw, b, c, cavg, gam, e50), curve, xa, dp,
                                       lambda v: ' ' + fmt_e1p(v, 10, 3), lambda v: fmt_f(v, 20, 5))
        self.records.append((xa, recs_all))

    # ---- sand
    def sand(self, k, j):
        s, L = self.soil, self.layers[k - 1]
        x = self.depths[j]
        xa = x + s.H
        b = s.WP
        phi, gam, kpy = self.point_value(x, self.sp_phi, 'E'), self.gamma_avg(x), L['kpy']
        ang = FrictionAngles(phi, PI_F)
        a_tab, b_tab = (A_STATIC, B_STATIC) if s.loading == 1 else (A_CYCLIC, B_CYCLIC)
        first = self.first_of_layer(k, j)
        theta = self.slope_angle()
        recs_all = []
        for pas in (1, 2):
            xw = x if pas == 1 else xa
            if pas == 1 and first and k >= 2:
                self.xeq[k] = equivalent_depth_sand(sum(self.lrs[1:k]), ang, gam, b, x,
                                                    lambda t: self.coefficient(t, a_tab))
            z = xw if k == 1 else (xw - L['top']) + self.xeq[k]
            dp = self.delta_p(xa, 0.0, b, threshold=TOL5)
            pst = ang.wedge(gam, z, b, ang.ka)
            if pas == 1 and theta > TOL15:
                pst = ang.sloped_wedge(gam, z, b, ang.ka, theta)
            psd = ang.flow(gam, z, b)
            ps = min(pst, psd)
            if self.R < CLOSE_LIMIT:
                th = theta if pas == 1 and theta > TOL15 else 0.0
                kpc = passive_coulomb(phi, phi / 2.0, math.cos(phi / 2.0), th)
                ps = gam * xw * b * kpc if pas == 1 else self.overburden(xw) * b * kpc
            A, B = self.coefficient(xw, a_tab), self.coefficient(xw, b_tab)
            pu, pm = A * ps, B * ps
            if pas == 1:
                self.add_trapezoid(k, j, first, pu)
                self.add_tail(k, j, pu)
            wb = self.width()
            curve = SandCurve(pu, pm, 3.0 * wb / 80.0, wb / 60.0, kpy * z, z, b)
            forces = (fmt_e1p(pst, 9, 2) + fmt_e1p(psd, 9, 2)) if self.R >= CLOSE_LIMIT else fmt_e1p(ps, 9, 2)
            value = (fmt_f(xw / self.ft, 10, 2) + fmt_f(b, 7, 2) + fmt_f(open_point_model_degrees(phi), 7, 2)
                     + fmt_e1p(gam, 9, 2) + fmt_f(A, 5, 2) + fmt_f(B, 5, 2) + forces)
            recs_all += self.emit_half(pas, value, curve, xa, dp,
                                       lambda v: ' ' + fmt_e1p(v, 10, 3), lambda v: fmt_f(v, 20, 3))
        self.records.append((xa, recs_all))

    # ---- silt
    def silt(self, k, j):
        s, L = self.soil, self.layers[k - 1]
        x = self.depths[j]
        xa = x + s.H
        b = s.WP
        phi, gam, c, kpy = self.point_value(x, self.sp_phi, 'E'), self.gamma_avg(x), self.strength(x), L['kpy']
        ang = FrictionAngles(phi, math.pi)
        theta = self.slope_angle()
        ka = ang.ka
        if theta > TOL10:
            ka = sloped_active(theta, phi)
        a_tab, b_tab = (A_STATIC, B_STATIC) if s.loading == 1 else (A_CYCLIC, B_CYCLIC)
        first = self.first_of_layer(k, j)
        recs_all = []
        for pas in (1, 2):
            xw = x if pas == 1 else xa
            if pas == 1 and first:
                self.xeq[k] = equivalent_depth_silt(sum(self.lrs[1:k]), ang, ka, gam, b, c, x,
                                                    lambda t: self.coefficient(t, a_tab))
            z = xw if k == 1 else (xw - L['top']) + self.xeq[k]
            dp = self.delta_p(xa, c, b, math.sqrt(ang.ka), TOL5)
            wedge = ang.wedge(gam, z, b, ka)
            positive = s.BETAE / DEG
            if pas == 1 and positive > TOL14:
                wedge = ang.sloped_wedge(gam, z, b, ka, positive)
            pphi = min(wedge, ang.flow(gam, z, b))
            if self.R >= CLOSE_LIMIT:
                pc = silt_cohesion(c, gam, z, b, theta if pas == 1 else 0.0)
            else:
                # the slope angle of the sloped active coefficient, in pass 1 only
                th = theta if pas == 1 and theta > TOL10 else 0.0
                kpc = passive_coulomb(phi, SILT_DELTA, SILT_COS_DELTA, th)
                pphi = b * xw * gam * kpc if pas == 1 else self.overburden(xw) * kpc * b
                pc = self.slope_reduced(pas, 2.0 * c * math.sqrt(kpc) * b, th)
            A, B = self.coefficient(z, a_tab), self.coefficient(z, b_tab)
            pu, pm = A * pphi, SILT_15 * pphi + pc
            if pas == 1:
                self.add_trapezoid(k, j, first, pu)
                self.add_tail(k, j, pu)
            wb = self.width()
            curve = SiltCurve(pu, pm, 3.0 * wb / 80.0, wb / 60.0, kpy * z)
            value = (fmt_f(xw / self.ft, 10, 2) + fmt_f(b, 10, 2) + fmt_f(open_point_model_degrees(phi), 10, 1)
                     + fmt_e1p(gam, 10, 3) + fmt_f(A, 10, 2) + fmt_f(B, 10, 2) + fmt_e1p(pc, 10, 3)
                     + fmt_e1p(pphi, 10, 3))
            recs_all += self.emit_half(pas, value, curve, xa, dp,
                                       lambda v: '  ' + fmt_e(v, 10, 3), lambda v: fmt_e(v, 20, 3))
        self.records.append((xa, recs_all))

    # ---- the driver's read-back
    def read_back(self):
        """Curves of the wall model (station, Y, P per unit length) and the
        plot-file curve block, from the hand-off records as written."""
        h = self.h
        curves, plot = [], []
        nc = len(self.user_curves) + len(self.records)
        plot.append(('header', (self.unit, nc)))
        for st, pts in self.user_curves:
            plot.append(('user', (st, len(pts))))
            plot += [('point', (y, p)) for y, p in pts]
            curves.append({'Y': [y for y, _ in pts], 'P': [p * h for _, p in pts],
                           'start': st, 'end': st, 'cont': 1})
        for depth, recs in self.records:
            p = [read_field(pt) for pt, _ in recs]
            y = [read_field(yt) for _, yt in recs]
            Y, P = [], []
            for j in range(1, 18):
                Y.append(-y[34 - j])
                P.append(p[34 - j])
            for j in range(18, 34):
                Y.append(y[j - 17])
                P.append(-p[j - 17])
            st = nint(depth / h)
            plot.append(('curve', (depth, 33)))
            plot += [('point', (yy, pp)) for yy, pp in zip(Y, P)]
            curves.append({'Y': Y, 'P': [v * h for v in P], 'start': st, 'end': st, 'cont': 1})
        return curves, plot


class SoftClayCurve:
    def __init__(self, pu, y50, ki, pcy, pcz, xr, z, loading):
        self.pu, self.y50, self.ki, self.pcy, self.pcz, self.xr, self.z = pu, y50, ki, pcy, pcz, xr, z
        self.static = loading == 1

    def deflections(self):
        return [0.0] + [8.0 * self.y50 * f for f in SC_FRACTIONS]

    def resistance(self, y):
        y50, pu = self.y50, self.pu
        if y < Y_MIN:
            return self.ki * y
        if y <= 3.0 * y50:
            return 0.5 * pu * (y / y50) ** THIRD
        if self.static:
            return 0.5 * pu * (y / y50) ** THIRD if y <= 8.0 * y50 else pu
        if self.z < self.xr:
            if y <= 15.0 * y50:
                return self.pcy + (y - 3.0 * y50) * (self.pcz - self.pcy) / (12.0 * y50)
            return self.pcz
        return self.pcy


class WeakRockCurve:
    def __init__(self, kir, ya, pur, yrm):
        self.kir, self.ya, self.pur, self.yrm = kir, ya, pur, yrm

    def resistance(self, y):
        if y < self.ya:
            return self.kir * y
        return min(0.5 * self.pur * (y / self.yrm) ** 0.25, self.pur)


def weak_rock_ultimate(xr, b, ar, qa, eir):
    """Ultimate resistance and initial modulus of weak rock at depth xr
    into the rock."""
    if xr <= 3.0 * b:
        return ar * qa * (b + WR_14 * xr), (100.0 + 400.0 * xr / (3.0 * b)) * eir
    return WR_52 * ar * qa * b, 500.0 * eir


def equivalent_depth_soft_clay(F, b, c, gam, loading):
    """Depth in a soft clay at which the integral of its ultimate resistance
    from the surface equals F (closed form)."""
    tr = 6.0 * b * c / (gam * b + 0.5 * c)
    a = 3.0 * b * c
    q = 0.5 * gam * b + 0.25 * c
    if loading == 0:
        fr = SC_072 * (b * gam * tr * tr / 3.0 + 1.5 * tr * b * c + tr * tr * c / 6.0)
        rate = SC_072 * 9.0 * b * c
    else:
        fr = (q * tr + a) * tr
        rate = 9.0 * b * c
    if F <= fr:
        return (math.sqrt(a * a + 4.0 * F * q) - a) / (2.0 * q)
    return tr + (F - fr) / rate


def table_at(r, absc, vals):
    """Linear in the first interval whose upper abscissa lies above r; the
    last interval beyond the table (its last two values are equal)."""
    n = len(absc)
    i = next((i for i in range(1, n) if r < absc[i]), n - 1)
    return vals[i - 1] + (r - absc[i - 1]) * (vals[i] - vals[i - 1]) / (absc[i] - absc[i - 1])


# ---- stiff clay with free water

def free_water_sum_factor(a_s, a_c, static):
    """Share of the ultimate value that the softened curve keeps."""
    if static:
        return FW_1225 * a_s ** 0.5 - FW_0411 - 0.75 * a_s
    return FW_0936 * a_c - FW_0418 * a_s


class FreeWaterCurve:
    def __init__(self, pc, y50, a_s, a_c, kx, static):
        self.pc, self.y50, self.a_s, self.a_c, self.kx, self.static = pc, y50, a_s, a_c, kx, static

    def deflections(self):
        y50, a_s = self.y50, self.a_s
        if self.static:
            return ([(n - 1) * 0.5 * a_s * y50 for n in range(1, 14)]
                    + [10.0 * a_s * y50, 14.0 * a_s * y50, 18.0 * a_s * y50, 200.0 * a_s * y50])
        yp = FW_41 * a_s * y50
        return [(n - 1) * FW_005 * yp for n in range(1, 14)] + [1.0 * yp, f32(1.4) * yp, FW_18 * yp, 20.0 * yp]

    def resistance(self, y):
        pc, y50, a_s, a_c = self.pc, self.y50, self.a_s, self.a_c
        if self.static:
            ys = a_s * y50
            if y <= ys:
                p = 0.5 * pc * (y / y50) ** 0.5
            elif y <= 6.0 * a_s * y50:
                p = pc * (0.5 * (y / y50) ** 0.5 - FW_0055 * ((y - ys) / ys) ** 1.25)
            elif y <= 18.0 * a_s * y50:
                p = 0.5 * pc * (6.0 * a_s) ** 0.5 - FW_0411 * pc - 0.0625 * pc * (y - 6.0 * a_s * y50) / y50
            else:
                p = 0.5 * pc * (6.0 * a_s) ** 0.5 - FW_0411 * pc - 0.75 * a_s * pc
        else:
            yp = FW_41 * a_s * y50
            if y <= FW_06 * yp:
                p = a_c * pc * (1.0 - abs((y - FW_045 * yp) / (FW_045 * yp)) ** 2.5)
            elif y <= FW_18 * yp:
                p = FW_0936 * a_c * pc - FW_0085 * pc * (y - FW_06 * yp) / y50
            else:
                p = FW_0936 * a_c * pc - FW_0102 * pc * yp / y50
        return min(p, self.kx * y)


def equivalent_depth_free_water(F, b, c, cavg, gam, static):
    """Depth in a stiff clay with free water at which its integrated
    (softened) ultimate resistance reaches F: 40 steps to the depth where the
    wedge value reaches 11cb, a constant rate beyond."""
    def f_at(t):
        return free_water_sum_factor(table_at(t / b, *FW_AS), table_at(t / b, *FW_AC), static)

    tr = (11.0 * c - 2.0 * cavg) * b / (gam * b + FW_283 * cavg)
    dl = tr / 40.0
    total = 0.0
    for i in range(1, 41):
        t = i * dl
        nxt = total + (2.0 * cavg * b + (gam * b + FW_283 * cavg) * t) * dl * f_at(t)
        if nxt > F:
            return t - dl * (nxt - F) / (nxt - total)
        total = nxt
    # beyond the last step the rate is the deep value at the last step's depth
    return tr + (F - total) / (11.0 * b * c * f_at(tr))


# ---- stiff clay without free water

class DryClayCurve:
    def __init__(self, pu, y50, cycles, static):
        self.pu, self.y50, self.cycles, self.static = pu, y50, cycles, static
        self.y_last = 1.25 * y50 * (16.0 + DRY_96 * math.log10(cycles))

    def deflections(self):
        top = 16.0 * self.y50
        return [0.0] + [top * f for f in DRY_FRACTIONS] + [(top + self.y_last) / 2.0, self.y_last]

    def resistance(self, y):
        pu, y50 = self.pu, self.y50
        if self.static:
            return 0.5 * pu * (y / y50) ** 0.25 if y <= 16.0 * y50 else pu
        return min(0.5 * pu * (y / ((1.0 + DRY_06 * math.log10(self.cycles)) * y50)) ** 0.25, pu)


# ---- sand and silt

class FrictionAngles:
    """The wedge and flow resistances of a frictional soil for one angle."""

    def __init__(self, phi, pi_value):
        self.phi = phi
        self.alpha = phi / 2.0
        self.beta = pi_value / 4.0 + phi / 2.0
        self.ka = math.tan(pi_value / 4.0 - phi / 2.0) ** 2
        self.kp = math.tan(self.beta) ** 2

    def wedge(self, gam, z, b, ka):
        phi, a, be = self.phi, self.alpha, self.beta
        tb, tbp = math.tan(be), math.tan(be - phi)
        return gam * z * (K0 * z * math.tan(phi) * math.sin(be) / (tbp * math.cos(a))
                          + (tb / tbp) * (b + z * tb * math.tan(a))
                          + K0 * z * tb * (math.tan(phi) * math.sin(be) - math.tan(a))
                          - ka * b)

    def sloped_wedge(self, gam, z, b, ka, theta):
        phi, a, be = self.phi, self.alpha, self.beta
        tb, tbp = math.tan(be), math.tan(be - phi)
        t = math.tan(theta)
        g = 1.0 / (1.0 + t * tb)
        r = t * tb * g
        f = 4.0 * r ** 3 - 3.0 * r ** 2 + 1.0
        return gam * z * ((tb / tbp) * (b + z * tb * math.tan(a) * g) * g - ka * b
                          + f * K0 * z * math.tan(phi) * math.sin(be) / (tbp * math.cos(a))
                          + f * K0 * z * tb * (math.tan(phi) * math.sin(be) - math.tan(a)))

    def flow(self, gam, z, b):
        tb = math.tan(self.beta)
        return (self.ka * b * gam * z * (tb ** 8 - 1.0)
                + K0 * b * gam * z * math.tan(self.phi) * tb ** 4)

    def wedge_rates(self, ka):
        """c2 and F1 of the integrated wedge and flow resistances."""
        phi, a, be = self.phi, self.alpha, self.beta
        kp = self.kp
        c2 = math.tan(be) * (kp * math.tan(a)
                             + K0 * (math.sin(be) * math.tan(phi) * (1.0 + 1.0 / math.cos(a)) - math.tan(a)))
        f1 = kp * kp * (kp + K0 * math.tan(phi)) - ka
        if c2 <= 0.0:
            raise NotModelled('a frictional layer without friction has no equivalent depth')
        return c2, f1


def passive_coulomb(phi, delta, cos_delta, theta):
    root = open_point_steep_slope_root(math.sin(phi + delta) * math.sin(phi - theta)
                                       / (cos_delta * math.cos(theta)))
    return math.cos(phi) ** 2 / (cos_delta * (1.0 - root) ** 2)


def sloped_active(theta, phi):
    ct = math.cos(theta)
    root = open_point_steep_slope_root(ct * ct - math.cos(phi) ** 2)
    return ct * (ct - root) / (ct + root)


def silt_cohesion(c, gam, z, b, theta):
    """Cohesive share of a silt's resistance; without cohesion there is none
    (the bearing factor would divide by c)."""
    if c <= 0.0:
        return 0.0
    n = 3.0 + gam * z / c + 0.5 * z / b
    if theta > TOL20:
        n = n / (1.0 + math.tan(theta))
    return n * c * b if n < 9.0 else 9.0 * c * b


def _step_integration(F, tr, steps, rate_at, deep_rate):
    dl = tr / steps
    total = 0.0
    for i in range(1, steps + 1):
        t = i * dl
        nxt = total + rate_at(t) * dl
        if nxt > F:
            return t - dl * (nxt - F) / (nxt - total)
        total = nxt
    return tr + (F - total) / deep_rate


def equivalent_depth_sand(F, ang, gam, b, z1, a_of):
    """Depth in a sand at which its integrated ultimate resistance reaches F:
    100 steps to the transition depth, a constant rate beyond."""
    c2, f1 = ang.wedge_rates(ang.ka)
    kp, ka = ang.kp, ang.ka
    tr = (f1 - (kp - ka)) * b / c2
    rate = lambda t: ((kp - ka) * t / b + c2 * (t / b) ** 2) * gam * b * b * a_of(t)
    return _step_integration(F, tr, 100, rate, A_DEEP * z1 * f1 * gam * b * b / b)


def equivalent_depth_silt(F, ang, ka, gam, b, c, z1, a_of):
    """As for sand, with the cohesive share and 50 steps; ka is the silt's
    (possibly sloped) active coefficient."""
    c2, f1 = ang.wedge_rates(ka)
    kp = ang.kp
    tr = (f1 - (kp - ka)) * b / c2

    def rate(t):
        return (3.0 * b * c + (gam * b + 0.5 * c) * t
                + ((kp - ka) * t / b + c2 * (t / b) ** 2) * gam * b * b * a_of(t))

    return _step_integration(F, tr, 50, rate, A_DEEP * z1 * f1 * gam * b * b / b + 9.0 * b * c)


class SandCurve:
    """Straight initial part, parabola, straight line to (yu, pu), plateau."""

    def __init__(self, pu, pm, yu, ym, kz, z, b):
        self.pu, self.pm, self.kz = pu, pm, kz
        self.m = (pu - pm) / (yu - ym)
        self.n = pm / (self.m * ym)
        self.C = pm / ym ** (1.0 / self.n)
        yk = (self.C / kz) ** (self.n / (self.n - 1.0)) if z > 0 else 2.0 * b
        self.set_segments(yu, ym, yk)

    def set_segments(self, yu, ym, yk):
        if yu < yk:
            # the initial line would pass yu: the curve is compressed onto it
            ym = (ym / yu) * (self.pu / self.kz)
            yk = ym / 10.0
            yu = self.pu / self.kz
        self.yu, self.ym, self.yk = yu, ym, yk
        self.d = ym / 10.0 if yk > ym / 5.0 else yk

    def deflections(self):
        d, ym, yu = self.d, self.ym, self.yu
        return ([0.0, d / 2.0, d] + [d + (ym - d) * i / 10.0 for i in range(1, 10)]
                + [ym, (yu + 2.0 * ym) / 3.0, (2.0 * yu + ym) / 3.0, yu, SAND_12 * yu])

    def resistance(self, y):
        if y < self.ym:
            p = self.kz * y if y <= self.yk else self.C * y ** (1.0 / self.n)
        elif y < self.yu:
            p = self.pm + self.m * (y - self.ym)
        else:
            p = self.pu
        return min(p, self.kz * y)


class SiltCurve(SandCurve):
    """The sand curve with three shapes, chosen by where the initial line
    meets the rest of the curve."""

    def __init__(self, pu, pm, yu, ym, kz):
        self.pu, self.pm, self.kz = pu, pm, kz
        self.m = (pu - pm) / (yu - ym)
        self.n = pm / (abs(self.m) * ym)
        self.C = pm / ym ** (1.0 / self.n)
        yk = (self.C / kz) ** (self.n / (self.n - 1.0))
        self.shape = 1
        if not 0.0 <= yk < ym:
            self.yi = (pm - ym * self.m) / (kz - self.m)
            self.ye = pu / kz
            if ym <= self.yi < yu:
                self.shape = 2
            elif yu <= self.ye:
                self.shape = 3
        if self.shape == 1:
            self.set_segments(yu, ym, yk)
        else:
            self.yu, self.ym, self.yk = yu, ym, yk

    def deflections(self):
        if self.shape == 2:
            yi, yu = self.yi, self.yu
            return ([0.0, yi / 8.0, 2.0 * yi / 8.0, 3.0 * yi / 8.0, yi / 2.0, 5.0 * yi / 8.0, 7.0 * yi / 8.0, yi, yi]
                    + [yi + (yu - yi) * i / 6.0 for i in range(1, 6)] + [yu, SILT_11 * yu, SAND_12 * yu])
        if self.shape == 3:
            ye = self.ye
            return [0.0] + [ye * i / 12.0 for i in range(1, 12)] + [ye] + [f * ye for f in SILT_SHAPE3]
        d, ym = self.d, self.ym
        if d > 0.75 * ym:
            return ([0.0] + [i * d / 6.0 for i in range(1, 6)] + [d] + [d + (ym - d) * i / 6.0 for i in range(1, 6)]
                    + SandCurve.deflections(self)[12:])
        return SandCurve.deflections(self)

    def resistance(self, y):
        kz = self.kz
        if self.shape == 2:
            if y <= self.yi:
                p = kz * y
            elif y <= self.yu:
                p = kz * self.yi + self.m * (y - self.yi)
            else:
                p = self.pu
            return min(p, kz * y)
        if self.shape == 3:
            return min(kz * y if y <= self.ye else self.pu, kz * y)
        return SandCurve.resistance(self, y)
