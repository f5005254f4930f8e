// The annuity field availability: for each control of the annuity pages, enabled (0), grayed (1) or hidden (2)
// from the proposal's current values. A table of groups: the symbols that share one list of conditions, tested
// in order (the first that holds gives its answer), and the answer when none holds.
#include "GANValidator.h"

#include <unordered_map>
#include <vector>

#include "ANDOCUM.h"
#include "Dates.h"
#include "allsym.h"
#include "ansym.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GProfileInfo.h"
#include "sharedforms/GSession.h"

namespace {

// The inner cast to int makes the value negative before it is widened. Without it, 0x80000000 is
// an unsigned 2147483648, which a 64-bit long would hold as a large positive number instead of the
// empty-date marker.
constexpr long kNoDate = static_cast<long>(static_cast<int>(0x80000000));

// A zero date counts as missing, as does any negative value. Conditions on dates go through this
// test so that an unfilled field makes them false instead of being compared as a real day.
bool IsDate(long date) { return date != kNoDate && date > 0; }

// The values the conditions read, over the document; slot is the guarantee slot (1 to 4) or the row of lives
// (1 to 5) of the group under test.
struct V {
  // Held by reference and not owned: the document must outlive this object, which
  // AvailabilityCheck builds on its stack for one answer. Nothing is cached, so each accessor
  // reads the document again.
  GANDocument& d;
  // Taken from IsHeadOffice(). When it is true the two province rules for the unisex portions do
  // not apply, and fields such as Currency and FinalQuotation can appear.
  bool ho;
  // Stays 0 for groups that belong to no slot or row. Their conditions must therefore pass a
  // literal slot number to the accessors below, not this field, since 0 would index before the
  // start of the arrays.
  int slot;

  int I(int id) const { return d.PeekInt(id); }
  double R(int id) const { return d.PeekDouble(id); }
  long J(int id) const { return d.PeekJulian(id); }
  bool B(int id) const { return I(id) != 0; }

  int P() const { return I(ansym::ProductType); }
  // The conditions rely on these codes: 2 and 5 count as joint, 4 and 5 bring up the term fields,
  // and the bridge fields need 1.
  int type() const { return I(ansym::AnnuityType); }
  bool joint() const { return type() == 2 || type() == 5; }
  bool LSO() const { return B(ansym::LumpSumsOnly); }
  // Sources 1, 6 and 8 hide both unisex portions outright. The province rules are reached for the
  // remaining codes.
  int src() const { return I(ansym::Source); }
  int prov() const { return I(ansym::Province); }
  bool IR() const { return B(ansym::InstallmentRefund); }
  bool LCR() const { return B(ansym::LifeCashRefund); }
  bool CIA() const { return B(ansym::ChildInheritance); }
  // Any one of these three shuts out the guarantee fields. The integration and bridge groups
  // deliberately spell out IR, LCR and VAR instead, so ChildInheritance does not block those,
  // while a variable annuity does.
  bool refunds() const { return IR() || LCR() || CIA(); }
  bool VAR() const { return B(ansym::VariableAnnuitySet); }
  bool MTV() const { return B(ansym::CommutedValue); }
  bool Net() const { return B(ansym::Net); }
  bool Prescribed() const { return B(ansym::Prescribed); }
  // Code 8 means that no integration is selected. Codes 1 to 7 choose which of the three income
  // sources show their age and amount: 3 shows the CqppAge and OasAge rows, for example, and 7
  // shows all three.
  int integration() const { return I(ansym::IntegrationType); }
  // Codes 6 to 8 show the rate field and 9 to 11 the amount field; 8 and 11 also show the date of
  // the first increase. Code 1 is the value that leaves ReductionAsAmount open to its remaining
  // tests.
  int increase() const { return I(ansym::NewInc); }
  int amountKind() const { return I(ansym::AnnuityAmtKind); }
  // Code 1 hides the reduction percentage, its group and the two ways of expressing it, even for a
  // joint annuity.
  int reduction() const { return I(ansym::NewRed); }
  int choice() const { return I(ansym::VariableAnnuityProfile); }
  bool multiple() const { return B(ansym::MultiplePremiums); }
  bool commencementBeforeLastPremium() const {
    // Both dates must be present, or the answer is false and the refund options are not grayed on
    // this ground. Equal dates also give false, because the comparison is strict.
    const long commencement = J(ansym::AnnuityCommDate), last = d.GetLastPremiumDate();
    return IsDate(commencement) && IsDate(last) && commencement < last;
  }

