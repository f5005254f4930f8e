// The built program on small installations: the messages of the checks in both languages, their order, the
// exit codes, the log and the registry value.
#include <cctype>
#include <string>

#include <gtest/gtest.h>

#include "Installation.h"

namespace {

// These texts stand for everything the program writes to standard error, the last newline
// included. They are compared whole with EXPECT_EQ, so a second message after the first, or one
// changed character, fails the case.
const char kSH1001en[] = "Error: SH1001 Cannot Find PRODUCT VUVEDEZAVIDU VALUES.\nPlease call HELP DESK.\n";
const char kSH1002en[] = "Error: SH1002 Cannot Find INTEREST RATE OF THE DAY.\nPlease call HELP DESK.\n";
const char kSH1003en[] = "Error: SH1003 Cannot Find BRANCH CODES.\nPlease call HELP DESK.\n";
const char kSH1001fr[] =
    "Erreur: SH1001 Les VALEURS D'VUVEDEZAVIDU DES PRODUITS sont introuvables.\nVeuillez contacter le centre "
    "d'assistance.\n";
// Accented letters are spelled out as UTF-8 byte pairs, C3 A9 and C3 AA here, because the
// comparison with the captured output goes byte by byte.
const char kSH1002fr[] =
    "Erreur: SH1002 Les taux d'int\xC3\xA9r\xC3\xAAt du jour sont introuvables.\nVeuillez contacter le centre "
    "d'assistance.\n";
const char kSH1003fr[] =
    "Erreur: SH1003 Les codes de succursales sont introuvables.\nVeuillez contacter le centre d'assistance.\n";

TEST(Startup, WithoutTheConfigurationOneBoxAndExitCodeOne) {
  Installation inst;
  fs::remove(inst.root + "/windows/vosk.ini");
  auto r = inst.Run();
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "Error: VOSK.INI file missing. Please run SETUP to re-install missing files.\n");
  EXPECT_FALSE(inst.Exists("data/log.txt"));
}

TEST(Startup, SampleLikeInstallationStartsAndCloses) {
  Installation inst;
  auto r = inst.Run();
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.err, "");
  const std::string log = inst.Read("data/log.txt");
  EXPECT_NE(log.find("VOSK.cpp:"), std::string::npos);
  EXPECT_NE(log.find("] ----- Application Started -----\n"), std::string::npos);
  const std::string registry = inst.Read("windows/registry.ini");
  // Position 0, not merely found: the key's section header has to be the very first thing in the
  // registry file.
  EXPECT_EQ(registry.find("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Tallmere\\Plenora]"), 0u);
  EXPECT_NE(registry.find("CurrentVersion=sz:V34.00"), std::string::npos);
  const std::string vosk = inst.Read("windows/vosk.ini");
  EXPECT_NE(vosk.find("STARTUP=YES"), std::string::npos);
  EXPECT_NE(vosk.find("ExpirationWarnings=1"), std::string::npos);
  EXPECT_NE(vosk.find("WINDOWPOSITION="), std::string::npos);
  EXPECT_NE(vosk.find("Language=0"), std::string::npos);
  // The second run uses the same installation, so it starts from the vosk.ini the first run wrote.
  // The count going from 1 to 2 shows that the value is read back and raised, not just written
  // afresh at each start.
  inst.Run();
  EXPECT_NE(inst.Read("windows/vosk.ini").find("ExpirationWarnings=2"), std::string::npos);
}

// One installation with something taken away. Both removals can be combined: one rate file and
// brcodes.df together expect only the SH1001 text, which fixes that the rates are checked before
// the branch codes.
struct DataFileCase {
  int removeErf;  // how many of the 12 rate files to remove
  const char* missing;
  const char* language;
  const char* expected;
};

class DataFiles : public ::testing::TestWithParam<DataFileCase> {};

