// The life line's simple pages: the head-office tab and the higher-amount dialogs over the document's fields,
// and the report selection tab with its defaults, the ages of the summary years and the column-set dialog.
#include "DControls.h"
#include "DDialogContext.h"
#include "GLFView.h"
#include "LFDOCUM.h"
#include "lfsym.h"
#include "DRecSet.h"
#include "sharedforms/GEngineAdaptor.h"
#include "sharedforms/GSession.h"
#include "sharedforms/GSessionInfo.h"

using namespace lfsym;

namespace {

// A figure of the last calculation: its first result row, else the document's value.
double ResultFigure(DDocument* document, int id) {
  auto* doc = dynamic_cast<GLFDocument*>(document);
  GEngineAdaptor* adaptor = doc ? doc->GetEngineAdaptor() : nullptr;
  DRecSet* results = adaptor ? adaptor->GetResultSet() : nullptr;
  if (results && results->Rewind() && results->Skip(1)) return results->PeekDouble(id);
  return document ? document->PeekDouble(id) : 0.0;
}

}  // namespace

// ---- the head-office tab and the higher-amount dialogs

GLFProposalDialog::GLFProposalDialog(GLFView* view, const char* resourceName)
    : GCommonProposalDialog(view, resourceName, 0), m_pLFView(view) {}

TWindow* GLFProposalDialog::MakeControl(DDialogContext& context) {
  if (!context.Valid()) return nullptr;
  if (TWindow* made = GProposalDialog::MakeTemplateControl(context)) return made;
  return GCommonProposalDialog::MakeControl(context);
}

void GLFProposalDialog::SetupControl(DDialogContext& context) {
  GCommonProposalDialog::SetupControl(context);
  switch (context.GetId()) {
    // The amount asked starts at the figure the request is about.
    case PremiumAsked:
      context.SetPattern(0xA0003);
      if (document)
        PokeDouble(PremiumAsked, ResultFigure(document, document->PeekInt(SumInsuredAsked) == 1 ? BasicSumInsuredCalculated
                                                                                                : PremiumCalculated));
      break;
    case ProposalField18610: case FirstYearCommissionRate: case HeadOfficeFactor: case CostOfInsuranceMultiplier:
      context.SetPattern(0x50002);
      break;
    default: break;
  }
}

void GLFProposalDialog::CopyHeadOffice() {
  if (!document || document->PeekInt(DividendsShown) != 1) return;
  document->PokeDouble(ProposalField17142, document->PeekDouble(ProposalField16174));
  document->PokeDouble(ProposalField17143, document->PeekDouble(ProposalField16175));
  document->PokeDouble(ProposalField17144, document->PeekDouble(ProposalField16176));
}

void GLFProposalDialog::ControlChange(DDialogContext& context) {
  CopyHeadOffice();
  GCommonProposalDialog::ControlChange(context);
}

// ---- the report selection tab

GLFReportSelDialog::GLFReportSelDialog(TFrameWindow* frame, GView* view, const char* resourceName, bool modal)
    : GRepSelDialog(frame, view, resourceName, modal), m_pReportView(view) {}

namespace {
// The report language's buttons and their frame: the ziruruvition prints in the session's language, so the
// proposal offers no choice of its own.
constexpr int kReportLanguageControls[] = {1183, 1184, 1185};
}  // namespace

void GLFReportSelDialog::SetupWindow() {
  DDialog::SetupWindow();
  for (int id : kReportLanguageControls)
    if (HWND control = ::GetDlgItem(HWindow, id)) ::ShowWindow(control, SW_HIDE);
  refresh();
}

TWindow* GLFReportSelDialog::MakeControl(DDialogContext& context) {
  if (!context.Valid()) return nullptr;
  if (TWindow* made = GProposalDialog::MakeTemplateControl(context)) return made;
  // The client-ziruruvition and print choices are integers of the proposal with code lists: drop-down lists.
  if (context.GetId() == ClientForm || context.GetId() == PrintChoice) return new DTypecodeComboBox(context);
  return GRepSelDialog::MakeControl(context);
}

void GLFReportSelDialog::SetupControl(DDialogContext& context) {
  switch (context.GetId()) {
    case ClientForm: {
      const int v = PeekInt(ClientForm);
      if (v != 1 && v != 2 && v != 3) PokeInt(ClientForm, 1);
      break;
    }
    case PrintChoice: {
      const int v = PeekInt(PrintChoice);
      if (v != 1 && v != 5 && v != 10) PokeInt(PrintChoice, 1);
      break;
    }
    case SaveAsProducerPreferences: break;
    default: GRepSelDialog::SetupControl(context); break;
  }
}

int GLFReportSelDialog::AvailabilityTest(DDialogContext& context) {
  if (context.GetId() == SaveAsProducerPreferences) return 2;
  return GRepSelDialog::AvailabilityTest(context);
}

int GLFReportSelDialog::SummaryAge(int year) {
  auto* doc = dynamic_cast<GLFDocument*>(document);
  return year == 0 || !doc ? 0 : year + doc->GetAgeBaseInsured();
}

void GLFReportSelDialog::ControlChange(DDialogContext& context) {
  const int id = context.GetId();
  if (id == SummaryYear1 || id == SummaryYear2 || id == SummaryYear3) {
    PokeInt(id - (SummaryYear1 - SummaryAge1), SummaryAge(PeekInt(id)));
    return;
  }
  GRepSelDialog::ControlChange(context);
}

bool GLFReportSelDialog::BnClicked(DDialogContext& context) {
  if (context.GetId() != CustomizedColumns) return false;
  GSession* session = m_pReportView ? m_pReportView->GetSession() : nullptr;
  GSessionInfo* info = session ? session->GetSessionInfo() : nullptr;
  TFrameWindow* main = info ? dynamic_cast<TFrameWindow*>(info->m_pMainWindow) : nullptr;
  EnableWindow(false);
  {
    GColSelDialog columns(main, m_pReportView, "DLG_ReportColumn", 1);
    columns.Execute();
  }
  EnableWindow(true);
  return true;
}