  // Position n - 1 in each of these five arrays belongs to guarantee slot n, so they must keep the
  // same order. The table also reads them to find the symbols of slots 2 to 4.
  static constexpr int kSelected[4] = {ansym::GuarInUse1, ansym::GuarInUse2, ansym::GuarInUse3, ansym::GuarInUse4};
  static constexpr int kYears[4] = {ansym::GuarPeriodYears1, ansym::GuarPeriodYears2, ansym::GuarPeriodYears3, ansym::GuarPeriodYears4};
  static constexpr int kMonths[4] = {ansym::GuarPeriodMonths1, ansym::GuarPeriodMonths2, ansym::GuarPeriodMonths3, ansym::GuarPeriodMonths4};
  static constexpr int kAge[4] = {ansym::GuarAge1, ansym::GuarAge2, ansym::GuarAge3, ansym::GuarAge4};
  static constexpr int kKind[4] = {ansym::GuarKind1, ansym::GuarKind2, ansym::GuarKind3, ansym::GuarKind4};
  // For this and the next four accessors n runs from 1 to 4 and is not checked; slot 3 reads
  // element 2.
  bool selected(int n) const { return B(kSelected[n - 1]); }
  int years(int n) const { return I(kYears[n - 1]); }
  int months(int n) const { return I(kMonths[n - 1]); }
  int age(int n) const { return I(kAge[n - 1]); }
  int kind(int n) const { return I(kKind[n - 1]); }

