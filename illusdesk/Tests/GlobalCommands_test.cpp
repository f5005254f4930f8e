// The desktop's updates and outside programs (the sample's stand-ins patchrun and bulletin), the information
// and settings commands, the producer list and the browser forms.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <sys/stat.h>
#include <sys/time.h>

#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

#include "AppConfig.h"
#include "GApplication.h"
#include "Installation.h"
#include "StartupChecks.h"
#include "TPropertyDialog.h"
#include "allsym.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GProfileInfo.h"
#include "sharedforms/GProposalRec.h"
#include "sharedforms/GRates.h"
#include "sharedforms/GSession.h"
#include "sharedforms/GSharedDialogs.h"
#include "sharedforms/GWindows.h"
#include "owl/win/dlgtemplate.h"
#include "ulsym.h"
#include "win32/msgbox.h"

namespace {

// Read by TestApp::CanClose while set to true. It sits outside the fixture and outlives each test,
// which is why SetUp puts it back to false.
bool refuseClose = false;

// The visible top-level window of that caption saved as a picture for a person to look at.
void Grab(const QString& caption, const char* file) {
  // Pending show and paint events run first, so that the visibility check and the picture see the
  // window as it is laid out.
  QApplication::processEvents();
  fs::create_directories(PLN_SHOTS_DIR);
  // The caption must match exactly. With no match nothing is saved and no check fails; with two
  // matches the later window overwrites the picture of the earlier one.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->windowTitle() == caption) w->grab().save(QString::fromUtf8(PLN_SHOTS_DIR "/") + file);
}

// The application with two openings for the tests: a close that can be refused without anyone
// answering a box, and a language that can be changed after startup.
class TestApp : public GApplication {
 public:
  // The flag is tested first, so a refused close does not reach the base class and whatever it
  // would ask; with the flag down the base class decides alone.
  bool CanClose() override { return !refuseClose && GApplication::CanClose(); }
  void SetLanguage(int value) { language = value; }
};

// Filled by the log sink in HelpFileAndCommandByLanguage. That lambda captures nothing, so the
// list has to be reachable without a capture.
std::vector<std::string> helpRequests;

// Starts a whole application on a test installation for each test. Tests drive it through commands
// sent to the main window or by calling its methods, then look at the boxes shown, the files under
// inst.root and the control document.
class Global : public ::testing::Test {
 protected:
  // The order matters: settings go into the installation before CAppConfig::Init reads the
  // configuration, and the databases are loaded before the application is created. FIX7 is the
  // value that AboutSymbols expects to find again.
  void SetUp() override {
    refuseClose = false;
    inst.Set("LastFix", "FIX7");
    CAppConfig::Init("");
    SetupEnvironment();
    LoadDatabases();
    SetIllusdeskCommandLine("");
    app = std::make_unique<TestApp>();
    app->InitInstance();
    TakeStartupCommand(app->GetMainWindow()->GetHandle());
    // Messages posted during startup are handled here and the boxes then cleared, so that Texts()
    // in a test holds what the test itself caused.
    app->PumpWaitingMessages();
    pln::HeadlessBoxes().Clear();
  }
  void TearDown() override {
    // A scripted answer left over means that an expected dialog did not open. The leftovers are
    // cleared after the check, or they would answer the dialogs of the next test.
    EXPECT_EQ(pln::win::ScriptedDialogsLeft(), 0u) << "answers scripted for dialogs that never showed";
    pln::win::ClearScriptedDialogs();
    // Some tests have already reset the application themselves; a second reset of an empty pointer
    // does nothing.
    app.reset();
  }
  // Gives the texts since the last Clear, in the order shown. Tests compare the whole list, so an
  // unexpected extra box fails them as well as a missing one.
  std::vector<std::string> Texts() {
    std::vector<std::string> t;
    for (auto& b : pln::HeadlessBoxes().Shown()) t.push_back(b.text);
    return t;
  }
  // A run folder of the test's own with the sample's programs (or some of them) in it.
  std::string RunFolder(const std::string& name, std::initializer_list<const char*> programs) {
    const std::string folder = inst.root + "/" + name + "/";
    fs::create_directories(folder);
    // This overload throws when the link already exists, so a test that calls RunFolder twice with
    // the same program needs a different folder name each time.
    for (const char* program : programs) fs::create_symlink(PLN_SAMPLE_BUILD "/run/" + std::string(program), folder + program);
    ::setenv("APPATH", folder.c_str(), 1);
    // The path ends in a slash, and callers append file names to it directly. APPATH stays set
    // after the call, so the latest folder is the one in force.
    return folder;
  }
  std::string RateOfTheDay() { return inst.Read("rates/ratedist.df"); }

