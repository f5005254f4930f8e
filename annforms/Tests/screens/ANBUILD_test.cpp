// The checks between an annuity calculation and its report, step by step: each failure tells why, builds
// nothing and reopens the sheet, the proposal still modified (closing then offers to save it); the head-office questions answered Yes stop
// and No go on.
#include <gtest/gtest.h>

#include "ANScreens.h"

namespace {

// Runs the report step of a proposal view on solved amounts poked into the document, then reads
// back whether a report was built and which message box appeared. Calculated puts the document in
// its after-calculation state and resets the box record and the build counter, so it comes before
// each BuildReport. Afterwards view->builds is 1 for a report and 0 for a stop, and Shown gives
// the last box's text, or an empty string when no box appeared. The fields Calculated leaves
// alone, such as the profile or the reportable gain, carry over from one step of a test to the
// next.
class ReportChecks : public ANScreens {
 protected:
  // The proposal as the calculation left it: the solved amounts of the columns, premium solved or not.
  void Calculated(std::initializer_list<double> solved, bool premiumSolved) {
    const int ids[] = {ansym::SolveFor1, ansym::SolveFor2, ansym::SolveFor3, ansym::SolveFor4};
    // All four are cleared first: the document outlives a case, and a column solved earlier would
    // otherwise stand beside the new ones.
    for (int id : ids) doc->PokeDouble(id, 0.0);
    int i = 0;
    // Takes at most four values, one for each id. {20000.0, 20000.0, -0.01} fills SolveFor1 to
    // SolveFor3 and leaves SolveFor4 at 0.
    for (double v : solved) doc->PokeDouble(ids[i++], v);
    // One guaranteed period: one column.
    for (int id : {ansym::GuarInUse2, ansym::GuarInUse3, ansym::GuarInUse4}) doc->PokeInt(id, 0);
    // This decides how the checks read the solved figures: as premiums with SolveFor, as incomes
    // or lump sums with Entered.
    doc->PokeInt(ansym::PremiumAmtType, premiumSolved ? antc::ANAMOUNTKINDS::SolveFor : antc::ANAMOUNTKINDS::Entered);
    doc->SetModifiedFlag(true);
    // Without this, Shown would return the text of an earlier case when the current one shows no
    // box.
    pln::HeadlessBoxes().Clear();
    view->builds = 0;
  }
  std::string Shown() const { return Boxes().empty() ? std::string() : Boxes().back().text; }
};

}  // namespace

TEST_F(ReportChecks, TheSolvedPremiumMustBeWithinTheProductsRange) {
  struct Case {
    int product;
    double solved;
    bool builds;
    const char* text;
  };
  // Both ends of the range are allowed: for product 9, 10000.00 builds while 9999.99 and
  // 2000000.01 stop. Product 8 has a lower floor of 500.00, so 600.00 builds there.
  const Case cases[] = {
      {9, 10000.0, true, ""},
      {9, 9999.99, false, "Premium Amount must be between $10000.00 and $2000000.00 inclusive. Please review."},
      {9, 2000000.01, false, "Premium Amount must be between $10000.00 and $2000000.00 inclusive. Please review."},
      {8, 600.0, true, ""},
      {8, 499.0, false, "Premium Amount must be between $500.00 and $2000000.00 inclusive. Please review."},
  };
  for (const Case& c : cases) {
    // The first case makes the view and the others reuse it, so the later move to product 8 comes
    // from the poke below.
    if (!view) MakeView(c.product);
    doc->PokeInt(allsym::ProductType, c.product);
    doc->PokeInt(ansym::LedgerSolveFor, 0);
    Calculated({c.solved}, true);
    view->BuildReport(true);
    EXPECT_EQ(view->builds, c.builds ? 1 : 0) << c.product << " " << c.solved;
    EXPECT_EQ(Shown(), c.text) << c.product << " " << c.solved;
    EXPECT_TRUE(doc->IsModified());
    // The sheet is asked for again after a stop only.
    MSG m;
    // PM_REMOVE takes the command off the queue, so that a stop in one case is not found again by
    // the next. The low word of wParam is the command id.
    EXPECT_EQ(PeekMessageA(&m, view->HWindow, WM_COMMAND, WM_COMMAND, PM_REMOVE) && (m.wParam & 0xFFFF) == 303,
              !c.builds);
  }
  // Product 8 at 600 is inside the indicator's range too.
  EXPECT_EQ(doc->PeekInt(ansym::LedgerSolveFor), 0);
}

TEST_F(ReportChecks, UnattendedModeSilencesTheRangeButNotTheIndicatorNorTheMaximum) {
  MakeView(9);
  // Stays set for both halves of the test, as Calculated does not touch it.
  doc->PokeInt(allsym::UnattendedMode, 1);
  Calculated({100.0}, true);
  view->BuildReport(true);
  EXPECT_EQ(view->builds, 1);
  EXPECT_TRUE(Boxes().empty());
  // 100.00 is far below the product's 10000.00, yet the report is built without a box; the
  // indicator is the only trace left.
  EXPECT_EQ(doc->PeekInt(ansym::LedgerSolveFor), 1);
  // The maximum is a check of its own: 5,000,000 stops even in this mode, and with another text
  // than the range's.
  Calculated({5000000.0}, true);
  view->BuildReport(true);
  EXPECT_EQ(view->builds, 0);
  EXPECT_EQ(Shown(), "Calculated Amount exceeds maximum of $2000000.00.  Please contact Tallmere.");
}

