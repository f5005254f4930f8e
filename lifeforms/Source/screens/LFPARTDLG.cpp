// The participant tab: the Company and Insured boxes to and from the participant's kind and roles, which
// insureds become base insureds, the province and tax rate spread to the primary owners, the risk classes by
// age, the saved coverage choices put back with the sheet's caption, the survivor benefit choices a joint age no
// longer allows, and the checks when the user leaves the page.
#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "ClipBuffer.h"
#include "DDialogContext.h"
#include "DLocale.h"
#include "DQueryLists.h"
#include "Dates.h"
#include "GLFIndivDialog.h"
#include "GLFView.h"
#include "MessageFormat.h"
#include "allsym.h"
#include "lfsym.h"
#include "lftc.h"
#include "DSymTable.h"
#include "TPropertyDialog.h"
#include "owl/win/winuser.h"
#include "sharedforms/CProductValidation.h"
#include "sharedforms/GSession.h"

using namespace lfsym;

namespace {

enum { txtMessage = 1250, txtBlank = 17050, txtFuture = 17051, txtQuebecOwner = 17067, txtNoOwner = 17112, txtOwnerTitle = 17111,
       txtNoBase = 17093 };
constexpr int kQuebec = 10, kFallbackProvince = 8, kChildClass = 8;
// kEmptyDate is the lowest value a LONG holds, so a comparison with today's date would let it
// through; it needs a test of its own. kBlocked is the effective date value that Blocked() looks
// for.
constexpr LONG kBlocked = -1, kEmptyDate = static_cast<LONG>(0x80000000);

}  // namespace

DEFINE_RESPONSE_TABLE1(GLFPartDialogEx, GLFIndivDialog)
  EV_MESSAGE(WMU_CANNOTTAB, WMUCannotTab),
END_RESPONSE_TABLE;

namespace {

// A participant's code printed as the text of its code set in the language: a chain of tests over the codes.
// Without the code set the code itself is printed.
std::string CodeText(const std::string& field, const char* set, std::initializer_list<int> codes, int language) {
  // With two codes 1 and 2 whose texts are A and B, field F gives "@IF(F=1, 'A', @IF(F=2, 'B', '
  // '))". Each test adds one closing bracket to close, and a value that matches none of them
  // prints a blank.
  DTypeCodeSet* texts = LoadTypeCodeSet(set);
  std::string chain, close;
  for (int code : codes) {
    const DSym* sym = texts ? texts->Lookup(code) : nullptr;
    // A code the set doesn't know adds neither a test nor a bracket, so the two strings stay in
    // balance.
    if (!sym) continue;
    std::string text = sym->GetDescription(language ? 4 : 0);
    // The text goes between single quotes inside the template, so a quote within it would end the
    // literal early.
    std::erase_if(text, [](char c) { return c == '\'' || c == '"'; });
    chain += "@IF(" + field + "=" + std::to_string(code) + ", '" + text + "', ";
    close += ")";
  }
  return chain.empty() ? "~" + field : chain + "' '" + close;
}

// The texts a code set gives those codes in the language.
std::vector<std::string> CodeTexts(const char* set, std::initializer_list<int> codes, int language) {
  // Codes without a symbol are left out, so positions here need not match positions in codes. That
  // is enough for measuring widths.
  std::vector<std::string> texts;
  DTypeCodeSet* all = LoadTypeCodeSet(set);
  for (int code : codes)
    if (const DSym* sym = all ? all->Lookup(code) : nullptr) texts.emplace_back(sym->GetDescription(language ? 4 : 0));
  return texts;
}

constexpr std::initializer_list<int> kSexes = {lftc::LFSEXCODES::Male, lftc::LFSEXCODES::Female};
// LineFormat prints from this list and FitColumns measures from it, so a class added here gets
// both its text and its column width. The order is only the order of the tests.
constexpr std::initializer_list<int> kClasses = {
    lftc::LFCLASSES::PreferredPlusNonSmoker, lftc::LFCLASSES::PreferredNonSmoker, lftc::LFCLASSES::StandardNonSmoker,
    lftc::LFCLASSES::PreferredSmoker, lftc::LFCLASSES::StandardSmoker, lftc::LFCLASSES::Juvenile};
const char* ChildText(bool english, bool nonSmoker) {
  return nonSmoker ? (english ? "Child, NS-18" : "enfant, NF-18") : (english ? "Child" : "enfant");
}

}  // namespace

