// The rule functions' holder: the document's values and the messages of the rules.
#include "GANRuleFcts.h"

#include "ANDOCUM.h"
#include "GANRec.h"
#include "ANRuleHelpers.h"
#include "Dates.h"
#include "GANRuleSet.h"
#include "allsym.h"
#include "TJulian.h"
#include "ansym.h"

// The same document goes to the base class and to m_pAN, through which the rules reach what is
// specific to a GANDocument, such as GetAN and CalcMinTerm.
GANRuleFcts::GANRuleFcts(GANDocument* document) : GRuleFcts(document), m_pAN(document) {}

GANRuleFcts::~GANRuleFcts() = default;

// Decides where a value is read from while a life is being checked. A null result means that the
// read goes to the usual place in the base class.
const DDataManager* GANRuleFcts::PersonSource(int id) const {
  // The flag is raised by GANRule::Evaluate around rules of the lives table, so the other rules
  // read the document directly.
  if (!m_bLifeContext || !m_pAN || !m_pAN->GetAN()) return nullptr;
  if (!GANRec::IsLifePersonField(id)) return nullptr;
  GANRec* proposal = m_pAN->GetAN();
  // Only product 11 has lives with persons of their own; for other products the persons' fields
  // are read in the usual way.
  if (proposal->DRec::PeekInt(allsym::ProductType) != 11) return nullptr;
  const DRec* life = proposal->GetTmpLife();
  // The prime birth date decides for the whole life. Without it all person fields come from the
  // proposal, even a joint birth date the life may hold, so the persons of two records are not
  // mixed.
  if (life->PeekJulian(ansym::PrimeBirthDate) == TJulian::NoDate) return proposal;
  return life;
}

// Rules read through this override, so the same rule code checks the proposal or the current life
// without knowing which.
int GANRuleFcts::PeekInt(int id) const {
  const DDataManager* source = PersonSource(id);
  return source ? source->PeekInt(id) : DDataManager::PeekInt(id);
}

TJulian GANRuleFcts::PeekJulian(int id) const {
  // The same choice of source as in PeekInt, so a person's dates and codes come from one record.
  const DDataManager* source = PersonSource(id);
  return source ? source->PeekJulian(id) : DDataManager::PeekJulian(id);
}

// Without a document the text is empty, and the rule still returns its status.
std::string GANRuleFcts::MessageText(int id) const { return m_pAN ? m_pAN->ControlText(id) : std::string(); }

bool GANRuleFcts::IsHeadOffice() const { return m_pAN && m_pAN->IsHeadOffice(); }

// Looks up the rule's text by id and fills in the arguments by position, so their order has to
// match the text.
std::string GANRuleFcts::Format(int id, const std::vector<pln::MessageArg>& args) const {
  std::string out;
  pln::FormatRuleMessage(MessageText(id), args, out);
  return out;
}

// Sets the argument order shared by the dated messages: month, day, year, then the extras. 31
// December 2021 with the extra 71 gives 12, 31, 2021, 71.
std::vector<pln::MessageArg> GANRuleFcts::Dated(long date, std::initializer_list<pln::MessageArg> then) {
  std::vector<pln::MessageArg> args = {GetMonthNumFromJulian(date), GetDayFromJulian(date), GetYearFromJulian(date)};
  args.insert(args.end(), then.begin(), then.end());
  return args;
}

// Ends a rule with Fail() and adds the contact text for users outside head office. Call it after
// the message is formatted, because formatting replaces the string and would drop the suffix.
EnRuleStatus GANRuleFcts::FailWithContact(std::string& message) const {
  if (!IsHeadOffice()) message += MessageText(kContactSuffixText);
  return Fail();
}

using namespace anrules;

EnRuleStatus GANRuleFcts::PrescribedOwner(std::string& message, Params*) {
  message = MessageText(GANRuleSet::kPrescribedOwner);
  if (!PeekInt(ansym::Prescribed)) return RuleNotApplicable;
  // A prescribed annuity passes only if the policyholder is of kind 1 and both the last and first
  // names equal the annuitant's. One differing name is enough to fail.
  if (PeekInt(ansym::PolicyholderKind) == 1 && PeekString(ansym::OwnerLastName) == PeekString(ansym::PrimeLastName) &&
      PeekString(ansym::OwnerFirstName) == PeekString(ansym::PrimeFirstName))
    return RuleOk;
  return Fail();
}

// Checks one date per evaluation. The field arrives as the first parameter, and the rule is
// registered with five fields, so it runs five times.
EnRuleStatus GANRuleFcts::DateNotInFuture(std::string& message, Params* p) {
  message = MessageText(GANRuleSet::kDateNotInFuture);
  const int field = At(p, 0);
  // A joint birth date left over from an earlier choice is ignored while Joint is off.
  if (field == ansym::JointBirthDate && !PeekInt(ansym::Joint)) return RuleNotApplicable;
  const long date = PeekJulian(field);
  // Today's date passes. A missing date passes too, since asking for one is DateRequired's task.
  return IsDate(date) && date > GetSystemJulian() ? RuleError : RuleOk;
}

EnRuleStatus GANRuleFcts::DateRequired(std::string& message, Params* p) {
  message = MessageText(GANRuleSet::kDateRequired);
  const int field = At(p, 0);
  // The joint birth date is demanded here only for product 11 with Joint set; in other cases its
  // absence is no error of this rule.
  if (field == ansym::JointBirthDate && (!PeekInt(ansym::Joint) || PeekInt(allsym::ProductType) != 11))
    return RuleNotApplicable;
  // The lump sum's date is asked for only when the proposal has lump sums: without them no proposal could close.
  if (field == ansym::LumpSumDate && !PeekInt(ansym::LumpSums) && !PeekInt(ansym::LumpSumsOnly)) return RuleNotApplicable;
  return PeekJulian(field) == TJulian::NoDate ? RuleError : RuleOk;
}

EnRuleStatus GANRuleFcts::NoFebruary29(std::string& message, Params* p) {
  message = MessageText(GANRuleSet::kNoFebruary29);
  const long date = PeekJulian(At(p, 0));
  // A missing date has no day and month to look at, so it passes.
  if (!IsDate(date)) return RuleOk;
  return GetMonthNumFromJulian(date) == 2 && GetDayFromJulian(date) == 29 ? RuleError : RuleOk;
}
