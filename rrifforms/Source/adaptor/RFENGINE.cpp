// The retirement-income-fund engine adaptor: the field map and conversions, the three runs, the rows condensed
// from the events and the report record sets.
#include "GRFEngineAdaptor.h"

#include <cmath>
#include <exception>
#include <filesystem>
#include <memory>

#include "AppConfig.h"
#include "DSymTable.h"
#include "Dates.h"
#include "FileNames.h"
#include "Log.h"
#include "RFDOCUM.h"
#include "Vector.h"
#include "allsym.h"
#include "rfsym.h"

// ---- Conversions

namespace {

// One row of a code table: the proposal's code on the left, the engine's on the right.
struct Pair {
  int from, to;
};

// Searches the table from the top and returns the first match. Zero is a valid engine code in
// several tables, so an unknown value can't be reported through the result and is thrown instead.
// The failure text is thrown as a plain const char*, which Logged catches by that type.
template <size_t N> int Convert(const Pair (&table)[N], int value, const char* failure) {
  for (const Pair& p : table)
    if (p.from == value) return p.to;
  throw failure;
}

}  // namespace

namespace rfconvert {

// The codes have gaps: 3, 8 and 9, for example, have no entry and stop the calculation.
// WriteVariables tests the engine's side of this table (5 and 2), so a change here must be carried
// over there.
int FundSource(int source) {
  static const Pair table[] = {{1, 4}, {2, 1}, {4, 5}, {5, 3}, {6, 2}, {7, 0}, {10, 7}, {11, 6}};
  return Convert(table, source, "Failed to convert fund source");
}

// Returns the first plan whose product test succeeds. A product that passes none of them throws,
// so the engine isn't started with an undefined plan.
int Plan(int product) {
  if (GRFDocument::IsARRIF(product)) return NRRIF::EPlan_RRIF;
  if (GRFDocument::IsALIF(product)) return NRRIF::EPlan_LIF;
  if (GRFDocument::IsAPRRIF(product)) return NRRIF::EPlan_PRRIF;
  if (GRFDocument::IsALRIF(product)) return NRRIF::EPlan_LRIF;
  throw "Failed to convert plan";
}

// Only these four codes can be calculated; 2 or 3, for instance, throws.
int IncomeType(int income) {
  static const Pair table[] = {{1, 0}, {4, 3}, {5, 2}, {8, 1}};
  return Convert(table, income, "Failed to convert income type");
}

// Each code is shifted down by one, but through a table, so that 0 or 6 throws rather than
// reaching the engine as -1 or 5.
int WithdrawalOrder(int order) {
  static const Pair table[] = {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}};
  return Convert(table, order, "Failed to convert withdrawal order");
}

// Here 0 is a real choice, monthly, so a field that reads 0 converts without an error.
int Frequency(int frequency) {
  static const Pair table[] = {{0, NRRIF::EFreq_Monthly}, {1, NRRIF::EFreq_Annual}, {2, NRRIF::EFreq_Quarterly},
                               {3, NRRIF::EFreq_SemiAnnual}};
  return Convert(table, frequency, "Failed to convert frequency");
}

// 0 is accepted and means no jurisdiction. The numbering isn't that of Province below: ELeg_ON is
// 7 here and 8 there.
int Jurisdiction(int jurisdiction) {
  static const Pair table[] = {{0, NRRIF::ELeg_NONE}, {1, NRRIF::ELeg_AB}, {2, NRRIF::ELeg_BC}, {3, NRRIF::ELeg_MB},
                               {4, NRRIF::ELeg_NB},   {5, NRRIF::ELeg_NF}, {6, NRRIF::ELeg_NS}, {7, NRRIF::ELeg_ON},
                               {8, NRRIF::ELeg_PI},   {9, NRRIF::ELeg_QC}, {10, NRRIF::ELeg_SK},
                               {11, NRRIF::ELeg_PBSA}};
  return Convert(table, jurisdiction, "Failed to convert jurisdiction");
}

// Entry 7 is ELeg_NT, which moves the later codes away from those of Jurisdiction, so the two
// tables can't be exchanged. There is no entry for 0 or 13: a proposal without a province of
// residence throws.
int Province(int province) {
  static const Pair table[] = {{1, NRRIF::ELeg_AB}, {2, NRRIF::ELeg_BC},  {3, NRRIF::ELeg_MB},  {4, NRRIF::ELeg_NB},
                               {5, NRRIF::ELeg_NF}, {6, NRRIF::ELeg_NS},  {7, NRRIF::ELeg_NT},  {8, NRRIF::ELeg_ON},
                               {9, NRRIF::ELeg_PI}, {10, NRRIF::ELeg_QC}, {11, NRRIF::ELeg_SK}, {12, NRRIF::ELeg_YT},
                               {14, NRRIF::ELeg_NU}};
  return Convert(table, province, "Failed to convert province");
}

}  // namespace rfconvert

