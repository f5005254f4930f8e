// The rating dialogs over a new proposal, driven through their hooks: the percentage rule by rating type and
// class on the sample MISCVKUL.ERF, the switches that clear their amounts, Edit for type 101 on another insured,
// Save storing the rating and 5528/5529 into the insured, the joint equivalent age refused after a Save.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "ClipBuffer.h"
#include "DSymTable.h"
#include "GULGrids.h"
#include "GULRating.h"
#include "ULFixture.h"
#include "base/AppConfig.h"
#include "rates/ZT1RATE.h"
#include "ulsym.h"
#include "win32/msgbox.h"
#include "ultc.h"

namespace {

// Runs the rating dialogs first without a window and later as real windows for shots. In the
// windowless tests values are poked into the dialog's fields, its change and click hooks are
// called by hand, and the outcome is read from the dialog, from the insured's record or from the
// block of ratings stored in that record. Edit has to come first, since Save and Abort end the
// editing that it starts. Message boxes are scripted and logged instead of shown, and that log is
// shared, so SetUp empties it.
class Rating : public ULProposal {
 protected:
  void SetUp() override {
    ULProposal::SetUp();
    ui_ = LoadLibraryA("uitext.DLL");
    ASSERT_NE(ui_, nullptr);
    GULValidator::SetMessageModule(ui_);
    pln::HeadlessBoxes().Clear();
  }
  void TearDown() override {
    // The validator lets go of the module before it is freed, so it does not keep a handle to an
    // unloaded library. ui_ can be null here, because TearDown runs even after the assertion in
    // SetUp has failed.
    GULValidator::SetMessageModule(nullptr);
    if (ui_) FreeLibrary(ui_);
  }
  HMODULE ui_ = nullptr;
  // The dialog with its hooks called as the framework calls them (contexts made for the ids).
  std::unique_ptr<GULRatingDialog> Dialog(const char* name = "UL_DLG_RATINGS") {
    return std::make_unique<GULRatingDialog>(doc_.get(), nullptr, name);
  }
  static DDialogContext Ctx(DDialog& dlg, int id) {
    DContext bound(dlg.GetDocument(), id);
    return DDialogContext(&dlg, nullptr, bound, 0);
  }
  static void Change(DDialog& dlg, int id) {
    DDialogContext c = Ctx(dlg, id);
    dlg.ControlChange(c);
  }
  static bool Click(DDialog& dlg, int id) {
    DDialogContext c = Ctx(dlg, id);
    return dlg.BnClicked(c);
  }
  // Chooses the insured and the rating type and presses Edit.
  void Edit(GULRatingDialog& dlg, long insured, long type) {
    // The insured and the type are both in place before the change is announced and Edit is
    // pressed. The result of the click is not handed on; callers see a refusal in m_bEditing.
    dlg.PokeLong(ulsym::ParticipantEdited, insured);
    dlg.PokeLong(ulsym::RatingCode, type);
    Change(dlg, ulsym::ParticipantEdited);
    Click(dlg, ulsym::EditParticipant);
  }
  // The stored rating of a type of an insured (its field), or -1 when the insured holds none of that type.
  double Stored(long insured, long type, int field) {
    // This moves the cursor of p_ to the insured. The answer is -1 in three cases: the record
    // gives no block, the block is empty, or it holds no rating of the type. With several ratings
    // of one type the first is read.
    EXPECT_TRUE(p_->Goto(insured));
    DMemRecSet ratings(LoadSymTable("ULSUBSTD"), nullptr);
    DBlobClipBuffer block(1, 1);
    if (!p_->Request(ulsym::Ratings, block)) return -1;
    block.Reset();
    if (block.GetBytesUsed() == 0) return -1;
    ratings.GetAllFromClipBuffer(block);
    for (bool more = ratings.Rewind() && ratings.Skip(1); more && ratings.Valid(); more = ratings.Skip(1))
      if (ratings.PeekLong(ulsym::CoverageRated) == type) return ratings.PeekDouble(field);
    return -1;
  }
  // The sample table's rated age adjustment for a cell.
  static double TableYears(int age, int sex, int risk, int code) {
    // The expected years come from the rate file itself, so the tests follow the sample table
    // instead of holding a copy of its numbers. The file is closed again before the value is
    // returned.
    HRATEFILE f = RATEIO_Initialize(CAppConfig::GetInstance()->GetAppPath(CAppConfig::RATES), "MISCVKUL.ERF", "", 0);
    EXPECT_NE(f, nullptr);
    double v = -1;
    EXPECT_EQ(RATEIO_Read_Table(f, 1, "RATED_AGE_ADJUSTMENT", age, sex, risk, code, 1, 1, 1, 1, 1, 1, &v), 0);
    RATEIO_Terminate(f);
    return v;
  }
};

TEST_F(Rating, PercentageOnAnOtherTypeIsAPercentageExtra) {
  const long base = Add(1, 0, 1, 40);
  auto dlg = Dialog();
  Edit(*dlg, base, 134);
  dlg->PokeInt(ulsym::PercentageExtraChosen, 1);
  dlg->PokeInt(ulsym::PercentageExtraChoice, 2);
  Change(*dlg, ulsym::PercentageExtraChoice);
  EXPECT_DOUBLE_EQ(dlg->PeekDouble(ulsym::RatingAmount4515), 0.5);
  EXPECT_DOUBLE_EQ(dlg->PeekDouble(ulsym::PercentageExtraValue), 0.5);
  EXPECT_EQ(dlg->PeekInt(ulsym::SecondPermanentValueChosen), 1);
  // The shown percentage is the rating's.
  EXPECT_TRUE(Click(*dlg, ulsym::SaveParticipant));
  EXPECT_DOUBLE_EQ(Stored(base, 134, ulsym::PercentageExtraValue), 0.5);
  // Save ended the editing, so Edit is pressed again before the switch is turned off. Turning it
  // off must undo both the amount and the second switch that the choice had set.
  Edit(*dlg, base, 134);
  dlg->PokeInt(ulsym::PercentageExtraChosen, 0);
  Change(*dlg, ulsym::PercentageExtraChosen);
  EXPECT_EQ(dlg->PeekInt(ulsym::SecondPermanentValueChosen), 0);
  EXPECT_DOUBLE_EQ(dlg->PeekDouble(ulsym::RatingAmount4515), 0.0);
}

TEST_F(Rating, PercentageOnRatedAgeTypesReadsTheTableByClass) {
  struct Case {
    int cls, risk;
  };
  // Classes 6 and 7 read the table with risk 1, classes 3 and 5 with risk 2. The class goes to the
  // insured through Add and the risk only to TableYears, so the dialog has to derive the one from
  // the other.
  for (const Case& c : {Case{6, 1}, Case{7, 1}, Case{3, 2}, Case{5, 2}}) {
    const long id = Add(1, 0, 1, 40, 1, c.cls);
    Set(id, ulsym::Age, 40);
    auto dlg = Dialog();
    Edit(*dlg, id, 113);
    dlg->PokeInt(ulsym::PercentageExtraChosen, 1);
    dlg->PokeInt(ulsym::PercentageExtraChoice, 4);
    // The rule is started here by the switch, while the tests around this one start it by the
    // choice. Both fields must lead to it, with the choice already poked.
    Change(*dlg, ulsym::PercentageExtraChosen);
    const int years = static_cast<int>(TableYears(40, 1, c.risk, 4));
    // A result of zero would look the same as a field that was not written, so the cell must hold
    // a positive number before the comparisons mean anything.
    EXPECT_GT(years, 0) << c.cls;
    EXPECT_EQ(dlg->PeekInt(ulsym::PercentageAgeAdjustment), years) << c.cls;
    EXPECT_EQ(dlg->PeekInt(ulsym::RatedAgeAdjustment), years) << c.cls;
    EXPECT_EQ(dlg->PeekInt(ulsym::RatedAgeAdjustmentChosen), 1) << c.cls;
    // The percentage itself goes to the insured, stored with it.
    EXPECT_TRUE(Click(*dlg, ulsym::SaveParticipant)) << c.cls;
    ASSERT_TRUE(p_->Goto(id));
    EXPECT_DOUBLE_EQ(p_->PeekDouble(ulsym::PercentageExtra), 1.0) << c.cls;
  }
}

TEST_F(Rating, AnUnreadableTableLeavesTheAdjustmentAsItWas) {
  // Class 8 asks risk 99, which the table does not hold.
  const long id = Add(1, 0, 1, 40, 1, 8);
  Set(id, ulsym::Age, 40);
  auto dlg = Dialog();
  Edit(*dlg, id, 113);
  dlg->PokeInt(ulsym::RatedAgeAdjustmentChosen, 1);
  dlg->PokeInt(ulsym::RatedAgeAdjustment, 3);
  dlg->PokeInt(ulsym::PercentageAgeAdjustment, 0);
  dlg->PokeInt(ulsym::PercentageExtraChosen, 1);
  dlg->PokeInt(ulsym::PercentageExtraChoice, 4);
  Change(*dlg, ulsym::PercentageExtraChoice);
  EXPECT_EQ(dlg->PeekInt(ulsym::RatedAgeAdjustment), 3);
  EXPECT_EQ(dlg->PeekInt(ulsym::PercentageAgeAdjustment), 0);
}

TEST_F(Rating, SwitchesClearTheirAmounts) {
  const long base = Add(1, 0, 1, 40);
  auto dlg = Dialog();
  Edit(*dlg, base, 134);
  dlg->PokeDouble(ulsym::TemporaryFlatExtra, 5.0);
  dlg->PokeInt(ulsym::TemporaryDuration, 10);
  dlg->PokeInt(ulsym::TemporaryFlatExtraChosen, 0);
  Change(*dlg, ulsym::TemporaryFlatExtraChosen);
  EXPECT_DOUBLE_EQ(dlg->PeekDouble(ulsym::TemporaryFlatExtra), 0.0);
  EXPECT_EQ(dlg->PeekInt(ulsym::TemporaryDuration), 0);
  dlg->PokeDouble(ulsym::PermanentFlatExtra, 2.5);
  dlg->PokeInt(ulsym::PermanentFlatExtraChosen, 0);
  Change(*dlg, ulsym::PermanentFlatExtraChosen);
  EXPECT_DOUBLE_EQ(dlg->PeekDouble(ulsym::PermanentFlatExtra), 0.0);
  // Of these values 3 is kept, while 0 and 4 both become 2. Ending with 3 shows that the field can
  // still leave 2 after the resets.
  for (int typed : {0, 4, 2, 3}) {
    dlg->PokeInt(ulsym::Multiplier, typed);
    Change(*dlg, ulsym::Multiplier);
    EXPECT_EQ(dlg->PeekInt(ulsym::Multiplier), typed == 3 ? 3 : 2) << typed;
  }
}

TEST_F(Rating, RatedAgeOnlyForTheBaseInsured) {
  Add(1, 0, 1, 40);
  const long other = Add(0, 1, 0, 35);
  auto dlg = Dialog();
  Edit(*dlg, other, 101);
  EXPECT_FALSE(dlg->m_bEditing);
}

TEST_F(Rating, SaveStoresTheRatingAndTheRatedAge) {
  const long base = Add(1, 0, 1, 40);
  auto dlg = Dialog();
  Edit(*dlg, base, 101);
  ASSERT_TRUE(dlg->m_bEditing);
  dlg->PokeInt(ulsym::RatedAgeAdjustmentChosen, 1);
  dlg->PokeInt(ulsym::RatedAgeAdjustment, 5);
  dlg->PokeInt(ulsym::PermanentFlatExtraChosen, 1);
  dlg->PokeDouble(ulsym::PermanentFlatExtra, 2.5);
  dlg->PokeInt(ulsym::MultiplierChosen, 1);
  // The 1.5 is poked without announcing a change, so the rule that turns 0 and 4 into 2 is not
  // started, and Save stores the fraction as it stands.
  dlg->PokeDouble(ulsym::Multiplier, 1.5);
  EXPECT_TRUE(Click(*dlg, ulsym::SaveParticipant));
  EXPECT_FALSE(dlg->m_bEditing);
  EXPECT_EQ(Stored(base, 101, ulsym::RatedAgeAdjustment), 5);
  EXPECT_DOUBLE_EQ(Stored(base, 101, ulsym::PermanentFlatExtra), 2.5);
  EXPECT_DOUBLE_EQ(Stored(base, 101, ulsym::Multiplier), 1.5);
  ASSERT_TRUE(p_->Goto(base));
  EXPECT_EQ(p_->PeekInt(ulsym::RatedAgeAdjustmentImported), 1);
  EXPECT_EQ(p_->PeekInt(ulsym::RatedAgeForTheReports), 45);
  EXPECT_TRUE(pln::HeadlessBoxes().Shown().empty());
}

TEST_F(Rating, AbortClearsTheFieldsAndStoresNothing) {
  const long base = Add(1, 0, 1, 40);
  auto dlg = Dialog();
  Edit(*dlg, base, 134);
  dlg->PokeInt(ulsym::PermanentFlatExtraChosen, 1);
  dlg->PokeDouble(ulsym::PermanentFlatExtra, 2.5);
  EXPECT_TRUE(Click(*dlg, ulsym::ParticipantButton4010));
  EXPECT_FALSE(dlg->m_bEditing);
  EXPECT_EQ(dlg->PeekInt(ulsym::PermanentFlatExtraChosen), 0);
  EXPECT_DOUBLE_EQ(dlg->PeekDouble(ulsym::PermanentFlatExtra), 0.0);
  EXPECT_EQ(Stored(base, 134, ulsym::PermanentFlatExtra), -1);
}

TEST_F(Rating, AJointEqualAgeAbove80IsNotLeftStored) {
  doc_->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::JointLives);
  const long older = Add(1, 0, 1, 70);
  Add(1, 0, 0, 66);
  // The ages 70 and 66 must start within the limit of 80, or the refusal could not be put down to
  // the rating. The 20 years added below take the older insured from 70 to 90.
  ASSERT_LE(doc_->GetJointEqualAge(), 80);
  auto dlg = Dialog();
  Edit(*dlg, older, 101);
  ASSERT_TRUE(dlg->m_bEditing);
  dlg->PokeInt(ulsym::RatedAgeAdjustmentChosen, 1);
  dlg->PokeInt(ulsym::RatedAgeAdjustment, 20);
  Click(*dlg, ulsym::SaveParticipant);
  EXPECT_TRUE(dlg->m_bEditing);
  EXPECT_EQ(dlg->PeekInt(ulsym::RatedAgeAdjustment), 20);  // the typed values stay
  // Any value but 20 passes, including the -1 for no rating, so the check holds whether the new
  // rating is taken away again or an earlier one is put back. The flag and the joint age below
  // show that the insured is not left changed either.
  EXPECT_NE(Stored(older, 101, ulsym::RatedAgeAdjustment), 20);
  ASSERT_TRUE(p_->Goto(older));
  EXPECT_EQ(p_->PeekInt(ulsym::RatedAgeAdjustmentImported), 0);
  EXPECT_LE(doc_->GetJointEqualAge(), 80);
  ASSERT_EQ(pln::HeadlessBoxes().Shown().size(), 1u);
  EXPECT_NE(pln::HeadlessBoxes().Shown()[0].text.find("UL0007"), std::string::npos);
}

