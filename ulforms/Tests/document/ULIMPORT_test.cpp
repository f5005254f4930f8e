// The universal-life DIDU import, path by path: the per-life multiple coverages, the joint fields, every
// waiver variant, every critical-illness line and every selected-premium type, each written to a keyword file,
// imported and compared field by field.
// The rating builders of the keyword import, on the sample engine bank's life instance.

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AdaptorFixture.h"
#include "allsym.h"
#include "alltc.h"
#include "ClipBuffer.h"
#include "Didu.h"
#include "DMemRecSet.h"
#include "DSymTable.h"
#include "ImportFixture.h"
#include "sharedforms/GEngineAdaptor.h"
#include "ULFixture.h"
#include "ulsym.h"
#include "ultc.h"
#include "Vector.h"

namespace kw = NUL::kw;

using adaptortest::Adaptor;

namespace {

// Each test fills a keyword store, mostly through the policy instance P_ and the base plan B_, and
// Imported() takes it through a file into in_. A test may change one keyword and import again, so
// values written earlier stay in the store until they are overwritten.
class Import : public importtest::ImportFile {};

TEST_F(Import, ProductCodesFromTheProductKind) {
  Person(101, "Ann Lee");
  struct Case {
    int kind, product;
  } cases[] = {{0, 21}, {1, 23}, {2, 22}};
  // The product code of a new proposal, taken from a document of its own. A product kind without a
  // mapping, 7 below, must leave that default in place.
  int fallback = 0;
  for (const Case& c : cases) {
    SERFIO_PutInteger(P_, 580, c.kind);
    ASSERT_TRUE(Imported());
    EXPECT_EQ(in_->PeekInt(ulsym::ProductCode), c.product) << c.kind;
    if (c.kind == 0) {
      GULDocument fresh(nullptr, Session());
      ASSERT_TRUE(fresh.CreateProposalRec());
      fallback = fresh.PeekInt(ulsym::ProductCode);
    }
  }
  SERFIO_PutInteger(P_, 580, 7);
  ASSERT_TRUE(Imported());
  EXPECT_EQ(in_->PeekInt(ulsym::ProductCode), fallback);
  EXPECT_EQ(in_->PeekInt(ulsym::ProductType), 4);
  EXPECT_EQ(static_cast<long>(in_->PeekJulian(ulsym::EffectiveDate)), today_);
}

TEST_F(Import, PremiumFrequencyTypeAndPayToDuration) {
  Person(101, "Ann Lee");
  // The file holds a yearly premium and the document the amount of one payment: 1200 gives 600 for
  // mode 3 (two payments a year), 300 for mode 5 (four) and 100 for mode 7 (twelve). Mode 9 is
  // unknown and is treated as yearly.
  struct Case {
    int mode, frequency;
    double amount;
  } cases[] = {{3, 2, 600}, {5, 3, 300}, {7, 4, 100}, {1, 1, 1200.0}, {9, 1, 1200.0}};
  // Years fills from the first index up to, but not including, the second: indexes 0 to 9 pay
  // 1200, and 10 to 19 pay nothing. The pay-to duration is the count of paid years before the
  // first zero, 10.
  Years(B_, 183, 0, 10, 1200.0, 0);
  Years(B_, 183, 10, 20, 0, 0);
  for (const Case& c : cases) {
    SERFIO_PutInteger(B_, 175, c.mode);
    ASSERT_TRUE(Imported());
    EXPECT_EQ(in_->PeekInt(ulsym::PremiumFrequency), c.frequency) << c.mode;
    EXPECT_DOUBLE_EQ(in_->PeekDouble(ulsym::PremiumAmount), c.amount) << c.mode;
    EXPECT_EQ(in_->PeekInt(ulsym::PayToDuration), 10);
    EXPECT_EQ(in_->PeekInt(ulsym::PremiumOption), 0);
  }
  // A premium paid every year: to the end of the projection.
  Years(B_, 183, 10, 20, 1200.0, 0);
  ASSERT_TRUE(Imported());
  EXPECT_EQ(in_->PeekInt(ulsym::PayToDuration), 20);
  // Pay-to from codes: code 13 is type 3, paid while the code is positive, never past NY.
  Years(B_, 183, 0, 7, 1200.0, 13);
  Years(B_, 183, 7, 20, 0, 0);
  ASSERT_TRUE(Imported());
  EXPECT_EQ(in_->PeekInt(ulsym::PremiumOption), 3);
  EXPECT_EQ(in_->PeekInt(ulsym::PayToDuration), 7);
  // The code stands in each of the 20 years, so no zero ends the scan and the length of the
  // projection does.
  Years(B_, 183, 0, 20, 1200.0, 22);
  ASSERT_TRUE(Imported());
  EXPECT_EQ(in_->PeekInt(ulsym::PremiumOption), 7);
  EXPECT_EQ(in_->PeekInt(ulsym::PayToDuration), 20);
  // No projection year: no amount is read.
  SERFIO_PutInteger(P_, 596, 0);
  // The premiums are in the vector, but with keyword 596 at 0 there is no year to read them for,
  // so both the amount and the duration come out as 0.
  Years(B_, 183, 0, 20, 1200.0, 0);
  ASSERT_TRUE(Imported());
  EXPECT_DOUBLE_EQ(in_->PeekDouble(ulsym::PremiumAmount), 0);
  EXPECT_EQ(in_->PeekInt(ulsym::PayToDuration), 0);
}

TEST_F(Import, NamesRolesAndProvinces) {
  // Role 101 becomes base insured and primary owner, while 107 and 102 come in as other insureds.
  // The records keep the order in which the persons were written, and Nth relies on it.
  Person(101, "Cher", 40, 6);
  Person(107, "Anna Maria de la Cruz");
  Person(102, "Bo Li");
  Person(103, "Kid Li");
  ASSERT_TRUE(Imported());
  ASSERT_EQ(Indivs()->GetRecordCount(), 4);
  DRecSet* p = Nth(1);
  EXPECT_EQ(p->PeekString(ulsym::FirstName), "Cher");
  // A name of one word fills both fields. A longer one is split at its first space, so everything
  // after "Anna" goes to the last name.
  EXPECT_EQ(p->PeekString(ulsym::LastName), "Cher");
  EXPECT_EQ(p->PeekInt(ulsym::BaseInsured), 1);
  EXPECT_EQ(p->PeekInt(ulsym::PrimaryOwner), 1);
  // Residence 6 in the file is province 7 in the document and the other way round, while codes
  // such as 9 and 1 pass unchanged. The first life's residence also sets the two province fields
  // of the document.
  EXPECT_EQ(p->PeekInt(ulsym::Province_4193), 7);
  EXPECT_EQ(in_->PeekInt(ulsym::ProvinceShown), 7);
  EXPECT_EQ(in_->PeekInt(ulsym::Province), 7);
  EXPECT_EQ(p->PeekInt(ulsym::RiskClass), 5);
  p = Nth(2);
  EXPECT_EQ(p->PeekString(ulsym::FirstName), "Anna");
  EXPECT_EQ(p->PeekString(ulsym::LastName), "Maria de la Cruz");
  EXPECT_EQ(p->PeekInt(ulsym::BaseInsured), 0);
  EXPECT_EQ(p->PeekInt(ulsym::OtherInsured), 1);
  EXPECT_EQ(p->PeekInt(ulsym::PrimaryOwner), 0);
  p = Nth(3);
  EXPECT_EQ(p->PeekString(ulsym::LastName), "Li");
  EXPECT_EQ(p->PeekInt(ulsym::OtherInsured), 1);
  for (const auto& [written, read] : {std::pair{7, 6}, {9, 9}, {1, 1}}) {
    SERFIO_PutInteger(SERFIO_OrdinaltoSCInstance(store_, kw::kLifeSC, 1), kw::kTaxResidence, written);
    ASSERT_TRUE(Imported());
    EXPECT_EQ(in_->PeekInt(ulsym::ProvinceShown), read) << written;
  }
}

TEST_F(Import, ABadFileIsRefusedAndTheDocumentKeepsItsProposal) {
  Person(101, "Ann Lee");
  const std::string good = path_ + "/good.SRF";
  // A real export is the raw material of the cut file, so that what stands before the cut is well
  // formed and the cut itself is the reason for the refusal.
  DIDU_CreateDIDUFile(store_, good.c_str(), 3);
  std::string text;
  {
    std::ifstream in(good);
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  ASSERT_GT(text.size(), 40u);
  std::ofstream(path_ + "/foreign.SRF") << "This is a letter, not a keyword file.\n";
  std::ofstream(path_ + "/empty.SRF");
  // Cut inside the base plan's record: the policy record that follows it is gone.
  std::ofstream(path_ + "/truncated.SRF") << text.substr(0, text.find("BEGIN Case") + 40);
  for (const std::string& file :
       {path_ + "/missing.SRF", path_ + "/foreign.SRF", path_ + "/empty.SRF", path_ + "/truncated.SRF"}) {
    // Message boxes are collected instead of shown. They are emptied for each file, so that the
    // reason found below belongs to this file and not to the one before.
    pln::HeadlessBoxes().Clear();
    // Each file gets a new document whose name a successful import would replace. After the
    // refusal the name must still be there, which shows that the file is judged before the
    // proposal is touched.
    GULDocument doc(nullptr, Session());
    ASSERT_TRUE(doc.CreateProposalRec());
    std::string name = "Kept";
    doc.PokeString(ulsym::ProposalName, name);
    EXPECT_FALSE(doc.ImportFromDIDU(file.c_str())) << file;
    EXPECT_EQ(doc.PeekString(ulsym::ProposalName), "Kept") << file;
    bool told = false;
    // The cut file is refused with the reader's reason: its last block is not closed.
    for (const std::string& b : Boxes())
      told = told || b.find("not a universal-life keyword file") != std::string::npos ||
             (file.find("truncated") != std::string::npos && b.find("Block not closed") != std::string::npos);
    EXPECT_TRUE(told) << file;
  }
  pln::HeadlessBoxes().Clear();
}

TEST_F(Import, CriticalIllnessBitsAndWaivers) {
  Person(101, "Ann Lee");
  SERFIO_PutInteger(B_, 175, 5);  // quarterly
  // The bits combine: 0x1 and 0x8 choose two riders within one coverage, and 0x400 gives both of
  // them the return of premium on death.
  Cover(1, 28, 11, 0x200 + 0x400 + 0x1 + 0x8, 50000);
  // 0x100 makes the to-65 cover 0x40 a joint one, so the joint rider is set and the single-life
  // Rider6658 is not. The term of 20 years is stored as 65 - 20 = 45.
  Cover(1, 28, 11, 0x100 + 0x200 + 0x40, 30000, 20);
  // Waiver variant 3 is age band 4, and 1200 a year in four quarterly payments is 300 each.
  Cover(1, 20, 11, 3, 1200.0);
  // Kind 18 feeds two separate riders: variant 2 fills Rider4140 with its 10 years, and variant 1
  // fills Rider4141 with its 20. Neither overwrites the other.
  Cover(1, 18, 11, 2, 250000, 10);
  Cover(1, 18, 11, 1, 150000, 20);
  Cover(1, 1, 11, 0, 20000);
  Cover(2, 1, 11, 0, 20000);  // names no person: ignored
  ASSERT_TRUE(Imported());
  DRecSet* p = Nth(1);
  EXPECT_EQ(p->PeekInt(ulsym::Rider6000), 1);
  EXPECT_DOUBLE_EQ(p->PeekDouble(ulsym::CriticalIllnessAmount6001), 50000);
  EXPECT_EQ(p->PeekInt(ulsym::ReturnOfPremiumOnDeathRider6000), 1);
  EXPECT_EQ(p->PeekInt(ulsym::Rider6007), 1);
  EXPECT_EQ(p->PeekInt(ulsym::ReturnOfPremiumOnDeathRider6007), 1);
  EXPECT_EQ(p->PeekInt(ulsym::Rider6004), 0);
  EXPECT_EQ(p->PeekInt(ulsym::JointCriticalIllnessRider), 1);
  EXPECT_EQ(p->PeekInt(ulsym::Rider6658), 0);
  EXPECT_EQ(in_->PeekInt(ulsym::Guardona65), 1);
  EXPECT_EQ(in_->PeekInt(ulsym::Guardona65YearsToAge65), 45);
  EXPECT_EQ(p->PeekInt(ulsym::EnhancedWaiver), 1);
  EXPECT_EQ(p->PeekInt(ulsym::EnhancedWaiverAgeBand), 4);
  EXPECT_DOUBLE_EQ(p->PeekDouble(ulsym::WaiverAmount1), 300);
  EXPECT_EQ(p->PeekInt(ulsym::Rider4140), 1);
  EXPECT_DOUBLE_EQ(p->PeekDouble(ulsym::Indi4181), 250000);
  EXPECT_EQ(p->PeekInt(ulsym::Indi4157), 10);
  EXPECT_EQ(p->PeekInt(ulsym::Rider4141), 1);
  EXPECT_EQ(p->PeekInt(ulsym::Indi4158), 20);
  EXPECT_EQ(p->PeekInt(ulsym::AccidentalDeathBenefit), 1);
  EXPECT_DOUBLE_EQ(p->PeekDouble(ulsym::AccidentalDeathAmount), 20000);
  // The coverage that named person 2 was dropped without creating a record for that person.
  EXPECT_EQ(Indivs()->GetRecordCount(), 1);
}

TEST_F(Import, GoalsAccountsAndCustomRates) {
  Person(101, "Ann Lee");
  Years(B_, 108, 0, 21, 1.0, 0);
  Years(B_, 116, 5, 6, 7000, 0);
  SERFIO_PutInteger(P_, 394, 101);
  // Account slots start at keyword 118 and lie 6 apart. Offset 2 within a slot is its mix, so this
  // empties the second slot.
  SERFIO_PutRealNum(SERFIO_OrdinaltoSCInstance(store_, kw::kFundsSC, 1), 118 + 6 + 2, 0.0);
  ASSERT_TRUE(Imported());
  EXPECT_EQ(in_->PeekInt(ulsym::NumberOfGoals), 2);
  EXPECT_EQ(in_->PeekInt(ulsym::FirstGoal), 5);
  EXPECT_EQ(in_->PeekInt(ulsym::FirstGoalYear), 20);
  EXPECT_EQ(in_->PeekInt(ulsym::SecondGoal), 3);
  // The 7000 stands at index 5 alone. Goal years count from 1, so it is read as year 6.
  EXPECT_EQ(in_->PeekInt(ulsym::SecondGoalYear), 6);
  EXPECT_DOUBLE_EQ(in_->PeekDouble(ulsym::Goal2Amount), 7000);
  // The second account slot has no mix: code 999.
  auto* rows = dynamic_cast<DRecSet*>(in_->PeekDataManager(ulsym::FundRows));
  ASSERT_NE(rows, nullptr);
  // Rewind stands before the first row, so it takes two skips to reach the second.
  rows->Rewind();
  ASSERT_TRUE(rows->Skip(1));
  ASSERT_TRUE(rows->Skip(1));
  EXPECT_DOUBLE_EQ(rows->PeekDouble(ulsym::Fund), 999);
  // Custom rates: an empty vector gives 0, a flat 5% gives 5%.
  SERFIO_PutBoolType(P_, 694, 1);
  // Custom rates are switched on while their vector is still missing: the import has to answer
  // with a rate of 0 and not fail.
  ASSERT_TRUE(Imported());
  EXPECT_DOUBLE_EQ(in_->PeekDouble(ulsym::CustomScenarioRate), 0);
  Years(P_, 696, 0, 10, 5.0, 0);
  ASSERT_TRUE(Imported());
  // The file's 5.0 is a percentage. What is stored is not a bare 0.05 but 0.05 * 1.03 / 1.05,
  // about 0.04905.
  EXPECT_NEAR(in_->PeekDouble(ulsym::CustomScenarioRate), 0.05 * 1.03 / 1.05, 1e-12);
}

// The custom-rate averages are the proposal's: kept with it and read by the next calculation.
TEST_F(Import, CustomRateAveragesStayWithTheProposal) {
  Person(101, "Ann Lee");
  HSCINSTANCE funds = SERFIO_OrdinaltoSCInstance(store_, kw::kFundsSC, 1);
  SERFIO_PutInteger(funds, 118, 8);  // a custom-rate account, its first rate for 5 years
  // The first average covers the 5 years given here, which all earn 6%. The total average covers
  // the whole vector of 10 years.
  SERFIO_PutInteger(funds, 118 + 4, 5);
  SERFIO_PutBoolType(P_, 694, 1);
  Years(P_, 696, 0, 5, 6.0, 0);
  Years(P_, 696, 5, 10, 2.0, 0);
  ASSERT_TRUE(Imported());
  // A geometric mean: the tenth root of 1.06^5 * 1.02^5, less 1, is about 0.03981. The arithmetic
  // mean would be 0.04, which the tolerance of 1e-12 tells apart.
  const double total = std::pow(std::pow(1.06, 5) * std::pow(1.02, 5), 0.1) - 1.0;
  EXPECT_NEAR(in_->PeekDouble(ulsym::Average), 0.06, 1e-12);
  EXPECT_NEAR(in_->PeekDouble(ulsym::TotalAverage), total, 1e-12);
  ASSERT_TRUE(in_->Save());
  // A second document loads the saved proposal by its id, so an average that lived only in the
  // memory of in_ would be missing here.
  GULDocument again(nullptr, Session());
  ASSERT_TRUE(again.LoadProposalRec(in_->GetUL()->GetId()));
  EXPECT_NEAR(again.PeekDouble(ulsym::Average), 0.06, 1e-12);
  EXPECT_NEAR(again.PeekDouble(ulsym::TotalAverage), total, 1e-12);
  ASSERT_TRUE(again.LoadEngine());
  auto* a = dynamic_cast<GulcalcAdaptor*>(again.GetEngineAdaptor());
  ASSERT_NE(a, nullptr);
  ASSERT_TRUE(a->DoPreCalcProcessing());
  HSCINSTANCE policy = SERFIO_OrdinaltoSCInstance(a->GetDidu(), kw::kProposalSC, 1);
  // Starts at 0, so that a keyword the adaptor did not write fails the check. The rate handed to
  // the engine is the first average, 0.06, not the total one.
  double rate = 0;
  SERFIO_GetRealNum(policy, kw::kScenarioRateValue, &rate);
  EXPECT_NEAR(rate, 0.06, 1e-12);
}

// A proposal the adaptor wrote imports back into the same fields.
TEST_F(Adaptor, AWrittenProposalImportsBack) {
  const long base = Add(1, 0, 1, 40, 2, 4);
  // Pokes go to the record under the cursor, so the base insured is selected first, and Flush
  // stores the names before the adaptor reads them.
  ASSERT_TRUE(p_->Goto(base));
  std::string first = "Ann", last = "Lee";
  p_->PokeString(ulsym::FirstName, first);
  p_->PokeString(ulsym::LastName, last);
  p_->Flush();
  doc_->PokeInt(ulsym::ProvinceShown, alltc::PROVINCES::NorthwestTerritories);
  doc_->PokeInt(ulsym::PremiumFrequency, ultc::ULFREQUENCIES::Quarterly);
  ASSERT_TRUE(doc_->LoadEngine());
  auto* a = dynamic_cast<GulcalcAdaptor*>(doc_->GetEngineAdaptor());
  // Filling the keyword store takes the preparation step alone; the test writes the file without
  // running a calculation.
  ASSERT_TRUE(a->DoPreCalcProcessing());
  const std::string file = path_ + "/LUMIVEST.SRF";
  DIDU_CreateDIDUFile(a->GetDidu(), file.c_str(), 3);
  // The province goes out as the engine's code and comes back only because that code is the exchange of 6 and 7.
  EXPECT_EQ(GEngineAdaptor::ConvertProvinceToITRes(6), 7);
  EXPECT_EQ(GEngineAdaptor::ConvertProvinceToITRes(7), 6);
  GULDocument in(nullptr, Session());
  ASSERT_TRUE(in.ImportFromDIDU(file.c_str()));
  EXPECT_EQ(in.PeekInt(ulsym::ProductCode), 21);
  EXPECT_EQ(in.PeekInt(ulsym::PremiumFrequency), 3);
  // Province 6 goes out as 7 and is exchanged back on the way in. A conversion on one side alone
  // would show 7 here.
  EXPECT_EQ(in.PeekInt(ulsym::ProvinceShown), 6);
  EXPECT_EQ(static_cast<long>(in.PeekJulian(ulsym::EffectiveDate)), today_);
  DRecSet* p = in.GetUL()->GetIndivs();
  p->Rewind();
  ASSERT_TRUE(p->Skip(1));
  EXPECT_EQ(p->PeekString(ulsym::FirstName), "Ann");
  EXPECT_EQ(p->PeekString(ulsym::LastName), "Lee");
  EXPECT_EQ(p->PeekInt(ulsym::BaseInsured), 1);
  EXPECT_EQ(p->PeekInt(ulsym::Sex), 2);
  EXPECT_EQ(p->PeekInt(ulsym::RiskClass), 4);
  EXPECT_EQ(static_cast<long>(p->PeekJulian(ulsym::BirthDate)), Aged(40));
}

// ---- Proposal files

TEST_F(Adaptor, ImportProposalRecSetsTheLivesKindAndRefusesAnUnreadableFile) {
  // Products 21, 22 and 23 have the lives kinds 1, 3 and 2. The two numberings run in a different
  // order, so the kind cannot be derived by subtracting.
  struct Case {
    int product, kind;
  } cases[] = {{21, 1}, {22, 3}, {23, 2}};
  for (const Case& c : cases) {
    GULDocument out(nullptr, Session());
    ASSERT_TRUE(out.CreateProposalRec());
    out.PokeInt(ulsym::ProductCode, c.product);
    out.PokeInt(ulsym::ProductType, 4);
    AddPerson(out.GetUL()->GetIndivs(), 1, 0, 1, Aged(40));
    std::string name = "Export " + std::to_string(c.product);
    out.PokeString(ulsym::ProposalName, name);
    // The export is given an id, not the document, so the proposal has to be saved before it can
    // be written out.
    ASSERT_TRUE(out.Save());
    const std::string file = path_ + "/p" + std::to_string(c.product) + ".xml";
    ASSERT_TRUE(Session()->ExportProposal(out.GetUL()->GetId(), file));
    // The second argument makes no difference to the result: 0 and 7 must import the same
    // proposal.
    for (int unused : {0, 7}) {
      GULDocument in(nullptr, Session());
      ASSERT_TRUE(in.ImportProposalRec(file.c_str(), unused)) << c.product;
      EXPECT_EQ(in.GetLivesKind(), c.kind);
      EXPECT_EQ(in.PeekInt(ulsym::ProductCode), c.product);
      EXPECT_EQ(in.PeekString(ulsym::ProposalName), name);
      EXPECT_EQ(in.GetUL()->GetIndivs()->GetRecordCount(), 1);
    }
  }
  std::ofstream(path_ + "/bad.xml") << "<nothing/>";
  GULDocument in(nullptr, Session());
  // XML that holds no proposal and a file that does not exist both answer false.
  EXPECT_FALSE(in.ImportProposalRec((path_ + "/bad.xml").c_str(), 0));
  EXPECT_FALSE(in.ImportProposalRec((path_ + "/none.xml").c_str(), 0));
  pln::HeadlessBoxes().Clear();
}

}  // namespace

namespace {

// Collects one field of each row in order. It moves the row set's own cursor and leaves it past
// the last row, so a caller that needs its place has to find it again.
std::vector<double> Column(DRecSet& rows, int field) {
  std::vector<double> v;
  rows.Rewind();
  while (rows.Skip(1)) v.push_back(rows.PeekDouble(field));
  return v;
}

}  // namespace

// The grids go out in the engine's keyword file and come back into the same rows: the sum-insured adjustments,
// the custom rates and the loan rows.
TEST_F(Adaptor, TheGridsComeBackThroughTheKeywordFile) {
  Add(1, 0, 1, 40, 2, 4);
  // The projection length decides how many years the engine file carries, and so how many rows the
  // import can bring back.
  doc_->PokeInt(ulsym::MaximumDuration, 20);
  // Rows past those edited read back as zeros: the file holds every year of the projection.
  // Sum-insured adjustments: a change in some years, none in the others.
  doc_->PokeInt(ulsym::SumInsuredAdjustments, 1);
  doc_->PokeDouble(ulsym::SumInsured, 250000.0);
  DMemRecSet* sum = doc_->GetGrid(ulsym::SumInsuredAdjustments_4482);
  std::vector<double> changes;
  // The first year has no change, being the sum insured itself, so the rows begin with year 2 and
  // number 19. Years 5, 10, 15 and 20 rise by 50000, 100000, 150000 and 200000, year 7 drops by
  // 5000, and the zeros between them must keep their places.
  for (int y = 2; y <= 20; ++y) changes.push_back(y % 5 == 0 ? 10000.0 * y : y == 7 ? -5000.0 : 0.0);
  for (double c : changes) {
    // Append opens a row, the pokes fill it and Flush stores it. The loops for the rates and the
    // loans follow the same steps.
    sum->Append();
    sum->PokeDouble(ulsym::Amount, c);
    sum->Flush();
  }
  // Custom rates, one a year.
  doc_->PokeInt(ulsym::CustomRates, 1);
  DMemRecSet* rates = doc_->GetGrid(ulsym::CustomRateRows);
  std::vector<double> returns;
  // The returns run from -0.02 in years 7 and 14 to 0.055 in years 6, 13 and 20, so negative rates
  // make the trip as well.
  for (int y = 1; y <= 20; ++y) returns.push_back(0.0125 * (y % 7) - 0.02);
  for (double r : returns) {
    rates->Append();
    rates->PokeDouble(ulsym::RowReturn, r);
    rates->Flush();
  }
  // Loans by the grid: an amount in some years, a percentage in others.
  doc_->PokeInt(ulsym::Program, ultc::ULPROGRAMS::InvestmentLoanSingleDeposit);
  doc_->PokeInt(ulsym::LoanAmountKind, ultc::ULLOANKINDS::VariableLoanAmount);
  DMemRecSet* loans = doc_->GetGrid(ulsym::VariableLoanRows);
  std::vector<double> kinds, amounts, percents;
  for (int i = 1; i <= 105; ++i) {
    loans->Append();
    loans->PokeInt(ulsym::Year, i);
    // One row in three is a percentage and the others are amounts: row 1 holds 100 in the first
    // column and row 3 holds 0.03 in the second. The column not in use stays 0.
    const int kind = i % 3 == 0 ? 2 : 1;
    loans->PokeInt(ulsym::AmountKind, kind);
    loans->PokeDouble(ulsym::FirstKindAmount, kind == 1 ? 100.0 * i : 0.0);
    loans->PokeDouble(ulsym::SecondKindAmount, kind == 2 ? 0.01 * (i % 50) : 0.0);
    loans->Flush();
  }
  // The expected loan values are read from the grid before the export and not worked out again, so
  // the comparison is with what the grid really held.
  kinds = Column(*loans, ulsym::AmountKind);
  amounts = Column(*loans, ulsym::FirstKindAmount);
  percents = Column(*loans, ulsym::SecondKindAmount);
  // The store is filled by the run, so this has to come before the file is written from Store().
  ASSERT_TRUE(Run());
  const std::string file = path_ + "/LUMIVEST.SRF";
  DIDU_CreateDIDUFile(Store(), file.c_str(), 3);

  GULDocument in(nullptr, Session());
  ASSERT_TRUE(in.ImportFromDIDU(file.c_str()));
  EXPECT_EQ(in.PeekInt(ulsym::SumInsuredAdjustments), 1);
  EXPECT_EQ(in.PeekDouble(ulsym::SumInsured), 250000.0);
  const std::vector<double> back = Column(*in.GetGrid(ulsym::SumInsuredAdjustments_4482), ulsym::Amount);
  // The import may bring back more rows than were written here. The first loop compares the
  // written ones and the second requires the surplus to be zeros.
  ASSERT_GE(back.size(), changes.size());
  for (size_t i = 0; i < changes.size(); ++i) EXPECT_EQ(back[i], changes[i]) << "sum insured row " << i;
  for (size_t i = changes.size(); i < back.size(); ++i) EXPECT_EQ(back[i], 0.0) << "sum insured row " << i;

  EXPECT_EQ(in.PeekInt(ulsym::CustomRates), 1);
  const std::vector<double> rateBack = Column(*in.GetGrid(ulsym::CustomRateRows), ulsym::RowReturn);
  ASSERT_GE(rateBack.size(), returns.size());
  // Rates are allowed a difference of 1e-15, whereas the sums and the loan percentages must match
  // exactly.
  for (size_t i = 0; i < returns.size(); ++i) EXPECT_NEAR(rateBack[i], returns[i], 1e-15) << "rate row " << i;
  for (size_t i = returns.size(); i < rateBack.size(); ++i) EXPECT_EQ(rateBack[i], 0.0) << "rate row " << i;

  EXPECT_TRUE(in.isILP());
  EXPECT_EQ(in.PeekInt(ulsym::LoanAmountKind), 4);
  DMemRecSet* loanBack = in.GetGrid(ulsym::VariableLoanRows);
  EXPECT_EQ(Column(*loanBack, ulsym::AmountKind), kinds);
  EXPECT_EQ(Column(*loanBack, ulsym::FirstKindAmount), amounts);
  const std::vector<double> percentBack = Column(*loanBack, ulsym::SecondKindAmount);
  ASSERT_EQ(percentBack.size(), percents.size());
  for (size_t i = 0; i < percents.size(); ++i) EXPECT_EQ(percentBack[i], percents[i]) << "loan row " << i;
  // The loan grid comes back with its 105 rows, although the projection was set to 20 years.
  EXPECT_EQ(Column(*loanBack, ulsym::Year).back(), 105);
}

// The multiple-coverage adjustments of an insured go out in its coverage's face amounts and come back into its
// participant record.
TEST_F(Adaptor, TheMultipleCoverageAdjustmentsComeBackThroughTheKeywordFile) {
  doc_->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::MultiLife);
  doc_->PokeInt(ulsym::MultipleLumivest, 1);
  const long first = Add(1, 0, 1, 40);
  const long second = Add(1, 0, 0, 45);
  // Both lives carry the coverage with the same 100000, but the second alone has adjustments, so
  // the import has to attach them to the right life.
  for (long id : {first, second}) {
    SetInt(id, ulsym::MultipleCoverage, 1);
    Set(id, ulsym::CostOfInsuranceAmount, 100000.0);
  }
  SetInt(second, ulsym::SumInsuredAdjustmentsPresent, 1);
  DMemRecSet changes(LoadSymTable("ULLIST"), nullptr);
  // Each row is the change from one year's face amount to the next. From 100000 the faces are
  // 100000, 100000, 125000, 125000, 115000 and 120000, and the import gets the rows back as the
  // differences between neighbours.
  const std::vector<double> amounts = {0.0, 25000.0, 0.0, -10000.0, 5000.0};
  for (double change : amounts) {
    changes.Append();
    changes.PokeDouble(ulsym::Amount, change);
    changes.Flush();
  }
  // The adjustments are copied into a field of the participant under the cursor, so the second
  // life has to be selected first.
  ASSERT_TRUE(p_->Goto(second));
  doc_->CopyTo(&changes, p_, ulsym::SumInsuredAdjustments_5201);
  ASSERT_TRUE(Run());
  const std::string file = path_ + "/LUMIVEST.SRF";
  DIDU_CreateDIDUFile(Store(), file.c_str(), 3);

