// The payment schedule of a periodic contract.
#include "PaymentSchedule.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Dates.h"
#include "Discount.h"
#include "InputRecord.h"

namespace NAN {

namespace {

// Whether month k (from 1) of a payment mode carries a payment: every 12, 6, 3 or 1 months from the first.
bool PaymentMonth(int k, int mode) {
  // A mode without a positive interval pays in no month, and the first test also keeps the modulus
  // from dividing by zero. With every = 3, months 1, 4 and 7 pay.
  const int every = MonthsPerPaymentOf(mode);
  return every > 0 && (k - 1) % every == 0;
}

}  // namespace

// Splits t in order over the step lengths d1, d2 and d3, with the rest at r[3], and multiplies the
// discount factors of the parts. With lengths 1, 2 and 3 and t = 4 the parts are 1, 2, 1 and 0
// years. When the last three rates agree only d1 matters, so two powers at most are taken. The
// rates must lie above -1.
double SteppedFactor(const double* r, const StepRest& d, double t) {
  if (r[1] == r[2] && r[2] == r[3]) {
    if (d.d1 == 0.0) return std::pow(1.0 + r[1], -t);
    double f = std::pow(1.0 + r[0], -std::min(t, d.d1));
    if (t > d.d1) f *= std::pow(1.0 + r[1], -(t - d.d1));
    return f;
  }
  const double a = std::min(t, d.d1);
  const double b = std::min(std::max(t - d.d1, 0.0), d.d2);
  const double c = std::min(std::max(t - d.d1 - d.d2, 0.0), d.d3);
  const double e = std::max(t - d.d1 - d.d2 - d.d3, 0.0);
  return std::pow(1.0 + r[0], -a) * std::pow(1.0 + r[1], -b) * std::pow(1.0 + r[2], -c) * std::pow(1.0 + r[3], -e);
}

// Fills out[1..n] with the discount factors of the times t[1..n] as seen s months after the start,
// and returns what is left of the three steps then, which SteppedFactor takes for times that are
// not in the column. With L = 5, 5, 10 and s = 84, y is 7 and the rest is 0, 3 and 10 years.
StepRest SteppedDiscount(const double* r, const double* L, const double* t, int s, int n, double* out) {
  const double y = s / 12.0;
  StepRest d;
  d.d1 = std::max(L[0] - y, 0.0);
  d.d2 = std::max(L[1] - std::max(y - L[0], 0.0), 0.0);
  d.d3 = std::max(L[2] - std::max(y - L[0] - L[1], 0.0), 0.0);
  // From the second year on the caller's n is cut by s - 12, so callers that know how many places
  // they need add the same amount first: s = 36 with n = 124 fills 100 places. Places above n keep
  // their old contents.
  if (s > 12) n -= s - 12;
  n = std::min(n, kMonthPlaces + 12);
  // One exponential a month: the step rates' logarithms weighted by the time spent in each step (the same
  // factors as SteppedFactor, which the schedule's tests compare).
  const double lr[4] = {std::log1p(r[0]), std::log1p(r[1]), std::log1p(r[2]), std::log1p(r[3])};
  const bool level = r[1] == r[2] && r[2] == r[3];
  // Months a step apart differ by one monthly factor: exp is taken again only where the weight's step changes.
  double previousW = 0.0, step = 0.0, stepFactor = 1.0;
  for (int k = 1; k <= n; ++k) {
    const double tk = t[k];
    double w;
    if (level) {
      w = d.d1 == 0.0 ? tk * lr[1] : std::min(tk, d.d1) * lr[0] + (tk > d.d1 ? (tk - d.d1) * lr[1] : 0.0);
    } else {
      const double a = std::min(tk, d.d1);
      const double b = std::min(std::max(tk - d.d1, 0.0), d.d2);
      const double c = std::min(std::max(tk - d.d1 - d.d2, 0.0), d.d3);
      const double e = std::max(tk - d.d1 - d.d2 - d.d3, 0.0);
      w = a * lr[0] + b * lr[1] + c * lr[2] + e * lr[3];
    }
    // The tolerance is relative, so a zero step matches only another zero step; months that all
    // stand at time 0 therefore repeat the factor before them. Month 1 has no predecessor and
    // takes the exponential.
    const double dw = w - previousW;
    if (k > 1 && std::fabs(dw - step) <= 1e-12 * std::fabs(step)) {
      out[k] = out[k - 1] * stepFactor;
    } else {
      // Taking the factor from the whole weight again drops the rounding error gathered by the
      // products before it.
      out[k] = std::exp(-w);
      step = dw;
      stepFactor = std::exp(-dw);
    }
    previousW = w;
  }
  return d;
}

// Lays out the contract by months counted from 1: the indexed payments of A, the integration
// amounts and the bridge from month B + 1, then their total by month and by calendar year. The tax
// row functions read these columns, so this has to run before them. With a negative deferral month
// 1 is the commencement, which lies before the purchase.
void MonthlySchedule(const CANCalcContext& cx, double A, int B, ScheduleColumns& out, double* caseTotals) {
  const CombinedColumns& k = *cx.combined;
  const CurrentContract& c = cx.contract;
  const int D = k.deferralMonths;
  const int Dp = std::max(D, 0);
  // A joint contract pays until the later of its two lives' payments end.
  const int count = c.kind == 8 && cx.lifeColumns[1]
                        ? std::max(cx.lifeColumns[0]->paymentMonths, cx.lifeColumns[1]->paymentMonths)
                        : k.paymentMonths;
  // The cap is the last place of the month columns; payments beyond it are left out.
  const int T = std::min(Dp + count, kMonthPlaces + 12);
  const int I = k.bridgeMonths;
  out.months = T;
  std::memset(out.indexed, 0, sizeof out.indexed);
  std::memset(out.bridge, 0, sizeof out.bridge);
  std::memset(out.integration, 0, sizeof out.integration);
  std::memset(out.cash, 0, sizeof out.cash);
  std::memset(out.total, 0, sizeof out.total);
  std::memset(out.yearTotals, 0, sizeof out.yearTotals);
  const ContractValuation& v = cx.val;
  // With a negative D the loop would start at or below 0, where the columns have no month; those
  // turns are skipped. Months up to a positive D stay at the zero set above.
  for (int m = D + 1; m <= T; ++m) {
    if (m < 1) continue;
    const int j = m - Dp;
    const double base = j >= 1 && PaymentMonth(j, c.paymentMode) ? A : 0.0;
    const double index = j >= 1 ? k.indexFactor[j] : 0.0;
    const double paid = base > 0.0 ? base * index : 0.0;
    double due = 0.0;
    for (int i = 0; i < 3; ++i) {
      // The integration amounts ignore the payment mode: each is due in every month until its own
      // number of months after the deferral has passed.
      if (m <= Dp + v.integrationMonths[i]) {
        out.integration[i][m] = cx.options.integrationAmounts[i];
        due += cx.options.integrationAmounts[i];
      }
    }
    out.indexed[m] = RoundAmount(paid, 2);
    out.cash[m] = RoundAmount(paid + due, 2);
  }
  // The bridge counts its payment mode from its own first month, B + 1, not from the annuity's. It
  // is added to the cash after the rounding, so the cash of a month must already be set.
  if (I > 0 && cx.options.bridgeAmount > 0.0) {
    for (int m = B + 1; m <= std::min(B + I, kMonthPlaces + 12); ++m) {
      if (m < 1 || !PaymentMonth(m - B, c.paymentMode)) continue;
      out.cash[m] += cx.options.bridgeAmount;
      out.bridge[m] = cx.options.bridgeAmount;
    }
  }
  for (int m = 1; m <= T; ++m)
    out.total[m] = out.indexed[m] + out.bridge[m] + out.integration[0][m] + out.integration[1][m] + out.integration[2][m];
  // Calendar years: year 0 is the rest of the purchase year.
  int F = 13 - c.premiumMonth;
  // F is the number of schedule months in the purchase year. A purchase in October with D = 0
  // gives 3, so months 4 to 15 fall in year 1 and month 16 in year 2. The months before the
  // purchase lengthen year 0, and a commencement day earlier in the month than the premium day
  // shortens it by one.
  if (D < 0) F += -D;
  if (c.commencementDay < c.premiumDay) F -= 1;
  for (int m = 1; m <= T; ++m) {
    const int year = m <= F ? 0 : (m - F - 1) / 12 + 1;
    if (year < kCalendarYears) out.yearTotals[year] += out.total[m];
  }
  // The case totals are added to, not set, so they gather over the contracts and the caller must
  // clear them beforehand. Null leaves them out.
  if (caseTotals)
    for (int y = 0; y < kCalendarYears; ++y) caseTotals[y] += out.yearTotals[y];
}

// The year's payments less C spread evenly over E. For 12 payments of 500, C = 60000 and E = 20,
// this is 6000 - 3000 = 3000. Without a positive E nothing is deducted and the full payments are
// taxable.
double PrescribedTaxable(int paymentsPerYear, double A, double C, double E) {
  return E > 0.0 ? paymentsPerYear * A - C / E : paymentsPerYear * A;
}

}  // namespace NAN

