// The year-by-year amount grids offscreen over a new proposal: row counts and labels by grid, relabelling by
// display mode, the four grid buttons over selections, Cancel giving the rows back, the refused type code,
// the multiple-coverage grid's copy of the opener's rows; screenshots in both languages.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "DControls.h"
#include "DRecGrid.h"
#include "DSymTable.h"
#include "GULGrids.h"
#include "ULScreens.h"
#include "base/Dates.h"
#include "owl/win/faces.h"
#include "ULShots.h"
#include "ulsym.h"
#include "ultc.h"

namespace {

class Grids : public ULScreens {
 protected:
  explicit Grids(int language = 0) : ULScreens(language) {}
  void SetUp() override {
    // As the desktop does: every control of a dialog is bound, the rate box's edit among them.
    RegisterDialogControls();
    MakeView();
    today_ = static_cast<LONG>(doc->PeekJulian(ulsym::EffectiveDate));
    doc->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::SingleLife);
    doc->PokeInt(ulsym::Percentage4945, 100);
    ASSERT_TRUE(doc->PokeDataManager(ulsym::SumInsuredAdjustments_4482, &sum_));
    // A single-life base insured aged 45 nearest birthday.
    AddPerson(doc->GetUL()->GetIndivs(), 1, 1, 1, BirthAt(45, today_));
  }
  // The ULGRID record the opener keeps registered while a grid runs.
  std::unique_ptr<ULGridRecord> Opener() { return std::make_unique<ULGridRecord>(doc); }
  static std::vector<double> Column(DRecSet& rows, int field) {
    std::vector<double> v;
    rows.Rewind();
    while (rows.Skip(1)) v.push_back(rows.PeekDouble(field));
    return v;
  }
  static void Amounts(DRecSet& rows, std::initializer_list<double> amounts) {
    rows.Rewind();
    for (double a : amounts) {
      if (!rows.Skip(1)) return;
      rows.PokeDouble(ulsym::Amount, a);
      rows.Flush();
    }
  }
  // Closes the grid with Cancel (the rows keep the image taken once the grid was set up).
  static void Close(TDialog& dlg) { SendMessageA(dlg.HWindow, WM_COMMAND, IDCANCEL, 0); }
  // The context of a control of the dialog, bound as the dialog binds it.
  std::unique_ptr<DDialogContext> Ctx(DDialog& dlg, int id) {
    DContext bound(doc, id);
    return std::make_unique<DDialogContext>(&dlg, GetDlgItem(dlg.HWindow, id), bound, 0);
  }
  // A button pressed: the dialog's answer to it.
  bool Click(DDialog& dlg, int id) { return dlg.BnClicked(*Ctx(dlg, id)); }
  // Answers the rate box that the next action opens, once its loop runs: types the percentage into its edit,
  // then OK (or Cancel).
  static void AnswerInflate(double percent, bool ok = true) {
    WhenShown([percent, ok] {
      HWND box = GetActiveWindow();
      char text[32];
      std::snprintf(text, sizeof text, "%g", percent);
      SetDlgItemTextA(box, 105, text);
      SendMessageA(box, WM_COMMAND, ok ? IDOK : IDCANCEL, 0);
    });
  }
  static void ExpectNear(const std::vector<double>& got, const std::vector<double>& want, const char* what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-9) << what << " row " << i;
  }
  static void Grab(GULGridDlg& dlg, const std::string& name) {
    const QImage shot = pln::win::GrabWindow(dlg.HWindow);
    ExpectShot(shot, name, 300, 250, 20);
  }

  LONG today_ = 0;
  DMemRecSet sum_{LoadSymTable("ULLIST"), nullptr};
};

