// The annuity engine's input writers: which field of the proposal goes into which keyword of which subclass, with
// its conversion. The plain copies are tables, one line per keyword; the writers hold what converts.
#include <string>

#include "ANDOCUM.h"
#include "AnInputKeywords.h"
#include "DRecSet.h"
#include "Dates.h"
#include "GANEngineAdaptor.h"
#include "allsym.h"
#include "ansym.h"
#include "antc.h"
#include "sharedforms/GSession.h"

namespace kw = NAN::kw;

namespace {

constexpr long kNoDate = TJulian::NoDate;
constexpr int kCaseResultSC = kw::kCaseResultSC;

// How a field reaches its keyword.
enum class As : char {
  Int,        // PeekInt, stored as an int
  Real,       // PeekDouble
  Percent,    // PeekDouble times 100
  Bool,       // the field's int stored unchanged as a bool
  Date,       // PeekJulian, 29 February made 28 February
};

struct Copy {
  int keyword;
  As as;
  int field;
};

// Case rates (subclass 258) besides the policy fees, the short-term rates, the special charge and the CPI rates.
constexpr Copy kCharges[] = {
    {kw::kPreVestingCharge, As::Real, ansym::PreVestingCharge},
    {kw::kVestingCharge, As::Real, ansym::VestingCharge},
    {kw::kLumpSumCharge, As::Real, ansym::LumpSumCharge},
    {kw::kCommissionRate1, As::Real, ansym::CommissionRate1},
    {kw::kCommissionRate1 + 1, As::Real, ansym::CommissionRate1 + 1},
    {kw::kCommissionRate1 + 2, As::Real, ansym::CommissionRate1 + 2},
    {kw::kCommissionRate1 + 3, As::Real, ansym::CommissionRate1 + 3},
    {kw::kCommissionRate1 + 4, As::Real, ansym::CommissionRate1 + 4},
    {kw::kCommissionYears1, As::Real, ansym::CommissionStep1},
    {kw::kCommissionYears1 + 1, As::Real, ansym::CommissionStep1 + 1},
    {kw::kCommissionYears1 + 2, As::Real, ansym::CommissionStep1 + 2},
    {kw::kCommissionYears1 + 3, As::Real, ansym::CommissionStep1 + 3},
    {kw::kOverrideRate1, As::Real, ansym::OverrideRate1},
    {kw::kOverrideRate2, As::Real, ansym::OverrideRate2},
    {kw::kOverrideRate3, As::Real, ansym::OverrideRate3},
    {kw::kOverrideYears1, As::Real, ansym::OverrideStep1},
    {kw::kOverrideYears2, As::Real, ansym::OverrideStep2},
    {kw::kInterestRate1, As::Real, ansym::InterestRate1},
    {kw::kInterestRate1 + 1, As::Real, ansym::InterestRate2},
    {kw::kInterestRate1 + 2, As::Real, ansym::InterestRate2 + 1},
    {kw::kInterestRate1 + 3, As::Real, ansym::InterestRate2 + 2},
    {kw::kInterestYears1, As::Int, ansym::InterestStep1},
    {kw::kInterestYears1 + 1, As::Int, ansym::InterestStep1 + 1},
    {kw::kInterestYears1 + 2, As::Int, ansym::InterestStep1 + 2},
    {kw::kDeathBenefitRate, As::Real, ansym::DeathBenefitRate},
    {kw::kLifeCashRefundRate, As::Real, ansym::LcrInterestRate},
    {kw::kRate370, As::Real, ansym::HeadOfficeRate},
    {kw::kHeadOfficeCommission, As::Real, ansym::TrailerCommission},
    {kw::kRate388, As::Real, ansym::DeathBenefitLoading},
    {kw::kRate389, As::Real, ansym::AirMargin},
    {kw::kHeadOfficeOverride, As::Real, ansym::TrailerOverride},
    {kw::kExpenseMargin, As::Real, ansym::ExpenseMargin},
    {kw::kLtcTableRate, As::Real, ansym::LtcRate},
    {kw::kLtcFirstYears, As::Int, ansym::LtcStep},
    {kw::kCommutedValue, As::Bool, ansym::CommutedValue},
};

// Case options (subclass 256, instance 1) that are copied as they stand.
constexpr Copy kOptions[] = {
    {kw::kIntegrationAge1, As::Int, ansym::CqppAge},
    {kw::kIntegrationAge1 + 1, As::Int, ansym::OasAge},
    {kw::kIntegrationAge1 + 2, As::Int, ansym::OtherAge},
    {kw::kIntegrationAmount1, As::Real, ansym::CqppAmt},
    {kw::kIntegrationAmount1 + 1, As::Real, ansym::OasAmt},
    {kw::kIntegrationAmount1 + 2, As::Real, ansym::OtherAmt},
    {kw::kSourceOfFunds, As::Int, ansym::Source},
    {kw::kReportableGain, As::Real, ansym::ReportableGain},
    {kw::kRegisteredPlanKind, As::Int, ansym::Plan},
    {kw::kNet, As::Bool, ansym::Net},
    {kw::kTaxRate, As::Real, ansym::TaxRate},
    {kw::kWriteTaxFile, As::Bool, ansym::WriteTheTaxFile},
    {kw::kAllTaxationYears, As::Bool, ansym::ShowAllTaxationYears},
    {kw::kJointInput1, As::Real, ansym::JointInput1},
    {kw::kJointInput1 + 1, As::Real, ansym::JointInput1 + 1},
    {kw::kJointInput1 + 2, As::Real, ansym::JointInput1 + 2},
    {kw::kJointInput1 + 3, As::Real, ansym::JointInput1 + 3},
    {kw::kJointDivisor, As::Real, ansym::JointDivisorInput},
    {kw::kJointPremium, As::Real, ansym::JointPremiumInput},
    {kw::kGroupBand1, As::Int, ansym::JointIntInput1},
    {kw::kGroupBand1 + 1, As::Int, ansym::JointIntInput1 + 1},
    {kw::kGroupBand1 + 2, As::Int, ansym::JointIntInput1 + 2},
    {kw::kGroupBand1 + 3, As::Int, ansym::JointIntInput1 + 3},
};

// The fund of an income (subclass 257) copied as it stands, after its conversions.
constexpr Copy kIncomeFund[] = {
    {kw::kAnnuityCharge, As::Real, ansym::AnnuityCharge},
    {kw::kInstallmentRefund, As::Bool, ansym::InstallmentRefund},
    {kw::kLifeCashRefund, As::Bool, ansym::LifeCashRefund},
    {kw::kGuaranteeDG, As::Bool, ansym::ConcurrentGuarantees},
    {kw::kChildInheritance, As::Bool, ansym::ChildInheritance},
    {kw::kGuaranteeBound1, As::Int, ansym::GuarLimitMin},
    {kw::kGuaranteeBound2, As::Int, ansym::GuarLimitMax},
};

// Increase type -> indexation kind (121), its start (122, 0 not written), compound indexation (332).
struct Indexation {
  int kind, start, compound;
};
constexpr Indexation kIndexations[] = {
    {1, 1, 0},                        // any type outside 1 to 11
    {1, 0, 0}, {4, 6, 0}, {4, 5, 0},  // 1 level; 2, 3 full CPI
    {3, 6, 0}, {3, 5, 0},             // 4, 5 partial CPI
    {2, 3, 0}, {2, 2, 0}, {2, 4, 0},  // 6, 7, 8 by a percent
    {2, 3, 1}, {2, 2, 1}, {2, 4, 1},  // 9, 10, 11 by an amount
};

// Reduction type -> reduction form (123) and kind (124); types outside 2 to 5 write nothing.
constexpr int kReductions[6][2] = {{0, 0}, {0, 0}, {2, 1}, {1, 1}, {2, 2}, {1, 2}};

// Mortality table of the proposal -> the engine's table (0: not written).
int EngineMortalityTable(int table) {
  constexpr int kTables[] = {0, 2, 1, 4, 3, 6, 5, 8, 7, 9, 10, 11};
  return table >= 1 && table <= 11 ? kTables[table] : 0;
}

// Frequency 1-4 (monthly ... yearly) -> payment mode 4-1; annuity type -> contract kind (0: not written).
int PaymentMode(int frequency) { return frequency >= 1 && frequency <= 4 ? 5 - frequency : 0; }
int ContractKind(int type) {
  switch (type) {
    case antc::ANANNUITYTYPES::SingleLife:
    case antc::ANANNUITYTYPES::TemporarySingleLife: return 1;
    case antc::ANANNUITYTYPES::JointLife:
    case antc::ANANNUITYTYPES::TemporaryJointLife: return 8;
    case antc::ANANNUITYTYPES::TermCertain: return 3;
    default: return 0;
  }
}

bool IsJointType(int type) {
  return type == antc::ANANNUITYTYPES::JointLife || type == antc::ANANNUITYTYPES::TemporaryJointLife;
}

// The vector a keyword of the instance holds, made when the instance has none.
HVector VectorOf(HSCINSTANCE instance, int keyword) {
  HVector v = nullptr;
  if (SERFUTIL_NilVector(instance, keyword, &v)) SERFUTIL_AllocDefaultVector(instance, keyword, 0);
  return SERFIO_GetVector(instance, keyword);
}

}  // namespace

