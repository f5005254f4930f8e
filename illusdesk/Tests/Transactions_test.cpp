// The annuity transactions of another program: what a request document reads as, what a request sets in the
// proposal, a run of requests answered in the response, an edit left open, and the files that are refused.
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <gtest/gtest.h>

#include "ANDOCUM.h"
#include "Clock.h"
#include "AppConfig.h"
#include "GANView.h"
#include "GApplication.h"
#include "Installation.h"
#include "ProductTypes.h"
#include "ReportCache.h"
#include "StartupChecks.h"
#include "VuvedezaviduRun.h"
#include "VuvedezaviduTx.h"
#include "allsym.h"
#include "ansym.h"
#include "antc.h"
#include "sharedforms/GSession.h"
#include "win32/msgbox.h"

namespace {

const std::string kRunTwo = ReadFile(PLN_SAMPLE "/src/transactions/RUNTWO.xml");

// The sample's first request with one element's text replaced.
std::string WithText(std::string xml, const std::string& element, const std::string& text) {
  const std::string open = "<" + element + ">";
  const size_t at = xml.find(open);
  if (at == std::string::npos) return xml;
  const size_t end = xml.find("</" + element + ">", at);
  return xml.replace(at + open.size(), end - at - open.size(), text);
}

IXMLDOMDocument2Ptr Parse(const std::string& xml) {
  IXMLDOMDocument2Ptr doc;
  EXPECT_EQ(doc.CreateInstance("Msxml2.DOMDocument.3.0"), S_OK);
  VARIANT_BOOL ok = VARIANT_FALSE;
  doc->loadXML(xml.c_str(), &ok);
  return doc;
}

TEST(TransactionRead, TheSampleReadsWhole) {
  CVuvedezaviduData data;
  ASSERT_TRUE(data.load(*Parse(kRunTwo))) << data.failure();
  EXPECT_FALSE(data.edit);
  EXPECT_EQ(data.prime.lastName, "Tremblay");
  EXPECT_FALSE(data.prime.sexFlag);
  EXPECT_EQ(data.prime.birth.year, 1961);
  EXPECT_EQ(data.prime.birth.month, 6);
  EXPECT_EQ(data.sourceOfFunds, antc::ANSOURCES::Rpp);
  ASSERT_EQ(data.requests.size(), 2u);
  EXPECT_EQ(data.requests[0]->GuarPer[0], 120);
  EXPECT_EQ(data.requests[0]->GuarPer[1], -1);
  EXPECT_EQ(data.requests[1]->Name, "Tremblay no premium");
  EXPECT_FALSE(data.errors);
}

TEST(TransactionRead, ValuesMapAsTheCallerMeansThem) {
  const struct {
    const char* element;
    const char* text;
    int CVuvedezaviduData::*header;
    int expected;
  } headers[] = {{"SourceFunds", "2", &CVuvedezaviduData::sourceOfFunds, 3},
                 {"ProvReg", "10", &CVuvedezaviduData::provinceOfRegistration, 10}};
  for (const auto& c : headers) {
    CVuvedezaviduData data;
    ASSERT_TRUE(data.load(*Parse(WithText(kRunTwo, c.element, c.text)))) << data.failure();
    EXPECT_EQ(data.*c.header, c.expected) << c.element;
  }
  const struct {
    const char* oas;
    const char* cqpp;
    int code;
  } integration[] = {{"true", "false", 1}, {"false", "true", 2}, {"true", "true", 3}, {"True", "false", 8}};
  for (const auto& c : integration) {
    CVuvedezaviduData data;
    ASSERT_TRUE(data.load(*Parse(WithText(WithText(kRunTwo, "IntegrationOAS", c.oas), "IntegrationCQPP", c.cqpp))));
    EXPECT_EQ(data.requests[0]->integration, c.code) << c.oas << c.cqpp;
  }
  for (const auto& [sex, flag] : {std::pair{"0", true}, {"1", false}, {"M", false}}) {
    CVuvedezaviduData data;
    ASSERT_TRUE(data.load(*Parse(WithText(kRunTwo, "Sex", sex))));
    EXPECT_EQ(data.prime.sexFlag, flag) << sex;
  }
  CVuvedezaviduData data;
  ASSERT_TRUE(data.load(*Parse(WithText(kRunTwo, "PremiumPaymentDate", "2010-3-7"))));
  EXPECT_EQ(data.requests[0]->PremiumPaymentDate.Julian(), DateToJulian(7, 3, 2010));
}

// A value that does not read: in a request the request is kept with the reason; in the client or the plan the
// reading stops and the transaction is in error.
TEST(TransactionRead, ValuesOutOfTheirRangeAreRefused) {
  const struct {
    const char* element;
    const char* text;
  } requestCases[] = {{"AnnuityType", "9"},        {"AnnuityType", "1x"},         {"Frequency", "0"},
                      {"GuarPer1", "-2"},          {"GuarPer1", "99999999999"},  {"PremiumAmount", "1e400"},
                      {"PremiumAmount", "-5"},     {"PremiumAmount", "nan"},     {"JointReduction", "101"},
                      {"AnnuityCommencementDate", "2026-2-30"}, {"PremiumPaymentDate", "2026-13-1"},
                      {"PremiumPaymentDate", "16/03/2026"},     {"IncreaseType", ""}};
  for (const auto& c : requestCases) {
    SCOPED_TRACE(std::string(c.element) + "=" + c.text);
    CVuvedezaviduData data;
    EXPECT_TRUE(data.load(*Parse(WithText(kRunTwo, c.element, c.text))));
    ASSERT_EQ(data.requests.size(), 2u);
    EXPECT_NE(data.requests[0]->invalid.find(c.element), std::string::npos) << data.requests[0]->invalid;
    EXPECT_TRUE(data.requests[1]->invalid.empty());
  }
  for (const auto& c : {std::pair{"SourceFunds", "9"}, {"ProvReg", "0"}, {"DOB", "1961-02-29"}, {"PolicyNo", "-1"}}) {
    SCOPED_TRACE(c.first);
    CVuvedezaviduData data;
    EXPECT_FALSE(data.load(*Parse(WithText(kRunTwo, c.first, c.second))));
    EXPECT_TRUE(data.errors);
    EXPECT_NE(data.failure().find(c.first), std::string::npos) << data.failure();
    EXPECT_TRUE(data.requests.empty());
  }
}

// The two types read as a run and an edit; any other text (one of another case, spacing or nothing) is refused
// with the type named, and no request is taken.
TEST(TransactionRead, OnlyTheRunAndEditTypesRead) {
  const struct {
    std::string type;
    bool reads, edit;
  } cases[] = {{"RunVuvedezavidus", true, false}, {"EditVuvedezavidu", true, true},
               {"DeleteVuvedezavidus", false, false}, {"runvuvedezavidus", false, false},
               {"Run Vuvedezavidus", false, false},  {"", false, false},
               {std::string(300, 'x'), false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    CVuvedezaviduData data;
    EXPECT_EQ(data.load(*Parse(WithText(kRunTwo, "TransactionType", c.type))), c.reads) << data.failure();
    EXPECT_EQ(data.edit, c.edit);
    if (c.reads) continue;
    EXPECT_TRUE(data.errors);
    EXPECT_NE(data.failure().find("transaction type \"" + c.type.substr(0, 40)), std::string::npos) << data.failure();
    EXPECT_LT(data.failure().size(), 200u) << "the type is named by its first characters";
    EXPECT_TRUE(data.requests.empty());
  }
}

TEST(TransactionRead, AMissingNodeStopsTheReading) {
  std::string xml = kRunTwo;
  const size_t at = xml.find("<ProvReg>");
  xml.erase(at, xml.find("</ProvReg>") + 10 - at);
  CVuvedezaviduData data;
  EXPECT_FALSE(data.load(*Parse(xml)));
  EXPECT_NE(data.failure().find("ProvReg"), std::string::npos);
  EXPECT_EQ(data.prime.lastName, "Tremblay");  // what was read before stays
  EXPECT_TRUE(data.requests.empty());
}

TEST(TransactionResponse, ElementsInOrderWithTheirAmounts) {
  IXMLDOMDocument2Ptr doc = Parse(kRunTwo);
  CVuvedezaviduData data;
  data.errors = true;
  data.responses.push_back(std::make_unique<CVuvedezaviduResponse>());
  data.responses[0]->Name = "A & B";
  data.responses[0]->SolveAmount[0] = 512.345;
  ASSERT_TRUE(WriteResponse(*doc, data));
  std::string xml;
  doc->get_xml(&xml);
  EXPECT_NE(xml.find("<Errors>true</Errors>"), std::string::npos);
  EXPECT_NE(xml.find("<VuvedezaviduResponses><VuvedezaviduResponse><Name>A &amp; B</Name><Errors/><Warnings/>"
                     "<SolveAmount1>512.35</SolveAmount1><SolveAmount2>0.00</SolveAmount2>"),
            std::string::npos)
      << xml;
  EXPECT_LT(xml.find("<IntegrationOASAmount>"), xml.find("<IntegrationCQPPAmount>"));
  // No place for the response: nothing is written.
  IXMLDOMDocument2Ptr other = Parse("<Other><Errors>false</Errors></Other>");
  EXPECT_FALSE(WriteResponse(*other, data));
}

class Transactions : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sample's requests pay their premium on this day.
    pln::SetClock(pln::LocalInstant(2026, 3, 16, 10), false);
    inst.Set("RATES", PLN_SAMPLE_BUILD "/rates/");
    CAppConfig::Init("");
    SetupEnvironment();
    LoadDatabases();
    SetIllusdeskCommandLine("");
    app = std::make_unique<GApplication>();
    app->InitInstance();
    TakeStartupCommand(app->GetMainWindow()->GetHandle());
    app->PumpWaitingMessages();
    RegisterAnnuityLine();
    pln::HeadlessBoxes().Clear();
    CReportCache::Init(CAppConfig::GetInstance()->GetAppPath(CAppConfig::RUNPATH));
  }
  void TearDown() override {
    app->PumpWaitingMessages();
    UnregisterProductLine(GProductLine::Annuity);
    app.reset();
    delete CReportCache::GetInstance();
    CReportCache::SetInstance(nullptr);
    pln::ResetClock();
  }
  std::string Response(const std::string& xml) {
    inst.Write("in.xml", xml);
    ok = app->ExecuteTx(inst.root + "/in.xml", inst.root + "/out.xml");
    app->PumpWaitingMessages();
    return inst.Read("out.xml");
  }
  // The texts of the response elements of that name, in order.
  static std::vector<std::string> Texts(const std::string& xml, const std::string& element) {
    std::vector<std::string> found;
    const std::regex pattern("<" + element + ">([^<]*)</" + element + ">|<" + element + "/>");
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), pattern); it != std::sregex_iterator(); ++it)
      found.push_back((*it)[1].str());
    return found;
  }

  Installation inst;
  std::unique_ptr<GApplication> app;
  bool ok = false;
};

