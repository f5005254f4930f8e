// The quotation step base: loading from the data manager, the header and quotation records, the received blocks.
#include "Step.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "Log.h"

namespace {

// The format must hold exactly one %s; numbers are turned into text by the caller.
void Log(const char* format, const std::string& what) {
  CLog::PrintHeader(__FILE__, __LINE__);
  CLog::Printf(format, what.c_str());
}

// A text answered by a model: the reply's data, its length the subId, cut to the field.
bool Take(const EventMessage& reply, char* field, size_t size) {
  // Without an answer the field keeps what it had. With one, a 16-character field and a subId of
  // 40 take at most 15 characters, and a subId of 0 empties the field.
  if (reply.getMessageId() != 1 || !reply.getData()) return false;
  const size_t asked = reply.getMessageSubId() > 0 ? static_cast<size_t>(reply.getMessageSubId()) : 0;
  const size_t n = strnlen(static_cast<const char*>(reply.getData()), asked < size - 1 ? asked : size - 1);
  std::memcpy(field, reply.getData(), n);
  field[n] = '\0';
  return true;
}

// Copies a field over its width, blank-filled from its first NUL (a one-character NUL field becomes a blank).
char* Put(char* at, const char* field, size_t width) {
  // Does not check the room behind at, so the caller's buffer must have been sized from the same
  // widths. The returned pointer is the start of the next column.
  const size_t n = strnlen(field, width);
  std::memcpy(at, field, n);
  std::memset(at + n, ' ', width - n);
  return at + width;
}

// A number text of a received record: blanks alone are 0; anything but digits and blanks is refused.
bool Count(const char* text, size_t width, long& value) {
  value = 0;
  bool digits = false;
  for (size_t i = 0; i < width; ++i) {
    const char c = text[i];
    if (c == ' ' && !digits) continue;
    // Blanks may follow the digits only if they run to the end of the width: "  12 " is 12, while
    // "1 2" is refused. The value may be half built on refusal, so callers must look at the result
    // first.
    if (c < '0' || c > '9') return c == ' ' && digits && std::strspn(text + i, " ") >= width - i;
    digits = true;
    value = value * 10 + (c - '0');
  }
  return true;
}

// Takes the next column and moves at past it, stopping at the end of the block. Of a block that
// ends early, the column cut short keeps its part and the ones after it become empty. The width
// has to be smaller than the field, which also holds the NUL.
template <size_t N>
void Cut(const char*& at, const char* end, char (&field)[N], size_t width) {
  const size_t left = static_cast<size_t>(end - at);
  const size_t n = width < left ? width : left;
  std::memcpy(field, at, n);
  field[n] = '\0';
  at += n;
}

// The caller owns the copy and frees it with delete[]. A length of 0 still gives a one-character
// buffer, so null means only that there was no memory.
char* Copy(const char* data, size_t n) {
  char* copy = new (std::nothrow) char[n + 1];
  if (!copy) return nullptr;
  std::memcpy(copy, data, n);
  copy[n] = '\0';
  return copy;
}

}  // namespace

// The segment pointers must already be null here, because initFields deletes what they point to.
CStep::CStep() { initFields(); }

CStep::~CStep() { dropSegments(); }

void CStep::dropSegments() {
  for (char** p : {&macItems, &aqiSegment, &rbgSegment, &userSegment}) {
    // Each pointer is nulled after its delete, so the call can be repeated, as it is when
    // initFields is followed by the destructor.
    delete[] *p;
    *p = nullptr;
  }
  aqiLength = rbgLength = userLength = 0;
}

// An empty first character is enough for the fields, as they are read as NUL-terminated texts. The
// segments are freed too, so pointers into them end here.
void CStep::initFields() {
  for (char* f : {appId, appVersion, refNum, refNumExternal, quotenum, producerLob, productCode, producerId,
                  submittedDate, validationDate, lastUpdateDate, replyCode, replyText, quotationType, macRateCode,
                  rbgFlag, rbgReplyDate, confirmFlag, aqiLengthText, rbgLengthText, userLengthText, macCode,
                  macItemCountText})
    f[0] = '\0';
  dropSegments();
}

