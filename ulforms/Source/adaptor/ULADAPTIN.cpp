// The universal-life engine adaptor's schedule vectors (goals, sum insured, indexing, premiums, deposits,
// income), fund allocations and interest scenarios, and the investment loan program.
#include <algorithm>
#include <cmath>

#include "DRecSet.h"
#include "Dates.h"
#include "GulcalcAdaptor.h"
#include "Log.h"
#include "ULDOCUM.h"
#include "UlInputKeywords.h"
#include "allsym.h"
#include "alltc.h"
#include "ulsym.h"

namespace kw = NUL::kw;

// ---- Schedule vectors

bool GulcalcAdaptor::JointIncreaseAllowed(int year) {
  // Tells whether a sum insured increase in the given policy year passes the age limit: each base
  // insured's rated age that year, and the equal age the engine works out for the group, must not
  // exceed 80. WriteScheduleStart asks this for products 22 and 23 only.
  GULDocument* doc = Doc();
  const int product = doc->PeekInt(ulsym::ProductCode);
  const GULEqaCalls* eqa = GULDocument::GetEqaCalls();
  void* h = product == 22 ? eqa->Initialize("", 0, doc->PeekInt(ulsym::PaidUpOnFirstDeath)) : eqa->Initialize("", 1, 0);
  eqa->InitInsureds(h, doc->PeekInt(ulsym::NumberOfInsureds));
  bool allowed = true;
  DRecSet* p = doc->GetUL()->GetIndivs();
  // The walk below moves the cursor of the document's own insured set, so its position is kept
  // here and restored before the method returns.
  const long keep = p->GetIndex();
  DMemRecSet ratings(LoadSymTable("ULSUBSTD"), nullptr);
  int index = 0;
  p->Rewind();
  while (p->Skip(1)) {
    if (p->PeekInt(ulsym::BaseInsured) == 0) continue;
    const int age = CalcAgeNearestBirthday(p->PeekJulian(ulsym::BirthDate), m_effective);
    int r = 0;
    doc->ReadParticipantRatings(p, ratings);
    // The age adjustment counts only when rating row 101 exists, its choice is set and the insured
    // is at least 18 at the effective date; otherwise r stays 0.
    if (ratings.Goto(101) && ratings.PeekInt(ulsym::RatedAgeAdjustmentChosen) != 0 && age >= 18) r = ratings.PeekInt(ulsym::RatedAgeAdjustment);
    int given = age + year - 1;
    // The age in policy year y is age + y - 1, so age 60 with r = 5 in year 10 gives 74 and
    // passes. Age 70 with r = 5 gives 84: the increase is refused and 75 is passed on, so that age
    // plus adjustment stays at 80. The loop goes on, because the engine still needs the remaining
    // insureds before Calculate.
    if (age + r + year - 1 > 80) {
      allowed = false;
      given = 80 - r;
    }
    eqa->AddInsured(h, index++, given, r, p->PeekInt(ulsym::Sex) == alltc::SEXCODES::Female ? 2 : 1, p->PeekInt(ulsym::RiskClass) - 2);
  }
  p->Goto(keep);
  const int equal = eqa->Calculate(h, 1, 1, nullptr);
  eqa->Deinitialize(h);
  return allowed && equal <= 80;
}

