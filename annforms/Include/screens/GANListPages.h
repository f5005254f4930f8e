// The annuity pages that edit a list of the proposal's records one at a time: the list drawn by its row
// template, the record's fields below it, Add, Edit, Delete, Save and Abort. GMultiItemDialog works on the
// proposal's own set and keeps a copy, so that Cancel puts the set back as it was; the lump sums (at most 20)
// and the multiple premiums (at most 5) derive from it.
#pragma once

#include "DMemRecSet.h"
#include "GANView.h"

class DQueryListBox;

class PLN_EXPORT GMultiItemDialog : public GANProposalDialog {
 public:
  GMultiItemDialog(GANDocument* document, TWindow* parent, const char* resourceName, DValidator* validator,
                   const char* table, int ruleTable);
  ~GMultiItemDialog() override;

  TWindow* MakeControl(DDialogContext& context) override;
  void SetupControl(DDialogContext& context) override;
  bool ValidateAll() override;
  int AvailabilityTest(DDialogContext& context) override;
  void ControlChange(DDialogContext& context) override;
  bool BnClicked(DDialogContext& context) override;
  bool CanClose() override;

  virtual void CmCancel();
  virtual void UpdateTotals() {}
  virtual int IsItemControlEnabled(int id);
  virtual bool AddItem();
  virtual bool DeleteItem();
  virtual bool EditItem();
  virtual bool SaveItem();
  virtual bool AbortItem();
  virtual bool CanAddItem() { return false; }
  virtual void SelectCurrentItem();
  // A bubble sort by the derived page's date order: records of equal dates keep their order.
  virtual void SortItems();
  virtual bool IsInDateOrder() { return true; }
  virtual bool CanChangeItem();
  virtual void SetupNewItem() {}
  virtual void ClearItemControls() {}

  // The record id the list has selected (-1 for none); Select chooses one (a person's click on its row).
  long SelectedId() const;
  void Select(long id);
  bool InEditMode() const { return m_bEditMode; }
  bool IsNewItem() const { return m_bNewItem; }
  DRecSet* GetEditedSet() const { return m_pSet; }
  DRec* GetEditRecord() const { return m_pRecord; }
  DQueryListBox* GetList() const { return m_pList; }

 protected:
  void Refill();
  // The message shown captioned "Message" with OK, the window disabled while it shows.
  void Tell(const std::string& text);
  // "Date cannot be blank." and " Please review." with the focus on the date.
  bool RefuseBlankDate(int date);
  // The list's row template.
  virtual std::string RowTemplate() { return std::string(); }
  virtual int StatusField() const { return 0; }

  DMemRecSet m_Copy;
  DRecSet* m_pSet = nullptr;
  DRec* m_pRecord = nullptr;
  DQueryListBox* m_pList = nullptr;
  bool m_bEditMode = false;
  bool m_bNewItem = false;
  int m_iRuleTable;
  long m_lSelected = -1;

  DECLARE_RESPONSE_TABLE(GMultiItemDialog);
};

class PLN_EXPORT GANLumpSumsDialog : public GMultiItemDialog {
 public:
  static constexpr int kMaxItems = 20;
  GANLumpSumsDialog(GANDocument* document, TWindow* parent, DValidator* validator);
  ~GANLumpSumsDialog() override;

  void SetupWindow() override;
  void TransferAllToControls() override;
  void TransferAllFromControls() override;
  void ControlChange(DDialogContext& context) override;
  void EvDestroy() override;
  void UpdateTotals() override;
  int IsItemControlEnabled(int id) override;
  bool DeleteItem() override;
  bool SaveItem() override;
  bool CanAddItem() override;
  bool IsInDateOrder() override;
  void SetupNewItem() override;
  void ClearItemControls() override;
  int Added() const { return m_iAdded; }
  int Deleted() const { return m_iDeleted; }

 protected:
  std::string RowTemplate() override;
  int StatusField() const override;

 private:
  int m_iAdded = 0;
  int m_iDeleted = 0;
  bool m_bPopped = false;
};

class PLN_EXPORT GANMultPremDialog : public GMultiItemDialog {
 public:
  static constexpr int kMaxItems = 5;
  GANMultPremDialog(GANDocument* document, TWindow* parent, const char* resourceName, DValidator* validator);

  void TransferAllToControls() override;
  void TransferAllFromControls() override;
  bool ValidateAll() override;
  void ControlChange(DDialogContext& context) override;
  void UpdateAges() override {}
  void CmCancel() override;
  int IsItemControlEnabled(int id) override;
  bool DeleteItem() override;
  bool SaveItem() override;
  bool AbortItem() override;
  bool CanAddItem() override;
  bool IsInDateOrder() override;
  void SetupNewItem() override;
  void ClearItemControls() override;
  // The amount in the edit fields plus the set's amounts (an existing record in edit counted once).
  double PremiumTotal();
  // The text of the totals check OK refuses with (empty when they pass), and whether a head-office warning.
  std::string TotalsProblem(bool& warning);

 protected:
  std::string RowTemplate() override;
  int StatusField() const override;

 private:
  void StoreTotal();
  long m_lKeptDate;
  double m_dKeptAmount;
  double m_dKeptUnisex;
};
