// The custom-rates grid offscreen over a new single-life proposal (insured aged 45, so 60 rows): the index
// returns of the sample FUNDVKUL.ERF, the rate source's captions, the averages, the level rate and its year
// bounds, the adjust-to scaling, OK and Cancel; screenshots in both languages.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "DControls.h"
#include "DRecGrid.h"
#include "DSymTable.h"
#include "GULGrids.h"
#include "ULScreens.h"
#include "rates/ZT1RATE.h"
#include "owl/win/faces.h"
#include "ULShots.h"
#include "ulsym.h"
#include "ultc.h"

namespace {

class CustomRates : public ULScreens {
 protected:
  explicit CustomRates(int language = 0) : ULScreens(language) {}
  void SetUp() override {
    RegisterDialogControls();
    MakeView();
    const LONG today = static_cast<LONG>(doc->PeekJulian(ulsym::EffectiveDate));
    doc->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::SingleLife);
    AddPerson(doc->GetUL()->GetIndivs(), 1, 1, 1, BirthAt(45, today));
    doc->GetGrid(ulsym::CustomRateRows)->Zap();
  }
  void TearDown() override {
    if (dlg_ && dlg_->HWindow) dlg_->Destroy();
    dlg_.reset();
    opener_.reset();
  }
  // The grid opened as its opener opens it, modeless.
  GCustomRatesGrid& Open() {
    opener_ = std::make_unique<ULGridRecord>(doc);
    dlg_ = std::make_unique<GCustomRatesGrid>(doc, main, module.get());
    EXPECT_TRUE(dlg_->Create());
    app.PumpWaitingMessages();
    return *dlg_;
  }
  std::unique_ptr<DDialogContext> Ctx(int id) {
    DContext bound(doc, id);
    return std::make_unique<DDialogContext>(dlg_.get(), GetDlgItem(dlg_->HWindow, id), bound, 0);
  }
  bool Click(int id) { return dlg_->BnClicked(*Ctx(id)); }
  DRecSet& Rows() { return *doc->GetGrid(ulsym::CustomRateRows); }
  std::vector<double> Returns() {
    std::vector<double> v;
    DRecSet& rows = Rows();
    rows.Rewind();
    while (rows.Skip(1)) v.push_back(rows.PeekDouble(ulsym::RowReturn));
    return v;
  }
  void SetReturns(const std::function<double(int)>& r) {
    DRecSet& rows = Rows();
    int i = 0;
    rows.Rewind();
    while (rows.Skip(1)) {
      rows.PokeDouble(ulsym::RowReturn, r(i++));
      rows.Flush();
    }
  }
  std::string Caption() const {
    char text[128] = {};
    GetWindowTextA(dlg_->HWindow, text, sizeof text);
    return text;
  }
  std::string ClearText() const {
    char text[64] = {};
    GetDlgItemTextA(dlg_->HWindow, ulsym::Clear, text, sizeof text);
    return text;
  }
  // The sample's table, as the rate reader gives it.
  static std::vector<double> Table(const char* name) {
    std::vector<double> t(100, 0.0);
    HRATEFILE f = RATEIO_Initialize(CAppConfig::GetInstance()->GetAppPath(CAppConfig::RATES), "FUNDVKUL.ERF", "", 0);
    EXPECT_NE(f, nullptr);
    if (!f) return t;
    EXPECT_EQ(RATEIO_Read_Table(f, RATEIO_OUT_DOUBLE, name, 1, 1, 1, 1, 1, 1, 1, 1, 1, 100, t.data()), 0);
    RATEIO_Terminate(f);
    return t;
  }
  static double Geometric(const std::vector<double>& r, size_t n) {
    double p = 1;
    for (size_t i = 0; i < n; ++i) p *= 1 + r[i];
    return std::pow(p, 1.0 / static_cast<double>(n)) - 1;
  }

  std::unique_ptr<ULGridRecord> opener_;
  std::unique_ptr<GCustomRatesGrid> dlg_;
};

