// The express editor offscreen over a real proposal in its view: the field reactions (waiver, ages and dates
// of birth, the age and duration pairs, the needs total, the account rows, the proposal type, the copied last
// name), OK with the large sum-insured notice and the clients of the two lives, the client pickers.
#include <gtest/gtest.h>

#include <algorithm>

#include "DControls.h"
#include "DQueryLists.h"
#include "DRecSet.h"
#include "DSymTable.h"
#include "Dates.h"
#include "GULProposalDialog.h"
#include "ULScreens.h"
#include "allsym.h"
#include "alltc.h"
#include "ulsym.h"
#include "ultc.h"

namespace {

// Fixture that keeps one express dialog open at a time over the view and document of ULScreens.
// The destructor calls Close, so the dialog is destroyed while the base class still holds the view
// it was built on.
class Express : public ULScreens {
 protected:
  explicit Express(int language = 0) : ULScreens(language) {}
  ~Express() override { Close(); }

  // Builds and shows the dialog for a product. The view is made only once, so a second Open in the
  // same test works on the same document and finds the values left there. dlg is overwritten, so
  // call Close before opening again.
  GULProposalDialog* Open(int productCode = 21, const char* templ = "UL_QQ") {
    RegisterDialogControls();
    if (!view) MakeView(4);
    // Poked before the dialog is constructed, so that it starts with this product.
    doc->PokeInt(ulsym::ProductCode, productCode);
    // Drops the boxes recorded so far; Shown then sees only those raised from this opening on.
    pln::HeadlessBoxes().Clear();
    dlg = new GULProposalDialog(view, templ);
    EXPECT_TRUE(dlg->Create());
    dlg->ShowWindow(SW_SHOW);
    app.PumpWaitingMessages();
    return dlg;
  }
  // Works in every state: after CmOk the window is already gone and only the object is deleted,
  // and with no dialog it does nothing. Resetting dlg lets the destructor call it again after a
  // test has closed the dialog itself.
  void Close() {
    if (dlg && dlg->HWindow) dlg->Destroy();
    delete dlg;
    dlg = nullptr;
  }
  // The reaction of the control's symbol after the value is set (through the dialog).
  void Change(int id) {
    // ControlChange is given a local copy, so the reaction does not work on the context that the
    // dialog handed out.
    DDialogContext* c = dlg->GetContext(id);
    // A failed ASSERT leaves only this helper; the calling test goes on to its next line.
    ASSERT_NE(c, nullptr) << id;
    DDialogContext copy = *c;
    dlg->ControlChange(copy);
  }
  // Stores the value and runs its reaction. Tests that only need a starting value use PokeInt
  // alone and so do not call the reaction.
  void Set(int id, int value) {
    dlg->PokeInt(id, value);
    Change(id);
  }
  // A reaction for a symbol the template does not carry (its value in the document).
  void React(int id) {
    // With no control to look up, the dialog context is built by hand from a document context and
    // a null control.
    DContext in(doc, id);
    DDialogContext c(dlg, nullptr, in, 0);
    dlg->ControlChange(c);
  }
  LONG Date() { return static_cast<LONG>(doc->PeekJulian(ulsym::EffectiveDate)); }
  // A date of birth that gives this age at the proposal's effective date. The date is read from
  // the document on each call, so the view must exist.
  long Aged(int age) { return BirthAt(age, Date()); }
  void AddBase(int age) {
    AddPerson(doc->GetUL()->GetIndivs(), 1, 0, 1, Aged(age));
  }
  DRecSet* Clients() { return Session()->GetClients(); }
  // Appends a client to the session's set and returns its index, the value that the pickers take
  // and that Goto finds. The defaults describe a client with no smoker category and no investor
  // profile.
  long AddClient(const char* last, const char* first, int sex, long birth, int cls, int smoker = 0, int hasProfile = 0,
                 int profile = 0) {
    DRecSet* c = Clients();
    c->Append();
    c->PokeString(allsym::LastName_29002, last);
    c->PokeString(allsym::FirstName_29001, first);
    c->PokeInt(allsym::Sex, sex);
    c->PokeJulian(allsym::BirthDate, TJulian(birth));
    c->PokeInt(allsym::Class, cls);
    c->PokeInt(allsym::SmokerStatus, smoker);
    c->PokeInt(allsym::HasAnInvestorProfile, hasProfile);
    c->PokeInt(allsym::ProfileResult, profile);
    c->Flush();
    return c->GetIndex();
  }
  // Searches all boxes recorded since Open for a piece of text. The match is case sensitive, which
  // one of the OK tests relies on.
  static bool Shown(const char* part) {
    for (const auto& b : Boxes())
      if (b.text.find(part) != std::string::npos) return true;
    return false;
  }

