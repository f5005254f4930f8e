// The annuity engine's input readers on fixture stores: the first-premium contract and amount markers, payment
// modes, result groups of structured settlements and their leaders, lives with their defaults, and the premiums
// carried to the latest premium date.
#include <cmath>

#include "EngineFixture.h"
#include "InputRecord.h"

using namespace antest;

namespace {

class InputRecord : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Engine();
  }
  // The readers of one trial on the store.
  void Read(Store& st) {
    CANCalcContext& cx = Cx();
    ReadCaseHeader(cx, st.s);
    ReadCaseOptions(cx, st.s);
    ASSERT_TRUE(ReadInput(cx, st.s));
  }
  std::vector<int> Order() {
    std::vector<int> o;
    for (int p = 1; p <= Cx().contracts.contractCount; ++p) o.push_back(static_cast<int>(Cx().contracts.order[p]));
    return o;
  }
};

}  // namespace

TEST_F(InputRecord, AmountMarkersChooseTheFirstPremiumContract) {
  struct Case {
    bool registered;
    INT code1, code2;
    int firstPremium;
    int markerKind;
  };
  const Case cases[] = {
      {true, 1, 3, 2, 3},   // code 3 makes it even when registered
      {true, 1, 2, 0, 2},   // code 2 only when the registered flag is clear
      {false, 1, 2, 2, 2},
      {false, 2, 3, 1, 3},  // the first one stays
      {false, 1, 1, 0, 1},
  };
  for (const Case& c : cases) {
    Store st;
    AddCase(st, false, c.registered);
    AddContract(st, 1, 4, c.code1);
    AddContract(st, 1, 4, c.code2);
    AddPerson(st, 1, "A", 60);
    AddPerson(st, 2, "B", 62);
    Read(st);
    EXPECT_EQ(Cx().contracts.firstPremiumContract, c.firstPremium) << c.registered << c.code1 << c.code2;
    EXPECT_EQ(Cx().contracts.amountMarkerKind, c.markerKind) << c.registered << c.code1 << c.code2;
    EXPECT_EQ(Cx().contracts.noPremiumContract, c.firstPremium == 0);
  }
}

