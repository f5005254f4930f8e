// Product types: the table of lines, a type whose line is not registered, and a small test line registered
// for universal life to show open, create-from and new.
#include <algorithm>
#include <cstdio>
#include <fstream>

#include <gtest/gtest.h>

#include <tuple>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QWidget>

#include "AppConfig.h"
#include "DRectArray.h"
#include "DRectReport.h"
#include "DReportFrame.h"
#include "DReportWindow.h"
#include "DTextRect.h"
#include "Dates.h"
#include "ANDOCUM.h"
#include "GANView.h"
#include "GLFView.h"
#include "sharedforms/GSharedDialogs.h"
#include "GRFView.h"
#include "LFDOCUM.h"
#include "lfsym.h"
#include "GULView.h"
#include "RFDOCUM.h"
#include "ULDOCUM.h"
#include "ReportCache.h"
#include "ReportOutput.h"
#include "GApplication.h"
#include "StepMngr.h"
#include "VoskModel.h"
#include "Installation.h"
#include "ProductTypes.h"
#include "StartupChecks.h"
#include "StoredProposals.h"
#include "allsym.h"
#include "ansym.h"
#include "antc.h"
#include "owl/mdi.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GDocument.h"
#include "sharedforms/GProposalRec.h"
#include "sharedforms/GSession.h"
#include "sharedforms/GView.h"
#include "sharedforms/GWindows.h"
#include "ulsym.h"
#include "win32/msgbox.h"
#include "owl/win/dlgtemplate.h"

namespace {

TEST(ProductTypes, LinesByTable) {
  for (int t : {4, 12, 15}) EXPECT_EQ(ProductLineOf(t), GProductLine::UniversalLife) << t;
  for (int t : {5, 6, 7, 14, 16, 17}) EXPECT_EQ(ProductLineOf(t), GProductLine::Life) << t;
  for (int t : {8, 9, 10, 11}) EXPECT_EQ(ProductLineOf(t), GProductLine::Annuity) << t;
  EXPECT_EQ(ProductLineOf(13), GProductLine::RetirementIncomeFund);
  for (int t : {-1, 0, 3, 18}) EXPECT_EQ(ProductLineOf(t), std::nullopt) << t;
  // A line is found once its library registers it; the universal-life, retirement-income-fund and annuity lines
  // are the desktop's so far.
  UnregisterProductLine(GProductLine::UniversalLife);
  UnregisterProductLine(GProductLine::RetirementIncomeFund);
  UnregisterProductLine(GProductLine::Annuity);
  UnregisterProductLine(GProductLine::Life);
  for (int t = 0; t <= 18; ++t) EXPECT_EQ(FindProductLine(t), nullptr) << t;
  RegisterUniversalLifeLine();
  for (int t = 0; t <= 18; ++t) EXPECT_EQ(FindProductLine(t) != nullptr, t == 4 || t == 12 || t == 15) << t;
  EXPECT_EQ(FindProductLine(4)->documentTemplate, &UniversalLifeTemplate());
  EXPECT_EQ(RegisteredProductLines().size(), 1u);
  RegisterRetirementIncomeFundLine();
  for (int t = 0; t <= 18; ++t) EXPECT_EQ(FindProductLine(t) != nullptr, t == 4 || t == 12 || t == 13 || t == 15) << t;
  EXPECT_EQ(FindProductLine(13)->documentTemplate, &RetirementIncomeFundTemplate());
  EXPECT_EQ(RegisteredProductLines().size(), 2u);
  RegisterAnnuityLine();
  for (int t : {8, 9, 10, 11}) {
    ASSERT_NE(FindProductLine(t), nullptr) << t;
    EXPECT_EQ(FindProductLine(t)->documentTemplate, &AnnuityTemplate()) << t;
    EXPECT_NE(FindProductLine(t)->writeResults, nullptr) << t;
  }
  EXPECT_EQ(RegisteredProductLines().size(), 3u);
  RegisterLifeLine();
  for (int t = 0; t <= 18; ++t) EXPECT_EQ(FindProductLine(t) != nullptr, t >= 4 && t <= 17) << t;
  EXPECT_EQ(FindProductLine(16)->documentTemplate, &LifeTemplate());
  EXPECT_EQ(RegisteredProductLines().size(), 4u);
  UnregisterProductLine(GProductLine::UniversalLife);
  UnregisterProductLine(GProductLine::RetirementIncomeFund);
  UnregisterProductLine(GProductLine::Annuity);
  UnregisterProductLine(GProductLine::Life);
}

struct Made {
  long loaded = -1, copied = -1;
  int created = 0, views = 0, lastViewNumber = -1;
  bool lastNew = false;
  bool refuse = false;
} made;

class LineDocument : public GDocument {
 public:
  explicit LineDocument(GSession* session) : GDocument("ULICALC", session, nullptr) {}
  bool LoadProposalRec(long id) override {
    made.loaded = id;
    return !made.refuse;
  }
  bool CopyProposalRec(long id) override {
    made.copied = id;
    return !made.refuse;
  }
  bool CreateProposalRec() override {
    ++made.created;
    return !made.refuse;
  }
};

class LineView : public DReportFrame {
 public:
  LineView(TFrameWindow& frame, LineDocument& document, long id)
      : DReportFrame("test view", &frame, &document), id(id) {}
  LRESULT IsProposal(WPARAM, LPARAM wanted) { return wanted == id; }
  long id;
  DECLARE_RESPONSE_TABLE(LineView);
};
DEFINE_RESPONSE_TABLE1(LineView, DReportFrame)
  EV_MESSAGE(1332, IsProposal),
END_RESPONSE_TABLE;

class Lines : public ::testing::Test {
 protected:
  void SetUp() override {
    made = Made{};
    CAppConfig::Init("");
    SetupEnvironment();
    LoadDatabases();
    SetIllusdeskCommandLine("");
    app = std::make_unique<GApplication>();
    app->InitInstance();
    TakeStartupCommand(app->GetMainWindow()->GetHandle());
    app->PumpWaitingMessages();
    GProductLineEntry entry;
    entry.makeDocument = [](GSession* s) -> GDocument* { return new LineDocument(s); };
    entry.makeView = [](TFrameWindow& frame, GDocument& d, int number, bool isNew) -> DReportFrame* {
      ++made.views;
      made.lastViewNumber = number;
      made.lastNew = isNew;
      return new LineView(frame, static_cast<LineDocument&>(d), made.loaded);
    };
    RegisterProductLine(GProductLine::UniversalLife, entry);
    pln::HeadlessBoxes().Clear();
    // The report templates of the installation, as the program's start loads them.
    CReportCache::Init(CAppConfig::GetInstance()->GetAppPath(CAppConfig::RUNPATH));
  }
  void TearDown() override {
    EXPECT_EQ(pln::win::ScriptedDialogsLeft(), 0u) << "answers scripted for dialogs that never showed";
    pln::win::ClearScriptedDialogs();
    UnregisterProductLine(GProductLine::UniversalLife);
    app.reset();
    delete CReportCache::GetInstance();
    CReportCache::SetInstance(nullptr);
  }
  long Store(int type) {
    GSession* session = app->GetSession();
    GProposalRec rec("ULPROP", "ULPERSON", nullptr);
    EXPECT_NE(session->NewProposal(&rec, session->GetProposals()), 0);
    rec.PokeString(allsym::ProposalName, "Smith");
    rec.PokeInt(allsym::ProductType, type);
    EXPECT_NE(session->WriteProposal(&rec, session->GetProposals(), GSession::LineUL), 0);
    return rec.GetId();
  }
  std::vector<std::string> Texts() {
    std::vector<std::string> t;
    for (auto& b : pln::HeadlessBoxes().Shown()) t.push_back(b.text);
    return t;
  }

  std::vector<HWND> Children() {
    auto* frame = dynamic_cast<TDecoratedMDIFrame*>(app->GetMainWindow());
    std::vector<HWND> children;
    for (HWND c = ::GetWindow(frame->GetMDIClient()->GetHandle(), GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT))
      children.push_back(c);
    return children;
  }

  Installation inst;
  std::unique_ptr<GApplication> app;
};

TEST_F(Lines, OpenAgainShowsAlreadyOpenAndCreatesNothing) {
  long id = Store(12);
  ASSERT_GE(id, 0);
  EXPECT_TRUE(app->OpenProposal(id, true, false, false));
  EXPECT_EQ(made.loaded, id);
  EXPECT_EQ(made.views, 1);
  EXPECT_EQ(made.lastViewNumber, 0);
  EXPECT_FALSE(made.lastNew);
  EXPECT_NE(app->FindProposalView(id), nullptr);
  EXPECT_TRUE(app->OpenProposal(id, true, false, false));
  EXPECT_EQ(made.views, 1);
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0], app->GetControlDocument()->PeekString(1253));
  EXPECT_EQ(pln::HeadlessBoxes().Shown()[0].caption, app->GetControlDocument()->PeekString(1250));
}

TEST_F(Lines, UnregisteredLineAndNoProductGetTheProductMessage) {
  long life = Store(12);
  ASSERT_GE(life, 0);
  UnregisterProductLine(GProductLine::UniversalLife);  // a line whose library has not registered it
  EXPECT_TRUE(app->OpenProposal(life, true, false, false));
  EXPECT_TRUE(app->CreateFromProposal(life));
  app->GetControlDocument()->PokeInt(allsym::ProductTypeOfANewProposal, 18);
  app->NewProposal();
  EXPECT_EQ(made.views, 0);
  EXPECT_EQ(made.created, 0);
  EXPECT_EQ(Texts(), (std::vector<std::string>{
                         "Universal Life Plus proposals cannot be opened yet: this version of the desktop does not hold "
                         "that product.",
                         "Universal Life Plus proposals cannot be opened yet: this version of the desktop does not hold "
                         "that product.",
                         "No known product has the product type 18: its proposals cannot be made."}));
}

