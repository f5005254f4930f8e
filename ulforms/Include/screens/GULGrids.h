// The universal-life year-by-year grids: one row per policy year, a label column (duration, calendar year or
// age by the display mode 4300) and value columns, with Clear, Fill, Inflate and Interpolate over the selected
// rows. GULGridDlg is the base of the sum insured, selected premium, additional deposit, annual income and
// multiple-coverage sum insured grids; GULGridLoan edits loan amounts and percentages together. Each grid's
// rows are the record set its grid control shows; Cancel gives back the rows it had when it opened.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "ClipBuffer.h"
#include "DMemRecSet.h"
#include "GULGridValidator.h"
#include "sharedforms/GGridDialogs.h"

class DDoubleDlg;
class DRec;
class DRecGrid;
class DRecSet;
class GULDocument;

// The record a grid's opener keeps registered with the document while the grid runs, so that the grid
// template's own fields ("ULGRID", or "ULRETIREMENT" for the accrued benefits) resolve through the document.
class PLN_EXPORT ULGridRecord {
 public:
  ULGridRecord(GULDocument* document, const char* table = "ULGRID");
  ~ULGridRecord();
  ULGridRecord(const ULGridRecord&) = delete;
  ULGridRecord& operator=(const ULGridRecord&) = delete;
  DRec& Get() { return *m_pRec; }

 private:
  GULDocument* m_pDocument;
  DRec* m_pRec;
};

// Asks the inflate rate in the shared "DOUBLEDLG" editor between the two bounds; the answer is the dialog's
// (2 Cancel), *rate the fraction entered (0.05 for 5 %).
PLN_EXPORT int AskInflateRate(GULDocument* document, TWindow* parent, double* rate, double low, double high);

// A grid's inflate rate box: made at the grid's first ask, then kept hidden and shown again for the next
// ones, which ask as AskInflateRate asks.
class PLN_EXPORT ULRateBox {
 public:
  ULRateBox();
  ~ULRateBox();
  ULRateBox(const ULRateBox&) = delete;
  ULRateBox& operator=(const ULRateBox&) = delete;
  int Ask(GULDocument* document, TWindow* parent, double* rate, double low, double high);
  // The box's window while it is kept (null before the first ask).
  HWND GetWindow() const;

 private:
  // The box's own fields ("SHDBDLG"), which its controls stay bound to; registered with the document while
  // it asks.
  std::unique_ptr<DRec> m_pFields;
  std::unique_ptr<DDoubleDlg> m_pBox;
  GULDocument* m_pDocument = nullptr;
  TWindow* m_pParent = nullptr;
  HWND m_hOwner = nullptr;
};

namespace ulgrid {

// How a grid control is laid out: the fields of its columns (0 for a hidden column) and their widths.
struct GridLayout {
  int columns;
  const int* fields;
  const int* widths;
  int visibleRows;
  int rowHeight;
};

// Lays the grid out (painting off, columns, widths, rows, height, fields). The scroll bar is added by
// AddScrollBar once every control of the dialog is bound: a child made while the controls are being bound
// would end their walk.
PLN_EXPORT void LayOut(DRecGrid& grid, const GridLayout& layout);
PLN_EXPORT void AddScrollBar(DRecGrid* grid, DRecSet* rows);
// Labels the existing rows first + i, appends rows up to the count with label and a zero amount (field 0: no
// amount), deletes the rows past the count; the set is rewound.
PLN_EXPORT void FitRows(DRecSet& rows, int count, int first, int amountField);
// The positions of the selected rows, in order.
PLN_EXPORT std::vector<int> SelectedRows(DRecGrid& grid, DRecSet& rows);
// The longest run of consecutive selected positions that starts at the first selected one.
PLN_EXPORT std::vector<int> FirstRun(const std::vector<int>& selected);
// Interpolates each field linearly between the run's first and last rows (a run of one row changes nothing).
PLN_EXPORT void Interpolate(DRecSet& rows, const std::vector<int>& run, std::initializer_list<int> fields);
// An image of every row into the buffer (emptied first); the rows back from it (the set is refilled).
PLN_EXPORT bool SaveRows(DRecSet& rows, DBlobClipBuffer& image);
PLN_EXPORT bool RestoreRows(DRecSet& rows, DBlobClipBuffer& image);
// The record grid for the grid control's context (the proposal keeps its rows as nested data, which binds no
// control of its own); null for any other control.
PLN_EXPORT TWindow* MakeGridControl(DDialogContext& context, std::initializer_list<int> grids);
// Goes to the record at a position (from 0); false past the end.
PLN_EXPORT bool GotoPosition(DRecSet& rows, int position);

}  // namespace ulgrid