void GulcalcAdaptor::WriteScheduleStart(HSCINSTANCE plan, HSCINSTANCE policy, int trial) {
  GULDocument* doc = Doc();
  const int n = m_years;
  const int option = doc->PeekInt(ulsym::PremiumOption), amountOption = doc->PeekInt(ulsym::SumInsuredOption), income = doc->PeekInt(ulsym::IncomeOption);
  // These flags carry state from here into WriteScheduleRest, so this method has to run first.
  // Clearing them together keeps an earlier run's results from leaking into the new schedule.
  m_level = m_g6 = m_solve = m_premiums = m_adjust = m_deposits = m_income = m_pending = false;
  // Step 1.
  m_level = option == 3 || option == 4 || income == 3 || doc->PeekInt(ulsym::SolveForThePremium) != 0 || doc->PeekInt(ulsym::SolveForTheIncome) != 0 ||
            amountOption == 2 || amountOption == 11;
  SERFIO_PutBoolType(policy, kw::kProposalFlag693, trial == 2 ? 0 : amountOption == 2);
  SERFIO_PutBoolType(policy, kw::kProposalFlag699, income == 3 || doc->PeekInt(ulsym::SolveForTheIncome) != 0);
  HVector goals = Dated(plan, kw::kGoalA);
  // Every year gets a neutral entry first, so the goal loop needs to overwrite only the years that
  // hold a goal.
  SetYears(goals, 0, n, 0.0, 5);
  SERFIO_PutInteger(plan, kw::kGoalAType, 1);
  HVector goalsB = Dated(plan, kw::kGoalB);
  SetYears(goalsB, 0, n, 0.0, 4);
  SERFIO_PutInteger(plan, kw::kGoalBType, 1);
  SERFIO_PutInteger(policy, kw::kProposalYear394, 101);
  SERFIO_PutBoolType(policy, kw::kSolverFlag117, 0);
  const int m = doc->PeekInt(ulsym::NumberOfGoals);
  SERFIO_PutBoolType(policy, kw::kReportFlag397, 0);

  // Step 2, goals; goals past the fourth reuse the fourth slot.
  for (int k = 1; k <= m; ++k) {
    const int j = std::min(k, 4) - 1;
    const int kind = doc->PeekInt(ulsym::FirstGoal + j);
    // A goal year beyond the schedule is pulled back to the last year. With n = 40, a goal at 100
    // lands on index 39, since years count from 1 and vector indexes from 0. A year below 1 fails
    // the d >= 1 tests and sets no entry.
    const int d = std::min(n, doc->PeekInt(ulsym::FirstGoalYear + j));
    // A goal amount below 1 is raised to 1, so a goal of kind 2 or 3 that uses its amount never
    // asks for zero.
    const double r = std::max(1.0, doc->PeekDouble(ulsym::Goal1Amount + j));
    const int x = doc->PeekInt(ulsym::GoalValue4352 + j);
    const bool y = doc->PeekInt(ulsym::GoalValue4459 + j) == 2;
    switch (kind) {
      case 1:
        SERFIO_PutInteger(policy, kw::kProposalYear394, d);
        SERFIO_PutBoolType(policy, kw::kSolverFlag117, 1);
        if (m == 1) SetYear(goals, n - 1, 1.0, 0);
        break;
      case 2:
        // Goals of kind 2 and 4 write the same report flag, so the last of them wins.
        // WriteScheduleRest sets it to 1 afterwards unless FurtherIncomeChoice is 1.
        SERFIO_PutBoolType(policy, kw::kReportFlag397, x == 2);
        if (d >= 1) SetYear(goals, d - 1, y ? 1.0 : r, y ? 4 : 0);
        break;
      case 3:
        if (d >= 1) SetYear(goalsB, d - 1, y ? 0.0 : r, y ? 2 : 0);
        break;
      case 4:
        SERFIO_PutBoolType(policy, kw::kReportFlag397, x == 2);
        if (d >= 1) SetYear(goals, d - 1, 1.0, 4);
        break;
      case 5: SetYear(goals, n - 1, 1.0, y ? 4 : 0); break;
      case 6:
        SERFIO_PutInteger(policy, kw::kSolverFlag117, 1);
        // m_g6 holds only when this is the sole goal. It changes the solve codes used later: 10
        // instead of 12 for the sum insured and 13 instead of 16 for premiums.
        if (m == 1) m_g6 = true;
        break;
      default: break;
    }
  }

  // Step 3, sum insured.
  HVector face = Dated(plan, kw::kCaseDeathBenefit);
  const int product = doc->PeekInt(ulsym::ProductCode);
  if (doc->PeekInt(ulsym::SumInsuredAdjustments) != 0) {
    // The grid holds changes, not totals, and its first row belongs to year 2. Starting from
    // 100000 with rows +50000, 0 and -20000, years 1 to 4 become 100000, 150000, 150000 and
    // 130000. Years after the last row keep the running total.
    double running = doc->PeekDouble(ulsym::SumInsured);
    SetYear(face, 0, running, 0);
    DRecSet* grid = Grid(ulsym::SumInsuredAdjustments_4482);
    if (grid) grid->Rewind();
    for (int y = 2; y <= n; ++y) {
      double c = 0.0;
      if (grid && grid->Skip(1)) c = grid->PeekDouble(ulsym::Amount);
      if (c != 0.0) {
        // A refused increase is dropped for good, not moved to a later year. Decreases skip the
        // age test, as do products other than 22 and 23.
        if (c > 0 && (product == 22 || product == 23) && !JointIncreaseAllowed(y)) c = 0.0;
        running += c;
      }
      SetYear(face, y - 1, running, 0);
    }
    doc->PokeVector(ulsym::SumInsuredVector, face);
    m_adjust = true;
  } else {
    // Trial 2 overrides the chosen option with a level sum insured of 50000, which leaves nothing
    // to solve on this side. Options other than 0 and 2 write no sum insured here.
    const int a = trial == 2 ? 0 : amountOption;
    if (a == 0) {
      SetYears(face, 0, n, trial == 2 ? 50000.0 : doc->PeekDouble(ulsym::SumInsured), 0);
    } else if (a == 2) {
      SetYears(face, 0, n, 0.0, m_g6 ? 10 : 12);
      if (!m_g6) SERFIO_PutInteger(policy, kw::kSolverFlag117, 1);
      m_solve = true;
    }
  }

  // Step 4, indexing.
  HVector index = Dated(plan, kw::kCaseIndexing);
  switch (doc->PeekInt(ulsym::DeathBenefitOption)) {
    case 1: SetYears(index, 0, n, 0.0, 1); break;
    case 2: SetYears(index, 0, n, 0.0, 2); break;
    case 3:
      // Only this option needs more than a code per year: the rate and the end year go to the
      // policy as separate values.
      SetYears(index, 0, n, 0.0, 50);
      SERFIO_PutRealNum(policy, kw::kIndexingRate, doc->PeekDouble(ulsym::CoverageIndexFactor));
      SERFIO_PutInteger(policy, kw::kIndexingEndYear, doc->PeekInt(ulsym::IndexDuration));
      break;
    case 4: SetYears(index, 0, n, 0.0, 51); break;
    default: break;
  }
}