  // Owned by the fixture; null when no dialog is open.
  GULProposalDialog* dlg = nullptr;
};

// In express mode the waiver survives from 18 to 55, both included: 17 and 56 clear it. With form
// 3 the ages 17 and 60 leave it alone.
TEST_F(Express, TheWaiverFollowsTheFirstLifeAgeInExpressModeOnly) {
  const struct {
    int age;
    bool advanced;
    int waiver;
  } cases[] = {{17, false, 0}, {18, false, 1}, {55, false, 1}, {56, false, 0}, {17, true, 1}, {60, true, 1}};
  Open();
  for (const auto& c : cases) {
    doc->PokeInt(ulsym::FormOfTheProposal, c.advanced ? 3 : 1);
    // Set again for each case because the case before may have cleared it. An expected 1 therefore
    // means that the reaction left it untouched.
    dlg->PokeInt(ulsym::WaiverOfAllCosts, 1);
    Set(ulsym::FirstPersonsAge, c.age);
    EXPECT_EQ(doc->PeekInt(ulsym::WaiverOfAllCosts), c.waiver) << c.age << " " << c.advanced;
  }
  // In advanced mode a date of birth still turns it off.
  doc->PokeInt(ulsym::FormOfTheProposal, 3);
  dlg->PokeInt(ulsym::WaiverOfAllCosts, 1);
  dlg->PokeJulian(ulsym::FirstPersonsBirthDate, TJulian(Aged(17)));
  // Brings the poked date to the screen, so that control and document agree when the reaction
  // runs.
  dlg->TransferAllToControls();
  Change(ulsym::FirstPersonsBirthDate);
  EXPECT_EQ(doc->PeekInt(ulsym::FirstPersonsAge), 17);
  EXPECT_EQ(doc->PeekInt(ulsym::FirstPersonsAgeNearestBirthday), 17);
  EXPECT_EQ(doc->PeekInt(ulsym::WaiverOfAllCosts), 0);
}

TEST_F(Express, AnAgeMovesTheDateOfBirthOnlyWhenTheyDisagree) {
  Open();
  // Twenty days older than the date Aged gives, yet the nearest birthday is still the 40th. The
  // next line checks this premise, since without it the test would prove nothing.
  const long birth = Aged(40) - 20;  // aged 40 at the proposal date, not the date the age rule gives
  ASSERT_EQ(CalcAgeNearestBirthday(birth, Date()), 40);
  dlg->PokeJulian(ulsym::FirstPersonsBirthDate, TJulian(birth));
  // Age 40 agrees with the stored date, so the date must stay to the day. Age 41 below disagrees,
  // and the date is replaced by the one calculated from the age.
  Set(ulsym::FirstPersonsAge, 40);
  EXPECT_EQ(static_cast<LONG>(doc->PeekJulian(ulsym::FirstPersonsBirthDate)), birth);
  Set(ulsym::FirstPersonsAge, 41);
  EXPECT_EQ(static_cast<LONG>(doc->PeekJulian(ulsym::FirstPersonsBirthDate)), CalcBirthdayNearestAge(41, Date()));
  EXPECT_EQ(CalcAgeNearestBirthday(static_cast<LONG>(doc->PeekJulian(ulsym::FirstPersonsBirthDate)), Date()), 41);
}

TEST_F(Express, AnEmptyDateOfBirthChangesNothing) {
  Open();
  doc->PokeInt(ulsym::FirstPersonsAge, 33);
  doc->PokeInt(ulsym::WaiverOfAllCosts, 1);
  // Written straight to the control, so the reaction meets an empty text. Age 33 and waiver 1 are
  // there to reveal any recalculation from a date that is not there.
  SetDlgItemTextA(dlg->HWindow, ulsym::FirstPersonsBirthDate, "");
  Change(ulsym::FirstPersonsBirthDate);
  EXPECT_EQ(doc->PeekInt(ulsym::FirstPersonsAge), 33);
  EXPECT_EQ(doc->PeekInt(ulsym::WaiverOfAllCosts), 1);
}

TEST_F(Express, SingleLifePairsConvertByTheBaseInsuredsAge) {
  Open(21);
  // The base insured is 45, and all the numbers below count from that age.
  AddBase(45);
  doc->PokeInt(ulsym::Value4391, 0);
  // The age is 45 plus the duration: 30 gives 75 and 60 gives 105. A duration of 0 counts as 1 and
  // gives 46.
  const int toAge[][2] = {{1, 46}, {0, 46}, {30, 75}, {60, 105}};
  for (const auto& c : toAge) EXPECT_EQ(dlg->DurationToAge(c[0], true, 0), c[1]) << c[0];
  // The duration is the age less 45: 60 gives 15 and 104 gives 59. Age 105 is returned as it is,
  // not as 60, so the two conversions are not inverses at that end.
  const int toDuration[][2] = {{46, 1}, {60, 15}, {104, 59}, {105, 105}};
  for (const auto& c : toDuration) EXPECT_EQ(dlg->AgeToDuration(c[0], true, 0), c[1]) << c[0];
  // Through the pay-to pair: the duration option gives the age, and the needs switch goes off.
  dlg->PokeInt(ulsym::DurationButton, 1);
  dlg->PokeInt(ulsym::AgeButton, 0);
  // Switched on first so that the reaction can be seen to switch it off.
  doc->PokeInt(ulsym::SumInsuredUnchangedSinceTheLastCheck, 1);
  Set(ulsym::PayToDuration, 30);
  EXPECT_EQ(doc->PeekInt(ulsym::PayToAge), 75);
  EXPECT_EQ(doc->PeekInt(ulsym::SumInsuredUnchangedSinceTheLastCheck), 0);
  // The age option gives the duration; a field whose option is off changes nothing.
  dlg->PokeInt(ulsym::DurationButton, 0);
  dlg->PokeInt(ulsym::AgeButton, 1);
  Set(ulsym::PayToAge, 60);
  EXPECT_EQ(doc->PeekInt(ulsym::PayToDuration), 15);
  // Now both options are off. Age 70 would give 25 years, so the 15 that remains shows that no
  // conversion took place.
  dlg->PokeInt(ulsym::AgeButton, 0);
  Set(ulsym::PayToAge, 70);
  EXPECT_EQ(doc->PeekInt(ulsym::PayToDuration), 15);
}

TEST_F(Express, JointPairsConvertByTheJointAge) {
  Open(22);
  // For a joint proposal the age comes in as the last argument, here 50, and no base insured is
  // added. 70 less 50 gives 20; age 50 itself would give 0 and is raised to 1; 105 again comes
  // back unchanged.
  const int toDuration[][2] = {{51, 1}, {50, 1}, {70, 20}, {105, 105}};
  for (const auto& c : toDuration) EXPECT_EQ(dlg->AgeToDuration(c[0], false, 50), c[1]) << c[0];
  // The reverse way: 50 plus 20 is 70, 50 plus 55 is 105, and a duration of 0 counts as 1.
  const int toAge[][2] = {{0, 51}, {1, 51}, {20, 70}, {55, 105}};
  for (const auto& c : toAge) EXPECT_EQ(dlg->DurationToAge(c[0], false, 50), c[1]) << c[0];
}

TEST_F(Express, TheSecondLifesDateOfBirthRecalculatesThePairsOfAJointProposal) {
  // Both products run on the same document, since Open keeps the view. Every starting value is
  // therefore poked again in each pass, and Close ends the pass.
  for (int product : {21, 22}) {
    Open(product);
    doc->PokeInt(ulsym::FormOfTheProposal, 1);
    dlg->PokeJulian(ulsym::FirstPersonsBirthDate, TJulian(Aged(40)));
    dlg->PokeInt(ulsym::AgeButton, 1);  // pay-to by age
    dlg->PokeInt(ulsym::DurationButton, 0);
    dlg->PokeInt(ulsym::PayToAge, 70);
    // A marker: it stays 3 if the pair is not recalculated.
    dlg->PokeInt(ulsym::PayToDuration, 3);
    dlg->PokeJulian(ulsym::SecondPersonsBirthDate, TJulian(Aged(50)));
    dlg->TransferAllToControls();
    Change(ulsym::SecondPersonsBirthDate);
    // The second life's ages are worked out for both products; only the pay-to pair depends on the
    // proposal being joint.
    EXPECT_EQ(doc->PeekInt(ulsym::SecondPersonsAge), 50);
    EXPECT_EQ(doc->PeekInt(ulsym::SecondPersonsAgeNearestBirthday), 50);
    if (product == 21) {
      EXPECT_EQ(doc->PeekInt(ulsym::PayToDuration), 3) << "single life: no pair";
    } else {
      // The joint equal age is read from the document, not fixed here. The expected duration
      // follows the joint conversion: 70 less that age, and 1 once the age reaches 69.
      const int e = doc->GetJointExpressEqualAge();
      EXPECT_GT(e, 0);
      EXPECT_EQ(doc->PeekInt(ulsym::PayToDuration), 70 <= e + 1 ? 1 : 70 - e);
    }
    Close();
  }
}

TEST_F(Express, TheNeedsSeriesSumsItsTermsUnderTheBound) {
  // The first term is always counted, so 0 years gives the same 1000 as 1 year. Three years at 10%
  // give 1000 + 1100 + 1210 = 3310. With no growth each term is 1, so a million years yields
  // exactly the bound on the number of terms.
  EXPECT_DOUBLE_EQ(GULProposalDialog::NeedsSeries(1000, 0.1, 0), 1000);
  EXPECT_DOUBLE_EQ(GULProposalDialog::NeedsSeries(1000, 0.1, 1), 1000);
  EXPECT_NEAR(GULProposalDialog::NeedsSeries(1000, 0.1, 3), 3310, 1e-9);
  EXPECT_DOUBLE_EQ(GULProposalDialog::NeedsSeries(1, 0.0, 1000000), GULView::kMaxNeedsYears);
  Open();
  dlg->PokeJulian(ulsym::FirstPersonsBirthDate, TJulian(Aged(40)));
  // Six capital needs of 100 make the 600 expected below.
  for (int s : {ulsym::Needs4488, ulsym::Needs4489, ulsym::Needs4490, ulsym::Needs4491, ulsym::Needs4494, ulsym::Needs4495}) doc->PokeDouble(s, 100);
  doc->PokeDouble(ulsym::YearlyIncome, 1000);
  doc->PokeDouble(ulsym::GrowthRate, 0.1);
  doc->PokeDouble(ulsym::IncomeShare, 2);
  doc->PokeInt(ulsym::NeedsYears, 3);
  doc->PokeInt(ulsym::SumInsuredUnchangedSinceTheLastCheck, 1);
  React(ulsym::NeedsYears);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ulsym::CapitalNeeds), 600);
  // The income series is multiplied by the share of 2 and the capital needs are added: 2 * 3310 +
  // 600 = 7220. The same total goes into the sum insured.
  EXPECT_NEAR(doc->PeekDouble(ulsym::NeedsTotal), 2 * 3310 + 600, 1e-6);
  EXPECT_NEAR(doc->PeekDouble(ulsym::SumInsured), 2 * 3310 + 600, 1e-6);
  // The three years of needs also become the pay-to duration, and for a life aged 40 they end at
  // age 43.
  EXPECT_EQ(doc->PeekInt(ulsym::PayToDuration), 3);
  EXPECT_EQ(doc->PeekInt(ulsym::PayToAge), 43);
  EXPECT_EQ(doc->PeekInt(ulsym::PayingOption), 2);
}

