// Documents, views, document templates and the document manager.
#include <algorithm>
#include <cstring>

#include "owl/applicat.h"
#include "owl/docview.h"

// ---- TDocument ----

TDocument::TDocument(TDocument* parent) : ParentDoc(parent) {
  if (parent) DocManager = parent->DocManager;
}

TDocument::~TDocument() {
  // Views die with their document.
  while (!Views.empty()) {
    TView* v = Views.back();
    Views.pop_back();
    v->Doc = nullptr;
    if (TWindow* w = v->GetWindow()) {
      if (w->HWindow) w->Destroy();
    }
    delete v;
  }
}

std::istream* TDocument::InStream(int, LPCSTR) { return nullptr; }
std::ostream* TDocument::OutStream(int, LPCSTR) { return nullptr; }

bool TDocument::Open(int mode, LPCSTR path) {
  if (path) SetDocPath(path);
  OpenMode = mode ? mode : ofRead;
  NotifyViews(vnDocOpened, mode);
  return true;
}

bool TDocument::Close() {
  OpenMode = 0;
  NotifyViews(vnDocClosed, 0);
  return true;
}

bool TDocument::Commit(bool force) {
  if (!NotifyViews(vnCommit, force)) return false;
  DirtyFlag = false;
  return true;
}

bool TDocument::Revert(bool clear) {
  if (!NotifyViews(vnRevert, clear)) return false;
  DirtyFlag = false;
  return true;
}

TDocument& TDocument::RootDocument() { return ParentDoc ? ParentDoc->RootDocument() : *this; }

bool TDocument::SetDocPath(LPCSTR path) {
  DocPath = path ? path : "";
  if (Title.empty()) {
    size_t at = DocPath.find_last_of("\\/");
    SetTitle(DocPath.substr(at == std::string::npos ? 0 : at + 1).c_str());
  }
  return true;
}

void TDocument::SetTitle(LPCSTR title) {
  Title = title ? title : "";
  int index = 0;
  for (TView* v : Views) v->SetDocTitle(Title.c_str(), ++index);
}

bool TDocument::IsDirty() {
  if (DirtyFlag) return true;
  return QueryViews(vnIsDirty) != nullptr;
}

bool TDocument::IsOpen() { return OpenMode != 0; }
bool TDocument::CanClose() { return !IsDirty(); }

bool TDocument::HasFocus(HWND hwnd) { return DocWithFocus(hwnd) != nullptr; }

TDocument* TDocument::DocWithFocus(HWND hwnd) {
  return QueryViews(vnIsWindow, reinterpret_cast<LPARAM>(hwnd)) ? this : nullptr;
}

int TDocument::PostError(UINT sid, UINT choice) {
  char text[512] = "";
  if (TApplication* app = TApplication::Current()) app->LoadString(sid, text, sizeof text);
  return MessageBoxA(nullptr, text, Title.c_str(), choice);
}

int TDocument::PropertyCount() { return 0; }
int TDocument::FindProperty(LPCSTR) { return 0; }
int TDocument::PropertyFlags(int) { return 0; }
LPCSTR TDocument::PropertyName(int) { return nullptr; }
int TDocument::GetProperty(int, void*, int) { return 0; }
bool TDocument::SetProperty(int, const void*) { return false; }
bool TDocument::InitDoc() { return true; }
bool TDocument::AttachStream(std::ios&) { return false; }
bool TDocument::DetachStream(std::ios&) { return false; }

bool TDocument::NotifyViews(int event, LPARAM item, TView* exclude) {
  bool answer = true;
  for (TView* v : std::vector<TView*>(Views))
    if (v != exclude && !v->Notify(event, item)) answer = false;
  return answer;
}

TView* TDocument::QueryViews(int event, LPARAM item, TView* exclude) {
  for (TView* v : Views)
    if (v != exclude && v->Notify(event, item)) return v;
  return nullptr;
}

TView* TDocument::NextView(const TView* view) const {
  auto at = std::find(Views.begin(), Views.end(), view);
  if (at == Views.end() || at + 1 == Views.end()) return nullptr;
  return *(at + 1);
}

void TDocument::AttachView(TView& view) {
  Views.push_back(&view);
  NotifyViews(vnViewOpened, reinterpret_cast<LPARAM>(&view), &view);
}

void TDocument::DetachView(TView& view) {
  auto at = std::find(Views.begin(), Views.end(), &view);
  if (at == Views.end()) return;
  Views.erase(at);
  NotifyViews(vnViewClosed, reinterpret_cast<LPARAM>(&view));
}

// ---- views ----

namespace {
unsigned g_nextViewId = 1;
}  // namespace

TView::TView(TDocument& doc) : Doc(&doc), ViewId(g_nextViewId++) { doc.AttachView(*this); }

TView::~TView() {
  if (Doc) Doc->DetachView(*this);
}

bool TView::Notify(int, LPARAM) { return false; }

TWindowView::TWindowView(TDocument& doc, TWindow* parent) : TWindow(parent), TView(doc) {}

bool TWindowView::Notify(int event, LPARAM item) {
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
  doc->SetTemplate(tpl);
  doc->SetDocManager(*this);
  if (!doc->InitDoc() || (path && !doc->Open(ofRead, path))) {
    delete doc;
    return nullptr;
  }
  Docs.push_back(doc);
  if (!((flags | tpl->GetFlags()) & dtNoAutoView)) CreateView(*doc);
  return doc;
}

TView* TDocManager::CreateView(TDocument& doc) {
  TDocTemplate* tpl = doc.GetTemplate();
  return tpl ? tpl->ConstructView(doc) : nullptr;
}

bool TDocManager::CloseDoc(TDocument* doc) {
  auto at = std::find(Docs.begin(), Docs.end(), doc);
  if (at == Docs.end() || !doc->CanClose()) return false;
  doc->Close();
  Docs.erase(at);
  delete doc;
  return true;
}

TDocument* TDocManager::FindDocument(LPCSTR path) const {
  for (TDocument* d : Docs)
    if (path && lstrcmpiA(d->GetDocPath(), path) == 0) return d;
  return nullptr;
}
