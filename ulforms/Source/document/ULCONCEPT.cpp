// Program defaults of the universal-life document: the Account Elevra concepts, the regular ziruruvition, the
// investment loan program, Shelter Elevra options, the 250% rule and the reports of each program.
#include <cstddef>

#include "AppConfig.h"
#include "ClipBuffer.h"
#include "ULDOCUM.h"
#include "allsym.h"
#include "sharedforms/GSession.h"
#include "ulrates/Culrates.h"
#include "ulsym.h"
#include "ultc.h"

namespace {

// A concept's default: the field and its value under Fund Maximizer and under Quick Pay, written in order.
struct ConceptDefault {
  int symbol;
  double fundMaximizer, quickPay;
};

// Only four rows differ between the columns: Fund Maximizer has an amount of 100000, a duration of
// 1 and goal 7 at year 5, Quick Pay has 10000, 10 and goal 6 at year 10. A default meant for both
// concepts has to be changed in both columns.
constexpr ConceptDefault kConceptDefaults[] = {
    {ulsym::PremiumFrequency, 1, 1}, {ulsym::PremiumOption, 0, 0},  {ulsym::PremiumAmount, 100000.0, 10000.0}, {ulsym::PayToDuration, 1, 10}, {ulsym::PayingOption, 2, 2}, {ulsym::IncomeOption, 0, 0},
    {ulsym::SumInsuredKind, 2, 2}, {ulsym::SumInsuredOption, 2, 2},  {ulsym::AutomaticIncreases, 1, 1},              {ulsym::ShelterElevraOption, 1, 1},  {ulsym::NoDecreaseBefore, 1, 1}, {ulsym::DecreaseLimitChoice, 1, 1},
    {ulsym::DecreaseSetting6345, 2, 2}, {ulsym::EarliestDecreaseBasis, 2, 2},  {ulsym::NumberOfGoals, 1, 1},              {ulsym::FirstGoal, 7, 6},  {ulsym::FirstGoalOption, 2, 2}, {ulsym::GoalByAge, 0, 0},
    {ulsym::GoalByDuration, 1, 1}, {ulsym::FirstGoalYear, 5, 10}, {ulsym::TransferExcessOut, 0, 0},              {ulsym::RedateContract, 0, 0},  {ulsym::OptimalOption, 1, 1}, {ulsym::Strategy, 2, 2}};

struct Write {
  int symbol;
  double value;
};

// The investment loan program's fixed defaults, in order.
constexpr Write kLoanFirst[] = {{ulsym::PaidUpOnFirstDeath, 0}, {ulsym::CostOfInsuranceType, 0}, {ulsym::CostOfInsuranceValue, 0}, {ulsym::YearlyRenewableCost, 1}, {ulsym::RenewableTo85Cost, 0}, {ulsym::LevelCost, 0}, {ulsym::DeathBenefitOption, 2},
                                {ulsym::TransferExcessOut, 0}, {ulsym::RedateContract, 0}, {ulsym::OptimalOption, 1}, {ulsym::Strategy, 2}, {ulsym::PremiumFrequency, 1}, {ulsym::PremiumOption, 0}, {ulsym::IncomeOption, 0}};
// Written before SetupShelterElevraOptions, which reads the ShelterElevraOption of 1 set here.
constexpr Write kLoanShelter[] = {{ulsym::PayingOption, 2}, {ulsym::SwitchToLevel, 0}, {ulsym::MultipleCostOfInsurance6353, 0}, {ulsym::MultipleCostOfInsurance5041, 0}, {ulsym::SumInsuredKind, 2}, {ulsym::SumInsuredOption, 2}, {ulsym::ShelterElevraOption, 1}};
constexpr Write kLoanAfterShelter[] = {{ulsym::NoDecreaseBefore, 1}, {ulsym::DecreaseLimitChoice, 1}, {ulsym::DecreaseSetting6345, 2}, {ulsym::ShelterOptionStored, 1}, {ulsym::EarliestDecreaseBasis, 2},
                                       {ulsym::DecreaseValue, 2}, {ulsym::NumberOfGoals, 1}, {ulsym::FirstGoal, 7}, {ulsym::FirstGoalYear, 3}};
constexpr Write kLoanTerms[] = {{ulsym::InterestRepaymentChosen, 1}, {ulsym::InterestPaidByCheque, 1}, {ulsym::InterestCapitalized, 0}, {ulsym::LoanAmountKind, 2}, {ulsym::LoanFromUnit, 2},
                                {ulsym::LoanFromYear, 1}, {ulsym::LoanToUnit, 2}, {ulsym::LoanToYear, 100}, {ulsym::NumberOfCapitalRepayments, 0}};

// Shelter Elevra option 6343 and the three radio buttons (increase only, increase and decrease, decrease
// only) with the stored option.
struct ShelterOption {
  int increase, both, decrease, stored;
};
// ShelterElevraOption is the index, so the rows cannot be reordered: option 1 picks {0, 1, 0, 1},
// which turns on the increase-and-decrease button and stores 1.
constexpr ShelterOption kShelterOptions[3] = {{1, 0, 0, 0}, {0, 1, 0, 1}, {0, 0, 1, 2}};

// The reports the investment loan program chooses.
constexpr int kLoanReports[] = {1, 333, 334};

}  // namespace

