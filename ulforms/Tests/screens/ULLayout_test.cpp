// The universal-life screens' templates in both languages: every label's text, drawn in the template's font,
// fits its rectangle (a check box's text beside its box).
#include <gtest/gtest.h>

#include "ULScreens.h"
#include "owl/dialog.h"

namespace {

struct Overflow {
  std::string where;
};

// The labels of the template whose text is wider or taller than their rectangle.
std::vector<std::string> Overflowing(TWindow* parent, TModule* module, const char* name) {
  std::vector<std::string> bad;
  TDialog dlg(parent, name, module);
  EXPECT_TRUE(dlg.Create()) << name;
  if (!dlg.HWindow) return {std::string(name) + " not made"};
  int labels = 0;
  for (HWND child = GetWindow(dlg.HWindow, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    char cls[32] = {}, text[256] = {};
    GetClassNameA(child, cls, sizeof cls);
    GetWindowTextA(child, text, sizeof text);
    const std::string c = cls;
    if (!*text || (c != "Static" && c != "STATIC" && c != "Button" && c != "BUTTON")) continue;
    const LONG style = GetWindowLongA(child, GWL_STYLE);
    const int kind = style & 0xF;
    const bool push = (c == "Button" || c == "BUTTON") && (kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON);
    const bool group = (c == "Button" || c == "BUTTON") && kind == BS_GROUPBOX;
    const bool box = (c == "Button" || c == "BUTTON") && !push && !group;
    std::string shown;  // the text as drawn: without the mnemonic marks
    for (const char* p = text; *p; ++p) {
      if (*p == '&' && p[1] != '&') continue;
      shown += *p;
      if (*p == '&') ++p;
    }
    HDC dc = GetDC(child);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(child, WM_GETFONT, 0, 0)));
    SIZE extent{};
    GetTextExtentPoint32A(dc, shown.c_str(), static_cast<int>(shown.size()), &extent);
    SelectObject(dc, old);
    ReleaseDC(child, dc);
    RECT r{};
    GetClientRect(child, &r);
    int room = (r.right - r.left) - (box ? 16 : push ? 6 : group ? 8 : 0);
    ++labels;
    // A static text wraps: it holds as many lines as its height gives (with a word's slack per line).
    const bool wraps = !push && !group && !box && extent.cy > 0 && (r.bottom - r.top) >= 2 * extent.cy;
    const int lines = wraps ? (r.bottom - r.top) / extent.cy : 1;
    const int capacity = wraps ? lines * room - (lines - 1) * room / 5 : room;
    if (extent.cx > capacity || extent.cy > r.bottom - r.top + 2)
      bad.push_back(std::string(name) + ": \"" + shown + "\" " + std::to_string(extent.cx) + " > " + std::to_string(room));
  }
  EXPECT_GT(labels, 0) << name;
  dlg.Destroy();
  return bad;
}

// The labels of the template ("Name:") whose text runs up to the control after them on their line: less than
// four pixels (two dialog units) between the text's end and that control.
std::vector<std::string> Touching(TWindow* parent, TModule* module, const char* name) {
  std::vector<std::string> bad;
  TDialog dlg(parent, name, module);
  EXPECT_TRUE(dlg.Create()) << name;
  if (!dlg.HWindow) return {std::string(name) + " not made"};
  auto place = [&](HWND w) {
    RECT r{};
    GetWindowRect(w, &r);
    MapWindowPoints(nullptr, dlg.HWindow, reinterpret_cast<POINT*>(&r), 2);
    return r;
  };
  for (HWND child = GetWindow(dlg.HWindow, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    char cls[32] = {}, text[256] = {};
    GetClassNameA(child, cls, sizeof cls);
    GetWindowTextA(child, text, sizeof text);
    const std::string c = cls, t = text;
    if ((c != "Static" && c != "STATIC") || t.empty() || t.back() != ':') continue;
    if ((GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) != SS_LEFT) continue;
    HWND next = GetWindow(child, GW_HWNDNEXT);
    if (!next) continue;
    const RECT label = place(child), value = place(next);
    // Only a control that starts to the right of the label on the label's line.
    if (value.left < label.left || value.top >= label.bottom || label.top >= value.bottom) continue;
    HDC dc = GetDC(child);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(child, WM_GETFONT, 0, 0)));
    SIZE extent{};
    GetTextExtentPoint32A(dc, text, static_cast<int>(t.size()), &extent);
    SelectObject(dc, old);
    ReleaseDC(child, dc);
    if (label.left + extent.cx + 4 > value.left)
      bad.push_back(std::string(name) + ": \"" + t + "\" ends at " + std::to_string(label.left + extent.cx) +
                    ", the next control starts at " + std::to_string(value.left));
  }
  dlg.Destroy();
  return bad;
}

