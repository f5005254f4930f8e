// The life templates finished here in both languages: every label fits and keeps its gap, and a grab of each
// dialog over a new proposal has the window's size and ink.
#include <gtest/gtest.h>

#include <algorithm>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>

#include "GLFCoverage.h"
#include "GLFIndivDialog.h"
#include "GLFSubstandardDialog.h"
#include "LFScreens.h"
#include "TemplateLayout.h"
#include "WindowShots.h"
#include "owl/win/faces.h"

namespace {

const char* const kTemplates[] = {"LF_QQ",           "HIT_LF_PREM",     "HIT_LF_BSI",
                                  "LF_TAB_HEADOFFICE", "LF_TAB_REPORTS", "LF_DLG_GRID_RATING",
                                  "LF_DLG_CHILDMULTIPLECI", "LF_TAB_PARTICIPANT", "LF_DLG_PARTICIPANTLIST",
                                  "LF_DLG_PROPERTY", "Life_Notice", "LF_Grid_Rating", "LF_TAB_COVERAGE"};

class LFShots : public LFScreens {
 protected:
  explicit LFShots(int language = 0) : LFScreens(language), tag_(language ? "fr" : "en") {}

  void Check(TWindow& w, const std::string& name, int minWidth, int minHeight, int minInk) {
    w.ShowWindow(SW_SHOW);
    app.PumpWaitingMessages();
    const QImage shot = pln::win::GrabWindow(w.HWindow);
    RECT r{};
    ::GetClientRect(w.HWindow, &r);
    EXPECT_EQ(shot.width(), r.right - r.left) << name;
    EXPECT_GE(shot.width(), minWidth) << name;
    EXPECT_GE(shot.height(), minHeight) << name;
    EXPECT_GT(pln::test::DarkInk(shot), minInk) << name;
    EXPECT_TRUE(pln::test::SaveShot(shot, PLN_SHOTS_DIR, name + "_" + tag_));
  }
  void All() {
    for (const char* name : kTemplates) {
      EXPECT_EQ(pln::test::OverflowingLabels(main, module.get(), name), std::vector<std::string>{}) << name;
      EXPECT_EQ(pln::test::TouchingLabels(main, module.get(), name), std::vector<std::string>{}) << name;
    }
    MakeView(7);
    doc->PokeInt(lfsym::ProductLine, 7);
    AddPerson({.base = 1, .owner = 1, .age = 40});
    {
      auto d = MakeDialog<GLFExpressDialogEx>("LF_QQ");
      Check(*d, "lfexpress", 600, 400, 800);
      // Whole inside the client area of a desktop frame three quarters of a 1000-pixel screen tall.
      RECT w{};
      ::GetWindowRect(d->HWindow, &w);
      EXPECT_LE(w.bottom - w.top, 650);
    }
    for (const char* t : {"HIT_LF_PREM", "HIT_LF_BSI", "LF_TAB_HEADOFFICE"}) {
      auto d = MakeDialog<GLFProposalDialog>(t);
      Check(*d, std::string("lf_") + t, 300, 80, 40);
    }
    {
      auto d = std::make_unique<GLFReportSelDialog>(main, view, "LF_TAB_REPORTS", false);
      d->SetParent(main);
      ASSERT_TRUE(d->Create());
      Check(*d, "lf_reports", 600, 400, 200);
    }
    DMemRecSet ratings(LoadSymTable("LFSUBSTD"), nullptr);
    ratings.Append();
    ratings.Flush();
    ratings.GoTop();
    {
      GLFVariableRatingGrid grid(doc, main, "LF_DLG_GRID_RATING", module.get(), 40, 108, &ratings);
      ASSERT_TRUE(grid.Create());
      Check(grid, "lf_grid_rating", 300, 200, 100);
    }
    {
      auto host = MakeDialog<GLFProposalDialog>("LF_TAB_HEADOFFICE");
      GLFChildDlg children(host.get(), doc, doc->GetLF()->GetIndiv(), doc->GetLF()->GetIndivs(), "LF_DLG_CHILDMULTIPLECI");
      children.SetModule(module.get());
      ASSERT_TRUE(children.Create());
      Check(children, "lf_children", 300, 250, 100);
    }
    {
      auto d = MakeDialog<GLFSubstandardDialog>();
      Check(*d, "lf_substandard", 300, 500, 300);
    }
    AddPerson({.base = 1, .age = 50});
    {
      auto tab = MakeDialog<GLFPartDialogEx>("LF_TAB_PARTICIPANT", false);
      Check(*tab, "lf_participants_idle", 800, 400, 300);
      ASSERT_TRUE(tab->Press(lfsym::AddParticipant));
      Check(*tab, "lf_participants_person", 800, 400, 300);
      tab->PokeInt(lfsym::CompanyChoice, 1);
      tab->Changed(lfsym::CompanyChoice);
      tab->PokeString(lfsym::CompanyName, "Tremblay Inc.");
      Check(*tab, "lf_participants_company", 800, 400, 200);
      ASSERT_TRUE(tab->Press(lfsym::AbortParticipant));
    }
    {
      // The coverage tab on each of its choices, with a coverage in its list.
      doc->PokeDouble(lfsym::BasicSumInsured, 250000);
      doc->PokeInt(lfsym::Plan, 109);
      auto tab = MakeDialog<GLFCoverageDialogEx>("LF_TAB_COVERAGE");
      EXPECT_EQ(tab->Lines().size(), 2u);
      for (int choice : {12, 2, 3, 4, 6}) {
        tab->PokeInt(lfsym::CoverageType, choice);
        tab->Changed(lfsym::CoverageType);
        Check(*tab, "lf_coverage_" + std::to_string(choice), 800, 400, 300);
      }
    }
    {
      auto host = MakeDialog<GLFProposalDialog>("LF_TAB_HEADOFFICE");
      int ids[4] = {}, count = 4;
      GLFPartListDialogEx plain(doc, host.get(), "LF_DLG_PARTICIPANTLIST", ids, &count);
      GLFCIJointPartListDialogEx ci(doc, host.get(), "LF_DLG_PARTICIPANTLIST");
      GLFTermJointPartListDialogEx term(doc, host.get(), "LF_DLG_PARTICIPANTLIST",
                                        lfsym::SelectTheJoint10YearTermParticipants);
      const std::pair<GLFPartListDialogEx*, const char*> lists[] = {
          {&plain, "lf_list_plain"}, {&ci, "lf_list_ci"}, {&term, "lf_list_term"}};
      for (const auto& [list, name] : lists) {
        list->SetModule(module.get());
        ASSERT_TRUE(list->Create());
        EXPECT_EQ(list->Listed().GetRecordCount(), 2) << name;
        Check(*list, name, 300, 150, 60);
      }
    }
  }
  // A child's rectangle in its parent's client co-ordinates.
  static RECT In(HWND parent, HWND child) {
    RECT r{};
    ::GetWindowRect(child, &r);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
  }
  static bool Shown(HWND w) { return (::GetWindowLongA(w, GWL_STYLE) & WS_VISIBLE) != 0; }
  static int Lines(HWND dialog, int y) {
    RECT r{0, 0, 0, y};
    ::MapDialogRect(dialog, &r);
    return r.bottom;
  }
  static int Units(HWND dialog, int x) {
    RECT r{0, 0, x, 0};
    ::MapDialogRect(dialog, &r);
    return r.right;
  }
  // The lowest static of the text (a heading shares its text with a label above it).
  static HWND Static(HWND dialog, const char* text) {
    HWND found = nullptr;
    for (HWND w = ::GetWindow(dialog, GW_CHILD); w; w = ::GetWindow(w, GW_HWNDNEXT)) {
      char cls[16] = {}, title[64] = {};
      ::GetClassNameA(w, cls, sizeof cls);
      ::GetWindowTextA(w, title, sizeof title);
      if (::lstrcmpiA(cls, "Static") == 0 && std::string(title) == text &&
          (!found || In(dialog, w).top > In(dialog, found).top))
        found = w;
    }
    return found;
  }

