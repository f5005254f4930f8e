// Options switched off (their fields reset so no stale value reaches the engine, the report or the back office)
// and the four guarantee slots.
#include <initializer_list>
#include <variant>

#include "ANDOCUM.h"
#include "allsym.h"
#include "ansym.h"
#include "antc.h"

namespace {

// Resets the fields of options that are switched off and keeps the four guarantee slots
// consistent. The Delete methods pass lists of fields and values to Apply, and some then refresh
// fields derived from what they cleared, which has to come after the reset. The guarantee methods
// reach their fields through one table of ids, so the same code serves every slot. A slot's
// summary value is the input from which UpdateGuarantee sets its years, months, kind and age.
constexpr long kNoDate = TJulian::NoDate;

// A field and the value an option's reset gives it.
struct Reset {
  int id;
  // The type of the literal picks the Poke call, so an amount must be written 0.0; a plain 0 would
  // go through PokeInt.
  std::variant<int, double, const char*, TJulian> value;
};

void Apply(GANDocument& doc, std::initializer_list<Reset> fields) {
  for (const Reset& f : fields) {
    if (const int* i = std::get_if<int>(&f.value)) doc.PokeInt(f.id, *i);
    else if (const double* d = std::get_if<double>(&f.value)) doc.PokeDouble(f.id, *d);
    else if (const char* const* t = std::get_if<const char*>(&f.value)) doc.PokeString(f.id, *t);
    else doc.PokeJulian(f.id, std::get<TJulian>(f.value));
  }
}

// The six fields of each guarantee slot.
struct Slot {
  int inUse, summary, years, months, kind, age;
};
// Each row follows the member order of Slot. All members are ints, so a swapped pair would compile
// and write to the wrong field.
constexpr Slot kSlots[4] = {
    {ansym::GuarInUse1, ansym::Guarantee1, ansym::GuarPeriodYears1, ansym::GuarPeriodMonths1, ansym::GuarKind1, ansym::GuarAge1},
    {ansym::GuarInUse2, ansym::Guarantee2, ansym::GuarPeriodYears2, ansym::GuarPeriodMonths2, ansym::GuarKind2, ansym::GuarAge2},
    {ansym::GuarInUse3, ansym::Guarantee3, ansym::GuarPeriodYears3, ansym::GuarPeriodMonths3, ansym::GuarKind3, ansym::GuarAge3},
    {ansym::GuarInUse4, ansym::Guarantee4, ansym::GuarPeriodYears4, ansym::GuarPeriodMonths4, ansym::GuarKind4, ansym::GuarAge4}};

}  // namespace

void GANDocument::DeleteJoint() {
  Apply(*this, {{ansym::JointFirstName, ""}, {ansym::JointLastName, ""}, {ansym::JointBirthDate, TJulian(kNoDate)},
                {ansym::JointRatedBirthDate, TJulian(kNoDate)}, {ansym::JointImpairment, 0}});
  // Must follow the reset above, so that it works from the emptied joint birth date.
  UpdateSpouseBirthDate();
  if (PeekInt(ansym::NewRed) != antc::ANREDUCTIONS::None) DeleteReduction();
  // A joint type falls back to its single counterpart, keeping temporary temporary; other types
  // stay as they are.
  const int type = PeekInt(ansym::AnnuityType);
  if (type == antc::ANANNUITYTYPES::JointLife) PokeInt(ansym::AnnuityType, antc::ANANNUITYTYPES::SingleLife);
  if (type == antc::ANANNUITYTYPES::TemporaryJointLife) PokeInt(ansym::AnnuityType, antc::ANANNUITYTYPES::TemporarySingleLife);
  PolicyFeeDefault(nullptr);
  // DeleteReduction calls this too, but only when there was a reduction and before the annuity
  // type changed; here it runs in every case.
  UpdateGroupedReductionVariables();
}

void GANDocument::DeletePayee() { Apply(*this, {{ansym::PayeeLastName, ""}, {ansym::PayeeFirstName, ""}}); }