void GulcalcAdaptor::WriteScheduleRest(HSCINSTANCE plan, HSCINSTANCE policy, double p) {
  GULDocument* doc = Doc();
  const int n = m_years;
  // Step 5, premium-paying period.
  int e = n;
  if (doc->PeekInt(ulsym::SolveForThePremium) != 0) {
    SERFIO_PutInteger(plan, kw::kPremiumRule, 3);
    m_solve = true;
    // With the sole goal of kind 6, WriteScheduleStart put no target in this vector, so a solved
    // premium gets its target of 1.0 in the last year here.
    if (m_g6) SetYear(Dated(plan, kw::kGoalA), n - 1, 1.0, 0);
  } else {
    SERFIO_PutInteger(plan, kw::kPremiumRule, 1);
    e = std::clamp(doc->PeekInt(ulsym::PayToDuration), 0, n);
  }
  m_premiumYears = e;

  // Step 6, premiums.
  HVector premium = Dated(plan, kw::kCasePremiums);
  HVector marker = Dated(policy, kw::kPremiumMarkers);
  const int option = doc->PeekInt(ulsym::PremiumOption);
  if (option == 5) {
    DRecSet* grid = Grid(ulsym::SelectedPremiums);
    if (grid) grid->Rewind();
    for (int y = 1; y <= n; ++y) {
      int type = 0;
      double amount = 0.0;
      if (grid && grid->Skip(1)) {
        type = grid->PeekInt(ulsym::PremiumType);
        amount = grid->PeekDouble(ulsym::Amount);
      }
      // m_level is not raised inside this loop; m_pending only records that a solve was asked for.
      // Several years of type 1 can therefore share the same solve instead of the first one
      // blocking the rest.
      if (type == 1 && !m_level) {
        const int code = m_g6 ? 13 : 16;
        SetYear(premium, y - 1, 1.0, code);
        SetYear(marker, y - 1, 1.001, code);
        m_solve = m_pending = m_premiums = true;
      } else if (type == 1) {
        SetYear(premium, y - 1, 0.0, 0);
        // The marker keeps 1.001 although the premium is written as 0, so a year that asked for
        // solving remains distinguishable from one with a plain zero amount.
        SetYear(marker, y - 1, 1.001, 0);
        m_premiums = true;
      } else if (type == 2) {
        SetYear(premium, y - 1, 1.0, 10);
        SetYear(marker, y - 1, 2.002, 10);
        m_premiums = true;
      } else {
        // Typed amounts are scaled by p, as is the level premium of option 0. Solve codes are not
        // scaled.
        const double v = amount * p;
        SetYear(premium, y - 1, v, 0);
        SetYear(marker, y - 1, v, 0);
        if (v > 0.001) m_premiums = true;
      }
    }
  } else {
    SetYears(marker, 0, n, 0.0, 0);
    bool written = true;
    double value = 0.0;
    int code = 0;
    switch (option) {
      case 0: value = doc->PeekDouble(ulsym::PremiumAmount) * p; break;
      case 1: code = 10; break;
      case 2: code = 2; break;
      case 3: value = 1.0; code = 13; m_solve = true; break;
      // Option 11 is option 4 with a preset goal: it overwrites the document's first goal with
      // kind 2, year 100, amount 0, and then falls through to the same solve codes.
      case 11:
        doc->PokeInt(ulsym::FirstGoal, 2);
        doc->PokeInt(ulsym::FirstGoalYear, 100);
        doc->PokeDouble(ulsym::Goal1Amount, 0.0);
        [[fallthrough]];
      case 4: value = 1.0; code = m_g6 ? 13 : 16; m_solve = true; break;
      case 6: code = 1; break;
      case 7: code = 22; break;
      case 8: code = 23; break;
      case 9: code = 24; break;
      default: written = false; break;
    }
    // An unknown option leaves the paying years untouched, but the years from e onward are still
    // set to 0. With e = 10 and n = 40, indexes 0 to 9 take the option's value and 10 to 39 take
    // 0.
    if (written) SetYears(premium, 0, e, value, code);
    SetYears(premium, e, n, 0.0, 0);
  }
  doc->PokeVector(ulsym::PremiumVector, premium);
  // Now that all premium years are written, a solve among them closes the door for deposits and
  // income. m_pending is cleared so that step 7 can use it afresh for its own rows.
  if (m_pending) {
    m_level = true;
    m_pending = false;
  }

  // Step 7, additional deposits.
  HVector deposits = Dated(plan, kw::kCaseDeposits);
  if (doc->PeekInt(ulsym::AdditionalDeposits) == 0) {
    SetYears(deposits, 0, n, 0.0, 0);
    m_deposits = false;
  } else {
    DRecSet* grid = Grid(ulsym::AdditionalDeposits_4479);
    if (grid) grid->Rewind();
    for (int y = 1; y <= n; ++y) {
      int type = 0;
      double amount = 0.0;
      if (grid && grid->Skip(1)) {
        type = grid->PeekInt(ulsym::Type);
        amount = grid->PeekDouble(ulsym::Amount);
      }
      if (type == 1) {
        // This follows the same pattern as the premiums: all deposit years of type 1 may be solved
        // together, and m_level is raised only after the loop, which then blocks solving in the
        // income grid. Typed deposits are not scaled by p.
        if (!m_level) {
          SetYear(deposits, y - 1, 1.0, 6);
          m_pending = m_solve = true;
        } else {
          SetYear(deposits, y - 1, 0.0, 0);
        }
        m_deposits = true;
      } else {
        SetYear(deposits, y - 1, amount, 0);
        if (amount > 0.001) m_deposits = true;
      }
    }
    doc->PokeVector(ulsym::AdditionalDepositsVector, deposits);
    if (m_pending) m_level = true;
  }

  // Step 8, income.
  int s = doc->PeekInt(ulsym::IncomeFromDuration), f = doc->PeekInt(ulsym::IncomeToDuration);
  const bool solveIncome = doc->PeekInt(ulsym::SolveForTheIncome) != 0;
  SERFIO_PutBoolType(policy, kw::kScheduledWithdrawal, 0);
  SERFIO_PutRealNum(policy, kw::kScheduledWithdrawalRate, 0.0);
  if (solveIncome) {
    SERFIO_PutBoolType(policy, kw::kScheduledWithdrawal, 1);
    SERFIO_PutRealNum(policy, kw::kScheduledWithdrawalAmount, doc->PeekDouble(ulsym::Amount4431));
    // When the income is solved for, the range shrinks to its first year. That year carries the
    // solve code, while the amount and yearly rate travel as the scheduled withdrawal values
    // written here and below.
    f = s;
  }
  const int incomeOption = doc->PeekInt(ulsym::IncomeOption);
  double amt = incomeOption == 3 ? 1.0 : doc->PeekDouble(ulsym::Amount4431);
  double g = 1.0;
  if (doc->PeekInt(ulsym::IncomeIndexChosen) != 0) {
    // The rate is a fraction: 0.02 makes the yearly factor g 1.02, while the engine value takes it
    // as the percentage 2.0.
    g = 1.0 + doc->PeekDouble(ulsym::Rate4432);
    if (solveIncome) SERFIO_PutRealNum(policy, kw::kScheduledWithdrawalRate, doc->PeekDouble(ulsym::Rate4432) * 100.0);
  }
  if (doc->PeekInt(ulsym::FurtherIncomeChoice) == 1) {
    SERFIO_PutInteger(plan, kw::kWithdrawalRule, 2);
  } else {
    SERFIO_PutInteger(plan, kw::kWithdrawalRule, 1);
    SERFIO_PutBoolType(policy, kw::kReportFlag397, 1);
  }
  SERFIO_PutInteger(plan, kw::kCaseIncomeKind, 1);
  HVector incomeV = Dated(plan, kw::kCaseIncome);
  HVector incomeMarker = Dated(policy, kw::kIncomeMarkers);
  SetYears(incomeMarker, 0, n, 0.0, 0);
  switch (incomeOption) {
    case 0:
      for (int y = 1; y <= n; ++y) {
        // Growth starts in the first income year, because amt is multiplied only inside the range.
        // With s = 11, f = 13, 1000 and 2 percent, years 11 to 13 get 1000, 1020 and 1040.40. An
        // amount of 0 or less writes zeros throughout.
        if (s <= y && y <= f && amt > 0) {
          if (solveIncome) {
            SetYear(incomeV, y - 1, 1.0, 1);
            m_solve = true;
          } else {
            SetYear(incomeV, y - 1, amt, 0);
          }
          amt *= g;
        } else {
          SetYear(incomeV, y - 1, 0.0, 0);
        }
      }
      break;
    case 3:
      m_solve = true;
      for (int y = 1; y <= n; ++y) {
        if (s <= y && y <= f) {
          // The amount starts at 1.0, so these entries give the shape of the solved income rather
          // than money: at 2 percent they run 1.0, 1.02, 1.0404.
          SetYear(incomeV, y - 1, amt, 1);
          amt *= g;
        } else {
          SetYear(incomeV, y - 1, 0.0, 0);
        }
      }
      break;
    case 2: {
      DRecSet* grid = Grid(ulsym::AnnualIncomes);
      if (grid) grid->Rewind();
      for (int y = 1; y <= n; ++y) {
        int type = 0;
        double amount = 0.0;
        if (grid && grid->Skip(1)) {
          type = grid->PeekInt(ulsym::Type);
          amount = grid->PeekDouble(ulsym::Amount);
        }
        if (type == 1) {
          if (!m_level) {
            SetYear(incomeV, y - 1, 1.0, 8);
            SetYear(incomeMarker, y - 1, 1.001, 8);
            m_solve = true;
          } else {
            SetYear(incomeV, y - 1, 0.0, 0);
            SetYear(incomeMarker, y - 1, 1.001, 0);
          }
          m_income = true;
        } else {
          // Typed incomes under 500 count as no income: 499 is written as 0 and does not set
          // m_income, while 500 is kept.
          const double a = amount < 500 ? 0.0 : amount;
          SetYear(incomeV, y - 1, a, 0);
          SetYear(incomeMarker, y - 1, a, 0);
          if (a > 0.001) m_income = true;
        }
      }
      doc->PokeVector(ulsym::IncomeVector, incomeV);
      break;
    }
    default: break;
  }
  // The flags go out last, once every step has had its chance to set them. Within these two
  // methods m_income is set only by the income grid and m_premiums only by the premium grid, so
  // level amounts leave both at 0. m_solve is set by any solve in either method.
  doc->PokeInt(ulsym::IncomeGiven, m_income);
  doc->PokeInt(ulsym::DepositsGiven, m_premiums);
  doc->PokeInt(ulsym::AmountsGiven, m_adjust);
  doc->PokeInt(ulsym::WithdrawalsGiven, m_deposits);
  doc->PokeInt(ulsym::SumInsuredGiven, m_solve);
}

