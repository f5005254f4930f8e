// The desktop's global commands: batch print and quality-assurance files, the spreadsheet export, the new
// proposal's editing mode, over a small test product line whose document holds the result vectors.
#include <gtest/gtest.h>

#include <QApplication>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "AppConfig.h"
#include "DRec.h"
#include "DSymTable.h"
#include "GApplication.h"
#include "Installation.h"
#include "ProductTypes.h"
#include "ReportCache.h"
#include "StartupChecks.h"
#include "allsym.h"
#include "cupsserver.h"
#include "owl/mdi.h"
#include "owl/printer.h"
#include "owl/win/dlgtemplate.h"
#include "sharedcore/DataFileReader.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GDocument.h"
#include "sharedforms/GProposalRec.h"
#include "sharedforms/GSession.h"
#include "sharedforms/GTool.h"
#include "sharedforms/GView.h"
#include "ulsym.h"
#include "vectors/Vector.h"
#include "win32/msgbox.h"
#include "win32/printers.h"

namespace {

// The universal-life quality-assurance columns as the file must carry them: heading and vector symbol.
const std::pair<const char*, int> kColumns[96] = {
    {"Year", ulsym::RetirementVector}, {"Total Contribution", ulsym::Premiums}, {"Requested Net Withdrawal Before Tax", 4906},
    {"Cash Value Before Tax", 5330}, {"Fund Value", ulsym::AccountValue}, {"Total Death Benefit", ulsym::MultipleLumivestResult5510CoveredLife4}, {"Total Contribution", ulsym::Premiums},
    {"Monthly Fixed Charge + Variable Charge", 4865}, {"Monthly Cost of Insurance + Flat Extra Cost", 4875},
    {"Monthly Rider and Benefit Costs", 4894}, {"Total Annual Cost", 4904}, {"Total Contribution", ulsym::Premiums},
    {"Selected Premium", 4882}, {"Additional Deposit", 4855}, {"Maximum Premium", 4879},
    {"Gross Insurance Premium + Gross Transit Account Premium", 4884}, {"Excess Premium", 4892},
    {"Gross Transit Account Premium", 4878}, {"Transit Account Balance", 4905}, {"Total Contribution", ulsym::Premiums},
    {"Total Annual Cost", 4904}, {"Requested Net Withdrawal Before Tax", 4906}, {"Ending Fund Value", 4861},
    {"Annual Interest Earned by Exempt Funds", 4864},
    {"Marginal Tax Rate X Annual Interest Earned on Exempt Funds", 4897},
    {"Marginal Tax Rate X Annual Interest Earned on Exempt Funds/Total Cost", 4898},
    {"Requested Net Withdrawal Before Tax", 4906}, {"Taxable Gain on Withdrawal", 4909},
    {"Tax Payable on Withdrawal", 4902}, {"Requested Net Withdrawal After Tax", 4907}, {"Cash Value Before Tax", 4910},
    {"Total Death Benefit", ulsym::MultipleLumivestResult5510CoveredLife3}, {"Tax Payable on Withdrawal", 4902}, {"Tax Payable on Transit Account Interest", 4900},
    {"Tax Payable on Forced Withdrawal", 4901}, {"Annual Tax Payable", 4896}, {"Face Amount", 4895},
    {"Rider Cost", 4893}, {"Benefit Cost", 4888}, {"Total Contributions Summed to Date", 4858},
    {"Gross Withdrawal + Net Withdrawal from Transit Account", 4908}, {"Bonus", 4859}, {"Variable Charge", 4867},
    {"Monthly Fixed Charge", 4866}, {"ACB", 4854}, {"Tax Payable On Surrender", 4899}, {"Cash Value After Tax", 4860},
    {"NCPI", 4876}, {"Exempt Line", 4862}, {"Policy MTAR", 4877}, {"Forced Withdrawals", 4863},
    {"Commission Base", 4954}, {"Commission Riders", 4955}, {"Commission Deposit", 4956},
    {"Commission Assets", 4957}, {"Sales Bonus", 4958}, {"Total Annual Compensation", 4974},
    {"Cumulative Compensation", 5009}, {"Sum insured base", 5400}, {"Sum insured Other 1", 5401},
    {"Sum insured Other 2", 5402}, {"Sum insured Other 3", 5403}, {"Sum insured Other 4", 5404},
    {"Shelter Elevra", 5332}, {"RCA Deposit", 5691}, {"RTA Deposit", 5692},
    {"Tax Payable on Transfer to Transit Account", 5713}, {"Tax Payable on Transit Account", 5714},
    {"Tax Payable due to Withdrawal", 5715}, {"RTA Refund", 5694}, {"RTA Balance", 5693}, {"Gross RCA Income", 5695},
    {"Split dollar Premium", 5690}, {"Total Annual Deposit", 5710}, {"Effective Interest Rate", 6241},
    {"TA Int paid RTA", 6520}, {"RCA DB", 6522}, {"SO Premium", 6523}, {"UL Mortality Benefit", 6581},
    {"CDA", 6561}, {"CDA ACB", 6562}, {"IRR", 6563}, {"TDBinsured", 6567}, {"Cumul. Policy Loan", 6795},
    {"Annual Loan Int. Payment", 6796}, {"Potential Tax Savings", 6797}, {"After Tax Loan", 6798},
    {"Cash Outlay", 6799}, {"Total Assets", 6800}, {"Total Estate Benefit", 6900}, {"Annual Policy Loan", 6901},
    {"Annual Policy Loan Taxable", 6905}, {"Cumul. Loan Ratio", 6902}, {"Loan Balance", 6903},
    {"Loan Account Int. Payment", 6904}, {"IRR Estate Benefit", 6906},
};

// The test line's symbols: the result vectors, the year counts and the proposal's fields.
void LoadTestDictionary(const std::string& folder) {
  // The static flag makes this run once per process although SetUp calls it for each test. Later
  // tests work with the symbols loaded from the first test's folder. The flag is set only after
  // the load check has passed, so a failed load is tried again by the next test.
  static bool loaded = false;
  if (loaded) return;
  std::string text = "#define QATEST // the test product line\n";
  // The set drops repeats: kColumns names some symbols several times, ulsym::Premiums four times
  // and 4906 three times, and each must be declared once.
  std::set<int> vectors;
  for (auto& [name, symbol] : kColumns) vectors.insert(symbol);
  // Symbol 5330 becomes the line QT5330 5330 VECTOR "v" "v". The QT prefix with the number is also
  // the name the report templates use, as in ~QT1196.
  for (int symbol : vectors) text += "QT" + std::to_string(symbol) + " " + std::to_string(symbol) + " VECTOR \"v\" \"v\"\n";
  // These are scalar fields that kColumns does not hold but the documents poke or peek. A symbol a
  // test starts to use has to be added to one of these lists, under the right type.
  for (int symbol : {ulsym::CalculationIndicator1, 5333, allsym::ProductType, allsym::UnattendedMode, ulsym::FormOfTheProposal, ulsym::Producer})
    text += "QT" + std::to_string(symbol) + " " + std::to_string(symbol) + " INTEGER \"i\" \"i\"\n";
  for (int symbol : {allsym::ProposalName, allsym::Picture, allsym::ExportFile})
    text += "QT" + std::to_string(symbol) + " " + std::to_string(symbol) + " STRING \"s\" \"s\"\n";
  for (int symbol : {allsym::ChosenColumns, allsym::ChosenReports})
    text += "QT" + std::to_string(symbol) + " " + std::to_string(symbol) + " LONG \"l\" \"l\"\n";
  text += "#end\n";
  const std::string file = folder + "/QATEST.CTL";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the loader reads it.
  std::ofstream(file) << text;
  // A failed ASSERT returns from this function only; SetUp carries on after it.
  ASSERT_EQ(LoadSymDataBase(file.c_str()), 1);
  loaded = true;
}

// What the test line's documents and views were asked.
struct Trace {
  // One global collects what the documents and views report and also feeds them their data.
  // Assigning Trace{} in the middle of a test therefore clears the inputs (vectors, years, extra,
  // hooks) along with the records, and they must be set again afterwards.
  std::vector<long> calculated, printed, results;
  std::vector<bool> promptAtCalculation;
  std::vector<int> calculatingFlag;
  std::vector<std::string> captions;
  // Compared with the number of prints since the trace was last reset. That number is at least 1
  // when compared, so -1 never matches and nothing is aborted.
  int abortAfterPrints = -1;
  bool printOnTheAppsPrinter = false;           // each print a job on the application's printer
  std::function<void(long)> whilePrinting;      // run as a proposal's page is drawn
  // Counts how often each of the view's three editors was started.
  int advanced = 0, wizard = 0, express = 0;
  std::map<long, std::vector<std::pair<int, std::vector<double>>>> vectors;  // per proposal: symbol, values
  // Both numbers are poked into the document when a proposal is loaded. A proposal with no entry
  // gets {0, 0}, because operator[] creates it.
  std::map<long, std::pair<int, int>> years;                                 // 6590, 5333
  std::map<long, std::string> extra;                                         // 1195
} trace;

// Lets TestView reach the main window's caption and the printer. It does not own the application:
// the fixture's app does, and SetUp points this at the new one for each test.
GApplication* desktop = nullptr;  // the application of the running test

// A document whose fields live in a record of the QATEST table, so a test can fill it from the
// trace without a real product line. The using declarations are needed because overriding one
// overload of Poke or Request would otherwise hide the inherited ones.
class TestDocument : public GDocument {
 public:
  explicit TestDocument(GSession* session)
      : GDocument("QATEST", session, nullptr), values(LoadSymTable("QATEST"), nullptr, 0) {}
  // The document's values are held by a record of its table.
  using DDataManager::Poke;
  using DDataManager::Request;
  bool Poke(DSym* sym, DDataObject& source) override { return values.Poke(sym, source); }
  bool Request(DSym* sym, DDataObject& target) const override { return values.Request(sym, target); }
  // Moves the session's proposal list to the id, then fills the document from two sources: type
  // and name from the list's record, everything else from the trace. An unknown id returns false
  // before anything in the document changes.
  bool LoadProposalRec(long id) override {
    DRecSet* list = GetSession()->GetProposals();
    if (!list->Goto(id)) return false;
    // This id is what the view later records and what it compares in IsProposal, so it is set only
    // once the proposal has been found.
    loaded = id;
    PokeInt(allsym::ProductType, list->PeekInt(allsym::ProductType));
    PokeString(allsym::ProposalName, list->PeekString(allsym::ProposalName).c_str());
    PokeString(allsym::Picture, trace.extra[id].c_str());
    PokeInt(ulsym::CalculationIndicator1, trace.years[id].first);
    PokeInt(5333, trace.years[id].second);
    // Inside this loop, values is the test's list of numbers and hides the record member of the
    // same name. A proposal without vectors in the trace leaves those symbols unset.
    for (auto& [symbol, values] : trace.vectors[id]) {
      HVector v = VecCreate(2, 0, 0);
      // Only the given values are set, starting at index 0. The quality file test relies on this
      // when it gives two values for three years.
      for (size_t k = 0; k < values.size(); ++k) VecLLSetValI(v, static_cast<int>(k), values[k]);
      PokeVector(symbol, v);
      VecDestroy(v);
    }
    return true;
  }
  // Accepts a new proposal without loading one, so loaded stays -1 and IsProposal matches no id
  // for it.
  bool CreateProposalRec() override { return true; }
  DRec values;
  long loaded = -1;
};

// One page naming the proposal.
class ProposalPrintout : public TPrintout {
 public:
  explicit ProposalPrintout(TestDocument& document)
      : TPrintout(("Proposal " + std::to_string(document.loaded)).c_str()), document(document) {}
  // The cups test searches the printed PDF for exactly this text, id and name, to tell which
  // proposal a job belongs to.
  void PrintPage(int, TRect&, unsigned) override {
    const std::string text = "Proposal " + std::to_string(document.loaded) + " of " + document.PeekString(allsym::ProposalName);
    GetPrintDC()->TextOut(300, 300, text);
    // The hook runs while the print job is still open, which lets a test remove the queue in the
    // middle of a print.
    if (trace.whilePrinting) trace.whilePrinting(document.loaded);
  }
  TestDocument& document;
};

// A view that does none of the real work: calculating, printing and editing only leave a record in
// the trace. The application reaches IsProposal and Print through the response table below, by
// message 1332 and command 301, so removing an entry there cuts that path.
class TestView : public IPropView {
 public:
  TestView(TestDocument& document, GViewSymbols symbols)
      : IPropView(&document, document.GetSession()->GetProposals(), symbols, 0), document(document) {}
  // The check on loaded keeps a question about -1 from matching a new document, whose loaded is
  // still -1.
  LRESULT IsProposal(WPARAM, LPARAM wanted) { return document.loaded >= 0 && wanted == document.loaded; }
  // Appends one entry to each of four lists, so index k in all of them describes the same
  // calculation. The tests compare these lists position by position.
  void CMCalculate() override {
    trace.calculated.push_back(document.loaded);
    trace.promptAtCalculation.push_back(m_bCalcPrompt);
    trace.calculatingFlag.push_back(document.PeekInt(allsym::UnattendedMode));
    char caption[256] = "";
    // The caption has to be read here, during the calculation, because the batch puts the usual
    // title back before it returns.
    GetWindowTextA(desktop->GetMainWindow()->GetHandle(), caption, sizeof caption);
    trace.captions.push_back(caption);
  }
  // Records the proposal before deciding the outcome, so an aborted print still appears in
  // printed. With abortAfterPrints at 2, the second call finds two entries and sets
  // printingAborted.
  void Print() {
    trace.printed.push_back(document.loaded);
    if (static_cast<int>(trace.printed.size()) == trace.abortAfterPrints) printingAborted = true;
    if (trace.printOnTheAppsPrinter) {
      ProposalPrintout printout(document);
      // Replaces whatever the line above the printer branch decided: on the application's printer,
      // only a failed Print counts as aborted.
      printingAborted = !desktop->GetPrinterA()->Print(this, printout, false);
    }
  }
  void BuildReport(bool) override {}
  bool CanClose() override { return true; }
  // The comma counts the call and then answers IDCANCEL, so the editor ends at once without
  // showing a dialog. The other two editors work the same way.
  int ExecAdvancedDialog() override { return ++trace.advanced, IDCANCEL; }
  int ExecWizardDialog() override { return ++trace.wizard, IDCANCEL; }
  int ExecExpressDialog() override { return ++trace.express, IDCANCEL; }
  TestDocument& document;
  DECLARE_RESPONSE_TABLE(TestView);
};
DEFINE_RESPONSE_TABLE1(TestView, IPropView)
  EV_MESSAGE(1332, IsProposal),
  EV_COMMAND(301, Print),
END_RESPONSE_TABLE;

// One entry serves all four product lines in SetUp, so differences between their files come from
// the application and not from the view. The cast to TestDocument holds because makeDocument
// creates nothing else. writeResults writes no file and only notes the id.
GProductLineEntry TestLine() {
  GProductLineEntry entry;
  entry.makeDocument = [](GSession* s) -> GDocument* { return new TestDocument(s); };
  entry.makeView = [](TFrameWindow&, GDocument& d, int, bool) -> DReportFrame* {
    GViewSymbols symbols;
    symbols.mode = ulsym::FormOfTheProposal;
    return new TestView(static_cast<TestDocument&>(d), symbols);
  };
  entry.writeResults = [](GDocument& d) { trace.results.push_back(static_cast<TestDocument&>(d).loaded); };
  return entry;
}

// Gives each test its own installation folder, databases and running desktop, with TestLine
// standing in for the product lines. A test stores proposals, runs a command on the application,
// and then compares the trace with the files and windows that result.
class Commands : public ::testing::Test {
 protected:
  // The order matters: the trace is emptied first, the environment, databases and symbols come
  // before the application, and desktop is set before any test view can calculate or print.
  void SetUp() override {
    trace = Trace{};
    CAppConfig::Init("");
    SetupEnvironment();
    LoadDatabases();
    LoadTestDictionary(inst.root);
    SetIllusdeskCommandLine("");
    app = std::make_unique<GApplication>();
    app->InitInstance();
    desktop = app.get();
    TakeStartupCommand(app->GetMainWindow()->GetHandle());
    // Handles what start-up left in the queue before the test's product lines are registered, so
    // it cannot mix with the messages a test causes.
    app->PumpWaitingMessages();
    for (GProductLine line : {GProductLine::UniversalLife, GProductLine::Life, GProductLine::Annuity,
                              GProductLine::RetirementIncomeFund})
      RegisterProductLine(line, TestLine());
    // Drops boxes shown during start-up; after this, Texts() holds only what the test itself
    // brings up.
    pln::HeadlessBoxes().Clear();
    // The report templates the life QA file and the exports expand.
    CDataFileWriter writer;
    // ~QT1196 expands to the proposal's name and the bar ends the line, so a proposal called Life
    // One gives "Life Life One" and a newline. In the export template ~QT1195 adds the text from
    // trace.extra.
    writer.AddText("LFQAS.RPT", "Life ~QT1196|");
    writer.AddText("EXPORT.RPT", "~QT1196;~QT1195|");
    writer.AddText("EXPORTNH.RPT", "NH ~QT1196|");
    ASSERT_TRUE(writer.Write(inst.root + "/reports.dat"));
    // The fixture owns the cache and the global instance only points to it. If an assertion above
    // ends SetUp early, cache stays null and the delete in TearDown does nothing.
    CReportCache::SetInstance(cache = new CReportCache(inst.root + "/reports.dat"));
  }
  void TearDown() override {
    // Checked before clearing: a leftover answer means an expected dialog never came up, and if it
    // stayed it would answer a dialog of the next test.
    EXPECT_EQ(pln::win::ScriptedDialogsLeft(), 0u) << "answers scripted for dialogs that never showed";
    pln::win::ClearScriptedDialogs();
    for (GProductLine line : {GProductLine::UniversalLife, GProductLine::Life, GProductLine::Annuity,
                              GProductLine::RetirementIncomeFund})
      UnregisterProductLine(line);
    // The application and its views go first, while the report cache still exists. The global
    // instance is then reset before the cache is deleted, so it never points to freed memory.
    app.reset();
    CReportCache::SetInstance(nullptr);
    delete cache;
  }
  // Creates and writes a proposal and returns its id. The product line is decided by type: the
  // tests use 4 for universal life, 6 for life, 9 for annuity and 13 for an income fund. EXPECT is
  // used because ASSERT cannot be used in a function that returns a value.
  long Store(int type, const std::string& name) {
    GSession* session = app->GetSession();
    GProposalRec rec("ULPROP", "ULPERSON", nullptr);
    EXPECT_NE(session->NewProposal(&rec, session->GetProposals()), 0);
    rec.PokeString(allsym::ProposalName, name.c_str());
    rec.PokeInt(allsym::ProductType, type);
    EXPECT_NE(session->WriteProposal(&rec, session->GetProposals(), GSession::LineUL), 0);
    return rec.GetId();
  }
  std::vector<std::string> Texts() {
    std::vector<std::string> t;
    for (auto& b : pln::HeadlessBoxes().Shown()) t.push_back(b.text);
    return t;
  }
  // Counts the child windows of the MDI client by walking its siblings. A test that expects views
  // to have closed pumps the waiting messages first.
  size_t Views() {
    auto* frame = dynamic_cast<TDecoratedMDIFrame*>(app->GetMainWindow());
    size_t n = 0;
    for (HWND c = ::GetWindow(frame->GetMDIClient()->GetHandle(), GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) ++n;
    return n;
  }

  // Declared before app, so the folder on disk is destroyed after the application that uses it.
  Installation inst;
  std::unique_ptr<GApplication> app;
  CReportCache* cache = nullptr;
};

// The heading, then per year every column's value and a tab: whole units rounded up from a half, the rates
// as they are; a year past a vector's values leaves the field empty.
TEST_F(Commands, UniversalLifeQualityFileByteForByte) {
  // Slashes, backslashes and dots in the name check that it is turned into a plain file name and
  // not followed as a path.
  const long id = Store(4, "Julie/../..\\Tremblay");
  trace.years[id] = {0, 3};  // 6590 empty: the count is 5333's
  // Columns with no vector here must come out empty. Premiums tests the rounding around a half:
  // 2.4999999 gives 2, 2.5 gives 3, and -1.5 gives -1, as halves go upwards and not away from
  // zero.
  trace.vectors[id] = {{ulsym::RetirementVector, {1, 2, 3}},
                       {ulsym::Premiums, {2.4999999, 2.5, -1.5}},
                       {5330, {10.4999, 7}},  // two values for three years
                       {6241, {4.12345, 0.5, 10}},
                       {6563, {0.1234, 12.5, -3.333}},
                       {6906, {1, 2, 3}}};
  // The second argument chooses the kind of batch: true writes quality-assurance files, false
  // prints.
  app->BatchOutput({id}, true);
  ASSERT_EQ(trace.calculated, std::vector<long>{id});
  const std::string file = "data/qa/" + GSession::PlainFileName("Julie/../..\\Tremblay") + ".qas";
  ASSERT_TRUE(inst.Exists(file)) << file;
  std::string expected;
  // The heading has tabs between names and none at the end, while each yearly row below ends every
  // field with a tab, including the last.
  for (auto& [name, symbol] : kColumns) expected += std::string(expected.empty() ? "" : "\t") + name;
  expected += "\n";
  // Looked up by symbol, not by column, so a symbol that kColumns repeats shows the same value in
  // each of its columns. 6241 has three decimals and 6563 two.
  const std::map<int, std::vector<std::string>> shown = {{ulsym::RetirementVector, {"1.00", "2.00", "3.00"}},
                                                         {ulsym::Premiums, {"2.00", "3.00", "-1.00"}},
                                                         {5330, {"10.00", "7.00", ""}},
                                                         {6241, {"4.123", "0.500", "10.000"}},
                                                         {6563, {"0.12", "12.50", "-3.33"}},
                                                         {6906, {"1.00", "2.00", "3.00"}}};
  for (int year = 0; year < 3; ++year) {
    for (auto& [name, symbol] : kColumns) {
      auto found = shown.find(symbol);
      expected += (found == shown.end() ? std::string() : found->second[year]) + "\t";
    }
    expected += "\n";
  }
  EXPECT_EQ(inst.Read(file), expected);

  // 6590 counts the years when it is set; nothing was written outside the QA folder.
  trace.years[id] = {1, 3};
  app->BatchOutput({id}, true);
  std::istringstream lines(inst.Read(file));
  int count = 0;
  for (std::string line; std::getline(lines, line);) ++count;
  // The heading and one year. The first run left a heading and three years, so this also shows
  // that the file is replaced and not appended to.
  EXPECT_EQ(count, 2);
  // Both runs used the same file name, so the folder holds a single entry.
  EXPECT_EQ(std::distance(fs::directory_iterator(inst.root + "/data/qa"), fs::directory_iterator()), 1);
  EXPECT_TRUE(Texts().empty()) << ::testing::PrintToString(Texts());
}

// Annuity: the document writes its own results; life: the template's text; an income fund: nothing. Each is
// calculated with no question and the calculation flag set; the caption tells the position.
TEST_F(Commands, QualityFilesByProductLine) {
  const long annuity = Store(9, "Annuity"), life = Store(6, "Life One"), fund = Store(13, "Fund");
  app->BatchOutput({annuity, life, fund}, true);
  EXPECT_EQ(trace.calculated, (std::vector<long>{annuity, life, fund}));
  // A quality batch must not stop for a question; the print batch in a later test expects true
  // here.
  EXPECT_EQ(trace.promptAtCalculation, (std::vector<bool>{false, false, false}));
  EXPECT_EQ(trace.calculatingFlag, (std::vector<int>{1, 1, 1}));
  // Only the annuity goes through writeResults. As TestLine's version writes no file, the life
  // proposal's file is the only one in the folder.
  EXPECT_EQ(trace.results, std::vector<long>{annuity});
  EXPECT_EQ(inst.Read("data/qa/Life One.qas"), "Life Life One\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(inst.root + "/data/qa"), fs::directory_iterator()), 1);
  EXPECT_EQ(trace.captions, (std::vector<std::string>{"1 of 3 (Annuity)", "2 of 3 (Life One)", "3 of 3 (Fund)"}));
  EXPECT_EQ(std::string(app->GetMainWindow()->GetCaption()), "Plenora - Fall 2014");
  EXPECT_EQ(app->GetControlDocument()->PeekInt(allsym::BatchRunning), 0);
  app->PumpWaitingMessages();
  EXPECT_EQ(Views(), 0u);  // the batch's own views are closed
}

// "/RunBatch<name>": the proposals of that name, without regard to case, written as quality-assurance files;
// "/OpenProposal<>": every proposal opened and calculated.
TEST_F(Commands, TheCommandLinesBatchModes) {
  const long a = Store(4, "Smith"), b = Store(4, "Jones"), c = Store(4, "SMITH");
  app->RunBatchAtStartup(GCommandLine::Parse("/RunBatch<smith>"));
  EXPECT_EQ(trace.calculated, (std::vector<long>{a, c}));
  EXPECT_TRUE(inst.Exists("data/qa/Smith.qas"));
  EXPECT_FALSE(inst.Exists("data/qa/Jones.qas"));
  // Clears the first command's records so that the next list holds only what /OpenProposal
  // calculated.
  trace = Trace{};
  app->RunBatchAtStartup(GCommandLine::Parse("/OpenProposal<>"));
  EXPECT_EQ(trace.calculated, (std::vector<long>{a, b, c}));
  // Unlike the batch run, this command leaves its views open, one for each stored proposal.
  EXPECT_EQ(Views(), 3u);
}

TEST_F(Commands, AnOpenViewIsUsedAndLeftOpenAndAnAbortedPrintEndsTheBatch) {
  const long first = Store(4, "First"), second = Store(4, "Second"), third = Store(4, "Third");
  // Opened this way the proposal is not calculated: the list checked below starts with first and
  // holds second only once, from the batch.
  ASSERT_TRUE(app->OpenProposal(second, true, false, false));
  TWindow* open = app->FindProposalView(second);
  ASSERT_NE(open, nullptr);
  app->BatchOutput({first, second, third}, false);
  EXPECT_EQ(trace.printed, (std::vector<long>{first, second, third}));
  // Opened to print, a proposal is calculated as it opens and once more by the batch.
  EXPECT_EQ(trace.calculated, (std::vector<long>{first, first, second, third, third}));
  EXPECT_EQ(trace.promptAtCalculation, std::vector<bool>(5, true));
  app->PumpWaitingMessages();
  EXPECT_EQ(app->FindProposalView(second), open);
  // Only the view opened before the batch is left; those the batch opened for first and third are
  // closed.
  EXPECT_EQ(Views(), 1u);

  // The second print is aborted: the third proposal is not opened, the aborted view stays.
  trace = Trace{};
  trace.abortAfterPrints = 2;
  app->BatchOutput({second, first, third}, false);
  EXPECT_EQ(trace.printed, (std::vector<long>{second, first}));
  // second still has its view and is calculated once. first is opened by the batch and so
  // calculated twice before its print is aborted.
  EXPECT_EQ(trace.calculated, (std::vector<long>{second, first, first}));
  app->PumpWaitingMessages();
  EXPECT_NE(app->FindProposalView(first), nullptr);
  EXPECT_EQ(app->FindProposalView(third), nullptr);
}

TEST_F(Commands, ExportNamesStayInTheFolderAndTakeANumberWhenTaken) {
  const std::string folder = inst.root + "/backup/";
  inst.Touch("backup/Smith.txt");
  // The given path supplies the folder and the extension, and the proposal's name replaces Export.
  // Smith.txt exists, so the first free number is 1; once Smith(1).txt exists too, it is 2.
  EXPECT_EQ(GApplication::ExportPath(folder + "Export.txt", "Smith"), folder + "Smith(1).txt");
  inst.Touch("backup/Smith(1).txt");
  EXPECT_EQ(GApplication::ExportPath(folder + "Export.txt", "Smith"), folder + "Smith(2).txt");
  for (const char* name : {"..\\..\\evil", "C:\\Windows\\evil", "../../evil", "a\x01/b", "Smith, Jones"}) {
    const std::string path = GApplication::ExportPath(folder + "Export.txt", name);
    // The folder string ends in a separator, so its parent_path is the folder itself without that
    // separator, which is what the parent of a file directly inside it must equal.
    EXPECT_EQ(fs::path(path).parent_path(), fs::path(folder).parent_path()) << name;
    EXPECT_EQ(fs::path(path).extension(), ".txt") << name;
    EXPECT_EQ(path.find(".."), std::string::npos) << name;
  }
}

// Two proposals of one name, a name with a drive and "..\", a name with commas: each written inside the export
// folder and each handed to the opener whole; macro text in the data is written as text; an annuity writes
// nothing.
TEST_F(Commands, ExportWritesAndOpensEachFileInsideTheFolder) {
  const std::string opened = inst.root + "/opened.txt";
  // printf repeats its format for each argument, so the script writes one line per argument. A
  // path split at a comma or a space would show up as extra lines.
  inst.Write("opener.sh", "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + opened + "'\n");
  ::chmod((inst.root + "/opener.sh").c_str(), 0755);
  inst.Write("windows/win.ini", "[Plenora Opener]\nProgram=" + inst.root + "/opener.sh\n");
  // Types 4, 5 and 15 each write an export file, while the annuity writes none, so five proposals
  // give four files.
  const long a = Store(4, "Smith"), b = Store(4, "Smith"), c = Store(15, "C:\\..\\..\\x"), d = Store(5, "Smith, Jones"),
             annuity = Store(9, "Annuity");
  // Looks like a template macro but is data. It must reach the file unexpanded, as
  // "Smith;~QT1197".
  trace.extra[a] = "~QT1197";
  GControlDocument* control = app->GetControlDocument();
  control->PokeString(allsym::ExportFile, (inst.root + "/backup/Export.txt").c_str());
  control->PokeInt(allsym::ExportTemplate, 1);
  control->PokeInt(allsym::OpenExportedFiles, 1);
  app->ExportProposals({a, b, c, d, annuity});
  const std::vector<std::string>& files = app->GetExportedFiles();
  ASSERT_EQ(files.size(), 4u);
  const std::string folder = inst.root + "/backup/";
  EXPECT_EQ(files[0], folder + "Smith.txt");
  EXPECT_EQ(files[1], folder + "Smith(1).txt");
  EXPECT_EQ(fs::path(files[2]).parent_path(), fs::path(folder).parent_path());
  EXPECT_EQ(files[3], folder + "Smith, Jones.txt");
  EXPECT_EQ(inst.Read("backup/Smith.txt"), "Smith;~QT1197\n");
  EXPECT_EQ(inst.Read("backup/Smith, Jones.txt"), "Smith, Jones;\n");
  EXPECT_EQ(trace.calculated.size(), 5u);  // the annuity too: opened, calculated, closed
  app->PumpWaitingMessages();
  EXPECT_EQ(Views(), 0u);
  // The opener got each path as one argument.
  std::string got;
  // The opener runs as separate processes, so the test polls for up to 200 times 10 ms, about two
  // seconds, until four lines have arrived.
  for (int i = 0; i < 200; ++i) {
    got = inst.Read("opened.txt");
    if (std::count(got.begin(), got.end(), '\n') == 4) break;
    usleep(10000);
  }
  std::vector<std::string> lines;
  std::istringstream in(got);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // The processes may finish in any order, so both lists are sorted before they are compared.
  std::sort(lines.begin(), lines.end());
  std::vector<std::string> want = files;
  std::sort(want.begin(), want.end());
  EXPECT_EQ(lines, want);

  // Without the preference nothing is opened; the other template when 30048 is clear.
  control->PokeInt(allsym::OpenExportedFiles, 0);
  control->PokeInt(allsym::ExportTemplate, 0);
  ::unlink(opened.c_str());
  app->ExportProposals({a});
  ASSERT_EQ(app->GetExportedFiles().size(), 1u);
  // Smith.txt and Smith(1).txt are still there from the first export, so the next free number is
  // 2.
  EXPECT_EQ(app->GetExportedFiles()[0], folder + "Smith(2).txt");
  EXPECT_EQ(inst.Read("backup/Smith(2).txt"), "NH Smith\n");
  // Gives an opener started by mistake time to write its file, which was removed before this
  // export, so that the check for its absence means something.
  usleep(50000);
  EXPECT_FALSE(inst.Exists("opened.txt"));
}

// The menu command: the export names are offered, the chosen proposals exported, the choice cleared and the
// current folder kept.
TEST_F(Commands, TheExportCommandRunsOverTheChosenProposals) {
  const long a = Store(4, "Anne"), b = Store(6, "Bruno");
  GControlDocument* control = app->GetControlDocument();
  control->PokeInt(allsym::ExportTemplate, 1);
  const fs::path here = fs::current_path();
  std::string offered;
  LRESULT templates = 0, chosen = -1;
  char shown[128] = "";
  // The script must be in place before the command is sent, because SendMessage does not return
  // until the dialog has ended. That also keeps the captured locals alive while the script runs.
  pln::win::ScriptDialog([&](HWND dialog) {
    offered = app->GetControlDocument()->PeekString(allsym::ExportFile);
    // The export templates of the setting's set, the one set chosen.
    templates = SendDlgItemMessageA(dialog, allsym::ExportTemplate, CB_GETCOUNT, 0, 0);
    chosen = SendDlgItemMessageA(dialog, allsym::ExportTemplate, CB_GETCURSEL, 0, 0);
    GetDlgItemTextA(dialog, allsym::ExportTemplate, shown, sizeof shown);
    // Chooses both stored proposals; the two calculations checked below depend on it.
    SendMessageA(dialog, WM_COMMAND, 1152, 0);  // Select All
    SendMessageA(dialog, WM_COMMAND, IDOK, 0);
  });
  app->GetMainWindow()->SendMessage(WM_COMMAND, 3584, 0);
  EXPECT_EQ(offered, app->GetSession()->GetExportFileName());
  EXPECT_EQ(templates, 2);
  // Follows from ExportTemplate having been set to 1 above: the setting is used as the index of
  // the entry shown.
  EXPECT_EQ(chosen, 1);
  EXPECT_STREQ(shown, "With headings");
  EXPECT_EQ(control->PeekInt(allsym::ExportTemplate), 1);
  EXPECT_EQ(control->PeekString(allsym::ExportFolder), app->GetSession()->GetExportFileNameDirectory());
  EXPECT_EQ(control->PeekString(allsym::ExportFolder), inst.root + "/backup/");  // the folder as configured, one separator
  ASSERT_EQ(app->GetExportedFiles().size(), 2u);
  EXPECT_EQ(trace.calculated, (std::vector<long>{a, b}));
  EXPECT_EQ(inst.Read("backup/Anne.txt"), "Anne;\n");
  EXPECT_EQ(inst.Read("backup/Bruno.txt"), "Bruno;\n");
  EXPECT_TRUE(GTool::ReadIdList(*control, allsym::ChosenProposals).empty());
  EXPECT_EQ(fs::current_path(), here);
}

// A new proposal from the dialog's "New Proposal" (1058) starts in the express form (2), which the view opens
// in its express editor; the comprehensive form (3) comes from 1056, the wizard (1) from 1060.
TEST_F(Commands, TheNewProposalsFormIsTheOneItsViewOpens) {
  GControlDocument* control = app->GetControlDocument();
  control->PokeInt(allsym::ProductTypeOfANewProposal, 4);
  // Each case sets the three flags and names the form and the editor counter expected. The last
  // case sets all three: the new-proposal flag wins and gives form 2.
  struct Case {
    int newProposal, wizard, comprehensive, form;
    int Trace::*editor;
  } cases[] = {{1, 0, 0, 2, &Trace::express}, {0, 0, 1, 3, &Trace::advanced}, {0, 1, 0, 1, &Trace::wizard},
               {1, 1, 1, 2, &Trace::express}};
  for (const Case& c : cases) {
    trace = Trace{};
    control->PokeInt(allsym::NewProposal, c.newProposal);
    control->PokeInt(allsym::WizardMode, c.wizard);
    control->PokeInt(allsym::AdvancedMode, c.comprehensive);
    app->NewProposal();
    auto* frame = dynamic_cast<TDecoratedMDIFrame*>(app->GetMainWindow());
    // Takes the client's first child, which is the new view only because each pass closes its own
    // view before the next one starts.
    auto* view = dynamic_cast<TestView*>(TWindow::GetWindowPtr(::GetWindow(frame->GetMDIClient()->GetHandle(), GW_CHILD)));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->document.PeekInt(ulsym::FormOfTheProposal), c.form);
    app->PumpWaitingMessages();  // the posted edit command
    EXPECT_EQ(trace.*c.editor, 1) << c.form;
    // With the line above, this shows that the expected editor ran once and neither of the others
    // ran.
    EXPECT_EQ(trace.express + trace.advanced + trace.wizard, 1);
    // Closes the view and lets the close finish, so the next pass finds only its own view.
    view->SendMessage(WM_CLOSE);
    app->PumpWaitingMessages();
  }
}

}  // namespace

namespace {

// The print command and the batch print on a queue of a CUPS scheduler of the test's own: a job per proposal, in
// order; a queue removed while a proposal prints ends the batch with the failed print's box, and every proposal
// is still there.
TEST_F(Commands, PrintAndBatchPrintOnCupsGiveAJobPerProposalInOrderAndARemovedQueueLosesNone) {
  pln::test::CupsServer& server = pln::test::CupsServer::Shared();
  ASSERT_TRUE(server.Running()) << server.Error();
  ASSERT_TRUE(server.Reset()) << server.Log();
  pln::print::InstallQtPrinting();
  // Its destructor switches back to headless printing when the test function ends, also when a
  // failed ASSERT leaves it early, so later tests do not print on the real queue.
  struct Headless {
    ~Headless() { pln::print::UseHeadlessPrinting(); }
  } headless;
  app->GetPrinterA()->SetDevice(pln::test::CupsServer::kPdfQueue);
  const long first = Store(4, "First"), second = Store(4, "Second"), third = Store(4, "Third");
  trace.printOnTheAppsPrinter = true;
  // Jobs are counted from this number on, so the test does not depend on the shared server
  // starting with no completed jobs.
  const size_t before = server.CompletedJobs("PlnPdf").size();
  // The print command of the desktop's menu on the open proposal, then the batch.
  ASSERT_TRUE(app->OpenProposal(third, true, false, false));
  app->PumpWaitingMessages();
  ::SendMessageA(app->GetMainWindow()->GetHandle(), WM_COMMAND, 301, 0);
  EXPECT_EQ(trace.printed, (std::vector<long>{third}));
  app->BatchOutput({second, first, third}, false);
  EXPECT_EQ(trace.printed, (std::vector<long>{third, second, first, third}));
  EXPECT_TRUE(Texts().empty()) << ::testing::PrintToString(Texts());
  // The scheduler works through the jobs after Print has returned, so the completed list is read
  // only once it is idle.
  ASSERT_TRUE(server.WaitIdle()) << server.Log();
  std::vector<int> jobs = server.CompletedJobs("PlnPdf");
  // One job from the menu command and three from the batch.
  ASSERT_EQ(jobs.size(), before + 4) << server.Log();
  const std::vector<std::string> names = {"Third", "Second", "First", "Third"};
  // Runs parallel to names, in the order of printing; third comes first and last because it was
  // printed by the command and again by the batch.
  const std::vector<long> ids = {third, second, first, third};
  for (size_t k = 0; k < 4; ++k) {
    std::string text;
    // The final "-" sends the text to standard output. If the tool cannot be started, text stays
    // empty and the check below fails.
    if (FILE* p = popen(("pdftotext '" + server.JobDocument(jobs[before + k]) + "' - 2>/dev/null").c_str(), "r")) {
      char buf[1 << 12];
      for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) text.append(buf, n);
      pclose(p);
    }
    EXPECT_NE(text.find("Proposal " + std::to_string(ids[k]) + " of " + names[k]), std::string::npos) << text;
  }

