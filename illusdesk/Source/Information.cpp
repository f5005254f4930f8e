// The information and settings commands: About, the help file, the producer preference sheet, the current
// interest of the universal-life product and the rate change report.
#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "AppConfig.h"
#include "DDIALOG.h"
#include "DDocument.h"
#include "DSymTable.h"
#include "GApplication.h"
#include "TPropertyDialog.h"
#include "allsym.h"
#include "owl/framewin.h"
#include "owl/win/winuser.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GProfileInfo.h"
#include "sharedforms/GSession.h"
#include "sharedforms/GSharedDialogs.h"
#include "sharedforms/GValidator.h"

namespace {

CAppConfig& Config() { return *CAppConfig::GetInstance(); }
// A path that is not configured becomes an empty string, because building a std::string from a
// null pointer is undefined.
std::string Path(int slot) {
  const char* p = Config().GetAppPath(slot);
  return p ? p : "";
}

// A folder as the user reads it: one separator at its end.
std::string Shown(std::string folder) {
  // Only a backslash directly after a slash is dropped: "C:/Data/\" becomes "C:/Data/", while
  // "C:\Data\" stays as it is. The size test keeps the look at the second-last character in range.
  if (folder.size() >= 2 && folder.back() == '\\' && folder[folder.size() - 2] == '/') folder.pop_back();
  return folder;
}

constexpr int symCurrentAsOf = 30195;

// The control document as the document that the data-bound pages bind to: its symbols are the control
// document's.
class ControlPages : public DDocument {
 public:
  // The control document is registered as a data manager for the lifetime of this object and
  // unregistered in the destructor. It is not owned and must outlive the object.
  explicit ControlPages(GControlDocument* control) : DDocument(nullptr, LoadSymTable(""), nullptr), control(control) {
    RegisterDataManager(control);
  }
  ~ControlPages() override { UnRegisterDataManager(control); }

 private:
  GControlDocument* control;
};

// A data-bound dialog whose caption is set once its template has been read.
class CaptionedDialog : public DDialog {
 public:
  CaptionedDialog(DDocument* document, TWindow* parent, const char* name, TModule* module, std::string caption)
      : DDialog(document, parent, name, nullptr, module), caption(std::move(caption)) {}
  void SetupWindow() override {
    DDialog::SetupWindow();
    SetCaption(caption.c_str());
  }

 private:
  std::string caption;
};

class CaptionedSheet : public DPropertyDialog {
 public:
  CaptionedSheet(TWindow* parent, const char* name, TModule* module, std::string caption)
      : DPropertyDialog(parent, TResId(name), 180, module), caption(std::move(caption)) {}
  // The base call comes first, as in CaptionedDialog, so that the caption is set on a window that
  // already exists.
  void SetupWindow() override {
    DPropertyDialog::SetupWindow();
    SetCaption(caption.c_str());
  }

 private:
  std::string caption;
};

}  // namespace

// Copies the session, profile and configuration values into the control document, from which the
// About dialog's bound fields read them. The caller must have checked controlDocument, as CmAbout
// does.
void GApplication::FillAboutSymbols() {
  controlDocument->PokeString(allsym::LastFix, sessionInfo.m_sLastFix.c_str());
  // Without a profile the user counts as an agent, and kinds not listed in the switch also keep
  // the "PRODUCER" text.
  const int kind = profile ? profile->GetUserKind() : GProfileInfo::KindAgent;
  const char* kindName = "PRODUCER";
  switch (kind) {
    case GProfileInfo::KindBranchAdmin: kindName = "ADMIN USER IN BRANCH"; break;
    case GProfileInfo::KindHeadOffice: kindName = "HEAD OFFICE USER"; break;
    case GProfileInfo::KindBSR: kindName = "BSR"; break;
    default: break;
  }
  controlDocument->PokeString(allsym::UserKind, kindName);
  char link[254] = "";
  Config().GetXOVString("General", "XOVCONNECT", "INT", link, sizeof link);
  controlDocument->PokeString(allsym::BackOfficeLink, link);
  // The database name is written only for a link other than "INT", compared without regard to
  // case. For "INT" the symbol is left as it was. A name that matches none of the three below is
  // shown unchanged.
  if (strcasecmp(link, "INT") != 0) {
    char database[256] = "";
    Config().GetXOVString("General", "DatabaseName", "", database, sizeof database);
    std::string shown = database;
    if (strcasecmp(database, "PXOV") == 0)
      shown = "Production";
    else if (strcasecmp(database, "SXOV") == 0)
      shown = "Pilot";
    else if (strcasecmp(database, "IXOV") == 0)
      shown = "Integrated";
    controlDocument->PokeString(allsym::BackOfficeDatabase, shown.c_str());
  }
  controlDocument->PokeString(allsym::DataPath, Shown(Path(CAppConfig::DATAPATH)).c_str());
  controlDocument->PokeString(allsym::RatesPath, Shown(Path(CAppConfig::RATES)).c_str());
  controlDocument->PokeString(allsym::RunPath, Shown(Path(CAppConfig::RUNPATH)).c_str());
}