TEST_F(Transactions, ARequestSetsTheProposalByTheTables) {
  GANDocument doc(nullptr, app->GetSession());
  ASSERT_TRUE(doc.CreateProposalRec(8));
  CVuvedezaviduData data;
  ASSERT_TRUE(data.load(*Parse(WithText(WithText(kRunTwo, "GuarPer1", "30"), "JointReduction", "0.5"))));
  ApplyClientData(doc, data);
  EXPECT_EQ(doc.PeekInt(ansym::PrimeSex), antc::ANSEXES::Female);
  EXPECT_EQ(doc.PeekInt(ansym::Plan), antc::ANPLANS::Group);
  ApplyRequest(doc, data, *data.requests[0]);
  const struct {
    int symbol, value;
  } ints[] = {{ansym::Guarantee1, 2},       {ansym::GuarInUse1, 1},        {ansym::GuarPeriodYears1, 2},
              {ansym::GuarPeriodMonths1, 6}, {ansym::Guarantee2, 0},        {ansym::GuarInUse2, 0},
              {ansym::GuarPeriodYears2, 0},  {ansym::GuarPeriodMonths2, 0}, {ansym::PrimeAgeYears, 64},
              {ansym::PrimeAgeMonths, 9},    {ansym::AnnuityAmtKind, antc::ANAMOUNTKINDS::SolveFor},
              {ansym::NewRed, antc::ANREDUCTIONS::PrimeAnnuitantAfterTheGuarantee}};
  for (const auto& c : ints) EXPECT_EQ(doc.PeekInt(c.symbol), c.value) << c.symbol;
  EXPECT_DOUBLE_EQ(doc.PeekDouble(ansym::PremiumAmt), 100000.0);
  EXPECT_EQ(doc.PeekString(allsym::ProposalName), "Tremblay monthly");
  // A name with folders in it names a plain file.
  CVuvedezaviduRequest evil = *data.requests[0];
  evil.Name = "../..\\x/y:z";
  ApplyRequest(doc, data, evil);
  EXPECT_EQ(doc.PeekString(allsym::ProposalName).find_first_of("/\\:"), std::string::npos)
      << doc.PeekString(allsym::ProposalName);
}

