// Which report pages and year-by-year columns apply to a life proposal, and the record of the chosen columns.
#include <initializer_list>
#include <unordered_map>

#include "LFDOCUM.h"
#include "LFWalk.h"
#include "lfsym.h"
#include "lftc.h"

namespace {

namespace col = lftc::LFREPORTCOLUMNS;

bool In(int x, std::initializer_list<int> list) {
  for (int y : list)
    if (x == y) return true;
  return false;
}
// Both ends belong to the range, so a test for options 104 to 108 accepts five values.
bool Within(int x, int low, int high) { return x >= low && x <= high; }

// The chosen flag of each column.
const std::unordered_map<int, int>& Flags() {
  // Built at the first call and shared by all documents from then on; a later change to the column
  // lists takes effect through this one table.
  static const std::unordered_map<int, int> flags = [] {
    std::unordered_map<int, int> f;
    // Relies on two runs of ids being consecutive and in the same order: the columns from
    // AdjustedCostBasisACB to Year, and their chosen flags. Adding or moving an id in one run
    // without the other would pair every later column with the wrong flag.
    for (int k = 0; k <= col::Year - col::AdjustedCostBasisACB; ++k)
      f.emplace(col::AdjustedCostBasisACB + k, lfsym::ColumnChosenAdjustedCostBasisACB + k);
    // These pairs are named one by one instead of by offset. As emplace keeps an existing entry, a
    // column already mapped by the loop would not be overridden here.
    f.emplace(col::ROPOnDeathBaseCoverage, lfsym::ColumnChosenROPOnDeathBaseCoverage);
    f.emplace(col::BaseCoveragePremium, lfsym::ColumnChosenBaseCoveragePremium);
    f.emplace(col::CumulativeAnnualPremium, lfsym::ColumnChosenCumulativeAnnualPremium);
    f.emplace(col::SumInsured, lfsym::ColumnChosenSumInsured);
    f.emplace(col::TotalAdditionalBenefitPremium, lfsym::ColumnChosenTotalAdditionalBenefitPremium);
    f.emplace(col::TotalAnnualPremium_49729, lfsym::ColumnChosenTotalAnnualPremium_49731);
    f.emplace(col::TotalRiderPremium_49733, lfsym::ColumnChosenTotalRiderPremium_49735);
    f.emplace(col::ROPOnDeathOtherCoverages, lfsym::ColumnChosenROPOnDeathOtherCoverages);
    f.emplace(col::ROPOnSurrenderBaseCoverage, lfsym::ColumnChosenROPOnSurrenderBaseCoverage);
    f.emplace(col::ROPOnSurrenderOtherCoverages, lfsym::ColumnChosenROPOnSurrenderOtherCoverages);
    return f;
  }();
  return flags;
}

// Choosing any of these columns also raises ACAFColumnWasChosen in SetColumnbool. The list is
// separate from the availability rules, so a new column of this group needs an entry in both.
constexpr int kCAFColumns[] = {col::AfterTaxWithdrawalFromCAF, col::AmountTaxDefOnIntEarnOnCAF, col::CAFAdvantage,
                               col::InterestEarnedOnCAF,       col::PortionOfDepositAllocToCAF, col::PortionAnnPremPaidFromCAF,
                               col::TaxPortionOfWithdFromCAF,  col::TaxPayableDueToWithdFromCAF, col::ValueOfCAF,
                               col::WithdrawalFromCAF};

// The presence flags the engine adaptor sets before a calculation.
constexpr int kRiderPresent[] = {lfsym::ShownTerm20, lfsym::ShownTerm10, lfsym::LevelTermTo65Written, lfsym::Rider18528Written, lfsym::Rider18529Written, lfsym::ProposalField52380, lfsym::ProposalField52381, lfsym::Rider18816Written, lfsym::Rider50717Written,
                                 lfsym::Rider52617Written, lfsym::Rider52618Written, lfsym::Rider18817Written, lfsym::Rider50718Written, lfsym::Rider18819Written, lfsym::Rider50719Written, lfsym::Rider50715Written, lfsym::Rider50716Written};
// Kept apart from the riders because total benefit premium and total rider premium are separate
// columns; RiderBenefitPremium shows when either list has a flag set.
constexpr int kBenefitPresent[] = {lfsym::AccidentalDeathWritten, lfsym::WaiverOfPremiumWritten, lfsym::GuaranteedInsurabilityWritten, lfsym::Rider18524Written};
// Overlaps the rider list above but is not a subset of it: Rider50720Written, for one, makes
// critical-illness reports available without opening the rider premium columns.
constexpr int kCIPresent[] = {lfsym::Rider18816Written, lfsym::Rider50717Written, lfsym::Rider50720Written, lfsym::Rider52617Written, lfsym::Rider52618Written, lfsym::Rider52619Written, lfsym::Rider52620Written, lfsym::Rider18817Written,
                              lfsym::Rider50718Written, lfsym::Rider50721Written, lfsym::Rider18818Written, lfsym::Rider18819Written, lfsym::Rider50719Written, lfsym::Rider50722Written, lfsym::Rider52134Written, lfsym::Rider52034Written};
// These two flags also stand in the rider list; here they are apart so that the child reports can
// be tested on their own.
constexpr int kChildCIPresent[] = {lfsym::Rider50715Written, lfsym::Rider50716Written};

}  // namespace