namespace NAN {

// Writes level yearly rows: a part year first, then full years of ppy payments with Q taxable, and
// for a certain term a part year last. False means that accrual years come before the
// commencement; rows and lastTaxYear are then untouched. AccrualRows with a prescribedCost stops
// at the same year test, so the two meet without a gap when this is called with afterAccrual set.
bool PrescribedRows(const CANCalcContext& cx, double A, double Q, TaxRows& rows, INT* lastTaxYear,
                    bool afterAccrual) {
  const CurrentContract& c = cx.contract;
  const ContractExtras& x = cx.extras;
  const CombinedColumns& k = *cx.combined;
  const int D = k.deferralMonths;
  const int ppy = c.paymentsPerYear > 0 ? c.paymentsPerYear : 12;
  // The year counter before the first cycle.
  int Y = c.premiumYear - (c.premiumMonth == 1 && c.premiumDay == 1 ? 1 : 0);
  // A purchase in June 2020 with a commencement in 2022 has 2021 as its next year and needs
  // accrual first. A purchase on 1 January 2021 that commences in 2021 does not, as its counter
  // starts a year lower.
  if (!afterAccrual && Y + 1 < c.commencementYear) return false;  // accrual cycles first
  int Yn = x.termYears, Mn = x.termMonths;
  if (Yn == 0 && Mn == 0) Yn = c.guaranteeYears, Mn = c.guaranteeMonths;
  // Finds the last year of a certain term and the payments in it. A commencement in April 2020 for
  // ten years gives Yc = 2029 and mL = 3; if payments fall in January to March, nL counts them and
  // Yc becomes 2030. A January start leaves mL at 0, and 2029 is then a full last year.
  int Yc = c.commencementYear + Yn - 1 + (c.commencementMonth - 1 + Mn > 12 ? 1 : 0);
  int mL = c.commencementMonth - 1 + Mn;
  if (mL > 12) mL -= 12;
  int nL = 0;
  for (int m = 1; m <= mL && m <= 12; ++m) nL += c.paymentMonths[m] ? 1 : 0;
  if (nL != 0) Yc += 1;
  const bool certain = x.termYears >= 1 || x.termMonths >= 1 || c.kind == 3;
  const bool joint = c.kind == 8;
  // A joint life annuity ends with the earlier of the two lives' 105th birth years; its rows keep a negative
  // taxable amount.
  const int Ye = certain ? Yc
                 : joint ? std::min(cx.lives[0].birthYear, cx.lives[1].birthYear) + 105
                         : cx.lives[0].birthYear + 105;
  Y = std::max(c.commencementYear, c.premiumYear) - 1;
  rows = TaxRows{};
  rows.firstYear = Y + 1;
  for (bool first = true; rows.count < kTaxRows; first = false) {
    double paid, taxed;
    if (first) {
      // The months left in the first calendar year, counted as MonthlySchedule counts its year 0
      // when the payments began before the purchase.
      int m = D < 0 ? 13 - c.premiumMonth - D - (c.commencementDay < c.premiumDay ? 1 : 0) : 13 - c.commencementMonth;
      m = std::min(m, static_cast<int>(k.paymentMonths));
      const int every = 12 / ppy;
      // Rounds up, since a payment falls at the start of each interval: quarterly from May leaves
      // 8 months and (8 + 2) / 3 = 3 payments, in May, August and November.
      const int p = (m + every - 1) / every;
      paid = p * A;
      taxed = p * Q / ppy;
    } else if (certain && Y + 1 >= Yc && nL != 0) {
      paid = nL * A;
      taxed = nL * Q / ppy;
    } else {
      paid = ppy * A;
      taxed = Q;
    }
    rows.payments[rows.count] = RoundAmount(paid, 2);
    rows.taxable[rows.count] = taxed < 0.0 && !joint ? 0.0 : RoundAmount(taxed, 2);
    ++rows.count;
    ++Y;
    // Tested after the row is written, so there is at least one row even when Ye already lies in
    // the past. A full table can end the loop earlier, but lastTaxYear still reports Ye.
    if (Y >= Ye) break;
  }
  *lastTaxYear = Ye;
  return true;
}

}  // namespace NAN

