#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TPropertyPage.h"
#include "TestControls.h"

namespace {

// A stand-alone page over the mnemonics template that notes the commands it gets.
class NotingPage : public TPropertyPage {
 public:
  explicit NotingPage(TModule* module) : TPropertyPage(static_cast<TWindow*>(nullptr), "HOTKEY_DLG", module) {}
  LRESULT EvCommand(UINT id, HWND control, UINT notifyCode) override {
    if (notifyCode == BN_CLICKED) clicked.push_back(id);
    return TPropertyPage::EvCommand(id, control, notifyCode);
  }
  using TPropertyPage::ClickMnemonic;
  using TPropertyPage::PressedLetter;
  std::vector<UINT> clicked;
};

class PropertyPage : public DialogTest {
 protected:
  // The face of the page's window, to press keys on.
  static QWidget* Face(const char* title) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->windowTitle() == QString::fromLatin1(title)) return w;
    return nullptr;
  }
  static void Key(QWidget* face, QEvent::Type type, int key) {
    QKeyEvent e(type, key, Qt::AltModifier, QString());
    QApplication::sendEvent(face, &e);
  }
  static std::pair<int, int> Selection(HWND edit) {
    DWORD start = 0, end = 0;
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {static_cast<int>(start), static_cast<int>(end)};
  }
};

}  // namespace

TEST(Mnemonic, TheFirstSingleAmpersandCountsAndADoubledOneIsALiteral) {
  struct Case {
    const char* text;
    char letter;
  } cases[] = {{"&Name", 'N'},       {"&name", 'N'}, {"Tom && &Jerry", 'J'}, {"&Go &Away", 'G'},
               {"Salt && Pepper", 0}, {"&&", 0},      {"Total&", 0},          {"", 0},
               {nullptr, 0},          {"&&&x", 'X'},  {"\xE9&\xE9t\xE9", '\xC9'}};
  for (const Case& c : cases) EXPECT_EQ(TPropertyPage::Mnemonic(c.text), c.letter) << (c.text ? c.text : "null");
}

TEST_F(PropertyPage, ALetterClicksTheItemItNamesAndALabelStandsForTheNextTabItem) {
  NotingPage page(module.get());
  ASSERT_TRUE(page.Create());
  HWND name = page.GetDlgItem(904);
  SetWindowTextA(name, "Smith");
  EXPECT_TRUE(page.ClickMnemonic(page.HWindow, 'N'));  // the label "&Name"
  Pump();
  EXPECT_EQ(GetFocus(), name);
  EXPECT_EQ(Selection(name), std::make_pair(0, 5));
  EXPECT_TRUE(page.ClickMnemonic(page.HWindow, 'J'));  // "Tom && &Jerry"
  Pump();
  EXPECT_EQ(GetFocus(), page.GetDlgItem(902));
  EXPECT_TRUE(page.ClickMnemonic(page.HWindow, 'G'));  // "&Go &Away": a button is clicked
  EXPECT_EQ(page.clicked, std::vector<UINT>{905});
  EXPECT_FALSE(page.ClickMnemonic(page.HWindow, 'A'));  // only the first single "&" counts
  EXPECT_FALSE(page.ClickMnemonic(page.HWindow, 'K'));  // "&Kite" is disabled
  EXPECT_FALSE(page.ClickMnemonic(page.HWindow, 0));
  EXPECT_EQ(page.clicked, std::vector<UINT>{905});
}

TEST_F(PropertyPage, CheckHotKeyReadsTheLetterPressed) {
  NotingPage page(module.get());
  ASSERT_TRUE(page.Create());
  EXPECT_EQ(NotingPage::PressedLetter(), 0);
  EXPECT_FALSE(page.CheckHotKey());
  QWidget* face = Face("Mnemonics");
  ASSERT_NE(face, nullptr);
  Key(face, QEvent::KeyPress, Qt::Key_G);
  EXPECT_EQ(NotingPage::PressedLetter(), 'G');
  EXPECT_TRUE(page.CheckHotKey());
  Key(face, QEvent::KeyRelease, Qt::Key_G);
  EXPECT_EQ(page.clicked, std::vector<UINT>{905});
  EXPECT_EQ(NotingPage::PressedLetter(), 0);
  Pump();
}

TEST_F(PropertyPage, AStandAlonePageHasNoTabsAndClosesItself) {
  NotingPage page(module.get());
  ASSERT_TRUE(page.Create());
  page.SelectTab(0);
  page.SelectNext();
  page.SelectPrevious();
  page.EnableTab(-1, false);
  page.AfterCantClose();
  EXPECT_FALSE(page.IsTabEnabled(-1));
  EXPECT_TRUE(page.CanPageClose());
  EXPECT_TRUE(page.SaveData());
  EXPECT_EQ(page.GetPropertyDialog(), nullptr);
  EXPECT_EQ(page.GetParentWindow(), nullptr);
  EXPECT_EQ(page.MessageBox("Saved.", "Plenora", MB_OK), IDOK);
  ASSERT_EQ(pln::HeadlessBoxes().Shown().size(), 1u);
  EXPECT_EQ(pln::HeadlessBoxes().Shown()[0].owner, page.HWindow);  // the page owns its box
  EXPECT_EQ(pln::HeadlessBoxes().Shown()[0].caption, "Plenora");
  EXPECT_TRUE(IsWindowEnabled(page.HWindow));
  page.SendMessage(WM_COMMAND, IDOK, 0);
  EXPECT_FALSE(IsWindow(page.HWindow));
}