TEST_F(Lines, RefusedLoadDeletesTheDocumentAndFails) {
  long id = Store(4);
  made.refuse = true;
  EXPECT_FALSE(app->OpenProposal(id, true, false, false));
  EXPECT_FALSE(app->CreateFromProposal(id));
  EXPECT_EQ(made.views, 0);
}

TEST_F(Lines, CreateFromAndNewNumberTheirViews) {
  long id = Store(4);
  EXPECT_TRUE(app->CreateFromProposal(id));
  EXPECT_EQ(made.lastViewNumber, 0);
  app->GetControlDocument()->PokeInt(allsym::ProductTypeOfANewProposal, 15);
  app->NewProposal();
  EXPECT_EQ(made.created, 1);
  EXPECT_EQ(made.lastViewNumber, 1);
  EXPECT_TRUE(made.lastNew);
  app->NewProposal();
  EXPECT_EQ(made.lastViewNumber, 2);
  EXPECT_EQ(app->GetViewCounter(), 2);
  EXPECT_TRUE(Texts().empty());
}

}  // namespace

namespace {

TEST_F(Lines, ProducerAndClientWindowsOpen) {
  GSession* session = app->GetSession();
  GAgentRec agent(nullptr);
  agent.PokeString(allsym::FirstName, "Sophie");
  agent.PokeString(allsym::LastName, "Gagnon");
  agent.PokeString(allsym::ProducerNumber, "100245");
  ASSERT_TRUE(session->StoreAgent(&agent));
  const long producer = agent.GetId();

  // A producer opens once in the frame; opening it again says so; an unknown one opens nothing.
  EXPECT_TRUE(app->OpenProducer(producer));
  auto* window = dynamic_cast<GAgentWindow*>(app->FindProducerView(producer));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetTitle(), "Producer - Sophie Gagnon");
  EXPECT_NE(ReportLayoutText(*window->GetReport()).find("\"100245\""), std::string::npos);
  EXPECT_EQ(::GetParent(window->GetHandle()),
            dynamic_cast<TDecoratedMDIFrame*>(app->GetMainWindow())->GetMDIClient()->GetHandle());
  EXPECT_TRUE(app->OpenProducer(producer));
  EXPECT_EQ(Children().size(), 1u);
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0], app->GetControlDocument()->PeekString(1236));
  EXPECT_FALSE(app->OpenProducer(producer + 1000));
  EXPECT_EQ(Children().size(), 1u);

  // The window as the user sees it, maximised in the desktop.
  ::MoveWindow(app->GetMainWindow()->GetHandle(), 0, 0, 780, 560, TRUE);
  ::SendMessageA(dynamic_cast<TDecoratedMDIFrame*>(app->GetMainWindow())->GetMDIClient()->GetHandle(),
                 WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(window->GetHandle()), 0);
  app->PumpWaitingMessages();
  QDir().mkpath(QStringLiteral(PLN_SHOTS_DIR));
  QApplication::processEvents();
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->windowTitle().startsWith(QStringLiteral("Plenora - Fall 2014"))) {
      EXPECT_TRUE(w->grab().save(QStringLiteral(PLN_SHOTS_DIR "/illusdesk-producer.png")));
    }

  // A new producer gets its window and the editor is asked for.
  app->GetMainWindow()->SendMessage(WM_COMMAND, 3543, 0);
  ASSERT_EQ(Children().size(), 2u);
  MSG m;
  EXPECT_TRUE(PeekMessageA(&m, Children().front(), WM_COMMAND, WM_COMMAND, PM_REMOVE) &&
              (m.wParam & 0xFFFF) == 303);

  // Client Information: the sheet lists the clients; "Clients..." opens the chosen one in a client window.
  DRecSet* clients = session->GetClients();
  ASSERT_TRUE(clients->Append());
  clients->PokeString(allsym::FirstName_29001, "Julie");
  clients->PokeString(allsym::LastName_29002, "Tremblay");
  clients->PokeInt(allsym::Sex, 1);
  ASSERT_TRUE(clients->Flush());
  int listed = -1;
  pln::win::ScriptDialog([&listed](HWND sheet) {
    HWND list = nullptr;
    // The sheet is the visible window captioned "Client Information"; its page holds list 30040.
    char caption[64] = "";
    GetWindowTextA(sheet, caption, sizeof caption);
    if (IsWindowVisible(sheet) && std::string(caption) == "Client Information")
      EnumChildWindows(sheet, [](HWND h, LPARAM found) {
        if (GetDlgCtrlID(h) == 30040) *reinterpret_cast<HWND*>(found) = h;
        return TRUE;
      }, reinterpret_cast<LPARAM>(&list));
    if (!list) return SendMessageA(sheet, WM_COMMAND, IDCANCEL, 0), void();
    listed = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
    SendMessageA(list, LB_SETCURSEL, 0, 0);
    HWND page = GetParent(list);
    SendMessageA(page, WM_COMMAND, MAKEWPARAM(30040, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    SendMessageA(page, WM_COMMAND, 30050, 0);
  });
  app->GetMainWindow()->SendMessage(WM_COMMAND, 3588, 0);
  EXPECT_EQ(listed, 1);
  ASSERT_EQ(Children().size(), 3u);
  auto* clientWindow = dynamic_cast<GClientWindow*>(TWindow::GetWindowPtr(Children().front()));
  ASSERT_NE(clientWindow, nullptr);
  EXPECT_EQ(clientWindow->GetTitle(), "Client Information");
  EXPECT_EQ(clientWindow->GetKind(), 30050);
  EXPECT_NE(ReportLayoutText(*clientWindow->GetReport()).find("\"Julie\""), std::string::npos);
}

}  // namespace

namespace {

TEST_F(Lines, NewProposalDialogHasTheDesktopCaptionAndItsEnablerGuardsIt) {
  std::string caption;
  pln::win::ScriptDialog([&caption](HWND dialog) {
    char text[64] = "";
    GetWindowTextA(dialog, text, sizeof text);
    caption = text;
    SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  });
  app->GetMainWindow()->SendMessage(WM_COMMAND, 24331, 0);
  EXPECT_EQ(caption, "Plenora - Fall 2014");
  EXPECT_EQ(made.created, 0);  // cancelled: nothing made
  // In a partner's state the command is disabled, so no dialog comes up whatever sends it.
  app->GetControlDocument()->PokeInt(allsym::PartnerModeQuorvex, 1);
  for (UINT command : {24331u, 24332u}) {
    bool dialogShown = false;
    pln::win::ScriptDialog([&dialogShown](HWND dialog) {
      dialogShown = true;
      SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    app->GetMainWindow()->SendMessage(WM_COMMAND, command, 0);
    app->PumpWaitingMessages();
    QApplication::processEvents();
    EXPECT_FALSE(dialogShown) << command;
    EXPECT_EQ(pln::win::ScriptedDialogsLeft(), 1u) << command;
    pln::win::ClearScriptedDialogs();
  }
}

}  // namespace

namespace {

// A proposal view that records how the desktop builds it.
struct Building {
  int docLists = 0, reports = 0;
  bool buildingAtDocList = false, buildingAtReport = false;
  GDocument* document = nullptr;
  IView* view = nullptr;
} building;

class BuildView : public IPropView {
 public:
  BuildView(GDocument& document, DRecSet* proposals) : IPropView(&document, proposals, GViewSymbols{}, 0) {}
  void CreateDocList() override {
    ++building.docLists;
    building.buildingAtDocList = m_bBuilding;
  }
  void BuildReport(bool) override {
    ++building.reports;
    building.buildingAtReport = m_bBuilding;
  }
};

TEST_F(Lines, AnnuityAndIncomeFundProposalsBuildTheirQuotationReportWhenOpened) {
  building = Building{};
  GProductLineEntry entry;
  entry.makeDocument = [](GSession* s) -> GDocument* { return building.document = new LineDocument(s); };
  entry.makeView = [](TFrameWindow&, GDocument& d, int, bool) -> DReportFrame* {
    auto* view = new BuildView(d, static_cast<LineDocument&>(d).GetSession()->GetProposals());
    building.view = view;
    return view;
  };
  RegisterProductLine(GProductLine::Annuity, entry);
  RegisterProductLine(GProductLine::RetirementIncomeFund, entry);
  const long fund = Store(13), annuity = Store(9);
  EXPECT_TRUE(app->OpenProposal(fund, true, false, false));
  EXPECT_EQ(building.docLists, 1);
  EXPECT_EQ(building.reports, 1);  // the income fund's report at once
  EXPECT_TRUE(building.buildingAtDocList && building.buildingAtReport);
  EXPECT_FALSE(building.view->m_bBuilding);
  EXPECT_TRUE(app->OpenProposal(annuity, false, false, false));
  EXPECT_EQ(building.docLists, 2);
  EXPECT_EQ(building.reports, 1);
  EXPECT_FALSE(building.buildingAtDocList);  // not shown: the flag follows visibility
  UnregisterProductLine(GProductLine::Annuity);
  UnregisterProductLine(GProductLine::RetirementIncomeFund);
}

}  // namespace

namespace {

// The desktop's own universal-life line over a proposal stored by its document.
class UniversalLife : public Lines {
 protected:
  void SetUp() override {
    inst.Set("RATES", PLN_SAMPLE_BUILD "/rates/");
    Lines::SetUp();
    RegisterUniversalLifeLine();
  }
  long StoreUL(int type) { return StoredUL(app->GetSession(), type); }
  HWND Client() { return dynamic_cast<TDecoratedMDIFrame*>(app->GetMainWindow())->GetMDIClient()->GetHandle(); }
  // The view of the newest MDI child, with the edit command it was posted taken off its queue.
  GULView* NewestView(bool* editPosted) {
    HWND newest = Children().empty() ? nullptr : Children().front();
    MSG m;
    *editPosted = newest && PeekMessageA(&m, newest, WM_COMMAND, WM_COMMAND, PM_REMOVE) && (m.wParam & 0xFFFF) == 303;
    return dynamic_cast<GULView*>(TWindow::GetWindowPtr(newest));
  }
};

TEST_F(UniversalLife, OpenCreateFromAndNewMakeTheUniversalLifeView) {
  const long id = StoreUL(4);
  ASSERT_GE(id, 0);
  ASSERT_TRUE(app->OpenProposal(id, true, false, false));
  auto* view = dynamic_cast<GULView*>(app->FindProposalView(id));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetTitle(), "Julie Tremblay");
  EXPECT_EQ(::GetParent(view->GetHandle()), Client());
  EXPECT_EQ(view->GetViewNumber(), 0);
  EXPECT_FALSE(view->IsNewProposal());
  ASSERT_NE(view->GetULDocument(), nullptr);
  EXPECT_EQ(view->GetULDocument()->GetUL()->GetId(), id);
  EXPECT_EQ(view->GetULDocument()->GetTemplate(), &UniversalLifeTemplate());
  EXPECT_NE(view->GetReportWindow(), nullptr);
  EXPECT_TRUE(Texts().empty()) << ::testing::PrintToString(Texts());

  // Calculated, the view shows the report's pages with the insured.
  view->m_bCalcPrompt = false;
  view->SendMessage(WM_COMMAND, 304, 0);
  EXPECT_TRUE(view->IsCalculated()) << ::testing::PrintToString(Texts());
  auto* insured = dynamic_cast<DTextRect*>(view->GetReportWindow()->GetReport()->GetPages()->FindHit(ulsym::FirstPersonsFirstName));
  ASSERT_NE(insured, nullptr);
  EXPECT_STREQ(insured->GetText(), "Julie Tremblay");

  // The view as the user sees it, maximised in the desktop.
  ::MoveWindow(app->GetMainWindow()->GetHandle(), 0, 0, 780, 560, TRUE);
  ::SendMessageA(Client(), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(view->GetHandle()), 0);
  app->PumpWaitingMessages();
  QApplication::processEvents();
  QDir().mkpath(QStringLiteral(PLN_SHOTS_DIR));
  bool grabbed = false;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->windowTitle().startsWith(QStringLiteral("Plenora - Fall 2014")))
      grabbed = w->grab().save(QStringLiteral(PLN_SHOTS_DIR "/illusdesk-ulview.png"));
  EXPECT_TRUE(grabbed);

  // Create-from: a copy of the stored proposal, not new, with its editor asked for.
  ASSERT_TRUE(app->CreateFromProposal(id));
  bool edit = false;
  GULView* copy = NewestView(&edit);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, view);
  EXPECT_TRUE(edit);
  EXPECT_EQ(copy->GetViewNumber(), 0);
  EXPECT_FALSE(copy->IsNewProposal());

