// The AQI field table: 230 rows adding up to 20000 characters, its fields at their offsets, its runs, the first
// row of a symbol.
#include <gtest/gtest.h>

#include "AqiParam.h"
#include "QuoteIds.h"
#include "ansym.h"

namespace {

int RowOfField(const CSegParam& table, int fieldNo) {
  for (int row = 0; !isPastEnd(table, row); ++row)
    if (table.getRow(row).fieldNo == fieldNo) return row;
  return -1;
}

TEST(AqiTable, TheAqiTableAddsUpAndPlacesItsFields) {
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

TEST(AqiTable, RunsEndWhereTheirTablesChange) {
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

TEST(AqiTable, SymbolsFindTheirFirstRow) {
  const CAqiParam aqi;
  EXPECT_EQ(findRowBySymbol(aqi, ansym::ProductType), 2);
  EXPECT_EQ(findRowBySymbol(aqi, ansym::BackOfficeQuotationReference), 1);
  EXPECT_EQ(findRowBySymbol(aqi, 999999), -1);
  // The joint annuitant's rows are those of the lives run (rows 79 to 90).
  EXPECT_EQ(findLifeRowBySymbol(aqi, ansym::PrimeFirstName), 82);
  EXPECT_EQ(findLifeRowBySymbol(aqi, qlid::JointStepMark), 89);
  EXPECT_EQ(findLifeRowBySymbol(aqi, ansym::AnnuityCommDate), -1);
}

}  // namespace
