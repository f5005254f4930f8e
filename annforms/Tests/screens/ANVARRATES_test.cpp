// The Velora Annuity returns grid over a real proposal and the sample's fund returns: the rows it builds from the
// fund mix, the allocations' edge cases and totals, the after year and the ultimate rate with their refusals, the
// reference year, the typed average, OK's checks, Cancel, and the automatic mode.
#include <gtest/gtest.h>

#include <cmath>

#include "ANScreens.h"
#include "DRecSet.h"
#include "Dates.h"
#include "GANVariableRates.h"

namespace {

// Tests the returns grid through its own change handler and availability test, which this subclass
// wraps so that a test can act as the framework does. The fixture makes a proposal with a fixed
// premium date, sets the fund mix in the document and opens the grid over it. Changes reach the
// document while the grid is open, so results are read from the document as well as from the
// grid's rows; Cancel has to put the document back. A return is typed into the current row, so a
// test moves the row cursor before such a change.
class TestGrid : public GANVariableRatesDialog {
 public:
  using GANVariableRatesDialog::GANVariableRatesDialog;
  // The change of one field as the framework reports it after the value was taken in.
  void Change(int id, double value) {
    // The value must be in place first, because ControlChange gets only the field's id and reads
    // the value itself.
    PokeDouble(id, value);
    DContext field(GetDocument(), id);
    DDialogContext context(this, nullptr, field, 0);
    ControlChange(context);
  }
  void ChangeInt(int id, int value) {
    PokeInt(id, value);
    DContext field(GetDocument(), id);
    DDialogContext context(this, nullptr, field, 0);
    ControlChange(context);
  }
  // In these tests 0 means the field is shown and 2 that it is hidden.
  int Availability(int id) {
    DContext field(GetDocument(), id);
    DDialogContext context(this, nullptr, field, 0);
    return AvailabilityTest(context);
  }
};

class ReturnsGrid : public ANScreens {
 protected:
  void SetUp() override {
    MakeView(9);
    // The year of this date becomes the first row's year, 2026, which the tests rely on.
    doc->PokeJulian(ansym::PremiumDate, DateToJulian(1, 4, 2026));
    // A static call, made before each test so that bands kept from an earlier one do not carry
    // over.
    GANVariableRatesDialog::ForgetBands();
  }
  // Takes at most five values, in the order of ids; with fewer, the later funds keep what they
  // had. It writes to the document without ControlChange, so the next fund is not filled.
  void Allocate(std::initializer_list<double> a) {
    const int ids[] = {ansym::AllocMoneyMarket, ansym::AllocCdnBond, ansym::AllocCdnEquity, ansym::AllocUsEquity,
                       ansym::AllocGlobalEquity};
    int k = 0;
    for (double v : a) doc->PokeDouble(ids[k++], v);
  }
  std::vector<double> AllocationsNow() const {
    std::vector<double> out;
    for (int id : {ansym::AllocMoneyMarket, ansym::AllocCdnBond, ansym::AllocCdnEquity, ansym::AllocUsEquity,
                   ansym::AllocGlobalEquity})
      out.push_back(doc->PeekDouble(id));
    return out;
  }
  std::unique_ptr<TestGrid> Open() {
    auto grid = std::make_unique<TestGrid>(doc, main);
    // The constructor already loads, so a failure can be read before the window exists.
    EXPECT_EQ(grid->GetLoadFailure(), "");
    grid->SetParent(main);
    EXPECT_TRUE(grid->Create());
    return grid;
  }
  // The cursor belongs to the grid, so it is rewound after reading as well. A test that types into
  // a row must place the cursor again after calling this.
  std::vector<double> Column(TestGrid& grid, int field) {
    std::vector<double> out;
    DRecSet* rows = grid.GetRows();
    rows->Rewind();
    while (rows->Skip(1)) out.push_back(rows->PeekDouble(field));
    rows->Rewind();
    return out;
  }
  std::string LastBox() const { return Boxes().empty() ? std::string() : Boxes().back().text; }
  static double R(int d, double x) { return GANReturns::RoundDecimals(d, x); }
};

}  // namespace

