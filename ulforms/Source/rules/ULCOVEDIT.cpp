// The coverage rules of a universal-life proposal without a window: the base coverage's field rules, the
// sheet's coverage page's field rules, the switch-age arithmetic, the waivers' minimums and the closing rules.
#include "GULCoverageEditor.h"

#include <algorithm>
#include <unordered_map>

#include "DRecSet.h"
#include "Dates.h"
#include "GULValidator.h"
#include "ULDOCUM.h"

namespace {

enum {
  symEntryMode = 4336, symProductCode = 4470, symSwitchBy = 4477, symSwitchAge = 4392, symSwitchDuration = 4393,
  symCoiType = 4448, symSwitchLevel = 4362, symShelter = 4356, symSumOption = 4476, symDeathOption = 4449,
  symSum = 4438, symSumChanged = 4485, symPaidUp = 4944, symPaidUpDuration = 4945, symMultiple = 5035,
  symMultipleOf = 5050, symNoDecBy = 5052, symNoDecByAge = 5053, symNoDecByDuration = 5054, symNoDecAge = 5056,
  symNoDecDuration = 5095, symShelterOption = 5098, symIncreases1 = 5099, symIncreases2 = 5100,
  symDecreasesOnly = 5101, symDecreaseOption = 5055, symStatistical = 5060, symGoalType = 4463,
  symSumOptionPage = 6352, symBirth = 4310, symEffective = 4341
};

constexpr int kMaxSwitchAge = GULDocument::m_ciMAXSWITCH_AGE;

}  // namespace

// ---- the fields

GULCoverageFields::~GULCoverageFields() = default;

int GULCoverageFields::PeekInt(int id) const { return m_document.PeekInt(id); }
double GULCoverageFields::PeekDouble(int id) const { return m_document.PeekDouble(id); }
TJulian GULCoverageFields::PeekJulian(int id) const { return m_document.PeekJulian(id); }
void GULCoverageFields::PokeInt(int id, int value) { m_document.PokeInt(id, value); }
void GULCoverageFields::PokeLong(int id, long value) { m_document.PokeLong(id, value); }
void GULCoverageFields::PokeDouble(int id, double value) { m_document.PokeDouble(id, value); }
void GULCoverageFields::Say(const std::string& text) { m_said.push_back(text); }
void GULCoverageFields::Follow(GULCoverageEditor& editor, int symbol) { editor.BaseChange(symbol); }

// ---- the editor

GULCoverageEditor::GULCoverageEditor(GULDocument& document)
    : m_owned(new GULCoverageFields(document)), m_fields(*m_owned), m_doc(document) {}

GULCoverageEditor::GULCoverageEditor(GULCoverageFields& fields) : m_fields(fields), m_doc(fields.Document()) {}

GULCoverageEditor::~GULCoverageEditor() { delete m_owned; }

int GULCoverageEditor::JointSwitchAge(int duration, int jointAge) {
  if (duration <= 1) return jointAge + 1;
  return jointAge + duration < kMaxSwitchAge ? jointAge + duration - 1 : kMaxSwitchAge - 1;
}

int GULCoverageEditor::JointSwitchDuration(int age, int jointAge) {
  const int d = age >= kMaxSwitchAge - 1 ? kMaxSwitchAge - jointAge : age - jointAge + 1;
  return std::max(d, 2);
}

int GULCoverageEditor::SmokerOfClass(int riskClass) {
  if (riskClass >= 3 && riskClass <= 5) return 1;
  if (riskClass == 6 || riskClass == 7) return 2;
  return 0;
}

int GULCoverageEditor::TypeOfChoice(int choice) {
  static constexpr int kTypes[] = {0, 4, 15, 7, 14, 6, 16, 17};
  return choice >= 1 && choice <= 7 ? kTypes[choice] : 0;
}

int GULCoverageEditor::ChoiceOfType(int type) {
  for (int c = 1; c <= 7; ++c)
    if (TypeOfChoice(c) == type) return c;
  return 0;
}

double GULCoverageEditor::WaiverMinimum(int frequency, bool deathAndDisability) {
  static constexpr double kEnhanced[] = {0.0, 1800.0, 900.0, 450.0, 150.0};
  const double m = frequency >= 1 && frequency <= 4 ? kEnhanced[frequency] : 0.0;
  return deathAndDisability ? m * 10.0 : m;
}