class PLN_EXPORT GULGridDlg : public DGridDlg {
 public:
  void SetupWindow() override;
  GULGridDlg(GULDocument* document, TWindow* parent, const char* resourceName, TModule* module = nullptr);
  ~GULGridDlg() override;

  TWindow* MakeControl(DDialogContext& context) override;
  void SetupControl(DDialogContext& context) override;
  void ControlChange(DDialogContext& context) override;
  bool BnClicked(DDialogContext& context) override;
  void SaveAllData() override;
  void RestoreAllData() override;
  // The number of rows the grid must hold.
  virtual int GetGridRowCount() = 0;

  // Relabels every row by the display mode with the year offset a and first duration b, and fits the rows to
  // the row count.
  void ControlChangeGrid(int a, int b);

  GULDocument* GetULDocument() const;
  DRecSet* GetRowSet() const { return m_pRowSet; }
  GULGridValidator& GetGridValidator() { return m_Validator; }

 protected:
  // Takes the row set from the grid control, lays the grid out and fits its rows (first label, amount 4917).
  void SetupGrid(const ulgrid::GridLayout& layout, int firstLabel);
  // The label of row i by the display mode, or false when the mode writes none.
  bool LabelFor(int mode, int i, int a, int b, int year, int age, int& label) const;
  // Relabels and fits the given rows to n rows.
  void Relabel(DRecSet& rows, int n, int a, int b);
  // After a button: back to the remembered record, the values to the controls, the grid repainted.
  void AfterButton(long remembered, bool transfer);

  DRecSet* m_pRowSet = nullptr;
  GULGridValidator m_Validator;
  DBlobClipBuffer m_SavedRows{1, 1};
  ULRateBox m_RateBox;
};

// The sum insured adjustments of the base coverage, from policy year 2; type code 1 is refused.
class PLN_EXPORT GSumInsuredGrid : public GULGridDlg {
 public:
  GSumInsuredGrid(GULDocument* document, TWindow* parent, TModule* module = nullptr);
  void SetupControl(DDialogContext& context) override;
  bool IsTypecodeValid(DDialogContext& context, int code) override;
  void ControlChange(DDialogContext& context) override;
  int GetGridRowCount() override;
};

// The selected premiums, from policy year 1, one row per year of the ziruruvition (5309).
class PLN_EXPORT GSelecPremGrid : public GULGridDlg {
 public:
  GSelecPremGrid(GULDocument* document, TWindow* parent, TModule* module = nullptr);
  void SetupControl(DDialogContext& context) override;
  void ControlChange(DDialogContext& context) override;
  int GetGridRowCount() override;
};

// The additional deposits, from policy year 1, one row per year of the ziruruvition (5309).
class PLN_EXPORT GAddDepGrid : public GULGridDlg {
 public:
  GAddDepGrid(GULDocument* document, TWindow* parent, TModule* module = nullptr);
  void SetupControl(DDialogContext& context) override;
  void ControlChange(DDialogContext& context) override;
  int GetGridRowCount() override;
};

// The annual income, from policy year 1 up to the maximum age.
class PLN_EXPORT GAnnIncomeGrid : public GULGridDlg {
 public:
  GAnnIncomeGrid(GULDocument* document, TWindow* parent, TModule* module = nullptr);
  void SetupControl(DDialogContext& context) override;
  void ControlChange(DDialogContext& context) override;
  int GetGridRowCount() override;
};

