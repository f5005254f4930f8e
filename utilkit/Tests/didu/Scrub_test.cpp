#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Dates.h"
#include "DiduFixture.h"
#include "DiduStore.h"
#include "Scrub.h"

using namespace fixture;
using Texts = std::vector<std::string>;

namespace {

// A general bank: subclasses S1 ... S68, keywords K101 ... K220 (115 and 187 insured persons, 195-197 product
// help, 215-218 enumeration entries, 219-220 real lists); a user bank: S128 and S129, keywords K101 ... K115.
Bank General() {
  Bank b;
  for (int j = 1; j <= 68; ++j) b.subclasses.push_back({"S" + std::to_string(j), 0});
  for (int kw = 101; kw <= 220; ++kw) {
    Keyword k{66, DIDU_DT_INTEGER, "K" + std::to_string(kw), I16(0)};
    if (kw == 115) k = {1, DIDU_DT_JULIAN, "Birth", I32(DIDU_NODATE)};
    if (kw == 187) k = {1, DIDU_DT_INTEGER, "InsuredType", I16(0)};
    if (kw == 195) k.type = DIDU_DT_REALNUM, k.area = Real(0);
    if (kw == 197) k.type = DIDU_DT_STRING;
    if (kw >= 215 && kw <= 218) k.sc = 67;
    if (kw == 217) k.type = DIDU_DT_STRING;
    if (kw >= 219) k.sc = 68;
    if (kw == 219) k.type = DIDU_DT_REALNUM, k.area = Real(0);
    b.keywords.push_back(k);
  }
  return b;
}

Bank User() {
  Bank b;
  b.base = 127;
  b.subclasses = {{"S128", 0}, {"S129", 0}};
  for (int kw = 101; kw <= 115; ++kw) b.keywords.push_back({uint16_t(kw == 110 ? 129 : 128), DIDU_DT_INTEGER, "U" + std::to_string(kw), I16(0)});
  b.specialTexts = false;
  return b;
}

const char* kProduct =
    "BEGIN S66 7\r\n  K195 = 1.5\r\n  K196 = 30\r\nEND S66\r\n"
    "BEGIN S66 12\r\n  K195 = 2.5\r\n  K196 = 40\r\n  K197 = \"Term 10\"\r\nEND S66\r\n"
    "BEGIN S67\r\n  K218 = 300\r\n  K215 = 1\r\n  K216 = 2\r\n  K217 = \"first\"\r\nEND S67\r\n"
    "BEGIN S67\r\n  K218 = 301\r\n  K215 = 9\r\nEND S67\r\n"
    "BEGIN S67\r\n  K218 = 300\r\n  K215 = 3\r\n  K216 = 4\r\n  K217 = \"second\"\r\nEND S67\r\n"
    "BEGIN S68\r\n  K220 = 300\r\n  K219 = 0.25\r\nEND S68\r\n"
    "BEGIN S68\r\n  K220 = 300\r\n  K219 = 0.5\r\nEND S68\r\n"
    "BEGIN S128\r\n  U115 = 77\r\nEND S128\r\n";

class Scrub : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.Write("GENERAL.KWF", Image(General()));
    dir_.Write("USER.KWF", Image(User()));
    dir_.WriteText("PRODUCT.IPF", kProduct);
    ctx_ = Scrub_Initialize((dir_ / "GENERAL.KWF").c_str());
    ASSERT_NE(ctx_, nullptr);
    Boxes();
  }
  void TearDown() override { EXPECT_EQ(Scrub_Deinitialize(ctx_), 0); }
  Folder dir_;
  HSCRUB ctx_ = nullptr;
};