DRec* GULCoverageEditor::Edited() const {
  GULRec* rec = m_doc.GetUL();
  return rec ? rec->GetIndiv() : nullptr;
}

int GULCoverageEditor::EditedAge() const {
  DRec* indiv = Edited();
  return indiv ? indiv->PeekInt(4146) : 0;
}

int GULCoverageEditor::ExpressAge() const {
  return m_fields.PeekInt(symEntryMode) != 3 ? m_doc.GetJointExpressEqualAge() : m_doc.GetJointEqualAge();
}

void GULCoverageEditor::RecalcLifeExpectancy() {
  GULRec* rec = m_doc.GetUL();
  DRecSet* indivs = rec ? rec->GetIndivs() : nullptr;
  if (!indivs || indivs->GetRecordCount() <= 0) return;
  int shortest = 0, longest = 0;
  m_doc.LEDurCalc(shortest, longest);
  m_doc.MakeTDVector();
}

bool GULCoverageEditor::PaidupMature() const {
  if (m_fields.PeekInt(symPaidUp) == 0 || m_fields.PeekInt(symEntryMode) == 2 ||
      m_fields.PeekInt(symProductCode) == 21)
    return true;
  return m_fields.PeekInt(symPaidUpDuration) >= 100 - m_doc.GetJointEqualAge();
}

