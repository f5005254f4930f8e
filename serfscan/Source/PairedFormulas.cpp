// Paired-value formulas: FINDINDEX, FINDDOREDATING, FINDWANT08INC, FINDSIDECR, FINDSILIMIT, FINDJLTDPMT,
// FINDLIFEEXP and FINDFVASSIGN. Each is recognised by the beginning of its text and takes its paths separated by
// commas; the first value is a switch.
#include "FormulaHelpers.h"

namespace serf {

namespace {

// The paths of a paired formula. A text without its "," leaves the second path (and the third) absent.
struct Paired {
  // Stays false on every early return of Parse, so callers test it before using a path.
  bool ok = false;
  std::string a, b, c;
  // Set once the "," before that path is seen, even if nothing follows it.
  bool hasB = false, hasC = false;
};

// Splits at the first ","; false when the "," is first.
bool SplitPair(const std::string& text, std::string& before, std::string& after, bool& has) {
  size_t comma = text.find(',');
  has = false;
  if (comma == 0) return false;
  if (comma == std::string::npos) {
    before = Trimmed(text);
    return true;
  }
  before = Trimmed(std::string_view(text).substr(0, comma));
  after = Trimmed(std::string_view(text).substr(comma + 1));
  has = true;
  return true;
}

// Parentheses become blanks before the keyword is cut off, so "FINDINDEX(P.1.A, P.1.B)" leaves
// "P.1.A, P.1.B", then a = "P.1.A" and b = "P.1.B". With one path the whole rest goes to a, commas
// included; with two, b takes everything after the first ",".
Paired Parse(const std::string& f, std::string_view keyword, int paths) {
  Paired p;
  if (!StartsWith(f, keyword)) return p;
  std::string rest = Trimmed(std::string_view(WithoutParens(f)).substr(keyword.size()));
  if (paths == 1) {
    p.a = rest;
    p.ok = true;
    return p;
  }
  std::string after;
  if (!SplitPair(rest, p.a, after, p.hasB)) return p;
  // A three-path formula may stop early: with a single "," b is filled and hasC stays false, which
  // matters only if the caller gets as far as needing c.
  if (paths == 3 && p.hasB) {
    std::string b = after;
    if (!SplitPair(b, p.b, p.c, p.hasC)) return p;
  } else {
    p.b = after;
  }
  p.ok = true;
  return p;
}

// A path's value; false for an absent path.
bool Value(const CDiduDesc& d, bool has, const std::string& path, std::string& v) {
  return has && d.GetPathValue(path, v);
}

}  // namespace

// Joins the first value, "x", the second value formatted without decimals and ",0": "5" and "3"
// give "5x3,0". A second value of zero gives a plain "0", still with true.
bool CDiduDesc::EvalFINDINDEX(std::string f, std::string& out) {
  Paired p = Parse(f, "FINDINDEX", 2);
  std::string va, vb;
  if (!p.ok || !GetPathValue(p.a, va)) return false;
  // The dispatcher does not add this "0": on false it goes on down the chain and at last tries the
  // formula as a plain path.
  if (!Value(*this, p.hasB, p.b, vb)) {
    out = "0";
    return false;
  }
  const double x = ToReal(vb);
  out = x != 0 ? va + "x" + FormatDecimals(x, 0) + ",0" : "0";
  return true;
}

bool CDiduDesc::EvalFINDDOREDATING(std::string f, std::string& out) {
  Paired p = Parse(f, "FINDDOREDATING", 1);
  std::string va;
  if (!p.ok || !GetPathValue(p.a, va)) return false;
  // Values other than "0" and "1" fold into "2", so "7" gives "2".
  out = va == "0" ? "0" : va == "1" ? "1" : "2";
  return true;
}

bool CDiduDesc::EvalFINDWANT08INC(std::string f, std::string& out) {
  Paired p = Parse(f, "FINDWANT08INC", 2);
  std::string va, vb;
  if (!p.ok || !GetPathValue(p.a, va)) return false;
  // "N" decides alone; the second path is not looked up and may be absent.
  if (va == "N") {
    out = "N";
    return true;
  }
  if (!Value(*this, p.hasB, p.b, vb)) {
    out = "N";
    return false;
  }
  out = vb == "2" ? "N" : "Y";
  return true;
}

bool CDiduDesc::EvalFINDSIDECR(std::string f, std::string& out) {
  // Every other formula that reaches this one leaves "0" here.
  if (!StartsWith(f, "FINDSIDECR")) {
    out = "0";
    return false;
  }
  Paired p = Parse(f, "FINDSIDECR", 3);
  std::string va, vb, vc;
  if (!p.ok || !GetPathValue(p.a, va)) {
    out = "0";
    return false;
  }
  if (va == "N") {
    out = "0";
    return true;
  }
  if (!Value(*this, p.hasB, p.b, vb)) {
    out = "0";
    return false;
  }
  // The third path is read only past both switches: "Y", "1", "250" gives "250", while "Y", "0"
  // ends here with "0".
  if (vb == "0") {
    out = "0";
    return true;
  }
  if (!Value(*this, p.hasC, p.c, vc)) {
    out = "0";
    return false;
  }
  out = vc;
  return true;
}

bool CDiduDesc::EvalFINDSILIMIT(std::string f, std::string& out) {
  Paired p = Parse(f, "FINDSILIMIT", 2);
  std::string va, vb;
  if (!p.ok || !GetPathValue(p.a, va)) return false;
  // EvalFINDFVASSIGN maps the same two switch values the other way round, so this step cannot be
  // shared with it.
  if (va == "2" || va == "1") {
    out = va == "2" ? "0" : "-1";
    return true;
  }
  if (!Value(*this, p.hasB, p.b, vb)) {
    out = "0";
    return false;
  }
  out = vb;
  return true;
}

bool CDiduDesc::EvalFINDJLTDPMT(std::string f, std::string& out) {
  Paired p = Parse(f, "FINDJLTDPMT", 2);
  std::string va, vb;
  if (!p.ok || !GetPathValue(p.a, va)) return false;
  if (va == "N") {
    out = "0";
    return true;
  }
  if (!Value(*this, p.hasB, p.b, vb)) {
    out = "0";
    return false;
  }
  // Turns a fraction into a percentage: 0.125 becomes 12.5, formatted with three decimals.
  out = FormatDecimals(100 * ToReal(vb), 3);
  return true;
}

bool CDiduDesc::EvalFINDLIFEEXP(std::string f, std::string& out) {
  Paired p = Parse(f, "FINDLIFEEXP", 2);
  std::string va, vb;
  if (!p.ok || !GetPathValue(p.a, va)) return false;
  if (va == "3") {
    out = "0";
    return true;
  }
  // The text left here is "100", not "0", but the false still keeps it from being added as a
  // value.
  if (!Value(*this, p.hasB, p.b, vb)) {
    out = "100";
    return false;
  }
  out = vb;
  return true;
}

bool CDiduDesc::EvalFINDFVASSIGN(std::string f, std::string& out) {
  Paired p = Parse(f, "FINDFVASSIGN", 2);
  std::string va, vb;
  if (!p.ok || !GetPathValue(p.a, va)) return false;
  if (va == "2" || va == "1") {
    out = va == "2" ? "-1" : "0";
    return true;
  }
  if (!Value(*this, p.hasB, p.b, vb)) {
    out = "-1";
    return false;
  }
  // Only the looked-up value is scaled by 100; the "-1" and "0" above are final texts.
  out = FormatDecimals(100 * ToReal(vb), 3);
  return true;
}

}  // namespace serf
