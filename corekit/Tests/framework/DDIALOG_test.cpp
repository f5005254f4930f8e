/*
 * Drives DDialog against real windows made from dialog templates and checks how control text,
 * document values and messages affect one another. Most tests fill a document from
 * BoundDocument(), build a dialog on the BOUND_DLG template and call Create(), which binds the
 * controls and shows the first values. They then act through focus changes, window text and sent
 * messages, and compare the document with the controls, since the two may differ between
 * transfers. Control registrations outlive a single dialog, so the test that replaces one
 * registers the test controls again at its end.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "DDIALOG.h"
#include "Log.h"
#include "TestControls.h"

namespace {

using Dialog = DialogTest;

// Counts the transfers it is asked for through its hooks.
class CountingDialog : public DDialog {
 public:
  using DDialog::DDialog;
  void SetupControl(DDialogContext& context) override {
    setups.push_back(context.GetId());
    // Hot is a style of the single context, so control 101 alone stores on each change; the others
    // keep storing when the focus leaves them.
    if (context.GetId() == 101) context.SetHot();
  }
  // Ids in call order, with repeats kept: two controls on one symbol give two entries, as 104
  // does.
  std::vector<int> setups;
};

// Binary mode keeps line ends as they were written, so a search for text ending in "\n" is exact.
// A file that cannot be opened reads as an empty string, which makes the search fail rather than
// this function.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

TEST_F(Dialog, ATemplateWithoutSymbolsIsAnOrdinaryDialog) {
  auto doc = BoundDocument();
  TestValidator validator;
  DDialog dlg(doc.get(), nullptr, "PLAIN_DLG", &validator, module.get());
  ASSERT_TRUE(dlg.Create());
  EXPECT_EQ(dlg.NumChildren(), 0u);  // nothing bound
  EXPECT_EQ(Text(dlg.HWindow), "Plain dialog");  // a caption without macros is unchanged
  EXPECT_TRUE(IsWindowVisible(dlg.HWindow));
  EXPECT_EQ(dlg.GetContext(20), nullptr);
  EXPECT_TRUE(dlg.ValidateAll());
  // Item 20 has no context, so neither the validation above nor the restore below can touch its
  // text.
  SetWindowTextA(dlg.GetDlgItem(20), "typed");
  dlg.RestoreAllData();  // restores nothing
  EXPECT_EQ(Text(dlg.GetDlgItem(20)), "typed");
  // A validator was passed in, yet it is not asked about availability because no control is bound.
  EXPECT_EQ(validator.availabilityCalls, 0);
  dlg.SendMessage(WM_COMMAND, IDOK, 0);
  EXPECT_FALSE(IsWindow(dlg.HWindow));  // OK closed it
}

TEST_F(Dialog, SetupBindsBySymbolThroughTheChildManagerAndLogsACodeWithoutClass) {
  std::string log = dir.Path() + "/log.txt";
  // The log has to be open before Create(), since the factory's failure line is written while the
  // controls are being bound.
  CLog::Init(log.c_str());
  auto doc = BoundDocument();
  doc->PokeInt(100, 12);
  // Symbol 299 belongs to the child document, so its value is set there and not on the outer one.
  doc->child.PokeInt(299, 77);
  CountingDialog dlg(doc.get(), nullptr, "BOUND_DLG", nullptr, module.get());
  ASSERT_TRUE(dlg.Create());
  // Every symbol control with a class is bound once, in template order; the combo's edit field is not.
  EXPECT_EQ(dlg.setups, (std::vector<int>{100, 101, 103, 104, 104, 105, 110, 111, 112, 113, 114, 120, 299}));
  // Matches the list above: 104 counts twice, and 102 is missing because no object could be made
  // for it.
  EXPECT_EQ(dlg.NumChildren(), 13u);
  EXPECT_EQ(Text(dlg.GetDlgItem(100)), "12");
  EXPECT_EQ(Text(dlg.GetDlgItem(299)), "77");
  DDialogContext* child = dlg.GetContext(299);
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->GetDataManager(), &doc->child);
  EXPECT_EQ(child->GetDialog(), &dlg);
  EXPECT_EQ(child->GetWindowPtr(), TWindow::GetWindowPtr(dlg.GetDlgItem(299)));
  // PRICE (a double) has no control class: unbound, and the factory's line is in the log.
  EXPECT_EQ(dlg.GetContext(102), nullptr);
  // The sought text includes the number 92 and the line end, so a change to either in the logged
  // line fails this check.
  EXPECT_NE(ReadFile(log).find("[DDIALOG:92] DDialogControlManager::Make() failed for Id 102 (Code 18)\n"),
            std::string::npos)
      << ReadFile(log);
  // The combo box is bound; its edit field is a plain window with no context.
  HWND combo = dlg.GetDlgItem(120);
  HWND comboEdit = GetWindow(combo, GW_CHILD);
  ASSERT_NE(comboEdit, nullptr);
  EXPECT_NE(dlg.GetContext(combo), nullptr);
  EXPECT_EQ(dlg.GetContext(comboEdit), nullptr);
  EXPECT_EQ(TWindow::GetWindowPtr(comboEdit), nullptr);
  CLog::Init("");
}

TEST_F(Dialog, PokeIntStoresThroughABoundControlOrElseInTheDocument) {
  auto doc = BoundDocument();
  DDialog dlg(doc.get(), nullptr, "BOUND_DLG", nullptr, module.get());
  ASSERT_TRUE(dlg.Create());
  EXPECT_TRUE(dlg.PokeInt(100, 31));
  EXPECT_EQ(doc->PeekInt(100), 31);
  EXPECT_EQ(Text(dlg.GetDlgItem(100)), "31");  // refreshed at once
  EXPECT_TRUE(dlg.PokeInt(299, 5));  // through the child manager's context
  EXPECT_EQ(doc->child.PeekInt(299), 5);
  // PRICE has an item but no control object: straight into the document, nothing shown.
  SetWindowTextA(dlg.GetDlgItem(102), "shown");
  // Without a control object there is nothing to refresh: the document takes 2.5 while the item
  // goes on showing its old text.
  EXPECT_TRUE(dlg.PokeDouble(102, 2.5));
  EXPECT_DOUBLE_EQ(dlg.PeekDouble(102), 2.5);
  EXPECT_EQ(Text(dlg.GetDlgItem(102)), "shown");
  // A value changed in the document behind a bound control shows at the next transfer only.
  doc->PokeInt(101, 9);
  // The control still shows the 0 it received at creation, because poking the document directly
  // tells no dialog about it.
  EXPECT_EQ(Text(dlg.GetDlgItem(101)), "0");
  dlg.TransferAllToControls();
  EXPECT_EQ(Text(dlg.GetDlgItem(101)), "9");
  EXPECT_FALSE(dlg.PokeInt(777, 1));  // no item, no symbol
}

// The values to return to are those present when Create() ran: 10, 1 and 3 are poked before it,
// and 104 is left at 0. Each is then changed by another route, so the restore must cover typed,
// clicked and poked values, including the one in the child document.
TEST_F(Dialog, CancelRestoresEveryValueAsItWasAtOpening) {
  auto doc = BoundDocument();
  doc->PokeInt(100, 10);
  doc->PokeInt(103, 1);
  doc->child.PokeInt(299, 3);
  DDialog dlg(doc.get(), nullptr, "BOUND_DLG", nullptr, module.get());
  ASSERT_TRUE(dlg.Create());
  // An edit typed into and left, a check box clicked, values poked by id.
  HWND amount = dlg.GetDlgItem(100);
  SetFocus(amount);
  SetWindowTextA(amount, "44");
  // Moving the focus away is what stores the 44; until then the document would still hold 10.
  SetFocus(dlg.GetDlgItem(101));
  EXPECT_EQ(doc->PeekInt(100), 44);
  // The click turns the box from 1 to 0 and stores at once, with no focus change needed.
  SendMessageA(dlg.GetDlgItem(103), BM_CLICK, 0, 0);
  EXPECT_EQ(doc->PeekInt(103), 0);
  dlg.PokeInt(299, 8);
  dlg.PokeInt(104, 6);
  dlg.SendMessage(WM_COMMAND, IDCANCEL, 0);
  EXPECT_FALSE(IsWindow(dlg.HWindow));
  EXPECT_EQ(doc->PeekInt(100), 10);
  EXPECT_EQ(doc->PeekInt(103), 1);
  EXPECT_EQ(doc->child.PeekInt(299), 3);
  EXPECT_EQ(doc->PeekInt(104), 0);
  EXPECT_EQ(dlg.NumChildren(), 0u);  // the control objects went with the window
}

TEST_F(Dialog, OkStoresTheFocusedValueThenFailsValidationAndKeepsTheFocus) {
  auto doc = BoundDocument();
  TestValidator validator;
  DDialog dlg(doc.get(), nullptr, "BOUND_DLG", &validator, module.get());
  ASSERT_TRUE(dlg.Create());
  HWND amount = dlg.GetDlgItem(100);
  SetFocus(amount);
  ASSERT_NE(dlg.CurrentContext(), nullptr);
  EXPECT_EQ(dlg.CurrentContext()->GetId(), 100);
  SetWindowTextA(amount, "-3");  // not stored yet: the edit stores on leaving
  EXPECT_EQ(doc->PeekInt(100), 0);
  // OK arrives while the edit still has the focus, so its text must be stored before validation
  // runs. Otherwise the validator would see the old 0, accept it, and the dialog would close with
  // -3 lost.
  dlg.SendMessage(WM_COMMAND, IDOK, 0);
  EXPECT_EQ(doc->PeekInt(100), -3);
  // One failed OK gives one message box, and the dialog stays open with the rejected -3 already in
  // the document.
  ASSERT_EQ(pln::HeadlessBoxes().Shown().size(), 1u);
  EXPECT_EQ(pln::HeadlessBoxes().Shown()[0].text, "Validation Error: field 100 Code -5");
  EXPECT_TRUE(IsWindow(dlg.HWindow));
  EXPECT_EQ(GetFocus(), amount);
  // Mended, OK closes.
  SetWindowTextA(amount, "4");
  dlg.SendMessage(WM_COMMAND, IDOK, 0);
  EXPECT_FALSE(IsWindow(dlg.HWindow));
  EXPECT_EQ(doc->PeekInt(100), 4);
}

TEST_F(Dialog, AvailabilityGreysAndHidesAndFollowsEveryChange) {
  auto doc = BoundDocument();
  doc->PokeInt(100, 60);
  TestValidator validator;
  DDialog dlg(doc.get(), nullptr, "BOUND_DLG", &validator, module.get());
  ASSERT_TRUE(dlg.Create());
  HWND rate = dlg.GetDlgItem(101);
  EXPECT_FALSE(IsWindowEnabled(rate));  // 1: greyed
  EXPECT_TRUE(IsWindowVisible(rate));
  struct Case {
    // The amounts fall into three bands: 20 leaves control 101 usable, 51 and 60 grey it, 101 and
    // 150 hide it. The rows go from hidden to usable to greyed to hidden, so each one has to undo
    // the state left by the row before.
    const char* amount;
    bool enabled, visible;
  } cases[] = {{"150", true, false}, {"20", true, true}, {"51", false, true}, {"101", true, false}};
  HWND amount = dlg.GetDlgItem(100);
  for (const Case& c : cases) {
    // The edit needs the focus first, because it stores on losing it; text set without the focus
    // would not reach the document here.
    SetFocus(amount);
    SetWindowTextA(amount, c.amount);
    SetFocus(dlg.GetDlgItem(299));  // leaving stores the value, which re-evaluates every control
    EXPECT_EQ(IsWindowVisible(rate) != 0, c.visible) << c.amount;
    // The enabled state is compared only while the control can be seen, so that field has no
    // effect in the hidden rows.
    if (c.visible) {
      EXPECT_EQ(IsWindowEnabled(rate) != 0, c.enabled) << c.amount;
    }
  }
}

TEST_F(Dialog, RadioGroupsShowAChoice) {
  auto doc = BoundDocument();
  doc->PokeInt(114, 1);  // group B: its second button is checked
  DDialog dlg(doc.get(), nullptr, "BOUND_DLG", nullptr, module.get());
  ASSERT_TRUE(dlg.Create());
  // Asks the button itself for its state, so the test sees what is displayed and not just what the
  // document holds.
  auto checked = [&](int id) { return SendMessageA(dlg.GetDlgItem(id), BM_GETCHECK, 0, 0) != 0; };
  EXPECT_TRUE(checked(110));  // group A had none: its first
  EXPECT_FALSE(checked(111));
  EXPECT_FALSE(checked(112));
  EXPECT_FALSE(checked(113));  // group B keeps its second
  EXPECT_TRUE(checked(114));
}

TEST_F(Dialog, TheCaptionIsAReportTemplateOverTheDocument) {
  auto doc = BoundDocument();
  doc->PokeInt(100, 4521);
  DDialog dlg(doc.get(), nullptr, "BOUND_DLG", nullptr, module.get());
  ASSERT_TRUE(dlg.Create());
  // The caption is worked out during Create(), so the 4521 has to be in the document before that
  // call.
  EXPECT_EQ(Text(dlg.HWindow), "Case 4521");
  DDialog none(nullptr, nullptr, "BOUND_DLG", nullptr, module.get());  // no document: nothing bound
  ASSERT_TRUE(none.Create());
  EXPECT_EQ(none.NumChildren(), 0u);
  // With no document the window still opens, but a peek gives 0 and a poke reports false.
  EXPECT_EQ(none.PeekInt(100), 0);
  EXPECT_FALSE(none.PokeInt(100, 1));
}

TEST_F(Dialog, TwoControlsOfOneSymbolKeepTheirOwnContexts) {
  auto doc = BoundDocument();
  DDialog dlg(doc.get(), nullptr, "BOUND_DLG", nullptr, module.get());
  ASSERT_TRUE(dlg.Create());
  std::vector<HWND> twins;
  // GetDlgItem returns one window for an id, so the siblings are walked to find both controls
  // numbered 104.
  for (HWND c = GetWindow(dlg.HWindow, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    if (GetDlgCtrlID(c) == 104) twins.push_back(c);
  ASSERT_EQ(twins.size(), 2u);
  DDialogContext* first = dlg.GetContext(twins[0]);
  DDialogContext* second = dlg.GetContext(twins[1]);
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
  // The symbol is shared but the context is not, so making the first control hot leaves the second
  // as it was.
  EXPECT_EQ(first->GetSym(), second->GetSym());
  first->SetHot();
  EXPECT_FALSE(second->IsStyle(DCTX_HOT));
  // Storing from one does not refresh the other.
  SetWindowTextA(twins[0], "5");  // hot: stored at once
  EXPECT_EQ(doc->PeekInt(104), 5);
  EXPECT_EQ(Text(twins[1]), "0");
}

TEST_F(Dialog, AProtocolMessageNoTableNamesRepliesZero) {
  auto doc = BoundDocument();
  DDialog dlg(doc.get(), nullptr, "BOUND_DLG", nullptr, module.get());
  ASSERT_TRUE(dlg.Create());
  HWND mute = dlg.GetDlgItem(105);
  ASSERT_NE(TWindow::GetWindowPtr(mute), nullptr);  // it has an object ...
  EXPECT_EQ(dlg.GetContext(mute), nullptr);       // ... that answers no protocol message
  // An unanswered message comes back as 0, which the dialog's calls turn into a null context or a
  // false result. Control 100, which does answer, gives true and 1 below, so the zero comes from
  // the control and not from the dialog.
  EXPECT_FALSE(dlg.TransferToControl(105));
  EXPECT_FALSE(dlg.TransferFromControl(mute));
  EXPECT_TRUE(dlg.TransferToControl(100));
  EXPECT_EQ(SendMessageA(mute, WMU_MANIPULATE, 0, 0), 0);
  EXPECT_EQ(SendMessageA(dlg.GetDlgItem(100), WMU_MANIPULATE, 0, 0), 1);
}

TEST_F(Dialog, SettingTheStyleSwitchesBetweenStoringOnChangeAndOnLeaving) {
  auto doc = BoundDocument();
  DDialog dlg(doc.get(), nullptr, "BOUND_DLG", nullptr, module.get());
  ASSERT_TRUE(dlg.Create());
  HWND amount = dlg.GetDlgItem(100);
  auto* edit = dynamic_cast<TestEdit*>(TWindow::GetWindowPtr(amount));
  ASSERT_NE(edit, nullptr);
  // Setting a style returns the one it replaces: 0 here, and DCTX_HOT when the style is cleared
  // further down.
  EXPECT_EQ(edit->WMUSetStyle(0, DCTX_HOT), 0);
  EXPECT_EQ(edit->WMUGetStyle(0, 0), static_cast<LRESULT>(DCTX_HOT));
  SetWindowTextA(amount, "17");
  EXPECT_EQ(doc->PeekInt(100), 17);  // stored on change
  EXPECT_EQ(edit->WMUSetStyle(0, 0), static_cast<LRESULT>(DCTX_HOT));
  // No longer hot, the edit must hold the focus and lose it again before 18 is stored.
  SetFocus(amount);
  SetWindowTextA(amount, "18");
  EXPECT_EQ(doc->PeekInt(100), 17);  // now stored only on leaving
  SetFocus(dlg.GetDlgItem(101));
  EXPECT_EQ(doc->PeekInt(100), 18);
}

TEST_F(Dialog, KeysAreReportedToTheWindowThatAskedAndConsumedByIt) {
  auto doc = BoundDocument();
  DDialog dlg(doc.get(), nullptr, "BOUND_DLG", nullptr, module.get());
  ASSERT_TRUE(dlg.Create());
  // A listener that consumes F2 only.
  static std::vector<std::pair<WPARAM, LPARAM>> heard;
  heard.clear();
  WNDCLASSA wc{};
  wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WMU_KEYNOTIFY) {
      heard.emplace_back(w, l);
      return w == VK_F2 ? 1 : 0;
    }
    // Other messages must get their default handling; a reply of 0 to WM_NCCREATE, for one, would
    // make CreateWindowExA fail.
    return DefWindowProcA(h, m, w, l);
  };
  wc.lpszClassName = "KeyListener";
  RegisterClassA(&wc);
  HWND listener = CreateWindowExA(0, "KeyListener", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  HWND amount = dlg.GetDlgItem(100);
  EXPECT_EQ(SendMessageA(amount, WMU_SETKEYNOTIFYWIN, 0, reinterpret_cast<LPARAM>(listener)), 1);
  SendMessageA(amount, WM_KEYDOWN, VK_F2, 1);
  SendMessageA(amount, WM_KEYDOWN, VK_F3, 1);
  // Each report carries the key and the control's id, and it is sent whether or not the listener
  // consumes the key.
  EXPECT_EQ(heard, (std::vector<std::pair<WPARAM, LPARAM>>{{VK_F2, 100}, {VK_F3, 100}}));
  // A null window ends the reports, so the second F2 adds nothing. It is done before the listener
  // is destroyed, so the control is not left with a dead handle.
  SendMessageA(amount, WMU_SETKEYNOTIFYWIN, 0, 0);
  SendMessageA(amount, WM_KEYDOWN, VK_F2, 1);
  EXPECT_EQ(heard.size(), 2u);
  DestroyWindow(listener);
}

TEST_F(Dialog, AControlMadeWithoutDialogOrWindowHasNoParent) {
  auto doc = BoundDocument();
  DContext bound(doc.get(), 100);
  DDialogContext context(nullptr, nullptr, bound, DCTX_HOT);
  TestEdit edit(context);
  EXPECT_EQ(edit.GetParentO(), nullptr);
  EXPECT_EQ(edit.GetId(), 100);
  // The message reply is a pointer carried in an LRESULT, and the context it leads to points back
  // at the edit.
  EXPECT_EQ(reinterpret_cast<DDialogContext*>(edit.WMUGetContext(0, 0))->GetControlObject(), &edit);
  EXPECT_TRUE(edit.GetOwnContext().IsStyle(DCTX_HOT));
  EXPECT_FALSE(edit.Create());  // nothing to attach to
  EXPECT_EQ(edit.WMUManipulate(0, 0), 1);
}

namespace {
// This function and the next do the same thing and differ in address, which is what the factory
// test compares.
TWindow* MakeNothing(DDialogContext&) { return nullptr; }
TWindow* MakeNothingElse(DDialogContext&) { return nullptr; }
}  // namespace

TEST(ControlFactory, ALaterRegistrationReplacesAndACopyKeepsTheMap) {
  DDialogControlManager factory;
  EXPECT_EQ(factory.Creator(10), nullptr);
  factory.RegisterControl(10, MakeNothing);
  // Copied between the two registrations, so the copy must keep MakeNothing after the original
  // moves on to MakeNothingElse. Assignment later brings it up to date.
  DDialogControlManager copy(factory);
  factory.RegisterControl(10, MakeNothingElse);
  EXPECT_EQ(factory.Creator(10), &MakeNothingElse);
  EXPECT_EQ(copy.Creator(10), &MakeNothing);
  copy = factory;
  EXPECT_EQ(copy.Creator(10), &MakeNothingElse);
  EXPECT_EQ(GetDDialogControlManager(), GetDDialogControlManager());
}

TEST_F(Dialog, ANewRegistrationOfACodeServesEveryLaterDialog) {
  auto doc = BoundDocument();
  {
    DDialog first(doc.get(), nullptr, "BOUND_DLG", nullptr, module.get());
    ASSERT_TRUE(first.Create());
    EXPECT_NE(dynamic_cast<TestCheck*>(TWindow::GetWindowPtr(first.GetDlgItem(103))), nullptr);
  }
  // Control 103 was a TestCheck under code 10 in the first dialog. The creator is looked up when a
  // dialog binds its controls, so the second dialog gets a TestRadio from the same template.
  RegisterControl(10, [](DDialogContext& c) -> TWindow* { return new TestRadio(c); });
  DDialog second(doc.get(), nullptr, "BOUND_DLG", nullptr, module.get());
  ASSERT_TRUE(second.Create());
  EXPECT_NE(dynamic_cast<TestRadio*>(TWindow::GetWindowPtr(second.GetDlgItem(103))), nullptr);
  // Puts the check box back under code 10, as the replacement would otherwise last into later
  // tests.
  RegisterTestControls();
}

TEST_F(Dialog, VectorAndNestedSymbolsHaveNoControl) {
  std::string log = dir.Path() + "/log.txt";
  CLog::Init(log.c_str());
  // This document has just two symbols, and neither yields a control. The template's other items
  // find no symbol at all, except 299, which is still reached through the child manager.
  auto doc = MakeDocument("AMOUNT 100 VECTOR\nRATE 101 QUERY");
  DDialog dlg(doc.get(), nullptr, "BOUND_DLG", nullptr, module.get());
  ASSERT_TRUE(dlg.Create());
  EXPECT_EQ(dlg.NumChildren(), 1u);  // the child manager's integer only
  EXPECT_EQ(dlg.GetContext(100), nullptr);
  EXPECT_EQ(dlg.GetContext(101), nullptr);
  std::string text = ReadFile(log);
  EXPECT_NE(text.find("failed for Id 100 (Code 1)"), std::string::npos) << text;
  EXPECT_NE(text.find("failed for Id 101 (Code 106)"), std::string::npos) << text;
  CLog::Init("");
}

namespace {
// Counts the windows ForEachControl offers and stops after the third.
class StoppingDialog : public DDialog {
 public:
  using DDialog::DDialog;
  LRESULT Offered(WPARAM, LPARAM) {
    // The flag is a static member of DDialog, so it is shared by all dialogs and is still false
    // once the enumeration has ended.
    if (++offered == 3) bForEachControlContinue = false;
    return 0;
  }
  int offered = 0;
  DECLARE_RESPONSE_TABLE(StoppingDialog);
};
// Naming DDialog as the base passes on messages not listed here, so the page messages in the test
// below still reach its handlers.
DEFINE_RESPONSE_TABLE1(StoppingDialog, DDialog)
  EV_MESSAGE(WM_USER + 900, Offered),
END_RESPONSE_TABLE;
}  // namespace

TEST_F(Dialog, PageMessagesRestoreRefuseLeavingAndMoveTheFocus) {
  auto doc = BoundDocument();
  TestValidator validator;
  StoppingDialog dlg(doc.get(), nullptr, "BOUND_DLG", &validator, module.get());
  ASSERT_TRUE(dlg.Create());
  // A reply of 0 lets the page be left and 1 refuses it. The amount is 0 at first, which is valid;
  // -1 is not.
  EXPECT_EQ(dlg.SendMessage(WMU_CANNOTTAB), 0);
  dlg.PokeInt(100, -1);  // invalid: the page may not be left
  EXPECT_EQ(dlg.SendMessage(WMU_CANNOTTAB), 1);
  EXPECT_FALSE(dlg.CanPageClose());
  EXPECT_EQ(dlg.SendMessage(WMU_RESTOREALLDATA), 1);
  EXPECT_EQ(doc->PeekInt(100), 0);
  EXPECT_EQ(Text(dlg.GetDlgItem(100)), "-1");  // restored into the data; shown at the next transfer
  EXPECT_TRUE(dlg.SetFocusToControl(299));
  EXPECT_FALSE(dlg.SetFocusToControl(777));
  // The queue is emptied before the focus is read, so a move made through a posted message is
  // counted too.
  Pump();
  EXPECT_EQ(GetFocus(), dlg.GetDlgItem(299));
  ASSERT_NE(dlg.CurrentContext(), nullptr);
  EXPECT_EQ(dlg.CurrentContext()->GetId(), 299);
  // A receiver that clears the flag ends the enumeration.
  dlg.ForEachControl(WM_USER + 900);
  EXPECT_EQ(dlg.offered, 3);
  EXPECT_FALSE(DDialog::bForEachControlContinue);
}

namespace {
// Notes the help it is asked for.
class HelpDialog : public DDialog {
 public:
  using DDialog::DDialog;
  // Records the request in place of showing help; the flag is true for help on a control and false
  // for help on the dialog.
  void HelpContext(unsigned long id, bool isControl) override { asked.emplace_back(id, isControl); }
  std::vector<std::pair<unsigned long, bool>> asked;
};
}  // namespace

TEST_F(Dialog, TheHelpContextIsItem10AsANumberOrASymbolName) {
  auto doc = BoundDocument();
  HelpDialog dlg(doc.get(), nullptr, "PLAIN_DLG", nullptr, module.get());
  ASSERT_TRUE(dlg.Create());
  struct Case {
    const char* text;
    int context;
  } cases[] = {{"4521", 4521}, {"AMOUNT", 100}, {"NOSUCH", 0}, {"", 0}};
  for (const Case& c : cases) {
    SetWindowTextA(dlg.GetDlgItem(10), c.text);
    EXPECT_EQ(dlg.GetHelpContext(), c.context) << c.text;
  }
  SetWindowTextA(dlg.GetDlgItem(10), "4521");
  dlg.SendMessage(WM_COMMAND, IDHELP, 0);
  EXPECT_EQ(dlg.asked, (std::vector<std::pair<unsigned long, bool>>{{4521, false}}));
  HelpDialog bound(doc.get(), nullptr, "BOUND_DLG", nullptr, module.get());
  ASSERT_TRUE(bound.Create());
  EXPECT_EQ(bound.GetHelpContext(), 0);  // no item 10
  RECT r;
  GetWindowRect(bound.GetDlgItem(101), &r);
  // Two pixels inside the corner is a point within the control. GetWindowRect works in screen
  // coordinates, so the point is converted to the dialog's client area before it is passed on.
  POINT p{r.left + 2, r.top + 2};
  ScreenToClient(bound.HWindow, &p);
  bound.ContextHelpAt(p.x, p.y);  // a bound control: help on its symbol
  GetWindowRect(bound.GetDlgItem(102), &r);
  p = {r.left + 2, r.top + 2};
  ScreenToClient(bound.HWindow, &p);
  bound.ContextHelpAt(p.x, p.y);  // an unbound one: nothing
  // The single entry shows that the request over 102 was dropped and did not fall back to help for
  // the whole dialog.
  EXPECT_EQ(bound.asked, (std::vector<std::pair<unsigned long, bool>>{{101, true}}));
}