TEST_F(Rating, ClosingWhileEditingAsksToSave) {
  const long base = Add(1, 0, 1, 40);
  auto dlg = Dialog();
  Edit(*dlg, base, 134);
  // The script answers the next box, so it is set before ValidateAll asks. Cancel makes
  // ValidateAll fail and leaves the rating open, which is why the same dialog can go on to the OK
  // round.
  pln::HeadlessBoxes().Script({IDCANCEL});
  EXPECT_FALSE(dlg->ValidateAll());
  EXPECT_TRUE(dlg->m_bEditing);
  pln::HeadlessBoxes().Script({IDOK});
  dlg->PokeInt(ulsym::PermanentFlatExtraChosen, 1);
  dlg->PokeDouble(ulsym::PermanentFlatExtra, 1.5);
  EXPECT_TRUE(dlg->ValidateAll());
  EXPECT_FALSE(dlg->m_bEditing);
  EXPECT_DOUBLE_EQ(Stored(base, 134, ulsym::PermanentFlatExtra), 1.5);
  // The log keeps the box of the Cancel round at index 0, so the question of the OK round is at
  // index 1.
  ASSERT_GE(pln::HeadlessBoxes().Shown().size(), 2u);
  EXPECT_NE(pln::HeadlessBoxes().Shown()[1].text.find("UL0129"), std::string::npos);
}