void GULCoverageEditor::BaseChange(int symbol) {
  GULCoverageFields& f = m_fields;
  GULDocument& doc = m_doc;
  const bool single = doc.GetScenarioType() == GULDocument::kSingleLife;
  switch (symbol) {
    case symSwitchDuration:
      if (f.PeekInt(symSwitchBy) != 2) break;
      if (single)
        f.PokeInt(symSwitchAge, doc.GetSingleAgeFromDurationEx(f.PeekInt(symSwitchDuration), doc.GetRatedUpAgeBaseInsured()));
      else
        f.PokeInt(symSwitchAge, JointSwitchAge(f.PeekInt(symSwitchDuration), ExpressAge()));
      break;
    case symSwitchAge:
      if (f.PeekInt(symSwitchBy) != 1) break;
      if (single)
        f.PokeInt(symSwitchDuration, doc.GetDurationFromSingleAgeEx(f.PeekInt(symSwitchAge), doc.GetRatedUpAgeBaseInsured()));
      else
        f.PokeInt(symSwitchDuration, JointSwitchDuration(f.PeekInt(symSwitchAge), ExpressAge()));
      break;
    case symShelter:
      if (f.PeekInt(symShelter) == 0) break;
      RecalcLifeExpectancy();
      if (f.PeekInt(symSumOption) == 2) {
        f.Say(GULValidator::MessageText(&doc, 5535));
        f.PokeInt(symShelter, 0);
      }
      break;
    case symSum:
      f.PokeInt(symSumChanged, 0);
      doc.InvalidADBAmt();
      break;
    case symDeathOption:
      if (f.PeekInt(symDeathOption) == 2) break;
      f.PokeInt(symCoiType, 0);
      f.PokeInt(symPaidUp, 0);
      f.PokeInt(symMultiple, 0);
      break;
    case symSumOption:
      if (f.PeekInt(symSumOption) == 2 && !PaidupMature()) f.PokeInt(symPaidUp, 0);
      f.PokeInt(symSumOptionPage, f.PeekInt(symSumOption));
      if (doc.isSingleDeposit()) f.PokeInt(symGoalType, f.PeekInt(symSumOptionPage) == 2 ? 7 : 5);
      f.PokeInt(symSumChanged, 0);
      doc.InvalidADBAmt();
      break;
    case symPaidUp:
      if (f.PeekInt(symPaidUp) == 0) break;
      f.PokeInt(symPaidUpDuration, 100);
      f.PokeInt(symCoiType, 1);
      f.PokeInt(symSwitchLevel, 0);
      f.PokeInt(symShelter, 0);
      f.PokeInt(symMultiple, 0);
      break;
    case symMultiple:
      if (f.PeekInt(symMultiple) != 0) {
        f.PokeInt(symNoDecByAge, 0);
        f.PokeInt(symNoDecByDuration, 1);
        f.PokeInt(symNoDecBy, 2);
        f.Refresh();
        for (int s : {4471, 4468, 4469, 4455, 4456, 4457, 4458}) f.PokeInt(s, 2);
      }
      RecalcLifeExpectancy();
      doc.UpdateRiders();
      break;
    case symMultipleOf:
      doc.UpdateRiders();
      break;
    case symNoDecByAge:
      if (f.PeekInt(symNoDecBy) == 1)
        f.PokeInt(symNoDecAge, std::min(100, CalcAgeNearestBirthday(static_cast<LONG>(f.PeekJulian(symBirth)),
                                                                    static_cast<LONG>(f.PeekJulian(symEffective))) +
                                                 f.PeekInt(symNoDecDuration)));
      break;
    case symNoDecAge: {
      const int v = f.PeekInt(symNoDecAge);
      if (v == 100) {
        f.PokeInt(symNoDecDuration, 100);
      } else {
        const int d = v - doc.getBaseInsuredAge();
        f.PokeInt(symNoDecDuration, d > 100 ? 100 : std::max(d, 2));
      }
      break;
    }
    case symNoDecDuration: {
      const int v = f.PeekInt(symNoDecDuration);
      f.PokeInt(symNoDecAge, v == 100 ? 100 : std::min(100, doc.getBaseInsuredAge() + v));
      break;
    }
    case symStatistical:
      RecalcLifeExpectancy();
      break;
    case symIncreases1:
    case symIncreases2:
      if (f.PeekInt(symNoDecDuration) < 2) {
        f.PokeInt(symNoDecAge, doc.getBaseInsuredAge() + 2);
        f.PokeInt(symNoDecDuration, 2);
      }
      if (f.PeekInt(symShelterOption) == 0 || f.PeekInt(symShelterOption) == 1) {
        f.PokeInt(symNoDecByAge, 0);
        f.PokeInt(symNoDecByDuration, 1);
        f.PokeInt(symNoDecBy, 2);
        f.Refresh();
      }
      break;
    case symDecreasesOnly:
      if (f.PeekInt(symNoDecBy) == 1)
        f.PokeInt(symNoDecAge, CalcAgeNearestBirthday(static_cast<LONG>(f.PeekJulian(symBirth)),
                                                      static_cast<LONG>(f.PeekJulian(symEffective))) +
                                   f.PeekInt(symNoDecDuration));
      if (f.PeekInt(symShelterOption) == 2) {
        if (f.PeekInt(symDecreaseOption) == 2) f.PokeInt(symDecreaseOption, 1);
        if (f.PeekInt(symNoDecDuration) < 2) {
          f.PokeInt(symNoDecAge, doc.getBaseInsuredAge() + 2);
          f.PokeInt(symNoDecDuration, 2);
        }
      }
      break;
    default:
      break;
  }
}

bool GULCoverageEditor::RaiseWaiver(int waiver) {
  const bool deathAndDisability = waiver == 5776;
  const int amount = deathAndDisability ? 5777 : 5774;
  const double minimum = WaiverMinimum(m_fields.PeekInt(4472), deathAndDisability);
  if (!(m_fields.PeekDouble(amount) < minimum)) return false;
  m_fields.PokeDouble(amount, minimum);
  return true;
}

