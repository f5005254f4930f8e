// GLFCoverageDialogEx: the coverage tab "LF_TAB_COVERAGE" of the comprehensive sheet. The policy type, product
// and coverage choice translated to and from the proposal's coverage kind, product line and plan; the
// return-of-premium options of the critical-illness riders shown as two check boxes; which controls the
// choice shows; the list of every coverage of every participant with the indicators the reports and the engine
// read; the saving of riders, joint riders and the base coverage back into the participants.
#pragma once

#include <iterator>

#include <string>
#include <utility>
#include <vector>

#include "GLFIndivDialog.h"

class DQueryListBox;
class DSpinner;

class PLN_EXPORT GLFCoverageDialogEx : public GLFIndivDialog {
 public:
  GLFCoverageDialogEx(GLFView* view, const char* resourceName, const char* listTemplate = nullptr);
  ~GLFCoverageDialogEx() override;

  // ---- DDialog's slots, in its order
  // The participant combo box and the coverage list are query lists of the page's own.
  TWindow* MakeControl(DDialogContext& context) override;
  void SetupControl(DDialogContext& context) override;
  void HideTestAll() override;
  // The sections lie in one place, each in its frame: a frame shows with its section and ends a margin below
  // the lowest control the section shows.
  void FitSectionFrames();
  bool ValidateAll() override;
  int AvailabilityTest(DDialogContext& context) override;
  bool IsTypecodeValid(DDialogContext& context, int code) override;
  void ControlChange(DDialogContext& context) override;
  bool BnClicked(DDialogContext& context) override;
  void DoubleClick(DDialogContext& context) override;
  void SetupWindow() override;
  bool CanClose() override;

  // ---- the choice controls and the return-of-premium boxes
  void mapFrom();
  void mapTo();
  void indivmapFrom();
  void indivmapFrom(DRec* record, int field, int surrenderBox, int deathBox);
  void indivmapTo();
  void indivMapROPHelper(DRec* record, int surrenderBox, int deathBox, int field);
  void convertROP();
  void removeROPS(DRec* record, int field, int surrenderBox);
  // The return-of-premium code of the two options (104 none, 102 surrender, 105 death, 106 both) and back.
  static int RopCode(bool surrender, bool death);
  static bool RopSurrender(int code) { return code == 102 || code == 106; }
  static bool RopDeath(int code) { return code == 105 || code == 106; }
  // The choice translations (0 where the table has none).
  static int KindOfPolicyType(int policyType);
  static int PolicyTypeOfKind(int kind);
  static int LineOfProduct(int product);
  static int ProductOfLine(int line);
  static int ChoiceOfPlan(int plan);
  // The plan written for a choice; 0 leaves the plan as it is.
  static int PlanOfChoice(int choice, int productType, int plan);

  // ---- availability
  int ManageROPControls(DDialogContext& context, int rider, int surrenderBox);
  // The page's answer by control id without a window; -1 for a control the base decides. May clear the values
  // its rule clears, as the test does.
  int CoverageAvailability(int id);
  // Whether the choice control offers the code (the profile's products, the policy types the insureds allow).
  bool Offered(int id, int code);

  // ---- the coverage list
  void refreshList();
  void addItem(std::string text, int kind, int participant, int symbol);
  bool getItemData(int* kind, int* participant, int* symbol);
  void sincIndiv();
  void TestAvailability(int choice);
  bool ValidateSection(int choice);
  // A line's value: (kind × 256 + participant) × 65,536 + symbol in the low 32 bits; a participant id of 256 or
  // more keeps its high part above them, so that a line never names another participant.
  static unsigned long long PackItem(int kind, long participant, int symbol);
  static void UnpackItem(unsigned long long value, int* kind, int* participant, int* symbol);
  // The list's amount: whole dollars, grouped by three, "$" before (English) or after (French).
  static std::string Money(double amount, int language);
  // The control groups of the page: the one a choice validates and the one it re-tests.
  static const std::vector<int>& ValidatedGroup(int choice);
  static const std::vector<int>& TestedGroup(int choice);
  static const std::vector<int>& CommonGroup();
  static const std::vector<int>& CoverageIndicators();
  static const int kListTabStops[9];
  // The stops the list uses (dialog units): each column as wide as its widest text or heading, so that an amount
  // stays beside its coverage's name; the headings above the list move with them.
  const std::vector<int>& ListTabStops() const { return listStops; }
  // Where the list draws stop i, in pixels from the start of its line.
  int ListStopPixels(int i) const { return listStops[static_cast<size_t>(i)] * listBaseX / 4; }
  void FitListColumns();
  DQueryListBox* CoverageList() const { return coverageList; }
  // The lines as the list holds them, with their values.
  std::vector<std::string> Lines() const;
  std::vector<unsigned long long> Values() const;

  // ---- saving
  bool saveCoverageInfo(int choice);
  bool saveRiderInfo(int choice);
  bool saveTermRiderInfo() { return saveRiderInfo(2); }
  bool saveCIRiderInfo() { return saveRiderInfo(3); }
  bool saveChildRiderInfo() { return saveRiderInfo(4); }
  bool saveOtherBenefitInfo() { return saveRiderInfo(6); }
  bool saveTermRiderJointInfo();
  bool saveCIRiderJointInfo();
  void loadRiderJoint();
  bool saveBaseCoverageInfo();
  bool convertBaseCoverageInfo();
  void deleteBaseCoverage();

