// The universal-life product line in the desktop's table.
#include "GULView.h"
#include "ProductTypes.h"
#include "ULDOCUM.h"
#include "owl/framewin.h"

namespace {

GDocument* MakeULDocument(GSession* session) { return new GULDocument(nullptr, session); }

// The view takes its parent from the session (the desktop's main frame), so it is an MDI child of the
// frame's client; a document of another line gets no view.
DReportFrame* MakeULView(TFrameWindow&, GDocument& document, int viewNumber, bool newProposal) {
  return ULMakeView(dynamic_cast<GULDocument*>(&document), viewNumber, newProposal, 0);
}

}  // namespace

void RegisterUniversalLifeLine() {
  GProductLineEntry entry;
  entry.documentTemplate = &UniversalLifeTemplate();
  entry.makeDocument = MakeULDocument;
  entry.makeView = MakeULView;
  RegisterProductLine(GProductLine::UniversalLife, entry);
}