  GULDocument in(nullptr, Session());
  ASSERT_TRUE(in.ImportFromDIDU(file.c_str()));
  DRecSet* p = in.GetUL()->GetIndivs();
  p->Rewind();
  // Two skips from before the first record land on the second life.
  ASSERT_TRUE(p->Skip(2));
  EXPECT_EQ(p->PeekInt(ulsym::SumInsuredAdjustmentsPresent), 1);
  EXPECT_EQ(p->PeekDouble(ulsym::CostOfInsuranceAmount), 100000.0);
  DBlobClipBuffer block(1, 1);
  ASSERT_TRUE(p->Request(ulsym::SumInsuredAdjustments_5201, block));
  // The buffer has just been filled, so it is reset to be read from its start.
  block.Reset();
  DMemRecSet back(LoadSymTable("ULLIST"), nullptr);
  ASSERT_TRUE(back.GetAllFromClipBuffer(block));
  const std::vector<double> got = Column(back, ulsym::Amount);
  ASSERT_GE(got.size(), amounts.size());
  for (size_t i = 0; i < amounts.size(); ++i) EXPECT_EQ(got[i], amounts[i]) << "row " << i;
  for (size_t i = amounts.size(); i < got.size(); ++i) EXPECT_EQ(got[i], 0.0) << "row " << i;
}

