#!/usr/bin/env python3
"""A model of the retirement-income-fund projection, written apart from the engine, that makes the golden files
of the engine's tests.

    rrifmodel.py RRIF.src ratedist.src PLAN.xml... OUTFOLDER

For each plan it writes NAME.csv (the projection at rate shift 0, in the engine's CSV form), NAME.m.csv and
NAME.p.csv (shifts -0.01 and +0.01) and NAME.xml (the plan in its dump form). A plan whose projection fails
gets NAME.err holding the failure text instead of its CSV files. The plan data is read from the readable
sources themselves, not from the built data files.
"""
import datetime
import math
import os
import sys
import xml.etree.ElementTree as ET

# ---------------------------------------------------------------------------------------------------- dates

def days_in_month(y, m):
    if m == 12:
        return 31
    return (datetime.date(y, m + 1, 1) - datetime.date(y, m, 1)).days


class Day:
    """A schedule date: it remembers the day of the month it was made with and aims at it on every move by
    years and months."""

    def __init__(self, y, m, d, kept=None):
        self.kept = d if kept is None else kept
        self.y, self.m = y, m
        self.d = min(d, days_in_month(y, m))

    def ordinal(self):
        return datetime.date(self.y, self.m, self.d).toordinal()

    def add(self, years, months, days):
        r = Day(self.y, self.m, self.d, self.kept)
        if years or months:
            idx = r.y * 12 + (r.m - 1) + years * 12 + months
            y, m = divmod(idx, 12)
            r = Day(y, m + 1, r.kept, r.kept)
        if days:
            dt = datetime.date.fromordinal(r.ordinal() + days)
            r = Day(dt.year, dt.month, dt.day)
        return r

    def __lt__(self, o): return self.ordinal() < o.ordinal()
    def __le__(self, o): return self.ordinal() <= o.ordinal()
    def __gt__(self, o): return self.ordinal() > o.ordinal()
    def __eq__(self, o): return self.ordinal() == o.ordinal()
    def __ne__(self, o): return self.ordinal() != o.ordinal()


def days_between(a, b):
    return b.ordinal() - a.ordinal()

# ---------------------------------------------------------------------------------------------- roundings

def cents_down(v): return math.floor((v + 1e-8) / 0.01) * 0.01
def cents_round(v): return math.floor((v + 0.005 + 1e-8) / 0.01) * 0.01
def r12(v): return math.floor((v + 0.06 + 1e-8) / 0.12) * 0.12
def down_to(v, step): return math.floor((v + 1e-8) / step) * step

# ---------------------------------------------------------------------------------------------- plan data

def read_sections(path):
    sections, name = {}, None
    for line in open(path, encoding="latin-1").read().split("\n"):
        if line.startswith("#"):
            continue
        if line.startswith("[[") and line.endswith("]]"):
            name = line[2:-2]
            sections[name] = []
            continue
        if name is not None:
            sections[name].append(line)
    return sections


def data_lines(lines):
    return [l for l in lines if l.strip() and not l.startswith("//")]


def numbers(line):
    return [float(x) for x in line.replace(",", " ").split()]


LEGISLATIONS = ["NONE", "AB", "BC", "MB", "NB", "NF", "NS", "NT", "NU", "ON", "PI", "QC", "SK", "YT", "PBSA", "XX"]
PLANS = ["RRIF", "LIF", "PRRIF", "LRIF"]
CANSIMS = ["ECAN_None", "ECAN_Actual", "ECAN_Max", "ECAN_RefRate"]
TAX_SERIES = [(1, "VKRCAAL1", ""), (2, "VKRCABC1", ""), (3, "VKRCAMA1", ""), (4, "VKRCANB1", ""),
              (5, "VKRCANF1", ""), (6, "VKRCANS1", ""), (7, "VKRCANT1", ""), (8, "VKRCAOT1", ""),
              (9, "VKRCAON1", ""), (10, "VKRCAPI1", ""), (11, "VKRCAQU1", "VKRQUQU1"), (12, "VKRCASA1", ""),
              (13, "VKRCAYU1", "")]


