// The submitted-quotation reply step: one Q101 taken from XOV (or read from a message file), its result handed to
// the data manager, which updates the stored proposal of its reference, and one line added to the Receive
// Proposal Replies dialog (522).
#pragma once

#include <string>

#include "GenericObject.h"
#include "Step.h"

class PLN_EXPORT CQuotationSubmitedReply : public CStep {
  PLN_DECLARE_RUNTIMECLASS(CQuotationSubmitedReply);

 public:
  CQuotationSubmitedReply() = default;

  // True when a reply was taken and handled, whatever its code (a refused logon token counts as code S103);
  // false when none could be taken, or when the one
  // taken is too short or has no code (it is then reported and kept in the data folder's refused folder, or
  // left on its queue when it cannot be kept there, until it has been tried too often: then it goes to the
  // dead-letter queue).
  bool receiveReply(bool fromFile, char* path) override;
  int getStepCode() override { return 50; }
  bool isStepCode(int code) override { return code == getStepCode(); }

  // The dialog's line for the reply as read.
  std::string replyLine() const;
  // Where a reply that cannot be taken was kept (empty when none was).
  const std::string& keptAs() const { return kept_; }
  // Whether the reply that could not be taken was moved off its queue (kept aside or put on the dead-letter
  // queue), so that the next one can be read.
  bool setAside() const { return !kept_.empty() || deadLettered_; }

  // The tries of a reply that can be kept nowhere before it goes to the dead-letter queue, and the message type
  // (its section of mi_xov.ini) that queue is put to.
  static constexpr int kTriesBeforeDeadLetter = 3;
  static constexpr const char* kDeadLetterType = "Q191";

  std::string fullName;

 private:
  // The reply as read handed to the data manager (361) and its line to the dialog (522); the message released.
  void record();
  // A reply that cannot be taken: kept aside and released, or, when it cannot be kept, left queued, and after
  // kTriesBeforeDeadLetter tries of this process put on the dead-letter queue and taken off its own; false.
  bool refuse(const char* block, int length, bool fromFile);
  // The reply's block put, under its header's texts, on the dead-letter queue; false when it could not be.
  bool deadLetter(const std::string& bytes);
  // The block as received, written to a new file of the refused folder; false when it could not be.
  bool keepRefused(const char* block, int length);

  std::string kept_;
  bool deadLettered_ = false;
};
