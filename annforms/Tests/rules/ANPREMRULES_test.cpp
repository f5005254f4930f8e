// The premium, date, source and amount rules through the rule set: the dates with their messages, the premium
// date's window and what it writes (the quotation status only when open), the sources, the amounts and the
// unisex portions in both modes.
#include <fstream>

#include "ANRulesFixture.h"
#include "sharedforms/GProfileInfo.h"

namespace {

// The leading space joins this to a finished sentence. Not every failure carries it: the early
// commencement date and the reportable gain fail without it.
const std::string kContact = " Please contact Tallmere.";

using ANPremiumRules = ANRuleCase;

// A date within the limit and a proposal without a limit both answer -1 here, so the text tells
// them apart: a computed limit is printed even when nothing fails, while frequency 7 and product
// 10 leave the %d placeholders unfilled. With a birth in 1950, age 71 falls in 2021, and the
// limits for product 8 with source 1 lie one month (frequency 1) or one year (frequency 4) after
// 12/31/2021.
TEST_F(ANPremiumRules, LatestCommencementDate) {
  const struct {
    int product, source, province, frequency;
    long last, commencement;
    int status;
    std::string message;
  } cases[] = {
      {8, 1, 5, 1, Date(2020, 1, 1), Date(2022, 1, 31), -1, "Annuity Commencement Date cannot be later than 1/31/2022."},
      {8, 1, 5, 1, Date(2020, 1, 1), Date(2022, 2, 1), 2, "Annuity Commencement Date cannot be later than 1/31/2022." + kContact},
      {8, 1, 5, 4, Date(2020, 1, 1), Date(2022, 2, 1), -1, "Annuity Commencement Date cannot be later than 12/31/2022."},
      {8, 1, 5, 7, Date(2020, 1, 1), Date(2022, 2, 1), -1, "Annuity Commencement Date cannot be later than %d/%d/%d."},
      {9, 1, 5, 1, Date(2012, 2, 29), Date(2042, 2, 28), -1, "Annuity Commencement Date cannot be later than 2/28/2042."},
      {9, 1, 5, 1, Date(2012, 2, 29), Date(2042, 3, 1), 2, "Annuity Commencement Date cannot be later than 2/28/2042." + kContact},
      {8, 4, 5, 1, Date(2012, 2, 29), Date(2013, 3, 1), 2, "Annuity Commencement Date cannot be later than 2/28/2013." + kContact},
      {10, 1, 5, 1, Date(2012, 2, 29), Date(2099, 3, 1), -1, "Annuity Commencement Date cannot be later than %d/%d/%d."},
  };
  for (const auto& c : cases) {
    GANDocument& doc = Open(c.product);
    doc.PokeJulian(ansym::PrimeBirthDate, Date(1950, 5, 10));
    doc.PokeInt(ansym::Source, c.source);
    doc.PokeInt(ansym::Province, c.province);
    doc.PokeInt(ansym::Frequency, c.frequency);
    doc.PokeInt(ansym::AnnuityType, 1);
    // Product 9 and source 4 count from this date instead: 2/29/2012 plus 30 years gives
    // 2/28/2042, plus one year 2/28/2013, as neither year has a 29 February. Their failing dates
    // on 1 March are one day too late.
    doc.PokeJulian(ansym::PremiumDate, c.last);
    doc.PokeJulian(ansym::AnnuityCommDate, c.commencement);
    const auto a = One(GANRuleSet::kLatestCommencementDate);
    EXPECT_EQ(a.status, c.status) << c.product << " " << c.frequency;
    EXPECT_EQ(a.message, c.message) << c.product << " " << c.frequency;
  }
}

// The premium limit is the end of the calendar year of the 71st birthday, not the birthday itself:
// 3/3/1950 gives 12/31/2021.
TEST_F(ANPremiumRules, LatestPremiumAndEarliestCommencement) {
  GANDocument& doc = Open(8);
  doc.PokeJulian(ansym::PrimeBirthDate, Date(1950, 3, 3));
  doc.PokeInt(ansym::Source, 1);
  doc.PokeJulian(ansym::PremiumDate, Date(2021, 12, 31));
  EXPECT_EQ(One(GANRuleSet::kLatestPremiumDate).status, 0);
  doc.PokeJulian(ansym::PremiumDate, Date(2022, 1, 1));
  const auto late = One(GANRuleSet::kLatestPremiumDate);
  EXPECT_EQ(late.status, 2);
  EXPECT_EQ(late.message,
            "Premium Payment Date cannot be later than 12/31/2021 (year in which the Prime attains age 71)." + kContact);

  // One year back from 6/1/2026 is 6/1/2025, so 5/31/2025 fails by a day and 6/1/2025 itself
  // passes.
  doc.PokeJulian(ansym::PremiumDate, Date(2026, 6, 1));
  doc.PokeJulian(ansym::AnnuityCommDate, Date(2025, 5, 31));
  const auto early = One(GANRuleSet::kEarliestCommencementDate);
  EXPECT_EQ(early.status, 2);
  EXPECT_EQ(early.message, "Annuity Commencement Date cannot be earlier than 6/1/2025 (1 year prior to Premium Payment Date).");
  doc.PokeJulian(ansym::AnnuityCommDate, Date(2025, 6, 1));
  EXPECT_EQ(One(GANRuleSet::kEarliestCommencementDate).status, 0);
}

// The rule both answers and writes. With an effective date of 3/1/2010 the window ends 45 days
// later for product 9 and 14 days later for product 11, the end day included. A date after the end
// sets the late flag and turns quotation status 0 into 4; a date back inside the window turns 4
// into 0 again. Status 3 stays as it is when the date is in time.
TEST_F(ANPremiumRules, PremiumDateWindowAndItsWrites) {
  const struct {
    int product, before;
    long premium;
    // A date before the window, 2/28/2010 in the last row, fails with status 2 yet is not late:
    // the flag ends at 0 and the quotation status does not move. Failing and being late are
    // separate expectations.
    int status, late, after;
  } cases[] = {
      {9, 0, Date(2010, 4, 15), 0, 0, 0},
      {9, 0, Date(2010, 4, 16), 2, 1, 4},
      {9, 4, Date(2010, 4, 1), 0, 0, 0},
      {9, 3, Date(2010, 4, 1), 0, 0, 3},
      // A status the back office holds is never touched, late or not.
      {9, 1, Date(2010, 4, 16), 2, 1, 1},
      {9, 7, Date(2010, 4, 1), 0, 0, 7},
      {11, 0, Date(2010, 3, 15), 0, 0, 0},
      {11, 0, Date(2010, 3, 16), 2, 1, 4},
      {9, 0, Date(2010, 2, 28), 2, 0, 0},
  };
  for (const auto& c : cases) {
    GANDocument& doc = Open(c.product);
    doc.PokeJulian(ansym::EffectiveDate, Date(2010, 3, 1));
    doc.PokeJulian(ansym::PremiumDate, c.premium);
    doc.PokeInt(ansym::QuotationStatus, c.before);
    // The flag starts at the opposite of the expected value, so a rule that left it unwritten
    // would fail the check: an expected 0 starts from 1.
    doc.PokeInt(ansym::PremiumDateLate, 1 - c.late);
    const auto a = One(GANRuleSet::kPremiumDateRange);
    EXPECT_EQ(a.status, c.status) << c.premium;
    EXPECT_EQ(doc.PeekInt(ansym::PremiumDateLate), c.late) << c.premium;
    EXPECT_EQ(doc.PeekInt(ansym::QuotationStatus), c.after) << c.premium << " from " << c.before;
    const std::string end = c.product == 11 ? "3/15/2010" : "4/15/2010";
    EXPECT_EQ(a.message, "Premium Payment Date must be between 3/1/2010 and " + end + " inclusive." +
                             (c.status == 2 ? kContact : std::string()));
  }
  // For head office the rule does not apply and answers -1, yet it still clears a late flag left
  // at 1.
  GANDocument& doc = Open(9, true);
  doc.PokeInt(ansym::PremiumDateLate, 1);
  EXPECT_EQ(One(GANRuleSet::kPremiumDateRange).status, -1);
  EXPECT_EQ(doc.PeekInt(ansym::PremiumDateLate), 0);
}

// June 1 lies past the ordinary end of 4/15/2010 but inside the extended one of 3/1/2011, so the
// profile setting is what separates this result from a late one.
TEST_F(ANPremiumRules, TheExtendedWindowDecidesLateness) {
  // The profile's extended window: a premium date within the year is not late, and the status stays open.
  std::ofstream(path_ + "/profile.ini") << "[PROFILE]\nUserKind=0\n[ANNUITY]\nPremiumDate=1\n";
  GProfileInfo profile;
  ASSERT_TRUE(profile.LoadProfileInfo(path_ + "/profile.ini"));
  // The session made as the fixture makes it, its control document holding the profile.
  resources_ = std::make_unique<DDllLoader>("uitext");
  control_ = std::make_unique<GControlDocument>((path_ + "/data/").c_str(), resources_.get(), &profile,
                                                CAppConfig::GetInstance()->GetAppPath(CAppConfig::RATES));
  info_.m_pControlDocument = control_.get();
  session_ = std::make_unique<GSession>((path_ + "/data/").c_str(), &info_, new DFlatFileFactory2);
  GANDocument& doc = Open(9);
  doc.PokeJulian(ansym::EffectiveDate, Date(2010, 3, 1));
  doc.PokeJulian(ansym::PremiumDate, Date(2010, 6, 1));
  doc.PokeInt(ansym::QuotationStatus, 0);
  const auto a = One(GANRuleSet::kPremiumDateRange);
  EXPECT_EQ(a.status, 0);
  EXPECT_EQ(doc.PeekInt(ansym::PremiumDateLate), 0);
  EXPECT_EQ(doc.PeekInt(ansym::QuotationStatus), 0);
  EXPECT_EQ(a.message, "Premium Payment Date must be between 3/1/2010 and 3/1/2011 inclusive.");
  doc_ = nullptr;
  // The profile is a local whose address the control document was given, so these objects have to
  // go before the test returns, users first: rules, document, session, control document.
  rules_.reset();
  ANFolder::doc_.reset();
  session_.reset();
  control_.reset();
}

// The two province rules overlap without agreeing. Source 5 is held to the first only, source 2 to
// the second only, source 9 to both and source 1 to neither, where -1 marks a rule that does not
// apply. Province 13 with source 9 fails both, province 11 passes both.
TEST_F(ANPremiumRules, SourcesAndProvinces) {
  const struct {
    int source, province, forSource, required;
  } cases[] = {{5, 1, 2, -1}, {5, 3, 0, -1}, {5, 2, 2, -1}, {9, 11, 0, 0}, {9, 13, 2, 2}, {2, 13, -1, 2}, {1, 13, -1, -1}};
  for (const auto& c : cases) {
    GANDocument& doc = Open(8);
    doc.PokeInt(ansym::Source, c.source);
    doc.PokeInt(ansym::Province, c.province);
    EXPECT_EQ(One(GANRuleSet::kProvinceForSource).status, c.forSource) << c.source << " " << c.province;
    EXPECT_EQ(One(GANRuleSet::kProvinceRequiredForSource).status, c.required) << c.source << " " << c.province;
  }
  GANDocument& doc = Open(8);
  doc.PokeInt(ansym::Source, 2);
  doc.PokeInt(ansym::AnnuityType, 3);
  EXPECT_EQ(One(GANRuleSet::kTermCertainSource).message,
            "Type cannot be Term Certain for the selected Source of Funds." + kContact);
  doc.PokeInt(ansym::Plan, 3);
  EXPECT_EQ(One(GANRuleSet::kGroupPlanSource).status, 2);
  doc.PokeInt(ansym::Source, 7);
  EXPECT_EQ(One(GANRuleSet::kGroupPlanSource).status, 0);
}

// The minimum moves with the product and the profile, the maximum with the product: 9999.99 misses
// the 10000.00 of product 9 by a cent, the exact bound passes, and profile 2 raises it to
// 25000.00. For product 11, 2500000.00 passes because its maximum is 3000000.00.
TEST_F(ANPremiumRules, PremiumAmountRange) {
  const struct {
    int product, profile;
    double premium;
    int status;
    std::string range;
  } cases[] = {
      {9, 1, 9999.99, 2, "$10000.00 and $2000000.00"},
      {9, 1, 10000.0, 0, "$10000.00 and $2000000.00"},
      {9, 2, 20000.0, 2, "$25000.00 and $2000000.00"},
      {8, 1, 1500.0, 0, "$1500.00 and $2000000.00"},
      {11, 1, 2500000.0, 0, "$10000.00 and $3000000.00"},
  };
  for (const auto& c : cases) {
    GANDocument& doc = Open(c.product);
    doc.PokeInt(ansym::VariableAnnuityProfile, c.profile);
    doc.PokeInt(ansym::PremiumAmtType, 0);
    doc.PokeDouble(ansym::PremiumAmt, c.premium);
    const auto a = One(GANRuleSet::kPremiumAmountRange);
    EXPECT_EQ(a.status, c.status) << c.premium;
    EXPECT_EQ(a.message, "Premium Amount must be between " + c.range + " inclusive." +
                             (c.status ? kContact : std::string()));
  }
}

TEST_F(ANPremiumRules, ReportableGainAndAnnuityAmount) {
  GANDocument& doc = Open(9);
  // No premium is entered, so the total is 0.00 and a gain of one cent already exceeds it. The
  // same values also draw a warning, status 1, from a second rule.
  doc.PokeInt(ansym::MultiplePremiums, 1);
  doc.PokeDouble(ansym::ReportableGain, 0.01);
  const auto gain = One(GANRuleSet::kReportableGainLimit);
  EXPECT_EQ(gain.status, 2);
  EXPECT_EQ(gain.message, "Reportable Gain cannot exceed total Premium Amount of $0.00.");
  EXPECT_EQ(One(GANRuleSet::kReportableGainNotApplicable).status, 1);
  doc.PokeInt(ansym::LumpSumsOnly, 0);
  doc.PokeInt(ansym::AnnuityAmtKind, 0);
  doc.PokeDouble(ansym::AnnuityAmt, 0.5);
  const auto income = One(GANRuleSet::kMinimumAnnuityAmount);
  EXPECT_EQ(income.status, 2);
  EXPECT_EQ(income.message, "Annuity Amount cannot be less than $1.00." + kContact);
}

TEST_F(ANPremiumRules, UnisexPortionsAreHeadOfficeWarnings) {
  // Identical data goes through both modes: outside head office the answer is 0, for head office a
  // warning of 1. Province 10 is tried with a portion of 100 that is not zero, province 2 with
  // that portion against a premium of 200.
  for (bool headOffice : {false, true}) {
    GANDocument& doc = Open(8, headOffice);
    doc.PokeInt(ansym::Province, 10);
    doc.PokeInt(ansym::Source, 2);
    doc.PokeDouble(ansym::UnisexPortionAmt, 100.0);
    EXPECT_EQ(One(GANRuleSet::kUnisexPortionZero).status, headOffice ? 1 : 0);
    doc.PokeInt(ansym::Province, 2);
    doc.PokeInt(ansym::PremiumAmtType, 0);
    doc.PokeInt(ansym::VariableAnnuityProfile, 1);
    doc.PokeDouble(ansym::PremiumAmt, 200.0);
    EXPECT_EQ(One(GANRuleSet::kUnisexPortionEqualsTotal).status, headOffice ? 1 : 0);
  }
  GANDocument& doc = Open(8);
  doc.PokeDouble(ansym::PremiumAmt, 100.0);
  doc.PokeDouble(ansym::UnisexPortionAmt, 100.01);
  EXPECT_EQ(One(GANRuleSet::kUnisexPortionLimit).status, 2);
  // With an installment refund, a portion of half the premium fails, while a portion equal to the
  // premium passes with AnnuityAmtKind 1.
  doc.PokeDouble(ansym::UnisexPortionAmt, 50.0);
  doc.PokeInt(ansym::InstallmentRefund, 1);
  doc.PokeInt(ansym::PremiumAmtType, 0);
  EXPECT_EQ(One(GANRuleSet::kInstallmentRefundUnisex).status, 2);
  doc.PokeDouble(ansym::UnisexPortionAmt, 100.0);
  doc.PokeInt(ansym::AnnuityAmtKind, 1);
  EXPECT_EQ(One(GANRuleSet::kInstallmentRefundUnisex).status, 0);
}

TEST_F(ANPremiumRules, TermOfATemporaryAnnuity) {
  GANDocument& doc = Open(9);
  doc.PokeInt(ansym::AnnuityType, 4);
  doc.PokeInt(ansym::Frequency, 1);
  doc.PokeInt(ansym::TermType, 1);
  doc.PokeInt(ansym::PrimeImpairment, 0);
  doc.PokeJulian(ansym::PrimeBirthDate, Date(1986, 6, 1));
  // Born 6/1/1986 and starting 6/1/2026, the prime is exactly 40, so a cap of 30 years ends at age
  // 70.
  doc.PokeJulian(ansym::AnnuityCommDate, Date(2026, 6, 1));
  int minY = 0, minM = 0, minAge = 0, maxY = 0, maxM = 0, maxAge = 0;
  doc.CalcMinTerm(0, 0, 0, 0, &minY, &minM, &minAge);
  doc.CalcMaxTerm(&maxY, &maxM, &maxAge);
  // The computed bounds are read from the document rather than written here, so these assertions
  // guard what the steps below rely on: a maximum above 30 years lets the cap bind, a positive
  // minimum makes the zero term fail, and a maximum age of at least 71 keeps 71 within the
  // computed limit.
  ASSERT_GT(maxY, 30) << "a prime of 40 has more than 30 years of term";
  ASSERT_TRUE(minY > 0 || minM > 0);
  ASSERT_GE(maxAge, 71);
  const std::string range = "Term must be between " + std::to_string(minY) + " years " + std::to_string(minM) +
                            " months and ";
  doc.PokeInt(ansym::TermAnnuityTermYears, 30);
  doc.PokeInt(ansym::TermAnnuityTermMonths, 0);
  EXPECT_EQ(One(GANRuleSet::kTermRange).status, 0);
  doc.PokeInt(ansym::TermAnnuityTermMonths, 1);
  auto a = One(GANRuleSet::kTermRange);
  EXPECT_EQ(a.status, 2);
  EXPECT_EQ(a.message, range + "30 years 0 months inclusive.");
  doc.PokeInt(ansym::TermAnnuityTermYears, 0);
  doc.PokeInt(ansym::TermAnnuityTermMonths, 0);
  a = One(GANRuleSet::kTermRange);
  EXPECT_EQ(a.status, 2);
  EXPECT_EQ(a.message, range + std::to_string(maxY) + " years " + std::to_string(maxM) + " months inclusive.");
  EXPECT_EQ(One(GANRuleSet::kTemporaryAnnuityAvailable).status, 0);
  // TermType selects which of the two range rules applies: 1 uses the term in years and months, 2
  // the age at its end, and the other rule answers -1.
  EXPECT_EQ(One(GANRuleSet::kTermEndAgeRange).status, -1);

  // To an age: beyond the 30-year cap fails with the age the cap reaches.
  doc.PokeInt(ansym::TermType, 2);
  EXPECT_EQ(One(GANRuleSet::kTermRange).status, -1);
  doc.PokeInt(ansym::TermAnnuityTermYearsAge, 70);
  EXPECT_EQ(One(GANRuleSet::kTermEndAgeRange).status, 0);
  doc.PokeInt(ansym::TermAnnuityTermYearsAge, 71);
  a = One(GANRuleSet::kTermEndAgeRange);
  EXPECT_EQ(a.status, 2);
  EXPECT_EQ(a.message, "The age at the end of the term must be between " + std::to_string(minAge) +
                           " and 70. Please review.");
  // Beyond the computed maximum the text names that maximum, not 70: age 71 was refused with the
  // cap, maxAge + 1 is refused with maxAge.
  doc.PokeInt(ansym::TermAnnuityTermYearsAge, maxAge + 1);
  EXPECT_EQ(One(GANRuleSet::kTermEndAgeRange).message, "The age at the end of the term must be between " +
                                                           std::to_string(minAge) + " and " + std::to_string(maxAge) +
                                                           ". Please review.");
}

}  // namespace
