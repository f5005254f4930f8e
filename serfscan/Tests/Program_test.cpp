/*
 * Tests the command line and whole runs of the program. The CommandLine tests call ParseOptions
 * alone. Most Program tests write a dump and a description, start the built program through
 * RunSerfscan, and then compare its exit code, its progress texts and the report file. One test
 * calls RunProgram inside the test process instead, and the last one reads the sample descriptions
 * as plain text to see that the golden reports cover the keywords.
 */
#include <fcntl.h>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

#include "ProgramRun.h"
#include "SerfTest.h"

// POSIX leaves it to the program to declare this variable, and RunSerfscan copies the environment
// from it.
extern char** environ;

using namespace serf;
using serf::test::ReadFile;
using serf::test::SerfTest;
using serf::test::WriteFile;

namespace {

// exitCode stays -1 when the program could not be started or did not end by a normal exit, so it
// cannot be mistaken for the expected 1.
struct Result {
  int exitCode = -1;
  std::string out;
};

// Runs the built program with the arguments, the Windows folder given, standard output to a file.
Result RunSerfscan(const std::vector<std::string>& args, const std::string& windows, const std::string& outFile) {
  // The given folder goes in first and an inherited PLENORA_WINDIR is skipped below, so the child
  // sees one value whatever the shell had set. The 15 is the length of "PLENORA_WINDIR=" with its
  // equals sign, so a longer variable name that begins the same way is still passed on.
  std::vector<std::string> env = {"PLENORA_WINDIR=" + windows};
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "PLENORA_WINDIR=", 15) != 0) env.emplace_back(*e);
  // argv and envp hold bare pointers into args and env, which must therefore outlive the spawn
  // call. The casts are needed because posix_spawn takes pointers to non-const characters.
  std::vector<char*> argv{const_cast<char*>(SERFSCAN_PROGRAM)}, envp;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // The pointers are taken after env has its final size; a later push_back could move the strings
  // and leave them dangling.
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Descriptor 1 of the child is opened on the file. O_TRUNC matters because tests reuse the same
  // stdout.txt for several runs. Standard error is not redirected.
  posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid;
  Result r;
  if (posix_spawn(&pid, SERFSCAN_PROGRAM, &actions, nullptr, argv.data(), envp.data()) == 0) {
    int status = 0;
    // Waiting comes before the file is read, so the output is complete and no child is left
    // behind.
    waitpid(pid, &status, 0);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  r.out = ReadFile(outFile);
  return r;
}

const char* kBanner = "\nserfscan Launching.....\nStart Analyzing.....\n";

}  // namespace

// The third order leaves -t out, which must not disturb the other four values. value_or turns a
// missing option into a failed comparison instead of a read of an empty optional.
TEST(CommandLine, OptionsInAnyOrder) {
  std::vector<std::vector<std::string>> orders = {
      {"-cCase", "-ia.srf", "-ob.txt", "-dc.ini", "-tOff"},
      {"-dc.ini", "-tOff", "-ob.txt", "-cCase", "-ia.srf"},
      {"-ob.txt", "-ia.srf", "-dc.ini", "-cCase"},
  };
  for (const auto& args : orders) {
    Options o = ParseOptions(args);
    EXPECT_EQ(o.dump.value_or("?"), "a.srf");
    EXPECT_EQ(o.report.value_or("?"), "b.txt");
    EXPECT_EQ(o.description.value_or("?"), "c.ini");
    EXPECT_EQ(o.caseText.value_or("?"), "Case");
  }
}

// Arguments that start no option are joined to the value before them with one blank, so "-cJohn"
// and "Smith" give "John Smith". A bare "-t" is present with an empty value, which differs from an
// option not given.
TEST(CommandLine, AValueOverSeveralArguments) {
  Options o = ParseOptions({"-cJohn", "Smith", "-iC:\\My", "Data\\LUMIVEST.SRF", "-oout.txt", "-dd.ini", "-t"});
  EXPECT_EQ(*o.caseText, "John Smith");
  EXPECT_EQ(*o.dump, "C:\\My Data\\LUMIVEST.SRF");
  EXPECT_EQ(*o.t, "");
}

