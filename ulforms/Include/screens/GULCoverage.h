// The universal-life coverage screens: GULCoverageDialog, the base of the coverage dialogs (display patterns, each
// changed field forwarded to the coverage rules of GULCoverageEditor, the sum-insured adjustments button, the OK
// handler that stores the proposal's clients); GULCoverageDialogEx, the sheet's "Coverage && Riders" tab and the
// coverage hit editor, with its coverage list, the saving and deleting of coverages, the participants of a joint
// coverage and the section checks; GULExpLifeDialog, the paid-up and multiple-coverage options; GULPartListDialogEx and
// GULCIJointPartListDialogEx, the participant lists of a joint coverage and of the joint critical-illness rider.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "DMemRecSet.h"
#include "GULCoverageEditor.h"
#include "GULView.h"
#include "ulsym.h"

class DCheckBox;
class DQueryListBox;
class DSpinner;

class PLN_EXPORT GULCoverageDialog : public GULBaseDialog {
 public:
  GULCoverageDialog(GULView* view, const char* resourceName);
  GULCoverageDialog(GULDocument* document, DDialog* parent, const char* resourceName);
  ~GULCoverageDialog() override;

  // Flags are integers of their records and labels may carry data ids: the template's window decides the
  // control (check box, radio button, code list, label).
  TWindow* MakeControl(DDialogContext& context) override;
  void SetupControl(DDialogContext& context) override;
  bool ValidateAll() override;
  int AvailabilityTest(DDialogContext& context) override;
  void ControlChange(DDialogContext& context) override;
  bool BnClicked(DDialogContext& context) override;
  bool CanClose() override;

  void CmOk();
  bool PaidupMature();

  // The display pattern of a base-coverage field (0: none).
  static long Pattern(int symbol);
  // The joint cost-of-insurance switch: the age a duration reaches from the joint age, and the duration that
  // reaches an age (the inverse, at least 2; 84 the highest age).
  static int JointSwitchAge(int duration, int jointAge);
  static int JointSwitchDuration(int age, int jointAge);
  // The smoker status a client record keeps for an express class (1 non-smoker for 3 to 5, 2 smoker for 6
  // and 7, else 0).
  static int SmokerOfClass(int riskClass);

 protected:
  // Runs this dialog's ControlChange for the symbol (its context, else none).
  void ChangeOf(int symbol);
  std::string Text(int id) const;
  int Language() const;
  // One client of the OK handler into the session's client table: its record id, -1 when not added.
  long StoreClient(int last, int first, int sex, int birth, int riskClass, int existsMessage);

  DECLARE_RESPONSE_TABLE(GULCoverageDialog);
};

class PLN_EXPORT GULCoverageDialogEx : public GULCoverageDialog {
 public:
  GULCoverageDialogEx(GULView* view, const char* resourceName);
  ~GULCoverageDialogEx() override;

  // The coverage list and the selectors are query controls whatever their symbols' types.
  TWindow* MakeControl(DDialogContext& context) override;
  void SetupControl(DDialogContext& context) override;
  void HideTestAll() override;
  bool ValidateAll() override;
  void SetupWindow() override;
  // A control of another section than the current one stays hidden whatever its availability.
  bool Hide(DDialogContext& context, bool hide) override;

  void mapFrom();
  void refreshList();
  void addItem(std::string text, int section, int participant, int rider);
  bool getItemData(int* section, int* participant, int* rider);
  void sincIndiv();
  void sincIndiv(int participant);
  void resetROPControl(int rider);

  // ---- saving and deleting coverages
  bool saveCoverageInfo(int section);
  bool saveBaseCoverageInfo();
  // False, with the participants unchanged, when the selection is too small or too large for the policy type.
  bool setJointBaseInsuredParticipants();
  bool saveMultCoverageInfo();
  bool saveRiderInfo(int section);
  bool saveTermRiderInfo() { return saveRiderInfo(2); }
  bool saveCIRiderInfo() { return saveRiderInfo(3); }
  bool saveChildRiderInfo() { return saveRiderInfo(4); }
  bool saveWaiverInfo() { return saveRiderInfo(5); }
  bool saveOtherBenefitInfo() { return saveRiderInfo(6); }
  bool saveCIRiderJointInfo();
  int getSubsType(int control);
  void deleteCoverage();
  void deleteOtherCoverage(int participant, int symbol);
  void deleteBaseCoverage();
  void setDefaultBaseInsured();
  void deleteRiderAndBenefit(int productChoice);
  void deleteAllOtherCoverage();

  // ---- closing, availability and type codes; buttons and double-click
  bool CanClose() override;
  int AvailabilityTest(DDialogContext& context) override;
  bool IsTypecodeValid(DDialogContext& context, int code) override;
  bool BnClicked(DDialogContext& context) override;
  void DoubleClick(DDialogContext& context) override;
  void ControlChange(DDialogContext& context) override;
  // The critical-illness warning is still to be shown (once per program run, for every page).
  static bool s_bCIWarning;
  // A participant's base sum insured, multiple coverage and term riders above $5 million (walked from the
  // individuals set, its position kept), when the sum insured is not solved for.
  bool LargeAmountAtRisk();

