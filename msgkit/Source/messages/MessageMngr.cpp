/*
 * Keeps a list of messages under numeric ids and moves them between the application, the queue
 * link and message files. An outgoing message is created, given a header and buffers, and its
 * buffers are copied into blocks that are then sent or written to a file. A received one is filled
 * from the link or from a refusal kept earlier, read through the getters and at last released by
 * Detach, which may also have to finish the queue transaction. Operations that need the session
 * open it if it is closed and close it again afterwards, except when a reply is held for release.
 * execNotification maps numbered events onto these operations.
 */
#include "MessageMngr.h"

#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <vector>

namespace {

// A block of a message as sent or received: 'B' data in memory, 'F' a file whose path is the data.
struct Mess {
  // 'B' or 'F' in the blocks built from buffers and files here; it decides whether the data is
  // content or a path.
  char type;
  int length;
  char* data;
  ~Mess() {
    // Message text can hold passwords, so it is wiped before it is freed, terminator included;
    // explicit_bzero is used because a plain memset just before a delete may be optimised away.
    if (data) explicit_bzero(data, static_cast<size_t>(length) + 1);
    delete[] data;
  }
};

// Copies the bytes and adds a NUL that the length does not count, so that a path can go straight
// to stat or remove. Returns null when either allocation fails.
Mess* NewMess(char type, const char* bytes, size_t length) {
  auto* m = new (std::nothrow) Mess{type, static_cast<int>(length), new (std::nothrow) char[length + 1]};
  if (!m) return nullptr;
  if (!m->data) {
    delete m;
    return nullptr;
  }
  std::memcpy(m->data, bytes, length);
  m->data[length] = '\0';
  return m;
}

struct MessageCore {
  bool sent = false;
  CVectorList<Mess> blocks;
  xov::HeaderRecord header{};
  xov::ReplyRecord reply;
  bool headerSet = false;
  // Set once a block has really been added; SendOne refuses a message without it.
  bool blocksSet = false;
  HWND owner = nullptr;
  // A reply taken off its queue only when its message is released (after the receiver has used it): until then
  // it is held under the session, which stays open for it; a process that ends first leaves it queued.
  bool takeOnRelease = false;
  // True while the reply is neither committed nor rolled back; Detach must then do one of the two.
  bool held = false;
  // Remembers that the receive opened the session itself, so the release has to close it.
  bool closeOnRelease = false;
  MessageCore() { blocks.ownsItems = true; }
};

// Raised before use, so the first id is 1. Zero is thus free to mean "no current message" or "make
// a new one", and -1 a failure. The counter is shared by all managers.
int g_nextId = 0;

// Types whose blocks carry passwords or the logon token: never traced.
bool Secret(const char* code) {
  return code && (std::strcmp(code, "S001") == 0 || std::strcmp(code, "S002") == 0 || std::strcmp(code, "S101") == 0 ||
                  std::strcmp(code, "S102") == 0);
}

// The error state of an operation kept across the closing of the session it opened for itself.
struct SavedError {
  // The values are captured when the object is made, so it must be built before the call that
  // could overwrite them.
  short gravity = xov::Gravity(), code = xov::ErrorCode(), step = xov::CurrentStep();
  int reason = xov::Reason();
  void Restore() const {
    xov::SetError(gravity, code, reason);
    xov::SetStep(step);
  }
};

// Takes the session state from before the operation: a session that was already open belongs to
// the caller and stays open. An earlier error is put back after the close; without one, whatever
// the close itself reported stands.
void CloseIfOpened(bool wasOpen) {
  if (wasOpen) return;
  const SavedError saved;
  CloseSessionXOV();
  if (saved.gravity || saved.code || saved.reason) saved.Restore();
}

// The data folder ends with a slash, so the name is simply appended. An empty folder gives an
// empty path, which callers refuse, rather than a bare name in the working directory.
std::string DefaultFile(const char* name) {
  const std::string folder = xov::DataFolder();
  return folder.empty() ? std::string() : folder + name;
}

// strncpy leaves no terminator when the text fills the field, hence the explicit one; size must be
// at least 1.
void Text(char* out, size_t size, const char* text) {
  std::strncpy(out, text ? text : "", size - 1);
  out[size - 1] = '\0';
}

}  // namespace