// Without a configured rates folder the import opens no bank from the current folder: it refuses with the
// store's error and the document keeps what it held.
TEST_F(Adaptor, WithoutARatesFolderTheImportOpensNoBank) {
  Add(1, 0, 1, 40);
  // The calculation and the export run while the rates folder is still configured, so the change
  // of settings below touches the import alone.
  ASSERT_TRUE(Run());
  const std::string file = path_ + "/LUMIVEST.SRF";
  DIDU_CreateDIDUFile(Store(), file.c_str(), 3);
  const std::string rates = std::string(PLN_SAMPLE_BUILD) + "/rates/";
  // Both banks are copied into the test folder, so that the refusal cannot be put down to there
  // being no bank at hand.
  for (const char* bank : {"RAREVED.KWF", "DIVARAV.KWF"})
    std::filesystem::copy_file(rates + bank, path_ + "/" + bank);
  // The new settings name a data path but have no RATES entry. Init then has to run again for them
  // to take effect.
  std::ofstream(path_ + "/windows/vosk.ini") << "[V34.00]\nDATAPATH=" << path_ << "/data/\n";
  CAppConfig::Init("");
  pln::HeadlessBoxes().Clear();
  GULDocument in(nullptr, Session());
  EXPECT_FALSE(in.ImportFromDIDU(file.c_str()));
  // This document was never given a proposal, so what it held is a null one, and the refused
  // import must not leave a half-filled proposal behind.
  EXPECT_EQ(in.GetUL(), nullptr);
  const std::vector<std::string> shown = Boxes();
  EXPECT_NE(std::find(shown.begin(), shown.end(), "Error: Opening File"), shown.end());
  pln::HeadlessBoxes().Clear();
}