  // The sheet's pages as the view adds them.
  void AddPages(GLFAdvancedProperty& sheet) {
    sheet.SetModule(module.get());
    sheet.AddOwned("Policy", new GLFPartDialogEx(view, "LF_TAB_PARTICIPANT", false), true);
    sheet.AddOwned("Coverage", new GLFCoverageDialogEx(view, "LF_TAB_COVERAGE"), true);
    sheet.AddOwned("Head Office", new GLFProposalDialog(view, "LF_TAB_HEADOFFICE"), true);
    sheet.AddOwned("Reports", new GLFReportSelDialog(main, view, "LF_TAB_REPORTS", false), true);
  }
  // The sheet as the view makes it, every page in it.
  void Sheet() {
    MakeView(7);
    doc->PokeInt(lfsym::ProductLine, 7);
    doc->PokeInt(lfsym::Plan, 109);
    doc->PokeDouble(lfsym::BasicSumInsured, 250000);
    AddPerson({.base = 1, .owner = 1, .age = 40});
    GLFAdvancedProperty sheet(main, "LF_DLG_PROPERTY", doc, &view->GetLFValidator(), 0);
    AddPages(sheet);
    const std::string caption = view->SheetCaption();
    sheet.SetSheetCaption(caption);
    ASSERT_TRUE(sheet.Create());
    sheet.ShowWindow(SW_SHOW);
    app.PumpWaitingMessages();
    RECT w{};
    ::GetWindowRect(sheet.HWindow, &w);
    // Whole inside the client area of a desktop frame three quarters of a 1000-pixel screen tall.
    EXPECT_LE(w.bottom - w.top, 650);
    EXPECT_LE(w.right - w.left, 1400);
    // The caption whole in a title font a fifth larger than the dialogs' own, beside the title bar's buttons.
    QFont title = QGuiApplication::font();
    title.setPointSizeF(title.pointSizeF() * 1.2);
    title.setBold(true);
    EXPECT_LE(QFontMetrics(title).horizontalAdvance(QString::fromLatin1(caption.c_str())) + 120, w.right - w.left)
        << caption;
    // Every page shows each of its controls whole inside the tab's page area, above the sheet's notes.
    const HWND tab = sheet.GetTabControl()->HWindow;
    const RECT area = In(sheet.HWindow, tab);
    for (int i = 0; i < sheet.GetPageCount(); ++i) {
      sheet.SelectTab(i);
      app.PumpWaitingMessages();
      TPropertyPage* page = sheet.GetOwnedPage(i);
      ASSERT_TRUE(page->HWindow);
      // The page's value holders lie beyond its right edge, out of sight.
      const RECT seen = In(sheet.HWindow, page->HWindow);
      for (HWND c = ::GetWindow(page->HWindow, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
        RECT r = In(sheet.HWindow, c);
        if (!Shown(c) || r.left >= seen.right) continue;
        char title[64] = {}, cls[16] = {};
        ::GetWindowTextA(c, title, sizeof title);
        ::GetClassNameA(c, cls, sizeof cls);
        // A drop-down list's rectangle holds its list; the box itself is one line tall.
        if (::lstrcmpiA(cls, "ComboBox") == 0) r.bottom = r.top + Lines(page->HWindow, 12);
        EXPECT_TRUE(r.left >= area.left && r.right <= area.right && r.top >= area.top && r.bottom <= area.bottom)
            << sheet.GetTabTitle(i) << " " << ::GetDlgCtrlID(c) << " \"" << title << "\" " << r.left << "," << r.top
            << "-" << r.right << "," << r.bottom << " outside " << area.left << "," << area.top << "-" << area.right
            << "," << area.bottom;
      }
    }
  }

  // The coverage list's headings stand over their own columns, and the sections' frame ends under the section.
  // The participant list's headings stand over its columns: each column's text, as the list draws its lines,
  // starts at its heading (ink in the three pixels from the heading's left, none in the three before) and each
  // heading ends before the next.
  void ParticipantHeadings() {
    MakeView(7);
    const long insured = AddPerson({.base = 1, .owner = 1, .age = 40});
    DRecSet* people = doc->GetLF()->GetIndivs();
    ASSERT_TRUE(people->Goto(insured));
    people->PokeString(lfsym::FirstName, "Marc");
    people->PokeString(lfsym::LastName, "Tremblay");
    people->Flush();
    auto tab = MakeDialog<GLFPartDialogEx>("LF_TAB_PARTICIPANT", false);
    tab->ShowWindow(SW_SHOW);
    app.PumpWaitingMessages();
    const HWND page = tab->HWindow, list = ::GetDlgItem(page, lfsym::ParticipantBeingEdited);
    ASSERT_TRUE(list);
    ::SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    app.PumpWaitingMessages();
    RECT client{};
    ::GetClientRect(list, &client);
    ::MapWindowPoints(list, page, reinterpret_cast<POINT*>(&client), 2);
    RECT row{};
    ASSERT_NE(::SendMessageA(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row)), LB_ERR);
    const QImage shot = pln::win::GrabWindow(list);
    ASSERT_FALSE(shot.isNull());
    // The list's client area within its face (its frame), and the ink of a pixel column of the first line.
    POINT inside{0, 0};
    ::MapWindowPoints(list, nullptr, &inside, 1);
    RECT outer{};
    ::GetWindowRect(list, &outer);
    const int dx = inside.x - outer.left, dy = inside.y - outer.top;
    const QRgb paper = shot.pixel(dx + row.right - 2, dy + (row.top + row.bottom) / 2);
    auto inked = [&](int x) {
      for (int y = row.top; y < row.bottom; ++y) {
        const QRgb p = shot.pixel(dx + x, dy + y);
        if (std::abs(qGray(p) - qGray(paper)) > 100) return true;
      }
      return false;
    };
    const char* const english[] = {"Owner", "Participant", "Age", "Sex", "Class"};
    const char* const french[] = {"Titulaire", "Participant", "\xC2ge", "Sexe", "Cat\xE9gorie"};
    const char* const* headings = language_ ? french : english;
    // A heading's text is the lowest static of that text above the list (a field's label may share it).
    auto heading = [&](const char* text) {
      HWND found = nullptr;
      for (HWND w = ::GetWindow(page, GW_CHILD); w; w = ::GetWindow(w, GW_HWNDNEXT)) {
        char cls[16] = {}, title[64] = {};
        ::GetClassNameA(w, cls, sizeof cls);
        ::GetWindowTextA(w, title, sizeof title);
        if (::lstrcmpiA(cls, "Static") != 0 || std::string(title) != text) continue;
        if (In(page, w).bottom <= client.top && (!found || In(page, w).top > In(page, found).top)) found = w;
      }
      return found;
    };
    int previousRight = client.left;
    for (int i = 0; i < 5; ++i) {
      const HWND h = heading(headings[i]);
      ASSERT_TRUE(h) << headings[i];
      const RECT r = In(page, h);
      const int x = r.left - client.left;
      EXPECT_TRUE(inked(x) || inked(x + 1) || inked(x + 2)) << headings[i] << " at " << x << ": no text under it";
      if (i > 0) {
        EXPECT_FALSE(inked(x - 1) || inked(x - 2) || inked(x - 3)) << headings[i] << " at " << x << ": text before it";
      }
      EXPECT_GE(r.left, previousRight) << headings[i];
      EXPECT_LE(r.bottom, client.top) << headings[i];
      previousRight = r.right;
    }
    EXPECT_LE(previousRight, client.right);
    EXPECT_EQ(pln::test::CutTexts(page), std::vector<std::string>{});
  }
  void Coverage() {
    MakeView(7);
    doc->PokeInt(lfsym::ProductLine, 7);
    doc->PokeInt(lfsym::Plan, 109);
    doc->PokeDouble(lfsym::BasicSumInsured, 250000);
    const long insured = AddPerson({.base = 1, .owner = 1, .age = 40});
    // A named insured with a rider whose French name is long beside the base coverage.
    DRecSet* people = doc->GetLF()->GetIndivs();
    ASSERT_TRUE(people->Goto(insured));
    people->PokeString(lfsym::FirstName, "Marc");
    people->PokeString(lfsym::LastName, "Tremblay");
    people->PokeInt(lfsym::Term10, 1);
    people->PokeDouble(lfsym::Term10Amount, 1234567);
    people->Flush();
    auto tab = MakeDialog<GLFCoverageDialogEx>("LF_TAB_COVERAGE");
    tab->ShowWindow(SW_SHOW);
    app.PumpWaitingMessages();
    const HWND page = tab->HWindow, list = ::GetDlgItem(page, lfsym::CoverageLines);
    ASSERT_TRUE(list);
    RECT client{};
    ::GetClientRect(list, &client);
    ::MapWindowPoints(list, page, reinterpret_cast<POINT*>(&client), 2);
    const char* const english[] = {"Owner", "Participant", "Age", "Sex", "Class", "Coverage", "Amount"};
    const char* const french[] = {"Titulaire", "Participant", "\xC2ge", "Sexe", "Cat\xE9gorie", "Couverture", "Montant"};
    const char* const* headings = language_ ? french : english;
    // A line's text starts two pixels inside the list; its columns at the tab stops.
    const std::vector<int>& stops = tab->ListTabStops();
    ASSERT_EQ(stops.size(), 9u);
    auto column = [&](int i) { return client.left + 2 + tab->ListStopPixels(i); };
    for (int i = 0; i < 7; ++i) {
      const HWND h = Static(page, headings[i]);
      ASSERT_TRUE(h) << headings[i];
      const RECT r = In(page, h);
      EXPECT_LE(std::abs(r.left - column(i)), 3) << headings[i] << " at " << r.left << ", its column at " << column(i);
      if (i < 6) {
        EXPECT_LE(r.right, column(i + 1)) << headings[i];
      }
      EXPECT_LE(r.bottom, client.top) << headings[i];
    }
    // Each line's columns stand at their stops: every text ends before the next column, and the amount, the last,
    // inside the list.
    const std::vector<std::string> lines = tab->Lines();
    ASSERT_EQ(lines.size(), 2u);
    HDC dc = ::GetDC(list);
    HGDIOBJ font = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageA(list, WM_GETFONT, 0, 0)));
    for (const std::string& line : lines) {
      std::vector<std::string> parts;
      for (size_t from = 0;;) {
        const size_t to = line.find('\t', from);
        parts.push_back(line.substr(from, to == std::string::npos ? std::string::npos : to - from));
        if (to == std::string::npos) break;
        from = to + 1;
      }
      ASSERT_EQ(parts.size(), 8u) << line;
      for (size_t c = 1; c < parts.size(); ++c) {
        SIZE e{};
        ::GetTextExtentPoint32A(dc, parts[c].c_str(), static_cast<int>(parts[c].size()), &e);
        const int end = column(static_cast<int>(c) - 1) + e.cx;
        if (c + 1 < parts.size()) {
          EXPECT_LT(end, column(static_cast<int>(c))) << parts[c] << " in " << line;
        } else {
          EXPECT_LE(end, client.right) << parts[c] << " in " << line;
        }
      }
    }
    ::SelectObject(dc, font);
    ::ReleaseDC(list, dc);
    // Every shown section frame ends a margin below its section's lowest control, for every choice; the
    // frames are the group boxes that follow the list (each holds the controls after it).
    std::vector<HWND> frames;
    for (HWND c = ::GetWindow(page, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
      char cls[16] = {};
      ::GetClassNameA(c, cls, sizeof cls);
      if (::lstrcmpiA(cls, "Button") == 0 && (::GetWindowLongA(c, GWL_STYLE) & 0x0F) == BS_GROUPBOX) frames.push_back(c);
    }
    ASSERT_EQ(frames.size(), 5u);
    for (int choice : {12, 2, 3, 4, 6}) {
      tab->PokeInt(lfsym::CoverageType, choice);
      tab->Changed(lfsym::CoverageType);
      app.PumpWaitingMessages();
      int framesShown = 0;
      LONG lowest = 0, bottom = 0;
      for (HWND c = ::GetWindow(page, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
        if (!Shown(c)) continue;
        const RECT r = In(page, c);
        if (std::find(frames.begin(), frames.end(), c) != frames.end()) {
          ++framesShown;
          bottom = r.bottom;
          continue;
        }
        const RECT f = In(page, frames[0]);
        char cls[16] = {};
        ::GetClassNameA(c, cls, sizeof cls);
        // A drop-down list's rectangle holds its list: the box itself is one line tall.
        const LONG low = ::lstrcmpiA(cls, "ComboBox") == 0 ? r.top + Lines(page, 12) : r.bottom;
        if (r.left >= f.left && r.right <= f.right) lowest = std::max(lowest, low);
      }
      EXPECT_EQ(framesShown, 1) << "choice " << choice;
      EXPECT_GT(lowest, 0) << "choice " << choice;
      EXPECT_GE(bottom, lowest) << "choice " << choice << ": a control below its frame";
      EXPECT_LE(bottom - lowest, Units(page, 8)) << "choice " << choice << ": an empty panel under the section";
    }
  }
  // The screens as they show a proposal of two named lives with riders: every label and every choice of every
  // list reads whole where it shows, on the express dialog and on each page of the sheet.
  void LiveTexts() {
    MakeView(7);
    doc->PokeInt(lfsym::ProductLine, 7);
    doc->PokeInt(lfsym::Plan, 109);
    doc->PokeDouble(lfsym::BasicSumInsured, 250000);
    const long first = AddPerson({.base = 1, .owner = 1, .age = 46, .sex = 2, .cls = 4});
    const long second = AddPerson({.other = 1, .age = 44, .sex = 1, .cls = 5});
    DRecSet* people = doc->GetLF()->GetIndivs();
    for (const auto& [id, name] : {std::pair{first, "Marc"}, std::pair{second, "Julie"}}) {
      ASSERT_TRUE(people->Goto(id));
      people->PokeString(lfsym::FirstName, name);
      people->PokeString(lfsym::LastName, "Tremblay");
      people->PokeInt(lfsym::Term10, 1);
      people->PokeDouble(lfsym::Term10Amount, 100000);
      people->Flush();
    }
    // The express dialog of each product line, on its default plan.
    for (const auto& [line, plan] : {std::pair{6, 125}, std::pair{14, 110}, std::pair{16, 124}, std::pair{17, 125},
                                     std::pair{7, 109}}) {
      doc->PokeInt(lfsym::ProductLine, line);
      doc->PokeInt(lfsym::Plan, plan);
      auto d = MakeDialog<GLFExpressDialogEx>("LF_QQ");
      d->ShowWindow(SW_SHOW);
      app.PumpWaitingMessages();
      EXPECT_EQ(pln::test::CutTexts(d->HWindow), std::vector<std::string>{}) << "LF_QQ of line " << line;
    }
    GLFAdvancedProperty sheet(main, "LF_DLG_PROPERTY", doc, &view->GetLFValidator(), 0);
    AddPages(sheet);
    sheet.SetSheetCaption(view->SheetCaption());
    ASSERT_TRUE(sheet.Create());
    sheet.ShowWindow(SW_SHOW);
    app.PumpWaitingMessages();
    for (int i = 0; i < sheet.GetPageCount(); ++i) {
      sheet.SelectTab(i);
      app.PumpWaitingMessages();
      EXPECT_EQ(pln::test::CutTexts(sheet.HWindow), std::vector<std::string>{}) << "page " << i;
      if (auto* coverage = dynamic_cast<GLFCoverageDialogEx*>(sheet.GetOwnedPage(i))) {
        // Each coverage choice's section.
        for (int choice : {12, 2, 3, 4, 6}) {
          coverage->PokeInt(lfsym::CoverageType, choice);
          coverage->Changed(lfsym::CoverageType);
          app.PumpWaitingMessages();
          EXPECT_EQ(pln::test::CutTexts(sheet.HWindow), std::vector<std::string>{}) << "coverage choice " << choice;
        }
      }
    }
  }
  std::string tag_;
};

class FrenchLFShots : public LFShots {
 protected:
  FrenchLFShots() : LFShots(1) {}
};

}  // namespace

