// The coverage page and its dialogs as the user sees them, in English and French: the page in each section
// (the sections share one area, so the other sections' controls are hidden for the picture, as the page's
// availability does), the hit editor, the options dialogs and the participant list; each picture has its
// window's size and ink. The controls of one section, the header and the list never overlap.
#include <gtest/gtest.h>

#include <set>

#include "CoverageFixture.h"
#include "ulsym.h"

namespace {

// The section codes with the texts of their unnamed statics (group title and labels), English and French.
struct SectionLook {
  int code;
  const char* name;
  std::vector<std::string> en, fr;
};
const SectionLook kSections[] = {
    {7, "base", {"Base Coverage"}, {"Couverture de base"}},
    {1, "multiple", {"Multiple Lumivest"}, {"Lumivest multiple"}},
    {2, "term", {"Term Riders"}, {"Avenants temporaires"}},
    {3, "ci", {"Critical Illness Riders", "Guardona Enhanced"}, {"Avenants maladies graves", "Guardona Am\xE9lior\xE9"}},
    {4, "child", {"Child Riders", "Units"}, {"Avenants pour enfants", "Unit\xE9s"}},
    {6, "other", {"Other Benefits"}, {"Autres garanties"}},
};

std::vector<HWND> Children(HWND dialog) {
  std::vector<HWND> all;
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) all.push_back(c);
  return all;
}

int IdOf(HWND w) { return static_cast<int>(static_cast<short>(GetDlgCtrlID(w))); }

std::string TextOf(HWND w) {
  char text[256] = {};
  GetWindowTextA(w, text, sizeof text);
  return text;
}

// The control's rectangle in the dialog; a combo box by its closed height.
RECT RectIn(HWND dialog, HWND w) {
  RECT r{};
  GetWindowRect(w, &r);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  char cls[32] = {};
  GetClassNameA(w, cls, sizeof cls);
  if (std::string(cls) == "ComboBox") r.bottom = std::min<LONG>(r.bottom, r.top + 22);
  return r;
}

class CoverageShots : public CoveragePage {
 protected:
  explicit CoverageShots(int language = 0) : CoveragePage(language), tag_(language ? "fr" : "en") {}

