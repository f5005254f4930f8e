// The report frame: DMDIChildWindow is the plain MDI child of a document (caption template, document, one
// client window); DReportFrame adds the report, its commands (print, PDF, refresh, author, scrambled copy,
// paging, drawing tools, undo), the hit and normal cursors and the hooks product views override.
// DReportPrintout prints a report through the application's printer.
#pragma once

#include <string>

#include "DReportWindow.h"
#include "DTabBar.h"
#include "owl/mdi.h"
#include "owl/printer.h"

class DDocument;

class PLN_EXPORT DMDIChildWindow : public TMDIChild {
 public:
  DMDIChildWindow(const char* caption, TFrameWindow* parent, DDocument* document);
  ~DMDIChildWindow() override;

  virtual const char* GetClassNameCK() { return "DMDICHILDWINDOW"; }
  // The caption: the title expanded.
  virtual void UpdateCaption();
  virtual std::string GetTitle() { return caption; }
  virtual void AttachClientWindow(DMDIChildClient* client);
  void EvKeyDown(UINT key, UINT repeat, UINT flags);
  // The mouse wheel over the frame scrolls its client window.
  LRESULT EvMouseWheel(WPARAM wParam, LPARAM lParam);
  virtual void CreateClientWindow();

  DMDIChildClient* GetClientWindow() const { return client; }
  DDocument* GetDocument() const { return document; }
  const std::string& GetCaptionTemplate() const { return caption; }
  void SetupWindow() override;

 protected:
  std::string caption;
  DDocument* document;
  TFrameWindow* parentFrame;
  DMDIChildClient* client = nullptr;

  DECLARE_RESPONSE_TABLE(DMDIChildWindow);
};

class PLN_EXPORT DReportFrame : public DMDIChildWindow {
 public:
  DReportFrame(const char* caption, TFrameWindow* parent, DDocument* document);
  ~DReportFrame() override;

  std::string GetTitle() override;
  void CreateClientWindow() override;
  virtual void AttachReport(DRectReport* r) { report = r; }
  virtual void AttachReportWindow(DReportWindow* window);
  virtual const char* GetProfile();
  virtual void SetProfile(const char* name);
  virtual void Hit(DHitContext&) {}
  // A derived view gives one new report after the other for multiple printing; null ends the run.
  virtual DRectReport* NextMultipleSelectedReport(std::string& jobName, std::string& sourceName);
  virtual HCURSOR GetNormalCursor() { return normalCursor; }
  virtual HCURSOR GetHitCursor(DHitContext&) { return hitCursor; }
  virtual int WhatIsNextPage(const char*, int) { return 0; }
  virtual void AddTabToReport(const char* text, int id);
  virtual void ClearTabBar();
  virtual void SetTabId(int id);
  virtual int GetTabId();
  virtual void ShowTabBar(bool show);
  virtual void OnTabNoLayout(bool on);
  DTabBar* GetTabBar() const { return tabBar; }
  // True when printing was aborted (the printer failed or the dialog was cancelled).
  virtual bool SavePDF(std::string& name);
  virtual void NoPrintDialogNextTime() { showPrintDialog = false; }
  virtual bool IsPrintingAborted() { return printingAborted; }
  void EvSize(UINT sizeType, const TSize& size);
  virtual void CmRefresh();
  virtual void CmAuthor();
  virtual void CmEncrypt();
  virtual void CmPrint();
  virtual void CmNextPage();
  virtual void CmPrevPage();
  virtual void CmDraw(int id);
  virtual void CmDrawUndo();
  virtual void CmNextPageEnable(TCommandEnabler& enabler);
  virtual void CmPrevPageEnable(TCommandEnabler& enabler);
  virtual void PositionClients();

  DMDIChildClient* GetClientWindow() const { return client; }
  DReportWindow* GetReportWindow() const { return client ? client->GetReportWindow() : nullptr; }
  DRectReport* GetReport() const { return report; }
  bool GetShowPrintDialog() const { return showPrintDialog; }

 protected:
  DRectReport* report = nullptr;
  int tabBarHeight = 16;
  bool tabBarShown = false;
  DTabBar* tabBar = nullptr;
  HCURSOR hitCursor = nullptr;
  HCURSOR normalCursor = nullptr;
  bool printingAborted = false;
  bool showPrintDialog = true;

 private:
  // Marks the report for a rebuild on the printer; true when it did.
  bool MarkRebuild(class DReportPrintout& printout);
  void AfterPrint(bool rebuilt);

  DECLARE_RESPONSE_TABLE(DReportFrame);
};

class PLN_EXPORT DReportPrintout : public TPrintout {
 public:
  DReportPrintout(const char* title, DRectReport* report, bool multiple);
  ~DReportPrintout() override;

  void GetDialogInfo(int& minPage, int& maxPage, int& fromPage, int& toPage) override;
  void BeginDocument(int startPage, int endPage, unsigned flags) override;
  bool HasPage(int page) override;
  void PrintPage(int page, TRect& band, unsigned flags) override;
  void SetBanding(bool on) { Banding = on; }
  bool HasMultiple() const { return multiple; }
  void SetToRebuild(DReportFrame* frame, const char* title, DRectReport* report, const char* source);
  bool SelectionChosen() const { return selectionChosen; }

 private:
  DRectReport* report;
  bool multiple;
  bool selectionChosen = false;
  DReportFrame* rebuildFrame = nullptr;
  std::string sourceName;
};
