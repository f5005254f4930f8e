#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "DiduFixture.h"
#include "DiduStore.h"
#include "Vector.h"

using namespace fixture;
using Texts = std::vector<std::string>;

namespace {

class UserKeywords : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    p_ = At(kPolicy, 1);
  }
  HSCINSTANCE p_ = nullptr;
};

TEST_F(UserKeywords, NamesAreCheckedBeforeAnythingIsMade) {
  std::string n64(64, 'a'), n65(65, 'a');
  SERFNAME_Integer_Create(p_, n64.c_str(), 1);
  SERFNAME_Integer_Create(p_, n65.c_str(), 2);
  SERFNAME_Integer_Create(p_, "Rate_1", 3);
  SERFNAME_Integer_Create(p_, "Rate-1", 4);
  SERFNAME_Integer_Create(p_, "", 5);
  SERFNAME_Integer_Create(nullptr, "Fine", 6);
  EXPECT_EQ(Boxes(), (Texts{"User Defined Name Length Invalid", "Non-Alphanumeric in User Defined Key",
                            "User Defined Name Length Invalid", ": bad SC instance SERFNAME"}));
  INT v = 0;
  EXPECT_EQ(SERFNAME_Get_Integer(p_, n64.c_str(), &v), 1);
  EXPECT_EQ(v, 1);
  EXPECT_EQ(SERFNAME_Get_Integer(p_, "rate_1", &v), 1);
  EXPECT_EQ(v, 3);
}

TEST_F(UserKeywords, EveryTypeRoundTripsAndMismatchesAreReported) {
  HVector vec = VecCreate(2, 0, 0);
  char blob[] = "bytes";
  SERFNAME_Integer_Create(p_, "I", -7);
  SERFNAME_Char_Create(p_, "C", 'q');
  SERFNAME_String_Create(p_, "S", "text");
  SERFNAME_Real_Create(p_, "R", 2.5);
  SERFNAME_Vector_Create(p_, "V", vec);
  SERFNAME_BLOB_Create(p_, "B", blob, 5);
  SERFNAME_BoolType_Create(p_, "T", 2);
  SERFNAME_LongInt_Create(p_, "L", 70000);
  SERFNAME_Julian_Create(p_, "J", 730120);
  INT i = 0;
  CHAR c = 0;
  LPCSTR s = nullptr;
  double r = 0;
  HVector v = nullptr;
  LPVOID data = nullptr;
  DWORD len = 0;
  INT owned = 9;
  LONG l = 0;
  EXPECT_TRUE(SERFNAME_Get_Integer(p_, "i", &i) && i == -7);
  EXPECT_TRUE(SERFNAME_Get_Char(p_, "C", &c) && c == 'q');
  EXPECT_TRUE(SERFNAME_Get_String(p_, "S", &s) && std::string(s) == "text");
  EXPECT_TRUE(SERFNAME_Get_Real(p_, "R", &r) && r == 2.5);
  EXPECT_TRUE(SERFNAME_Get_Vector(p_, "V", &v) && v == vec);
  EXPECT_TRUE(SERFNAME_Get_BLOB(p_, "B", &data, &len, &owned) && data == blob && len == 5 && owned == 0);
  EXPECT_TRUE(SERFNAME_Get_BoolType(p_, "T", &i) && i == 2);
  EXPECT_TRUE(SERFNAME_Get_LongInt(p_, "L", &l) && l == 70000);
  EXPECT_TRUE(SERFNAME_Get_Julian(p_, "L", &l) && l == 70000);  // Julian and LongInt read each other
  EXPECT_TRUE(SERFNAME_Get_LongInt(p_, "J", &l) && l == 730120);
  EXPECT_TRUE(Boxes().empty());
  r = 7;
  EXPECT_EQ(SERFNAME_Get_Real(p_, "missing", &r), 0);
  EXPECT_EQ(r, 7);
  EXPECT_EQ(SERFNAME_Get_BLOB(p_, "missing", &data, &len, &owned), 0);
  EXPECT_EQ(data, nullptr);
  EXPECT_EQ(len, 0u);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(SERFNAME_Get_Integer(p_, "R", &i), 0);
  EXPECT_EQ(SERFNAME_Get_Real(p_, "I", &r), 0);
  EXPECT_EQ(SERFNAME_Get_BLOB(p_, "S", &data, &len, &owned), 0);
  EXPECT_EQ(Boxes(), (Texts{"DIDU Error : SERFNAME_Get_Integer:  type mismatch",
                            "DIDU Error : SERFNAME_Get_RealNum:  type mismatch",
                            "DIDU Error : SERFNAME_Get_BLOB:  type mismatch"}));
  SERFIO_DisposeSCInstance(p_);  // the vector and the BLOB bytes stay the caller's
  EXPECT_EQ(VecGetInitialValue(vec), DIDU_NOVALUE);  // still alive (the sanitizer run would see a use after free)
  VecDestroy(vec);
}

TEST_F(UserKeywords, TheFirstOfTwoNamesIsFoundUntilItIsDestroyed) {
  SERFNAME_Real_Create(p_, "Rate", 1.0);
  SERFNAME_Real_Create(p_, "Rate", 2.0);
  double r = 0;
  SERFNAME_Get_Real(p_, "RATE", &r);
  EXPECT_EQ(r, 1.0);
  SERFNAME_DestroyKeyWord(p_, "rate", 1);
  SERFNAME_Get_Real(p_, "Rate", &r);
  EXPECT_EQ(r, 2.0);
  SERFNAME_DestroyKeyWord(p_, "Other", 1);  // no such name: nothing changes
  EXPECT_EQ(SERFNAME_Get_Real(p_, "Rate", &r), 1);
  SERFNAME_DestroyEveryKeyWord(store_);
  EXPECT_EQ(SERFNAME_Get_Real(p_, "Rate", &r), 0);
  EXPECT_EQ(p_->userKeywords, nullptr);
  EXPECT_TRUE(Boxes().empty());
}

// A keyword whose instance fails the position check is freed and not left in the list.
TEST_F(UserKeywords, OutsideOfClassContextIsNotLeftLinked) {
  SERFNAME_Integer_Create(p_, "Kept", 1);
  uint16_t real = p_->position;
  p_->position = 9;  // a stale position
  SERFNAME_Integer_Create(p_, "Lost", 2);
  p_->position = real;
  EXPECT_EQ(Boxes(), (Texts{"Invalid SC Instance, SCNum = 1, Position = 9", "User Defined Name Outside of Class Context"}));
  ASSERT_NE(p_->userKeywords, nullptr);
  EXPECT_EQ(p_->userKeywords->next, nullptr);
  INT v = 0;
  EXPECT_EQ(SERFNAME_Get_Integer(p_, "Lost", &v), 0);
  SERFNAME_Integer_Create(p_, "After", 3);  // appending walks a sound list
  EXPECT_EQ(SERFNAME_Get_Integer(p_, "After", &v), 1);
}

}  // namespace