long GANEngineAdaptor::AdjustIfFeb29(long julian) { return GANRec::AdjustIfFeb29(julian); }

namespace {

void Put(GANEngineAdaptor& adaptor, DDataManager& from, HSCINSTANCE to, const Copy& c) {
  switch (c.as) {
    case As::Int: SERFIO_PutInteger(to, c.keyword, from.PeekInt(c.field)); break;
    case As::Real: SERFIO_PutRealNum(to, c.keyword, from.PeekDouble(c.field)); break;
    case As::Percent: SERFIO_PutRealNum(to, c.keyword, from.PeekDouble(c.field) * 100.0); break;
    case As::Bool: SERFIO_PutBoolType(to, c.keyword, from.PeekInt(c.field)); break;
    case As::Date: SERFIO_PutJulian(to, c.keyword, adaptor.AdjustIfFeb29(from.PeekJulian(c.field))); break;
  }
}

template <size_t N> void PutAll(GANEngineAdaptor& adaptor, DDataManager& from, HSCINSTANCE to, const Copy (&table)[N]) {
  for (const Copy& c : table) Put(adaptor, from, to, c);
}

// The person fields of the prime life and of the joint life.
struct LifeFields {
  int birth, sex, rated, rateUp, first, last;
};
constexpr LifeFields kPrime = {ansym::PrimeBirthDate, ansym::PrimeSex, ansym::PrimeRatedBirthDate,
                               ansym::PrimeRateUp, ansym::PrimeFirstName, ansym::PrimeLastName};
constexpr LifeFields kJoint = {ansym::JointBirthDate, ansym::JointSex, ansym::JointRatedBirthDate,
                               ansym::JointRateUp, ansym::JointFirstName, ansym::JointLastName};

}  // namespace

