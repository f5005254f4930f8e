// The AQI conversions that do more than pick one value: the lives and joint lives into the five life slots, the
// integration start dates, the guarantees and the 99 yearly amounts.
#include <cstdio>
#include <string>

#include "DLocale.h"
#include "DSymTable.h"
#include "Dates.h"
#include "Log.h"
#include "QuoteIds.h"
#include "SegmentAqi.h"
#include "Vector.h"
#include "ansym.h"

namespace {

// The yearly list holds 99 amounts of 12 characters, 1188 in all, which is the width of field 121
// in the AQI table; the two have to change together.
constexpr int kYearlyPlaces = 99;
constexpr const char* kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// A Julian day of zero or below counts as no date.
bool IsDate(long day) { return day > 0; }

}  // namespace

// Picks the record to read a symbol from: the current life when its symbol table has the symbol,
// else the proposal, but for the first life alone. A later life without the symbol gives null, so
// callers check the result.
DDataManager* CSegmentAqi::LifeSource(int symbol, bool firstLife) {
  DRecSet* life = Current(CANPropMngr::kLives);
  DSymTable* table = life ? life->GetSymTable() : nullptr;
  if (table && table->Lookup(symbol)) return life;
  // The annuitant's own fields (dates of birth, the joint flag) are the proposal's: they belong to the first life.
  return firstLife ? Proposal() : nullptr;
}

// Writes one row for one life or joint life. The slot is not the group number g: it is kept in
// Lives() between calls and moves on at the LifeNumberMark row, so that row has to be converted
// before the others of the same life.
bool CSegmentAqi::ConvertLife(int row, int symbol, char* text, int g, bool joint) {
  LivesState& lives = Lives();
  if (symbol == qlid::LifeNumberMark) {
    if (g == 1 && !joint) {
      lives.life = 1;
      lives.slot = 1;
    } else {
      // A joint life takes a slot of its own but keeps the number of its life. With a joint life
      // on life 1, slot 1 holds life 1, slot 2 its joint life, again numbered 1, and slot 3 holds
      // life 2.
      if (!lives.jointPending) ++lives.life;
      ++lives.slot;
    }
  }
  const int slot = lives.slot;
  DDataManager* life = LifeSource(symbol, lives.life == 1);
  switch (symbol) {
    case qlid::LifeNumberMark:
      lives.jointPending = false;
      return lives.life != 0 && PutInt(*this, row, text, 1, slot, lives.life, true);
    case qlid::LifeLetterMark:
      return PutChar(*this, row, text, 1, slot, joint ? 'J' : 'P');
    case ansym::PrimeLastName:
    case ansym::JointLastName:
    case ansym::PrimeFirstName:
    case ansym::JointFirstName:
    case ansym::PrimeBirthDate:
    case ansym::JointBirthDate:
    case qlid::LifePolicyText:
    case ansym::PolicyFee:
    case ansym::PrimeRateUp:
    case ansym::JointRateUp:
    case ansym::BackOfficeRejectionFlagLife:
    {
      if (!life) return false;
      // ConvertByKind reads through the current kind, so the kind has to follow the record
      // LifeSource found, and go back to the lives afterwards for the rows still to come.
      m_pAccess->setCurrentKind(life == Proposal() ? CANPropMngr::kDocument : CANPropMngr::kLives);
      const bool wrote = ConvertByKind(*this, row, symbol, text, 1, slot, false);
      m_pAccess->setCurrentKind(CANPropMngr::kLives);
      return wrote;
    }
    case ansym::PrimeSex:
    case ansym::JointSex: {
      const int sex = life ? life->PeekInt(symbol) : 0;
      return (sex == 1 || sex == 2) && PutChar(*this, row, text, 1, slot, sex == 1 ? 'F' : 'M');
    }
    case ansym::PrimeRatedBirthDate:
    case ansym::JointRatedBirthDate: {
      const long day = life ? static_cast<long>(life->PeekJulian(symbol)) : TJulian::NoDate;
      if (!IsDate(day)) return false;
      return PutString(*this, row, text, 1, slot, DLocale(-1).JulianToString(day, "DDMMMYYYY"), false);
    }
    case qlid::JointStepMark: {
      DDataManager* flags = LifeSource(ansym::Joint, lives.life == 1);
      // The test looks at the low byte of the flag alone, so a value of 256 counts as no joint
      // life.
      if (!flags || (flags->PeekInt(ansym::Joint) & 0xff) == 0) return false;
      lives.jointPending = true;
      // The first symbol of a pair finds the row, with its place, width and format; the second
      // finds the joint value. LifeNumberMark has to stay first, as it moves on to the joint
      // life's slot.
      static const struct {
        int row, symbol;
      } joint[] = {{qlid::LifeNumberMark, qlid::LifeNumberMark},   {qlid::LifeLetterMark, qlid::LifeLetterMark},
                   {ansym::PrimeFirstName, ansym::JointFirstName}, {ansym::PrimeLastName, ansym::JointLastName},
                   {ansym::PrimeSex, ansym::JointSex},             {ansym::PrimeBirthDate, ansym::JointBirthDate},
                   {ansym::PrimeRatedBirthDate, ansym::JointRatedBirthDate},
                   {ansym::PrimeRateUp, ansym::JointRateUp}};
      for (const auto& j : joint) {
        const int at = findLifeRowBySymbol(*m_pParam, j.row);
        if (at >= 0) ConvertLife(at, j.symbol, text, g + 1, true);
      }
      return false;
    }
    default:
      return false;
  }
}

