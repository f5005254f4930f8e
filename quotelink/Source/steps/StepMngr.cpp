// The step manager.
#include "StepMngr.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <strings.h>

#include "FileDlg.h"
#include "Log.h"
#include "Mi_xov.h"
#include "QuotationReply.h"
#include "QuotationSelect.h"
#include "QuotationUpdate.h"
#include "QuotationSubmit.h"
#include "QuoteModule.h"
#include "owl/window.h"

PLN_IMPLEMENT_RUNTIMECLASS(CStepMngr);

namespace {

// The wait cursor on a window and its parent while a step runs, the arrow again after it.
class WaitCursor {
 public:
  explicit WaitCursor(TWindow* window) : window_(window) { Set(IDC_WAIT); }
  ~WaitCursor() { Set(IDC_ARROW); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  void Set(TResId cursor) {
    if (!window_) return;
    window_->SetCursor(nullptr, cursor);
    if (TWindow* parent = window_->GetParentO()) parent->SetCursor(nullptr, cursor);
  }
  TWindow* window_;
};

}  // namespace

CStepMngr::CStepMngr() : CVoskModel(this) {
  lastError[0] = '\0';
  steps.ownsItems = true;
}

CStepMngr::~CStepMngr() { steps.DetachAll(); }

CStep* CStepMngr::getData(int index) { return static_cast<CStep*>(steps.getAt(index)); }

bool CStepMngr::isKindOf(CStep* step, const char* className) {
  return step && className && strcasecmp(step->getClassName(), className) == 0;
}

bool CStepMngr::isExist(const char* className) { return getExistingObject(className, 0) != nullptr; }

CStep* CStepMngr::getExistingObject(const char* className, int n) {
  for (int i = 0; i < steps.getCount(); ++i)
    if (isKindOf(getData(i), className) && n-- == 0) return getData(i);
  return nullptr;
}

bool CStepMngr::setOnAdminMode() {
  const bool was = adminMode;
  adminMode = true;
  return was;
}

bool CStepMngr::setOffAdminMode() {
  const bool was = adminMode;
  adminMode = false;
  return was;
}

void CStepMngr::drop(CStep* step) {
  steps.Detach(step);
  delete step;
}

bool CStepMngr::logOn() {
  lastError[0] = '\0';
  CStep* step = getExistingObject("CStepLogin", 0);
  if (!step) {
    step = new CStepLogin;
    steps.Add(step);
  }
  return step->logon(0);
}

bool CStepMngr::logOff() {
  CStep* step = getExistingObject("CStepLogin", 0);
  if (!step) return false;
  const bool done = step->logoff(0);
  drop(step);
  return done;
}

bool CStepMngr::registerProposalToSubmit(const char* reference) {
  if (!reference) return false;
  lastError[0] = '\0';
  steps.Add(new CQuotationSubmit(reference));
  return true;
}

bool CStepMngr::submitAllProposal() {
  sendNotification(EventMessage(nullptr, this, 81, 0, nullptr));
  bool all = true;
  for (int i = 0; i < steps.getCount(); ++i)
    if (isKindOf(getData(i), "CQuotationSubmit") && !getData(i)->submit(false, nullptr)) all = false;
  sendNotification(EventMessage(nullptr, this, 90, 0, nullptr));
  return all;
}

bool CStepMngr::submitProposal(int index) {
  CStep* step = getData(index);
  if (!step) return false;
  const bool sent = step->submit(false, nullptr);
  if (sent) step->notifySubmitted();
  drop(step);
  return sent;
}

bool CStepMngr::submitProposal(const char* reference, void* document, bool toFile) {
  lastError[0] = '\0';
  CQuotationSubmit step(reference);
  const EventMessage active = sendNotification(EventMessage(nullptr, nullptr, 611, 0, nullptr));
  auto* window = active.getMessageId() == 1 ? static_cast<TWindow*>(active.getData()) : nullptr;
  std::unique_ptr<char[]> path(toFile ? ChooseQuotationFile(true, "") : nullptr);
  if (toFile && !path) return false;  // cancelled: nothing is connected or written
  WaitCursor wait(window);
  bool sent = false;
  if (sendNotification(EventMessage(nullptr, nullptr, 410, 0, document)).getMessageId() == 1)
    sent = step.submit(toFile, path.get());
  sendNotification(EventMessage(nullptr, nullptr, 411, 0, document));
  return sent;
}

bool CStepMngr::replyWaiting() {
  return getXOVPlateforme() == 3 ||
         sendNotification(EventMessage(nullptr, this, 76, 0, nullptr)).getMessageId() == 1;
}

bool CStepMngr::receiveQuotationReply() {
  if (!replyWaiting()) return false;
  lastError[0] = '\0';
  CQuotationSubmitedReply step;
  return step.receiveReply(false, nullptr);
}

bool CStepMngr::receiveQuotationReplies() {
  if (!replyWaiting()) return false;
  sendNotification(EventMessage(nullptr, this, 505, 0, nullptr));
  for (;;) {
    CQuotationSubmitedReply step;
    // A reply moved aside lets the next one be read.
    if (!(step.receiveReply(false, nullptr) || step.setAside()) || !replyWaiting()) break;
  }
  sendNotification(EventMessage(nullptr, this, 506, 0, nullptr));
  return true;
}

bool CStepMngr::openQuotation(const char* quoteNumber, bool fromFile, bool viewOnly) {
  if (!fromFile && !OpenSessionXOV()) return false;
  lastError[0] = '\0';
  CQuotationSelect step;
  std::snprintf(step.quotenum, sizeof step.quotenum, "%s", quoteNumber ? quoteNumber : "");
  step.setViewMode(viewOnly);
  if (fromFile) {
    const std::unique_ptr<char[]> path(ChooseQuotationFile(false));
    return !path || step.receiveReply(true, path.get());  // a cancel opens nothing and is no failure
  }
  return step.sendSelect(false) && step.receiveReply(false, nullptr);
}

bool CStepMngr::saveQuotation(const char* quoteNumber, bool toFile) {
  if (!toFile && !OpenSessionXOV()) return false;
  lastError[0] = '\0';
  CQuotationUpdate step;
  std::snprintf(step.refNum, sizeof step.refNum, "%s", quoteNumber ? quoteNumber : "");
  if (toFile) {
    const std::unique_ptr<char[]> path(ChooseQuotationFile(true));
    return path && step.sendUpdate(true, path.get());
  }
  return step.sendUpdate(false, nullptr) && step.receiveReply(false, nullptr);
}

bool CStepMngr::killProposal(int index) {
  CStep* step = getData(index);
  if (!step) return false;
  drop(step);
  return true;
}

bool CStepMngr::killAllProposal() {
  steps.DetachAll();
  return true;
}

EventMessage CStepMngr::execNotification(EventMessage* message, int& continueFlag) {
  EventMessage reply(message->getMessageFrom(), this, 0, 0, nullptr);
  const int id = message->getMessageId();
  const int sub = message->getMessageSubId();
  void* data = message->getData();
  auto answer = [&](bool ok, void* out = nullptr) {
    reply.setAt(message->getMessageFrom(), this, ok ? 1 : 0, 0, out);
    continueFlag = 0;
  };
  auto number = [](intptr_t n) { return reinterpret_cast<void*>(n); };
  switch (id) {
    case 32: answer(true, lastError); break;
    case 550: answer(true, number(15367)); break;
    case 551: answer(true, number(15390)); break;
    case 552: answer(true, number(15400)); break;
    case 553: answer(true, number(15600)); break;
    case 601: answer(true, getQuoteHinstance()); break;
    case 33: answer(registerProposalToSubmit(static_cast<const char*>(data))); break;
    case 34: answer(submitAllProposal()); break;
    case 35: answer(submitProposal(sub)); break;
    case 36: {
      const auto* request = static_cast<const SubmitRequest*>(data);
      answer(request && submitProposal(request->reference, request->document, sub != 0));
      break;
    }
    case 37: answer(killAllProposal()); break;
    case 38: answer(killProposal(sub)); break;
    case 39: answer(receiveQuotationReply()); break;
    case 40: answer(receiveQuotationReplies()); break;
    case 41:
    case 43: answer(openQuotation(static_cast<const char*>(data), sub != 0, id == 43)); break;
    case 44: answer(saveQuotation(static_cast<const char*>(data), sub != 0)); break;
    case 47: answer(logOn()); break;
    case 48: answer(logOff()); break;
    default: break;
  }
  return reply;
}
