// The application object in the test process, offscreen: the command-line rules, the frame, the tool bar, the
// command table, the settings it writes and the backup.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QWidget>

#include "AppConfig.h"
#include "DLocale.h"
#include "GApplication.h"
#include "ProductTypes.h"
#include "GCommandLine.h"
#include "Installation.h"
#include "StartupChecks.h"
#include "allsym.h"
#include "owl/gadgetwi.h"
#include "owl/mdi.h"
#include "owl/win/dlgtemplate.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GSharedDialogs.h"
#include "sharedforms/GWindows.h"
#include "win32/msgbox.h"
#include "win32/printers.h"

namespace {

// Runs the application object in the test process and checks it through window messages, the menu,
// the tool bar and the stored settings. The first two tests need no window; the others use the
// Desktop fixture, whose Start builds the application from a command line and the settings stored
// by then, so settings that shape the start are stored before it. The application also writes
// settings as it ends, which is why several tests reset app before they read or change them.
// Message boxes go to a shared headless list, and dialogs are answered by scripts queued before
// the command that opens them.
TEST(CommandLine, SwitchesByTable) {
  // The unclosed row keeps its key but has no value and no outside caller. The /CreatePDF row is
  // the reverse: a value and an outside caller without a partner key.
  struct Case {
    const char* line;
    const char* key;
    const char* value;
    bool outside, breakMode, french, admin;
  } cases[] = {
      {"", "", "", false, false, false, false},
      {"/Quorvex<ABC", "Quorvex", "", false, false, false, false},  // unclosed: the key only
      {"/Quorvex<C:\\in.srf> Break Admin", "Quorvex", "C:\\in.srf", true, true, false, true},
      {"/Bramcor<x> LangF", "Bramcor", "x", true, false, true, false},
      {"Admin Break", "", "", false, false, false, false},  // words count only with a partner switch or LangF
      {"LangF Admin", "", "", false, false, true, true},
      {"/QGH<q>", "QGH", "q", true, false, false, false},
      {"/CreatePDF<out.pdf>", "", "out.pdf", true, false, false, false},
  };
  for (const Case& c : cases) {
    GCommandLine o = GCommandLine::Parse(c.line);
    EXPECT_EQ(o.partnerKey, c.key) << c.line;
    EXPECT_EQ(o.partnerValue, c.value) << c.line;
    EXPECT_EQ(o.outsideCaller, c.outside) << c.line;
    EXPECT_EQ(o.breakMode, c.breakMode) << c.line;
    EXPECT_EQ(o.frenchRequested, c.french) << c.line;
    EXPECT_EQ(o.administrator, c.admin) << c.line;
  }
  // A single name serves as input and output; with a comma the first is the input and the second
  // the output.
  GCommandLine run = GCommandLine::Parse("/RunIllus<in.xml>");
  EXPECT_TRUE(run.runIllus && run.outsideCaller);
  EXPECT_EQ(run.illusFile, "in.xml");
  EXPECT_EQ(run.illusOutput, "in.xml");
  run = GCommandLine::Parse("/RunIllus<in.xml,out.xml>");
  EXPECT_EQ(run.illusFile, "in.xml");
  EXPECT_EQ(run.illusOutput, "out.xml");
  // Both switches set their flags, but the proposal name is the later one's, B.
  GCommandLine batch = GCommandLine::Parse("/OpenProposal<A> /RunBatch<B>");
  EXPECT_TRUE(batch.batchMode && batch.openProposal && batch.runBatch);
  EXPECT_EQ(batch.proposalName, "B");
  GCommandLine agents = GCommandLine::Parse("/GetAgents<list.ini> /EditIllus<e.xml>");
  EXPECT_EQ(agents.agentsFile, "list.ini");
  EXPECT_EQ(agents.illusFile, "e.xml");
  EXPECT_TRUE(agents.getAgents && agents.editIllus && agents.Windowless());
}

// PATH is set to a known value before SetupEnvironment adds to it, so the result can be compared
// whole: the old path, a colon and the run folder.
TEST(Environment, RunFolderJoinsThePathWithTheHostSeparator) {
  Installation inst;
  ::setenv("PATH", "/usr/bin:/bin", 1);
  CAppConfig::Init("");
  SetupEnvironment();
  const std::string run = CAppConfig::GetInstance()->GetAppPath(CAppConfig::RUNPATH);
  EXPECT_EQ(std::string(std::getenv("APPATH")), run);
  EXPECT_EQ(std::string(std::getenv("PATH")), "/usr/bin:/bin:" + run);
  // The platform codes of the configured link, by containment after upper-casing.
  struct Case {
    const char* link;
    int code, mqsTest;
  } cases[] = {{"INT", 3, 1}, {"mqs", 1, 1}, {"MQS", 1, 0}, {"MSM-MQS", 2, 1}, {"", -1, 1}, {"xyz", -1, 1}};
  for (const Case& c : cases) {
    // The file is rewritten for each row, and both functions must follow it. MSM-MQS also contains
    // MQS, yet its 2 must win over the 1. Case matters to TestMQS alone: mqs and MQS both have
    // code 1, but only MQS makes TestMQS 0.
    inst.Write("windows/mi_xov.ini", std::string("[General]\nXOVCONNECT=") + c.link + "\n");
    EXPECT_EQ(XovPlatformCode(), c.code) << c.link;
    EXPECT_EQ(TestMQS() == 0, c.mqsTest == 0) << c.link;
  }
}

// A view that says it shows proposal 7 (message 1332) or producer 9 (3580).
class TestView : public TMDIChild {
 public:
  TestView(TMDIClient& client, long proposal) : TMDIChild(client, "view"), proposal(proposal) {}
  LRESULT IsProposal(WPARAM, LPARAM id) { return id == proposal; }
  LRESULT IsProducer(WPARAM, LPARAM id) { return id == 9; }
  long proposal;
  DECLARE_RESPONSE_TABLE(TestView);
};
DEFINE_RESPONSE_TABLE1(TestView, TMDIChild)
  EV_MESSAGE(1332, IsProposal),
  EV_MESSAGE(3580, IsProducer),
END_RESPONSE_TABLE;

class Desktop : public ::testing::Test {
 protected:
  // The command line, the settings, the environment and the databases must be ready before the
  // application is constructed. The start-up command is taken before the messages are pumped,
  // while it can still be waiting; startupPosted keeps whether there was one. A failed ASSERT in
  // here leaves Start only, and the calling test goes on.
  void Start(const std::string& commandLine = "") {
    SetIllusdeskCommandLine(commandLine);
    CAppConfig::Init(commandLine);
    SetupEnvironment();
    LoadDatabases();
    pln::HeadlessBoxes().Clear();
    app = std::make_unique<GApplication>();
    app->InitInstance();
    ASSERT_NE(app->GetMainWindow(), nullptr);
    startupPosted = TakeStartupCommand(app->GetMainWindow()->GetHandle());
    app->PumpWaitingMessages();
  }
  // The application ends while the installation still exists, since it writes its settings there.
  // After a test that has reset app itself this does nothing.
  void TearDown() override { app.reset(); }
  TDecoratedMDIFrame* Frame() { return dynamic_cast<TDecoratedMDIFrame*>(app->GetMainWindow()); }
  std::string Title() {
    char text[128];
    GetWindowTextA(Frame()->GetHandle(), text, sizeof text);
    return text;
  }
  bool Checked(UINT item) { return GetMenuState(GetMenu(Frame()->GetHandle()), item, MF_BYCOMMAND) & MF_CHECKED; }
  std::string Setting(const char* key) {
    char buf[64];
    CAppConfig::GetInstance()->GetUserString(key, "", buf, sizeof buf);
    return buf;
  }

