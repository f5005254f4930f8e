// The income page and the goal and income page of a universal-life proposal. GULIncomeDialog keeps every
// age field and its policy-year twin in step (income from and to, the four goals), resets what depends on a
// goal type or the income amount option and opens the annual income grid; GULIncomeGoalDialogEx adds the
// goal rows, the From and To lists (To choice 3 stands for "Solve For", 4358), their code and availability
// rules and the accrued benefits grid of the retirement information.
#pragma once

#include <functional>

#include "GULView.h"

class PLN_EXPORT GULIncomeDialog : public GULBaseDialog {
 public:
  GULIncomeDialog(GULView* view, const char* resourceName);
  ~GULIncomeDialog() override;

  TWindow* MakeControl(DDialogContext& context) override;
  void SetupControl(DDialogContext& context) override;
  void ControlChange(DDialogContext& context) override;
  bool BnClicked(DDialogContext& context) override;
  bool CanClose() override;

  // The policy year of an age and the age at a policy year, by the proposal's lives (maximum 105).
  int YearOfAge(int age);
  int AgeAtYear(int year);

 protected:
  // Runs a modal grid with the window two levels up disabled for the time it runs.
  void RunDisabled(const std::function<void()>& run);
  // The page's ControlChange for a symbol, with a context bound as the page binds it.
  void ChangeOf(int symbol);
};

class PLN_EXPORT GULIncomeGoalDialogEx : public GULIncomeDialog {
 public:
  GULIncomeGoalDialogEx(GULView* view, const char* resourceName);
  ~GULIncomeGoalDialogEx() override;

  void SetupWindow() override;
  void SetupControl(DDialogContext& context) override;
  int AvailabilityTest(DDialogContext& context) override;
  bool IsTypecodeValid(DDialogContext& context, int code) override;
  void ControlChange(DDialogContext& context) override;
  bool BnClicked(DDialogContext& context) override;

 private:
  // The To list shows 3 while the "Solve For" box is set.
  void mapFrom();
  // The guard of the goal rows' tax and "At" lists: nothing is solved for.
  bool NoSolveFor();
};
