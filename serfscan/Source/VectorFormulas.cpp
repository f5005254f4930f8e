// Vector analysis formulas: AnalyseVector and FINDSP, and the list builders they use.
#include <algorithm>
#include <array>
#include <limits>

#include "FormulaHelpers.h"

namespace serf {

namespace {

bool Exists(const CDiduObjectVector* v, int k) { return v->GetValue(k) != kNull; }

int Span(const CDiduObjectVector* v, int k) { return ToInt(YearDifference(v->GetToDate(k), v->GetFromDate(k))); }

// The count of element k: 1 for an open end, the span (plus the addition) with both dates, else the count before.
int Count(const CDiduObjectVector* v, int k, int addition, int before) {
  if (v->GetToDate(k) == kOpenEnd) return 1;
  if (!v->GetFromDate(k).empty() && !v->GetToDate(k).empty()) return Span(v, k) + addition;
  return before;
}

// value x count, value x count, …, the last element without its count; each value written by the writer.
template <typename Write>
void CountedList(const CDiduObjectVector* v, int addition, std::string& out, Write write) {
  out.clear();
  if (!v) return;
  int n = 0;
  for (int k = 1; Exists(v, k); ++k) {
    n = Count(v, k, addition, n);
    if (!out.empty()) out += ',';
    out += write(ToReal(v->GetValue(k)));
    if (Exists(v, k + 1)) {
      out += 'x';
      out += IntToText(n);
    }
  }
}

// The premium distribution code's share of a yearly amount.
double DistributionShare(const std::string& code, double x) {
  if (code == "3") return x * 0.5;
  if (code == "5") return x * 0.25;
  if (code == "7") return x / 12;
  return x;
}

}  // namespace

void CDiduDesc::SpanList(const std::string& path, std::string& out) {
  CountedList(AsVector(FindPathObject(path)), 0, out, [](double x) { return FormatDecimals(x, 3); });
}

void CDiduDesc::TermList(const std::string& path, std::string& out) {
  CountedList(AsVector(FindPathObject(path)), 1, out, [](double x) { return FormatDecimals(x, 3); });
}

void CDiduDesc::FundList(const std::string& codePath, const std::string& vectorPath, std::string& out) {
  if (!AsVector(FindPathObject(vectorPath))) {
    out = "0";
    return;
  }
  // A code path that names nothing reads as code 0.
  const CDiduObject* code = FindPathObject(codePath);
  const int k = code ? ToInt(code->GetValue(0)) : 0;
  out = "0";
  if (k >= 8 && k <= 20) SpanList(vectorPath, out);
}

void CDiduDesc::DistributionList(const std::string& path, std::string& out) {
  std::string code;
  if (!GetPathValue("PLAN.X.PDISTRIBUTION", code)) code.clear();
  CountedList(AsVector(FindPathObject(path)), 1, out,
              [&code](double x) { return FormatDecimals(DistributionShare(code, x), 2); });
}

void CDiduDesc::ChangeList(const std::string& path, std::string& out) {
  const CDiduObjectVector* v = AsVector(FindPathObject(path));
  if (!v) {
    out = "0";
    return;
  }
  std::string r;
  double previous = ToReal(v->GetValue(1)), current = previous;
  int e = 0;
  for (int k = 1; Exists(v, k); ++k) {
    r += FormatDecimals(current - previous, 0);
    r += ',';
    const std::string &from = v->GetFromDate(k), &to = v->GetToDate(k);
    if (!from.empty() && !to.empty()) {
      int fd = 0, fm = 0, fy = 0, td = 0, tm = 0, ty = 0;
      ScanDate(from, &fd, &fm, &fy);
      ScanDate(to, &td, &tm, &ty);
      // Years of any size: the difference is taken wide and kept within int.
      const long long years = static_cast<long long>(ty) - fy - (fd == 1 && fm == 1 ? 0 : 1);
      e = static_cast<int>(std::clamp<long long>(years, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
    if (e >= 0) r += "0x" + IntToText(e) + ",";
    previous = current;
    if (Exists(v, k + 1)) current = ToReal(v->GetValue(k + 1));
  }
  r += '0';
  out = std::move(r);
}

namespace {

constexpr int kYearlySlots = 106;
constexpr int kRepayments = 4;

// Walks the slots over a vector's elements, each element covering as many slots as its span (one at least): the
// action is given the element index of each slot; a "NAN" element leaves the slot without moving.
template <typename Act>
void WalkSlots(const CDiduObjectVector* v, int slots, Act act) {
  if (!v) return;
  int d = 1, c = 1;
  for (int s = 0; s < slots; ++s) {
    if (v->GetValue(d) == "NAN") continue;
    const int m = Span(v, d);
    act(s, d);
    if (c < m) {
      ++c;
    } else {
      c = 1;
      ++d;
    }
  }
}

}  // namespace

void CDiduDesc::YearlyList(const std::string& codePath, const std::string& amountPath, std::string& out) {
  std::array<int, kYearlySlots> code{};
  std::array<double, kYearlySlots> amount{};
  const CDiduObjectVector* a = AsVector(FindPathObject(codePath));
  const CDiduObjectVector* b = AsVector(FindPathObject(amountPath));
  WalkSlots(a, kYearlySlots, [&](int s, int d) { code[size_t(s)] = ToInt(a->GetValue(d)); });
  WalkSlots(b, kYearlySlots, [&](int s, int d) { amount[size_t(s)] = ToReal(b->GetValue(d)); });
  out.clear();
  out.reserve(105 * 12);
  for (size_t s = 1; s < kYearlySlots; ++s) {
    if (s > 1) out += ',';
    out += code[s] == 3 ? std::string("-1") : FormatDecimals(amount[s], 4);
  }
}

void CDiduDesc::RepaymentList(const std::string& flagPath, const std::string& amountPath, const std::string& yearPath,
                              std::string& out) {
  struct Repayment {
    int year = 0;
    double amount = 0;
    bool flag = false;
  };
  std::array<Repayment, kRepayments> r{};
  const CDiduObjectVector* f = AsVector(FindPathObject(flagPath));
  const CDiduObjectVector* b = AsVector(FindPathObject(amountPath));
  const CDiduObjectVector* y = AsVector(FindPathObject(yearPath));
  // Without a flag vector every record is left.
  auto flagValue = [&](int k) -> const std::string& { return f ? f->GetValue(k) : kNull; };
  int c = 1;
  for (Repayment& rec : r) {
    if (!f || flagValue(c) == "NAN") continue;
    rec.flag = ToInt(flagValue(c)) != 0;
    if (Span(f, c) < 2) ++c;
  }
  int g = 1;
  for (Repayment& rec : r) {
    if (!f || rec.flag || flagValue(g) == "NAN") continue;
    rec.amount = b ? ToReal(b->GetValue(g)) : 0.0;
    if (!b || Span(b, g) < 2) ++g;
  }
  int l = 1;
  for (Repayment& rec : r) {
    if (!f || flagValue(l) == "NAN") continue;
    rec.year = y ? ToInt(y->GetValue(l)) : 0;
    if (!y || Span(y, l) < 2) ++l;
  }
  std::stable_sort(r.begin(), r.end(), [](const Repayment& p, const Repayment& q) { return p.year < q.year; });
  out.clear();
  int previous = 0;
  for (const Repayment& rec : r) {
    if (rec.year == 0) continue;
    // Years from far apart ends of int give their gap in int, at its largest or smallest.
    const long long gap = static_cast<long long>(rec.year) - previous - 1;
    out += "0x" + IntToText(static_cast<int>(
                      std::clamp<long long>(gap, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()))) +
           ",";
    out += rec.flag ? std::string("-1") : FormatDecimals(rec.amount, 0);
    out += ',';
    previous = rec.year;
  }
  out += '0';
}

bool CDiduDesc::EvalAnalyseVector(std::string f, std::string& out) {
  if (!Named(*this, f, "AnalyseVector")) return false;
  const std::string kind = Argument(1), a = Argument(2), b = Argument(3), c = Argument(4);
  if (kind == "INC") {
    ChangeList(a, out);
  } else if (kind == "PRM") {
    TermList(a, out);
    if (out.empty() || ToReal(out) < 0) out = "0";
  } else if (kind == "PVX") {
    SpanList(a, out);
    if (out.empty()) out = "0";
  } else if (kind == "FUND") {
    FundList(a, b, out);
  } else if (kind == "LOAN") {
    YearlyList(a, b, out);
  } else if (kind == "LOAN_REPAY") {
    RepaymentList(a, b, c, out);
  } else {
    TermList(a, out);
  }
  return true;
}

namespace {

struct RequiredPrefix {
  std::string_view word, prefix;
};
constexpr RequiredPrefix kRequiredPrefixes[] = {{"REQUIRED", "999999x"}, {"REQUIREDPCT", "888888x"}, {"22", "333333x"},
                                                {"23", "222222x"},       {"REQUIREDMULT", "777777x"}};

}  // namespace

bool CDiduDesc::EvalFINDSP(std::string f, std::string& out) {
  if (!Named(*this, f, "FINDSP")) return false;
  const CDiduObjectVector* v = AsVector(FindPathObject(Argument(1)));
  if (!v) return false;
  const std::string& w = v->GetSecondValue(1);
  if (w == "SOLVELEVEL") {
    // This section is finished; no later one starts, and the report of this run is deleted.
    Run().stop = true;
    Run().deleteReport = true;
    return false;
  }
  for (const RequiredPrefix& p : kRequiredPrefixes) {
    if (w != p.word) continue;
    const int n = v->GetToDate(1) == kOpenEnd ? 1 : Span(v, 1) + 1;
    out = std::string(p.prefix) + FormatDecimals(n, 0) + "," + v->GetValue(1);
    return true;
  }
  if (w == "LEVELMAX") out = "777777";
  else if (w == "24") out = "111111";
  else DistributionList(Argument(1), out);
  return true;
}

}  // namespace serf