  // Declared before app, so it is also destroyed after it.
  Installation inst;
  std::unique_ptr<GApplication> app;
  bool startupPosted = false;
};

TEST_F(Desktop, FrameMenuToolBarAndScreenshot) {
  Start();
  EXPECT_EQ(Title(), "Plenora - Fall 2014");
  EXPECT_GT(GetMenuItemCount(GetMenu(Frame()->GetHandle())), 2);  // the full menu
  TControlBar* bar = app->GetToolBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetId(), 32041);
  for (int id : {24331, 24332, 24333, 303, 301, 3544, 3588, 3549, 501, 502, 3547, 3546, 3658, 3560, 505, 508, 507, 3565})
    EXPECT_NE(bar->GadgetWithId(id), nullptr) << id;
  // These stay off the bar without a partner switch; 3787 appears with one and Break.
  for (int id : {3787, 3791, 3790}) EXPECT_EQ(bar->GadgetWithId(id), nullptr) << id;
  // STARTUP missing: written YES and the start-up display is on, checked in the menu.
  EXPECT_EQ(Setting("STARTUP"), "YES");
  EXPECT_EQ(app->GetControlDocument()->PeekInt(allsym::StartUpDialogShown), 1);
  EXPECT_TRUE(Checked(3555));
  EXPECT_TRUE(startupPosted);  // the start-up dialog is asked for

