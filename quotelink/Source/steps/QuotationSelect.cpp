// The select step.
#include "QuotationSelect.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "ErrorMngr.h"

// Asks the back office for one quotation with a Q002 message and turns the Q102 answer, or a test
// file, into a filled document. sendSelect loads the few fields the request needs and leaves the
// sending to sendRecords. receiveReply reads the blocks into the step's own fields, has a document
// made, connects to it and hands the fields over one message at a time. The current message is
// known by messageId, which both directions set and which has to be released at the end, on
// failure as well. setViewMode must be called before receiveReply to have an effect on it.
PLN_IMPLEMENT_RUNTIMECLASS(CQuotationSelect);

namespace {

// A copy of a text cut to its field.
void Keep(char* field, size_t size, const char* text, size_t most) {
  // The smaller of the two limits, so that the NUL written after the text still falls inside the
  // field.
  const size_t n = strnlen(text, most < size - 1 ? most : size - 1);
  std::memcpy(field, text, n);
  field[n] = '\0';
}

}  // namespace

bool CQuotationSelect::setViewMode(bool view) {
  viewOnly = view;
  return true;
}

// The request's header carries the quotation number as its reference, so refNum is overwritten
// with quotenum first. The four other fields are asked of the given model, and each has a fallback
// for when the model does not answer with 1 and a text.
bool CQuotationSelect::loadQuotationFields(CVoskModel* dataManager) {
  std::snprintf(refNum, sizeof refNum, "%s", quotenum);
  struct Field {
    int id;
    char* text;
    size_t size;
    size_t most;
    const char* otherwise;
  };
  const Field fields[] = {{317, appId, sizeof appId, 8, "ZIRURUVI"},
                          {318, appVersion, sizeof appVersion, 4, "1.08"},
                          {305, producerLob, sizeof producerLob, 2, "IP"},
                          {306, productCode, sizeof productCode, 2, "AN"}};
  for (const Field& f : fields) {
    const EventMessage r = sendNotification(EventMessage(dataManager, this, f.id, 0, nullptr));
    Keep(f.text, f.size, r.getMessageId() == 1 && r.getData() ? static_cast<const char*>(r.getData()) : f.otherwise, f.most);
  }
  return true;
}

// The record is 19 characters of content: the number at 0, the line of business at 15 and the
// product at 17. The block is blank-filled first, so a number of 10 characters is followed by 5
// blanks. The caller frees the data; null data means there was no memory.
LONGVOID CQuotationSelect::buildQuotationRecord() {
  char* out = new (std::nothrow) char[kSelectBlockLength];
  if (!out) return {0, nullptr};
  std::memset(out, ' ', kSelectBlockLength);
  std::memcpy(out, quotenum, strnlen(quotenum, 15));
  std::memcpy(out + 15, producerLob, strnlen(producerLob, 2));
  std::memcpy(out + 17, productCode, strnlen(productCode, 2));
  return {kSelectBlockLength, out};
}

// The way out for a failure once a message exists; before that a plain false is enough, as there
// is nothing to release.
bool CQuotationSelect::fail() {
  releaseMessage();
  return false;
}

bool CQuotationSelect::sendSelect(bool toTestFile) {
  // The answer to 411 names the model that the fields are then asked of.
  const EventMessage disconnected = sendNotification(EventMessage(nullptr, this, 411, 0, nullptr));
  loadQuotationFields(disconnected.getMessageFrom());
  const bool sent = sendRecords("Q002", toTestFile, "testmsg.txt");
  // Released whether or not the sending succeeded, because sendRecords leaves its message in place
  // in both cases.
  releaseMessage();
  return sent;
}

// The answer comes back in the buffer that was sent, so a copy goes out and aqiSegment keeps its
// text for the next call. The copy is one character longer than the segment, for the closing NUL.
// Without a segment, memory or an answer of 1 the result is empty.
std::string CQuotationSelect::fromAqi(int id) {
  if (!aqiSegment) return std::string();
  std::unique_ptr<char[]> copy(new (std::nothrow) char[static_cast<size_t>(aqiLength) + 1]);
  if (!copy) return std::string();
  std::memcpy(copy.get(), aqiSegment, static_cast<size_t>(aqiLength));
  copy[aqiLength] = '\0';
  LONGVOID text{aqiLength, copy.get()};
  const EventMessage r = sendNotification(EventMessage(nullptr, this, id, 0, &text));
  // Kept within twenty characters.
  return r.getMessageId() == 1 ? std::string(copy.get(), strnlen(copy.get(), 19)) : std::string();
}