namespace {

template <std::size_t N>
void WriteAll(GULDocument& doc, const Write (&writes)[N]) {
  for (const Write& w : writes) doc.PokeDouble(w.symbol, w.value);
}

}  // namespace

void GULDocument::DefaultIllustConcept_FundMaximizer() {
  for (const ConceptDefault& d : kConceptDefaults) PokeDouble(d.symbol, d.fundMaximizer);
}

void GULDocument::DefaultIllustConcept_QuickPay() {
  for (const ConceptDefault& d : kConceptDefaults) PokeDouble(d.symbol, d.quickPay);
}

// Mixes fixed values with preferences. The preferences may come from the agent record, so the
// producer's record has to be loaded before this runs.
void GULDocument::DefaultIllustConcept_RegIllust() {
  PokeInt(ulsym::PremiumFrequency, PrefInt(allsym::PremiumFrequency));
  PokeInt(ulsym::PremiumOption, ultc::ULPREMIUMOPTIONS::TargetPremium);
  PokeDouble(ulsym::PremiumAmount, 0.0);
  PokeInt(ulsym::PayToDuration, 100);
  PokeInt(ulsym::PayingOption, 1);
  PokeInt(ulsym::SumInsuredKind, 0);
  PokeInt(ulsym::SumInsuredOption, ultc::ULSUMOPTIONS::Specified);
  // The shelter fields are taken as a group: all from the preferences when the switch is non-zero,
  // otherwise all from the fixed values below.
  if (PrefInt(allsym::ShelterElevraOn) != 0) {
    PokeInt(ulsym::AutomaticIncreases, PrefInt(allsym::ShelterElevraOn));
    PokeInt(ulsym::ShelterOptionStored, PrefInt(allsym::ShelterElevraIncreaseOption));
    PokeInt(ulsym::DecreaseLimitChoice, PrefInt(allsym::ShelterElevraDecreaseLimit));
    PokeInt(ulsym::EarliestDecreaseBasis, PrefInt(allsym::EarliestDecreaseBasis));
    PokeInt(ulsym::DecreaseValue, PrefInt(allsym::DecreaseValue));
    PokeDouble(ulsym::DecreaseLimit, PrefDouble(allsym::DecreaseAmount));
  } else {
    PokeInt(ulsym::AutomaticIncreases, 0);
    PokeInt(ulsym::ShelterOptionStored, ultc::ULSHELTER::IncreaseAndDecrease);
    PokeInt(ulsym::DecreaseLimitChoice, 2);
    PokeInt(ulsym::EarliestDecreaseBasis, 2);
    PokeInt(ulsym::DecreaseValue, 2);
    PokeDouble(ulsym::DecreaseLimit, 50000.0);
  }
  // The option follows from the two fields just written, so this must come after both branches. No
  // automatic increases gives None; otherwise the stored option is copied, and a stored value
  // outside 0 to 2 leaves the option as it was.
  if (PeekInt(ulsym::AutomaticIncreases) == 0) {
    PokeInt(ulsym::ShelterElevraOption, ultc::ULSHELTER::None);
  } else if (const int stored = PeekInt(ulsym::ShelterOptionStored); stored >= 0 && stored <= 2) {
    PokeInt(ulsym::ShelterElevraOption, stored);
  }
  PokeInt(ulsym::DecreaseSetting6345, ultc::ULAGEORDURATION::Duration);
  PokeInt(ulsym::EarliestDecreaseBasis, 2);
  PokeInt(ulsym::NumberOfGoals, 1);
  PokeInt(ulsym::FirstGoal, 6);
  PokeInt(ulsym::FirstGoalYear, PrefInt(allsym::GoalDuration));
}

// Serves both deposit programs. Program has to be set beforehand, because it decides the amount
// and the duration.
void GULDocument::DefaultInvestmentLoanProgram_SingleDeposit() {
  WriteAll(*this, kLoanFirst);
  const bool single = PeekInt(ulsym::Program) == ultc::ULPROGRAMS::InvestmentLoanSingleDeposit;
  // Both programs add up to the same deposits: 75000 once, or 25000 three times.
  PokeDouble(ulsym::PremiumAmount, single ? 75000.0 : 25000.0);
  PokeInt(ulsym::PayToDuration, single ? 1 : 3);
  WriteAll(*this, kLoanShelter);
  // Has to sit between the two tables: it turns the option written by kLoanShelter into the button
  // fields, and kLoanAfterShelter then writes over the stored option.
  SetupShelterElevraOptions();
  WriteAll(*this, kLoanAfterShelter);
  // Without rates the loan rate is 0 and the investment rate still becomes 0.02. With a loan rate
  // of 0.06 the investment rate is 0.08.
  const double rate = m_pRates ? m_pRates->GetILPInterestRateDefault() : 0.0;
  PokeDouble(ulsym::LoanInterestRate, rate);
  PokeDouble(ulsym::InvestmentRate, rate + 0.02);
  PokeDouble(ulsym::LoanAmount, m_pRates ? m_pRates->GetILPCustomLoanAmountDefault() : 0.0);
  PokeDouble(ulsym::CustomLoanPercentage, m_pRates ? m_pRates->GetILPCustomLoanPercentageDefault() : 0.0);
  WriteAll(*this, kLoanTerms);
  // All four repayment rows get their defaults although kLoanTerms has just set the number of
  // repayments to 0.
  for (int row = 1; row <= 4; ++row) ResetLoanInterestRepaymentDefaults(row);
}