namespace {

// A rule of the sheet's coverage page over the fields, and whether the base rules follow it.
struct PageRule {
  void (*apply)(GULCoverageEditor&, GULCoverageFields&, GULDocument&, DRec* edited, int symbol);
  bool thenBase;
};

void SwitchConversion(GULCoverageEditor&, GULCoverageFields& f, GULDocument& d, DRec*, int) {
  const bool single = d.GetScenarioType() == GULDocument::kSingleLife;
  const bool express = d.PeekInt(4336) != 3;
  const int joint = single ? 0 : d.GetJointEqualAge();
  const int e = single ? 0 : express ? d.GetJointExpressEqualAge() : joint;
  switch (d.PeekInt(4477)) {
    case 1:
      // The duration is the inverse of the mode-2 rule (an age, not a duration bound, is compared).
      if (single) f.PokeInt(4393, d.GetDurationFromSingleAgeEx(d.PeekInt(4392), d.GetRatedUpAgeBaseInsured()));
      else f.PokeInt(4393, GULCoverageEditor::JointSwitchDuration(d.PeekInt(4392), e));
      break;
    case 2:
      if (single) f.PokeInt(4392, d.GetSingleAgeFromDurationEx(d.PeekInt(4393), d.GetRatedUpAgeBaseInsured()));
      else f.PokeInt(4392, GULCoverageEditor::JointSwitchAge(d.PeekInt(4393), e));
      break;
    default: break;
  }
}

// The switch duration kept below the age limit; a level cost of insurance takes no switch.
void CoiType(GULCoverageEditor&, GULCoverageFields& f, GULDocument& d, DRec*, int) {
  const int rated = d.GetRatedUpAgeBaseInsured();
  if (d.PeekInt(4393) > GULCoverageEditor::kSwitchAgeLimit - rated) {
    const bool single = d.GetScenarioType() == GULDocument::kSingleLife;
    const int limit = GULCoverageEditor::kSwitchAgeLimit - (single ? rated : d.GetJointEqualAge());
    d.PokeInt(4393, limit < 0 ? 0 : limit);
  }
  if (d.PeekInt(4448) == 1) f.PokeInt(4362, 0);
}

void DeathBenefit(GULCoverageEditor&, GULCoverageFields& f, GULDocument&, DRec*, int) {
  if (f.PeekInt(4449) == 1) {
    for (int s : {4448, 4362, 4944, 5098, 4356, 5686}) f.PokeInt(s, 0);
  } else {
    for (int s : {4463, 4464, 4465, 4466})
      if (f.PeekInt(s) == 4) f.PokeInt(s, 5);
  }
}

const std::unordered_map<int, PageRule>& PageRules() {
  static const std::unordered_map<int, PageRule> t = [] {
    using E = GULCoverageEditor;
    using F = GULCoverageFields;
    using D = GULDocument;
    std::unordered_map<int, PageRule> m = {
        {4477, {SwitchConversion, true}},
        {4448, {CoiType, true}},
        {4449, {DeathBenefit, true}},
        // The base insureds' count of a multi-life coverage.
        {6322, {[](E&, F& f, D&, DRec*, int) {
                  const int v = f.PeekInt(6322);
                  f.PokeInt(4360, v != 0 ? 1 : 0);
                  if (v != 0) f.PokeInt(4475, v);
                }, false}},
        // No decrease by age or by duration, then the age and duration of the period in step.
        {6345, {[](E& e, F& f, D&, DRec*, int) {
                  f.PokeInt(5052, f.PeekInt(6345) == 1 ? 1 : 2);
                  f.PokeInt(5053, 1);
                  f.PokeInt(5054, 0);
                  f.Follow(e, 5056);
                  f.Follow(e, 5095);
                }, false}},
        {6352, {[](E&, F& f, D& d, DRec*, int) {
                  const int v = f.PeekInt(6352);
                  f.PokeInt(4476, v);
                  if (d.isSingleDeposit()) f.PokeInt(4463, v == 2 ? 7 : 5);
                }, true}},
        {6357, {[](E&, F& f, D&, DRec*, int) { f.PokeInt(5055, f.PeekInt(6357)); }, false}},
        // Shelter Elevra automatic increases on the RCA product.
        {5686, {[](E&, F& f, D&, DRec*, int) {
                  if (f.PeekInt(5686) != 0 && f.PeekInt(6338) == 2) {
                    f.PokeInt(5098, 1);
                    f.PokeInt(5055, 2);
                    f.PokeInt(5946, 998);
                  }
                }, false}},
        // The multiple coverage's cost of insurance, and its switch by age or by duration.
        {6353, {[](E&, F& f, D&, DRec*, int) {
                  const int v = f.PeekInt(6353);
                  if (v == 1) {
                    f.PokeInt(5046, 1);
                    f.PokeInt(5041, 0);
                  } else {
                    f.PokeInt(5046, v == 3 ? 3 : 0);
                  }
                }, false}},
        {6354, {[](E&, F& f, D&, DRec*, int) {
                  const bool age = f.PeekInt(6354) == 1;
                  f.PokeInt(5047, age ? 1 : 2);
                  f.PokeInt(5053, age ? 1 : 0);
                  f.PokeInt(5054, age ? 0 : 1);
                }, false}},
        {6763, {[](E&, F& f, D&, DRec*, int) { f.PokeInt(6764, f.PeekInt(6763) ? 105 : 104); }, false}},
        // The term riders run to 85.
        {4140, {[](E& e, F& f, D&, DRec*, int) { f.PokeInt(4157, 85 - e.EditedAge()); }, false}},
        {4141, {[](E& e, F& f, D&, DRec*, int) { f.PokeInt(4158, 85 - e.EditedAge()); }, false}},
        // The critical-illness riders run to 75.
        {6000, {[](E& e, F& f, D&, DRec* edited, int) {
                  const int years = 75 - e.EditedAge();
                  f.PokeInt(6003, years);
                  if (edited) edited->PokeInt(6003, years);
                }, false}},
        {5835, {[](E& e, F& f, D&, DRec*, int) { f.PokeInt(5904, 75 - e.EditedAge()); }, false}},
    };
    auto childUnits = [](E&, F& f, D& d, DRec*, int) {
      f.PokeDouble(4202, d.PeekInt(4149) * GULCoverageEditor::kChildUnitAmount);
    };
    for (int s : {4149, 4199}) m[s] = {childUnits, false};
    auto waiver = [](E& e, F&, D&, DRec*, int symbol) { e.RaiseWaiver(symbol); };
    for (int s : {5773, 5776}) m[s] = {waiver, false};
    // The return-of-premium options of the riders: the rider's premium code 105 with it, 104 without.
    auto rop = [](E&, F& f, D&, DRec*, int symbol) {
      static const std::unordered_map<int, int> codes = {{6751, 6002}, {6752, 6660}, {6753, 6006}, {6754, 6009},
                                                         {6755, 5853}, {6756, 6653}, {6757, 5854}, {6758, 5856}};
      f.PokeInt(codes.at(symbol), f.PeekInt(symbol) ? 105 : 104);
    };
    for (int s = 6751; s <= 6758; ++s) m[s] = {rop, false};
    return m;
  }();
  return t;
}

}  // namespace

