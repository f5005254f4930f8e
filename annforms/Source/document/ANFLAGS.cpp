// Flags the document keeps of a proposal: immediate incomes, the lump sums, the lives' rejection flags; and the
// charges that follow them.
#include <cstdio>
#include <string>

#include "ANDOCUM.h"
#include "Dates.h"
#include "allsym.h"
#include "ansym.h"
#include "antc.h"

namespace {

// Each life of the set in turn, the set put back on its row afterwards.
template <typename Visit>
void EachLife(DMemRecSet& lives, Visit visit) {
  // Lets callers walk the shared lives without disturbing the current row. A visit that returns
  // false ends the walk early, and the row is restored in that case too.
  const long keep = lives.GetIndex();
  lives.Rewind();
  while (lives.Skip(1))
    if (!visit()) break;
  lives.Goto(keep);
}

}  // namespace

// Starts from true and looks for a counterexample: one income of any life that begins after the
// limit derived from the premium date makes the proposal not immediate. Without a proposal or
// without incomes it stays true.
void GANDocument::ExistenceOfImmediate() {
  GANRec* rec = GetAN();
  m_bImmediate = true;
  if (!rec) return;
  const long premium = PeekJulian(ansym::PremiumDate);
  const long limit = AdjustJulianByModPeriods(premium, 1, 1);
  DMemRecSet* lives = rec->GetLives();
  DMemRecSet incomes(LoadSymTable("ANPAYMNT"), nullptr);
  EachLife(*lives, [&] {
    GANRec::ReadSet(*lives, ansym::IncomeRows, incomes);
    incomes.Rewind();
    while (incomes.Skip(1))
      if (GANRec::AdjustIfFeb29(incomes.PeekJulian(ansym::AnnuityCommDate)) > limit) m_bImmediate = false;
    // Stops at the first life that has such an income, since later lives cannot change the answer.
    return m_bImmediate;
  });
}

// Counts the packed rows of each life rather than the combined set, so it does not need
// SetupQueries to have run.
void GANDocument::ExistenceOfLumpSums() {
  GANRec* rec = GetAN();
  m_iLumpSumCount = 0;
  if (!rec) return;
  DMemRecSet* lives = rec->GetLives();
  DMemRecSet lumps(LoadSymTable("ANLUMPSM"), nullptr);
  EachLife(*lives, [&] {
    GANRec::ReadSet(*lives, ansym::LumpSumRows, lumps);
    m_iLumpSumCount += static_cast<int>(lumps.GetRecordCount());
    return true;
  });
}

// A life is flagged when one of its lump sums has a double guarantee or one of its incomes has
// concurrent guarantees. The flag is rewritten for each life, so it also clears when the cause is
// gone.
void GANDocument::SetAQIRejectionFlag() {
  GANRec* rec = GetAN();
  if (!rec) return;
  DMemRecSet* lives = rec->GetLives();
  DMemRecSet lumps(LoadSymTable("ANLUMPSM"), nullptr), incomes(LoadSymTable("ANPAYMNT"), nullptr);
  EachLife(*lives, [&] {
    bool rejected = false;
    GANRec::ReadSet(*lives, ansym::LumpSumRows, lumps);
    lumps.Rewind();
    while (lumps.Skip(1)) rejected |= lumps.PeekInt(ansym::LifeContingency) == antc::ANCONTINGENCIES::DoubleGuarantee;
    GANRec::ReadSet(*lives, ansym::IncomeRows, incomes);
    incomes.Rewind();
    while (incomes.Skip(1)) rejected |= incomes.PeekInt(ansym::ConcurrentGuarantees) != 0;
    lives->PokeInt(ansym::BackOfficeRejectionFlagLife, rejected ? 1 : 0);
    lives->Flush();
    return true;
  });
  // The flags so far exist only in the unpacked lives; packing them once after the walk puts them
  // into the proposal record.
  GANRec::WriteSet(*rec, ansym::LivesRows, *lives);
}

