// The universal-life engine adaptor after the calculation: the engine's results read back into the proposal and
// its participants, the underwriting requirement chart, the two warnings, the time stamp, durations and year
// flags, and the dumps of the store with its results.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>

#include "DLocale.h"
#include "DRecSet.h"
#include "GulcalcAdaptor.h"
#include "Log.h"
#include "ULDOCUM.h"
#include "UlInputKeywords.h"
#include "allsym.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GSession.h"
#include "ulsym.h"
#include "win32.h"
#include "win32/files.h"
#include "ultc.h"

namespace kw = NUL::kw;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// An amount range [lo, hi) of the requirement chart. The chart gives whole-dollar ranges inclusive at both ends
// ("a to b"); as [a, b + 1) every amount, cents included, falls in exactly one of two neighbouring ranges and
// whole-dollar amounts keep the chart's answers.
struct Range {
  double lo, hi;
  bool above = false;  // lo itself is out
  constexpr bool Holds(double amount) const { return (above ? amount > lo : amount >= lo) && amount < hi; }
};
constexpr Range N{0.0, 0.0};      // never
constexpr Range A{-kInf, kInf};   // always
constexpr Range Upto(double b) { return {-kInf, b + 1.0}; }
constexpr Range Span(double a, double b) { return {a, b + 1.0}; }
constexpr Range From(double a) { return {a, kInf}; }
// "above a": strictly more than a.
constexpr Range Above(double a) { return {a, kInf, true}; }

// Age bands: up to 15, 16-18, 19-35, 36-40, 41-45, 46-50, 51-55, 56-60, 61-65, 66 and over.
int Band(int age) {
  static constexpr int kUpper[9] = {15, 18, 35, 40, 45, 50, 55, 60, 65};
  int band = 0;
  while (band < 9 && age > kUpper[band]) ++band;
  return band;
}

using Chart = Range[10][10];  // [flag][band]

constexpr Range kM = Span(1e5, 1e6);
// The chart of the first variant (document 1040 not 2).
constexpr Chart kChart = {
    {Upto(3e5), Upto(3e5), Upto(3e5), Upto(15e4), Upto(99999), Upto(5e4), Upto(25e3), N, N, A},
    {N, N, N, N, N, N, N, N, N, N},
    {N, kM, kM, kM, kM, kM, kM, kM, kM, kM},
    {Span(300001, 1e6), Span(300001, 1e6), Span(300001, 1e6), Span(150001, 1e6), Span(1e5, 75e4),
     Span(50001, 75e4), Span(allsym::ExportFile, 5e5), Upto(199999), Upto(1e5), N},
    {From(1000001), From(1000001), From(1000001), From(1000001), From(1000001), From(750001), Span(500001, 2e6),
     Span(2e5, 1e6), Span(100001, 5e5), N},
    {N, N, N, N, N, N, From(2000001), From(1000001), From(500001), N},
    {N, N, N, From(1e6), From(750001), From(750001), From(500001), From(2e5), From(1e5), A},
    {N, N, N, N, N, N, From(2000001), From(1000001), From(500001), N},
    {From(1e6), From(1e6), From(1e6), From(1e6), From(1e6), From(1e6), From(1e6), From(1e6), N, From(5e5)},
    {N, N, Above(500001), Above(500001), Above(500001), Above(500001), Above(500001), Above(500001),
     Above(500001), Above(500001)},
};

// The second variant (document 1040 is 2): the first with its differing cells.
struct Variant {
  Chart chart;
  Variant() {
    for (int f = 0; f < 10; ++f)
      for (int b = 0; b < 10; ++b) chart[f][b] = kChart[f][b];
    chart[0][4] = Upto(1e5);
    chart[1][1] = chart[1][2] = Span(1e5, 3e5);
    chart[2][1] = chart[2][2] = Span(300001, 1e6);
    for (int b = 3; b <= 7; ++b) chart[2][b] = Span(2e5, 1e6);
    chart[2][0] = chart[2][8] = chart[2][9] = N;
    chart[3][4] = Span(100001, 75e4);
    chart[6][3] = From(1000001);
  }
};

double Elem(HVector v, int i) {
  return v && i >= 0 && i < VecLLGetPhyCountUsed(v) ? VecLLGetValI(v, i) : 0.0;
}

