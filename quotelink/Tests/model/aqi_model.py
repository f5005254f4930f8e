#!/usr/bin/env python3
"""A model of the AQI text, written apart from the library from the back office's layout (aqi_table.py).

From a fixture proposal (JSON) it writes the propctl script that makes the proposal, every value the text reads
set explicitly, and the AQI text the back office expects of it.

    aqi_model.py FIXTURE.json ANCTL.CTL SCRIPT_OUT TEXT_OUT

A fixture: {"product": 9, "proposal": {SYMBOL: VALUE}, "premiums": [{...}], "lives": [{"values": {...},
"payments": [{...}], "lumpsums": [{...}]}]}; a date is "YYYY-MM-DD", a text a string, anything else a number.
The build runs at 2026-03-10 09:30:00 (PLENORA_TODAY). Result vectors are not set: their fields read zero.
"""
import json
import re
import sys

from aqi_table import ROWS

PREMIUMS, LIVES, PAYMENTS, LUMPSUMS = 13158, 13157, 13160, 13159
TODAY, NOW = (2026, 3, 10), "093000"
MONTHS = ["JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"]
FOLD = {}
for plain, accented in (("A", "\xc0\xc1\xc2\xc3\xc4\xc5\xe0\xe1\xe2\xe3\xe4\xe5"), ("C", "\xc7\xe7"),
                        ("E", "\xc8\xc9\xca\xcb\xe8\xe9\xea\xeb"), ("I", "\xcc\xcd\xce\xcf\xec\xed\xee\xef"),
                        ("N", "\xd1\xf1"), ("O", "\xd2\xd3\xd4\xd5\xd6\xf2\xf3\xf4\xf5\xf6"),
                        ("U", "\xd9\xda\xdb\xdc\xf9\xfa\xfb\xfc"), ("Y", "\xdd\xfd\xff")):
    for c in accented:
        FOLD[c] = plain
SCALED = {13031, 13036, 13094, 13095, 13096, 13097, 13098, 13103, 13104, 13106, 13107, 13108, 13109, 13113, 13470,
          13479}


def dictionary(path):
    """{table: {symbol: type word}} of the symbol file."""
    tables, table = {}, None
    for line in open(path, encoding="latin-1"):
        line = line.strip()
        if line.startswith("#define"):
            table = line.split()[1]
            tables[table] = {}
        elif line.startswith("#end"):
            table = None
        elif table and line and not line.startswith("/"):
            parts = line.split()
            tables[table][int(parts[1])] = parts[2]
    return tables


def upper(text):
    return "".join(FOLD.get(c, c) for c in text).upper()


def julian_text(date):
    y, m, d = (int(x) for x in date.split("-"))
    return "%02d%s%04d" % (d, MONTHS[m - 1], y)


