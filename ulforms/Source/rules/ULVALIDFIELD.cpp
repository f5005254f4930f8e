// The value tests of the coverage, rider, rating, premium, account, income, goal, report and head-office
// fields. 0 passes; a negative code fails, and (symbol id, code) selects the message.
#include <cmath>

#include "ULValidBounds.h"
#include "allsym.h"
#include "ulsym.h"
#include "ultc.h"

using namespace ulvalid;

namespace {

using V = GULValidator;
// The message functions define the same two limits for themselves, so a test and its text agree
// only while both take them from GULDocument.
constexpr int kMaxIll = GULDocument::m_ciMAX_VUVEDEZAVIDU;
constexpr int kMaxSwitch = GULDocument::m_ciMAXSWITCH_AGE;

double Val(DContext& c) { return c.PeekDouble(); }
int Iv(DContext& c) { return c.PeekInt(); }

// v > hi → -4; v < lo → -3.
int Between(double x, double lo, double hi) {
  // Both bounds are inclusive. When hi is below lo nothing passes: with 1 to 0, a value of 1 gives
  // -4 and a value of 0 gives -3.
  if (x > hi) return -4;
  return x < lo ? -3 : 0;
}
// The bounds are whole numbers but the value is read as a double and not rounded: 8.5 against
// Whole<1, 8> gives -4, and 7.5 passes.
template <int Lo, int Hi>
int Whole(V&, DContext& c, int) {
  return Between(Val(c), Lo, Hi);
}
// Bounds in thousandths.
template <int Lo, int Hi>
int Fraction(V&, DContext& c, int) {
  // Template arguments are ints here, hence the thousandths: Fraction<10, 1000> accepts 0.01 to
  // 1.0 and Fraction<0, 200> accepts 0 to 0.2. The divisor must stay a double, because 10 / 1000
  // in ints would be 0.
  return Between(Val(c), Lo / 1000.0, Hi / 1000.0);
}
// The failure code is a template argument because it is half of the key that selects the message.
template <int Code>
int NotZero(V&, DContext& c, int) {
  return Val(c) == 0.0 ? Code : 0;
}
// Zero itself fails: a flat extra that is entered must be above 0.
int Positive(V&, DContext& c, int) { return Val(c) <= 0.0 ? -5 : 0; }

// ---- Sum insured and base coverage

// A participant's coverage amount (5045, 5085) is tested only when the participant has that coverage.
int SumInsured(V& v, DContext& c, int s) {
  // With HO(v) true neither the maximum nor the minimum applies.
  if (HO(v)) return 0;
  if (s != ulsym::SumInsured && P(v, ulsym::MultipleCoverage) == 0) return 0;
  const double x = Val(c);
  if (x > 99000000.0) return -4;
  // The minimum depends on an age flag. For ulsym::SumInsured the flag can be true only on a
  // single policy and comes from the base insured's age; for the other two symbols it comes from
  // the insured's age on every policy. Without a document the age counts as 0. The SumInsured
  // message repeats this choice, so change both together.
  return x < SumMinimum(v, s == ulsym::SumInsured ? Single(v) && OutsideMiddleAges(Doc(v) ? Doc(v)->GetAgeBaseInsured() : 0)
                                    : OutsideMiddleAges(Doc(v) ? Doc(v)->GetInsuredAge() : 0))
             ? -3
             : 0;
}
// 100 passes before any bound is worked out, even when LastYearTo(v, 100) is lower.
int IndexDuration(V& v, DContext& c, int) {
  const int x = Iv(c);
  if (x == 100) return 0;
  return Between(x, 1, LastYearTo(v, 100));
}
// The entered value is not read: the test fails when the option is on and the document counts no
// multi-Lumivest entry.
int MultiLumivest(V& v, DContext&, int) {
  return P(v, ulsym::MultipleLumivest) != 0 && Doc(v) && Doc(v)->GetNbrMultiLumivest() <= 0 ? -1 : 0;
}

// ---- Riders

// A term duration of at least 1 (the upper bound when it is 1 or less) to age m.
int TermDuration(V& v, DContext& c, int box, int m) {
  // An unticked rider box leaves its duration untested.
  if (P(v, box) == 0) return 0;
  // With m = 85 and Apart(v) = 40 the range is 1 to 45. With Apart(v) = 90, hi is -5 and lo drops
  // to -5 as well, so the range holds one value instead of being empty. Too low and too high share
  // code -1, because a single text states both bounds.
  const int hi = m - Apart(v), lo = hi <= 1 ? hi : 1, x = Iv(c);
  return x < lo || x > hi ? -1 : 0;
}
int Term10(V& v, DContext& c, int) { return TermDuration(v, c, ulsym::Rider4140, 85); }
int Term20(V& v, DContext& c, int) { return TermDuration(v, c, ulsym::Rider4141, 85); }
// One test serves three duration fields; the symbol decides which rider box switches it on.
int CI10(V& v, DContext& c, int s) { return TermDuration(v, c, s == ulsym::Ci5904 ? ulsym::Rider5835 : s == ulsym::Ci6003 ? ulsym::Rider6000 : ulsym::Rider6013, 75); }
// There is a minimum but no maximum, and the validator supplies it separately for the two term
// riders.
int TermAmount(V& v, DContext& c, int s) {
  if (HO(v)) return 0;
  return Val(c) < (s == ulsym::Indi4181 ? v.GetMinTerm10() : v.GetMinTerm20()) ? -3 : 0;
}
int RiderAmount(V& v, DContext& c, int s) {
  GULDocument* doc = Doc(v);
  if (!doc) return 0;
  // The accidental death amount is tested only while a participant is being edited; the guaranteed
  // insurability amount is tested in either case.
  if (s == ulsym::AccidentalDeathAmount && !doc->IsParticipantEdit()) return 0;
  const double m = s == ulsym::AccidentalDeathAmount ? doc->RiderMaxAmount(GULDocument::kAccidentalDeath, J(v, ulsym::FirstPersonsBirthDate))
                             : doc->RiderMaxAmount(GULDocument::kGuaranteedInsurability, TJulian::NoDate);
  // A maximum of 0 switches the test off, so even an amount under 10000 passes then.
  if (m == 0.0) return 0;
  return Between(Val(c), 10000.0, m);
}
// The null checks on the document and on GetUL() come first because the limit is asked for through
// both of them.
int ChildUnits(V& v, DContext& c, int) {
  if (P(v, ulsym::MultipleChildrenCIRider) == 0 || !Doc(v) || !Doc(v)->GetUL()) return 0;
  // The document's own limit can lower the ceiling of 20 but not raise it: a limit of 12 gives 1
  // to 12, a limit of 30 gives 1 to 20.
  const int hi = std::min(20, Doc(v)->GetMaxChildUnits(Doc(v)->GetUL()->GetIndiv()));
  // No cover to give units: there are no units to enter (the engine input holds the units to the limit).
  if (hi < 1) return 0;
  return Between(Val(c), 1, hi);
}
int ChildAmount(V&, DContext& c, int) { return Between(Iv(c), 50000, 250000); }

// ---- Cost-of-insurance switches and decreases

int SwitchAge(V& v, DContext& c, int) {
  // SwitchByAge decides whether the age or the year is in use; the field that is not in use
  // passes, whatever it holds.
  if (P(v, ulsym::SwitchByAge) != ultc::ULAGEORDURATION::Age) return 0;
  return Between(Iv(c), SwitchBase(v) + 1, kMaxSwitch);
}
int SwitchYear(V& v, DContext& c, int) {
  if (P(v, ulsym::SwitchByAge) != ultc::ULAGEORDURATION::Duration) return 0;
  // Covers the same span as the ages in SwitchAge, counted in policy years with year 1 at the base
  // age. With a base of 40, year 2 is age 41, and the last year, kMaxSwitch - 39, is age
  // kMaxSwitch.
  return Between(Iv(c), 2, kMaxSwitch - SwitchBase(v) + 1);
}
// The rating is cut to a whole number, not rounded. The message functions hold their own copies of
// this helper and the next, which must give the same numbers.
int Rpart(V& v) { return static_cast<int>(ULValidRules::ParticipantRating(v)); }
int Aparticipant(V& v) { return AgeOf(v, ULValidRules::ParticipantBirth(v)); }
// Counts years as SwitchYear does, but from the participant's age plus rating: age 40 with a
// rating of 5 starts from 45, so year 2 stands for age 46, the lowest age LevelAge accepts.
int LevelYear(V& v, DContext& c, int) {
  if (P(v, ulsym::MultipleCostOfInsurance5041) == 0) return 0;
  return Between(Iv(c), 2, kMaxSwitch - Rpart(v) - Aparticipant(v) + 1);
}
int LevelAge(V& v, DContext& c, int) {
  if (P(v, ulsym::MultipleCostOfInsurance5041) == 0) return 0;
  return Between(Iv(c), Rpart(v) + Aparticipant(v) + 1, kMaxSwitch);
}
int DecreaseAge(V& v, DContext& c, int) {
  if (P(v, ulsym::DecreaseSetting6345) != ultc::ULAGEORDURATION::Age || !Doc(v)) return 0;
  // The earliest age is two years above a starting age whose source depends on the policy: the
  // base insured on a single policy, otherwise JEAx or JEA by mode. The message makes the same
  // choice.
  const int lo = 2 + (Single(v) ? Doc(v)->getBaseInsuredAge() : Mode(v) == 2 ? JEAx(v) : JEA(v));
  const int x = Iv(c);
  // 100 is accepted beside the ordinary range. With an adjustment of 5 the limit is 95, so 97
  // gives -4, while entering 100 raises the limit to 100 and passes. A nonzero scenario drops the
  // adjustment for every value.
  const int hi = x == 100 || Scenario(v) != 0 ? 100 : 100 - Doc(v)->GetRatedAgeAdjBaseInsured();
  return Between(x, lo, hi);
}
int DecreaseYear(V& v, DContext& c, int) {
  if (P(v, ulsym::DecreaseSetting6345) != ultc::ULAGEORDURATION::Duration) return 0;
  const int x = Iv(c);
  // Same device as in DecreaseAge: with a maximum duration of 60, 61 gives -4 and 100 passes. A
  // negative maximum duration counts as no limit short of 100.
  const int hi = x == 100 || P(v, ulsym::MaximumDuration) < 0 ? 100 : P(v, ulsym::MaximumDuration);
  return Between(x, 2, hi);
}
int DecreaseLimit(V& v, DContext& c, int) {
  // The limit matters only when the shelter option allows decreases as well as increases and
  // NoDecreaseBefore is off.
  if (P(v, ulsym::ShelterElevraOption) != ultc::ULSHELTER::IncreaseAndDecrease || P(v, ulsym::NoDecreaseBefore) != 0) return 0;
  return Val(c) < 50000.0 ? -3 : 0;
}

// ---- Paid-up and fund-value options

int PaidUp(V& v, DContext& c, int) {
  if (Mode(v) == 2) return 0;
  // The paid-up year may not come before the last year that has a sum insured adjustment.
  // LastAdjustmentYear walks the adjustment grid, so the call moves that grid even when the value
  // turns out to be 100.
  const int lo = LastAdjustmentYear(v), x = Iv(c);
  if (x == 100) return 0;
  const int end = 100 - JEA(v);
  // When the paid-up year is being solved for, one year is acceptable besides 100: the end itself.
  // The codes still tell which side of it the value lies on.
  if (v.SolveForSelected() && x != end) return x > end ? -4 : -3;
  return Between(x, lo, end);
}
int OldestRated(V& v) { return Doc(v) ? Doc(v)->OldestInsuredAgeRated() : 0; }
int ExpectancyAge(V& v, DContext& c, int) { return Between(Iv(c), OldestRated(v) + 1, 105); }
int ExpectancyDuration(V& v, DContext& c, int) {
  const int x = Iv(c);
  // With an oldest rated age of 60 the range is 1 to 40, plus 100 on its own: 41 gives -4, and 100
  // lifts the upper bound to 100.
  return Between(x, 1, x == 100 ? 100 : 100 - OldestRated(v));
}

// ---- Ratings

int RatedAge(V& v, DContext& c, int) {
  if (P(v, ulsym::RatedAgeAdjustmentChosen) == 0) return 0;
  const int x = Iv(c);
  // The fixed range comes first, then the combined age. With Apart(v) = 60, an adjustment of 20
  // reaches 80 and passes, and 21 gives -4. That is the same code as for a value above 30, so the
  // message looks at the value again to tell the cases apart.
  if (const int r = Between(x, 1, 30)) return r;
  return x + Apart(v) > 80 ? -4 : 0;
}
int RatingDuration(V& v, DContext& c, int) { return Between(Iv(c), 1, RatingLimit(v)); }

// ---- Premiums

int Premium(V& v, DContext& c, int) {
  // The amount is tested when the premium option is a specified amount. Under any other option it
  // is tested only in mode 1, and then only if an amount was entered.
  if (P(v, ulsym::PremiumOption) != ultc::ULPREMIUMOPTIONS::SpecifiedAmount) {
    if (Mode(v) != 1) return 0;
    if (P(v, ulsym::PremiumAmountEntered) == 0) return 0;
  }
  GULDocument* doc = Doc(v);
  if (doc && doc->isILP()) {
    // The minimum is 150000 for program 4 and 50000 otherwise, halved to 75000 or 25000 when HO(v)
    // is true. The message writes out the same four amounts.
    double minimum = D(v, ulsym::Program) == 4 ? 150000.0 : 50000.0;
    if (HO(v)) minimum /= 2;
    return Val(c) < minimum ? -3 : 0;
  }
  return Val(c) < 1 ? -3 : 0;
}
// Serves both the pay-to age and the age income starts from, which share the AgeFrom range.
int FromAge(V& v, DContext& c, int) {
  const int x = Iv(c);
  if (x == 100) return 0;
  const Range r = AgeFrom(v);
  return Between(x, r.lo, r.hi);
}
int PayToYear(V& v, DContext& c, int) {
  const int x = Iv(c);
  if (x == 100) return 0;
  return Between(x, 1, D(v, ulsym::Program) == 2 ? 20 : LastYearTo(v, kMaxIll));
}
int Waived(V& v, DContext& c, int s) {
  const double x = Val(c);
  // A specified amount of 0 or less fails before the bounds are looked up, so it fails even for a
  // premium frequency that has none.
  if (s == ulsym::AmountToBeWaivedSpecifiedAmount && x <= 0.0) return -5;
  double low = 0.0, high = 0.0;
  if (!WaiverBounds(P(v, ulsym::PremiumFrequency), low, high)) return 0;
  // The cent of tolerance absorbs rounding in the amount: with a high of 500, 500.00 passes and
  // 500.02 fails.
  if (s == ulsym::AmountToBeWaivedSpecifiedAmount) return x >= high + 0.01 ? -5 : 0;
  if (s == ulsym::WaiverAmount1) return x < low || x > high ? -5 : 0;
  // The second waiver amount has no use for low: anything above 0 and up to high passes.
  return x <= 0.0 || x > high ? -5 : 0;
}
int TransitYears(V& v, DContext&, int) {
  // The value comes from the document's field, not from the context passed in.
  const int x = P(v, ulsym::Value4386);
  if (x == 100) return 0;
  return Between(x, 1, YearsTo(v, kMaxIll));
}
// A maximum transit rate of 0 is no rate set up: the rates are not tested.
int TransitRate(V& v, DContext& c, int) {
  const double high = A(v, allsym::HighestTransitAccountRate);
  return high > 0.0 ? Between(Val(c), A(v, allsym::MinimumTransitAccountRate), high) : 0;
}

// ---- Accounts: the fund-allocation rows, each test puts the set back on its current row.

struct Fund {
  // Tells a fund that is not in the list from a listed fund whose kind and rates happen to be 0;
  // AccountRate depends on the difference.
  bool known = false;
  int kind = 0;
  double low = 0.0, high = 0.0;
};
// The fund of a code in the document's fund list; a code the list does not hold is a fund of no kind and no
// rates (it borrows nothing from the record the list was on).
Fund FundOf(V& v, int code) {
  Fund f;
  DRecSet* funds = Doc(v) ? Doc(v)->GetFunds() : nullptr;
  // A successful Goto is not taken as proof: the index must also equal the code. The fund list is
  // left on the record reached, so a caller must not count on its earlier position.
  if (!funds || code <= 0 || !funds->Goto(code) || funds->GetIndex() != code) return f;
  f.known = true;
  f.kind = funds->PeekInt(allsym::FundKind);
  f.low = funds->PeekDouble(allsym::LowestRate);
  f.high = funds->PeekDouble(allsym::HighestRate);
  return f;
}

// Walks the rows from the first; stop answers nonzero to end the walk with that answer. The set returns to
// its row.
template <class Visit>
int Rows(V& v, Visit visit) {
  // Without a row set the answer is 0, the same as a walk that found nothing.
  DRecSet* rows = ULValidRules::FundAlloc(v);
  if (!rows) return 0;
  // Position and validity are both noted before Rewind, since a set that was on no row has nothing
  // to go back to and is rewound instead. Rewind stops before the first row and Skip(1) steps onto
  // it. A visitor that moves the set must put it back before returning, or the walk goes on from
  // the wrong row.
  const long keep = rows->GetIndex();
  const bool wasValid = rows->Valid();
  int answer = 0;
  rows->Rewind();
  while (answer == 0 && rows->Skip(1)) answer = visit(rows);
  if (wasValid)
    rows->Goto(keep);
  else
    rows->Rewind();
  return answer;
}

// Two separate checks: first the money reaching each term account, then the shares themselves. A
// row whose share is 0 has no part in the first.
int Allocation(V& v, DContext&, int) {
  GULDocument* doc = Doc(v);
  const double premium = A(v, ulsym::PremiumAmount);
  auto term = [&](DRecSet* r) {
    return r->PeekDouble(ulsym::Allocation) != 0.0 && r->PeekInt(ulsym::Fund) != ultc::ULFUNDS::NoAccount && FundOf(v, r->PeekInt(ulsym::Fund)).kind == 2;
  };
  if (Mode(v) != 3 && doc && doc->PremiumAmountSpecified()) {
    int count = 0;
    Rows(v, [&](DRecSet* r) {
      // Counts the term rows that receive at least a cent. The 50.0 minimum applies only when
      // there is more than one of them.
      count += term(r) && premium * r->PeekDouble(ulsym::Allocation) >= 0.01;
      return 0;
    });
    if (count > 1)
      if (const int small = Rows(v, [&](DRecSet* r) {
            // The row is recorded before it is judged, so that after a failure the message can go
            // back to the row at fault. With a premium of 200 and term shares of 0.2 and 0.8, the
            // first row gets 40 and ends the walk with -2.
            ULValidRules::SetRowID(v, r->GetIndex());
            return term(r) && premium * r->PeekDouble(ulsym::Allocation) < 50.0 ? -2 : 0;
          }))
        return small;
  }
  double total = 0.0;
  const int r = Rows(v, [&](DRecSet* r) {
    const double share = r->PeekDouble(ulsym::Allocation);
    ULValidRules::SetRowID(v, r->GetIndex());
    if (share > 0.0) {
      if (share > 1.0) return -4;
      // The smallest share is 5 percent, with a little room for rounding: 0.04996 passes and
      // 0.0499 gives -3. A share of 0 skips these row checks.
      if (share < 0.04995) return -3;
      if (r->PeekInt(ulsym::Fund) == ultc::ULFUNDS::NoAccount) return -255;
    }
    total += share;
    return 0;
  });
  if (r) return r;
  // The shares must add up to 1 within 0.0001: three of 0.33333 pass, three of 0.333 total 0.999
  // and give -5. With no rows the total stays 0, which also gives -5.
  return std::fabs(1.0 - total) > 0.0001 ? -5 : 0;
}

int FundCode(V& v, DContext&, int) {
  DRecSet* rows = ULValidRules::FundAlloc(v);
  int count = 0;
  return Rows(v, [&](DRecSet* r) {
    const long id = r->GetIndex();
    const int code = r->PeekInt(ulsym::Fund);
    ULValidRules::SetRowID(v, id);
    // A row without a fund fails even when its share is 0; the duplicate and count checks below
    // concern rows with a share.
    if (code == 0) return -6;
    if (r->PeekDouble(ulsym::Allocation) == 0.0) return 0;
    bool duplicate = false;
    // Code 999 may appear on several rows; it is also left out of the term account count.
    if (code != 999) {
      // This inner search moves the same set that Rows is walking, so Goto(id) must follow it;
      // without that the outer walk would resume from wherever the search stopped. Of two rows
      // with the same fund, the first one walked is reported.
      rows->Rewind();
      while (!duplicate && rows->Skip(1))
        duplicate = rows->GetIndex() != id && rows->PeekInt(ulsym::Fund) == code && rows->PeekDouble(ulsym::Allocation) != 0.0;
      rows->Goto(id);
    }
    if (duplicate) return -1;
    // The increment stands last in the condition, so count grows only for rows whose fund is of
    // kind 2.
    if (code != 999 && FundOf(v, code).kind == 2 && ++count > kMaxTermAccounts) return -4;
    return 0;
  });
}

int AccountYears(V& v, DContext&, int) {
  return Rows(v, [&](DRecSet* r) {
    ULValidRules::SetRowID(v, r->GetIndex());
    if (r->PeekDouble(ulsym::Allocation) == 0.0) return 0;
    const int years = r->PeekInt(ulsym::Value4364);
    if (years == 100) return 0;
    return Between(years, 1, YearsTo(v, kMaxIll));
  });
}

int AccountRate(V& v, DContext&, int s) {
  return Rows(v, [&](DRecSet* r) {
    ULValidRules::SetRowID(v, r->GetIndex());
    const int code = r->PeekInt(ulsym::Fund);
    if (code == 999 || r->PeekDouble(ulsym::Allocation) == 0.0) return 0;
    // A first period of 100 or more leaves no later period for the second rate to apply to.
    if (s == ulsym::SecondRate && r->PeekDouble(ulsym::Value4364) >= 100.0) return 0;
    const Fund f = FundOf(v, code);
    // An unknown fund has no rates to test against.
    if (!f.known) return 0;
    // With custom rates on, only funds of kinds 1 and 2 are still held to the listed rates.
    if (P(v, ulsym::CustomRates) != 0 && f.kind != 1 && f.kind != 2) return 0;
    const double rate = r->PeekDouble(s);
    // The list holds percentages and the row holds a fraction. With a highest rate of 5 the limit
    // is 0.05 plus 0.0001, so 0.05005 passes and 0.051 gives -4. The lower bound has no such
    // margin.
    if (rate > f.high / 100.0 + 0.0001) return -4;
    return rate < f.low / 100.0 ? -3 : 0;
  });
}

// ---- Report selection and income

int ReportDuration(V& v, DContext& c, int) {
  // Too short and too long share code -1, because one text states the whole range. 100 is accepted
  // even when the report age leaves fewer years.
  const int x = Iv(c);
  if (x < 20) return -1;
  if (x == 100) return 0;
  return x > kMaxIll - ReportAge(v) ? -1 : 0;
}
int StartingDuration(V& v, DContext& c, int) {
  const int x = Iv(c);
  // A report duration of 100 is not a real number of years, so the limit is then worked out from
  // the report age.
  if (P(v, ulsym::ReportDuration) == 100) {
    if (x == 100) return 0;
    return x > 100 - ReportAge(v) ? -1 : 0;
  }
  return Between(x, 1, P(v, ulsym::ReportDuration));
}
int Income(V& v, DContext& c, int) {
  if (P(v, ulsym::IncomeOption) != ultc::ULINCOMEOPTIONS::SpecifiedAmount) return 0;
  const double x = Val(c);
  const int mode = Mode(v);
  if (mode == 1) return x < 500.0 ? -2 : 0;
  // In modes 2 and 3 an income of 0 is allowed, but any other amount must reach 500. Mode 1 does
  // not allow the 0, and other modes are not tested.
  if (mode == 2 || mode == 3) return x != 0.0 && x < 500.0 ? -2 : 0;
  return 0;
}
int IncomeFromYear(V& v, DContext& c, int) {
  const int x = Iv(c);
  if (x == 100) return 0;
  return Between(x, 1, LastYearTo(v, kMaxIll));
}
int IncomeToAge(V& v, DContext& c, int) {
  const int x = Iv(c);
  if (x == 100) return 0;
  // The end may equal the start but not precede it. This is looked at before the upper limit, so
  // an end that breaks both gives -3.
  if (x < P(v, ulsym::IncomeFromAge)) return -3;
  return x > AgeFrom(v).hi ? -4 : 0;
}
int IncomeToYear(V& v, DContext& c, int) {
  const int x = Iv(c);
  if (x == 100) return 0;
  if (x < P(v, ulsym::IncomeFromDuration)) return -3;
  return x > LastYearTo(v, kMaxIll) ? -4 : 0;
}
int RcaIncomeFrom(V& v, DContext& c, int) {
  if (P(v, ulsym::PremiumOption) != 9) return 0;
  return Between(Iv(c), SwitchBase(v) + 1, 80);
}
int RcaIncomeTo(V& v, DContext& c, int) {
  if (P(v, ulsym::PremiumOption) != 9) return 0;
  // Capping the lower bound at 99 keeps the range from being empty: a retirement age of 105 gives
  // 99 to 99.
  return Between(Iv(c), std::min(P(v, ulsym::RetirementAge), 99), 99);
}
int Retirement(V& v, DContext& c, int) { return Between(Iv(c), 1, 95 - RA(v) - Ains(v)); }

// ---- Goals

int GoalAgeTest(V& v, DContext& c, int s) {
  // The goal number is the symbol's distance from the first goal symbol, so the goal symbols must
  // stay consecutive and in order.
  const int goal = s - ulsym::FirstGoalAge + 1, x = Iv(c);
  // 100 passes for every goal but one: a first goal of type 7 must fall within its own range.
  if (!(goal == 1 && GoalType(v, 1) == 7) && x == 100) return 0;
  const Range r = GoalAge(v, goal);
  return Between(x, r.lo, r.hi);
}
int GoalYearTest(V& v, DContext& c, int s) {
  const int goal = s - ulsym::FirstGoalYear + 1, x = Iv(c);
  if (!(goal == 1 && GoalType(v, 1) == 7) && x == 100) return 0;
  const Range r = GoalYear(v, goal);
  return Between(x, r.lo, r.hi);
}

// ---- Head office (percentages as fractions)

int HoPercent(V&, DContext& c, int) { return Between(Val(c) * 100.0, 0, 999); }
int HoFrom(V& v, DContext& c, int s) {
  // Each bonus year starts no earlier than the one before it. With a first year of 5, a second
  // year of 5 passes and 4 gives -3.
  const int lo = s == ulsym::BonusYear1 ? 1 : static_cast<int>(A(v, s == ulsym::BonusYear2 ? ulsym::BonusYear1 : ulsym::BonusYear2));
  return Between(Val(c), lo, 100);
}
int HoAmount(V&, DContext& c, int) { return Between(Val(c), 0.0, 999.99); }
int HoRate(V&, DContext& c, int) { return Between(Val(c), 0.0, 9.9999); }

}  // namespace