// ---- Lives

namespace {

HSCINSTANCE WriteLife(GANEngineAdaptor& adaptor, HDIDU store, GANDocument& doc, const LifeFields& f, int rateUpField,
                      short life, bool anonymous, int measuringLife) {
  HSCINSTANCE person = SERFIO_NewSCInstance(store, kw::kPersonSC);
  const long effective = adaptor.AdjustIfFeb29(doc.PeekJulian(ansym::EffectiveDate));
  SERFIO_PutInteger(person, kw::kPersonContract, life);
  SERFIO_PutJulian(person, kw::kBirthDate, adaptor.AdjustIfFeb29(doc.PeekJulian(f.birth)));
  SERFIO_PutInteger(person, 151, GEngineAdaptor::ConvertProvinceToITRes(doc.PeekInt(ansym::Province)));
  SERFIO_PutInteger(person, 187, 101);
  SERFIO_PutInteger(person, kw::kSexCode, doc.PeekInt(f.sex) == antc::ANSEXES::Male ? 1 : 2);
  const long rated = doc.PeekJulian(f.rated);
  if (rated != kNoDate) {
    const long d = adaptor.AdjustIfFeb29(rated);
    if (HVector v = VectorOf(person, kw::kRatedBirthDate)) {
      VecLLSetBaseDate(v, effective);
      VecSetValP(v, effective, 1, 0, GetMonthNumFromJulian(d), GetDayFromJulian(d));
      VecSetValP(v, effective, 1, 1, GetYearFromJulian(d), 0);
    }
  }
  const double rateUp = static_cast<double>(doc.PeekInt(rateUpField));
  // The rate-up in force from yesterday; the engine reads it at the vector's base date, which is that day.
  if (rateUp != 0.0)
    if (HVector v = VectorOf(person, kw::kAgeRateUp)) {
      const long yesterday = GetSystemJulian() - 1;
      VecLLSetBaseDate(v, yesterday);
      VecSetValD(v, yesterday, rateUp, 0);
    }
  std::string name;
  if (anonymous) {
    char text[40];
    std::snprintf(text, sizeof text, "Mesuring Life %i", measuringLife);
    name = text;
  } else {
    name = doc.PeekString(f.first) + " " + doc.PeekString(f.last);
  }
  SERFIO_PutString(person, kw::kPersonName, name.c_str());
  return person;
}

}  // namespace

