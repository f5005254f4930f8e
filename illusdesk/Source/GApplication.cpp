/*
 * Runs the illustration desktop from start to exit. The constructor settles the language, the
 * profile and the locales, InitInstance builds the control document, the frame, the session and
 * the validator in that order, and the destructor takes them down again. Menu commands and window
 * messages come in through the response table, requests from other modules through
 * execNotification. Dialogs and handlers talk through symbols of controlDocument: a dialog leaves
 * its choice there, and the handler reads it once Execute has returned. A proposal is opened by
 * going from its product type to the registered product line, which makes the document and then
 * the view. The document is deleted by hand only while no view has taken it.
 */
#include "GApplication.h"

#include <strings.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "ANDOCUM.h"
#include "AppConfig.h"
#include "DFlatFileFactory.h"
#include "DKERNEL.h"
#include "DLocale.h"
#include "allsym.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GProfileInfo.h"
#include "sharedforms/GSession.h"
#include "sharedforms/GTool.h"
#include "sharedforms/GValidator.h"
#include "DControls.h"
#include "DReportFrame.h"
#include "DReportWindow.h"
#include "ErrorMngr.h"
#include "Mi_xov.h"
#include "QuoteRoad.h"
#include "ProductTypes.h"
#include "StartupChecks.h"
#include "sharedforms/GDocument.h"
#include "uitextres.h"
#include "ulsym.h"
#include "win32/msgbox.h"
#include "sharedforms/GSharedDialogs.h"
#include "sharedforms/GView.h"
#include "sharedforms/GWindows.h"
#include "TPropertyDialog.h"
#include "owl/docview.h"
#include "owl/gadget.h"
#include "owl/gadgetwi.h"
#include "owl/mdi.h"

namespace {

// Has to be set before the GApplication object is made: the constructor parses it into the
// options, and InitInstance reads it a second time.
std::string g_commandLine;

CAppConfig& Config() { return *CAppConfig::GetInstance(); }
// A path the configuration does not give becomes an empty string, which Backup tests for.
// CopyPartnerFilesBack appends file names directly to the result, so it counts on the folder
// ending with a separator.
std::string Path(int slot) {
  const char* p = Config().GetAppPath(slot);
  return p ? p : "";
}

// Messages of the main window.
constexpr UINT kLayoutToolBar = 1259;
// InitInstance posts this and the layout message above once the frame has its window. The
// menu-check handler is also called directly after the new-proposal dialogs.
constexpr UINT kSetMenuChecks = 1260;
// The first message carries the sheet's window handle and the wanted product type. The second
// carries nothing and works from what the first one left in familySwitch.
constexpr UINT kSwitchFamily = 3706, kSwitchFamilyReady = 3708;
// Sent to an MDI child with a proposal id in the second parameter; a non-zero answer means that
// the child shows that proposal.
constexpr UINT kIsProposalView = 1332;
// The same question for a producer id, asked by FindProducerView.
constexpr UINT kIsProducerView = 3580;

// Control-document symbols.

std::filesystem::path HostFolder(std::string folder) {
  // On a POSIX host a backslash is an ordinary character of a file name, so "data\db" would be one
  // name and not a folder with a folder in it. The parameter is a copy, so the caller's text keeps
  // its own separators.
  for (char& c : folder)
    if (c == '\\') c = '/';
  return folder;
}

// An enabler that only remembers what the table said.
class ProbeEnabler : public TCommandEnabler {
 public:
  explicit ProbeEnabler(UINT id) : TCommandEnabler(id) {}
  // The base class keeps the answer for Enabled(). The handled mark tells CommandEnabled that an
  // enabler did answer, which is different from a command that has no enabler.
  void Enable(bool enable) override {
    TCommandEnabler::Enable(enable);
    SetHandled();
  }
  // An enabler may also change the text or the check mark of a menu item. The probe has no item
  // behind it, so both calls are swallowed.
  void SetText(LPCSTR) override {}
  void SetCheck(int) override {}
};

}  // namespace

void SetIllusdeskCommandLine(const std::string& line) { g_commandLine = line; }
const std::string& IllusdeskCommandLine() { return g_commandLine; }
namespace {
// Kept outside the application object, so it can still be read after that object is gone. It is 0
// until somebody sets it.
int g_exitStatus = 0;
}
void SetIllusdeskExitStatus(int status) { g_exitStatus = status; }
int IllusdeskExitStatus() { return g_exitStatus; }

// Events not listed here go on to IApplication. CommandEnabled searches this same table for a
// command's enabler, so a command without an EV_COMMAND_ENABLE line counts as enabled. Some
// enablers serve several commands: the four rate and update commands share one, and so do opening
// and viewing a quotation. Command 3551 is also posted from the code to bring up the start-up
// dialog.
DEFINE_RESPONSE_TABLE1(GApplication, IApplication)
  EV_COMMAND(CM_LANGUAGE, CmLanguage),
  EV_COMMAND(CM_STARTUPDIALOG, CmDisplayStartup),
  EV_COMMAND(CM_CONFIRMCALC, CmConfirmCalculations),
  EV_COMMAND(CM_RATECHANGEDIALOG, CmDisplayRateChange),
  EV_COMMAND(CM_PARTNER1, CmQuorvexReturn),
  EV_COMMAND_ENABLE(CM_PARTNER1, CmQuorvexEnable),
  EV_COMMAND(CM_PARTNER2, CmBramcorReturn),
  EV_COMMAND_ENABLE(CM_PARTNER2, CmBramcorEnable),
  EV_COMMAND(CM_PARTNER3, CmQGHReturn),
  EV_COMMAND_ENABLE(CM_PARTNER3, CmQGHEnable),
  EV_COMMAND(CM_FILENEW, CmProposalNew),
  EV_COMMAND(CM_EDITPROPOSAL, CmEditActive),
  EV_COMMAND_ENABLE(CM_FILENEW, CmProposalNewEnable),
  EV_COMMAND(CM_FILEOPEN, CmProposalOpen),
  EV_COMMAND(CM_NEWPRODUCER, CmProducerNew),
  EV_COMMAND(CM_OPENPRODUCER, CmProducerOpen),
  EV_COMMAND(CM_CLIENTINFO, CmClientInformation),
  EV_COMMAND(3551, CmStartupDialog),
  EV_COMMAND_ENABLE(CM_FILEOPEN, CmProposalOpenEnable),
  EV_COMMAND(CM_BATCHPRINT, CmBatchPrint),
  EV_COMMAND_ENABLE(CM_BATCHPRINT, CmBatchPrintEnable),
  EV_COMMAND(CM_EXPORTSPREADSHEET, CmExportSpreadsheet),
  EV_COMMAND_ENABLE(CM_EXPORTSPREADSHEET, CmExportSpreadsheetEnable),
  EV_COMMAND(CM_IMPORTPROPOSAL, CmImportProposal),
  EV_COMMAND_ENABLE(CM_IMPORTPROPOSAL, CmImportProposalEnable),
  EV_COMMAND(CM_EXPORTPROPOSAL, CmExportProposal),
  EV_COMMAND_ENABLE(CM_EXPORTPROPOSAL, CmExportProposalEnable),
  EV_COMMAND(CM_RATESFROMINTERNET, CmRatesInternet),
  EV_COMMAND_ENABLE(CM_RATESFROMINTERNET, CmUpdatesEnable),
  EV_COMMAND(CM_RATESFROMDISK, CmRatesDisk),
  EV_COMMAND_ENABLE(CM_RATESFROMDISK, CmUpdatesEnable),
  EV_COMMAND(CM_UPDATEFROMINTERNET, CmUpdateInternet),
  EV_COMMAND_ENABLE(CM_UPDATEFROMINTERNET, CmUpdatesEnable),
  EV_COMMAND(CM_UPDATEFROMDISK, CmUpdateDisk),
  EV_COMMAND_ENABLE(CM_UPDATEFROMDISK, CmUpdatesEnable),
  EV_COMMAND(CM_ALLMESSAGES, CmAllMessages),
  EV_COMMAND(CM_HELPABOUT, CmAbout),
  EV_COMMAND(CM_HELPCONTENTS, CmHelpContents),
  EV_COMMAND(CM_HELPUSING, CmHelpOnHelp),
  EV_COMMAND(611, CmProducerSheet),
  EV_COMMAND(CM_CURRENTINTEREST, CmCurrentInterest),
  EV_COMMAND_ENABLE(CM_CURRENTINTEREST, CmCurrentInterestEnable),
  EV_COMMAND(CM_RATECHANGEREPORT, CmRateChangeReport),
  EV_COMMAND_ENABLE(CM_RATECHANGEREPORT, CmRateChangeReportEnable),
  EV_COMMAND(CM_FORMS, CmBrowserForms),
  EV_COMMAND(CM_MARKETING, CmBrowserMarketing),
  EV_COMMAND(CM_FUNDS, CmBrowserFunds),
  EV_COMMAND(CM_SUBMITPROPOSALS, CmSubmitProposals),
  EV_COMMAND_ENABLE(CM_SUBMITPROPOSALS, CmSubmitProposalsEnable),
  EV_COMMAND(CM_RECEIVEREPLIES, CmReceiveReplies),
  EV_COMMAND_ENABLE(CM_RECEIVEREPLIES, CmReceiveRepliesEnable),
  EV_COMMAND(CM_OPENQUOTATION, CmOpenQuotation),
  EV_COMMAND_ENABLE(CM_OPENQUOTATION, CmOpenQuotationEnable),
  EV_COMMAND(CM_VIEWQUOTATION, CmViewQuotation),
  EV_COMMAND_ENABLE(CM_VIEWQUOTATION, CmOpenQuotationEnable),
  EV_COMMAND(3569, CmDataDisconnect),
  EV_COMMAND(CM_CHANGESTATUS, CmChangeStatus),
  EV_MESSAGE(1526, EvSaveQuotation),
  EV_MESSAGE(WM_WININICHANGE, WmWinIniChange),
  EV_MESSAGE(kLayoutToolBar, EvLayoutToolBar),
  EV_MESSAGE(kSetMenuChecks, EvSetMenuChecks),
  EV_MESSAGE(kSwitchFamily, EvSwitchFamily),
  EV_MESSAGE(kSwitchFamilyReady, EvSwitchFamilyReady),
