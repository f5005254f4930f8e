// The logon and submit steps.
#include "QuotationSubmit.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include "ErrorMngr.h"
#include "QuoteModule.h"

// Runs the logon and logoff exchanges and submits a proposal as a Q001 message. CStepLogin finds a
// peer with a first message and sends the rest of the exchange to it. CQuotationSubmit takes its
// reference at construction, loads the proposal through the model that answers 300, sends it with
// sendRecords and reports a line before and after. Its two notify calls connect by the same
// reference again.
PLN_IMPLEMENT_RUNTIMECLASS(CStepLogin);
PLN_IMPLEMENT_RUNTIMECLASS(CQuotationSubmit);

bool CStepLogin::logon(int) {
  const EventMessage first = sendNotification(EventMessage(nullptr, this, 50, 0, nullptr));
  if (first.getMessageId() != 1) return false;
  CVoskModel* peer = first.getMessageFrom();
  // 53 and 54 are sent only if the peer answers 51 with 1; 55 is sent in either case.
  if (sendNotification(EventMessage(peer, this, 51, 0, nullptr)).getMessageId() == 1) {
    sendNotification(EventMessage(peer, this, 53, 0, nullptr));
    sendNotification(EventMessage(peer, this, 54, 0, nullptr));
  }
  sendNotification(EventMessage(peer, this, 55, 0, nullptr));
  return false;
}

bool CStepLogin::logoff(int) {
  const EventMessage first = sendNotification(EventMessage(nullptr, this, 56, 0, nullptr));
  // Without a peer that answers 56 there is nothing to end, and this counts as done.
  if (first.getMessageId() != 1) return true;
  sendNotification(EventMessage(first.getMessageFrom(), this, 57, 0, nullptr));
  sendNotification(EventMessage(first.getMessageFrom(), this, 59, 0, nullptr));
  return true;
}

// Cuts the reference to fifteen characters; a null one leaves it empty.
CQuotationSubmit::CQuotationSubmit(const char* reference) {
  if (reference) std::snprintf(refNum, sizeof refNum, "%.15s", reference);
}

std::string CQuotationSubmit::statusLine() const {
  char line[150];
  std::snprintf(line, sizeof line, "%-15s   %-25s   %-8s   %-17s  ", refNumExternal, fullName.substr(0, 34).c_str(),
                producerId, submittedDate);
  return line;
}

std::string CQuotationSubmit::resultLine(const std::string& result) const {
  // The submitted date with slashes after its fourth and sixth characters: 20141111 reads 2014/11/11.
  std::string date = submittedDate;
  // The later slash goes in first, so that it does not shift the place of the earlier one:
  // 20141111 becomes 201411/11, then 2014/11/11.
  if (date.size() >= 6) date.insert(6, "/");
  if (date.size() >= 4) date.insert(4, "/");
  char line[250];
  // The columns as wide as the list's titles.
  const QuoteSubmitColumns w = QuoteSubmitWidths();
  // Each width is given twice, as the least and as the most, so a long text is cut and cannot push
  // the next column.
  std::snprintf(line, sizeof line, "%-15.15s   %-*.*s   %-*.*s  %-*.*s   %-*.*s   ", refNumExternal, w.status, w.status,
                result.c_str(), w.client, w.client, fullName.c_str(), w.producer, w.producer, producerId, w.date, w.date,
                date.c_str());
  return line;
}

// The status line goes out before the connection is tried. The exits before sendRecords release
// nothing, since no message has been created by then, and they send no result line.
bool CQuotationSubmit::submit(bool toFile, char* path) {
  const EventMessage name = sendNotification(EventMessage(nullptr, this, 356, 0, nullptr));
  proposalName = name.getMessageId() == 1 && name.getData() ? static_cast<const char*>(name.getData()) : "";
  const EventMessage client = sendNotification(EventMessage(nullptr, this, 323, 0, nullptr));
  if (client.getMessageId() != 1) return false;
  fullName = client.getData() ? static_cast<const char*>(client.getData()) : "";
  std::string status = statusLine();
  sendNotification(EventMessage(nullptr, nullptr, 525, 0, status.data()));

  const EventMessage connected = sendNotification(EventMessage(nullptr, this, 300, 0, refNum));
  if (connected.getMessageId() == 0) {
    ShowSysError(15361, 15364, 0);
    return false;
  }
  CVoskModel* data = connected.getMessageFrom();
  // The segments come first, because loadQuotationFields writes their lengths as text.
  if (!loadSegments(data) || !loadQuotationFields(data)) return false;

  const bool sent = sendRecords("Q001", toFile, path);
  std::string result = resultLine(QuoteText(sent ? 15340 : 15341).substr(0, 253));
  sendNotification(EventMessage(nullptr, nullptr, 526, 0, result.data()));
  // The message released (its blocks with it).
  releaseMessage();
  return sent;
}

// True only when the reference connects and the model behind it answers the given id with 1.
bool CQuotationSubmit::notify(int id) {
  const EventMessage connected = sendNotification(EventMessage(nullptr, this, 300, 0, refNum));
  if (connected.getMessageId() == 0) return false;
  return sendNotification(EventMessage(connected.getMessageFrom(), this, id, 0, refNum)).getMessageId() == 1;
}

bool CQuotationSubmit::notifySubmitted() { return notify(320); }
bool CQuotationSubmit::notifySubmittedAlt() { return notify(321); }
