/*
 * Holds the MDI child window that shows one report, together with the printout that sends the
 * report to a printer. The frame owns a scrolling client, and the client holds the report window;
 * most commands are passed down to that window, while title, tab bar and printing are handled
 * here. Printing borrows the report shown on screen: the printout may lay it out again for the
 * printer's device context on its first page, after which the frame has to set the screen fonts
 * and rebuild it. The frame's report pointer is set when a report window is attached, so a report
 * view has to be created before the report commands do anything.
 */
#include "DReportFrame.h"

#include <cmath>

#include "DDocument.h"
#include "DReportHost.h"
#include "DKERNEL.h"
#include "DRectArray.h"
#include "DRectReport.h"
#include "DTextReport.h"
#include "Log.h"
#include "ReportCursors.h"
#include "ScrambledSource.h"
#include "owl/applicat.h"
#include "owl/dc.h"
#include "owl/win/wingdi.h"
#include "win32/msgbox.h"

namespace {

TPrinter* AppPrinter() {
  DReportHost* app = DReportHost::Current();
  return app ? app->GetPrinterA() : nullptr;
}

TWindow* AppMainWindow() {
  TApplication* app = TApplication::Current();
  return app ? app->GetMainWindow() : nullptr;
}

}  // namespace

// ---- DMDIChildWindow ----

DEFINE_RESPONSE_TABLE1(DMDIChildWindow, TMDIChild)
  EV_WM_KEYDOWN,
  EV_MESSAGE(WM_MOUSEWHEEL, EvMouseWheel),
END_RESPONSE_TABLE;

// The wheel is handed to the client, which does the scrolling; without a live client window the
// message gets the default treatment.
LRESULT DMDIChildWindow::EvMouseWheel(WPARAM wParam, LPARAM lParam) {
  if (client && client->GetHandle()) return client->SendMessage(WM_MOUSEWHEEL, wParam, lParam);
  return DefaultProcessing();
}

// The parent's client window has to be an MDI client already: it is cast and dereferenced here
// without a test. A null caption template becomes an empty one.
DMDIChildWindow::DMDIChildWindow(const char* captionTemplate, TFrameWindow* parent, DDocument* doc)
    : TMDIChild(*static_cast<TMDIClient*>(parent->GetClientWindow()), nullptr, nullptr),
      caption(captionTemplate ? captionTemplate : ""),
      document(doc),
      parentFrame(parent) {
  Attr.Style |= WS_CHILD | WS_VISIBLE;
}

DMDIChildWindow::~DMDIChildWindow() = default;

void DMDIChildWindow::SetupWindow() {
  // The client must exist before the base class sets up the window, because OWL creates the child
  // windows there.
  if (!client) CreateClientWindow();
  TMDIChild::SetupWindow();
  UpdateCaption();
}

void DMDIChildWindow::CreateClientWindow() { AttachClientWindow(nullptr); }

// The frame owns its client. A different client replaces the old one, which is unhooked from the
// child list before it is deleted; passing the current one again changes nothing.
void DMDIChildWindow::AttachClientWindow(DMDIChildClient* c) {
  if (client && client != c) {
    RemoveChild(client);
    delete client;
  }
  client = c;
}

void DMDIChildWindow::UpdateCaption() {
  if (HWindow) SetWindowText(GetTitle().c_str());
}

void DMDIChildWindow::EvKeyDown(UINT key, UINT repeat, UINT flags) {
  // A nonzero answer from the client means that it did not use the key, and only then does default
  // processing follow.
  if (client && client->GetHandle() && client->SendMessage(WM_KEYDOWN, key, MAKELPARAM(repeat, flags)))
    DefaultProcessing();
}

// ---- DReportFrame ----

DEFINE_RESPONSE_TABLE1(DReportFrame, DMDIChildWindow)
  EV_WM_SIZE,
  EV_COMMAND(CM_REPORTREFRESH, CmRefresh),
  EV_COMMAND(CM_REPORTAUTHOR, CmAuthor),
  EV_COMMAND(CM_REPORTENCRYPT, CmEncrypt),
  EV_COMMAND(CM_REPORTPRINT, CmPrint),
  EV_COMMAND(CM_NEXTPAGE, CmNextPage),
  EV_COMMAND(CM_PREVPAGE, CmPrevPage),
  EV_COMMAND_AND_ID(CM_DRAWFREEHAND, CmDraw),
  EV_COMMAND_AND_ID(CM_DRAWLINE, CmDraw),
  EV_COMMAND_AND_ID(CM_DRAWRECTANGLE, CmDraw),
  EV_COMMAND_AND_ID(CM_DRAWARROW, CmDraw),
  EV_COMMAND(CM_DRAWUNDO, CmDrawUndo),
  EV_COMMAND_ENABLE(CM_NEXTPAGE, CmNextPageEnable),
  EV_COMMAND_ENABLE(CM_PREVPAGE, CmPrevPageEnable),