END_RESPONSE_TABLE;

// The steps depend on each other: the options are parsed before the language is settled, and the
// language is final before the resource DLL is chosen. When this constructor throws, the
// destructor does not run, so whatever was allocated up to that point has to be released here
// before the throw.
GApplication::GApplication() : IApplication("VK3WIN") {
  // The dialogs' controls come from the control factory: its classes are registered once for the process.
  static const bool controlsRegistered = (RegisterDialogControls(), true);
  (void)controlsRegistered;
  // The product lines the desktop is built with make its proposals.
  RegisterUniversalLifeLine();
  // InitInstance attaches the document templates of the registered lines, so the registrations
  // have to be done by then. A type for which FindProductLine gives nothing ends in a message box
  // instead of a proposal.
  RegisterRetirementIncomeFundLine();
  RegisterLifeLine();
  RegisterAnnuityLine();
  defaultPrinter = GPrinter::DefaultPrinterExists();
  EnableCtl3d(true);
  commandLine = IllusdeskCommandLine();
  startLanguage = Config().GetUserInt("Language", 0);
  options = GCommandLine::Parse(commandLine);
  // An outside caller decides the language of its run, so the setting is written before
  // StartupLanguage is asked below. startLanguage was read earlier and keeps the setting as it
  // stood before this write.
  if (options.outsideCaller) Config().WriteUserString("Language", options.frenchRequested ? "1" : "0");

  CheckDataPath();
  CheckProfile();
  CheckRatesPath();
  // A language other than French is English: the application never runs without its resources.
  language = StartupLanguage();
  CheckDataVersion();

  profile = new GProfileInfo;
  profile->LoadProfileInfo();
  // The open dialog borrows the profile through a static pointer and does not own it. Wherever the
  // profile is deleted, this pointer has to be cleared as well.
  GProposalOpenDialog::pProfileInfo = profile;
  headOfficeUser = profile->GetUserKind() == GProfileInfo::KindHeadOffice;
  agentUser = profile->GetUserKind() == GProfileInfo::KindAgent;
  // Starts off; InitInstance can turn it on from the command line, and then only for a user who is
  // not head office.
  headOfficePreview = 0;
  char link[256];
  Config().GetXOVString("GENERAL", "XOVCONNECT", "", link, sizeof link);
  // The comparison ignores case. At most one of the two flags can be set, and with the setting
  // missing both stay false.
  mqsLink = strcasecmp(link, "MQS") == 0;
  intLink = strcasecmp(link, "INT") == 0;

  // Only link setting 2 requires an installed XOV, and its version text must be exactly "1.0": a
  // text such as "1.00" is refused too. Other link settings skip the whole check.
  if (profile->GetLinkSetting() == 2) {
    if (Config().GetXOVInt("General", "Install", 0) != 0) {
      char version[20];
      Config().GetXOVString("General", "VERSION", "", version, sizeof version);
      if (strcasecmp(version, "1.0") != 0) {
        // The borrowed pointer is cleared before the object goes, and both are done here because
        // the throw below keeps the destructor from running.
        GProposalOpenDialog::pProfileInfo = nullptr;
        delete profile;
        profile = nullptr;
        throw std::runtime_error("The version of XOV currently installed is not supported by Plenora.");
      }
    } else {
      GProposalOpenDialog::pProfileInfo = nullptr;
      delete profile;
      profile = nullptr;
      throw std::runtime_error("You need an Xov version installed to run Plenora");
    }
  }

  // Has to come before the box language, the resource DLL and the locale load below, because a
  // partner run may change the language in here.
  SetLocales();
  // The boxes' buttons in the user's language (French 0x0C).
  pln::SetUserBoxLanguage(language ? 0x0C : 0);

  resourceModule = new DMyOwlDllLoader(language == 1 ? "uitextfr.DLL" : "uitext.DLL");
  // Records 4 and 1 are the French and English ones that SetLocales writes, so the load has to
  // follow it.
  GetDLocale()->Load(language == 1 ? 4 : 1);
  // The splash shows while the application starts, unless the program runs without its window.
  if (!options.Windowless()) splash = new GSplashWindow("STARTDLG", ResourceModule());
  // Only the starting value: InitInstance copies it into sessionInfo, and the destructor reads the
  // flag back from there before it decides on the backup.
  backupAtExit = 0;
  delete printer;
  printer = new GPrinter(this, resourceModule);
}

// Gives null when the resource DLL did not load. Callers either pass that null on or, for the
// producer and client windows, leave the window's module as it is.
TModule* GApplication::ResourceModule() const {
  return resourceModule && resourceModule->Valid() ? &static_cast<TModule&>(*resourceModule) : nullptr;
}

// Writes the number, date and currency formats into the locale records. For a partner run it also
// sets the language member, a side effect the rest of the constructor relies on.
void GApplication::SetLocales() {
  // A normal run writes record 4 in French and then record 1 in English. With a partner key the
  // loop value is replaced in both rounds, so the same record is written twice: with "LangF" on
  // the command line that is record 4, and record 1 is left as it was.
  for (int record : {4, 1}) {
    int lang = record == 4 ? 1 : 0;
    if (!options.partnerKey.empty()) {
      bool french = options.frenchRequested || commandLine.find("LangF") != std::string::npos;
      record = french ? 4 : 1;
      lang = french ? 1 : 0;
      language = lang;
    }
    DLocale locale(record);
    locale.SetDateFormatStr("mm/dd/yyyy");
    locale.SetCurrencyStr("$");
    // The number 1234.5 reads 1,234.5 in the English record and 1 234,5 in the French one. The
    // dollar sign is the same in both; only the currency format differs.
    if (lang == 0) {
      locale.SetDecimal('.');
      locale.SetThousand(',');
      locale.SetCurrencyFormat(0);
    } else {
      locale.SetDecimal(',');
      locale.SetThousand(' ');
      locale.SetCurrencyFormat(3);
    }
    locale.Save();
  }
}

