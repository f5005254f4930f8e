// The advanced coverage page: construction, the set-up of its window and controls, the mirror of the document's
// coverage fields on the page, the coverage list at its foot and the copy of a participant into the
// individual record.
#include <cstdio>
#include <cstring>
#include <iterator>

#include "ClipBuffer.h"
#include "DControls.h"
#include "DDialogContext.h"
#include "DQueryLists.h"
#include "DRecSet.h"
#include "DSpinner.h"
#include "DSymTable.h"
#include "GULCoverage.h"
#include "ULDOCUM.h"
#include "owl/win/winuser.h"
#include "sharedforms/GSession.h"

bool GULCoverageDialogEx::s_bSetupInProgress = false;

DEFINE_RESPONSE_TABLE1(GULCoverageDialogEx, GULCoverageDialog)
END_RESPONSE_TABLE;

namespace {

enum {
  symParticipantList = 4339, symCoverageList = 6327, symSelector = 6324, symSection = 6323, symMultiple = 5035,
  symUnits = 6105, symProductChoice = 6338, symAssignment = 5066, symAssignmentLabel = 6330, symCovName = 6337
};

const char* const kSelectorTemplate = "@Font('Arial',8) ~UL_IS_IFName ~UL_IS_ILName (~UL_II_AgeNB)";

// The current record of one manager into another through a blob image.
void CopyRecord(DDataManager* from, DDataManager* to) {
  DBlobClipBuffer image(1, 1);
  if (!from->PutInClipBuffer(image)) return;
  image.Reset();
  to->GetFromClipBuffer(image);
}

// The text of a code of a symbol's code set in the language (0 English, else French); empty when none.
std::string CodeText(GULDocument* doc, int symbol, int code, int language) {
  DDataManager* owner = nullptr;
  DSym* sym = doc ? doc->DeepLookup(symbol, owner) : nullptr;
  DSymTable* codes = sym ? sym->GetTypeCodes() : nullptr;
  const DSym* entry = codes ? codes->Lookup(code) : nullptr;
  return entry ? entry->GetDescription(language ? 4 : 1) : "";
}

// One line of the coverage list: the participant's flag that makes it, the presence flags it sets, its name
// code, amount and cost-of-insurance fields (0 none), section (0: the base line's) and rider symbol.
struct ListRow {
  int flag;
  std::array<int, 2> presence;
  int name;
  int amount;
  int coi;
  int section;
  int rider;
};

// The rows after the base and multiple-coverage lines, in order. Name codes -1 and -2 are the survivor's
// benefit and the child rider, named by a document option.
constexpr ListRow kRows[] = {
    {4140, {4213, 4221}, 8, 4181, 0, 2, 4140},   {4141, {4213, 4222}, 9, 4182, 0, 2, 4141},
    {4115, {4213, 4212}, 5, 4160, 0, 6, 4115},   {4124, {4213, 4219}, -1, 0, 0, 0, 4360},
    {4123, {4213, 4216}, 4, 4167, 0, 6, 4123},   {5776, {4213, 4227}, 13, 5777, 0, 6, 5776},
    {5769, {4213, 4226}, 10, 0, 0, 6, 5769},     {5770, {4213, 4226}, 11, 0, 0, 6, 5770},
    {5773, {4213, 4226}, 12, 5774, 0, 6, 5773},  {6000, {4213, 6010}, 14, 6001, 0, 3, 6000},
    {6013, {4213, 6023}, 17, 6014, 0, 3, 6013},  {5835, {4213, 5857}, 20, 5836, 0, 3, 5835},
    {6658, {4213, 6661}, 65, 6659, 0, 3, 6658},  {6710, {6714, 0}, 72, 6711, 0, 3, 6710},
    {6004, {4213, 6011}, 15, 6005, 0, 3, 6004},  {6017, {4213, 6024}, 18, 6018, 0, 3, 6017},
    {5837, {4213, 5858}, 21, 5838, 0, 3, 5837},  {6651, {4213, 6654}, 67, 6647, 0, 3, 6651},
    {6722, {6726, 0}, 73, 6723, 0, 3, 6722},     {5839, {4213, 5859}, 22, 5840, 0, 3, 5839},
    {6007, {4213, 6012}, 16, 6008, 0, 3, 6007},  {6020, {4213, 6025}, 19, 6021, 0, 3, 6020},
    {5841, {4213, 5860}, 23, 5842, 0, 3, 5841},  {6100, {4213, 6166}, 24, 6104, 0, 4, 6100},
    {4120, {4213, 4214}, -2, 4202, 0, 4, 4120},  {6106, {4213, 6165}, 25, 6107, 0, 4, 6106},
};

// The return-of-premium controls of a critical-illness rider: the check box cleared and the code set to 104.
struct RopRow {
  int rider, box, code;
};
constexpr RopRow kRop[] = {{6000, 6751, 6002}, {6658, 6752, 6660}, {6004, 6753, 6006}, {6007, 6754, 6009},
                           {5835, 6755, 5853}, {6651, 6756, 6653}, {5837, 6757, 5854}, {5841, 6758, 5856},
                           {6106, 6763, 0},    {6700, 6708, 0}};

// A money amount as the list shows it: no decimals, grouped by three, "$" first in English, last in French.
std::string Money(double amount, int language) {
  char number[400];  // "%f" of the largest double holds 316 characters
  std::snprintf(number, sizeof number, "%f", amount);
  char dot[] = ".", comma[] = ",", blank[] = " ", dollar[] = "$";
  CURRENCYFMTA format{};
  format.NumDigits = 0;
  format.LeadingZero = 1;
  format.Grouping = 3;
  format.lpDecimalSep = language ? comma : dot;
  format.lpThousandSep = language ? blank : comma;
  format.NegativeOrder = language ? 10 : 1;
  format.PositiveOrder = language ? 3 : 0;
  format.lpCurrencySymbol = dollar;
  char text[256] = {};
  if (::GetCurrencyFormatA(LOCALE_USER_DEFAULT, 0, number, &format, text, sizeof text) > 0) return text;
  // Too long to group in the list's 255 characters: the whole dollars as they stand.
  std::snprintf(number, sizeof number, "%.0f", amount);
  return language ? std::string(number) + " $" : "$" + std::string(number);
}

const char* CoiLabel(int code, int language, const char* last) {
  switch (code) {
    case 1: return language ? "Nivel\xE9" "e" : "Level";
    case 3: return language ? "T-85/20" : "Y-85/20";
    case 0: return language ? "T-100" : "Y-100";
    default: return last;
  }
}

}  // namespace