END_RESPONSE_TABLE;

DReportFrame::DReportFrame(const char* captionTemplate, TFrameWindow* parent, DDocument* doc)
    : DMDIChildWindow(captionTemplate, parent, doc) {
  hitCursor = pln::report::OwnCursor(2, IDC_HAND);
  // This is a shared system cursor and is not destroyed, unlike the hit cursor, which the
  // destructor gives back.
  normalCursor = LoadCursorA(nullptr, IDC_ARROW);
}

DReportFrame::~DReportFrame() {
  if (hitCursor) DestroyCursor(hitCursor);
  hitCursor = nullptr;
  ClearTabBar();
  // The report window (a child) goes with the window tree; the document goes when nobody else holds it.
  if (client) {
    // Deleting the client also deletes the report window, whose destructor gives up its use of the
    // document. This has to happen before the usage count is tested below, or the count would
    // still include that window.
    RemoveChild(client);
    delete client;
    client = nullptr;
  }
  if (document && document->GetUsageCount() <= 0) delete document;
  document = nullptr;
}

void DReportFrame::CreateClientWindow() { AttachClientWindow(new DMDIChildClient(this)); }

// The document's report view: a report window on the frame's grey client.
void DDocument::CreateReportView(DReportFrame* frame) {
  if (!frame || !frame->GetClientWindow()) return;
  DMDIChildClient* client = frame->GetClientWindow();
  client->SetBkgndColor(TColor::Gray);
  auto* window = new DReportWindow(*this, client);
  SetProfile(nullptr);
  // Create runs the window's SetupWindow, which makes the report. Attaching must come afterwards,
  // since it passes GetReport() on to the frame.
  window->Create();
  frame->AttachReportWindow(window);
}

void DReportFrame::AttachReportWindow(DReportWindow* window) {
  if (!client) return;
  client->AttachReportWindow(window);
  if (window) AttachReport(window->GetReport());
}

const char* DReportFrame::GetProfile() {
  DReportWindow* w = GetReportWindow();
  return w ? w->GetProfile() : "";
}

void DReportFrame::SetProfile(const char* name) {
  if (DReportWindow* w = GetReportWindow()) w->SetProfile(name);
}

// The caption is a template: it is built as a text report with the document as its source of data.
// The result is copied into a string before the text report, which is local, goes out of scope.
std::string DReportFrame::GetTitle() {
  DTextReport text(caption.c_str(), static_cast<unsigned>(caption.size()),
                   document ? static_cast<DDataManager*>(document) : nullptr);
  text.Build(nullptr, 0);
  const char* out = text.Plug();
  return out ? out : "";
}

// Null means that no report is left, so here a multiple print ends at once. An override fills in
// the job and source names and returns a report that CmPrint deletes after printing it.
DRectReport* DReportFrame::NextMultipleSelectedReport(std::string& jobName, std::string& sourceName) {
  jobName.clear();
  sourceName.clear();
  return nullptr;
}

void DReportFrame::EvSize(UINT sizeType, const TSize& size) {
  DMDIChildWindow::EvSize(sizeType, size);
  PositionClients();
}

// Stacks the tab bar above the client. With a client area of 800 by 600 and a bar of 16, the bar
// is placed at -1,-1 with size 802 by 17 and so ends at y 16; the client starts there, 802 wide
// and 585 high, and ends one pixel below the frame's edge.
void DReportFrame::PositionClients() {
  if (!HWindow) return;
  TRect r = TWindow::GetClientRect();
  int t = 0;
  if (tabBar && tabBarShown && tabBarHeight > 0 && tabBar->GetHandle()) {
    t = tabBarHeight;
    // The one-pixel overlaps hide the children's borders.
    tabBar->SetWindowPos(nullptr, -1, -1, r.Width() + 2, t + 1, SWP_SHOWWINDOW | SWP_NOZORDER);
  }
  if (client && client->GetHandle()) client->MoveWindow(-1, t, r.Width() + 2, r.Height() - t + 1, true);
}