namespace NAN {

namespace {

// The factor of time t over the step lengths still ahead after n months.
double FactorAfter(const ContractValuation& v, int n, double t) {
  // The same reduction of the steps as in SteppedDiscount, for one time instead of a column; the
  // two must agree on how elapsed time uses up the steps.
  const double y = n / 12.0;
  StepRest d;
  d.d1 = std::max(v.L[0] - y, 0.0);
  d.d2 = std::max(v.L[1] - std::max(y - v.L[0], 0.0), 0.0);
  d.d3 = std::max(v.L[2] - std::max(y - v.L[0] - v.L[1], 0.0), 0.0);
  const double a = std::min(t, d.d1);
  const double b = std::min(std::max(t - d.d1, 0.0), d.d2);
  const double c = std::min(std::max(t - d.d1 - d.d2, 0.0), d.d3);
  const double e = std::max(t - d.d1 - d.d2 - d.d3, 0.0);
  const double* r = v.r;
  return std::pow(1.0 + r[0], -a) * std::pow(1.0 + r[1], -b) * std::pow(1.0 + r[2], -c) * std::pow(1.0 + r[3], -e);
}

}  // namespace

// The accrual rows of a contract that pays L once, in month D + 1, or in month 1 without a
// deferral. Each cycle compares the value still ahead with a running cost. It returns M / 12 + 1,
// which is the number of rows written unless the table fills first: D = 30 gives M = 31 and 3
// rows. AccrualRows returns a calendar year instead.
INT SinglePaymentRows(const CANCalcContext& cx, double L, double premium, TaxRows& rows, double* caseTotals) {
  const CurrentContract& c = cx.contract;
  const ContractValuation& v = cx.val;
  const double* l = cx.lifeColumns[0]->survivors;
  const int D = cx.combined->deferralMonths;
  const int M = std::max(D, 0) + 1;
  const int cashMonth = std::max(D + 1, 1);
  auto cash = [&](int k) { return k == cashMonth ? L : 0.0; };
  auto survivors = [&](int k) { return k >= 1 && k <= kMonthPlaces + 12 ? l[k] : 0.0; };
  const bool certain = c.kind == 5;
  const int m = (c.commencementYear - c.premiumYear) * 12 + c.commencementMonth - c.premiumMonth;
  const int paid = D < 0 ? -D : 0;
  // The gain from surviving one more year: with 1000 survivors now, 990 a year on and a value of
  // 9900 it is (1000 / 990 - 1) x 9900 = 100. A certain contract has none, and no survivors a year
  // on gives 0 instead of a division by zero.
  auto gain = [&](int n, double V) {
    if (certain) return 0.0;
    const double l1 = survivors(1 + n), l13 = survivors(13 + n);
    return l13 > 0.0 ? (l1 / l13 - 1.0) * V : 0.0;
  };
  // The value at the purchase.
  double t = std::max(DaysWithoutLeapDays(c.premiumDate, c.commencement), 0.0) / 365.0;
  double V = 0.0;
  if (m >= 0) {
    V = cash(cashMonth) * FactorAfter(v, 0, t);
    if (!certain) {
      const int j = std::max(cashMonth - paid, 1);
      V *= survivors(1) > 0.0 ? survivors(j) / survivors(1) : 0.0;
    }
  }
  double G = gain(0, V);
  double C = premium;
  double Tx = 0.0;
  int Y = c.premiumYear - (c.premiumMonth == 1 && c.premiumDay == 1 ? 1 : 0);
  rows = TaxRows{};
  rows.firstYear = Y + 1;
  for (int n = 12, cycle = 1; rows.count < kTaxRows; n += 12, ++cycle) {
    ++Y;
    const LONG anniversary = AdjustJulianByModPeriods(c.premiumDate, cycle, 1);
    t = std::max(DaysWithoutLeapDays(anniversary, c.commencement), 0.0) / 365.0;
    // One factor serves the whole cycle because there is only one payment to discount.
    const double f = FactorAfter(v, n, t);
    V = 0.0;
    // Once n reaches M nothing lies ahead and the value is 0.
    for (int k = 1; k <= M - n; ++k) {
      double term = cash(k + n) * f;
      if (!certain && m >= 1) term *= survivors(1 + n) > 0.0 ? survivors(k + n) / survivors(1 + n) : 0.0;
      V += term;
    }
    double P = 0.0;
    // These are the payments of the year that has just ended, so they come off the cost before
    // this anniversary's taxable amount is taken.
    for (int k = n - 11; k <= n; ++k) P += cash(k);
    // Tx and G are still those of the previous cycle here, so this must come before both are
    // renewed. With a premium of 10000, no gain and L = 10400 paid in month 6, the cost becomes
    // -400, the value is 0 and 400 is taxable.
    C = C + std::max(Tx, 0.0) + G - P;
    Tx = RoundAmount(V - C, 2);
    G = gain(n, V);
    rows.payments[rows.count] = P;
    rows.taxable[rows.count] = Tx < 0.0 ? 0.0 : Tx;
    ++rows.count;
    if (n > M) break;
  }
  const int year = c.commencementYear - c.premiumYear;
  if (caseTotals && year >= 0 && year < kCalendarYears) caseTotals[year] += L;
  return M / 12 + 1;
}

}  // namespace NAN

