#!/usr/bin/env python3
"""Independent reference model of the keldan wall analysis.

Reads an input data file, recomputes the wall analysis of every problem
(station model, specified earth pressure, user p-y curves, curve groups,
finite-difference solver, nonlinear iteration, derived results) and compares
the numbers with what the engine wrote in its report, plot-data and monitoring
files, at the printed precision.

Usage:
    python3 tools/reference_model.py INPUT.dat REPORT PLOT MONITOR
    python3 tools/reference_model.py INPUT.dat OUTDIR      (OUTDIR/<stem>.rpt|.plt|.mon)

Scope: problems without wall sections (EI zero everywhere), elastic and
nonlinear cross sections (user-defined EI sets and the
generated table of the first axial thrust), hinges, any MaxIterations from 0,
the closed, deflection-exceeded and iteration-limit outcomes,
EarthPressureCode 0 or 1 and the generated earth pressure of codes 2, 3, 5
and above (pressure_model.py: every number of the generator's report
sections, the pressure echo, the plot-file pressure block and the loads it
puts on the wall), PyCurveCode below 2 (user curves), PyCurveCode 2 with
every soil model below the excavation level (soft clay, stiff clay with and
without free water, sand, silt, rock, weak rock; pycurve_model.py:
the soil echo, every parameter, point and multiplier line of the curves, the
plot-file curve block, and the wall analysed on the curves read back), any
number of problems. Other input is refused.
Exit status: 0 when every compared number agrees, 1 otherwise.
"""

import math
import os
import re
import struct
import sys

import pressure_model
import pycurve_model


def f32(x):
    """A literal constant of the engine: the nearest float, used as a double."""
    return struct.unpack('f', struct.pack('f', x))[0]


PI_F = f32(3.1416)
THRESHOLD_F = f32(1.0E-8)


def nint(x):
    """Nearest integer, halves away from zero."""
    return int(x + 0.5) if x >= 0 else int(x - 0.5)


# ---------------------------------------------------------------- reader

class Reader:
    """The free-format record rules, enough for ordinary data files."""

    def __init__(self, text):
        self.lines = text.split('\n')
        self.pos = 0

    def title(self):
        line = self.lines[self.pos]
        self.pos += 1
        return line[:70].ljust(70)

    def _tokens(self, line, first_line):
        """Splits one line into tokens: ('v', text), ('e',) empty, ('/',)."""
        out, i, n = [], 0, len(line)
        after_value = not first_line  # a separator comma is pending only after a value
        while i < n:
            c = line[i]
            if c in ' \t':
                i += 1
            elif c == ',':
                if not after_value:
                    out.append(('e',))
                after_value = False
                i += 1
            elif c == '/':
                out.append(('/',))
                return out
            elif c in '\'"':
                j, buf = i + 1, ''
                while j < n:
                    if line[j] == c:
                        if j + 1 < n and line[j + 1] == c:
                            buf += c
                            j += 2
                            continue
                        break
                    buf += line[j]
                    j += 1
                out.append(('v', buf))
                i = j + 1
                after_value = True
            else:
                j = i
                while j < n and line[j] not in ' \t,/':
                    j += 1
                tok = line[i:j]
                m = re.fullmatch(r'(\d+)\*(.*)', tok)
                if m:
                    cnt = int(m.group(1))
                    out.extend([('v', m.group(2)) if m.group(2) else ('e',)] * cnt)
                else:
                    out.append(('v', tok))
                i = j
                after_value = True
        return out

    def record(self, kinds, old=None):
        """Reads one record of values of the given kinds ('i', 'r', 't')."""
        vals = list(old) if old is not None else [None] * len(kinds)
        got = 0
        while got < len(kinds):
            line = self.lines[self.pos]
            self.pos += 1
            toks = self._tokens(line, got == 0)
            for t in toks:
                if t[0] == '/':
                    return vals
                if t[0] == 'e':
                    got += 1
                else:
                    k = kinds[got]
                    s = t[1]
                    if k == 'i':
                        vals[got] = int(s)
                    elif k == 'r':
                        vals[got] = float(s.replace('D', 'E').replace('d', 'e'))
                    else:
                        vals[got] = s
                    got += 1
                if got == len(kinds):
                    break
        return vals


# ------------------------------------------------------------ formatting

def fmt_e1p(v, w, d):
    """1PEw.d."""
    if v == 0:
        s = '0.' + '0' * d + 'E+00'
    else:
        s = '%.*E' % (d, v)
        mant, ex = s.split('E')
        e = int(ex)
        if abs(e) > 99:
            s = mant + ('%+04d' % e)
        else:
            s = mant + 'E' + ('%+03d' % e)
    return s.rjust(w) if len(s) <= w else '*' * w


def fmt_i(v, w):
    s = str(v)
    return s.rjust(w) if len(s) <= w else '*' * w


# ------------------------------------------------------------ the model

class Problem:
    pass


def station_array(n, value=0.0):
    """Station arrays -4 .. N+4, indexed through .at(s)."""
    return [value] * (n + 10)


def read_nonlinear_entry(rd):
    """Records N1 to N14 of a nonlinear cross section; returns (type, O4)."""
    rd.record('r' * 9)                        # N1
    ntype = rd.record('i' + 'r' * 10)[0]      # N2
    rd.record('r' * 6 + 'i' * 4)              # N3
    rd.record('t')                            # N4
    n5 = rd.record('i' * 5 + 'r' * 5 + 'i')   # N5
    rd.record('i' * 6 + 'r' * 4)              # N6
    for _ in range(n5[4]):                    # N7
        rd.record('r' * 5)
    n8 = rd.record('i' * 5 + 'r' * 7)         # N8
    for _ in range(n8[4]):                    # N9
        rd.record('r' * 5)
    n10 = rd.record('i' * 3 + 'r' * 2)        # N10
    for _ in range(n10[0]):                   # N11
        rd.record('r')
    n12 = rd.record('i' * 7 + 'r' * 4)        # N12
    n13 = rd.record('i' * 4 + 'r' * 2)        # N13
    if n13[2] > 0 and n13[3] > 0:             # N14
        for _ in range(n13[2]):
            rd.record('r')
    return ntype, n12[3]


