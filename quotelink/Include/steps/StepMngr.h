// The step manager: on the bus it takes the step requests of the exported functions and the quotation dialogs,
// makes the matching step, runs it and answers; submit steps registered for a later submit-all wait in its list.
// It also answers msgkit's questions: the last error text (32), the communication error box's base ids (550-553)
// and this library's module instance (601).
#pragma once

#include "GenericObject.h"
#include "PtrList.h"
#include "Step.h"

class PLN_EXPORT CStepMngr : public CVoskModel {
  PLN_DECLARE_RUNTIMECLASS(CStepMngr);

 public:
  CStepMngr();
  ~CStepMngr() override;
  CStepMngr(const CStepMngr&) = delete;
  CStepMngr& operator=(const CStepMngr&) = delete;

  EventMessage execNotification(EventMessage* message, int& continueFlag) override;

  char* getLastError() { return lastError; }
  // The step at a position of the list (from 0), or null.
  CStep* getData(int index);
  // Steps of a class name (case ignored): whether one is listed, the n-th (from 0) of them or null.
  bool isExist(const char* className);
  CStep* getExistingObject(const char* className, int n);
  static bool isKindOf(CStep* step, const char* className);
  bool setOnAdminMode();
  bool setOffAdminMode();
  bool isAdminMode() const { return adminMode; }

  bool logOn();
  bool logOff();
  bool registerProposalToSubmit(const char* reference);
  bool submitAllProposal();
  bool submitProposal(int index);
  bool submitProposal(const char* reference, void* document, bool toFile);
  // One Q101 taken (false when none waits), or every one that waits, until one cannot be taken: whether replies
  // were looked for.
  bool receiveQuotationReply();
  bool receiveQuotationReplies();
  // The quotation opened (or only viewed) from XOV, or from the file chosen in the file-open dialog.
  bool openQuotation(const char* quoteNumber, bool fromFile, bool viewOnly);
  // The connected quotation sent as a Q003 and confirmed, or written to the file
  // chosen in the file-save dialog (a cancel writes nothing and answers false).
  bool saveQuotation(const char* quoteNumber, bool toFile);
  bool killProposal(int index);
  bool killAllProposal();
  int stepCount() const { return steps.getCount(); }

 private:
  // Whether a Q101 waits (always so on the INT platform, which cannot tell).
  bool replyWaiting();
  // Takes a listed step out of the list and deletes it.
  void drop(CStep* step);

  char lastError[256];
  CVectorList<CStep> steps;
  bool adminMode = false;
};

// The reference and document pair of a submit by reference (bus id 36).
struct SubmitRequest {
  char* reference;
  void* document;
};
