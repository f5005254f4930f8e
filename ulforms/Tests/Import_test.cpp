/*
 * Checks universal-life imports by comparing the imported fields with what was written. The tests
 * on the import fixture fill a keyword store by hand, and Imported() carries it into in_; the
 * store lives on between those calls, so a later step changes a few values and inherits the rest.
 * Most tests on the adaptor fixture go the other way round: they fill a document, let the engine
 * adaptor turn it into a store, write that store to disk and import it into a second document. The
 * order matters there: the adaptor must run before the keyword file is written, and a document
 * must be saved before it is exported or loaded by its id. Message boxes pile up in a shared list,
 * so tests that read them clear it first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "AdaptorFixture.h"
#include "ImportFixture.h"
#include "ULIds.h"
#include "sharedforms/GEngineAdaptor.h"

namespace kw = NUL::kw;
using adaptortest::Adaptor;

namespace {

class Import : public importtest::ImportFile {};

// Kinds 0, 1 and 2 give products 21, 23 and 22, so the codes do not follow the order of the kinds.
// A kind outside the table leaves the code a newly created proposal starts with.
TEST_F(Import, ProductCodesFromTheProductKind) {
  Person(101, "Ann Lee");
  struct Case {
    int kind, product;
  } cases[] = {{0, 21}, {1, 23}, {2, 22}};
  int fallback = 0;
  for (const Case& c : cases) {
    SERFIO_PutInteger(P_, 580, c.kind);
    ASSERT_TRUE(Imported());
    EXPECT_EQ(in_->PeekInt(ulid::ProductCode), c.product) << c.kind;
    if (c.kind == 0) {
      // The expected fallback is read from a new document instead of being written as a number, so
      // the test still holds if the default product changes.
      GULDocument fresh(nullptr, Session());
      ASSERT_TRUE(fresh.CreateProposalRec());
      fallback = fresh.PeekInt(ulid::ProductCode);
    }
  }
  SERFIO_PutInteger(P_, 580, 7);
  ASSERT_TRUE(Imported());
  EXPECT_EQ(in_->PeekInt(ulid::ProductCode), fallback);
  EXPECT_EQ(in_->PeekInt(1197), 4);
  EXPECT_EQ(static_cast<long>(in_->PeekJulian(ulid::EffectiveDate)), today_);
}

// The vector holds a yearly premium and the document holds the amount per payment: 1200 a year
// becomes 600 for mode 3, 300 for mode 5 and 100 for mode 7. Mode 9 is read like mode 1, as one
// payment of 1200. With no premium code, the pay-to duration is where the premium drops to zero.
TEST_F(Import, PremiumFrequencyTypeAndPayToDuration) {
  Person(101, "Ann Lee");
  struct Case {
    int mode, frequency;
    double amount;
  } cases[] = {{3, 2, 600}, {5, 3, 300}, {7, 4, 100}, {1, 1, 1200}, {9, 1, 1200}};
  Years(B_, 183, 0, 10, 1200, 0);
  Years(B_, 183, 10, 20, 0, 0);
  for (const Case& c : cases) {
    SERFIO_PutInteger(B_, 175, c.mode);
    ASSERT_TRUE(Imported());
    EXPECT_EQ(in_->PeekInt(4472), c.frequency) << c.mode;
    EXPECT_DOUBLE_EQ(in_->PeekDouble(4436), c.amount) << c.mode;
    EXPECT_EQ(in_->PeekInt(4390), 10);
    EXPECT_EQ(in_->PeekInt(4473), 0);
  }
  // A premium paid every year: to the end of the projection.
  Years(B_, 183, 10, 20, 1200, 0);
  ASSERT_TRUE(Imported());
  EXPECT_EQ(in_->PeekInt(4390), 20);
  // Pay-to from codes: code 13 is type 3, paid while the code is positive, never past NY.
  Years(B_, 183, 0, 7, 1200, 13);
  // The earlier steps left 1200 in these years, so they are cleared to end both the amount and the
  // code after seven years.
  Years(B_, 183, 7, 20, 0, 0);
  ASSERT_TRUE(Imported());
  EXPECT_EQ(in_->PeekInt(4473), 3);
  EXPECT_EQ(in_->PeekInt(4390), 7);
  Years(B_, 183, 0, 20, 1200, 22);
  ASSERT_TRUE(Imported());
  EXPECT_EQ(in_->PeekInt(4473), 7);
  EXPECT_EQ(in_->PeekInt(4390), 20);
  // No projection year: no amount is read.
  SERFIO_PutInteger(P_, 596, 0);
  // The premium vector is still full here; the zero projection length alone must bring both the
  // amount and the duration to 0.
  Years(B_, 183, 0, 20, 1200, 0);
  ASSERT_TRUE(Imported());
  EXPECT_DOUBLE_EQ(in_->PeekDouble(4436), 0);
  EXPECT_EQ(in_->PeekInt(4390), 0);
}

// A name is split at its first space: "Anna Maria de la Cruz" gives "Anna" and "Maria de la Cruz",
// while a single word such as "Cher" fills both name fields. The first life also supplies the
// document's own province fields, 6308 and 4343.
TEST_F(Import, NamesRolesAndProvinces) {
  Person(101, "Cher", 40, 6);
  Person(107, "Anna Maria de la Cruz");
  Person(102, "Bo Li");
  Person(103, "Kid Li");
  ASSERT_TRUE(Imported());
  ASSERT_EQ(Indivs()->GetRecordCount(), 4);
  DRecSet* p = Nth(1);
  EXPECT_EQ(p->PeekString(4187), "Cher");
  EXPECT_EQ(p->PeekString(4188), "Cher");
  EXPECT_EQ(p->PeekInt(4124), 1);
  EXPECT_EQ(p->PeekInt(4126), 1);
  EXPECT_EQ(p->PeekInt(4193), 7);
  EXPECT_EQ(in_->PeekInt(6308), 7);
  EXPECT_EQ(in_->PeekInt(4343), 7);
  EXPECT_EQ(p->PeekInt(4195), 5);
  p = Nth(2);
  EXPECT_EQ(p->PeekString(4187), "Anna");
  EXPECT_EQ(p->PeekString(4188), "Maria de la Cruz");
  EXPECT_EQ(p->PeekInt(4124), 0);
  EXPECT_EQ(p->PeekInt(4125), 1);
  EXPECT_EQ(p->PeekInt(4126), 0);
  p = Nth(3);
  EXPECT_EQ(p->PeekString(4188), "Li");
  EXPECT_EQ(p->PeekInt(4125), 1);
  // Codes 6 and 7 change places on the way in, and other codes such as 9 and 1 pass through
  // unchanged. The person above covered 6 to 7; this covers the way back.
  for (const auto& [written, read] : {std::pair{7, 6}, {9, 9}, {1, 1}}) {
    SERFIO_PutInteger(SERFIO_OrdinaltoSCInstance(store_, kw::kLifeSC, 1), kw::kTaxResidence, written);
    ASSERT_TRUE(Imported());
    EXPECT_EQ(in_->PeekInt(6308), read) << written;
  }
}

// Four kinds of bad input are tried: no file, foreign text, an empty file and a file cut short.
// Each gets its own document, whose name is changed first, so a refused import that had already
// replaced the proposal would show up as a lost "Kept".
TEST_F(Import, ABadFileIsRefusedAndTheDocumentKeepsItsProposal) {
  Person(101, "Ann Lee");
  const std::string good = path_ + "/good.SRF";
  // A complete file is written first so that the truncated one begins with a genuine header and
  // fails for what is missing further on.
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
    // Clearing inside the loop ties the message found below to this file; otherwise the box from
    // the previous refusal would satisfy the check.
    pln::HeadlessBoxes().Clear();
    GULDocument doc(nullptr, Session());
    ASSERT_TRUE(doc.CreateProposalRec());
    std::string name = "Kept";
    doc.PokeString(1196, name);
    EXPECT_FALSE(doc.ImportFromDIDU(file.c_str())) << file;
    EXPECT_EQ(doc.PeekString(1196), "Kept") << file;
    bool told = false;
    for (const std::string& b : Boxes()) told = told || b.find("not a universal-life keyword file") != std::string::npos;
    EXPECT_TRUE(told) << file;
  }
  pln::HeadlessBoxes().Clear();
}

// One coverage instance can carry several riders, because its variant is a set of bits, and
// several instances can name the same life. The checks on 6004 and 6658 matter as much as the
// others: they show that a neighbouring rider is not switched on by mistake.
TEST_F(Import, CriticalIllnessBitsAndWaivers) {
  Person(101, "Ann Lee");
  SERFIO_PutInteger(B_, 175, 5);  // quarterly
  // The bits 0x1 and 0x8 under 0x200 select riders 6000 and 6007, and 0x400 adds the return of
  // premium on death to both. Bit 0x2 is absent, so rider 6004 stays off.
  Cover(1, 28, 11, 0x200 + 0x400 + 0x1 + 0x8, 50000);
  // With 0x100 set, the 0x240 line becomes the joint rider 6710 instead of the single-life 6658.
  // Its term of 20 is also stored as 65 - 20 = 45 in field 6709.
  Cover(1, 28, 11, 0x100 + 0x200 + 0x40, 30000, 20);
  // The waiver amount is yearly, and mode 5 means four payments, so 1200 comes back as 300.
  // Variant 3 is read as kind 4.
  Cover(1, 20, 11, 3, 1200);
  Cover(1, 18, 11, 2, 250000, 10);
  Cover(1, 18, 11, 1, 150000, 20);
  Cover(1, 1, 11, 0, 20000);
  Cover(2, 1, 11, 0, 20000);  // names no person: ignored
  ASSERT_TRUE(Imported());
  DRecSet* p = Nth(1);
  EXPECT_EQ(p->PeekInt(6000), 1);
  EXPECT_DOUBLE_EQ(p->PeekDouble(6001), 50000);
  EXPECT_EQ(p->PeekInt(6751), 1);
  EXPECT_EQ(p->PeekInt(6007), 1);
  EXPECT_EQ(p->PeekInt(6754), 1);
  EXPECT_EQ(p->PeekInt(6004), 0);
  EXPECT_EQ(p->PeekInt(6710), 1);
  EXPECT_EQ(p->PeekInt(6658), 0);
  EXPECT_EQ(in_->PeekInt(6700), 1);
  EXPECT_EQ(in_->PeekInt(6709), 45);
  EXPECT_EQ(p->PeekInt(5773), 1);
  EXPECT_EQ(p->PeekInt(5775), 4);
  EXPECT_DOUBLE_EQ(p->PeekDouble(5774), 300);
  EXPECT_EQ(p->PeekInt(4140), 1);
  EXPECT_DOUBLE_EQ(p->PeekDouble(4181), 250000);
  EXPECT_EQ(p->PeekInt(4157), 10);
  EXPECT_EQ(p->PeekInt(4141), 1);
  EXPECT_EQ(p->PeekInt(4158), 20);
  EXPECT_EQ(p->PeekInt(4115), 1);
  EXPECT_DOUBLE_EQ(p->PeekDouble(4160), 20000);
  EXPECT_EQ(Indivs()->GetRecordCount(), 1);
}

// Vector positions count from zero while the year in 4377 counts from one, so the 7000 placed at
// position 5 is expected as year 6.
TEST_F(Import, GoalsAccountsAndCustomRates) {
  Person(101, "Ann Lee");
  Years(B_, 108, 0, 21, 1.0, 0);
  Years(B_, 116, 5, 6, 7000, 0);
  SERFIO_PutInteger(P_, 394, 101);
  // Account slots take six fields each from 118 on, with the mix at offset 2, so this empties the
  // mix of the second slot.
  SERFIO_PutRealNum(SERFIO_OrdinaltoSCInstance(store_, kw::kFundsSC, 1), 118 + 6 + 2, 0.0);
  ASSERT_TRUE(Imported());
  EXPECT_EQ(in_->PeekInt(4388), 2);
  EXPECT_EQ(in_->PeekInt(4463), 5);
  EXPECT_EQ(in_->PeekInt(4376), 20);
  EXPECT_EQ(in_->PeekInt(4464), 3);
  EXPECT_EQ(in_->PeekInt(4377), 6);
  EXPECT_DOUBLE_EQ(in_->PeekDouble(4427), 7000);
  // The second account slot has no mix: code 999.
  auto* rows = dynamic_cast<DRecSet*>(in_->PeekDataManager(5749));
  ASSERT_NE(rows, nullptr);
  // Rewind leaves the cursor before the first row, so two skips are needed to stand on the second.
  rows->Rewind();
  ASSERT_TRUE(rows->Skip(1));
  ASSERT_TRUE(rows->Skip(1));
  EXPECT_DOUBLE_EQ(rows->PeekDouble(4451), 999);
  // Custom rates: an empty vector gives 0, a flat 5% gives 5%.
  SERFIO_PutBoolType(P_, 694, 1);
  ASSERT_TRUE(Imported());
  EXPECT_DOUBLE_EQ(in_->PeekDouble(6242), 0);
  Years(P_, 696, 0, 10, 5.0, 0);
  ASSERT_TRUE(Imported());
  // The vector holds percentages and the field a fraction: 5.0 becomes 0.05, and scaling by 1.03 /
  // 1.05 gives about 0.04905.
  EXPECT_NEAR(in_->PeekDouble(6242), 0.05 * 1.03 / 1.05, 1e-12);
}

// The custom-rate averages are the proposal's: kept with it and read by the next calculation.
TEST_F(Import, CustomRateAveragesStayWithTheProposal) {
  Person(101, "Ann Lee");
  HSCINSTANCE funds = SERFIO_OrdinaltoSCInstance(store_, kw::kFundsSC, 1);
  SERFIO_PutInteger(funds, 118, 8);  // a custom-rate account, its first rate for 5 years
  SERFIO_PutInteger(funds, 118 + 4, 5);
  SERFIO_PutBoolType(P_, 694, 1);
  Years(P_, 696, 0, 5, 6.0, 0);
  Years(P_, 696, 5, 10, 2.0, 0);
  ASSERT_TRUE(Imported());
  // The long average is geometric: five years at 6% and five at 2% give about 3.981%, not the
  // arithmetic 4%. The tolerance of 1e-12 tells the two apart.
  const double total = std::pow(std::pow(1.06, 5) * std::pow(1.02, 5), 0.1) - 1.0;
  EXPECT_NEAR(in_->PeekDouble(6226), 0.06, 1e-12);
  EXPECT_NEAR(in_->PeekDouble(6227), total, 1e-12);
  ASSERT_TRUE(in_->Save());
  // A second document loads the saved record, so the averages can only come from storage and not
  // from what the import left in memory.
  GULDocument again(nullptr, Session());
  ASSERT_TRUE(again.LoadProposalRec(in_->GetUL()->GetId()));
  EXPECT_NEAR(again.PeekDouble(6226), 0.06, 1e-12);
  EXPECT_NEAR(again.PeekDouble(6227), total, 1e-12);
  ASSERT_TRUE(again.LoadEngine());
  auto* a = dynamic_cast<GulcalcAdaptor*>(again.GetEngineAdaptor());
  ASSERT_NE(a, nullptr);
  // The adaptor fills its store in this step, so it has to run before the policy instance is
  // looked up and its rate read.
  ASSERT_TRUE(a->DoPreCalcProcessing());
  HSCINSTANCE policy = SERFIO_OrdinaltoSCInstance(a->GetDidu(), kw::kProposalSC, 1);
  double rate = 0;
  SERFIO_GetRealNum(policy, kw::kScenarioRateValue, &rate);
  EXPECT_NEAR(rate, 0.06, 1e-12);
}

// A proposal the adaptor wrote imports back into the same fields.
TEST_F(Adaptor, AWrittenProposalImportsBack) {
  const long base = Add(1, 0, 1, 40, 2, 4);
  // The name fields are poked into the current record, so the cursor is moved to the new life
  // first and the record flushed before the adaptor reads it.
  ASSERT_TRUE(p_->Goto(base));
  std::string first = "Ann", last = "Lee";
  p_->PokeString(4187, first);
  p_->PokeString(4188, last);
  p_->Flush();
  doc_->PokeInt(6308, 6);
  doc_->PokeInt(4472, 3);
  ASSERT_TRUE(doc_->LoadEngine());
  auto* a = dynamic_cast<GulcalcAdaptor*>(doc_->GetEngineAdaptor());
  ASSERT_TRUE(a->DoPreCalcProcessing());
  const std::string file = path_ + "/LUMIVEST.SRF";
  DIDU_CreateDIDUFile(a->GetDidu(), file.c_str(), 3);
  // The province goes out as the engine's code and comes back only because that code is the exchange of 6 and 7.
  EXPECT_EQ(GEngineAdaptor::ConvertProvinceToITRes(6), 7);
  EXPECT_EQ(GEngineAdaptor::ConvertProvinceToITRes(7), 6);
  GULDocument in(nullptr, Session());
  ASSERT_TRUE(in.ImportFromDIDU(file.c_str()));
  EXPECT_EQ(in.PeekInt(ulid::ProductCode), 21);
  EXPECT_EQ(in.PeekInt(4472), 3);
  EXPECT_EQ(in.PeekInt(6308), 6);
  EXPECT_EQ(static_cast<long>(in.PeekJulian(ulid::EffectiveDate)), today_);
  DRecSet* p = in.GetUL()->GetIndivs();
  p->Rewind();
  ASSERT_TRUE(p->Skip(1));
  EXPECT_EQ(p->PeekString(4187), "Ann");
  EXPECT_EQ(p->PeekString(4188), "Lee");
  EXPECT_EQ(p->PeekInt(4124), 1);
  EXPECT_EQ(p->PeekInt(4194), 2);
  EXPECT_EQ(p->PeekInt(4195), 4);
  EXPECT_EQ(static_cast<long>(p->PeekJulian(4159)), Aged(40));
}

// ---- Proposal files

TEST_F(Adaptor, ImportProposalRecSetsTheLivesKindAndRefusesAnUnreadableFile) {
  struct Case {
    int product, kind;
  } cases[] = {{21, 1}, {22, 3}, {23, 2}};
  for (const Case& c : cases) {
    GULDocument out(nullptr, Session());
    ASSERT_TRUE(out.CreateProposalRec());
    out.PokeInt(ulid::ProductCode, c.product);
    out.PokeInt(1197, 4);
    AddPerson(out.GetUL()->GetIndivs(), 1, 0, 1, Aged(40));
    std::string name = "Export " + std::to_string(c.product);
    out.PokeString(1196, name);
    ASSERT_TRUE(out.Save());
    const std::string file = path_ + "/p" + std::to_string(c.product) + ".xml";
    ASSERT_TRUE(Session()->ExportProposal(out.GetUL()->GetId(), file));
    // The second argument must have no influence, so each file is imported with two different
    // values and the same results are expected.
    for (int unused : {0, 7}) {
      GULDocument in(nullptr, Session());
      ASSERT_TRUE(in.ImportProposalRec(file.c_str(), unused)) << c.product;
      EXPECT_EQ(in.GetLivesKind(), c.kind);
      EXPECT_EQ(in.PeekInt(ulid::ProductCode), c.product);
      EXPECT_EQ(in.PeekString(1196), name);
      EXPECT_EQ(in.GetUL()->GetIndivs()->GetRecordCount(), 1);
    }
  }
  // This is well-formed XML without a proposal in it, which is a different failure from the file
  // that does not exist, tried last.
  std::ofstream(path_ + "/bad.xml") << "<nothing/>";
  GULDocument in(nullptr, Session());
  EXPECT_FALSE(in.ImportProposalRec((path_ + "/bad.xml").c_str(), 0));
  EXPECT_FALSE(in.ImportProposalRec((path_ + "/none.xml").c_str(), 0));
  pln::HeadlessBoxes().Clear();
}

}  // namespace

namespace {

// Reads one field from all the rows in order. It moves the set's cursor to the end, so callers
// must reposition before using the current row; an empty set gives an empty vector.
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
  doc_->PokeInt(5309, 20);
  // Rows past those edited read back as zeros: the file holds every year of the projection.
  // Sum-insured adjustments: a change in some years, none in the others.
  doc_->PokeInt(4361, 1);
  doc_->PokeDouble(4438, 250000.0);
  DMemRecSet* sum = doc_->GetGrid(ulid::SumInsuredGrid);
  std::vector<double> changes;
  // Years start at 2, giving 19 rows. Multiples of five rise by 10000 times the year, so year 5
  // adds 50000 and year 20 adds 200000; year 7 falls by 5000, which tests a decrease.
  for (int y = 2; y <= 20; ++y) changes.push_back(y % 5 == 0 ? 10000.0 * y : y == 7 ? -5000.0 : 0.0);
  for (double c : changes) {
    sum->Append();
    sum->PokeDouble(4917, c);
    sum->Flush();
  }
  // Custom rates, one a year.
  doc_->PokeInt(6210, 1);
  DMemRecSet* rates = doc_->GetGrid(ulid::CustomRateGrid);
  std::vector<double> returns;
  // The rates repeat every seven years between -2% and 5.5%: year 1 is -0.75%, year 6 is 5.5% and
  // year 7 is -2%. Negative rates must survive the file too.
  for (int y = 1; y <= 20; ++y) returns.push_back(0.0125 * (y % 7) - 0.02);
  for (double r : returns) {
    rates->Append();
    rates->PokeDouble(6214, r);
    rates->Flush();
  }
  // Loans by the grid: an amount in some years, a percentage in others.
  doc_->PokeInt(ulid::Program, 4);
  doc_->PokeInt(6692, 4);
  DMemRecSet* loans = doc_->GetGrid(ulid::LoanGrid);
  std::vector<double> kinds, amounts, percents;
  // Every third row is a percentage and the others are amounts, with the unused field at zero: row
  // 1 is an amount of 100, row 3 is 3%. A value read back into the wrong field or row therefore
  // shows up.
  for (int i = 1; i <= 105; ++i) {
    loans->Append();
    loans->PokeInt(4916, i);
    const int kind = i % 3 == 0 ? 2 : 1;
    loans->PokeInt(6837, kind);
    loans->PokeDouble(6838, kind == 1 ? 100.0 * i : 0.0);
    loans->PokeDouble(6839, kind == 2 ? 0.01 * (i % 50) : 0.0);
    loans->Flush();
  }
  // The expected loan columns are taken from the grid itself, before the run, so the comparison is
  // between what the source document held and what the import produced.
  kinds = Column(*loans, 6837);
  amounts = Column(*loans, 6838);
  percents = Column(*loans, 6839);
  ASSERT_TRUE(Run());
  const std::string file = path_ + "/LUMIVEST.SRF";
  DIDU_CreateDIDUFile(Store(), file.c_str(), 3);

  GULDocument in(nullptr, Session());
  ASSERT_TRUE(in.ImportFromDIDU(file.c_str()));
  EXPECT_EQ(in.PeekInt(4361), 1);
  EXPECT_EQ(in.PeekDouble(4438), 250000.0);
  const std::vector<double> back = Column(*in.GetGrid(ulid::SumInsuredGrid), 4917);
  // The import may return more rows than were entered, so the sizes are not compared for equality;
  // the extra rows must hold zero.
  ASSERT_GE(back.size(), changes.size());
  for (size_t i = 0; i < changes.size(); ++i) EXPECT_EQ(back[i], changes[i]) << "sum insured row " << i;
  for (size_t i = changes.size(); i < back.size(); ++i) EXPECT_EQ(back[i], 0.0) << "sum insured row " << i;

  EXPECT_EQ(in.PeekInt(6210), 1);
  const std::vector<double> rateBack = Column(*in.GetGrid(ulid::CustomRateGrid), 6214);
  ASSERT_GE(rateBack.size(), returns.size());
  for (size_t i = 0; i < returns.size(); ++i) EXPECT_NEAR(rateBack[i], returns[i], 1e-15) << "rate row " << i;
  for (size_t i = returns.size(); i < rateBack.size(); ++i) EXPECT_EQ(rateBack[i], 0.0) << "rate row " << i;

  EXPECT_TRUE(in.isILP());
  EXPECT_EQ(in.PeekInt(6692), 4);
  DMemRecSet* loanBack = in.GetGrid(ulid::LoanGrid);
  EXPECT_EQ(Column(*loanBack, 6837), kinds);
  EXPECT_EQ(Column(*loanBack, 6838), amounts);
  const std::vector<double> percentBack = Column(*loanBack, 6839);
  ASSERT_EQ(percentBack.size(), percents.size());
  for (size_t i = 0; i < percents.size(); ++i) EXPECT_EQ(percentBack[i], percents[i]) << "loan row " << i;
  EXPECT_EQ(Column(*loanBack, 4916).back(), 105);
}

// The multiple-coverage adjustments of an insured go out in its coverage's face amounts and come back into its
// participant record.
TEST_F(Adaptor, TheMultipleCoverageAdjustmentsComeBackThroughTheKeywordFile) {
  doc_->PokeInt(ulid::ProductCode, 23);
  doc_->PokeInt(5035, 1);
  const long first = Add(1, 0, 1, 40);
  const long second = Add(1, 0, 0, 45);
  for (long id : {first, second}) {
    SetInt(id, 5050, 1);
    Set(id, 5045, 100000.0);
  }
  SetInt(second, 5038, 1);
  DMemRecSet changes(LoadSymTable("ULLIST"), nullptr);
  // These are yearly steps, not totals: starting from 100000 the face runs 100000, 125000, 125000,
  // 115000, 120000. The import has to take differences again to recover them, including the zero
  // steps between changes.
  const std::vector<double> amounts = {0.0, 25000.0, 0.0, -10000.0, 5000.0};
  for (double change : amounts) {
    changes.Append();
    changes.PokeDouble(4917, change);
    changes.Flush();
  }
  // The copy goes into the current participant record, so the cursor must stand on the second life
  // before the rows are packed into its field 5201.
  ASSERT_TRUE(p_->Goto(second));
  doc_->CopyTo(&changes, p_, 5201);
  ASSERT_TRUE(Run());
  const std::string file = path_ + "/LUMIVEST.SRF";
  DIDU_CreateDIDUFile(Store(), file.c_str(), 3);

  GULDocument in(nullptr, Session());
  ASSERT_TRUE(in.ImportFromDIDU(file.c_str()));
  DRecSet* p = in.GetUL()->GetIndivs();
  p->Rewind();
  ASSERT_TRUE(p->Skip(2));
  EXPECT_EQ(p->PeekInt(5038), 1);
  EXPECT_EQ(p->PeekDouble(5045), 100000.0);
  DBlobClipBuffer block(1, 1);
  ASSERT_TRUE(p->Request(5201, block));
  block.Reset();
  DMemRecSet back(LoadSymTable("ULLIST"), nullptr);
  ASSERT_TRUE(back.GetAllFromClipBuffer(block));
  const std::vector<double> got = Column(back, 4917);
  ASSERT_GE(got.size(), amounts.size());
  for (size_t i = 0; i < amounts.size(); ++i) EXPECT_EQ(got[i], amounts[i]) << "row " << i;
  for (size_t i = amounts.size(); i < got.size(); ++i) EXPECT_EQ(got[i], 0.0) << "row " << i;
}

// Without a configured rates folder the import opens no bank from the current folder: it refuses with the
// store's error and the document keeps what it held.
TEST_F(Adaptor, WithoutARatesFolderTheImportOpensNoBank) {
  Add(1, 0, 1, 40);
  ASSERT_TRUE(Run());
  const std::string file = path_ + "/LUMIVEST.SRF";
  DIDU_CreateDIDUFile(Store(), file.c_str(), 3);
  const std::string rates = std::string(PLN_SAMPLE_BUILD) + "/rates/";
  // The banks are placed where a lookup without a folder could find them. If the import fell back
  // to such a lookup it would succeed, and the test would fail.
  for (const char* bank : {"RAREVED.KWF", "DIVARAV.KWF"})
    std::filesystem::copy_file(rates + bank, path_ + "/" + bank);
  std::ofstream(path_ + "/windows/vosk.ini") << "[V34.00]\nDATAPATH=" << path_ << "/data/\n";
  // The settings are read again after the ini file has been replaced; without this the earlier
  // rates folder would stay in force.
  CAppConfig::Init("");
  pln::HeadlessBoxes().Clear();
  GULDocument in(nullptr, Session());
  EXPECT_FALSE(in.ImportFromDIDU(file.c_str()));
  // No proposal was created in this document, so keeping what it held means that it still has
  // none.
  EXPECT_EQ(in.GetUL(), nullptr);
  const std::vector<std::string> shown = Boxes();
  EXPECT_NE(std::find(shown.begin(), shown.end(), "Error: Opening File"), shown.end());
  pln::HeadlessBoxes().Clear();
}
