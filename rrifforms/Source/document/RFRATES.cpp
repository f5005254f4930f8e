// The funds' rates: proposed from the rate tables of the day, their bounds, the policy's average rates, the
// CANSIM rate of a LIF and the stamps of the rate file the proposal's rates come from.
#include <cmath>
#include <cstdint>

#include "Dates.h"
#include "Log.h"
#include "RFDOCUM.h"
#include "allsym.h"
#include "rfsym.h"
#include "rftc.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GRates.h"
#include "sharedforms/GSession.h"
#include "sharedforms/GTool.h"

namespace {

// InitializeRates asks for the first table for term funds and for the second for other products;
// the second leads to the funds' own tables.
constexpr int kTermTable = 87, kOtherTable = 88;
constexpr double kNoTableRate = 0.07;  // a fund with no rate table of its own
constexpr const char* kFamily = "VK";
constexpr int kKind = 5;

}  // namespace

// The tables hold percentages and the proposal holds fractions, so each value read is multiplied
// by 0.01: 4.25 becomes 0.0425. Without rate tables the result is 0.
double GRFDocument::GetMostCurrentRate(double amount, int months, int days, int table, int fundCode,
                                       int rateClassCode, bool withAdjustment) {
  GRatesTableList* rates = RatesTables();
  if (!rates) return 0.0;
  double r = 0.0;
  // Callers pass the fund type plus 4, so code 7 is fund type 3 again here. Type 0 has no table of
  // its own and takes the base rate below.
  const int fundType = fundCode - 4;
  if (table == kOtherTable && fundType != 0) {
    // The plan data files the fund's table under its administration code; a fund type the plan data does not
    // list has none, and takes the rate of a fund without a table.
    std::string code;
    // Both handlers leave the code empty, so a fund type that is not listed ends in the fixed rate
    // and the dialog or list being filled can go on.
    try {
      code = m_pPlanData ? m_pPlanData->GetLedvarCode(fundType) : std::string();
    } catch (const char* text) {
      CLog::Printf("rrifforms: fund type %d: %s; the rate %.2f is used\n", fundType, text, kNoTableRate);
    } catch (...) {
      CLog::Printf("rrifforms: fund type %d has no plan data; the rate %.2f is used\n", fundType, kNoTableRate);
    }
    GRateTable* own = code.empty() ? nullptr : rates->FindTable(code);
    r = own ? own->GetRate(amount, months, days) * 0.01 : kNoTableRate;
  } else {
    r = rates->GetBaseRate(amount, months, days, kKind, kFamily, table, fundCode, 0.0) * 0.01;
  }
  if (withAdjustment) r += rates->GetAjustment(amount, months, days, kKind, kFamily, table, 0, rateClassCode) * 0.01;
  // A negative adjustment can exceed the base: 0.01 with -0.015 would give -0.005, and 0 is
  // returned.
  return r < 0.0 ? 0.0 : r;
}