def read_problem(rd):
    p = Problem()
    p.title = rd.title()
    c = rd.record('i' * 12)
    (p.unit, p.npoints, p.nsect, p.ncross, p.npymod, p.epcode, p.pycode, p.nuser,
     p.stage, p.neiset, p.ntb, p.hinge) = c
    g = rd.record('i' + 'r' * 6 + 'iii')
    p.n, p.h, p.maxdef, p.tol, p.exc, p.width, p.height, p.maxit = g[:8]
    if p.maxit < 0 or p.npoints < 0 or p.nsect < 0:
        raise SystemExit('model: run ends early; not modelled')
    p.points = []
    for _ in range(p.npoints):
        case, st, d, sl = rd.record('iirr')
        p.points.append((case, st, d, sl))
    p.sections = []
    p.cross = {}
    p.mphi = {}
    p.loads, p.restraints, p.tiebacks, p.pressure, p.curves = [], [], [], [], []
    p.group_option, p.pymod_rows = 0, []
    if p.nsect > 0:
        for _ in range(p.nsect):
            top, bot, cs = rd.record('rri')
            p.sections.append((top, bot, cs))
        p.nonlinear = {}
        for k in range(1, p.ncross + 1):
            c1 = rd.record('iiii')
            rd.record('t')
            if c1[3] != 0:
                p.nonlinear[k] = read_nonlinear_entry(rd)
                # a nonlinear section hands no I and E to the stiffness placement
                p.cross[k] = (0.0, 0.0)
                continue
            e1 = rd.record('r' * 8)
            e2 = rd.record('r' * 11 + 'i')
            top_i, top_e = e2[3], e2[8]
            if e2[11] > 0:
                rd.record('r' * 8)
                e4 = rd.record('r' * 11)
                bot_i, bot_e = e4[3], e4[8]
            else:
                bot_i, bot_e = top_i, top_e
            rd.record('iirii')
            rd.record('t')
            if p.unit == 2:
                top_i /= 1.0e12
                bot_i /= 1.0e12
            p.cross[k] = (top_e * top_i, bot_e * bot_i)
        p.user_sets = {}
        if p.neiset > 0:
            rd.record('i')
            for s in range(1, p.neiset + 1):
                (thrust,) = rd.record('r')
                npt = rd.record('ii')[1]
                p.user_sets[s] = [tuple(rd.record('rr')) for _ in range(npt)]
        p.generated = {}
        for k in range(1, p.ncross + 1):
            nthrust = rd.record('ii')[1]
            tables = []
            for _ in range(nthrust):
                rd.record('rr')
                npt = rd.record('ii')[1]
                tables.append([tuple(rd.record('rr')) for _ in range(npt)])
            p.generated[k] = tables
        # the moment-curvature table (moment, curvature per point) of every
        # nonlinear section: type 10 takes user set O4, the others the
        # generated table of their first axial thrust
        p.mphi = {}
        for k, (ntype, o4) in p.nonlinear.items():
            if ntype == 10:
                p.mphi[k] = p.user_sets[o4]
            else:
                p.mphi[k] = p.generated[k][0] if p.generated[k] else []
        (nl,) = rd.record('i')
        for _ in range(nl):
            p.loads.append(rd.record('iiirrr'))
        (nr,) = rd.record('i')
        for _ in range(nr):
            p.restraints.append(rd.record('iiirr'))
        for _ in range(p.ntb):
            p.tiebacks.append(rd.record('rrrrrrr'))
        if p.npymod > 0:
            (p.group_option,) = rd.record('i')
            p.pymod_rows = [tuple(rd.record('rrr')) for _ in range(p.npymod)]
        if p.epcode == 4:
            raise SystemExit('model: the preset curves of EarthPressureCode 4 are not modelled')
        if (p.epcode >= 2 or p.pycode == 2) and p.unit not in (1, 2):
            raise SystemExit('model: generated pressure and curves are modelled for UnitCode 1 and 2 only')
        if p.epcode == 1:
            (npts,) = rd.record('i')
            for _ in range(npts):
                p.pressure.append(rd.record('rr'))
            if p.pycode == 2:
                p.soil = pressure_model.read_table12(rd, p.unit)
                if p.soil.surcharges:
                    raise SystemExit('model: surcharges added to a given diagram are not modelled')
        elif p.epcode >= 2 or p.pycode == 2:
            p.soil = pressure_model.read_table12(rd, p.unit)
    elif p.pycode == 2:
        raise SystemExit('model: generated p-y curves without wall sections are not modelled')
    if p.nuser > 0 and p.pycode <= 2:
        mult = [1.0, 1.0]
        for _ in range(p.nuser):
            st, npt, pm, ym = rd.record('iirr', [None, None] + mult)
            mult = [pm, ym]
            pts = [rd.record('rr') for _ in range(npt)]
            p.curves.append((st, pm, ym, pts))
    (p.cont,) = rd.record('i')
    return p


def support_values(p, tieback_stations, previous):
    """Number of supports and depths of the uppermost and lowest one for the
    apparent-pressure diagrams. Only single-station rows give a depth; the
    load rows come first, then the restraint rows followed by the tie-backs,
    and a later assignment replaces an earlier one. A depth that no row gives
    keeps the previous problem's value (0 in the first problem)."""
    d1, dn = previous
    h = p.h
    loads = [(frm, to) for _, frm, to, _, _, _ in p.loads]
    restraints = [(frm, to) for frm, to, _, _, _ in p.restraints]
    ties = [(st, st) for st in tieback_stations]
    for seq, lasts in ((loads, loads[-1:]), (restraints + ties, restraints[-1:] + ties[-1:])):
        if seq and seq[0][0] == seq[0][1]:
            d1 = seq[0][0] * h
        for frm, to in lasts:
            if frm == to:
                dn = frm * h
    na = len(p.loads) + len(p.restraints) + p.ntb
    return na, d1, dn