// ---- The adaptor

namespace {

// Stands for an absent date on the document's side; ToDate and ToJulian translate it in both
// directions.
constexpr LONG kNoDate = TJulian::NoDate;

// The absent date and any number of zero or less become a default-constructed date, so the
// calendar functions see only positive day numbers.
CJulian29 ToDate(LONG julian) {
  if (julian == kNoDate || julian <= 0) return CJulian29();
  return CJulian29(GetYearFromJulian(julian), GetMonthNumFromJulian(julian), GetDayFromJulian(julian));
}

// The way back for the report sets: an invalid date becomes kNoDate. DateToJulian takes day,
// month, year, the reverse of the order the CJulian29 constructor is given above.
LONG ToJulian(const CJulian& date) {
  return date.IsValid() ? DateToJulian(date.GetDay(), date.GetMonth(), date.GetYear()) : kNoDate;
}

// Rounds to the nearest cent, halves upwards. The extra 1e-8 lifts amounts whose binary form lies
// just under a half cent: 10.005 becomes 10.01000001, floors to 1001 cents and gives 10.01, while
// 10.004 floors to 1000 cents and gives 10.00.
double RoundCent(double x) { return std::floor((x + 0.005 + 1e-8) / 0.01) * 0.01; }

// A vector of doubles filled from the values, destroyed when it goes.
class VectorOf {
 public:
  VectorOf() : v_(VecCreate(2, 0, 0)) {}
  ~VectorOf() { VecDestroy(v_); }
  // A copy would hold the same handle and destroy it a second time.
  VectorOf(const VectorOf&) = delete;
  VectorOf& operator=(const VectorOf&) = delete;
  void Set(int i, double value) { VecLLSetValI(v_, i, value); }
  // Lends the handle; it stays owned here and is gone once this object leaves its scope.
  HVector Get() const { return v_; }

 private:
  HVector v_;
};

void Log(int line, const char* text) {
  CLog::PrintHeader(".\\Source\\RFENGINE", line);
  CLog::Printf("Caught exception (%s)\n", text);
}

// Runs the step; an exception is logged and thrown on.
template <class Step> void Logged(int line, Step step) {
  // The handlers run from the specific types to the catch-all, and each ends in a bare throw, so
  // the caller receives the original exception with its type intact. Calls can nest: a failed
  // conversion in DoPreCalcProcessing is logged there and again by Calculate, which wraps the
  // whole run.
  try {
    step();
  } catch (const char* text) {
    Log(line, text);
    throw;
  } catch (const CException& e) {
    // An exception without detail text is logged by its name.
    Log(line, e.data[0] ? e.data : e.name);
    throw;
  } catch (const std::exception& e) {
    Log(line, e.what());
    throw;
  } catch (...) {
    CLog::PrintHeader(".\\Source\\RFENGINE", line);
    CLog::Printf("Caught unknown exception\n");
    throw;
  }
}

}  // namespace

// The folder is used twice: at once for the plan and depletion tables in rrifData, and later for
// the engine that Run creates.
GRFEngineAdaptor::GRFEngineAdaptor(GRFDocument* doc, const std::string& folder)
    : IEngineAdaptor(LoadSymTable(""), doc), document(doc), rrifData(folder), ratesFolder(folder) {}

GRFEngineAdaptor::~GRFEngineAdaptor() = default;