bool GULCoverageEditor::PageChange(int symbol) {
  const auto& rules = PageRules();
  const auto it = rules.find(symbol);
  if (it == rules.end()) return false;
  it->second.apply(*this, m_fields, m_doc, Edited(), symbol);
  return true;
}

bool GULCoverageEditor::BaseFollows(int symbol) {
  const auto& rules = PageRules();
  const auto it = rules.find(symbol);
  return it == rules.end() || it->second.thenBase;
}

void GULCoverageEditor::Change(int symbol) {
  PageChange(symbol);
  if (BaseFollows(symbol)) BaseChange(symbol);
}

// ---- closing

bool GULCoverageEditor::LargeAmountAtRisk() const {
  GULRec* rec = m_doc.GetUL();
  DRecSet* indivs = rec ? rec->GetIndivs() : nullptr;
  if (m_fields.PeekInt(4476) != 0 || !indivs) return false;
  const long kept = indivs->GetIndex();
  const double base = m_fields.PeekDouble(4438);
  const bool multiple = m_fields.PeekInt(5035) != 0;
  bool large = false;
  for (bool more = indivs->Rewind() && indivs->Skip(1); more && indivs->Valid(); more = indivs->Skip(1)) {
    double total = 0.0;
    if (indivs->PeekInt(4124) != 0) total += base;
    if (multiple && indivs->PeekInt(5050) != 0) total += indivs->PeekDouble(5045);
    if (indivs->PeekInt(4140) != 0) total += indivs->PeekDouble(4181);
    if (indivs->PeekInt(4141) != 0) total += indivs->PeekDouble(4182);
    if (total > kLargeAmount) large = true;
  }
  indivs->Rewind();
  indivs->Goto(kept);
  return large;
}

GULCoverageEditor::Refusal GULCoverageEditor::CloseRefusal() {
  if (m_doc.SufficientInsuredsEntered()) {
    m_doc.MakeTDVector();
    return {};
  }
  if (m_fields.PeekInt(4470) == 21) return {};
  if (!m_doc.OwnerHasBeenEstablished()) return {4727, 4728};
  return {4725, 1250};
}
