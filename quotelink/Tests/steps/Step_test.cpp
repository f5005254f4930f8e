// The quotation step base: values loaded from a data manager over the bus, the header and quotation records laid
// out as the back office reads them (compared with a record put together here from the layout's widths), and the
// received reply block and quotation record read within their lengths.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "Step.h"

namespace {

// Checks CStep's record building and reading against expectations put together by hand. Answers
// plays the data manager from a table of texts keyed by message id, the fixture fills that table,
// and Load pulls the values into a step, segments first and then fields. The build tests compare
// the resulting bytes with the layout; the read tests feed a built record, or a hand-made reply
// block, to a fresh step, also at shortened lengths. TestStep supplies just the two step code
// overrides, so what runs is the base's own behaviour.
class TestStep : public CStep {
 public:
  int getStepCode() override { return 99; }
  bool isStepCode(int code) override { return code == 99; }
};

// A data manager answering texts by id (the length in the subId), the MAC item count (315) and items (316).
class Answers : public CVoskModel {
 public:
  // Clears continueFlag for every message, so a request without an entry ends here with reply id 0
  // instead of going on to another model.
  EventMessage execNotification(EventMessage* m, int& continueFlag) override {
    continueFlag = 0;
    EventMessage reply(m->getMessageFrom(), this, 0, 0, nullptr);
    const int id = m->getMessageId();
    if (id == 315 && items >= 0) {
      // The count travels as the pointer value itself, not as an address to read from.
      reply.setAt(m->getMessageFrom(), this, 1, 2, reinterpret_cast<void*>(static_cast<intptr_t>(items)));
    } else if (id == 316 && m->getMessageSubId() < items) {
      // Even items are 15 characters and odd ones 5, so both cutting and blank-filling to the
      // ten-character slot get exercised: ITEM0ABCDEFGHIJ becomes ITEM0ABCDE, and ITEM1 gains five
      // blanks.
      item = "ITEM" + std::to_string(m->getMessageSubId()) + (m->getMessageSubId() % 2 ? "" : "ABCDEFGHIJ");
      reply.setAt(m->getMessageFrom(), this, 1, static_cast<int>(item.size()), item.data());
    } else if (texts.count(id)) {
      std::string& t = texts[id];
      reply.setAt(m->getMessageFrom(), this, 1, static_cast<int>(t.size()), t.data());
    }
    return reply;
  }
  // An id listed with an empty text is still answered, with length 0; an id not listed is
  // unanswered.
  std::map<int, std::string> texts;
  // Negative means 315 goes unanswered, which is different from answering zero items.
  int items = -1;
  // Kept as a member because the reply points into it; the next 316 overwrites it.
  std::string item;
};

std::string Pad(std::string text, size_t width) {
  // Cutting first keeps the unsigned subtraction below from wrapping when the text is longer than
  // the width.
  text = text.substr(0, width);
  return text + std::string(width - text.size(), ' ');
}

struct Record {
  std::unique_ptr<char[]> data;
  int length;
};
// Takes ownership of the array the step allocates, so callers need not delete it; a refused build
// leaves data null.
Record Build(CStep& step) {
  const LONGVOID r = step.buildQuotationRecord();
  return {std::unique_ptr<char[]>(r.data), r.length};
}

class Steps : public ::testing::Test {
 protected:
  Steps() {
    // Texts with an embedded NUL are given an explicit length, otherwise they would end at the
    // NUL.
    dm_.texts = {{351, "123456789-01"},   {317, "ZIRURUVI"},        {318, "1.08"},
                 {319, "1234567-ABCDEFGHIJKL"},                        {324, "EXT-1"},
                 {304, "P12345"},         {305, "AN"},              {306, "11"},
                 {307, "Q"},              {400, "20260310 09:30:15"}, {308, "RATEMAC123456789"},
                 {309, "1"},              {310, "20260311 10:00:00"}, {311, ""},
                 {312, "20260312 11:00:00"}, {313, ""},             {314, "MAC0123456789ABC"},
                 {301, std::string("AQI\0seg", 7)},                  {302, "RBG-SEGMENT"},
                 {303, std::string("USER\0blob ", 10)}};
  }
  // Segments go first because the fields step writes their lengths as text. A failed ASSERT leaves
  // only this helper, not the calling test.
  void Load(CStep& step) {
    ASSERT_TRUE(step.loadSegments(&dm_));
    ASSERT_TRUE(step.loadQuotationFields(&dm_));
  }
  Answers dm_;
};

TEST_F(Steps, TheQuotationRecordIsLaidOutAsTheBackOfficeReadsIt) {
  for (int items : {-1, 0, 1, 3}) {
    dm_.items = items;
    TestStep step;
    Load(step);
    // Cut to its field: a 20-character reference keeps 15.
    EXPECT_STREQ(step.refNum, "1234567-ABCDEFG");
    const Record r = Build(step);
    ASSERT_NE(r.data, nullptr);
    // Each item over its ten characters, a short one blank-filled.
    std::string items_;
    for (int i = 0; i < items; ++i) items_ += Pad("ITEM" + std::to_string(i) + (i % 2 ? "" : "ABCDEFGHIJ"), 10);
    // The fixed part takes 145 characters: 112 up to the blank flag, three five-digit segment
    // lengths, the 16-character MAC code and a two-character count. An unanswered count gives two
    // blanks, while zero gives 00. The NUL in the AQI segment and the text after it come out as
    // blanks, but the USER segment keeps its NUL.
    const std::string want = Pad("123456789-01", 15) + "P12345" + "AN" + "11" + "Q" + "20260310 09:30:15" +
                             "RATEMAC123456789" + "1" + "20260311 10:00:00" + Pad("", 17) + "20260312 11:00:00" + " " +
                             "00007" + "00011" + "00010" + "MAC0123456789ABC" +
                             (items < 0 ? std::string("  ") : "0" + std::to_string(items)) + items_ + "AQI    " +
                             "RBG-SEGMENT" + std::string("USER\0blob ", 10);
    ASSERT_EQ(r.length, static_cast<int>(want.size())) << items;
    // With three items this is 145 + 30 + 28 = 203.
    EXPECT_EQ(r.length, 145 + 10 * (items > 0 ? items : 0) + 7 + 11 + 10);
    EXPECT_EQ(std::string(r.data.get(), r.length), want) << items;
  }
}

TEST_F(Steps, TheHeaderRecord) {
  TestStep step;
  Load(step);
  const LONGVOID h = step.buildHeaderRecord();
  const std::unique_ptr<char[]> own(h.data);
  ASSERT_EQ(h.length, 30);
  // The literal is split after each NUL because \0 followed by the digit 1 would be read as one
  // octal escape. The lengths are 9 + 5 + 16 = 30, terminators included.
  EXPECT_EQ(std::string(h.data, 30), std::string("ZIRURUVI\0" "1.08\0" "1234567-ABCDEFG\0", 30));
}

TEST_F(Steps, ValuesThatDoNotFitTheRecordAreRefused) {
  {
    // 100 needs three digits and the count field has two.
    dm_.items = 100;
    TestStep step;
    EXPECT_TRUE(step.loadSegments(&dm_));
    EXPECT_FALSE(step.loadQuotationFields(&dm_));
    EXPECT_STREQ(step.macItemCountText, "");
    EXPECT_EQ(step.macItems, nullptr);
  }
  {
    dm_.items = 0;
    // 100000 needs six digits and a length field has five.
    dm_.texts[303] = std::string(100000, 'U');
    TestStep step;
    EXPECT_TRUE(step.loadSegments(&dm_));
    EXPECT_FALSE(step.loadQuotationFields(&dm_));  // the segment is kept, its length has no text
    EXPECT_STREQ(step.userLengthText, "");
    EXPECT_EQ(Build(step).data, nullptr);
  }
}

TEST_F(Steps, AReceivedRecordReadsBackWithinItsLength) {
  dm_.items = 2;
  TestStep made;
  Load(made);
  const Record r = Build(made);
  ASSERT_NE(r.data, nullptr);
  TestStep read;
  ASSERT_TRUE(read.readQuotationRecord(r.data.get(), r.length));
  EXPECT_STREQ(read.quotenum, "123456789-01   ");  // blanks kept
  for (auto [a, b] : {std::pair{read.producerId, made.producerId}, {read.macCode, made.macCode},
                      {read.submittedDate, made.submittedDate}, {read.rbgReplyDate, made.rbgReplyDate},
                      {read.macItemCountText, made.macItemCountText}})
    EXPECT_STREQ(a, b);
  // Items start right after the 145 fixed characters, two of ten each. They compare as a
  // terminated string, whereas the segments below need their lengths because USER contains a NUL.
  EXPECT_EQ(std::string(read.macItems), std::string(r.data.get() + 145, 20));
  EXPECT_EQ(std::string(read.aqiSegment, read.aqiLength), "AQI    ");
  EXPECT_EQ(std::string(read.rbgSegment, read.rbgLength), "RBG-SEGMENT");
  EXPECT_EQ(std::string(read.userSegment, read.userLength), std::string("USER\0blob ", 10));
  // One character short of what it declares, or of its fixed part: refused, nothing kept.
  for (int length : {r.length - 1, 144, 0}) {
    TestStep shortRead;
    EXPECT_FALSE(shortRead.readQuotationRecord(r.data.get(), length)) << length;
    EXPECT_EQ(shortRead.userSegment, nullptr);
    EXPECT_STREQ(shortRead.quotenum, "");
  }
  // A count or a length that is not a number.
  for (size_t at : {143u, 112u, 126u}) {
    std::string doctored(r.data.get(), r.length);
    // Offset 143 is the first digit of the item count, so 02 becomes -2; 112 is the first digit of
    // the AQI length and 126 the last digit of the USER length.
    doctored[at] = at == 143 ? '-' : 'x';
    TestStep bad;
    EXPECT_FALSE(bad.readQuotationRecord(doctored.data(), static_cast<int>(doctored.size()))) << at;
  }
}

TEST_F(Steps, AReplyBlockIsCutIntoItsFields) {
  // Field ends fall at 15, 17, 19, 36, 42, 59, 76, 82 and 142.
  const std::string block = Pad("987654321-01", 15) + "AN" + "11" + "20260310 09:30:15" + "P12345" +
                            "20260311 10:00:00" + "20260312 11:00:00" + "001   " + Pad("Accepted", 60);
  ASSERT_EQ(block.size(), 142u);
  struct Case {
    int length;
    const char* code;
    const char* text;
    const char* lastUpdate;
  };
  // A block ending inside a field keeps the part that arrived: 64 leaves five characters of the
  // last date, which starts at 59, and 79 leaves three of the reply code, which starts at 76. At
  // 119 the text has 37 of its 60 characters, enough for Accepted.
  const Case cases[] = {{142, "001   ", "Accepted", "20260312 11:00:00"}, {119, "001   ", "Accepted", "20260312 11:00:00"},
                        {64, "", "", "20260"}, {79, "001", "", "20260312 11:00:00"}, {0, "", "", ""}};
  for (const Case& c : cases) {
    TestStep step;
    step.readReplyBlock(block.data(), c.length);
    EXPECT_STREQ(step.replyCode, c.code) << c.length;
    EXPECT_EQ(std::string(step.replyText).substr(0, std::strlen(c.text)), c.text) << c.length;
    EXPECT_STREQ(step.lastUpdateDate, c.lastUpdate) << c.length;
    EXPECT_STREQ(step.quotenum, c.length ? "987654321-01   " : "") << c.length;
  }
}

TEST_F(Steps, TheBaseDoesNoStepOfItsOwn) {
  TestStep step;
  char path[] = "x";
  // One true answer from any of these calls fails the check, since they are joined with or.
  EXPECT_FALSE(step.logon(0) || step.logoff(0) || step.spare1(0) || step.submit(false, path) ||
               step.sendUpdate(false, path) || step.receiveReply(false, path) || step.setViewMode(true) ||
               step.sendSelect(false) || step.spare2(0) || step.spare3(0) || step.notifySubmitted() ||
               step.notifySubmittedAlt());
  EXPECT_EQ(step.getSubmitReference(), nullptr);
  // Not a participant: a broadcast does not reach it.
  EXPECT_FALSE(CVoskModel::vectIntervenant.isExist(&step));
}

}  // namespace
