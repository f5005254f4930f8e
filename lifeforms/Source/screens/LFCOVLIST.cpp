// The coverage tab's list: one line per coverage of every participant with the participant's columns in front,
// the value of each line naming its coverage, the coverage indicators each rebuild keeps in the proposal, and the
// control groups a coverage choice re-tests and validates.
#include <algorithm>

#include "DDialogContext.h"
#include "DQueryLists.h"
#include "DRecSet.h"
#include "DSymTable.h"
#include "GLFCoverage.h"
#include "lfsym.h"
#include "owl/win/winuser.h"
#include "sharedforms/GListAmount.h"

using namespace lfsym;

namespace {

// One coverage line of a participant: its flag, indicator (0 none), name code, amount (0 none) and item value.
struct Line {
  int flag, indicator, name, amount, kind, symbol;
};
// The rows after the base, survivor and joint term lines, in order.
constexpr Line kTermLines[] = {
    {Term10, ShownTerm10, 8, Term10Amount, 2, Term10},
    {Term20, ShownTerm20, 9, Term20Amount, 2, Term20},
};
// Row order is the order of the lines in the list. A row with amount 0 gets no amount column, and
// its kind is the choice that ValidatedGroup maps to a control group.
constexpr Line kLaterLines[] = {
    {LevelTermTo65Rider, LevelTermTo65Written, 43, LevelTermTo65Amount, 2, LevelTermTo65Rider},
    {AccidentalDeathBenefit, AccidentalDeathWritten, 5, AccidentalDeathAmount, 6, AccidentalDeathBenefit},
    {GuaranteedInsurabilityBenefit, GuaranteedInsurabilityWritten, 4, GuaranteedInsurabilityAmount, 6,
     GuaranteedInsurabilityBenefit},
    {WaiverOfPremium, WaiverOfPremiumWritten, 44, 0, 6, WaiverOfPremium},
    {WaiverOnDeathAndDisability, Rider52357Written, 13, 0, 6, WaiverOnDeathAndDisability},
    {Ci10, Rider50717Written, 14, CI10Amount, 3, Ci10},
    {CI10Enhanced, Rider18816Written, 20, CI10EnhancedAmount, 3, CI10Enhanced},
    {CriticalIllnessRider21, Rider50812Written, 51, CriticalIllnessRider21Amount, 3, CriticalIllnessRider21},
    {CriticalIllnessRider13, Rider50814Written, 66, CriticalIllnessRider13Amount, 3, CriticalIllnessRider13},
    {Ci65, Rider52618Written, 65, CI65Amount, 3, Ci65},
    {JointCI65, Rider52620Written, 72, JointCI65Amount, 3, JointCI65},  // with the proposal's joint CI rider
    {CI65Enhanced, Rider52617Written, 67, CI65EnhancedAmount, 3, CI65Enhanced},
    {JointCI65Enhanced, Rider52619Written, 73, JointCI65EnhancedAmount, 3, JointCI65Enhanced},  // likewise
    {Ci75, Rider50718Written, 15, CI75Amount, 3, Ci75},
    {CI75Enhanced, Rider18817Written, 21, CI75EnhancedAmount, 3, CI75Enhanced},
    {Ci100, Rider50719Written, 16, CI100Amount, 3, Ci100},
    {CI100Enhanced, Rider18819Written, 23, CI100EnhancedAmount, 3, CI100Enhanced},
    {CI100AccessRider, Rider52034Written, 70, CI100AccessRiderAmount, 3, CI100AccessRider},
    {CI100AccessRiderEnhanced, Rider52134Written, 71, CI100AccessRiderEnhancedAmount, 3, CI100AccessRiderEnhanced},
    {ChildRider, 0, 0, ChildRiderAmount, 4, ChildRider},  // named and marked by the child rider's option
    {GuardonaCriticalIllnessChildRider, Rider50715Written, 25, ChildCIAmount, 4, GuardonaCriticalIllnessChildRider},
};

// The base line of a plan: line kind, name code and indicator, and the same with Guardona Enhanced.
struct BaseLine {
  // The kind must be one that ValidatedGroup maps to the base controls, that is 10 to 22 or 24.
  int plan, kind, name, indicator, enhancedName, enhancedIndicator;
};
// Plans whose line does not change with Guardona Enhanced repeat the same values in both halves,
// so the lookup needs no special case. A plan missing here gets no base line.
constexpr BaseLine kBaseLines[] = {
    {106, 10, 27, 0, 27, 0},
    {107, 11, 28, 0, 28, 0},
    {108, 13, 30, 0, 30, 0},
    {109, 12, 29, 0, 29, 0},
    {110, 19, 42, 0, 42, 0},
    {111, 14, 31, Rider50717Written, 37, Rider18816Written},
    {112, 15, 32, Rider50718Written, 38, Rider18817Written},
    {114, 17, 33, Rider50719Written, 40, Rider18819Written},
    {115, 18, 41, Rider50715Written, 41, Rider50715Written},
    {124, 21, 48, Rider52618Written, 50, Rider52617Written},
    {125, 24, 80, 0, 80, 0},
    {126, 24, 87, 0, 87, 0},
    {127, 24, 86, 0, 86, 0},
    {128, 24, 81, 0, 81, 0},
    {129, 24, 82, 0, 82, 0},
    {130, 24, 83, 0, 83, 0},
    {131, 24, 84, 0, 84, 0},
    {132, 24, 85, 0, 85, 0},
};

}  // namespace