TEST_F(Grids, EachGridOpensWithItsRowCountAndFirstLabels) {
  doc->PokeInt(ulsym::MaximumDuration, 60);
  struct Case {
    const char* name;
    std::function<std::unique_ptr<GULGridDlg>()> make;
    int rows, first;
  };
  const int rua = doc->GetRatedUpAgeBaseInsured();
  ASSERT_EQ(rua, 45);
  const Case cases[] = {
      {"sum insured", [&] { return std::make_unique<GSumInsuredGrid>(doc, main, module.get()); }, 59, 2},
      {"premium", [&] { return std::make_unique<GSelecPremGrid>(doc, main, module.get()); }, 60, 1},
      {"deposit", [&] { return std::make_unique<GAddDepGrid>(doc, main, module.get()); }, 60, 1},
      {"income", [&] { return std::make_unique<GAnnIncomeGrid>(doc, main, module.get()); }, 60, 1},
  };
  for (const Case& c : cases) {
    auto opener = Opener();
    auto dlg = c.make();
    WhenShown([&] { Close(*dlg); });
    dlg->Execute();
    ASSERT_NE(dlg->GetRowSet(), nullptr) << c.name;
    const std::vector<double> labels = Column(*dlg->GetRowSet(), ulsym::Year);
    ASSERT_EQ(static_cast<int>(labels.size()), c.rows) << c.name;
    EXPECT_EQ(labels.front(), c.first) << c.name;
    EXPECT_EQ(labels.back(), c.first + c.rows - 1) << c.name;
    EXPECT_EQ(doc->PeekInt(ulsym::DisplayMode), 1);
  }
  // A premium grid holding more rows than the ziruruvition's years loses the surplus; fewer gains zero rows.
  doc->PokeInt(ulsym::MaximumDuration, 3);
  {
    auto opener = Opener();
    GSelecPremGrid dlg(doc, main, module.get());
    WhenShown([&] { Close(dlg); });
    dlg.Execute();
    EXPECT_EQ(Column(*dlg.GetRowSet(), ulsym::Amount).size(), 3u);
  }
}

TEST_F(Grids, TheButtonsOverSelections) {
  doc->PokeInt(ulsym::MaximumDuration, 10);
  auto opener = Opener();
  GAddDepGrid dlg(doc, main, module.get());
  std::vector<std::vector<double>> seen;
  WhenShown([&] {
    DRecGrid& grid = *dlg.GetGrid();
    DRecSet& rows = *dlg.GetRowSet();
    // Nothing selected: every button answers and changes nothing.
    Amounts(rows, {100, 0, 0, 0, 200});
    for (int id : {ulsym::Clear, ulsym::Fill, ulsym::Inflate, ulsym::Interpolate}) EXPECT_TRUE(dlg.BnClicked(*Ctx(dlg, id))) << id;
    seen.push_back(Column(rows, ulsym::Amount));
    // Interpolate over five consecutive rows.
    grid.SelectRange(0, 4);
    Click(dlg, ulsym::Interpolate);
    seen.push_back(Column(rows, ulsym::Amount));
    // The grid's selection is one range of rows: interpolate over rows 3 to 5 leaves the others.
    Amounts(rows, {0, 0, 10, 0, 30, 0, 0, 99, 0, 0});
    grid.SelectRange(2, 4);
    Click(dlg, ulsym::Interpolate);
    seen.push_back(Column(rows, ulsym::Amount));
    // Fill of one row changes nothing; over three rows copies the first.
    grid.SelectRange(7, 7);
    Click(dlg, ulsym::Fill);
    seen.push_back(Column(rows, ulsym::Amount));
    grid.SelectRange(7, 9);
    Click(dlg, ulsym::Fill);
    seen.push_back(Column(rows, ulsym::Amount));
    // Inflate by 5 % over three rows: 100, 105, 110.25; the row outside the selection keeps its value.
    Amounts(rows, {7, 100, 0, 0, 0, 0, 0, 0, 0, 0});
    grid.SelectRange(1, 3);
    AnswerInflate(5);
    Click(dlg, ulsym::Inflate);
    seen.push_back(Column(rows, ulsym::Amount));
    AnswerInflate(9, false);  // typed, then cancelled: nothing changes
    Click(dlg, ulsym::Inflate);
    seen.push_back(Column(rows, ulsym::Amount));
    // Clear empties the selected rows only.
    grid.SelectRange(0, 1);
    Click(dlg, ulsym::Clear);
    seen.push_back(Column(rows, ulsym::Amount));
    Close(dlg);
  });
  dlg.Execute();
  ASSERT_EQ(seen.size(), 8u);
  auto head = [](const std::vector<double>& v, size_t n) { return std::vector<double>(v.begin(), v.begin() + n); };
  EXPECT_EQ(head(seen[0], 5), (std::vector<double>{100, 0, 0, 0, 200}));
  EXPECT_EQ(head(seen[1], 5), (std::vector<double>{100, 125, 150, 175, 200}));
  EXPECT_EQ(seen[2], (std::vector<double>{0, 0, 10, 20, 30, 0, 0, 99, 0, 0}));
  EXPECT_EQ(seen[3], seen[2]);
  EXPECT_EQ(seen[4], (std::vector<double>{0, 0, 10, 20, 30, 0, 0, 99, 99, 99}));
  ExpectNear(seen[5], {7, 100, 105, 110.25, 0, 0, 0, 0, 0, 0}, "inflated");
  EXPECT_EQ(seen[6], seen[5]);
  EXPECT_EQ(head(seen[7], 3), (std::vector<double>{0, 0, seen[6][2]}));
}