TEST_F(Rating, TheOneRatingFormEditsTheParticipantOf6324) {
  Add(1, 0, 1, 40);
  const long second = Add(1, 0, 0, 50);
  doc_->PokeLong(ulsym::ParticipantSelector, second);
  auto dlg = Dialog("UL_DLG_RATING");
  // The dialog's own participant is set to 0 and the button is clicked directly, since the Edit
  // helper would poke the insured. The second insured can then only come from the document's
  // selector, which was set before the dialog was made.
  dlg->PokeLong(ulsym::ParticipantEdited, 0);
  dlg->PokeLong(ulsym::RatingCode, 134);
  Click(*dlg, ulsym::EditParticipant);
  ASSERT_TRUE(dlg->m_bEditing);
  EXPECT_EQ(dlg->m_pIndiv->GetId(), second);
}

// The rows of a record set: duration, age, amount.
std::vector<std::tuple<int, int, double>> RowsOf(DRecSet& rows) {
  std::vector<std::tuple<int, int, double>> v;
  for (bool more = rows.Rewind() && rows.Skip(1); more && rows.Valid(); more = rows.Skip(1))
    v.emplace_back(rows.PeekInt(ulsym::YearIndex), rows.PeekInt(ulsym::AgeOfTheYear), rows.PeekDouble(ulsym::ExtraOfTheYear));
  return v;
}

