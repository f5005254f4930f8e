// The amount of each payment, how a payment is taken out of the funds in the withdrawal order, and its tax.
#include <algorithm>

#include "Rounding.h"
#include "rrifcalc.h"

using rrif::centsDown;
using rrif::centsRound;
using rrif::r12;

namespace {

int fundId(const CFundDetail* d) { return d->fund->id; }

// Daily interest accounts after every other fund, then earlier maturity, lower rate, earlier previous maturity,
// lower fund id.
bool earliestMaturity(const CFundDetail* a, const CFundDetail* b) {
  // When just one of the two is a daily interest account, a comes first exactly when b is that
  // account.
  if (a->fund->isDIA != b->fund->isDIA) return b->fund->isDIA;
  if (a->maturity != b->maturity) return a->maturity < b->maturity;
  if (a->rate != b->rate) return a->rate < b->rate;
  if (a->previousMaturity != b->previousMaturity) return a->previousMaturity < b->previousMaturity;
  // The fund id settles what is still equal, so the order of payment does not hang on how the list
  // was sorted before.
  return fundId(a) < fundId(b);
}

bool lowestRate(const CFundDetail* a, const CFundDetail* b) {
  if (a->fund->isDIA != b->fund->isDIA) return b->fund->isDIA;
  if (a->rate != b->rate) return a->rate < b->rate;
  if (a->maturity != b->maturity) return a->maturity < b->maturity;
  if (a->previousMaturity != b->previousMaturity) return a->previousMaturity < b->previousMaturity;
  return fundId(a) < fundId(b);
}

bool fundOrder(const CFundDetail* a, const CFundDetail* b) {
  if (a->fund->depletionOrder != b->fund->depletionOrder) return a->fund->depletionOrder < b->fund->depletionOrder;
  return fundId(a) < fundId(b);
}

bool byFundId(const CFundDetail* a, const CFundDetail* b) { return fundId(a) < fundId(b); }

template <class Less>
void sortDetails(std::vector<CFundDetail*>& details, Less less) {
  std::stable_sort(details.begin(), details.end(), less);
}

}  // namespace

// Turns the year's limits into the amount of one payment. paymentsInYear must be set for the same
// year first, and a year without payments returns 0 before anything is divided by it.
double Crrifcalc::CalcPayment(double minimum, double maximum) {
  int n = paymentsInYear;
  if (n == 0) return 0;
  int months = Freq2Month(input.frequency);
  double payment = 0;
  switch (input.revenu) {
    case 0:
      if (!isFirstYear()) {
        payment = minimum / n;
      } else if (input.levelAmount != 0) {
        payment = input.levelAmount;
      } else {
        double f = r12(data.GetPrescribedFactor(current->ageMinMax, input.isQualified) * input.totalPremium);
        // Prorated, a payment has the size it would have in a full year; otherwise the whole
        // minimum is spread over the payments that are left. With f at 1200, monthly payments and
        // 4 left, that is 100 each (400 in all) or 300 each (1200 in all).
        payment = input.prorateMin ? f * months / 12 : f / n;
      }
      break;
    case 1:
      payment = input.levelAmount != 0 && isFirstVuvedezaviduYear() ? input.levelAmount : maximum / n;
      break;
    case 2: payment = input.levelAmount; break;
    case 3:
      // The indexed amount is kept between calls and grows with each call in a later year, so this
      // method may run just once per year. At an index of 2 %, 12000 becomes 12240, or 1020 a
      // month.
      if (current->date.GetYear() > input.firstPaymentDate.GetYear())
        levelAnnualAmount = r12((1 + input.annualIndex) * levelAnnualAmount);
      payment = months * levelAnnualAmount / 12;
      break;
    default: payment = 0;
  }
  // Both limits are annual and are shared evenly over the payments. The maximum is applied last
  // and wins should the two ever cross.
  if (payment <= minimum / n) payment = minimum / n;
  if (payment >= maximum / n) payment = maximum / n;
  return centsDown(payment);
}

