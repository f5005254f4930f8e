// The line's defaults and plan rules: plan types, screen, product, source and jurisdiction defaults, the
// purchase date, date differences, ages, control states and the funds-list tests.
#include "RFFixture.h"

using Defaults = RFFolder;

namespace {

// A dialog that records what goes through it and keeps the values in the document.
class RecordingDialog : public IRFDialog {
 public:
  // Only a reference is kept, so the document has to outlive the dialog.
  explicit RecordingDialog(GRFDocument& doc) : doc_(doc) {}
  // Note comes first and returns true, so the id is recorded even if the document then refuses the
  // value, and the document's own result is what the caller gets.
  bool PokeInt(int id, int value) override { return Note(id) && doc_.PokeInt(id, value); }
  bool PokeDouble(int id, double value) override { return Note(id) && doc_.PokeDouble(id, value); }
  bool PokeJulian(int id, TJulian value) override { return Note(id) && doc_.PokeJulian(id, value); }
  // Sending a value to a control only records its id; the document is not changed.
  bool TransferToControl(int id) override { return Note(id); }
  void TransferAllToControls() override { ++all; }
  DDataManager* GetDialogData() override { return &doc_; }
  // Ids stay in call order and repeats are kept, so tests search the list instead of comparing it
  // whole.
  std::vector<int> ids;
  int all = 0;

 private:
  bool Note(int id) {
    ids.push_back(id);
    return true;
  }
  GRFDocument& doc_;
};


}  // namespace

TEST(PlanTypes, EachProductHasOnePlanTypeAndOneKind) {
  for (int p = -1; p <= 14; ++p) {
    const bool known = p >= 1 && p <= 12;
    // Adding the answers as 0 or 1 checks two things at once: a sum of 1 means some predicate
    // holds and no second one does. Products -1, 0, 13 and 14 lie outside the range and must give
    // 0 for plan type and for kind.
    EXPECT_EQ(GRFDocument::IsARRIF(p) + GRFDocument::IsALIF(p) + GRFDocument::IsALRIF(p) + GRFDocument::IsAPRRIF(p),
              known ? 1 : 0) << p;
    EXPECT_EQ(GRFDocument::IsATermFund(p) + GRFDocument::IsASegregatedFund(p) + GRFDocument::IsAMutualFund(p),
              known ? 1 : 0) << p;
  }
  EXPECT_TRUE(GRFDocument::IsALRIF(8));
  EXPECT_TRUE(GRFDocument::IsAPRRIF(10));
  EXPECT_TRUE(GRFDocument::IsATermFund(10));
  EXPECT_TRUE(GRFDocument::IsASegregatedFund(5));
  EXPECT_TRUE(GRFDocument::IsAMutualFund(12));
  EXPECT_TRUE(GRFDocument::IsADIA(4));
  EXPECT_FALSE(GRFDocument::IsADIA(1));
  for (int s : {1, 4, 10, 11}) EXPECT_TRUE(GRFDocument::IsAPayout(s) && !GRFDocument::IsASavings(s)) << s;
  for (int s : {2, 5, 6, 7}) EXPECT_TRUE(GRFDocument::IsASavings(s) && !GRFDocument::IsAPayout(s)) << s;
  // These sources belong to neither group, so "not a payout" does not imply "savings".
  for (int s : {0, 3, 8, 9, 12}) EXPECT_FALSE(GRFDocument::IsASavings(s) || GRFDocument::IsAPayout(s)) << s;
}

TEST_F(Defaults, TheScreenDefaultsReplaceAMissingProduct) {
  GRFDocument& doc = NewProposal();
  doc.PokeInt(rfsym::Product, 0);
  doc.PokeInt(rfsym::Jurisdiction, 5);
  // Without a dialog the defaults go straight into the document. The missing product 0 becomes 1,
  // and jurisdiction 5 is reset to 0 along with it.
  doc.SetGUIDefaults(nullptr);
  EXPECT_EQ(doc.PeekInt(rfsym::Product), 1);
  EXPECT_EQ(doc.PeekInt(rfsym::Jurisdiction), 0);
  EXPECT_EQ(doc.PeekInt(rfsym::ProductAccepted), 0);
  // A LIF's reference rate is the CANSIM rate read plus one point.
  doc.PokeInt(rfsym::Product, 5);
  doc.PokeDouble(rfsym::CANSIMRateLastRead, 0.031);
  doc.SetGUIDefaults(nullptr);
  EXPECT_EQ(doc.PeekInt(rfsym::LIFProduct), 1);
  EXPECT_DOUBLE_EQ(doc.PeekDouble(rfsym::LIFReferenceRate), 0.041);
  EXPECT_EQ(doc.PeekInt(rfsym::WithdrawalOrder), 4);
}