// The order counts. The document manager and the control document are made before the base class
// call that creates the frame, whatever needs the frame's handle comes after that call, and the
// session is made only when sessionInfo is filled in.
void GApplication::InitInstance() {
  commandLine = IllusdeskCommandLine();
  docManager = new TDocManager(2, this);
  // A product line may come without a document template; such a line is left out here.
  for (const GProductLineEntry* line : RegisteredProductLines())
    if (line->documentTemplate) docManager->AttachTemplate(*line->documentTemplate);
  docManager->AttachTemplate(ProducerTemplate());
  docManager->AttachTemplate(ClientsTemplate());
  controlDocument = new GControlDocument(Path(CAppConfig::DATAPATH).c_str(), resourceModule, profile,
                                         Path(CAppConfig::RATES).c_str());
  // The language switch is a choice for the next start, made in this session: one kept from an earlier
  // session has been written as the language already and is not applied again.
  controlDocument->PokeInt(allsym::Language, 0);
  // The base class calls InitMainWindow and then creates and shows the frame, so the title, the
  // menu, nCmdShow and the remembered place are all decided during this call.
  TApplication::InitInstance();
  // The remembered place, once the frame exists.
  if (MainWindow && MainWindow->GetHandle() && remembered)
    ::MoveWindow(MainWindow->GetHandle(), remembered->left, remembered->top, remembered->Width(),
                 remembered->Height(), TRUE);
  // The shortcuts live in the resource DLL. Without a valid DLL the frame has none of them.
  if (MainWindow && resourceModule && resourceModule->Valid())
    MainWindow->HAccel = LoadAcceleratorsA(resourceModule->GetHandle(), MAKEINTRESOURCEA(5));
  // Posted and not sent, so the tool bar and the menu marks are handled when messages are next
  // pumped and not in the middle of this method.
  if (MainWindow && MainWindow->GetHandle()) {
    ::PostMessage(MainWindow->GetHandle(), kLayoutToolBar, 0, 0);
    ::PostMessage(MainWindow->GetHandle(), kSetMenuChecks, 0, 0);
  }
  // A head office user never gets the preview mode, even with the switch on the command line. For
  // other users the switch may stand anywhere in the line.
  if (!headOfficeUser && commandLine.find("/HOP") != std::string::npos) headOfficePreview = 1;
  controlDocument->PokeInt(allsym::HeadOfficePreview, headOfficePreview);
  controlDocument->PokeInt(allsym::ApplicationStarted, 1);

  // The session is given the address of this member, so it has to be filled before the session is
  // made and to live as long as the session does. The main window's pointer was put in earlier, by
  // InitMainWindow.
  sessionInfo.m_pApplication = this;
  sessionInfo.m_pControlDocument = controlDocument;
  sessionInfo.m_pResourceModule = resourceModule;
  sessionInfo.m_iDefaultPrinter = defaultPrinter;
  sessionInfo.m_iLanguage = language;
  // Null for now: the validator can be made only after the rates are loaded, and loading them
  // needs the session. It is filled in a few steps below.
  sessionInfo.m_pValidator = nullptr;
  sessionInfo.m_bBackupAtExit = backupAtExit != 0;
  sessionInfo.m_bHeadOffice = headOfficeUser != 0;
  sessionInfo.m_bHOPreview = headOfficePreview != 0;
  sessionInfo.m_bAgentUser = agentUser != 0;
  sessionInfo.m_bProfileValue = profileValue != 0;
  sessionInfo.m_bOldOS = false;
  char lastFix[16];
  Config().GetAppString("LastFix", "", lastFix, sizeof lastFix);
  sessionInfo.m_sLastFix = lastFix;
  sessionInfo.m_sVersion = Config().GetVersion() ? Config().GetVersion() : "";
  // Both conditions are needed: the setting alone does nothing for a user who is not head office.
  DMacroKernel::showBitmapHO = headOfficeUser && Config().GetUserInt("BitmapHO", 0) != 0;

  session = new GSession(Path(CAppConfig::DATAPATH).c_str(), &sessionInfo, new DFlatFileFactory2);
  session->m_pProfile = profile;
  // The loading that the splash covers is done. The pointer is cleared because the destructor
  // deletes it as well.
  delete splash;
  splash = nullptr;

  // When the global rates cannot be loaded no validator is made, and sessionInfo then carries
  // whatever controlValidator already held.
  if (controlDocument->LoadGlobalRates(1, session)) {
    controlValidator = new GControlValidator(controlDocument, headOfficeUser != 0);
    controlValidator->m_pProfile = profile;
  }
  sessionInfo.m_pValidator = controlValidator;

  // With the three partner symbols at 0 the enablers keep the partners' return commands disabled,
  // and the new and open commands stay enabled.
  controlDocument->PokeInt(allsym::PartnerModeQuorvex, 0);
  controlDocument->PokeInt(allsym::PartnerModeBramcor, 0);
  controlDocument->PokeInt(allsym::PartnerModeQGH, 0);
  controlDocument->PokeInt(allsym::UnattendedMode, options.Windowless() ? 1 : 0);

  char startup[8];
  // The default "x" tells a missing setting from a stored YES or NO.
  Config().GetUserString("STARTUP", "x", startup, sizeof startup);
  if (!options.Windowless()) {
    // A missing setting is stored as YES and the dialog is switched on; a stored value starting
    // with Y switches it on as well; anything else, such as NO, leaves it as it is. Toggle flips
    // the symbol, so it is called only while the symbol is 0, or it would switch the dialog off.
    if (startup[0] == 'x') {
      Config().WriteUserString("STARTUP", "YES");
      if (controlDocument->PeekInt(allsym::StartUpDialogShown) == 0) Toggle(allsym::StartUpDialogShown, 3555);
    } else if (startup[0] == 'Y' && controlDocument->PeekInt(allsym::StartUpDialogShown) == 0) {
      Toggle(allsym::StartUpDialogShown, 3555);
    }
  }

  // On the bus after the managers, so the last in broadcast order.
  SetNotification(this);

  // The batch modes and the partner modes' start-up step; the transactions come with their commands. A
  // scripted run that closes the desktop once it is up asks nobody anything.
  const bool closeWhenShown = std::getenv("PLENORA_CLOSE_WHEN_SHOWN") != nullptr;
  // Replies to submitted quotations already waiting: the advisor is asked whether to receive them now. The look
  // is quiet: a link that cannot be reached has had its say when the session was opened, and is told again by
  // the commands that use it.
  if (!options.outsideCaller && !closeWhenShown && getXOVPlateforme() != 3) {
    // The earlier reporting state is remembered, so reporting is turned back on below only if it
    // was on before this quiet look.
    const bool reporting = showOffXovError();
    // The start-up connect: nothing is open yet, so a missing queue client may end the program after its box.
    xov::SetStartupConnect(true);
    const bool waiting = isReceiveSubmitQuotationReply();
    xov::SetStartupConnect(false);
    if (reporting) showOnXovError();
    // Asked after reporting is back on, so a failure while the replies are received can be shown,
    // unlike one during the look above.
    if (waiting && reinterpret_cast<intptr_t>(ShowSysError(15370, 15315, 15314)) == IDOK) ReceiveSubmitQuotationReply();
  }
  // The branches exclude one another, and batch mode comes first whatever other options are given.
  // An outside caller that asks neither to run nor to edit has its file imported; either of those
  // two options starts the transaction instead.
  if (options.batchMode)
    RunBatchAtStartup(options);
  else if (options.outsideCaller && !options.runIllus && !options.editIllus)
    ImportDiduFile();
  else if (options.runIllus || options.editIllus)
    RunTransactionAtStartup();
  if (!options.batchMode && !options.outsideCaller && controlDocument->PeekInt(allsym::StartUpDialogShown) && MainWindow &&
      !closeWhenShown)
    MainWindow->PostMessage(WM_COMMAND, 3551, 0);

  // The stored number grows by one with each start that gets this far. A missing setting reads as
  // 0 and is written as "1".
  char count[16];
  std::snprintf(count, sizeof count, "%d", Config().GetUserInt("ExpirationWarnings", 0) + 1);
  Config().WriteUserString("ExpirationWarnings", count);

  // The symbols are addressed by offset, so those of products 8 to 11 have to stay consecutive and
  // in this order: product 10 is the first symbol plus 2. Without a profile each of them is set to
  // 0.
  for (int product = 8; product <= 11; ++product)
    controlDocument->PokeInt(allsym::AnnuityProduct8Installed + product - 8, profile && profile->GetInstallation(product) != 0 ? 1 : 0);

  // For timed and scripted runs: the desktop closes as soon as its main window has come up.
  if (closeWhenShown && MainWindow) MainWindow->PostMessage(WM_CLOSE);
}