// A rating record whose variable extra holds the amounts as its stored rows.
void StoreSteps(DRec& rating, std::initializer_list<double> amounts) {
  DMemRecSet rows(LoadSymTable("ULTRMRATING"), nullptr);
  int d = 0;
  // The rows are numbered 0, 1, 2 and carry no age. The grid fits them to its own steps by
  // position: with {1.5, 2.25} for kind 108 the second amount shows at duration 10.
  for (double a : amounts) {
    rows.Append();
    rows.PokeInt(ulsym::YearIndex, d++);
    rows.PokeDouble(ulsym::ExtraOfTheYear, a);
    rows.Flush();
  }
  DBlobClipBuffer block(1, 1);
  rows.PutAllInClipBuffer(block);
  block.Reset();
  rating.Poke(ulsym::VariableExtraByYear, block);
}

TEST_F(Rating, VariableExtraRowsByKind) {
  using R = std::vector<std::tuple<int, int, double>>;
  struct Case {
    int kind, age;
    R rows;
  };
  // Kind 108 steps by 10 years and kind 107 by 20, and the age shown is the insured's age plus the
  // duration plus one: 40 + 10 + 1 = 51. Kind 120 gives three single years and adds no extra one:
  // 40 + 2 = 42. At age 84 kind 108 has no row left, and kind 134 has none at age 40.
  const Case cases[] = {
      {108, 40, {{0, 41, 0}, {10, 51, 0}, {20, 61, 0}, {30, 71, 0}, {40, 81, 0}}},
      {107, 40, {{0, 41, 0}, {20, 61, 0}, {40, 81, 0}}},
      {118, 70, {{0, 71, 0}}},
      {122, 60, {{0, 61, 0}, {10, 71, 0}}},
      {120, 40, {{0, 40, 0}, {1, 41, 0}, {2, 42, 0}}},
      {108, 84, {}},
      {134, 40, {}},
  };
  for (const Case& c : cases) {
    DRec rating(LoadSymTable("ULSUBSTD"), nullptr, 0);
    GVariableRatingGrid grid(doc_.get(), nullptr, nullptr, c.age, c.kind, &rating);
    grid.BuildRatingRows();
    ASSERT_NE(grid.GetRowSet(), nullptr);
    EXPECT_EQ(RowsOf(*grid.GetRowSet()), c.rows) << c.kind << " " << c.age;
  }
}

