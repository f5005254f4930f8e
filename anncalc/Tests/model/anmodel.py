#!/usr/bin/env python3
"""A model of the annuity valuation of one contract, written apart from the engine, that makes the golden file
of the engine's golden test.

    anmodel.py fixture.txt cases.txt golden.txt

fixture.txt holds the product data of the fixture AN.dat (its sections) and the case's short-term rates;
cases.txt the fixture contracts. For each contract the model writes its present values, its solved amount and
a few places of its columns, one "case name value" line each.
"""
import datetime
import math
import sys

RADIX = 1000000.0
MONTHS = 1465
FIXED_MONTH_DAYS = [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]


# ------------------------------------------------------------------------------------------------ input files
def sections(path):
    out, name = {}, None
    for line in open(path):
        line = line.rstrip("\n")
        if line.startswith("//") or not line.strip():
            continue
        if line.startswith("["):
            name = line.strip("[]")
            out[name] = []
        else:
            out[name].append(line)
    return out


def product_data(path):
    s = sections(path)
    data = {"mort": {}, "mortsex": {}, "scale": {}, "aqx": [], "mortadj": [], "rateadj": [], "param": {}}
    for row in s["Mort"]:
        f = row.split(",")
        data["mort"][f[0]] = (f[1].split(), [float(v) for v in f[2:]])
        for sex in f[1].split():
            data["mortsex"][(f[0], sex)] = [float(v) for v in f[2:]]
    for row in s["Scale"]:
        f = row.split(",")
        data["scale"][f[0]] = [float(v) for v in f[2:]]
    for row in s["AQXMod"]:
        f = row.split(",")
        data["aqx"].append((int(f[1]), [float(v) for v in f[4:]], f[0]))
    for row in s["MortAdj"]:
        f = row.split(",")
        data["mortadj"].append((f[1].split(), f[2], int(f[3]), f[4], f[5], f[0].split(), f[6]))
    for row in s["RateAdj"]:
        f = row.split(",")
        lo, hi = (int(v) for v in f[4].split("-"))
        data["rateadj"].append((int(f[0]), f[1], f[3].split(), [float(v) for v in f[5:9]], lo, hi))
    data["tc"] = [float(v) for v in s["RateAdjTC"][0].split(",")[1:]]
    data["n"] = len(data["mort"]["GM"][1])
    for row in s["Param"]:
        k, v = row.split("=")
        data["param"][k.strip()] = v.strip()
    data["short"] = [float(v) for v in s["ShortTerm"][0].split(",")]
    return data


def sample_product_data(path):
    """The sample installation's AN.dat: "#T length name" sections of comma-separated rows; tables by name and
    sex, the lookups by source, band and age; no short-term rates in the case (they are all 0)."""
    s, name = {}, None
    for line in open(path):
        line = line.rstrip("\n")
        if line.startswith("#T "):
            name = line.split()[2]
            s[name] = []
        elif line.startswith("#END") or line.startswith("PLENORA"):
            name = None
        elif name and line.strip() and not line.startswith("//"):
            s[name].append(line)
    data = {"mort": {}, "mortsex": {}, "scale": {}, "aqx": [], "mortadj": [], "rateadj": [], "param": {}}
    for row in s["Mort"]:
        f = row.split(",")
        data["mort"][f[0]] = ([f[1]], [float(v) for v in f[2:]])
        data["mortsex"][(f[0], f[1])] = [float(v) for v in f[2:]]
    for row in s["Scale"]:
        f = row.split(",")
        data["scale"][f[0]] = [float(v) for v in f[2:]]
    for row in s["AQXMod"]:
        f = row.split(",")
        data["aqx"].append((int(f[1]), [float(v) for v in f[4:]], f[0]))
    for row in s["MortAdj"]:
        f = row.split(",")
        data["mortadj"].append((f[1].split(), f[2], int(f[3]), f[4], f[5], f[0].split(), f[6]))
    for row in s["RateAdj"]:
        f = row.split(",")
        lo, hi = (int(v) for v in f[4].split("-"))
        data["rateadj"].append((int(f[0]), f[1], f[3].split(), [float(v) for v in f[5:9]], lo, hi))
    for row in s["RateAdjTC"]:
        f = row.split(",")
        if "NRG" in f[0].split():
            data["tc"] = [float(v) for v in f[1:]]
    data["bands"] = [tuple(float(v) for v in row.split(",")) for row in s["Band"]]
    for row in s["Param"]:
        k, v = row.split("=")
        data["param"][k.strip()] = v.strip()
    data["short"] = [0.0] * 30
    data["n"] = len(data["mortsex"][("IAM83", "Male")])
    return data


def band_of(data, amount):
    for i, (lo, hi) in enumerate(data["bands"]):
        if lo <= amount <= hi:
            return i + 1
    raise ValueError("no band for %r" % amount)


def cases(path):
    out, order, name = {}, [], None
    for line in open(path):
        line = line.strip()
        if not line or line.startswith("//"):
            continue
        if line.startswith("["):
            name = line.strip("[]")
            out[name] = dict(out.get("defaults", {}))
            if name != "defaults":
                order.append(name)
        else:
            k, v = line.split("=")
            out[name][k.strip()] = v.strip()
    return [(n, out[n]) for n in order]


def date(text):
    y, m, d = (int(p) for p in text.split("-"))
    return datetime.date(y, m, d)


def numbers(text):
    return [float(v) for v in text.split(",")]


def round2(x):
    return math.floor((x + 0.005 + 1e-8) * 100) / 100


# ---------------------------------------------------------------------------------------------------- dates
def calendar_difference(later, earlier):
    """Years and months of later - earlier, February always 28 days."""
    sign = 1
    if (later.year, later.month, later.day) < (earlier.year, earlier.month, earlier.day):
        later, earlier, sign = earlier, later, -1
    borrow = 0
    if later.day < earlier.day and later.day != FIXED_MONTH_DAYS[later.month - 1]:
        borrow = 1
    months = later.month - earlier.month - borrow
    years = later.year - earlier.year
    if months < 0:
        months += 12
        years -= 1
    return sign * years, sign * months


def leap_days(a, b):
    lo, hi = min(a, b), max(a, b)
    n = 0
    for y in range(lo.year, hi.year + 1):
        if y % 4 == 0 and (y % 100 != 0 or y % 400 == 0):
            d = datetime.date(y, 2, 29)
            if lo <= d <= hi:
                n += 1
    return n


def days_without_leap(a, b):
    d = (b - a).days
    if d > 0:
        d -= leap_days(a, b)
    elif d < 0:
        d += leap_days(a, b)
    return d