void GANEngineAdaptor::WritePrimeLife(short life, bool anonymous) {
  GANDocument& doc = *Doc();
  const int product = doc.PeekInt(allsym::ProductType);
  const int rateUp = product == 11 && IsJointType(doc.PeekInt(ansym::AnnuityType)) ? ansym::PrimeRateUpDefault
                                                                                    : ansym::PrimeRateUp;
  WriteLife(*this, didu, doc, kPrime, rateUp, life, anonymous, GetMeasuringLife());
  if (doc.PeekInt(ansym::LifeCashRefund) != 0 && doc.PeekInt(ansym::Prescribed) != 0 && product == 9) {
    const long birth = AdjustIfFeb29(doc.PeekJulian(ansym::PrimeBirthDate));
    const long start = AdjustIfFeb29(doc.PeekJulian(ansym::AnnuityCommDate));
    int months = 12 * (GetYearFromJulian(start) - GetYearFromJulian(birth)) +
                 (GetMonthNumFromJulian(start) - GetMonthNumFromJulian(birth));
    if (GetDayFromJulian(start) < GetDayFromJulian(birth)) --months;
    SERFIO_PutInteger(SERFIO_NewSCInstance(didu, kCaseResultSC), 519, months);
  }
}

void GANEngineAdaptor::WriteJointLife(short life, bool anonymous) {
  WriteLife(*this, didu, *Doc(), kJoint, ansym::JointRateUp, life, anonymous, GetMeasuringLife());
}

// ---- The case

void GANEngineAdaptor::WriteContract() {
  GANDocument& doc = *Doc();
  HSCINSTANCE header = SERFIO_NewSCInstance(didu, kw::kCaseSC);
  SERFIO_PutString(header, kw::kInputOverride,
                   doc.IsHeadOffice() && doc.PeekInt(allsym::DebugDumpsOfTheCalculation) != 0 ? "TaxDump RXateDump" : " ");
  SERFIO_PutJulian(header, kw::kCalculationDate, AdjustIfFeb29(doc.PeekJulian(ansym::EffectiveDate)));
  SERFIO_PutInteger(header, kw::kTaxProvince, ConvertProvinceToITRes(doc.PeekInt(ansym::Province)));
  SERFIO_PutBoolType(header, kw::kRegisteredFunds, doc.PeekInt(allsym::ProductType) == 8 ? 1 : 0);
  SERFIO_PutBoolType(header, kw::kPrescribed, doc.PeekInt(ansym::Prescribed) != 0 ? 1 : 0);
}

void GANEngineAdaptor::WriteTableNumber() {
  GANDocument& doc = *Doc();
  HSCINSTANCE solve = SERFIO_NewSCInstance(didu, kw::kSolveSC);
  const long effective = AdjustIfFeb29(doc.PeekJulian(ansym::EffectiveDate));
  if (HVector v = VectorOf(solve, kw::kContractTable)) {
    VecLLSetBaseDate(v, effective);
    VecSetValP(v, effective, 1, 0, doc.PeekDouble(ansym::InterestTableNumber), 0);
  }
}

