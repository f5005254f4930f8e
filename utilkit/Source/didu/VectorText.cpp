// The vector text form, both directions.
#include "VectorText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "Dates.h"
#include "Log.h"
#include "NumberChars.h"
#include "Regional.h"

namespace {

// The date one period after the given one: on the grid of periods from the origin when the date is one of its
// dates (from 29 February or a 31st the grid keeps its day where a month or year has it), else one period on.
LONG NextPeriodDate(LONG origin, LONG date, INT mode) {
  const LONG n = CalcModPeriodsBetweenJulians(origin, date, mode);
  if (n >= 0 && AdjustJulianByModPeriods(origin, n, mode) == date) return AdjustJulianByModPeriods(origin, n + 1, mode);
  return AdjustJulianByModPeriods(date, 1, mode);
}

constexpr LONG kNoDate = VEC_NO_DATE;
constexpr double kNoValue = VEC_NO_VALUE;
constexpr INT kNoCode = 32767;  // a default vector without codes

// Special texts of the form.
constexpr INT kQuantLevel = 3;  // quantization 2
constexpr INT kQuantSum = 4;    // quantization 0
constexpr INT kFirstModeWord = 5;  // modes 1 ... 8 are special texts 5 ... 12
constexpr INT kNoValueWord = 15;
constexpr INT kNoDateWord = 16;

constexpr INT kNamedDateStyle = 74;
constexpr INT kNumberedDateStyle = 41;

// Five characters between elements; the last four are taken off the end of the text.
constexpr std::string_view kSeparator = " \t\\\r\n";

BOOL g_numberedForm = FALSE;

struct Element {
  LONG date;
  double value;
  INT code;
};

void appendWord(std::string& out, const VectorTextKeyword& kw, INT number, bool numbered) {
  LPCSTR text = numbered ? nullptr : kw.SpecialText(number);
  if (text) out += text;
  else out += std::to_string(number);
}

bool isNoDate(LONG d) { return d == 0 || d == kNoDate; }

void appendDate(std::string& out, const VectorTextKeyword& kw, LONG d, bool numbered) {
  LPCSTR text = isNoDate(d) ? nullptr
                            : JulianToShortDate(GetWinIniCountryInt(), GetWinIniLanguageInt(), d,
                                                numbered ? kNumberedDateStyle : kNamedDateStyle);
  if (text && *text) out += text;
  else appendWord(out, kw, kNoDateWord, numbered);
}

void appendValue(std::string& out, const VectorTextKeyword& kw, double v, bool numbered) {
  if (v == kNoValue) {
    appendWord(out, kw, kNoValueWord, numbered);
    return;
  }
  char buf[pln::FixedRoom(3)];
  out.append(buf, pln::FixedChars(buf, sizeof buf, v, 3));
}

// The vector's elements, as the text lists them. A compressed vector lists its stored change points (and the
// initial value before the first of them), so the text costs what the vector stores, however far apart the
// change points lie; the elements between two change points hold the earlier one's value.
std::vector<Element> elementsOf(HVector v, INT mode) {
  std::vector<Element> out;
  const INT type = VecLLGetVectorType(v);
  if (type == VEC_PERIODIC) {
    LONG base = VecGetBaseDate(v);
    INT n = VecLLGetPhyCountUsed(v);
    if (n <= 0) {
      out.push_back({base, VecGetInitialValue(v), VecGetInitialCode(v)});
      return out;
    }
    out.reserve(static_cast<size_t>(n));
    for (INT i = 0; i < n; ++i)
      out.push_back({AdjustJulianByModPeriods(base, i, mode), VecLLGetValI(v, i), VecLLGetCodeI(v, i)});
    return out;
  }
  if (type == VEC_COMPRESSED) {
    const INT n = VecLLGetPhyCountUsed(v);
    if (n <= 0) {
      out.push_back({kNoDate, VecGetInitialValue(v), VecGetInitialCode(v)});
      return out;
    }
    out.reserve(static_cast<size_t>(n) + 1);
    const LONG first = VecLLGetDateP(v, VecLLGetMode(v), 0);
    if (!isNoDate(first) && first < VecLLGetDateI(v, 0))
      out.push_back({first, VecGetInitialValue(v), VecGetInitialCode(v)});
    for (INT i = 0; i < n; ++i) {
      const LONG d = VecLLGetDateI(v, i);
      if (!out.empty() && d <= out.back().date) continue;  // change points only ever move forward
      out.push_back({d, VecLLGetValI(v, i), VecLLGetCodeI(v, i)});
    }
    return out;
  }
  LONG base = VecGetBaseDate(v);
  LONG d = VecGetNextEvent(v, base == kNoDate ? kNoDate : base - 1);
  while (d != kNoDate) {
    Element e{d, 0.0, 0};
    VecGetValCodeD(v, d, &e.value, &e.code);
    out.push_back(e);
    LONG next = VecGetNextEvent(v, d);
    if (next != kNoDate && next <= d) break;  // events only ever move forward
    d = next;
  }
  if (out.empty()) {
    Element e{kNoDate, 0.0, 0};
    VecGetValCodeD(v, base, &e.value, &e.code);
    out.push_back(e);
  }
  return out;
}

// ---- reading

std::vector<std::string_view> tokensOf(std::string_view text) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < text.size()) {
    size_t b = text.find_first_not_of(kSeparator, i);
    if (b == std::string_view::npos) break;
    size_t e = text.find_first_of(kSeparator, b);
    if (e == std::string_view::npos) e = text.size();
    out.push_back(text.substr(b, e - b));
    i = e;
  }
  return out;
}

