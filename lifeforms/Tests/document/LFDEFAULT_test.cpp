/*
 * Checks what a new proposal holds before anyone edits it, and a few operations that later rewrite
 * those values. The defaults come from the product line, the producer's preferences, the ini file
 * and the rate files, and they are taken up when the proposal is created. A test therefore
 * prepares its source first, creates the proposal next and reads the fields last. NewDoc creates
 * the proposal at once, so tests that set preferences build the document themselves and call
 * CreateProposalRec afterwards.
 */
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
      // Drops the session of the row before, so that no row depends on the language or product
      // line of an earlier one.
      session_.reset();
      GLFDocument* doc = NewDoc(row.line, language);
      EXPECT_EQ(doc->PeekInt(lfsym::ProductLine), row.line);
      EXPECT_EQ(doc->PeekInt(lfsym::Plan), row.plan);
      EXPECT_DOUBLE_EQ(doc->PeekDouble(lfsym::BasicSumInsured), row.sum);
      EXPECT_EQ(doc->PeekLong(lfsym::ChosenReports), row.reports);
      EXPECT_EQ(doc->PeekLong(lfsym::ChosenColumns), row.columns);
      EXPECT_EQ(doc->savedPlan, row.plan);
      EXPECT_EQ(doc->PeekString(lfsym::ClientsFirstName), language ? "Client" : "Valued");
      EXPECT_EQ(doc->PeekString(lfsym::ClientsLastName_16006), language ? "Eventuel 1" : "Client 1");
      EXPECT_EQ(doc->PeekString(lfsym::SecondClientsLastName), language ? "Eventuel 2" : "Client 2");
      EXPECT_EQ(doc->PeekString(lfsym::ClassLabel), language ? "Catégorie" : "Class");
      // The sample clients are 30 at the effective date, which is today and set before their birth dates.
      EXPECT_EQ(doc->PeekJulian(lfsym::EffectiveDate), Today());
      EXPECT_EQ(doc->PeekJulian(lfsym::FirstClientsBirthDate), BirthAt(30));
      EXPECT_EQ(doc->PeekJulian(lfsym::SecondClientsBirthDate), BirthAt(30));
      // Runs the dates back through the age calculation, so the birth date and the age rule are
      // held to agree with each other.
      EXPECT_EQ(CalcAgeNearestBirthday(doc->PeekJulian(lfsym::FirstClientsBirthDate), Today()), 30);
      EXPECT_EQ(doc->PeekInt(lfsym::FirstClientsClass), 5);
      EXPECT_EQ(doc->PeekInt(lfsym::SecondClientsSex), 1);
    }
  }
}

// The three choices count only when the remember preference is on: the last row has all three set
// and still gets 0. With all three set and remembered, the multi-life choice wins, giving type 2
// and kind 23.
TEST_F(DefaultsTest, ThePolicyTypeFollowsTheProducersRememberedChoice) {
  const struct {
    int remember, multi, joint, single, shown, kind;
  } table[] = {{1, 1, 0, 0, 2, 23}, {1, 0, 1, 0, 3, 24}, {1, 0, 0, 1, 1, 21}, {1, 1, 1, 1, 2, 23},
               {1, 0, 0, 0, 0, 0},  {0, 1, 1, 1, 0, 0}};
  for (const auto& row : table) {
    SCOPED_TRACE(testing::Message() << row.remember << row.multi << row.joint << row.single);
    // Built by hand rather than with NewDoc, because the preferences must be in place before
    // CreateProposalRec reads them.
    auto doc = std::make_unique<GLFDocument>(nullptr, Session());
    doc->SetPreference(allsym::LivesChoiceRemembered, row.remember);
    doc->SetPreference(allsym::MultiLifeRemembered, row.multi);
    doc->SetPreference(allsym::JointLivesRemembered, row.joint);
    doc->SetPreference(allsym::SingleLifeRemembered, row.single);
    ASSERT_TRUE(doc->CreateProposalRec(7));
    EXPECT_EQ(doc->PeekInt(lfsym::PolicyType), row.shown);
    EXPECT_EQ(doc->PeekInt(lfsym::CoverageKind), row.kind);
    // The saved kind starts out equal to the kind just chosen.
    EXPECT_EQ(doc->savedCoverageKind, row.kind);
  }
}

