// The income editor of an RCA proposal: the income is paid from the start the
// user chooses to the end of the RCA, so the end, the tax basis, the solve and the index are fixed.
#include "DControls.h"
#include "GULProposalDialog.h"
#include "ulsym.h"

DEFINE_RESPONSE_TABLE1(GULRCAIncomeDialog, GULIncomeDialog)
END_RESPONSE_TABLE;

GULRCAIncomeDialog::GULRCAIncomeDialog(GULView* view, const char* resourceName) : GULIncomeDialog(view, resourceName) {
  PokeInt(ulsym::FurtherIncomeChoice, 2);
}

TWindow* GULRCAIncomeDialog::MakeControl(DDialogContext& context) { return GULIncomeDialog::MakeControl(context); }

void GULRCAIncomeDialog::SetupControl(DDialogContext& context) { GULIncomeDialog::SetupControl(context); }
void GULRCAIncomeDialog::ControlChange(DDialogContext& context) { GULIncomeDialog::ControlChange(context); }
bool GULRCAIncomeDialog::BnClicked(DDialogContext& context) { return GULIncomeDialog::BnClicked(context); }

int GULRCAIncomeDialog::RCAAvailability(int symbol, bool startByDuration, bool startByAge) {
  switch (symbol) {
    case ulsym::IncomeAfterTax: case ulsym::IncomeEndByAge: case ulsym::IncomeBeforeTax: case ulsym::IncomeEndByDuration: case ulsym::SolveForTheIncome: case ulsym::IncomeIndexChosen: case ulsym::IncomeToAge: case ulsym::IncomeToDuration: case ulsym::IncomeToLabel: return 1;
    case ulsym::IncomeStartByAge: case ulsym::IncomeStartByDuration: case ulsym::IncomeFromLabel: return 0;
    case ulsym::IncomeFromAge: return startByDuration ? 2 : 0;
    case ulsym::IncomeFromDuration: return startByAge ? 2 : 0;
    default: return -1;
  }
}

int GULRCAIncomeDialog::AvailabilityTest(DDialogContext& context) {
  const int fixed = RCAAvailability(context.GetId(), PeekInt(ulsym::IncomeStartByDuration) != 0, PeekInt(ulsym::IncomeStartByAge) != 0);
  return fixed >= 0 ? fixed : GULIncomeDialog::AvailabilityTest(context);
}
