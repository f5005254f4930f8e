// DDocument.
#include "DDocument.h"

#include "DReportFrame.h"

DDocument::DDocument(TDocument* parent, DSymTable* symbols, DDataManager* owner)
    : TDocument(parent), DDataManager(symbols, owner) {}

// The copy belongs to the same parent document and takes over path, title and dirty flag along
// with the data manager's part.
DDocument::DDocument(const DDocument& other) : TDocument(other.ParentDoc), DDataManager(other) {
  DocPath = other.DocPath;
  Title = other.Title;
  DirtyFlag = other.DirtyFlag;
}

DDocument& DDocument::operator=(const DDocument& other) {
  if (this == &other) return *this;
  DocPath = other.DocPath;
  Title = other.Title;
  DirtyFlag = other.DirtyFlag;
  DDataManager::operator=(other);
  return *this;
}

DDocument::~DDocument() = default;

bool DDocument::IsOpen() { return true; }

void DDocument::CreateReportView(DReportFrame* frame) {
  // Without a frame or client window no view is made, and no error is reported.
  if (!frame || !frame->GetClientWindow()) return;
  DMDIChildClient* client = frame->GetClientWindow();
  client->SetBkgndColor(TColor::Gray);
  auto* window = new DReportWindow(*this, client);
  SetProfile(nullptr);
  window->Create();
  frame->AttachReportWindow(window);
}

bool DDocument::SetProfile(const char* profile) {
  // Without a name no view is notified and the result is false. The pointer itself travels as the
  // message parameter, so it must stay valid until NotifyViews returns.
  if (!profile) return false;
  return NotifyViews(vnSetProfile, reinterpret_cast<LPARAM>(profile));
}
