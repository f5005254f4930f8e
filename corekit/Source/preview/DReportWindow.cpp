/*
 * Shows a report in a window that scrolls inside a grey client, or that covers the whole screen as
 * a popup. Setup creates the report and its device context, and a build compiles, initialises and
 * lays out the report, then picks the page and has the parent fit its scroll range. Painting, hit
 * tests and size questions rely on the mapping that the last scale change left in that context.
 * The mouse draws, selects and drags annotations, or passes hits on report items to the frame.
 * Keys travel between client and report window, and full-screen paging goes round through the main
 * window's commands.
 */
#include "DReportWindow.h"

#include <cmath>
#include <cstdlib>
#include <exception>

#include "DDataManager.h"
#include "DDocument.h"
#include "DDrawingRect.h"
#include "DKERNEL.h"
#include "DRectArray.h"
#include "DRectReport.h"
#include "DRectTracker.h"
#include "DReportFrame.h"
#include "DReportHost.h"
#include "Log.h"
#include "ReportCursors.h"
#include "owl/applicat.h"
#include "owl/dc.h"
#include "owl/framewin.h"
#include "owl/win/wingdi.h"

namespace {

HWND MainWindowHandle() {
  TApplication* app = TApplication::Current();
  return app && app->GetMainWindow() ? app->GetMainWindow()->GetHandle() : nullptr;
}

// The parent of a report window, which is the client window except on the desktop.
void SendToParent(TWindow* parent, UINT msg) {
  if (parent && parent->GetHandle()) parent->SendMessage(msg);
}

}  // namespace

// ---- DHitContext ----

DHitContext::DHitContext(DReportWindow* w, DRect* item) : rect(item), window(w) {
  DRectReport* report = w ? w->GetReport() : nullptr;
  DDataManager* manager = report ? report->GetDataManager() : nullptr;
  // DeepLookup takes dataManager by reference and can set it. When no symbol is found it is
  // cleared again below, so that no manager is left standing without a symbol.
  if (manager && item && item->GetId()) symbol = manager->DeepLookup(item->GetId(), dataManager);
  if (!symbol) dataManager = nullptr;
}

// Page 0 means no request; other numbers are checked against the page count by the window.
void DHitContext::SetNextPage(int page) {
  if (page && window) window->SetNextPage(page);
}

// Id 0 stands for the item that was hit; another id is looked up in the report's pages, and an
// unknown one changes nothing. The item is drawn at once, and the window is then invalidated
// without erasing, which avoids flicker.
void DHitContext::UpdateHit(char* text, int id) {
  if (!window || !window->GetReport() || !window->GetReport()->GetPages()) return;
  DRect* item = id == 0 ? rect : window->GetReport()->GetPages()->FindHit(id);
  if (!item) return;
  HDC dc = window->GetWindowDC();
  item->Update(dc, text);
  item->Draw(dc);
  window->Invalidate(false);
}

// ---- DMDIChildClient ----

DEFINE_RESPONSE_TABLE1(DMDIChildClient, TWindow)
  EV_WM_SIZE,
  EV_WM_KEYDOWN,
  EV_MESSAGE(WMU_ADJUSTSCROLL, EvuAdjustScroll),
  EV_MESSAGE(WM_MOUSEWHEEL, EvMouseWheel),
END_RESPONSE_TABLE;

DMDIChildClient::DMDIChildClient(DReportFrame* frame) : TWindow(frame) {
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL;
}

DMDIChildClient::~DMDIChildClient() = default;  // the report window is a child: the window tree deletes it

void DMDIChildClient::GetWindowClass(WNDCLASSA& wc) {
  TWindow::GetWindowClass(wc);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
}

void DMDIChildClient::SetupWindow() {
  TWindow::SetupWindow();
  // The range of 100 by 100 is provisional. AdjustScrollRange replaces it once there is a report
  // window to measure.
  SetScroller(new TScroller(this, 1, 1, 100, 100));
  Scroller->SetUnits(2, 4);
  if (reportWindow) reportWindow->MakeYourSize(hBorder, vBorder, pageLayout);
}

DReportFrame* DMDIChildClient::GetReportFrame() { return dynamic_cast<DReportFrame*>(GetParentO()); }

// The client takes over the window: a different earlier one is removed and deleted, and the new
// one is made a child if it is not one yet. Null only drops the old window.
void DMDIChildClient::AttachReportWindow(DReportWindow* window) {
  if (reportWindow && reportWindow != window) {
    RemoveChild(reportWindow);
    delete reportWindow;
  }
  reportWindow = window;
  if (!window) return;
  if (window->GetParentO() != this) window->SetParent(this);
  window->MakeYourSize(hBorder, vBorder, pageLayout);
  AdjustScrollRange();
}

