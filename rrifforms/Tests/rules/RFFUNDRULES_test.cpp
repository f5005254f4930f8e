// The fund rules by their edge cases, on the funds page's working fund.
#include "DRecSet.h"
#include "RuleFixture.h"
#include "rftc.h"

namespace {

// Each test pokes fields of a new proposal and asks a rule through Ask, which gives -1 when the
// rule does not apply to the parameter group, 0 when it passes, 1 for a warning and 2 for an
// error, with the text left in message_. SetUp starts from product 1 and a working fund of type 1,
// and Term replaces that fund's initial term. Fields and the user profile keep their values from
// step to step within a test, so an expectation rests on the pokes above it and steps cannot be
// reordered freely. The last test turns from the working fund to stored fund records.
class FundRules : public RuleFolder {
 protected:
  void SetUp() override {
    // The base goes first because it makes the proposal and the rule functions that the pokes
    // below and Ask rely on.
    RuleFolder::SetUp();
    doc_->PokeInt(rfsym::Product, 1);
    doc_->PokeJulian(rfsym::ZiruruvitionDate, TJulian(Date(2026, 3, 16)));
    doc_->PokeInt(rfsym::FundsPageEditState, 1);  // a fund being added: the working fund is checked
    doc_->PokeInt(rfsym::TypeOfFund, 1);
    doc_->PokeInt(rfsym::AllocationMode, 1);
  }
  // All four fields are overwritten, so nothing lingers from an earlier call: Term(1, 21) after a
  // term in days sets the days back to 0. The kind says what counts: 1 the years, 2 the months, 3
  // the days, 4 a maturity date that the test pokes itself.
  void Term(int kind, int years, int months = 0, int days = 0) {
    doc_->PokeInt(rfsym::InitialTermKind, kind);
    doc_->PokeInt(rfsym::InitialTermInYears, years);
    doc_->PokeInt(rfsym::InitialTermInMonths, months);
    doc_->PokeInt(rfsym::InitialTermInDays, days);
  }
};

}  // namespace

TEST_F(FundRules, WithdrawalShareAndRates) {
  doc_->PokeDouble(rfsym::ClientDesignedWithdrawalShare, 1.0);
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckWithdrawalPercentage), 0);
  // The upper bound is included: a share of 1.0 passes and 1.0001 is already an error.
  doc_->PokeDouble(rfsym::ClientDesignedWithdrawalShare, 1.0001);
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckWithdrawalPercentage), 2);
  // An index-linked account: from the smaller of its rate and 2 % up to 15 %.
  doc_->PokeInt(rfsym::TypeOfFund, 9);
  doc_->PokeDouble(rfsym::InitialRate, 0.01);
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckClientSelectedRate, rfsym::InitialRate), 0);
  doc_->PokeDouble(rfsym::InitialRate, 0.16);
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckClientSelectedRate, rfsym::InitialRate), 2);
  // The same 16 % drops from an error to a warning for head office. The profile is not put back,
  // so the checks below also run as head office.
  profile_.m_iUserKind = GProfileInfo::KindHeadOffice;
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckClientSelectedRate, rfsym::InitialRate), 1);
  // Bounds from the reference rate; 0.0 outside them is always an error.
  doc_->PokeInt(rfsym::TypeOfFund, 1);
  doc_->PokeDouble(rfsym::ReferenceSubsequentRate, 0.05);
  doc_->PokeDouble(rfsym::SubsequentRate, 0.0);
  // Still head office, yet status 2: a rate of 0.0 does not get the softer warning that 0.16 got
  // above.
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckClientSelectedRate, rfsym::SubsequentRate), 2);
  EXPECT_EQ(message_, "Client-Selected Rate must be between 2.000% and 10.000%.");
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckClientSelectedRate, rfsym::SegregatedFundInitialRate), -1);
}

