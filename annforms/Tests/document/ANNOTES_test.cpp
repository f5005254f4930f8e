// The footnote numbers of a structured settlement's payments: which payments share a number.
#include <functional>
#include <vector>

#include "ANFixture.h"

namespace {

using Payment = std::function<void(DRecSet&)>;

// Numbers the footnotes of a structured settlement and checks which payments share one. Each
// payment is a function that edits an income row; Settlement applies these over neutral defaults
// and stores the rows inside a single life. The document then builds its notes, and Notes reads
// the numbers back, four slots to a payment.
class ANNotes : public ANFolder {
 protected:
  // A structured settlement of one set of lives with the payments given.
  GANDocument* Settlement(const std::vector<Payment>& payments) {
    GANDocument* doc = NewProposal(11);
    GANRec* rec = doc->GetAN();
    DMemRecSet* lives = rec->GetLives();
    lives->Zap();
    lives->Append();
    // The life gets its defaults first, because the income defaults below take the life as input.
    rec->SetupLifeDefaults(*lives);
    DMemRecSet incomes(LoadSymTable("ANPAYMNT"), nullptr);
    for (const Payment& p : payments) {
      incomes.Append();
      rec->SetupAnnuityIncomeDefaults(incomes, *lives);
      // Guarantee, refund and group fields are zeroed so that a note comes from what the payment
      // itself sets, not from a default.
      for (int field : {ansym::GuarPeriodYears1, ansym::GuarPeriodMonths1, ansym::InstallmentRefund,
                        ansym::ConcurrentGuarantees, ansym::IncreaseGroup, ansym::ReductionGroup})
        incomes.PokeInt(field, 0);
      // Applied after the defaults and the zeros, so that the payment's own values stand.
      p(incomes);
      incomes.Flush();
    }
    GANRec::WriteSet(*lives, ansym::IncomeRows, incomes);
    lives->Flush();
    return doc;
  }
  // Returns the slots in payment order, so two payments give eight numbers, with 0 for an unused
  // slot. Without a vector the list is empty and the comparison fails.
  static std::vector<int> Notes(GANDocument* doc, size_t payments) {
    HVector v = doc->PeekVector(ansym::Footnotes1);
    std::vector<int> out;
    const long base = doc->PeekJulian(ansym::EffectiveDate);
    for (size_t i = 0; v && i < 4 * payments; ++i)
      out.push_back(static_cast<int>(VecGetValP(v, base, 1, static_cast<int>(i))));
    return out;
  }
};

// The value is captured by copy, because the function returned is called after this one has ended.
Payment Certain(int dg) {
  return [dg](DRecSet& p) {
    p.PokeInt(ansym::AnnuityType, antc::ANANNUITYTYPES::TermCertain);
    p.PokeInt(ansym::ConcurrentGuarantees, dg);
  };
}
Payment Guaranteed(int type) {
  return [type](DRecSet& p) {
    p.PokeInt(ansym::AnnuityType, type);
    p.PokeInt(ansym::GuarPeriodYears1, 10);
  };
}
Payment FullCpi() {
  return [](DRecSet& p) {
    p.PokeInt(ansym::AnnuityType, antc::ANANNUITYTYPES::SingleLife);
    p.PokeInt(ansym::NewInc, antc::ANINCREASES::FullCPIImmediate);
    p.PokeInt(ansym::IncreaseGroup, 2);
    p.PokeInt(ansym::GroupedIncreaseFlag, 2);
    p.PokeInt(ansym::GroupedIncreaseFlag2, 2);
  };
}

TEST_F(ANNotes, PaymentsShareANumberOnlyWhenTheirNoteIsTheSame) {
  // Equal numbers mean a shared note. Two guaranteed single lives both have 1, two guaranteed
  // temporary ones have 1 and 2, and each full CPI payment carries the same pair, 1 and 2.
  const struct {
    const char* name;
    std::vector<Payment> payments;
    std::vector<int> notes;
  } cases[] = {
      {"term certain with and without DG", {Certain(1), Certain(0)}, {1, 0, 0, 0, 2, 0, 0, 0}},
      {"term certain, both with DG", {Certain(1), Certain(1)}, {1, 0, 0, 0, 1, 0, 0, 0}},
      {"two guaranteed single lives", {Guaranteed(1), Guaranteed(1)}, {1, 0, 0, 0, 1, 0, 0, 0}},
      {"two guaranteed temporary single lives", {Guaranteed(4), Guaranteed(4)}, {1, 0, 0, 0, 2, 0, 0, 0}},
      {"three full CPI increases", {FullCpi(), FullCpi(), FullCpi()}, {1, 2, 0, 0, 1, 2, 0, 0, 1, 2, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GANDocument* doc = Settlement(c.payments);
    // The CPI defaults are set before the notes are built, the order in which the full CPI case
    // gets its two notes.
    doc->SetCPITableDefaults();
    doc->BuildNotesListe();
    EXPECT_EQ(Notes(doc, c.payments.size()), c.notes);
    EXPECT_EQ(doc->PeekInt(ansym::CpiFullNote), std::string(c.name) == "three full CPI increases" ? 1 : 0);
  }
}

}  // namespace