  QWidget* face = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->windowTitle() == QStringLiteral("Plenora - Fall 2014")) face = w;
  ASSERT_NE(face, nullptr);
  ::MoveWindow(Frame()->GetHandle(), 0, 0, 780, 560, TRUE);
  app->PumpWaitingMessages();
  // Qt handles its pending events first, so that the picture is taken after the move. The test
  // checks that the picture is saved, not what it shows.
  QApplication::processEvents();
  QDir().mkpath(QStringLiteral(PLN_SHOTS_DIR));
  EXPECT_TRUE(face->grab().toImage().save(QStringLiteral(PLN_SHOTS_DIR "/illusdesk-main.png")));
}

// Does the steps of Start by hand, because the splash has to be looked at between the constructor
// and InitInstance, and Start runs both.
TEST_F(Desktop, SplashUntilTheSessionExistsAndTheApplicationsPrinter) {
  CAppConfig::Init("");
  SetupEnvironment();
  LoadDatabases();
  SetIllusdeskCommandLine("");
  app = std::make_unique<GApplication>();
  ASSERT_NE(app->GetSplash(), nullptr);
  const HWND splash = app->GetSplash()->GetHandle();
  ASSERT_NE(splash, nullptr);
  EXPECT_TRUE(IsWindowVisible(splash));
  EXPECT_NE(dynamic_cast<GPrinter*>(app->GetPrinterA()), nullptr);
  EXPECT_EQ(GProposalOpenDialog::pProfileInfo, app->GetProfile());
  app->InitInstance();
  TakeStartupCommand(app->GetMainWindow()->GetHandle());
  EXPECT_EQ(app->GetSplash(), nullptr);
  EXPECT_FALSE(IsWindow(splash));
  // The universal-life, life, annuity, retirement-income-fund, producer and client templates are the document manager's.
  ASSERT_NE(app->GetDocumentManager(), nullptr);
  const auto& templates = app->GetDocumentManager()->GetTemplateList();
  ASSERT_EQ(templates.size(), 6u);
  EXPECT_EQ(templates[0], &UniversalLifeTemplate());
  EXPECT_EQ(templates[1], &LifeTemplate());
  EXPECT_EQ(templates[2], &AnnuityTemplate());
  EXPECT_EQ(templates[3], &RetirementIncomeFundTemplate());
  EXPECT_EQ(FindProductLine(7)->documentTemplate, &LifeTemplate());
  EXPECT_EQ(FindProductLine(12)->documentTemplate, &UniversalLifeTemplate());
  for (TDocTemplate* t : templates) {
    EXPECT_STREQ(t->GetDefaultExt(), "RPL");
    EXPECT_EQ(t->GetFlags(), 0x48000000);
  }
  // Reset before the next application is built: assigning the result of make_unique alone would
  // construct the new one while the old one still exists.
  app.reset();
  EXPECT_EQ(GProposalOpenDialog::pProfileInfo, nullptr);
  // A run without its window shows no splash.
  SetIllusdeskCommandLine("/GetAgents<agents.ini>");
  CAppConfig::Init("/GetAgents<agents.ini>");
  app = std::make_unique<GApplication>();
  EXPECT_EQ(app->GetSplash(), nullptr);
}

TEST_F(Desktop, FrenchTitle) {
  inst.Set("Language", "1");
  Start();
  EXPECT_EQ(Title(), "Fluviane - Automne 2014");
  EXPECT_EQ(app->GetLanguage(), 1);
}