void GULDocument::DefaultInvestmentLoanProgram_QuickDeposit() {
  // The shared defaults come first, because they write goal 7 at year 3, which the next two lines
  // replace with goal 6 at year 10.
  DefaultInvestmentLoanProgram_SingleDeposit();
  PokeInt(ulsym::FirstGoal, 6);
  PokeInt(ulsym::FirstGoalYear, 10);
}

void GULDocument::ResetLoanInterestRepaymentDefaults(int row) {
  // A row outside 1 to 4 would give an offset that lands on fields of something else.
  if (row < 1 || row > 4) return;
  // The fields of one repayment lie four symbols after those of the one before: row 3 gives k = 8.
  // The symbol numbers must keep that spacing.
  const int k = 4 * (row - 1);
  PokeInt(ulsym::CapitalRepayment1Kind + k, 1);
  PokeDouble(ulsym::CapitalRepayment1Amount + k, 10000.0);
  PokeInt(ulsym::CapitalRepayment1Timing + k, 2);
  PokeInt(ulsym::CapitalRepayment1Year + k, 10);
}

void GULDocument::SetupShelterElevraOptions() {
  const int option = PeekInt(ulsym::ShelterElevraOption);
  // Option 3 switches everything off but leaves ShelterOptionStored alone, so the last stored
  // choice survives.
  if (option == 3) {
    for (int symbol : {ulsym::IncreaseOnly, ulsym::DecreaseOnly, ulsym::IncreaseAndDecrease, ulsym::AutomaticIncreases}) PokeInt(symbol, 0);
    return;
  }
  PokeInt(ulsym::AutomaticIncreases, 1);
  // An unknown option still has automatic increases on, but its buttons and stored option stay
  // untouched, since the table has no row for it.
  if (option < 0 || option > 2) return;
  const ShelterOption& o = kShelterOptions[option];
  PokeInt(ulsym::IncreaseOnly, o.increase);
  PokeInt(ulsym::DecreaseOnly, o.decrease);
  PokeInt(ulsym::IncreaseAndDecrease, o.both);
  PokeInt(ulsym::ShelterOptionStored, o.stored);
}

// Exactly one of the three flags ends up as 1 and Strategy agrees with it. Transfer wins over
// redate: with both true the strategy is 0; with neither it is 2, the optimal one.
void GULDocument::Manage250Rule(bool transfer, bool redate, bool) {
  // Transfer excess out 5988, redate 5987, optimal 6868 and the strategy code 6250 (0, 1, 2).
  const int strategy = transfer ? 0 : redate ? 1 : 2;
  PokeInt(ulsym::TransferExcessOut, strategy == 0);
  PokeInt(ulsym::RedateContract, strategy == 1);
  PokeInt(ulsym::OptimalOption, strategy == 2);
  PokeInt(ulsym::Strategy, strategy);
}

// Outside the investment loan program the choice is simply 1. Inside it, the list is built from
// the session's report set.
void GULDocument::GetReports(int) {
  if (!isILP()) {
    PokeLong(ulsym::ChosenReports, 1);
    return;
  }
  CAppConfig* config = CAppConfig::GetInstance();
  PokeInt(ulsym::ReportLanguage, config && config->GetAppInt("Language", 0) == 1 ? 1 : 0);
  DBlobClipBuffer chosen(1, 1);
  DRecSet* reports = m_pSession ? m_pSession->GetReports() : nullptr;
  if (reports) {
    // The set comes from the session, so its position is remembered and put back after the walk.
    const long keep = reports->GetIndex();
    const bool wasValid = reports->Valid();
    reports->Rewind();
    while (reports->Skip(1)) {
      const int number = reports->PeekInt(allsym::ReportNumber);
      // The blob receives the record's index in the set, not the report number that was matched.
      for (int wanted : kLoanReports)
        if (number == wanted) chosen.Put(reports->GetIndex());
    }
    if (wasValid) reports->Goto(keep);
  }
  chosen.Reset();
  // Without a session, or with no matching report, an empty choice is stored, which replaces the
  // earlier one.
  Poke(ulsym::ChosenReports, chosen);
}