void DReportFrame::AddTabToReport(const char* text, int id) {
  // The bar is made with the first tab. Its width here is only a start, 0 without a report window,
  // because PositionClients fits it to the frame.
  if (!tabBar) {
    POINT size{0, 0};
    if (DReportWindow* w = GetReportWindow()) w->WhatIsYourSize(size);
    tabBarHeight = 16;
    tabBar = new DTabBar(this, 0, 0, size.x, tabBarHeight, GetModule());
    // Before the frame has a window of its own, the bar is left to be created with the frame's
    // other children.
    if (HWindow) tabBar->Create();
  }
  tabBar->AddTab(text, id);
}

void DReportFrame::ClearTabBar() {
  if (!tabBar) return;
  RemoveChild(tabBar);
  delete tabBar;
  tabBar = nullptr;
}

void DReportFrame::SetTabId(int id) {
  if (tabBar) tabBar->SelectTab(id);
}

int DReportFrame::GetTabId() { return tabBar ? tabBar->GetSelectedTab() : -1; }

// The flag is changed before PositionClients runs, as that reads it to decide whether the client
// gives up room for the bar.
void DReportFrame::ShowTabBar(bool show) {
  if (!tabBar || show == tabBarShown) return;
  tabBarShown = show;
  tabBar->ShowWindow(show ? SW_SHOW : SW_HIDE);
  PositionClients();
}

// Tabs and page layout exclude each other: with tabs on, the client drops its borders and the
// report window is stretched to fill the screen.
void DReportFrame::OnTabNoLayout(bool on) {
  ShowTabBar(on);
  if (client) client->SetPageLayout(!on);
}

void DReportFrame::CmRefresh() {
  DReportWindow* w = GetReportWindow();
  if (!w || !report) return;
  if (DReportHost* app = DReportHost::Current()) app->AutoHourGlass();
  w->Invalidate();
  report->Compile("");
  // The first false skips InitAnnotations, and the null context makes the build use the window's
  // own.
  w->BuildReport(false, false, nullptr);
}

void DReportFrame::CmAuthor() {
  DReportWindow* w = GetReportWindow();
  // An encrypted report does not show its source name, and on the desktop no box is opened.
  if (!report || !w || report->IsEncrypted() || w->IsSetToDesktop()) return;
  MessageBox(w->GetProfile(), "Report", MB_OK);
}

void DReportFrame::CmEncrypt() {
  DReportWindow* w = GetReportWindow();
  if (!report || !w || report->IsEncrypted()) return;
  // The source is named from the run folder, never from wherever the program was started.
  const std::string path = DMacroKernel::RunFolderPath(w->GetProfile());
  if (path.empty()) return;
  WriteScrambledSource(path.c_str(), HWindow);
}

// Answers whether the printout will lay the report out again; the caller keeps the answer for
// AfterPrint. The nulls leave title, report and source as the printout has them. The report must
// not be null.
bool DReportFrame::MarkRebuild(DReportPrintout& printout) {
  if (report->IsNotRebuiltToPrint()) return false;
  printout.SetToRebuild(this, nullptr, nullptr, nullptr);
  return true;
}

// Puts the report back on screen terms after printing. The flag says that a rebuild was arranged,
// not that a page came out, so a job cancelled in the dialog is followed by a rebuild too.
void DReportFrame::AfterPrint(bool rebuilt) {
  if (!rebuilt) return;
  DReportWindow* w = GetReportWindow();
  report->SetupFonts(HWindow);
  if (w) w->BuildReport(false, false, nullptr);
}