TEST_F(CustomRates, AProposalWithNoSourceOpensAsCustomRates) {
  doc->PokeInt(ulsym::CustomRatesInUse, 0);
  doc->PokeInt(ulsym::TSXReturnsInUse, 0);
  doc->PokeInt(ulsym::SPReturnsInUse, 0);
  doc->PokeInt(ulsym::DisplayMode, 0);
  GCustomRatesGrid& grid = Open();
  EXPECT_EQ(doc->PeekInt(ulsym::DisplayMode), 1);  // durations
  EXPECT_EQ(grid.GetGridRowCount(), 60);
  ASSERT_EQ(Rows().GetRecordCount(), 60);
  Rows().Rewind();
  Rows().Skip(1);
  EXPECT_EQ(Rows().PeekInt(ulsym::RowLabel), 1);
  EXPECT_EQ(Caption(), "Custom Rates");
  EXPECT_EQ(ClearText(), "Clear");
  EXPECT_EQ(doc->PeekInt(ulsym::CustomRatesInUse), 1);
  // The index tables are the sample's.
  EXPECT_TRUE(grid.TableRead(true));
  EXPECT_TRUE(grid.TableRead(false));
  EXPECT_EQ(std::vector<double>(grid.GetTsxTable(), grid.GetTsxTable() + 100), Table("TSX"));
  EXPECT_EQ(std::vector<double>(grid.GetSandPTable(), grid.GetSandPTable() + 100), Table("SANDP"));
}

TEST_F(CustomRates, TsxFillsTheRowsAndCancelGivesEverythingBack) {
  doc->PokeInt(ulsym::CustomRatesInUse, 1);
  doc->PokeDouble(ulsym::Value6217, 20);
  doc->PokeDouble(ulsym::LevelRate, 0.04);
  Open();
  SetReturns([](int) { return 0.03; });
  dlg_->SaveAllData();  // the rows as the dialog opened with them
  ASSERT_TRUE(Click(ulsym::Tsx));
  const std::vector<double> tsx = Table("TSX");
  const std::vector<double> rows = Returns();
  ASSERT_EQ(rows.size(), 60u);
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_DOUBLE_EQ(rows[i], tsx[i] / 100) << i;
  EXPECT_EQ(doc->PeekDouble(ulsym::Value6217), 105);
  EXPECT_EQ(doc->PeekDouble(ulsym::LevelRate), 0);
  EXPECT_EQ(Caption(), "Custom Rates / TSX");
  EXPECT_EQ(ClearText(), "Customize");
  // "Adjust to" shows the average of the loaded returns; with no level rate it is the total average.
  EXPECT_NEAR(doc->PeekDouble(ulsym::AdjustToValue), Geometric(rows, 60), 1e-12);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ulsym::Average), doc->PeekDouble(ulsym::TotalAverage));
  // While an index is shown the returns and the row buttons are greyed.
  EXPECT_EQ(dlg_->AvailabilityTest(*Ctx(ulsym::RowReturn)), 1);
  EXPECT_EQ(dlg_->AvailabilityTest(*Ctx(ulsym::Fill)), 1);
  EXPECT_EQ(dlg_->AvailabilityTest(*Ctx(ulsym::Apply)), 0);
  ASSERT_TRUE(Click(ulsym::SP));
  EXPECT_EQ(Caption(), "Custom Rates / S&P");
  EXPECT_DOUBLE_EQ(Returns()[0], Table("SANDP")[0] / 100);
  // Cancel: the rows, flags and level-rate fields the grid opened with.
  SendMessageA(dlg_->HWindow, WM_COMMAND, IDCANCEL, 0);
  app.PumpWaitingMessages();
  EXPECT_EQ(Returns(), std::vector<double>(60, 0.03));
  EXPECT_EQ(doc->PeekInt(ulsym::CustomRatesInUse), 1);
  EXPECT_EQ(doc->PeekInt(ulsym::TSXReturnsInUse), 0);
  EXPECT_EQ(doc->PeekInt(ulsym::SPReturnsInUse), 0);
  EXPECT_EQ(doc->PeekDouble(ulsym::Value6217), 20);
  EXPECT_EQ(doc->PeekDouble(ulsym::LevelRate), 0.04);
}

TEST_F(CustomRates, AveragesOverTheLevelYearsAndOverEveryRow) {
  Open();
  struct Case {
    double levelYear;
    std::function<double(int)> rate;
    double average, total;
  };
  const double n = 60;
  const Case cases[] = {
      {105, [](int) { return 0.05; }, 0.05, 0.05},
      {20, [](int i) { return i < 20 ? 0.21 : 0.0; }, 0.21, std::pow(std::pow(1.21, 20), 1 / n) - 1},
      {0, [](int) { return 0.05; }, 0.0, 0.05},
      // A year that lost everything makes the product 0: the walk starts again from the next year.
      {105, [](int i) { return i == 3 ? -1.0 : 0.05; }, std::pow(1.05, 56 / n) - 1, std::pow(1.05, 56 / n) - 1},
      // A loss beyond everything makes the product negative: -100 %, never NaN.
      {105, [](int i) { return i == 3 ? -1.5 : 0.05; }, -1.0, -1.0},
  };
  for (const Case& c : cases) {
    dlg_->PokeDouble(ulsym::Value6217, c.levelYear);
    SetReturns(c.rate);
    dlg_->ComputeAverages();
    EXPECT_NEAR(doc->PeekDouble(ulsym::Average), c.average, 1e-12) << c.levelYear;
    EXPECT_NEAR(doc->PeekDouble(ulsym::TotalAverage), c.total, 1e-12) << c.levelYear;
  }
}

