// The advanced coverage page's layout by section (which fields are shown, greyed or hidden) and the choices its
// lists offer, without a window: before a base insured only the header, then the header, the footer and the base
// coverage, the multiple coverage in section 1 and the riders in their sections; every other field is the
// validator's.
#include "GULCoverageAvailability.h"

#include <unordered_map>
#include <vector>

#include "DDataManager.h"
#include "GULValidator.h"
#include "ULDOCUM.h"
#include "allsym.h"
#include "sharedforms/GProfileInfo.h"
#include "sharedforms/GSession.h"
#include "ulsym.h"

namespace {

// A rule of the page: the answer for the control, given the page and its context.
using AvailRule = int (*)(GULCoverageFields&, DContext&);
using CodeRule = bool (*)(GULCoverageFields&, DContext&, int);

bool Set(const GULCoverageFields& page, int symbol) { return page.PeekInt(symbol) != 0; }
// Sections 7 and 8 are the two base sections: SectionCode offers 7 for product choice 1 and 8 for
// product choice 2.
bool IsBase(const GULCoverageFields& page) {
  const int s = page.PeekInt(ulsym::CoverageSection);
  return s == 7 || s == 8;
}
// Either partner mode greys the product choice once the base insured exists and keeps section 1
// from being offered.
bool Integrated(const GULCoverageFields& page) {
  return Set(page, allsym::PartnerModeQuorvex) || Set(page, allsym::PartnerModeQGH);
}
// Options 1 and 2 enable the fields of the shelter group. Option 3 is the value the rules fall
// back to when they refuse another, and it counts as off.
bool ShelterOn(const GULCoverageFields& page) {
  const int o = page.PeekInt(ulsym::ShelterElevraOption);
  return o == 1 || o == 2;
}

// ---- what the answers ask of the proposal, the session and the validator

struct CoverageRules {
  static GULDocument& Doc(GULCoverageFields& p) { return p.Document(); }
  // Null without a session, and possibly null with one, so callers must test the result.
  static GProfileInfo* Profile(GULCoverageFields& p) {
    GSession* s = p.Document().GetSession();
    return s ? s->m_pProfile : nullptr;
  }
  // Without a profile the setting is 0. The product-choice rules require a 1, so no product is
  // then offered.
  static int Setting(GULCoverageFields& p, int choice) {
    GProfileInfo* profile = Profile(p);
    return profile ? profile->GetProductChoice(choice) : 0;
  }
  static bool HeadOffice(GULCoverageFields& p) {
    GSession* s = p.Document().GetSession();
    return s && s->IsHeadOffice();
  }
  static int Validator(GULCoverageFields& p, DContext& c) { return p.ValidatorAvailability(c); }
  // A missing validator counts as no solve-for amount, so it does not restrict the page.
  static bool AmountsSolveFor(GULCoverageFields& p) {
    GULValidator* v = p.Validator();
    return v && v->CheckAmountArrayForSolveFor();
  }
  // An age of 0 stands for no participant. It lies under the age limits of section 1, so those
  // rules then depend on their other conditions.
  static int IndivAge(GULCoverageFields& p) { return p.Participant() ? p.Participant()->PeekInt(ulsym::Age) : 0; }
  static bool EditedIsBaseInsured(GULCoverageFields& p) {
    return p.Participant() && p.Participant()->PeekInt(ulsym::BaseInsured) != 0;
  }
  // The proposal fits the RCA product: a company owner, one insured (two on a joint or multi-life policy),
  // all adults, no other owner.
  static bool FitsRCA(GULCoverageFields& p) {
    GULDocument& d = Doc(p);
    // Lives type 1 needs exactly one insured and the other types exactly two. With type 3, two
    // adult insureds fit, while a third insured or a minor among the two makes the proposal fail.
    const int lives = p.PeekInt(ulsym::LivesType) == 1 ? 1 : 2;
    return d.OwnerIsACompany() && d.getNbrInsured() == lives && d.getNbrAdultInsured() == lives &&
           d.getNbrOwnerOther() == 0;
  }
};

using R = CoverageRules;

// ---- availability before a base insured exists: the header only
const std::unordered_map<int, AvailRule>& BeforeBase() {
  // A symbol missing from this table is hidden until a base insured exists, because Answer turns a
  // failed lookup into 2. The answers are 0 for a usable field, 1 for a greyed one and 2 for a
  // hidden one.
  static const std::unordered_map<int, AvailRule> t = {
      {ulsym::LivesType, [](GULCoverageFields&, DContext&) { return 0; }},
      {ulsym::CoverageSection, [](GULCoverageFields&, DContext&) { return 0; }},
      {ulsym::BaseInsuredLabel, [](GULCoverageFields&, DContext&) { return 0; }},
      {ulsym::MultipleLumivest, [](GULCoverageFields&, DContext&) { return 1; }},
      {ulsym::Rating, [](GULCoverageFields&, DContext&) { return 1; }},
      {ulsym::CoverageList, [](GULCoverageFields&, DContext&) { return 1; }},
      {ulsym::ParticipantSelector,
       [](GULCoverageFields& p, DContext&) { return p.PeekInt(ulsym::LivesType) == 1 && IsBase(p) ? 0 : 2; }},
      {ulsym::Choose,
       [](GULCoverageFields& p, DContext&) { return p.PeekInt(ulsym::LivesType) == 1 && IsBase(p) ? 0 : 2; }},
      {ulsym::SelectParticipants,
       [](GULCoverageFields& p, DContext&) {
         const int t = p.PeekInt(ulsym::LivesType);
         // SelectParticipants serves lives types 2 and 3, while the selector and Choose serve type
         // 1. In a base section only one of the two ways to pick people is therefore shown.
         return (t == 2 || t == 3) && IsBase(p) ? 0 : 2;
       }},
      {ulsym::ProductChoice,
       [](GULCoverageFields& p, DContext&) {
         const int t = p.PeekInt(ulsym::LivesType);
         // With lives type 2 or 3 in a base section the product cannot be changed yet, whatever
         // the partner mode; otherwise only a partner mode greys it.
         if ((t == 2 || t == 3) && IsBase(p)) return 1;
         return Integrated(p) ? 1 : 0;
       }},
  };
  return t;
}

// The base-coverage fields: hidden outside the base sections.
bool IsBaseField(int symbol) {
  // Answer asks this only for symbols found in AfterBase, so a symbol added here also needs a rule
  // in that table. The check comes before the rule, and therefore a rule with side effects does
  // not run outside the base sections.
  switch (symbol) {
    case ulsym::EditSumInsuredAdjustments:
    case ulsym::IndexDuration:
    case ulsym::CoverageIndexFactor:
    case ulsym::SwitchAge:
    case ulsym::SwitchDuration:
    case ulsym::IndexFactor:
    case ulsym::IndexFactorDuration:
    case ulsym::IndexFactorOfTheCoverage:
    case ulsym::SumInsuredAdjustments:
    case ulsym::SwitchToLevel:
    case ulsym::SumInsured:
    case ulsym::CostOfInsuranceType:
    case ulsym::CostOfInsuranceLabel:
    case ulsym::DeathBenefitOption:
    case ulsym::DeathBenefitLabel:
    case ulsym::SwitchByAge:
    case ulsym::Label6346:
    case ulsym::Label6349:
    case ulsym::SumInsuredKind:
    case ulsym::BaseInsuredLabel:
    case ulsym::ShelterElevraOption:
    case ulsym::Label5090:
    case ulsym::DecreaseSetting6345:
    case ulsym::Label6351:
    case ulsym::NoDecreaseBefore:
    case ulsym::DecreaseLimit:
    case ulsym::DecreaseValue:
    case ulsym::DecreaseSetting5056: return true;
    default: return false;
  }
}
int ValidatorRule(GULCoverageFields& p, DContext& c) { return R::Validator(p, c); }
// For controls that are usable whenever their section is shown.
int Zero(GULCoverageFields&, DContext&) { return 0; }
// The shared answer of the fields that depend on the shelter option; they are greyed rather than
// hidden when it is off, so the page keeps its layout.
int ShelterGroup(GULCoverageFields& p, DContext&) { return ShelterOn(p) ? 0 : 1; }

// ---- availability once a base insured exists: header, footer and base coverage
const std::unordered_map<int, AvailRule>& AfterBase() {
  // Built once, on first use. The lambda allows the loops at its end to give several symbols the
  // same rule.
  static const std::unordered_map<int, AvailRule> t = [] {
    std::unordered_map<int, AvailRule> m = {
        {ulsym::CoverageSection, Zero},
        {ulsym::CoverageList, Zero},
        {ulsym::EditCoverage, Zero},
        {ulsym::DeleteCoverage, Zero},
        {ulsym::ProductChoice, [](GULCoverageFields& p, DContext&) { return Integrated(p) ? 1 : 0; }},
        {ulsym::ParticipantSelector,
         [](GULCoverageFields& p, DContext&) { return IsBase(p) && p.PeekInt(ulsym::LivesType) != 1 ? 2 : 0; }},
        {ulsym::SelectParticipants,
         [](GULCoverageFields& p, DContext&) {
           // The opposite of Choose: single life hides this button in each section, and the other
           // lives types show it only in a base section.
           return p.PeekInt(ulsym::LivesType) == 1 ? 2 : IsBase(p) ? 0 : 2;
         }},
        {ulsym::Choose,
         [](GULCoverageFields& p, DContext&) { return p.PeekInt(ulsym::LivesType) == 1 && IsBase(p) ? 0 : 2; }},
        {ulsym::Rating,
         [](GULCoverageFields& p, DContext&) {
           if (!IsBase(p)) return 2;
           // With a single life, the rating button works only while the edited participant is the
           // base insured. For the other lives types it is usable throughout the base sections.
           if (p.PeekInt(ulsym::LivesType) == 1) return R::EditedIsBaseInsured(p) ? 0 : 1;
           return 0;
         }},
        {ulsym::MultipleLumivestOptions,
         [](GULCoverageFields& p, DContext&) { return Set(p, ulsym::MultipleLumivest) ? 0 : 2; }},
        {ulsym::SurvivorsInsuranceBenefitLabel,
         [](GULCoverageFields& p, DContext&) { return p.PeekInt(ulsym::LivesType) == 2 && IsBase(p) ? 0 : 2; }},
        {ulsym::SurvivorsInsuranceBenefitOption,
         [](GULCoverageFields& p, DContext&) { return p.PeekInt(ulsym::LivesType) == 2 && IsBase(p) ? 0 : 2; }},
        {ulsym::PaidUpOptions,
         [](GULCoverageFields& p, DContext&) { return p.PeekInt(ulsym::LivesType) == 3 && IsBase(p) ? 0 : 2; }},
        {ulsym::RCALeveraged,
         [](GULCoverageFields& p, DContext&) {
           GProfileInfo* profile = R::Profile(p);
           // Shown only in section 8 and only when the profile exists and answers exactly 1; the
           // null test must stay ahead of the call.
           return p.PeekInt(ulsym::CoverageSection) == 8 && profile && profile->GetRCALeveraged() == 1 ? 0 : 2;
         }},
        {ulsym::EditTheZiruruvitionConcept,
         [](GULCoverageFields& p, DContext&) {
           // The order of the tests decides between hidden and greyed: section 8 hides the button
           // first, then too few base insureds or program 0 or 3 grey it.
           if (p.PeekInt(ulsym::CoverageSection) == 8) return 2;
           if (!R::Doc(p).IsEnoughBaseInsured()) return 1;
           const int program = p.PeekInt(ulsym::Program);
           return program == 0 || program == 3 ? 1 : 0;
         }},
        {ulsym::Program,
         [](GULCoverageFields& p, DContext&) {
           if (p.PeekInt(ulsym::CoverageSection) == 8) return 2;
           return R::Doc(p).IsEnoughBaseInsured() ? 0 : 1;
         }},
        {ulsym::MultipleLumivest,
         [](GULCoverageFields& p, DContext& c) {
           if (p.PeekInt(ulsym::CoverageSection) == 8) return 1;
           const int answer = R::Validator(p, c);
           // Asking for the availability can change the page: when the validator greys the option
           // while it is on, it is switched off, so that no greyed choice stays in force. Other
           // rules depend on this value, among them the death-benefit codes.
           if (answer == 1 && Set(p, ulsym::MultipleLumivest)) p.PokeInt(ulsym::MultipleLumivest, 0);
           return answer;
         }},
        {ulsym::SharedOwnership,
         [](GULCoverageFields& p, DContext&) {
           // Shown for product choice 2 only. Automatic increases together with death-benefit
           // option 1 grey it; without automatic increases the death-benefit option does not
           // matter.
           if (p.PeekInt(ulsym::ProductChoice) != 2) return 2;
           if (p.PeekInt(ulsym::AutomaticIncreases) == 0) return 0;
           return p.PeekInt(ulsym::DeathBenefitOption) != 1 ? 0 : 1;
         }},
        // Base coverage.
        {ulsym::SumInsuredAdjustments,
         [](GULCoverageFields& p, DContext&) {
           // Kind 2 cannot go with adjustments, so they are switched off as well as greyed.
           // Premium option 9 only greys the field and keeps its value.
           if (p.PeekInt(ulsym::SumInsuredKind) == 2) {
             if (Set(p, ulsym::SumInsuredAdjustments)) p.PokeInt(ulsym::SumInsuredAdjustments, 0);
             return 1;
           }
           return p.PeekInt(ulsym::PremiumOption) == 9 ? 1 : 0;
         }},
        {ulsym::SwitchToLevel,
         [](GULCoverageFields& p, DContext& c) { return R::Doc(p).isILP() ? 1 : R::Validator(p, c); }},
        {ulsym::SumInsured,
         [](GULCoverageFields& p, DContext&) { return p.PeekInt(ulsym::SumInsuredKind) == 0 ? 0 : 2; }},
        {ulsym::CostOfInsuranceType, [](GULCoverageFields& p, DContext&) { return R::Doc(p).isILP() ? 1 : 0; }},
        {ulsym::CostOfInsuranceLabel,
         [](GULCoverageFields& p, DContext&) { return R::Doc(p).isILP() ? 1 : 0; }},
        {ulsym::DeathBenefitOption,
         [](GULCoverageFields& p, DContext&) {
           const int program = p.PeekInt(ulsym::Program);
           // Programs 4 and 5 fix the death benefit for everyone but head office. The label
           // repeats the test so that it is greyed together with its list.
           return (program == 4 || program == 5) && !R::HeadOffice(p) ? 1 : 0;
         }},
        {ulsym::DeathBenefitLabel,
         [](GULCoverageFields& p, DContext&) {
           const int program = p.PeekInt(ulsym::Program);
           return (program == 4 || program == 5) && !R::HeadOffice(p) ? 1 : 0;
         }},
        {ulsym::SwitchByAge,
         [](GULCoverageFields& p, DContext&) { return Set(p, ulsym::SwitchToLevel) ? 0 : 1; }},
        {ulsym::ShelterElevraOption,
         [](GULCoverageFields& p, DContext&) {
           // Three cases rule out the shelter: paid up on first death, adjustments with a
           // solve-for amount, and product choice 2 with death-benefit option 1.
           if (Set(p, ulsym::PaidUpOnFirstDeath) || (Set(p, ulsym::SumInsuredAdjustments) && R::AmountsSolveFor(p)) ||
               (p.PeekInt(ulsym::ProductChoice) == 2 && p.PeekInt(ulsym::DeathBenefitOption) == 1)) {
             // Writes 3 so that ShelterOn turns false and the dependent fields grey with the
             // option. The value is written only when it differs.
             if (p.PeekInt(ulsym::ShelterElevraOption) != 3) p.PokeInt(ulsym::ShelterElevraOption, 3);
             return 1;
           }
           return 0;
         }},
        {ulsym::Label5090, ShelterGroup},
        {ulsym::DecreaseSetting6345, ShelterGroup},
        {ulsym::Label6351, ShelterGroup},
        {ulsym::NoDecreaseBefore, ShelterGroup},
        {ulsym::DecreaseLimit,
         [](GULCoverageFields& p, DContext& c) {
           // A non-zero NoDecreaseBefore greys the limit even while the shelter is on; at 0 the
           // limit follows the shelter group.
           return Set(p, ulsym::NoDecreaseBefore) ? 1 : ShelterGroup(p, c);
         }},
        {ulsym::DecreaseValue,
         [](GULCoverageFields& p, DContext& c) {
           // DecreaseSetting6345 decides which of two fields appears: 2 shows DecreaseValue and 1
           // shows DecreaseSetting5056. The other field is hidden, and the shelter option then
           // decides whether the shown one is greyed.
           return p.PeekInt(ulsym::DecreaseSetting6345) != 2 ? 2 : ShelterGroup(p, c);
         }},
        {ulsym::DecreaseSetting5056,
         [](GULCoverageFields& p, DContext& c) {
           return p.PeekInt(ulsym::DecreaseSetting6345) != 1 ? 2 : ShelterGroup(p, c);
         }},
    };
    // These fields need no rule of their own here, but they must be in the table so that Answer
    // hides them outside the base sections before the validator is asked.
    for (int s :
         {ulsym::EditSumInsuredAdjustments, ulsym::IndexDuration, ulsym::CoverageIndexFactor, ulsym::SwitchAge,
          ulsym::SwitchDuration, ulsym::IndexFactor, ulsym::IndexFactorDuration, ulsym::IndexFactorOfTheCoverage})
      m[s] = ValidatorRule;
    for (int s : {ulsym::Label6346, ulsym::Label6349, ulsym::SumInsuredKind, ulsym::BaseInsuredLabel}) m[s] = Zero;
    return m;
  }();
  return t;
}

// ---- the multiple coverage (section 1)
int MultipleSet(GULCoverageFields& p, DContext&) { return Set(p, ulsym::MultipleCoverage) ? 0 : 1; }
// The rules run only in section 1, since Answer hides these symbols in the other sections. Most of
// them grey their field until the participant has the multiple coverage.
const std::unordered_map<int, AvailRule>& Multiple() {
  static const std::unordered_map<int, AvailRule> t = {
      {ulsym::SumInsuredAdjustmentsPresent, MultipleSet},
      {ulsym::CostOfInsuranceAmount, MultipleSet},
      {ulsym::RatingOfTheMultipleLumivest, MultipleSet},
      {ulsym::MultipleCostOfInsurance5041,
       [](GULCoverageFields& p, DContext&) {
         GULDocument& d = R::Doc(p);
         // A single life is judged by the participant's own age, the other scenarios by the joint
         // equal age.
         const int age = d.GetScenarioType() == GULDocument::kSingleLife ? R::IndivAge(p) : d.GetJointEqualAge();
         // The switch must still lie ahead, so the choice is greyed from two years before the
         // maximum switch age.
         if (age >= GULDocument::m_ciMAXSWITCH_AGE - 2) return 1;
         if (!Set(p, ulsym::MultipleCoverage) || p.PeekInt(ulsym::MultipleCostOfInsurance6353) == 1 || d.isILP())
           return 1;
         return 0;
       }},
      {ulsym::SwitchDurationShown,
       [](GULCoverageFields& p, DContext&) {
         // Mode 2 shows the duration and mode 1 the age, so the two fields do not appear together.
         // The field of the current mode is greyed instead of hidden while the coverage or its
         // cost switch is off.
         if (Set(p, ulsym::MultipleCoverage) && Set(p, ulsym::MultipleCostOfInsurance5041) &&
             p.PeekInt(ulsym::MultipleCoverageSwitchMode) == 2)
           return 0;
         return p.PeekInt(ulsym::MultipleCoverageSwitchMode) == 2 ? 1 : 2;
       }},
      {ulsym::SwitchAgeShown,
       [](GULCoverageFields& p, DContext&) {
         if (Set(p, ulsym::MultipleCoverage) && Set(p, ulsym::MultipleCostOfInsurance5041) &&
             p.PeekInt(ulsym::MultipleCoverageSwitchMode) == 1)
           return 0;
         return p.PeekInt(ulsym::MultipleCoverageSwitchMode) == 1 ? 1 : 2;
       }},
      {ulsym::MultipleCoverage,
       [](GULCoverageFields& p, DContext&) {
         const int age = R::IndivAge(p);
         // At most four participants can hold the coverage. With four holders a fifth person finds
         // the box greyed, but a current holder can still use it, or the coverage could not be
         // taken off again.
         if ((Set(p, ulsym::MultipleCoverage) || p.PeekInt(ulsym::MultipleCoverageHolders) < 4) && age < GULCoverageEditor::kSwitchAgeLimit)
           return 0;
         // Reaching the age limit also removes a coverage already chosen, so that a greyed box
         // does not stay ticked. A refusal because of the number of holders changes nothing.
         if (age >= GULCoverageEditor::kSwitchAgeLimit && Set(p, ulsym::MultipleCoverage)) p.PokeInt(ulsym::MultipleCoverage, 0);
         return 1;
       }},
      {ulsym::EditSumInsuredAdjustments_5080,
       [](GULCoverageFields& p, DContext&) {
         return !Set(p, ulsym::SumInsuredAdjustmentsPresent) || !Set(p, ulsym::MultipleCoverage) ? 1 : 0;
       }},
      {ulsym::MultipleCostOfInsurance6353,
       [](GULCoverageFields& p, DContext&) {
         return !Set(p, ulsym::MultipleCoverage) || R::Doc(p).isILP() ? 1 : 0;
       }},
      {ulsym::MultipleCoverageCostOfInsuranceLabel,
       [](GULCoverageFields& p, DContext&) {
         return !Set(p, ulsym::MultipleCoverage) || R::Doc(p).isILP() ? 1 : 0;
       }},
      {ulsym::MultipleCoverageSwitchMode,
       [](GULCoverageFields& p, DContext&) {
         return !Set(p, ulsym::MultipleCoverage) || !Set(p, ulsym::MultipleCostOfInsurance5041) ? 1 : 0;
       }},
  };
  return t;
}

// ---- the rider sections: fields answered by the validator inside their section, rating buttons by rider
struct RiderSection {
  // The fields are answered by the validator while their section is open. A button instead follows
  // the flag of the rider paired with it.
  int section;
  std::vector<int> fields;
  std::vector<std::pair<int, int>> buttons;  // (button, rider)
};
const std::vector<RiderSection>& RiderSections() {
  static const std::vector<RiderSection> t = [] {
    std::vector<int> ci = {ulsym::Rider5835,
                           ulsym::CriticalIllnessAmount5836,
                           ulsym::Rider5837,
                           ulsym::CriticalIllnessAmount5838,
                           ulsym::Rider5841,
                           ulsym::CriticalIllnessAmount5842,
                           ulsym::Ci5904,
                           ulsym::Rider6000,
                           ulsym::CriticalIllnessAmount6001,
                           ulsym::Ci6003,
                           ulsym::Rider6004,
                           ulsym::CriticalIllnessAmount6005,
                           ulsym::Rider6007,
                           ulsym::CriticalIllnessAmount6008,
                           ulsym::CriticalIllnessRidersLabel6400,
                           ulsym::CriticalIllnessRidersLabel6402,
                           ulsym::CriticalIllnessAmount6647,
                           ulsym::Rider6651,
                           ulsym::Rider6658,
                           ulsym::CriticalIllnessAmount6659};
    // Adds a whole run of symbols by number, so the symbols between the two ends must stay
    // consecutive and belong to this section.
    for (int s = ulsym::ReturnOfPremiumOnDeathRider6000; s <= ulsym::ReturnOfPremiumOnDeath6760; ++s) ci.push_back(s);
    return std::vector<RiderSection>{
        {2,
         {ulsym::Rider4140, ulsym::Rider4141, ulsym::Indi4157, ulsym::Indi4158, ulsym::Indi4181, ulsym::Indi4182},
         {{ulsym::RatingOfTermRider6430, ulsym::Rider4140}, {ulsym::RatingOfTermRider6431, ulsym::Rider4141}}},
        {3,
         ci,
         {{ulsym::RatingOfCriticalIllnessRider6403, ulsym::Rider6000},
          {ulsym::RatingOfCriticalIllnessRider6404, ulsym::Rider6004},
          {ulsym::RatingOfCriticalIllnessRider6405, ulsym::Rider6007},
          {ulsym::RatingOfCriticalIllnessRider6409, ulsym::Rider5835},
          {ulsym::RatingOfCriticalIllnessRider6410, ulsym::Rider5837},
          {ulsym::RatingOfCriticalIllnessRider6412, ulsym::Rider5841},
          {ulsym::RatingOfCriticalIllnessRider6664, ulsym::Rider6658},
          {ulsym::RatingOfCriticalIllnessRider6665, ulsym::Rider6651}}},
        {4,
         {ulsym::ChildrensEnhancedProtection, ulsym::ChildrensProtection, ulsym::ChildRider, ulsym::ChildRiderUnits,
          ulsym::ChildRiderField, ulsym::ChildRiderAmount, ulsym::ChildRiderField2, ulsym::GuardonaCIChildRider,
          ulsym::GuardonaCIChildAmount, ulsym::ItsReturnOfPremiumOnDeath,
          ulsym::GuardonaCIChildRiderReturnOfPremiumCode},
         {}},
        {6,
         {ulsym::AccidentalDeathBenefit, ulsym::GuaranteedInsurability, ulsym::AccidentalDeathAmount,
          ulsym::GuaranteedInsurabilityAmount, ulsym::WaiverOfAllCosts_5769, ulsym::WaiverOfOwnCosts,
          ulsym::EnhancedWaiver, ulsym::WaiverAmount1, ulsym::EnhancedWaiverAgeBand, ulsym::WaiverOnDeathAndDisability,
          ulsym::WaiverAmount2},
         {{ulsym::RatingOfBenefit6440, ulsym::WaiverOfAllCosts_5769},
          {ulsym::RatingOfBenefit6441, ulsym::WaiverOfOwnCosts},
          {ulsym::RatingOfBenefit6442, ulsym::EnhancedWaiver},
          {ulsym::RatingOfBenefit6443, ulsym::WaiverOnDeathAndDisability},
          {ulsym::RatingOfBenefit6450, ulsym::AccidentalDeathBenefit}}},
    };
  }();
  return t;
}

// The rider-section answer for a symbol: -1 when no rider section names it.
int RiderAnswer(GULCoverageFields& p, DContext& c) {
  // Turns the section lists into one lookup by symbol on first use. A symbol may stand in one
  // section only, because a later entry would replace the earlier one.
  static const std::unordered_map<int, std::pair<int, int>> index = [] {
    std::unordered_map<int, std::pair<int, int>> m;  // symbol -> (section, rider of a button or 0)
    for (const RiderSection& r : RiderSections()) {
      for (int f : r.fields) m[f] = {r.section, 0};
      for (auto [button, rider] : r.buttons) m[button] = {r.section, rider};
    }
    return m;
  }();
  const auto it = index.find(c.GetId());
  if (it == index.end()) return -1;
  const auto [section, rider] = it->second;
  // The section is tested before anything else, so the validator is not asked about riders whose
  // section is closed.
  if (p.PeekInt(ulsym::CoverageSection) != section) return 2;
  // A rating button stays greyed until its rider is chosen; ordinary fields carry rider 0 and go
  // on to the validator.
  if (rider) return Set(p, rider) ? 0 : 1;
  return R::Validator(p, c);
}

// ---- type codes
bool SwitchMode(GULCoverageFields& p, DContext& c, int code) {
  // Code 1 is offered for product code 21 only. When a code is refused while the control holds 1,
  // the control moves to 2, which is always offered. The value goes through the context, so one
  // rule serves both switch-mode lists.
  const bool ok = code == 2 || (code == 1 && p.PeekInt(ulsym::ProductCode) == 21);
  if (!ok && c.PeekInt() == 1) c.PokeInt(2);
  return ok;
}

// The product choice 2 (the RCA product) is offered when the profile allows it and the proposal fits it.
bool ProductChoice(GULCoverageFields& p, DContext&, int code) {
  // Each code first needs its own profile setting. Choices 3 and 6 also require lives type 1 or 2,
  // and a code without a case, such as 4, is refused.
  switch (code) {
    case 1: return R::Setting(p, 1) == 1;
    case 2: return R::Setting(p, 2) == 1 && R::FitsRCA(p);
    case 3: return R::Setting(p, 3) == 1 && (p.PeekInt(ulsym::LivesType) == 1 || p.PeekInt(ulsym::LivesType) == 2);
    case 5: return R::Setting(p, 5) == 1;
    case 6: return R::Setting(p, 6) == 1 && (p.PeekInt(ulsym::LivesType) == 1 || p.PeekInt(ulsym::LivesType) == 2);
    case 7: return R::Setting(p, 7) == 1;
    default: return false;
  }
}

// Keeps the current section among those offered. A refusal can move the page to the base section
// of its product, 7 for product choice 1 and 8 for product choice 2, so asking about a code may
// change the page.
bool SectionCode(GULCoverageFields& p, DContext& c, int code) {
  const bool s = R::Doc(p).SufficientInsuredsEntered();
  const int product = p.PeekInt(ulsym::ProductChoice);
  switch (code) {
    case 1:
      if (product != 2 && s && !Integrated(p)) return true;
      // The page leaves section 1 only when insureds are missing. If the section is refused
      // because of a partner mode, the current section is kept.
      if (!s && c.PeekInt() == 1) {
        if (product == 1) c.PokeInt(7);
        else if (product == 2) c.PokeInt(8);
      }
      return false;
    case 2: case 3: case 4: case 6:
      if (s && product == 1) return true;
      // With product choice 1 the page moves only if it stands on the refused section. With
      // product choice 2 it goes to 8 at once, since none of the other sections is offered for
      // that product.
      if (product == 1 && c.PeekInt() == code) c.PokeInt(7);
      else if (product == 2) c.PokeInt(8);
      return false;
    case 7: return product == 1;
    case 8: return product == 2;
    case 24: return product == 7;
    default: return false;
  }
}

const std::unordered_map<int, CodeRule>& CodeRules() {
  static const std::unordered_map<int, CodeRule> t = {
      {ulsym::LivesType,
       [](GULCoverageFields& p, DContext&, int code) {
         // Types 2 and 3 need two adult insureds, and type 2 also needs product choice 1. Type 1
         // stays available, so the list is never empty.
         const bool adults = R::Doc(p).getNbrAdultInsured() >= 2;
         switch (code) {
           case 1: return true;
           case 2: return adults && p.PeekInt(ulsym::ProductChoice) == 1;
           case 3: return adults;
           default: return false;
         }
       }},
      {ulsym::SurvivorsInsuranceBenefitOption,
       [](GULCoverageFields& p, DContext& c, int code) {
         if (code == 0) return true;
         if (code != 1 && code != 2) return false;
         GULDocument& d = R::Doc(p);
         if (d.GetScenarioType() != GULDocument::kMultiLife) return false;
         // Option 1 goes up to a joint equal age of 65 and option 2 up to 70. At 68, option 1 is
         // refused and a page that holds it falls back to 0, while option 2 is still offered.
         if (d.GetJointEqualAge() <= (code == 1 ? 65 : 70)) return true;
         if (c.PeekInt() == code) c.PokeInt(0);
         return false;
       }},
      {ulsym::CoverageSection, SectionCode},
      {ulsym::ProductChoice, ProductChoice},
      {ulsym::DeathBenefitOption,
       [](GULCoverageFields& p, DContext&, int code) {
         switch (code) {
           case 1:
             // Option 1 goes with neither the multiple coverage, nor shared ownership, nor cost
             // type 3.
             if (!Set(p, ulsym::MultipleLumivest) && !Set(p, ulsym::SharedOwnership) &&
                 p.PeekInt(ulsym::CostOfInsuranceType) != 3)
               return true;
             // A refused option that is still selected becomes 2, the one option offered without
             // conditions.
             if (p.PeekInt(ulsym::DeathBenefitOption) == 1) p.PokeInt(ulsym::DeathBenefitOption, 2);
             return false;
           case 2: return true;
           case 3: return R::HeadOffice(p);
           case 4:
             // Option 4 does not look at shared ownership as option 1 does, but it adds product
             // type 15 and premium option 8 as obstacles.
             if (!Set(p, ulsym::MultipleLumivest) && p.PeekInt(ulsym::ProductType) != 15 &&
                 p.PeekInt(ulsym::CostOfInsuranceType) != 3 && p.PeekInt(ulsym::PremiumOption) != 8)
               return true;
             if (p.PeekInt(ulsym::DeathBenefitOption) == 4) p.PokeInt(ulsym::DeathBenefitOption, 2);
             return false;
           default: return true;
         }
       }},
      {ulsym::SwitchByAge, SwitchMode},
      {ulsym::MultipleCoverageSwitchMode, SwitchMode},
      {ulsym::DecreaseSetting6345,
       [](GULCoverageFields& p, DContext& c, int code) {
         // Same pattern as SwitchMode, with one more condition: code 1 is also refused while
         // MultipleLumivest is on.
         const bool ok =
             code == 2 || (code == 1 && p.PeekInt(ulsym::ProductCode) == 21 && !Set(p, ulsym::MultipleLumivest));
         if (!ok && c.PeekInt() == 1) c.PokeInt(2);
         return ok;
       }},
      {ulsym::ShelterElevraOption,
       [](GULCoverageFields&, DContext& c, int code) {
         // Option 2 is not offered in this list, and a page that still holds it is moved to 3,
         // which counts as off.
         if (code != 2) return true;
         if (c.PeekInt() == 2) c.PokeInt(3);
         return false;
       }},
      {ulsym::SumInsuredKind,
       [](GULCoverageFields& p, DContext& c, int code) {
         if (code != 2) return true;
         const int premium = p.PeekInt(ulsym::PremiumOption);
         // Kind 2 is refused whenever something else already fixes or solves for an amount, such
         // as premium option 3 or 4 or a solve-for choice. Paid up on first death refuses it only
         // while PaidupMature is false.
         const bool refused =
             p.PeekInt(ulsym::ProductChoice) == 2 || premium == 4 || premium == 3 ||
             p.PeekInt(ulsym::IncomeOption) == 3 || (Set(p, ulsym::PaidUpOnFirstDeath) && !GULCoverageEditor(p).PaidupMature()) ||
             Set(p, ulsym::SolveForThePremium) || R::AmountsSolveFor(p) || Set(p, ulsym::SolveForTheIncome);
         // The fallback is kind 0, the kind for which the SumInsured field is shown.
         if (refused) c.PokeInt(0);
         return !refused;
       }},
      {ulsym::MultipleCostOfInsurance6353, [](GULCoverageFields&, DContext&, int code) { return code != 2; }},
      {ulsym::NoDecreaseBefore,
       [](GULCoverageFields& p, DContext& c, int code) {
         const bool shelterTwo = p.PeekInt(ulsym::ShelterElevraOption) == 2;
         // With product choice 2 and shared ownership the page is held at 2, and codes 0 and 1 are
         // not offered.
         if (p.PeekInt(ulsym::ProductChoice) == 2 && Set(p, ulsym::SharedOwnership)) {
           const bool ok = code == 2 && !shelterTwo;
           c.PokeInt(2);
           return ok;
         }
         // Otherwise 0 and 1 are offered, and 2 only while the shelter option is not 2. A page
         // that holds 2 moves to 1 when a code is refused.
         const bool ok = code == 0 || code == 1 || (code == 2 && !shelterTwo);
         if (!ok && c.PeekInt() == 2) c.PokeInt(1);
         return ok;
       }},
  };
  return t;
}

}  // namespace

