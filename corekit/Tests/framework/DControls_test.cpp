/*
 * Opens a dialog whose controls are bound to a small document and checks how they show, store and
 * report values, and how the caption's help button works. The fixture loads type codes and makes
 * the document, a test may poke values into it, and Open then creates the dialog. Tests drive the
 * controls with window messages and run the message loop where work is posted, then read back the
 * document, the control or the changes and help requests that CountingDialog noted. Drawing is
 * checked by grabbing the dialog's Qt widget and comparing pixels.
 */
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ClipBuffer.h"
#include "DCaptionHelp.h"
#include "DControls.h"
#include "DLocale.h"
#include "DSymTable.h"
#include "TestControls.h"
#include "report/ItemFixtures.h"

namespace {

// PLAN codes 1-3 valid unless told; BIG codes 1-40.
class CodeValidator : public DValidator {
 public:
  bool IsTypecodeValid(DContext&, int code) override { return code != invalidCode; }
  // No loaded code is -1, so at the start the validator accepts them all.
  int invalidCode = -1;
};

// Records what the controls report. Changes and clicks are noted for the tests to count, and help
// requests stop here without reaching the base class.
class CountingDialog : public DDialog {
 public:
  CountingDialog(DDocument* doc, DValidator* v, TModule* module) : DDialog(doc, nullptr, "CONTROLS_DLG", v, module) {}
  void ControlChange(DDialogContext& c) override {
    // The id is noted before the base class runs, so changes that its handling sets off come later
    // in the list.
    changes.push_back(c.GetId());
    DDialog::ControlChange(c);
  }
  void HelpContext(unsigned long id, bool isControl) override { helps.push_back({id, isControl}); }
  std::vector<std::pair<unsigned long, bool>> helps;
  bool BnClicked(DDialogContext& c) override {
    ++clicks;
    // The answer decides whether the push button reports a change: true just for button 144, and
    // then only when a test asks for it.
    return clicksChange && c.GetId() == 144;
  }
  std::vector<int> changes;
  int clicks = 0;
  bool clicksChange = false;
};

// Fixture for the dialog tests. Poke values before Open if the controls are to start with them;
// after Open, poking alone changes the document and not what is shown.
class BoundControls : public DialogTest {
 protected:
  BoundControls() {
    RegisterDialogControls();
    // Registered after the framework's controls, which have a creator for code 15 too.
    RegisterControl(15, [](DDialogContext& c) -> TWindow* { return new DComboBox(c); });
    std::string big = "#define BIGSET\n";
    // Forty codes, so that a selection of them all goes beyond 36 entries.
    for (int i = 1; i <= 40; ++i) big += "BIG" + std::to_string(i) + " " + std::to_string(i) + " \"Code " + std::to_string(i) + "\"\n";
    // Each plan has an English and a French text; the French one appears under the French locale.
    // The accented letter is the single byte E8, and its escape ends before the r, which is no
    // hexadecimal digit.
    dir.Write("TEST.TCC",
              "#define PLANS\nPLAN_TERM 1 \"Term\" \"Temporaire\"\nPLAN_WHOLE 2 \"Whole life\" \"Vie enti\xE8re\"\n"
              "PLAN_UL 3 \"Universal\" \"Universelle\"\n#end\n" + big + "#end\n");
    EXPECT_EQ(LoadTypeDataBase((dir.Path() + "/TEST.TCC").c_str()), 1);
    // The quoted descriptions carry the links between controls. "CHOSEN 3" makes YEARLY store 3 in
    // symbol 134, "NOSUCH 2" names no symbol and so links nothing, and "PLANS AMOUNT" gives combo
    // box 145 its code set and its edit field 146.
    doc = MakeDocument(
        "SMOKER 130 CHECKBOX\nMONTHLY 131 RADIO \"CHOSEN 1\"\nQUARTERLY 132 RADIO \"CHOSEN 2\"\n"
        "YEARLY 133 RADIO \"CHOSEN 3\"\nCHOSEN 134 INTEGER\nJOINT 137 RADIO\nODD 138 RADIO \"NOSUCH 2\"\n"
        "PLAN 135 CODELIST \"PLANS. Plan\"\nMANY 142 CODELIST \"BIGSET. Many\"\nPLANC 136 CODECOMBO \"PLANS. Plan\"\n"
        "NAME 139 STRING\nSHOWN 140 STATIC\nLABEL 141 LABEL\nPICTURE 143 PICTURE\nRECALC 144 BUTTON\n"
        "KIND 145 CODEEDITCOMBO \"PLANS AMOUNT\"\nAMOUNT 146 INTEGER");
  }
  ~BoundControls() override {
    // The dialog holds a bare pointer to the document, so it goes first. The type codes are
    // cleared after both, and the test controls are registered again at the end.
    dialog.reset();
    doc.reset();
    ClearTypeDatabase();
    RegisterTestControls();
  }
  void Open() {
    dialog = std::make_unique<CountingDialog>(doc.get(), &validator, module.get());
    // A failed assertion leaves just this helper, not the calling test, which goes on with a
    // dialog that has no window.
    ASSERT_TRUE(dialog->Create());
    Pump();
    // Setup may store defaults and report them, as the radio group does. Clearing the list makes
    // tests count from a settled dialog.
    dialog->changes.clear();
  }
  // Gives null both for an id without a context and for a control of another class, so a non-null
  // result also proves the class.
  template <class C>
  C* Control(int id) {
    DDialogContext* c = dialog->GetContext(id);
    return c ? dynamic_cast<C*>(c->GetControlObject()) : nullptr;
  }
  HWND Item(int id) { return GetDlgItem(dialog->HWindow, id); }
  static TRect InParentRect(HWND w) {
    RECT r;
    GetWindowRect(w, &r);
    // A rectangle is two points, hence the count of 2; the null source window means screen
    // coordinates.
    MapWindowPoints(nullptr, GetParent(w), reinterpret_cast<POINT*>(&r), 2);
    return TRect(r.left, r.top, r.right, r.bottom);
  }
  // Sends the notification a control would send after the user's action. Tests need it after
  // SetSelIndex, because a selection set by program does not notify the parent.
  void Notify(int id, UINT code) {
    SendMessageA(dialog->HWindow, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(Item(id)));
  }
  std::string EntryText(HWND list, int i, bool combo = false) {
    // Entries must fit in 255 characters. The empty start value is what comes back if the index
    // does not exist.
    char text[256] = "";
    SendMessageA(list, combo ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    return text;
  }

  // The face of the test dialog (its top-level widget, by its title).
  static QWidget* DialogFace() {
    // Hidden windows are passed over, so a test has to show the dialog before it uses Shot or
    // Click. Otherwise Shot gives a null image and Click does nothing.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->windowTitle() == "Bound controls") return w;
    return nullptr;
  }
  static QImage Shot(const char* name) {
    // Waiting messages run first, so the picture shows the state after pending paints and posted
    // work.
    Pump();
    QWidget* face = DialogFace();
    if (!face) return QImage();
    QImage shot = face->grab().toImage();
    QDir().mkpath(QStringLiteral(PLN_SHOTS_DIR));
    shot.save(QStringLiteral(PLN_SHOTS_DIR "/") + QString::fromLatin1(name));
    return shot;
  }
  // A left click on the dialog's face at a point of the face, as the desktop delivers it.
  static void Click(QPoint at) {
    QWidget* face = DialogFace();
    if (!face) return;
    QPoint global = face->mapToGlobal(at);
    // The press lists the left button as held and the release lists none, since Qt gives the state
    // after the event. sendEvent delivers both at once; Pump then runs whatever they posted.
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(face, &press);
    QApplication::sendEvent(face, &release);
    Pump();
  }
  // Drops the alpha byte: 0xFFC800C8 becomes 0xC800C8. Expected colours must be masked in the same
  // way, because qRgb sets alpha to 255.
  static QRgb Pixel(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

  // Members are destroyed in reverse order, so the validator and the document outlive the dialog
  // that points to them.
  CodeValidator validator;
  std::unique_ptr<TestDocument> doc;
  std::unique_ptr<CountingDialog> dialog;
};

using CaptionHelp = BoundControls;

}  // namespace

// Loading the framework is enough: no caller registers the controls (ctest runs each test in a process of its own).
TEST(ControlFactory, TheFrameworksControlsAreThereWhenTheLibraryLoads) {
  for (int code : {10, 102, 103, 104, 113, 116, 117, 121, 125, 15, 16, 17, 18, 19, 20, 108, 124, 122, 129, 146, 127})
    EXPECT_NE(GetDDialogControlManager()->Creator(code), nullptr) << code;
  // A code without a registered creator gives null, not some default control.
  EXPECT_EQ(GetDDialogControlManager()->Creator(11), nullptr);
}

TEST_F(BoundControls, TheFactoryMakesEachControlByItsTypeCode) {
  Open();
  EXPECT_NE(Control<DCheckBox>(130), nullptr);
  EXPECT_NE(Control<DRadioButton>(131), nullptr);
  EXPECT_NE(Control<DTypecodeListBox>(135), nullptr);
  EXPECT_NE(Control<DTypecodeComboBox>(136), nullptr);
  EXPECT_NE(Control<DStatic>(140), nullptr);
  EXPECT_NE(Control<DStatic>(141), nullptr);
  EXPECT_NE(Control<DPicture>(143), nullptr);
  EXPECT_NE(Control<DPushButton>(144), nullptr);
}

TEST_F(BoundControls, ACheckBoxClickStoresOnceAndShowingReportsNothing) {
  doc->PokeInt(130, 1);
  Open();
  EXPECT_EQ(SendMessageA(Item(130), BM_GETCHECK, 0, 0), BST_CHECKED);
  SendMessageA(Item(130), BM_CLICK, 0, 0);
  Pump();
  EXPECT_EQ(doc->PeekInt(130), 0);
  EXPECT_EQ(dialog->changes, std::vector<int>{130});
  // Showing a value must not count as a change by the user, so the list still has the one entry
  // from the click.
  EXPECT_TRUE(dialog->TransferToControl(130));
  EXPECT_EQ(dialog->changes, std::vector<int>{130});
  // Cancel puts back the value the dialog opened with.
  dialog->RestoreAllData();
  EXPECT_EQ(doc->PeekInt(130), 1);
}

TEST_F(BoundControls, TheRadioLinkAndTheGroupsDefault) {
  doc->PokeInt(134, 7);  // no button stands for 7
  Open();
  // Setup checked the first button, which stored itself and its value in the link.
  EXPECT_EQ(doc->PeekInt(131), 1);
  EXPECT_EQ(doc->PeekInt(134), 1);
  // Button 133 stands for 3, so the link gets 3, its own symbol 1, and the button checked before
  // is stored as 0.
  SendMessageA(Item(133), BM_CLICK, 0, 0);
  Pump();
  EXPECT_EQ(doc->PeekInt(134), 3);
  EXPECT_EQ(doc->PeekInt(133), 1);
  EXPECT_EQ(doc->PeekInt(131), 0);
  EXPECT_EQ(Control<DRadioButton>(133)->GetLinkSymbol(), 134);
  EXPECT_EQ(Control<DRadioButton>(137)->GetLinkSymbol(), 0);  // no description
  EXPECT_EQ(Control<DRadioButton>(138)->GetLinkSymbol(), 0);  // its first word names no symbol
  // An unlinked button stores only itself.
  int chosen = doc->PeekInt(134);
  // Unchecking is stored at once in the button's own symbol; the link keeps the 3 chosen above.
  SendMessageA(Item(137), BM_SETCHECK, BST_UNCHECKED, 0);
  EXPECT_EQ(doc->PeekInt(137), 0);
  EXPECT_EQ(doc->PeekInt(134), chosen);
}

TEST_F(BoundControls, APushButtonReportsAChangeOnlyWhenTheDialogSaysSo) {
  Open();
  // The dialog's BnClicked is asked each time. While it answers false the click is counted but no
  // change is reported.
  Notify(144, BN_CLICKED);
  EXPECT_EQ(dialog->clicks, 1);
  EXPECT_TRUE(dialog->changes.empty());
  dialog->clicksChange = true;
  Notify(144, BN_CLICKED);
  EXPECT_EQ(dialog->changes, std::vector<int>{144});
}

TEST_F(BoundControls, ATypeCodeListIsRebuiltExactlyWhenTheValidCodesChange) {
  doc->PokeInt(135, 2);
  Open();
  auto* list = Control<DTypecodeListBox>(135);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetCount(), 3);
  EXPECT_EQ(EntryText(Item(135), 1), "Whole life");
  EXPECT_EQ(list->GetSelIndex(), 1);
  EXPECT_FALSE(list->ShouldRefill());
  validator.invalidCode = 1;
  EXPECT_TRUE(list->ShouldRefill());
  // This message does the rebuilding; ShouldRefill merely compares. With code 1 left out, codes 2
  // and 3 remain, so stored code 2 moves from index 1 to index 0.
  SendMessageA(Item(135), WMU_MANIPULATE, 0, 0);
  EXPECT_EQ(list->GetCount(), 2);
  EXPECT_EQ(list->GetSelIndex(), 0);  // the stored code shown again
  EXPECT_FALSE(list->ShouldRefill());
  // A stored code that is no longer valid shows no selection, and storing without one stores nothing.
  validator.invalidCode = 2;
  SendMessageA(Item(135), WMU_MANIPULATE, 0, 0);
  EXPECT_EQ(list->GetSelIndex(), -1);
  // With nothing selected there is no code to store. The document must keep 2, or a code that is
  // invalid for a while would be lost.
  SendMessageA(Item(135), WMU_TRANSFERFROM, 0, 0);
  EXPECT_EQ(doc->PeekInt(135), 2);
  // A hot list stores on selection.
  list->SetSelIndex(1);
  Notify(135, LBN_SELCHANGE);
  EXPECT_EQ(doc->PeekInt(135), 3);
}

TEST_F(BoundControls, MultipleSelectionsGoThroughAClipBufferAndAreDeletedWhole) {
  Open();
  auto* many = Control<DTypecodeListBox>(142);
  ASSERT_NE(many, nullptr);
  ASSERT_EQ(many->GetCount(), 40);
  ASSERT_TRUE(many->IsMultipleSelection());
  many->SetSel(3, true);
  many->SetSel(7, true);
  DBinaryClipBuffer buffer(1, 1);
  EXPECT_TRUE(many->GetSelectedData(buffer));
  many->SetSelection(-1);
  EXPECT_EQ(many->GetSelCount(), 0);
  SendMessageA(Item(142), WMU_MANIPULATE, 0, 0);
  // The buffer was just written; it is set back to its start before the entries are read from it.
  buffer.Reset();
  EXPECT_TRUE(many->SetSelectedData(buffer));
  EXPECT_EQ(many->GetSelCount(), 2);
  EXPECT_TRUE(many->GetSel(3));
  EXPECT_TRUE(many->GetSel(7));
  // The caret goes to the first restored entry, 3, not to the last.
  EXPECT_EQ(many->GetCaretIndex(), 3);
  // Every selected entry goes, not only the first 36.
  SendMessageA(Item(142), LB_SELITEMRANGE, TRUE, MAKELPARAM(0, 39));
  // The answer tells whether something was deleted and is not a count: 1 for forty entries, 0 for
  // none.
  EXPECT_EQ(many->DeleteSelections(), 1);
  EXPECT_EQ(many->GetCount(), 0);
  EXPECT_EQ(many->DeleteSelections(), 0);
}

TEST_F(BoundControls, MovingEntriesKeepsTheirValuesAndTabStopsAreInDialogUnits) {
  Open();
  auto* list = Control<DTypecodeListBox>(135);
  list->SetSelIndex(0);
  list->MoveUp();  // the first entry stays
  EXPECT_EQ(list->GetItemData(0), 1);
  // The order of codes goes from 1, 2, 3 to 2, 1, 3. Text, code and caret must move together, or
  // the entry would store the wrong code.
  list->MoveDown();
  EXPECT_EQ(list->GetItemData(1), 1);
  EXPECT_EQ(EntryText(Item(135), 1), "Term");
  EXPECT_EQ(list->GetCaretIndex(), 1);
  list->SetSelIndex(2);
  list->MoveDown();  // the last entry stays
  EXPECT_EQ(list->GetItemData(2), 3);
  int stops[] = {16, 40};
  SendMessageA(Item(135), LB_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(stops));
  int unit = LOWORD(GetDialogBaseUnits());
  // A horizontal dialog unit is a quarter of the base unit: with a base unit of 8, stops 16 and 40
  // become 32 and 80 pixels.
  EXPECT_EQ(list->GetTabStops(), (std::vector<int>{16 * unit / 4, 40 * unit / 4}));
  // Display mode 2 ignores tab stops.
  SendMessageA(Item(135), WMU_SETPATTERN, 0, 2);
  SendMessageA(Item(135), LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(stops));
  // The single stop sent in mode 2 was ignored, so the two earlier ones are still there.
  EXPECT_EQ(list->GetTabStops().size(), 2u);
}

TEST_F(BoundControls, DisplayModesGreyOrLeaveOutInvalidCodes) {
  validator.invalidCode = 2;
  Open();
  auto* combo = Control<DTypecodeComboBox>(136);
  ASSERT_EQ(combo->GetDisplayMode(), 4);
  ASSERT_EQ(combo->GetCount(), 3);
  // In mode 4 the combo box keeps an invalid code, marked by a last byte FF that has it drawn
  // grey.
  EXPECT_EQ(EntryText(Item(136), 1, true), "Whole life\xFF");
  EXPECT_FALSE(combo->ShouldRefill());
  SendMessageA(Item(136), WMU_SETPATTERN, 0, 2);
  // A new display mode makes the old contents stale, but they stay until the next WMU_MANIPULATE.
  // Mode 2 then leaves code 2 out: two entries, and a search for it gives -1.
  EXPECT_TRUE(combo->ShouldRefill());
  SendMessageA(Item(136), WMU_MANIPULATE, 0, 0);
  EXPECT_EQ(combo->GetCount(), 2);
  EXPECT_EQ(combo->FindItemData(2), -1);
  EXPECT_FALSE(combo->ShouldRefill());
}

TEST_F(BoundControls, UnderAFrenchLocaleTheListsAreNotRebuiltAtEveryPass) {
  DLocale* locale = GetDLocale();
  // The tests share this locale object, so it is copied here and put back at the end.
  DLocale saved(*locale);
  ASSERT_EQ(locale->Load(4), 1) << "no French locale";
  Open();
  auto* combo = Control<DTypecodeComboBox>(136);
  EXPECT_EQ(EntryText(Item(136), 1, true), "Vie enti\xE8re");
  // The check must compare with the language the list was filled in. If it did not, French texts
  // would look changed and the list would be rebuilt again and again.
  EXPECT_FALSE(combo->ShouldRefill());
  *locale = saved;
  EXPECT_TRUE(combo->ShouldRefill());  // the language changed
}

TEST_F(BoundControls, AHotComboPostsItsTransferAndAColdOneStoresOnConfirmation) {
  doc->PokeInt(136, 1);
  Open();
  auto* combo = Control<DTypecodeComboBox>(136);
  combo->SetSelIndex(2);
  // A hot combo box posts its transfer, so the document still holds 1 until the message loop runs.
  Notify(136, CBN_SELCHANGE);
  EXPECT_EQ(doc->PeekInt(136), 1);  // posted, not yet run
  Pump();
  EXPECT_EQ(doc->PeekInt(136), 3);
  // Makes the combo box cold. A new selection and even the loss of the focus then store nothing;
  // CBN_SELENDOK, the user's confirmation, stores code 2.
  combo->WMUSetStyle(0, 0);
  combo->SetSelIndex(1);
  Notify(136, CBN_SELCHANGE);
  Pump();
  SendMessageA(Item(136), WM_KILLFOCUS, 0, 0);
  EXPECT_EQ(doc->PeekInt(136), 3);
  Notify(136, CBN_SELENDOK);
  EXPECT_EQ(doc->PeekInt(136), 2);
}

TEST_F(BoundControls, ATextComboSelectsOnlyTheEntryEqualToTheStoredText) {
  Open();
  auto* combo = Control<DComboBox>(139);
  ASSERT_NE(combo, nullptr);
  // The order matters: "Abc" stands before "Ab", so a search by prefix for "Ab" would stop at
  // index 0. The cases also ask for "ab" and "A", which a search ignoring case or taking prefixes
  // would find. Neither selects an entry, but the text is shown as stored.
  combo->AddString("Abc");
  combo->AddString("Ab");
  combo->AddString("Abcd");
  struct Case {
    const char* stored;
    int selected;
    const char* text;
  } cases[] = {{"Ab", 1, "Ab"}, {"Abc", 0, "Abc"}, {"ab", -1, "ab"}, {"A", -1, "A"}, {"Abcd", 2, "Abcd"}};
  for (const Case& c : cases) {
    doc->PokeString(139, c.stored);
    EXPECT_TRUE(dialog->TransferToControl(139));
    EXPECT_EQ(combo->GetSelIndex(), c.selected) << c.stored;
    EXPECT_EQ(Text(Item(139)), c.text);
    // Closing stores exactly what is shown: nothing changes.
    dialog->changes.clear();
    // Storing unchanged text must leave the document as it was and report no change.
    SendMessageA(Item(139), WMU_TRANSFERFROM, 0, 0);
    EXPECT_EQ(doc->PeekString(139), c.stored);
    EXPECT_TRUE(dialog->changes.empty());
  }
  SetWindowTextA(Item(139), "AB");  // a change of case is a change
  SendMessageA(Item(139), WMU_TRANSFERFROM, 0, 0);
  EXPECT_EQ(doc->PeekString(139), "AB");
  EXPECT_EQ(dialog->changes, std::vector<int>{139});
}

TEST_F(BoundControls, StaticsShowOrKeepTheirText) {
  doc->PokeInt(140, 42);
  doc->PokeString(141, "Not shown");
  Open();
  EXPECT_EQ(Text(Item(140)), "42");
  // A label keeps the template's text whatever its symbol holds, while a static shows its value,
  // here 42 as text.
  EXPECT_EQ(Text(Item(141)), "Keep me");
  doc->PokeInt(140, 7);
  dialog->TransferAllToControls();
  EXPECT_EQ(Text(Item(140)), "7");
  EXPECT_EQ(Text(Item(141)), "Keep me");
  EXPECT_FALSE(dialog->TransferToControl(143));  // a picture answers no transfer
}

TEST_F(BoundControls, APictureIsReadAgainOnlyWhenItsTextChanges) {
  Open();
  dialog->ShowWindow(SW_SHOW);
  auto* picture = Control<DPicture>(143);
  ASSERT_NE(picture, nullptr);
  // The layer's static faces paint themselves: the picture's paint is asked for directly.
  auto paint = [&] { SendMessageA(Item(143), WM_PAINT, 0, 0); };
  // The control's window text names the image, so setting it is how a picture is chosen.
  dialog->SetItemText(143, "HELPBTN.BMP");
  paint();
  ASSERT_NE(picture->GetBitmap(), nullptr);
  const DBitmapRect* first = picture->GetBitmap();
  EXPECT_EQ(picture->GetFileName(), "HELPBTN.BMP");
  paint();
  // The same pointer shows that the second paint used the loaded bitmap again.
  EXPECT_EQ(picture->GetBitmap(), first);
  dialog->SetItemText(143, "OTHER.BMP");
  paint();
  EXPECT_EQ(picture->GetFileName(), "OTHER.BMP");
}


TEST_F(BoundControls, APictureShowsItsBitmapInTheDialog) {
  ImageContainer images({{"PLUM.BMP", BitmapFile(8, 8, RGB(200, 0, 200))}});
  Open();
  dialog->ShowWindow(SW_SHOW);
  dialog->SetItemText(143, "PLUM.BMP");
  TRect r = InParentRect(Item(143));
  QImage shot = Shot("picture_dialog.png");
  ASSERT_FALSE(shot.isNull());
  // The face is the client area: the bitmap fills the control's rectangle, stretched.
  EXPECT_EQ(Pixel(shot, r.left + 1, r.top + 1), qRgb(200, 0, 200) & 0xFFFFFF);
  EXPECT_EQ(Pixel(shot, r.right - 2, r.bottom - 2), qRgb(200, 0, 200) & 0xFFFFFF);
  EXPECT_NE(Pixel(shot, r.right + 2, r.top + 1), qRgb(200, 0, 200) & 0xFFFFFF);
  // Its text names the picture: nothing of it is drawn as text.
  EXPECT_EQ(Control<DPicture>(143)->GetFileName(), "PLUM.BMP");
}

TEST_F(CaptionHelp, TheButtonShowsInTheCaptionAndAClickOnItEntersHelpMode) {
  ImageContainer images({{"HELPBTN.BMP", BitmapFile(16, 14, RGB(0, 128, 255))}});
  Open();
  dialog->ShowWindow(SW_SHOW);
  dialog->UseHelpBtn(true);
  TRect button;
  dialog->GetHelpBtnRect(button);
  QImage shot = Shot("caption_help.png");
  ASSERT_FALSE(shot.isNull());
  // The layer draws this dialog's frame: the face is the window, in window coordinates.
  RECT w;
  GetWindowRect(dialog->HWindow, &w);
  ASSERT_EQ(shot.width(), w.right - w.left);
  // The button's rectangle is in window coordinates and the image covers the whole window, so both
  // can be used together without an offset.
  QPoint centre((button.left + button.right) / 2, (button.top + button.bottom) / 2);
  EXPECT_EQ(Pixel(shot, centre.x(), centre.y()), qRgb(0, 128, 255) & 0xFFFFFF);
  EXPECT_EQ(Pixel(shot, button.left + 1, button.top + 1), qRgb(0, 128, 255) & 0xFFFFFF);
  DWORD caption = GetSysColor(COLOR_ACTIVECAPTION);
  // Thirty pixels left of the button there is plain caption colour, so the button has not been
  // drawn across the caption.
  EXPECT_EQ(Pixel(shot, button.left - 30, centre.y()), qRgb(GetRValue(caption), GetGValue(caption), GetBValue(caption)) & 0xFFFFFF);
  EXPECT_EQ(DialogFace()->geometry(), QRect(w.left, w.top, w.right - w.left, w.bottom - w.top));

  Click(centre);
  EXPECT_TRUE(dialog->GetCaptionHelp().IsHelpMode());
  EXPECT_EQ(GetCapture(), dialog->HWindow);
  // Repainted (deactivated and back) the caption still shows the button.
  SendMessageA(dialog->HWindow, WM_NCACTIVATE, FALSE, 0);
  SendMessageA(dialog->HWindow, WM_NCACTIVATE, TRUE, 0);
  shot = Shot("caption_help_again.png");
  EXPECT_EQ(Pixel(shot, centre.x(), centre.y()), qRgb(0, 128, 255) & 0xFFFFFF);
  // The second click, taken by the capture, leaves help mode asking nothing.
  Click(centre);
  EXPECT_FALSE(dialog->GetCaptionHelp().IsHelpMode());
  EXPECT_TRUE(dialog->helps.empty());
  // Off, the caption is drawn again without the button.
  dialog->UseHelpBtn(false);
  shot = Shot("caption_help_off.png");
  EXPECT_NE(Pixel(shot, centre.x(), centre.y()), qRgb(0, 128, 255) & 0xFFFFFF);
}

// Worked out for a window 300 wide. Without boxes the right edge is 300 - 3 - 2 = 295, and a width
// of 18 puts the left edge at 277. Each minimize or maximize box moves the button left by its
// width and 1: one box gives 258, two give 239. A width of 26 is cut to 24, so the left edge is
// 271.
TEST(CaptionHelpButton, ItsRectangleComesFromTheMetricsAndStandsLeftOfTheBoxes) {
  struct Case {
    long style;
    int cxSize, cySize;
    TRect expected;
  } cases[] = {
      {WS_CAPTION, 18, 18, TRect(277, 3, 295, 21)},
      {WS_CAPTION | WS_MINIMIZEBOX, 18, 18, TRect(258, 3, 276, 21)},
      {WS_CAPTION | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 18, 18, TRect(239, 3, 257, 21)},
      {WS_CAPTION, 26, 20, TRect(271, 3, 295, 23)},  // wider than 24: 2 narrower
      {WS_CAPTION | WS_MAXIMIZEBOX, 24, 18, TRect(246, 3, 270, 21)},
  };
  for (const Case& c : cases) {
    TRect r = DCaptionHelp::HelpButtonRect(300, c.style, 3, 3, c.cxSize, c.cySize);
    EXPECT_EQ(std::vector<int>({r.left, r.top, r.right, r.bottom}),
              std::vector<int>({c.expected.left, c.expected.top, c.expected.right, c.expected.bottom}))
        << c.style << " " << c.cxSize;
  }
}

TEST_F(CaptionHelp, TheHelpContextIsTheTemplatesItemTen) {
  Open();
  struct Case {
    const char* text;
    // Item 10 may hold a number, used as it is, or a symbol's name, which gives that symbol's id:
    // SMOKER is 130. An unknown name or an empty text gives 0.
    int context;
  } cases[] = {{"4711", 4711}, {"SMOKER", 130}, {"NOSUCH", 0}, {"", 0}};
  for (const Case& c : cases) {
    SetWindowTextA(Item(10), c.text);
    EXPECT_EQ(dialog->GetHelpContext(), c.context) << c.text;
  }
  SetWindowTextA(Item(10), "4711");
  SendMessageA(dialog->HWindow, WM_COMMAND, IDHELP, 0);
  ASSERT_EQ(dialog->helps.size(), 1u);
  // Help asked for by the dialog's command carries its context number, with false because it is
  // not about a single control.
  EXPECT_EQ(dialog->helps[0], std::make_pair(4711ul, false));
  DDialog plain(doc.get(), nullptr, "HOTKEY_DLG", nullptr, module.get());
  ASSERT_TRUE(plain.Create());
  EXPECT_EQ(plain.GetHelpContext(), 0);  // no item 10
}

TEST_F(CaptionHelp, TheButtonEntersAndLeavesHelpModeAndAClickAsksForTheControlsSymbol) {
  Open();
  dialog->ShowWindow(SW_SHOW);
  dialog->UseHelpBtn(true);
  TRect button;
  dialog->GetHelpBtnRect(button);
  RECT w;
  GetWindowRect(dialog->HWindow, &w);
  // WM_NCLBUTTONDOWN carries screen coordinates, so the window's origin is added to the button's
  // rectangle.
  LPARAM onButton = MAKELPARAM(w.left + (button.left + button.right) / 2, w.top + (button.top + button.bottom) / 2);
  SendMessageA(dialog->HWindow, WM_NCLBUTTONDOWN, HTCAPTION, onButton);
  EXPECT_TRUE(dialog->GetCaptionHelp().IsHelpMode());
  EXPECT_EQ(GetCapture(), dialog->HWindow);
  EXPECT_EQ(GetCursor(), dialog->GetCaptionHelp().HelpCursor());
  // A second click on the button leaves help mode, gives up the capture and asks for no help.
  SendMessageA(dialog->HWindow, WM_NCLBUTTONDOWN, HTCAPTION, onButton);
  EXPECT_FALSE(dialog->GetCaptionHelp().IsHelpMode());
  EXPECT_NE(GetCapture(), dialog->HWindow);
  EXPECT_TRUE(dialog->helps.empty());
  // A click on a bound control asks help for its symbol.
  auto clientCentre = [&](int id) {
    RECT r;
    GetWindowRect(Item(id), &r);
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    // WM_LBUTTONDOWN carries client coordinates, unlike the caption message above.
    ScreenToClient(dialog->HWindow, &p);
    return MAKELPARAM(p.x, p.y);
  };
  SendMessageA(dialog->HWindow, WM_NCLBUTTONDOWN, HTCAPTION, onButton);
  // One click ends help mode and asks for help on the control under it: symbol 130, with true for
  // a control.
  SendMessageA(dialog->HWindow, WM_LBUTTONDOWN, MK_LBUTTON, clientCentre(130));
  EXPECT_FALSE(dialog->GetCaptionHelp().IsHelpMode());
  ASSERT_EQ(dialog->helps.size(), 1u);
  EXPECT_EQ(dialog->helps[0], std::make_pair(130ul, true));
  // An unbound control asks nothing.
  SendMessageA(dialog->HWindow, WM_NCLBUTTONDOWN, HTCAPTION, onButton);
  // The OK button has no symbol, so the count stays at 1.
  SendMessageA(dialog->HWindow, WM_LBUTTONDOWN, MK_LBUTTON, clientCentre(IDOK));
  EXPECT_EQ(dialog->helps.size(), 1u);
  // Without the button a caption click is only the frame's.
  dialog->UseHelpBtn(false);
  SendMessageA(dialog->HWindow, WM_NCLBUTTONDOWN, HTCAPTION, onButton);
  EXPECT_FALSE(dialog->GetCaptionHelp().IsHelpMode());
  Pump();
}

TEST_F(CaptionHelp, CrossingOutOfTheWindowShowsTheNoHelpCursor) {
  Open();
  dialog->ShowWindow(SW_SHOW);
  dialog->UseHelpBtn(true);
  TRect button;
  dialog->GetHelpBtnRect(button);
  RECT w;
  GetWindowRect(dialog->HWindow, &w);
  SendMessageA(dialog->HWindow, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(w.left + button.left + 1, w.top + button.top + 1));
  ASSERT_TRUE(dialog->GetCaptionHelp().IsHelpMode());
  const DCaptionHelp& help = dialog->GetCaptionHelp();
  SendMessageA(dialog->HWindow, WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
  EXPECT_EQ(GetCursor(), help.HelpCursor());
  // Client coordinates above the client area are negative. With a caption of 18 and a frame of 3
  // this is -22, one pixel above the window.
  SendMessageA(dialog->HWindow, WM_MOUSEMOVE, 0, MAKELPARAM(10, -1 - GetSystemMetrics(SM_CYCAPTION) - GetSystemMetrics(SM_CYDLGFRAME)));
  EXPECT_EQ(GetCursor(), help.NoHelpCursor());
  EXPECT_TRUE(help.IsPointerOutside());
  SendMessageA(dialog->HWindow, WM_MOUSEMOVE, 0, MAKELPARAM(10, -5));  // the caption is inside
  EXPECT_EQ(GetCursor(), help.HelpCursor());
  EXPECT_NE(help.HelpCursor(), help.NoHelpCursor());
  // The framework's own cursors, not the system's.
  EXPECT_NE(help.HelpCursor(), LoadCursorA(nullptr, IDC_HELP));
  EXPECT_NE(help.NoHelpCursor(), LoadCursorA(nullptr, IDC_NO));
  // Taking the button away must end help mode too, or there would be no button left to leave it
  // with.
  dialog->UseHelpBtn(false);
  EXPECT_FALSE(help.IsHelpMode());
}

TEST_F(BoundControls, TheEditOrListComboSwapsInItsEditFieldForTheEditCode) {
  doc->PokeInt(145, 1);
  Open();
  dialog->ShowWindow(SW_SHOW);
  auto* combo = Control<DTypecodeEditComboBox>(145);
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->GetEditFieldId(), 146);
  EXPECT_FALSE(combo->IsEditMode());
  // The transfer answers 0 although code 1 is shown, at index 0; the answer is no sign of failure
  // for this control.
  EXPECT_FALSE(dialog->TransferToControl(145));  // shown, but the transfer replies 0
  EXPECT_EQ(combo->GetSelIndex(), 0);
  EXPECT_EQ(SendMessageA(Item(145), WMU_SETPATTERN, 0, 3), 0);
  // After the pattern message above, choosing code 3, which stands at index 2, brings in the edit
  // field.
  combo->SetSelIndex(2);
  Notify(145, CBN_SELCHANGE);
  Pump();
  EXPECT_EQ(doc->PeekInt(145), 3);
  ASSERT_TRUE(combo->IsEditMode());
  HWND button = combo->GetDropButton()->HWindow;
  EXPECT_EQ(InParentRect(Item(146)), combo->GetEditRect());
  EXPECT_EQ(InParentRect(button), combo->GetButtonRect());
  EXPECT_TRUE(IsWindowVisible(button));
  // Edit field and list take turns: the one not in use is parked at -100, outside the dialog's
  // visible area.
  EXPECT_EQ(InParentRect(Item(145)).left, -100);
  EXPECT_EQ(GetFocus(), Item(146));
  // The drawn drop button: raised face with the black arrow in its middle.
  QImage image;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->windowTitle() == "Bound controls") image = w->grab().toImage();
  ASSERT_FALSE(image.isNull());
  image.save(QString::fromLatin1(PLN_SHOTS_DIR "/framework_editcombo.png"));
  TRect b = combo->GetButtonRect();
  // The image may include the caption, but control rectangles count from the client area. The
  // difference in height is the offset: 320 less 300 moves each y down by 20.
  int top = image.height() - dialog->GetClientRect().Height();
  DWORD faceColour = GetSysColor(COLOR_BTNFACE);
  EXPECT_EQ(image.pixel((b.left + b.right) / 2, top + (b.top + b.bottom) / 2), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(b.left + 4, top + b.top + 4),
            qRgb(GetRValue(faceColour), GetGValue(faceColour), GetBValue(faceColour)));
  // The drop button brings the list back; closing it without a choice returns to the edit field.
  SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
  EXPECT_EQ(InParentRect(Item(145)).left, combo->GetComboRect().left);
  EXPECT_FALSE(IsWindowVisible(button));
  EXPECT_TRUE(combo->IsEditMode());
  Pump();
  // The list closed without a choice, so the edit field returns to its place.
  Notify(145, CBN_CLOSEUP);
  EXPECT_EQ(InParentRect(Item(146)), combo->GetEditRect());
  // The arrow keys in the edit field open the list; other keys are the edit's.
  EXPECT_EQ(SendMessageA(Item(145), WMU_KEYNOTIFY, 'A', 146), 0);
  // The answer tells the edit field whether the key was used: 1 for the down arrow, 0 for a
  // letter, which stays its own.
  EXPECT_EQ(SendMessageA(Item(145), WMU_KEYNOTIFY, VK_DOWN, 146), 1);
  EXPECT_FALSE(combo->IsEditMode());
  EXPECT_EQ(InParentRect(Item(145)).left, combo->GetComboRect().left);
  SendMessageA(Item(145), CB_SHOWDROPDOWN, FALSE, 0);
  // Another code goes back to the list.
  combo->SetSelIndex(2);
  Notify(145, CBN_SELCHANGE);
  ASSERT_TRUE(combo->IsEditMode());
  // Index 0 is code 1, which needs no edit field, so the list comes back and 1 is stored.
  combo->SetSelIndex(0);
  Notify(145, CBN_SELCHANGE);
  Pump();
  EXPECT_FALSE(combo->IsEditMode());
  EXPECT_EQ(InParentRect(Item(146)).left, -100);  // parked (the availability pass may show it there)
  EXPECT_EQ(InParentRect(Item(145)).left, combo->GetComboRect().left);
  EXPECT_EQ(doc->PeekInt(145), 1);
}