// Keyword lists of the riders counted by kind across the proposal.
struct Counted {
  int flag, field;
  int keywords[10];
  int count;
};
constexpr Counted kCounted[5] = {
    {ulsym::AccidentalDeathBenefit, ulsym::AccidentalDeathBenefitPremium, {267, 458, 459, 460, 461, 462, 463, 464, 465, 466}, 10},
    {ulsym::GuaranteedInsurability, ulsym::GuaranteedInsurabilityPremium, {268, 467, 468, 469, 470, 471, 472, 473, 474, 475}, 10},
    {ulsym::ChildRider, ulsym::ChildRiderPremium, {265, 266, 368, 369, 370, 371}, 6},
    {ulsym::Rider4141, ulsym::Indi4111, {261, 374, 376, 378, 380, 382, 476, 478, 480, 482}, 10},
    {ulsym::Rider4140, ulsym::Indi4110, {263, 384, 386, 388, 390, 392, 484, 486, 488, 490}, 10},
};

// Riders priced from the two per-rider result vectors, in the engine's order: flag, field from V1, field from V2
// (0: none), whether the joint critical-illness cover (document 6700) must be on.
struct Priced {
  int flag, first, second;
  bool joint;
};
constexpr Priced kPriced[13] = {
    {ulsym::Rider6000, ulsym::PremiumOfRider6000, ulsym::SecondPremiumOfRider6000, false}, {ulsym::Rider6658, ulsym::PremiumOfRider6658, ulsym::SecondPremiumOfRider6658, false}, {ulsym::JointCriticalIllnessRider, ulsym::PremiumOfRider6710, ulsym::SecondPremiumOfRider6710, true}, {ulsym::Rider6004, ulsym::PremiumOfRider6004, ulsym::SecondPremiumOfRider6004, false},
    {ulsym::Rider6007, ulsym::PremiumOfRider6007, ulsym::SecondPremiumOfRider6007, false}, {ulsym::Rider5835, ulsym::PremiumOfRider5835, ulsym::SecondPremiumOfRider5835, false}, {ulsym::Rider6651, ulsym::PremiumOfRider6651, ulsym::SecondPremiumOfRider6651, false}, {ulsym::SecondJointCriticalIllnessRider, ulsym::PremiumOfRider6722, ulsym::SecondPremiumOfRider6722, true},
    {ulsym::Rider5837, ulsym::PremiumOfRider5837, ulsym::SecondPremiumOfRider5837, false}, {ulsym::Rider5839, ulsym::PremiumOfRider5839, 0, false},    {ulsym::Rider5841, ulsym::PremiumOfRider5841, ulsym::SecondPremiumOfRider5841, false}, {ulsym::GuardonaCIChildRider, ulsym::PremiumOfRider6106, ulsym::SecondPremiumOfRider6106, false},
    {ulsym::MultipleChildrenCIRider, ulsym::PremiumOfRider6100, 0, false},
};

// Waivers of costs read from their result slots; ten slots each.
constexpr int kWaiverSlots = 10;

const char kFaceText[] =
    "All quotations in excess of $5 million of total sum insured (including any sum insured already in force at "
    "Tallmere), on any one life, must be submitted to Head Office for approval.";
const char kChargebackText[] = "A chargeback is applicable for this deposit scenario. Please see additional reports.";
const char kCaption[] = "SH0016 Message";

}  // namespace

DRecSet* GulcalcAdaptor::OpenPmTable(const char* table, long kind) {
  return GEngineAdaptor::OpenPmTable(table, kind == 1 ? 2 : kind == 2 ? 3 : kind);
}

bool GulcalcAdaptor::SetRequirementFlags(int age, double amount, bool variant, HVector flags) {
  static const Variant kSecond;
  const Chart& chart = variant ? kSecond.chart : kChart;
  const int band = Band(age);
  for (int f = 0; f < 10; ++f) VecLLSetValI(flags, f, chart[f][band].Holds(amount) ? 1.0 : 0.0);
  return true;
}

std::string GulcalcAdaptor::CustomFilePath(const std::string& folder) {
  if (folder.empty()) return {};
  const char last = folder.back();
  if (last == '\\' || last == '/') return folder + "CUSTOM.SRF";
  return folder + (folder.find('/') != std::string::npos && folder.find('\\') == std::string::npos ? "/" : "\\") +
         "CUSTOM.SRF";
}