// Composes a start date from three sources: the day of the first annuity commencement, the month
// of birth, and the year of birth plus the start age. Born 14 March 1960, with age 65 and a
// commencement on 20 July 2024, gives 20MAR2025.
bool CSegmentAqi::ConvertIntegrationDate(int row, char* text) {
  const SegRow r = m_pParam->getRow(row);
  DDataManager* doc = Proposal();
  int amountSymbol = 0, ageSymbol = 0;
  // The rows carry symbol 0, so the field number tells which amount and age apply.
  switch (r.fieldNo) {
    case 47: amountSymbol = ansym::CqppAmt, ageSymbol = ansym::CqppAge; break;
    case 50: amountSymbol = ansym::OasAmt, ageSymbol = ansym::OasAge; break;
    case 55: amountSymbol = ansym::OtherAmt, ageSymbol = ansym::OtherAge; break;
    default: return false;
  }
  if (!doc || doc->PeekDouble(amountSymbol) == 0.0) return false;
  const bool found = m_pAccess->firstRecord(CANPropMngr::kLives) && m_pAccess->firstRecord(CANPropMngr::kPayments);
  DDataManager* income = found ? Row(CANPropMngr::kPayments, ansym::AnnuityCommDate) : nullptr;
  const long commencement = income ? static_cast<long>(income->PeekJulian(ansym::AnnuityCommDate)) : TJulian::NoDate;
  DDataManager* life = found ? LifeSource(ansym::PrimeBirthDate, true) : nullptr;
  const long birth = life ? static_cast<long>(life->PeekJulian(ansym::PrimeBirthDate)) : TJulian::NoDate;
  // The searches above may have moved the current kind; it goes back to the proposal before any of
  // the returns below.
  m_pAccess->setCurrentKind(CANPropMngr::kDocument);
  if (!IsDate(commencement) || !IsDate(birth)) return false;
  int day = GetDayFromJulian(commencement);
  const int month = GetMonthNumFromJulian(birth);
  const int year = GetYearFromJulian(birth) + doc->PeekInt(ageSymbol);
  if (day < 1 || month < 1 || month > 12) return false;
  // Day and month come from different dates, so pairs such as 31 and APR can meet here.
  clampDayToMonth(day, month);
  char value[32];
  std::snprintf(value, sizeof value, "%02d%.3s%04d", day, kMonths[month - 1], year);
  return PutText(*this, row, text, 1, 1, value);
}

// Serves the years row and the months row alike, told apart by the row's symbol. Product type 11
// reads the current payment, other types the proposal; the refund flag comes from the payment in
// both cases and switches to the override symbols.
bool CSegmentAqi::ConvertGuarantee(int row, char* text, int p, int g) {
  const SegRow r = m_pParam->getRow(row);
  DDataManager* doc = Proposal();
  if (!Current(CANPropMngr::kPayments) || !doc) return false;
  auto pay = [&](int symbol) { DDataManager* d = Row(CANPropMngr::kPayments, symbol); return d ? d->PeekInt(symbol) : 0; };
  const bool years = r.symbol == ansym::GuarResultYears1;
  const bool refund = pay(ansym::InstallmentRefund) != 0;
  int value = 0;
  if (ProductType() == 11)
    value = refund ? pay(years ? qlid::GuarYearsOverride : qlid::GuarMonthsOverride)
                   : pay(years ? ansym::GuarPeriodYears1 : ansym::GuarPeriodMonths1);
  else
    value = refund ? doc->PeekInt(years ? qlid::GuarYearsOverride : qlid::GuarMonthsOverride)
                   : doc->PeekInt(years ? ansym::GuarResultYears1 : ansym::GuarResultMonths1);
  return PutInt(*this, row, text, p, g, value, false);
}