INT wordNumber(const VectorTextKeyword& kw, std::string_view word) {
  std::string w(word);
  return kw.SpecialTextToIndex(w.c_str());
}

LONG readDate(std::string_view token, bool numbered) {
  std::string t(token);
  LONG d = kNoDate;
  if (ShortDateToJulian(t.c_str(), &d, numbered ? kNumberedDateStyle : kNamedDateStyle) != 0) return kNoDate;
  return d;
}

// A whole decimal number, else no value. In the numbered form the bare number of the no-value word stands
// for no value: the writer gives every real value its three decimals, so "15" is never a value it wrote.
double readValue(std::string_view token, bool numbered) {
  if (numbered && token == std::to_string(kNoValueWord)) return kNoValue;
  std::string t(token);
  char* end = nullptr;
  double v = std::strtod(t.c_str(), &end);
  if (t.empty() || *end != '\0' || !std::isfinite(v)) return kNoValue;
  char c = t[0];
  if (!(c == '-' || c == '+' || c == '.' || (c >= '0' && c <= '9'))) return kNoValue;  // no "inf" or hex
  return v;
}

}  // namespace

VectorTextKeyword::~VectorTextKeyword() = default;

BOOL DIDU_SetNumberedForm(BOOL on) {
  BOOL was = g_numberedForm;
  g_numberedForm = on ? TRUE : FALSE;
  return was;
}

BOOL DIDU_NumberedForm() { return g_numberedForm; }

LPSTR DIDU_VectorToText(const VectorTextKeyword& kw, HVector v) {
  if (!v) {
    Debug("Invalid vector handle");
    return nullptr;
  }
  bool numbered = g_numberedForm != FALSE;
  // A mode or quantization without a word is written with the word a reader takes for it: annual, level.
  INT mode = VecLLGetMode(v);
  if (mode < 1 || mode > 8) mode = 1;
  INT quantWord = VecGetQuantizationOpt(v) == 0 ? kQuantSum : kQuantLevel;

  std::string out = "[ ";
  appendWord(out, kw, kFirstModeWord + mode - 1, numbered);
  out += ", ";
  appendWord(out, kw, quantWord, numbered);
  out += " ]";
  out += kSeparator;

  const bool changePoints = VecLLGetVectorType(v) == VEC_COMPRESSED;
  std::vector<Element> e = elementsOf(v, mode);
  size_t n = e.size();
  size_t i = 0;
  while (i < n) {
    // A run: elements of one value and code, each one period after the one before (change points follow on
    // from each other by nature).
    size_t j = i;
    while (j + 1 < n && e[j + 1].value == e[i].value && e[j + 1].code == e[i].code && !isNoDate(e[j].date) &&
           (changePoints || e[j + 1].date == NextPeriodDate(e[0].date, e[j].date, mode)))
      ++j;
    LONG start = e[i].date;
    LONG end = e[j].date;
    if (changePoints && j + 1 < n) {
      // The run's last element is the period before the next change point.
      const LONG last = AdjustJulianByModPeriods(e[j + 1].date, -1, mode);
      if (!isNoDate(last) && last >= start) end = last;
    }
    if (quantWord == kQuantLevel && !isNoDate(start)) {
      // A level run lasts until the next run starts, or one period after its last element.
      LONG next = j + 1 < n ? e[j + 1].date : AdjustJulianByModPeriods(e[j].date, 1, mode);
      if (!isNoDate(next) && next - 1 >= e[j].date) end = next - 1;
    }
    out += " ( ";
    appendDate(out, kw, start, numbered);
    if (end != start) {
      out += " - ";
      appendDate(out, kw, end, numbered);
    }
    out += " ) ";
    appendValue(out, kw, e[i].value, numbered);
    if (e[i].code != 0) {
      out += "  ";
      LPCSTR name = numbered ? nullptr : kw.EnumValueToText(e[i].code);
      if (name) out += name;
      else out += std::to_string(e[i].code);
    }
    out += kSeparator;
    i = j + 1;
  }
  if (out.size() > 4) out.resize(out.size() - 4);

  char* text = static_cast<char*>(std::malloc(out.size() + 1));
  if (text) std::memcpy(text, out.c_str(), out.size() + 1);
  return text;
}