// Called by the base class from InitInstance, before the frame has a window. The place is
// therefore only worked out here and kept in remembered; the move itself is done after the call
// has returned.
void GApplication::InitMainWindow() {
  TModule* module = resourceModule && resourceModule->Valid() ? &static_cast<TModule&>(*resourceModule) : nullptr;
  const char* title = language == 1 ? "Fluviane - Automne 2014" : "Plenora - Fall 2014";
  // An outside caller gets the short menu, unless the run is in break mode or edits a proposal;
  // both of these need the full one.
  const char* menu = options.outsideCaller && !options.breakMode && !options.editIllus ? "MENUSIMPLE" : "MAINMENU";
  auto* frame = new TDecoratedMDIFrame(title, menu, *new TMDIClient(module), true, module);
  if (module) {
    frame->SetIcon(module, 1);
    frame->SetIconSm(module, 101);
  }
  SetMainWindow(frame);
  // The status line shows each menu command's hint while the menu tracks.
  frame->Insert(*new TMessageBar(frame, nullptr, module), TDecoratedFrame::Bottom);
  // It looks the frame up through MainWindow, so SetMainWindow has to come first.
  CreateToolBar();
  sessionInfo.m_pMainWindow = frame;

  char position[20];
  Config().GetUserString("WINDOWPOSITION", "", position, sizeof position);
  // The text is left, top, right and bottom, as CanClose writes it. Without one the frame opens
  // where the system puts it.
  if (position[0]) {
    int left = 0, top = 0, right = 0, bottom = 0;
    std::sscanf(position, "%d,%d,%d,%d", &left, &top, &right, &bottom);
    // Only a frame smaller than the full-screen client area in both directions gets its place
    // back: "100,50,1100,750" gives 1000 by 700. A larger one, as saved from a maximized frame,
    // opens maximized instead.
    if (right - left < GetSystemMetrics(SM_CXFULLSCREEN) && bottom - top < GetSystemMetrics(SM_CYFULLSCREEN)) {
      if (left < 0) left = 0;
      if (top < 0) top = 0;
      // The frame stays whole on the screen it is shown on: a place beyond its right or bottom edge (saved
      // on a larger screen) moves inside with the frame's size.
      const int width = right - left, height = bottom - top;
      // With a screen 1280 wide, a frame 1000 wide saved at 1500 moves to 280. The inner maximum
      // keeps the edge from becoming negative when the frame is as wide as the screen or wider.
      left = std::min(left, std::max(0, GetSystemMetrics(SM_CXSCREEN) - width));
      top = std::min(top, std::max(0, GetSystemMetrics(SM_CYSCREEN) - height));
      remembered = TRect(left, top, left + width, top + height);
    } else {
      nCmdShow = SW_SHOWMAXIMIZED;
    }
  }
  // A run without its window still has a frame to receive messages. It is placed 80 pixels above
  // the top edge with no width or height, whatever place was remembered, and CanClose does not
  // save that place.
  if (options.Windowless()) {
    nCmdShow = SW_SHOWNORMAL;
    remembered = TRect(0, -80, 0, 0);
  }
}

// Builds the bar from one list of ids whose sign and special values say what to add and when. The
// frame must already be the main window.
void GApplication::CreateToolBar() {
  auto* frame = dynamic_cast<TDecoratedMDIFrame*>(MainWindow);
  if (!frame) return;
  TModule* module = resourceModule && resourceModule->Valid() ? &static_cast<TModule&>(*resourceModule) : nullptr;
  toolBar = new TControlBar(frame, TGadgetWindow::Horizontal, new TGadgetWindowFont(10, false, false), module);
  toolBar->Attr.Id = TControlBar::IDW_TOOLBAR;
  const bool inside = !options.outsideCaller;
  // 0 is a separator; a negative id is added only outside the partner modes.
  std::vector<int> ids = {-CM_FILENEW,      -CM_FILEOPEN, CM_FILESAVE,     0,  -CM_EDITPROPOSAL, -1, CM_FILEPRINT, -1,
                          -CM_OPENPRODUCER, -1,           -CM_CLIENTINFO, -1, CM_GENERATEREPORT};
  // The return button of a partner appears only in break mode, and only the one that belongs to
  // the partner's key.
  if (options.breakMode) {
    if (options.partnerKey == "Quorvex") ids.push_back(CM_PARTNER1);
    if (options.partnerKey == "Bramcor") ids.push_back(CM_PARTNER2);
    if (options.partnerKey == "QGH") ids.push_back(CM_PARTNER3);
  }
  for (int id : {0, CM_PREVPAGE, CM_NEXTPAGE, 0, CM_PREVDOC, CM_NEXTDOC, 0, CM_ZOOMIN, CM_ZOOMOUT, CM_DRAWRECT,
                 CM_DRAWARROW, CM_UNDODRAW, 0, CM_OPENQUOTATION, 0})
    ids.push_back(id);
  for (int id : ids) {
    // This is the separator that goes with the buttons hidden in the partner modes. It has to be
    // tested before the general negative case, which would take it for command 1.
    if (id == -1) {
      if (inside) toolBar->Insert(*new TSeparatorGadget);
      continue;
    }
    if (id == 0) {
      toolBar->Insert(*new TSeparatorGadget);
      continue;
    }
    // A negative id is dropped for an outside caller; otherwise its sign is removed and it is the
    // command itself, so that -CM_FILEOPEN adds CM_FILEOPEN.
    if (id < 0) {
      if (!inside) continue;
      id = -id;
    }
    // Each command gets one button at most, even if the list names it twice.
    if (toolBar->GadgetWithId(id)) continue;
    // The same number serves as the bitmap's resource id and as the command sent, so a new button
    // needs a bitmap under its command's number.
    toolBar->Insert(*new TButtonGadget(id, id));
  }
  frame->Insert(*toolBar, TDecoratedFrame::Top);
}

// Runs the command's own enabler against a probe, so a handler can apply the same rule as the menu
// when the command reaches it some other way. A command without an enabler, or with one that gives
// no answer, counts as enabled.
bool GApplication::CommandEnabled(UINT id) {
  ProbeEnabler probe(id);
  TEventInfo info(WM_COMMAND_ENABLE, id, 0, TResponseTableEntry::CommandEnable);
  if (Find(info)) Dispatch(info, 0, reinterpret_cast<LPARAM>(&probe));
  return !probe.GetHandled() || probe.Enabled();
}

// The frame's place is saved and the partner's files are copied before the base class is asked, so
// both have happened even when the close is then refused.
bool GApplication::CanClose() {
  if (!options.Windowless() && MainWindow && MainWindow->GetHandle()) {
    TRect r = MainWindow->GetWindowRect();
    char text[64];
    std::snprintf(text, sizeof text, "%d,%d,%d,%d", int(r.left), int(r.top), int(r.right), int(r.bottom));
    Config().WriteUserString("WINDOWPOSITION", text);
  }
  // Only this partner's files go back here. The other two have theirs copied by their return
  // commands before those post the close.
  if (options.outsideCaller && options.partnerKey == "Bramcor") CopyPartnerFilesBack();
  return TApplication::CanClose();
}

// Hands the results to the partner: the data folder's .srf file goes over the file the partner
// named, and the .srx file is put next to it under the same base name.
void GApplication::CopyPartnerFilesBack() {
  const std::string& target = options.partnerValue;
  // Nothing is copied without a target or with a path longer than 255 characters.
  if (target.empty() || target.size() > 255) return;
  // A life proposal by the import's names (the file's name, never its folders).
  const bool life = ProductLineOf(DiduProductType(target)) == GProductLine::Life;
  const std::string data = Path(CAppConfig::DATAPATH);
  const std::string base = life ? "LIFE" : "LUMIVEST";
  GFileCopy::CopyFile(data + base + ".srf", target);
  // ".srx" replaces the extension of the file name itself; a name without one gains it.
  size_t name = target.find_last_of("\\/");
  name = name == std::string::npos ? 0 : name + 1;
  // The search starts after the last separator, so a dot in a folder name is not taken for the
  // extension. It finds the first dot of the name: "out.dir\case.v2.srf" gives "out.dir\case.srx",
  // and "out.dir\case" gives the same.
  size_t dot = target.find('.', name);
  std::string results = (dot == std::string::npos ? target : target.substr(0, dot)) + ".srx";
  GFileCopy::CopyFile(data + base + ".srx", results);
}

// Answers requests from other modules by number. The cases that break share the reply at the end,
// the others build their own. Setting continueFlag to 0 marks the message as answered; for an
// unknown number the flag is left as it came and the reply stays empty.
EventMessage GApplication::execNotification(EventMessage* message, int& continueFlag) {
  EventMessage reply(message->getMessageFrom(), this, 0, 0, nullptr);
  void* data = nullptr;
  switch (message->getMessageId()) {
    case 600:
      data = resourceModule && resourceModule->Valid() ? resourceModule->GetHandle() : nullptr;
      break;
    case 602: {
      // The MDI client, whose frame owns the link's logon dialog.
      TWindow* client = MdiClientOf(MainWindow);
      // This request gets the window handle, while 611 below gets the window object of the same
      // MDI client; the two are not interchangeable.
      data = client ? client->GetHandle() : nullptr;
      break;
    }
    case 607:
      data = session;
      break;
    case 611:
      // The parent of quotelink's dialogs: the MDI client, which outlives any one view.
      data = MdiClientOf(MainWindow);
      break;
    case 609: {
      // A new annuity document for the quotation's kind (the data's text).
      GANDocument* made = nullptr;
      const int result = CreateAnnuityDocument(static_cast<const char*>(message->getData()), made);
      // The pointer travels as untyped data, and requests 610 and 612 read such data back as a
      // GDocument. It is therefore converted to that base class before it is handed over. When no
      // document was made the data is null and the result tells why.
      reply.setAt(message->getMessageFrom(), this, result, 0, made ? static_cast<GDocument*>(made) : nullptr);
      continueFlag = 0;
      return reply;
    }
    case 608:
      SubmitChosenProposals();
      reply.setAt(message->getMessageFrom(), this, 1, 0, nullptr);
      continueFlag = 0;
      return reply;
    case 610:
      reply.setAt(message->getMessageFrom(), this, ShowQuotationDocument(static_cast<GDocument*>(message->getData())) ? 1 : 0,
                  0, nullptr);
      continueFlag = 0;
      return reply;
    case 612:
      // A document made for a quotation that could not be filled.
      reply.setAt(message->getMessageFrom(), this,
                  DiscardAnnuityDocument(static_cast<GDocument*>(message->getData())) ? 1 : 0, 0, nullptr);
      continueFlag = 0;
      return reply;
    default:
      return reply;
  }
  // The result is 1 even when the data is null, for instance with no valid resource DLL, so
  // whoever asked has to test the pointer.
  reply.setAt(message->getMessageFrom(), this, 1, 0, data);
  continueFlag = 0;
  return reply;
}