void GRFDocument::InitializeRates(IRFDialog* dlg, DRecSet* set) {
  // The fund's fields are read from the record set if given, else from the dialog's data, else
  // from the document. Product, amount invested and rate class belong to the whole proposal and
  // come from the document in every case.
  DDataManager* source = set ? static_cast<DDataManager*>(set)
                             : (dlg && dlg->GetDialogData() ? dlg->GetDialogData() : static_cast<DDataManager*>(this));
  const int product = PeekInt(rfsym::Product);
  int years = 0, months = 0, days = 0, renewYears = 0, renewMonths = 0, renewDays = 0;
  double a = 0.0, c = 0.0;
  if (IsATermFund(product)) {
    // Only the field of the chosen term kind is read; the others stay 0, so a value left over from
    // another kind has no effect.
    switch (source->PeekInt(rfsym::InitialTermKind)) {
      case 1: years = source->PeekInt(rfsym::InitialTermInYears); break;
      case 2: months = source->PeekInt(rfsym::InitialTermInMonths); break;
      case 3: days = source->PeekInt(rfsym::InitialTermInDays); break;
      case 4: {
        const LONG maturity = source->PeekJulian(rfsym::MaturityOfTheInitialTerm);
        const CYearMonthDay d = convertDateToYYMMDD(maturity);
        if (d.year <= 0) {
          const LONG start = PeekJulian(rfsym::ZiruruvitionDate);
          days = maturity != TJulian::NoDate && start != TJulian::NoDate ? static_cast<int>(maturity - start) : 0;
        } else {
          months = d.year * 12 + (d.month > 0 ? d.month : 0);
        }
        if (days < 0) days = 0;
        break;
      }
      default: break;
    }
    switch (source->PeekInt(rfsym::RenewalTermKind)) {
      case 1: renewYears = source->PeekInt(rfsym::RenewalTermInYears); break;
      case 2: renewMonths = source->PeekInt(rfsym::RenewalTermInMonths); break;
      case 3: renewDays = source->PeekInt(rfsym::RenewalTermInDays); break;
      default: break;
    }
    a = source->PeekDouble(rfsym::InitialRate);
    c = source->PeekDouble(rfsym::SubsequentRate);
  } else if (IsASegregatedFund(product)) {
    years = source->PeekInt(rfsym::GuaranteeTermInYears);
  }
  // For a product that is neither a term nor a segregated fund no rate is looked up, and these
  // reference rates go back unchanged through Init_Low_High_Rates.
  double newInitial = source->PeekDouble(rfsym::ReferenceInitialRate);
  double newSubsequent = source->PeekDouble(rfsym::ReferenceSubsequentRate);
  const double amount = PeekDouble(rfsym::AmountInvested);
  // Years are turned into months for the tables: a term of 2 years asks for 24 months. The renewal
  // term is converted in the call below.
  months += years * 12;
  const int table = IsATermFund(product) ? kTermTable : kOtherTable;
  const int fundType = source->PeekInt(rfsym::TypeOfFund);
  const int fundCode = fundType + 4, rateClassCode = PeekInt(rfsym::RateClass) + 4;
  const bool withAdjustment = IsATermFund(product) && !IsADIA(fundType);
  if (IsATermFund(product)) {
    newInitial = GetMostCurrentRate(amount, months, days, table, fundCode, rateClassCode, withAdjustment);
    newSubsequent = GetMostCurrentRate(amount, renewMonths + renewYears * 12, renewDays, table, fundCode,
                                       rateClassCode, withAdjustment);
    UpdateRatesForFund(dlg, set, a, newInitial, c, newSubsequent, rfsym::InitialRate, rfsym::SubsequentRate);
  } else if (IsASegregatedFund(product)) {
    // A segregated fund has one guarantee term, so a single rate serves as both the initial and
    // the subsequent one, without adjustment.
    newInitial = newSubsequent = GetMostCurrentRate(amount, years * 12, 0, table, fundCode, rateClassCode, false);
    UpdateRatesForFund(dlg, set, 0.0, newInitial, 0.0, newSubsequent, rfsym::SegregatedFundInitialRate, rfsym::SegregatedFundSubsequentRate);
  }
  // The bounds are set from the rates just found, not from the ones the fund held before, so this
  // has to come last.
  Init_Low_High_Rates(dlg, newInitial, newSubsequent);
}

void GRFDocument::UpdateRatesForFund(IRFDialog* dlg, DRecSet* set, double, double newInitial, double oldSubsequent,
                                     double newSubsequent, int initialId, int subsequentId) {
  // The target follows the same order of choice as the source in InitializeRates. A value written
  // to the record set does not reach the screen by itself, so the dialog's control is refreshed
  // too.
  auto write = [&](int id, double value) {
    if (set) {
      set->PokeDouble(id, value);
      if (dlg) dlg->TransferToControl(id);
    } else if (dlg) {
      dlg->PokeDouble(id, value);
    } else {
      PokeDouble(id, value);
    }
  };
  write(initialId, newInitial);
  // The initial rate is written every time, the subsequent one only when it differs from the old
  // value. For a segregated fund the old value is given as 0.
  if (newSubsequent != oldSubsequent) write(subsequentId, newSubsequent);
}

