// Window views, document templates and the document manager.
#include <algorithm>
#include <cstring>

#include "owl/applicat.h"
#include "owl/docview.h"

// The application's strings are the documents' (PostError).
namespace {
// Runs during static initialisation, when the application object may not exist yet. It therefore
// registers a function that looks the application up when called, not a pointer; the comma
// expression only supplies a value for the constant.
[[maybe_unused]] const bool g_documentStrings = (TDocument::SetStringModule([]() -> TModule* { return TApplication::Current(); }), true);
}  // namespace

void TWindowView::DestroyViewWindow() {
  if (HWindow) Destroy();
}

TWindowView::TWindowView(TDocument& doc, TWindow* parent) : TWindow(parent), TView(doc) {}

bool TWindowView::Notify(int event, LPARAM item) {
  // A view without a window answers false, even when the item is a null handle.
  if (event == vnIsWindow) return HWindow && reinterpret_cast<HWND>(item) == HWindow;
  return false;
}

// ---- templates and the manager ----

TDocTemplate::TDocTemplate(LPCSTR description, LPCSTR filter, LPCSTR dir, LPCSTR ext, long flags)
    : Description(description ? description : ""), Filter(filter ? filter : ""), Dir(dir ? dir : ""),
      Ext(ext ? ext : ""), Flags(flags) {}
TDocTemplate::~TDocTemplate() = default;

TDocManager::TDocManager(int mode, TApplication*) : Mode(mode) {}

TDocManager::~TDocManager() {
  // Walks a copy, so the loop stays valid if a document's destructor changes Docs.
  for (TDocument* d : std::vector<TDocument*>(Docs)) delete d;
}

void TDocManager::AttachTemplate(TDocTemplate& tpl) {
  if (std::find(Templates.begin(), Templates.end(), &tpl) == Templates.end()) Templates.push_back(&tpl);
}

void TDocManager::DeleteTemplate(TDocTemplate& tpl) {
  Templates.erase(std::remove(Templates.begin(), Templates.end(), &tpl), Templates.end());
}

TDocument* TDocManager::CreateDoc(TDocTemplate* tpl, LPCSTR path, TDocument* parent, long flags) {
  if (!tpl) return nullptr;
  TDocument* doc = tpl->ConstructDoc(parent);
  if (!doc) return nullptr;
  // Template and manager are set before InitDoc and Open, so both can already use them.
  doc->SetTemplate(tpl);
  doc->SetDocManager(*this);
  // A null path skips Open, which gives a new document. On failure the document is deleted before
  // it ever enters Docs.
  if (!doc->InitDoc() || (path && !doc->Open(ofRead, path))) {
    delete doc;
    return nullptr;
  }
  Docs.push_back(doc);
  // The flag suppresses the view whether it comes from the caller or from the template.
  if (!((flags | tpl->GetFlags()) & dtNoAutoView)) CreateView(*doc);
  return doc;
}

TView* TDocManager::CreateView(TDocument& doc) {
  TDocTemplate* tpl = doc.GetTemplate();
  return tpl ? tpl->ConstructView(doc) : nullptr;
}

bool TDocManager::CloseDoc(TDocument* doc) {
  auto at = std::find(Docs.begin(), Docs.end(), doc);
  // The search comes first, so a null or unknown pointer is refused without being dereferenced.
  if (at == Docs.end() || !doc->CanClose()) return false;
  doc->Close();
  Docs.erase(at);
  delete doc;
  return true;
}

// Letter case is ignored, and a null path matches nothing.
TDocument* TDocManager::FindDocument(LPCSTR path) const {
  for (TDocument* d : Docs)
    if (path && lstrcmpiA(d->GetDocPath(), path) == 0) return d;
  return nullptr;
}
