// The rating builders of the keyword import, on the sample engine bank's life instance.
#include <gtest/gtest.h>

#include "ClipBuffer.h"
#include "Didu.h"
#include "ULFixture.h"
#include "Vector.h"
#include "ulsym.h"

namespace {

// Keywords of the life instance, each with its own kind of value in these tests: 134 holds one
// real number, 191 an integer, 220 and 221 yearly vectors.
constexpr int kFlatExtra = 134, kTemporary = 220, kPercent = 221, kRiskClass = 191;

// Each test gets a new document, rate store and life instance. Inputs go into the instance by
// keyword, a builder of the document turns them into fields of rows_, and the test reads those
// fields back.
class Ratings : public ULFolder {
 protected:
  void SetUp() override {
    doc_ = std::make_unique<GULDocument>(nullptr, Session());
    ASSERT_TRUE(doc_->CreateProposalRec());
    store_ = DIDU_Initialize(nullptr, base_, (std::string(PLN_SAMPLE_BUILD) + "/rates/").c_str());
    ASSERT_NE(store_, nullptr);
    life_ = SERFIO_NewSCInstance(store_, 1);
    ASSERT_NE(life_, nullptr);
    // Makes the row for coverage 101 that the builders and the direct pokes then write to.
    doc_->AssignID(&rows_, 101);
  }
  void TearDown() override {
    // The store keeps the callers' vectors: released once it holds none of them.
    SERFIO_PutVector(life_, kTemporary, nullptr);
    SERFIO_PutVector(life_, kPercent, nullptr);
    // vectors_ also keeps a vector that a later Yearly call replaced under the same keyword, so
    // each one is destroyed here exactly once.
    for (HVector v : vectors_) VecDestroy(v);
    DIDU_Terminate(store_);
  }
  // A yearly vector of the values from the base date.
  void Yearly(int kw, std::initializer_list<double> values) {
    HVector v = VecCreate(0, 1, 0);
    int i = 0;
    // Value i lies i years after base_: {5, 5, 5, 0} puts the closing 0 in the fourth year.
    for (double x : values) VecSetValP(v, base_, 1, i++, x, 0);
    SERFIO_PutVector(life_, kw, v);
    vectors_.push_back(v);
  }