// The names go in as display text (~): a name is shown as typed, never read as a command. Sex and class are
// shown by their texts, not their codes. The columns (owner, participant, age, sex, class) are parted by tabs,
// which the list draws at the stops its headings stand at.
std::string GLFPartDialogEx::LineFormat(int language) {
  const bool english = language == 0;
  const std::string sexText = CodeText("Sex", "LFSEXCODES", kSexes, language);
  const std::string classText = CodeText("Class", "LFCLASSES", kClasses, language);
  // The primary owner mark is tested first, so it wins if both owner flags are set. A company row
  // (ClientKind 2) jumps to CIE and prints MiddleName cut to 20 characters; a person's row jumps
  // from its class to END so as not to print that part as well. Under age 18 the child text
  // replaces the class, whatever class is stored.
  return std::string("@Font('Arial',8)@if(Owner, 'P', @IF(OtherOwner, ") + (english ? "'O'" : "'A'") +
         ", ' '))\t@if(ClientKind=2, @Goto('CIE'))~FirstName ~LastName\t~Age\t" + sexText +
         "\t@IF( (Age < 18), ( @IF( (INDIV50641), @Text(\"" + ChildText(english, true) + "\"), @Text(\"" +
         ChildText(english, false) + "\") ) ) , " + classText +
         " )@Goto('END')@Label('CIE')@truncate(~MiddleName,0,20)@Label('END')";
}

