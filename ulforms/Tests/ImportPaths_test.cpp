// The universal-life DIDU import, path by path: the per-life multiple coverages, the joint fields, every
// waiver variant, every critical-illness line and every selected-premium type, each written to a keyword file,
// imported and compared field by field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdaptorFixture.h"
#include "ImportFixture.h"
#include "ClipBuffer.h"
#include "DMemRecSet.h"
#include "DSymTable.h"
#include "ulsym.h"

namespace kw = NUL::kw;
using adaptortest::Adaptor;

namespace {

class ImportPaths : public importtest::ImportFile {
 protected:
  bool Imported() { return ImportFile::Imported("paths.SRF"); }
  HSCINSTANCE Person(int role, const char* name, int age = 40) { return ImportFile::Person(role, name, age, -1); }
  // A participant's rating rows (blob 4145) or multiple-coverage adjustments (blob 5201), read whole.
  static void Blob(DRecSet* p, int field, DMemRecSet& into) {
    DBlobClipBuffer block(1, 1);
    ASSERT_TRUE(p->Request(field, block));
    block.Reset();
    if (block.GetBytesUsed()) {
      ASSERT_TRUE(into.GetAllFromClipBuffer(block));
    }
    // A rating row is known by its coverage (4518).
    if (field == ulsym::Ratings)
      for (bool more = into.GoTop(); more && into.Valid(); more = into.Skip(1)) into.AssignId(into.PeekInt(ulsym::CoverageRated));
  }

};

// A second life's own coverage in a multi-life policy: its face and changes, its rate kind and switch, its
// ratings; the first life has none.
TEST_F(ImportPaths, APerLifeCoverageGoesToItsLifeWithItsAdjustmentsAndRatings) {
  SERFIO_PutInteger(P_, 580, 1);  // multi-life
  Person(101, "Ann Lee", 40);
  Person(101, "Bob Lee", 45);
  HSCINSTANCE c = SERFIO_NewSCInstance(store_, kw::kOtherCoverageSC);
  DIDU_UserIDSet(c, 2);
  Years(c, kw::kOtherFace, 0, 2, 100000, 0);
  Years(c, kw::kOtherFace, 2, 3, 150000, 0);
  SERFIO_PutInteger(c, kw::kOtherRateKind, 3);
  SERFIO_PutBoolType(c, kw::kOtherSwitch, 1);
  SERFIO_PutInteger(c, kw::kOtherSwitchYear, 12);
  SERFIO_PutRealNum(c, kw::kOtherFlatExtra, 2.5);
  SERFIO_PutInteger(c, 547, 4);
  ASSERT_TRUE(Imported());
  EXPECT_EQ(in_->PeekInt(ulsym::ProductCode), 23);
  EXPECT_EQ(in_->PeekInt(ulsym::MultipleLumivest), 1);
  EXPECT_EQ(Nth(1)->PeekInt(ulsym::MultipleCoverage), 0);
  DRecSet* bob = Nth(2);
  EXPECT_EQ(bob->PeekInt(ulsym::MultipleCoverage), 1);
  EXPECT_DOUBLE_EQ(bob->PeekDouble(ulsym::CostOfInsuranceAmount), 100000);
  EXPECT_EQ(bob->PeekInt(ulsym::SumInsuredAdjustmentsPresent), 1);
  EXPECT_EQ(bob->PeekInt(ulsym::CostOfInsuranceValue), 3);
  EXPECT_EQ(bob->PeekInt(ulsym::MultipleCostOfInsurance5041), 1);
  EXPECT_EQ(bob->PeekInt(ulsym::SwitchDurationShown), 12);
  EXPECT_EQ(bob->PeekInt(ulsym::SwitchAgeShown), 45 + 12);
  EXPECT_EQ(bob->PeekInt(ulsym::RatedAgeAdjustmentImported), 1);
  EXPECT_EQ(bob->PeekInt(ulsym::RatedAgeForTheReports), 45 + 4);
  DMemRecSet rows(LoadSymTable("ULLIST"), nullptr);
  Blob(bob, ulsym::SumInsuredAdjustments_5201, rows);
  std::vector<std::pair<int, double>> read;
  for (bool more = rows.Rewind() && rows.Skip(1); more; more = rows.Skip(1))
    read.emplace_back(rows.PeekInt(ulsym::Year), rows.PeekDouble(ulsym::Amount));
  ASSERT_GE(read.size(), 2u);
  EXPECT_EQ(read[0], (std::pair<int, double>{3, 0.0}));
  EXPECT_EQ(read[1], (std::pair<int, double>{4, 50000.0}));
  DMemRecSet ratings(LoadSymTable("ULSUBSTD"), nullptr);
  Blob(bob, ulsym::Ratings, ratings);
  ASSERT_TRUE(ratings.Goto(113));
  EXPECT_EQ(ratings.PeekInt(ulsym::PermanentFlatExtraChosen), 1);
  EXPECT_DOUBLE_EQ(ratings.PeekDouble(ulsym::PermanentFlatExtra), 2.5);
  EXPECT_EQ(ratings.PeekInt(ulsym::RatedAgeAdjustmentChosen), 1);
  EXPECT_EQ(ratings.PeekInt(ulsym::RatedAgeAdjustment), 4);
  EXPECT_TRUE(ratings.Goto(101));  // the base coverage's row is kept beside it
  // Without a rated age the row says so and the life has no rated-up age.
  SERFIO_PutInteger(c, 547, 0);
  ASSERT_TRUE(Imported());
  DRecSet* again = Nth(2);
  EXPECT_EQ(again->PeekInt(ulsym::RatedAgeAdjustmentImported), 0);
  DMemRecSet plain(LoadSymTable("ULSUBSTD"), nullptr);
  Blob(again, ulsym::Ratings, plain);
  ASSERT_TRUE(plain.Goto(113));
  EXPECT_EQ(plain.PeekInt(ulsym::RatedAgeAdjustmentChosen), 0);
}

// The joint fields are read for a joint product only; the joint equal age for joint and multi-life.
TEST_F(ImportPaths, TheJointFieldsAndTheJointEqualAge) {
  Person(101, "Ann Lee", 40);
  Person(101, "Bob Lee", 50);
  SERFIO_PutBoolType(P_, 492, 1);
  SERFIO_PutBoolType(P_, 553, 1);
  SERFIO_PutRealNum(P_, 554, 2.75);
  SERFIO_PutInteger(P_, 580, 2);  // joint
  ASSERT_TRUE(Imported());
  EXPECT_EQ(in_->PeekInt(ulsym::ProductCode), 22);
  EXPECT_EQ(in_->PeekInt(ulsym::PaidUpOnFirstDeath), 1);
  EXPECT_EQ(in_->PeekInt(ulsym::FundPaymentAtFirstDeath), 1);
  EXPECT_DOUBLE_EQ(in_->PeekDouble(ulsym::Value5103), 2.75);
  const int joint = in_->PeekInt(ulsym::JointEqualAge);
  EXPECT_GE(joint, 40);
  EXPECT_LE(joint, 50);
  EXPECT_EQ(joint, in_->GetJointEqualAge());
  SERFIO_PutBoolType(P_, 492, 0);
  SERFIO_PutBoolType(P_, 553, 0);
  ASSERT_TRUE(Imported());
  EXPECT_EQ(in_->PeekInt(ulsym::PaidUpOnFirstDeath), 0);
  EXPECT_EQ(in_->PeekInt(ulsym::FundPaymentAtFirstDeath), 0);
  // Multi-life: the equal age, and the joint fields keep the new proposal's.
  GULDocument fresh(nullptr, Session());
  ASSERT_TRUE(fresh.CreateProposalRec());
  SERFIO_PutBoolType(P_, 553, 1);
  SERFIO_PutRealNum(P_, 554, 9.5);
  SERFIO_PutInteger(P_, 580, 1);
  ASSERT_TRUE(Imported());
  EXPECT_EQ(in_->PeekInt(ulsym::ProductCode), 23);
  EXPECT_EQ(in_->PeekInt(ulsym::FundPaymentAtFirstDeath), fresh.PeekInt(ulsym::FundPaymentAtFirstDeath));
  EXPECT_DOUBLE_EQ(in_->PeekDouble(ulsym::Value5103), fresh.PeekDouble(ulsym::Value5103));
  EXPECT_EQ(in_->PeekInt(ulsym::JointEqualAge), in_->GetJointEqualAge());
}

// Every waiver variant of kind 20 on a monthly premium: its flag, its amount per payment, its kind; an unknown
// variant writes nothing.
TEST_F(ImportPaths, EveryWaiverVariant) {
  struct Case {
    int variant, flag, amountField, kindField, kind, row;
  } cases[] = {{0, ulsym::WaiverOfAllCosts_5769, 0, 0, 0, 114},       {1, ulsym::WaiverOfOwnCosts, 0, 0, 0, 115},       {2, ulsym::EnhancedWaiver, ulsym::WaiverAmount1, ulsym::EnhancedWaiverAgeBand, 3, 116},
               {3, ulsym::EnhancedWaiver, ulsym::WaiverAmount1, ulsym::EnhancedWaiverAgeBand, 4, 116}, {4, ulsym::EnhancedWaiver, ulsym::WaiverAmount1, ulsym::EnhancedWaiverAgeBand, 1, 116}, {5, ulsym::EnhancedWaiver, ulsym::WaiverAmount1, ulsym::EnhancedWaiverAgeBand, 2, 116},
               {6, ulsym::WaiverOnDeathAndDisability, ulsym::WaiverAmount2, 0, 0, 117},    {7, 0, 0, 0, 0, 0}};
  SERFIO_PutInteger(B_, 175, 7);  // monthly: 12 payments
  Person(101, "Ann Lee");
  for (const Case& c : cases) {
    HSCINSTANCE w = Cover(1, 20, 11, c.variant, 2400);
    SERFIO_PutRealNum(w, kw::kCoverageRating, 150);
    ASSERT_TRUE(Imported()) << c.variant;
    DRecSet* p = Nth(1);
    for (int flag : {ulsym::WaiverOfAllCosts_5769, ulsym::WaiverOfOwnCosts, ulsym::EnhancedWaiver, ulsym::WaiverOnDeathAndDisability}) EXPECT_EQ(p->PeekInt(flag), flag == c.flag ? 1 : 0) << c.variant << " " << flag;
    if (c.amountField) {
      EXPECT_DOUBLE_EQ(p->PeekDouble(c.amountField), 200) << c.variant;
    }
    if (c.kindField) {
      EXPECT_EQ(p->PeekInt(c.kindField), c.kind) << c.variant;
    }
    DMemRecSet ratings(LoadSymTable("ULSUBSTD"), nullptr);
    Blob(p, ulsym::Ratings, ratings);
    for (int row : {114, 115, 116, 117}) EXPECT_EQ(ratings.Goto(row), row == c.row) << c.variant << " " << row;
    if (c.row) {
      ASSERT_TRUE(ratings.Goto(c.row));
      EXPECT_EQ(ratings.PeekInt(ulsym::MultiplierChosen), 1) << c.variant;
      EXPECT_DOUBLE_EQ(ratings.PeekDouble(ulsym::Multiplier), 1.5) << c.variant;
    }
    // One waiver at a time: the instance is dropped for the next case (kind 0 is no coverage).
    SERFIO_PutInteger(w, kw::kCoverageKind, 0);
  }
}

// Every critical-illness line of kind 28, alone and with the return of premium on death: its flag, amount,
// term, return-of-premium flag and rating row; the joint lines write the document's joint rider.
TEST_F(ImportPaths, EveryCriticalIllnessLine) {
  struct Line {
    int bits, flag, amountField, termField, ropdField, row;
    bool joint;
  } lines[] = {{0x201, ulsym::Rider6000, ulsym::CriticalIllnessAmount6001, ulsym::Ci6003, ulsym::ReturnOfPremiumOnDeathRider6000, 122, false}, {0x801, ulsym::Rider5835, ulsym::CriticalIllnessAmount5836, ulsym::Ci5904, ulsym::ReturnOfPremiumOnDeathRider5835, 118, false},
               {0x202, ulsym::Rider6004, ulsym::CriticalIllnessAmount6005, 0, ulsym::ReturnOfPremiumOnDeathRider6004, 123, false},    {0x802, ulsym::Rider5837, ulsym::CriticalIllnessAmount5838, 0, ulsym::ReturnOfPremiumOnDeathRider5837, 119, false},
               {0x208, ulsym::Rider6007, ulsym::CriticalIllnessAmount6008, 0, ulsym::ReturnOfPremiumOnDeathRider6007, 124, false},    {0x808, ulsym::Rider5841, ulsym::CriticalIllnessAmount5842, 0, ulsym::ReturnOfPremiumOnDeathRider5841, 121, false},
               {0x340, ulsym::JointCriticalIllnessRider, ulsym::JointCriticalIllnessAmount, ulsym::JointRiderTerm, ulsym::ReturnOfPremiumOnDeath, 149, true},  {0x940, ulsym::SecondJointCriticalIllnessRider, ulsym::SecondJointCriticalIllnessAmount, ulsym::EnhancedJointRiderTerm, ulsym::ReturnOfPremiumOnDeath, 148, true},
               {0x240, ulsym::Rider6658, ulsym::CriticalIllnessAmount6659, 0, ulsym::ReturnOfPremiumOnDeathRider6658, 131, false},    {0x840, ulsym::Rider6651, ulsym::CriticalIllnessAmount6647, 0, ulsym::ReturnOfPremiumOnDeathRider6651, 130, false},
               {0x10, ulsym::GuardonaCIChildRider, ulsym::GuardonaCIChildAmount, 0, ulsym::ItsReturnOfPremiumOnDeath, 128, false},     {0x20, ulsym::MultipleChildrenCIRider, ulsym::Amount6104, 0, 0, 129, false}};
  const int flags[] = {ulsym::Rider6000, ulsym::Rider5835, ulsym::Rider6004, ulsym::Rider5837, ulsym::Rider6007, ulsym::Rider5841, ulsym::JointCriticalIllnessRider, ulsym::SecondJointCriticalIllnessRider, ulsym::Rider6658, ulsym::Rider6651, ulsym::GuardonaCIChildRider, ulsym::MultipleChildrenCIRider};
  Person(101, "Ann Lee");
  HSCINSTANCE c = Cover(1, 28, 11, 0, 60000, 15);
  for (const Line& line : lines) {
    for (int ropd : {0, 0x400}) {
      SERFIO_PutInteger(c, kw::kCoverageVariant, line.bits | ropd);
      ASSERT_TRUE(Imported()) << line.bits;
      DRecSet* p = Nth(1);
      for (int f : flags) EXPECT_EQ(p->PeekInt(f), f == line.flag ? 1 : 0) << std::hex << line.bits << " " << std::dec << f;
      EXPECT_DOUBLE_EQ(p->PeekDouble(line.amountField), 60000) << std::hex << line.bits;
      if (line.termField) {
        EXPECT_EQ(p->PeekInt(line.termField), 15) << std::hex << line.bits;
      }
      if (line.ropdField) {
        const int got = line.joint ? in_->PeekInt(line.ropdField) : p->PeekInt(line.ropdField);
        EXPECT_EQ(got, ropd ? 1 : 0) << std::hex << line.bits << " ropd " << ropd;
      }
      if (line.joint) {
        EXPECT_EQ(in_->PeekInt(ulsym::Guardona65), 1);
        EXPECT_EQ(in_->PeekInt(ulsym::JointCIEnhanced), line.flag == ulsym::SecondJointCriticalIllnessRider ? 1 : 0);
        EXPECT_EQ(in_->PeekInt(ulsym::Guardona65YearsToAge65), 65 - 15);
        EXPECT_DOUBLE_EQ(in_->PeekDouble(ulsym::JointCIAmount), 60000);
      }
      if (line.flag == ulsym::MultipleChildrenCIRider) {
        EXPECT_DOUBLE_EQ(p->PeekDouble(ulsym::Rider6103), 12);
        EXPECT_EQ(p->PeekInt(ulsym::ChildrensRiderDuration), 15);
      }
      DMemRecSet ratings(LoadSymTable("ULSUBSTD"), nullptr);
      Blob(p, ulsym::Ratings, ratings);
      EXPECT_TRUE(ratings.Goto(line.row)) << std::hex << line.bits;
    }
  }
  // The to-65 cover without its joint bit is the single-life CI 65, not the joint rider.
  SERFIO_PutInteger(c, kw::kCoverageVariant, 0x240);
  ASSERT_TRUE(Imported());
  EXPECT_EQ(Nth(1)->PeekInt(ulsym::JointCriticalIllnessRider), 0);
  EXPECT_NE(in_->PeekInt(ulsym::Guardona65), 1);
}

// Every selected-premium code: its premium type, and how long it is paid (while the code is positive).
TEST_F(ImportPaths, EverySelectedPremiumType) {
  struct Case {
    int code, type;
  } cases[] = {{1, 6}, {2, 2}, {10, 1}, {16, 4}, {23, 8}, {5, 5}, {13, 3}, {22, 7}};
  Person(101, "Ann Lee");
  for (const Case& c : cases) {
    Years(B_, 183, 0, 8, 1000, c.code);
    Years(B_, 183, 8, 20, 0, 0);
    ASSERT_TRUE(Imported()) << c.code;
    EXPECT_EQ(in_->PeekInt(ulsym::PremiumOption), c.type) << c.code;
    EXPECT_EQ(in_->PeekInt(ulsym::PayToDuration), 8) << c.code;
  }
  // Paid to the end: no year stops the scan, and the pay-to never passes the projection.
  Years(B_, 183, 0, 20, 1000, 16);
  ASSERT_TRUE(Imported());
  EXPECT_EQ(in_->PeekInt(ulsym::PremiumOption), 4);
  EXPECT_EQ(in_->PeekInt(ulsym::PayToDuration), 20);
  // Solve for the premium.
  SERFIO_PutInteger(B_, 101, 3);
  ASSERT_TRUE(Imported());
  EXPECT_EQ(in_->PeekInt(ulsym::SolveForThePremium), 3);
}

}  // namespace