// Copies the proposal into rrifInput, converting codes and dates on the way. Failure is reported
// only by an exception, never by a false result; what was filled before the throw stays in
// rrifInput until the next call resets it.
bool GRFEngineAdaptor::DoPreCalcProcessing() {
  Logged(240, [this] {
    GRFDocument& d = *document;
    GRFRec* rec = d.GetRF();
    if (!rec) throw "No proposal to calculate";
    // Every calculation starts from an empty plan: nothing of an earlier one stays.
    rrifInput = NRRIF::CRRIF();
    NRRIF::CRRIF& in = rrifInput;
    in.ownerName = d.PeekString(rfsym::ProposalTitle);
    in.ownerDOB = ToDate(d.PeekJulian(rfsym::OwnersBirthDate));
    in.isExistingPolicy = d.PeekInt(rfsym::ExistingPlan) != 0;
    // A new plan gets the fixed date 1 January 2000; isExistingPolicy, set just before, tells
    // whether the date means anything.
    in.contractDate = in.isExistingPolicy ? ToDate(d.PeekJulian(rfsym::DateOfTheExistingPlan)) : CJulian29(2000, 1, 1);
    const int product = d.PeekInt(rfsym::Product);
    in.product = GRFDocument::IsATermFund(product) ? 1 : 0;
    in.legislation = rfconvert::Jurisdiction(d.PeekInt(rfsym::Jurisdiction));
    in.fundSource = rfconvert::FundSource(d.PeekInt(rfsym::SourceOfFunds));
    in.plan = rfconvert::Plan(product);
    in.vuvedezaviduDate = ToDate(d.PeekJulian(rfsym::ZiruruvitionDate));
    DRecSet* details = rec->GetIncomeDetails();
    details->Rewind();
    // Each record writes the same fields, so with several income details the last one counts. With
    // none, the fields keep the values of a fresh CRRIF.
    while (details->Skip(1) && details->Valid()) {
      in.firstPaymentDate = ToDate(details->PeekJulian(rfsym::FirstPaymentDate));
      in.useSpouseAge = details->PeekInt(rfsym::SpousesAgeUsed) != 0;
      // Without the spouse's age in use, the birth date is a fixed 1 January 2000 and useSpouseAge
      // is false.
      in.spouseDOB = in.useSpouseAge ? ToDate(details->PeekJulian(rfsym::SpousesBirthDate)) : CJulian29(2000, 1, 1);
      in.isQualified = details->PeekInt(rfsym::QualifyingPlan) != 0;
      in.revenu = rfconvert::IncomeType(details->PeekInt(rfsym::IncomeType));
      in.depletion = rfconvert::WithdrawalOrder(details->PeekInt(rfsym::WithdrawalOrder));
      in.frequency = rfconvert::Frequency(details->PeekInt(rfsym::PaymentFrequency));
      in.levelAmount = details->PeekDouble(rfsym::FirstIncomeAmount);
      in.annualIndex = details->PeekDouble(rfsym::AnnualIndex);
      in.prorateMin = details->PeekInt(rfsym::ProratedMinimum) != 0;
    }
    in.taxClient = d.PeekDouble(rfsym::ClientsTaxRate);
    in.taxMin = d.PeekInt(rfsym::TaxOnTheMinimum) != 0;
    in.taxLegislation = rfconvert::Province(d.PeekInt(rfsym::ProvinceOfResidence));
    in.cansimRate = d.PeekDouble(rfsym::CANSIMRate);
    in.totalPremium = d.PeekDouble(rfsym::AmountInvested);
    DRecSet* funds = rec->GetFunds();
    const long count = funds->GetRecordCount();
    funds->Rewind();
    // Bounded by the count taken before the loop as well as by the record set's own end, so the
    // loop can't run past the number of funds found at the start.
    for (long i = 0; i < count && funds->Skip(1) && funds->Valid(); ++i) {
      NRRIF::CFund f;
      const int type = funds->PeekInt(rfsym::TypeOfFund);
      f.id = static_cast<int>(funds->GetId());
      f.name = funds->PeekString(rfsym::TypeOfFund);
      f.initialValue = RoundCent(funds->PeekDouble(rfsym::FundAmount));
      // The maturity starts at the plan's vuvedezaviduDate, which must therefore be filled before
      // this loop. Kinds 1 to 3 add a term to it, kind 4 replaces it with a typed date, and
      // another kind leaves it unchanged. From 15 March 2020, kind 2 with 18 months gives 15
      // September 2021.
      f.initialMaturity = in.vuvedezaviduDate;
      switch (funds->PeekInt(rfsym::InitialTermKind)) {
        case 1:
          // The years come from two different fields: a term product uses its initial term, the
          // others their guarantee term.
          f.initialMaturity.AddYMD(GRFDocument::IsATermFund(product) ? funds->PeekInt(rfsym::InitialTermInYears)
                                                                      : funds->PeekInt(rfsym::GuaranteeTermInYears),
                                   0, 0);
          break;
        case 2: f.initialMaturity.AddYMD(0, funds->PeekInt(rfsym::InitialTermInMonths), 0); break;
        case 3: f.initialMaturity.AddYMD(0, 0, funds->PeekInt(rfsym::InitialTermInDays)); break;
        case 4: f.initialMaturity = ToDate(funds->PeekJulian(rfsym::MaturityOfTheInitialTerm)); break;
        default: break;
      }
      const bool segregated = GRFDocument::IsASegregatedFund(product);
      // Segregated funds keep their rates in fields of their own; reading the common ones would
      // give the engine the wrong pair.
      f.initialRate = funds->PeekDouble(segregated ? rfsym::SegregatedFundInitialRate : rfsym::InitialRate);
      f.ultimateRate = funds->PeekDouble(segregated ? rfsym::SegregatedFundSubsequentRate : rfsym::SubsequentRate);
      switch (funds->PeekInt(rfsym::RenewalTermKind)) {
        // The renewal terms are stored as doubles and cut to whole units: 2.5 years becomes 2.
        // Only the unit chosen by the kind is set.
        case 1: f.termYears = static_cast<int>(funds->PeekDouble(rfsym::RenewalTermInYears)); break;
        case 2: f.termMonths = static_cast<int>(funds->PeekDouble(rfsym::RenewalTermInMonths)); break;
        case 3: f.termDays = static_cast<int>(funds->PeekDouble(rfsym::RenewalTermInDays)); break;
        default: break;
      }
      f.isDIA = GRFDocument::IsADIA(type);
      // Only a fund of type 1 that isn't a DIA keeps the renewal term read above. The others get
      // 99 years, with months and days cleared so that nothing is added to it. This has to follow
      // the switch, which would otherwise overwrite it.
      if (f.isDIA || type != 1) {
        f.termYears = 99;
        f.termMonths = 0;
        f.termDays = 0;
      }
      f.depletionOrder = rrifData.GetDepletionOrder(type);
      f.depletionRate = funds->PeekDouble(rfsym::ClientDesignedWithdrawalShare);
      in.funds.push_back(f);
    }
    in.annualMin = d.PeekDouble(rfsym::MinimumOfTheYear);
    in.annualMax = d.PeekDouble(rfsym::MaximumOfTheYear);
    in.annualUsedMin = d.PeekDouble(rfsym::MinimumUsedThisYear);
    in.currentPaymentOut = d.PeekDouble(rfsym::PaymentsOutOfTheYear);
    in.totalTransferIn = d.PeekDouble(rfsym::TransfersInSinceTheIssueDate);
    in.totalTransferOut = d.PeekDouble(rfsym::TransfersOutSinceTheIssueDate);
    in.currentGain = d.PeekDouble(rfsym::InvestmentIncomeOfTheYear);
  });
  return true;
}