// refreshList zeroes these before it sets the ones still in use. An indicator added to a line
// table must be added here too, or it stays at 1 after its coverage has gone.
const std::vector<int>& GLFCoverageDialogEx::CoverageIndicators() {
  static const std::vector<int> ids = {
      ShownTerm20, ShownTerm10, LevelTermTo65Written, AccidentalDeathWritten, Rider52357Written,
      WaiverOfPremiumWritten, GuaranteedInsurabilityWritten, Rider18524Written, Rider18528Written,
      Rider18529Written, Rider18816Written, Rider50717Written, Rider50720Written, Rider52617Written,
      Rider52618Written, Rider18817Written, Rider50718Written, Rider50721Written, Rider18818Written,
      Rider18819Written, Rider50719Written, Rider50722Written, Rider52134Written, Rider52034Written,
      Rider52619Written, Rider52620Written, Rider50715Written, Rider50716Written, ProposalField52380,
      ProposalField52381,
      // Kept with the others: a rebuild that cleared 30 but not these would show riders that are gone.
      Rider50812Written, Rider50814Written};
  return ids;
}

// The static vector is returned by reference, and HideTestAll recognises this group by its
// address. Returning a copy would break that comparison.
const std::vector<int>& GLFCoverageDialogEx::CommonGroup() {
  static const std::vector<int> ids = {PolicyType, Plan, Product, SurvivorsInsuranceBenefitLabel,
                                       SurvivorsInsuranceBenefit, CoverageType, CoverageParticipant,
                                       SelectTheBaseInsureds, ChooseTheBaseInsured, Rating, CoverageLines,
                                       EditParticipant, DeleteParticipant, BaseInsuredButton};
  return ids;
}

