// Documents and their views.
#include "owl/document.h"

#include <algorithm>

#include "owl/module.h"

// ---- TDocument ----

TDocument::TDocument(TDocument* parent) : ParentDoc(parent) {
  // Copied once at construction; a manager set on the parent later does not reach this child.
  if (parent) DocManager = parent->DocManager;
}

TDocument::~TDocument() {
  // Views die with their document.
  while (!Views.empty()) {
    TView* v = Views.back();
    Views.pop_back();
    // With Doc null, the view's destructor skips DetachView, so the remaining views get no
    // vnViewClosed while the document dies.
    v->Doc = nullptr;
    // Must come before the delete, as this virtual call needs the derived view still alive.
    v->DestroyViewWindow();
    delete v;
  }
}

std::istream* TDocument::InStream(int, LPCSTR) { return nullptr; }
std::ostream* TDocument::OutStream(int, LPCSTR) { return nullptr; }

bool TDocument::Open(int mode, LPCSTR path) {
  if (path) SetDocPath(path);
  // Mode 0 is stored as ofRead, since IsOpen takes a zero OpenMode as closed; the views still
  // receive the mode as passed.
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
  // One refusing view makes the commit fail and keeps DirtyFlag as it was. With no views it
  // succeeds.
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
  // Only an empty title is derived from the path: "C:\docs\a.txt" gives "a.txt", and a path
  // without a separator is used whole. A later path leaves the title alone.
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
  // The handle travels as the notification's item, and the first view that answers true claims it.
  return QueryViews(vnIsWindow, reinterpret_cast<LPARAM>(hwnd)) ? this : nullptr;
}

namespace {
TModule* (*g_stringModule)() = nullptr;
}  // namespace

void TDocument::SetStringModule(TModule* (*module)()) { g_stringModule = module; }

int TDocument::PostError(UINT sid, UINT choice) {
  char text[512] = "";
  if (TModule* module = g_stringModule ? g_stringModule() : nullptr) module->LoadString(sid, text, sizeof text);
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
  // Loops over a copy of the list, because a view may attach or detach others while it handles the
  // event. A refusal does not stop the loop, so the later views are still told.
  for (TView* v : std::vector<TView*>(Views))
    if (v != exclude && !v->Notify(event, item)) answer = false;
  return answer;
}

TView* TDocument::QueryViews(int event, LPARAM item, TView* exclude) {
  // Stops at the first view that answers true; views after it are not asked.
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
  // Runs from TView's constructor, when the derived part of the new view does not exist yet, so
  // that view is excluded from its own announcement.
  NotifyViews(vnViewOpened, reinterpret_cast<LPARAM>(&view), &view);
}

void TDocument::DetachView(TView& view) {
  auto at = std::find(Views.begin(), Views.end(), &view);
  if (at == Views.end()) return;
  // Erased before the notification, so the closing view, already in its destructor, is not called.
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

