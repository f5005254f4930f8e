// Program defaults of the universal-life document: the Account Elevra concepts, the regular ziruruvition, the
// investment loan program, Shelter Elevra options, the 250% rule and the reports of each program.
#include <cstddef>

#include "AppConfig.h"
#include "ClipBuffer.h"
#include "ULDOCUM.h"
#include "ULIds.h"
#include "sharedforms/GSession.h"
#include "ulrates/Culrates.h"

namespace {

// A concept's default: the field and its value under Fund Maximizer and under Quick Pay, written in order.
struct ConceptDefault {
  int symbol;
  double fundMaximizer, quickPay;
};

constexpr ConceptDefault kConceptDefaults[] = {
    {4472, 1, 1}, {4473, 0, 0},  {4436, 100000.0, 10000.0}, {4390, 1, 10}, {4471, 2, 2}, {4467, 0, 0},
    {6352, 2, 2}, {4476, 2, 2},  {4356, 1, 1},              {6343, 1, 1},  {6357, 1, 1}, {5055, 1, 1},
    {6345, 2, 2}, {5052, 2, 2},  {4388, 1, 1},              {4463, 7, 6},  {4455, 2, 2}, {4052, 0, 0},
    {4061, 1, 1}, {4376, 5, 10}, {5988, 0, 0},              {5987, 0, 0},  {6868, 1, 1}, {6250, 2, 2}};

struct Write {
  int symbol;
  double value;
};

// The investment loan program's fixed defaults, in order.
constexpr Write kLoanFirst[] = {{4944, 0}, {4448, 0}, {5046, 0}, {5040, 1}, {5049, 0}, {5039, 0}, {4449, 2},
                                {5988, 0}, {5987, 0}, {6868, 1}, {6250, 2}, {4472, 1}, {4473, 0}, {4467, 0}};
constexpr Write kLoanShelter[] = {{4471, 2}, {4362, 0}, {6353, 0}, {5041, 0}, {6352, 2}, {4476, 2}, {6343, 1}};
constexpr Write kLoanAfterShelter[] = {{6357, 1}, {5055, 1}, {6345, 2}, {5098, 1}, {5052, 2},
                                       {5095, 2}, {4388, 1}, {4463, 7}, {4376, 3}};
constexpr Write kLoanTerms[] = {{6691, 1}, {6689, 1}, {6690, 0}, {6692, 2}, {6693, 2},
                                {6694, 1}, {6695, 2}, {6696, 100}, {6697, 0}};

// Shelter Elevra option 6343 and the three radio buttons (increase only, increase and decrease, decrease
// only) with the stored option.
struct ShelterOption {
  int increase, both, decrease, stored;
};
constexpr ShelterOption kShelterOptions[3] = {{1, 0, 0, 0}, {0, 1, 0, 1}, {0, 0, 1, 2}};

// The reports the investment loan program chooses.
constexpr int kLoanReports[] = {1, 333, 334};

}  // namespace

namespace {

template <std::size_t N>
void WriteAll(GULDocument& doc, const Write (&writes)[N]) {
  for (const Write& w : writes) doc.PokeDouble(w.symbol, w.value);
}

}  // namespace

void GULDocument::DefaultIllustConcept_FundMaximizer() {
  for (const ConceptDefault& d : kConceptDefaults) PokeDouble(d.symbol, d.fundMaximizer);
}

void GULDocument::DefaultIllustConcept_QuickPay() {
  for (const ConceptDefault& d : kConceptDefaults) PokeDouble(d.symbol, d.quickPay);
}

