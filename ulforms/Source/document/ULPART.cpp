// Participants, roles and ages of the universal-life document; premium grids, fund rates, rating rows,
// nested-set copies and rider defaults.
#include <algorithm>
#include <initializer_list>

#include "ClipBuffer.h"
#include "Dates.h"
#include "DSymTable.h"
#include "ULDOCUM.h"
#include "ULIds.h"
#include "ULWalk.h"
#include "Vector.h"
#include "calchub/calchub.h"

namespace {

using ulwalk::Scan;

void* DefaultInitialize(const char* path, int multi, int paidUp) { return EQAInitialize(path, multi, paidUp); }
int DefaultInitInsureds(void* h, int n) { return EQAInitInsureds(static_cast<HEQA>(h), n); }
int DefaultAddInsured(void* h, int i, int age, int rated, int sex, int risk) {
  return EQAAddInsured(static_cast<HEQA>(h), i, age, rated, sex, risk);
}
int DefaultCalculate(void* h, int method, int rounding, const void* data) {
  return EQACalculate(static_cast<HEQA>(h), method, rounding, data);
}
void DefaultDeinitialize(void* h) { EQADeinitialize(static_cast<HEQA>(h)); }

const GULEqaCalls kCalchub = {DefaultInitialize, DefaultInitInsureds, DefaultAddInsured, DefaultCalculate,
                              DefaultDeinitialize};
const GULEqaCalls* g_eqa = &kCalchub;

// A field of the rating row of a coverage; 0 when the participant has no such row.
int RowInt(DMemRecSet& ratings, int coverage, int symbol) {
  if (!ratings.Goto(coverage) || !ratings.Valid()) return 0;
  return ratings.PeekInt(symbol);
}

}  // namespace

void GULDocument::SetEqaCalls(const GULEqaCalls* calls) { g_eqa = calls ? calls : &kCalchub; }
const GULEqaCalls* GULDocument::GetEqaCalls() { return g_eqa; }

// ---- Roles

bool GULDocument::IsPersonATypeOf(long id, int symbol) {
  bool found = false;
  DRecSet* p = Indivs();
  Scan(p, [&] {
    if (p->GetIndex() != id) return false;
    found = p->PeekInt(symbol) != 0;
    return true;
  });
  return found;
}

int GULDocument::AgeAtEffective(long birth) const {
  return CalcAgeNearestBirthday(birth, static_cast<LONG>(PeekJulian(ulid::EffectiveDate)));
}

int GULDocument::CountPersons(WhichKind kind, bool minors, bool adults) {
  int count = 0;
  DRecSet* p = Indivs();
  Scan(p, [&] {
    switch (kind) {
      case kAny: ++count; break;
      case kBaseInsured: count += p->PeekInt(4124) != 0; break;
      case kPrimaryOwner: count += p->PeekInt(4126) != 0; break;
      case kOtherOwner: count += p->PeekInt(4127) != 0; break;
      case kCompany: break;
      case kOtherInsured:
        if (p->PeekInt(4125) != 0) {
          if (minors == adults) {
            ++count;
          } else {
            const bool minor = AgeAtEffective(p->PeekJulian(4159)) < 18;
            count += minors ? minor : !minor;
          }
        }
        break;
    }
    return false;
  });
  return count;
}

int GULDocument::HowManyBaseInsureds() { return CountPersons(kBaseInsured, false, false); }

int GULDocument::GetNbrMultiLumivest() {
  int count = 0;
  DRecSet* p = Indivs();
  Scan(p, [&] {
    count += p->PeekInt(ulid::MultiCoverage) != 0;
    return false;
  });
  return count;
}

int GULDocument::GetMinNumberOfInsureds() const {
  const int product = PeekInt(ulid::ProductCode);
  return product == 22 || product == 23 ? 2 : 1;
}

int GULDocument::GetMaxNumberOfInsureds() const {
  const int product = PeekInt(ulid::ProductCode);
  return product == 22 ? 2 : product == 23 ? 5 : 1;
}

