// The annuity rule set's frame: its tables, the binding of ids to rule functions, the tables' usage and the
// re-evaluation of a page.
#include "GANRuleSet.h"

#include <vector>

#include "ANDOCUM.h"
#include "DValidator.h"
#include "allsym.h"
#include "ansym.h"

// Wraps the base evaluation so that a rule of the lives table reads its persons from the current
// life. The switch itself is made in GANRuleFcts::PersonSource.
EnRuleStatus GANRule::Evaluate(std::string& message) {
  // Without a function holder there is no context to set, so the base class handles the call
  // alone.
  if (!m_pFcts) return GRule<GANRuleFcts>::Evaluate(message);
  // The table is looked at on each evaluation and not stored at construction, because
  // BuildFieldContainer changes m_iTable after the rules have been created.
  m_pFcts->SetLifeContext(m_iTable == GANRuleSet::kLives);
  const EnRuleStatus status = GRule<GANRuleFcts>::Evaluate(message);
  // The holder is shared by all the rules of the set. If the flag stayed on, a later read outside
  // a lives rule could take a person's field from the current life instead of the document.
  m_pFcts->SetLifeContext(false);
  return status;
}

GANRuleSet::GANRuleSet() = default;

// Builds the whole set in one pass, but only for a GANDocument that already has its proposal. For
// another document the set stays without tables and rules of its own.
GANRuleSet::GANRuleSet(GDocument* document, DValidator* validator) : GRuleSet(document, validator) {
  auto* doc = dynamic_cast<GANDocument*>(document);
  if (!doc || !doc->GetAN()) return;
  // The holder has to exist before the rules are built, because AddRule does nothing without it
  // and each rule keeps a pointer to it.
  m_pRuleFcts = new GANRuleFcts(doc);
  m_pRuleFcts->SetRuleSet(this);
  // The order matters: the rules receive the address of the table container, and the last step
  // looks up fields in the tables and walks the finished rules.
  BuildTableContainer();
  BuildRuleContainer();
  BuildFieldContainer();
}

// The set owns the function holder it created. The rules only point to it and must not delete it.
GANRuleSet::~GANRuleSet() {
  delete m_pRuleFcts;
  // Cleared because the base class destructor runs after this body, and a null pointer is easier
  // to detect than a stale one.
  m_pRuleFcts = nullptr;
}

// Creates one rule and binds it to its function. All rules share the set's tables, validator and
// function holder.
void GANRuleSet::AddRule(int id, GANRule::Function function) {
  // A second registration of an id is ignored, so the first one keeps its function.
  if (!m_pRuleFcts || Find(id) != kNotFound) return;
  AddRuleObject(new GANRule(id, &m_Tables, m_pValidator, function, m_pRuleFcts));
}

// Describes the four record sets that rules can run over. Each entry joins a set with its working
// record, its table name and the field for its invalid rule.
void GANRuleSet::BuildTableContainer() {
  // The cast is not tested here because the constructor calls this only after it has checked both
  // the document type and the proposal.
  GANRec* rec = dynamic_cast<GANDocument*>(m_pDocument)->GetAN();
  m_Tables.Add(new GTableEntry(kPremiums, rec->GetPremiums(), rec->GetTmpPrem(), "ANPREM", 0, 0,
                               ansym::PremiumInvalidRule));
  // PersonSource reads the working record given here, GetTmpLife, so a lives rule sees the life
  // that is currently loaded into it.
  m_Tables.Add(new GTableEntry(kLives, rec->GetLives(), rec->GetTmpLife(), "ANLIVE", 0, 0, ansym::LifeInvalidRule));
  // Lump sums and payments belong to a life, unlike the two tables above. Their entries therefore
  // carry a 1 and the row field, the same LumpSumRows and IncomeRows through which
  // AnyDoubleGuaranteeLife reads a life's rows.
  m_Tables.Add(new GTableEntry(kLumpSums, rec->GetLumpSums(), rec->GetTmpLumpSum(), "ANLUMPSM", 1, ansym::LumpSumRows,
                               ansym::LumpSumInvalidRule));
  m_Tables.Add(new GTableEntry(kPayments, rec->GetPayments(), rec->GetTmpPaymnt(), "ANPAYMNT", 1, ansym::IncomeRows,
                               ansym::PaymentInvalidRule));
}

// Runs a rule once for each of its parameter sets and returns the answers in that order: the
// groups first, then the singles. A caller can match an answer to its parameters by position.
std::vector<GANRuleSet::Answer> GANRuleSet::EvaluateRule(int id) {
  std::vector<Answer> answers;
  GRuleBase* rule = GetRule(id);
  // An unknown id gives an empty list. A known rule gives at least one answer, so an empty list
  // means that the rule does not exist.
  if (!rule) return answers;
  // One run sets the parameters, evaluates and stores the outcome. The parameters have to be set
  // first, because the rule functions read them by position during the evaluation.
  auto run = [&](const GArray<unsigned long>& params) {
    rule->SetParameters(params);
    // A fresh string for each run keeps the text of one parameter set out of the answer for the
    // next.
    std::string message;
    const int status = rule->Evaluate(message);
    answers.push_back({status, message});
  };
  // Each group is one evaluation with several parameters. MonthsForFrequency has five groups, four
  // for the guarantees and one for the term, and so gives five answers.
  for (const auto& group : rule->m_Groups) run(group);
  // Each single is wrapped in a list of its own, so a function finds its field as parameter 0
  // whether it came from a group or a single. DateRequired gets five runs this way.
  for (int single : rule->m_Singles) run(GArray<unsigned long>({static_cast<unsigned long>(single)}));
  // A rule without any parameters, such as TermRange, still has to run once; it gets an empty list
  // and reads its fields directly.
  if (rule->m_Groups.empty() && rule->m_Singles.empty()) run(GArray<unsigned long>());
  return answers;
}

