// The mortality table, the annuitants' rate-ups and the integration ages and amounts from the product data and
// the rates of the day.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "ANDOCUM.h"
#include "CANData.h"
#include "Dates.h"
#include "allsym.h"
#include "ansym.h"
#include "antc.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GSession.h"

namespace {

// Fills the document's mortality table, rate-up and integration fields with defaults. The table's
// name comes from the product data and is turned into a code through one static list, which later
// also tells whether the stored code is a unisex table. Integration defaults split the chosen type
// into up to three components, fill the ones it includes and zero the others. The overall
// integration age feeds the component ages there, and UpdateIntegrationAge goes the other way,
// deriving it from them.
struct Mortality {
  const char* name;
  int code;
  bool unisex;
};
// Serves both lookups, name to code and code to unisex. Names must match exactly, and a table
// without a row here cannot be stored by MapMortalityTableWithTCC.
constexpr Mortality kMortality[] = {
    {"IAM83", antc::ANMORTALITY::Iam83, false},   {"IAM71", antc::ANMORTALITY::Iam71, false},
    {"GAM83", antc::ANMORTALITY::Gam83, false},   {"GAM71", antc::ANMORTALITY::Gam71, false},
    {"UIAM83", antc::ANMORTALITY::Uiam83, true},  {"UIAM71", antc::ANMORTALITY::Uiam71, true},
    {"UGAM83", antc::ANMORTALITY::Ugam83, true},  {"UGAM71", antc::ANMORTALITY::Ugam71, true},
    {"GAM94", antc::ANMORTALITY::Gam94, false},   {"UGAM94", antc::ANMORTALITY::Ugam94, true},
    {"UP94", antc::ANMORTALITY::Up94, false}};

// The components of each integration choice: C/QPP, OAS, other.
struct Components {
  bool cqpp, oas, other;
};
// None and any unknown choice give no component, which makes IntegratedAgeAmountDefault clear all
// three.
Components ComponentsOf(int choice) {
  switch (choice) {
    case antc::ANINTEGRATION::Oas: return {false, true, false};
    case antc::ANINTEGRATION::CQpp: return {true, false, false};
    case antc::ANINTEGRATION::CQPPAndOAS: return {true, true, false};
    case antc::ANINTEGRATION::Other: return {false, false, true};
    case antc::ANINTEGRATION::OASAndOther: return {false, true, true};
    case antc::ANINTEGRATION::CQPPAndOther: return {true, false, true};
    case antc::ANINTEGRATION::CQPPOASAndOther: return {true, true, true};
    default: return {false, false, false};
  }
}

}  // namespace

// The table is looked up under Male whatever the annuitant's sex. Without product data or a
// matching entry the name is empty, and MortalityTableDefault then ends in the throw below.
std::string GANDocument::GetMortalityTable(int productType) {
  auto* data = static_cast<NAN::CANData*>(m_pData);
  if (!data) return std::string();
  const NAN::CMort* mort = data->GetMort(static_cast<NAN::ESource>(GetSource(productType)), NAN::Male);
  return mort ? mort->name : std::string();
}

void GANDocument::MapMortalityTableWithTCC(const std::string& name) {
  for (const Mortality& m : kMortality)
    if (name == m.name) {
      PokeInt(ansym::MortalityTable, m.code);
      return;
    }
  // The thrown value is a const char*, so a handler for std::exception does not catch it.
  throw "GANDocument::MapMortalityTableWithTCC() failed";
}

void GANDocument::MortalityTableDefault(int productType) { MapMortalityTableWithTCC(GetMortalityTable(productType)); }

int GANDocument::IsUnisexTableSelected() const {
  const int code = PeekInt(ansym::MortalityTable);
  for (const Mortality& m : kMortality)
    if (m.code == code) return m.unisex ? 1 : 0;
  return 0;
}

// Sexes and the joint flag come from the record when one is given, and the results go back to the
// same place; the product comes from the document in either case. Without product data nothing
// changes.
void GANDocument::RateUpAgeDefault(DRec* record) {
  auto* data = static_cast<NAN::CANData*>(m_pData);
  if (!data) return;
  int product = PeekInt(allsym::ProductType);
  if (product == 0) product = PeekInt(allsym::ProductTypeOfANewProposal);
  const auto source = static_cast<NAN::ESource>(GetSource(product));
  DDataManager& target = record ? static_cast<DDataManager&>(*record) : *this;
  auto rateUp = [&](int sexField) {
    const auto sex = target.PeekInt(sexField) == antc::ANSEXES::Female ? NAN::Female : NAN::Male;
    data->GetMortAdj(source, sex);  // throws for a source or sex the product data does not know
    // Fractions are cut towards zero: 2.9 gives 2 and -1.5 gives -1.
    return static_cast<int>(std::trunc(data->GetRateUp(source, sex)));
  };
  // Both rate-ups are worked out before the first field is written, so a throw for the joint life
  // does not leave the prime fields half updated.
  const int prime = rateUp(ansym::PrimeSex);
  const int joint = target.PeekInt(ansym::Joint) ? rateUp(ansym::JointSex) : 0;
  target.PokeInt(ansym::PrimeRateUp, prime);
  target.PokeInt(ansym::PrimeRateUpDefault, prime);
  target.PokeInt(ansym::JointRateUp, joint);
}

