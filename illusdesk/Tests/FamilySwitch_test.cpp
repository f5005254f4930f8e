// The product-family switch on the desktop: a universal-life proposal's sheet asking for a life product, and a
// life proposal's sheet asking for a universal-life one, each end in one view of the new family with its edit
// dialog, the old view gone and no exchange file left; a request for a window that is no open sheet, and an
// export folder that cannot take the file, change nothing.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "AppConfig.h"
#include "Dates.h"
#include "FamilySwitch.h"
#include "GApplication.h"
#include "GLFView.h"
#include "GULView.h"
#include "Installation.h"
#include "LFDOCUM.h"
#include "ReportCache.h"
#include "StartupChecks.h"
#include "ULDOCUM.h"
#include "allsym.h"
#include "lfsym.h"
#include "owl/mdi.h"
#include "owl/win/dlgtemplate.h"
#include "sharedforms/GSession.h"
#include "ulsym.h"
#include "win32/msgbox.h"

namespace {

constexpr UINT kSwitchFamily = 3706;

class Switching : public ::testing::Test {
 protected:
  void SetUp() override {
    inst.Set("RATES", PLN_SAMPLE_BUILD "/rates/");
    CAppConfig::Init("");
    SetupEnvironment();
    LoadDatabases();
    SetIllusdeskCommandLine("");
    app = std::make_unique<GApplication>();
    app->InitInstance();
    TakeStartupCommand(app->GetMainWindow()->GetHandle());
    app->PumpWaitingMessages();
    pln::HeadlessBoxes().Clear();
    CReportCache::Init(CAppConfig::GetInstance()->GetAppPath(CAppConfig::RUNPATH));
  }
  void TearDown() override {
    EXPECT_EQ(pln::win::ScriptedDialogsLeft(), 0u) << "answers scripted for dialogs that never showed";
    pln::win::ClearScriptedDialogs();
    app.reset();
    delete CReportCache::GetInstance();
    CReportCache::SetInstance(nullptr);
  }

