#include "GANRec.h"

#include <cstdlib>

#include "ClipBuffer.h"
#include "DSymTable.h"
#include "Dates.h"
#include "allsym.h"
#include "ansym.h"
#include "antc.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GSession.h"
#include "sharedforms/GTool.h"

namespace {

constexpr const char* kDictionary = "ANCTL.CTL";
constexpr long kNoDate = TJulian::NoDate;

}  // namespace

GANRec::GANRec(DDataManager* owner, void* annuityData)
    : GProposalRec("ANPROP", "ANPERSON", owner),
      m_Control(LoadSymTable("ANCONTRL"), this, 0),
      m_Static(LoadSymTable("ANSTATIC"), this, 0),
      m_Life(LoadSymTable("ANLIVE"), this, 0),
      m_Premium(LoadSymTable("ANPREM"), this, 0),
      m_Payment(LoadSymTable("ANPAYMNT"), this, 0),
      m_TmpSave(LoadSymTable("ANTMPSV"), this, 0),
      m_LumpSum(LoadSymTable("ANLUMPSM"), this, 0),
      m_Result(LoadSymTable("ANRESLTS"), this, 0),
      m_Lives(LoadSymTable("ANLIVE"), nullptr),
      m_Premiums(LoadSymTable("ANPREM"), nullptr),
      m_Payments(LoadSymTable("ANPAYMNT"), nullptr),
      m_LumpSums(LoadSymTable("ANLUMPSM"), nullptr),
      m_Results(LoadSymTable("ANRESLTS"), nullptr),
      m_RateRoutines(annuityData) {
  // The producer's fields and preferences answer through the record.
  RegisterDataManager(GetAgentRec());
  GTool::ResetFlatStructure(this, "ANPROP", kDictionary);
}

GANRec::~GANRec() { UnRegisterDataManager(GetAgentRec()); }

int GANRec::IsContrl(int id) const { return m_Control.Lookup(id) ? 1 : 0; }
int GANRec::IsStatic(int id) const { return m_Static.Lookup(id) ? 1 : 0; }

// ---- Sets and blobs

bool GANRec::ReadSet(DDataManager& owner, int blob, DRecSet& set) {
  DBlobClipBuffer rows(1, 1);
  owner.Request(blob, rows);
  rows.Reset();
  if (rows.GetBytesUsed() == 0) return set.Zap();
  if (set.GetAllFromClipBuffer(rows)) return true;
  set.Zap();
  return false;
}

bool GANRec::WriteSet(DDataManager& owner, int blob, DRecSet& set) {
  DBlobClipBuffer rows(1, 1);
  return set.PutAllInClipBuffer(rows) && owner.Poke(blob, rows);
}

bool GANRec::CopyCurrent(DRecSet& set, DRec& into) {
  DBinaryClipBuffer image(1, 1);
  if (!set.PutInClipBuffer(image)) return false;
  image.Reset();
  return into.GetFromClipBuffer(image);
}

void GANRec::AppendCopy(DRecSet& set, DRec& record) {
  set.Append();
  record.AssignId(set.GetIndex());
  DBinaryClipBuffer image(1, 1);
  record.PutInClipBuffer(image);
  image.Reset();
  set.GetFromClipBuffer(image);
  set.Flush();
}

std::string GANRec::CheckBlobs() {
  const int product = PeekInt(allsym::PROPTYPE);
  DMemRecSet lives(m_Lives.GetSymTable(), nullptr), premiums(m_Premiums.GetSymTable(), nullptr),
      results(m_Results.GetSymTable(), nullptr);
  if (!ReadSet(*this, ansym::AN_BL_Result, results)) return "its result set does not read whole";
  if (!ReadSet(*this, ansym::AN_BL_Premium, premiums)) return "its premiums do not read whole";
  if (!ReadSet(*this, ansym::AN_BL_AllLivesRows, lives)) return "its lives do not read whole";
  if (product == 11 && lives.GetRecordCount() > kMaxLives) return "it holds more than five sets of lives";
  DMemRecSet lumps(m_LumpSums.GetSymTable(), nullptr), incomes(m_Payments.GetSymTable(), nullptr);
  lives.Rewind();
  while (lives.Skip(1)) {
    if (!ReadSet(lives, ansym::AN_BL_LumpSumRows, lumps)) return "the lump sums of a life do not read whole";
    if (!ReadSet(lives, ansym::AN_BL_NestedPaymentRecords, incomes)) return "the incomes of a life do not read whole";
    if (product == 11 && incomes.GetRecordCount() > kMaxIncomes) return "a life holds more than ten incomes";
    if (product == 11 && lumps.GetRecordCount() > kMaxLumpSums) return "a life holds more than twenty lump sums";
  }
  return std::string();
}

