// The premium editor and the premium and accounts page of a universal-life proposal. GULPremiumDialog keeps
// the premium fields consistent (pay-to age and duration, amount option, premium amount, additional deposits,
// solve for) and runs the 250 % rule strategy on "UL_INCOME_TAX_RULES"; GULPremFundDialogEx joins the same
// reactions to the account rows of GULFundDialog, with the ready-made portfolios of the producer, the advanced
// account choice and the default rates of the chosen accounts.
#pragma once

#include "GULFundDialog.h"

class DQueryComboBox;

class PLN_EXPORT GULPremiumDialog : public GULBaseDialog {
 public:
  GULPremiumDialog(GULView* view, const char* resourceName);
  ~GULPremiumDialog() override;

  TWindow* MakeControl(DDialogContext& context) override;
  void SetupControl(DDialogContext& context) override;
  int AvailabilityTest(DDialogContext& context) override;
  void ControlChange(DDialogContext& context) override;
  bool BnClicked(DDialogContext& context) override;

  // Whether a paid-up choice still lets the policy mature: no paid-up choice, or its duration long enough.
  bool PaidupMature();
};

class PLN_EXPORT GULPremFundDialogEx : public GULFundDialog {
 public:
  GULPremFundDialogEx(GULView* view, const char* resourceName);
  GULPremFundDialogEx(GULView* view, const char* resourceName, TWindow* parent);
  ~GULPremFundDialogEx() override;

  TWindow* MakeControl(DDialogContext& context) override;
  void SetupControl(DDialogContext& context) override;
  int AvailabilityTest(DDialogContext& context) override;
  bool IsDataValid(DDialogContext& context, long value) override;
  bool IsTypecodeValid(DDialogContext& context, int code) override;
  void ControlChange(DDialogContext& context) override;
  bool BnClicked(DDialogContext& context) override;
  void SetupWindow() override;
  bool CanClose() override;

  // Every row up to the first of account 999 takes its account's default rates, 100 years of the first.
  void RefreshFundRates();
  // The ready-made portfolio of the producer named `name` into the account rows.
  void OpenPortfolio(const std::string& name);
  DQueryComboBox* GetPortfolioList() const { return m_pPortfolioList; }

 private:
  void mapTo();
  void mapFrom();
  // The amount-option reaction with this page's additions.
  void AmountOptionChange();

  DQueryComboBox* m_pPortfolioList = nullptr;
  DRecSet* m_pPortfolios = nullptr;
};
