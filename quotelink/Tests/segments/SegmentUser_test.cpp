// The USER segment: number codes and blobs, value texts by type letter, objects and their framing, the header and
// its check; a proposal built and read back into an empty document gives the same segment; a segment that does
// not read whole, or names a field its record does not have, is refused and the document left as it was.
#include <cstring>

#include "QLFixture.h"
#include "RefDigits.h"
#include "SegmentUser.h"
#include "sharedforms/GTool.h"

namespace {

using qltest::QLFolder;

// The data manager's answers of the application id and version, on the bus for the test.
class Versions : public CVoskModel {
 public:
  Versions() { SetNotification(this); }
  EventMessage execNotification(EventMessage* m, int& continueFlag) override {
    EventMessage reply(m->getMessageFrom(), this, 0, 0, nullptr);
    if (m->getMessageId() == 326 || m->getMessageId() == 328) {
      reply.setAt(m->getMessageFrom(), this, 1, 0, const_cast<char*>(m->getMessageId() == 326 ? "AN" : "34.00"));
      continueFlag = 0;
    }
    return reply;
  }
};

class User : public QLFolder {
 protected:
  // The segment of the current document (its sets packed first).
  std::string Segment() {
    Pack();
    CANPropMngr access(doc_.get());
    CSegmentUser user(&access);
    const char* text = user.buildUserSegment();
    return text ? text : "";
  }
  // The segment read into the current document; its answer.
  bool Read(const std::string& text) {
    CANPropMngr access(doc_.get());
    CSegmentUser user(&access);
    return user.readUserSegment(text.c_str());
  }
  // A settlement of two lives with payments, lump sums, two premiums and a result vector.
  void Settlement() {
    NewProposal(11);
    doc_->PokeString(ansym::ProposalName, "  Gagn\xE9   ");
    doc_->PokeInt(ansym::Province, 10);
    doc_->PokeDouble(ansym::Air, 0.0425);
    doc_->PokeJulian(ansym::EffectiveDate, Date(2026, 3, 10));
    doc_->PokeInt(ansym::MultiplePremiums, 1);
    // The new proposal's single premium row gives way to the two of the list.
    Rec().GetPremiums()->Zap();
    AddRow(*Rec().GetPremiums(), [](DRecSet& p) { p.PokeDouble(ansym::PremiumAmt, 1000.5); });
    AddRow(*Rec().GetPremiums(), [](DRecSet& p) { p.PokeDouble(ansym::PremiumAmt, 2000); });
    AddLife([](DRecSet& l) { l.PokeString(ansym::PrimeLastName, "Roy"); },
            {[](DRecSet& p) { p.PokeDouble(ansym::AnnuityAmt, 1500); },
             [](DRecSet& p) { p.PokeDouble(ansym::AnnuityAmt, -12.75); }},
            {[](DRecSet& s) { s.PokeDouble(ansym::LumpSumAmt, 20000); }});
    AddLife([](DRecSet& l) { l.PokeString(ansym::PrimeLastName, "Lee"); }, {});
    HVector v = Vector({1500, 0, -5, 12.25});
    VecLLSetBaseDate(v, Date(2026, 4, 1));
    Rec().GetTmpResult()->PokeVector(ansym::TaxPortionAmt1, v);
    ResultVector(ansym::TaxYear, {2026, 2027});  // no base date: read back by index
  }
  Versions versions_;
};

TEST_F(User, NumberCodesCountFromTheDigitZero) {
  const char* digits = pln::kQuotationDigits.c;
  EXPECT_EQ(std::strlen(digits), 80u);
  EXPECT_EQ(digits[0], '0');
  EXPECT_EQ(std::string(pln::EightyDigits('#').c), pln::kReferenceDigits);
  const struct {
    unsigned n;
    std::string code;
  } cases[] = {{0, "000"}, {1, std::string("00") + digits[1]}, {80, std::string("0") + digits[1] + "0"},
               {6400, std::string(1, digits[1]) + "00"}, {511999, std::string(3, digits[79])}};
  for (const auto& c : cases) {
    EXPECT_EQ(CSegmentUser::encodeNumber(c.n), c.code) << c.n;
    EXPECT_EQ(CSegmentUser::decodeNumber(c.code), static_cast<long>(c.n)) << c.n;
  }
  EXPECT_EQ(CSegmentUser::decodeNumber("0 0"), -1);
  EXPECT_EQ(CSegmentUser::makeBlob("ANPREM", '>'), "006>ANPREM");
  EXPECT_STREQ(digits, "0123456789<>@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]abcdefghijklmnopqrstuvwxyz{|}#$%&()*+/");
}

TEST_F(User, BlobsAreTakenOnlyWhenWhole) {
  const struct {
    std::string text;
    char type;
    std::string data, rest;
  } cases[] = {{"003SabcREST", 'S', "abc", "REST"}, {"003Sab", 'Z', "", "003Sab"}, {"000S", 'Z', "", "000S"},
               {"003Wabc", 'Z', "", "003Wabc"},      {"00", 'Z', "", "00"},         {"0 3Sabc", 'Z', "", "0 3Sabc"}};
  for (const auto& c : cases) {
    std::string_view text = c.text;
    std::string data;
    EXPECT_EQ(CSegmentUser::takeBlob(text, data), c.type) << c.text;
    EXPECT_EQ(data, c.data) << c.text;
    EXPECT_EQ(std::string(text), c.rest) << c.text;
  }
  for (int kind = -1; kind <= 10; ++kind)
    EXPECT_EQ(CSegmentUser::isRecordKind(kind), kind >= 0 && kind != 5 && kind != 8 && kind <= 9) << kind;
}

TEST_F(User, ValueTextsByTypeLetter) {
  NewProposal(9);
  CANPropMngr access(doc_.get());
  CSegmentUser user(&access);
  auto value = [&](int symbol, char type) { return user.getStringValue(symbol, type); };
  doc_->PokeInt(ansym::Province, 0);
  EXPECT_EQ(value(ansym::Province, 'I'), "13053=");
  doc_->PokeInt(ansym::Province, 42);
  EXPECT_EQ(value(ansym::Province, 'I'), "13053=42");
  EXPECT_EQ(value(ansym::Province, 'B'), "13053=42");
  const struct {
    double number;
    const char* text;
  } reals[] = {{0, "13441=0."}, {-3.25, "13441=-3.25"}, {12.5, "13441=12.5"}, {100, "13441=100."}};
  for (const auto& r : reals) {
    doc_->PokeDouble(ansym::Air, r.number);
    EXPECT_EQ(value(ansym::Air, 'R'), r.text) << r.number;
  }
  doc_->PokeString(ansym::OwnerLastName, ("  " + std::string(148, 'x')).c_str());
  EXPECT_EQ(value(ansym::OwnerLastName, 'S'), "13067=  " + std::string(98, 'x'));
  doc_->PokeString(ansym::OwnerLastName, "  Roy  ");
  EXPECT_EQ(value(ansym::OwnerLastName, 'S'), "13067=  Roy");
  doc_->PokeJulian(ansym::EffectiveDate, 2461110);
  EXPECT_EQ(value(ansym::EffectiveDate, 'J'), "13003=2461110");
  EXPECT_EQ(value(ansym::Province, 'Q'), "13053=");
  EXPECT_EQ(value(ansym::Province, 'U'), "");
  EXPECT_EQ(value(1000, 'I'), "");
  // Vectors: of the results record.
  ResultVector(ansym::TaxPortionAmt1, {1500, 0, -5});
  ResultVector(ansym::TaxYear, {});
  Pack();
  CANPropMngr results(doc_.get());
  CSegmentUser reader(&results);
  ASSERT_TRUE(results.firstRecord(CANPropMngr::kResults));
  const std::string vector = reader.getStringValue(ansym::TaxPortionAmt1, 'V');
  EXPECT_EQ(vector.substr(vector.find('|') + 1), "1500.00000;1|0;0|0;0|");
  EXPECT_EQ(reader.getStringValue(ansym::TaxYear, 'V'), "13397=-2147483648;-1|");
}

TEST_F(User, ObjectsFrameTheirRecordsAndEmptyOnesAreLeftOut) {
  Settlement();
  const std::string text = Segment();
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.substr(0, CSegmentUser::kHeader), "AN34.00" + std::string(10, ' '));
  EXPECT_EQ(text.substr(17, 10), "006XANPROP");
  auto count = [&](const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("006>ANPREM"), 2u);
  EXPECT_EQ(count("006<ANPREM"), 2u);
  EXPECT_EQ(count("006>ANLIVE"), 2u);
  EXPECT_EQ(count("008>ANPAYMNT"), 2u);  // Roy's two; Lee has none and no payments object
  EXPECT_EQ(count("008XANPAYMNT"), 1u);
  EXPECT_EQ(count("008XANLUMPSM"), 1u);
  // No premium: no premiums object.
  doc_->PokeInt(ansym::MultiplePremiums, 1);
  Rec().GetPremiums()->Zap();
  EXPECT_EQ(Segment().find("ANPREM"), std::string::npos);
}

