#!/usr/bin/env python3
"""Independent model of the earth-pressure generation of keldan.

Given the soil, water, slope and surcharge table of one problem (table 12),
its unit code, its earth-pressure code and the support values of the station
model, it rebuilds the pressure layers, the overburden stress, the earth
pressure coefficients, the layer resultants, the surcharge pressures and the
pressure diagram with its hand-off rows, and renders every report line the
generator writes, so that a caller can compare them with an engine run.

Standard library only. Numbers follow the engine's rule: literal decimals of
the computation are single-precision values widened to double (`f32`).

Where the requirements leave a point open, the reading taken here lives in
one function named `open_point_*`; reference_model.py and tools/README.md
list them.
"""

import math
import struct


def f32(x):
    """A literal constant of the engine: the nearest float, used as a double."""
    return struct.unpack('f', struct.pack('f', x))[0]


def nint(x):
    """Nearest integer, halves away from zero."""
    return int(x + 0.5) if x >= 0 else int(x - 0.5)


GAMW_SI = f32(9.81)
GAMW_US = f32(0.036)
TOL = f32(1.0e-5)
KOPT_MIN = f32(1.0e-7)
DEG = f32(57.2958)
LOAD_MIN = f32(1.0e-4)
FLOOR = f32(1.0e-5)
TINY = f32(1.0e-12)
SIG_MIN = f32(1.0e-6)
H_MIN = f32(1.0e-6)
PI = f32(3.1416)
M_LIMIT = f32(0.4)
C016, C028, C177 = f32(0.16), f32(0.28), f32(1.77)
C0203, C1273, C06366 = f32(0.203), f32(1.273), f32(0.6366)
C39, C13 = f32(3.9), f32(1.3)
Z3_START = -f32(1.0e-5)


# ------------------------------------------------------------ rendering

def fmt_e1p(v, w, d):
    """1PEw.d: one digit before the point."""
    if v == 0:
        s = '0.' + '0' * d + 'E+00'
    else:
        mant, ex = ('%.*E' % (d, v)).split('E')
        e = int(ex)
        s = mant + (('%+04d' % e) if abs(e) > 99 else 'E' + ('%+03d' % e))
    return s.rjust(w) if len(s) <= w else '*' * w


def fmt_e(v, w, d):
    """Ew.d without scale factor: mantissa 0.ddd; the leading zero goes only
    when the field would overflow."""
    if v == 0:
        body, e, sign = '0.' + '0' * d, 0, ''
    else:
        mant, ex = ('%.*E' % (d - 1, abs(v))).split('E')
        digits = mant.replace('.', '')
        body, e, sign = '0.' + digits, int(ex) + 1, '-' if v < 0 else ''
    tail = ('%+04d' % e) if abs(e) > 99 else 'E' + ('%+03d' % e)
    s = sign + body + tail
    if len(s) > w:
        s = sign + body[1:] + tail
    return s.rjust(w) if len(s) <= w else '*' * w


def fmt_f(v, w, d):
    """Fw.d; an exact zero has no sign, a negative value rounding to zero keeps it."""
    if v == 0:
        v = 0.0
    s = '%.*f' % (d, v)
    if len(s) > w and s.lstrip('-').startswith('0.'):
        s = s.replace('0.', '.', 1)
    return s.rjust(w) if len(s) <= w else '*' * w


def fmt_i(v, w):
    s = str(v)
    return s.rjust(w) if len(s) <= w else '*' * w


def fmt_l(v, w):
    return ('T' if v else 'F').rjust(w)


def handoff_value(v):
    """A value as the reader gets it back from an E10.3 field of the hand-off file."""
    return float(fmt_e(v, 10, 3))


LABELS = {
    1: {'len3': ' IN', 'force4': ' LBS', 'len2': 'IN', 'long8': ' FT     ', 'long8b': 'FT      '},
    2: {'len3': '  M', 'force4': '  KN', 'len2': ' M', 'long8': '  M     ', 'long8b': ' M      '},
}
STARS = '      ' + '*' * 50


def boxed(title):
    return [STARS, '      ' + title, STARS]


# ------------------------------------------------------------ input

class SoilTable:
    """Table 12 as read: record A, record B, the surcharge list and the layers."""