TEST_P(DataFiles, FirstMissingFileIsNamedInTheLanguage) {
  const DataFileCase& c = GetParam();
  Installation inst;
  // The rate files alternate in the case of their extension, .ERF for even numbers and .erf for
  // odd ones, so removeErf 1 deletes RATE0.ERF alone. The spelling matters where file names are
  // case-sensitive: removing a name that does not exist raises no error, and the case would then
  // run on a complete installation.
  for (int i = 0; i < c.removeErf; ++i) fs::remove(inst.root + "/rates/RATE" + std::to_string(i) + (i % 2 ? ".erf" : ".ERF"));
  if (c.missing) fs::remove(inst.root + "/rates/" + c.missing);
  inst.Set("Language", c.language);
  auto r = inst.Run();
  // The exit code does not tell this failure from a normal close, as both give 0. Only the error
  // text and the settings absent from vosk.ini do.
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.err, c.expected);
  // The services still come up: log and registry value.
  EXPECT_NE(inst.Read("data/log.txt").find("----- Application Started -----"), std::string::npos);
  EXPECT_NE(inst.Read("windows/registry.ini").find("V34.00"), std::string::npos);
  // No application object: no settings written.
  EXPECT_EQ(inst.Read("windows/vosk.ini").find("STARTUP"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Checks, DataFiles,
    ::testing::Values(DataFileCase{1, nullptr, "0", kSH1001en}, DataFileCase{0, "ratedist.df", "0", kSH1002en},
                      DataFileCase{0, "brcodes.df", "0", kSH1003en}, DataFileCase{1, "brcodes.df", "0", kSH1001en},
                      DataFileCase{1, nullptr, "1", kSH1001fr}, DataFileCase{0, "ratedist.df", "1", kSH1002fr},
                      DataFileCase{0, "brcodes.df", "1", kSH1003fr},
                      // Any other language is English: the program never stops in silence.
                      DataFileCase{0, "brcodes.df", "2", kSH1003en}),
    [](const ::testing::TestParamInfo<DataFileCase>& info) {
      // The case's index and what it removes: a stable name (the default prints the case's pointers).
      std::string name = "Case" + std::to_string(info.index) + "Removes" + std::to_string(info.param.removeErf) + "Rates";
      // GoogleTest takes only letters, digits and underscores in a parameter name, so the dot is
      // dropped: the fourth case becomes Case3Removes1RatesbrcodesdfLanguage0. A null file name
      // adds nothing, and the leading index keeps the names unique. The cast is there because
      // isalnum is undefined for negative char values.
      for (const char* c = info.param.missing ? info.param.missing : ""; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
      return name + "Language" + info.param.language;
    });

TEST(Startup, ProfileChecksInOrderAndAFailureRunsNoLaterCheck) {
  struct Case {
    const char* profile;  // nullptr: the folder without PROFILE.INI
    const char* text;
  } cases[] = {
      {"", "The PROFILE key not found in the file VOSK.INI. Please run SETUP to re-install missing files."},
      {"/nonexistent/profile/", "The PROFILE directory is missing. Please run SETUP to re-install missing files."},
      {nullptr, "The PROFILE.INI file is missing. Please call the help desk to get a new one."},
  };
  for (const Case& c : cases) {
    Installation inst;
    // An empty string is not null, so the first case does write the key, with no value, and
    // expects the same message as for a key that is not found. Only the null case deletes the file
    // and leaves the folder in place.
    if (c.profile)
      inst.Set("PROFILE", c.profile);
    else
      fs::remove(inst.root + "/profile/profile.ini");
    // Data version and data path would fail too: they are not reached.
    inst.Write("data/version.ini", "[DATA_INFO]\nVERSION=12.00\n");
    auto r = inst.Run();
    EXPECT_EQ(r.code, 0) << c.text;
    // Equality with a single message is what proves the order. If the program went on to the data
    // version check, the text for version 12.00 would follow and the comparison would fail.
    EXPECT_EQ(r.err, std::string("Error: ") + c.text + "\n");
  }
}

TEST(Startup, DataVersionTellsHowToConvertAndEndsTheSession) {
  // The expected text depends on both the language and the link: only upper-case MQS points to the
  // Group Menu folder, any other link here to the CD-ROM menu. In the French text some literals
  // are broken after an accent because a hex escape takes in every hex digit that follows: without
  // the break, the e of "es" would become part of \xA9.
  struct Case {
    const char* language;
    const char* link;
    const char* text;
  } cases[] = {
      {"0", "INT",
       "Error: Please select the \xC2\xABPlenora Data Conversion\xC2\xBB option from the Plenora CD-ROM menu prior to "
       "running the new version of Plenora\nFatal Application Exit: This Plenora - Fall 2014 session has been "
       "terminated\n"},
      // Lower-case mqs is not the message-queue link here.
      {"0", "mqs",
       "Error: Please select the \xC2\xABPlenora Data Conversion\xC2\xBB option from the Plenora CD-ROM menu prior to "
       "running the new version of Plenora\nFatal Application Exit: This Plenora - Fall 2014 session has been "
       "terminated\n"},
      {"0", "MQS",
       "Error: Please select the \xC2\xABPlenora Data Conversion\xC2\xBB option from the Plenora folder under Group "
       "Menu prior to running the new version of Plenora\nFatal Application Exit: This Plenora - Fall 2014 session "
       "has been terminated\n"},
      {"1", "MQS",
       "Erreur: Veuillez choisir l'option \xC2\xABPlenora Data Conversion\xC2\xBB du menu \xC2\xABPlenora\xC2\xBB sous "
       "le \xC2\xABMenu Groupe\xC2\xBB afin de mettre \xC3\xA0 niveau vos donn\xC3\xA9" "es, avant d'utiliser la "
       "nouvelle version du syst\xC3\xA8me Fluviane\nFatal Application Exit: Cette session d'Fluviane - Automne 2014 "
       "a \xC3\xA9t\xC3\xA9 annul\xC3\xA9" "e\n"},
  };
  for (const Case& c : cases) {
    Installation inst;
    inst.Set("Language", c.language);
    inst.Write("windows/mi_xov.ini", std::string("[General]\nXOVCONNECT=") + c.link + "\n");
    inst.Write("data/version.ini", "[DATA_INFO]\nVERSION=12.00\n");
    auto r = inst.Run();
    // An outdated data version ends the session with a failing code, unlike the profile and data
    // path checks, which report their error and still return 0.
    EXPECT_NE(r.code, 0) << c.link;
    EXPECT_EQ(r.err, c.text);
  }
}

TEST(Startup, DataPathMessages) {
  Installation inst;
  inst.Set("DATAPATH", "/nonexistent/data/");
  auto r = inst.Run();
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.err, "Error: The DATABASE directory is missing. Please run SETUP to re-install missing files.\n");
}

TEST(Startup, BackOfficeVersionChecksShowTheirException) {
  struct Case {
    const char* xov;
    const char* text;
  } cases[] = {
      {"[General]\nXOVCONNECT=INT\nInstall=0\n", "Exception: You need an Xov version installed to run Plenora\n"},
      {"[General]\nXOVCONNECT=INT\nInstall=1\nVERSION=2.0\n",
       "Exception: The version of XOV currently installed is not supported by Plenora.\n"},
      {"[General]\nXOVCONNECT=INT\nInstall=1\nVERSION=1.0\n", ""},
  };
  for (const Case& c : cases) {
    Installation inst;
    std::string profile = inst.Read("profile/profile.ini");
    // The profile must hold Link=0 for this test to mean anything. The assertion stops the test
    // when it does not, since replace throws when given npos as its position. Old and new text are
    // both six characters long, so the rest of the profile is untouched.
    size_t at = profile.find("Link=0");
    ASSERT_NE(at, std::string::npos);
    profile.replace(at, 6, "Link=2");
    inst.Write("profile/profile.ini", profile);
    inst.Write("windows/mi_xov.ini", c.xov);
    auto r = inst.Run();
    EXPECT_EQ(r.code, 0);
    // The empty text of the last case means silence: with Install=1 and VERSION=1.0 both checks
    // pass, and the log is not searched for an exception.
    EXPECT_EQ(r.err, c.text);
    // The log says the application object's construction failed.
    if (*c.text) {
      EXPECT_NE(inst.Read("data/log.txt").find("Caught unknown exception"), std::string::npos);
    }
  }
}

}  // namespace