bool GULDocument::OwnerHasBeenEstablished() {
  bool found = false;
  DRecSet* p = Indivs();
  Scan(p, [&] { return found = p->PeekInt(4126) != 0; });
  return found;
}

bool GULDocument::OwnerOtherThanUsEstablished(long id) {
  bool found = false;
  DRecSet* p = Indivs();
  Scan(p, [&] { return found = p->GetIndex() != id && p->PeekInt(4126) != 0; });
  return found;
}

bool GULDocument::BaseInsuredHasBeenEstablished() {
  if (m_bCacheEnabled && m_bCacheValid) return m_bBaseInsuredCached;
  bool found = false;
  DRecSet* p = Indivs();
  Scan(p, [&] { return found = p->PeekInt(4124) != 0; });
  if (m_bCacheEnabled) {
    m_bBaseInsuredCached = found;
    m_bCacheValid = true;
  }
  return found;
}

bool GULDocument::BaseInsuredOtherThanUsEstablished(long id) {
  bool found = false;
  DRecSet* p = Indivs();
  Scan(p, [&] { return found = p->GetIndex() != id && p->PeekInt(4124) != 0; });
  return found;
}

bool GULDocument::OwnerIsAnInsured() {
  bool answer = false;
  DRecSet* p = Indivs();
  Scan(p, [&] {
    if (p->PeekInt(4126) != 0) answer = p->PeekInt(4124) != 0 || p->PeekInt(4125) != 0;
    return false;
  });
  return answer;
}

bool GULDocument::OwnerIsACompany() {
  bool found = false;
  DRecSet* p = Indivs();
  Scan(p, [&] { return found = p->PeekInt(4126) != 0 && p->PeekInt(4192) == 2; });
  return found;
}

bool GULDocument::PayorWaiverExists() {
  bool found = false;
  DRecSet* p = Indivs();
  Scan(p, [&] { return found = p->PeekInt(4125) != 0 && p->PeekInt(ulid::PayorWaiver) != 0; });
  return found;
}

bool GULDocument::SufficientInsuredsEntered() {
  if (!OwnerHasBeenEstablished()) return false;
  return HowManyBaseInsureds() >= GetMinNumberOfInsureds();
}

bool GULDocument::MaximumInsuredsEntered() {
  if (!OwnerHasBeenEstablished()) return false;
  return HowManyBaseInsureds() >= GetMaxNumberOfInsureds();
}

GULDocument::WhichKind GULDocument::GetClientType(DRec* rec) const {
  if (rec->PeekInt(4192) == 2) return kCompany;
  if (rec->PeekInt(4124)) return kBaseInsured;
  if (rec->PeekInt(4125)) return kOtherInsured;
  if (rec->PeekInt(4126)) return kPrimaryOwner;
  if (rec->PeekInt(4127)) return kOtherOwner;
  return kOtherInsured;
}

GULDocument::WhichScenario GULDocument::GetScenarioType() const {
  const int product = PeekInt(ulid::ProductCode);
  return product == 21 ? kSingleLife : product == 23 ? kMultiLife : kJoint;
}

int GULDocument::GetIntFieldFromBase(int symbol) {
  int value = 0;
  DRecSet* p = Indivs();
  Scan(p, [&] {
    if (p->PeekInt(4124) == 0) return false;
    value = p->PeekInt(symbol);
    return true;
  });
  return value;
}

long GULDocument::GetJulianFieldFromBase(int symbol) {
  long value = 0;
  DRecSet* p = Indivs();
  Scan(p, [&] {
    if (p->PeekInt(4124) == 0) return false;
    value = static_cast<LONG>(p->PeekJulian(symbol));
    return true;
  });
  return value;
}

int GULDocument::GetRiskClass(long id) {
  int value = -1;
  DRecSet* p = Indivs();
  Scan(p, [&] {
    if (p->GetIndex() == id) value = p->PeekInt(ulid::RiskClass);
    return false;
  });
  return value;
}

namespace {

void CopyCurrent(DRecSet* set, DRec* out) {
  DBinaryClipBuffer image(1, 1);
  if (!set->PutInClipBuffer(image)) return;
  image.Reset();
  out->GetFromClipBuffer(image);
}

}  // namespace

