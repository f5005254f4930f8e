// The annuity product line in the desktop's table.
#include <exception>
#include <filesystem>
#include <system_error>

#include "ANDOCUM.h"
#include "DDllLoader.h"
#include "GANView.h"
#include "Log.h"
#include "ProductTypes.h"
#include "owl/framewin.h"
#include "sharedforms/GRuleSet.h"
#include "sharedforms/GSession.h"
#include "sharedforms/GSessionInfo.h"

namespace {

// The line's rules word their messages in the text module of the session's language.
GDocument* MakeANDocument(GSession* session) {
  GSessionInfo* info = session ? session->GetSessionInfo() : nullptr;
  if (info && info->m_pResourceModule) GRuleFcts::SetMessageModule(info->m_pResourceModule->GetHandle());
  return new GANDocument(nullptr, session);
}

DReportFrame* MakeANView(TFrameWindow&, GDocument& document, int viewNumber, bool) {
  return ANMakeView(dynamic_cast<GANDocument*>(&document), viewNumber);
}

// The results file of a calculated proposal, in the data folder's qa folder (made when missing); a file that
// cannot be written is logged, the batch goes on.
void WriteANResults(GDocument& document) {
  auto* doc = dynamic_cast<GANDocument*>(&document);
  if (!doc) return;
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(doc->QAFilePath()).parent_path(), ignored);
  try {
    doc->WriteResults();
  } catch (const std::exception& e) {
    CLog::PrintHeader("ANProductLine", __LINE__);
    CLog::Printf("The quality-assurance results were not written (%s)\n", e.what());
  }
}

}  // namespace

void RegisterAnnuityLine() {
  GProductLineEntry entry;
  entry.documentTemplate = &AnnuityTemplate();
  entry.makeDocument = MakeANDocument;
  entry.makeView = MakeANView;
  entry.writeResults = WriteANResults;
  RegisterProductLine(GProductLine::Annuity, entry);
}