TEST_F(User, TheHeaderIsChecked) {
  const struct {
    const char* text;
    bool accepted;
  } cases[] = {{"ZIRURUVI anything", true}, {"AN34.00   ", true}, {"AN34.01", false}, {"  34.00", false},
               {"AN34", false}};
  for (const auto& c : cases) EXPECT_EQ(CSegmentUser::checkUserSegment(c.text), c.accepted) << c.text;
}

TEST_F(User, AProposalReadBackIntoAnEmptyDocumentGivesTheSameSegment) {
  Settlement();
  const std::string original = Segment();
  NewProposal(11);
  // Rows the new document holds are replaced by the segment's.
  AddLife([](DRecSet& l) { l.PokeString(ansym::PrimeLastName, "Extra"); }, {});
  Pack();
  ASSERT_TRUE(Read(original)) << Log();
  const std::string again = Segment();
  EXPECT_EQ(again, original);
  EXPECT_EQ(Rec().GetLives()->GetRecordCount(), 2);
  EXPECT_EQ(doc_->PeekString(ansym::ProposalName), "  Gagn\xE9");
  // The vector by dates: its values at the base date and the following periods.
  CANPropMngr access(doc_.get());
  ASSERT_TRUE(access.firstRecord(CANPropMngr::kResults));
  HVector v = peekRefVector(access.getFieldRef(ansym::TaxPortionAmt1));
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(VecLLGetValI(v, 0), 1500);
  EXPECT_EQ(VecLLGetValI(v, 3), 12.25);
}