class Model:
    def __init__(self, p, supports_before=(0.0, 0.0)):
        self.p = p
        self.supports_before = supports_before
        self.generation = None
        self.curve_generation = None
        self.pressure_table = None
        n = p.n
        self.o = 4  # index offset: station s lives at s + 4
        mk = lambda: station_array(n)
        self.EI, self.Q, self.S, self.T, self.R, self.P = mk(), mk(), mk(), mk(), mk(), mk()
        self.code = [1] * (n + 10)
        self.couples = []
        self.h = p.h
        self.errors = []

    def i(self, s):
        return s + self.o

    # Range rule over one sequence of rows: each row (code, frm, to, values dict).
    def place(self, rows):
        prev = 1
        start = None
        for code, frm, to, vals in rows:
            case = code + 2 * (prev - 1)
            if case == 1:
                self.add_range(frm, to, vals, vals)
            elif case == 2:
                start = (frm, vals)
            elif case in (3, 4):
                self.add_range(start[0], to, start[1], vals)
                if case == 4:
                    start = (to, vals)
            prev = code

    def add_range(self, a, b, va, vb):
        if b < a:
            raise SystemExit('model: stations not in order')
        for name in va:
            arr = getattr(self, name)
            for m in range(b - a + 1):
                if a == b:
                    v = va[name]
                else:
                    v = va[name] + (m / (b - a)) * (vb[name] - va[name])
                arr[self.i(a + m)] += v
        if b > a:
            # the end stations receive -0.5 times their value again
            for name in va:
                arr = getattr(self, name)
                for st, v in ((a, va[name]), (b, vb[name])):
                    arr[self.i(st)] += -0.5 * v

    def build(self):
        p, h = self.p, self.h
        # condition codes from the specified points
        for case, st, d, sl in p.points:
            if case < 2:
                self.code[self.i(st)] = 2
            elif case == 2:
                self.code[self.i(st - 1)] = 3
                self.code[self.i(st + 1)] = 5
            else:
                self.code[self.i(st - 1)] = 3
                self.code[self.i(st)] = 4
                self.code[self.i(st + 1)] = 5
        scale = 12.0 if p.unit == 1 else 1.0
        rows = []
        for top, bot, cs in p.sections:
            eit, eib = p.cross[cs]
            rows.append((2, nint(scale * top / h), 0, {'EI': eit}))
            rows.append((1, 0, nint(scale * bot / h), {'EI': eib}))
        self.place(rows)
        self.section_ei = list(self.EI)
        rows = []
        for k, (code, frm, to, q, t, ax) in enumerate(p.loads, 1):
            rows.append((code, frm, to, {'Q': q, 'T': t, 'P': -ax}))
            if t != 0:
                self.couples.append((frm, t / (2.0 * h)))
        self.place(rows)
        rows = []
        for frm, to, code, s, r in p.restraints:
            rows.append((code, frm, to, {'S': s, 'R': r}))
        self.tb = []
        b = p.width
        for d, a, e, ln, ang, sp, f in p.tiebacks:
            th = ang * PI_F / 180.0
            if p.unit == 1:
                st = nint(12.0 * d / h)
                stb = a * e * math.cos(th) / (12.0 * ln * (12.0 * sp / b))
                qtb = -(b / (12.0 * sp)) * f * math.cos(th)
            else:
                st = nint(d / h)
                stb = a * e * math.cos(th) / ((sp / b) * ln)
                qtb = -(b / sp) * f * math.cos(th)
            self.tb.append((st, stb, qtb, th, d, a, e, ln, ang, sp, f))
            rows.append((1, st, st, {'S': stb, 'Q': qtb, 'R': 0.0}))
        self.place(rows)
        self.supports = support_values(p, [t[0] for t in self.tb], self.supports_before)
        self.attach_pressure()
        self.attach_curves()

    def attach_pressure(self):
        p, h = self.p, self.h
        if p.epcode >= 2 and p.nsect > 0:
            g = pressure_model.Generation(p.soil, p.unit, p.epcode, p.n * h, self.supports)
            g.run()
            if g.stop:
                raise SystemExit('model: the generator stops the run (stop code %s); not modelled' % g.stop)
            z, prs, _, self.pressure_plot = g.read_back(p.exc, h)
            self.generation = g
            self.pressure_table = (z, prs)
            self.distribute(z, prs)
            return
        if p.epcode != 1 or not p.pressure:
            return
        z = [r[0] for r in p.pressure]
        prs = [r[1] * h for r in p.pressure]
        self.pressure_table = (z, prs)
        self.distribute(z, prs)

    def distribute(self, z, prs):
        """Loads on stations 1 .. nint(Z(NP)/h), interpolated between records."""
        h = self.h
        m = nint(z[-1] / h)
        last = 0.0
        for s in range(1, m + 1):
            x = s * h
            val = None
            for i in range(1, len(z)):
                if z[i] == x:
                    val = prs[i]  # a station on a record takes the record's value
                    break
                if z[i] >= x:
                    val = prs[i - 1] + (x - z[i - 1]) * (prs[i] - prs[i - 1]) / (z[i] - z[i - 1])
                    break
            if val is None:
                val = last
            last = val
            self.Q[self.i(s)] += val

    def attach_curves(self):
        p, h = self.p, self.h
        self.curves = []
        if p.pycode == 2:
            # user curves first, then the generated ones, all through the hand-off file
            user = [(st, [(y * ym, pp * pm) for y, pp in pts]) for st, pm, ym, pts in p.curves]
            g = pycurve_model.CurveGeneration(p.soil, p.unit, h, p.n, (p.group_option, p.pymod_rows),
                                              self.pressure_table, user)
            try:
                g.run()
            except pycurve_model.NotModelled as e:
                raise SystemExit('model: curve generation: %s' % e)
            self.curves, self.curve_plot = g.read_back()
            self.curve_generation = g
            p.exc = p.soil.H
            return
        for st, pm, ym, pts in p.curves:
            ys = [y * ym for y, _ in pts]
            ps = [pp * pm * h for _, pp in pts]
            flag = 1 if st * h >= p.exc else 0
            self.curves.append({'Y': ys, 'P': ps, 'start': st, 'end': st, 'cont': flag})

    # ---- EI assignment (elastic sections)
    def assign_ei(self):
        p, h = self.p, self.h
        scale = 12.0 if p.unit == 1 else 1.0
        secs = p.sections

        def cs_of(x):
            if x <= secs[0][0]:
                return secs[0][2]
            if x >= secs[-1][1]:
                return secs[-1][2]
            return next(cs for top, bot, cs in secs if bot >= x)

        for s in range(0, p.n + 1):
            if not secs:
                # a problem without wall sections has no flexural rigidity
                self.EI[self.i(s)] = 0.0
                continue
            x = s * h / scale
            if x <= secs[0][0]:
                v = p.cross[secs[0][2]][0]
            elif x >= secs[-1][1]:
                v = p.cross[secs[-1][2]][1]
            else:
                for top, bot, cs in secs:
                    if bot >= x:
                        eit, eib = p.cross[cs]
                        v = eit + (x - top) / (bot - top) * (eib - eit)
                        break
            chosen = cs_of(x)
            if chosen in p.mphi:
                v = self.secant(p.mphi[chosen], s, self.EI[self.i(s)])
            self.EI[self.i(s)] = v
        if p.hinge == 1 and self.tb:
            for t in self.tb[1:]:
                self.EI[self.i(t[0])] = 0.0

    def secant(self, table, s, previous):
        """Secant stiffness of a moment-curvature table at station s."""
        W, h = self.W, self.h
        phi = abs(W[self.i(s - 1)] - 2.0 * W[self.i(s)] + W[self.i(s + 1)]) / (h * h)
        n = len(table)
        if n == 0 or (n < 2 and phi < table[-1][1]):
            return previous
        if phi <= THRESHOLD_F:
            return table[1][0] / table[1][1]
        if phi >= table[-1][1]:
            return table[-1][0] / table[-1][1]
        for j in range(1, n):
            mj, pj = table[j]
            if pj >= phi:
                m0, p0 = table[j - 1]
                return (m0 + (phi - p0) * (mj - m0) / (pj - p0)) / phi
        return previous

    # ---- linearisation
    @staticmethod
    def tangent(c, y):
        Y, P = c['Y'], c['P']
        npt = len(Y)
        if npt <= 2:
            j = npt - 2
        else:
            j = npt - 2
            for jj in range(0, npt - 1):
                if y <= Y[jj + 1]:
                    j = jj
                    break
        dy = Y[j + 1] - Y[j]
        if dy == 0:
            return 0.0, 0.0, 0.0
        es = -(P[j + 1] - P[j]) / dy
        p0 = P[j] + es * Y[j]
        py = P[j] - es * (y - Y[j])
        return es, p0, py

    def contribute(self, s, w, u, v, frac):
        y = self.W[self.i(s)]
        eu, pu, yu = self.tangent(u, y)
        if v is None:
            es, p0, py = eu, pu, yu
        else:
            ev, pv, yv = self.tangent(v, y)
            es = eu + frac * (ev - eu)
            p0 = pu + frac * (pv - pu)
            py = yu + frac * (yv - yu)
        self.QT[self.i(s)] += w * p0
        self.ST[self.i(s)] += w * es
        self.SOILR[self.i(s)] += w * py / self.h

    def interval(self, u, v, a, b):
        n = self.p.n
        if b < a:
            raise SystemExit('model: curve interval out of order')
        if b == a:
            if a <= n:
                self.contribute(a, 1.0, u, None, 0.0)
            return
        if a >= n:
            return
        top = min(b, n)
        for m in range(0, top - a + 1):
            self.contribute(a + m, 1.0, u, v, m / (b - a))
        self.contribute(a, -0.5, u, v, 0.0)
        self.contribute(a + (top - a), -0.5, u, v, (top - a) / (b - a))

    def linearise(self):
        cs = self.curves
        nc = len(cs)
        k = 0
        while k < nc:
            c = cs[k]
            if not c['cont']:
                self.interval(c, None, c['start'], c['end'])
                k += 1
                continue
            u = k
            a = c['start']
            v = u + 1
            if v >= nc:
                k += 1
                continue
            while True:
                while v < nc and cs[v]['start'] == a and v != u:
                    v += 1
                if v >= nc:
                    k = nc
                    break
                b = cs[v]['end']
                self.interval(cs[u], cs[v], a, b)
                if cs[v]['cont'] and v < nc - 1:
                    u, a, v = v, b, v + 1
                    continue
                k = v + 1
                break

    # ---- solver
    def solve(self):
        p, h = self.p, self.h
        n = p.n
        i = self.i
        EI, R, P, T, QT, ST = self.EI, self.R, self.P, self.T, self.QT, self.ST
        A, B, C, W = self.A, self.B, self.C, self.W
        h2, h3, h2x, qh, hh2 = h * h, h * h * h, 2.0 * h, 0.25 * h, 0.5 * h * h
        ptr = 0
        sv = None
        for s in range(-1, n + 2):
            a = EI[i(s - 1)] - qh * (R[i(s - 1)] + h * P[i(s - 1)])
            b = -2.0 * (EI[i(s - 1)] + EI[i(s)])
            c = (EI[i(s - 1)] + 4.0 * EI[i(s)] + EI[i(s + 1)] + h3 * ST[i(s)]
                 + qh * (h * (P[i(s - 1)] + P[i(s + 1)]) + R[i(s - 1)] + R[i(s + 1)]))
            d = -2.0 * (EI[i(s)] + EI[i(s + 1)])
            e = EI[i(s + 1)] - qh * (R[i(s + 1)] + h * P[i(s + 1)])
            f = h3 * QT[i(s)] - hh2 * (T[i(s - 1)] - T[i(s + 1)])
            D = b + a * A[i(s - 2)]
            E = c + D * A[i(s - 1)] + a * B[i(s - 2)]
            G = -1.0 / E if E != 0 else 0.0
            B[i(s)] = e * G
            A[i(s)] = (d + D * B[i(s - 1)]) * G
            C[i(s)] = (D * C[i(s - 1)] + a * C[i(s - 2)] - f) * G
            code = self.code[i(s)]
            if code == 2 or code == 4:
                A[i(s)] = 0.0
                B[i(s)] = 0.0
                C[i(s)] = p.points[ptr][2]
                if code == 2:
                    ptr += 1
            elif code == 3:
                sv = (A[i(s)], B[i(s)], C[i(s)], G)
                A[i(s)] = 0.0
                B[i(s)] = 1.0
                C[i(s)] = -h2x * p.points[ptr][3]
            elif code == 5:
                ap, bp, cp, gp = sv
                theta = p.points[ptr][3]
                r = G / gp
                k = 1.0 / (1.0 - (bp - 1.0 + A[i(s - 1)] * ap) * r)
                B[i(s)] = B[i(s)] * k
                A[i(s)] = (A[i(s)] + B[i(s - 1)] * ap * r) * k
                C[i(s)] = (C[i(s)] + (h2x * theta + cp + C[i(s - 1)] * ap) * r) * k
                ptr += 1
        W[i(n + 2)] = 0.0
        W[i(n + 3)] = 0.0
        W[i(n + 1)] = A[i(n + 1)] * W[i(n + 2)] + B[i(n + 1)] * W[i(n + 3)] + C[i(n + 1)]
        big, over_tol, over_max = 0.0, 0, 0
        for s in range(n, -1, -1):
            new = A[i(s)] * W[i(s + 1)] + B[i(s)] * W[i(s + 2)] + C[i(s)]
            ch = abs(new - W[i(s)])
            big = max(big, ch)
            if ch > p.tol or ch != ch:
                over_tol += 1
            if abs(new) > p.maxdef:
                over_max += 1
            W[i(s)] = new
        W[i(-1)] = A[i(-1)] * W[i(0)] + B[i(-1)] * W[i(1)] + C[i(-1)]
        return big, over_tol, over_max

    # ---- iteration
    def iterate(self):
        p = self.p
        n = p.n
        i = self.i
        size = n + 10
        self.A, self.B, self.C = [0.0] * size, [0.0] * size, [0.0] * size
        self.W = [0.0] * size
        self.QT, self.ST, self.SOILR = [0.0] * size, [0.0] * size, [0.0] * size
        self.assign_ei()
        W1 = [0.0] * size
        W2 = [0.0] * size
        W3 = [0.0] * size
        self.monitor = []
        osc = 0
        it = 1
        self.outcome = None
        while True:
            for s in range(-1, n + 2):
                self.QT[i(s)] = self.Q[i(s)]
                self.ST[i(s)] = self.S[i(s)]
                self.SOILR[i(s)] = 0.0
            if self.curves:
                self.linearise()
            big, cnt, over = self.solve()
            if p.maxit == 0:
                self.iterations = 0
                self.outcome = 'results'
                return
            self.monitor.append((it, cnt, big, [self.W[i(s)] for s in (1, 2, 3, 4)]))
            self.last_count = cnt
            if over > 0:
                self.iterations = it
                self.outcome = ('exceeded', over)
                return
            cnt2 = sum(1 for s in range(0, n + 1) if abs(self.W[i(s)] - W1[i(s)]) > p.tol)
            if it >= 3 and cnt2 == 0:
                self.iterations = it
                self.outcome = 'results'
                return
            if it > 40:
                if all(abs(self.W[i(s)] - W2[i(s)]) <= p.tol and abs(W1[i(s)] - W3[i(s)]) <= p.tol
                       for s in range(0, n + 1)):
                    if osc == 0:
                        alpha = 0.5
                    else:
                        d = 2
                        for lim, dd in ((2, 2), (6, 4), (14, 8), (30, 16), (62, 32), (126, 64)):
                            if osc <= lim:
                                d = dd
                                break
                        else:
                            d = 64
                        alpha = (osc - d + 1.5) * f32(1.0 / d)
                    for s in range(0, n + 1):
                        self.W[i(s)] = alpha * self.W[i(s)] + (1 - alpha) * W1[i(s)]
                    osc += 1
            for s in range(0, n + 1):
                if it >= 4:
                    W3[i(s)] = W2[i(s)]
                if it >= 3:
                    W2[i(s)] = W1[i(s)]
                W1[i(s)] = self.W[i(s)]
            self.assign_ei()
            it += 1
            if it > p.maxit:
                self.iterations = p.maxit
                self.outcome = 'results' if self.last_count == 0 else 'limit'
                return

    # ---- derived results
    def derive(self):
        p, h = self.p, self.h
        n = p.n
        i = self.i
        W, EI = self.W, self.EI
        W[i(-2)] = 2.0 * W[i(-1)] - W[i(0)]
        W[i(n + 2)] = 2.0 * W[i(n + 1)] - W[i(n)]
        size = n + 10
        M = [0.0] * size
        self.theta, self.V, self.NET = [0.0] * size, [0.0] * size, [0.0] * size
        for k in range(0, n + 3):
            M[i(k)] = EI[i(k)] * (W[i(k - 1)] - 2.0 * W[i(k)] + W[i(k + 1)]) / (h * h)
            s = k - 1
            self.theta[i(s)] = (W[i(s + 1)] - W[i(s - 1)]) / (2.0 * h)
            self.V[i(s)] = (M[i(s + 1)] - M[i(s - 1)]) / (2.0 * h)
            self.NET[i(s)] = (M[i(s - 1)] - 2.0 * M[i(s)] + M[i(s + 1)]) / h
            for j, c in self.couples:
                if j == s:
                    self.V[i(s)] -= c
                if j == s - 1:
                    self.V[i(s)] -= 0.5 * c
                    self.NET[i(s)] += c
                if j == s + 1:
                    self.V[i(s)] -= 0.5 * c
                    self.NET[i(s)] -= c
        self.M = M

    # ---- expected printed numbers
    def expected(self):
        p, h = self.p, self.h
        n = p.n
        i = self.i
        ft = 12.0 if p.unit == 1 else 1.0
        out = {'monitor': [], 'table': [], 'restraint': [], 'tieback': [], 'node': [],
               'plot': [], 'plot_tb': []}
        for it, cnt, big, ws in self.monitor:
            out['monitor'].append([fmt_i(it, 4), fmt_i(cnt, 4), fmt_e1p(big, 12, 3)]
                                  + [fmt_e1p(w, 12, 3) for w in ws])
        if self.outcome != 'results':
            return out
        for s in range(0, n + 1):
            vals = [s * h / ft, self.W[i(s)], self.theta[i(s)], self.M[i(s)], self.V[i(s)],
                    self.SOILR[i(s)], self.NET[i(s)], self.EI[i(s)]]
            out['table'].append([fmt_i(s, 4), fmt_e1p(vals[0], 10, 3)]
                                + [fmt_e1p(v, 12, 3) for v in vals[1:]])
            pv = [s * h, self.W[i(s)], self.M[i(s)], self.V[i(s)], self.NET[i(s)],
                  self.EI[i(s)], self.SOILR[i(s)]]
            out['plot'].append([' ' + fmt_e1p(v, 13, 4) for v in pv])
        for frm, to, code, sv, rv in p.restraints:
            for st in range(frm, to + 1):
                out['restraint'].append([fmt_i(st, 5), fmt_e1p(st * h / ft, 12, 3),
                                         fmt_e1p(sv * self.W[i(st)], 15, 4),
                                         fmt_e1p(rv * self.theta[i(st)], 15, 4)])
        for k, (st, stb, qtb, th, d, a, e, ln, ang, sp, f) in enumerate(self.tb, 1):
            hor = qtb - stb * self.W[i(st)]
            fsta = hor / math.cos(th)
            if p.unit == 1:
                ftb = fsta * sp * 12.0 / p.width
            elif p.unit == 2:
                ftb = fsta * sp / p.width
            else:
                ftb = fsta
            out['tieback'].append([fmt_i(k, 5), fmt_i(st, 5), fmt_e1p(d, 12, 3)]
                                  + [fmt_e1p(v, 15, 4) for v in (hor, fsta, ftb)])
            out['plot_tb'].append([fmt_i(k, 5), fmt_i(st, 5), fmt_e1p(d, 12, 3)]
                                  + [fmt_e1p(v, 15, 4) for v in (sp, a, ang, hor, fsta, ftb, f)])
        for k, (case, st, d, sl) in enumerate(p.points, 1):
            out['node'].append([fmt_i(k, 5), fmt_i(st, 5), fmt_e1p(st * h / ft, 12, 3),
                                fmt_e1p(self.NET[i(st)], 15, 4)])
        return out


