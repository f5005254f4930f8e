// The participant page: the list of participants, the edit area bound to the individual record, the editing
// cycle, the field rules, the session's clients and the investor profile that follows the primary owner.
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "ClipBuffer.h"
#include "DControls.h"
#include "DDialogContext.h"
#include "DMessages.h"
#include "DQueryLists.h"
#include "Dates.h"
#include "GULPartDialog.h"
#include "TPropertyDialog.h"
#include "TPropertyTab.h"
#include "ULDOCUM.h"
#include "owl/win/winuser.h"
#include "sharedforms/GSession.h"
#include "sharedforms/GSessionInfo.h"

const char* GULPartDialog::szTemplate =
    "@Font('Arial',8)@if(UL_IB_IOwner, '>', ' ') @if(UL_IB_IBaseInsured, '*', ' ')@if(UL_IT_IIndivType=2, "
    "@Goto('CIE'))~UL_IS_IFName ~UL_IS_ILName @GoXY(2.0,@YPos())~UL_II_AgeNB@GoXY(2.3,@YPos())~UL_IT_ISex@GoXY(2.6,"
    "@YPos())~UL_IT_IRiskClass @Goto('END')@Label('CIE')@truncate(UL_IS_ICompanyName,0,20)@Label('END')";

DEFINE_RESPONSE_TABLE1(GULPartDialog, GULBaseDialog)
  EV_MESSAGE(WMU_CANNOTTAB, WMUCannotTab),
END_RESPONSE_TABLE;

namespace {

constexpr int kAbort = 4010, kAdd = 4012, kDelete = 4013, kEdit = 4014, kSave = 4015;
constexpr int kList = 4339, kClients = 5685;

// One record's values into another manager through a binary image.
void CopyRecord(DDataManager* from, DDataManager* to) {
  DBinaryClipBuffer image(1, 1);
  if (!from->PutInClipBuffer(image)) return;
  image.Reset();
  to->GetFromClipBuffer(image);
}

}  // namespace

int GULPartDialog::NextClientNumber(const std::string& lastName, long count) {
  const auto blank = lastName.find(' ');
  long number = 0;
  if (blank != std::string::npos) {
    const char* digits = lastName.c_str() + blank + 1;
    while (*digits == ' ') ++digits;
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(digits, &end, 10);
    while (end && *end == ' ') ++end;
    if (end != digits && end && *end == '\0' && errno == 0 && value >= 0 && value < INT_MAX) number = value + 1;
  }
  if (number <= 0 || number > INT_MAX) return static_cast<int>(std::min<long>(count + 1, INT_MAX));
  return static_cast<int>(number);
}

GULPartDialog::GULPartDialog(GULView* view, const char* resourceName, bool newProposal)
    : GULBaseDialog(view, resourceName), m_bNewProposal(newProposal), m_pULView(view) {
  if (!m_pIndivs) return;
  if (!newProposal) {
    m_bNoOwnerRecorded = false;
    for (bool more = m_pIndivs->Rewind() && m_pIndivs->Skip(1); more && m_pIndivs->Valid(); more = m_pIndivs->Skip(1)) {
      if (m_pIndivs->PeekInt(4126) == 0) continue;
      m_lOwnerId = m_pIndivs->GetIndex();
      m_iOwnerSex = m_pIndivs->PeekInt(4194);
      m_lOwnerBirth = static_cast<LONG>(m_pIndivs->PeekJulian(4159));
      m_sOwnerName = ParticipantName(m_pIndivs);
      if (GULDocument* doc = Doc()) doc->SetExpressToAdvanced(false);
      break;
    }
  }
  const long count = m_pIndivs->GetRecordCount();
  std::string last;
  if (count > 0 && m_pIndivs->Goto(count - 1) && m_pIndivs->Valid()) last = m_pIndivs->PeekString(4188);
  m_iNextClient = NextClientNumber(last, count);
}