TEST_F(Defaults, TheSourceOfFundsFollowsPlanTypeAndExistingPlan) {
  struct Case {
    int product, existing, source;
  };
  // One document serves all cases, so both inputs are set again before each call. Products 1 and 3
  // give 1 for an existing plan and 2 for a new one. The others give 4, 10 or 11 for an existing
  // plan, but 5 for a new one.
  GRFDocument& doc = NewProposal();
  for (const Case c : {Case{1, 1, 1}, Case{3, 0, 2}, Case{4, 1, 4}, Case{6, 0, 5}, Case{7, 1, 10}, Case{9, 0, 5},
                       Case{10, 1, 11}, Case{12, 0, 5}}) {
    doc.PokeInt(rfsym::Product, c.product);
    doc.PokeInt(rfsym::ExistingPlan, c.existing);
    doc.SetSourceOfFundsDefaults(nullptr);
    EXPECT_EQ(doc.PeekInt(rfsym::SourceOfFunds), c.source) << c.product << " " << c.existing;
  }
}

TEST_F(Defaults, AJurisdictionThePlanRefusesIsReplaced) {
  struct Case {
    int product, jurisdiction, commonProduct, want, existing;
  };
  // Product 4 refuses 8 and falls back to 1, or to the common default 7 when the common product is
  // also 4. It keeps 9. Product 7 turns 1 into 7, and the plan then becomes an existing one.
  // Product 8 keeps its 7 but is marked existing as well. The unknown product 13 changes nothing.
  const Case cases[] = {{4, 8, 0, 1, 0},  {4, 8, 4, 7, 0},  {4, 9, 0, 9, 0}, {7, 1, 0, 7, 1}, {7, 5, 0, 5, 0},
                        {10, 3, 0, 10, 0}, {1, 6, 0, 0, 0}, {8, 7, 0, 7, 1}, {13, 4, 0, 4, 0}};
  for (const Case& c : cases) {
    GRFDocument& doc = NewProposal();
    Control()->PokeInt(allsym::CommonDefaultIncomeFundProduct, c.commonProduct);
    Control()->PokeInt(allsym::CommonDefaultJurisdiction, 7);
    doc.PokeInt(rfsym::Product, c.product);
    doc.PokeInt(rfsym::Jurisdiction, c.jurisdiction);
    // Starts at 0, so a 1 found after the call was set by SetJurisdictionDefaults.
    doc.PokeInt(rfsym::ExistingPlan, 0);
    doc.SetJurisdictionDefaults(nullptr);
    EXPECT_EQ(doc.PeekInt(rfsym::Jurisdiction), c.want) << c.product << " " << c.jurisdiction;
    EXPECT_EQ(doc.PeekInt(rfsym::ExistingPlan), c.existing) << c.product << " " << c.jurisdiction;
  }
}