# ------------------------------------------------------- engine outputs

def split_fixed(line, widths):
    out, pos = [], 0
    for w in widths:
        out.append(line[pos:pos + w])
        pos += w
    return out


def parse_engine(report, plot, monitor):
    """Collects, per problem, the printed fields that the model predicts."""
    probs = []
    rl = report.split('\n')
    idx = 0
    while idx < len(rl):
        line = rl[idx]
        if line.startswith('     NUMBER OF ITERATIONS : '):
            probs.append({'iterations': line[28:].strip(), 'table': [], 'restraint': [],
                          'tieback': [], 'node': [], 'messages': []})
        elif probs and line.startswith('   ------    ----'):
            j = idx + 1
            while j < len(rl) and rl[j].strip():
                f = split_fixed(rl[j], [2, 4, 2, 10] + [12] * 7)
                probs[-1]['table'].append([f[1], f[3]] + f[4:])
                j += 1
            idx = j
            continue
        elif probs and line.startswith('    -----    ---------'):
            j = idx + 1
            while j < len(rl) and rl[j].strip():
                f = split_fixed(rl[j], [3, 5, 2, 12, 2, 15, 2, 15])
                probs[-1]['restraint'].append([f[1], f[3], f[5], f[7]])
                j += 1
            idx = j
            continue
        elif probs and line.startswith('   -----  -----    --------'):
            j = idx + 1
            key = 'node' if len(line.rstrip()) < 50 else 'tieback'
            while j < len(rl) and rl[j].strip():
                f = split_fixed(rl[j], [1, 5, 2, 5, 2, 12] + [2, 15] * 3)
                vals = [f[1], f[3], f[5], f[7]] + ([f[9], f[11]] if key == 'tieback' else [])
                probs[-1][key].append(vals)
                j += 1
            idx = j
            continue
        elif probs and line.startswith('     ***** '):
            probs[-1]['messages'].append(line)
        idx += 1
    mons, cur, mon_messages = [], None, []
    for line in monitor.split('\n'):
        if line.startswith('    ----    ---------'):
            cur = []
            mons.append(cur)
        elif cur is not None and re.match(r'^   [ \d]{4}      [ \d]{4}      ', line):
            f = split_fixed(line, [3, 4, 6, 4, 6] + [12] * 5)
            cur.append([f[1], f[3]] + f[5:])
        elif cur is not None and line.startswith('     ***** '):
            mon_messages[-1].append(line)
        if line.startswith('    ----    ---------'):
            mon_messages.append([])
    plots = parse_plot_results(plot)
    headers = [l.split() for l in plot.split('\n')
               if re.fullmatch(r' *-?\d+ +-?\d+ +-?\d+ *', l)]
    return probs, (mons, mon_messages), (plots, headers)