struct CMessage {
  MessageCore* core = new MessageCore;
  // Decides which list the getters read: the registered buffers of an outgoing message, the core's
  // blocks of a received one.
  bool outgoing = true;
  std::string code;
  CVectorList<CMessageBuffer> buffers;
  int id = 0;
  CMessage() { buffers.ownsItems = true; }
  ~CMessage() {
    // A reply with a nonzero id is freed through the link first, while the core that contains its
    // record still exists.
    if (core->reply.id != 0) xov::FreeReply(core->reply);
    delete core;
  }
};

// Copies the data. A null pointer or negative length leaves the length at -1, which AppendBuffers
// skips; a length of 0 is a valid empty buffer.
CMessageBuffer::CMessageBuffer(int messageId, const char* data, int length)
    : messageId_(messageId), data_(nullptr), length_(-1) {
  if (!data || length < 0) return;
  data_ = new char[static_cast<size_t>(length) + 1];
  std::memcpy(data_, data, static_cast<size_t>(length));
  data_[length] = '\0';
  length_ = length;
}

CMessageBuffer::~CMessageBuffer() {
  if (data_) explicit_bzero(data_, static_cast<size_t>(length_) + 1);
  delete[] data_;
}

PLN_IMPLEMENT_RUNTIMECLASS(CMessageMngr);

CMessageMngr::CMessageMngr() : CVoskModel(this) {}

CMessageMngr::~CMessageMngr() {
  for (void* pos = messages_.getHeadPosition(); pos; messages_.getNext(pos))
    delete static_cast<CMessage*>(messages_.getAt(pos));
  messages_.DetachAll();
  delete[] result_.data;
}

CMessage* CMessageMngr::Find(int id) const {
  for (void* pos = messages_.getHeadPosition(); pos; messages_.getNext(pos)) {
    auto* m = static_cast<CMessage*>(messages_.getAt(pos));
    if (m && m->id == id) return m;
  }
  return nullptr;
}

// Returns the new message's id. A null code is stored as an empty one.
int CMessageMngr::Create(const char* code, bool outgoing) {
  auto* m = new CMessage;
  m->outgoing = outgoing;
  m->code = code ? code : "";
  m->id = ++g_nextId;
  // Asks the observers for an owner window, later passed to the link with Put and Get; an answer
  // whose message id is not 1 leaves it null.
  EventMessage owner = sendNotification(EventMessage(nullptr, this, 602, 0, nullptr));
  if (owner.getMessageId() == 1) m->core->owner = static_cast<HWND>(owner.getData());
  messages_.Add(m);
  return m->id;
}

// Accepts the record for five codes and takes the type from the message's code, since the record
// carries none. The encryption and MAC flags stay 0 from the reset.
bool CMessageMngr::RegisterHeader(int id, LONGVOID* header) {
  CMessage* m = Find(id);
  if (!m || !header || !header->data) return false;
  const std::string& c = m->code;
  if (c == "Q008") return true;  // answered, and nothing is stored
  if (c != "Q001" && c != "Q002" && c != "Q003" && c != "Q009" && c != "Q010") return false;
  xov::HeaderRecord& h = m->core->header;
  h = xov::HeaderRecord{};
  const size_t n = header->length > 0 ? static_cast<size_t>(header->length) : 0;
  // Each field read no further than the record's length and its own room.
  auto field = [&](size_t at, char* out, size_t room) {
    // A field that starts past the record stays empty. With a length of 12, the version at offset
    // 9 gets at most three characters and the reference number at 14 none.
    if (at >= n) return;
    const char* p = header->data + at;
    size_t len = 0;
    while (len < room - 1 && at + len < n && p[len]) ++len;
    std::memcpy(out, p, len);
    out[len] = '\0';
  };
  // These offsets differ from a message file's: there the type stands at 14 and the reference
  // number at 19.
  field(0, h.applId, sizeof h.applId);
  field(9, h.appVers, sizeof h.appVers);
  field(14, h.refNum, sizeof h.refNum);
  Text(h.type, sizeof h.type, c.c_str());
  m->core->headerSet = true;
  return true;
}

