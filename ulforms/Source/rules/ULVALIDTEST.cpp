// The value tests of the universal-life proposal: the order in which a test is chosen, the product-15 rules,
// and the tests of the participants and the proposal header (roles, names, birth dates, ages, effective date).
// 0 passes; a negative code fails, and (symbol id, code) selects the message.
#include <exception>
#include <unordered_map>

#include "Log.h"
#include "ULValid.h"
#include "ULWalk.h"
#include "ulsym.h"
#include "ultc.h"

using namespace ulvalid;

namespace {

using V = GULValidator;
using Test = int (*)(V&, DContext&, int);

GULDocument* Doc(V& v) { return v.GetDocument(); }
int D(V& v, int s) { return Doc(v) ? Doc(v)->PeekInt(s) : 0; }
long Eff(V& v) { return J(v, ulsym::EffectiveDate); }
int Rated(V& v) { return Doc(v) ? Doc(v)->getCurrentIndivRatedAge() : 0; }
int JEAx(V& v) { return Doc(v) ? Doc(v)->GetJointExpressEqualAge() : 0; }
bool ExpressToAdvanced(V& v) { return Doc(v) && Doc(v)->isExpressToAdvanced(); }

int CountFlag(V& v, int flag) {
  GULDocument* doc = Doc(v);
  DRecSet* p = doc && doc->GetUL() ? doc->GetUL()->GetIndivs() : nullptr;
  int count = 0;
  ulwalk::Scan(p, [&] {
    // Adds the result of the comparison, so a participant counts once whatever nonzero value the
    // flag holds.
    count += p->PeekInt(flag) != 0;
    return false;
  });
  return count;
}

int NoRole(V& v) {
  for (int s : {ulsym::BaseInsured, ulsym::PrimaryOwner, ulsym::OtherInsured, ulsym::OtherOwner})
    if (P(v, s) != 0) return 0;
  return -5;
}

// The limit matters only when this participant would add to the number of base insureds; someone
// stored as base insured is already in the count and could otherwise not be edited on a full
// policy. With a maximum of 2 and two stored, a new third gives 2 >= 2 and fails with -1.
int TestBase(V& v, DContext&, int) {
  GULDocument* doc = Doc(v);
  if (doc && P(v, ulsym::BaseInsured) != 0 &&
      (doc->IsNewParticipant() || (doc->IsParticipantEdit() && doc->IsEditedNotBase())) &&
      CountFlag(v, ulsym::BaseInsured) >= doc->GetMaxNumberOfInsureds())
    return -1;
  return NoRole(v);
}
int TestRole(V& v, DContext&, int) { return NoRole(v); }
int TestOtherOwner(V& v, DContext&, int) {
  GULDocument* doc = Doc(v);
  if (doc && P(v, ulsym::OtherOwner) != 0 &&
      (doc->IsNewParticipant() || (doc->IsParticipantEdit() && !doc->IsEditedOtherOwner())) &&
      CountFlag(v, ulsym::OtherOwner) >= 4)
    return -1;
  return 0;
}
int TestBlank5(V&, DContext& c, int) { return c.PeekString().empty() ? -5 : 0; }
int TestBlank6(V&, DContext& c, int) { return c.PeekString().empty() ? -6 : 0; }

// The comprehensive-mode ladder of a participant's age a.
int AgeLadder(V& v, int a) {
  const int max = v.GetMaxIssueAge();
  if (P(v, ulsym::BaseInsured) != 0) {
    if (a > max) return -4;
    if (a < (P(v, ulsym::ProductCode) == ultc::ULPRODUCTS::SingleLife ? 0 : 18)) return -3;
  }
  if (P(v, ulsym::OtherInsured) != 0) {
    if (a > max) return -4;
    if (a < 0) return -3;
  }
  if (P(v, ulsym::PrimaryOwner) != 0 || P(v, ulsym::OtherOwner) != 0) {
    if (a > 99) return -4;
    if (a < (D(v, ulsym::Province) == 10 ? 18 : 16)) return -3;
  }
  return 0;
}
int Bounds(V& v, int a) {
  if (a > v.GetMaxIssueAge()) return -4;
  return a < 18 ? -3 : 0;
}

int TestBirth(V& v, DContext& c, int) {
  // A missing birth date passes here, before any age is worked out from it.
  if (NullDate(J(v, ulsym::BirthDate))) return 0;
  const long birth = static_cast<LONG>(c.PeekJulian());
  if (birth > Eff(v)) return -4;
  // Rated years count as age: someone of 70 with 5 rated years is tested as 75.
  const int a = AgeOf(v, birth) + Rated(v);
  return P(v, ulsym::FormOfTheProposal) != 3 ? Bounds(v, a) : AgeLadder(v, a);
}
int TestAge(V& v, DContext& c, int) {
  const int a = Rated(v) + c.PeekInt();
  // Testing the age also clears MultipleCoverage once the rated age is above the switch limit.
  // This comes before the mode checks, so it happens even where the age itself is not tested.
  if (a > GULDocument::m_ciMAXSWITCH_AGE) ULValidRules::Set(v, ulsym::MultipleCoverage, 0);
  const int mode = P(v, ulsym::FormOfTheProposal);
  if (!ExpressToAdvanced(v) && mode != 3) return Bounds(v, a);
  if (mode != 3) return 0;
  return AgeLadder(v, a);
}
// A nonzero FirstPersonsAge settles the field; without it the only failure is a birth date after
// the effective date.
int TestAgeNearest(V& v, DContext&, int) {
  if (P(v, ulsym::FirstPersonsAge) != 0) return 0;
  return J(v, ulsym::BirthDate) > Eff(v) ? -4 : 0;
}
int TestSecondAge(V& v, DContext& c, int) {
  const int value = c.PeekInt();
  if (value > 80) return -4;
  if (value < 18) return -3;
  // The joint age comes last and has its own code. MsgSecondAge relies on this order, taking a
  // value within 18 to 80 as a joint-age failure.
  return JEAx(v) > 80 ? -1 : 0;
}
int ExpressAge(int a) {
  if (a > 80) return -4;
  return a < 18 ? -3 : 0;
}
int TestInsuredBirth(V& v, DContext& c, int s) {
  if (c.PeekString().empty()) return -6;
  if (static_cast<LONG>(c.PeekJulian()) > Eff(v)) return -4;
  // The second person's age is tested in every case, the first person's only outside
  // express-to-advanced. A nonzero result ends the test, so the joint age is compared only after
  // the single ages have passed.
  if (s == ulsym::SecondPersonsBirthDate || !ExpressToAdvanced(v))
    if (const int r = ExpressAge(AgeOf(v, J(v, s)))) return r;
  if (s == ulsym::FirstPersonsBirthDate && P(v, ulsym::FormOfTheProposal) != 3) return 0;
  return JEAx(v) > 80 ? -1 : 0;
}
int TestEffective(V&, DContext& c, int) { return static_cast<LONG>(c.PeekJulian()) > GetSystemJulian() ? -4 : 0; }

// ValidationTest looks here before FieldTests, so an entry for the same symbol in both would be
// answered by this table.
const std::unordered_map<int, Test>& Tests() {
  static const std::unordered_map<int, Test> tests = {
      {ulsym::BaseInsured, TestBase},         {ulsym::OtherInsured, TestRole},         {ulsym::PrimaryOwner, TestRole},      {ulsym::OtherOwner, TestOtherOwner},
      {ulsym::CompanyName, TestBlank5},       {ulsym::FirstName, TestBlank5},       {ulsym::LastName, TestBlank5},    {ulsym::FirstPersonsFirstName, TestBlank6},
      {ulsym::FirstPersonsLastName, TestBlank6},       {ulsym::SecondPersonsFirstName, TestBlank6},       {ulsym::SecondPersonsLastName, TestBlank6},    {ulsym::BirthDate, TestBirth},
      {ulsym::FirstPersonsAge, TestAge},          {ulsym::AgeNearest, TestAgeNearest},   {ulsym::SecondPersonsAge, TestSecondAge}, {ulsym::FirstPersonsBirthDate, TestInsuredBirth},
      {ulsym::SecondPersonsBirthDate, TestInsuredBirth}, {ulsym::EffectiveDate, TestEffective}};
  return tests;
}

int LoggedAndThrown(const char* what) {
  CLog::PrintHeader("ULVALID", __LINE__);
  if (what)
    CLog::Printf("Caught exception (%s)\n", what);
  else
    CLog::Printf("Caught unknown exception\n");
  return 0;
}

}  // namespace

