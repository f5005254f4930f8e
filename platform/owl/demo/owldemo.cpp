// owldemo: a frame with uitext's main menu over a view drawing text, shapes and bitmaps through the GDI layer.
//   owldemo                 runs on the desktop (QT_QPA_PLATFORM as usual)
//   owldemo --grab FILE.png draws the frame offscreen into FILE.png and exits
//   owldemo --pdf FILE.pdf  prints the active child offscreen to FILE.pdf through the PDF printer and exits
#include <QApplication>
#include <QImage>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "owl/applicat.h"
#include "owl/dc.h"
#include "owl/decframe.h"
#include "owl/dialog.h"
#include "owl/mdi.h"
#include "owl/module.h"
#include "owl/printer.h"
#include "owl/win/backends.h"
#include "owl/win/faces.h"

namespace {

HMODULE Ui() {
  static HMODULE ui = LoadLibraryA("uitext.DLL");
  return ui;
}

// A child window of the MDI frame drawing text, shapes and bitmaps.
class TDemoChild : public TMDIChild {
 public:
  TDemoChild(TMDIClient& client, LPCSTR title) : TMDIChild(client, title) {}
  void Paint(TDC& dc, bool, TRect&) override {
    TRect client = GetClientRect();
    dc.FillRect(client, TBrush(TColor::White));
    dc.SetBkMode(TRANSPARENT);
    TFont title("Arial", -22, 0, 0, 0, FW_BOLD);
    dc.SelectObject(title);
    dc.TextOut(20, 16, Title);
    TFont body("Times New Roman", -15);
    dc.SelectObject(body);
    dc.TextOut(20, 50, "Text, shapes and bitmaps drawn through the GDI calls over QPainter.");
    TFont mono("MS Sans Serif", -11);
    dc.SelectObject(mono);
    TRect wrap(20, 76, 300, 140);
    dc.DrawText("DrawText with DT_WORDBREAK wraps this sentence inside its rectangle, as the report engine does "
                "for long labels.", -1, wrap, DT_WORDBREAK);
    dc.RestoreFont();
    TPen pen(TColor(10, 36, 106), 2);
    dc.SelectObject(pen);
    TBrush hatch(TColor(58, 110, 165), HS_DIAGCROSS);
    dc.SelectObject(hatch);
    dc.Rectangle(320, 80, 440, 150);
    TBrush fill(TColor(255, 255, 225));
    dc.SelectObject(fill);
    dc.Ellipse(460, 80, 580, 150);
    dc.RoundRect(TRect(600, 80, 700, 150), TPoint(20, 20));
    dc.RestoreBrush();
    dc.RestorePen();
    // Bitmaps from the resource library: the About picture and a tool-bar strip.
    TBitmap about(reinterpret_cast<HINSTANCE>(Ui()), "ABOUT.BMP");
    TBitmap tools(reinterpret_cast<HINSTANCE>(Ui()), 201);
    TMemoryDC mem(dc);
    if (about.IsOK()) {
      mem.SelectObject(about);
      dc.BitBlt(20, 160, about.Width(), about.Height(), mem, 0, 0);
      mem.RestoreBitmap();
    }
    if (tools.IsOK()) {
      mem.SelectObject(tools);
      dc.StretchBlt(TRect(160, 170, 160 + tools.Width() * 2, 170 + tools.Height() * 2), mem,
                    TRect(0, 0, tools.Width(), tools.Height()));
      mem.RestoreBitmap();
    }
  }
};

// The active child on paper: its screen pixels scaled to the printer's resolution.
class TChildPrintout : public TPrintout {
 public:
  TChildPrintout(TDemoChild& child) : TPrintout(child.Title.c_str()), Child(child) {}
  void PrintPage(int, TRect&, unsigned) override {
    TPrintDC& dc = *GetPrintDC();
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(TSize(96, 96));
    dc.SetViewportExt(TSize(dc.GetDeviceCaps(LOGPIXELSX), dc.GetDeviceCaps(LOGPIXELSY)));
    dc.SetViewportOrg(TPoint(dc.GetDeviceCaps(LOGPIXELSX) / 2, dc.GetDeviceCaps(LOGPIXELSY) / 2));
    TRect all = Child.GetClientRect();
    Child.Paint(dc, false, all);
  }
  TDemoChild& Child;
};

class TDemoFrame : public TDecoratedMDIFrame {
 public:
  TDemoFrame(TMDIClient& client, TModule* ui) : TDecoratedMDIFrame("Plenora", "MAINMENU", client, true, ui) {}
  void CmHelpAbout() { TDialog(this, "ABOUT", GetModule()).Execute(); }
  void CmPrint() {
    auto* child = dynamic_cast<TDemoChild*>(GetMDIClient()->GetActiveMDIChild());
    if (!child) return;
    TChildPrintout printout(*child);
    Printer.Print(this, printout, true);
  }
  // The active child to a PDF file, without the dialog.
  bool PrintToPdf(const char* file) {
    auto* child = dynamic_cast<TDemoChild*>(GetMDIClient()->GetActiveMDIChild());
    if (!child) return false;
    TChildPrintout printout(*child);
    std::string folder = file, name = file;
    size_t slash = folder.rfind('/');
    folder = slash == std::string::npos ? "." : folder.substr(0, slash);
    name = slash == std::string::npos ? name : name.substr(slash + 1);
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".pdf") == 0) name.resize(name.size() - 4);
    WriteProfileStringA("Plenora PDF", "Folder", folder.c_str());
    printout.SetTitle(name.c_str());
    Printer.SetDevice("Plenora PDF");
    return Printer.Print(this, printout, false);
  }
  TPrinter Printer;
  DECLARE_RESPONSE_TABLE(TDemoFrame);
};
DEFINE_RESPONSE_TABLE1(TDemoFrame, TDecoratedMDIFrame)
  EV_COMMAND(202, CmHelpAbout),
  EV_COMMAND(301, CmPrint),