// Asks for each segment by reference; the answer's subId is its length. A segment that is not
// answered is skipped and is no error, so the result is true in any case.
bool CStep::loadSegments(CVoskModel* dataManager) {
  struct Segment {
    int id;
    char** data;
    int* length;
  };
  for (const Segment& s : {Segment{301, &aqiSegment, &aqiLength}, Segment{302, &rbgSegment, &rbgLength},
                           Segment{303, &userSegment, &userLength}}) {
    const EventMessage reply = sendNotification(EventMessage(dataManager, this, s.id, 0, refNum));
    if (reply.getMessageId() != 1 || !reply.getData() || reply.getMessageSubId() < 0) continue;
    // The old segment is freed before the new one is stored. If the copy fails, the length goes to
    // 0 with it, so that pointer and length keep agreeing.
    delete[] *s.data;
    *s.data = Copy(static_cast<const char*>(reply.getData()), static_cast<size_t>(reply.getMessageSubId()));
    *s.length = *s.data ? reply.getMessageSubId() : 0;
  }
  return true;
}

// Call this after loadSegments, since the three length texts are made from the lengths loaded
// there. A field whose message is not answered keeps its earlier value. False means that a segment
// or the MAC items do not fit the record, and the callers then send nothing.
bool CStep::loadQuotationFields(CVoskModel* dataManager) {
  struct Field {
    int id;
    char* text;
    size_t size;
  };
  const Field fields[] = {{351, quotenum, sizeof quotenum},          {317, appId, sizeof appId},
                          {318, appVersion, sizeof appVersion},       {319, refNum, sizeof refNum},
                          {324, refNumExternal, sizeof refNumExternal}, {304, producerId, sizeof producerId},
                          {305, producerLob, sizeof producerLob},     {306, productCode, sizeof productCode},
                          {307, quotationType, sizeof quotationType}, {400, submittedDate, sizeof submittedDate},
                          {308, macRateCode, sizeof macRateCode},     {309, rbgFlag, sizeof rbgFlag},
                          {310, validationDate, sizeof validationDate}, {311, lastUpdateDate, sizeof lastUpdateDate},
                          {312, rbgReplyDate, sizeof rbgReplyDate},   {313, confirmFlag, sizeof confirmFlag}};
  for (const Field& f : fields) Take(sendNotification(EventMessage(dataManager, this, f.id, 0, nullptr)), f.text, f.size);
  // A segment longer than its five digits cannot be sent: its length text stays empty and the record refused.
  bool fits = true;
  for (auto [length, text] : {std::pair{aqiLength, aqiLengthText}, std::pair{rbgLength, rbgLengthText},
                              std::pair{userLength, userLengthText}}) {
    if (length < 0 || length > kLongestSegment) {
      Log("quotation step: a segment of %s characters does not fit its length\n", std::to_string(length));
      text[0] = '\0';
      fits = false;
    } else {
      // Fills the digits from the last to the first, with zeros in front: a length of 1234 becomes
      // 01234.
      for (int i = 4, v = length; i >= 0; --i, v /= 10) text[i] = static_cast<char>('0' + v % 10);
      text[5] = '\0';
    }
  }
  Take(sendNotification(EventMessage(dataManager, this, 314, 0, nullptr)), macCode, sizeof macCode);
  const EventMessage count = sendNotification(EventMessage(dataManager, this, 315, 0, nullptr));
  // Without a count the MAC items stay as they are; an empty count text is later read as 0.
  if (count.getMessageId() != 1) return fits;
  // The number sits in the data pointer itself, and only its low 16 bits count, with their sign:
  // 0xFFFF reads as -1 and is refused below.
  const int n = static_cast<int16_t>(reinterpret_cast<intptr_t>(count.getData()));
  if (n < 0 || n > kMostMacItems) {
    Log("quotation step: %s MAC items do not fit their count\n", std::to_string(n));
    return false;
  }
  std::snprintf(macItemCountText, sizeof macItemCountText, "%02d", n);
  delete[] macItems;
  macItems = nullptr;
  if (n > 0) {
    // One slot of fixed width per item, plus one character for the last NUL. The slots start as
    // zeros, so an item that is not answered stays an empty text and goes into the record as
    // blanks.
    macItems = new (std::nothrow) char[kMacItemWidth * n + 1];
    if (!macItems) return false;
    std::memset(macItems, 0, kMacItemWidth * n + 1);
    for (int i = 0; i < n; ++i) {
      const EventMessage item = sendNotification(EventMessage(dataManager, this, 316, i, nullptr));
      char text[kMacItemWidth + 1];
      // The NUL is copied as well. After an item that fills its slot it falls on the first
      // character of the next slot, where the next item overwrites it; that is why the items are
      // written in rising order.
      if (Take(item, text, sizeof text)) std::memcpy(macItems + kMacItemWidth * i, text, std::strlen(text) + 1);
    }
  }
  return fits;
}