using adaptortest::Adaptor;

namespace {

// The import fixture with a fixed file name and with persons whose residence is passed as -1. Blob
// returns void because the ASSERT macros need that; a failure inside it ends Blob, not the test
// that called it.
class ImportPaths : public importtest::ImportFile {
 protected:
  bool Imported() { return ImportFile::Imported("paths.SRF"); }
  HSCINSTANCE Person(int role, const char* name, int age = 40) { return ImportFile::Person(role, name, age, -1); }
  // A participant's rating rows (blob 4145) or multiple-coverage adjustments (blob 5201), read whole.
  static void Blob(DRecSet* p, int field, DMemRecSet& into) {
    DBlobClipBuffer block(1, 1);
    // Reads from the record under the cursor of p, so the caller has to stand on the right
    // participant, as Nth arranges.
    ASSERT_TRUE(p->Request(field, block));
    block.Reset();
    // An empty blob is a valid answer and leaves the target without rows.
    if (block.GetBytesUsed()) {
      ASSERT_TRUE(into.GetAllFromClipBuffer(block));
    }
    // A rating row is known by its coverage (4518).
    if (field == ulsym::Ratings)
      for (bool more = into.GoTop(); more && into.Valid(); more = into.Skip(1)) into.AssignId(into.PeekInt(ulsym::CoverageRated));
  }

};

// A second life's own coverage in a multi-life policy: its face and changes, its rate kind and switch, its
// ratings; the first life has none.
TEST_F(ImportPaths, APerLifeCoverageGoesToItsLifeWithItsAdjustmentsAndRatings) {
  SERFIO_PutInteger(P_, 580, 1);  // multi-life
  Person(101, "Ann Lee", 40);
  Person(101, "Bob Lee", 45);
  HSCINSTANCE c = SERFIO_NewSCInstance(store_, kw::kOtherCoverageSC);
  // The coverage is tied to its life by number: 2 is the second person written, Bob.
  DIDU_UserIDSet(c, 2);
  // The faces are 100000, 100000 and 150000. The first becomes the life's own amount, and the
  // later ones become rows holding the difference from the year before: 0, then 50000.
  Years(c, kw::kOtherFace, 0, 2, 100000, 0);
  Years(c, kw::kOtherFace, 2, 3, 150000, 0);
  SERFIO_PutInteger(c, kw::kOtherRateKind, 3);
  SERFIO_PutBoolType(c, kw::kOtherSwitch, 1);
  SERFIO_PutInteger(c, kw::kOtherSwitchYear, 12);
  SERFIO_PutRealNum(c, kw::kOtherFlatExtra, 2.5);
  // Keyword 547 holds the years to add to the age, so the reports show 45 + 4 = 49. Setting it
  // back to 0 further down must clear the flag again.
  SERFIO_PutInteger(c, 547, 4);
  ASSERT_TRUE(Imported());
  EXPECT_EQ(in_->PeekInt(ulsym::ProductCode), 23);
  EXPECT_EQ(in_->PeekInt(ulsym::MultipleLumivest), 1);
  EXPECT_EQ(Nth(1)->PeekInt(ulsym::MultipleCoverage), 0);
  DRecSet* bob = Nth(2);
  EXPECT_EQ(bob->PeekInt(ulsym::MultipleCoverage), 1);
  EXPECT_DOUBLE_EQ(bob->PeekDouble(ulsym::CostOfInsuranceAmount), 100000);
  EXPECT_EQ(bob->PeekInt(ulsym::SumInsuredAdjustmentsPresent), 1);
  EXPECT_EQ(bob->PeekInt(ulsym::CostOfInsuranceValue), 3);
  EXPECT_EQ(bob->PeekInt(ulsym::MultipleCostOfInsurance5041), 1);
  EXPECT_EQ(bob->PeekInt(ulsym::SwitchDurationShown), 12);
  EXPECT_EQ(bob->PeekInt(ulsym::SwitchAgeShown), 45 + 12);
  EXPECT_EQ(bob->PeekInt(ulsym::RatedAgeAdjustmentImported), 1);
  EXPECT_EQ(bob->PeekInt(ulsym::RatedAgeForTheReports), 45 + 4);
  DMemRecSet rows(LoadSymTable("ULLIST"), nullptr);
  Blob(bob, ulsym::SumInsuredAdjustments_5201, rows);
  std::vector<std::pair<int, double>> read;
  for (bool more = rows.Rewind() && rows.Skip(1); more; more = rows.Skip(1))
    read.emplace_back(rows.PeekInt(ulsym::Year), rows.PeekDouble(ulsym::Amount));
  ASSERT_GE(read.size(), 2u);
  // The difference between indexes 0 and 1 is stored under year 3, and the next one under year 4.
  EXPECT_EQ(read[0], (std::pair<int, double>{3, 0.0}));
  EXPECT_EQ(read[1], (std::pair<int, double>{4, 50000.0}));
  DMemRecSet ratings(LoadSymTable("ULSUBSTD"), nullptr);
  Blob(bob, ulsym::Ratings, ratings);
  // Row 113 holds the ratings of the life's own coverage. Goto can find it because Blob gave each
  // rating row its coverage number as id.
  ASSERT_TRUE(ratings.Goto(113));
  EXPECT_EQ(ratings.PeekInt(ulsym::PermanentFlatExtraChosen), 1);
  EXPECT_DOUBLE_EQ(ratings.PeekDouble(ulsym::PermanentFlatExtra), 2.5);
  EXPECT_EQ(ratings.PeekInt(ulsym::RatedAgeAdjustmentChosen), 1);
  EXPECT_EQ(ratings.PeekInt(ulsym::RatedAgeAdjustment), 4);
  EXPECT_TRUE(ratings.Goto(101));  // the base coverage's row is kept beside it
  // Without a rated age the row says so and the life has no rated-up age.
  SERFIO_PutInteger(c, 547, 0);
  ASSERT_TRUE(Imported());
  DRecSet* again = Nth(2);
  EXPECT_EQ(again->PeekInt(ulsym::RatedAgeAdjustmentImported), 0);
  DMemRecSet plain(LoadSymTable("ULSUBSTD"), nullptr);
  Blob(again, ulsym::Ratings, plain);
  // The flat extra is still in the store, and the row is still written; its rated-age flag alone
  // goes to 0.
  ASSERT_TRUE(plain.Goto(113));
  EXPECT_EQ(plain.PeekInt(ulsym::RatedAgeAdjustmentChosen), 0);
}

// The joint fields are read for a joint product only; the joint equal age for joint and multi-life.
TEST_F(ImportPaths, TheJointFieldsAndTheJointEqualAge) {
  Person(101, "Ann Lee", 40);
  Person(101, "Bob Lee", 50);
  // Keywords 492, 553 and 554 feed PaidUpOnFirstDeath, FundPaymentAtFirstDeath and Value5103.
  SERFIO_PutBoolType(P_, 492, 1);
  SERFIO_PutBoolType(P_, 553, 1);
  SERFIO_PutRealNum(P_, 554, 2.75);
  SERFIO_PutInteger(P_, 580, 2);  // joint
  ASSERT_TRUE(Imported());
  EXPECT_EQ(in_->PeekInt(ulsym::ProductCode), 22);
  EXPECT_EQ(in_->PeekInt(ulsym::PaidUpOnFirstDeath), 1);
  EXPECT_EQ(in_->PeekInt(ulsym::FundPaymentAtFirstDeath), 1);
  EXPECT_DOUBLE_EQ(in_->PeekDouble(ulsym::Value5103), 2.75);
  const int joint = in_->PeekInt(ulsym::JointEqualAge);
  // No figure is fixed for the joint equal age: it has to lie between the two ages, and to agree
  // with what the document works out when asked.
  EXPECT_GE(joint, 40);
  EXPECT_LE(joint, 50);
  EXPECT_EQ(joint, in_->GetJointEqualAge());
  // The flags are imported a second time as cleared, since a joint file that says 0 must give 0.
  SERFIO_PutBoolType(P_, 492, 0);
  SERFIO_PutBoolType(P_, 553, 0);
  ASSERT_TRUE(Imported());
  EXPECT_EQ(in_->PeekInt(ulsym::PaidUpOnFirstDeath), 0);
  EXPECT_EQ(in_->PeekInt(ulsym::FundPaymentAtFirstDeath), 0);
  // Multi-life: the equal age, and the joint fields keep the new proposal's.
  GULDocument fresh(nullptr, Session());
  ASSERT_TRUE(fresh.CreateProposalRec());
  SERFIO_PutBoolType(P_, 553, 1);
  SERFIO_PutRealNum(P_, 554, 9.5);
  SERFIO_PutInteger(P_, 580, 1);
  ASSERT_TRUE(Imported());
  EXPECT_EQ(in_->PeekInt(ulsym::ProductCode), 23);
  EXPECT_EQ(in_->PeekInt(ulsym::FundPaymentAtFirstDeath), fresh.PeekInt(ulsym::FundPaymentAtFirstDeath));
  EXPECT_DOUBLE_EQ(in_->PeekDouble(ulsym::Value5103), fresh.PeekDouble(ulsym::Value5103));
  EXPECT_EQ(in_->PeekInt(ulsym::JointEqualAge), in_->GetJointEqualAge());
}

// Every waiver variant of kind 20 on a monthly premium: its flag, its amount per payment, its kind; an unknown
// variant writes nothing.
TEST_F(ImportPaths, EveryWaiverVariant) {
  // A 0 in flag, amountField, kindField or row means that the variant has nothing there. Variants
  // 2 to 5 share one flag, one amount field and one rating row and differ in the kind, which is
  // not the variant's own number: 2 gives 3, 3 gives 4, 4 gives 1 and 5 gives 2.
  struct Case {
    int variant, flag, amountField, kindField, kind, row;
  } cases[] = {{0, ulsym::WaiverOfAllCosts_5769, 0, 0, 0, 114},       {1, ulsym::WaiverOfOwnCosts, 0, 0, 0, 115},       {2, ulsym::EnhancedWaiver, ulsym::WaiverAmount1, ulsym::EnhancedWaiverAgeBand, 3, 116},
               {3, ulsym::EnhancedWaiver, ulsym::WaiverAmount1, ulsym::EnhancedWaiverAgeBand, 4, 116}, {4, ulsym::EnhancedWaiver, ulsym::WaiverAmount1, ulsym::EnhancedWaiverAgeBand, 1, 116}, {5, ulsym::EnhancedWaiver, ulsym::WaiverAmount1, ulsym::EnhancedWaiverAgeBand, 2, 116},
               {6, ulsym::WaiverOnDeathAndDisability, ulsym::WaiverAmount2, 0, 0, 117},    {7, 0, 0, 0, 0, 0}};
  SERFIO_PutInteger(B_, 175, 7);  // monthly: 12 payments
  Person(101, "Ann Lee");
  for (const Case& c : cases) {
    HSCINSTANCE w = Cover(1, 20, 11, c.variant, 2400);
    // A rating of 150 percent comes back as the multiplier 1.5 in the rating row.
    SERFIO_PutRealNum(w, kw::kCoverageRating, 150);
    ASSERT_TRUE(Imported()) << c.variant;
    DRecSet* p = Nth(1);
    // All four flags are read on each pass, so a variant that also sets its neighbour's flag is
    // caught.
    for (int flag : {ulsym::WaiverOfAllCosts_5769, ulsym::WaiverOfOwnCosts, ulsym::EnhancedWaiver, ulsym::WaiverOnDeathAndDisability}) EXPECT_EQ(p->PeekInt(flag), flag == c.flag ? 1 : 0) << c.variant << " " << flag;
    if (c.amountField) {
      // The yearly 2400 over 12 payments is 200.
      EXPECT_DOUBLE_EQ(p->PeekDouble(c.amountField), 200) << c.variant;
    }
    if (c.kindField) {
      EXPECT_EQ(p->PeekInt(c.kindField), c.kind) << c.variant;
    }
    DMemRecSet ratings(LoadSymTable("ULSUBSTD"), nullptr);
    Blob(p, ulsym::Ratings, ratings);
    // Of the four rating rows the variant's own one alone may exist. For the unknown variant 7,
    // whose row is 0, none may.
    for (int row : {114, 115, 116, 117}) EXPECT_EQ(ratings.Goto(row), row == c.row) << c.variant << " " << row;
    if (c.row) {
      ASSERT_TRUE(ratings.Goto(c.row));
      EXPECT_EQ(ratings.PeekInt(ulsym::MultiplierChosen), 1) << c.variant;
      EXPECT_DOUBLE_EQ(ratings.PeekDouble(ulsym::Multiplier), 1.5) << c.variant;
    }
    // One waiver at a time: the instance is dropped for the next case (kind 0 is no coverage).
    SERFIO_PutInteger(w, kw::kCoverageKind, 0);
  }
}

// Every critical-illness line of kind 28, alone and with the return of premium on death: its flag, amount,
// term, return-of-premium flag and rating row; the joint lines write the document's joint rider.
TEST_F(ImportPaths, EveryCriticalIllnessLine) {
  struct Line {
    int bits, flag, amountField, termField, ropdField, row;
    bool joint;
  } lines[] = {{0x201, ulsym::Rider6000, ulsym::CriticalIllnessAmount6001, ulsym::Ci6003, ulsym::ReturnOfPremiumOnDeathRider6000, 122, false}, {0x801, ulsym::Rider5835, ulsym::CriticalIllnessAmount5836, ulsym::Ci5904, ulsym::ReturnOfPremiumOnDeathRider5835, 118, false},
               {0x202, ulsym::Rider6004, ulsym::CriticalIllnessAmount6005, 0, ulsym::ReturnOfPremiumOnDeathRider6004, 123, false},    {0x802, ulsym::Rider5837, ulsym::CriticalIllnessAmount5838, 0, ulsym::ReturnOfPremiumOnDeathRider5837, 119, false},
               {0x208, ulsym::Rider6007, ulsym::CriticalIllnessAmount6008, 0, ulsym::ReturnOfPremiumOnDeathRider6007, 124, false},    {0x808, ulsym::Rider5841, ulsym::CriticalIllnessAmount5842, 0, ulsym::ReturnOfPremiumOnDeathRider5841, 121, false},
               {0x340, ulsym::JointCriticalIllnessRider, ulsym::JointCriticalIllnessAmount, ulsym::JointRiderTerm, ulsym::ReturnOfPremiumOnDeath, 149, true},  {0x940, ulsym::SecondJointCriticalIllnessRider, ulsym::SecondJointCriticalIllnessAmount, ulsym::EnhancedJointRiderTerm, ulsym::ReturnOfPremiumOnDeath, 148, true},
               {0x240, ulsym::Rider6658, ulsym::CriticalIllnessAmount6659, 0, ulsym::ReturnOfPremiumOnDeathRider6658, 131, false},    {0x840, ulsym::Rider6651, ulsym::CriticalIllnessAmount6647, 0, ulsym::ReturnOfPremiumOnDeathRider6651, 130, false},
               {0x10, ulsym::GuardonaCIChildRider, ulsym::GuardonaCIChildAmount, 0, ulsym::ItsReturnOfPremiumOnDeath, 128, false},     {0x20, ulsym::MultipleChildrenCIRider, ulsym::Amount6104, 0, 0, 129, false}};
  // The twelve flags of the table in one list, so that each import can show that its own flag is
  // set and the other eleven are not. A line added to the table needs its flag here too.
  const int flags[] = {ulsym::Rider6000, ulsym::Rider5835, ulsym::Rider6004, ulsym::Rider5837, ulsym::Rider6007, ulsym::Rider5841, ulsym::JointCriticalIllnessRider, ulsym::SecondJointCriticalIllnessRider, ulsym::Rider6658, ulsym::Rider6651, ulsym::GuardonaCIChildRider, ulsym::MultipleChildrenCIRider};
  Person(101, "Ann Lee");
  // One coverage serves all the lines. Its variant is rewritten on each pass, while the amount of
  // 60000 and the term of 15 years stay.
  HSCINSTANCE c = Cover(1, 28, 11, 0, 60000, 15);
  for (const Line& line : lines) {
    for (int ropd : {0, 0x400}) {
      SERFIO_PutInteger(c, kw::kCoverageVariant, line.bits | ropd);
      ASSERT_TRUE(Imported()) << line.bits;
      DRecSet* p = Nth(1);
      for (int f : flags) EXPECT_EQ(p->PeekInt(f), f == line.flag ? 1 : 0) << std::hex << line.bits << " " << std::dec << f;
      EXPECT_DOUBLE_EQ(p->PeekDouble(line.amountField), 60000) << std::hex << line.bits;
      if (line.termField) {
        EXPECT_EQ(p->PeekInt(line.termField), 15) << std::hex << line.bits;
      }
      if (line.ropdField) {
        // Joint lines keep the return of premium on the document, the other lines on the
        // participant.
        const int got = line.joint ? in_->PeekInt(line.ropdField) : p->PeekInt(line.ropdField);
        EXPECT_EQ(got, ropd ? 1 : 0) << std::hex << line.bits << " ropd " << ropd;
      }
      if (line.joint) {
        // A joint cover also fills fields of the document: its amount, which of the two joint
        // riders it is, and 65 less the term, here 50.
        EXPECT_EQ(in_->PeekInt(ulsym::Guardona65), 1);
        EXPECT_EQ(in_->PeekInt(ulsym::JointCIEnhanced), line.flag == ulsym::SecondJointCriticalIllnessRider ? 1 : 0);
        EXPECT_EQ(in_->PeekInt(ulsym::Guardona65YearsToAge65), 65 - 15);
        EXPECT_DOUBLE_EQ(in_->PeekDouble(ulsym::JointCIAmount), 60000);
      }
      if (line.flag == ulsym::MultipleChildrenCIRider) {
        EXPECT_DOUBLE_EQ(p->PeekDouble(ulsym::Rider6103), 12);
        EXPECT_EQ(p->PeekInt(ulsym::ChildrensRiderDuration), 15);
      }
      DMemRecSet ratings(LoadSymTable("ULSUBSTD"), nullptr);
      Blob(p, ulsym::Ratings, ratings);
      // Each line has a rating row of its own, so ratings of different riders on one life do not
      // overwrite each other.
      EXPECT_TRUE(ratings.Goto(line.row)) << std::hex << line.bits;
    }
  }
  // The to-65 cover without its joint bit is the single-life CI 65, not the joint rider.
  SERFIO_PutInteger(c, kw::kCoverageVariant, 0x240);
  ASSERT_TRUE(Imported());
  EXPECT_EQ(Nth(1)->PeekInt(ulsym::JointCriticalIllnessRider), 0);
  // The flag is compared with 1 and not with 0, so that a different starting value in a new
  // proposal is accepted.
  EXPECT_NE(in_->PeekInt(ulsym::Guardona65), 1);
}

// Every selected-premium code: its premium type, and how long it is paid (while the code is positive).
TEST_F(ImportPaths, EverySelectedPremiumType) {
  // Code 0 is not in the table; it gives type 0, as the premium-frequency test shows.
  struct Case {
    int code, type;
  } cases[] = {{1, 6}, {2, 2}, {10, 1}, {16, 4}, {23, 8}, {5, 5}, {13, 3}, {22, 7}};
  Person(101, "Ann Lee");
  for (const Case& c : cases) {
    // Eight years carry the code and the other twelve none. The duration is the count of years
    // from the first up to the first without a code, 8.
    Years(B_, 183, 0, 8, 1000, c.code);
    Years(B_, 183, 8, 20, 0, 0);
    ASSERT_TRUE(Imported()) << c.code;
    EXPECT_EQ(in_->PeekInt(ulsym::PremiumOption), c.type) << c.code;
    EXPECT_EQ(in_->PeekInt(ulsym::PayToDuration), 8) << c.code;
  }
  // Paid to the end: no year stops the scan, and the pay-to never passes the projection.
  Years(B_, 183, 0, 20, 1000, 16);
  ASSERT_TRUE(Imported());
  EXPECT_EQ(in_->PeekInt(ulsym::PremiumOption), 4);
  EXPECT_EQ(in_->PeekInt(ulsym::PayToDuration), 20);
  // Solve for the premium.
  SERFIO_PutInteger(B_, 101, 3);
  ASSERT_TRUE(Imported());
  // The 3 in the base plan is passed on as it stands.
  EXPECT_EQ(in_->PeekInt(ulsym::SolveForThePremium), 3);
}

}  // namespace

