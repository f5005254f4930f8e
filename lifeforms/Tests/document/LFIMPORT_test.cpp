// The DIDU import of a life proposal: each sample file's participants, riders and ratings, the product type from
// the file's name, and the files that are refused whole.
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "LFFixture.h"
#include "Log.h"
#include "win32/msgbox.h"

namespace {

class ImportTest : public LFFolder {
 protected:
  // Samples are read from the build's data folder; altered copies go to the test's own folder
  // instead, so the samples stay as they are.
  static std::string Sample(const std::string& name) { return std::string(PLN_SAMPLE_BUILD) + "/data/" + name; }
  // Replaces doc_ on each call, so pointers taken from an earlier import are no longer valid. The
  // new document has no proposal until an import succeeds, which is why the tests assert imported_
  // before they look at participants.
  GLFDocument* Import(const std::string& path) {
    doc_ = std::make_unique<GLFDocument>(nullptr, Session());
    imported_ = doc_->ImportFromDIDU(path.c_str());
    return doc_.get();
  }
  // Participant n (from 1).
  DRecSet* Part(int n) {
    // Moves the document's one participant set and returns it: a later call for another
    // participant also moves what an earlier result points at. GoTop stands on participant 1, so n
    // needs n - 1 skips.
    DRecSet* set = doc_->GetLF()->GetIndivs();
    set->GoTop();
    for (int i = 1; i < n; ++i) set->Skip(1);
    return set;
  }
  // Fills ratings as well as answering the codes, so a test can go on with Goto on the same set.
  // The codes come in stored order, and comparing the vectors checks that order too.
  std::vector<long> RatingCodes(int n, DMemRecSet& ratings) {
    EXPECT_TRUE(doc_->ReadRatings(Part(n), ratings));
    std::vector<long> codes;
    for (bool more = ratings.GoTop(); more && ratings.Valid(); more = ratings.Skip(1))
      codes.push_back(ratings.PeekLong(lfsym::RatedCoverageCode));
    return codes;
  }
  // A copy of a sample file with one text replaced (the doctored file of a refusal).
  std::string Doctored(const std::string& sample, const std::string& name, const std::string& from,
                       const std::string& to) {
    std::ifstream in(Sample(sample));
    std::stringstream text;
    text << in.rdbuf();
    const std::string original = text.str();
    // The text to replace is a regular expression, so special characters in it need escaping, and
    // each match in the file is replaced, not just the first.
    const std::string changed = std::regex_replace(original, std::regex(from), to);
    // Guards against a pattern that matches nothing, which would leave a good file where a spoiled
    // one is wanted.
    EXPECT_NE(changed, original) << from;
    // The new name matters as much as the content, because the product type is taken from it: a
    // term copy needs "term" in its name.
    const std::string out = path_ + "/" + name;
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is imported.
    std::ofstream(out) << changed;
    return out;
  }
  bool imported_ = false;
};

TEST_F(ImportTest, ProductTypeFromTheFileNameOnly) {
  // Letter case does not matter, kvr and krv mean the same type, and guardona wins over term when
  // a name has both. Folder names do not count, with slashes or backslashes: /term/krv/plain.srf
  // gives 0, as does an empty path.
  const struct {
    const char* path;
    int type;
  } cases[] = {
      {"/x/y/case_term.srf", 7},   {"/x/y/a.KVR.srf", 6},        {"/x/y/krv1.srf", 6},
      {"/x/y/guardona_term.srf", 16}, {"/x/y/WholeLife.srf", 17}, {"/term/krv/plain.srf", 0},
      {"C:\\TERM\\plain.srf", 0},  {"", 0},
  };
  for (const auto& row : cases) EXPECT_EQ(GLFDocument::ImportProductType(row.path), row.type) << row.path;
}

TEST_F(ImportTest, ProvinceOfTheTaxResidence) {
  // Codes 6 and 7 change places and the others listed from 1 to 13 map to themselves. Values
  // outside that range, here 0, 14 and -3, fall back to 10.
  const int table[][2] = {{6, 7}, {7, 6}, {1, 1}, {5, 5}, {8, 8}, {9, 9}, {11, 11}, {13, 13}, {0, 10}, {10, 10},
                          {14, 10}, {-3, 10}};
  for (const auto& row : table) EXPECT_EQ(GLFDocument::ReverseConvertProvinceToITRes(row[0]), row[1]) << row[0];
}

TEST_F(ImportTest, TermFile) {
  GLFDocument* doc = Import(Sample("LFIMPORTTERM.SRF"));
  // Stops the test on a refusal, since the participants read below would not exist, and prints the
  // reason.
  ASSERT_TRUE(imported_) << doc->ImportFailure();
  EXPECT_EQ(doc->PeekInt(lfsym::Plan), 109);
  EXPECT_EQ(doc->PeekInt(lfsym::ProductLine), 7);
  EXPECT_EQ(doc->PeekInt(lfsym::ProductType), 7);
  EXPECT_EQ(doc->PeekLong(lfsym::ChosenReports), 146);
  EXPECT_EQ(doc->PeekInt(lfsym::CoverageKind), 21);
  EXPECT_EQ(doc->PeekInt(lfsym::PremiumFrequency), 3);
  EXPECT_EQ(doc->PeekDouble(lfsym::BasicSumInsured), 500000);
  EXPECT_EQ(doc->PeekInt(lfsym::Province), 7);
  EXPECT_EQ(doc->PeekInt(allsym::DebugDumpsOfTheCalculation), 0);
  EXPECT_EQ(doc->GetLF()->GetIndivs()->GetRecordCount(), 2);
  DRecSet* p = Part(1);
  EXPECT_EQ(p->PeekInt(lfsym::BaseInsured), 1);
  EXPECT_EQ(p->PeekInt(lfsym::PrimaryOwner), 1);
  EXPECT_EQ(p->PeekInt(lfsym::ProvinceOfResidence), 7);
  EXPECT_EQ(p->PeekString(lfsym::FirstName), "Arthur");
  EXPECT_EQ(p->PeekString(lfsym::LastName), "Sample Term");
  EXPECT_EQ(p->PeekInt(lfsym::Sex), 1);
  EXPECT_EQ(p->PeekInt(lfsym::Class), 3) << "class 1 on a term plan is 1 + 2";
  // Compared with a tolerance because 0.45 has no exact binary value; the whole amounts can be
  // compared directly.
  EXPECT_NEAR(p->PeekDouble(lfsym::TaxRate), 0.45, 1e-9);
  DMemRecSet ratings(LoadSymTable("LFSUBSTD"), nullptr);
  EXPECT_EQ(RatingCodes(1, ratings), std::vector<long>{101});
  // An imported rating has its coverage code as its id, so Goto takes the code.
  ASSERT_TRUE(ratings.Goto(101));
  EXPECT_EQ(ratings.PeekInt(lfsym::TemporaryFlatExtra), 1);
  EXPECT_EQ(ratings.PeekDouble(lfsym::TemporaryFlatExtraPer1000), 5.0);
  EXPECT_EQ(ratings.PeekInt(lfsym::TemporaryFlatExtraDuration), 2);
  p = Part(2);
  EXPECT_EQ(p->PeekInt(lfsym::OtherInsured), 1);
  EXPECT_EQ(p->PeekInt(lfsym::PrimaryOwner), 0);
  EXPECT_EQ(p->PeekString(lfsym::FirstName), "Beatrice");
  // The name in the file is the single word "Beatrice", which fills both the first and the last
  // name.
  EXPECT_EQ(p->PeekString(lfsym::LastName), "Beatrice");
  EXPECT_EQ(p->PeekInt(lfsym::Term10), 1);
  EXPECT_EQ(p->PeekDouble(lfsym::Term10Amount), 150000);
  EXPECT_EQ(p->PeekInt(lfsym::Term10Duration), 10);
  EXPECT_EQ(p->PeekInt(lfsym::AccidentalDeathBenefit), 1);
  EXPECT_EQ(p->PeekDouble(lfsym::AccidentalDeathAmount), 50000);
  // One rating for the base coverage, then one for each of the two riders checked above. The order
  // is not by number.
  EXPECT_EQ(RatingCodes(2, ratings), (std::vector<long>{101, 108, 102}));
  ASSERT_TRUE(ratings.Goto(108));
  EXPECT_EQ(ratings.PeekDouble(lfsym::PermanentFlatExtraPer1000), 1.5);
  ASSERT_TRUE(ratings.Goto(102));
  EXPECT_EQ(ratings.PeekInt(lfsym::PermanentMultiplierExtra), 1);
}

TEST_F(ImportTest, KrvFile) {
  GLFDocument* doc = Import(Sample("LFIMPORTKRV.SRF"));
  ASSERT_TRUE(imported_) << doc->ImportFailure();
  EXPECT_EQ(doc->PeekInt(lfsym::Plan), 105);
  EXPECT_EQ(doc->PeekInt(lfsym::ProductLine), 6);
  EXPECT_EQ(doc->PeekInt(lfsym::CoverageKind), 23);
  EXPECT_EQ(doc->PeekInt(lfsym::PremiumFrequency), 4);
  EXPECT_EQ(doc->PeekInt(lfsym::Province), 10);
  DMemRecSet ratings(LoadSymTable("LFSUBSTD"), nullptr);
  // The codes are ignored; the call is made to load the participant's ratings.
  RatingCodes(1, ratings);
  ASSERT_TRUE(ratings.Goto(101));
  EXPECT_EQ(ratings.PeekInt(lfsym::PermanentFlatExtra), 1);
  // A negative flat extra keeps its sign and still turns the flag on.
  EXPECT_EQ(ratings.PeekDouble(lfsym::PermanentFlatExtraPer1000), -2.5);
  EXPECT_EQ(ratings.PeekInt(lfsym::RatedAgeAdjustment), 0);
  RatingCodes(2, ratings);
  ASSERT_TRUE(ratings.Goto(101));
  // The second participant has the adjustment and the first has none, so the years must not spill
  // from one to the other. The file gives them as AgeAddition2 = 3.
  EXPECT_EQ(ratings.PeekInt(lfsym::RatedAgeAdjustment), 1);
  EXPECT_EQ(ratings.PeekInt(lfsym::RatedAgeAdjustmentInYears), 3);
  EXPECT_EQ(Part(1)->PeekInt(lfsym::Class), 7);
  EXPECT_EQ(Part(2)->PeekInt(lfsym::Class), 5);
}

TEST_F(ImportTest, GuardonaFileWithSeveralCriticalIllnessRiders) {
  GLFDocument* doc = Import(Sample("LFIMPORTGUARDONA.SRF"));
  ASSERT_TRUE(imported_) << doc->ImportFailure();
  EXPECT_EQ(doc->PeekInt(lfsym::Plan), 111);
  EXPECT_EQ(doc->PeekInt(lfsym::ProductLine), 16);
  EXPECT_EQ(doc->PeekInt(lfsym::ReturnOfPremiumOnDeath), 1);
  EXPECT_EQ(doc->PeekInt(lfsym::ReturnOfPremiumOnSurrender), 1);
  DRecSet* p = Part(1);
  EXPECT_EQ(p->PeekInt(lfsym::Ci10), 1);
  // A rider's fields have consecutive symbols: the one after the flag is the amount, and the joint
  // rider's code is read at flag + 2. Renumbering the symbols would break these reads.
  EXPECT_EQ(p->PeekDouble(lfsym::Ci10 + 1), 50000);
  EXPECT_EQ(p->PeekInt(lfsym::CI10Duration), 10);
  EXPECT_EQ(p->PeekInt(lfsym::CI10Enhanced), 1);
  EXPECT_EQ(p->PeekDouble(lfsym::CI10Enhanced + 1), 60000);
  EXPECT_EQ(p->PeekInt(lfsym::JointCI65), 1);
  EXPECT_EQ(p->PeekInt(lfsym::JointCI65 + 2), 105);
  EXPECT_EQ(p->PeekInt(lfsym::Ci65), 0) << "a joint rider is not the single one";
  EXPECT_EQ(p->PeekInt(lfsym::MultipleChildrenCriticalIllnessRider), 1);
  EXPECT_EQ(p->PeekInt(lfsym::MultipleChildrenUnits), 3);
  EXPECT_EQ(p->PeekInt(lfsym::MultipleChildrenTerm), 20);
  // The joint rider is recorded twice, as a flag on the participant and, with its amount, on the
  // document itself.
  EXPECT_EQ(doc->PeekInt(lfsym::JointCI65Chosen), 1);
  EXPECT_EQ(doc->PeekDouble(lfsym::JointCriticalIllnessAmount), 75000);
  EXPECT_EQ(doc->PeekInt(lfsym::JointCIReturnOfPremiumOnDeath), 1);
  EXPECT_EQ(doc->PeekInt(lfsym::JointCIReturnOfPremiumOnSurrender), 0);
  DMemRecSet ratings(LoadSymTable("LFSUBSTD"), nullptr);
  EXPECT_EQ(RatingCodes(1, ratings), (std::vector<long>{101, 121, 112, 149, 135}));
  ASSERT_TRUE(ratings.Goto(121));
  EXPECT_EQ(ratings.PeekInt(lfsym::PermanentVariableExtra), 1);
  DMemRecSet rows(LoadSymTable("LFPERMVARIABLERATING"), nullptr);
  // The extra's rows are a record set packed into one field of the rating. They are fetched into a
  // buffer, the buffer is reset, and the rows are then unpacked into a set of their own layout.
  DBlobClipBuffer block(1, 1);
  ASSERT_TRUE(ratings.Request(lfsym::PermanentVariableExtraRows, block));
  block.Reset();
  ASSERT_TRUE(rows.GetAllFromClipBuffer(block));
  // Ages 40 to 75 every 10 years: durations 0, 10, 20, 30; the tenth year's extra is 3.
  ASSERT_EQ(rows.GetRecordCount(), 4);
  // Steps to the second of the four rows, the one for duration 10. The count is (75 - 40) / 10 = 3
  // whole steps plus the starting row.
  rows.GoTop();
  rows.Skip(1);
  EXPECT_EQ(rows.PeekInt(lfsym::Duration), 10);
  EXPECT_EQ(rows.PeekInt(lfsym::AttainedAge), 51);
  EXPECT_EQ(rows.PeekDouble(lfsym::ExtraPer1000), 3.0);
  p = Part(2);
  EXPECT_EQ(p->PeekInt(lfsym::CI75Enhanced), 1);
  EXPECT_EQ(p->PeekInt(lfsym::CI75EnhancedDuration), 40);
  EXPECT_EQ(p->PeekInt(lfsym::CI75Enhanced + 2), 102);
  EXPECT_EQ(RatingCodes(2, ratings), (std::vector<long>{101, 113}));
  // The child rider has fields of its own on the third participant, and its rating, 133, again
  // follows the base rating 101.
  p = Part(3);
  EXPECT_EQ(p->PeekInt(lfsym::GuardonaCriticalIllnessChildRider), 1);
  EXPECT_EQ(p->PeekDouble(lfsym::ChildCIAmount), 20000);
  EXPECT_EQ(p->PeekInt(lfsym::ChildCIReturnOfPremiumOnDeath), 1);
  EXPECT_EQ(p->PeekInt(lfsym::ChildCIReturnOfPremiumCode), 105);
  EXPECT_EQ(RatingCodes(3, ratings), (std::vector<long>{101, 133}));
}

TEST_F(ImportTest, WholeLifeFile) {
  GLFDocument* doc = Import(Sample("LFIMPORTWHOLE.SRF"));
  ASSERT_TRUE(imported_) << doc->ImportFailure();
  EXPECT_EQ(doc->PeekInt(lfsym::Plan), 127);
  EXPECT_EQ(doc->PeekInt(lfsym::ProductLine), 17);
  EXPECT_EQ(doc->PeekLong(lfsym::ChosenColumns), 55);
  EXPECT_EQ(doc->PeekLong(lfsym::ChosenReports), 336);
  EXPECT_EQ(doc->PeekInt(lfsym::PremiumFrequency), 2);
  DRecSet* p = Part(1);
  EXPECT_EQ(p->PeekInt(lfsym::WaiverOfPremium), 1);
  EXPECT_EQ(p->PeekInt(lfsym::GuaranteedInsurabilityBenefit), 1);
  DMemRecSet ratings(LoadSymTable("LFSUBSTD"), nullptr);
  EXPECT_EQ(RatingCodes(1, ratings), (std::vector<long>{101, 104, 103}));
  ASSERT_TRUE(ratings.Goto(104));
  EXPECT_EQ(ratings.PeekInt(lfsym::PermanentMultiplierExtra), 1);
  ASSERT_TRUE(ratings.Goto(103));
  // The rating for 103 exists with its multiplier off, while 104 has it on; an entry in the list
  // does not imply a multiplier.
  EXPECT_EQ(ratings.PeekInt(lfsym::PermanentMultiplierExtra), 0);
  p = Part(2);
  EXPECT_EQ(p->PeekInt(lfsym::ChildRider), 1);
  EXPECT_EQ(p->PeekDouble(lfsym::ChildRiderAmount), 5000);
  EXPECT_EQ(p->PeekInt(lfsym::ChildRiderUnits), 5);
  // The amount and units are stored with the participant, but the option is a field of the
  // document.
  EXPECT_EQ(doc->PeekInt(lfsym::ChildRiderOption), 1);
  EXPECT_EQ(RatingCodes(2, ratings), (std::vector<long>{101, 106}));
}

// A refused file leaves the document as it was, with a message naming the field.
TEST_F(ImportTest, RefusedFilesKeepNothing) {
  // Each row spoils one value of a good sample and names the text the message must contain. The
  // first differs in its name too: plain.srf announces no product. The long name is Beatrice with
  // 50 more letters, and the birth date moves a century ahead.
  const struct {
    std::string sample, name, from, to, field;
  } cases[] = {
      {"LFIMPORTTERM.SRF", "plain.srf", "EngineProduct = 9", "EngineProduct = 8", "announces no life product"},
      {"LFIMPORTTERM.SRF", "c_term.srf", "EngineProduct = 9", "EngineProduct = 13", "engine product (428)"},
      {"LFIMPORTTERM.SRF", "d_term.srf", "CoverageAmount = 150000", "CoverageAmount = -5", "coverage 1: amount (231)"},
      {"LFIMPORTTERM.SRF", "e_term.srf", "\"Beatrice\"", "\"Beatrice" + std::string(50, 'x') + "\"", "participant 2: name"},
      {"LFIMPORTTERM.SRF", "f_term.srf", "01/15/1979", "01/15/2079", "participant 1: date of birth"},
      {"LFIMPORTKRV.SRF", "g_krv.srf", "AgeAddition2 = 3", "AgeAddition2 = 300", "rated-age adjustment (139)"},
  };
  auto& boxes = pln::HeadlessBoxes();
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const std::string path = Doctored(row.sample, row.name, row.from, row.to);
    // The list of boxes is shared by the whole program, so it is emptied before each import for
    // the count of one to mean this import.
    boxes.Clear();
    GLFDocument* doc = Import(path);
    EXPECT_FALSE(imported_);
    // No partly filled proposal may remain: the document has none at all after a refusal.
    EXPECT_EQ(doc->GetLF(), nullptr);
    EXPECT_NE(doc->ImportFailure().find(row.field), std::string::npos) << doc->ImportFailure();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_NE(boxes.Shown()[0].text.find(row.field), std::string::npos);
  }
  // A file that does not exist is refused the same way. The boxes are cleared again afterwards so
  // that later tests start with an empty list.
  boxes.Clear();
  GLFDocument* doc = Import(path_ + "/missing_term.srf");
  EXPECT_FALSE(imported_);
  EXPECT_EQ(doc->GetLF(), nullptr);
  boxes.Clear();
}

