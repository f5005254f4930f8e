// The same input, the same answer: a quotation calculated after others on the same engine (other lives, other
// ages, joint lives, a structured settlement, a term certain) gives every stored value of its calculation on a
// fresh engine, to the bit.
#include "EngineFixture.h"
#include "StoreImage.h"

using namespace antest;

namespace {

const char* const kSamples[] = {"ANLIFE", "ANJOINT", "ANCERTAIN", "ANSTRUCT"};

class SameAnswer : public EngineTest {
 protected:
  // The sample calculated on the chain; the image of every value its store then holds.
  static std::string Calculate(ModChain* chain, const char* name) {
    Store st;
    EXPECT_NE(DIDU_ReadDIDUFile(st.s, (std::string(PLN_SAMPLE_DATA) + "/" + name + ".SRF").c_str()), nullptr) << name;
    Mod_CalculateValues(chain, st.s);
    std::string image = pln::test::StoreImage(st.s);
    Mod_DestroyResults(chain, st.s);
    return image;
  }
};

}  // namespace

TEST_F(SameAnswer, AQuotationCalculatedAfterOthersIsTheSameAsOnAFreshEngine) {
  for (const char* a : kSamples) {
    SCOPED_TRACE(a);
    ModChain* fresh = Mod_Initialize(0, "anncalc.DLL", 1, MOD_NO_PARENTS, 0, 0);
    ASSERT_NE(fresh, nullptr);
    const std::string expected = Calculate(fresh, a);
    Mod_Deinitialize(fresh);
    ASSERT_NE(expected.find("\nsc "), std::string::npos);
    ModChain* chain = Mod_Initialize(0, "anncalc.DLL", 1, MOD_NO_PARENTS, 0, 0);
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(pln::test::FirstDifference(expected, Calculate(chain, a)), "");
    for (const char* b : kSamples)
      if (b != a) Calculate(chain, b);
    EXPECT_EQ(pln::test::FirstDifference(expected, Calculate(chain, a)), "");
    Mod_Deinitialize(chain);
  }
  EXPECT_TRUE(Boxes().empty());
}
