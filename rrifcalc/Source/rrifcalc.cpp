// The projection run: the event calendar, fund growth and renewal, ages and the order of the steps at each event.
#include "rrifcalc.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "Rounding.h"

using rrif::centsDown;

CFundDetail::CFundDetail() = default;

CEvent::CEvent() = default;

// The event owns its fund details. The funds they point to belong to the input and are left alone.
CEvent::~CEvent() {
  for (CFundDetail* d : fundDetails) delete d;
}

// Starts the next event from the state this one ended in, so its value before payment is what was
// left after this one. Growth is added later by UpdateFundValues. The caller owns the result.
CEvent* CEvent::CreateNextEvent(const CJulian29& nextDate, bool eoy, bool payment, bool maturity) const {
  auto next = std::make_unique<CEvent>();
  next->date = nextDate;
  next->isEOY = eoy;
  next->isPayment = payment;
  next->isMaturity = maturity;
  next->age = age;
  next->ageAtYearStart = ageAtYearStart;
  next->valBefPay = valAftPay;
  next->valAftPay = valAftPay;
  next->gain = gain;
  next->annualGain = annualGain;
  next->minimum = minimum;
  next->maximum = maximum;
  next->ageMinMax = ageMinMax;
  next->annualGross = annualGross;
  next->annualNet = annualNet;
  next->annualTax = annualTax;
  next->paymentGross = paymentGross;
  next->paymentNet = paymentNet;
  next->nbPayments = nbPayments;
  next->nbFunds = nbFunds;
  next->CopyFundDetails(*this);
  return next.release();
}

void CEvent::CopyFundDetails(const CEvent& previous) {
  // With the room reserved, push_back can't fail after a detail has been released from its
  // pointer, so none is leaked.
  fundDetails.reserve(fundDetails.size() + previous.fundDetails.size());
  for (const CFundDetail* p : previous.fundDetails) {
    auto d = std::make_unique<CFundDetail>();
    d->fund = p->fund;
    d->rate = p->rate;
    d->maturity = p->maturity;
    d->previousMaturity = p->previousMaturity;
    d->isEarlyDepletion = p->isEarlyDepletion;
    d->annualPayment = p->annualPayment;
    // The payment belongs to a single event and starts at 0, while the year's payments and the
    // early depletion flag run on.
    d->payment = 0;
    d->valBefPay = p->valAftPay;
    d->valAftPay = p->valAftPay;
    fundDetails.push_back(d.release());
  }
}

// The details keep pointers into this list, so it must outlive the events and must not change
// while they exist. The event's date has to be set before, as it serves as the first previous
// maturity.
void CEvent::CreateFundDetails(const std::vector<NRRIF::CFund>& funds, double rateShift) {
  fundDetails.reserve(fundDetails.size() + funds.size());
  for (const NRRIF::CFund& f : funds) {
    auto d = std::make_unique<CFundDetail>();
    d->fund = &f;
    d->maturity = f.initialMaturity;
    d->previousMaturity = date;
    double rate = f.initialRate + rateShift;
    // A shift can't push a rate below 0: 0.02 shifted by -0.03 gives 0.
    d->rate = rate > 0 ? rate : 0;
    d->isEarlyDepletion = false;
    d->valBefPay = f.initialValue;
    d->valAftPay = f.initialValue;
    d->payment = 0;
    d->annualPayment = 0;
    fundDetails.push_back(d.release());
  }
}

Crrifcalc::Crrifcalc(const NRRIF::CRRIF& in, const std::string& ratesFolder) : input(in), data(ratesFolder) {}

Crrifcalc::~Crrifcalc() { ClearResults(); }

void Crrifcalc::ClearResults() {
  for (CEvent* e : results) delete e;
  results.clear();
  // current may point at the last stored event, which has just been deleted.
  current = nullptr;
}