  // New: the product chosen in the dialog, the first view number, the new-proposal flag.
  app->GetControlDocument()->PokeInt(allsym::ProductTypeOfANewProposal, 15);
  app->NewProposal();
  GULView* fresh = NewestView(&edit);
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(edit);
  EXPECT_EQ(fresh->GetViewNumber(), 1);
  EXPECT_TRUE(fresh->IsNewProposal());
  EXPECT_EQ(fresh->GetULDocument()->PeekInt(allsym::ProductType), 15);
  EXPECT_EQ(Children().size(), 3u);
  EXPECT_TRUE(Texts().empty());
}

// The desktop registers the dialog control factory's classes: a universal-life editor's fields are bound to
// the proposal.
TEST_F(UniversalLife, AnEditorsControlsAreBoundInTheDesktop) {
  const long id = StoreUL(12);
  ASSERT_TRUE(app->OpenProposal(id, true, false, false));
  auto* view = dynamic_cast<GULView*>(app->FindProposalView(id));
  ASSERT_NE(view, nullptr);
  bool bound = false, shown = false;
  std::string age;
  pln::win::ScriptDialog([&](HWND editor) {
    HWND field = GetDlgItem(editor, ulsym::FirstPersonsAge);
    shown = field != nullptr;
    bound = field && TWindow::GetWindowPtr(field) != nullptr;
    char text[32] = "";
    if (field) GetWindowTextA(field, text, sizeof text);
    age = text;
    SendMessageA(editor, WM_COMMAND, IDCANCEL, 0);
  });
  view->SendMessage(WM_COMMAND, 3501, 0);
  ASSERT_TRUE(shown);
  EXPECT_TRUE(bound);
  // The editor shows the age the proposal holds.
  EXPECT_EQ(age, std::to_string(view->GetULDocument()->PeekInt(ulsym::FirstPersonsAge)));
}

}  // namespace

#include <functional>

#include "DDialogContext.h"
#include "GULProposalDialog.h"
#include "GulcalcAdaptor.h"
#include "Vector.h"

namespace {

// Runs the action as the answer of the next modal dialog, which must be of the class (another is cancelled).
template <class D>
void WhenActive(std::function<void(D*)> action) {
  pln::win::ScriptDialog([action](HWND dialog) {
    if (auto* d = dynamic_cast<D*>(TWindow::GetWindowPtr(dialog))) return action(d);
    ADD_FAILURE() << "the dialog that showed is not of the class the test scripted";
    SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  });
}

// The yearly values of a result of the proposal's last calculation, years 1 to n (fewer when the engine has
// fewer).
std::vector<double> Yearly(GULDocument* doc, int symbol, int n) {
  std::vector<double> out;
  auto* adaptor = dynamic_cast<GulcalcAdaptor*>(doc->GetEngineAdaptor());
  DRecSet* r = adaptor ? adaptor->GetResultSet() : nullptr;
  if (!r) return out;
  r->Rewind();
  if (!r->Skip(1)) return out;
  HVector v = r->PeekVector(symbol);
  for (int i = 0; v && i < n && i < VecLen(v); ++i) out.push_back(VecLLGetValI(v, i));
  return out;
}

// The desktop in the interface language of the case (0 English, 1 French).
class UniversalLifeIn : public UniversalLife, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    inst.Set("Language", GetParam());
    UniversalLife::SetUp();
  }
};