def read_table12(rd, unit):
    """Reads table 12 with the reader of reference_model.py (rd.record)."""
    t = SoilTable()
    a = rd.record('rrrrrrirr')
    t.H, t.WA, t.WP, t.DWB, t.DWE, t.FMOD, t.popt, t.BETA, t.BETAE = a
    b = rd.record('r' * 6)
    t.QUNI = b[0]
    t.single = tuple(b[1:])           # x, point, line, strip, strip width
    (nsur,) = rd.record('i')
    t.surcharges = []
    for _ in range(nsur):
        typ, mag, x, width, zv, factor = rd.record('irrrrr')
        if unit == 2:
            # distances and widths of listed surcharges come in millimetres
            x, width, zv = x / 1000.0, width / 1000.0, zv / 1000.0
        t.surcharges.append((typ, mag, x, width, zv, factor))
    nl, t.loading, t.cycles = rd.record('iir')
    t.layers = []
    prev_bottom = 0.0
    for k in range(nl):
        typ, bottom = rd.record('ir')
        top = rd.record('r' * 6)
        bot = rd.record('r' * 6)
        thick = bottom if k == 0 else bottom - prev_bottom
        prev_bottom = bottom
        t.layers.append((typ, thick, top, bot))
    return t


# ------------------------------------------------------------ open points

def open_point_forces_depth(ztop, j, thick):
    """Depth at which FORCES evaluates a surcharge for its ten-point sum.
    The engine takes the points at their depth below the top of the wall,
    ZTOP + j*t/10 (the depth the surcharge solutions are written for);
    measured from the layer top, every lower layer would repeat the pressure
    of the top one. The model follows that decision."""
    return ztop + j * thick / 10.0


def open_point_surch_height(h, wl):
    """Free height used by SURCH: the wall length when the free height is
    below 1.0E-6 (only inside SURCH)."""
    return wl if h < H_MIN else h


def open_point_option5_top_at_h(ztop, h):
    """Option 5 peak: 'the first layer whose top is exactly at H' read as
    exact equality of the stored depths."""
    return ztop == h


def open_point_option5_uni_peak(p_at, p_app):
    """Option 5 uniform share PUNI = SIGVP(1)*KA(1)*FM(1)*PAPP/P: P read as
    the peak of the PAPP diagram (the ordinate it scales)."""
    return p_app


def open_point_option5_extra_point(row):
    """The extra point that the option 5 loop inserts after the last layer
    above the excavation: taken as a full copy of the previous point (same
    depth, same PAT, every other column repeated)."""
    return list(row)


def open_point_zero_gradient_zh(thick, pb, pt):
    """Height of the positive zone when the net pressure does not change
    through the layer (pb == pt): the interpolation is undefined; taken as 0."""
    return 0.0 if pb == pt else thick * pb / (pb - pt)


def open_point_trapezoid_tail(p, z, ab, c):
    """Falling branch of the apparent diagram with c = 0 (option 5, soft
    clay first): the peak holds instead of dividing by zero."""
    return p if c == 0 else p - (z - ab) * p / c


# ------------------------------------------------------------ surcharge functions

def sigma_point(q, h, m, n):
    if m <= M_LIMIT:
        return C028 * q * n * n / (h * h * (C016 + n * n) ** 3)
    return C177 * q * m * m * n * n / (h * h * (m * m + n * n) ** 3)


def sigma_line(q, h, m, n, c):
    if m <= M_LIMIT:
        return C0203 * q * n / (h * (C016 + n * n) ** 2)
    return c * q * m * m * n / (h * (m * m + n * n) ** 2)


def sigma_strip(q, x, width, z, k):
    a1 = math.atan((x + width / 2.0) / z)
    a2 = math.atan((x - width / 2.0) / z)
    beta = a1 - a2
    return k * q * (beta - math.sin(beta) * math.cos(a1 + a2))


def surch(soil, z0, wl):
    """Lateral pressure of all listed surcharges at depth z0: the value at
    the grid point just above the load-level depth."""
    if not soil.surcharges:
        return 0.0
    h = open_point_surch_height(soil.H, wl)
    dz = wl / 200.0
    total = 0.0
    for typ, mag, x, width, zv, factor in soil.surcharges:
        q = mag * factor
        zs = zv + z0
        jstar = 0
        for j in range(1, 201):
            if j * dz < zs:
                jstar = j
        if jstar == 0:
            continue
        z = jstar * dz
        m, n = x / h, z / h
        if typ == 2:
            total += sigma_line(q, h, m, n, 4.0 / PI)
        elif typ == 3:
            total += sigma_strip(q, x, width, z, 2.0 / PI)
        else:
            total += sigma_point(q, h, m, n)
    return total


# ------------------------------------------------------------ generation

class Layer:
    def copy(self):
        c = Layer()
        c.__dict__.update(self.__dict__)
        return c


