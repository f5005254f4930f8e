// The quality-assurance results file, byte for byte: a non-registered proposal, a registered one (no taxable
// portions) and a structured settlement (no income, rates or taxable amounts but its lines); the name made a
// plain file name; a file that cannot be opened said to the caller.
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "ANFixture.h"
#include "CANData.h"
#include "FileNames.h"
#include "Vector.h"

namespace {

// Writes the results file of a proposal and compares its text with the exact lines expected.
// Results puts fixed figures on the document, WriteResults formats them into a file named after
// the proposal, and Written reads that file back whole. The product type and the lump-sum setting
// decide which figures appear and which are written as zero.
class ANQA : public ANFolder {
 protected:
  // A file that is missing or cannot be read gives an empty string, which then fails the
  // comparison.
  std::string Written(GANDocument& doc) {
    std::ifstream in(doc.QAFilePath());
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void Vector(GANDocument& doc, int id, std::vector<double> values) {
    HVector v = VecLLAlloc(VEC_PERIODIC, 1, static_cast<int>(values.size()), 0, 0, 0, 0, 0, 0, 0, 0, 0, "", 0);
    for (size_t i = 0; i < values.size(); ++i) VecLLSetValI(v, static_cast<int>(i), values[i]);
    doc.PokeVector(id, v);
    VecDestroy(v);
  }
  // The summary results the adaptor names, as it registers them on the document.
  void Results(GANDocument& doc) {
    // Kept in a member because the record has to outlive this function: WriteResults runs after it
    // has returned.
    summary_ = std::make_unique<DRec>(LoadSymTable("ANSRSLTS"), &doc, 0);
    const int solved[] = {ansym::SolveFor1, ansym::SolveFor2, ansym::SolveFor3, ansym::SolveFor4};
    for (int i = 0; i < 4; ++i) doc.PokeDouble(solved[i], 1000.25 * (i + 1));
    doc.PokeDouble(ansym::PremiumAmt, 100000.0);
    doc.PokeDouble(ansym::AnnuityAmt, 512.5);
    doc.PokeDouble(ansym::FinalRate, 0.0525);
    // The two rates are added and written as a percentage: 0.01 + 0.02 prints as 3.000.
    doc.PokeDouble(ansym::LTCInterestRatePart, 0.01);
    doc.PokeDouble(ansym::LtcRate, 0.02);
    Vector(doc, ansym::FirstValue23Selects, {2.0});
    // Covers rounding and trimming: 30.126 prints as 30.13, the zero between two amounts is kept,
    // and the zero at the end is dropped.
    Vector(doc, ansym::TaxPortionAmt1, {10.004, 20.0, 0.0, 30.126, 0.0});
    // The 99 must not show up: the expected files hold a line for the first portion only.
    Vector(doc, ansym::TaxPortionAmt2, {99.0, 0.0, 0.0});
    Vector(doc, ansym::TaxPortionAmt3, {0.0, 0.0});
  }
  std::unique_ptr<DRec> summary_;
  // WriteResults does not make its own folder and throws when it is absent, so it is created
  // before each test.
  void SetUp() override { std::filesystem::create_directories(path_ + "/data/qa"); }
};

// These five lines are the same for all three products; amounts have two decimals and are aligned
// on the right.
const char kHead[] =
    "AN_CR_SolveFor_1              1000.25\n"
    "AN_CR_SolveFor_2              2000.50\n"
    "AN_CR_SolveFor_3              3000.75\n"
    "AN_CR_SolveFor_4              4001.00\n"
    "AN_CR_PremiumAmt            100000.00\n";

TEST_F(ANQA, NonRegisteredWritesEveryLine) {
  GANDocument* doc = NewProposal(9);
  // The colon, slash and question mark cannot all stand in a file name, so the path is expected to
  // hold the converted name.
  doc->PokeString(allsym::ProposalName, "Roy: 2026/03?");
  Results(*doc);
  doc->WriteResults();
  EXPECT_EQ(doc->QAFilePath(), path_ + "/data/qa/" + pln::PlainFileName("Roy: 2026/03?") + ".win");
  EXPECT_EQ(Written(*doc), std::string(kHead) +
                               "AN_CR_AnnuityAmt               512.50\n"
                               "AN_PC_FINAL_RATE                5.250\n"
                               "AN_PC_LTC_InterestRate          3.000\n"
                               "AN_CV_TaxPortionAmt_1           10.00       20.00        0.00       30.13\n");
  // Lump sums only: no income.
  doc->PokeInt(ansym::LumpSumsOnly, 1);
  // After this change and the lump-sum setting, a second write gives 0.00 for the income and 0.000
  // for the LTC rate, although the fields behind them still hold 512.5, 0.01 and 0.02.
  Vector(*doc, ansym::FirstValue23Selects, {1.0});
  doc->WriteResults();
  const std::string again = Written(*doc);
  EXPECT_NE(again.find("AN_CR_AnnuityAmt                 0.00\n"), std::string::npos);
  EXPECT_NE(again.find("AN_PC_LTC_InterestRate          0.000\n"), std::string::npos);
}

TEST_F(ANQA, RegisteredWritesNoTaxablePortions) {
  GANDocument* doc = NewProposal(8);
  doc->PokeString(allsym::ProposalName, "Registered");
  Results(*doc);
  // Confirms that product 8 really has a registered source; otherwise the missing portions line
  // would prove nothing.
  ASSERT_EQ(doc->GetSource(8), NAN::RGI);
  doc->WriteResults();
  EXPECT_EQ(Written(*doc), std::string(kHead) +
                               "AN_CR_AnnuityAmt               512.50\n"
                               "AN_PC_FINAL_RATE                5.250\n"
                               "AN_PC_LTC_InterestRate          3.000\n");
}

TEST_F(ANQA, StructuredSettlementWritesZerosAndItsPortions) {
  GANDocument* doc = NewProposal(11);
  doc->PokeString(allsym::ProposalName, "Structured");
  // The income and rates set here are not zero, so the zeros in the file come from the product
  // type, while the taxable portions are still written.
  Results(*doc);
  doc->WriteResults();
  EXPECT_EQ(Written(*doc), std::string(kHead) +
                               "AN_CR_AnnuityAmt                 0.00\n"
                               "AN_PC_FINAL_RATE                0.000\n"
                               "AN_PC_LTC_InterestRate          0.000\n"
                               "AN_CV_TaxPortionAmt_1           10.00       20.00        0.00       30.13\n");
}

TEST_F(ANQA, AFileThatCannotBeOpenedIsSaid) {
  GANDocument* doc = NewProposal(9);
  doc->PokeString(allsym::ProposalName, "Nowhere");
  // Removes the folder made by SetUp, so that opening the file has to fail.
  std::filesystem::remove_all(path_ + "/data/qa");
  try {
    doc->WriteResults();
    // Reached only when nothing was thrown; without it a silent write would pass the test.
    ADD_FAILURE() << "written without its folder";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "can't open qa file");
  }
}

}  // namespace