  // Declared before app, and members are destroyed in reverse order, so the installation's files
  // outlast an application that is still there.
  Installation inst;
  std::unique_ptr<TestApp> app;
};

// The commands of the batch, update, information and browser menus each have their handler (the menu offers
// an item only when one exists).
TEST_F(Global, TheCommandTableHandlesTheGlobalCommands) {
  for (UINT id : {3548u, 3584u, 3571u, 3585u, 3582u, 3586u, 3587u, 202u, 206u, 406u, 611u, 3561u, 3590u, 3789u,
                  3783u, 3792u}) {
    // Find looks up the table entry without dispatching it, so checking the whole list starts no
    // update and opens no dialog.
    TEventInfo info(WM_COMMAND, id, 0, TResponseTableEntry::Command);
    EXPECT_TRUE(app->Find(info)) << id;
  }
  // Batch print asks for a default printer; export and current interest are always enabled.
  EXPECT_EQ(app->CommandEnabled(3548), GPrinter::DefaultPrinterExists() != 0);
  EXPECT_TRUE(app->CommandEnabled(3584));
  EXPECT_TRUE(app->CommandEnabled(3561));
}

// Plain TEST without the fixture: the command lines are built by static functions from their
// arguments and need no running application.
TEST(UpdateCommandLines, ProgramAndArgumentsWithBlanksAreQuoted) {
  // No argument holds a blank, so none is quoted. In the next case the program and the /f argument
  // hold the folder's blank and are quoted one by one, while /k has none and stays bare.
  EXPECT_EQ(GApplication::PatchrunCommandLine("/opt/run/", "/RATESINT"),
            "/opt/run/patchrun /f[/opt/run/VoskFile.df] /k[34.00/RATESINT]");
  EXPECT_EQ(GApplication::PatchrunCommandLine("/opt/Run Path/", "/FIXDISK"),
            "\"/opt/Run Path/patchrun\" \"/f[/opt/Run Path/VoskFile.df]\" /k[34.00/FIXDISK]");
  // Backslashes inside the path are not doubled, because none of them stands directly before a
  // quote.
  EXPECT_EQ(GApplication::PatchrunCommandLine("C:\\Run Path\\", "/RATESDISK"),
            "\"C:\\Run Path\\patchrun\" \"/f[C:\\Run Path\\VoskFile.df]\" /k[34.00/RATESDISK]");
  EXPECT_EQ(GApplication::BulletinCommandLine("/opt/Run Path/"), "\"/opt/Run Path/bulletin.exe\" /ALL_MSG /V34.00");
  // A quoted argument's own trailing backslashes and quotes survive the Windows splitting rules.
  EXPECT_EQ(GApplication::CommandLineOf({"C:\\A B\\", "say \"hi\"", ""}), "\"C:\\A B\\\\\" \"say \\\"hi\\\"\" \"\"");
}

// What RunProgram starts gets the arguments the command line was made of, one by one, through no shell.
TEST_F(Global, RunProgramHandsEachArgumentWhole) {
  // The blank in the folder name makes the program's own path need quotes too, not just its
  // arguments.
  const std::string folder = inst.root + "/A Folder/", out = inst.root + "/args.txt";
  fs::create_directories(folder);
  // The script writes one argument per line, so an argument split at a blank would show up as two
  // lines. The temporary stream closes at the end of the statement, and it must: Linux refuses to
  // execute a file that is still open for writing.
  std::ofstream(folder + "show") << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << out << "'\n";
  ::chmod((folder + "show").c_str(), 0755);
  // Each value breaks a different shortcut: a blank inside brackets, embedded quotes, a trailing
  // backslash before the closing quote, and two texts that a shell would act on instead of passing
  // along.
  const std::vector<std::string> args = {"/f[/a b/c.df]", "say \"hi\"", "C:\\x y\\", "$(touch no)", "plain;|&"};
  std::vector<std::string> line = {folder + "show.exe"};  // found without its ".exe"
  line.insert(line.end(), args.begin(), args.end());
  // The output is read right after this call, so with true as its second argument RunProgram must
  // not return before the program has ended.
  ASSERT_TRUE(app->RunProgram(GApplication::CommandLineOf(line), true));
  std::string expected;
  for (const std::string& a : args) expected += a + "\n";
  EXPECT_EQ(inst.Read("args.txt"), expected);
  // A shell expanding the fourth argument would have run touch and left a file of this name in the
  // current directory.
  EXPECT_FALSE(fs::exists(fs::current_path() / "no"));
  EXPECT_FALSE(app->RunProgram(GApplication::CommandLineOf({folder + "missing"}), true));
  // 2 is the Windows code for a file not found. It has to be read straight after the failed call,
  // before another call can replace it.
  EXPECT_EQ(GetLastError(), 2u);
}

// patchrun gets /f[...] and /k[...] whole from a run path with blanks, leaves the new rate of the day, and the
// desktop installs it and reloads the rates.
TEST_F(Global, RateUpdateFromARunPathWithBlanks) {
  RunFolder("Run Path", {"patchrun", "ratedist.upd"});
  GControlDocument* control = app->GetControlDocument();
  // Makes sure the sample does not start with the new rate; otherwise the equality check after the
  // update would prove nothing.
  EXPECT_NE(control->PeekDouble(allsym::NextInterestRate1), 0.035);
  // SendMessage returns after the command has been handled, so the results can be checked at once
  // without pumping messages.
  app->GetMainWindow()->SendMessage(WM_COMMAND, 3571, 0);
  EXPECT_TRUE(Texts().empty()) << ::testing::PrintToString(Texts());
  EXPECT_NE(RateOfTheDay().find("DATE = 20261215"), std::string::npos);
  EXPECT_FALSE(inst.Exists("rates/ratedist.tmp"));
  EXPECT_EQ(control->PeekDouble(allsym::NextInterestRate1), 0.035);
  // The same day as the DATE line checked above, here as the control document holds it: the digits
  // 20261215 are year, month and day.
  EXPECT_EQ(control->GetTypedRateDate('T'), GRateTools::FromYmd(20261215));
}

// The steps build on each other in one installation. The second leaves no rate of the day and the
// third starts from that state, while the rate in memory must keep its first value throughout.
TEST_F(Global, RateUpdateFailures) {
  GControlDocument* control = app->GetControlDocument();
  const double before = control->PeekDouble(allsym::NextInterestRate1);
  // patchrun missing: the Windows code in brackets.
  RunFolder("empty", {});
  app->UpdateRates(true);
  EXPECT_EQ(Texts(), std::vector<std::string>{"SH0022 Plenora was unable to launch Patchrun.\n(2)"});

  // No rate of the day left (the user cancelled the download): nothing shown, nothing reloaded.
  pln::HeadlessBoxes().Clear();
  // patchrun is present but has no ratedist.upd beside it to deliver, which stands for a download
  // that brought nothing.
  RunFolder("nothing", {"patchrun"});
  app->UpdateRates(false);
  EXPECT_TRUE(Texts().empty());
  // The file is gone, but the rates already loaded stay in use.
  EXPECT_EQ(control->PeekDouble(allsym::NextInterestRate1), before);
  EXPECT_EQ(RateOfTheDay(), "");

  // A file that is no rate file: refused and deleted.
  const std::string bad = RunFolder("bad", {"patchrun"});
  // Anything without the form of a rate file will do here. No Clear is needed before the update,
  // since the previous step has just checked that no box was shown.
  std::ofstream(bad + "ratedist.upd") << "not a rate file\n";
  app->UpdateRates(true);
  EXPECT_EQ(Texts(), std::vector<std::string>{"SH0023 Invalid rate file, the rates won't be updated."});
  EXPECT_FALSE(inst.Exists("rates/ratedist.tmp"));
  EXPECT_EQ(RateOfTheDay(), "");
  EXPECT_EQ(control->PeekDouble(allsym::NextInterestRate1), before);

  // The file in use cannot be replaced (a folder of that name): the copy failure and its code.
  pln::HeadlessBoxes().Clear();
  RunFolder("good", {"patchrun", "ratedist.upd"});
  // The earlier steps may have left no such file; remove then returns false without throwing. The
  // folder created in its place makes the copy fail, and 5 is the Windows code for access denied.
  fs::remove(inst.root + "/rates/ratedist.df");
  fs::create_directory(inst.root + "/rates/ratedist.df");
  app->UpdateRates(true);
  EXPECT_EQ(Texts(), std::vector<std::string>{
                         "SH0024 Plenora was unable to copy the rate file, the rates won't be updated.\n(5 Copy)"});
  EXPECT_EQ(control->PeekDouble(allsym::NextInterestRate1), before);
}

// The mode is set to 0444 first, so an owner's write bit found afterwards can come only from the
// update, and the new date shows that the content was replaced as well.
TEST_F(Global, AReadOnlyRateFileIsMadeWritableAndReplaced) {
  RunFolder("run", {"patchrun", "ratedist.upd"});
  ::chmod((inst.root + "/rates/ratedist.df").c_str(), 0444);
  app->UpdateRates(false);
  EXPECT_TRUE(Texts().empty()) << ::testing::PrintToString(Texts());
  EXPECT_NE(RateOfTheDay().find("DATE = 20261215"), std::string::npos);
  struct stat st;
  ASSERT_EQ(::stat((inst.root + "/rates/ratedist.df").c_str(), &st), 0);
  EXPECT_TRUE(st.st_mode & S_IWUSR);
}

// The system update starts the updater once the application has gone; a close the user cancels starts nothing.
TEST_F(Global, SystemUpdateStartsTheUpdaterOnlyAfterTheApplicationHasClosed) {
  // The fake patchrun writes its arguments to ran.txt, so the mere existence of that file shows
  // that it was started.
  const std::string run = inst.root + "/fake/", ran = inst.root + "/ran.txt";
  fs::create_directories(run);
  std::ofstream(run + "patchrun") << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << ran << "'\n";
  ::chmod((run + "patchrun").c_str(), 0755);
  ::setenv("APPATH", run.c_str(), 1);

  // First the refused close: the command is sent, the window must still be there, and no update
  // may be left pending that a later, ordinary close would start.
  refuseClose = true;
  app->GetMainWindow()->SendMessage(WM_COMMAND, 3582, 0);
  EXPECT_TRUE(::IsWindow(app->GetMainWindow()->GetHandle()));
  EXPECT_EQ(app->GetPendingUpdate(), "");

  refuseClose = false;
  app->UpdateSystem(false);
  // The command line is kept until the application goes. It is expected without quotes, so
  // inst.root must hold no blank here.
  EXPECT_EQ(app->GetPendingUpdate(), run + "patchrun /f[" + run + "VoskFile.df] /k[34.00/FIXDISK]");
  // Gives an updater started too early a tenth of a second to write its file, so that the check
  // below can catch it.
  usleep(100000);
  EXPECT_FALSE(inst.Exists("ran.txt"));  // not while the application is there
  // Destroying the application is what starts the pending update. TearDown finds the pointer
  // already empty.
  app.reset();
  std::string got;
  // The updater runs on its own and is not waited for, so the file is polled: up to 300 tries, 10
  // ms apart, about three seconds in all.
  for (int i = 0; i < 300 && got.empty(); ++i, usleep(10000)) got = inst.Read("ran.txt");
  EXPECT_EQ(got, "/f[" + run + "VoskFile.df]\n/k[34.00/FIXDISK]\n");
}

TEST_F(Global, TheStandInsRefuseOtherCommandLinesAndInstallNoSystemUpdate) {
  const std::string run = PLN_SAMPLE_BUILD "/run/";
  // Gives the exit code, or -1 when the process did not exit normally, which cannot be mistaken
  // for the 0 or 2 expected below.
  auto status = [](const std::string& line) {
    const int s = std::system((line + " >/dev/null 2>&1").c_str());
    return WIFEXITED(s) ? WEXITSTATUS(s) : -1;
  };
  // Each refused line has one thing wrong: no arguments, another version, an unknown kind, then
  // for bulletin a missing version and another version. The single quotes keep the shell from
  // touching the brackets.
  EXPECT_EQ(status("'" + run + "patchrun'"), 2);
  EXPECT_EQ(status("'" + run + "patchrun' '/f[" + run + "VoskFile.df]' '/k[33.00/RATESINT]'"), 2);
  EXPECT_EQ(status("'" + run + "patchrun' '/f[" + run + "VoskFile.df]' '/k[34.00/EVERYTHING]'"), 2);
  EXPECT_EQ(status("'" + run + "bulletin' /ALL_MSG"), 2);
  EXPECT_EQ(status("'" + run + "bulletin' /ALL_MSG /V33.00"), 2);
  // The system update kinds are accepted with 0 yet must leave no new rate file behind, unlike a
  // rate update.
  for (const char* kind : {"FIXINT", "FIXDISK"})
    EXPECT_EQ(status("'" + run + "patchrun' '/f[" + run + "VoskFile.df]' '/k[34.00/" + kind + "]'"), 0);
  EXPECT_FALSE(inst.Exists("rates/ratedist.tmp"));
}

TEST_F(Global, AllMessagesShowsTheBulletinAndAMissingOneIsSaid) {
  // A name of this process's own: runs of the program side by side share the shots folder.
  const std::string shot = PLN_SHOTS_DIR "/illusdesk-bulletin-" + std::to_string(::getpid()) + ".png";
  fs::create_directories(PLN_SHOTS_DIR);
  // A picture left by an earlier run with the same process number would satisfy the check further
  // down, so it is removed first.
  fs::remove(shot);
  ::setenv("PLENORA_CLOSE_WHEN_SHOWN", "1", 1);
  ::setenv("PLENORA_BULLETIN_GRAB", shot.c_str(), 1);
  ::setenv("APPATH", PLN_SAMPLE_BUILD "/run/", 1);
  // The variables are set before the command because the started program inherits them, and they
  // are unset right after so that programs started later do not see them.
  app->GetMainWindow()->SendMessage(WM_COMMAND, 3587, 0);
  ::unsetenv("PLENORA_CLOSE_WHEN_SHOWN");
  ::unsetenv("PLENORA_BULLETIN_GRAB");
  EXPECT_TRUE(Texts().empty()) << ::testing::PrintToString(Texts());
  EXPECT_TRUE(fs::exists(shot));  // bulletin had shown its window before it ended
  // The command also moves the process to the run folder. Both sides are made canonical so that
  // links in the paths do not matter.
  EXPECT_EQ(fs::canonical(fs::current_path()), fs::canonical(PLN_SAMPLE_BUILD "/run"));
  RunFolder("empty", {});
  app->CmAllMessages();
  EXPECT_EQ(Texts(), std::vector<std::string>{"SH0021 Plenora was unable to launch Bulletin.\n(2)"});
}

TEST_F(Global, TheUpdateCommandsAreDisabledUnderLinkSetting2) {
  RunFolder("empty", {});
  // Checked before the setting changes as well, so that the disabled state below can be put down
  // to m_iLink alone.
  for (UINT id : {3571u, 3585u, 3582u, 3586u}) EXPECT_TRUE(app->CommandEnabled(id)) << id;
  app->GetProfile()->m_iLink = 2;
  for (UINT id : {3571u, 3585u, 3582u, 3586u}) {
    EXPECT_FALSE(app->CommandEnabled(id)) << id;
    // Sent although the command is disabled, because a message can reach the window without going
    // through the menu. The empty run folder would turn an attempt to start patchrun into a box.
    app->GetMainWindow()->SendMessage(WM_COMMAND, id, 0);
  }
  EXPECT_TRUE(Texts().empty());  // nothing was started (patchrun is missing here)
  EXPECT_EQ(app->GetPendingUpdate(), "");
  EXPECT_TRUE(::IsWindow(app->GetMainWindow()->GetHandle()));
}

// ---- Information and settings

TEST_F(Global, AboutSymbols) {
  GControlDocument* control = app->GetControlDocument();
  // Kinds 0 and 1 share one name. The profile is changed in place and FillAboutSymbols called
  // again for each.
  const std::pair<int, const char*> kinds[] = {{0, "PRODUCER"}, {1, "PRODUCER"}, {2, "ADMIN USER IN BRANCH"},
                                               {3, "HEAD OFFICE USER"}, {4, "BSR"}};
  for (auto [kind, name] : kinds) {
    app->GetProfile()->m_iUserKind = kind;
    app->FillAboutSymbols();
    EXPECT_EQ(control->PeekString(allsym::UserKind), name) << kind;
  }
  EXPECT_EQ(control->PeekString(allsym::LastFix), "FIX7");
  EXPECT_EQ(control->PeekString(allsym::DataPath), inst.root + "/data/");
  EXPECT_EQ(control->PeekString(allsym::RatesPath), inst.root + "/rates/");
  EXPECT_EQ(control->PeekString(allsym::RunPath), PLN_SAMPLE_BUILD "/run/");

  // The database name is matched without regard to case: pxov, SXOV and Ixov become Production,
  // Pilot and Integrated, and another name such as Test Base passes through. With the link int, or
  // no XOVCONNECT line and so INT, the database symbol is left as it was.
  struct Case {
    const char* xov;  // the mi_xov.ini text
    const char* link;
    const char* database;
  } cases[] = {{"XOVCONNECT=MQS\nDatabaseName=pxov\n", "MQS", "Production"},
               {"XOVCONNECT=MQS\nDatabaseName=SXOV\n", "MQS", "Pilot"},
               {"XOVCONNECT=TCP\nDatabaseName=Ixov\n", "TCP", "Integrated"},
               {"XOVCONNECT=MQS\nDatabaseName=Test Base\n", "MQS", "Test Base"},
               {"XOVCONNECT=int\nDatabaseName=pxov\n", "int", "kept"},
               {"DatabaseName=pxov\n", "INT", "kept"}};
  for (const Case& c : cases) {
    inst.Write("windows/mi_xov.ini", std::string("[General]\n") + c.xov);
    // A marker put back for each case; where it is still there afterwards, FillAboutSymbols did
    // not write the symbol.
    control->PokeString(allsym::BackOfficeDatabase, "kept");
    app->FillAboutSymbols();
    EXPECT_EQ(control->PeekString(allsym::BackOfficeLink), c.link) << c.xov;
    EXPECT_EQ(control->PeekString(allsym::BackOfficeDatabase), c.database) << c.xov;
  }

  std::string caption;
  // Registered before the command is sent, since the dialog opens and closes inside that
  // SendMessage. The script must end with Cancel, or the call would not return.
  pln::win::ScriptDialog([&caption](HWND dialog) {
    char text[128] = "";
    GetWindowTextA(dialog, text, sizeof text);
    caption = text;
    Grab(QString::fromLatin1(text), "illusdesk-about.png");
    SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  });
  app->GetMainWindow()->SendMessage(WM_COMMAND, 202, 0);
  EXPECT_EQ(caption, "About Plenora - Fall 2014");
  app->SetLanguage(1);
  // 0xC0 is the capital A with a grave accent in the Windows Latin code page; the blank after it
  // ends the hexadecimal escape.
  EXPECT_EQ(app->AboutCaption(), "\xC0 propos de Fluviane - Automne 2014");
}

TEST_F(Global, HelpFileAndCommandByLanguage) {
  // The sink receives messages from other sources too, so those not from WinHelp are dropped.
  pln::SetLogSink([](const char* source, long, const char* text) {
    if (std::string(source) == "WinHelp") helpRequests.push_back(text);
  });
  helpRequests.clear();
  app->GetMainWindow()->SendMessage(WM_COMMAND, 206, 0);
  app->SetLanguage(1);
  app->GetMainWindow()->SendMessage(WM_COMMAND, 406, 0);
  // Taken out before the assertions, because a failing ASSERT leaves the test at once and the sink
  // would stay in place for later tests.
  pln::SetLogSink(nullptr);
  ASSERT_EQ(helpRequests.size(), 2u);
  EXPECT_NE(helpRequests[0].find("file \"VOSKENG.HLP\", command 3, data 0"), std::string::npos) << helpRequests[0];
  EXPECT_NE(helpRequests[1].find("file \"VOSKFRC.HLP\", command 4, data 0"), std::string::npos) << helpRequests[1];
}

TEST_F(Global, TheProducerSheetHasItsFourPages) {
  const std::vector<std::pair<std::string, std::string>> pages = {{"AgentInfo", "Pr&oducer"},
                                                                  {"AgentPreference", "&General"},
                                                                  {"AgentRRIFPreference", "&RRIF/LIF"},
                                                                  {"AGENTANNUITYPREFERENCE", "&Annuity"}};
  EXPECT_EQ(app->ProducerSheetPages(), pages);
  // Three outcomes can be told apart: -1 when the dialog did not open, 0 when it is not a property
  // sheet, otherwise the number of its pages.
  int shown = -1;
  pln::win::ScriptDialog([&shown](HWND dialog) {
    auto* sheet = dynamic_cast<TPropertyDialog*>(TWindow::GetWindowPtr(dialog));
    shown = sheet ? sheet->GetEntryCount() : 0;
    char text[128] = "";
    GetWindowTextA(dialog, text, sizeof text);
    Grab(QString::fromLatin1(text), "illusdesk-producersheet.png");
    SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  });
  app->GetMainWindow()->SendMessage(WM_COMMAND, 611, 0);
  EXPECT_EQ(shown, 4);
}

TEST_F(Global, CurrentInterestCaptionAndDerivedRates) {
  struct tm noon = {};
  // The C library counts years from 1900 and months from 0, so a month of 2 gives the 03 in the
  // expected caption.
  noon.tm_year = 2026 - allsym::ShelterElevraOn;
  noon.tm_mon = 2;
  noon.tm_mday = 4;
  // Noon with daylight saving left to mktime: an hour's shift either way cannot move the file's
  // date to another day.
  noon.tm_hour = 12;
  noon.tm_isdst = -1;
  const time_t when = std::mktime(&noon);
  struct timeval times[2] = {{when, 0}, {when, 0}};
  ASSERT_EQ(::utimes((inst.root + "/rates/ratedist.df").c_str(), times), 0);
  EXPECT_EQ(app->CurrentInterestCaption(), "Current as of 2026-03-04");
  // Without the file the caption keeps its text but has no date. The file stays away for the rest
  // of the test, which is why the sheet below shows the same short caption.
  fs::remove(inst.root + "/rates/ratedist.df");
  EXPECT_EQ(app->CurrentInterestCaption(), "Current as of ");

  // min(cap, max(floor, 2 x rate - less)) for 1370 (1369, 1372, 1371, 1373) and 1376 (1375, 1378, 1377, 1379).
  GControlDocument* control = app->GetControlDocument();
  // First case: 2 x 3 - 1 = 5, within the limits. Second: 2 - 5 = -3, raised to the floor of 2.
  // Third: the same -3 goes up to the floor of 2 and then down to the cap of 1, so the cap wins
  // when the two cross. Fourth: 19 is cut to 8. Last: 5 - 0.25 = 4.75.
  struct Case {
    double rate, less, cap, floor, derived;
  } cases[] = {{3, 1, 8, 2, 5}, {1, 5, 8, 2, 2}, {1, 5, 1, 2, 1}, {10, 1, 8, 2, 8}, {2.5, 0.25, 9, 0.5, 4.75}};
  for (const Case& c : cases) {
    control->PokeDouble(allsym::CurrentInterestRate, c.rate);
    control->PokeDouble(allsym::CurrentInterestRate_1372, c.less);
    control->PokeDouble(allsym::CurrentInterestRate_1371, c.cap);
    control->PokeDouble(allsym::CurrentInterestRate_1373, c.floor);
    // The second set of symbols gets the same inputs, so both derived rates must come out equal; a
    // symbol mixed up between the sets would show in one of the two checks.
    control->PokeDouble(allsym::CurrentInterestRate_1375, c.rate);
    control->PokeDouble(allsym::CurrentInterestRate_1378, c.less);
    control->PokeDouble(allsym::CurrentInterestRate_1377, c.cap);
    control->PokeDouble(allsym::CurrentInterestRate_1379, c.floor);
    app->DeriveCurrentRates();
    EXPECT_DOUBLE_EQ(control->PeekDouble(allsym::CurrentInterestRate_1370), c.derived) << c.rate << " " << c.less;
    EXPECT_DOUBLE_EQ(control->PeekDouble(allsym::CurrentInterestRate_1376), c.derived) << c.rate << " " << c.less;
  }

  // The sheet: OK derives the rates, Cancel does not.
  for (int answer : {IDCANCEL, IDOK}) {
    // No case above gives -1, so finding it afterwards means that nothing was derived. The inputs
    // are still those of the last case, hence 4.75 after OK.
    control->PokeDouble(allsym::CurrentInterestRate_1370, -1);
    std::string caption;
    pln::win::ScriptDialog([&caption, answer](HWND dialog) {
      char text[128] = "";
      GetWindowTextA(dialog, text, sizeof text);
      caption = text;
      if (answer == IDOK) Grab(QString::fromLatin1(text), "illusdesk-currentinterest.png");
      SendMessageA(dialog, WM_COMMAND, answer, 0);
    });
    app->GetMainWindow()->SendMessage(WM_COMMAND, 3561, 0);
    EXPECT_EQ(caption, "Current as of ");
    EXPECT_EQ(control->PeekDouble(allsym::CurrentInterestRate_1370), answer == IDOK ? 4.75 : -1);
  }
}

TEST_F(Global, TheRateChangeReportIsEnabledByTheAnnuityInstallations) {
  GProfileInfo* profile = app->GetProfile();
  // The changes below are made through this pointer, so the test requires it to be the same
  // profile that the control document uses.
  ASSERT_EQ(app->GetControlDocument()->GetProfileInfo(), profile);
  // All four are cleared first, so that an installation in the sample cannot enable the command by
  // itself.
  for (int product = 8; product <= 11; ++product) profile->m_iInstalled[product] = 0;
  EXPECT_FALSE(app->CommandEnabled(3590));
  // Both 1 and -1 count as installed, while 2, tried below, does not: the value is not simply
  // tested for being other than zero.
  for (int value : {1, -1}) {
    profile->m_iInstalled[10] = value;
    EXPECT_TRUE(app->CommandEnabled(3590)) << value;
  }
  profile->m_iInstalled[10] = 2;
  EXPECT_FALSE(app->CommandEnabled(3590));
}

// ---- The producer list and the browser forms

long StoreProducer(GSession* session, const char* first, const char* last) {
  GAgentRec agent(nullptr);
  agent.PokeString(allsym::FirstName, first);
  agent.PokeString(allsym::LastName, last);
  agent.PokeString(allsym::City, "Laval");
  EXPECT_TRUE(session->StoreAgent(&agent));
  // Taken after the producer has been stored; the caller can put this id into Setting_30073 to
  // make the producer the default.
  return agent.GetId();
}

std::string Value(const std::string& file, const char* section, const char* key) {
  // A missing key comes back as "(none)" and a key without a value as an empty text, so the tests
  // can tell the two apart. A value longer than the buffer is cut.
  char value[allsym::AddressLine2] = "";
  GetPrivateProfileStringA(section, key, "(none)", value, sizeof value, file.c_str());
  return value;
}

// The index holds the number of producers, so an empty list still writes it as 0, and no numbered
// section follows.
TEST_F(Global, ProducerListWithoutProducersHoldsOnlyTheIndex) {
  const std::string file = inst.root + "/agents.ini";
  ASSERT_TRUE(app->WriteProducerList(file));
  EXPECT_EQ(Value(file, "AGENTS", "index"), "0");
  EXPECT_EQ(inst.Read("agents.ini").find("[1]"), std::string::npos);
}

TEST_F(Global, ProducerListMarksTheDefaultAndKeepsTheFilesOtherContent) {
  const std::string file = inst.root + "/agents.ini";
  // Each line has its part: index and Fax are keys that the list writes and must replace, while
  // extra, Note and the Partner section are foreign to it and must survive.
  inst.Write("agents.ini", "[Partner]\nkeep=yes\n[AGENTS]\nindex=9\nextra=x\n[2]\nFax=old\nNote=n\n");
  GSession* session = app->GetSession();
  StoreProducer(session, "Anne", "Aubin");
  const long second = StoreProducer(session, "Bruno", "Brault");
  StoreProducer(session, "Chloe", "Caron");
  // The default is recognised by its id and not by its position: the second producer stored gets
  // Default=1 in section 2 and the others 0.
  app->GetControlDocument()->PokeLong(allsym::Setting_30073, second);
  ASSERT_TRUE(app->WriteProducerList(file));
  EXPECT_EQ(Value(file, "AGENTS", "index"), "3");
  EXPECT_EQ(Value(file, "1", "Default"), "0");
  EXPECT_EQ(Value(file, "2", "Default"), "1");
  EXPECT_EQ(Value(file, "3", "Default"), "0");
  EXPECT_EQ(Value(file, "2", "FirstName"), "Bruno");
  EXPECT_EQ(Value(file, "3", "LastName"), "Caron");
  EXPECT_EQ(Value(file, "1", "City"), "Laval") << inst.Read("agents.ini");
  EXPECT_EQ(Value(file, "2", "Fax"), "");  // an existing key is overwritten
  EXPECT_EQ(Value(file, "Partner", "keep"), "yes");
  EXPECT_EQ(Value(file, "AGENTS", "extra"), "x");
  EXPECT_EQ(Value(file, "2", "Note"), "n");
  // Section 1's keys in their order.
  char keys[1 << 12] = {};
  // The call fills the buffer with key=value texts, each ended by a null and the last followed by
  // one more. The loop steps from text to text and stops at the empty one or at the returned
  // length.
  const DWORD length = GetPrivateProfileSectionA("1", keys, sizeof keys, file.c_str());
  std::vector<std::string> order;
  for (const char* p = keys; p < keys + length && *p; p += std::strlen(p) + 1)
    order.push_back(std::string(p).substr(0, std::string(p).find('=')));
  // Section 1 was not in the file beforehand, so this order is the writer's own and owes nothing
  // to older content.
  EXPECT_EQ(order, (std::vector<std::string>{"Default", "FirstName", "MiddleName", "LastName", "Title", "BusinessName",
                                             "Address1", "Address2", "City", "Province", "PostalCode", "Business", "Fax",
                                             "Cellular", "Home"}));
}

// "/GetAgents<file>": the program writes the list and ends by itself.
TEST_F(Global, GetAgentsFromTheCommandLineWritesTheListAndEnds) {
  // The producer is stored and this process's application closed before the program starts, so
  // that the program finds the record and works on the installation alone.
  StoreProducer(app->GetSession(), "Anne", "Aubin");
  app.reset();
  const std::string file = inst.root + "/partner agents.ini";
  // The program runs from inst.root with that installation's windows folder and without a display.
  // The quotes keep the blank and the angle brackets of the argument from the shell. A program
  // still running after 60 seconds is stopped by timeout, whose own exit code is then not 0.
  const std::string cmd = "cd '" + inst.root + "' && PLENORA_WINDIR='" + inst.root +
                          "/windows' QT_QPA_PLATFORM=offscreen LSAN_OPTIONS=suppressions=" PLN_LSAN_SUPPRESSIONS
                          " timeout 60 '" ILLUSDESK_PROGRAM "' '/GetAgents<" + file + ">' 2>/dev/null";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(Value(file, "AGENTS", "index"), "1");
  EXPECT_EQ(Value(file, "1", "FirstName"), "Anne");
}

TEST_F(Global, TheBrowserCommandsOpenTheirTemplatesWithTheirKinds) {
  struct Case {
    UINT command;
    const char* first;
    size_t sites;
  } cases[] = {{3789, "Forms", 1}, {3783, "Marketing Material", 1}, {3792, "UL Account Sheets", 2}};
  for (const Case& c : cases) {
    EXPECT_TRUE(app->CommandEnabled(c.command));
    std::vector<std::pair<std::string, std::string>> sites;
    pln::win::ScriptDialog([&](HWND dialog) {
      // The sites are copied while the dialog is open, since its window object may be gone once
      // the command returns. A dialog of another class leaves the list empty.
      if (auto* forms = dynamic_cast<IBrowserFormsDg*>(TWindow::GetWindowPtr(dialog))) sites = forms->Sites();
      SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    app->GetMainWindow()->SendMessage(WM_COMMAND, c.command, 0);
    // ASSERT and not EXPECT, because the next line reads the first site and must not be reached
    // with an empty list.
    ASSERT_EQ(sites.size(), c.sites) << c.command;
    EXPECT_EQ(sites[0].first, c.first);
  }
}

}  // namespace