GULCoverageDialogEx::GULCoverageDialogEx(GULView* view, const char* resourceName)
    : GULCoverageDialog(view, resourceName), m_Eligible(LoadSymTable("ULINDIV"), nullptr) {
  ClearParticipantList();
}

GULCoverageDialogEx::~GULCoverageDialogEx() = default;

const std::array<int, 26>& GULCoverageDialogEx::PresenceFlags() {
  static const std::array<int, 26> flags = {4213, 4222, 4221, 6010, 6023, 5857, 6661, 6011, 6024,
                                            6654, 5858, 5859, 6012, 6025, 5860, 4212, 4216, 4219,
                                            6165, 6166, 4226, 4227, 4214, 4215, 4208, 6504};
  return flags;
}

const std::array<int, 9>& GULCoverageDialogEx::ListTabStops() {
  static const std::array<int, 9> stops = {2, 22, 38, 110, 128, 140, 182, 246, 304};
  return stops;
}

unsigned long GULCoverageDialogEx::PackItem(int section, int participant, int rider) {
  if (section < 0 || section > 255 || participant < 0 || participant > 255 || rider < 0 || rider > 65535)
    return 0xFFFFFFFFul;
  return (static_cast<unsigned long>(section) << 24) | (static_cast<unsigned long>(participant) << 16) |
         static_cast<unsigned long>(rider);
}

int GULCoverageDialogEx::BaseSection() const {
  switch (PeekInt(symProductChoice)) {
    case 1: return 7;
    case 2: return 8;
    default: return 0;
  }
}

DCheckBox* GULCoverageDialogEx::CheckBoxOf(int symbol) const {
  DDialogContext* c = GetContext(symbol);
  return c ? dynamic_cast<DCheckBox*>(c->GetControlObject()) : nullptr;
}