TEST_F(FundRules, MinimumsOfTheLastFundAndOfADeposit) {
  // What the fund leaves over is measured against the $1000 minimum of one more fund. Of 10,000,
  // an amount of 4,500 leaves 5,500 and passes; 9,500 leaves 500, too little for another fund;
  // 10,000 leaves nothing, so no further fund is needed.
  doc_->PokeDouble(rfsym::AmountNotAllocated, 10000.0);
  doc_->PokeDouble(rfsym::FundAmountWhenTheEditStarted, 0.0);
  Term(1, 2);
  struct Case {
    double amount;
    int status;
  };
  for (const Case c : {Case{4500, 0}, Case{9500, 2}, Case{10000, 0}}) {
    doc_->PokeDouble(rfsym::FundAmount, c.amount);
    EXPECT_EQ(Ask(&GRFRuleFcts::CheckLastFundMinimum, rfsym::FundAmount), c.status) << c.amount;
  }
  profile_.m_iUserKind = GProfileInfo::KindHeadOffice;
  doc_->PokeDouble(rfsym::FundAmount, 9500);
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckLastFundMinimum, rfsym::FundAmount), 1);
  // Back to an agent, so that the deposit statuses below are not those of head office.
  profile_.m_iUserKind = GProfileInfo::KindAgent;
  // A three-month deposit below 5,000.
  Term(2, 0, 3);
  // One cent under the limit. The same deposit is an error on a quotation, a warning otherwise,
  // and is not checked for an existing plan.
  doc_->PokeDouble(rfsym::FundAmount, 4999.99);
  doc_->PokeInt(rfsym::Quotation, 1);
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckFundMinimumDeposit, rfsym::FundAmount), 2);
  EXPECT_NE(message_.find("for less than 1 year term"), std::string::npos) << message_;
  doc_->PokeInt(rfsym::Quotation, 0);
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckFundMinimumDeposit, rfsym::FundAmount), 1);
  doc_->PokeInt(rfsym::ExistingPlan, 1);
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckFundMinimumDeposit, rfsym::FundAmount), -1);
  // In share mode the amount's group does not apply; a share above 100 % fails the balance.
  doc_->PokeInt(rfsym::AllocationMode, 2);
  // The parameter group tells the rule which entry it is asked about: with mode 2 the amount's
  // group gives -1, while the share's group below is checked.
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckFundWithinBalance, rfsym::FundAmount), -1);
  doc_->PokeDouble(rfsym::FundAmount, 100.0);
  doc_->PokeDouble(rfsym::ShareOfTheAmountInvested, 1.01);
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckFundWithinBalance, rfsym::ShareOfTheAmountInvested), 2);
}

TEST_F(FundRules, TermsAndTheirLimits) {
  Term(1, 30);
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckTermLimit, rfsym::InitialTermInYears), 0);
  // Counted from 16 March 2026, the date stored in SetUp, the leap days fall in 2028, 2032 and so
  // on to 2056, which makes 10,958 days. A limit of 30 * 365 days would wrongly refuse this term.
  Term(3, 0, 0, 30 * 365 + 8);  // thirty years to the day (eight February 29s)
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckTermLimit, rfsym::InitialTermInYears), 0);
  Term(3, 0, 0, 30 * 365 + 9);  // and one day more
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckTermLimit, rfsym::InitialTermInYears), 2);
  EXPECT_EQ(message_, "Term cannot be greater than 30 years (or 360 months).");
  Term(1, 21);
  // 21 years is within the 30-year limit but above 20, so this separate rule only warns.
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckLongTermRates, rfsym::InitialTermInYears), 1);
  Term(1, 0);
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckTermSelected, rfsym::InitialTermInYears), 2);
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckTermSelected, rfsym::GuaranteeTermInYears), 0);  // a term product
  // The guarantee term matters for product 2, where 0 years is an error; for product 1 the same
  // group passed.
  doc_->PokeInt(rfsym::Product, 2);
  doc_->PokeInt(rfsym::GuaranteeTermInYears, 0);
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckTermSelected, rfsym::GuaranteeTermInYears), 2);
  // The plan's maturity: the owner's birthday at the last age (100 for a RRIF).
  doc_->PokeInt(rfsym::Product, 1);
  doc_->PokeInt(rfsym::Jurisdiction, 0);
  // Born on 10 March 1940, the owner turns 100 on 10 March 2040. A maturity on that day passes and
  // one day later fails.
  doc_->PokeJulian(rfsym::OwnersBirthDate, TJulian(Date(1940, 3, 10)));
  Term(4, 0);
  doc_->PokeJulian(rfsym::MaturityOfTheInitialTerm, TJulian(Date(2040, 3, 11)));
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckTermWithinPlanMaturity, rfsym::InitialTermInYears), 2);
  doc_->PokeJulian(rfsym::MaturityOfTheInitialTerm, TJulian(Date(2040, 3, 10)));
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckTermWithinPlanMaturity, rfsym::InitialTermInYears), 0);
  // The initial term now ends exactly on the last allowed day, so a renewal of even one year, to
  // March 2041, goes past it.
  doc_->PokeInt(rfsym::RenewalTermKind, 1);
  doc_->PokeInt(rfsym::RenewalTermInYears, 1);
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckRenewalWithinPlanMaturity, rfsym::RenewalTermInYears), 2);
  // A field that belongs to no term group makes GetFundMaturity throw a plain C string, so the
  // handler must catch const char*. Returning normally is the failure here.
  try {
    rules_->GetFundMaturity(rfsym::Product);
    ADD_FAILURE() << "no term group";
  } catch (const char* text) {
    EXPECT_STREQ(text, "GetFundMaturity() failed\n");
  }
}

