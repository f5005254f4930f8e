// GLFIndivDialog: the base of the life dialogs that work on a proposal's participants (the participant and
// coverage tabs, the rating dialogs). It binds a data dialog to the current participant record and the
// participant set of the life record and keeps what they share: the add/edit cycle mirrored into the document,
// the participant list, a new participant's defaults, the common input patterns, the availability while idle,
// the checks before the page validates or closes, the help file of the language, and the participant's field
// rules (ControlChange) and buttons (BnClicked).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "DDIALOG.h"
#include "DMemRecSet.h"
#include "LFDOCUM.h"

class DQueryListBox;
class GLFView;

class PLN_EXPORT GLFIndivDialog : public DDialog {
 public:
  // From the view: its document, its window as parent and its validator. A null list template takes the default.
  GLFIndivDialog(GLFView* view, const char* resourceName, const char* listTemplate = nullptr);
  // From a parent dialog: its window (none when null) and its validator.
  GLFIndivDialog(GLFDocument* document, DDialog* parent, const char* resourceName,
                 const char* listTemplate = nullptr);
  ~GLFIndivDialog() override;

  // ---- DDialog's slots, in its order
  void HelpContext(unsigned long context, bool popup) override;
  // The participant list is a query list over the participant set.
  TWindow* MakeControl(DDialogContext& context) override;
  void SetupControl(DDialogContext& context) override;
  bool ValidateAll() override;
  int AvailabilityTest(DDialogContext& context) override;
  void ControlChange(DDialogContext& context) override;
  bool BnClicked(DDialogContext& context) override;
  bool CanClose() override;

  // The answer of the availability table by control id, without a window; -1 for a control the table leaves
  // to the general rule (grayed while idle, else the validator's answer).
  int Availability(int id);

  bool SufficientInsuredsEntered();
  bool MaximumInsuredsEntered();
  // Clears the accidental death and guaranteed insurability benefits of every participant of the set that is
  // neither base insured nor holds a term rider, in the set only (the participant being edited keeps its own
  // values: its caller has judged it already). The kind is not used.
  void DeleteAllInvalidADB_GIB(GLFDocument::WhichKind kind);
  void IndivDefaults();
  // Every tab of the sheet but the first, enabled exactly when a base insured exists.
  void ShowTabs();
  void ValidateRiskClass(int age);
  void ValidateMultipleCI();

  // ---- What the tests and the derived pages read
  static const char* DefaultListTemplate();
  // The help file of the session's language, by full path under the run folder; empty for another language.
  std::string HelpFile() const;
  // A button pressed as a click does it (its context copied).
  bool Press(int id);
  // The control's change as the framework reports it, after the value has been written.
  void Changed(int id);
  // "Save Client on exit", in the proposal or, when the proposal does not hold it, in its box.
  bool SaveClientChecked();
  void SetSaveClient(bool on);
  bool IsEditing() const { return editing; }
  bool IsAddingNew() const { return addingNew; }
  DRec* GetParticipantRec() const { return participantRec; }
  DRecSet* GetParticipantSet() const { return participantSet; }
  DQueryListBox* GetParticipantList() const { return participantList; }
  DMemRecSet& Clients() { return clientSet; }
  DMemRecSet& Ratings() { return ratingSet; }
  GLFDocument* Doc() const;
  // The current participant's age nearest birthday at the effective date.
  int Age() const;
  // The age the page shows for its participant.
  int ShownAge() const;
  // The sheet this page is on (null for a dialog of its own).
  class TPropertyDialog* Sheet() const;

 protected:
  // A text of the resource library by id, the fallback when it has none.
  std::string Text(int id, const char* fallback) const;
  // A message box owned by the page (its window when it has one); the answer.
  int Say(int text, const char* fallback, int caption = 0, const char* captionFallback = "", unsigned type = MB_OK);
  // One manager's values into another through a binary image.
  static void CopyImage(DDataManager* from, DDataManager* to);
  // The current rating's permanent variable extra table emptied (not flushed).
  static void EmptyVariableExtra(DRecSet& ratings);
  // The base insureds of the participant set; the set stays where it stood.
  int BaseInsuredsInSet();
  // The participant's id in the set's walk (the list's selection, -1 for none).
  long Selected();
  // A participant of the set copied into the current participant record with its id; false when not found.
  bool LoadParticipant(long id);
  // The current participant record back into its record of the set (found by id), flushed.
  void StoreParticipant();
  void RefillList();
  // The field rules of a change, by the field's id (ControlChange without the framework's part).
  void FieldChanged(int id);
  void RemoveBenefit(int flag, int amount, double reset);
  // The critical-illness rules of a rider switched or an amount typed.
  void CIRiderSwitched(int flag);
  void CIAmountChanged(int amount);
  void CIBaseAmountChanged();
  void ClientPicked(long client);
  void ClearRatings();
  void PlanChanged();
  // The button rules.
  bool Add();
  bool Edit();
  bool Abort();
  bool Delete();
  bool Save();
  void SaveClient();

  bool editing = false;
  bool addingNew = true;
  DRec* participantRec = nullptr;
  DRecSet* participantSet = nullptr;
  DQueryListBox* participantList = nullptr;
  DMemRecSet ratingSet;
  DMemRecSet clientSet;
  const char* listTemplate;

 private:
  void Init(const char* listTemplate);
  GLFDocument* m_pLFDocument;

