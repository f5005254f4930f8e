// propctl's annuity family end to end: a new proposal saved and opened again, a structured settlement's lives
// with their incomes and lump sums through save and open, the French texts, calls and their exceptions.
#include "PropctlFixture.h"

namespace {

using propctltest::Propctl;
using propctltest::Result;

class ANFamily : public Propctl {
 protected:
  Result An(const std::string& arguments) { return Run(std::string("env PLENORA_TODAY=2026-03-10T09:30:00 ") + PLN_PROPCTL, "--family annuity " + arguments); }
  // The lines of the output that start with one of the keys.
  static std::string Lines(const std::string& out, const std::string& from) {
    const size_t at = out.find(from);
    return at == std::string::npos ? std::string() : out.substr(at);
  }
};

TEST_F(ANFamily, ANewProposalOpensAsItWasSaved) {
  const std::string print = "print 1197 13120 13116 13114 13019 13022 13018 13142 count.premiums count.lives\n";
  const Result made = An("new --type 9 " + Script("new.anq", "[proposal]\n13120 = 1960-05-01\n13116 = \"Marc\"\n"
                                                             "13114 = \"Tremblay\"\n13022 = 2\n" + print + "save Quote\n"));
  ASSERT_EQ(made.status, 0) << Err();
  EXPECT_NE(made.out.find("1197=9\n13120=1960-05-01\n13116=Marc\n13114=Tremblay\n13019=2026-04-10\n13022=2\n"
                          "13018=Immediate\n"),
            std::string::npos)
      << made.out;
  const size_t at = made.out.find("saved=");
  ASSERT_NE(at, std::string::npos) << made.out;
  const std::string id = made.out.substr(at + 6, made.out.find('\n', at) - at - 6);
  const Result opened = An("open " + id + " " + Script("open.anq", print));
  ASSERT_EQ(opened.status, 0) << Err();
  // What was printed before the save, and the packed sets: one premium, one life.
  std::string before = made.out.substr(0, made.out.find("count.premiums"));
  EXPECT_EQ(opened.out.substr(0, before.size()), before);
  EXPECT_NE(opened.out.find("count.premiums=1\ncount.lives=1\n"), std::string::npos) << opened.out;
  const Result list = An("list");
  EXPECT_NE(list.out.find(id + "\tQuote\n"), std::string::npos) << list.out;
}

TEST_F(ANFamily, AStructuredSettlementKeepsItsLivesIncomesAndLumpSums) {
  const std::string lines =
      "[life 1]\n13114 = \"Roy\"\n13116 = \"Ann\"\n[income 1.1]\n13020 = 1500\n[income 1.2]\n13020 = 750\n"
      "[lumpsum 1.1]\n13049 = 20000\n13047 = 2030-06-01\n[life 2]\n13114 = \"Lee\"\n[income 2.1]\n13020 = 300\n"
      "save Settlement\n";
  const Result made = An("new --type 11 " + Script("ss.anq", lines));
  ASSERT_EQ(made.status, 0) << Err() << made.out;
  const std::string id = made.out.substr(made.out.find("saved=") + 6);
  const Result opened =
      An("open " + id.substr(0, id.find('\n')) + " " +
         Script("print.anq", "print count.lives count.incomes.1 count.incomes.2 count.lumpsums.1 count.lumpsums.2 "
                             "life.2.13114 income.1.2.13020 income.2.1.13020 lumpsum.1.1.13049 lumpsum.1.1.13047 "
                             "lumpsum.1.1.13290 1192\n"));
  ASSERT_EQ(opened.status, 0) << Err();
  EXPECT_EQ(opened.out,
            "count.lives=2\ncount.incomes.1=2\ncount.incomes.2=1\ncount.lumpsums.1=1\ncount.lumpsums.2=0\n"
            "life.2.13114=Lee\nincome.1.2.13020=750\nincome.2.1.13020=300\nlumpsum.1.1.13049=20000\n"
            "lumpsum.1.1.13047=2030-06-01\nlumpsum.1.1.13290=2\n1192=Ann Roy\n")
      << opened.out;
}

TEST_F(ANFamily, FrenchTextsFromTheControlDocument) {
  const Result made = An("new --type 9 --language 1 -e 'print 13018'");
  ASSERT_EQ(made.status, 0) << Err();
  EXPECT_EQ(made.out, "13018=Imm\xE9" "diate\n");
}

TEST_F(ANFamily, CallsPrintTheirAnswersAndAnExceptionStopsOnlyOtherLines) {
  const Result r = An("new --type 9 " + Script("calls.anq",
                                               "call CalcAge 1950-03-15 2010-03-14\ncall rates.CalcContractTableNumber 0.02\n"
                                               "call AdjustIfFeb29 2008-02-29\ncall GetSource 11\ncall NoSuchOp\n"));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "CalcAge 1950-03-15 2010-03-14=1 59 11\nrates.CalcContractTableNumber 0.02=41\n"
                   "AdjustIfFeb29 2008-02-29=2008-02-28\nGetSource 11=2\n");
  EXPECT_NE(Err().find("unknown operation NoSuchOp"), std::string::npos) << Err();
}