class PlanData:
    def __init__(self, rrif_src, ratedist_src):
        s = read_sections(rrif_src)
        self.plans = []
        for l in data_lines(s["PlanInfo"]):
            f = l.split(",")
            self.plans.append(dict(leg=LEGISLATIONS.index(f[0]), plan=PLANS.index(f[1]), lastAge=int(f[5]),
                                   showMax=int(f[6]) == 1, prorateFirstMax=int(f[7]) == 1,
                                   cansim=CANSIMS.index(f[8])))
        self.factors = numbers(data_lines(s["Factor"])[0])
        self.max_factors = [numbers(l) for l in data_lines(s["MaxFactor"])]
        r = read_sections(ratedist_src)
        self.tax = {}
        for leg, first, second in TAX_SERIES:
            rows = sorted([numbers(l) for l in data_lines(r[first])], key=lambda x: x[5])
            brackets, lower = [], 0.0
            for row in rows:
                upper = row[5] / 100
                brackets.append([lower, upper, row[7] / 100, 0.0])
                lower = upper + 0.01
            if second:
                rows2 = sorted([numbers(l) for l in data_lines(r[second])], key=lambda x: x[5])
                for i, row in enumerate(rows2):
                    brackets[i][3] = row[7] / 100
            self.tax[leg] = brackets

    def plan_info(self, leg, plan):
        for p in self.plans:
            if p["leg"] == leg and p["plan"] == plan:
                return p
        raise Failure("CRRIFData::GetPlanInfo() failed")

    def prescribed(self, age, qualified):
        if (qualified and age < 79) or (not qualified and age < 71):
            return 1.0 / (90 - age)
        if age > 93:
            return 0.20
        return self.factors[age - 71]

    def max_factor(self, age, rate):
        first = int(self.max_factors[0][0])
        i = min(age, 100) - first
        if i <= 0:
            i = 0
        col = int((rate - 0.06) / 0.005 + 1)
        return self.max_factors[i][col]


class Failure(Exception):
    pass

# ---------------------------------------------------------------------------------------------- the plan

PLAN_FIELDS = [("ownerName", "s"), ("ownerDOB", "d"), (None, ""), ("useSpouseAge", "b"), ("spouseDOB", "d"),
               (None, ""), ("isExistingPolicy", "b"), ("contractDate", "d"), ("isQualified", "b"),
               ("product", "i"), ("legislation", "i"), ("fundSource", "i"), ("plan", "i"), (None, ""),
               ("revenu", "i"), ("depletion", "i"), ("vuvedezaviduDate", "d"), ("firstPaymentDate", "d"),
               ("frequency", "i"), (None, ""), ("levelAmount", "2"), ("annualIndex", "f"), ("prorateMin", "b"),
               ("taxClient", "f"), ("taxMin", "b"), ("taxLegislation", "i"), ("cansimRate", "f"), (None, ""),
               ("totalPremium", "2"), (None, "")]
FUND_FIELDS = [("id", "i"), ("name", "s"), ("initialValue", "2"), ("initialMaturity", "d"), ("initialRate", "f"),
               ("termYears", "i"), ("termMonths", "i"), ("termDays", "i"), ("ultimateRate", "f"), ("isDIA", "b"),
               ("depletionRate", "f"), ("depletionOrder", "i")]
TAIL_FIELDS = [(None, ""), ("annualMin", "f"), ("annualMax", "f"), ("annualUsedMin", "f"), (None, ""),
               ("currentPaymentOut", "f"), (None, ""), ("totalTransferIn", "f"), ("totalTransferOut", "f"),
               (None, ""), ("currentGain", "f")]


def parse_value(kind, text):
    text = text or ""
    if kind == "s":
        return text
    if kind == "b":
        return text == "true"
    if kind == "i":
        return int(text)
    if kind == "d":
        y, m, d = [int(x) for x in text.strip().split("/")]
        return Day(y, m, d)
    return float(text)


def read_plan(path):
    root = ET.parse(path).getroot().find("RRIF")
    plan = {}
    for name, kind in PLAN_FIELDS + TAIL_FIELDS:
        if name:
            plan[name] = parse_value(kind, root.find(name).text)
    plan["funds"] = []
    for f in root.findall("fund"):
        plan["funds"].append({name: parse_value(kind, f.find(name).text) for name, kind in FUND_FIELDS})
    return plan


def xml_escape(s):
    return s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace("\r", "&#13;")


def format_value(kind, v):
    if kind == "s":
        return xml_escape(v)
    if kind == "b":
        return "true" if v else "false"
    if kind == "i":
        return "%d" % v
    if kind == "d":
        return "%4d/%02d/%02d" % (v.y, v.m, v.d)
    if kind == "2":
        return "%.2f" % v
    return "%f" % v