// Runs the whole calculation and either returns true or throws.
bool GRFEngineAdaptor::Calculate() {
  try {
    Logged(301, [this] { Run(); });
  } catch (...) {
    // Never half rewritten: a failed calculation leaves the report sets empty.
    EmptyReportSets();
    // Rethrown after the sets are emptied, so the caller still learns the cause.
    throw;
  }
  return true;
}

// Runs one engine three times: as entered, then with a shift of -0.01 and of 0.01. The order
// matters, because the CANSIM rate, the early depletion and all reports but the two sensitivity
// tables are taken from the unshifted run while its events still exist.
void GRFEngineAdaptor::Run() {
  GRFRec* rec = document->GetRF();
  if (!rec) throw "No proposal to calculate";
  const std::string name = pln::PlainFileName(document->PeekString(rfsym::ProposalName));
  CAppConfig* config = CAppConfig::GetInstance();
  std::string data = config ? config->GetAppPath(CAppConfig::DATAPATH) : "";
  // With forward slashes throughout, the test for a closing separator below needs to look for one
  // character only.
  for (char& c : data)
    if (c == '\\') c = '/';
  const bool qa = document->PeekInt(allsym::UnattendedMode) != 0;
  // Has to come before the engine is constructed, since the engine is built from rrifInput.
  DoPreCalcProcessing();
  auto engine = std::make_unique<Crrifcalc>(rrifInput, ratesFolder);
  std::string qaFolder;
  if (qa) {
    // A separator is added only where one is needed: "C:/data" and "C:/data/" both give
    // "C:/data/qa/", and an empty path gives the relative folder "qa/".
    qaFolder = data + (data.empty() || data.back() == '/' ? "" : "/") + "qa/";
    std::error_code made;
    // The overload with an error code reports failure without throwing. A missing folder then
    // shows up as a log line about an unwritten file, and the proposal is still calculated.
    std::filesystem::create_directories(qaFolder, made);
    // Written before the first run, so the input is on disk even when the engine throws.
    if (!rrifInput.ExportXML(qaFolder + name + ".xml"))
      CLog::Printf("rrifforms: the quality-assurance file %s%s.xml was not written\n", qaFolder.c_str(), name.c_str());
  }
  engine->Calc(0.0);
  // Read before the shifted runs, for WriteVariables.
  baseCansimRate = engine->effectiveCansimRate;
  if (qa && !engine->ExportCSV(qaFolder + name + ".csv"))
    CLog::Printf("rrifforms: the quality-assurance file %s%s.csv was not written\n", qaFolder.c_str(), name.c_str());
  // From here to ClearResults the events are condensed into rows that hold plain values, so the
  // rows don't depend on the events afterwards. The scan must precede WriteIndicators and
  // WriteVariables, which report what it finds.
  EarlyDepletionScan(engine->results);
  const std::vector<CYearRow> base = YearRows(engine->results);
  const std::vector<CFundYearRow> funds = FundYearRows(engine->results);
  const std::vector<CMaturityRow> maturities = MaturityRows(engine->results);
  WriteYearRows(base, rec->GetRF_TableOfValuesClientSelectedReports(), rfsym::TableOfValues);
  WriteFundRows(funds, false, rec->GetRF_TableOfValuesForFundAsOfDec31s(), rfsym::FundValuesAtDecember31);
  WriteFundRows(funds, true, rec->GetRF_TableOfValuesForFundAnnualIncomes(), rfsym::FundWithdrawalsOfTheYear);
  WriteMaturityRows(maturities);
  WriteIndicators();
  WriteVariables();
  // The base results must all have been written by now; each shifted run starts from an empty
  // event list.
  engine->ClearResults();
  engine->Calc(-0.01);
  WriteYearRows(YearRows(engine->results), rec->GetRF_TableOfValuesSensitivityMinusReports(),
                rfsym::TableOfValuesAtOnePointLess);
  engine->ClearResults();
  engine->Calc(0.01);
  WriteYearRows(YearRows(engine->results), rec->GetRF_TableOfValuesSensitivityPlusReports(),
                rfsym::TableOfValuesAtOnePointMore);
  // Reached only when every set has been written; a failed run leaves the calculation time as it
  // was.
  document->UpdateCalcTime();
}