END_RESPONSE_TABLE;

class TDemoApp : public TApplication {
 public:
  TDemoApp() : TApplication("owldemo") {}
  void InitMainWindow() override {
    Client = new TMDIClient(&Ui_);
    auto* frame = new TDemoFrame(*Client, &Ui_);
    frame->Attr.W = 900;
    frame->Attr.H = 560;
    // The tool bar of uitext's bitmaps (each button's bitmap id is its command) and the status line.
    auto* bar = new TControlBar(frame);
    for (int id : {24331, 24332, 24333}) bar->Insert(*new TButtonGadget(id, id, TButtonGadget::Command, true));
    bar->Insert(*new TSeparatorGadget);
    for (int id : {301, 303, 304}) bar->Insert(*new TButtonGadget(id, id, TButtonGadget::Command, true));
    bar->Insert(*new TSeparatorGadget);
    bar->Insert(*new TButtonGadget(206, 206, TButtonGadget::Command, true));
    frame->Insert(*bar, TDecoratedFrame::Top);
    auto* status = new TMessageBar(frame);
    status->SetText("Ready");
    frame->Insert(*status, TDecoratedFrame::Bottom);
    SetMainWindow(frame);
  }
  // The two children, once the frame has its window.
  void MakeChildren() {
    auto* one = new TDemoChild(*Client, "Smith, John - Universal life");
    auto* two = new TDemoChild(*Client, "Jones, Mary - Annuity");
    one->Create();
    two->Create();
    Client->CascadeChildren();
  }
  void InitInstance() override {
    TApplication::InitInstance();
    MakeChildren();
  }
  TMDIClient* Client = nullptr;
  TModule Ui_{"uitext", reinterpret_cast<HINSTANCE>(Ui()), false};
};

}  // namespace

int main(int argc, char** argv) {
  const char* grab = nullptr;
  const char* pdf = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--grab") == 0 && i + 1 < argc) grab = argv[++i];
    if (std::strcmp(argv[i], "--pdf") == 0 && i + 1 < argc) pdf = argv[++i];
  }
  if (grab || pdf) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  if (!Ui()) {
    std::fprintf(stderr, "owldemo: the resource library uitext could not be loaded\n");
    return 1;
  }
  TDemoApp app;
  if (!grab && !pdf) {
    // On a desktop: Qt's message boxes, clipboard, printers and print dialog.
    pln::win::InstallQtBackends();
    return app.Run();
  }
  app.InitMainWindow();
  TFrameWindow* frame = app.GetMainWindow();
  if (!frame || !frame->Create()) return 1;
  frame->ShowWindow(SW_SHOW);
  app.MakeChildren();
  if (pdf) {
    if (static_cast<TDemoFrame*>(frame)->PrintToPdf(pdf)) return 0;
    std::fprintf(stderr, "owldemo: cannot print to %s\n", pdf);
    return 1;
  }
  QWidget* face = pln::win::WindowFace(frame->GetHandle());
  if (!face) return 1;
  QWidget* top = face->window();
  if (!top->grab().save(QString::fromLocal8Bit(grab), "PNG")) {
    std::fprintf(stderr, "owldemo: cannot write %s\n", grab);
    return 1;
  }
  return 0;
}
