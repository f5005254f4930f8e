// The Velora Annuity rules: where it is offered, its variable portion, its assumed interest rate, and its
// exclusion with multiple premiums or a commencement before the premium.
#include "ANDOCUM.h"
#include "ANRuleHelpers.h"
#include "GANRuleSet.h"
#include "allsym.h"
#include "ansym.h"

using namespace anrules;

namespace {

// Values of VariableAnnuityProfile. Rules below that concern just variable annuities leave early
// on kNoProfile.
constexpr int kNoProfile = 1;
constexpr int kCustomPercent = 6;
constexpr int kCustomAmount = 7;

}  // namespace

// The message is filled before the tests, so the caller has the text even when the rule does not
// apply. The rule fails only when all three conditions meet: with a variable profile, source 3 in
// province 10 fails, but source 3 in province 5 does not.
EnRuleStatus GANRuleFcts::VeloraAvailable(std::string& message, Params*) {
  message = MessageText(GANRuleSet::kVeloraAvailable);
  if (PeekInt(ansym::VariableAnnuityProfile) == kNoProfile || !In(PeekInt(ansym::Source), {2, 3, 4, 7, 9}) || !In(PeekInt(ansym::Province), {4, 10}))
    return RuleNotApplicable;
  return Fail();
}

// The small thresholds stand in for a comparison with zero, so a tiny rounding remainder still
// counts as nothing entered. A custom amount is not demanded when AnnuityAmtKind is 2.
EnRuleStatus GANRuleFcts::VariablePortionRequired(std::string& message, Params*) {
  message = MessageText(GANRuleSet::kVariablePortionRequired);
  const int profile = PeekInt(ansym::VariableAnnuityProfile);
  if (profile == kCustomPercent && PeekDouble(ansym::VariablePortion) < 0.00001) return RuleError;
  if (profile == kCustomAmount && PeekInt(ansym::AnnuityAmtKind) != 2 && PeekDouble(ansym::VariableAmt) < 0.0001) return RuleError;
  return RuleOk;
}

EnRuleStatus GANRuleFcts::VariablePortionRange(std::string& message, Params*) {
  message = MessageText(GANRuleSet::kVariablePortionRange);
  const double portion = PeekDouble(ansym::VariablePortion);
  if (portion >= 0.0 && portion <= 1.0) return RuleNotApplicable;
  // The portion is held as a fraction but shown as a percentage, hence 0 and 100 for the bounds
  // 0.0 and 1.0.
  message = Format(GANRuleSet::kVariablePortionRange, {0.0, 100.0});
  return RuleError;
}

EnRuleStatus GANRuleFcts::VariablePortionMinimum(std::string& message, Params*) {
  message = MessageText(GANRuleSet::kVariablePortionMinimum);
  if (PeekInt(ansym::VariableAnnuityProfile) == kNoProfile || PeekInt(ansym::PremiumAmtType) != 0) return RuleNotApplicable;
  const double portion = PeekDouble(ansym::VariablePortion), premium = PeekDouble(ansym::PremiumAmt);
  // A portion out of range is left to VariablePortionRange, so one entry does not raise two
  // messages.
  if (portion < 0.0 || portion > 1.0 || PeekInt(ansym::MultiplePremiums)) return RuleNotApplicable;
  // A premium of 40000 with a portion of 0.1 gives 4000 and fails, and the message names 12.5
  // percent as the least portion. At 0.125 the product is exactly 5000 and passes. The test on the
  // premium also keeps the division below away from zero.
  if (premium < 25000.0 || portion * premium >= 5000.0) return RuleNotApplicable;
  message = Format(GANRuleSet::kVariablePortionMinimum, {5000.0, premium, 5000.0 / premium * 100});
  return Fail();
}

EnRuleStatus GANRuleFcts::AirChoices(std::string& message, Params*) {
  message = MessageText(GANRuleSet::kAirChoices);
  if (PeekInt(ansym::VariableAnnuityProfile) == kNoProfile) return RuleNotApplicable;
  const double air = PeekDouble(ansym::Air);
  // The rate is a fraction compared exactly with four values, so 0.04 fails; the message shows the
  // same choices in percent.
  if (air == 0.0 || air == 0.03 || air == 0.05 || air == 0.06) return RuleNotApplicable;
  message = Format(GANRuleSet::kAirChoices, {0.0, 3.0, 5.0, 6.0});
  return Fail();
}

EnRuleStatus GANRuleFcts::AirRange(std::string& message, Params*) {
  message = MessageText(GANRuleSet::kAirRange);
  const double air = PeekDouble(ansym::Air);
  // Outside head office this rule never applies, whatever the rate; there AirChoices limits the
  // rate of a variable annuity. In head office 0.10 is an error against the bounds 0 and 9
  // percent.
  if ((air >= 0.0 && air <= 0.09) || !IsHeadOffice()) return RuleNotApplicable;
  message = Format(GANRuleSet::kAirRange, {0.0, 9.0});
  return RuleError;
}

EnRuleStatus GANRuleFcts::VariableWithMultiplePremiums(std::string& message, Params*) {
  message = MessageText(GANRuleSet::kVariableWithMultiplePremiums);
  if (PeekInt(ansym::VariableAnnuityProfile) == kNoProfile) return RuleNotApplicable;
  return PeekInt(ansym::MultiplePremiums) ? RuleError : RuleNotApplicable;
}

EnRuleStatus GANRuleFcts::VariableCommencementAfterPremium(std::string& message, Params*) {
  message = MessageText(GANRuleSet::kVariableCommencementAfterPremium);
  if (PeekInt(ansym::VariableAnnuityProfile) == kNoProfile) return RuleNotApplicable;
  const long last = m_pAN->GetLastPremiumDate(), commencement = PeekJulian(ansym::AnnuityCommDate);
  // Equal dates pass; the error needs a last premium strictly later than the commencement.
  return last > commencement ? RuleError : RuleNotApplicable;
}