void GANDocument::Vest_PreVestDefaults() {
  const int product = PeekInt(allsym::ProductType);
  // For products 8 to 10 the chosen timing text replaces the result of ExistenceOfImmediate. It is
  // compared with the control document's text, so both must have the same wording.
  if (product >= 8 && product <= 10) m_bImmediate = PeekString(ansym::AnnuityTimingText) == ControlText(allsym::Immediate);
  // Comes after the flag has been settled, for charges that depend on it.
  ResetVestPreVestCharges();
}

void GANDocument::ChargesDefault() {
  // With lump sums only there is no income to charge for, so the three charges are zeroed and the
  // defaults are skipped.
  if (PeekInt(ansym::LumpSumsOnly)) {
    for (int id : {ansym::AnnuityCharge, ansym::PreVestingCharge, ansym::VestingCharge}) PokeDouble(id, 0.0);
    return;
  }
  AnnuityChargeDefault(nullptr);
  Vest_PreVestDefaults();
}

// ---- Completeness checks before the comprehensive sheet closes

namespace {

// Message texts of the resources, by id.
enum Message : int {
  kNoLumpSum = 14108,
  kOneGuaranteeWithLumpSumSolve = 14109,
  kNoPremium = 14110,
  kTermCertainWithoutGuarantee = 14129,
  kOldWithoutGuarantee = 14136,
};

}  // namespace

// Appends to the messages and adds to the count without resetting them, so one pair of variables
// can run through several checks. With multiple premiums the kind of the single premium amount is
// ignored.
void GANDocument::CheckPremiums(std::string& messages, int& solveCount) {
  GANRec* rec = GetAN();
  if (PeekInt(ansym::MultiplePremiums) != 0) {
    if (rec && rec->GetPremiums()->GetRecordCount() == 0) messages += ControlText(kNoPremium);
  } else if (PeekInt(ansym::PremiumAmtType) == antc::ANAMOUNTKINDS::SolveFor) {
    solveCount += 1;
  }
}

// Each lump sum to be solved for counts, and so does the annuity: two such lump sums and a solved
// annuity add 3.
void GANDocument::CheckNonStruct(std::string& messages, int& solveCount) {
  GANRec* rec = GetAN();
  if (!rec) return;
  DMemRecSet* lumps = rec->GetLumpSums();
  bool lumpSolved = false;
  const long keep = lumps->GetIndex();
  lumps->Rewind();
  while (lumps->Skip(1))
    if (lumps->PeekInt(ansym::LumpSumAmtKind) == antc::ANAMOUNTKINDS::SolveFor) {
      solveCount += 1;
      lumpSolved = true;
    }
  lumps->Goto(keep);
  if (PeekInt(ansym::AnnuityAmtKind) == antc::ANAMOUNTKINDS::SolveFor) solveCount += 1;
  if ((PeekInt(ansym::LumpSumsOnly) != 0 || PeekInt(ansym::LumpSums) != 0) && lumps->GetRecordCount() == 0)
    messages += ControlText(kNoLumpSum);
  if (lumpSolved && GuaranteeCount() > 1) messages += ControlText(kOneGuaranteeWithLumpSumSolve);
  // The remaining checks concern proposals without a guarantee.
  if (GuaranteeCount() != 0) return;
  if (PeekInt(ansym::AnnuityType) == antc::ANANNUITYTYPES::TermCertain) {
    messages += ControlText(kTermCertainWithoutGuarantee);
    return;
  }
  const int source = PeekInt(ansym::Source);
  // Product 8 with source 7 or 8 is excused from the age check, as is head office.
  const bool exempt = PeekInt(allsym::ProductType) == 8 && (source == 7 || source == 8);
  if (!IsHeadOffice() && SingleOlderThan85(PeekJulian(ansym::PrimeBirthDate)) && !exempt) {
    const long last = GetLastPremiumDate();
    char text[512];
    // The control text serves as the format and must take four integers in this order: month, day,
    // year and the age limit. Text beyond the buffer is cut off.
    std::snprintf(text, sizeof text, ControlText(kOldWithoutGuarantee).c_str(), GetMonthNumFromJulian(last),
                  GetDayFromJulian(last), GetYearFromJulian(last), 85);
    messages += text;
  }
}