// Takes ownership of the buffer: for an unknown message it is deleted here, so the caller must not
// touch it afterwards.
bool CMessageMngr::RegisterBuffer(int id, CMessageBuffer* buffer) {
  CMessage* m = Find(id);
  if (!m || !buffer) {
    delete buffer;
    return false;
  }
  return m->buffers.Add(buffer) != 0;
}

// Copies the valid buffers into blocks, the form that sending and writing work from. The buffers
// themselves stay in their list, which the getters read for outgoing messages.
void CMessageMngr::AppendBuffers(CMessage* m) {
  for (void* pos = m->buffers.getHeadPosition(); pos; m->buffers.getNext(pos)) {
    auto* b = static_cast<CMessageBuffer*>(m->buffers.getAt(pos));
    if (!b || b->getLength() < 0) continue;
    if (Mess* block = NewMess('B', b->getData(), static_cast<size_t>(b->getLength()))) {
      m->core->blocks.Add(block);
      m->core->blocksSet = true;
    }
  }
}

// Needs a header and at least one block. The descriptors only borrow the blocks' pointers, so the
// blocks must stay unchanged until Put returns.
bool CMessageMngr::SendOne(CMessage* m) {
  MessageCore* core = m->core;
  if (!core->headerSet || !core->blocksSet || core->blocks.getCount() == 0) return false;
  const bool wasOpen = xov::IsSessionOpen();
  if (!wasOpen && !OpenSessionXOV()) return false;
  xov::SetStep(xov::kSend);
  const int count = core->blocks.getCount();
  std::vector<xov::BlockDescriptor> descriptors(static_cast<size_t>(count));
  // An entry stays null for a file block, whose path travels in the descriptor's name instead.
  std::vector<char*> data(static_cast<size_t>(count), nullptr);
  for (int i = 0; i < count; ++i) {
    auto* b = static_cast<Mess*>(core->blocks.getAt(i));
    xov::BlockDescriptor& d = descriptors[static_cast<size_t>(i)];
    d.type = b->type;
    if (b->type == 'B') {
      d.length = b->length;
      d.nameLength = 0;
      d.name = nullptr;
      data[static_cast<size_t>(i)] = b->data;
    } else {
      // A file block carries its path as its name and the file's length as its own.
      struct stat st{};
      d.length = ::stat(b->data, &st) == 0 ? static_cast<int>(st.st_size) : 0;
      d.name = b->data;
      d.nameLength = static_cast<short>(b->length);
    }
    if (xov::TracingSent() && !Secret(m->code.c_str())) xov::Trace(b->data, static_cast<size_t>(b->length));
  }
  xov::SendDescription send{static_cast<short>(count), descriptors.data(), data.data()};
  const bool ok = xov::Put(core->header, send, core->owner);
  if (ok)
    core->sent = true;
  else
    xov::ReportCommError();
  // Runs after the error is reported and keeps it readable, so GetCommErrorCode still answers for
  // a failed send once the session is closed.
  CloseIfOpened(wasOpen);
  return ok;
}

bool CMessageMngr::Send(int id, bool addBuffers) {
  CMessage* m = Find(id);
  if (!m) return false;
  if (addBuffers) AppendBuffers(m);
  return SendOne(m);
}

// Appends the message to the file, or to quote.anp in the data folder when no file is named. The
// buffers are turned into blocks first, so none need have been sent.
bool CMessageMngr::Serialize(int id, const char* file) {
  CMessage* m = Find(id);
  if (!m) return false;
  AppendBuffers(m);
  MessageCore* core = m->core;
  if (!core->headerSet || core->blocks.getCount() == 0) return false;
  const std::string path = file ? std::string(file) : DefaultFile("quote.anp");
  if (path.empty()) return false;
  std::vector<xov::FileBlock> blocks;
  for (void* pos = core->blocks.getHeadPosition(); pos; core->blocks.getNext(pos)) {
    auto* b = static_cast<Mess*>(core->blocks.getAt(pos));
    // The text stops at the first NUL while the recorded length keeps the full size: five bytes
    // "AB", NUL, "CD" are written as the text "AB" with 5 recorded.
    blocks.push_back({b->type, std::string(b->data, std::strlen(b->data)), static_cast<unsigned>(b->length)});
  }
  return xov::WriteMessageFile(path.c_str(), core->header, blocks);
}