// ---- Unpacking and packing

void GANRec::InitialiseStructures(int productType) {
  if (productType >= 8 && productType <= 10) InitialiseNonStructuredSet();
  if (productType == 11) InitialiseStructuredSet();
}

void GANRec::InitialiseStructuresForEdit(int productType) {
  InitialiseStructures(productType);
  if (productType >= 8 && productType <= 11 && DRec::PeekInt(ansym::AN_CK_MultiplePremiums) == 0 &&
      m_Premiums.GetRecordCount() == 1)
    m_Premiums.Zap();
}

void GANRec::SaveStructures(int productType) {
  if (productType >= 8 && productType <= 10) SaveNonStructuredSet();
  if (productType == 11) SaveStructuredSet();
}

void GANRec::InitialiseResults() {
  ReadSet(*this, ansym::AN_BL_Result, m_Results);
  m_Results.Rewind();
  DBinaryClipBuffer image(1, 1);
  if (m_Results.Skip(1)) m_Results.PutInClipBuffer(image);
  image.Reset();
  if (image.GetBytesUsed() != 0) m_Result.GetFromClipBuffer(image);
}

void GANRec::SaveResults() {
  m_Results.Zap();
  AppendCopy(m_Results, m_Result);
  WriteSet(*this, ansym::AN_BL_Result, m_Results);
}

void GANRec::InitialiseNonStructuredSet() {
  InitialiseResults();
  InitialisePremiums();
  ReadSet(*this, ansym::AN_BL_AllLivesRows, m_Lives);
  m_Lives.Rewind();
  if (m_Lives.Skip(1))
    CopyCurrent(m_Lives, m_Life);
  else
    SetupLifeDefaults(m_Life);
  ReadSet(m_Life, ansym::AN_BL_LumpSumRows, m_LumpSums);
  ReadSet(m_Life, ansym::AN_BL_NestedPaymentRecords, m_Payments);
  m_Payments.Rewind();
  if (m_Payments.Skip(1))
    CopyCurrent(m_Payments, m_Payment);
  else
    SetupAnnuityIncomeDefaults(m_Payment, m_Life);
  InitializeUnisexPortion();
}

void GANRec::InitialiseStructuredSet() {
  InitialiseResults();
  InitialisePremiums();
  ReadSet(*this, ansym::AN_BL_AllLivesRows, m_Lives);
}

void GANRec::SaveNonStructuredSet() {
  SavePremiums();
  WriteSet(m_Life, ansym::AN_BL_LumpSumRows, m_LumpSums);
  m_Payments.Zap();
  if (m_Life.PeekInt(ansym::AN_CK_LumpSumsOnly) == 0) AppendCopy(m_Payments, m_Payment);
  WriteSet(m_Life, ansym::AN_BL_NestedPaymentRecords, m_Payments);
  m_Lives.Zap();
  AppendCopy(m_Lives, m_Life);
  WriteSet(*this, ansym::AN_BL_AllLivesRows, m_Lives);
}

void GANRec::SaveStructuredSet() {
  SavePremiums();
  WriteSet(*this, ansym::AN_BL_AllLivesRows, m_Lives);
}

void GANRec::InitialisePremiums() {
  ReadSet(*this, ansym::AN_BL_Premium, m_Premiums);
  if (DRec::PeekInt(ansym::AN_CK_MultiplePremiums) != 0) {
    MapPremiumValuesToMultiplePremiums();
    m_dTmpPremiumSum = m_Premium.PeekDouble(ansym::AN_CR_PremiumAmt);
    return;
  }
  m_Premiums.Rewind();
  SetupPremiumDefaults(nullptr);
  if (m_Premiums.Skip(1)) CopyCurrent(m_Premiums, m_Premium);
}

void GANRec::SavePremiums() {
  if (DRec::PeekInt(ansym::AN_CK_MultiplePremiums) == 0) {
    m_Premiums.Zap();
    AppendCopy(m_Premiums, m_Premium);
  }
  WriteSet(*this, ansym::AN_BL_Premium, m_Premiums);
}

void GANRec::MapPremiumValuesToMultiplePremiums() {
  SetupPremiumDefaults(nullptr);
  const long keep = m_Premiums.GetIndex();
  m_Premiums.Rewind();
  long last = kNoDate;
  double amount = 0.0, unisex = 0.0;
  while (m_Premiums.Skip(1)) {
    last = m_Premiums.PeekJulian(ansym::AN_IJ_PremiumDate);
    amount += m_Premiums.PeekDouble(ansym::AN_CR_PremiumAmt);
    unisex += m_Premiums.PeekDouble(ansym::AN_CR_UnisexPortionAmt);
  }
  m_Premium.PokeDouble(ansym::AN_CR_PremiumAmt, amount);
  m_Premium.PokeDouble(ansym::AN_CR_UnisexPortionAmt, unisex);
  m_Premium.PokeJulian(ansym::AN_IJ_PremiumDate, last);
  m_Premiums.Goto(keep);
}