namespace {

// Keywords of the life instance that the tests hand to the rating builders, which take the keyword
// as an argument. kRiskClass merely has to hold an integer here: the rated-age test puts a number
// of years in it.
constexpr int kFlatExtra = 134, kTemporary = 220, kPercent = 221, kRiskClass = 191;

// Calls the rating builders directly, without a file in between: a store on the sample bank, one
// life instance for them to read from and one in-memory rating row for them to write into.
class Ratings : public ULFolder {
 protected:
  void SetUp() override {
    doc_ = std::make_unique<GULDocument>(nullptr, Session());
    ASSERT_TRUE(doc_->CreateProposalRec());
    store_ = DIDU_Initialize(nullptr, base_, (std::string(PLN_SAMPLE_BUILD) + "/rates/").c_str());
    ASSERT_NE(store_, nullptr);
    life_ = SERFIO_NewSCInstance(store_, 1);
    ASSERT_NE(life_, nullptr);
    // Gives the in-memory row the id 101, the base coverage's.
    doc_->AssignID(&rows_, 101);
  }
  void TearDown() override {
    // The store keeps the callers' vectors: released once it holds none of them.
    SERFIO_PutVector(life_, kTemporary, nullptr);
    SERFIO_PutVector(life_, kPercent, nullptr);
    // Vectors that a later Yearly call replaced in the store are in this list as well, so each one
    // created is destroyed once. The store is ended last, because detaching the vectors still
    // needs it.
    for (HVector v : vectors_) VecDestroy(v);
    DIDU_Terminate(store_);
  }
  // A yearly vector of the values from the base date.
  void Yearly(int kw, std::initializer_list<double> values) {
    HVector v = VecCreate(0, 1, 0);
    int i = 0;
    // Value i is written at year index i, so a list reads as year 0, 1, 2 and so on from the base
    // date.
    for (double x : values) VecSetValP(v, base_, 1, i++, x, 0);
    SERFIO_PutVector(life_, kw, v);
    vectors_.push_back(v);
  }