// The inflate box is made at the grid's first ask, kept hidden and shown again for the next ones: each ask
// has the focus on the rate, applies the rate its field holds at OK, and Cancel applies nothing. The box goes
// with the grid.
TEST_F(Grids, TheInflateBoxIsKeptBetweenAsks) {
  doc->PokeInt(ulsym::MaximumDuration, 10);
  auto opener = Opener();
  GAddDepGrid dlg(doc, main, module.get());
  struct Asked {
    HWND box;
    bool focused;
  };
  std::vector<Asked> asked;
  // Answers the next ask, once its loop runs, with the percentage typed into the box's edit, then OK (or Cancel).
  auto answer = [&](double percent, bool ok) {
    WhenShown([&asked, percent, ok] {
      HWND box = GetActiveWindow();
      asked.push_back({box, GetFocus() == GetDlgItem(box, 105)});
      char text[32];
      std::snprintf(text, sizeof text, "%g", percent);
      SetDlgItemTextA(box, 105, text);
      SendMessageA(box, WM_COMMAND, ok ? IDOK : IDCANCEL, 0);
    });
  };
  std::vector<std::vector<double>> seen;
  std::vector<bool> keptHidden;
  HWND box = nullptr;
  WhenShown([&] {
    DRecSet& rows = *dlg.GetRowSet();
    Amounts(rows, {100, 100, 0, 0});
    dlg.GetGrid()->SelectRange(0, 2);
    auto press = [&](double rate, bool ok) {
      answer(rate, ok);
      Click(dlg, ulsym::Inflate);
      seen.push_back(Column(rows, ulsym::Amount));
      const HWND last = asked.empty() ? nullptr : asked.back().box;
      keptHidden.push_back(last && IsWindow(last) && !IsWindowVisible(last));
    };
    press(5, true);
    press(9, false);
    press(10, true);
    box = asked.empty() ? nullptr : asked.front().box;
    Close(dlg);
  });
  dlg.Execute();
  ASSERT_EQ(asked.size(), 3u);
  ASSERT_NE(box, nullptr);
  for (const Asked& a : asked) {
    EXPECT_EQ(a.box, box);
    EXPECT_TRUE(a.focused);
  }
  EXPECT_EQ(keptHidden, (std::vector<bool>{true, true, true}));
  auto head = [](const std::vector<double>& v) { return std::vector<double>(v.begin(), v.begin() + 4); };
  const double five = 1 + 0.05, ten = 1 + 0.10;
  EXPECT_EQ(head(seen[0]), (std::vector<double>{100, 100 * five, 100 * five * five, 0}));
  EXPECT_EQ(head(seen[1]), head(seen[0]));
  EXPECT_EQ(head(seen[2]), (std::vector<double>{100, 100 * ten, 100 * ten * ten, 0}));
  EXPECT_FALSE(IsWindow(box));
}

