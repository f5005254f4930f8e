// The result events of the last run as comma-separated text, one line per event and six columns per fund.
#include <cstdio>

#include "Rounding.h"
#include "rrifcalc.h"
#include "win32/files.h"

using rrif::centsDown;
using rrif::downTo;

namespace {

// Formats one piece of a row onto the end of the text. snprintf returns the length the whole piece
// needs, so a piece that doesn't fit the stack buffer is formatted a second time into a string of
// that length plus one for the terminating zero, which is not appended.
template <class... Args>
void put(std::string& out, const char* format, Args... args) {
  char buffer[256];
  int n = std::snprintf(buffer, sizeof buffer, format, args...);
  if (n < 0) return;
  if (static_cast<size_t>(n) < sizeof buffer) {
    out.append(buffer, static_cast<size_t>(n));
  } else {
    std::string big(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), format, args...);
    out.append(big.data(), static_cast<size_t>(n));
  }
}

}  // namespace

// The number of fund columns is taken from the first event. It fits the later rows because
// CreateNextEvent copies the fund details one for one, emptied funds included. The header and the
// rows both end in a comma, so the column counts agree.
std::string Crrifcalc::CSVText() const {
  std::string out;
  size_t funds = results.empty() ? 0 : results.front()->fundDetails.size();
  out.reserve(256 + results.size() * (180 + funds * 70));
  out += "date,EOY,Payment,Maturity,Age,valBefPay,valAftPay,gain,annualGain,";
  out += "Min,Max,ageMinMax,annualGross,annualNet,annualTax,";
  out += "paymentGross,paymentNet,paymentTax,#payments,#funds,";
  for (size_t i = 0; i < funds; ++i) out += "maturity,rate,valBefPay,valAftPay,payment,isEarlyDepletion,";
  out += '\n';
  for (const CEvent* e : results) {
    put(out, "%d/%02d/%02d,", e->date.GetYear(), e->date.GetMonth(), e->date.GetDay());
    put(out, "%d,%d,%d,", e->isEOY ? 1 : 0, e->isPayment ? 1 : 0, e->isMaturity ? 1 : 0);
    // The gains are kept with fractions of a cent and are cut before printing, as %.2f alone would
    // round: 10.678 comes out as 10.67, not 10.68.
    put(out, "%d,%.2f,%.2f,%.2f,%.2f,", e->age, e->valBefPay, e->valAftPay, centsDown(e->gain),
        centsDown(e->annualGain));
    put(out, "%.2f,%.2f,%d,", e->minimum, e->maximum, e->ageMinMax);
    put(out, "%.2f,%.2f,%.2f,", e->annualGross, e->annualNet, e->annualTax);
    // An event without a payment still carries the payment amounts of the event before it, so
    // zeros are written in their place.
    if (e->isPayment)
      put(out, "%.2f,%.2f,%.2f,", e->paymentGross, e->paymentNet, e->paymentGross - e->paymentNet);
    else
      put(out, "%.2f,%.2f,%.2f,", 0.0, 0.0, 0.0);
    put(out, "%d,%d,", e->nbPayments, e->nbFunds);
    for (const CFundDetail* d : e->fundDetails)
      put(out, "%d/%02d/%02d,%.6f,%.4f,%.4f,%.2f,%d,", d->maturity.GetYear(), d->maturity.GetMonth(),
          d->maturity.GetDay(), downTo(d->rate, 1e-6), downTo(d->valBefPay, 0.0001), downTo(d->valAftPay, 0.0001),
          d->payment, d->isEarlyDepletion ? 1 : 0);
    out += '\n';
  }
  return out;
}

bool Crrifcalc::ExportCSV(const std::string& path) const {
  return pln::ReplaceFileContents(pln::HostPath(path.c_str()), CSVText());
}