void GULDocument::GetBaseInsured(DRecSet* set, DRec* out) {
  Scan(set, [&] {
    if (set->PeekInt(4124) == 0) return false;
    CopyCurrent(set, out);
    return true;
  });
}

void GULDocument::GetFirstEntered(DRecSet* set, DRec* out) {
  Scan(set, [&] {
    CopyCurrent(set, out);
    return true;
  });
}

void GULDocument::GetInsured(DRecSet* set, DRec* out) {
  Scan(set, [&] {
    if (set->GetIndex() != m_iRecID) return false;
    CopyCurrent(set, out);
    return true;
  });
}

// ---- Ages

void GULDocument::ReadRatings(DRecSet* indivs, DMemRecSet& ratings) {
  DBlobClipBuffer block(1, 1);
  ratings.Zap();
  if (!indivs->Request(ulid::Ratings, block)) return;
  block.Reset();
  if (block.GetBytesUsed() == 0 || !ratings.GetAllFromClipBuffer(block)) return;
  for (bool more = ratings.GoTop(); more && ratings.Valid(); more = ratings.Skip(1))
    ratings.AssignId(ratings.PeekInt(ulid::RatedCoverage));
}

int GULDocument::GetAge(long id) {
  int age = -1;
  DRecSet* p = Indivs();
  Scan(p, [&] {
    if (p->GetIndex() != id) return false;
    age = AgeAtEffective(p->PeekJulian(ulid::Birth));
    return true;
  });
  return age;
}

int GULDocument::GetAgeBaseInsured() {
  // Without a base insured there is no age to give.
  if (!BaseInsuredOtherThanUsEstablished(-1)) return -1;
  return AgeAtEffective(GetJulianFieldFromBase(ulid::Birth));
}

int GULDocument::GetInsuredAge() {
  DRec insured(LoadSymTable("ULINDIV"), nullptr, 0);
  if (Indivs()) GetInsured(Indivs(), &insured);
  return AgeAtEffective(insured.PeekJulian(ulid::Birth));
}

int GULDocument::GetOwnerAge() {
  int age = -1;
  DRecSet* p = Indivs();
  Scan(p, [&] {
    if (p->PeekInt(4126) != 0) age = AgeAtEffective(p->PeekJulian(ulid::Birth));
    return false;
  });
  return age;
}

int GULDocument::GetRatedAgeAdjBaseInsured() {
  int adjustment = 0;
  DRecSet* p = Indivs();
  DMemRecSet ratings(LoadSymTable("ULSUBSTD"), nullptr);
  Scan(p, [&] {
    if (p->PeekInt(4124) == 0) return false;
    ReadRatings(p, ratings);
    adjustment = RowInt(ratings, 101, ulid::RatedAge);
    return false;
  });
  return adjustment;
}

int GULDocument::GetRatedAgeAdjOtherCoverage() {
  if (PeekInt(ulid::MultipleLumivest) == 0) return 0;
  int adjustment = 0;
  DRecSet* p = Indivs();
  DMemRecSet ratings(LoadSymTable("ULSUBSTD"), nullptr);
  Scan(p, [&] {
    if (p->PeekInt(ulid::MultiCoverage) == 0) return false;
    ReadRatings(p, ratings);
    if (ratings.Goto(113) && ratings.Valid()) adjustment = ratings.PeekInt(ulid::RatedAge);
    return false;
  });
  return adjustment;
}

int GULDocument::GetRatedUpAgeBaseInsured() {
  int age = 0;
  DRecSet* p = Indivs();
  DMemRecSet ratings(LoadSymTable("ULSUBSTD"), nullptr);
  Scan(p, [&] {
    if (p->PeekInt(4124) == 0) return false;
    age = AgeAtEffective(p->PeekJulian(ulid::Birth));
    ReadRatings(p, ratings);
    if (RowInt(ratings, 101, ulid::RatedAgeChosen)) age += RowInt(ratings, 101, ulid::RatedAge);
    return true;
  });
  return age;
}

