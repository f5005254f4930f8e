// The holder of the annuity business rules: a data manager over the annuity document (a peek reaches the
// proposal, and a rule id answers its message text in the session's language), with a pointer back to its rule
// set so that a rule can read the results of the others. Each rule answers -1 (not its case), 0 (satisfied),
// 1 (warning) or 2 (error) with its message.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "MessageFormat.h"

#include "sharedforms/GRuleSet.h"

class GANDocument;
class GANRuleSet;

class PLN_EXPORT GANRuleFcts : public GRuleFcts {
 public:
  using Params = GArray<unsigned long>;

  explicit GANRuleFcts(GANDocument* document);
  GANRuleFcts(const GANRuleFcts&) = delete;
  GANRuleFcts& operator=(const GANRuleFcts&) = delete;
  ~GANRuleFcts() override;

  GANDocument* GetANDocument() const { return m_pAN; }
  GANRuleSet* GetRuleSet() const { return m_pRuleSet; }
  void SetRuleSet(GANRuleSet* rules) { m_pRuleSet = rules; }

  // The persons' fields a life keeps of its own (GANRec::kLifePersonFields): while a rule of a structured
  // settlement's lives is evaluated, the life's (the lives' working record), or the proposal's when the life
  // names no date of birth of its own, as the engine and the page take them; otherwise, and every other field,
  // the document's.
  using DDataManager::PeekInt;
  using DDataManager::PeekJulian;
  int PeekInt(int id) const;
  TJulian PeekJulian(int id) const;
  // Set while a rule of the lives is evaluated.
  void SetLifeContext(bool on) { m_bLifeContext = on; }

  // A message id's text in the session's language (a rule's own message is the text of its id).
  std::string MessageText(int id) const;
  // The session's head-office flag, and nothing else.
  bool IsHeadOffice() const;
  // A failed rule: a warning in head-office mode, else an error.
  EnRuleStatus Fail() const { return IsHeadOffice() ? RuleWarning : RuleError; }

  // The rule's text formatted with its values (utilkit's formatter of validation messages).
  std::string Format(int id, const std::vector<pln::MessageArg>& args) const;
  // A date's month, day and year, then the values.
  static std::vector<pln::MessageArg> Dated(long date, std::initializer_list<pln::MessageArg> then);
  // Fail, with the contact suffix appended outside head-office mode.
  EnRuleStatus FailWithContact(std::string& message) const;

  // Age helpers: the age at the date is more than the years (or equal with a month more); the age last birthday
  // is above the years (both dates valid, the birth not later); the birth is later than the date or the age last
  // birthday is below the years.
  static bool IsOlderThan(long birth, long date, int years);
  static bool AgeLastBirthdayOver(long birth, long date, int years);
  static bool IsYoungerThan(long birth, long date, int years);
  // The highest age the product takes (0 for a product type outside 8 to 11).
  int GetMaximumAge();

  // A guarantee or a term in years and months, compared years first.
  struct Period {
    int years = 0, months = 0;
    bool operator<(const Period& o) const { return years != o.years ? years < o.years : months < o.months; }
  };
  // The months raised to a whole payment period of the frequency, 12 months carried into a year (a frequency
  // outside 1 to 4 has no period: the months stay).
  Period RoundedToFrequency(int years, int months) const;
  // The period as a limit is shown: months below 0 borrowed from the years, and 0 years 0 months for a period
  // below none.
  static Period NotBelowZero(Period p);
  // A year after the date; a year after 29 February is 28 February.
  static long OneYearAfter(long date);

  // The least premium of the product: 25,000.00 with a variable annuity profile, else 1,500.00 for product
  // type 8 and 10,000.00 for the others.
  double GetMinimumPremium(int productType) const;
  // The end of the first payment period of the year by the frequency (31 January, 31 March, 30 June,
  // 31 December); no date for a frequency outside 1 to 4.
  long FirstPeriodEnd(int year) const;

  // The annuitant and age rules.
  EnRuleStatus PrescribedOwner(std::string& message, Params* p);
  EnRuleStatus PrimeAgeAtPremiumDate(std::string& message, Params* p);
  EnRuleStatus JointAgeAtPremiumDate(std::string& message, Params* p);
  EnRuleStatus MaximumAgeAtPremiumDate(std::string& message, Params* p);
  EnRuleStatus MinimumAgeAtCommencement(std::string& message, Params* p);
  EnRuleStatus AttainedAgeAtYearEnd(std::string& message, Params* p);
  EnRuleStatus PrimeAgeAtCommencement(std::string& message, Params* p);
  EnRuleStatus JointAgeAtCommencement(std::string& message, Params* p);
  EnRuleStatus DateNotInFuture(std::string& message, Params* p);
  EnRuleStatus JointBirthDateForJointOptions(std::string& message, Params* p);
  EnRuleStatus JointBirthDateForJointLife(std::string& message, Params* p);
  EnRuleStatus SpouseBirthDateRequired(std::string& message, Params* p);
  EnRuleStatus DateRequired(std::string& message, Params* p);
  EnRuleStatus NoFebruary29(std::string& message, Params* p);
  EnRuleStatus PrimeImpairmentLimit(std::string& message, Params* p);
  EnRuleStatus JointImpairmentLimit(std::string& message, Params* p);
  EnRuleStatus JointInfoForJointOptions(std::string& message, Params* p);
  EnRuleStatus JointInfoForJointLife(std::string& message, Params* p);
  EnRuleStatus SameSexPensionNotice(std::string& message, Params* p);
  EnRuleStatus JointSameSex(std::string& message, Params* p);

