// The universal-life proposal in memory: its record (GULRec: header, line record, participants, coverages,
// their ratings and children), the document (GULDocument) through which screens, rules, reports and the
// engine adaptor read and write it by symbol id, and its dump (GULDump).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "DMemRecSet.h"
#include "DRec.h"
#include "Didu.h"
#include "sharedforms/GDocument.h"
#include "sharedforms/GDump.h"
#include "sharedforms/GProposalRec.h"
#include "ulsym.h"
#include "ultc.h"

namespace NUL {
class Culrates;
}
class GSession;

// The participant set's class for other libraries: a DMemRecSet whose current record also answers Request
// through the record's own.
class PLN_EXPORT CMemRecSetIndiv : public DMemRecSet {
 public:
  CMemRecSetIndiv(DSymTable* table, DDataManager* owner) : DMemRecSet(table, owner) {}
  using DMemRecSet::Poke;
  using DMemRecSet::Request;
  bool Poke(DSym* sym, DDataObject& source) override { return DRec::Poke(sym, source); }
  bool GetFromClipBuffer(DDataObject& buffer) override { return DRec::GetFromClipBuffer(buffer); }
  virtual bool Request(DSym* sym, DDataObject& target) { return DRec::Request(sym, target); }
};

// The stored proposal: the header record on "ULPROP" with its line record on "ULPERSON" (the base), the
// working participant, rating, child and investor-profile records registered with it, and the participant,
// coverage and critical-illness-children sets (no owner).
class PLN_EXPORT GULRec : public GProposalRec {
 public:
  explicit GULRec(DDataManager* parent);
  ~GULRec() override;
  // Member by member.
  GULRec& operator=(GULRec& other);

  // Empties the participants and the coverages, then clears the base; false at the first step that fails.
  // The children set and the four single records keep what they hold.
  bool Clear() override;

  DRec* GetIndiv() { return &m_Indiv; }
  DRec* GetSubstd() { return &m_Substd; }
  DRec* GetCIChild() { return &m_CIChild; }
  DRec* GetInvest() { return &m_Invest; }
  DRecSet* GetIndivs() { return &m_Indivs; }
  DRecSet* GetCoverages() { return &m_Coverages; }
  DRecSet* GetCIChildren() { return &m_CIChildren; }
  DRec* GetLineRec() { return GetPersonRec(); }

  // The participants and the coverages from the line record's blobs, as a stored or imported proposal holds
  // them; false when one does not read whole.
  bool ReadNestedSets();
  // One nested set from a blob of the record: read whole, an empty blob an empty set; false when the record has
  // no such blob or the blob does not read.
  static bool ReadNestedSet(DDataManager& from, int symbol, DRecSet& into);

 protected:
  // Its Poke and Request are the record's own: typed access by id may use its fields in place.
  const std::type_info& PlainClass() const override { return typeid(GULRec); }

 private:
  DRec m_Indiv;
  DRec m_Substd;
  DRec m_CIChild;
  DRec m_Invest;
  DMemRecSet m_Indivs;
  DMemRecSet m_Coverages;
  DMemRecSet m_CIChildren;
};

// The calls of the joint equal-age calculator (calchub); a test may put its own in place.
struct GULEqaCalls {
  void* (*Initialize)(const char* path, int multiLife, int paidUpOnFirstDeath);
  int (*InitInsureds)(void* handle, int count);
  int (*AddInsured)(void* handle, int index, int age, int ratedAdjustment, int sex, int riskClass);
  int (*Calculate)(void* handle, int method, int rounding, const void* data);
  void (*Deinitialize)(void* handle);
};

