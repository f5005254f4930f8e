// The mortality table, the rate-ups and the integration defaults, by the edge cases of each.
#include "ANFixture.h"
#include "CANData.h"

namespace {

// Checks the defaults a document works out for mortality, rate-ups, integration and impaired
// lives. Tests poke the inputs, call one routine and read the fields it wrote, often leaving a
// stale value in place first to show whether it is kept, replaced or cleared. Several steps run on
// the same document, so later checks depend on the values left by earlier ones.
class ANMortality : public ANFolder {};

TEST_F(ANMortality, TableCodesByName) {
  GANDocument* doc = NewProposal(9);
  const std::pair<const char*, int> names[] = {{"IAM83", 1}, {"GAM71", 4}, {"UIAM83", 5}, {"UGAM94", 10}, {"UP94", 11}};
  for (const auto& [name, code] : names) {
    doc->MapMortalityTableWithTCC(name);
    EXPECT_EQ(doc->PeekInt(ansym::MortalityTable), code) << name;
  }
  // A known code is set before the bad name, so finding 3 afterwards shows that the failed lookup
  // left the field alone.
  doc->PokeInt(ansym::MortalityTable, 3);
  EXPECT_THROW(doc->MapMortalityTableWithTCC("XYZ99"), const char*);
  EXPECT_EQ(doc->PeekInt(ansym::MortalityTable), 3);
  // Indexed by table code. Entry 0 is a filler because codes start at 1; the unisex ones are 5 to
  // 8 and 10.
  const int unisex[] = {0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 1, 0};
  for (int code = 1; code <= 11; ++code) {
    doc->PokeInt(ansym::MortalityTable, code);
    EXPECT_EQ(doc->IsUnisexTableSelected(), unisex[code]) << code;
  }
  // The sample's product data names the table of each source.
  doc->MortalityTableDefault(9);
  EXPECT_GE(doc->PeekInt(ansym::MortalityTable), 1);
}

TEST_F(ANMortality, RateUpsFromTheProductData) {
  GANDocument* doc = NewProposal(9);
  // The expected rate-ups are read from the sample rates themselves, so the test holds when those
  // figures change.
  NAN::CANData data(std::string(PLN_SAMPLE_BUILD) + "/rates/");
  doc->PokeInt(ansym::PrimeSex, antc::ANSEXES::Female);
  doc->PokeInt(ansym::Joint, 0);
  // A leftover 7 that must become 0, because without a joint annuitant the default clears the
  // field.
  doc->PokeInt(ansym::JointRateUp, 7);
  doc->RateUpAgeDefault(nullptr);
  const int expected = static_cast<int>(data.GetRateUp(NAN::NRG, NAN::Female));
  EXPECT_EQ(doc->PeekInt(ansym::PrimeRateUp), expected);
  EXPECT_EQ(doc->PeekInt(ansym::PrimeRateUpDefault), expected);
  EXPECT_EQ(doc->PeekInt(ansym::JointRateUp), 0);  // no joint annuitant
  doc->PokeInt(ansym::Joint, 1);
  doc->PokeInt(ansym::JointSex, antc::ANSEXES::Male);
  doc->RateUpAgeDefault(nullptr);
  EXPECT_EQ(doc->PeekInt(ansym::JointRateUp), static_cast<int>(data.GetRateUp(NAN::NRG, NAN::Male)));
}

TEST_F(ANMortality, IntegrationComponentsAndTheirDefaults) {
  // The preferred age and amount are what the integration defaults use below to fill the other
  // component, 65 and 300.
  Control()->PokeInt(allsym::PreferredIntegrationAge, 65);
  Control()->PokeDouble(allsym::PreferredOtherIntegrationAmount, 300.0);
  GANDocument* doc = NewProposal(8);
  GANRateCalc* rates = doc->GetRateRoutines();
  // Three different amounts, so a field filled from the wrong benefit shows up; 950 against 900
  // tells QPP from CPP.
  rates->m_dOasAmount = 600.0;
  rates->m_dCppAmount = 900.0;
  rates->m_dQppAmount = 950.0;
  // Choice 5 (OAS and other) with a C/QPP amount entered: C/QPP cleared, OAS and other filled.
  doc->PokeInt(ansym::IntegrationType, antc::ANINTEGRATION::OASAndOther);
  doc->PokeDouble(ansym::CqppAmt, 700.0);
  doc->PokeInt(ansym::CqppAge, 60);
  doc->PokeInt(ansym::OasAge, 67);
  doc->IntegratedAgeAmountDefault(false);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::CqppAmt), 0.0);
  EXPECT_EQ(doc->PeekInt(ansym::CqppAge), 0);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::OasAmt), 600.0);
  EXPECT_EQ(doc->PeekInt(ansym::OasAge), 67);  // kept without force
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::OtherAmt), 300.0);
  EXPECT_EQ(doc->PeekInt(ansym::OtherAge), 65);
  // With force, this age overwrites the 67 entered for OAS, which the call without force had kept.
  doc->PokeInt(ansym::IntegrationAge, 63);
  doc->IntegratedAgeAmountDefault(true);
  EXPECT_EQ(doc->PeekInt(ansym::OasAge), 63);  // replaced with force
  // Quebec takes the QPP amount.
  doc->PokeInt(ansym::IntegrationType, antc::ANINTEGRATION::CQpp);
  doc->PokeInt(ansym::Province, antc::ANPROVINCES::Quebec);
  doc->IntegratedAgeAmountDefault(false);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::CqppAmt), 950.0);
  doc->PokeInt(ansym::OtherAge, 70);
  doc->PokeInt(ansym::CqppAge, 61);
  // The integration age becomes 70, the higher of the two ages just entered, 70 and 61.
  doc->UpdateIntegrationAge();
  EXPECT_EQ(doc->PeekInt(ansym::IntegrationAge), 70);
  // With no integration, the defaults clear the age of 70 and the amount of 950 left by the steps
  // above.
  doc->PokeInt(ansym::IntegrationType, antc::ANINTEGRATION::None);
  doc->IntegratedAgeAmountDefault(false);
  EXPECT_EQ(doc->PeekInt(ansym::IntegrationAge), 0);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::CqppAmt), 0.0);
}