namespace {

// The list's tab stops and its headings at them: the owner, age, sex and class columns as wide as their heading
// or their widest text (a class or the child's text, a sex, an age of three digits) with a gap after, the
// participant's name the room they leave. The headings are the texts just above the list, left to right.
void FitColumns(HWND page, DQueryListBox& list, int language) {
  const HWND box = list.HWindow;
  if (!page || !box) return;
  // Rectangles are brought into the page's client coordinates, because MoveWindow expects them for
  // the headings, which are children of the page.
  auto rectOf = [page](HWND w) {
    RECT r{};
    ::GetWindowRect(w, &r);
    ::MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&r), 2);
    return r;
  };
  const RECT frame = rectOf(box);
  std::vector<HWND> headings;
  for (HWND w = ::GetWindow(page, GW_CHILD); w; w = ::GetWindow(w, GW_HWNDNEXT)) {
    char cls[16] = {};
    ::GetClassNameA(w, cls, sizeof cls);
    if (::lstrcmpiA(cls, "Static") != 0) continue;
    const RECT r = rectOf(w);
    // A heading must end at or above the list's top edge, no further up than its own height. With
    // the list's top at 100 and a label 13 high, a bottom edge from 87 to 100 counts.
    if (r.bottom <= frame.top && r.bottom >= frame.top - (r.bottom - r.top) && r.left >= frame.left &&
        r.left < frame.right)
      headings.push_back(w);
  }
  // The widths below are tied to five columns, so with another number of headings the stops and
  // headings stay as they are.
  if (headings.size() != 5) return;
  // GetWindow returns the children in z-order, not by position; after the sort, index k means
  // column k from the left.
  std::sort(headings.begin(), headings.end(), [&](HWND a, HWND b) { return rectOf(a).left < rectOf(b).left; });
  HDC dc = ::GetDC(box);
  // Text is measured in the font selected into the device context, so the list's own font goes in
  // first. The former one must be selected back before the context is released.
  HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageA(box, WM_GETFONT, 0, 0)));
  auto widest = [dc](int least, const std::vector<std::string>& texts) {
    for (const std::string& t : texts) {
      SIZE e{};
      ::GetTextExtentPoint32A(dc, t.c_str(), static_cast<int>(t.size()), &e);
      least = std::max(least, static_cast<int>(e.cx));
    }
    return least;
  };
  int width[5] = {};
  for (int k = 0; k < 5; ++k) {
    char text[64] = {};
    ::GetWindowTextA(headings[k], text, sizeof text);
    width[k] = widest(0, {text});
  }
  const bool english = language == 0;
  std::vector<std::string> classes = CodeTexts("LFCLASSES", kClasses, language);
  classes.emplace_back(ChildText(english, true));
  classes.emplace_back(ChildText(english, false));
  // Marks of both languages are measured together, so this column's width changes with the
  // language only through its heading.
  width[0] = widest(width[0], {"P", "O", "A"});
  width[2] = widest(width[2], {"100"});
  width[3] = widest(width[3], CodeTexts("LFSEXCODES", kSexes, language));
  width[4] = widest(width[4], classes);
  ::SelectObject(dc, old);
  ::ReleaseDC(box, dc);
  RECT client{};
  ::GetClientRect(box, &client);
  // Tab stops count from the list's client area while the headings are placed on the page; origin
  // is the shift between the two, border included.
  POINT origin{0, 0};
  ::MapWindowPoints(box, page, &origin, 1);
  // The list turns its stops, in quarters of the dialog base width, into pixels; each is rounded up.
  const int unit = std::max(1, static_cast<int>(LOWORD(::GetDialogBaseUnits())));
  // With a base unit of 8, 50 pixels give (200+7)/8 = 25 units and 51 pixels give 26, which is 52
  // pixels back. Rounding down could make a column narrower than its text.
  auto units = [unit](int pixels) { return (pixels * 4 + unit - 1) / unit; };
  const int gap = 6;
  // Where the participant, age, sex and class columns start: the class from the right, the sex and age before it.
  int stops[4];
  stops[0] = units(width[0] + gap);
  // For example, with unit 8, a client width of 400 and a class text of 94, the class starts at
  // pixel 300, stop 150. A sex text of 44 takes 25 units, giving 125, and an age text of 24 takes
  // 15, giving 110. The participant has what lies between stops[0] and 110.
  stops[3] = units(std::max(0, static_cast<int>(client.right) - width[4] - gap));
  stops[2] = stops[3] - units(width[3] + gap);
  stops[1] = stops[2] - units(width[2] + gap);
  // In a narrow list the stops worked out from the right could fall before the owner column or
  // below zero. This keeps them rising, each at least one unit past the one before.
  for (int k = 1; k < 4; ++k) stops[k] = std::max(stops[k], stops[k - 1] + 1);
  // The pixel positions come from the rounded stops, not from the measured widths, so that the
  // headings stand exactly where the tabs land.
  const int at[5] = {0, stops[0] * unit / 4, stops[1] * unit / 4, stops[2] * unit / 4, stops[3] * unit / 4};
  list.SendMessage(LB_SETTABSTOPS, 4, reinterpret_cast<LPARAM>(stops));
  for (int k = 0; k < 5; ++k) {
    const RECT r = rectOf(headings[k]);
    // A heading reaches to the start of the next column, and the last one to the list's client
    // edge. Its top and height stay the same.
    const int end = k < 4 ? at[k + 1] : client.right;
    ::MoveWindow(headings[k], origin.x + at[k], r.top, std::max(1, end - at[k]), r.bottom - r.top, TRUE);
  }
}

}  // namespace

// newProposal is kept until the Add button's control is set up, where it starts the first
// participant once. The view is kept for the sheet's caption.
GLFPartDialogEx::GLFPartDialogEx(GLFView* view, const char* resourceName, bool newProposal, const char* list)
    : GLFIndivDialog(view, resourceName, list), m_bNewProposal(newProposal), m_pLFView(view) {}

// How many base insureds the coverage kind takes: two for kinds 23 and 24, one for the others.
// mapTo, verifyInsuredType and validateInsured measure against it, so they must keep to the same
// number.
int GLFPartDialogEx::Needed() const {
  const int kind = PeekInt(CoverageKind);
  return kind == 23 || kind == 24 ? 2 : 1;
}

// While this holds, buttons and double clicks do nothing, a list selection isn't loaded and the
// page refuses to close.
bool GLFPartDialogEx::Blocked() const { return static_cast<LONG>(PeekJulian(EffectiveDate)) == kBlocked; }

// ---- the boxes and the roles