  // The store, the yearly vectors and the builders' date argument share this date, so the first
  // value of a vector is the builders' first year.
  LONG base_ = DateToJulian(1, 1, 2026);
  std::unique_ptr<GULDocument> doc_;
  HDIDU store_ = nullptr;
  HSCINSTANCE life_ = nullptr;
  std::vector<HVector> vectors_;
  DMemRecSet rows_{LoadSymTable("ULSUBSTD"), nullptr};
};

TEST_F(Ratings, PermanentAndMultiplierExtras) {
  struct Case {
    double x;
    int perm, mult;
    double multiplier;
  };
  // 0 chooses neither extra and 100 only the permanent one; 150 chooses both, with the multiplier
  // 150 / 100 = 1.5.
  for (const Case& c : {Case{0, 0, 0, 0}, Case{100, 1, 0, 0}, Case{150, 1, 1, 1.5}}) {
    SERFIO_PutRealNum(life_, kFlatExtra, c.x);
    // Starting from 0, a case without a multiplier passes whether the builder writes 0 or leaves
    // the field.
    rows_.PokeDouble(ulsym::Multiplier, 0);
    doc_->SetPermRating(life_, &rows_, kFlatExtra);
    doc_->SetMultRating(life_, &rows_, kFlatExtra);
    EXPECT_EQ(rows_.PeekInt(ulsym::PermanentFlatExtraChosen), c.perm) << c.x;
    EXPECT_EQ(rows_.PeekInt(ulsym::MultiplierChosen), c.mult) << c.x;
    EXPECT_DOUBLE_EQ(rows_.PeekDouble(ulsym::Multiplier), c.multiplier) << c.x;
  }
  EXPECT_DOUBLE_EQ(rows_.PeekDouble(ulsym::PermanentFlatExtra), 150.0);
}

TEST_F(Ratings, TemporaryExtraAndItsDuration) {
  // The duration counts the years before the extra drops to 0, here 3.
  Yearly(kTemporary, {5, 5, 5, 0});
  doc_->SetTempRating(life_, &rows_, kTemporary, base_);
  EXPECT_EQ(rows_.PeekInt(ulsym::TemporaryFlatExtraChosen), 1);
  EXPECT_DOUBLE_EQ(rows_.PeekDouble(ulsym::TemporaryFlatExtra), 5.0);
  EXPECT_EQ(rows_.PeekInt(ulsym::TemporaryDuration), 3);
  // A vector may end without a closing 0: its single value gives a duration of 1.
  Yearly(kTemporary, {7});
  doc_->SetTempRating(life_, &rows_, kTemporary, base_);
  EXPECT_EQ(rows_.PeekInt(ulsym::TemporaryDuration), 1);
  // A first year of 0 means no temporary extra, although the second year holds 5. The flag is
  // still 1 from the call before, so the 0 below is this call's work.
  Yearly(kTemporary, {0, 5});
  rows_.PokeInt(ulsym::TemporaryDuration, 9);
  doc_->SetTempRating(life_, &rows_, kTemporary, base_);
  EXPECT_EQ(rows_.PeekInt(ulsym::TemporaryFlatExtraChosen), 0);
  EXPECT_EQ(rows_.PeekInt(ulsym::TemporaryDuration), 9);  // only the flag is written
}

TEST_F(Ratings, VariableExtraRowsByStep) {
  // The extra of year i is i + 1.
  Yearly(kPercent, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27,
                    28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41});
  // From 40 to 85 in steps of 10 the rows fall on years 0, 10, 20, 30 and 40; year 50 would pass
  // 85. A row's age is 40 + its index + 1, so index 10 gives age 51 and extra 11.
  EXPECT_EQ(doc_->SetVariableRating(life_, &rows_, kPercent, base_, 40, 85, 10), 5);
  EXPECT_EQ(rows_.PeekInt(ulsym::VariableExtraChosen), 1);
  // The yearly rows are held as one block in a single field, so they are unpacked into a set with
  // their own layout before they can be read.
  DBlobClipBuffer block(1, 1);
  rows_.Request(ulsym::VariableExtraByYear, block);
  block.Reset();
  DMemRecSet years(LoadSymTable("ULTRMRATING"), nullptr);
  ASSERT_TRUE(years.GetAllFromClipBuffer(block));
  ASSERT_EQ(years.GetRecordCount(), 5);
  std::vector<int> ages, index;
  std::vector<double> extras;
  for (bool more = years.GoTop(); more && years.Valid(); more = years.Skip(1)) {
    ages.push_back(years.PeekInt(ulsym::AgeOfTheYear));
    index.push_back(years.PeekInt(ulsym::YearIndex));
    extras.push_back(years.PeekDouble(ulsym::ExtraOfTheYear));
  }
  EXPECT_EQ(ages, (std::vector<int>{41, 51, 61, 71, 81}));
  EXPECT_EQ(index, (std::vector<int>{0, 10, 20, 30, 40}));
  EXPECT_EQ(extras, (std::vector<double>{1, 11, 21, 31, 41}));
  EXPECT_EQ(doc_->SetVariableRatingCI75B(life_, &rows_, kPercent, base_, 40, 85), 3);
  // The end of the span counts: 60 - 40 = 20 takes years 0, 10 and 20.
  EXPECT_EQ(doc_->SetVariableRating(life_, &rows_, kPercent, base_, 40, 60, 10), 3);
  EXPECT_EQ(doc_->SetVariableRatingCI75B(life_, &rows_, kPercent, base_, 40, 41), 2);
  EXPECT_EQ(doc_->SetVariableRating(life_, &rows_, kPercent, base_, 50, 40, 10), 0);  // no row, an empty block
}

TEST_F(Ratings, RatedAgeAdjustments) {
  // Set to 1 first, so that the 0 afterwards shows the builder clearing it. An adjustment of 6
  // clears it just as 0 does.
  rows_.PokeInt(ulsym::RatedAgeAdjustmentChosen, 1);
  doc_->SetBaseCovRatedAgeRating(life_, &rows_, 0);
  EXPECT_EQ(rows_.PeekInt(ulsym::RatedAgeAdjustmentChosen), 0);
  rows_.PokeInt(ulsym::RatedAgeAdjustmentChosen, 1);
  doc_->SetBaseCovRatedAgeRating(life_, &rows_, 6);
  EXPECT_EQ(rows_.PeekInt(ulsym::RatedAgeAdjustmentChosen), 0);
  // Unlike the base coverage's builder, this one reads the adjustment from the instance by
  // keyword, returns it and sets both the flag and the amount.
  SERFIO_PutInteger(life_, kRiskClass, 4);
  EXPECT_EQ(doc_->SetMultiCovRatedAgeRating(life_, &rows_, kRiskClass), 4);
  EXPECT_EQ(rows_.PeekInt(ulsym::RatedAgeAdjustmentChosen), 1);
  EXPECT_EQ(rows_.PeekInt(ulsym::RatedAgeAdjustment), 4);
}

}  // namespace
