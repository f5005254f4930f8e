// The sheet's "Reports Selection" page: the defaults of its choices, the client choices of an RCA proposal,
// the print list shown with its choice, the ages of the summary years and the column-set button.
#include "DControls.h"
#include "DSymTable.h"
#include "Dates.h"
#include "GULProposalDialog.h"
#include "ULDOCUM.h"
#include "sharedforms/GSession.h"
#include "sharedforms/GSessionInfo.h"
#include "sharedforms/GView.h"
#include "ulsym.h"

namespace {
enum {
  symClientForm = ulsym::ClientVuvedezavidu, symPrintList = ulsym::PrintChoice, symPrintLabel = ulsym::PrintListLabel, symSignatures = ulsym::NewProposal, symSignatureBar = ulsym::SignaturePagesScrollBar,
  symColumns = ulsym::Customized, symPreferences = ulsym::SaveAsProducerPreferences, symProductType = ulsym::ProductType
};
}  // namespace

DEFINE_RESPONSE_TABLE1(GULReportSelDialog, GRepSelDialog)
END_RESPONSE_TABLE;

GULReportSelDialog::GULReportSelDialog(TFrameWindow* frame, GView* view, const char* resourceName, bool modal)
    : GRepSelDialog(frame, view, resourceName, modal), m_pReportView(view) {
  // With a universal-life view the page uses the view's validator in place of its own. An owned
  // one is deleted before the pointer is replaced, and the flag is cleared so that the view's
  // validator is not taken for the page's property. The view must outlive the page.
  if (auto* ul = dynamic_cast<GULView*>(view)) {
    if (ownsValidator) delete validator;
    ownsValidator = false;
    validator = &ul->GetULValidator();
  }
}

// Calls DDialog directly, so any window set-up that GRepSelDialog adds does not run here; refresh
// follows once the window is set up.
void GULReportSelDialog::SetupWindow() {
  DDialog::SetupWindow();
  refresh();
}

TWindow* GULReportSelDialog::MakeControl(DDialogContext& context) {
  if (!context.Valid()) return nullptr;
  if (TWindow* made = GULBaseDialog::MakeTemplateControl(context)) return made;
  return GRepSelDialog::MakeControl(context);
}

void GULReportSelDialog::SetupControl(DDialogContext& context) {
  switch (context.GetId()) {
    case symClientForm: {
      const int v = PeekInt(symClientForm);
      // A stored value outside the permitted choices falls back to 1. The print list below does
      // the same with 1, 5 and 10: a stored 7 becomes 1, while a stored 5 stays.
      if (v != 1 && v != 2 && v != 3) PokeInt(symClientForm, 1);
      break;
    }
    case symPrintList: {
      const int v = PeekInt(symPrintList);
      if (v != 1 && v != 5 && v != 10) PokeInt(symPrintList, 1);
      break;
    }
    case symSignatures: PokeInt(symSignatures, 1); break;
    case symSignatureBar: context.SetPattern(327681); break;
    case symPreferences: break;
    default: GRepSelDialog::SetupControl(context); break;
  }
}

// Product type 15 refuses choices 1 and 2; other product types accept any choice. IsTypecodeValid
// applies this to the client form alone and leaves other lists to the base.
bool GULReportSelDialog::ClientChoiceOffered(int productType, int choice) {
  return productType != 15 || (choice != 1 && choice != 2);
}

bool GULReportSelDialog::IsTypecodeValid(DDialogContext& context, int code) {
  if (context.GetId() == symClientForm) return ClientChoiceOffered(PeekInt(symProductType), code);
  return GRepSelDialog::IsTypecodeValid(context, code);
}

int GULReportSelDialog::AvailabilityTest(DDialogContext& context) {
  switch (context.GetId()) {
    case symPreferences: return 2;
    // The print list and its label share one answer, so they change together when the client form
    // moves to or from 1.
    case symPrintList: case symPrintLabel: return PeekInt(symClientForm) == 1 ? 2 : 0;
    default: return GRepSelDialog::AvailabilityTest(context);
  }
}

void GULReportSelDialog::ControlChange(DDialogContext& context) {
  const int id = context.GetId();
  if (id == ulsym::SummaryYear1 || id == ulsym::SummaryYear2 || id == ulsym::SummaryYear3) {
    auto* doc = dynamic_cast<GULDocument*>(document);
    // Without a document or a birth date the age stays 0, and the age field then simply repeats
    // the year.
    const LONG birth = doc ? static_cast<LONG>(doc->GetJulianFieldFromBase(ulsym::BirthDate)) : 0;
    const int age = birth > 0 ? CalcAgeNearestBirthday(birth, static_cast<LONG>(PeekJulian(ulsym::EffectiveDate))) : 0;
    const int year = PeekInt(id);
    // Relies on each age symbol lying exactly 3 below its year symbol, so renumbering either group
    // breaks this. At age 45, year 10 gives 55; year 0 means no year chosen and gives 0 rather
    // than the current age.
    PokeInt(id - 3, year == 0 ? 0 : year + age);
    return;
  }
  GRepSelDialog::ControlChange(context);
}

bool GULReportSelDialog::BnClicked(DDialogContext& context) {
  if (context.GetId() != symColumns) return false;
  GSession* session = m_pReportView ? m_pReportView->GetSession() : nullptr;
  GSessionInfo* info = session ? session->GetSessionInfo() : nullptr;
  TFrameWindow* main = info ? dynamic_cast<TFrameWindow*>(info->m_pMainWindow) : nullptr;
  // The column dialog gets the main window as its parent, not this page, so the page is disabled
  // by hand while it runs and must be enabled again afterwards. Other buttons return false above
  // without reaching the base class.
  EnableWindow(false);
  GColSelDialog columns(main, m_pReportView, "DLG_ReportColumn", 1);
  columns.Execute();
  EnableWindow(true);
  return true;
}