// The numbers differ from one preference to the next, so a value copied into the wrong field fails
// the test.
TEST_F(DefaultsTest, PreferencesAndSettingsAreCopied) {
  auto doc = std::make_unique<GLFDocument>(nullptr, Session());
  doc->SetPreference(allsym::DefaultProvince, 10);
  doc->SetPreference(allsym::MarginalTaxRate, 0.43);
  doc->SetPreference(allsym::ReportDuration, 35);
  doc->SetPreference(allsym::PremiumFrequency, 4);
  doc->SetPreference(allsym::HowAgesAreEntered, 2);
  doc->SetPreference(allsym::CurrentInterestRate_1372, 0.061);
  // This one rate feeds two fields: the interest on the CAF deposit and the second head-office
  // rate, both 0.032 below.
  doc->SetPreference(allsym::CurrentInterestRate_1375, 0.032);
  doc->SetPreference(allsym::HeadOfficeRate1382, 0.044);
  doc->SetPreference(allsym::NewProposal, 1);
  ASSERT_TRUE(doc->CreateProposalRec(16));
  EXPECT_EQ(doc->PeekInt(lfsym::Province), 10);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(lfsym::MarginalTaxRate), 0.43);
  EXPECT_EQ(doc->PeekInt(lfsym::ReportDuration), 35);
  EXPECT_EQ(doc->PeekInt(lfsym::PremiumFrequency), 4);
  EXPECT_EQ(doc->PeekInt(lfsym::HowAgesAreEntered), 2);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(lfsym::DividendRate1), 0.061);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(lfsym::InterestOnTheCAFDeposit), 0.032);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(lfsym::HeadOfficeRate2), 0.032);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(lfsym::HeadOfficeRate3), 0.044);
  // A new proposal from the start dialog, on a Guardona: its product and coverage choices.
  EXPECT_EQ(doc->PeekInt(lfsym::Product), 6);
  EXPECT_EQ(doc->PeekInt(lfsym::CoverageType), 21);
}

// Called without a product type, CreateProposalRec takes it from the preference. Type 17 then
// brings its usual plan 125, as if it had been passed in.
TEST_F(DefaultsTest, TheNewProductTypeComesFromTheControlDocumentByDefault) {
  auto doc = std::make_unique<GLFDocument>(nullptr, Session());
  doc->SetPreference(allsym::ProductTypeOfANewProposal, 17);
  ASSERT_TRUE(doc->CreateProposalRec());
  EXPECT_EQ(doc->PeekInt(lfsym::ProductLine), 17);
  EXPECT_EQ(doc->PeekInt(lfsym::Plan), 125);
}

TEST_F(DefaultsTest, TheReportLanguageFollowsTheInstallationsSetting) {
  for (int language : {0, 1}) {
    // Written before the document is made. NewDoc gets no language here, so the value expected
    // below has to come from the ini file.
    WriteIni(std::string(PLN_SAMPLE_BUILD) + "/rates/", language);
    GLFDocument* doc = NewDoc(7);
    EXPECT_EQ(doc->PeekInt(lfsym::ReportLanguage), language);
  }
}

// The head-office rates from rate files whose commission tables each hold their own value.
TEST_F(DefaultsTest, HeadOfficeRatesComeFromThePlansTables) {
  WriteIni(PLN_LF_FIXTURE_RATES, 0);
  // A plan that read the wrong commission table would show another plan's rate: 109 gives 0.10,
  // 110 gives 0.65, and 124 and 125 give 0.30. The multiplier and the factor are the same for all
  // the lines.
  const struct {
    int line, plan;
    double commission;
  } table[] = {{7, 109, 0.10}, {14, 110, 0.65}, {6, 125, 0.30}, {17, 125, 0.30}, {16, 124, 0.30}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.line);
    GLFDocument* doc = NewDoc(row.line);
    EXPECT_DOUBLE_EQ(doc->PeekDouble(lfsym::CostOfInsuranceMultiplier), 1.35);
    EXPECT_DOUBLE_EQ(doc->PeekDouble(lfsym::HeadOfficeFactor), 1.0);
    EXPECT_DOUBLE_EQ(doc->PeekDouble(lfsym::FirstYearCommissionRate), row.commission);
  }
}