TEST_F(Rating, VariableExtraTakesTheStoredAmountsAndClearGivesThemBack) {
  ULGridRecord opener(doc_.get());  // the grid's buttons resolve through the record its opener keeps
  DRec rating(LoadSymTable("ULSUBSTD"), nullptr, 0);
  StoreSteps(rating, {1.5, 2.25});
  GVariableRatingGrid grid(doc_.get(), nullptr, nullptr, 40, 108, &rating);
  grid.BuildRatingRows();
  using R = std::vector<std::tuple<int, int, double>>;
  const R expected = {{0, 41, 1.5}, {10, 51, 2.25}, {20, 61, 0}, {30, 71, 0}, {40, 81, 0}};
  EXPECT_EQ(RowsOf(*grid.GetRowSet()), expected);
  // This reference is read again after Clear, so Clear has to refill the same record set and not
  // replace it.
  DRecSet& rows = *grid.GetRowSet();
  rows.Rewind();
  rows.Skip(1);
  // Clear must bring the first row back to the stored 1.5 and not to zero; the 9.0 is flushed to
  // the row only.
  rows.PokeDouble(ulsym::ExtraOfTheYear, 9.0);
  rows.Flush();
  EXPECT_TRUE(Click(grid, ulsym::Clear));
  EXPECT_EQ(RowsOf(rows), expected);
}

}  // namespace