int GULDocument::OldestInsuredAgeRated() {
  int oldest = 0;
  DRecSet* p = Indivs();
  DMemRecSet ratings(LoadSymTable("ULSUBSTD"), nullptr);
  Scan(p, [&] {
    const bool base = p->PeekInt(4124) != 0;
    if (!base && p->PeekInt(4125) == 0) return false;
    ReadRatings(p, ratings);
    const int age = AgeAtEffective(p->PeekJulian(ulid::Birth)) + RowInt(ratings, base ? 101 : 113, ulid::RatedAge);
    oldest = std::max(oldest, age);
    return false;
  });
  return oldest;
}

int GULDocument::GetJointEqualAge() {
  void* h = g_eqa->Initialize("", GetScenarioType() == kMultiLife ? 1 : 0, PeekInt(ulid::PaidUpOnFirstDeath));
  g_eqa->InitInsureds(h, HowManyBaseInsureds());
  int index = 0;
  DRecSet* p = Indivs();
  DMemRecSet ratings(LoadSymTable("ULSUBSTD"), nullptr);
  Scan(p, [&] {
    if (p->PeekInt(4124) == 0) return false;
    ReadRatings(p, ratings);
    const int adjustment = RowInt(ratings, 101, ulid::RatedAgeChosen) ? RowInt(ratings, 101, ulid::RatedAge) : 0;
    g_eqa->AddInsured(h, index++, AgeAtEffective(p->PeekJulian(ulid::Birth)), adjustment, p->PeekInt(ulid::Sex),
                      p->PeekInt(ulid::RiskClass) - 2);
    return false;
  });
  const int answer = g_eqa->Calculate(h, 1, 1, nullptr);
  g_eqa->Deinitialize(h);
  return answer;
}

int GULDocument::GetJointExpressEqualAge() {
  void* h = g_eqa->Initialize("", GetScenarioType() == kMultiLife ? 1 : 0, PeekInt(ulid::PaidUpOnFirstDeath));
  g_eqa->InitInsureds(h, 2);
  const LONG birth1 = static_cast<LONG>(PeekJulian(ulid::Birth1));
  const LONG birth2 = static_cast<LONG>(PeekJulian(ulid::Birth2));
  // The lives are added with the ages that were tested (the first person's entered age when it is entered
  // by age), so that the answer never rests on an age outside the limits.
  const int first = PeekInt(ulid::AgeEntry) == 2 ? PeekInt(ulid::Age1) : AgeAtEffective(birth1);
  const int second = PeekInt(ulid::Age2);
  int answer = 99;
  if (first >= 18 && first <= 80 && second >= 18 && second <= 80) {
    g_eqa->AddInsured(h, 0, first, 0, PeekInt(ulid::Sex1), static_cast<int>(PeekDouble(ulid::Class1)) - 2);
    g_eqa->AddInsured(h, 1, second, 0, PeekInt(ulid::Sex2), static_cast<int>(PeekDouble(ulid::Class2)) - 2);
    const auto set = [](LONG date) { return date != TJulian::NoDate && date != 0; };
    answer = set(birth1) && set(birth2) ? g_eqa->Calculate(h, 1, 1, nullptr) : 0;
  }
  g_eqa->Deinitialize(h);
  return answer;
}

void GULDocument::UpdatePartDOB() {
  DRecSet* p = Indivs();
  const LONG effective = static_cast<LONG>(PeekJulian(ulid::EffectiveDate));
  Scan(p, [&] {
    p->PokeJulian(ulid::Birth, TJulian(CalcBirthdayNearestAge(p->PeekInt(ulid::Age), effective)));
    p->Flush();
    return false;
  });
}