// Finds the first early depletion in event order. The result is reset first, so a proposal without
// one doesn't show that of the run before. The fund is numbered from 1 and 0 means none: a flag on
// the third fund detail (k = 2) gives fund 3.
void GRFEngineAdaptor::EarlyDepletionScan(const std::vector<CEvent*>& events) {
  earlyDepletionFound = false;
  earlyDepletionFund = 0;
  earlyDepletionDate = CJulian29(2000, 1, 1);
  for (const CEvent* e : events)
    for (size_t k = 0; k < e->fundDetails.size(); ++k)
      if (e->fundDetails[k]->isEarlyDepletion) {
        earlyDepletionFound = true;
        earlyDepletionDate = e->date;
        earlyDepletionFund = static_cast<int>(k) + 1;
        return;
      }
}

// ---- Rows

std::vector<int> GRFEngineAdaptor::SelectRows(int n) {
  // Keeps the first 15 rows, the last 5 and, between them, those whose index is a multiple of 5.
  // Of 40 rows it keeps 0 to 14, then 15, 20, 25, 30, then 35 to 39, 24 in all; up to 20 rows
  // nothing is dropped.
  std::vector<int> rows;
  for (int i = 0; i < n; ++i)
    if (i < 15 || (i % 5 == 0 && i < n - 5) || i >= n - 5) rows.push_back(i);
  return rows;
}

// Condenses the events to one row per year-end, plus one for the last event.
std::vector<CYearRow> GRFEngineAdaptor::YearRows(const std::vector<CEvent*>& events) {
  std::vector<CYearRow> rows;
  const CEvent* payment = events.empty() ? nullptr : events.front();
  double cumulative = 0;
  for (size_t i = 0; i < events.size(); ++i) {
    const CEvent* e = events[i];
    // Remembers the payment whose gross and net the row shows. While it is still the opening
    // event, the next payment replaces it; after that only a payment of another year does. With an
    // opening event that isn't a payment, then payments in March and June 2021 and January 2022,
    // the 2021 row shows March and the 2022 row January.
    if (e->isPayment && (payment == events.front() || e->date.GetYear() != payment->date.GetYear())) payment = e;
    // The last event gets a row even when it isn't a year-end, so a projection ending in mid-year
    // keeps its final values. The payment has to be updated before this skip, as payments can fall
    // on events that produce no row.
    if (!e->isEOY && i + 1 != events.size()) continue;
    CYearRow r;
    r.year = e->date.GetYear();
    r.age = e->age;
    r.gain = e->gain;
    r.annualGain = e->annualGain;
    r.minimum = e->minimum;
    r.maximum = e->maximum;
    r.annualGross = e->annualGross;
    // Added once per row, after the skip, so events within a year don't enter the sum: rows of
    // 12,000 and 12,500 give 12,000 and then 24,500.
    cumulative += e->annualGross;
    r.cumulativeGross = cumulative;
    r.paymentGross = payment ? payment->paymentGross : 0.0;
    r.paymentNet = payment ? payment->paymentNet : 0.0;
    r.valAftPay = e->valAftPay;
    rows.push_back(r);
  }
  return rows;
}

// Chooses its events by the same test as YearRows, so the two tables have the same years in the
// same order. Change both together.
std::vector<CFundYearRow> GRFEngineAdaptor::FundYearRows(const std::vector<CEvent*>& events) {
  std::vector<CFundYearRow> rows;
  for (size_t i = 0; i < events.size(); ++i) {
    const CEvent* e = events[i];
    if (!e->isEOY && i + 1 != events.size()) continue;
    CFundYearRow r;
    r.year = e->date.GetYear();
    for (const CFundDetail* f : e->fundDetails) {
      r.values.push_back(f->valAftPay);
      r.valueTotal += f->valAftPay;
      r.withdrawals.push_back(f->annualPayment);
      r.withdrawalTotal += f->annualPayment;
    }
    rows.push_back(std::move(r));
  }
  return rows;
}