  DECLARE_RESPONSE_TABLE(GLFIndivDialog);
};

// The participant tab "LF_TAB_PARTICIPANT" of the comprehensive sheet: the policy's effective date, province and
// tax rate, and its participants, persons or companies, each owner, other owner or insured. The tab's Company
// and Insured boxes stand for the participant's kind and roles; which insureds become base insureds is decided
// here, the province and tax rate are spread to the primary owners, and leaving the page is checked.
class PLN_EXPORT GLFPartDialogEx : public GLFIndivDialog {
 public:
  GLFPartDialogEx(GLFView* view, const char* resourceName, bool newProposal, const char* listTemplate = nullptr);

  void SetupWindow() override;
  void SetupControl(DDialogContext& context) override;
  bool ValidateAll() override { return GLFIndivDialog::ValidateAll(); }
  int AvailabilityTest(DDialogContext& context) override;
  bool IsTypecodeValid(DDialogContext& context, int code) override;
  void ControlChange(DDialogContext& context) override;
  bool BnClicked(DDialogContext& context) override;
  void DoubleClick(DDialogContext& context) override;
  bool CanClose() override;

  void mapTo();
  void mapFrom();
  void setProvAndTax();
  bool verifyInsuredType();
  void validateInsured();

  // The tab's own availability by control id; -1 for a control it leaves to the base.
  int TabAvailability(int id);
  // Whether the risk class code is offered to the participant in hand.
  bool ClassOffered(int code);
  // The list's line format of the language (0 English, any other French): sex and class by their texts.
  static std::string LineFormat(int language);
  // Whether setting up the window put back a saved coverage kind, product line or plan.
  bool Restored() const { return m_bRestored; }

 private:
  int Needed() const;
  bool Blocked() const;
  void ShowClientButton();
  void CheckSurvivorChoices();

  bool m_bNewProposal;
  bool m_bRestored = false;
  GLFView* m_pLFView;

  DECLARE_RESPONSE_TABLE(GLFPartDialogEx);
};

// The participants to choose from "LF_DLG_PARTICIPANTLIST": the insured persons of an age the coverage allows,
// copied into a set of the dialog's own under their own record ids, several of them selectable. The plain list
// hands the chosen ids back to its caller (the base insureds of a joint policy).
class PLN_EXPORT GLFPartListDialogEx : public DDialog {
 public:
  // ids has room for *count ids on entry; *count is the number of selected rows once the dialog closes.
  GLFPartListDialogEx(GLFDocument* document, DDialog* parent, const char* resourceName, int* ids, int* count);
  ~GLFPartListDialogEx() override;

  TWindow* MakeControl(DDialogContext& context) override;
  void SetupControl(DDialogContext& context) override;
  bool BnClicked(DDialogContext&) override { return false; }
  virtual void saveParticipants();
  void SetupWindow() override;
  bool CanClose() override;
  void Defaults() {}

  // The most participants a list holds; more are not listed.
  static constexpr int kMaxRows = 255;
  // The ages the plain list allows by the coverage tab's choices.
  void AgeRange(int& low, int& high);
  // The listed participants (copies under their own record ids).
  DMemRecSet& Listed() { return m_Listed; }
  // The record ids of the selected rows, in list order.
  std::vector<long> SelectedIds();
  // Rows selected as a click does it (row numbers of the list).
  void SelectRows(const std::vector<int>& rows);
  static const char* LineTemplate();

 protected:
  // The listed participants rebuilt: the insured persons aged low to high.
  void Fill(int low, int high);
  // Whether a participant of the proposal is preselected when the list is shown.
  virtual bool Preselected(DRecSet* participant);
  // Exactly two members chosen: their ids; otherwise the user is told, the rider switched off, none answered.
  std::vector<long> TwoMembers();
  virtual void SwitchRiderOff() {}
  // The proposal's participants walked once: a chosen member (ids in set order), any other participant, and the
  // highest member age so far after each; each participant flushed. The highest age is answered.
  int MarkMembers(const std::vector<long>& members, const std::function<void(DRecSet*)>& member,
                  const std::function<void(DRecSet*)>& other, const std::function<void(int)>& highestSoFar);
  GLFDocument* m_pLFDocument;
  DQueryListBox* m_pList = nullptr;
  DMemRecSet m_Listed;
  int* m_pIds;
  int* m_pCount;

  DECLARE_RESPONSE_TABLE(GLFPartListDialogEx);
};

// The two members of the joint critical-illness rider.
class PLN_EXPORT GLFCIJointPartListDialogEx : public GLFPartListDialogEx {
 public:
  GLFCIJointPartListDialogEx(GLFDocument* document, DDialog* parent, const char* resourceName);
  void SetupControl(DDialogContext& context) override;
  void saveParticipants() override;

 protected:
  bool Preselected(DRecSet* participant) override;
  void SwitchRiderOff() override;
};

// The two members of a joint term rider, by its button: 52374 the 10-year, 52375 the 20-year.
class PLN_EXPORT GLFTermJointPartListDialogEx : public GLFPartListDialogEx {
 public:
  GLFTermJointPartListDialogEx(GLFDocument* document, DDialog* parent, const char* resourceName, int rider);
  void SetupControl(DDialogContext& context) override;
  void saveParticipants() override;
  int GetRider() const { return m_iRider; }

 protected:
  bool Preselected(DRecSet* participant) override;
  void SwitchRiderOff() override;

 private:
  int m_iRider;
};
