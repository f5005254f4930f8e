// The Velora Annuity rules through the rule set, with their messages.
#include "ANRulesFixture.h"

namespace {

using ANVeloraRules = ANRuleCase;

TEST_F(ANVeloraRules, VariablePortionMinimum) {
  // The least portion is 5000 / 40000 = 0.125. At 0.10 the variable part is 4000 and fails; at
  // 0.125 it is exactly 5000 and meets the rule. The last row's part is only about 250, yet with
  // that smaller premium the rule stays silent.
  const struct {
    double premium, portion;
    int status;
  } cases[] = {{40000.0, 0.10, 2}, {40000.0, 0.125, -1}, {24999.99, 0.01, -1}};
  for (const auto& c : cases) {
    GANDocument& doc = Open(9);
    doc.PokeInt(ansym::VariableAnnuityProfile, 2);
    doc.PokeInt(ansym::PremiumAmtType, 0);
    doc.PokeDouble(ansym::PremiumAmt, c.premium);
    doc.PokeDouble(ansym::VariablePortion, c.portion);
    const auto a = One(GANRuleSet::kVariablePortionMinimum);
    EXPECT_EQ(a.status, c.status) << c.premium << " " << c.portion;
    if (c.status == 2) {
      EXPECT_EQ(a.message, "The variable portion of the premium must be at least $5000.00. With the current premium "
                           "of $40000.00, the variable portion must be at least 12.500%.");
    }
  }
}

TEST_F(ANVeloraRules, AssumedInterestRate) {
  for (bool headOffice : {false, true}) {
    GANDocument& doc = Open(9, headOffice);
    doc.PokeInt(ansym::VariableAnnuityProfile, 2);
    for (double air : {0.0, 0.03, 0.05, 0.06}) {
      doc.PokeDouble(ansym::Air, air);
      EXPECT_EQ(One(GANRuleSet::kAirChoices).status, -1) << air;
    }
    doc.PokeDouble(ansym::Air, 0.04);
    const auto a = One(GANRuleSet::kAirChoices);
    // The same rate gives status 1 in head office and 2 outside it, with one text for both.
    EXPECT_EQ(a.status, headOffice ? 1 : 2);
    EXPECT_EQ(a.message, "AIR must be either 0.000%, 3.000%, 5.000% or 6.000%.");
    EXPECT_EQ(One(GANRuleSet::kAirRange).status, -1);
    doc.PokeDouble(ansym::Air, 0.10);
    // The range rule is the other way about: 10% is over its 9% limit, but it answers only in head
    // office.
    EXPECT_EQ(One(GANRuleSet::kAirRange).status, headOffice ? 2 : -1);
  }
  // Reads the proposal left by the loop's last pass, so head office has to come second for the
  // rule to have a text.
  EXPECT_EQ(Message(GANRuleSet::kAirRange), "This rate must be between 0.000% and 9.000%.");
}

TEST_F(ANVeloraRules, OfferAndExclusions) {
  GANDocument& doc = Open(9);
  doc.PokeInt(ansym::VariableAnnuityProfile, 7);
  // An amount kind of 2 lets a variable amount of zero pass; with kind 0 the same zero fails.
  doc.PokeInt(ansym::AnnuityAmtKind, 2);
  doc.PokeDouble(ansym::VariableAmt, 0.0);
  EXPECT_EQ(One(GANRuleSet::kVariablePortionRequired).status, 0);
  doc.PokeInt(ansym::AnnuityAmtKind, 0);
  EXPECT_EQ(One(GANRuleSet::kVariablePortionRequired).status, 2);
  doc.PokeInt(ansym::Source, 2);
  doc.PokeInt(ansym::Province, 4);
  EXPECT_EQ(One(GANRuleSet::kVeloraAvailable).status, 2);
  doc.PokeInt(ansym::Province, 5);
  EXPECT_EQ(One(GANRuleSet::kVeloraAvailable).status, -1);
  doc.PokeJulian(ansym::PremiumDate, Date(2026, 6, 1));
  // Commencing on the premium's own day is allowed; one day earlier is not.
  doc.PokeJulian(ansym::AnnuityCommDate, Date(2026, 6, 1));
  EXPECT_EQ(One(GANRuleSet::kVariableWithMultiplePremiums).status, -1);
  EXPECT_EQ(One(GANRuleSet::kVariableCommencementAfterPremium).status, -1);
  doc.PokeJulian(ansym::AnnuityCommDate, Date(2026, 5, 31));
  const auto a = One(GANRuleSet::kVariableCommencementAfterPremium);
  EXPECT_EQ(a.status, 2);
  EXPECT_EQ(a.message, "Variable portion is not available when the Annuity Commencement Date is before the Premium "
                       "Payment Date. ");
  // A fraction, so 1.5 stands for 150%.
  doc.PokeDouble(ansym::VariablePortion, 1.5);
  EXPECT_EQ(One(GANRuleSet::kVariablePortionRange).message, "Variable Portion must be between 0.000% and 100.000%.");
}

// Each allocation profile's own AIR is one its rule accepts.
TEST_F(ANVeloraRules, EveryProfilesDefaultAirPassesItsRule) {
  for (int profile = antc::ANVAPROFILES::Conservative; profile <= antc::ANVAPROFILES::CustomAmount; ++profile) {
    GANDocument& doc = Open(9);
    doc.PokeInt(ansym::VariableAnnuityProfile, profile);
    // No Air is poked: the rate judged is the one the proposal holds once the profile is set and
    // this call has run.
    doc.MakeRoomForVariableAnnuity();
    EXPECT_EQ(One(GANRuleSet::kAirChoices).status, -1) << profile << " " << doc.PeekDouble(ansym::Air);
  }
}

}  // namespace