// Three texts at the fixed places 0, 9 and 14. The widths of 8 and 4 each leave one character
// free, and the zeros set before keep it as the closing NUL. The caller frees the data.
LONGVOID CStep::buildHeaderRecord() {
  char* out = new (std::nothrow) char[kHeaderLength];
  if (!out) return {0, nullptr};
  std::memset(out, 0, kHeaderLength);
  std::memcpy(out, appId, strnlen(appId, 8));
  std::memcpy(out + 9, appVersion, strnlen(appVersion, 4));
  std::memcpy(out + 14, refNum, strnlen(refNum, 15));
  return {kHeaderLength, out};
}

// Lays the fields out in the order readQuotationRecord takes them, so a change of a width or of
// the order belongs in both. Null data means the record could not be built; otherwise the caller
// frees it.
LONGVOID CStep::buildQuotationRecord() {
  long n = 0;
  if (!Count(macItemCountText, strnlen(macItemCountText, 2), n) || n > kMostMacItems) return {0, nullptr};
  for (int length : {aqiLength, rbgLength, userLength})
    if (length < 0 || length > kLongestSegment) {
      Log("quotation step: a segment of %s characters does not fit the record\n", std::to_string(length));
      return {0, nullptr};
    }
  const size_t macArea = static_cast<size_t>(kMacItemWidth * n);
  // The fixed columns below add up to 145, which kRecordFixedLength has to match because Put does
  // not check for room. Two MAC items of ten and segments of 100, 0 and 50 make 145 + 20 + 150 =
  // 315.
  const size_t total = kRecordFixedLength + macArea + aqiLength + rbgLength + userLength;
  char* out = new (std::nothrow) char[total];
  if (!out) return {0, nullptr};
  char* at = out;
  at = Put(at, quotenum, 15);
  at = Put(at, producerId, 6);
  at = Put(at, producerLob, 2);
  at = Put(at, productCode, 2);
  at = Put(at, quotationType, 1);
  at = Put(at, submittedDate, 17);
  at = Put(at, macRateCode, 16);
  at = Put(at, rbgFlag, 1);
  at = Put(at, validationDate, 17);
  at = Put(at, lastUpdateDate, 17);
  at = Put(at, rbgReplyDate, 17);
  at = Put(at, confirmFlag, 1);
  at = Put(at, aqiLengthText, 5);
  at = Put(at, rbgLengthText, 5);
  at = Put(at, userLengthText, 5);
  at = Put(at, macCode, 16);
  at = Put(at, macItemCountText, 2);
  // Each MAC item over its own ten characters: a short item does not blank the items after it.
  for (long i = 0; i < n; ++i) at = Put(at, macItems ? macItems + kMacItemWidth * i : "", kMacItemWidth);
  at = Put(at, aqiSegment ? aqiSegment : "", static_cast<size_t>(aqiLength));
  at = Put(at, rbgSegment ? rbgSegment : "", static_cast<size_t>(rbgLength));
  // Copied as it is, so that a NUL inside this segment and what follows it are kept; Put would
  // blank everything from the first NUL on.
  if (userLength) std::memcpy(at, userSegment, static_cast<size_t>(userLength));
  return {static_cast<int>(total), out};
}

// The columns stand in another order than in the quotation record, with producerId after the
// submitted date, and add up to 142. A shorter block leaves its last columns empty, the reply text
// first. Fields not named here keep their values.
void CStep::readReplyBlock(const char* block, int length) {
  const char* at = block;
  const char* end = block ? block + (length > 0 ? length : 0) : nullptr;
  Cut(at, end, quotenum, 15);
  Cut(at, end, producerLob, 2);
  Cut(at, end, productCode, 2);
  Cut(at, end, submittedDate, 17);
  Cut(at, end, producerId, 6);
  Cut(at, end, validationDate, 17);
  Cut(at, end, lastUpdateDate, 17);
  Cut(at, end, replyCode, 6);
  Cut(at, end, replyText, 60);
}

