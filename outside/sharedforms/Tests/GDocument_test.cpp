/*
 * Exercises documents over a real session store, together with the engine adaptor, the validators,
 * the record dump and the fund catalogue. Records are saved through one document and read back
 * through another, or through a reopened session, so that the values must come from the store. The
 * adaptor cases first point the configuration at a rates folder, because the adaptor looks there
 * for its bank. The symbol tables that some tests define themselves have to be loaded before a
 * record is built on them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Didu.h"

#include "AppConfig.h"
#include "DMemRecSet.h"
#include "win32/msgbox.h"
#include "SessionFixture.h"
#include "sharedforms/GDocument.h"
#include "sharedforms/GDump.h"
#include "sharedforms/GEngineAdaptor.h"
#include "sharedforms/GRuleSet.h"
#include "sharedforms/GTool.h"
#include "sharedforms/GValidator.h"
#include "sharedforms/XMLFile.h"

namespace {

struct Offscreen {
  // A global object, so the variable is set before main starts. The last argument 0 leaves a
  // platform already chosen in the environment alone.
  Offscreen() { setenv("QT_QPA_PLATFORM", "offscreen", 0); }
} g_offscreen;

const std::string kRates = std::string(PLN_SAMPLE_BUILD) + "/rates/";

// A universal-life document as the product lines make theirs.
class TestDocument : public GDocument {
 public:
  // The line symbol is the same line that LoadProposalRec reads with, so what this document saves
  // it can load again.
  explicit TestDocument(GSession* session) : GDocument("ULICALC", session, nullptr) { m_iLineSymbol = GSession::LineUL; }
  bool CreateProposalRec() override {
    auto* rec = new GProposalRec("ULPROP", "ULPERSON", this);
    m_pSession->NewProposal(rec, m_pSession->GetProposals());
    SetProposalRec(rec);
    return true;
  }
  bool LoadProposalRec(long id) override {
    auto* rec = new GProposalRec("ULPROP", "ULPERSON", this);
    // The stored proposal is read into a fresh record, which replaces the document's own only on
    // success. On failure it has not been handed over, so it is deleted here and the current
    // proposal stays.
    if (!m_pSession->ReadProposal(id, rec, m_pSession->GetProposals(), GSession::LineUL)) {
      delete rec;
      return false;
    }
    SetProposalRec(rec);
    return true;
  }
};

class Documents : public DataFolder {};

TEST_F(Documents, ADocumentCreatesSavesLoadsAndDeletesItsProposal) {
  auto session = Open();
  long id;
  {
    TestDocument doc(session.get());
    EXPECT_FALSE(doc.Save());  // no proposal yet
    ASSERT_TRUE(doc.CreateProposalRec());
    // The record's and the person record's fields answer the document.
    EXPECT_TRUE(doc.PokeString(1196, "Doc"));
    EXPECT_TRUE(doc.PokeString(4321, "Person"));
    EXPECT_TRUE(doc.PokeInt(1197, 4));
    ASSERT_TRUE(doc.Save());
    id = doc.GetProposalRec()->GetId();
  }
  // A second document on the same session, so the person's name below can come only from the
  // stored proposal.
  TestDocument doc(session.get());
  EXPECT_FALSE(doc.LoadProposalRec(id + 1));
  ASSERT_TRUE(doc.LoadProposalRec(id));
  EXPECT_EQ(doc.PeekString(4321), "Person");
  EXPECT_FALSE(doc.Calculate());  // no engine
  ASSERT_TRUE(doc.Delete());
  EXPECT_EQ(session->GetProposals()->GetRecordCount(), 0);
}

TEST(Stamps, GetDateIsTodayAndGetTimeTheTimeOfDay) {
  EXPECT_EQ(static_cast<LONG>(GDocument::GetDate(1)), static_cast<LONG>(TSystemJulian()));
  EXPECT_EQ(static_cast<LONG>(GDocument::GetDate(0)), static_cast<LONG>(TSystemJulian()));
  const std::string time = GDocument::GetTime(1);
  // The form is HH:MM:SS, eight characters; the ASSERT protects the indexing that follows.
  ASSERT_EQ(time.size(), 8u);
  EXPECT_EQ(time[2], ':');
  EXPECT_EQ(time[5], ':');
  EXPECT_LT(std::stoi(time.substr(0, 2)), 24);
}

TEST_F(Documents, ProducerAndClientDocuments) {
  auto session = Open();
  GClientsDocument client(session.get());
  GAgentDocument agents(session.get());
  ASSERT_TRUE(agents.CreateAgentRec());
  EXPECT_TRUE(agents.PokeString(1032, "Roy"));
  ASSERT_TRUE(agents.Save());
  const long id = agents.GetAgentRec()->GetId();
  GAgentDocument again(session.get());
  EXPECT_FALSE(again.LoadAgentRec(id + 5));
  ASSERT_TRUE(again.LoadAgentRec(id));
  EXPECT_EQ(again.PeekString(1032), "Roy");

  DRecSet* clients = session->GetClients();
  ASSERT_TRUE(clients->Append());
  clients->PokeString(29002, "Lee");
  ASSERT_TRUE(clients->Flush());
  ASSERT_TRUE(client.LoadClient(clients->GetId()));
  EXPECT_EQ(client.PeekString(29002), "Lee");
  client.PokeString(29001, "Kim");
  ASSERT_TRUE(client.Save());
  // A failed load leaves the client already loaded in place, as the next check shows.
  EXPECT_FALSE(client.LoadClient(9));
  EXPECT_EQ(client.PeekString(29001), "Kim");
  // The first session is closed before another is opened, so the client is looked up in what was
  // written to the folder.
  session.reset();
  EXPECT_EQ(Open()->DoesClientExist("Lee", "Kim", 0, TJulian::NoDate), 0);
}

TEST_F(Documents, TheAdaptorStampsTheCalculationAndMapsProvinces) {
  auto session = Open();
  Write("STAMP.CTL", "#define ULICALC\nHOUR 4253 INTEGER\nMINUTE 4254 INTEGER\nSECOND 4255 INTEGER\n"
                     "CALCDATE 4265 DATE\nCALCTIME 4281 STRING\n#end\n");
  // Has to come before the document below is constructed, because its record looks up the table by
  // name at that moment.
  LoadSymDataBase("STAMP.CTL");
  struct StampDocument : GDocument {
    using GDocument::GDocument;
    // The record is attached to the document, which is how the document's own Peek calls find the
    // stamp fields.
    DRec values{LoadSymTable("ULICALC"), this, 0};
  } doc("", session.get(), nullptr);
  // The five numbers name the fields that receive the hour, minute, second, date and time text of
  // the calculation.
  GEngineAdaptor adaptor("none.DLL", &doc, 21, "", "", 4253, 4254, 4255, 4265, 4281);
  EXPECT_TRUE(adaptor.DoPreCalcProcessing());
  const long before = GTool::GetCurrentDaySeconds();
  ASSERT_TRUE(adaptor.DoPostCalcProcessing());
  // Puts the three fields back together as seconds of the day: 13:05:09 gives 46800 + 300 + 9 =
  // 47109. Two seconds of difference are allowed for the time between the two readings.
  const long at = doc.PeekInt(4253) * 3600L + doc.PeekInt(4254) * 60L + doc.PeekInt(4255);
  EXPECT_LE(std::abs(at - before), 2);
  EXPECT_EQ(static_cast<LONG>(doc.PeekJulian(4265)), static_cast<LONG>(TSystemJulian()));
  EXPECT_EQ(doc.PeekString(4281).size(), 8u);
  // Codes 6 and 7 change places and the other listed codes from 1 to 13 stay as they are. Numbers
  // outside that range, here 0, 14 and -3, become 10.
  const std::pair<int, int> provinces[] = {{1, 1}, {5, 5}, {6, 7}, {7, 6}, {8, 8}, {10, 10}, {13, 13}, {0, 10}, {14, 10}, {-3, 10}};
  for (const auto& [province, code] : provinces) EXPECT_EQ(GEngineAdaptor::ConvertProvinceToITRes(province), code) << province;
}

// A Windows folder whose VOSK.INI names the rates folder (none when empty), and the configuration read from it.
void Configure(const std::string& windows, const std::string& rates) {
  std::filesystem::create_directories(windows);
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // when Init reads it.
  std::ofstream(windows + "/vosk.ini") << "[V34.00]\n" << (rates.empty() ? "" : "RATES=" + rates + "\n");
  // Replaces any earlier value, so a test may configure twice. The variable stays set for the
  // tests that run later in the same process.
  setenv("PLENORA_WINDIR", windows.c_str(), 1);
  CAppConfig::Init("");
}

// Without a configured rates folder no bank is opened by its plain name from the current folder: the store is
// not made, the store's error for a bank it cannot open is shown, and nothing is calculated.
TEST_F(Documents, WithoutARatesFolderNoBankIsOpenedFromTheCurrentFolder) {
  std::filesystem::copy_file(kRates + "RAREVED.KWF", File("RAREVED.KWF"));
  Configure(File("windows"), "");
  // The list of shown boxes is shared by the whole process, so it is emptied before the check and
  // again after it.
  pln::HeadlessBoxes().Clear();
  auto session = Open();
  TestDocument doc(session.get());
  GEngineAdaptor adaptor("none.DLL", &doc, 21, "", "", 0, 0, 0, 0, 0);
  EXPECT_EQ(adaptor.GetDidu(), nullptr);
  // An adaptor without a store can still be called; it answers false.
  EXPECT_FALSE(adaptor.Calculate());
  std::vector<std::string> texts;
  for (const auto& box : pln::HeadlessBoxes().Shown()) texts.push_back(box.text);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Error: Opening File"), texts.end());
  pln::HeadlessBoxes().Clear();
  // A relative rates folder is taken in the Windows folder.
  std::filesystem::create_directories(File("windows/rates"));
  std::filesystem::copy_file(kRates + "RAREVED.KWF", File("windows/rates/RAREVED.KWF"));
  Configure(File("windows"), "rates\\");
  GEngineAdaptor configured("none.DLL", &doc, 21, "", "", 0, 0, 0, 0, 0);
  EXPECT_NE(configured.GetDidu(), nullptr);
}

TEST_F(Documents, PreProcessingKeepsOnlyThePolicyInstance) {
  Configure(File("windows"), kRates);
  auto session = Open();
  TestDocument doc(session.get());
  GEngineAdaptor adaptor("none.DLL", &doc, 21, "", "", 0, 0, 0, 0, 0);
  HDIDU didu = adaptor.GetDidu();
  ASSERT_NE(didu, nullptr);
  DIDU_LoadKeywordFile(didu, (kRates + "DIVARAV.KWF").c_str(), 0);
  // The policy subclass holds its one instance from the start; the products write it first.
  HSCINSTANCE policy = SERFIO_OrdinaltoSCInstance(didu, 256, 1);
  ASSERT_NE(policy, nullptr);
  // The first instance gets 7 and the extra one 9, so the value found at the end tells which of
  // them was kept.
  SERFIO_PutInteger(policy, 110, 7);
  HSCINSTANCE extra = SERFIO_NewSCInstance(didu, 256);
  ASSERT_NE(extra, nullptr);
  SERFIO_PutInteger(extra, 110, 9);
  // Subclasses 257 and 1 and the error list are filled as well, to show that they are emptied
  // completely while 256 keeps one instance.
  ASSERT_NE(SERFIO_NewSCInstance(didu, 257), nullptr);
  ASSERT_NE(SERFIO_NewSCInstance(didu, 1), nullptr);
  ASSERT_NE(SERFIO_NewSCInstance(didu, 1), nullptr);
  DIDU_AddToErrorList(didu, 5, 0, 0, 0);
  EXPECT_TRUE(adaptor.DoPreCalcProcessing());
  EXPECT_EQ(SERFPEEK_NumSubClasses(didu, 256), 1);
  EXPECT_EQ(SERFPEEK_NumSubClasses(didu, 257), 0);
  EXPECT_EQ(SERFPEEK_NumSubClasses(didu, 1), 0);
  EXPECT_EQ(DIDU_ErrorListCount(didu), 0);
  // The count alone would also hold if the extra instance had survived; the 7 proves that the
  // first one did.
  EXPECT_EQ(SERFIO_GetInteger(SERFIO_OrdinaltoSCInstance(didu, 256, 1), 110), 7);
}

TEST_F(Documents, ValidatorsCombineAvailabilityAndReportFailingRules) {
  auto session = Open();
  TestDocument doc(session.get());
  GValidator validator(&doc, false);
  DContext none;
  EXPECT_EQ(validator.AvailabilityTest(none), 0);
  validator.SetReadOnly(true);
  EXPECT_EQ(validator.AvailabilityTest(none), 1);
  // Filled beforehand to show that the text is cleared even when there are no errors to report.
  std::string text = "x";
  EXPECT_EQ(validator.ExistingErrors(text), 0);
  EXPECT_EQ(text, "");
  EXPECT_FALSE(validator.HasInvalidRules());

  // The two differ only in the second argument: with false, field 1366 answers 2, with true it
  // answers 0. Field 1049 answers 0 even with false, so the restriction belongs to the field.
  GControlValidator agent(nullptr, false), head(nullptr, true);
  Write("CV.CTL", "#define CVTEST\nREADONLY 1366 INTEGER\nSTART 1049 INTEGER\n#end\n");
  LoadSymDataBase("CV.CTL");
  DRec settings(LoadSymTable("CVTEST"), nullptr, 0);
  DContext readOnly(&settings, 1366), startup(&settings, 1049);
  EXPECT_EQ(agent.AvailabilityTest(readOnly), 2);
  EXPECT_EQ(head.AvailabilityTest(readOnly), 0);
  EXPECT_EQ(agent.AvailabilityTest(startup), 0);
}

TEST_F(Documents, TheDumpOpensBlocksIntoTheirRecords) {
  GProposalRec rec("ULPROP", "ULPERSON", nullptr);
  rec.PokeString(1196, "Dumped");
  rec.GetPersonRec()->PokeString(4321, "Ann");
  DBlobClipBuffer person;
  // The person record is packed after its name is set, since the block holds the values of that
  // moment; stored in 4320, it gives the dump a block to open.
  rec.GetPersonRec()->PutInClipBuffer(person);
  rec.Poke(4320, person);
  GDump dump;
  dump.DumpRecord(&rec);
  const std::string& text = dump.GetText();
  EXPECT_NE(text.find("== ULPROP\n"), std::string::npos);
  EXPECT_NE(text.find("ULNAME (1196) = Dumped\n"), std::string::npos);
  // Only the start of the line is matched, because the size of the block follows.
  EXPECT_NE(text.find("ULLINE (4320) = block of"), std::string::npos);
  // The two leading spaces are the indentation of a record found inside a block.
  EXPECT_NE(text.find("  ULPNAME (4321) = Ann\n"), std::string::npos);
  ASSERT_TRUE(dump.Write(File("dump.txt")));
  EXPECT_EQ(Read("dump.txt"), text);
}

TEST_F(Documents, TheFundCatalogueFillsItsSetAndADamagedOneNone) {
  DMemRecSet funds(LoadSymTable("SHFUND"), nullptr);
  // The first argument picks the language of the names: 0 gives the English ones, 1 the French
  // ones.
  ASSERT_TRUE(XMLFile(0, kRates + "funds.xml").PopulateFunds(&funds));
  EXPECT_EQ(funds.GetRecordCount(), 5);
  ASSERT_TRUE(funds.Goto(10));
  EXPECT_EQ(funds.PeekInt(36006), 3);
  EXPECT_EQ(funds.PeekString(36007), "Canadian Equity Index");
  EXPECT_DOUBLE_EQ(funds.PeekDouble(36011), -10);
  EXPECT_EQ(funds.PeekInt(36014), 1);  // an index account follows the custom rates
  EXPECT_EQ(funds.PeekInt(36013), 0);
  ASSERT_TRUE(funds.Goto(1));
  EXPECT_EQ(funds.PeekInt(36013), 1);  // the daily interest account takes the monthly deductions
  EXPECT_EQ(funds.PeekInt(36014), 0);
  ASSERT_TRUE(XMLFile(1, kRates + "funds.xml").PopulateFunds(&funds));
  ASSERT_TRUE(funds.Goto(1));
  // The accented letters are expected as single bytes, for example E0 for à, and not as UTF-8
  // sequences.
  EXPECT_EQ(funds.PeekString(36007), "Compte \xE0 int\xE9r\xEAt quotidien");
  // In turn: a kind that is no number, a rate too large for a double, a flag of 2, a cut file, a
  // kind far beyond an int, and a kind one below the smallest 32-bit integer.
  for (const char* bad :
       {"<Funds><Fund><Code>1</Code><Kind>x</Kind></Fund></Funds>",
        "<Funds><Fund><Code>1</Code><Kind>1</Kind><Name>A</Name><NameFr>B</NameFr><Rate2>1</Rate2><Min>0</Min>"
        "<Max>2</Max><Rate3>1e999</Rate3></Fund></Funds>",
        "<Funds><Fund><Code>1</Code><Kind>1</Kind><Name>A</Name><NameFr>B</NameFr><Rate2>1</Rate2><Min>0</Min>"
        "<Max>2</Max><Rate3>1</Rate3><CustomRates>2</CustomRates></Fund></Funds>",
        "<Funds><Fund><Code>1",
        "<Funds><Fund><Code>1</Code><Kind>3e40</Kind><Name>A</Name><NameFr>B</NameFr><Rate2>1</Rate2><Min>0</Min>"
        "<Max>2</Max><Rate3>1</Rate3></Fund></Funds>",
        "<Funds><Fund><Code>1</Code><Kind>-2147483649</Kind><Name>A</Name><NameFr>B</NameFr><Rate2>1</Rate2>"
        "<Min>0</Min><Max>2</Max><Rate3>1</Rate3></Fund></Funds>"}) {
    Write("bad.xml", bad);
    EXPECT_FALSE(XMLFile(0, File("bad.xml")).PopulateFunds(&funds)) << bad;
    // The first bad file meets a set still filled by the French load, so 0 means that a refusal
    // empties the set instead of leaving the old funds.
    EXPECT_EQ(funds.GetRecordCount(), 0);
  }
}

}  // namespace