TEST_F(FundRules, MaturityDatesAndUniqueFunds) {
  doc_->PokeInt(rfsym::MaturityGivenAsADate, 1);
  doc_->PokeInt(rfsym::TermGivenAsAMaturityDate, 1);
  // The maturity is one day before the first payment. The rule answers for the maturity date's
  // group and gives -1 for the group of the term in years.
  doc_->PokeJulian(rfsym::FirstPaymentDate, TJulian(Date(2027, 1, 1)));
  doc_->PokeJulian(rfsym::MaturityOfTheInitialTerm, TJulian(Date(2026, 12, 31)));
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckMaturityAfterFirstIncome, rfsym::MaturityOfTheInitialTerm), 2);
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckMaturityAfterFirstIncome, rfsym::InitialTermInYears), -1);
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckMaturityAfterInvestment), 0);
  // One day before the 16 March 2026 of SetUp; the December maturity above came after it and
  // passed.
  doc_->PokeJulian(rfsym::MaturityOfTheInitialTerm, TJulian(Date(2026, 3, 15)));
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckMaturityAfterInvestment), 2);
  // Only one daily-interest account.
  doc_->PokeInt(rfsym::TypeOfFund, 4);
  doc_->PokeInt(rfsym::AllocationFlag20009, 1);
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckSingleDailyInterestFund), 2);
  EXPECT_EQ(message_, "Only one Daily Interest fund is allowed per contract");
  // Two stored funds of type 4 beside a working fund of the same type. Once the working fund is of
  // type 1, the uniqueness rule no longer applies.
  AddFund(doc_->GetRF(), 4, 100.0);
  AddFund(doc_->GetRF(), 4, 100.0);
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckUniqueFundType), 2);
  doc_->PokeInt(rfsym::TypeOfFund, 1);
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckUniqueFundType), -1);
}

