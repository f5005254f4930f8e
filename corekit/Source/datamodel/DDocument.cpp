// DDocument.
#include "DDocument.h"

DDocument::DDocument(TDocument* parent, DSymTable* symbols, DDataManager* owner)
    : TDocument(parent), DDataManager(symbols, owner) {}

DDocument::DDocument(const DDocument& other) : TDocument(other.ParentDoc), DDataManager(other) {
  DocPath = other.DocPath;
  Title = other.Title;
  DirtyFlag = other.DirtyFlag;
}

// Unlike the copy constructor, assignment leaves the parent document as it was.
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

bool DDocument::SetProfile(const char* profile) {
  if (!profile) return false;
  // The text travels as a bare pointer in the LPARAM, so a view handling vnSetProfile has to cast
  // it back to const char*.
  return NotifyViews(vnSetProfile, reinterpret_cast<LPARAM>(profile));
}
