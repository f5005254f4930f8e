// The dated payment schedule of a final quotation: per set of lives and income payment with a guarantee and an
// increase of group 1, the start and end dates of each guarantee year and the engine's yearly amounts.
#include <algorithm>

#include "ANDOCUM.h"
#include "ClipBuffer.h"
#include "DRecSet.h"
#include "Dates.h"
#include "allsym.h"
#include "ansym.h"

namespace {

constexpr int kLivesSets = GANRec::kMaxLives;
constexpr int kPayments = GANRec::kMaxIncomes;

bool InFamily(int lives, int payment) { return lives >= 1 && lives <= kLivesSets && payment >= 1 && payment <= kPayments; }
int Member(int base, int lives, int payment) { return base + 10 * (lives - 1) + (payment - 1); }

// The engine's yearly rows of a payment's schedule: the first payment of each year, then each year's total. Its
// year count covers the guarantee months, a whole extra year when the months part is 0.
int EngineYears(int years, int months) {
  const int placed = std::clamp(years * 12 + (months < 1 ? 12 : months), 0, 1465);
  return std::min((placed + 11) / 12, 1465 / 12 + 1);
}

}  // namespace

void GANDocument::BuildSchedule(DRecSet* results) {
  GANRec* rec = GetAN();
  if (!rec) return;
  const int product = PeekInt(allsym::ProductType);
  DMemRecSet* lives = rec->GetLives();
  const long keep = lives->GetIndex();
  DMemRecSet payments(LoadSymTable("ANPAYMNT"), nullptr);
  lives->Rewind();
  for (int l = 1; lives->Skip(1); ++l) {
    GANRec::CopyCurrent(*lives, *rec->GetTmpLife());
    GANRec::ReadSet(*lives, ansym::IncomeRows, payments);
    payments.Rewind();
    for (int p = 1; payments.Skip(1); ++p) {
      const int frequency = payments.PeekInt(ansym::Frequency);
      const long start = payments.PeekJulian(ansym::AnnuityCommDate);
      const int years = product == 11 ? payments.PeekInt(ansym::GuarPeriodYears1) : PeekInt(ansym::GuarResultYears1);
      const int months = product == 11 ? payments.PeekInt(ansym::GuarPeriodMonths1) : PeekInt(ansym::GuarResultMonths1);
      if ((years == 0 && months == 0) || payments.PeekInt(ansym::IncreaseGroup) != 1) continue;
      SetupAnnuitySchedule(start, frequency, years, months, l, p);
      CalcAnnuityPerAnnum(frequency, years, months, l, p, results);
    }
  }
  lives->Goto(keep);
}

void GANDocument::SetupAnnuitySchedule(long commencementDate, int frequency, int years, int months, int lives,
                                       int payment) {
  const long base = AdjustJulianByModPeriods(commencementDate, -1, 1);
  HVector starts = VecCreate(2, 0, 0), ends = VecCreate(2, 0, 0);
  VecLLSetBaseDate(starts, base);
  VecLLSetBaseDate(ends, base);
  long d = commencementDate;
  for (int y = 1; y <= years; ++y) {
    VecSetValD(ends, CalcEndDate(d, frequency, 1, 0), y, 0);
    VecSetValD(starts, d, y, 0);
    d = AdjustJulianByModPeriods(d, 1, 1);
  }
  int count = years;
  if (months != 0) {
    VecSetValD(ends, CalcEndDate(commencementDate, frequency, years, months), years + 1, 0);
    VecSetValD(starts, d, years + 1, 0);
    count = years + 1;
  }
  if (InFamily(lives, payment)) {
    PokeInt(Member(ansym::GuarYearCountL1P1, lives, payment), count);
    PokeVector(Member(ansym::GuarYearStartL1P1, lives, payment), starts);
    PokeVector(Member(ansym::GuarYearEndL1P1, lives, payment), ends);
  }
  VecDestroy(starts);
  VecDestroy(ends);
}

void GANDocument::CalcAnnuityPerAnnum(int frequency, int years, int months, int lives, int payment, DRecSet* results) {
  (void)frequency;
  if (!InFamily(lives, payment)) return;
  const int n = years + (months != 0 ? 1 : 0);
  HVector perAnnum = VecCreate(2, 0, 0);
  HVector engine = nullptr;
  if (results) {
    const long keep = results->GetIndex();
    results->Rewind();
    if (results->Skip(1)) engine = results->PeekVector(Member(ansym::EnginePaymentL1P1, lives, payment));
    results->Goto(keep);
  }
  HVCustomKit kit;
  kit.target = perAnnum;
  kit.source = engine;
  kit.years = n;
  kit.partialMonths = months;
  kit.inPartialYear = EngineYears(years, months);
  AdaptVectorFrequency(&kit);
  PokeVector(Member(ansym::PerAnnumL1P1, lives, payment), perAnnum);
  VecDestroy(perAnnum);
}

void GANDocument::AdaptVectorFrequency(HVCustomKit* kit) {
  // The source holds the engine's first payments of its years, then their totals: the totals of the n guarantee
  // years are copied into places 0 to n - 1 (the engine's year count is kept in inPartialYear, else n).
  if (!kit || !kit->target || !kit->source) return;
  const int first = kit->inPartialYear > 0 ? kit->inPartialYear : kit->years;
  const int available = VecLLGetPhyCountUsed(kit->source);
  for (int i = 0; i < kit->years; ++i)
    VecLLSetValI(kit->target, i, first + i < available ? VecLLGetValI(kit->source, first + i) : 0.0);
}