TEST(CommandLine, OptionLettersInsideAValueStayThere) {
  // A path holding "-o" or "-d" does not start another option; only an argument that begins with one does.
  Options o = ParseOptions({"-i/data/x-old-data.srf", "-o/tmp/my-doc.txt", "-d/run/ULDICT.Ini"});
  EXPECT_EQ(*o.dump, "/data/x-old-data.srf");
  EXPECT_EQ(*o.report, "/tmp/my-doc.txt");
  EXPECT_EQ(*o.description, "/run/ULDICT.Ini");
  EXPECT_FALSE(o.caseText);
}

// "stray" has no option to belong to and is dropped. The repeated -i is ignored together with the
// words after it, so "more" is not added to "first".
TEST(CommandLine, WordsBeforeTheFirstOptionRepeatsAndUpperCase) {
  Options o = ParseOptions({"stray", "-ifirst", "-isecond", "more", "-Iupper", "-x"});
  EXPECT_EQ(*o.dump, "first");  // the first value is kept
  EXPECT_FALSE(o.report);
  o = ParseOptions({"-ia", "-Ib"});  // options are case-sensitive: "-Ib" continues the value
  EXPECT_EQ(*o.dump, "a -Ib");
}

// The sizes count the value without its two option characters: 600 for the path and 300 for the
// case text.
TEST(CommandLine, LongValuesAreNotCut) {
  std::string longPath(600, 'p');
  Options o = ParseOptions({"-i" + longPath, "-c" + std::string(300, 'c')});
  EXPECT_EQ(o.dump->size(), 600u);
  EXPECT_EQ(o.caseText->size(), 300u);
}

class Program : public SerfTest {
 protected:
  std::string Windows() { return SERF_SAMPLE_WINDOWS; }
};

// A complete run ends with exit code 1, not 0, and so do the failing runs below, so the texts and
// the report have to tell them apart. PLAN.X.A reads the A of PLAN 1, and PARAM_CASE gives the
// text of -c. The -t value changes nothing: the outcome is the same with "Off", with another word
// and without the option.
TEST_F(Program, AWholeRunWithItsProgressTexts) {
  WriteFile(Path("d.srf"), "BEGIN PLAN 1\r\n  A = 5\r\nEND PLAN\r\n");
  WriteFile(Path("d.ini"), "[ETAT]\r\nLINE1=S\r\n[S]\r\nLINE1=[%s] [%s]|PLAN.X.A|PARAM_CASE\r\n");
  // The list type is spelled out because it cannot be deduced from string literals mixed with
  // nullptr, which stands for the run without -t.
  for (const char* t : std::initializer_list<const char*>{"-tOff", "-tanything", nullptr}) {
    std::vector<std::string> args = {"-cMy Case", "-i" + Path("d.srf"), "-o" + Path("r.txt"), "-d" + Path("d.ini")};
    if (t) args.push_back(t);
    Result r = RunSerfscan(args, Windows(), Path("stdout.txt"));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, std::string(kBanner) + "File " + Path("r.txt") + " generation.....\nEnd Processing.....\n");
    EXPECT_EQ(ReadFile(Path("r.txt")), "[5] [My Case]\r\n");
  }
}

// With no -d the program goes from the banner straight to the end text: no "File" line is printed
// and no report is created. A run without arguments prints the same.
TEST_F(Program, WithoutADescriptionNothingIsRead) {
  WriteFile(Path("d.srf"), "BEGIN PLAN 1\nA = 5\n");
  Result r = RunSerfscan({"-i" + Path("d.srf"), "-o" + Path("r.txt")}, Windows(), Path("stdout.txt"));
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, std::string(kBanner) + "End Processing.....\n");
  EXPECT_FALSE(std::filesystem::exists(Path("r.txt")));
  r = RunSerfscan({}, Windows(), Path("stdout.txt"));
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, std::string(kBanner) + "End Processing.....\n");
}