TEST_F(InputRecord, PlainCasesRunLifeAnnuitiesFirstAndThePremiumContractLast) {
  Store st;
  AddCase(st);
  AddContract(st, 5, 4, 1);  // a lump sum
  AddContract(st, 3, 4, 1);  // term certain
  AddContract(st, 1, 4, 2);  // the premium contract
  AddContract(st, 8, 4, 1);
  AddContract(st, 1, 4, 1);
  Read(st);
  // Kinds 1, then 8, then 3, then lump sums: 3 5 4 2 1. The first-premium contract is in the premium list
  // (every contract but kinds 5 and 6, in input order: 2 3 4 5), so the list's contracts move to the end in
  // list order.
  EXPECT_EQ(Cx().contracts.premiumListCount, 4);
  EXPECT_EQ(Order(), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(Cx().contracts.firstPremiumContract, 3);
  EXPECT_EQ(Cx().contracts.groupCount, 1);
  EXPECT_FALSE(Cx().contracts.lumpSumsOnly);
}

TEST_F(InputRecord, StructuredGroupsByAnnuitant) {
  // Six annuitants: the sixth one's payments join group 5.
  Store st;
  AddCase(st, true);
  for (int i = 1; i <= 6; ++i) {
    AddContract(st, 1, 4, 1);
    AddPerson(st, i, ("Measuring life " + std::to_string(i)).c_str(), 40 + i);
  }
  Read(st);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(Cx().contracts.group[i], i);
  EXPECT_EQ(Cx().contracts.group[6], 5);
  EXPECT_EQ(Cx().contracts.premiumListCount, 0);  // a structured case has no quotation columns
}

TEST_F(InputRecord, AShorterNameWithinALongerOneGroupsInOneOrderOnly) {
  struct Case {
    const char* first;
    const char* second;
    int groups;
  };
  for (const Case& c : {Case{"Jane Doe Jr", "Jane Doe", 1}, Case{"Jane Doe", "Jane Doe Jr", 2}}) {
    Store st;
    AddCase(st, true);
    AddContract(st, 1, 4, 1);
    AddContract(st, 5, 4, 1);
    AddPerson(st, 1, c.first, 50, 2, 3);
    AddPerson(st, 2, c.second, 50, 2, 3);
    Read(st);
    EXPECT_EQ(Cx().contracts.group[2], c.groups) << c.first << " / " << c.second;
  }
}

TEST_F(InputRecord, TheLifeAnnuityLeadsItsStructuredGroup) {
  Store st;
  AddCase(st, true);
  AddContract(st, 5, 4, 1);      // a lump sum, class 6
  AddContract(st, 3, 4, 1);      // term certain, class 3
  AddContract(st, 1, 4, 1);      // a monthly life annuity without certain period: score 100
  for (int i = 1; i <= 3; ++i) AddPerson(st, i, "Pat Lee", 45);
  Read(st);
  EXPECT_EQ(Cx().contracts.groupLeader[1], 3);
  EXPECT_EQ(Order(), (std::vector<int>{3, 2, 1}));  // the leader, then by class
}

TEST_F(InputRecord, AmongEqualScoresTheLongerGuaranteeLeads) {
  Store st;
  AddCase(st, true);
  AddContract(st, 1, 4, 1, 5);
  AddContract(st, 1, 4, 1, 10);
  AddContract(st, 1, 3, 1, 20);  // quarterly: a lower mode score
  for (int i = 1; i <= 3; ++i) AddPerson(st, i, "Pat Lee", 45);
  Read(st);
  EXPECT_EQ(Cx().contracts.groupLeader[1], 2);
  EXPECT_EQ(Order(), (std::vector<int>{2, 1, 3}));
}

TEST_F(InputRecord, PaymentModeOutsideTheFourIsLoggedAndMonthly) {
  Store st;
  AddCase(st);
  AddContract(st, 1, 7, 2);
  AddPerson(st, 1, "A", 60);
  Read(st);
  LoadContract(Cx(), st.s, 1);
  EXPECT_EQ(Cx().contract.paymentMode, 4);
  EXPECT_EQ(Cx().contract.paymentsPerYear, 12);
  EXPECT_EQ(ErrorCodes(st.s), std::vector<INT>{2103});
  // Quarterly from April: April, July, October, January.
  SERFIO_PutInteger(st.At(kw::kContractSC), kw::kPaymentMode, 3);
  LoadContract(Cx(), st.s, 1);
  for (int month = 1; month <= 12; ++month)
    EXPECT_EQ(Cx().contract.paymentMonths[month], month % 3 == 1) << month;
}

TEST_F(InputRecord, AJointContractWithOneLinkedPersonTakesADefaultSecondLife) {
  Store st;
  AddCase(st);
  AddContract(st, 8, 4, 2);
  AddPerson(st, 1, "Only one", 70, 2);
  Read(st);
  LoadContract(Cx(), st.s, 1);
  ReadLives(Cx(), st.s, 1);
  EXPECT_EQ(ErrorCodes(st.s), std::vector<INT>{2111});
  EXPECT_EQ(Cx().lives[0].age, 70);
  EXPECT_EQ(Cx().lives[0].sexCode, 2);
  EXPECT_EQ(Cx().lives[1].age, 45);
  EXPECT_EQ(Cx().lives[1].birthDate, Day(1980, 3, 1));
  EXPECT_EQ(Cx().youngestAge, 70);  // the defaults are no person read
}

TEST_F(InputRecord, MissingLivesByKind) {
  struct Case {
    INT kind;
    INT code;
  };
  for (const Case& c : {Case{1, 2109}, Case{8, 2110}, Case{3, 2112}, Case{5, 2113}, Case{9, 2113}}) {
    Store st;
    AddCase(st);
    AddContract(st, c.kind, 4, 2);
    AddPerson(st, 2, "Someone else", 60);
    Read(st);
    LoadContract(Cx(), st.s, 1);
    ReadLives(Cx(), st.s, 1);
    const std::vector<INT> codes = ErrorCodes(st.s);
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes[0], c.code) << c.kind;
    EXPECT_EQ(Cx().lives[0].age, 45);
  }
  // No person at all: one is made and read.
  Store st;
  AddCase(st);
  AddContract(st, 1, 4, 2);
  Read(st);
  LoadContract(Cx(), st.s, 1);
  ReadLives(Cx(), st.s, 1);
  EXPECT_EQ(ErrorCodes(st.s), std::vector<INT>{2101});
  EXPECT_EQ(st.Count(kw::kPersonSC), 1);
}

