// What the validator's rule sources share: the reads of the rules' notation and the validator's private
// operations they call.
#pragma once

#include <string>
#include <unordered_map>

#include "Dates.h"
#include "TJulian.h"
#include "GULValidator.h"
#include "ULDOCUM.h"
#include "ulsym.h"

struct ULValidRules {
  static void Set(GULValidator& v, int symbol, int value) { v.Set(symbol, value); }
  static bool HeadOffice(const GULValidator& v) { return v.HeadOffice(); }
  static bool MonthlyDeduct(GULValidator& v, int fund) { return v.IsFundAvailForMonthlyDeduct(fund); }
  static long InsuredDOB(GULValidator& v) { return v.GetInsuredDOB(); }
  static int Continued(GULValidator& v, DContext& c) { return v.ContinuedAvailabilityTest(c); }
  static DRecSet* FundAlloc(const GULValidator& v) { return v.m_pFundAlloc; }
  static void SetRowID(GULValidator& v, long id) { v.m_iRowID = id; }
  static bool PersonIs(GULDocument* doc, long id, int flag) { return doc && doc->IsPersonATypeOf(id, flag); }
  static long ParticipantBirth(GULValidator& v) { return v.getParticipantAge(); }
  static double ParticipantRating(GULValidator& v) { return v.getRatedAge(); }
};

namespace ulvalid {

// The value tests and messages of the coverage, premium, account, income, goal, report and head-office fields,
// by symbol id (the participant fields' own tables come first).
using ValueTest = int (*)(GULValidator&, DContext&, int symbol);
using ValueMessage = std::string (*)(GULValidator&, DContext&, int code);
const std::unordered_map<int, ValueTest>& FieldTests();
const std::unordered_map<int, ValueMessage>& FieldMessages();

// The whole-number and amount values of a symbol through the validator.
inline int P(const GULValidator& v, int s) { return v.PeekInt(s); }
inline double A(const GULValidator& v, int s) { return v.PeekDouble(s); }
inline long J(const GULValidator& v, int s) { return static_cast<LONG>(v.PeekJulian(s)); }
inline bool NullDate(long d) { return d == static_cast<long>(TJulian::NoDate); }
// Age nearest birthday of the date at the effective date.
inline int AgeOf(const GULValidator& v, long birth) { return CalcAgeNearestBirthday(birth, J(v, ulsym::EffectiveDate)); }
inline bool In(int x, std::initializer_list<int> list) {
  for (int y : list)
    if (x == y) return true;
  return false;
}

}  // namespace ulvalid