class Generation:
    """One run of START, OUTPT, FORCES and BULK, plus the read-back."""

    def __init__(self, soil, unit, epcode, wl, supports):
        self.soil, self.unit, self.epcode, self.wl = soil, unit, epcode, wl
        self.na, self.d1, self.dn = supports
        self.lab = LABELS[unit]
        self.gamw = GAMW_SI if unit == 2 else GAMW_US
        self.ft = 12.0 if unit == 1 else 1.0
        self.stop = None
        self.slope_warnings = 0
        self.net_warning = False
        self.sections = []   # (anchor line, lines after it)

    # ---- START steps 2 to 5
    def input_layers(self):
        out = []
        for typ, thick, top, _ in self.soil.layers[:10]:
            kopt = 0.0 if typ in (6, 7) else top[5]
            out.append((thick, top[1], top[2], top[0], kopt, typ >= 4))
        if len(out) < 10:
            out.append((-1.0, 0.0, 0.0, 0.0, 0.0, True))
        return out

    def split_depths(self):
        h, dwb = self.soil.H, self.soil.DWB
        d = sorted([h, dwb, h])
        if abs(d[0] - d[1]) < TOL:
            d[1] = d[2]
        kk = 3 - (abs(d[0] - d[1]) < TOL) - (abs(d[1] - d[2]) < TOL)
        k = 2 if abs(d[0]) < TOL else 1
        return d, kk, k

    def subdivide(self):
        split, kk, k = self.split_depths()
        layers = [None] * 23
        ztop = [0.0] * 24
        n, passed = 1, False
        self.overflow = False
        nlayer = None
        for thick, coh, phi, gam, kopt, drained in self.input_layers():
            lay = Layer()
            lay.COH, lay.PHI, lay.GAM, lay.KOPT, lay.DRAINED = coh, phi, gam, kopt, drained
            lay.FM = self.soil.FMOD
            layers[n] = lay
            if thick <= 0:
                lay.THK = thick
                nlayer = n - 1
                break
            b = ztop[n] + thick
            r = thick
            first = True
            while True:
                if not (first and not passed):
                    if k >= kk:
                        n += 1
                        layers[n - 1].THK = r
                        ztop[n] = b
                        passed = True
                        break
                    k += 1
                first = False
                d = split[k - 1] if k <= 3 else split[2]
                if abs(b - d) < TOL:
                    split[k - 1] = b
                    continue
                if b <= d:
                    n += 1
                    layers[n - 1].THK = r
                    ztop[n] = b
                    break
                layers[n].THK = d - ztop[n]
                n += 1
                if n > 21:
                    self.overflow = True
                    break
                r = b - d
                layers[n] = layers[n - 1].copy()
                ztop[n] = d
            if self.overflow or n > 21:
                self.overflow = True
                break
        if nlayer is None:
            nlayer = n - 1
        nlayer = min(nlayer, 21)
        self.L = [None] + [layers[i] for i in range(1, nlayer + 1)]
        for i in range(1, nlayer + 1):
            self.L[i].ZTOP = ztop[i]
        self.nlayer = nlayer
        self.ztop_bottom = ztop[nlayer + 1] if nlayer > 0 else 0.0

    def key_layers(self):
        self.lexc = self.lwat = 0
        for i in range(1, self.nlayer + 1):
            if abs(self.L[i].ZTOP - self.soil.H) <= TOL:
                self.lexc = i
            if abs(self.L[i].ZTOP - self.soil.DWB) <= TOL:
                self.lwat = i

    # ---- OUTPT
    def outpt(self):
        s, lab, u = self.soil, self.lab, self.unit
        self.cur = list(s.single)  # x, point, line, strip, width
        long3 = lab['long8'][:3] if u == 1 else lab['len3']
        dep = lambda v: fmt_e1p(v / self.ft, 10, 3)
        wall = [
            '      FREE HEIGHT OF WALL                    = ' + dep(s.H) + long3,
            '      WIDTH FOR EARTH PRESSURE, WA           = ' + fmt_e1p(s.WA, 10, 3) + lab['len3'],
            '      WIDTH FOR SOIL RESISTANCE, WP          = ' + fmt_e1p(s.WP, 10, 3) + lab['len3'],
            '      DEPTH TO THE WATER TABLE AT BACKFILL   = ' + dep(s.DWB) + long3,
            '      DEPTH TO THE WATER TABLE AT EXCAVATION = ' + dep(s.DWE) + long3,
            '      UNIT WEIGHT OF WATER                   = ' + fmt_e1p(self.gamw, 10, 3)
            + lab['force4'] + '/' + lab['len2'] + '**3',
            '      SLOPE OF THE BACKFILL (deg.)           = ' + fmt_e1p(s.BETA, 10, 3),
            '      SLOPE OF THE EXCAVATION GROUND (deg.)  = ' + fmt_e1p(s.BETAE, 10, 3),
            '      MODIFICATION FOR ACTIVE EARTH PRESSURE = ' + fmt_e1p(s.FMOD, 10, 3),
        ]
        title = '*                WALL INFORMATION                *'
        self.sections.append(('      ' + title, [STARS, '', ''] + wall + ['']))
        press = lab['force4'] + '/' + lab['len2'] + '**2'
        lines = [STARS, '', '', '      UNIFORM SURFACE PRESSURE     =' + fmt_e1p(s.QUNI, 10, 3) + press]
        for i, (typ, mag, x, width, zv, factor) in enumerate(s.surcharges, 1):
            if typ not in (1, 2, 3):
                continue
            e = lambda v: fmt_e(v, 10, 3)
            lines += ['', '      SURCHARGE LOADING NO.        = ' + fmt_i(i, 10)]
            if typ == 1:
                self.cur = [x, mag, 0.0, 0.0, self.cur[4]]
                lines.append('      POINT LOAD                   = ' + e(mag) + lab['force4'])
            elif typ == 2:
                self.cur = [x, 0.0, mag, 0.0, self.cur[4]]
                lines.append('      LINE LOAD                    = ' + e(mag) + lab['force4'] + '/' + lab['len2'])
            else:
                self.cur = [x, 0.0, 0.0, mag, width]
                lines += ['      STRIP LOAD                   = ' + e(mag) + press,
                          '      WIDTH OF THE STRIP LOAD      = ' + e(width) + lab['len3']]
            lines.append('      HORIZONTAL DISTANCE BETWEEN  = ' + e(x) + lab['len3'])
            lines.append('      WALL AND MIDDLE OF STRIP WIDTH          ' if typ == 3
                         else '      THE WALL AND SURCHARGE         ')
            lines += ['      VERTICAL DISTANCE BETWEEN    = ' + e(zv) + lab['len3'],
                      '      THE WALL AND SURCHARGE         ',
                      '      FACTOR FOR SURCHARGE LOAD    = ' + e(factor), '']
        self.sections.append(('      *              SURCHARGE INFORMATION             *', lines))
        if u == 1:
            units = ' ' * 7 + 'NO.' + ' ' * 6 + 'FT' + ' ' * 8 + 'PSI' + ' ' * 7 + 'DEG' + ' ' * 5 + 'PCI' \
                + ' ' * 5 + 'T OR F' + ' ' * 3 + 'FT'
        else:
            units = ' ' * 7 + 'NO.' + ' ' * 6 + ' M' + ' ' * 8 + 'kPa' + ' ' * 7 + 'DEG' + ' ' * 3 + 'kN/M^3' \
                + ' ' * 4 + 'T OR F' + ' ' * 3 + ' M'
        lines = [STARS, '', '',
                 ' ' * 7 + '         TOTAL   COHESION/       TOTAL UNIT',
                 ' ' * 7 + 'LAYER  THICKNESS STRENGTH    PHI   WEIGHT   DRAINED  ZTOP',
                 units]
        for i in range(1, self.nlayer + 1):
            a = self.L[i]
            lines.append('       ' + fmt_i(i, 3) + fmt_f(a.THK / self.ft, 9, 1) + fmt_f(a.COH, 10, 1)
                         + fmt_f(a.PHI, 10, 1) + fmt_f(a.GAM, 9, 3) + '     ' + fmt_l(a.DRAINED, 1)
                         + fmt_f(a.ZTOP / self.ft, 10, 2))
        self.sections.append(('      *                SOIL INFORMATION                *', lines))
        if self.lexc < 1:
            self.stop = '1'
        elif self.overflow:
            self.stop = '2'

    # ---- START steps 6 to 9
    def stresses(self):
        s, nl = self.soil, self.nlayer
        for i in range(1, nl + 1):
            a = self.L[i]
            a.BELOWWT = a.ZTOP > s.DWB or abs(a.ZTOP - s.DWB) <= TOL
            a.PA1 = a.PA2 = a.PA3 = a.PA4 = a.ZH = a.PW1 = a.PW2 = 0.0
            a.Z1 = a.Z2 = -1000.0
            a.Z3 = Z3_START
        self.L[1].SIGVP = s.QUNI
        for i in range(1, nl):
            self.L[i + 1].SIGVP = self.L[i].SIGVP + self.L[i].THK * self.L[i].GAM
        for i in range(1, nl + 1):
            if self.L[i].BELOWWT:
                self.L[i].SIGVP -= (self.L[i].ZTOP - s.DWB) * self.gamw
        self.ztop_bottom = self.L[nl].ZTOP + self.L[nl].THK
        lab = self.lab
        lines = [STARS, '', '      ' + '          DEPTH                     STRESS       ',
                 ' ' * 16 + lab['long8b'][:3] + ' ' * 22 + lab['force4'] + '/' + lab['len2'] + '**2']
        for i in range(1, nl + 1):
            lines.append(' ' * 12 + fmt_e1p(self.L[i].ZTOP / self.ft, 10, 3) + ' ' * 17
                         + fmt_e1p(self.L[i].SIGVP, 10, 3))
        self.sections.append(('      *            EFFECTIVE OVERBURDEN STRESS         *', lines))
        for i in range(1, nl + 1):
            a = self.L[i]
            if a.KOPT > KOPT_MIN and not a.DRAINED and a.BELOWWT:
                a.SIGVP += (a.ZTOP - s.DWB) * self.gamw

    def coefficients(self):
        beta = self.soil.BETA
        lines = [STARS, '',
                 '        LAYER         ACTIVE EARTH     PASSIVE EARTH(*)  OPTIONAL EARTH(**)',
                 '         NO.          COEFFICIENT       COEFFICIENT       COEFFICIENT  ']
        self.monitor_lines = []
        for i in range(1, self.nlayer + 1):
            a = self.L[i]
            phi = a.PHI
            t = math.tan((45.0 - phi / 2.0) / DEG)
            if abs(beta) == 0:
                a.KA, a.SQKA = t * t, t
            elif phi <= abs(beta):
                a.KA, a.SQKA = t * t, t
                if a.ZTOP < self.soil.H:
                    warn = ['**** WARNING ******',
                            "THE BACKFILL SLOPE ANGLE SHOULD BE LESS THAN THE 'INTERNAL FRICTION ANGLE OF SAND."]
                    self.monitor_lines += warn
                    lines += ['', ''] + warn
                    self.slope_warnings += 1
            else:
                cb, cf = math.cos(beta / DEG), math.cos(phi / DEG)
                r = math.sqrt(cb * cb - cf * cf)
                a.KA = cb * (cb - r) / (cb + r)
                a.SQKA = math.sqrt(a.KA)
            a.SQKP = math.tan((45.0 + phi / 2.0) / DEG)
            a.KP = a.SQKP * a.SQKP
            a.K0 = 1.0 - math.sin(phi / DEG)
            lines.append(' ' * 10 + fmt_i(i, 2) + ' ' * 9 + fmt_e1p(a.KA, 10, 3) + ' ' * 8
                         + fmt_e1p(a.KP, 10, 3) + ' ' * 8 + fmt_e1p(a.KOPT, 10, 3))
            if self.epcode == 5:
                a.KA = a.KOPT
                if a.KOPT > KOPT_MIN:
                    a.SQKA = 0.0
            elif a.KOPT > KOPT_MIN:
                a.KA, a.SQKA = a.KOPT, 0.0
        lines += ['', '      NOTES:',
                  '      (*)  PASSIVE EARTH COEFFICIENT IS PRINTED ONLY FOR REFERENCE, ',
                  '           IT IS NOT USED FOR ANALYSIS',
                  '      (**) OPTIONAL EARTH COEFFICIENT IS USED TO ESTIMATE ACTIVE PRESSURE ',
                  '           IF IT IS DIFFERENT THAN ZERO']
        self.sections.append(('      * ACTIVE AND PASSIVE EARTH PRESSURE COEFFICIENT  *', lines))

    # ---- FORCES
    def forces(self):
        s, lab = self.soil, self.lab
        x, point, line, strip, width = self.cur
        h = s.H
        fl = lab['force4'] + '/' + lab['len2']
        l3 = lab['long8b'][:3]
        lines = [STARS, '', '       LAYER     PA1     Z1        PA2     Z2        PA3     Z3        PA4',
                 '        NO    ' + fl + ' ' * 4 + l3 + '    ' + fl + ' ' * 4 + l3 + '    ' + fl
                 + ' ' * 4 + l3 + '    ' + fl]
        dep = lambda v: fmt_f(v / self.ft, 6, 2)
        for i in range(1, self.lexc):
            a = self.L[i]
            t, ka, f, z0 = a.THK, a.KA, a.FM, a.ZTOP
            sa = a.SIGVP * ka
            p1 = t * sa * f
            dz = t / 10.0
            m = x / h if h != 0 else 0.0
            for j in range(1, 11):
                z = open_point_forces_depth(z0, j, t)
                n = z / h
                if point > LOAD_MIN:
                    p1 += dz * sigma_point(point, h, m, n)
                if line > LOAD_MIN:
                    p1 += dz * sigma_line(line, h, m, n, C1273)
                if strip > LOAD_MIN:
                    p1 += dz * sigma_strip_ratio(strip, m, width / (2.0 * h), n)
            gam = a.GAM - self.gamw if (a.BELOWWT and a.DRAINED) else a.GAM
            p2 = 0.5 * ka * f * t * t * gam
            a.Z1 = z0 + 0.5 * t
            a.Z2 = z0 + 2.0 * t / 3.0
            cs = 2.0 * a.COH * a.SQKA
            p3 = -(t * cs * f)
            if p1 + p3 >= 0:
                a.PA1, a.PA2, a.PA3 = p1, p2, p3
            else:
                pb = ka * self.L[i + 1].SIGVP - cs if i < self.nlayer else ka * a.SIGVP - cs
                pt = sa - cs
                a.ZH = open_point_zero_gradient_zh(t, pb, pt)
                a.PA1 = a.PA2 = a.PA3 = 0.0
                a.PA4 = 0.5 * f * a.ZH * pb if pb > 0 else 0.0
                ztop_next = self.L[i + 1].ZTOP if i < self.nlayer else self.ztop_bottom
                a.Z3 = ztop_next - a.ZH / 3.0
            lines.append('      ' + fmt_i(i, 4) + ' ' + fmt_f(a.PA1, 10, 2) + ' ' + dep(a.Z1)
                         + ' ' + fmt_f(a.PA2, 10, 2) + ' ' + dep(a.Z2)
                         + ' ' + fmt_f(a.PA3, 10, 2) + ' ' + dep(a.Z3) + ' ' + fmt_f(a.PA4, 10, 2))
        self.sections.append(('      *      ACTIVE EARTH PRESSURE OF EACH LAYER       *', lines))
        self.water_lines = None
        if self.lwat != 0:
            lw = self.lwat
            zw = 0.0
            for i in range(1, lw):
                zw += self.L[i].THK
            if self.lexc > lw:
                wl = [STARS, '', '       LAYER    PW1     Z1       PW2      Z2                ',
                      '        NO    ' + fl + '  ' + l3 + '     ' + fl + '   ' + l3, '']
                for i in range(lw, self.lexc):
                    a = self.L[i]
                    self.popt = 1
                    if a.DRAINED and zw >= s.DWB:
                        t, f = a.THK, a.FM
                        a.PW1 = -((zw - s.DWB) * self.gamw * t * f)
                        a.PW2 = -(f * 0.5 * self.gamw * t * t)
                        wl.append('      ' + fmt_i(i, 2) + ' ' + fmt_f(-a.PW1, 10, 2) + ' ' + dep(a.Z1)
                                  + ' ' + fmt_f(-a.PW2, 10, 2) + ' ' + dep(a.Z2))
                    elif not a.DRAINED:
                        a.PW1 = a.PW2 = 0.0
                    zw += a.THK
                self.water_lines = wl
        self.sections.append(('      *      ACTIVE WATER PRESSURE OF EACH LAYER       *', self.water_lines))
        net = 0.0
        for i in range(1, self.lexc):
            a = self.L[i]
            net += a.PA1 + a.PA2 + a.PA3 + a.PA4 - a.PW1 - a.PW2
        self.net_warning = net < TOL

    # ---- BULK
    def row_count(self):
        sc = 1.0 if self.unit == 1 else 20.0
        if self.nlayer == 0:
            return 1
        n = 1
        for i in range(1, self.nlayer):
            n += nint(sc * self.L[i].THK)
        return n + nint(sc * (self.wl - self.L[self.nlayer].ZTOP))

    def bulk(self):
        s, L, ep = self.soil, self.L, self.epcode
        gw_, h = self.gamw, s.H
        self.n_read = self.row_count()
        pa0 = L[1].KA * L[1].FM * L[1].SIGVP
        pp0 = L[1].KP * L[1].FM * L[1].SIGVP
        psur = pa0 if L[1].SIGVP > 0 else 0.0
        first = [0.0, pa0, 0.0, psur, pp0, 0.0, 0.0, 0.0, psur, 0.0, 0.0, psur]
        if ep == 5:
            first[8] = first[11] = 0.0
        pts = [first]   # point k lives at pts[k - 1]
        written = [list(first)]
        fa = fs = 0.0
        prev_pat = prev_ps = 0.0
        kx = None
        kp = kr = 0.0
        step_div = 20.0 if self.unit == 2 else 1.0
        for li in range(1, self.nlayer + 1):
            a = L[li]
            f, ka = a.FM, a.KA
            cs, c2 = 2.0 * a.COH * a.SQKA, 2.0 * a.COH
            ge = a.GAM - gw_ if (a.DRAINED and a.BELOWWT) else a.GAM
            gw = gw_ if a.BELOWWT else 0.0
            gd = gw if (a.DRAINED and self.popt == 1) else 0.0
            gu = gw if not a.DRAINED else 0.0
            q = f * (ka * L[1].SIGVP - cs)
            if L[1].SIGVP < SIG_MIN:
                q = 0.0
            q = max(q, 0.0)
            w0 = a.ZTOP - s.DWB
            if li < self.lexc:
                sv = a.SIGVP
                s0, ks = f * (ka * sv - cs), f * ka * ge
                t0, kt = f * (ka * sv - cs + gd * w0), f * (ka * ge + gd)
                p0, kp = f * (a.KP * sv + a.SQKP * c2 + gd * w0), f * (ge * a.KP + gd)
                r0, kr = f * ((c2 + sv) * a.K0 + gd * w0), f * (ge * a.K0 + gd)
            else:
                se = L[self.lexc].SIGVP
                s0, ks = f * (ka * se - cs), 0.0
                t0 = s0 if s.DWB > h else f * (ka * se - cs + gd * (h - s.DWB))
                kt = 0.0
                p0 = f * (a.KP * se + cs + gd * w0)
                r0 = f * ((se + c2) * a.K0 + gd * w0)
            npts = nint(a.THK) if self.unit != 2 else nint(20.0 * a.THK)
            for j in range(1, npts + 1):
                k = len(pts) + 1
                dz = j * a.THK / npts
                z = a.ZTOP + dz
                pt_ = t0 + kt * dz
                if z <= h and not a.DRAINED:
                    ps = s0 - f * gu * w0 + (ks - f * gu) * dz
                else:
                    ps = s0 + ks * dz
                pat = paw = pt_
                pwat = f * (gd + gu) * (w0 + dz)
                ppas = p0 + kp * dz
                prest = r0 + kr * dz
                sv_ = surch(s, z, self.wl)
                if ep != 3:
                    pat += sv_
                ppas += sv_
                prest += sv_
                ue = (z - s.DWE) * gw_ if z > s.DWE else 0.0
                ze = min(z, h)
                ue_exc = max((ze - s.DWE) * gw_, 0.0) if ze > s.DWE else 0.0
                pwat -= f * ue
                if a.BELOWWT:
                    pat -= f * ue_exc
                    paw -= f * ue_exc
                tau = f32(k * TINY)
                if pat < FLOOR:
                    pat = tau
                if paw < FLOOR:
                    paw = tau
                if ps >= FLOOR:
                    pass
                elif pwat <= FLOOR:
                    ps = tau
                else:
                    pwat += ps
                    if pwat >= FLOOR:
                        ps = tau
                    else:
                        pwat = ps = tau
                row = [z, pat, paw - q, q + sv_, ppas, prest, ps - q, pwat, q, sv_, 0.0, ps + sv_ + pwat]
                if li < self.lexc:
                    fa += (pat + prev_pat) / 2.0 / step_div
                    fs += (ps + prev_ps) / 2.0 / step_div
                    prev_pat, prev_ps = pat, ps
                    kx = k
                pts.append(row)
                if ep not in (3, 5):
                    written.append(list(row))
            if ep == 5 and li == self.lexc - 1:
                pts.append(open_point_option5_extra_point(pts[-1]))
        if ep in (3, 5) and kx is None:
            kx = 1
        if ep == 3:
            written += self.apparent3(pts, kx, fa, fs)
        elif ep == 5:
            written += self.apparent5(pts, kx, fa)
        self.rows = written

    def trapezoid(self, first_soft_clay):
        h, d1, dn, na = self.soil.H, self.d1, self.dn, self.na
        a = 2.0 * d1 / 3.0
        if na >= 2:
            c = 2.0 * (h - dn) / 3.0
            b = h - a - c
        else:
            b = h / 3.0
            c = 2.0 * (h - d1) / 3.0
        if first_soft_clay:
            a, c = 0.25 * h, 0.0
            b = h - a
        return a, b, c

    def peak(self, force):
        h, d1, dn, na = self.soil.H, self.d1, self.dn, self.na
        if na == 1:
            return C39 * force / (2.0 * h)
        if na >= 2:
            return C13 * force / (h - ((h - dn) + d1) / 3.0)
        return 0.0

    @staticmethod
    def ordinate(p, z, a, b, c):
        if z < a:
            return p * z / a
        if z <= a + b:
            return p
        return open_point_trapezoid_tail(p, z, a + b, c)

    def apparent3(self, pts, kx, fa, fs):
        a, b, c = self.trapezoid(False)
        pa, pp = self.peak(fa), self.peak(fs)
        out = []
        for k in range(2, kx + 1):
            r = pts[k - 1]
            r[1] = self.ordinate(pa, r[0], a, b, c)
            r[10] = self.ordinate(pp, r[0], a, b, c)
            r[11] = r[10] + r[9] + r[7]
            out.append(list(r))
        for k in range(kx, len(pts) + 1):
            out.append(list(pts[k - 1]))
        return out

    def depth_h_active(self):
        h, L = self.soil.H, self.L
        for i in range(1, self.nlayer + 1):
            if open_point_option5_top_at_h(L[i].ZTOP, h):
                return L[i].SIGVP * L[i].KA * L[i].FM
            if L[i].ZTOP > h:
                if i == 1:
                    return L[1].SIGVP * L[1].KA * L[1].FM
                u, v = L[i - 1], L[i]
                sig = u.SIGVP + (h - u.ZTOP) * (v.SIGVP - u.SIGVP) / (v.ZTOP - u.ZTOP)
                return sig * v.KA * v.FM
        return 0.0

    def apparent5(self, pts, kx, fa):
        soft = self.soil.layers[0][0] == 1 if self.soil.layers else False
        a, b, c = self.trapezoid(soft)
        pa = self.peak(fa)
        pp = self.depth_h_active()
        pdiv = open_point_option5_uni_peak(pa, pp)
        L1 = self.L[1]
        out = []
        for k in range(2, kx + 1):
            r = pts[k - 1]
            r[1] = self.ordinate(pa, r[0], a, b, c)
            r[10] = self.ordinate(pp, r[0], a, b, c)
            r[11] = r[10] + r[9]
            r[8] = L1.SIGVP * L1.KA * L1.FM * r[10] / pdiv if pdiv != 0 else 0.0
            r[6] = r[10] - r[8]
            r[7] = 0.0
            out.append(list(r))
        for k in range(kx, len(pts) + 1):
            r = pts[k - 1]
            r[10] = 0.0
            r[6] += r[7]
            r[7] = 0.0
            out.append(list(r))
        return out

    # ---- the whole generation
    def run(self):
        self.popt = self.soil.popt
        self.subdivide()
        self.key_layers()
        self.outpt()
        if self.stop:
            return
        self.stresses()
        self.coefficients()
        self.forces()
        self.bulk()

    # ---- read-back on the stations (the driver's part)
    def read_back(self, exc_depth, h):
        """Reads the first N hand-off rows as the file carries them, applies
        the width switch and returns (depths, loads per station length, echo
        lines, plot rows)."""
        s = self.soil
        rows = [[handoff_value(v) for v in r] for r in self.rows[:self.n_read]]
        width = s.WA
        z, prs, scaled = [], [], []
        for r in rows:
            if r[0] > exc_depth:
                width = s.WP
            sc = [r[0]] + [v * width for v in r[1:]]
            sc[1] = sc[11]
            scaled.append(sc)
            z.append(sc[0])
            prs.append(sc[1])
        npr = len(scaled)
        step = 1
        if npr > 50:
            step = 6 if self.unit == 1 else 4
        chosen = list(range(0, npr, step))
        if chosen and chosen[-1] != npr - 1:
            chosen.append(npr - 1)
        lab = self.lab
        echo = ['        ' + ' DEPTH         ACTIVE EARTH PRESSURE',
                '        ' + ' ' + lab['long8b'][:3] + ' ' * 17 + lab['force4'] + '/' + lab['len2'],
                '        --------       ------------------------']
        for i in chosen:
            echo.append('      ' + fmt_e1p(z[i] / self.ft, 10, 3) + ' ' * 10 + fmt_e1p(prs[i], 10, 3))
        self.sections.append((echo[0], echo[1:]))
        loads = [p * h for p in prs]
        plot = []
        for i in chosen:
            r = scaled[i]
            if r[2] == 0:
                r[2] = f32(1.0e-7)
            vals = [r[0], loads[i] / h, r[11], r[6], r[8], r[10], r[9], r[7]]
            plot.append([('  ' + fmt_e(v, 10, 3)) for v in vals])
        return z, loads, echo, plot


def sigma_strip_ratio(q, m, half_width_ratio, n):
    """The strip load as FORCES forms it: arguments (m +- B/(2H))/n."""
    a1 = math.atan((m + half_width_ratio) / n)
    a2 = math.atan((m - half_width_ratio) / n)
    beta = a1 - a2
    return C06366 * q * (beta - math.sin(beta) * math.cos(a1 + a2))