  // Shows the section's controls in the shared area and hides the others'.
  void ShowSection(const SectionLook& s) {
    const auto& group = GULCoverageDialogEx::SectionGroup(s.code);
    const auto& texts = language_ ? s.fr : s.en;
    std::set<int> header(GULCoverageDialogEx::SectionGroup(65535).begin(), GULCoverageDialogEx::SectionGroup(65535).end());
    RECT area{};
    for (HWND w : Children(page->HWindow))
      if ((GetWindowLongA(w, GWL_STYLE) & 0xF) == BS_GROUPBOX) area = RectIn(page->HWindow, w);
    for (HWND w : Children(page->HWindow)) {
      const int id = IdOf(w);
      RECT r = RectIn(page->HWindow, w);
      if (r.top < area.top || r.top > area.bottom || header.count(id)) continue;
      const bool mine = id > 0 ? std::find(group.begin(), group.end(), id) != group.end()
                               : std::find(texts.begin(), texts.end(), TextOf(w)) != texts.end();
      ShowWindow(w, mine ? SW_SHOW : SW_HIDE);
    }
    app.PumpWaitingMessages();
  }
  void Check(const QImage& shot, HWND window, const std::string& name, int minWidth) {
    RECT r{};
    GetClientRect(window, &r);
    EXPECT_EQ(shot.width(), r.right - r.left) << name;
    EXPECT_GT(shot.width(), minWidth) << name;
    EXPECT_GT(shot.height(), 60) << name;
    EXPECT_GT(Ink(shot), 100) << name;
    Save(shot, name);
  }
  void Proposal() {
    const long a = Add("Anne", "Smith", 1, 0, 1, 45, 2, 5);
    const long b = Add("Bob", "Smith", 0, 1, 0, 47, 1, 6);
    Set(a, ulsym::Rider4140, 1);
    Set(a, ulsym::Indi4181, 150000);
    Set(a, ulsym::Rider6000, 1);
    Set(a, ulsym::CriticalIllnessAmount6001, 100000);
    Set(b, ulsym::AccidentalDeathBenefit, 1);
    Set(b, ulsym::AccidentalDeathAmount, 50000);
    doc->PokeDouble(ulsym::SumInsured, 500000);
  }
  void AllShots() {
    Proposal();
    Open();
    for (const SectionLook& s : kSections) {
      ShowSection(s);
      Check(Grab(sheet->HWindow), sheet->HWindow, "ulcoverage_" + tag_ + "_" + s.name, 500);
    }
    const std::pair<const char*, const char*> dialogs[] = {
        {"UL_DLG_PAIDUPOPTIONS", "paidup"}, {"UL_DLG_FVA", "fva"}};
    for (const auto& [name, tag] : dialogs) {
      GULExpLifeDialog dialog(doc, page, name);
      ASSERT_TRUE(dialog.Create());
      dialog.ShowWindow(SW_SHOW);
      app.PumpWaitingMessages();
      Check(Grab(dialog.HWindow), dialog.HWindow, std::string("ulcoverage_") + tag_ + "_" + tag, 200);
      dialog.Destroy();
    }
    {
      int ids[255], count = 255;
      GULPartListDialogEx list(doc, page, "UL_DLG_PARTICIPANTLIST", ids, &count);
      ASSERT_TRUE(list.Create());
      list.ShowWindow(SW_SHOW);
      app.PumpWaitingMessages();
      Check(Grab(list.HWindow), list.HWindow, "ulcoverage_" + tag_ + "_participants", 200);
      list.Destroy();
    }
    Close();
    OpenAlone("Hit_UL_FaceAmtAdv");
    page->ShowWindow(SW_SHOW);
    app.PumpWaitingMessages();
    Check(Grab(page->HWindow), page->HWindow, "ulcoverage_" + tag_ + "_hit", 500);
    page->Destroy();
  }

  std::string tag_;
};

class FrenchCoverageShots : public CoverageShots {
 protected:
  FrenchCoverageShots() : CoverageShots(1) {}
};

TEST_F(CoverageShots, ThePageInEachSectionAndItsDialogs) { AllShots(); }
TEST_F(FrenchCoverageShots, ThePageInEachSectionAndItsDialogsInFrench) { AllShots(); }

TEST_F(CoverageShots, TheControlsOfOneSectionNeverOverlap) {
  Open();
  const std::vector<HWND> all = Children(page->HWindow);
  const auto& header = GULCoverageDialogEx::SectionGroup(65535);
  for (const SectionLook& s : kSections) {
    std::vector<int> ids(header.begin(), header.end());
    const auto& group = GULCoverageDialogEx::SectionGroup(s.code);
    ids.insert(ids.end(), group.begin(), group.end());
    std::vector<std::pair<int, RECT>> rects;
    for (HWND w : all) {
      const int id = IdOf(w);
      if (id > 0 && std::find(ids.begin(), ids.end(), id) != ids.end()) rects.emplace_back(id, RectIn(page->HWindow, w));
    }
    EXPECT_GT(rects.size(), 10u) << s.name;
    for (size_t i = 0; i < rects.size(); ++i)
      for (size_t j = i + 1; j < rects.size(); ++j) {
        const RECT& a = rects[i].second;
        const RECT& b = rects[j].second;
        EXPECT_FALSE(a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom)
            << s.name << ": " << rects[i].first << " and " << rects[j].first;
      }
  }
  // Every section's group box stands at one place: the sections share the area.
  std::set<std::pair<LONG, LONG>> boxes;
  int groups = 0;
  for (HWND w : all) {
    if ((GetWindowLongA(w, GWL_STYLE) & 0xF) != BS_GROUPBOX) continue;
    const RECT r = RectIn(page->HWindow, w);
    boxes.insert({r.left, r.top});
    ++groups;
  }
  EXPECT_EQ(groups, 6);
  EXPECT_EQ(boxes.size(), 1u);
}

}  // namespace
