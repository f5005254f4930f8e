// Fields derived from one choice of a page: the increase and reduction groups, the policyholder's names, the
// currency codes, the spouse's birth date and the term of a temporary annuity.
#include "ANDOCUM.h"
#include "ClipBuffer.h"
#include "allsym.h"
#include "ansym.h"
#include "antc.h"

namespace {

constexpr long kNoDate = TJulian::NoDate;
constexpr int kKeep = -1;  // a grouped field the choice leaves as it is

// The grouped fields of each increase choice: kind (13024), CPI kind (13028), CPI timing (13932), unit (13149),
// first increase on (13032).
struct IncreaseGroup {
  int kind, cpi, timing, unit, first;
};
// The row number is the increase choice itself, so the order of rows must match the choices.
// Choice 8 writes kind 1, unit 1 and first increase 3 and leaves both CPI fields alone.
constexpr IncreaseGroup kIncreaseGroups[12] = {
    {3, 2, 1, 1, 1},  // any other choice
    {3, kKeep, kKeep, kKeep, kKeep},  // 1 level
    {2, 2, 2, kKeep, kKeep},          // 2 full CPI, immediate
    {2, 2, 1, kKeep, kKeep},          // 3 full CPI, deferred
    {2, 1, 2, kKeep, kKeep},          // 4 partial CPI, immediate
    {2, 1, 1, kKeep, kKeep},          // 5 partial CPI, deferred
    {1, kKeep, kKeep, 1, 2},          // 6 percent from 1 January
    {1, kKeep, kKeep, 1, 1},          // 7 percent from the anniversary
    {1, kKeep, kKeep, 1, 3},          // 8 percent from a date
    {1, kKeep, kKeep, 2, 2},          // 9 amount from 1 January
    {1, kKeep, kKeep, 2, 1},          // 10 amount from the anniversary
    {1, kKeep, kKeep, 2, 3},          // 11 amount from a date
};

// What an increase choice keeps of the rate, the amount and the first-increase date.
struct IncreaseFields {
  bool rate, amount, date;
};
// Level and CPI choices use none of the three fields, percent choices use the rate, and amount
// choices the amount. Only 8 and 11 start from a date of their own. A choice outside 1 to 11 keeps
// everything.
IncreaseFields IncreaseFieldsOf(int choice) {
  if (choice >= 1 && choice <= 5) return {false, false, false};
  if (choice == 6 || choice == 7) return {true, false, false};
  if (choice == 8) return {true, false, true};
  if (choice == 9 || choice == 10) return {false, true, false};
  if (choice == 11) return {false, true, true};
  return {true, true, true};
}

// The reduction groups (13034, 13035) of choices 1 to 5.
constexpr int kReductionGroups[6][2] = {{0, 0}, {1, kKeep}, {2, 0}, {2, 1}, {3, 0}, {3, 1}};

}  // namespace

// Run this after the increase choice changes. It drops the values the choice does not use, fills
// those it needs, settles the reduction, and only then derives the groups, the reduced increase
// and the fee.
void GANDocument::UpdateAllIncreasingVariables() {
  const int choice = PeekInt(ansym::NewInc);
  const IncreaseFields keep = IncreaseFieldsOf(choice);
  // Zero counts as not entered and is replaced by the producer's preference; any other figure
  // stays.
  auto defaultIfZero = [this](int field, int preference) {
    if (PeekDouble(field) == 0.0) PokeDouble(field, PeekDouble(preference));
  };
  if (keep.rate) defaultIfZero(ansym::IncreasingRate, allsym::PreferredIncreaseRate);
  else PokeDouble(ansym::IncreasingRate, 0.0);
  if (keep.amount) defaultIfZero(ansym::IncreasingAmt, allsym::PreferredIncreaseAmount);
  else PokeDouble(ansym::IncreasingAmt, 0.0);
  // The date is only cleared, never filled, because no preference exists for it here.
  if (!keep.date) PokeJulian(ansym::FirstIncreaseDate, kNoDate);
  // A reduction amount goes only with a level income.
  if (PeekInt(ansym::Reduction) == antc::ANREDUCTIONFORMS::Amount && choice != antc::ANINCREASES::Level) {
    // The reduction turns into a percentage and its amount is dropped. This has to happen before
    // the reduced increase is worked out below, which uses the percentage.
    PokeInt(ansym::Reduction, antc::ANREDUCTIONFORMS::Percentage);
    PokeInt(ansym::ReductionAsPercent, 1);
    PokeInt(ansym::ReductionAsAmount, 0);
    PokeDouble(ansym::ReductionAmt, 0.0);
    if (PeekInt(ansym::NewRed) != antc::ANREDUCTIONS::None)
      PokeDouble(ansym::ReductionPct, PeekDouble(allsym::PreferredReductionPercentage));
  }
  UpdateGroupedIncreasingVariables();
  // The increase that remains after the reduction: a percentage of 0.4 and an increase of 200 give
  // 120.
  PokeDouble(ansym::IncreaseAmtAfterRed, (1 - PeekDouble(ansym::ReductionPct)) * PeekDouble(ansym::IncreasingAmt));
  PolicyFeeDefault(nullptr);
}