// Picks one source for the answer: BeforeBase alone until a base insured exists, then AfterBase,
// Multiple, the rider sections and last the validator. Some rules write to the page, so the answer
// to one control can change that of the next, and the caller must expect changed values.
int GULCoverageAvailability::Answer(DContext& context) {
  GULDocument& doc = m_fields.Document();
  const int id = context.GetId();
  if (!doc.BaseInsuredHasBeenEstablished()) {
    const auto& before = BeforeBase();
    const auto it = before.find(id);
    return it == before.end() ? 2 : it->second(m_fields, context);
  }
  // Both functions return a reference to a static table, which is why the address comparisons
  // below can tell the tables apart.
  for (const auto* table : {&AfterBase(), &Multiple()}) {
    const auto it = table->find(id);
    if (it == table->end()) continue;
    // The section tests come before the rule is called, so that a rule does not clear a value of a
    // section that is closed.
    if (table == &Multiple() && m_fields.PeekInt(ulsym::CoverageSection) != 1) return 2;
    if (table == &AfterBase() && IsBaseField(id) && !IsBase(m_fields)) return 2;
    return it->second(m_fields, context);
  }
  // A negative answer means that no rider section names the control, which leaves it to the
  // validator.
  const int rider = RiderAnswer(m_fields, context);
  return rider >= 0 ? rider : m_fields.ValidatorAvailability(context);
}

// An empty result means that this page has no rule for the control's list, which differs from
// false, a refused code. The rules may also replace the current value when they refuse a code, so
// this call can change the page.
std::optional<bool> GULCoverageAvailability::TypecodeValid(DContext& context, int code) {
  const auto& rules = CodeRules();
  const auto it = rules.find(context.GetId());
  if (it == rules.end()) return std::nullopt;
  return it->second(m_fields, context, code);
}
