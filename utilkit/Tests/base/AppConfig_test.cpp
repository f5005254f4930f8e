/*
 * Tests CAppConfig against real ini files in a temporary Windows folder. A test usually calls
 * configure, which writes vosk.ini and runs CAppConfig::Init, and then asks the instance for
 * folders, settings and versions. The configuration is static state of the class, so a test that
 * needs known values must call configure first. Tables of cases pin down the parsing rules, and
 * some rows depend on what an earlier row left behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "AppConfig.h"
#include "TempFolder.h"

namespace {

class AppConfig : public ::testing::Test {
 protected:
  // vosk.ini with the data folder in the temporary folder and the given extra lines of [V34.00].
  void configure(const std::string& extra = "") {
    // The data folder is made before Init runs. The extra text follows DATAPATH inside [V34.00],
    // but it may open a section of its own, as the [profile] test does.
    std::filesystem::create_directory(dir_.file("data"));
    dir_.write("vosk.ini", "[V34.00]\nDATAPATH=" + dir_.file("data") + "\n" + extra);
    CAppConfig::Init("illusdesk.exe");
  }
  TempFolder dir_;
};

}  // namespace

// A backslash is added unless the folder already ends in one or is empty. A forward slash does not
// count, so D:/Export/ becomes D:/Export/\.
TEST_F(AppConfig, FoldersGetTheirBackslash) {
  configure("RUNPATH=C:\\Run\nRATES=C:\\Rates\\\nPROFILE=\nEXPORTPATH=D:/Export/\n");
  CAppConfig* c = CAppConfig::GetInstance();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c, CAppConfig::psingleton);
  struct Case {
    int slot;
    std::string folder;
  } cases[] = {
      {CAppConfig::RUNPATH, "C:\\Run\\"},
      {CAppConfig::RATES, "C:\\Rates\\"},
      {CAppConfig::DATAPATH, dir_.file("data") + "\\"},
      {CAppConfig::PROFILE, ""},
      {CAppConfig::EXPORTPATH, "D:/Export/\\"},
      {CAppConfig::BACKUPPATH, ""},
      {CAppConfig::EXPORTSOURCEPATH, ""},
      {9, ""},
  };
  for (const Case& k : cases) EXPECT_EQ(std::string(c->GetAppPath(k.slot)), k.folder) << k.slot;
  // Asking for a slot adds it to the map, so the count holds only after the loop has asked for
  // slot 9.
  EXPECT_EQ(CAppConfig::paths.size(), 8u);  // slot 9 is now held, empty
  EXPECT_EQ(std::string(c->GetAppPath(CAppConfig::RUNPATH)), "C:\\Run\\");
  EXPECT_EQ(std::string(c->GetProfName()), "profile.ini");
  EXPECT_EQ(CAppConfig::versionIni, dir_.file("data") + "\\version.ini");
}

// The folder is the text between < and the next >, spaces kept, and the first option wins. Without
// the closing > or with lower-case letters the option is ignored and the configured folder
// returns, so an override does not outlive the next Init. The version.ini path stays in the
// configured folder throughout.
TEST_F(AppConfig, CommandLineReplacesTheDataFolder) {
  configure();
  std::string configured = dir_.file("data") + "\\";
  struct Case {
    std::string commandLine, dataFolder;
  } cases[] = {
      {"illusdesk /DATAPATH<D:\\Work> LangF", "D:\\Work\\"},
      {"illusdesk /DATAPATH<D:\\Work\\>", "D:\\Work\\"},
      {"illusdesk /DATAPATH< D:\\My Work >", " D:\\My Work \\"},
      {"illusdesk /DATAPATH<D:\\Work", configured},
      {"illusdesk /datapath<D:\\Work>", configured},
      {"illusdesk /DATAPATH<>", ""},
      {"/DATAPATH<A>/DATAPATH<B>", "A\\"},
  };
  for (const Case& k : cases) {
    CAppConfig::Init(k.commandLine);
    EXPECT_EQ(std::string(CAppConfig::GetInstance()->GetAppPath(CAppConfig::DATAPATH)), k.dataFolder) << k.commandLine;
    EXPECT_EQ(CAppConfig::versionIni, configured + "version.ini") << k.commandLine;
  }
}

// BitmapHO and PROFILE_OVERRIDE, spelled exactly so, are read from [profile]. Another spelling
// such as bitmapho goes to [V34.00], where the lookup ignores case and finds 3. Language stays
// with [V34.00] although [profile] has it too.
TEST_F(AppConfig, ProfileKeysOfGetUserIntComeFromTheProfileSection) {
  configure("BitmapHO=3\nPROFILE_OVERRIDE=2\nLanguage=1\n[profile]\nBitmapHO=7\nPROFILE_OVERRIDE=5\nLanguage=9\n");
  CAppConfig* c = CAppConfig::GetInstance();
  struct Case {
    const char* key;
    int value;
  } cases[] = {{"BitmapHO", 7}, {"PROFILE_OVERRIDE", 5}, {"bitmapho", 3}, {"Profile_Override", 2},
               {"Language", 1}, {"Missing", -4}};
  for (const Case& k : cases) EXPECT_EQ(c->GetUserInt(k.key, -4), k.value) << k.key;
  EXPECT_EQ(c->GetAppInt("BitmapHO", -4), 3);
}

TEST_F(AppConfig, SettingsOfTheThreeFiles) {
  std::filesystem::create_directory(dir_.file("prof"));
  configure("PROFILE=" + dir_.file("prof") + "\nLastFix=12\n");
  dir_.write("prof/profile.ini", "[User]\nName=Ann\nKind=3\n");
  dir_.write("mi_xov.ini", "[General]\nXOVCONNECT=MQS\nInstall=1\n");
  CAppConfig* c = CAppConfig::GetInstance();
  char buf[8];
  EXPECT_STREQ(c->GetAppString("LastFix", "x", buf, sizeof buf), "12");
  EXPECT_EQ(c->GetUserString("Absent", "dflt", buf, sizeof buf), buf);
  EXPECT_STREQ(buf, "dflt");
  EXPECT_STREQ(c->GetUserString("LastFix", "", buf, 2), "1");  // cut to the buffer
  EXPECT_TRUE(c->WriteUserString("STARTUP", "YES"));
  EXPECT_STREQ(c->GetUserString("STARTUP", "x", buf, sizeof buf), "YES");
  EXPECT_TRUE(c->isProfileValid());
  EXPECT_STREQ(c->GetProfString("User", "Name", "", buf, sizeof buf), "Ann");
  EXPECT_EQ(c->GetProfInt("User", "Kind", 0), 3);
  EXPECT_STREQ(c->GetXOVString("General", "XOVCONNECT", "", buf, sizeof buf), "MQS");
  EXPECT_EQ(c->GetXOVInt("General", "Install", 0), 1);
  EXPECT_STREQ(c->GetVersion(), "34.00");
  ::setenv("PLN_CONFIG_TEST", "value", 1);
  EXPECT_STREQ(c->GetEnv("PLN_CONFIG_TEST"), "value");
  EXPECT_EQ(c->GetEnv("PLN_CONFIG_TEST_ABSENT"), nullptr);
  // The same instance must notice that the file has gone, so the answer cannot be one remembered
  // from the check above.
  std::filesystem::remove(dir_.file("prof/profile.ini"));
  EXPECT_FALSE(c->isProfileValid());
}

TEST_F(AppConfig, MainIniFileMustBeReadable) {
  EXPECT_FALSE(CAppConfig::isAPPConfigValid());
  // A folder with the right name does not count as a readable file. It is removed before VOSK.INI
  // is written, so the last check rests on the upper-case name alone.
  std::filesystem::create_directory(dir_.file("vosk.ini"));
  EXPECT_FALSE(CAppConfig::isAPPConfigValid());
  std::filesystem::remove(dir_.file("vosk.ini"));
  dir_.write("VOSK.INI", "[V34.00]\n");
  EXPECT_TRUE(CAppConfig::isAPPConfigValid());
}

// The strict check also demands a version, while the loose one accepts a missing file, section or
// value; 33.00 fails both. CreateVersionIni replaces what fails the strict check and leaves the
// rest, so "V34.00 build 2" survives.
TEST_F(AppConfig, DataVersionChecks) {
  configure();
  CAppConfig* c = CAppConfig::GetInstance();
  struct Case {
    const char* file;  // null: no version.ini
    bool valid, strictValid;
    const char* afterCreate;
  } cases[] = {
      {"[DATA_INFO]\nVERSION=34.00\n", true, true, "34.00"},
      {"[DATA_INFO]\nVERSION=V34.00 build 2\n", true, true, "V34.00 build 2"},
      {"[DATA_INFO]\nVERSION=\n", true, false, "34.00"},
      {"[Other]\nVERSION=34.00\n", true, false, "34.00"},
      {nullptr, true, false, "34.00"},
      {"[DATA_INFO]\nVERSION=33.00\n", false, false, "34.00"},
  };
  for (const Case& k : cases) {
    // The previous row ended with a version.ini in place, which would otherwise spoil the row that
    // has no file.
    std::filesystem::remove(dir_.file("data/version.ini"));
    if (k.file) dir_.write("data/version.ini", k.file);
    EXPECT_EQ(c->isDataVersionValid(false), k.valid) << (k.file ? k.file : "no file");
    EXPECT_EQ(c->isDataVersionValid(true), k.strictValid) << (k.file ? k.file : "no file");
    c->CreateVersionIni();
    char buf[32];
    GetPrivateProfileStringA("DATA_INFO", "VERSION", "", buf, sizeof buf, CAppConfig::versionIni.c_str());
    EXPECT_STREQ(buf, k.afterCreate) << (k.file ? k.file : "no file");
    EXPECT_TRUE(c->isDataVersionValid(true));
  }
}