// Replaces the header and blocks of an existing message with those of the file's first message.
// Everything is checked before the message is touched, so a refused file leaves it as it was.
bool CMessageMngr::UnSerialize(int id, const char* file) {
  CMessage* m = Find(id);
  if (!m) return false;
  const std::string path = file ? std::string(file) : DefaultFile("QuotMess.log");
  std::ifstream in(path, std::ios::binary);
  if (path.empty() || !in) return false;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  xov::HeaderRecord header{};
  std::vector<xov::FileBlock> blocks;
  std::string why;
  if (!xov::ReadMessageFile(bytes.data(), bytes.size(), header, blocks, why)) return false;
  // A file block may only name a file of the temporary folder: the file is refused whole otherwise.
  const std::string temp = xov::TempFolder();
  // Detach removes the files named by a received message's file blocks, so a path outside the
  // folder could cost an unrelated file. InsideFolder also fails for a file that does not exist.
  for (const xov::FileBlock& b : blocks)
    if (b.type == 'F' && !xov::InsideFolder(b.text, temp)) return false;
  MessageCore* core = m->core;
  core->blocks.DetachAll();
  core->blocksSet = false;
  core->header = header;
  core->headerSet = true;
  for (const xov::FileBlock& b : blocks)
    if (Mess* block = NewMess(b.type, b.text.data(), b.text.size())) {
      core->blocks.Add(block);
      core->blocksSet = true;
    }
  // False when the file yielded no block, though the header has been replaced by then.
  return core->blocksSet;
}

// Stores an invalid-token refusal of type S103 under the code that was asked for, and clears the
// error because the refusal now counts as an answer. Returns false, with the error untouched, for
// anything else.
bool CMessageMngr::KeepRefusal(const char* code, const xov::HeaderRecord& header) {
  if (!code || xov::ErrorCode() != xov::kInvalidToken || std::strncmp(header.type, "S103", 4) != 0) return false;
  // Bounded: a flood of refusals keeps the first ones, each of which still names its request.
  constexpr size_t kMostRefusals = 1024;
  if (refusals_.size() < kMostRefusals) refusals_.emplace_back(code, header);
  xov::ClearError();
  return true;
}

// Gives the message the oldest refusal kept for this code: its header is set and its blocks are
// emptied, so the caller recognises it by the type S103 and a block count of 0.
bool CMessageMngr::HandRefusal(CMessage* m, const char* code) {
  for (auto it = refusals_.begin(); code && it != refusals_.end(); ++it) {
    if (it->first != code) continue;
    m->core->header = it->second;
    m->core->headerSet = true;
    m->core->blocks.DetachAll();
    m->core->blocksSet = false;
    // Erasing invalidates the iterator, so the function returns at once instead of going on with
    // the loop.
    refusals_.erase(it);
    return true;
  }
  return false;
}