void GULDocument::UpdatePartAge() {
  DRecSet* p = Indivs();
  const int product = PeekInt(ulid::ProductCode);
  const int ownerMinimum = PeekInt(ulid::Province) == 10 ? 18 : 16;
  DMemRecSet children(LoadSymTable("ULMULTIPLECHILD"), nullptr);
  DMemRecSet kept(LoadSymTable("ULMULTIPLECHILD"), nullptr);
  Scan(p, [&] {
    const int age = AgeAtEffective(p->PeekJulian(ulid::Birth));
    p->PokeInt(ulid::Age, age);
    if (age > 80) {
      p->PokeInt(4124, 0);
      p->PokeInt(4125, 0);
    }
    if (product != 21 && PeekInt(4124) != 0 && age < 18) p->PokeInt(4124, 0);
    if (age < ownerMinimum) {
      p->PokeInt(4126, 0);
      p->PokeInt(4127, 0);
    }
    const int risk = p->PeekInt(ulid::RiskClass);
    if (age < 18) {
      p->PokeInt(ulid::RiskClass, 8);
      p->PokeInt(ulid::NonSmoker, 0);
      p->Flush();
    } else if (risk < 3 || risk > 7) {
      p->PokeInt(ulid::RiskClass, 5);
      p->PokeInt(ulid::NonSmoker, 0);
      p->Flush();
    }
    // Children of the rider stay while 17 or younger; the rider runs until the youngest is 21.
    DBlobClipBuffer block(1, 1);
    children.Zap();
    kept.Zap();
    p->Request(ulid::Children, block);
    block.Reset();
    if (block.GetBytesUsed() != 0) children.GetAllFromClipBuffer(block);
    int duration = 0;
    for (bool more = children.GoTop(); more && children.Valid(); more = children.Skip(1)) {
      const int childAge = AgeAtEffective(children.PeekJulian(ulid::ChildBirth));
      if (childAge > 17) continue;
      DBinaryClipBuffer image(1, 1);
      children.PutInClipBuffer(image);
      image.Reset();
      kept.Append();
      kept.GetFromClipBuffer(image);
      kept.PokeInt(ulid::ChildAge, childAge);
      kept.Flush();
      duration = std::max(duration, 21 - childAge);
    }
    p->PokeInt(ulid::ChildDuration, kept.GetRecordCount() ? duration : 21);
    CopyToEx(&kept, p, ulid::Children);
    p->Flush();
    return false;
  });
}

// ---- Premium grids and fund rates

double GULDocument::GetAmountFromPremiumGrid() {
  DMemRecSet* grid = GetGrid(ulid::PremiumGrid);
  if (!grid->GoTop() || !grid->Valid()) return 0.0;
  return grid->PeekDouble(ulid::GridAmount);
}

bool GULDocument::PremGridTypeCodeSpecified() {
  DMemRecSet* grid = GetGrid(ulid::PremiumGrid);
  if (!grid->GoTop() || !grid->Valid()) return true;
  return grid->PeekDouble(ulid::PremiumType) == 0.0;
}

bool GULDocument::PremiumAmountSpecified() {
  const int option = PeekInt(ulid::PremiumOption);
  if (option == 0) return true;
  return option == 5 && PremGridTypeCodeSpecified() && GetAmountFromPremiumGrid() > 0.0;
}

void GULDocument::CountVariablePremiumsType(int type, int rows) {
  m_iVarPremSolveForCount = 0;
  DMemRecSet* grid = GetGrid(ulid::PremiumGrid);
  grid->Rewind();
  for (int i = 0; i < rows; ++i) {
    const bool on = grid->Skip(1) && grid->Valid();
    const int code = on ? grid->PeekInt(ulid::PremiumType) : 0;
    if (code == type) ++m_iVarPremSolveForCount;
  }
}

namespace {

void ResetType(DMemRecSet* grid, int symbol) {
  grid->Rewind();
  while (grid->Skip(1)) {
    grid->PokeInt(symbol, 0);
    grid->Flush();
  }
}

}  // namespace

void GULDocument::ResetPremiumsType() {
  m_iVarPremSolveForCount = 0;
  ResetType(GetGrid(ulid::PremiumGrid), ulid::PremiumType);
}

void GULDocument::ResetAddDepositType() {
  m_iVarPremSolveForCount = 0;
  ResetType(GetGrid(ulid::AddDepositGrid), ulid::RowType);
}