void GANEngineAdaptor::WriteCharges() {
  GANDocument& doc = *Doc();
  HSCINSTANCE rates = SERFIO_NewSCInstance(didu, kw::kRatesSC);
  const int product = doc.PeekInt(allsym::ProductType);
  if (product == 11) {
    for (int l = 0; l < GANRec::kMaxLives; ++l)
      SERFIO_PutRealNum(rates, kw::kPolicyFee + l, doc.PeekDouble(ansym::PolicyFeeLives1 + l));
  } else {
    SERFIO_PutRealNum(rates, kw::kPolicyFee, doc.PeekDouble(ansym::PolicyFee));
  }
  const int plan = doc.PeekInt(ansym::Plan);
  const bool pensionPlan = plan == 2 || plan == 3 || doc.PeekInt(ansym::CommutedValue) != 0;
  if (HVector v = VectorOf(rates, kw::kShortTermRates)) {
    for (int year = 1; year <= 30; ++year) {
      const int field = year <= 10 ? ansym::TermRate1 + (year - 1) : ansym::TermRate11 + (year - 11);
      VecLLSetValI(v, year, doc.PeekDouble(field) * 100.0);
    }
    if (product == 8 && pensionPlan)
      for (int year = 1; year <= 30; ++year) VecLLSetValI(v, year, doc.PeekDouble(ansym::InterestRate1) * 100.0);
  }
  SERFIO_PutRealNum(rates, kw::kSpecialCharge,
                    doc.PeekDouble(ansym::SpecialCharge) + (product == 11 ? doc.PeekDouble(ansym::LowPremiumFeeAmt) : 0.0));
  if (product == 8 && doc.PeekInt(ansym::AnnuityType) == antc::ANANNUITYTYPES::TermCertain && pensionPlan) {
    doc.PokeDouble(ansym::LtcRate, doc.PeekDouble(ansym::InterestRate1));
    doc.PokeInt(ansym::LtcStep, doc.PeekInt(ansym::InterestStep1));
    doc.PokeInt(ansym::LtcTableNumber, GANRateCalc::CalcContractTableNumber(doc.PeekDouble(ansym::LtcRate)));
  }
  PutAll(*this, doc, rates, kCharges);
  if (HVector v = VectorOf(rates, kw::kPartialCpi)) {
    for (int year = 1; year <= 10; ++year) VecLLSetValI(v, year, doc.PeekDouble(ansym::PartialCpiRate1 + (year - 1)));
    VecLLSetValI(v, 11, doc.PeekDouble(ansym::PartialCpiRateOver10));
  }
  if (HVector v = VectorOf(rates, kw::kFullCpi)) {
    VecLLSetValI(v, 1, doc.PeekDouble(ansym::FullCpiRate1));
    for (int year = 2; year <= 10; ++year) VecLLSetValI(v, year, doc.PeekDouble(ansym::FullCpiRate2 + (year - 2)));
    VecLLSetValI(v, 11, doc.PeekDouble(ansym::FullCpiRateOver10));
  }
  if (const int table = EngineMortalityTable(doc.PeekInt(ansym::MortalityTable)))
    SERFIO_PutInteger(rates, kw::kMortalityTable, table);
}

void GANEngineAdaptor::WriteOptions() {
  GANDocument& doc = *Doc();
  HSCINSTANCE options = SERFIO_OrdinaltoSCInstance(didu, kw::kOptionsSC, 1);
  if (!options) return;
  const bool dumps = doc.IsHeadOffice() && doc.PeekInt(allsym::DebugDumpsOfTheCalculation) != 0;
  SERFIO_PutBoolType(options, 104, dumps ? 1 : 0);
  SERFIO_PutString(options, 105, dumps ? DataFile("Custom.dmp").c_str() : "");
  const double bridge = doc.PeekDouble(ansym::BridgeAmt);
  if (bridge != 0.0) {
    SERFIO_PutBoolType(options, kw::kBridge, 1);
    SERFIO_PutRealNum(options, kw::kBridgeAmount, bridge);
    SERFIO_PutJulian(options, kw::kBridgeStart, AdjustIfFeb29(doc.PeekJulian(ansym::BridgeStartDate)));
  }
  const int product = doc.PeekInt(allsym::ProductType);
  SERFIO_PutBoolType(options, kw::kStructured, product == 11 ? 1 : 0);
  SERFIO_PutBoolType(options, kw::kProductType10, product == 10 ? 1 : 0);
  if (const int table = EngineMortalityTable(doc.PeekInt(ansym::MortalityTable))) SERFIO_PutInteger(options, 118, table);
  if (doc.PeekInt(ansym::MultiplePremiums) == 0 &&
      (doc.PeekInt(ansym::AnnuityAmtKind) == antc::ANAMOUNTKINDS::SolveFor ||
       doc.PeekInt(ansym::LumpSumAmtKind) == antc::ANAMOUNTKINDS::SolveFor))
    SERFIO_PutRealNum(options, kw::kCasePremium, doc.PeekDouble(ansym::PremiumAmt));
  SERFIO_PutBoolType(options, kw::kFlag120, 1);
  if (doc.IsHeadOffice()) SERFIO_PutBoolType(options, kw::kHeadOffice, 1);
  PutAll(*this, doc, options, kOptions);
  const std::pair<int, int> fours[] = {{kw::kFirstRunValues, ansym::FirstRunValues},
                                       {kw::kCommissionRates, ansym::EffectiveCommissionRates},
                                       {kw::kAnnuityAmounts, ansym::ColumnAnnuityAmounts}};
  for (const auto& [keyword, field] : fours) {
    HVector from = doc.PeekVector(field);
    if (HVector v = VectorOf(options, keyword))
      for (int i = 0; i < 4; ++i) VecLLSetValI(v, i, from ? VecLLGetValI(from, i) : -1.0);
  }
  // Keyword 151 of the options is the empty text the instance is made with (the standard bank's 151 is a
  // person's number, which an empty text cannot be written into).
}