def parse_plot_results(plot):
    """Finds every results block: a free-form record (first, K, unit) followed
    by K rows of seven 1PE13.4 fields, the tie-back count and its rows."""
    lines = plot.split('\n')
    blocks = []
    row_re = re.compile(r'^( {1,4}-?\d\.\d{4}E[+-]\d\d){7}$')
    idx = 0
    while idx < len(lines):
        toks = lines[idx].split()
        if (len(toks) == 3 and all(re.fullmatch(r'-?\d+', t) for t in toks)
                and idx + 1 < len(lines) and row_re.match(lines[idx + 1])):
            k = int(toks[1])
            rows = [split_fixed(lines[idx + 1 + r], [14] * 7) for r in range(k)]
            ntb = int(lines[idx + 1 + k].split()[0])
            tbs = []
            for r in range(ntb):
                f = split_fixed(lines[idx + 2 + k + r], [1, 5, 2, 5, 2, 12] + [2, 15] * 7)
                tbs.append([f[1], f[3], f[5]] + [f[x] for x in range(7, 20, 2)])
            blocks.append({'header': toks, 'rows': rows, 'tiebacks': tbs})
            idx += 2 + k + ntb
        else:
            idx += 1
    return blocks


def noise(printed_model, printed_engine, scale):
    """Both values are tiny next to the column's scale: rounding noise at zero."""
    try:
        a, b = float(printed_model), float(printed_engine)
    except ValueError:
        return False
    return max(abs(a), abs(b)) <= 1e-9 * scale