TEST_F(InputRecord, RatingVectorsOfALife) {
  Store st;
  AddCase(st);
  AddContract(st, 1, 4, 2);
  HSCINSTANCE p = AddPerson(st, 1, "Rated", 60);
  HVector byYears = SERFIO_GetVector(p, kw::kRatingYears);
  VecLLSetBaseDate(byYears, CalculationDate());
  VecSetValP(byYears, CalculationDate(), 1, 0, 5.0, 7);
  VecSetValP(byYears, CalculationDate(), 1, 1, 0.0, 0);
  HVector rateUp = SERFIO_GetVector(p, kw::kAgeRateUp);
  VecLLSetBaseDate(rateUp, CalculationDate());
  VecSetValP(rateUp, CalculationDate(), 1, 0, 3.0, 0);
  VecSetValP(rateUp, CalculationDate(), 1, 1, 0.0, 0);
  Read(st);
  LoadContract(Cx(), st.s, 1);
  ReadLives(Cx(), st.s, 1);
  const Life& life = Cx().lives[0];
  EXPECT_EQ(life.ratingKind, 2);
  EXPECT_EQ(life.ratedYear, 2020);
  EXPECT_EQ(life.ratedMonth, 7);
  EXPECT_EQ(life.ratedDay, 1);
  EXPECT_EQ(life.rateUp, 3);
}

TEST_F(InputRecord, EarlierPremiumsGrowToTheLatestPremiumDate) {
  Store st;
  AddCase(st);
  AddContract(st, 1, 4, 2);
  AddPerson(st, 1, "A", 60);
  HSCINSTANCE x = st.At(kw::kExtrasSC);
  SERFIO_PutJulian(x, kw::kPremiumDate1, Day(2025, 1, 1));
  SERFIO_PutRealNum(x, kw::kPremiumAmount1, 10000.0);
  SERFIO_PutInteger(x, kw::kPremiumTable1, 1);
  SERFIO_PutJulian(x, kw::kPremiumDate1 + 1, Day(2025, 7, 1));
  SERFIO_PutRealNum(x, kw::kPremiumAmount1 + 1, 5000.0);
  SERFIO_PutInteger(x, kw::kPremiumTable1 + 1, 1);
  Read(st);
  Cx().contract.firstPremium = 1.0;  // already set: not the first premium's own read
  LoadContract(Cx(), st.s, 1);
  ReadContractExtras(Cx(), st.s, 1);
  // 10,000 grows for 181 days at 1 %.
  const double grown = RoundAmount(10000.0 * std::pow(1.01, 181.0 / 365.0) + 5000.0, 2);
  EXPECT_DOUBLE_EQ(Cx().contract.premium, 10000.0);  // the first-premium contract takes premium amount 1
  Cx().contract.firstPremium = 0.0;
  Cx().contracts.firstPremiumContract = 0;
  LoadContract(Cx(), st.s, 1);
  ReadContractExtras(Cx(), st.s, 1);
  EXPECT_DOUBLE_EQ(Cx().contract.premium, grown);
  EXPECT_DOUBLE_EQ(grown, 15049.46);
}

TEST_F(InputRecord, MoreContractsThanTheCaseRecordHoldsAreRefused) {
  Store st;
  AddCase(st);
  for (int i = 0; i < kMaxContracts + 1; ++i) AddContract(st, 1, 4, 1);
  AddPerson(st, 1, "A", 60);
  ModModule& m = Chain().modules[0];
  ModEntry<22>(m)(m.handle, st.s);
  EXPECT_EQ(ErrorCodes(st.s), std::vector<INT>{kErrorTooManyContracts});
  EXPECT_EQ(st.Count(kw::kCaseResultSC), 0);  // no trial ran
}

TEST(AnnuityRounding, CentsAndWholeUnits) {
  struct Case {
    double x;
    int precision;
    double rounded;
  };
  for (const Case& c : {Case{2.675, 2, 2.68}, Case{-1.0, 2, -1.0}, Case{1234.5, 0, 1235}, Case{0.004999, 2, 0.0},
                        Case{1234.49, 0, 1234}})
    EXPECT_DOUBLE_EQ(RoundAmount(c.x, c.precision), c.rounded) << c.x;
  try {
    RoundAmount(1.0, 3);
    ADD_FAILURE();
  } catch (const char* text) {
    EXPECT_STREQ(text, "Unsupported rounding precision");
  }
}

TEST_F(InputRecord, ARegisteredCaseMovesOnlyTheFirstPremiumContract) {
  Store st;
  AddCase(st, false, true);
  AddContract(st, 3, 4, 1);
  AddContract(st, 1, 4, 3);  // code 3: the first-premium contract even when registered
  AddContract(st, 1, 4, 1);
  Read(st);
  // Registered without a multi-contract premium: the order 2 3 1 is kept.
  EXPECT_EQ(Order(), (std::vector<int>{2, 3, 1}));
  Cx().contracts.multiContractPremium = 1;
  ASSERT_TRUE(ReadInput(Cx(), st.s));
  EXPECT_EQ(Order(), (std::vector<int>{1, 2, 3}));
}
