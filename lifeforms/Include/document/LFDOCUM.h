// The life proposal document: the proposal record (GLFRec) with its participants, their ratings and children,
// the rate data of the life products, and the business rules that the life screens, the validator and the
// engine adaptor ask by symbol id: defaults of a new proposal, participant roles and counts, ages and joint
// equivalent ages, rider availability, amount limits and rider defaults.
#pragma once

#include <string>

#include "DRec.h"
#include "ZT1RATE.h"
#include "GLFRec.h"
#include "sharedforms/GDocument.h"

namespace NLF {
class CLFData;
}
class GSession;

// The calls of the joint equal-age calculator (calchub); a test may put its own in place.
struct GLFEqaCalls {
  void* (*Initialize)(const char* path, int lastToDie, int paidUpOnFirstDeath);
  int (*InitInsureds)(void* handle, int count);
  int (*AddInsured)(void* handle, int index, int age, int ratedYears, int sex, int profile);
  int (*Calculate)(void* handle, int method, int selector, const void* data);
  void (*Deinitialize)(void* handle);
};

// The rate library's calls for the document's own table reads; a test may put its own in place.
struct GLFRateCalls {
  HRATEFILE (*Open)(LPCSTR folder, LPCSTR fileName, LPCSTR password, INT mode);
  INT (*Read)(HRATEFILE file, INT kind, LPCSTR table, INT age, INT sex, INT risk, INT group1, INT group2, INT group3,
              INT group4, INT group5, INT group6, INT count, LPVOID out);
  void (*Close)(HRATEFILE file);
};

class PLN_EXPORT GLFDocument : public GDocument {
 public:
  // Participant roles (values fixed: screens and rules pass them back).
  enum WhichKind { kAnyone = 0, kBaseInsured = 1, kOtherInsured = 2, kCompany = 3, kOwner = 4, kAnyInsured = 5,
                   kOtherOwner = 6 };
  enum WhichScenario { kScenarioSingleLife = 0, kScenarioJoint = 1, kScenarioOther = 2 };
  // Riders and benefits (values fixed); 12 to 29 are the critical-illness riders.
  enum WhichRider {
    kTerm20 = 0, kTerm10 = 1, kJointTerm10 = 2, kJointTerm20 = 3, kLevelTerm65 = 4, kChildRider = 5,
    kChildRiderEnhanced = 6, kWaiverOfPremium = 7, kWaiverDeathDisability = 8, kAccidentalDeath = 9,
    kGuaranteedInsurability = 10, kRider11 = 11, kCI10Enh = 12, kCIRider13 = 13, kCI65Enh = 14, kJointCI65Enh = 15,
    kCI75Enh = 16, kCIRider17 = 17, kCI100Enh = 18, kCI100AccessEnh = 19, kCI10 = 20, kCIRider21 = 21, kCI65 = 22,
    kJointCI65 = 23, kCI75 = 24, kCI100 = 25, kCI100Access = 26, kCI10Other = 27, kCI75Other = 28,
    kCI100Other = 29, kChildCI = 30, kMultipleChildrenCI = 31
  };
  static constexpr int kRiderCount = 32;

  GLFDocument(TDocument* parent, GSession* session);
  GLFDocument(const GLFDocument&) = delete;
  GLFDocument& operator=(const GLFDocument&) = delete;
  ~GLFDocument() override;

  // ---- Life cycle
  GLFRec* GetLF() const { return dynamic_cast<GLFRec*>(m_pProposalRec); }
  GLFRec* CreateLF(DDataManager* parent);
  // The stored proposal, or null (nothing kept, logged) when the store does not hold it or a set in it does not
  // read whole: its participants, coverages, or a participant's ratings or children.
  GLFRec* LoadLF(long id, DDataManager* parent);
  bool StoreLF(GLFRec* rec);
  bool Save() override;
  // False for a plan without an engine product (113, 116 to 123, or outside the plans) and while no adaptor can
  // be made; the engine's adaptor is made by the adaptor area.
  bool LoadEngine() override;
  bool CreateProposalRec() override;
  bool LoadProposalRec(long id) override;
  bool SetupQueries() override;
  // The document's own symbols (the calculation's stamp, results and flags) are kept in a record of their own.
  using DDataManager::Poke;
  using DDataManager::Request;
  bool Poke(DSym* sym, DDataObject& source) override;
  bool Request(DSym* sym, DDataObject& target) const override;
  // A new proposal of the product line (-1: the control document's new product type 1053) with its defaults.
  virtual bool CreateProposalRec(int productType);
  virtual bool SetupProposalRec();
  void SetupCIChildren();
  // The engine product of a plan; -1 when the plan has none.
  static int EngineProduct(int plan);
  // What makes the engine adaptor of a document (the adaptor area registers it); null makes none.
  using AdaptorFactory = GEngineAdaptor* (*)(GLFDocument* document, int engineProduct);
  static void SetAdaptorFactory(AdaptorFactory factory);