void GANDocument::UpdateGroupedIncreasingVariables() {
  const int choice = PeekInt(ansym::NewInc);
  // An unknown choice falls back to row 0, which also keeps the index within the table.
  const IncreaseGroup& g = kIncreaseGroups[choice >= 1 && choice <= 11 ? choice : 0];
  const std::pair<int, int> fields[] = {{ansym::IncreaseGroup, g.kind}, {ansym::GroupedIncreaseFlag, g.cpi},
                                        {ansym::GroupedIncreaseFlag2, g.timing}, {ansym::IncreaseUnit, g.unit},
                                        {ansym::IncreaseSubKind, g.first}};
  for (const auto& [id, value] : fields)
    if (value != kKeep) PokeInt(id, value);
}

void GANDocument::UpdateGroupedReductionVariables() {
  const int choice = PeekInt(ansym::NewRed);
  // A choice outside 1 to 5 leaves both group fields unchanged. Choice 1 sets the first group and
  // keeps the guarantee flag, while choice 3 sets 2 and 1.
  if (choice >= 1 && choice <= 5) {
    PokeInt(ansym::ReductionGroup, kReductionGroups[choice][0]);
    if (kReductionGroups[choice][1] != kKeep) PokeInt(ansym::ReductionGuarFlag, kReductionGroups[choice][1]);
  }
  // Amount and percentage exclude each other: the form in use keeps its figure and the other is
  // set to zero.
  if (PeekInt(ansym::Reduction) == antc::ANREDUCTIONFORMS::Amount) {
    PokeDouble(ansym::ReductionPct, 0.0);
    return;
  }
  PokeDouble(ansym::ReductionAmt, 0.0);
  // A reduction with a zero percentage would reduce nothing, so the producer's preference stands
  // in. Choice None may stay at zero.
  if (choice != antc::ANREDUCTIONS::None && PeekDouble(ansym::ReductionPct) == 0.0)
    PokeDouble(ansym::ReductionPct, PeekDouble(allsym::PreferredReductionPercentage));
}

// Keeps one kind of policyholder name and blanks the others, then derives the two display names
// from it. The blanking comes first so that no name of an earlier kind survives.
void GANDocument::UpdateOwner() {
  switch (PeekInt(ansym::PolicyholderKind)) {
    case antc::ANPOLICYHOLDERS::Individual: {
      PokeString(ansym::CompanyName, "");
      PokeString(ansym::EstateName, "");
      // Product 11 does not borrow the owner's name from the prime annuitant; its owner names are
      // blanked.
      if (PeekInt(allsym::ProductType) == 11) {
        PokeString(ansym::OwnerFirstName, "");
        PokeString(ansym::OwnerLastName, "");
      } else {
        const std::pair<int, int> names[] = {{ansym::OwnerLastName, ansym::PrimeLastName},
                                             {ansym::OwnerFirstName, ansym::PrimeFirstName}};
        // Each name is filled separately and only when empty, so an owner who was typed in is not
        // overwritten by the annuitant.
        for (const auto& [owner, prime] : names)
          if (PeekString(owner).empty() && !PeekString(prime).empty()) PokeString(owner, PeekString(prime).c_str());
      }
      PokeString(ansym::Policyholder, (PeekString(ansym::OwnerFirstName) + " " + PeekString(ansym::OwnerLastName)).c_str());
      PokeString(ansym::ClientsLastName, PeekString(ansym::OwnerLastName).c_str());
      break;
    }
    case antc::ANPOLICYHOLDERS::Company:
    case antc::ANPOLICYHOLDERS::Estate: {
      const bool company = PeekInt(ansym::PolicyholderKind) == antc::ANPOLICYHOLDERS::Company;
      PokeString(ansym::OwnerFirstName, "");
      PokeString(ansym::OwnerLastName, "");
      // Only the name of the other kind is cleared; the one in use is read just below.
      PokeString(company ? ansym::EstateName : ansym::CompanyName, "");
      const std::string name = PeekString(company ? ansym::CompanyName : ansym::EstateName);
      PokeString(ansym::Policyholder, name.c_str());
      PokeString(ansym::ClientsLastName, name.c_str());
      break;
    }
    default:
      break;
  }
}