// The edit field comes after the combo box in the template: it still reports its arrow keys to the combo box.
TEST_F(BoundControls, AnEditFieldAfterTheComboReportsItsArrowKeys) {
  doc->PokeInt(145, 3);
  Open();
  dialog->ShowWindow(SW_SHOW);
  auto* combo = Control<DTypecodeEditComboBox>(145);
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(SendMessageA(Item(145), WMU_SETPATTERN, 0, 3), 0);
  combo->SetSelIndex(2);
  Notify(145, CBN_SELCHANGE);
  Pump();
  ASSERT_TRUE(combo->IsEditMode());
  // The key goes to the real edit field, not as a WMU_KEYNOTIFY to the combo box. This proves that
  // the field found its combo box although it was created later.
  SendMessageA(Item(146), WM_KEYDOWN, 'A', 1);
  EXPECT_TRUE(combo->IsEditMode());
  SendMessageA(Item(146), WM_KEYDOWN, VK_DOWN, 1);
  EXPECT_FALSE(combo->IsEditMode());
  EXPECT_EQ(SendMessageA(Item(145), CB_GETDROPPEDSTATE, 0, 0), TRUE);
  EXPECT_EQ(InParentRect(Item(145)).left, combo->GetComboRect().left);
  // Closes the list that the arrow key opened, so that it is not left dropped down.
  SendMessageA(Item(145), CB_SHOWDROPDOWN, FALSE, 0);
}