void GRFDocument::Init_Low_High_Rates(IRFDialog* dlg, double initial, double subsequent, int) {
  Write(dlg, rfsym::ReferenceInitialRate, initial);
  Write(dlg, rfsym::LowestInitialRate, GetMinRate(initial));
  Write(dlg, rfsym::HighestInitialRate, GetMaxRate(initial));
  Write(dlg, rfsym::ReferenceSubsequentRate, subsequent);
  Write(dlg, rfsym::LowestSubsequentRate, GetMinRate(subsequent));
  Write(dlg, rfsym::HighestSubsequentRate, GetMaxRate(subsequent));
}

double GRFDocument::GetMinRate(double rate) {
  const int product = PeekInt(rfsym::Product);
  if (!IsATermFund(product) && !IsASegregatedFund(product)) return 0.0;
  const double low = rate - 0.02;
  // The lower bound is two points under the rate, held between 0 and 0.02: a rate of 0.03 gives
  // 0.01, 0.015 gives 0 and 0.05 gives 0.02.
  return low < 0.0 ? 0.0 : low > 0.02 ? 0.02 : low;
}

double GRFDocument::GetMaxRate(double rate) {
  const int product = PeekInt(rfsym::Product);
  // The upper bound is twice the rate, so 0.04 allows up to 0.08.
  return IsATermFund(product) || IsASegregatedFund(product) ? 2.0 * rate : 0.0;
}

// Besides returning the sum, this refreshes the policy's average rates. The weighted sums are
// built only when averaging is on; otherwise the averages are set to 0.
double GRFDocument::GetTotalFundAmount() {
  GRFRec* rec = GetRF();
  if (!rec) return 0.0;
  const bool averaging = PeekInt(rfsym::RatesAveraged) != 0;
  double sum = 0.0, weightedInitial = 0.0, weightedSubsequent = 0.0;
  DRecSet* funds = rec->GetFunds();
  // The fund rules read the current fund: the list is put back where it was.
  const bool wasValid = funds->Valid();
  const long keep = funds->GetIndex();
  funds->Rewind();
  // The list starts before its first fund, so each round steps forward before it reads.
  while (funds->Skip(1) && funds->Valid()) {
    const double amount = funds->PeekDouble(rfsym::FundAmount);
    sum += amount;
    if (averaging) {
      weightedInitial += amount * funds->PeekDouble(rfsym::InitialRate);
      weightedSubsequent += amount * funds->PeekDouble(rfsym::SubsequentRate);
    }
  }
  if (wasValid) funds->Goto(keep);
  else funds->Rewind();
  SetPolicyAverageRates(sum, weightedInitial, weightedSubsequent);
  return sum;
}

void GRFDocument::SetPolicyAverageRates(double total, double weightedInitial, double weightedSubsequent) {
  if (PeekInt(rfsym::RatesAveraged) != 0 && total > 0.0) {
    // The averages are weighted by amount and rounded to five decimals. With 100 at 0.05 and 200
    // at 0.06 the weighted sum is 17, and 17 / 300 is stored as 0.05667. The total above 0 in the
    // condition keeps the division defined.
    PokeDouble(rfsym::AverageInitialRate, std::floor(weightedInitial / total * 100000.0 + 0.500001) / 100000.0);
    PokeDouble(rfsym::AverageSubsequentRate, std::floor(weightedSubsequent / total * 100000.0 + 0.500001) / 100000.0);
  } else {
    PokeDouble(rfsym::AverageInitialRate, 0.0);
    PokeDouble(rfsym::AverageSubsequentRate, 0.0);
  }
}

