// The annuity product data of AN.dat and ratedist.df.
#include "CANData.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <climits>
#include <cstring>
#include <functional>
#include <memory>

namespace NAN {

// Rows shared by all CANData objects and filled on first use. An empty table means "not loaded
// yet", so the lookups below test empty() before they read. The lookups hand out pointers and
// references into these vectors, and a reload destroys the old rows, which is why a filled table
// is not read again.
std::vector<std::vector<double>> CANData::_rateShortTerms;
std::vector<CRateAdj> CANData::_rateAdjs;
std::vector<CRateAdjTC> CANData::_rateAdjsTC;
std::vector<CMort> CANData::_morts;
std::vector<CScale> CANData::_scales;
std::vector<CAQXMod> CANData::_aqxmods;
std::vector<CMortAdj> CANData::_mortAdjs;

namespace {

constexpr char kParamSection[] = "Param";
// Failures are thrown as const char* to static text. ReadSection catches exactly that type and
// keeps the pointer for later calls, so a message must live as long as the program.
constexpr char kBadRow[] = "CANData::ReadRows() failed, bad row";

// The keys of the Param lists, in the order of CANData::ParamKey.
const char* const kParamNames[] = {
    "IntRateStep",         "SpecialPolicyFee",     "LowPremiumFee",
    "PreVestingCharge",    "VestingCharge",        "LumpSumCharge",
    "TrailerCommissionRate", "TrailerOverrideRate", "DeathBenefitLoading",
    "DeathBenefitRate",    "PerformanceRate",      "PerformanceAIR",
    "PensionPlanCommissionMultiplier", "PensionPlanInterestTableIncrease", "ExpenseMargin",
    "AnnuityCharge",       "InflationFactor",
};

// The row section being scanned: where its text ends, and the delimiter that ended the last field ('\0' at the
// end of the text). Row sections are read one at a time on one thread.
struct Scan {
  char* end = nullptr;
  // Row readers look at this after a field that may end its line, to learn whether a comma or a
  // line break stopped it.
  char delimiter = '\0';
};
Scan scanState;

// Both characters count as breaks, so in a CR LF file the field ends at the CR and ReadRows later
// skips the LF as an empty line.
bool LineBreak(char c) { return c == '\n' || c == '\r'; }
bool Blank(char c) { return c == ' ' || c == '\t'; }

// Cuts the field that starts at *scan at its delimiter: a comma, or (when the field may end its line) a line
// break. A field never runs into the next line: a field that must end at a comma and meets a line break (or the
// end of the text) first leaves its row short, which refuses the row.
char* Field(char** scan, bool mayEndLine) {
  // The field is returned in place, as a pointer into the section's text, and is valid only until
  // ReadRows releases that text.
  char* start = *scan;
  char* p = start;
  while (p < scanState.end && *p != ',' && !LineBreak(*p)) ++p;
  // The delimiter has to be saved before the cut below overwrites it with '\0'.
  scanState.delimiter = p < scanState.end ? *p : '\0';
  if (!mayEndLine && scanState.delimiter != ',') throw kBadRow;
  // At the end of the text there is no delimiter to overwrite, so the last field relies on a '\0'
  // standing at scanState.end.
  if (p < scanState.end) {
    *p = '\0';
    *scan = p + 1;
  } else {
    *scan = p;
  }
  return start;
}

// The last field of a row ends its line.
void EndOfRow() {
  // A comma here means the row has more columns than its reader takes. Going on would read the
  // surplus as the start of a new row.
  if (scanState.delimiter == ',') throw kBadRow;
}

// A decimal number at the front of text, as the C readers take it: leading blanks, a sign, digits, a point,
// digits, an exponent; reading stops at the first character that does not fit, and no number reads as 0.
double LeadingNumber(const char* text) {
  // Traced examples: " 12.5%" gives 12.5, "-.5" gives -0.5, "7." gives 7, and "abc" gives 0.
  const char* p = text;
  while (Blank(*p)) ++p;
  const char* start = p;
  if (*p == '+' || *p == '-') ++p;
  const char* digits = p;
  while (*p >= '0' && *p <= '9') ++p;
  bool any = p > digits;
  if (*p == '.') {
    const char* fraction = ++p;
    while (*p >= '0' && *p <= '9') ++p;
    any = any || p > fraction;
  }
  // A lone sign or a lone point has no digit and reads as 0.
  if (!any) return 0.0;
  if (*p == 'e' || *p == 'E') {
    // The exponent is taken only when at least one digit follows it; "2e" and "2e+" therefore both
    // read as 2, with p left in front of the 'e'.
    const char* e = p + 1;
    if (*e == '+' || *e == '-') ++e;
    if (*e >= '0' && *e <= '9') {
      while (*e >= '0' && *e <= '9') ++e;
      p = e;
    }
  }
  // std::from_chars accepts a leading minus but not a leading plus, so the plus is stepped over.
  const char* first = *start == '+' ? start + 1 : start;
  double value = 0.0;
  // from_chars ignores the locale, so the decimal mark is a point whatever the program's regional
  // settings are.
  const auto r = std::from_chars(first, p, value, std::chars_format::general);
  if (r.ec == std::errc::result_out_of_range) return *first == '-' ? -HUGE_VAL : HUGE_VAL;
  return r.ec == std::errc() ? value : 0.0;
}

// Reads the leading whole number only: "12.7" gives 12, and text without a leading number gives 0.
// Values beyond the int range stop at INT_MIN or INT_MAX.
int LeadingInt(const char* text) {
  const char* p = text;
  while (Blank(*p)) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  long long v = 0;
  while (*p >= '0' && *p <= '9') {
    v = v * 10 + (*p++ - '0');
    // The cap is one above INT_MAX so that INT_MIN can still be reached after negation; the final
    // clamp brings a positive value back to INT_MAX. Capping at each digit also keeps v * 10 from
    // overflowing on a long run of digits.
    if (v > static_cast<long long>(INT_MAX) + 1) v = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) v = -v;
  return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

// Calls f for each blank-separated word of text.
template <typename F>
void Words(char* text, F f) {
  char* p = text;
  while (*p) {
    while (Blank(*p)) ++p;
    if (!*p) break;
    char* word = p;
    while (*p && !Blank(*p)) ++p;
    // The blank after the word is put back once f returns. If the '\0' stayed, the outer loop
    // would take it for the end of the text and stop after the first word. The word passed to f is
    // thus terminated only during the call.
    const char saved = *p;
    *p = '\0';
    f(word);
    *p = saved;
  }
}

// The range test comes first because shifting by a negative or too large count is undefined; a
// value outside 0 to 30 simply matches nothing.
bool HasBit(int mask, int value) { return value >= 0 && value < 31 && (mask >> value) & 1; }

// Run before a source is used as an array index or a bit number. The caller passes its own message
// so that the failure names the lookup that was asked for.
void CheckSource(ESource source, const char* failure) {
  if (source < NRG || source > MTV) throw failure;
}

}  // namespace

// ---- The record types' special members, out of line so that the library exports them

#define PLN_EXPORTED_RECORD(T)                    \
  T::T() = default;                               \
  T::T(const T&) = default;                       \
  T::T(T&&) noexcept = default;                   \
  T& T::operator=(const T&) = default;            \
  T& T::operator=(T&&) noexcept = default;        \
  T::~T() = default;
// The noexcept moves let a growing std::vector move its rows instead of copying their strings and
// value lists.
PLN_EXPORTED_RECORD(CRateAdjTC)
PLN_EXPORTED_RECORD(CMort)
PLN_EXPORTED_RECORD(CScale)
PLN_EXPORTED_RECORD(CAQXMod)
PLN_EXPORTED_RECORD(CMortAdj)
#undef PLN_EXPORTED_RECORD

// ---- Construction

CANData::CANData(const std::string& ratesFolder)
    : _anReader(ratesFolder + "\\AN.dat"), _rateDistReader(ratesFolder + "\\ratedist.df") {}

// The static tables above belong to no single object, so a copy works on the same rows as its
// original.
CANData::CANData(const CANData& other) = default;
CANData& CANData::operator=(const CANData& other) = default;
CANData::~CANData() = default;

// ---- Field readers

int CANData::ReadInt(char** scan) { return LeadingInt(Field(scan, false)); }

// Pass toLineEnd for the last column of a row, and follow it with EndOfRow; otherwise the field
// must stop at a comma.
double CANData::ReadDouble(char** scan, bool toLineEnd) { return LeadingNumber(Field(scan, toLineEnd)); }

// The text is kept exactly as it stands, blanks included, and names are later compared exactly, so
// a blank beside a comma becomes part of the name. The field may end its line, so a caller
// expecting more columns must check the delimiter.
std::string CANData::ReadString(char** scan) { return Field(scan, true); }

// Combines the words into one bit mask, to be tested with HasBit. An empty field gives 0, which
// matches no sex.
int CANData::ReadSex(char** scan, bool toLineEnd) {
  int mask = 0;
  bool all = false;
  Words(Field(scan, toLineEnd), [&](const char* w) {
    if (std::strcmp(w, "Male") == 0) mask |= 1 << Male;
    else if (std::strcmp(w, "Female") == 0) mask |= 1 << Female;
    else if (std::strcmp(w, "Prime") == 0) mask |= 1 << Prime;
    else if (std::strcmp(w, "Joint") == 0) mask |= 1 << Joint;
    else if (std::strcmp(w, "Unisex") == 0) mask |= kSexMaskUnisex;
    else if (std::strcmp(w, "Distinct") == 0) mask |= kSexMaskDistinct;
    else if (std::strcmp(w, "ALL") == 0) all = true;
    else throw "CANData::ReadSex() failed, unknown sex";
  });
  // ALL wins over the other words wherever it stands in the field, though these are still checked
  // and an unknown one refuses the row.
  return all ? kSexMaskAll : mask;
}

int CANData::ReadSource(char** scan) {
  // The words stand in the order of ESource, because the enum value is both the index here and the
  // bit number in the mask. "NRG SST" sets bits 0 and 2, giving 5.
  static const char* const kWords[] = {"NRG", "RGI", "SST", "GRP", "HBC", "MTV"};
  int mask = 0;
  Words(Field(scan, false), [&](const char* w) {
    for (int s = NRG; s <= MTV; ++s) {
      if (std::strcmp(w, kWords[s]) == 0) {
        mask |= 1 << s;
        return;
      }
    }
    throw "CANData::ReadSource() failed, unknown source";
  });
  return mask;
}

// The match is exact, so a blank before or after the word refuses it. A line break is accepted as
// the end, which leaves the caller to check for the comma.
EProduct CANData::ReadProduct(char** scan) {
  const char* w = Field(scan, true);
  if (std::strcmp(w, "LTLife") == 0) return LTLife;
  if (std::strcmp(w, "LTTemp") == 0) return LTTemp;
  if (std::strcmp(w, "ST") == 0) return ST;
  throw "CANData::ReadProduct() failed, unknown product";
}

void CANData::ReadAgeInterval(char** scan, int* from, int* to) {
  const char* text = Field(scan, true);
  *from = LeadingInt(text);
  const char* dash = std::strchr(text, '-');
  // The first end may carry a sign of its own; the joining dash is the first one after a digit.
  while (dash && (dash == text || !(dash[-1] >= '0' && dash[-1] <= '9'))) dash = std::strchr(dash + 1, '-');
  // The dash must directly follow a digit: "20-65" gives 20 and 65 and "-5-10" gives -5 and 10,
  // but "20 - 65" is refused. A single age has to be written as "65-65".
  if (!dash) throw kBadRow;
  *to = LeadingInt(dash + 1);
}

// Takes the rest of the line as a list of free length, so it has to be the last read of a row.
std::vector<double> CANData::ReadValues(char** scan) {
  char* start = *scan;
  char* p = start;
  while (p < scanState.end && !LineBreak(*p)) ++p;
  scanState.delimiter = p < scanState.end ? *p : '\0';
  if (p < scanState.end) {
    *p = '\0';
    *scan = p + 1;
  } else {
    *scan = p;
  }
  std::vector<double> values;
  for (char* entry = start; entry;) {
    char* comma = std::strchr(entry, ',');
    if (comma) *comma = '\0';
    const char* q = entry;
    while (Blank(*q)) ++q;
    // Blank entries are dropped, not stored as 0: "1,,3" gives two values, and the 3 moves up to
    // the second place. An entry with text but no number is stored as 0.
    if (*q) values.push_back(LeadingNumber(entry));
    entry = comma ? comma + 1 : nullptr;
  }
  return values;
}

// ---- Row readers

void CANData::ReadRateAdj(CANData& data, char** scan) {
  CRateAdj r;
  r.band = ReadInt(scan);
  r.product = ReadProduct(scan);
  // ReadProduct accepts a line break as its end. Without this check a short row would go on and
  // take its remaining columns from the next line.
  if (scanState.delimiter != ',') throw kBadRow;
  r.sources = ReadSource(scan);
  r.sexes = ReadSex(scan, false);
  ReadAgeInterval(scan, &r.ageFrom, &r.ageTo);
  if (scanState.delimiter != ',') throw kBadRow;
  r.adj1 = ReadDouble(scan, false);
  r.adj2 = ReadDouble(scan, false);
  r.adj3 = ReadDouble(scan, false);
  r.adj4 = ReadDouble(scan, true);
  EndOfRow();
  // The row is added only after its last column has passed, so a refused row never reaches the
  // list.
  data._readRateAdjs.push_back(r);
}

void CANData::ReadRateAdjTC(CANData& data, char** scan) {
  CRateAdjTC r;
  r.sources = ReadSource(scan);
  // The position in the list is the number of years, starting at 1; GetRateAdjTC reads it that
  // way.
  r.values = ReadValues(scan);
  data._readRateAdjsTC.push_back(std::move(r));
}

void CANData::ReadMort(CANData& data, char** scan) {
  CMort r;
  r.name = ReadString(scan);
  if (scanState.delimiter != ',') throw kBadRow;
  r.sexes = ReadSex(scan, false);
  r.values = ReadValues(scan);
  data._readMorts.push_back(std::move(r));
}

void CANData::ReadScale(CANData& data, char** scan) {
  CScale r;
  r.name = ReadString(scan);
  if (scanState.delimiter != ',') throw kBadRow;
  r.sexes = ReadSex(scan, false);
  r.values = ReadValues(scan);
  data._readScales.push_back(std::move(r));
}

void CANData::ReadAQXMod(CANData& data, char** scan) {
  CAQXMod r;
  r.name = ReadString(scan);
  if (scanState.delimiter != ',') throw kBadRow;
  r.band = ReadInt(scan);
  r.sexes = ReadSex(scan, false);
  ReadAgeInterval(scan, &r.ageFrom, &r.ageTo);
  if (scanState.delimiter != ',') throw kBadRow;
  r.values = ReadValues(scan);
  data._readAQXMods.push_back(std::move(r));
}

// Each row ties sources and sexes to the names of a mortality table, two scales and an AQXMod set.
// The names are not checked here; one without a matching row fails only when its lookup runs.
void CANData::ReadMortAdj(CANData& data, char** scan) {
  CMortAdj r;
  r.sources = ReadSource(scan);
  r.sexes = ReadSex(scan, false);
  r.mortName = ReadString(scan);
  if (scanState.delimiter != ',') throw kBadRow;
  r.referenceYear = ReadInt(scan);
  r.scaleName1 = ReadString(scan);
  if (scanState.delimiter != ',') throw kBadRow;
  r.scaleName2 = ReadString(scan);
  if (scanState.delimiter != ',') throw kBadRow;
  r.aqxModName = ReadString(scan);
  if (scanState.delimiter != ',') throw kBadRow;
  r.rateUp1 = ReadDouble(scan, false);
  r.rateUp2 = ReadDouble(scan, true);
  EndOfRow();
  data._readMortAdjs.push_back(std::move(r));
}

// ---- Sections

void CANData::ReadRows(std::string section, RowReader reader) {
  size_t length = 0;
  // The unique_ptr takes over the array, so it is also released when a row reader throws. A null
  // result counts as a section without rows.
  std::unique_ptr<char[]> text(_anReader.GetData(section, &length));
  if (!text) return;
  // Has to be set before the first row is read, since Field and ReadValues stop at this limit.
  scanState.end = text.get() + length;
  char* p = text.get();
  while (p < scanState.end) {
    // A comment is recognised only where a row could start; two slashes after a field has begun
    // are part of that field.
    if (p[0] == '/' && p + 1 < scanState.end && p[1] == '/') {
      while (p < scanState.end && *p != '\n') ++p;  // a comment ends at its line feed, or with the text
    } else if (LineBreak(*p)) {
      ++p;
    } else {
      // The reader moves p past the row it consumed. A row that throws ends the whole section, and
      // ReadSection then discards the rows gathered so far.
      reader(*this, &p);
    }
  }
}

// Reads one row section into its class-wide table: the rows replace the table only when the whole section read.
// A section this object already read to an empty table (no rows, or a failure) is not read again.
template <typename Row>
void CANData::ReadSection(std::vector<Row>& reading, std::vector<Row>& table, RowSection which,
                          const std::function<void()>& read) {
  EmptyRead& last = _emptyReads.at[which];
  // The remembered result counts only while the table is still empty, as another object may have
  // filled the shared table in the meantime.
  if (last.known && table.empty()) {
    if (last.failure) throw last.failure;
    return;
  }
  reading.clear();
  try {
    read();
  } catch (const char* failure) {
    // Only the message failures of the readers are remembered and thrown again at once on the next
    // call. Other exceptions, such as a lack of memory, go through the second handler and leave
    // the section open to another attempt.
    reading.clear();
    last = EmptyRead{true, failure};
    throw;
  } catch (...) {
    reading.clear();
    throw;
  }
  // Swapping cannot fail halfway, so other objects see either the old rows or the complete new
  // ones. The clear that follows drops the old rows.
  table.swap(reading);
  reading.clear();
  last = EmptyRead{table.empty(), nullptr};
}

void CANData::ReadRateAdjs() {
  ReadSection(_readRateAdjs, _rateAdjs, kRateAdjRows, [this] { ReadRows("RateAdj", ReadRateAdj); });
}
void CANData::ReadRateAdjsTC() {
  ReadSection(_readRateAdjsTC, _rateAdjsTC, kRateAdjTCRows, [this] { ReadRows("RateAdjTC", ReadRateAdjTC); });
}
void CANData::ReadMorts() { ReadSection(_readMorts, _morts, kMortRows, [this] { ReadRows("Mort", ReadMort); }); }
void CANData::ReadScales() { ReadSection(_readScales, _scales, kScaleRows, [this] { ReadRows("Scale", ReadScale); }); }
void CANData::ReadAQXMods() {
  ReadSection(_readAQXMods, _aqxmods, kAQXModRows, [this] { ReadRows("AQXMod", ReadAQXMod); });
}
void CANData::ReadMortAdjs() {
  ReadSection(_readMortAdjs, _mortAdjs, kMortAdjRows, [this] { ReadRows("MortAdj", ReadMortAdj); });
}

// Loads the four tables together because GetMort, GetScale and GetAQXMod search their own tables
// without loading them.
void CANData::ReadAllMortSections() {
  if (_morts.empty()) ReadMorts();
  if (_scales.empty()) ReadScales();
  if (_aqxmods.empty()) ReadAQXMods();
  // This section must stay last. GetMortAdj takes an empty _mortAdjs as the sign to load, so if an
  // earlier section throws, the next lookup comes back here instead of searching incomplete
  // tables.
  if (_mortAdjs.empty()) ReadMortAdjs();
}

// The reader's text is read once, so a second read of a section gives the same rows: each is read at most once.
const CANData::Table& CANData::LoadTable(TableKey key, const char* section) {
  // A flag is used rather than a test for emptiness, so that a section without rows is remembered
  // too. It is set after the read, so a read that throws is tried again.
  if (!_tableRead[key]) {
    _tables[key] = _anReader.GetTable(section);
    _tableRead[key] = true;
  }
  return _tables[key];
}

std::vector<double> CANData::ReadRateShortTerms(ESource, const std::string& series) {
  // Only the list is owned here; the CRate objects it points to are not released by it.
  std::unique_ptr<std::vector<CRate*>> rows(_rateDistReader.GetRates(series));
  // The stable sort keeps rates of equal Order in the sequence in which the reader gave them.
  std::stable_sort(rows->begin(), rows->end(), [](const CRate* a, const CRate* b) { return a->Order() < b->Order(); });
  std::vector<double> rates;
  rates.reserve(rows->size());
  // The file holds percentages: 4.25 is stored as 0.0425.
  for (const CRate* r : *rows) rates.push_back(r->Rate() / 100.0);
  return rates;
}

// The order of the three series is fixed by GetRateShortTerm: 0 is SST, 1 is RGI, 2 is NRG. They
// are gathered locally and swapped in at the end, so a failure on the second or third leaves the
// shared table as it was.
void CANData::ReadRateShortTerms() {
  std::vector<std::vector<double>> series;
  series.push_back(ReadRateShortTerms(SST, "VKSTRSST"));
  series.push_back(ReadRateShortTerms(RGI, "VKSTRRGI"));
  series.push_back(ReadRateShortTerms(NRG, "VKSTRNRG"));
  _rateShortTerms.swap(series);
}

const std::vector<double>& CANData::Param(ParamKey key) {
  std::vector<double>& v = _params[key];
  if (!_paramRead[key]) {
    // The key indexes kParamNames, so a new ParamKey needs its name at the same position in that
    // list.
    CDataFileReader::ParseVectorDouble(v, _anReader.GetParamValue(kParamSection, kParamNames[key]));
    _paramRead[key] = true;
  }
  return v;
}

double CANData::ParamOfSource(ParamKey key, ESource source, const char* failure) {
  CheckSource(source, failure);
  const std::vector<double>& v = Param(key);
  // These lists hold one value for RGI, GRP, HBC and MTV together, then one for NRG, then one for
  // SST. For NRG the row is 1, the second value; a shorter list throws instead of falling back.
  const size_t row = static_cast<size_t>(SourceToRow(source));
  if (row >= v.size()) throw failure;
  return v[row];
}

// ---- Lookups

void CANData::GetRateShortTerm(ESource source, double* out, size_t room) {
  CheckSource(source, "CANData::GetRateShortTerm() failed");
  if (_rateShortTerms.empty()) ReadRateShortTerms();
  // GRP, HBC and MTV have no series of their own and use that of RGI.
  const size_t row = source == NRG ? 2 : source == SST ? 0 : 1;
  const std::vector<double>& series = _rateShortTerms[row];
  // Copies at most room values. When the series is shorter, the rest of out stays untouched and
  // the count is not reported, so the caller should fill the array beforehand.
  std::copy_n(series.begin(), std::min(series.size(), room), out);
}

// The first matching row wins, so the order of rows in the file decides where they overlap. Both
// age limits are inclusive.
const CRateAdj& CANData::GetRateAdj(int band, EProduct product, ESource source, ESex sex, int age) {
  if (_rateAdjs.empty()) ReadRateAdjs();
  for (const CRateAdj& r : _rateAdjs)
    if (r.band == band && r.product == product && HasBit(r.sources, source) && HasBit(r.sexes, sex) &&
        r.ageFrom <= age && age <= r.ageTo)
      return r;
  throw "CANData::GetRateAdj() failed";
}

double CANData::GetRateAdjTC(ESource source, int years) {
  if (_rateAdjsTC.empty()) ReadRateAdjsTC();
  for (const CRateAdjTC& r : _rateAdjsTC) {
    if (!HasBit(r.sources, source)) continue;
    if (r.values.empty()) break;
    // Years outside the list take its nearest end: with 25 values, 30 years reads the 25th and 0
    // years reads the first.
    const size_t n = static_cast<size_t>(std::clamp<long long>(years, 1, static_cast<long long>(r.values.size())));
    return r.values[n - 1];
  }
  throw "CANData::GetRateAdjTC() failed";
}

// Also the loading step for the mortality tables: lookups by source go through here first, which
// fills _morts, _scales and _aqxmods before they are searched. The pointer refers to the shared
// table and must not be deleted.
const CMortAdj* CANData::GetMortAdj(ESource source, ESex sex) {
  if (_mortAdjs.empty()) ReadAllMortSections();
  for (const CMortAdj& r : _mortAdjs)
    if (HasBit(r.sources, source) && HasBit(r.sexes, sex)) return &r;
  throw "CANData::GetMortAdj() failed";
}

const CMort* CANData::GetMort(ESource source, ESex sex) { return GetMort(GetMortAdj(source, sex)->mortName, sex); }

// Searches only the rows already loaded; an empty table fails with the same message as an unknown
// name.
const CMort* CANData::GetMort(const std::string& name, ESex sex) {
  for (const CMort& r : _morts)
    if (r.name == name && HasBit(r.sexes, sex)) return &r;
  throw "CANData::GetMort() failed";
}

int CANData::GetReferenceYear(ESource source, ESex sex) { return GetMortAdj(source, sex)->referenceYear; }

// Either output pointer may be null when that scale is not wanted, and its name is then not looked
// up.
void CANData::GetScales(ESource source, ESex sex, const CScale** scale1, const CScale** scale2) {
  const CMortAdj* m = GetMortAdj(source, sex);
  if (scale1) *scale1 = GetScale(m->scaleName1, sex);
  if (scale2) *scale2 = GetScale(m->scaleName2, sex);
}

const CScale* CANData::GetScale(const std::string& name, ESex sex) {
  for (const CScale& r : _scales)
    if (r.name == name && HasBit(r.sexes, sex)) return &r;
  throw "CANData::GetScale() failed";
}

const CAQXMod* CANData::GetAQXMod(ESource source, ESex sex, int band, int age) {
  const CMortAdj* m = GetMortAdj(source, sex);
  for (const CAQXMod& r : _aqxmods)
    if (r.band == band && r.name == m->aqxModName && HasBit(r.sexes, sex) && r.ageFrom <= age && age <= r.ageTo)
      return &r;
  throw "CANData::GetAQXMod() failed";
}

double CANData::GetRateUp(ESource source, ESex sex) {
  const CMortAdj* m = GetMortAdj(source, sex);
  // Male and Prime take the first rate; the remaining sexes, Joint included, take the second.
  return sex == Male || sex == Prime ? m->rateUp1 : m->rateUp2;
}

int CANData::GetBand(double amount) {
  const Table& bands = LoadTable(kBandTable, "Band");
  for (size_t i = 0; i < bands.size(); ++i) {
    const std::vector<double>& row = bands[i];
    // Bands count from 1 and both limits are inclusive, so an amount on a shared limit falls in
    // the earlier row: with rows 0 to 100 and 100 to 200, 100 is band 1. A row with fewer than two
    // values never matches but still uses up its number. An amount in a gap between rows throws.
    if (row.size() >= 2 && row[0] <= amount && amount <= row[1]) return static_cast<int>(i) + 1;
  }
  throw "CANData::GetBand() failed";
}

const CANData::Table& CANData::GetFundRates() {
  return LoadTable(kFundRateTable, "FundRate");
}

const std::vector<double>& CANData::GetPolicyFees(ESource source) {
  static const size_t kRows[] = {1, 1, 2, 0, 3, 4};  // by source: NRG, RGI, SST, GRP, HBC, MTV
  CheckSource(source, "CANData::GetPolicyFees() failed");
  const Table& fees = LoadTable(kPolicyFeeTable, "PolicyFee");
  const size_t row = kRows[source];
  if (row >= fees.size()) throw "CANData::GetPolicyFees() failed";
  return fees[row];
}

void CANData::GetIntRateSteps(ESource source, int* steps) {
  static constexpr char kFailure[] = "CANData::GetIntRateSteps() failed";
  CheckSource(source, kFailure);
  const std::vector<double>& v = Param(kIntRateStep);
  // Three steps per row: SST is row 2, so its steps are values 6, 7 and 8 counted from 0.
  const size_t first = 3 * static_cast<size_t>(SourceToRow(source));
  if (first + 3 > v.size()) throw kFailure;
  // Converting a double outside the int range is undefined, hence the clamp before the cast.
  // Fractions are cut toward zero.
  for (size_t j = 0; j < 3; ++j) steps[j] = static_cast<int>(std::clamp(v[first + j], -2147483648.0, 2147483647.0));
}

double CANData::GetSpecialPolicyFee(ESource s) {
  return ParamOfSource(kSpecialPolicyFee, s, "CANData::GetSpecialPolicyFee() failed");
}
double CANData::GetLowPremiumFee(ESource s) { return ParamOfSource(kLowPremiumFee, s, "CANData::GetLowPremiumFee() failed"); }
double CANData::GetPreVestingCharge(ESource s) {
  return ParamOfSource(kPreVestingCharge, s, "CANData::GetPreVestingCharge() failed");
}
double CANData::GetVestingCharge(ESource s) { return ParamOfSource(kVestingCharge, s, "CANData::GetVestingCharge() failed"); }
double CANData::GetLumpSumCharge(ESource s) { return ParamOfSource(kLumpSumCharge, s, "CANData::GetLumpSumCharge() failed"); }
double CANData::GetTrailerCommissionRate(ESource s) {
  return ParamOfSource(kTrailerCommissionRate, s, "CANData::GetTrailerCommissionRate() failed");
}
double CANData::GetTrailerOverrideRate(ESource s) {
  return ParamOfSource(kTrailerOverrideRate, s, "CANData::GetTrailerOverrideRate() failed");
}
double CANData::GetDeathBenefitLoading(ESource s) {
  return ParamOfSource(kDeathBenefitLoading, s, "CANData::GetDeathBenefitLoading() failed");
}
double CANData::GetDeathBenefitRate(ESource s) {
  return ParamOfSource(kDeathBenefitRate, s, "CANData::GetDeathBenefitRate() failed");
}
double CANData::GetInflationFactor(ESource s) {
  return ParamOfSource(kInflationFactor, s, "CANData::GetInflationFactor() failed");
}

// Fills four rows of five values in both arrays, which the caller must provide. The Commission
// table is a run of eight-row blocks, four commission rows followed by four band rows, and the
// flags and the source choose the block.
void CANData::GetCommission(ESource source, bool block2, bool block1, bool specialTermCertain, int termCertain,
                            double commission[][5], double bands[][5]) {
  static constexpr char kFailure[] = "CANData::GetCommission() failed";
  CheckSource(source, kFailure);
  const Table& commissions = LoadTable(kCommissionTable, "Commission");
  const Table& commissionsTC = LoadTable(kCommissionTCTable, "CommissionTC");
  auto copyRow = [&](const std::vector<double>& from, double* to) {
    if (from.size() < 5) throw kFailure;
    std::copy_n(from.begin(), 5, to);
  };
  int block;
  // The order of these tests sets the priority: block2 overrides the source, and the term-certain
  // table is reached only for NRG and RGI.
  if (block2) {
    block = 2;
  } else if (source == SST) {
    block = 3;
  } else if (source == GRP || source == HBC || source == MTV) {
    block = 0;
  } else if (specialTermCertain) {
    if (commissionsTC.empty()) throw kFailure;
    const long long last = static_cast<long long>(commissionsTC.size()) - 1;
    // Terms beyond the table use its last row. The same row goes into all four commission rows,
    // while row 0 supplies the bands.
    const size_t t = static_cast<size_t>(std::clamp<long long>(termCertain, 0, last));
    for (int r = 0; r < 4; ++r) {
      copyRow(commissionsTC[t], commission[r]);
      copyRow(commissionsTC[0], bands[r]);
    }
    return;
  } else {
    block = block1 ? 1 : 0;
  }
  // Checks the whole block at once. SST uses block 3, rows 24 to 27 and 28 to 31, so the table
  // needs 32 rows.
  if (commissions.size() < static_cast<size_t>(8 * block + 8)) throw kFailure;
  for (int r = 0; r < 4; ++r) {
    copyRow(commissions[static_cast<size_t>(8 * block + r)], commission[r]);
    copyRow(commissions[static_cast<size_t>(8 * block + 4 + r)], bands[r]);
  }
}

void CANData::GetOverrideRate(ESource source, bool block2, bool block1, bool specialTermCertain, double* first,
                              double* second) {
  static constexpr char kFailure[] = "CANData::GetOverrideRate() failed";
  CheckSource(source, kFailure);
  const Table& overrides = LoadTable(kRateOverrideTable, "RateOverride");
  int pair;
  // The source is tested before block2 here, while GetCommission tests block2 first, so the two
  // chains cannot be merged as they stand.
  if (source == GRP || source == HBC || source == MTV) pair = 0;
  else if (source == SST) pair = 5;
  else if (block2) pair = 4;
  else if (specialTermCertain) pair = 2;
  else pair = block1 ? 3 : 1;
  // Each choice owns two neighbouring rows: pair 5 for SST is rows 10 and 11. The first three
  // values of each go to first and second, which must have room for them.
  const size_t row = static_cast<size_t>(2 * pair);
  if (overrides.size() < row + 2 || overrides[row].size() < 3 || overrides[row + 1].size() < 3) throw kFailure;
  std::copy_n(overrides[row].begin(), 3, first);
  std::copy_n(overrides[row + 1].begin(), 3, second);
}

// Gives the same margin for each source and fetches the text again on each call. Text without a
// leading number gives 0.
double CANData::GetAIRMargin(ESource) {
  return LeadingNumber(_anReader.GetParamValue(kParamSection, "AIRMargin").c_str());
}

const std::vector<double>& CANData::GetPerformanceRates() { return Param(kPerformanceRate); }
const std::vector<double>& CANData::GetPerformanceAIRs() { return Param(kPerformanceAIR); }

const CANData::Table& CANData::GetPerformanceAllocation() { return LoadTable(kPerfAllocTable, "PerfAlloc"); }

// Copies as many values as both sides allow; places in out beyond the list keep their old content.
void CANData::GetPensionPlanCommissionMultiplier(double* out, size_t room) {
  const std::vector<double>& v = Param(kPensionPlanCommissionMultiplier);
  std::copy_n(v.begin(), std::min(v.size(), room), out);
}

void CANData::GetPensionPlanInterestTableIncrease(double* out, size_t room) {
  const std::vector<double>& v = Param(kPensionPlanInterestTableIncrease);
  std::copy_n(v.begin(), std::min(v.size(), room), out);
}

double CANData::GetExpenseMargin(ESource source, bool specialTermCertain) {
  static constexpr char kFailure[] = "CANData::GetExpenseMargin() failed";
  CheckSource(source, kFailure);
  static const size_t kIndex[] = {2, 1, 3, 0, 0, 0};  // by source: NRG, RGI, SST, GRP, HBC, MTV
  // A special term certain takes the fifth value whatever the source; otherwise GRP, HBC and MTV
  // share the first.
  const size_t i = specialTermCertain ? 4 : kIndex[source];
  const std::vector<double>& v = Param(kExpenseMargin);
  if (i >= v.size()) throw kFailure;
  return v[i];
}

void CANData::GetTaxationMortality(ESex sex, const CMort** mort, const CScale** scale, int* referenceYear) {
  if (!_taxRead) {
    _taxRead = true;
    const std::string value = _anReader.GetParamValue(kParamSection, "TaxationMortality");
    const size_t c1 = value.find(',');
    const size_t c2 = c1 == std::string::npos ? std::string::npos : value.find(',', c1 + 1);
    // With no comma c1 is npos, and substr then takes the whole text as the table name. For
    // "A,B,1994" the commas are at 1 and 3, giving "A", "B" and 1994.
    _taxMortName = value.substr(0, c1);
    // With only one comma c2 is npos; the length is then larger than the text, and substr stops at
    // its end. Blanks around the name are kept and would prevent a match.
    _taxScaleName = c1 == std::string::npos ? std::string() : value.substr(c1 + 1, c2 - (c1 + 1));
    _taxReferenceYear = c2 == std::string::npos ? 0 : LeadingInt(value.c_str() + c2 + 1);
  }
  *mort = GetMort(_taxMortName, sex);
  *scale = GetScale(_taxScaleName, sex);
  *referenceYear = _taxReferenceYear;
}

void CANData::GetAnnuityCharge(ESource source, double& first, double& second) {
  static constexpr char kFailure[] = "CANData::GetAnnuityCharge() failed";
  CheckSource(source, kFailure);
  static const size_t kRows[] = {1, 1, 2, 0, 0, 0};  // by source: NRG, RGI, SST, GRP, HBC, MTV
  const std::vector<double>& v = Param(kAnnuityCharge);
  // The list holds pairs: SST is row 2 and reads values 4 and 5, counted from 0. The size check
  // below tests the second of the pair, which covers both.
  const size_t r = kRows[source];
  if (2 * r + 1 >= v.size()) throw kFailure;
  first = v[2 * r];
  second = v[2 * r + 1];
}

// Defines the row order shared by the per-source parameter lists and the interest rate steps.
// Other tables, such as PolicyFee and ExpenseMargin, are laid out differently and use index arrays
// of their own.
int CANData::SourceToRow(ESource source) {
  switch (source) {
    case RGI:
    case GRP:
    case HBC:
    case MTV:
      return 0;
    case NRG:
      return 1;
    case SST:
      return 2;
  }
  throw "CANData::SourceToRow() failed";
}

}  // namespace NAN