// ---- Funds and scenarios

DRecSet* GulcalcAdaptor::FundRow(int i) {
  // The result is the shared grid itself, standing on row i counted from 1, not a copy. The next
  // call moves it, so read what you need from a row before asking for another. A null result means
  // there is no grid or the rows ran out, and callers use it to end their loops.
  DRecSet* rows = Grid(ulsym::FundRows);
  if (!rows) return nullptr;
  rows->Rewind();
  for (int k = 0; k < i; ++k)
    if (!rows->Skip(1)) return nullptr;
  return rows;
}

double GulcalcAdaptor::FundRate(int i) {
  DRecSet* row = FundRow(i);
  if (!row) return 0.0;
  const double code = row->PeekDouble(ulsym::Fund);
  // With custom rates on, funds 8 to 20 take the averaged rate that WriteCustomRates stores. That
  // method therefore has to run before WriteScenarios23, which gets here through ReducedRate.
  if (Doc()->PeekInt(ulsym::CustomRates) != 0 && code >= 8 && code <= 20) return Doc()->PeekDouble(ulsym::CustomScenarioRate);
  return row->PeekDouble(ulsym::FirstRate);
}

double GulcalcAdaptor::ReducedRate(int which) {
  double x = 0.0;
  if (which == 100) {
    x = Doc()->PeekDouble(ulsym::TransitAccountInitialRate);
  } else {
    for (int i = 1; i <= 10; ++i) {
      DRecSet* row = FundRow(i);
      if (!row) break;
      // The allocation is read before FundRate, which rewinds the same grid and walks back to row
      // i. Allocations are fractions, so x becomes the weighted rate of the mix.
      const double allocation = row->PeekDouble(ulsym::Allocation);
      x += allocation * FundRate(i);
    }
  }
  // The net effect is the lower of x - 0.01 and 0.03, with a floor of 0. For x = 0.06, h is 0.015
  // and the result 0.03; for x = 0.035, h is held at 0.005 and the result is 0.025; for x = 0.008
  // it would be negative and becomes 0.
  const double h = std::max(0.005, (x - 0.03) * 0.5);
  const double r = x - 2 * h;
  return r < 0 ? 0.0 : r;
}