void GULCoverageDialogEx::CaptionMultiple() {
  if (DCheckBox* box = CheckBoxOf(symMultiple))
    ::SetWindowTextA(box->HWindow, Text(PeekInt(symMultiple) == 1 ? 6508 : 6509).c_str());
}

int GULCoverageDialogEx::CurrentId() const { return m_pIndiv ? static_cast<int>(m_pIndiv->GetId()) : -1; }

void GULCoverageDialogEx::Load() {
  if (!m_pIndivs || !m_pIndiv) return;
  CopyRecord(m_pIndivs, m_pIndiv);
  m_pIndiv->AssignId(m_pIndivs->GetIndex());
}

void GULCoverageDialogEx::Store() {
  if (!m_pIndivs || !m_pIndiv) return;
  CopyRecord(m_pIndiv, m_pIndivs);
  m_pIndivs->Flush();
}

// ---- set-up

TWindow* GULCoverageDialogEx::MakeControl(DDialogContext& context) {
  if (!context.Valid()) return nullptr;
  const int id = context.GetId();
  if (id == symCoverageList) return new DQueryListBox(context);
  if (id == symSelector) return new DQueryComboBox(context);
  if (id == symUnits) return new DSpinner(context);
  return GULCoverageDialog::MakeControl(context);
}

void GULCoverageDialogEx::SetupWindow() {
  s_bSetupInProgress = true;
  if (const int base = BaseSection()) PokeInt(symSection, base);
  m_iPreviousSection = m_iCurrentSection;
  m_iCurrentSection = PeekInt(symSection);
  MapSectionBlocks();
  DDialog::SetupWindow();
  // The template shows every section's controls; HideTestAll tests only the header and the sections moved
  // between, so each section is tested once here (the current one last) and only its own controls stay shown.
  if (availabilityEnabled && HWindow) {
    for (int section : {1, 2, 3, 4, 6, 7})
      if (section != m_iCurrentSection) TestAvailability(section);
    TestAvailability(m_iCurrentSection);
  }
  ShowSectionBlocks();
  s_bSetupInProgress = false;
  if (PeekInt(5063) != 0) PokeInt(symAssignment, 1);
  if (PeekInt(5065) != 0) PokeInt(symAssignment, 3);
  if (PeekInt(5064) != 0) PokeInt(symAssignment, 2);
  if (DDialogContext* c = GetContext(symAssignmentLabel))
    if (HWND w = c->GetControlWindow()) ::SetWindowTextA(w, PeekString(symAssignment).c_str());
  m_bCloseAccepted = false;
  if (GULDocument* doc = GetULDocument()) {
    GULDocument::EditState state = doc->GetEditState();
    state.editing = true;
    doc->SetEditState(state);
  }
  RefillParticipantList();
  refreshList();
}

void GULCoverageDialogEx::SetupControl(DDialogContext& context) {
  GULCoverageDialog::SetupControl(context);
  const int id = context.GetId();
  switch (id) {
    case symParticipantList:
      if (auto* list = dynamic_cast<DQueryListBox*>(context.GetControlObject())) {
        list->SetDataSource(m_pIndivs);
        list->SetTemplate("~UL_IS_IFName ~UL_IS_ILName");
        PokeLong(symParticipantList, 0);
      }
      break;
    case symCoverageList:
      mapFrom();
      m_pCoverageList = dynamic_cast<DQueryListBox*>(context.GetControlObject());
      if (m_pCoverageList) {
        const auto& stops = ListTabStops();
        int positions[9];
        std::copy(stops.begin(), stops.end(), positions);
        m_pCoverageList->SendMessage(LB_SETTABSTOPS, stops.size(), reinterpret_cast<LPARAM>(positions));
      }
      refreshList();
      break;
    case symSelector:
      mapFrom();
      LoadParticipants(context);
      break;
    case symSection:
      mapFrom();
      if (const int base = BaseSection()) PokeInt(symSection, base);
      m_iPreviousSection = m_iCurrentSection;
      m_iCurrentSection = PeekInt(symSection);
      break;
    case symMultiple:
      CaptionMultiple();
      break;
    case symUnits:
      if ((m_pUnits = dynamic_cast<DSpinner*>(context.GetControlObject()))) {
        GULDocument* doc = GetULDocument();
        const int units = doc && m_pIndiv ? doc->GetMaxChildUnits(m_pIndiv) : 20;
        const int m = std::min(20, units);
        context.SetPattern(static_cast<long>(m) * 65536 + 1);
      }
      break;
    case 4448: case 6320: case 6322: case 6343: case 6345: case 6353: case 6354: case 6357:
      mapFrom();
      break;
    case 4149: case 4157: case 4158: case 5904: case 6103:
      context.SetPattern(0x20000);
      break;
    case 4160: case 4167: case 4181: case 4182: case 5045: case 5085: case 5836: case 5838: case 5840: case 5842:
    case 6001: case 6005: case 6008: case 6014: case 6018: case 6021: case 6647: case 6659:
      context.SetPattern(0x80001);
      break;
    case 4165: case 4166: case 4184: case 5774: case 5777:
      context.SetPattern(0x80003);
      break;
    case 4199: context.SetPattern(0x140002); break;
    case 4202: case 6104: case 6107: context.SetPattern(0x60001); break;
    default: break;
  }
}