  // With no annuity record the count is 0, which is below any row number, so all the rows of lives
  // come out grayed.
  long lives() const { return d.GetAN() ? d.GetAN()->GetLives()->GetRecordCount() : 0; }
  // The n-th life record of the set has "Joint" set; the set's position is put back.
  bool lifeIsJoint(int n) const {
    // The annuity record is used here without a test. The joint rows first check that lives()
    // reaches the row, and that check answers for a missing record before this method can be
    // called.
    DMemRecSet* set = d.GetAN()->GetLives();
    // Moving through the set changes its current position, which other users of the document's set
    // may depend on, so it is saved first.
    const long where = set->GetIndex();
    bool joint = false;
    if (set->GoTop()) {
      bool there = true;
      // Row n is reached by n - 1 skips from the top: row 1 needs none, row 4 needs three. A
      // failed skip ends the walk and leaves the result false, so no other record's flag is read
      // in its place.
      for (int k = 1; k < n && there; ++k) there = set->Skip(1);
      joint = there && set->PeekInt(ansym::Joint) != 0;
    }
    // Reached on every path, including when the set could not go to its top, so an availability
    // question leaves the position as it found it.
    set->SetIndex(where);
    return joint;
  }
  // Each link from session to profile may be null, and a break anywhere yields 0. NoFees appears
  // for the value 1 alone, so a missing profile keeps it hidden.
  int noFeesSetting() const {
    GSession* session = d.GetSession();
    GSessionInfo* info = session ? session->GetSessionInfo() : nullptr;
    GProfileInfo* profile = info && info->m_pControlDocument ? info->m_pControlDocument->GetProfileInfo() : nullptr;
    return profile ? profile->GetAnnuityNoFees() : 0;
  }
};

using Condition = bool (*)(const V&);
// The condition is a plain function pointer, so the lambdas in the table cannot capture anything.
// Whatever a condition needs, including the slot number, has to come to it through V.
struct Step {
  Condition when;
  int answer;
};
// Symbols in one group share an answer at any given moment. A control that needs even one
// different condition has to move to a group of its own. An empty list of steps gives a fixed
// answer, as for LcrInterestRate, which stays grayed.
struct Group {
  std::vector<int> symbols;
  std::vector<Step> steps;
  int otherwise;
  // The default lets most table entries leave this out. The groups made in the loops at the end of
  // the table fill it in.
  int slot = 0;
};

bool In(int v, std::initializer_list<int> codes) {
  for (int c : codes)
    if (c == v) return true;
  return false;
}

// The unisex portions: of the premium (13014) and of the income (13177).
bool UnisexPremiumGrayedByProvince(const V& v) {
  // Source 3 is grayed in province 10 alone, while the listed sources are grayed in four
  // provinces. For example, source 4 in province 2 is grayed, but source 3 in province 2 is not.
  return !v.ho && ((In(v.src(), {2, 4, 5, 7, 9}) && In(v.prov(), {2, 3, 10, 11})) || (v.src() == 3 && v.prov() == 10));
}
bool UnisexIncomeGrayedByProvince(const V& v) {
  // Broader than the premium rule: every source other than 3 is tested against the four provinces.
  // A source code outside both lists, say 0, in province 2 grays the income portion but not the
  // premium portion.
  return !v.ho && ((v.src() == 3 && v.prov() == 10) || (v.src() != 3 && In(v.prov(), {2, 3, 10, 11})));
}

// The spouse's date of birth is asked when a slot runs to the spouse's age.
bool SpouseBirthShown(const V& v) {
  // These two cases hide the field whatever the slots hold, so they are settled before the slots
  // are looked at.
  if (v.LSO() || (v.P() == 8 && v.src() == 7)) return false;
  bool spouseSlot = false;
  // All three parts must hold for the same slot. An age left behind in a slot that is no longer
  // selected does not bring up the birth date, and neither does a selected slot with age 0.
  for (int n = 1; n <= 4; ++n) spouseSlot = spouseSlot || (v.selected(n) && v.kind(n) == 2 && v.age(n) != 0);
  // Product 8 adds two conditions: the annuity type is not 2 and no joint birth date has been
  // entered. For other products one matching slot is enough.
  return spouseSlot && (v.P() != 8 || (v.type() != 2 && !IsDate(v.J(ansym::JointBirthDate))));
}

// Gives 2 (hidden) when the ages of the sources in play agree and 0 when they differ. Integration
// 7 with ages 65, 65 and 60 gives 0; with 65 three times it gives 2. Codes with fewer than two
// sources fall to the default and stay hidden. The pairs compared here must match the codes that
// show the age fields in the table.
int SameAgeMarker(const V& v) {
  const int cpp = v.I(ansym::CqppAge), oas = v.I(ansym::OasAge), other = v.I(ansym::OtherAge);
  switch (v.integration()) {
    case 3: return oas == cpp ? 2 : 0;
    case 5: return other == oas ? 2 : 0;
    case 6: return other == cpp ? 2 : 0;
    case 7: return cpp == oas && oas == other ? 2 : 0;
    default: return 2;
  }
}

// Built on the first call and kept for the life of the program. Index() stores pointers to its
// elements, so the vector must not be changed or resized after it is returned.
const std::vector<Group>& Table() {
  static const std::vector<Group> table = [] {
    // Step order decides between rules that hold together. Product 9 with multiple premiums hides
    // UnisexPortionAmt, since the product step precedes the graying one. For IntegrationType the
    // product 8 step precedes Prescribed and LumpSumsOnly, so those two hide it for other products
    // only. The bridge fields and BridgeNotAvailableText carry opposite answers step by step, so a
    // change to one needs the same change in the other. IntegrationType and its text are paired
    // likewise, except that LumpSumsOnly hides the text first.
    std::vector<Group> t = {
        // Premium, funds and product.
        {{ansym::PremiumDate, ansym::PremiumAmt, ansym::PremiumAmtType, ansym::PremiumDateLabel, ansym::PremiumAmountLabel}, {{[](const V& v) { return v.multiple(); }, 1}}, 0},
        {{ansym::UnisexPortionAmt, ansym::PremiumUnisexPortionLabel},
         {{[](const V& v) { return v.P() != 8; }, 2},
          {[](const V& v) { return In(v.src(), {1, 6, 8}); }, 2},
          {[](const V& v) { return v.I(ansym::PremiumAmtType) != 0 || v.multiple() || v.d.isCustomPerfAmount(); }, 1},
          {UnisexPremiumGrayedByProvince, 1}},
         0},
        {{ansym::Source, ansym::Province, ansym::SourceOfFundsLabel, ansym::ProvinceOfRegistrationLabel, ansym::SourceOfFundsGroup}, {{[](const V& v) { return v.P() == 8; }, 0}}, 2},
        {{ansym::NonRegisteredFundsText}, {{[](const V& v) { return v.P() == 8; }, 2}}, 0},
        {{ansym::MultiplePremiums}, {{[](const V& v) { return !v.ho; }, 2}, {[](const V& v) { return v.I(ansym::PremiumAmtType) == 2; }, 1}}, 0},
        {{ansym::MultiplePremiumsViewButton, ansym::MultiplePremiumsSecondViewButton}, {{[](const V& v) { return v.multiple(); }, 0}}, 2},
        {{ansym::VariableAnnuityProfile},
         {{[](const V& v) { return v.P() == 8; }, 0},
          {[](const V& v) { return v.P() == 9 && v.LSO(); }, 2},
          {[](const V& v) { return v.P() == 9; }, 0}},
         2},
        {{ansym::VeloraAnnuityBox}, {{[](const V& v) { return v.d.isPerf(); }, 0}}, 2},
        {{ansym::VariablePortion, ansym::VariablePortionLabel},
         {{[](const V& v) { return v.choice() == 1; }, 2},
          {[](const V& v) { return !v.d.isCustomPerf(); }, 1},
          {[](const V& v) { return v.d.isCustomPerfAmount(); }, 1}},
         0},
        {{ansym::Air, ansym::AssumedInterestRateLabel},
         {{[](const V& v) { return !v.d.isPerf(); }, 2}, {[](const V& v) { return !v.d.isCustomPerf(); }, 1}},
         0},
        {{ansym::FixedPortion, ansym::FixedPortionLabel}, {{[](const V& v) { return v.d.isPerf(); }, 1}}, 2},
        {{ansym::VariableAmtType, ansym::FixedAmtLabel, ansym::FixedAmt, ansym::VariableAmtLabel}, {{[](const V& v) { return v.d.isCustomPerfAmount(); }, 0}}, 2},
        {{ansym::FixedPortionNote, ansym::ProductChoiceLabel}, {}, 0},
        {{ansym::VeloraAnnuityZiruruvitedReturnsButton}, {{[](const V& v) { return v.d.isCustomPerf(); }, 0}}, 2},
        {{ansym::ShowAllTaxationYears}, {{[](const V& v) { return v.choice() == 1; }, 0}}, 2},

        // Annuity income and options.
        {{ansym::AnnuityTimingText, ansym::AnnuityCommDate, ansym::Frequency, ansym::AnnuityType, ansym::NewInc, ansym::IncomeOptionLabel1, ansym::IncomeOptionLabel2, ansym::IncomeOptionLabel3, ansym::IncomeOptionLabel4, ansym::IncomeOptionLabel5, ansym::IncomeOptionLabel6, ansym::IncomeOptionLabel7, ansym::IncomeOptionLabel8,
          ansym::ClearButton, ansym::IncomeOptionLabel9, ansym::IncomeOptionLabel10, ansym::IncomeOptionLabel11, ansym::IncomeOptionLabel12, ansym::IncomeOptionLabel13, ansym::IncomeOptionLabel14},
         {{[](const V& v) { return v.LSO(); }, 2}},
         0},
        {{ansym::AnnuityAmtKind, ansym::IncomeAmountKindLabel}, {{[](const V& v) { return v.LSO() || v.d.isCustomPerfAmount(); }, 2}}, 0},
        {{ansym::AnnuityUnisexPortion, ansym::IncomeUnisexPortionLabel},
         {{[](const V& v) { return v.P() != 8; }, 2},
          {[](const V& v) { return In(v.src(), {1, 6, 8}); }, 2},
          {[](const V& v) { return v.amountKind() == 2 && !v.d.isCustomPerfAmount(); }, 1},
          {UnisexIncomeGrayedByProvince, 1}},
         0},
        {{ansym::LumpSumViewButton, ansym::TextNoAnnuityOptionsAre}, {{[](const V& v) { return v.LSO(); }, 0}}, 2},
        {{ansym::IncreasingRate}, {{[](const V& v) { return In(v.increase(), {6, 7, 8}); }, 0}}, 2},
        {{ansym::IncreasingAmt}, {{[](const V& v) { return In(v.increase(), {9, 10, 11}); }, 0}}, 2},
        {{ansym::IncreaseByLabel}, {{[](const V& v) { return v.increase() >= 6 && v.increase() <= 11; }, 0}}, 2},
        {{ansym::FirstIncreaseDate, ansym::DateOfFirstIncreaseLabel}, {{[](const V& v) { return In(v.increase(), {8, 11}); }, 0}}, 2},
        {{ansym::NewRed}, {{[](const V& v) { return v.LSO(); }, 2}, {[](const V& v) { return v.joint(); }, 0}}, 2},
        {{ansym::ReductionGroup_13199},
         {{[](const V& v) { return v.LSO(); }, 2},
          {[](const V& v) { return v.reduction() == 1; }, 2},
          {[](const V& v) { return v.joint(); }, 0}},
         2},
        {{ansym::ReductionPct},
         {{[](const V& v) { return v.LSO(); }, 2},
          {[](const V& v) { return v.reduction() == 1; }, 2},
          {[](const V& v) { return v.joint() && v.I(ansym::Reduction) == 1; }, 0}},
         2},
        {{ansym::ReductionAmt}, {{[](const V& v) { return v.I(ansym::Reduction) == 2; }, 0}}, 2},
        {{ansym::ReductionAsPercent},
         {{[](const V& v) { return !v.joint(); }, 2},
          {[](const V& v) { return v.reduction() == 1; }, 2},
          {[](const V& v) { return v.LSO(); }, 2}},
         0},
        {{ansym::ReductionAsAmount},
         {{[](const V& v) { return !v.joint(); }, 2},
          {[](const V& v) { return v.reduction() == 1; }, 2},
          {[](const V& v) { return v.LSO(); }, 2},
          {[](const V& v) { return v.increase() != 1; }, 1},
          {[](const V& v) { return v.amountKind() == 2; }, 1},
          {[](const V& v) { return v.Net(); }, 1},
          {[](const V& v) { return v.VAR(); }, 1}},
         0},
        {{ansym::OnlyAppliesJointLifeAnnuities}, {{[](const V& v) { return v.joint(); }, 2}, {[](const V& v) { return v.LSO(); }, 2}}, 0},
        {{ansym::TermLabel, ansym::TermGivenYearsMonths, ansym::TermGivenAge}, {{[](const V& v) { return v.type() == 4 || v.type() == 5; }, 0}}, 2},
        {{ansym::TermAnnuityTermYears, ansym::TermAnnuityTermMonths, ansym::TermYearsLabel},
         {{[](const V& v) { return (v.type() == 4 || v.type() == 5) && v.I(ansym::TermType) == 1; }, 0}},
         2},
        {{ansym::TermAnnuityTermYearsAge}, {{[](const V& v) { return (v.type() == 4 || v.type() == 5) && v.I(ansym::TermType) == 2; }, 0}}, 2},
        {{ansym::InstallmentRefund},
         {{[](const V& v) { return v.LSO(); }, 2},
          {[](const V& v) { return v.LCR() || v.B(ansym::ConcurrentGuarantees) || v.CIA(); }, 1},
          {[](const V& v) { return v.type() != 1 && v.type() != 2; }, 1},
          {[](const V& v) { return v.commencementBeforeLastPremium(); }, 1},
          {[](const V& v) { return v.Net(); }, 1},
          {[](const V& v) { return v.VAR(); }, 1}},
         0},
        {{ansym::LifeCashRefund},
         {{[](const V& v) { return v.LSO(); }, 2},
          {[](const V& v) { return v.IR() || v.B(ansym::ConcurrentGuarantees) || v.CIA(); }, 1},
          {[](const V& v) { return v.type() != 1; }, 1},
          {[](const V& v) { return v.commencementBeforeLastPremium(); }, 1},
          {[](const V& v) { return v.Net(); }, 1},
          {[](const V& v) { return v.VAR(); }, 1}},
         0},
        {{ansym::ChildInheritance}, {{[](const V& v) { return v.P() == 9 && v.type() == 3 && v.choice() == 1; }, 0}}, 2},
        {{ansym::Prescribed},
         {{[](const V& v) { return v.CIA(); }, 2},
          {[](const V& v) { return v.P() != 9; }, 2},
          {[](const V& v) { return v.LSO(); }, 2},
          {[](const V& v) { return v.choice() != 1; }, 2}},
         0},
        {{ansym::Net},
         {{[](const V& v) { return !v.Prescribed(); }, 2},
          {[](const V& v) { return v.amountKind() != 0; }, 2},
          {[](const V& v) {
             // The gap is counted in calendar years, not elapsed time. A premium in December 2023
             // with commencement in January 2025 gives 2 and grays Net after some 13 months, while
             // January 2024 to December 2025 gives 1 and does not.
             const long commencement = v.J(ansym::AnnuityCommDate), premium = v.J(ansym::PremiumDate);
             // The date tests come first so that the year is taken from real dates only. If either
             // is missing, the step does not hold and the ChildInheritance step decides.
             return IsDate(commencement) && IsDate(premium) &&
                    GetYearFromJulian(commencement) - GetYearFromJulian(premium) > 1;
           },
           1},
          {[](const V& v) { return v.CIA(); }, 2}},
         0},
        {{ansym::TaxRate, ansym::TaxRateLabel}, {{[](const V& v) { return v.Net(); }, 0}}, 2},
        {{ansym::ReportableGain, ansym::ReportableGainLabel},
         {{[](const V& v) { return v.CIA(); }, 2},
          {[](const V& v) { return v.LSO(); }, 2},
          {[](const V& v) { return v.P() == 8; }, 2}},
         0},
        {{ansym::LumpSums, ansym::LumpSumsOnly},
         {{[](const V& v) { return v.P() == 8; }, 2},
          {[](const V& v) { return v.P() == 11; }, 0},
          {[](const V& v) { return v.CIA(); }, 2},
          {[](const V& v) { return v.Prescribed(); }, 2},
          {[](const V& v) { return v.choice() != 1; }, 2}},
         0},
        {{ansym::LumpSumViewButtonPageTwo},
         {{[](const V& v) { return v.P() == 8; }, 2},
          {[](const V& v) { return v.P() == 11; }, 0},
          {[](const V& v) { return v.CIA(); }, 2},
          {[](const V& v) { return v.B(ansym::LumpSums); }, 0}},
         2},
        {{ansym::Guarantee1}, {{[](const V& v) { return v.LSO(); }, 2}, {[](const V& v) { return v.refunds(); }, 1}}, 0},
        {{ansym::Guarantee2, ansym::Guarantee3, ansym::Guarantee4},
         {{[](const V& v) { return v.LSO(); }, 2},
          {[](const V& v) { return v.refunds(); }, 1},
          {[](const V& v) { return v.d.isSpecialTC(); }, 1},
          {[](const V& v) { return v.VAR(); }, 1}},
         0},
        {{ansym::JointRateUp, ansym::JointAgeRateUpLabel, ansym::JointAgeRateUpSecondLabel}, {{[](const V& v) { return v.type() == 2; }, 0}}, 1},

        // Guaranteed periods, integration and bridge.
        {{ansym::GuarPeriodYears1, ansym::GuarPeriodMonths1, ansym::GuaranteedPeriod1Label},
         {{[](const V& v) { return v.P() == 11 && v.refunds(); }, 1},
          {[](const V& v) { return v.P() == 11; }, 0},
          {[](const V& v) { return v.refunds(); }, 2},
          {[](const V& v) { return v.LSO(); }, 2},
          {[](const V& v) { return !v.selected(1); }, 2},
          {[](const V& v) { return v.age(1) != 0; }, 2}},
         0},
        {{ansym::GuarAge1, ansym::GuarKind1},
         {{[](const V& v) { return v.LSO(); }, 2},
          {[](const V& v) { return !v.selected(1); }, 2},
          {[](const V& v) { return v.years(1) != 0 || v.months(1) != 0; }, 2},
          {[](const V& v) { return v.refunds(); }, 2}},
         0},
        {{ansym::GuarInUse1}, {{[](const V& v) { return v.LSO() || v.refunds(); }, 2}}, 0},
        {{ansym::GuarInUse2, ansym::GuarInUse3, ansym::GuarInUse4},
         {{[](const V& v) { return v.LSO() || v.refunds(); }, 2},
          {[](const V& v) { return v.d.isSpecialTC(); }, 2},
          {[](const V& v) { return v.VAR(); }, 1}},
         0},
        {{ansym::SpouseBirthDate, ansym::SpouseDateOfBirthLabel}, {{SpouseBirthShown, 0}}, 2},
        {{ansym::IntegrationType},
         {{[](const V& v) { return In(v.type(), {3, 4, 5}); }, 2},
          {[](const V& v) { return v.IR() || v.LCR() || v.VAR(); }, 2},
          {[](const V& v) { return v.P() == 8 && v.prov() == 10 && In(v.src(), {2, 3, 4}); }, 2},
          {[](const V& v) { return v.P() == 8; }, 0},
          {[](const V& v) { return v.Prescribed(); }, 2},
          {[](const V& v) { return v.LSO(); }, 2}},
         0},
        {{ansym::IntegrationNotAvailableCaseText},
         {{[](const V& v) { return v.LSO(); }, 2},
          {[](const V& v) { return In(v.type(), {3, 4, 5}); }, 0},
          {[](const V& v) { return v.IR() || v.LCR() || v.VAR(); }, 0},
          {[](const V& v) { return v.P() == 8 && v.prov() == 10 && In(v.src(), {2, 3, 4}); }, 0},
          {[](const V& v) { return v.P() == 8; }, 2},
          {[](const V& v) { return v.Prescribed(); }, 0}},
         2},
        {{ansym::NoIntegrationSelectedText}, {{[](const V& v) { return v.integration() == 8; }, 0}}, 2},
        {{ansym::IntegrationAgeHeading, ansym::IntegrationAmtHeading},
         {{[](const V& v) { return v.LSO(); }, 2}, {[](const V& v) { return v.integration() == 8; }, 2}},
         0},
        {{ansym::CqppAge, ansym::CqppAmt, ansym::PensionPlanIntegrationLabel}, {{[](const V& v) { return In(v.integration(), {2, 3, 6, 7}); }, 0}}, 2},
        {{ansym::OasAge, ansym::OasAmt, ansym::OldAgeSecurityIntegrationLabel}, {{[](const V& v) { return In(v.integration(), {1, 3, 5, 7}); }, 0}}, 2},
        {{ansym::OtherAge, ansym::OtherAmt, ansym::OtherIncomeIntegrationLabel}, {{[](const V& v) { return In(v.integration(), {4, 5, 6, 7}); }, 0}}, 2},
        {{ansym::IntegrationAge, ansym::IntegrationToAgeLabel},
         {{[](const V& v) { return v.LSO(); }, 2},
          {[](const V& v) { return v.integration() == 8; }, 2},
          {[](const V& v) { return v.Prescribed(); }, 2}},
         0},
        {{ansym::SameAgeMarkerIntegrationAges},
         {{[](const V& v) { return SameAgeMarker(v) == 2; }, 2}},
         0},
        {{ansym::BridgeStartDate, ansym::BridgeAmt, ansym::BridgeStartDateLabel, ansym::BridgeAmountLabel},
         {{[](const V& v) { return v.LSO(); }, 2},
          {[](const V& v) { return v.IR() || v.LCR() || v.VAR(); }, 2},
          {[](const V& v) { return v.type() != 1; }, 2},
          {[](const V& v) { return v.P() == 8; }, 0},
          {[](const V& v) { return v.Prescribed(); }, 2}},
         0},
        {{ansym::BridgeNotAvailableText},
         {{[](const V& v) { return v.LSO(); }, 0},
          {[](const V& v) { return v.IR() || v.LCR() || v.VAR(); }, 0},
          {[](const V& v) { return v.type() != 1; }, 0},
          {[](const V& v) { return v.P() == 8; }, 2},
          {[](const V& v) { return v.Prescribed(); }, 0}},
         2},

        // Participants and policy.
        {{ansym::JointLastName, ansym::JointFirstName, ansym::JointSex, ansym::JointBirthDate, ansym::JointRatedBirthDate, ansym::JointAgeYears, ansym::JointAgeMonths, ansym::JointAnnuitantLabel1, ansym::JointFemale, ansym::JointMButton, ansym::JointAnnuitantLabel2, ansym::JointAnnuitantLabel3, ansym::JointAnnuitantLabel4,
          ansym::JointAnnuitantLabel5, ansym::JointAnnuitantLabel6, ansym::JointAnnuitantLabel7, ansym::JointAnnuitantLabel8, ansym::JointImpairment},
         {{[](const V& v) { return v.B(ansym::Joint); }, 0}},
         2},
        {{ansym::PayeeLastName, ansym::PayeeFirstName, ansym::PayeeNamesLabel},
         {{[](const V& v) { return v.P() == 8; }, 2},
          {[](const V& v) { return v.P() == 11; }, 0},
          {[](const V& v) { return v.ho; }, 0}},
         2},
        {{ansym::OwnerLastName, ansym::OwnerFirstName, ansym::PolicyholderFirstNameLabel, ansym::PolicyholderLastNameLabel}, {{[](const V& v) { return v.I(ansym::PolicyholderKind) == 1; }, 0}}, 2},
        {{ansym::CompanyName, ansym::CompanyNameLabel},
         {{[](const V& v) { return v.P() == 11 && v.B(ansym::CompanyOwner); }, 0},
          {[](const V& v) { return v.P() == 11; }, 2},
          {[](const V& v) { return v.I(ansym::PolicyholderKind) == 2; }, 0}},
         2},
        {{ansym::EstateName, ansym::EstateNameLabel}, {{[](const V& v) { return v.I(ansym::PolicyholderKind) == 3; }, 0}}, 2},
        {{ansym::PlanLabel, ansym::Plan}, {{[](const V& v) { return v.ho && v.P() == 8; }, 0}}, 2},
        {{ansym::RbgReceivedDate, ansym::CurrencyGroup, ansym::CurrencyLabel, ansym::Currency}, {{[](const V& v) { return v.ho; }, 0}}, 2},
        {{ansym::NoFees}, {{[](const V& v) { return v.noFeesSetting() == 1; }, 0}}, 2},

        // Head office.
        {{ansym::FinalQuotation},
         {{[](const V& v) { return !v.ho; }, 2},
          {[](const V& v) { return v.MTV(); }, 1},
          {[](const V& v) { return v.R(ansym::BridgeAmt) != 0.0 && IsDate(v.J(ansym::BridgeStartDate)); }, 1},
          {[](const V& v) { return v.integration() != 8 && v.I(ansym::Frequency) != 1; }, 1},
          {[](const V& v) { return v.B(ansym::FinalQuotationShown); }, 1}},
         0},
        {{ansym::SpecialCharge, ansym::PolicyFee, ansym::SpecialChargeLabel, ansym::PolicyFeeLabel, ansym::ExpenseMargin, ansym::ExpenseMarginLabel, ansym::FeeGroupLabel}, {{[](const V& v) { return v.MTV(); }, 1}}, 0},
        {{ansym::AnnuityCharge, ansym::AnnuityChargeLabel}, {{[](const V& v) { return v.LSO() || v.MTV(); }, 1}}, 0},
        {{ansym::PreVestingCharge, ansym::VestingCharge, ansym::PreVestingChargeLabel, ansym::VestingChargeLabel}, {{[](const V& v) { return v.d.IsImmediate() || v.MTV(); }, 1}}, 0},
        {{ansym::LumpSumCharge, ansym::LumpSumChargeLabel},
         {{[](const V& v) { return v.MTV(); }, 1},
          {[](const V& v) { return v.P() == 8; }, 1},
          {[](const V& v) { return v.d.GetLumpSumCount() == 0; }, 1}},
         0},
        {{ansym::Rbg}, {{[](const V& v) { return IsDate(v.J(ansym::RbgReceivedDate)); }, 1}}, 0},
        {{ansym::LcrInterestRate}, {}, 1},
        {{ansym::TermRatesButton}, {{[](const V& v) { return v.P() == 8 && In(v.I(ansym::Plan), {2, 3}); }, 1}}, 0},
        {{ansym::LtcTableLabel, ansym::LtcTableNumber, ansym::LtcRate, ansym::LtcStep, ansym::LtcRateLabel, ansym::LtcStepLabel},
         {{[](const V& v) { return v.P() == 8 && In(v.I(ansym::Plan), {2, 3}); }, 2}},
         0},
        {{ansym::CommutedValue}, {{[](const V& v) { return v.I(ansym::Plan) == 3; }, 0}}, 2},
        {{ansym::TrailerCommissionLabel, ansym::TrailerCommission, ansym::TrailerOverrideLabel, ansym::TrailerOverride, ansym::TrailerGroup},
         {{[](const V& v) { return (v.P() == 8 || v.P() == 9) && v.d.isPerf(); }, 0},
          {[](const V& v) { return v.P() == 8 || v.P() == 9; }, 1}},
         2},
        {{ansym::MortalityTable, ansym::ConcurrentGuarantees}, {}, 2},
    };
    // The guarantee slots 2 to 4 and their markers.
    const int markers[4] = {ansym::GuaranteeMarker1, ansym::GuaranteeMarker2, ansym::GuaranteeMarker3, ansym::GuaranteeMarker4};
    // These groups differ only in their slot number, so they are generated. Each carries n in its
    // last member, and the shared conditions read it back as v.slot.
    for (int n = 1; n <= 4; ++n) {
      // Slot 1 has its own entries above because its period follows extra rules for product 11.
      // Its marker has no such rules and is made here with the others.
      if (n > 1) {
        // A slot is given either as a period or as an age. Once an age is entered the period
        // fields disappear, and the next group does the reverse, so clearing one brings the other
        // back while the slot is selected.
        t.push_back({{V::kYears[n - 1], V::kMonths[n - 1]},
                     {{[](const V& v) { return v.LSO(); }, 2},
                      {[](const V& v) { return !v.selected(v.slot); }, 2},
                      {[](const V& v) { return v.refunds(); }, 2},
                      {[](const V& v) { return v.age(v.slot) != 0; }, 2}},
                     0,
                     n});
        // Years or months alone are enough to hide the age and its kind; both must be 0 before an
        // age can be entered.
        t.push_back({{V::kAge[n - 1], V::kKind[n - 1]},
                     {{[](const V& v) { return !v.selected(v.slot); }, 2},
                      {[](const V& v) { return v.years(v.slot) != 0 || v.months(v.slot) != 0; }, 2},
                      {[](const V& v) { return v.refunds(); }, 2}},
                     0,
                     n});
      }
      // Months are tested first, so a slot with 6 months shows its marker whatever its age field
      // holds. Without months, an age of 0 hides it, and so does age 90 with kind 1. Age 85 with
      // kind 1, or age 90 with kind 2, shows it.
      t.push_back({{markers[n - 1]},
                   {{[](const V& v) { return v.LSO(); }, 2},
                    {[](const V& v) { return v.months(v.slot) != 0; }, 0},
                    {[](const V& v) { return v.age(v.slot) == 0; }, 2},
                    {[](const V& v) { return v.kind(v.slot) == 1 && v.age(v.slot) == 90; }, 2}},
                   0,
                   n});
    }
    // The structured settlement's rows of lives.
    for (int n = 1; n <= 5; ++n) {
      // The symbols of a row are found by adding n - 1 to those of row 1, so each family needs
      // five consecutive ids in row order. With two lives, rows 1 and 2 are enabled and rows 3 to
      // 5 are grayed, not hidden.
      t.push_back({{ansym::SsPrimeRow1 + n - 1, ansym::PolicyFeeLives1 + n - 1, ansym::SsPrimeRowLabel1 + n - 1, ansym::SsJointRowLabel1 + n - 1},
                   {{[](const V& v) { return v.lives() >= v.slot; }, 0}},
                   1,
                   n});
      // The count step has to stay first: it keeps lifeIsJoint away from a missing annuity record
      // and from rows beyond the last life. A life that is present but not joint falls through to
      // the same grayed answer.
      t.push_back({{ansym::SsJointRow1 + n - 1, ansym::SsJointRowExtra1 + n - 1},
                   {{[](const V& v) { return v.lives() < v.slot; }, 1},
                    {[](const V& v) { return v.lifeIsJoint(v.slot); }, 0}},
                   1,
                   n});
    }
    return t;
  }();
  return table;
}

// Maps each symbol to its group, so a check costs one lookup instead of a search through the
// table. The pointers stay valid because the table is a constant that lives as long as the
// program.
const std::unordered_map<int, const Group*>& Index() {
  static const std::unordered_map<int, const Group*> index = [] {
    std::unordered_map<int, const Group*> map;
    // The loop takes references, since a pointer to a copy would dangle. emplace keeps an existing
    // entry, so if a symbol were listed in two groups, the earlier one would win.
    for (const Group& g : Table())
      for (int s : g.symbols) map.emplace(s, &g);
    return map;
  }();
  return index;
}

}  // namespace