// Page layout shows the page with a border of 10 pixels round it. Without it the border is 0 and
// MakeYourSize may enlarge the window beyond the page.
void DMDIChildClient::SetPageLayout(bool on) {
  pageLayout = on;
  hBorder = vBorder = on ? 10 : 0;
  if (reportWindow) {
    reportWindow->MakeYourSize(hBorder, vBorder, pageLayout);
    AdjustScrollRange();
  }
}

void DMDIChildClient::EvSize(UINT sizeType, const TSize& size) {
  TWindow::EvSize(sizeType, size);
  AdjustScrollRange();
}

// The report window sends this message when its page size or scale has changed. Answers 0 when no
// report window is attached.
LRESULT DMDIChildClient::EvuAdjustScroll(WPARAM, LPARAM) {
  if (!reportWindow) return 0;
  reportWindow->MakeYourSize(hBorder, vBorder, pageLayout);
  AdjustScrollRange();
  return 1;
}

LRESULT DMDIChildClient::EvMouseWheel(WPARAM wParam, LPARAM) {
  // The high word is signed and counts 120 for a notch. Without the cast a turn of -120 would read
  // as 65416, or 545 notches the wrong way. A value of -240 gives -2 and so 24 lines down; less
  // than 120 either way gives 0 and no scrolling.
  const int notches = static_cast<SHORT>(HIWORD(wParam)) / 120;
  const bool sideways = (LOWORD(wParam) & MK_SHIFT) != 0;
  const UINT message = sideways ? WM_HSCROLL : WM_VSCROLL;
  const WPARAM step = notches > 0 ? SB_LINEUP : SB_LINEDOWN;
  // A scroller line is 4 pixels: twelve of them make the three text lines of a notch.
  for (int i = 0; i < 12 * std::abs(notches); ++i) SendMessage(message, step);
  return 0;
}

// Converts the page in pixels, with a border on both sides, to scroller units. A page of 816 by
// 1056 with borders of 10 gives 836 / 2 = 418 across and 1076 / 4 = 269 down.
void DMDIChildClient::AdjustScrollRange() {
  if (!reportWindow || !Scroller) return;
  POINT size;
  reportWindow->WhatIsYourSize(size);
  Scroller->SetRange((size.x + 2 * hBorder) / Scroller->XUnit, (size.y + 2 * vBorder) / Scroller->YUnit);
}

// Off the desktop, only Escape and Delete may be sent on to the report window, since it sends the
// other keys back here. A key passed on by both sides would go round without end, so the two lists
// must be changed together.
void DMDIChildClient::EvKeyDown(UINT key, UINT repeat, UINT flags) {
  if (reportWindow && reportWindow->IsSetToDesktop()) {
    reportWindow->SendMessage(WM_KEYDOWN, key, MAKELPARAM(repeat, flags));
    return;
  }
  switch (key) {
    case VK_ESCAPE:
    case VK_DELETE:
      if (reportWindow) reportWindow->SendMessage(WM_KEYDOWN, key, MAKELPARAM(repeat, flags));
      break;
    case VK_PRIOR: SendMessage(WM_VSCROLL, SB_PAGEUP); break;
    case VK_NEXT: SendMessage(WM_VSCROLL, SB_PAGEDOWN); break;
    case VK_UP: SendMessage(WM_VSCROLL, SB_LINEUP); break;
    case VK_DOWN: SendMessage(WM_VSCROLL, SB_LINEDOWN); break;
    case VK_LEFT: SendMessage(WM_HSCROLL, SB_PAGELEFT); break;
    case VK_RIGHT: SendMessage(WM_HSCROLL, SB_PAGERIGHT); break;
    case VK_HOME:
      if (Scroller) Scroller->ScrollTo(0, 0);
      break;
    case VK_END:
      // The scroller keeps the position within its range.
      if (Scroller) Scroller->ScrollTo(0, Scroller->YRange * std::max(Scroller->YUnit - 1, 1));
      break;
    case VK_F3:
      if (reportWindow) reportWindow->SetToDesktop(true);
      break;
    default: break;
  }
}

// ---- DReportWindow ----

DEFINE_RESPONSE_TABLE1(DReportWindow, TWindowView)
  EV_WM_KEYDOWN,
  EV_WM_MOUSEMOVE,
  EV_WM_LBUTTONDOWN,
  EV_WM_LBUTTONUP,
  EV_WM_RBUTTONDOWN,
  EV_WM_DESTROY,
  EV_MESSAGE(WMU_SETTODESKTOP, EvuSetToDesktop),
  EV_MESSAGE(WMU_MOVEPOPUP, EvuMovePopup),