TEST_F(Express, FundNineHundredNinetyNineZeroesTheRatesOfEveryRowHoldingIt) {
  Open();
  DRecSet* rows = dlg->GetAccountRows();
  ASSERT_NE(rows, nullptr);
  ASSERT_GE(rows->GetRecordCount(), 3);
  // Rewind stands before the first row, so i + 1 steps lead to row i, counted from 0. It moves the
  // current row of the set that the dialog itself uses.
  auto row = [&](int i) {
    rows->Rewind();
    EXPECT_TRUE(rows->Skip(i + 1));
  };
  for (int i = 0; i < 3; ++i) {
    row(i);
    // Rows 0 and 1 hold fund 999 and row 2 another one. All start with rates that are not zero, so
    // a cleared rate can be told from an untouched one.
    rows->PokeInt(ulsym::Fund, i == 2 ? 16 : 999);
    for (int s : {ulsym::FirstRate, ulsym::SecondRate, ulsym::HighRateOfAnAllocation, ulsym::CurrentRateOfAnAllocation, ulsym::LowRateOfAnAllocation}) rows->PokeDouble(s, 0.05);
    rows->Flush();
  }
  row(0);
  // The reaction has to visit the other rows; the index is kept to check that it comes back to
  // this one.
  const long current = rows->GetIndex();
  dlg->PokeInt(ulsym::Fund, ultc::ULFUNDS::NoAccount);
  Change(ulsym::Fund);
  EXPECT_EQ(rows->GetIndex(), current);
  for (int i = 0; i < 3; ++i) {
    row(i);
    for (int s : {ulsym::FirstRate, ulsym::SecondRate, ulsym::HighRateOfAnAllocation, ulsym::CurrentRateOfAnAllocation, ulsym::LowRateOfAnAllocation}) {
      if (i < 2) {
        EXPECT_DOUBLE_EQ(rows->PeekDouble(s), 0.0) << i << " " << s;
      }
    }
    if (i == 2) {
      // For the row with the other fund only these two rates are compared.
      for (int s : {ulsym::FirstRate, ulsym::SecondRate}) EXPECT_DOUBLE_EQ(rows->PeekDouble(s), 0.05) << s;
    }
  }
  row(0);
  EXPECT_EQ(rows->PeekInt(ulsym::FundShown), 999);
}