TEST_F(Defaults, AProductChangeThroughAPageShowsItsValues) {
  GRFDocument& doc = NewProposal();
  RecordingDialog dlg(doc);
  doc.PokeInt(rfsym::Product, 4);
  doc.PokeInt(rfsym::Jurisdiction, 4);
  doc.PokeInt(rfsym::SpousesAgeUsed, 1);
  doc.PokeLong(rfsym::ChosenReports, 187);
  // With a dialog passed in, changed values are expected to go through it by id, followed or
  // preceded by one transfer of all controls. The starting values differ from the expected ones:
  // spouse's age 1 becomes 0 and reports 187 becomes 188.
  doc.SetProductDefaults(&dlg);
  EXPECT_EQ(dlg.all, 1);
  EXPECT_EQ(doc.PeekInt(rfsym::SpousesAgeUsed), 0);
  EXPECT_NE(std::find(dlg.ids.begin(), dlg.ids.end(), rfsym::SpousesAgeUsed), dlg.ids.end());
  EXPECT_NE(std::find(dlg.ids.begin(), dlg.ids.end(), rfsym::SourceOfFunds), dlg.ids.end());
  EXPECT_EQ(doc.PeekInt(rfsym::SourceOfFunds), 5);
  EXPECT_EQ(doc.PeekLong(rfsym::ChosenReports), 188);
  // The CANSIM rate of the LIF's jurisdiction (New Brunswick: 3.0 %).
  EXPECT_DOUBLE_EQ(doc.PeekDouble(rfsym::CANSIMRate), 0.03);
  EXPECT_DOUBLE_EQ(doc.PeekDouble(rfsym::CANSIMRateLastRead), 0.03);
  doc.PokeInt(rfsym::Product, 1);
  // The same change without a page. Moving from product 4 to product 1 has to clear the rate of
  // 0.03 just stored.
  doc.SetProductDefaults(nullptr);
  EXPECT_DOUBLE_EQ(doc.PeekDouble(rfsym::CANSIMRate), 0.0);
}

TEST_F(Defaults, ThePurchaseDateIsSevenYearsOnWithinTheOwnersLimit) {
  struct Case {
    LONG existing, birth, want;
  };
  // Seven years from 15 June 1996 is 15 June 2003. For an owner born in 1930 the date is cut to
  // the end of 2001, the year of age 71; with a plan from 1998 the limit is the end of 1999, at
  // 69. Without a birth date there is no cut. 29 February 2016 lands on 28 February 2023.
  const Case cases[] = {{Date(1996, 6, 15), Date(1940, 3, 1), Date(2003, 6, 15)},
                        {Date(1996, 6, 15), Date(1930, 3, 1), Date(2001, 12, 31)},
                        {Date(1996, 6, 15), TJulian::NoDate, Date(2003, 6, 15)},
                        {Date(1998, 6, 15), Date(1930, 3, 1), Date(1999, 12, 31)},
                        {Date(2016, 2, 29), Date(1960, 3, 1), Date(2023, 2, 28)}};
  GRFDocument& doc = NewProposal();
  for (const Case& c : cases) {
    doc.PokeJulian(rfsym::DateOfTheExistingPlan, TJulian(c.existing));
    doc.PokeJulian(rfsym::OwnersBirthDate, TJulian(c.birth));
    EXPECT_EQ(doc.DefaultPurchaseDate(), c.want);
  }
}

TEST_F(Defaults, DateDifferencesCountYearsMonthsAndDays) {
  struct Case {
    LONG from, to;
    int y, m, d;
  };
  // Whole months are counted first, then the days left: 15 January to 15 February is one month,
  // and 23 more days reach 10 March. From 31 January the month ends on 28 February, leaving one
  // day to 1 March. A missing end date gives all zeros.
  const Case cases[] = {{Date(2025, 1, 15), Date(2025, 3, 10), 0, 1, 23},
                        {Date(2025, 1, 15), Date(2030, 1, 15), 5, 0, 0},
                        {Date(2025, 11, 20), Date(2026, 1, 5), 0, 1, 16},
                        {Date(2025, 1, 31), Date(2025, 3, 1), 0, 1, 1},
                        {Date(2025, 3, 16), TJulian::NoDate, 0, 0, 0}};
  GRFDocument& doc = NewProposal();
  for (const Case& c : cases) {
    // Only the end date is passed to the conversion; the start is read from this field, so it has
    // to be set first.
    doc.PokeJulian(rfsym::ZiruruvitionDate, TJulian(c.from));
    const CYearMonthDay r = doc.convertDateToYYMMDD(c.to);
    EXPECT_EQ(r.year, c.y) << c.to;
    EXPECT_EQ(r.month, c.m) << c.to;
    EXPECT_EQ(r.day, c.d) << c.to;
  }
  // From the existing plan's date to the maturity, into the initial term.
  doc.PokeJulian(rfsym::DateOfTheExistingPlan, TJulian(Date(2024, 5, 1)));
  // From 1 May 2024, three years and three months reach 1 August 2027, and ten days remain.
  doc.PokeJulian(rfsym::MaturityOfTheInitialTerm, TJulian(Date(2027, 8, 11)));
  doc.InitializeYYMMDD(nullptr);
  EXPECT_EQ(doc.PeekInt(rfsym::InitialTermInYears), 3);
  EXPECT_EQ(doc.PeekInt(rfsym::InitialTermInMonths), 3);
  EXPECT_EQ(doc.PeekInt(rfsym::InitialTermInDays), 10);
}

