// Proposals as files: each line's proposal exported and imported back prints the same; export names in the
// chosen folder; files of another version or of a product the profile does not offer refused; the partner
// keyword file's product by its name and its PDF beside it.
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <gtest/gtest.h>

#include "AppConfig.h"
#include "Clock.h"
#include "DReportFrame.h"
#include "DReportWindow.h"
#include "GApplication.h"
#include "Installation.h"
#include "ProductTypes.h"
#include "ReportCache.h"
#include "ReportOutput.h"
#include "StartupChecks.h"
#include "StoredProposals.h"
#include "owl/mdi.h"
#include "owl/win/dlgtemplate.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GProfileInfo.h"
#include "sharedforms/GSharedDialogs.h"
#include "sharedforms/GView.h"
#include "win32/msgbox.h"

namespace {

TEST(DiduImport, TheProductComesFromTheFileNameOnly) {
  const struct {
    const char* path;
    int type;
  } cases[] = {{"/x/KRV/ul_case.srf", 4}, {"/x/TERM/abc.srf", 0},  {"/x/y/ul_term.srf", 7}, {"/x/y/a.KVR.srf", 6},
               {"/x/y/krv-100.srf", 6},   {"/x/y/Guardona1.SRF", 16}, {"C:\\UL\\abc.srf", 0}};
  for (const auto& c : cases) EXPECT_EQ(GApplication::DiduProductType(c.path), c.type) << c.path;
}

// A keyword file whose name announces no product ends the program with its message and a failing status.
TEST(DiduImport, AnUnknownNameEndsTheProgram) {
  Installation inst;
  inst.Write("abc.srf", "");
  const auto r = inst.Run("'/Quorvex<" + inst.root + "/abc.srf>'");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("The SRF file name is not format properly."), std::string::npos) << r.err;
}

class ProposalFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    pln::SetClock(pln::LocalInstant(2026, 3, 16, 10), false);
    inst.Set("RATES", PLN_SAMPLE_BUILD "/rates/");
    inst.Set("EXPORTPATH", inst.root + "/export/");
    fs::create_directories(inst.root + "/export");
    CAppConfig::Init("");
    SetupEnvironment();
    LoadDatabases();
    SetIllusdeskCommandLine(commandLine);
    app = std::make_unique<GApplication>();
    app->InitInstance();
    TakeStartupCommand(app->GetMainWindow()->GetHandle());
    app->PumpWaitingMessages();
    RegisterUniversalLifeLine();
    RegisterLifeLine();
    RegisterAnnuityLine();
    RegisterRetirementIncomeFundLine();
    pln::HeadlessBoxes().Clear();
    CReportCache::Init(CAppConfig::GetInstance()->GetAppPath(CAppConfig::RUNPATH));
  }
  void TearDown() override {
    CloseViews();
    for (auto line : {GProductLine::UniversalLife, GProductLine::Life, GProductLine::Annuity,
                      GProductLine::RetirementIncomeFund})
      UnregisterProductLine(line);
    app.reset();
    delete CReportCache::GetInstance();
    CReportCache::SetInstance(nullptr);
    pln::ResetClock();
  }
  HWND Client() { return dynamic_cast<TDecoratedMDIFrame*>(app->GetMainWindow())->GetMDIClient()->GetHandle(); }
  GView* Newest() { return dynamic_cast<GView*>(TWindow::GetWindowPtr(::GetWindow(Client(), GW_CHILD))); }
  void CloseViews() {
    while (GView* view = Newest()) {
      view->m_bBuilding = true;
      view->GetGDocument()->SetModifiedFlag(false);
      view->SendMessage(WM_CLOSE);
      app->PumpWaitingMessages();
      if (Newest() == view) break;
    }
  }
  // The layout of the newest view's report once calculated.
  std::string Print() {
    GView* view = Newest();
    if (!view || !view->GetReportWindow() || !view->GetReportWindow()->GetReport()) return "no report";
    return ReportLayoutText(*view->GetReportWindow()->GetReport());
  }
  std::string PrintStored(long id) {
    EXPECT_TRUE(app->OpenProposal(id, true, false, false));
    GView* view = Newest();
    if (!view) return "no view";
    view->m_bCalcPrompt = false;
    view->SendMessage(WM_COMMAND, 304, 0);
    std::string text = Print();
    CloseViews();
    return text;
  }
  // The export of the proposals, chosen in the dialog.
  void Export(const std::vector<long>& ids) {
    pln::win::ScriptDialog([ids](HWND dialog) {
      const LRESULT count = SendDlgItemMessageA(dialog, allsym::ChosenProposals, LB_GETCOUNT, 0, 0);
      size_t chosen = 0;
      for (LRESULT i = 0; i < count; ++i) {
        const long id = static_cast<long>(SendDlgItemMessageA(dialog, allsym::ChosenProposals, LB_GETITEMDATA, i, 0));
        if (std::find(ids.begin(), ids.end(), id) != ids.end()) {
          SendDlgItemMessageA(dialog, allsym::ChosenProposals, LB_SETSEL, TRUE, i);
          ++chosen;
        }
      }
      EXPECT_EQ(chosen, ids.size()) << "proposals the export does not offer";
      SendMessageA(dialog, WM_COMMAND, chosen ? IDOK : IDCANCEL, 0);
    });
    app->CmExportProposal();
  }
  // The stored proposals are not complete by the rules: the calculation asks first, and the user says yes.
  std::string Import(const std::string& file) {
    pln::win::ScriptFileDialog(file.c_str());
    pln::HeadlessBoxes().Script({IDYES});
    const size_t before = Views();
    app->CmImportProposal();
    app->PumpWaitingMessages();
    return Views() > before ? Print() : "not imported";
  }
  size_t Views() {
    size_t n = 0;
    for (HWND c = ::GetWindow(Client(), GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) ++n;
    return n;
  }
  std::vector<std::string> Boxes() {
    std::vector<std::string> t;
    for (auto& b : pln::HeadlessBoxes().Shown()) t.push_back(b.text);
    pln::HeadlessBoxes().Clear();
    return t;
  }

  std::string commandLine;
  Installation inst;
  std::unique_ptr<GApplication> app;
};