class Model:
    def __init__(self, fixture, tables):
        self.f = fixture
        self.tables = tables
        self.product = fixture["product"]
        self.proposal = dict(fixture.get("proposal", {}))
        self.proposal["1197"] = self.product
        self.text = ["\0"] * 20000
        self.offsets = []
        at = 0
        for r in ROWS:
            self.offsets.append(at)
            at += r[1] * r[7]
        assert at == 20000

    # ---- values
    def P(self, symbol, default=0):
        return self.proposal.get(str(symbol), default)

    def row_value(self, row, table, symbol, default=0):
        if row is None:
            return None
        if symbol in self.tables[table]:
            return row.get(str(symbol), default)
        return self.P(symbol, default)

    def life_value(self, symbol, default=0):
        if symbol in self.tables["ANLIVE"]:
            return self.life.get(str(symbol), default)
        return self.P(symbol, default) if self.lives_state[0] == 1 else None

    # ---- writing
    def put(self, i, p, g, value):
        field, width, pg, pc, grp, gc = ROWS[i][:6]
        slot = (p - 1) * gc + g
        if slot < 1 or slot > ROWS[i][7]:
            return
        at = self.offsets[i] + width * (slot - 1)
        value = value[:width].ljust(width)
        self.text[at:at + width] = list(value)

    def fmt(self, i, value):
        return ROWS[i][9].replace("ld", "d") % value

    def put_text(self, i, p, g, text):
        if text:
            self.put(i, p, g, self.fmt(i, upper(text)))

    def put_int(self, i, p, g, value, force=False):
        if value or force:
            self.put(i, p, g, self.fmt(i, int(value)))

    def put_double(self, i, p, g, value, force=False):
        if value or force:
            if ROWS[i][6] in SCALED:
                value *= 100
            self.put(i, p, g, self.fmt(i, float(value)))

    def put_char(self, i, p, g, c):
        if c and c != " ":
            self.put(i, p, g, c)

    def by_kind(self, i, p, g, value, force=False):
        kind = ROWS[i][11]
        if value is None:
            return
        if kind in (1, 5, 7):
            self.put_int(i, p, g, value, force)
        elif kind == 2:
            self.put_text(i, p, g, value)
        elif kind in (3, 4):
            self.put_double(i, p, g, value, force)
        elif kind == 6 and value:
            self.put_text(i, p, g, julian_text(value))

    # ---- the walk
    def build(self):
        at = 0
        for r in ROWS:
            if r[10] and r[1] > 0:
                mask = ("$" + "%" * 223)[:r[1]]
                for _ in range(r[7]):
                    self.text[at:at + len(mask)] = list(mask)
                    at += len(mask)
        assert at == 13931
        for i, r in enumerate(ROWS):
            if r[0] in (127, 128):
                for slot in range(1, r[7] + 1):
                    self.put(i, 1, slot, "000000000.00")
        self.lives_state = [0, 0, False]
        lives = self.f.get("lives", [])
        i = 0
        while i < len(ROWS):
            pg, grp = ROWS[i][2], ROWS[i][4]
            end = i
            while end < len(ROWS) and ROWS[end][2] == pg and ROWS[end][4] == grp:
                end += 1
            parents = lives if pg == LIVES else [None]
            for p, parent in enumerate(parents[:ROWS[i][3]], 1):
                self.life = parent["values"] if parent else (lives[0]["values"] if lives else {})
                if grp == 0:
                    records = [None]
                elif grp == PREMIUMS:
                    records = self.f.get("premiums", [])
                elif grp == LIVES:
                    records = lives
                elif grp == PAYMENTS:
                    records = parent["payments"]
                else:
                    records = parent["lumpsums"]
                for g, record in enumerate(records[:ROWS[i][5]], 1):
                    if grp == LIVES:
                        self.life = record["values"]
                    for k in range(i, end):
                        self.convert(k, p, g, grp, record, parent)
            i = end
        text = "".join(self.text)
        return text[:text.index("\0")] if "\0" in text else text

    def convert(self, i, p, g, grp, record, parent):
        r = ROWS[i]
        code, symbol = r[8], r[6]
        payment = record if grp == PAYMENTS else None
        premium = record if grp == PREMIUMS else None
        lump = record if grp == LUMPSUMS else None
        if code in (0, 23) or code not in CODES:
            source = record if grp in (PREMIUMS, PAYMENTS, LUMPSUMS) else None
            table = {PREMIUMS: "ANPREM", PAYMENTS: "ANPAYMNT", LUMPSUMS: "ANLUMPSM"}.get(grp)
            value = self.row_value(source, table, symbol, None) if source is not None else self.P(symbol, None)
            if value is None:
                value = "" if r[11] in (2, 6) else 0
            self.by_kind(i, p, g, value, code == 23)
            return
        CODES[code](self, i, p, g, symbol, payment, premium, lump)


def listed(codes, value):
    return codes[value - 1] if isinstance(value, int) and 1 <= value <= len(codes) else None


def c_letters(letters, source):
    def conv(m, i, p, g, symbol, *rows):
        value = source(m, symbol, *rows)
        c = listed(letters, value)
        if c:
            m.put_char(i, p, g, c)
    return conv


def c_texts(texts, symbol):
    def conv(m, i, p, g, *rest):
        t = listed(texts, m.P(symbol))
        if t:
            m.put_text(i, p, g, t)
    return conv


