// The annuity screens offscreen: a fresh installation with an application, an MDI frame, the English (or
// French) resource library, and a new proposal of a product in its view (the view owns the document).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "DApplication.h"
#include "DLocale.h"
#include "DQueryLists.h"
#include "DRectArray.h"
#include "DRectReport.h"
#include "DTextRect.h"
#include "GANView.h"
#include "document/ANFixture.h"
#include "owl/mdi.h"
#include "owl/module.h"
#include "owl/win/winuser.h"
#include "sharedforms/GRuleSet.h"
#include "sharedforms/GSessionInfo.h"
#include "win32/msgbox.h"

struct ANOffscreen {
  ANOffscreen() { setenv("QT_QPA_PLATFORM", "offscreen", 0); }
};
inline ANOffscreen g_anOffscreen;

// The view under test runs its sheet and dialogs through the test's hooks instead of modal loops, builds no
// report, and takes the frame's answer to the save-quotation message from the test.
class TestANView : public GANView {
 public:
  using GANView::GANView;
  std::function<int(TDialog&)> onSheet;
  int builds = 0;
  int printed = 0;
  bool aborted = false;
  LRESULT frameAnswer = 0;
  int quotationSends = 0;

 protected:
  int ExecuteSheet(TDialog& sheet) override { return onSheet ? onSheet(sheet) : IDCANCEL; }
  int ExecuteDialog(TDialog&) override { return IDCANCEL; }
  void BuildChecked(bool) override { ++builds; }
  void PrintReport() override { ++printed; }
  bool PrintingAborted() override { return aborted; }
  LRESULT SendSaveQuotation() override {
    ++quotationSends;
    return frameAnswer;
  }
};

// A hit context that keeps what the view redraws.
class RecordingHit : public DHitContext {
 public:
  RecordingHit() : DHitContext(nullptr, nullptr) {}
  void UpdateHit(char* text, int id) override { redrawn.emplace_back(id, text); }
  std::vector<std::pair<int, std::string>> redrawn;
};

class ANScreens : public ANFolder {
 protected:
  explicit ANScreens(int language = 0) : app("Plenora annuity screens test"), language_(language) {
    if (language) {
      EXPECT_EQ(GetDLocale()->Load(4), 1);
    }
    ui = LoadLibraryA(language ? "uitextfr.DLL" : "uitext.DLL");
    EXPECT_NE(ui, nullptr);
    GRuleFcts::SetMessageModule(ui);
    module = std::make_unique<TModule>("uitext", ui, false);
    client = new TMDIClient;
    main = new TDecoratedMDIFrame("Plenora", 0, *client, false);
    main->Attr.W = 1400;
    main->Attr.H = 900;
    main->SetModule(module.get());
    app.SetMainWindow(main);
    EXPECT_TRUE(main->Create());
    main->ShowWindow(SW_SHOW);
    info_.m_pMainWindow = main;
    pln::HeadlessBoxes().Clear();
  }
  ~ANScreens() override {
    if (view && view->HWindow) view->Destroy();
    app.PumpWaitingMessages();
    main->Destroy();
    GRuleFcts::SetMessageModule(nullptr);
    module.reset();
    if (ui) FreeLibrary(ui);
    *GetDLocale() = locale_;
  }

  // A new proposal of the product in its view, made as an MDI child of the frame.
  TestANView* MakeView(int product, bool headOffice = false) {
    Session(headOffice, language_);
    doc = new GANDocument(nullptr, session_.get());
    EXPECT_TRUE(doc->CreateProposalRec(product));
    doc->PokeInt(allsym::ProductType, product);
    view = new TestANView(doc, 0);
    view->SetParent(client);
    view->Attr.W = 900;
    view->Attr.H = 700;
    view->SetModule(module.get());
    EXPECT_TRUE(view->Create());
    return view;
  }
  // A page of the view made as a window of its own over the main frame.
  std::unique_ptr<GANProposalDialog> MakePage(const char* resource) {
    auto page = std::make_unique<GANProposalDialog>(view, resource);
    page->SetParent(main);
    EXPECT_TRUE(page->Create());
    return page;
  }
  static const std::vector<pln::MessageBoxRecord>& Boxes() { return pln::HeadlessBoxes().Shown(); }
  // The resource text of a message id in the session's language.
  std::string Text(int id) const { return GRuleFcts(doc).GetMessageText(id); }

