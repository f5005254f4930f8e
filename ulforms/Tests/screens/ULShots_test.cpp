// Screenshots of the comprehensive sheet on each tab, both head-office pages and the age editor, in English
// and French: each picture has the window's size and ink on it.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <filesystem>

#include "ULScreens.h"
#include "sharedforms/GProposalDialog.h"
#include "owl/win/faces.h"
#include "WindowShots.h"

// fontconfig keeps its caches to the end of the process: a leak outside our code, left out of the leak check.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

// Dark pixels: text and frames drawn on the picture.
int Ink(const QImage& shot) { return pln::test::DarkInk(shot); }

QImage Grab(HWND window) { return pln::win::GrabWindow(window); }

void Save(const QImage& shot, const std::string& name) {
  EXPECT_TRUE(pln::test::SaveShot(shot, PLN_SHOTS_DIR, name));
}

class Shots : public ULScreens {
 protected:
  explicit Shots(int language = 0) : ULScreens(language), tag_(language ? "fr" : "en") {}
  void SheetAndPages(bool hop) {
    info_.m_bHeadOffice = !hop;
    info_.m_bHOPreview = hop;
    MakeView();
    int tabs = 0;
    WhenShown([&] {
      GULAdvancedProperty* sheet = view->GetSheet();
      tabs = sheet->GetEntryCount();
      for (int i = 0; i < tabs; ++i) {
        if (hop && i + 1 < tabs) continue;
        sheet->SelectTab(i);
        app.PumpWaitingMessages();
        const QImage shot = Grab(sheet->HWindow);
        RECT r{};
        GetClientRect(sheet->HWindow, &r);
        EXPECT_EQ(shot.width(), r.right - r.left);
        EXPECT_GT(shot.width(), 300);
        EXPECT_GT(shot.height(), 200);
        EXPECT_GT(Ink(shot), 100) << i;
        Save(shot, "ulsheet_" + tag_ + "_" + (hop ? std::string("hop") : std::to_string(i)));
      }
      sheet->SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    view->ExecAdvancedDialog();
    EXPECT_EQ(tabs, 6);
  }
  void AgeEditor() {
    MakeView();
    bool shown = false;
    WhenShown([&] {
      HWND box = GetActiveWindow();
      const QImage shot = Grab(box);
      EXPECT_GT(shot.width(), 150);
      EXPECT_GT(shot.height(), 60);
      EXPECT_GT(Ink(shot), 40);
      Save(shot, "ulage_" + tag_);
      shown = true;
      SendMessageA(box, WM_COMMAND, IDCANCEL, 0);
    });
    view->SendMessage(WM_COMMAND, 3501, 0);
    EXPECT_TRUE(shown);
  }
  std::string tag_;
};

class FrenchShots : public Shots {
 protected:
  FrenchShots() : Shots(1) {}
};

TEST_F(Shots, TheSheetOnEachTabWithTheHeadOfficePage) { SheetAndPages(false); }
TEST_F(Shots, TheHeadOfficePreviewPage) { SheetAndPages(true); }
TEST_F(Shots, TheAgeEditor) { AgeEditor(); }
TEST_F(FrenchShots, TheSheetOnEachTabWithTheHeadOfficePage) { SheetAndPages(false); }
TEST_F(FrenchShots, TheHeadOfficePreviewPage) { SheetAndPages(true); }
TEST_F(FrenchShots, TheAgeEditor) { AgeEditor(); }

}  // namespace

namespace {

// The bitmaps the hit areas redraw with are in the run folder, each a set and a clear picture that differ.
TEST(HitBitmaps, EachPairIsInTheRunFolder) {
  const std::pair<const char*, const char*> pairs[] = {
      {"chkbtn.bmp", "yellbtn.bmp"}, {"cyanchk.bmp", "cyanbtn.bmp"}, {"tanchk.bmp", "tanbtn.bmp"},
      {"greenchk.bmp", "greenbtn.bmp"}};
  for (auto [set, clear] : pairs) {
    QImage on(QString(PLN_SAMPLE_BUILD "/run/") + set), off(QString(PLN_SAMPLE_BUILD "/run/") + clear);
    ASSERT_FALSE(on.isNull()) << set;
    ASSERT_FALSE(off.isNull()) << clear;
    EXPECT_EQ(on.size(), off.size());
    EXPECT_NE(on, off) << set;
    EXPECT_EQ(on.pixel(6, 2), off.pixel(6, 2)) << set;  // the same colour behind the mark
  }
}

}  // namespace