COMPARED = [0]


def compare(label, model_rows, engine_rows, findings, notes):
    if len(model_rows) != len(engine_rows):
        findings.append('%s: %d rows in the model, %d printed' % (label, len(model_rows), len(engine_rows)))
    ncol = max((len(r) for r in model_rows), default=0)
    scales = []
    for c in range(ncol):
        vals = []
        for r in model_rows:
            try:
                vals.append(abs(float(r[c])))
            except (ValueError, IndexError):
                pass
        scales.append(max(vals) if vals else 0.0)
    for r, (mr, er) in enumerate(zip(model_rows, engine_rows)):
        for c, (mv, ev) in enumerate(zip(mr, er)):
            COMPARED[0] += 1
            if mv != ev:
                if noise(mv, ev, scales[c]):
                    notes.append('%s row %d col %d: rounding noise, model %s engine %s (column scale %.3e)'
                                 % (label, r + 1, c + 1, mv.strip(), ev.strip(), scales[c]))
                else:
                    findings.append('%s row %d col %d: model %r engine %r' % (label, r + 1, c + 1, mv, ev))


NUMBER_RE = re.compile(r'-?\d*\.\d+(?:E[+-]\d\d|[+-]\d{3})?|-?\d+')


def last_place(text):
    """One unit in the last printed place of a number as printed."""
    mant = re.match(r'-?(\d*)\.?(\d*)', text).group(2)
    exp = re.search(r'(?:E|(?<=\d))([+-]\d+)$', text) if ('E' in text or text.count('-') + text.count('+') > 1) else None
    e = int(exp.group(1)) if exp else 0
    return 10.0 ** (e - len(mant))


def compare_lines(label, expected, printed, findings, notes):
    """Line by line: layout and every number at its printed precision."""
    nums = [abs(float(t)) for line in expected for t in NUMBER_RE.findall(line)
            if re.fullmatch(r'-?\d*\.\d+(E[+-]\d\d)?', t)]
    scale = max(nums) if nums else 0.0
    if len(printed) < len(expected):
        findings.append('%s: %d lines expected, %d printed' % (label, len(expected), len(printed)))
    for r, (want, got) in enumerate(zip(expected, printed)):
        wn, gn = NUMBER_RE.findall(want), NUMBER_RE.findall(got)
        COMPARED[0] += max(len(wn), 1)
        if want == got:
            continue
        same_layout = NUMBER_RE.sub('#', want) == NUMBER_RE.sub('#', got) and len(wn) == len(gn)
        pairs = [(a, b) for a, b in zip(wn, gn) if a != b] if same_layout else []
        if pairs and all(noise(a, b, scale) for a, b in pairs):
            notes.append('%s line %d: rounding noise, model %r engine %r' % (label, r + 1, want, got))
            continue
        kind = ''
        if pairs and all(abs(float(a) - float(b)) <= 1.0001 * last_place(a) for a, b in pairs):
            kind = ' (last digit)'
        findings.append('%s line %d%s: model %r engine %r' % (label, r + 1, kind, want, got))


def report_chunks(report):
    """The report cut at the control-parameter box that opens every problem."""
    lines = report.split('\n')
    starts = [i for i, l in enumerate(lines) if 'PROGRAM CONTROL PARAMETERS' in l]
    return [lines[a:b] for a, b in zip(starts, starts[1:] + [len(lines)])]


def compare_generation(tag, g, chunk, findings, notes):
    """Every report section of the earth-pressure generation and its echo."""
    for anchor, expected in g.sections:
        label = '%s %s' % (tag, anchor.strip(' *').lower())
        at = [i for i, l in enumerate(chunk) if l == anchor]
        if expected is None:
            if at:
                findings.append('%s: printed, the model expects no such section' % label)
            continue
        if not at:
            findings.append('%s: section missing' % label)
            continue
        if len(at) > 1:
            findings.append('%s: section printed %d times' % (label, len(at)))
        compare_lines(label, expected, chunk[at[0] + 1:at[0] + 1 + len(expected)], findings, notes)
    printed = sum(1 for l in chunk if l == '     Net active pressure is negative.')
    if printed != (1 if g.net_warning else 0):
        findings.append('%s: net-pressure warning printed %d times, model expects %d'
                        % (tag, printed, 1 if g.net_warning else 0))


E103 = re.compile(r'^ *-?0?\.\d{3}(?:E[+-]\d\d|[+-]\d{3})$')


