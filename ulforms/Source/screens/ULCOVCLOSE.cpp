// The advanced coverage page's closing check (the large-amount warning, the header group, the section being
// edited, the participants); its layout by section and its lists' choices are GULCoverageAvailability's over the
// page's fields.
#include "DDialogContext.h"
#include "GULCoverage.h"
#include "GULCoverageAvailability.h"
#include "ULCoverageFields.h"
#include "GULValidator.h"
#include "ULDOCUM.h"
#include "owl/win/winuser.h"
#include "ulsym.h"

DRec* ULCoverageExFields::Participant() const { return m_ex.m_pIndiv; }

GULValidator* ULCoverageExFields::Validator() const { return dynamic_cast<GULValidator*>(m_ex.GetValidator()); }

// The page's own contexts come here: they are its dialog contexts.
int ULCoverageExFields::ValidatorAvailability(DContext& field) {
  return m_ex.DDialog::AvailabilityTest(static_cast<DDialogContext&>(field));
}

int GULCoverageDialogEx::AvailabilityTest(DDialogContext& context) {
  GULDocument* doc = GetULDocument();
  if (!doc) return DDialog::AvailabilityTest(context);
  ULCoverageExFields fields(*this, *doc);
  return GULCoverageAvailability(fields).Answer(context);
}

bool GULCoverageDialogEx::IsTypecodeValid(DDialogContext& context, int code) {
  GULDocument* doc = GetULDocument();
  if (!doc) return DDialog::IsTypecodeValid(context, code);
  ULCoverageExFields fields(*this, *doc);
  const std::optional<bool> valid = GULCoverageAvailability(fields).TypecodeValid(context, code);
  return valid ? *valid : DDialog::IsTypecodeValid(context, code);
}

bool GULCoverageDialogEx::LargeAmountAtRisk() {
  GULDocument* doc = GetULDocument();
  if (!doc) return false;
  ULCoverageFields fields(*this, *doc);
  return GULCoverageEditor(fields).LargeAmountAtRisk();
}

bool GULCoverageDialogEx::CanClose() {
  if (m_bCloseAccepted) return true;
  if (LargeAmountAtRisk()) ::MessageBoxExA(nullptr, Text(6515).c_str(), Text(1250).c_str(), MB_OK, 0);
  if (!ValidateSection(65535)) return false;
  const int section = PeekInt(ulsym::CoverageSection);
  if (section != 7 && section != 8 && !saveCoverageInfo(section)) return false;
  if (GULDocument* doc = GetULDocument()) {
    ULCoverageFields fields(*this, *doc);
    if (const GULCoverageEditor::Refusal refusal = GULCoverageEditor(fields).CloseRefusal(); refusal && HWindow) {
      Say(refusal.text, refusal.caption);
      return false;
    }
  }
  m_bCloseAccepted = GULCoverageDialog::CanClose();
  return m_bCloseAccepted;
}
