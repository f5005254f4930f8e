/*
 * Checks how CRateDistReader turns the text sections of a rate file into CRate rows. SetUp writes
 * a small file with CDataFileWriter, and each test opens its own reader on it and asks for series
 * by name. The rows stay with the reader, so it must outlive the pointers the tests hold.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "sharedcore/RateDistReader.h"

namespace {

class RateDist : public ::testing::Test {
 protected:
  void SetUp() override {
    CDataFileWriter w;
    // Rows have eight columns, counted from 0: Order() comes from column 5 and Rate() from column
    // 7. SHORTROW has seven, which refuses the series.
    ASSERT_TRUE(w.AddText("VKSTRSST", "// date, expiry, product, lower, -, months, -, rate\n"
                                      "20240101,0,8,0,0,60,0,4.25\n20240101,0,8,0,0,12,0,5.10\n"));
    ASSERT_TRUE(w.AddText("VKRCAON1", "20240101 0 0 0 0 5186900 0 20.05\n20240101 0 0 0 0 9999999999 0 53.53\n"));
    ASSERT_TRUE(w.AddText("SHORTROW", "20240101,0,8,0,0,60,0\n"));
    ASSERT_TRUE(w.Write(dir_.file("ratedist.df")));
  }
  std::string path() const { return dir_.file("ratedist.df"); }
  TempFolder dir_;
};

// The caller owns the vector, not the rows.
std::vector<CRate*> rates(CRateDistReader& r, const std::string& series) {
  // Frees the vector once its pointers are copied out. A series without rows must still give an
  // empty vector, not null.
  std::unique_ptr<std::vector<CRate*>> v(r.GetRates(series));
  EXPECT_NE(v, nullptr);
  return v ? *v : std::vector<CRate*>{};
}

}  // namespace

TEST_F(RateDist, SeriesRowsInFileOrder) {
  CRateDistReader r(path());
  std::vector<CRate*> sst = rates(r, "VKSTRSST");
  ASSERT_EQ(sst.size(), 2u);
  // 60 stands before 12 in the file, so this order shows that rows are not sorted by key.
  EXPECT_EQ(sst[0]->Order(), 60);
  EXPECT_DOUBLE_EQ(sst[0]->Rate(), 4.25);
  EXPECT_EQ(sst[1]->Order(), 12);
  EXPECT_DOUBLE_EQ(sst[1]->Rate(), 5.10);
  EXPECT_DOUBLE_EQ((*sst[1])[0], 20240101);
  EXPECT_DOUBLE_EQ((*sst[1])[2], 8);

  std::vector<CRate*> tax = rates(r, "vkrcaon1");
  ASSERT_EQ(tax.size(), 2u);
  EXPECT_DOUBLE_EQ(tax[1]->values[5], 9999999999.0);  // the column keeps its value
  EXPECT_EQ(tax[1]->Order(), 2147483647);             // the integer key is held within range
  EXPECT_DOUBLE_EQ(tax[1]->values[7], 53.53);
}

TEST_F(RateDist, MissingOrMalformedSeriesGiveNoRows) {
  CRateDistReader r(path());
  EXPECT_TRUE(rates(r, "VKSTRNRG").empty());
  EXPECT_TRUE(rates(r, "SHORTROW").empty());
  CRateDistReader none(dir_.file("nothing.df"));
  EXPECT_TRUE(rates(none, "VKSTRSST").empty());
}

TEST_F(RateDist, RowsBelongToTheirReader) {
  CRateDistReader r(path());
  std::vector<CRate*> first = rates(r, "VKSTRSST");
  std::vector<CRate*> again = rates(r, "VKSTRSST");
  EXPECT_EQ(first, again);  // parsed once, the same rows
  CRateDistReader copy(r);
  std::vector<CRate*> own = rates(copy, "VKSTRSST");
  ASSERT_EQ(own.size(), 2u);
  // Both readers are alive here, so different addresses mean that the copy holds rows of its own.
  EXPECT_NE(own[0], first[0]);
  EXPECT_DOUBLE_EQ(own[0]->Rate(), first[0]->Rate());
}
