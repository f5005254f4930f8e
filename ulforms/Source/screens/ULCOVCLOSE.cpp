// The advanced coverage page's closing check (the large-amount warning, the header group, the section being
// edited, the participants), its layout by section (availability) and the choices its lists offer (type codes).
// The page answers the symbols of its tables itself; every other symbol goes to the validator.
#include <unordered_map>

#include "DDialogContext.h"
#include "GULCoverage.h"
#include "GULValidator.h"
#include "ULCoverageFields.h"
#include "ULDOCUM.h"
#include "owl/win/winuser.h"
#include "sharedforms/GProfileInfo.h"
#include "sharedforms/GSession.h"
#include "ulsym.h"
#include "allsym.h"

namespace {

// A rule of the page: the answer for the control, given the page and its context.
using AvailRule = int (*)(GULCoverageDialogEx&, DDialogContext&);
using CodeRule = bool (*)(GULCoverageDialogEx&, DDialogContext&, int);

bool Set(const GULCoverageDialogEx& page, int symbol) { return page.PeekInt(symbol) != 0; }
bool IsBase(const GULCoverageDialogEx& page) {
  const int s = page.PeekInt(ulsym::CoverageSection);
  return s == 7 || s == 8;
}
bool Integrated(const GULCoverageDialogEx& page) {
  return Set(page, allsym::PartnerModeQuorvex) || Set(page, allsym::PartnerModeQGH);
}
bool ShelterOn(const GULCoverageDialogEx& page) {
  const int o = page.PeekInt(ulsym::ShelterElevraOption);
  return o == 1 || o == 2;
}

}  // namespace

// ---- the answers that need the page's members

struct ULCoverageRules {
  static GULDocument& Doc(GULCoverageDialogEx& p) { return *p.GetULDocument(); }
  static GProfileInfo* Profile(GULCoverageDialogEx& p) {
    GSession* s = p.GetULDocument() ? p.GetULDocument()->GetSession() : nullptr;
    return s ? s->m_pProfile : nullptr;
  }
  static int Setting(GULCoverageDialogEx& p, int choice) {
    GProfileInfo* profile = Profile(p);
    return profile ? profile->GetProductChoice(choice) : 0;
  }
  static bool HeadOffice(GULCoverageDialogEx& p) {
    GSession* s = p.GetULDocument() ? p.GetULDocument()->GetSession() : nullptr;
    return s && s->IsHeadOffice();
  }
  static int Validator(GULCoverageDialogEx& p, DDialogContext& c) { return p.DDialog::AvailabilityTest(c); }
  static bool AmountsSolveFor(GULCoverageDialogEx& p) {
    auto* v = dynamic_cast<GULValidator*>(p.GetValidator());
    return v && v->CheckAmountArrayForSolveFor();
  }
  static int IndivAge(GULCoverageDialogEx& p) { return p.m_pIndiv ? p.m_pIndiv->PeekInt(ulsym::Age) : 0; }
  static bool EditedIsBaseInsured(GULCoverageDialogEx& p) {
    return p.m_pIndiv && p.m_pIndiv->PeekInt(ulsym::BaseInsured) != 0;
  }
  // The proposal fits the RCA product: a company owner, one insured (two on a joint or multi-life policy),
  // all adults, no other owner.
  static bool FitsRCA(GULCoverageDialogEx& p) {
    GULDocument& d = Doc(p);
    const int lives = p.PeekInt(ulsym::LivesType) == 1 ? 1 : 2;
    return d.OwnerIsACompany() && d.getNbrInsured() == lives && d.getNbrAdultInsured() == lives &&
           d.getNbrOwnerOther() == 0;
  }
};