// Writes GuarKind1 for product types 8 to 10 when at least one of the four in-use flags of the
// payment is set; a kind of 0 leaves the mask standing.
bool CSegmentAqi::ConvertGuaranteedPeriod(int row, char* text, int p, int g) {
  const int product = ProductType();
  if (product < 8 || product > 10 || !Current(CANPropMngr::kPayments)) return false;
  auto pay = [&](int symbol) { DDataManager* d = Row(CANPropMngr::kPayments, symbol); return d ? d->PeekInt(symbol) : 0; };
  const bool flagged = pay(ansym::GuarInUse1) || pay(ansym::GuarInUse2) || pay(ansym::GuarInUse3) ||
                       pay(ansym::GuarInUse4);
  return flagged && PutInt(*this, row, text, p, g, pay(ansym::GuarKind1), false);
}

// Builds the whole list in one text: n amounts from the results, then zeros up to 99. n is 99
// unless one of the cases below sets it to 0 or works it out from the dates.
bool CSegmentAqi::ConvertYearlyAmounts(int row, char* text) {
  DDataManager* doc = Proposal();
  if (!doc) return false;
  long n = kYearlyPlaces;
  // Tested first, so these cases give a list of zeros even when the prescribed branch would apply
  // too.
  if (ProductType() == 8 || doc->PeekInt(ansym::IncreaseGroup) == 2 || doc->PeekInt(ansym::VariableAnnuitySet) == 1) {
    n = 0;
  } else if ((doc->PeekInt(ansym::Prescribed) & 0xff) != 0 || doc->PeekInt(ansym::TaxationKind) == 1) {
    // The first income of the first life and the first premium stand for the proposal's dates.
    long commencement = TJulian::NoDate, premium = TJulian::NoDate;
    if (m_pAccess->firstRecord(CANPropMngr::kLives) && m_pAccess->firstRecord(CANPropMngr::kPayments))
      commencement = Row(CANPropMngr::kPayments, ansym::AnnuityCommDate)->PeekJulian(ansym::AnnuityCommDate);
    if (m_pAccess->firstRecord(CANPropMngr::kPremiums))
      premium = Row(CANPropMngr::kPremiums, ansym::PremiumDate)->PeekJulian(ansym::PremiumDate);
    m_pAccess->setCurrentKind(CANPropMngr::kDocument);
    // A premium in 2020 and a commencement in 2025 give 2025 - 2020 - 1 = 4 amounts. The same year
    // for both gives -1, which is raised to 0 below.
    n = IsDate(commencement) && IsDate(premium)
            ? GetYearFromJulian(commencement) - GetYearFromJulian(premium) - 1
            : 0;
    if (n < 0) n = 0;
    if (n > kYearlyPlaces) {
      CLog::PrintHeader(__FILE__, __LINE__);
      CLog::Printf("yearly amounts: %ld years between the dates, %d written\n", n, kYearlyPlaces);
      n = kYearlyPlaces;
    }
  }
  double places[kYearlyPlaces] = {};
  if (n > 0) {
    DRecSet* results = Current(CANPropMngr::kResults);
    if (results && !results->Valid()) {
      results->Rewind();
      results->Skip(1);
    }
    HVector v = results && results->Valid() ? results->PeekVector(ansym::TaxPortionAmt1) : nullptr;
    for (long i = 0; i < n; ++i) places[i] = VecLLGetValI(v, static_cast<int>(i));
  }
  std::string list;
  list.reserve(kYearlyPlaces * 12 + 1);
  char one[64];
  for (const double place : places) {
    // 1234.5 becomes 000001234.50; an amount has to fill exactly 12 characters, as its place in
    // the list is all that tells it from the next.
    std::snprintf(one, sizeof one, "%012.2f", place);
    list += one;
  }
  // PutText turns its argument to upper case in place, so it gets the writable buffer of the
  // string.
  return PutText(*this, row, text, 1, 1, list.data());
}