// Fills the message from a kept refusal or from the queue, and returns its id or -1. Kept refusals
// come first and need no session.
int CMessageMngr::ReceiveInto(CMessage* m, const char* code) {
  MessageCore* core = m->core;
  if (HandRefusal(m, code)) return m->id;
  const bool wasOpen = xov::IsSessionOpen();
  if (!wasOpen && !OpenSessionXOV()) return -1;
  xov::SetStep(xov::kReceive);
  bool ok = xov::Get(code, core->owner, core->reply, core->header);
  if (!ok && xov::SessionState() != 2 && KeepRefusal(code, core->header)) {
    // The refusal was taken off its queue by the link: handed out now, in place of a reply.
    CloseIfOpened(wasOpen);
    HandRefusal(m, code);
    return m->id;
  }
  if (!ok) {
    if (xov::SessionState() == 2) {
      // The rollback may set an error state of its own; the caller should see why the receive
      // failed.
      const SavedError saved;
      xov::Rollback(core->reply);
      saved.Restore();
    }
    xov::ReportCommError();
  } else {
    core->headerSet = true;
    core->blocks.DetachAll();
    core->blocksSet = false;
    for (short i = 0; i < core->reply.count; ++i) {
      const xov::BlockDescriptor& d = core->reply.descriptors[i];
      // The content or the path is copied out of the reply, because the commit below frees what
      // the link holds.
      Mess* block = d.type == 'B' ? NewMess('B', core->reply.data[i], static_cast<size_t>(d.length))
                                  : NewMess(d.type, d.name, static_cast<size_t>(d.nameLength));
      if (!block) continue;
      core->blocks.Add(block);
      core->blocksSet = true;
      if (xov::TracingReceived() && !Secret(code)) xov::Trace(block->data, static_cast<size_t>(block->length));
    }
    if (core->takeOnRelease && core->blocksSet) {
      // Returns without committing or closing: the reply stays under the open session until Detach
      // decides. Closing here would end the session the held reply depends on.
      core->held = true;
      core->closeOnRelease = !wasOpen;
      return m->id;
    }
    // Taken off the queue after the last block; a reply without blocks is taken too, so that it cannot hold
    // the session, and answers false.
    xov::SetStep(xov::kCommit);
    if (core->reply.count > 0) {
      // The files of file blocks stay with the message: the commit frees only what the link holds.
      for (short i = 0; i < core->reply.count; ++i)
        if (core->reply.descriptors[i].type == 'F') core->reply.descriptors[i].type = 'f';
    }
    // A failed commit turns the receive into a failure even though the blocks were copied.
    if (!xov::Commit(core->reply)) {
      xov::ReportCommError();
      ok = false;
    }
    if (!core->blocksSet) ok = false;
  }
  CloseIfOpened(wasOpen);
  return ok ? m->id : -1;
}

// The message must exist before it can be filled, so it is created first as a received one and
// released again on failure; no empty entry stays in the list.
int CMessageMngr::Receive(const char* code) {
  const int id = Create(code, false);
  const int got = ReceiveInto(Find(id), code);
  if (got < 0) Detach(id);
  return got;
}

// Receives into a message made earlier, which is how one marked takeOnRelease gets its reply. On
// failure the message stays in the list.
int CMessageMngr::Receive(int id, const char* code) {
  CMessage* m = Find(id);
  return m ? ReceiveInto(m, code) : -1;
}

// Asks without consuming: a kept refusal answers at once, and a reply met by the look is rolled
// back onto its queue.
bool CMessageMngr::IsWaitingMessage(const char* code) {
  for (const auto& kept : refusals_)
    if (code && kept.first == code) return true;
  const bool wasOpen = xov::IsSessionOpen();
  if (!wasOpen && !OpenSessionXOV()) return false;
  xov::SetStep(xov::kReceive);
  xov::ReplyRecord reply;
  xov::HeaderRecord header{};
  // A look at the queue as it is: the type's wait interval is for receiving, not for asking.
  bool waiting = xov::Look(code, nullptr, reply, header);
  // The rollback ends the transaction the look began; without it the reply would not be free for
  // the receive that follows.
  if (xov::SessionState() == 2) {
    xov::SetStep(xov::kFreeReply);
    xov::Rollback(reply);
  } else if (!waiting && KeepRefusal(code, header)) {
    // A look that met a refusal took it off the queue: it waits here now.
    waiting = true;
  }
  // An empty queue is a normal answer here, so only that error is cleared; others remain for
  // IsCommError.
  if (!waiting && xov::ErrorCode() == xov::kNoReply) xov::ClearError();
  CloseIfOpened(wasOpen);
  return waiting;
}

// Observers get 528 before the look and 529 after it, whatever the outcome.
bool CMessageMngr::IsWaitingReplySubmitQuotationMessage() {
  sendNotification(EventMessage(nullptr, this, 528, 0, nullptr));
  const bool waiting = IsWaitingMessage("Q101");
  sendNotification(EventMessage(nullptr, this, 529, 0, nullptr));
  return waiting;
}