void GLFPartDialogEx::mapTo() {
  GLFDocument* doc = Doc();
  if (!doc || !participantRec) return;
  const bool company = PeekInt(CompanyChoice) != 0;
  if (PeekInt(InsuredChoice) && !company) {
    bool base;
    // Someone being edited who already is a base insured keeps the role without the count being
    // asked; otherwise their own place could count against them.
    if (doc->editingParticipant && doc->IsPersonABaseInsured(participantRec->GetIndex())) {
      base = true;
    } else {
      // With two needed and one in the set, this participant becomes the second base insured; with
      // two already there, an other insured.
      base = BaseInsuredsInSet() < Needed();
    }
    participantRec->PokeInt(BaseInsured, base ? 1 : 0);
    participantRec->PokeInt(OtherInsured, base ? 0 : 1);
  } else {
    participantRec->PokeInt(BaseInsured, 0);
    participantRec->PokeInt(OtherInsured, 0);
  }
  // The kind as entered follows the box, so the name or the company name fields are offered.
  PokeInt(Company, company ? 1 : 0);
  PokeInt(Person, company ? 0 : 1);
  // A company can't be insured here: its box is cleared along with the roles, and it is made
  // primary owner instead of other owner.
  if (company) {
    PokeInt(ClientKind, 2);
    PokeInt(InsuredChoice, 0);
    PokeInt(OtherOwner, 0);
    PokeInt(PrimaryOwner, 1);
  } else {
    PokeInt(ClientKind, 1);
  }
  TransferAllToControls();
}

void GLFPartDialogEx::mapFrom() {
  // A participant stored without its kind as entered (made from the express entry) takes it from its kind.
  if (participantRec && !PeekInt(Company) && !PeekInt(Person)) {
    const bool company = participantRec->PeekInt(ClientKind) == 2;
    PokeInt(Company, company ? 1 : 0);
    PokeInt(Person, company ? 0 : 1);
  }
  // The way back from mapTo: the boxes are derived from the stored kind and roles. Base and other
  // insured both tick the same box, so the box alone can't tell which of them it was.
  PokeInt(CompanyChoice, PeekInt(Company) ? 1 : 0);
  const bool insured = participantRec && (participantRec->PeekInt(BaseInsured) || participantRec->PeekInt(OtherInsured));
  PokeInt(InsuredChoice, insured ? 1 : 0);
}

// Settles the roles of the participant in participantRec and returns true only if they end as a
// base insured. False therefore covers an other insured as well as someone not insured at all.
bool GLFPartDialogEx::verifyInsuredType() {
  GLFDocument* doc = Doc();
  if (!doc || !participantRec) return false;
  auto set = [&](int base, int other) {
    participantRec->PokeInt(BaseInsured, base);
    participantRec->PokeInt(OtherInsured, other);
  };
  if (!participantRec->PeekInt(BaseInsured) && !participantRec->PeekInt(OtherInsured)) {
    set(0, 0);
    return false;
  }
  if (participantRec->PeekInt(ClientKind) == 2) {
    set(0, 0);
    return false;
  }
  const LONG effective = static_cast<LONG>(PeekJulian(EffectiveDate));
  // The age follows the way ages are entered: worked out from the birth date at the effective
  // date, or taken as typed.
  const int age = PeekInt(AgesEnteredByDateOfBirth)
                      ? CalcAgeNearestBirthday(static_cast<LONG>(participantRec->PeekJulian(DateOfBirth)), effective)
                      : participantRec->PeekInt(AgeNearestBirthday);
  // If the plan doesn't accept this province and age, the participant falls through to other
  // insured, even when a base place is open.
  const bool accepted =
      CProductValidation::validePolicy(PeekInt(Plan), participantRec->PeekInt(ProvinceOfResidence), age);
  if (doc->editingParticipant && doc->IsPersonABaseInsured(participantRec->GetIndex()) && accepted) {
    set(1, 0);
    return true;
  }
  if (BaseInsuredsInSet() < Needed() && accepted) {
    set(1, 0);
    return true;
  }
  set(0, 1);
  return false;
}