  // The queue goes away as the second proposal prints: the batch stops there with the box.
  trace = Trace{};
  trace.printOnTheAppsPrinter = true;
  // Removing the queue while first is being drawn makes its Print fail, so the view sets
  // printingAborted and third is never reached.
  trace.whilePrinting = [&](long id) {
    if (id == first) {
      EXPECT_EQ(server.Run("lpadmin -x PlnPdf"), 0);
    }
  };
  pln::HeadlessBoxes().Clear();
  app->BatchOutput({second, first, third}, false);
  EXPECT_EQ(trace.printed, (std::vector<long>{second, first}));
  ASSERT_EQ(Texts().size(), 1u) << ::testing::PrintToString(Texts());
  EXPECT_EQ(pln::HeadlessBoxes().Shown()[0].caption, "Print Error");
  EXPECT_NE(Texts()[0].find("was not printed on PlnPdf"), std::string::npos) << Texts()[0];
  app->PumpWaitingMessages();
  GSession* session = app->GetSession();
  // Starts at 1 because ids[0] is third again; entries 1 to 3 cover each of the three proposals
  // once.
  for (size_t k = 1; k < 4; ++k) {
    ASSERT_TRUE(session->GetProposals()->Goto(ids[k]));
    EXPECT_EQ(session->GetProposals()->PeekString(allsym::ProposalName), names[k]);
  }
  // The hook captures locals of this test by reference while trace is global, so it is dropped
  // before they go out of scope.
  trace.whilePrinting = nullptr;
  // The server is shared, so it is reset here rather than left with its queue removed.
  EXPECT_TRUE(server.Reset());
}

}  // namespace