// Takes things down by dependency: the windows with their documents first, then the session, the
// validator and the control document they used, then the backup, and the resource DLL and the
// profile after it. Pointers that later steps or other code may still look at are cleared on the
// way.
GApplication::~GApplication() {
  pln::SetUserBoxLanguage(0);
  // Windows condemned and not yet deleted by the loop (the communication box of a start-up look at the queue)
  // still name the frame as their parent: they go first.
  DeleteCondemned();
  if (auto* frame = dynamic_cast<TDecoratedMDIFrame*>(MainWindow)) {
    frame->Destroy();
    delete frame;
    MainWindow = nullptr;
  }
  // The language the next start uses; the command that chose it has written it already, so only a language
  // changed another way (a partner run's) is written here.
  if (controlDocument && controlDocument->PeekInt(allsym::Language)) language = !language;
  // Say the desktop runs in English and French was chosen: CmLanguage has already written 1, the
  // member becomes 1 here as well, and nothing is written. The default of -1 matches neither
  // language, so a missing setting does get written.
  if (Config().GetUserInt("Language", -1) != language)
    Config().WriteUserString("Language", std::to_string(language).c_str());
  if (controlDocument)
    Config().WriteUserString("STARTUP", controlDocument->PeekInt(allsym::StartUpDialogShown) ? "YES" : "NO");
  // sessionInfo holds the current choice; the member was only its starting value.
  backupAtExit = sessionInfo.m_bBackupAtExit;
  delete session;
  session = nullptr;
  // Made from the control document, so it has to go before it.
  delete controlValidator;
  controlValidator = nullptr;
  delete controlDocument;
  controlDocument = nullptr;
  // The copy is made when the session and the control document are gone, but while the resource
  // DLL is still there, because the box shown during the backup takes its dialog from it.
  if (backupAtExit) Backup();
  delete splash;
  splash = nullptr;
  delete printer;
  printer = nullptr;
  delete resourceModule;
  // Cleared only if it still points to this object's profile, so a pointer set by someone else is
  // left alone.
  if (GProposalOpenDialog::pProfileInfo == profile) GProposalOpenDialog::pProfileInfo = nullptr;
  delete profile;
  delete docManager;
  StartPendingUpdate();
}

// Copies the database files and two settings files from the data folder to the backup folder,
// replacing older copies. A file that fails is reported and the next one is still tried.
void GApplication::Backup() {
  const std::string backup = Path(CAppConfig::BACKUPPATH), data = Path(CAppConfig::DATAPATH);
  const bool french = language == 1;
  auto say = [](const char* text) { MessageBoxExA(nullptr, text, "Message", MB_OK, 0); };
  GSplashWindow box("BACKUPDLG", ResourceModule());
  // The two paths are compared as text. This test comes before the one for an empty backup path,
  // so with both of them empty this message is the one shown.
  if (backup == data) {
    // The literals are broken after some accented letters because a hex escape takes in every hex
    // digit that follows: without the break, the "e" or "c" of the next syllable would become part
    // of the character code.
    say(french ? "SH2001 Le chemin d'acc\xE8s des donn\xE9" "es et le chemin d'acc\xE8s de la copie de s\xE9" "curit\xE9 sont "
                 "identiques, restauration impossible."
               : "SH2001 Data path and backup path are the same, cannot produce backup.");
    return;
  }
  if (backup.empty()) {
    say(french ? "SH2002 Le chemin d'acc\xE8s de la copie de s\xE9" "curit\xE9 n'est pas d\xE9" "fini, restauration de la "
                 "copie de s\xE9" "curit\xE9 impossible."
               : "SH2002 No backup path defined, cannot produce backup.");
    return;
  }
  // The data folder's files as they are spelt there: every "*.db", then the settings and the data version.
  const std::filesystem::path from = HostFolder(data), to = HostFolder(backup);
  std::vector<std::string> names, present;
  // With an error code the iterator does not throw. A data folder that cannot be opened simply
  // gives no names; the two settings files are still tried below, and their failures are reported.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(from, ec))
    if (entry.is_regular_file(ec)) present.push_back(entry.path().filename().string());
  std::sort(present.begin(), present.end());
  // The extension is compared without regard to case, so "RATES.DB" is taken. A file called just
  // ".db" is too short and is left out.
  for (const std::string& name : present)
    if (name.size() > 3 && strcasecmp(name.c_str() + name.size() - 3, ".db") == 0) names.push_back(name);
  for (const char* wanted : {"SHCONFIG.PS3", "version.ini"}) {
    std::string name = wanted;
    // The host's file names may be case-sensitive, so the spelling found in the folder is used:
    // "VERSION.INI" is copied under that name. When nothing matches, the wanted spelling stays,
    // and the failed copy tells the user that the file is missing.
    for (const std::string& p : present)
      if (strcasecmp(p.c_str(), wanted) == 0) name = p;
    names.push_back(name);
  }
  for (const std::string& name : names) {
    std::error_code failed;
    // The form with an error code is used so that one failed file does not end the loop with an
    // exception.
    std::filesystem::copy_file(from / name, to / name, std::filesystem::copy_options::overwrite_existing, failed);
    if (!failed) continue;
    // The real error code of the failed copy.
    char text[512];
    std::snprintf(text, sizeof text, french ? "%s [%s, Code de Retour=%ld]" : "%s [%s, Return Code=%ld]",
                  french ? "SH2003 Erreur lors de la copie de s\xE9" "curit\xE9." : "SH2003 Error has occurred while backup in progress.",
                  name.c_str(), static_cast<long>(failed.value()));
    say(text);
  }
}

// Differs from the overload below only in the order of its arguments.
bool GApplication::AppYesNoBox(HWND owner, const char* text, const char* caption, UINT type) {
  return AppYesNoBox(text, caption, type, owner);
}

// True for Yes alone; No and a closed box both give false.
bool GApplication::AppYesNoBox(const char* text, const char* caption, UINT type, HWND owner) {
  return AppMessageBox(text, caption, type, owner) == IDYES;
}

int GApplication::AppMessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  return AppMessageBox(text, caption, type, owner);
}

// The one place where the application's boxes are really shown. A missing owner is replaced by the
// frame, and a null or empty caption by the frame's own title.
int GApplication::AppMessageBox(const char* text, const char* caption, UINT type, HWND owner) {
  if (!owner && MainWindow) owner = MainWindow->GetHandle();
  std::string title = caption ? caption : "";
  if (title.empty() && MainWindow) title = MainWindow->GetCaption();
  // The owner is disabled while the box is up. Whether it was enabled is remembered, so an owner
  // that was already disabled by another dialog is not enabled behind that dialog's back.
  const bool enabled = owner && IsWindowEnabled(owner);
  if (enabled) EnableWindow(owner, FALSE);
  int answer = MessageBoxExA(owner, text, title.c_str(), type, 0);
  // The owner may have been destroyed while the box was handling messages, so it is checked again
  // first.
  if (enabled && IsWindow(owner)) EnableWindow(owner, TRUE);
  return answer;
}

LRESULT GApplication::WmWinIniChange(WPARAM, LPARAM section) {
  EvWinIniChange(reinterpret_cast<const char*>(section));
  return 0;
}

// The printer is looked up again on any settings change, whatever section is named. The copy in
// sessionInfo is updated too, because the session works from that one.
void GApplication::EvWinIniChange(const char*) {
  defaultPrinter = GPrinter::DefaultPrinterExists();
  sessionInfo.m_iDefaultPrinter = defaultPrinter;
}

// New and open proposals are barred in the Quorvex and QGH modes. The Bramcor mode does not bar
// them.
void GApplication::CmProposalNewEnable(TCommandEnabler& enabler) {
  enabler.Enable(controlDocument && controlDocument->PeekInt(allsym::PartnerModeQuorvex) == 0 &&
                 controlDocument->PeekInt(allsym::PartnerModeQGH) == 0);
}
void GApplication::CmProposalOpenEnable(TCommandEnabler& enabler) { CmProposalNewEnable(enabler); }