// Without its product data the proposal cannot be made: the product data's text, and nothing is saved.
TEST_F(ANFamily, AMissingProductDataStopsTheRun) {
  std::filesystem::create_directories(path_ + "/rates");
  std::ofstream(path_ + "/windows/vosk.ini") << "[V34.00]\nRUNPATH=" << PLN_SAMPLE_BUILD << "/run/\nRATES=" << path_
                                             << "/rates/\nDATAPATH=" << path_ << "/data/\nLanguage=0\n";
  const Result r = An("new --type 9 -e 'save Lost'");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("exception=CANData::"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("saved="), std::string::npos);
  EXPECT_EQ(An("list").out, "");
}
}  // namespace

namespace {

// The option and pricing operations through a script, as a page would drive them.
TEST_F(ANFamily, OptionsAndPricingThroughCalls) {
  const Result r = An("new --type 9 " + Script("ops.anq",
                                               "13094 = 0.05\n13095 = 0.04\n13096 = 0.03\n13097 = 0.02\n13098 = 0.01\n"
                                               "13099 = 1000\n13100 = 2000\n13101 = 3000\n13102 = 4000\n"
                                               "call CalculateCommission 1000\ncall CalculateCommission 6000\n"
                                               "13182 = 1\n13184 = 1\n13185 = 1\n13059 = 5\n13060 = 7\n"
                                               "call CompressGuarantees\ncall GuaranteeCount\ncall FindFreeGuarId\n"
                                               "print 13183 13058 13184 13059 13185\n"
                                               "13019 = 2026-03-10\n13120 = 1955-10-10\n14313 = 0\n14314 = 85\n13022 = 2\n"
                                               "call UpdateTerm\nprint 13144 13145\n"
                                               "13135 = 9\ncall UpdateGroupedIncreasingVariables\nprint 13024 13149 13032\n"
                                               "call MapPensionPlan 3\ncall isTermCertain\n"));
  ASSERT_EQ(r.status, 0) << Err();
  EXPECT_EQ(r.out,
            "CalculateCommission 1000=50\nCalculateCommission 6000=220\nCompressGuarantees=1\nGuaranteeCount=3\n"
            "FindFreeGuarId=13185\n13183=1\n13058=5\n13184=1\n13059=7\n13185=0\n"
            "UpdateTerm=1\n13144=14\n13145=9\n"
            "UpdateGroupedIncreasingVariables=1\n13024=1\n13149=2\n13032=2\n"
            "MapPensionPlan 3=1\nisTermCertain=0\n");
}
}  // namespace

namespace {

// The client messages come from the run's text module: French with --language 1.
TEST_F(ANFamily, ClientMessagesInTheRunsLanguage) {
  const std::string script = Script("clients.anq",
                                    "29047 = 1\n13116 = \"Marc\"\n13114 = \"Tremblay\"\n13120 = 1970-03-15\n13118 = 2\n"
                                    "call SaveClientInformation\nprint 29047\n");
  const Result french = An("new --type 9 --language 1 " + script);
  ASSERT_EQ(french.status, 0) << Err();
  EXPECT_EQ(french.out, "SaveClientInformation=1\n29047=0\n");
  EXPECT_NE(Err().find("Ce client existe d\xE9j\xE0"), std::string::npos) << Err();
  const Result english = An("new --type 9 " + script);
  EXPECT_NE(Err().find("Client Already Exists"), std::string::npos) << Err();
}
}  // namespace