  long StoreUL(const char* name = "Julie Tremblay") {
    GULDocument doc(nullptr, app->GetSession());
    EXPECT_TRUE(doc.CreateProposalRec());
    doc.PokeInt(allsym::ProductType, 4);
    doc.PokeInt(ulsym::FormOfTheProposal, 3);
    DRecSet* p = doc.GetUL()->GetIndivs();
    p->Append();
    p->PokeInt(ulsym::BaseInsured, 1);
    p->PokeInt(ulsym::PrimaryOwner, 1);
    p->PokeInt(ulsym::IndividualType, 1);
    p->PokeString(ulsym::FirstName, "Julie");
    p->PokeString(ulsym::LastName, "Tremblay");
    p->PokeInt(ulsym::Sex, 1);
    p->PokeInt(ulsym::RiskClass, 5);
    p->PokeInt(ulsym::Age, 40);
    p->PokeJulian(ulsym::BirthDate, TJulian(CalcBirthdayNearestAge(40, GetSystemJulian())));
    p->Flush();
    doc.PokeString(allsym::ProposalName, name);
    EXPECT_TRUE(doc.Save());
    return doc.GetUL()->GetId();
  }
  long StoreLF() {
    GLFDocument doc(nullptr, app->GetSession());
    EXPECT_TRUE(doc.CreateProposalRec(7));
    doc.PokeInt(allsym::ProductType, 7);
    doc.PokeInt(lfsym::ProposalField17100, 3);
    DRecSet* p = doc.GetLF()->GetIndivs();
    p->Append();
    DMemRecSet none(LoadSymTable("LFSUBSTD"), nullptr);
    doc.WriteRatings(p, none);
    doc.WriteChildren(p, none);
    p->PokeInt(lfsym::BaseInsured, 1);
    p->PokeInt(lfsym::PrimaryOwner, 1);
    p->PokeInt(lfsym::ClientKind, 1);
    p->PokeString(lfsym::FirstName, "Marc");
    p->PokeString(lfsym::LastName, "Gagnon");
    p->PokeInt(lfsym::AgeNearestBirthday, 35);
    p->PokeJulian(lfsym::DateOfBirth, TJulian(CalcBirthdayNearestAge(35, GetSystemJulian())));
    p->Flush();
    doc.PokeString(allsym::ProposalName, "Marc Gagnon");
    EXPECT_TRUE(doc.Save());
    return doc.GetLF()->GetId();
  }
  std::vector<TWindow*> Views() {
    auto* frame = dynamic_cast<TDecoratedMDIFrame*>(app->GetMainWindow());
    std::vector<TWindow*> out;
    for (HWND c = ::GetWindow(frame->GetMDIClient()->GetHandle(), GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT))
      out.push_back(TWindow::GetWindowPtr(c));
    return out;
  }
  // The exchange files left in the export folder.
  size_t ExchangeFiles() {
    size_t n = 0;
    for (const auto& e : fs::directory_iterator(app->GetSession()->GetExportFileNameDirectory()))
      n += e.path().filename().string().rfind("nyxel-", 0) == 0;
    return n;
  }
  // The sheet asking for the product type (what its coverage page posts to the main window): the sheet's window,
  // or a window of the sheet (the universal-life page gives its parent).
  void AskFromSheet(int productType, bool fromInside = false) {
    pln::win::ScriptDialog([this, productType, fromInside](HWND sheet) {
      HWND from = fromInside ? ::GetWindow(sheet, GW_CHILD) : sheet;
      ASSERT_NE(from, nullptr);
      ::PostMessageA(app->GetMainWindow()->GetHandle(), kSwitchFamily, reinterpret_cast<WPARAM>(from), productType);
    });
  }
  // What the desktop shows while the new proposal's edit dialog is open (what waits on the queue taken first).
  struct Seen {
    std::string dialog;
    std::vector<std::string> views;  // the proposal views' families
    int productType = 0;
    std::string name;
    long participants = 0;
  };
  // Records the next dialog's state, then cancels it.
  void RecordWhileOpen(Seen* seen) {
    pln::win::ScriptDialog([this, seen](HWND dialog) {
      app->PumpWaitingMessages();
      TWindow* w = TWindow::GetWindowPtr(dialog);
      seen->dialog = dynamic_cast<GLFAdvancedProperty*>(w) ? "life sheet"
                     : dynamic_cast<GULAdvancedProperty*>(w) ? "universal-life sheet"
                                                              : "other";
      for (TWindow* v : Views()) {
        auto* lf = dynamic_cast<GLFView*>(v);
        auto* ul = dynamic_cast<GULView*>(v);
        seen->views.push_back(lf ? "life" : ul ? "universal life" : "other");
        GDocument* d = lf ? static_cast<GDocument*>(lf->GetLFDocument()) : ul ? ul->GetULDocument() : nullptr;
        if (!d) continue;
        seen->productType = d->PeekInt(allsym::ProductType);
        seen->name = d->PeekString(allsym::ProposalName);
        DRecSet* people = lf ? lf->GetLFDocument()->GetLF()->GetIndivs() : ul->GetULDocument()->GetUL()->GetIndivs();
        seen->participants = people->GetRecordCount();
      }
      ::SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    });
  }
  // The stored proposal opened, its sheet run and asking for the product type: what shows while the new
  // proposal's edit dialog is open.
  Seen SwitchFrom(long id, int productType, bool fromInside) {
    Seen seen;
    EXPECT_TRUE(app->OpenProposal(id, true, false, false));
    TWindow* old = app->FindProposalView(id);
    if (!old) return seen;
    AskFromSheet(productType, fromInside);
    RecordWhileOpen(&seen);
    old->PostMessage(WM_COMMAND, 303, 0);
    Pump();
    return seen;
  }
  // What the message boxes said, for a failure's message.
  static std::string Said() {
    std::string out;
    for (const auto& box : pln::HeadlessBoxes().Shown()) out += box.caption + ": " + box.text + "\n";
    return out;
  }
  void Pump() {
    for (int i = 0; i < 5; ++i) app->PumpWaitingMessages();
  }