HVector DIDU_TextToVector(LPCSTR text, const VectorTextKeyword& kw) {
  if (!text || !*text) return nullptr;
  bool numbered = g_numberedForm != FALSE;
  std::vector<std::string_view> t = tokensOf(text);
  size_t at = 1;  // past the "["

  std::string_view modeWord = at < t.size() ? t[at++] : std::string_view();
  modeWord = modeWord.substr(0, modeWord.find(','));
  std::string_view quantWord = at < t.size() ? t[at++] : std::string_view();
  ++at;  // the "]"

  INT modeNumber = modeWord.empty() ? 0 : wordNumber(kw, modeWord);
  INT mode = modeNumber >= kFirstModeWord && modeNumber < kFirstModeWord + 8 ? modeNumber - kFirstModeWord + 1 : 1;
  INT quantization = !quantWord.empty() && wordNumber(kw, quantWord) == kQuantSum ? 0 : 2;

  INT forced = kw.ForcedVectorLength();
  HVector v;
  if (forced == 0) {
    v = VecCreate(quantization, 1, 0);
    if (v && quantization == 2) {
      VecSetRetrospectionOpt(v, 2);
      VecSetProspectionOpt(v, 2);
    }
  } else {
    v = kw.MakeDefaultVector(kNoDate, kNoCode, quantization == 2 ? 255 : 1, 0.0, 0);
  }
  if (!v) return nullptr;

  LONG firstDate = kNoDate, lastStored = kNoDate;
  double lastValue = kNoValue;
  INT lastCode = 0;
  bool first = true;
  INT index = 0;  // running element index under a forced length
  while (at < t.size()) {  // t[at] is the run's "("
    if (++at >= t.size()) break;
    LONG start = readDate(t[at++], numbered);
    if (first) firstDate = start;
    first = false;
    LONG end = start;
    if (at < t.size() && t[at][0] == '-') {
      ++at;
      if (at < t.size()) end = readDate(t[at++], numbered);
      if (end == kNoDate) end = start;  // an end that is no date keeps the run's first element
    }
    ++at;  // the ")"
    double value = at < t.size() ? readValue(t[at++], numbered) : kNoValue;
    INT code = 0;
    if (at < t.size() && t[at][0] != '(') {
      std::string name(t[at++]);
      code = kw.EnumTextToValue(name.c_str());
    }
    lastValue = value;
    lastCode = code;

    // The run's elements follow one another by periods as the writer counted them: on the grid of the vector's
    // first date while they are its dates.
    for (LONG d = start; d <= end;) {
      if (forced == 0) {
        if (!VecSetValD(v, d, value, code)) break;  // the vector is full
      } else {
        if (index == 0) VecLLSetBaseDate(v, d);
        if (!VecLLSetValI(v, index, value)) break;
        VecLLSetCodeI(v, index, code);
        ++index;
      }
      lastStored = d;
      LONG next = isNoDate(firstDate) ? AdjustJulianByModPeriods(d, 1, mode) : NextPeriodDate(firstDate, d, mode);
      if (isNoDate(next) || next <= d) break;
      d = next;
    }
  }

  if (forced != 0 && quantization == 2 && !isNoDate(firstDate) && !isNoDate(lastStored)) {
    INT k = CalcModPeriodsBetweenJulians(firstDate, lastStored, mode);
    for (INT i = k < 0 ? forced : k; i < forced; ++i) {
      VecLLSetValI(v, i, lastValue);
      VecLLSetCodeI(v, i, lastCode);
    }
  }
  return v;
}