// force applies to the ages only. An amount that is not zero is kept even when forced, so only an
// empty amount takes the rate of the day.
void GANDocument::IntegratedAgeAmountDefault(bool force) {
  const int choice = PeekInt(ansym::IntegrationType);
  if (choice == antc::ANINTEGRATION::None) PokeInt(ansym::IntegrationAge, 0);
  const Components with = ComponentsOf(choice);
  // The defaults are the rates of the day's, which the control document holds (the producer's preferences of the
  // same ids serve the new-proposal defaults).
  GSessionInfo* info = m_pSession ? m_pSession->GetSessionInfo() : nullptr;
  const DDataManager* day = info ? info->m_pControlDocument : nullptr;
  const int defaultAge = day ? day->PeekInt(allsym::PreferredIntegrationAge) : 0;
  const double otherAmount = day ? day->PeekDouble(allsym::PreferredOtherIntegrationAmount) : 0.0;
  const GANRateCalc* rates = GetRateRoutines();
  // Quebec takes the QPP amount, any other province the CPP amount; without rate routines both
  // this and the OAS default are 0.
  const double cqpp = !rates ? 0.0 : PeekInt(ansym::Province) == antc::ANPROVINCES::Quebec ? rates->m_dQppAmount : rates->m_dCppAmount;
  const double oas = rates ? rates->m_dOasAmount : 0.0;
  const int integrationAge = PeekInt(ansym::IntegrationAge);
  struct Component {
    bool in;
    int age, amount;
    double defaultAmount;
  } components[] = {{with.cqpp, ansym::CqppAge, ansym::CqppAmt, cqpp},
                    {with.oas, ansym::OasAge, ansym::OasAmt, oas},
                    {with.other, ansym::OtherAge, ansym::OtherAmt, otherAmount}};
  for (const Component& c : components) {
    // A component outside the choice is cleared, so amounts from an earlier choice do not linger.
    if (!c.in) {
      PokeDouble(c.amount, 0.0);
      PokeInt(c.age, 0);
      continue;
    }
    // The document's own integration age goes before the default of the day. With 65 there and a
    // component age of 60, the 60 stays unless forced, when it becomes 65.
    if (PeekInt(c.age) == 0 || force) PokeInt(c.age, integrationAge != 0 ? integrationAge : defaultAge);
    if (PeekDouble(c.amount) == 0.0) PokeDouble(c.amount, c.defaultAmount);
  }
}

void GANDocument::UpdateIntegrationAge() {
  // Unused components hold age 0 and so do not win: 60, 65 and 0 give 65.
  PokeInt(ansym::IntegrationAge, std::max({PeekInt(ansym::CqppAge), PeekInt(ansym::OasAge), PeekInt(ansym::OtherAge)}));
}

// Makes the life look older by moving the birth date back: 29 February 1960 with 3 years becomes
// 28 February 1957. With 0 years or no birth date the target is emptied, so an old rated date does
// not survive.
void GANDocument::UpdateImpairedDateOfBirth(int targetField, int birthDateField, int years) {
  const long birth = PeekJulian(birthDateField);
  if (years == 0 || birth == TJulian::NoDate) {
    PokeJulian(targetField, TJulian::NoDate);
    return;
  }
  const int year = GetYearFromJulian(birth) - years, month = GetMonthNumFromJulian(birth);
  int day = GetDayFromJulian(birth);
  if (month == 2 && day == 29 && !IsLeapYear(year)) day = 28;
  PokeJulian(targetField, DateToJulian(day, month, year));
}

void GANDocument::UpdateIncreasingAmtAfterRed() {
  // The percentage is held as a fraction: an increase of 100 with 0.25 leaves 75.
  PokeDouble(ansym::IncreaseAmtAfterRed, PeekDouble(ansym::IncreasingAmt) * (1 - PeekDouble(ansym::ReductionPct)));
}