class PLN_EXPORT GULDocument : public GDocument {
 public:
  // Participant kinds and scenarios (values fixed: screens and rules pass them back).
  enum WhichKind { kAny = 0, kBaseInsured = 1, kOtherInsured = 2, kCompany = 3, kPrimaryOwner = 4, kOtherOwner = 5 };
  enum WhichScenario { kSingleLife = 0, kMultiLife = 1, kJoint = 2 };
  // Riders and benefits (values fixed: screens and rules pass them back).
  enum WhichRider {
    kWaiverAllCosts = 0, kWaiverOwnCosts = 1, kEnhancedWaiver = 2, kWaiverDeathDisability = 3, kTerm20 = 4,
    kTerm10 = 5, kChildRider = 6, kChildBenefit = 7, kPayorWaiverRider = 8, kPayorBenefit = 9,
    kAccidentalDeath = 10, kGuaranteedInsurability = 11, kMultiLifeBenefit = 12, kAdultBenefit = 13,
    kBaseCoverage = 14, kMultiCoverageBenefit = 15, kCI10Second = 16, kCI75Second = 17, kCISecond = 18,
    kCI100Second = 19, kCI10First = 20, kCI75First = 21, kCI100First = 22, kCI10Third = 23, kCI75Third = 24,
    kCI100Third = 25, kCIChild = 26, kCIChildren = 27, kCI65Second = 28, kCI65First = 29, kJointCI = 30,
    kJointCISecond = 31
  };

  static const int m_ciMAX_VUVEDEZAVIDU = 105;
  static const int m_ciMAX_DURATION = 120;
  static const int m_ciMAXSWITCH_AGE = 84;

  GULDocument(TDocument* parent, GSession* session);
  GULDocument(const GULDocument&) = delete;
  GULDocument& operator=(const GULDocument&) = delete;
  ~GULDocument() override;

  // ---- Life cycle
  GULRec* CreateUL(DDataManager* parent);
  // The stored proposal, or null (nothing read, nothing kept) when the store does not hold it whole.
  GULRec* LoadUL(long id, DDataManager* parent);
  bool StoreUL(GULRec* rec);
  bool LoadProposalRec(long id) override;
  bool Save() override;
  bool CreateProposalRec() override;
  // A new proposal from a DIDU keyword file in the engine's input layout; false, with a message and the
  // document as it was, for a file that does not read or lacks the policy or base-plan record.
  bool ImportFromDIDU(const char* path) override;
  // A new proposal from a file the session exported; false when the session cannot read it.
  bool ImportProposalRec(const char* path, int productType) override;
  // The imported record (a new proposal with the file's fields and sets), or null. The manager and the int
  // are not used.
  GULRec* ImportUL(DDataManager* manager, const char* path, int unused);
  bool SetupQueries() override;
  bool WizardToExpress() override;
  bool ExpressToAdvanced() override;
  std::string GetSolveFailure() const override;
  void SetupCIChildren();
  // A fresh engine adaptor (GulcalcAdaptor) in place of the old one; false when none could be made.
  bool LoadEngine() override;

  // The document's own symbols (the calculation's date and time) are kept in a record of their own.
  using DDataManager::Poke;
  using DDataManager::Request;
  bool Poke(DSym* sym, DDataObject& source) override;
  bool Request(DSym* sym, DDataObject& target) const override;

  GULRec* GetUL() const { return dynamic_cast<GULRec*>(m_pProposalRec); }
  NUL::Culrates* GetRates() const { return m_pRates; }
  DMemRecSet* GetFunds() { return &m_Funds; }
  int GetLivesKind() const { return m_iLivesKind; }
  void SetLivesKind(int kind) { m_iLivesKind = kind; }
  void EnableCache() { m_bCacheEnabled = true; m_bCacheValid = false; }
  void DisableCache() { m_bCacheEnabled = false; }
  int GetVarPremSolveForCount() const { return m_iVarPremSolveForCount; }
  void setRecID(int id) { m_iRecID = id; }
  int getRecID() const { return m_iRecID; }
  int iGetSecondPersLMDirectectlyModfied() const { return m_iSecondPersLMDirectectlyModfied; }
  void vIncreaseSecondPersLMDirectectlyModfied() { ++m_iSecondPersLMDirectectlyModfied; }
  bool SaveClientOnExit() const { return m_bSaveClientOnExit; }
  void SetSaveClientOnExit(bool on) { m_bSaveClientOnExit = on; }
  bool isExpressToAdvanced() const { return m_bExpressToAdvanced; }
  void SetExpressToAdvanced(bool on) { m_bExpressToAdvanced = on; }

