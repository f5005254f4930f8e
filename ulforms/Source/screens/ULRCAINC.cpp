// The income editor of an RCA proposal: the income is paid from the start the
// user chooses to the end of the RCA, so the end, the tax basis, the solve and the index are fixed.
#include "DControls.h"
#include "GULProposalDialog.h"

DEFINE_RESPONSE_TABLE1(GULRCAIncomeDialog, GULIncomeDialog)
END_RESPONSE_TABLE;

GULRCAIncomeDialog::GULRCAIncomeDialog(GULView* view, const char* resourceName) : GULIncomeDialog(view, resourceName) {
  PokeInt(4478, 2);
}

TWindow* GULRCAIncomeDialog::MakeControl(DDialogContext& context) { return GULIncomeDialog::MakeControl(context); }

void GULRCAIncomeDialog::SetupControl(DDialogContext& context) { GULIncomeDialog::SetupControl(context); }
void GULRCAIncomeDialog::ControlChange(DDialogContext& context) { GULIncomeDialog::ControlChange(context); }
bool GULRCAIncomeDialog::BnClicked(DDialogContext& context) { return GULIncomeDialog::BnClicked(context); }

int GULRCAIncomeDialog::RCAAvailability(int symbol, bool startByDuration, bool startByAge) {
  switch (symbol) {
    case 4033: case 4036: case 4038: case 4104: case 4358: case 4359: case 4382: case 4383: case 4534: return 1;
    case 4034: case 4102: case 4533: return 0;
    case 4380: return startByDuration ? 2 : 0;
    case 4381: return startByAge ? 2 : 0;
    default: return -1;
  }
}

int GULRCAIncomeDialog::AvailabilityTest(DDialogContext& context) {
  const int fixed = RCAAvailability(context.GetId(), PeekInt(4102) != 0, PeekInt(4034) != 0);
  return fixed >= 0 ? fixed : GULIncomeDialog::AvailabilityTest(context);
}