// Two requests, the second failing the proposal's rules: both answered, the first with its amounts and PDF.
TEST_F(Transactions, ARunOfTwoRequestsTheSecondFailing) {
  const std::string out = Response(kRunTwo);
  EXPECT_TRUE(ok);
  EXPECT_EQ(Texts(out, "Errors").front(), "true") << out;
  ASSERT_EQ(Texts(out, "ReportPDFFileName").size(), 2u) << out;
  const auto names = Texts(out, "Name");
  EXPECT_EQ(names[names.size() - 2], "Tremblay monthly");
  const auto errors = Texts(out, "Errors");
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_EQ(errors[1], "") << out;
  EXPECT_NE(errors[2], "") << out;
  const auto amounts = Texts(out, "SolveAmount1");
  EXPECT_GT(std::stod(amounts[0]), 0.0) << out;
  EXPECT_EQ(amounts[1], "0.00");
  const auto pdfs = Texts(out, "ReportPDFFileName");
  ASSERT_EQ(pdfs.size(), 2u);
  EXPECT_EQ(pdfs[0], inst.root + "/data/export/Tremblay monthly.pdf");
  EXPECT_GT(fs::file_size(pdfs[0]), 1000u);
  EXPECT_EQ(pdfs[1], "");
}

TEST_F(Transactions, UnreadableFilesAreAnsweredAndUnplaceableResponsesNotWritten) {
  // A document type (and its entity) is never read: the caller gets Errors "true" and why.
  std::string dtd = kRunTwo;
  dtd.replace(dtd.find("<TransactionData>"), 17,
              "<!DOCTYPE TransactionData [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><TransactionData>");
  const std::string refused = Response(dtd);
  EXPECT_TRUE(ok) << "answered in the response";
  EXPECT_EQ(Texts(refused, "Errors"), std::vector<std::string>{"true"}) << refused;
  EXPECT_NE(Texts(refused, "Message").at(0).find("does not read"), std::string::npos);
  EXPECT_EQ(refused.find("root:"), std::string::npos);
  // A missing file the same.
  std::remove((inst.root + "/out.xml").c_str());
  ok = app->ExecuteTx(inst.root + "/none.xml", inst.root + "/out.xml");
  EXPECT_TRUE(ok);
  EXPECT_NE(inst.Read("out.xml").find("<Errors>true</Errors>"), std::string::npos);
  // A request document with nowhere to put the response: nothing written, the old file left whole.
  inst.Write("out.xml", "old");
  std::string elsewhere = kRunTwo;
  elsewhere.replace(elsewhere.find("<TransactionData>"), 17, "<Other>");
  elsewhere.replace(elsewhere.find("</TransactionData>"), 18, "</Other>");
  Response(elsewhere);
  EXPECT_FALSE(ok);
  EXPECT_EQ(inst.Read("out.xml"), "old");
}

