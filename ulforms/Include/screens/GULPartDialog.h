// The participant pages of a universal-life proposal: GULPartDialog, the list of participants with its edit
// area and the Add, Edit, Delete, Save and Abort cycle, the field rules, the session's clients and the investor
// profile that follows the owner; GULPartDialogEx, the sheet's "Policy && Participant" tab with its simpler
// role boxes, the proposal's province and tax rate and the product rules; GULOwnerMsgDialog, the question
// asked when the primary owner changes.
#pragma once

#include <string>

#include "GULView.h"
#include "ulsym.h"

class PLN_EXPORT GULPartDialog : public GULBaseDialog {
 public:
  GULPartDialog(GULView* view, const char* resourceName, bool newProposal);

  // The participant list and the clients combo are query controls whatever their symbols' types.
  TWindow* MakeControl(DDialogContext& context) override;
  void SetupControl(DDialogContext& context) override;
  void ControlChange(DDialogContext& context) override;
  bool BnClicked(DDialogContext& context) override;
  void DoubleClick(DDialogContext& context) override;
  int AvailabilityTest(DDialogContext& context) override;
  bool ValidateAll() override;
  bool CanClose() override;

  void Defaults();
  void ShowTabs();

  // The next default client number for the last names in the set (the record count plus one when the last
  // record's name has no number after its first blank).
  static int NextClientNumber(const std::string& lastName, long count);

  static const char* szTemplate;

  int m_iNextClient = 0;
  bool m_bNewProposal;
  bool m_bNoOwnerRecorded = true;
  long m_lOwnerId = 0;
  std::string m_sOwnerName;
  int m_iOwnerSex = 0;
  long m_lOwnerBirth = 0;

 protected:
  void ResetFundList(int result);
  void UseParticipantOrProducerIP(DRecSet* indivs, DRec* profile);
  void SaveClient();

  // Presses a button of the page (its context, else one made for the id).
  bool Press(int id);
  // The selected participant into the individual record (binary image), its id and the controls.
  bool LoadSelected();
  void RefillList();
  // The sheet the page is a tab of, else null.
  class TPropertyDialog* Sheet() const;
  GULDocument* Doc() const { return GetULDocument(); }
  GSession* Session() const;
  int Language() const;
  // A message box owned by the page (text and caption by string id).
  void Say(int text, int caption);
  void SayText(const std::string& text, const std::string& caption);
  std::string Text(int id) const;
  int MaxBaseInsureds() const;
  int CountBaseInsureds();
  void ChildRule(int age);
  void ResetRatings();
  void TakeClient();
  // The clients picker's drop button: a person can be taken from the clients, a company cannot.
  void ShowPickerButton(bool shown);
  void OwnerOnSave(bool wasNew);
  bool Save();
  void ClearParticipantState();
  std::string ParticipantName(DDataManager* p) const;
  LONG Effective() const { return static_cast<LONG>(PeekJulian(ulsym::EffectiveDate)); }

  GULView* m_pULView;

  DECLARE_RESPONSE_TABLE(GULPartDialog);
};

class PLN_EXPORT GULPartDialogEx : public GULPartDialog {
 public:
  GULPartDialogEx(GULView* view, const char* resourceName, bool newProposal);

  void SetupWindow() override;
  void SetupControl(DDialogContext& context) override;
  void ControlChange(DDialogContext& context) override;
  bool BnClicked(DDialogContext& context) override;
  void DoubleClick(DDialogContext& context) override;
  int AvailabilityTest(DDialogContext& context) override;
  bool IsTypecodeValid(DDialogContext& context, int code) override;
  bool CanClose() override;

  void setProvAndTax();
  void ValidateRCAProduct();
  void refreshTitle();

  static const char* szTemplate;
  static const char* szTemplate2;

  bool m_bNewProposalEx;

 protected:
  void Defaults();
  void ShowTabs();

 private:
  void mapTo();
  void mapFrom();
  bool verifyInsuredType();
  void validateInsured();
  int MinInsureds() const;

  DECLARE_RESPONSE_TABLE(GULPartDialogEx);
};

// "UL_DLG_MSGOWNER": Yes ends it with 1, No with 2.
class PLN_EXPORT GULOwnerMsgDialog : public DDialog {
 public:
  GULOwnerMsgDialog(GULDocument* document, GULValidator* validator, TWindow* parent);
  bool BnClicked(DDialogContext& context) override;
};
