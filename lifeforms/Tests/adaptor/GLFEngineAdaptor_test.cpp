#include "GLFEngineAdaptor.h"

#include <string>
#include <vector>

#include <csignal>
#include <memory>

#include "DDllLoader.h"
#include "DRec.h"
#include "DRecSet.h"
#include "DSymTable.h"
#include "Values.h"
#include "LFAdaptorFixture.h"

namespace {

namespace propctlless {
// Document values as text, for comparisons.
std::string Show(GLFDocument* doc, std::initializer_list<int> ids) {
  std::string out;
  for (int id : ids) out += std::to_string(id) + "=" + std::to_string(doc->PeekDouble(id)) + ";";
  return out;
}
}  // namespace propctlless

using AdaptorTest = LFAdaptorTest;

TEST_F(AdaptorTest, ATermProposalIsCalculatedByLifecalc) {
  GLFDocument* doc = NewDoc(7);
  doc->PokeInt(lfsym::CoverageKind, 21);
  doc->PokeDouble(lfsym::BasicSumInsured, 500000.0);
  const long id = Add({.base = 1, .owner = 1, .age = 45, .sex = 1, .cls = 4});
  DRecSet* p = doc->GetLF()->GetIndivs();
  ASSERT_TRUE(p->Goto(id));
  p->PokeInt(lfsym::Term10, 1);
  p->PokeDouble(lfsym::Term10Amount, 250000.0);
  p->PokeInt(lfsym::Term10Duration, 10);
  p->Flush();
  ASSERT_TRUE(doc->LoadEngine());
  auto* adaptor = dynamic_cast<GLFEngineAdaptor*>(doc->GetEngineAdaptor());
  ASSERT_NE(adaptor, nullptr);
  ASSERT_NE(adaptor->GetChain(), nullptr) << "lifecalc is not loaded";
  EXPECT_TRUE(adaptor->Calculate());
  HDIDU store = adaptor->GetDidu();
  EXPECT_EQ(Errors(store), std::vector<int>{});
  EXPECT_GT(SERFPEEK_NumSubClasses(store, NLC::kw::kResultSC), 0);
  EXPECT_EQ(SERFPEEK_NumSubClasses(store, 1), 1);  // one person
  EXPECT_EQ(SERFPEEK_NumSubClasses(store, 2), 1);  // the 10-year term rider
  EXPECT_EQ(doc->PeekInt(lfsym::ShownTerm10), 1);
  EXPECT_EQ(doc->PeekInt(lfsym::ShownTerm20), 0);
  // The result tables answer the engine's values; its input premium is read back into the proposal.
  DRecSet* results = adaptor->GetResultSet();
  ASSERT_NE(results, nullptr);
  results->Rewind();
  ASSERT_TRUE(results->Skip(1)) << results->GetRecordCount() << " " << results->GetState();
  EXPECT_DOUBLE_EQ(results->PeekDouble(lfsym::BasicSumInsuredCalculated), 500000.0);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(lfsym::CAFDepositAmount), results->PeekDouble(lfsym::PremiumOfTheInput));
}

