// The value tests of the participant and policy fields: report duration, participant type, policy type, names,
// effective date, participant ages and birth dates, the existing policy number.
#include <algorithm>
#include <cctype>
#include <unordered_map>

#include "LFValidAge.h"
#include "LFWalk.h"
#include "allsym.h"
#include "sharedforms/CProductValidation.h"
#include "sharedforms/GSession.h"

using namespace lfvalid;

namespace {

using V = GLFValidator;
using Test = FieldTestFn;


// A duration of 100 skips the upper bound. Any other value of 1 or more may reach the plan's
// maturity age less the engine's insurance age: with maturity 100 and age 40, 60 passes and 61
// gives -1. Without a document only the lower bound is tested.
int TestReportDuration(V& v, DContext& c, int) {
  const int years = c.PeekInt();
  if (years < 1) return -1;
  if (years == 100) return 0;
  GLFDocument* doc = Doc(v);
  return doc && years > doc->PlanMaturityAge() - doc->InsAgeForCalcEngine() ? -1 : 0;
}

// Serves all four role fields and reads the roles themselves, not the context's value, so one role
// set anywhere makes all four fields pass.
int TestParticipantType(V& v, DContext&, int) {
  for (int s : {lfsym::BaseInsured, lfsym::PrimaryOwner, lfsym::OtherInsured, lfsym::OtherOwner})
    if (P(v, s) != 0) return 0;
  return -5;
}

// Applies to whole life only. A new proposal counts as age 0 here, so the document's insurance age
// matters only outside a profile.
int TestPolicyType(V& v, DContext&, int) {
  if (!WholeLife(v)) return 0;
  int low = 0, high = 0;
  CProductValidation::getMinMax(P(v, lfsym::Plan), P(v, lfsym::ProvinceOfResidence), low, high);
  const int age = Profile(v) ? 0 : (Doc(v) ? Doc(v)->InsAge() : 0);
  if (age > high) return -4;
  if (age < 0) return -3;
  return 0;
}

int TestName(V&, DContext& c, int) { return c.PeekString().empty() ? -5 : 0; }

// The null date is tested first so that it gets its own code, -6. Today's date passes; a later one
// gives -4.
int TestEffectiveDate(V&, DContext& c, int) {
  const long date = static_cast<LONG>(c.PeekJulian());
  if (NullDate(date)) return -6;
  if (date > GetSystemJulian()) return -4;
  return 0;
}

// Tells the fields that hold a date from those that hold an age in years, since TestAge serves
// both and must read each in its own way.
bool BirthField(int s) { return In(s, {lfsym::DateOfBirth, lfsym::FirstClientsBirthDate, lfsym::SecondClientsBirthDate}); }

// Works in three steps: reduce the field to an age, collect the limits of the roles held, then
// compare. ParticipantAge builds its limits in the same order for the message, so a change to a
// bound here belongs there too.
int TestAge(V& v, DContext& c, int s) {
  GLFDocument* doc = Doc(v);
  const long effective = J(v, lfsym::EffectiveDate);
  if (BirthField(s) && static_cast<LONG>(c.PeekJulian()) > effective) return -4;
  int a = BirthField(s) ? AgeOf(v, static_cast<LONG>(c.PeekJulian())) : c.PeekInt();
  // Limits are compared with the rated age of a base insured: age 60 with an adjustment of 5 is
  // tested as 65. A participant still being added gets no adjustment.
  if (doc && !doc->addingParticipant && P(v, lfsym::BaseInsured) != 0) a += doc->GetRatedAgeAdjBaseInsured(L(v, lfsym::ParticipantBeingEdited));
  AgeLimits limits;
  if (Profile(v)) {
    PlanLimits(P(v, lfsym::Plan), P(v, lfsym::ProvinceOfResidence), limits, true, v);
  } else {
    // The plan's limits must come first, because PlanLimits overwrites while the other insured and
    // owner steps only narrow. A plan maximum of 75 stays 75 after the other insured's 80.
    if (P(v, lfsym::BaseInsured) != 0) {
      // Whole life of a coverage kind other than 21 is looked up under plan 125, whatever plan is
      // stored.
      const int plan = WholeLife(v) && P(v, lfsym::CoverageKind) != 21 ? 125 : P(v, lfsym::Plan);
      PlanLimits(plan, P(v, lfsym::ProvinceOfResidence), limits, false, v);
    }
    if (P(v, lfsym::OtherInsured) != 0) {
      limits.lo = std::max(limits.lo, 0);
      limits.hi = std::min(limits.hi, 80);
      if (CountRefusal(v, a)) return -1;
    }
    if (P(v, lfsym::PrimaryOwner) != 0 || P(v, lfsym::OtherOwner) != 0) OwnerLimits(P(v, lfsym::Province), limits);
  }
  // In a whole life profile insured children raise the minimum to 18. Without children, a joint
  // age the document refuses puts its insurance age in place of the field's own age.
  int compared = a;
  if (WholeLife(v) && Profile(v) && doc) {
    if (doc->getNbrChildInsured() > 0)
      limits.lo = 18;
    else if (!doc->isWholeLifeJointEQAAgeValid(doc->InsAge()))
      compared = doc->InsAge();
  }
  // Both limits are inclusive, and the upper one is tested first.
  if (compared > limits.hi) return -4;
  if (compared < limits.lo) return -3;
  return 0;
}

// A first client's age that is filled in makes the dates irrelevant. Otherwise a birth on the
// effective date itself still passes.
int TestAgeNearest(V& v, DContext&, int) {
  if (P(v, lfsym::FirstClientsAge) != 0) return 0;
  return J(v, lfsym::DateOfBirth) > J(v, lfsym::EffectiveDate) ? -4 : 0;
}

// The number of an existing policy: its blanks taken out and stored back, then required.
int TestPolicyNumber(V& v, DContext& c, int) {
  // Outside a profile, or with the second client shown, the number is neither required nor
  // rewritten.
  if (!Profile(v) || P(v, lfsym::SecondClientShown) == 1) return 0;
  std::string text = c.PeekString(), stripped;
  // The cast matters: std::isspace is undefined for a negative char, which accented letters can
  // be.
  for (char ch : text)
    if (!std::isspace(static_cast<unsigned char>(ch))) stripped += ch;
  // Storing happens before the verdict, so a number of blanks alone is stored as empty and then
  // gives -5, while " 12 34" is stored as "1234" and passes.
  if (DDataManager* holder = c.GetDataManager()) holder->PokeString(c.GetSym(), stripped.c_str());
  return stripped.empty() ? -5 : 0;
}

int Valid1(V&, DContext&, int) { return 1; }

// Built once, on the first call. emplace keeps the entry already there, so a test added here wins
// over one that a later Add function offers for the same symbol.
const std::unordered_map<int, Test>& Tests() {
  static const std::unordered_map<int, Test> tests = [] {
    std::unordered_map<int, Test> t;
    const auto add = [&](std::initializer_list<int> ids, Test test) {
      for (int id : ids) t.emplace(id, test);
    };
    add({lfsym::ReportDuration}, TestReportDuration);
    add({lfsym::OtherOwner, lfsym::BaseInsured, lfsym::PrimaryOwner, lfsym::OtherInsured}, TestParticipantType);
    add({lfsym::PolicyType}, TestPolicyType);
    add({lfsym::ClientsLastName_16006, lfsym::ClientsFirstName, lfsym::LastName, lfsym::FirstName, lfsym::CompanyName, lfsym::SecondClientsLastName, lfsym::SecondClientsFirstName}, TestName);
    add({lfsym::EffectiveDate}, TestEffectiveDate);
    add({lfsym::DateOfBirth, lfsym::FirstClientsBirthDate, lfsym::SecondClientsBirthDate, lfsym::FirstClientsAge, lfsym::SecondClientsAge}, TestAge);
    add({lfsym::ParticipantField18601}, TestAgeNearest);
    add({lfsym::ExpressPolicyNumber}, TestPolicyNumber);
    add({lfsym::CI75EnhancedDuration, lfsym::CriticalIllnessRider17Duration, lfsym::CI100EnhancedDuration}, Valid1);
    AddCoverageTests(t);
    AddCriticalIllnessTests(t);
    AddRatingTests(t);
    AddDepositTests(t);
    return t;
  }();
  return tests;
}

}  // namespace