  // ---- The participant being added or edited (written by the participant pages, read by the rules)
  struct EditState {
    bool newParticipant = false;  // a participant is being added
    bool editing = false;         // an existing participant is being edited (the coverage page also sets it)
    bool notBase = false;         // the edited participant was no base insured when editing began
    bool otherOwner = false;      // it was an other owner
    int startAge = 0;             // its age when editing began
  };
  const EditState& GetEditState() const { return m_edit; }
  void SetEditState(const EditState& state) { m_edit = state; }
  bool IsNewParticipant() const { return m_edit.newParticipant; }
  bool IsParticipantEdit() const { return m_edit.editing; }
  bool IsEditedNotBase() const { return m_edit.notBase; }
  bool IsEditedOtherOwner() const { return m_edit.otherOwner; }
  int GetEditStartAge() const { return m_edit.startAge; }

  // ---- New-proposal defaults
  // A preference or setting this document takes in place of the producer's or the control document's (a
  // command line's choice); not stored.
  void SetPreference(int id, double value) { m_prefs[id] = value; }
  // A preference as the defaults read it: the document's, else the producer's, else the control document's.
  int Preference(int id) const { return PrefInt(id); }
  void SetFunds();
  // The needs analysis: capital needs 4497 and the total need 4496 from its inputs 4486-4495 and 4498.
  void ComputeNeeds();
  void IndivDefault(DRec* indiv);

  // ---- Participants and roles (each scan keeps the participant set's current record)
  bool IsPersonABaseInsured(long id) { return IsPersonATypeOf(id, ulsym::BaseInsured); }
  bool IsPersonAOtherInsured(long id) { return IsPersonATypeOf(id, ulsym::OtherInsured); }
  bool IsPersonAOwnerOther(long id) { return IsPersonATypeOf(id, ulsym::OtherOwner); }
  int CountPersons(WhichKind kind, bool minors, bool adults);
  int HowManyBaseInsureds();
  int GetNbrMultiLumivest();
  int GetMinNumberOfInsureds() const;
  int GetMaxNumberOfInsureds() const;
  int GetMaxNumberOfOthers() const { return 5; }
  bool OwnerHasBeenEstablished();
  bool OwnerOtherThanUsEstablished(long id);
  bool BaseInsuredHasBeenEstablished();
  bool BaseInsuredOtherThanUsEstablished(long id);
  bool OwnerIsAnInsured();
  bool OwnerIsACompany();
  bool PayorWaiverExists();
  bool SufficientInsuredsEntered();
  bool MaximumInsuredsEntered();
  WhichKind GetClientType(DRec* rec) const;
  WhichScenario GetScenarioType() const;
  int GetIntFieldFromBase(int symbol);
  long GetJulianFieldFromBase(int symbol);
  int GetRiskClass(long id);
  void GetBaseInsured(DRecSet* set, DRec* out);
  void GetFirstEntered(DRecSet* set, DRec* out);
  void GetInsured(DRecSet* set, DRec* out);

  // ---- Ages
  int GetAge(long id);
  // Without a base insured: -1.
  int GetAgeBaseInsured();
  int GetInsuredAge();
  int GetOwnerAge();
  int GetRatedAgeAdjBaseInsured();
  int GetRatedAgeAdjOtherCoverage();
  int GetRatedUpAgeBaseInsured();
  int OldestInsuredAgeRated();
  int GetJointEqualAge();
  int GetJointExpressEqualAge();
  void UpdatePartDOB();
  void UpdatePartAge();
  // The age nearest birthday at the effective date.
  int AgeAtEffective(long birth) const;
  static void SetEqaCalls(const GULEqaCalls* calls);
  static const GULEqaCalls* GetEqaCalls();

  // ---- Premium grids and fund rates
  double GetAmountFromPremiumGrid();
  bool PremGridTypeCodeSpecified();
  bool PremiumAmountSpecified();
  void CountVariablePremiumsType(int type, int rows);
  void ResetPremiumsType();
  void ResetAddDepositType();
  void ResetIncomeType();
  void GetDefaultRate(int fund, double* first, double* second);