double GulcalcAdaptor::FundField(int code, int field) {
  DMemRecSet* catalogue = Doc()->GetFunds();
  if (!catalogue->Goto(code) || catalogue->GetIndex() != code) {
    // Never the fields of whatever fund the catalogue stood on.
    CLog::Printf("Fund %d is not in the fund catalogue; its rate is taken as 0\n", code);
    return 0.0;
  }
  return catalogue->PeekDouble(field);
}

namespace {
// Holds a copy of one fund row, so that its values outlast the next move of the grid's cursor. It
// is filled by position, so the member order must match the braces in both scenario methods.
// Allocation and rates are fractions.
struct FundSlot {
  int code;
  double allocation, initial, later;
  int years;
};
}  // namespace

void GulcalcAdaptor::WriteScenario1(HSCINSTANCE funds) {
  GULDocument* doc = Doc();
  const int account = doc->PeekInt(ulsym::Value5946);
  bool t12 = false, t345 = false, any = false;
  int slot = -1;
  for (int i = 1; i <= 10; ++i) {
    DRecSet* row = FundRow(i);
    if (!row) break;
    const FundSlot f{row->PeekInt(ulsym::Fund), row->PeekDouble(ulsym::Allocation), row->PeekDouble(ulsym::FirstRate), row->PeekDouble(ulsym::SecondRate),
                     row->PeekInt(ulsym::Value4364)};
    if (f.allocation > 0) any = true;
    if (i > 1 && f.allocation == 0) continue;
    // Row 1 is written to the first block even when its allocation is 0; later rows without
    // allocation are skipped and the rest closed up. If row 2 is empty, row 3 takes the block one
    // stride on, not two. WriteScenarios23 uses the same layout.
    const int base = i == 1 ? kw::kFundCode : kw::kFundCode + kw::kFundStride * (++slot + 1);
    if (f.code != 999) {
      const int type = static_cast<int>(FundField(f.code, allsym::FundKind));
      if (type == 1 || type == 2) t12 = true;
      if (type >= 3 && type <= 5) t345 = true;
    }
    SERFIO_PutInteger(funds, base, f.code);
    SERFIO_PutInteger(funds, base + 1, f.code == account ? 1 : 0);
    SERFIO_PutRealNum(funds, base + 2, f.allocation * 100.0);
    // Rates leave as percentages rounded to three decimals, so 0.05125 is sent as 5.125.
    SERFIO_PutRealNum(funds, base + 3, RoundTo3Decimals(f.initial * 100.0));
    SERFIO_PutInteger(funds, base + 4, f.years);
    SERFIO_PutRealNum(funds, base + 5, RoundTo3Decimals(f.later * 100.0));
    if (i == 1) {
      SERFIO_PutRealNum(funds, kw::kAccountRate, RoundTo3Decimals(doc->PeekDouble(ulsym::TransitAccountInitialRate) * 100.0));
      SERFIO_PutInteger(funds, kw::kAccountYears, doc->PeekInt(ulsym::Value4386));
      SERFIO_PutRealNum(funds, kw::kAccountLaterRate, RoundTo3Decimals(doc->PeekDouble(ulsym::TransitAccountSubsequentRate) * 100.0));
    }
  }
  doc->PokeInt(ulsym::NoFundAllocated, any ? 0 : 1);
  doc->PokeInt(ulsym::FundOfType1Or2Allocated, t12 ? 1 : 0);
  doc->PokeInt(ulsym::FundOfType34Or5Allocated, t345 ? 1 : 0);
}

