// The footnote numbers of a structured settlement's report: per set of lives, up to four numbers per income
// payment; payments that need the same footnote share its number.
#include <array>

#include "ANDOCUM.h"
#include "DRecSet.h"
#include "Dates.h"
#include "allsym.h"
#include "ansym.h"
#include "antc.h"

namespace {

// Gives each income payment its footnote numbers, one set of lives at a time. Read condenses an
// income row into a Payment whose flags tell which kinds of note it needs, plus the values that
// decide about sharing. Number then goes through the kinds in ascending order with a counter that
// starts again for each set of lives. The numbers end up in one vector per set, four places per
// payment, stored in the Footnotes fields. Reading a set and numbering it must stay in this order,
// since sharing looks ahead to later payments.
constexpr int kKinds = 18;
constexpr int kSlots = 4;

// Values not needed by a payment's kinds keep their zeros, so two payments that both lack one
// compare equal on it.
struct Payment {
  std::array<int, kKinds> flag{};  // 0 not wanted, 1 wanted, 2 numbered
  int type = 0, ir = 0, lcr = 0, dg = 0, guarOrIr = 0, subKind = 0, reductionGroup = 0;
  double increase = 0.0, reduction = 0.0;
  long increaseDate = 0;
  std::array<int, kSlots> numbers{};

  // Numbers start at 1, so 0 marks a free slot, and a number beyond the fourth is dropped. Read
  // asks for at most three: one from kinds 0 to 4, one from 5 to 9 and one from 10 to 17.
  void Add(int n) {
    for (int& slot : numbers)
      if (slot == 0) {
        slot = n;
        return;
      }
  }
  // Doubles are compared exactly. Payments whose increase group is not 1 all hold zeros here and
  // match each other.
  bool SameIncrease(const Payment& q) const {
    return increase == q.increase && subKind == q.subKind && increaseDate == q.increaseDate;
  }
};

bool SingleType(int t) { return t == antc::ANANNUITYTYPES::SingleLife || t == antc::ANANNUITYTYPES::TemporarySingleLife; }
bool JointType(int t) { return t == antc::ANANNUITYTYPES::JointLife || t == antc::ANANNUITYTYPES::TemporaryJointLife; }

Payment Read(DRecSet& row) {
  Payment p;
  const int type = row.PeekInt(ansym::AnnuityType);
  const int ir = row.PeekInt(ansym::InstallmentRefund), lcr = row.PeekInt(ansym::LifeCashRefund);
  const int dg = row.PeekInt(ansym::ConcurrentGuarantees);
  // An installment refund counts as a guarantee even when the guarantee period is 0.
  const bool g = row.PeekInt(ansym::GuarPeriodYears1) != 0 || row.PeekInt(ansym::GuarPeriodMonths1) != 0 || ir != 0;
  const int redGroup = row.PeekInt(ansym::ReductionGroup);
  const bool redFlag = row.PeekInt(ansym::ReductionGuarFlag) == 1;
  const bool percent = row.PeekInt(ansym::Reduction) == 1;
  const double pct = row.PeekDouble(ansym::ReductionPct), amount = row.PeekDouble(ansym::ReductionAmt);
  const int incGroup = row.PeekInt(ansym::IncreaseGroup);
  const int f1 = row.PeekInt(ansym::GroupedIncreaseFlag), f2 = row.PeekInt(ansym::GroupedIncreaseFlag2);
  p.reductionGroup = redGroup;
  auto want = [&p](int kind) { p.flag[kind] = 1; };
  auto typeIr = [&] { p.type = type; p.ir = ir; };
  auto lives = [&](bool withLcr) { typeIr(); p.dg = dg; if (withLcr) p.lcr = lcr; };
  // A joint payment in reduction group 2 gets neither plain joint note unless its percentage is
  // exactly 1.0; the reduction kinds below take over.
  const bool jointException = redGroup == 2 && pct != 1.0;
  if (type == antc::ANANNUITYTYPES::TermCertain) { want(0); p.dg = dg; }
  if (SingleType(type) && g) { want(1); lives(true); }
  if (JointType(type) && g && !jointException) { want(2); lives(false); }
  if (SingleType(type) && !g) { want(3); lives(true); }
  if (JointType(type) && !g && !jointException) { want(4); lives(false); }
  if (incGroup == 1) {
    want(5);
    // Unit 2 means the increase is an amount; any other unit takes the rate.
    p.increase = row.PeekInt(ansym::IncreaseUnit) == 2 ? row.PeekDouble(ansym::IncreasingAmt) : row.PeekDouble(ansym::IncreasingRate);
    p.subKind = row.PeekInt(ansym::IncreaseSubKind);
    p.increaseDate = row.PeekJulian(ansym::FirstIncreaseDate);
  }
  if (incGroup == 2) {
    if (f1 == 2 && f2 == 1) want(6);
    if (f1 == 2 && f2 == 2) want(7);
    if (f1 == 1 && f2 == 1) want(8);
    if (f1 == 1 && f2 == 2) want(9);
  }
  auto reduction = [&](int kind, double value, bool withGuarantee) {
    want(kind);
    p.reduction = value;
    typeIr();
    // Only reduction group 2 records whether there is a guarantee, so in group 3 this does not
    // keep payments from sharing.
    if (withGuarantee) p.guarOrIr = g ? 1 : 0;
  };
  const bool pctOpen = pct != 0.0 && pct != 1.0;
  // Kinds 10 to 13 are for payments with the guarantee flag, 14 to 17 the same four without it.
  // Group 2 by amount without the flag is 14 + 3 = 17.
  const int base = redFlag ? 10 : 14;
  if (redGroup == 3 && percent) reduction(base, pct, false);
  if (redGroup == 3 && !percent) reduction(base + 1, amount, false);
  if (redGroup == 2 && percent && pctOpen) reduction(base + 2, pct, true);
  if (redGroup == 2 && !percent && pct != 1.0) reduction(base + 3, amount, true);
  return p;
}

// One note kind numbered over the payments: each payment still wanting it takes the next number, and the later
// ones that `share` with it take the same.
template <size_t N, typename Share>
void Number(std::array<Payment, N>& pays, int count, int kind, int& n, Share share) {
  // If payments 1, 2 and 3 want a kind and 1 and 3 share, 1 and 3 get number 1 and payment 2 gets
  // number 2. The flag value 2 keeps payment 3 from being numbered again, and n carries on into
  // the next kind.
  for (int a = 0; a < count; ++a) {
    Payment& p = pays[a];
    if (p.flag[kind] != 1) continue;
    p.Add(++n);
    p.flag[kind] = 2;
    for (int b = a + 1; b < count; ++b) {
      Payment& q = pays[b];
      if (q.flag[kind] == 1 && share(p, q)) {
        q.Add(n);
        q.flag[kind] = 2;
      }
    }
  }
}

}  // namespace