// A column without a flag gives 0, which SetColumnbool takes as "nothing to record".
int GLFDocument::ColumnFlag(int column) {
  const auto& flags = Flags();
  const auto f = flags.find(column);
  return f == flags.end() ? 0 : f->second;
}

bool GLFDocument::IsColAvailable(int column) {
  // All settings come from the document's current fields, so the answer can change after each edit
  // or calculation and should not be cached.
  const int line = PeekInt(lfsym::ProductLine);
  const bool deposit = PeekInt(lfsym::CAFDepositChosen) != 0, withdrawals = PeekInt(lfsym::CAFDepositOption3) != 0, fromCAF = PeekInt(lfsym::ProposalField16172) != 0,
             fromValues = PeekInt(lfsym::CAFDepositEveryYear) != 0;
  const int option = PeekInt(lfsym::PlanOption);
  const auto any = [&](const auto& flags) {
    for (int f : flags)
      if (PeekInt(f) != 0) return true;
    return false;
  };
  // A column without a case is available. One that depends on a product or an option must be given
  // a case here, or it shows for every proposal.
  switch (column) {
    case col::AdjustedCostBasisACB: case col::CreditToCapitalDivAccount: case col::Premium: case col::AnnualNCPI:
    case col::PortionAnnPremPaidByOwner: case col::TotalAnnualPremium:
      return line != 16;
    case col::AfterTaxCVOnFullSurrender: case col::TaxPortionOfCVOnFullSurrender:
    case col::TaxPayableOnCVDueToFullSurrender: case col::TotalCashValue:
      return In(line, {7, 14, 16}) ? deposit : true;
    case col::AfterTaxWithdrawalFromCAF: case col::TaxPortionOfWithdFromCAF: case col::TaxPayableDueToWithdFromCAF:
    case col::WithdrawalFromCAF:
      return withdrawals;
    case col::Age:
      return PeekInt(lfsym::CoverageKind) == 21;
    case col::AmountTaxDefAsOfAnnPrem: case col::AmountTaxDefOnIntEarnOnCAF: case col::CAFAdvantage:
    case col::InterestEarnedOnCAF: case col::PortionOfDepositAllocToCAF: case col::ValueOfCAF:
    case col::ValueOfGICAccount:
      return deposit;
    case col::AnnualTaxPayable:
      return line == 5 ? Within(option, 101, 103) || withdrawals : withdrawals;
    case col::CashValueOfTotalPUA: case col::TotalPaidUpAdditions:
      return Within(option, 104, 108);
    case col::CumDividendsPaidToOwner: case col::PortionOfDivPaidToOwner:
      return option == 101 || option == 102;
    case col::DeathBenefit: case col::ExemptLine: case col::Mtar: case col::SumInsured:
    case col::TotalAdditionalBenefitPremium: case col::TotalRiderPremium_49733:
      // Not offered for any proposal, whatever the settings. SetColumnbool does not consult this,
      // so a flag can still be set for them.
      return false;
    case col::EnhancementAmount:
      return option == 107 || option == 108;
    case col::OneYearTermCoverage:
      return Within(option, 105, 108);
    case col::PortionAnnPremPaidFromCAF:
      return fromCAF;
    case col::PortionAnnPremPaidCVOfPUA:
      return Within(option, 104, 108) && fromValues;
    case col::PortionAnnPremPaidFromDiv: case col::PortionAnnPremPaidFromPolVal:
      // Option 102 shows them at once, options 103 to 108 when fromValues is set too, and option
      // 101 not at all.
      return option == 102 || (fromValues && Within(option, 103, 108));
    case col::ReducedPaidUpInsurance:
      return line == 5 ? Within(option, 104, 108) : true;
    case col::RiderBenefitPremium:
      // Depends on the presence flags set before a calculation, so before one the answer reflects
      // whatever those flags last held.
      return any(kRiderPresent) || any(kBenefitPresent);
    case col::TaxPortionOfDivPaidToOwner: case col::TaxPayableOnDivPaidToOwner:
      return Within(option, 101, 103);
    case col::TaxPortionOfIntEarnOnAccumDiv: case col::TaxPayOnIntEarnOnAccumDiv: case col::ValueOfAccDividends:
      return option == 103;
    case col::TotalBenefitPremium:
      return any(kBenefitPresent);
    case col::TotalRiderPremium:
      return any(kRiderPresent);
    case col::ROPOnDeathBaseCoverage: case col::BaseCoveragePremium: case col::CumulativeAnnualPremium:
    case col::TotalAnnualPremium_49729: case col::ROPOnDeathOtherCoverages: case col::ROPOnSurrenderBaseCoverage:
    case col::ROPOnSurrenderOtherCoverages: case col::SumInsuredBaseCoverage: case col::TotalSumInsuredOtherCoverages:
      return line == 16;
    default:
      return true;
  }
}