TEST_F(Grids, InterpolateOverOneRowAndToTheLastRow) {
  doc->PokeInt(ulsym::MaximumDuration, 4);
  auto opener = Opener();
  GSelecPremGrid dlg(doc, main, module.get());
  std::vector<double> one, last;
  WhenShown([&] {
    DRecSet& rows = *dlg.GetRowSet();
    Amounts(rows, {5, 6, 7, 8});
    dlg.GetGrid()->SelectRange(1, 1);
    Click(dlg, ulsym::Interpolate);
    one = Column(rows, ulsym::Amount);
    dlg.GetGrid()->SelectRange(1, 3);
    Click(dlg, ulsym::Interpolate);
    last = Column(rows, ulsym::Amount);
    Close(dlg);
  });
  dlg.Execute();
  EXPECT_EQ(one, (std::vector<double>{5, 6, 7, 8}));
  EXPECT_EQ(last, (std::vector<double>{5, 6, 7, 8}));
}

TEST_F(Grids, RelabellingKeepsAmountsOnTheirRowsAndCancelGivesTheRowsBack) {
  doc->PokeInt(ulsym::MaximumDuration, 5);
  doc->GetGrid(ulsym::AnnualIncomes)->Zap();
  const int year = GetYearFromJulian(today_);
  std::vector<double> years, ages, durations, amounts;
  {
    auto opener = Opener();
    GAnnIncomeGrid dlg(doc, main, module.get());
    WhenShown([&] {
      DRecSet& rows = *dlg.GetRowSet();
      Amounts(rows, {1, 2, 3});
      dlg.PokeInt(ulsym::DisplayMode, 0);
      dlg.ControlChange(*Ctx(dlg, ulsym::Year_4306));
      years = Column(rows, ulsym::Year);
      dlg.PokeInt(ulsym::DisplayMode, 2);
      dlg.ControlChange(*Ctx(dlg, ulsym::Age_4305));
      ages = Column(rows, ulsym::Year);
      dlg.PokeInt(ulsym::DisplayMode, 1);
      dlg.ControlChange(*Ctx(dlg, ulsym::Duration));
      durations = Column(rows, ulsym::Year);
      amounts = Column(rows, ulsym::Amount);
      EXPECT_EQ(dlg.GetGrid()->GetTopOffset(), 0);
      SendMessageA(dlg.HWindow, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(dlg.Execute(), IDCANCEL);
  }
  const int rows = 105 - 45;
  ASSERT_EQ(static_cast<int>(years.size()), rows);
  EXPECT_EQ(years[0], year + 1);  // the income grid: the year after the effective date's
  EXPECT_EQ(ages[0], 45 + 1);
  EXPECT_EQ(durations[0], 1);
  EXPECT_EQ(durations[4], 5);
  EXPECT_EQ((std::vector<double>(amounts.begin(), amounts.begin() + 4)), (std::vector<double>{1, 2, 3, 0}));
  // Cancel gave back the rows as they were at opening (the rows the set-up made, all zero).
  EXPECT_EQ(Column(*doc->GetGrid(ulsym::AnnualIncomes), ulsym::Amount), std::vector<double>(rows, 0.0));
  // The display mode stays as last chosen until the next opening sets Duration again.
  doc->PokeInt(ulsym::DisplayMode, 0);
  auto opener = Opener();
  GAnnIncomeGrid again(doc, main, module.get());
  EXPECT_EQ(doc->PeekInt(ulsym::DisplayMode), 1);
}

TEST_F(Grids, TheSumInsuredGridRefusesTypeCodeOne) {
  auto opener = Opener();
  GSumInsuredGrid dlg(doc, main, module.get());
  bool one = true, two = false, other = false;
  WhenShown([&] {
    auto type = Ctx(dlg, ulsym::Type);
    auto amount = Ctx(dlg, ulsym::Amount);
    one = dlg.IsTypecodeValid(*type, 1);
    two = dlg.IsTypecodeValid(*type, 2);
    other = dlg.IsTypecodeValid(*amount, 1);
    SendMessageA(dlg.HWindow, WM_COMMAND, IDCANCEL, 0);
  });
  dlg.Execute();
  EXPECT_FALSE(one);
  EXPECT_TRUE(two);
  EXPECT_TRUE(other);
  // Joint products count from the joint equal age, two years short of the maximum.
  doc->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::JointLives);
  EXPECT_EQ(dlg.GetGridRowCount(), std::min(99, 105 - doc->GetJointEqualAge() - 2));
}

TEST_F(Grids, TheMultipleCoverageGridWorksOnACopyOfTheOpenersRows) {
  DRec insured(LoadSymTable("ULINDIV"), nullptr, 0);
  insured.PokeJulian(ulsym::BirthDate, TJulian(BirthAt(40, today_)));
  DMemRecSet opener(LoadSymTable("ULLIST"), nullptr);
  for (double a : {25000.0, 30000.0}) {
    opener.Append();
    opener.PokeDouble(ulsym::Amount, a);
    opener.Flush();
  }
  auto reg = Opener();
  GMultiSumInsuredGrid dlg(doc, main, module.get(), &insured, &opener);
  EXPECT_EQ(dlg.GetGridRowCount(), 64);
  std::vector<double> labels, amounts;
  double edited = 0;
  DRecSet* shown = nullptr;
  WhenShown([&] {
    shown = dlg.GetRowSet();
    labels = Column(*dlg.GetRowSet(), ulsym::Year);
    amounts = Column(*dlg.GetRowSet(), ulsym::Amount);
    Amounts(*dlg.GetRowSet(), {1});
    edited = Column(*dlg.GetRowSet(), ulsym::Amount).front();
    Close(dlg);
  });
  dlg.Execute();
  // The grid edits the rows the document publishes under the grid's symbol, where its checks find them.
  EXPECT_EQ(shown, doc->PeekDataManager(ulsym::MultipleCoverageSumInsuredAdjustments));
  ASSERT_EQ(labels.size(), 64u);
  EXPECT_EQ(labels.front(), 2);
  EXPECT_EQ(labels.back(), 65);
  EXPECT_EQ(amounts[0], 25000);
  EXPECT_EQ(amounts[1], 30000);
  EXPECT_EQ(amounts[2], 0);
  // The opener's rows are its own until it copies the grid's back.
  EXPECT_EQ(Column(opener, ulsym::Amount).size(), 2u);
  EXPECT_EQ(edited, 1);
  // Cancel gave the grid back the rows it opened with; the opener copies them back when it wants them.
  dlg.CopyRowsBack();
  EXPECT_EQ(Column(opener, ulsym::Amount).front(), 25000);
  EXPECT_EQ(Column(opener, ulsym::Amount).size(), 64u);
}

TEST_F(Grids, TheLoanGridTreatsAmountAndPercentageTogether) {
  DMemRecSet loans(LoadSymTable("ULLIST"), nullptr);
  ASSERT_TRUE(doc->PokeDataManager(ulsym::VariableLoanRows, &loans));
  auto opener = Opener();
  GULGridLoan dlg(doc, main, module.get());
  bool refused = false, clearAnswer = true;
  std::vector<double> percents, amounts, inflated, inflatedAmounts, types;
  WhenShown([&] {
    DRecSet& rows = *dlg.GetRowSet();
    auto type = Ctx(dlg, ulsym::AmountKind);
    refused = !dlg.IsTypecodeValid(*type, 4) && dlg.IsTypecodeValid(*type, 2);
    clearAnswer = dlg.BnClicked(*Ctx(dlg, ulsym::Clear));
    types = Column(rows, ulsym::AmountKind);
    // Interpolate over rows 1 to 5, both columns at once.
    ulgrid::GotoPosition(rows, 0);
    rows.PokeDouble(ulsym::FirstKindAmount, 1000);
    rows.PokeDouble(ulsym::SecondKindAmount, 0.1);
    rows.Flush();
    ulgrid::GotoPosition(rows, 4);
    rows.PokeDouble(ulsym::FirstKindAmount, 2000);
    rows.PokeDouble(ulsym::SecondKindAmount, 0.5);
    rows.Flush();
    dlg.GetGrid()->SelectRange(0, 4);
    Click(dlg, ulsym::Interpolate);
    amounts = Column(rows, ulsym::FirstKindAmount);
    percents = Column(rows, ulsym::SecondKindAmount);
    // Inflate: the percentage stops at 0.99, the amount grows without limit.
    ulgrid::GotoPosition(rows, 10);
    rows.PokeDouble(ulsym::FirstKindAmount, 100);
    rows.PokeDouble(ulsym::SecondKindAmount, 0.9);
    rows.Flush();
    dlg.GetGrid()->SelectRange(10, 12);
    AnswerInflate(5);
    Click(dlg, ulsym::Inflate);
    inflated = Column(rows, ulsym::SecondKindAmount);
    inflatedAmounts = Column(rows, ulsym::FirstKindAmount);
    SendMessageA(dlg.HWindow, WM_COMMAND, IDCANCEL, 0);
  });
  dlg.Execute();
  EXPECT_TRUE(refused);
  EXPECT_FALSE(clearAnswer);  // Clear without a selected row
  ASSERT_EQ(types.size(), 105u);
  EXPECT_EQ(types, std::vector<double>(105, 1.0));
  EXPECT_EQ((std::vector<double>(amounts.begin(), amounts.begin() + 5)), (std::vector<double>{1000, 1250, 1500, 1750, 2000}));
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(percents[i], 0.1 + 0.1 * i, 1e-12) << i;
  // Rows 10 to 12 selected: the first is the base, the row after the selection keeps its zeros.
  ASSERT_EQ(inflated.size(), 105u);
  ExpectNear({inflated.begin() + 10, inflated.begin() + 14}, {0.9, 0.945, 0.99, 0}, "inflated percentages");
  ExpectNear({inflatedAmounts.begin() + 10, inflatedAmounts.begin() + 14}, {100, 105, 110.25, 0}, "inflated amounts");
  // Cancel gave back the new rows: labels 1 to 105, zero amounts.
  EXPECT_EQ(Column(loans, ulsym::FirstKindAmount), std::vector<double>(105, 0.0));
  EXPECT_EQ(Column(loans, ulsym::Year).back(), 105);
}

class Retirement : public Grids {
 protected:
  std::string File(const std::string& text) {
    const std::string name = path_ + "/accrued.txt";
    std::ofstream(name, std::ios::binary) << text;
    return name;
  }
  std::vector<double> Import(const std::string& name, bool* answered = nullptr) {
    auto opener = std::make_unique<ULGridRecord>(doc, "ULRETIREMENT");
    GRetirementGrid dlg(doc, main, module.get());
    std::vector<double> rows;
    WhenShown([&] {
      before_ = Column(*dlg.GetRowSet(), ulsym::Amount_6545);
      const bool read = dlg.ImportFile(name);
      if (answered) *answered = read;
      rows = Column(*dlg.GetRowSet(), ulsym::Amount_6545);
      Close(dlg);
    });
    dlg.Execute();
    return rows;
  }
  std::vector<double> before_;
};

TEST_F(Retirement, RowsUpToTheRetirementAgeAndTheImport) {
  doc->PokeInt(ulsym::RetirementAge, 65);
  doc->GetGrid(ulsym::RetirementRows)->Zap();
  std::vector<double> years;
  {
    auto opener = std::make_unique<ULGridRecord>(doc, "ULRETIREMENT");
    GRetirementGrid dlg(doc, main, module.get());
    EXPECT_EQ(dlg.GetGridRowCount(), 20);
    WhenShown([&] {
      years = Column(*dlg.GetRowSet(), ulsym::Year_6544);
      Close(dlg);
    });
    dlg.Execute();
  }
  ASSERT_EQ(years.size(), 20u);
  EXPECT_EQ(years.front(), 1);
  EXPECT_EQ(years.back(), 20);
  // Mixed lines: a number, nothing, letters, a number; CR LF line ends; a line far past 259 characters is one
  // line; the amount is read in double precision.
  std::vector<double> rows = Import(File("1000\r\n\r\nabc\r\n2500.5\r\n" + std::string(400, '7') + "x\r\n1234567.89\n"));
  ASSERT_EQ(rows.size(), 20u);
  EXPECT_EQ((std::vector<double>(rows.begin(), rows.begin() + 4)), (std::vector<double>{1000, 0, 0, 2500.5}));
  EXPECT_EQ(rows[5], 1234567.89);
  EXPECT_EQ(rows[6], 0);
  rows = Import(File("1000\nabc\n"));
  EXPECT_EQ(rows[0], 1000);
  EXPECT_EQ(rows[1], 1000);
  EXPECT_EQ(rows[2], 0);
  // A file that cannot be opened: a message, and the rows stay as they were.
  pln::HeadlessBoxes().Clear();
  bool read = true;
  rows = Import(path_ + "/missing.txt", &read);
  EXPECT_FALSE(read);
  EXPECT_EQ(rows, before_);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].text.find("missing.txt cannot be read"), std::string::npos);
  // A retirement age at or below the insured's age gives an empty grid.
  doc->PokeInt(ulsym::RetirementAge, 45);
  GRetirementGrid none(doc, main, module.get());
  EXPECT_EQ(none.GetGridRowCount(), 0);
}