  // ---- New-proposal defaults and their small rules
  void vSetIB_WAIVER(bool on);
  void DeleteCAFInfo();
  void ValidateCIChildPolicy();
  // A preference or setting this document takes in place of the producer's or the control document's (a
  // command line's choice); not stored.
  void SetPreference(int id, double value);
  // What the last calculation could not settle (a premium or face amount asked for and not reached), as the user is
  // told; empty when it settled. Kept by the engine adaptor, not stored.
  std::string GetSolveFailure() const override { return m_solveFailure; }
  void SetSolveFailure(const std::string& text) { m_solveFailure = text; }

  // ---- Participant lookups and counts (each walks the participant set from the first record)
  bool IsPersonAnOwner(DRec* participant);
  bool IsPersonAnOwner(long id);
  bool IsPersonAnOwnerOther(long id);
  bool IsPersonABaseInsured(long id);
  int GetRiskClass(long id);
  int GetAge(long id);
  int GetOwnerAge();
  bool AnyBaseInsuredOver65();
  int getNbrBaseInsured();
  int getNbrInsured();
  int getNbrOwnerOther();
  int getNbrAdultInsured();
  int getNbrChildInsured();
  bool IsEnoughBaseInsured();
  bool IsEnoughInsured();
  bool verifyInsuredRange(int low, int high);
  bool isTerm() const;
  bool isWholeLife() const;
  bool isWholeLifeConversion() const;
  void ZapIndivsTwo();

  // ---- Persons, owners and insureds
  int CountPersons(WhichKind kind, bool minors, bool adults);
  int GetMinNumberOfInsureds() const;
  int GetMaxNumberOfInsureds() const;
  int GetMaxNumberOfBaseInsureds() const;
  int GetMaxNumberOfOtherInsureds() const { return 8; }
  int HowManyBaseInsureds();
  int HowManyBaseInsureds(long id);
  bool BaseInsuredHasBeenEstablished();
  bool BaseInsuredOtherThanUsEstablished(long id);
  bool OwnerHasBeenEstablished();
  bool OwnerHasBeenEstablished(long id);
  bool OwnerOtherThanUsEstablished(long id) { return OwnerHasBeenEstablished(id); }
  bool OwnerIsAnInsured();
  bool OwnerIsACompany();
  void GetBaseInsured(DRecSet* participants, DRec* target);
  double PersonSumInsured(long id);
  bool IsPersonHasOWP(long id);
  bool SomebodyElseHasOWP(long id);
  bool IsPersonHasWP();
  bool isMaxNumberOfWP();
  bool IsPersonHasWDD();
  bool IsValidPersonHasWDD();
  void DeleteAllWDD();
  bool InvalidADBAmt();
  bool validADBAmt();

  // ---- Ages and the joint equivalent age
  int PlanMaturityAge() const;
  int nBaseInsuredAge();
  int GetAgeBaseInsured() { return nBaseInsuredAge(); }
  int InsAge();
  int InsAge(long id);
  int InsAgeForCalcEngine();
  int GetRatedAgeAdjBaseInsured();
  int GetRatedAgeAdjBaseInsured(DRec* participant);
  int GetRatedAgeAdjBaseInsured(long id);
  bool AnyRatedAge();
  bool AnyPercentRatingOnBaseCov();
  int GetJointEqualAge();
  int GetJointEqualAge(long id);
  int GetJointEqualAgeSIB(int riderFlag);
  int GetProfile(int classCode) const;
  int GetEQAParams() const;
  bool isWholeLifeJointEQAAgeValid(int jointAge);
  bool IsSIBInvalid(int age);
  void DeleteSIB();
  bool AnyInvalidInsuredOnJointPolicy(int plan);
  bool AnyInvalidInsuredOnJointPolicy(int plan, long id);
  void UpdatePartAge();
  void UpdatePartDOB();
  // The age nearest birthday at the effective date.
  int AgeAtEffective(long birth) const;
  static void SetEqaCalls(const GLFEqaCalls* calls);
  static const GLFEqaCalls* GetEqaCalls();

