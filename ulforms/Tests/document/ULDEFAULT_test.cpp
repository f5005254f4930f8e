#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "ULFixture.h"
#include "ULIds.h"
#include "sharedforms/GProposalRec.h"

namespace {

class Defaults : public ULFolder {
 protected:
  // The sample producer (id 0) with some preferences changed.
  void Prefer(std::initializer_list<std::pair<int, double>> values) {
    GAgentRec agent;
    ASSERT_TRUE(Session()->ReadAgent(0, &agent));
    for (const auto& [id, value] : values) ASSERT_TRUE(agent.PokeDouble(id, value)) << id;
    ASSERT_TRUE(Session()->StoreAgent(&agent));
  }
};

// The coded fields the express dialog and the reports ask about: each names a set the type databases hold,
// so none is logged as a bad set.
TEST_F(Defaults, TheSampleDictionaryNamesOnlySetsItHolds) {
  struct Case {
    int symbol, count, code;
    const char* english;
  } cases[] = {
      {4343, 13, 10, "Quebec"}, {4193, 13, 8, "Ontario"},  {6308, 13, 6, "Northwest Territories"},
      {4072, 6, 5, "Non-smoker, class 3"}, {4071, 6, 7, "Smoker, class 5"}, {4451, 6, 999, "No account"},
      {4452, 6, 1, "Daily Interest Account"},
  };
  for (const Case& c : cases) {
    DSym* sym = nullptr;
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
  for (int symbol : {4463, 4459, 4856, 4857, 4913, 4914, 4915}) {
    DSym* sym = nullptr;
    for (const char* name : {"ULPROP", "ULPERSON", "ULRESLTS"})
      if (!sym) sym = LoadSymTable(name)->Lookup(symbol);
    ASSERT_NE(sym, nullptr) << symbol;
    ASSERT_NE(sym->GetTypeCodes(), nullptr) << symbol;
    EXPECT_EQ(sym->GetTypeCodes()->GetCount(), 0) << symbol;
  }
  std::ifstream log(path_ + "/log.txt");
  const std::string all((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_EQ(all.find("Bad Typecode Set"), std::string::npos) << all;
}

TEST_F(Defaults, ANewProposalTakesTheProducersPreferencesAndTheRates) {
  GULDocument doc(nullptr, Session());
  ASSERT_TRUE(doc.CreateProposalRec());
  EXPECT_EQ(doc.iGetSecondPersLMDirectectlyModfied(), 0);
  EXPECT_EQ(doc.PeekString(4312), "Valued");
  EXPECT_EQ(doc.PeekString(4313), "Client 1");
  EXPECT_EQ(doc.PeekString(4315), "Client 2");
  EXPECT_EQ(doc.PeekInt(ulid::ProductCode), 21);  // the sample producer remembers single life
  EXPECT_EQ(doc.PeekInt(ulid::Province), 10);
  EXPECT_EQ(doc.PeekInt(4472), 4);
  EXPECT_EQ(doc.PeekInt(ulid::CostType), 0);
  EXPECT_EQ(doc.PeekInt(5040), 1);
  EXPECT_EQ(doc.PeekLong(ulid::ChosenReports), 1);  // product type 4
  EXPECT_EQ(doc.PeekLong(ulid::ChosenColumns), 15);
  // The transit account's rates: the smaller of the producer's rate of the day (1.5 %) and highest rate (6 %).
  EXPECT_DOUBLE_EQ(doc.PeekDouble(4433), 0.015);
  EXPECT_DOUBLE_EQ(doc.PeekDouble(4441), 0.015);
  EXPECT_DOUBLE_EQ(doc.PeekDouble(4395), 0.015);
  EXPECT_EQ(doc.PeekInt(5044), 84);
  const LONG today = GetSystemJulian();
  EXPECT_EQ(static_cast<LONG>(doc.PeekJulian(ulid::EffectiveDate)), today);
  EXPECT_EQ(doc.AgeAtEffective(static_cast<LONG>(doc.PeekJulian(ulid::Birth1))), 30);
  EXPECT_EQ(doc.PeekString(4952), "Increase and Decrease");
  // Rate files: the cost-of-insurance multiplier in percent, nine surrender-charge years, their percentages.
  EXPECT_DOUBLE_EQ(doc.PeekDouble(5615), 1.0);
  EXPECT_DOUBLE_EQ(doc.PeekDouble(5654), 9.0);
  EXPECT_DOUBLE_EQ(doc.PeekDouble(5656), 100.0);
  EXPECT_DOUBLE_EQ(doc.PeekDouble(5672), 10.0);
  EXPECT_DOUBLE_EQ(doc.PeekDouble(5674), 0.0);
  EXPECT_EQ(doc.PeekInt(ulid::LivesType), 1);
  // The fund rows: the default account on the first, no account on the nine others.
  DRecSet* rows = doc.GetGrid(ulid::FundRows);
  ASSERT_EQ(rows->GetRecordCount(), 10);
  ASSERT_TRUE(rows->GoTop());
  EXPECT_EQ(rows->PeekInt(ulid::Fund), 1);
  EXPECT_DOUBLE_EQ(rows->PeekDouble(ulid::Allocation), 1.0);
  EXPECT_DOUBLE_EQ(rows->PeekDouble(ulid::Rate1), 0.015);  // min(1.50, 3) percent
  ASSERT_TRUE(rows->Skip(1));
  EXPECT_EQ(rows->PeekInt(ulid::Fund), 999);
  EXPECT_EQ(doc.PeekDataManager(ulid::FundRowsShown), rows);
  doc.SetFunds();
  EXPECT_EQ(rows->GetRecordCount(), 10);
}

TEST_F(Defaults, FrenchNamesAndTheRememberedChoice) {
  Prefer({{ulid::PrefRemember, 1}, {ulid::PrefMulti, 1}, {ulid::PrefJoint, 1}, {ulid::PrefSingle, 1}});
  info_.m_iLanguage = 1;
  GULDocument doc(nullptr, Session());
  ASSERT_TRUE(doc.CreateProposalRec());
  EXPECT_EQ(doc.PeekString(4312), "Client");
  EXPECT_EQ(doc.PeekString(4313), "Eventuel 1");
  EXPECT_EQ(doc.PeekString(4314), "Client");
  EXPECT_EQ(doc.PeekString(4315), "Eventuel 2");
  EXPECT_EQ(doc.PeekInt(ulid::ProductCode), 23);
  EXPECT_EQ(doc.GetLivesKind(), 2);
  EXPECT_EQ(doc.PeekString(4952), "Majoration et r\xe9" "duction");
}

// Without a remembered choice, or with one that names no product, a new proposal is of the family's first
// product, single life.
TEST_F(Defaults, WithoutARememberedChoiceTheProductIsSingleLife) {
  auto expectSingle = [&](const char* what) {
    GULDocument doc(nullptr, Session());
    ASSERT_TRUE(doc.CreateProposalRec());
    EXPECT_EQ(doc.PeekInt(ulid::ProductCode), 21) << what;
    EXPECT_EQ(doc.GetLivesKind(), 1) << what;
  };
  Prefer({{ulid::PrefRemember, 0}, {ulid::PrefJoint, 1}});
  expectSingle("not remembered");
  Prefer({{ulid::PrefRemember, 1}, {ulid::PrefMulti, 0}, {ulid::PrefJoint, 0}, {ulid::PrefSingle, 0}});
  expectSingle("remembered, none chosen");
}

TEST_F(Defaults, CostOfInsuranceTypeAndTheTwoAmounts) {
  Prefer({{ulid::PrefCostType, 2}, {ulid::PrefTransitRate, 200}, {ulid::PrefTransitRateMax, 700}, {ulid::PrefRemember, 1},
          {ulid::PrefSingle, 0}, {ulid::PrefJoint, 1}});
  GULDocument doc(nullptr, Session());
  ASSERT_TRUE(doc.CreateProposalRec());
  EXPECT_EQ(doc.PeekInt(ulid::CostType), 3);
  EXPECT_EQ(doc.PeekInt(5049), 1);
  EXPECT_EQ(doc.PeekInt(5046), 3);
  EXPECT_EQ(doc.PeekDouble(4433), 200.0);
  EXPECT_EQ(doc.PeekDouble(4395), 200.0);
  EXPECT_EQ(doc.PeekInt(ulid::ProductCode), 22);
  EXPECT_EQ(doc.GetLivesKind(), 3);
}

TEST_F(Defaults, NeedsAnalysisTotals) {
  GULDocument doc(nullptr, Session());
  ASSERT_TRUE(doc.CreateProposalRec());
  const double capital = 30000.0 + 10000.0 + 110000.0 + 10000.0 + 20000.0 + 5000.0;
  EXPECT_DOUBLE_EQ(doc.PeekDouble(4497), capital);
  struct Case {
    int years;
    double income;
  };
  const double a = 60000.0, g = 0.04;
  for (const Case& c : {Case{1, a}, Case{0, a}, Case{2, a * (2 + g)}, Case{3, a * (1 + (1 + g) + (1 + g) * (1 + g))}}) {
    doc.PokeInt(ulid::NeedsYears, c.years);
    doc.ComputeNeeds();
    EXPECT_NEAR(doc.PeekDouble(4496), capital + 0.75 * c.income, 1e-6) << c.years;
  }
}

TEST_F(Defaults, AMissingRateTableGivesZeroNotTheValueReadBefore) {
  // A rates folder holding only a cost file whose multiplier table is missing.
  namespace fs = std::filesystem;
  fs::create_directories(path_ + "/rates");
  fs::copy_file(std::string(PLN_SAMPLE_BUILD) + "/rates/COMBVKUL.ERF", path_ + "/rates/COMBVKUL.ERF");
  std::ofstream(path_ + "/windows/vosk.ini") << "[V34.00]\nRATES=" << path_ << "/rates/\nDATAPATH=" << path_
                                             << "/data/\n";
  CAppConfig::Init("");
  GULDocument doc(nullptr, Session());
  ASSERT_TRUE(doc.CreateProposalRec());
  EXPECT_NE(doc.PeekDouble(5619), 0.0);  // read from COMBVKUL
  EXPECT_EQ(doc.PeekDouble(5644), 0.0);  // MISCVKUL missing: not the bonus read before it
  EXPECT_EQ(doc.PeekDouble(5615), 0.0);
  EXPECT_EQ(doc.PeekDouble(5656), 0.0);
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
  const long first = p->GetIndex();
  // A 10-year term rider with its amount changed, on the first participant.
  p->PokeInt(4140, 1);
  p->PokeDouble(4181, 250000.0);
  p->PokeInt(6112, 3);
  p->Flush();
  doc.DefaultRiders(p);
  EXPECT_EQ(p->GetIndex(), first);
  EXPECT_EQ(p->PeekInt(4140), 0);
  EXPECT_EQ(p->PeekDouble(4181), 100000.0);
  EXPECT_EQ(p->PeekInt(6112), 21);
  EXPECT_EQ(p->PeekInt(5853), 104);
  EXPECT_EQ(p->PeekDouble(6021), 25000.0);
  EXPECT_EQ(p->PeekInt(4124), 1);  // the roles stay
  ASSERT_TRUE(p->Skip(1));
  EXPECT_EQ(p->PeekDouble(4181), 0.0);  // the other participant is untouched
  DRec indiv(LoadSymTable("ULINDIV"), nullptr, 0);
  doc.PokeInt(ulid::CostType, 1);
  doc.IndivDefault(&indiv);
  EXPECT_EQ(indiv.PeekInt(5039), 1);
  EXPECT_EQ(indiv.PeekInt(5040), 0);
  EXPECT_EQ(indiv.PeekDouble(4160), 10000.0);
  EXPECT_EQ(indiv.PeekInt(6112), 21);
}

}  // namespace