TEST_F(Desktop, LocalesAndResourceModulePerLanguage) {
  struct Case {
    const char* language;
    const char* commandLine;
    const char* module;
    char decimal, thousands;
    int currencyFormat;
    const char* title;
  } cases[] = {
      {"0", "", "uitext.DLL", '.', ',', 0, "Plenora - Fall 2014"},
      {"1", "", "uitextfr.DLL", ',', ' ', 3, "Fluviane - Automne 2014"},
      // Any other language is English, with its resources.
      {"2", "", "uitext.DLL", '.', ',', 0, "Plenora - Fall 2014"},
      // A partner switch chooses the language: French with LangF, else English.
      {"0", "/Quorvex<ABC LangF", "uitextfr.DLL", ',', ' ', 3, "Fluviane - Automne 2014"},
      {"1", "/Quorvex<ABC", "uitext.DLL", '.', ',', 0, "Plenora - Fall 2014"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + c.commandLine);
    // The old application ends before the language is stored, as it could otherwise write its own
    // language over the value for this row.
    app.reset();
    inst.Set("Language", c.language);
    Start(c.commandLine);
    ASSERT_NE(app->GetResourceModule(), nullptr);
    EXPECT_EQ(app->GetResourceModule()->GetDllName(), c.module);
    EXPECT_TRUE(app->GetResourceModule()->Valid());
    EXPECT_EQ(GetDLocale()->GetDecimal(), c.decimal);
    EXPECT_EQ(GetDLocale()->GetThousand(), c.thousands);
    EXPECT_EQ(GetDLocale()->GetCurrencyFormat(), c.currencyFormat);
    // The same for both languages, so it has no column in the table.
    EXPECT_STREQ(GetDLocale()->GetDateFormatStr(), "mm/dd/yyyy");
    EXPECT_EQ(Title(), c.title);
  }
}

TEST_F(Desktop, PartnerModeWithoutBreakHasTheSimpleMenuAndFewerButtons) {
  Start("/Quorvex<in.srf>");
  EXPECT_EQ(GetMenuItemCount(GetMenu(Frame()->GetHandle())), 2);  // MENUSIMPLE: File and Help
  TControlBar* bar = app->GetToolBar();
  // 24331 and 24332 are New and Open. Without Break they are missing, and so is the partner button
  // 3787, even though a partner switch is given.
  for (int id : {24331, 24332, 303, 3544, 3588, 3787}) EXPECT_EQ(bar->GadgetWithId(id), nullptr) << id;
  for (int id : {24333, 301, 3549, 3565}) EXPECT_NE(bar->GadgetWithId(id), nullptr) << id;
  // Outside-caller mode writes the language it was asked for.
  EXPECT_EQ(Setting("Language"), "0");
}

TEST_F(Desktop, PartnerButtonWithBreakAndItsEnabler) {
  Start("/Quorvex<" + inst.root + "/case.srf> Break");
  EXPECT_GT(GetMenuItemCount(GetMenu(Frame()->GetHandle())), 2);
  ASSERT_NE(app->GetToolBar()->GadgetWithId(3787), nullptr);
  GControlDocument* control = app->GetControlDocument();
  inst.Write("data/LUMIVEST.srf", "input");
  // Disabled (state 0): the command does nothing, whatever sends it.
  EXPECT_FALSE(app->CommandEnabled(3787));
  // Sent straight to the frame, past the disabled button, so the command's own check has to keep
  // case.srf from being written.
  Frame()->SendMessage(WM_COMMAND, 3787, 0);
  app->PumpWaitingMessages();
  EXPECT_FALSE(inst.Exists("case.srf"));
  EXPECT_NE(app->GetMainWindow(), nullptr);
  // Quorvex state: New and Open are disabled; the return copies the files back.
  control->PokeInt(allsym::PartnerModeQuorvex, 1);
  EXPECT_FALSE(app->CommandEnabled(24331));
  EXPECT_FALSE(app->CommandEnabled(24332));
  EXPECT_TRUE(app->CommandEnabled(3787));
  app->CopyPartnerFilesBack();
  EXPECT_EQ(inst.Read("case.srf"), "input");
  control->PokeInt(allsym::PartnerModeQuorvex, 0);
  control->PokeInt(allsym::PartnerModeBramcor, 1);  // Bramcor state keeps them enabled
  EXPECT_TRUE(app->CommandEnabled(24331));
}