// Takes one payment out of the funds and books it on the current event. total is what the funds
// really gave, which is less than paymentPerPeriod when the money runs out.
void Crrifcalc::MakePayment() {
  CEvent& e = *current;
  double total = 0;
  double amount = paymentPerPeriod;
  if (amount > 0) {
    switch (input.depletion) {
      case 0:
        sortDetails(e.fundDetails, earliestMaturity);
        total = PayFromFunds(amount, false);
        break;
      case 1:
        sortDetails(e.fundDetails, lowestRate);
        total = PayFromFunds(amount, false);
        break;
      case 2: {
        // Equal shares are cut to the cent and a fund may hold less than its share, so rounds are
        // repeated on what is left. For 100 from three funds the first round pays 33.33 each, and
        // the second takes the missing cent from the first fund.
        double rest = amount;
        do {
          double paid = PayEquallyFromFunds(rest);
          total += paid;
          rest = centsRound(amount - total);
          // A round that pays nothing would be repeated forever (only daily interest accounts left, more than one).
          if (!(paid > 0)) break;
        } while (rest > 0 && e.nbFunds > 0);
        break;
      }
      case 3:
        sortDetails(e.fundDetails, fundOrder);
        total = PayFromFunds(amount, false);
        break;
      case 4: {
        // Percentages may add up to less than the payment. If no fund ran dry, the percentage
        // funds cover the rest in list order. Once one has, or if they can't cover it, the rest
        // comes from all funds in depletion order.
        bool emptied = false;
        total = PayPercentFromFunds(amount, emptied);
        double rest = amount - total;
        if (rest > 0) {
          if (!emptied) {
            total += PayFromFunds(rest, true);
            rest = amount - total;
          }
          if (rest > 0 && e.nbFunds > 0) {
            sortDetails(e.fundDetails, fundOrder);
            total += PayFromFunds(rest, false);
          }
        }
        break;
      }
      default: break;
    }
  }
  double tax = CalcTax(total);
  e.nbPayments += 1;
  e.paymentGross = total;
  e.paymentNet = total - tax;
  e.annualTax += tax;
  e.annualNet += total - tax;
  e.annualGross += total;
  // The event's value is a sum of cent amounts while the funds keep fractions, so a tiny negative
  // remainder is held at 0.
  double after = e.valBefPay - total;
  e.valAftPay = after > 0 ? after : 0;
  // The withdrawal order is undone here: the next event copies the list as it stands, and the CSV
  // export writes the funds by position.
  sortDetails(e.fundDetails, byFundId);
}

// Drains the funds one after the other in their present order, so the caller sorts first. Returns
// what was paid, which can be less than asked.
double Crrifcalc::PayFromFunds(double amount, bool percentageFundsOnly) {
  double paid = 0;
  for (CFundDetail* d : current->fundDetails) {
    if (!(amount > 0)) break;
    if (percentageFundsOnly && d->fund->depletionRate == 0) continue;
    bool emptied = false;
    double p = PayFromFund(*d, amount, emptied);
    amount -= p;
    paid += p;
  }
  return paid;
}

// Takes the amount from one fund, or all of it when less than a cent would stay behind. emptied is
// also true for a fund that had no money to begin with.
double Crrifcalc::PayFromFund(CFundDetail& d, double amount, bool& emptied) {
  emptied = true;
  if (d.valAftPay < 0.01) return 0;
  double paid;
  if (amount > d.valAftPay || centsDown(d.valAftPay - amount) == 0) {
    // The fraction of a cent is dropped with the fund: a value of 50.236 asked for 80 pays 50.23
    // and goes to 0.
    paid = centsDown(d.valAftPay);
    d.valAftPay = 0;
    current->nbFunds -= 1;
    if (!d.fund->isDIA && input.depletion >= 0 && input.depletion <= 2) {
      // Counts as early when the fund runs dry before the end of its first renewal term. With an
      // initial maturity of 2025/03/01 and a term of one year, that is before 2026/03/01.
      // CopyFundDetails hands the flag on to later events.
      CJulian29 firstRenewalEnd = d.fund->initialMaturity;
      firstRenewalEnd.AddYMD(d.fund->termYears, d.fund->termMonths, d.fund->termDays);
      if (current->date < firstRenewalEnd) d.isEarlyDepletion = true;
    }
  } else {
    d.valAftPay -= amount;
    paid = amount;
    emptied = false;
  }
  d.payment += paid;
  d.annualPayment += paid;
  return paid;
}

