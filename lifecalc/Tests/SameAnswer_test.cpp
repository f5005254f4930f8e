// The same input, the same answer: a life proposal calculated after others on the same engine (other products,
// other lives and ages, joint lives, a critical-illness cover) gives every stored value of its calculation on a
// fresh engine, to the bit.
#include "LifeFixture.h"
#include "StoreImage.h"

namespace lftest {
namespace {

struct Sample {
  const char* name;
  int code;
};
const Sample kSamples[] = {{"LFKRV", 5}, {"LFTERM", 9}, {"LFJOINT", 8}, {"LFCI", 11}, {"LFWL", 18}};

class SameAnswer : public LifeTest {
 protected:
  // The sample calculated on the chain; the image of every value its store then holds.
  std::string Calculate(ModChain* chain, const char* name) {
    Store st;
    EXPECT_NE(DIDU_ReadDIDUFile(st.s, (SampleData() + name + ".SRF").c_str()), nullptr) << name;
    Mod_CalculateValues(chain, st.s);
    std::string image = pln::test::StoreImage(st.s);
    Mod_DestroyResults(chain, st.s);
    return image;
  }
};

TEST_F(SameAnswer, AProposalCalculatedAfterOthersIsTheSameAsOnAFreshEngine) {
  for (const Sample& a : kSamples) {
    SCOPED_TRACE(a.name);
    ModChain* fresh = Mod_Initialize(0, "lifecalc.DLL", a.code, MOD_NO_PARENTS, 0, 0);
    ASSERT_NE(fresh, nullptr);
    const std::string expected = Calculate(fresh, a.name);
    Mod_Deinitialize(fresh);
    ASSERT_NE(expected.find("\nsc "), std::string::npos);
    ModChain* chain = Mod_Initialize(0, "lifecalc.DLL", a.code, MOD_NO_PARENTS, 0, 0);
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(pln::test::FirstDifference(expected, Calculate(chain, a.name)), "");
    for (const Sample& b : kSamples)
      if (&b != &a) Calculate(chain, b.name);
    EXPECT_EQ(pln::test::FirstDifference(expected, Calculate(chain, a.name)), "");
    Mod_Deinitialize(chain);
  }
}

}  // namespace
}  // namespace lftest
