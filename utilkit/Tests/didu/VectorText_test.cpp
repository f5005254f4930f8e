#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include <strings.h>

#include "VectorTestKit.h"
#include "VectorText.h"
#include "win32/msgbox.h"
#include "win_ini.h"

namespace {

using namespace vectest;

// A keyword of a store whose special texts name the modes and quantizations, with a small enumeration.
class Keyword : public VectorTextKeyword {
 public:
  LPCSTR SpecialText(INT n) const override {
    auto it = texts_.find(n);
    return it == texts_.end() ? nullptr : it->second;
  }
  INT SpecialTextToIndex(LPCSTR text) const override {
    if (INT n = std::atoi(text)) return n;
    for (const auto& [n, t] : texts_)
      if (strcasecmp(t, text) == 0) return n;
    return 0;
  }
  LPCSTR EnumValueToText(INT value) const override {
    return value == 1 ? "Smoker" : value == 2 ? "NonSmoker" : nullptr;
  }
  INT EnumTextToValue(LPCSTR text) const override {
    if (INT n = std::atoi(text)) return n;
    return strcasecmp(text, "Smoker") == 0 ? 1 : strcasecmp(text, "NonSmoker") == 0 ? 2 : 0;
  }
  INT ForcedVectorLength() const override { return forced; }
  // The store's default vector of a forced length: constant kind level, plain kind not.
  HVector MakeDefaultVector(LONG, INT code, INT kind, double value, INT) const override {
    HVector v = VecLLAlloc(VEC_PERIODIC, 1, forced, value, VEC_NO_DATE, 0, 0, kind == 255 ? 2 : 0,
                           kind == 255 ? 2 : 0, kind == 255 ? 2 : 0, kind == 255 ? 2 : 0, code == 32767 ? 0 : 1,
                           nullptr, 0);
    VecLLSetPhyCountUsed(v, forced);
    return v;
  }
  INT forced = 0;