def whole_months(a, b):
    months = (b.year - a.year) * 12 + b.month - a.month
    if b.day < a.day:
        months -= 1
    return months


def add_months(d, months):
    m = d.month - 1 + months
    y, m = d.year + m // 12, m % 12 + 1
    last = [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31][m - 1]
    return datetime.date(y, m, min(d.day, last))


# ---------------------------------------------------------------------------------------------------- model
class Contract:
    def __init__(self, data, c):
        self.data, self.c = data, c
        g = lambda k: c[k]
        self.kind = int(g("kind"))
        self.mode = int(g("mode"))
        self.per = {1: 12, 2: 6, 3: 3, 4: 1}.get(self.mode, 0)
        self.premium_date = date(g("premium_date"))
        self.commencement = date(g("commencement"))
        self.joint = self.kind == 8
        self.lives = [(date(g("birth1")), int(g("sex1")))]
        if self.joint:
            self.lives.append((date(g("birth2")), int(g("sex2"))))
        self.G = int(g("guarantee_years")) * 12 + int(g("guarantee_months"))
        self.C = int(g("term_years")) * 12 + int(g("term_months"))
        self.certain = self.C != 0
        self.r = numbers(g("rates"))
        self.L = [int(v) for v in numbers(g("steps"))]
        self.variable = g("variable") == "1"
        self.limit = int(g("short_term_limit"))
        self.n = data["n"]
        self.group_band = 1
        self.structured = c.get("structured", "0") == "1"
        self.source = "SST" if self.structured else "NRG"

    # ---- mortality basis of a life
    def tables(self, sex_code):
        sex = "Female" if sex_code == 2 else "Male"
        for sexes, mort, year, s1, s2, sources, mod in self.data["mortadj"]:
            if (sex in sexes or "Distinct" in sexes) and self.source in sources:
                def place(values):
                    return [0.0] + values[:121] + [0.0] * (121 - min(len(values), 121))
                self.mod = mod
                values = self.data["mortsex"].get((mort, sex)) or self.data["mort"][mort][1]
                return place(values), place(self.data["scale"][s1]), place(self.data["scale"][s2]), year

    def columns(self, life):
        birth, sex = self.lives[life]
        years, months = calendar_difference(self.premium_date, birth)
        age = years
        l, s1, s2, base_year = self.tables(sex)
        n = self.n
        E = max(self.premium_date.year - base_year, 0)
        q = [0.0] * 130
        for x in range(age, n + 1):
            k = x - age
            if l[x] == 0 or x + 1 > n:
                q[k + 1] = 1.0
            else:
                q[k + 1] = (1 - l[x + 1] / l[x]) * (1 - s1[x]) ** E * (1 - s2[x]) ** k
        f = months / 12.0
        count = n - age + 1
        qf = [0.0] * 130
        for k in range(1, count + 1):
            qf[k] = 1.0 if q[k] == 1.0 else (1 - f) * q[k] + f * q[k + 1]
        aqx = [v for band, v, name in self.data["aqx"] if band == self.band and name == self.mod][0]
        for k in range(1, len(aqx) + 1):
            if qf[k] != 1.0:
                qf[k] = min(qf[k] * aqx[k - 1], 1.0)
        ly = [0.0] * 130
        ly[1] = RADIX
        for k in range(2, count + 1):
            ly[k] = ly[k - 1] * (1 - qf[k - 1])
        surv = [0.0] * (MONTHS + 40)
        for y in range(1, count + 1):
            for m in range(1, 13):
                i = (y - 1) * 12 + m
                if i <= MONTHS:
                    surv[i] = ly[y] - ((m - 1) / 12.0) * (ly[y] - ly[y + 1])
        return {"age": age, "months": months, "years": years, "surv": surv}

    def payable(self, col):
        D, G = self.D, self.G
        Ip = self.I if self.kind == 1 else 0
        p = list(col["surv"])
        last = min((self.n - col["age"] + 2) * 12, MONTHS)
        for m in range(last + 1, len(p)):
            p[m] = 0.0
        if self.structured:
            # A structured settlement counts its guarantee certain from the purchase.
            for m in range(1, min(D + G, last) + 1):
                p[m] = col["surv"][1]
        elif G > 0 and (not self.joint or D + G >= 0):
            frozen = col["surv"][max(D - Ip, 0) + 1]
            for m in range(max(D - Ip, 1) + 1, min(D + G, last) + 1):
                p[m] = frozen
        return p

    def rate_adjustment(self, life, column):
        birth, sex = self.lives[life]
        sexes = "Female" if sex == 2 else "Male"
        age = self.cols[life]["years"]
        for band, product, rsexes, adj, lo, hi in self.data["rateadj"]:
            if band == self.band and product == self.product and (sexes in rsexes or "ALL" in rsexes) and \
                    lo <= age <= hi:
                return adj[column]

    def blend(self, a, b):
        x1, x2 = self.cols[0]["years"], self.cols[1]["years"]
        if self.lives[0][1] == 2:
            x1 -= 3
        if self.lives[1][1] == 2:
            x2 -= 3
        w = min(min(abs(x1 - x2) * 2 / 100.0, 1.0) + 0.5, 1.0)
        v = w * a + (1 - w) * b if x1 > x2 else (1 - w) * a + w * b
        R = float(self.c["reduction"])
        if int(self.c["reduction_kind"]) != 1 and R != 0:
            return a + (1 - R) * (b - v)
        return (1 - R) * (a + b) - (1 - 2 * R) * v

    def adjustment(self, column):
        a = self.rate_adjustment(0, column)
        return self.blend(a, self.rate_adjustment(1, column)) if self.joint else a

    # ---- interest
    def accumulation(self, rates, t0, t1):
        """Product of (1 + rate) over [t0, t1) by the steps."""
        bounds = [0, self.L[0], self.L[0] + self.L[1], self.L[0] + self.L[1] + self.L[2], 1e9]
        p = 1.0
        for i in range(4):
            lo, hi = max(t0, bounds[i]), min(t1, bounds[i + 1])
            if hi > lo:
                p *= (1 + rates[i]) ** (hi - lo)
        return p

    def value(self):
        c = self.c
        # The group's band applies to life annuities of non-registered funds; every other contract is in band 1.
        self.band = self.group_band if self.kind in (1, 8) and not self.certain else 1
        self.D = 12 * calendar_difference(self.commencement, self.premium_date)[0] + \
            calendar_difference(self.commencement, self.premium_date)[1]
        D, G = self.D, self.G
        bridge = c["bridge"] == "1"
        bridge_start = date(c["bridge_start"])
        self.I = whole_months(bridge_start, self.commencement) if bridge else 0
        I = self.I
        Ip = I if self.kind == 1 else 0
        self.cols = [self.columns(i) for i in range(len(self.lives))]
        n = self.n
        counts = []
        for col in self.cols:
            k = G if self.kind == 3 else (n - col["age"]) * 12 + 25 - D
            counts.append(min(k, self.C) if self.certain else k)
        K = min(counts)
        longest = max(counts)
        pays = [self.payable(col) for col in self.cols]
        l1 = self.cols[0]["surv"]
        p1 = pays[0]

        # Contract term and the product class.
        def term_end(months_total, start):
            return add_months(start, months_total - self.per)
        if self.kind == 3:
            end = term_end(G, self.commencement)
            T = whole_months(self.premium_date, end)
            term_from_commencement = whole_months(self.commencement, end)
        elif self.certain:
            end = term_end(self.C, self.commencement)
            T = whole_months(self.premium_date, end)
            term_from_commencement = whole_months(self.commencement, end)
        else:
            T = 9999999
            term_from_commencement = K
        if self.kind in (1, 8) and not self.certain:
            self.product = "LTLife"
        else:
            self.product = "LTTemp" if term_from_commencement // 12 > self.limit else "ST"
        ty = max(T // 12, 1)
        r = list(self.r)
        L = list(self.L)
        tc = self.kind in (3, 5)
        tc_adj = self.data["tc"][min(max(ty, 1), len(self.data["tc"])) - 1] if tc else 0.0
        if T < (self.limit + 1) * 12:
            r[0] = self.adjustment(0) + self.data["short"][min(ty, 30) - 1] / 100 + tc_adj
        elif tc:
            r[0] = float(c["ltc_rate"]) + tc_adj
        else:
            r[0] = self.r[0] + (0.0 if self.structured else self.adjustment(0))
        L[0] = int(c["ltc_step"]) if tc else self.L[0]
        self.r, self.L = r, L

        # Payment times.
        base = bridge_start if bridge and self.kind != 3 else self.commencement
        d = days_without_leap(self.premium_date, base)
        youngest = min(col["age"] for col in self.cols)
        M = K if self.kind == 3 else ((n - youngest) + 2 + (abs(D) + 12) // 12) * 12
        M = min(max(M, 2), MONTHS)
        t = [0.0] * (MONTHS + 40)
        for m in range(1, M + 1):
            t[m] = max((m - 1) / 12.0 + d / 365.0, 0.0)
        t2 = [0.0] * (MONTHS + 40)
        if self.variable:
            if d <= 30:
                t2[1], t2[2] = 0.0, d / 365.0
            else:
                t2[1] = d / 365.0 - 1 / 12.0
                t2[2] = t2[1] + 1 / 12.0
            for m in range(3, M + 1):
                t2[m] = t2[m - 1] + 1 / 12.0
        idx_start = int(c["indexation_start"])
        if idx_start == 6:
            year = self.premium_date.year + (1 if self.premium_date.month == 12 else 0)
        else:
            year = self.commencement.year + (1 if self.commencement.month == 12 and self.premium_date.month == 12
                                             and self.premium_date.year == self.commencement.year else 0)
        yf = max(days_without_leap(self.premium_date, datetime.date(year, 1, 1)) / 365.0, 0.0)
        disc = [0.0] * (MONTHS + 40)
        for m in range(1, M + 1):
            disc[m] = 1 / self.accumulation(r, 0, t[m])
        whole = [0.0] * (MONTHS + 40)
        for m in range(1, min((n - youngest + 2) * 12, MONTHS) + 1):
            whole[m] = 1 / self.accumulation(r, 0, (m - 1) / 12.0)
        plain = list(r)
        pricing = list(r)
        if self.variable:
            rate = self.adjustment(3) + float(c["assumed_interest"])
            plain = [rate] * 4
            pricing = [rate] * 4
        times = t2 if self.variable else t
        pdisc = [0.0] * (MONTHS + 40)
        for m in range(1, M + 1):
            tt = times[m]
            pdisc[m] = 1 / (self.accumulation(plain, 0, min(tt, yf)) * self.accumulation(pricing, min(tt, yf), tt))

        # Net rates and accumulation.
        Y = min(max(ty if self.kind == 3 else n - youngest + 2, 1), 122)
        inflation = float(self.data["param"]["InflationFactor"].split(",")[1])
        F = [0.0, 1.0]
        for y in range(1, Y):
            step = r[0] if y <= L[0] else r[1] if y <= L[0] + L[1] else r[2] if y <= L[0] + L[1] + L[2] else r[3]
            F.append(F[-1] * (1 + max(step - inflation, 0.0)))
        acc = lambda m: F[min((m - 1) // 12 + 1, Y)] if m >= 1 else 0.0

        # First increase month and the index factors.
        kind_idx = int(c["indexation_kind"])
        if self.variable:
            S = 0
        elif idx_start == 2:
            S = 13 if D > 0 else 13 + abs(D)
        elif idx_start == 3:
            S = 12 * (max(-D, 0) // 12) + 14 - self.commencement.month
        elif idx_start == 4:
            fi = date(c["first_increase"])
            S = (fi.year - self.commencement.year) * 12 - self.commencement.month + fi.month + 1 + \
                (1 if fi.day > self.commencement.day else 0)
        else:
            S = 14 - self.commencement.month if kind_idx in (3, 4) else 0
        rate_inc = float(c["increase_rate"])
        index = [0.0] * (MONTHS + 40)
        for m in range(0, min(M, MONTHS) + 13):
            index[m] = 1.0
            if not self.variable and kind_idx == 2 and m >= S:
                j = (m - S) // 12 + 1
                index[m] = (1 + rate_inc) ** j if c["compound"] == "1" else 1 + j * rate_inc

        # Payment schedule and charges.
        sched = longest if self.joint else K
        if self.kind == 1:
            sched += I
        ind = [0.0] * (MONTHS + 40)
        charge = [0.0] * (MONTHS + 40)
        for m in range(1, min(sched, MONTHS) + 1):
            if self.per and (m - 1) % self.per == 0:
                ind[m] = 1.0
                charge[m] = float(c["annuity_charge"])

        def at(col, i):
            return col[i] if 1 <= i < len(col) else 0.0

        def pr(m):  # payable over survivors(1), months before the first count as the first
            return at(p1, max(m, 1)) / l1[1]

        # Joint columns.
        if self.joint:
            l2 = self.cols[1]["surv"]
            older = max(col["age"] for col in self.cols)
            l12 = [0.0] * (MONTHS + 40)
            for m in range(1, min((n - older) * 12 + 25, MONTHS) + 1):
                l12[m] = l1[m] * l2[m]
            sp = [0.0] * (MONTHS + 40)
            R = float(c["reduction"])
            rk = int(c["reduction_kind"])

            def after(m, b):
                ra = lambda l: l[m] / l[b] if l[b] else 0.0
                if R == 1.0:
                    return ra(l1) if rk == 2 else ra(l12)
                return ra(l1) + ra(l2) - ra(l12)
            last = min(longest if D < 0 else D + longest, MONTHS)
            both = l12[D + 1] / l12[1]
            for m in range(1, last + 1):
                if m <= D:
                    sp[m] = l1[m] / l1[1] + l2[m] / l2[1] - l12[m] / l12[1]
                elif m <= D + G:
                    sp[m] = both
                else:
                    sp[m] = both * after(m, D + 1)

        # Charges.
        c_rate = lambda k: float(c[k])
        V_pre = V_ves = 0.0
        if t[1] > 1:
            Yd = (D - 1) // 12 if self.joint else (D - I) // 12 if self.kind == 1 else D // 12
            for y in range(1, Yd + 1):
                s = sp[12 * y + 1] if self.joint else pr(12 * y + 1)
                V_pre += acc(12 * y + 1) * c_rate("pre_vesting") / self.accumulation(r, 0, y) * s
            if self.joint:
                s = l1[D + 1] / l1[1] + l2[D + 1] / l2[1] - l12[D + 1] / l12[1]
                V_ves = acc(D + 1) * c_rate("vesting") * disc[1] * s
            else:
                V_ves = acc(D - I + 1) * c_rate("vesting") * disc[1] * pr(D - I + 1)
        Kfix = c_rate("special") + c_rate("fee") + V_ves + V_pre
        A_add = 0.0
        if self.joint:
            for m in range(1, longest + 1):
                A_add += at(charge, m) * acc(D + m) * at(disc, m) * at(sp, D + m)
        else:
            for m in range(1, K + I + 1):
                A_add += at(charge, m) * acc(D - Ip + m) * at(disc, m) * pr(D - Ip + m)

        # Deferral death benefit.
        g388 = c_rate("growth")
        delta = 0.0
        # A structured settlement has no deferral death benefit (but for its life cash refund).
        if D >= 0 and not (self.structured and (self.joint or c["life_cash_refund"] != "1")):
            if self.joint:
                q = [(col["surv"][1] - col["surv"][1 + D]) / col["surv"][1] for col in self.cols]
                delta = (q[0] + q[1] - q[0] * q[1]) * ((1 + g388) ** (D / 12.0) if self.variable else 1.0)
            elif self.variable:
                delta = (l1[1] - l1[max(1 + D - I, 1)]) * (1 + g388) ** (D / 12.0) / l1[1]
            else:
                b = c_rate("refund_rate") if c["life_cash_refund"] == "1" else c_rate("death_benefit_rate")
                for m in range(1, D - I + 1):
                    delta += (l1[m] - l1[m + 1]) * self.growth(m, b) / l1[1]

        # Trailers.
        eps = eps_j = 0.0
        if self.variable:
            ct = (c_rate("trailer") + c_rate("trailer_override")) / 12
            if self.joint:
                eps = ct * sum(at(whole, m) * at(sp, m) for m in range(1, longest + D + 1))
                eps_j = ct * sum(at(whole, D + m) * at(sp, D + m) for m in range(1, longest + 1))
            else:
                eps = ct * sum(pr(m) * at(whole, m) for m in range(1, K + D + 1))

        # Annuity factor.
        w = [pdisc[m] * ind[m] * index[m] for m in range(len(ind))]
        out = {}
        if not self.joint:
            a = 0.0
            for m in range(1, K + 1):
                a += index[m] * at(ind, Ip + m) * at(pdisc, Ip + m) * pr(D + m)
        else:
            J = l12[D + 1] / l12[1]
            l2 = self.cols[1]["surv"]

            def one(l, count, certain):
                return sum(at(w, m) * (J if m <= certain else J * at(l, D + m) / l[D + 1]) for m in range(1, count + 1))

            def two(certain):
                return sum(at(w, m) * (J if m <= certain else at(l12, D + m) / l12[1]) for m in range(1, K + 1))
            a1, a2, a12 = one(l1, counts[0], G), one(l2, counts[1], G), two(G)
            form = int(c["reduction_form"])
            ar1 = one(l1, counts[0], 0) if form != 1 else 0.0
            ar2 = two(0) if form != 1 else 0.0
            R = float(c["reduction"])
            if rk != 2:
                a = (1 - R) * (a1 + a2) - (1 - 2 * R) * a12 if form == 1 else R * ar2 + (1 - R) * (a1 + a2 - a12)
            else:
                a = (1 - R) * (a2 - a12) + a1 if form == 1 else R * ar1 + (1 - R) * (a2 + a1 - a12)
            out.update(a1=a1, a2=a2, a12=a12, a_r1=ar1, a_r2=ar2)

        # Integration amounts and the bridge.
        pac = float(self.data["param"]["AnnuityCharge"].split(",")[2]) + \
            float(self.data["param"]["AnnuityCharge"].split(",")[3]) / 12
        ints = []
        int_months = [0, 0, 0]
        birth = self.lives[0][0]
        for amount, age in zip(numbers(c["integration_amounts"]), numbers(c["integration_ages"])):
            j = len(ints)
            if amount < 0.1:
                ints.append(0.0)
                continue
            mj = max((birth.year + int(age) - self.commencement.year) * 12 - self.commencement.month +
                     birth.month + 1, 0)
            S_ = E_ = 0.0
            for m in range(1, mj + 1):
                b1 = max(pac - charge[m], 0.0)
                b2 = max(pac - charge[m] - b1, 0.0)
                b3 = max(pac - charge[m] - b1 - b2, 0.0)
                bal = [b1, b2, b3][j]
                S_ += pr(D + m) * at(disc, I + m)
                E_ += acc(D + m) * bal * at(disc, I + m) * pr(D + m)
            ints.append(round2(amount * S_ + E_))
            int_months[j] = mj
        B = 0.0
        if bridge:
            B = round2(sum(ind[m] * c_rate("bridge_amount") * disc[m] * pr(D - I + m) for m in range(1, I + 1)))

        # Bands.
        f, W = self.bands()
        margin = c_rate("margin")

        def net(P, cm):
            total, below = 0.0, 0.0
            for i in range(6):
                total += (f[i] - cm) * min(max(P - below, 0.0), W[i])
                below += W[i]
            return total + (f[6] - cm) * max(P - below, 0.0)

        def invert(Rq, e, cm):
            ff = [x - cm for x in f]
            P = Rq / (ff[0] - e)
            k, top = 0, W[0]
            while P > top and k < 6:
                k += 1
                P = (Rq + sum((ff[k] - ff[j]) * W[j] for j in range(k))) / (ff[k] - e)
                top += W[k]
            return P

        Lsum = sum(ints)
        L = Lsum + (B if self.kind == 1 else 0.0)
        Ffix = Kfix + A_add
        refund = c["life_cash_refund"] == "1"
        if refund:
            b = c_rate("refund_rate")
            wts, paid, grow, total = [0.0], [0.0], [0.0], 0.0
            for m in range(1, K + 1):
                wts.append((at(l1, D + m) - at(l1, D + m + 1)) * at(pdisc, I + m) / l1[1])
                total += at(ind, I + m) * index[m]
                paid.append(total)
                grow.append(1.0 if m < D else (1 + b) ** ((m - 0.5) / 12))

            def X_of(P, u):
                return sum(max(P * grow[m] - u * paid[m], 0.0) * wts[m] for m in range(1, K + 1))
        X = 0.0
        if c["premium_given"] == "1":
            Pg = float(c["premium"])
            gp = round2((1 - float(c["variable_share"])) * Pg)
            P = Pg - gp if self.variable else gp
            N = net(P, margin)

            def income(X):
                if not self.joint:
                    return (N - delta * P - eps * P - Ffix - L - X) / a
                return (1 - delta) * (N - eps * P - L - Ffix - delta / (1 - delta) * (eps_j * P + A_add)) / a
            u = income(0.0)
            if refund:
                for _ in range(100):
                    X = X_of(P, u)
                    nxt = income(X)
                    done = abs(nxt - u) <= 0.001
                    u = nxt
                    if done:
                        break
            out["income"] = round2(u)
            out["premium"] = P
        else:
            u = float(c["income"])
            share = delta / (1 - delta) if self.joint else 0.0
            e = eps_j * share + eps if self.joint else eps + delta
            Rq = Kfix + A_add + L + u * a + (A_add + u * a) * share if self.joint else Kfix + A_add + L + u * a
            out["premium"] = round2(invert(Rq, e, margin))
            out["income"] = u
        out.update(a=a, delta=delta, K=Kfix, A_add=A_add, V_pre=V_pre, V_ves=V_ves, epsilon=eps, epsilon_j=eps_j,
                   L1=ints[0], L2=ints[1], L3=ints[2], B=B, X=X, r1=r[0], D=D, K_months=K)
        self.kept = dict(t=t, index=index, counts=counts, K=K, longest=longest, p1=p1, ints=ints,
                         int_months=int_months, a=a, A_add=A_add, delta=delta, I=I,
                         l12=l12 if self.joint else None)
        for m in (1, 2, 13, 60, 121):
            out["payable_%d" % m] = p1[m]
            out["discount_%d" % m] = disc[m]
            out["pricing_%d" % m] = pdisc[m]
            out["index_%d" % m] = index[m]
            out["accumulation_%d" % m] = acc(m)
        return out

    def growth(self, k, b):
        t = (k - 0.5) / 12
        L1, L2, L3 = self.L
        parts = [min(t, L1), min(max(t - L1, 0), L2), min(max(t - L1 - L2, 0), L3), max(t - L1 - L2 - L3, 0)]
        h = 1.0
        for i in range(4):
            h *= ((1 + b) / (1 + self.r[i])) ** parts[i]
        return h

    def bands(self):
        c = self.c
        rates = numbers(c["commission_rates"]) + [0.0, 0.0]
        widths = numbers(c["commission_widths"]) + [999999999.0] * 3
        o = numbers(c["override_rates"])
        s = numbers(c["override_widths"]) + [0.0]
        T = [s[0], s[0] + s[1], s[0] + s[1] + s[2]]
        for th in T:
            start = 0.0
            for i in range(len(widths)):
                end = start + widths[i]
                if widths[i] and start < th < end:
                    rates.insert(i + 1, rates[i])
                    widths[i:i + 1] = [th - start, end - th]
                    break
                start = end
        rates, widths = rates[:7], widths[:7]
        end = 0.0
        for i in range(7):
            end += widths[i]
            if 0 < end <= T[0]:
                rates[i] += o[0]
            elif T[0] < end <= T[1]:
                rates[i] += o[1]
            elif end > T[1]:
                rates[i] += o[2]
        return [1 - x for x in rates], widths


# ------------------------------------------------------------------------------------------- tax schedules
def stepped(r, L, t, s):
    """The discount factor of time t after s months elapsed, over the step lengths still ahead."""
    y = s / 12.0
    d1 = max(L[0] - y, 0.0)
    d2 = max(L[1] - max(y - L[0], 0.0), 0.0)
    d3 = max(L[2] - max(y - L[0] - L[1], 0.0), 0.0)
    if r[1] == r[2] == r[3]:
        if d1 == 0:
            return (1 + r[1]) ** -t
        f = (1 + r[0]) ** -min(t, d1)
        if t > d1:
            f *= (1 + r[1]) ** -(t - d1)
        return f
    a = min(t, d1)
    b = min(max(t - d1, 0.0), d2)
    c = min(max(t - d1 - d2, 0.0), d3)
    e = max(t - d1 - d2 - d3, 0.0)
    return (1 + r[0]) ** -a * (1 + r[1]) ** -b * (1 + r[2]) ** -c * (1 + r[3]) ** -e


def discount_column(r, L, times, s, n):
    """Factors of months 1 ... n (less the months past the first year of s); 0 after them."""
    if s > 12:
        n -= s - 12
    v = [0.0] * (MONTHS + 40)
    for k in range(1, max(n, 0) + 1):
        v[k] = stepped(r, L, times[k], s)
    return v


def cut_day(y, m, d):
    if m in (4, 6, 9, 11):
        return min(d, 30)
    if m == 2:
        return min(d, 29 if y % 4 == 0 else 28)
    return d


def months_between(a, b):
    years, months = calendar_difference(b, a)
    return years * 12 + months


def expected_term(model):
    """The taxation expected term of a single-life contract (kinds 1 and 3): the guarantee plus the probability of
    surviving it times the expectation of life at its end, on the taxation table by calendar age."""
    c = model.c
    name = model.data["param"]["TaxationMortality"].split(",")[0]
    values = model.data["mort"][name][1]
    N = len(values)
    l = lambda k: values[k - 1] if 1 <= k <= N else 0.0
    start = date(c["bridge_start"]) if float(c["bridge_amount"]) > 0 else model.commencement
    y = start.year - model.lives[0][0].year
    S = model.G
    m = int(y * 12 + S)
    x = m // 12
    f = m / 12.0 - x
    Ty, Tm = int(c["term_years"]), int(c["term_months"])
    certain = Ty != 0 or Tm != 0
    if model.kind == 3 and not certain:
        Ty, Tm = int(c["guarantee_years"]), int(c["guarantee_months"])
    C = Ty * 12 + Tm if model.kind == 3 or certain else 0
    if C >= 1:
        n = int((C - S) / 12)
        g = (C - S) / 12.0 - n
        L0 = (1 - g) * l(x + n) + g * l(x + n + 1)
        L1 = (1 - g) * l(x + n + 1) + g * l(x + n + 2)
        e0 = (g * L0 + sum(l(x + i) for i in range(1, n + 1))) / l(x)
        e1 = (g * L1 + sum(l(x + i) for i in range(2, n + 2))) / l(x + 1)
    else:
        e0 = sum(l(i) for i in range(x + 1, N + 1)) / l(x)
        e1 = sum(l(i) for i in range(x + 2, N + 1)) / l(x + 1)
    if model.kind != 3:
        e0 += 0.5
        e1 += 0.5
    lf = (1 - f) * l(x) + f * l(x + 1)
    E = ((1 - f) * e0 + f * e1) * lf / l(y) + S / 12.0
    if certain:
        E = min(E, model.kept["K"] / 12.0)
    return E


def schedule(model, values):
    """The payment schedule of the solved contract and its accrual tax rows (not prescribed)."""
    c, kept = model.c, model.kept
    D, G, I = model.D, model.G, kept["I"]
    per = model.per
    joint = model.joint
    A = round2(values["income"])
    Pm = round2(float(c["premium"]) if c["premium_given"] == "1" else values["premium"])
    rho = float(c["refund_rate"]) if c["life_cash_refund"] == "1" else float(c["death_benefit_rate"])
    bridge_amount = float(c["bridge_amount"])
    bridge_start = date(c["bridge_start"])
    Dp = max(D, 0)
    count = max(kept["counts"]) if joint else kept["K"]
    T = min(Dp + count, MONTHS + 12)
    index = kept["index"]

    def at(col, i):
        return col[i] if 1 <= i < len(col) else 0.0
    # Monthly part.
    base = [0.0] * (MONTHS + 40)
    for k in range(1, T + 1):
        base[k] = A if per and (k - 1) % per == 0 else 0.0
    indexed = [0.0] * (MONTHS + 40)
    integ = [0.0] * (MONTHS + 40)
    cash = [0.0] * (MONTHS + 40)
    bridge = [0.0] * (MONTHS + 40)
    amounts = numbers(c["integration_amounts"])
    for k in range(max(D, 0) + 1, T + 1):
        j = k - Dp
        due = sum(amounts[i] for i in range(3) if k <= Dp + kept["int_months"][i])
        pay = base[j] * at(index, j) if base[j] > 0 else 0.0
        indexed[k] = round2(pay)
        integ[k] = due
        cash[k] = round2(pay + due)
    B = months_between(model.premium_date, bridge_start) if I > 0 else 0
    if I > 0:
        for k in range(B + 1, B + I + 1):
            if k >= 1 and per and (k - B - 1) % per == 0:
                cash[k] += bridge_amount
                bridge[k] = bridge_amount
    F = 13 - model.premium_date.month + (abs(D) if D < 0 else 0) - \
        (1 if model.commencement.day < model.premium_date.day else 0)
    totals = [0.0] * 110
    for k in range(1, T + 1):
        y = 0 if k <= F else (k - F - 1) // 12 + 1
        if y < 110:
            totals[y] += indexed[k] + bridge[k] + integ[k]
    out = {"year_total_%d" % y: totals[y] for y in (0, 1, 2, 10)}
    out["year_totals"] = sum(totals)
    if joint:
        # The cash holds the payments and the bridge; the integration amounts are a column of their own.
        cash = [indexed[k] + bridge[k] for k in range(len(indexed))]
        X = list(integ)
    else:
        X = [0.0] * (MONTHS + 40)

    # Tax part.
    n_table = model.n
    M1 = min((n_table + 1 - model.cols[0]["age"]) * 12, MONTHS + 12)
    M = M1
    if joint:
        M = max(M1, min((n_table + 1 - model.cols[1]["age"]) * 12, MONTHS + 12))
    h = -D if D < 0 else 0
    MG = Dp + G
    t = kept["t"]
    E0 = max(D, 0) if joint else max(D - I, 0)
    times = [0.0] * (MONTHS + 40)
    for k in range(1, M + 1):
        times[k] = 0.0 if k <= E0 else at(t, k - E0)
    v = discount_column(model.r, model.L, times, 0, M)
    l1 = list(model.cols[0]["surv"]) + [0.0] * 40
    den = lambda x: x if x > 1 else 1.0
    x = c
    Yn, Mn = int(x["term_years"]), int(x["term_months"])
    if Yn == 0 and Mn == 0:
        Yn, Mn = int(x["guarantee_years"]), int(x["guarantee_months"])
    certain = int(x["term_years"]) >= 1 or int(x["term_months"]) >= 1 or model.kind == 3
    Yc = model.commencement.year + Yn + (1 if model.commencement.month - 1 + Mn > 12 else 0)
    Ye = Yc + 1
    pd = model.premium_date
    Y = pd.year - (1 if (pd.month, pd.day) == (1, 1) else 0)
    first_year = Y + 1
    prescribed = c["prescribed"] == "1"
    assert not (prescribed and joint), "the prescribed fixture contracts are single-life"
    C = Pm - 0.0
    Tx = 0.0
    rows = []
    last = 0
    pay_date = bridge_start if bridge_amount > 0 else model.commencement
    py, pmn, pdd = pay_date.year, pay_date.month, pay_date.day
    ay, am, ad = pd.year, pd.month, pd.day

    def move_dates():
        nonlocal py, pmn, ay
        if bridge_amount > 0:
            pmn = bridge_start.month
        ny = ay + 1
        if (py, pmn, pdd) < (ny, am, ad):
            py, pmn = ny, am + (1 if pdd < ad else 0)
            if pmn > 12:
                pmn, py = pmn - 12, py + 1
        ay = ny
        payment = datetime.date(py, pmn, cut_day(py, pmn, pdd))
        return days_without_leap(datetime.date(ay, am, ad), payment)

    if not joint:
        p1 = kept["p1"]
        S = [0.0] * (MONTHS + 40)
        for k in range(1, M1 + 1):
            S[k] = at(p1, max(k - h, 1)) / den(p1[1])
        V = sum(at(cash, k) * v[k] * S[k] for k in range(1, M1 + 1))
        Vg = sum(at(cash, k) * v[k] for k in range(1, MG + 1))
        P = sum(round2(at(cash, k)) for k in range(1, h + 13))
        MGn = (l1[1] / den(l1[13]) - 1) * (V - Vg) if P > 0 else 0.0
        prem = round2(float(c["premium"]) if c["premium_given"] == "1" else values["premium"])
        AcP = lambda m: prem * (1 + rho) ** ((m - 1) / 12.0 + 1 / 24.0) if 1 <= m <= D - I else 0.0
        n = h
        K = B if I > 0 else D
        MGr = MG
        cycle = 0
        cm = model.commencement.month
        if prescribed:
            E = expected_term(model)
            out["expected_term"] = E
            ppy = 12 // per
            Yc -= 1
            mL = cm - 1 + Mn
            if mL > 12:
                mL -= 12
            nL = sum(1 for mm in range(1, mL + 1) if (mm - cm) % per == 0)
            if nL:
                Yc += 1
            Ye = Yc if certain else model.lives[0][0].year + 105
            first_prescribed = True
        while len(rows) < 105:
            cycle += 1
            n += 12
            if prescribed and not Y + 1 < model.commencement.year:
                # A prescribed cycle: the level amount Q a year on the cost the accrual left.
                if cycle == 1:
                    Y = max(model.commencement.year, pd.year) - 1
                    first_year = Y + 1
                if first_prescribed:
                    C += Tx
                    Q = ppy * A - C / E
                    out["prescribed_taxable"] = max(Q, 0.0)
                    mm = (13 - pd.month - D - (1 if model.commencement.day < pd.day else 0)) if D < 0 else 13 - cm
                    mm = min(mm, kept["K"])
                    p = -(-mm // (12 // ppy))
                    paid, taxed = p * A, p * Q / ppy
                    first_prescribed = False
                elif (model.kind == 3 or certain) and Y + 1 >= Yc:
                    paid, taxed = (nL * A, nL * Q / ppy) if nL else (ppy * A, Q)
                else:
                    paid, taxed = ppy * A, Q
                rows.append(max(taxed, 0.0))
                Y += 1
                if Y >= Ye:
                    break
                continue
            Y += 1
            R = max(max(D - I, 0) - n, 0)
            days = move_dates()
            t1 = max(days, 0) / 365.0
            for k in range(1, M1 + 1):
                l1[k] = l1[k + 12]
            K = max(K - 12, 0)
            MGr = max(MGr - (12 + (h if cycle == 1 else 0)), 0)
            for k in range(1, M1 + 1):
                if k <= max(K, 1):
                    S[k] = l1[k]
                elif k <= MGr:
                    S[k] = l1[K + 1] if I == 0 or G != 0 else l1[k]
                else:
                    S[k] = l1[k]
            S1 = den(S[1])
            for k in range(1, M1 + 1):
                times[k] = 0.0 if k <= K else t1 + (k - K - 1) / 12.0
            v = discount_column(model.r, model.L, times, n, M1)
            V = sum(at(cash, k + n) * v[k] * S[k] / S1 for k in range(1, M1 + 1))
            DB = 0.0
            if R > 0:
                DB = sum(AcP(k + n) * stepped(model.r, model.L, (k - 0.5) / 12.0, n) * (l1[k] - l1[k + 1]) / den(l1[1])
                         for k in range(1, K + 1))
            Vg = sum(at(cash, k + n) * v[k] for k in range(1, MGr + 1))
            C = C + MGn + max(Tx, 0.0) - P
            Tx = round2(V + DB - C) if V + DB - C > 0 else 0.0
            P = sum(round2(at(cash, k + n)) for k in range(1, 13))
            MGn = (l1[1] / den(l1[13]) - 1) * (V - Vg) if P != 0 else 0.0
            rows.append(Tx)
            if Tx > 0:
                last = Y
            if not prescribed and ((Y >= Ye) if certain else not (l1[13] > 0)):
                break
    else:
        l2 = list(model.cols[1]["surv"]) + [0.0] * 40
        l12 = kept["l12"]
        # Joint payable survivors: both alive, the guarantee certain from the commencement.
        Jc = [0.0] * (MONTHS + 80)
        for k in range(1, min(D + kept["K"], MONTHS + 12) + 1):
            Jc[k] = at(l12, k)
            if max(D, 1) + 1 <= k <= D + G:
                Jc[k] = at(l12, max(D, 0) + 1)
        R = float(c["reduction"])
        rk, form = int(c["reduction_kind"]), int(c["reduction_form"])
        a, A_add, delta = kept["a"], kept["A_add"], kept["delta"]
        Xd = (A * a + A_add) / (1 - delta) if D > 0 else 0.0
        assert sum(kept["ints"]) == 0, "the joint fixture contracts carry no integration amounts"

        def values_of(K, MGr, n, lag):
            jK = Jc[K + 1] / den(Jc[1])
            r = dict(V1=0.0, V2=0.0, Vj=0.0, W1=0.0, Wj=0.0, VX=0.0, Vg=0.0, VgX=0.0)
            for k in range(1, M + 1):
                cv = at(cash, k + n) * v[k]
                xv = at(X, k + n) * v[k]
                j = max(k - lag, 1)
                if K < k <= MGr:
                    r["V1"] += cv * jK
                    r["V2"] += cv * jK
                    r["Vj"] += cv * jK
                    r["VX"] += xv * l1[K + 1] / den(l1[1])
                elif k > MGr and k > K:
                    r["V1"] += cv * jK * l1[j] / den(l1[K + 1])
                    r["V2"] += cv * jK * l2[j] / den(l2[K + 1])
                    r["Vj"] += cv * Jc[j] / den(Jc[1])
                    r["VX"] += xv * l1[j] / den(l1[1])
                r["W1"] += cv * jK * l1[j] / den(l1[K + 1])
                r["Wj"] += cv * Jc[j] / den(Jc[1])
                if k <= MGr:
                    r["Vg"] += cv
                    r["VgX"] += xv
            return r

        def gains(r, P, PX):
            p1, p2, pj = l1[13] / l1[1], l2[13] / l2[1], Jc[13] / Jc[1]
            # A life without survivors a year ahead ends the schedule: its gain is never used.
            g_ = lambda p, x: (1 - p) * x / p if p > 0 else 0.0
            G1, G2, Gj = g_(p1, r["V1"] - r["Vg"]), g_(p2, r["V2"] - r["Vg"]), g_(pj, r["Vj"] - r["Vg"])
            H1, Hj = g_(p1, r["W1"]), g_(pj, r["Wj"])
            if rk == 2:
                g = G1 + (1 - R) * G2 - (1 - R) * Gj if form == 1 else R * H1 + (1 - R) * (G1 + G2 - Gj)
            else:
                g = (1 - R) * (G1 + G2) - (1 - 2 * R) * Gj if form == 1 else R * Hj + (1 - R) * (G1 + G2 - Gj)
            return (g if P != 0 else 0.0), (g_(p1, r["VX"] - r["VgX"]) if PX != 0 else 0.0)

        start = values_of(Dp, MG, 0, h)
        P = sum(round2(at(cash, k)) for k in range(1, h + 13))
        PX = sum(round2(at(X, k)) for k in range(1, h + 13))
        MGn, MGX = gains(start, P, PX)
        n = h
        K = D
        MGr = MG
        cycle = 0
        while len(rows) < 105:
            cycle += 1
            n += 12
            Y += 1
            days = move_dates()
            t1 = max(days, 0) / 365.0
            for col in (l1, l2, Jc):
                for k in range(1, M + 1):
                    col[k] = col[k + 12]
            K = max(K - 12, 0)
            MGr = max(MGr - (12 + (h if cycle == 1 else 0)), 0)
            for k in range(1, M + 1):
                times[k] = 0.0 if k <= K else t1 + (k - K - 1) / 12.0
            v = discount_column(model.r, model.L, times, n, M)
            r = values_of(K, MGr, n, 0)
            if rk == 2:
                Vc = r["V1"] + (1 - R) * r["V2"] - (1 - R) * r["Vj"] if form == 1 else \
                    R * r["W1"] + (1 - R) * (r["V1"] + r["V2"] - r["Vj"])
            else:
                Vc = (1 - R) * (r["V1"] + r["V2"]) - (1 - 2 * R) * r["Vj"] if form == 1 else \
                    R * r["Wj"] + (1 - R) * (r["V1"] + r["V2"] - r["Vj"])
            q1 = (l1[1] - l1[K + 1]) / l1[1]
            q2 = (l2[1] - l2[K + 1]) / l2[1]
            V = Vc + (q1 + q2 - q1 * q2) * Xd + r["VX"]
            C = C + MGn + MGX + max(Tx, 0.0) - P - PX
            Tx = round2(V - C) if V - C > 0 else 0.0
            P = sum(round2(at(cash, k + n)) for k in range(1, 13))
            PX = sum(round2(at(X, k + n)) for k in range(1, 13))
            MGn, MGX = gains(r, P, PX)
            rows.append(Tx)
            if Tx > 0:
                last = Y
            # Ends once either life has less than one survivor a year ahead (the ratios lose their sense below).
            if (Y >= Ye) if certain else not (l1[13] >= 1.0 and l2[13] >= 1.0):
                break
    if prescribed:
        last = Ye
    for i, tx in enumerate(rows):
        out["tax_%03d" % i] = tx
    out["tax_rows"] = len(rows)
    out["tax_last"] = last
    out["tax_first_year"] = first_year
    january = (pd.month, pd.day) == (1, 1)
    out["tax_years"] = last - pd.year + (1 if prescribed or january else 0)
    return out


def search(data, c):
    """The installment refund: the guarantee whose payments return the premium, by secant steps."""
    per = {1: 12, 2: 6, 3: 3, 4: 1}[int(c["mode"])]

    def trial(G):
        model = Contract(data, c)
        model.G = G
        values = model.value()
        paid = 0.0
        for m in range(1, G + 1):
            if (m - 1) % per == 0:
                paid += 1.0
        return values, values["premium"] - values["income"] * paid
    G1 = 84
    values, V1 = trial(G1)
    G2 = 156
    steps = 1
    while True:
        values, V2 = trial(G2)
        values["guarantee"] = G2
        if V2 == V1:
            return values
        G = per * math.trunc((G1 - (G1 - G2) * V1 / (V1 - V2)) / per + 1)
        if G == G2:
            return values
        G1, V1 = G2, V2
        steps += 1
        if G > int(c["guarantee_max"]) or G < int(c["guarantee_min"]) or steps > 10:
            values, _ = trial(0)
            values["guarantee"] = 0
            return values
        G2 = G


def sample_cases(an_dat, cases_path, out_path):
    """The sample quotations as the loop runs them: premium given, the bands searched (all bands 3 when the
    premium is in band 3, else 2; a group whose annual income falls in band 1 runs again in band 1), then the
    contract's schedule."""
    data = sample_product_data(an_dat)
    with open(out_path, "w") as out:
        for name, c in cases(cases_path):
            premium = float(c["premium"])
            band = 1 if c.get("structured", "0") == "1" else 3 if band_of(data, premium) == 3 else 2
            def run(band):
                model = Contract(data, c)
                model.group_band = band
                return model, model.value()
            model, values = run(band)
            per = {1: 12, 2: 6, 3: 3, 4: 1}[int(c["mode"])]
            if band == 2 and band_of(data, values["income"] * 12 / per) == 1:
                band = 1
                model, values = run(band)
            values["band"] = band
            if not model.structured:  # a structured settlement keeps no tax columns
                values.update(schedule(model, values))
            for key in sorted(values):
                out.write("%s %s %.17g\n" % (name, key, values[key]))


def main():
    if sys.argv[1] == "--samples":
        sample_cases(sys.argv[2], sys.argv[3], sys.argv[4])
        return
    data = product_data(sys.argv[1])
    with open(sys.argv[3], "w") as out:
        for name, c in cases(sys.argv[2]):
            if c["installment_refund"] == "1":
                values = search(data, c)
            else:
                model = Contract(data, c)
                values = model.value()
                # The loop builds the schedule of a solved contract without a variable portion.
                if float(c["variable_share"]) == 0:
                    values.update(schedule(model, values))
            for key in sorted(values):
                out.write("%s %s %.17g\n" % (name, key, values[key]))


if __name__ == "__main__":
    main()
