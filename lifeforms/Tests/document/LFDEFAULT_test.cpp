#include "LFFixture.h"

namespace {

using DefaultsTest = LFFolder;

TEST_F(DefaultsTest, EachProductLineGetsItsPlanSumInsuredAndReports) {
  const struct {
    int line, plan;
    double sum;
    long reports, columns;
  } table[] = {{6, 125, 25000.0, 123, 23}, {7, 109, 100000.0, 146, 25}, {16, 124, 25000.0, 312, 49},
               {14, 110, 200000.0, 253, 28}, {17, 125, 250000.0, 336, 55}, {5, 0, 0.0, 0, 0}};
  for (int language : {0, 1}) {
    for (const auto& row : table) {
      SCOPED_TRACE(testing::Message() << "line " << row.line << " language " << language);
      session_.reset();
      GLFDocument* doc = NewDoc(row.line, language);
      EXPECT_EQ(doc->PeekInt(lfsym::ProductLine), row.line);
      EXPECT_EQ(doc->PeekInt(lfsym::Plan), row.plan);
      EXPECT_DOUBLE_EQ(doc->PeekDouble(lfsym::SumInsured), row.sum);
      EXPECT_EQ(doc->PeekLong(lfsym::ChosenReports), row.reports);
      EXPECT_EQ(doc->PeekLong(lfsym::ChosenColumns), row.columns);
      EXPECT_EQ(doc->savedPlan, row.plan);
      EXPECT_EQ(doc->PeekString(lfsym::ClientFirstName), language ? "Client" : "Valued");
      EXPECT_EQ(doc->PeekString(lfsym::ClientLast), language ? "Eventuel 1" : "Client 1");
      EXPECT_EQ(doc->PeekString(lfsym::Client2LastName), language ? "Eventuel 2" : "Client 2");
      EXPECT_EQ(doc->PeekString(lfsym::ClassLabel), language ? "Catégorie" : "Class");
      // The sample clients are 30 at the effective date, which is today and set before their birth dates.
      EXPECT_EQ(doc->PeekJulian(lfsym::EffectiveDate), Today());
      EXPECT_EQ(doc->PeekJulian(lfsym::Client1BirthDate), BirthAt(30));
      EXPECT_EQ(doc->PeekJulian(lfsym::Client2BirthDate), BirthAt(30));
      EXPECT_EQ(CalcAgeNearestBirthday(doc->PeekJulian(lfsym::Client1BirthDate), Today()), 30);
      EXPECT_EQ(doc->PeekInt(lfsym::Client1Class), 5);
      EXPECT_EQ(doc->PeekInt(lfsym::Client2Sex), 1);
    }
  }
}

TEST_F(DefaultsTest, ThePolicyTypeFollowsTheProducersRememberedChoice) {
  const struct {
    int remember, multi, joint, single, shown, kind;
  } table[] = {{1, 1, 0, 0, 2, 23}, {1, 0, 1, 0, 3, 24}, {1, 0, 0, 1, 1, 21}, {1, 1, 1, 1, 2, 23},
               {1, 0, 0, 0, 0, 0},  {0, 1, 1, 1, 0, 0}};
  for (const auto& row : table) {
    SCOPED_TRACE(testing::Message() << row.remember << row.multi << row.joint << row.single);
    auto doc = std::make_unique<GLFDocument>(nullptr, Session());
    doc->SetPreference(lfsym::PrefRemember, row.remember);
    doc->SetPreference(lfsym::PrefMultiLife, row.multi);
    doc->SetPreference(lfsym::PrefJointLives, row.joint);
    doc->SetPreference(lfsym::PrefSingleLife, row.single);
    ASSERT_TRUE(doc->CreateProposalRec(7));
    EXPECT_EQ(doc->PeekInt(lfsym::PolicyTypeChoice), row.shown);
    EXPECT_EQ(doc->PeekInt(lfsym::PolicyType), row.kind);
    EXPECT_EQ(doc->savedCoverageKind, row.kind);
  }
}

TEST_F(DefaultsTest, PreferencesAndSettingsAreCopied) {
  auto doc = std::make_unique<GLFDocument>(nullptr, Session());
  doc->SetPreference(lfsym::PrefProvince, 10);
  doc->SetPreference(lfsym::PrefMarginalTaxRate, 0.43);
  doc->SetPreference(lfsym::PrefReportDuration, 35);
  doc->SetPreference(lfsym::PrefPremiumFrequency, 4);
  doc->SetPreference(lfsym::PrefAgeEntry, 2);
  doc->SetPreference(lfsym::DividendRate1Setting, 0.061);
  doc->SetPreference(lfsym::CafInterestSetting, 0.032);
  doc->SetPreference(lfsym::HeadOfficeRate3Setting, 0.044);
  doc->SetPreference(lfsym::NewAdvanced, 1);
  ASSERT_TRUE(doc->CreateProposalRec(16));
  EXPECT_EQ(doc->PeekInt(lfsym::Province), 10);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(lfsym::MarginalTaxRate), 0.43);
  EXPECT_EQ(doc->PeekInt(lfsym::ReportDuration), 35);
  EXPECT_EQ(doc->PeekInt(lfsym::PremiumFrequency), 4);
  EXPECT_EQ(doc->PeekInt(lfsym::AgeEntry), 2);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(lfsym::DividendRate1), 0.061);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(lfsym::CafInterest), 0.032);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(lfsym::HeadOfficeRate2), 0.032);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(lfsym::HeadOfficeRate3), 0.044);
  // Comprehensive mode on a Guardona proposal: its product and coverage choices.
  EXPECT_EQ(doc->PeekInt(lfsym::ProductChoice), 6);
  EXPECT_EQ(doc->PeekInt(lfsym::CoverageChoice), 21);
}