END_RESPONSE_TABLE;

DReportWindow::DReportWindow(TDocument& document, TWindow* parent) : TWindowView(document, parent) {
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER;
  SetBkgndColor(TColor::White);
  history.reserve(8);
  // The use taken here is given up in the destructor, and keeps the frame from deleting the
  // document while this window still needs it.
  if (DDocument* d = GetDDocument()) d->Use();
}

DReportWindow::~DReportWindow() {
  if (freehandCursor) DestroyCursor(freehandCursor);
  if (drawingCursor) DestroyCursor(drawingCursor);
  freehandCursor = drawingCursor = nullptr;
  delete shape;
  shape = nullptr;
  // The tracker points at a drawing in the report's annotations, so it goes before the report. The
  // report in turn goes before the document's use is given up, because it was made with the
  // document as its data manager.
  DeleteTracker();
  delete report;
  report = nullptr;
  if (DDocument* d = GetDDocument()) d->UnUse();  // logs a use given up twice
  if (desktop) {
    desktop = nullptr;
  }
  if (windowDC) ReleaseDC(HWindow, windowDC);
  windowDC = nullptr;
}

DDocument* DReportWindow::GetDDocument() { return dynamic_cast<DDocument*>(&GetDocument()); }

DReportFrame* DReportWindow::GetReportFrame() {
  // On the desktop the window has left its client, so the way to the frame leads through the
  // parent saved by SetToDesktop.
  TWindow* parent = desktop ? savedParent : GetParentO();
  auto* client = dynamic_cast<DMDIChildClient*>(parent);
  return client ? client->GetReportFrame() : nullptr;
}

void DReportWindow::GetWindowClass(WNDCLASSA& wc) {
  TWindowView::GetWindowClass(wc);
  // The window keeps one device context for its whole life, and the mapping set in it by SetupDC
  // has to last between messages.
  wc.style |= CS_OWNDC;
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
}

void DReportWindow::CreateReport() {
  delete report;
  DDocument* d = GetDDocument();
  report = new DRectReport(d ? static_cast<DDataManager*>(d) : nullptr);
}

void DReportWindow::SetupWindow() {
  freehandCursor = pln::report::OwnCursor(3, IDC_CROSS);
  drawingCursor = pln::report::OwnCursor(4, IDC_CROSS);
  TWindowView::SetupWindow();
  DMacroKernel::SetAbortKeyHook(SpaceKeyPending);  // a space typed while a template runs stops it
  // The order matters from here on: fonts and mapping are set on the report, the mapping needs
  // windowDC, and BuildReport uses both.
  CreateReport();
  windowDC = GetDC(HWindow);
  report->SetupFonts(HWindow);
  report->SetupDC(windowDC, percentScale, 0);
  if (DReportHost* app = DReportHost::Current()) app->SetCKLPalette(windowDC);
  BuildReport(true, false, nullptr);
}

// Handles two view events directly and leaves the others to the base class. For a new profile the
// item carries a pointer to the name, which SetProfile copies.
bool DReportWindow::Notify(int event, LPARAM item) {
  if (event == vnIsWindow) return VnIsWindow(reinterpret_cast<HWND>(item));
  if (event == vnSetProfile) return VnSetProfile(reinterpret_cast<const char*>(item));
  return TWindowView::Notify(event, item);
}

bool DReportWindow::VnSetProfile(const char* name) {
  SetProfile(name);
  return true;
}

void DReportWindow::ClearHistory() {
  history.clear();
  pendingNextPage = 0;
}

// Only records the name and goes to page 1. The compiling happens in the next BuildReport, which
// notices that the report still has another profile. Null counts as an empty name, and an
// unchanged name does nothing.
void DReportWindow::SetProfile(const char* name) {
  const std::string next = name ? name : "";
  if (next == profile) return;
  profile = next;
  if (useHistory) ClearHistory();
  SelectPage(1);
}

