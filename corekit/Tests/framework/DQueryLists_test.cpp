/*
 * Checks the list boxes and combo boxes that show the records of a set through a template. The
 * fixture fills a set with ten records and makes a document whose values hold the chosen record
 * ids; QueryDialog ties the controls to the set. Choices travel as blobs of long ids: Store() and
 * a WMU_TRANSFERTO bring them into a control, a WMU_TRANSFERFROM and Stored() bring them back.
 * Store() comes before Open() where a test needs a choice from the start.
 */
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ClipBuffer.h"
#include "DMemRecSet.h"
#include "DQueryLists.h"
#include "DRectArray.h"
#include "TestControls.h"

namespace {

// Lists the records of one set (NAME 260, AGE 261) through "~NAME"; record 3 is not accepted.
class QueryDialog : public DDialog {
 public:
  QueryDialog(DDocument* doc, TModule* module, DRecSet* set) : DDialog(doc, nullptr, "QUERY_DLG", nullptr, module), set(set) {}
  // Connects the query controls to the set; other controls pass through untouched. List 181 gets a
  // template with @bold codes and items 22 pixels high, a height that the pixel checks in
  // DrawnItemsShowTheirPages count on.
  void SetupControl(DDialogContext& c) override {
    TWindow* w = c.GetControlObject();
    if (auto* list = dynamic_cast<DQueryListBox*>(w)) {
      list->SetDataSource(set);
      list->SetTemplate(c.GetId() == 181 ? "Name @bold(1)~NAME@bold(0) ~AGE" : "~NAME");
      if (c.GetId() == 181) list->SetItemHeightFixed(22);
    } else if (auto* combo = dynamic_cast<DQueryComboBox*>(w)) {
      combo->SetTemplate("~NAME");
      combo->SetDataSource(set);
    }
  }
  // Ten records with ids 0 to 9 thus give nine items. From record 4 on, an item's index is its id
  // minus 1.
  bool IsDataValid(DDialogContext&, long value) override { return value != 3; }
  int AvailabilityTest(DDialogContext& c) override { return c.GetId() == hiddenId ? 2 : 0; }
  // The id of the control to report as unavailable. 0 matches no control in this dialog, so
  // nothing is hidden.
  int hiddenId = 0;
  // Notes the id first, then lets the base class do its normal work.
  void ControlChange(DDialogContext& c) override {
    changes.push_back(c.GetId());
    DDialog::ControlChange(c);
  }
  // Not owned: the fixture keeps the set and must outlive the dialog with it.
  DRecSet* set;
  std::vector<int> changes;
};

class QueryLists : public DialogTest {
 protected:
  QueryLists() : set(Table("NAME 260 STRING\nAGE 261 INTEGER"), nullptr) {
    RegisterQueryControls();
    doc = MakeDocument(
        "PICKS 180 QUERYLIST\nDRAWN 181 QUERYLIST\nONE 182 QUERYCOMBO\nAGENT 183 QUERYEDITCOMBO \"NOTE agent\"\n"
        "LONE 184 QUERYEDITCOMBO\nNOTE 185 INTEGER");
    // Record k is "Name k" with age 30 + k. As the set starts empty, k is also the record's id,
    // which the tests rely on.
    for (int k = 0; k < 10; ++k) {
      set.Append();
      set.PokeString(260, ("Name " + std::to_string(k)).c_str());
      set.PokeInt(261, 30 + k);
      set.Flush();
    }
  }
  // The dialog goes before the document it was made on. The set is a member and goes after this
  // body, so it is still there while the lists are torn down.
  ~QueryLists() override {
    dialog.reset();
    doc.reset();
  }
  void Store(int id, const std::vector<long>& ids) {
    DBlobClipBuffer blob;
    for (long v : ids) blob.Put(v);
    // Writing leaves the position at the end, so it goes back to the start for the reader.
    blob.SetReadPos(0);
    ASSERT_TRUE(doc->Poke(id, blob));
  }
  // Reads ids until Get() fails; an empty value gives an empty list.
  std::vector<long> Stored(int id) {
    DBlobClipBuffer blob;
    EXPECT_TRUE(doc->Request(id, blob));
    blob.SetReadPos(0);
    std::vector<long> ids;
    long v;
    while (blob.Get(v)) ids.push_back(v);
    return ids;
  }
  void Open() {
    dialog = std::make_unique<QueryDialog>(doc.get(), module.get(), &set);
    ASSERT_TRUE(dialog->Create());
    Pump();
    // Drops whatever was reported while the dialog was being created, so that tests see just the
    // changes they cause.
    dialog->changes.clear();
  }
  template <class C>
  C* Control(int id) {
    return dynamic_cast<C*>(TWindow::GetWindowPtr(dialog->GetDlgItem(id)));
  }
  HWND Item(int id) { return dialog->GetDlgItem(id); }
  // The ids come in list order, not in the order in which they were stored or selected.
  static std::vector<long> Selected(DQueryListBox* list) {
    std::vector<long> ids;
    for (int i = 0; i < list->GetCount(); ++i)
      if (list->GetSel(i)) ids.push_back(static_cast<long>(list->GetItemData(i)));
    return ids;
  }
  static std::string Entry(DQueryListBox* list, int i) {
    char text[64] = "";
    list->GetString(text, i);
    return text;
  }
  // Converts a window's screen rectangle to client coordinates of its parent, the form in which
  // the edit combo gives its own rectangles. The count 2 makes MapWindowPoints treat the RECT as
  // two points.
  static TRect InParentRect(HWND w) {
    RECT r;
    GetWindowRect(w, &r);
    MapWindowPoints(nullptr, GetParent(w), reinterpret_cast<POINT*>(&r), 2);
    return TRect(r.left, r.top, r.right, r.bottom);
  }
  // Sends the notification a control would send its parent. Tests need it because setting a
  // combo's selection from code sends no CBN_SELCHANGE.
  void Notify(int id, UINT code) {
    SendMessageA(dialog->HWindow, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(Item(id)));
  }