void GANDocument::UpdateCurrency() {
  // Every currency other than Canadian dollars gets code 2, in both code fields.
  const int code = PeekInt(ansym::Currency) == antc::ANCURRENCIES::CanadianDollars ? 1 : 2;
  PokeInt(ansym::CurrencyCode, code);
  PokeInt(ansym::CurrencyCodeCopy, code);
  GANRec* rec = GetAN();
  // Product 11 has a set of lives, and each needs its own fee default after a currency change.
  if (rec && PeekInt(allsym::ProductType) == 11) {
    DMemRecSet* lives = rec->GetLives();
    DRec* life = rec->GetTmpLife();
    const long keep = lives->GetIndex();
    lives->Rewind();
    while (lives->Skip(1)) {
      const long id = lives->GetIndex();
      // The temporary life serves as a work record: the current life is copied into it, given its
      // fee, and written back to the set through a clip buffer.
      GANRec::CopyCurrent(*lives, *life);
      PolicyFeeDefault(life);
      DBinaryClipBuffer image(1, 1);
      life->PutInClipBuffer(image);
      // The buffer has just been written, so it must be reset before it can be read from the
      // start.
      image.Reset();
      lives->GetFromClipBuffer(image);
      // The id taken before the copy is assigned again, so the life keeps its identity after its
      // fields are replaced.
      lives->AssignId(id);
      lives->Flush();
    }
    lives->Goto(keep);
    // The loop has overwritten the temporary life, so it is loaded again from the life that was
    // current before.
    if (lives->Valid()) GANRec::CopyCurrent(*lives, *life);
  }
  PolicyFeeDefault(nullptr);
}

void GANDocument::UpdateSpouseBirthDate() {
  // The spouse's date matters only for product 8 with at least one guarantee of the Spouse kind;
  // otherwise the field is left alone.
  if (PeekInt(allsym::ProductType) != 8) return;
  bool spouse = false;
  for (int kind : {ansym::GuarKind1, ansym::GuarKind2, ansym::GuarKind3, ansym::GuarKind4})
    spouse = spouse || PeekInt(kind) == antc::ANGUARKINDS::Spouse;
  if (!spouse) return;
  const int type = PeekInt(ansym::AnnuityType);
  const long joint = PeekJulian(ansym::JointBirthDate);
  // For a joint annuity the second annuitant's date is copied even when it is missing. For a
  // single life it is copied only when known, so a spouse's date entered by hand stays.
  if (type == antc::ANANNUITYTYPES::JointLife || type == antc::ANANNUITYTYPES::TemporaryJointLife || joint != kNoDate)
    PokeJulian(ansym::SpouseBirthDate, joint);
}

void GANDocument::UpdateTerm() {
  int years = 0, months = 0;
  // The term is given either as years and months or as an age to reach. The first form clears the
  // age; the second derives the years and months from it.
  if (PeekInt(ansym::TermGivenYearsMonths)) {
    years = PeekInt(ansym::TermAnnuityTermYears);
    months = PeekInt(ansym::TermAnnuityTermMonths);
    PokeInt(ansym::TermAnnuityTermYearsAge, 0);
  } else {
    // The result code is not needed: unusable dates leave the zeros set above, and a passed age
    // gives negative values that are raised to zero when stored.
    CalcGuarPeriod(PeekInt(ansym::TermAnnuityTermYearsAge), PeekJulian(ansym::PrimeBirthDate),
                   PeekJulian(ansym::AnnuityCommDate), years, months);
    const int period = NumANPeriod(PeekInt(ansym::Frequency));
    // A term must hold whole payment periods, so the months are rounded up: 7 months paid
    // quarterly become 7 + 3 - 1 = 9. Half-yearly, 11 months become 12, which the next step turns
    // into one more year.
    if (period > 0 && months > 0 && months % period != 0) months += period - months % period;
    if (months >= 12) {
      years += 1;
      months -= 12;
    }
    PokeInt(ansym::TermAnnuityTermYears, years < 0 ? 0 : years);
    PokeInt(ansym::TermAnnuityTermMonths, months < 0 ? 0 : months);
  }
  // The stored date is the last payment, one period before the term runs out, so it has to be
  // derived again when the start, frequency or term changes.
  PokeJulian(ansym::TermEndDateTemporaryAnnuity,
             CalcEndDate(PeekJulian(ansym::AnnuityCommDate), PeekInt(ansym::Frequency), years, months));
}
