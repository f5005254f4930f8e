#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TPropertyDialog.h"
#include "TestControls.h"
#include "report/ItemFixtures.h"

namespace {

// A page over the page template that notes what the sheet asks of it.
class NotingPage : public TPropertyPage {
 public:
  NotingPage(TPropertyDialog* dialog, TModule* module) : TPropertyPage(dialog, "PAGE_DLG", module) {}
  bool CanPageClose() override {
    ++asked;
    return canClose;
  }
  bool SaveData() override {
    ++saves;
    return true;
  }
  void AfterSelected() override { ++selected; }
  LRESULT Restore(WPARAM, LPARAM) {
    ++restores;
    return 1;
  }
  LRESULT CannotTab(WPARAM, LPARAM) { return canClose ? 0 : 1; }
  void Apply() { ++applied; }
  bool canClose = true;
  int asked = 0, saves = 0, restores = 0, selected = 0, applied = 0;
  DECLARE_RESPONSE_TABLE(NotingPage);
};

DEFINE_RESPONSE_TABLE1(NotingPage, TPropertyPage)
  EV_MESSAGE(WMU_RESTOREALLDATA, Restore),
  EV_MESSAGE(WMU_CANNOTTAB, CannotTab),
  EV_COMMAND(950, Apply),
END_RESPONSE_TABLE;

class Sheet : public TPropertyDialog {
 public:
  Sheet(TModule* module, Tab::Style style, const char* name = "PROP_DLG")
      : TPropertyDialog(nullptr, name, style, module) {}
  void Apply() { ++applied; }
  int applied = 0;
  DECLARE_RESPONSE_TABLE(Sheet);
};

DEFINE_RESPONSE_TABLE1(Sheet, TPropertyDialog)
  EV_COMMAND(950, Apply),
END_RESPONSE_TABLE;

class PropertySheet : public DialogTest {
 protected:
  // A sheet of n pages titled "&Client", "&Policy", "Riders" ...
  void Make(int n, Tab::Style style = 0, const char* name = "PROP_DLG") {
    sheet = std::make_unique<Sheet>(module.get(), style, name);
    static const char* titles[] = {"&Client", "&Policy", "Riders", "&Notes", "Beneficiaries", "Premiums",
                                   "Withdrawals", "Loans", "Funds", "Summary"};
    for (int i = 0; i < n; ++i) {
      pages.push_back(std::make_unique<NotingPage>(sheet.get(), module.get()));
      sheet->Add(titles[i % 10], pages.back().get(), true);
    }
  }
  void TearDown() override {
    sheet.reset();
    pages.clear();
  }
  static bool Open(TPropertyDialog& d) {
    if (!d.Create()) return false;
    d.ShowWindow(SW_SHOW);
    Pump();
    return true;
  }
  TPropertyTab& TabCtl() { return *sheet->GetTabControl(); }
  static QWidget* FaceOf(HWND w) {
    for (QWidget* t : QApplication::topLevelWidgets())
      if (t->isVisible() && t->windowTitle() == QString::fromLatin1(Text(w).c_str())) return t;
    return nullptr;
  }
  // A key pressed and released on the sheet's face (the focused window receives it).
  void Press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* face = FaceOf(sheet->HWindow);
    ASSERT_NE(face, nullptr);
    // The modifier keys are pressed first, so that the keyboard state holds them.
    std::vector<int> held;
    if (mods & Qt::ShiftModifier) held.push_back(Qt::Key_Shift);
    if (mods & Qt::ControlModifier) held.push_back(Qt::Key_Control);
    auto send = [&](QEvent::Type type, int k) {
      QKeyEvent e(type, k, mods, QString());
      QApplication::sendEvent(face, &e);
    };
    for (int k : held) send(QEvent::KeyPress, k);
    send(QEvent::KeyPress, key);
    send(QEvent::KeyRelease, key);
    Pump();  // while the modifiers are still held
    for (int k : held) send(QEvent::KeyRelease, k);
    Pump();
  }
  void Click(HWND w, TPoint p) {
    SendMessageA(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    SendMessageA(w, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    Pump();
  }
  static TRect InParent(HWND w) {
    RECT r;
    GetWindowRect(w, &r);
    MapWindowPoints(nullptr, GetParent(w), reinterpret_cast<POINT*>(&r), 2);
    return TRect(r.left, r.top, r.right, r.bottom);
  }
  static TPoint Centre(const TRect& r) { return TPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

  std::vector<std::unique_ptr<NotingPage>> pages;
  std::unique_ptr<Sheet> sheet;
};

}  // namespace

TEST_F(PropertySheet, TheTabControlEndsSixPixelsBeforeOk) {
  for (Tab::Style style : {Tab::Style(0), Tab::Style(Tab::ButtonsRight)}) {
    Make(2, style, style ? "PROP_SIDE_DLG" : "PROP_DLG");
    ASSERT_TRUE(Open(*sheet));
    TRect ok = InParent(GetDlgItem(sheet->HWindow, IDOK));
    TRect tab = InParent(TabCtl().HWindow);
    EXPECT_EQ(tab.left, 8);
    EXPECT_EQ(tab.top, 8);
    if (style) EXPECT_EQ(tab.right, ok.left - 6);
    else EXPECT_EQ(tab.bottom, ok.top - 6);
    // The pages stand under the tab row, one shown.
    TRect page = InParent(pages[0]->HWindow);
    EXPECT_EQ(page.top, TabCtl().GetRowHeight() + 1);
    EXPECT_TRUE(IsWindowVisible(pages[0]->HWindow));
    EXPECT_FALSE(IsWindowVisible(pages[1]->HWindow));
    sheet.reset();
    pages.clear();
  }
}

TEST_F(PropertySheet, OkWhileAPageRefusesSelectsItAndSavesNothing) {
  Make(3);
  ASSERT_TRUE(Open(*sheet));
  pages[1]->canClose = false;
  SendMessageA(sheet->HWindow, WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(IsWindow(sheet->HWindow));
  EXPECT_EQ(TabCtl().GetCurrent(), 1);
  EXPECT_EQ(pages[2]->asked, 0);
  for (auto& p : pages) EXPECT_EQ(p->saves, 0);
  // OK pressed inside a page is decided by the sheet as well.
  pages[1]->canClose = true;
  HWND hwnd = sheet->HWindow;
  SendMessageA(pages[1]->HWindow, WM_COMMAND, IDOK, 0);
  EXPECT_FALSE(IsWindow(hwnd));
  for (auto& p : pages) EXPECT_EQ(p->saves, 1);
}

TEST_F(PropertySheet, CancelRestoresEveryPage) {
  Make(3);
  ASSERT_TRUE(Open(*sheet));
  HWND hwnd = sheet->HWindow;
  SendMessageA(hwnd, WM_COMMAND, IDCANCEL, 0);
  EXPECT_FALSE(IsWindow(hwnd));
  for (auto& p : pages) EXPECT_EQ(p->restores, 1);
  for (auto& p : pages) EXPECT_EQ(p->saves, 0);
}

TEST_F(PropertySheet, ThePagesCommandHandlerWinsOverTheSheets) {
  Make(2);
  ASSERT_TRUE(Open(*sheet));
  SendMessageA(sheet->HWindow, WM_COMMAND, 950, 0);
  EXPECT_EQ(pages[0]->applied, 1);
  EXPECT_EQ(sheet->applied, 0);
  sheet->SelectTab(1);
  Click(GetDlgItem(sheet->HWindow, 950), TPoint(5, 5));
  EXPECT_EQ(pages[1]->applied, 1);
  EXPECT_EQ(sheet->applied, 0);
}

TEST_F(PropertySheet, TwoSheetsShareOneHookAndTheLastRemovesIt) {
  EXPECT_FALSE(TPropertyDialog::HookInstalled());
  Make(2);
  ASSERT_TRUE(Open(*sheet));
  EXPECT_TRUE(TPropertyDialog::HookInstalled());
  std::vector<std::unique_ptr<NotingPage>> others;
  auto second = std::make_unique<Sheet>(module.get(), 0);
  others.push_back(std::make_unique<NotingPage>(second.get(), module.get()));
  second->Add("Other", others.back().get(), true);
  ASSERT_TRUE(Open(*second));
  EXPECT_EQ(TPropertyDialog::RegisteredTabCount(), 2);
  sheet.reset();
  EXPECT_TRUE(TPropertyDialog::HookInstalled());
  second.reset();
  EXPECT_FALSE(TPropertyDialog::HookInstalled());
  EXPECT_EQ(TPropertyDialog::RegisteredTabCount(), 0);
}

TEST_F(PropertySheet, ASheetWithoutPagesIsAPlainDialog) {
  Make(0);
  ASSERT_TRUE(Open(*sheet));
  EXPECT_EQ(sheet->GetTabControl(), nullptr);
  EXPECT_FALSE(TPropertyDialog::HookInstalled());
  HWND hwnd = sheet->HWindow;
  SendMessageA(hwnd, WM_COMMAND, IDOK, 0);
  EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(PropertySheet, TabMovesBetweenPageAndSheet) {
  Make(3);
  ASSERT_TRUE(Open(*sheet));
  Pump();
  HWND ok = GetDlgItem(sheet->HWindow, IDOK);
  HWND first = GetDlgItem(pages[0]->HWindow, 902), last = GetDlgItem(pages[0]->HWindow, 904);
  SetFocus(last);
  Press(Qt::Key_Tab);
  EXPECT_EQ(GetFocus(), ok);  // from the page's last control to the sheet's first button
  SetFocus(first);
  Press(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(GetFocus(), TabCtl().HWindow);  // the sheet's last tab stop
  Press(Qt::Key_Tab);
  EXPECT_EQ(GetFocus(), first);  // from the sheet's last tab stop into the page
}

TEST_F(PropertySheet, CtrlPageDownOnTheLastTabWrapsToTheFirstEnabled) {
  Make(3);
  ASSERT_TRUE(Open(*sheet));
  sheet->SelectTab(2);
  TabCtl().EnableTab(0, false);
  SetFocus(GetDlgItem(pages[2]->HWindow, 902));
  Press(Qt::Key_PageDown, Qt::ControlModifier);
  EXPECT_EQ(TabCtl().GetCurrent(), 1);
  Press(Qt::Key_PageUp, Qt::ControlModifier);
  EXPECT_EQ(TabCtl().GetCurrent(), 2);
}

TEST_F(PropertySheet, ADisabledTabIsSkippedByKeysAndClicks) {
  Make(3);
  ASSERT_TRUE(Open(*sheet));
  pages[1]->EnableTab(-1, false);
  EXPECT_FALSE(pages[1]->IsTabEnabled(-1));
  EXPECT_TRUE(pages[2]->IsTabEnabled(-1));
  SendMessageA(TabCtl().HWindow, WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_EQ(TabCtl().GetCurrent(), 2);
  Click(TabCtl().HWindow, Centre(TabCtl().TabRect(1)));
  EXPECT_EQ(TabCtl().GetCurrent(), 2);
  Click(TabCtl().HWindow, Centre(TabCtl().TabRect(0)));
  EXPECT_EQ(TabCtl().GetCurrent(), 0);
  SendMessageA(TabCtl().HWindow, WM_KEYDOWN, VK_LEFT, 0);  // wraps round
  EXPECT_EQ(TabCtl().GetCurrent(), 2);
  pages[0]->SelectTab(-1);
  EXPECT_EQ(TabCtl().GetCurrent(), 0);
  pages[0]->SelectNext();
  EXPECT_EQ(TabCtl().GetCurrent(), 2);
}

TEST_F(PropertySheet, AHiddenDisabledTabTakesNoRoomUntilEnabled) {
  Make(3, Tab::HideDisabled);
  ASSERT_TRUE(Open(*sheet));
  int width1 = TabCtl().GetTabWidth(1);
  TabCtl().EnableTab(1, false);
  EXPECT_FALSE(TabCtl().IsTabVisible(1));
  EXPECT_TRUE(TabCtl().TabRect(1).IsEmpty());
  EXPECT_EQ(TabCtl().TabRect(2).left, TabCtl().TabRect(0).right);
  TabCtl().EnableTab(1, true);
  EXPECT_EQ(TabCtl().TabRect(2).left, TabCtl().TabRect(0).right + width1);
}

TEST_F(PropertySheet, ASingleRowWiderThanTheControlScrolls) {
  Make(10);
  ASSERT_TRUE(Open(*sheet));
  EXPECT_TRUE(TabCtl().CanScrollRight());
  EXPECT_FALSE(TabCtl().CanScrollLeft());
  Click(TabCtl().HWindow, Centre(TabCtl().RightButtonRect()));
  EXPECT_TRUE(TabCtl().CanScrollLeft());
  EXPECT_EQ(TabCtl().GetOrigin(), 1);
  Click(TabCtl().HWindow, Centre(TabCtl().LeftButtonRect()));
  EXPECT_EQ(TabCtl().GetOrigin(), 0);
  sheet->SelectTab(9);
  EXPECT_FALSE(TabCtl().TabRect(9).IsEmpty());
  EXPECT_LT(TabCtl().TabRect(9).right, TabCtl().GetVisibleLimit());
  EXPECT_FALSE(TabCtl().CanScrollRight());
}

TEST_F(PropertySheet, StackedRowsBringTheSelectedRowNextToThePages) {
  Make(10, Tab::Stacked);
  ASSERT_TRUE(Open(*sheet));
  ASSERT_GE(TabCtl().GetRowCount(), 2);
  EXPECT_EQ(TabCtl().RowPosition(0), 0);
  EXPECT_TRUE(TabCtl().GetStyle() & Tab::Stretch);
  sheet->SelectTab(9);
  EXPECT_EQ(TabCtl().RowPosition(9), 0);
  EXPECT_NE(TabCtl().RowPosition(0), 0);
  EXPECT_EQ(TabCtl().TabRect(9).bottom, TabCtl().GetRowCount() * TabCtl().GetRowHeight());
  // Stretched: the lowest row fills the control's width.
  int right = 0;
  for (int i = 0; i < 10; ++i)
    if (TabCtl().RowPosition(i) == 0) right = std::max(right, int(TabCtl().TabRect(i).right));
  EXPECT_EQ(right, TabCtl().GetClientRect().Width());
}

TEST_F(PropertySheet, PagesOnDemandAreMadeWhenSelectedAndAskedBeforeTheyAreLeft) {
  Make(3, Tab::OnDemand);
  ASSERT_TRUE(Open(*sheet));
  EXPECT_NE(pages[0]->HWindow, nullptr);
  EXPECT_EQ(pages[1]->HWindow, nullptr);
  pages[0]->canClose = false;
  sheet->SelectTab(1);
  EXPECT_EQ(TabCtl().GetCurrent(), 0);
  EXPECT_NE(pages[0]->HWindow, nullptr);
  pages[0]->canClose = true;
  sheet->SelectTab(1);
  EXPECT_EQ(TabCtl().GetCurrent(), 1);
  EXPECT_EQ(pages[0]->HWindow, nullptr);
  EXPECT_NE(pages[1]->HWindow, nullptr);
  sheet->SelectTab(0);
  EXPECT_NE(pages[0]->HWindow, nullptr);
}

TEST_F(PropertySheet, TabMnemonicsComeFirstAndADoubledAmpersandIsNone) {
  sheet = std::make_unique<Sheet>(module.get(), 0);
  pages.push_back(std::make_unique<NotingPage>(sheet.get(), module.get()));
  sheet->Add("Salt &&Pepper", pages.back().get(), true);
  pages.push_back(std::make_unique<NotingPage>(sheet.get(), module.get()));
  sheet->Add("&Surcharges", pages.back().get(), true);
  ASSERT_TRUE(Open(*sheet));
  EXPECT_FALSE(TabCtl().SelectTabByKey('P'));
  EXPECT_TRUE(TabCtl().SelectTabByKey('s'));
  EXPECT_EQ(TabCtl().GetCurrent(), 1);
  // The page's label "&Surname" loses to the tab "&Surcharges".
  sheet->SelectTab(0);
  QWidget* face = FaceOf(sheet->HWindow);
  ASSERT_NE(face, nullptr);
  QKeyEvent down(QEvent::KeyPress, Qt::Key_S, Qt::AltModifier, QString());
  QApplication::sendEvent(face, &down);
  EXPECT_TRUE(pages[0]->CheckHotKey(sheet.get()));
  QKeyEvent up(QEvent::KeyRelease, Qt::Key_S, Qt::AltModifier, QString());
  QApplication::sendEvent(face, &up);
  Pump();
  EXPECT_EQ(TabCtl().GetCurrent(), 1);
}

TEST_F(PropertySheet, TwoLineTitlesWidenInStepsOfEight) {
  sheet = std::make_unique<Sheet>(module.get(), Tab::TwoLineTitles);
  pages.push_back(std::make_unique<NotingPage>(sheet.get(), module.get()));
  sheet->Add("Beneficiaries and contingent owners", pages.back().get(), true);
  pages.push_back(std::make_unique<NotingPage>(sheet.get(), module.get()));
  sheet->Add("Notes", pages.back().get(), true);
  ASSERT_TRUE(Open(*sheet));
  EXPECT_EQ(TabCtl().GetTabWidth(1), 64);  // no blank: one line, at least the fixed width
  int w = TabCtl().GetTabWidth(0);
  EXPECT_GT(w, 64);
  EXPECT_EQ((w - 7 - 64) % 8, 0) << w;
}

TEST_F(PropertySheet, DisablingAPageDisablesTheSheet) {
  Make(2);
  ASSERT_TRUE(Open(*sheet));
  EnableWindow(pages[0]->HWindow, FALSE);
  EXPECT_FALSE(IsWindowEnabled(sheet->HWindow));
  EnableWindow(pages[0]->HWindow, TRUE);
  EXPECT_TRUE(IsWindowEnabled(sheet->HWindow));
  EXPECT_EQ(pages[0]->GetParentWindow(), sheet.get());
}

TEST_F(PropertySheet, TheSelectedTabIsRaisedAndJoinsItsPage) {
  Make(3);
  ASSERT_TRUE(Open(*sheet));
  sheet->SelectTab(1);
  Pump();
  QWidget* face = FaceOf(sheet->HWindow);
  ASSERT_NE(face, nullptr);
  QImage image = face->grab().toImage();
  ASSERT_FALSE(image.isNull());
  image.save(QString::fromLatin1(PLN_SHOTS_DIR "/framework_property.png"));
  // A pixel of the tab control, by its client coordinates (the grab ends with the dialog's client area).
  TRect tabRect = InParent(TabCtl().HWindow);
  int top = image.height() - sheet->GetClientRect().Height();
  int rowBottom = TabCtl().GetRowCount() * TabCtl().GetRowHeight();
  auto px = [&](int x, int y) { return image.pixel(tabRect.left + x, top + tabRect.top + y); };
  TRect sel = TabCtl().TabRect(1), other = TabCtl().TabRect(0);
  QRgb faceColour = qRgb(GetRValue(GetSysColor(COLOR_BTNFACE)), GetGValue(GetSysColor(COLOR_BTNFACE)),
                         GetBValue(GetSysColor(COLOR_BTNFACE)));
  QRgb white = qRgb(GetRValue(GetSysColor(COLOR_BTNHIGHLIGHT)), GetGValue(GetSysColor(COLOR_BTNHIGHLIGHT)),
                    GetBValue(GetSysColor(COLOR_BTNHIGHLIGHT)));
  int mid = (sel.left + sel.right) / 2;
  EXPECT_EQ(px(mid, rowBottom), faceColour);           // no frame line under the selected tab: it joins its page
  EXPECT_EQ(px((other.left + other.right) / 2, rowBottom), white);  // the frame's top edge under the others
  EXPECT_EQ(px(mid, sel.top), white);                  // the selected tab's top, 2 higher than the others'
  EXPECT_EQ(px((other.left + other.right) / 2, other.top), faceColour);
}

TEST_F(PropertySheet, FullClientCoversTheDialogUnderItsTabRow) {
  Make(2, Tab::FullClient);
  ASSERT_TRUE(Open(*sheet));
  EXPECT_FALSE(GetWindowLongA(TabCtl().HWindow, GWL_STYLE) & WS_TABSTOP);
  TRect tab = InParent(TabCtl().HWindow);
  TRect client = sheet->GetClientRect();
  EXPECT_EQ(tab.left, -2);
  EXPECT_EQ(tab.top, -TabCtl().GetRowHeight());
  TRect ok = InParent(GetDlgItem(sheet->HWindow, IDOK));
  EXPECT_EQ(tab.bottom, ok.top - 6);
  EXPECT_EQ(tab.right, client.right + 2);
}

namespace {

// A bound page over the page template; notes the help asked of it.
class HelpPage : public DDialog {
 public:
  HelpPage(DDocument* doc, TWindow* parent, TModule* module) : DDialog(doc, parent, "PAGE_DLG", nullptr, module) {}
  void HelpContext(unsigned long id, bool isControl) override { helps.push_back({id, isControl}); }
  std::vector<std::pair<unsigned long, bool>> helps;
};

}  // namespace

TEST_F(PropertySheet, AHelpClickOnTheSheetAsksTheCurrentPage) {
  auto doc = MakeDocument("SURNAME 902 INTEGER\nAGE 903 INTEGER");
  DPropertyDialog help(nullptr, "PROP_DLG", 0);
  help.SetModule(module.get());
  HelpPage first(doc.get(), &help, module.get()), second(doc.get(), &help, module.get());
  help.Add("&Insured", &first, true);
  help.Add("&Owner", &second, true);
  ASSERT_TRUE(help.Create());
  help.ShowWindow(SW_SHOW);
  Pump();
  ImageContainer images({{"HELPBTN.BMP", BitmapFile(16, 14, RGB(0, 128, 255))}});
  help.UseHelpBtn(true);
  TRect button;
  help.GetHelpBtnRect(button);
  RECT w;
  GetWindowRect(help.HWindow, &w);
  // The button shows in the sheet's caption, which the window layer draws for it.
  char title[64] = "";
  GetWindowTextA(help.HWindow, title, sizeof title);
  QImage shot;
  for (QWidget* face : QApplication::topLevelWidgets())
    if (face->isVisible() && face->windowTitle() == QString::fromLatin1(title)) shot = face->grab().toImage();
  ASSERT_EQ(shot.width(), w.right - w.left);
  EXPECT_EQ(shot.pixel((button.left + button.right) / 2, (button.top + button.bottom) / 2) & 0xFFFFFF,
            qRgb(0, 128, 255) & 0xFFFFFF);
  SendMessageA(help.HWindow, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(w.left + button.left + 2, w.top + button.top + 2));
  ASSERT_TRUE(help.GetCaptionHelp().IsHelpMode());
  // A click over the page's edit 903, in the sheet's client coordinates.
  RECT r;
  GetWindowRect(GetDlgItem(first.HWindow, 903), &r);
  POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  ScreenToClient(help.HWindow, &p);
  SendMessageA(help.HWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
  EXPECT_FALSE(help.GetCaptionHelp().IsHelpMode());
  ASSERT_EQ(first.helps.size(), 1u);
  EXPECT_EQ(first.helps[0], std::make_pair(903ul, true));
  EXPECT_TRUE(second.helps.empty());
  help.Destroy();
}

TEST_F(PropertySheet, MoreThanTwentyStackedRowsAreLaidOut) {
  sheet = std::make_unique<Sheet>(module.get(), Tab::Stacked);
  for (int i = 0; i < 25; ++i) {
    pages.push_back(std::make_unique<NotingPage>(sheet.get(), module.get()));
    sheet->Add(("Page " + std::to_string(i)).c_str(), pages.back().get(), true);
  }
  sheet->SetFixedTabWidth(400);  // wider than half the row: one tab a row
  ASSERT_TRUE(Open(*sheet));
  EXPECT_EQ(TabCtl().GetRowCount(), 25);
  sheet->SelectTab(24);
  EXPECT_EQ(TabCtl().RowPosition(24), 0);
  EXPECT_EQ(TabCtl().GetPageRect().top, 25 * TabCtl().GetRowHeight() + 1);
}