void GRFDocument::GetCanSimRate() {
  if (!IsALIF(PeekInt(rfsym::Product))) return;
  GRatesTableList* rates = RatesTables();
  const double c = rates ? rates->GetCansim(PeekInt(rfsym::Jurisdiction)) * 0.01 : 0.0;
  // The rate follows the table only while it still equals the one last read. If both were 0.04 and
  // the table now gives 0.045, both become 0.045; a rate changed to 0.05 stays. The comparison
  // must come before the last read rate is overwritten.
  if (PeekDouble(rfsym::CANSIMRate) == PeekDouble(rfsym::CANSIMRateLastRead)) PokeDouble(rfsym::CANSIMRate, c);
  PokeDouble(rfsym::CANSIMRateLastRead, c);
}

double GRFDocument::ClientDesignedSharesTotal() {
  GRFRec* rec = GetRF();
  DRecSet* funds = rec ? rec->GetFunds() : nullptr;
  if (!funds) return 0.0;
  // An index of -1 records that the list stood on no fund, and then no position is put back.
  const long keep = funds->Valid() ? funds->GetIndex() : -1;
  double total = 0.0;
  for (bool more = funds->GoTop(); more && funds->Valid(); more = funds->Skip(1))
    total += funds->PeekDouble(rfsym::ClientDesignedWithdrawalShare);
  if (keep >= 0) funds->Goto(keep);
  return total;
}

bool GRFDocument::PaysClientDesignedShares() {
  GRFRec* rec = GetRF();
  DRecSet* details = rec ? rec->GetIncomeDetails() : nullptr;
  // The withdrawal order is taken from the first income detail, on which the list is left
  // standing; an empty list gives false.
  return details && details->GoTop() && details->Valid() &&
         details->PeekInt(rfsym::WithdrawalOrder) == rftc::RFWITHDRAWALORDERS::ClientDesigned;
}

// ---- Rate stamps

bool GRFDocument::UpdateDateRates() {
  // Date and stamp are copied together, because IsRateValid compares both. The time of calculation
  // moves only while the quotation status still allows changes.
  PokeJulian(rfsym::DateOfTheProposalsRates, PeekJulian(allsym::DateOfTheCurrentRates));
  std::string stamp = PeekString(allsym::StampOfTheCurrentRates);
  PokeString(rfsym::StampOfTheProposalsRates, stamp);
  if (IsQuotationPendingRejected()) UpdateCalcTime();
  return true;
}

void GRFDocument::UpdateCalcTime() {
  PokeJulian(rfsym::RatesLastUpdatedOn, TJulian(GetSystemJulian()));
  std::string now = GTool::GetSystemTimeString();
  PokeString(rfsym::RatesLastUpdatedAt, now);
}

bool GRFDocument::IsRateValid() {
  GSessionInfo* info = m_pSession ? m_pSession->GetSessionInfo() : nullptr;
  GControlDocument* control = info ? info->m_pControlDocument : nullptr;
  // The proposal must carry the same date and stamp as the current rates, and the control document
  // must also find those rates valid. Without a control document the answer is false.
  return PeekJulian(rfsym::DateOfTheProposalsRates) == PeekJulian(allsym::DateOfTheCurrentRates) &&
         PeekString(rfsym::StampOfTheProposalsRates) == PeekString(allsym::StampOfTheCurrentRates) && control && control->IsRateValid() != 0;
}

bool GRFDocument::IsCommonRateNewer() {
  // Date and stamp are packed into one number each, so a single comparison orders them. Equal
  // stamps are not newer.
  const int64_t own = GRateTools::FillDateStruct(PeekJulian(rfsym::DateOfTheProposalsRates), PeekString(rfsym::StampOfTheProposalsRates), 0.0);
  const int64_t common = GRateTools::FillDateStruct(PeekJulian(allsym::DateOfTheCurrentRates), PeekString(allsym::StampOfTheCurrentRates), 0.0);
  return own < common;
}

bool GRFDocument::ShouldUpdateRates() { return PeekInt(rfsym::ProposalLocked) == 0; }

// Status 0, 3 or 4 lets StampVersions(false) and UpdateDateRates renew what they stamp; any other
// status leaves the versions and the calculation time alone.
bool GRFDocument::IsQuotationPendingRejected() {
  const int status = PeekInt(rfsym::QuotationStatus);
  return status == 0 || status == 3 || status == 4;
}