namespace NAN {

namespace {

bool LeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The day of a date cut to its month for the day count: 30 in the short months, 28 or 29 in February.
int CountedDay(int year, int month, int day) {
  // Keeps the day inside its month before DateToJulian is called: a purchase on 29 February has
  // its 2021 anniversary counted on the 28th, and a 31st becomes the 30th in April.
  if (month == 4 || month == 6 || month == 9 || month == 11) return std::min(day, 30);
  if (month == 2) return std::min(day, year % 4 == 0 ? 29 : 28);
  (void)LeapYear;
  return day;
}

}  // namespace

// One row for each purchase anniversary: the value of the payments ahead plus the death benefit of
// the deferral, less a running cost. MonthlySchedule must have filled s, whose time, discount and
// payable columns are overwritten here as work space. It returns the last year with a taxable
// amount, or 0 if there is none. A non-null prescribedCost stops the rows before the commencement
// year and receives the cost at that point.
INT AccrualRows(const CANCalcContext& cx, ScheduleColumns& s, double Pm, int B, double rho, TaxRows& rows,
                double* prescribedCost) {
  const CurrentContract& c = cx.contract;
  const ContractValuation& v = cx.val;
  const CombinedColumns& k = *cx.combined;
  const double* l = cx.lifeColumns[0]->survivors;
  const double* payable = cx.lifeColumns[0]->payable;
  constexpr int kTop = kMonthPlaces + 12;
  auto L = [&](int i) { return i >= 1 && i <= kTop ? l[i] : 0.0; };
  const int D = k.deferralMonths, G = k.guaranteeMonths, I = k.bridgeMonths;
  const int T = s.months;
  // The months until the mortality table runs out: a table length of 115 and age 65 give (116 -
  // 65) x 12 = 612. An age beyond the table gives 0 and no months are valued.
  const int M1 = std::min(std::max((cx.caseRates.tableLength + 1 - cx.lives[0].age) * 12, 0), kTop);
  auto cash = [&](int i) { return i >= 1 && i <= T ? s.cash[i] : 0.0; };
  const int Dp = std::max(D, 0);
  const int MG = Dp + G;
  const int h = D < 0 ? -D : 0;
  // Start values.
  const int E0 = std::max(D - I, 0);
  for (int i = 1; i <= M1; ++i) s.time[i] = i <= E0 ? 0.0 : k.paymentTime[i - E0];
  SteppedDiscount(v.r, v.L, s.time, 0, M1, s.discount);
  const double p1 = payable[1] > 1.0 ? payable[1] : 1.0;
  double V = 0.0, Vg = 0.0, P = 0.0;
  // The survivors are read h months back and no lower than place 1, so payments due before the
  // purchase carry no mortality.
  for (int i = 1; i <= M1; ++i) V += cash(i) * s.discount[i] * payable[std::max(i - h, 1)] / p1;
  for (int i = 1; i <= std::min(MG, M1); ++i) Vg += cash(i) * s.discount[i];
  for (int i = 1; i <= h + 12; ++i) P += RoundAmount(cash(i), 2);
  // Only the part of the value that depends on survival earns a gain, so the guaranteed part is
  // taken off first. A year without payments has no gain, and the floor of 1 keeps the ratio
  // finite at the end of the table.
  auto gainOf = [&](int shift, double value, double valueG, double paid) {
    const double l1 = L(1 + shift), l13 = L(13 + shift) > 1.0 ? L(13 + shift) : 1.0;
    return paid != 0.0 ? (l1 / l13 - 1.0) * (value - valueG) : 0.0;
  };
  double MGn = P > 0.0 ? gainOf(0, V, Vg, P) : 0.0;
  double C = cx.extras.childInheritance ? 0.0 : Pm - cx.options.reportableGain;
  double Tx = 0.0;
  const double premium = RoundAmount(c.premiumGiven ? c.premium : v.premium, 2);  // the solved one when the income is given
  // The premium grown at rho to the middle of month m, for deaths before the first payment: month
  // 1 has 1/24 of a year of growth, month 13 has 1 + 1/24. From month D - I + 1 on it is 0.
  auto AcP = [&](int m) { return m >= 1 && m <= D - I ? premium * std::pow(1.0 + rho, (m - 1) / 12.0 + 1.0 / 24.0) : 0.0; };
  // The certain end.
  const ContractExtras& x = cx.extras;
  int Yn = x.termYears, Mn = x.termMonths;
  if (Yn == 0 && Mn == 0) Yn = c.guaranteeYears, Mn = c.guaranteeMonths;
  const bool certain = x.termYears >= 1 || x.termMonths >= 1 || c.kind == 3;
  const int Yc = c.commencementYear + Yn + (c.commencementMonth - 1 + Mn > 12 ? 1 : 0);
  const int Ye = Yc + 1;
  int Y = c.premiumYear - (c.premiumMonth == 1 && c.premiumDay == 1 ? 1 : 0);
  // Starting at h makes place i + n the i-th month after the anniversary, even when the payments
  // began before the purchase.
  int n = h;
  int K = I > 0 ? B : D;
  int MGr = MG;
  // The payment date and the purchase anniversary.
  const bool bridged = cx.options.bridgeAmount > 0.0;
  int py = bridged ? cx.options.bridgeYear : c.commencementYear;
  int pm = bridged ? cx.options.bridgeMonth : c.commencementMonth;
  const int pd = bridged ? cx.options.bridgeDay : c.commencementDay;
  int ay = c.premiumYear;
  const int am = c.premiumMonth, ad = c.premiumDay;
  rows = TaxRows{};
  rows.firstYear = Y + 1;
  INT last = 0;
  for (int cycle = 1; rows.count < kTaxRows; ++cycle) {
    // A prescribed annuity's cycles are prescribed from the commencement year on.
    if (prescribedCost && !(Y + 1 < c.commencementYear)) break;
    n += 12;
    ++Y;
    const int R = std::max(std::max(D - I, 0) - n, 0);
    // Dates: the payment date moves to the next anniversary when it lies before it.
    if (bridged) pm = cx.options.bridgeMonth;
    const int ny = ay + 1;
    // The new date is the first one on or after the anniversary that keeps the payment day: for an
    // anniversary on 20 March and payment day 5 it is 5 April. From December it rolls into January
    // of the next year.
    if (py < ny || (py == ny && (pm < am || (pm == am && pd < ad)))) {
      py = ny;
      pm = am + (pd < ad ? 1 : 0);
      if (pm > 12) pm -= 12, ++py;
    }
    ay = ny;
    const LONG paymentDay = DateToJulian(CountedDay(py, pm, pd), pm, py);
    const LONG anniversary = DateToJulian(CountedDay(ay, am, ad), am, ay);
    const double days = DaysWithoutLeapDays(anniversary, paymentDay);
    const int shift = 12 * cycle;  // the survivors a year on per cycle
    auto Ls = [&](int i) { return L(i + shift); };
    K = std::max(K - 12, 0);
    // The first cycle also uses up the h months before the purchase, in step with n, which started
    // at h.
    MGr = std::max(MGr - (12 + (cycle == 1 ? h : 0)), 0);
    // Payable survivors of the cycle, over the months still valued that still pay.
    const int live = std::clamp(std::min(M1 - (n > 12 ? n - 12 : 0), T - n), 0, kTop);
    const int last1 = std::max(live, 1);
    // Guaranteed months after the deferral hold the survivors at K + 1, since those payments no
    // longer depend on life once they have begun. With a bridge and no guarantee the real
    // survivors are used throughout.
    for (int i = 1; i <= last1; ++i) {
      double value;
      if (i <= std::max(K, 1)) value = Ls(i);
      else if (i <= MGr) value = (I == 0 || G != 0) ? Ls(K + 1) : Ls(i);
      else value = Ls(i);
      s.payable[i] = value;
    }
    const double S1 = s.payable[1] > 1.0 ? s.payable[1] : 1.0;
    // Times: 0 through the remaining deferral, then by month from the first payment.
    double t1 = std::max(days, 0.0) / 365.0;
    for (int i = 1; i <= last1; ++i) s.time[i] = i <= K ? 0.0 : t1 + (i - K - 1) / 12.0;
    // The months added to the count cancel the cut SteppedDiscount makes for n above 12, so places
    // 1 to live are filled. The returned steps are needed for the death benefit below.
    const StepRest d = SteppedDiscount(v.r, v.L, s.time, n, std::min(M1, last1 + (n > 12 ? n - 12 : 0)), s.discount);
    V = 0.0, Vg = 0.0;
    for (int i = 1; i <= live; ++i) V += cash(i + n) * s.discount[i] * s.payable[i] / S1;
    for (int i = 1; i <= std::min(MGr, live); ++i) Vg += cash(i + n) * s.discount[i];
    double DB = 0.0;
    if (R > 0) {
      const double l1 = Ls(1) > 1.0 ? Ls(1) : 1.0;
      // The chance of dying in month i, times the grown premium, discounted from the middle of
      // that month.
      for (int i = 1; i <= K; ++i) DB += AcP(i + n) * SteppedFactor(v.r, d, (i - 0.5) / 12.0) * (Ls(i) - Ls(i + 1)) / l1;
    }
    // Rolls the cost forward with last cycle's gain, taxable amount and payments, so it must run
    // before the three are replaced below.
    C = C + MGn + std::max(Tx, 0.0) - P;
    Tx = V + DB - C > 0.0 ? RoundAmount(V + DB - C, 2) : 0.0;
    P = 0.0;
    // These are the twelve months after the anniversary; they reduce the cost only in the next
    // cycle.
    for (int i = 1; i <= 12; ++i) P += RoundAmount(cash(i + n), 2);
    MGn = gainOf(shift, V, Vg, P);
    rows.payments[rows.count] = P;
    rows.taxable[rows.count] = Tx;
    ++rows.count;
    if (Tx > 0.0) last = Y;
    if (!prescribedCost && (certain ? Y >= Ye : !(Ls(13) > 0.0))) break;
  }
  // The last taxable amount has not been rolled into C yet, so it is added here. If no cycle ran,
  // this is the starting cost.
  if (prescribedCost) *prescribedCost = C + Tx;
  return last;
}

}  // namespace NAN