  DMemRecSet set;
  std::unique_ptr<TestDocument> doc;
  std::unique_ptr<QueryDialog> dialog;
};

TEST_F(QueryLists, StoredIdsSelectExactlyTheirRecords) {
  Store(180, {7, 9});
  Open();
  auto* list = Control<DQueryListBox>(180);
  ASSERT_NE(list, nullptr);
  EXPECT_FALSE(list->IsDrawn());
  // Every record the dialog accepts, in set order, the item data its id.
  ASSERT_EQ(list->GetCount(), 9);
  EXPECT_EQ(Entry(list, 0), "Name 0");
  // Record 3 is refused, so index 3 holds record 4.
  EXPECT_EQ(Entry(list, 3), "Name 4");
  EXPECT_EQ(list->FindItemData(3), -1);
  EXPECT_EQ(Selected(list), (std::vector<long>{7, 9}));
  // Unchanged: nothing stored, no change reported.
  EXPECT_EQ(SendMessageA(Item(180), WMU_TRANSFERFROM, 0, 0), 1);
  EXPECT_TRUE(dialog->changes.empty());
  EXPECT_EQ(Stored(180), (std::vector<long>{7, 9}));
  // A stored id with no item is passed over.
  Store(180, {42, 7});
  // Loading replaces the selection: 9 was selected before and is not in the new value, so only 7
  // is left.
  EXPECT_EQ(SendMessageA(Item(180), WMU_TRANSFERTO, 0, 0), 1);
  EXPECT_EQ(Selected(list), std::vector<long>{7});
  // Restores the first choice, so that the step below adds exactly one id to it.
  Store(180, {7, 9});
  EXPECT_EQ(SendMessageA(Item(180), WMU_TRANSFERTO, 0, 0), 1);
  // A new choice is stored in list order and reported once.
  list->SetSel(list->FindItemData(1), true);
  EXPECT_EQ(SendMessageA(Item(180), WMU_TRANSFERFROM, 0, 0), 1);
  // Record 1 was chosen last but comes first in the list, and so it is stored first.
  EXPECT_EQ(Stored(180), (std::vector<long>{1, 7, 9}));
  EXPECT_EQ(dialog->changes, std::vector<int>{180});
}

TEST_F(QueryLists, RecordOperationsWorkOnTheSet) {
  Open();
  auto* list = Control<DQueryListBox>(180);
  ASSERT_EQ(list->GetCount(), 9);
  // The first item does not move up, the last not down.
  list->SetSelection(0);
  list->MoveUp();
  EXPECT_EQ(Entry(list, 0), "Name 0");
  list->SetSelection(8);
  list->MoveDown();
  EXPECT_EQ(Entry(list, 8), "Name 9");
  // A move swaps the records in the set and keeps the moved one selected.
  list->SetSelection(1);
  list->MoveDown();
  EXPECT_EQ(Entry(list, 1), "Name 2");
  EXPECT_EQ(Entry(list, 2), "Name 1");
  EXPECT_EQ(Selected(list), std::vector<long>{1});
  // Rewind() stands before the first record, so Skip(2) reaches the second one. After the swap
  // that is record 2.
  set.Rewind();
  set.Skip(2);
  EXPECT_EQ(set.GetIndex(), 2);
  // Re-reading one record changes only its item.
  ASSERT_TRUE(set.Goto(5));
  set.PokeString(260, "Renamed");
  set.Flush();
  EXPECT_EQ(list->ReloadRecord(5), 1);
  // Record 5 is at index 4 because record 3 is not listed.
  EXPECT_EQ(Entry(list, 4), "Renamed");
  EXPECT_EQ(Selected(list), std::vector<long>{1});
  // An unknown id reloads nothing and answers 0.
  EXPECT_EQ(list->ReloadRecord(77), 0);
  // Copying appends a record with the same fields.
  EXPECT_EQ(list->CopySelection(), 1);
  // Ten records and one copy. The copy goes to the end of the set, where GoBottom() finds it.
  EXPECT_EQ(set.GetRecordCount(), 11);
  ASSERT_TRUE(set.GoBottom());
  EXPECT_EQ(set.PeekString(260), "Name 1");
  // Deleting removes the record and its item; the selection follows the query.
  list->Refill();
  // Eleven records less the refused record 3.
  ASSERT_EQ(list->GetCount(), 10);
  list->SetSelection(list->FindItemData(5));
  EXPECT_EQ(list->DeleteSelections(), 1);
  EXPECT_EQ(list->FindItemData(5), -1);
  EXPECT_FALSE(set.ValidRecId(5));
  EXPECT_EQ(list->GetCount(), 9);
}

TEST_F(QueryLists, ASecondDialogOverTheSameTemplateListsAfterTheFirstIsGone) {
  // Each dialog's lists make, run and free their own reports over the one set.
  for (int round = 0; round < 3; ++round) {
    Open();
    for (int id : {180, 181}) {
      auto* list = Control<DQueryListBox>(id);
      ASSERT_NE(list, nullptr) << round;
      list->Refill();
      ASSERT_EQ(list->GetCount(), 9) << round << " " << id;
    }
    EXPECT_EQ(Entry(Control<DQueryListBox>(180), 8), "Name 9");
    EXPECT_EQ(Control<DQueryListBox>(181)->GetPages()->NumPages(), 9);
    // Closes the window while the object still exists; the object goes next, and Pump() then
    // handles what is still queued. Anything left over from one round would show up in the next.
    dialog->Destroy(IDCANCEL);
    dialog.reset();
    Pump();
  }
}

TEST_F(QueryLists, AComboRefillKeepsAStillListedRecord) {
  Store(182, {6});
  Open();
  auto* combo = Control<DQueryComboBox>(182);
  ASSERT_NE(combo, nullptr);
  ASSERT_EQ(combo->GetCount(), 9);
  ASSERT_GE(combo->GetSelIndex(), 0);
  EXPECT_EQ(combo->GetItemData(combo->GetSelIndex()), 6);
  // Reading back an untouched choice must not count as a change.
  EXPECT_EQ(SendMessageA(Item(182), WMU_TRANSFERFROM, 0, 0), 1);
  EXPECT_TRUE(dialog->changes.empty());
  ASSERT_TRUE(set.Goto(2));
  ASSERT_TRUE(set.Delete());
  combo->Refill();
  EXPECT_EQ(combo->GetCount(), 8);
  // The selection follows the record id, not the index: without record 2, record 6 moves from
  // index 5 to index 4.
  EXPECT_EQ(combo->GetItemData(combo->GetSelIndex()), 6);
  ASSERT_TRUE(set.Goto(6));
  ASSERT_TRUE(set.Delete());
  combo->Refill();
  // The chosen record itself is gone, so nothing is selected; the choice does not slide to a
  // neighbour.
  EXPECT_EQ(combo->GetSelIndex(), -1);
  // No choice is no id; a choice stores its one id.
  EXPECT_EQ(SendMessageA(Item(182), WMU_TRANSFERFROM, 0, 0), 1);
  // "No choice" has to be an empty value, because 0 is the id of a real record, as the next choice
  // shows.
  EXPECT_TRUE(Stored(182).empty());
  combo->SetSelIndex(0);
  EXPECT_EQ(SendMessageA(Item(182), WMU_TRANSFERFROM, 0, 0), 1);
  EXPECT_EQ(Stored(182), std::vector<long>{0});
  // A value shorter than one id selects nothing and answers 0.
  Store(182, {});
  EXPECT_EQ(SendMessageA(Item(182), WMU_TRANSFERTO, 0, 0), 0);
  EXPECT_EQ(combo->SetItemHeightFixed(20), 1);
}

// Symbol 184 has no description, so its companion id is 0 and the drop button alone stands in for
// the combo box. Pressing the button swaps the two.
TEST_F(QueryLists, AnEditComboWithoutCompanionShowsOnlyItsButtonUntilPressed) {
  Open();
  auto* combo = Control<DEditQueryComboBox>(184);
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->GetCompanionId(), 0);
  ASSERT_NE(combo->GetDropButton(), nullptr);
  HWND button = combo->GetDropButton()->HWindow;
  EXPECT_TRUE(IsWindowVisible(button));
  EXPECT_EQ(InParentRect(button), combo->GetButtonRect());
  EXPECT_FALSE(IsWindowVisible(Item(184)));
  SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
  EXPECT_FALSE(IsWindowVisible(button));
  EXPECT_TRUE(IsWindowVisible(Item(184)));
  EXPECT_EQ(InParentRect(Item(184)).left, combo->GetComboRect().left);
  Pump();
  EXPECT_EQ(SendMessageA(Item(184), CB_GETDROPPEDSTATE, 0, 0), TRUE);
  SendMessageA(Item(184), CB_SHOWDROPDOWN, FALSE, 0);
  Notify(184, CBN_CLOSEUP);
  Pump();
  // With no companion to bring back, the combo box stays in view after its list closes.
  EXPECT_TRUE(IsWindowVisible(Item(184)));
}