// The dot in the folder's name must not be taken for the start of the extension: the results go to
// KRVCASE.srx inside out.v1. The input goes to the named file itself, which keeps its .txt.
TEST_F(Desktop, PartnerResultsGoBesideTheFileNameItself) {
  fs::create_directories(inst.root + "/out.v1");
  Start("/Bramcor<" + inst.root + "/out.v1/KRVCASE.txt>");
  inst.Write("data/LIFE.srf", "life input");
  inst.Write("data/LIFE.srx", "life results");
  app->CopyPartnerFilesBack();
  EXPECT_EQ(inst.Read("out.v1/KRVCASE.txt"), "life input");
  EXPECT_EQ(inst.Read("out.v1/KRVCASE.srx"), "life results");
}

// The life names are the file name's (the import's list); a folder's name counts for nothing.
TEST_F(Desktop, PartnerFilesByTheFileNameOnly) {
  fs::create_directories(inst.root + "/TERM.d");
  // Both inputs exist, so a choice made by the TERM in the folder's name would show up as "life
  // input" in the partner's file.
  inst.Write("data/LIFE.srf", "life input");
  inst.Write("data/LUMIVEST.srf", "ul input");
  Start("/Bramcor<" + inst.root + "/TERM.d/ul.srf>");
  app->CopyPartnerFilesBack();
  EXPECT_EQ(inst.Read("TERM.d/ul.srf"), "ul input");
}

TEST_F(Desktop, TogglesAndMenuChecks) {
  Start();
  GControlDocument* control = app->GetControlDocument();
  // Each command flips its symbol between 0 and 1, and the mark in the menu must follow at once.
  for (auto [item, symbol] : {std::pair{3652u, allsym::ConfirmCalculations}, {3788u, allsym::RateChangeDialogShown}, {3553u, allsym::Language}}) {
    int before = control->PeekInt(symbol);
    Frame()->SendMessage(WM_COMMAND, item, 0);
    EXPECT_EQ(control->PeekInt(symbol), !before) << item;
    EXPECT_EQ(Checked(item), !before) << item;
  }
  // Poking the symbol goes past the command, so the mark is brought in line by message 1260. Item
  // 3553 keeps the mark it got in the loop.
  control->PokeInt(allsym::ConfirmCalculations, 0);
  Frame()->SendMessage(1260, 0, 0);
  EXPECT_FALSE(Checked(3652));
  EXPECT_TRUE(Checked(3553));
  EXPECT_EQ(Frame()->SendMessage(1259, 0, 0), 0);
  // At destruction: the language switch and the start-up choice are written.
  Frame()->SendMessage(WM_COMMAND, 3555, 0);
  // Start had turned the start-up display on, as STARTUP was missing, and the command just sent
  // turned it off; hence NO below.
  app.reset();
  EXPECT_EQ(Setting("Language"), "1");
  EXPECT_EQ(Setting("STARTUP"), "NO");
}

TEST_F(Desktop, WinIniChangeReadsTheDefaultPrinterAgain) {
  Start();
  EXPECT_EQ(app->GetSessionInfo().m_iDefaultPrinter, 1);  // the headless list has a default printer
  // With no printer in the list the application must go back to 0 when the message arrives. The
  // message counts with the text "windows" and with a null parameter alike.
  pln::HeadlessPrinterList().Set({}, "");
  Frame()->SendMessage(WM_WININICHANGE, 0, reinterpret_cast<LPARAM>("windows"));
  EXPECT_EQ(app->GetSessionInfo().m_iDefaultPrinter, 0);
  // The list is shared by the whole process, so it must not stay empty for later tests.
  pln::HeadlessPrinterList().Reset();
  Frame()->SendMessage(WM_WININICHANGE, 0, 0);
  EXPECT_EQ(app->GetSessionInfo().m_iDefaultPrinter, 1);
}