  // ---- participants of a coverage, critical-illness checks, section checks, title
  void ClearParticipantList();
  void RefillParticipantList();
  bool IsParticipantListEmpty() const;
  bool IsFoundInParticipantList(int participant) const;
  bool IsMinParticipantSelected() const;
  bool IsMaxParticipantSelected() const;
  bool IsAnyPartMatchProductCriteria();
  double getRatedAge(int ratingType);
  void ValidateMultipleCI(int symbol);
  void ValidateCIJoint();
  void recalcMultLumivest();
  void recalcMultLumivestMaxDurAge();
  void TestAvailability(int section);
  bool ValidateSection(int section);
  void refreshTitle();

  // The symbol ids a section's checks visit, in order.
  static const std::vector<int>& SectionGroup(int section);
  // The packed item datum of a list line (0xFFFFFFFF when the participant id does not fit 8 bits).
  static unsigned long PackItem(int section, int participant, int rider);
  // The document's rider-presence flags that refreshList clears, in order.
  static const std::array<int, 26>& PresenceFlags();
  // The list's tab stops in dialog units.
  static const std::array<int, 9>& ListTabStops();

  // One list line as built: what the line names (kept beside the packed datum, which holds only ids below 256).
  struct Line {
    int section;
    int participant;
    int rider;
  };
  const std::vector<Line>& GetLines() const { return m_lines; }
  DQueryListBox* GetCoverageList() const { return m_pCoverageList; }

  // ---- members, in order
  double m_dCIChildUnitAmount = GULCoverageEditor::kCIChildUnitAmount;
  double m_dChildUnitAmount = GULCoverageEditor::kChildUnitAmount;
  DMemRecSet m_Eligible;
  DSpinner* m_pUnits = nullptr;
  int m_aiParticipants[255];
  int m_iParticipantCount = 255;
  bool m_bCloseAccepted = false;
  int m_iPreviousSection = 7;
  int m_iCurrentSection = 7;

  // Set while the framework builds the page's controls (one flag for every instance).
  static bool s_bSetupInProgress;

 protected:
  // The sections share one area of the template, each a group box followed by its controls: every window of
  // the area with the section of the block it stands in, and the section of a window (0 outside the area).
  void MapSectionBlocks();
  int SectionOfWindow(HWND window) const;
  // Hides every window of the other sections' blocks and shows the current block's titles, labels and unbound
  // controls.
  void ShowSectionBlocks();
  std::vector<std::pair<HWND, int>> m_SectionBlocks;
  // The page's control of the symbol as a check box, else null.
  DCheckBox* CheckBoxOf(int symbol) const;
  void CaptionMultiple();
  // The section code of the base coverage by the product choice (7, or 8 for choice 2; 0 for another).
  int BaseSection() const;
  int PolicyType() const { return PeekInt(ulsym::LivesType); }
  // Copies of the current participant between the individuals set and the individual record.
  void Load();
  void Store();
  void LoadParticipants(DDialogContext& context);
  // The individual record's id (the set's invalid id when it holds none).
  int CurrentId() const;
  void Say(int text, int caption);
  void SayEx(int text);
  // The amount of the critical-illness riders the current participant holds, but for the pair of skip.
  double CIRidersTotal(int skip) const;

  DQueryListBox* m_pCoverageList = nullptr;
  std::vector<Line> m_lines;

  friend class ULCoverageExFields;
  friend struct ULCoverageButtons;
  friend struct ULCoverageChanges;

  DECLARE_RESPONSE_TABLE(GULCoverageDialogEx);
};

class PLN_EXPORT GULExpLifeDialog : public GULCoverageDialog {
 public:
  GULExpLifeDialog(GULDocument* document, DDialog* parent, const char* resourceName);

  bool BnClicked(DDialogContext& context) override;
  void SetupWindow() override;
  bool CanClose() override;

  int m_iLifeExpByAge = 0;
  int m_iLifeExpStatistical = 0;
  int m_iLifeExpAge = 0;
};

class PLN_EXPORT GULPartListDialogEx : public DDialog {
 public:
  GULPartListDialogEx(GULDocument* document, DDialog* parent, const char* resourceName, int* ids, int* count);

  TWindow* MakeControl(DDialogContext& context) override;
  void SetupControl(DDialogContext& context) override;
  bool CanClose() override;
  void SetupWindow() override;
  virtual bool saveParticipants();

  static const char* szTEMPLATE;

  DQueryListBox* m_pList = nullptr;
  DMemRecSet m_Offered;
  int* m_piIds;
  int* m_piCount;
  GULValidator* m_pValidator;

 protected:
  // Fills the offered set with the persons of 18 to maxAge who are insured.
  void Fill(int maxAge);
  // The record ids of the selected entries, in list order (at most 255).
  std::vector<int> SelectedIds();
  void Select(const std::vector<long>& ids);
  GULDocument* Doc() const;
};

class PLN_EXPORT GULCIJointPartListDialogEx : public GULPartListDialogEx {
 public:
  GULCIJointPartListDialogEx(GULDocument* document, DDialog* parent, const char* resourceName);

  void SetupControl(DDialogContext& context) override;
  void SetupWindow() override;
  bool saveParticipants() override;
};