std::string GULPartDialog::ParticipantName(DDataManager* p) const {
  if (p->PeekInt(4192) == 2) return p->PeekString(4186);
  return p->PeekString(4187) + " " + p->PeekString(4188);
}

GSession* GULPartDialog::Session() const {
  GULDocument* doc = Doc();
  return doc ? doc->GetSession() : nullptr;
}

int GULPartDialog::Language() const {
  GSession* s = Session();
  return s ? s->GetLanguage() : 0;
}

std::string GULPartDialog::Text(int id) const {
  GULValidator* v = dynamic_cast<GULValidator*>(GetValidator());
  return v ? v->MessageText(id) : std::string();
}

void GULPartDialog::SayText(const std::string& text, const std::string& caption) {
  ::MessageBoxA(HWindow, text.c_str(), caption.c_str(), MB_OK);
}

void GULPartDialog::Say(int text, int caption) { SayText(Text(text), caption ? Text(caption) : std::string()); }

TPropertyDialog* GULPartDialog::Sheet() const {
  for (TWindow* w = GetParentO(); w; w = w->GetParentO())
    if (auto* sheet = dynamic_cast<TPropertyDialog*>(w)) return sheet;
  return nullptr;
}

int GULPartDialog::MaxBaseInsureds() const {
  switch (PeekInt(4470)) {
    case 22: return 2;
    case 23: return 5;
    default: return 1;
  }
}

int GULPartDialog::CountBaseInsureds() {
  if (!m_pIndivs) return 0;
  const long at = m_pIndivs->GetIndex();
  int n = 0;
  for (bool more = m_pIndivs->Rewind() && m_pIndivs->Skip(1); more && m_pIndivs->Valid(); more = m_pIndivs->Skip(1))
    if (m_pIndivs->PeekInt(4124) != 0) ++n;
  if (at >= 0) m_pIndivs->Goto(at);
  return n;
}

bool GULPartDialog::LoadSelected() {
  if (!m_pIndivs || !m_pIndiv) return false;
  m_pIndivs->Rewind();
  if (!m_pIndivs->Goto(PeekLong(kList)) || !m_pIndivs->Valid()) return false;
  CopyRecord(m_pIndivs, m_pIndiv);
  m_pIndiv->AssignId(m_pIndivs->GetIndex());
  TransferAllToControls();
  return true;
}

void GULPartDialog::RefillList() {
  if (m_pList) m_pList->Refill();
}

void GULPartDialog::ClearParticipantState() {
  if (GULDocument* doc = Doc()) {
    GULDocument::EditState state = doc->GetEditState();
    state.newParticipant = state.editing = state.notBase = state.otherOwner = false;
    doc->SetEditState(state);
  }
}

bool GULPartDialog::Press(int id) {
  if (DDialogContext* c = GetContext(id)) {
    DDialogContext copy = *c;
    return BnClicked(copy);
  }
  return false;
}

// ---- set-up

TWindow* GULPartDialog::MakeControl(DDialogContext& context) {
  if (!context.Valid()) return nullptr;
  if (context.GetId() == kList) {
    // Source and line template before the window exists, so its first transfer draws real lines.
    auto* list = new DQueryListBox(context);
    list->SetDataSource(m_pIndivs);
    list->SetTemplate(szTemplate);
    return list;
  }
  if (context.GetId() == kClients) return new DEditQueryComboBox(context);
  // The participant's flags are integers of its record, its code lists drop-down lists on the template: the
  // control follows the template's window.
  if (TWindow* control = MakeTemplateControl(context)) return control;
  return DDialog::MakeControl(context);
}

