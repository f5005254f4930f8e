// The pages that edit one record of a set while the calling page lists the whole set: GSingleItemDialog (new,
// edit, copy, Save, Next, Abort; the set kept in date order and the caller's list following the stored row; the
// rule set locked on the record's table while a record is open) and a structured settlement's two item pages, an
// annuity income of a life (at most 10) and a lump sum of a life (at most 20).
#pragma once

#include "GANView.h"

class DQueryListBox;

class PLN_EXPORT GSingleItemDialog : public GANProposalDialog {
 public:
  GSingleItemDialog(GANDocument* document, TWindow* parent, const char* resourceName, DValidator* validator,
                    const char* table, int ruleTable, DQueryListBox* list);

  void SetupWindow() override;
  int AvailabilityTest(DDialogContext& context) override;
  bool BnClicked(DDialogContext& context) override;
  bool CanClose() override;

  virtual bool WasSaved() const { return m_bSaved; }
  virtual bool LoadItem(long row);
  virtual bool LoadItemCopy(long row);
  virtual void SetupNewItem() {}
  virtual void ClearItemControls() {}
  virtual bool CanAddItem() { return true; }
  virtual void UpdateItemCaption() {}
  virtual void AbortItem();
  virtual void UpdateDocumentAfterItems() {}
  virtual int GetItemAvailability(int id);
  virtual bool SaveItem();
  virtual bool SaveAndNewItem();
  virtual bool AbortClicked();
  virtual bool IsInDateOrder() { return false; }
  virtual void NewItem();
  virtual void SelectCurrentItem();
  virtual void SortItems();

  bool IsNewItem() const { return m_bNew; }
  int Appended() const { return m_iAppended; }
  DRecSet* GetEditedSet() const { return m_pSet; }
  DRec* GetEditRecord() const { return m_pRecord; }

 protected:
  // The set's current record's date against the next record's; the set is left where it was.
  bool DateInOrder(int field);
  // "Invalid Input" with OK, the page disabled while it shows, the focus then on the field.
  void Refuse(const std::string& text, int focus);

  DQueryListBox* m_pList;
  bool m_bSaved = false;
  bool m_bCopy = false;
  int m_iAppended = 0;
  DRecSet* m_pSet = nullptr;
  DRec* m_pRecord = nullptr;
  bool m_bNew = true;
  int m_iRuleTable;

  DECLARE_RESPONSE_TABLE(GSingleItemDialog);
};

// What the two item pages of a structured settlement share: the numbered caption, the record count of the
// current life, the user action pushed on the rule set for the page's life.
class PLN_EXPORT GANSSItemDialog : public GSingleItemDialog {
 public:
  GANSSItemDialog(GANDocument* document, TWindow* parent, const char* resourceName, DValidator* validator,
                  const char* table, int ruleTable, DQueryListBox* list, int maximum, int countField, int action);
  ~GANSSItemDialog() override;

  void SetupWindow() override;
  void EvDestroy() override;
  bool CanAddItem() override;
  void UpdateItemCaption() override;
  virtual bool CheckItem() = 0;
  int GetRecordCount() const { return m_iCount; }
  const std::string& GetTitle() const { return m_sTitle; }

 protected:
  int m_iMaximum;
  int m_iCount = 0;
  int m_iCountField;
  std::string m_sTitle;
  bool m_bPopped = false;
};

class PLN_EXPORT GANSSIncomeDialog : public GANSSItemDialog {
 public:
  static constexpr int kMaxItems = 10;
  GANSSIncomeDialog(DQueryListBox* list, GANDocument* document, TWindow* parent, DValidator* validator);

  void TransferAllToControls() override;
  void TransferAllFromControls() override;
  void SetupNewItem() override;
  void ClearItemControls() override;
  void UpdateDocumentAfterItems() override;
  int GetItemAvailability(int id) override;
  bool SaveItem() override;
  bool IsInDateOrder() override;
  bool CheckItem() override;
  // A change's cascade redraws the page from the working income: the refund options it shows stay the page's.
  void ControlChange(DDialogContext& context) override;

 private:
  bool m_bChanging = false;
};

class PLN_EXPORT GANSSLumpSumsDialog : public GANSSItemDialog {
 public:
  static constexpr int kMaxItems = 20;
  GANSSLumpSumsDialog(DQueryListBox* list, GANDocument* document, TWindow* parent, DValidator* validator);