TEST_F(DefaultsTest, TheNewProductTypeComesFromTheControlDocumentByDefault) {
  auto doc = std::make_unique<GLFDocument>(nullptr, Session());
  doc->SetPreference(lfsym::NewType, 17);
  ASSERT_TRUE(doc->CreateProposalRec());
  EXPECT_EQ(doc->PeekInt(lfsym::ProductLine), 17);
  EXPECT_EQ(doc->PeekInt(lfsym::Plan), 125);
}

TEST_F(DefaultsTest, TheReportLanguageFollowsTheInstallationsSetting) {
  for (int language : {0, 1}) {
    WriteIni(std::string(PLN_SAMPLE_BUILD) + "/rates/", language);
    GLFDocument* doc = NewDoc(7);
    EXPECT_EQ(doc->PeekInt(lfsym::ReportLanguage), language);
  }
}

// The head-office rates from rate files whose commission tables each hold their own value.
TEST_F(DefaultsTest, HeadOfficeRatesComeFromThePlansTables) {
  WriteIni(PLN_LF_FIXTURE_RATES, 0);
  const struct {
    int line, plan;
    double commission;
  } table[] = {{7, 109, 0.10}, {14, 110, 0.65}, {6, 125, 0.30}, {17, 125, 0.30}, {16, 124, 0.30}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.line);
    GLFDocument* doc = NewDoc(row.line);
    EXPECT_DOUBLE_EQ(doc->PeekDouble(lfsym::CoiMultiplier), 1.35);
    EXPECT_DOUBLE_EQ(doc->PeekDouble(lfsym::HeadOfficeFactor), 1.0);
    EXPECT_DOUBLE_EQ(doc->PeekDouble(lfsym::CommissionRate), row.commission);
  }
}

TEST_F(DefaultsTest, AMissingRateFileGivesZeroAndSaysWhichTable) {
  std::filesystem::create_directories(path_ + "/norates");
  WriteIni(path_ + "/norates/", 0);
  GLFDocument* doc = NewDoc(7);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(lfsym::CoiMultiplier), 0.0);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(lfsym::CommissionRate), 0.0);
  EXPECT_NE(Log().find("COI_MULTIPLIER"), std::string::npos);
  EXPECT_NE(Log().find("PT10COMM"), std::string::npos);
}

TEST_F(DefaultsTest, TheIbWaiverGoesToOwnersOnlyOnLevel65) {
  for (int line : {14, 7}) {
    SCOPED_TRACE(line);
    GLFDocument* doc = NewDoc(line);
    const long owner = Add({.owner = 1});
    const long insured = Add({.base = 1});
    doc->vSetIB_WAIVER(true);
    EXPECT_EQ(doc->PeekInt(lfsym::IbWaiver), 1);
    DRecSet* p = doc->GetLF()->GetIndivs();
    ASSERT_TRUE(p->Goto(owner));
    EXPECT_EQ(p->PeekInt(lfsym::WaiverOfPremium), 1);
    ASSERT_TRUE(p->Goto(insured));
    EXPECT_EQ(p->PeekInt(lfsym::WaiverOfPremium), line == 14 ? 0 : 1);
    doc->vSetIB_WAIVER(false);
    EXPECT_EQ(p->PeekInt(lfsym::WaiverOfPremium), 0);
  }
}

TEST_F(DefaultsTest, DeleteCafInfoResetsTheDepositOptions) {
  for (int annual : {0, 1}) {
    GLFDocument* doc = NewDoc(6);
    doc->PokeInt(lfsym::CafAnnual, annual);
    doc->PokeInt(lfsym::CafChosen, 1);
    doc->PokeInt(lfsym::CafOption5, 7);
    doc->DeleteCAFInfo();
    EXPECT_EQ(doc->PeekInt(lfsym::CafChosen), 0);
    EXPECT_EQ(doc->PeekInt(lfsym::DepositOption), annual ? 3 : 1);
    EXPECT_EQ(doc->PeekInt(lfsym::CafOption5), 0);
    EXPECT_EQ(doc->PeekInt(lfsym::CafOption9), 1);
  }
}

TEST_F(DefaultsTest, AGuardonaChildBaseInsuredTakesTheChildPlan) {
  const struct {
    int line, plan, age;
    double sum;
    int wantPlan;
    double wantSum;
  } table[] = {{16, 124, 17, 25000.0, 115, 50000.0}, {16, 124, 17, 80000.0, 115, 80000.0},
               {16, 124, 18, 25000.0, 124, 25000.0}, {16, 115, 10, 25000.0, 115, 25000.0},
               {7, 109, 10, 25000.0, 109, 25000.0}};
  for (const auto& row : table) {
    SCOPED_TRACE(testing::Message() << row.line << " " << row.plan << " " << row.age);
    GLFDocument* doc = NewDoc(row.line);
    doc->PokeInt(lfsym::Plan, row.plan);
    doc->PokeDouble(lfsym::SumInsured, row.sum);
    Add({.base = 1, .age = row.age});
    doc->ValidateCIChildPolicy();
    EXPECT_EQ(doc->PeekInt(lfsym::Plan), row.wantPlan);
    EXPECT_DOUBLE_EQ(doc->PeekDouble(lfsym::SumInsured), row.wantSum);
  }
}

}  // namespace
