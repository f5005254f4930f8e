// The grid validator: availability of the grids' age box, the type codes of their list columns, the rules of
// the sum-insured, selected-premium, retirement and custom-rate grids, and their messages.
#include "GULGridValidator.h"

#include <algorithm>

#include "DRecSet.h"
#include "Dates.h"
#include "GULValidator.h"
#include "TJulian.h"
#include "ULDOCUM.h"
#include "ULWalk.h"
#include "sharedforms/GSession.h"

GULGridValidator::GULGridValidator(GULDocument* document) : m_pDocument(document) {
  if (m_pDocument) RegisterDataManager(m_pDocument);
}

GULGridValidator::~GULGridValidator() {
  if (m_pDocument) UnRegisterDataManager(m_pDocument);
}

bool GULGridValidator::HeadOffice() const {
  GSession* session = m_pDocument ? m_pDocument->GetSession() : nullptr;
  return session && session->IsHeadOffice();
}

DRecSet* GULGridValidator::Grid(int symbol) { return dynamic_cast<DRecSet*>(PeekDataManager(symbol)); }

int GULGridValidator::AvailabilityTest(DContext& context) {
  if (context.GetId() != 4305) return 0;
  if (PeekInt(4470) != 21) return 1;
  return m_pDocument && m_pDocument->PeekInt(5035) != 0 ? 1 : 0;
}

bool GULGridValidator::IsTypecodeValid(DContext& context, int code) {
  if (PeekInt(1197) == 15 && !IsTypecodeValidForRCA(context, code)) return false;
  switch (context.GetId()) {
    case 4918:
      if (code == 1) return !SolveForSelected();
      return code != 4;
    case 4919:
      return code != 1 || !SolveForSelected();
    case 6837:
      return code != 4;
    default:
      return true;
  }
}

bool GULGridValidator::IsTypecodeValidForRCA(DContext& context, int code) {
  return !(context.GetId() == 4919 && code == 1);
}

bool GULGridValidator::SolveForSelected() {
  if (PeekInt(4476) == 2) return true;
  const int premium = PeekInt(4473);
  if (premium == 4 || premium == 3) return true;
  if (PeekInt(4467) == 3) return true;
  if (PeekInt(4363) != 0 || PeekInt(4358) != 0 || PeekInt(4356) != 0) return true;
  return CheckAmountArrayForSolveFor();
}

bool GULGridValidator::CheckAmountArrayForSolveFor() {
  struct Search {
    int table, field;
  };
  static const Search kPremium{4481, 4918}, kSum{4482, 4919}, kIncome{4480, 4919}, kDeposit{4479, 4919};
  static const Search kByType[4][3] = {{kPremium, kSum, kIncome},
                                       {kPremium, kIncome, kDeposit},
                                       {kSum, kIncome, kDeposit},
                                       {kPremium, kSum, kDeposit}};
  const int type = static_cast<int>(m_GridType);
  if (type < 0 || type > 3) return false;
  for (const Search& s : kByType[type])
    if (LoopUpTableForSolveFor(s.table, s.field, 1)) return true;
  return false;
}

bool GULGridValidator::LoopUpTableForSolveFor(int table, int field, int value) {
  DRecSet* set = Grid(table);
  if (!set) return false;
  const long keep = set->GetIndex();
  const bool wasValid = set->Valid();
  set->Rewind();
  while (set->SkipStored())
    if (set->PeekStoredInt(field) == value) return set->GetState() != DRecSet::StateNew || set->Goto(set->GetIndex());
  if (wasValid)
    set->Goto(keep);
  else
    set->Rewind();
  return false;
}

int GULGridValidator::GetCurrentPersonAge() {
  GULRec* rec = m_pDocument ? m_pDocument->GetUL() : nullptr;
  DRecSet* p = rec ? rec->GetIndivs() : nullptr;
  if (!p) return 0;
  const long person = m_pDocument->PeekLong(5302);
  const long effective = static_cast<LONG>(PeekJulian(4341));
  int age = 0;
  ulwalk::Scan(p, [&] {
    if (p->GetIndex() != person) return false;
    age = CalcAgeNearestBirthday(static_cast<LONG>(p->PeekJulian(4159)), effective);
    return true;
  });
  return age;
}

int GULGridValidator::D1() { return 81 - GetCurrentPersonAge(); }