void GULPartDialog::SetupControl(DDialogContext& context) {
  DDialog::SetupControl(context);
  switch (context.GetId()) {
    case 4168: context.SetPattern(0x30001); break;
    case 4159: PokeJulian(4159, CalcBirthdayNearestAge(PeekInt(4308), Effective())); break;
    case kAdd:
      if (m_bNewProposal) {
        m_bNewProposal = false;
        BnClicked(context);
      }
      break;
    case kList: {
      m_pList = dynamic_cast<DQueryListBox*>(context.GetControlObject());
      if (m_pList) {
        m_pList->SetDataSource(m_pIndivs);
        m_pList->SetTemplate(szTemplate);
      }
      if (m_pIndivs && m_pIndiv && m_pIndivs->Rewind() && m_pIndivs->Skip(1) && m_pIndivs->Valid()) {
        CopyRecord(m_pIndivs, m_pIndiv);
        m_pIndiv->AssignId(m_pIndivs->GetIndex());
        TransferAllToControls();
      }
      if (PeekLong(kList) <= 0) PokeLong(kList, 0);
      LoadSelected();
      break;
    }
    case 4443: PokeString(4443, PeekString(4470)); break;
    case kClients:
      if (GSession* s = Session()) s->SetupClientList(context, &m_Clients);
      break;
    default: break;
  }
}

// ---- defaults

void GULPartDialog::Defaults() {
  GULDocument* doc = Doc();
  if (!m_pIndiv || !doc) return;
  char name[48];
  if (Language() == 0) {
    std::snprintf(name, sizeof name, "Client %i", m_iNextClient);
    PokeString(4187, "Valued");
  } else {
    std::snprintf(name, sizeof name, "Eventuel %i", m_iNextClient);
    PokeString(4187, "Client");
  }
  PokeString(4188, name);
  if (m_iNextClient < INT_MAX) ++m_iNextClient;
  PokeInt(4192, 1);
  const bool base = CountBaseInsureds() < MaxBaseInsureds();
  PokeInt(4124, base ? 1 : 0);
  PokeInt(4125, base ? 0 : 1);
  PokeInt(4126, doc->OwnerHasBeenEstablished() ? 0 : 1);
  PokeDouble(4168, PeekDouble(1002));
  PokeInt(4308, 30);
  PokeJulian(4159, CalcBirthdayNearestAge(30, Effective()));
  m_pIndiv->PokeJulian(4159, TJulian(TJulian::NoDate));
  PokeInt(4194, 2);
  PokeInt(4195, 5);
  PokeInt(4196, 1);
  PokeString(4186, "");
  doc->DefaultRiders(m_pIndiv);
  DBlobClipBuffer empty(1, 1);
  m_pIndiv->Poke(6161, empty);
}

// ---- buttons