// Flips a control-document symbol between 0 and 1 and brings the menu mark in line with it.
// Without a window or a menu the symbol still changes; EvSetMenuChecks sets the marks later from
// the symbols.
void GApplication::Toggle(int symbol, UINT menuItem) {
  if (!controlDocument) return;
  int value = controlDocument->PeekInt(symbol) ? 0 : 1;
  controlDocument->PokeInt(symbol, value);
  if (MainWindow && MainWindow->GetHandle())
    if (HMENU menu = ::GetMenu(MainWindow->GetHandle()))
      CheckMenuItem(menu, menuItem, MF_BYCOMMAND | (value ? MF_CHECKED : MF_UNCHECKED));
}

// The other language is chosen for the next start: the setting is written now, once, and the user is told
// that it takes a restart; choosing again keeps the language in use.
void GApplication::CmLanguage() {
  if (!controlDocument) return;
  Toggle(allsym::Language, 3553);
  const bool other = controlDocument->PeekInt(allsym::Language) != 0;
  // In an English run the first choice sets the symbol to 1 and writes 1. Choosing again sets it
  // back to 0, writes 0, and ends without the message, since nothing will change at the next
  // start.
  const int next = other ? !language : language;
  if (Config().GetUserInt("Language", -1) != next)
    Config().WriteUserString("Language", std::to_string(next).c_str());
  if (!other) return;
  const bool french = language == 1;
  AppMessageBox(french ? "La langue choisie s'appliquera au prochain d\xE9marrage de Fluviane."
                       : "The language you chose takes effect the next time Plenora starts.",
                "", MB_OK | MB_ICONINFORMATION, static_cast<HWND>(nullptr));
}
void GApplication::CmDisplayStartup() { Toggle(allsym::StartUpDialogShown, 3555); }
void GApplication::CmDisplayRateChange() { Toggle(allsym::RateChangeDialogShown, 3788); }
void GApplication::CmConfirmCalculations() { Toggle(allsym::ConfirmCalculations, 3652); }

// A partner command that its enabler disables does nothing, whatever sent it.
void GApplication::CmQuorvexReturn() {
  if (!CommandEnabled(3787)) return;
  // Copied before the close is posted, because CanClose does not copy this partner's files.
  CopyPartnerFilesBack();
  if (MainWindow) MainWindow->PostMessage(WM_CLOSE);
}
void GApplication::CmQuorvexEnable(TCommandEnabler& enabler) {
  enabler.Enable(controlDocument && controlDocument->PeekInt(allsym::PartnerModeQuorvex) != 0);
}
void GApplication::CmBramcorReturn() {
  if (!CommandEnabled(3791)) return;
  // Only the close is posted: CanClose copies the files back for this partner.
  if (MainWindow) MainWindow->PostMessage(WM_CLOSE);
}
void GApplication::CmBramcorEnable(TCommandEnabler& enabler) {
  enabler.Enable(controlDocument && controlDocument->PeekInt(allsym::PartnerModeBramcor) != 0);
}
void GApplication::CmQGHReturn() {
  if (!CommandEnabled(3790)) return;
  CopyPartnerFilesBack();
  if (MainWindow) MainWindow->PostMessage(WM_CLOSE);
}
void GApplication::CmQGHEnable(TCommandEnabler& enabler) {
  enabler.Enable(controlDocument && controlDocument->PeekInt(allsym::PartnerModeQGH) != 0);
}

// Runs after the frame has its window: the bar is inserted again at the top, and the frame is laid
// out around it.
LRESULT GApplication::EvLayoutToolBar(WPARAM, LPARAM) {
  if (auto* frame = dynamic_cast<TDecoratedMDIFrame*>(MainWindow); frame && toolBar) {
    frame->Insert(*toolBar, TDecoratedFrame::Top);
    frame->Layout();
  }
  return 0;
}

// Sets the four marks from their symbols. It is needed after a dialog too, because a dialog can
// change a symbol without going through Toggle.
LRESULT GApplication::EvSetMenuChecks(WPARAM, LPARAM) {
  if (!controlDocument || !MainWindow || !MainWindow->GetHandle()) return 0;
  HMENU menu = ::GetMenu(MainWindow->GetHandle());
  if (!menu) return 0;
  const std::pair<UINT, int> checks[] = {
      {3555, allsym::StartUpDialogShown}, {3788, allsym::RateChangeDialogShown}, {3652, allsym::ConfirmCalculations}, {3553, allsym::Language}};
  for (auto [item, symbol] : checks)
    CheckMenuItem(menu, item, MF_BYCOMMAND | (controlDocument->PeekInt(symbol) ? MF_CHECKED : MF_UNCHECKED));
  return 0;
}

TWindow* MdiClientOf(TWindow* main) {
  auto* frame = dynamic_cast<TDecoratedMDIFrame*>(main);
  return frame ? frame->GetMDIClient() : nullptr;
}

// Gathers the children into a list first, so that a message sent to one of them cannot upset the
// walk from window to window. The topmost child comes first. The list is empty while the frame or
// its MDI client has no window.
std::vector<HWND> MdiChildren(TWindow* main) {
  std::vector<HWND> children;
  auto* frame = dynamic_cast<TDecoratedMDIFrame*>(main);
  if (!frame || !frame->GetMDIClient() || !frame->GetMDIClient()->GetHandle()) return children;
  for (HWND child = ::GetWindow(frame->GetMDIClient()->GetHandle(), GW_CHILD); child;
       child = ::GetWindow(child, GW_HWNDNEXT))
    children.push_back(child);
  return children;
}

// The views are not tracked in a list; each child is asked whether it shows this id. Children that
// are not known as window objects are passed over, and null means that the proposal is not open.
TWindow* GApplication::FindProposalView(long id) {
  TWindow* found = nullptr;
  for (HWND child : MdiChildren(MainWindow)) {
    TWindow* w = TWindow::GetWindowPtr(child);
    if (w && ::SendMessage(child, kIsProposalView, 0, id)) found = w;
  }
  return found;
}

// The view must have its window already. False means that its parent is no longer a window, and
// nothing was activated.
bool GApplication::BringViewForward(TWindow* view) {
  HWND client = ::GetParent(view->GetHandle());
  if (!client || !::IsWindow(client)) return false;
  ::SendMessage(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(view->GetHandle()), 0);
  return true;
}

TWindow* GApplication::FindProducerView(long id) {
  TWindow* found = nullptr;
  for (HWND child : MdiChildren(MainWindow))
    if (::SendMessage(child, kIsProducerView, 0, id)) found = TWindow::GetWindowPtr(child);
  return found;
}

// Gives null when the last active popup of the MDI client is not one of its direct children, so
// callers have to expect that even with views open.
TWindow* GApplication::FindActiveView() {
  auto* frame = dynamic_cast<TDecoratedMDIFrame*>(MainWindow);
  if (!frame || !frame->GetMDIClient() || !frame->GetMDIClient()->GetHandle()) return nullptr;
  HWND last = GetLastActivePopup(frame->GetMDIClient()->GetHandle());
  for (HWND child : MdiChildren(MainWindow))
    if (child == last) return TWindow::GetWindowPtr(child);
  return nullptr;
}

namespace {

// The new-proposal and start-up dialogs under the desktop's caption.
class GCaptionedNewDialog : public GProposalNewDialog {
 public:
  GCaptionedNewDialog(GSession* session, TWindow* parent, TModule* module, std::string caption)
      : GProposalNewDialog("ProposalStartup", session, parent, module), caption(std::move(caption)) {}
  // The caption is set after the base class has set up the dialog, so this one is the one that
  // stays.
  void SetupWindow() override {
    GProposalNewDialog::SetupWindow();
    SetCaption(caption.c_str());
  }

 private:
  std::string caption;
};
// Why a proposal of a product type cannot be made or opened, in the interface's language: a product whose line
// this desktop does not hold yet, or a type that names no product.
std::string NoProductText(int type, bool french, bool opening) {
  // An empty name means that the type belongs to no known product, and the text then shows the
  // number; otherwise it names the product.
  const char* product = GProposalNewDialog::ProductName(type, french);
  char text[256];
  if (!*product && opening)
    std::snprintf(text, sizeof text,
                  french ? "Cette proposition n'indique aucun produit connu (type de produit %d) : elle ne peut pas "
                           "\xEAtre ouverte."
                         : "This proposal names no known product (product type %d): it cannot be opened.",
                  type);
  else if (!*product)
    std::snprintf(text, sizeof text,
                  french ? "Aucun produit connu n'a le type de produit %d : ses propositions ne peuvent pas \xEAtre faites."
                         : "No known product has the product type %d: its proposals cannot be made.",
                  type);
  else if (french)
    std::snprintf(text, sizeof text,
                  "Les propositions du produit \xAB %s \xBB ne peuvent pas encore \xEAtre %s : cette version du "
                  "poste de travail ne comprend pas encore ce produit.",
                  product, opening ? "ouvertes" : "faites");
  else
    std::snprintf(text, sizeof text,
                  "%s proposals cannot be %s yet: this version of the desktop does not hold that product.", product,
                  opening ? "opened" : "made");
  return text;
}
}  // namespace

