// The same plan, the same answer: a projection after others on the same engine (other rate shifts) gives every
// value of every event of the projection on a fresh engine, to the bit.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>

#include "RRIFFixture.h"
#include "RRIFPlanXML.h"

namespace {

std::string Bits(double x) {
  uint64_t b = 0;
  std::memcpy(&b, &x, sizeof b);
  char text[24];
  std::snprintf(text, sizeof text, "%016" PRIx64, b);
  return text;
}

std::string Date(const CJulian29& d) {
  return std::to_string(d.GetJulian()) + "/" + std::to_string(d.GetYear()) + "-" + std::to_string(d.GetMonth()) +
         "-" + std::to_string(d.GetDay());
}

// Every value of every event the engine holds, exactly: one line per event, one per fund detail.
std::string EventsImage(const Crrifcalc& engine) {
  std::string out;
  int n = 0;
  for (const CEvent* e : engine.results) {
    out += "event " + std::to_string(++n) + " " + Date(e->date) + " " + std::to_string(e->isEOY) +
           std::to_string(e->isPayment) + std::to_string(e->isMaturity) + " ages " + std::to_string(e->age) + " " +
           std::to_string(e->ageAtYearStart) + " " + std::to_string(e->ageMinMax) + " payments " +
           std::to_string(e->nbPayments) + " funds " + std::to_string(e->nbFunds);
    for (double x : {e->valBefPay, e->valAftPay, e->gain, e->annualGain, e->minimum, e->maximum, e->annualGross,
                     e->annualNet, e->annualTax, e->paymentGross, e->paymentNet})
      out += " " + Bits(x);
    out += "\n";
    for (const CFundDetail* f : e->fundDetails) {
      out += "  fund " + Date(f->maturity) + " " + Date(f->previousMaturity) + " " + std::to_string(f->isEarlyDepletion);
      for (double x : {f->rate, f->valBefPay, f->valAftPay, f->payment, f->annualPayment}) out += " " + Bits(x);
      out += "\n";
    }
  }
  out += "cansim " + Bits(engine.effectiveCansimRate) + "\n";
  return out;
}

}  // namespace

TEST(SameAnswer, AProjectionAfterOthersIsTheSameAsOnAFreshEngine) {
  for (const char* name : {"RFRRIF", "RFLIF"}) {
    SCOPED_TRACE(name);
    NRRIF::CRRIF plan;
    std::string error;
    ASSERT_TRUE(ReadPlanXML(ReadText(std::string(PLN_SAMPLE_SRC) + "/" + name + ".xml"), plan, error)) << error;
    Crrifcalc fresh(plan, SampleRates());
    fresh.Calc(0.0);
    const std::string expected = EventsImage(fresh);
    ASSERT_GT(fresh.results.size(), 10u);
    Crrifcalc engine(plan, SampleRates());
    engine.Calc(0.0);
    EXPECT_EQ(EventsImage(engine), expected);
    for (double shift : {0.02, -0.015, 0.0}) {
      engine.ClearResults();
      engine.Calc(shift);
      EXPECT_NE(EventsImage(engine), "");
    }
    engine.ClearResults();
    engine.Calc(0.0);
    EXPECT_EQ(EventsImage(engine), expected);
  }
}