bool GULPartDialog::BnClicked(DDialogContext& context) {
  GULDocument* doc = Doc();
  if (!doc || !m_pIndiv || !m_pIndivs) return false;
  switch (context.GetId()) {
    case kAdd: {
      if (PeekInt(1801) != 1) PokeInt(1801, 2);
      PokeInt(29047, PeekInt(29055));
      doc->SetSaveClientOnExit(PeekInt(29047) != 0);
      PokeLong(kList, -1);
      m_bEditing = m_bAdding = true;
      GULDocument::EditState state = doc->GetEditState();
      state.newParticipant = true;
      state.editing = state.notBase = state.otherOwner = false;
      doc->SetEditState(state);
      m_pIndiv->Clear();
      Defaults();
      PokeInt(5118, PeekInt(1801));
      TransferAllToControls();
      SetFocusToControl(4188);
      return true;
    }
    case kEdit: {
      if (LoadSelected()) {
        m_bEditing = true;
        m_bAdding = false;
        GULDocument::EditState state = doc->GetEditState();
        state.newParticipant = false;
        state.editing = true;
        state.startAge = CalcAgeNearestBirthday(static_cast<LONG>(PeekJulian(4159)), Effective());
        state.notBase = PeekInt(4124) == 0;
        state.otherOwner = PeekInt(4127) != 0;
        doc->SetEditState(state);
        PokeInt(4308, state.startAge);
      }
      SetFocusToControl(4188);
      return true;
    }
    case kDelete: {
      m_pIndivs->Rewind();
      if (m_pIndivs->Goto(PeekLong(kList)) && m_pIndivs->Valid()) {
        if (m_pIndivs->PeekInt(5050) != 0) doc->PokeInt(5111, doc->PeekInt(5111) - 1);
        if (m_pIndivs->PeekInt(6722) != 0 || m_pIndivs->PeekInt(6710) != 0) PokeInt(6700, 0);
        m_pIndivs->Delete();
        RefillList();
      }
      ShowTabs();
      SetFocusToControl(kList);
      return true;
    }
    case kAbort: {
      PokeInt(29047, 0);
      m_bEditing = m_bAdding = false;
      ClearParticipantState();
      PokeInt(4192, 1);
      // The person and company radio pair shows the individual type.
      PokeInt(4031, 1);
      PokeInt(4027, 0);
      PokeInt(4125, 1);
      PokeDouble(4168, PeekDouble(1002));
      const LONG birth = AdjustJulianByModPeriods(Effective(), -45, 1);
      PokeJulian(4159, birth);
      PokeInt(4308, CalcAgeNearestBirthday(birth, Effective()));
      PokeString(4186, "");
      TransferAllToControls();
      SetFocusToControl(kList);
      LoadSelected();
      return true;
    }
    case kSave: return Save();
    case 4011: return true;
    default: return false;
  }
}

