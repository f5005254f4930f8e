// The retirement-income-fund product line in the desktop's table.
#include "DDllLoader.h"
#include "GRFView.h"
#include "ProductTypes.h"
#include "RFDOCUM.h"
#include "owl/framewin.h"
#include "sharedforms/GRuleSet.h"
#include "sharedforms/GSession.h"
#include "sharedforms/GSessionInfo.h"

namespace {

// The line's rules word their messages in the text module of the session's language.
GDocument* MakeRFDocument(GSession* session) {
  GSessionInfo* info = session ? session->GetSessionInfo() : nullptr;
  if (info && info->m_pResourceModule) GRuleFcts::SetMessageModule(info->m_pResourceModule->GetHandle());
  return new GRFDocument(nullptr, session);
}

DReportFrame* MakeRFView(TFrameWindow&, GDocument& document, int viewNumber, bool) {
  return RFMakeView(dynamic_cast<GRFDocument*>(&document), viewNumber);
}

}  // namespace

void RegisterRetirementIncomeFundLine() {
  GProductLineEntry entry;
  entry.documentTemplate = &RetirementIncomeFundTemplate();
  entry.makeDocument = MakeRFDocument;
  entry.makeView = MakeRFView;
  RegisterProductLine(GProductLine::RetirementIncomeFund, entry);
}
