// The annuity rule set: the rules bound to their ids (the ids of their messages) over the rule functions of
// GANRuleFcts, the four tables of the proposal that rules watch (in the order 2 premiums, 1 lives, 3 lump sums,
// 4 payments), which of them stand for their single working record, and a stack of user actions. The annuity
// validator owns it.
#pragma once

#include <string>
#include <vector>

#include "GANRuleFcts.h"
#include "sharedforms/GRuleSet.h"

class GDocument;

class PLN_EXPORT GANRule : public GRule<GANRuleFcts> {
 public:
  GANRule(int id, GTableEntries* tables, DValidator* validator, Function function, GANRuleFcts* holder)
      : GRule<GANRuleFcts>(id, tables, validator, function, holder), m_pFcts(holder) {}
  // A rule of the lives reads the persons of the life it checks.
  EnRuleStatus Evaluate(std::string& message) override;

 private:
  GANRuleFcts* m_pFcts;
};

class PLN_EXPORT GANRuleSet : public GRuleSet {
 public:
  enum Table { kLives = 1, kPremiums = 2, kLumpSums = 3, kPayments = 4 };
  // Rule ids (the ids of their messages), by their functions.
  enum Rule {
    kPrescribedOwner = 14075,
    kGuaranteedAgeRange = 14026,
    kGuaranteedPeriodRange = 14083,
    kPrimeAgeAtPremiumDate = 14099,
    kJointAgeAtPremiumDate = 14100,
    kLatestCommencementDate = 14079,
    kLatestPremiumDate = 14080,
    kMaximumAgeAtPremiumDate = 14048,
    kMinimumAgeAtCommencement = 14081,
    kAttainedAgeAtYearEnd = 14089,
    kProvinceForSource = 14017,
    kTermCertainSource = 14066,
    kPrimeAgeAtCommencement = 14103,
    kJointAgeAtCommencement = 14104,
    kRegisteredTermCertainAge = 14077,
    kRegisteredTermCertainPeriod = 14078,
    kRegisteredTermCertainAgeLimit = 14049,
    kMaximumIntegrationAmount = 14082,
    kDateNotInFuture = 14070,
    kJointBirthDateForJointOptions = 14002,
    kJointBirthDateForJointLife = 14126,
    kSpouseBirthDateRequired = 14133,
    kDateRequired = 14069,
    kNoFebruary29 = 14144,
    kIndexedDeferralLimit = 14145,
    kLumpSumDeferralLimit = 14146,
    kPrimeImpairmentLimit = 14073,
    kJointImpairmentLimit = 14074,
    kMonthsRange = 14013,
    kCompanyNameRequired = 14022,
    kRbgPolicyNumberRequired = 14115,
    kBranchCodesValid = 14140,
    kFinalQuotationPolicyNumber = 14010,
    kTableNumberRange = 14050,
    kProvinceRequiredForSource = 14016,
    kIncreaseRateRange = 14004,
    kIncreaseAmountRange = 14003,
    kReductionPercentRange = 14005,
    kPeiReductionNotice = 14139,
    kReductionAmountRange = 14007,
    kPremiumDateRange = 14019,
    kPremiumAmountRange = 14008,
    kUnisexPortionLimit = 14009,
    kUnisexPortionEqualsTotal = 14012,
    kUnisexPortionZero = 14014,
    kMinimumAnnuityAmount = 14011,
    kGuaranteeCountLimit = 14029,
    kFinalQuotationOneGuarantee = 14098,
    kBridgeAmountMinimum = 14044,
    kBridgeDateRequired = 14096,
    kLumpSumAmountMinimum = 14024,
    kLumpSumEarliestDate = 14127,
    kLumpSumLatestDate = 14128,
    kCommissionRateLimit = 14037,
    kCommissionStepLimit = 14038,
    kOverrideStepLimit = 14039,
    kInterestRateLimit = 14032,
    kShortTermAndCpiRateLimit = 14033,
    kInterestStepRange = 14035,
    kAgeRateUpRange = 14071,
    kDeathBenefitRateLimit = 14040,
    kIntegrationAmountMinimum = 14072,
    kFirstIncreaseDateRequired = 14097,
    kFirstIncreaseDateRange = 14087,
    kEarliestCommencementDate = 14088,
    kJointInfoForJointOptions = 14090,
    kJointInfoForJointLife = 14125,
    kReportableGainLimit = 14093,
    kOasAgeRange = 14141,
    kCqppAgeRange = 14142,
    kOtherIntegrationAgeRange = 14143,
    kIntegrationAgeLimit = 14095,
    kBridgeDateOnPaymentDate = 14113,
    kBridgeTimeAvailable = 14114,
    kMonthsForFrequency = 14116,
    kSameSexPensionNotice = 14164,
    kTermRange = 14094,
    kTermEndAgeRange = 14101,
    kTemporaryAnnuityAvailable = 14036,
    kGuaranteeShorterThanTerm = 14102,
    kLcrNeedsGuarantee = 14814,
    kInstallmentRefundUnisex = 14006,
    kNoGuaranteeWithFullReduction = 14015,
    kNetSingleGuarantee = 14034,
    kVariablePortionRange = 14018,
    kAirChoices = 14021,
    kVariablePortionMinimum = 14020,
    kAirRange = 14025,
    kVariableWithMultiplePremiums = 14027,
    kVariableCommencementAfterPremium = 14028,
    kReductionOptionAvailable = 14030,
    kLastGuaranteedPaymentDate = 14042,
    kVeloraAvailable = 14043,
    kLumpSumAfterOneYear = 14045,
    kJointSameSex = 14307,
    kDoubleGuaranteeNeedsPeriod = 14308,
    kChildInheritanceCommencement = 13945,
    kReportableGainNotApplicable = 14360,
    kVariablePortionRequired = 14828,
    kGroupPlanSource = 14864,
    kHeadOfficeIncreaseType = 14872,
    kRbgPremiumDate = 14894
  };