// Depends on the table alone, not on a document. A symbol that has a row is still passed on by
// AvailabilityCheck while there is no document.
bool GANValidator::HasAvailabilityRow(int symbol) { return Index().count(symbol) != 0; }

std::vector<int> GANValidator::AvailabilitySymbols() {
  std::vector<int> all;
  // Symbols come out in table order, group by group, with no removal of repeats; a symbol listed
  // twice would appear twice here although Index() holds it once.
  for (const Group& g : Table()) all.insert(all.end(), g.symbols.begin(), g.symbols.end());
  return all;
}

// Finds the symbol's group, wraps the document's current values in V and returns the answer of the
// first step that holds. The answer is worked out afresh on each call, so it follows any change to
// the proposal.
int GANValidator::AvailabilityCheck(int symbol) {
  const auto found = Index().find(symbol);
  GANDocument* doc = AN();
  // Two cases go to the other check: a symbol that the table does not know, and any symbol while
  // there is no document. The test must precede the next lines, which dereference both.
  if (found == Index().end() || !doc) return ContinuedAvailabilityCheck(symbol);
  const Group& g = *found->second;
  // The group's slot travels with the values, which lets one set of conditions serve several
  // guarantee slots or rows of lives.
  const V v{*doc, IsHeadOffice(), g.slot};
  // Stops at the first match, so later conditions are not run. Some of them rely on that, such as
  // the joint rows, whose second step needs the first to have ruled out a missing life.
  for (const Step& s : g.steps)
    if (s.when(v)) return s.answer;
  // Also the direct answer for a group without steps, such as MortalityTable, which is hidden in
  // every case.
  return g.otherwise;
}