TEST_F(Desktop, RememberedPosition) {
  // Smaller than the offscreen screen (800 x 600); a negative left or top becomes 0.
  inst.Set("WINDOWPOSITION", "-20,-5,600,400");
  Start();
  // The stored numbers are edges, not sizes: moving the left edge from -20 to 0 leaves the right
  // one at 600.
  TRect r = Frame()->GetWindowRect();
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.right, 600);
  EXPECT_EQ(r.bottom, 400);
  EXPECT_EQ(app->nCmdShow, SW_SHOWNORMAL);
  EXPECT_TRUE(app->CanClose());
  EXPECT_EQ(Setting("WINDOWPOSITION"), "0,0,600,400");
}

TEST_F(Desktop, APlaceBeyondTheScreenComesBackInsideIt) {
  // Saved on a larger screen: the frame keeps its size and is moved onto the offscreen screen, whole.
  inst.Set("WINDOWPOSITION", "700,700,1300,1200");
  Start();
  // The saved frame is 600 wide (1300 - 700) and 500 high (1200 - 700). On the 800 x 600 screen
  // its left edge therefore comes to 200 and its top to 100.
  TRect r = Frame()->GetWindowRect();
  EXPECT_EQ(r.right, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(r.bottom, GetSystemMetrics(SM_CYSCREEN));
  EXPECT_EQ(r.Width(), 600);
  EXPECT_EQ(r.Height(), 500);
  EXPECT_EQ(app->nCmdShow, SW_SHOWNORMAL);
}

TEST_F(Desktop, TheLanguageChosenIsWrittenOnceAndStaysOverFiveStarts) {
  inst.Set("Language", "0");
  Start();
  pln::HeadlessBoxes().Clear();
  Frame()->SendMessage(WM_COMMAND, 3553, 0);
  EXPECT_EQ(Setting("Language"), "1");  // written when chosen
  EXPECT_TRUE(Checked(3553));
  ASSERT_EQ(pln::HeadlessBoxes().Shown().size(), 1u);  // the user is told it takes a restart
  EXPECT_NE(pln::HeadlessBoxes().Shown()[0].text.find("next time"), std::string::npos);
  app.reset();
  EXPECT_EQ(Setting("Language"), "1");
  // Each start reads 1, and each end must leave it at 1: a switch already carried out must not be
  // applied again.
  for (int run = 1; run <= 5; ++run) {
    SCOPED_TRACE(run);
    Start();
    EXPECT_EQ(app->GetLanguage(), 1);
    EXPECT_EQ(Title(), "Fluviane - Automne 2014");
    EXPECT_FALSE(Checked(3553));  // no switch pending: the item names the other language
    app.reset();
    EXPECT_EQ(Setting("Language"), "1");
  }
  // Choosing and unchoosing in one session leaves the language in use, and says nothing the second time.
  Start();
  // The language in use is 1, so the first command chooses 0 and the second returns to 1. The
  // boxes are cleared in between so that the check sees the second command alone.
  Frame()->SendMessage(WM_COMMAND, 3553, 0);
  EXPECT_EQ(Setting("Language"), "0");
  pln::HeadlessBoxes().Clear();
  Frame()->SendMessage(WM_COMMAND, 3553, 0);
  EXPECT_EQ(Setting("Language"), "1");
  EXPECT_TRUE(pln::HeadlessBoxes().Shown().empty());
  app.reset();
  EXPECT_EQ(Setting("Language"), "1");
}

TEST_F(Desktop, TheStartDialogsBoxAndTheViewItemShowOneSetting) {
  Start();
  ASSERT_TRUE(Checked(3555));
  for (bool shown : {true, false}) {
    SCOPED_TRACE(shown);
    // 99 is neither checked nor unchecked, so the comparison fails if the script never ran.
    UINT box = 99;
    // The script runs during the SendMessage below, so capturing box and shown by reference is
    // fine. It notes the box and then reverses it: the first pass goes from checked to unchecked,
    // the second back.
    pln::win::ScriptDialog([&](HWND dialog) {
      box = IsDlgButtonChecked(dialog, 1214);
      CheckDlgButton(dialog, 1214, shown ? BST_UNCHECKED : BST_CHECKED);
      CheckDlgButton(dialog, allsym::NewProposal, BST_UNCHECKED);
      CheckDlgButton(dialog, allsym::OpenAnExistingProposal, BST_CHECKED);  // open a proposal: its dialog is cancelled
      SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    // Answers the open dialog that follows the first one's OK; the scripts are queued in the order
    // in which the dialogs appear.
    pln::win::ScriptDialog([](HWND dialog) { SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0); });
    Frame()->SendMessage(WM_COMMAND, 3551, 0);
    EXPECT_EQ(box, shown ? UINT(BST_CHECKED) : UINT(BST_UNCHECKED));
    // The box changed the setting the View item shows.
    EXPECT_EQ(app->GetControlDocument()->PeekInt(allsym::StartUpDialogShown), shown ? 0 : 1);
    EXPECT_EQ(Checked(3555), !shown);
  }
  // The View item changes what the box shows.
  Frame()->SendMessage(WM_COMMAND, 3555, 0);
  EXPECT_FALSE(Checked(3555));
  UINT box = 99;
  pln::win::ScriptDialog([&](HWND dialog) {
    box = IsDlgButtonChecked(dialog, 1214);
    SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  });
  Frame()->SendMessage(WM_COMMAND, 3551, 0);
  EXPECT_EQ(box, UINT(BST_UNCHECKED));
  app.reset();
  EXPECT_EQ(Setting("STARTUP"), "NO");
}

TEST_F(Desktop, PositionLargerThanTheScreenMaximises) {
  // Larger than the 800 x 600 screen both ways, so moving the frame could not bring it inside.
  inst.Set("WINDOWPOSITION", "0,0,5000,5000");
  Start();
  EXPECT_EQ(app->nCmdShow, SW_SHOWMAXIMIZED);
}

TEST_F(Desktop, FindsViewsByProposalAndProducer) {
  Start();
  EXPECT_EQ(app->FindProposalView(7), nullptr);
  // The MDI client is the view's parent and owns it, so the test does not delete it. The view
  // answers for proposal 7 and producer 9, and the search for 8 must find nothing.
  auto* view = new TestView(*Frame()->GetMDIClient(), 7);
  ASSERT_TRUE(view->Create());
  EXPECT_EQ(app->FindProposalView(7), view);
  EXPECT_EQ(app->FindProposalView(8), nullptr);
  EXPECT_EQ(app->FindProducerView(9), view);
}

TEST_F(Desktop, BackupMessages) {
  Start();
  auto& boxes = pln::HeadlessBoxes();
  // Backup path equal to the data path.
  inst.Set("BACKUPPATH", inst.root + "/data/");
  // A changed path counts once CAppConfig is initialised again. Each case below therefore stores,
  // initialises, clears the boxes and then runs the backup.
  CAppConfig::Init("");
  boxes.Clear();
  app->Backup();
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, "SH2001 Data path and backup path are the same, cannot produce backup.");
  EXPECT_EQ(boxes.Shown()[0].caption, "Message");
  EXPECT_EQ(boxes.Shown()[0].style, MB_OK);
  inst.Set("BACKUPPATH", "");
  CAppConfig::Init("");
  boxes.Clear();
  app->Backup();
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, "SH2002 No backup path defined, cannot produce backup.");
  // A folder that does not exist: each failed copy is told with its real error code, and the backup goes on.
  inst.Set("BACKUPPATH", inst.root + "/nowhere/");
  CAppConfig::Init("");
  inst.Write("data/A.db", "a");
  inst.Write("data/version.ini", "[DATA_INFO]\n");
  boxes.Clear();
  app->Backup();
  // The exact number of boxes is left open; only the first is compared, and it names the table.
  ASSERT_GE(boxes.Shown().size(), 3u);
  EXPECT_EQ(boxes.Shown()[0].text, "SH2003 Error has occurred while backup in progress. [A.db, Return Code=2]");
  // A working backup copies the tables, the settings and the data version.
  inst.Set("BACKUPPATH", inst.root + "/backup/");
  CAppConfig::Init("");
  boxes.Clear();
  app->Backup();
  // Both files are still in the data folder from the failing case above. The copy of the settings
  // is not checked here.
  EXPECT_TRUE(inst.Exists("backup/A.db"));
  EXPECT_TRUE(inst.Exists("backup/version.ini"));
}

}  // namespace
