// The universal-life screens offscreen: a fresh installation with an application, an MDI frame, the English
// (or French) resource library, and a new universal-life proposal in its view. The view under test counts the
// recalculations and save-as commands it is asked for.
#pragma once

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "DApplication.h"
#include "DLocale.h"
#include "GULView.h"
#include "ULFixture.h"
#include "owl/mdi.h"
#include "owl/module.h"
#include "owl/win/winuser.h"
#include "ulsym.h"
#include "win32/msgbox.h"

struct ULOffscreen {
  ULOffscreen() { setenv("QT_QPA_PLATFORM", "offscreen", 0); }
};
inline ULOffscreen g_ulOffscreen;

class TestULView : public GULView {
 public:
  using GULView::GULView;
  void CMCalculateForce() override { ++calculations; }
  void CMFileSaveAs() override { ++savedAs; }
  void BuildReport(bool) override { ++builds; }
  int calculations = 0, savedAs = 0, builds = 0;
};

class ULScreens : public ULFolder {
 protected:
  explicit ULScreens(int language = 0) : app("Plenora universal-life screens test"), language_(language) {
    // As the application starts: the French resources come with the French locale (code lists, dates, numbers).
    if (language) {
      EXPECT_EQ(GetDLocale()->Load(4), 1);
    }
    ui = LoadLibraryA(language ? "uitextfr.DLL" : "uitext.DLL");
    EXPECT_NE(ui, nullptr);
    GULValidator::SetMessageModule(ui);
    module = std::make_unique<TModule>("uitext", ui, false);
    client = new TMDIClient;
    main = new TDecoratedMDIFrame("Plenora", 0, *client, false);
    main->Attr.W = 1000;
    main->Attr.H = 760;
    main->SetModule(module.get());
    app.SetMainWindow(main);
    EXPECT_TRUE(main->Create());
    main->ShowWindow(SW_SHOW);
    info_.m_pMainWindow = main;
    pln::HeadlessBoxes().Clear();
    MakeRunner();
  }
  ~ULScreens() override {
    DropActions();
    DestroyWindow(Runner());
    Runner() = nullptr;
    if (view && view->HWindow) view->Destroy();
    app.PumpWaitingMessages();
    main->Destroy();
    GULValidator::SetMessageModule(nullptr);
    module.reset();
    if (ui) FreeLibrary(ui);
    *GetDLocale() = locale_;
  }

  // A new proposal of the product type in its view (the view owns the document).
  TestULView* MakeView(int productType = 4, bool newProposal = false, int firstPage = 0) {
    Session(language_);
    doc = new GULDocument(nullptr, session_.get());
    EXPECT_TRUE(doc->CreateProposalRec());
    doc->PokeInt(ulsym::ProductType, productType);
    view = new TestULView(doc, 0, newProposal, firstPage);
    view->Attr.W = 800;
    view->Attr.H = 600;
    view->SetModule(module.get());
    EXPECT_TRUE(view->Create());
    doc->CreateReportView(view);
    return view;
  }

  // Runs the action once the modal loop of what follows has started: it is posted as a message, which only a
  // loop takes, as a click would be. (A Qt timer would fire at Qt's first pass through its events, and the
  // set-up of a window makes such passes itself: the report kernel polls for its abort key while a list
  // fills, so a timer closing the window ran in the middle of the list's own refill.)
  static void WhenShown(std::function<void()> action) {
    PostMessageA(Runner(), WM_USER, 0, reinterpret_cast<LPARAM>(new std::function<void()>(std::move(action))));
  }
  // Drops the actions no loop took.
  static void DropActions() {
    MSG msg;
    while (PeekMessageA(&msg, Runner(), WM_USER, WM_USER, PM_REMOVE))
      delete reinterpret_cast<std::function<void()>*>(msg.lParam);
  }
  // The commands posted to a window since the last call (WM_COMMAND ids; other messages as -message).
  static std::vector<int> Posted(HWND window) {
    std::vector<int> ids;
    MSG msg;
    while (PeekMessageA(&msg, window, 0, 0, PM_REMOVE))
      ids.push_back(msg.message == WM_COMMAND ? static_cast<int>(LOWORD(msg.wParam)) : -static_cast<int>(msg.message));
    return ids;
  }
  static const std::vector<pln::MessageBoxRecord>& Boxes() { return pln::HeadlessBoxes().Shown(); }

  // The hidden window that runs the actions posted to it; one per test.
  static HWND& Runner() {
    static HWND window = nullptr;
    return window;
  }
  static void MakeRunner() {
    static const bool registered = [] {
      WNDCLASSA wc{};
      wc.lpfnWndProc = RunAction;
      wc.lpszClassName = "PlnTestActions";
      return RegisterClassA(&wc) != 0;
    }();
    EXPECT_TRUE(registered);
    Runner() = CreateWindowExA(0, "PlnTestActions", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  }
  static LRESULT CALLBACK RunAction(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_USER) return DefWindowProcA(window, message, wParam, lParam);
    std::unique_ptr<std::function<void()>> action(reinterpret_cast<std::function<void()>*>(lParam));
    (*action)();
    return 0;
  }

  DApplication app;
  HMODULE ui = nullptr;
  std::unique_ptr<TModule> module;
  TMDIClient* client;
  TDecoratedMDIFrame* main;
  GULDocument* doc = nullptr;
  TestULView* view = nullptr;
  int language_;
  DLocale locale_ = *GetDLocale();  // the process's locale, given back at the end
};