#include <QImage>
#include <QWidget>
#include <filesystem>

#include "DControls.h"
#include "ULScreens.h"
#include "owl/win/faces.h"
#include "ULShots.h"

namespace {

class RatingScreens : public ULScreens {
 protected:
  explicit RatingScreens(int language = 0) : ULScreens(language) {}
  void SetUp() override {
    RegisterDialogControls();
    MakeView();
    today_ = static_cast<LONG>(doc->PeekJulian(ulsym::EffectiveDate));
    DRecSet* p = doc->GetUL()->GetIndivs();
    AddPerson(p, 1, 0, 1, BirthAt(45, today_));
    p->PokeString(ulsym::FirstName, "Ada");
    p->PokeString(ulsym::LastName, "Lovelace");
    p->PokeInt(ulsym::Age, 45);
    p->Flush();
    base_ = p->GetIndex();
  }
  static void Grab(DDialog& dlg, const std::string& name) { GrabSized(dlg, name, 300, 250); }
  static void GrabSized(DDialog& dlg, const std::string& name, int width, int height) {
    const QImage shot = pln::win::GrabWindow(dlg.HWindow);
    ExpectShot(shot, name, width, height);
  }
  // Both templates: the coverage page's one-rating form for a flat extra, the insureds form for a rated age.
  void Shots(const std::string& suffix) {
    doc->PokeInt(ulsym::LivesType, ultc::ULLIVES::SingleLife);
    // The one-rating form takes its insured from the selector and starts editing inside Create, so
    // the selector must be set before that.
    doc->PokeLong(ulsym::ParticipantSelector, base_);
    {
      GULRatingDialogEx dlg(doc, nullptr, "UL_DLG_RATING", 134);
      dlg.SetModule(module.get());
      dlg.SetParent(main);
      ASSERT_TRUE(dlg.Create());
      EXPECT_TRUE(dlg.m_bEditing);  // the one-rating form starts editing at once
      dlg.PokeInt(ulsym::PermanentFlatExtraChosen, 1);
      dlg.PokeDouble(ulsym::PermanentFlatExtra, 2.5);
      dlg.HideTestAll();
      app.PumpWaitingMessages();
      Grab(dlg, "ulrating" + suffix);
      dlg.Destroy();
    }
    doc->PokeInt(ulsym::LivesType, ultc::ULLIVES::MultiLife);
    {
      GULRatingDialogEx dlg(doc, nullptr, "UL_DLG_RATINGS", 113);
      dlg.SetModule(module.get());
      dlg.SetParent(main);
      ASSERT_TRUE(dlg.Create());
      EXPECT_TRUE(dlg.m_bEditing);
      app.PumpWaitingMessages();
      Grab(dlg, "ulratings" + suffix);
      dlg.Destroy();
    }
    {
      // Declared before the grid, so it is destroyed after it and still exists during the grid's
      // Destroy.
      ULGridRecord opener(doc);
      DRec rating(LoadSymTable("ULSUBSTD"), nullptr, 0);
      GVariableRatingGrid grid(doc, main, module.get(), 40, 108, &rating);
      ASSERT_TRUE(grid.Create());
      ASSERT_NE(grid.GetRowSet(), nullptr);
      EXPECT_EQ(grid.GetRowSet()->GetRecordCount(), 5);
      app.PumpWaitingMessages();
      GrabSized(grid, "ulgrid_rating" + suffix, 150, 150);
      grid.Destroy();
    }
  }
  LONG today_ = 0;
  long base_ = 0;
};

class FrenchRatingScreens : public RatingScreens {
 protected:
  FrenchRatingScreens() : RatingScreens(1) {}
};

TEST_F(RatingScreens, Screenshots) { Shots(""); }

TEST_F(RatingScreens, TheOwnListHoldsTheInsuredsThatQualify) {
  DRecSet* p = doc->GetUL()->GetIndivs();
  AddPerson(p, 0, 1, 0, BirthAt(60, today_));  // a further insured, 60
  AddPerson(p, 0, 0, 0, BirthAt(30, today_));  // an owner only, 30
  for (bool more = p->Rewind() && p->Skip(1); more && p->Valid(); more = p->Skip(1)) {
    p->PokeInt(ulsym::Age, CalcAgeNearestBirthday(static_cast<LONG>(p->PeekJulian(ulsym::BirthDate)), today_));
    p->Flush();
  }
  struct Case {
    int lives;
    long type, expected;
    bool editing;
  };
  // Not single: the base and further insureds; single for types 148 and 149: everyone aged 18 to 54. Types
  // 148 and 149 wait for Edit; any other but 101 starts editing at once.
  for (const Case& c : {Case{2, 134, 2, true}, Case{1, 148, 2, false}, Case{1, 149, 2, false}}) {
    doc->PokeInt(ulsym::LivesType, c.lives);
    GULRatingDialogEx dlg(doc, nullptr, "UL_DLG_RATINGS", c.type);
    dlg.SetModule(module.get());
    dlg.SetParent(main);
    ASSERT_TRUE(dlg.Create());
    // The count is 2 in the three cases, but not of the same people. With lives 2 it is the
    // insureds aged 45 and 60; for types 148 and 149 it is the people aged 45 and 30, as 60 lies
    // outside 18 to 54.
    EXPECT_EQ(dlg.m_pOwnList->GetRecordCount(), c.expected) << c.lives << " " << c.type;
    EXPECT_EQ(dlg.m_bEditing, c.editing) << c.type;
    dlg.Destroy();
  }
}
TEST_F(FrenchRatingScreens, Screenshots) { Shots("_fr"); }

}  // namespace