bool GulcalcAdaptor::ReadBack(DRecSet* results) {
  GULDocument* doc = Doc();
  if (!doc || !doc->GetUL()) return false;
  GSession* session = doc->GetSession();
  DDataManager* control =
      session && session->GetSessionInfo() ? session->GetSessionInfo()->m_pControlDocument : nullptr;
  const bool unattended = control && control->PeekInt(allsym::UnattendedMode) != 0;

  // 3. The application version.
  doc->PokeString(ulsym::ApplicationVersion, session ? session->GetAppVersion().c_str() : "");

  // 4. CUSTOM.SRF for the other program, only into a folder that is there.
  if (control && control->PeekInt(allsym::Setting) != 0) {
    char folder[256] = {};
    GetPrivateProfileStringA("Location", "CorvelFolder", "", folder, 255, "Corveltcm.INI");
    if (*folder) {
      std::error_code error;
      const std::string path = CustomFilePath(folder);
      if (std::filesystem::is_directory(pln::HostPath(folder), error)) {
        DIDU_CreateDIDUFile(didu, path.c_str(), 3);
        CLog::Printf("The calculation with its results was written to %s\n", path.c_str());
      } else {
        CLog::Printf("The folder %s named by Corveltcm.INI is not there; no CUSTOM.SRF is written\n", folder);
      }
    }
  }

  // 5. LUMIVEST.SRX beside the input dump.
  if (doc->PeekInt(ulsym::KeepTheEngineInputFile) != 0) {
    char buffer[256] = {};
    GetPrivateProfileStringA("V34.00", "DATAPATH", "", buffer, 254, "VOSK.INI");
    std::string dataPath = buffer;
    if (!dataPath.empty() && dataPath.back() != '\\' && dataPath.back() != '/') dataPath += '\\';
    const std::string path = dataPath + "LUMIVEST.SRX";
    if (path.size() <= 255)
      DIDU_CreateDIDUFile(didu, path.c_str(), 3);
    else
      CLog::Printf("The data path %s is too long for LUMIVEST.SRX; it is not written\n", dataPath.c_str());
  }

  // 6. The summary instance, the payments per year and the result vectors of the first result record.
  HSCINSTANCE summary = didu ? SERFIO_OrdinaltoSCInstance(didu, kw::kSummarySC, 1) : nullptr;
  auto r = [&](int keyword) {
    double v = 0.0;
    if (summary) SERFIO_GetRealNum(summary, keyword, &v);
    return v;
  };
  auto ri = [&](int keyword) { return summary ? SERFIO_GetInteger(summary, keyword) : 0; };
  double p = 1.0;
  switch (doc->PeekInt(ulsym::PremiumFrequency)) {
    case 2: p = 2.0; break;
    case 3: p = 4.0; break;
    case 4: p = 12.0; break;
    default: break;
  }
  const int k = 100 - doc->PeekInt(ulsym::JointEqualAge);
  const bool variant = doc->PeekInt(ulsym::RequirementFlagsMode) == 2;
  HVector total = nullptr, v1 = nullptr, v2 = nullptr, ratio = nullptr, amounts = nullptr, fractions = nullptr;
  if (results) {
    results->Rewind();
    if (results->Skip(1)) {
      total = results->PeekVector(ulsym::TotalSumInsured);
      v1 = results->PeekVector(ulsym::RiderPremiums);
      v2 = results->PeekVector(ulsym::SecondRiderPremiums);
      ratio = results->PeekVector(ulsym::YearlyRatio);
      amounts = results->PeekVector(ulsym::YearlyAmount);
      fractions = results->PeekVector(ulsym::YearlyFraction);
    }
  }
  double t = Elem(total, 0), u = t;
  HVector s = VecCreate(2, 0, 0);
  VecLLSetBaseDate(s, m_effective ? m_effective : static_cast<long>(doc->PeekJulian(ulsym::EffectiveDate)));
  const long effective = static_cast<long>(doc->PeekJulian(ulsym::EffectiveDate));

  // 7. The participants.
  DRecSet* indivs = doc->GetUL()->GetIndivs();
  const int product = doc->PeekInt(ulsym::ProductCode);
  const long shortest = doc->PeekLong(ulsym::ShortestLivedBaseInsured);
  const bool joint = doc->PeekInt(ulsym::Guardona65) != 0;
  int c = 0, cA = 0, cB = 0, cO = 0, nB = 0;
  int occurrences[5] = {};
  const long keep = indivs->GetIndex();
  const bool wasValid = indivs->Valid();
  indivs->Rewind();
  while (indivs->Skip(1)) {
    const bool base = indivs->PeekInt(ulsym::BaseInsured) != 0;
    if (base) {
      // The engine keeps the death payout of coverage c in slot c (585 + c) and the joint payout
      // in slot 0, its first-year premium of coverage c in 590 + c and its death benefit in
      // 566 + c. Only the premium is modal; the payouts and death benefits are amounts.
      indivs->PokeDouble(ulsym::DeathPayoutOfTheBaseCoverage, product == 22 && indivs->GetIndex() == shortest ? r(585) : r(586));
      indivs->PokeDouble(ulsym::BaseCoverageResult5509, r(591) / p);
      indivs->PokeDouble(ulsym::BaseCoverageResult5521, r(567));
    }
    if (indivs->PeekInt(ulsym::MultipleCoverage) != 0 && ++cO <= 4) {
      indivs->PokeDouble(ulsym::MultipleLumivestPremiumCoveredLife1, r(586 + cO));
      indivs->PokeDouble(ulsym::MultipleLumivestResult5510CoveredLife1, r(591 + cO) / p);
      indivs->PokeDouble(ulsym::MultipleLumivestResult5522CoveredLife1, r(567 + cO));
    }
    HVector flags = nullptr;
    int age = 0;
    if (base) {
      ++nB;
      age = indivs->PeekInt(ulsym::Age);
      flags = VecCreate(2, 0, 0);
      VecLLSetBaseDate(flags, effective);
    }
    // Waivers of costs: each kind's slots in walk order; a participant past the last slot gets nothing.
    if (indivs->PeekInt(ulsym::WaiverOfAllCosts_5769) != 0 || indivs->PeekInt(ulsym::WaiverOfOwnCosts) != 0) {
      if (cA < kWaiverSlots) {
        indivs->PokeDouble(ulsym::WaiverOfCostsPremium, r(417 + cA) / p);
        indivs->PokeDouble(ulsym::WaiverOfCostsSecondPremium, r(438 + cA) / p);
      }
      ++cA;
    }
    if (indivs->PeekInt(ulsym::EnhancedWaiver) != 0) {
      if (cB < kWaiverSlots) {
        indivs->PokeDouble(ulsym::EnhancedWaiverPremium, r(427 + cB) / p);
        indivs->PokeDouble(ulsym::WaiverAmount1, r(448 + cB) / p);
      }
      ++cB;
    }
    if (indivs->PeekInt(ulsym::WaiverOnDeathAndDisability) != 0) {
      indivs->PokeDouble(ulsym::WaiverOnDeathAndDisabilityPremium, r(416) / p);
      indivs->PokeDouble(ulsym::WaiverAmount2, r(437) / p);
    }
    for (const Priced& rider : kPriced) {
      if (indivs->PeekInt(rider.flag) == 0 || (rider.joint && !joint)) continue;
      indivs->PokeDouble(rider.first, Elem(v1, c) / p);
      if (rider.second) indivs->PokeDouble(rider.second, Elem(v2, c) / p);
      ++c;
    }
    for (int kind = 0; kind < 5; ++kind) {
      const Counted& rider = kCounted[kind];
      if (indivs->PeekInt(rider.flag) == 0) continue;
      const int j = occurrences[kind]++;
      if (j < rider.count) indivs->PokeDouble(rider.field, r(rider.keywords[j]) / p);
      if (rider.flag == ulsym::GuaranteedInsurability && base) u += 2.0 * indivs->PeekDouble(ulsym::GuaranteedInsurabilityAmount);
      if (rider.flag == ulsym::Rider4141 || rider.flag == ulsym::Rider4140) {
        doc->PokeInt(ulsym::TermRiderPresent, 1);
        if (base) {
          const double term = indivs->PeekDouble(rider.flag == ulsym::Rider4141 ? ulsym::Indi4182 : ulsym::Indi4181);
          t += term;
          u += term;
        }
      }
    }
    indivs->Flush();
    if (base) {
      SetRequirementFlags(age, u, variant, flags);
      VecLLSetValI(s, nB - 1, u);
      if (nB <= 5) doc->PokeVector(ulsym::IncomeVector + nB, flags);
      VecDestroy(flags);
    }
  }
  if (wasValid)
    indivs->Goto(keep);
  else
    indivs->Rewind();

  // 8-11. The amounts at risk and the warnings.
  doc->PokeVector(ulsym::AmountAtRiskByBaseInsured, s);
  VecDestroy(s);
  if (t > 2000000.0 && !(session && session->IsHeadOffice())) doc->PokeInt(ulsym::LargeAmount, 1);
  if (t > 5000000.0 && doc->PeekInt(ulsym::SumInsuredOption) != ultc::ULSUMOPTIONS::Specified && !unattended) {
    std::string text = doc->PeekString(6515), caption = doc->PeekString(1250);
    MessageBoxExA(nullptr, text.empty() ? kFaceText : text.c_str(), caption.empty() ? kCaption : caption.c_str(),
                  MB_OK, 0);
  }
  if (r(841) > 0 && !unattended) {
    std::string text = doc->PeekString(6872), caption = doc->PeekString(1250);
    MessageBoxExA(nullptr, text.empty() ? kChargebackText : text.c_str(),
                  caption.empty() ? kCaption : caption.c_str(), MB_OK, 0);
  }

  // 12. The calculation's date and time.
  char time[32];
  std::snprintf(time, sizeof time, " %02d:%02d:%02d", doc->PeekInt(ulsym::Calculation4253), doc->PeekInt(ulsym::Calculation4254), doc->PeekInt(ulsym::Calculation4255));
  std::string stamp = DLocale().JulianToString(static_cast<LONG>(doc->PeekJulian(ulsym::CalculationDate)), nullptr) + time;
  doc->PokeString(ulsym::CalculationTimeStamp, stamp);

  // 13. Durations.
  const int x = ri(406), y = ri(399);
  int z = ri(359);
  doc->PokeInt(ulsym::CoverageEndsBeforeAge100, x < k ? 1 : 0);
  if (y < doc->PeekInt(ulsym::ReportDuration) && y < z) z = y;
  doc->PokeDouble(ulsym::ReportDurationInYears, z);
  doc->PokeDouble(ulsym::ReportDurationShown, z);
  for (int i = 0; i < 3; ++i) doc->PokeInt(ulsym::AddedReportYear1 + i, 0);
  for (int i = 0; i < 3; ++i) {
    const int year = doc->PeekInt(ulsym::SummaryYear1 + i);
    if (year > 0 && year <= y) doc->PokeInt(ulsym::AddedReportYear1 + i, ++z);
  }
  const int first = ri(351), second = ri(352);
  doc->PokeInt(ulsym::FirstResultDuration, first > 0 ? first : 0);
  doc->PokeInt(ulsym::SecondResultDuration, second > 0 ? second : 0);

  // 14. Year flags over the report's years.
  bool above = false, nonzero = false, half = false;
  for (int i = 1; i <= z; ++i) {
    above = above || Elem(ratio, i - 1) > 1.0;
    nonzero = nonzero || Elem(amounts, i - 1) != 0.0;
    half = half || Elem(fractions, i - 1) >= 0.5;
  }
  doc->PokeInt(ulsym::AYearAboveTheRatioLimit, above ? 1 : 0);
  doc->PokeInt(ulsym::AYearWithANonzeroValue, nonzero ? 1 : 0);
  doc->PokeInt(ulsym::AYearAtHalfOrMore, half ? 1 : 0);

  // 15-16.
  double age = doc->PeekDouble(ulsym::JointRiderAge);
  if (age == 65)
    age = r(269);
  else if (age == 70)
    age = r(270);
  if (age > 0) doc->PokeDouble(ulsym::JointRiderAge, age);
  // The engine reports five indicators (781 to 785); its bank has no sixth (786 is a proposal placeholder), so
  // 6595 is cleared rather than read from a keyword the summary lacks.
  for (int i = 0; i < 5; ++i) doc->PokeInt(ulsym::CalculationIndicator1 + i, ri(781 + i));
  doc->PokeInt(ulsym::CalculationIndicator6, 0);
  return true;
}