  void TransferAllToControls() override;
  void TransferAllFromControls() override;
  void SetupNewItem() override;
  void ClearItemControls() override;
  void UpdateDocumentAfterItems() override;
  void AbortItem() override;
  bool SaveItem() override;
  bool IsInDateOrder() override;
  bool CheckItem() override;

  DECLARE_RESPONSE_TABLE(GANSSLumpSumsDialog);
};

// The first page of a structured settlement's sheet ("ANN_SSExpressTab"): the premium, the sets of measuring
// lives (at most five persons) edited in place, and each life's incomes (at most 10) and lump sums (at most 20)
// kept inside its record as set images with their counts, made and changed through the item pages.
class PLN_EXPORT GSSExpressDialog : public GANProposalDialog {
 public:
  static constexpr int kMaxPersons = 5;
  explicit GSSExpressDialog(GANView* view);

  TWindow* MakeControl(DDialogContext& context) override;
  void SetupControl(DDialogContext& context) override;
  void SetupWindow() override;
  int AvailabilityTest(DDialogContext& context) override;
  void ControlChange(DDialogContext& context) override;
  bool BnClicked(DDialogContext& context) override;
  void DoubleClick(DDialogContext& context) override;
  void EvDestroy() override;
  void CmOk() override;
  bool CanClose() override;

  virtual int GetListAvailability(int id);
  virtual bool IsLifeSelected();
  virtual bool EditItem();
  virtual bool DeleteItem();
  virtual bool DuplicateItem();
  virtual bool NewLumpSum();
  virtual bool NewAnnuity();
  virtual void CmCancel();
  // The Delete key on a list acts as the list's Delete button; -1 lets the list go on.
  virtual int EvVKeyToItem(unsigned key, HWND list, unsigned caret);
  // A list gaining the focus takes the selection from the other, so that the item buttons act on its rows.
  void LumpSumListFocused();
  void IncomeListFocused();
  virtual bool CheckAllImpairments();
  virtual bool CheckImpairment(DRecSet& lives, bool prime);

  void AddLife();
  void EditLife();
  void SaveLife();
  void AbortLife();
  void DeleteLife();
  void LoadSelectedLife();
  void CountLives();
  void StoreItemsInLife();
  void LoadItemsFromLife();
  void ClearLifeFields();
  // The page's person fields (dates of birth, impairments) are the proposal's: the current life's own are put
  // there to be shown and edited, and taken back into the life before it is stored.
  void ShowLifePersons();
  void KeepLifePersons();
  // The values to the controls when another life (or a new one) is shown: a date field without a day is emptied,
  // so that none shows the previous life's date.
  void ShowLife();
  // A single life keeps no joint person: the joint fields, hidden while the life is single, are cleared in it.
  void DropJointPerson();

  // The record ids the lists have selected (-1 none); Select* chooses one as a person's click does.
  long SelectedLife() const;
  long SelectedIncome() const;
  long SelectedLumpSum() const;
  void SelectLife(long id);
  void SelectIncome(long id);
  void SelectLumpSum(long id);
  int GetPersons() const { return m_iPersons; }
  bool IsLifeEditPending() const { return m_bPending; }
  bool IsNewLife() const { return m_bNewLife; }

 protected:
  // Runs an item page modally; its pages are made by the operations above.
  virtual int ExecuteItemPage(GSingleItemDialog& page) { return page.Execute(); }

 private:
  bool ConfirmDeleteLife();
  void Tell(int message, const std::string& text);
  bool AfterItemPage(GSingleItemDialog& page, bool lumpSum);
  // The selected lump sum's or income's page on that record (copy: a duplicate appended on Save).
  bool OpenItem(bool copy);
  static long Selected(DQueryListBox* list, long kept);
  void SelectIn(DQueryListBox* list, int field, long& kept, long id);

  DRec* m_pLife = nullptr;
  DRecSet* m_pLives = nullptr;
  DQueryListBox* m_pIncomeList = nullptr;
  DQueryListBox* m_pLivesList = nullptr;
  DQueryListBox* m_pLumpSumList = nullptr;
  DRecSet* m_pIncomes = nullptr;
  DRecSet* m_pLumpSums = nullptr;
  bool m_bNoLives = false;
  bool m_bPending = false;
  bool m_bNewLife = false;
  bool m_bSetupDone = false;
  bool m_bActive = false;
  bool m_bReadOnly = false;
  int m_iPersons = 0;
  long m_lLife = -1, m_lIncome = -1, m_lLumpSum = -1;

  DECLARE_RESPONSE_TABLE(GSSExpressDialog);
};