int GULGridValidator::D2() {
  const int age = GetCurrentPersonAge();
  switch (m_pDocument ? m_pDocument->PeekInt(4448) : 0) {
    case 0:
    case 1: return 100 - age;
    case 3: return std::max(85 - age, 20);
    default: return 81 - age;
  }
}

int GULGridValidator::ValidationTest(DContext& context) {
  m_bEarlyReduction = 0;
  const bool office = HeadOffice();
  if (AvailabilityTest(context) != 0) return 0;
  const int symbol = context.GetId();
  if (symbol == 4482 || symbol == 5107) {
    DRecSet* set = Grid(symbol);
    if (!set) return 0;
    const int d1 = D1(), d2 = D2();
    const long keep = set->GetIndex();
    const bool wasValid = set->Valid();
    set->Rewind();
    m_iRowCounter = 0;
    m_iSolveForCount = 0;
    int error = 0;
    while (error == 0 && set->SkipStored()) {
      const int n = ++m_iRowCounter;
      const double amount = set->PeekStoredDouble(4917);
      if (!office && n <= 8 && amount < 0.0) {
        error = -1;
        m_bEarlyReduction = 1;
      }
      if (set->PeekStoredInt(4919) == 1 && ++m_iSolveForCount > 1) error = -1;
      if (n == 1 && amount < 25000.0 && amount != 0.0) error = -1;
      if (n > 1 && n < d1 && amount < 25000.0 && amount != 0.0 && amount > -10000.0) error = -1;
      if (n >= d1 && amount > -10000.0 && amount != 0.0) error = -1;
      if (n >= d2 && amount < 0.0) error = -99999;
    }
    if (wasValid)
      set->Goto(keep);
    else
      set->Rewind();
    return error;
  }
  if (symbol == 4481) {
    DRecSet* set = Grid(4481);
    if (!set) return 0;
    set->Rewind();
    if (!set->Skip(1)) return 0;
    return set->PeekDouble(4917) == 0.0 && set->PeekInt(4918) == 0 ? -1 : 0;
  }
  if (symbol == 6549) {
    const double factor = context.PeekDouble();
    if (factor > 4.0) return -4;
    return factor < 0.0 ? -3 : 0;
  }
  if (symbol == 6212) {
    if (!m_pDocument || m_pDocument->PeekInt(6243) != 0 || m_pDocument->PeekInt(6244) != 0) return 0;
    DRecSet* set = Grid(6212);
    if (!set) return 0;
    const long keep = set->GetIndex();
    const bool wasValid = set->Valid();
    int answer = 0;
    set->Rewind();
    while (answer == 0 && set->SkipStored()) {
      const double rate = set->PeekStoredDouble(6214);
      if (rate < -0.9999 || rate > 0.300001) answer = -1;
    }
    if (wasValid)
      set->Goto(keep);
    else
      set->Rewind();
    return answer;
  }
  return 0;
}

std::string GULGridValidator::GetValidationError(DContext& context, int code) {
  auto text = [&](int id) { return GULValidator::MessageText(m_pDocument, id); };
  const int symbol = context.GetId();
  if (symbol == 4482 || symbol == 5107) {
    if (m_bEarlyReduction) return GULValidator::Format(text(6171), {9});
    if (m_iSolveForCount > 1) return text(6170);
    const int n = m_iRowCounter, age = GetCurrentPersonAge(), d1 = D1(), d2 = D2();
    const int year = GetYearFromJulian(static_cast<LONG>(PeekJulian(4341)));
    std::string message;
    if (n == 1)
      message = GULValidator::Format(text(4680), {n + 1, age + n, year + n, 25000.0, HeadOffice() ? 3 : 10});
    if (n > 1 && n < d1)
      message = GULValidator::Format(text(4681), {n + 1, age + n, year + n, 25000.0, 10000.0});
    if (n >= d1 && code == -1)
      message = GULValidator::Format(text(4679), {n + 1, age + n, year + n, d1, 10000.0});
    if (n >= d2 && code == -99999) message = GULValidator::Format(text(6644), {n + 1, age + n, year + n, d2});
    return message;
  }
  if (symbol == 4481) return text(4733);
  if (symbol == 6549) return GULValidator::Format(text(4691), {0, 4});
  if (symbol == 6212) return GULValidator::Format(text(6215), {-99.99, 30.0});
  return DValidator::GetValidationError(context, code);
}