  // ---- Rating rows, nested-set copies and rider defaults
  // The current participant's rating rows, each with its coverage id as record id.
  void ReadParticipantRatings(DRecSet* indivs, DMemRecSet& ratings) { ReadRatings(indivs, ratings); }
  void AssignID(DRecSet* ratings, int id);
  void CopyTo(DRecSet* source, DRecSet* target, int symbol);
  void CopyToEx(DRecSet* source, DRecSet* target, int symbol);
  void SetPermRating(HSCINSTANCE instance, DRecSet* ratings, int keyword);
  void SetMultRating(HSCINSTANCE instance, DRecSet* ratings, int keyword);
  void SetTempRating(HSCINSTANCE instance, DRecSet* ratings, int keyword, long start);
  int SetVariableRating(HSCINSTANCE instance, DRecSet* ratings, int keyword, long start, int firstAge, int lastAge,
                        int step);
  int SetVariableRatingCI75B(HSCINSTANCE instance, DRecSet* ratings, int keyword, long start, int firstAge,
                             int lastAge);
  void SetBaseCovRatedAgeRating(HSCINSTANCE instance, DRecSet* ratings, int number);
  int SetMultiCovRatedAgeRating(HSCINSTANCE instance, DRecSet* ratings, int keyword);
  void DefaultRiders(DRec* indiv);
  void DefaultRiders(DRecSet* indivs);

  // ---- Rider availability
  // For a person of that kind born on the first date (the second: the insured's, for the payor waiver).
  bool RiderAvailable(WhichRider rider, WhichKind kind, bool first, long birth, long secondBirth, bool second, int);
  // For the participant of that record id (negative: the one edited on the coverage page); 1 available, 0 not
  // (the base coverage answers the participant's own flag). The participant set is left on that participant;
  // an enhanced waiver whose age band no longer fits is moved to the lowest band that does, and stored.
  int RiderAvailable(WhichRider rider, int id, int baseAge);

  // ---- Rider upkeep and amount limits
  double PersonSumInsured(long id);
  double RiderMinAmount(WhichRider rider);
  // For the participant edited on the coverage page.
  double RiderMaxAmount(WhichRider rider, long);
  double RiderMaxAmountEx(int id, WhichRider rider, long);
  void UpdateRiders();
  bool InvalidADBAmt();
  bool CorrectTermYears();

  // ---- Insured counts and amount checks (persons only; ages as stored)
  int getBaseInsuredAge();
  int getNbrInsured();
  int getNbrBaseInsured();
  int getNbrAdultInsured();
  int getNbrChildInsured();
  int getNbrOwnerOther();
  bool IsEnoughInsured();
  bool IsEnoughBaseInsured();
  // At least two participants aged (nearest birthday) from low to high.
  bool verifyInsuredRange(int low, int high);
  int getCurrentIndivRatedAge();
  int GetMaxChildUnits(DRec* participant);
  void ValidateCIMaxAmt();
  void ValidateMaxFAAmt();
  void saveCIRiderJointInfo(DRecSet* set, double amount, int enhanced, int returnOfPremium);
  void clearCIRiderJointInfo(DRecSet* set);
  void dumpIndivs();

  // ---- Program defaults
  void DefaultIllustConcept_FundMaximizer();
  void DefaultIllustConcept_QuickPay();
  void DefaultIllustConcept_RegIllust();
  void DefaultInvestmentLoanProgram_SingleDeposit();
  void DefaultInvestmentLoanProgram_QuickDeposit();
  // Row 1 to 4; any other row changes nothing.
  void ResetLoanInterestRepaymentDefaults(int row);
  void SetupShelterElevraOptions();
  void Manage250Rule(bool transferExcess, bool redate, bool);
  // The reports of the program: the loan program's from the session's report list, else the first.
  void GetReports(int);

  // ---- Life expectancy and the duration vector
  int LEDurCalc(int& shortest, int& longest);
  // False, with an empty vector, when no life governs the ziruruvition.
  bool MakeTDVector();
  int TDDurCalc(int, int) { return 1; }
  const int* GetTDVector() const { return m_aiTDVector; }
  int GetTDCount() const { return m_iTDCount; }
  int GetTDGoverning() const { return m_iTDGoverning; }

  // ---- Age and duration conversions
  int GetSingleAgeFromDurationEx(int duration, int age) const;
  int GetDurationFromSingleAgeEx(int age, int baseAge) const;
  int GetSingleAgeFromDuration(int duration, int max, bool end);
  int GetDurationFromSingleAge(int age, int max, bool end);
  int GetJointAgeFromDuration(int duration, int max, bool end, bool express);
  int GetDurationFromJointAge(int age, int max, bool end, bool express);
  void CalcAgeItems();
  void SetDefaultPremiumDuration(int option);

