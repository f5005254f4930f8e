// propctl's quote lines over annuity proposals: each fixture proposal's AQI text equal, byte for byte, to the text
// the independent model of the layout gives (quotelink/Tests/model); fields read back, the MAC, the record access.
#include "PropctlFixture.h"
#include "win32.h"

namespace {

using propctltest::Propctl;
using propctltest::Result;

// Each test writes a script, runs propctl on it as a child process through Run and judges the exit
// status and printed text. The two environment variables are set by env for that child alone, so
// the test's own process keeps its clock.
class ANQuote : public Propctl {
 protected:
  Result An(const std::string& arguments) {
    // The clock stands at the model's instant: the time stamp is compared with the rest.
    return Run(std::string("env PLENORA_TODAY=2026-03-10T09:30:00 PLENORA_CLOCK=standing ") + PLN_PROPCTL,
               "--family annuity " + arguments);
  }
  static std::string Fixture(const std::string& name) { return pln::test::ReadFile(std::string(PLN_AQI_FIXTURES) + "/" + name); }
  // Reads the number straight after the key. The offset 10 is the length of "product": with its
  // two quotes and colon, so the JSON must have no space before the colon; a space after it is
  // harmless, since stoi skips leading blanks and stops at the first character that is not a
  // digit.
  static int Product(const std::string& name) {
    const std::string json = Fixture(name + ".json");
    return std::stoi(json.substr(json.find("\"product\":") + 10));
  }
  // The fixture's script run with a quote aqi line; the text written.
  std::string Built(const std::string& name, const std::string& script, int product) {
    // The quote line is appended directly, so the script passed in must end with a newline. It
    // comes last so that the text reflects whatever the script set before it.
    const std::string lines = script + "quote aqi " + path_ + "/" + name + ".txt\n";
    const Result r = An("new --type " + std::to_string(product) + " " + Script(name + ".anq", lines));
    EXPECT_EQ(r.status, 0) << Err();
    // The same length is expected whatever the fixture, so a field written too wide or too narrow
    // shows here as well as in the byte comparison.
    EXPECT_NE(r.out.find("aqi.length=14671\n"), std::string::npos) << r.out;
    return pln::test::ReadFile(path_ + "/" + name + ".txt");
  }
};

// File stems: each name needs a .json, .anq and .aqi file in the fixture folder, the .json being
// the model's input and the other two its kept results.
const char* const kFixtures[] = {"one_life", "joint", "settlement", "six_premiums"};

TEST_F(ANQuote, EachFixtureGivesTheModelsTextByteForByte) {
  for (const std::string name : kFixtures) {
    // The model run again gives the kept script and golden text (so neither drifts from it).
    const std::string script = path_ + "/model.anq", golden = path_ + "/model.aqi";
    const std::string command = std::string(PLN_PYTHON) + " " + PLN_AQI_MODEL + " " + PLN_AQI_FIXTURES + "/" + name +
                                ".json " + PLN_SAMPLE_SOURCE + "/src/ANCTL.CTL " + script + " " + golden;
    // An assertion rather than an expectation, because script and golden are the same two paths on
    // each pass: after a failed model run the comparisons below could read the previous fixture's
    // files.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_EQ(pln::test::ReadFile(script), Fixture(name + ".anq")) << name;
    EXPECT_EQ(pln::test::ReadFile(golden), Fixture(name + ".aqi")) << name;
    // Compared with the kept golden text, which the line above has just matched to the model's
    // fresh one, so equality here ties propctl to the model too.
    EXPECT_EQ(Built(name, Fixture(name + ".anq"), Product(name)), Fixture(name + ".aqi")) << name;
  }
}

TEST_F(ANQuote, ATimeStampOneSecondOffIsNotTheGoldenText) {
  // The golden text with its time stamp's seconds changed: the whole comparison sees it.
  std::string golden = Fixture("one_life.aqi");
  // The clock's 2026-03-10T09:30:00 as the text writes it: day, month letters, year, then hours,
  // minutes and seconds, 15 characters in one run.
  const size_t stamp = golden.find("10MAR2026093000");
  ASSERT_NE(stamp, std::string::npos);
  const std::string built = Built("stamp", Fixture("one_life.anq"), Product("one_life"));
  // Equality must hold before the stamp is altered; otherwise the inequality below could come from
  // some other difference.
  EXPECT_EQ(built, golden);
  // Fifteen characters replace fifteen, so nothing after the stamp shifts and the last digit is
  // the sole difference.
  golden.replace(stamp, 15, "10MAR2026093001");
  EXPECT_NE(built, golden);
}

TEST_F(ANQuote, ADoctoredProposalNoLongerGivesTheGoldenText) {
  // One value changed after the fixture's lines: the comparison fails.
  const std::string text = Built("doctored", Fixture("one_life.anq") + "[proposal]\n13053 = 8\n", 9);
  EXPECT_NE(text, Fixture("one_life.aqi"));
  // An empty or cut text would also differ from the golden one. Finding ONT and a space at
  // zero-based offsets 101 to 104 shows that a laid-out text was written; substr throws if the
  // text ends before offset 101.
  EXPECT_EQ(text.substr(101, 4), "ONT ");
}

TEST_F(ANQuote, FieldsReadBackTheMacAndTheRecordAccess) {
  const std::string aqi = path_ + "/one.aqi";
  // The AQI file must be written before the field lines, which read it back in the same run. The
  // MAC is asked twice for one reference to show that it repeats, then with the short reference
  // 12345, which gives none.
  const std::string lines = Fixture("one_life.anq") + "quote aqi " + aqi + "\nquote field 1197 " + aqi +
                            "\nquote field 1347 " + aqi + "\nquote field 13067 " + aqi +
                            "\nquote mac Q001 123456-ABCDEF\nquote mac Q001 123456-ABCDEF\nquote mac Q001 12345\n"
                            "call access.first 2\ncall access.first 3\ncall access.kind\ncall access.next 3\n"
                            "call access.first 5\ncall access.poke 13114 9 \"X\"\n";
  const Result r = An("new --type 9 " + Script("read.anq", lines));
  ASSERT_EQ(r.status, 0) << Err();
  // Drops what is printed before the first field answer, such as the aqi.length line.
  const std::string out = r.out.substr(r.out.find("field."));
  const std::string mac = out.substr(out.find("mac=") + 4, 16);
  // The MAC's value is not fixed here: the 16 characters cut from the first answer must come again
  // in the second. Field 13067 keeps the trailing blanks of its column.
  EXPECT_EQ(out, "field.1197=N\nfield.1347=123456789-05\nfield.13067=GAGNE-BERUBE                  \nmac=" + mac +
                     "\nmac=" + mac + "\nmac=none\naccess.first 2=1\naccess.first 3=1\naccess.kind=3\n"
                     "access.next 3=0\naccess.first 5=0\naccess.poke 13114 9 \"X\"=none\n");
  // Looks at the first character: a result of 0 would mean it is no lowercase hex digit, as with
  // the n of none.
  EXPECT_NE(mac.find_first_not_of("0123456789abcdef"), 0u);
  // The single quotes make the shell pass the whole line as one argument to -e.
  const Result bad = An("new --type 9 -e 'quote field 1343 " + aqi + "'");
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(Err().find("no AQI field carries 1343"), std::string::npos) << Err();
}

}  // namespace