// Reads in two passes: first the fixed columns, then, once the counts and lengths in them have
// been checked against the block, the parts of varying length. On a failed check all fields are
// empty again.
bool CStep::readQuotationRecord(const char* block, int length) {
  initFields();
  if (!block || length < kRecordFixedLength) {
    Log("quotation record: %s characters, shorter than its fixed part\n", std::to_string(length));
    return false;
  }
  const char* at = block;
  const char* end = block + kRecordFixedLength;
  Cut(at, end, quotenum, 15);
  Cut(at, end, producerId, 6);
  Cut(at, end, producerLob, 2);
  Cut(at, end, productCode, 2);
  Cut(at, end, quotationType, 1);
  Cut(at, end, submittedDate, 17);
  Cut(at, end, macRateCode, 16);
  Cut(at, end, rbgFlag, 1);
  Cut(at, end, validationDate, 17);
  Cut(at, end, lastUpdateDate, 17);
  Cut(at, end, rbgReplyDate, 17);
  Cut(at, end, confirmFlag, 1);
  Cut(at, end, aqiLengthText, 5);
  Cut(at, end, rbgLengthText, 5);
  Cut(at, end, userLengthText, 5);
  Cut(at, end, macCode, 16);
  Cut(at, end, macItemCountText, 2);
  long n = 0, aqi = 0, rbg = 0, user = 0;
  const bool numbers = Count(macItemCountText, 2, n) && Count(aqiLengthText, 5, aqi) && Count(rbgLengthText, 5, rbg) &&
                       Count(userLengthText, 5, user);
  // The length the record claims for itself. A block may be longer, and the rest is ignored; a
  // shorter one is refused before anything past the fixed part is read.
  const long declared = kRecordFixedLength + kMacItemWidth * n + aqi + rbg + user;
  if (!numbers || declared > length) {
    Log("quotation record: %s\n", numbers ? std::to_string(length) + " characters, shorter than the " +
                                                std::to_string(declared) + " it declares"
                                          : std::string("a count or length that is not a number"));
    // Clears the fixed columns already taken, so that no half-read quotation stays in the step.
    initFields();
    return false;
  }
  at = block + kRecordFixedLength;
  // Made even for no items, so a null pointer at the end can only mean missing memory.
  macItems = Copy(at, static_cast<size_t>(kMacItemWidth * n));
  at += kMacItemWidth * n;
  struct Segment {
    long length;
    char** data;
    int* kept;
  };
  for (const Segment& s : {Segment{aqi, &aqiSegment, &aqiLength}, Segment{rbg, &rbgSegment, &rbgLength},
                           Segment{user, &userSegment, &userLength}}) {
    // An empty segment keeps the null pointer and zero length set by initFields.
    if (s.length) {
      *s.data = Copy(at, static_cast<size_t>(s.length));
      *s.kept = *s.data ? static_cast<int>(s.length) : 0;
    }
    // Moves on even when the copy failed, since the next segment starts there regardless.
    at += s.length;
  }
  return macItems != nullptr;
}

// Creates a message, registers the header and the quotation record with it and then sends it, or
// writes it to the path. The message is not released here on any exit: the submit, update and
// select steps do that after the call.
bool CStep::sendRecords(const char* code, bool toFile, const char* path) {
  // Reset first, so that a release after a failed creation does not name an earlier message.
  messageId = 0;
  const EventMessage created = sendNotification(EventMessage(nullptr, this, 75, 0, const_cast<char*>(code)));
  if (created.getMessageId() != 1) return false;
  messageId = created.getMessageSubId();
  CVoskModel* messages = created.getMessageFrom();
  LONGVOID header = buildHeaderRecord();
  sendNotification(EventMessage(messages, this, 79, messageId, &header));
  // The buffer is gone once 79 returns, so its receiver has to have taken the contents by then;
  // the same holds for the record and 80.
  delete[] header.data;
  LONGVOID record = buildQuotationRecord();
  // A record that could not be built is not offered, and the send then ends as a failure.
  const bool registered =
      record.data && sendNotification(EventMessage(messages, this, 80, messageId, &record)).getMessageId() == 1;
  delete[] record.data;
  if (!registered) return false;
  const EventMessage out = toFile ? sendNotification(EventMessage(messages, this, 103, messageId, const_cast<char*>(path)))
                                  : sendNotification(EventMessage(messages, this, 82, messageId, nullptr));
  return out.getMessageId() == 1;
}

