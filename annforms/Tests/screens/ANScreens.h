// The annuity screens offscreen: a fresh installation with an application, an MDI frame, the English (or
// French) resource library, and a new proposal of a product in its view (the view owns the document).
#pragma once

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "DApplication.h"
#include "DLocale.h"
#include "GANView.h"
#include "document/ANFixture.h"
#include "owl/mdi.h"
#include "owl/module.h"
#include "owl/win/winuser.h"
#include "sharedforms/GRuleSet.h"
#include "sharedforms/GSessionInfo.h"
#include "win32/msgbox.h"

struct ANOffscreen {
  ANOffscreen() { setenv("QT_QPA_PLATFORM", "offscreen", 0); }
};
inline ANOffscreen g_anOffscreen;

// The view under test runs its sheet and dialogs through the test's hooks instead of modal loops, builds no
// report, and takes the frame's answer to the save-quotation message from the test.
class TestANView : public GANView {
 public:
  using GANView::GANView;
  std::function<int(TDialog&)> onSheet;
  int builds = 0;
  int printed = 0;
  bool aborted = false;
  LRESULT frameAnswer = 0;
  int quotationSends = 0;

 protected:
  int ExecuteSheet(TDialog& sheet) override { return onSheet ? onSheet(sheet) : IDCANCEL; }
  int ExecuteDialog(TDialog&) override { return IDCANCEL; }
  void BuildChecked(bool) override { ++builds; }
  void PrintReport() override { ++printed; }
  bool PrintingAborted() override { return aborted; }
  LRESULT SendSaveQuotation() override {
    ++quotationSends;
    return frameAnswer;
  }
};

// A hit context that keeps what the view redraws.
class RecordingHit : public DHitContext {
 public:
  RecordingHit() : DHitContext(nullptr, nullptr) {}
  void UpdateHit(char* text, int id) override { redrawn.emplace_back(id, text); }
  std::vector<std::pair<int, std::string>> redrawn;
};

class ANScreens : public ANFolder {
 protected:
  explicit ANScreens(int language = 0) : app("Plenora annuity screens test"), language_(language) {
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
  ~ANScreens() override {
    if (view && view->HWindow) view->Destroy();
    app.PumpWaitingMessages();
    main->Destroy();
    GRuleFcts::SetMessageModule(nullptr);
    module.reset();
    if (ui) FreeLibrary(ui);
    *GetDLocale() = locale_;
  }

  // A new proposal of the product in its view, made as an MDI child of the frame.
  TestANView* MakeView(int product, bool headOffice = false) {
    Session(headOffice, language_);
    doc = new GANDocument(nullptr, session_.get());
    EXPECT_TRUE(doc->CreateProposalRec(product));
    doc->PokeInt(allsym::ProductType, product);
    view = new TestANView(doc, 0);
    view->SetParent(client);
    view->Attr.W = 900;
    view->Attr.H = 700;
    view->SetModule(module.get());
    EXPECT_TRUE(view->Create());
    return view;
  }
  // A page of the view made as a window of its own over the main frame.
  std::unique_ptr<GANProposalDialog> MakePage(const char* resource) {
    auto page = std::make_unique<GANProposalDialog>(view, resource);
    page->SetParent(main);
    EXPECT_TRUE(page->Create());
    return page;
  }
  static const std::vector<pln::MessageBoxRecord>& Boxes() { return pln::HeadlessBoxes().Shown(); }
  // The resource text of a message id in the session's language.
  std::string Text(int id) const { return GRuleFcts(doc).GetMessageText(id); }

  DApplication app;
  int language_;
  HMODULE ui = nullptr;
  std::unique_ptr<TModule> module;
  TMDIClient* client;
  TDecoratedMDIFrame* main;
  GANDocument* doc = nullptr;
  TestANView* view = nullptr;
  DLocale locale_ = *GetDLocale();
};

class ANScreensFrench : public ANScreens {
 protected:
  ANScreensFrench() : ANScreens(1) {}
};
