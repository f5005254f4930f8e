#include "TestControls.h"

#include <cstdlib>

#include "owl/applicat.h"

int TestEdit::transfersFrom = 0;

DEFINE_RESPONSE_TABLE1(TestEdit, TEdit)
  JCONTROL_PROTOCOL_ENTRIES,
  EV_MESSAGE(WMU_SAVEDATA, WMUSaveData),
  EV_MESSAGE(WMU_RESTOREDATA, WMURestoreData),
  EV_MESSAGE(WMU_SETKEYNOTIFYWIN, WMUSetKeyNotifyWin),
  EV_NOTIFY_AT_CHILD(EN_CHANGE, EnChange),
  EV_WM_KEYDOWN,
END_RESPONSE_TABLE;

LRESULT TestEdit::WMUTransferTo(WPARAM w, LPARAM l) {
  JControl<TEdit>::WMUTransferTo(w, l);
  SetWindowText(std::to_string(context.PeekInt()).c_str());
  return 1;
}

LRESULT TestEdit::WMUTransferFrom(WPARAM, LPARAM) {
  // Counted before the comparison, so a transfer that changes nothing counts too.
  ++transfersFrom;
  char text[32];
  GetWindowText(text, sizeof text);
  // Text without a leading number reads as 0, and "12abc" as 12.
  int value = std::atoi(text);
  if (value != context.PeekInt()) {
    context.PokeInt(value);
    ReportChange();
  }
  return 1;
}

void TestEdit::EvKillFocus(HWND gaining) {
  StoreIfCold();
  JControl<TEdit>::EvKillFocus(gaining);
}

LRESULT TestEdit::WMUSaveData(WPARAM, LPARAM buffer) {
  return reinterpret_cast<DClipboardBuffer*>(buffer)->Put(context.PeekInt()) ? 1 : 0;
}

LRESULT TestEdit::WMURestoreData(WPARAM, LPARAM buffer) {
  int value = 0;
  // Answers 0 both when the buffer yields no integer and when the context refuses it.
  if (!reinterpret_cast<DClipboardBuffer*>(buffer)->Get(value)) return 0;
  return context.PokeInt(value) ? 1 : 0;
}

void TestEdit::EvKeyDown(UINT key, UINT, UINT) {
  // A key that NotifyKey takes does not reach the edit's own handling.
  if (NotifyKey(key)) return;
  DefaultProcessing();
}

DEFINE_RESPONSE_TABLE1(TestCheck, TCKCheckBox)
  JCONTROL_PROTOCOL_ENTRIES,
  EV_NOTIFY_AT_CHILD(BN_CLICKED, Clicked),
  EV_MESSAGE(WMU_SAVEDATA, WMUSaveData),
  EV_MESSAGE(WMU_RESTOREDATA, WMURestoreData),
END_RESPONSE_TABLE;

LRESULT TestCheck::WMUTransferTo(WPARAM, LPARAM) {
  // Set here because, unlike TestEdit, this override does not call the base method.
  transferred = true;
  SendMessage(BM_SETCHECK, context.PeekInt() ? BST_CHECKED : BST_UNCHECKED);
  return 1;
}

LRESULT TestCheck::WMUTransferFrom(WPARAM, LPARAM) {
  // Any state but checked, the indeterminate one included, stores 0.
  int value = GetCheck() == BST_CHECKED ? 1 : 0;
  if (value != context.PeekInt()) {
    context.PokeInt(value);
    ReportChange();
  }
  return 1;
}

LRESULT TestCheck::WMUSaveData(WPARAM, LPARAM buffer) {
  return reinterpret_cast<DClipboardBuffer*>(buffer)->Put(context.PeekInt()) ? 1 : 0;
}

LRESULT TestCheck::WMURestoreData(WPARAM, LPARAM buffer) {
  int value = 0;
  return reinterpret_cast<DClipboardBuffer*>(buffer)->Get(value) && context.PokeInt(value) ? 1 : 0;
}

DEFINE_RESPONSE_TABLE1(TestRadio, TCKRadioButton)
  JCONTROL_PROTOCOL_ENTRIES,
  EV_MESSAGE(BM_SETCHECK, BmSetCheck),
