// DDocument: a class-library document that is at once the framework's data manager, so that its views are the
// class library's views and its values are what the data-bound dialogs bind to. The product documents derive
// from it. It needs no window; the report preview shows one.
#pragma once

#include "DDataManager.h"
#include "owl/document.h"

class DReportFrame;

// The notification a document sends its views when the report profile changes; the item is the profile's
// name.
#define vnSetProfile 101

class PLN_EXPORT DDocument : public TDocument, public DDataManager {
 public:
  DDocument(TDocument* parent, DSymTable* symbols, DDataManager* owner);
  // The document part is a new document under the same parent (views belong to one document); the data
  // part is copied as a data manager copies.
  DDocument(const DDocument& other);
  DDocument& operator=(const DDocument& other);
  ~DDocument() override;

  bool IsOpen() override;
  // Gives the report frame a report window showing this document. The report preview (corekit_preview)
  // defines it: only a program with the preview calls it.
  void CreateReportView(DReportFrame* frame);
  // Notifies every view with vnSetProfile and the profile name; false for no name.
  virtual bool SetProfile(const char* profile);
};