  // The premium, date, source and amount rules.
  EnRuleStatus LatestCommencementDate(std::string& message, Params* p);
  EnRuleStatus LatestPremiumDate(std::string& message, Params* p);
  EnRuleStatus EarliestCommencementDate(std::string& message, Params* p);
  EnRuleStatus PremiumDateRange(std::string& message, Params* p);
  EnRuleStatus ChildInheritanceCommencement(std::string& message, Params* p);
  EnRuleStatus ProvinceForSource(std::string& message, Params* p);
  EnRuleStatus ProvinceRequiredForSource(std::string& message, Params* p);
  EnRuleStatus TermCertainSource(std::string& message, Params* p);
  EnRuleStatus GroupPlanSource(std::string& message, Params* p);
  EnRuleStatus PremiumAmountRange(std::string& message, Params* p);
  EnRuleStatus MinimumAnnuityAmount(std::string& message, Params* p);
  EnRuleStatus ReportableGainLimit(std::string& message, Params* p);
  EnRuleStatus ReportableGainNotApplicable(std::string& message, Params* p);
  EnRuleStatus UnisexPortionLimit(std::string& message, Params* p);
  EnRuleStatus UnisexPortionEqualsTotal(std::string& message, Params* p);
  EnRuleStatus UnisexPortionZero(std::string& message, Params* p);
  EnRuleStatus InstallmentRefundUnisex(std::string& message, Params* p);
  EnRuleStatus TermRange(std::string& message, Params* p);
  EnRuleStatus TermEndAgeRange(std::string& message, Params* p);
  EnRuleStatus TemporaryAnnuityAvailable(std::string& message, Params* p);

  // The lump-sum and head-office field rules.
  EnRuleStatus LumpSumAmountMinimum(std::string& message, Params* p);
  EnRuleStatus LumpSumEarliestDate(std::string& message, Params* p);
  EnRuleStatus LumpSumLatestDate(std::string& message, Params* p);
  EnRuleStatus LumpSumDeferralLimit(std::string& message, Params* p);
  EnRuleStatus LumpSumAfterOneYear(std::string& message, Params* p);
  EnRuleStatus CompanyNameRequired(std::string& message, Params* p);
  EnRuleStatus RbgPolicyNumberRequired(std::string& message, Params* p);
  EnRuleStatus FinalQuotationPolicyNumber(std::string& message, Params* p);
  EnRuleStatus BranchCodesValid(std::string& message, Params* p);
  EnRuleStatus RbgPremiumDate(std::string& message, Params* p);
  EnRuleStatus TableNumberRange(std::string& message, Params* p);
  EnRuleStatus InterestRateLimit(std::string& message, Params* p);
  EnRuleStatus ShortTermAndCpiRateLimit(std::string& message, Params* p);
  EnRuleStatus CommissionRateLimit(std::string& message, Params* p);
  EnRuleStatus CommissionStepLimit(std::string& message, Params* p);
  EnRuleStatus OverrideStepLimit(std::string& message, Params* p);
  EnRuleStatus InterestStepRange(std::string& message, Params* p);
  EnRuleStatus AgeRateUpRange(std::string& message, Params* p);
  EnRuleStatus DeathBenefitRateLimit(std::string& message, Params* p);

  // The whole years, then months, then days from one date to a later one (zeros otherwise).
  static void Elapsed(long from, long to, int& years, int& months, int& days);

  // The increase, reduction, integration and bridge rules.
  EnRuleStatus HeadOfficeIncreaseType(std::string& message, Params* p);
  EnRuleStatus IndexedDeferralLimit(std::string& message, Params* p);
  EnRuleStatus IncreaseRateRange(std::string& message, Params* p);
  EnRuleStatus IncreaseAmountRange(std::string& message, Params* p);
  EnRuleStatus FirstIncreaseDateRequired(std::string& message, Params* p);
  EnRuleStatus FirstIncreaseDateRange(std::string& message, Params* p);
  EnRuleStatus ReductionPercentRange(std::string& message, Params* p);
  EnRuleStatus PeiReductionNotice(std::string& message, Params* p);
  EnRuleStatus ReductionAmountRange(std::string& message, Params* p);
  EnRuleStatus ReductionOptionAvailable(std::string& message, Params* p);
  EnRuleStatus MaximumIntegrationAmount(std::string& message, Params* p);
  EnRuleStatus IntegrationAmountMinimum(std::string& message, Params* p);
  EnRuleStatus OasAgeRange(std::string& message, Params* p);
  EnRuleStatus CqppAgeRange(std::string& message, Params* p);
  EnRuleStatus OtherIntegrationAgeRange(std::string& message, Params* p);
  EnRuleStatus IntegrationAgeLimit(std::string& message, Params* p);
  EnRuleStatus BridgeAmountMinimum(std::string& message, Params* p);
  EnRuleStatus BridgeDateRequired(std::string& message, Params* p);
  EnRuleStatus BridgeDateOnPaymentDate(std::string& message, Params* p);
  EnRuleStatus BridgeTimeAvailable(std::string& message, Params* p);
  // The payment mode of one period of the frequency: 4 months, 3 quarters, 2 half-years, 1 years (4 otherwise).
  int GetFrequencyMode() const;