void GULCoverageDialogEx::LoadParticipants(DDialogContext& context) {
  if (!m_pIndivs || !m_pIndiv) return;
  m_Eligible.Zap();
  for (bool more = m_pIndivs->Rewind() && m_pIndivs->Skip(1); more; more = m_pIndivs->Skip(1)) {
    if (m_pIndivs->PeekInt(4192) == 2) continue;
    m_Eligible.Append();
    CopyRecord(m_pIndivs, &m_Eligible);
    m_Eligible.AssignId(m_pIndivs->GetIndex());
    m_Eligible.Flush();
  }
  if (auto* combo = dynamic_cast<DQueryComboBox*>(context.GetControlObject())) {
    combo->SetDataSource(&m_Eligible);
    combo->SetTemplate(kSelectorTemplate);
  }
  m_Eligible.Rewind();
  m_pIndivs->Rewind();
  if (m_Eligible.Skip(1) && m_pIndivs->Goto(m_Eligible.GetIndex()) && m_pIndivs->Valid()) {
    PokeLong(symSelector, m_Eligible.GetIndex());
    Load();
  }
  TransferAllToControls();
  if (PeekLong(symSelector) <= 0) PokeLong(symSelector, 0);
  sincIndiv();
}

void GULCoverageDialogEx::mapFrom() {
  switch (PeekInt(4470)) {
    case 21: PokeInt(6320, 1); break;
    case 23: PokeInt(6320, 2); break;
    case 22: case 24: PokeInt(6320, 3); break;
    default: break;
  }
  static constexpr int kProducts[][2] = {{4, 1}, {15, 2}, {7, 3}, {14, 4}, {6, 5}, {16, 6}, {17, 7}};
  const int type = PeekInt(1197);
  for (const auto& p : kProducts)
    if (p[0] == type) PokeInt(symProductChoice, p[1]);
  PokeInt(6322, PeekInt(4360) != 0 ? PeekInt(4475) : 0);
  PokeInt(6352, PeekInt(4476));
  const int coi = PeekInt(5046);
  if (coi == 0 || coi == 1 || coi == 3) PokeInt(6353, coi);
  PokeInt(6354, PeekInt(5047) == 1 ? 1 : 2);
  if (PeekInt(4356) == 0) {
    PokeInt(6343, 3);
  } else {
    const int option = PeekInt(5098);
    if (option >= 0 && option <= 2) PokeInt(6343, option);
  }
  PokeInt(6357, PeekInt(5055));
  PokeInt(6345, PeekInt(5052) == 1 ? 1 : 2);
}

// ---- the coverage list