// Returns false only when the proposal's record cannot be loaded. True also covers the cases that
// ended in a message: a proposal that is already open and a product this desktop does not hold.
// The caller must therefore not read true as a view having been opened.
bool GApplication::OpenProposal(long id, bool visible, bool calculate, bool restore) {
  AutoHourGlass();
  if (FindProposalView(id)) {
    AppMessageBox(GetFocus(), controlDocument->PeekString(1253).c_str(), controlDocument->PeekString(1250).c_str(), 0);
    return true;
  }
  DRecSet* list = session->GetProposals();
  // Type 0 stands for no list or no record under this id. Unless a line is registered for 0, that
  // ends in the message below.
  const int type = list && list->Goto(id) ? list->PeekInt(allsym::ProductType) : 0;
  const GProductLineEntry* line = FindProductLine(type);
  auto* frame = dynamic_cast<TDecoratedMDIFrame*>(MainWindow);
  if (!line || !frame) {
    AppMessageBox(GetFocus(), NoProductText(type, language == 1, true).c_str(), controlDocument->PeekString(1250).c_str(),
                  0);
    return true;
  }
  GDocument* document = line->makeDocument(session);
  document->SetTemplate(line->documentTemplate);
  // Until the view is made the document belongs to this method, so a failed load deletes it.
  if (!document->LoadProposalRec(id)) {
    delete document;
    return false;
  }
  // During an export the requested columns and reports are put into the document before the view
  // is made and calculated, so that they are already in force by then.
  if (exportRunning) {
    document->PokeLong(allsym::ChosenColumns, requested1270);
    document->PokeLong(allsym::ChosenReports, requestedReport);
  }
  DReportFrame* view = line->makeView(*frame, *document, 0, false);
  view->SetDeleteOnClose(true);  // the frame goes once it is closed, its document with it
  // The exclusive or flips the bit, so this counts on the view having been made with WS_VISIBLE
  // set.
  if (!visible) view->Attr.Style ^= WS_VISIBLE;
  if (restore) view->Attr.Style &= ~WS_MAXIMIZE;
  view->Create();
  // The MDI client shows every child it makes: one opened out of sight is hidden again at once.
  if (!visible && view->GetHandle()) ::ShowWindow(view->GetHandle(), SW_HIDE);
  document->CreateReportView(view);
  if (DReportWindow* report = view->GetReportWindow()) report->SetPercentScale(100);
  if (calculate) {
    // A view out of sight calculates without asking and opens no editor: nobody would see either.
    auto* quiet = visible ? nullptr : dynamic_cast<IView*>(view);
    if (quiet) quiet->m_bBuilding = true;
    // Sent and not posted: the calculation has to be over before symbol 30193 is read and before
    // the building flag is cleared.
    view->SendMessage(WM_COMMAND, CM_CALCULATE, 0);
    if (document->PeekInt(30193)) view->SendMessage(WM_COMMAND, CM_EDITPROPOSAL, 0);
    if (quiet) quiet->m_bBuilding = false;
  } else if (ProductLineOf(type) == GProductLine::Annuity || type == 13) {
    // The quotation's report, built at once while the view knows it is being built (no editor, no question).
    auto* built = dynamic_cast<IView*>(view);
    if (built) built->m_bBuilding = visible;
    // Chosen before CreateDocList is called, so the list is made with the quotation's report
    // already selected.
    document->PokeLong(allsym::ChosenReports, QuotationReportOf(type));
    if (built) {
      built->CreateDocList();
      if (auto* proposal = dynamic_cast<IPropView*>(view); proposal && type == 13) proposal->BuildReport(true);
    }
    // Repaints the frame while the view still counts as being built; the flag is cleared only
    // afterwards.
    if (frame->GetHandle()) UpdateWindow(frame->GetHandle());
    if (built) built->m_bBuilding = false;
  }
  return true;
}

// Makes a proposal from an existing one and opens its editor. Unlike OpenProposal it does not look
// for an open view of the source. The results mean the same: false only when the record could not
// be read.
bool GApplication::CreateFromProposal(long id) {
  AutoHourGlass();
  DRecSet* list = session->GetProposals();
  const int type = list && list->Goto(id) ? list->PeekInt(allsym::ProductType) : 0;
  const GProductLineEntry* line = FindProductLine(type);
  auto* frame = dynamic_cast<TDecoratedMDIFrame*>(MainWindow);
  if (!line || !frame) {
    AppMessageBox(GetFocus(), NoProductText(type, language == 1, true).c_str(), controlDocument->PeekString(1250).c_str(),
                  0);
    return true;
  }
  GDocument* document = line->makeDocument(session);
  document->SetTemplate(line->documentTemplate);
  // Annuities and type 13 are copied by a call of their own; the other products load the source's
  // record.
  const bool copied = ProductLineOf(type) == GProductLine::Annuity || type == 13 ? document->CopyProposalRec(id)
                                                                                 : document->LoadProposalRec(id);
  if (!copied) {
    delete document;
    return false;
  }
  DReportFrame* view = line->makeView(*frame, *document, 0, false);
  view->SetDeleteOnClose(true);  // the frame goes once it is closed, its document with it
  view->Create();
  document->CreateReportView(view);
  // Posted, so the editor opens only after the view is complete and this method has returned.
  view->PostMessage(WM_COMMAND, CM_EDITPROPOSAL, 0);
  if (DReportWindow* report = view->GetReportWindow()) report->SetPercentScale(100);
  return true;
}

// Makes an empty proposal of the product type found in the control document. The callers run a
// dialog first, which leaves the type, the form and the other choices there.
void GApplication::NewProposal() {
  const int type = controlDocument->PeekInt(allsym::ProductTypeOfANewProposal);
  const GProductLineEntry* line = FindProductLine(type);
  auto* frame = dynamic_cast<TDecoratedMDIFrame*>(MainWindow);
  if (!line || !frame) {
    AppMessageBox(GetFocus(), NoProductText(type, language == 1, false).c_str(),
                  controlDocument->PeekString(1250).c_str(), 0);
    return;
  }
  GDocument* document = line->makeDocument(session);
  document->SetTemplate(line->documentTemplate);
  if (!document->CreateProposalRec()) {
    delete document;
    return;
  }
  document->PokeInt(allsym::ProductType, type);
  // The producer and mode symbols of the line.
  int producer = ulsym::Producer, mode = ulsym::FormOfTheProposal;
  // Each line keeps its producer and its form under symbols of its own; the starting values are
  // those of universal life. The dereference counts on a registered type always belonging to a
  // product line, so a new line needs a case here.
  switch (*ProductLineOf(type)) {
    case GProductLine::UniversalLife: break;
    case GProductLine::Life: producer = 17101, mode = 17100; break;
    case GProductLine::Annuity: producer = 13261, mode = 13260; break;
    case GProductLine::RetirementIncomeFund: producer = 20002, mode = 20001; break;
  }
  document->PokeLong(producer, controlDocument->PeekLong(allsym::CurrentProducer));
  // The dialog's choice gives every line's form alike: its new proposal the express form, the wizard the form 1,
  // the advanced mode the comprehensive form. Each line opens its express editor for 2 and its sheet for 3.
  enum { kWizardForm = 1, kExpressForm = 2, kComprehensiveForm = 3 };
  // The first flag that is set wins, so a new proposal takes the express form even if the advanced
  // mode is on too. With none of them set the form stays as the new record has it.
  if (controlDocument->PeekInt(allsym::NewProposal))
    document->PokeInt(mode, kExpressForm);
  else if (controlDocument->PeekInt(allsym::WizardMode))
    document->PokeInt(mode, kWizardForm);
  else if (controlDocument->PeekInt(allsym::AdvancedMode))
    document->PokeInt(mode, kComprehensiveForm);
  // True for universal life and life, the two lines between which a proposal can be switched.
  const bool family = *ProductLineOf(type) == GProductLine::UniversalLife || *ProductLineOf(type) == GProductLine::Life;
  DReportFrame* view = line->makeView(*frame, *document, ++viewCounter, family);
  view->SetDeleteOnClose(true);  // the frame goes once it is closed, its document with it
  view->Create();
  document->CreateReportView(view);
  view->PostMessage(WM_COMMAND, CM_EDITPROPOSAL, 0);
  if (DReportWindow* report = view->GetReportWindow()) report->SetPercentScale(100);
}

// ---- The proposal, producer and client commands ----