// The \xC0 escape is the capital A with grave accent in the Windows Western code page. The space
// after it ends the escape, which would otherwise take in following hex digits.
std::string GApplication::AboutCaption() const {
  char caption[128];
  if (language == 1)
    std::snprintf(caption, sizeof caption, "\xC0 propos de Fluviane - %s", "Automne 2014");
  else
    std::snprintf(caption, sizeof caption, "About Plenora - %s", "Fall 2014");
  return caption;
}

// The symbols are filled before the dialog is built on them. The dialog is declared after pages,
// so it is destroyed first and never outlives the document it is bound to.
void GApplication::CmAbout() {
  if (!controlDocument) return;
  FillAboutSymbols();
  ControlPages pages(controlDocument);
  CaptionedDialog about(&pages, MainWindow, "About", ResourceModule(), AboutCaption());
  about.Execute();
}

const char* GApplication::HelpFile() const { return language != 0 ? "VOSKFRC.HLP" : "VOSKENG.HLP"; }

void GApplication::CmHelpContents() {
  ::WinHelpA(MainWindow ? MainWindow->GetHandle() : nullptr, HelpFile(), HELP_CONTENTS, 0);
}

void GApplication::CmHelpOnHelp() {
  ::WinHelpA(MainWindow ? MainWindow->GetHandle() : nullptr, HelpFile(), HELP_HELPONHELP, 0);
}

// Pairs each page's template name with its tab title, which is read from the control document by
// symbol number. The order here is the order of the tabs, and controlDocument must not be null.
std::vector<std::pair<std::string, std::string>> GApplication::ProducerSheetPages() const {
  // The annuity page's template is the one the annuity screens name.
  const std::pair<const char*, int> pages[] = {
      {"AgentInfo", 1220}, {"AgentPreference", 1229}, {"AgentRRIFPreference", 1471}, {"AGENTANNUITYPREFERENCE", 1761}};
  std::vector<std::pair<std::string, std::string>> list;
  for (auto [name, title] : pages) list.emplace_back(name, controlDocument->PeekString(title));
  return list;
}

void GApplication::CmProducerSheet() {
  if (!controlDocument) return;
  // The pages outlive the sheet, which destroys their windows.
  ControlPages document(controlDocument);
  // Locals are destroyed in reverse order: the sheet goes first, then these pages, then the
  // document they bind to. Moving this declaration below the sheet would free the pages while the
  // sheet still holds pointers to them.
  std::vector<std::unique_ptr<DDialog>> pages;
  DPropertyDialog sheet(MainWindow, TResId("Property"), 180, ResourceModule());
  for (const auto& [name, title] : ProducerSheetPages()) {
    pages.push_back(std::make_unique<DDialog>(&document, &sheet, name.c_str(), nullptr, ResourceModule()));
    sheet.Add(title.c_str(), pages.back().get());
  }
  sheet.Execute();
}