// A file the DIDU reader finds a fault in is refused with the file's name and the reader's reason; a keyword its
// subclass does not have is passed over with a warning, the rest imported.
TEST_F(ImportTest, AFileTheReaderFaultsIsRefusedAndAnUnknownInstanceIsReported) {
  pln::SetDebugMessagesToLog(true);
  const struct {
    std::string name, from, to, reason;  // reason empty: imported, with a warning
  } cases[] = {
      {"flip_term.srf", "SexCode = 1", "SexCode = \"1", "typeconv range error, KW = 188"},
      {"unknown_term.srf", "SexCode = 2", "SexKode = 2", ""},
  };
  auto& boxes = pln::HeadlessBoxes();
  // The first row opens a quote that is never closed, so the value cannot be converted and the
  // file is refused. The second misspells a keyword, which costs that one value and a warning.
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const std::string path = Doctored("LFIMPORTTERM.SRF", row.name, row.from, row.to);
    boxes.Clear();
    GLFDocument* doc = Import(path);
    // Both outcomes show exactly one box, so the row's reason decides which text is expected in
    // it.
    ASSERT_EQ(boxes.Shown().size(), 1u) << doc->ImportFailure();
    const std::string shown = boxes.Shown()[0].text;
    if (row.reason.empty()) {
      EXPECT_TRUE(imported_) << doc->ImportFailure();
      EXPECT_NE(doc->GetLF(), nullptr);
      EXPECT_NE(shown.find(row.name + ": parts unknown to this version were passed over"), std::string::npos) << shown;
    } else {
      EXPECT_FALSE(imported_);
      EXPECT_EQ(doc->GetLF(), nullptr);
      // The file name follows directly after the colon, so the message gives it without its
      // folder.
      EXPECT_NE(shown.find("This file cannot be imported: " + row.name + ": "), std::string::npos) << shown;
      EXPECT_NE(shown.find(row.reason), std::string::npos) << shown;
    }
  }
  boxes.Clear();
  // The setting is not held by the fixture or the document, so it is switched back for the tests
  // that follow.
  pln::SetDebugMessagesToLog(false);
}

}  // namespace