void GULDocument::ResetIncomeType() {
  m_iVarPremSolveForCount = 0;
  ResetType(GetGrid(ulid::IncomeGrid), ulid::RowType);
}

void GULDocument::GetDefaultRate(int fund, double* first, double* second) {
  double rate = 0.0;
  if (m_Funds.Goto(fund) && m_Funds.Valid())
    rate = std::min(m_Funds.PeekDouble(ulid::FundRate2), m_Funds.PeekDouble(ulid::FundMax)) / 100.0;
  if (first) *first = rate;
  if (second) *second = rate;
}

// ---- Rating rows and nested sets

void GULDocument::AssignID(DRecSet* ratings, int id) {
  ratings->Append();
  ratings->AssignId(id);
  ratings->PokeInt(4518, id);
  for (int symbol : {4506, 4507, 4509, 4510, 5897, 4508, 5843}) ratings->PokeInt(symbol, 0);
  ratings->PokeDouble(5844, 0.0);
  ratings->PokeInt(6620, 0);
  ratings->PokeInt(6621, 1);
  ratings->PokeInt(6622, 0);
  ratings->PokeInt(6623, 0);
  ratings->Flush();
}

void GULDocument::CopyTo(DRecSet* source, DRecSet* target, int symbol) {
  source->Flush();
  CopyToEx(source, target, symbol);
}

void GULDocument::CopyToEx(DRecSet* source, DRecSet* target, int symbol) {
  DBlobClipBuffer block(1, 1);
  target->Flush();
  source->Rewind();
  source->PutAllInClipBuffer(block);
  block.Reset();
  target->Poke(symbol, block);
  target->Flush();
}

void GULDocument::SetPermRating(HSCINSTANCE instance, DRecSet* ratings, int keyword) {
  double x = 0.0;
  SERFIO_GetRealNum(instance, keyword, &x);
  if (x == 0.0) {
    ratings->PokeInt(4506, 0);
  } else {
    ratings->PokeInt(4506, 1);
    ratings->PokeDouble(4514, x);
  }
}

void GULDocument::SetMultRating(HSCINSTANCE instance, DRecSet* ratings, int keyword) {
  double x = 0.0;
  SERFIO_GetRealNum(instance, keyword, &x);
  if (x > 100.0) {
    ratings->PokeInt(5843, 1);
    ratings->PokeDouble(5844, x / 100.0);
  } else {
    ratings->PokeInt(5843, 0);
  }
}

void GULDocument::SetTempRating(HSCINSTANCE instance, DRecSet* ratings, int keyword, long start) {
  HVector v = SERFIO_GetVector(instance, keyword);
  if (!v) return;
  const double x0 = VecGetValP(v, start, 1, 0);
  if (!(x0 > 0.0)) {
    ratings->PokeInt(4509, 0);
    return;
  }
  ratings->PokeInt(4509, 1);
  ratings->PokeDouble(4516, x0);
  int duration = 1;
  if (VecLLGetPhyCountUsed(v) > 1) {
    duration = 0;
    while (duration < 100 && VecGetValP(v, start, 1, duration) > 0.0) ++duration;
  }
  ratings->PokeInt(4513, duration);
}

namespace {

int VariableRows(GULDocument* doc, HSCINSTANCE instance, DRecSet* ratings, int keyword, long start, int firstAge,
                 int lastAge, bool firstThree, int step) {
  HVector v = SERFIO_GetVector(instance, keyword);
  DMemRecSet years(LoadSymTable("ULTRMRATING"), nullptr);
  int count = 0;
  const int n = lastAge - firstAge;
  for (int i = 0; i <= n; ++i) {
    if (firstThree ? i > 2 : (step <= 0 || i % step != 0)) continue;
    years.Append();
    years.PokeInt(5851, firstAge + i + 1);
    years.PokeInt(5850, i);
    const double x = v ? VecGetValP(v, start, 1, i) : 0.0;
    years.PokeDouble(5852, x);
    years.Flush();
    if (x != 0.0) {
      ++count;
      ratings->PokeInt(5897, 1);
    }
  }
  doc->CopyTo(&years, ratings, ulid::VariableRows);
  return count;
}

}  // namespace