void GANDocument::BuildNotesListe() {
  GANRec* rec = GetAN();
  if (!rec) return;
  DMemRecSet* lives = rec->GetLives();
  // The loop moves the cursor of the shared record set, so its position is kept here and restored
  // at the end.
  const long keep = lives->GetIndex();
  DMemRecSet incomes(LoadSymTable("ANPAYMNT"), nullptr);
  const long base = PeekJulian(ansym::EffectiveDate);
  lives->Rewind();
  for (int l = 1; l <= GANRec::kMaxLives && lives->Skip(1); ++l) {
    std::array<Payment, GANRec::kMaxIncomes> pays{};
    int count = 0;
    bool full = false, partial = false;
    GANRec::ReadSet(*lives, ansym::IncomeRows, incomes);
    incomes.Rewind();
    while (count < GANRec::kMaxIncomes && incomes.Skip(1)) {
      pays[count++] = Read(incomes);
      const int inc = incomes.PeekInt(ansym::NewInc);
      full |= inc == antc::ANINCREASES::FullCPIImmediate || inc == antc::ANINCREASES::FullCPIDeferred;
      partial |= inc == antc::ANINCREASES::PartialCPIImmediate || inc == antc::ANINCREASES::PartialCPIDeferred;
    }
    int n = 0;
    Number(pays, count, 0, n, [](const Payment& p, const Payment& q) { return p.dg == q.dg; });
    for (int kind = 1; kind <= 4; ++kind)
      Number(pays, count, kind, n, [](const Payment& p, const Payment& q) {
        // Sharing needs type 1 or 2; a payment of another type takes a number of its own in these
        // kinds.
        return (p.type == 1 || p.type == 2) && q.type == p.type && q.lcr == p.lcr && q.ir == p.ir && q.dg == p.dg &&
               q.reductionGroup == p.reductionGroup;
      });
    Number(pays, count, 5, n, [](const Payment& p, const Payment& q) { return p.SameIncrease(q); });
    for (int kind = 6; kind <= 9; ++kind) Number(pays, count, kind, n, [](const Payment&, const Payment&) { return true; });
    for (int kind = 10; kind <= 17; ++kind)
      Number(pays, count, kind, n, [](const Payment& p, const Payment& q) {
        return p.reduction == q.reduction && p.type == q.type && p.ir == q.ir && p.dg == q.dg &&
               p.guarOrIr == q.guarOrIr && p.SameIncrease(q);
      });
    HVector list = VecCreate(2, 0, 0);
    VecLLSetBaseDate(list, base);
    // The dates serve only as positions: place i sits i periods after the effective date. The
    // second payment's first number is therefore at i = 4, and the reader must use the same four
    // places per payment.
    for (int i = 0; i < count * kSlots; ++i)
      VecSetValD(list, AdjustJulianByModPeriods(base, i, 1), pays[i / kSlots].numbers[i % kSlots], 0);
    // Relies on the Footnotes field ids being consecutive, one for each set of lives.
    PokeVector(ansym::Footnotes1 + (l - 1), list);
    VecDestroy(list);
    // One payment in one set of lives is enough to turn on the note for the whole document.
    if (full) PokeInt(ansym::CpiFullNote, 1);
    if (partial) PokeInt(ansym::CpiPartialNote, 1);
  }
  lives->Goto(keep);
}