TEST_F(Express, TheMixOfARowGivesItsAmountAndTheTotals) {
  Open();
  DRecSet* rows = dlg->GetAccountRows();
  ASSERT_NE(rows, nullptr);
  doc->PokeDouble(ulsym::PremiumAmount, 2000);
  rows->Rewind();
  // Two steps after Rewind lead to the second row. A quarter of the 2000 premium must give it 500.
  ASSERT_TRUE(rows->Skip(2));
  dlg->PokeDouble(ulsym::Allocation, 0.25);
  Change(ulsym::Allocation);
  EXPECT_DOUBLE_EQ(rows->PeekDouble(ulsym::AmountAllocated), 500);
  double mix = 0, amount = 0;
  // The totals are added up again from the rows, so the test holds whatever the remaining rows
  // contain.
  for (bool more = rows->Rewind() && rows->Skip(1); more; more = rows->Skip(1)) {
    mix += rows->PeekDouble(ulsym::Allocation);
    amount += rows->PeekDouble(ulsym::AmountAllocated);
  }
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ulsym::TotalAllocation), mix);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ulsym::TotalAmountAllocated), amount);
}

TEST_F(Express, TheProposalTypeChoosesTheProductInExpressModeOnly) {
  const struct {
    int type, product;
  } cases[] = {{1, 21}, {2, 23}, {3, 22}, {7, 22}};
  Open();
  doc->PokeInt(ulsym::FormOfTheProposal, 1);
  for (const auto& c : cases) {
    Set(ulsym::LivesType, c.type);
    EXPECT_EQ(doc->PeekInt(ulsym::ProductCode), c.product) << c.type;
    EXPECT_EQ(doc->GetLivesKind(), c.type);
  }
  doc->PokeInt(ulsym::FormOfTheProposal, 3);
  // The last case left product 22. Type 1 would choose 21 in express mode, but with form 3 the
  // product stays.
  Set(ulsym::LivesType, 1);
  EXPECT_EQ(doc->PeekInt(ulsym::ProductCode), 22);
}

