// The field-table walkers over a small table of the test's own (and the AQI table's masks), and the month lengths.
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

TEST(FieldTable, BlankMasksAreCutFromTheMaskText) {
  const TinyTable tiny;
  EXPECT_EQ(findRowBySymbol(tiny, 7), 0);
  EXPECT_EQ(findRowBySymbol(tiny, 9), -1);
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

// The first row of each symbol as a walk from the top finds it: a symbol on several rows answers its first, a
// symbol on none (or on the end row only) answers -1, in the small table and in the AQI table.
TEST(FieldTable, ASymbolsRowIsItsFirst) {
  const auto walked = [](const CSegParam& table, int symbol) {
    for (int row = 0; !isPastEnd(table, row); ++row)
      if (table.getRow(row).symbol == symbol) return row;
    return -1;
  };
  const TinyTable tiny;
  EXPECT_EQ(findRowBySymbol(tiny, 7), 0);  // rows 0 and 1
  EXPECT_EQ(findRowBySymbol(tiny, 8), 2);
  for (int symbol : {-1, 0, 6, 9}) EXPECT_EQ(findRowBySymbol(tiny, symbol), -1) << symbol;
  const CAqiParam aqi;
  int repeated = 0;
  for (int row = 0; !isPastEnd(aqi, row); ++row) {
    const int symbol = aqi.getRow(row).symbol;
    EXPECT_EQ(findRowBySymbol(aqi, symbol), walked(aqi, symbol)) << symbol;
    if (walked(aqi, symbol) != row) ++repeated;
    for (int near : {symbol - 1, symbol + 1}) EXPECT_EQ(findRowBySymbol(aqi, near), walked(aqi, near)) << near;
  }
  EXPECT_GT(repeated, 0);  // the table holds symbols on several rows
  EXPECT_EQ(findRowBySymbol(aqi, kEndRow.symbol), walked(aqi, kEndRow.symbol));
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