// Prints the shown report, or a series of selected ones. With the dialog switched off the printout
// counts as multiple from the start, so the first Print is skipped and the loop runs directly.
// With the dialog on, choosing the selection makes the printout multiple during Print, and the
// loop follows.
void DReportFrame::CmPrint() {
  if (!report) return;
  TPrinter* printer = AppPrinter();
  bool rebuilt = false;
  bool multiple = false;
  {
    DReportPrintout printout(GetTitle().c_str(), report, !showPrintDialog);
    rebuilt = MarkRebuild(printout);
    printingAborted = false;
    if (!printout.HasMultiple()) printingAborted = !printer || !printer->Print(AppMainWindow(), printout, showPrintDialog);
    // Asked again after Print, because BeginDocument may have changed the answer, and before the
    // printout goes out of scope.
    multiple = printout.HasMultiple();
  }
  if (!printingAborted && multiple) {
    std::string job, source;
    while (!printingAborted) {
      DRectReport* next = NextMultipleSelectedReport(job, source);
      if (!next) break;
      {
        // The inner block ends the printout before the report it points to is deleted.
        DReportPrintout printout(job.c_str(), next, true);
        printout.SetToRebuild(this, nullptr, nullptr, source.c_str());
        if (!printer || !printer->Print(AppMainWindow(), printout, false)) printingAborted = true;
      }
      delete next;
    }
  }
  // Switching the dialog off serves a single print; the next one shows it again.
  showPrintDialog = true;
  AfterPrint(rebuilt);
}

// Prints under the given name without a dialog, rebuilding the report before and after in the same
// way as CmPrint. A true result means that the job did not go through.
bool DReportFrame::SavePDF(std::string& name) {
  if (!report) return false;
  TPrinter* printer = AppPrinter();
  bool rebuilt = false;
  {
    DReportPrintout printout(name.c_str(), report, false);
    rebuilt = MarkRebuild(printout);
    printout.SetPrintParams(nullptr, TSize(-99, -99));
    printingAborted = false;
    if (!printout.HasMultiple()) printingAborted = !printer || !printer->Print(AppMainWindow(), printout, false);
  }
  showPrintDialog = true;
  AfterPrint(rebuilt);
  // The answer stays "aborted" (callers test it so), but a printer that failed is logged and said: the printer's
  // own box says it when it had one to fail on.
  if (printingAborted && (!printer || printer->GetError() != SP_USERABORT)) {
    const std::string device = printer ? printer->GetDevice() : std::string();
    CLog::PrintHeader(__FILE__, __LINE__);
    CLog::Printf("Report: \"%s\" was not printed on %s: the printer failed\n", name.c_str(),
                 device.empty() ? "no printer" : device.c_str());
    if (!printer) {
      // In the user's language, as the printer's own box says a failed job.
      const bool french = (pln::UserBoxLanguage() & 0x3FF) == 0x0C;
      // The accented letters and quotation marks are single-byte escapes because MessageBoxA takes
      // text in the ANSI code page.
      const std::string text = french ? "\xAB " + name + " \xBB n'a pas \xE9t\xE9 imprim\xE9 : il n'y a pas d'imprimante."
                                      : "\"" + name + "\" was not printed: there is no printer.";
      ::MessageBoxA(HWindow, text.c_str(), french ? "Erreur d'impression" : "Print Error", MB_OK | MB_ICONSTOP);
    }
  }
  return printingAborted;
}

void DReportFrame::CmNextPage() {
  if (DReportWindow* w = GetReportWindow()) w->NextPage();
}
void DReportFrame::CmPrevPage() {
  if (DReportWindow* w = GetReportWindow()) w->PrevPage();
}
// Serves the four drawing commands. The id is only remembered here; the next left press in the
// report window starts the shape.
void DReportFrame::CmDraw(int id) {
  if (DReportWindow* w = GetReportWindow()) w->SetCurrentCommand(id);
}
void DReportFrame::CmDrawUndo() {
  if (DReportWindow* w = GetReportWindow()) w->DrawUndo();
}
// The command is greyed when there is no report window, as well as on the last page.
void DReportFrame::CmNextPageEnable(TCommandEnabler& enabler) {
  DReportWindow* w = GetReportWindow();
  enabler.Enable(w && !w->AtLastPage());
}
void DReportFrame::CmPrevPageEnable(TCommandEnabler& enabler) {
  DReportWindow* w = GetReportWindow();
  enabler.Enable(w && !w->AtFirstPage());
}

// ---- DReportPrintout ----

DReportPrintout::DReportPrintout(const char* title, DRectReport* r, bool many)
    : TPrintout(title), report(r), multiple(many) {}

DReportPrintout::~DReportPrintout() = default;

// A non-null frame makes the next PrintPage lay the report out for the printer first. Null for any
// of the other arguments keeps the present value.
void DReportPrintout::SetToRebuild(DReportFrame* frame, const char* title, DRectReport* r, const char* source) {
  rebuildFrame = frame;
  if (title) SetTitle(title);
  if (r) report = r;
  if (source) sourceName = source;
}