// Runs event by event: grow the funds, renew those that mature, set next year's limits, pay, store
// the event, then look for the next date. It ends when that date lies past the last one allowed or
// no fund has money left.
void Crrifcalc::Calc(double shift) {
  rateShift = shift;
  current = nullptr;
  // The event being built belongs to the run until it joins the results.
  std::unique_ptr<CEvent> building;
  try {
    SetInitialValues();
    // SetInitialValues hands over the first event without an owner; from here on it is freed if a
    // step throws.
    building.reset(current);
    for (;;) {
      CEvent& e = *current;
      // The previous event was a December 31, so the new year is opened before any growth is
      // booked. The limits worked out at that year end take effect, and the annual totals restart
      // at 0. The number of payments has to be known before the amount of one.
      if (afterYearEnd) {
        ++e.age;
        ++e.ageAtYearStart;
        ++e.ageMinMax;
        e.minimum = minForYear;
        e.maximum = maxForYear;
        yearStartValue = e.valAftPay;
        paymentsInYear = CalcNumberOfPayments();
        paymentPerPeriod = CalcPayment(e.minimum, e.maximum);
        e.nbPayments = 0;
        e.annualGross = e.annualNet = e.annualTax = e.annualGain = 0;
        for (CFundDetail* d : e.fundDetails) d->annualPayment = 0;
      }
      UpdateFundValues();
      // A renewal follows the growth, so the days up to the maturity date still earn the old rate.
      if (e.isMaturity) UpdateMaturityDate();
      if (e.isEOY) {
        // The minimum comes first because CalcMax reads it. Both are for next year, and a payment
        // on this same day still uses the ending year's amount.
        minForYear = CalcMin(e.valBefPay);
        maxForYear = CalcMax();
      }
      if (e.isPayment) {
        MakePayment();
        CalcNextPaymentDate();
      }
      results.push_back(building.release());
      // Must be set before the next date is sought, which starts from it. UpdateFundValues also
      // counts its days from here.
      lastEventDate = e.date;
      bool eoy = false, payment = false, maturity = false;
      CJulian29 next = CalcNextEventDate(true, eoy, payment, maturity);
      if (next > lastVuvedezaviduDate || e.nbFunds == 0) break;
      // A fund maturing or a payment falling before the last event would never end the run.
      if (!(next > e.date)) throw "Crrifcalc::Calc() failed, an event date before the previous event";
      afterYearEnd = e.isEOY;
      building.reset(e.CreateNextEvent(next, eoy, payment, maturity));
      current = building.get();
    }
  } catch (...) {
    // A failure while the first event was being set up would otherwise leave the flag on. current
    // goes back to the last stored event, since the unfinished one is about to be freed.
    initializing = false;
    current = results.empty() ? nullptr : results.back();
    throw;
  }
}

// Checks the input and prepares everything the first event needs. The order matters: the plan data
// feeds the CANSIM rate, and that rate feeds the first event's maximum. On return current points
// to an event the caller has to take over.
void Crrifcalc::SetInitialValues() {
  initializing = true;
  if (input.plan < NRRIF::EPlan_RRIF || input.plan > NRRIF::EPlan_LRIF) throw "Crrifcalc::Calc() failed, unknown plan";
  if (input.frequency < NRRIF::EFreq_Annual || input.frequency > NRRIF::EFreq_Monthly)
    throw "Crrifcalc::Calc() failed, unknown frequency";
  if (input.depletion == 4) {
    // Each share is a fraction of the payment; together they never pay out more than the payment.
    double shares = 0;
    for (const NRRIF::CFund& f : input.funds) {
      if (!(f.depletionRate >= 0 && f.depletionRate <= 1))
        throw "Crrifcalc::Calc() failed, a withdrawal share outside 0 to 100 %";
      shares += f.depletionRate;
    }
    // Rounded to a thousandth, so small errors in the sum don't count: 1.0004 passes as 1, 1.0006
    // becomes 1.001 and is refused.
    if (std::trunc(shares * 1000 + 0.5) / 1000 > 1) throw "Crrifcalc::Calc() failed, withdrawal shares above 100 %";
  }
  planInfo = data.GetPlanInfo(static_cast<NRRIF::ELegislation>(input.legislation), static_cast<NRRIF::EPlan>(input.plan));
  taxInfo = data.GetTaxInfo(static_cast<NRRIF::ELegislation>(input.taxLegislation));
  lastEventDate = input.vuvedezaviduDate;
  nextPaymentDate = input.firstPaymentDate;
  effectiveCansimRate = CalcCansim();
  afterYearEnd = false;
  current = CreateInitialEvent();
  // Holds the event while the remaining steps can still throw, and lets go of it at the end.
  std::unique_ptr<CEvent> first(current);
  lastVuvedezaviduDate = CalcLastIllDate();
  paymentsInYear = CalcNumberOfPayments();
  // The level amount as a yearly sum: 500 per quarter gives 2000.
  levelAnnualAmount = input.levelAmount * 12 / Freq2Month(input.frequency);
  paymentPerPeriod = CalcPayment(current->minimum, current->maximum);
  // Set once for the run and read by PayEquallyFromFunds to decide whether a daily interest
  // account has to be left out of the count.
  noDIAWithMoney = true;
  for (const CFundDetail* d : current->fundDetails)
    if (d->fund->isDIA && d->valAftPay > 0) noDIAWithMoney = false;
  initializing = false;
  first.release();
}