// A disabled drop button draws its arrow in the grey of disabled text; enabled again, black.
TEST_F(BoundControls, ADisabledDropButtonDrawsAGreyArrow) {
  doc->PokeInt(145, 3);
  Open();
  dialog->ShowWindow(SW_SHOW);
  auto* combo = Control<DTypecodeEditComboBox>(145);
  ASSERT_NE(combo, nullptr);
  SendMessageA(Item(145), WMU_SETPATTERN, 0, 3);
  combo->SetSelIndex(2);
  Notify(145, CBN_SELCHANGE);
  Pump();
  ASSERT_TRUE(combo->IsEditMode());
  TRect b = combo->GetButtonRect();
  auto middle = [&] {
    // Takes a new picture at each call, so every comparison sees the button's present state; the
    // saved file is overwritten.
    QImage image = Shot("framework_editcombo_disabled.png");
    int top = image.height() - dialog->GetClientRect().Height();
    return image.pixel((b.left + b.right) / 2, top + (b.top + b.bottom) / 2);
  };
  EXPECT_EQ(middle(), qRgb(0, 0, 0));
  // The combo box alone is disabled; it has to pass this on to its drop button, which is a window
  // of its own.
  EnableWindow(Item(145), FALSE);
  EXPECT_FALSE(IsWindowEnabled(combo->GetDropButton()->HWindow));
  DWORD grey = GetSysColor(COLOR_GRAYTEXT);
  EXPECT_EQ(middle(), qRgb(GetRValue(grey), GetGValue(grey), GetBValue(grey)));
  EnableWindow(Item(145), TRUE);
  EXPECT_EQ(middle(), qRgb(0, 0, 0));
}