// Answers false without a document, so a true answer also tells the caller that there is one.
bool lfvalid::Profile(const GLFValidator& v) {
  GLFDocument* doc = v.GetDocument();
  return doc && doc->ControlValue(allsym::NewProposal) != 0;
}

bool lfvalid::HeadOffice(const GLFValidator& v) {
  GLFDocument* doc = v.GetDocument();
  return doc && doc->GetSession() && doc->GetSession()->IsHeadOffice();
}

// Writes a bound only when the lookup succeeds and returns something tighter than 0 or 99;
// otherwise the caller's value stands.
void lfvalid::PlanLimits(int plan, int province, AgeLimits& limits, bool profile, const GLFValidator& v) {
  int low = 0, high = 99;
  if (!CProductValidation::getMinMax(plan, province, low, high)) return;
  GLFDocument* doc = v.GetDocument();
  if (profile && P(v, lfsym::CoverageType) == 24 && doc && doc->GetAgeBaseInsured() < 18)
    limits.lo = 18;
  else if (low > 0)
    limits.lo = low;
  if (high < 99) limits.hi = high;
}

// Narrows and never widens: limits of 0 to 80 meeting an owner range of 16 to 99 become 16 to 80.
void lfvalid::OwnerLimits(int province, AgeLimits& limits) {
  int low = 0, high = 99;
  if (!CProductValidation::getMinMaxOwner(province, low, high)) return;
  limits.lo = std::max(limits.lo, low);
  limits.hi = std::min(limits.hi, high);
}

