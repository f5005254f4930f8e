// The life screens offscreen: a fresh installation with an application, an MDI frame, the English (or French)
// resource library and locale, and a new proposal made by CreateProposalRec in its view.
#pragma once

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "DApplication.h"
#include "DLocale.h"
#include "GLFView.h"
#include "LFFixture.h"
#include "owl/mdi.h"
#include "owl/module.h"
#include "owl/win/winuser.h"
#include "sharedforms/GSessionInfo.h"
#include "win32/msgbox.h"

struct LFOffscreen {
  LFOffscreen() { setenv("QT_QPA_PLATFORM", "offscreen", 0); }
};
inline LFOffscreen g_lfOffscreen;

// The view under test runs its dialogs through the test's hook instead of a modal loop, and counts its builds
// and edits.
class TestLFView : public GLFView {
 public:
  using GLFView::GLFView;
  std::function<int(TDialog&)> onDialog;
  int builds = 0, edits = 0;
  void BuildReport(bool) override { ++builds; }
  void EditOK() override { ++edits; }

 protected:
  int ExecuteDialog(TDialog& dialog) override { return onDialog ? onDialog(dialog) : IDCANCEL; }
};

class LFScreens : public LFFolder {
 protected:
  explicit LFScreens(int language = 0) : app("Plenora life screens test"), language_(language) {
    if (language) {
      EXPECT_EQ(GetDLocale()->Load(4), 1);
      WriteIni(std::string(PLN_SAMPLE_BUILD) + "/rates/", 1);
    }
    ui = LoadLibraryA(language ? "uitextfr.DLL" : "uitext.DLL");
    EXPECT_NE(ui, nullptr);
    GLFValidator::SetMessageModule(ui);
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
  ~LFScreens() override {
    if (view && view->HWindow) view->Destroy();
    app.PumpWaitingMessages();
    main->Destroy();
    GLFValidator::SetMessageModule(nullptr);
    module.reset();
    if (ui) FreeLibrary(ui);
    *GetDLocale() = locale_;
  }

  // A new proposal of the product line in its view (the view owns the document).
  TestLFView* MakeView(int line = 7, bool isNew = false, int firstTab = 0) {
    Session(language_);
    doc = new GLFDocument(nullptr, session_.get());
    EXPECT_TRUE(doc->CreateProposalRec(line));
    doc->PokeInt(lfsym::ProductType, line);
    view = new TestLFView(doc, 0, isNew, firstTab);
    view->Attr.W = 900;
    view->Attr.H = 700;
    view->SetModule(module.get());
    EXPECT_TRUE(view->Create());
    doc->CreateReportView(view);
    return view;
  }
  // A participant appended to the view's document (which the view owns).
  long AddPerson(const Person& p) {
    doc_.reset(doc);
    const long id = Add(p);
    (void)doc_.release();
    return id;
  }
  // That participant as the participant being edited (the document's individual record).
  void EditPerson(long id) {
    doc_.reset(doc);
    Edit(id);
    (void)doc_.release();
  }
  // A dialog of the view made as a window of its own over the main frame.
  template <class Dialog, class... Args>
  std::unique_ptr<Dialog> MakeDialog(Args&&... args) {
    auto dialog = std::make_unique<Dialog>(view, std::forward<Args>(args)...);
    dialog->SetParent(main);
    EXPECT_TRUE(dialog->Create());
    return dialog;
  }
  static const std::vector<pln::MessageBoxRecord>& Boxes() { return pln::HeadlessBoxes().Shown(); }

  DApplication app;
  int language_;
  HMODULE ui = nullptr;
  std::unique_ptr<TModule> module;
  TMDIClient* client;
  TDecoratedMDIFrame* main;
  GLFDocument* doc = nullptr;
  TestLFView* view = nullptr;
  DLocale locale_ = *GetDLocale();
};

class LFScreensFrench : public LFScreens {
 protected:
  LFScreensFrench() : LFScreens(1) {}
};