// The description of 183 begins with NOTE, the symbol with id 185, and that control becomes the
// companion. It covers for the combo box until the list is opened.
TEST_F(QueryLists, DownInTheCompanionOpensTheListAndAChoiceBringsItBack) {
  Store(183, {4});
  Open();
  auto* combo = Control<DEditQueryComboBox>(183);
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->GetCompanionId(), 185);
  EXPECT_EQ(combo->IsEditFieldEnabled(), 1);
  EXPECT_EQ(InParentRect(Item(185)), combo->GetCompanionRect());
  EXPECT_TRUE(IsWindowVisible(Item(185)));
  EXPECT_FALSE(IsWindowVisible(Item(183)));
  EXPECT_EQ(combo->GetItemData(combo->GetSelIndex()), 4);
  // An ordinary key stays with the companion; the Down key below opens the list.
  SendMessageA(Item(185), WM_KEYDOWN, 'A', 1);
  EXPECT_EQ(combo->IsEditFieldEnabled(), 1);
  SendMessageA(Item(185), WM_KEYDOWN, VK_DOWN, 1);
  EXPECT_EQ(SendMessageA(Item(183), CB_GETDROPPEDSTATE, 0, 0), TRUE);
  EXPECT_TRUE(IsWindowVisible(Item(183)));
  EXPECT_FALSE(IsWindowVisible(Item(185)));
  EXPECT_EQ(combo->IsEditFieldEnabled(), 0);
  // Choosing an item closes the list: the choice is stored and the companion comes back.
  combo->SetSelIndex(combo->FindItemData(8));
  // The change is announced before the list closes, the order in which a user's choice arrives.
  // Storing the choice and bringing the companion back are checked after both and a Pump().
  Notify(183, CBN_SELCHANGE);
  SendMessageA(Item(183), CB_SHOWDROPDOWN, FALSE, 0);
  Notify(183, CBN_CLOSEUP);
  Pump();
  EXPECT_EQ(Stored(183), std::vector<long>{8});
  // One choice is reported once, under the combo's id and not the companion's.
  EXPECT_EQ(dialog->changes, std::vector<int>{183});
  EXPECT_EQ(combo->IsEditFieldEnabled(), 1);
  EXPECT_TRUE(IsWindowVisible(Item(185)));
  EXPECT_FALSE(IsWindowVisible(Item(183)));
}

