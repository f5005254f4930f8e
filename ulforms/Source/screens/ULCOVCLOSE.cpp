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

namespace {

// A rule of the page: the answer for the control, given the page and its context.
using AvailRule = int (*)(GULCoverageDialogEx&, DDialogContext&);
using CodeRule = bool (*)(GULCoverageDialogEx&, DDialogContext&, int);

bool Set(const GULCoverageDialogEx& page, int symbol) { return page.PeekInt(symbol) != 0; }
bool IsBase(const GULCoverageDialogEx& page) {
  const int s = page.PeekInt(6323);
  return s == 7 || s == 8;
}
bool Integrated(const GULCoverageDialogEx& page) { return Set(page, 30192) || Set(page, 30197); }
bool ShelterOn(const GULCoverageDialogEx& page) {
  const int o = page.PeekInt(6343);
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
  static int IndivAge(GULCoverageDialogEx& p) { return p.m_pIndiv ? p.m_pIndiv->PeekInt(4146) : 0; }
  static bool EditedIsBaseInsured(GULCoverageDialogEx& p) { return p.m_pIndiv && p.m_pIndiv->PeekInt(4124) != 0; }
  // The proposal fits the RCA product: a company owner, one insured (two on a joint or multi-life policy),
  // all adults, no other owner.
  static bool FitsRCA(GULCoverageDialogEx& p) {
    GULDocument& d = Doc(p);
    const int lives = p.PeekInt(6320) == 1 ? 1 : 2;
    return d.OwnerIsACompany() && d.getNbrInsured() == lives && d.getNbrAdultInsured() == lives &&
           d.getNbrOwnerOther() == 0;
  }
};

namespace {

using R = ULCoverageRules;

// ---- availability before a base insured exists: the header only
const std::unordered_map<int, AvailRule>& BeforeBase() {
  static const std::unordered_map<int, AvailRule> t = {
      {6320, [](GULCoverageDialogEx&, DDialogContext&) { return 0; }},
      {6323, [](GULCoverageDialogEx&, DDialogContext&) { return 0; }},
      {6583, [](GULCoverageDialogEx&, DDialogContext&) { return 0; }},
      {5035, [](GULCoverageDialogEx&, DDialogContext&) { return 1; }},
      {6326, [](GULCoverageDialogEx&, DDialogContext&) { return 1; }},
      {6327, [](GULCoverageDialogEx&, DDialogContext&) { return 1; }},
      {6324, [](GULCoverageDialogEx& p, DDialogContext&) { return p.PeekInt(6320) == 1 && IsBase(p) ? 0 : 2; }},
      {6335, [](GULCoverageDialogEx& p, DDialogContext&) { return p.PeekInt(6320) == 1 && IsBase(p) ? 0 : 2; }},
      {6325, [](GULCoverageDialogEx& p, DDialogContext&) {
         const int t = p.PeekInt(6320);
         return (t == 2 || t == 3) && IsBase(p) ? 0 : 2;
       }},
      {6338, [](GULCoverageDialogEx& p, DDialogContext&) {
         const int t = p.PeekInt(6320);
         if ((t == 2 || t == 3) && IsBase(p)) return 1;
         return Integrated(p) ? 1 : 0;
       }},
  };
  return t;
}

// The base-coverage fields: hidden outside the base sections.
bool IsBaseField(int symbol) {
  switch (symbol) {
    case 4019: case 4384: case 4385: case 4392: case 4393: case 4502: case 4538: case 6220: case 4361: case 4362:
    case 4438: case 4448: case 6348: case 4449: case 6347: case 4477: case 6346: case 6349: case 6352: case 6583:
    case 6343: case 5090: case 6345: case 6351: case 6357: case 5097: case 5095: case 5056:
      return true;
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
        {6323, Zero}, {6327, Zero}, {6333, Zero}, {6334, Zero},
        {6338, [](GULCoverageDialogEx& p, DDialogContext&) { return Integrated(p) ? 1 : 0; }},
        {6324, [](GULCoverageDialogEx& p, DDialogContext&) { return IsBase(p) && p.PeekInt(6320) != 1 ? 2 : 0; }},
        {6325, [](GULCoverageDialogEx& p, DDialogContext&) { return p.PeekInt(6320) == 1 ? 2 : IsBase(p) ? 0 : 2; }},
        {6335, [](GULCoverageDialogEx& p, DDialogContext&) { return p.PeekInt(6320) == 1 && IsBase(p) ? 0 : 2; }},
        {6326, [](GULCoverageDialogEx& p, DDialogContext&) {
           if (!IsBase(p)) return 2;
           if (p.PeekInt(6320) == 1) return R::EditedIsBaseInsured(p) ? 0 : 1;
           return 0;
         }},
        {6331, [](GULCoverageDialogEx& p, DDialogContext&) { return Set(p, 5035) ? 0 : 2; }},
        {6321, [](GULCoverageDialogEx& p, DDialogContext&) { return p.PeekInt(6320) == 2 && IsBase(p) ? 0 : 2; }},
        {6322, [](GULCoverageDialogEx& p, DDialogContext&) { return p.PeekInt(6320) == 2 && IsBase(p) ? 0 : 2; }},
        {6359, [](GULCoverageDialogEx& p, DDialogContext&) { return p.PeekInt(6320) == 3 && IsBase(p) ? 0 : 2; }},
        {6540, [](GULCoverageDialogEx& p, DDialogContext&) {
           GProfileInfo* profile = R::Profile(p);
           return p.PeekInt(6323) == 8 && profile && profile->GetRCALeveraged() == 1 ? 0 : 2;
         }},
        {6670, [](GULCoverageDialogEx& p, DDialogContext&) {
           if (p.PeekInt(6323) == 8) return 2;
           if (!R::Doc(p).IsEnoughBaseInsured()) return 1;
           const int program = p.PeekInt(6671);
           return program == 0 || program == 3 ? 1 : 0;
         }},
        {6671, [](GULCoverageDialogEx& p, DDialogContext&) {
           if (p.PeekInt(6323) == 8) return 2;
           return R::Doc(p).IsEnoughBaseInsured() ? 0 : 1;
         }},
        {5035, [](GULCoverageDialogEx& p, DDialogContext& c) {
           if (p.PeekInt(6323) == 8) return 1;
           const int answer = R::Validator(p, c);
           if (answer == 1 && Set(p, 5035)) p.PokeInt(5035, 0);
           return answer;
         }},
        {5686, [](GULCoverageDialogEx& p, DDialogContext&) {
           if (p.PeekInt(6338) != 2) return 2;
           if (p.PeekInt(4356) == 0) return 0;
           return p.PeekInt(4449) != 1 ? 0 : 1;
         }},
        // Base coverage.
        {4361, [](GULCoverageDialogEx& p, DDialogContext&) {
           if (p.PeekInt(6352) == 2) {
             if (Set(p, 4361)) p.PokeInt(4361, 0);
             return 1;
           }
           return p.PeekInt(4473) == 9 ? 1 : 0;
         }},
        {4362, [](GULCoverageDialogEx& p, DDialogContext& c) { return R::Doc(p).isILP() ? 1 : R::Validator(p, c); }},
        {4438, [](GULCoverageDialogEx& p, DDialogContext&) { return p.PeekInt(6352) == 0 ? 0 : 2; }},
        {4448, [](GULCoverageDialogEx& p, DDialogContext&) { return R::Doc(p).isILP() ? 1 : 0; }},
        {6348, [](GULCoverageDialogEx& p, DDialogContext&) { return R::Doc(p).isILP() ? 1 : 0; }},
        {4449, [](GULCoverageDialogEx& p, DDialogContext&) {
           const int program = p.PeekInt(6671);
           return (program == 4 || program == 5) && !R::HeadOffice(p) ? 1 : 0;
         }},
        {6347, [](GULCoverageDialogEx& p, DDialogContext&) {
           const int program = p.PeekInt(6671);
           return (program == 4 || program == 5) && !R::HeadOffice(p) ? 1 : 0;
         }},
        {4477, [](GULCoverageDialogEx& p, DDialogContext&) { return Set(p, 4362) ? 0 : 1; }},
        {6343, [](GULCoverageDialogEx& p, DDialogContext&) {
           if (Set(p, 4944) || (Set(p, 4361) && R::AmountsSolveFor(p)) ||
               (p.PeekInt(6338) == 2 && p.PeekInt(4449) == 1)) {
             if (p.PeekInt(6343) != 3) p.PokeInt(6343, 3);
             return 1;
           }
           return 0;
         }},
        {5090, ShelterGroup}, {6345, ShelterGroup}, {6351, ShelterGroup},
        {6357, ShelterGroup},
        {5097, [](GULCoverageDialogEx& p, DDialogContext& c) { return Set(p, 6357) ? 1 : ShelterGroup(p, c); }},
        {5095, [](GULCoverageDialogEx& p, DDialogContext& c) { return p.PeekInt(6345) != 2 ? 2 : ShelterGroup(p, c); }},
        {5056, [](GULCoverageDialogEx& p, DDialogContext& c) { return p.PeekInt(6345) != 1 ? 2 : ShelterGroup(p, c); }},
    };
    for (int s : {4019, 4384, 4385, 4392, 4393, 4502, 4538, 6220}) m[s] = ValidatorRule;
    for (int s : {6346, 6349, 6352, 6583}) m[s] = Zero;
    return m;
  }();
  return t;
}

// ---- the multiple coverage (section 1)
int MultipleSet(GULCoverageDialogEx& p, DDialogContext&) { return Set(p, 5050) ? 0 : 1; }
const std::unordered_map<int, AvailRule>& Multiple() {
  static const std::unordered_map<int, AvailRule> t = {
      {5038, MultipleSet}, {5045, MultipleSet}, {6358, MultipleSet},
      {5041, [](GULCoverageDialogEx& p, DDialogContext&) {
         GULDocument& d = R::Doc(p);
         const int age = d.GetScenarioType() == GULDocument::kSingleLife ? R::IndivAge(p) : d.GetJointEqualAge();
         if (age >= GULDocument::m_ciMAXSWITCH_AGE - 2) return 1;
         if (!Set(p, 5050) || p.PeekInt(6353) == 1 || d.isILP()) return 1;
         return 0;
       }},
      {5044, [](GULCoverageDialogEx& p, DDialogContext&) {
         if (Set(p, 5050) && Set(p, 5041) && p.PeekInt(6354) == 2) return 0;
         return p.PeekInt(6354) == 2 ? 1 : 2;
       }},
      {5089, [](GULCoverageDialogEx& p, DDialogContext&) {
         if (Set(p, 5050) && Set(p, 5041) && p.PeekInt(6354) == 1) return 0;
         return p.PeekInt(6354) == 1 ? 1 : 2;
       }},
      {5050, [](GULCoverageDialogEx& p, DDialogContext&) {
         const int age = R::IndivAge(p);
         if ((Set(p, 5050) || p.PeekInt(5111) < 4) && age < p.m_iAgeLimit) return 0;
         if (age >= p.m_iAgeLimit && Set(p, 5050)) p.PokeInt(5050, 0);
         return 1;
       }},
      {5080, [](GULCoverageDialogEx& p, DDialogContext&) { return !Set(p, 5038) || !Set(p, 5050) ? 1 : 0; }},
      {6353, [](GULCoverageDialogEx& p, DDialogContext&) { return !Set(p, 5050) || R::Doc(p).isILP() ? 1 : 0; }},
      {6356, [](GULCoverageDialogEx& p, DDialogContext&) { return !Set(p, 5050) || R::Doc(p).isILP() ? 1 : 0; }},
      {6354, [](GULCoverageDialogEx& p, DDialogContext&) { return !Set(p, 5050) || !Set(p, 5041) ? 1 : 0; }},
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
    std::vector<int> ci = {5835, 5836, 5837, 5838, 5841, 5842, 5904, 6000, 6001, 6003, 6004, 6005,
                           6007, 6008, 6400, 6402, 6647, 6651, 6658, 6659};
    for (int s = 6751; s <= 6760; ++s) ci.push_back(s);
    return std::vector<RiderSection>{
        {2, {4140, 4141, 4157, 4158, 4181, 4182}, {{6430, 4140}, {6431, 4141}}},
        {3, ci,
         {{6403, 6000}, {6404, 6004}, {6405, 6007}, {6409, 5835}, {6410, 5837}, {6412, 5841}, {6664, 6658},
          {6665, 6651}}},
        {4, {4039, 4040, 4120, 4149, 4199, 4202, 4556, 6106, 6107, 6763, 6764}, {}},
        {6, {4115, 4123, 4160, 4167, 5769, 5770, 5773, 5774, 5775, 5776, 5777},
         {{6440, 5769}, {6441, 5770}, {6442, 5773}, {6443, 5776}, {6450, 4115}}},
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
  if (p.PeekInt(6323) != section) return 2;
  if (rider) return Set(p, rider) ? 0 : 1;
  return R::Validator(p, c);
}

// ---- type codes
bool SwitchMode(GULCoverageDialogEx& p, DDialogContext& c, int code) {
  const bool ok = code == 2 || (code == 1 && p.PeekInt(4470) == 21);
  if (!ok && c.PeekInt() == 1) c.PokeInt(2);
  return ok;
}

// The product choice 2 (the RCA product) is offered when the profile allows it and the proposal fits it.
bool ProductChoice(GULCoverageDialogEx& p, DDialogContext&, int code) {
  switch (code) {
    case 1: return R::Setting(p, 1) == 1;
    case 2: return R::Setting(p, 2) == 1 && R::FitsRCA(p);
    case 3: return R::Setting(p, 3) == 1 && (p.PeekInt(6320) == 1 || p.PeekInt(6320) == 2);
    case 5: return R::Setting(p, 5) == 1;
    case 6: return R::Setting(p, 6) == 1 && (p.PeekInt(6320) == 1 || p.PeekInt(6320) == 2);
    case 7: return R::Setting(p, 7) == 1;
    default: return false;
  }
}

bool SectionCode(GULCoverageDialogEx& p, DDialogContext& c, int code) {
  const bool s = R::Doc(p).SufficientInsuredsEntered();
  const int product = p.PeekInt(6338);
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
      {6320, [](GULCoverageDialogEx& p, DDialogContext&, int code) {
         const bool adults = R::Doc(p).getNbrAdultInsured() >= 2;
         switch (code) {
           case 1: return true;
           case 2: return adults && p.PeekInt(6338) == 1;
           case 3: return adults;
           default: return false;
         }
       }},
      {6322, [](GULCoverageDialogEx& p, DDialogContext& c, int code) {
         if (code == 0) return true;
         if (code != 1 && code != 2) return false;
         GULDocument& d = R::Doc(p);
         if (d.GetScenarioType() != GULDocument::kMultiLife) return false;
         if (d.GetJointEqualAge() <= (code == 1 ? 65 : 70)) return true;
         if (c.PeekInt() == code) c.PokeInt(0);
         return false;
       }},
      {6323, SectionCode},
      {6338, ProductChoice},
      {4449, [](GULCoverageDialogEx& p, DDialogContext&, int code) {
         switch (code) {
           case 1:
             if (!Set(p, 5035) && !Set(p, 5686) && p.PeekInt(4448) != 3) return true;
             if (p.PeekInt(4449) == 1) p.PokeInt(4449, 2);
             return false;
           case 2: return true;
           case 3: return R::HeadOffice(p);
           case 4:
             if (!Set(p, 5035) && p.PeekInt(1197) != 15 && p.PeekInt(4448) != 3 && p.PeekInt(4473) != 8) return true;
             if (p.PeekInt(4449) == 4) p.PokeInt(4449, 2);
             return false;
           default: return true;
         }
       }},
      {4477, SwitchMode},
      {6354, SwitchMode},
      {6345, [](GULCoverageDialogEx& p, DDialogContext& c, int code) {
         const bool ok = code == 2 || (code == 1 && p.PeekInt(4470) == 21 && !Set(p, 5035));
         if (!ok && c.PeekInt() == 1) c.PokeInt(2);
         return ok;
       }},
      {6343, [](GULCoverageDialogEx&, DDialogContext& c, int code) {
         if (code != 2) return true;
         if (c.PeekInt() == 2) c.PokeInt(3);
         return false;
       }},
      {6352, [](GULCoverageDialogEx& p, DDialogContext& c, int code) {
         if (code != 2) return true;
         const int premium = p.PeekInt(4473);
         const bool refused = p.PeekInt(6338) == 2 || premium == 4 || premium == 3 || p.PeekInt(4467) == 3 ||
                              (Set(p, 4944) && !p.PaidupMature()) || Set(p, 4363) || R::AmountsSolveFor(p) ||
                              Set(p, 4358);
         if (refused) c.PokeInt(0);
         return !refused;
       }},
      {6353, [](GULCoverageDialogEx&, DDialogContext&, int code) { return code != 2; }},
      {6357, [](GULCoverageDialogEx& p, DDialogContext& c, int code) {
         const bool shelterTwo = p.PeekInt(6343) == 2;
         if (p.PeekInt(6338) == 2 && Set(p, 5686)) {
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
    if (table == &Multiple() && PeekInt(6323) != 1) return 2;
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
  const int section = PeekInt(6323);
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