// One row per maturity event, with an entry for every fund so that positions still match the
// funds.
std::vector<CMaturityRow> GRFEngineAdaptor::MaturityRows(const std::vector<CEvent*>& events) {
  std::vector<CMaturityRow> rows;
  for (const CEvent* e : events) {
    if (!e->isMaturity) continue;
    CMaturityRow r;
    r.date = e->date;
    for (const CFundDetail* f : e->fundDetails) {
      const bool renewed = f->previousMaturity == e->date;
      // -1 marks a fund that didn't mature on this date and is left out of the total. With funds
      // worth 5,000 and 8,000 of which only the second matured, the row holds -1 and 8,000 and its
      // total is 8,000.
      r.values.push_back(renewed ? f->valAftPay : -1.0);
      if (renewed) r.total += f->valAftPay;
    }
    rows.push_back(std::move(r));
  }
  return rows;
}

// ---- Report sets

int GRFEngineAdaptor::FundCount() {
  // Without a proposal record the count is 0, which the writers treat as no fund columns.
  GRFRec* rec = document->GetRF();
  return rec ? static_cast<int>(rec->GetFunds()->GetRecordCount()) : 0;
}

// Writes one table of values, as a single record whose fields are whole columns; Run calls it for
// each of the three runs with a different set and symbol.
void GRFEngineAdaptor::WriteYearRows(const std::vector<CYearRow>& rows, DRecSet* set, int symbol) {
  const std::vector<int> chosen = SelectRows(static_cast<int>(rows.size()));
  VectorOf year, age, gain, annualGain, minimum, maximum, annualGross, cumulative, gross, net, value;
  int k = 0;
  // i is the row's place in the full projection, k its place in the report. They part once rows
  // are skipped: of 40 rows, row 20 goes to position 16. The vectors are filled by k so that they
  // have no holes.
  for (int i : chosen) {
    const CYearRow& r = rows[static_cast<size_t>(i)];
    year.Set(k, r.year);
    age.Set(k, r.age);
    gain.Set(k, r.gain);
    annualGain.Set(k, r.annualGain);
    minimum.Set(k, r.minimum);
    maximum.Set(k, r.maximum);
    annualGross.Set(k, r.annualGross);
    cumulative.Set(k, r.cumulativeGross);
    gross.Set(k, r.paymentGross);
    net.Set(k, r.paymentNet);
    value.Set(k, r.valAftPay);
    ++k;
  }
  const CPlanInfo plan = rrifData.GetPlanInfo(static_cast<NRRIF::ELegislation>(rrifInput.legislation),
                                              static_cast<NRRIF::EPlan>(rrifInput.plan));
  // The old record is removed first, so the set holds exactly one after the Append.
  set->Zap();
  set->Append();
  set->PokeInt(rfsym::RowsWritten, k);
  set->PokeVector(rfsym::Year, year.Get());
  set->PokeVector(rfsym::Age, age.Get());
  set->PokeVector(rfsym::Gain, gain.Get());
  set->PokeVector(rfsym::AnnualGain, annualGain.Get());
  set->PokeVector(rfsym::Minimum, minimum.Get());
  set->PokeVector(rfsym::Maximum, maximum.Get());
  set->PokeVector(rfsym::GrossPaymentOfTheYear, annualGross.Get());
  set->PokeVector(rfsym::CumulativeGross, cumulative.Get());
  set->PokeVector(rfsym::GrossPayment, gross.Get());
  set->PokeVector(rfsym::NetPayment, net.Get());
  set->PokeVector(rfsym::ValueAfterPayment, value.Get());
  for (int flag : {rfsym::Column19932Shown, rfsym::Column19933Shown, rfsym::Column19975Shown, rfsym::Column19935Shown,
                   rfsym::Column19937Shown, rfsym::Column19938Shown, rfsym::Column19939Shown, rfsym::Column19940Shown,
                   rfsym::Column19941Shown})
    set->PokeInt(flag, 1);
  set->PokeInt(rfsym::Column19934Shown, 0);
  // The maximum column is the only one that depends on the plan; its values are written either way
  // and only the flag differs.
  set->PokeInt(rfsym::Column19936Shown, plan.showMax ? 1 : 0);
  set->Flush();
  document->PokeDataManager(symbol, set);
}