TEST_F(AdaptorTest, CriticalIllnessRidersAreWrittenWithTheirBenefitFlags) {
  GLFDocument* doc = NewDoc(16);
  doc->PokeInt(lfsym::CoverageKind, 21);
  doc->PokeDouble(lfsym::BasicSumInsured, 100000.0);
  const long id = Add({.base = 1, .owner = 1, .age = 40, .sex = 2, .cls = 4});
  DRecSet* p = doc->GetLF()->GetIndivs();
  ASSERT_TRUE(p->Goto(id));
  const struct {
    int flag, amount, years, option;
  } riders[] = {
      {lfsym::Ci10, lfsym::CI10Amount, lfsym::CI10Duration, lfsym::CI10ReturnOfPremium},
      {lfsym::CI75Enhanced, lfsym::CI75EnhancedAmount, lfsym::CI75EnhancedDuration, lfsym::CI75EnhancedReturnOfPremium},
      {lfsym::CriticalIllnessRider13, lfsym::CriticalIllnessRider13Amount, lfsym::CriticalIllnessRider13Duration,
       lfsym::CriticalIllnessRider13ReturnOfPremium}};
  for (const auto& r : riders) {
    p->PokeInt(r.flag, 1);
    p->PokeDouble(r.amount, 50000.0);
    p->PokeInt(r.years, 10);
    p->PokeInt(r.option, 104);
  }
  p->PokeInt(lfsym::CI10ReturnOfPremium, 106);
  p->Flush();
  ASSERT_TRUE(doc->LoadEngine());
  GEngineAdaptor* adaptor = doc->GetEngineAdaptor();
  EXPECT_TRUE(adaptor->Calculate());
  HDIDU store = adaptor->GetDidu();
  // Two riders with their bits; the one without a benefit of its own is not sent.
  ASSERT_EQ(SERFPEEK_NumSubClasses(store, NLC::kw::kCoverageSC), 2);
  EXPECT_EQ(SERFIO_GetInteger(SERFIO_OrdinaltoSCInstance(store, NLC::kw::kCoverageSC, 1), NLC::kw::kFlags), 17921);
  EXPECT_EQ(SERFIO_GetInteger(SERFIO_OrdinaltoSCInstance(store, NLC::kw::kCoverageSC, 2), NLC::kw::kFlags), 2050);
  EXPECT_EQ(doc->PeekInt(lfsym::Rider50717Written), 1);
  EXPECT_EQ(doc->PeekInt(lfsym::Rider18817Written), 1);
  EXPECT_EQ(doc->PeekInt(lfsym::Rider52543Written), 1);
  EXPECT_NE(Log().find("no benefit of its own"), std::string::npos);
  EXPECT_EQ(Errors(store), std::vector<int>{});
}

// The report record's coverage set, which the ziruruvition walks to name the riders: the store's coverages, and
// for a proposal without one a set all the same, holding only a disabled coverage the store does not keep.
TEST_F(AdaptorTest, TheReportRecordHoldsTheCoverageSetWithOrWithoutARider) {
  for (const bool rider : {true, false}) {
    SCOPED_TRACE(rider);
    GLFDocument* doc = NewDoc(7);
    doc->PokeInt(lfsym::CoverageKind, 21);
    doc->PokeDouble(lfsym::BasicSumInsured, 250000.0);
    const long id = Add({.base = 1, .owner = 1, .age = 46, .sex = 1, .cls = 4});
    DRecSet* p = doc->GetLF()->GetIndivs();
    ASSERT_TRUE(p->Goto(id));
    p->PokeInt(lfsym::Term10, rider ? 1 : 0);
    p->PokeDouble(lfsym::Term10Amount, 100000.0);
    p->PokeInt(lfsym::Term10Duration, 10);
    p->Flush();
    ASSERT_TRUE(doc->LoadEngine());
    GEngineAdaptor* adaptor = doc->GetEngineAdaptor();
    ASSERT_TRUE(adaptor->Calculate());
    EXPECT_EQ(SERFPEEK_NumSubClasses(adaptor->GetDidu(), NLC::kw::kCoverageSC), rider ? 1 : 0);
    DRec* record = adaptor->GetReportRecord();
    ASSERT_NE(record, nullptr);
    DSym* field = record->GetSymTable()->Lookup("RIDER");
    ASSERT_NE(field, nullptr);
    DDataManagerPtr nested;
    ASSERT_TRUE(record->Request(field, nested));
    auto* set = dynamic_cast<DRecSet*>(static_cast<DDataManager*>(nested));
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->GetRecordCount(), 1);
    set->Rewind();
    ASSERT_TRUE(set->Skip(1));
    DSym* kind = set->GetSymTable()->Lookup("RIDERTYPE");
    DSym* amount = set->GetSymTable()->Lookup("CoverageAmount");
    ASSERT_TRUE(kind && amount);
    EXPECT_EQ(set->PeekInt(kind->GetId()), rider ? 18 : 0);
    EXPECT_DOUBLE_EQ(set->PeekDouble(amount->GetId()), rider ? 100000.0 : 0.0);
  }
}