namespace {

// The order within a group is the order of validation, and ValidateSection stops at the first
// control that fails.
const std::vector<int>& BaseGroup() {
  static const std::vector<int> ids = {PremiumFrequencyLabel, PremiumFrequency, SumInsuredLabel, BasicSumInsured,
                                       BaseGuardonaEnhancedLabel, GuardonaEnhanced, ReturnOfPremiumLabel,
                                       ReturnOfPremiumOnDeath, ReturnOfPremiumOnSurrender};
  return ids;
}
// Single-life and joint term controls share one group, so choosing any term line tests and
// validates both sets.
const std::vector<int>& TermGroup() {
  static const std::vector<int> ids = {
      Term10, Term10Amount, Term10Duration, RateThe10YearTerm, Term20, Term20Amount, Term20Duration,
      RateThe20YearTerm, LevelTermTo65Rider, LevelTermTo65Amount, RateTheLevelTermTo65, Joint10YearTermRider,
      Joint20YearTermRider, Joint10YearTermAmountShown, Joint20YearTermAmountShown, Joint10YearTermDuration,
      Joint20YearTermDuration, RateTheJoint10YearTerm, RateTheJoint20YearTerm, Joint10YearTermSurvivorOption,
      Joint20YearTermSurvivorOption, Joint10YearTermSIBLabel, Joint20YearTermSIBLabel, JointLifeTermRiders,
      SingleLifeTermRiders, SelectTheJoint10YearTermParticipants, SelectTheJoint20YearTermParticipants};
  return ids;
}
const std::vector<int>& ChildGroup() {
  static const std::vector<int> ids = {
      GuardonaCriticalIllnessChildRider, ChildCIAmount, ChildRider, ParticipantField16121, ParticipantField16122,
      ChildRiderUnits, ParticipantField16354, ParticipantField16127, ChildRiderAmount, ParticipantField50606,
      ParticipantField50602, MultipleChildrenAmount, ParticipantField50578, ChildCIReturnOfPremiumOnDeath,
      ChildCIReturnOfPremiumOnSurrender};
  return ids;
}
const std::vector<int>& BenefitGroup() {
  static const std::vector<int> ids = {AccidentalDeathBenefit, AccidentalDeathAmount, RateTheAccidentalDeathBenefit,
                                       GuaranteedInsurabilityBenefit, GuaranteedInsurabilityAmount,
                                       RateTheGuaranteedInsurabilityBenefit, WaiverOfPremium, RateTheWaiverOfPremium,
                                       WaiverOnDeathAndDisability, RateTheWaiverOnDeathAndDisability};
  return ids;
}
// Holds the first series, the enhanced series and the joint rider together, since their lines all
// carry kind 3.
const std::vector<int>& CIGroup() {
  static const std::vector<int> ids = {
      Ci10, CI10Amount, CI10Duration, CI10ReturnOfPremiumOnSurrenderShown, RateTheCI10, CriticalIllnessRider21,
      CriticalIllnessRider21Amount, CriticalIllnessRider21Duration,
      CriticalIllnessRider21ReturnOfPremiumOnSurrenderShown, CriticalIllnessRider21ReturnOfPremiumOnDeathShown,
      Ci65, CI65Amount, CI65Duration, CI65ReturnOfPremiumOnSurrenderShown, RateTheCI65, Ci75, CI75Amount,
      CI75Duration, CI75ReturnOfPremiumOnSurrenderShown, RateTheCI75, Ci100, CI100Amount, CI100Duration,
      CI100ReturnOfPremiumOnSurrenderShown, RateTheCI100, CI100AccessRider, CI100AccessRiderAmount,
      CI100AccessRiderDuration, CI100AccessReturnOfPremiumShown, RateTheCI100AccessB, CI10Enhanced,
      CI10EnhancedAmount, CI10EnhancedDuration, EnhancedCI10ReturnOfPremiumOnSurrenderShown, RateTheEnhancedCI10,
      CriticalIllnessRider13, CriticalIllnessRider13Amount, CriticalIllnessRider13Duration,
      CriticalIllnessRider13ReturnOfPremiumOnSurrenderShown, CriticalIllnessRider13ReturnOfPremiumOnDeathShown,
      CI65Enhanced, CI65EnhancedAmount, CI65EnhancedDuration, EnhancedCI65ReturnOfPremiumOnSurrenderShown,
      RateTheEnhancedCI65, CI75Enhanced, CI75EnhancedAmount, CI75EnhancedDuration,
      EnhancedCI75ReturnOfPremiumOnSurrenderShown, RateTheEnhancedCI75, CI100Enhanced, CI100EnhancedAmount,
      CI100EnhancedDuration, EnhancedCI100ReturnOfPremiumOnSurrenderShown, RateTheEnhancedCI100,
      CI100AccessRiderEnhanced, CI100AccessRiderEnhancedAmount, CI100AccessRiderEnhancedDuration,
      EnhancedAccessReturnOfPremiumShown, RateThe100AccessE, CriticalIllnessSeriesLabel,
      ShowTheEnhancedCriticalIllnessSeries, ShowTheFirstCriticalIllnessSeries, JointCI65Chosen, ProposalField51361,
      ProposalField51362, ProposalField51363, JointCriticalIllnessAmount, ProposalField51365, JointCIEnhanced,
      ProposalField51367, JointCIReturnOfPremiumOnDeath, JointCIReturnOfPremiumOnSurrender, ROPDColumnHead,
      EnhancedROPDColumnHead, CI10ReturnOfPremiumOnDeathShown, CI65ReturnOfPremiumOnDeathShown,
      CI75ReturnOfPremiumOnDeathShown, CI100ReturnOfPremiumOnDeathShown, EnhancedCI10ReturnOfPremiumOnDeathShown,
      EnhancedCI65ReturnOfPremiumOnDeathShown, EnhancedCI75ReturnOfPremiumOnDeathShown,
      EnhancedCI100ReturnOfPremiumOnDeathShown};
  return ids;
}

}  // namespace