// For several reports the page count is unknown beforehand, so the limits are 0 and the end is set
// to 200, leaving HasPage to stop the run. For one report the count comes from the layout as it
// stands, before any rebuild for the printer.
void DReportPrintout::GetDialogInfo(int& minPage, int& maxPage, int& fromPage, int& toPage) {
  fromPage = 1;
  if (multiple) {
    minPage = maxPage = 0;
    toPage = 200;
  } else {
    minPage = 1;
    maxPage = toPage = report ? report->GetPages()->NumPages() : 0;
  }
}

// Choosing the selection in the print dialog turns this job into a multiple one. Both flags are
// needed: selectionChosen makes HasPage refuse the pages of the present report, and multiple tells
// CmPrint to go through the selected reports.
void DReportPrintout::BeginDocument(int, int, unsigned) {
  if (multiple || !rebuildFrame) return;
  DReportHost* app = DReportHost::Current();
  if (app && app->GetPrinterA() && (app->GetPrinterA()->GetSetup().Flags & PD_SELECTION)) {
    selectionChosen = true;
    multiple = true;
  }
}

bool DReportPrintout::HasPage(int page) {
  if (selectionChosen || !report) return false;
  // A report of a series is built inside PrintPage, so its page count means nothing before page 1.
  // From page 2 on the count is real.
  if (multiple && page == 1) return true;
  return page <= report->GetPages()->NumPages();
}

void DReportPrintout::PrintPage(int page, TRect& band, unsigned) {
  if (!DC || !report) return;
  HDC d = DC->GetHDC();
  // The layout is done once for each printout: rebuildFrame is cleared at the end of this block,
  // so later pages reuse the result. SaveDC and RestoreDC keep the mapping used for the layout
  // from leaking into the drawing below.
  if (rebuildFrame) {
    const int state = SaveDC(d);
    report->SetupDC(d, 100.0, 0);
    report->NotRebuildToPrint(1);
    report->SetupFontsToPrint(d);
    if (multiple) {
      report->Compile(sourceName.c_str());
      report->Initialize(d);
      report->Build(d, 1);
      report->InitAnnotations();
    } else if (DReportWindow* w = rebuildFrame->GetReportWindow()) {
      w->BuildReport(false, true, d);
    }
    report->NotRebuildToPrint(0);
    rebuildFrame = nullptr;
    RestoreDC(d, state);
  }
  DPagedRect* pages = report->GetPages();
  DAnnotations* notes = report->GetAnnotations();
  // Pages and annotations are counted from 0 inside the report and from 1 by the printer, so page
  // 3 selects index 2. Both are put back to the remembered page at the end, because the screen
  // uses the same report.
  const int remembered = pages->CurrentPageNumber();
  pages->SelectPage(static_cast<unsigned>(page - 1));
  notes->SelectPage(static_cast<unsigned>(page - 1));
  report->AdjustPageSize();
  const int state = SaveDC(d);
  report->SetupDC(d, 100.0, 1);
  double w, h;
  report->GetReportPageSize(w, h);
  // The page size is in inches here. At 600 dots per inch a printable width of 4800 is 8 inches: a
  // page 7 inches wide starts at pixel 300, and one of 8.5 inches at -150.
  const double dpiX = GetDeviceCaps(d, LOGPIXELSX), dpiY = GetDeviceCaps(d, LOGPIXELSY);
  const double horz = GetDeviceCaps(d, HORZRES), vert = GetDeviceCaps(d, VERTRES);
  // Centred on the printable area; a page larger than the paper is clipped on both sides alike.
  SetViewportOrgEx(d, static_cast<int>((horz / dpiX - w) * 0.5 * dpiX), static_cast<int>(dpiY * ((vert / dpiY - h) * 0.5)),
                   nullptr);
  // With banding only the given band is drawn; otherwise the clip covers the whole page in logical
  // units.
  if (WantBanding()) {
    RECT r = band;
    pages->Draw(d, &r);
  } else {
    RECT all{0, 0, report->LogPageWidth(), -report->LogPageHeight()};
    pages->Draw(d, &all);
  }
  pages->SelectPage(static_cast<unsigned>(remembered));
  notes->SelectPage(static_cast<unsigned>(remembered));
  report->AdjustPageSize();
  RestoreDC(d, state);
}