// ---- Incomes

namespace {

// The amount marker of an income at period 0: 1 the income given, 2 the premium given, 3 a structured
// settlement's solve; 0 writes nothing.
int IncomeMarker(GANDocument& doc, bool structuredIncome) {
  if (doc.PeekInt(ansym::AnnuityAmtKind) == antc::ANAMOUNTKINDS::Entered) return 1;
  const int product = doc.PeekInt(allsym::ProductType);
  if (doc.PeekInt(ansym::PremiumAmtType) == antc::ANAMOUNTKINDS::Entered && !(structuredIncome && product == 11))
    return 2;
  return product == 11 ? 3 : 0;
}

HSCINSTANCE WriteIncomeContract(GANEngineAdaptor& adaptor, HDIDU store, GANDocument& doc, bool structuredIncome) {
  HSCINSTANCE contract = SERFIO_NewSCInstance(store, kw::kContractSC);
  const long premiumDate = adaptor.AdjustIfFeb29(doc.PeekJulian(ansym::PremiumDate));
  if (HVector v = VectorOf(contract, kw::kPayments)) {
    VecLLSetBaseDate(v, premiumDate);
    if (const int marker = IncomeMarker(doc, structuredIncome)) VecSetValP(v, premiumDate, 1, 0, 0.0, marker);
  }
  SERFIO_PutJulian(contract, kw::kCommencement, adaptor.AdjustIfFeb29(doc.PeekJulian(ansym::AnnuityCommDate)));
  if (const int mode = PaymentMode(doc.PeekInt(ansym::Frequency))) SERFIO_PutInteger(contract, kw::kPaymentMode, mode);
  if (const int kind = ContractKind(doc.PeekInt(ansym::AnnuityType))) SERFIO_PutInteger(contract, kw::kContractKind, kind);
  return contract;
}

}  // namespace

void GANEngineAdaptor::WriteGuaranteePeriod(short column) {
  GANDocument& doc = *Doc();
  HSCINSTANCE contract = WriteIncomeContract(*this, didu, doc, false);
  if (column < 0 || column > 3) return;
  doc.CreateGuarPer(doc.m_iGuarYears[column], doc.m_iGuarMonths[column], doc.m_iGuarAge[column],
                    doc.m_iGuarKind[column], column);
  SERFIO_PutInteger(contract, kw::kGuaranteeYears, doc.PeekInt(ansym::GuarResultYears1 + 2 * column));
  SERFIO_PutInteger(contract, kw::kGuaranteeMonths, doc.PeekInt(ansym::GuarResultMonths1 + 2 * column));
}

void GANEngineAdaptor::WriteIncome() {
  GANDocument& doc = *Doc();
  HSCINSTANCE contract = WriteIncomeContract(*this, didu, doc, true);
  const int years = doc.PeekInt(ansym::GuarPeriodYears1), months = doc.PeekInt(ansym::GuarPeriodMonths1);
  if (years != 0 || months != 0) {
    SERFIO_PutInteger(contract, kw::kGuaranteeYears, years);
    SERFIO_PutInteger(contract, kw::kGuaranteeMonths, months);
  }
}