def pay(m, payment, symbol):
    return m.row_value(payment, "ANPAYMNT", symbol) or 0


def annuity_type(m, i, p, g, symbol, payment, premium, lump):
    if pay(m, payment, 13135) in (9, 10, 11):
        return m.put_char(i, p, g, "X")
    if pay(m, payment, 13216) == 1:
        return m.put_char(i, p, g, "L")
    if m.P(13594) != 1:
        return m.put_char(i, p, g, "X")
    c = listed("SJCIT", pay(m, payment, 13023))
    if c:
        m.put_char(i, p, g, c)


def amount_by_type(type_symbol, table, amount_symbol):
    def conv(m, i, p, g, symbol, payment, premium, lump):
        row = {"ANPREM": premium, "ANPAYMNT": payment, "ANLUMPSM": lump}[table]
        kind = m.row_value(row, table, type_symbol)
        if kind == 0:
            if table == "ANPAYMNT" and m.P(13029) == 1:
                value = m.P(13291)
            else:
                value = m.row_value(row, table, amount_symbol)
            m.put_double(i, p, g, value)
        elif kind == 2:
            m.put_double(i, p, g, m.P(13393))
    return conv


def reference_key(m, i, p, g, *rest):
    number = m.P(ROWS[i + 1][6], "")
    if len(number) == 12 and number[10:].isdigit():
        m.put_text(i, p, g, "%9.9s-%03d" % (number, 100 - int(number[10:])))


def life(m, i, p, g, symbol, *rest, joint=False):
    s = m.lives_state
    if symbol == 24:
        if g == 1 and not joint:
            s[0], s[1] = 1, 1
        else:
            if not s[2]:
                s[0] += 1
            s[1] += 1
    slot = s[1]
    if symbol == 24:
        s[2] = False
        if s[0]:
            m.put_int(i, 1, slot, s[0], True)
    elif symbol == 25:
        m.put_char(i, 1, slot, "J" if joint else "P")
    elif symbol in (13114, 13115, 13116, 13117, 13120, 13121, 13141, 13142, 13161, 13162, 14309):
        value = m.life_value(symbol, "" if ROWS[i][11] in (2, 6) else 0)
        m.by_kind(i, 1, slot, value)
    elif symbol in (13118, 13119):
        c = {1: "F", 2: "M"}.get(m.life_value(symbol))
        if c:
            m.put_char(i, 1, slot, c)
    elif symbol in (13122, 13123):
        value = m.life_value(symbol, "")
        if value:
            m.put_text(i, 1, slot, julian_text(value))
    elif symbol == 26:
        if m.life_value(13500):
            s[2] = True
            for row_symbol, joint_symbol in ((24, 24), (25, 25), (13116, 13117), (13114, 13115), (13118, 13119),
                                             (13120, 13121), (13122, 13123), (13161, 13162)):
                k = next(k for k, r in enumerate(ROWS) if r[2] == 0 and r[4] == LIVES and r[6] == row_symbol)
                life(m, k, 1, g + 1, joint_symbol, joint=True)


def integration(m, i, p, g, *rest):
    amount, age = {47: (13079, 13076), 50: (13080, 13077), 55: (13081, 13078)}[ROWS[i][0]]
    lives = m.f.get("lives", [])
    if not m.P(amount) or not lives or not lives[0]["payments"]:
        return
    commencement = m.row_value(lives[0]["payments"][0], "ANPAYMNT", 13019, "")
    first = lives[0]["values"]
    birth = first.get("13120") if 13120 in m.tables["ANLIVE"] else m.P(13120, "")
    if not commencement or not birth:
        return
    day = int(commencement.split("-")[2])
    year, month = int(birth.split("-")[0]) + m.P(age), int(birth.split("-")[1])
    day = min(day, [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31][month - 1])
    m.put_text(i, 1, 1, "%02d%s%04d" % (day, MONTHS[month - 1], year))