int GULDocument::SetVariableRating(HSCINSTANCE instance, DRecSet* ratings, int keyword, long start, int firstAge,
                                   int lastAge, int step) {
  return VariableRows(this, instance, ratings, keyword, start, firstAge, lastAge, false, step);
}

int GULDocument::SetVariableRatingCI75B(HSCINSTANCE instance, DRecSet* ratings, int keyword, long start,
                                        int firstAge, int lastAge) {
  return VariableRows(this, instance, ratings, keyword, start, firstAge, lastAge, true, 1);
}

void GULDocument::SetBaseCovRatedAgeRating(HSCINSTANCE instance, DRecSet* ratings, int number) {
  if (number < 1 || number > 5) {
    ratings->PokeInt(4508, 0);
    return;
  }
  const int r = SERFIO_GetInteger(instance, 191 + number);
  if (r == 0) {
    ratings->PokeInt(4508, 0);
  } else {
    ratings->PokeInt(4508, 1);
    ratings->PokeInt(4511, r);
  }
}

int GULDocument::SetMultiCovRatedAgeRating(HSCINSTANCE instance, DRecSet* ratings, int keyword) {
  const int r = SERFIO_GetInteger(instance, keyword);
  if (r == 0) {
    ratings->PokeInt(4508, 0);
  } else {
    ratings->PokeInt(4508, 1);
    ratings->PokeInt(4511, r);
  }
  return r;
}

void GULDocument::DefaultRiders(DRec* r) {
  for (int s : {4140, 4128, 4130, 4129, 4131, 5950, 4141, 4132, 4134, 4133, 4135, 5959, 6000, 6658, 6004, 6007, 6028,
                6031, 6026, 6013, 6017, 6020, 6052, 6055, 6050, 5835, 6651, 5837, 5839, 5841, 5908, 5911, 5906})
    r->PokeInt(s, 0);
  for (int s : {5853, 6653, 5854, 5855, 5856, 6002, 6660, 6006, 6009, 6015, 6019, 6022}) r->PokeInt(s, 104);
  for (int s : {4115, 4123, 4120, 5769, 5770, 5773}) r->PokeInt(s, 0);
  r->PokeInt(4149, 2);
  r->PokeDouble(4202, 2000.0);
  r->PokeDouble(4160, 10000.0);
  r->PokeDouble(4167, 10000.0);
  r->PokeDouble(4182, 100000.0);
  r->PokeDouble(4181, 100000.0);
  r->PokeInt(4198, 1);
  r->PokeInt(4190, 1);
  for (int s : {5836, 6647, 5838, 5840, 5842, 6001, 6659, 6005, 6008, 6014, 6018, 6021}) r->PokeDouble(s, 25000.0);
  r->PokeInt(5775, 2);
  r->PokeDouble(5774, 0.0);
  r->PokeDouble(5777, 0.0);
  r->PokeInt(6096, 0);
  r->PokeInt(6100, 0);
  r->PokeInt(6103, 1);
  r->PokeDouble(6104, 5000.0);
  r->PokeInt(6112, 21);
  r->PokeInt(6106, 0);
  r->PokeDouble(6107, 50000.0);
  r->PokeInt(6763, 0);
  r->PokeInt(5130, 1);
}

void GULDocument::DefaultRiders(DRecSet* set) {
  DRec copy(LoadSymTable("ULINDIV"), nullptr, 0);
  const long id = set->GetIndex();
  DBlobClipBuffer buffer(1, 1);
  set->PutInClipBuffer(buffer);
  buffer.Reset();
  copy.GetFromClipBuffer(buffer);
  copy.SetId(id);
  DefaultRiders(&copy);
  set->Rewind();
  set->Goto(id);
  DBlobClipBuffer back(1, 1);
  copy.PutInClipBuffer(back);
  back.Reset();
  set->GetFromClipBuffer(back);
  set->Flush();
  set->Rewind();
  set->Goto(id);
}