// Choices are the kinds stored with the list's lines. Kinds 10 to 22 and 24 belong to base lines,
// so plan 111 with kind 14 leads to the base group; a kind without a case, such as 23, falls to
// the common group.
const std::vector<int>& GLFCoverageDialogEx::ValidatedGroup(int choice) {
  switch (choice) {
    case 0: return BaseGroup();
    case 2: return TermGroup();
    case 3: return CIGroup();
    case 4: return ChildGroup();
    case 6: return BenefitGroup();
    default: return (choice >= 10 && choice <= 22) || choice == 24 ? BaseGroup() : CommonGroup();
  }
}

// Differs from the validated group for choice 0 alone: that choice tests the common controls but
// validates the base ones.
const std::vector<int>& GLFCoverageDialogEx::TestedGroup(int choice) {
  return choice == 0 ? CommonGroup() : ValidatedGroup(choice);
}

// Finds the symbol's code table through the given data manager and takes description 4 for a
// non-zero language, otherwise 1. If the symbol, its table or the code is missing, the number
// itself becomes the text, so code 27 reads "27".
std::string GLFCoverageDialogEx::CodeText(DDataManager* from, int symbol, int code, int language) {
  DDataManager* owner = nullptr;
  DSym* sym = from ? from->DeepLookup(symbol, owner) : nullptr;
  DSymTable* codes = sym ? sym->GetTypeCodes() : nullptr;
  const DSym* entry = codes ? codes->Lookup(code) : nullptr;
  return entry ? entry->GetDescription(language ? 4 : 1) : std::to_string(code);
}

// ---- values and amounts

unsigned long long GLFCoverageDialogEx::PackItem(int kind, long participant, int symbol) {
  // The symbol takes bits 0 to 15, the id's low byte bits 16 to 23, the kind bits 24 to 31, and
  // the rest of the id starts at bit 32. Kind 2, participant 300 and symbol 5 give 0x1022C0005. A
  // negative participant is stored as 0.
  const auto id = static_cast<unsigned long long>(participant < 0 ? 0 : participant);
  return (id >> 8) << 32 | (static_cast<unsigned long long>(kind & 0xFF) << 24) | ((id & 0xFF) << 16) |
         static_cast<unsigned long long>(symbol & 0xFFFF);
}

// Must mirror PackItem's layout. A caller may pass null for a part it does not need.
void GLFCoverageDialogEx::UnpackItem(unsigned long long value, int* kind, int* participant, int* symbol) {
  if (kind) *kind = static_cast<int>((value >> 24) & 0xFF);
  // Joins the two pieces of the id: for 300 the upper part is 1 and the low byte 0x2C, so 256 +
  // 44.
  if (participant) *participant = static_cast<int>(((value >> 32) << 8) | ((value >> 16) & 0xFF));
  if (symbol) *symbol = static_cast<int>(value & 0xFFFF);
}

std::string GLFCoverageDialogEx::Money(double amount, int language) { return GListAmount(amount, language); }

// ---- the list

void GLFCoverageDialogEx::addItem(std::string text, int kind, int participant, int symbol) {
  if (!coverageList) return;
  // The qualified call goes straight to DListBox's own version, bypassing an override in a derived
  // list class.
  const int at = coverageList->DListBox::AddItem(text.c_str(), 0);
  // A failed insertion returns a negative index, and then there is no line to attach a value to.
  if (at >= 0) coverageList->SetItemData(at, static_cast<LPARAM>(PackItem(kind, participant, symbol)));
}

bool GLFCoverageDialogEx::getItemData(int* kind, int* participant, int* symbol) {
  if (!coverageList || !coverageList->HWindow) return false;
  // Reads the line with the caret, which need not be a selected one. On failure the caller's
  // variables stay untouched.
  const LPARAM value = coverageList->GetItemData(coverageList->GetCaretIndex());
  if (value == LB_ERR) return false;
  UnpackItem(static_cast<unsigned long long>(value), kind, participant, symbol);
  return true;
}

std::vector<std::string> GLFCoverageDialogEx::Lines() const {
  std::vector<std::string> lines;
  if (!coverageList || !coverageList->HWindow) return lines;
  for (int i = 0; i < coverageList->GetCount(); ++i) {
    // The length excludes the terminating null that LB_GETTEXT also writes, hence the extra
    // character, cut off again afterwards. An error counts as length 0 and still yields an entry,
    // so positions match those of Values.
    const LRESULT n = coverageList->SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(i));
    std::string text(static_cast<size_t>(n > 0 ? n : 0) + 1, '\0');
    coverageList->SendMessage(LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(n > 0 ? n : 0));
    lines.push_back(text);
  }
  return lines;
}