 private:
  std::map<INT, LPCSTR> texts_ = {{3, "Level"},      {4, "Sum"},     {5, "Annual"},  {6, "SemiAnnual"},
                                  {7, "Quarterly"},  {8, "Monthly"}, {9, "SemiMonthly"}, {10, "BiWeekly"},
                                  {11, "Weekly"},    {12, "Daily"},  {15, "NoValue"}, {16, "NoDate"}};
};

class VectorText : public WinIniTest {
 protected:
  void SetUp() override {
    WinIniTest::SetUp();
    WriteWinIni(kEnglishIntl);  // short dates month first
    pln::HeadlessBoxes().Clear();
  }
  void TearDown() override {
    DIDU_SetNumberedForm(FALSE);
    WinIniTest::TearDown();
  }
  std::string text(HVector v, bool numbered = false) {
    DIDU_SetNumberedForm(numbered ? TRUE : FALSE);
    char* t = DIDU_VectorToText(kw, v);
    DIDU_SetNumberedForm(FALSE);
    std::string s = t ? t : "<null>";
    std::free(t);
    return s;
  }
  Vec read(const std::string& t, bool numbered = false) {
    DIDU_SetNumberedForm(numbered ? TRUE : FALSE);
    Vec v = Own(DIDU_TextToVector(t.c_str(), kw));
    DIDU_SetNumberedForm(FALSE);
    return v;
  }
  Keyword kw;
};

const std::string kNext = " \t\\\r\n";

Vec yearly557(int quantization) {
  Vec v = Periodic(1, J(1, 1, 2020), {5, 5, 7});
  VecSetQuantizationOpt(v.get(), quantization);
  return v;
}

TEST_F(VectorText, WritesRunsOfEqualValues) {
  EXPECT_EQ(text(yearly557(0).get()),
            "[ Annual, Sum ]" + kNext + " ( 01/01/2020 - 01/01/2021 ) 5.000" + kNext + " ( 01/01/2022 ) 7.000 ");
  EXPECT_EQ(text(yearly557(0).get(), true),
            "[ 5, 4 ]" + kNext + " ( 1/1/2020 - 1/1/2021 ) 5.000" + kNext + " ( 1/1/2022 ) 7.000 ");
  // Level runs last until the next run starts; the last one for one period after its last element.
  EXPECT_EQ(text(yearly557(2).get()), "[ Annual, Level ]" + kNext + " ( 01/01/2020 - 12/31/2021 ) 5.000" + kNext +
                                          " ( 01/01/2022 - 12/31/2022 ) 7.000 ");
}

TEST_F(VectorText, ValuesCodesAndMissingParts) {
  Vec coded = Periodic(4, J(1, 1, 2020), {1234.56789, 1234.56789, 2}, 0, 1);
  VecSetQuantizationOpt(coded.get(), 0);
  VecLLSetCodeI(coded.get(), 0, 1);
  VecLLSetCodeI(coded.get(), 1, 1);
  VecLLSetCodeI(coded.get(), 2, 7);  // no name
  EXPECT_EQ(text(coded.get()), "[ Monthly, Sum ]" + kNext + " ( 01/01/2020 - 02/01/2020 ) 1234.568  Smoker" + kNext +
                                   " ( 03/01/2020 ) 2.000  7 ");
  EXPECT_EQ(text(coded.get(), true), "[ 8, 4 ]" + kNext + " ( 1/1/2020 - 2/1/2020 ) 1234.568  1" + kNext +
                                         " ( 3/1/2020 ) 2.000  7 ");

  Vec empty = Own(VecCreate(2, 0, 0));
  EXPECT_EQ(text(empty.get()), "[ Annual, Level ]" + kNext + " ( NoDate ) NoValue ");
  // In the numbered form the missing value is its word's number, and a bare 15 reads back as missing;
  // the value 15 is written with its decimals and stays 15.
  EXPECT_EQ(text(empty.get(), true), "[ 5, 3 ]" + kNext + " ( 16 ) 15 ");
  EXPECT_EQ(VecGetInitialValue(read(text(empty.get(), true), true).get()), VEC_NO_VALUE);
  Vec fifteen = Own(VecCreate(2, 0, 0));
  VecSetInitialValue(fifteen.get(), 15.0);
  EXPECT_EQ(text(fifteen.get(), true), "[ 5, 3 ]" + kNext + " ( 16 ) 15.000 ");
  EXPECT_EQ(VecGetInitialValue(read(text(fifteen.get(), true), true).get()), 15.0);

  EXPECT_EQ(text(nullptr), "<null>");
  ASSERT_EQ(pln::HeadlessBoxes().Shown().size(), 1u);
  EXPECT_EQ(pln::HeadlessBoxes().Shown()[0].text, "Invalid vector handle");
}

TEST_F(VectorText, DatedVectorsListTheirEvents) {
  Vec v = Dated(1, J(10, 3, 2001), {{J(10, 3, 2001), 5}, {J(20, 9, 2001), 5}, {J(20, 9, 2002), 5}});
  VecSetQuantizationOpt(v.get(), 0);
  // 20 September 2001 is no period after 10 March: a run of its own; 2002 is one year after 2001.
  EXPECT_EQ(text(v.get()), "[ Annual, Sum ]" + kNext + " ( 03/10/2001 ) 5.000" + kNext +
                               " ( 09/20/2001 - 09/20/2002 ) 5.000 ");
}

// A daily compressed vector whose change points lie centuries apart is written from its change points: the
// text is three runs, at once, where walking every day from the start for every element took forever.
TEST_F(VectorText, CompressedVectorsAreWrittenFromTheirChangePoints) {
  const std::vector<BYTE> image =
      HandImage::Compressed(8, {{J(1, 1, 1650), 1}, {J(1, 1, 2020), 2}, {J(1, 1, 2900), 2}}).Bytes();
  Vec v = Own(VecReadImage(image.data(), static_cast<INT>(image.size())));
  ASSERT_NE(v, nullptr);
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(text(v.get()), "[ Daily, Level ]" + kNext + " ( 01/01/1650 - 12/31/2019 ) 1.000" + kNext +
                               " ( 01/01/2020 - 01/01/2900 ) 2.000 ");
  VecSetQuantizationOpt(v.get(), 0);
  EXPECT_EQ(text(v.get(), true), "[ 12, 4 ]" + kNext + " ( 1/1/1650 - 12/31/2019 ) 1.000" + kNext +
                                     " ( 1/1/2020 - 1/1/2900 ) 2.000 ");
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));

  // A vector the writers compressed reads back the same values per period through its text.
  Vec monthly = Periodic(4, J(1, 3, 2021), {1, 1, 1, 1, 1, 1, 1, 1, 2.5, 2.5, 2.5, 2.5, 2.5, 2.5, 2.5, 2.5});
  ASSERT_EQ(VecLLConvert(monthly.get(), VEC_COMPRESSED, 4, J(1, 3, 2021)), 1);
  ASSERT_EQ(VecLLGetVectorType(monthly.get()), VEC_COMPRESSED);
  Vec back = read(text(monthly.get()));
  ASSERT_NE(back, nullptr);
  for (int p = 0; p < 16; ++p)
    EXPECT_EQ(VecGetValP(back.get(), J(1, 3, 2021), 4, p), p < 8 ? 1.0 : 2.5) << "period " << p;
}