CEvent* Crrifcalc::CreateInitialEvent() {
  auto event = std::make_unique<CEvent>();
  CEvent* e = event.get();
  // CalcMin, CalcMax and CalcNextEventDate read the current event, so it is set while the event is
  // still being filled.
  current = e;
  e->date = input.vuvedezaviduDate;
  const CJulian29& dob = input.ownerDOB;
  int year = e->date.GetYear();
  bool birthdayAfterJanuary1 = dob.GetMonth() != 1 || dob.GetDay() != 1;
  // The age reached on January 1. For 2024, someone born 1950/06/15 is 73 and someone born
  // 1950/01/01 is 74. The next line takes the day before, which gives 73 for both.
  e->age = year - dob.GetYear() - (birthdayAfterJanuary1 ? 1 : 0);
  e->ageAtYearStart = year - 1 - dob.GetYear();
  e->valBefPay = e->valAftPay = SumFunds();
  e->gain = e->annualGain = 0;
  e->ageMinMax = CalcAgeMinMax(input.ownerDOB, input.spouseDOB, CJulian29(year - 1, 12, 31), input.useSpouseAge);
  e->annualGross = e->annualNet = e->annualTax = e->paymentGross = e->paymentNet = 0;
  e->nbPayments = 0;
  e->CreateFundDetails(input.funds, rateShift);
  e->nbFunds = CalcFundsWithMoney(e->fundDetails);
  // The start value and then the minimum must be in place before CalcMax, which uses both.
  yearStartValue = e->valAftPay;
  e->minimum = minForYear = CalcMin(e->valBefPay);
  e->maximum = maxForYear = CalcMax();
  bool eoy = false, payment = false, maturity = false;
  CJulian29 first = CalcNextEventDate(false, eoy, payment, maturity);
  // The first event stands at the start date whether or not anything falls on it. The flags are
  // taken over just when the next date is that very day; otherwise the event merely records the
  // opening values.
  if (first == e->date) {
    e->isEOY = eoy;
    e->isPayment = payment;
    e->isMaturity = maturity;
  }
  current = nullptr;
  return event.release();
}

// Picks the earliest of the next maturity, year end and payment, and sets a flag for each that
// falls on that day, so one event can be all three. Funds without money don't count for
// maturities.
CJulian29 Crrifcalc::CalcNextEventDate(bool advanceYear, bool& eoy, bool& payment, bool& maturity) const {
  CJulian29 maturityDate(3000, 1, 1);
  for (const CFundDetail* d : current->fundDetails)
    if (d->valAftPay > 0 && d->maturity < maturityDate) maturityDate = d->maturity;
  CJulian29 yearEnd(lastEventDate.GetYear(), 12, 31);
  // After an event on 2024/12/31 the next year end is 2025/12/31. Without advanceYear, a run that
  // starts on December 31 has its year end on that same day.
  if (advanceYear && yearEnd == lastEventDate) yearEnd = CJulian29(lastEventDate.GetYear() + 1, 12, 31);
  CJulian29 next = maturityDate < yearEnd ? maturityDate : yearEnd;
  if (nextPaymentDate < next) next = nextPaymentDate;
  eoy = next == yearEnd;
  payment = next == nextPaymentDate;
  maturity = next == maturityDate;
  return next;
}

// Adds the growth since the last event. On the first event no days have passed, so the values stay
// as they are.
void Crrifcalc::UpdateFundValues() {
  CEvent& e = *current;
  double days = e.date - lastEventDate;
  e.valBefPay = 0;
  for (CFundDetail* d : e.fundDetails) {
    // Daily interest is simple, other funds compound yearly. At 5 % over 73 days the factors are
    // 1.01 and about 1.0098.
    double factor = d->fund->isDIA ? 1 + days * d->rate / 365 : std::pow(1 + d->rate, days / 365);
    double growth = (factor - 1) * d->valBefPay;
    d->valBefPay += growth;
    d->valAftPay = d->valBefPay;
    // The event adds up whole cents while the funds keep their fractions: two funds of 10.009 show
    // as 20.00.
    e.valBefPay += centsDown(d->valBefPay);
    e.annualGain += growth;
    e.gain += growth;
  }
  e.valAftPay = e.valBefPay;
}

