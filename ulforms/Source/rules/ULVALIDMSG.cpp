// The messages of failed universal-life fields: the user-interface text of a message id, used as it stands or
// filled with the bounds the failed test applied.
#include <unordered_map>

#include "ULValid.h"
#include "ulsym.h"
#include "ultc.h"

using namespace ulvalid;

namespace {

using V = GULValidator;
using Message = std::string (*)(V&, DContext&, int code);

GULDocument* Doc(V& v) { return v.GetDocument(); }
// Reads the document's own value, where P reads through the validator. With no document it gives
// 0, which neither Quebec nor ULProduct matches.
int D(V& v, int s) { return Doc(v) ? Doc(v)->PeekInt(s) : 0; }
int Rated(V& v) { return Doc(v) ? Doc(v)->getCurrentIndivRatedAge() : 0; }
bool Single(V& v) { return P(v, ulsym::ProductCode) == ultc::ULPRODUCTS::SingleLife; }
bool Base(V& v) { return P(v, ulsym::BaseInsured) != 0; }
bool Owner(V& v) { return P(v, ulsym::PrimaryOwner) != 0 || P(v, ulsym::OtherOwner) != 0; }
bool Quebec(V& v) { return D(v, ulsym::Province) == 10; }
bool ULProduct(V& v) { return In(D(v, ulsym::ProductType), {4, 12, 15}); }

std::string Text(V& v, int id) { return v.MessageText(id); }
std::string Range(V& v, int id, int low, int high) { return V::Format(v.MessageText(id), {low, high}); }

// The code is not needed to tell the failures apart: with the base-insured flag set the role tests
// can fail only on the number of insureds, and with it clear only when no role is set. Without a
// document the limit shown is 1.
std::string MsgRoles(V& v, DContext&, int) {
  if (Base(v)) {
    const int max = Doc(v) ? Doc(v)->GetMaxNumberOfInsureds() : 1;
    return V::Format(Text(v, 4942), {max});
  }
  if (P(v, ulsym::OtherInsured) == 0 && P(v, ulsym::PrimaryOwner) == 0 && P(v, ulsym::OtherOwner) == 0) return Text(v, 4750);
  return std::string();
}
std::string MsgOtherOwner(V& v, DContext&, int) { return Text(v, 5532); }

std::string MsgBirth(V& v, DContext&, int) {
  // TestBirth adds the rated years to the age before it compares, so the insured's upper limit is
  // shown with them taken off: a maximum of 80 with 5 rated years reads 75.
  const int max = v.GetMaxIssueAge(), rated = max - Rated(v);
  if (P(v, ulsym::FormOfTheProposal) != 3) return Range(v, 4698, 18, max);
  // The order of the roles decides the text. A base insured who is also an owner reads the
  // insured's range, while an other insured who is also an owner falls through to the owner's.
  if (Base(v)) return Range(v, 4693, Single(v) ? 0 : 18, rated);
  if (P(v, ulsym::OtherInsured) != 0 && !Owner(v)) return Range(v, 4700, 0, rated);
  if (Owner(v)) return Quebec(v) ? Range(v, 4702, 18, 99) : Range(v, ulsym::Summary4701, 16, 99);
  return std::string();
}

std::string MsgAge(V& v, DContext&, int) {
  const int max = v.GetMaxIssueAge(), rated = max - Rated(v);
  if (P(v, ulsym::FormOfTheProposal) != 3) return Range(v, 6869, 18, max);
  // A base insured of a single-life policy is passed over here, because an owner role brings a
  // higher minimum (16 or 18) than the insured's 0 and has to be looked at first.
  if (Base(v) && !Single(v)) return Range(v, 4693, 18, rated);
  if (Owner(v)) return Quebec(v) ? Range(v, 4702, 18, rated) : Range(v, ulsym::Summary4701, 16, rated);
  // A base insured of a single-life policy without an owner role, and an insured that is neither base
  // insured nor owner (which had no message), read the insured's range.
  if (Base(v)) return Range(v, 4693, 0, rated);
  if (P(v, ulsym::OtherInsured) != 0) return Range(v, 4700, 0, rated);
  return std::string();
}

std::string MsgSecondAge(V& v, DContext& c, int) {
  const int value = c.PeekInt();
  // TestSecondAge checks 18 to 80 before the joint age, so a value inside that range can only have
  // failed on the joint age. At 45 the text is 4721; at 85 it is the range.
  if (value >= 18 && value <= 80) return Text(v, 4721);
  return Range(v, 4738, 18, 80);
}

long Eff(V& v) { return J(v, ulsym::EffectiveDate); }
bool OutOfRange(int age) { return age < 18 || age > 80; }

// Repeats the order of TestInsuredBirth instead of reading the code, since -4 stands both for a
// date after the effective date and for an age above 80. Keep the two orders in step, or the text
// will name the wrong cause.
std::string MsgInsuredBirth(V& v, DContext& c, int) {
  if (c.PeekString().empty()) return Text(v, 1244);
  if (static_cast<LONG>(c.PeekJulian()) > Eff(v)) return Text(v, 1248);
  // The test failed on the joint equivalent age when the insured's own age is in range (or not tested).
  const bool ageTested = !(Doc(v) && Doc(v)->isExpressToAdvanced());
  if (ageTested && OutOfRange(AgeOf(v, J(v, ulsym::FirstPersonsBirthDate)))) return Range(v, 5537, 18, 80);
  return Text(v, 4721);
}

std::string MsgSecondBirth(V& v, DContext& c, int) {
  if (c.PeekString().empty()) return Text(v, ULProduct(v) ? 4672 : 4739);
  if (static_cast<LONG>(c.PeekJulian()) > Eff(v)) return Text(v, 4706);
  // Needs no express-to-advanced condition, because TestInsuredBirth checks the second person's
  // own age in either case.
  if (OutOfRange(AgeOf(v, J(v, ulsym::SecondPersonsBirthDate)))) return Range(v, 5538, 18, 80);
  return Text(v, 4721);
}

// Making the id a template argument gives each fixed text a function of its own with the Message
// signature, so it can stand in the table beside the computed ones.
template <int Id>
std::string AsIs(V& v, DContext&, int) {
  return Text(v, Id);
}
template <int UL, int Other>
std::string ByProduct(V& v, DContext&, int) {
  return Text(v, ULProduct(v) ? UL : Other);
}

// Built on the first call and shared afterwards. A symbol listed here hides any entry for it in
// FieldMessages.
const std::unordered_map<int, Message>& Messages() {
  static const std::unordered_map<int, Message> messages = {
      {ulsym::BaseInsured, MsgRoles},
      {ulsym::OtherInsured, MsgRoles},
      {ulsym::PrimaryOwner, MsgRoles},
      {ulsym::OtherOwner, MsgOtherOwner},
      {ulsym::BirthDate, MsgBirth},
      {ulsym::AgeNearest, MsgBirth},
      {ulsym::FirstPersonsAge, MsgAge},
      {ulsym::SecondPersonsAge, MsgSecondAge},
      {ulsym::FirstPersonsBirthDate, MsgInsuredBirth},
      {ulsym::SecondPersonsBirthDate, MsgSecondBirth},
      {ulsym::FirstPersonsFirstName, AsIs<1247>},
      {ulsym::FirstPersonsLastName, AsIs<4722>},
      {ulsym::SecondPersonsFirstName, ByProduct<4673, 4747>},
      {ulsym::SecondPersonsLastName, ByProduct<4674, 4748>},
      {ulsym::CompanyName, AsIs<4676>},
      {ulsym::FirstName, AsIs<4729>},
      {ulsym::LastName, AsIs<4730>},
      {ulsym::InsuredClass, AsIs<5681>},
      {ulsym::EffectiveDate, AsIs<5534>}};
  return messages;
}

}  // namespace

