// The field-table walkers over the AQI table and a small table of the test's own, and the month lengths.
#include <gtest/gtest.h>

#include <cstring>

#include "AqiParam.h"
#include "QuoteIds.h"
#include "XovSegment.h"
#include "ansym.h"

namespace {

// Three rows: a 12-wide field with a mask, a 3-wide field without one, a 300-wide field with one; mask text "$%%%%".
class TinyTable : public CSegParam {
 public:
  TinyTable() : CSegParam("$%%%%") {}
  SegRow getRow(int index) const override {
    static const SegRow rows[] = {{1, 12, 0, 1, 0, 1, 7, 1, 0, "%-12s", "$%11s", 2, 1},
                                  {2, 3, 0, 1, 0, 1, 7, 2, 0, "%03d", nullptr, 1, 1},
                                  {3, 300, 0, 1, 0, 1, 8, 1, 0, "%-300s", "$%299s", 2, 1}};
    return index >= 0 && index < 3 ? rows[index] : kEndRow;
  }
};

int RowOfField(const CSegParam& table, int fieldNo) {
  for (int row = 0; !isPastEnd(table, row); ++row)
    if (table.getRow(row).fieldNo == fieldNo) return row;
  return -1;
}

TEST(FieldTable, TheAqiTableAddsUpAndPlacesItsFields) {
  const CAqiParam aqi;
  EXPECT_EQ(getTotalLength(aqi), 20000);
  EXPECT_FALSE(isPastEnd(aqi, CAqiParam::kRows - 1));
  EXPECT_TRUE(isPastEnd(aqi, CAqiParam::kRows));
  EXPECT_TRUE(isPastEnd(aqi, -1));
  EXPECT_EQ(aqi.getRow(CAqiParam::kRows).fieldNo, 0);
  const struct {
    int field, offset;
  } places[] = {{1, 0},      {2, 13},     {3, 25},     {66, 542},   {72, 833},   {84, 1522},
                {100, 4972}, {121, 12234}, {123, 13422}, {127, 13470}, {129, 14670}, {305, 14671}};
  for (const auto& p : places) EXPECT_EQ(getPosition(aqi, RowOfField(aqi, p.field), 1), p.offset) << p.field;
  // Slot 11 of a lives x payments row is life 2's first payment; slot 21 of a lives x lump sums row, life 2's first.
  EXPECT_EQ(getPosition(aqi, RowOfField(aqi, 84), 11), 1522 + 10);
  EXPECT_EQ(getPosition(aqi, RowOfField(aqi, 100), 21), 4972 + 20 * 12);
  // Field 200 takes no room: the reserved field after it starts where it does.
  EXPECT_EQ(getPosition(aqi, RowOfField(aqi, 200), 1), getPosition(aqi, RowOfField(aqi, 304), 1));
}

TEST(FieldTable, RunsEndWhereTheirTablesChange) {
  const CAqiParam aqi;
  // The runs' first rows (1-based as the table lists them) and the first row after each.
  const struct {
    int first, next;
  } runs[] = {{1, 68},    {68, 72},   {72, 79},   {79, 91},   {91, 92},   {92, 108},  {108, 111}, {111, 113},
              {113, 213}, {213, 216}, {216, 217}, {217, 219}, {219, 220}, {220, 221}, {221, 227}, {227, 229},
              {229, 231}};
  for (const auto& r : runs) {
    const SegRow row = aqi.getRow(r.first - 1);
    EXPECT_EQ(getRunEnd(aqi, r.first - 1, row.parentGroup, row.group), r.next - 1) << r.first;
  }
}

TEST(FieldTable, SymbolsFindTheirFirstRow) {
  const CAqiParam aqi;
  EXPECT_EQ(findRowBySymbol(aqi, ansym::ProductType), 2);
  EXPECT_EQ(findRowBySymbol(aqi, ansym::BackOfficeQuotationReference), 1);
  EXPECT_EQ(findRowBySymbol(aqi, 999999), -1);
  // The joint annuitant's rows are those of the lives run (rows 79 to 90).
  EXPECT_EQ(findLifeRowBySymbol(aqi, ansym::PrimeFirstName), 82);
  EXPECT_EQ(findLifeRowBySymbol(aqi, qlid::JointStepMark), 89);
  EXPECT_EQ(findLifeRowBySymbol(aqi, ansym::AnnuityCommDate), -1);
  EXPECT_EQ(findRowBySymbol(TinyTable(), 7), 0);
}

TEST(FieldTable, BlankMasksAreCutFromTheMaskText) {
  const TinyTable tiny;
  const char* twelve = getBlankMask(tiny, 0);
  ASSERT_NE(twelve, nullptr);
  EXPECT_EQ(std::string(twelve), "$%%%%");  // NUL-padded past the mask text
  EXPECT_EQ(std::memcmp(twelve, "$%%%%\0\0\0\0\0\0\0\0", 13), 0);
  EXPECT_EQ(getBlankMask(tiny, 1), nullptr);
  const CAqiParam aqi;
  const char* field19 = getBlankMask(aqi, RowOfField(aqi, 19));
  EXPECT_STREQ(field19, "$%");
  EXPECT_EQ(std::strlen(getBlankMask(aqi, RowOfField(aqi, 121))), 224u);
  EXPECT_EQ(std::string(getBlankMask(aqi, RowOfField(aqi, 6))), "$" + std::string(29, '%'));
}

TEST(Months, FebruaryHasTwentyEightDaysAndOtherMonthsClampTheDay) {
  const int lengths[] = {31, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31, 31};
  for (int month = 0; month <= 13; ++month) EXPECT_EQ(daysInMonth(month), lengths[month]) << month;
  const struct {
    int day, month, clamped;
  } cases[] = {{31, 4, 30}, {29, 2, 28}, {15, 6, 15}, {31, 12, 31}, {30, 2, 28}};
  for (const auto& c : cases) {
    int day = c.day;
    clampDayToMonth(day, c.month);
    EXPECT_EQ(day, c.clamped) << c.day << "/" << c.month;
  }
}

}  // namespace