// ---- Rows

void GANRec::ResetLife(DRec* life) { GTool::ResetFlatStructure(life, "ANLIVE", kDictionary); }
void GANRec::ResetPremium(DRec* premium) { GTool::ResetFlatStructure(premium, "ANPREM", kDictionary); }
void GANRec::ResetLumpSum(DRec* lumpSum) { GTool::ResetFlatStructure(lumpSum, "ANLUMPSM", kDictionary); }
void GANRec::ResetPayment(DRec* payment) { GTool::ResetFlatStructure(payment, "ANPAYMNT", kDictionary); }

void GANRec::SetupLifeDefaults(DRec& life) {
  ResetLife(&life);
  life.PokeDouble(ansym::AN_CR_PolicyFee, m_RateRoutines.m_dPolicyFees[0]);
  life.PokeInt(ansym::AN_IT_PrimeSex, antc::ANSEXES::SEX_FEMALE);
  life.PokeInt(ansym::AN_CK_JointSex, antc::ANSEXES::SEX_MALE);
  life.PokeInt(ansym::AN_II_LifeNewFlag, 0);
  life.PokeInt(ansym::AN_CK_Joint, 0);
  life.PokeInt(ansym::AN_CK_BackOfficeRejectionFlagLife, 0);
}

void GANRec::SetupPremiumDefaults(DRec* premium) {
  DRec& row = premium ? *premium : m_Premium;
  ResetPremium(&row);
  row.PokeJulian(ansym::AN_IJ_PremiumDate, GetSystemJulian());
  row.PokeInt(ansym::AN_II_PremiumTableNumber, m_RateRoutines.m_iContractTableNumber);
  row.PokeInt(ansym::AN_CK_PremiumAmtType, antc::ANAMOUNTKINDS::AMT_ENTERED);
}

void GANRec::SetupLumpSumDefaults(DRec& lumpSum) {
  ResetLumpSum(&lumpSum);
  lumpSum.PokeInt(ansym::AN_EK_LumpSumAmt, antc::ANAMOUNTKINDS::AMT_ENTERED);
  lumpSum.PokeJulian(ansym::AN_IJ_LumpSumDate, kNoDate);
  lumpSum.PokeDouble(ansym::AN_CR_LumpSumAmt, PeekDouble(allsym::AGPREF1772));
  lumpSum.PokeInt(ansym::AN_CK_LifeContingency, antc::ANCONTINGENCIES::CONT_CERTAIN);
}

void GANRec::SetupAnnuityIncomeDefaults(DRec& payment, DRec& life) {
  ResetPayment(&payment);
  payment.PokeInt(ansym::AN_EK_AnnuityAmt, antc::ANAMOUNTKINDS::AMT_ENTERED);
  payment.PokeDouble(ansym::AN_CR_AnnuityAmt, PeekDouble(allsym::AGPREF1769));
  payment.PokeDouble(ansym::AN_CR_AnnuityUnisexPortion, 0.0);
  payment.PokeJulian(ansym::AN_IJ_AnnuityCommDate, AdjustIfFeb29(AdjustJulianByModPeriods(GetSystemJulian(), 1, 4)));
  payment.PokeInt(ansym::AN_CK_Frequency, PeekInt(allsym::AGPREF1777));
  payment.PokeInt(ansym::AN_II_GuarPeriodYears1, 0);
  for (int kind : {ansym::AN_CK_GuarKind_1, ansym::AN_CK_GuarKind_2, ansym::AN_CK_GuarKind_3, ansym::AN_CK_GuarKind_4})
    payment.PokeInt(kind, antc::ANGUARKINDS::GUAR_PRIME);
  const int preferred = PeekInt(allsym::AGPREF1773);
  int type = preferred;
  if (preferred == antc::ANANNUITYTYPES::ANNTYPE_JOINT)
    type = life.PeekInt(ansym::AN_CK_Joint) ? antc::ANANNUITYTYPES::ANNTYPE_JOINT : antc::ANANNUITYTYPES::ANNTYPE_CERTAIN;
  payment.PokeInt(ansym::AN_CK_AnnuityType, type);
  payment.PokeInt(ansym::AN_CK_NewInc, PeekInt(allsym::AGPREF1787));
  const bool joint = type == antc::ANANNUITYTYPES::ANNTYPE_JOINT || type == antc::ANANNUITYTYPES::ANNTYPE_TEMPJOINT;
  const int reduction = joint ? PeekInt(allsym::AGPREF1793) : antc::ANREDUCTIONS::RED_NONE;
  payment.PokeInt(ansym::AN_CK_NewRed, reduction);
  if (reduction == antc::ANREDUCTIONS::RED_NONE) {
    payment.PokeDouble(ansym::AN_PC_ReductionPct, 0.0);
    payment.PokeDouble(ansym::AN_CR_ReductionAmt, 0.0);
  } else {
    payment.PokeInt(ansym::AN_CK_Reduction, antc::ANREDUCTIONFORMS::REDFORM_PERCENT);
    payment.PokeDouble(ansym::AN_PC_ReductionPct, PeekDouble(allsym::AGPREF1794));
    payment.PokeDouble(ansym::AN_CR_ReductionAmt, 0.0);
  }
  GSession* session = GetSession();
  GSessionInfo* info = session ? session->GetSessionInfo() : nullptr;
  const std::string timing = info && info->m_pControlDocument ? info->m_pControlDocument->PeekString(allsym::TXIMMEDIATE) : "";
  payment.PokeString(ansym::AN_IS_AnnuityTimingText, timing.c_str());
  payment.PokeDouble(ansym::AN_CR_AnnuityCharge, m_RateRoutines.AnnuityCharge(antc::ANFREQUENCIES::FREQ_MONTHLY));
  PokeInt(ansym::AN_IT_TermType, antc::ANTERMTYPES::TERM_YEARSMONTHS);
  PokeInt(ansym::AN_CK_IntegrationType, antc::ANINTEGRATION::INT_NONE);
}

