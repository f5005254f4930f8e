// The rule set's tables and registrations.
#include "GRFRuleSet.h"

#include <initializer_list>
#include <vector>

#include "RFDOCUM.h"
#include "rfsym.h"

// Wires the numbered checks of a proposal to the fields they depend on. The two-argument
// constructor creates the holder of the check functions, then fills the table, rule and field
// containers in that order. Each row of the table in BuildRuleContainer becomes a GRFRule through
// AddRule, and its field lists are then registered under the same number. The rules share the
// holder, the validator and the address of m_Tables, so these must stay valid for as long as a
// rule can run. The default constructor does none of this setup.
GRFRuleSet::GRFRuleSet() = default;

// Sets the rules up only for a GRFDocument that already has its record. With a null document,
// another document type or no record it returns early, and the object exists without the tables
// and rules built here. The build methods can therefore count on both the document type and the
// record.
GRFRuleSet::GRFRuleSet(GDocument* document, DValidator* validator) : GRuleSet(document, validator) {
  auto* doc = dynamic_cast<GRFDocument*>(document);
  if (!doc || !doc->GetRF()) return;
  // The holder must exist before BuildRuleContainer runs, because AddRule hands the pointer's
  // current value to each GRFRule. A holder created afterwards would not reach the rules already
  // made.
  m_pHolder = new GRFRuleFcts(doc);
  BuildTableContainer();
  BuildRuleContainer();
  BuildFieldContainer();
}

// The rule set owns the holder and frees it before the base destructor runs. The rules were given
// the same pointer, so no check may run once this body has started.
GRFRuleSet::~GRFRuleSet() {
  delete m_pHolder;
  m_pHolder = nullptr;
}

// The first registration of a number wins: a second call with the same id returns before a rule is
// allocated, and its function is dropped without any message.
void GRFRuleSet::AddRule(int id, GRFRule::Function function) {
  if (Find(id) != kNotFound) return;
  AddRuleObject(new GRFRule(id, &m_Tables, m_pValidator, function, m_pHolder));
}

void GRFRuleSet::BuildTableContainer() {
  // The cast and the record are used without a test, which holds because the constructor returns
  // early when either is null. A call from anywhere else has to meet the same condition.
  GRFRec* rec = dynamic_cast<GRFDocument*>(m_pDocument)->GetRF();
  // The three entries share one pattern and differ in five arguments: the key, the record set, the
  // single record, the table name and the rule status symbol. A new table needs all five of its
  // own.
  m_Tables.Add(new GTableEntry(kPremiums, rec->GetPremiums(), rec->GetPremium(), "RFPREMIUM", 0, 0,
                               rfsym::RuleStatusOfThePremium));
  // RFFUND is also the name under which the withdrawal share dialog loads the fund symbol table,
  // so the two must stay the same.
  m_Tables.Add(new GTableEntry(kFunds, rec->GetFunds(), rec->GetFund(), "RFFUND", 0, 0, rfsym::RuleStatusOfTheFund));
  m_Tables.Add(new GTableEntry(kIncomeDetails, rec->GetIncomeDetails(), rec->GetIncomeDetail(), "RFINCOME_DETAILS", 0,
                               0, rfsym::RuleStatusOfTheIncomeDetail));
}

// The answer is no whatever the table, so the argument is left unnamed.
bool GRFRuleSet::ShouldSetTablesState(int) { return false; }

// The whole && chain is the condition of the ?: operator. The result is 1 for the funds table
// while ProposalMode is 2; the premiums table in mode 2, the funds table in mode 1 and a missing
// document all give 0.
int GRFRuleSet::TableUsageTest(int table) {
  return table == kFunds && m_pDocument && m_pDocument->PeekInt(rfsym::ProposalMode) == 2 ? 1 : 0;
}

namespace {

using F = GRFRule::Function;
using Ids = std::vector<int>;

// One registration: the rule, its function, the fields that re-evaluate it, its parameter groups, its single
// parameters and the fields that show it.
struct Registration {
  // The rows are filled by position, so the order of these members matters. Three of them have the
  // same type Ids: swapping fields, parameters or shown would still compile and would register the
  // wrong lists.
  int id;
  F function;
  Ids fields;
  // Each inner list is one group. Rule 19512, for example, has two: the owner's birth date alone,
  // and the spouse's birth date together with SpousesAgeUsed.
  std::vector<Ids> groups;
  Ids parameters;
  Ids shown;
};

}  // namespace