  DApplication app;
  int language_;
  HMODULE ui = nullptr;
  std::unique_ptr<TModule> module;
  TMDIClient* client;
  TDecoratedMDIFrame* main;
  GANDocument* doc = nullptr;
  TestANView* view = nullptr;
  DLocale locale_ = *GetDLocale();
};

// What a person reads in a drawn list row: its texts with their places in the list's client pixels, as the row
// is drawn (the row's report maps the same DC).
struct RowText {
  std::string text;
  int left, right;
};
inline std::vector<RowText> RowTexts(DQueryListBox& list, int row) {
  std::vector<RowText> out;
  DPagedRect* pages = list.GetPages();
  auto* report = dynamic_cast<DRectReport*>(list.GetReport());
  if (!pages || !report || row >= pages->NumRects()) return out;
  DRect* page = pages->At(row);
  HDC dc = ::GetDC(list.HWindow);
  const int saved = ::SaveDC(dc);
  report->SetupDC(dc, 100, 0);
  for (int i = 0; page && i < page->NumRects(); ++i) {
    auto* text = dynamic_cast<DTextRect*>(page->At(i));
    if (!text || std::string(text->GetText()).find_first_not_of(' ') == std::string::npos) continue;
    POINT ends[2] = {{text->GetLeft(), text->GetTop()}, {text->GetRight(), text->GetBottom()}};
    ::LPtoDP(dc, ends, 2);
    out.push_back({text->GetText(), ends[0].x, ends[1].x});
  }
  ::RestoreDC(dc, saved);
  ::ReleaseDC(list.HWindow, dc);
  std::sort(out.begin(), out.end(), [](const RowText& a, const RowText& b) { return a.left < b.left; });
  return out;
}

// The row's columns: the texts that follow one @GoXY of the row's template make its column. A column that runs
// into the next one (less than 3 pixels between them), or past the list's client width, is named.
struct RowColumns {
  std::vector<int> starts;
  std::vector<std::string> clashes;
};
inline RowColumns ColumnsOf(DQueryListBox& list, int row, const std::string& rowTemplate) {
  RowColumns c;
  RECT client{};
  ::GetClientRect(list.HWindow, &client);
  std::vector<int> stops;  // each @GoXY's x, in the list's pixels
  HDC dc = ::GetDC(list.HWindow);
  const int saved = ::SaveDC(dc);
  if (auto* report = dynamic_cast<DRectReport*>(list.GetReport())) report->SetupDC(dc, 100, 0);
  for (size_t at = rowTemplate.find("@GoXY("); at != std::string::npos; at = rowTemplate.find("@GoXY(", at + 1)) {
    POINT p{static_cast<int>(std::lround(std::atof(rowTemplate.c_str() + at + 6) * 1440)), 0};
    ::LPtoDP(dc, &p, 1);
    stops.push_back(p.x);
  }
  ::RestoreDC(dc, saved);
  ::ReleaseDC(list.HWindow, dc);
  std::sort(stops.begin(), stops.end());
  stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
  struct Column {
    int left = INT_MAX, right = INT_MIN;
    std::string text;
  };
  std::vector<Column> columns(stops.size() + 1);
  for (const RowText& t : RowTexts(list, row)) {
    size_t k = 0;
    while (k < stops.size() && stops[k] <= t.left + 1) ++k;
    Column& col = columns[k];
    col.left = std::min(col.left, t.left);
    col.right = std::max(col.right, t.right);
    col.text += (col.text.empty() ? "" : " ") + t.text;
    if (t.right > client.right) c.clashes.push_back("'" + t.text + "' is cut by the list's edge");
  }
  const Column* before = nullptr;
  for (const Column& col : columns) {
    if (col.text.empty()) continue;
    if (before && before->right + 3 > col.left) c.clashes.push_back("'" + before->text + "' runs into '" + col.text + "'");
    c.starts.push_back(col.left);
    before = &col;
  }
  return c;
}