// The policyholder's names are the proposal's own fields: a quotation carries them back.
TEST_F(User, ThePolicyholdersNamesTravelWithTheSegment) {
  NewProposal(9);
  doc_->PokeString(ansym::OwnerLastName, "Roy");
  doc_->PokeString(ansym::OwnerFirstName, "Jeanne");
  const std::string original = Segment();
  NewProposal(9);
  ASSERT_TRUE(Read(original)) << Log();
  EXPECT_EQ(doc_->PeekString(ansym::OwnerLastName), "Roy");
  EXPECT_EQ(doc_->PeekString(ansym::OwnerFirstName), "Jeanne");
}

TEST_F(User, ATamperedSegmentIsRefusedAndTheDocumentKept) {
  Settlement();
  const std::string original = Segment();
  const size_t field = original.find("01196=");
  ASSERT_NE(field, std::string::npos);
  std::string unknown = original, wrongType = original, outside = original;
  unknown.replace(field, 5, "99999");
  wrongType[field - 1] = 'I';  // a text field read as an integer
  outside.insert(17, "006>ANPREM");
  const std::string cases[] = {unknown, wrongType, outside, original.substr(0, original.size() - 3),
                               original.substr(0, 10)};
  NewProposal(9);
  doc_->PokeString(ansym::ProposalName, "Kept");
  const std::string before = Segment();
  for (const std::string& text : cases) {
    EXPECT_FALSE(Read(text));
    EXPECT_EQ(Segment(), before);
  }
  EXPECT_NE(Log().find("USER segment refused"), std::string::npos);
}

}  // namespace