void GulcalcAdaptor::WriteCustomRates(HSCINSTANCE policy) {
  GULDocument* doc = Doc();
  const int n = m_years;
  const bool custom = doc->PeekInt(ulsym::CustomRates) != 0;
  SERFIO_PutBoolType(policy, kw::kScenarioRatesOn, custom);
  SERFIO_PutRealNum(policy, kw::kScenarioRateValue, doc->PeekDouble(ulsym::Average));
  HVector first = Dated(policy, kw::kScenarioRates1);
  HVector third = Dated(policy, kw::kScenarioRates3);
  // Returning here also keeps a term of 0 away from the 1.0 / n exponents below.
  // CustomScenarioRate is then left as it was.
  if (!custom || n <= 0) {
    SetYears(first, 0, n, 0.0, 0);
    SetYears(third, 0, n, 0.0, 0);
    return;
  }
  DRecSet* rows = Grid(ulsym::CustomRateRows);
  // Years without a row of their own keep a return of 0, so they still count in the average.
  std::vector<double> r(n, 0.0);
  if (rows) {
    rows->Rewind();
    for (int y = 0; y < n && rows->Skip(1); ++y) r[y] = rows->PeekDouble(ulsym::RowReturn);
  }
  double product = 1.0;
  for (int y = 0; y < n; ++y) {
    SetYear(first, y, r[y] * 100.0, 0);
    product *= 1.0 + r[y];
  }
  // m is the yearly rate that compounds to the same end value as the varying returns. The third
  // scenario scales each return by k / (1 + m): with a flat 0.06, k is 1.03 and each year becomes
  // 0.06 * 1.03 / 1.06, about 0.0583.
  const double m = std::pow(product, 1.0 / n) - 1.0;
  const double k = 1.0 + std::min(0.03, m - 0.01);
  double h = 1.0;
  for (int y = 0; y < n; ++y) {
    const double reduced = r[y] * k / (1.0 + m);
    SetYear(third, y, reduced * 100.0, 0);
    h *= 1.0 + reduced;
  }
  const double q = std::pow(h, 1.0 / n) - 1.0;
  // q is stored as a fraction, unlike the two vectors, which hold percentages. FundRate reads the
  // document's copy as a fraction too.
  SERFIO_PutRealNum(policy, kw::kScenarioRate, q);
  doc->PokeDouble(ulsym::CustomScenarioRate, q);
}