TEST_F(CustomRates, ApplyKeepsTheLevelYearWithinItsBounds) {
  Open();
  SetReturns([](int) { return 0.06; });
  for (double year : {9.0, 60.0}) {
    pln::HeadlessBoxes().Clear();
    dlg_->PokeDouble(ulsym::Value6217, year);
    dlg_->PokeDouble(ulsym::LevelRate, 0.02);
    EXPECT_FALSE(Click(ulsym::Apply)) << year;
    EXPECT_EQ(Returns(), std::vector<double>(60, 0.06)) << year;
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "UL0131 The year of the subsequent rate must between 10 and 59 inclusive. Please review.");
  }
  for (double year : {10.0, 59.0}) {
    SetReturns([](int) { return 0.06; });
    dlg_->PokeDouble(ulsym::Value6217, year);
    dlg_->PokeDouble(ulsym::LevelRate, 0.02);
    EXPECT_TRUE(Click(ulsym::Apply)) << year;
    const std::vector<double> r = Returns();
    EXPECT_EQ(r[static_cast<size_t>(year) - 1], 0.06) << year;
    EXPECT_EQ(r[static_cast<size_t>(year)], 0.02) << year;
    EXPECT_EQ(r.back(), 0.02) << year;
  }
  EXPECT_EQ(doc->PeekInt(ulsym::CustomRatesInUse), 1);
}

TEST_F(CustomRates, AdjustToScalesTheRowsToTheTarget) {
  doc->PokeInt(ulsym::CustomRatesInUse, 1);
  Open();
  SetReturns([](int) { return 0.05; });
  dlg_->PokeDouble(ulsym::Value6217, 105);
  dlg_->PokeDouble(ulsym::AdjustToValue, 0.06);
  ASSERT_TRUE(Click(ulsym::AdjustTo));
  for (double r : Returns()) EXPECT_NEAR(r, 1.05 * 1.06 / 1.05 - 1, 1e-12);
  EXPECT_NEAR(doc->PeekDouble(ulsym::TotalAverage), 0.06, 1e-12);
  EXPECT_EQ(doc->PeekInt(ulsym::ReturnsAdjusted), 1);
  // Adjusting TSX returns: the adjusted caption, the index reloaded first, the average the target.
  ASSERT_TRUE(Click(ulsym::Tsx));
  dlg_->PokeDouble(ulsym::AdjustToValue, 0.04);
  ASSERT_TRUE(Click(ulsym::AdjustTo));
  EXPECT_EQ(Caption(), "Custom Rates / TSX Adjusted");
  EXPECT_NEAR(doc->PeekDouble(ulsym::TotalAverage), 0.04, 1e-12);
}

TEST_F(CustomRates, OkScalesOnlyAdjustedReturnsAndRefusesATotalAboveTenPercent) {
  doc->PokeInt(ulsym::CustomRatesInUse, 1);
  doc->PokeInt(ulsym::ReturnsAdjusted, 0);
  doc->PokeDouble(ulsym::Value6217, 105);
  doc->PokeDouble(ulsym::LevelRate, 0);
  doc->PokeDouble(ulsym::AdjustToValue, 0);
  Open();
  // Typed returns averaging 8 % with adjust-to left at 0 close unchanged.
  SetReturns([](int) { return 0.08; });
  pln::HeadlessBoxes().Clear();
  EXPECT_TRUE(dlg_->CanClose());
  EXPECT_EQ(Returns(), std::vector<double>(60, 0.08));
  // Above 10 %: UL0130, refused.
  SetReturns([](int) { return 0.11; });
  EXPECT_FALSE(dlg_->CanClose());
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, "UL0130 The calculated average value must be lower or equal to 10.000 %. Please review.");
  // Adjusted returns are scaled to their target on OK.
  SetReturns([](int) { return 0.05; });
  dlg_->PokeInt(ulsym::ReturnsAdjusted, 1);
  dlg_->PokeDouble(ulsym::AdjustToValue, 0.07);
  EXPECT_TRUE(dlg_->CanClose());
  EXPECT_NEAR(doc->PeekDouble(ulsym::TotalAverage), 0.07, 1e-12);
}