// Releases a message and finishes its held reply: committed by default, rolled back with putBack.
// An unknown id answers true, as there is nothing to release.
bool CMessageMngr::Detach(int id, bool putBack) {
  CMessage* m = Find(id);
  if (!m) return true;
  messages_.Detach(m);
  // A released id must not stay current, or StepId would search the list for a message that is
  // gone.
  if (currentId_ == id) currentId_ = 0;
  if (m->core->held) {
    if (putBack) {
      // Backed out: the reply is queued again for the next receiver.
      xov::SetStep(xov::kRollback);
      xov::Rollback(m->core->reply);
    } else {
      xov::SetStep(xov::kCommit);
      if (!xov::Commit(m->core->reply)) xov::ReportCommError();
    }
    // The parameter means "was open before", hence the negation: closeOnRelease set means the
    // receive opened the session, and it is closed now.
    CloseIfOpened(!m->core->closeOnRelease);
  }
  // Files of received file blocks go with the message.
  for (void* pos = m->core->blocks.getHeadPosition(); pos; m->core->blocks.getNext(pos)) {
    auto* b = static_cast<Mess*>(m->core->blocks.getAt(pos));
    // Only received files are removed; a file named by an outgoing message is left in place.
    if (!m->outgoing && b && b->type == 'F') std::remove(b->data);
  }
  delete m;
  return true;
}

// Null for an unknown id or a message without a header. The pointer leads into the message itself,
// so it must not be used after the release; the next three getters work alike.
const char* CMessageMngr::getMessageType(int id) {
  CMessage* m = Find(id);
  return m && m->core->headerSet ? m->core->header.type : nullptr;
}
const char* CMessageMngr::getMessageApplId(int id) {
  CMessage* m = Find(id);
  return m && m->core->headerSet ? m->core->header.applId : nullptr;
}
const char* CMessageMngr::getMessageAppVers(int id) {
  CMessage* m = Find(id);
  return m && m->core->headerSet ? m->core->header.appVers : nullptr;
}
const char* CMessageMngr::getMessageRefNum(int id) {
  CMessage* m = Find(id);
  return m && m->core->headerSet ? m->core->header.refNum : nullptr;
}
bool CMessageMngr::getMessageIsEncrypt(int id) {
  CMessage* m = Find(id);
  return m && m->core->headerSet && m->core->header.encrypted == 1;
}
bool CMessageMngr::getMessageIsMac(int id) {
  CMessage* m = Find(id);
  return m && m->core->headerSet && m->core->header.mac == 1;
}

// -1 for an unknown id, which also makes getMessageIdBuffer refuse every index.
int CMessageMngr::getMessageIdBufferCount(int id) {
  CMessage* m = Find(id);
  if (!m || !m->core) return -1;
  return m->outgoing ? m->buffers.getCount() : m->core->blocks.getCount();
}

// The result is a copy in result_, shared with getMessageIdHeader: the next successful call of
// either frees it, so callers must take what they need first. Its length runs to the first NUL.
LONGVOID* CMessageMngr::getMessageIdBuffer(int id, int index) {
  CMessage* m = Find(id);
  if (!m || index < 0 || index >= getMessageIdBufferCount(id)) return nullptr;
  const char* data = nullptr;
  if (m->outgoing)
    data = static_cast<CMessageBuffer*>(m->buffers.getAt(index))->getData();
  else
    data = static_cast<Mess*>(m->core->blocks.getAt(index))->data;
  delete[] result_.data;
  result_.data = nullptr;
  result_.length = data ? static_cast<int>(std::strlen(data)) : 0;
  if (data) {
    result_.data = new char[static_cast<size_t>(result_.length) + 1];
    std::memcpy(result_.data, data, static_cast<size_t>(result_.length) + 1);
  }
  return &result_;
}