void GANEngineAdaptor::WriteIndexing() {
  GANDocument& doc = *Doc();
  HSCINSTANCE fund = SERFIO_NewSCInstance(didu, kw::kExtrasSC);
  const int increase = doc.PeekInt(ansym::NewInc);
  const Indexation& ix = kIndexations[increase >= 1 && increase <= 11 ? increase : 0];
  SERFIO_PutInteger(fund, kw::kIndexationKind, ix.kind);
  if (ix.start) SERFIO_PutInteger(fund, kw::kIndexationStart, ix.start);
  if (ix.compound) SERFIO_PutInteger(fund, kw::kCompoundIndexation, ix.compound);
  const int reduction = doc.PeekInt(ansym::NewRed);
  if (reduction >= 2 && reduction <= 5) {
    SERFIO_PutInteger(fund, kw::kReductionForm, kReductions[reduction][0]);
    SERFIO_PutInteger(fund, kw::kReductionKind, kReductions[reduction][1]);
  }
  SERFIO_PutJulian(fund, kw::kFirstIncrease, AdjustIfFeb29(doc.PeekJulian(ansym::FirstIncreaseDate)));
  SERFIO_PutInteger(fund, kw::kTermYears, doc.PeekInt(ansym::TermAnnuityTermYears));
  SERFIO_PutInteger(fund, kw::kTermMonths, doc.PeekInt(ansym::TermAnnuityTermMonths));
  const double annuity = doc.PeekDouble(ansym::AnnuityAmt);
  const bool solved = doc.PeekInt(ansym::AnnuityAmtKind) == antc::ANAMOUNTKINDS::SolveFor;
  const bool fixedProfile = doc.PeekInt(ansym::VariableAnnuityProfile) == 7;
  double rate = 0.0;
  if (increase >= antc::ANINCREASES::PercentFromJanuary1 && increase <= antc::ANINCREASES::AmountFromADate) {
    if (doc.GetIncreasePercentOverride() != -1.0) {
      rate = doc.GetIncreasePercentOverride();
    } else if (doc.PeekInt(ansym::IncreaseUnit) == 2 && annuity != 0.0) {
      // A zero base is refused before the engine; here it only keeps the division defined.
      const double base = fixedProfile && solved ? doc.PeekDouble(ansym::FixedAmt)
                                                 : annuity * (1.0 - doc.PeekDouble(ansym::VariablePortion));
      rate = base != 0.0 ? doc.PeekDouble(ansym::IncreasingAmt) * 100.0 / base : 0.0;
    } else {
      rate = doc.PeekDouble(ansym::IncreasingRate) * 100.0;
    }
  }
  SERFIO_PutRealNum(fund, kw::kIncreaseRate, rate);
  const int unit = doc.PeekInt(ansym::Reduction);
  if (unit == 1)
    SERFIO_PutRealNum(fund, kw::kReductionOnDeath, doc.PeekDouble(ansym::ReductionPct) * 100.0);
  else if (unit == 2 && doc.PeekInt(ansym::AnnuityAmtKind) == antc::ANAMOUNTKINDS::Entered && annuity != 0.0)
    SERFIO_PutRealNum(fund, kw::kReductionOnDeath, doc.PeekDouble(ansym::ReductionAmt) / annuity * 100.0);
  WriteEmptyFunds(fund);
  if (doc.PeekInt(ansym::MultiplePremiums) != 0) {
    WritePremiums(fund);
  } else {
    SERFIO_PutRealNum(fund, kw::kPremiumAmount1, doc.PeekDouble(ansym::PremiumAmt));
    SERFIO_PutRealNum(fund, kw::kUnisexPortion1, doc.PeekDouble(ansym::UnisexPortionAmt));
  }
  if (doc.PeekInt(ansym::AnnuityAmtKind) == antc::ANAMOUNTKINDS::Entered && annuity != 0.0) {
    SERFIO_PutRealNum(fund, kw::kPremiumAmount1, annuity);
    for (int n = 1; n <= 4; ++n) SERFIO_PutRealNum(fund, kw::kPremiumAmount1 + n, 0.0);
  }
  PutAll(*this, doc, fund, kIncomeFund);
  const bool unisexIncome = doc.PeekInt(ansym::AnnuityAmtKind) == antc::ANAMOUNTKINDS::Entered || (fixedProfile && solved);
  SERFIO_PutRealNum(fund, kw::kIncomeUnisexPortion, unisexIncome ? doc.PeekDouble(ansym::AnnuityUnisexPortion) : 0.0);
  SERFIO_PutRealNum(fund, kw::kFixedIncome, doc.PeekDouble(ansym::FixedAmt));
  SERFIO_PutBoolType(fund, kw::kVariable, doc.PeekInt(ansym::VariableAnnuitySet));
  SERFIO_PutRealNum(fund, kw::kVariablePortion, doc.PeekDouble(ansym::VariablePortion));
  SERFIO_PutRealNum(fund, kw::kAssumedInterest, doc.PeekDouble(ansym::Air));
  if (doc.PeekInt(ansym::VariableAnnuityProfile) != 1) doc.CalcVariableAnnuityFirstIncreaseDate();
  SERFIO_PutJulian(fund, kw::kVariableDate1, doc.PeekJulian(ansym::VariableFirstIncreaseDate));
  SERFIO_PutJulian(fund, kw::kVariableDate2, doc.PeekJulian(ansym::VariableFirstIncreaseDateLess1));
  if (HVector v = VectorOf(fund, kw::kZiruruvitedReturns)) {
    VecLLSetBaseDate(v, doc.PeekJulian(ansym::PremiumDate));
    if (auto* rows = dynamic_cast<DRecSet*>(doc.PeekDataManager(ansym::VariableRateRows))) {
      const long keep = rows->GetIndex();
      rows->Rewind();
      // One row a year; a grid shorter than 100 years leaves the rest as the vector holds it.
      for (int i = 0; i < 100 && rows->Skip(1); ++i) VecLLSetValI(v, i, rows->PeekDouble(ansym::ZiruruvitedReturnYear));
      rows->Goto(keep);
    }
  }
}