// One round of equal shares among the funds other than daily interest accounts. Such an account is
// taken off the count and is drawn on only when it is the last fund with money. With four funds
// left, one of them such an account, 300 is split into 100 each.
double Crrifcalc::PayEquallyFromFunds(double amount) {
  int k = current->nbFunds;
  bool onlyDIALeft = k == 1 && !noDIAWithMoney;
  if (!noDIAWithMoney) k -= 1;
  double share = centsDown(amount / (k > 0 ? k : 1));
  // A cent at least, so that a remainder smaller than the number of funds still gets paid. The
  // loop stops as soon as the amount is reached.
  if (share < 0.01) share = 0.01;
  double paid = 0;
  for (CFundDetail* d : current->fundDetails) {
    if (!(paid < amount)) break;
    if (d->fund->isDIA && !onlyDIALeft) continue;
    bool emptied = false;
    paid += PayFromFund(*d, share, emptied);
  }
  return paid;
}

// Each share is taken from the full amount, not from what is left, so the order of the funds
// doesn't matter.
double Crrifcalc::PayPercentFromFunds(double amount, bool& someEmptied) {
  someEmptied = false;
  double paid = 0;
  for (CFundDetail* d : current->fundDetails) {
    if (d->fund->depletionRate == 0) continue;
    bool emptied = false;
    paid += PayFromFund(*d, centsDown(d->fund->depletionRate * amount), emptied);
    if (emptied) someEmptied = true;
  }
  return paid;
}

// Taxes the part of a payment above its share of the minimum, or all of it with taxMin. The rate
// follows from the year's expected excess, not from this payment: with a minimum of 6000 and 12
// payments of 800, 300 is taxed at the bracket for 3600.
double Crrifcalc::CalcTax(double payment) const {
  const CEvent& e = *current;
  int n = paymentsInYear;
  bool firstYear = isFirstVuvedezaviduYear();
  double base = input.taxMin ? 0 : e.minimum / (n > 0 ? n : 1);
  double excess = centsRound(payment - base);
  if (excess < 0) excess = 0;
  // In the run's first calendar year the payments made before the run count too, set against the
  // policy's whole annual minimum.
  double paidBefore = firstYear ? input.currentPaymentOut : 0;
  double minimumPart = input.taxMin ? 0 : (firstYear ? input.annualMin : e.minimum);
  double annual = paidBefore + n * paymentPerPeriod - minimumPart;
  if (annual < 0) annual = 0;
  if (taxInfo.brackets.empty()) throw "Crrifcalc::CalcTax() failed, no tax brackets";
  // The bracket holding the annual amount; one in the cent between two brackets takes the upper one, one above
  // the last bracket the last.
  const CTaxBracket* bracket = &taxInfo.brackets.back();
  // Takes the first bracket that reaches the amount, which relies on the ascending order
  // ReadTaxInfos puts them in.
  for (const CTaxBracket& b : taxInfo.brackets)
    if (annual <= b.upperBound) {
      bracket = &b;
      break;
    }
  double r1 = bracket->rate;
  double r2 = bracket->secondRate;
  // The client's own rate is a lower limit for both rates together, and replaces them when it is
  // higher.
  if (r1 + r2 < input.taxClient) {
    r1 = input.taxClient;
    r2 = 0;
  }
  return centsRound(r1 * excess) + centsRound(r2 * excess);
}