  // ---- Report and column availability, the investor profile
  bool IsColAvailable(int column) override;
  bool IsReportAvailable(int report) override;
  bool CopyQQVar() override;
  // The critical-illness report flags from the participants' riders.
  void UpdateReportFlags();
  // 1 the primary owner has no profile (or there is no primary owner), 2 the profile is the one kept with the
  // client, 3 it is not (or no such client is stored). The participant set stays where it was.
  int GetInvestorProfileInfo() override;
  int GetFundFromInvestorProfile(int profile);
  bool isILP() const { return PeekInt(ulsym::Program) == ultc::ULPROGRAMS::InvestmentLoanSingleDeposit || PeekInt(ulsym::Program) == ultc::ULPROGRAMS::InvestmentLoanQuickDeposit; }
  bool isAccountElevra() const { return PeekInt(ulsym::Program) == ultc::ULPROGRAMS::AccountElevraSingleDeposit || PeekInt(ulsym::Program) == ultc::ULPROGRAMS::AccountElevraQuickDeposit; }
  bool isSingleDeposit() const { return PeekInt(ulsym::Program) == ultc::ULPROGRAMS::InvestmentLoanSingleDeposit || PeekInt(ulsym::Program) == ultc::ULPROGRAMS::AccountElevraSingleDeposit; }

  // The working grid sets the document keeps: fund rows, premium, deposit, income, retirement, custom-rate,
  // sum-insured and loan grids (kept with the proposal), and the multiple-coverage grid's working rows (kept in
  // each insured's participant record).
  DMemRecSet* GetGrid(int symbol);

 private:
  friend struct ULValidRules;  // the validator's rules ask IsPersonATypeOf
  bool IsPersonATypeOf(long id, int symbol);
  double MaxAmount(long id, WhichRider rider, bool floor);
  int CountInsured(bool base, int minAge, int maxAge);
  // The grids' rows kept in the line record; false, the grids unchanged, when a block does not read whole.
  bool ReadGrids(GULRec* rec);
  // The participant's rating rows, each with its coverage id as record id.
  void ReadRatings(DRecSet* indivs, DMemRecSet& ratings);
  // A preference: the document's value, else the producer's, else the control document's.
  const DDataManager* PrefHolder(int id) const;
  int PrefInt(int id) const;
  double PrefDouble(int id) const;
  int ControlInt(int id) const;
  void ReadRateValues();
  DRecSet* Indivs();

  NUL::Culrates* m_pRates = nullptr;  // owned
  DMemRecSet m_Funds;
  bool m_bCacheEnabled = false;
  bool m_bCacheValid = false;
  bool m_bBaseInsuredCached = false;
  int m_iVarPremSolveForCount = 0;
  int m_aiTDVector[10] = {};
  int m_iTDCount = 0;
  int m_iTDGoverning = 0;
  int m_iLivesKind = 1;
  DDataManager* m_pFundRows = nullptr;
  int m_iRecID = 0;
  int m_iSecondPersLMDirectectlyModfied = 1;
  bool m_bSaveClientOnExit = false;
  bool m_bExpressToAdvanced = false;
  EditState m_edit;
  DRec m_Static;
  DRec m_Calculation;
  DRec m_Control;
  DRec m_Gui;
  std::map<int, double> m_prefs;
  std::unique_ptr<DMemRecSet> m_FundRowSet, m_PremiumGrid, m_DepositGrid, m_IncomeGrid, m_RetirementGrid,
      m_CustomRateGrid, m_SumInsuredGrid, m_LoanGrid, m_MultiSumInsuredGrid;
  std::unique_ptr<DDataManager> m_ControlFlags;  // the control document's partner-mode flags
};

// The proposal's dump: its line record, participants, coverages and the calculation's record.
class PLN_EXPORT GULDump : public GDump {
 public:
  GULDump(const char* file, GULDocument* doc, GULRec* rec);
  // Writes the dump into the file given at construction; false when it cannot be written.
  bool Dump();
  bool GetBlobName(int symbol, std::string& name, int& flag);

 protected:
  bool GetBlobName(int id, std::string& table) override;

 private:
  std::string m_file;
  GULDocument* m_pDoc;
  GULRec* m_pRec;
};