// The "File" line is printed before the dump is tried, and the error text names both paths. The
// description does not exist here either, but the next test shows that a missing description alone
// still produces a report file.
TEST_F(Program, ADumpThatCannotBeRead) {
  Result r = RunSerfscan({"-i" + Path("none.srf"), "-o" + Path("r.txt"), "-d" + Path("d.ini")}, Windows(),
                         Path("stdout.txt"));
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, std::string(kBanner) + "File " + Path("r.txt") + " generation.....\nError " + Path("none.srf") +
                       " or " + Path("d.ini") + " unknown .....\nEnd Processing.....\n");
  EXPECT_FALSE(std::filesystem::exists(Path("r.txt")));
}

TEST_F(Program, AMissingDescriptionLeavesAnEmptyReport) {
  WriteFile(Path("d.srf"), "A = 1\n");
  // Old content is put in place first so that an empty file afterwards proves the report was
  // created anew, not left alone.
  WriteFile(Path("r.txt"), "old report");
  Result r = RunSerfscan({"-i" + Path("d.srf"), "-o" + Path("r.txt"), "-d" + Path("none.ini")}, Windows(),
                         Path("stdout.txt"));
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(ReadFile(Path("r.txt")), "");
}

// The same dump is run twice with different Windows folders, so the date order alone changes the
// age. The age goes to the nearest birthday: March 1st is 37 days before the 40th birthday, which
// already counts as 40.
TEST_F(Program, DatesAreReadInTheRegionalShortDateForm) {
  // The sample installation writes month first (M/d/yyyy); a Windows folder without the setting means dd/mm/yyyy.
  WriteFile(Path("d.srf"), "BEGIN PLAN 1\nS = 03/01/2020\nB = 04/07/1980\n");
  WriteFile(Path("d.ini"), "[ETAT]\nLINE1=S\n[S]\nLINE1=%s|FINDAGE(PLAN.1.S,PLAN.1.B)\n");
  std::vector<std::string> args = {"-i" + Path("d.srf"), "-o" + Path("r.txt"), "-d" + Path("d.ini")};
  RunSerfscan(args, Windows(), Path("stdout.txt"));
  EXPECT_EQ(ReadFile(Path("r.txt")), "40\r\n");  // March 1st 2020, born April 7th 1980
  // The folder exists but is empty, so the setting is missing and the day-first default applies.
  std::filesystem::create_directories(Path("win"));
  RunSerfscan(args, Path("win"), Path("stdout.txt"));
  EXPECT_EQ(ReadFile(Path("r.txt")), "39\r\n");  // 3 January 2020, born 4 July 1980: 183 days short
}

// The sample dumps, written by the keyword store over the sample bank, through the sample descriptions.
TEST_F(Program, GoldenReportsOfTheSampleDumps) {
  struct Case {
    const char *dump, *description, *caseName, *golden;
  } cases[] = {{"ULINPUT.SRF", "ULDICT.Ini", "Daniel Roy", "ULINPUT.txt"},
               {"LFINPUT.SRF", "LifeDICT.Ini", "Martine Gagnon", "LFINPUT.txt"}};
  for (const Case& c : cases) {
    std::string sample = SERF_SAMPLE;
    // The case name holds a blank and still arrives as one argument, since no shell splits it. The
    // reports are compared whole, so a changed line end also fails.
    Result r = RunSerfscan({std::string("-c") + c.caseName, "-i" + sample + "/data/" + c.dump, "-o" + Path("r.txt"),
                            "-d" + sample + "/run/" + c.description, "-tOff"},
                           Windows(), Path("stdout.txt"));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(ReadFile(Path("r.txt")), ReadFile(std::string(PLN_TEST_FIXTURES) + "/" + c.golden)) << c.dump;
  }
}

TEST_F(Program, AnInProcessRunWritesTheReport) {
  WriteFile(Path("d.srf"), "A = 1\n");
  WriteFile(Path("d.ini"), "[ETAT]\nLINE1=S\n[S]\nLINE1=x\n");
  Options o;
  o.dump = Path("d.srf");
  o.report = Path("r.txt");
  o.description = Path("d.ini");
  // RunProgram takes the stream for its progress texts; a temporary file keeps them out of the
  // test output and vanishes when closed.
  std::FILE* out = std::tmpfile();
  // The returned value is the same 1 that the process tests see as exit code.
  EXPECT_EQ(RunProgram(o, out), 1);
  std::fclose(out);
  EXPECT_EQ(ReadFile(Path("r.txt")), "x\r\n");
}