int GULValidator::ValidationTest(DContext& context) {
  try {
    const int symbol = context.GetId();
    // A field that is not available passes without being tested. The rated-age adjustment is the
    // exception and goes on to its test regardless.
    if (symbol != ulsym::RatedAgeAdjustment && AvailabilityTest(context) != 0) return 0;
    (void)ULValidRules::HeadOffice(*this);
    GULDocument* doc = GetDocument();
    if (doc && doc->PeekInt(ulsym::ProductType) == 15)
      if (const int rca = ValidationTestForRCA(context)) return rca;
    const auto& tests = Tests();
    const auto found = tests.find(symbol);
    if (found != tests.end()) return found->second(*this, context, symbol);
    const auto& fields = FieldTests();
    const auto field = fields.find(symbol);
    return field == fields.end() ? 0 : field->second(*this, context, symbol);
  } catch (const char* text) {
    LoggedAndThrown(text);
    // A bare throw passes on the same exception object after logging, so the caller still sees the
    // failure and no pass code is returned in its place.
    throw;
  } catch (const std::exception& e) {
    LoggedAndThrown(e.what());
    throw;
  } catch (...) {
    LoggedAndThrown(nullptr);
    throw;
  }
}

int GULValidator::ValidationTestForRCA(DContext& context) {
  int a = 0;
  switch (context.GetId()) {
    case ulsym::BirthDate:
      if (NullDate(J(*this, ulsym::BirthDate))) return 0;
      // The adjustment is read from its field and added before the bounds are applied. With a
      // maximum of 70, an age of 68 and an adjustment of 5 gives 73 and fails with -4; an age of
      // 15 with 3 gives 18 and passes.
      a = AgeOf(*this, static_cast<LONG>(context.PeekJulian())) + PeekInt(ulsym::RatedAgeAdjustment);
      break;
    case ulsym::FirstPersonsAge:
      a = PeekInt(ulsym::RatedAgeAdjustment) + context.PeekInt();
      break;
    default:
      return 0;
  }
  if (a > GetMaxIssueAge()) return -4;
  return a < 18 ? -3 : 0;
}