TEST_F(Scrub, HelpValuesComeFromTheProductOfTheLocalCode) {
  EXPECT_EQ(Scrub_LoadProduct(ctx_, (dir_ / "PRODUCT.IPF").c_str(), 12), 1);
  EXPECT_EQ(Scrub_HelpRealNum(ctx_, 195), 2.5);
  EXPECT_EQ(Scrub_HelpInteger(ctx_, 196), 40);
  EXPECT_EQ(Scrub_DIDUHelpInteger(ctx_, nullptr, 196), 40);
  EXPECT_EQ(Scrub_HelpBoolean(ctx_, 196), 1);
  LPSTR t = Scrub_HelpString(ctx_, 197);
  EXPECT_STREQ(t, "Term 10");
  SERFIO_FreeString(nullptr, t);
  EXPECT_EQ(Scrub_LoadProduct(ctx_, (dir_ / "PRODUCT.IPF").c_str(), 99), 0);
  EXPECT_EQ(Scrub_HelpInteger(ctx_, 196), 0);  // no product instance
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(Scrub, LocalCodeZeroTakesTheLastProductBlock) {
  EXPECT_EQ(Scrub_HelpRealNum(ctx_, 195), 0.0);  // no product file yet: the failure value
  Scrub_Deinitialize(ctx_);
  ctx_ = Scrub_Initialize((dir_ / "GENERAL.KWF").c_str());
  Scrub_LoadProduct(ctx_, (dir_ / "PRODUCT.IPF").c_str(), 0);  // every subclass-66 block: the last one stays
  EXPECT_EQ(Scrub_HelpRealNum(ctx_, 195), 2.5);
}

TEST_F(Scrub, UserKeywordsFrom1000On) {
  Scrub_LoadProduct(ctx_, (dir_ / "PRODUCT.IPF").c_str(), 12);
  EXPECT_EQ(Scrub_HelpInteger(ctx_, 1015), 0);
  EXPECT_EQ(Scrub_LoadUserKWF(ctx_, (dir_ / "MISSING.KWF").c_str()), 0);
  EXPECT_EQ(Scrub_HelpInteger(ctx_, 1015), 0);
  Boxes();
  EXPECT_EQ(Scrub_LoadUserKWF(ctx_, (dir_ / "USER.KWF").c_str()), 1);
  EXPECT_EQ(Scrub_HelpInteger(ctx_, 1015), 77);
  EXPECT_EQ(Scrub_HelpInteger(ctx_, 1015), 77);  // position 1 of subclass 128, read once
  EXPECT_EQ(Scrub_HelpInteger(ctx_, 1010), 0);   // subclass 129 is not in the product file
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(Scrub_LoadUserKWF(nullptr, "x"), 0);
}

TEST_F(Scrub, EnumerationsAndRealLists) {
  Scrub_LoadProduct(ctx_, (dir_ / "PRODUCT.IPF").c_str(), 12);
  INT a = 5, b = 5;
  char text[256] = "x";
  EXPECT_EQ(Scrub_EnumInfo(ctx_, 300, 2, &a, &b, text), 1);
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 4);
  EXPECT_STREQ(text, "second");
  EXPECT_EQ(Scrub_EnumInfo(ctx_, 300, 1, &a, &b, nullptr), 1);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(Scrub_EnumInfo(ctx_, 300, 0, &a, &b, text), 0);
  EXPECT_EQ(a, 0);
  EXPECT_STREQ(text, "");
  EXPECT_EQ(Scrub_EnumInfo(ctx_, 300, 3, &a, &b, text), 0);
  double r = 7;
  EXPECT_EQ(Scrub_EnumReals(ctx_, 300, 2, &r), 1);
  EXPECT_EQ(r, 0.5);
  EXPECT_EQ(Scrub_EnumReals(ctx_, 300, 3, &r), 0);
  EXPECT_EQ(r, 0.0);
  EXPECT_EQ(Scrub_DIDUHelpDate(nullptr, nullptr, 0), -7);
  EXPECT_EQ(Scrub_DIDUHelpBoolean(nullptr, nullptr, 3), 0);
  EXPECT_EQ(Scrub_DIDUEnumInfo(nullptr, nullptr, 1, 2, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(Scrub_DIDUEnumReals(nullptr, nullptr, 1, 2, nullptr), 0);
  EXPECT_TRUE(Boxes().empty());
}

TEST(ScrubInsured, YoungestOldestAndByChoice) {
  Folder dir;
  dir.Write("GENERAL.KWF", Image(General()));
  HDIDU s = DIDU_Initialize(nullptr, 730120, (dir / "GENERAL.KWF").c_str());
  struct Person {
    int type, year;
  } people[] = {{2, 1970}, {1, 1950}, {1, 1960}, {1, 1950}};
  for (const Person& p : people) {
    HSCINSTANCE i = SERFIO_NewSCInstance(s, 1);
    SERFIO_PutInteger(i, 187, p.type);
    SERFIO_PutJulian(i, 115, DateToJulian(1, 1, p.year));
  }
  auto pos = [&](HSCINSTANCE i) { return i ? SERFIO_SCInstancetoOrdinal(i) : 0; };
  EXPECT_EQ(pos(Scrub_GetInsuredTypeSCInstance(s, 1, -1)), 3);
  EXPECT_EQ(pos(Scrub_GetInsuredTypeSCInstance(s, 1, -2)), 2);  // equal dates: the earlier position
  EXPECT_EQ(pos(Scrub_GetInsuredTypeSCInstance(s, 1, 2)), 3);
  EXPECT_EQ(pos(Scrub_GetInsuredTypeSCInstance(s, 1, 4)), 0);
  EXPECT_EQ(pos(Scrub_GetInsuredTypeSCInstance(s, 1, 0)), 0);
  EXPECT_EQ(pos(Scrub_GetInsuredTypeSCInstance(s, 3, -1)), 0);
  EXPECT_TRUE(Boxes().empty());
  DIDU_Terminate(s);
}

}  // namespace