// Rebuilds the report and tries to stay on the same page. If index 4 was shown and only 3 pages
// result, index 0 is selected. Exceptions are logged and passed on, and the steps after the build
// are then skipped. A null context stands for the window's own.
void DReportWindow::BuildReport(bool initAnnotations, bool forPrinter, HDC dc) {
  if (!report) return;
  DPagedRect* pages = report->GetPages();
  int page = pages->CurrentPageNumber();
  const int count = pages->NumPages();
  try {
    if (profile != report->GetProfile()) {
      report->Compile(profile.c_str());
      if (useHistory) {
        ClearHistory();
        page = 0;
      }
    }
    // Ends any drawing and drops the tracker before the report is laid out again.
    Initialize();
    HDC d = dc ? dc : windowDC;
    report->Initialize(d);
    report->Build(d, forPrinter ? 1 : 0);
    if (initAnnotations) report->InitAnnotations();
  } catch (std::exception& e) {
    CLog::PrintHeader("REPDOC", __LINE__);
    CLog::Printf("Caught exception (%s)\n", e.what());
    throw;
  } catch (...) {
    CLog::PrintHeader("REPDOC", __LINE__);
    CLog::Printf("Caught unknown exception\n");
    throw;
  }
  // The history holds page numbers of the old layout; with another page count they may no longer
  // fit, so history mode starts again from the first page.
  if (useHistory && pages->NumPages() != count) {
    ClearHistory();
    page = 0;
  }
  if (page >= pages->NumPages()) page = 0;
  pages->SelectPage(static_cast<unsigned>(page));
  report->GetAnnotations()->SelectPage(static_cast<unsigned>(page));
  // After a build for the printer the screen mapping is left alone here; the frame's AfterPrint
  // builds once more for the window.
  if (!forPrinter) report->SetupDC(windowDC, percentScale, 0);
  SendToParent(GetParentO(), WMU_ADJUSTSCROLL);
  Invalidate();
}

void DReportWindow::Initialize() {
  currentCommand = 0;
  drawing = false;
  delete shape;
  shape = nullptr;
  DeleteTracker();
  buttonDown = false;
}

void DReportWindow::DeleteTracker() {
  // No page has the number -1, so CurrentTracker answers null from now on, even if the tracker
  // itself has to live a little longer.
  trackerPage = -1;
  if (tracking) {
    // A message handled inside the drag loop: taking the capture back ends the loop, which leaves the
    // (perhaps deleted) drawing alone once it is cancelled.
    dropTracker = true;
    // Only this window's own capture is released. The object is deleted by TrackFrom after the
    // loop has ended, since Track is still running on it.
    if (::GetCapture() == HWindow) ReleaseCapture();
    return;
  }
  delete tracker;
  tracker = nullptr;
}

// A tracker counts only on the annotation page where it was made. Turning the page hides it
// without deleting it, and coming back shows it again.
DRectTracker* DReportWindow::CurrentTracker() {
  if (!tracker || !report || trackerPage != report->GetAnnotations()->CurrentPageNumber()) return nullptr;
  return tracker;
}

// Track runs its own message loop until the button is released, so other handlers can run in the
// middle of it. The flag makes DeleteTracker wait during that time, and it must be cleared before
// the postponed call, or that call would be put off again. Needs a tracker.
void DReportWindow::TrackFrom(POINT p) {
  tracking = true;
  const bool moved = tracker->Track(HWindow, p, 1);
  tracking = false;
  if (dropTracker) {
    dropTracker = false;
    DeleteTracker();
  }
  if (moved && report) {
    report->GetAnnotations()->ReDeploy();
    Invalidate();
  }
}

int DReportWindow::NumPages() { return report ? report->GetPages()->NumPages() : 0; }
int DReportWindow::CurrentPageNumber() { return report ? report->PageNum() : 0; }

// Pages are counted from 1 here and from 0 in the report, so 3 selects index 2. Zero is refused
// because the unsigned n - 1 would wrap round to a huge index.
bool DReportWindow::SelectPage(unsigned n) {
  if (!report || n == 0) return false;
  return report->GetPages()->SelectPage(n - 1);
}

void DReportWindow::GetLogicalSize(POINT& size) {
  size = report ? POINT{report->LogPageWidth(), -report->LogPageHeight()} : POINT{0, 0};
}

// The size in pixels at the present scale, worked out through the mapping in windowDC; a new scale
// must therefore be set up there before asking. The signs are dropped because an axis can run the
// other way. Gives 0,0 without a report or context.
void DReportWindow::WhatIsYourSize(POINT& size) {
  size = {0, 0};
  if (!report || !windowDC) return;
  GetLogicalSize(size);
  LPtoDP(windowDC, &size, 1);
  size.x = std::abs(size.x);
  size.y = std::abs(size.y);
}

// Takes the border as x and y and subtracts what has been scrolled, so that resizing does not make
// the page jump. With a border of 10, a position of 25 and a unit of 4, y becomes 10 - 100 = -90.
void DReportWindow::MakeYourSize(int x, int y, bool pageLayout) {
  POINT size;
  WhatIsYourSize(size);
  TWindow* parent = GetParentO();
  if (parent && !desktop) {
    if (TScroller* s = parent->GetScroller()) {
      x -= static_cast<int>(s->XPos * s->XUnit);
      y -= static_cast<int>(s->YPos * s->YUnit);
    }
    if (!pageLayout && windowDC) {
      const int w = GetDeviceCaps(windowDC, HORZRES), h = GetDeviceCaps(windowDC, VERTRES);
      // Without page layout a page smaller than the screen is widened past it: on a screen of
      // 1920, a page of 816 becomes 1944, and no grey shows beside it.
      if (size.x < w) size.x = w + 24;
      if (size.y < h) size.y = h + 24;
    }
  }
  if (HWindow) {
    MoveWindow(x, y - 1, size.x, size.y, true);
    Invalidate();
  }
}