TEST_F(AdaptorTest, WithoutABaseInsuredTheEngineGetsDefaultLivesAndTheProposalKeepsItsParticipants) {
  GLFDocument* doc = NewDoc(7);
  doc->PokeInt(lfsym::CoverageKind, 23);
  Add({.owner = 1, .age = 50});
  ASSERT_TRUE(doc->LoadEngine());
  GEngineAdaptor* adaptor = doc->GetEngineAdaptor();
  EXPECT_TRUE(adaptor->Calculate());
  HDIDU store = adaptor->GetDidu();
  EXPECT_EQ(SERFPEEK_NumSubClasses(store, 1), 2);  // "Life Prospect" and "Life Co-Prospect"
  HSCINSTANCE coProspect = SERFIO_OrdinaltoSCInstance(store, 1, 2);
  LPSTR name = SERFIO_GetString(coProspect, 249);
  EXPECT_STREQ(name ? name : "", "Life Co-Prospect");
  if (name) SERFIO_FreeString(coProspect, name);
  DRecSet* p = doc->GetLF()->GetIndivs();
  ASSERT_EQ(p->GetRecordCount(), 1);
  p->GoTop();
  EXPECT_EQ(p->PeekInt(lfsym::PrimaryOwner), 1);
  EXPECT_EQ(p->PeekInt(lfsym::BaseInsured), 0);
}

TEST_F(AdaptorTest, TheDebugSwitchWritesTheInputAndTheResultsInTheDataFolder) {
  GLFDocument* doc = NewDoc(7);
  doc->PokeInt(lfsym::CoverageKind, 21);
  Add({.base = 1, .owner = 1, .age = 40, .cls = 4});
  doc->PokeInt(lfsym::WriteTheEngineInput, 1);
  ASSERT_TRUE(doc->LoadEngine());
  EXPECT_TRUE(doc->GetEngineAdaptor()->Calculate());
  for (const char* name : {"LIFE.SRF", "LIFE.SRX"}) {
    std::ifstream in(path_ + "/data/" + name);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find("BEGIN PERSON"), std::string::npos) << name;
    EXPECT_FALSE(std::filesystem::exists(path_ + "/" + name)) << name;  // never the current folder
  }
  doc->PokeInt(lfsym::WriteTheEngineInput, 0);
  std::filesystem::remove(path_ + "/data/LIFE.SRF");
  EXPECT_TRUE(doc->GetEngineAdaptor()->Calculate());
  EXPECT_FALSE(std::filesystem::exists(path_ + "/data/LIFE.SRF"));
}

// The results a proposal reads back and shows: the first result record's face amount and premium, the summary
// premium, the premiums by year, and the engine's error list.
std::string Results(GEngineAdaptor* adaptor) {
  std::string out;
  DRecSet* results = adaptor->GetResultSet();
  if (!results) return "no results";
  results->Rewind();
  if (!results->Skip(1)) return "no result record";
  for (int id : {lfsym::BasicSumInsuredCalculated, lfsym::PremiumCalculated, lfsym::PremiumOfTheInput})
    out += std::to_string(id) + "=" + std::to_string(results->PeekDouble(id)) + "\n";
  if (HVector premiums = results->PeekVector(lfsym::PremiumsByYear))
    for (int k = 0; k < 100 && k < VecLLGetLogCount(premiums); ++k)
      out += std::to_string(VecLLGetValI(premiums, k)) + " ";
  HDIDU store = adaptor->GetDidu();
  DIDU_ErrorListReset(store);
  LONG date = 0;
  double x = 0, y = 0;
  while (const INT code = DIDU_ErrorListGetNext(store, &date, &x, &y)) out += "\nerror " + std::to_string(code);
  return out;
}

