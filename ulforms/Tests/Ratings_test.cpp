// The rating builders of the keyword import, on the sample engine bank's life instance.
#include <gtest/gtest.h>

#include "ClipBuffer.h"
#include "Didu.h"
#include "ULFixture.h"
#include "ULIds.h"
#include "Vector.h"

namespace {

constexpr int kFlatExtra = 134, kTemporary = 220, kPercent = 221, kRiskClass = 191;

class Ratings : public ULFolder {
 protected:
  void SetUp() override {
    doc_ = std::make_unique<GULDocument>(nullptr, Session());
    ASSERT_TRUE(doc_->CreateProposalRec());
    store_ = DIDU_Initialize(nullptr, base_, (std::string(PLN_SAMPLE_BUILD) + "/rates/").c_str());
    ASSERT_NE(store_, nullptr);
    life_ = SERFIO_NewSCInstance(store_, 1);
    ASSERT_NE(life_, nullptr);
    doc_->AssignID(&rows_, 101);
  }
  void TearDown() override {
    // The store keeps the callers' vectors: released once it holds none of them.
    SERFIO_PutVector(life_, kTemporary, nullptr);
    SERFIO_PutVector(life_, kPercent, nullptr);
    for (HVector v : vectors_) VecDestroy(v);
    DIDU_Terminate(store_);
  }
  // A yearly vector of the values from the base date.
  void Yearly(int kw, std::initializer_list<double> values) {
    HVector v = VecCreate(0, 1, 0);
    int i = 0;
    for (double x : values) VecSetValP(v, base_, 1, i++, x, 0);
    SERFIO_PutVector(life_, kw, v);
    vectors_.push_back(v);
  }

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
  for (const Case& c : {Case{0, 0, 0, 0}, Case{100, 1, 0, 0}, Case{150, 1, 1, 1.5}}) {
    SERFIO_PutRealNum(life_, kFlatExtra, c.x);
    rows_.PokeDouble(5844, 0);
    doc_->SetPermRating(life_, &rows_, kFlatExtra);
    doc_->SetMultRating(life_, &rows_, kFlatExtra);
    EXPECT_EQ(rows_.PeekInt(4506), c.perm) << c.x;
    EXPECT_EQ(rows_.PeekInt(5843), c.mult) << c.x;
    EXPECT_DOUBLE_EQ(rows_.PeekDouble(5844), c.multiplier) << c.x;
  }
  EXPECT_DOUBLE_EQ(rows_.PeekDouble(4514), 150.0);
}

TEST_F(Ratings, TemporaryExtraAndItsDuration) {
  Yearly(kTemporary, {5, 5, 5, 0});
  doc_->SetTempRating(life_, &rows_, kTemporary, base_);
  EXPECT_EQ(rows_.PeekInt(4509), 1);
  EXPECT_DOUBLE_EQ(rows_.PeekDouble(4516), 5.0);
  EXPECT_EQ(rows_.PeekInt(4513), 3);
  Yearly(kTemporary, {7});
  doc_->SetTempRating(life_, &rows_, kTemporary, base_);
  EXPECT_EQ(rows_.PeekInt(4513), 1);
  Yearly(kTemporary, {0, 5});
  rows_.PokeInt(4513, 9);
  doc_->SetTempRating(life_, &rows_, kTemporary, base_);
  EXPECT_EQ(rows_.PeekInt(4509), 0);
  EXPECT_EQ(rows_.PeekInt(4513), 9);  // only the flag is written
}

TEST_F(Ratings, VariableExtraRowsByStep) {
  // The extra of year i is i + 1.
  Yearly(kPercent, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27,
                    28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41});
  EXPECT_EQ(doc_->SetVariableRating(life_, &rows_, kPercent, base_, 40, 85, 10), 5);
  EXPECT_EQ(rows_.PeekInt(5897), 1);
  DBlobClipBuffer block(1, 1);
  rows_.Request(5899, block);
  block.Reset();
  DMemRecSet years(LoadSymTable("ULTRMRATING"), nullptr);
  ASSERT_TRUE(years.GetAllFromClipBuffer(block));
  ASSERT_EQ(years.GetRecordCount(), 5);
  std::vector<int> ages, index;
  std::vector<double> extras;
  for (bool more = years.GoTop(); more && years.Valid(); more = years.Skip(1)) {
    ages.push_back(years.PeekInt(5851));
    index.push_back(years.PeekInt(5850));
    extras.push_back(years.PeekDouble(5852));
  }
  EXPECT_EQ(ages, (std::vector<int>{41, 51, 61, 71, 81}));
  EXPECT_EQ(index, (std::vector<int>{0, 10, 20, 30, 40}));
  EXPECT_EQ(extras, (std::vector<double>{1, 11, 21, 31, 41}));
  EXPECT_EQ(doc_->SetVariableRatingCI75B(life_, &rows_, kPercent, base_, 40, 85), 3);
  EXPECT_EQ(doc_->SetVariableRating(life_, &rows_, kPercent, base_, 40, 60, 10), 3);
  EXPECT_EQ(doc_->SetVariableRatingCI75B(life_, &rows_, kPercent, base_, 40, 41), 2);
  EXPECT_EQ(doc_->SetVariableRating(life_, &rows_, kPercent, base_, 50, 40, 10), 0);  // no row, an empty block
}

TEST_F(Ratings, RatedAgeAdjustments) {
  rows_.PokeInt(4508, 1);
  doc_->SetBaseCovRatedAgeRating(life_, &rows_, 0);
  EXPECT_EQ(rows_.PeekInt(4508), 0);
  rows_.PokeInt(4508, 1);
  doc_->SetBaseCovRatedAgeRating(life_, &rows_, 6);
  EXPECT_EQ(rows_.PeekInt(4508), 0);
  SERFIO_PutInteger(life_, kRiskClass, 4);
  EXPECT_EQ(doc_->SetMultiCovRatedAgeRating(life_, &rows_, kRiskClass), 4);
  EXPECT_EQ(rows_.PeekInt(4508), 1);
  EXPECT_EQ(rows_.PeekInt(4511), 4);
}

}  // namespace