TEST(Ages, TheDayBeforeTheBirthdayIsOneYearLess) {
  // DateToJulian takes day, month, year, the reverse of the Date helper used in the other tests.
  const LONG birth = DateToJulian(20, 6, 1960);
  EXPECT_EQ(GRFDocument::CalcAge(birth, DateToJulian(19, 6, 2025)), 64);
  EXPECT_EQ(GRFDocument::CalcAge(birth, DateToJulian(20, 6, 2025)), 65);
  EXPECT_EQ(GRFDocument::CalcAge(birth, DateToJulian(1, 5, 2025)), 64);
  // A date before the birth gives 0, not a negative age; a missing birth date gives 0 too.
  EXPECT_EQ(GRFDocument::CalcAge(birth, DateToJulian(1, 1, 1950)), 0);
  EXPECT_EQ(GRFDocument::CalcAge(TJulian::NoDate, birth), 0);
}

TEST_F(Defaults, TheControlStatesFollowThePlan) {
  struct Case {
    int existing, product, source, jurisdiction, income;
    LONG plan, first;
    int minYear, maxYear, transfers, investment, firstIncome, prorated;
  };
  // Both plan dates are measured against 16 March 2026, which is set in the loop as the current
  // date of every case.
  const LONG thisYear = Date(2026, 2, 1), lastYear = Date(2025, 2, 1), payment = Date(2026, 12, 1);
  const Case cases[] = {
      // existing LIF in Ontario paid out of a LIF, minimum income, first payment this year
      {1, 4, 4, 7, 1, thisYear, payment, 2, 2, 0, 1, 1, 0},
      // the same plan begun last year: the prorated minimum is not offered
      {1, 4, 4, 7, 1, lastYear, payment, 2, 2, 0, 1, 0, 0},
      // existing LRIF: transfers and investment income apply
      {1, 7, 10, 7, 5, lastYear, payment, 2, 2, 1, 1, 2, 0},
      // new RRIF from savings, minimum income paid this year
      {0, 1, 2, 0, 1, thisYear, payment, 0, 0, 0, 0, 1, 1},
      // new RRIF, maximum income: no first income
      {0, 1, 2, 0, 8, thisYear, payment, 0, 0, 0, 0, 0, 0},
      // new LIF from savings, level income
      {0, 5, 5, 1, 5, thisYear, payment, 0, 0, 0, 0, 2, 0},
      // existing RRIF from savings (not a payout): nothing
      {1, 2, 2, 0, 4, thisYear, payment, 0, 0, 0, 0, 0, 0},
      // a product outside the code set
      {0, 13, 2, 0, 1, thisYear, payment, 0, 0, 0, 0, 0, 0},
  };
  GRFDocument& doc = NewProposal();
  int n = 0;
  // The document is shared by all cases, so every input is written again each time; one left out
  // would keep the previous case's value.
  for (const Case& c : cases) {
    doc.PokeInt(rfsym::ExistingPlan, c.existing);
    doc.PokeInt(rfsym::Product, c.product);
    doc.PokeInt(rfsym::SourceOfFunds, c.source);
    doc.PokeInt(rfsym::Jurisdiction, c.jurisdiction);
    doc.PokeInt(rfsym::IncomeType, c.income);
    doc.PokeInt(rfsym::ProratedMinimum, 1);
    doc.PokeJulian(rfsym::DateOfTheExistingPlan, TJulian(c.plan));
    doc.PokeJulian(rfsym::FirstPaymentDate, TJulian(c.first));
    doc.PokeJulian(rfsym::ZiruruvitionDate, TJulian(Date(2026, 3, 16)));
    EXPECT_EQ(doc.isMinYearClientStatement(), c.minYear) << n;
    EXPECT_EQ(doc.isMaxYearClientStatement(), c.maxYear) << n;
    EXPECT_EQ(doc.isSumOfTransfersInIssueDate(), c.transfers) << n;
    // Transfers in and out follow the same rule here, so one expected value serves both.
    EXPECT_EQ(doc.isSumOfTransfersOutIssueDate(), c.transfers) << n;
    // In all these cases the answer equals the existing-plan flag, so there is no column of its
    // own for it.
    EXPECT_EQ(doc.isMinAnnualUsedYear(), c.existing) << n;
    EXPECT_EQ(doc.isInvestementIncomeDuringYear(), c.investment) << n;
    // The first income with the prorated minimum off, then the prorated minimum's own rule.
    doc.PokeInt(rfsym::ProratedMinimum, 0);
    EXPECT_EQ(doc.enableFirstIncomeIncome(), c.firstIncome) << n;
    doc.PokeInt(rfsym::ProratedMinimum, 1);
    EXPECT_EQ(doc.UseProratedMinimum(), c.prorated) << n;
    // UseProratedMinimum also writes its answer back: where the option doesn't apply, the stored 1
    // becomes 0. Only the new RRIF with minimum income keeps it.
    EXPECT_EQ(doc.PeekInt(rfsym::ProratedMinimum), c.prorated) << n;
    EXPECT_EQ(doc.isPreviousCalenderYear(), c.plan == lastYear) << n;
    ++n;
  }
}

