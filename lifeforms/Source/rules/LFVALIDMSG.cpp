// The messages of failed fields. A message does not read the failure code: it looks at the proposal again and
// states the bounds its test applies. The last applicable text of a case is the message; a case none of whose
// texts applies, and every field no case names, gives the base message.
#include <algorithm>
#include <unordered_map>

#include "LFValidAge.h"
#include "allsym.h"
#include "sharedforms/CProductValidation.h"

using namespace lfvalid;

namespace {

using V = GLFValidator;
using Case = MessageFn;

std::string Text(V& v, int id) { return v.MessageText(id); }
std::string Formatted(V& v, int id, std::initializer_list<pln::FormatArg> args) {
  return V::Format(Text(v, id), args);
}

std::string PolicyType(V& v, DContext&, int) { return Text(v, 17113); }
// States the same span that TestReportDuration computes, from 1 up to maturity age less the
// engine's insurance age, or up to 0 without a document.
std::string ReportDuration(V& v, DContext&, int) {
  GLFDocument* doc = Doc(v);
  return Formatted(v, 17148, {1, doc ? doc->PlanMaturityAge() - doc->InsAgeForCalcEngine() : 0});
}
std::string ParticipantType(V& v, DContext&, int) { return Text(v, 17070); }
std::string LastName(V& v, DContext&, int) { return Text(v, 17062); }
std::string FirstName(V& v, DContext&, int) { return Text(v, 17063); }
std::string CompanyName(V& v, DContext&, int) { return Text(v, 17064); }
std::string PolicyNumber(V& v, DContext&, int) { return Text(v, 52552); }
// The two conditions exclude each other. A date that is neither null nor in the future leaves the
// text empty, which leads to the base message.
std::string EffectiveDate(V& v, DContext& c, int) {
  const long date = static_cast<LONG>(c.PeekJulian());
  std::string text;
  if (NullDate(date)) text = Text(v, 17050);
  if (!NullDate(date) && date > GetSystemJulian()) text = Text(v, 17051);
  return text;
}

// Rebuilds the limits as TestAge does, then picks a text by product type, profile and coverage
// kind. Without a document it returns an empty string, and the base message is shown.
std::string ParticipantAge(V& v, DContext& c, int s) {
  GLFDocument* doc = Doc(v);
  if (!doc) return std::string();
  AgeLimits limits;
  // Only the two client age fields hold an age that can be read directly; for the date fields the
  // age comes from PartAge.
  const int age = s == lfsym::FirstClientsAge || s == lfsym::SecondClientsAge ? c.PeekInt() : PartAge(v);
  // The test adds this adjustment to the age, so the texts that use it take it off the maximum: a
  // limit of 70 with an adjustment of 5 is shown as 65, the oldest actual age that fits.
  const int rated = doc->GetRatedAgeAdjBaseInsured(L(v, lfsym::ParticipantBeingEdited));
  const int type = P(v, lfsym::ProductType);
  const bool wholeLife = type == 17 || type == 6;
  const bool single = P(v, lfsym::CoverageKind) == 21;
  if (Profile(v)) {
    PlanLimits(P(v, lfsym::Plan), P(v, lfsym::ProvinceOfResidence), limits, true, v);
  } else {
    // This has to precede the narrowing steps below, since PlanLimits replaces bounds already set.
    if (P(v, lfsym::BaseInsured) != 0) PlanLimits(wholeLife && !single ? 125 : P(v, lfsym::Plan), P(v, lfsym::ProvinceOfResidence), limits, false, v);
    if (P(v, lfsym::OtherInsured) != 0) {
      limits.lo = std::max(limits.lo, 0);
      limits.hi = std::min(limits.hi, 80);
      // Too many insureds outranks the age bounds, and the returned number is itself the id of the
      // text.
      if (const int refused = CountRefusal(v, age)) return Text(v, refused);
    }
    if (P(v, lfsym::PrimaryOwner) != 0 || P(v, lfsym::OtherOwner) != 0) OwnerLimits(P(v, lfsym::Province), limits);
  }
  // Products other than whole life end here with both bounds; type 7 differs only in its text.
  if (!wholeLife) return Formatted(v, type == 7 ? 50776 : 50775, {limits.lo, limits.hi - rated});
  if (Profile(v)) {
    // Insured children come before the coverage kind, because they fix the minimum at 18 for
    // either kind.
    if (doc->getNbrChildInsured() > 0) return Formatted(v, 50775, {18, limits.hi - rated});
    if (!single) return Formatted(v, 17114, {limits.hi});
    return Formatted(v, 17069, {limits.lo, limits.hi - rated});
  }
  // Only a base insured under 18 is shown the minimum of 18 here. Other cases of a kind other than
  // 21 get the maximum alone, without the adjustment.
  if (!single && P(v, lfsym::BaseInsured) != 0 && age < 18) return Formatted(v, 17069, {18, limits.hi - rated});
  if (!single) return Formatted(v, 17114, {limits.hi});
  return Formatted(v, 17069, {limits.lo, limits.hi - rated});
}

// Built once, on first use. Fields of one meaning share a function, and an entry made here is not
// replaced by the Add functions that follow, as emplace keeps the first.
const std::unordered_map<int, Case>& Cases() {
  static const std::unordered_map<int, Case> cases = [] {
    std::unordered_map<int, Case> t;
    const auto add = [&](std::initializer_list<int> ids, Case c) {
      for (int id : ids) t.emplace(id, c);
    };
    add({lfsym::ReportDuration}, ReportDuration);
    add({lfsym::OtherOwner, lfsym::BaseInsured, lfsym::PrimaryOwner, lfsym::OtherInsured}, ParticipantType);
    add({lfsym::PolicyType}, PolicyType);
    add({lfsym::ClientsLastName_16006, lfsym::LastName, lfsym::SecondClientsLastName}, LastName);
    add({lfsym::ClientsFirstName, lfsym::FirstName, lfsym::SecondClientsFirstName}, FirstName);
    add({lfsym::CompanyName}, CompanyName);
    add({lfsym::EffectiveDate}, EffectiveDate);
    add({lfsym::DateOfBirth, lfsym::FirstClientsBirthDate, lfsym::FirstClientsAge, lfsym::ParticipantField18601, lfsym::SecondClientsAge, lfsym::SecondClientsBirthDate}, ParticipantAge);
    add({lfsym::ExpressPolicyNumber}, PolicyNumber);
    AddCoverageMessages(t);
    AddCriticalIllnessMessages(t);
    AddRatingMessages(t);
    AddDepositMessages(t);
    return t;
  }();
  return cases;
}

}  // namespace

std::string GLFValidator::GetValidationError(DContext& context, int code) {
  const auto& cases = Cases();
  const auto found = cases.find(context.GetId());
  std::string text;
  if (found != cases.end()) text = found->second(*this, context, context.GetId());
  // An empty text stands for "no case applied", so a case function can decline by returning one.
  // The failure code is used only on this path.
  if (text.empty()) return DValidator::GetValidationError(context, code);
  // Cuts a case's text to at most 255 characters; a shorter one is unchanged. The base message
  // returned above is not cut.
  return text.substr(0, 255);
}