void GULDocument::DefaultIllustConcept_RegIllust() {
  PokeInt(4472, PrefInt(ulid::PrefFrequency));
  PokeInt(4473, 2);
  PokeDouble(4436, 0.0);
  PokeInt(4390, 100);
  PokeInt(4471, 1);
  PokeInt(6352, 0);
  PokeInt(4476, 0);
  if (PrefInt(ulid::PrefShelter) != 0) {
    PokeInt(4356, PrefInt(ulid::PrefShelter));
    PokeInt(5098, PrefInt(1901));
    PokeInt(5055, PrefInt(1905));
    PokeInt(5052, PrefInt(1907));
    PokeInt(5095, PrefInt(1911));
    PokeDouble(5097, PrefDouble(1912));
  } else {
    PokeInt(4356, 0);
    PokeInt(5098, 1);
    PokeInt(5055, 2);
    PokeInt(5052, 2);
    PokeInt(5095, 2);
    PokeDouble(5097, 50000.0);
  }
  if (PeekInt(4356) == 0) {
    PokeInt(6343, 3);
  } else if (const int stored = PeekInt(5098); stored >= 0 && stored <= 2) {
    PokeInt(6343, stored);
  }
  PokeInt(6345, 2);
  PokeInt(5052, 2);
  PokeInt(4388, 1);
  PokeInt(4463, 6);
  PokeInt(4376, PrefInt(1001));
}

void GULDocument::DefaultInvestmentLoanProgram_SingleDeposit() {
  WriteAll(*this, kLoanFirst);
  const bool single = PeekInt(ulid::Program) == 4;
  PokeDouble(4436, single ? 75000.0 : 25000.0);
  PokeInt(4390, single ? 1 : 3);
  WriteAll(*this, kLoanShelter);
  SetupShelterElevraOptions();
  WriteAll(*this, kLoanAfterShelter);
  const double rate = m_pRates ? m_pRates->GetILPInterestRateDefault() : 0.0;
  PokeDouble(6688, rate);
  PokeDouble(6833, rate + 0.02);
  PokeDouble(6819, m_pRates ? m_pRates->GetILPCustomLoanAmountDefault() : 0.0);
  PokeDouble(6820, m_pRates ? m_pRates->GetILPCustomLoanPercentageDefault() : 0.0);
  WriteAll(*this, kLoanTerms);
  for (int row = 1; row <= 4; ++row) ResetLoanInterestRepaymentDefaults(row);
}

void GULDocument::DefaultInvestmentLoanProgram_QuickDeposit() {
  DefaultInvestmentLoanProgram_SingleDeposit();
  PokeInt(4463, 6);
  PokeInt(4376, 10);
}

void GULDocument::ResetLoanInterestRepaymentDefaults(int row) {
  if (row < 1 || row > 4) return;
  const int k = 4 * (row - 1);
  PokeInt(6801 + k, 1);
  PokeDouble(6802 + k, 10000.0);
  PokeInt(6803 + k, 2);
  PokeInt(6804 + k, 10);
}

void GULDocument::SetupShelterElevraOptions() {
  const int option = PeekInt(6343);
  if (option == 3) {
    for (int symbol : {5099, 5101, 5100, 4356}) PokeInt(symbol, 0);
    return;
  }
  PokeInt(4356, 1);
  if (option < 0 || option > 2) return;
  const ShelterOption& o = kShelterOptions[option];
  PokeInt(5099, o.increase);
  PokeInt(5101, o.decrease);
  PokeInt(5100, o.both);
  PokeInt(5098, o.stored);
}

void GULDocument::Manage250Rule(bool transfer, bool redate, bool) {
  // Transfer excess out 5988, redate 5987, optimal 6868 and the strategy code 6250 (0, 1, 2).
  const int strategy = transfer ? 0 : redate ? 1 : 2;
  PokeInt(5988, strategy == 0);
  PokeInt(5987, strategy == 1);
  PokeInt(6868, strategy == 2);
  PokeInt(6250, strategy);
}

void GULDocument::GetReports(int) {
  if (!isILP()) {
    PokeLong(ulid::ChosenReports, 1);
    return;
  }
  CAppConfig* config = CAppConfig::GetInstance();
  PokeInt(ulid::ReportLanguage, config && config->GetAppInt("Language", 0) == 1 ? 1 : 0);
  DBlobClipBuffer chosen(1, 1);
  DRecSet* reports = m_pSession ? m_pSession->GetReports() : nullptr;
  if (reports) {
    const long keep = reports->GetIndex();
    const bool wasValid = reports->Valid();
    reports->Rewind();
    while (reports->Skip(1)) {
      const int number = reports->PeekInt(1206);
      for (int wanted : kLoanReports)
        if (number == wanted) chosen.Put(reports->GetIndex());
    }
    if (wasValid) reports->Goto(keep);
  }
  chosen.Reset();
  Poke(ulid::ChosenReports, chosen);
}