std::string GApplication::DialogCaption() const {
  char caption[64];
  std::snprintf(caption, sizeof caption, language == 1 ? "Fluviane - %s" : "Plenora - %s",
                language == 1 ? "Automne 2014" : "Fall 2014");
  return caption;
}

// The frame's menu and tool bar reach the application, not the view: the command goes on to the active view.
void GApplication::CmEditActive() {
  auto* frame = dynamic_cast<TDecoratedMDIFrame*>(MainWindow);
  HWND client = frame && frame->GetMDIClient() ? frame->GetMDIClient()->GetHandle() : nullptr;
  // Asks the MDI client for its active child; with no view open this is null and the command does
  // nothing.
  HWND active = client ? reinterpret_cast<HWND>(::SendMessage(client, WM_MDIGETACTIVE, 0, 0)) : nullptr;
  if (active) ::SendMessage(active, WM_COMMAND, CM_EDITPROPOSAL, 0);
}

// A command its enabler disables does nothing, whatever sent it.
void GApplication::CmProposalOpen() {
  if (!session || !CommandEnabled(24332)) return;
  GProposalOpenDialog dialog("ProposalOpen", session, 0, MainWindow, ResourceModule());
  // On OK the dialog has left the chosen id in the control document. The answer 1086 goes on to
  // the new-proposal dialog instead, and any other answer changes nothing.
  const int answer = dialog.Execute();
  if (answer == IDOK)
    OpenProposal(controlDocument->PeekLong(allsym::ChosenProposals), true, true, false);
  else if (answer == 1086)
    CmProposalNew();
}

// Not in the response table: it is reached through AfterProposalDialog when the user chose to
// start from an existing proposal.
void GApplication::CmProposalCreateFrom() {
  if (!session) return;
  GProposalCreateFromDialog dialog("ProposalCreateFrom", session, controlDocument->PeekInt(allsym::DisplaySetting) != 0, MainWindow,
                                   ResourceModule());
  const int answer = dialog.Execute();
  if (answer == IDOK)
    CreateFromProposal(controlDocument->PeekLong(allsym::ChosenProposals));
  else if (answer == 1086)
    CmProposalNew();
}

void GApplication::CmProposalNew() {
  if (!session || !CommandEnabled(24331)) return;
  // Taken before the dialog, which may change the product type, so that AfterProposalDialog can
  // put a usable one back.
  RememberProduct();
  GCaptionedNewDialog dialog(session, MainWindow, ResourceModule(), DialogCaption());
  const int answer = dialog.Execute();
  // The dialog's start-up box is the View menu's setting.
  EvSetMenuChecks(0, 0);
  if (answer == IDOK) AfterProposalDialog();
}

// Carries out what the dialog left in the control document: open, create from another, or new.
// Afterwards the type is checked again. If 8 was remembered and the user picked a type without a
// product line, NewProposal shows its message, and 8 is put back for the next dialog.
void GApplication::AfterProposalDialog() {
  if (controlDocument->PeekInt(allsym::OpenAnExistingProposal)) {
    CmProposalOpen();
  } else if (controlDocument->PeekInt(allsym::CreateFromAProposal)) {
    CmProposalCreateFrom();
  } else {
    NewProposal();
  }
  // A product whose proposals this desktop cannot make is not kept as the next one offered.
  if (!RememberProduct()) controlDocument->PokeInt(allsym::ProductTypeOfANewProposal, rememberedProduct);
}

// Keeps the current type only if a product line exists for it. Otherwise it returns false and the
// type remembered earlier stays.
bool GApplication::RememberProduct() {
  const int product = controlDocument ? controlDocument->PeekInt(allsym::ProductTypeOfANewProposal) : 0;
  if (!FindProductLine(product)) return false;
  rememberedProduct = product;
  return true;
}

void GApplication::CmStartupDialog() {
  if (!session) return;
  RememberProduct();
  GCaptionedNewDialog dialog(session, MainWindow, ResourceModule(), DialogCaption());
  const int answer = dialog.Execute();
  EvSetMenuChecks(0, 0);
  if (answer != IDOK) return;
  const int type = controlDocument->PeekInt(allsym::ProductTypeOfANewProposal);
  // Head office users go on even with expired rates; the checks below apply to the others.
  const bool checked = !headOfficeUser;
  // After an expiry message the dialog comes back (posted, so the dialogs do not nest).
  auto again = [this] {
    if (MainWindow) MainWindow->PostMessage(WM_COMMAND, 3551, 0);
  };
  // Types 8 to 11 need both the annuity rates and the rate files to be valid, type 13 only the
  // rate files. The other types go on without a check here.
  if (type >= 8 && type <= 11) {
    if (checked && controlDocument->PeekInt(allsym::AnnuityRatesValid) == 0) {
      controlDocument->DisplayRateExpiredMsg();
      return again();
    }
    if (checked && controlDocument->PeekInt(allsym::RateFilesValid) == 0) {
      controlDocument->DisplayErfFilesExpiredMsg();
      return again();
    }
  } else if (type == 13) {
    if (checked && controlDocument->PeekInt(allsym::RateFilesValid) == 0) {
      controlDocument->DisplayErfFilesExpiredMsg();
      return again();
    }
    // Type 13 has only two ways on, open or new. It returns before AfterProposalDialog, so a
    // choice to create from another proposal is not looked at.
    if (controlDocument->PeekInt(allsym::OpenAnExistingProposal))
      CmProposalOpen();
    else
      NewProposal();
    return;
  }
  AfterProposalDialog();
}

void GApplication::CmProducerNew() {
  if (!session) return;
  auto* document = new GAgentDocument(session);
  document->SetTemplate(&ProducerTemplate());
  // No window has the document yet, so a failure deletes it and the command ends.
  if (!document->CreateAgentRec()) {
    delete document;
    return;
  }
  auto* window = new GAgentWindow(document, session);
  window->SetDeleteOnClose(true);
  if (TModule* module = ResourceModule()) window->SetModule(module);
  window->Create();
  document->CreateReportView(window);
  // Opens the editor at once for a new producer, after the window is complete. OpenProducer shows
  // an existing one without it.
  window->PostMessage(WM_COMMAND, CM_EDITPROPOSAL, 0);
}

void GApplication::CmProducerOpen() {
  if (!session) return;
  GAgentOpenDialog dialog(MainWindow, "AgentOpen", session, ResourceModule());
  if (dialog.Execute() == IDOK) OpenProducer(controlDocument->PeekLong(allsym::ChosenProducer));
}

// True means that the producer was opened or that a message said it is open already; false means
// only that its record could not be loaded.
bool GApplication::OpenProducer(long id) {
  AutoHourGlass();
  if (FindProducerView(id)) {
    AppMessageBox(GetFocus(), controlDocument->PeekString(1236).c_str(), controlDocument->PeekString(1250).c_str(), 0);
    return true;
  }
  auto* document = new GAgentDocument(session);
  document->SetTemplate(&ProducerTemplate());
  if (!document->LoadAgentRec(id)) {
    delete document;
    return false;
  }
  auto* window = new GAgentWindow(document, session);
  window->SetDeleteOnClose(true);
  if (TModule* module = ResourceModule()) window->SetModule(module);
  window->Create();
  document->CreateReportView(window);
  return true;
}

void GApplication::CmClientInformation() {
  if (!session) return;
  // The pages outlive the sheet, which destroys their windows.
  std::unique_ptr<ClientDialog> clientPage;
  std::unique_ptr<SubSetDialog> subsetPage;
  // The pages need the sheet as their parent, so they are made after it, but their pointers are
  // declared before it. Locals are destroyed in reverse order, so the sheet goes first and does
  // not reach into pages already deleted.
  DPropertyDialog sheet(MainWindow, TResId("ClientProperty"), 180, ResourceModule());
  clientPage = std::make_unique<ClientDialog>("clientinfo", session, &sheet, nullptr, ResourceModule());
  subsetPage = std::make_unique<SubSetDialog>("clientSets", session, &sheet, ResourceModule());
  sheet.Add("Client", clientPage.get());
  sheet.Add(language == 1 ? "Sous-ensemble" : "Subset", subsetPage.get());
  const int answer = sheet.Execute();
  // These two answers are passed on as the kind of list to open; any other answer just closes the
  // sheet.
  if (answer == GClientsDocument::kChosenClient || answer == GClientsDocument::kChosenGroup) OpenClients(answer);
}

// The kind is used twice: LoadClient loads by it, and the window is told it as well, so both have
// to get the same value.
void GApplication::OpenClients(int kind) {
  AutoHourGlass();
  auto* document = new GClientsDocument(session);
  document->SetTemplate(&ClientsTemplate());
  if (!document->LoadClient(kind)) {
    delete document;
    return;
  }
  auto* window = new GClientWindow(document, kind, session);
  if (TModule* module = ResourceModule()) window->SetModule(module);
  window->Create();
  document->CreateReportView(window);
}