// Builds one buffer of NUL-terminated texts (block count, type, application, version, reference
// number) followed by two flag characters, 'O' for set and 'N' for not.
LONGVOID* CMessageMngr::getMessageIdHeader(int id) {
  CMessage* m = Find(id);
  if (!m) return nullptr;
  const std::string count = std::to_string(getMessageIdBufferCount(id));
  const xov::HeaderRecord& h = m->core->header;
  const char* texts[] = {count.c_str(), h.type, h.applId, h.appVers, h.refNum};
  // Five terminators and two flags take 7 of the 11 extra bytes; the other 4 stay zero and close
  // the record. Texts of 17 characters in all give a length of 28.
  size_t total = 11;
  for (const char* t : texts) total += std::strlen(t);
  delete[] result_.data;
  result_.data = new char[total]();
  char* p = result_.data;
  for (const char* t : texts) {
    std::strcpy(p, t);
    p += std::strlen(t) + 1;
  }
  *p++ = h.encrypted == 1 ? 'O' : 'N';
  *p = h.mac == 1 ? 'O' : 'N';
  result_.length = static_cast<int>(total);
  return &result_;
}

// The direction is the flag to skip: true finds the first received message, false the first
// outgoing one. A hit becomes the current message; -1 leaves the current one unchanged.
int CMessageMngr::getFirstId(bool direction) {
  for (void* pos = messages_.getHeadPosition(); pos; messages_.getNext(pos)) {
    auto* m = static_cast<CMessage*>(messages_.getAt(pos));
    if (m->outgoing != direction) return currentId_ = m->id;
  }
  return -1;
}

int CMessageMngr::getLastId(bool direction) {
  for (void* pos = messages_.getTailPosition(); pos; messages_.getPrev(pos)) {
    auto* m = static_cast<CMessage*>(messages_.getAt(pos));
    if (m->outgoing != direction) return currentId_ = m->id;
  }
  return -1;
}

// From the remembered id towards the tail (or the head), skipping the messages whose outgoing flag equals the
// direction; without a remembered id, the first received message.
int CMessageMngr::StepId(bool forward, bool direction) {
  if (currentId_ == 0) return getFirstId(true);
  // Set only after the test below it, so the current message itself is not returned. With 1 and 3
  // outgoing, 2 and 4 received, and 2 current, a forward step with direction true skips 3 and
  // gives 4.
  bool past = false;
  for (void* pos = forward ? messages_.getHeadPosition() : messages_.getTailPosition(); pos;
       forward ? messages_.getNext(pos) : messages_.getPrev(pos)) {
    auto* m = static_cast<CMessage*>(messages_.getAt(pos));
    if (past && m->outgoing != direction) return currentId_ = m->id;
    if (m->id == currentId_) past = true;
  }
  return -1;
}

int CMessageMngr::getNextId(bool direction) { return StepId(true, direction); }
int CMessageMngr::getPrevId(bool direction) { return StepId(false, direction); }

bool CMessageMngr::OpenSession() { return OpenSessionXOV(); }
bool CMessageMngr::CloseSession() { return CloseSessionXOV(); }
bool CMessageMngr::IsCommError() { return xov::Gravity() != 0 || xov::ErrorCode() != 0 || xov::Reason() != 0; }
short CMessageMngr::GetCommErrorCode() { return xov::ErrorCode(); }
short CMessageMngr::GetCommStepCode() { return xov::CurrentStep(); }
void CMessageMngr::ShowCommError() {}

// Maps receive events to the code to ask for. 85 has no entry because it reads a message file; an
// unknown id gives null.
const char* CMessageMngr::getCorrespondingXovId(int busId) {
  switch (busId) {
    case 83: return "Q101";
    case 84: return "Q102";
    case 86: return "Q103";
    case 87: return "Q109";
    case 88: return "Q110";
    default: return nullptr;
  }
}