TEST_F(ANMortality, ImpairedBirthDateAndIncreaseAfterReduction) {
  GANDocument* doc = NewProposal(9);
  doc->PokeJulian(ansym::PrimeBirthDate, Date(1952, 2, 29));
  // Three years before 29 February 1952 is 1949, which has no such day, so the 28th is used; four
  // years give 1948, a leap year, and keep the 29th.
  doc->UpdateImpairedDateOfBirth(ansym::PrimeRatedBirthDate, ansym::PrimeBirthDate, 3);
  EXPECT_EQ(doc->PeekJulian(ansym::PrimeRatedBirthDate), Date(1949, 2, 28));
  doc->UpdateImpairedDateOfBirth(ansym::PrimeRatedBirthDate, ansym::PrimeBirthDate, 4);
  EXPECT_EQ(doc->PeekJulian(ansym::PrimeRatedBirthDate), Date(1948, 2, 29));
  // A rating of 0 empties the rated date set by the previous call; it does not copy the real birth
  // date.
  doc->UpdateImpairedDateOfBirth(ansym::PrimeRatedBirthDate, ansym::PrimeBirthDate, 0);
  EXPECT_EQ(doc->PeekJulian(ansym::PrimeRatedBirthDate), TJulian::NoDate);
  doc->PokeDouble(ansym::IncreasingAmt, 200.0);
  doc->PokeDouble(ansym::ReductionPct, 0.25);
  // The increase is cut by the reduction: 200 x (1 - 0.25) = 150.
  doc->UpdateIncreasingAmtAfterRed();
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::IncreaseAmtAfterRed), 150.0);
}
}  // namespace