void GANDocument::DeleteOwner() {
  // The owner falls back to an individual with no names, so neither a company nor an estate name
  // remains behind.
  Apply(*this, {{ansym::CompanyOwner, 0}, {ansym::PolicyholderKind, antc::ANPOLICYHOLDERS::Individual},
                {ansym::CompanyName, ""}, {ansym::EstateName, ""}, {ansym::OwnerFirstName, ""}, {ansym::OwnerLastName, ""}});
}

void GANDocument::DeleteRBG() {
  Apply(*this, {{ansym::Rbg, 0}, {ansym::RBGCompanionChoice2RBG, 2}, {ansym::RbgReceivedDate, TJulian(kNoDate)}});
}

void GANDocument::DeleteBridge() { Apply(*this, {{ansym::BridgeAmt, 0.0}, {ansym::BridgeStartDate, TJulian(kNoDate)}}); }

void GANDocument::DeleteIntegration() {
  Apply(*this, {{ansym::IntegrationType, antc::ANINTEGRATION::None}, {ansym::IntegrationAge, 0}});
  // The amounts and ages are separate fields that the type alone does not clear, so each component
  // is reset as well.
  DeleteIntegCqpp();
  DeleteIntegOas();
  DeleteIntegOther();
}
void GANDocument::DeleteIntegCqpp() { Apply(*this, {{ansym::CqppAmt, 0.0}, {ansym::CqppAge, 0}}); }
void GANDocument::DeleteIntegOas() { Apply(*this, {{ansym::OasAmt, 0.0}, {ansym::OasAge, 0}}); }
void GANDocument::DeleteIntegOther() { Apply(*this, {{ansym::OtherAmt, 0.0}, {ansym::OtherAge, 0}}); }

void GANDocument::DeleteReduction() {
  Apply(*this, {{ansym::NewRed, antc::ANREDUCTIONS::None}, {ansym::ReductionPct, 0.0}, {ansym::ReductionAmt, 0.0},
                {ansym::Reduction, antc::ANREDUCTIONFORMS::Percentage}, {ansym::ReductionAsPercent, 1},
                {ansym::ReductionAsAmount, 0}});
  // Must come after the reset: the percentage is now 0, so the field returns to the full increase.
  // With 200 and an old fraction of 0.5 it would otherwise remain at 100.
  PokeDouble(ansym::IncreaseAmtAfterRed, (1 - PeekDouble(ansym::ReductionPct)) * PeekDouble(ansym::IncreasingAmt));
  UpdateGroupedReductionVariables();
}

void GANDocument::DeleteIncreasing() {
  Apply(*this, {{ansym::NewInc, antc::ANINCREASES::Level}, {ansym::IncreasingRate, 0.0},
                {ansym::FirstIncreaseDate, TJulian(kNoDate)}, {ansym::IncreasingAmt, 0.0}, {ansym::IncreaseAmtAfterRed, 0.0}});
  PolicyFeeDefault(nullptr);
  UpdateGroupedIncreasingVariables();
}

void GANDocument::DeleteTemporaryAnnuity() {
  // Besides clearing the term, this puts its form back to years and months, with the two flags set
  // to match.
  Apply(*this, {{ansym::TermAnnuityTermYears, 0}, {ansym::TermAnnuityTermMonths, 0}, {ansym::TermAnnuityTermYearsAge, 0},
                {ansym::TermType, antc::ANTERMTYPES::YearsAndMonths}, {ansym::TermGivenYearsMonths, 1},
                {ansym::TermGivenAge, 0}, {ansym::TermEndDateTemporaryAnnuity, TJulian(kNoDate)}});
}

void GANDocument::DeleteLumpsums() {
  // The rows live in the record and the flags in the document; both go, along with the cached
  // count, so that they agree. Without a record the fields and the count are still reset.
  if (GANRec* rec = GetAN()) rec->GetLumpSums()->Zap();
  Apply(*this, {{ansym::LumpSumCharge, 0.0}, {ansym::LumpSums, 0}, {ansym::LumpSumsOnly, 0}});
  m_iLumpSumCount = 0;
}