void GULCoverageDialogEx::refreshList() {
  if (s_bSetupInProgress) return;
  GULDocument* doc = GetULDocument();
  if (!doc) return;
  for (int flag : PresenceFlags()) PokeInt(flag, 0);
  const int language = Language();
  DDialogContext* c = GetContext(symCoverageList);
  m_pCoverageList = c ? dynamic_cast<DQueryListBox*>(c->GetControlObject()) : nullptr;
  if (!m_pCoverageList || !m_pIndivs) {
    m_pCoverageList = nullptr;
    return;
  }
  const int remembered = CurrentId();
  m_pCoverageList->SendMessage(WM_SETREDRAW, FALSE, 0);
  m_pCoverageList->ClearList();
  m_lines.clear();
  const int productType = PeekInt(1197);
  const int baseSection = productType == 15 ? 8 : 7;
  const bool multipleShown = PeekInt(symMultiple) != 0;
  const char* coi = CoiLabel(1, language, "");
  auto name = [&](int code) {
    PokeInt(symCovName, code);
    return CodeText(doc, symCovName, PeekInt(symCovName), language);
  };
  DRecSet* p = m_pIndivs;
  for (bool more = p->Rewind() && p->Skip(1); more; more = p->Skip(1)) {
    const int id = static_cast<int>(p->GetIndex());
    std::string cols;
    if (p->PeekInt(4126) != 0) cols = "\tP";
    else if (p->PeekInt(4127) != 0) cols = language ? "\tA" : "\tO";
    else cols = "\t ";
    const std::string first = p->PeekString(4187);
    cols += "\t";
    if (!first.empty()) cols += first.substr(0, 1);
    cols += ". " + p->PeekString(4188);
    const int age = p->PeekInt(4146);
    cols += "\t" + std::to_string(age);
    cols += "\t" + CodeText(doc, 4194, p->PeekInt(4194), language);
    const int cls = p->PeekInt(4195);
    cols += "\t" + (age < 18 && cls == 5 ? std::string(language ? "enf., NF-18" : "Child, NS-18")
                                         : CodeText(doc, 4195, cls, language));
    const std::string start = "\t*" + cols;
    auto add = [&](std::string line, int nameCode, int amount, bool hasCoi, int coiCode, int section, int rider) {
      line += "\t" + name(nameCode);
      if (amount) line += "\t" + Money(p->PeekDouble(amount), language);
      if (hasCoi) {
        coi = CoiLabel(coiCode, language, coi);
        line += "\t";
        line += coi;
      }
      addItem(std::move(line), section, id, rider);
    };
    if (p->PeekInt(4124) != 0) {
      const int code = productType == 15 ? (PeekInt(6540) != 0 ? 46 : 45) : 0;
      std::string line = start + "\t" + name(code) + "\t" + Money(PeekDouble(4438), language);
      coi = CoiLabel(PeekInt(4448), language, coi);
      addItem(line + "\t" + coi, baseSection, id, 0);
    }
    if (p->PeekInt(5050) != 0) add((multipleShown ? "\t*" : "\t") + cols, 1, 5045, true, p->PeekInt(5046), 1, 5050);
    for (const ListRow& row : kRows) {
      if (p->PeekInt(row.flag) == 0) continue;
      int nameCode = row.name, section = row.section;
      if (row.rider == 4360) {
        if (PeekInt(4360) == 0) continue;
        const int option = PeekInt(4475);
        nameCode = option == 2 ? 7 : 6;
        section = baseSection;
      } else if (row.flag == 6710 || row.flag == 6722) {
        if (PeekInt(6700) == 0) continue;
      } else if (row.rider == 4120) {
        nameCode = PeekInt(4335) == 2 ? 3 : 2;
      }
      for (int flag : row.presence)
        if (flag) PokeInt(flag, 1);
      add(start, nameCode, row.amount, false, 0, section, row.rider);
    }
  }
  m_pCoverageList->SendMessage(WM_SETREDRAW, TRUE, 0);
  ::InvalidateRect(m_pCoverageList->HWindow, nullptr, TRUE);
  sincIndiv(remembered);
}

void GULCoverageDialogEx::addItem(std::string text, int section, int participant, int rider) {
  if (!m_pCoverageList) return;
  const int at = m_pCoverageList->AddItem(text.c_str(), 0);
  if (at < 0) return;
  m_pCoverageList->SendMessage(LB_SETITEMDATA, at, static_cast<LPARAM>(PackItem(section, participant, rider)));
  if (static_cast<size_t>(at) >= m_lines.size()) m_lines.resize(at + 1, Line{0, -1, 0});
  m_lines[at] = Line{section, participant, rider};
}