// The labels standing in the two lines just above a list, but its caption (its column headings, on one line or
// staggered on two): each one's left edge in the list's client pixels, with its text.
inline std::vector<std::pair<int, std::string>> HeadingsOf(HWND list) {
  std::vector<std::pair<int, std::string>> out;
  RECT box{};
  ::GetWindowRect(list, &box);
  POINT origin{0, 0};
  ::ClientToScreen(list, &origin);
  for (HWND child = ::GetWindow(::GetParent(list), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    char cls[16] = "", text[64] = "";
    ::GetClassNameA(child, cls, sizeof cls);
    RECT r{};
    ::GetWindowRect(child, &r);
    if (std::string(cls) != "Static" || !::IsWindowVisible(child) || r.bottom > box.top || r.bottom < box.top - 24 ||
        r.right <= box.left || r.left >= box.right)
      continue;
    ::GetWindowTextA(child, text, sizeof text);
    if (*text && std::string(text).back() != ':') out.emplace_back(r.left - origin.x, text);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// What a person reads in a drawn list: each column of every row stands apart from the next and inside the list, and
// each of at least `headings` headings stands over the start of a column of some row.
inline void ExpectListReadsAsColumns(DQueryListBox& list, const std::string& rowTemplate, size_t headings,
                                     const std::string& what) {
  ASSERT_TRUE(list.IsDrawn()) << what;
  ASSERT_GT(list.GetCount(), 0) << what;
  const auto over = HeadingsOf(list.HWindow);
  EXPECT_GE(over.size(), headings) << what;
  std::vector<int> starts;  // every row's
  for (int row = 0; row < list.GetCount(); ++row) {
    const RowColumns columns = ColumnsOf(list, row, rowTemplate);
    EXPECT_EQ(columns.clashes, std::vector<std::string>{}) << what << " row " << row;
    ASSERT_FALSE(columns.starts.empty()) << what << " row " << row;
    EXPECT_GE(columns.starts.front(), over.empty() ? 0 : over.front().first - 4) << what << " row " << row;
    starts.insert(starts.end(), columns.starts.begin(), columns.starts.end());
  }
  for (const auto& [left, text] : over) {
    bool under = false;
    for (int start : starts) under = under || std::abs(start - left) <= 4;
    EXPECT_TRUE(under) << what << ": no column starts under \"" << text << "\" at " << left;
  }
}

inline RECT Place(HWND window) {
  RECT r{};
  ::GetWindowRect(window, &r);
  return r;
}

// The visible labels that stand just before one of `fields` (on its row, or just above it) while the field is
// hidden and no visible field takes its place.
inline std::vector<std::string> LabelsOfHiddenFields(HWND page, std::initializer_list<int> fields) {
  std::vector<std::string> found;
  for (int id : fields) {
    HWND field = ::GetDlgItem(page, id);
    if (!field || ::IsWindowVisible(field)) continue;
    const RECT box = Place(field);
    const int middle = (box.top + box.bottom) / 2;
    bool covered = false;
    for (HWND other = ::GetWindow(page, GW_CHILD); other; other = ::GetWindow(other, GW_HWNDNEXT)) {
      const RECT r = Place(other);
      covered = covered || (other != field && ::IsWindowVisible(other) && r.left == box.left && r.top == box.top);
    }
    if (covered) continue;
    for (HWND label = ::GetWindow(page, GW_CHILD); label; label = ::GetWindow(label, GW_HWNDNEXT)) {
      char cls[32] = "";
      ::GetClassNameA(label, cls, sizeof cls);
      if (std::string(cls) != "Static" || !::IsWindowVisible(label)) continue;
      const RECT r = Place(label);
      const bool onItsRow = r.right <= box.left && r.right >= box.left - 12 && r.top <= middle && r.bottom >= middle;
      const bool aboveIt = r.bottom <= box.top && r.bottom >= box.top - 8 && r.left < box.right && r.right > box.left;
      if (!onItsRow && !aboveIt) continue;
      char text[128] = "";
      ::GetWindowTextA(label, text, sizeof text);
      found.push_back(std::string(text) + " before " + std::to_string(id));
    }
  }
  return found;
}

class ANScreensFrench : public ANScreens {
 protected:
  ANScreensFrench() : ANScreens(1) {}
};