void GLFPartDialogEx::validateInsured() {
  GLFDocument* doc = Doc();
  // The walk runs only while base insureds are short, so a set that has enough keeps its roles
  // untouched.
  if (!doc || !participantSet || !participantRec || doc->getNbrBaseInsured() >= Needed()) return;
  const long at = participantSet->GetIndex();
  int made = 0;
  participantSet->Rewind();
  while (made < Needed() && participantSet->Skip(1)) {
    const long id = participantSet->GetIndex();
    CopyImage(participantSet, participantRec);
    // verifyInsuredType looks the participant up by participantRec's index, so the copy must carry
    // the id of the record it was taken from.
    participantRec->AssignId(id);
    if (verifyInsuredType()) ++made;
    // Going back by id makes sure the roles are written to the record they were worked out for,
    // wherever the set stands after the check.
    if (participantSet->Goto(id)) {
      CopyImage(participantRec, participantSet);
      participantSet->Flush();
    }
  }
  if (at >= 0) participantSet->Goto(at);
}

void GLFPartDialogEx::setProvAndTax() {
  if (!participantSet || !participantRec) return;
  const int province = PeekInt(Province);
  const double tax = PeekDouble(MarginalTaxRate);
  PokeInt(ProposalField17103, province);
  // The participant in hand is worked on in a copy of its own and put back after the walk.
  DRec hand(participantRec->GetSymTable(), nullptr, 0);
  CopyImage(participantRec, &hand);
  const long handId = participantRec->GetIndex();
  const long at = participantSet->GetIndex();
  participantSet->Rewind();
  while (participantSet->Skip(1)) {
    // Only primary owners take the page's province and tax rate; other owners and insureds keep
    // their own.
    if (!participantSet->PeekInt(PrimaryOwner)) continue;
    const long id = participantSet->GetIndex();
    CopyImage(participantSet, participantRec);
    participantRec->PokeDouble(TaxRate, tax);
    participantRec->PokeInt(ProvinceOfResidence, province);
    CopyImage(participantRec, participantSet);
    participantSet->Flush();
    // If the participant in hand is one of these owners, the copy needs the new values too, or
    // putting it back would bring the old province and rate into participantRec.
    if (id == handId) {
      hand.PokeDouble(TaxRate, tax);
      hand.PokeInt(ProvinceOfResidence, province);
    }
  }
  CopyImage(&hand, participantRec);
  participantRec->AssignId(handId);
  if (at >= 0) participantSet->Goto(at);
}

// ---- the risk classes

bool GLFPartDialogEx::ClassOffered(int code) {
  // Codes 1 and 2 are never offered. The child class depends on age: below 18 for an insured, and
  // for someone who is only primary owner below 16, or below 18 in Quebec. An owner of 17 is thus
  // offered it in Quebec but not elsewhere.
  if (code == 1 || code == 2) return false;
  if (code != kChildClass) return true;
  const bool ownerOnly = PeekInt(PrimaryOwner) == 1 && !PeekInt(BaseInsured) && !PeekInt(OtherInsured);
  const int limit = ownerOnly ? (PeekInt(ProvinceOfResidence) == kQuebec ? 18 : 16) : 18;
  return Age() < limit;
}

bool GLFPartDialogEx::IsTypecodeValid(DDialogContext& context, int code) {
  if (context.GetId() == Class) return ClassOffered(code);
  return GLFIndivDialog::IsTypecodeValid(context, code);
}

// ---- set-up

void GLFPartDialogEx::SetupWindow() {
  GLFDocument* doc = Doc();
  if (doc) {
    struct Saved {
      int id, value;
    };
    // The saved choices are written before the base sets up the window, so its set-up already
    // works with them. m_bRestored is set only when a value really differed, and only then is the
    // caption rewritten.
    for (const Saved& s : {Saved{CoverageKind, doc->savedCoverageKind}, Saved{ProductLine, doc->savedProductLine},
                           Saved{Plan, doc->savedPlan}}) {
      if (PeekInt(s.id) == s.value) continue;
      PokeInt(s.id, s.value);
      m_bRestored = true;
    }
  }
  GLFIndivDialog::SetupWindow();
  if (!m_bRestored) return;
  TPropertyDialog* sheet = Sheet();
  if (GLFView* view = m_pLFView; view && sheet && sheet->HWindow) ::SetWindowTextA(sheet->HWindow, view->SheetCaption().c_str());
}

