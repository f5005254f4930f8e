// The report view: DReportWindow shows a document's DRectReport page by page (zoom, paging with or without a
// history, desktop mode, drawing tools, hits on items); DMDIChildClient is the scrolling grey client of the
// report frame that holds it; DHitContext carries one click on an item with a hit id to the frame.
#pragma once

#include <string>
#include <vector>

#include "owl/docview.h"
#include "owl/window.h"

class DDataManager;
class DDocument;
class DDrawingRect;
class DRect;
class DRectReport;
class DRectTracker;
class DReportFrame;
class DReportWindow;
class DSym;

// Window messages of the report view.
#define WMU_ADJUSTSCROLL (WM_USER + 219)   // 1243 -> client window: re-lay the report out
#define WMU_TABSELECTED (WM_USER + 222)    // 1246 tab bar -> frame: tab id (low 16 bits), bit 16 selected
#define WMU_SETTODESKTOP (WM_USER + 231)   // 1255 -> report window: desktop mode on (wParam) or off
#define WMU_MOVEPOPUP (WM_USER + 232)      // 1256 -> report window: wParam shown over the desktop report, or 0

// The report frame's commands.
#define CM_REPORTPRINT 301
#define CM_REPORTAUTHOR 305
#define CM_REPORTREFRESH 306
#define CM_REPORTENCRYPT 307
#define CM_PREVPAGE 501
#define CM_NEXTPAGE 502
#define CM_DRAWFREEHAND 503
#define CM_DRAWLINE 504
#define CM_DRAWRECTANGLE 505
#define CM_DRAWBEEP 506
#define CM_DRAWUNDO 507
#define CM_DRAWARROW 508

// A click on a report item: the data manager that holds the item's symbol, the symbol, the item, the window.
class PLN_EXPORT DHitContext {
 public:
  DHitContext(DReportWindow* window, DRect* item);
  virtual ~DHitContext() = default;
  DHitContext(const DHitContext&) = default;
  DHitContext& operator=(const DHitContext&) = default;

  // Id 0: the clicked item takes the text and redraws; otherwise the item of that hit id on the pages.
  virtual void UpdateHit(char* text, int id);
  virtual void SetNextPage(int page);
  bool Valid() const { return dataManager && symbol && rect; }
  DRect* GetRect() const { return rect; }
  DReportWindow* GetReportWindow() const { return window; }
  DDataManager* GetDataManager() const { return dataManager; }
  DSym* GetSymbol() const { return symbol; }

 private:
  DDataManager* dataManager = nullptr;
  DSym* symbol = nullptr;
  DRect* rect;
  DReportWindow* window;
};

class PLN_EXPORT DMDIChildClient : public TWindow {
 public:
  explicit DMDIChildClient(DReportFrame* frame);
  ~DMDIChildClient() override;

  virtual const char* GetClassNameCK() { return "DMDICHILDCLIENT"; }
  virtual void AttachReportWindow(DReportWindow* window);
  virtual DReportWindow* GetReportWindow() { return reportWindow; }
  virtual DReportFrame* GetReportFrame();
  void EvSize(UINT sizeType, const TSize& size);
  void EvKeyDown(UINT key, UINT repeat, UINT flags);
  virtual LRESULT EvuAdjustScroll(WPARAM, LPARAM);
  virtual void AdjustScrollRange();
  // The mouse wheel scrolls the page, three text lines a notch (with Shift, sideways).
  LRESULT EvMouseWheel(WPARAM wParam, LPARAM);
  void SetBorders(int x, int y) { hBorder = x, vBorder = y; }
  void GetBorders(int& x, int& y) const { x = hBorder, y = vBorder; }
  void SetPageLayout(bool on);
  bool GetPageLayout() const { return pageLayout; }

  LPCSTR GetClassName() override { return "DMDIChildClient"; }
  void GetWindowClass(WNDCLASSA& wc) override;
  void SetupWindow() override;

 private:
  int hBorder = 10, vBorder = 10;
  bool pageLayout = true;
  DReportWindow* reportWindow = nullptr;

  DECLARE_RESPONSE_TABLE(DMDIChildClient);
};

class PLN_EXPORT DReportWindow : public TWindowView {
 public:
  DReportWindow(TDocument& document, TWindow* parent);
  ~DReportWindow() override;

  static LPCSTR StaticName() { return "DReportView"; }
  LPCSTR GetViewName() override { return StaticName(); }