std::vector<unsigned long long> GLFCoverageDialogEx::Values() const {
  std::vector<unsigned long long> values;
  if (!coverageList || !coverageList->HWindow) return values;
  for (int i = 0; i < coverageList->GetCount(); ++i)
    values.push_back(static_cast<unsigned long long>(coverageList->GetItemData(i)));
  return values;
}

// Rebuilds the whole list from the proposal and its participants and, along the way, sets the
// coverage indicators again. It does nothing during set-up or closing, or while the list or the
// participant data is missing.
void GLFCoverageDialogEx::refreshList() {
  if (settingUp || closing) return;
  const int language = Language();
  if (!coverageList || !coverageList->HWindow || !participantSet || !participantRec) return;
  // Cleared after the guards above, so a call that returns early leaves the indicators as they
  // were.
  for (int id : CoverageIndicators()) PokeInt(id, 0);
  // Drawing stays off until the lines are in and the columns fitted. A new early return below
  // would have to turn it on again.
  coverageList->SendMessage(WM_SETREDRAW, FALSE);
  coverageList->ClearList();
  // The walk below moves the current participant, so its id is kept for the Reload at the end.
  const long at = participantRec->GetId();
  GLFDocument* doc = Doc();
  auto name = [&](int code) {
    // The code passes through the proposal's Name field, and the value read back is what gets
    // translated. The field is left holding the code of the last line added.
    PokeInt(Name, code);
    return CodeText(GetDocument(), Name, PeekInt(Name), language);
  };
  DRecSet* p = participantSet;
  for (bool more = p->Rewind() && p->Skip(1); more; more = p->Skip(1)) {
    const int id = static_cast<int>(p->GetIndex());
    const int age = p->PeekInt(AgeNearestBirthday);
    const std::string first = p->PeekString(FirstName);
    // The leading tab makes column 0 empty. Columns 1 to 7 are owner mark, name, age, sex, class,
    // coverage and amount; FitListColumns relies on this numbering.
    std::string columns = "\t";
    // A primary owner's mark wins over the other one. With neither, the text is empty but its
    // column remains.
    columns += p->PeekInt(PrimaryOwner) ? "P" : (p->PeekInt(OtherOwner) ? (language ? "A" : "O") : "");
    columns += "\t" + first.substr(0, 1) + ". " + p->PeekString(LastName);
    columns += "\t" + std::to_string(age) + "\t" + CodeText(p, Sex, p->PeekInt(Sex), language) + "\t";
    const int cls = p->PeekInt(Class);
    // Class 5 has its own wording below 18: an age of 17 gets the child text, 18 the ordinary
    // class name.
    columns += age < 18 && cls == 5 ? (language ? "enf., NF-18" : "Child, NS-18") : CodeText(p, Class, cls, language);
    // The amount parameter is a field symbol, not a sum of money. It is read from the participant,
    // and 0 leaves the column out.
    auto add = [&](int indicator, int code, int amount, int kind, int symbol) {
      if (indicator) PokeInt(indicator, 1);
      std::string text = columns + "\t" + name(code);
      if (amount) text += "\t" + Money(p->PeekDouble(amount), language);
      addItem(text, kind, id, symbol);
    };
    const bool base = p->PeekInt(BaseInsured) != 0;
    if (base) {
      const int plan = PeekInt(Plan);
      const bool enhanced = PeekInt(GuardonaEnhanced) != 0;
      for (const BaseLine& b : kBaseLines) {
        if (b.plan != plan) continue;
        int code = enhanced ? b.enhancedName : b.name;
        // Outside the single-life scenario plan 124 is listed under names 74 and 75 instead of 48
        // and 50. The indicator still comes from the table.
        if (plan == 124 && doc && doc->GetScenarioType() != GLFDocument::kScenarioSingleLife) code = enhanced ? 75 : 74;
        const int indicator = enhanced ? b.enhancedIndicator : b.indicator;
        if (indicator) PokeInt(indicator, 1);
        // The base amount comes from the proposal, not the participant. Symbol 0 goes with it
        // because the kind already identifies a base line.
        addItem(columns + "\t" + name(code) + "\t" + Money(PeekDouble(BasicSumInsured), language), b.kind, id, 0);
      }
    }
    for (const Line& l : kTermLines)
      if (p->PeekInt(l.flag) != 0) add(l.indicator, l.name, l.amount, l.kind, l.symbol);
    const int survivor = PeekInt(SurvivorsInsuranceBenefit);
    // The benefit is held by the proposal, so it is listed once under each base insured: option 1
    // has name 6, any other non-zero option name 7.
    if (base && survivor != 0) add(Rider18524Written, survivor == 1 ? 6 : 7, 0, 6, SurvivorsInsuranceBenefit);
    // A joint term line needs both the proposal's rider and the participant's own share in it.
    const bool joint10 = PeekInt(Joint10YearTermRider) != 0 && p->PeekInt(TakesTheJoint10YearTermRider) != 0;
    const bool joint20 = PeekInt(Joint20YearTermRider) != 0 && p->PeekInt(TakesTheJoint20YearTermRider) != 0;
    if (joint10) add(ProposalField52380, 76, Joint10YearTermAmount, 2, TakesTheJoint10YearTermRider);
    if (joint20) add(ProposalField52381, 77, Joint20YearTermAmount, 2, TakesTheJoint20YearTermRider);
    const int sib10 = PeekInt(Joint10YearTermSurvivorOption), sib20 = PeekInt(Joint20YearTermSurvivorOption);
    // At most one survivor line per participant: with both riders and both options set, the
    // 10-year one is listed and the 20-year one is not.
    if (joint10 && sib10 != 0) add(0, sib10 == 1 ? 78 : 79, 0, 2, Joint10YearTermSurvivorOption);
    else if (joint20 && sib20 != 0) add(0, sib20 == 1 ? 78 : 79, 0, 2, Joint20YearTermSurvivorOption);
    const bool jointCI = PeekInt(JointCI65Chosen) != 0;
    for (const Line& l : kLaterLines) {
      if (p->PeekInt(l.flag) == 0) continue;
      // A participant's joint flag does not show while the proposal's joint rider is off.
      if ((l.flag == JointCI65 || l.flag == JointCI65Enhanced) && !jointCI) continue;
      if (l.flag == ChildRider) {
        // Option 1 sets Rider18528Written with name 2, option 2 sets Rider18529Written with name
        // 3. Another value uses name 2 and sets no indicator.
        const int option = PeekInt(ChildRiderOption);
        add(option == 1 ? Rider18528Written : (option == 2 ? Rider18529Written : 0), option == 2 ? 3 : 2, l.amount,
            l.kind, l.symbol);
        continue;
      }
      add(l.indicator, l.name, l.amount, l.kind, l.symbol);
    }
  }
  // Must follow the last addItem, since the widths are measured from the lines in the list.
  FitListColumns();
  coverageList->SendMessage(WM_SETREDRAW, TRUE);
  Reload(at);
}