void GLFPartDialogEx::SetupControl(DDialogContext& context) {
  // Runs ahead of each control's set-up, so the company and insured boxes already agree with the
  // participant when the base reaches them.
  mapFrom();
  GLFIndivDialog::SetupControl(context);
  switch (context.GetId()) {
    case MarginalTaxRate: context.SetPattern(0x30001); break;
    case ParticipantBeingEdited:
      if (participantList) {
        GSession* s = Doc() && Doc()->GetSession() ? Doc()->GetSession() : nullptr;
        // The template goes in before the list is filled, and the columns are fitted last. Without
        // a session the language is taken as 0, English.
        participantList->SetTemplate(LineFormat(s ? s->GetLanguage() : 0));
        RefillList();
        FitColumns(HWindow, *participantList, s ? s->GetLanguage() : 0);
      }
      break;
    case AddParticipant:
      if (m_bNewProposal) {
        // The flag is cleared before the click, so that setting up this control again doesn't
        // begin a second new participant.
        m_bNewProposal = false;
        BnClicked(context);
      }
      break;
    default: break;
  }
}

void GLFPartDialogEx::ShowClientButton() {
  DDialogContext* c = GetContext(ParticipantField18619);
  auto* combo = c ? dynamic_cast<DEditQueryComboBox*>(c->GetControlObject()) : nullptr;
  if (!combo) return;
  if (PeekInt(CompanyChoice)) combo->DisableMockBtn();
  else combo->EnableMockBtn();
}

// ---- changes, buttons and double clicks

void GLFPartDialogEx::ControlChange(DDialogContext& context) {
  GLFDocument* doc = Doc();
  switch (context.GetId()) {
    case Province: {
      const int owner = doc ? doc->GetOwnerAge() : -1;
      // An owner age of -1 is let through as not known; only an age below 18 is turned away for
      // Quebec.
      if (doc && context.PeekInt() == kQuebec && owner != -1 && owner < 18) {
        std::string text;
        pln::FormatRuleMessage(Text(txtQuebecOwner, "Participant Age must be between %d and %d inclusive for Owner "
                                                    "residing in Quebec. Please review Age Nearest."),
                               {18, doc->OwnerIsAnInsured() ? 80 : 99}, text);
        ::MessageBoxExA(HWindow, text.c_str(), "", MB_OK, 0);
        // If the default province is Quebec itself, falling back to it would restore the very
        // choice just refused, so province 8 is used.
        const int fallback = PeekInt(allsym::DefaultProvince);
        context.PokeInt(fallback == kQuebec ? kFallbackProvince : fallback);
        GLFIndivDialog::ControlChange(context);
      }
      // Reached with the chosen province or the one put in its place, so the primary owners get
      // the value that finally stands.
      setProvAndTax();
      return;
    }
    case MarginalTaxRate: setProvAndTax(); return;
    case CompanyChoice:
      // mapTo comes first because it clears InsuredChoice for a company and sets the owner roles,
      // and TabAvailability reads these boxes.
      mapTo();
      HideTestAll();
      ShowClientButton();
      if (PeekInt(CompanyChoice) && HWindow)
        if (HWND name = ::GetDlgItem(HWindow, CompanyName)) ::SetFocus(name);
      return;
    case AgesEnteredByDateOfBirth: {
      // The three fields below mirror this one box: 1, 1, 0 for entry by birth date and 2, 0, 1
      // for entry by age. They must change together.
      const bool byBirth = PeekInt(AgesEnteredByDateOfBirth) != 0;
      PokeInt(HowAgesAreEntered, byBirth ? 1 : 2);
      PokeInt(ParticipantField18600, byBirth ? 1 : 0);
      PokeInt(ParticipantField18601, byBirth ? 0 : 1);
      break;
    }
    case OtherOwner:
      // The two owner roles exclude each other; the one just ticked stays and the other is
      // cleared. The PrimaryOwner case does the same the other way round.
      if (PeekInt(OtherOwner) && PeekInt(PrimaryOwner)) PokeInt(PrimaryOwner, 0);
      break;
    case PrimaryOwner:
      if (PeekInt(PrimaryOwner) && PeekInt(OtherOwner)) PokeInt(OtherOwner, 0);
      break;
    case InsuredChoice:
      mapTo();
      HideTestAll();
      break;
    case ParticipantBeingEdited:
      // While a participant is being added or edited, a new selection in the list must not load
      // another one over the record in hand.
      if (!doc || doc->addingParticipant || doc->editingParticipant || Blocked()) return;
      if (LoadParticipant(context.PeekLong())) {
        PokeInt(FirstClientsAge, ShownAge());
        TransferAllToControls();
      }
      mapFrom();
      break;
    case EffectiveDate:
      if (Blocked()) {
        if (HWindow)
          if (HWND date = ::GetDlgItem(HWindow, EffectiveDate)) ::SetFocus(date);
        return;
      }
      if (doc) {
        doc->UpdatePartAge();
        doc->AnyInvalidRidersBenefit(doc->GetInvalidRiderFlags());
      }
      // The rows print ages, which depend on the effective date, so the list is filled again after
      // the document has updated them.
      RefillList();
      return;
    default: break;
  }
  GLFIndivDialog::ControlChange(context);
}