namespace {

using R = ULCoverageRules;

// ---- availability before a base insured exists: the header only
const std::unordered_map<int, AvailRule>& BeforeBase() {
  static const std::unordered_map<int, AvailRule> t = {
      {ulsym::LivesType, [](GULCoverageDialogEx&, DDialogContext&) { return 0; }},
      {ulsym::CoverageSection, [](GULCoverageDialogEx&, DDialogContext&) { return 0; }},
      {ulsym::BaseInsuredLabel, [](GULCoverageDialogEx&, DDialogContext&) { return 0; }},
      {ulsym::MultipleLumivest, [](GULCoverageDialogEx&, DDialogContext&) { return 1; }},
      {ulsym::Rating, [](GULCoverageDialogEx&, DDialogContext&) { return 1; }},
      {ulsym::CoverageList, [](GULCoverageDialogEx&, DDialogContext&) { return 1; }},
      {ulsym::ParticipantSelector,
       [](GULCoverageDialogEx& p, DDialogContext&) { return p.PeekInt(ulsym::LivesType) == 1 && IsBase(p) ? 0 : 2; }},
      {ulsym::Choose,
       [](GULCoverageDialogEx& p, DDialogContext&) { return p.PeekInt(ulsym::LivesType) == 1 && IsBase(p) ? 0 : 2; }},
      {ulsym::SelectParticipants,
       [](GULCoverageDialogEx& p, DDialogContext&) {
         const int t = p.PeekInt(ulsym::LivesType);
         return (t == 2 || t == 3) && IsBase(p) ? 0 : 2;
       }},
      {ulsym::ProductChoice,
       [](GULCoverageDialogEx& p, DDialogContext&) {
         const int t = p.PeekInt(ulsym::LivesType);
         if ((t == 2 || t == 3) && IsBase(p)) return 1;
         return Integrated(p) ? 1 : 0;
       }},
  };
  return t;
}

// The base-coverage fields: hidden outside the base sections.
bool IsBaseField(int symbol) {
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
int ValidatorRule(GULCoverageDialogEx& p, DDialogContext& c) { return R::Validator(p, c); }
int Zero(GULCoverageDialogEx&, DDialogContext&) { return 0; }
int ShelterGroup(GULCoverageDialogEx& p, DDialogContext&) { return ShelterOn(p) ? 0 : 1; }

// ---- availability once a base insured exists: header, footer and base coverage
const std::unordered_map<int, AvailRule>& AfterBase() {
  static const std::unordered_map<int, AvailRule> t = [] {
    std::unordered_map<int, AvailRule> m = {
        {ulsym::CoverageSection, Zero},
        {ulsym::CoverageList, Zero},
        {ulsym::EditCoverage, Zero},
        {ulsym::DeleteCoverage, Zero},
        {ulsym::ProductChoice, [](GULCoverageDialogEx& p, DDialogContext&) { return Integrated(p) ? 1 : 0; }},
        {ulsym::ParticipantSelector,
         [](GULCoverageDialogEx& p, DDialogContext&) { return IsBase(p) && p.PeekInt(ulsym::LivesType) != 1 ? 2 : 0; }},
        {ulsym::SelectParticipants,
         [](GULCoverageDialogEx& p, DDialogContext&) {
           return p.PeekInt(ulsym::LivesType) == 1 ? 2 : IsBase(p) ? 0 : 2;
         }},
        {ulsym::Choose,
         [](GULCoverageDialogEx& p, DDialogContext&) { return p.PeekInt(ulsym::LivesType) == 1 && IsBase(p) ? 0 : 2; }},
        {ulsym::Rating,
         [](GULCoverageDialogEx& p, DDialogContext&) {
           if (!IsBase(p)) return 2;
           if (p.PeekInt(ulsym::LivesType) == 1) return R::EditedIsBaseInsured(p) ? 0 : 1;
           return 0;
         }},
        {ulsym::MultipleLumivestOptions,
         [](GULCoverageDialogEx& p, DDialogContext&) { return Set(p, ulsym::MultipleLumivest) ? 0 : 2; }},
        {ulsym::SurvivorsInsuranceBenefitLabel,
         [](GULCoverageDialogEx& p, DDialogContext&) { return p.PeekInt(ulsym::LivesType) == 2 && IsBase(p) ? 0 : 2; }},
        {ulsym::SurvivorsInsuranceBenefitOption,
         [](GULCoverageDialogEx& p, DDialogContext&) { return p.PeekInt(ulsym::LivesType) == 2 && IsBase(p) ? 0 : 2; }},
        {ulsym::PaidUpOptions,
         [](GULCoverageDialogEx& p, DDialogContext&) { return p.PeekInt(ulsym::LivesType) == 3 && IsBase(p) ? 0 : 2; }},
        {ulsym::RCALeveraged,
         [](GULCoverageDialogEx& p, DDialogContext&) {
           GProfileInfo* profile = R::Profile(p);
           return p.PeekInt(ulsym::CoverageSection) == 8 && profile && profile->GetRCALeveraged() == 1 ? 0 : 2;
         }},
        {ulsym::EditTheZiruruvitionConcept,
         [](GULCoverageDialogEx& p, DDialogContext&) {
           if (p.PeekInt(ulsym::CoverageSection) == 8) return 2;
           if (!R::Doc(p).IsEnoughBaseInsured()) return 1;
           const int program = p.PeekInt(ulsym::Program);
           return program == 0 || program == 3 ? 1 : 0;
         }},
        {ulsym::Program,
         [](GULCoverageDialogEx& p, DDialogContext&) {
           if (p.PeekInt(ulsym::CoverageSection) == 8) return 2;
           return R::Doc(p).IsEnoughBaseInsured() ? 0 : 1;
         }},
        {ulsym::MultipleLumivest,
         [](GULCoverageDialogEx& p, DDialogContext& c) {
           if (p.PeekInt(ulsym::CoverageSection) == 8) return 1;
           const int answer = R::Validator(p, c);
           if (answer == 1 && Set(p, ulsym::MultipleLumivest)) p.PokeInt(ulsym::MultipleLumivest, 0);
           return answer;
         }},
        {ulsym::SharedOwnership,
         [](GULCoverageDialogEx& p, DDialogContext&) {
           if (p.PeekInt(ulsym::ProductChoice) != 2) return 2;
           if (p.PeekInt(ulsym::AutomaticIncreases) == 0) return 0;
           return p.PeekInt(ulsym::DeathBenefitOption) != 1 ? 0 : 1;
         }},
        // Base coverage.
        {ulsym::SumInsuredAdjustments,
         [](GULCoverageDialogEx& p, DDialogContext&) {
           if (p.PeekInt(ulsym::SumInsuredKind) == 2) {
             if (Set(p, ulsym::SumInsuredAdjustments)) p.PokeInt(ulsym::SumInsuredAdjustments, 0);
             return 1;
           }
           return p.PeekInt(ulsym::PremiumOption) == 9 ? 1 : 0;
         }},
        {ulsym::SwitchToLevel,
         [](GULCoverageDialogEx& p, DDialogContext& c) { return R::Doc(p).isILP() ? 1 : R::Validator(p, c); }},
        {ulsym::SumInsured,
         [](GULCoverageDialogEx& p, DDialogContext&) { return p.PeekInt(ulsym::SumInsuredKind) == 0 ? 0 : 2; }},
        {ulsym::CostOfInsuranceType, [](GULCoverageDialogEx& p, DDialogContext&) { return R::Doc(p).isILP() ? 1 : 0; }},
        {ulsym::CostOfInsuranceLabel,
         [](GULCoverageDialogEx& p, DDialogContext&) { return R::Doc(p).isILP() ? 1 : 0; }},
        {ulsym::DeathBenefitOption,
         [](GULCoverageDialogEx& p, DDialogContext&) {
           const int program = p.PeekInt(ulsym::Program);
           return (program == 4 || program == 5) && !R::HeadOffice(p) ? 1 : 0;
         }},
        {ulsym::DeathBenefitLabel,
         [](GULCoverageDialogEx& p, DDialogContext&) {
           const int program = p.PeekInt(ulsym::Program);
           return (program == 4 || program == 5) && !R::HeadOffice(p) ? 1 : 0;
         }},
        {ulsym::SwitchByAge,
         [](GULCoverageDialogEx& p, DDialogContext&) { return Set(p, ulsym::SwitchToLevel) ? 0 : 1; }},
        {ulsym::ShelterElevraOption,
         [](GULCoverageDialogEx& p, DDialogContext&) {
           if (Set(p, ulsym::PaidUpOnFirstDeath) || (Set(p, ulsym::SumInsuredAdjustments) && R::AmountsSolveFor(p)) ||
               (p.PeekInt(ulsym::ProductChoice) == 2 && p.PeekInt(ulsym::DeathBenefitOption) == 1)) {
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
         [](GULCoverageDialogEx& p, DDialogContext& c) {
           return Set(p, ulsym::NoDecreaseBefore) ? 1 : ShelterGroup(p, c);
         }},
        {ulsym::DecreaseValue,
         [](GULCoverageDialogEx& p, DDialogContext& c) {
           return p.PeekInt(ulsym::DecreaseSetting6345) != 2 ? 2 : ShelterGroup(p, c);
         }},
        {ulsym::DecreaseSetting5056,
         [](GULCoverageDialogEx& p, DDialogContext& c) {
           return p.PeekInt(ulsym::DecreaseSetting6345) != 1 ? 2 : ShelterGroup(p, c);
         }},
    };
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
int MultipleSet(GULCoverageDialogEx& p, DDialogContext&) { return Set(p, ulsym::MultipleCoverage) ? 0 : 1; }
const std::unordered_map<int, AvailRule>& Multiple() {
  static const std::unordered_map<int, AvailRule> t = {
      {ulsym::SumInsuredAdjustmentsPresent, MultipleSet},
      {ulsym::CostOfInsuranceAmount, MultipleSet},
      {ulsym::RatingOfTheMultipleLumivest, MultipleSet},
      {ulsym::MultipleCostOfInsurance5041,
       [](GULCoverageDialogEx& p, DDialogContext&) {
         GULDocument& d = R::Doc(p);
         const int age = d.GetScenarioType() == GULDocument::kSingleLife ? R::IndivAge(p) : d.GetJointEqualAge();
         if (age >= GULDocument::m_ciMAXSWITCH_AGE - 2) return 1;
         if (!Set(p, ulsym::MultipleCoverage) || p.PeekInt(ulsym::MultipleCostOfInsurance6353) == 1 || d.isILP())
           return 1;
         return 0;
       }},
      {ulsym::SwitchDurationShown,
       [](GULCoverageDialogEx& p, DDialogContext&) {
         if (Set(p, ulsym::MultipleCoverage) && Set(p, ulsym::MultipleCostOfInsurance5041) &&
             p.PeekInt(ulsym::MultipleCoverageSwitchMode) == 2)
           return 0;
         return p.PeekInt(ulsym::MultipleCoverageSwitchMode) == 2 ? 1 : 2;
       }},
      {ulsym::SwitchAgeShown,
       [](GULCoverageDialogEx& p, DDialogContext&) {
         if (Set(p, ulsym::MultipleCoverage) && Set(p, ulsym::MultipleCostOfInsurance5041) &&
             p.PeekInt(ulsym::MultipleCoverageSwitchMode) == 1)
           return 0;
         return p.PeekInt(ulsym::MultipleCoverageSwitchMode) == 1 ? 1 : 2;
       }},
      {ulsym::MultipleCoverage,
       [](GULCoverageDialogEx& p, DDialogContext&) {
         const int age = R::IndivAge(p);
         if ((Set(p, ulsym::MultipleCoverage) || p.PeekInt(ulsym::MultipleCoverageHolders) < 4) && age < p.m_iAgeLimit)
           return 0;
         if (age >= p.m_iAgeLimit && Set(p, ulsym::MultipleCoverage)) p.PokeInt(ulsym::MultipleCoverage, 0);
         return 1;
       }},
      {ulsym::EditSumInsuredAdjustments_5080,
       [](GULCoverageDialogEx& p, DDialogContext&) {
         return !Set(p, ulsym::SumInsuredAdjustmentsPresent) || !Set(p, ulsym::MultipleCoverage) ? 1 : 0;
       }},
      {ulsym::MultipleCostOfInsurance6353,
       [](GULCoverageDialogEx& p, DDialogContext&) {
         return !Set(p, ulsym::MultipleCoverage) || R::Doc(p).isILP() ? 1 : 0;
       }},
      {ulsym::MultipleCoverageCostOfInsuranceLabel,
       [](GULCoverageDialogEx& p, DDialogContext&) {
         return !Set(p, ulsym::MultipleCoverage) || R::Doc(p).isILP() ? 1 : 0;
       }},
      {ulsym::MultipleCoverageSwitchMode,
       [](GULCoverageDialogEx& p, DDialogContext&) {
         return !Set(p, ulsym::MultipleCoverage) || !Set(p, ulsym::MultipleCostOfInsurance5041) ? 1 : 0;
       }},
  };
  return t;
}

// ---- the rider sections: fields answered by the validator inside their section, rating buttons by rider
struct RiderSection {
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
int RiderAnswer(GULCoverageDialogEx& p, DDialogContext& c) {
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
  if (p.PeekInt(ulsym::CoverageSection) != section) return 2;
  if (rider) return Set(p, rider) ? 0 : 1;
  return R::Validator(p, c);
}

// ---- type codes
bool SwitchMode(GULCoverageDialogEx& p, DDialogContext& c, int code) {
  const bool ok = code == 2 || (code == 1 && p.PeekInt(ulsym::ProductCode) == 21);
  if (!ok && c.PeekInt() == 1) c.PokeInt(2);
  return ok;
}

// The product choice 2 (the RCA product) is offered when the profile allows it and the proposal fits it.
bool ProductChoice(GULCoverageDialogEx& p, DDialogContext&, int code) {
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

bool SectionCode(GULCoverageDialogEx& p, DDialogContext& c, int code) {
  const bool s = R::Doc(p).SufficientInsuredsEntered();
  const int product = p.PeekInt(ulsym::ProductChoice);
  switch (code) {
    case 1:
      if (product != 2 && s && !Integrated(p)) return true;
      if (!s && c.PeekInt() == 1) {
        if (product == 1) c.PokeInt(7);
        else if (product == 2) c.PokeInt(8);
      }
      return false;
    case 2: case 3: case 4: case 6:
      if (s && product == 1) return true;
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
       [](GULCoverageDialogEx& p, DDialogContext&, int code) {
         const bool adults = R::Doc(p).getNbrAdultInsured() >= 2;
         switch (code) {
           case 1: return true;
           case 2: return adults && p.PeekInt(ulsym::ProductChoice) == 1;
           case 3: return adults;
           default: return false;
         }
       }},
      {ulsym::SurvivorsInsuranceBenefitOption,
       [](GULCoverageDialogEx& p, DDialogContext& c, int code) {
         if (code == 0) return true;
         if (code != 1 && code != 2) return false;
         GULDocument& d = R::Doc(p);
         if (d.GetScenarioType() != GULDocument::kMultiLife) return false;
         if (d.GetJointEqualAge() <= (code == 1 ? 65 : 70)) return true;
         if (c.PeekInt() == code) c.PokeInt(0);
         return false;
       }},
      {ulsym::CoverageSection, SectionCode},
      {ulsym::ProductChoice, ProductChoice},
      {ulsym::DeathBenefitOption,
       [](GULCoverageDialogEx& p, DDialogContext&, int code) {
         switch (code) {
           case 1:
             if (!Set(p, ulsym::MultipleLumivest) && !Set(p, ulsym::SharedOwnership) &&
                 p.PeekInt(ulsym::CostOfInsuranceType) != 3)
               return true;
             if (p.PeekInt(ulsym::DeathBenefitOption) == 1) p.PokeInt(ulsym::DeathBenefitOption, 2);
             return false;
           case 2: return true;
           case 3: return R::HeadOffice(p);
           case 4:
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
       [](GULCoverageDialogEx& p, DDialogContext& c, int code) {
         const bool ok =
             code == 2 || (code == 1 && p.PeekInt(ulsym::ProductCode) == 21 && !Set(p, ulsym::MultipleLumivest));
         if (!ok && c.PeekInt() == 1) c.PokeInt(2);
         return ok;
       }},
      {ulsym::ShelterElevraOption,
       [](GULCoverageDialogEx&, DDialogContext& c, int code) {
         if (code != 2) return true;
         if (c.PeekInt() == 2) c.PokeInt(3);
         return false;
       }},
      {ulsym::SumInsuredKind,
       [](GULCoverageDialogEx& p, DDialogContext& c, int code) {
         if (code != 2) return true;
         const int premium = p.PeekInt(ulsym::PremiumOption);
         const bool refused =
             p.PeekInt(ulsym::ProductChoice) == 2 || premium == 4 || premium == 3 ||
             p.PeekInt(ulsym::IncomeOption) == 3 || (Set(p, ulsym::PaidUpOnFirstDeath) && !p.PaidupMature()) ||
             Set(p, ulsym::SolveForThePremium) || R::AmountsSolveFor(p) || Set(p, ulsym::SolveForTheIncome);
         if (refused) c.PokeInt(0);
         return !refused;
       }},
      {ulsym::MultipleCostOfInsurance6353, [](GULCoverageDialogEx&, DDialogContext&, int code) { return code != 2; }},
      {ulsym::NoDecreaseBefore,
       [](GULCoverageDialogEx& p, DDialogContext& c, int code) {
         const bool shelterTwo = p.PeekInt(ulsym::ShelterElevraOption) == 2;
         if (p.PeekInt(ulsym::ProductChoice) == 2 && Set(p, ulsym::SharedOwnership)) {
           const bool ok = code == 2 && !shelterTwo;
           c.PokeInt(2);
           return ok;
         }
         const bool ok = code == 0 || code == 1 || (code == 2 && !shelterTwo);
         if (!ok && c.PeekInt() == 2) c.PokeInt(1);
         return ok;
       }},
  };
  return t;
}

}  // namespace

int GULCoverageDialogEx::AvailabilityTest(DDialogContext& context) {
  GULDocument* doc = GetULDocument();
  if (!doc) return DDialog::AvailabilityTest(context);
  const int id = context.GetId();
  if (!doc->BaseInsuredHasBeenEstablished()) {
    const auto& before = BeforeBase();
    const auto it = before.find(id);
    return it == before.end() ? 2 : it->second(*this, context);
  }
  for (const auto* table : {&AfterBase(), &Multiple()}) {
    const auto it = table->find(id);
    if (it == table->end()) continue;
    if (table == &Multiple() && PeekInt(ulsym::CoverageSection) != 1) return 2;
    if (table == &AfterBase() && IsBaseField(id) && !IsBase(*this)) return 2;
    return it->second(*this, context);
  }
  const int rider = RiderAnswer(*this, context);
  return rider >= 0 ? rider : DDialog::AvailabilityTest(context);
}

bool GULCoverageDialogEx::IsTypecodeValid(DDialogContext& context, int code) {
  if (!GetULDocument()) return DDialog::IsTypecodeValid(context, code);
  const auto& rules = CodeRules();
  const auto it = rules.find(context.GetId());
  return it == rules.end() ? DDialog::IsTypecodeValid(context, code) : it->second(*this, context, code);
}

bool GULCoverageDialogEx::LargeAmountAtRisk() {
  GULDocument* doc = GetULDocument();
  if (!doc) return false;
  ULCoverageFields fields(*this, *doc);
  return GULCoverageEditor(fields).LargeAmountAtRisk();
}

bool GULCoverageDialogEx::CanClose() {
  if (m_bCloseAccepted) return true;
  if (LargeAmountAtRisk()) ::MessageBoxExA(nullptr, Text(6515).c_str(), Text(1250).c_str(), MB_OK, 0);
  if (!ValidateSection(65535)) return false;
  const int section = PeekInt(ulsym::CoverageSection);
  if (section != 7 && section != 8 && !saveCoverageInfo(section)) return false;
  if (GULDocument* doc = GetULDocument()) {
    ULCoverageFields fields(*this, *doc);
    if (const GULCoverageEditor::Refusal refusal = GULCoverageEditor(fields).CloseRefusal(); refusal && HWindow) {
      Say(refusal.text, refusal.caption);
      return false;
    }
  }
  m_bCloseAccepted = GULCoverageDialog::CanClose();
  return m_bCloseAccepted;
}