// Serves both fund tables: the flag selects year-end values or the year's withdrawals, and the
// layout stays the same.
void GRFEngineAdaptor::WriteFundRows(const std::vector<CFundYearRow>& rows, bool withdrawals, DRecSet* set,
                                     int symbol) {
  static const int fundVectors[7] = {rfsym::Fund1, rfsym::Fund2, rfsym::Fund3, rfsym::Fund4,
                                     rfsym::Fund5, rfsym::Fund6, rfsym::Fund7};
  static const int fundFlags[7] = {rfsym::Column19959Shown, rfsym::Column19960Shown, rfsym::Column19961Shown,
                                   rfsym::Column19962Shown, rfsym::Column19963Shown, rfsym::Column19964Shown,
                                   rfsym::Column19965Shown};
  const int funds = FundCount();
  // The report has seven fund columns. With no fund or more than seven, none is written and all
  // seven flags are 0, but the years and the total still are.
  const bool perFund = funds >= 1 && funds <= 7;
  const std::vector<int> chosen = SelectRows(static_cast<int>(rows.size()));
  VectorOf years, total;
  VectorOf each[7];
  int k = 0;
  for (int i : chosen) {
    const CFundYearRow& r = rows[static_cast<size_t>(i)];
    years.Set(k, r.year);
    total.Set(k, withdrawals ? r.withdrawalTotal : r.valueTotal);
    const std::vector<double>& values = withdrawals ? r.withdrawals : r.values;
    // Also stops at the row's own length, so a row with fewer entries than the proposal has funds
    // isn't read past its end.
    for (int f = 0; perFund && f < funds && f < static_cast<int>(values.size()); ++f)
      each[f].Set(k, values[static_cast<size_t>(f)]);
    ++k;
  }
  set->Zap();
  set->Append();
  set->PokeVector(rfsym::Year_19950, years.Get());
  for (int f = 0; perFund && f < funds; ++f) set->PokeVector(fundVectors[f], each[f].Get());
  set->PokeVector(rfsym::Total, total.Get());
  set->PokeInt(rfsym::RowsWritten_19966, k);
  for (int f = 0; f < 7; ++f) set->PokeInt(fundFlags[f], perFund && f < funds ? 1 : 0);
  set->Flush();
  document->PokeDataManager(symbol, set);
}

// Here each maturity is a record of its own, unlike the tables above, and the column flags go into
// a separate set with one record.
void GRFEngineAdaptor::WriteMaturityRows(const std::vector<CMaturityRow>& rows) {
  static const int fundValues[7] = {rfsym::Fund1_19978, rfsym::Fund2_19979, rfsym::Fund3_19980, rfsym::Fund4_19981,
                                    rfsym::Fund5_19982, rfsym::Fund6_19983, rfsym::Fund7_19984};
  static const int fundFlags[7] = {rfsym::FundColumn19986Shown, rfsym::FundColumn19987Shown,
                                   rfsym::FundColumn19988Shown, rfsym::FundColumn19989Shown,
                                   rfsym::FundColumn19990Shown, rfsym::FundColumn19991Shown,
                                   rfsym::FundColumn19992Shown};
  GRFRec* rec = document->GetRF();
  const int funds = FundCount();
  DRecSet* set = rec->GetRF_TOVMaturityValuesForEachFund();
  set->Zap();
  for (const CMaturityRow& r : rows) {
    set->Append();
    set->PokeLong(rfsym::MaturityDate, ToJulian(r.date));
    // Columns beyond the proposal's funds get 0, whereas a fund that didn't mature on the date
    // keeps its -1, so the two cases stay distinct.
    for (int k = 0; k < 7; ++k)
      set->PokeDouble(fundValues[k], k < funds && k < static_cast<int>(r.values.size()) ? r.values[static_cast<size_t>(k)]
                                                                                       : 0.0);
    set->PokeDouble(rfsym::Total_19985, r.total);
    set->Flush();
  }
  document->PokeDataManager(rfsym::MaturityValuesOfEachFund, set);
  DRecSet* flags = rec->GetRF_TOVMaturityValuesReportIndicators();
  flags->Zap();
  flags->Append();
  // Follows the rule of WriteFundRows: beyond seven funds no column is shown, although the records
  // above hold the first seven values.
  for (int k = 0; k < 7; ++k) flags->PokeInt(fundFlags[k], funds >= 1 && funds <= 7 && k < funds ? 1 : 0);
  // The number of maturities lets a reader of the indicators see an empty table without opening
  // it.
  flags->PokeInt(rfsym::MaturityRows, static_cast<int>(rows.size()));
  flags->Flush();
  document->PokeDataManager(rfsym::MaturityTableIndicators, flags);
}