// A type neither a run nor an edit is refused in the response: nothing is calculated, no proposal opened, and the
// transaction ends well (the caller reads Errors "true" and the message).
TEST_F(Transactions, AnUnknownTransactionTypeIsRefusedInTheResponse) {
  const std::string out = Response(WithText(kRunTwo, "TransactionType", "DeleteVuvedezavidus"));
  EXPECT_TRUE(ok);
  EXPECT_EQ(Texts(out, "Errors"), std::vector<std::string>{"true"}) << out;
  ASSERT_EQ(Texts(out, "Message").size(), 1u) << out;
  EXPECT_NE(Texts(out, "Message")[0].find("DeleteVuvedezavidus"), std::string::npos);
  EXPECT_TRUE(Texts(out, "ReportPDFFileName").empty()) << out;
  auto* frame = dynamic_cast<TDecoratedMDIFrame*>(app->GetMainWindow());
  EXPECT_EQ(::GetWindow(frame->GetMDIClient()->GetHandle(), GW_CHILD), nullptr) << "no proposal was opened";
  EXPECT_FALSE(fs::exists(inst.root + "/data/export/Tremblay monthly.pdf"));
  // Given to an edit there is no response file: the refusal fails the transaction.
  inst.Write("in.xml", WithText(kRunTwo, "TransactionType", "DeleteVuvedezavidus"));
  EXPECT_FALSE(app->ExecuteTx(inst.root + "/in.xml", ""));
  EXPECT_EQ(::GetWindow(frame->GetMDIClient()->GetHandle(), GW_CHILD), nullptr);
}