void GANRec::InitializeUnisexPortion() {
  GSession* session = GetSession();
  const bool headOffice = session && session->IsHeadOffice();
  if (PeekInt(allsym::PROPTYPE) == 8 && !headOffice) {
    switch (PeekInt(ansym::AN_CK_Province)) {
      case antc::ANPROVINCES::PROV_BC:
      case antc::ANPROVINCES::PROV_SK:
      case antc::ANPROVINCES::PROV_MB:
        PokeDouble(ansym::AN_CR_UnisexPortionAmt, PeekDouble(ansym::AN_CR_PremiumAmt));
        PokeDouble(ansym::AN_CR_AnnuityUnisexPortion, PeekDouble(ansym::AN_CR_AnnuityAmt));
        break;
      case antc::ANPROVINCES::PROV_QC:
        PokeDouble(ansym::AN_CR_UnisexPortionAmt, 0.0);
        PokeDouble(ansym::AN_CR_AnnuityUnisexPortion, 0.0);
        break;
      default:
        break;
    }
  }
  switch (PeekInt(ansym::AN_CK_Source)) {
    case antc::ANSOURCES::SRC_RRSP:
    case antc::ANSOURCES::SRC_LIF:
    case antc::ANSOURCES::SRC_RRIF:
      PokeDouble(ansym::AN_CR_UnisexPortionAmt, 0.0);
      PokeDouble(ansym::AN_CR_AnnuityUnisexPortion, 0.0);
      break;
    default:
      break;
  }
}

long GANRec::AdjustIfFeb29(long julian) {
  return GetMonthNumFromJulian(julian) == 2 && GetDayFromJulian(julian) == 29 ? julian - 1 : julian;
}

// ---- Producer

long GANRec::IncrementAgentRefNo() {
  GSession* session = GetSession();
  GAgentRec* agent = GetAgentRec();
  if (!session || agent->GetId() < 0) return -1;
  const long stored = session->GetAgentRefNo(agent->GetId(), allsym::AGREFNO);
  if (stored < 0) return -1;
  agent->PokeLong(allsym::AGREFNO, stored + 1);
  return session->StoreAgent(agent) ? stored + 1 : -1;
}

void GANRec::UpdatePropAgent() {
  GAgentRec* agent = GetAgentRec();
  const std::pair<int, int> texts[] = {{allsym::AGFIRST, ansym::AN_IS_ProducerFirstNameProposal},
                                       {allsym::AGLAST, ansym::AN_IS_ProducerLastNameProposal},
                                       {allsym::AGMIDDLE, ansym::AN_IS_ProducerMiddleNameProposal},
                                       {allsym::AGPHONE, ansym::AN_IS_ProducerBusinessPhoneProposal},
                                       {allsym::AGFAX, ansym::AN_IS_ProducerFaxProposal},
                                       {allsym::AGBRANCH, ansym::AN_IS_AgentBranch}};
  for (const auto& [from, to] : texts) DRec::PokeString(to, agent->PeekString(from).c_str());
  const std::string number = agent->PeekString(allsym::AGNUMBER);
  long value = 0;
  for (char c : number) {
    if (c < '0' || c > '9' || value > 99999999) break;
    value = value * 10 + (c - '0');
  }
  DRec::PokeLong(ansym::AN_II_ProducerNumberProposal, value);
}
