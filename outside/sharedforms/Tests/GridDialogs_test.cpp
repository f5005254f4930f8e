// The rule-aware query list and the record-grid dialog offscreen.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "DControls.h"
#include "DMemRecSet.h"
#include "DQueryLists.h"
#include "DRecGrid.h"
#include "ScreensFixture.h"
#include "sharedforms/GGridDialogs.h"
#include "sharedforms/GRuleSet.h"
#include "owl/win/faces.h"

namespace {

// Dialog whose list control is replaced by a rule-aware one. It only borrows the rows and rules,
// so both must outlive it.
class PersonsDialog : public DDialog {
 public:
  PersonsDialog(DDocument* doc, TWindow* parent, TModule* module, DRecSet* rows, GRuleSet* rules)
      : DDialog(doc, parent, "SF_QUERY", nullptr, module), rows(rows), rules(rules) {}
  // Control 4316 becomes a GQueryListBox tied to the rule set and to table number 7, the number
  // the results must carry to count for its rows. Other controls are made by the base.
  TWindow* MakeControl(DDialogContext& c) override {
    if (c.GetId() == 4316) return new GQueryListBox(c, rules, 7);
    return DDialog::MakeControl(c);
  }
  void SetupControl(DDialogContext& c) override {
    if (auto* list = dynamic_cast<GQueryListBox*>(c.GetControlObject())) {
      list->SetDataSource(rows);
      list->SetTemplate("~QNAME");
    }
  }
  DRecSet* rows;
  GRuleSet* rules;
};

// Registers the control classes and loads the resource library the dialogs are built from.
class Grids : public Screens {
 protected:
  Grids() {
    // A fixture is constructed anew for each test, but registration is wanted once per process,
    // hence the static flag.
    static bool registered = false;
    if (!registered) {
      RegisterDialogControls();
      RegisterQueryControls();
      RegisterGridControls();
    }
    registered = true;
    res = LoadLibraryA("sharedformstestres.DLL");
    EXPECT_NE(res, nullptr);
    testModule = std::make_unique<TModule>("sharedformstestres", res, false);
  }
  ~Grids() override {
    // Pending window messages are handled while the module still exists; then the module object
    // goes, and the library it refers to is unloaded last.
    app.PumpWaitingMessages();
    testModule.reset();
    if (res) FreeLibrary(res);
  }
  HMODULE res = nullptr;
  std::unique_ptr<TModule> testModule;
};

TEST_F(Grids, QueryRowsShowTheirRecordsRuleStatus) {
  ScreenDocument doc(session.get());
  DMemRecSet rows(LoadSymTable("SFQROW"), nullptr);
  std::vector<long> ids;
  for (const char* name : {"Passing", "Warned", "Failing"}) {
    rows.Append();
    rows.PokeString(4390, name);
    rows.Flush();
    // The id is read after Flush has stored the row; the rule results below refer to rows by it.
    ids.push_back(rows.GetId());
  }
  GRuleSet rules(&doc, nullptr);
  rules.GetResults().Add({900, 0, 7, ids[1], RuleWarning, "Check the age.", {}});
  rules.GetResults().Add({901, 0, 7, ids[2], RuleError, "The name is missing.", {}});
  rules.GetResults().Add({902, 0, 8, ids[0], RuleError, "Another table.", {}});
  PersonsDialog dlg(&doc, main, testModule.get(), &rows, &rules);
  QImage shot;
  int height = 0, count = 0, statusFirst = -1;
  // Set up before Execute, which blocks while the dialog is open. The list exists only during that
  // time, so count, height, status and picture are collected here and checked afterwards. IDOK at
  // the end lets Execute return.
  WhenShown([&] {
    HWND list = GetDlgItem(dlg.HWindow, 4316);
    count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
    height = static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
    if (auto* g = dynamic_cast<GQueryListBox*>(TWindow::GetWindowPtr(list))) statusFirst = g->RecordStatus(ids[0]);
    shot = pln::win::GrabWindow(list);
    SendMessageA(dlg.HWindow, WM_COMMAND, IDOK, 0);
  });
  dlg.Execute();
  ASSERT_EQ(count, 3);
  EXPECT_EQ(statusFirst, 0);  // the other table's result does not count
  ASSERT_FALSE(shot.isNull());
  shot.save(PLN_SHOTS_DIR "/sharedforms_querystatus.png");
  ASSERT_GT(height, 4);
  // Samples a pixel near the left edge at the middle of a row: with a height of 20, row 1 is read
  // at y = 2 + 20 + 10 = 32. White means no result, amber a warning, red an error.
  auto at = [&](int row) { return shot.pixel(4, 2 + row * height + height / 2); };
  EXPECT_EQ(at(0), qRgb(255, 255, 255));
  EXPECT_EQ(at(1), qRgb(240, 170, 0));
  EXPECT_EQ(at(2), qRgb(204, 0, 0));
}

TEST_F(Grids, TheGridDialogKeepsItsGridAndClosesWithOk) {
  ScreenDocument doc(session.get());
  DGridDlg dlg(&doc, main, "SF_GRID", nullptr, testModule.get());
  bool kept = false;
  WhenShown([&] {
    // The grid the dialog holds must be the very window object behind control 4317.
    kept = dlg.GetGrid() && dlg.GetGrid() == TWindow::GetWindowPtr(GetDlgItem(dlg.HWindow, 4317));
    SendMessageA(dlg.HWindow, WM_COMMAND, IDOK, 0);
  });
  EXPECT_EQ(dlg.Execute(), IDOK);
  EXPECT_TRUE(kept);
}

}  // namespace