// Tells whether a rule matters for the current proposal, judged by the fields that would show its
// result.
bool GANRuleSet::IsRuleInUse(const GRuleBase& rule) {
  // When the question cannot be answered, the rule counts as in use. That covers a missing
  // validator or document and a rule that shows its result on no field, so such a rule is not
  // dropped unnoticed.
  if (!m_pValidator || !m_pDocument || rule.m_Shown.empty()) return true;
  for (int field : rule.m_Shown) {
    DContext context(m_pDocument, field);
    // An availability result of 0 for one shown field is enough to keep the rule. It drops out
    // only when every shown field gives another result.
    if (m_pValidator->AvailabilityTest(context) == 0) return true;
  }
  return false;
}

// MultiplePremiums is the field that changes the answer of TableUsageTest for the premiums table,
// so a change to it calls for the state of the tables to be set again.
bool GANRuleSet::ShouldSetTablesState(int field) { return field == ansym::MultiplePremiums; }

// Lets the base class assign fields and tables first, and then corrects the rules it placed on the
// lives table. Persons' fields occur both in the proposal and in each life, so finding one of them
// there does not prove that the rule is about lives.
void GANRuleSet::BuildFieldContainer() {
  // This call has to come first, because the loop below tests and replaces the table that the base
  // class gave to each rule.
  GRuleSet::BuildFieldContainer();
  for (GRuleBase* rule : m_Rules) {
    // Rules on other tables, or on none, keep what the base class chose.
    if (rule->m_iTable != kLives) continue;
    // The fields in the base's order (watched, groups, singles, shown); the first table that holds one of them,
    // the persons' shared fields left out.
    std::vector<int> all = rule->m_Fields;
    // The parameters of a group are stored as unsigned long, and the field ids are compared as
    // int, hence the conversion.
    for (const auto& group : rule->m_Groups)
      for (unsigned long f : group.Items()) all.push_back(static_cast<int>(f));
    // Appending the singles before the shown fields keeps the search order, which decides the
    // result when the fields belong to different tables.
    all.insert(all.end(), rule->m_Singles.begin(), rule->m_Singles.end());
    all.insert(all.end(), rule->m_Shown.begin(), rule->m_Shown.end());
    // Zero means no table. A rule whose fields are all persons' fields, or belong to no table,
    // keeps it and is checked against the proposal.
    rule->m_iTable = 0;
    // The first field found in a table decides and the rest are not looked at. Changing the order
    // of the fields in a registration can therefore move a rule to another table.
    for (int f : all)
      if (GTableEntry* table = GANRec::IsLifePersonField(f) ? nullptr : m_Tables.FindByField(f)) {
        // This can be the lives table again, when a field of the life that is not a person's field
        // led to it.
        rule->m_iTable = table->GetId();
        break;
      }
  }
  // Each set of lives of a structured settlement has its own annuitants (or the proposal's, for a life without
  // dates of its own): the rules of the annuitants' ages check every life, as they check a proposal's persons.
  if (m_pDocument && m_pDocument->PeekInt(allsym::ProductType) == 11)
    for (int id : {kPrimeAgeAtPremiumDate, kJointAgeAtPremiumDate, kMaximumAgeAtPremiumDate, kPrimeAgeAtCommencement})
      if (GRuleBase* rule = GetRule(id)) rule->m_iTable = kLives;
}

// Answers for each table whether it is left out for the current proposal, from the product and the
// premium setting.
int GANRuleSet::TableUsageTest(int table) {
  // Without a document there is no product to judge by, and 0 is returned for every table.
  if (!m_pDocument) return 0;
  const int product = m_pDocument->PeekInt(allsym::ProductType);
  // Products 8 to 10 count as non-structured, and product 11 does not. A product code outside 8 to
  // 10 is handled like a structured one here.
  const bool nonStructured = product >= 8 && product <= 10;
  switch (table) {
    case kLives:
    // Lives and payments go together: 1 for products 8 to 10 and 0 for the others, because a
    // non-structured proposal keeps its persons and income in its own fields.
    case kPayments: return nonStructured ? 1 : 0;
    // The premium records count only when MultiplePremiums is exactly 1; any other value returns 1
    // for this table.
    case kPremiums: return m_pDocument->PeekInt(ansym::MultiplePremiums) != 1 ? 1 : 0;
    // The lump sums table ends here and gets 0 for every product.
    default: return 0;
  }
}

namespace {

using Ids = std::vector<int>;

// One registration: the rule, its function, the fields whose change re-evaluates it, its parameter groups (one
// evaluation each), its single parameters (one evaluation per field) and the fields that show its result.
struct Registration {
  // The id ties together the rule, its message text and its answers. It must be unique in the
  // table, since AddRule ignores a repeated one.
  int id;
  // A member function of GANRuleFcts; the rule calls it on the set's shared holder.
  GANRule::Function function;
  // A change to one of these fields re-evaluates the rule. A field that the function reads but
  // that is not listed in any of the lists gives no such trigger.
  Ids watched;
  // The order inside a group is part of the contract with the function, which picks its parameters
  // by position. Swapping two fields here changes what the function reads without any compile
  // error.
  std::vector<Ids> groups;
  // Shorthand for groups of one field. The function receives that field as parameter 0, as
  // DateNotInFuture and NoFebruary29 expect.
  Ids singles;
  // The split into lists only keeps the table readable; the lists are joined into one before
  // registration.
  std::vector<Ids> shown;  // one list per call
};

}  // namespace