// ---- Guarantee slots

void GANDocument::DeleteGuarantee(int slot) {
  // slot runs from 0 to 3 and is not checked here.
  const Slot& s = kSlots[slot];
  // The first slot stays in use even when emptied, while the others are released.
  Apply(*this, {{s.summary, 0}, {s.inUse, slot == 0 ? 1 : 0}, {s.years, 0}, {s.months, 0},
                {s.kind, antc::ANGUARKINDS::Prime}, {s.age, 0}});
}
void GANDocument::DeleteGuarantee1() { DeleteGuarantee(0); }
void GANDocument::DeleteGuarantee2() { DeleteGuarantee(1); }
void GANDocument::DeleteGuarantee3() { DeleteGuarantee(2); }
void GANDocument::DeleteGuarantee4() { DeleteGuarantee(3); }
void GANDocument::DeleteGuarantees() {
  for (int slot = 0; slot < 4; ++slot) DeleteGuarantee(slot);
}

// A summary of 90 stands for a guarantee to age 90, so the age is set and the years are 0. Any
// other value is a number of years: 15 gives 15 years, 0 months and age 0. A 0 releases slots 1 to
// 3 but leaves slot 0 in use with no years. Months end at 0 in each case.
void GANDocument::UpdateGuarantee(int slot) {
  const Slot& s = kSlots[slot];
  const int summary = PeekInt(s.summary);
  if (summary == 90) {
    Apply(*this, {{s.inUse, 1}, {s.kind, antc::ANGUARKINDS::Prime}, {s.age, 90}, {s.years, 0}, {s.months, 0}});
  } else if (summary == 0 && slot > 0) {
    DeleteGuarantee(slot);
  } else {
    Apply(*this, {{s.inUse, 1}, {s.years, summary}, {s.months, 0}, {s.kind, antc::ANGUARKINDS::Prime}, {s.age, 0}});
  }
}
void GANDocument::UpdateGuarantee1() { UpdateGuarantee(0); }
void GANDocument::UpdateGuarantee2() { UpdateGuarantee(1); }
void GANDocument::UpdateGuarantee3() { UpdateGuarantee(2); }
void GANDocument::UpdateGuarantee4() { UpdateGuarantee(3); }
void GANDocument::UpdateGuarantees() {
  PokeInt(kSlots[0].inUse, 1);
  for (int slot = 0; slot < 4; ++slot) UpdateGuarantee(slot);
}

void GANDocument::CompressGuarantees() {
  // Indices count from 0, and the first slot is not a target. If only slot 1 is free, 2 moves to 1
  // and then 3 to 2; if 1 and 2 are both free, 3 moves straight to 1. Either way the order is kept
  // and no gap remains.
  const std::pair<int, int> moves[] = {{2, 1}, {3, 1}, {3, 2}};
  for (const auto& [from, to] : moves) {
    if (PeekInt(kSlots[to].inUse) || !PeekInt(kSlots[from].inUse)) continue;
    const Slot &a = kSlots[from], &b = kSlots[to];
    for (const auto& [src, dst] : {std::pair{a.summary, b.summary}, {a.inUse, b.inUse}, {a.years, b.years},
                                   {a.months, b.months}, {a.kind, b.kind}, {a.age, b.age}})
      PokeInt(dst, PeekInt(src));
    // Without this the guarantee would be in two slots and be counted twice.
    DeleteGuarantee(from);
  }
}

int GANDocument::GuaranteeCount() const {
  int count = 0;
  for (const Slot& s : kSlots) count += PeekInt(s.inUse) ? 1 : 0;
  return count;
}

// Returns the field id of the slot's in-use flag, not its index, and 0 when all four are taken.
int GANDocument::FindFreeGuarId() const {
  for (const Slot& s : kSlots)
    if (!PeekInt(s.inUse)) return s.inUse;
  return 0;
}