def parse_pressure_blocks(plot):
    """Every pressure block: a record with the row count C followed by C rows
    of eight E10.3 fields."""
    lines = plot.split('\n')
    blocks, idx = [], 0
    while idx < len(lines) - 1:
        toks = lines[idx].split()
        row = split_fixed(lines[idx + 1], [12] * 8)
        if (len(toks) == 1 and re.fullmatch(r'\d+', toks[0]) and int(toks[0]) > 0
                and all(E103.match(f) for f in row)):
            c = int(toks[0])
            blocks.append([split_fixed(lines[idx + 1 + r], [12] * 8)
                           for r in range(c) if idx + 1 + r < len(lines)])
            idx += 1 + c
        else:
            idx += 1
    return blocks


CURVE_TOKEN = re.compile(r'^(?:-?\d*\.\d+(?:[ED][+-]\d\d|[+-]\d{3})?|-----|\*+)$')


def numeric_line(line):
    toks = line.split()
    return bool(toks) and all(CURVE_TOKEN.match(t) for t in toks)


def region(chunk, start, stops):
    """The lines after the first line containing `start`, up to the first
    line that contains one of `stops` (None when `start` is missing)."""
    at = next((i for i, l in enumerate(chunk) if start in l), None)
    if at is None:
        return None
    out = []
    for line in chunk[at + 1:]:
        if any(s in line for s in stops):
            break
        out.append(line)
    return out


def curve_report_lines(lines):
    """The lines of the curve sections that carry numbers, and the markers
    that tell the sides apart, as (kind, text)."""
    out = []
    for line in lines:
        st = line.strip()
        if st == 'RESULTS' or 'INPUTTED' in line or line.startswith('     *****'):
            break
        if 'AT THE EXCAVATION SIDE' in line or 'AT THE BACKFILL SIDE' in line:
            out.append(('side', st))
        elif 'DEPTH-EXCAVATION SIDE' in line:
            out.append(('rock', 'DEPTH-EXCAVATION SIDE'))
        elif 'DEPTH-BACKFILL SIDE' in line:
            out.append(('rock', 'DEPTH-BACKFILL SIDE'))
        elif 'P-Multiplier' in line:
            out.append(('mult', line))
        elif st.startswith('**** WARNING'):
            out.append(('warning', '**** WARNING ****'))
        elif numeric_line(line):
            out.append(('num', line))
    return out


def tokens_text(line):
    return ' '.join(line.split())


def compare_curve_report(tag, g, chunk, findings, notes):
    """The soil echo and every parameter, point and multiplier line of the
    generated curves. Lines whose columns the requirements fix completely
    (point rows, unit-weight rows, reduction rows) are compared as printed,
    the others number by number."""
    e = g.echo
    echo = region(chunk, 'SOIL LAYERS AND STRENGTH DATA', ['P-Y CURVES DATA'])
    if echo is None:
        findings.append('%s: soil echo of the curve generation missing' % tag)
        return
    want, got = [], []
    surface = [l for l in echo if 'X AT THE SURFACE OF EXCAVATION SIDE' in l]
    want.append(tokens_text(e['surface']))
    got.append(tokens_text(surface[0]) if surface else '(missing)')
    count = [l for l in echo if 'LAYER(S) OF SOIL' in l]
    want.append(e['count'] + ' LAYER(S) OF SOIL')
    got.append(tokens_text(count[0]) if count else '(missing)')
    layers = region(echo, 'LAYER(S) OF SOIL', ['DISTRIBUTION OF EFFECTIVE']) or []
    want.append(' '.join(e['layers']))
    got.append(' '.join(t for l in layers for t in l.split()))
    compare_lines(tag + ' soil echo', want, got, findings, notes)
    uw = region(echo, 'DISTRIBUTION OF EFFECTIVE UNIT WEIGHT', ['DISTRIBUTION OF STRENGTH']) or []
    sp = region(echo, 'DISTRIBUTION OF STRENGTH', ['REDUCTION FACTORS']) or []
    for label, part, cnt, rows, exact in (('unit weights', uw, e['uw_count'], e['uw_rows'], True),
                                          ('strength', sp, e['sp_count'], e['sp_rows'], False)):
        head = [l for l in echo if ('DISTRIBUTION OF EFFECTIVE' if label == 'unit weights'
                                    else 'DISTRIBUTION OF STRENGTH') in l]
        toks = ' '.join(head + part[:3]).split()
        printed_count = toks[toks.index('POINTS') - 1] if 'POINTS' in toks else '(missing)'
        if printed_count != cnt:
            findings.append('%s %s: %s points in the model, %s printed' % (tag, label, cnt, printed_count))
        printed = [l for l in part if numeric_line(l)]
        if not exact:
            rows, printed = [tokens_text(r) for r in rows], [tokens_text(r) for r in printed]
        compare_lines('%s %s' % (tag, label), rows, printed, findings, notes)
        if len(printed) > len(rows):
            findings.append('%s %s: %d rows printed, model expects %d' % (tag, label, len(printed), len(rows)))
    red = region(echo, 'REDUCTION FACTORS FOR CLOSELY-SPACED WALL ELEMENTS', ['P-Y CURVES DATA'])
    if e['reduction'] is None:
        if red is not None:
            findings.append('%s: reduction-factor table printed, the model expects none' % tag)
    elif red is None:
        findings.append('%s: reduction-factor table missing' % tag)
    else:
        compare_lines(tag + ' reduction factors', e['reduction'], [l for l in red if numeric_line(l)],
                      findings, notes)
    curves = region(chunk, 'P-Y CURVES DATA', ['INPUTTED  SOIL RESISTANCE'])
    if curves is None:
        findings.append('%s: P-Y CURVES DATA missing' % tag)
        return
    printed = curve_report_lines(curves)
    expected = [('num' if k in ('value', 'point') else k, t, x) for k, t, x in g.curve_lines]
    n = min(len(printed), len(expected))
    for i in range(n):
        if printed[i][0] != expected[i][0] or (printed[i][0] in ('side', 'rock') and printed[i][1] != expected[i][1]):
            findings.append('%s curve report line %d: model expects %s %r, printed %s %r'
                            % (tag, i + 1, expected[i][0], expected[i][1], printed[i][0], printed[i][1]))
            n = i
            break
    if len(printed) != len(expected):
        findings.append('%s curve report: %d lines with numbers or markers in the model, %d printed'
                        % (tag, len(expected), len(printed)))
    want = [t if x else tokens_text(t) for _, t, x in expected[:n]]
    got = [printed[i][1] if expected[i][2] else tokens_text(printed[i][1]) for i in range(n)]
    compare_lines(tag + ' curve report', want, got, findings, notes)