  // ---- Rider availability and amount limits
  WhichKind GetClientType(DRec* participant) const;
  bool AnyJointRider(DRec* participant) const;
  WhichScenario GetScenarioType() const;
  bool RiderAvailable(WhichRider rider, WhichKind kind, long birth, bool owner, int ratedAgeAdjustment,
                      bool term20Gone, bool term10Gone, bool levelTermGone);
  double RiderMinAmount(WhichRider rider) const;
  double RiderMaxAmount(WhichRider rider, long birth);
  double SIMinAmount(int plan) { return GetMinAmountFromIPF(plan); }
  double SIMaxAmount(int plan) { return GetMaxAmountFromIPF(plan); }
  bool IsPlanTypeInvalid(int age, int plan) const;
  void ChangeBaseCov(int plan);
  int CountRiders(WhichRider rider, long id);
  int GetMaxChildUnits(DRec* participant);
  // The flag field of a rider; 0 for rider 11 and values outside the enumeration.
  static int RiderFlag(WhichRider rider);

  // ---- Rider defaults, resets and joint rider records
  void DefaultRiders(DRec* participant);
  void DefaultRiders(DRecSet* participants);
  void resetCIRider(DRec* participant);
  void resetMultiChildCIRider(DRec* participant);
  void deleteTermRider(DRec* participant);
  void deleteLevel65Rider(DRec* participant);
  void deleteCIRider(DRec* participant);
  void deleteChildCIRider(DRec* participant);
  void deleteCIROP(DRec* participant);
  void deleteCI100NGRider(DRec* participant);
  void saveCIRiderJointInfo(DRecSet* participants, double amount, int enhanced, int ropDeath, int ropSurrender);
  void clearCIRiderJointInfo(DRecSet* participants);
  void saveTermRiderJointInfo(DRecSet* participants, double amount, int buttonId);
  void saveTermRiderJointInfo();

  // ---- Express to advanced and the rated-age adjustment of a percentage extra
  // The express page's one or two lives into participants of their own, with their riders at the defaults.
  bool ExpressToAdvanced() override;
  bool isRiderScreen() const;
  // The rated-age adjustment in years of the percentage extra code (LFPERCENTEXTRAS) for that age, class and sex:
  // from MISCVKLF's RATED_AGE_ADJUSTMENT, or for whole life from the rate data; 0 when it cannot be read.
  int GetRatedAgeAdjustment(int age, int cls, int sex, int percentage);
  // The whole-life rated age of that percentage extra code by the rate data (0 without it).
  int WholeLifeRatedAge(int age, int cls, int sex, int percentage) const;
  void ResetRatedAgeAdjustment(DDataManager* rating);
  void CalculateExtraRating(DDataManager* participant, DDataManager* rating);
  void UpdateRatedAgeAdjBaseInsured();
  static void SetRateCalls(const GLFRateCalls* calls);
  // One rate of a table of a rate file of the rates folder (1 for the group keys after the first); false, logged,
  // when the file or the table does not read.
  bool ReadRateTable(const char* file, const char* table, int age, int sex, int risk, int group1, double& value);
  // A value of the control document (the rates of the day), or the document's setting in its place.
  double ControlValue(int id) const { return ControlDouble(id); }

  // ---- Rating and rider durations
  // Caps the current participant's critical-illness riders and their ratings' temporary extras; *changed is set
  // when a rating changed (the caller writes the ratings back).
  void UpdateCIRatingDuration(DRecSet* participants, DMemRecSet* ratings, int* changed, int maximum);
  void UpdateCIDurations();
  void UpdateRatingDuration(long id);
  void UpdateDuration();
  void DeletePercentExtraRating();
  // The duration field of a critical-illness rider's flag (flag + 3 unless kept apart); 0 for other fields.
  static int CIDurationField(int flag);