def guarantee(m, i, p, g, symbol, payment, *rest):
    years = symbol == 13385
    refund = pay(m, payment, 13215)
    if m.product == 11:
        value = pay(m, payment, (14815 if years else 14816) if refund else (13038 if years else 13039))
    else:
        value = m.P((14815 if years else 14816) if refund else (13385 if years else 13386))
    m.put_int(i, p, g, value or 0)


def guaranteed_period(m, i, p, g, symbol, payment, *rest):
    if m.product in (8, 9, 10) and any(pay(m, payment, s) for s in (13182, 13183, 13184, 13185)):
        m.put_int(i, p, g, pay(m, payment, 13211))


def yearly(m, i, p, g, *rest):
    # No result vector is set: every place is zero whatever the count.
    m.put_text(i, 1, 1, "000000000.00" * 99)


def proposal_double(symbol, times=1):
    return lambda m, i, p, g, *rest: m.put_double(i, p, g, m.P(symbol) * times)


def no_vector(m, i, p, g, *rest):
    # The result vectors are not in the fixture: zero gives nothing (the pre-filled fields keep their zeros).
    if ROWS[i][8] == 32 and m.product != 11:
        m.put_double(i, p, g, m.P(13475))


CODES = {
    1: reference_key,
    2: lambda m, i, p, g, *r: m.product in (8, 9, 10, 11) and m.put_char(i, p, g, "RNCS"[m.product - 8]),
    3: lambda m, i, p, g, *r: m.put_text(i, p, g, "%02d%s%04d" % (TODAY[2], MONTHS[TODAY[1] - 1], TODAY[0])),
    4: lambda m, i, p, g, *r: m.put_text(i, p, g, NOW),
    5: c_texts(["ALTA", "B.C.", "MAN", "N.B.", "NFLD", "N.S.", "NWT", "ONT", "PEI", "QUE", "SASK", "YUK", "FOR",
                "NWT"], 13053),
    6: c_texts(["IAM83", "IAM71", "GAM83", "GAM71", "UIAM83", "UIAM71", "UGAM83", "UGAM71", "GAM94", "UGAM94"],
               13050),
    7: c_letters("YN", lambda m, s, *r: m.P(13044)),
    9: c_letters("156784328", lambda m, s, *r: m.P(13052)),
    10: c_texts(["OAS", "CPP", "OASCPP", "OTHER", "OTHOAS", "OTHCPP", "OTHAND", ""], 13054),
    11: amount_by_type(13017, "ANPREM", 13016),
    13: life,
    14: annuity_type,
    15: no_vector,
    16: lambda m, i, p, g, s, pm, *r: pay(m, pm, 13024) == 2 and c_letters("BA", lambda m, s, pm: pay(m, pm, 13028))(
        m, i, p, g, s, pm),
    17: lambda m, i, p, g, s, pm, *r: pay(m, pm, 13034) in (2, 3) and m.put_char(i, p, g, "FP"[pay(m, pm, 13034) - 2]),
    18: amount_by_type(13021, "ANPAYMNT", 13020),
    20: c_letters("MQHY", lambda m, s, pm, *r: pay(m, pm, 13022)),
    21: amount_by_type(13048, "ANLUMPSM", 13049),
    27: no_vector,
    28: lambda m, i, p, g, *r: m.put_char(i, p, g, "Y" if m.product == 8 else "N"),
    29: integration,
    30: integration,
    31: guaranteed_period,
    32: no_vector,
    33: no_vector,
    35: lambda m, i, p, g, s, *r: m.put_text(i, p, g, str(m.P(13004, "")).replace(":", "")),
    36: guarantee,
    37: lambda m, i, p, g, s, pm, *r: m.put_char(
        i, p, g, "1" if str(m.row_value(pm, "ANPAYMNT", 13018, "") or "").startswith("I") else "2"),
    42: lambda m, i, p, g, s, pm, *r: m.put_int(i, p, g, 1 if pay(m, pm, 13035) else 2, True),
    43: proposal_double(13446),
    44: proposal_double(13444),
    45: proposal_double(13441, 100),
    46: proposal_double(13456, 100),
    47: no_vector,
    48: no_vector,
    49: lambda m, i, p, g, *r: m.put_text(i, p, g, m.P(1360, "")),
    50: no_vector,
    51: no_vector,
    52: yearly,
    53: lambda m, i, p, g, s, *r: m.put_text(i, p, g, "%012.2f" % m.P(s)),
    54: no_vector,
    55: no_vector,
    56: lambda m, i, p, g, *r: m.put_char(i, p, g, "G" if m.P(13012) in (2, 3) else "R"),
}