// An unknown column is ignored without any sign to the caller. Flags are only raised here, so a
// new selection has to start with ClearColumnbool or the earlier columns stay chosen.
void GLFDocument::SetColumnbool(int column) {
  const int flag = ColumnFlag(column);
  if (!flag) return;
  PokeInt(flag, 1);
  for (int c : kCAFColumns)
    if (c == column) PokeInt(lfsym::ACAFColumnWasChosen, 1);
}

void GLFDocument::ClearColumnbool() {
  for (const auto& [column, flag] : Flags()) PokeInt(flag, 0);
  // Has to be reset along with the columns, because SetColumnbool raises this summary flag and
  // does not lower it.
  PokeInt(lfsym::ACAFColumnWasChosen, 0);
}

// Returns 1 for "none held", and a missing set counts as none. The set is left where the search
// stopped, so callers must not rely on its position afterwards.
int GLFDocument::NoRiders() {
  DRecSet* set = Indivs();
  int none = 1;
  if (!set) return none;
  set->Rewind();
  while (none && set->Skip(1)) {
    // Of the riders outside the critical-illness run, the two waivers alone count; a participant
    // with just a term or accidental death rider still leaves the result at 1.
    if (set->PeekInt(lfsym::WaiverOfPremium) != 0 || set->PeekInt(lfsym::WaiverOnDeathAndDisability) != 0) none = 0;
    // Goes through the rider values from kCI10Enh to kCI100Other and so needs the enum to keep
    // these riders together in one run.
    for (int r = kCI10Enh; none && r <= kCI100Other; ++r)
      if (set->PeekInt(RiderFlag(static_cast<WhichRider>(r))) != 0) none = 0;
  }
  return none;
}

// Looks at the one child rider flag below. Like NoRiders it moves the set and does not put it
// back.
int GLFDocument::NoChildRiders() {
  DRecSet* set = Indivs();
  if (!set) return 1;
  set->Rewind();
  while (set->Skip(1))
    if (set->PeekInt(lfsym::GuardonaCriticalIllnessChildRider) != 0) return 0;
  return 1;
}