TEST_F(VectorText, ReadsBackTheSameValuesPerPeriod) {
  struct Case {
    const char* name;
    Vec v;
    int mode;
  };
  // From 29 February and from a 31st the grid keeps its day where the year or month has it: the text's runs
  // follow that grid, so no element moves to the period before.
  Case cases[5] = {{"yearly sum", yearly557(0), 1}, {"yearly level", yearly557(2), 1},
                   {"monthly coded", Periodic(4, J(1, 3, 2021), {1, 1, 1, 2.5, 2.5, -3, -1e32, 4}, 0, 1), 4},
                   {"yearly from 29 February", Periodic(1, J(29, 2, 2028), {0, 1, 1, 2, 1, 1, 2, 1, 1, 2, 1, 1, 2}), 1},
                   {"monthly from 31 January", Periodic(4, J(31, 1, 2021), {1, 2, 2, 3, 3, 3, 1, 2, 2, 2, 1, 1, 1}), 4}};
  VecLLSetCodeI(cases[2].v.get(), 3, 2);
  VecLLSetCodeI(cases[2].v.get(), 4, 2);
  for (bool numbered : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (numbered ? " numbered" : " named"));
      std::string t = text(c.v.get(), numbered);
      Vec back = read(t, numbered);
      ASSERT_NE(back, nullptr);
      EXPECT_EQ(VecLLGetMode(back.get()), c.mode);
      EXPECT_EQ(VecGetQuantizationOpt(back.get()), VecGetQuantizationOpt(c.v.get()));
      LONG base = VecGetBaseDate(c.v.get());
      for (int p = 0; p < VecLen(c.v.get()); ++p) {
        double a = 0, b = 0;
        INT ca = 0, cb = 0;
        VecGetValCodeP(c.v.get(), base, c.mode, p, &a, &ca);
        VecGetValCodeP(back.get(), base, c.mode, p, &b, &cb);
        EXPECT_EQ(a, b) << "period " << p;
        EXPECT_EQ(ca, cb) << "period " << p;
      }
    }
  }
}

TEST_F(VectorText, ReadsWhatItCanOfOddTexts) {
  EXPECT_EQ(read(""), nullptr);
  EXPECT_EQ(DIDU_TextToVector(nullptr, kw), nullptr);
  struct Case {
    std::string text;
    int mode, quantization;
    std::vector<double> values;
    LONG base;
  } cases[] = {
      // Unknown words: annual, level. A value that is no number is no value.
      {"[ Fortnightly, Odd ] ( 01/01/2020 ) abc", 1, 2, {VEC_NO_VALUE}, J(1, 1, 2020)},
      {"[ quarterly, SUM ] ( 01/01/2020 - 07/01/2020 ) 1.5 Smoker", 3, 0, {1.5, 1.5, 1.5}, J(1, 1, 2020)},
      {"[ 8, 4 ] ( 01/01/2020 - 02/01/2020 ) 2 ( 03/01/2020 ) 3", 4, 0, {2, 2, 3}, J(1, 1, 2020)},
      // An end that is no date keeps the start; a run without its value is no value.
      {"[ Annual, Sum ] ( 01/01/2020 - never ) 4 ( 01/01/2021 )", 1, 0, {4, VEC_NO_VALUE}, J(1, 1, 2020)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Vec v = read(c.text);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(VecLLGetMode(v.get()), c.mode);
    EXPECT_EQ(VecGetQuantizationOpt(v.get()), c.quantization);
    EXPECT_EQ(Values(v.get()), c.values);
    EXPECT_EQ(VecGetBaseDate(v.get()), c.base);
  }
  Vec coded = read("[ Annual, Sum ] ( 01/01/2020 - 01/01/2021 ) 1.5  NonSmoker ( 01/01/2022 ) 2 12");
  EXPECT_EQ(VecLLGetCodeI(coded.get(), 0), 2);
  EXPECT_EQ(VecLLGetCodeI(coded.get(), 1), 2);
  EXPECT_EQ(VecLLGetCodeI(coded.get(), 2), 12);
  EXPECT_TRUE(pln::HeadlessBoxes().Shown().empty());  // nothing is reported
}

TEST_F(VectorText, ForcedLengthStoresByIndexAndFillsLevelVectors) {
  kw.forced = 5;
  Vec level = read("[ Annual, Level ] ( 01/01/2020 - 12/31/2020 ) 5 ( 01/01/2021 ) 7  Smoker");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(VecGetBaseDate(level.get()), J(1, 1, 2020));
  EXPECT_EQ(Values(level.get()), (std::vector<double>{5, 7, 7, 7, 7}));
  Vec plain = read("[ Annual, Sum ] ( 01/01/2020 - 01/01/2021 ) 5 ( 01/01/2022 ) 7");
  ASSERT_EQ(VecLen(plain.get()), 5);  // the default vector's length; only the runs are written
  EXPECT_EQ(std::vector<double>(VecVals(plain.get()), VecVals(plain.get()) + 3), (std::vector<double>{5, 5, 7}));
}

}  // namespace