bool GULCoverageDialogEx::getItemData(int* section, int* participant, int* rider) {
  if (!m_pCoverageList) return true;
  const int at = m_pCoverageList->GetCaretIndex();
  const LRESULT datum = m_pCoverageList->SendMessage(LB_GETITEMDATA, at, 0);
  if (at < 0 || datum == LB_ERR) return false;
  if (static_cast<size_t>(at) < m_lines.size()) {
    *section = m_lines[at].section;
    *participant = m_lines[at].participant;
    *rider = m_lines[at].rider;
    return true;
  }
  const auto packed = static_cast<unsigned long>(datum) & 0xFFFFFFFFul;
  *section = static_cast<int>(packed >> 24);
  *participant = static_cast<int>((packed >> 16) & 0xFF);
  *rider = static_cast<int>(packed & 0xFFFF);
  return true;
}

// ---- the current participant

void GULCoverageDialogEx::sincIndiv() {
  DDialogContext* list = GetContext(symParticipantList);
  DDialogContext* selector = GetContext(symSelector);
  if (!list || !selector) return;
  PokeLong(symParticipantList, PeekLong(symSelector));
}

void GULCoverageDialogEx::sincIndiv(int participant) {
  if (!m_pIndivs || !m_pIndiv) return;
  m_pIndivs->Rewind();
  if (m_pIndivs->Goto(participant) && m_pIndivs->Valid()) {
    Load();
    return;
  }
  m_pIndiv->Clear();
  m_pIndiv->SetId(m_pIndivs->GetInvalidRecId());
}

void GULCoverageDialogEx::resetROPControl(int rider) {
  for (const RopRow& row : kRop) {
    if (row.rider != rider) continue;
    if (PeekInt(rider) != 0) return;
    PokeInt(row.box, 0);
    if (row.code) PokeInt(row.code, 104);
    return;
  }
}

// ---- the sections' shared area

void GULCoverageDialogEx::MapSectionBlocks() {
  m_SectionBlocks.clear();
  if (!HWindow) return;
  // The sections' group boxes in template order.
  static constexpr int kBlockSections[] = {7, 1, 2, 3, 4, 6};
  auto rectOf = [this](HWND w) {
    RECT r{};
    ::GetWindowRect(w, &r);
    ::MapWindowPoints(nullptr, HWindow, reinterpret_cast<POINT*>(&r), 2);
    return r;
  };
  auto isGroupBox = [](HWND w) {
    char cls[16] = {};
    return ::GetClassNameA(w, cls, sizeof cls) > 0 && std::strcmp(cls, "Button") == 0 &&
           (::GetWindowLongA(w, GWL_STYLE) & 0x0F) == BS_GROUPBOX;
  };
  RECT area{};
  int block = -1;
  for (HWND w = ::GetWindow(HWindow, GW_CHILD); w; w = ::GetWindow(w, GW_HWNDNEXT)) {
    const RECT r = rectOf(w);
    if (isGroupBox(w)) {
      if (block < 0) area = r;
      if (r.top != area.top || r.left != area.left) continue;  // a group box of its own, not a section's
      if (++block >= static_cast<int>(std::size(kBlockSections))) break;
    }
    if (block < 0 || r.top < area.top || r.top >= area.bottom) continue;
    m_SectionBlocks.emplace_back(w, kBlockSections[block]);
  }
  // A template with one block (the hit editors) has nothing to share.
  if (block < 1) m_SectionBlocks.clear();
}

int GULCoverageDialogEx::SectionOfWindow(HWND window) const {
  for (const auto& [w, section] : m_SectionBlocks)
    if (w == window) return section;
  return 0;
}

void GULCoverageDialogEx::ShowSectionBlocks() {
  for (const auto& [w, section] : m_SectionBlocks) {
    // Nothing of another section shows; in the current one bound controls follow their availability, and its
    // titles, labels and unbound controls show.
    if (section != m_iCurrentSection) {
      ::ShowWindow(w, SW_HIDE);
      continue;
    }
    const int id = ::GetDlgCtrlID(w);
    if (id == 0 || id == -1 || id == 0xFFFF || !GetContext(w)) ::ShowWindow(w, SW_SHOWNA);
  }
}

bool GULCoverageDialogEx::Hide(DDialogContext& context, bool hide) {
  if (!hide && context.Valid()) {
    const int section = SectionOfWindow(context.GetControlWindow());
    if (section != 0 && section != m_iCurrentSection) hide = true;
  }
  return GULCoverageDialog::Hide(context, hide);
}