  Installation inst;
  std::unique_ptr<GApplication> app;
};

// Each way: the universal-life coverage page posts the sheet's parent window, the life coverage tab will post
// 3706 as that page does (here with the sheet's window).
TEST_F(Switching, EachFamilyBecomesTheOther) {
  struct Case {
    bool fromLife;
    int type;
    const char* dialog;
    const char* view;
    const char* name;
  };
  for (const Case& c : {Case{false, 7, "life sheet", "life", "Julie Tremblay"},
                        Case{true, 4, "universal-life sheet", "universal life", "Marc Gagnon"}}) {
    const Seen seen = SwitchFrom(c.fromLife ? StoreLF() : StoreUL(), c.type, !c.fromLife);
    EXPECT_EQ(seen.dialog, c.dialog);
    EXPECT_EQ(seen.views, std::vector<std::string>{c.view});
    EXPECT_EQ(seen.productType, c.type);
    EXPECT_EQ(seen.name, c.name);
    EXPECT_EQ(seen.participants, 1);
    EXPECT_EQ(ExchangeFiles(), 0u);
    EXPECT_TRUE(Views().empty());  // the new proposal's first editor was cancelled: its view went with it
  }
}

TEST_F(Switching, ARequestForNoOpenSheetOrAFileThatCannotBeWrittenChangesNothing) {
  const long id = StoreUL();
  ASSERT_TRUE(app->OpenProposal(id, true, false, false));
  TWindow* old = app->FindProposalView(id);
  // A window that is no sheet of this desktop: looked up, not taken as one.
  ::PostMessageA(app->GetMainWindow()->GetHandle(), kSwitchFamily, 0x5eed, 7);
  ::PostMessageA(app->GetMainWindow()->GetHandle(), kSwitchFamily, reinterpret_cast<WPARAM>(old->GetHandle()), 7);
  Pump();
  ASSERT_NE(app->FamilySwitch(), nullptr);
  EXPECT_TRUE(app->FamilySwitch()->exchangeFile.empty());
  // The export folder is a file: the message, and the sheet stays until the user closes it.
  const std::string folder = app->GetSession()->GetExportFileNameDirectory();
  fs::remove_all(folder);
  inst.Touch("backup");
  bool asked = true;
  pln::win::ScriptDialog([this, &asked](HWND sheet) {
    ::SendMessageA(app->GetMainWindow()->GetHandle(), kSwitchFamily, reinterpret_cast<WPARAM>(sheet), 7);
    auto* s = dynamic_cast<GULAdvancedProperty*>(TWindow::GetWindowPtr(sheet));
    asked = !s || s->IsNotifyOnClose();
    ::SendMessageA(sheet, WM_COMMAND, IDCANCEL, 0);  // the user closes it
  });
  old->PostMessage(WM_COMMAND, 303, 0);
  Pump();
  EXPECT_FALSE(asked);
  const std::vector<TWindow*> views = Views();
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(views.front(), old);
  bool said = false;
  for (const auto& box : pln::HeadlessBoxes().Shown())
    said |= box.caption == std::string("ERROR") && box.text.rfind("UNABLE TO OPEN FILE ", 0) == 0;
  EXPECT_TRUE(said);
}

// The view that asked is the one closed, with a later view on top of it; its changes are not asked about once
// the new proposal is open.
TEST_F(Switching, TheViewThatAskedGoesNotTheTopOne) {
  const long id = StoreUL(), other = StoreUL("Other");
  ASSERT_TRUE(app->OpenProposal(id, true, false, false));
  TWindow* old = app->FindProposalView(id);
  dynamic_cast<DMDIChildWindow*>(old)->GetDocument()->SetModifiedFlag(true);
  ASSERT_TRUE(app->OpenProposal(other, true, false, false));
  TWindow* top = app->FindProposalView(other);
  AskFromSheet(7, true);
  Seen seen;
  RecordWhileOpen(&seen);
  old->PostMessage(WM_COMMAND, 303, 0);
  Pump();
  EXPECT_EQ(seen.views, (std::vector<std::string>{"life", "universal life"}));
  EXPECT_EQ(app->FindProposalView(other), top);
  EXPECT_EQ(app->FindProposalView(id), nullptr);
  EXPECT_TRUE(pln::HeadlessBoxes().Shown().empty()) << Said();
}

// A file that no longer reads when the sheet has gone: the message, the old view and its proposal stay, no file.
TEST_F(Switching, AnExchangeFileThatDoesNotReadBackLeavesTheOldProposal) {
  const long id = StoreUL();
  ASSERT_TRUE(app->OpenProposal(id, true, false, false));
  TWindow* old = app->FindProposalView(id);
  DDocument* before = dynamic_cast<DMDIChildWindow*>(old)->GetDocument();
  before->SetModifiedFlag(true);
  pln::win::ScriptDialog([this](HWND sheet) {
    ::SendMessageA(app->GetMainWindow()->GetHandle(), kSwitchFamily, reinterpret_cast<WPARAM>(sheet), 7);
    ASSERT_NE(app->FamilySwitch(), nullptr);
    const std::string file = app->FamilySwitch()->exchangeFile;
    ASSERT_FALSE(file.empty());
    std::ofstream(file, std::ios::trunc) << "UL // 33.00   // 1\rnot an exchange file\r";
  });
  old->PostMessage(WM_COMMAND, 303, 0);
  Pump();
  const std::vector<TWindow*> views = Views();
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(views.front(), old);
  EXPECT_TRUE(before->IsModified());
  EXPECT_EQ(ExchangeFiles(), 0u);
  EXPECT_NE(Said().find("ERROR: "), std::string::npos) << Said();
}

}  // namespace