class FrenchGrids : public Grids {
 protected:
  FrenchGrids() : Grids(1) {}
};

#define SHOTS(Fixture, suffix)                                                                              \
  TEST_F(Fixture, Screenshots) {                                                                            \
    doc->PokeInt(ulsym::MaximumDuration, 30);                                                                                 \
    DRec insured(LoadSymTable("ULINDIV"), nullptr, 0);                                                      \
    insured.PokeJulian(ulsym::BirthDate, TJulian(BirthAt(40, today_)));                                                 \
    DMemRecSet opener(LoadSymTable("ULLIST"), nullptr);                                                     \
    const std::pair<const char*, std::function<std::unique_ptr<GULGridDlg>()>> grids[] = {                  \
        {"suminsured", [&] { return std::make_unique<GSumInsuredGrid>(doc, main, module.get()); }},         \
        {"selecprem", [&] { return std::make_unique<GSelecPremGrid>(doc, main, module.get()); }},           \
        {"adddep", [&] { return std::make_unique<GAddDepGrid>(doc, main, module.get()); }},                 \
        {"anninc", [&] { return std::make_unique<GAnnIncomeGrid>(doc, main, module.get()); }},              \
        {"multisuminsured",                                                                                 \
         [&] { return std::make_unique<GMultiSumInsuredGrid>(doc, main, module.get(), &insured, &opener); }}}; \
    for (const auto& [name, make] : grids) {                                                                \
      auto reg = Opener();                                                                                  \
      auto dlg = make();                                                                                    \
      WhenShown([&] {                                                                                       \
        Amounts(*dlg->GetRowSet(), {1000, 1500, 2000.5});                                                   \
        dlg->GetGrid()->SelectRange(1, 2);                                                                  \
        dlg->GetGrid()->Repaint();                                                                          \
        Grab(*dlg, std::string("ulgrid_") + name + suffix);                                                 \
        SendMessageA(dlg->HWindow, WM_COMMAND, IDCANCEL, 0);                                                \
      });                                                                                                   \
      dlg->Execute();                                                                                       \
    }                                                                                                       \
  }

SHOTS(Grids, "")
SHOTS(FrenchGrids, "_fr")

}  // namespace
