// Field availability of the life proposal (avail::Shown, Greyed or Hidden). Each rule is a small function keyed
// by the symbols it answers; the first stage's table and the second stage's are looked up by symbol id. A rule
// that greys or hides an option may reset its stored value, so that the proposal never keeps what is not
// offered.
#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include "LFValid.h"
#include "LFWalk.h"
#include "allsym.h"

using namespace lfvalid;

namespace {

using V = GLFValidator;
using avail::Answer;
using avail::Greyed;
using avail::Hidden;
using avail::Shown;
using Rule = Answer (*)(V&, DContext&, int);
using Table = std::unordered_map<int, Rule>;

// emplace keeps an existing entry, so if a symbol is added twice the first rule stays and the
// later one is ignored.
void Add(Table& t, std::initializer_list<int> symbols, Rule rule) {
  for (int s : symbols) t.emplace(s, rule);
}
// Includes last, and gives the rule to every id in between, so it depends on the symbols being
// numbered consecutively.
void AddRange(Table& t, int first, int last, Rule rule) {
  for (int s = first; s <= last; ++s) t.emplace(s, rule);
}

Answer GreyIf(bool grey) { return grey ? Greyed : Shown; }
GLFDocument* Doc(V& v) { return v.GetDocument(); }
void Set(V& v, int s, int value) { LFValidRules::Set(v, s, value); }
// Sets the value to 0 when it is not, and answers the given state.
Answer Clear(V& v, int s, Answer answer) {
  // Writing only when something is stored keeps repeated questions about the same field from
  // poking the document again and again.
  if (P(v, s) != 0) Set(v, s, 0);
  return answer;
}
bool Disabled(const V& v) { return LFValidRules::RatingDisabled(v); }
long Coverage(const V& v) { return L(v, lfsym::CoverageSelectedForRating); }
// Age 0 stands in when there is no document, which makes the 100 - InsAge limits below come out at
// their widest, 100.
int InsAge(V& v) { return Doc(v) ? Doc(v)->InsAge() : 0; }
// Answers 0 without a document or proposal, a value that matches none of the kinds the rules test
// for.
int Kind(V& v) {
  GLFDocument* doc = Doc(v);
  return doc && doc->GetLF() ? doc->GetClientType(doc->GetLF()->GetIndiv()) : 0;
}
// A client of kind 2 does not count as owner here, even with the PrimaryOwner flag set.
bool OwnerFlag(const V& v) { return P(v, lfsym::ClientKind) != 2 && P(v, lfsym::PrimaryOwner) != 0; }
int Scenario(V& v) { return Doc(v) ? Doc(v)->GetScenarioType() : 0; }
bool Adding(V& v) { return Doc(v) && Doc(v)->addingParticipant; }
int CountBaseInsureds(V& v) { return Doc(v) ? Doc(v)->getNbrBaseInsured() : 0; }

// ---- First stage

Answer Rule1061(V& v, DContext&, int) {
  // Both conditions come before the policy type, so the first client must be 18 or over in every
  // case. The second client's age matters only when the policy type is not 1: with clients aged 40
  // and 16, type 1 is shown and the other types are greyed.
  if (P(v, lfsym::SecondClientShown) != 1 || P(v, lfsym::FirstClientsAge) < 18) return Greyed;
  if (P(v, lfsym::PolicyType) == 1) return Shown;
  return GreyIf(P(v, lfsym::SecondClientsAge) < 18);
}

// The percentage extra rating check box.
Answer Rule6100(V& v, DContext&, int) {
  // The tests run from the broadest to the narrowest and the first match decides. A partner mode
  // greys the box whatever the coverage is.
  if (P(v, allsym::PartnerModeQuorvex) != 0 || P(v, allsym::PartnerModeQGH) != 0) return Greyed;
  const long c = Coverage(v);
  if ((c == 101 && P(v, lfsym::ProductLine) == 16) || IsCICoverage(c)) return Shown;
  if (In(c, {102, 103, 104, 106, 109, 111, 133, 135, 150})) return Greyed;
  const int age = PartAge(v);
  if (P(v, lfsym::Plan) == 110 || age < 18) return Greyed;
  GLFDocument* doc = Doc(v);
  const long id = L(v, lfsym::ParticipantBeingEdited);
  return GreyIf(!(doc && In(doc->GetRiskClass(id), {5, 7, 8})));
}
Answer Rule6101(V& v, DContext&, int) { return GreyIf(P(v, lfsym::PercentageExtraRating) == 0); }
Answer AlwaysHidden(V&, DContext&, int) { return Hidden; }
Answer AlwaysGreyed(V&, DContext&, int) { return Greyed; }
Answer AlwaysShown(V&, DContext&, int) { return Shown; }
Answer Rule16170(V& v, DContext&, int) { return GreyIf(In(P(v, lfsym::Plan), {108, 109, 110, 111, 112, 114, 124})); }
Answer DepositDetail(V& v, DContext&, int) { return GreyIf(P(v, lfsym::CAFDepositChosen) == 0); }
Answer DepositDuration(V& v, DContext&, int) {
  // The duration closes once it reaches the years left to age 100. For an insured aged 45 the
  // limit is 55: 54 is shown, 55 is greyed.
  return GreyIf(P(v, lfsym::CAFDepositChosen) == 0 || P(v, lfsym::ProposalField16175) >= 100 - InsAge(v));
}
Answer Rule16181(V& v, DContext&, int) { return GreyIf(P(v, lfsym::CAFDepositChosen) == 0 || In(P(v, lfsym::DepositOption), {2, 3, 5})); }
// Has a side effect: each time the field is found to be offered, both values are written again, so
// a different value stored in either does not last beyond the next availability question.
Answer Rule16183(V& v, DContext&, int) {
  if (P(v, lfsym::CAFDepositChosen) == 0) return Greyed;
  Set(v, lfsym::CAFDepositYearsCountedFromIssue, 1);
  Set(v, lfsym::CAFDepositOption2, 2);
  return Shown;
}
Answer Rule16185(V& v, DContext&, int) { return GreyIf(P(v, lfsym::CAFDepositChosen) == 0 || In(P(v, lfsym::DepositOption), {3, 4})); }
// Dropping the deposit clears CAFDepositOption3, and Rule16188 and Rule16190 read that option to
// grey the fields beneath it. The deposit option is looked at only when ProposalField16173 is 2;
// otherwise the field is shown.
Answer Rule16186(V& v, DContext&, int) {
  if (P(v, lfsym::CAFDepositChosen) == 0) return Clear(v, lfsym::CAFDepositOption3, Greyed);
  if (P(v, lfsym::ProposalField16173) != 2) return Shown;
  return GreyIf(In(P(v, lfsym::DepositOption), {3, 4, 5}));
}
// Like Rule16183 this both answers and writes. The early return matters: the four fixed values are
// stored only while the deposit and its third option are on.
Answer Rule16188(V& v, DContext&, int) {
  if (P(v, lfsym::CAFDepositChosen) == 0 || P(v, lfsym::CAFDepositOption3) == 0) return Greyed;
  Set(v, lfsym::CAFDepositStartCountedFromIssue, 1);
  Set(v, lfsym::CAFDepositEndCountedFromIssue, 1);
  Set(v, lfsym::CAFDepositOption1, 2);
  Set(v, lfsym::CAFDepositOption4, 2);
  return Shown;
}
Answer Rule16190(V& v, DContext&, int) { return GreyIf(P(v, lfsym::CAFDepositChosen) == 0 || P(v, lfsym::CAFDepositOption3) == 0); }
Answer Rule16250(V& v, DContext&, int) { return GreyIf(P(v, lfsym::Plan) == 110); }
// Plans 103 and 104 close the plan option here and open the premium request in Rule16257, so the
// two are not offered together.
Answer Rule16253(V& v, DContext&, int) {
  return GreyIf(In(P(v, lfsym::ProductLine), {6, 7, 14, 16}) || In(P(v, lfsym::Plan), {103, 104}));
}
// Moving to a plan other than 103 or 104 resets a premium request that was left on.
Answer Rule16257(V& v, DContext&, int) {
  if (In(P(v, lfsym::Plan), {103, 104})) return Shown;
  return Clear(v, lfsym::PremiumRequest, Greyed);
}
Answer Rule16262(V& v, DContext&, int) {
  if (P(v, lfsym::ProductLine) == 5 && !In(P(v, lfsym::PlanOption), {101, 102})) return Shown;
  return Clear(v, lfsym::CAFDepositEveryYear, Greyed);
}
Answer Rule16263(V& v, DContext&, int) { return GreyIf(P(v, lfsym::CAFDepositEveryYear) == 0); }
// Sets both report options each time it answers Shown; while the yearly deposit is off they are
// left untouched.
Answer Rule16267(V& v, DContext&, int) {
  if (P(v, lfsym::CAFDepositEveryYear) == 0) return Greyed;
  Set(v, lfsym::ReportOption2, 1);
  Set(v, lfsym::ReportOption3, 2);
  return Shown;
}
Answer Rule16269(V& v, DContext&, int) { return GreyIf(P(v, lfsym::CAFDepositEveryYear) == 0 || P(v, lfsym::ProposalField16265) == 1); }
Answer DividendLine(V& v, DContext&, int) { return GreyIf(P(v, lfsym::ProductLine) != 5); }
bool EnhancementGrey(V& v) { return In(P(v, lfsym::ProductLine), {6, 7, 16}) || P(v, lfsym::PlanOption) != 103; }
Answer Rule16276(V& v, DContext&, int) { return GreyIf(EnhancementGrey(v)); }
// Adds a range on ProposalField16287, from 1 up to one year short of age 100. For an insured aged
// 60, 1 to 39 is shown, while 0 and 40 are greyed.
Answer Rule16278(V& v, DContext&, int) {
  if (EnhancementGrey(v) || P(v, lfsym::ProposalField16287) < 1) return Greyed;
  return GreyIf(P(v, lfsym::ProposalField16287) >= 100 - InsAge(v));
}
Answer Rule17142(V& v, DContext&, int) { return GreyIf(P(v, lfsym::DividendsShown) != 0); }
// Uses the same age-100 limit as Rule16278 but has no lower bound, so a value of 0 is still shown.
Answer Rule17144(V& v, DContext&, int) { return GreyIf(P(v, lfsym::DividendsShown) != 0 || P(v, lfsym::ProposalField17143) >= 100 - InsAge(v)); }
Answer Rule49742(V& v, DContext&, int) { return GreyIf(P(v, lfsym::PermanentVariableExtra) == 0); }
Answer Rule49743(V& v, DContext&, int) {
  if (Disabled(v)) return Greyed;
  return GreyIf(!In(Coverage(v), {102, 104, 150}));
}
Answer Rule49744(V& v, DContext&, int) { return GreyIf(P(v, lfsym::PermanentMultiplierExtra) == 0); }
Answer Rule49746(V& v, DContext&, int) {
  const long c = Coverage(v);
  const int line = P(v, lfsym::ProductLine);
  const bool offered = In(c, {107, 108, 112, 114, 121, 127, 151, 152}) || (c == 101 && line == 7) ||
                       (c == 101 && line == 16 && P(v, lfsym::Plan) == 111);
  return GreyIf(Disabled(v) || !offered);
}
// Hides the field instead of greying it when the base insured is under 18; with no document it is
// shown.
Answer Rule50090(V& v, DContext&, int) { return Doc(v) && Doc(v)->nBaseInsuredAge() < 18 ? Hidden : Shown; }
// The joint rider needs coverage type 3, at least two adult insureds and a positive answer from
// verifyInsuredRange(18, 54). Failing either of the last two also resets the choice, which makes
// Rule51361 grey the rider's detail fields and JointRop clear its options.
Answer Rule51360(V& v, DContext&, int) {
  if (P(v, lfsym::CoverageType) != 3) return Hidden;
  GLFDocument* doc = Doc(v);
  if (!doc || doc->getNbrAdultInsured() < 2) return Clear(v, lfsym::JointCI65Chosen, Greyed);
  if (doc->verifyInsuredRange(18, 54)) return Shown;
  return Clear(v, lfsym::JointCI65Chosen, Greyed);
}
Answer Rule51361(V& v, DContext&, int) {
  if (P(v, lfsym::CoverageType) != 3) return Hidden;
  return GreyIf(P(v, lfsym::JointCI65Chosen) == 0);
}
Answer Rule51363(V& v, DContext&, int) { return P(v, lfsym::CoverageType) != 3 ? Hidden : Shown; }
// The joint rider's return-of-premium options, each on its own symbol.
Answer JointRop(V& v, DContext&, int s) {
  // One rule serves three symbols, so s says which option is asked about and is also the one that
  // gets cleared. Product type 16 with coverage type 3 is settled first and treats the three
  // alike; after that, only products 3, 5 and 7 go on.
  const int type = P(v, lfsym::CoverageType);
  if (P(v, lfsym::ProductType) == 16 && type == 3) {
    if (P(v, lfsym::JointCI65Chosen) != 0) return Shown;
    return Clear(v, s, Greyed);
  }
  if (!In(P(v, lfsym::Product), {3, 5, 7})) return Clear(v, s, Hidden);
  if (type == 3) {
    // Outside product type 16 only the on-death option can be offered. With product 5, coverage
    // type 3 and the joint rider chosen, on-death is shown while on-surrender is hidden and set to
    // 0.
    if (P(v, lfsym::JointCI65Chosen) != 0 && s == lfsym::JointCIReturnOfPremiumOnDeath) return Shown;
    return Clear(v, s, s == lfsym::JointCIReturnOfPremiumOnDeath ? Greyed : Hidden);
  }
  return Clear(v, s, Hidden);
}
Answer Rule52531(V& v, DContext&, int) { return GreyIf(P(v, lfsym::SecondClientShown) == 1); }

// Built once, on the first call, and kept for the life of the program. A symbol entered here is
// settled by this table: AvailabilityTest does not go on to the second stage or the followers for
// it.
const Table& FirstStage() {
  static const Table table = [] {
    Table t;
    Add(t, {lfsym::ProposalField1061}, Rule1061);
    Add(t, {lfsym::PercentageExtraRating}, Rule6100);
    Add(t, {lfsym::PercentageExtraChoice}, Rule6101);
    Add(t, {lfsym::RatingField6102, lfsym::RatingField6103}, AlwaysHidden);
    Add(t, {lfsym::CAFDepositChosen}, Rule16170);
    Add(t, {lfsym::ProposalField16171, lfsym::ProposalField16172, lfsym::ProposalField16174, lfsym::ProposalField16175, lfsym::DepositOption, lfsym::ProposalField18710}, DepositDetail);
    // The two ranges leave out ProposalField16199, which is entered under DepositDuration because
    // it also has the age-100 limit.
    AddRange(t, lfsym::ProposalField16195, lfsym::ProposalField16198, DepositDetail);
    AddRange(t, lfsym::ProposalField16200, lfsym::ProposalField16205, DepositDetail);
    Add(t, {lfsym::ProposalField16176, lfsym::ProposalField16199}, DepositDuration);
    Add(t, {lfsym::CAFDepositAmount}, Rule16181);
    Add(t, {lfsym::CAFDepositOption7, lfsym::CAFDepositOption8, lfsym::CAFDepositOption9, lfsym::DividendOption, lfsym::ReportOption1}, AlwaysGreyed);
    Add(t, {lfsym::CAFDepositYearsCountedFromIssue}, Rule16183);
    Add(t, {lfsym::CAFDepositYears}, Rule16185);
    Add(t, {lfsym::CAFDepositOption3}, Rule16186);
    Add(t, {lfsym::CAFDepositStartCountedFromIssue, lfsym::CAFDepositEndCountedFromIssue}, Rule16188);
    Add(t, {lfsym::CAFDepositOption5, lfsym::CAFDepositOption6}, Rule16190);
    Add(t, {lfsym::Plan}, Rule16250);
    Add(t, {lfsym::PlanOption}, Rule16253);
    Add(t, {lfsym::PremiumRequest}, Rule16257);
    Add(t, {lfsym::PremiumAsked}, AlwaysShown);
    Add(t, {lfsym::CAFDepositEveryYear}, Rule16262);
    Add(t, {lfsym::DepositPercentage, lfsym::ProposalField16264, lfsym::ProposalField16281}, Rule16263);
    Add(t, {lfsym::ReportOption2}, Rule16267);
    Add(t, {lfsym::ProposalField16269}, Rule16269);
    AddRange(t, lfsym::ProposalField16271, lfsym::ProposalField16275, DividendLine);
    Add(t, {lfsym::ProposalField16289, lfsym::ProposalField16290}, DividendLine);
    Add(t, {lfsym::ProposalField16276, lfsym::ProposalField16277, lfsym::ProposalField16284, lfsym::ProposalField16287, lfsym::ProposalField16288}, Rule16276);
    Add(t, {lfsym::ProposalField16278, lfsym::ProposalField16286}, Rule16278);
    Add(t, {lfsym::ProposalField17142, lfsym::ProposalField17143}, Rule17142);
    Add(t, {lfsym::ProposalField17144}, Rule17144);
    Add(t, {lfsym::EditTheVariableExtra}, Rule49742);
    Add(t, {lfsym::PermanentMultiplierExtra}, Rule49743);
    Add(t, {lfsym::RatingField49744, lfsym::PermanentMultiplier}, Rule49744);
    Add(t, {lfsym::PermanentVariableExtra}, Rule49746);
    Add(t, {lfsym::GuardonaEnhanced, lfsym::ProposalField50091}, Rule50090);
    Add(t, {lfsym::JointCI65Chosen}, Rule51360);
    Add(t, {lfsym::ProposalField51361, lfsym::ProposalField51362, lfsym::JointCriticalIllnessAmount, lfsym::ProposalField51365, lfsym::JointCIEnhanced}, Rule51361);
    Add(t, {lfsym::ProposalField51363}, Rule51363);
    Add(t, {lfsym::ProposalField51367, lfsym::JointCIReturnOfPremiumOnDeath, lfsym::JointCIReturnOfPremiumOnSurrender}, JointRop);
    Add(t, {lfsym::ExpressPolicyNumber}, Rule52531);
    return t;
  }();
  return table;
}

// ---- Second stage

// The fields that follow a check box: greyed unless the flag is set.
const std::unordered_map<int, int>& Followers() {
  // Keyed by the dependent field, with the flag as its value, because the question always comes in
  // for the field. emplace lets a field follow one flag only, the first one given.
  static const std::unordered_map<int, int> table = [] {
    std::unordered_map<int, int> t;
    const auto follow = [&](int flag, std::initializer_list<int> fields) {
      for (int f : fields) t.emplace(f, flag);
    };
    const auto range = [&](int flag, int first, int last) {
      for (int f = first; f <= last; ++f) t.emplace(f, flag);
    };
    follow(lfsym::PrimaryOwner, {lfsym::TaxRate, lfsym::ProvinceOfResidence, lfsym::ParticipantField16017, lfsym::ParticipantField16018});
    follow(lfsym::Person, {lfsym::LastName, lfsym::FirstName, lfsym::ParticipantField16019, lfsym::ParticipantField16020, lfsym::ParticipantField16021, lfsym::ParticipantField16034, lfsym::ParticipantField18600, lfsym::ParticipantField18601, lfsym::ParticipantField18619});
    // Covers every id from ClassLabel to Sex. A field in that range with a rule of its own is
    // still answered by the rule, because the followers are consulted last.
    range(lfsym::Person, lfsym::ClassLabel, lfsym::Sex);
    follow(lfsym::Company, {lfsym::CompanyName, lfsym::ParticipantField16022});
    follow(lfsym::AccidentalDeathBenefit, {lfsym::AccidentalDeathAmount});
    follow(lfsym::ChildRider, {lfsym::ChildRiderUnits, lfsym::ChildRiderAmount, lfsym::ParticipantField16121, lfsym::ParticipantField16122, lfsym::ParticipantField16127, lfsym::ParticipantField16354});
    follow(lfsym::Term20, {lfsym::Term20Amount, lfsym::Term20Duration, lfsym::ParticipantField16124, lfsym::ParticipantField16128, lfsym::ParticipantField16133});
    follow(lfsym::Term10, {lfsym::Term10Amount, lfsym::Term10Duration, lfsym::ParticipantField16125, lfsym::ParticipantField16129, lfsym::ParticipantField16134});
    follow(lfsym::LevelTermTo65Rider, {lfsym::LevelTermTo65Amount, lfsym::ParticipantField16126});
    follow(lfsym::ProposalField18607, {lfsym::FirstYearCommissionRate});
    // Durations follow their flag only for the CI10 riders and for CriticalIllnessRider13 and
    // CriticalIllnessRider21. The durations of the 65, 75 and 100 riders are left out because
    // SecondStage hides them outright.
    follow(lfsym::CI10Enhanced, {lfsym::CI10EnhancedAmount, lfsym::CI10EnhancedReturnOfPremium, lfsym::CI10EnhancedDuration});
    follow(lfsym::CI75Enhanced, {lfsym::CI75EnhancedAmount, lfsym::CI75EnhancedReturnOfPremium});
    follow(lfsym::CriticalIllnessRider17, {lfsym::CriticalIllnessRider17Amount, lfsym::CriticalIllnessRider17ReturnOfPremium});
    follow(lfsym::CI100Enhanced, {lfsym::CI100EnhancedAmount, lfsym::CI100EnhancedReturnOfPremium});
    follow(lfsym::Ci10, {lfsym::CI10Amount, lfsym::CI10ReturnOfPremium, lfsym::CI10Duration});
    follow(lfsym::Ci75, {lfsym::CI75Amount, lfsym::CI75ReturnOfPremium});
    follow(lfsym::Ci100, {lfsym::CI100Amount, lfsym::CI100ReturnOfPremium});
    follow(lfsym::CI10WithoutASeries, {lfsym::CI10WithoutASeriesAmount, lfsym::CI10WithoutASeriesReturnOfPremium, lfsym::CI10WithoutASeriesDuration});
    follow(lfsym::CI75WithoutASeries, {lfsym::CI75WithoutASeriesAmount, lfsym::CI75WithoutASeriesReturnOfPremium});
    follow(lfsym::CI100WithoutASeries, {lfsym::CI100WithoutASeriesAmount, lfsym::CI100WithoutASeriesReturnOfPremium});
    range(lfsym::GuardonaCriticalIllnessChildRider, lfsym::ParticipantField50572, lfsym::ChildCIReturnOfPremiumOnDeath);
    follow(lfsym::GuardonaCriticalIllnessChildRider, {lfsym::ParticipantField50578, lfsym::ChildCIReturnOfPremiumOnSurrender});
    range(lfsym::MultipleChildrenCriticalIllnessRider, lfsym::ParticipantField50601, lfsym::ParticipantField50606);
    follow(lfsym::CriticalIllnessRider21, {lfsym::CriticalIllnessRider21Amount, lfsym::CriticalIllnessRider21ReturnOfPremium, lfsym::CriticalIllnessRider21Duration});
    follow(lfsym::Ci65, {lfsym::CI65Amount, lfsym::CI65ReturnOfPremium});
    follow(lfsym::CriticalIllnessRider13, {lfsym::CriticalIllnessRider13Amount, lfsym::CriticalIllnessRider13ReturnOfPremium, lfsym::CriticalIllnessRider13Duration});
    follow(lfsym::CI65Enhanced, {lfsym::CI65EnhancedAmount, lfsym::CI65EnhancedReturnOfPremium});
    follow(lfsym::CI100AccessRider, {lfsym::CI100AccessRiderAmount, lfsym::CI100AccessRiderReturnOfPremium});
    follow(lfsym::CI100AccessRiderEnhanced, {lfsym::CI100AccessRiderEnhancedAmount, lfsym::CI100AccessRiderEnhancedReturnOfPremium});
    return t;
  }();
  return table;
}

Answer Rule1264(V& v, DContext&, int) { return GreyIf(Scenario(v) != 0); }
// The participant must be the primary owner and ProposalField1920 must be 2; either one missing
// greys the option.
Answer Rule15130(V& v, DContext&, int) { return GreyIf(!(P(v, lfsym::PrimaryOwner) != 0 && P(v, lfsym::ProposalField1920) == 2)); }
Answer Rule16001(V& v, DContext&, int) {
  // Base insured and other insured exclude each other: this rule and Rule16003 each grey their box
  // while the other one is set.
  if (P(v, lfsym::Person) == 0 || P(v, lfsym::OtherInsured) != 0) return Greyed;
  // Scenario 0 allows one base insured, the other scenarios up to five. A participant being added
  // is refused as soon as the limit is reached.
  const int limit = Scenario(v) == 0 ? 1 : 5;
  const int count = CountBaseInsureds(v);
  if (Adding(v)) return GreyIf(count >= limit);
  if (count < limit) return Shown;
  GLFDocument* doc = Doc(v);
  // At the limit, the box stays open for someone who already is a base insured, so that the choice
  // can still be undone. In scenario 0 with one base insured, that person sees the box enabled and
  // the others see it greyed.
  return GreyIf(!(count == limit && doc && doc->IsPersonABaseInsured(L(v, lfsym::ParticipantBeingEdited))));
}
// Allows one owner. Until an owner is established anyone may be chosen; afterwards only that
// owner's own box stays open, and a participant being added is refused.
Answer Rule16002(V& v, DContext&, int) {
  GLFDocument* doc = Doc(v);
  if (!doc || !doc->OwnerHasBeenEstablished()) return Shown;
  if (Adding(v)) return Greyed;
  return GreyIf(!doc->IsPersonAnOwner(L(v, lfsym::ParticipantBeingEdited)));
}
Answer Rule16003(V& v, DContext&, int) { return GreyIf(P(v, lfsym::Person) == 0 || P(v, lfsym::BaseInsured) != 0); }
// The date of birth is asked under mode 1 and the age under mode 2, so on an existing proposal at
// most one of them is open. A new proposal opens both, whatever the mode.
Answer EntryByMode(V& v, int mode) {
  if (P(v, allsym::NewProposal) != 0) return Shown;
  return GreyIf(P(v, lfsym::Person) == 0 || P(v, lfsym::HowAgesAreEntered) != mode);
}
Answer Rule16010(V& v, DContext&, int) { return EntryByMode(v, 1); }
Answer Rule17133(V& v, DContext&, int) { return EntryByMode(v, 2); }
// Two cases with different limits: someone who is only the owner, whose class may be rewritten
// here, and everybody else, whose class is only shown or greyed.
Answer Rule16035(V& v, DContext&, int) {
  const long birth = J(v, lfsym::DateOfBirth);
  if (P(v, lfsym::PrimaryOwner) == 1 && P(v, lfsym::BaseInsured) == 0 && P(v, lfsym::OtherInsured) == 0) {
    // An owner counts as of age at 18 in province 10 and at 16 elsewhere. At 16, an owner in
    // province 10 is greyed and put in class 8, while one in another province is shown and moved
    // from class 8 to class 5.
    const int limit = P(v, lfsym::ProvinceOfResidence) == 10 ? 18 : 16;
    // A missing birth date is given the benefit of the doubt and keeps the class open. Without the
    // Person flag the owner falls through to the class 8 branch at any age.
    if (P(v, lfsym::Person) != 0 && (NullDate(birth) || AgeOf(v, birth) >= limit)) {
      if (P(v, lfsym::Class) == 8) Set(v, lfsym::Class, 5);
      return Shown;
    }
    // Writes class 8 only when it is not there already, and leaves the class alone when
    // ParticipantField50641 is set.
    if (P(v, lfsym::Class) != 8 && P(v, lfsym::ParticipantField50641) == 0) Set(v, lfsym::Class, 8);
    return Greyed;
  }
  // For participants who are not owner only the limit is 18 in every province, and nothing is
  // written.
  if (P(v, lfsym::Person) == 0) return Greyed;
  if (NullDate(birth)) return Shown;
  return GreyIf(AgeOf(v, birth) < 18);
}
Answer Rule16101(V& v, DContext&, int) {
  GLFDocument* doc = Doc(v);
  if (Kind(v) == 3) return Greyed;
  if (P(v, lfsym::ProductLine) == 14 && !OwnerFlag(v)) return Greyed;
  if (doc && doc->IsPersonHasWDD()) return Greyed;
  if (!Within(PartAge(v), 18, 50)) return Greyed;
  return GreyIf(doc && doc->isMaxNumberOfWP());
}
// The accidental death and guaranteed insurability benefits, with their age limit.
Answer Benefit(V& v, int limit, bool guaranteed) {
  // Kinds 3, 4 and 6 never get the benefit, 1 and 2 have their own conditions, and the rest get it
  // only in scenario 1. Whoever passes still needs a basic sum insured of at least 10000. At age
  // 41 the limit of 40 in Rule16103 greys guaranteed insurability, while accidental death, with
  // 65, can still be offered.
  const int kind = Kind(v);
  const int age = PartAge(v);
  GLFDocument* doc = Doc(v);
  if (In(kind, {3, 4, 6})) return Greyed;
  if (kind == 1) {
    if (age > limit) return Greyed;
    // Applies to guaranteed insurability only: a kind 1 participant with a rated-age adjustment
    // loses it but can keep the accidental death benefit.
    if (guaranteed && doc && doc->GetLF() && doc->GetRatedAgeAdjBaseInsured(doc->GetLF()->GetIndiv()) != 0)
      return Greyed;
  } else if (kind == 2) {
    if (age > limit) return Greyed;
    const bool term = P(v, lfsym::Term20) != 0 || P(v, lfsym::Term10) != 0 || P(v, lfsym::LevelTermTo65Rider) != 0;
    const bool joint = doc && doc->GetLF() && doc->AnyJointRider(doc->GetLF()->GetIndiv());
    // A kind 2 participant must already hold a term rider of their own or a joint rider.
    if (!term && !joint) return Greyed;
  } else if (Scenario(v) != 1) {
    return Greyed;
  }
  return GreyIf(A(v, lfsym::BasicSumInsured) < 10000.0);
}
Answer Rule16102(V& v, DContext&, int) { return Benefit(v, 65, false); }
Answer Rule16103(V& v, DContext&, int) { return Benefit(v, 40, true); }
Answer Rule16109(V& v, DContext&, int) {
  // Repeats the check on the benefit itself before reading its flag, because a stored flag can
  // still be set after the benefit has stopped being available.
  if (Benefit(v, 40, true) != Shown) return Greyed;
  GLFDocument* doc = Doc(v);
  return GreyIf(!(doc && doc->GetLF() && doc->GetLF()->GetIndiv()->PeekInt(lfsym::GuaranteedInsurabilityBenefit) != 0));
}
Answer Rule16104(V& v, DContext&, int) { return GreyIf(!(Kind(v) == 2 && PartAge(v) <= 17)); }
// Shared by the two term riders, so that Term10 and Term20 are offered on the same plans.
bool WholeLifeOrTermPlan(V& v) {
  GLFDocument* doc = Doc(v);
  return In(P(v, lfsym::Plan), {108, 109}) || (doc && (doc->isWholeLife() || doc->isWholeLifeConversion()));
}
Answer Rule16105(V& v, DContext&, int) {
  GLFDocument* doc = Doc(v);
  // The conditions on age and kind for Term20 come from the document's RiderAvailable, whereas
  // Term10 and the level term rider carry theirs in the rules below, 18 to 70 and 18 to 55.
  const bool rider = doc && doc->RiderAvailable(GLFDocument::kTerm20, static_cast<GLFDocument::WhichKind>(Kind(v)),
                                                J(v, lfsym::DateOfBirth), OwnerFlag(v), 0, false, false, false);
  return GreyIf(!(rider && WholeLifeOrTermPlan(v)));
}
Answer Rule16106(V& v, DContext&, int) {
  return GreyIf(!(In(Kind(v), {1, 2}) && Within(PartAge(v), 18, 70) && WholeLifeOrTermPlan(v)));
}
Answer Rule16107(V& v, DContext&, int) {
  return GreyIf(!(In(Kind(v), {1, 2}) && Within(PartAge(v), 18, 55) && P(v, lfsym::Plan) == 110));
}
Answer Rule16141(V& v, DContext&, int s) {
  const long c = Coverage(v);
  // Answered before the Disabled test, so critical-illness coverages keep their flat extras even
  // where the class and product line rule out a rating.
  if (IsCICoverage(c)) return Shown;
  if (Disabled(v) || In(c, {102, 103, 104, 106, 111, 133, 135, 150})) return Greyed;
  // The two symbols part only on coverage 105, where the permanent extra is greyed and the
  // temporary one is shown.
  return GreyIf(s == lfsym::PermanentFlatExtra && c == 105);
}
Answer Rule16143(V& v, DContext&, int s) {
  const long c = Coverage(v);
  // The second percentage rating is refused on more coverages than the first: on 102 or 104 it is
  // greyed while the first can still be shown.
  if (Disabled(v) || In(c, {103, 106, 109, 111}) || (s == lfsym::PercentageRating2 && In(c, {102, 104})) ||
      In(P(v, lfsym::Plan), {111, 112, 114, 124}))
    return Greyed;
  // Coverage 101 is the one coverage that needs particular plans, 108 or 109; the others that get
  // this far are shown.
  if (c == 101) return GreyIf(!In(P(v, lfsym::Plan), {108, 109}));
  return Shown;
}
Answer Rule16145(V& v, DContext&, int) {
  const int line = P(v, lfsym::ProductLine);
  if (line == 7 || line == 16) return Hidden;
  if (line == 14 || P(v, lfsym::SurvivorsInsuranceBenefit) != 0 || Coverage(v) != 101) return Greyed;
  // The age limit depends on the plan, and a plan without one, such as 104, is greyed by the
  // default. Under plan 106, age 65 passes and 66 is greyed.
  int limit = -1;
  switch (P(v, lfsym::Plan)) {
    case 101: case 102: case 103: limit = 74; break;
    case 105: limit = 79; break;
    case 106: limit = 65; break;
    case 107: limit = 43; break;
    default: return Greyed;
  }
  if (PartAge(v) > limit) return Greyed;
  // A rated-age adjustment is not offered alongside a percentage extra rating.
  return GreyIf(P(v, lfsym::PercentageExtraRating) != 0);
}
Answer FlatExtraAmount(V& v, int flag) {
  if (P(v, flag) == 0) return Greyed;
  // Lets critical-illness coverages past the Disabled test just as Rule16141 does, so that a flat
  // extra that can be ticked also has its amount open.
  return GreyIf(!IsCICoverage(Coverage(v)) && Disabled(v));
}
Answer Rule16146(V& v, DContext&, int) { return FlatExtraAmount(v, lfsym::PermanentFlatExtra); }
Answer Rule16147(V& v, DContext&, int) { return FlatExtraAmount(v, lfsym::TemporaryFlatExtra); }
Answer Rule16149(V& v, DContext&, int) { return GreyIf(Disabled(v) || P(v, lfsym::PercentageRating1) == 0); }
Answer Rule16150(V& v, DContext&, int) { return GreyIf(Disabled(v) || P(v, lfsym::PercentageRating2) == 0); }
Answer Rule16152(V& v, DContext&, int) { return GreyIf(P(v, lfsym::RatedAgeAdjustment) != 1); }
bool Insured(const V& v) { return P(v, lfsym::BaseInsured) != 0 || P(v, lfsym::OtherInsured) != 0; }
// The three critical-illness rules differ only in their upper age: 64 here, 65 in CIOther and 54
// in CI65. All of them need someone who is insured, so a participant who is only the owner gets
// none of these riders.
Answer CI10(V& v, DContext&, int) { return GreyIf(!(Insured(v) && Within(PartAge(v), 18, 64))); }
Answer CIOther(V& v, DContext&, int) { return GreyIf(!(Insured(v) && Within(PartAge(v), 18, 65))); }
Answer CI65(V& v, DContext&, int) { return GreyIf(!(Insured(v) && Within(PartAge(v), 18, 54))); }
Answer Rule50571(V& v, DContext&, int) { return GreyIf(!(In(Kind(v), {1, 2}) && PartAge(v) <= 17)); }
Answer Rule50600(V& v, DContext&, int) {
  const int kind = Kind(v);
  // Each refusal in this rule also resets the rider, so it does not stay stored for a participant
  // who no longer qualifies.
  if (kind == 3 || PartAge(v) < 18) return Clear(v, lfsym::MultipleChildrenCriticalIllnessRider, Greyed);
  if (P(v, lfsym::ProductLine) == 16 && kind == 1) return Shown;
  if (In(kind, {1, 2})) {
    GLFDocument* doc = Doc(v);
    DRec* part = doc && doc->GetLF() ? doc->GetLF()->GetIndiv() : nullptr;
    // The flags are read from the participant's record, joint riders included, and one is enough.
    // Once the last of them is switched off, the next availability question clears the children's
    // rider too.
    for (int flag : {lfsym::CI10Enhanced, lfsym::CI75Enhanced, lfsym::CriticalIllnessRider17, lfsym::CI100Enhanced, lfsym::Ci10, lfsym::Ci75, lfsym::Ci100, lfsym::CI10WithoutASeries, lfsym::CI75WithoutASeries, lfsym::CI100WithoutASeries, lfsym::Ci65, lfsym::CI65Enhanced,
                     lfsym::JointCI65, lfsym::JointCI65Enhanced, lfsym::CI100AccessRider, lfsym::CI100AccessRiderEnhanced})
      if (part && part->PeekInt(flag) != 0) return Shown;
  }
  return Clear(v, lfsym::MultipleChildrenCriticalIllnessRider, Greyed);
}
Answer Rule49736(V& v, DContext&, int) { return GreyIf(PartAge(v) < 18 || In(Kind(v), {3, 4})); }
Answer Rule50640(V& v, DContext&, int) {
  const bool ownerOnly = P(v, lfsym::PrimaryOwner) != 0 && P(v, lfsym::BaseInsured) == 0 && P(v, lfsym::OtherInsured) == 0;
  // An owner who is not insured qualifies up to 15, others up to 17. The 15 fits the general owner
  // limit of 16 in Rule16035.
  if (PartAge(v) <= (ownerOnly ? 15 : 17) && Kind(v) != 3) return Shown;
  // The rule answers for two symbols, but ParticipantField50641 is the one cleared whichever of
  // them is asked about.
  return Clear(v, lfsym::ParticipantField50641, Greyed);
}

// Consulted after FirstStage and before Followers, so an entry here overrides a link to a check
// box for the same field.
const Table& SecondStage() {
  static const Table table = [] {
    Table t;
    // These durations are hidden whether or not their rider is on, which is why they don't need an
    // entry among the followers.
    Add(t, {lfsym::CI75EnhancedDuration, lfsym::CriticalIllnessRider17Duration, lfsym::CI100EnhancedDuration, lfsym::CI75Duration, lfsym::CI100Duration, lfsym::CI75WithoutASeriesDuration, lfsym::CI100WithoutASeriesDuration, lfsym::CI65Duration, lfsym::CI65EnhancedDuration, lfsym::CI100AccessRiderDuration, lfsym::CI100AccessRiderEnhancedDuration}, AlwaysHidden);
    Add(t, {lfsym::ProposalField18606, lfsym::ProposalField18610}, AlwaysGreyed);
    Add(t, {lfsym::SummaryAge1, lfsym::SummaryAge2, lfsym::SummaryAge3}, Rule1264);
    Add(t, {lfsym::ParticipantOption}, Rule15130);
    Add(t, {lfsym::BaseInsured}, Rule16001);
    Add(t, {lfsym::PrimaryOwner}, Rule16002);
    Add(t, {lfsym::OtherInsured}, Rule16003);
    Add(t, {lfsym::DateOfBirth}, Rule16010);
    Add(t, {lfsym::FirstClientsAge}, Rule17133);
    Add(t, {lfsym::Class}, Rule16035);
    Add(t, {lfsym::WaiverOfPremium}, Rule16101);
    Add(t, {lfsym::AccidentalDeathBenefit}, Rule16102);
    Add(t, {lfsym::GuaranteedInsurabilityBenefit}, Rule16103);
    Add(t, {lfsym::GuaranteedInsurabilityAmount}, Rule16109);
    Add(t, {lfsym::ChildRider}, Rule16104);
    Add(t, {lfsym::Term20}, Rule16105);
    Add(t, {lfsym::Term10}, Rule16106);
    Add(t, {lfsym::LevelTermTo65Rider}, Rule16107);
    // Both symbols share a rule that looks at its third argument to tell them apart; the
    // percentage ratings on the next line work the same way.
    Add(t, {lfsym::PermanentFlatExtra, lfsym::TemporaryFlatExtra}, Rule16141);
    Add(t, {lfsym::PercentageRating1, lfsym::PercentageRating2}, Rule16143);
    Add(t, {lfsym::RatedAgeAdjustment}, Rule16145);
    Add(t, {lfsym::PermanentFlatExtraPer1000}, Rule16146);
    Add(t, {lfsym::TemporaryFlatExtraPer1000, lfsym::TemporaryFlatExtraDuration, lfsym::RatingField16153}, Rule16147);
    Add(t, {lfsym::RatingField16149}, Rule16149);
    Add(t, {lfsym::PercentageRating2Value, lfsym::PercentageRating2Duration, lfsym::RatingField16154}, Rule16150);
    Add(t, {lfsym::RatedAgeAdjustmentInYears}, Rule16152);
    Add(t, {lfsym::CI10Enhanced, lfsym::Ci10, lfsym::CI10WithoutASeries}, CI10);
    Add(t, {lfsym::CI75Enhanced, lfsym::CriticalIllnessRider17, lfsym::CI100Enhanced, lfsym::Ci75, lfsym::Ci100, lfsym::CI75WithoutASeries, lfsym::CI100WithoutASeries, lfsym::CI100AccessRider, lfsym::CI100AccessRiderEnhanced}, CIOther);
    Add(t, {lfsym::CriticalIllnessRider21, lfsym::Ci65, lfsym::CriticalIllnessRider13, lfsym::CI65Enhanced}, CI65);
    Add(t, {lfsym::GuardonaCriticalIllnessChildRider}, Rule50571);
    Add(t, {lfsym::MultipleChildrenCriticalIllnessRider}, Rule50600);
    Add(t, {lfsym::ParticipantField49736, lfsym::ParticipantField50080, lfsym::ParticipantField50081}, Rule49736);
    Add(t, {lfsym::ParticipantField50640, lfsym::ParticipantField50641}, Rule50640);
    return t;
  }();
  return table;
}

}  // namespace