TEST_F(CustomRates, RowButtonsAndClearEnterCustomRates) {
  Open();
  ASSERT_TRUE(Click(ulsym::Tsx));
  dlg_->PokeDouble(ulsym::AdjustToValue, 0.05);
  // Interpolate over rows 1 to 5 after typing the ends.
  SetReturns([](int i) { return i == 0 ? 0.01 : i == 4 ? 0.05 : 0.0; });
  dlg_->GetGridControl()->SelectRange(0, 4);
  EXPECT_TRUE(Click(ulsym::Interpolate));
  const std::vector<double> r = Returns();
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(r[i], 0.01 * (i + 1), 1e-12) << i;
  EXPECT_EQ(doc->PeekInt(ulsym::CustomRatesInUse), 1);
  EXPECT_EQ(doc->PeekInt(ulsym::TSXReturnsInUse), 0);
  EXPECT_EQ(Caption(), "Custom Rates");
  // Inflate by 10 %, typed into the rate box, over rows 2 to 4: the first keeps its return, the others grow
  // from it; the rows outside keep theirs.
  dlg_->GetGridControl()->SelectRange(1, 3);
  WhenShown([] {
    HWND box = GetActiveWindow();
    SetDlgItemTextA(box, 105, "10");
    SendMessageA(box, WM_COMMAND, IDOK, 0);
  });
  EXPECT_TRUE(Click(ulsym::Inflate));
  const std::vector<double> inflated = Returns();
  const std::vector<double> want = {0.01, 0.02, 0.022, 0.0242, 0.05, 0};
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(inflated[i], want[i], 1e-12) << i;
  // Clear: every return 0, the adjust-to value and the level rate at rest.
  EXPECT_TRUE(Click(ulsym::Clear));
  EXPECT_EQ(Returns(), std::vector<double>(60, 0.0));
  EXPECT_EQ(doc->PeekDouble(ulsym::AdjustToValue), 0);
  EXPECT_EQ(doc->PeekDouble(ulsym::Value6217), 105);
  EXPECT_EQ(ClearText(), "Clear");
  // Other controls are not the grid's buttons.
  EXPECT_FALSE(Click(ulsym::Duration));
}

TEST_F(CustomRates, AnUnreadableRateFileGreysTheIndexButtonsAndLoadsNothing) {
  // The grid opened over a rates folder without FUNDVKUL.ERF.
  const std::string ini = path_ + "/windows/vosk.ini";
  std::string text;
  {
    std::ifstream in(ini);
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  const size_t at = text.find("RATES="), end = text.find('\n', at);
  std::filesystem::create_directories(path_ + "/norates");
  std::ofstream(ini) << text.substr(0, at) << "RATES=" << path_ << "/norates/" << text.substr(end);
  CAppConfig::Init("");
  doc->PokeInt(ulsym::CustomRatesInUse, 0);
  doc->PokeInt(ulsym::TSXReturnsInUse, 1);  // a proposal that shows the TSX returns
  Open();
  std::ofstream(ini) << text;
  CAppConfig::Init("");
  EXPECT_FALSE(dlg_->TableRead(true));
  EXPECT_EQ(dlg_->AvailabilityTest(*Ctx(ulsym::Tsx)), 1);
  EXPECT_EQ(dlg_->AvailabilityTest(*Ctx(ulsym::SP)), 1);
  SetReturns([](int) { return 0.04; });
  EXPECT_TRUE(Click(ulsym::Tsx));
  EXPECT_EQ(doc->PeekInt(ulsym::TSXReturnsInUse), 1);  // nothing chosen: still the proposal's source
  dlg_->PokeDouble(ulsym::Value6217, 105);
  dlg_->PokeDouble(ulsym::AdjustToValue, 0.04);
  EXPECT_TRUE(Click(ulsym::AdjustTo));  // reloads nothing: the returns stay the proposal's
  for (double v : Returns()) EXPECT_NEAR(v, 0.04, 1e-12);
}

class FrenchCustomRates : public CustomRates {
 protected:
  FrenchCustomRates() : CustomRates(1) {}
};

void Shot(CustomRates& t, GCustomRatesGrid& dlg, const std::string& name) {
  dlg.GetGridControl()->SelectRange(1, 2);
  dlg.GetGridControl()->Repaint();
  const QImage shot = pln::win::GrabWindow(dlg.HWindow);
  ExpectShot(shot, name, 450, 300, 20);
  (void)t;
}

TEST_F(CustomRates, Screenshot) {
  Open();
  ASSERT_TRUE(Click(ulsym::Tsx));
  Shot(*this, *dlg_, "ulgrid_customrate");
}

TEST_F(FrenchCustomRates, Screenshot) {
  Open();
  ASSERT_TRUE(Click(ulsym::SP));
  EXPECT_EQ(Caption(), "Taux personnalis\xe9s / S&P");
  Shot(*this, *dlg_, "ulgrid_customrate_fr");
}

}  // namespace