// The reply starts as a failure (message id 0), so a case that does not call answer reports one.
// Events that set continueFlag to 0 do so whether or not they succeed.
EventMessage CMessageMngr::execNotification(EventMessage* message, int& continueFlag) {
  EventMessage reply(message->getMessageFrom(), this, 0, 0, nullptr);
  const int id = message->getMessageId();
  const int sub = message->getMessageSubId();
  void* data = message->getData();
  auto answer = [&](bool ok, int subId = 0, void* out = nullptr) {
    reply.setAt(message->getMessageFrom(), this, ok ? 1 : 0, subId, out);
  };
  switch (id) {
    case 75:
      continueFlag = 0;
      if (data) {
        // Sub-id 0 makes an outgoing message, any other a received one; the new id comes back as
        // the reply's sub-id.
        const int created = Create(static_cast<const char*>(data), sub == 0);
        // subId 2: a received reply taken off its queue only at its release (89).
        if (sub == 2) Find(created)->core->takeOnRelease = true;
        answer(true, created);
      }
      break;
    case 76: case 77: case 78: {
      static const char* const codes[] = {"Q101", "Q102", "Q103"};
      continueFlag = 0;
      answer(IsWaitingMessage(codes[id - 76]));
      break;
    }
    case 79:
      answer(data && RegisterHeader(sub, static_cast<LONGVOID*>(data)));
      break;
    case 80: {
      // The message is looked up before the buffer is made, so nothing is copied for an unknown
      // id.
      auto* record = static_cast<LONGVOID*>(data);
      answer(record && record->data && Find(sub) &&
             RegisterBuffer(sub, new CMessageBuffer(sub, record->data, record->length)));
      break;
    }
    case 81:
      answer(OpenSession());
      break;
    case 82: {
      CMessage* m = Find(sub);
      if (m) AppendBuffers(m);
      answer(m && SendOne(m));
      break;
    }
    case 83: case 84: case 86: case 87: case 88: {
      const char* code = getCorrespondingXovId(id);
      // Sub-id 0 receives into a new message, any other into the message with that id.
      const int got = sub == 0 ? Receive(code) : Receive(sub, code);
      answer(got > 0, got > 0 ? got : 0);
      break;
    }
    case 85: case 105:
      answer(data && UnSerialize(sub, static_cast<const char*>(data)));
      break;
    case 90:
      answer(CloseSession());
      break;
    case 94: {
      continueFlag = 0;
      // The index travels as the value of the data pointer and is not an address; the count in
      // event 96 goes back the same way.
      LONGVOID* r = getMessageIdBuffer(sub, static_cast<int>(reinterpret_cast<intptr_t>(data)));
      if (r && r->data) answer(true, 0, r);
      break;
    }
    case 95: {
      continueFlag = 0;
      LONGVOID* r = getMessageIdHeader(sub);
      if (r && r->data) answer(true, 0, r);
      break;
    }
    case 96: {
      continueFlag = 0;
      const int count = getMessageIdBufferCount(sub);
      answer(count != 0, 0, reinterpret_cast<void*>(static_cast<intptr_t>(count)));
      break;
    }
    case 97: case 98: case 99: case 100: {
      continueFlag = 0;
      const char* text = id == 97 ? getMessageType(sub) : id == 98 ? getMessageApplId(sub)
                       : id == 99 ? getMessageAppVers(sub) : getMessageRefNum(sub);
      answer(text != nullptr, 0, const_cast<char*>(text));
      break;
    }
    case 101: case 102: {
      continueFlag = 0;
      const bool flag = id == 101 ? getMessageIsEncrypt(sub) : getMessageIsMac(sub);
      answer(true, 0, const_cast<char*>(flag ? "O" : "N"));
      break;
    }
    case 103:
      answer(data && Serialize(sub, static_cast<const char*>(data)));
      break;
    case 104: {
      bool sent = false;
      // Loads the file into an existing message, adds the buffers registered for it and sends the
      // whole; nothing is sent when the file is refused.
      if (data && UnSerialize(sub, static_cast<const char*>(data))) {
        CMessage* m = Find(sub);
        AppendBuffers(m);
        sent = SendOne(m);
      }
      answer(sent);
      break;
    }
    case 89:
      // Releases the message: its core, blocks and buffers.
      answer(Detach(sub));
      break;
    case 91:
      // Releases the message and leaves a held reply on its queue.
      answer(Detach(sub, true));
      break;
    default:
      break;
  }
  return reply;
}
