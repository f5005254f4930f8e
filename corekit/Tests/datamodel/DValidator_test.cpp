/*
 * Checks how a validator walks a record's fields and what it does with the codes its test hook
 * returns. A subclass overrides ValidationTest to fail one chosen field and to note the ids it is
 * asked about, so the tests can see where ValidateRec stopped. Message boxes land in the headless
 * recorder, which both tests clear before the calls whose boxes they count.
 */
#include <gtest/gtest.h>

#include <vector>

#include "DRec.h"
#include "DValidator.h"
#include "RecordFixtures.h"
#include "win32/msgbox.h"

namespace {

// Fails the fields whose id it is given with the code given, and notes every field it tests.
class FailingValidator : public DValidator {
 public:
  FailingValidator(int id, int code) : failId(id), failCode(code) {}
  int ValidationTest(DContext& context) override {
    tested.push_back(context.GetId());
    // The walk must hand over a context tied to a data manager, not just a field id.
    EXPECT_NE(context.GetDataManager(), nullptr);
    return context.GetId() == failId ? failCode : 0;
  }
  std::vector<int> tested;

 private:
  int failId;
  int failCode;
};

using Validator = RecordTest;

}  // namespace

TEST_F(Validator, TheFirstInvalidFieldIsReportedOnceAndStopsTheRecord) {
  DRec record(Table("A 10 INTEGER\nB 12 STRING\nC 14 DOUBLE"), nullptr, 0);
  struct Case {
    int failId;
    int code;
    bool valid;
    std::vector<int> tested;
    const char* message;  // null: no box
  } cases[] = {
      {12, -3, false, {10, 12}, "Validation Error: field 12 Code -3"},
      {10, -1, false, {10}, "Validation Error: field 10 Code -1"},
      {12, 2, true, {10, 12, 14}, nullptr},  // not negative: valid
      {99, -3, true, {10, 12, 14}, nullptr},
  };
  // Failing 12 with -3 leaves 14 untested, while code 2 or the absent id 99 lets the walk reach
  // all three fields.
  for (const Case& c : cases) {
    pln::HeadlessBoxes().Clear();
    FailingValidator v(c.failId, c.code);
    EXPECT_EQ(v.ValidateRec(record, nullptr), c.valid) << c.failId;
    EXPECT_EQ(v.tested, c.tested) << c.failId;
    const auto& shown = pln::HeadlessBoxes().Shown();
    if (!c.message) {
      EXPECT_TRUE(shown.empty()) << c.failId;
      continue;
    }
    ASSERT_EQ(shown.size(), 1u) << c.failId;
    EXPECT_EQ(shown[0].text, c.message);
    EXPECT_EQ(shown[0].caption, "");
    EXPECT_EQ(shown[0].owner, nullptr);
    EXPECT_EQ(shown[0].style, MB_TASKMODAL);
  }
}

TEST_F(Validator, TheBaseFindsEverythingValid) {
  DRec record(Table("A 10 INTEGER"), nullptr, 0);
  DValidator v;
  DContext context(&record, 10);
  EXPECT_TRUE(v.Validate(context, nullptr));
  EXPECT_EQ(v.AvailabilityTest(context), 0);
  EXPECT_TRUE(v.IsDataValid(context, -5));
  EXPECT_TRUE(v.IsTypecodeValid(context, 113));
  EXPECT_EQ(v.GetSymTable(), nullptr);
  EXPECT_EQ(v.GetOwningDataManager(), nullptr);
  pln::HeadlessBoxes().Clear();
  // The report shows its box even though the base finds this field valid, in the same wording
  // ValidateRec uses.
  EXPECT_EQ(v.ReportValidationError(context, -7, nullptr), 1);
  ASSERT_EQ(pln::HeadlessBoxes().Shown().size(), 1u);
  EXPECT_EQ(pln::HeadlessBoxes().Shown()[0].text, "Validation Error: field 10 Code -7");
}