std::string GULValidator::GetValidationError(DContext& context, int code) {
  GULDocument* doc = GetDocument();
  if (doc && doc->PeekInt(ulsym::ProductType) == 15) {
    std::string rca = GetValidationErrorForRCA(context, code);
    // An empty text means product 15 has no wording of its own for this field, so the general
    // tables are searched next.
    if (!rca.empty()) return rca;
  }
  const auto& messages = Messages();
  const auto found = messages.find(context.GetId());
  // The handler's answer is final even when it is empty; neither FieldMessages nor the base class
  // is asked after it.
  if (found != messages.end()) return found->second(*this, context, code);
  const auto& fields = FieldMessages();
  const auto field = fields.find(context.GetId());
  if (field == fields.end()) return DValidator::GetValidationError(context, code);
  return field->second(*this, context, code);
}

std::string GULValidator::GetValidationErrorForRCA(DContext& context, int) {
  const int id = context.GetId();
  if (id != ulsym::BirthDate && id != ulsym::FirstPersonsAge) return std::string();
  // The minimum stays 18 and only the maximum gives up the rated years: with a maximum of 70 and 3
  // rated years the bounds are 18 and 67.
  return Format(MessageText(id == ulsym::BirthDate ? 5121 : 5120), {18, GetMaxIssueAge() - Rated(*this)});
}