bool CQuotationSelect::receiveReply(bool fromFile, char* path) {
  const EventMessage created = sendNotification(EventMessage(nullptr, this, 75, 1, const_cast<char*>("Q102")));
  if (created.getMessageId() != 1) return false;
  messageId = created.getMessageSubId();
  CVoskModel* messages = created.getMessageFrom();
  // The two sources differ in layout: a file gives the quotation record as block 0, while a
  // received message has the reply in block 0 and the record in block 1.
  const bool file = fromFile && path;
  const EventMessage got = file ? sendNotification(EventMessage(messages, this, 85, messageId, path))
                                : sendNotification(EventMessage(messages, this, 84, messageId, nullptr));
  if (got.getMessageId() == 0) return fail();
  const EventMessage count = sendNotification(EventMessage(messages, this, 96, messageId, nullptr));
  if (count.getMessageId() == 0) return fail();
  int index = 0;
  if (file) {
    const EventMessage h = sendNotification(EventMessage(messages, this, 95, messageId, nullptr));
    const auto* header = h.getMessageId() == 1 ? static_cast<const LONGVOID*>(h.getData()) : nullptr;
    if (!header || !header->data) return fail();
    // Block count, type, application id, version, reference: each NUL-terminated, read within the record.
    const char* at = header->data;
    const char* end = header->data + header->length;
    std::string texts[5];
    for (std::string& t : texts) {
      // The search for the NUL stops at the end of the record. A text without one takes what is
      // left, and the texts after it come out empty.
      const size_t n = strnlen(at, static_cast<size_t>(end - at));
      t.assign(at, n);
      at += n < static_cast<size_t>(end - at) ? n + 1 : n;
    }
    Keep(appId, sizeof appId, texts[2].c_str(), 8);
    Keep(appVersion, sizeof appVersion, texts[3].c_str(), 4);
    Keep(refNum, sizeof refNum, texts[4].c_str(), 15);
  } else {
    // The count travels in the data pointer itself and is not an address.
    if (reinterpret_cast<intptr_t>(count.getData()) != 2) return fail();
    if (!readHeaderTexts(messages)) return fail();
    const EventMessage first = sendNotification(EventMessage(messages, this, 94, messageId, nullptr));
    const auto* block = first.getMessageId() == 1 ? static_cast<const LONGVOID*>(first.getData()) : nullptr;
    if (!block || !block->data) return fail();
    if (block->length < kShortestReplyBlock) {
      ShowSysError(15362, 15365, 0);
      return fail();
    }
    readReplyBlock(block->data, block->length);
    // Compares three characters only, as the code field is six wide and an accepted code may come
    // with blanks behind it: "001   ".
    if (std::strncmp(replyCode, "001", 3) != 0) return fail();
    index = 1;
  }
  const EventMessage second =
      sendNotification(EventMessage(messages, this, 94, messageId, reinterpret_cast<void*>(static_cast<intptr_t>(index))));
  const auto* record = second.getMessageId() == 1 ? static_cast<const LONGVOID*>(second.getData()) : nullptr;
  if (!record || !record->data) return fail();
  // The record read within its length; the header's values kept.
  const std::string id = appId, version = appVersion, reference = refNum;
  // This call empties the text fields before it reads, and the record has no columns for appId,
  // appVersion and refNum. That is why the three were copied just before and are put back after
  // it.
  if (!readQuotationRecord(record->data, record->length)) return fail();
  Keep(appId, sizeof appId, id.c_str(), 8);
  Keep(appVersion, sizeof appVersion, version.c_str(), 4);
  Keep(refNum, sizeof refNum, reference.c_str(), 15);

  std::string product = fromAqi(350);
  // The AQI's quotation number when it holds one; a field of blanks leaves the record's.
  const std::string number = fromAqi(354);
  if (number.find_first_not_of(' ') != std::string::npos) Keep(quotenum, sizeof quotenum, number.c_str(), 15);
  // Points at the step's own segment without copying it; the same pair serves 412 here and 364
  // further down.
  LONGVOID user{userLength, userSegment};
  if (sendNotification(EventMessage(nullptr, this, 412, 0, &user)).getMessageId() == 0) {
    ShowSysError(15401, 15408, 0);
    return fail();
  }
  const EventMessage made = sendNotification(EventMessage(nullptr, nullptr, 609, 0, product.data()));
  void* document = made.getData();
  if (made.getMessageId() == 0 || !document) {
    ShowSysError(15401, 15402, 0);
    return fail();
  }
  // From here on the document is connected, and both ways out send 411 again before they finish.
  const EventMessage connected = sendNotification(EventMessage(nullptr, nullptr, 410, 0, document));
  CVoskModel* data = connected.getMessageFrom();
  struct Value {
    int id;
    char* text;
    int sub;
  };
  // Each row pairs a message id with the field it hands over, and the answers to these messages
  // are not looked at. The record has been read in full by now, so macItems is set even when there
  // are no items.
  const Value values[] = {{357, refNum, 0},         {335, producerId, 0},
                          {336, producerLob, 0},    {337, productCode, 0},             {355, submittedDate, 0},
                          {338, quotationType, 0},  {339, macRateCode, 0},             {340, rbgFlag, 0},
                          {341, validationDate, 0}, {342, lastUpdateDate, 0},          {343, rbgReplyDate, 0},
                          {344, confirmFlag, 0},    {345, macCode, 0},                 {346, macItemCountText, 0},
                          {347, macItems, 0},       {348, appId, 0},                   {349, appVersion, 0}};
  for (const Value& v : values) sendNotification(EventMessage(data, this, v.id, v.sub, v.text));
  // The view mode goes along as the subId: 1 to view only, 0 otherwise. This is the one transfer
  // whose failure gives the document up.
  if (sendNotification(EventMessage(data, this, 364, viewOnly ? 1 : 0, &user)).getMessageId() == 0) {
    sendNotification(EventMessage(nullptr, nullptr, 411, 0, nullptr));
    // The half-filled document is the desktop's to discard.
    sendNotification(EventMessage(nullptr, nullptr, kDiscardDocument, 0, document));
    ShowSysError(15401, 15402, 0);
    return fail();
  }
  // The back office's number after the segment, which carries the proposal's own (none when it was submitted).
  sendNotification(EventMessage(data, this, 358, viewOnly ? 1 : 0, quotenum));
  sendNotification(EventMessage(data, this, 352, 0, nullptr));
  // 610 gets the document while it is still connected; the 411 that ends the connection comes
  // after it.
  sendNotification(EventMessage(nullptr, this, 610, 0, document));
  sendNotification(EventMessage(nullptr, nullptr, 411, 0, nullptr));
  releaseMessage();
  return true;
}