// A proposal calculated after another one reads back the same results and keeps the same stored values:
// calculate A, then B, then A again.
TEST_F(AdaptorTest, AProposalCalculatedAfterAnotherIsTheSame) {
  GLFDocument* doc = NewDoc(7);
  doc->PokeInt(lfsym::CoverageKind, 21);
  doc->PokeDouble(lfsym::BasicSumInsured, 300000.0);
  const long a = Add({.base = 1, .owner = 1, .age = 44, .cls = 4});
  ASSERT_TRUE(doc->LoadEngine());
  GEngineAdaptor* adaptor = doc->GetEngineAdaptor();
  ASSERT_TRUE(adaptor->Calculate());
  const std::string first = Results(adaptor);
  const auto stored = [&] {
    DBinaryClipBuffer image(1, 1);
    doc->GetLF()->GetIndivs()->PutAllInClipBuffer(image);
    return std::string(reinterpret_cast<const char*>(image.DataPtr()), image.GetBytesUsed()) +
           propctlless::Show(
               doc, {lfsym::BasicSumInsured, lfsym::CAFDepositAmount, lfsym::ShownTerm20, lfsym::AmountAbove2000000});
  };
  const std::string storedA = stored();
  // B: an older life rated 4 years older, a 20-year term rider, a larger amount and the CAF deposit.
  DRecSet* p = doc->GetLF()->GetIndivs();
  ASSERT_TRUE(p->Goto(a));
  DBinaryClipBuffer keep(1, 1);
  p->PutInClipBuffer(keep);
  p->PokeJulian(lfsym::DateOfBirth, TJulian(BirthAt(58)));
  p->PokeInt(lfsym::Term20, 1);
  p->PokeDouble(lfsym::Term20Amount, 250000.0);
  p->PokeInt(lfsym::Term20Duration, 20);
  p->Flush();
  Rate(a, 101, 4);
  doc->PokeDouble(lfsym::BasicSumInsured, 1900000.0);
  doc->PokeInt(lfsym::CAFDepositChosen, 1);
  doc->PokeInt(lfsym::DepositOption, 3);
  ASSERT_TRUE(adaptor->Calculate());
  EXPECT_NE(Results(adaptor), first);
  EXPECT_NE(stored(), storedA);
  // A again.
  ASSERT_TRUE(p->Goto(a));
  keep.Reset();
  p->GetFromClipBuffer(keep);
  p->Flush();
  doc->PokeDouble(lfsym::BasicSumInsured, 300000.0);
  doc->PokeInt(lfsym::CAFDepositChosen, 0);
  ASSERT_TRUE(adaptor->Calculate());
  EXPECT_EQ(Results(adaptor), first);
  EXPECT_TRUE(stored() == storedA);
}

// A head-office installation whose run folder holds a serfscan made of that shell script (SERFSCAN_RECORD names
// a folder it may write into), and a proposal of that name with the debug switch on.
class HeadOfficeTest : public LFAdaptorTest {
 protected:
  ~HeadOfficeTest() override {
    unsetenv("SERFSCAN_RECORD");
    GEngineAdaptor::SetSerfscanWait(20000);
  }
  GLFDocument* Install(const std::string& script, const std::string& name, int language = 0) {
    std::filesystem::create_directories(path_ + "/run");
    std::filesystem::create_directories(path_ + "/record");
    std::ofstream(path_ + "/windows/vosk.ini") << "[V34.00]\nRUNPATH=" << path_ << "/run/\nRATES=" << PLN_SAMPLE_BUILD
                                               << "/rates/\nDATAPATH=" << path_ << "/data/\n";
    CAppConfig::Init("");
    setenv("SERFSCAN_RECORD", (path_ + "/record").c_str(), 1);
    const std::string program = path_ + "/run/serfscan";
    std::ofstream(program) << "#!/bin/sh\n" << script;
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    if (language) {
      resources_ = std::make_unique<DDllLoader>("uitextfr");
      info_.m_pResourceModule = resources_->Valid() ? resources_.get() : nullptr;
    }
    Session(language);
    info_.m_bHeadOffice = true;
    GLFDocument* doc = NewDoc(7, language);
    doc->PokeInt(lfsym::CoverageKind, 21);
    Add({.base = 1, .owner = 1, .age = 40, .cls = 4});
    doc->PokeInt(lfsym::WriteTheEngineInput, 1);
    std::string n = name;
    doc->PokeString(lfsym::ProposalName, n);
    EXPECT_TRUE(doc->LoadEngine());
    return doc;
  }
  std::string Recorded(const char* file) {
    std::ifstream in(path_ + "/record/" + file);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }
  std::unique_ptr<DDllLoader> resources_;
};

// Head office with the debug switch: serfscan of the run folder reports the input dump, each argument whole, the
// run folder current, the report named after the proposal in the data folder.
TEST_F(HeadOfficeTest, HeadOfficeGetsSerfscansReportOfTheInput) {
  GLFDocument* doc = Install("pwd > \"$SERFSCAN_RECORD/folder\"\n"
                             "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$SERFSCAN_RECORD/args\"\n",
                             "Our \"term\" ../plan");
  EXPECT_TRUE(doc->GetEngineAdaptor()->Calculate());
  const std::string data = path_ + "/data/";
  EXPECT_EQ(Recorded("args"), "-cOur \"term\" ../plan\n-i" + data + "LIFE.SRF\n-o" + data + "Our term .plan.txt\n-d" +
                                  path_ + "/run/LifeDICT.Ini\n-tOff\n");
  EXPECT_EQ(Recorded("folder"), path_ + "/run\n");
  EXPECT_TRUE(pln::HeadlessBoxes().Shown().empty());
}