// The fund rules' messages that take arguments, in both languages.
TEST_F(FundRules, FormattedMessagesInBothLanguages) {
  // Each set-up runs once per language on the same proposal, so it must give the same state when
  // repeated. Pokes also carry over to later cases: the one that changes the type of fund to 4
  // stands last, since the others count on type 1.
  ExpectMessages({
      {&GRFRuleFcts::CheckClientSelectedRate, rfsym::SubsequentRate, 2,
       [&] {
         doc_->PokeDouble(rfsym::ReferenceSubsequentRate, 0.05);
         doc_->PokeDouble(rfsym::SubsequentRate, 0.0);
       },
       "Client-Selected Rate must be between 2.000% and 10.000%.",
       "Le taux choisi par le client doit \xEAtre entre 2.000% et 10.000%."},
      {&GRFRuleFcts::CheckLastFundMinimum, rfsym::FundAmount, 2,
       [&] {
         doc_->PokeDouble(rfsym::AmountNotAllocated, 10000.0);
         doc_->PokeDouble(rfsym::FundAmountWhenTheEditStarted, 0.0);
         Term(1, 2);
         doc_->PokeDouble(rfsym::FundAmount, 9500.0);
       },
       "Not enough money left for your last fund - Minimum  RRIF - Term Fund Amount is $1000.00.",
       "Il ne reste pas assez d'argent pour votre dernier fonds - le montant minimal du fonds FERR - Terme est de 1000.00 $."},
      {&GRFRuleFcts::CheckFundMinimumDeposit, rfsym::FundAmount, 2,
       [&] {
         Term(2, 0, 3);
         doc_->PokeDouble(rfsym::FundAmount, 4999.99);
         doc_->PokeInt(rfsym::Quotation, 1);
       },
       "Minimum RRIF - Term deposit is $5000.00 for less than 1 year term.",
       "Le d\xE9p\xF4t minimal FERR - Terme est de 5000.00 $ pour un terme de moins de 1 an."},
      {&GRFRuleFcts::CheckTermLimit, rfsym::InitialTermInYears, 2, [&] { Term(1, 31); }, "Term cannot be greater than 30 years (or 360 months).",
       "Le terme ne peut d\xE9passer 30 ans (ou 360 mois)."},
      {&GRFRuleFcts::CheckLongTermRates, rfsym::InitialTermInYears, 1, [&] { Term(1, 21); }, "For terms above 20 years, please contact Tallmere for Rates.",
       "Pour les termes de plus de 20 ans, veuillez communiquer avec Tallmere pour les taux."},
      {&GRFRuleFcts::CheckSingleDailyInterestFund, 0, 2,
       [&] {
         doc_->PokeInt(rfsym::TypeOfFund, 4);
         doc_->PokeInt(rfsym::AllocationFlag20009, 1);
       },
       "Only one Daily Interest fund is allowed per contract",
       "Un seul fonds \xE0 int\xE9r\xEAt quotidien est permis par contrat"},
  });
}

// Paid in the client's shares, the funds' shares (fractions) must make up each payment: percents stored as
// such (60 and 40) and fractions that do not add up to 1 are refused.
TEST_F(FundRules, ClientDesignedSharesMustAddUpToThePayment) {
  doc_->PokeInt(rfsym::FundsPageEditState, 0);  // the stored funds are checked
  GRFRec* rec = doc_->GetRF();
  // The funds and the income details are emptied first, so the totals come from the two funds and
  // the one detail record added here.
  rec->GetFunds()->Zap();
  AddFund(rec, 5, 60000.0);
  AddFund(rec, 6, 40000.0);
  DRecSet* details = rec->GetIncomeDetails();
  details->Zap();
  details->Append();
  details->PokeInt(rfsym::WithdrawalOrder, rftc::RFWITHDRAWALORDERS::ClientDesigned);
  details->Flush();
  const struct {
    double first, second;
    int status;
  } cases[] = {{60.0, 40.0, 2}, {0.6, 0.5, 2}, {0.6, 0.3, 2}, {0.6, 0.4, 0}, {0.3334, 0.6666, 0}};
  // The totals are 100, 1.1, 0.9, 1.0 and 1.0: both too much and too little are refused, and 60
  // and 40 are not read as percentages.
  DRecSet* funds = rec->GetFunds();
  for (const auto& c : cases) {
    funds->GoTop();
    funds->PokeDouble(rfsym::ClientDesignedWithdrawalShare, c.first);
    funds->Flush();
    funds->Skip(1);
    funds->PokeDouble(rfsym::ClientDesignedWithdrawalShare, c.second);
    funds->Flush();
    // The rule is asked with each fund as the current record and must answer alike, because it
    // judges the total and not the one share. The loop also needs the rule to leave the funds'
    // position where it found it.
    for (bool more = funds->GoTop(); more && funds->Valid(); more = funds->Skip(1))
      EXPECT_EQ(Ask(&GRFRuleFcts::CheckWithdrawalPercentage), c.status) << c.first << " " << c.second;
    // The pair 60 and 40 is left out: for it only the status is checked, not the text.
    if (c.status == 2 && c.first < 1.0) {
      EXPECT_EQ(message_, "Total must be 100%.");
    }
  }
  // Another withdrawal order leaves the shares unread.
  details->GoTop();
  details->PokeInt(rfsym::WithdrawalOrder, rftc::RFWITHDRAWALORDERS::FundOrder);
  details->Flush();
  funds->GoTop();
  EXPECT_EQ(Ask(&GRFRuleFcts::CheckWithdrawalPercentage), 0);
}