  // The Velora Annuity rules.
  EnRuleStatus VeloraAvailable(std::string& message, Params* p);
  EnRuleStatus VariablePortionRequired(std::string& message, Params* p);
  EnRuleStatus VariablePortionRange(std::string& message, Params* p);
  EnRuleStatus VariablePortionMinimum(std::string& message, Params* p);
  EnRuleStatus AirChoices(std::string& message, Params* p);
  EnRuleStatus AirRange(std::string& message, Params* p);
  EnRuleStatus VariableWithMultiplePremiums(std::string& message, Params* p);
  EnRuleStatus VariableCommencementAfterPremium(std::string& message, Params* p);

  // The guaranteed age and period rules.
  EnRuleStatus GuaranteedAgeRange(std::string& message, Params* p);
  EnRuleStatus GuaranteedPeriodRange(std::string& message, Params* p);

  // The guarantee slot rules.
  EnRuleStatus RegisteredTermCertainAge(std::string& message, Params* p);
  EnRuleStatus RegisteredTermCertainPeriod(std::string& message, Params* p);
  EnRuleStatus RegisteredTermCertainAgeLimit(std::string& message, Params* p);
  EnRuleStatus LcrNeedsGuarantee(std::string& message, Params* p);
  EnRuleStatus MonthsRange(std::string& message, Params* p);
  EnRuleStatus GuaranteeCountLimit(std::string& message, Params* p);
  EnRuleStatus FinalQuotationOneGuarantee(std::string& message, Params* p);
  EnRuleStatus MonthsForFrequency(std::string& message, Params* p);
  EnRuleStatus GuaranteeShorterThanTerm(std::string& message, Params* p);
  EnRuleStatus NoGuaranteeWithFullReduction(std::string& message, Params* p);
  EnRuleStatus NetSingleGuarantee(std::string& message, Params* p);
  EnRuleStatus LastGuaranteedPaymentDate(std::string& message, Params* p);
  EnRuleStatus DoubleGuaranteeNeedsPeriod(std::string& message, Params* p);

 private:
  // 107 with a unisex portion of the premium or the income, or a unisex table; else 110.
  int UnisexMaximum() const;
  bool IsJointType() const;
  // The date of birth of a guarantee's age-of life (1 prime, 2 spouse, 3 joint), else no date.
  long AgeOfDate(int kind) const;
  // The older of the rated dates of birth (the joint's only for a joint type with a joint date of birth).
  long OlderRatedBirthDate() const;
  // The prime's age at the commencement date.
  bool AgeAtCommencement(int& years, int& months) const;
  // The longest term the rules let through: 100 years for a structured settlement, else 30.
  int TermCap() const;
  // The shortest and longest term of the temporary annuity, in years and months, and their end ages.
  void TermLimits(int& minY, int& minM, int& minAge, int& maxY, int& maxM, int& maxAge);
  // The guarantee slots in use.
  int SlotsInUse() const;
  // A field summed over the premium rows (0 for one row or none); the set's position is put back.
  double SumOverPremiums(int field);
  // A life of the proposal has a concurrent-guarantee payment or a double-guarantee lump sum.
  bool AnyDoubleGuaranteeLife();
  // The user profile widens the premium date's window to a year.
  bool ExtendedPremiumWindow() const;
  // The contact suffix (" Please contact Tallmere.").
  static constexpr int kContactSuffixText = 14117;
  // A lump sum of the proposal is life contingent (the set's position is put back).
  bool AnyLifeContingentLumpSum();
  // 2 when the parameter's value is above the limit, the message carrying the value shown.
  EnRuleStatus AboveLimit(std::string& message, int rule, Params* p, double limit, pln::MessageArg shown);
  EnRuleStatus ImpairmentLimit(std::string& message, int rule, int years, int months, int impairment);

  GANDocument* m_pAN;
  GANRuleSet* m_pRuleSet = nullptr;
  bool m_bLifeContext = false;

  // The holder of the person's field: the life, the proposal, or null for the document.
  const DDataManager* PersonSource(int id) const;
};