TEST_F(ProposalFiles, AProposalOfEachLineExportedAndImportedBackPrintsTheSame) {
  const struct {
    const char* line;
    std::function<long(GSession*)> store;
  } lines[] = {{"universal life", [](GSession* s) { return StoredUL(s, 4); }},
               {"life", [](GSession* s) { return StoredLF(s); }},
               {"annuity", [](GSession* s) { return StoredAN(s, 9); }},
               {"retirement income fund", [](GSession* s) { return StoredRF(s); }}};
  for (const auto& line : lines) {
    SCOPED_TRACE(line.line);
    const long id = line.store(app->GetSession());
    const std::string printed = PrintStored(id);
    ASSERT_GT(printed.size(), 200u) << printed;
    Export({id});
    EXPECT_EQ(Boxes(), std::vector<std::string>{"EXPORT SUCCESSFULLY COMPLETED."});
    ASSERT_EQ(app->GetExportedFiles().size(), 1u);
    const std::string file = app->GetExportedFiles()[0];
    EXPECT_EQ(fs::path(file).parent_path(), fs::path(inst.root + "/export"));
    EXPECT_EQ(Import(file), printed);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"SH0011 Calculate Report?"});
    CloseViews();
    fs::remove(file);
  }
}

// A proposal opened out of sight and calculated (as the submit opens one): its view stays hidden, nothing is asked,
// and it is calculated; opened in sight, the same proposal shows and asks before it calculates.
TEST_F(ProposalFiles, AProposalOpenedHiddenAndCalculatedIsNeitherShownNorAsked) {
  const long id = StoredAN(app->GetSession(), 9);
  ASSERT_TRUE(app->OpenProposal(id, false, true, false));
  GView* view = Newest();
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(::IsWindowVisible(view->GetHandle()));
  EXPECT_EQ(Boxes(), std::vector<std::string>{});
  EXPECT_FALSE(view->m_bBuilding);
  auto* proposal = dynamic_cast<IPropView*>(view);
  ASSERT_NE(proposal, nullptr);
  EXPECT_TRUE(proposal->IsCalculated());
  CloseViews();
  pln::HeadlessBoxes().Script({IDYES});
  ASSERT_TRUE(app->OpenProposal(id, true, true, false));
  ASSERT_NE(Newest(), nullptr);
  EXPECT_TRUE(::IsWindowVisible(Newest()->GetHandle()));
  EXPECT_TRUE(dynamic_cast<IPropView*>(Newest())->IsCalculated());
  EXPECT_EQ(Boxes(), std::vector<std::string>{"SH0011 Calculate Report?"});
}

// The sample's exported proposals (one of each line, as this version writes them) import with their own product
// (the annuity, which names no report, opens on its quotation summary)
// and calculate.
TEST_F(ProposalFiles, TheSampleExportsOfEachLineImport) {
  const struct {
    const char* file;
    int type;
    const char* printed;
  } files[] = {{"ULEXPORT.xml", 4, "Julie Tremblay"}, {"LFEXPORT.xml", 7, "Term 10"},
               {"ANEXPORT.xml", 9, "Quotation Summary"}, {"RFEXPORT.xml", 13, "Tremblay"}};
  for (const auto& f : files) {
    SCOPED_TRACE(f.file);
    const std::string text = Import(PLN_SAMPLE "/src/proposals/" + std::string(f.file));
    EXPECT_NE(text.find(f.printed), std::string::npos) << text.substr(0, 400);
    ASSERT_NE(Newest(), nullptr);
    EXPECT_EQ(Newest()->GetGDocument()->PeekInt(allsym::ProductType), f.type);
    Boxes();
    CloseViews();
  }
}

