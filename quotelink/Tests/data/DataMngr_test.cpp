// The quotation data manager on the bus: its ids one by one without a document and with one connected, the
// one-shot texts, the quotation number, the MAC values, received AQI fields, replies on the session's stored
// proposals and an opened quotation's USER segment.
#include <cstdint>
#include <cstring>

#include "DataMngr.h"
#include "QLFixture.h"
#include "SegmentUser.h"

namespace {

using qltest::Desktop;
using qltest::QLFolder;

// Length and address pair handed over as message data. It owns nothing: the string behind data
// must outlive the message and keep its buffer. The tests point it at std::string storage.
struct LongVoid {
  int length;
  char* data;
};

// Messages go through the static sendNotification and not to manager_ directly, so the tests also
// cover the path from one model to the next. Members are built in declared order, the manager
// before the desktop, and destroyed in reverse. desktop_.seen records the ids that reach the
// desktop.
class Data : public QLFolder {
 protected:
  // tbMacCode is a table outside the fixture, so what is written here would outlive the test. The
  // destructor sets it back to zeros, and every test of the fixture starts from the same symbols.
  Data() { std::copy(std::begin(kMacSymbols), std::end(kMacSymbols), tbMacCode); }
  ~Data() override { std::fill(std::begin(tbMacCode), std::end(tbMacCode), 0); }
  // The reply's message id tells the outcome: the tests read 1 as answered and 0 as refused or
  // empty. sub travels as the sub id, whose meaning depends on the message: an item index for 316,
  // a keep flag for 358.
  static EventMessage Ask(int id, int sub = 0, void* data = nullptr) {
    return CVoskModel::sendNotification(EventMessage(nullptr, nullptr, id, sub, data));
  }
  // Null data becomes "", so a refusal and an empty text look alike here; where the difference
  // matters, the tests check the message id through Ask. Use it just for ids that answer a
  // terminated text: 315 puts a number in the data pointer, which must not be read as characters.
  static std::string Text(int id, int sub = 0, void* data = nullptr) {
    const EventMessage r = Ask(id, sub, data);
    return r.getData() ? static_cast<const char*>(r.getData()) : "";
  }
  // The reply is dropped, so a refused write shows up only in a later read. The cast is needed
  // because message data is a plain void pointer.
  static void Set(int id, const char* text) { Ask(id, 0, const_cast<char*>(text)); }
  CDataMngr manager_;
  Desktop desktop_;
};

TEST_F(Data, WithoutADocumentTheDefaultsAnswer) {
  const struct {
    int id;
    std::string text;
  } cases[] = {{304, "000001"}, {305, "IP"},   {306, "AN"}, {307, "R"}, {309, "N"},          {310, std::string(17, ' ')},
               {311, std::string(17, ' ')}, {312, std::string(17, ' ')}, {313, "N"}, {317, "ZIRURUVI"}, {318, "1.08"},
               {319, CDataMngr::kDefaultReference}, {324, CDataMngr::kDefaultReference}, {323, ""}, {326, "AN"},
               {328, "34.00"}, {400, std::string(17, ' ')}, {301, ""}, {316, ""}, {351, ""}};
  // Ask and Text each send the message, so every id is answered twice and its default must survive
  // the first read.
  for (const auto& c : cases) {
    const EventMessage r = Ask(c.id);
    EXPECT_EQ(Text(c.id), c.text) << c.id;
    // The sub id carries the text's length: "000001" answers 6, a blank date and time 17.
    EXPECT_EQ(r.getMessageSubId(), static_cast<int>(c.text.size())) << c.id;
    // An empty text comes with message id 0, yet the sender checked next is still the manager: it
    // claims the id even when it has nothing to give.
    EXPECT_EQ(r.getMessageId(), c.text.empty() ? 0 : 1) << c.id;
    EXPECT_EQ(r.getMessageFrom(), &manager_) << c.id;
  }
  EXPECT_EQ(Ask(300).getMessageId(), 0);
  EXPECT_EQ(Ask(315).getMessageId(), 0);
  // Writes need a document: refused.
  EXPECT_EQ(Ask(357, 0, const_cast<char*>("123456-ABC")).getMessageId(), 0);
  // An id the manager does not answer goes on to the next model.
  desktop_.seen.clear();
  EXPECT_EQ(Ask(320).getMessageId(), 0);
  // 320 reaches the desktop, which answers nothing either. 306 below is answered by the manager
  // and stops there, so the cleared list stays empty.
  EXPECT_EQ(desktop_.seen, std::vector<int>{320});
  desktop_.seen.clear();
  Ask(306);
  EXPECT_TRUE(desktop_.seen.empty());
}

// Each row writes through one id and reads through another, twice. The first read uses the text
// up, and the second gives the default of the test above again. Lengths are bounded too: "ABCD"
// comes back as "AB", and the 26 characters sent to 341 as the first 17.
TEST_F(Data, OneShotTextsAreGivenBackOnce) {
  const struct {
    int set, get;
    std::string text, first, then;
  } cases[] = {{336, 305, "ABCD", "AB", "IP"},
               {341, 310, "20261231 23:59:59 and more", "20261231 23:59:59", std::string(17, ' ')},
               {342, 311, "20260101", "20260101", std::string(17, ' ')},
               {343, 312, "20260202", "20260202", std::string(17, ' ')},
               {355, 400, "20260303 10:00:00", "20260303 10:00:00", std::string(17, ' ')}};
  for (const auto& c : cases) {
    Set(c.set, c.text.c_str());
    EXPECT_EQ(Text(c.get), c.first) << c.get;
    EXPECT_EQ(Text(c.get), c.then) << c.get;
  }
}

TEST_F(Data, AConnectedDocumentAnswersItsValues) {
  GANDocument* doc = NewProposal(11);
  doc->PokeLong(ansym::ProducerNumberProposal, 4321);
  doc->PokeString(ansym::ReferenceNumber, "123456-ABCDEF");
  doc->PokeString(ansym::ProposalName, "Retirement");
  doc->PokeInt(ansym::FinalQuotation, 1);
  Pack();
  // 410 connects the document passed as data and 411 releases it. From here the ids answer from
  // the document, and 300 tells whether one is connected.
  EXPECT_EQ(Ask(410, 0, doc).getMessageId(), 1);
  EXPECT_EQ(Ask(300).getMessageId(), 1);
  // The producer number is padded with zeros to six digits: 4321 gives "004321".
  EXPECT_EQ(Text(304), "004321");
  EXPECT_EQ(Text(307), "T");
  EXPECT_EQ(Text(313), "Y");
  // The reference is set to the right in 15 places: its 13 characters follow two blanks.
  EXPECT_EQ(Text(319), "  123456-ABCDEF");
  EXPECT_EQ(Text(356), "Retirement");
  EXPECT_EQ(Ask(301).getMessageSubId(), 14671);
  // 302 has nothing to give until 340 has set "Y"; after that its text is 216 characters long.
  // Unlike the one-shot texts, the flag is not used up when 309 reads it, since 302 is asked
  // afterwards.
  EXPECT_EQ(Text(302), "");
  Set(340, "Y");
  EXPECT_EQ(Text(309), "Y");
  EXPECT_EQ(Ask(302).getMessageSubId(), 216);
  // The version "AN34.00" fills seven places and ten blanks complete the 17 compared.
  EXPECT_EQ(Text(303).substr(0, 17), "AN34.00" + std::string(10, ' '));
  // A second document does not take the first one's place.
  GANDocument other(nullptr, Session());
  // The second connect is answered with 1 as well, so that reply does not prove the document was
  // taken. The producer number read next shows the first one still answers.
  EXPECT_EQ(Ask(410, 0, &other).getMessageId(), 1);
  EXPECT_EQ(Text(304), "004321");
  // The letter follows the product type at the time of asking: 8, 9 and 10 give "R" where 11 gave
  // "T", with no new connect.
  for (int product : {8, 9, 10}) {
    doc->PokeInt(ansym::ProductType, product);
    EXPECT_EQ(Text(307), "R") << product;
  }
  EXPECT_EQ(Ask(411).getMessageId(), 1);
  EXPECT_EQ(Ask(300).getMessageId(), 0);
  EXPECT_EQ(Text(304), "000001");
}

// With sub id 0 the two-digit sequence goes up by one before it is stored, 04 to 05; with 1 the
// number is stored as it came. 99 can be kept but not raised, as 100 has no room in two digits.
TEST_F(Data, TheQuotationNumberSequence) {
  GANDocument* doc = NewProposal(9);
  Ask(410, 0, doc);
  const struct {
    const char* number;
    int keep;
    bool taken;
    const char* stored;
  } cases[] = {{"123456789-04", 0, true, "123456789-05"}, {"123456789-04", 1, true, "123456789-04"},
               {"123456789-99", 1, true, "123456789-99"}, {"123456789-99", 0, false, "123456789-99"},
               {"12345", 0, false, "123456789-99"},       {"123456789-0x", 0, false, "123456789-99"}};
  // The rows run in order on one document. The refused ones expect "123456789-99", left by the
  // third row, which shows that a refusal writes nothing.
  for (const auto& c : cases) {
    EXPECT_EQ(Ask(358, c.keep, const_cast<char*>(c.number)).getMessageId(), c.taken ? 1 : 0) << c.number;
    EXPECT_EQ(doc->PeekString(ansym::BackOfficeQuotationReference), c.stored) << c.number;
  }
  // Of the stored "123456789-99" this id gives the nine digits before the dash.
  EXPECT_EQ(Text(351), "123456789");
}

TEST_F(Data, MacValues) {
  GANDocument* doc = NewProposal(9);
  doc->PokeString(ansym::ReferenceNumber, "123456-ABCDEF");
  doc->PokeString(ansym::TextOfTheInterestRateUsed, "5.25%");
  Pack();
  Ask(410, 0, doc);
  const EventMessage count = Ask(315);
  EXPECT_EQ(count.getMessageId(), 1);
  EXPECT_EQ(count.getMessageSubId(), 4);
  // The count comes twice, as the sub id and as a number in the data pointer. That pointer is no
  // address and is only compared.
  EXPECT_EQ(reinterpret_cast<intptr_t>(count.getData()), 4);
  // Item 0 is the product type, field 3.
  EXPECT_EQ(Text(316, 0), "0002500001");
  // Items run from 0 to 3, so 4, the count itself, is the first index past the end.
  EXPECT_EQ(Text(316, 4), "");
  Ask(301);
  const std::string mac = Text(314);
  EXPECT_EQ(mac.size(), 16u);
  // Asking again gives the same MAC, so reading neither uses it up nor changes it. A changed
  // product type, with 301 asked again, must give another one.
  EXPECT_EQ(Text(314), mac);
  doc->PokeInt(ansym::ProductType, 10);
  Ask(301);
  EXPECT_NE(Text(314), mac);
  // The rate MAC: as stored (at most 16 characters), or computed as the document computes it (the code the new
  // proposal was given taken out first).
  doc->PokeString(ansym::RateMacCode, "");
  const std::string computed = Text(308);
  EXPECT_EQ(computed.size(), 16u);
  doc->SetRateMacCode();
  EXPECT_EQ(Text(308), doc->PeekString(ansym::RateMacCode).substr(0, 16));
  EXPECT_EQ(Text(308), computed);
  // A stored code is answered without computing: of these 19 characters the first 16 come back.
  doc->PokeString(ansym::RateMacCode, "0123456789abcdefXYZ");
  EXPECT_EQ(Text(308), "0123456789abcdef");
}

TEST_F(Data, FieldsOfAReceivedAqiText) {
  std::string received(14671, ' ');
  // The twelve-character field starts at 13 and fills positions 13 to 24, so the one-character
  // field after it stands at 25. Message 354 reads the first and 350 the second.
  received.replace(13, 12, "$%%%%%%%%%%%");
  received[25] = 'S';
  // Both rounds expect the same answers: reading a received text does not depend on a connected
  // document.
  for (const bool connected : {false, true}) {
    if (connected) Ask(410, 0, NewProposal(9));
    // The answer is read from the record's own data pointer and not from the reply, so the manager
    // gets a copy, which is refilled before each message.
    std::string copy = received;
    LongVoid record{static_cast<int>(copy.size()), copy.data()};
    EXPECT_EQ(Ask(350, 0, &record).getMessageId(), 1);
    EXPECT_STREQ(record.data, "S");
    copy = received;
    EXPECT_EQ(Ask(354, 0, &record).getMessageId(), 1);
    // A field that still holds its "$%" mask counts as not filled and reads as empty.
    EXPECT_STREQ(record.data, "");
    copy = received;
    copy.replace(13, 12, "123456789-05");
    EXPECT_EQ(Ask(354, 0, &record).getMessageId(), 1);
    EXPECT_STREQ(record.data, "123456789-05");
  }
  // A text that ends before the field gives an empty field, never a read past it.
  std::string shortText = "ABC";
  // Three characters end well before position 25, where the field of message 350 begins.
  LongVoid small{3, shortText.data()};
  Ask(350, 0, &small);
  EXPECT_STREQ(small.data, "");
}

TEST_F(Data, RepliesUpdateOnlySubmittedProposalsOfTheSession) {
  // No document is connected in this test; the desktop supplies the session whose stored proposals
  // the replies are matched against.
  desktop_.session = Session();
  std::vector<std::string> refs;
  for (int submitted : {1, 1, 0}) {
    NewProposal(9);
    doc_->CreateReferenceNumber();
    refs.push_back(doc_->PeekString(ansym::ReferenceNumber));
    ASSERT_TRUE(doc_->Save());
    // The submitted flag is set in the stored record after the save, through an access object of
    // its own, and flushed so that later readers find it. The third proposal stays at 0.
    CANPropMngr stored(Session());
    ASSERT_TRUE(stored.findProposal(refs.back()));
    stored.pokeInt(allsym::Submitted, CANPropMngr::kStored, submitted);
    stored.getRecordSet(CANPropMngr::kStored)->Flush();
  }
  // With the last document released, the replies can only be matched against what is stored.
  doc_.reset();
  auto reply = [&](const std::string& ref, const char* code) {
    // The struct starts zeroed and snprintf bounds each text to its field with a terminator. It
    // lives just for this call, and the answer's id is taken before it goes.
    QuoteReplyStruct r{};
    std::snprintf(r.reference, sizeof r.reference, "%s", ref.c_str());
    std::snprintf(r.quotation, sizeof r.quotation, "987654321-01");
    std::snprintf(r.status, sizeof r.status, "%s", code);
    return Ask(361, 0, &r).getMessageId();
  };
  auto stored = [&](const std::string& ref, int symbol) {
    // A new access object for each look reads the stored state instead of values held from before
    // the reply. -1 means the proposal was not found, a value no row expects.
    CANPropMngr access(Session());
    return access.findProposal(ref) ? peekRefInt(access.getFieldRef(symbol)) : -1;
  };
  // The rows build on each other. Code 001 leads to submitted 2 and state 1; 005, written " 005"
  // or "5", to 3 and 5. 012 is answered with 1 but the values remain 3 and 5. Blanks around a
  // reference are ignored, while a reference of blanks alone is refused.
  const struct {
    size_t proposal;
    std::string reference, code;
    int answer, submitted, state;
  } cases[] = {{0, refs[0], "001", 1, 2, 1},        {1, " " + refs[1] + "  ", " 005", 1, 3, 5},
               {1, refs[1], "012", 1, 3, 5},        {0, refs[0], "5", 1, 3, 5},
               {2, refs[2], "001", 0, 0, 0},        {0, "   ", "001", 0, 3, 5}};
  for (const auto& c : cases) {
    EXPECT_EQ(reply(c.reference, c.code.c_str()), c.answer) << c.reference << " " << c.code;
    EXPECT_EQ(stored(refs[c.proposal], allsym::Submitted), c.submitted) << c.reference << " " << c.code;
    EXPECT_EQ(stored(refs[c.proposal], allsym::State), c.state) << c.reference << " " << c.code;
  }
  EXPECT_NE(Log().find("was not submitted"), std::string::npos);
  // The full name of a stored proposal.
  EXPECT_EQ(Text(322, 0, const_cast<char*>(refs[0].c_str())), Text(322, 0, const_cast<char*>((refs[0] + " ").c_str())));
  EXPECT_EQ(Text(322, 0, const_cast<char*>("no such reference")), "");
}

TEST_F(Data, AnOpenedQuotationIsReadOrRefusedWhole) {
  GANDocument* quoted = NewProposal(9);
  quoted->PokeString(ansym::ProposalName, "Quoted");
  Pack();
  quoted->PokeString(ansym::ReferenceNumber, "123456-ABCDEF");
  Pack();
  std::string segment;
  {
    // The block ends the access to the document before the document is connected to the manager.
    CANPropMngr access(quoted);
    CSegmentUser user(&access);
    segment = user.buildUserSegment();
  }
  // The MAC the quotation comes back with: the message MAC of its fields.
  Ask(410, 0, quoted);
  const std::string mac = Text(314);
  // Released first, because a document connected while another is present does not take its place.
  // Every round below ends with 411 for the same reason.
  Ask(411);
  ASSERT_EQ(mac.size(), 16u);
  ASSERT_EQ(segment.substr(0, 7), "AN34.00");
  // The record points into segment's own buffer, so segment must stay unchanged from here on; the
  // tampered text is made as a separate copy.
  LongVoid record{static_cast<int>(segment.size()), segment.data()};
  EXPECT_EQ(Ask(412, 0, &record).getMessageId(), 1);
  // Into a new document: read, its status fields written, the RBG reply date taken.
  // Without the MAC, or with another, the quotation is not taken.
  for (const char* wrong : {static_cast<const char*>(nullptr), "0123456789abcdef"}) {
    GANDocument* doubtful = NewProposal(9);
    Ask(410, 0, doubtful);
    if (wrong) Set(345, wrong);
    EXPECT_EQ(Ask(364, 0, &record).getMessageId(), 0);
    EXPECT_EQ(doubtful->PeekInt(ansym::QuotationStatus), 0);
    Ask(411);
  }
  EXPECT_NE(Log().find("its MAC"), std::string::npos);
  GANDocument* opened = NewProposal(9);
  Ask(410, 0, opened);
  // The reply date and the MAC are handed over ahead of 364, which takes both into account when it
  // reads the segment.
  Set(343, "20261201");
  Set(345, mac.c_str());
  EXPECT_EQ(Ask(364, 1, &record).getMessageId(), 1);
  EXPECT_EQ(opened->PeekString(ansym::ProposalName), "Quoted");
  EXPECT_EQ(opened->PeekInt(ansym::GuaranteeBasis), 3);
  EXPECT_EQ(opened->PeekInt(ansym::QuotationStatus), 2);
  EXPECT_EQ(opened->PeekInt(ansym::ReadOnlyProposal), 1);
  EXPECT_EQ(static_cast<long>(opened->PeekJulian(ansym::RbgReceivedDate)), Date(2026, 12, 1));
  Ask(411);
  // A tampered segment: refused, no status written; an RBG reply date that is no date writes nothing.
  GANDocument* refused = NewProposal(9);
  Ask(410, 0, refused);
  std::string tampered = segment;
  // Five digits replace five, so the length stays right and just the field number before the "="
  // is wrong.
  tampered.replace(tampered.find("01196="), 5, "99999");
  LongVoid bad{static_cast<int>(tampered.size()), tampered.data()};
  EXPECT_EQ(Ask(364, 0, &bad).getMessageId(), 0);
  EXPECT_EQ(refused->PeekInt(ansym::QuotationStatus), 0);
  EXPECT_NE(refused->PeekString(ansym::ProposalName), "Quoted");
  Set(343, "2026xx01");
  EXPECT_FALSE(manager_.activeRbgReplyDate());
  EXPECT_EQ(static_cast<long>(refused->PeekJulian(ansym::RbgReceivedDate)), static_cast<long>(TJulian::NoDate));
  // Without a document nothing is read.
  Ask(411);
  // The same record was accepted earlier, so the missing document is what makes the difference.
  EXPECT_EQ(Ask(364, 0, &record).getMessageId(), 0);
}

TEST_F(Data, TheClassRecordMakesAManager) {
  EXPECT_STREQ(CDataMngr::classCDataMngr.m_lpszClassName, "CDataMngr");
  EXPECT_STREQ(manager_.getClassName(), "CDataMngr");
  // CreateObject hands back a base pointer that the caller owns. The cast checks that the object
  // behind it really is a manager.
  std::unique_ptr<CGenericObject> made(CDataMngr::classCDataMngr.CreateObject());
  EXPECT_NE(dynamic_cast<CDataMngr*>(made.get()), nullptr);
}

}  // namespace