// Appends the last write date of the rate file to the caption text. When the file is not found or
// a time conversion fails, the date stays empty and the text stands alone.
std::string GApplication::CurrentInterestCaption() const {
  std::string date;
  WIN32_FIND_DATAA found;
  // The search returns the file's times without opening it. The name is joined directly to the
  // folder, so the configured path has to end with a separator.
  HANDLE find = FindFirstFileA((Path(CAppConfig::RATES) + "ratedist.df").c_str(), &found);
  if (find != INVALID_HANDLE_VALUE) {
    FindClose(find);
    FILETIME local;
    WORD day = 0, time = 0;
    // File times are in UTC, so the conversion to local time comes first; otherwise a file written
    // near midnight could show the neighbouring day.
    if (FileTimeToLocalFileTime(&found.ftLastWriteTime, &local) && FileTimeToDosDateTime(&local, &day, &time)) {
      char text[16];
      // A DOS date packs the years since 1980 above bit 8, the month in bits 5 to 8 and the day in
      // bits 0 to 4. For 0x452F that is 34, 9 and 15, giving "2014-09-15".
      std::snprintf(text, sizeof text, "%04u-%02u-%02u", (day >> 9) + 1980u, (day >> 5) & 0xFu, day & 0x1Fu);
      date = text;
    }
  }
  std::string caption = controlDocument->PeekString(symCurrentAsOf).substr(0, 255);
  return caption + date;
}

// Sets each target to twice the rate minus the less value, raised to the floor and then cut to the
// cap. With rate 4, less 3, floor 2 and cap 6 the result is 5; with less 7 the raw 1 becomes 2;
// with rate 6 the raw 9 becomes 6. The cap is applied last, so it wins if the floor lies above it.
void GApplication::DeriveCurrentRates() {
  auto derive = [this](int target, int cap, int floor, int rate, int less) {
    const double value = std::min(controlDocument->PeekDouble(cap),
                                  std::max(controlDocument->PeekDouble(floor),
                                           2 * controlDocument->PeekDouble(rate) - controlDocument->PeekDouble(less)));
    controlDocument->PokeDouble(target, value);
  };
  // The arguments run target, cap, floor, rate, less, which is not the numeric order of the
  // symbols: 1373 is the floor and 1372 the value subtracted.
  derive(allsym::CurrentInterestRate_1370, allsym::CurrentInterestRate_1371, allsym::CurrentInterestRate_1373, allsym::CurrentInterestRate, allsym::CurrentInterestRate_1372);
  derive(allsym::CurrentInterestRate_1376, allsym::CurrentInterestRate_1377, allsym::CurrentInterestRate_1379, allsym::CurrentInterestRate_1375, allsym::CurrentInterestRate_1378);
}

void GApplication::CmCurrentInterestEnable(TCommandEnabler& enabler) { enabler.Enable(true); }

void GApplication::CmCurrentInterest() {
  if (!controlDocument) return;
  // The page outlives the sheet, which destroys its window.
  std::unique_ptr<GViewRatesDialog> page;
  CaptionedSheet sheet(MainWindow, "CurIntRateUpdteEX", ResourceModule(), CurrentInterestCaption());
  page = std::make_unique<GViewRatesDialog>(session, controlDocument, MainWindow, "CurIntRateUpdte_UL", controlValidator,
                                            ResourceModule());
  sheet.Add(controlDocument->PeekString(35126).c_str(), page.get());
  // The derived rates are recomputed only when the sheet closes with OK; any other result leaves
  // them as they were.
  if (sheet.Execute() == IDOK) DeriveCurrentRates();
}

void GApplication::CmRateChangeReport() {
  if (session) session->ListRateChangeInformation();
}

// The report is offered when at least one of products 8 to 11, the types ProductLineOf maps to the
// annuity line, has installation value 1 or -1. Without profile information the loop does not run
// and the command is disabled.
void GApplication::CmRateChangeReportEnable(TCommandEnabler& enabler) {
  GProfileInfo* info = controlDocument ? controlDocument->GetProfileInfo() : nullptr;
  bool any = false;
  for (int product = 8; info && product <= 11; ++product) {
    const int installed = info->GetInstallation(product);
    any = any || installed == 1 || installed == -1;
  }
  enabler.Enable(any);
}