// The id goes out twice, as the subId and as the data.
void CStep::releaseMessage() {
  sendNotification(EventMessage(nullptr, this, 89, messageId, reinterpret_cast<void*>(static_cast<intptr_t>(messageId))));
}

// The counterpart of releaseMessage for a message that is not used up: 91 is sent in place of 89.
void CStep::putBackMessage() {
  sendNotification(EventMessage(nullptr, this, 91, messageId, nullptr));
}

// Gives the one block of a reply, or null. The block belongs to the message, so the caller has to
// be done with it before it calls releaseMessage. On null after a message was created, the message
// has been released here already.
const LONGVOID* CStep::receiveSingleBlock(const char* code, int receiveId, char* path) {
  // A reply from XOV stays queued until the message is released, after the step has used it.
  const EventMessage created =
      sendNotification(EventMessage(nullptr, this, 75, path ? 1 : 2, const_cast<char*>(code)));
  if (created.getMessageId() != 1) return nullptr;
  messageId = created.getMessageSubId();
  CVoskModel* messages = created.getMessageFrom();
  const EventMessage got = path ? sendNotification(EventMessage(messages, this, 105, messageId, path))
                                : sendNotification(EventMessage(messages, this, receiveId, messageId, nullptr));
  const LONGVOID* block = nullptr;
  refusedToken = false;
  if (got.getMessageId() != 0) {
    const EventMessage type = sendNotification(EventMessage(messages, this, 97, messageId, nullptr));
    // An answer of type S103 carries no block for the caller. It sets refusedToken, by which a
    // caller can tell this null from an ordinary one, and the header texts are read so that refNum
    // says which request it concerns.
    refusedToken = type.getMessageId() == 1 && type.getData() &&
                   std::strcmp(static_cast<const char*>(type.getData()), "S103") == 0 && readHeaderTexts(messages);
  }
  if (got.getMessageId() != 0 && !refusedToken) {
    const EventMessage count = sendNotification(EventMessage(messages, this, 96, messageId, nullptr));
    // Exactly one block is accepted, and the header texts have to be readable before it is
    // fetched.
    if (count.getMessageId() != 0 && reinterpret_cast<intptr_t>(count.getData()) == 1 && readHeaderTexts(messages)) {
      const EventMessage first = sendNotification(EventMessage(messages, this, 94, messageId, nullptr));
      block = first.getMessageId() == 1 ? static_cast<const LONGVOID*>(first.getData()) : nullptr;
    }
  }
  if (block && block->data) return block;
  releaseMessage();
  return nullptr;
}

// Fetches the application id, version and reference of the current message, so messageId must be
// set. Stops at the first text that is not answered; the fields before it are already overwritten
// then.
bool CStep::readHeaderTexts(CVoskModel* messages) {
  struct Text {
    int id;
    char* field;
    size_t size;
  };
  for (const Text& t : {Text{98, appId, sizeof appId}, Text{99, appVersion, sizeof appVersion}, Text{100, refNum, sizeof refNum}}) {
    const EventMessage r = sendNotification(EventMessage(messages, this, t.id, messageId, nullptr));
    if (r.getMessageId() == 0 || !r.getData()) return false;
    const char* text = static_cast<const char*>(r.getData());
    const size_t n = std::strlen(text);
    // A text that does not fit with its NUL is left out whole, and the field keeps its earlier
    // value.
    if (n < t.size) std::memcpy(t.field, text, n + 1);
  }
  return true;
}

// The answers of a step that does not take part in an action: false from here on, and no reference
// at the end. A step class replaces the ones it carries out.
bool CStep::logon(int) { return false; }
bool CStep::logoff(int) { return false; }
bool CStep::spare1(int) { return false; }
bool CStep::submit(bool, char*) { return false; }
bool CStep::sendUpdate(bool, char*) { return false; }
bool CStep::receiveReply(bool, char*) { return false; }
bool CStep::setViewMode(bool) { return false; }
bool CStep::sendSelect(bool) { return false; }
bool CStep::spare2(int) { return false; }
bool CStep::spare3(int) { return false; }
bool CStep::notifySubmitted() { return false; }
bool CStep::notifySubmittedAlt() { return false; }
const char* CStep::getSubmitReference() { return nullptr; }