TEST_F(ReturnsGrid, AFirstOpeningFillsAHundredYearsFromTheFundMix) {
  Allocate({0.5, 0.5, 0.0, 0.0, 0.0});
  auto grid = Open();
  EXPECT_EQ(doc->PeekInt(ansym::GridInitialised), 1);
  EXPECT_EQ(doc->PeekInt(ansym::AfterYear), 100);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::UltimateRate), 0.045);
  const std::vector<double> years = Column(*grid, ansym::YearOfTheVariableRate);
  ASSERT_EQ(years.size(), 100u);
  EXPECT_EQ(years.front(), 2026);
  EXPECT_EQ(years.back(), 2125);
  const std::vector<double> v = Column(*grid, ansym::ZiruruvitedReturnYear);
  // Year 0: half money market 4.8 %, half Canadian bond 7.9 %; year 99 reads the twentieth rates again.
  EXPECT_DOUBLE_EQ(v[0], 0.0635);
  // The twenty rates repeat: 99 leaves 19 when divided by 20, which is the twentieth rate counting
  // from zero.
  EXPECT_DOUBLE_EQ(v[99], 0.0005);
  EXPECT_DOUBLE_EQ(Column(*grid, ansym::FundReturn1)[0], 0.048);
  // The fund columns show each fund's own return, unweighted: the fifth fund has no allocation
  // here and still shows 21.3 %.
  EXPECT_DOUBLE_EQ(Column(*grid, ansym::FundReturn5)[0], 0.213);
}

TEST_F(ReturnsGrid, AllocationsFillTheNextFundAndShowTheirTotals) {
  struct Case {
    std::vector<double> before;
    int id;
    double typed;
    std::vector<double> after;
    bool told;
    int allocatedShown, leftShown;
  };
  // Typing 0.6 into the first fund puts the missing 0.4 into the second, and typing 1.0 empties
  // the others. 1.5 is cut to 1 with a message, but 0.5 on top of a full mix is kept and gives 150
  // %. The last fund has none after it to fill.
  const Case cases[] = {
      {{0, 0, 0, 0, 0}, ansym::AllocMoneyMarket, 1.5, {1, 0, 0, 0, 0}, true, 2, 2},
      {{0, 0.3, 0.2, 0, 0}, ansym::AllocMoneyMarket, 1.0, {1, 0, 0, 0, 0}, false, 2, 2},
      {{0, 0, 0, 0, 0}, ansym::AllocMoneyMarket, 0.6, {0.6, 0.4, 0, 0, 0}, false, 2, 2},
      {{0, 0, 0, 0, 0}, ansym::AllocGlobalEquity, 0.3, {0, 0, 0, 0, 0.3}, false, 2, 0},
      {{0.7, 0.3, 0, 0, 0}, ansym::AllocGlobalEquity, 0.5, {0.7, 0.3, 0, 0, 0.5}, false, 0, 2},
      // A later fund already holding money is not filled.
      {{0, 0, 0, 0.1, 0}, ansym::AllocCdnBond, 0.5, {0, 0.5, 0, 0.1, 0}, false, 2, 0},
  };
  for (const Case& c : cases) {
    // Makes each opening a first one, since the case before left the flag set.
    doc->PokeInt(ansym::GridInitialised, 0);
    Allocate({c.before[0], c.before[1], c.before[2], c.before[3], c.before[4]});
    auto grid = Open();
    // Cleared after opening, so that LastBox can only hold a box raised by the change itself.
    pln::HeadlessBoxes().Clear();
    grid->Change(c.id, c.typed);
    const std::vector<double> now = AllocationsNow();
    for (size_t k = 0; k < now.size(); ++k) EXPECT_NEAR(now[k], c.after[k], 1e-9) << c.id << " " << k;
    EXPECT_EQ(LastBox(), c.told ? Text(14047) : std::string()) << c.id;
    // The allocated total shows above 100 %, as at 150 %, and the amount left shows below it, as
    // at 30 %. At exactly 100 % both are hidden.
    EXPECT_EQ(grid->Availability(ansym::AllocatedLabel), c.allocatedShown) << c.id;
    EXPECT_EQ(grid->Availability(ansym::AllocatedTotal), c.allocatedShown) << c.id;
    EXPECT_EQ(grid->Availability(ansym::LeftToAllocateLabel), c.leftShown) << c.id;
  }
}

