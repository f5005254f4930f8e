// The retirement-income-fund document (product type 13): a RRIF, LIF, LRIF or PRRIF proposal held in a
// GRFRec, reached by symbol id by the pages, rules, validator, dump and engine adaptor. Its product knowledge
// (plan types, defaults, plan rules) and its rate handling are members too.
#pragma once

#include <cmath>

#include <memory>
#include <string>

#include "DMemRecSet.h"
#include "DRec.h"
#include "GRFRec.h"
#include "RFDialog.h"
#include "allsym.h"
#include "rfsym.h"
#include "RRIFData.h"
#include "sharedforms/GDocument.h"
#include "sharedforms/GDump.h"

class GSession;
class GRatesTableList;
class GRFEngineAdaptor;

// A difference of two dates.
struct CYearMonthDay {
  int year = 0;
  int month = 0;
  int day = 0;
};

// Whether a control applies to the proposal: 0 no (the page disables it and resets its value), 1 yes, 2 yes and
// the business rules check it.
enum EControl_State { ECS_NotApplicable = 0, ECS_Applicable = 1, ECS_Checked = 2 };

// The plan-data reader the rules use (the document keeps one).
class PLN_EXPORT CRRIFValidHelper : public CRRIFData {
 public:
  CRRIFValidHelper();
  ~CRRIFValidHelper() override;
};

class PLN_EXPORT GRFDocument : public GDocument {
 public:
  GRFDocument(TDocument* parent, GSession* session);
  GRFDocument(const GRFDocument&) = delete;
  GRFDocument& operator=(const GRFDocument&) = delete;
  ~GRFDocument() override;

  // The document's own symbols (its calculation table) are kept in a record of their own.
  using DDataManager::Poke;
  using DDataManager::Request;
  bool Poke(DSym* sym, DDataObject& source) override;
  bool Request(DSym* sym, DDataObject& target) const override;

  DRecSet* GetResults() { return &m_Results; }
  GRFRec* GetRF() const { return dynamic_cast<GRFRec*>(m_pProposalRec); }
  void* GetRRIFHelper() const { return m_pHelper.get(); }
  CRRIFData* GetPlanData() const { return m_pPlanData.get(); }

  // ---- Proposal store (line 20051, the session's own proposal list)
  GRFRec* CreateRF(DDataManager* owner);
  GRFRec* LoadRF(long id, DDataManager* owner);
  GRFRec* CopyRF(long id, DDataManager* owner);
  bool StoreRF(GRFRec* rec);
  // A new proposal (every default) with the fields of a file the session exported; null when it does not read.
  GRFRec* ImportRF(DDataManager* owner, const char* file, int unused);

  bool Save() override;
  // A fresh engine adaptor on the rates folder in place of the old one.
  bool LoadEngine() override;
  void UnloadEngine() override;
  // Loads the engine when there is none and calculates; a failure of the projection is thrown on (its text
  // logged) after the report sets were emptied.
  bool Calculate() override;
  GRFEngineAdaptor* GetRFEngine() const { return m_pEngine; }
  // False, with no proposal record, when the session gives none.
  bool CopyProposalRec(long id) override;
  bool CreateProposalRec() override;
  bool LoadProposalRec(long id) override;
  bool ImportProposalRec(const char* file, int productType) override;
  bool SetupQueries() override;
  bool IsColAvailable(int column) override;
  bool IsReportAvailable(int report) override;

  void LoadFullOwnerName();
  void CreateReferenceNumber();
  void UpdateReferenceNumber();
  void ClearExternalRefNo();
  void SetExternalRefNo();
  // Report-language text of a list row.
  const char* GetPremiumsTemplate();
  const char* GetFundTemplate();
  const char* GetCLDesignTemplate();

  // ---- Defaults and plan rules
  static bool IsARRIF(int product) { return product >= 1 && product <= 3; }
  static bool IsALIF(int product) { return product >= 4 && product <= 6; }
  // Whether client-designed withdrawal shares (fractions of each payment) add up to the whole payment, to three
  // decimals.
  static bool SharesTotalOne(double total) { return std::trunc(total * 1000.0 + 0.5) / 1000.0 == 1.0; }
  // The proposal's funds' client-designed shares added up, and whether its income is paid in those shares.
  double ClientDesignedSharesTotal();
  bool PaysClientDesignedShares();
  static bool IsALRIF(int product) { return product >= 7 && product <= 9; }
  static bool IsAPRRIF(int product) { return product >= 10 && product <= 12; }
  static bool IsATermFund(int product) { return product >= 1 && product <= 12 && product % 3 == 1; }
  static bool IsASegregatedFund(int product) { return product >= 1 && product <= 12 && product % 3 == 2; }
  static bool IsAMutualFund(int product) { return product >= 1 && product <= 12 && product % 3 == 0; }
  static bool IsADIA(int fundType) { return fundType == 4; }
  // The type a new fund of the product starts with.
  static int NewFundType(int product) { return IsASegregatedFund(product) ? 5 : 1; }
  static bool IsASavings(int source) { return source == 2 || source == 5 || source == 6 || source == 7; }
  static bool IsAPayout(int source) { return source == 1 || source == 4 || source == 10 || source == 11; }