// A new universal-life proposal made in the express dialog by typed values, calculated by the engine, shown,
// edited through the premium area, saved, closed and opened again, in each language.
TEST_P(UniversalLifeIn, AnExpressProposalIsMadeCalculatedEditedSavedAndReopened) {
  const bool french = std::string(GetParam()) == "1";
  EXPECT_EQ(app->GetLanguage(), french ? 1 : 0);
  app->GetControlDocument()->PokeInt(allsym::ProductTypeOfANewProposal, 4);
  app->NewProposal();
  bool edit = false;
  GULView* view = NewestView(&edit);
  ASSERT_NE(view, nullptr);
  GULDocument* doc = view->GetULDocument();
  doc->PokeInt(ulsym::FormOfTheProposal, 2);  // express
  const LONG date = static_cast<LONG>(doc->PeekJulian(ulsym::EffectiveDate));
  bool filled = false;
  WhenActive<GULProposalDialog>([&](GULProposalDialog* dlg) {
    auto change = [&](int id) {
      if (DDialogContext* c = dlg->GetContext(id)) {
        DDialogContext copy = *c;
        dlg->ControlChange(copy);
      }
    };
    dlg->PokeInt(ulsym::LivesType, 3);
    change(ulsym::LivesType);
    dlg->PokeString(ulsym::FirstPersonsLastName, "Lavoie");
    change(ulsym::FirstPersonsLastName);
    dlg->PokeString(ulsym::FirstPersonsFirstName, "Paul");
    dlg->PokeString(ulsym::SecondPersonsFirstName, "Sophie");
    dlg->PokeInt(ulsym::FirstPersonsSex, 1);
    dlg->PokeInt(ulsym::SecondPersonsSex, 2);
    dlg->PokeJulian(ulsym::FirstPersonsBirthDate, TJulian(CalcBirthdayNearestAge(40, date)));
    dlg->PokeJulian(ulsym::SecondPersonsBirthDate, TJulian(CalcBirthdayNearestAge(38, date)));
    dlg->TransferAllToControls();
    change(ulsym::FirstPersonsBirthDate);
    change(ulsym::SecondPersonsBirthDate);
    dlg->PokeInt(ulsym::SumInsuredOption, 0);
    dlg->PokeDouble(ulsym::SumInsured, 100000);
    dlg->PokeInt(ulsym::DeathBenefitOption, 1);
    change(ulsym::DeathBenefitOption);
    dlg->PokeInt(ulsym::FirstGoal, 5);
    // The whole premium to one account, the other rows empty.
    if (DRecSet* rows = dlg->GetAccountRows()) {
      int i = 0;
      for (bool more = rows->Rewind() && rows->Skip(1); more; more = rows->Skip(1), ++i) {
        rows->PokeInt(ulsym::Fund, i == 0 ? 16 : 999);
        rows->PokeDouble(ulsym::Allocation, i == 0 ? 1.0 : 0.0);
        rows->Flush();
      }
      rows->GoTop();
    }
    dlg->PokeInt(ulsym::SolveForThePremium, 1);  // solve for the premium
    change(ulsym::SolveForThePremium);
    filled = true;
    SendMessageA(dlg->HWindow, WM_COMMAND, IDOK, 0);
    if (dlg->HWindow && IsWindowVisible(dlg->HWindow)) {
      ADD_FAILURE() << "OK refused: " << ::testing::PrintToString(Texts());
      SendMessageA(dlg->HWindow, WM_COMMAND, IDCANCEL, 0);
    }
  });
  view->SendMessage(WM_COMMAND, 303, 0);
  ASSERT_TRUE(filled);
  EXPECT_EQ(doc->PeekInt(ulsym::ProductCode), 22);
  EXPECT_EQ(doc->PeekString(ulsym::SecondPersonsLastName), "Lavoie");
  EXPECT_EQ(doc->PeekInt(ulsym::FirstPersonsAge), 40);
  EXPECT_EQ(doc->PeekInt(ulsym::SecondPersonsAge), 38);
  // The express OK makes the express fields the proposal's lives, and the calculation that follows shows the
  // chosen report's pages with the insured's name.
  EXPECT_EQ(doc->GetUL()->GetIndivs()->GetRecordCount(), 2);
  EXPECT_TRUE(view->IsCalculated()) << ::testing::PrintToString(Texts());
  DReportWindow* window = view->GetReportWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_GE(window->GetReport()->GetPages()->NumPages(), 2);
  auto* insured = dynamic_cast<DTextRect*>(window->GetReport()->GetPages()->FindHit(ulsym::FirstPersonsFirstName));
  ASSERT_NE(insured, nullptr);
  EXPECT_NE(std::string(insured->GetText()).find("Lavoie"), std::string::npos) << insured->GetText();
  // The age at issue is the joint equal age of the two lives: a first-death status (a joint, not a multi-life,
  // proposal), older than either life. The caption names both lives.
  const int joint = doc->GetJointExpressEqualAge();
  EXPECT_EQ(joint, doc->GetJointEqualAge());
  EXPECT_GT(joint, 40);
  auto* age = dynamic_cast<DTextRect*>(window->GetReport()->GetPages()->FindHit(ulsym::FirstPersonsAge));
  ASSERT_NE(age, nullptr);
  EXPECT_EQ(std::string(age->GetText()), std::to_string(joint));
  EXPECT_EQ(view->GetTitle().rfind("Lavoie, Paul & Sophie", 0), 0u) << view->GetTitle();
  // The report names the product and its lives in the interface language.
  std::vector<std::string> texts;
  std::function<void(DRect*)> collect = [&](DRect* r) {
    if (!r) return;
    if (auto* t = dynamic_cast<DTextRect*>(r)) texts.emplace_back(t->GetText());
    for (int i = 0; i < r->NumRects(); ++i) collect(r->At(i));
  };
  collect(window->GetReport()->GetPages()->At(0));
  EXPECT_NE(std::find(texts.begin(), texts.end(), french ? "Lumivest, Vies conjointes" : "Lumivest, Joint lives"),
            texts.end())
      << ::testing::PrintToString(texts);
  // The ziruruvition runs to its last age; the engine calculates every year to the product's maturity (100 for
  // the sample product).
  EXPECT_EQ(doc->GetTDVector()[doc->GetTDGoverning()], GULDocument::m_ciMAX_VUVEDEZAVIDU - joint);
  const int years = 100 - joint;
  EXPECT_EQ(Yearly(doc, ulsym::DeathBenefit, years + 1).size(), static_cast<size_t>(years));

  // The premium area opens its editor; the amount is typed once the specified amount is chosen (the field is
  // an entry only then), and OK makes the proposal comprehensive and calculates it. "Solve For" stays set: the
  // engine solves how long the premium is paid.
  bool premium = false, grayed = false, open = false;
  WhenActive<DDialog>([&](DDialog* dlg) {
    premium = std::string(dlg->GetDialogName()) == "Hit_UL_Premium";
    auto change = [&](int id) {
      if (DDialogContext* c = dlg->GetContext(id)) {
        DDialogContext copy = *c;
        dlg->ControlChange(copy);
      }
    };
    grayed = !IsWindowEnabled(GetDlgItem(dlg->HWindow, ulsym::PremiumAmount));
    dlg->PokeInt(ulsym::PremiumOption, 0);
    change(ulsym::PremiumOption);
    dlg->HideTestAll();
    open = IsWindowEnabled(GetDlgItem(dlg->HWindow, ulsym::PremiumAmount));
    dlg->PokeDouble(ulsym::PremiumAmount, 3000);
    change(ulsym::PremiumAmount);
    SendMessageA(dlg->HWindow, WM_COMMAND, IDOK, 0);
    if (dlg->HWindow && IsWindowVisible(dlg->HWindow)) {
      ADD_FAILURE() << "OK refused: " << ::testing::PrintToString(Texts());
      SendMessageA(dlg->HWindow, WM_COMMAND, IDCANCEL, 0);
    }
  });
  view->SendMessage(WM_COMMAND, 3540, 0);
  EXPECT_TRUE(premium);
  EXPECT_TRUE(grayed);
  EXPECT_TRUE(open);
  EXPECT_EQ(doc->GetUL()->GetIndivs()->GetRecordCount(), 2);
  EXPECT_TRUE(view->IsCalculated()) << ::testing::PrintToString(Texts());
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ulsym::PremiumAmount), 3000);
  // The typed premium is paid from the second year (the first year's is held within the exempt limit) for the
  // solved number of years, the last of them in part, and the policy stays in force to the last year.
  const std::vector<double> paid = Yearly(doc, ulsym::Premiums, years), death = Yearly(doc, ulsym::DeathBenefit, years);
  ASSERT_EQ(paid.size(), static_cast<size_t>(years));
  ASSERT_EQ(death.size(), static_cast<size_t>(years));
  EXPECT_GT(paid[0], 0.0);
  EXPECT_LE(paid[0], 3000.0);
  int paying = 1;
  while (paying < years && paid[paying] == 3000.0) ++paying;
  EXPECT_GT(paying, 10);
  ASSERT_LT(paying, years);
  EXPECT_LT(paid[paying], 3000.0);
  for (int y = paying + 1; y < years; ++y) EXPECT_EQ(paid[y], 0.0) << "year " << y + 1;
  for (int y = 0; y < years; ++y) EXPECT_GT(death[y], 0.0) << "year " << y + 1;

  ::MoveWindow(app->GetMainWindow()->GetHandle(), 0, 0, 780, 560, TRUE);
  ::SendMessageA(Client(), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(view->GetHandle()), 0);
  app->PumpWaitingMessages();
  QApplication::processEvents();
  QDir().mkpath(QStringLiteral(PLN_SHOTS_DIR));
  bool grabbed = false;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->windowTitle().startsWith(french ? QStringLiteral("Fluviane") : QStringLiteral("Plenora")))
      grabbed = w->grab().save(french ? QStringLiteral(PLN_SHOTS_DIR "/illusdesk-ulexpress-fr.png")
                                      : QStringLiteral(PLN_SHOTS_DIR "/illusdesk-ulexpress.png"));
  EXPECT_TRUE(grabbed);


  doc->PokeString(allsym::ProposalName, "Paul Lavoie");
  ASSERT_TRUE(view->Save());
  const long id = doc->GetUL()->GetId();
  const double sum = doc->PeekDouble(ulsym::SumInsured);
  view->CloseWindow();
  app->PumpWaitingMessages();
  EXPECT_EQ(app->FindProposalView(id), nullptr);
  ASSERT_TRUE(app->OpenProposal(id, true, false, false));
  auto* again = dynamic_cast<GULView*>(app->FindProposalView(id));
  ASSERT_NE(again, nullptr);
  GULDocument* back = again->GetULDocument();
  EXPECT_EQ(back->PeekInt(ulsym::ProductCode), 22);
  EXPECT_EQ(back->PeekString(ulsym::FirstPersonsLastName), "Lavoie");
  EXPECT_EQ(back->PeekString(ulsym::SecondPersonsLastName), "Lavoie");
  EXPECT_EQ(back->PeekString(ulsym::FirstPersonsFirstName), "Paul");
  EXPECT_DOUBLE_EQ(back->PeekDouble(ulsym::SumInsured), sum);
  EXPECT_DOUBLE_EQ(back->PeekDouble(ulsym::PremiumAmount), 3000);
  EXPECT_EQ(back->GetUL()->GetIndivs()->GetRecordCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(Languages, UniversalLifeIn, ::testing::Values("0", "1"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param) == "1" ? std::string("French") : std::string("English");
                         });

}  // namespace