TEST_F(DefaultsTest, AMissingRateFileGivesZeroAndSaysWhichTable) {
  // The directory exists but is empty, so the rate files are what is missing, not the path.
  std::filesystem::create_directories(path_ + "/norates");
  WriteIni(path_ + "/norates/", 0);
  // The proposal is still created. A rate that cannot be read becomes 0, and the log names its
  // table, which is the way to tell it from a true rate of 0.
  GLFDocument* doc = NewDoc(7);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(lfsym::CostOfInsuranceMultiplier), 0.0);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(lfsym::FirstYearCommissionRate), 0.0);
  EXPECT_NE(Log().find("COI_MULTIPLIER"), std::string::npos);
  EXPECT_NE(Log().find("PT10COMM"), std::string::npos);
}

TEST_F(DefaultsTest, TheIbWaiverGoesToOwnersOnlyOnLevel65) {
  for (int line : {14, 7}) {
    SCOPED_TRACE(line);
    GLFDocument* doc = NewDoc(line);
    const long owner = Add({.owner = 1});
    const long insured = Add({.base = 1});
    // Both participants have to be in the list by now, since this call writes the waiver into
    // their records.
    doc->vSetIB_WAIVER(true);
    EXPECT_EQ(doc->PeekInt(lfsym::IBWaiver), 1);
    DRecSet* p = doc->GetLF()->GetIndivs();
    ASSERT_TRUE(p->Goto(owner));
    EXPECT_EQ(p->PeekInt(lfsym::WaiverOfPremium), 1);
    ASSERT_TRUE(p->Goto(insured));
    EXPECT_EQ(p->PeekInt(lfsym::WaiverOfPremium), line == 14 ? 0 : 1);
    doc->vSetIB_WAIVER(false);
    EXPECT_EQ(p->PeekInt(lfsym::WaiverOfPremium), 0);
  }
}

// The deposit option left behind depends on the yearly flag: 3 when a deposit is made every year,
// otherwise 1. The two numbered options also return to fixed values, 0 and 1.
TEST_F(DefaultsTest, DeleteCafInfoResetsTheDepositOptions) {
  for (int annual : {0, 1}) {
    GLFDocument* doc = NewDoc(6);
    doc->PokeInt(lfsym::CAFDepositEveryYear, annual);
    doc->PokeInt(lfsym::CAFDepositChosen, 1);
    // Any value other than 0 would do; it shows that the reset really clears the field.
    doc->PokeInt(lfsym::CAFDepositOption5, 7);
    doc->DeleteCAFInfo();
    EXPECT_EQ(doc->PeekInt(lfsym::CAFDepositChosen), 0);
    EXPECT_EQ(doc->PeekInt(lfsym::DepositOption), annual ? 3 : 1);
    EXPECT_EQ(doc->PeekInt(lfsym::CAFDepositOption5), 0);
    EXPECT_EQ(doc->PeekInt(lfsym::CAFDepositOption9), 1);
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
    // Plan and sum are set by hand after creation, as the defaults of the line would otherwise
    // hide what the row is testing.
    doc->PokeInt(lfsym::Plan, row.plan);
    doc->PokeDouble(lfsym::BasicSumInsured, row.sum);
    Add({.base = 1, .age = row.age});
    doc->ValidateCIChildPolicy();
    EXPECT_EQ(doc->PeekInt(lfsym::Plan), row.wantPlan);
    EXPECT_DOUBLE_EQ(doc->PeekDouble(lfsym::BasicSumInsured), row.wantSum);
  }
}

}  // namespace