// Measures the texts and headings in pixels, turns the widest of each column into tab stops, then
// moves the headings over their columns. refreshList calls it after each rebuild.
void GLFCoverageDialogEx::FitListColumns() {
  if (!coverageList || !coverageList->HWindow || !HWindow) return;
  const HWND list = coverageList->HWindow;
  auto rectOf = [this](HWND w) {
    RECT r{};
    ::GetWindowRect(w, &r);
    ::MapWindowPoints(nullptr, HWindow, reinterpret_cast<POINT*>(&r), 2);
    return r;
  };
  RECT client{};
  ::GetClientRect(list, &client);
  ::MapWindowPoints(list, HWindow, reinterpret_cast<POINT*>(&client), 2);
  RECT unit{0, 0, 4, 6};
  ::MapDialogRect(HWindow, &unit);
  // The headings: the texts just above the list (within half a line), inside its width.
  if (listHeadings.empty()) {
    // The headings are searched for once and kept, because moving them later could take them
    // outside this area. Sorted from left to right, heading k belongs to column k + 1.
    const RECT box = rectOf(list);
    for (HWND w = ::GetWindow(HWindow, GW_CHILD); w; w = ::GetWindow(w, GW_HWNDNEXT)) {
      char cls[16] = {};
      ::GetClassNameA(w, cls, sizeof cls);
      if (::lstrcmpiA(cls, "Static") != 0) continue;
      const RECT r = rectOf(w);
      if (r.bottom <= box.top && r.bottom > box.top - unit.bottom && r.left >= box.left && r.left < box.right)
        listHeadings.push_back(w);
    }
    std::sort(listHeadings.begin(), listHeadings.end(),
              [&](HWND a, HWND b) { return rectOf(a).left < rectOf(b).left; });
  }
  HDC dc = ::GetDC(list);
  // Widths are right only in the font the list draws with. The previous font is selected back
  // before the device context is released.
  HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageA(list, WM_GETFONT, 0, 0)));
  auto width = [&](const std::string& s) {
    SIZE e{};
    ::GetTextExtentPoint32A(dc, s.c_str(), static_cast<int>(s.size()), &e);
    return static_cast<int>(e.cx);
  };
  // Column c (1 to 7) starts at stop c - 1; column 0 is the empty one before the first stop.
  // The list's stops count quarters of its own font's average character width, as it draws them.
  const int baseX = std::max(1, (width("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 26 + 1) / 2);
  int widest[8] = {};
  for (const std::string& line : Lines()) {
    size_t from = 0;
    // Allowing from to equal the line's length measures an empty last column too. A missing tab is
    // clamped to the end of the line, which then ends the loop.
    for (int c = 0; c < 8 && from <= line.size(); ++c) {
      const size_t to = std::min(line.find('\t', from), line.size());
      widest[c] = std::max(widest[c], width(line.substr(from, to - from)));
      from = to + 1;
    }
  }
  for (size_t k = 0; k < listHeadings.size() && k + 1 < 8; ++k) {
    char text[64] = {};
    ::GetWindowTextA(listHeadings[k], text, sizeof text);
    // A heading wider than the texts below it widens its column, so it is not cut off.
    widest[k + 1] = std::max(widest[k + 1], width(text));
  }
  ::SelectObject(dc, old);
  ::ReleaseDC(list, dc);
  // Each stop after the widest text or heading of the column before it and a gap of 2 units (3 before the
  // amount, whose currency sign would otherwise seem to run on from the coverage's name).
  std::vector<int> stops(std::begin(kListTabStops), std::end(kListTabStops));
  for (int c = 1; c < 8; ++c) {
    // Adding baseX - 1 rounds up, so a text never gets less than its width: 50 pixels with baseX 7
    // make 206 / 7 = 29 units, plus a gap of 2, so 31.
    const int units = (widest[c] * 4 + baseX - 1) / baseX + (c == 6 ? 3 : 2);
    stops[c] = stops[c - 1] + units;
  }
  // The last stop keeps its default unless the columns have grown past it, and stays at least 4
  // units beyond the one before.
  stops[8] = std::max(kListTabStops[8], stops[7] + 4);
  if (stops != listStops || listHeadings.empty()) {
    listStops = stops;
    coverageList->SetTabStops(static_cast<int>(listStops.size()), listStops.data());
  }
  listBaseX = baseX;
  // A heading runs from its own stop to the next, and the seventh to the list's right edge.
  for (size_t k = 0; k < listHeadings.size() && k < 7; ++k) {
    const RECT r = rectOf(listHeadings[k]);
    const int left = client.left + 2 + ListStopPixels(static_cast<int>(k));
    const int right = k + 1 < 7 ? client.left + 2 + ListStopPixels(static_cast<int>(k) + 1) : client.right;
    ::MoveWindow(listHeadings[k], left, r.top, std::max(1, right - left), r.bottom - r.top, TRUE);
  }
  // A line wider than the list scrolls to its end.
  coverageList->SendMessage(LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(ListStopPixels(7) + widest[7] + 4));
}

// Copies one way, from the participant combo to the list, and does nothing unless both controls
// have a context.
void GLFCoverageDialogEx::sincIndiv() {
  DDialogContext* list = GetContext(ParticipantBeingEdited);
  DDialogContext* combo = GetContext(CoverageParticipant);
  if (list && combo) list->PokeInt(combo->PeekInt());
}

void GLFCoverageDialogEx::TestAvailability(int choice) {
  for (int id : TestedGroup(choice)) HideTest(id);
}

// An id without a context counts as passed. The first failure ends the check, so later controls of
// the group are not validated.
bool GLFCoverageDialogEx::ValidateSection(int choice) {
  for (int id : ValidatedGroup(choice))
    if (DDialogContext* c = GetContext(id); c && !Validate(*c)) return false;
  return true;
}

// Tests the common group, then the groups of the previous and current choice. The previous one is
// included so that controls of a section just left are tested again as well.
void GLFCoverageDialogEx::HideTestAll() {
  GLFIndivDialog::HideTestAll();
  if (!availabilityEnabled || !HWindow) return;
  for (int id : CommonGroup()) HideTest(id);
  // A choice whose group is the common one has just been tested.
  if (&TestedGroup(previousChoice) != &CommonGroup()) TestAvailability(previousChoice);
  // With equal choices the group has been tested a moment ago. Two different choices of the same
  // group, such as 10 and 11, do test it twice.
  if (currentChoice != previousChoice && &TestedGroup(currentChoice) != &CommonGroup()) TestAvailability(currentChoice);
  // Comes last because the frames are sized by the controls left visible by the tests.
  FitSectionFrames();
}

// Shrinks each group box to its lowest visible control and hides one that has none. The list of
// frames is built on the first call.
void GLFCoverageDialogEx::FitSectionFrames() {
  if (!HWindow) return;
  auto rectOf = [this](HWND w) {
    RECT r{};
    ::GetWindowRect(w, &r);
    ::MapWindowPoints(nullptr, HWindow, reinterpret_cast<POINT*>(&r), 2);
    return r;
  };
  auto isFrame = [](HWND w) {
    char cls[16] = {};
    ::GetClassNameA(w, cls, sizeof cls);
    // Group boxes are windows of class Button, so the low four style bits have to tell them from
    // push buttons and check boxes.
    return ::lstrcmpiA(cls, "Button") == 0 && (::GetWindowLongA(w, GWL_STYLE) & 0x0F) == BS_GROUPBOX;
  };
  if (sectionFrames.empty())
    for (HWND w = ::GetWindow(HWindow, GW_CHILD); w; w = ::GetWindow(w, GW_HWNDNEXT))
      if (isFrame(w)) sectionFrames.push_back({w, rectOf(w).bottom});
  // Dialog units, converted to pixels below: 6 as the space under the lowest control, 12 as the
  // height of a closed combo box.
  RECT margin{0, 0, 0, 6}, line{0, 0, 0, 12};
  ::MapDialogRect(HWindow, &margin);
  ::MapDialogRect(HWindow, &line);
  // A drop-down list's rectangle holds its list: the box itself is one line tall.
  auto bottomOf = [&](HWND w, const RECT& r) {
    char cls[16] = {};
    ::GetClassNameA(w, cls, sizeof cls);
    return ::lstrcmpiA(cls, "ComboBox") == 0 ? r.top + line.bottom : r.bottom;
  };
  // Each frame holds the controls that follow it inside its template rectangle.
  bool changed = false;
  size_t k = 0;
  // One pass over the children is enough because the frames were stored in the same order. The
  // inner loop stops at the next frame, where the next round picks up.
  for (HWND w = ::GetWindow(HWindow, GW_CHILD); w && k < sectionFrames.size(); ++k) {
    const auto [frame, fullBottom] = sectionFrames[k];
    while (w && w != frame) w = ::GetWindow(w, GW_HWNDNEXT);
    if (!w) break;
    const RECT f = rectOf(frame);
    LONG bottom = 0;
    for (w = ::GetWindow(w, GW_HWNDNEXT); w && !isFrame(w); w = ::GetWindow(w, GW_HWNDNEXT)) {
      const RECT r = rectOf(w);
      // The style bit tells whether the control itself is shown, even while the dialog is hidden.
      // The comparison with fullBottom, not the current bottom, lets a control count again when it
      // reappears below a shortened frame.
      if ((::GetWindowLongA(w, GWL_STYLE) & WS_VISIBLE) && r.left >= f.left && r.right <= f.right && r.top >= f.top &&
          r.top < fullBottom)
        bottom = std::max(bottom, bottomOf(w, r) + margin.bottom);
    }
    const bool show = bottom > 0;
    if (show != ((::GetWindowLongA(frame, GWL_STYLE) & WS_VISIBLE) != 0)) {
      ::ShowWindow(frame, show ? SW_SHOWNA : SW_HIDE);
      changed = true;
    }
    // The frame never grows past its template height. With a top of 100, a full bottom of 300, a
    // lowest control ending at 180 and a margin of 10, the height becomes 90.
    const LONG height = std::min(bottom, fullBottom) - f.top;
    if (show && height != f.bottom - f.top) {
      ::SetWindowPos(frame, nullptr, 0, 0, f.right - f.left, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      changed = true;
    }
  }
  // The background is erased so that no old border remains, and repainting is skipped if no frame
  // changed.
  if (changed) ::InvalidateRect(HWindow, nullptr, TRUE);
}