void GulcalcAdaptor::WriteScenarios23() {
  GULDocument* doc = Doc();
  const int n = m_years;
  const int account = doc->PeekInt(ulsym::Value5946);
  // Scenario 2.
  DIDU_UserIDSet(SERFIO_NewSCInstance(didu, kw::kResultSetSC), 1);
  doc->PokeInt(ulsym::Scenario1, 1);
  doc->PokeInt(ulsym::Scenario2, 2);
  doc->PokeInt(ulsym::Scenario3, 3);
  DIDU_UserIDSet(SERFIO_NewSCInstance(didu, kw::kResultSetSC), 2);
  HSCINSTANCE second = SERFIO_NewSCInstance(didu, kw::kFundsSC);
  // Both tables are indexed by the row number counted from 1. Row 1 has no symbol, hence the two
  // zero entries, and the writes below are guarded by i > 0 so that those are never used.
  static const int kRow2Symbols[11] = {0, 0, ulsym::Scenario2RateOfFundRow2, ulsym::Scenario2RateOfFundRow3, ulsym::Scenario2RateOfFundRow4, ulsym::Scenario2RateOfFundRow5, ulsym::Scenario2RateOfFundRow6, ulsym::Scenario2RateOfFundRow7, ulsym::Scenario2RateOfFundRow8, ulsym::Scenario2RateOfFundRow9, ulsym::Scenario2RateOfFundRow10};
  static const int kRow3Symbols[11] = {0, 0, ulsym::Scenario3RateOfFundRow2, ulsym::Scenario3RateOfFundRow3, ulsym::Scenario3RateOfFundRow4, ulsym::Scenario3RateOfFundRow5, ulsym::Scenario3RateOfFundRow6, ulsym::Scenario3RateOfFundRow7, ulsym::Scenario3RateOfFundRow8, ulsym::Scenario3RateOfFundRow9, ulsym::Scenario3RateOfFundRow10};
  std::vector<FundSlot> rows;
  for (int i = 1; i <= 10; ++i) {
    DRecSet* row = FundRow(i);
    if (!row) break;
    rows.push_back({row->PeekInt(ulsym::Fund), row->PeekDouble(ulsym::Allocation), row->PeekDouble(ulsym::FirstRate), row->PeekDouble(ulsym::SecondRate),
                    row->PeekInt(ulsym::Value4364)});
  }
  // Catalogue rates are percentages and become fractions here. Code 999 is answered with 0 without
  // a lookup, which also avoids a log entry.
  auto g = [&](int code) { return code == 999 ? 0.0 : FundField(code, allsym::RateOfScenario2) / 100.0; };
  bool above = false;
  double w = 0.0;
  std::vector<double> gs(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    gs[i] = g(rows[i].code);
    // For example, 60 percent in a fund at 0.05 and 40 percent in one at 0.03 give w = 0.042. The
    // flag above, in contrast, compares each row's own rates with its own fund's rate; row 1 takes
    // part even without allocation.
    w += rows[i].allocation * gs[i];
    if ((i == 0 || rows[i].allocation != 0) && (rows[i].initial > gs[i] || rows[i].later > gs[i])) above = true;
  }
  doc->PokeDouble(ulsym::WeightedScenario2Rate, w);
  auto head = [&](HSCINSTANCE inst, int base, const FundSlot& f) {
    SERFIO_PutInteger(inst, base, f.code);
    SERFIO_PutInteger(inst, base + 1, f.code == account ? 1 : 0);
    SERFIO_PutRealNum(inst, base + 2, f.allocation * 100.0);
  };
  int slot = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (i > 0 && rows[i].allocation == 0) continue;
    const int base = i == 0 ? kw::kFundCode : kw::kFundCode + kw::kFundStride * (++slot);
    head(second, base, rows[i]);
    // The weighted rate applies for the first n years, which is the whole schedule; the fund's own
    // rate goes in as the rate after that.
    SERFIO_PutRealNum(second, base + 3, w * 100.0);
    SERFIO_PutInteger(second, base + 4, n);
    SERFIO_PutRealNum(second, base + 5, gs[i] * 100.0);
    // Each allocated row keeps its own fund's scenario-2 rate; the weighted rate is 4267.
    if (i > 0) doc->PokeDouble(kRow2Symbols[i + 1], gs[i]);
  }
  SERFIO_PutRealNum(second, kw::kAccountRate, RoundTo3Decimals(doc->PeekDouble(allsym::TransitAccountRateOfTheDay) * 100.0));
  SERFIO_PutInteger(second, kw::kAccountYears, n);
  SERFIO_PutRealNum(second, kw::kAccountLaterRate, doc->PeekDouble(allsym::TransitAccountRateOfTheDay) * 100.0);

  // Scenario 3.
  DIDU_UserIDSet(SERFIO_NewSCInstance(didu, kw::kResultSetSC), 3);
  HSCINSTANCE third = SERFIO_NewSCInstance(didu, kw::kFundsSC);
  auto h = [&](int code) {
    if (code == 999) return 0.0;
    // Code 100 takes its rate from the document, where it is already a fraction, so it is not
    // divided by 100 like the catalogue's.
    if (code == 100) return doc->PeekDouble(ulsym::RateOfTheChosenRateFund);
    return FundField(code, allsym::RateOfScenario3) / 100.0;
  };
  // Any argument other than 100 selects the fund mix; 100 selects the transit account, as used for
  // r4 below. All fund rows share this one reduced rate as their initial rate.
  const double r3 = ReducedRate(20);
  doc->PokeDouble(ulsym::ReducedRate, r3);
  slot = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (i > 0 && rows[i].allocation == 0) continue;
    const int base = i == 0 ? kw::kFundCode : kw::kFundCode + kw::kFundStride * (++slot);
    head(third, base, rows[i]);
    SERFIO_PutRealNum(third, base + 3, r3 * 100.0);
    if (i > 0) doc->PokeDouble(kRow3Symbols[i + 1], r3);
    SERFIO_PutInteger(third, base + 4, n);
    SERFIO_PutRealNum(third, base + 5, h(rows[i].code) * 100.0);
  }
  const double r4 = ReducedRate(100);
  SERFIO_PutRealNum(third, kw::kAccountRate, r4 * 100.0);
  doc->PokeDouble(ulsym::SecondReducedRate, r4);
  SERFIO_PutInteger(third, kw::kAccountYears, n);
  SERFIO_PutRealNum(third, kw::kAccountLaterRate, doc->PeekDouble(ulsym::RateOfTheChosenRateFund) * 100.0);
  doc->PokeInt(ulsym::RateAboveItsFundsScenario2Rate, above ? 1 : 0);
}