bool GLFDocument::IsReportAvailable(int report) {
  // Any value other than 1 makes this list the whole answer: its reports are available and all
  // others are not, with none of the later rules applied. Report 122 passes at once, while 101 is
  // refused even with a deposit.
  if (PeekInt(lfsym::SecondClientShown) != 1)
    return In(report, {122, 123, 132, 133, 145, 146, 155, 156, 311, 312, 316, 317, 335, 336, 339, 340});
  // Numbers outside 98 to 347 have no rule here and are available.
  if (!Within(report, 98, 347)) return true;
  const auto any = [&](const auto& flags) {
    for (int f : flags)
      if (PeekInt(f) != 0) return true;
    return false;
  };
  const bool deposit = PeekInt(lfsym::CAFDepositChosen) != 0, withdrawals = PeekInt(lfsym::CAFDepositOption3) != 0;
  const int option = PeekInt(lfsym::PlanOption);
  const bool ci = any(kCIPresent), childCI = any(kChildCIPresent);
  // A lambda, so that its many field reads happen just for the reports that need them: 135, 159
  // and 342.
  const auto riders135 = [&] {
    return any(kBenefitPresent) || any(std::initializer_list<int>{lfsym::ShownTerm20, lfsym::ShownTerm10, lfsym::LevelTermTo65Written, lfsym::Rider18528Written, lfsym::Rider18529Written}) || ci ||
           childCI || PeekInt(lfsym::ProposalField52380) != 0 || PeekInt(lfsym::ProposalField52381) != 0;
  };
  // Refused whatever the proposal holds. It comes before the conditional rules, so a number added
  // here overrides any rule for it further down.
  if (report == 98 || Within(report, 114, 119) || report == 124 || Within(report, 137, 142) || report == 147 ||
      report == 158 || Within(report, 161, 165) || Within(report, 245, 250) || report == 254 ||
      Within(report, 267, 278) || In(report, {313, 314, 322, 323, 331, 332}))
    return false;
  if (In(report, {101, 104, 106, 126, 127, 129, 130, 149, 150, 152, 153, 256, 257, 259, 260})) return deposit;
  if (In(report, {102, 128, 151, 258})) return withdrawals;
  // Option 101 or 103 is enough without a deposit; with option 102 the deposit decides.
  if (report == 103) return option == 101 || option == 103 || deposit;
  // Tests benefits and term riders but not the critical-illness flags, so a proposal with
  // critical-illness riders alone gets report 135 and not 111.
  if (report == 111 || report == 265)
    return any(std::initializer_list<int>{lfsym::AccidentalDeathWritten, lfsym::WaiverOfPremiumWritten, lfsym::GuaranteedInsurabilityWritten, lfsym::Rider18524Written, lfsym::ShownTerm20, lfsym::ShownTerm10, lfsym::LevelTermTo65Written, lfsym::Rider18528Written, lfsym::Rider18529Written,
                                          lfsym::ProposalField52380, lfsym::ProposalField52381});
  if (report == 135 || report == 159) return riders135();
  if (report == 342) return PeekInt(lfsym::Rider52357Written) != 0 || riders135();
  if (report == 319) {
    // Two sources have to agree for report 319: some participant must hold a rider, and one of the
    // proposal's own flags below must be set. This check also moves the participant set.
    if (NoRiders() == 1 && NoChildRiders() == 1) return false;
    return PeekInt(lfsym::Rider52357Written) != 0 || PeekInt(lfsym::WaiverOfPremiumWritten) != 0 || ci || childCI || PeekInt(lfsym::ReturnOfPremiumOnDeath) != 0 ||
           PeekInt(lfsym::ReturnOfPremiumOnSurrender) != 0;
  }
  // These four plans get report 321 even without a critical-illness rider. For other plans control
  // falls to the next line, where a rider is required.
  if (report == 321 && In(PeekInt(lfsym::Plan), {111, 124, 112, 114})) return true;
  if (In(report, {321, 324, 344, 347})) return ci;
  if (In(report, {325, 326, 345, 346})) return childCI;
  // Reports in the range without a rule above are available.
  return true;
}