// Adding a rule means adding a row with an unused number and a member function of GRFRuleFcts; the
// loop at the end does the rest. The table is local and is rebuilt on each call.
void GRFRuleSet::BuildRuleContainer() {
  using namespace rfsym;
  using R = GRFRuleFcts;
  // These lists are shared, so a change reaches several rules. This one is a parameter group of
  // 19626, 19627 and 19629 and also the list of fields that show 19515. It holds the maturity date
  // beside the years, months and days because an initial term can be given either way.
  const Ids initialTerm = {InitialTermInYears, InitialTermInMonths, InitialTermInDays, MaturityOfTheInitialTerm};
  // Unlike the initial term, this list has no maturity date. It serves as a group of 19626, 19627
  // and 19629 and as the shown fields of 19631.
  const Ids renewalTerm = {RenewalTermInYears, RenewalTermInMonths, RenewalTermInDays};
  // The group of both minimum deposit rules, 19601 and 19602. It carries the term fields as well
  // as the amount and the share, so the term counts among their inputs.
  const Ids fundAmount = {FundAmount, ShareOfTheAmountInvested, InitialTermInYears, InitialTermInMonths,
                          InitialTermInDays, MaturityOfTheInitialTerm};
  // Empty braces mean that the rule has no list of that kind. In the groups the inner braces
  // decide the meaning: {{A, B}} is one group of two fields, {{A}, {B}} is two groups of one. Row
  // 19601 reads as follows: Product is its field, fundAmount and TypeOfFund are its two groups,
  // FundAmount and ShareOfTheAmountInvested are its single parameters, and the same two fields
  // show it. Row 19524 has neither fields nor groups and hangs on the parameter ClientsTaxRate
  // alone.
  const Registration rows[] = {
      {19501, &R::CheckFirstIncomeAfterVuvedezavidu, {FirstPaymentDate, ZiruruvitionDate}, {}, {},
       {FirstPaymentDate, ZiruruvitionDate}},
      {19502, &R::CheckFirstPaymentNotInVuvedezaviduYear, {}, {{ZiruruvitionDate, FirstPaymentDate, Product,
       SourceOfFunds}}, {}, {FirstPaymentDate}},
      {19574, &R::CheckFirstIncomeDeadline, {}, {{ZiruruvitionDate, FirstPaymentDate, PaymentFrequency}}, {},
       {FirstPaymentDate}},
      {19573, &R::CheckFirstPaymentInVuvedezaviduYear, {}, {{ZiruruvitionDate, FirstPaymentDate, MinimumOfTheYear,
       MinimumUsedThisYear}}, {}, {FirstPaymentDate}},
      {19572, &R::CheckFirstPaymentByNextYearEnd, {}, {{ZiruruvitionDate, FirstPaymentDate, MinimumOfTheYear,
       MinimumUsedThisYear}}, {}, {FirstPaymentDate}},
      {19575, &R::CheckMinimumPaidWithinMinimum, {}, {{MinimumUsedThisYear, MinimumOfTheYear}}, {},
       {MinimumUsedThisYear}},
      {19580, &R::CheckPaymentsWithinMaximum, {}, {{PaymentsOutOfTheYear, MaximumOfTheYear}}, {},
       {PaymentsOutOfTheYear}},
      {19581, &R::CheckMaximumNotBelowMinimum, {}, {{MinimumOfTheYear, MaximumOfTheYear}}, {}, {MaximumOfTheYear}},
      {19576, &R::CheckMinimumPaidWithinPayments, {}, {{PaymentsOutOfTheYear, MinimumUsedThisYear}}, {},
       {MinimumUsedThisYear}},
      {19579, &R::CheckWithdrawalPercentage, {}, {{ClientDesignedWithdrawalShare}}, {},
       {ClientDesignedWithdrawalShare}},
      {19577, &R::CheckAnnualIndexEntered, {AnnualIndex, IncomeType}, {}, {}, {AnnualIndex}},
      {19504, &R::CheckClientAdult, {OwnersBirthDate, ZiruruvitionDate}, {}, {}, {OwnersBirthDate}},
      {19505, &R::CheckMaximumPurchaseAge, {ZiruruvitionDate, Product, SourceOfFunds, Jurisdiction, OwnersBirthDate},
       {}, {}, {Product}},
      {19622, &R::CheckMinimumWithdrawalAge, {ZiruruvitionDate, Product, SourceOfFunds, Jurisdiction, OwnersBirthDate},
       {}, {}, {Product}},
      {19512, &R::CheckBirthDateNotFuture, {}, {{OwnersBirthDate}, {SpousesBirthDate, SpousesAgeUsed}}, {},
       {OwnersBirthDate, SpousesBirthDate}},
      {19513, &R::CheckIndexedIncomeIndex, {AnnualIndex, IncomeType}, {}, {}, {AnnualIndex}},
      {19515, &R::CheckMaturityAfterFirstIncome, {FirstPaymentDate}, {{MaturityOfTheInitialTerm,
       TermGivenAsAMaturityDate}, {InitialTermInYears, InitialTermInMonths, InitialTermInDays, ZiruruvitionDate,
       TermGivenAsYearsMonthsOrDays}}, {}, initialTerm},
      {19516, &R::CheckMaturityAfterInvestment, {MaturityOfTheInitialTerm, ZiruruvitionDate, TermGivenAsAMaturityDate},
       {}, {}, {MaturityOfTheInitialTerm}},
      {19569, &R::CheckAnnualIndexLimit, {AnnualIndex}, {}, {}, {AnnualIndex}},
      {19518, &R::CheckBirthDateEntered, {}, {{OwnersBirthDate}, {SpousesBirthDate, SpousesAgeUsed}}, {},
       {OwnersBirthDate, SpousesBirthDate}},
      {19519, &R::CheckRequiredField, {},
       {{OwnersFirstName}, {OwnersLastName}, {FundAmount, TermGivenAsYearsMonthsOrDays, TermGivenAsAMaturityDate},
        {ShareOfTheAmountInvested, TermGivenAsYearsMonthsOrDays, TermGivenAsAMaturityDate}, {PremiumAmount},
        {PremiumCode}, {ExistingPlanDescription}, {ExistingPlan}, {AmountInvested}, {IncomeType}, {TypeOfFund},
        {IncomeType}, {FirstPaymentDate}, {PaymentFrequency}, {WithdrawalOrder}, {DateOfTheExistingPlan}},
       {},
       {OwnersFirstName, OwnersLastName, FundAmount, ShareOfTheAmountInvested, PremiumAmount, PremiumCode,
        AmountInvested, TypeOfFund, FirstPaymentDate, IncomeType, PaymentFrequency, WithdrawalOrder,
        ExistingPlanDescription, DateOfTheExistingPlan}},
      {19521, &R::CheckSingleDailyInterestFund, {TypeOfFund}, {}, {}, {TypeOfFund}},
      {19524, &R::CheckTaxRatePercentage, {}, {}, {ClientsTaxRate}, {ClientsTaxRate}},
      {19529, &R::CheckClientSelectedRate, {RateClass, FundAmount, AmountInvested, ShareOfTheAmountInvested,
       TypeOfFund, MaturityOfTheInitialTerm, DateOfTheExistingPlan, InitialTermInYears, InitialTermInMonths,
       InitialTermInDays}, {}, {InitialRate, SubsequentRate, SegregatedFundInitialRate, SegregatedFundSubsequentRate},
       {InitialRate, SubsequentRate, SegregatedFundInitialRate, SegregatedFundSubsequentRate}},
      {19530, &R::CheckLevelIncomeIndex, {AnnualIndex, IncomeType}, {}, {}, {AnnualIndex}},
      {19601, &R::CheckLastFundMinimum, {Product}, {fundAmount, {TypeOfFund}}, {FundAmount, ShareOfTheAmountInvested},
       {FundAmount, ShareOfTheAmountInvested}},
      {19602, &R::CheckFundMinimumDeposit, {}, {fundAmount, {TypeOfFund}}, {FundAmount, ShareOfTheAmountInvested},
       {FundAmount, ShareOfTheAmountInvested}},
      {19628, &R::CheckUniqueFundType, {}, {{TypeOfFund}}, {}, {TypeOfFund}},
      {19606, &R::CheckLargeInvestment, {AmountInvested}, {}, {}, {AmountInvested}},
      {19607, &R::CheckMinimumInvestment, {Product, AmountInvested}, {}, {}, {AmountInvested}},
      {19609, &R::CheckVuvedezaviduYear, {ZiruruvitionDate}, {}, {}, {ZiruruvitionDate}},
      {19611, &R::CheckPlanAvailability, {ZiruruvitionDate, Product, Jurisdiction, DateOfTheExistingPlan}, {}, {},
       {Product, Jurisdiction}},
      {19608, &R::CheckLeapDayVuvedezavidu, {ZiruruvitionDate}, {}, {}, {ZiruruvitionDate}},
      {19610, &R::CheckIssueYear, {DateOfTheExistingPlan, ExistingPlan}, {}, {}, {DateOfTheExistingPlan}},
      {19626, &R::CheckTermSelected, {}, {initialTerm, renewalTerm, {GuaranteeTermInYears}}, {},
       {InitialTermInYears, InitialTermInMonths, InitialTermInDays, MaturityOfTheInitialTerm, RenewalTermInYears,
        RenewalTermInMonths, RenewalTermInDays, GuaranteeTermInYears}},
      {19627, &R::CheckTermLimit, {}, {initialTerm, renewalTerm}, {},
       {InitialTermInYears, InitialTermInMonths, InitialTermInDays, MaturityOfTheInitialTerm, RenewalTermInYears,
        RenewalTermInMonths, RenewalTermInDays}},
      {19630, &R::CheckTermWithinPlanMaturity, {},
       {{InitialTermInYears, InitialTermInMonths, InitialTermInDays, MaturityOfTheInitialTerm, Jurisdiction},
        {RenewalTermInYears, RenewalTermInMonths, RenewalTermInDays, Jurisdiction}, {GuaranteeTermInYears, Jurisdiction}},
       {},
       {InitialTermInYears, InitialTermInMonths, InitialTermInDays, MaturityOfTheInitialTerm, RenewalTermInYears,
        RenewalTermInMonths, RenewalTermInDays, GuaranteeTermInYears}},
      {19631, &R::CheckRenewalWithinPlanMaturity, {},
       {{InitialTermInYears, InitialTermInMonths, InitialTermInDays, MaturityOfTheInitialTerm, Jurisdiction},
        {RenewalTermInYears, RenewalTermInMonths, RenewalTermInDays, Jurisdiction}},
       {}, renewalTerm},
      {19624, &R::CheckSpouseYounger, {}, {{SpousesBirthDate, OwnersBirthDate, SpousesAgeUsed, Jurisdiction, Product}},
       {}, {SpousesBirthDate}},
      {19625, &R::CheckFundWithinBalance, {}, {}, {FundAmount, ShareOfTheAmountInvested},
       {FundAmount, ShareOfTheAmountInvested}},
      {19629, &R::CheckLongTermRates, {}, {initialTerm, renewalTerm}, {},
       {InitialTermInYears, InitialTermInMonths, InitialTermInDays, MaturityOfTheInitialTerm, RenewalTermInYears,
        RenewalTermInMonths, RenewalTermInDays}},
      {19568, &R::CheckAmountWithinInvestment, {}, {{AmountInvested}, {MinimumUsedThisYear}, {PaymentsOutOfTheYear},
       {InvestmentIncomeOfTheYear}}, {}, {MinimumUsedThisYear, PaymentsOutOfTheYear, InvestmentIncomeOfTheYear}},
      {19570, &R::CheckFirstIncomeAmount, {}, {{FirstIncomeAmount, Product, IncomeType, FirstPaymentDate,
       ZiruruvitionDate, SourceOfFunds, ProratedMinimum}}, {}, {FirstIncomeAmount}},
      {19571, &R::CheckAmountNotZero, {}, {{MinimumOfTheYear}, {MinimumUsedThisYear}, {MaximumOfTheYear},
       {PaymentsOutOfTheYear}, {TransfersInSinceTheIssueDate}, {TransfersOutSinceTheIssueDate},
       {InvestmentIncomeOfTheYear}}, {}, {MinimumOfTheYear, MinimumUsedThisYear, MaximumOfTheYear, PaymentsOutOfTheYear,
       TransfersInSinceTheIssueDate, TransfersOutSinceTheIssueDate, InvestmentIncomeOfTheYear}},
      {19564, &R::CheckPaymentDay, {FirstPaymentDate}, {}, {}, {FirstPaymentDate}},
  };
  for (const Registration& r : rows) {
    // The rule goes in before its lists, which refer to it by number only.
    AddRule(r.id, r.function);
    // This runs even when AddRule has skipped a number already present, so the lists of a repeated
    // row would be registered under the earlier rule. The numbers in the table must therefore stay
    // unique.
    RegisterLists(r.id, r.fields, r.groups, r.parameters, r.shown);
  }
}