  virtual const char* GetClassNameCK() { return "DREPORTWINDOW"; }
  virtual const char* GetProfile() { return profile.c_str(); }
  virtual void SetProfile(const char* name);
  virtual void BuildReport(bool initAnnotations, bool forPrinter, HDC dc);
  virtual void WhatIsYourSize(POINT& size);
  virtual void MakeYourSize(int x, int y, bool pageLayout);
  virtual void Initialize();
  virtual int NumPages();
  virtual int CurrentPageNumber();
  virtual void NextPage();
  virtual void PrevPage();
  virtual bool SelectPage(unsigned page);
  virtual bool SetNextPage(int page);
  virtual int WhatIsNextPage();
  virtual int GetPrevPage();
  virtual void SetUseHistory(bool on);
  virtual bool GetUseHistory() { return useHistory; }
  virtual bool AtLastPage();
  virtual bool AtFirstPage();
  virtual void GetLogicalSize(POINT& size);
  virtual void SetPercentScale(double scale);
  virtual double GetPercentScale() { return percentScale; }
  virtual void FitToPage(HWND window);
  virtual void AdjustPercentScale(double percent);
  virtual void SetCurrentCommand(int command) { currentCommand = command; }
  virtual void DrawUndo();
  virtual void SelectCursor(int x, int y);
  virtual void SetToDesktop(bool on);
  virtual bool IsSetToDesktop() { return desktop != nullptr; }
  void EvKeyDown(UINT key, UINT repeat, UINT flags);
  void EvMouseMove(UINT modKeys, const TPoint& point);
  void EvLButtonDown(UINT modKeys, const TPoint& point);
  void EvLButtonUp(UINT modKeys, const TPoint& point);
  void EvRButtonDown(UINT modKeys, const TPoint& point);
  void EvDestroy();
  virtual LRESULT EvuMovePopup(WPARAM window, LPARAM);
  virtual LRESULT EvuSetToDesktop(WPARAM on, LPARAM);
  virtual bool VnIsWindow(HWND window) { return window == HWindow; }
  virtual bool VnSetProfile(const char* name);
  virtual void CreateReport();
  void SetCursors() {}

  bool Notify(int event, LPARAM item) override;
  LPCSTR GetClassName() override { return "DReportWindow"; }
  void GetWindowClass(WNDCLASSA& wc) override;
  void SetupWindow() override;
  void Paint(TDC& dc, bool erase, TRect& rect) override;

  DRectReport* GetReport() const { return report; }
  DDocument* GetDDocument();
  DReportFrame* GetReportFrame();
  HDC GetWindowDC() const { return windowDC; }
  int GetCurrentCommand() const { return currentCommand; }
  bool IsDrawing() const { return drawing; }
  int GetPendingNextPage() const { return pendingNextPage; }
  // The tracker around the selected annotation, and the (0-based) annotation page it belongs to; -1 without.
  DRectTracker* GetTracker() const { return tracker; }
  int GetTrackerPage() const { return trackerPage; }
  size_t HistorySize() const { return history.size(); }

 private:
  void ClearHistory();
  void AfterPaging();
  void MainCommand(int id);
  void DeleteTracker();
  // The tracker on the annotation page shown; null when there is none or it is on another page.
  DRectTracker* CurrentTracker();
  // Drags the tracked annotation from p (logical); redeploys and repaints when it moved.
  void TrackFrom(POINT p);

  HDC windowDC = nullptr;
  std::string profile;
  DRectReport* report = nullptr;
  double percentScale = 100.0;
  int currentCommand = 0;
  bool drawing = false;
  bool buttonDown = false;
  DDrawingRect* shape = nullptr;
  DRectTracker* tracker = nullptr;
  int trackerPage = -1;
  bool tracking = false;     // the tracker's drag loop runs
  bool dropTracker = false;  // deleted while it ran: it goes when the loop has ended
  std::vector<int> history;  // the page numbers left by NextPage, latest last
  int pendingNextPage = 0;
  bool useHistory = false;
  TWindow* desktop = nullptr;
  TWindow* savedParent = nullptr;
  double savedScale = 100.0;
  HCURSOR freehandCursor = nullptr;
  HCURSOR drawingCursor = nullptr;

  DECLARE_RESPONSE_TABLE(DReportWindow);
};

// True when a space typed by the user waits in the main window's queue (the macro kernel's abort key).
PLN_EXPORT bool SpaceKeyPending();