  // ---- clean-up (each leaves the page on the participant it showed)
  // The rider or benefit of the list's caret line; base-coverage lines delete nothing.
  void deleteCoverage();
  // One rider or benefit off for the participant, or for every member of a joint rider.
  void deleteOtherCoverage(long participant, int symbol);
  // The critical-illness rider's return-of-premium choice back to none on the current participant.
  void DeleteCIRiderRop(int symbol);
  // The base insureds chosen again by policy type and product; the participant list follows.
  void setDefaultBaseInsured();
  // How many base insureds the policy type and product take.
  int BaseInsuredLimit();
  void deleteRiderAndBenefit(int product);
  void deleteCIRiders(bool all);
  void DeleteRatedAge();
  void deleteRating(bool percentage);
  void DisableRating();

  // ---- the participant list (the base insureds chosen on a joint policy)
  static constexpr int kMaxParticipants = 255;
  void ClearParticipantList();
  void RefillParticipantList();
  // The ids in set order; more than the list holds are refused with a message and the list is left alone.
  bool SetParticipantList(const std::vector<long>& ids);
  bool IsFoundInParticipantList(long id) const;
  bool IsMaxParticipantSelected();
  bool IsParticipantListEmpty() const;
  bool IsMinParticipantSelected() const;
  // Whether some participant's age fits the product in the current participant's province.
  bool IsAnyPartMatchProductCriteria();

  // ---- the joint riders: their amounts bounded and handed to their members
  void ValidateCIJoint();
  void ValidateT10Joint();
  void ValidateT20Joint();
  // The caption: product line, coverage kind, the life product's name and the proposal's date.
  std::string Title();
  void refreshTitle();
  // The rated coverage of a rating button; any other symbol answers itself.
  int getSubsType(int symbol);
  int ParticipantCap();
  int ParticipantCount() const { return participantCount; }
  const int* ParticipantIds() const { return participantIds; }

  // ---- the reactions' parts
  // The least waiver on death and disability amount of a premium frequency.
  static double WaiverPeriodAmount(int frequency);
  // A field whose change stores the lines (and rebuilds the list when something was stored).
  static bool IsStoredField(int id);
  // A return-of-premium box: written back and stored.
  static bool IsRopBox(int id);
  // Whether the product takes the proposal's participants (the user is told otherwise).
  bool ProductFits(int product);
  void ProductDefaults(int product);
  // The waivers of every participant that is not an owner switched off.
  void SwitchWaiversOff();
  // The line under the caret edited: its participant and choice shown.
  void EditLine();
  // The rating dialog of the template over the current participant for the rated coverage.
  virtual void RunRating(const char* resourceName, int coverage);

  int CurrentChoice() const { return currentChoice; }
  int PreviousChoice() const { return previousChoice; }
  bool IsClosing() const { return closing; }
  DMemRecSet& Persons() { return personSet; }

 protected:
  // The current participant reloaded from the set on the id (the stored values replace unstored edits).
  void Reload(long id);
  // The participant loaded and shown, the set left on it.
  void ShowParticipant(long id);
  // The document's saved coverage kind, product line and plan take the page's.
  void Remember();
  void PolicyTypeChanged(DDialogContext& context);
  void ProductChanged(DDialogContext& context);
  void ChoiceChanged(DDialogContext& context);
  void RunListDialog(GLFPartListDialogEx& dialog);
  // The benefit rules a base-coverage save applies to the participant loaded.
  void CheckADB(int kind, int age);
  void CheckGIB(int kind, int age);
  void CheckWDD(int kind, int age);
  // The joint equivalent age at most 80; above it the base coverage goes (and the user is told but at 101).
  bool JointAgeAccepted();
  // At least two base insureds picked and no more than the product takes (the user is told otherwise).
  bool JointListAccepted();
  int Language() const;
  // The checks of CanClose.
  bool Closes();
  // The text of a code of the symbol's code set in the language (0 English, else French); the number when none.
  static std::string CodeText(DDataManager* from, int symbol, int code, int language);
  void SayProductExceeded();
  void SayJointAge();
  void ValidateJointTerm(int shown, int plan, int flag, int share);
  static void ResetRating(DMemRecSet& rating);

  DMemRecSet personSet;
  DQueryListBox* coverageList = nullptr;
  GLFView* view;
  DSpinner* childUnitsSpinner = nullptr;
  int participantIds[kMaxParticipants];
  int participantCount = kMaxParticipants;
  int previousChoice = -1;
  int currentChoice = -1;
  bool closing = false;
  bool settingUp = false;
  std::vector<std::pair<HWND, LONG>> sectionFrames;  // each frame with its template bottom
  std::vector<int> listStops{std::begin(kListTabStops), std::end(kListTabStops)};
  std::vector<HWND> listHeadings;  // the headings over the list's columns, left to right
  int listBaseX = 4;               // the list font's average character width, as the list counts its stops

  DECLARE_RESPONSE_TABLE(GLFCoverageDialogEx);
};
