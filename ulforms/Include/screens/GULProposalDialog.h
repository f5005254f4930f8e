// The universal-life express editor and the pages that go with it: GULProposalDialog, the one-screen proposal
// ("UL_QQ") and the small client, coverage and tax editors the report opens; GULReportSelDialog, the sheet's
// "Reports Selection" page; GULRCAIndivDialog, the participant page of an RCA proposal; and
// GULRCAIncomeDialog, the income editor of an RCA proposal in express mode.
#pragma once

#include "DMemRecSet.h"
#include "GULIncome.h"
#include "GULPartDialog.h"
#include "ClipBuffer.h"
#include "GULView.h"
#include "sharedforms/GProposalDialog.h"

class DRecGrid;
class DRecSet;

class PLN_EXPORT GULProposalDialog : public GCommonProposalDialog {
 public:
  GULProposalDialog(GULView* view, const char* resourceName);
  ~GULProposalDialog() override;

  TWindow* MakeControl(DDialogContext& context) override;
  void SetupControl(DDialogContext& context) override;
  void ControlChange(DDialogContext& context) override;
  bool BnClicked(DDialogContext& context) override;
  void CmComprehensiveMode() override;
  void CmOk() override;
  void Destroy(int retVal = IDCANCEL) override;
  // The client editors carry a life's date of birth without the choice of how its age is given: there the date
  // is the age's only entry and is always shown.
  int AvailabilityTest(DDialogContext& context) override;

  // True unless the COI is paid up on the first death before the age the proposal allows.
  bool PaidupMature();

  // The age and duration conversions of the pairs: single life by the base insured's age, the other
  // scenarios by the joint equivalent age e.
  int AgeToDuration(int age, bool single, int e);
  int DurationToAge(int duration, bool single, int e);
  // The needs total of the series (A, growing by r a year, n years; at most the longest duration).
  static double NeedsSeries(double first, double rate, int years);

  GULDocument* GetULDocument() const;
  GULView* GetULView() const { return m_pULView; }
  DMemRecSet& GetClientList() { return m_ClientList; }
  DRecSet* GetAccountRows() const { return m_pAccounts; }

 protected:
  void UseClientFund(DRecSet* clients);
  void UseProducerFund();

  // The proposal keeps how its lives' ages were entered (by date of birth or by age) as the editor's choice
  // shows it, so that the editor opens again on the same choice.
  void KeepAgeEntry();
  // The account rows count with the fields: they are edited in place.
  bool EntriesChanged() override;

  // ---- reactions (by symbol)
  void AgeChanged(int ageId, int birthId, bool waiver);
  void BirthChanged(bool first);
  void PairReaction(int symbol);
  void RecalculatePairs(bool firstLife);
  void AccountRowChanged(int symbol);
  void FundChanged();
  void NeedsChanged(bool useTotal);
  void PaidUpAgeChanged(DDialogContext& context, bool age);
  void PickClient(bool first, DDialogContext& context);
  void ProposalTypeChanged();
  void InsuredRefresh();
  void UpdateTotals(bool byIndex);
  void SetFundRates(DRecSet& rows, int fund, bool withLimits);
  // Age nearest birthday at the proposal date of a date symbol; 0 for no date.
  int NearestAge(int birthSymbol) const;
  int E();
  bool Advanced() const;
  void Say(HWND owner, int text, const char* fallback, const char* caption);
  // "Save Client on exit": the setting when the proposal reaches it, else the dialog's check box.
  bool SaveClientChecked();
  void ClearSaveClient();

  DMemRecSet m_ClientList;
  GULView* m_pULView;
  DRecSet* m_pAccounts = nullptr;
  DRecGrid* m_pGrid = nullptr;
  DBlobClipBuffer m_AccountsAtOpen{1, 1};  // the account rows as the grid was given them
  int m_iClosedWith = 0;
  bool m_bSaveClient = false;

  DECLARE_RESPONSE_TABLE(GULProposalDialog);
};

class PLN_EXPORT GULReportSelDialog : public GRepSelDialog {
 public:
  GULReportSelDialog(TFrameWindow* frame, GView* view, const char* resourceName, bool modal);

  TWindow* MakeControl(DDialogContext& context) override;
  void SetupControl(DDialogContext& context) override;
  int AvailabilityTest(DDialogContext& context) override;
  bool IsTypecodeValid(DDialogContext& context, int code) override;
  void ControlChange(DDialogContext& context) override;
  bool BnClicked(DDialogContext& context) override;
  void SetupWindow() override;

  // The choices of the client-ziruruvition list for the product type.
  static bool ClientChoiceOffered(int productType, int choice);

 protected:
  GView* m_pReportView;

  DECLARE_RESPONSE_TABLE(GULReportSelDialog);
};

class PLN_EXPORT GULRCAIndivDialog : public GULPartDialogEx {
 public:
  GULRCAIndivDialog(GULView* view, const char* resourceName, bool newProposal);

  void SetupControl(DDialogContext& context) override;
  int AvailabilityTest(DDialogContext& context) override;
  bool BnClicked(DDialogContext& context) override;

  virtual bool TrusteeFound();
  virtual bool PersonFound();
  virtual void AdjustCheckBox();
  virtual int GetMaxNbParticipants();

  DECLARE_RESPONSE_TABLE(GULRCAIndivDialog);
};

// The income editor of an RCA proposal in express mode, on the income page (GULIncome.h).
class PLN_EXPORT GULRCAIncomeDialog : public GULIncomeDialog {
 public:
  GULRCAIncomeDialog(GULView* view, const char* resourceName);
  TWindow* MakeControl(DDialogContext& context) override;
  void SetupControl(DDialogContext& context) override;
  int AvailabilityTest(DDialogContext& context) override;
  void ControlChange(DDialogContext& context) override;
  bool BnClicked(DDialogContext& context) override;

  // The RCA editor's answer for the income fields it fixes, else -1 (the base decides).
  static int RCAAvailability(int symbol, bool startByDuration, bool startByAge);

  DECLARE_RESPONSE_TABLE(GULRCAIncomeDialog);
};