  void SetProductDefaults(IRFDialog* dlg);
  void SetSourceOfFundsDefaults(IRFDialog* dlg);
  void SetJurisdictionDefaults(IRFDialog* dlg);
  void SetGUIDefaults(IRFDialog* dlg);
  void ResetMaxNbOfFunds();
  virtual long DefaultPurchaseDate();
  // From the ziruruvition date to the date (zeros for no date).
  CYearMonthDay convertDateToYYMMDD(long date) const;
  virtual void InitializeYYMMDD(IRFDialog* dlg);
  static int CalcAge(long from, long to);

  EControl_State isMinYearClientStatement();
  EControl_State isMinAnnualUsedYear();
  EControl_State isSumOfPaymentOutDec31() { return isMinAnnualUsedYear(); }
  EControl_State isMaxYearClientStatement();
  EControl_State isSumOfTransfersInIssueDate();
  EControl_State isSumOfTransfersOutIssueDate() { return isSumOfTransfersInIssueDate(); }
  EControl_State isInvestementIncomeDuringYear();
  EControl_State enableFirstIncomeIncome();
  EControl_State UseProratedMinimum();
  bool isPreviousCalenderYear();

  bool IsUniqueAFund(int fundType, long unused);
  bool IsAllSameFundType(int fundType);

  // ---- Rates
  virtual void InitializeRates(IRFDialog* dlg, DRecSet* set);
  virtual void UpdateRatesForFund(IRFDialog* dlg, DRecSet* set, double oldInitial, double newInitial,
                                  double oldSubsequent, double newSubsequent, int initialId, int subsequentId);
  double GetMinRate(double rate);
  double GetMaxRate(double rate);
  double GetLowSensitivityRate() const { return 0.01; }
  double GetHighSensitivityRate() const { return 0.01; }
  // The sum of the fund amounts (the average rates refreshed); the funds list keeps its position.
  double GetTotalFundAmount();
  void SetPolicyAverageRates(double total, double weightedInitial, double weightedSubsequent);
  double GetInitialProposedRate() { return PeekDouble(rfsym::InitialRate); }
  double GetSubsequentProposedRate() { return PeekDouble(rfsym::SubsequentRate); }
  void GetCanSimRate();
  bool IsRateValid();
  bool IsCommonRateNewer();
  bool ShouldUpdateRates();
  bool UpdateDateRates();
  bool IsQuotationPendingRejected();
  void UpdateCalcTime();
  void Init_Low_High_Rates(IRFDialog* dlg, double initial, double subsequent, int unused = 0);
  double GetMostCurrentRate(double amount, int months, int days, int table, int fundCode, int rateClassCode,
                            bool withAdjustment);

  // The session's control document's rate tables; null without one.
  GRatesTableList* RatesTables() const;
  // The session's language (0 English).
  int Language() const;

 private:
  static int AdjustDay(int* day, int month);
  std::string GenerateProposalSequenceNumber();
  // The session's application and product versions (always, or only while the proposal may still change).
  void StampVersions(bool always);
  // What loading and importing do once the stored record is in place.
  void TakeStoredProposal(GRFRec* rec);
  void Write(IRFDialog* dlg, int id, int value);
  void Write(IRFDialog* dlg, int id, double value);
  void Write(IRFDialog* dlg, int id, TJulian value);

  DMemRecSet m_Results;
  std::unique_ptr<CRRIFData> m_pPlanData;
  std::unique_ptr<CRRIFValidHelper> m_pHelper;
  DRec m_Static;
  DRec m_Control;
  DRec m_Gui;
  DRec m_Calculation;  // the values of the calculation table ("RFICALC")
  std::unique_ptr<DDataManager> m_pShared;  // the control document's fields the line reads
  GRFEngineAdaptor* m_pEngine = nullptr;  // owned; made and freed by the adaptor area
};

// The dump of a proposal: its header, results, calculation values, working fund and the three lists.
class PLN_EXPORT GRRifDump : public GDump {
 public:
  GRRifDump(const char* file, GRFDocument* doc, GRFRec* rec);
  GRRifDump(const GRRifDump&) = default;
  GRRifDump& operator=(const GRRifDump&) = default;
  // The whole proposal, written to the file; false when it cannot be written.
  virtual bool Dump();
  virtual void DumpGuiValues();
  virtual void DumpCurrentFund();
  // The table of a block of the proposal record (flag 1: the block holds one record).
  virtual bool GetBlobName(int id, std::string& table, int& flag);

 protected:
  bool GetBlobName(int id, std::string& table) override;

 private:
  std::string m_file;
  GRFDocument* m_pDoc;
  GRFRec* m_pRec;
};