END_RESPONSE_TABLE;

LRESULT TestRadio::BmSetCheck(WPARAM, LPARAM) {
  // The button must take its new state first, or GetCheck would read the old one.
  LRESULT r = DefaultProcessing();
  int value = GetCheck() == BST_CHECKED ? 1 : 0;
  // WMUTransferTo's own BM_SETCHECK comes through here as well: a context holding 1 stays silent,
  // while one holding 5 is checked, then rewritten to 1 and reported.
  if (value != context.PeekInt()) {
    context.PokeInt(value);
    ReportChange();
  }
  return r;
}

LRESULT TestRadio::WMUTransferTo(WPARAM, LPARAM) {
  transferred = true;
  SendMessage(BM_SETCHECK, context.PeekInt() ? BST_CHECKED : BST_UNCHECKED);
  return 1;
}

DEFINE_RESPONSE_TABLE1(TestCombo, TComboBox)
  JCONTROL_PROTOCOL_ENTRIES,
END_RESPONSE_TABLE;

// The list does not own the controls; its pointers outlive any control that is deleted.
std::vector<TWindow*>& MadeControls() {
  static std::vector<TWindow*> made;
  return made;
}

namespace {

template <class C>
TWindow* Make(DDialogContext& context) {
  TWindow* w = new C(context);
  MadeControls().push_back(w);
  return w;
}

}  // namespace

void RegisterTestControls() {
  RegisterControl(16, Make<TestEdit>);
  RegisterControl(10, Make<TestCheck>);
  RegisterControl(102, Make<TestRadio>);
  RegisterControl(104, Make<TestCombo>);
  RegisterControl(108, Make<TestMute>);
  // The codes the tests leave without a control class.
  for (int code : {15, 17, 18, 19, 20, 122, 124, 127, 129, 146}) RegisterControl(code, nullptr);
}

int TestValidator::ValidationTest(DContext& context) {
  if (context.GetId() == 100 && context.PeekInt() < 0) return -5;
  return 0;
}

int TestValidator::AvailabilityTest(DContext& context) {
  // Counts calls for every id, not just 101.
  ++availabilityCalls;
  if (context.GetId() != 101) return 0;
  DDataManager* m = context.GetDataManager();
  DDataManager* owner = nullptr;
  // AMOUNT lives in the same document.
  int amount = m ? m->PeekInt(100) : 0;
  (void)owner;
  // The limits themselves fall to the milder answer: 101 gives 2, 100 gives 1, 50 gives 0.
  return amount > 100 ? 2 : amount > 50 ? 1 : 0;
}

DialogTest::DialogTest() {
  RegisterTestControls();
  MadeControls().clear();
  library = LoadLibraryA("corekitframeworkres.DLL");
  EXPECT_NE(library, nullptr);
  module = std::make_unique<TModule>("corekitframeworkres", library, false);
  pln::HeadlessBoxes().Clear();
}

DialogTest::~DialogTest() {
  // Waiting messages are dispatched while the library is still loaded; the module that wraps its
  // handle goes before the handle is freed.
  Pump();
  module.reset();
  if (library) FreeLibrary(library);
}

std::unique_ptr<TestDocument> DialogTest::BoundDocument() {
  return MakeDocument(
      "AMOUNT 100 INTEGER\nRATE 101 INTEGER\nPRICE 102 DOUBLE\nFLAG 103 CHECKBOX\nTWIN 104 INTEGER\n"
      "MUTE 105 LONG\nA1 110 RADIO\nA2 111 RADIO\nA3 112 RADIO\nB1 113 RADIO\nB2 114 RADIO\nCHOICE 120 CODECOMBO",
      "CHILDVALUE 299 INTEGER");
}

void DialogTest::Pump() {
  MSG msg;
  // The null window takes messages for any window of this thread, including those posted during
  // dispatch, until none waits.
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

std::string DialogTest::Text(HWND window) {
  // Starts empty so a failed read gives an empty string; longer text is cut to 255 characters.
  char text[256] = "";
  GetWindowTextA(window, text, sizeof text);
  return text;
}
