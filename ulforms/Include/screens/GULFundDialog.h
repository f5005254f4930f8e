// The account allocation page: the account rows of a universal-life proposal (5749: the row's choice 4405,
// account 4451, allocation 4399, amount 4398, average rate 4400, its years 4364, subsequent rate 4401), their
// totals, the rate limits of the current row's account, the rates of the day, the investor profile of the
// primary owner and the custom rates that the ILF accounts follow. The view runs it as the accounts hit
// editor ("Hit_UL_Accts"); the premium and accounts page derives from it.
#pragma once

#include "GULView.h"

class DRecGrid;
class DRecSet;

class PLN_EXPORT GULFundDialog : public GULBaseDialog {
 public:
  static constexpr int kNoAccount = 999;

  GULFundDialog(GULView* view, const char* resourceName);
  GULFundDialog(GULView* view, const char* resourceName, TWindow* parent);
  ~GULFundDialog() override;

  void SetupWindow() override;
  void EnterContext(DDialogContext& context) override;
  TWindow* MakeControl(DDialogContext& context) override;
  void SetupControl(DDialogContext& context) override;
  bool ValidateAll() override;
  int AvailabilityTest(DDialogContext& context) override;
  void ControlChange(DDialogContext& context) override;
  bool BnClicked(DDialogContext& context) override;
  bool CanClose() override;
  bool Hide(DDialogContext& context, bool hide) override;

  // The rate limits (4404 low, 4403 current, 4402 high) of the current row's account; 0 without one.
  void vSetFundLimits();
  // Every ILF account row (36014 set in the fund set) takes the custom rates' average and level rate.
  void ResetAllILFValue();
  // The current row's rates from the custom rates (6210 set) or the account's default rate.
  void ResetILFValue(double years, double rate);
  // 4440 the total allocation and 4439 the total amount of every row.
  void UpdateTotalAlloc_Pct_Amt();

  DRecGrid* GetGrid() const { return m_pGrid; }
  DRecSet* GetFundRows() const { return m_pFundRows; }

 protected:
  // The default rate of an account: the smaller of 36010 and 36012 of the fund set, a fraction.
  double DefaultRate(int account);
  // Whether the account follows the custom rates (36014 set in the fund set).
  bool FollowsCustomRates(int account);
  // The fund set on the account, or null when it has none.
  DRecSet* FundOf(int account);
  void Back(long remembered);
  // The investor-profile button: the questionnaire for an owner without a saved profile, else the prompt.
  void EditInvestorProfile();
  void CbnSetFocusFund();

  TWindow* m_pParentWindow = nullptr;
  DRecGrid* m_pGrid = nullptr;
  DRecSet* m_pFundRows = nullptr;
  DRecSet* m_pClientRecs = nullptr;
  DRecSet* m_pInvestorRecs = nullptr;
  DRecSet* m_pIndividuals = nullptr;

  DECLARE_RESPONSE_TABLE(GULFundDialog);
};