void GLFPartDialogEx::CheckSurvivorChoices() {
  GLFDocument* doc = Doc();
  if (!doc) return;
  const bool rated = doc->AnyRatedAge();
  struct Choice {
    int id, memberFlag;
  };
  // A memberFlag of 0 asks for the joint age of the coverage itself; the two riders ask for the
  // joint age of those who take that rider.
  for (const Choice& c : {Choice{SurvivorsInsuranceBenefit, 0}, Choice{Joint10YearTermSurvivorOption, TakesTheJoint10YearTermRider},
                          Choice{Joint20YearTermSurvivorOption, TakesTheJoint20YearTermRider}}) {
    const int choice = PeekInt(c.id);
    if (choice != 1 && choice != 2) continue;
    const int age = c.memberFlag ? doc->GetJointEqualAgeSIB(c.memberFlag) : doc->GetJointEqualAge();
    // Choice 1 is allowed up to 65 and choice 2 up to 70. A joint age of 68 clears choice 1 but
    // keeps choice 2, and a rated age clears both.
    if (rated || age > (choice == 1 ? 65 : 70)) PokeInt(c.id, 0);
  }
}

bool GLFPartDialogEx::BnClicked(DDialogContext& context) {
  if (Blocked()) return true;
  const int id = context.GetId();
  bool answer;
  if (id == AddParticipant || id == EditParticipant) {
    answer = GLFIndivDialog::BnClicked(context);
    mapFrom();
    // Ticked after mapFrom, which sets the box from the stored roles and would overwrite it.
    if (id == AddParticipant) PokeInt(InsuredChoice, 1);
    HideTestAll();
    ShowClientButton();
    return answer;
  }
  if (id == SaveParticipant) {
    // The boxes must be turned into roles before the base handles the save. Afterwards the boxes
    // are read back and open base places filled, and the survivor choices are checked last,
    // against the participants as they now stand.
    mapTo();
    answer = GLFIndivDialog::BnClicked(context);
    mapFrom();
    validateInsured();
    ShowTabs();
    CheckSurvivorChoices();
    return answer;
  }
  // Other buttons may change the set as well, so the boxes are read again and a base place left
  // open can go to another insured.
  answer = GLFIndivDialog::BnClicked(context);
  mapFrom();
  validateInsured();
  ShowTabs();
  return answer;
}

void GLFPartDialogEx::DoubleClick(DDialogContext& context) {
  if (context.GetId() != ParticipantBeingEdited || Blocked()) return;
  if (DDialogContext* edit = GetContext(EditParticipant)) {
    // The click is run on a copy, so the page's own context for the edit button isn't the one
    // handed through the handlers.
    DDialogContext copy = *edit;
    BnClicked(copy);
  }
  ControlChange(context);
  HideTestAll();
}

// ---- availability

