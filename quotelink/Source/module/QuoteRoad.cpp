// The exported quotation road.
#include "QuoteRoad.h"

#include <cstdint>

#include "StepMngr.h"
#include "VoskModel.h"
#include "ANDOCUM.h"

namespace {

EventMessage Send(int id, int sub = 0, void* data = nullptr, CVoskModel* to = nullptr) {
  return CVoskModel::sendNotification(EventMessage(to, nullptr, id, sub, data));
}

// Carries the value in the pointer itself; there is no object behind it.
void* Flag(unsigned char value) { return reinterpret_cast<void*>(static_cast<intptr_t>(value)); }

bool Submit(char* reference, GANDocument* document, int toFile) {
  // The request lives on this stack frame, so a receiver may use its address only while Send runs.
  SubmitRequest request{reference, static_cast<GDocument*>(document)};
  return Send(36, toFile, &request).getMessageId() == 1;
}

// The document is connected for the length of the save only. Without the closing 411 the data
// manager would keep this document and ignore the next 410.
int Save(GANDocument* document, int toFile) {
  void* connected = static_cast<GDocument*>(document);
  Send(410, 0, connected);
  const int result = Send(510, toFile, connected).getMessageId();
  Send(411);
  return result;
}

// Writable, so it can be returned as char*; callers of getLastReplyError therefore never get null.
char g_empty[1] = "";

}  // namespace

bool Logon() { return Send(47).getMessageId() == 1; }

bool RegisterAndSubmitProposal(char* reference, GANDocument* document) { return Submit(reference, document, 0); }
bool RegisterAndSubmitProposalToFile(char* reference, GANDocument* document) { return Submit(reference, document, 1); }

#ifdef PLN_QUOTE_TEST_ROAD
bool SubmitProposalTest() {
  const EventMessage created = Send(75, 0, const_cast<char*>("Q001"));
  if (created.getMessageId() != 1) return false;
  const int id = created.getMessageSubId();
  // Addressed to whoever answered 75, using the id it gave back in the sub id.
  const bool sent = Send(104, id, const_cast<char*>("Regis01.Anp"), created.getMessageFrom()).getMessageId() == 1;
  Send(89, 0, reinterpret_cast<void*>(static_cast<intptr_t>(id)));
  return sent;
}
#endif

// Message 76 is sent between 528 and 529, and its answer is kept until 529 has gone out.
bool isReceiveSubmitQuotationReply() {
  Send(528);
  const bool waiting = Send(76).getMessageId() == 1;
  Send(529);
  return waiting;
}

int ReceiveSubmitQuotationReply() { return Send(520).getMessageId(); }
// The sub id separates the two variants: 0 here, 1 for the file.
int OpenQuotation(unsigned char viewOnly) { return Send(509, 0, viewOnly ? Flag(viewOnly) : nullptr).getMessageId(); }
int OpenQuotationToFile(unsigned char viewOnly) { return Send(509, 1, viewOnly ? Flag(viewOnly) : nullptr).getMessageId(); }
int SaveQuotation(GANDocument* document) { return Save(document, 0); }
int SaveQuotationToFile(GANDocument* document) { return Save(document, 1); }

char* getLastReplyError() {
  const EventMessage reply = Send(32);
  return reply.getMessageId() == 1 && reply.getData() ? static_cast<char*>(reply.getData()) : g_empty;
}