// A serfscan that does not end in time is ended, and the user is told in the session's language.
TEST_F(HeadOfficeTest, ASlowSerfscanIsEndedWithTheTimeOutBox) {
  const struct {
    int language;
    const char* text;
  } table[] = {{0, "Process serfscan returned a timeout..."}, {1, "Le processus serfscan a d\xe9pass\xe9 le d\xe9lai permis..."}};
  for (const auto& row : table) {
    pln::HeadlessBoxes().Clear();
    GLFDocument* doc = Install("echo $$ > \"$SERFSCAN_RECORD/pid\"\nexec sleep 30\n", "Slow", row.language);
    GEngineAdaptor::SetSerfscanWait(300);
    EXPECT_TRUE(doc->GetEngineAdaptor()->Calculate());
    const auto& boxes = pln::HeadlessBoxes().Shown();
    ASSERT_EQ(boxes.size(), 1u) << row.language;
    EXPECT_EQ(boxes[0].text, row.text);
    const pid_t pid = static_cast<pid_t>(std::stol(Recorded("pid")));
    EXPECT_NE(::kill(pid, 0), 0) << "serfscan still runs";
    EXPECT_EQ(errno, ESRCH);
    doc_.reset();
    session_.reset();
    control_.reset();
  }
}

TEST_F(AdaptorTest, APlanWithoutEngineProductIsNotCalculated) {
  GLFDocument* doc = NewDoc(7);
  doc->PokeInt(lfsym::Plan, 116);
  EXPECT_FALSE(doc->LoadEngine());
  EXPECT_FALSE(doc->Calculate());
}

TEST_F(AdaptorTest, CriticalIllnessBenefitFlags) {
  const struct {
    int flag, option, bits;
  } table[] = {{lfsym::Ci10, 106, 17921},        {lfsym::Ci10, 104, 513},
               {lfsym::CI10Enhanced, 105, 3073}, {lfsym::Ci75, 102, 16898},
               {lfsym::JointCI65, 104, 832},     {lfsym::CriticalIllnessRider21Amount, 106, 17408}};
  for (const auto& row : table)
    EXPECT_EQ(GLFEngineAdaptor::CIRiderBenefitFlags(row.flag, row.option), row.bits) << row.flag << " " << row.option;
}

}  // namespace

namespace {

TEST(LFNames, AbbreviatedNamesFitTwentyFiveCharacters) {
  const struct {
    const char *first, *last, *want;
  } table[] = {{"Jo", "Tremblay", "Jo Tremblay"},
               {"Maximiliana-Josefina", "Tremblay", "Maximiliana-Jos. Tremblay"},
               {"Luc", "Abcdefghijklmnopqrstuvwxyzabcd", "L. Abcdefghijklmnopqrstuv"}};
  for (const auto& row : table) {
    char out[26] = {};
    GEngineAdaptor::AbbreviatePersonName(out, row.first, row.last);
    EXPECT_STREQ(out, row.want);
  }
}

TEST(LFDump, TheTablesOfTheBlocks) {
  GLifeDump dump("", nullptr, nullptr);
  const struct {
    int id;
    const char* table;
    int flag;
  } table[] = {{lfsym::Participants, "LFINDIV", 0},
               {lfsym::Ratings, "LFSUBSTD", 0},
               {lfsym::Coverages, "LFCOVRAG", 1},
               {lfsym::LineRecord, "LFPERSON", 0},
               {lfsym::PermanentVariableExtraRows, "LFPERMVARIABLERATING", 0},
               {lfsym::Children, "", 0}};
  for (const auto& row : table) {
    std::string name;
    int flag = 0;
    dump.GetBlobName(row.id, name, flag);
    EXPECT_EQ(name, row.table) << row.id;
    EXPECT_EQ(flag, row.flag) << row.id;
  }
}

}  // namespace
