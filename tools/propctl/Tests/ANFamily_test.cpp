// propctl's annuity family end to end: a new proposal saved and opened again, a structured settlement's lives
// with their incomes and lump sums through save and open, the French texts, calls and their exceptions.
#include <fstream>

#include "PropctlFixture.h"

namespace {

using propctltest::Propctl;
using propctltest::Result;

// Adds the annuity family's way of starting the program to the shared fixture. A test writes its
// script with Script, runs it through An or Run, and reads the exit status and printed lines from
// Result. Err() gives the messages of the latest run only, so it has to be read before the next
// run starts.
class ANFamily : public Propctl {
 protected:
  // Pins the program's day through the environment, so that defaults counted from today stay the
  // same whenever the tests run: with 2026-03-10 a new proposal's 13019 comes out as 2026-04-10.
  // The arguments go through a shell, which is why callers put quotes around script lines passed
  // with -e.
  Result An(const std::string& arguments) { return Run(std::string("env PLENORA_TODAY=2026-03-10T09:30:00 ") + PLN_PROPCTL, "--family annuity " + arguments); }
  // The lines of the output that start with one of the keys.
  static std::string Lines(const std::string& out, const std::string& from) {
    const size_t at = out.find(from);
    return at == std::string::npos ? std::string() : out.substr(at);
  }
};

// Saves in one process and opens in another, so what agrees must have gone through the stored data
// and not through memory.
TEST_F(ANFamily, ANewProposalOpensAsItWasSaved) {
  // One print line serves both scripts, which makes the two outputs comparable character by
  // character. The counts stand last so that they can be cut off before the comparison.
  const std::string print = "print 1197 13120 13116 13114 13019 13022 13018 13142 count.premiums count.lives\n";
  const Result made = An("new --type 9 " + Script("new.anq", "[proposal]\n13120 = 1960-05-01\n13116 = \"Marc\"\n"
                                                             "13114 = \"Tremblay\"\n13022 = 2\n" + print + "save Quote\n"));
  // ASSERT, because the id taken from this output is the input of the next run.
  ASSERT_EQ(made.status, 0) << Err();
  // Fields set by the script are mixed with fields it leaves alone. 1197 is the --type argument,
  // and 13019 and 13018 are defaults, the date being one month after the pinned day.
  EXPECT_NE(made.out.find("1197=9\n13120=1960-05-01\n13116=Marc\n13114=Tremblay\n13019=2026-04-10\n13022=2\n"
                          "13018=Immediate\n"),
            std::string::npos)
      << made.out;
  const size_t at = made.out.find("saved=");
  ASSERT_NE(at, std::string::npos) << made.out;
  // Takes what lies between "saved=" (six characters) and the end of its line. For "saved=0\n" at
  // position p the line break is at p + 7, so the length is 7 - 6 = 1 and the id is "0".
  const std::string id = made.out.substr(at + 6, made.out.find('\n', at) - at - 6);
  const Result opened = An("open " + id + " " + Script("open.anq", print));
  ASSERT_EQ(opened.status, 0) << Err();
  // What was printed before the save, and the packed sets: one premium, one life.
  std::string before = made.out.substr(0, made.out.find("count.premiums"));
  // Only the leading part is compared, since the counts follow it. If the opened proposal printed
  // less, substr would return the shorter text and the comparison would fail instead of throwing.
  EXPECT_EQ(opened.out.substr(0, before.size()), before);
  EXPECT_NE(opened.out.find("count.premiums=1\ncount.lives=1\n"), std::string::npos) << opened.out;
  const Result list = An("list");
  // The list prints the id, a tab and the name given to save, one proposal to a line.
  EXPECT_NE(list.out.find(id + "\tQuote\n"), std::string::npos) << list.out;
}

// Children are addressed by their parent's number first, counted from 1: [income 1.2] is the
// second income of life 1. The two lives get different numbers of children, so a child stored
// under the wrong life changes a count.
TEST_F(ANFamily, AStructuredSettlementKeepsItsLivesIncomesAndLumpSums) {
  const std::string lines =
      "[life 1]\n13114 = \"Roy\"\n13116 = \"Ann\"\n[income 1.1]\n13020 = 1500\n[income 1.2]\n13020 = 750\n"
      "[lumpsum 1.1]\n13049 = 20000\n13047 = 2030-06-01\n[life 2]\n13114 = \"Lee\"\n[income 2.1]\n13020 = 300\n"
      "save Settlement\n";
  const Result made = An("new --type 11 " + Script("ss.anq", lines));
  ASSERT_EQ(made.status, 0) << Err() << made.out;
  // Keeps the rest of the output after "saved="; the id is cut at its line break when the open
  // command is put together below.
  const std::string id = made.out.substr(made.out.find("saved=") + 6);
  const Result opened =
      An("open " + id.substr(0, id.find('\n')) + " " +
         Script("print.anq", "print count.lives count.incomes.1 count.incomes.2 count.lumpsums.1 count.lumpsums.2 "
                             "life.2.13114 income.1.2.13020 income.2.1.13020 lumpsum.1.1.13049 lumpsum.1.1.13047 "
                             "lumpsum.1.1.13290 1192\n"));
  ASSERT_EQ(opened.status, 0) << Err();
  // Two of these values were never entered. 13290 of the lump sum is filled in by the program, and
  // 1192 joins the first life's 13116 and 13114 to "Ann Roy". The zero for count.lumpsums.2 shows
  // that the payout stayed with life 1.
  EXPECT_EQ(opened.out,
            "count.lives=2\ncount.incomes.1=2\ncount.incomes.2=1\ncount.lumpsums.1=1\ncount.lumpsums.2=0\n"
            "life.2.13114=Lee\nincome.1.2.13020=750\nincome.2.1.13020=300\nlumpsum.1.1.13049=20000\n"
            "lumpsum.1.1.13047=2030-06-01\nlumpsum.1.1.13290=2\n1192=Ann Roy\n")
      << opened.out;
}

TEST_F(ANFamily, FrenchTextsFromTheControlDocument) {
  // A single script line can be given on the command line with -e in place of a script file.
  const Result made = An("new --type 9 --language 1 -e 'print 13018'");
  ASSERT_EQ(made.status, 0) << Err();
  // The output is single-byte text, with E9 for the accented letter. The literal is split because
  // a hex escape takes every hex digit that follows: in one piece, the "d" of "diate" would be
  // read as part of the escape.
  EXPECT_EQ(made.out, "13018=Imm\xE9" "diate\n");
}

TEST_F(ANFamily, CallsPrintTheirAnswersAndAnExceptionStopsOnlyOtherLines) {
  // The unknown operation stands last, so the four answers before it must still be printed
  // although the run ends with an error.
  const Result r = An("new --type 9 " + Script("calls.anq",
                                               "call CalcAge 1950-03-15 2010-03-14\ncall rates.CalcContractTableNumber 0.02\n"
                                               "call AdjustIfFeb29 2008-02-29\ncall GetSource 11\ncall NoSuchOp\n"));
  EXPECT_EQ(r.status, 1);
  // Each call is echoed with its arguments, then "=" and the answer. CalcAge stops one day short
  // of the 60th birthday, so its answer ends in 59 years and 11 months. AdjustIfFeb29 moves the
  // leap day back to the 28th.
  EXPECT_EQ(r.out, "CalcAge 1950-03-15 2010-03-14=1 59 11\nrates.CalcContractTableNumber 0.02=41\n"
                   "AdjustIfFeb29 2008-02-29=2008-02-28\nGetSource 11=2\n");
  // The message about the unknown name goes to the error stream; the exact comparison above also
  // proves that nothing of it reaches the normal output.
  EXPECT_NE(Err().find("unknown operation NoSuchOp"), std::string::npos) << Err();
}

// The end-of-month rule of the date operations: a day past its month's end is the month's last day.
TEST_F(ANFamily, CheckEndOfMonthIsAnOperation) {
  // The day, month and year follow the first argument, which is a date in one call and -1 in the
  // other. April has 30 days, so day 31 becomes 2012-04-30, while 31 May exists and stays.
  const Result r = An("new --type 9 " + Script("month.anq", "call CheckEndOfMonth -1 31 4 2012\n"
                                                            "call CheckEndOfMonth 2012-05-31 31 5 2012\n"));
  ASSERT_EQ(r.status, 0) << Err();
  EXPECT_EQ(r.out, "CheckEndOfMonth -1 31 4 2012=2012-04-30\nCheckEndOfMonth 2012-05-31 31 5 2012=2012-05-31\n");
}

// Without its product data the proposal cannot be made: the product data's text, and nothing is saved.
TEST_F(ANFamily, AMissingProductDataStopsTheRun) {
  // An existing but empty directory: the rates path can be found, and only the data in it is
  // absent.
  std::filesystem::create_directories(path_ + "/rates");
  // Replaces the fixture's settings file as a whole, so every path the program needs has to be
  // named again and only RATES differs in purpose. The temporary stream closes at the end of the
  // statement, so the file is complete before the program starts.
  std::ofstream(path_ + "/windows/vosk.ini") << "[V34.00]\nRUNPATH=" << PLN_SAMPLE_BUILD << "/run/\nRATES=" << path_
                                             << "/rates/\nDATAPATH=" << path_ << "/data/\nLanguage=0\n";
  const Result r = An("new --type 9 -e 'save Lost'");
  EXPECT_EQ(r.status, 1);
  // This exception is reported in the normal output, unlike the unknown operation's message, which
  // is looked for in Err().
  EXPECT_NE(r.out.find("exception=CANData::"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("saved="), std::string::npos);
  // Asks the same installation in a new run: an empty list shows that no entry was left behind,
  // which the absence of "saved=" alone would not prove.
  EXPECT_EQ(An("list").out, "");
}
}  // namespace

namespace {

// The option and pricing operations through a script, as a page would drive them.
TEST_F(ANFamily, OptionsAndPricingThroughCalls) {
  // The producer's second guarantee column is taken out first: slots 1, 3 and 4 are in use.
  const Result r = An("new --type 9 " + Script("ops.anq",
                                               "13183 = 0\n13094 = 0.05\n13095 = 0.04\n13096 = 0.03\n13097 = 0.02\n13098 = 0.01\n"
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
  // The commission bands are widths, not limits: 6000 is 1000 at 5 %, 2000 at 4 % and 3000 at 3 %,
  // so 50 + 80 + 90 = 220. Compressing moves the values 5 and 7 down one slot each and frees the
  // fourth, which FindFreeGuarId then answers. From 2026-03-10 to the 85th birthday on 2040-10-10
  // are 14 years and 7 months; the months go up to 9, the next multiple of three.
  EXPECT_EQ(r.out,
            "CalculateCommission 1000=50\nCalculateCommission 6000=220\nCompressGuarantees=1\nGuaranteeCount=3\n"
            "FindFreeGuarId=13185\n13183=1\n13058=5\n13184=1\n13059=7\n13185=0\n"
            "UpdateTerm=1\n13144=14\n13145=9\n"
            "UpdateGroupedIncreasingVariables=1\n13024=1\n13149=2\n13032=2\n"
            "MapPensionPlan 3=1\nisTermCertain=0\n");
}
}  // namespace

namespace {

// The client messages come from the run's text module: French with --language 1. The prime client exists in the
// sample, the joint does not: the first run adds only the joint, the second finds both.
TEST_F(ANFamily, ClientMessagesInTheRunsLanguage) {
  // Both runs use this script on one installation. That is intended: the joint client stored by
  // the first run is what the second must find, so the runs cannot be swapped or given
  // installations of their own.
  const std::string script = Script("clients.anq",
                                    "13023 = 2\n13500 = 1\n29047 = 1\n13116 = \"Marc\"\n13114 = \"Tremblay\"\n"
                                    "13120 = 1970-03-15\n13118 = 2\n13117 = \"Julie\"\n13115 = \"Tremblay\"\n"
                                    "13121 = 1972-06-01\n13119 = 1\ncall SaveClientInformation\nprint 29047\n");
  const Result english = An("new --type 9 " + script);
  ASSERT_EQ(english.status, 0) << Err();
  // The call also clears 29047, which the script had set to 1.
  EXPECT_EQ(english.out, "SaveClientInformation=1\n29047=0\n");
  EXPECT_NE(Err().find("Client Already Exists"), std::string::npos) << Err();
  // The search is case-sensitive. The joint message has a small "c" in "client", so it could not
  // have satisfied the check for "Client Already Exists" above, and the two messages are told
  // apart.
  EXPECT_EQ(Err().find("Joint client Already Exists"), std::string::npos) << Err();
  const Result french = An("new --type 9 --language 1 " + script);
  ASSERT_EQ(french.status, 0) << Err();
  // The answers are the same in both languages and although both clients now exist: finding a
  // client gives a message, not a failed call.
  EXPECT_EQ(french.out, "SaveClientInformation=1\n29047=0\n");
  EXPECT_NE(Err().find("Ce client existe d\xE9j\xE0"), std::string::npos) << Err();
  EXPECT_NE(Err().find("Ce client conjoint existe d\xE9j\xE0"), std::string::npos) << Err();
  // Holds only because Err() no longer contains the English run's messages.
  EXPECT_EQ(Err().find("Already Exists"), std::string::npos) << Err();
}
}  // namespace

namespace {

// The document's edge cases as a page or the desktop would drive them: each script on a fresh installation of its
// own, run on a fixed day, and the lines it must print.
struct EdgeCase {
  // Shown with a failure through SCOPED_TRACE; the program never sees it.
  const char* name;
  // The product number given to --type.
  int type;
  // Date and time of the pinned clock. The time matters for the reference numbers, which differ
  // from one second to the next.
  const char* today;
  // Run as one script, so fields keep their values from one call to the next. Later lines of a
  // case often change just one field and call the same operation again.
  const char* script;
  // The whole normal output, compared exactly, so an extra line or another order fails the case.
  // Fractions are printed with up to 17 significant digits, hence 0.40000000000000002 for 0.4.
  const char* expected;
};

// A case's position is also the name of its installation directory. Some results worked out: the
// fee of 650 for three incomes is 250 + 200 + 200. With all band widths at 0 the last rate takes
// the whole amount, so 10000 at 1 % gives 100. Three years before 2952's leap day is not needed
// here: 1952-02-29 less three years falls in 1949, which has no 29 February, so it becomes the
// 28th. Amounts of 600 and 400 give shares of 0.6 and 0.4 and a total of 1000.
const EdgeCase kEdgeCases[] = {
    // Options switched off and the guarantee slots.
    {"the joint of a temporary joint annuity", 9, "2026-03-10T09:30:00",
     "13023 = 5\n13117 = \"Julie\"\n13139 = 2\n13036 = 0.4\ncall DeleteJoint\nprint 13023 13117 13139 13036 13034\n",
     "DeleteJoint=1\n13023=4\n13117=\n13139=1\n13036=0\n13034=1\n"},
    {"guarantee slots deleted and a summary to an age", 9, "2026-03-10T09:30:00",
     "13182 = 1\n13038 = 10\n13183 = 1\ncall DeleteGuarantee1\ncall DeleteGuarantee2\nprint 13182 13038 13039 13183\n"
     "13205 = 90\ncall UpdateGuarantee3\nprint 13184 13059 13056 13209\n"
     "13183 = 1\n13185 = 1\ncall FindFreeGuarId\n",
     "DeleteGuarantee1=1\nDeleteGuarantee2=1\n13182=1\n13038=0\n13039=0\n13183=0\n"
     "UpdateGuarantee3=1\n13184=1\n13059=0\n13056=0\n13209=90\nFindFreeGuarId=0\n"},
    // Derived option fields.
    {"an increase switched back to level", 9, "2026-03-10T09:30:00",
     "13135 = 11\n13031 = 0.03\n13146 = 25\n13033 = 2027-05-01\n13135 = 1\ncall UpdateAllIncreasingVariables\n"
     "print 13031 13146 13033 13024\n",
     "UpdateAllIncreasingVariables=1\n13031=0\n13146=0\n13033=nodate\n13024=3\n"},
    {"a reduction amount under an increasing income", 9, "2026-03-10T09:30:00",
     "13139 = 2\n13324 = 2\n13037 = 1000\n13135 = 2\ncall UpdateAllIncreasingVariables\nprint 13324 13037 13036\n",
     "UpdateAllIncreasingVariables=1\n13324=1\n13037=0\n13036=0.40000000000000002\n"},
    {"a company policyholder", 9, "2026-03-10T09:30:00",
     "13116 = \"Marc\"\n13114 = \"Tremblay\"\n13068 = \"Marc\"\n13071 = 2\n13069 = \"Acme Ltd\"\ncall UpdateOwner\n"
     "print 1193 1194 13068\n",
     "UpdateOwner=1\n1193=Acme Ltd\n1194=Acme Ltd\n13068=\n"},
    {"a term whose rounded months reach a year", 9, "2026-03-10T09:30:00",
     "13019 = 2026-03-10\n13120 = 1956-02-10\n14313 = 0\n14314 = 85\n13022 = 2\ncall UpdateTerm\nprint 13144 13145\n",
     "UpdateTerm=1\n13144=15\n13145=0\n"},
    // Head-office fields and rate resets.
    {"interest of a table and the plan 3 table", 9, "2026-03-10T09:30:00",
     "call rates.CalcInterestRate 41\ncall rates.CalcInterestRate 32767\n13012 = 1\ncall ResetRates 9\nprint 13041\n"
     "13012 = 3\n13041 = 0\ncall ResetRates 9\nprint 13041\n13012 = 2\ncall ResetRates 9\nprint 13041\n",
     "rates.CalcInterestRate 41=0.02\nrates.CalcInterestRate 32767=32767\nResetRates 9=1\n13041=5\nResetRates 9=1\n"
     "13041=5\nResetRates 9=1\n13041=9\n"},
    {"an immediate annuity has no vesting charges", 9, "2026-03-10T09:30:00",
     "13002 = 0\n13091 = 5\n13092 = 5\ncall ResetVestPreVestCharges\nprint 13091 13092\n",
     "ResetVestPreVestCharges=1\n13091=0\n13092=0\n"},
    {"CPI table numbers from the editable rates", 9, "2026-03-10T09:30:00",
     "13887 = 0.02\n13912 = 0.05\ncall ResetCurCPIRates\nprint 13045 13046\n",
     "ResetCurCPIRates=1\n13045=41\n13046=161\n"},
    {"no variable annuity, no trailers", 9, "2026-03-10T09:30:00",
     "14821 = 1\n13456 = 0.9\n13938 = 0.9\ncall ResetHOFields 9\nprint 13456 13938\n",
     "ResetHOFields 9=1\n13456=0\n13938=0\n"},
    // The policy fee.
    {"a bridge's minimum below the base fee", 9, "2026-03-10T09:30:00",
     "call rates.PolicyFee 0\ncall rates.PolicyFee 7\n13023 = 1\n13083 = 500\ncall PolicyFeeDefault null\nprint 13142\n"
     "13083 = 0\n13135 = 1\n14821 = 1\n13139 = 2\ncall PolicyFeeDefault null\nprint 13142\n"
     "13002 = 1\n13083 = 500\ncall PolicyFeeDefault null\nprint 13142\n",
     "rates.PolicyFee 0=100\nrates.PolicyFee 7=75\nPolicyFeeDefault null=1\n13142=100\nPolicyFeeDefault null=1\n"
     "13142=100\nPolicyFeeDefault null=1\n13142=0\n"},
    {"a structured-settlement life of three incomes", 11, "2026-03-10T09:30:00",
     "[life 1]\n13500 = 1\n[income 1.1]\n13023 = 2\n13022 = 2\n[income 1.2]\n13023 = 1\n[income 1.3]\n13023 = 1\n"
     "[proposal]\ncall rates.PolicyFee 2\ncall rates.PolicyFee 5\ncall PolicyFeeDefault life.1\nprint life.1.13142\n"
     "call AnnuityChargeDefault income.1.1\nprint income.1.1.13090\ncall rates.AnnuityCharge 2\n",
     "rates.PolicyFee 2=250\nrates.PolicyFee 5=200\nPolicyFeeDefault life.1=1\nlife.1.13142=650\n"
     "AnnuityChargeDefault income.1.1=1\nincome.1.1.13090=0.0041000000000000003\n"
     "rates.AnnuityCharge 2=0.0041000000000000003\n"},
    // Commissions, charges and fees.
    {"commission bands", 9, "2026-03-10T09:30:00",
     "13094 = 0.05\n13095 = 0.04\n13096 = 0.03\n13097 = 0.02\n13098 = 0.01\n13099 = 1000\n13100 = 2000\n"
     "13101 = 3000\n13102 = 4000\ncall CalculateCommission 1000\n13099 = 0\n13100 = 0\n13101 = 0\n13102 = 0\n"
     "call CalculateCommission 10000\n",
     "CalculateCommission 1000=50\nCalculateCommission 10000=100\n"},
    {"a premium of 25000 and No Fees", 9, "2026-03-10T09:30:00",
     "13016 = 25000\n13921 = 0\ncall UpdateLowPremiumFee\nprint 13922 13923\ncall UpdateCommissions\n"
     "print 13094 13099\n13002 = 1\ncall UpdateCommissions\nprint 13094 13098 13103 13099\n",
     "UpdateLowPremiumFee=1\n13922=0\n13923=0\nUpdateCommissions=1\n13094=0.027\n13099=150000\n"
     "UpdateCommissions=1\n13094=0\n13098=0\n13103=0\n13099=150000\n"},
    // Mortality, rate-up and integration defaults.
    {"integration defaults with and without force", 8, "2026-03-10T09:30:00",
     "13054 = 5\n13079 = 700\n13076 = 60\n13077 = 67\ncall IntegratedAgeAmountDefault 0\nprint 13079 13076 13077 13080\n"
     "13148 = 63\ncall IntegratedAgeAmountDefault 1\nprint 13077\n",
     "IntegratedAgeAmountDefault 0=1\n13079=0\n13076=0\n13077=67\n13080=8800\nIntegratedAgeAmountDefault 1=1\n"
     "13077=63\n"},
    {"the QPP amount for a registration in Quebec", 8, "2026-03-10T09:30:00",
     "13054 = 2\n13053 = 10\ncall IntegratedAgeAmountDefault 0\nprint 13079 13076\n13053 = 9\n13079 = 0\n"
     "call IntegratedAgeAmountDefault 0\nprint 13079\n",
     "IntegratedAgeAmountDefault 0=1\n13079=17500\n13076=65\nIntegratedAgeAmountDefault 0=1\n13079=17000\n"},
    {"an impaired birth date of 29 February and no joint", 9, "2026-03-10T09:30:00",
     "13120 = 1952-02-29\ncall UpdateImpairedDateOfBirth 13122 13120 3\nprint 13122\n"
     "call RateUpAgeDefault null\nprint 13162\n",
     "UpdateImpairedDateOfBirth 13122 13120 3=1\n13122=1949-02-28\nRateUpAgeDefault null=1\n13162=0\n"},
    // The variable annuity.
    {"a custom amount profile", 9, "2026-03-10T09:30:00",
     "13021 = 0\n14821 = 7\n14885 = 600\n14887 = 400\ncall SyncCustomPerf\nprint 13438 14822 13020\n",
     "SyncCustomPerf=1\n13438=0.40000000000000002\n14822=0.59999999999999998\n13020=1000\n"},
    {"a reduction in percent survives, one in an amount does not", 9, "2026-03-10T09:30:00",
     "14821 = 4\n13139 = 2\n13324 = 1\n13036 = 0.4\ncall MakeRoomForVariableAnnuity\nprint 13139 13036\n"
     "13324 = 2\n13322 = 0\n13323 = 1\n13037 = 1000\ncall MakeRoomForVariableAnnuity\nprint 13139 13037\n",
     "MakeRoomForVariableAnnuity=1\n13139=2\n13036=0.40000000000000002\nMakeRoomForVariableAnnuity=1\n13139=1\n"
     "13037=0\n"},
    // Final quotation.
    {"what can be submitted", 9, "2026-03-10T09:30:00",
     "13083 = 0\n13054 = 8\n13022 = 2\ncall UnableToSubmitAPV\n13054 = 3\ncall UnableToSubmitAPV\n13022 = 1\n"
     "call UnableToSubmitAPV\n",
     "UnableToSubmitAPV=0\nUnableToSubmitAPV=1\nUnableToSubmitAPV=0\n"},
    // Reference numbers (a new proposal is numbered for the current producer when it is made): the first and
    // the last second of a year, a new producer, two saves.
    {"the first second of a year", 9, "2026-01-01T00:00:00",
     "print 1343\n13383 = 42\ncall UpdateReferenceNumber\nprint 1343\n",
     "1343=100245-MKAA\nUpdateReferenceNumber=1\n1343=000042-MKAA\n"},
    {"the last second of a leap year, saved twice", 9, "2024-12-31T23:59:59",
     "print 1343\nsave One\nprint 1417\nsave Two\nprint 1417\n",
     "1343=100245-LJFPTT\nsaved=0\n1417=100245-1000001\nsaved=0\n1417=100245-1000001\n"},
};

TEST_F(ANFamily, EdgeCasesThroughScripts) {
  // The loop variable must stay a reference, because the case number below is computed from its
  // address.
  for (const EdgeCase& c : kEdgeCases) {
    SCOPED_TRACE(c.name);
    // The distance from the start of the table is the case's index, so each case gets its own
    // directory, "/0" for the first.
    const std::string at = path_ + "/" + std::to_string(&c - kEdgeCases);
    // A new installation for each case keeps saved proposals and used reference numbers from
    // reaching the next one; the expected "saved=0" and the references depend on that.
    Install(at);
    // Calls Run directly because An fixes the day and uses the fixture's own installation. The
    // standing clock keeps the time at the given second, without which a slow run could get
    // another reference number.
    const Result r = Run(std::string("env PLENORA_CLOCK=standing PLENORA_TODAY=") + c.today + " " + PLN_PROPCTL,
                         "--family annuity new --type " + std::to_string(c.type) + " " + Script("edge.anq", c.script), at);
    // EXPECT rather than ASSERT, so that one failing case does not keep the remaining ones from
    // running.
    EXPECT_EQ(r.status, 0) << Err();
    EXPECT_EQ(r.out, c.expected);
  }
}
}  // namespace

namespace {

// Two proposals made and saved in one second get different sequences: the second takes the next free second.
TEST_F(ANFamily, TwoProposalsOfOneSecondGetDifferentReferences) {
  // The save is part of the script because the second run can only avoid a reference that the
  // first has left in the installation.
  const std::string script = Script("ref.anq", "print 1343\nsave One\n");
  // With a standing clock both runs see exactly the same second, so the clock itself cannot make
  // the references differ.
  const std::string run = "env PLENORA_CLOCK=standing PLENORA_TODAY=2026-01-01T00:00:00 " + std::string(PLN_PROPCTL);
  const Result first = Run(run, "--family annuity new --type 9 " + script);
  // Shares the installation with the first run, in contrast to the edge cases above.
  const Result second = Run(run, "--family annuity new --type 9 " + script);
  ASSERT_EQ(first.status, 0) << Err();
  ASSERT_EQ(second.status, 0) << Err();
  // The comparison ends before "saved=", as the ids of the proposals are not the subject here.
  EXPECT_EQ(first.out.substr(0, first.out.find("saved=")), "1343=100245-MKAA\n");
  EXPECT_EQ(second.out.substr(0, second.out.find("saved=")), "1343=100245-MKAB\n");
}
TEST_F(ANFamily, ValidatorRulesAndRows) {
  // The commands read the fields as they stand at that line. 13063 is therefore set to 1 for the
  // first availability check and back to 0 before the next, and 13140 and 13071 are set just
  // before rule 14075, which needs both to fail.
  const Result r = An("new --type 9 " + Script("rules.anq",
      "[proposal]\n"
      "13063 = 1\n"
      "available 13013 13262 13499 13088\n"
      "13063 = 0\n"
      "13499 = 1\n"
      "available 13018 13268\n"
      "typecode 13135 1 9 11\n"
      "13373 = \"\"\n"
      "validate 13373 13383\n"
      "13114 = \"\"\n"
      "13116 = \"Ann\"\n"
      "13115 = \"\"\n"
      "rowtext life 1\n"
      "13140 = 1\n"
      "13071 = 2\n"
      "rule 14075\n"
      "13019 = 2028-02-29\n"
      "rule 14144\n"
      "rules\n"
      "call IsReportAvailable 186\n"
      "call IsReportAvailable 181\n"
      ""));
  // A failing field gives the run status 4.
  EXPECT_EQ(r.status, 4) << Err();
  // The lines after the failing field are still printed, so status 4 does not stop the script. A
  // validated field gives 1 when it passes, or a negative number and a message. A rule that covers
  // several fields prints one numbered line for each, as 14144 does with .1 to .3, where only the
  // field holding 29 February has status 2.
  EXPECT_EQ(r.out,
            "available.13013=1\navailable.13262=0\navailable.13499=0\navailable.13088=2\n"
            "available.13018=2\navailable.13268=0\n"
            "typecode.13135.1=1\ntypecode.13135.9=0\ntypecode.13135.11=0\n"
            "valid.13373=-6\nmessage.13373=SH0021 Required field.\nvalid.13383=1\n"
            "rowtext.life.1= \tAnnuitant\t \t \nrowcolour.life.1=0\n"
            "rule.14075=2\nmessage.14075=Prime Annuitant must be the Owner when Prescribed is selected.\n"
            "rule.14144.1=2\nmessage.14144.1=February 29th is invalid.\n"
            "rule.14144.2=0\nmessage.14144.2=February 29th is invalid.\n"
            "rule.14144.3=0\nmessage.14144.3=February 29th is invalid.\n"
            // The whole set over a new proposal's defaults; with lump sums only the commencement date's rule shows
            // on no field in use.
            "status.2.1=0\nstatus.1.1=0\n"
            ""
            "rule.14075=2\nmessage.14075=Prime Annuitant must be the Owner when Prescribed is selected.\n"
            "rule.14069.1=2\nmessage.14069.1=Date cannot be blank.\nrule.14069.2=2\nmessage.14069.2=Date cannot be blank.\n"
            "IsReportAvailable 186=0\nIsReportAvailable 181=1\n");
  // The same rule in French: its message from the French texts under the same number.
  const Result fr = An("new --type 9 --language 1 " + Script("fr.anq", "[proposal]\n13019 = 2028-02-29\nrule 14144\n"));
  // The rule fails here and the run still ends with 0: failing rules are only reported, while a
  // failing field under validate changes the exit status.
  EXPECT_EQ(fr.status, 0) << Err();
  EXPECT_NE(fr.out.find("rule.14144.1=2\nmessage.14144.1=Le 29 f"), std::string::npos) << fr.out;
  EXPECT_EQ(fr.out.find("February"), std::string::npos) << fr.out;
  // An id no rule has stops the run.
  EXPECT_NE(An("new --type 9 " + Script("none.anq", "rule 1\n")).status, 0);
}

TEST_F(ANFamily, RulesOfEachProductInBothLanguages) {
  // Each product with a prime too old for a life annuity, a commencement on 29 February and no premium; a
  // structured settlement's prime is that of its set of lives, which takes the proposal's date of birth.
  const std::string proposal =
      "[proposal]\n14821 = 1\n13120 = 1930-01-01\n13013 = 2026-06-01\n13003 = 2026-06-01\n13019 = 2028-02-29\n"
      "13023 = 1\n13499 = 0\n13016 = 0\n13017 = 0\n";
  // What differs between the products: the limits quoted in the premium message, and whether the
  // unnumbered 14144 line is expected. For type 11 that line must be absent, although the proposal
  // has the same 29 February.
  const struct {
    int type;
    const char* premium;
    bool leapDay;
  } cases[] = {{8, "$1500.00 and $2000000.00", true},
               {9, "$10000.00 and $2000000.00", true},
               {10, "$10000.00 and $2000000.00", true},
               {11, "$10000.00 and $3000000.00", false}};
  for (const auto& c : cases) {
    const std::string type = std::to_string(c.type);
    // The life is opened after the proposal's fields, so the date of birth it takes over is
    // already set.
    const std::string script = proposal + (c.type == 11 ? "[life 1]\n" : "") + "rules\n";
    const Result en = An("new --type " + type + " " + Script("en" + type + ".anq", script));
    ASSERT_EQ(en.status, 0) << Err();
    // Born on 1930-01-01, the annuitant is 96 at the payment date of 2026-06-01, above the limit
    // of 90. The message writes the date without leading zeros.
    EXPECT_NE(en.out.find("rule.14099=2\nmessage.14099=Prime Age at Premium Payment Date 6/1/2026 must be between 1 and "
                          "90 inclusive. Please contact Tallmere.\n"),
              std::string::npos)
        << en.out;
    // The premium of 0 lies below each product's lower limit, so one script fails this rule for
    // all four.
    EXPECT_NE(en.out.find(std::string("rule.14008=2\nmessage.14008=Premium Amount must be between ") + c.premium +
                          " inclusive. Please contact Tallmere.\n"),
              std::string::npos)
        << en.out;
    // Compares "was it found" with the table's flag, so the line is required for three products
    // and forbidden for the fourth.
    EXPECT_EQ(en.out.find("rule.14144=2\nmessage.14144=February 29th is invalid.\n") != std::string::npos, c.leapDay)
        << en.out;
    // French: the same rules and statuses, their messages from the French texts under the same numbers.
    const Result fr = An("new --type " + type + " --language 1 " + Script("fr" + type + ".anq", script));
    ASSERT_EQ(fr.status, 0) << Err();
    // Reduces an output to its rule lines, leaving out the messages, which is the part that must
    // not depend on the language.
    auto statuses = [](const std::string& out) {
      std::string lines;
      // The first hit is the "r" of "rule."; later hits are the line break before it, which the
      // body skips by adding 1. Searching for "\nrule." from at + 1 finds the next line and cannot
      // return the same one. Later entries keep their closing line break, which does not matter
      // since both outputs are cut in the same way.
      for (size_t at = out.find("rule."); at != std::string::npos; at = out.find("\nrule.", at + 1))
        lines += out.substr(at + (out[at] == '\n'), out.find('\n', at + 1) - at) + ";";
      return lines;
    };
    EXPECT_EQ(statuses(fr.out), statuses(en.out));
    // The date inside the message keeps its month-first form in French too.
    EXPECT_NE(fr.out.find("6/1/2026"), std::string::npos) << fr.out;
    EXPECT_NE(fr.out.find("Tallmere."), std::string::npos);
    EXPECT_EQ(fr.out.find("Please contact"), std::string::npos) << fr.out;
    EXPECT_EQ(fr.out.find("Premium Amount"), std::string::npos) << fr.out;
  }
}

TEST_F(ANFamily, ListRowsInTheUsersLanguage) {
  // One script draws the same rows in different states: first with an empty last name, then with
  // both names, then with 13486 at 2 and at 1. The order of the expected lines follows it exactly.
  const std::string nine =
      "[proposal]\n13114 = \"\"\n13118 = 1\n13013 = nodate\n13016 = 1500.5\n13014 = 0\n13015 = 7\n"
      "rowtext life 1\nrowtext premium 1\n"
      "[lumpsum 1]\n13290 = 2\n13047 = 2030-01-15\n13048 = 2\n13049 = 100\nrowtext lumpsum 1\n"
      "[proposal]\n13116 = \"Marc\"\n13114 = \"Tremblay\"\nrowtext life 1\n"
      // A failing rule draws the row red, a warning yellow.
      "13486 = 2\nrowtext life 1\n13486 = 1\nrowtext life 1\n";
  // The user setting Language of VOSK.INI: 1 French, 2 (like any other value) English.
  auto language = [this](int value) {
    // Changes the fixture's settings file in place, keeping the paths it holds.
    const std::string ini = path_ + "/windows/vosk.ini";
    std::ifstream in(ini);
    // The whole file is in memory before it is opened for writing below, which empties it.
    std::string text((std::istreambuf_iterator<char>(in)), {});
    const size_t at = text.find("[V34.00]\n");
    // An ASSERT in a lambda leaves only the lambda: the test would go on with unchanged settings,
    // and the texts compared later would fail as well.
    ASSERT_NE(at, std::string::npos);
    // "[V34.00]" and its line break are 9 characters, so the new line becomes the first of its
    // section. The second call puts its line above the one from the first call, and the French
    // texts appear because the upper of the two entries counts.
    text.insert(at + 9, "Language=" + std::to_string(value) + "\n");
    std::ofstream(ini) << text;
  };
  language(2);
  // No --language here: the texts of the rows are to follow the user's setting alone.
  const Result en = An("new --type 9 " + Script("nine.anq", nine));
  ASSERT_EQ(en.status, 0) << Err();
  // Amounts get a currency sign, thousands separators and two decimals, so 1500.5 becomes
  // $1,500.50. The lump sum's amount of 100 is not shown, because with 13048 at 2 the row says
  // "Solve For" in its place.
  EXPECT_EQ(en.out,
            "rowtext.life.1= \tAnnuitant\t \t \nrowcolour.life.1=0\n"
            "rowtext.premium.1=$1,500.50\t$0.00\t7\nrowcolour.premium.1=0\n"
            "rowtext.lumpsum.1=Certain\t01/15/2030\tSolve For\nrowcolour.lumpsum.1=0\n"
            "rowtext.life.1=Marc\t \t \tTremblay\t \nrowcolour.life.1=0\n"
            // The blanks around the colour are the template's own texts.
            "rowtext.life.1= \t \tMarc\t \t \tTremblay\t \nrowcolour.life.1=255\n"
            "rowtext.life.1= \tMarc\t \t \tTremblay\t \nrowcolour.life.1=16711680\n");
  language(1);
  const Result fr = An("new --type 9 " + Script("nine.anq", nine));
  ASSERT_EQ(fr.status, 0) << Err();
  // Only the life and premium rows are compared, up to the first lump sum. In French the dollar
  // sign follows the amount in a column of its own.
  EXPECT_EQ(fr.out.substr(0, fr.out.find("rowtext.lumpsum")),
            "rowtext.life.1= \tRenti\xe8re\t \t \nrowcolour.life.1=0\n"
            "rowtext.premium.1= \t1,500.50\t $\t \t0.00\t $\t7\nrowcolour.premium.1=0\n");
}

TEST_F(ANFamily, ExportWritesTheSavedProposal) {
  const std::string file = path_ + "/quote.xml";
  // Export works on a saved proposal: without a save line before it the run ends with an error.
  EXPECT_NE(An("new --type 9 " + Script("unsaved.anq", "export " + file + "\n")).status, 0);
  const Result r = An("new --type 9 " + Script("export.anq", "[proposal]\n13114 = \"Tremblay\"\nsave Exported\nexport " +
                                                               file + "\n"));
  ASSERT_EQ(r.status, 0) << Err();
  EXPECT_NE(r.out.find("exported=" + file + "\n"), std::string::npos) << r.out;
  std::ifstream in(file);
  // Reads the file unchanged into one string; the checks below look for single tags and so do not
  // depend on the order of the records.
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  // The list entry and the annuity record, their texts in base 64 ("Exported").
  EXPECT_NE(text.find("<SHPROPKS>"), std::string::npos) << text.substr(0, 400);
  EXPECT_NE(text.find("<ANPROP>"), std::string::npos) << text.substr(0, 400);
  EXPECT_NE(text.find("<PROPNAME>RXhwb3J0ZWQ=</PROPNAME>"), std::string::npos) << text.substr(0, 400);
}

TEST_F(ANFamily, ValidateWithoutSymbolsListsTheFailingFields) {
  // A bare validate checks all fields but lists only those that fail, unlike validate with named
  // fields, which also prints a line for a field that passes. 13373 is empty and fails; 13374 is
  // filled and must not be mentioned.
  const Result failing = An("new --type 9 " + Script("all.anq", "[proposal]\n13373 = \"\"\n13374 = \"Roy\"\n13378 = \"000\"\nvalidate\n"));
  EXPECT_EQ(failing.status, 4) << Err();
  EXPECT_NE(failing.out.find("valid.13373=-6\nmessage.13373=SH0021 Required field.\n"), std::string::npos) << failing.out;
  EXPECT_EQ(failing.out.find("valid.13374="), std::string::npos) << failing.out;
  // The same fields with 13373 filled in. The status drops from 4 to 0, so the empty field was the
  // only cause of the failure.
  const Result passing = An("new --type 9 " + Script("ok.anq", "[proposal]\n13373 = \"Ann\"\n13374 = \"Roy\"\n13378 = \"000\"\nvalidate\n"));
  EXPECT_EQ(passing.status, 0) << passing.out;
  EXPECT_EQ(passing.out.find("message."), std::string::npos) << passing.out;
}

TEST_F(ANFamily, AStructuredSettlementsIncomeRowsShowTheirOwnRefundOrGuarantee) {
  const Result r = An("new --type 11 " + Script("rows.anq",
      "[life 1]\n[income 1.1]\n13019 = 2027-01-01\n13023 = 1\n13215 = 1\n[income 1.2]\n13019 = 2027-01-01\n"
      "13023 = 1\n13216 = 1\n[income 1.3]\n13019 = 2027-01-01\n13023 = 1\n13038 = 10\nrowtext ssincome 1.1\nrowtext ssincome 1.2\nrowtext ssincome 1.3\n"
      "print income.1.1.13215 income.1.2.13215 income.1.2.13216\n"));
  ASSERT_EQ(r.status, 0) << Err() << r.out;
  // The columns shared by the three incomes. The script enters no amount, so $500.00 is the
  // default of a new income.
  const std::string row = " \tSL\t01/01/2027\t$500.00\t \t \t";
  // The incomes differ in one field each: 13215 gives "IR", 13216 gives "LCR", and 13038 = 10
  // gives the columns 10 and 0. The printed fields at the end show that the setting of income 1.1
  // did not pass to income 1.2.
  EXPECT_EQ(r.out, "rowtext.ssincome.1.1=" + row + "IR\tLevel\tNo red.\t \nrowcolour.ssincome.1.1=0\n"
                   "rowtext.ssincome.1.2=" + row + "LCR\tLevel\tNo red.\t \nrowcolour.ssincome.1.2=0\n"
                   "rowtext.ssincome.1.3=" + row + "10\t0\tLevel\tNo red.\t \nrowcolour.ssincome.1.3=0\n"
                   "income.1.1.13215=1\nincome.1.2.13215=0\nincome.1.2.13216=1\n");
}

TEST_F(ANFamily, RulesColourEachLifesRowsOfAStructuredSettlement) {
  // The three lump sums differ only in amount, 1000 or 0. 13048 is 0 in each, not the 2 with which
  // a row shows "Solve For", so the amount itself is subject to the rule.
  const Result r = An("new --type 11 " + Script("ss.anq",
      "[life 1]\n[lumpsum 1.1]\n13048 = 0\n13049 = 1000\n[lumpsum 1.2]\n13048 = 0\n13049 = 0\n"
      "[life 2]\n[lumpsum 2.1]\n13048 = 0\n13049 = 0\nrules\n"));
  ASSERT_EQ(r.status, 0) << Err() << r.out;
  // The last two numbers of a status line are the life and the row. The 1000 passes with 0; the
  // two empty amounts get 2, each under its own life, although one is a second row and the other a
  // first.
  EXPECT_NE(r.out.find("status.3.1.1=0\nstatus.3.1.2=2\nstatus.3.2.1=2\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("message.14024.1=Lump Sum Amount must be greater than $0.00.\n"), std::string::npos) << r.out;
}

TEST_F(ANFamily, AnExportedProposalImportsAsANewOne) {
  const std::string file = path_ + "/round.xml";
  // A premium with a fraction is used so that a loss of decimals on the way through the file would
  // show.
  const Result made = An("new --type 9 " + Script("made.anq", "[proposal]\n13114 = \"Tremblay\"\n13016 = 54321.5\n"
                                                              "save Round\nexport " + file + "\n"));
  ASSERT_EQ(made.status, 0) << Err();
  const Result back = An("import " + file + " --type 9 " + Script("back.anq", "print 1196 1197 13114 13016\n"));
  ASSERT_EQ(back.status, 0) << Err();
  // The name given to save comes back as 1196, so the list entry is imported together with the
  // annuity's fields.
  EXPECT_EQ(back.out, "1196=Round\n1197=9\n13114=Tremblay\n13016=54321.5\n");
  // Import needs the product to be named: the same file without --type ends in an error.
  EXPECT_NE(An("import " + file + " " + Script("none.anq", "print 1196\n")).status, 0);
  // A file that breaks off after two opening tags has to be refused, not imported as an empty
  // proposal.
  std::ofstream(path_ + "/bad.xml") << "<Plenora><SHPROPKS>";
  EXPECT_NE(An("import " + path_ + "/bad.xml --type 9 " + Script("bad.anq", "print 1196\n")).status, 0);
}

}  // namespace

TEST_F(ANFamily, TheSheetIsFilledInTabByTabAndGrabbed) {
  // A person's pass through the sheet: the first tab's date of birth and premium typed, "Prescribed" clicked, the
  // policy tab looked at and grabbed, the annuitant's last name typed on the names tab, OK; the proposal holds
  // what was typed.
  const char* birth = "05/01/1958";  // one order, month first, in both languages
  const char* captions[] = {"caption=Non-Registered Annuity\n", "caption=Rente non enregistr\xE9" "e\n"};
  // The script is the same for both languages, which shows that typed dates and amounts are read
  // alike and that only the caption changes.
  for (int language : {0, 1}) {
    // One picture for each language, so the second run cannot pass on the file left by the first.
    const std::string png = path_ + "/sheet" + std::to_string(language) + ".png";
    // The last name is typed on one tab and OK is pressed on another, so values have to survive a
    // change of tab before they reach the proposal. The print lines come after ok for the same
    // reason: until then the sheet has not handed over its values.
    const std::string lines = std::string("sheet\ntab 0\nset 13120 ") + birth +
                              "\nset 13016 150000\nclick 13140\nshow 13029\ntab 1\ncaption\ngrab " + png +
                              "\ntab 2\nset 13114 Tremblay\ntab 0\nok\nprint 13120 13016 13140 13114\n";
    const Result r = An("new --type 9 --language " + std::to_string(language) + " " + Script("tabs.anq", lines));
    ASSERT_EQ(r.status, 0) << Err() << r.out;
    // The typed 05/01/1958 is stored as 1 May, and sheet=1 is the answer to OK, where Cancel gives
    // 2. The 2 for 13029 means that the field is hidden once 13140 has been clicked.
    EXPECT_EQ(r.out, std::string("show.13029=2\n") + captions[language] +
                         "sheet=1\n13120=1958-05-01\n13016=150000\n13140=1\n13114=Tremblay\n");
    std::ifstream shot(png, std::ios::binary);
    // Set to zeros, so that a picture that is absent or too short gives a failed comparison and
    // not leftover memory.
    char magic[4] = {};
    shot.read(magic, 4);
    // A PNG file starts with one non-text byte followed by the letters "PNG", hence the offset of
    // 1.
    EXPECT_EQ(std::string(magic + 1, 3), "PNG") << png;
  }
}

// A premium and an annuity amount of 10^12 are typed whole on the annuity page, kept as typed for their range
// rules, not cut to their first digits. The new proposal's income is solved for (its amount box hidden): it is
// entered first.
TEST_F(ANFamily, AnOverLargeAmountIsTypedWhole) {
  for (const char* field : {"13016", "13020"}) {
    const std::string f = field;
    // Only the annuity amount needs this step; the premium's box is visible from the start.
    const std::string entered = f == "13020" ? "set 13021 0\n" : "";
    // Ctrl+A selects the present content so that typing replaces it, and Tab leaves the field,
    // after which its text is read in its formatted form. Going through key presses instead of set
    // also tests the limit on typed length. Cancel closes the page without changing the proposal.
    const Result r = An("new --type 9 " + Script("large.anq", "open GANProposalDialog ANN_Tab1\n" + entered + "click " +
                                                                 f + "\nkey Ctrl+A\ntype 1000000000000\nkey Tab\ntext " +
                                                                 f + "\ncancel\n"));
    ASSERT_EQ(r.status, 0) << Err() << r.out;
    const size_t at = r.out.find("text." + f + "=");
    ASSERT_NE(at, std::string::npos) << r.out;
    // Cuts out the field's own line, so an amount printed elsewhere cannot satisfy the check.
    const std::string shown = r.out.substr(at, r.out.find('\n', at) - at);
    // All 13 digits must be there, in groups of three; signs around the amount are left open.
    EXPECT_NE(shown.find("1,000,000,000,000"), std::string::npos) << shown;
  }
}

TEST_F(ANFamily, ScreenLinesOpenTheSheetHitTheSectionsAndCallThePage) {
  const std::string lines =
      "sheet\ntabs\ncaption\ntab 2\ncancel\n"
      "call view.CanHit 14302\ncall view.Hit 14302\ncall view.WhatIsNextPage rep70.rpt 2\n"
      "open GANProposalDialog ANN_Tab1\ntext 14888\ncall page.UpdateTableNumberFromPremiums\ncancel\n";
  // The ampersand belongs to the caption and marks the letter used as keyboard shortcut.
  const char* tabs[] = {"tab.2=&Policy\t1\n", "tab.2=&Police\t1\n"};
  const char* captions[] = {"caption=Non-Registered Annuity\n", "caption=Rente non enregistr\xE9" "e\n"};
  for (int language : {0, 1}) {
    const Result r = An("new --type 9 --language " + std::to_string(language) + " " + Script("lines.anq", lines));
    ASSERT_EQ(r.status, 0) << Err() << r.out;
    EXPECT_NE(r.out.find(tabs[language]), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("tab.3="), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(captions[language]), std::string::npos) << r.out;
    // Cancel answers 2, and the first call follows directly: operations of the view can be called
    // once the sheet is closed.
    EXPECT_NE(r.out.find("sheet=2\ncall=1\n"), std::string::npos) << r.out;
    // Hitting one section also redraws its neighbour: 14302 gets the checked picture and 14303
    // another.
    EXPECT_NE(r.out.find("redraw.14302=chkbtn.bmp\nredraw.14303=yellbtn.bmp\n"), std::string::npos) << r.out;
    // Hit gives no value and prints "done"; the 31 after it is the answer of WhatIsNextPage.
    EXPECT_NE(r.out.find("call=done\ncall=31\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("GANProposalDialog=2\n"), std::string::npos) << r.out;
  }
  // An operation the family lacks stops the run at its line.
  const Result bad = An("new --type 9 " + Script("bad.anq", "call view.NoSuchThing\n"));
  EXPECT_NE(bad.status, 0);
}

TEST_F(ANFamily, TheListPagesAreUsedAsAPersonUsesThem) {
  // Two lump sums typed against their date order, a blank one refused, OK; the premiums' Cancel keeps the set.
  // Dates typed month first in both languages.
  const char* dates[] = {"03/01/2031", "01/15/2030", "05/01/2026"};
  const char* captions[] = {"caption=Lump Sum Payouts\n", "caption=Versements forfaitaires\n"};
  for (int language : {0, 1}) {
    const std::string lines =
        std::string("open GANLumpSumsDialog\ncaption\n") + "click 13307\nset 13047 " + dates[0] +
        "\nset 13049 2000\nclick 13310\n" + "click 13307\nset 13047 " + dates[1] +
        "\nset 13049 1000\nclick 13310\n" + "click 13307\nclick 13310\nclick 13311\nlines 13312\nok\n" +
        "print count.lumpsums\nopen GANMultPremDialog ANN_MultiplePremiumsDlg\nclick 13307\nset 13013 " +
        dates[2] + "\nset 13016 60000\nclick 13310\ncall page.PremiumTotal\ncancel\nprint count.premiums\n";
    // Each payout is added by clicking 13307, filling the fields and accepting with 13310. The
    // third is accepted with nothing typed, and 13311 then gives it up, so the list can be read
    // and the page closed with ok.
    const Result r = An("new --type 9 --language " + std::to_string(language) + " " + Script("lists.anq", lines));
    ASSERT_EQ(r.status, 0) << Err() << r.out;
    EXPECT_NE(r.out.find(captions[language]), std::string::npos) << r.out;
    // The rows in date order: the earlier payout (1000) first.
    const size_t first = r.out.find("lines.13312.1="), second = r.out.find("lines.13312.2=");
    ASSERT_NE(second, std::string::npos) << r.out;
    // The text between the two keys is the first row. It must hold 01/15/2030, which was typed
    // second, so the order comes from the dates and not from the typing.
    EXPECT_NE(r.out.substr(first, second - first).find(dates[1]), std::string::npos) << r.out;
    // Two and not three: the blank payout did not enter the set.
    EXPECT_NE(r.out.find("count.lumpsums=2\n"), std::string::npos) << r.out;
    // The single premium and the one added; Cancel leaves the set as it was.
    EXPECT_NE(r.out.find("call=160000.00\n"), std::string::npos) << r.out;
    // On the page the total was 160000, the new premium of 60000 and the 100000 a new proposal
    // starts with. The count of 1 after Cancel shows that the page works on a copy of the set.
    EXPECT_NE(r.out.find("count.premiums=1\n"), std::string::npos) << r.out;
  }
}

TEST_F(ANFamily, TheReturnsGridIsEditedAsAPersonWould) {
  // An ultimate rate after ten years, then 150 % typed into the money market (told and made 100 %, the others
  // emptied), the ultimate rate box cleared (its fields hidden again, after year 100), OK.
  const std::string lines =
      "[proposal]\n13075 = 0.6\n13188 = 0.4\nopen GANVariableRatesDialog\ncaption\nset 13997 1\nset 13087 5\n"
      "set 13086 10\nshow 13086 13933\nset 13073 150\nset 13997 0\nshow 13086\nok\n"
      "print 13073 13075 13188 13281 13086 13087\n";
  const char* captions[] = {"caption=Velora Annuity Ziruruvited Returns\n", "caption=Rendements projet\xe9s de la rente Velora\n"};
  for (int language : {0, 1}) {
    const Result r = An("new --type 9 --language " + std::to_string(language) + " " + Script("grid.anq", lines));
    ASSERT_EQ(r.status, 0) << Err() << r.out;
    // Percentages are typed as whole numbers and stored as fractions, so 150 cut to 100 % is
    // stored as 1. A show value of 0 means visible and 2 hidden, which follows the ultimate rate
    // box being set and cleared. Clearing it also discards the typed 10 years and 5 %: 13086 goes
    // to 100 and 13087 to 0.045.
    EXPECT_EQ(r.out, std::string(captions[language]) +
                         "show.13086=0\nshow.13933=2\nshow.13086=2\nGANVariableRatesDialog=1\n13073=1\n13075=0\n"
                         "13188=0\n13281=1\n13086=100\n13087=0.044999999999999998\n");
  }
}

TEST_F(ANFamily, AStructuredSettlementOfTwoLivesIsMadeOnItsScreen) {
  const char* dates[] = {"02/01/2027", "06/01/2030"};  // month first in both languages
  for (int language : {0, 1}) {
    std::string lines = "[proposal]\n13120 = 1962-03-01\nopen GSSExpressDialog\nset 13016 300000\n";
    // Both lives go through the same clicks and differ only in last name, so the names in the page
    // titles tell whose income is meant.
    for (const char* name : {"Roy", "Lee"}) {
      // Each life's own date of birth typed (a new life starts without one).
      lines += std::string("show 13300\nset 13114 ") + name + "\nset 13116 Ada\nset 13120 03/01/1962\nclick 13300\n";
      // 14807 opens an income and 14806 a lump sum; both are accepted with 14812, which has to
      // come before the next one is opened.
      lines += std::string("click 14807\ncaption\nset 13019 ") + dates[0] +
               "\nset 13020 1500\nclick 14812\n";
      lines += std::string("click 14806\nset 13047 ") + dates[1] + "\nset 13049 40000\nclick 14812\n";
      // Finishes this life, so that the next pass of the loop starts a new one instead of changing
      // the same life.
      lines += "click 13297\n";
    }
    // Both lives' incomes and lump sums calculated, and the quotation built.
    lines += "click 13301\nlines 13296\nok\nprint count.lives 13016\ncalculate\npdf 172 " + path_ + "/ss.pdf\n";
    const Result r = An("new --type 11 --language " + std::to_string(language) + " " + Script("ss.anq", lines));
    ASSERT_EQ(r.status, 0) << Err() << r.out;
    EXPECT_NE(r.out.find("\ncalculated=1\npdf=1\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("lines.13296.2="), std::string::npos) << r.out;
    // The premium typed on the screen before the lives were entered is still whole and was not
    // divided between them.
    EXPECT_NE(r.out.find("count.lives=2\n13016=300000\n"), std::string::npos) << r.out;
    // Each life's first income page is numbered 1 and names its life.
    EXPECT_NE(r.out.find(" #1 - Ada Roy\n"), std::string::npos) << r.out;
    // The second life also starts at #1, so the numbering begins again for each life.
    EXPECT_NE(r.out.find(" #1 - Ada Lee\n"), std::string::npos) << r.out;
  }
}

// The express page's sex buttons stand for the annuitant's sex: a stored man shows M, and F or M clicked gives the
// annuitant that sex.
TEST_F(ANFamily, TheSexButtonsShowAndSetTheAnnuitantsSex) {
  // The first proposal saved in a new installation gets id 0, which is what the next run opens.
  // The -e line is carried out after the script file, when the fields are already set.
  ASSERT_EQ(An("new --type 9 " + Script("man.anq", "[proposal]\n13120 = 1960-05-01\n13118 = 2\n") + " -e 'save Man'").status, 0);
  // Each button is clicked while the other is in effect, so both clicks must change 13118. The
  // sheet stays open between the lines, and the field already has its new value before any OK.
  const Result r = An("open 0 -e sheet -e 'print 13118 13292 13293' -e 'click 13292' -e 'print 13118' "
                      "-e 'click 13293' -e 'print 13118' -e cancel");
  ASSERT_EQ(r.status, 0) << r.out;
  // Read in order: the stored 2 with 13292 off and 13293 on, then 1 after the click on 13292, and
  // 2 again after 13293.
  EXPECT_NE(r.out.find("13118=2\n13292=0\n13293=1\n13118=1\n13118=2\n"), std::string::npos) << r.out;
}