// ---- Investment loan program

void GulcalcAdaptor::WriteLoanProgramToDidu(HSCINSTANCE policy) {
  GULDocument* doc = Doc();
  const int program = doc->PeekInt(ulsym::Program);
  const bool on = program == 4 || program == 5;
  SERFIO_PutBoolType(policy, kw::kLoansIllustrated, on);
  if (!on) return;
  HVector codes = SERFIO_GetVector(policy, kw::kLoanCodes);
  HVector amounts = SERFIO_GetVector(policy, kw::kLoanRequests);
  const int m = doc->PeekInt(ulsym::LoanAmountKind);
  if (m == 4) {
    DRecSet* grid = Grid(ulsym::VariableLoanRows);
    int i = 1;
    if (grid) {
      grid->Rewind();
      // Rows fill the vectors from index 1 up to 105 at most. Index 0 and the entries after the
      // last row are not written in this branch.
      for (; grid->Skip(1) && i <= 105; ++i) {
        const int kind = grid->PeekInt(ulsym::AmountKind);
        VecLLSetValI(codes, i, kind);
        VecLLSetValI(amounts, i, kind == 1 ? grid->PeekDouble(ulsym::FirstKindAmount) : kind == 2 ? grid->PeekDouble(ulsym::SecondKindAmount) : 0.0);
      }
    }
  } else {
    // An option outside 1 to 4 lends nothing.
    const double x = m == 1 ? doc->PeekDouble(ulsym::LoanAmount) : m == 2 ? doc->PeekDouble(ulsym::CustomLoanPercentage) : 0.0;
    const int from = doc->PeekInt(ulsym::LoanFromYear);
    int to = doc->PeekInt(ulsym::LoanToYear);
    // An end year of 100 stands for the whole vector, whose last index is 105.
    if (to == 100) to = 105;
    int i = 0;
    // The three loops share i, so together they cover 0 to 105 without gaps. From 3 to 5 gives
    // zeros at 0 to 2, the loan at 3 to 5 and zeros from 6 on. If the end lies before the start,
    // the middle loop does nothing and no loan is written.
    for (; i < from && i <= 105; ++i) {
      VecLLSetValI(codes, i, 1);
      VecLLSetValI(amounts, i, 0);
    }
    for (; i <= std::min(to, 105); ++i) {
      VecLLSetValI(codes, i, m);
      VecLLSetValI(amounts, i, x);
    }
    for (; i <= 105; ++i) {
      VecLLSetValI(codes, i, 1);
      VecLLSetValI(amounts, i, 0);
    }
  }
  const double rate = doc->PeekDouble(ulsym::LoanInterestRate);
  SERFIO_PutRealNum(policy, kw::kLoanRateA, rate);
  SERFIO_PutRealNum(policy, kw::kLoanRateB, rate - 0.02);
  SERFIO_PutRealNum(policy, kw::kLoanFlag815, doc->PeekInt(ulsym::InterestRepaymentChosen) == 1 ? 1.0 : 0.0);
  SERFIO_PutRealNum(policy, kw::kLoanRateC, doc->PeekDouble(ulsym::InvestmentRate));
  if (doc->PeekInt(ulsym::NumberOfCapitalRepayments) > 0) {
    HVector kinds = SERFIO_GetVector(policy, kw::kLoanTiers);
    HVector sums = SERFIO_GetVector(policy, kw::kLoanTierAmounts);
    HVector years = SERFIO_GetVector(policy, kw::kLoanTierYears);
    // All four entries are cleared first, so that with two repayments the last two hold 0 rather
    // than older values. With no repayments the vectors are not touched.
    for (int j = 0; j < 4; ++j) {
      VecLLSetValI(kinds, j, 0);
      VecLLSetValI(sums, j, 0);
      VecLLSetValI(years, j, 0);
    }
    for (int j = 0; j < doc->PeekInt(ulsym::NumberOfCapitalRepayments) && j < 4; ++j) {
      // The symbols of successive repayments lie 4 apart, so repayment 2 is read at offset 4.
      // Repayments past the fourth are ignored.
      VecLLSetValI(kinds, j, doc->PeekInt(ulsym::CapitalRepayment1Kind + 4 * j) == 3 ? 1 : 0);
      VecLLSetValI(sums, j, doc->PeekDouble(ulsym::CapitalRepayment1Amount + 4 * j));
      VecLLSetValI(years, j, doc->PeekInt(ulsym::CapitalRepayment1Year + 4 * j));
    }
  }
}
