// The retirement-income-fund proposal in memory: the stored header on "RFPROP" with its line record on
// "RFPERSON" (the base), the working premium, fund, result and income-detail records, the lists the pages edit
// (kept packed in the header's blocks 19451, 19452 and 19429) and the report sets the engine adaptor fills.
#pragma once

#include "DMemRecSet.h"
#include "DRec.h"
#include "RFDialog.h"
#include "sharedforms/GProposalRec.h"

class GRFDocument;

class PLN_EXPORT GRFRec : public GProposalRec {
 public:
  // The owner is the document; the producer record answers through the proposal record too.
  explicit GRFRec(DDataManager* owner);
  GRFRec(const GRFRec&) = delete;
  ~GRFRec() override;
  // Member by member: the base, the six records, then every set.
  GRFRec& operator=(GRFRec& other);

  // Registered: their fields answer through the proposal record (and so through the document).
  DRec* GetPremium() { return &m_Premium; }
  bool IsStatic(int id) const;
  DRec* GetFund() { return &m_Fund; }
  DRec* GetResult() { return &m_Result; }
  DRec* GetIncomeDetail() { return &m_IncomeDetail; }
  DRec* GetRF_TableOfValuesClientSelectedReport() { return &m_TovClientRow; }
  DRec* GetRF_TableOfValuesSensitivityPlusReport() { return &m_TovPlusRow; }
  DRec* GetRF_TableOfValuesSensitivityMinusReport() { return &m_TovMinusRow; }
  DRecSet* GetRF_TableOfValuesForFundAsOfDec31() { return &m_FundDec31Row; }
  DRecSet* GetRF_TableOfValuesForFundAnnualIncome() { return &m_FundIncomeRow; }
  DRecSet* GetRF_TOVMaturityValueForEachFund() { return &m_MaturityRow; }
  // The lists and the report sets, reached only through these.
  DRecSet* GetPremiums() { return &m_Premiums; }
  DRecSet* GetFunds() { return &m_Funds; }
  DRecSet* GetResults() { return &m_Results; }
  DRecSet* GetIncomeDetails() { return &m_IncomeDetails; }
  DRecSet* GetRF_IndicatorsForReportsReports() { return &m_Indicators; }
  DRecSet* GetRF_VariablesForReportsReports() { return &m_Variables; }
  DRecSet* GetRF_TableOfValuesClientSelectedReports() { return &m_TovClient; }
  DRecSet* GetRF_TableOfValuesSensitivityPlusReports() { return &m_TovPlus; }
  DRecSet* GetRF_TableOfValuesSensitivityMinusReports() { return &m_TovMinus; }
  DRecSet* GetRF_TableOfValuesForFundAsOfDec31s() { return &m_FundDec31; }
  DRecSet* GetRF_TableOfValuesForFundAnnualIncomes() { return &m_FundIncome; }
  DRecSet* GetRF_TOVMaturityValuesForEachFund() { return &m_Maturity; }
  DRecSet* GetRF_TOVMaturityValuesReportIndicators() { return &m_MaturityIndicators; }

  // The lists from their blocks (a block that does not read leaves its list empty); the first fund and income
  // detail become the working ones; then the document's screen defaults.
  void InitializeProposalRec();
  // The lists into their blocks.
  void SaveProposalRec();
  // The express proposal's one fund: the working fund (when it has an amount) as the whole funds list, packed.
  void BuildExpressFundsRecSet();

  // Entry defaults of a new premium, income detail or fund (null: the working one); a dialog shows them.
  void SetupPremiumDefaults(DRec* premium);
  void SetupIncomeDetailsDefaults(IRFDialog* dlg, DRec* detail);
  void SetupFundDefaults(IRFDialog* dlg, DRec* fund);
  // The allocation totals (into the dialog when one is given, else the document).
  void UpdateFundInfo(IRFDialog* dlg);
  // The producer's next external-reference number, stored at once; -1 when it cannot be stored.
  long IncrementAgentRefNo();
  // The producer code's leading digits into 19202.
  void UpdatePropAgent();

  GRFDocument* GetDocument() const;

 private:
  DRec m_Premium;
  DRec m_Static;
  DRec m_Fund;
  DRec m_Result;
  DRec m_IncomeDetail;
  DRec m_TovClientRow;
  DMemRecSet m_TovPlusRow;
  DMemRecSet m_TovMinusRow;
  DMemRecSet m_FundDec31Row;
  DMemRecSet m_FundIncomeRow;
  DMemRecSet m_MaturityRow;
  DMemRecSet m_Premiums;
  DMemRecSet m_Funds;
  DMemRecSet m_Results;
  DMemRecSet m_IncomeDetails;
  DMemRecSet m_Indicators;
  DMemRecSet m_Variables;
  DMemRecSet m_TovClient;
  DMemRecSet m_TovPlus;
  DMemRecSet m_TovMinus;
  DMemRecSet m_FundDec31;
  DMemRecSet m_FundIncome;
  DMemRecSet m_Maturity;
  DMemRecSet m_MaturityIndicators;
};