namespace {

using propctltest::Propctl;
using propctltest::Result;

class ANQuoteData : public Propctl {
 protected:
  Result An(const std::string& arguments) {
    return Run(std::string("env PLENORA_TODAY=2026-03-10T09:30:00 ") + PLN_PROPCTL, "--family annuity " + arguments);
  }
};

TEST_F(ANQuoteData, TheDataManagerAnswersOverTheBus) {
  const Result r = An("new --type 11 " + Script("data.anq",
                                                "[proposal]\n1343 = \"123456-ABCDEF\"\nquote data 300\nquote data 307\n"
                                                "quote data 315\nquote data 316 0\nquote data 319\n"
                                                "quote data 336 0 \"ABCD\"\nquote data 305\nquote data 305\n"
                                                "quote data 358 0 \"123456789-04\"\nquote data 351\nquote data 320\n"
                                                "print 1347\n"));
  ASSERT_EQ(r.status, 0) << Err();
  // An answer reads as a status, a length and the text: for 319, two blanks and the 13-character
  // reference make 15. Asking 305 twice gives AB and then IP, so a repeated request is not a plain
  // reread and the order of lines matters. After 358 sends 123456789-04, 351 gives the nine
  // characters before the hyphen and 1347 ends at 123456789-05.
  EXPECT_EQ(r.out, "data.300=1 0 \ndata.307=1 1 T\ndata.315=1 4 4\ndata.316=1 10 0002500001\n"
                   "data.319=1 15   123456-ABCDEF\ndata.336=1 0 \ndata.305=1 2 AB\ndata.305=1 2 IP\ndata.358=1 0 \n"
                   "data.351=1 9 123456789\ndata.320=0 0 \n1347=123456789-05\n");
}

TEST_F(ANQuoteData, AReplyUpdatesOnlyASubmittedStoredProposal) {
  const Result r = An("new --type 9 " + Script("reply.anq",
                                               "[proposal]\n1343 = \"123456-ABCDEF\"\nsave Quote\n"
                                               "quote reply 123456-ABCDEF 987654321-01 001\ncall access.session\n"
                                               "call access.find 123456-ABCDEF\ncall access.poke 1346 5 1\n"
                                               "call access.flush 5\nquote reply 123456-ABCDEF 987654321-01 001\n"
                                               "quote reply 123456-ABCDEF 987654321-02 005\nquote reply NOSUCH 1 001\n"
                                               "quote stored 123456-ABCDEF\n"));
  ASSERT_EQ(r.status, 0) << Err();
  const std::string out = r.out.substr(r.out.find("reply="));
  // With 1346 at 0 the first reply changes nothing. Once the access lines set it to 1, reply 001
  // puts 1345 at 1, 1346 at 2 and stores the number ending in -01. Reply 005 then moves them to 5
  // and 3 but keeps -01, although it carried -02. NOSUCH answers 0 and prints no stored lines; the
  // last three come from quote stored.
  EXPECT_EQ(out, "reply=0\nstored.1345=0\nstored.1346=0\nstored.1347=\naccess.session=1\n"
                 "access.find 123456-ABCDEF=1\naccess.poke 1346 5 1=set\naccess.flush 5=1\n"
                 "reply=1\nstored.1345=1\nstored.1346=2\nstored.1347=987654321-01\n"
                 "reply=1\nstored.1345=5\nstored.1346=3\nstored.1347=987654321-01\nreply=0\n"
                 "stored.1345=5\nstored.1346=3\nstored.1347=987654321-01\n");
  // A reference no stored proposal has stops the run.
  EXPECT_EQ(An("new --type 9 " + Script("nostored.anq", "quote stored NOSUCH\n")).status, 1);
}

}  // namespace