namespace {

// The answer of the next modal dialog, run in its loop (the main window is not a dialog's).
void WhenDialog(std::function<void(HWND)> action, HWND) { pln::win::ScriptDialog(std::move(action)); }

std::string CaptionOf(HWND window) {
  char text[128] = "";
  GetWindowTextA(window, text, sizeof text);
  return text;
}

// "Edit!" of the menu and the tool bar comes to the frame as its command: the active proposal's editor opens.
TEST_F(UniversalLife, EditFromTheFrameOpensTheActiveProposalsEditor) {
  const long id = StoreUL(4);
  ASSERT_TRUE(app->OpenProposal(id, true, false, false));
  auto* view = dynamic_cast<GULView*>(app->FindProposalView(id));
  ASSERT_NE(view, nullptr);
  const HWND main = app->GetMainWindow()->GetHandle();
  for (int mode : {2, 3}) {
    view->GetULDocument()->PokeInt(ulsym::FormOfTheProposal, mode);
    std::string caption;
    WhenDialog([&caption](HWND dialog) {
      caption = CaptionOf(dialog);
      SendMessageA(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
    }, main);
    PostMessageA(main, WM_COMMAND, 303, 0);
    for (int i = 0; i < 50 && caption.empty(); ++i) {
      app->PumpWaitingMessages();
      QApplication::processEvents();
    }
    // Express mode opens the express editor, the comprehensive mode its sheet.
    if (mode == 2)
      EXPECT_EQ(caption, "Lumivest Express");
    else
      EXPECT_EQ(caption.rfind("Lumivest ", 0), 0u) << caption;
    EXPECT_NE(caption, mode == 3 ? "Lumivest Express" : "") << mode;
    // A stored proposal stays open whatever its editor's answer.
    EXPECT_EQ(app->FindProposalView(id), view);
  }
}

// A new proposal whose express editor is cancelled was never made: no empty window stays.
TEST_F(UniversalLife, CancelOnANewProposalsExpressEditorLeavesNoWindow) {
  app->GetControlDocument()->PokeInt(allsym::ProductTypeOfANewProposal, 4);
  app->GetControlDocument()->PokeInt(allsym::NewProposal, 1);  // a new proposal in express mode, as the start dialog leaves it
  std::string caption;
  WhenDialog([&caption](HWND dialog) {
    caption = CaptionOf(dialog);
    SendMessageA(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
  }, app->GetMainWindow()->GetHandle());
  app->NewProposal();
  ASSERT_EQ(Children().size(), 1u);
  for (int i = 0; i < 50 && (caption.empty() || !Children().empty()); ++i) {
    app->PumpWaitingMessages();
    QApplication::processEvents();
  }
  EXPECT_EQ(caption, "Lumivest Express");
  EXPECT_TRUE(Children().empty());
  EXPECT_TRUE(Texts().empty()) << ::testing::PrintToString(Texts());  // closed unasked
}

// A product whose line this desktop does not hold: the start dialog's choice is refused in the user's language
// and not kept; a stored proposal of no known product is refused by the same kind of message.
TEST_F(UniversalLife, AProductWithoutItsLineIsRefusedPlainlyAndNotKept) {
  UnregisterProductLine(GProductLine::Life);  // term proposals without their line
  GControlDocument* control = app->GetControlDocument();
  control->PokeInt(allsym::ProductTypeOfANewProposal, 15);  // the last product chosen: the RCA
  control->PokeInt(allsym::OpenAnExistingProposal, 0);
  control->PokeInt(allsym::CreateFromAProposal, 0);
  bool chosen = false;
  WhenDialog([&chosen](HWND dialog) {
    HWND list = GetDlgItem(dialog, allsym::ProductTypeOfANewProposal);
    const int n = static_cast<int>(SendMessageA(list, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char text[64] = "";
      SendMessageA(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
      if (std::string(text) != "Term Series") continue;
      SendMessageA(list, CB_SETCURSEL, i, 0);
      SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(allsym::ProductTypeOfANewProposal, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
      chosen = true;
    }
    SendMessageA(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
  }, app->GetMainWindow()->GetHandle());
  app->GetMainWindow()->SendMessage(WM_COMMAND, 24331, 0);
  app->PumpWaitingMessages();
  ASSERT_TRUE(chosen);
  EXPECT_TRUE(Children().empty());
  EXPECT_EQ(Texts(), (std::vector<std::string>{
                         "Term Series proposals cannot be made yet: this version of the desktop does not hold that product."}));
  EXPECT_EQ(control->PeekInt(allsym::ProductTypeOfANewProposal), 15);  // the last product it makes, not the refused one
  // A proposal stored with no product type.
  pln::HeadlessBoxes().Clear();
  const long none = Store(0);
  EXPECT_TRUE(app->OpenProposal(none, true, true, false));
  EXPECT_EQ(Texts(), (std::vector<std::string>{
                         "This proposal names no known product (product type 0): it cannot be opened."}));
  EXPECT_TRUE(Children().empty());
}

}  // namespace

#include <QKeyEvent>

#include "owl/printer.h"
#include "owl/win/dlgtemplate.h"

namespace {

// What the frame's route answers for a command: its enabler's word, else whether a handler takes it (as the
// menu and the tool bar decide).
class Probe : public TCommandEnabler {
 public:
  explicit Probe(UINT id, HWND frame) : TCommandEnabler(id, frame) {}
  void Enable(bool enable) override { TCommandEnabler::Enable(enable); }
  void SetText(LPCSTR) override {}
  void SetCheck(int) override {}
};

class Frame : public UniversalLife {
 protected:
  HWND FrameHandle() { return app->GetMainWindow()->GetHandle(); }
  bool Enabled(UINT id) {
    Probe probe(id, FrameHandle());
    ::SendMessageA(FrameHandle(), WM_COMMAND_ENABLE, 0, reinterpret_cast<LPARAM>(&probe));
    return probe.GetHandled() ? probe.Enabled() : app->GetMainWindow()->HasCommandHandler(id);
  }
  // A menu command or tool-bar button as the frame gets it: posted, then the queue runs.
  void Post(UINT id) {
    ::PostMessageA(FrameHandle(), WM_COMMAND, id, 0);
    app->PumpWaitingMessages();
  }
  // A key with Ctrl held, typed on the frame's face (the accelerators are the frame's).
  void CtrlKey(Qt::Key key) {
    QWidget* face = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->windowTitle().startsWith(QStringLiteral("Plenora - Fall 2014"))) face = w;
    ASSERT_NE(face, nullptr);
    QKeyEvent ctrl(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::ControlModifier);
    QKeyEvent ctrlUp(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    // The queue reads the key state when it takes the key: Ctrl is released only after that.
    QApplication::sendEvent(face, &ctrl);
    app->PumpWaitingMessages();
    ::PostMessageA(FrameHandle(), WM_KEYDOWN, static_cast<WPARAM>(key), 1);
    app->PumpWaitingMessages();
    QApplication::sendEvent(face, &up);
    QApplication::sendEvent(face, &ctrlUp);
    app->PumpWaitingMessages();
  }
  QImage Grab(GULView* view) {
    app->PumpWaitingMessages();
    QApplication::processEvents();
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->windowTitle().startsWith(QStringLiteral("Plenora - Fall 2014"))) return w->grab().toImage();
    (void)view;
    return {};
  }
  // A calculated universal-life proposal, open and active in a maximised view.
  GULView* OpenCalculated() {
    const long id = StoreUL(4);
    EXPECT_TRUE(app->OpenProposal(id, true, false, false));
    auto* view = dynamic_cast<GULView*>(app->FindProposalView(id));
    if (!view) return nullptr;
    view->m_bCalcPrompt = false;
    ::MoveWindow(FrameHandle(), 0, 0, 900, 640, TRUE);
    ::SendMessageA(Client(), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(view->GetHandle()), 0);
    Post(304);
    EXPECT_TRUE(view->IsCalculated()) << ::testing::PrintToString(Texts());
    return view;
  }
};

TEST_F(Frame, TheFileAndReportCommandsReachTheActiveProposal) {
  GULView* view = OpenCalculated();
  ASSERT_NE(view, nullptr);
  for (UINT id : {24333u, 24334u, 24339u, 301u, 3549u, 3658u, 3560u, 502u, 24310u, 3558u, 3562u, 24365u})
    EXPECT_TRUE(Enabled(id)) << id;
  EXPECT_FALSE(Enabled(3559u));  // already at actual size
  EXPECT_FALSE(Enabled(501u));   // on the first page

  // Zoom: the report window grows by a step and the screen changes; actual size puts it back.
  DReportWindow* window = view->GetReportWindow();
  ASSERT_NE(window, nullptr);
  const QImage before = Grab(view);
  RECT r100;
  ::GetWindowRect(window->GetHandle(), &r100);
  Post(3658);
  EXPECT_DOUBLE_EQ(window->GetPercentScale(), 100.0 * IView::kZoomStep);
  RECT r125;
  ::GetWindowRect(window->GetHandle(), &r125);
  EXPECT_GT(r125.right - r125.left, r100.right - r100.left);
  EXPECT_NE(Grab(view), before);
  EXPECT_TRUE(Enabled(3559u));
  Post(3559);
  EXPECT_DOUBLE_EQ(window->GetPercentScale(), 100.0);
  Post(3560);
  EXPECT_DOUBLE_EQ(window->GetPercentScale(), 100.0 / IView::kZoomStep);
  Post(3559);

  // Scrolling moves the page in its client and repaints it.
  HWND client = ::GetParent(window->GetHandle());
  const QImage top = Grab(view);
  ::SendMessageA(client, WM_VSCROLL, SB_PAGEDOWN, 0);
  RECT scrolled;
  ::GetWindowRect(window->GetHandle(), &scrolled);
  EXPECT_NE(Grab(view), top);
  ::SendMessageA(client, WM_VSCROLL, SB_TOP, 0);
  RECT back;
  ::GetWindowRect(window->GetHandle(), &back);
  EXPECT_GT(back.top, scrolled.top);
  // A notch of the wheel over the page (or over its frame) scrolls it by three lines, down and back up.
  ::SendMessageA(window->GetHandle(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
  RECT wheeled;
  ::GetWindowRect(window->GetHandle(), &wheeled);
  EXPECT_EQ(wheeled.top, back.top - 48);
  ::SendMessageA(view->GetHandle(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(120)), 0);
  ::GetWindowRect(window->GetHandle(), &wheeled);
  EXPECT_EQ(wheeled.top, back.top);

  // Next and previous page.
  const int pages = window->NumPages();
  ASSERT_GE(pages, 2);
  Post(502);
  EXPECT_EQ(window->CurrentPageNumber(), 2);
  EXPECT_TRUE(Enabled(501u));
  Post(501);
  EXPECT_EQ(window->CurrentPageNumber(), 1);

  // Ctrl+P prints through the print dialog on the test printer: every page of the report.
  bool asked = false;
  pln::print::ScriptPrintDialog([&](PRINTDLGA&) { return asked = true; });
  CtrlKey(Qt::Key_P);
  EXPECT_TRUE(asked);
  EXPECT_EQ(pln::gdi::HeadlessPageCount(), pages);
  EXPECT_FALSE(view->IsPrintingAborted());

  // The PDF printer asks for its file when it has no folder, and writes the report there.
  const std::string pdf = inst.root + "/report.pdf";
  pln::print::ScriptPrintDialog([](PRINTDLGA& pd) {
    pln::print::SetDevice(pd, "Plenora PDF");
    return true;
  });
  pln::win::ScriptFileDialog(pdf.c_str());
  Post(301);
  EXPECT_TRUE(fs::exists(pdf)) << ::testing::PrintToString(Texts());
  EXPECT_TRUE(Texts().empty()) << ::testing::PrintToString(Texts());

  // A job the PDF printer cannot take (no folder, nobody to ask) says so in a box, and the print is aborted.
  pln::print::ScriptPrintDialog([](PRINTDLGA& pd) {
    pln::print::SetDevice(pd, "Plenora PDF");
    return true;
  });
  Post(301);
  EXPECT_TRUE(view->IsPrintingAborted());
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_NE(Texts()[0].find("was not printed"), std::string::npos) << Texts()[0];
  pln::HeadlessBoxes().Clear();

  // Save stores the changed proposal under the name its dialog confirms; Save As asks again (cancelled here).
  GULDocument* doc = view->GetULDocument();
  doc->SetModifiedFlag(true);
  bool confirmed = false;
  WhenActive<TDialog>([&](TDialog* dlg) {
    confirmed = true;
    SendMessageA(dlg->HWindow, WM_COMMAND, IDOK, 0);
  });
  Post(24333);
  EXPECT_TRUE(confirmed);
  EXPECT_FALSE(doc->IsModified()) << ::testing::PrintToString(Texts());
  bool named = false;
  WhenActive<TDialog>([&](TDialog* dlg) {
    named = true;
    SendMessageA(dlg->HWindow, WM_COMMAND, IDCANCEL, 0);
  });
  Post(24334);
  EXPECT_TRUE(named);
  EXPECT_EQ(doc->PeekString(allsym::ProposalName), "Julie Tremblay");

  // Close closes the view; Exit closes the desktop.
  const long id = doc->GetUL()->GetId();
  Post(24339);
  app->PumpWaitingMessages();
  EXPECT_EQ(app->FindProposalView(id), nullptr);
  EXPECT_TRUE(Texts().empty()) << ::testing::PrintToString(Texts());
  HWND frame = FrameHandle();
  Post(24310);
  app->PumpWaitingMessages();
  EXPECT_FALSE(::IsWindow(frame));
}

}  // namespace

namespace {

// The desktop's own retirement-income-fund line over a proposal stored by its document.
class IncomeFund : public Lines {
 protected:
  void SetUp() override {
    inst.Set("RATES", PLN_SAMPLE_BUILD "/rates/");
    Lines::SetUp();
    RegisterRetirementIncomeFundLine();
  }
  // A term RRIF of 100,000 in one five-year fund, paying its minimum monthly from January 15 of next year.
  long StoreRF() { return StoredRF(app->GetSession()); }
};

// Submit Proposals over RRIF proposals: the back office takes none, so none is marked submitted, neither in the
// list nor in the proposal; the advisor is told once why, in the session's language; the views, opened shown, stay.
TEST_F(IncomeFund, ChosenRRIFProposalsAreNotMarkedSubmittedAndTheAdvisorIsToldWhy) {
  const long first = StoreRF(), second = StoreRF();
  ASSERT_GE(first, 0);
  ASSERT_GE(second, 0);
  const size_t views = Children().size();
  pln::HeadlessBoxes().Clear();
  EXPECT_FALSE(app->SubmitProposals({first, second}));
  app->PumpWaitingMessages();
  EXPECT_EQ(Children().size(), views + 2);
  ASSERT_EQ(Texts(), std::vector<std::string>{IncomeFundNotSent(0)});
  EXPECT_EQ(pln::HeadlessBoxes().Shown()[0].caption, app->GetControlDocument()->PeekString(1250));
  DRecSet* list = app->GetSession()->GetProposals();
  for (long id : {first, second}) {
    ASSERT_TRUE(list->Goto(id));
    EXPECT_EQ(list->PeekInt(allsym::Submitted), 0);
    auto* view = dynamic_cast<IView*>(app->FindProposalView(id));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetGDocument()->PeekInt(allsym::Submitted), 0);
    EXPECT_FALSE(view->GetGDocument()->IsModified());
  }
  EXPECT_NE(IncomeFundNotSent(1), IncomeFundNotSent(0));
  EXPECT_NE(IncomeFundNotSent(1).find("soumise"), std::string::npos);
}

// Change Proposals Status: each chosen RRIF proposal takes the status the list holds, and the day and time of the
// change when its submitted mark changes; a view opened for it closes again, an open view comes forward and stays;
// another line is told in a box and not saved.
TEST_F(IncomeFund, ChangedStatusesAreSavedOnTheProposals) {
  const long first = StoreRF(), second = StoreRF();
  ASSERT_GE(first, 0);
  ASSERT_GE(second, 0);
  const size_t views = Children().size();
  // Both marked submitted by the advisor (Change Status: dated today), then the second opened again.
  DRecSet* list = app->GetSession()->GetProposals();
  for (long id : {first, second}) {
    ASSERT_TRUE(list->Goto(id));
    list->PokeInt(allsym::Submitted, 1);
    ASSERT_TRUE(list->Flush());
  }
  ASSERT_EQ(app->ChangeStatuses({first, second}), 2);
  app->PumpWaitingMessages();
  ASSERT_EQ(Children().size(), views);
  const long today = GDocument::GetDate(1);
  // The first's submitted mark stays the list's; the second stays open, the list's mark changed.
  ASSERT_TRUE(app->OpenProposal(second, true, false, false));
  auto* open = dynamic_cast<IView*>(app->FindProposalView(second));
  ASSERT_NE(open, nullptr);
  open->GetGDocument()->PokeJulian(allsym::SubmissionDate, TJulian(today - 10));
  ASSERT_TRUE(open->GetGDocument()->Save());
  for (auto [id, status, submitted] : {std::tuple{first, "Issued", 1}, std::tuple{second, "Withdrawn", 2}}) {
    ASSERT_TRUE(list->Goto(id));
    list->PokeString(allsym::Status, status);
    list->PokeInt(allsym::Submitted, submitted);
    ASSERT_TRUE(list->Flush());
  }
  ASSERT_TRUE(list->Goto(first));
  const long firstSubmitted = list->PeekJulian(allsym::SubmissionDate);
  EXPECT_EQ(firstSubmitted, today);
  EXPECT_EQ(app->ChangeStatuses({first, second, 987654}), 2);
  app->PumpWaitingMessages();
  EXPECT_EQ(app->FindProposalView(first), nullptr);
  ASSERT_EQ(app->FindProposalView(second), dynamic_cast<TWindow*>(open));
  EXPECT_TRUE(::IsWindowVisible(dynamic_cast<TWindow*>(open)->GetHandle()));
  EXPECT_EQ(Children().size(), views + 1);
  EXPECT_EQ(open->GetGDocument()->PeekString(allsym::Status), "Withdrawn");
  EXPECT_EQ(open->GetGDocument()->PeekInt(allsym::Submitted), 2);
  EXPECT_EQ(open->GetGDocument()->PeekJulian(allsym::SubmissionDate), today);  // the mark changed: dated anew
  EXPECT_FALSE(open->GetGDocument()->IsModified());
  // The first, as stored: the new status, the mark and the day it was submitted unchanged.
  GRFDocument stored(nullptr, app->GetSession());
  ASSERT_TRUE(stored.LoadProposalRec(first));
  EXPECT_EQ(stored.PeekString(allsym::Status), "Issued");
  EXPECT_EQ(stored.PeekInt(allsym::Submitted), 1);
  EXPECT_EQ(stored.PeekJulian(allsym::SubmissionDate), firstSubmitted);
  EXPECT_TRUE(Texts().empty()) << ::testing::PrintToString(Texts());
}

TEST_F(IncomeFund, ARRIFProposalOpensCalculatesAndShowsItsZiruruvition) {
  const long id = StoreRF();
  ASSERT_GE(id, 0);
  ASSERT_TRUE(app->OpenProposal(id, true, false, false));
  auto* view = dynamic_cast<GRFView*>(app->FindProposalView(id));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetTitle(), "Marc Tremblay");
  EXPECT_EQ(view->GetDocList(), std::vector<long>{188});
  EXPECT_EQ(view->GetRFDocument()->GetTemplate(), &RetirementIncomeFundTemplate());
  // Calculated, the view shows the line's ziruruvition over the report sets the calculation wrote.
  view->m_bCalcPrompt = false;
  view->SendMessage(WM_COMMAND, 304, 0);
  EXPECT_TRUE(view->IsCalculated()) << ::testing::PrintToString(Texts());
  auto* rows = dynamic_cast<DRecSet*>(view->GetRFDocument()->PeekDataManager(rfsym::TableOfValues));
  ASSERT_NE(rows, nullptr);
  ASSERT_TRUE(rows->GoTop());
  EXPECT_GT(rows->PeekInt(rfsym::RowsWritten), 0);
  ASSERT_NE(view->GetReportWindow()->GetReport(), nullptr);
  EXPECT_EQ(view->LanguageTemplate(view->GetCurrentReport()), "REP111.RPT");
  EXPECT_EQ(view->GetCurrentReport(), 188);
  // Its choice page's buttons are the section symbols' hit areas.
  DPagedRect* pages = view->GetReportWindow()->GetReport()->GetPages();
  ASSERT_NE(pages, nullptr);
  // Cover, choice page, the plan at a glance, then each section on its own page: values 4, December 31 5,
  // withdrawals 6, maturities 7, acknowledgement 8.
  EXPECT_EQ(pages->NumPages(), 8);
  ASSERT_TRUE(pages->SelectPage(1));
  for (int id : {rfsym::AllSections, rfsym::SectionButton20128, rfsym::SectionButton20129, rfsym::SectionButton20130,
                 rfsym::SectionButton20131, rfsym::SectionButton20133})
    EXPECT_NE(pages->FindHit(id), nullptr) << id;
  EXPECT_EQ(pages->FindHit(rfsym::SectionButton20134), nullptr);
  pages->SelectPage(0);
  // The choice page leads to the chosen section, and its last page back to the choice page.
  DReportWindow* window = view->GetReportWindow();
  window->SelectPage(2);
  view->ChooseSection(rfsym::SectionButton20131);
  window->NextPage();
  EXPECT_EQ(window->CurrentPageNumber(), 7);
  window->NextPage();
  EXPECT_EQ(window->CurrentPageNumber(), 2);
  // New: the line's view, its editor asked for.
  app->GetControlDocument()->PokeInt(allsym::ProductTypeOfANewProposal, 13);
  app->NewProposal();
  HWND newest = Children().empty() ? nullptr : Children().front();
  auto* fresh = dynamic_cast<GRFView*>(TWindow::GetWindowPtr(newest));
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->GetRFDocument()->PeekInt(allsym::ProductType), 13);
  MSG m;
  EXPECT_TRUE(PeekMessageA(&m, newest, WM_COMMAND, WM_COMMAND, PM_REMOVE) && (m.wParam & 0xFFFF) == 303);
  EXPECT_TRUE(Texts().empty()) << ::testing::PrintToString(Texts());
}

}  // namespace

namespace {

// The desktop's own annuity line over proposals stored by its document.
class Annuities : public Lines {
 protected:
  void SetUp() override {
    inst.Set("RATES", PLN_SAMPLE_BUILD "/rates/");
    Lines::SetUp();
    RegisterAnnuityLine();
  }
  void TearDown() override {
    UnregisterProductLine(GProductLine::Annuity);
    Lines::TearDown();
  }
  // A premium of 100,000 for a woman born on 15 June 1961, her monthly income solved for, named as the desktop lists it.
  long StoreAN(int product) { return StoredAN(app->GetSession(), product); }
};

// Submit Proposals over chosen annuity proposals: each opened hidden, calculated, sent by its reference and saved
// as submitted, its view closed again; an id that is no proposal is passed over.
TEST_F(Annuities, ChosenProposalsAreSentAndSavedAsSubmitted) {
  struct Submits : CVoskModel {
    Submits() { SetNotification(this); }
    EventMessage execNotification(EventMessage* m, int& continueFlag) override {
      EventMessage reply(m->getMessageFrom(), this, 0, 0, nullptr);
      if (m->getMessageId() == 36 && m->getData()) {
        references.push_back(static_cast<const SubmitRequest*>(m->getData())->reference);
        reply.setAt(m->getMessageFrom(), this, answer, 0, nullptr);
        continueFlag = 0;
      }
      return reply;
    }
    std::vector<std::string> references;
    int answer = 1;
  } submits;
  const long id = StoreAN(9);
  ASSERT_GE(id, 0);
  const size_t views = Children().size();
  EXPECT_TRUE(app->SubmitProposals({id, 987654}));
  app->PumpWaitingMessages();
  EXPECT_EQ(Children().size(), views);
  DRecSet* list = app->GetSession()->GetProposals();
  ASSERT_TRUE(list->Goto(id));
  ASSERT_EQ(submits.references.size(), 1u);
  EXPECT_EQ(submits.references[0], list->PeekString(ansym::ReferenceNumber));
  EXPECT_EQ(list->PeekInt(allsym::Submitted), 1);
  EXPECT_EQ(list->PeekJulian(allsym::SubmissionDate), GDocument::GetDate(1));
  // Not sent: nothing is marked.
  submits.answer = 0;
  const long other = StoreAN(10);
  EXPECT_FALSE(app->SubmitProposals({other}));
  EXPECT_EQ(submits.references.size(), 2u);
  ASSERT_TRUE(list->Goto(other));
  EXPECT_EQ(list->PeekInt(allsym::Submitted), 0);
}

// A structured settlement last calculated three days ago, with no rate date to allow it: nothing is sent, the
// proposal is saved all the same; and a status change is refused for an annuity and leaves it unsaved.
TEST_F(Annuities, AStructuredSettlementThreeDaysOldIsSavedNotSent) {
  struct Submits : CVoskModel {
    Submits() { SetNotification(this); }
    EventMessage execNotification(EventMessage* m, int& continueFlag) override {
      if (m->getMessageId() == 36) {
        ++sent;
        continueFlag = 0;
      }
      return EventMessage(m->getMessageFrom(), this, 1, 0, nullptr);
    }
    int sent = 0;
  } submits;
  const long id = StoreAN(11);
  ASSERT_GE(id, 0);
  // The rates of the day carry no date.
  app->GetControlDocument()->GetSettings()->PokeJulian(GControlDocument::symRateDate, TJulian());
  ASSERT_EQ(app->GetControlDocument()->GetTypedRateDate('T'), TJulian::NoDate);
  ASSERT_TRUE(app->OpenProposal(id, true, false, false));
  auto* view = dynamic_cast<GANView*>(app->FindProposalView(id));
  ASSERT_NE(view, nullptr);
  const long today = GDocument::GetDate(1);
  view->GetANDocument()->PokeJulian(allsym::LastCalculationDate, TJulian(today - 3));
  EXPECT_FALSE(app->SubmitProposals({id}));
  EXPECT_EQ(submits.sent, 0);
  DRecSet* list = app->GetSession()->GetProposals();
  ASSERT_TRUE(list->Goto(id));
  EXPECT_EQ(list->PeekInt(allsym::Submitted), 0);
  GANDocument stored(nullptr, app->GetSession());
  ASSERT_TRUE(stored.LoadProposalRec(id));
  EXPECT_EQ(stored.PeekJulian(allsym::LastCalculationDate), today - 3);  // saved
  EXPECT_FALSE(view->GetANDocument()->IsModified());
  // Two days old, it goes.
  view->GetANDocument()->PokeJulian(allsym::LastCalculationDate, TJulian(today - 2));
  EXPECT_TRUE(app->SubmitProposals({id}));
  EXPECT_EQ(submits.sent, 1);
  ASSERT_TRUE(list->Goto(id));
  EXPECT_EQ(list->PeekInt(allsym::Submitted), 1);
  pln::HeadlessBoxes().Clear();
  list->PokeString(allsym::Status, "Issued");
  ASSERT_TRUE(list->Flush());
  // An annuity is a product, whose status is the back office's: no product box, its quotation number kept.
  const std::string number = view->GetANDocument()->PeekString(allsym::Status);
  EXPECT_EQ(app->ChangeStatuses({id}), 0);
  EXPECT_TRUE(Texts().empty()) << ::testing::PrintToString(Texts());
  EXPECT_EQ(view->GetANDocument()->PeekString(allsym::Status), number);
  // Not made, so not listed as made.
  ASSERT_TRUE(list->Goto(id));
  EXPECT_EQ(list->PeekString(allsym::Status), view->GetANDocument()->PeekString(allsym::Status));
}

TEST_F(Annuities, EachAnnuityProposalOpensCalculatesShowsItsQuotationAndWritesItsQAFile) {
  for (int product : {8, 9, 10}) {
    SCOPED_TRACE(product);
    const long id = StoreAN(product);
    ASSERT_GE(id, 0);
    ASSERT_TRUE(app->OpenProposal(id, true, false, false));
    auto* view = dynamic_cast<GANView*>(app->FindProposalView(id));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetANDocument()->GetTemplate(), &AnnuityTemplate());
    EXPECT_FALSE(view->GetDocList().empty());
    view->m_bCalcPrompt = false;
    view->SendMessage(WM_COMMAND, 304, 0);
    EXPECT_TRUE(view->IsCalculated()) << view->GetANDocument()->GetCalcFailure() << ::testing::PrintToString(Texts());
    ASSERT_NE(view->GetReportWindow()->GetReport(), nullptr);
    EXPECT_GT(view->GetANDocument()->PeekDouble(ansym::SolveFor1), 0.0);
    // The batch's quality assurance: the line writes the proposal's results file.
    const std::string qa = view->GetANDocument()->QAFilePath();
    std::remove(qa.c_str());
    FindProductLine(product)->writeResults(*view->GetANDocument());
    EXPECT_TRUE(std::ifstream(qa).good()) << qa;
  }
  // New: a proposal of type 9 in the line's view, its sheet asked for.
  app->GetControlDocument()->PokeInt(allsym::ProductTypeOfANewProposal, 9);
  app->NewProposal();
  HWND newest = Children().empty() ? nullptr : Children().front();
  auto* fresh = dynamic_cast<GANView*>(TWindow::GetWindowPtr(newest));
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->GetANDocument()->PeekInt(allsym::ProductType), 9);
  MSG m;
  EXPECT_TRUE(PeekMessageA(&m, newest, WM_COMMAND, WM_COMMAND, PM_REMOVE) && (m.wParam & 0xFFFF) == 303);
}

// A structured settlement shows its section-choice quotation: the choice page's buttons are the hit areas of the
// section symbols, and a section chosen there is the page that follows it.
TEST_F(Annuities, AStructuredSettlementsQuotationJumpsToTheSectionChosen) {
  const long id = StoreAN(11);
  ASSERT_GE(id, 0);
  ASSERT_TRUE(app->OpenProposal(id, true, false, false));
  auto* view = dynamic_cast<GANView*>(app->FindProposalView(id));
  ASSERT_NE(view, nullptr);
  view->m_bCalcPrompt = false;
  view->SendMessage(WM_COMMAND, 304, 0);
  DReportWindow* window = view->GetReportWindow();
  ASSERT_NE(window->GetReport(), nullptr) << ::testing::PrintToString(Texts());
  // The quotation (rep70) or the summary (rep71), whichever the view shows first.
  const struct {
    const char* name;
    int pages;
    std::vector<int> buttons;
    int chosen, next;
  } plans[] = {{"REP70.RPT", 40, {ansym::WholeReportSectionButton, ansym::SectionButton14301, ansym::SectionButton14302,
                                  ansym::SectionButton14303}, ansym::SectionButton14302, 31},
               {"REP71.RPT", 36, {ansym::WholeReportSectionButton, ansym::SectionButton14304, ansym::SectionButton14305,
                                  ansym::SectionButton14306}, ansym::SectionButton14305, 24}};
  const std::string name = view->LanguageTemplate(view->GetCurrentReport());
  const auto* plan = std::find_if(std::begin(plans), std::end(plans), [&](const auto& p) { return name == p.name; });
  ASSERT_NE(plan, std::end(plans)) << name;
  DPagedRect* pages = window->GetReport()->GetPages();
  ASSERT_EQ(pages->NumPages(), plan->pages);
  ASSERT_TRUE(window->SelectPage(2));
  for (int button : GANView::SectionButtons()) {
    const bool offered = std::find(plan->buttons.begin(), plan->buttons.end(), button) != plan->buttons.end();
    EXPECT_EQ(pages->FindHit(button) != nullptr, offered) << button;
    view->GetANDocument()->PokeInt(button, button == plan->chosen ? 1 : 0);
  }
  window->NextPage();
  EXPECT_EQ(window->CurrentPageNumber(), plan->next);
}

// A new proposal of the line takes its form from the new-proposal dialog's choice as every line does: the
// dialog's new proposal (1058) the express form (2, the line's express page), the advanced mode (1056) the
// comprehensive form (3, its sheet), the wizard (1060) the form 1 (which the line edits as comprehensive).
TEST_F(IncomeFund, ANewProposalsFormFollowsTheDialogsChoice) {
  GControlDocument* control = app->GetControlDocument();
  control->PokeInt(allsym::ProductTypeOfANewProposal, 13);
  const struct {
    int newProposal, wizard, advanced, form;
  } cases[] = {{1, 0, 0, 2}, {0, 0, 1, 3}, {0, 1, 0, 1}, {1, 1, 1, 2}};
  for (const auto& c : cases) {
    control->PokeInt(allsym::NewProposal, c.newProposal);
    control->PokeInt(allsym::WizardMode, c.wizard);
    control->PokeInt(allsym::AdvancedMode, c.advanced);
    app->NewProposal();
    HWND newest = Children().empty() ? nullptr : Children().front();
    auto* fresh = dynamic_cast<GRFView*>(TWindow::GetWindowPtr(newest));
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->GetRFDocument()->PeekInt(rfsym::ProposalMode), c.form) << c.newProposal << c.wizard << c.advanced;
    MSG m;
    while (PeekMessageA(&m, newest, WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
    }
    fresh->GetRFDocument()->SetModifiedFlag(false);
    fresh->SendMessage(WM_CLOSE);
    app->PumpWaitingMessages();
  }
}

}  // namespace

namespace {

// The desktop's own life line over a proposal stored by its document.
class LifeLine : public Lines {
 protected:
  void SetUp() override {
    inst.Set("RATES", PLN_SAMPLE_BUILD "/rates/");
    Lines::SetUp();
    RegisterLifeLine();
  }
  // A term-series proposal (plan 109) of 250,000 on one insured owner of 46.
  long StoreLF() { return StoredLF(app->GetSession()); }
};

// Every life product the start dialog offers illustrates itself: the name picked there is the express dialog's
// caption, the line and plan stored are that product's, the engine is handed that plan and the ziruruvition prints
// it. The life family as such (type 5, a proposal with no product) is no product one starts.
TEST_F(LifeLine, EveryLifeProductOfTheStartDialogIllustratesItself) {
  const struct {
    int type;
    const char *name, *french;
    int plan, engine;
    const char* printed;
  } products[] = {
      {6, "Retail Conversion (Up to $24,999)", "Transformation individuelle (jusqu'\xE0 24 999 $)", 125, 18,
       "Whole life 1"},
      {7, "Term Series", "S\xE9rie temporaire", 109, 9, "Term 10"},
      {14, "Level 65 (Group Conversion)", "Temporaire 65 (transformation collective)", 110, 10, "Level term to 65"},
      {16, "Guardona Critical Illness", "Guardona maladies graves", 124, 17, "Guardona critical illness to 65"},
      {17, "Whole Life", "Vie enti\xE8re", 125, 18, "Whole life 1"}};
  GControlDocument* control = app->GetControlDocument();
  std::vector<int> lifeOffered;
  for (const auto& product : products) {
    SCOPED_TRACE(product.name);
    EXPECT_STREQ(GProposalNewDialog::ProductName(product.type, true), product.french);
    control->PokeInt(allsym::OpenAnExistingProposal, 0);
    control->PokeInt(allsym::CreateFromAProposal, 0);
    std::string caption;
    bool chosen = false;
    WhenDialog([&](HWND dialog) {
      auto* start = dynamic_cast<GProposalNewDialog*>(TWindow::GetWindowPtr(dialog));
      HWND list = GetDlgItem(dialog, allsym::ProductTypeOfANewProposal);
      const int n = static_cast<int>(SendMessageA(list, CB_GETCOUNT, 0, 0));
      for (int i = 0; start && i < n; ++i) {
        char text[96] = "";
        SendMessageA(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        const int type = start->GetOffered()[static_cast<size_t>(i)];
        EXPECT_STREQ(text, GProposalNewDialog::ProductName(type, false));
        if (ProductLineOf(type) == GProductLine::Life && &product == products)
          lifeOffered.push_back(type);
        if (std::string(text) != product.name) continue;
        EXPECT_EQ(type, product.type);
        SendMessageA(list, CB_SETCURSEL, i, 0);
        chosen = true;
      }
      ::CheckDlgButton(dialog, allsym::NewProposal, BST_CHECKED);
      SendMessageA(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    }, app->GetMainWindow()->GetHandle());
    WhenDialog([&](HWND dialog) {
      caption = CaptionOf(dialog);
      SendMessageA(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    }, app->GetMainWindow()->GetHandle());
    app->GetMainWindow()->SendMessage(WM_COMMAND, 24331, 0);
    for (int i = 0; i < 50 && caption.empty(); ++i) {
      app->PumpWaitingMessages();
      QApplication::processEvents();
    }
    ASSERT_TRUE(chosen);
    EXPECT_EQ(caption, std::string(product.name) + " Express");
    HWND newest = Children().empty() ? nullptr : Children().front();
    auto* view = dynamic_cast<GLFView*>(TWindow::GetWindowPtr(newest));
    ASSERT_NE(view, nullptr);
    GLFDocument* doc = view->GetLFDocument();
    EXPECT_EQ(doc->PeekInt(allsym::ProductType), product.type);
    EXPECT_EQ(doc->PeekInt(lfsym::ProductLine), product.type);
    EXPECT_EQ(doc->PeekInt(lfsym::Plan), product.plan);
    EXPECT_EQ(GLFDocument::EngineProduct(doc->PeekInt(lfsym::Plan)), product.engine);
    view->m_bCalcPrompt = false;
    if (!view->IsCalculated()) view->SendMessage(WM_COMMAND, 304, 0);
    EXPECT_TRUE(view->IsCalculated()) << ::testing::PrintToString(Texts());
    ASSERT_NE(view->GetReportWindow()->GetReport(), nullptr);
    const std::string printed = ReportLayoutText(*view->GetReportWindow()->GetReport());
    EXPECT_NE(printed.find(std::string("\"") + product.printed + "\""), std::string::npos) << printed;
    view->SendMessage(WM_CLOSE, 0, 0);
    app->PumpWaitingMessages();
    pln::HeadlessBoxes().Clear();
  }
  EXPECT_EQ(lifeOffered, (std::vector<int>{6, 7, 14, 16, 17}));
}

TEST_F(LifeLine, ALifeProposalOpensCalculatesAndShowsItsZiruruvition) {
  const long id = StoreLF();
  ASSERT_GE(id, 0);
  ASSERT_TRUE(app->OpenProposal(id, true, false, false));
  auto* view = dynamic_cast<GLFView*>(app->FindProposalView(id));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetTitle(), "Marc Tremblay");
  EXPECT_EQ(view->GetLFDocument()->GetTemplate(), &LifeTemplate());
  view->m_bCalcPrompt = false;
  view->SendMessage(WM_COMMAND, 304, 0);
  EXPECT_TRUE(view->IsCalculated()) << ::testing::PrintToString(Texts());
  ASSERT_NE(view->GetReportWindow()->GetReport(), nullptr);
  EXPECT_EQ(view->GetCurrentReport(), 146);
  EXPECT_EQ(view->LanguageTemplate(view->GetCurrentReport()), "REP146.RPT");
  // New: the line's view with the new-proposal flag, its editor asked for.
  app->GetControlDocument()->PokeInt(allsym::ProductTypeOfANewProposal, 16);
  app->NewProposal();
  HWND newest = Children().empty() ? nullptr : Children().front();
  auto* fresh = dynamic_cast<GLFView*>(TWindow::GetWindowPtr(newest));
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->IsNewProposal());
  EXPECT_EQ(fresh->GetLFDocument()->PeekInt(allsym::ProductType), 16);
  MSG m;
  EXPECT_TRUE(PeekMessageA(&m, newest, WM_COMMAND, WM_COMMAND, PM_REMOVE) && (m.wParam & 0xFFFF) == 303);
}

}  // namespace

namespace {

// Every line of the desktop, in the interface language of the case (0 English, 1 French).
class EveryLineIn : public Lines, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    inst.Set("RATES", PLN_SAMPLE_BUILD "/rates/");
    inst.Set("Language", GetParam());
    Lines::SetUp();
    RegisterUniversalLifeLine();
    RegisterLifeLine();
    RegisterAnnuityLine();
    RegisterRetirementIncomeFundLine();
  }
  void TearDown() override {
    UnregisterProductLine(GProductLine::Annuity);
    Lines::TearDown();
  }
};

// A new proposal's window is named by its client, or, while nothing names it (a new annuity has no client name
// on its express page), called a proposal in the session's language with its number: never in the other
// language, whatever the line.
TEST_P(EveryLineIn, ANewProposalsWindowIsNamedInTheSessionsLanguage) {
  const bool french = std::string(GetParam()) == "1";
  const std::string word = french ? "Proposition" : "Proposal", other = french ? "Proposal" : "Proposition";
  int number = 0;
  for (int type : {4, 7, 9, 13}) {
    SCOPED_TRACE(type);
    app->GetControlDocument()->PokeInt(allsym::ProductTypeOfANewProposal, type);
    app->NewProposal();
    ++number;
    HWND newest = Children().empty() ? nullptr : Children().front();
    ASSERT_NE(newest, nullptr);
    MSG m;
    while (PeekMessageA(&m, newest, WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
    }
    auto* view = dynamic_cast<IView*>(TWindow::GetWindowPtr(newest));
    ASSERT_NE(view, nullptr);
    const std::string title = view->GetTitle(), numbered = " (" + std::to_string(number) + ")";
    EXPECT_EQ(CaptionOf(newest), title);
    EXPECT_NE(title.rfind(other, 0), 0u) << title;
    EXPECT_NE(title.find(numbered), std::string::npos) << title;
    if (type == 9) {
      EXPECT_EQ(title.substr(0, word.size() + numbered.size()), word + numbered);
    }
    view->GetGDocument()->SetModifiedFlag(false);
    view->SendMessage(WM_CLOSE);
    app->PumpWaitingMessages();
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, EveryLineIn, ::testing::Values("0", "1"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param) == "1" ? std::string("French") : std::string("English");
                         });

}  // namespace