// The first table that knows the symbol gives the final answer, so a first-stage rule hides any
// entry for the same symbol further on. Asking can change the proposal, since several rules write
// values as they answer.
int GLFValidator::AvailabilityTest(DContext& context) {
  const int s = context.GetId();
  const Table& first = FirstStage();
  if (const auto rule = first.find(s); rule != first.end()) return rule->second(*this, context, s);
  return ContinuedAvailabilityTest(context);
}

// Looks for a rule of the field's own first, then for a check box it follows. A symbol found in
// neither is Shown, so a new field is available until it is entered in a table.
int GLFValidator::ContinuedAvailabilityTest(DContext& context) {
  const int s = context.GetId();
  const Table& second = SecondStage();
  if (const auto rule = second.find(s); rule != second.end()) return rule->second(*this, context, s);
  const auto& followers = Followers();
  if (const auto flag = followers.find(s); flag != followers.end()) return GreyIf(P(*this, flag->second) == 0);
  return Shown;
}

// Collects the symbols that have a rule or follow a check box; the ones shown by default are not
// in the list.
std::vector<int> lfvalid::AvailabilitySymbols() {
  std::vector<int> out;
  for (const Table* t : {&FirstStage(), &SecondStage()})
    for (const auto& [symbol, rule] : *t) out.push_back(symbol);
  for (const auto& [symbol, flag] : Followers()) out.push_back(symbol);
  std::sort(out.begin(), out.end());
  // unique removes only neighbouring duplicates, so the sort has to come first. Duplicates arise
  // when a symbol has a rule and also lies in a follower range.
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}