// The availability pass that hides the combo box hides its companion and its drop button; available again,
// they come back where they stood.
TEST_F(QueryLists, AnUnavailableEditComboTakesItsStandInsAlong) {
  Store(183, {4});
  Open();
  dialog->ShowWindow(SW_SHOW);
  auto* combo = Control<DEditQueryComboBox>(183);
  ASSERT_NE(combo, nullptr);
  HWND button = combo->GetDropButton()->HWindow;
  ASSERT_TRUE(IsWindowVisible(button));
  ASSERT_TRUE(IsWindowVisible(Item(185)));
  // A control counts as shown only if it also reaches into the parent's client area, so one moved
  // off to the left or top is taken as hidden.
  auto shows = [&](HWND w) {
    TRect r = InParentRect(w);
    return IsWindowVisible(w) && r.right > 0 && r.bottom > 0;
  };
  dialog->hiddenId = 183;
  // Runs the availability pass, in which AvailabilityTest() answers 2 for the control in hiddenId.
  dialog->HideTestAll();
  Pump();
  EXPECT_FALSE(shows(Item(183)));
  EXPECT_FALSE(shows(Item(185)));
  EXPECT_FALSE(shows(button));
  dialog->hiddenId = 0;
  dialog->HideTestAll();
  Pump();
  // Available again does not mean visible: the companion and the button stand in for the combo
  // box, as they did before.
  EXPECT_FALSE(IsWindowVisible(Item(183)));
  EXPECT_TRUE(shows(Item(185)));
  EXPECT_EQ(InParentRect(Item(185)), combo->GetCompanionRect());
  EXPECT_TRUE(shows(button));
  EXPECT_EQ(InParentRect(button), combo->GetButtonRect());
}