def write_plan(plan):
    out = ["<Vuvedezavidu>", "  <RRIF>"]
    def fields(obj, spec, indent):
        for name, kind in spec:
            if name is None:
                out.append("")
            else:
                out.append("%s<%s>%s</%s>" % (indent, name, format_value(kind, obj[name]), name))
    fields(plan, PLAN_FIELDS, "    ")
    for f in plan["funds"]:
        out.append("    <fund>")
        fields(f, FUND_FIELDS, "      ")
        out.append("    </fund>")
    fields(plan, TAIL_FIELDS, "    ")
    out += ["  </RRIF>", "</Vuvedezavidu>"]
    return "\n".join(out) + "\n"

# ------------------------------------------------------------------------------------------- the projection

MONTHS = {0: 12, 1: 6, 2: 3, 3: 1}


class Fund:
    pass


class Projection:
    def __init__(self, plan, data, shift):
        self.p, self.data, self.shift = plan, data, shift
        self.rows = []

    # -- helpers
    def year(self): return self.date.y
    def first_year(self):
        base = self.p["contractDate"] if self.p["isExistingPolicy"] else self.p["vuvedezaviduDate"]
        return self.date.y == base.y
    def vuv_year(self): return self.date.y == self.p["vuvedezaviduDate"].y

    def year_gain(self):
        g = self.after - self.start_value + self.gross_year
        return g + (self.p["currentGain"] if self.vuv_year() else 0)

    def minimum_for(self, value, first):
        p = self.p
        if first:
            if p["isExistingPolicy"]:
                return max(p["annualMin"] - p["annualUsedMin"], 0)
            return 0
        return r12(self.data.prescribed(self.age_mm + 1, p["isQualified"]) * value)

    def adjust(self, a, d):
        m = r12(a) if a >= 0.12 else 0.12
        m = m * d
        return m if m > self.min_next else self.min_next

    def maximum_for(self, first):
        p, info = self.p, self.info
        if p["plan"] in (0, 2):
            return 9999999
        if first and self.first_year() and p["fundSource"] in (5, 7):
            return 0
        if first and p["isExistingPolicy"]:
            return max(p["annualMax"] - p["currentPaymentOut"], 0)
        age = self.age_start + (0 if first else 1)
        leg = p["legislation"]
        value = self.after
        if p["plan"] == 1 or leg == 9:
            mode = info["cansim"]
            if mode == 3:
                f = self.data.max_factor(age, self.cansim) * value
                if leg in (2, 3) and self.year_gain() >= f:
                    f = self.year_gain()
                return self.adjust(f, 1)
            if mode in (1, 2):
                r = self.cansim
                n = 90 - age
                h = max(1, min(15, n))
                m = max(n - h, 0)
                a = h if r == 0 else (1 - (1 + r) ** (-h)) * (1 + r) / r
                b = (1 - 1.06 ** (-m)) * 1.06 / 0.06
                e = value / (a + b / (1 + r) ** 15)
                if leg in (1, 9) and self.year_gain() >= e:
                    e = self.year_gain()
                d = (13 - p["vuvedezaviduDate"].m) / 12 if (first and self.first_year() and
                                                            info["prorateFirstMax"]) else 1
                return self.adjust(e, d)
            raise Failure("Crrifcalc::CalcMax() failed, incompatible cansim")
        d_ = self.year_gain()
        h_ = (value + p["totalTransferOut"] - p["totalTransferIn"]) if p["isExistingPolicy"] \
            else value - p["totalPremium"]
        if self.first_year():
            l_ = 0.06 * value * ((13 - p["vuvedezaviduDate"].m) / 12 if first else 1)
        else:
            l_ = 0
        best = max(d_, h_, l_, self.min_next)
        if leg == 3 and not first:
            best += self.maximum - self.gross_year
        return self.adjust(best, 1)

    def cansim_rate(self):
        p = self.p
        if not (p["plan"] == 1 or (p["plan"] == 3 and p["legislation"] == 9)):
            return 0
        c, mode = p["cansimRate"], self.info["cansim"]
        if mode == 1:
            return c
        if mode == 2:
            return max(c, 0.06) if c < 0.06 else c
        if mode == 3:
            y = (c + 0.005) * 0.5 + 1
            e = math.floor((y * y - 1 + 0.0025) / 0.005) * 0.005
            return 0.06 if e < 0.06 else e
        return 0

    def count_payments(self):
        months = MONTHS[self.p["frequency"]]
        if self.date.y > self.p["firstPaymentDate"].y + 1:
            return 12 // months
        n, d = 0, self.next_pay
        while d.y <= self.date.y:
            if d.y == self.date.y:
                n += 1
            d = d.add(0, months, 0)
        return n

    def payment_amount(self, mn, mx):
        p, n = self.p, self.n_year
        if n == 0:
            return 0
        months = MONTHS[p["frequency"]]
        r = p["revenu"]
        if r == 0:
            if not self.first_year():
                x = mn / n
            elif p["levelAmount"] != 0:
                x = p["levelAmount"]
            else:
                f = r12(self.data.prescribed(self.age_mm, p["isQualified"]) * p["totalPremium"])
                x = f * months / 12 if p["prorateMin"] else f / n
        elif r == 1:
            x = p["levelAmount"] if (p["levelAmount"] != 0 and self.vuv_year()) else mx / n
        elif r == 2:
            x = p["levelAmount"]
        elif r == 3:
            if self.date.y > p["firstPaymentDate"].y:
                self.level_annual = r12((1 + p["annualIndex"]) * self.level_annual)
            x = months * self.level_annual / 12
        else:
            x = 0
        if x <= mn / n:
            x = mn / n
        if x >= mx / n:
            x = mx / n
        return cents_down(x)

    # -- paying
    def take(self, f, amount):
        """Takes amount from one fund; answers (paid, emptied)."""
        if f.after < 0.01:
            return 0, True
        if amount > f.after or cents_down(f.after - amount) == 0:
            paid = cents_down(f.after)
            f.after = 0
            self.nb_funds -= 1
            if not f.dia and self.p["depletion"] in (0, 1, 2):
                end = f.initial_maturity.add(f.ty, f.tm, f.td)
                if self.date < end:
                    f.early = True
            emptied = True
        else:
            f.after -= amount
            paid = amount
            emptied = False
        f.payment += paid
        f.annual += paid
        return paid, emptied

    def walk(self, amount, pct_only):
        paid = 0
        for f in self.funds:
            if not amount > 0:
                break
            if pct_only and f.pct == 0:
                continue
            x, _ = self.take(f, amount)
            amount -= x
            paid += x
        return paid

    def equal_round(self, amount):
        k = self.nb_funds
        only_dia = k == 1 and not self.no_dia
        if not self.no_dia:
            k -= 1
        share = cents_down(amount / (k if k > 0 else 1))
        if share < 0.01:
            share = 0.01
        paid = 0
        for f in self.funds:
            if not paid < amount:
                break
            if f.dia and not only_dia:
                continue
            x, _ = self.take(f, share)
            paid += x
        return paid

    def order(self, key):
        self.funds.sort(key=key)   # Python's sort is stable

    def pay(self):
        total, amount, dep = 0, self.per_payment, self.p["depletion"]
        maturity_key = lambda f: (f.dia, f.maturity.ordinal(), f.rate, f.prev.ordinal(), f.id)
        rate_key = lambda f: (f.dia, f.rate, f.maturity.ordinal(), f.prev.ordinal(), f.id)
        fund_key = lambda f: (f.order, f.id)
        if amount > 0:
            if dep == 0:
                self.order(maturity_key)
                total = self.walk(amount, False)
            elif dep == 1:
                self.order(rate_key)
                total = self.walk(amount, False)
            elif dep == 2:
                rest = amount
                while True:
                    x = self.equal_round(rest)
                    total += x
                    rest = cents_round(amount - total)
                    if x <= 0 or not (rest > 0 and self.nb_funds > 0):
                        break
            elif dep == 3:
                self.order(fund_key)
                total = self.walk(amount, False)
            elif dep == 4:
                emptied = False
                for f in self.funds:
                    if f.pct != 0:
                        x, e = self.take(f, cents_down(f.pct * amount))
                        total += x
                        emptied = emptied or e
                rest = amount - total
                if rest > 0:
                    if not emptied:
                        total += self.walk(rest, True)
                        rest = amount - total
                    if rest > 0 and self.nb_funds > 0:
                        self.order(fund_key)
                        total += self.walk(rest, False)
        tax = self.tax(total)
        self.nb_pay += 1
        self.pay_gross, self.pay_net = total, total - tax
        self.tax_year += tax
        self.net_year += total - tax
        self.gross_year += total
        self.after = max(self.before - total, 0) if self.before - total > 0 else 0
        self.order(lambda f: f.id)

    def tax(self, payment):
        p, n = self.p, self.n_year
        base = 0 if p["taxMin"] else self.minimum / n
        excess = max(cents_round(payment - base), 0)
        paid_before = p["currentPaymentOut"] if self.vuv_year() else 0
        min_part = 0 if p["taxMin"] else (p["annualMin"] if self.vuv_year() else self.minimum)
        a = max(paid_before + n * self.per_payment - min_part, 0)
        brackets = self.data.tax[p["taxLegislation"]]
        chosen = None
        for b in brackets:
            if b[0] <= a <= b[1]:
                chosen = b
                break
        if chosen is None:   # the cent between two brackets goes up; above the last, the last
            chosen = next((b for b in brackets if a <= b[1]), brackets[-1])
        r1, r2 = chosen[2], chosen[3]
        if r1 + r2 < p["taxClient"]:
            r1, r2 = p["taxClient"], 0
        return cents_round(r1 * excess) + cents_round(r2 * excess)

    # -- calendar
    def next_date(self, advance):
        mat = Day(3000, 1, 1)
        for f in self.funds:
            if f.after > 0 and f.maturity < mat:
                mat = f.maturity
        ye = Day(self.last.y, 12, 31)
        if advance and ye == self.last:
            ye = Day(self.last.y + 1, 12, 31)
        d = mat if mat < ye else ye
        if self.next_pay < d:
            d = self.next_pay
        return d, d == ye, d == self.next_pay, d == mat

    def grow(self):
        days = days_between(self.last, self.date)
        self.before = 0
        for f in self.funds:
            factor = 1 + days * f.rate / 365 if f.dia else (1 + f.rate) ** (days / 365)
            g = (factor - 1) * f.before
            f.before += g
            f.after = f.before
            self.before += cents_down(f.before)
            self.gain_year += g
            self.gain += g
        self.after = self.before

    def renew(self):
        for f in self.funds:
            if f.after > 0 and f.maturity == self.date:
                f.prev = f.maturity
                f.maturity = f.maturity.add(f.ty, f.tm, f.td)
                f.rate = max(self.shift + f.ult, 0) if self.shift + f.ult > 0 else 0

    def record(self):
        p = self
        line = "%d/%02d/%02d," % (p.date.y, p.date.m, p.date.d)
        line += "%d,%d,%d," % (p.eoy, p.is_pay, p.is_mat)
        line += "%d,%.2f,%.2f,%.2f,%.2f," % (p.age, p.before, p.after, cents_down(p.gain), cents_down(p.gain_year))
        line += "%.2f,%.2f,%d," % (p.minimum, p.maximum, p.age_mm)
        line += "%.2f,%.2f,%.2f," % (p.gross_year, p.net_year, p.tax_year)
        if p.is_pay:
            line += "%.2f,%.2f,%.2f," % (p.pay_gross, p.pay_net, p.pay_gross - p.pay_net)
        else:
            line += "0.00,0.00,0.00,"
        line += "%d,%d," % (p.nb_pay, p.nb_funds)
        for f in p.funds:
            line += "%d/%02d/%02d,%.6f,%.4f,%.4f,%.2f,%d," % (
                f.maturity.y, f.maturity.m, f.maturity.d, down_to(f.rate, 1e-6), down_to(f.before, 0.0001),
                down_to(f.after, 0.0001), f.payment, 1 if f.early else 0)
        self.rows.append(line)

    def run(self):
        p = self.p
        self.info = self.data.plan_info(p["legislation"], p["plan"])
        if p["taxLegislation"] not in self.data.tax:
            raise Failure("CRRIFData::GetTaxInfo() failed")
        vuv, dob = p["vuvedezaviduDate"], p["ownerDOB"]
        self.last = vuv
        self.next_pay = p["firstPaymentDate"]
        self.cansim = self.cansim_rate()
        self.funds = []
        for src in p["funds"]:
            f = Fund()
            f.id, f.dia, f.pct, f.order = src["id"], src["isDIA"], src["depletionRate"], src["depletionOrder"]
            f.initial_maturity = src["initialMaturity"]
            f.ty, f.tm, f.td, f.ult = src["termYears"], src["termMonths"], src["termDays"], src["ultimateRate"]
            f.maturity, f.prev = src["initialMaturity"], vuv
            f.rate = src["initialRate"] + self.shift if src["initialRate"] + self.shift > 0 else 0
            f.early, f.before, f.after, f.payment, f.annual = False, src["initialValue"], src["initialValue"], 0, 0
            self.funds.append(f)
        # the first event
        self.date = vuv
        self.age = vuv.y - dob.y - (0 if (dob.m, dob.d) == (1, 1) else 1)
        self.age_start = vuv.y - 1 - dob.y
        who = p["spouseDOB"] if p["useSpouseAge"] else dob
        self.age_mm = (vuv.y - 1) - who.y   # every birthday has passed by December 31
        total = 0
        for src in p["funds"]:
            total += src["initialValue"]
        self.before = self.after = total
        self.gain = self.gain_year = 0
        self.gross_year = self.net_year = self.tax_year = self.pay_gross = self.pay_net = 0
        self.nb_pay = 0
        self.nb_funds = sum(1 for f in self.funds if f.after >= 0.01)
        self.start_value = self.after
        self.min_next = self.minimum = self.minimum_for(self.before, True)
        self.max_next = self.maximum = self.maximum_for(True)
        d, eoy, pay, mat = self.next_date(False)
        self.eoy, self.is_pay, self.is_mat = (eoy, pay, mat) if d == vuv else (False, False, False)
        self.end = Day(dob.y + self.info["lastAge"], 12, 31)
        self.n_year = self.count_payments()
        self.level_annual = p["levelAmount"] * 12 / MONTHS[p["frequency"]]
        self.per_payment = self.payment_amount(self.minimum, self.maximum)
        self.no_dia = not any(f.dia and f.after > 0 for f in self.funds)
        new_year = False
        while True:
            if new_year:
                self.age += 1
                self.age_start += 1
                self.age_mm += 1
                self.minimum, self.maximum = self.min_next, self.max_next
                self.start_value = self.after
                self.n_year = self.count_payments()
                self.per_payment = self.payment_amount(self.minimum, self.maximum)
                self.nb_pay = 0
                self.gross_year = self.net_year = self.tax_year = self.gain_year = 0
                for f in self.funds:
                    f.annual = 0
            self.grow()
            if self.is_mat:
                self.renew()
            if self.eoy:
                self.min_next = self.minimum_for(self.before, False)
                self.max_next = self.maximum_for(False)
            if self.is_pay:
                self.pay()
                self.next_pay = self.next_pay.add(0, MONTHS[p["frequency"]], 0)
            self.record()
            self.last = self.date
            d, eoy, pay, mat = self.next_date(True)
            if d > self.end or self.nb_funds == 0:
                break
            new_year = self.eoy
            # the next event starts from this one's values after payment
            self.date, self.eoy, self.is_pay, self.is_mat = d, eoy, pay, mat
            self.before = self.after
            for f in self.funds:
                f.payment = 0
                f.before = f.after
        return self.rows