TEST_F(ReturnsGrid, AfterYearZeroPutsEveryRowAtTheUltimateRateAndRefusalsKeepTheLastValue) {
  Allocate({1, 0, 0, 0, 0});
  auto grid = Open();
  // The after year and the ultimate rate can be edited only while this box is on.
  grid->ChangeInt(ansym::UltimateRateBox, 1);
  EXPECT_EQ(grid->Availability(ansym::AfterYear), 0);
  grid->ChangeInt(ansym::AfterYear, 0);
  for (double v : Column(*grid, ansym::ZiruruvitedReturnYear)) ASSERT_DOUBLE_EQ(v, 0.045);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::AverageReturn), 0.045);
  pln::HeadlessBoxes().Clear();
  grid->ChangeInt(ansym::AfterYear, 150);
  EXPECT_EQ(LastBox(), "This value must be between 0 and 100.");
  // The refused 150 is replaced by the last accepted value, 0, not by the default of 100.
  EXPECT_EQ(doc->PeekInt(ansym::AfterYear), 0);
  grid->Change(ansym::UltimateRate, 0.25);
  EXPECT_EQ(LastBox(), "This rate must be between 0.000% and 20.000%. Please review.");
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::UltimateRate), 0.045);
  // After year 100 leaves no row at the ultimate rate.
  grid->Change(ansym::UltimateRate, 0.07);
  grid->ChangeInt(ansym::AfterYear, 100);
  const std::vector<double> v = Column(*grid, ansym::ZiruruvitedReturnYear);
  EXPECT_DOUBLE_EQ(v[0], 0.048);
  EXPECT_EQ(std::count(v.begin(), v.end(), 0.07), 0);
  // Clearing the box puts back the default rate, the after year 100 and the rows of the fund mix, hiding the fields.
  grid->ChangeInt(ansym::AfterYear, 10);
  grid->ChangeInt(ansym::UltimateRateBox, 0);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::UltimateRate), 0.045);
  EXPECT_EQ(doc->PeekInt(ansym::AfterYear), 100);
  // Row 50 reads the eleventh rate, as 50 leaves 10 when divided by 20.
  EXPECT_DOUBLE_EQ(Column(*grid, ansym::ZiruruvitedReturnYear)[50], 0.011);
  EXPECT_EQ(grid->Availability(ansym::AfterYearLabel), 2);
}

TEST_F(ReturnsGrid, ReferenceYearThreeStartsAtTheSixthRateAndWraps) {
  Allocate({1, 0, 0, 0, 0});
  auto grid = Open();
  grid->ChangeInt(ansym::ReferenceYear, 3);
  const std::vector<double> fund = Column(*grid, ansym::FundReturn1), v = Column(*grid, ansym::ZiruruvitedReturnYear);
  EXPECT_DOUBLE_EQ(fund[0], 0.026);
  // Row 14 is the twentieth rate, five on from row 14 of an unshifted column, so row 15 starts
  // over.
  EXPECT_DOUBLE_EQ(fund[14], 0.014);
  EXPECT_DOUBLE_EQ(fund[15], 0.048);  // the first fund's twenty rates read again from the first
  EXPECT_DOUBLE_EQ(v[15], 0.048);
}

TEST_F(ReturnsGrid, ATypedAverageRescalesTheFirstYearsAndAnAverageBeyondTwentyPercentIsRefused) {
  Allocate({0, 0, 1, 0, 0});
  auto grid = Open();
  grid->ChangeInt(ansym::UltimateRateBox, 1);
  // Limits the rescaling to the first ten rows; the rows after them stay at the ultimate rate.
  grid->ChangeInt(ansym::AfterYear, 10);
  grid->Change(ansym::AverageReturn, 0.05);
  EXPECT_NEAR(doc->PeekDouble(ansym::AverageReturn), 0.05, 0.0002);
  const std::vector<double> v = Column(*grid, ansym::ZiruruvitedReturnYear);
  double product = 1.0;
  for (int y = 0; y < 10; ++y) product *= 1.0 + v[static_cast<size_t>(y)];
  // The average is geometric: the tenth root of the ten growth factors multiplied together, less
  // one. The tolerance leaves room for rounding.
  EXPECT_NEAR(std::pow(product, 0.1) - 1.0, 0.05, 0.0002);
  // Index 10 is the eleventh row, the first one past the after year, and is untouched by the typed
  // average.
  EXPECT_DOUBLE_EQ(v[10], 0.045);
  pln::HeadlessBoxes().Clear();
  grid->Change(ansym::AverageReturn, 0.25);
  EXPECT_EQ(LastBox(), "This rate must be between -20.000% and 20.000%. Please review.");
  EXPECT_NEAR(doc->PeekDouble(ansym::AverageReturn), 0.05, 0.0002);
}