// Takes the flags from the proposal itself, except the early depletion, which needs
// EarlyDepletionScan to have run.
void GRFEngineAdaptor::WriteIndicators() {
  GRFDocument& d = *document;
  const bool existing = d.PeekInt(rfsym::ExistingPlan) != 0;
  const int source = d.PeekInt(rfsym::SourceOfFunds);
  const bool lrif = GRFDocument::IsALRIF(d.PeekInt(rfsym::Product));
  DRecSet* set = d.GetRF()->GetRF_IndicatorsForReportsReports();
  set->Zap();
  set->Append();
  // The value is 2 or 0, not 1, and needs both an existing plan and a payout source.
  set->PokeInt(rfsym::ExistingPlanPaidOut, existing && GRFDocument::IsAPayout(source) ? 2 : 0);
  set->PokeInt(rfsym::ExistingPlan_19967, existing ? 1 : 0);
  set->PokeInt(rfsym::MaximumOfTheYearsStatement, d.isMaxYearClientStatement());
  set->PokeInt(rfsym::ExistingPlanSecond, existing ? 1 : 0);
  set->PokeInt(rfsym::ExistingLRIF, existing && lrif ? 1 : 0);
  set->PokeInt(rfsym::ExistingLRIFSecond, existing && lrif ? 1 : 0);
  set->PokeInt(rfsym::InvestmentIncomeOfTheYear_19973, d.isInvestementIncomeDuringYear());
  set->PokeInt(rfsym::EarlyDepletionFound, earlyDepletionFound ? 1 : 0);
  set->Flush();
  d.PokeDataManager(rfsym::ReportIndicators, set);
}

// Relies on rrifInput, baseCansimRate and the depletion fields, so it must follow the unshifted
// run.
void GRFEngineAdaptor::WriteVariables() {
  GRFDocument& d = *document;
  const CPlanInfo plan = rrifData.GetPlanInfo(static_cast<NRRIF::ELegislation>(rrifInput.legislation),
                                              static_cast<NRRIF::EPlan>(rrifInput.plan));
  const int product = d.PeekInt(rfsym::Product);
  const int source = d.PeekInt(rfsym::SourceOfFunds);
  // Under ELeg_PBSA two sources are shown under codes of their own. The test uses the engine's
  // codes: the proposal's source 4 converts to 5 and is shown as 100, source 6 converts to 2 and
  // is shown as 101. Any other source keeps its code.
  int shownSource = source;
  if (rrifInput.legislation == NRRIF::ELeg_PBSA)
    shownSource = rrifInput.fundSource == 5 ? 100 : rrifInput.fundSource == 2 ? 101 : source;
  DRecSet* set = d.GetRF()->GetRF_VariablesForReportsReports();
  set->Zap();
  set->Append();
  set->PokeInt(rfsym::CANSIMUsed, plan.cansim != ECAN_None ? 1 : 0);
  set->PokeInt(rfsym::CANSIMMode, plan.cansim);
  set->PokeDouble(rfsym::CANSIMRateOfTheRun, baseCansimRate);
  set->PokeInt(rfsym::Jurisdiction_19945, d.PeekInt(rfsym::Jurisdiction));
  set->PokeInt(rfsym::SourceOfFunds_19946, shownSource);
  set->PokeInt(rfsym::TermProduct, GRFDocument::IsATermFund(product) ? 1 : 0);
  set->PokeInt(rfsym::SegregatedProduct, GRFDocument::IsASegregatedFund(product) ? 1 : 0);
  set->PokeInt(rfsym::IndexedIncome, d.PeekInt(rfsym::IncomeType) == 4 ? 1 : 0);
  set->PokeInt(rfsym::FundDepletedEarly, earlyDepletionFund);
  // Without an early depletion this is the scan's 1 January 2000, a valid date, so only a fund
  // number other than 0 shows that the date applies.
  set->PokeLong(rfsym::DateOfTheEarlyDepletion, ToJulian(earlyDepletionDate));
  set->Flush();
  d.PokeDataManager(rfsym::ReportVariables, set);
}

// Runs while an exception is being handled, possibly the one for a missing proposal, so it accepts
// a missing record and returns.
void GRFEngineAdaptor::EmptyReportSets() {
  GRFRec* rec = document ? document->GetRF() : nullptr;
  if (!rec) return;
  // These nine are the sets Run fills; a new report set has to be added here too, or a failed
  // calculation would leave its old rows.
  for (DRecSet* set : {rec->GetRF_TableOfValuesClientSelectedReports(), rec->GetRF_TableOfValuesSensitivityMinusReports(),
                       rec->GetRF_TableOfValuesSensitivityPlusReports(), rec->GetRF_TableOfValuesForFundAsOfDec31s(),
                       rec->GetRF_TableOfValuesForFundAnnualIncomes(), rec->GetRF_TOVMaturityValuesForEachFund(),
                       rec->GetRF_TOVMaturityValuesReportIndicators(), rec->GetRF_IndicatorsForReportsReports(),
                       rec->GetRF_VariablesForReportsReports()})
    set->Zap();
}