// Renews the funds with money that mature on the event's day, at their ultimate rate plus the
// shift. The old date is kept because it breaks ties in the withdrawal order.
void Crrifcalc::UpdateMaturityDate() {
  const CEvent& e = *current;
  for (CFundDetail* d : e.fundDetails) {
    if (!(d->valAftPay > 0) || d->maturity != e.date) continue;
    d->previousMaturity = d->maturity;
    d->maturity.AddYMD(d->fund->termYears, d->fund->termMonths, d->fund->termDays);
    double rate = rateShift + d->fund->ultimateRate;
    d->rate = rate > 0 ? rate : 0;
  }
}

void Crrifcalc::CalcNextPaymentDate() { nextPaymentDate.AddYMD(0, Freq2Month(input.frequency), 0); }

// Counts the payment dates left in the event's year, starting at the next one due. From the second
// year after the first payment the year is full, so with a first payment in 2024 a quarterly plan
// gets 4 for 2026 without counting.
int Crrifcalc::CalcNumberOfPayments() const {
  int months = Freq2Month(input.frequency);
  int year = current->date.GetYear();
  if (year > input.firstPaymentDate.GetYear() + 1) return 12 / months;
  int count = 0;
  CJulian29 d = nextPaymentDate;
  while (d.IsValid() && d.GetYear() <= year) {
    if (d.GetYear() == year) ++count;
    d.AddYMD(0, months, 0);
  }
  return count;
}

// December 31 of the year in which the owner reaches the plan's last age: born in 1950 with a last
// age of 90, that is 2040/12/31.
CJulian29 Crrifcalc::CalcLastIllDate() const {
  // Held to the calendar's years, whatever the plan data says.
  long long year = static_cast<long long>(input.ownerDOB.GetYear()) + planInfo.lastAge;
  return CJulian29(static_cast<int>(std::clamp(year, 1LL, 9999LL)), 12, 31);
}

// A value not listed counts as annual, so the result is never 0 and can be divided by.
int Crrifcalc::Freq2Month(int frequency) {
  switch (frequency) {
    case NRRIF::EFreq_SemiAnnual: return 6;
    case NRRIF::EFreq_Quarterly: return 3;
    case NRRIF::EFreq_Monthly: return 1;
    default: return 12;
  }
}

// Completed years: someone born 1950/06/15 is 73 on 2024/06/14 and 74 a day later.
int Crrifcalc::CalcAge(const CJulian29& birth, const CJulian29& date) {
  int age = date.GetYear() - birth.GetYear();
  if (birth.GetMonth() > date.GetMonth() || (birth.GetMonth() == date.GetMonth() && birth.GetDay() > date.GetDay()))
    --age;
  return age;
}

int Crrifcalc::CalcAgeMinMax(const CJulian29& owner, const CJulian29& spouse, const CJulian29& date, bool useSpouse) {
  return CalcAge(useSpouse ? spouse : owner, date);
}

double Crrifcalc::SumFunds() const {
  double sum = 0;
  for (const NRRIF::CFund& f : input.funds) sum += f.initialValue;
  return sum;
}

// The limit of one cent matches PayFromFund, which lowers this count when it empties a fund.
int Crrifcalc::CalcFundsWithMoney(const std::vector<CFundDetail*>& details) {
  int n = 0;
  for (const CFundDetail* d : details)
    if (d->valAftPay >= 0.01) ++n;
  return n;
}

// For an existing policy the year of the contract counts, so a run that starts later has no first
// year in this sense. The method below looks at the run's start year in both cases.
bool Crrifcalc::isFirstYear() const {
  int first = input.isExistingPolicy ? input.contractDate.GetYear() : input.vuvedezaviduDate.GetYear();
  return current->date.GetYear() == first;
}

bool Crrifcalc::isFirstVuvedezaviduYear() const {
  return current->date.GetYear() == input.vuvedezaviduDate.GetYear();
}