// ---- Lump sums and premiums

void GANEngineAdaptor::WriteLumpSum(long date, int kind, double amount, int contingency) {
  GANDocument& doc = *Doc();
  const int product = doc.PeekInt(allsym::ProductType);
  const bool solved = kind == antc::ANAMOUNTKINDS::SolveFor;
  HSCINSTANCE contract = SERFIO_NewSCInstance(didu, kw::kContractSC);
  const long premiumDate = AdjustIfFeb29(doc.PeekJulian(ansym::PremiumDate));
  if (HVector v = VectorOf(contract, kw::kPayments)) {
    VecLLSetBaseDate(v, premiumDate);
    VecSetValP(v, premiumDate, 1, 0, 0.0, solved ? (product == 11 ? 3 : 2) : 1);
  }
  SERFIO_PutJulian(contract, kw::kCommencement, AdjustIfFeb29(date));
  switch (contingency) {
    case antc::ANCONTINGENCIES::Life: SERFIO_PutInteger(contract, kw::kContractKind, 6); break;
    case antc::ANCONTINGENCIES::Certain: SERFIO_PutInteger(contract, kw::kContractKind, 5); break;
    case antc::ANCONTINGENCIES::DoubleGuarantee: SERFIO_PutInteger(contract, kw::kContractKind, 9); break;
    default: break;
  }
  HSCINSTANCE fund = SERFIO_NewSCInstance(didu, kw::kExtrasSC);
  WriteEmptyFunds(fund);
  if (solved) {
    if (doc.PeekInt(ansym::MultiplePremiums) != 0) {
      WritePremiums(fund);
    } else {
      SERFIO_PutRealNum(fund, kw::kPremiumAmount1, doc.PeekDouble(ansym::PremiumAmt));
      SERFIO_PutRealNum(fund, kw::kUnisexPortion1, doc.PeekDouble(ansym::UnisexPortionAmt));
    }
  } else {
    SERFIO_PutRealNum(fund, kw::kPremiumAmount1, amount);
  }
}

void GANEngineAdaptor::WriteLumpSums(DRecSet* lumpSums) {
  if (!lumpSums) return;
  const long keep = lumpSums->GetIndex();
  lumpSums->Rewind();
  while (lumpSums->Skip(1))
    WriteLumpSum(lumpSums->PeekJulian(ansym::LumpSumDate), lumpSums->PeekInt(ansym::LumpSumAmtKind),
                 lumpSums->PeekDouble(ansym::LumpSumAmt), lumpSums->PeekInt(ansym::LifeContingency));
  lumpSums->Goto(keep);
}

void GANEngineAdaptor::WritePremiums(HSCINSTANCE fund) {
  // More than five premiums are refused before the engine (InputProblem): none is dropped here unseen.
  DRecSet* premiums = Doc()->GetAN()->GetPremiums();
  const long keep = premiums->GetIndex();
  premiums->Rewind();
  for (int n = 0; n < 5 && premiums->Skip(1); ++n) {
    SERFIO_PutJulian(fund, kw::kPremiumDate1 + n, AdjustIfFeb29(premiums->PeekJulian(ansym::PremiumDate)));
    SERFIO_PutRealNum(fund, kw::kPremiumAmount1 + n, premiums->PeekDouble(ansym::PremiumAmt));
    SERFIO_PutRealNum(fund, kw::kUnisexPortion1 + n, premiums->PeekDouble(ansym::UnisexPortionAmt));
    SERFIO_PutInteger(fund, kw::kPremiumTable1 + n, premiums->PeekInt(ansym::PremiumTableNumber));
  }
  premiums->Goto(keep);
}

void GANEngineAdaptor::WriteEmptyFunds(HSCINSTANCE fund) {
  for (int n = 0; n < 5; ++n) {
    SERFIO_PutJulian(fund, kw::kPremiumDate1 + n, 0);
    SERFIO_PutRealNum(fund, kw::kPremiumAmount1 + n, 0.0);
    SERFIO_PutRealNum(fund, kw::kUnisexPortion1 + n, 0.0);
    SERFIO_PutInteger(fund, kw::kPremiumTable1 + n, 0);
  }
}