TEST_F(Express, TheFirstLastNameIsCopiedUntilTheSecondIsEdited) {
  Open(22);
  // The copy depends on this being 0, that is, on the second last name not having been edited yet.
  ASSERT_EQ(doc->iGetSecondPersLMDirectectlyModfied(), 0);
  dlg->PokeString(ulsym::FirstPersonsLastName, "Lavoie");
  Change(ulsym::FirstPersonsLastName);
  EXPECT_EQ(doc->PeekString(ulsym::SecondPersonsLastName), "Lavoie");
  dlg->PokeString(ulsym::SecondPersonsLastName, "Roy");
  // This reaction marks the second name as edited, so the next change of the first name leaves
  // "Roy" in place.
  Change(ulsym::SecondPersonsLastName);
  dlg->PokeString(ulsym::FirstPersonsLastName, "Gagnon");
  Change(ulsym::FirstPersonsLastName);
  EXPECT_EQ(doc->PeekString(ulsym::SecondPersonsLastName), "Roy");
}

TEST_F(Express, TheCoiOptionsFollowTheDeathBenefit) {
  Open(22);
  // Both options start at values that death benefit 1 must reset to 0.
  doc->PokeInt(ulsym::CostOfInsuranceType, 2);
  doc->PokeInt(ulsym::PaidUpOnFirstDeath, 1);
  Set(ulsym::DeathBenefitOption, 1);
  EXPECT_EQ(doc->PeekInt(ulsym::CostOfInsuranceType), 0);
  EXPECT_EQ(doc->PeekInt(ulsym::PaidUpOnFirstDeath), 0);
  // Paid up on the first death (offered with death benefit 2) makes a yearly renewable COI level.
  Set(ulsym::DeathBenefitOption, 2);
  // Poked after the reaction to the death benefit, so that it cannot overwrite the starting point
  // of this second half.
  dlg->PokeInt(ulsym::CostOfInsuranceType, ultc::ULCOITYPES::YearlyRenewable);
  doc->PokeInt(ulsym::SwitchToLevel, 1);
  dlg->PokeInt(ulsym::PaidUpOnFirstDeath, 1);
  Change(ulsym::PaidUpOnFirstDeath);
  EXPECT_EQ(doc->PeekInt(ulsym::CostOfInsuranceType), 1);
  EXPECT_EQ(doc->PeekInt(ulsym::SwitchToLevel), 0);
}

