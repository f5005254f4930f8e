// The holder of the retirement-income-fund business rules: the client, income and date rules, each answering
// -1 (not its case), 0 (satisfied), 1 (warning) or 2 (error) with its message (the text of its own rule id,
// formatted where it has placeholders). A rule's id is its message's id in the resource library.
#pragma once

#include <string>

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

  // 10000.0 for a term or segregated product, 0.0 for a mutual-fund one, -1.0 for an existing plan.
  double GetMinimumDeposit(int product);
  // Head-office mode: the session's flag only.
  bool IsHeadOffice() const;

 private:
  GRFDocument* Doc() const { return m_pRF; }
  // The rule's own text as the message.
  void Own(std::string& message, int rule) const;
  GRFDocument* m_pRF;
};