// Lets the frame choose the page that follows; 0 means that it has no preference.
int DReportWindow::WhatIsNextPage() {
  DReportFrame* frame = GetReportFrame();
  return frame ? frame->WhatIsNextPage(profile.c_str(), CurrentPageNumber()) : 0;
}

void DReportWindow::AfterPaging() {
  // The next page may have another size. On the desktop the scale is changed to fill the screen
  // width again: scale 150, a page 1200 pixels wide and a screen of 1920 give 240. In the client
  // the scroll range is fitted instead.
  if (report && report->AdjustPageSize()) {
    if (desktop) {
      POINT size;
      WhatIsYourSize(size);
      if (size.x > 0) percentScale = percentScale * GetDeviceCaps(windowDC, HORZRES) / size.x;
      report->SetupDC(windowDC, percentScale, 0);
    } else {
      report->SetupDC(windowDC, percentScale, 0);
      SendToParent(GetParentO(), WMU_ADJUSTSCROLL);
    }
  }
  // A new page is shown from its top.
  if (TWindow* parent = desktop ? nullptr : GetParentO())
    if (TScroller* s = parent->GetScroller()) s->ScrollTo(s->XPos, 0);
  Invalidate();
}

void DReportWindow::NextPage() {
  if (!report) return;
  DPagedRect* pages = report->GetPages();
  if (!useHistory) {
    pages->SelectNextPage();
    report->GetAnnotations()->SelectNextPage();
  } else {
    // In history mode the frame's choice comes first, then a page set by SetNextPage, then simply
    // the next one. On the last page with none of these nothing happens.
    if (int next = WhatIsNextPage()) pendingNextPage = next;
    const int current = CurrentPageNumber();
    if (!pendingNextPage && current < NumPages()) pendingNextPage = current + 1;
    if (!pendingNextPage) return;
    // The page being left is stored, so that PrevPage retraces the real path: going from 2 to 7
    // stores 2, and going back shows 2 rather than 6.
    history.push_back(current);
    pages->SelectPage(static_cast<unsigned>(pendingNextPage - 1));
    report->GetAnnotations()->SelectPage(static_cast<unsigned>(pendingNextPage - 1));
    pendingNextPage = 0;
  }
  AfterPaging();
}

void DReportWindow::PrevPage() {
  if (!report) return;
  DPagedRect* pages = report->GetPages();
  if (!useHistory) {
    pages->SelectPrevPage();
    report->GetAnnotations()->SelectPrevPage();
  } else {
    if (history.empty()) return;
    const int top = history.back();
    history.pop_back();
    pages->SelectPage(static_cast<unsigned>(top - 1));
    report->GetAnnotations()->SelectPage(static_cast<unsigned>(top - 1));
  }
  AfterPaging();
}

// Sets the page for the next NextPage in history mode, which uses it once. Numbers outside 1 to
// NumPages are refused and leave an earlier request in place.
bool DReportWindow::SetNextPage(int n) {
  if (n < 1 || n > NumPages()) return false;
  pendingNextPage = n;
  return true;
}

int DReportWindow::GetPrevPage() { return history.empty() ? 0 : history.back(); }

// Switching either way empties the history and returns to page 1; asking for the present mode does
// nothing.
void DReportWindow::SetUseHistory(bool on) {
  if (on == useHistory) return;
  ClearHistory();
  SelectPage(1);
  useHistory = on;
}

bool DReportWindow::AtLastPage() {
  if (!report) return true;
  if (!useHistory) return report->GetPages()->AtLastPage();
  // A requested jump counts as a next page, even when the last page is showing.
  if (pendingNextPage) return false;
  return CurrentPageNumber() >= NumPages();
}

bool DReportWindow::AtFirstPage() {
  if (!report) return true;
  if (!useHistory) return report->GetPages()->AtFirstPage();
  return history.empty();
}

void DReportWindow::SetPercentScale(double s) {
  percentScale = s;
  // The mapping has to change before the parent is told, because the parent measures the window
  // through it.
  if (report) report->SetupDC(windowDC, s, 0);
  SendToParent(GetParentO(), WMU_ADJUSTSCROLL);
  Invalidate();
}