namespace {

using ExchangeTest = ImportTest;

// A proposal exported by the session comes back with its participants; outside head office its head-office
// pricing is the new proposal's.
TEST_F(ExchangeTest, ExportedProposalComesBackWithoutItsHeadOfficePricing) {
  GLFDocument* out = NewDoc(7);
  out->PokeInt(lfsym::Plan, 109);
  // Read before it is changed, as the value a new proposal starts with. The exported file carries
  // 7.0 more, so getting this value back shows that the file's own was not taken.
  const double pricing = out->PeekDouble(lfsym::CostOfInsuranceMultiplier);
  out->PokeDouble(lfsym::CostOfInsuranceMultiplier, pricing + 7.0);
  Add({.base = 1, .owner = 1, .age = 40});
  Add({.base = 0, .other = 1, .age = 38});
  std::string name = "Exported";
  out->PokeString(lfsym::ProposalName, name);
  // The export is given just the proposal's id and works through the session, so the document has
  // to be saved first.
  ASSERT_TRUE(out->Save());
  const std::string file = path_ + "/life.xml";
  ASSERT_TRUE(Session()->ExportProposal(out->GetLF()->GetId(), file));
  GLFDocument in(nullptr, Session());
  ASSERT_TRUE(in.ImportProposalRec(file.c_str(), 7));
  EXPECT_EQ(in.PeekInt(lfsym::Plan), 109);
  EXPECT_EQ(in.PeekString(lfsym::ProposalName), "Exported");
  EXPECT_EQ(in.GetLF()->GetIndivs()->GetRecordCount(), 2);
  EXPECT_EQ(in.PeekDouble(lfsym::CostOfInsuranceMultiplier), pricing);
  // Well-formed XML that holds no proposal: the import answers false and leaves the document
  // without one.
  std::ofstream(path_ + "/bad.xml") << "<nothing/>";
  GLFDocument bad(nullptr, Session());
  EXPECT_FALSE(bad.ImportProposalRec((path_ + "/bad.xml").c_str(), 7));
  EXPECT_EQ(bad.GetLF(), nullptr);
  pln::HeadlessBoxes().Clear();
}

// Kind 18 with the whole option value 3 is the level term rider alone.
TEST_F(ImportTest, OptionValue3IsTheLevelTermRiderAlone) {
  // The carriage return in the pattern pins the whole value, so 2 matches but 20 would not. It is
  // escaped for the regular expression, whereas the replacement holds the character itself.
  GLFDocument* doc = Import(Doctored("LFIMPORTTERM.SRF", "level_term.srf", "RIDERLOCALCODE = 2\\r", "RIDERLOCALCODE = 3\r"));
  ASSERT_TRUE(imported_) << doc->ImportFailure();
  DRecSet* p = Part(2);
  EXPECT_EQ(p->PeekInt(lfsym::LevelTermTo65Rider), 1);
  EXPECT_EQ(p->PeekDouble(lfsym::LevelTermTo65Amount), 150000);
  EXPECT_EQ(p->PeekInt(lfsym::Term10), 0);
  EXPECT_EQ(p->PeekInt(lfsym::Term20), 0);
  DMemRecSet ratings(LoadSymTable("LFSUBSTD"), nullptr);
  // Compared with the unchanged file, the 10-year term's rating 108 has become 109 and the 150000
  // has moved to the level term rider.
  EXPECT_EQ(RatingCodes(2, ratings), (std::vector<long>{101, 109, 102}));
}

}  // namespace