TEST_F(ReportChecks, AGivenPremiumNeedsAPositiveSolvedIncomeOrLumpSum) {
  MakeView(9);
  struct Case {
    int kind;
    double solved;
    const char* text;
  };
  // SolveKind picks the check. An annuity amount needs at least 1.00, so 0.5 stops and 1.0 builds;
  // a lump sum needs only to be above zero, so 0.01 is enough.
  const Case cases[] = {
      {antc::ANSOLVEKINDS::AnnuityAmount, 0.5, "Annuity Amount cannot be less than $1.00. Please review."},
      {antc::ANSOLVEKINDS::AnnuityAmount, 1.0, ""},
      {antc::ANSOLVEKINDS::Neither, 0.0, "Lump Sum Amount must be greater than $0.00. Please review."},
      {antc::ANSOLVEKINDS::Neither, 0.01, ""},
  };
  for (const Case& c : cases) {
    doc->PokeInt(ansym::SolveKind, c.kind);
    Calculated({c.solved}, false);
    view->BuildReport(true);
    EXPECT_EQ(Shown(), c.text) << c.kind << " " << c.solved;
    // An empty expected text stands for a case that builds.
    EXPECT_EQ(view->builds, *c.text ? 0 : 1);
  }
}

TEST_F(ReportChecks, TheEarlyChecksStopBeforeAnyLaterOne) {
  MakeView(9);
  Calculated({20000.0, 20000.0, -0.01}, true);
  // Set after Calculated, which puts these columns out of use. The negative amount is in the third
  // one.
  doc->PokeInt(ansym::GuarInUse2, 1);
  doc->PokeInt(ansym::GuarInUse3, 1);
  view->BuildReport(true);
  EXPECT_EQ(Shown(), "The premium amount is not high enough to provide the payments requested. Please review.");
  // Starting over zeroes the third amount and closes its column, so the first check passes and the
  // refund check is reached.
  Calculated({20000.0}, true);
  doc->PokeInt(ansym::InstallmentRefundNotAvailable, 1);
  view->BuildReport(true);
  EXPECT_EQ(Shown(), "Installment Refund is not available for one of the annuities entered. Please review.");
  EXPECT_EQ(view->builds, 0);
  // One box only: a stop ends the run before a later check can add its own message.
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].caption, "SH0016 Message");
}

TEST_F(ReportChecks, TheVariablePortionOutsideHeadOfficeStops) {
  MakeView(9);
  doc->PokeInt(ansym::VariableAnnuityProfile, 2);
  ASSERT_TRUE(doc->isPerf());
  Calculated({30000.0}, true);
  // One cent under the limit. The whole premium of 30000.00 is within the product's range, so only
  // the variable part can stop the report.
  doc->PokeDouble(ansym::EngineVariablePart, 4999.99);
  view->BuildReport(true);
  EXPECT_EQ(Shown(), "The variable portion of the premium ($4999.99) must be at least $5000.00.  Please review.");
  EXPECT_EQ(view->builds, 0);
}

TEST_F(ReportChecks, InHeadOfficeTheQuestionsAnsweredNoGoOn) {
  MakeView(9, true);
  ASSERT_TRUE(view->IsHeadOffice());
  struct Case {
    int answer;
    int builds;
  };
  // The question is whether to review, so No means go on and build, and Yes means stop.
  for (const Case& c : {Case{IDNO, 1}, Case{IDYES, 0}}) {
    // The variable portion: No builds at once.
    doc->PokeInt(ansym::VariableAnnuityProfile, 2);
    Calculated({30000.0}, true);
    doc->PokeDouble(ansym::EngineVariablePart, 100.0);
    // The answer has to be waiting before BuildReport asks.
    pln::HeadlessBoxes().Script({c.answer});
    view->BuildReport(true);
    EXPECT_EQ(view->builds, c.builds);
    EXPECT_EQ(Shown(), "The variable portion of the premium ($100.00) must be at least $5000.00. Do you wish to review?");
    EXPECT_EQ(Boxes().back().caption, "SH0010 Question");
    // The premium range: No goes on, and the head-office maximum lets 5,000,000 through.
    doc->PokeInt(ansym::VariableAnnuityProfile, 1);
    Calculated({5000000.0}, true);
    pln::HeadlessBoxes().Script({c.answer});
    view->BuildReport(true);
    EXPECT_EQ(view->builds, c.builds);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Shown(), "Premium Amount must be between $10000.00 and $2000000.00 inclusive.Do you wish to review?");
  }
}

TEST_F(ReportChecks, AReportableGainAboveTheSolvedPremiumStops) {
  MakeView(9);
  doc->PokeDouble(ansym::ReportableGain, 60000.0);
  Calculated({50000.0}, true);
  view->BuildReport(true);
  EXPECT_EQ(view->builds, 0);
  EXPECT_EQ(Shown(), "The Reportable Gain exceeds the solved for Premium amount of $50000.00.");
  // The gain is compared with the solved premium: 60000.00 against 50000.00 stopped above,
  // 40000.00 builds.
  doc->PokeDouble(ansym::ReportableGain, 40000.0);
  Calculated({50000.0}, true);
  view->BuildReport(true);
  EXPECT_EQ(view->builds, 1);
}