// Scales the page to the width that the given window has when maximised, or to the screen width
// when none is given.
void DReportWindow::FitToPage(HWND w) {
  TWindow* parent = GetParentO();
  if (!parent || !parent->GetHandle()) return;
  int target = 0;
  if (w) {
    MINMAXINFO info{};
    ::SendMessageA(w, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    target = std::abs(info.ptMaxSize.x);
  } else {
    target = GetDeviceCaps(windowDC, HORZRES);
  }
  const int frameW = parent->GetWindowRect().Width(), clientW = parent->GetClientRect().Width();
  POINT size;
  WhatIsYourSize(size);
  const int pageW = size.x + 20;
  // The difference between the parent's outer and inner width is taken off the target. With a
  // target of 1920, widths of 1000 and 980 and a page of 800, the factor is 1897 / 820, so a scale
  // of 100 becomes about 231.
  SetPercentScale(percentScale * (target - std::abs(frameW) + std::abs(clientW) - 3) / pageW);
}

void DReportWindow::AdjustPercentScale(double x) {
  if (!report || !windowDC) return;
  const double s = x > 0 ? x : percentScale;
  const int h = report->LogPageHeight();
  const double p = report->VMAPMODE_TO_SCALES(-h) * GetDeviceCaps(windowDC, LOGPIXELSY) * s / 100;
  if (p <= 0) return;
  const double q = h / p;
  const double adjusted = s * std::trunc(q) / q;
  if (s - adjusted > 0.1 || x > 0) SetPercentScale(adjusted);
}

void DReportWindow::DrawUndo() {
  if (!report) return;
  DPageRect* page = report->GetAnnotations()->CurrentPage();
  if (!page || page->NumRects() <= 0) return;
  DRect* last = page->At(page->NumRects() - 1);
  // A tracker on this drawing must go first, as it would otherwise point at a drawing that is no
  // longer on the page.
  if (tracker && tracker->GetTarget() == last) DeleteTracker();
  page->DeleteAt(page->NumRects() - 1);
  Invalidate();
}

// The command is posted, not sent, so it runs after the present key or mouse handler has finished.
// From the main window it takes the usual route of a menu command.
void DReportWindow::MainCommand(int id) {
  if (HWND main = MainWindowHandle()) ::PostMessageA(main, WM_COMMAND, static_cast<WPARAM>(id), 0);
}

// Moves the window between its client and the full screen. Both directions switch the history
// mode, so they start again at page 1; a call for the present state does nothing.
void DReportWindow::SetToDesktop(bool on) {
  if (on == IsSetToDesktop()) return;
  SetUseHistory(on);
  if (report) report->AdjustPageSize();
  HWND main = MainWindowHandle();
  if (on) {
    savedScale = percentScale;
    POINT size;
    WhatIsYourSize(size);
    const int screenW = GetDeviceCaps(windowDC, HORZRES);
    // Fills the screen width: a page 800 pixels wide at scale 100 on a screen of 1920 gets scale
    // 240. The old scale is kept for the way back.
    percentScale = size.x > 0 ? static_cast<double>(screenW) / size.x * savedScale : savedScale;
    if (report) report->SetupDC(windowDC, percentScale, 0);
    savedParent = GetParentO();
    desktop = new TWindow(::GetDesktopWindow());
    ::SetParent(HWindow, nullptr);
    ::SetWindowLongA(HWindow, GWL_STYLE, static_cast<LONG>((GetStyle() & ~WS_CHILD) | WS_POPUP));
    RECT r{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SetWindowPos(main, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_FRAMECHANGED | SWP_SHOWWINDOW);
    if (main) ::SendMessageA(main, WMU_VIEWTODESKTOP, reinterpret_cast<WPARAM>(HWindow), 0);
    SetFocus();
  } else {
    ::SetWindowLongA(HWindow, GWL_STYLE, static_cast<LONG>((GetStyle() & ~WS_POPUP) | WS_CHILD));
    if (savedParent) ::SetParent(HWindow, savedParent->GetHandle());
    delete desktop;
    // Cleared before the scale is restored, because MakeYourSize takes account of scrolling only
    // when the window is off the desktop.
    desktop = nullptr;
    SetPercentScale(savedScale);
    SendToParent(savedParent, WMU_ADJUSTSCROLL);
    savedParent = nullptr;
    if (main) ::SendMessageA(main, WMU_VIEWTODESKTOP, 0, 0);
  }
}

LRESULT DReportWindow::EvuSetToDesktop(WPARAM on, LPARAM) {
  SetToDesktop(on != 0);
  return 1;
}

// A nonzero window is a popup to show above the full-screen report, and 0 ends that state. The
// report is raised first and the popup second, so the popup ends on top, while the report takes no
// input and the main window is hidden.
LRESULT DReportWindow::EvuMovePopup(WPARAM window, LPARAM) {
  HWND main = MainWindowHandle();
  const UINT keep = SWP_NOMOVE | SWP_NOSIZE;
  if (window) {
    EnableWindow(false);
    if (main) ::ShowWindow(main, SW_HIDE);
    SetWindowPos(HWND_TOP, 0, 0, 0, 0, keep);
    ::SetWindowPos(reinterpret_cast<HWND>(window), HWND_TOP, 0, 0, 0, 0, keep);
  } else {
    EnableWindow(true);
    if (main) ::ShowWindow(main, SW_SHOW);
    SetWindowPos(HWND_TOP, 0, 0, 0, 0, keep);
  }
  return 1;
}

void DReportWindow::EvKeyDown(UINT key, UINT repeat, UINT flags) {
  // A click on the page gives it the focus: off the desktop, the keys that scroll and page the report still
  // reach the scrolling client, as they do after a click beside the page.
  if (!IsSetToDesktop() && key != VK_ESCAPE && key != VK_DELETE) {
    if (TWindow* parent = GetParentO(); parent && parent->GetHandle())
      parent->SendMessage(WM_KEYDOWN, key, MAKELPARAM(repeat, flags));
    return;
  }
  switch (key) {
    case VK_ESCAPE:
      if (IsSetToDesktop()) SetToDesktop(false);
      break;
    case VK_PRIOR:
      if (IsSetToDesktop()) MainCommand(CM_PREVPAGE);
      break;
    case VK_NEXT:
      if (IsSetToDesktop()) MainCommand(CM_NEXTPAGE);
      break;
    case VK_DELETE:
      if (!drawing)
        if (DRectTracker* t = CurrentTracker()) {
          // The target is read from the tracker, so the drawing is deleted before the tracker is.
          // While a shape is being drawn the key does nothing.
          if (DPageRect* page = report->GetAnnotations()->CurrentPage()) page->Delete(t->GetTarget());
          DeleteTracker();
          Invalidate();
        }
      break;
    default: break;
  }
}

void DReportWindow::EvLButtonDown(UINT modKeys, const TPoint& point) {
  if (!report) return;
  // Capturing the mouse makes the release arrive here even when the pointer has left the window.
  SetCapture();
  POINT p = point;
  DPtoLP(windowDC, &p, 1);
  // An armed drawing command comes before everything else under the pointer. Next comes the
  // present tracker, then other drawings, and last the items of the report itself.
  if (currentCommand) {
    drawing = true;
    delete shape;
    shape = nullptr;
    HPEN pen = report->GetPen(0);
    switch (currentCommand) {
      case CM_DRAWFREEHAND: shape = new DFreehandRect(p.x, p.y, pen, 0); break;
      case CM_DRAWLINE: shape = new DLineRect(p.x, p.y, pen, 0); break;
      case CM_DRAWRECTANGLE: shape = new DRectDrawRect(p.x, p.y, pen, 0); break;
      case CM_DRAWARROW: shape = new DArrowRect(p.x, p.y, pen, 0); break;
      default:
        drawing = false;
        MessageBeep(MB_OK);
        break;
    }
  } else if (DRectTracker* t = CurrentTracker(); t && t->Hit(p.x, p.y)) {
    // Ctrl leaves a copy where the drawing was; the drawing itself moves.
    if (modKeys & MK_CONTROL)
      if (DRect* copy = t->GetTarget()->Clone()) report->GetAnnotations()->Add(copy);
    TrackFrom(p);
  } else {
    // A press beside the selected drawing gives up the selection, whatever is hit next.
    if (tracker) {
      DeleteTracker();
      Invalidate();
    }
    DAnnotations* notes = report->GetAnnotations();
    if (auto* drawn = dynamic_cast<DDrawingRect*>(notes->HitOnLine(p.x, p.y))) {
      tracker = new DRectTracker(drawn, windowDC, DRectTracker::dottedLine | DRectTracker::hatchedBorder |
                                                      DRectTracker::resizeOutside, 1);
      trackerPage = notes->CurrentPageNumber();
      Invalidate();
      // Tracking starts with the same press, so a drawing can be selected and dragged in one
      // movement.
      TrackFrom(p);
    } else if (DRect* item = report->GetPages()->FindHit(p.x, p.y)) {
      const int kind = item->isA();
      if (kind == kWavRect || kind == kAviRect || kind == kMediaRect) {
        item->Animate(MainWindowHandle());
      } else if (item->GetId()) {
        DHitContext context(this, item);
        if (context.Valid())
          if (DReportFrame* frame = GetReportFrame()) frame->Hit(context);
      } else if (IsSetToDesktop()) {
        MainCommand(CM_NEXTPAGE);
      }
    }
  }
  buttonDown = true;
  SelectCursor(point.x, point.y);
}

void DReportWindow::EvMouseMove(UINT, const TPoint& point) {
  if (!report) return;
  if (drawing && shape) {
    POINT p = point;
    DPtoLP(windowDC, &p, 1);
    shape->MouseMove(windowDC, p.x, p.y);
    // Repaints without erasing the background, so the shape does not flicker as it follows the
    // mouse.
    Invalidate(false);
  } else {
    SelectCursor(point.x, point.y);
  }
}

void DReportWindow::EvLButtonUp(UINT, const TPoint& point) {
  // A release without a press seen by this window changes nothing but the cursor.
  if (report && buttonDown) {
    currentCommand = 0;  // a drawing command serves one shape
    if (drawing) {
      drawing = false;
      POINT p = point;
      DPtoLP(windowDC, &p, 1);
      if (shape) {
        shape->LButtonUp(windowDC, p.x, p.y);
        report->GetAnnotations()->Add(shape);
        // The annotations now hold the shape; clearing the pointer keeps the next press or the
        // destructor from deleting it.
        shape = nullptr;
      }
      DeleteTracker();
      Invalidate();
    }
    ReleaseCapture();
  }
  SelectCursor(point.x, point.y);
}

void DReportWindow::EvRButtonDown(UINT, const TPoint&) {
  DefaultProcessing();
  if (IsSetToDesktop()) MainCommand(CM_PREVPAGE);
}

// Picks the cursor in the order in which a press would act, except that the tracker comes before
// an armed command. If nothing supplies a cursor, the present one stays.
void DReportWindow::SelectCursor(int x, int y) {
  DReportFrame* frame = GetReportFrame();
  HCURSOR cursor = frame ? frame->GetNormalCursor() : nullptr;
  if (report) {
    POINT at{x, y};
    DPtoLP(windowDC, &at, 1);
    if (DRectTracker* t = CurrentTracker(); t && t->Hit(at.x, at.y) && t->SetCursor(at)) return;
    if (currentCommand == CM_DRAWFREEHAND) {
      cursor = freehandCursor;
    } else if (currentCommand == CM_DRAWLINE || currentCommand == CM_DRAWRECTANGLE || currentCommand == CM_DRAWARROW) {
      cursor = drawingCursor;
    } else {
      DRect* item = report->GetPages()->FindHit(at.x, at.y);
      if (item && item->GetId() && frame) {
        DHitContext context(this, item);
        if (context.Valid()) cursor = frame->GetHitCursor(context);
      }
    }
  }
  if (cursor) ::SetCursor(cursor);
}

void DReportWindow::Paint(TDC& dc, bool, TRect& rect) {
  if (!report) return;
  // The window class has its own device context, so painting can share it with windowDC. Saving
  // and restoring keeps the mapping that the mouse and size code depends on.
  const int saved = SaveDC(dc);
  report->SetupDC(dc, percentScale, 0);
  RECT clip = rect;
  // Treats the rectangle as two points, which turns the clip from pixels into the logical units
  // used for drawing.
  DPtoLP(dc, reinterpret_cast<POINT*>(&clip), 2);
  RECT page{0, 0, report->LogPageWidth(), -report->LogPageHeight()};
  FillRect(dc, &page, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));  // the paper
  // Annotations are drawn over the page, then the tracker, and the unfinished shape last, so that
  // it stays visible.
  report->GetPages()->Draw(dc, &clip);
  report->GetAnnotations()->Draw(dc, &clip);
  if (DRectTracker* t = CurrentTracker()) t->Draw(dc);
  if (drawing && shape) shape->Draw(dc);
  RestoreDC(dc, saved);
}

void DReportWindow::EvDestroy() {
  // Leaving the desktop needs the window and its context, so it comes first. The pointer is
  // cleared after the release, which keeps the destructor from releasing it again.
  SetToDesktop(false);
  if (windowDC) ReleaseDC(HWindow, windowDC);
  windowDC = nullptr;
  TWindow::EvDestroy();
}

bool SpaceKeyPending() {
  HWND main = MainWindowHandle();
  MSG msg;
  // Looks without removing, so the key stays in the queue for its normal handling. Only the first
  // waiting character is seen: a space typed behind another character is not noticed until that
  // one has been taken.
  return main && PeekMessageA(&msg, main, WM_CHAR, WM_CHAR, PM_NOREMOVE) && msg.wParam == ' ';
}