// The comparison above sees a changed proposal: the same file with another premium prints otherwise.
TEST_F(ProposalFiles, ADoctoredFilePrintsOtherwise) {
  const long id = StoredAN(app->GetSession(), 9);
  const std::string printed = PrintStored(id);
  Export({id});
  ASSERT_EQ(app->GetExportedFiles().size(), 1u);
  const std::string file = app->GetExportedFiles()[0];
  std::string xml = ReadFile(file);
  const size_t at = xml.find(">100000.");
  ASSERT_NE(at, std::string::npos);
  xml.replace(at, 8, ">150000.");
  std::ofstream(file) << xml;
  const std::string imported = Import(file);
  EXPECT_NE(imported, "not imported");
  EXPECT_NE(imported, printed);
}

TEST_F(ProposalFiles, TwoProposalsNamedAlikeGetNumberedFilesInTheChosenFolder) {
  const std::vector<long> ids = {StoredAN(app->GetSession(), 8, "../A"), StoredAN(app->GetSession(), 9, "../A")};
  std::ofstream(inst.root + "/export/A.xml") << "taken";
  Export(ids);
  std::vector<std::string> names;
  for (const auto& f : app->GetExportedFiles()) names.push_back(fs::path(f).filename().string());
  EXPECT_EQ(names, (std::vector<std::string>{"A(1).xml", "A(2).xml"}));
  EXPECT_EQ(ReadFile(inst.root + "/export/A.xml"), "taken");
  EXPECT_FALSE(fs::exists(inst.root + "/A.xml"));
}

TEST_F(ProposalFiles, AnotherVersionAndAProductNotOfferedAreRefused) {
  const long an = StoredAN(app->GetSession(), 8);
  const long lf = StoredLF(app->GetSession());
  Export({an, lf});
  ASSERT_EQ(app->GetExportedFiles().size(), 2u);
  Boxes();
  const std::string annuity = app->GetExportedFiles()[0], life = app->GetExportedFiles()[1];
  // Another version: refused with its message though the file is well formed.
  std::string xml = ReadFile(annuity);
  const size_t at = xml.find("version=\"");
  ASSERT_NE(at, std::string::npos);
  const std::string other = inst.root + "/export/other.xml";
  std::ofstream(other) << xml.substr(0, at + 9) + "1" + xml.substr(at + 9);
  EXPECT_EQ(Import(other), "not imported");
  EXPECT_EQ(Boxes(), std::vector<std::string>{"SH0025 Unable to import proposal from other versions."});
  // No root element, or no known product: silently nothing.
  std::ofstream(inst.root + "/export/none.xml") << "<Other/>";
  EXPECT_EQ(Import(inst.root + "/export/none.xml"), "not imported");
  EXPECT_TRUE(Boxes().empty());
  // A product the profile does not offer, the life line's too.
  for (const auto& [file, type] : {std::pair{annuity, 8}, {life, 7}}) {
    SCOPED_TRACE(type);
    app->GetProfile()->m_iInstalled[type] = -1;
    EXPECT_EQ(Import(file), "not imported");
    EXPECT_EQ(Boxes(), std::vector<std::string>{"SH0026 The proposal's product is not installed."});
    app->GetProfile()->m_iInstalled[type] = 1;
    EXPECT_NE(Import(file), "not imported");
    Boxes();
    CloseViews();
  }
}

class DiduPdf : public ProposalFiles {
 protected:
  void SetUp() override {
    fs::create_directories(inst.root + "/partner.d");
    fs::copy_file(PLN_SAMPLE_BUILD "/data/LFIMPORTTERM.SRF", inst.root + "/partner.d/term.case.srf");
    commandLine = "/CreatePDF<" + inst.root + "/partner.d/term.case.srf>";
    ProposalFiles::SetUp();
  }
};

// The keyword file's product by its name, calculated, its PDF beside it (the name up to its first dot).
TEST_F(DiduPdf, TheKeywordFileImportLeavesItsPDFBesideTheFile) {
  EXPECT_TRUE(fs::exists(inst.root + "/partner.d/term.pdf")) << ::testing::PrintToString(Boxes());
  EXPECT_GT(fs::file_size(inst.root + "/partner.d/term.pdf"), 1000u);
  EXPECT_FALSE(fs::exists(inst.root + "/partner.pdf"));
  EXPECT_EQ(IllusdeskExitStatus(), 0);
}

}  // namespace

