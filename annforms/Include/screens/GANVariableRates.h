// The returns grid of a Velora Annuity: the money's split over five funds, the historic year the funds' returns
// are read from, an ultimate rate after a given year and 100 yearly returns the user may edit, fill or scale to
// an average. Everything is written into the proposal as the user works; Cancel puts back what it held when the
// dialog was made. In the automatic mode the dialog is never shown: it takes its defaults and closes with OK,
// or, when they do not pass, with Cancel and the failure kept for the caller.
#pragma once

#include <array>
#include <string>

#include "ClipBuffer.h"
#include "GANReturns.h"
#include "sharedforms/GGridDialogs.h"

class DRecGrid;
class DRecSet;
class GANDocument;

class PLN_EXPORT GANVariableRatesDialog : public DGridDlg {
 public:
  static constexpr int kRows = GANReturns::kRows;
  static constexpr int kFunds = GANReturns::kFunds;

  GANVariableRatesDialog(GANDocument* document, TWindow* parent, TModule* module = nullptr);
  ~GANVariableRatesDialog() override;

  // Why the product's fund returns cannot fill the grid; empty when they can. A dialog with a failure is not run.
  const std::string& GetLoadFailure() const { return m_sLoadFailure; }
  // Runs the dialog modally (through ExecuteGrid); a load failure is told and answers IDCANCEL.
  int Run();
  // A message box of the grid: the text, caption 14058, OK only.
  virtual void Tell(const std::string& text);
  void SetAutoAccept(bool automatic) { m_bAutoAccept = automatic; }
  bool IsAutoAccept() const { return m_bAutoAccept; }
  // What refused the automatic OK (empty when it passed or the mode was off).
  const std::string& GetAutoFailure() const { return m_sAutoFailure; }

  TWindow* MakeControl(DDialogContext& context) override;
  void SetupControl(DDialogContext& context) override;
  int AvailabilityTest(DDialogContext& context) override;
  bool IsTypecodeValid(DDialogContext& context, int code) override;
  void ControlChange(DDialogContext& context) override;
  bool BnClicked(DDialogContext& context) override;
  void SaveAllData() override;
  void RestoreAllData() override;
  void SetupWindow() override;
  void CmOk() override;
  virtual void CmCancelGrid();

  virtual void SetDefaultFunds();
  virtual void BuildGrid();
  // The rows recomputed after a change of the control id (the Part's rules by id), then their bands.
  virtual void RefreshGrid(int id);
  void BuildFundTable();
  void UpdateAllocationTotals();
  // An allocation above 100 % is told and becomes 100 %; true when it was clamped.
  bool ClampAllocation(int id);
  void ComputeAverage();
  void SaveEntryState();
  void RestoreEntryState();

  DRecSet* GetRows() const { return m_pRows; }
  const GANReturns& GetReturns() const { return m_Returns; }
  // The band of row y that OK checks (shared by every grid of the process, as one runs at a time).
  static double Upper(int y) { return s_Upper[static_cast<size_t>(y)]; }
  static double Lower(int y) { return s_Lower[static_cast<size_t>(y)]; }
  // The bands are computed again from the rows at the next refresh.
  static void ForgetBands() { s_bBoundsNeverSet = true; }

 protected:
  // The modal run; tests replace it.
  virtual int ExecuteGrid() { return Execute(); }
  std::string Text(int id) const;
  std::string Text(int id, double a, double b) const;

 private:
  GANReturns::Allocations Allocations() const;
  std::array<int, kFunds> Codes() const;
  double Mix2(int y) const { return m_Returns.Mix2(y, Allocations()); }
  double Mix4(int y) const { return m_Returns.Mix4(y, Allocations()); }
  double Variable() const;
  void SetRow(double value);
  bool Step();
  double RowsAverage(int n, double ultimate);
  void SetBand(int y, double s);
  void FillSelected();

  GANDocument* m_pANDocument;
  DValidator m_OwnValidator;
  DRecSet* m_pRows = nullptr;
  GANReturns m_Returns;
  std::string m_sLoadFailure;
  double m_dMixAverage = 0.0;
  double m_dDefaultUltimate = 0.045;
  struct Entry {
    std::array<double, kFunds> allocations{};
    std::array<int, kFunds> codes{};
    bool ultimateBox = false;
    double ultimate = 0.0;
    int afterYear = 0;
    int referenceYear = 0;
    bool initialised = false;
    bool clientColumn = false;
    double average = 0.0;
  } m_Entry;
  int m_iAcceptedAfterYear = 100;
  int m_iEntryAfterYear = 100;
  double m_dAcceptedUltimate = 0.045;
  bool m_bAutoAccept = false;
  bool m_bClosed = false;
  std::string m_sAutoFailure;
  DBlobClipBuffer m_SavedRows;

  static std::array<double, kRows> s_Upper, s_Lower;
  static bool s_bBoundsNeverSet;
  static bool s_bCorrecting;
  static double s_dCorrectionTarget, s_dSavedMixAverage;

  DECLARE_RESPONSE_TABLE(GANVariableRatesDialog);
};