// The sum insured adjustments of one insured of a multiple-life coverage, on a copy of the opener's rows; the
// opener stores the grid's rows (GetRowSet) back into the insured's record after it has closed.
class PLN_EXPORT GMultiSumInsuredGrid : public GULGridDlg {
 public:
  GMultiSumInsuredGrid(GULDocument* document, TWindow* parent, TModule* module, DRec* insured, DMemRecSet* rows);
  void SetupControl(DDialogContext& context) override;
  void ControlChange(DDialogContext& context) override;
  bool BnClicked(DDialogContext& context) override;
  int GetGridRowCount() override;
  // The grid's rows copied back into the opener's row set.
  virtual void CopyRowsBack();
  virtual void FitGridRows(DRecSet& rows, int count);
  virtual void RelabelGridRows();

 protected:
  int RowCount() const;

  DRec* m_pInsured;
  DMemRecSet* m_pOpenerRows;
  int m_iRowCount;
  // The grid's own rows when the proposal holds no set for the grid control.
  DMemRecSet m_Copy;
};

// The loan of each policy year under the investment loan program: type code 1 the amount (6838) applies, 2 the
// percentage (6839, a fraction); code 4 is refused. The buttons treat amount and percentage together.
class PLN_EXPORT GULGridLoan : public DGridDlg {
 public:
  void SetupWindow() override;
  GULGridLoan(GULDocument* document, TWindow* parent, TModule* module = nullptr);
  ~GULGridLoan() override;
  TWindow* MakeControl(DDialogContext& context) override;
  void SetupControl(DDialogContext& context) override;
  bool IsTypecodeValid(DDialogContext& context, int code) override;
  void ControlChange(DDialogContext& context) override;
  bool BnClicked(DDialogContext& context) override;
  void SaveAllData() override;
  void RestoreAllData() override;
  // The maximum ziruruvition age.
  virtual int GetGridRowCount() { return GULDocument_MaxAge; }
  // Labels the rows by the display mode and fits them to the row count.
  void Relabel();

  DRecSet* GetRowSet() const { return m_pRowSet; }
  GULGridValidator& GetGridValidator() { return m_Validator; }
  static constexpr int GULDocument_MaxAge = 105;

 protected:
  DRecSet* m_pRowSet = nullptr;
  GULGridValidator m_Validator;
  DBlobClipBuffer m_SavedRows{1, 1};
  ULRateBox m_RateBox;
};

// The benefits accrued in another plan at each policy year up to the retirement age (6542), typed or imported
// from a text file of one amount per line.
class PLN_EXPORT GRetirementGrid : public DGridDlg {
 public:
  void SetupWindow() override;
  GRetirementGrid(GULDocument* document, TWindow* parent, TModule* module = nullptr);
  ~GRetirementGrid() override;
  TWindow* MakeControl(DDialogContext& context) override;
  void SetupControl(DDialogContext& context) override;
  bool BnClicked(DDialogContext& context) override;
  void SaveAllData() override;
  void RestoreAllData() override;
  virtual int GetGridRowCount();
  // Reads one amount per line into the rows, from the first; a file that cannot be read gives a message and
  // leaves the rows as they were (false).
  bool ImportFile(const std::string& path);

  DRecSet* GetRowSet() const { return m_pRowSet; }

 protected:
  GULGridValidator m_Validator;
  DRecSet* m_pRowSet = nullptr;
  DRecGrid* m_pGridControl = nullptr;
  DBlobClipBuffer m_SavedRows{1, 1};
};

// "UL_Grid_Rating": the steps of a permanent variable extra of one rating (duration, age, amount), built from
// the kind of extra and the rating's stored rows (5899). The opener writes the rows back after OK.
class PLN_EXPORT GVariableRatingGrid : public DGridDlg {
 public:
  GVariableRatingGrid(GULDocument* document, TWindow* parent, TModule* module, int age, int kind, DRec* rating);
  ~GVariableRatingGrid() override;

  void SetupWindow() override;
  TWindow* MakeControl(DDialogContext& context) override;
  void SetupControl(DDialogContext& context) override;
  void ControlChange(DDialogContext& context) override;
  bool BnClicked(DDialogContext& context) override;
  virtual int GetGridRowCount() { return 0; }