// Drawn items (build/shots): each record as its page, the selected one on the highlight colour.
TEST_F(QueryLists, DrawnItemsShowTheirPages) {
  Store(181, {1});
  Open();
  dialog->ShowWindow(SW_SHOW);
  auto* list = Control<DQueryListBox>(181);
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(list->IsDrawn());
  ASSERT_EQ(list->GetCount(), 9);
  ASSERT_NE(list->GetPages(), nullptr);
  EXPECT_EQ(list->GetPages()->NumPages(), 9);
  EXPECT_EQ(Selected(list), std::vector<long>{1});
  Pump();
  QWidget* face = nullptr;
  for (QWidget* t : QApplication::topLevelWidgets())
    if (t->isVisible() && t->windowTitle() == QStringLiteral("Query lists")) face = t;
  ASSERT_NE(face, nullptr);
  QImage image = face->grab().toImage();
  QDir().mkpath(QString::fromLatin1(PLN_SHOTS_DIR));
  image.save(QString::fromLatin1(PLN_SHOTS_DIR "/framework_querylist.png"));
  POINT origin{0, 0};
  ClientToScreen(Item(181), &origin);
  QPoint inFace = face->mapFromGlobal(QPoint(origin.x, origin.y));
  COLORREF high = GetSysColor(COLOR_HIGHLIGHT), window = GetSysColor(COLOR_WINDOW);
  // Sets the alpha byte, as qRgb() does, so that the two colours can be compared directly.
  auto at = [&](int x, int y) { return image.pixel(inFace.x() + x, inFace.y() + y) | 0xFF000000; };
  // Item 1 (22 pixels from the top) is selected; item 2 is not. Near the right edge no text is drawn.
  EXPECT_EQ(at(120, 22 + 11), qRgb(GetRValue(high), GetGValue(high), GetBValue(high)));
  EXPECT_EQ(at(120, 44 + 11), qRgb(GetRValue(window), GetGValue(window), GetBValue(window)));
  // Some text is drawn in the first item.
  bool ink = false;
  for (int x = 2; x < 100 && !ink; ++x)
    for (int y = 2; y < 20 && !ink; ++y) ink = at(x, y) != qRgb(GetRValue(window), GetGValue(window), GetBValue(window));
  EXPECT_TRUE(ink);
}

}  // namespace