// ---- OK

class ExpressOk : public Express {
 protected:
  // Fills both lives whatever the product, so that a single-life test can show that the second one
  // is ignored. The lives share a last name and are told apart by first name.
  void Fill(int product, int save) {
    Open(product);
    dlg->PokeString(ulsym::FirstPersonsLastName, "Lavoie");
    dlg->PokeString(ulsym::FirstPersonsFirstName, "Paul");
    dlg->PokeInt(ulsym::FirstPersonsSex, alltc::SEXCODES::Male);
    dlg->PokeJulian(ulsym::FirstPersonsBirthDate, TJulian(Aged(40)));
    dlg->PokeDouble(ulsym::FirstPersonsRiskClass, 5);
    dlg->PokeString(ulsym::SecondPersonsLastName, "Lavoie");
    dlg->PokeString(ulsym::SecondPersonsFirstName, "Sophie");
    dlg->PokeInt(ulsym::SecondPersonsSex, alltc::SEXCODES::Female);
    dlg->PokeJulian(ulsym::SecondPersonsBirthDate, TJulian(Aged(38)));
    dlg->PokeDouble(ulsym::SecondPersonsRiskClass, 7);
    dlg->TransferAllToControls();
    // Done after the transfer, which could otherwise write over the box.
    CheckDlgButton(dlg->HWindow, ulsym::SaveClientOnExit, save ? BST_CHECKED : BST_UNCHECKED);
  }
  // Collects the index of each client with this first name. It moves the current record of the
  // shared set, so callers must use Goto before reading a client.
  std::vector<long> Named(const char* first) {
    std::vector<long> ids;
    DRecSet* c = Clients();
    for (bool more = c->GoTop(); more && c->Valid(); more = c->Skip(1))
      if (c->PeekString(allsym::FirstName_29001) == first) ids.push_back(c->GetIndex());
    return ids;
  }
};

TEST_F(ExpressOk, TheLargeSumNoticeShowsAboveFiveMillionWithTheAmountOption) {
  const struct {
    int option;
    double amount;
    bool shown;
  } cases[] = {{0, 5000000.0, false}, {0, 5000000.01, true}, {1, 9000000.0, false}};
  for (const auto& c : cases) {
    Fill(21, 0);
    dlg->PokeInt(ulsym::SumInsuredOption, c.option);
    dlg->PokeDouble(ulsym::SumInsured, c.amount);
    // Fill has already done its transfer, so the two values changed since then need another before
    // OK.
    dlg->TransferAllToControls();
    dlg->CmOk();
    EXPECT_EQ(Shown("$5 million"), c.shown) << c.amount;
    if (c.shown) {
      EXPECT_EQ(Boxes().back().owner, nullptr);
      EXPECT_EQ(Boxes().back().caption, "SH0016 Message");
    }
    EXPECT_EQ(dlg->HWindow, nullptr) << "OK closes the editor";
    Close();
  }
}

TEST_F(ExpressOk, ASingleLifeStoresTheFirstClientWithoutASmokerCategory) {
  Fill(21, 1);
  dlg->CmOk();
  const auto marc = Named("Paul");
  ASSERT_EQ(marc.size(), 1u);
  EXPECT_TRUE(Named("Sophie").empty());
  DRecSet* c = Clients();
  ASSERT_TRUE(c->Goto(marc[0]));
  EXPECT_EQ(c->PeekString(allsym::LastName_29002), "Lavoie");
  EXPECT_EQ(c->PeekInt(allsym::Sex), 1);
  EXPECT_EQ(c->PeekInt(allsym::Class), 5);
  // No smoker category is stored for a single life, while the joint test below gets category 2 for
  // its class 7.
  EXPECT_EQ(c->PeekInt(allsym::SmokerStatus), 0);
  EXPECT_EQ(static_cast<LONG>(c->PeekJulian(allsym::BirthDate)), Aged(40));
  // A client stored alone forms a group that holds only itself.
  EXPECT_EQ(Session()->GetClientGroup(marc[0]), std::vector<long>{marc[0]});
  EXPECT_FALSE(Shown("Exists"));
}