TEST_F(LFShots, TheLifeDialogsFitAndShowInEnglish) { All(); }
TEST_F(FrenchLFShots, TheLifeDialogsFitAndShowInFrench) { All(); }
TEST_F(LFShots, TheSheetFitsTheScreenWithEveryPageWholeInEnglish) { Sheet(); }
TEST_F(FrenchLFShots, TheSheetFitsTheScreenWithEveryPageWholeInFrench) { Sheet(); }
TEST_F(LFShots, TheCoverageHeadingsStandOverTheirColumnsAndTheFrameOverItsSectionInEnglish) { Coverage(); }
TEST_F(FrenchLFShots, TheCoverageHeadingsStandOverTheirColumnsAndTheFrameOverItsSectionInFrench) { Coverage(); }
TEST_F(LFShots, TheParticipantHeadingsStandOverTheirColumnsInEnglish) { ParticipantHeadings(); }
TEST_F(FrenchLFShots, TheParticipantHeadingsStandOverTheirColumnsInFrench) { ParticipantHeadings(); }
TEST_F(LFShots, EveryTextAndChoiceOfTheLiveScreensReadsWholeInEnglish) { LiveTexts(); }
TEST_F(FrenchLFShots, EveryTextAndChoiceOfTheLiveScreensReadsWholeInFrench) { LiveTexts(); }
