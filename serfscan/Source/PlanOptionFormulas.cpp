// Plan option formulas: FINDSERIES, FINDRISK, FINDOPTION, FINDBASEPLAN, FINDCAFOPT, FINDSOLVECAF, FINDCAFDA,
// FINDCAFDP, FINDYEARCAFW, FINDCAFWDUR, FINDDBO, FINDWDD and FINDCOIOPT.
#include "FormulaHelpers.h"
#include "win32.h"

namespace serf {

namespace {

// The option word of a vector: the second value of its first element.
const std::string& OptionWord(const CDiduObjectVector* v) { return v->GetSecondValue(1); }

struct WordCode {
  std::string_view word, code;
};

// The code of a word in a table; none when the word is not there.
const WordCode* Lookup(const WordCode* begin, const WordCode* end, std::string_view word) {
  for (const WordCode* w = begin; w != end; ++w)
    if (w->word == word) return w;
  return nullptr;
}

// Series group by plan series: {first, last, group}; any other series is group 6.
struct SeriesRange {
  int first, last, group;
};
// The ranges do not overlap. Series 15 lies in the gap between the two ranges of group 5, so it
// gets group 6 like any series outside the table.
constexpr SeriesRange kSeriesGroups[] = {{1, 1, 1}, {2, 4, 2}, {5, 7, 3}, {8, 10, 4}, {11, 14, 5}, {16, 17, 5}, {18, 25, 7}};

constexpr WordCode kOptionWords[] = {
    {"INCREMENTWITH", "1"},    {"USEDINWITHBALANCEOUT", "2"}, {"REINVESTEDOUTSIDE", "3"}, {"REINVESTEDINSIDE", "4"},
    {"6", "5"},                {"7", "6"},                    {"USEDINWITHBALANCEIN", "7"},
};

// FINDOPTION's codes by plan code; where two are given the first holds for a C value not 0, the second for 0.
struct OptionCode {
  int k;
  const char *code, *zeroCode;
};
// Codes 1 and 2 are not listed because FINDOPTION settles them from an option word before it looks
// here. Codes 15 and 16 are not listed either and end as "0". A null zeroCode means that the C
// value is not read at all.
constexpr OptionCode kOptionCodes[] = {
    {3, "7", nullptr},      {4, "8", nullptr},       {5, "100", nullptr},     {6, "20", nullptr},
    {7, "65", nullptr},     {8, "20", nullptr},      {9, "10", nullptr},      {10, "65", nullptr},
    {11, "10C", "10A"},     {12, "75C", "75A"},      {13, "76C", "76A"},      {14, "100C", "100A"},
    {17, "65C", "65A"},     {18, "100", nullptr},    {19, "75", nullptr},     {20, "65", nullptr},
    {21, "10", nullptr},    {22, "15", nullptr},     {23, "20", nullptr},     {24, "25", nullptr},
    {25, "30", nullptr},
};

constexpr WordCode kSolveWords[] = {{"LEVELMAX", "1"}, {"SOLVELEVEL", "2"}, {"PUREMAX", "3"}};
constexpr WordCode kDeathOptionWords[] = {{"CVINSIDEPLAN", "L"}, {"CVOUTSIDEPLAN", "I"}, {"50", "X"}, {"51", "H"}};

// The plan codes whose risk class and option depend on a second value.
bool IsSplitPlanCode(int k) { return k == 11 || k == 12 || k == 13 || k == 14 || k == 17; }

}  // namespace

// The result tells whether the formula was taken, not whether a value was found: an argument that
// cannot be read still gives true, with out left empty. Several of the finders below keep the same
// rule.
bool CDiduDesc::EvalFINDSERIES(std::string f, std::string& out) {
  out.clear();
  if (!Named(*this, f, "FINDSERIES")) return false;
  std::string a;
  if (!GetPathValue(Argument(1), a)) return true;
  int s = ToInt(a), group = 6;
  // The loop runs on after a match, which is harmless while the ranges stay disjoint; with
  // overlapping ranges the last one would win. Series 9 gives 4 and series 20 gives 7.
  for (const SeriesRange& r : kSeriesGroups)
    if (s >= r.first && s <= r.last) group = r.group;
  out = IntToText(group);
  return true;
}

// Plan codes up to 7, and 10, translate the third argument's value through the description. The
// other codes take the second argument's value directly, with 6 turned into 5. The split codes all
// lie in that second branch and are then reduced to "1" or "4": code 12 with value 6 goes from "5"
// to "4", and with value 1 it stays "1".
bool CDiduDesc::EvalFINDRISK(const char* descPath, std::string f, std::string& out) {
  out.clear();
  if (!Named(*this, f, "FINDRISK")) return false;
  const std::string pa = Argument(1), pb = Argument(2), pc = Argument(3);
  std::string a, v;
  if (!GetPathValue(pa, a)) return true;
  const int k = ToInt(a);
  bool found = false;
  if (k <= 7 || k == 10) {
    if (GetPathValue(pc, v)) {
      // A read of the description, nothing more: the value is a key of its RISK section.
      // A key that is not there gives one blank (the profile functions would trim a blank default away).
      char buf[31] = {};
      // The \x01 default tells a missing key from a key with an empty value: the first gives one
      // blank, the second an empty text. The buffer holds at most 30 characters and the closing
      // zero.
      GetPrivateProfileStringA("RISK", v.c_str(), "\x01", buf, DWORD(sizeof buf), descPath ? descPath : "");
      out = std::string_view(buf) == "\x01" ? " " : buf;
      found = true;
    }
  } else if (GetPathValue(pb, v)) {
    out = ToInt(v) == 6 ? "5" : v;
    found = true;
  }
  // Without the found test, a value that could not be read would count as 0 here and come out as
  // "4" instead of staying empty.
  if (found && IsSplitPlanCode(k)) out = ToInt(out) == 1 ? "1" : "4";
  return true;
}

// The plan code picks one of three ways: codes 1 and 2 go by the option word of a vector, the
// codes of the table by their row, and the remaining codes give "0".
bool CDiduDesc::EvalFINDOPTION(std::string f, std::string& out) {
  out.clear();
  if (!Named(*this, f, "FINDOPTION")) return false;
  const std::string pa = Argument(1), pb = Argument(2), pc = Argument(3);
  std::string a, c;
  if (!GetPathValue(pa, a)) return true;
  const int k = ToInt(a);
  if (k == 1 || k == 2) {
    // An empty option word gives "0", but a word that is not in the table leaves out empty, as
    // does a path that leads to no vector.
    if (const CDiduObjectVector* v = AsVector(FindPathObject(pb))) {
      const std::string& w = OptionWord(v);
      if (w.empty()) out = "0";
      else if (const WordCode* code = Lookup(std::begin(kOptionWords), std::end(kOptionWords), w)) out = code->code;
    }
    return true;
  }
  for (const OptionCode& o : kOptionCodes) {
    if (o.k != k) continue;
    // Code 12 gives "75C" for a C value of 3 and "75A" for 0. When C cannot be read, out stays
    // empty and the search still ends at this row.
    if (!o.zeroCode) out = o.code;
    else if (GetPathValue(pc, c)) out = ToInt(c) != 0 ? o.code : o.zeroCode;
    return true;
  }
  out = "0";
  return true;
}

bool CDiduDesc::EvalFINDBASEPLAN(std::string f, std::string& out) {
  out.clear();
  if (!Named(*this, f, "FINDBASEPLAN")) return false;
  std::string a;
  // Text that does not read as 1, words included, counts as "Y"; out stays empty only when the
  // path gives no value.
  if (GetPathValue(Argument(1), a)) out = ToInt(a) == 1 ? "N" : "Y";
  return true;
}

bool CDiduDesc::EvalFINDCAFOPT(std::string f, std::string& out) {
  out.clear();
  if (!Named(*this, f, "FINDCAFOPT")) return false;
  const std::string pa = Argument(1), pb = Argument(2);
  std::string a, b;
  // Both values must be readable before a code is given. "N" in the second outranks the first: 1
  // with "N" gives "0", 1 with another text gives "1", and 3 with another text gives "2".
  if (GetPathValue(pa, a) && GetPathValue(pb, b)) out = b == "N" ? "0" : ToInt(a) == 1 ? "1" : "2";
  return true;
}

// The first argument is a switch, and "N" gives "0" before the vector is looked at. After that the
// vector's option word decides, and the third argument counts only when that word is not in the
// table.
bool CDiduDesc::EvalFINDSOLVECAF(std::string f, std::string& out) {
  out.clear();
  if (!Named(*this, f, "FINDSOLVECAF")) return false;
  const std::string pa = Argument(1), pb = Argument(2), pc = Argument(3);
  std::string a, c;
  if (!GetPathValue(pa, a)) return true;
  if (a == "N") {
    out = "0";
    return true;
  }
  if (const CDiduObjectVector* v = AsVector(FindPathObject(pb))) {
    if (const WordCode* code = Lookup(std::begin(kSolveWords), std::end(kSolveWords), OptionWord(v))) {
      out = code->code;
    } else {
      out = "0";
      // The third value is compared as text, so "2" gives "4" while "02" or an unreadable value
      // keeps the "0" set above.
      if (GetPathValue(pc, c) && c == "2") out = "4";
    }
  }
  return true;
}

bool CDiduDesc::EvalFINDCAFDA(std::string f, std::string& out) {
  out.clear();
  if (!Named(*this, f, "FINDCAFDA")) return false;
  const std::string pa = Argument(1), pb = Argument(2);
  std::string a;
  if (!GetPathValue(pa, a)) return true;
  if (a == "N") {
    out = "0";
    return true;
  }
  // An option word on the first element means that its value is no plain amount for this formula,
  // so the result is "0". Without a word the value is passed on as it stands.
  if (const CDiduObjectVector* v = AsVector(FindPathObject(pb))) out = OptionWord(v).empty() ? v->GetValue(1) : "0";
  return true;
}

bool CDiduDesc::EvalFINDCAFDP(std::string f, std::string& out) {
  out.clear();
  if (!Named(*this, f, "FINDCAFDP")) return false;
  const std::string pa = Argument(1), pb = Argument(2);
  std::string a;
  if (!GetPathValue(pa, a)) return true;
  if (a == "N") {
    out = "0";
    return true;
  }
  if (const CDiduObjectVector* v = AsVector(FindPathObject(pb))) {
    // The tests run from the general to the special, and the count is checked before element 4 is
    // read. With four PUREMAX elements and a closed first one, a start in 2010 for the fourth and
    // in 2003 for the first gives "7"; an open first element gives "1".
    if (OptionWord(v) != "PUREMAX") out = "0";
    else if (v->GetElementCount() != 4) out = "2";
    else if (v->GetToDate(1) == kOpenEnd) out = "1";
    else out = YearDifference(v->GetFromDate(4), v->GetFromDate(1));
  }
  return true;
}

bool CDiduDesc::EvalFINDYEARCAFW(std::string f, std::string& out) {
  out.clear();
  if (!Named(*this, f, "FINDYEARCAFW")) return false;
  const CDiduObjectVector* v = AsVector(FindPathObject(Argument(1)));
  // Only the years of the two dates count, and 2 is added: a first element from 2005 to 2010 gives
  // 5 + 2 = "7". Without a vector the result is "0".
  out = v ? IntToText(ToInt(YearDifference(v->GetToDate(1), v->GetFromDate(1))) + 2) : "0";
  return true;
}

bool CDiduDesc::EvalFINDCAFWDUR(std::string f, std::string& out) {
  out.clear();
  if (!Named(*this, f, "FINDCAFWDUR")) return false;
  const CDiduObjectVector* v = AsVector(FindPathObject(Argument(1)));
  // This one measures the second element and adds 1, so 2005 to 2010 gives "6".
  out = v ? IntToText(ToInt(YearDifference(v->GetToDate(2), v->GetFromDate(2))) + 1) : "0";
  return true;
}

// out is not cleared here: without a vector, or with an option word that is not in the table, the
// caller's text stays in place and the result is still true.
bool CDiduDesc::EvalFINDDBO(std::string f, std::string& out) {
  if (!Named(*this, f, "FINDDBO")) return false;
  if (const CDiduObjectVector* v = AsVector(FindPathObject(Argument(1))))
    if (const WordCode* code = Lookup(std::begin(kDeathOptionWords), std::end(kDeathOptionWords), OptionWord(v)))
      out = code->code;
  return true;
}

bool CDiduDesc::EvalFINDWDD(std::string f, std::string& out) {
  if (!Named(*this, f, "FINDWDD")) return false;
  std::string a;
  // Here an unreadable argument gives false and leaves out untouched, so a caller cannot tell it
  // from a formula of another keyword.
  if (!GetPathValue(Argument(1), a)) return false;
  out = ToInt(a) == 7 ? "777777" : "0";
  return true;
}

bool CDiduDesc::EvalFINDCOIOPT(std::string f, std::string& out) {
  if (!Named(*this, f, "FINDCOIOPT")) return false;
  const std::string pa = Argument(1), pb = Argument(2), pc = Argument(3);
  // "Y" is the answer for an unreadable first value and also for one other than 1, 2 or 3.
  out = "Y";
  std::string a, b, c;
  if (!GetPathValue(pa, a)) return true;
  if (a == "1") out = "L";
  else if (a == "2") out = "Y";
  else if (a == "3") out = "P";
  // The third argument may be the literal Y or N or else a path whose value is compared with "Y";
  // the path is read only when the argument is neither letter.
  const bool level = pc == "Y" || (pc != "N" && GetPathValue(pc, c) && c == "Y");
  // The suffix carries the second value less one: a first value of 2, a level of Y and a second
  // value of 5 give "Yx4,L". A second value of "0" adds nothing.
  if (level && GetPathValue(pb, b) && b != "0") out += "x" + IntToText(ToInt(b) - 1) + ",L";
  return true;
}

}  // namespace serf
