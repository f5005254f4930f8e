// The holder of the retirement-income-fund business rules: the client, income and date rules, each answering
// -1 (not its case), 0 (satisfied), 1 (warning) or 2 (error) with its message (the text of its own rule id,
// formatted where it has placeholders). A rule's id is its message's id in the resource library.
#pragma once

#include <string>

#include "sharedcore/Julian.h"
#include "sharedforms/GRuleSet.h"

class GRFDocument;

class PLN_EXPORT GRFRuleFcts : public GRuleFcts {
 public:
  explicit GRFRuleFcts(GRFDocument* document);
  ~GRFRuleFcts() override;

  using Params = GArray<unsigned long>;
  EnRuleStatus CheckFirstIncomeAfterVuvedezavidu(std::string& message, Params* p);
  EnRuleStatus CheckFirstPaymentNotInVuvedezaviduYear(std::string& message, Params* p);
  EnRuleStatus CheckFirstIncomeDeadline(std::string& message, Params* p);
  EnRuleStatus CheckFirstPaymentInVuvedezaviduYear(std::string& message, Params* p);
  EnRuleStatus CheckFirstPaymentByNextYearEnd(std::string& message, Params* p);
  EnRuleStatus CheckMinimumPaidWithinMinimum(std::string& message, Params* p);
  EnRuleStatus CheckPaymentsWithinMaximum(std::string& message, Params* p);
  EnRuleStatus CheckMaximumNotBelowMinimum(std::string& message, Params* p);
  EnRuleStatus CheckMinimumPaidWithinPayments(std::string& message, Params* p);
  EnRuleStatus CheckAnnualIndexEntered(std::string& message, Params* p);
  EnRuleStatus CheckClientAdult(std::string& message, Params* p);
  EnRuleStatus CheckMaximumPurchaseAge(std::string& message, Params* p);
  EnRuleStatus CheckMinimumWithdrawalAge(std::string& message, Params* p);
  EnRuleStatus CheckBirthDateNotFuture(std::string& message, Params* p);
  EnRuleStatus CheckIndexedIncomeIndex(std::string& message, Params* p);
  EnRuleStatus CheckAnnualIndexLimit(std::string& message, Params* p);
  EnRuleStatus CheckBirthDateEntered(std::string& message, Params* p);
  EnRuleStatus CheckRequiredField(std::string& message, Params* p);
  // The proposal holds at least one premium.
  bool HasPremiums() const;
  EnRuleStatus CheckTaxRatePercentage(std::string& message, Params* p);
  EnRuleStatus CheckLevelIncomeIndex(std::string& message, Params* p);
  EnRuleStatus CheckLargeInvestment(std::string& message, Params* p);
  EnRuleStatus CheckMinimumInvestment(std::string& message, Params* p);
  EnRuleStatus CheckVuvedezaviduYear(std::string& message, Params* p);
  EnRuleStatus CheckPlanAvailability(std::string& message, Params* p);
  EnRuleStatus CheckLeapDayVuvedezavidu(std::string& message, Params* p);
  EnRuleStatus CheckIssueYear(std::string& message, Params* p);
  EnRuleStatus CheckSpouseYounger(std::string& message, Params* p);
  EnRuleStatus CheckAmountWithinInvestment(std::string& message, Params* p);
  EnRuleStatus CheckFirstIncomeAmount(std::string& message, Params* p);
  EnRuleStatus CheckAmountNotZero(std::string& message, Params* p);
  EnRuleStatus CheckPaymentDay(std::string& message, Params* p);

  // The fund rules.
  EnRuleStatus CheckWithdrawalPercentage(std::string& message, Params* p);
  EnRuleStatus CheckMaturityAfterFirstIncome(std::string& message, Params* p);
  EnRuleStatus CheckMaturityAfterInvestment(std::string& message, Params* p);
  EnRuleStatus CheckSingleDailyInterestFund(std::string& message, Params* p);
  EnRuleStatus CheckClientSelectedRate(std::string& message, Params* p);
  EnRuleStatus CheckLastFundMinimum(std::string& message, Params* p);
  EnRuleStatus CheckFundMinimumDeposit(std::string& message, Params* p);
  EnRuleStatus CheckUniqueFundType(std::string& message, Params* p);
  EnRuleStatus CheckTermSelected(std::string& message, Params* p);
  EnRuleStatus CheckTermLimit(std::string& message, Params* p);
  EnRuleStatus CheckLongTermRates(std::string& message, Params* p);
  EnRuleStatus CheckTermWithinPlanMaturity(std::string& message, Params* p);
  EnRuleStatus CheckRenewalWithinPlanMaturity(std::string& message, Params* p);
  EnRuleStatus CheckFundWithinBalance(std::string& message, Params* p);

  // The fund's maturity by a term group (19375 initial, 19392 renewal, 19440 guarantee), from the
  // ziruruvition date; throws for another group.
  CJulian GetFundMaturity(int field);

  // 10000.0 for a term or segregated product, 0.0 for a mutual-fund one, -1.0 for an existing plan.
  double GetMinimumDeposit(int product);
  // Head-office mode: the session's flag only.
  bool IsHeadOffice() const;

 private:
  GRFDocument* Doc() const { return m_pRF; }
  // The fund being checked: the funds page's working fund while one is edited, else the list's current one.
  DDataManager* Fund() const;
  // The rule's own text as the message.
  void Own(std::string& message, int rule) const;
  GRFDocument* m_pRF;
};