TEST_F(ExpressOk, AJointProposalStoresBothClientsInOneGroup) {
  Fill(22, 1);
  dlg->CmOk();
  const auto marc = Named("Paul"), julie = Named("Sophie");
  ASSERT_EQ(marc.size(), 1u);
  ASSERT_EQ(julie.size(), 1u);
  DRecSet* c = Clients();
  ASSERT_TRUE(c->Goto(julie[0]));
  EXPECT_EQ(c->PeekInt(allsym::Class), 7);
  EXPECT_EQ(c->PeekInt(allsym::SmokerStatus), 2);
  auto group = Session()->GetClientGroup(marc[0]);
  // Sorted so that the order in which the group lists its members does not matter.
  std::sort(group.begin(), group.end());
  EXPECT_EQ(group, (std::vector<long>{std::min(marc[0], julie[0]), std::max(marc[0], julie[0])}));
}

TEST_F(ExpressOk, AnExistingClientIsToldAndNotStoredAgain) {
  Fill(22, 1);
  // Added after Fill, which opens the view and its session, with the same name, sex, date of birth
  // and class as the first life.
  AddClient("Lavoie", "Paul", 1, Aged(40), 5);
  dlg->CmOk();
  EXPECT_EQ(Named("Paul").size(), 1u);
  ASSERT_EQ(Named("Sophie").size(), 1u);
  EXPECT_TRUE(Shown("Client Already Exists"));
  // Told apart from the text above only by the small "c" of "client", as the search is case
  // sensitive.
  EXPECT_FALSE(Shown("Joint client Already Exists"));
  // The second life is stored, but with the first one not stored again no group is made, not even
  // one holding only itself.
  EXPECT_TRUE(Session()->GetClientGroup(Named("Sophie")[0]).empty());
}

TEST_F(ExpressOk, WithoutSaveClientNothingIsStored) {
  Fill(22, 0);
  // Compared with the count before OK because the session may already hold clients.
  const long before = Clients()->GetRecordCount();
  dlg->CmOk();
  EXPECT_EQ(Clients()->GetRecordCount(), before);
}

// ---- client pickers

// Each life's client picker stands over its last name: the last-name edit and a drop button show while the
// list is closed; the button opens the list.
TEST_F(Express, EachClientPickerHasItsLastNameAsCompanion) {
  Open(22);
  const struct {
    int picker, lastName;
  } pickers[] = {{ulsym::PERS4313ClientPicker, ulsym::FirstPersonsLastName}, {ulsym::PERS4315JointClientPicker, ulsym::SecondPersonsLastName}};
  for (const auto& p : pickers) {
    HWND item = GetDlgItem(dlg->HWindow, p.picker);
    auto* combo = dynamic_cast<DEditQueryComboBox*>(TWindow::GetWindowPtr(item));
    ASSERT_NE(combo, nullptr) << p.picker;
    EXPECT_EQ(combo->GetCompanionId(), p.lastName) << p.picker;
    EXPECT_EQ(combo->IsEditFieldEnabled(), 1) << p.picker;
    EXPECT_FALSE(IsWindowVisible(item)) << p.picker;
    HWND edit = GetDlgItem(dlg->HWindow, p.lastName);
    EXPECT_TRUE(IsWindowVisible(edit)) << p.picker;
    RECT r;
    GetWindowRect(edit, &r);
    // GetWindowRect answers in screen coordinates, so both corners are converted to the dialog's
    // client area, where the companion rectangle is measured.
    MapWindowPoints(nullptr, dlg->HWindow, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(TRect(r.left, r.top, r.right, r.bottom), combo->GetCompanionRect()) << p.picker;
    ASSERT_NE(combo->GetDropButton(), nullptr);
    HWND button = combo->GetDropButton()->HWindow;
    EXPECT_TRUE(IsWindowVisible(button)) << p.picker;
    // SendMessage returns after the press has been handled, so the swap of edit and list can be
    // checked at once.
    SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    EXPECT_TRUE(IsWindowVisible(item)) << p.picker;
    EXPECT_FALSE(IsWindowVisible(edit)) << p.picker;
    app.PumpWaitingMessages();
    SendMessageA(item, CB_SHOWDROPDOWN, FALSE, 0);
    // The close-up notification is sent by hand so that the dialog receives it in any case; it
    // brings the last-name edit back.
    SendMessageA(dlg->HWindow, WM_COMMAND, MAKEWPARAM(p.picker, CBN_CLOSEUP), reinterpret_cast<LPARAM>(item));
    app.PumpWaitingMessages();
    EXPECT_TRUE(IsWindowVisible(edit)) << p.picker;
  }
}

TEST_F(Express, APickedClientFillsTheFirstLifeAndItsProfileTheAccounts) {
  Open(21);
  // Class 0 makes the dialog derive the risk class from smoker category 2. The last two arguments
  // say that there is an investor profile and that its result is 3.
  const long ann = AddClient("Roy", "Ann", 2, Aged(35), 0, 2, 1, 3);
  CheckDlgButton(dlg->HWindow, ulsym::SaveClientOnExit, BST_CHECKED);
  dlg->PokeLong(ulsym::PERS4313ClientPicker, ann);
  Change(ulsym::PERS4313ClientPicker);
  EXPECT_EQ(doc->PeekString(ulsym::FirstPersonsFirstName), "Ann");
  EXPECT_EQ(doc->PeekString(ulsym::FirstPersonsLastName), "Roy");
  EXPECT_EQ(doc->PeekInt(ulsym::FirstPersonsSex), 2);
  EXPECT_EQ(doc->PeekInt(ulsym::FirstPersonsAge), 35);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ulsym::FirstPersonsRiskClass), 7);  // class 0: from the smoker category
  EXPECT_TRUE(Shown("Defaults will be assumed"));
  // Picking a client who is already in the session turns the save option off again.
  EXPECT_EQ(IsDlgButtonChecked(dlg->HWindow, ulsym::SaveClientOnExit), BST_UNCHECKED);
  auto* rows = dynamic_cast<DRecSet*>(doc->PeekDataManager(ulsym::FundRows));
  ASSERT_NE(rows, nullptr);
  rows->Rewind();
  ASSERT_TRUE(rows->Skip(1));
  // Profile result 3 puts the whole allocation, 1.0, on fund 18 in the first row.
  EXPECT_EQ(rows->PeekInt(ulsym::Fund), 18);
  EXPECT_DOUBLE_EQ(rows->PeekDouble(ulsym::Allocation), 1.0);
}

