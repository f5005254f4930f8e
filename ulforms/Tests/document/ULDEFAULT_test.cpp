/*
 * Checks what a GULDocument holds once CreateProposalRec has filled it, and how that follows the
 * producer's stored preferences, the session's language and the rate files. A test that needs
 * other preferences, another language or another rates folder sets them up first and builds its
 * document afterwards, because the defaults are taken at creation. Most expected numbers are those
 * of the sample data, so a change to that data shows up here. Some tests go on to call
 * ComputeNeeds, SetFunds, DefaultRiders or IndivDefault on the finished proposal, to see what a
 * later recalculation changes and what it leaves alone.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "ULFixture.h"
#include "allsym.h"
#include "sharedforms/GProposalRec.h"
#include "ulsym.h"
#include "ultc.h"

namespace {

class Defaults : public ULFolder {
 protected:
  // The sample producer (id 0) with some preferences changed.
  void Prefer(std::initializer_list<std::pair<int, double>> values) {
    // The whole record is read before the listed fields are changed, so the other preferences keep
    // their sample values when it is stored back.
    GAgentRec agent;
    // An ASSERT in a helper leaves only the helper: the failure is recorded, but the calling test
    // runs on.
    ASSERT_TRUE(Session()->ReadAgent(0, &agent));
    for (const auto& [id, value] : values) ASSERT_TRUE(agent.PokeDouble(id, value)) << id;
    ASSERT_TRUE(Session()->StoreAgent(&agent));
  }
};

// The coded fields the express dialog and the reports ask about: each names a set the type databases hold,
// so none is logged as a bad set.
TEST_F(Defaults, TheSampleDictionaryNamesOnlySetsItHolds) {
  // count is the size of the whole code set, code is one member of it, and english is that
  // member's text.
  struct Case {
    int symbol, count, code;
    const char* english;
  } cases[] = {
      {ulsym::Province, 13, 10, "Quebec"}, {ulsym::Province_4193, 13, 8, "Ontario"},  {ulsym::ProvinceShown, 13, 6, "Northwest Territories"},
      {ulsym::FirstPersonsRiskClass, 6, 5, "Non-smoker, class 3"}, {ulsym::SecondPersonsRiskClass, 6, 7, "Smoker, class 5"}, {ulsym::Fund, 6, 999, "No account"},
      {ulsym::FundShown, 6, 1, "Daily Interest Account"},
  };
  for (const Case& c : cases) {
    DSym* sym = nullptr;
    // The first table that holds the symbol decides; the later ones are then no longer asked.
    for (const char* name : {"ULPROP", "ULPERSON", "ULINDIV", "ULFUNDROW"})
      if (!sym) sym = LoadSymTable(name)->Lookup(c.symbol);
    ASSERT_NE(sym, nullptr) << c.symbol;
    DTypeCodeSet* codes = sym->GetTypeCodes();
    ASSERT_NE(codes, nullptr) << c.symbol;
    EXPECT_EQ(codes->GetCount(), c.count) << c.symbol;
    ASSERT_NE(codes->Lookup(c.code), nullptr) << c.symbol;
    EXPECT_STREQ(codes->Lookup(c.code)->GetDescription(0), c.english) << c.symbol;
  }
  // The goal lists (no codes given) and the plain result vectors hold no codes.
  for (int symbol : {ulsym::FirstGoal, ulsym::GoalValue4459, ulsym::AttainedAge, ulsym::Premiums, ulsym::CashSurrenderValue, ulsym::DeathBenefit, ulsym::AccountValue}) {
    DSym* sym = nullptr;
    for (const char* name : {"ULPROP", "ULPERSON", "ULRESLTS"})
      if (!sym) sym = LoadSymTable(name)->Lookup(symbol);
    ASSERT_NE(sym, nullptr) << symbol;
    // A field without codes still has a set, an empty one, so the pointer and the count are
    // checked apart.
    ASSERT_NE(sym->GetTypeCodes(), nullptr) << symbol;
    EXPECT_EQ(sym->GetTypeCodes()->GetCount(), 0) << symbol;
  }
  // Read after the lookups above, so that whatever they logged is in the text searched.
  std::ifstream log(path_ + "/log.txt");
  const std::string all((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_EQ(all.find("Bad Typecode Set"), std::string::npos) << all;
}

TEST_F(Defaults, ANewProposalTakesTheProducersPreferencesAndTheRates) {
  GULDocument doc(nullptr, Session());
  ASSERT_TRUE(doc.CreateProposalRec());
  // Creating a proposal brings this to 0; a document that has no proposal yet answers 1.
  EXPECT_EQ(doc.iGetSecondPersLMDirectectlyModfied(), 0);
  EXPECT_EQ(doc.PeekString(ulsym::FirstPersonsFirstName), "Valued");
  EXPECT_EQ(doc.PeekString(ulsym::FirstPersonsLastName), "Client 1");
  EXPECT_EQ(doc.PeekString(ulsym::SecondPersonsLastName), "Client 2");
  EXPECT_EQ(doc.PeekInt(ulsym::ProductCode), 21);  // the sample producer remembers single life
  EXPECT_EQ(doc.PeekInt(ulsym::Province), 10);
  EXPECT_EQ(doc.PeekInt(ulsym::PremiumFrequency), 4);
  EXPECT_EQ(doc.PeekInt(ulsym::CostOfInsuranceType), 0);
  EXPECT_EQ(doc.PeekInt(ulsym::YearlyRenewableCost), 1);
  EXPECT_EQ(doc.PeekLong(ulsym::ChosenReports), 1);  // product type 4
  EXPECT_EQ(doc.PeekLong(ulsym::ChosenColumns), 15);
  // The transit account's rates: the smaller of the producer's rate of the day (1.5 %) and highest rate (6 %).
  EXPECT_DOUBLE_EQ(doc.PeekDouble(ulsym::TransitAccountInitialRate), 0.015);
  EXPECT_DOUBLE_EQ(doc.PeekDouble(ulsym::TransitAccountSubsequentRate), 0.015);
  EXPECT_DOUBLE_EQ(doc.PeekDouble(ulsym::TransitAccountRateShown), 0.015);
  EXPECT_EQ(doc.PeekInt(ulsym::SwitchDurationShown), 84);
  const LONG today = GetSystemJulian();
  // The effective date of a new proposal is the current day, and the age is counted at that date,
  // so 30 holds whatever day the test runs.
  EXPECT_EQ(static_cast<LONG>(doc.PeekJulian(ulsym::EffectiveDate)), today);
  EXPECT_EQ(doc.AgeAtEffective(static_cast<LONG>(doc.PeekJulian(ulsym::FirstPersonsBirthDate))), 30);
  EXPECT_EQ(doc.PeekString(ulsym::ShelterOptionText), "Increase and Decrease");
  // Rate files: the cost-of-insurance multiplier in percent, nine surrender-charge years, their percentages.
  EXPECT_DOUBLE_EQ(doc.PeekDouble(ulsym::COIMultiplier1), 1.0);
  // With nine charge years the percentages run from 100 in the first to 10 in the ninth, and the
  // tenth entry, past the last year, is zero.
  EXPECT_DOUBLE_EQ(doc.PeekDouble(ulsym::SurrenderChargeYears), 9.0);
  EXPECT_DOUBLE_EQ(doc.PeekDouble(ulsym::SurrenderCharge1), 100.0);
  EXPECT_DOUBLE_EQ(doc.PeekDouble(ulsym::SurrenderCharge9), 10.0);
  EXPECT_DOUBLE_EQ(doc.PeekDouble(ulsym::SurrenderCharge10), 0.0);
  EXPECT_EQ(doc.PeekInt(ulsym::LivesType), 1);
  // The fund rows: the default account on the first, no account on the nine others.
  DRecSet* rows = doc.GetGrid(ulsym::FundRows);
  ASSERT_EQ(rows->GetRecordCount(), 10);
  ASSERT_TRUE(rows->GoTop());
  EXPECT_EQ(rows->PeekInt(ulsym::Fund), 1);
  EXPECT_DOUBLE_EQ(rows->PeekDouble(ulsym::Allocation), 1.0);
  EXPECT_DOUBLE_EQ(rows->PeekDouble(ulsym::FirstRate), 0.015);  // min(1.50, 3) percent
  ASSERT_TRUE(rows->Skip(1));
  // An unused row holds 999, the fund code for no account, and not zero.
  EXPECT_EQ(rows->PeekInt(ulsym::Fund), 999);
  // Both symbols lead to the same set, so rows changed through one are seen through the other.
  EXPECT_EQ(doc.PeekDataManager(ulsym::FundRowsShown), rows);
  // Setting the funds again must not add a second ten rows to those made at creation.
  doc.SetFunds();
  EXPECT_EQ(rows->GetRecordCount(), 10);
}

TEST_F(Defaults, FrenchNamesAndTheRememberedChoice) {
  // All three kinds of lives are flagged at once, and multi-life wins: product 23, lives kind 2.
  Prefer({{allsym::LivesChoiceRemembered, 1}, {allsym::MultiLifeRemembered, 1}, {allsym::JointLivesRemembered, 1}, {allsym::SingleLifeRemembered, 1}});
  // In the session 1 stands for French, whereas the locale numbers use 1 for English and 4 for
  // French.
  info_.m_iLanguage = 1;
  GULDocument doc(nullptr, Session());
  ASSERT_TRUE(doc.CreateProposalRec());
  EXPECT_EQ(doc.PeekString(ulsym::FirstPersonsFirstName), "Client");
  EXPECT_EQ(doc.PeekString(ulsym::FirstPersonsLastName), "Eventuel 1");
  EXPECT_EQ(doc.PeekString(ulsym::SecondPersonsFirstName), "Client");
  EXPECT_EQ(doc.PeekString(ulsym::SecondPersonsLastName), "Eventuel 2");
  EXPECT_EQ(doc.PeekInt(ulsym::ProductCode), 23);
  EXPECT_EQ(doc.GetLivesKind(), 2);
  // The literal is split because a hex escape takes in every hex digit after it, and the d that
  // follows would be read as part of the character.
  EXPECT_EQ(doc.PeekString(ulsym::ShelterOptionText), "Majoration et r\xe9" "duction");
}

// Without a remembered choice, or with one that names no product, a new proposal is of the family's first
// product, single life.
TEST_F(Defaults, WithoutARememberedChoiceTheProductIsSingleLife) {
  auto expectSingle = [&](const char* what) {
    GULDocument doc(nullptr, Session());
    ASSERT_TRUE(doc.CreateProposalRec());
    EXPECT_EQ(doc.PeekInt(ulsym::ProductCode), 21) << what;
    EXPECT_EQ(doc.GetLivesKind(), 1) << what;
  };
  // The joint-lives flag is set but the choice is not marked as remembered, so the flag is
  // ignored: 21 and not 22.
  Prefer({{allsym::LivesChoiceRemembered, 0}, {allsym::JointLivesRemembered, 1}});
  expectSingle("not remembered");
  Prefer({{allsym::LivesChoiceRemembered, 1}, {allsym::MultiLifeRemembered, 0}, {allsym::JointLivesRemembered, 0}, {allsym::SingleLifeRemembered, 0}});
  expectSingle("remembered, none chosen");
}

TEST_F(Defaults, CostOfInsuranceTypeAndTheTwoAmounts) {
  Prefer({{allsym::CostOfInsuranceType, 2}, {allsym::TransitAccountRateOfTheDay, 200}, {allsym::HighestTransitAccountRate, 700}, {allsym::LivesChoiceRemembered, 1},
          {allsym::SingleLifeRemembered, 0}, {allsym::JointLivesRemembered, 1}});
  GULDocument doc(nullptr, Session());
  ASSERT_TRUE(doc.CreateProposalRec());
  // The two code lists differ: 2 in the producer's preferences becomes 3, renewable to 85, in the
  // proposal.
  EXPECT_EQ(doc.PeekInt(ulsym::CostOfInsuranceType), 3);
  EXPECT_EQ(doc.PeekInt(ulsym::RenewableTo85Cost), 1);
  EXPECT_EQ(doc.PeekInt(ulsym::CostOfInsuranceValue), 3);
  // The smaller of 200 and 700 is taken over unscaled, which is why it can be compared exactly.
  EXPECT_EQ(doc.PeekDouble(ulsym::TransitAccountInitialRate), 200.0);
  EXPECT_EQ(doc.PeekDouble(ulsym::TransitAccountRateShown), 200.0);
  EXPECT_EQ(doc.PeekInt(ulsym::ProductCode), 22);
  // Product codes and lives kinds are numbered differently: products 21, 22 and 23 are kinds 1, 3
  // and 2.
  EXPECT_EQ(doc.GetLivesKind(), 3);
}

TEST_F(Defaults, NeedsAnalysisTotals) {
  GULDocument doc(nullptr, Session());
  ASSERT_TRUE(doc.CreateProposalRec());
  // The six default needs add up to 185000.
  const double capital = 30000.0 + 10000.0 + 110000.0 + 10000.0 + 20000.0 + 5000.0;
  EXPECT_DOUBLE_EQ(doc.PeekDouble(ulsym::CapitalNeeds), capital);
  struct Case {
    int years;
    double income;
  };
  const double a = 60000.0, g = 0.04;
  // Income of 60000 grows by 4 % a year and is summed over the years, three quarters of it
  // counting. Two years give 60000 * 2.04 = 122400, so the total is 185000 + 91800 = 276800. Zero
  // years count as one: 185000 + 45000 = 230000.
  for (const Case& c : {Case{1, a}, Case{0, a}, Case{2, a * (2 + g)}, Case{3, a * (1 + (1 + g) + (1 + g) * (1 + g))}}) {
    doc.PokeInt(ulsym::NeedsYears, c.years);
    doc.ComputeNeeds();
    EXPECT_NEAR(doc.PeekDouble(ulsym::NeedsTotal), capital + 0.75 * c.income, 1e-6) << c.years;
  }
}

TEST_F(Defaults, AMissingRateTableGivesZeroNotTheValueReadBefore) {
  // A rates folder holding only a cost file whose multiplier table is missing.
  namespace fs = std::filesystem;
  fs::create_directories(path_ + "/rates");
  fs::copy_file(std::string(PLN_SAMPLE_BUILD) + "/rates/COMBVKUL.ERF", path_ + "/rates/COMBVKUL.ERF");
  // The stream is a temporary that closes at the end of the statement, so the settings are on disk
  // when CAppConfig::Init runs.
  std::ofstream(path_ + "/windows/vosk.ini") << "[V34.00]\nRATES=" << path_ << "/rates/\nDATAPATH=" << path_
                                             << "/data/\n";
  CAppConfig::Init("");
  GULDocument doc(nullptr, Session());
  // A missing rate table does not stop the creation; it shows in the values and in the log.
  ASSERT_TRUE(doc.CreateProposalRec());
  // A nonzero value proves that the copied file was found, so the zeros below come from the
  // missing tables and not from an unread folder.
  EXPECT_NE(doc.PeekDouble(ulsym::BonusPercent1), 0.0);  // read from COMBVKUL
  EXPECT_EQ(doc.PeekDouble(ulsym::BTFactor), 0.0);  // MISCVKUL missing: not the bonus read before it
  EXPECT_EQ(doc.PeekDouble(ulsym::COIMultiplier1), 0.0);
  EXPECT_EQ(doc.PeekDouble(ulsym::SurrenderCharge1), 0.0);
  EXPECT_NE(Log().find("COSTVKUL.ERF"), std::string::npos);
  EXPECT_NE(Log().find("MISCVKUL.ERF"), std::string::npos);
}

TEST_F(Defaults, IndivDefaultAndDefaultRiders) {
  GULDocument doc(nullptr, Session());
  ASSERT_TRUE(doc.CreateProposalRec());
  DRecSet* p = doc.GetUL()->GetIndivs();
  AddPerson(p, 1, 0, 1, 2445000);
  AddPerson(p, 1, 0, 0, 2446000);
  ASSERT_TRUE(p->GoTop());
  // The row is remembered because DefaultRiders must leave the set standing on the participant it
  // was given.
  const long first = p->GetIndex();
  // A 10-year term rider with its amount changed, on the first participant.
  p->PokeInt(ulsym::Rider4140, 1);
  p->PokeDouble(ulsym::Indi4181, 250000.0);
  p->PokeInt(ulsym::ChildrensRiderDuration, 3);
  // The edited row is written back first, so that DefaultRiders works on the changed values.
  p->Flush();
  // Only the current row is reset, and only its riders: the amount goes from 250000 back to 100000
  // and the children's duration from 3 to 21.
  doc.DefaultRiders(p);
  EXPECT_EQ(p->GetIndex(), first);
  EXPECT_EQ(p->PeekInt(ulsym::Rider4140), 0);
  EXPECT_EQ(p->PeekDouble(ulsym::Indi4181), 100000.0);
  EXPECT_EQ(p->PeekInt(ulsym::ChildrensRiderDuration), 21);
  EXPECT_EQ(p->PeekInt(ulsym::Rider5853), 104);
  EXPECT_EQ(p->PeekDouble(ulsym::CriticalIllnessAmount6021), 25000.0);
  EXPECT_EQ(p->PeekInt(ulsym::BaseInsured), 1);  // the roles stay
  ASSERT_TRUE(p->Skip(1));
  EXPECT_EQ(p->PeekDouble(ulsym::Indi4181), 0.0);  // the other participant is untouched
  // A record of its own, outside the participant set, is enough for IndivDefault.
  DRec indiv(LoadSymTable("ULINDIV"), nullptr, 0);
  // Set before IndivDefault, because the participant's cost flags follow the document's cost type:
  // level turns LevelCost on and YearlyRenewableCost off.
  doc.PokeInt(ulsym::CostOfInsuranceType, ultc::ULCOITYPES::Level);
  doc.IndivDefault(&indiv);
  EXPECT_EQ(indiv.PeekInt(ulsym::LevelCost), 1);
  EXPECT_EQ(indiv.PeekInt(ulsym::YearlyRenewableCost), 0);
  EXPECT_EQ(indiv.PeekDouble(ulsym::AccidentalDeathAmount), 10000.0);
  EXPECT_EQ(indiv.PeekInt(ulsym::ChildrensRiderDuration), 21);
}

}  // namespace