TEST_F(Transactions, AnEditLeavesTheProposalInItsDialog) {
  const std::string edit = ReadFile(PLN_SAMPLE "/src/transactions/EDITONE.xml");
  inst.Write("in.xml", edit);
  ASSERT_TRUE(app->ExecuteTx(inst.root + "/in.xml", ""));
  auto* frame = dynamic_cast<TDecoratedMDIFrame*>(app->GetMainWindow());
  HWND child = ::GetWindow(frame->GetMDIClient()->GetHandle(), GW_CHILD);
  auto* view = dynamic_cast<GANView*>(TWindow::GetWindowPtr(child));
  ASSERT_NE(view, nullptr);
  GANDocument& doc = *view->GetANDocument();
  EXPECT_EQ(doc.PeekString(allsym::ProposalName), "");
  EXPECT_DOUBLE_EQ(doc.PeekDouble(ansym::PremiumAmt), 100000.0);
  // Calculate, then edit, waiting for the user.
  std::vector<WPARAM> posted;
  MSG m;
  while (PeekMessageA(&m, child, WM_COMMAND, WM_COMMAND, PM_REMOVE)) posted.push_back(m.wParam & 0xFFFF);
  EXPECT_EQ(posted, (std::vector<WPARAM>{304, 303}));
  EXPECT_FALSE(fs::exists(inst.root + "/out.xml"));
  view->m_bBuilding = true;
  doc.SetModifiedFlag(false);
  view->PostMessage(WM_CLOSE);
}

}  // namespace

namespace {

// The program itself: a request file that does not read, or of no known type, is answered and the program ends
// well; it fails only when no response can be written.
TEST(TransactionProgram, ARefusedRequestIsAnsweredAndOnlyAnUnwrittenResponseFails) {
  Installation inst;
  inst.Write("bad.xml", "<TransactionData><Errors>");
  inst.Write("unknown.xml", WithText(kRunTwo, "TransactionType", "DeleteVuvedezavidus"));
  for (const char* in : {"bad.xml", "unknown.xml"}) {
    SCOPED_TRACE(in);
    std::remove((inst.root + "/out.xml").c_str());
    const auto r = inst.Run("'/RunIllus<" + inst.root + "/" + in + "," + inst.root + "/out.xml>'");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(inst.Read("out.xml").find("<Errors>true</Errors>"), std::string::npos) << inst.Read("out.xml");
  }
  const auto r = inst.Run("'/RunIllus<" + inst.root + "/unknown.xml," + inst.root + "/none/out.xml>'");
  EXPECT_EQ(r.code, 1) << r.err;
}

}  // namespace