TEST_F(Defaults, FundListTestsKeepTheCurrentFund) {
  GRFDocument& doc = NewProposal();
  GRFRec* rec = doc.GetRF();
  doc.PokeInt(rfsym::Product, 2);
  // With no funds there is no common type, so the answer is false even though no row contradicts
  // it.
  EXPECT_FALSE(doc.IsAllSameFundType(3));  // an empty list
  AddFund(rec, 3, 0.0);
  AddFund(rec, 3, 0.0);
  DRecSet* funds = rec->GetFunds();
  funds->GoTop();
  // The position is kept to show that the checks leave the current row where it was; pages work on
  // that row.
  const long current = funds->GetIndex();
  EXPECT_TRUE(doc.IsAllSameFundType(3));
  EXPECT_FALSE(doc.IsAllSameFundType(2));
  // Two funds of a type: not unique, even while a third is added.
  doc.PokeInt(rfsym::FundsPageEditState, 1);
  EXPECT_FALSE(doc.IsUniqueAFund(3, 0));
  EXPECT_EQ(funds->GetIndex(), current);
  AddFund(rec, 2, 0.0);
  AddFund(rec, 5, 0.0);
  // In edit state 2 the current row is left out of the comparison, so the list has to stand on the
  // fund being changed before the question is asked.
  funds->GoBottom();  // the type-5 fund is the one being changed
  doc.PokeInt(rfsym::FundsPageEditState, 2);
  EXPECT_TRUE(doc.IsUniqueAFund(5, 0));   // only itself
  EXPECT_FALSE(doc.IsUniqueAFund(2, 0));  // another fund has it while editing
  doc.PokeInt(rfsym::FundsPageEditState, 0);
  // Outside adding and editing, a single fund of the type still counts as unique; the same
  // question was answered false just above in state 2.
  EXPECT_TRUE(doc.IsUniqueAFund(2, 0));
  EXPECT_TRUE(doc.IsUniqueAFund(7, 0));  // none has it
  // A term product: every type but the daily-interest account is unique at once.
  doc.PokeInt(rfsym::Product, 1);
  AddFund(rec, 4, 0.0);
  AddFund(rec, 4, 0.0);
  // Type 3 is in the list twice and still counts as unique under product 1, while type 4, also
  // there twice, does not.
  EXPECT_TRUE(doc.IsUniqueAFund(3, 0));
  EXPECT_FALSE(doc.IsUniqueAFund(4, 0));
}