int GLFPartDialogEx::TabAvailability(int id) {
  // A result of -1 means the control isn't decided here, and AvailabilityTest then asks the base
  // class.
  GLFDocument* doc = Doc();
  const bool company = PeekInt(CompanyChoice) != 0;
  switch (id) {
    case Province: case MarginalTaxRate: case AgeEntryForm: case ParticipantField16017: case ParticipantField16018:
    case EffectiveDate: case ProposalField17105:
      return editing ? 1 : 0;
    case CompanyChoice:
      if (!editing || !doc) return 1;
      if (doc->editingParticipant && !doc->OwnerHasBeenEstablished(Selected())) return 0;
      if (doc->addingParticipant) return doc->OwnerHasBeenEstablished() ? 1 : 0;
      return 1;
    case AgesEnteredByDateOfBirth:
    case InsuredChoice: return !editing ? 1 : company ? 2 : 0;
    case OtherOwner: {
      if (!editing || company || !doc) return 1;
      // Someone who already is an other owner keeps access to the box even with four in place, so
      // the role can still be taken away. For a fifth person the count answers 1.
      if (doc->IsPersonAnOwnerOther(Selected())) return 0;
      return doc->getNbrOwnerOther() >= 4 ? 1 : 0;
    }
    case PrimaryOwner: return !editing ? 1 : company ? 1 : -1;
    // The birth date and the age below are opposites: for a person being edited, one gives 0 and
    // the other 2, depending on how ages are entered. For a company both give 2.
    case DateOfBirth: return !editing ? 1 : !PeekInt(AgesEnteredByDateOfBirth) || company ? 2 : 0;
    case FirstClientsAge: return !editing ? 1 : PeekInt(AgesEnteredByDateOfBirth) || company ? 2 : 0;
    case CompanyName: case ParticipantField16022: return editing && company ? 0 : 2;
    case LastName: case FirstName: case ParticipantField16019: case ParticipantField16020: case ClassLabel:
    case Sex: case ParticipantField16034: case Class: case ParticipantField18619: case ParticipantField50640:
    case ParticipantField50641:
      return editing && company ? 2 : -1;
    default: return -1;
  }
}

int GLFPartDialogEx::AvailabilityTest(DDialogContext& context) {
  const int answer = TabAvailability(context.GetId());
  return answer >= 0 ? answer : GLFIndivDialog::AvailabilityTest(context);
}

// ---- leaving the page

bool GLFPartDialogEx::CanClose() {
  GLFDocument* doc = Doc();
  if (Blocked()) return false;
  // With a participant still open, only the entry itself is validated; the policy checks below
  // wait until it is closed.
  if (editing) return GLFIndivDialog::ValidateAll();
  if (!doc) return true;
  auto refuse = [&](int text, const char* fallback, int caption, const char* captionFallback) {
    MessageBox(Text(text, fallback).c_str(), Text(caption, captionFallback).c_str(), 0);
    return false;
  };
  const LONG effective = static_cast<LONG>(PeekJulian(EffectiveDate));
  // An empty date is told as missing, not as a date in the future.
  if (effective == kEmptyDate)
    return refuse(txtBlank, "Vuvedezavidu Effective Date cannot be blank. Please review.", txtMessage,
                  "SH0016 Message");
  // Today's date is accepted; only a later one is refused.
  if (effective > GetSystemJulian())
    return refuse(txtFuture, "Vuvedezavidu Effective Date cannot be in the future. Please review.", txtMessage,
                  "SH0016 Message");
  if (!doc->OwnerHasBeenEstablished())
    return refuse(txtNoOwner, "None of the participants entered has been designated as the owner of the policy. One "
                              "must be designated as such to continue.", txtOwnerTitle, "Owner must be specified.");
  const char* noBase = "The minimum number of Base Insured has not been entered. Please change the Policy Type for "
                       "Single Life and review participant entries.";
  // Kind 21 is judged by the count of insureds instead of base insureds, and its answer is final:
  // the base class's CanClose isn't asked.
  if (PeekInt(CoverageKind) == 21)
    return doc->IsEnoughInsured() ? true : refuse(txtNoBase, noBase, txtMessage, "SH0016 Message");
  if (!doc->IsEnoughBaseInsured()) return refuse(txtNoBase, noBase, txtMessage, "SH0016 Message");
  return GLFIndivDialog::CanClose();
}