namespace ulvalid {

// The first grid row stands for year 2, so amounts of 0, 500 and 0 in the first three rows give
// year 3. With no grid or no amounts the answer is 1. The grid is left where the walk ended.
int LastAdjustmentYear(GULValidator& v) {
  auto* grid = dynamic_cast<DRecSet*>(v.PeekDataManager(ulsym::SumInsuredAdjustments_4482));
  int last = 1;
  if (!grid) return last;
  grid->Rewind();
  for (int year = 2; grid->Skip(1); ++year)
    if (grid->PeekDouble(ulsym::Amount) != 0.0) last = year;
  return last;
}

int RatingLimit(GULValidator& v) {
  GULDocument* doc = Doc(v);
  DRec* indiv = doc && doc->GetUL() ? doc->GetUL()->GetIndiv() : nullptr;
  auto I = [&](int s) { return indiv ? indiv->PeekInt(s) : 0; };
  // The limit is the smaller of two numbers: the years left to age m, and c, the length of the
  // rated coverage where the code has one. The starting values serve codes that set neither.
  int m = 85, c = 100;
  switch (v.PeekLong(ulsym::RatingCode)) {
    // With a coverage of 15 years and Apart(v) = 40 the limit is min(15, 45) = 15. Without an
    // individual record c becomes 0, which leaves RatingDuration no value to accept.
    case 107: c = I(ulsym::Indi4158); break;
    case 108: c = I(ulsym::Indi4157); break;
    case 118: m = 75; c = I(ulsym::Ci5904); break;
    case 119: case 120: case 123: case 126: m = 75; break;
    case 121: case 124: case 127: m = 100; break;
    case 122: m = 75; c = I(ulsym::Ci6003); break;
    case 125: m = 75; c = I(ulsym::Ci6016); break;
    case 130: case 131: m = 65; break;
    default:
      // Other codes keep 85 and 100 unless one of the two joint critical illness riders is
      // present.
      if (I(ulsym::JointCriticalIllnessRider) != 0 || I(ulsym::SecondJointCriticalIllnessRider) != 0) {
        m = 65;
        c = 65 - I(ulsym::Guardona65YearsToAge65);
      }
  }
  return std::min(c, m - Apart(v));
}

int GoalType(const GULValidator& v, int goal) { return P(v, ulsym::FirstGoal + goal - 1); }

Range GoalAge(const GULValidator& v, int goal) {
  const int type = GoalType(v, goal);
  // The first goal of type 7 runs from 3 to 10 years after Ains(v), which GoalYear states directly
  // as years 3 to 10.
  if (goal == 1 && type == 7) return {Ains(v) + 3, Ains(v) + 10};
  return {type == 4 ? 85 : Ains(v) + 1, GULDocument::m_ciMAX_VUVEDEZAVIDU - RA(v)};
}

Range GoalYear(const GULValidator& v, int goal) {
  const int type = GoalType(v, goal);
  if (goal == 1 && type == 7) return {3, 10};
  // Type 4 raises the lowest year, much as GoalAge raises the lowest age to 85. With a maximum
  // duration of 60 outside mode 2 it starts at year 40.
  const int lo = type != 4 ? 1 : Mode(v) == 2 ? YearsTo(v, 85) : P(v, ulsym::MaximumDuration) - 20;
  return {lo, LastYearTo(v, GULDocument::m_ciMAX_VUVEDEZAVIDU)};
}

const std::unordered_map<int, ValueTest>& FieldTests() {
  // Built once, on the first call, and then shared by reference. Every function in it has the same
  // signature, which is why many ignore a parameter.
  static const std::unordered_map<int, ValueTest> tests = [] {
    std::unordered_map<int, ValueTest> t = {
        {ulsym::SumInsured, SumInsured},      {ulsym::CostOfInsuranceAmount, SumInsured},         {ulsym::CoverageSumInsured, SumInsured},     {ulsym::DeathBenefitOption, NotZero<-5>},
        {ulsym::IndexDuration, IndexDuration},   {ulsym::CoverageIndexFactor, Whole<1, 8>},        {ulsym::ChildRiderUnits, Whole<2, 20>},   {ulsym::MultipleLumivest, MultiLumivest},
        {ulsym::Indi4157, Term10},          {ulsym::Indi4158, Term20},             {ulsym::Indi4181, TermAmount},     {ulsym::Indi4182, TermAmount},
        {ulsym::AccidentalDeathAmount, RiderAmount},     {ulsym::GuaranteedInsurabilityAmount, RiderAmount},        {ulsym::Ci5904, CI10},           {ulsym::Ci6003, CI10},
        {ulsym::Ci6016, CI10},            {ulsym::Rider6103, ChildUnits},         {ulsym::GuardonaCIChildAmount, ChildAmount},    {ulsym::SwitchAge, SwitchAge},
        {ulsym::SwitchDuration, SwitchYear},      {ulsym::SwitchDurationShown, LevelYear},          {ulsym::YRTDuration, LevelYear},      {ulsym::YRTAge, LevelAge},
        {ulsym::SwitchAgeShown, LevelAge},        {ulsym::DecreaseSetting5056, DecreaseAge},        {ulsym::DecreaseValue, DecreaseYear},   {ulsym::DecreaseLimit, DecreaseLimit},
        {ulsym::Percentage4945, PaidUp},          {ulsym::Value5096, Fraction<10, 1000>}, {ulsym::Value5103, Fraction<10, 1000>},
        {ulsym::LifeExpectancyAge, ExpectancyAge},   {ulsym::LifeExpectancyDuration, ExpectancyDuration}, {ulsym::RatedAgeAdjustment, RatedAge},       {ulsym::RatingValue4512, RatingDuration},
        {ulsym::TemporaryDuration, RatingDuration},  {ulsym::PermanentFlatExtra, Positive},           {ulsym::TemporaryFlatExtra, Positive},       {ulsym::RatingAmount4515, Fraction<10, 10000>},
        {ulsym::RatingAmount4517, Fraction<10, 10000>},
        {ulsym::PremiumAmount, Premium},         {ulsym::PayToAge, FromAge},            {ulsym::PayToDuration, PayToYear},      {ulsym::AmountToBeWaivedSpecifiedAmount, Waived},
        {ulsym::WaiverAmount1, Waived},          {ulsym::WaiverAmount2, Waived},             {ulsym::Value4386, TransitYears},   {ulsym::TransitAccountInitialRate, TransitRate},
        {ulsym::TransitAccountSubsequentRate, TransitRate},     {ulsym::Allocation, Allocation},         {ulsym::Fund, FundCode},       {ulsym::Value4364, AccountYears},
        {ulsym::FirstRate, AccountRate},     {ulsym::SecondRate, AccountRate},
        {ulsym::ReportDuration, ReportDuration},  {ulsym::FirstReportYear, StartingDuration},   {ulsym::NewProposal, Whole<1, 5>},    {ulsym::Amount4431, Income},
        {ulsym::Rate4432, Fraction<1, 1000>}, {ulsym::IncomeFromAge, FromAge},          {ulsym::IncomeFromDuration, IncomeFromYear}, {ulsym::IncomeToAge, IncomeToAge},
        {ulsym::IncomeToDuration, IncomeToYear},    {ulsym::RetirementAge, RcaIncomeFrom},      {ulsym::RetirementEnd, RcaIncomeTo},    {ulsym::NeedsYears, Retirement},
        {ulsym::GrowthRate, Fraction<0, 200>}, {ulsym::IncomeShare, Fraction<0, 2000>}, {ulsym::FirstGoal, NotZero<-5>},
        {ulsym::COIMultiplier2, HoPercent},       {ulsym::COIMultiplier1, HoPercent},          {ulsym::Multiplier5617, HoPercent},      {ulsym::BonusYear1, HoFrom},
        {ulsym::BonusYear2, HoFrom},          {ulsym::BonusYear3, HoFrom},             {ulsym::BTFactor, Whole<1, 2>},    {ulsym::STFactor, Whole<1, 2>},
        {ulsym::SurrenderChargeYears, Whole<0, 10>}};
    // Each of these functions finds its goal number from the symbol, so one entry per symbol is
    // enough.
    for (int s = ulsym::FirstGoalAge; s <= ulsym::FourthGoalAge; ++s) t[s] = GoalAgeTest;
    for (int s = ulsym::FirstGoalYear; s <= ulsym::FourthGoalYear; ++s) t[s] = GoalYearTest;
    for (int s : {ulsym::CriticalIllnessAmount5836, ulsym::CriticalIllnessAmount5838, ulsym::CriticalIllnessAmount5840, ulsym::CriticalIllnessAmount5842, ulsym::CriticalIllnessAmount6001, ulsym::CriticalIllnessAmount6005, ulsym::CriticalIllnessAmount6008, ulsym::CriticalIllnessAmount6014, ulsym::CriticalIllnessAmount6018, ulsym::CriticalIllnessAmount6021, ulsym::CriticalIllnessAmount6647, ulsym::CriticalIllnessAmount6659, ulsym::JointCIAmount})
      t[s] = Whole<25000, 2500000>;
    for (int s : {ulsym::BonusPercent1, ulsym::BonusPercent2, ulsym::BonusPercent3, ulsym::HeadOfficeRate4, ulsym::HeadOfficeRate5}) t[s] = HoRate;
    for (int s : {ulsym::Value5648, ulsym::Commission1, ulsym::Commission2, ulsym::HeadOfficeValue5676, ulsym::HeadOfficeValue5678}) t[s] = HoAmount;
    // The step of 2 takes every other symbol, leaving the ones in between without this test.
    for (int s = ulsym::SurrenderCharge1; s <= ulsym::SurrenderCharge10; s += 2) t[s] = HoAmount;
    return t;
  }();
  return tests;
}

}  // namespace ulvalid