HEADER = ("date,EOY,Payment,Maturity,Age,valBefPay,valAftPay,gain,annualGain,Min,Max,ageMinMax,annualGross,"
          "annualNet,annualTax,paymentGross,paymentNet,paymentTax,#payments,#funds,")


def csv_text(plan, rows):
    head = HEADER + "maturity,rate,valBefPay,valAftPay,payment,isEarlyDepletion," * (len(plan["funds"]) if rows else 0)
    return head + "\n" + "".join(r + "\n" for r in rows)


def main(argv):
    if len(argv) < 5:
        print(__doc__)
        return 2
    data = PlanData(argv[1], argv[2])
    out = argv[-1]
    os.makedirs(out, exist_ok=True)
    for path in argv[3:-1]:
        name = os.path.splitext(os.path.basename(path))[0]
        plan = read_plan(path)
        with open(os.path.join(out, name + ".xml"), "w", encoding="latin-1", newline="\n") as f:
            f.write(write_plan(plan))
        try:
            texts = {}
            for suffix, shift in (("", 0.0), (".m", -0.01), (".p", 0.01)):
                texts[suffix] = csv_text(plan, Projection(plan, data, shift).run())
        except Failure as e:
            with open(os.path.join(out, name + ".err"), "w", newline="\n") as f:
                f.write(str(e) + "\n")
            continue
        for suffix, text in texts.items():
            with open(os.path.join(out, name + suffix + ".csv"), "w", newline="\n") as f:
                f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