  // ---- Invalid riders and their removal
  // Marks (1) the riders of the participant being edited that it may no longer hold; true when any is marked.
  bool AnyInvalidRidersBenefit(int* flags);
  // Switches off the riders marked exactly 1, then clears every mark; 0.
  int DeleteInvalidRidersBenefit(int* flags);
  // Removes from every participant what its product line never allows; the participant being edited is kept.
  void DeleteAnyInvalideRiderBenefits();
  void deleteADBGIBCoverage(DRec* participant);
  bool deleteCIRidersOnChildPolicy(DRec* participant);
  bool IsAnyCIAdultRiderInThisIndiv(DRec* participant) const;
  bool IsAnyCIAdultRider();
  // Keeps each insured's critical-illness cover (and a Guardona base) under its ceiling.
  void ValidateCIMaxAmt();
  // Warns (outside head office) when one life's sum insured is above 5 million; changes nothing.
  void ValidateMaxFAAmt();

  // ---- Report pages and columns
  bool IsColAvailable(int column) override;
  bool IsReportAvailable(int report) override;
  void SetColumnbool(int column);
  void ClearColumnbool();
  int NoRiders();
  int NoChildRiders();
  // The chosen flag of a column; 0 for a column without one.
  static int ColumnFlag(int column);

  // ---- Imports
  // A new proposal from a DIDU keyword file in the life engine's input form; false, nothing kept and a message
  // shown, for a file that is refused.
  bool ImportFromDIDU(const char* path) override;
  bool ImportProposalRec(const char* path, int productType) override;
  GLFRec* ImportLF(DDataManager* manager, const char* path, int productType);
  // The product type a DIDU file's name announces (its name, not its folders); 0 for none.
  static int ImportProductType(const char* path);
  // The province code of an income-tax residence code (6 and 7 swapped; unknown codes give 10).
  static int ReverseConvertProvinceToITRes(int code);
  // Why the last import was refused (empty after one that succeeded).
  const std::string& ImportFailure() const { return m_sImportFailure; }

  // The text of a message id in the user-interface module of the session; the fallback when it has none.
  std::string MessageText(int id, const char* fallback) const;

  // ---- The participant's ratings and children, kept as blocks in its fields
  // Unpacks the current participant's ratings into the set, each rating under its coverage code; false, the
  // set empty, when the block does not read whole.
  bool ReadRatings(DRecSet* participants, DMemRecSet& ratings);
  bool ReadRatings(DRec* participant, DMemRecSet& ratings);
  bool WriteRatings(DRec* participant, DMemRecSet& ratings);
  bool ReadChildren(DRec* participant, DMemRecSet& children);
  bool WriteChildren(DRec* participant, DMemRecSet& children);

  // ---- State kept for the participant and coverage screens
  int* GetInvalidRiderFlags() { return m_aiInvalidRiders; }
  bool m_bFirstScreen = false;
  bool m_bSecondScreen = false;
  bool addingParticipant = false;
  bool editingParticipant = false;
  bool editedWasOtherInsured = false;
  int editedParticipantAge = 0;
  int savedCoverageKind = 0;
  int savedProductLine = 0;
  int savedPlan = 0;
  NLF::CLFData* GetRates() const { return m_pRates; }
  // The record of the document's own symbols (the calculation's stamp, results and report flags).
  DRec& GetCalculationRecord() { return m_Calculation; }

 private:
  DRecSet* Indivs() const;
  void PokeText(int id, std::string text) { PokeString(id, text); }
  void RememberChoices();
  // A preference: the document's, else the producer's, else the control document's.
  int PrefInt(int id) const;
  double PrefDouble(int id) const;
  int ControlInt(int id) const;
  double ControlDouble(int id) const;
  void ReadHeadOfficeRates();
  double GetMinAmountFromIPF(int plan);
  double GetMaxAmountFromIPF(int plan);
  double AmountFromIPF(int plan, bool maximum);
  // The rated-age adjustment 16152 of the participant's base-coverage rating (0 without one); with flagged,
  // only when its flag 16145 is set.
  int BaseRatingYears(DRec* participant, bool flagged);
  int JointEqualAge(bool edited, long id);
  double CoverOf(DRec* participant, bool withBase);
  bool LowerBenefits(DRec* work, double cover);

  void CopyExpressLife(DRecSet* participants, bool first, bool fresh);
  int BaseTerm();
  // The base and term ratings of the participant of *id (none when null), then every participant's CI riders.
  void UpdateRatingDurations(const long* id);

  std::string m_solveFailure;
  int m_aiInvalidRiders[kRiderCount] = {};
  std::string m_sImportFailure;
  NLF::CLFData* m_pRates = nullptr;  // owned
  DRec m_Static;
  DRec m_Calculation;
  DRec m_Control;
  DRec m_Gui;
  struct Preferences;
  Preferences* m_pPrefs;  // owned
};