  LONG base_ = DateToJulian(1, 1, 2026);
  std::unique_ptr<GULDocument> doc_;
  HDIDU store_ = nullptr;
  HSCINSTANCE life_ = nullptr;
  std::vector<HVector> vectors_;
  DMemRecSet rows_{LoadSymTable("ULSUBSTD"), nullptr};
};

TEST_F(Ratings, PermanentAndMultiplierExtras) {
  struct Case {
    double x;
    int perm, mult;
    double multiplier;
  };
  // As a multiplier the value is a percentage: 100 means no extra charge, so it sets the
  // flat-extra flag alone, and 150 gives 1.5. Zero sets neither flag.
  for (const Case& c : {Case{0, 0, 0, 0}, Case{100, 1, 0, 0}, Case{150, 1, 1, 1.5}}) {
    SERFIO_PutRealNum(life_, kFlatExtra, c.x);
    // Cleared for each case, so that a multiplier left from the case before is not taken for this
    // one's.
    rows_.PokeDouble(ulsym::Multiplier, 0);
    doc_->SetPermRating(life_, &rows_, kFlatExtra);
    doc_->SetMultRating(life_, &rows_, kFlatExtra);
    EXPECT_EQ(rows_.PeekInt(ulsym::PermanentFlatExtraChosen), c.perm) << c.x;
    EXPECT_EQ(rows_.PeekInt(ulsym::MultiplierChosen), c.mult) << c.x;
    EXPECT_DOUBLE_EQ(rows_.PeekDouble(ulsym::Multiplier), c.multiplier) << c.x;
  }
  // The same 150 is stored unscaled as the flat extra; the division by 100 belongs to the
  // multiplier.
  EXPECT_DOUBLE_EQ(rows_.PeekDouble(ulsym::PermanentFlatExtra), 150.0);
}

TEST_F(Ratings, TemporaryExtraAndItsDuration) {
  // The duration counts the years up to the first zero: 5, 5, 5, 0 gives 3. In the next vector,
  // with its single 7, the end of the vector stops the count at 1.
  Yearly(kTemporary, {5, 5, 5, 0});
  doc_->SetTempRating(life_, &rows_, kTemporary, base_);
  EXPECT_EQ(rows_.PeekInt(ulsym::TemporaryFlatExtraChosen), 1);
  EXPECT_DOUBLE_EQ(rows_.PeekDouble(ulsym::TemporaryFlatExtra), 5.0);
  EXPECT_EQ(rows_.PeekInt(ulsym::TemporaryDuration), 3);
  Yearly(kTemporary, {7});
  doc_->SetTempRating(life_, &rows_, kTemporary, base_);
  EXPECT_EQ(rows_.PeekInt(ulsym::TemporaryDuration), 1);
  // A zero in the first year means no temporary extra, even with a 5 in the second. The 9 is
  // planted beforehand to show what the builder leaves alone.
  Yearly(kTemporary, {0, 5});
  rows_.PokeInt(ulsym::TemporaryDuration, 9);
  doc_->SetTempRating(life_, &rows_, kTemporary, base_);
  EXPECT_EQ(rows_.PeekInt(ulsym::TemporaryFlatExtraChosen), 0);
  EXPECT_EQ(rows_.PeekInt(ulsym::TemporaryDuration), 9);  // only the flag is written
}

TEST_F(Ratings, VariableExtraRowsByStep) {
  // The extra of year i is i + 1.
  Yearly(kPercent, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27,
                    28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41});
  // One row is taken for each tenth year as long as 40 + index does not pass 85: indexes 0, 10,
  // 20, 30 and 40, so five rows. Index 50 would stand for 90. The 41 values of the vector just
  // reach index 40.
  EXPECT_EQ(doc_->SetVariableRating(life_, &rows_, kPercent, base_, 40, 85, 10), 5);
  EXPECT_EQ(rows_.PeekInt(ulsym::VariableExtraChosen), 1);
  DBlobClipBuffer block(1, 1);
  rows_.Request(ulsym::VariableExtraByYear, block);
  block.Reset();
  DMemRecSet years(LoadSymTable("ULTRMRATING"), nullptr);
  ASSERT_TRUE(years.GetAllFromClipBuffer(block));
  ASSERT_EQ(years.GetRecordCount(), 5);
  std::vector<int> ages, index;
  std::vector<double> extras;
  for (bool more = years.GoTop(); more && years.Valid(); more = years.Skip(1)) {
    ages.push_back(years.PeekInt(ulsym::AgeOfTheYear));
    index.push_back(years.PeekInt(ulsym::YearIndex));
    extras.push_back(years.PeekDouble(ulsym::ExtraOfTheYear));
  }
  // The age shown is one more than 40 + index: the row of index 0 says 41.
  EXPECT_EQ(ages, (std::vector<int>{41, 51, 61, 71, 81}));
  EXPECT_EQ(index, (std::vector<int>{0, 10, 20, 30, 40}));
  EXPECT_EQ(extras, (std::vector<double>{1, 11, 21, 31, 41}));
  EXPECT_EQ(doc_->SetVariableRatingCI75B(life_, &rows_, kPercent, base_, 40, 85), 3);
  // The upper age is inclusive: 40, 50 and 60 give three rows. When the start lies above it, as in
  // the last call, there is no row at all.
  EXPECT_EQ(doc_->SetVariableRating(life_, &rows_, kPercent, base_, 40, 60, 10), 3);
  EXPECT_EQ(doc_->SetVariableRatingCI75B(life_, &rows_, kPercent, base_, 40, 41), 2);
  EXPECT_EQ(doc_->SetVariableRating(life_, &rows_, kPercent, base_, 50, 40, 10), 0);  // no row, an empty block
}