namespace NAN {

// Weights the values by who is alive. In form 1 both alive pay 1 in full; kind 2 then pays 1 to
// life 1 alone and 1 - R to life 2 alone, and the other kinds pay 1 - R to either survivor. With R
// = 0.4 that is 0.6. The other form takes R from W1 or Wj, which leave out the guarantee, so the
// reduction also applies inside it. With R = 0 all four give V1 + V2 - Vj. The gains in
// JointAccrualRows use the same weights and must change with these.
double JointContractValue(int reductionKind, int reductionForm, double R, double V1, double V2, double Vj, double W1,
                          double Wj) {
  if (reductionKind == 2)
    return reductionForm == 1 ? V1 + (1 - R) * V2 - (1 - R) * Vj : R * W1 + (1 - R) * (V1 + V2 - Vj);
  return reductionForm == 1 ? (1 - R) * (V1 + V2) - (1 - 2 * R) * Vj : R * Wj + (1 - R) * (V1 + V2 - Vj);
}

// The two-life counterpart of AccrualRows, with the same yearly roll of the cost, the same use of
// prescribedCost and the same return value. It reads the columns of both lives, so both must
// exist, and overwrites the time and discount columns of s. The integration amounts are valued
// apart because they follow the first life only.
INT JointAccrualRows(const CANCalcContext& cx, ScheduleColumns& s, double Pm, double A, double rho, TaxRows& rows,
                     double* prescribedCost) {
  const CurrentContract& c = cx.contract;
  const ContractValuation& v = cx.val;
  const ContractExtras& x = cx.extras;
  const CombinedColumns& k = *cx.combined;
  constexpr int kTop = kMonthPlaces + 12;
  const double* l1c = cx.lifeColumns[0]->survivors;
  const double* l2c = cx.lifeColumns[1]->survivors;
  const double* Jc = k.jointPayable;
  auto at = [](const double* col, int i) { return i >= 1 && i <= kTop ? col[i] : 0.0; };
  auto denominator = [](double d) { return d > 1.0 ? d : 1.0; };
  const int D = k.deferralMonths, G = k.guaranteeMonths;
  const int T = s.months;
  const int tableLength = cx.caseRates.tableLength;
  const int M1 = std::clamp((tableLength + 1 - cx.lives[0].age) * 12, 0, kTop);
  const int M2 = std::clamp((tableLength + 1 - cx.lives[1].age) * 12, 0, kTop);
  const int M = std::max(M1, M2);
  // The cash holds the payments and the bridge; the integration amounts are a column of their own.
  auto cash = [&](int i) { return i >= 1 && i <= T ? s.indexed[i] + s.bridge[i] : 0.0; };
  auto X = [&](int i) { return i >= 1 && i <= T ? s.integration[0][i] + s.integration[1][i] + s.integration[2][i] : 0.0; };
  const int Dp = std::max(D, 0);
  const int MG = Dp + G;
  const int h = D < 0 ? -D : 0;
  const double R = x.reductionOnDeath;
  const int kind = x.reductionKind, form = x.reductionForm;
  // Without a deferral, or where the divisor would be 0, this amount is 0.
  const double Xd = D > 0 && v.delta != 1.0 ? (A * v.a + v.A_add) / (1.0 - v.delta) : 0.0;
  const double integration = v.integration[0] + v.integration[1] + v.integration[2];
  auto AcJ = [&](int m) {
    return m >= 1 && m <= D && v.S != 1.0
               ? std::pow(1.0 + rho, (m - 1) / 12.0 + 1.0 / 24.0) * integration / (1.0 - v.S)
               : 0.0;
  };

  // The values of one valuation: survivors shifted by `shift` months (a year per cycle), ratios taken `lag`
  // months back, K months of deferral still ahead and MGr of guarantee; cash and integration n months on.
  struct Values {
    double V1, V2, Vj, W1, Wj, VX, Vg, VgX;
  };
  auto value = [&](int shift, int lag, int K, int MGr, int n) {
    auto l1 = [&](int i) { return at(l1c, i + shift); };
    auto l2 = [&](int i) { return at(l2c, i + shift); };
    auto J = [&](int i) { return at(Jc, i + shift); };
    const double J1 = denominator(J(1)), l11 = denominator(l1(1));
    const double jK = J(K + 1) / J1;
    const double l1K = denominator(l1(K + 1)), l2K = denominator(l2(K + 1));
    Values r{};
    const int live = std::clamp(std::min(M - (n > 12 ? n - 12 : 0), T - n), 0, kTop);
    for (int i = 1; i <= live; ++i) {
      const double cv = cash(i + n) * s.discount[i];
      const double xv = X(i + n) * s.discount[i];
      const int j = std::max(i - lag, 1);
      if (i > K) {
        // Inside the guarantee the payments depend only on both lives reaching the end of the
        // deferral, jK. After it each life's own survival from month K + 1 is applied on top.
        if (i <= MGr) {
          r.V1 += cv * jK;
          r.V2 += cv * jK;
          r.Vj += cv * jK;
          r.VX += xv * l1(K + 1) / l11;
        } else {
          r.V1 += cv * jK * l1(j) / l1K;
          r.V2 += cv * jK * l2(j) / l2K;
          r.Vj += cv * J(j) / J1;
          r.VX += xv * l1(j) / l11;
        }
      }
      r.W1 += cv * jK * l1(j) / l1K;
      r.Wj += cv * J(j) / J1;
      if (i <= MGr) r.Vg += cv, r.VgX += xv;
    }
    return r;
  };
  auto gains = [&](int shift, const Values& r, double P, double PX, double* MGn, double* MGX) {
    auto ratio = [&](const double* col) { return at(col, 13 + shift) / denominator(at(col, 1 + shift)); };
    const double p1 = ratio(l1c), p2 = ratio(l2c), pj = ratio(Jc);
    // With p the chance of surviving the year, this is the same gain as in AccrualRows: p = 0.99
    // and d = 9900 give 0.01 x 9900 / 0.99 = 100. No survivors give 0.
    auto g = [](double p, double d) { return p > 0.0 ? (1 - p) * d / p : 0.0; };
    const double G1 = g(p1, r.V1 - r.Vg), G2 = g(p2, r.V2 - r.Vg), Gj = g(pj, r.Vj - r.Vg);
    const double H1 = g(p1, r.W1), Hj = g(pj, r.Wj);
    double gain;
    if (kind == 2) gain = form == 1 ? G1 + (1 - R) * G2 - (1 - R) * Gj : R * H1 + (1 - R) * (G1 + G2 - Gj);
    else gain = form == 1 ? (1 - R) * (G1 + G2) - (1 - 2 * R) * Gj : R * Hj + (1 - R) * (G1 + G2 - Gj);
    *MGn = P != 0.0 ? gain : 0.0;
    *MGX = PX != 0.0 ? g(p1, r.VX - r.VgX) : 0.0;
  };

  // Start values: times moved by the deferral, K the deferral.
  for (int i = 1; i <= M; ++i) s.time[i] = i <= Dp ? 0.0 : k.paymentTime[i - Dp];
  SteppedDiscount(v.r, v.L, s.time, 0, M, s.discount);
  // Only this valuation has a lag, for the h months before the purchase; the yearly ones below
  // pass 0.
  Values start = value(0, h, Dp, MG, 0);
  double P = 0.0, PX = 0.0;
  for (int i = 1; i <= h + 12; ++i) P += RoundAmount(cash(i), 2), PX += RoundAmount(X(i), 2);
  double MGn = 0.0, MGX = 0.0;
  gains(0, start, P, PX, &MGn, &MGX);
  double C = x.childInheritance ? 0.0 : Pm - cx.options.reportableGain;
  double Tx = 0.0;
  // The certain end, as the single-life schedule's.
  int Yn = x.termYears, Mn = x.termMonths;
  if (Yn == 0 && Mn == 0) Yn = c.guaranteeYears, Mn = c.guaranteeMonths;
  const bool certain = x.termYears >= 1 || x.termMonths >= 1 || c.kind == 3;
  const int Ye = c.commencementYear + Yn + (c.commencementMonth - 1 + Mn > 12 ? 1 : 0) + 1;
  int Y = c.premiumYear - (c.premiumMonth == 1 && c.premiumDay == 1 ? 1 : 0);
  int n = h;
  int K = D;
  int MGr = MG;
  int py = c.commencementYear, pm = c.commencementMonth;
  const int pd = c.commencementDay;
  int ay = c.premiumYear;
  const int am = c.premiumMonth, ad = c.premiumDay;
  rows = TaxRows{};
  rows.firstYear = Y + 1;
  INT last = 0;
  for (int cycle = 1; rows.count < kTaxRows; ++cycle) {
    if (prescribedCost && !(Y + 1 < c.commencementYear)) break;
    n += 12;
    ++Y;
    const int ny = ay + 1;
    if (py < ny || (py == ny && (pm < am || (pm == am && pd < ad)))) {
      py = ny;
      pm = am + (pd < ad ? 1 : 0);
      if (pm > 12) pm -= 12, ++py;
    }
    ay = ny;
    const LONG paymentDay = DateToJulian(CountedDay(py, pm, pd), pm, py);
    const LONG anniversary = DateToJulian(CountedDay(ay, am, ad), am, ay);
    const double days = DaysWithoutLeapDays(anniversary, paymentDay);
    const int shift = 12 * cycle;
    K = std::max(K - 12, 0);
    MGr = std::max(MGr - (12 + (cycle == 1 ? h : 0)), 0);
    const double t1 = std::max(days, 0.0) / 365.0;
    // Only the months still valued that still pay count.
    const int live = std::clamp(std::min(M - (n > 12 ? n - 12 : 0), T - n), 0, kTop);
    for (int i = 1; i <= std::max(live, K + 1); ++i) s.time[i] = i <= K ? 0.0 : t1 + (i - K - 1) / 12.0;
    const StepRest d = SteppedDiscount(v.r, v.L, s.time, n, std::min(M, live + (n > 12 ? n - 12 : 0)), s.discount);
    const Values r = value(shift, 0, K, MGr, n);
    const double Vc = JointContractValue(kind, form, R, r.V1, r.V2, r.Vj, r.W1, r.Wj);
    const double l11 = denominator(at(l1c, 1 + shift)), l21 = denominator(at(l2c, 1 + shift));
    // The chance that each life dies in the K months of deferral left. Once K is 0 both are 0 and
    // the deferral amounts drop out of V.
    const double q1 = (at(l1c, 1 + shift) - at(l1c, K + 1 + shift)) / l11;
    const double q2 = (at(l2c, 1 + shift) - at(l2c, K + 1 + shift)) / l21;
    double DBi = 0.0;
    for (int i = 1; i <= K; ++i)
      DBi += AcJ(i + n) * SteppedFactor(v.r, d, (i - 0.5) / 12.0) *
             (at(l1c, i + shift) - at(l1c, i + 1 + shift)) / l11;
    // The amount Xd is due if at least one life dies in the deferral: chances of 0.1 and 0.2 give
    // 0.3 - 0.02 = 0.28.
    const double V = Vc + (q1 + q2 - q1 * q2) * Xd + DBi + r.VX;
    C = C + MGn + MGX + std::max(Tx, 0.0) - P - PX;
    Tx = V - C > 0.0 ? RoundAmount(V - C, 2) : 0.0;
    P = PX = 0.0;
    for (int i = 1; i <= 12; ++i) P += RoundAmount(cash(i + n), 2), PX += RoundAmount(X(i + n), 2);
    // Has to follow the sums of P and PX, as a year without payments gets no gain.
    gains(shift, r, P, PX, &MGn, &MGX);
    rows.payments[rows.count] = P + PX;
    rows.taxable[rows.count] = Tx;
    ++rows.count;
    if (Tx > 0.0) last = Y;
    // With a prescribedCost only the commencement year, tested at the top of the loop, or a full
    // table ends the rows.
    if (prescribedCost) continue;
    // A life annuity ends once either life has less than one survivor of the radix a year ahead: below it the
    // survival ratios count their denominators as 1 and the gains no longer follow the value.
    if (certain ? Y >= Ye : !(at(l1c, 13 + shift) >= 1.0) || !(at(l2c, 13 + shift) >= 1.0)) break;
  }
  if (prescribedCost) *prescribedCost = C + Tx;
  return last;
}

}  // namespace NAN