bool GULPartDialog::Save() {
  GULDocument* doc = Doc();
  const bool wasNew = m_bAdding;
  TransferAllFromControls();
  m_bEditing = false;
  bool stored = false;
  if (!ValidateAll()) {
    m_bEditing = true;
  } else {
    PokeInt(4146, CalcAgeNearestBirthday(static_cast<LONG>(PeekJulian(4159)), Effective()));
    const long before = m_pIndivs->GetIndex();
    DBinaryClipBuffer kept(1, 1);
    if (wasNew) {
      m_pIndivs->Append();
      m_pIndiv->AssignId(m_pIndivs->GetIndex());
    } else {
      m_pIndivs->Rewind();
      m_pIndivs->Goto(m_pIndiv->GetId());
      m_pIndivs->PutInClipBuffer(kept);
    }
    CopyRecord(m_pIndiv, m_pIndivs);
    m_pIndivs->Flush();
    const bool single = doc->GetScenarioType() == GULDocument::kSingleLife;
    const bool sufficient = !single && doc->SufficientInsuredsEntered();
    const int jea = sufficient ? doc->GetJointEqualAge() : 0;
      const bool tooOld = sufficient && jea > 80;
    if (tooOld) {
      // Undone before any proposal field is touched: the set, its position and the proposal stay as they were.
      if (wasNew) {
        m_pIndivs->Delete();
      } else {
        kept.Reset();
        m_pIndivs->GetFromClipBuffer(kept);
        m_pIndivs->Flush();
      }
      m_pIndivs->Rewind();
      if (before >= 0) m_pIndivs->Goto(before);
      Say(4669, 4668);
      m_bEditing = true;
      return false;
    }
    if (single && PeekInt(4124) != 0) PokeJulian(4310, PeekJulian(4159));
    else if (sufficient && !tooOld) PokeJulian(4310, AdjustJulianByModPeriods(Effective(), -jea, 1));
    if (single && PeekInt(4124) != 0) {
      PokeInt(4391, 0);
      doc->CalcAgeItems();
    } else if (sufficient) {
      doc->CalcAgeItems();
    }
    ShowTabs();
    m_bAdding = false;
    ClearParticipantState();
    RefillList();
    OwnerOnSave(wasNew);
    if (PeekInt(29047) != 0 && PeekInt(4192) == 1) SaveClient();
    stored = true;
  }
  if (DDialogContext* combo = GetContext(kClients)) {
    if (GSession* s = Session()) s->SetupClientList(*combo, &m_Clients);
    if (combo->GetControlWindow()) ::SendMessageA(combo->GetControlWindow(), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  }
  doc->UpdateRiders();
  SetFocusToControl(kList);
  (void)stored;
  return true;
}

void GULPartDialog::DoubleClick(DDialogContext& context) {
  if (context.GetId() != kList) return;
  Press(kEdit);
  if (DDialogContext* list = GetContext(kList)) {
    DDialogContext copy = *list;
    ControlChange(copy);
  }
}

// ---- availability and closing

int GULPartDialog::AvailabilityTest(DDialogContext& context) {
  switch (context.GetId()) {
    case kAbort: case kSave: return m_bEditing ? 0 : 1;
    case kAdd: case kList: return m_bEditing ? 1 : 0;
    case kDelete: case kEdit:
      if (m_bEditing) return 1;
      return !m_pIndivs || m_pIndivs->GetRecordCount() == 0 || PeekLong(kList) < 0 ? 1 : 0;
    case 4341: case 4442: return 0;
    case 29047:
      if (m_bEditing && PeekInt(4192) == 1) return 0;
      if (PeekInt(29047) != 0) PokeInt(29047, 0);
      return 1;
    default:
      if (m_bEditing) return DDialog::AvailabilityTest(context);
      switch (context.GetId()) {
        case 4310: case 4542: case 4186: return 2;
        default: return 1;
      }
  }
}

bool GULPartDialog::ValidateAll() {
  if (m_bEditing) {
    Say(4675, 1250);
    return false;
  }
  GULDocument* doc = Doc();
  if (!doc || (!doc->IsNewParticipant() && !doc->IsParticipantEdit())) return true;
  return DDialog::ValidateAll();
}

bool GULPartDialog::CanClose() {
  const LONG effective = Effective();
  if (effective == TJulian::NoDate || effective > GetSystemJulian()) {
    Say(5534, 1250);
    return false;
  }
  if (m_bEditing) return true;
  GULDocument* doc = Doc();
  if (doc && !doc->OwnerHasBeenEstablished()) {
    Say(4727, 4728);
    return false;
  }
  return DDialog::CanClose();
}

void GULPartDialog::ShowTabs() {
  GULDocument* doc = Doc();
  TPropertyDialog* sheet = Sheet();
  if (!doc || !sheet || !sheet->GetTabControl()) return;
  TPropertyTab* tabs = sheet->GetTabControl();
  const bool enabled = doc->SufficientInsuredsEntered();
  const int n = tabs->GetEntryCount();
  for (int i = 1; i <= n - 2; ++i) tabs->EnableTab(i, enabled);
  GSession* s = Session();
  if (n > 1 && s && (s->IsHeadOffice() || s->IsHOPreview())) tabs->EnableTab(n - 1, enabled);
}

// ---- field rules

void GULPartDialog::ChildRule(int age) {
  if (age < 18) {
    PokeInt(4195, PeekInt(4073) != 0 ? 5 : 8);
  } else if (PeekInt(4195) == 8) {
    PokeInt(4195, 5);
    PokeInt(4073, 0);
  }
}

void GULPartDialog::ResetRatings() {
  // The ratings change in the participant being edited only; Save stores them, Abort drops them.
  DBlobClipBuffer block(1, 1);
  m_Ratings.Zap();
  if (m_pIndiv->Request(4145, block)) {
    block.Reset();
    if (block.GetBytesUsed() != 0) m_Ratings.GetAllFromClipBuffer(block);
  }
  static constexpr int kKept[] = {118, 119, 120, 121, 122, 123, 124, 125, 126, 127, 130, 131};
  for (bool more = m_Ratings.GoTop(); more && m_Ratings.Valid(); more = m_Ratings.Skip(1)) {
    const int code = m_Ratings.PeekInt(4518);
    if (std::find(std::begin(kKept), std::end(kKept), code) != std::end(kKept)) continue;
    for (int id : {4506, 4509, 4513, 4508, 4511, 4507, 4510, 4512, 5897, 5843, 6620}) m_Ratings.PokeInt(id, 0);
    for (int id : {4514, 4516, 4515, 4517}) m_Ratings.PokeDouble(id, 0.0);
    m_Ratings.PokeInt(5844, 2);
    m_Ratings.Flush();
  }
  DBlobClipBuffer out(1, 1);
  m_Ratings.PutAllInClipBuffer(out);
  out.Reset();
  m_pIndiv->Poke(4145, out);
  DBlobClipBuffer again(1, 1);
  m_Ratings.Zap();
  if (m_pIndiv->Request(4145, again)) {
    again.Reset();
    if (again.GetBytesUsed() != 0) m_Ratings.GetAllFromClipBuffer(again);
  }
  TransferAllToControls();
}

void GULPartDialog::ShowPickerButton(bool shown) {
  DDialogContext* c = GetContext(kClients);
  auto* combo = c ? dynamic_cast<DEditQueryComboBox*>(c->GetControlObject()) : nullptr;
  if (!combo) return;
  if (shown) combo->EnableMockBtn();
  else combo->DisableMockBtn();
}

void GULPartDialog::TakeClient() {
  GSession* s = Session();
  DRecSet* clients = s ? s->GetClients() : nullptr;
  if (clients) {
    clients->Rewind();
    if (clients->Goto(PeekLong(kClients)) && clients->Valid()) {
      const int cls = clients->PeekInt(29005);
      if (cls == 0) {
        SayText(Text(29052), "");
        const int smoker = clients->PeekInt(29004);
        PokeInt(4195, smoker == 0 || smoker == 1 ? 5 : 7);
      } else {
        PokeInt(4195, cls);
      }
      PokeString(4187, clients->PeekString(29001));
      PokeString(4188, clients->PeekString(29002));
      PokeInt(4194, clients->PeekInt(29003));
      PokeJulian(4159, clients->PeekJulian(29006));
    }
  }
  PokeInt(4308, CalcAgeNearestBirthday(static_cast<LONG>(PeekJulian(4159)), Effective()));
  PokeInt(29047, 0);
}

void GULPartDialog::ControlChange(DDialogContext& context) {
  GULDocument* doc = Doc();
  const auto rebuildFor = [&] { PokeString(1193, PeekString(4312) + " " + PeekString(4313)); };
  if (doc && m_pIndiv) switch (context.GetId()) {
    case 4027:
      if (PeekInt(4027) != 0) {
        ShowPickerButton(false);
        PokeInt(4124, 0);
        PokeInt(4125, 0);
        PokeInt(4127, 0);
        PokeInt(4126, 1);
        if (PeekInt(4192) == 2 && m_bEditing) SetFocusToControl(4186);
      }
      break;
    case 4031:
      if (PeekInt(4031) != 0) ShowPickerButton(true);
      break;
    case 4124: case 4125: {
      const int self = context.GetId(), other = self == 4124 ? 4125 : 4124;
      if (PeekInt(self) != 0) {
        if (PeekInt(other) != 0) PokeInt(other, 0);
        if (PeekInt(4192) == 2) {
          PokeInt(4192, 1);
          PokeInt(4031, 1);
          PokeInt(4027, 0);
        }
      }
      break;
    }
    case 4126:
      if (PeekInt(4126) != 0) {
        if (PeekInt(4127) != 0) PokeInt(4127, 0);
        rebuildFor();
      }
      break;
    case 4127:
      if (PeekInt(4127) != 0) {
        if (PeekInt(4126) != 0) PokeInt(4126, 0);
        PokeInt(4031, 1);
        PokeInt(4027, 0);
      }
      break;
    case 4187:
      if (PeekInt(4126) != 0) {
        PokeString(4312, PeekString(4187));
        rebuildFor();
      }
      break;
    case 4188:
      if (PeekInt(4126) != 0) {
        PokeString(4313, PeekString(4188));
        rebuildFor();
      }
      break;
    case 4186: PokeString(1193, PeekString(4186)); break;
    case 4193: doc->PokeInt(4343, PeekInt(4193)); break;
    case 4159: {
      const int age = CalcAgeNearestBirthday(static_cast<LONG>(PeekJulian(4159)), Effective());
      PokeInt(4308, age);
      ChildRule(age);
      break;
    }
    case 4308: {
      const LONG birth = static_cast<LONG>(PeekJulian(4159));
      const int age = PeekInt(4308);
      if (birth == TJulian::NoDate || CalcAgeNearestBirthday(birth, Effective()) != age)
        PokeJulian(4159, CalcBirthdayNearestAge(age, Effective()));
      ChildRule(CalcAgeNearestBirthday(static_cast<LONG>(PeekJulian(4159)), Effective()));
      break;
    }
    case 4073:
      if (PeekInt(4308) < 18) PokeInt(4195, PeekInt(4073) != 0 ? 5 : 8);
      break;
    case 4195: {
      const int cls = PeekInt(4195);
      if (cls == 3 || cls == 4 || cls == 6) ResetRatings();
      break;
    }
    case kList:
      if (!m_bAdding && !m_bEditing) LoadSelected();
      break;
    case 4341:
      if (Effective() != -1) {
        doc->UpdatePartAge();
        doc->UpdateRiders();
        RefillList();
      }
      ShowTabs();
      break;
    case 5117: {
      const LONG birth = static_cast<LONG>(PeekJulian(4159));
      if (PeekInt(4308) == 0 && birth != TJulian::NoDate && birth > Effective()) PokeJulian(4159, Effective());
      break;
    }
    case kClients: TakeClient(); break;
    case 29047: doc->SetSaveClientOnExit(PeekInt(29047) != 0); break;
    default: break;
  }
  DDialog::ControlChange(context);
}

// ---- clients and the investor profile

void GULPartDialog::SaveClient() {
  PokeInt(29047, 0);
  GSession* s = Session();
  DRecSet* clients = s ? s->GetClients() : nullptr;
  if (!clients) return;
  const std::string last = PeekString(4188), first = PeekString(4187);
  const int sex = PeekInt(4194);
  const long birth = static_cast<LONG>(PeekJulian(4159));
  if (s->DoesClientExist(last.c_str(), first.c_str(), sex, birth) >= 0) {
    SayText(Text(29044), "");
    return;
  }
  clients->Append();
  clients->PokeString(29001, first.c_str());
  clients->PokeString(29002, last.c_str());
  clients->PokeInt(29003, sex);
  clients->PokeInt(29005, PeekInt(4195));
  clients->PokeJulian(29006, TJulian(birth));
  clients->Flush();
  s->AddClientsToGroup(clients->GetIndex(), -1);
  GULDocument* doc = Doc();
  if (doc && doc->GetUL()->GetInvest()->PeekInt(30178) != 0 && PeekInt(4126) != 0)
    s->SaveInvestorProfileWithClient(doc->GetUL()->GetInvest(), clients);
  clients->Flush();
}

void GULPartDialog::ResetFundList(int result) {
  GULDocument* doc = Doc();
  if (!doc) return;
  doc->SetFunds();
  DRecSet* alloc = dynamic_cast<DRecSet*>(doc->PeekDataManager(5749));
  if (alloc && result != 0) {
    alloc->Rewind();
    if (alloc->Goto(0) && alloc->Valid()) {
      const int fund = doc->GetFundFromInvestorProfile(result);
      alloc->PokeInt(4451, fund);
      alloc->PokeDouble(4399, 1.0);
      double first = 0.0, second = 0.0;
      if (fund != 999) doc->GetDefaultRate(fund, &first, &second);
      alloc->PokeDouble(4400, first);
      alloc->PokeDouble(4401, second);
    }
  }
  if (alloc) alloc->Flush();
  TransferAllToControls();
}

void GULPartDialog::UseParticipantOrProducerIP(DRecSet* indivs, DRec* profile) {
  GULDocument* doc = Doc();
  GSession* s = Session();
  if (indivs->GetIndex() != m_lOwnerId && indivs->PeekInt(6095) != 0) {
    ResetFundList(indivs->PeekInt(6096));
    if (s) s->LoadInvestorProfileFromParticipant(profile, indivs);
  } else {
    indivs->PokeInt(6095, 0);
    indivs->Flush();
    if (doc) doc->SetFunds();
    TransferAllToControls();
  }
  m_lOwnerId = indivs->GetIndex();
}

void GULPartDialog::OwnerOnSave(bool wasNew) {
  GULDocument* doc = Doc();
  GSession* s = Session();
  if (!doc || PeekInt(4126) == 0) return;
  DRec* profile = doc->GetUL()->GetInvest();
  bool changed = false;
  if (!m_bNoOwnerRecorded) {
    const std::string name = ParticipantName(m_pIndiv);
    changed = name != m_sOwnerName || PeekInt(4194) != m_iOwnerSex ||
              static_cast<long>(static_cast<LONG>(PeekJulian(4159))) != m_lOwnerBirth;
    if (changed && profile->PeekInt(30178) != 0) {
      GULOwnerMsgDialog ask(doc, &GetULView()->GetULValidator(), GetULView());
      if (ask.Execute() != 2) return;
    }
  }
  if (!wasNew && !changed) return;
  m_bNoOwnerRecorded = false;
  DRecSet* clients = s ? s->GetClients() : nullptr;
  if (clients) clients->Rewind();
  profile->PokeInt(30178, 0);
  bool found = false;
  for (bool more = m_pIndivs->Rewind() && m_pIndivs->Skip(1); more && m_pIndivs->Valid(); more = m_pIndivs->Skip(1))
    if (m_pIndivs->PeekInt(4126) != 0) {
      found = true;
      break;
    }
  if (!found) return;
  m_sOwnerName = ParticipantName(m_pIndiv);
  m_iOwnerSex = m_pIndivs->PeekInt(4194);
  m_lOwnerBirth = static_cast<LONG>(m_pIndivs->PeekJulian(4159));
  if (m_pIndivs->PeekInt(4192) == 1 && s && clients) {
    const std::string last = m_pIndivs->PeekString(4188), first = m_pIndivs->PeekString(4187);
    const long client = s->DoesClientExist(last.c_str(), first.c_str(), m_iOwnerSex, m_lOwnerBirth);
    if (client >= 0) {
      clients->Rewind();
      clients->Goto(client);
      if (clients->PeekInt(30145) > 0) {
        ResetFundList(clients->PeekInt(30146));
        s->LoadInvestorProfileFromClient(profile, clients);
        s->SaveInvestorProfileWithParticipant(profile, m_pIndivs);
        m_pIndivs->Flush();
      } else {
        m_pIndivs->PokeInt(6095, 0);
        m_pIndivs->Flush();
        doc->SetFunds();
        TransferAllToControls();
      }
      return;
    }
  }
  UseParticipantOrProducerIP(m_pIndivs, profile);
}

// ---- the owner question

GULOwnerMsgDialog::GULOwnerMsgDialog(GULDocument* document, GULValidator* validator, TWindow* parent)
    : DDialog(document, parent, "UL_DLG_MSGOWNER", validator, nullptr) {}

bool GULOwnerMsgDialog::BnClicked(DDialogContext& context) {
  const int id = context.GetId();
  if (id != 1 && id != 2) return DDialog::BnClicked(context);
  CloseWindow(id);
  return true;
}