// Between them the two sample descriptions use every formula keyword of the dispatcher and every finder's
// DEFAULT key, so that the golden reports above walk the whole vocabulary.
TEST_F(Program, TheSampleDescriptionsUseEveryKeyword) {
  // The two texts are joined, so a keyword may occur in either description.
  std::string descriptions = ReadFile(std::string(SERF_SAMPLE) + "/run/ULDICT.Ini") +
                             ReadFile(std::string(SERF_SAMPLE) + "/run/LifeDICT.Ini");
  const char* keywords[] = {
      "SetDecimal(", "SetDecimalEx(", "ROPSurrender(", "RIDERJOINTTYPE(", "ROPONCITYPE(", "ULSmokingStatusAt18(",
      "SmokingStatus(", "EVAL(", "IF(", "IFRetNoDec(", "FindClient(", "FINDTYPELIFE(", "FINDCITYPELIFE(",
      "FINDTEMP1(", "FINDEXTRADUR(", "FINDSERIES(", "FINDRISK(", "FINDCLASS(", "FINDOPTION(", "FINDBASEPLAN(",
      "FINDCAFOPT(", "FINDSOLVECAF(", "FINDCAFDA(", "FINDCAFDP(", "FINDYEARCAFW(", "FINDCAFWDUR(", "FINDINT(",
      "FindT20(", "FindT10(", "FindT65(", "FindCI10_A(", "FindCI65_A(", "FindCI75A_A(", "FindCI75B_A(",
      "FindCI100_A(", "FindCI10_B(", "FindCI65_B(", "FindCI75A_B(", "FindCI75B_B(", "FindCI100_B(", "FindCI10_C(",
      "FindCI65_C(", "FindCI75A_C(", "FindCI75B_C(", "FindCI100_C(", "FindCICh(", "FindULCICh(", "FindCIMult(",
      "FindULCIMult(", "FindCP(", "FindCEP(", "FindWP(", "FindADB(", "FindGIB(", "FindSIB65(", "FindSIB70(",
      "FindSIB65r(", "FindSIB70r(", "FINDMULTIPLIER(", "FindMulti(", "GetPersonValue(", "FindPayor(", "FindChild(",
      "->", "|&", "DIFFDATE(", "|PARAM_CASE", "|NULL", "APPLY(", "FINDDUR(", "ENUM(", "FINDTYPE(", "FINDAGE(",
      "FINDPERM(", "FINDWDD(", "FIND1PERM(", "FindPersUL(", "FINDPERS(", "FINDPERMPERC(", "FINDJOINTINDIV(",
      "AnalyseVector(", "FINDDBO(", "FINDINDEX(", "FINDDOREDATING(", "FINDWANT08INC(", "FINDSIDECR(",
      "FINDSILIMIT(", "FINDCOIOPT(", "FINDJLTDPMT(", "FINDLIFEEXP(", "FINDFVASSIGN(", "FINDSP(",
      "DEFAULTCLI=", "DEFAULTT20=", "DEFAULTT10=", "DEFAULTT65=", "DEFAULTCI10_A=", "DEFAULTCI100_C=",
      "DEFAULTCICH1=", "DEFAULTCICH2=", "DEFAULTCIMULT=", "DEFAULTCP=", "DEFAULTCEP=", "DEFAULTWP=",
      "DEFAULTADB=", "DEFAULTGIB=", "DEFAULTSIB=", "DEFAULTSIBr=", "DEFAULTMULTI=", "DEFAULTPAY=", "DEFAULTCHI=",
  };
  // The search is a plain, case-sensitive substring search. The closing "(" or "=" in a keyword
  // keeps a longer name from standing in for a shorter one, as FindSIB65r( would for FindSIB65.
  for (const char* k : keywords) EXPECT_NE(descriptions.find(k), std::string::npos) << k;
  // The comma does the same for the vector kinds: "(LOAN," is not found inside "(LOAN_REPAY,".
  for (const char* kind : {"(INC,", "(PRM,", "(PVX,", "(FUND,", "(LOAN,", "(LOAN_REPAY,"})
    EXPECT_NE(descriptions.find(std::string("AnalyseVector") + kind), std::string::npos) << kind;
}