def read_symbols():
    """Every symbol the text reads, of its rows and of the conversions."""
    symbols = {r[6] for r in ROWS if r[6] > 100}
    symbols |= {1347, 1197, 13053, 13050, 13044, 13052, 13054, 13012, 13594, 13029, 13446, 13441, 13456, 13004,
                1360, 14821, 13076, 13077, 13078, 13079, 13080, 13081, 13385, 13386, 13024, 13443, 13140, 13475,
                13016, 13017, 13020, 13021, 13022, 13023, 13028, 13034, 13035, 13038, 13039, 13048, 13049, 13115,
                13117, 13119, 13121, 13123, 13135, 13162, 13182, 13183, 13184, 13185, 13211, 13215, 13216, 13500,
                13013, 13019}
    return symbols


def literal(kind, value):
    if kind == "STRING":
        return '"%s"' % (value or "")
    if kind == "DATE":
        return value or "nodate"
    return repr(value or 0)


def script(fixture, tables):
    """The propctl lines that make the fixture: every read symbol set, the fixture's value or none."""
    product = fixture["product"]
    proposal = {str(k): v for k, v in fixture.get("proposal", {}).items()}
    proposal["1197"] = product
    read = read_symbols()
    own = {**tables["ANPROP"], **tables["ANPERSON"]}
    lines = ["[proposal]"]

    def block(table, values, skip=()):
        for symbol in sorted(read):
            if symbol in tables[table] and symbol not in skip:
                lines.append("%d = %s" % (symbol, literal(tables[table][symbol], values.get(str(symbol)))))

    # The proposal's own fields first.
    for symbol in sorted(read):
        if symbol in own and not any(symbol in tables[t] for t in ("ANLIVE", "ANPAYMNT", "ANPREM", "ANLUMPSM")):
            lines.append("%d = %s" % (symbol, literal(own[symbol], proposal.get(str(symbol)))))
    premiums = fixture.get("premiums", [])
    lives = fixture.get("lives", [])
    if product == 11 or len(premiums) > 1:
        lines.append("13063 = 1")
        for n, premium in enumerate(premiums, 1):
            lines.append("[premium %d]" % n)
            block("ANPREM", premium)
    else:
        block("ANPREM", premiums[0] if premiums else {})
    if product == 11:
        for n, l in enumerate(lives, 1):
            lines.append("[life %d]" % n)
            block("ANLIVE", l["values"])
            for k, payment in enumerate(l["payments"], 1):
                lines.append("[income %d.%d]" % (n, k))
                block("ANPAYMNT", payment)
            for k, lump in enumerate(l["lumpsums"], 1):
                lines.append("[lumpsum %d.%d]" % (n, k))
                block("ANLUMPSM", lump)
    else:
        only = lives[0] if lives else {"values": {}, "payments": [{}], "lumpsums": []}
        lines.append("[proposal]")
        block("ANLIVE", only["values"])
        block("ANPAYMNT", only["payments"][0] if only["payments"] else {})
        for k, lump in enumerate(only["lumpsums"], 1):
            lines.append("[lumpsum %d]" % k)
            block("ANLUMPSM", lump)
    return "\n".join(lines) + "\n"


def main(argv):
    if len(argv) != 4:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    fixture = json.load(open(argv[0], encoding="latin-1"))
    tables = dictionary(argv[1])
    with open(argv[2], "w", encoding="latin-1", newline="\n") as f:
        f.write(script(fixture, tables))
    text = Model(fixture, tables).build()
    with open(argv[3], "w", encoding="latin-1", newline="") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