TEST_F(BoundControls, AnEntryMarkedWith0xFFIsDrawnGreyWithoutTheMark) {
  Open();
  dialog->ShowWindow(SW_SHOW);
  auto* list = Control<DTypecodeListBox>(135);
  ASSERT_EQ(list->GetDisplayMode(), 4);
  // The index that AddString returns is needed to find the entry's row.
  int marked = list->AddString("Lapsed\xFF");
  Pump();
  QImage image;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->windowTitle() == "Bound controls") image = w->grab().toImage();
  ASSERT_FALSE(image.isNull());
  image.save(QString::fromLatin1(PLN_SHOTS_DIR "/framework_lists.png"));
  int top = image.height() - dialog->GetClientRect().Height();
  TRect at = InParentRect(Item(135));
  RECT row{};
  SendMessageA(Item(135), LB_GETITEMRECT, static_cast<WPARAM>(marked), reinterpret_cast<LPARAM>(&row));
  RECT plain{};
  SendMessageA(Item(135), LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&plain));
  // The darkest pixel of a row: grey text for the marked entry, window text for the others.
  auto darkest = [&](const RECT& r) {
    // Starts at the sum for white, 765, and takes a pixel if it is darker, so the colour of the
    // text wins over its background.
    int best = 255 * 3;
    QRgb found = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) {
        // Item rectangles count from the list, the list's rectangle from the dialog's client area,
        // and the image may start with the caption; the three offsets are added.
        QRgb p = image.pixel(at.left + x, top + at.top + y);
        int sum = qRed(p) + qGreen(p) + qBlue(p);
        if (sum < best) best = sum, found = p;
      }
    return found;
  };
  DWORD grey = GetSysColor(COLOR_GRAYTEXT), text = GetSysColor(COLOR_WINDOWTEXT);
  // A row without height would give the scan no pixels to look at.
  ASSERT_GT(row.bottom, row.top);
  // Text is smoothed: its darkest pixel comes within a few steps of the colour it is drawn in.
  auto near = [](QRgb p, DWORD c) {
    // Each colour part may differ by 16: for a grey of 128, values from 112 to 144 pass.
    return std::abs(qRed(p) - int(GetRValue(c))) <= 16 && std::abs(qGreen(p) - int(GetGValue(c))) <= 16 &&
           std::abs(qBlue(p) - int(GetBValue(c))) <= 16;
  };
  EXPECT_TRUE(near(darkest(row), grey)) << std::hex << darkest(row);
  EXPECT_TRUE(near(darkest(plain), text)) << std::hex << darkest(plain);
  // In display mode 2 the mark is no mark.
  SendMessageA(Item(135), WMU_SETPATTERN, 0, 2);
  EXPECT_EQ(list->GetDisplayMode(), 2);
}