  // The rows from the kind of extra, the stored amounts on the first rows (0 past them); other kinds keep
  // the rows the grid has.
  void BuildRatingRows();
  DRecSet* GetRowSet() { return m_pRowSet; }

 private:
  GULGridValidator m_Validator;
  DRecSet* m_pRowSet = nullptr;
  int m_iAge;
  int m_iKind;
  DRec* m_pRating;
  DRecGrid* m_pGridCtl = nullptr;
  DMemRecSet m_Rows;
};

// "UL_Grid_CustomRate": the return of a custom fund for each policy year (6214 of the rows of 6212, a
// fraction), typed or taken from the TSX or S&P return history of FUNDVKUL.ERF, optionally scaled to an
// adjust-to average and followed by a level rate after a chosen year; the average and total average are shown.
// The rate source (6231 custom, 6243 TSX, 6244 S&P, 6245 adjusted) names the caption; Cancel gives back the
// rows, the flags and the level-rate fields the grid opened with.
class PLN_EXPORT GCustomRatesGrid : public DGridDlg {
 public:
  static constexpr int kIndexYears = 100;

  GCustomRatesGrid(GULDocument* document, TWindow* parent, TModule* module = nullptr);
  ~GCustomRatesGrid() override;

  void SetupWindow() override;
  TWindow* MakeControl(DDialogContext& context) override;
  void SetupControl(DDialogContext& context) override;
  int AvailabilityTest(DDialogContext& context) override;
  void ControlChange(DDialogContext& context) override;
  bool BnClicked(DDialogContext& context) override;
  // The cell editor shows only while the grid edits a cell with it.
  bool Hide(DDialogContext& context, bool hide) override;
  void SaveAllData() override;
  void RestoreAllData() override;
  virtual int GetGridRowCount();
  virtual void CmCancel();
  virtual void RelabelGridRows();
  virtual void FitGridRows();
  bool CanClose() override;

  // The two index tables from the rates folder's FUNDVKUL.ERF; a table that cannot be read holds zeros and
  // is marked unread (its button is greyed and no rows are ever loaded from it).
  void ReadIndexRates();
  // The caption and the text of 4301 by the rate source.
  void ShowRateSource();
  // The first min(rows, 100) returns from the table (percent / 100); the rest keep theirs.
  void LoadIndexRates(const double* table);
  // The level rate (6218) into every row after the level-rate year (6217) when that year is at least 10.
  void ApplyLevelRate();
  // Scales the rows up to the level-rate year so that their geometric average is the adjust-to value (6225),
  // from the total average (6227) when total is set, else the average (6226).
  void AdjustToAverage(bool total);
  // The average up to the level-rate year (6226) and over every row (6227).
  void ComputeAverages();
  // The level-rate year within 10 .. rows - 1, else message UL0131 and false.
  bool CheckLevelRateYear();
  // The total average at most 10 %, else message UL0130 and false.
  bool CheckTotalAverage();

  DRecSet* GetRowSet() const { return m_pRowSet; }
  DRecGrid* GetGridControl() const { return m_pGridControl; }
  const double* GetTsxTable() const { return m_TSX; }
  const double* GetSandPTable() const { return m_SandP; }
  bool TableRead(bool tsx) const { return tsx ? m_bTsxRead : m_bSandPRead; }

 protected:
  GULDocument* GetULDocument() const;
  // Reloads the index table in use (TSX when 6243, else S&P when 6244), if any.
  void ReloadIndexInUse();
  // Back to the remembered record, the values to the controls, the grid repainted.
  void AfterChange(long remembered, bool transfer);
  // The text of a resource string of the user-interface module.
  std::string Text(int id) const;

  GULGridValidator m_Validator;
  DRecSet* m_pRowSet = nullptr;
  double m_TSX[kIndexYears] = {};
  double m_SandP[kIndexYears] = {};
  int m_iRowCount = 0;
  DRecGrid* m_pGridControl = nullptr;
  double m_dLevelYear = 105, m_dLevelRate = 0;
  DBlobClipBuffer m_SavedRows{1, 1};
  bool m_bTsxRead = false, m_bSandPRead = false;
  ULRateBox m_RateBox;

  DECLARE_RESPONSE_TABLE(GCustomRatesGrid);
};
