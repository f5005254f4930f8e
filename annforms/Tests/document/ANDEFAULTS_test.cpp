// A new annuity proposal from the producer's preferences: its reports by product and head office, the solve, the
// reduction, the term and the lump sums.
#include <functional>

#include "ANFixture.h"
#include "sharedforms/GTool.h"

namespace {

// Preferences are read while a proposal is being created, so a test calls Prefer first and Made
// afterwards. A preference changed later would not reach the document already made.
class ANDefaults : public ANFolder {
 protected:
  // The sample producer's stored preference changed before the proposal is made.
  void Prefer(int field, double value) {
    DRecSet* agents = Session()->GetAgents();
    // The poke goes to the current record, so the set is first placed on its first producer. Flush
    // then writes the change back to the set.
    ASSERT_TRUE(agents->GoTop());
    agents->PokeDouble(field, value);
    ASSERT_TRUE(agents->Flush());
  }
  GANDocument* Made(int product) {
    // Rates are loaded before the proposal is created, so that they are present when its defaults
    // are worked out.
    Control()->LoadGlobalRates(1, Session());
    return NewProposal(product);
  }
  static std::vector<long> Reports(GANDocument* doc) { return GTool::ReadIdList(*doc, allsym::ChosenReports); }
};

TEST_F(ANDefaults, ReportsByProductOutsideTheHeadOffice) {
  // The head office setting has to be in place before Made, because the report list is chosen as
  // the proposal is created.
  Session(false);
  // The vectors are compared element by element, so the order of the reports counts as well as
  // their numbers.
  EXPECT_EQ(Reports(Made(9)), (std::vector<long>{172, 175}));
  EXPECT_EQ(Reports(Made(8)), (std::vector<long>{171, 174}));
  EXPECT_EQ(Reports(Made(11)), (std::vector<long>{177, 178, 234}));
}

TEST_F(ANDefaults, ReportsByProductInTheHeadOffice) {
  Session(true);
  EXPECT_EQ(Reports(Made(9)), (std::vector<long>{172, 280}));
  // Against the list outside the head office, 178 is gone and 282 stands at the end, after 234,
  // not in the place 178 had.
  EXPECT_EQ(Reports(Made(11)), (std::vector<long>{177, 234, 282}));
}

TEST_F(ANDefaults, ThePreferencesOfTheProducer) {
  // Expected values are compared as doubles, whatever the field's own type, so codes and amounts
  // fit in one list. In the solve cases the amount to be solved for is the one whose kind is 2;
  // the amount given has kind 0.
  struct Case {
    const char* name;
    std::vector<std::pair<int, double>> preferences;
    int product;
    std::vector<std::pair<int, double>> expected;
  } cases[] = {
      {"solving for the income of the preferred premium", {}, 9,
       {{ansym::PremiumAmtType, 0}, {ansym::AnnuityAmtKind, 2}, {ansym::PremiumAmt, 100000}, {ansym::Frequency, 1},
        {ansym::GuarPeriodYears1, 10}, {ansym::GuarPeriodYears2, 15}, {ansym::GuarInUse3, 0}}},
      {"solving for the premium of the preferred income",
       {{allsym::PreferredSolveFor, 2}, {allsym::PreferredAnnuityAmount, 750}}, 9,
       {{ansym::PremiumAmtType, 2}, {ansym::AnnuityAmtKind, 0}, {ansym::AnnuityAmt, 750}}},
      {"a single life ignores the preferred reduction",
       {{allsym::PreferredReductionType, 4}, {allsym::PreferredReductionPercentage, 0.4}}, 9,
       {{ansym::NewRed, 1}, {ansym::ReductionPct, 0}, {ansym::Reduction, 1}}},
      {"a joint life takes it",
       {{allsym::PreferredAnnuityType, 2}, {allsym::PreferredReductionType, 4}, {allsym::PreferredReductionPercentage, 0.4}},
       9, {{ansym::AnnuityType, 2}, {ansym::NewRed, 4}, {ansym::ReductionPct, 0.4}}},
      {"a temporary annuity takes the preferred term in years", {{allsym::PreferredAnnuityType, 4}}, 9,
       {{ansym::TermAnnuityTermYears, 10}, {ansym::TermAnnuityTermMonths, 0}}},
      {"product 9 takes the preferred lump sums", {{allsym::PreferredLumpSumsSetting, 1}}, 9, {{ansym::LumpSums, 1}}},
      {"product 8 never does", {{allsym::PreferredLumpSumsSetting, 1}}, 8, {{ansym::LumpSums, 0}}},
      {"a prescribed annuity of product 9 is taxed as such", {{allsym::PreferredPrescribedSetting, 1}}, 9,
       {{ansym::Prescribed, 1}, {ansym::TaxationKind, 1}}},
      {"only product 9 is prescribed", {{allsym::PreferredPrescribedSetting, 1}}, 10,
       {{ansym::Prescribed, 0}, {ansym::TaxationKind, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DRecSet* agents = Session()->GetAgents();
    ASSERT_TRUE(agents->GoTop());
    std::vector<std::pair<int, double>> stored;
    for (const auto& [field, value] : c.preferences) {
      // The old value is read before Prefer overwrites it. Name a field once per case: restoring
      // runs forward, so a second entry would put back the first changed value instead of the
      // stored one.
      stored.emplace_back(field, agents->PeekDouble(field));
      Prefer(field, value);
    }
    GANDocument* doc = Made(c.product);
    for (const auto& [field, value] : c.expected) EXPECT_DOUBLE_EQ(doc->PeekDouble(field), value) << field;
    EXPECT_EQ(doc->PeekJulian(ansym::PremiumDate), GetSystemJulian());
    EXPECT_EQ(doc->PeekString(allsym::Picture), "MONEY.BMP");
    // The producer's record outlives the document, so without this the next case would start from
    // changed preferences; a reduction of 0.4 set in one case would still be there in the
    // following ones.
    for (const auto& [field, value] : stored) Prefer(field, value);
  }
}

}  // namespace