namespace {

class ANQuoteOpen : public propctltest::Propctl {
 protected:
  propctltest::Result An(const std::string& arguments) {
    return Run(std::string("env PLENORA_TODAY=2026-03-10T09:30:00 ") + PLN_PROPCTL, "--family annuity " + arguments);
  }
};

TEST_F(ANQuoteOpen, AUserSegmentOpensIntoANewDocumentWithTheSameFields) {
  const std::string user = path_ + "/settlement.user";
  const std::string print = "print count.lives life.2.13114 income.1.2.13020 lumpsum.1.1.13049 1197 13053 13050\n";
  const propctltest::Result made =
      An("new --type 11 " + Script("made.anq", pln::test::ReadFile(std::string(PLN_AQI_FIXTURES) + "/settlement.anq") +
                                                   print + "quote user " + user + "\nquote data 314\n"));
  ASSERT_EQ(made.status, 0) << Err();
  // Works because the print line runs before quote user: what precedes user.length= is exactly the
  // printed fields.
  const std::string fields = made.out.substr(0, made.out.find("user.length="));
  const size_t at = made.out.find("data.314=1 16 ");
  ASSERT_NE(at, std::string::npos) << made.out;
  // The searched prefix is 14 characters long, and the 16 it announces are the MAC.
  const std::string mac = made.out.substr(at + 14, 16);
  for (const char* language : {"0", "1"}) {
    const propctltest::Result opened =
        An("new --type 9 --language " + std::string(language) + " " +
           Script("open.anq", "quote open-user " + user + " " + mac + "\n" + print + "print 13260 1346\n"));
    ASSERT_EQ(opened.status, 0) << Err();
    // The new document starts as type 9 where the source was type 11, yet the same print line must
    // give identical output in both languages.
    EXPECT_EQ(opened.out, "open-user=1\n" + fields + "13260=3\n1346=2\n") << language;
  }
  // Without its MAC, or with a segment changed on its way, the quotation is refused and the run stops.
  const propctltest::Result unsigned_ = An("new --type 9 " + Script("nomac.anq", "quote open-user " + user + "\n"));
  EXPECT_EQ(unsigned_.status, 1);
  EXPECT_EQ(unsigned_.out, "open-user=0\n");
  std::string tampered = pln::test::ReadFile(user);
  // Five characters replace five, leaving 99999= in place of 01196=, so the segment keeps its
  // length while the MAC passed below still belongs to the old text. The file is overwritten, so
  // the successful opens must come before this.
  tampered.replace(tampered.find("01196="), 5, "99999");
  pln::test::WriteFile(user, tampered);
  // Told as the desktop's box tells it, in the run's language: with no resource library answered, the texts of
  // quotelink's own table (the resource libraries' texts of those ids).
  for (const char* library : {"uitext.DLL", "uitextfr.DLL"}) {
    HMODULE texts = LoadLibraryA(library);
    ASSERT_NE(texts, nullptr);
    char title[256], message[256];
    // LoadStringA returns 0 for an id the library lacks. The texts are copied into the arrays, so
    // they outlive FreeLibrary.
    ASSERT_GT(LoadStringA(texts, 15401, title, sizeof title), 0);
    ASSERT_GT(LoadStringA(texts, 15402, message, sizeof message), 0);
    FreeLibrary(texts);
    // Wrapping the literal in std::string compares the characters; two bare pointers would compare
    // addresses.
    const std::string language = library == std::string("uitext.DLL") ? "0" : "1";
    const propctltest::Result refused = An("new --type 9 --language " + language + " " +
                                           Script("bad.anq", "quote open-user " + user + " " + mac + "\nprint 1197\n"));
    EXPECT_EQ(refused.status, 1);
    // The refusal stops the script, so print 1197 leaves no output.
    EXPECT_EQ(refused.out, "open-user=0\n");
    EXPECT_NE(Err().find(std::string(title) + ": " + message), std::string::npos) << Err();
  }
}

}  // namespace