TEST_F(ReturnsGrid, OkNeedsAHundredPercentAndEveryRowInItsBandAndCancelPutsTheProposalBack) {
  Allocate({0.9, 0, 0, 0, 0});
  auto grid = Open();
  pln::HeadlessBoxes().Clear();
  grid->CmOk();
  EXPECT_EQ(LastBox(), "Total must be 100%. Please review.");
  // A refused OK must leave the window open for the correction.
  EXPECT_TRUE(grid->HWindow != nullptr);
  // Brings the total to 100 %, so that the next OK gets past that check and reaches the rows.
  grid->Change(ansym::AllocMoneyMarket, 1.0);
  // A row typed far outside its band stops OK on that row.
  DRecSet* rows = grid->GetRows();
  rows->Rewind();
  // From before the first row, three steps reach the third, which is index 2 in Column.
  rows->Skip(3);
  grid->Change(ansym::ZiruruvitedReturnYear, 0.5);
  rows->Rewind();
  grid->CmOk();
  EXPECT_EQ(LastBox(), "This rate must be between -20.000% and 20.000%. Please review.");
  EXPECT_TRUE(grid->HWindow != nullptr);
  grid->CmCancelGrid();
  EXPECT_EQ(AllocationsNow(), (std::vector<double>{0.9, 0, 0, 0, 0}));
  // The first opening cancelled: the next one starts again from the defaults.
  EXPECT_EQ(doc->PeekInt(ansym::GridInitialised), 0);
  // The row that held 0.5 is back at the fund mix: 0.9 times 4.9 is 4.41, rounded to two decimals
  // and divided by 100, so 0.0441.
  EXPECT_DOUBLE_EQ(Column(*grid, ansym::ZiruruvitedReturnYear)[2], R(2, 0.9 * 4.9) / 100);
}

TEST_F(ReturnsGrid, TheAutomaticModeAcceptsItsDefaultsOrClosesWithCancelTellingWhy) {
  Allocate({0, 0, 0, 0.6, 0.4});
  {
    TestGrid grid(doc, main);
    grid.SetAutoAccept(true);
    // Run makes the window and ends by itself here, so neither Open nor a user's answer is needed.
    EXPECT_EQ(grid.Run(), IDOK);
    EXPECT_EQ(grid.GetAutoFailure(), "");
    EXPECT_EQ(Column(grid, ansym::ZiruruvitedReturnYear).size(), 100u);
  }
  EXPECT_EQ(doc->PeekInt(ansym::GridInitialised), 1);
  // The accepted run above set this flag; clearing it makes the next run a first opening again,
  // whose cancelling must leave it at 0.
  doc->PokeInt(ansym::GridInitialised, 0);
  Allocate({0, 0, 0, 0, 0});
  pln::HeadlessBoxes().Clear();
  TestGrid grid(doc, main);
  grid.SetAutoAccept(true);
  EXPECT_EQ(grid.Run(), IDCANCEL);
  EXPECT_EQ(grid.GetAutoFailure(), "Total must be 100%. Please review.");
  EXPECT_EQ(LastBox(), grid.GetAutoFailure());
  // Either a null handle or a handle to a window already destroyed counts as closed.
  EXPECT_FALSE(grid.HWindow && ::IsWindow(grid.HWindow));
  EXPECT_EQ(doc->PeekInt(ansym::GridInitialised), 0);
}

// A return typed into the grid and accepted is stored with the proposal: saved, closed and opened again, the grid
// shows it where it was typed, and the rows the fund mix gave stay as they were.
TEST_F(ReturnsGrid, ATypedReturnIsThereAfterTheProposalIsSavedAndOpenedAgain) {
  Allocate({1.0, 0, 0, 0, 0});
  std::vector<double> before;
  {
    auto grid = Open();
    DRecSet* rows = grid->GetRows();
    rows->Rewind();
    // Four steps from before the first row reach the fourth, index 3 in Column.
    rows->Skip(4);
    grid->Change(ansym::ZiruruvitedReturnYear, 0.0612);
    rows->Rewind();
    grid->CmOk();
    EXPECT_FALSE(grid->HWindow && ::IsWindow(grid->HWindow)) << LastBox();
    // The rows can still be read after OK has closed the window, because the grid object lives on
    // to the end of this block.
    before = Column(*grid, ansym::ZiruruvitedReturnYear);
  }
  ASSERT_EQ(before.size(), 100u);
  ASSERT_DOUBLE_EQ(before[3], 0.0612);
  ASSERT_TRUE(doc->Save());
  const long id = doc->GetAN()->GetId();
  // A second document on the same session has to load the proposal by id, so the values compared
  // below come from storage and not from doc's memory.
  GANDocument reopened(nullptr, doc->GetSession());
  ASSERT_TRUE(reopened.LoadProposalRec(id)) << reopened.GetLoadFailure();
  EXPECT_EQ(reopened.PeekInt(ansym::GridInitialised), 1);
  // Built directly because Open works on the fixture's own document.
  TestGrid grid(&reopened, main);
  grid.SetParent(main);
  ASSERT_TRUE(grid.Create());
  // Compares the hundred returns exactly, with no tolerance, so storing may not round them.
  EXPECT_EQ(Column(grid, ansym::ZiruruvitedReturnYear), before);
  EXPECT_EQ(Column(grid, ansym::YearOfTheVariableRate).front(), 2026);
}