// Registers every annuity rule from one table, so a new rule needs a row here, a function in
// GANRuleFcts and a message text under its id.
void GANRuleSet::BuildRuleContainer() {
  using namespace ansym;
  using R = GANRuleFcts;
  // A row reads: id, function, watched fields, groups, singles, shown fields. The number of groups
  // and singles sets the number of evaluations: ShortTermAndCpiRateLimit has 30 term rates, 11
  // partial and 11 full CPI rates, each in a group of its own, so it runs 52 times. Fields in
  // groups and singles need not be repeated among the watched ones: AirRange watches nothing and
  // names Air only as a single. The guarantee groups differ in order from rule to rule,
  // GuaranteedAgeRange starting with GuarInUse1 and RegisteredTermCertainAge with GuarAge1, so a
  // group cannot be copied to another rule unchecked.
  const Registration rows[] = {
      {kPrescribedOwner, &R::PrescribedOwner, {Prescribed, PolicyholderKind, PrimeLastName, PrimeFirstName, OwnerLastName, OwnerFirstName}, {}, {}, {{PrimeLastName, PrimeFirstName, OwnerLastName, OwnerFirstName}}},
      {kGuaranteedAgeRange, &R::GuaranteedAgeRange, {AnnuityCommDate, AnnuityType, Source, Prescribed, PrimeBirthDate, JointBirthDate, SpouseBirthDate, Joint, UnisexPortionAmt, MortalityTable, PrimeImpairment, JointImpairment, AnnuityUnisexPortion, AnnuityAmtKind}, {{GuarInUse1, GuarAge1, GuarKind1, Guarantee1}, {GuarInUse2, GuarAge2, GuarKind2, Guarantee2}, {GuarInUse3, GuarAge3, GuarKind3, Guarantee3}, {GuarInUse4, GuarAge4, GuarKind4, Guarantee4}}, {}, {{GuarAge1, GuarAge2, GuarAge3, GuarAge4, Guarantee1, Guarantee2, Guarantee3, Guarantee4}}},
      {kGuaranteedPeriodRange, &R::GuaranteedPeriodRange, {Prescribed, AnnuityType, Source, AnnuityCommDate, PrimeBirthDate, JointBirthDate, Joint, UnisexPortionAmt, MortalityTable, Frequency, PrimeImpairment, JointImpairment, AnnuityUnisexPortion, AnnuityAmtKind}, {{GuarPeriodYears1, GuarPeriodMonths1, GuarInUse1, GuarAge1, Guarantee1}, {GuarPeriodYears2, GuarPeriodMonths2, GuarInUse2, GuarAge2, Guarantee2}, {GuarPeriodYears3, GuarPeriodMonths3, GuarInUse3, GuarAge3, Guarantee3}, {GuarPeriodYears4, GuarPeriodMonths4, GuarInUse4, GuarAge4, Guarantee4}}, {}, {{GuarPeriodYears1, GuarPeriodMonths1, GuarPeriodYears2, GuarPeriodMonths2, GuarPeriodYears3, GuarPeriodMonths3, GuarPeriodYears4, GuarPeriodMonths4, Guarantee1, Guarantee2, Guarantee3, Guarantee4}}},
      {kPrimeAgeAtPremiumDate, &R::PrimeAgeAtPremiumDate, {PrimeBirthDate, JointBirthDate, PremiumDate, AnnuityType, UnisexPortionAmt, MortalityTable, LumpSumsOnly, LumpSumType, AnnuityUnisexPortion, AnnuityAmtKind}, {}, {}, {{PrimeBirthDate, PremiumDate}}},
      {kJointAgeAtPremiumDate, &R::JointAgeAtPremiumDate, {PrimeBirthDate, JointBirthDate, PremiumDate, AnnuityType, LumpSumsOnly}, {}, {}, {{JointBirthDate, PremiumDate}}},
      {kLatestCommencementDate, &R::LatestCommencementDate, {PremiumDate, AnnuityCommDate, Frequency, AnnuityType, Source, PrimeBirthDate, Province}, {}, {}, {{AnnuityCommDate}}},
      {kLatestPremiumDate, &R::LatestPremiumDate, {AnnuityType, PremiumDate, Source, PrimeBirthDate}, {}, {}, {{PremiumDate}}},
      {kMaximumAgeAtPremiumDate, &R::MaximumAgeAtPremiumDate, {AnnuityType, PremiumDate, Source, Prescribed, UnisexPortionAmt, MortalityTable}, {}, {PrimeBirthDate, JointBirthDate}, {{PremiumDate, PrimeBirthDate, JointBirthDate}}},
      {kMinimumAgeAtCommencement, &R::MinimumAgeAtCommencement, {Province, Source, AnnuityType, AnnuityCommDate, Joint, LumpSumsOnly}, {}, {PrimeBirthDate, JointBirthDate, SpouseBirthDate}, {{AnnuityCommDate, PrimeBirthDate, JointBirthDate, SpouseBirthDate}}},
      {kAttainedAgeAtYearEnd, &R::AttainedAgeAtYearEnd, {AnnuityType, Source, PrimeBirthDate, Province}, {}, {PremiumDate, AnnuityCommDate}, {{PrimeBirthDate, PremiumDate, AnnuityCommDate}}},
      {kProvinceForSource, &R::ProvinceForSource, {Source, Province}, {}, {}, {{Source, Province}}},
      {kTermCertainSource, &R::TermCertainSource, {AnnuityType, Source}, {}, {}, {{AnnuityType, Source}}},
      {kPrimeAgeAtCommencement, &R::PrimeAgeAtCommencement, {PrimeBirthDate, LumpSumsOnly, AnnuityType, AnnuityCommDate, UnisexPortionAmt, Source, MortalityTable, MultiplePremiums, Prescribed, JointBirthDate, AnnuityUnisexPortion, AnnuityAmtKind, ChildInheritance}, {}, {}, {{PrimeBirthDate, AnnuityCommDate}}},
      {kJointAgeAtCommencement, &R::JointAgeAtCommencement, {JointBirthDate, LumpSumsOnly, AnnuityType, AnnuityCommDate, UnisexPortionAmt, Source, MortalityTable, MultiplePremiums, Prescribed, PrimeBirthDate, AnnuityUnisexPortion, AnnuityAmtKind}, {}, {}, {{JointBirthDate, AnnuityCommDate}}},
      {kRegisteredTermCertainAge, &R::RegisteredTermCertainAge, {AnnuityType, Source}, {{GuarAge1, GuarInUse1, Guarantee1}, {GuarAge2, GuarInUse2, Guarantee2}, {GuarAge3, GuarInUse3, Guarantee3}, {GuarAge4, GuarInUse4, Guarantee4}}, {}, {{GuarAge1, GuarAge2, GuarAge3, GuarAge4, Guarantee1, Guarantee2, Guarantee3, Guarantee4}}},
      {kRegisteredTermCertainPeriod, &R::RegisteredTermCertainPeriod, {Source, AnnuityType, AnnuityCommDate, PrimeBirthDate, JointBirthDate, SpouseBirthDate}, {{GuarPeriodYears1, GuarPeriodMonths1, GuarInUse1, GuarAge1, Guarantee1}, {GuarPeriodYears2, GuarPeriodMonths2, GuarInUse2, GuarAge2, Guarantee2}, {GuarPeriodYears3, GuarPeriodMonths3, GuarInUse3, GuarAge3, Guarantee3}, {GuarPeriodYears4, GuarPeriodMonths4, GuarInUse4, GuarAge4, Guarantee4}}, {}, {{GuarPeriodYears1, GuarPeriodMonths1, GuarPeriodYears2, GuarPeriodMonths2, GuarPeriodYears3, GuarPeriodMonths3, GuarPeriodYears4, GuarPeriodMonths4, Guarantee1, Guarantee2, Guarantee3, Guarantee4}}},
      {kRegisteredTermCertainAgeLimit, &R::RegisteredTermCertainAgeLimit, {PrimeBirthDate, JointBirthDate, SpouseBirthDate, AnnuityCommDate, Source, AnnuityType}, {{GuarInUse1, GuarAge1, GuarKind1, Guarantee1}, {GuarInUse2, GuarAge2, GuarKind2, Guarantee2}, {GuarInUse3, GuarAge3, GuarKind3, Guarantee3}, {GuarInUse4, GuarAge4, GuarKind4, Guarantee4}}, {}, {{GuarAge1, GuarAge2, GuarAge3, GuarAge4, Guarantee1, Guarantee2, Guarantee3, Guarantee4}}},
      {kMaximumIntegrationAmount, &R::MaximumIntegrationAmount, {Source, Province, IntegrationType, CqppAmt, OasAmt, AnnuityType, Prescribed}, {}, {}, {{CqppAmt, OasAmt}}},
      {kDateNotInFuture, &R::DateNotInFuture, {Joint}, {}, {PrimeImpairment, JointImpairment, PrimeBirthDate, JointBirthDate, SpouseBirthDate}, {{PrimeImpairment, JointImpairment, PrimeBirthDate, JointBirthDate, SpouseBirthDate}}},
      {kJointBirthDateForJointOptions, &R::JointBirthDateForJointOptions, {JointBirthDate, Joint}, {{AnnuityType}, {GuarKind1, GuarAge1, GuarInUse1, Guarantee1}, {GuarKind2, GuarAge2, GuarInUse2, Guarantee2}, {GuarKind3, GuarAge3, GuarInUse3, Guarantee3}, {GuarKind4, GuarAge4, GuarInUse4, Guarantee4}}, {}, {{JointBirthDate, AnnuityType, GuarKind1, GuarKind2, GuarKind3, GuarKind4, Guarantee1, Guarantee2, Guarantee3, Guarantee4}}},
      {kJointBirthDateForJointLife, &R::JointBirthDateForJointLife, {JointBirthDate, Joint, AnnuityType, Source}, {}, {}, {{JointBirthDate, AnnuityType}}},
      {kSpouseBirthDateRequired, &R::SpouseBirthDateRequired, {SpouseBirthDate, AnnuityType, JointBirthDate}, {{GuarKind1, GuarAge1, GuarInUse1, Guarantee1}, {GuarKind2, GuarAge2, GuarInUse2, Guarantee2}, {GuarKind3, GuarAge3, GuarInUse3, Guarantee3}, {GuarKind4, GuarAge4, GuarInUse4, Guarantee4}}, {}, {{SpouseBirthDate, Guarantee1, Guarantee2, Guarantee3, Guarantee4}}},
      {kDateRequired, &R::DateRequired, {Joint, LumpSums, Prescribed}, {}, {PrimeBirthDate, JointBirthDate, PremiumDate, AnnuityCommDate, LumpSumDate}, {{PrimeBirthDate, JointBirthDate, PremiumDate, AnnuityCommDate, LumpSumDate}}},
      {kNoFebruary29, &R::NoFebruary29, {NewInc, Prescribed}, {}, {AnnuityCommDate, FirstIncreaseDate, BridgeStartDate}, {{AnnuityCommDate, FirstIncreaseDate, BridgeStartDate}}},
      {kIndexedDeferralLimit, &R::IndexedDeferralLimit, {PremiumDate, AnnuityCommDate, NewInc}, {}, {}, {{NewInc}}},
      {kLumpSumDeferralLimit, &R::LumpSumDeferralLimit, {PremiumDate, LumpSumDate}, {}, {}, {{LumpSumDate}}},
      {kPrimeImpairmentLimit, &R::PrimeImpairmentLimit, {PrimeBirthDate, PremiumDate, PrimeImpairment}, {}, {}, {{PrimeImpairment}}},
      {kJointImpairmentLimit, &R::JointImpairmentLimit, {JointBirthDate, PremiumDate, JointImpairment}, {}, {}, {{JointImpairment}}},
      {kMonthsRange, &R::MonthsRange, {LumpSumsOnly}, {{GuarPeriodMonths1, GuarInUse1, Guarantee1}, {GuarPeriodMonths2, GuarInUse2, Guarantee2}, {GuarPeriodMonths3, GuarInUse3, Guarantee3}, {GuarPeriodMonths4, GuarInUse4, Guarantee4}, {TermAnnuityTermMonths}}, {}, {{GuarPeriodMonths1, GuarPeriodMonths2, GuarPeriodMonths3, GuarPeriodMonths4, TermAnnuityTermMonths}}},
      {kCompanyNameRequired, &R::CompanyNameRequired, {CompanyOwner, CompanyName}, {}, {}, {{CompanyName}}},
      {kRbgPolicyNumberRequired, &R::RbgPolicyNumberRequired, {Rbg, PolicyNumber, VariablePortion}, {}, {}, {{PolicyNumber}}},
      {kBranchCodesValid, &R::BranchCodesValid, {Rbg, AgentBranch}, {}, {}, {{Rbg, AgentBranch}}},
      {kFinalQuotationPolicyNumber, &R::FinalQuotationPolicyNumber, {FinalQuotation, PolicyNumber, BridgeAmt, BridgeStartDate, IntegrationType, Frequency}, {}, {}, {{PolicyNumber}}},
      {kTableNumberRange, &R::TableNumberRange, {}, {{PremiumTableNumber}, {InterestTableNumber, InterestRate1}, {LtcTableNumber, LtcRate}}, {}, {{PremiumTableNumber, InterestTableNumber, LtcTableNumber}}},
      {kProvinceRequiredForSource, &R::ProvinceRequiredForSource, {Province, Source}, {}, {}, {{Province, Source}}},
      {kIncreaseRateRange, &R::IncreaseRateRange, {IncreasingRate, NewInc, Prescribed}, {}, {}, {{IncreasingRate}}},
      {kIncreaseAmountRange, &R::IncreaseAmountRange, {IncreasingAmt, NewInc, AnnuityAmt, Prescribed, VariablePortion, AnnuityCommDate, PremiumDate}, {}, {}, {{IncreasingAmt}}},
      {kReductionPercentRange, &R::ReductionPercentRange, {Source, Province, ReductionPct, ReductionAsAmount, ReductionAsPercent, NewRed, AnnuityType, Prescribed}, {}, {}, {{ReductionPct}}},
      {kPeiReductionNotice, &R::PeiReductionNotice, {Source, Province, ReductionPct, ReductionAsAmount, ReductionAsPercent, NewRed, AnnuityType}, {}, {}, {{ReductionPct}}},
      {kReductionAmountRange, &R::ReductionAmountRange, {AnnuityAmt, Source, Province, ReductionAmt, ReductionAsAmount, ReductionAsPercent, NewRed, NewInc, AnnuityType, AnnuityAmtKind, Prescribed}, {}, {}, {{ReductionAmt}}},
      {kPremiumDateRange, &R::PremiumDateRange, {EffectiveDate, PremiumDate}, {}, {}, {{PremiumDate}}},
      {kPremiumAmountRange, &R::PremiumAmountRange, {PremiumAmtType, PremiumAmt, AnnuityAmtKind, VariablePortion, ConcurrentGuarantees}, {}, {}, {{PremiumAmt}}},
      {kUnisexPortionLimit, &R::UnisexPortionLimit, {PremiumAmt, UnisexPortionAmt, MultiplePremiums, Source, Province, VariableAmtType, AnnuityUnisexPortion, AnnuityAmtKind, AnnuityAmt, PremiumAmtType, VariableAmt, FixedAmt}, {}, {}, {{UnisexPortionAmt}, {AnnuityUnisexPortion}}},
      {kUnisexPortionEqualsTotal, &R::UnisexPortionEqualsTotal, {PremiumAmt, UnisexPortionAmt, MultiplePremiums, Source, Province, AnnuityAmt, AnnuityUnisexPortion, AnnuityAmtKind, PremiumAmtType}, {}, {}, {{UnisexPortionAmt}, {AnnuityUnisexPortion}}},
      {kUnisexPortionZero, &R::UnisexPortionZero, {PremiumAmt, UnisexPortionAmt, MultiplePremiums, Source, Province, AnnuityAmt, AnnuityUnisexPortion, AnnuityAmtKind, PremiumAmtType}, {}, {}, {{UnisexPortionAmt}, {AnnuityUnisexPortion}}},
      {kMinimumAnnuityAmount, &R::MinimumAnnuityAmount, {AnnuityAmtKind, Frequency, AnnuityAmt, MultiplePremiums, LumpSumsOnly}, {}, {}, {{AnnuityAmt}}},
      {kGuaranteeCountLimit, &R::GuaranteeCountLimit, {GuarInUse1, GuarInUse2, GuarInUse3, GuarInUse4}, {}, {}, {{GuarInUse1, GuarInUse2, GuarInUse3, GuarInUse4}}},
      {kFinalQuotationOneGuarantee, &R::FinalQuotationOneGuarantee, {GuarInUse1, GuarInUse2, GuarInUse3, GuarInUse4, FinalQuotation, Guarantee1, Guarantee2, Guarantee3, Guarantee4}, {}, {}, {{GuarInUse1, GuarInUse2, GuarInUse3, GuarInUse4, Guarantee1, Guarantee2, Guarantee3, Guarantee4}}},
      {kBridgeAmountMinimum, &R::BridgeAmountMinimum, {BridgeStartDate, BridgeAmt, AnnuityAmt, AnnuityAmtKind, AnnuityType, Prescribed, PremiumAmtType}, {}, {}, {{BridgeAmt}}},
      {kBridgeDateRequired, &R::BridgeDateRequired, {BridgeStartDate, BridgeAmt, AnnuityType, Prescribed}, {}, {}, {{BridgeStartDate}}},
      {kLumpSumAmountMinimum, &R::LumpSumAmountMinimum, {LumpSumAmtKind, LumpSumAmt, LumpSums, Prescribed}, {}, {}, {{LumpSumAmt}}},
      {kLumpSumEarliestDate, &R::LumpSumEarliestDate, {LumpSumDate, PremiumDate, PrimeBirthDate, LumpSums, Prescribed}, {}, {}, {{LumpSumDate}}},
      {kLumpSumLatestDate, &R::LumpSumLatestDate, {LumpSumDate, PrimeBirthDate, LumpSums, Prescribed}, {}, {}, {{LumpSumDate}}},
      {kCommissionRateLimit, &R::CommissionRateLimit, {VariablePortion}, {}, {CommissionRate1, CommissionRate2, CommissionRate3, CommissionRate4, CommissionRate5, TrailerCommission, TrailerOverride}, {{CommissionRate1, CommissionRate2, CommissionRate3, CommissionRate4, CommissionRate5, TrailerCommission, TrailerOverride}}},
      {kCommissionStepLimit, &R::CommissionStepLimit, {}, {}, {CommissionStep1, CommissionStep2, CommissionStep3, CommissionStep4}, {{CommissionStep1, CommissionStep2, CommissionStep3, CommissionStep4}}},
      {kOverrideStepLimit, &R::OverrideStepLimit, {}, {}, {OverrideStep1, OverrideStep2}, {{OverrideStep1, OverrideStep2}}},
      {kInterestRateLimit, &R::InterestRateLimit, {}, {{InterestRate1, InterestTableNumber}, {LtcRate, LtcTableNumber}, {InterestRate2}, {InterestRate3}, {InterestRate4}, {LcrInterestRate}, {HeadOfficeRate}}, {}, {{InterestRate1, InterestRate2, InterestRate3, InterestRate4, LcrInterestRate, HeadOfficeRate, LtcRate, LtcTableNumber}}},
      {kShortTermAndCpiRateLimit, &R::ShortTermAndCpiRateLimit, {InterestTableNumber, InterestRate1, LtcRate, LtcTableNumber}, {{TermRate1}, {TermRate2}, {TermRate3}, {TermRate4}, {TermRate5}, {TermRate6}, {TermRate7}, {TermRate8}, {TermRate9}, {TermRate10}, {TermRate11}, {TermRate12}, {TermRate13}, {TermRate14}, {TermRate15}, {TermRate16}, {TermRate17}, {TermRate18}, {TermRate19}, {TermRate20}, {TermRate21}, {TermRate22}, {TermRate23}, {TermRate24}, {TermRate25}, {TermRate26}, {TermRate27}, {TermRate28}, {TermRate29}, {TermRate30}, {PartialCpiRate1}, {PartialCpiRate2}, {PartialCpiRate3}, {PartialCpiRate4}, {PartialCpiRate5}, {PartialCpiRate6}, {PartialCpiRate7}, {PartialCpiRate8}, {PartialCpiRate9}, {PartialCpiRate10}, {PartialCpiRateOver10}, {FullCpiRate1}, {FullCpiRate2}, {FullCpiRate3}, {FullCpiRate4}, {FullCpiRate5}, {FullCpiRate6}, {FullCpiRate7}, {FullCpiRate8}, {FullCpiRate9}, {FullCpiRate10}, {FullCpiRateOver10}}, {}, {{TermRate1, TermRate2, TermRate3, TermRate4, TermRate5, TermRate6, TermRate7, TermRate8, TermRate9, TermRate10, TermRate11, TermRate12, TermRate13, TermRate14, TermRate15, TermRate16, TermRate17, TermRate18, TermRate19, TermRate20, TermRate21, TermRate22, TermRate23, TermRate24, TermRate25, TermRate26, TermRate27, TermRate28, TermRate29, TermRate30}, {PartialCpiRate1, PartialCpiRate2, PartialCpiRate3, PartialCpiRate4, PartialCpiRate5, PartialCpiRate6, PartialCpiRate7, PartialCpiRate8, PartialCpiRate9, PartialCpiRate10, PartialCpiRateOver10}, {FullCpiRate1, FullCpiRate2, FullCpiRate3, FullCpiRate4, FullCpiRate5, FullCpiRate6, FullCpiRate7, FullCpiRate8, FullCpiRate9, FullCpiRate10, FullCpiRateOver10}}},
      {kInterestStepRange, &R::InterestStepRange, {}, {}, {InterestStep1, InterestStep2, InterestStep3, LtcStep}, {{InterestStep1, InterestStep2, InterestStep3, LtcStep}}},
      {kAgeRateUpRange, &R::AgeRateUpRange, {}, {}, {PrimeRateUp, PrimeRateUpDefault, JointRateUp}, {{PrimeRateUp, PrimeRateUpDefault, JointRateUp}}},
      {kDeathBenefitRateLimit, &R::DeathBenefitRateLimit, {DeathBenefitRate}, {}, {}, {{DeathBenefitRate}}},
      {kIntegrationAmountMinimum, &R::IntegrationAmountMinimum, {IntegrationType, AnnuityType, Prescribed}, {}, {CqppAmt, OasAmt, OtherAmt}, {{CqppAmt, OasAmt, OtherAmt}}},
      {kFirstIncreaseDateRequired, &R::FirstIncreaseDateRequired, {FirstIncreaseDate, NewInc, Prescribed, LumpSumsOnly, AnnuityAmtKind}, {}, {}, {{FirstIncreaseDate, NewInc}}},
      {kFirstIncreaseDateRange, &R::FirstIncreaseDateRange, {FirstIncreaseDate, AnnuityCommDate, PrimeBirthDate, NewInc, Prescribed, AnnuityAmtKind}, {}, {}, {{FirstIncreaseDate, NewInc}}},
      {kEarliestCommencementDate, &R::EarliestCommencementDate, {PremiumDate, AnnuityCommDate}, {}, {}, {{AnnuityCommDate}}},
      {kJointInfoForJointOptions, &R::JointInfoForJointOptions, {Joint}, {{AnnuityType}, {GuarKind1, GuarAge1, Guarantee1}, {GuarKind2, GuarAge2, Guarantee2}, {GuarKind3, GuarAge3, Guarantee3}, {GuarKind4, GuarAge4, Guarantee4}}, {}, {{Joint, AnnuityType, GuarKind1, GuarKind2, GuarKind3, GuarKind4}}},
      {kJointInfoForJointLife, &R::JointInfoForJointLife, {Joint, AnnuityType}, {}, {}, {{Joint, AnnuityType}}},
      {kReportableGainLimit, &R::ReportableGainLimit, {ReportableGain, MultiplePremiums, AnnuityAmtKind}, {}, {}, {{ReportableGain}}},
      {kOasAgeRange, &R::OasAgeRange, {AnnuityCommDate, PrimeBirthDate, IntegrationType, AnnuityType, Prescribed, OasAge, IntegrationAge}, {}, {}, {{OasAge, IntegrationAge}}},
      {kCqppAgeRange, &R::CqppAgeRange, {AnnuityCommDate, PrimeBirthDate, IntegrationType, AnnuityType, Prescribed, CqppAge, IntegrationAge}, {}, {}, {{CqppAge, IntegrationAge}}},
      {kOtherIntegrationAgeRange, &R::OtherIntegrationAgeRange, {AnnuityCommDate, PrimeBirthDate, IntegrationType, AnnuityType, Prescribed, OtherAge, IntegrationAge}, {}, {}, {{OtherAge, IntegrationAge}}},
      {kIntegrationAgeLimit, &R::IntegrationAgeLimit, {AnnuityCommDate, PrimeBirthDate, IntegrationType, AnnuityType, Prescribed, IntegrationAge}, {}, {CqppAge, OasAge, OtherAge}, {{CqppAge, OasAge, OtherAge, IntegrationAge, IntegrationType}}},
      {kBridgeDateOnPaymentDate, &R::BridgeDateOnPaymentDate, {BridgeStartDate, Frequency, AnnuityCommDate, PremiumDate, AnnuityType, Prescribed}, {}, {}, {{BridgeStartDate}}},
      {kBridgeTimeAvailable, &R::BridgeTimeAvailable, {BridgeStartDate, BridgeAmt, Frequency, AnnuityCommDate, PremiumDate, AnnuityType, Prescribed}, {}, {}, {{BridgeStartDate}}},
      {kMonthsForFrequency, &R::MonthsForFrequency, {Frequency, LumpSumsOnly}, {{GuarPeriodMonths1, GuarInUse1, Guarantee1}, {GuarPeriodMonths2, GuarInUse2, Guarantee2}, {GuarPeriodMonths3, GuarInUse3, Guarantee3}, {GuarPeriodMonths4, GuarInUse4, Guarantee4}, {TermAnnuityTermMonths, AnnuityType, TermAnnuityTermYearsAge}}, {}, {{GuarPeriodMonths1, GuarPeriodMonths2, GuarPeriodMonths3, GuarPeriodMonths4, TermAnnuityTermMonths, Frequency}}},
      {kSameSexPensionNotice, &R::SameSexPensionNotice, {PrimeSex, JointSex, Source}, {{JointMButton, PrimeMButton}, {JointFemale, PrimeFemale}}, {}, {{JointFemale, JointMButton}}},
      {kTermRange, &R::TermRange, {AnnuityType, Frequency, AnnuityCommDate, TermAnnuityTermYears, TermAnnuityTermMonths, TermGivenYearsMonths, TermGivenAge, PrimeBirthDate, JointBirthDate, PrimeImpairment, JointImpairment, SpouseBirthDate}, {}, {}, {{TermAnnuityTermYears, TermAnnuityTermMonths}}},
      {kTermEndAgeRange, &R::TermEndAgeRange, {AnnuityType, Frequency, AnnuityCommDate, TermAnnuityTermYearsAge, TermGivenYearsMonths, TermGivenAge, PrimeBirthDate, JointBirthDate, PrimeImpairment, JointImpairment, SpouseBirthDate}, {}, {}, {{TermAnnuityTermYearsAge}}},
      {kTemporaryAnnuityAvailable, &R::TemporaryAnnuityAvailable, {AnnuityType, AnnuityCommDate, Frequency, PrimeBirthDate, Joint, JointBirthDate, PrimeImpairment, JointImpairment}, {}, {}, {{AnnuityType}}},
      {kGuaranteeShorterThanTerm, &R::GuaranteeShorterThanTerm, {AnnuityType, AnnuityCommDate, Frequency, PrimeBirthDate, Joint, JointBirthDate, TermAnnuityTermYears, TermAnnuityTermMonths, TermAnnuityTermYearsAge, TermGivenYearsMonths, TermGivenAge}, {{GuarPeriodYears1, GuarPeriodMonths1, GuarInUse1, GuarAge1, GuarKind1, Guarantee1}, {GuarPeriodYears2, GuarPeriodMonths2, GuarInUse2, GuarAge2, GuarKind2, Guarantee2}, {GuarPeriodYears3, GuarPeriodMonths3, GuarInUse3, GuarAge3, GuarKind3, Guarantee3}, {GuarPeriodYears4, GuarPeriodMonths4, GuarInUse4, GuarAge4, GuarKind4, Guarantee4}}, {}, {{GuarPeriodYears1, GuarPeriodMonths1, GuarPeriodYears2, GuarPeriodMonths2, GuarPeriodYears3, GuarPeriodMonths3, GuarPeriodYears4, GuarPeriodMonths4, Guarantee1, Guarantee2, Guarantee3, Guarantee4}}},
      {kLcrNeedsGuarantee, &R::LcrNeedsGuarantee, {AnnuityCommDate, PrimeBirthDate, LifeCashRefund, Source}, {}, {}, {{PrimeBirthDate, LifeCashRefund, Source}}},
      {kInstallmentRefundUnisex, &R::InstallmentRefundUnisex, {Source, UnisexPortionAmt, MultiplePremiums, PremiumAmt, PremiumAmtType, InstallmentRefund, AnnuityType, Province, AnnuityUnisexPortion, AnnuityAmtKind}, {}, {}, {{InstallmentRefund}}},
      {kNoGuaranteeWithFullReduction, &R::NoGuaranteeWithFullReduction, {AnnuityType, Joint, AnnuityAmt, NewRed, ReductionAsAmount, ReductionAsPercent, ReductionPct, ReductionAmt, AnnuityAmtKind, PremiumAmtType}, {{GuarPeriodYears1, GuarPeriodMonths1, GuarInUse1, GuarAge1, GuarKind1, Guarantee1}, {GuarPeriodYears2, GuarPeriodMonths2, GuarInUse2, GuarAge2, GuarKind2, Guarantee2}, {GuarPeriodYears3, GuarPeriodMonths3, GuarInUse3, GuarAge3, GuarKind3, Guarantee3}, {GuarPeriodYears4, GuarPeriodMonths4, GuarInUse4, GuarAge4, GuarKind4, Guarantee4}}, {}, {{GuarPeriodYears1, GuarPeriodMonths1, GuarPeriodYears2, GuarPeriodMonths2, GuarPeriodYears3, GuarPeriodMonths3, GuarPeriodYears4, GuarPeriodMonths4, Guarantee1, Guarantee2, Guarantee3, Guarantee4}}},
      {kNetSingleGuarantee, &R::NetSingleGuarantee, {GuarInUse1, GuarInUse2, GuarInUse3, GuarInUse4, Guarantee1, Guarantee2, Guarantee3, Guarantee4, Net, Prescribed, AnnuityAmtKind, PremiumAmtType, AnnuityCommDate, PremiumDate}, {}, {}, {{GuarInUse1, GuarInUse2, GuarInUse3, GuarInUse4, Guarantee1, Guarantee2, Guarantee3, Guarantee4, Net}}},
      {kVariablePortionRange, &R::VariablePortionRange, {VariablePortion, Source, Province, AnnuityType}, {}, {}, {{VariablePortion}}},
      {kAirChoices, &R::AirChoices, {Air, VariablePortion, Source, Province, AnnuityType}, {}, {}, {{Air}}},
      {kVariablePortionMinimum, &R::VariablePortionMinimum, {PremiumAmt, PremiumAmtType, AnnuityAmtKind, VariablePortion, Source, Province, AnnuityType, MultiplePremiums, AnnuityCommDate, PremiumDate}, {}, {}, {{VariablePortion}}},
      {kAirRange, &R::AirRange, {}, {}, {Air}, {{Air}}},
      {kVariableWithMultiplePremiums, &R::VariableWithMultiplePremiums, {VariablePortion, MultiplePremiums}, {}, {}, {{MultiplePremiums}}},
      {kVariableCommencementAfterPremium, &R::VariableCommencementAfterPremium, {VariablePortion, PremiumDate, AnnuityCommDate, MultiplePremiums}, {}, {}, {{PremiumDate}}},
      {kReductionOptionAvailable, &R::ReductionOptionAvailable, {Source, Province, NewRed, AnnuityType}, {}, {}, {{NewRed}}},
      {kLastGuaranteedPaymentDate, &R::LastGuaranteedPaymentDate, {AnnuityType, Frequency, AnnuityCommDate, PremiumDate, Joint, PrimeBirthDate, JointBirthDate, SpouseBirthDate, ChildInheritance}, {{GuarPeriodYears1, GuarPeriodMonths1, GuarInUse1, GuarAge1, Guarantee1, GuarKind1}, {GuarPeriodYears2, GuarPeriodMonths2, GuarInUse2, GuarAge2, Guarantee2, GuarKind2}, {GuarPeriodYears3, GuarPeriodMonths3, GuarInUse3, GuarAge3, Guarantee3, GuarKind3}, {GuarPeriodYears4, GuarPeriodMonths4, GuarInUse4, GuarAge4, Guarantee4, GuarKind4}}, {}, {{AnnuityType, GuarInUse1, GuarInUse2, GuarInUse3, GuarInUse4, Guarantee1, Guarantee2, Guarantee3, Guarantee4, GuarPeriodYears1, GuarPeriodMonths1}}},
      {kVeloraAvailable, &R::VeloraAvailable, {VariableAnnuityProfile, Source, Province}, {}, {}, {{VariableAnnuityProfile}}},
      {kLumpSumAfterOneYear, &R::LumpSumAfterOneYear, {PremiumDate, LumpSumDate, LumpSums}, {}, {}, {{LumpSumDate}}},
      {kJointSameSex, &R::JointSameSex, {PrimeSex, JointSex, Province, Source, AnnuityType, Joint, PrimeEditWatch, JointEditWatch}, {{JointMButton, PrimeMButton}, {JointFemale, PrimeFemale}}, {}, {{JointFemale, JointMButton}}},
      {kDoubleGuaranteeNeedsPeriod, &R::DoubleGuaranteeNeedsPeriod, {ConcurrentGuarantees, GuarPeriodYears1, GuarPeriodMonths1, AnnuityType}, {}, {}, {{ConcurrentGuarantees, GuarPeriodYears1, GuarPeriodMonths1}}},
      {kChildInheritanceCommencement, &R::ChildInheritanceCommencement, {ChildInheritance, AnnuityCommDate, PremiumDate, AnnuityType, MultiplePremiums}, {}, {}, {{AnnuityCommDate, PremiumDate, ChildInheritance}}},
      {kReportableGainNotApplicable, &R::ReportableGainNotApplicable, {ReportableGain}, {}, {}, {{ReportableGain}}},
      {kVariablePortionRequired, &R::VariablePortionRequired, {VariableAnnuityProfile, VariablePortion, VariableAmt, VariableAmtType}, {}, {}, {{VariablePortion, VariableAmt}}},
      {kGroupPlanSource, &R::GroupPlanSource, {Source, Plan}, {}, {}, {{Source, Plan}}},
      {kHeadOfficeIncreaseType, &R::HeadOfficeIncreaseType, {NewInc}, {}, {}, {{NewInc}}},
      {kRbgPremiumDate, &R::RbgPremiumDate, {Rbg, PremiumDate}, {}, {}, {{Rbg, PremiumDate}}},
  };
  // Rules are added in the order of the rows, and the loop that corrects the lives rules later
  // visits what was added here.
  for (const Registration& r : rows) {
    // The rule has to exist before its lists are registered, because the lists are attached by id.
    AddRule(r.id, r.function);
    Ids shown;
    // UnisexPortionLimit shows its result in two lists of one field each; joined, they become
    // UnisexPortionAmt followed by AnnuityUnisexPortion.
    for (const Ids& list : r.shown) shown.insert(shown.end(), list.begin(), list.end());
    // Hands over the four lists that EvaluateRule, IsRuleInUse and BuildFieldContainer later read
    // from the rule as m_Fields, m_Groups, m_Singles and m_Shown.
    RegisterLists(r.id, r.watched, r.groups, r.singles, shown);
  }
}
