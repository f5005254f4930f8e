// The window side's tests: a fresh data folder with a session, the control document, an application with an
// MDI frame, the English resource library and a container of test report templates; a universal-life test
// document whose view counts the editors and calculations it is asked for. Windows run offscreen.
#pragma once

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DApplication.h"
#include "DReportWindow.h"
#include "DSymTable.h"
#include "ReportCache.h"
#include "SessionFixture.h"
#include "owl/mdi.h"
#include "owl/module.h"
#include "owl/win/dlgtemplate.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GDocument.h"
#include "sharedforms/GProposalRec.h"
#include "sharedforms/GSessionInfo.h"
#include "sharedforms/GValidator.h"
#include "sharedforms/GView.h"
#include "win32/msgbox.h"

struct ScreensOffscreen {
  ScreensOffscreen() { setenv("QT_QPA_PLATFORM", "offscreen", 0); }
};
inline ScreensOffscreen g_screensOffscreen;

// The document's own symbols: the editing mode, the names, the chosen reports and column set.
inline const char kScreenTables[] =
    "#define SCREENDOC\nSDMODE 4336 INTEGER\nSDLAST 4313 STRING\nSDFIRST 4312 STRING\nSDJOINT 4315 STRING\n"
    "SDREPORTS 1273 BLOB\nSDCOLSET 1270 LONG\nSDPICKS 4316 QUERYLIST\nSDROWS 4317 GRID\n#end\n"
    "#define SFQROW\nQNAME 4390 STRING\n#end\n"
    "#define SELEDLST\nAMT 4391 INTEGER\n#end\n"
    "#define SFFUNDROW\nFFUND 4451 INTEGER\nFALLOC 4399 PERCENT\n#end\n";

class ScreenDocument : public GDocument {
 public:
  explicit ScreenDocument(GSession* session) : GDocument("SCREENDOC", session, nullptr), own(GetSymTable(), this, 0) {
    m_iLineSymbol = GSession::LineUL;
  }
  bool CreateProposalRec() override {
    auto* rec = new GProposalRec("ULPROP", "ULPERSON", this);
    m_pSession->NewProposal(rec, m_pSession->GetProposals());
    SetProposalRec(rec);
    PokeInt(1197, 4);
    return true;
  }
  bool LoadProposalRec(long id) override {
    auto* rec = new GProposalRec("ULPROP", "ULPERSON", this);
    if (!m_pSession->ReadProposal(id, rec, m_pSession->GetProposals(), GSession::LineUL)) {
      delete rec;
      return false;
    }
    SetProposalRec(rec);
    return true;
  }
  using DDataManager::Poke;
  using DDataManager::Request;
  bool Poke(DSym* sym, DDataObject& source) override { return own.Poke(sym, source); }
  bool Request(DSym* sym, DDataObject& target) const override { return own.Request(sym, target); }
  bool Calculate() override {
    ++calculations;
    return calculateAnswer;
  }
  DRec own;
  int calculations = 0;
  bool calculateAnswer = true;
};

class ScreenView : public GView {
 public:
  ScreenView(ScreenDocument* doc, int number = 0)
      : GView(doc, doc->GetSession()->GetProposals(), 4336, 0, 4313, 4315, 4313, 4312, 4312, number),
        validator(doc) {}
  DValidator* GetValidator() override { return &validator; }
  int ExecAdvancedDialog() override {
    ++advanced;
    return answer;
  }
  int ExecExpressDialog() override {
    ++express;
    if (comprehensive) {  // the express editor's "Comprehensive Mode": the proposal goes to the advanced mode
      NoteSwitchUnchanged(!changed);
      GetDocument()->PokeInt(4336, 3);
      GetDocument()->SetModifiedFlag(true);
      return IDOK;
    }
    return answer;
  }
  GValidator validator;
  int advanced = 0;
  int express = 0;
  int answer = IDOK;
  bool comprehensive = false;
  bool changed = true;  // whether the express editor's entries were changed before its switch
};

class Screens : public DataFolder {
 protected:
  Screens() : app("Plenora screens test") {
    setenv("PLENORA_WINDIR", path_.c_str(), 1);  // win.ini of this test
    Write("SCREEN.CTL", kScreenTables);
    LoadSymDataBase("SCREEN.CTL");
    ui = LoadLibraryA("uitext.DLL");
    EXPECT_NE(ui, nullptr);
    module = std::make_unique<TModule>("uitext", ui, false);
    CReportCache::Init(PLN_SCREEN_FIXTURES);
    control = std::make_unique<GControlDocument>(Data().c_str(), nullptr, nullptr,
                                                 (std::string(PLN_SAMPLE_BUILD) + "/rates/").c_str());
    client = new TMDIClient;
    main = new TDecoratedMDIFrame("Plenora", 0, *client, false);
    main->Attr.W = 1000;
    main->Attr.H = 760;
    main->SetModule(module.get());
    app.SetMainWindow(main);
    EXPECT_TRUE(main->Create());
    main->ShowWindow(SW_SHOW);
    info.m_pControlDocument = control.get();
    info.m_pMainWindow = main;
    session = Open();
    pln::HeadlessBoxes().Clear();
  }
  ~Screens() override {
    EXPECT_EQ(pln::win::ScriptedDialogsLeft(), 0u) << "answers scripted for dialogs that never showed";
    pln::win::ClearScriptedDialogs();
    app.PumpWaitingMessages();
    main->Destroy();
    session.reset();
    control.reset();
    delete CReportCache::GetInstance();
    CReportCache::SetInstance(nullptr);
    module.reset();
    if (ui) FreeLibrary(ui);
  }

  // A stored proposal of that name; its id.
  long Store(const std::string& name, int type = 4, int submitted = 0) {
    ScreenDocument doc(session.get());
    doc.CreateProposalRec();
    doc.PokeString(1196, name.c_str());
    doc.PokeInt(1197, type);
    EXPECT_TRUE(doc.Save());
    const long id = doc.GetProposalRec()->GetId();
    if (submitted) {
      DRecSet* list = session->GetProposals();
      EXPECT_TRUE(list->Goto(id));
      list->PokeInt(1346, submitted);
      list->PokeString(1347, "Submitted");
      EXPECT_TRUE(list->Flush());
    }
    return id;
  }

  // A view made as the desktop makes it, over a new document (the view owns it).
  ScreenView* MakeView(ScreenDocument*& doc, int number = 0) {
    doc = new ScreenDocument(session.get());
    auto* view = new ScreenView(doc, number);
    view->Attr.W = 800;
    view->Attr.H = 600;
    EXPECT_TRUE(view->Create());
    doc->CreateReportView(view);
    return view;
  }

  // Runs the action as the answer of the next modal dialog, once its loop has started.
  static void WhenShown(std::function<void()> action) {
    pln::win::ScriptDialog([action = std::move(action)](HWND) { action(); });
  }

  DApplication app;
  HMODULE ui = nullptr;
  std::unique_ptr<TModule> module;
  std::unique_ptr<GControlDocument> control;
  TMDIClient* client;
  TDecoratedMDIFrame* main;
  std::unique_ptr<GSession> session;
};