def compare_curve_plot(tag, m, plot_lines, cursor, findings):
    """The plot-file curve block of a problem with generated curves; returns
    the position after it."""
    blk = m.curve_plot
    unit, nc = blk[0][1]
    formatted = not m.p.curves

    def head_text(item):
        kind, (a, b) = item
        if kind == 'curve' and formatted:
            return ' ' + pressure_model.fmt_f(a, 10, 2) + ' ' + fmt_i(b, 5)
        return None

    first = blk[1]
    for i in range(cursor, len(plot_lines) - 1):
        if plot_lines[i].split() != [str(unit), str(nc)]:
            continue
        nxt = plot_lines[i + 1]
        want = head_text(first)
        if (want is not None and nxt == want) or (want is None and len(nxt.split()) == 2):
            break
    else:
        findings.append('%s: curve block (%d, %d) not found in the plot file' % (tag, unit, nc))
        return cursor
    pos = i + 1
    for r, item in enumerate(blk[1:], 1):
        if pos >= len(plot_lines):
            findings.append('%s plot curve block: ends after %d records' % (tag, r))
            return pos
        line = plot_lines[pos]
        pos += 1
        COMPARED[0] += 2
        want = head_text(item)
        if want is not None:
            if line != want:
                findings.append('%s plot curve block record %d: model %r engine %r' % (tag, r + 1, want, line))
            continue
        toks = line.split()
        try:
            vals = [float(t) for t in toks]
        except ValueError:
            vals = []
        if len(vals) != 2 or vals[0] != item[1][0] or vals[1] != item[1][1]:
            findings.append('%s plot curve block record %d: model %r engine %r'
                            % (tag, r + 1, '%r %r' % item[1], line))
    return pos


def outcome_messages(m):
    """The outcome lines that replace the results tables."""
    if m.outcome == 'limit':
        return ['     ***** MAXIMUM NUMBER OF ITERATIONS  REACHED *****',
                '     ***** SOLUTION NOT CLOSED WITHIN SPECIFIED TOLERANCE *****']
    if isinstance(m.outcome, tuple):
        return ['     ***** MAX ALLOWABLE DEFLECTION EXCEEDED AT ***%s  *** STATIONS *****'
                % fmt_i(m.outcome[1], 4)]
    return []


def main(argv):
    if len(argv) == 3:
        stem = os.path.splitext(os.path.basename(argv[1]))[0]
        rpt, plt, mon = (os.path.join(argv[2], stem + e) for e in ('.rpt', '.plt', '.mon'))
    elif len(argv) == 5:
        rpt, plt, mon = argv[2:5]
    else:
        print(__doc__)
        return 2
    text = open(argv[1]).read()
    rd = Reader(text)
    problems = []
    while True:
        p = read_problem(rd)
        problems.append(p)
        if p.cont == 0 or p.cont == p.stage:
            break
    # the silt heading carries a code-page byte (the phi sign): read bytes as they are
    report, plot, monitor = (open(f, encoding='latin-1').read() for f in (rpt, plt, mon))
    eprobs, (emons, emon_messages), (eplots, eheaders) = parse_engine(report, plot, monitor)
    if len(eheaders) != len(problems):
        findings_pre = ['plot: %d results-block headers for %d problems' % (len(eheaders), len(problems))]
    else:
        findings_pre = []
    findings, notes = findings_pre, []
    if len(eprobs) != len(problems):
        findings.append('report: %d RESULTS sections for %d problems' % (len(eprobs), len(problems)))
    plot_idx = 0
    chunks = report_chunks(report)
    pressure_blocks = parse_pressure_blocks(plot)
    pressure_idx = 0
    slope_warnings = 0
    supports = (0.0, 0.0)
    plot_lines = plot.split('\n')
    curve_cursor = 0
    for k, p in enumerate(problems):
        m = Model(p, supports)
        m.build()
        supports = m.supports[1:]
        m.iterate()
        tag = 'problem %d' % (k + 1)
        g = m.generation
        if g is not None:
            slope_warnings += g.slope_warnings
            if k < len(chunks):
                compare_generation(tag, g, chunks[k], findings, notes)
            else:
                findings.append('%s: no report section for the problem' % tag)
            if pressure_idx < len(pressure_blocks):
                compare(tag + ' plot pressure block', m.pressure_plot, pressure_blocks[pressure_idx],
                        findings, notes)
            else:
                findings.append('%s: no pressure block in the plot file' % tag)
        cg = m.curve_generation
        if cg is not None:
            if k < len(chunks):
                compare_curve_report(tag, cg, chunks[k], findings, notes)
            curve_cursor = compare_curve_plot(tag, m, plot_lines, curve_cursor, findings)
        # every problem with a pressure diagram writes one block; a given
        # diagram without points writes only its count 0, which the parser skips
        if p.nsect > 0 and (p.epcode >= 2 or (p.epcode == 1 and p.pressure)):
            pressure_idx += 1
        exp = m.expected() if m.outcome != 'results' else (m.derive() or m.expected())
        if k < len(emons):
            compare(tag + ' monitor', exp['monitor'], emons[k], findings, notes)
        want_msgs = outcome_messages(m)
        if k < len(emon_messages) and emon_messages[k] != want_msgs:
            findings.append('%s monitor messages: model %r engine %r' % (tag, want_msgs, emon_messages[k]))
        if k < len(eheaders):
            first = 2 if (p.cont == 9 and k + 1 < len(problems)) else p.stage
            want = ([str(first), str(p.n + 1), str(p.unit)] if m.outcome == 'results'
                    else ['0', '0', str(p.unit)])
            if eheaders[k] != want:
                findings.append('%s plot header: model %s engine %s' % (tag, want, eheaders[k]))
        if k >= len(eprobs):
            continue
        ep = eprobs[k]
        if ep['messages'] != want_msgs:
            findings.append('%s report messages: model %r engine %r' % (tag, want_msgs, ep['messages']))
        if ep['iterations'] != str(m.iterations):
            findings.append('%s: iterations model %d engine %s' % (tag, m.iterations, ep['iterations']))
        print('%s: %s after %d iterations' % (tag, m.outcome, m.iterations))
        for key in ('table', 'restraint', 'tieback', 'node'):
            compare('%s %s' % (tag, key), exp[key], ep[key], findings, notes)
        if m.outcome == 'results':
            if plot_idx < len(eplots):
                blk = eplots[plot_idx]
                plot_idx += 1
                first = 2 if (p.cont == 9 and k + 1 < len(problems)) else p.stage
                want = [str(first), str(p.n + 1), str(p.unit)]
                if blk['header'] != want:
                    findings.append('%s plot header: model %s engine %s' % (tag, want, blk['header']))
                compare(tag + ' plot rows', exp['plot'], blk['rows'], findings, notes)
                compare(tag + ' plot tie-backs', exp['plot_tb'], blk['tiebacks'], findings, notes)
            else:
                findings.append('%s: no results block in the plot file' % tag)
    printed_warnings = sum(1 for l in monitor.split('\n')
                           if l.startswith('THE BACKFILL SLOPE ANGLE SHOULD BE LESS THAN'))
    if printed_warnings != slope_warnings:
        findings.append('monitor: %d backfill-slope warnings, model expects %d'
                        % (printed_warnings, slope_warnings))
    for n in notes:
        print('note:', n)
    for f in findings:
        print('FINDING:', f)
    print('%d printed fields compared, %d findings, %d noise notes'
          % (COMPARED[0], len(findings), len(notes)))
    return 1 if findings else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
