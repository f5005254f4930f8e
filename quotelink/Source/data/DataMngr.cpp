// The quotation data manager: the bus ids it answers, connected to an annuity document or not.
#include "DataMngr.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <new>

#include "ANDOCUM.h"
#include "DLocale.h"
#include "Dates.h"
#include "Log.h"
#include "MsgHelpers.h"
#include "SegmentAqi.h"
#include "SegmentRbg.h"
#include "SegmentUser.h"
#include "DFlatfileRecSet.h"
#include "XOVMac.h"
#include "allsym.h"
#include "ansym.h"
#include "sharedforms/GSession.h"

// Answers numbered bus messages about a quotation: execNotification turns an id it knows into a
// call on the connected document, on the segment builders over it, or on a store of received
// texts. Id 410 connects a document and makes the helpers, 411 drops them; without a document,
// document reads give empty or default values and document writes are refused. Ids 343 and 345
// must store their texts before 364 opens a quotation, because that step uses them. Answers made
// by Answer share one buffer, so such a pointer holds only until the next answer is made.
PLN_IMPLEMENT_RUNTIMECLASS(CDataMngr);

namespace {

// The record in which a received text crosses from the message manager: its length and its text.
struct LongVoid {
  // When a field is written back into data, this length is taken as the room there, including the
  // closing NUL.
  int length;
  char* data;
};

constexpr int kKeyLength = kXovMacKeyLength;
constexpr size_t kNameRoom = 254;
// Seventeen blanks fill the same width as a date, a blank and a time, so a missing date still goes
// out as a non-empty text and the reply id stays 1.
const std::string kBlankDate(17, ' ');

// The format must hold exactly one %s, which takes the text.
void Log(const char* format, const std::string& what) {
  CLog::PrintHeader(__FILE__, __LINE__);
  CLog::Printf(format, what.c_str());
}

// Strips blanks only, not tabs or line ends, and keeps blanks inside the text: "  AB C " gives "AB
// C". Null or all blanks gives an empty string.
std::string Trimmed(const char* text) {
  std::string s = text ? text : "";
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return std::string();
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

}  // namespace

CDataMngr::CDataMngr() : CVoskModel(this) {}
CDataMngr::CDataMngr(GSession* session) : CVoskModel(this), m_pSession(session) {}

CDataMngr::~CDataMngr() { DisConnectDM(); }

// ---- Connection

bool CDataMngr::ConnectDM(void* document) {
  // A second connect is ignored while a document is held, so DisConnectDM must run before another
  // document can take its place. The result is true in that case and for null too, and so does not
  // tell whether a document was taken.
  if (m_bConnected || !document) return true;
  // The pointer must have been made from a GDocument*, as Save in QuoteRoad.cpp does. Casting back
  // through the same type lets the compiler adjust the address correctly if the base is not at the
  // start of the object.
  m_pDocument = static_cast<GANDocument*>(static_cast<GDocument*>(document));
  m_bConnected = true;
  // The access object comes first because the three segments are given its raw pointer.
  m_pAccess = std::make_unique<CANPropMngr>(m_pDocument);
  m_pAqi = std::make_unique<CSegmentAqi>(m_pAccess.get());
  m_pRbg = std::make_unique<CSegmentRbg>(m_pAccess.get());
  m_pUser = std::make_unique<CSegmentUser>(m_pAccess.get());
  return true;
}

bool CDataMngr::DisConnectDM() {
  m_pDocument = nullptr;
  m_bConnected = false;
  // The segments go before m_pAccess, whose raw pointer they were given, so none of them outlives
  // it.
  m_pAqi.reset();
  m_pRbg.reset();
  m_pUser.reset();
  m_pAccess.reset();
  return true;
}

// ---- Values

std::string CDataMngr::Text(int symbol) {
  if (!m_bConnected) return std::string();
  FieldRefStruct ref;
  ref.symbol = symbol;
  ref.document = m_pDocument;
  return peekRefString(ref);
}

// Gives 0 without a document, so callers may compare with a code without first checking the
// connection.
int CDataMngr::Int(int symbol) {
  if (!m_bConnected) return 0;
  FieldRefStruct ref;
  ref.symbol = symbol;
  ref.document = m_pDocument;
  return peekRefInt(ref);
}

// Keeps the text in m_Result so that the returned pointer outlives the call. The next Answer
// overwrites it, which is why callers that need two answers copy the first into a std::string.
const char* CDataMngr::Answer(std::string text) {
  m_Result = std::move(text);
  return m_Result.c_str();
}

// A stored text is answered once and then forgotten. If "ABC" is stored for id 305 with width 2,
// the first request gets "AB" and the next one gets the default "IP". An empty text counts as
// stored and is answered as empty, not as the default.
const char* CDataMngr::OneShot(Stored which, size_t width, const std::string& otherwise) {
  std::optional<std::string>& stored = m_Stored[which];
  if (!stored) return Answer(otherwise);
  // This copy is needed because the reset below destroys the stored string.
  const std::string text = stored->substr(0, width);
  stored.reset();
  return Answer(text);
}

const char* CDataMngr::Reference() {
  if (!m_bConnected) return Answer(kDefaultReference);
  char text[64];
  // Shorter references are filled with blanks on the left to 15 characters. The same padded form
  // goes into the MAC key and the MAC input, so changing the padding changes the codes computed
  // from it.
  std::snprintf(text, sizeof text, "%15s", Text(ansym::ReferenceNumber).c_str());
  return Answer(text);
}

// ---- MAC values

const char* CDataMngr::CalcMac(const char* data) {
  // Copied out of the shared answer buffer, both to have writable characters for the key call and
  // to survive the Answer at the end.
  std::string reference = Reference();
  char key[kKeyLength + 1] = {};
  // Sixteen characters of code and a closing NUL.
  char out[17] = {};
  std::string input = data ? data : "";
  // The key has to be derived before the hash can use it. If either step fails, the answer is
  // empty, which the bus reports as id 0.
  if (XOVgetKeyMAC(reference.data(), key, kKeyLength) != kKeyLength ||
      XOVHashMac(input.data(), static_cast<unsigned>(input.size()), key, kKeyLength, out) != 1)
    return Answer(std::string());
  return Answer(out);
}

const char* CDataMngr::getMacRateCode() {
  if (!m_bConnected) return Answer(std::string());
  std::string code = Text(ansym::RateMacCode);
  // A code already held by the document wins; only without one is it computed, over the interest
  // rate text followed by the padded reference.
  if (code.empty()) {
    const std::string rate = Text(ansym::TextOfTheInterestRateUsed) + Reference();
    code = CalcMac(rate.c_str());
  }
  return Answer(code.substr(0, 16));
}

const char* CDataMngr::getMacCode() {
  if (!m_bConnected) return Answer(std::string());
  // A copy, since ComputeMac still needs this text after other calls may have refilled the answer
  // buffer.
  const std::string reference = Reference();
  const std::string prefix = reference + kAppVersion;
  // Over the AQI text last built; one is built when none was.
  if (!m_pAqi->getText()) m_pAqi->BuildSegment();
  const char* mac = m_pAqi->ComputeMac(prefix.c_str(), reference.c_str());
  return Answer(mac ? mac : "");
}

// Counts the entries before the first zero in tbMacCode. The last slot is never counted, so the
// table needs a closing entry.
int CDataMngr::getMacCodeNumber() {
  if (!m_bConnected) return 0;
  int n = 0;
  while (n < static_cast<int>(std::size(tbMacCode)) - 1 && tbMacCode[n]) ++n;
  return n;
}

// Tells where a covered field lies in the AQI text, as two five-digit numbers: position 12 and
// width 8 give "0001200008". The index starts at 0, and an index or symbol that is not found gives
// an empty answer.
const char* CDataMngr::getMacItem(int index) {
  if (!m_bConnected || index < 0 || index >= getMacCodeNumber()) return Answer(std::string());
  const CAqiParam table;
  const int row = findRowBySymbol(table, tbMacCode[index]);
  if (row < 0) return Answer(std::string());
  char text[32];
  std::snprintf(text, sizeof text, "%05d%05d", getPosition(table, row, 1), table.getRow(row).width);
  return Answer(text);
}

// ---- Replies and opened quotations

GSession* CDataMngr::Session() {
  // The session is asked for on first need and then kept. If nobody answers with id 1, the pointer
  // stays null and the next call asks again.
  if (!m_pSession) {
    const EventMessage reply = sendNotification(EventMessage(nullptr, nullptr, 607, 0, nullptr));
    if (reply.getMessageId() == 1) m_pSession = static_cast<GSession*>(reply.getData());
  }
  return m_pSession;
}

// On success the caller owns a property manager placed on the found proposal, and reads or writes
// the record through it. The manager may be set even when the result is false, so the result has
// to be tested first. A blank reference never matches.
bool CDataMngr::FindStored(const char* reference, std::unique_ptr<CANPropMngr>& own) {
  GSession* session = Session();
  if (!session) return false;
  own = std::make_unique<CANPropMngr>(session);
  const std::string wanted = Trimmed(reference);
  return !wanted.empty() && own->findProposal(wanted);
}

bool CDataMngr::UpdateQuotation(const QuoteReplyStruct* reply) {
  if (!reply) return false;
  std::unique_ptr<CANPropMngr> stored;
  // The reply's fields have a fixed size and may be full with no closing NUL, so the length is
  // bounded by the field itself.
  const std::string reference(reply->reference, strnlen(reply->reference, sizeof reply->reference));
  if (!FindStored(reference.c_str(), stored)) {
    Log("quotation reply for %s: no stored proposal has that reference\n", reference);
    return false;
  }
  // Only a proposal that was submitted takes a reply.
  const int submitted = peekRefInt(stored->getFieldRef(allsym::Submitted));
  if (submitted < 1 || submitted > 3) {
    Log("quotation reply for %s: the stored proposal was not submitted; left as it is\n", reference);
    return false;
  }
  std::string status(reply->status, strnlen(reply->status, sizeof reply->status));
  status = Trimmed(status.c_str());
  // Compared as text, so only exactly "001" is an acceptance; "1" would be treated as a refusal.
  const bool accepted = status == "001";
  stored->pokeInt(allsym::Submitted, CANPropMngr::kStored, accepted ? 2 : 3);
  if (accepted) {
    // The number without the blanks that fill its field in the reply.
    const std::string number(reply->quotation, strnlen(reply->quotation, sizeof reply->quotation));
    stored->pokeString(ansym::BackOfficeQuotationReference, CANPropMngr::kStored, Trimmed(number.c_str()));
  } else {
    // A refusal leaves the proposal open, to be submitted again; its code and text say why it was not taken, in
    // place of a quotation number only: a number the back office gave (a text without blanks) is kept.
    const std::string held = peekRefString(stored->getFieldRef(ansym::BackOfficeQuotationReference));
    // A refusal with status "005" and message "Bad date" is held as "005 Bad date". Its blank
    // marks it as a reason rather than a number, so a later refusal may replace it.
    if (held.empty() || held.find(' ') != std::string::npos) {
      const std::string text(reply->message, strnlen(reply->message, sizeof reply->message));
      const std::string why = Trimmed((status + " " + Trimmed(text.c_str())).c_str());
      stored->pokeString(ansym::BackOfficeQuotationReference, CANPropMngr::kStored, why.c_str());
    }
  }
  const int code = std::atoi(status.c_str());
  // A status outside 1 to 11, or one that is not a number and so reads as 0, leaves the earlier
  // state in place.
  if (code >= 1 && code <= 11) stored->pokeInt(allsym::State, CANPropMngr::kStored, code);
  // Written through to the session's file before the reply is let go: a reply taken off its queue is never lost
  // with a process that ends before its table is written.
  DRecSet* set = stored->getRecordSet(CANPropMngr::kCurrent);
  // The record has to reach its table before the table can be written to the file, so this flush
  // precedes FileFlush.
  if (!set || !set->Flush()) return false;
  if (auto* file = dynamic_cast<DFlatfileRecSet*>(set); file && !file->FileFlush()) {
    Log("quotation reply for %s: the session's table cannot be written\n", reference);
    return false;
  }
  return true;
}

const char* CDataMngr::getFullNameSession(const char* reference) {
  std::unique_ptr<CANPropMngr> stored;
  if (!FindStored(reference, stored)) return Answer(std::string());
  return Answer(peekRefString(stored->getFieldRef(allsym::ClientName)).substr(0, kNameRoom));
}

bool CDataMngr::checkUser(const char* segment) { return CSegmentUser::checkUserSegment(segment); }

// Reads a received segment into the connected document, then rebuilds the AQI text from it and
// compares MACs. Fields are therefore already written when the comparison fails, and a caller that
// gets false must not go on with the document.
bool CDataMngr::setUser(const char* segment, bool flag) {
  if (!m_bConnected) return false;
  bool read = checkUser(segment) && m_pUser->readUserSegment(segment);
  // The quotation is taken only with the MAC it came with: the covered fields of what was read give it again.
  if (read && getMacCodeNumber() > 0) {
    const std::optional<std::string>& received = m_Stored[MacCode];
    // The rebuild is essential: getMacCode uses the text last built, which would otherwise
    // describe the fields as they were before the segment was read.
    m_pAqi->BuildSegment();
    const std::string computed = getMacCode();
    // Without a code stored by id 345 the quotation is refused. Only the first 16 characters of
    // the stored code count.
    if (!received || received->substr(0, 16) != computed) {
      Log("opened quotation refused: its MAC %s is not that of its fields\n", received ? *received : "(none)");
      read = false;
    }
  }
  // A quotation that does not read is no quotation: its status is not written (the desktop discards it).
  if (!read) return false;
  m_pAccess->pokeInt(ansym::GuaranteeBasis, CANPropMngr::kDocument, 3);
  m_pAccess->pokeInt(ansym::ReadOnlyProposal, CANPropMngr::kDocument, flag ? 1 : 0);
  m_pAccess->pokeInt(ansym::QuotationStatus, CANPropMngr::kDocument, 2);
  // The result is ignored on purpose of the flow here: a missing or unreadable reply date does not
  // refuse the quotation.
  activeRbgReplyDate();
  return true;
}

// Reads the stored text without using it up, so id 312 can still answer it afterwards.
bool CDataMngr::activeRbgReplyDate() {
  const std::optional<std::string>& stored = m_Stored[RbgReply];
  if (!stored || !m_bConnected) return false;
  const std::string date = stored->substr(0, 8);
  // The text is year, month, day, but the call takes day, month, year: "20310405" is passed as 5,
  // 4, 2031. A text shorter than eight characters gives -1 and is rejected below.
  const long day = date.size() == 8 ? DateToJulian(std::atoi(date.substr(6, 2).c_str()),
                                                   std::atoi(date.substr(4, 2).c_str()),
                                                   std::atoi(date.substr(0, 4).c_str()))
                                    : -1;
  // A text that is no date writes nothing.
  if (day <= 0) {
    Log("RBG reply date %s is no date: not written\n", date);
    return false;
  }
  m_pAccess->pokeJulian(ansym::RbgReceivedDate, CANPropMngr::kDocument, day);
  return true;
}

// Picks one field out of a received AQI text and writes it over that text in the caller's own
// buffer. It works without a document, because a temporary segment with no access object is enough
// to cut the text.
bool CDataMngr::ReceivedField(void* record, int symbol) {
  auto* text = static_cast<LongVoid*>(record);
  if (!text || !text->data || text->length <= 0) return false;
  std::unique_ptr<CSegmentAqi> own;
  CSegmentAqi* segment = m_pAqi.get();
  if (!segment) {
    own = std::make_unique<CSegmentAqi>(nullptr);
    segment = own.get();
  }
  // Works on a copy, since the caller's buffer is both the source and the place the result goes.
  const std::string received(text->data, strnlen(text->data, static_cast<size_t>(text->length)));
  std::string field = segment->GetFieldText(received.c_str(), symbol) ? segment->GetFieldText(received.c_str(), symbol) : "";
  if (symbol == ansym::BackOfficeQuotationReference && field == "$%%%%%%%%%%%") field.clear();
  // The field and its NUL fit the record's text.
  if (field.size() + 1 > static_cast<size_t>(text->length)) return false;
  std::memcpy(text->data, field.c_str(), field.size() + 1);
  return true;
}

// ---- The bus

EventMessage CDataMngr::execNotification(EventMessage* message, int& continueFlag) {
  EventMessage reply(message->getMessageFrom(), this, 0, 0, nullptr);
  const int id = message->getMessageId();
  void* data = message->getData();
  const char* in = static_cast<const char*>(data);
  // An empty answer becomes reply id 0 and any other id 1, with the length in the sub id. The
  // reply carries a pointer to the text, not a copy.
  auto text = [&](const char* answer) {
    const size_t n = answer ? std::strlen(answer) : 0;
    reply.setAt(message->getMessageFrom(), this, n ? 1 : 0, static_cast<int>(n), const_cast<char*>(answer));
  };
  auto done = [&](bool ok) { reply.setAt(message->getMessageFrom(), this, ok ? 1 : 0, 0, nullptr); };
  // Writes into the document need one connected.
  auto write = [&](const std::function<void()>& poke) {
    if (!m_bConnected) {
      Log("%s: no document is connected; nothing written\n", std::to_string(id));
      return done(false);
    }
    poke();
    done(true);
  };
  const int product = Int(ansym::ProductType);
  switch (id) {
    case 300: done(m_bConnected); break;
    case 301: text(m_bConnected ? m_pAqi->BuildSegment() : Answer(std::string())); break;
    case 302: {
      const char* rbg = m_bConnected && Int(ansym::RBGCompanionChoice2RBG) == 1 ? m_pRbg->buildRbgSegment() : nullptr;
      text(rbg ? rbg : Answer(std::string()));
      break;
    }
    case 303: {
      const char* user = m_bConnected ? m_pUser->buildUserSegment() : nullptr;
      text(user ? user : Answer(std::string()));
      break;
    }
    case 304: {
      char producer[32];
      // The number is padded to six digits, so "4711" goes out as "004711"; without a document the
      // answer is "000001".
      std::snprintf(producer, sizeof producer, "%06ld", m_bConnected ? std::atol(Text(ansym::ProducerNumberProposal).c_str()) : 1L);
      text(Answer(producer));
      break;
    }
    case 305: text(OneShot(Lob, 2, "IP")); break;
    case 306: text(Answer("AN")); break;
    case 307: text(Answer(m_bConnected && product == 11 ? "T" : "R")); break;
    case 308: text(getMacRateCode()); break;
    case 309: text(Answer(Int(ansym::RBGCompanionChoice2RBG) == 1 ? "Y" : "N")); break;
    case 310: text(OneShot(Validation, 17, kBlankDate)); break;
    case 311: text(OneShot(LastUpdate, 17, kBlankDate)); break;
    case 312: text(OneShot(RbgReply, 17, kBlankDate)); break;
    case 313: text(Answer(m_bConnected && Int(ansym::FinalQuotation) != 0 ? "Y" : "N")); break;
    case 314: text(getMacCode()); break;
    case 315: {
      const int n = getMacCodeNumber();
      // The count itself travels in the data pointer, so the receiver must convert it back to a
      // number and not follow it.
      reply.setAt(message->getMessageFrom(), this, n ? 1 : 0, n ? 4 : 0, reinterpret_cast<void*>(static_cast<intptr_t>(n)));
      break;
    }
    case 316: text(getMacItem(message->getMessageSubId())); break;
    case 317: text(Answer(kAppId)); break;
    case 318: text(Answer(kAppVersion)); break;
    case 319:
    case 324: text(Reference()); break;
    case 322: text(getFullNameSession(in)); break;
    case 323: text(Answer(Text(allsym::ClientName).substr(0, kNameRoom))); break;
    case 326: text(Answer(kAnnuityAppId)); break;
    case 328: text(Answer(kAnnuityVersion)); break;
    case 335: write([&] { m_pAccess->pokeLong(ansym::ProducerNumberProposal, 0, in ? std::atol(in) : 0); }); break;
    case 336: m_Stored[Lob] = in ? in : ""; done(true); break;
    case 337: m_Stored[ProductCode] = in ? in : ""; done(true); break;
    case 338: m_Stored[QuotationType] = in ? in : ""; done(true); break;
    case 339: m_Stored[MacRateCode] = in ? in : ""; done(true); break;
    case 340:
      // Only "Y" and "N" change the document, as 1 and 2. Another text, or none, is acknowledged
      // without a write.
      if (in && (std::strcmp(in, "Y") == 0 || std::strcmp(in, "N") == 0))
        write([&] { m_pAccess->pokeInt(ansym::RBGCompanionChoice2RBG, 0, in[0] == 'Y' ? 1 : 2); });
      else
        done(true);
      break;
    case 341: m_Stored[Validation] = in ? in : ""; done(true); break;
    case 342: m_Stored[LastUpdate] = in ? in : ""; done(true); break;
    case 343: m_Stored[RbgReply] = in ? in : ""; done(true); break;
    case 344: m_Stored[Confirm] = in ? in : ""; done(true); break;
    case 345: m_Stored[MacCode] = in ? in : ""; done(true); break;
    case 346: m_Stored[MacCount] = in ? in : ""; done(true); break;
    case 347: m_Stored[MacLocation] = in ? in : ""; done(true); break;
    case 348: m_Stored[AppId] = kAppId; done(true); break;
    case 349: write([&] { m_pAccess->pokeString(ansym::ProductVersionAnnuityLine, 0, in ? in : ""); }); break;
    case 350:
    case 354:
      // On failure the reply keeps id 0 from its construction, yet the message still counts as
      // handled.
      if (ReceivedField(data, id == 350 ? ansym::ProductType : ansym::BackOfficeQuotationReference))
        reply.setAt(message->getMessageFrom(), this, 1, 0, data);
      break;
    case 351: text(Answer(Text(ansym::BackOfficeQuotationReference).substr(0, 9))); break;
    case 352:
    case 353: write([&] { m_pAccess->pokeInt(ansym::ProposalCameCentralDatabase, 0, id == 352 ? 1 : 0); }); break;
    case 355: m_Stored[Submitted] = in ? in : ""; done(true); break;
    case 356: text(Answer(Text(ansym::ProposalName).substr(0, kNameRoom))); break;
    case 357: write([&] { m_pAccess->pokeString(ansym::ReferenceNumber, 0, in ? in : ""); }); break;
    case 358: {
      // base (nine characters), separator, two-digit sequence; raised by one unless the keep flag is set.
      const std::string number = in ? in : "";
      const bool digits = number.size() >= 12 && std::isdigit(static_cast<unsigned char>(number[10])) &&
                          std::isdigit(static_cast<unsigned char>(number[11]));
      // "123456789-07" becomes "123456789-08", or stays at 07 when the sub id is not zero. Raising
      // 99 gives 100, which no longer fits two digits and is refused, as is a number without
      // digits in both places (-1).
      const int sequence = digits ? std::atoi(number.substr(10, 2).c_str()) + (message->getMessageSubId() ? 0 : 1) : -1;
      if (sequence < 0 || sequence > 99) {
        Log("quotation number %s: no sequence to take or it passes 99; nothing written\n", number);
        done(false);
        break;
      }
      char quotation[32];
      std::snprintf(quotation, sizeof quotation, "%9.9s-%02d", number.c_str(), sequence);
      write([&] { m_pAccess->pokeString(ansym::BackOfficeQuotationReference, 0, quotation); });
      break;
    }
    case 361: done(UpdateQuotation(static_cast<const QuoteReplyStruct*>(data))); break;
    case 364: {
      const auto* segment = static_cast<const LongVoid*>(data);
      const std::string received =
          segment && segment->data ? std::string(segment->data, strnlen(segment->data, static_cast<size_t>(std::max(segment->length, 0)))) : std::string();
      done(setUser(received.c_str(), message->getMessageSubId() != 0));
      break;
    }
    case 400: {
      // A text stored by id 355 comes before the document's own date and is used up by this
      // answer; with no text and no document the answer is blank.
      if (m_Stored[Submitted] || !m_bConnected) {
        text(OneShot(Submitted, 17, kBlankDate));
        break;
      }
      FieldRefStruct ref;
      ref.symbol = ansym::DateOfTheLastStatusChange;
      ref.document = m_pDocument;
      const long day = peekRefJulian(ref);
      const std::string date = day > 0 ? DLocale(-1).JulianToString(day, "YYYYMMDD") : std::string();
      // Without a valid day the text starts with the separating blank, followed by the time.
      text(Answer((date + " " + Text(ansym::TimeOfTheLastStatusChange)).substr(0, 17)));
      break;
    }
    case 410: ConnectDM(data); done(true); break;
    case 411: DisConnectDM(); done(true); break;
    case 412: {
      const auto* segment = static_cast<const LongVoid*>(data);
      const std::string received =
          segment && segment->data ? std::string(segment->data, strnlen(segment->data, static_cast<size_t>(std::max(segment->length, 0)))) : std::string();
      done(checkUser(received.c_str()));
      break;
    }
    default:
      return reply;  // not ours: the broadcast goes on
  }
  // Reached by each id handled above, even one that failed, and stops the broadcast here.
  continueFlag = 0;
  return reply;
}