// Returns 0 or the text id of the refusal. TestAge only asks whether it is nonzero, while
// ParticipantAge shows the text of that id.
int lfvalid::CountRefusal(GLFValidator& v, int age) {
  GLFDocument* doc = v.GetDocument();
  if (!doc || !doc->GetLF()) return 0;
  DRecSet* set = doc->GetLF()->GetIndivs();
  int children = 0, adults = 0;
  {
    LFKeepPlace back(set);
    LFWalk(set, [&] {
      if (set->PeekInt(lfsym::OtherInsured) != 0) {
        // Ages here come from the stored birth dates; the age under edit arrives as the parameter
        // and only chooses the group to judge.
        const int a = doc->AgeAtEffective(static_cast<LONG>(set->PeekJulian(lfsym::DateOfBirth)));
        (a < 18 ? children : adults) += 1;
      }
      return true;
    });
  }
  // The one edited is counted in its group when it was an other insured of that group when its editing began.
  const bool child = age < 18;
  // An other insured who was adult when editing began and still is may be one of four adults; five
  // give 17138. For a participant being added, three pass and four are refused. Someone moved from
  // 17 to 18 changes group and gets the limit of three.
  const bool counted = !doc->addingParticipant && doc->editedWasOtherInsured &&
                       (doc->editedParticipantAge < 18) == child;
  const int allowed = counted ? 4 : 3;
  if (child) return children > allowed ? 17137 : 0;
  return adults > allowed ? 17138 : 0;
}

// A symbol without a test passes with 0. The symbol is handed on as well, so that one function can
// serve several fields.
int GLFValidator::FieldTest(DContext& context) {
  const auto& tests = Tests();
  const auto test = tests.find(context.GetId());
  return test == tests.end() ? 0 : test->second(*this, context, context.GetId());
}
