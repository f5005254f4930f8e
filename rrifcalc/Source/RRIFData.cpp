/*
 * Reads the plan rules, fund list, factor tables and tax brackets from two files of the rates
 * folder and answers lookups in them. The getters load a table when it is first needed and then
 * work from memory. Plan and fund sections are split into rows of text, factor tables come as
 * numbers, and tax brackets are put together from named rate series. A lookup without a match
 * throws a character string. Because getters fill the tables, two threads can't share one object
 * without a lock.
 */
#include "RRIFData.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include "FailText.h"

using rrif::FailText;

namespace {

// Ties a legislation to the rate series its tax brackets are read from.
struct TaxSeries {
  int legislation;
  const char* first;
  const char* second;  // empty when the legislation has none
};

// ReadTaxInfos needs every series named here. NONE, PBSA and XX have no row, so GetTaxInfo throws
// for them.
constexpr TaxSeries kTaxSeries[] = {
    {NRRIF::ELeg_AB, "VKRCAAL1", ""}, {NRRIF::ELeg_BC, "VKRCABC1", ""}, {NRRIF::ELeg_MB, "VKRCAMA1", ""},
    {NRRIF::ELeg_NB, "VKRCANB1", ""}, {NRRIF::ELeg_NF, "VKRCANF1", ""}, {NRRIF::ELeg_NS, "VKRCANS1", ""},
    {NRRIF::ELeg_NT, "VKRCANT1", ""}, {NRRIF::ELeg_NU, "VKRCAOT1", ""}, {NRRIF::ELeg_ON, "VKRCAON1", ""},
    {NRRIF::ELeg_PI, "VKRCAPI1", ""}, {NRRIF::ELeg_QC, "VKRCAQU1", "VKRQUQU1"}, {NRRIF::ELeg_SK, "VKRCASA1", ""},
    {NRRIF::ELeg_YT, "VKRCAYU1", ""},
};

// A word as it stands in the data file and the enum value it means.
struct Token {
  const char* text;
  int value;
};

constexpr Token kLegislations[] = {
    {"NONE", NRRIF::ELeg_NONE}, {"AB", NRRIF::ELeg_AB}, {"BC", NRRIF::ELeg_BC},     {"MB", NRRIF::ELeg_MB},
    {"NB", NRRIF::ELeg_NB},     {"NF", NRRIF::ELeg_NF}, {"NS", NRRIF::ELeg_NS},     {"NT", NRRIF::ELeg_NT},
    {"NU", NRRIF::ELeg_NU},     {"ON", NRRIF::ELeg_ON}, {"PI", NRRIF::ELeg_PI},     {"QC", NRRIF::ELeg_QC},
    {"SK", NRRIF::ELeg_SK},     {"YT", NRRIF::ELeg_YT}, {"PBSA", NRRIF::ELeg_PBSA}, {"XX", NRRIF::ELeg_XX},
};
constexpr Token kPlans[] = {
    {"RRIF", NRRIF::EPlan_RRIF}, {"LIF", NRRIF::EPlan_LIF}, {"PRRIF", NRRIF::EPlan_PRRIF}, {"LRIF", NRRIF::EPlan_LRIF}};
constexpr Token kSpouseAgeMins[] = {{"ESAM_No", ESAM_No}, {"ESAM_Yes", ESAM_Yes}, {"ESAM_Restricted", ESAM_Restricted}};
constexpr Token kCansims[] = {
    {"ECAN_None", ECAN_None}, {"ECAN_Actual", ECAN_Actual}, {"ECAN_Max", ECAN_Max}, {"ECAN_RefRate", ECAN_RefRate}};

// The comparison is exact, including case and spaces. Without a match the value is left as it was.
template <size_t N>
bool match(const Token (&tokens)[N], const std::string& text, int& value) {
  for (const Token& t : tokens)
    if (text == t.text) {
      value = t.value;
      return true;
    }
  return false;
}

// The rows of a section's text, one per line that is neither empty nor a comment, each cut at its commas.
// The callback gets the 1-based line number, the line and its fields.
template <class Fn>
void forEachRow(const char* text, Fn&& fn) {
  std::string_view all(text);
  int number = 0;
  while (!all.empty()) {
    size_t eol = all.find('\n');
    std::string_view line = all.substr(0, eol);
    // A last line without a line break is still handled: the rest becomes empty and the loop ends
    // after it.
    all = eol == std::string_view::npos ? std::string_view() : all.substr(eol + 1);
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.substr(0, 2) == "//") continue;
    std::vector<std::string> fields;
    size_t start = 0;
    // Empty fields are kept, so "a,,b" gives three fields and "a," gives two. The callers' check
    // of the field count relies on this. Quotes have no meaning and spaces are not trimmed.
    for (;;) {
      size_t comma = line.find(',', start);
      fields.emplace_back(line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
    fn(number, line, fields);
  }
}

// Owns the character array that GetData returns and frees it even when a row throws. It must not
// be copied, or the array would be freed twice.
struct SectionText {
  explicit SectionText(char* t) : text(t) {}
  ~SectionText() { delete[] text; }
  char* text;
};

std::string folderFile(const std::string& folder, const char* name) { return folder + "\\" + name; }

}  // namespace

CRRIFData::CRRIFData(const std::string& ratesFolder)
    : dataFile(folderFile(ratesFolder, "RRIF.dat")), rateDist(folderFile(ratesFolder, "ratedist.df")) {}

CRRIFData::CRRIFData(const CRRIFData& other) = default;

CRRIFData& CRRIFData::operator=(const CRRIFData& other) = default;

CRRIFData::~CRRIFData() = default;

std::string CRRIFData::GetParam(const std::string& key) const { return dataFile.GetParamValue("Param", key); }

// Without the section the list stays empty: GetPlanInfo then throws, and the next lookup tries to
// read it again.
void CRRIFData::ReadPlanInfos() {
  SectionText section(dataFile.GetData("PlanInfo"));
  if (!section.text) return;
  forEachRow(section.text, [&](int number, std::string_view line, const std::vector<std::string>& f) {
    if (f.size() != 9)
      throw FailText("CRRIFData::ReadPlanInfos() failed, line " + std::to_string(number) + " has " +
                     std::to_string(f.size()) + " fields instead of nine: " + std::string(line));
    CPlanInfo info;
    if (!match(kLegislations, f[0], info.legislation)) throw "CRRIFData::ReadPlanInfos() failed, unknown legislation";
    if (!match(kPlans, f[1], info.plan)) throw "CRRIFData::ReadPlanInfos() failed, unknown plan";
    // atoi gives 0 for text that isn't a number, so such a field does not fail here.
    info.minAge = std::atoi(f[2].c_str());
    info.maxAge = std::atoi(f[3].c_str());
    if (!match(kSpouseAgeMins, f[4], info.spouseAgeMin))
      throw "CRRIFData::ReadPlanInfos() failed, unknown spouseAgeMin";
    info.lastAge = std::atoi(f[5].c_str());
    // Just the number 1 sets a flag; anything else leaves it false.
    info.showMax = std::atoi(f[6].c_str()) == 1;
    info.prorateFirstMax = std::atoi(f[7].c_str()) == 1;
    if (!match(kCansims, f[8], info.cansim)) throw "CRRIFData::ReadPlanInfos() failed, unknown cansim";
    planInfos.push_back(info);
  });
}

// The rows must keep their order in the file, because GetDepletionOrder answers with the position.
void CRRIFData::ReadFundInfos() {
  SectionText section(dataFile.GetData("Fund"));
  if (!section.text) return;
  forEachRow(section.text, [&](int number, std::string_view line, const std::vector<std::string>& f) {
    if (f.size() != 2)
      throw FailText("CRRIFData::ReadFundInfos() failed, line " + std::to_string(number) + " has " +
                     std::to_string(f.size()) + " fields instead of two: " + std::string(line));
    fundInfos.push_back({f[0], std::atoi(f[1].c_str())});
  });
}

void CRRIFData::ReadFactors() {
  factors = dataFile.GetTable("Factor");
  // A flag rather than a test for emptiness, so a table that came back empty is not read again at
  // every lookup.
  factorsRead = true;
}

void CRRIFData::ReadMaxFactors() {
  maxFactors = dataFile.GetTable("MaxFactor");
  maxFactorsRead = true;
}

// Builds the complete table aside and stores it at the end, so a failure halfway leaves taxInfos
// empty and the next lookup starts afresh.
void CRRIFData::ReadTaxInfos() {
  auto byUpperBound = [](const CRate* a, const CRate* b) { return (*a)[5] < (*b)[5]; };
  auto series = [&](const char* name) {
    std::unique_ptr<std::vector<CRate*>> rows(rateDist.GetRates(name));
    if (rows->empty())
      throw FailText(std::string("CRRIFData::ReadTaxInfos() failed, series ") + name +
                     " is missing or has a row of other than 8 numbers");
    // The lower bound of a bracket comes from the one before it, so the rows must be in ascending
    // order of their upper bound.
    std::stable_sort(rows->begin(), rows->end(), byUpperBound);
    return rows;
  };
  std::vector<CTaxInfo> table;
  for (const TaxSeries& s : kTaxSeries) {
    CTaxInfo info;
    info.legislation = s.legislation;
    auto first = series(s.first);
    double lower = 0;
    for (const CRate* row : *first) {
      CTaxBracket b;
      b.lowerBound = lower;
      // The series holds hundredths: 5000000 stands for an upper bound of 50000.00, and a rate of
      // 20.5 becomes 0.205.
      b.upperBound = (*row)[5] / 100;
      b.rate = (*row)[7] / 100;
      info.brackets.push_back(b);
      // The next bracket starts one cent higher, at 50000.01 in that case.
      lower = b.upperBound + 0.01;
    }
    if (*s.second) {
      auto second = series(s.second);
      // The second series is matched to the first by position after sorting, and its own bounds
      // are not used. A longer one would write past the last bracket; a shorter one leaves the
      // remaining second rates untouched.
      if (second->size() > first->size())
        throw FailText(std::string("CRRIFData::ReadTaxInfos() failed, series ") + s.second + " is longer than " +
                       s.first);
      for (size_t i = 0; i < second->size(); ++i) info.brackets[i].secondRate = (*(*second)[i])[7] / 100;
    }
    table.push_back(std::move(info));
  }
  taxInfos = std::move(table);
}

CPlanInfo CRRIFData::GetPlanInfo(NRRIF::ELegislation legislation, NRRIF::EPlan plan) {
  if (planInfos.empty()) ReadPlanInfos();
  for (const CPlanInfo& p : planInfos)
    if (p.plan == plan && p.legislation == legislation) return p;
  throw "CRRIFData::GetPlanInfo() failed";
}

CTaxInfo CRRIFData::GetTaxInfo(NRRIF::ELegislation legislation) {
  // The first call reads the series of every legislation, so one missing series makes the lookup
  // fail for all of them.
  if (taxInfos.empty()) ReadTaxInfos();
  for (const CTaxInfo& t : taxInfos)
    if (t.legislation == legislation) return t;
  throw "CRRIFData::GetTaxInfo() failed";
}

// The order is the fund's 1-based row in the section, so the third fund gets 3.
int CRRIFData::GetDepletionOrder(int fundId) {
  if (fundInfos.empty()) ReadFundInfos();
  for (size_t i = 0; i < fundInfos.size(); ++i)
    if (fundInfos[i].fundId == fundId) return static_cast<int>(i) + 1;
  throw "CRRIFData::GetDepletionOrder() failed";
}

std::string CRRIFData::GetLedvarCode(int fundId) {
  if (fundInfos.empty()) ReadFundInfos();
  for (const CFundInfo& f : fundInfos)
    if (f.fundId == fundId) return f.code;
  throw "CRRIFData::GetLedvarCode() failed";
}

// Below 79 for a qualified plan, or 71 for another, the factor is 1 / (90 - age): 0.05 at 70. From
// there to 93 it comes from the table, and above that it is fixed.
double CRRIFData::GetPrescribedFactor(int age, bool qualified) {
  if (!factorsRead) ReadFactors();
  if ((qualified && age < 79) || (!qualified && age < 71)) return 1.0 / (90 - age);
  if (age > 93) return 0.20;
  // The first table entry is for age 71. Younger ages have returned above, so the difference can't
  // be negative: 79 reads entry 8.
  size_t position = static_cast<size_t>(age - 71);
  if (factors.empty() || position >= factors[0].size())
    throw FailText("CRRIFData::GetPrescribedFactor() failed, no factor for age " + std::to_string(age));
  return factors[0][position];
}

// The table has a row per age and a column per rate. The first number of the first row is that
// row's age, and the factors start in column 1.
double CRRIFData::GetMaxFactor(int age, double rate) {
  if (!maxFactorsRead) ReadMaxFactors();
  if (maxFactors.empty() || maxFactors[0].empty()) throw "CRRIFData::GetMaxFactor() failed, no maximum factors";
  double first = maxFactors[0][0];
  // Turning a double outside the range of int into one is undefined, so the value is checked
  // first. Written this way round, the test refuses NaN too.
  if (!(first > -1e6 && first < 1e6)) throw "CRRIFData::GetMaxFactor() failed, no maximum factors";
  int firstAge = static_cast<int>(first);
  // Ages above 100 use the row for 100 and ages before the first row use the first. The wider type
  // keeps the subtraction from overflowing.
  long long index = static_cast<long long>(std::min(age, 100)) - firstAge;
  if (index < 0) index = 0;
  if (static_cast<size_t>(index) >= maxFactors.size())
    throw FailText("CRRIFData::GetMaxFactor() failed, no maximum factors for age " + std::to_string(age));
  const std::vector<double>& row = maxFactors[static_cast<size_t>(index)];
  // Column 1 is 6 % and each further column half a point more, so 0.07 reads column 3. A lower
  // rate would reach the age column and is refused below.
  double column = (rate - 0.06) / 0.005 + 1;
  if (!(column >= 1) || !(column < static_cast<double>(row.size())))
    throw FailText("CRRIFData::GetMaxFactor() failed, no maximum factor for a CANSIM rate of " +
                   std::to_string(rate));
  return row[static_cast<size_t>(column)];
}
