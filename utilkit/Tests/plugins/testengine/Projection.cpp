// The test engine's yearly account-value projection.
#include "Projection.h"

#include <algorithm>

#include "Dates.h"
#include "TestEngine.h"

namespace testengine {

namespace {

// Bounds the loop when the end date is very far off; the last date is then the anniversary after
// year 120.
constexpr int kMaxYears = 120;

// A missing vector and a day without a value both count as zero, so VEC_NO_VALUE never enters the
// arithmetic.
double At(HVector v, LONG day) {
  if (!v) return 0.0;
  const double x = VecGetValD(v, day);
  return x == VEC_NO_VALUE ? 0.0 : x;
}

// An annual vector of one value per policy year from the projection's start.
HVector Annual(LONG start, const std::vector<Year>& years, double Year::*field, double sign, LPCSTR heading) {
  const INT n = static_cast<INT>(years.size());
  // The guard keeps years[0] from being read when nothing was projected. A sign of -1 turns an
  // account value of -50 into a deficiency of 50.
  const double initial = n > 0 ? sign * (years[0].*field) : 0.0;
  HVector v = VecLLAlloc(VEC_PERIODIC, 1, n, initial, start, 0, 0, 2, 0, 2, 0, 0, heading, 0);
  if (!v) return nullptr;
  for (INT i = 0; i < n; ++i) VecLLSetValI(v, i, sign * (years[i].*field));
  return v;
}

}  // namespace

// The handles have this one owner; copying is deleted in the class so that two results can't
// destroy the same vectors.
Result::~Result() {
  for (HVector v : vectors_) VecDestroy(v);
}

// Call it once, after first and years are filled, because it overwrites the handles without
// destroying earlier ones.
void Result::MakeVectors() {
  struct Made {
    int item;
    double Year::*field;
    double sign;
    LPCSTR heading;
  };
  // Items 3 and 11, like 9 and 12, read the same field but get separate vectors, so the destructor
  // frees each handle once.
  static const Made kMade[] = {
      {3, &Year::premium, 1, "Premiums"},      {4, &Year::death, 1, "Death Benefit"},
      {8, &Year::value, 1, "Account Value"},   {9, &Year::withdrawal, 1, "Withdrawals"},
      {10, &Year::cash, 1, "Cash Value"},      {11, &Year::premium, 1, "Deposits"},
      {12, &Year::withdrawal, 1, "Withdrawals"}, {14, &Year::charge, 1, "Charges"},
      {15, &Year::value, -1, "Deficiency"},    {24, &Year::interest, 1, "Interest Credited"},
  };
  for (const Made& m : kMade) vectors_[m.item] = Annual(first, years, m.field, m.sign, m.heading);
  // Death benefit paid: the larger of the benefit and the value.
  std::vector<Year> paid = years;
  // Works on a copy, so the years themselves keep the benefit as it was read. A benefit of 100000
  // with a value of 120000 pays 120000.
  for (Year& y : paid) y.death = std::max(y.death, y.value);
  vectors_[25] = Annual(first, paid, &Year::death, 1, "Death Benefit Paid");
}

// Returns a result even when a date is missing or the end is not after the start; it then has no
// years.
std::unique_ptr<Result> Project(const Inputs& in) {
  auto r = std::make_unique<Result>();
  r->first = in.start;
  r->last = in.start;
  r->load = in.load;
  if (in.start != VEC_NO_DATE && in.end != VEC_NO_DATE) {
    double value = in.initial;
    for (int y = 0; y < kMaxYears; ++y) {
      // Counts from the start and not from the previous anniversary, so a day adjusted in one year
      // can't carry over into the next.
      const LONG day = AdjustJulianByModPeriods(in.start, y, 1);
      // From 1 January 2020, an end of 1 January 2022 gives two years and an end of 2 January 2022
      // gives three.
      if (day >= in.end) break;
      Year yr{};
      yr.date = day;
      yr.premium = At(in.premium, day);
      yr.withdrawal = At(in.withdrawal, day);
      yr.death = At(in.death, day);
      const double rate = At(in.interest, day);
      // A flat charge of 50 with a benefit of 100000 at 2 per mille comes to 250.
      yr.charge = in.charge + yr.death * in.costPerMille / 1000.0;
      const double available = value + yr.premium * (1.0 - in.load / 100.0);
      // Compares before the year's charge is taken, so a charge alone can't set this date. Only
      // the first such year is kept.
      if (yr.withdrawal > 0 && yr.withdrawal > available && r->withdrawalTooLarge == VEC_NO_DATE)
        r->withdrawalTooLarge = day;
      const double base = available - yr.withdrawal - yr.charge;
      // A negative base bears interest too: -100 at 5 percent ends the year at -105.
      yr.interest = base * rate / 100.0;
      value = base + yr.interest;
      yr.value = value;
      // The deduction shrinks by one point a year: 1000 gives 900 when y is 0, 930 when y is 3,
      // and the full value from y = 10.
      yr.cash = std::max(0.0, value * (1.0 - std::max(0, 10 - y) / 100.0));
      if (value < 0 && r->lapse == VEC_NO_DATE) {
        // The value is negative at the end of year y, so the lapse is dated on the next
        // anniversary and lapseYear counts from 1.
        r->lapse = AdjustJulianByModPeriods(in.start, y + 1, 1);
        r->lapseYear = y + 1;
        r->lapseValue = value;
      }
      r->years.push_back(yr);
    }
    // Uses the number of years projected, not the end date, so a run that stops inside a year ends
    // on the anniversary after it.
    r->last = AdjustJulianByModPeriods(in.start, static_cast<LONG>(r->years.size()), 1);
  }
  r->MakeVectors();
  return r;
}

// An unknown item keeps kind 0 and gets a null vector. Vectors in the answer still belong to the
// result.
ItemValue Item(const Result& r, int item, LPCSTR planName) {
  ItemValue v;
  for (const TeItem& t : kTeItems)
    if (t.item == item) v.kind = t.kind;
  const bool any = !r.years.empty();
  double premiums = 0, charges = 0;
  for (const Year& y : r.years) {
    premiums += y.premium;
    charges += y.charge;
  }
  switch (item) {
    case 1: v.date = r.first; break;
    case 2: v.date = r.last; break;
    case 5: v.real = any ? r.years[0].premium : 0; break;
    case 6: v.real = premiums; break;
    case 7: v.real = any ? r.years.back().value : 0; break;
    case 13: v.real = charges; break;
    case 16: v.integer = r.lapse != VEC_NO_DATE; break;
    case 17: v.integer = r.withdrawalTooLarge != VEC_NO_DATE; break;
    case 18: v.integer = any && r.years.back().value < 0; break;
    case 19: v.date = r.lapse; break;
    case 20: v.real = any ? r.years[0].charge : 0; break;
    // A first charge of 250 and a premium of 1000 at 5 percent load give 300.
    case 21: v.real = any ? r.years[0].charge + r.years[0].premium * r.load / 100.0 : 0; break;
    case 22: v.real = any ? r.years[0].value : 0; break;
    case 23: v.integer = r.goal; break;
    case 26: v.integer = r.resultSet; break;
    case 27: v.integer = r.caseNumber; break;
    case 28: v.text = planName; break;
    default: v.vector = r.vector(item); break;
  }
  return v;
}

void WriteResult(HDIDU store, Result& r, LONG userId, LPCSTR planName) {
  HSCINSTANCE inst = SERFIO_NewSCInstance(store, TE_SC_RESULT);
  // Without an instance the result's userId stays as it was, so it is set only for a result that
  // has a record in the store.
  if (!inst) return;
  DIDU_UserIDSet(inst, userId);
  r.userId = userId;
  for (const TeItem& t : kTeItems) {
    // Items without a keyword, the goal flag and the plan name, are not stored, which is why the
    // switch needs no text case.
    if (t.keyword == 0) continue;
    const ItemValue v = Item(r, t.item, planName);
    switch (t.kind) {
      case 'd': SERFIO_PutJulian(inst, t.keyword, v.date); break;
      case 'v': SERFIO_PutVector(inst, t.keyword, v.vector); break;
      case 'r': SERFIO_PutRealNum(inst, t.keyword, v.real); break;
      case 'b': SERFIO_PutBoolType(inst, t.keyword, v.integer); break;
      case 'i': SERFIO_PutInteger(inst, t.keyword, v.integer); break;
      default: break;
    }
  }
  SERFIO_PutBoolType(inst, TE_KW_LAPSED_TOO, Item(r, 16, planName).integer);
}

}  // namespace testengine