  // An empty set: no rule functions, no tables, no rules.
  GANRuleSet();
  // The set of an annuity document (anything else gives the empty set).
  GANRuleSet(GDocument* document, DValidator* validator);
  GANRuleSet(const GANRuleSet&) = delete;
  GANRuleSet& operator=(const GANRuleSet&) = delete;
  ~GANRuleSet() override;

  // The rule functions; only for a set made over a document.
  GANRuleFcts& GetRuleFcts() { return *m_pRuleFcts; }
  bool HasRuleFcts() const { return m_pRuleFcts != nullptr; }

  // The user actions under way, innermost last (0 when none).
  void SetUserAction(int action) { m_UserActions.Add(action); }
  void EndCurrentUserAction() { m_UserActions.RemoveLast(); }
  int GetUserAction() const { return m_UserActions.IsEmpty() ? 0 : m_UserActions[m_UserActions.GetSize() - 1]; }

  // ValidateScreen is the base's: every control of the current page re-evaluated in mode 0, the normal mode 1
  // again, the page's values back into its controls (the page refresh the view sets) and the page repainted.

  // The rule evaluated once per parameter group, or per single parameter, or once, in its order, on the working
  // records as they stand: each answer with its message (nothing kept in the results). Empty for an unknown id.
  struct Answer {
    int status;
    std::string message;
    bool operator==(const Answer&) const = default;
  };
  std::vector<Answer> EvaluateRule(int id);

  // Binds the id to the function once: a second binding of an id is ignored.
  void AddRule(int id, GANRule::Function function);

 protected:
  void BuildRuleContainer() override;
  void BuildTableContainer() override;
  // A rule is in use while one of the fields that show it is available (enabled) on the pages; without a
  // validator, always.
  bool IsRuleInUse(const GRuleBase& rule) override;
  // The usage of the premiums depends on "Multiple Premiums" alone.
  bool ShouldSetTablesState(int field) override;
  // 1 for the lives and the payments of a non-structured product, and for the premiums without multiple
  // premiums; 0 otherwise (the lump sums always list).
  int TableUsageTest(int table) override;
  // As the base binds them, except that the persons' fields a life shares with the proposal (dates of birth,
  // ages, impairments) bind no rule to the lives: a rule that reads them and no other life field checks the
  // proposal's persons, which every life without its own takes.
  void BuildFieldContainer() override;

 private:
  GANRuleFcts* m_pRuleFcts = nullptr;  // owned
  GArray<int> m_UserActions;
};
