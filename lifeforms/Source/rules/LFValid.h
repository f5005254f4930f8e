// What the validator's rule sources share: the reads of the rules' notation and the validator's private
// operations they call.
#pragma once

#include <initializer_list>
#include <string>
#include <unordered_map>

#include "Dates.h"
#include "GLFRec.h"
#include "GLFValidator.h"
#include "LFDOCUM.h"
#include "TJulian.h"
#include "lfsym.h"

struct LFValidRules {
  static void Set(GLFValidator& v, int symbol, int value) { v.Set(symbol, value); }
  static bool RatingDisabled(const GLFValidator& v) { return v.IsRatingDisabled(); }
  static int Continued(GLFValidator& v, DContext& c) { return v.ContinuedAvailabilityTest(c); }
};

namespace lfvalid {

// The values of a symbol through the validator (the document, then the current participant's record).
inline int P(const GLFValidator& v, int s) { return v.PeekInt(s); }
inline long L(const GLFValidator& v, int s) { return v.PeekLong(s); }
inline double A(const GLFValidator& v, int s) { return v.PeekDouble(s); }
inline long J(const GLFValidator& v, int s) { return static_cast<LONG>(v.PeekJulian(s)); }
inline bool NullDate(long d) { return d == static_cast<long>(TJulian::NoDate); }
inline bool In(long x, std::initializer_list<int> list) {
  for (int y : list)
    if (x == y) return true;
  return false;
}
inline bool Within(long x, long low, long high) { return x >= low && x <= high; }
// Age nearest birthday of the date at the proposal's effective date.
inline int AgeOf(const GLFValidator& v, long birth) { return CalcAgeNearestBirthday(birth, J(v, lfsym::EffectiveDate)); }
// The current participant's age.
inline int PartAge(const GLFValidator& v) { return AgeOf(v, J(v, lfsym::DateOfBirth)); }
// A critical-illness coverage code of a rating.
inline bool IsCICoverage(long c) {
  return In(c, {112, 113, 114, 115, 121, 122, 123, 127, 128, 129, 136, 137, 138, 139, 144, 145, 148, 149});
}

// The value tests and messages of the field groups, by symbol id; each group's source adds its own.
using FieldTestFn = int (*)(GLFValidator&, DContext&, int symbol);
using MessageFn = std::string (*)(GLFValidator&, DContext&, int symbol);
void AddCoverageTests(std::unordered_map<int, FieldTestFn>& tests);
void AddCoverageMessages(std::unordered_map<int, MessageFn>& messages);
void AddCriticalIllnessTests(std::unordered_map<int, FieldTestFn>& tests);
void AddCriticalIllnessMessages(std::unordered_map<int, MessageFn>& messages);
void AddRatingTests(std::unordered_map<int, FieldTestFn>& tests);
void AddRatingMessages(std::unordered_map<int, MessageFn>& messages);
void AddDepositTests(std::unordered_map<int, FieldTestFn>& tests);
void AddDepositMessages(std::unordered_map<int, MessageFn>& messages);

inline GLFDocument* Doc(const GLFValidator& v) { return v.GetDocument(); }
inline bool WholeLife(const GLFValidator& v) {
  return Doc(v) && (Doc(v)->isWholeLife() || Doc(v)->isWholeLifeConversion());
}
bool HeadOffice(const GLFValidator& v);
bool Profile(const GLFValidator& v);

}  // namespace lfvalid
