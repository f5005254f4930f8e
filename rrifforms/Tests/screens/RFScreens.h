// The retirement-income-fund screens offscreen: a fresh installation with an application, an MDI frame, the
// English (or French) resource library and locale, and a new proposal in its view.
#pragma once

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "DApplication.h"
#include "DDialogContext.h"
#include "DLocale.h"
#include "GRFView.h"
#include "RFFixture.h"
#include "owl/mdi.h"
#include "owl/module.h"
#include "owl/win/winuser.h"
#include "sharedforms/GRuleSet.h"
#include "win32/msgbox.h"

struct RFOffscreen {
  RFOffscreen() { setenv("QT_QPA_PLATFORM", "offscreen", 0); }
};
inline RFOffscreen g_rfOffscreen;

// The view under test runs its sheet through the test's hook instead of a modal loop.
class TestRFView : public GRFView {
 public:
  using GRFView::GRFView;
  std::function<int(TDialog&)> onSheet;
  int builds = 0;
  void BuildReport(bool) override { ++builds; }

 protected:
  int ExecuteSheet(TDialog& sheet) override { return onSheet ? onSheet(sheet) : IDCANCEL; }
};

class RFScreens : public RFFolder {
 protected:
  explicit RFScreens(int language = 0) : RFFolder(language), app("Plenora retirement-income-fund screens test") {
    if (language) {
      EXPECT_EQ(GetDLocale()->Load(4), 1);
    }
    ui = LoadLibraryA(language ? "uitextfr.DLL" : "uitext.DLL");
    EXPECT_NE(ui, nullptr);
    GRuleFcts::SetMessageModule(ui);
    module = std::make_unique<TModule>("uitext", ui, false);
    client = new TMDIClient;
    main = new TDecoratedMDIFrame("Plenora", 0, *client, false);
    main->Attr.W = 1400;
    main->Attr.H = 900;
    main->SetModule(module.get());
    app.SetMainWindow(main);
    EXPECT_TRUE(main->Create());
    main->ShowWindow(SW_SHOW);
    info_.m_pMainWindow = main;
    pln::HeadlessBoxes().Clear();
  }
  ~RFScreens() override {
    if (view && view->HWindow) view->Destroy();
    app.PumpWaitingMessages();
    main->Destroy();
    GRuleFcts::SetMessageModule(nullptr);
    module.reset();
    if (ui) FreeLibrary(ui);
    *GetDLocale() = locale_;
  }

  // The express page of the sheet the view opens in the express form, its window made (null when it is not).
  static GRFExpressProposalDialog* ExpressPage(TDialog& dialog) {
    auto& sheet = dynamic_cast<GRFAdvancedProperty&>(dialog);
    EXPECT_TRUE(sheet.Create());
    auto* express = dynamic_cast<GRFExpressProposalDialog*>(sheet.GetOwnedPage(0));
    EXPECT_NE(express, nullptr);
    return express;
  }

  // A new proposal in its view (the view owns the document): a term RRIF of 100,000.
  TestRFView* MakeView() {
    Session();
    doc = new GRFDocument(nullptr, session_.get());
    EXPECT_TRUE(doc->CreateProposalRec());
    doc->PokeInt(rfsym::Product, 1);
    doc->PokeInt(rfsym::ProductAccepted, 1);
    doc->PokeInt(rfsym::Jurisdiction, 0);
    doc->PokeDouble(rfsym::AmountInvested, 100000.0);
    doc->PokeDouble(rfsym::AmountNotAllocated, 100000.0);
    view = new TestRFView(doc, 0);
    view->Attr.W = 900;
    view->Attr.H = 700;
    view->SetModule(module.get());
    EXPECT_TRUE(view->Create());
    doc->CreateReportView(view);
    return view;
  }
  // A page of the view made as a window of its own over the main frame.
  template <class Page, class... Args>
  std::unique_ptr<Page> MakePage(Args&&... args) {
    auto page = std::make_unique<Page>(view, std::forward<Args>(args)...);
    page->SetParent(main);
    EXPECT_TRUE(page->Create());
    return page;
  }
  // The page's change handling for a field whose value was set, as when the user leaves its control.
  void Changed(GRFProposalDialog& page, int id) {
    DContext bound(doc, id);
    DDialogContext context(&page, GetDlgItem(page.HWindow, id), bound, 0);
    page.ControlChange(context);
  }
  static const std::vector<pln::MessageBoxRecord>& Boxes() { return pln::HeadlessBoxes().Shown(); }

  DApplication app;
  HMODULE ui = nullptr;
  std::unique_ptr<TModule> module;
  TMDIClient* client;
  TDecoratedMDIFrame* main;
  GRFDocument* doc = nullptr;
  TestRFView* view = nullptr;
  DLocale locale_ = *GetDLocale();
};

class RFScreensFrench : public RFScreens {
 protected:
  RFScreensFrench() : RFScreens(1) {}
};