TEST_F(Express, APickedClientWithoutAProfileKeepsTheDefaultAccounts) {
  Open(21);
  const long ann = AddClient("Roy", "Ann", 2, Aged(35), 4);
  // Switched on first so that the pick can be seen to clear it, although this client has no
  // profile.
  doc->GetUL()->GetInvest()->PokeInt(allsym::ProfileToBeAsked, 1);
  dlg->PokeLong(ulsym::PERS4313ClientPicker, ann);
  Change(ulsym::PERS4313ClientPicker);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ulsym::FirstPersonsRiskClass), 4);
  EXPECT_FALSE(Shown("Defaults will be assumed"));
  EXPECT_EQ(doc->GetUL()->GetInvest()->PeekInt(allsym::ProfileToBeAsked), 0);
  auto* rows = dynamic_cast<DRecSet*>(doc->PeekDataManager(ulsym::FundRows));
  rows->Rewind();
  ASSERT_TRUE(rows->Skip(1));
  EXPECT_DOUBLE_EQ(rows->PeekDouble(ulsym::Allocation), 1.0);
  // The first row still carries the full allocation, but not on the fund that the profile chose in
  // the test before.
  EXPECT_NE(rows->PeekInt(ulsym::Fund), 18);
}

TEST_F(Express, AClientTheSessionNoLongerHoldsChangesNoField) {
  Open(22);
  dlg->PokeString(ulsym::SecondPersonsFirstName, "Sophie");
  dlg->PokeJulian(ulsym::SecondPersonsBirthDate, TJulian(Aged(38)));
  // Deliberately at odds with the date of birth. Even when the client is not found, the reaction
  // works the age out again from the date, giving 38, and clears the save option.
  dlg->PokeInt(ulsym::SecondPersonsAge, 12);
  CheckDlgButton(dlg->HWindow, ulsym::SaveClientOnExit, BST_CHECKED);
  dlg->PokeLong(ulsym::PERS4315JointClientPicker, 9999);
  Change(ulsym::PERS4315JointClientPicker);
  EXPECT_EQ(doc->PeekString(ulsym::SecondPersonsFirstName), "Sophie");
  EXPECT_EQ(doc->PeekInt(ulsym::SecondPersonsAge), 38);
  EXPECT_EQ(IsDlgButtonChecked(dlg->HWindow, ulsym::SaveClientOnExit), BST_UNCHECKED);
}

}  // namespace