TEST_F(Ratings, RatedAgeAdjustments) {
  // Set to 1 before each call, so that the 0 read afterwards must have been written by the
  // builder. It is 0 after an adjustment of 0 and after one of 6.
  rows_.PokeInt(ulsym::RatedAgeAdjustmentChosen, 1);
  doc_->SetBaseCovRatedAgeRating(life_, &rows_, 0);
  EXPECT_EQ(rows_.PeekInt(ulsym::RatedAgeAdjustmentChosen), 0);
  rows_.PokeInt(ulsym::RatedAgeAdjustmentChosen, 1);
  doc_->SetBaseCovRatedAgeRating(life_, &rows_, 6);
  EXPECT_EQ(rows_.PeekInt(ulsym::RatedAgeAdjustmentChosen), 0);
  SERFIO_PutInteger(life_, kRiskClass, 4);
  // The builder for the multiple coverage reads the years from the keyword, returns them, and
  // writes both the flag and the number into the row.
  EXPECT_EQ(doc_->SetMultiCovRatedAgeRating(life_, &rows_, kRiskClass), 4);
  EXPECT_EQ(rows_.PeekInt(ulsym::RatedAgeAdjustmentChosen), 1);
  EXPECT_EQ(rows_.PeekInt(ulsym::RatedAgeAdjustment), 4);
}

}  // namespace
