// The life product line in the desktop's table.
#include "DDllLoader.h"
#include "GLFValidator.h"
#include "GLFView.h"
#include "LFDOCUM.h"
#include "ProductTypes.h"
#include "owl/framewin.h"
#include "sharedforms/GSession.h"
#include "sharedforms/GSessionInfo.h"

namespace {

// The line's validator words its messages in the text module of the session's language.
GDocument* MakeLFDocument(GSession* session) {
  GSessionInfo* info = session ? session->GetSessionInfo() : nullptr;
  if (info && info->m_pResourceModule) GLFValidator::SetMessageModule(info->m_pResourceModule->GetHandle());
  return new GLFDocument(nullptr, session);
}

// The view takes its parent from the session (the desktop's main frame): an MDI child of the frame's client. A
// proposal that already has its participants opens on the sheet's first tab; a document of another line gets
// no view.
DReportFrame* MakeLFView(TFrameWindow&, GDocument& document, int viewNumber, bool newProposal) {
  return LFMakeView(dynamic_cast<GLFDocument*>(&document), viewNumber, newProposal, 0);
}

}  // namespace

void RegisterLifeLine() {
  GProductLineEntry entry;
  entry.documentTemplate = &LifeTemplate();
  entry.makeDocument = MakeLFDocument;
  entry.makeView = MakeLFView;
  RegisterProductLine(GProductLine::Life, entry);
}
