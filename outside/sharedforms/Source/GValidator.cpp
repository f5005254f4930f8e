/*
 * Decides how available a control is and reports the errors of the rule set it owns. GValidator
 * takes the stricter of its own check and the read-only minimum, while GControlValidator puts a
 * head-office test before the inherited one.
 */
#include "sharedforms/GValidator.h"

#include <algorithm>

#include "sharedforms/GControlDocument.h"
#include "sharedforms/GDocument.h"
#include "sharedforms/GRuleSet.h"

GValidator::GValidator(GDocument* document, bool readOnly) : m_pDocument(document), m_bReadOnly(readOnly) {}

GValidator::~GValidator() { delete m_pRuleSet; }

void GValidator::SetRuleSet(GRuleSet* rules) {
  // Setting the same rule set again must not delete it. Otherwise the validator takes ownership,
  // and the old set is gone once this returns.
  if (rules == m_pRuleSet) return;
  delete m_pRuleSet;
  m_pRuleSet = rules;
}

int GValidator::AvailabilityCheck(DContext&) { return 0; }

int GValidator::ReadOnlyMinAvailability(DContext&) { return m_bReadOnly ? 1 : 0; }

int GValidator::AvailabilityTest(DContext& context) {
  // The higher value wins, so a read-only validator answers at least 1 even when AvailabilityCheck
  // gives 0.
  return std::max(AvailabilityCheck(context), ReadOnlyMinAvailability(context));
}

int GValidator::ExistingErrors(std::string& text) {
  text = m_pRuleSet ? m_pRuleSet->GetErrorText() : std::string();
  return text.empty() ? 0 : 1;
}

bool GValidator::HasInvalidRules() { return m_pRuleSet && m_pRuleSet->HasInvalidRules(); }

// Settings that only head office changes: the read-only switch, the head-office preview and the rate tables
// of the day.
namespace {
bool HeadOfficeSetting(int id) {
  return id == 1366 || id == 3633 || (id >= 1390 && id <= 1396) || (id >= 1460 && id <= 1466) ||
         (id >= 1877 && id <= 1889);
}
}  // namespace

GControlValidator::GControlValidator(GControlDocument* document, bool headOffice)
    : m_pDocument(document), m_bHeadOffice(headOffice) {}

int GControlValidator::AvailabilityTest(DContext& context) {
  // Outside head office these ids get 2 at once, without asking the base class.
  if (HeadOfficeSetting(context.GetId()) && !m_bHeadOffice) return 2;
  return DValidator::AvailabilityTest(context);
}