class Layout : public ULScreens {
 protected:
  explicit Layout(int language = 0) : ULScreens(language) {}
  void Check() {
    for (const char* name : {"UL_DLG_PROPERTY", "UL_13_HeadOffice", "UL_14_HOP", "HIT_VK_Age", "UL_DLG_PARTICIPANT",
                             "UL_DLG_MSGOWNER", "UL_Grid_SumIns", "UL_Grid_SelecPrem", "UL_Grid_AddDep", "UL_Grid_AnnInc",
                             "UL_Grid_MultiCvgSumIns", "UL_Grid_Loan", "UL_Grid_Retirement", "UL_Grid_Rating",
                             "UL_DLG_RATING", "UL_DLG_RATINGS", "UL_DLG_COVERAGE", "Hit_UL_FaceAmtAdv",
                             "Hit_UL_FaceAmtAdvOld", "Hit_UL_RCA_FaceAmtAdv", "UL_DLG_PAIDUPOPTIONS", "UL_DLG_FVA",
                             "UL_DLG_PARTICIPANTLIST", "UL_Grid_CustomRate", "Hit_UL_Accts",
                             "UL_DLG_GOALANDINCOME", "UL_QQ", "Hit_UL_Client", "Hit_UL_JClient", "Hit_UL_Coverage",
                             "Hit_UL_Tax", "Hit_UL_Province", "UL_DLG_REPORTS", "UL_DLG_REPORTS_ADD",
                             "UL_DLG_ZIVSOLVEFOR", "UL_DLG_INVESTMENT_LOAN_PROGRAM", "UL_DLG_ACCOUNT_ELEVRA_HELP",
                             "UL_DLG_QUICK_PAY_HELP", "UL_DLG_INVESTMENT_LOAN_INTEREST_RATE_HELP", "UL_ChildMultipleCI",
                             "UL_DLG_PREMIUM",
                             // the premium and accounts editors
                             "Hit_UL_PremAdv", "Hit_UL_Premium", "Hit_UL_Frequency", "Hit_UL_AcctsAdv",
                             // the income and goal editors and the investor profile
                             "Hit_UL_AnnIncAdv", "Hit_UL_GoalAdv", "Hit_UL_Income", "Hit_UL_RCA_Income",
                             "UL_INCOME_TAX_RULES", "ProfileQuestionnaire", "ProfileReport"})
      EXPECT_EQ(Overflowing(main, module.get(), name), std::vector<std::string>{}) << name;
  }
  // The account pages' rate rows: each label keeps a gap before its value.
  void CheckGaps() {
    for (const char* name : {"UL_DLG_PREMIUM", "Hit_UL_Accts", "Hit_UL_AcctsAdv", "Hit_UL_PremAdv", "Hit_UL_Premium"})
      EXPECT_EQ(Touching(main, module.get(), name), std::vector<std::string>{}) << name;
  }
};

class FrenchLayout : public Layout {
 protected:
  FrenchLayout() : Layout(1) {}
};

TEST_F(Layout, EveryLabelFitsInEnglish) { Check(); }
TEST_F(FrenchLayout, EveryLabelFitsInFrench) { Check(); }

}  // namespace
TEST_F(Layout, LabelsKeepAGapBeforeTheirValuesInEnglish) { CheckGaps(); }
TEST_F(FrenchLayout, LabelsKeepAGapBeforeTheirValuesInFrench) { CheckGaps(); }
