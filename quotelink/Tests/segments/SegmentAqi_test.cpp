// The AQI builder: the template and its early masks, masks where nothing is written, pre-filled amounts, cut and
// padded texts in capitals, the room of each table, the text's length, the MAC and fields read back.
#include <cstring>

#include "QLFixture.h"

namespace {

using qltest::QLFolder;

class AqiBuild : public QLFolder {
 protected:
  // One life, one premium, one payment, no lump sum (a non-structured proposal).
  GANDocument* OneLife(int product = 9) {
    GANDocument* doc = NewProposal(product);
    Rec().GetTmpLife()->PokeString(ansym::PrimeLastName, "Tremblay");
    // The income entered (a new proposal solves for it, as the producer prefers).
    Rec().GetTmpPaymnt()->PokeInt(ansym::AnnuityAmtKind, 0);
    Rec().GetTmpPaymnt()->PokeDouble(ansym::AnnuityAmt, 1500);
    Rec().GetTmpPrem()->PokeDouble(ansym::PremiumAmt, 100000);
    return doc;
  }
  static std::string Mask(size_t width) { return "$" + std::string(width - 1, '%'); }
};

TEST_F(AqiBuild, TheTemplatesMasksAfterField121StandEarly) {
  const CAqiParam table;
  std::string text(20001, '\0');
  const size_t length = CSegmentAqi::LayTemplate(table, text.data(), 20000);
  EXPECT_EQ(length, 13931u);
  // Field 123's mask sits 964 characters before the field (1188 - 224).
  const std::string field123 = Mask(12);
  EXPECT_EQ(text.substr(13422 - 964, 12), field123);
  EXPECT_EQ(text.substr(12234, 224), Mask(224));
  EXPECT_EQ(text.substr(0, 13), Mask(13));
}

TEST_F(AqiBuild, AOneLifeProposalEndsWithField129AndKeepsTheMasksOfWhatItLacks) {
  OneLife();
  const std::string text = Aqi();
  ASSERT_EQ(text.size(), 14671u);
  EXPECT_TRUE(text.back() == 'G' || text.back() == 'R') << text.back();
  EXPECT_EQ(Field(text, 66, 1), "000100000.00");
  for (int slot = 2; slot <= 5; ++slot) EXPECT_EQ(Field(text, 66, slot), Mask(12)) << slot;
  EXPECT_NE(Field(text, 93, 1), Mask(12));
  for (int slot = 2; slot <= 10; ++slot) EXPECT_EQ(Field(text, 93, slot), Mask(12)) << slot;
  for (int slot = 1; slot <= 100; ++slot) EXPECT_EQ(Field(text, 100, slot), Mask(12)) << slot;
  // Only the first life slot is written.
  EXPECT_EQ(Field(text, 72, 1), "1");
  EXPECT_EQ(Field(text, 75, 1), "P");
  EXPECT_EQ(Field(text, 77, 1), "TREMBLAY" + std::string(22, ' '));
  for (int slot = 2; slot <= 5; ++slot) EXPECT_EQ(Field(text, 77, slot), Mask(30)) << slot;
  // Fields 127 and 128 read zero where no result says otherwise; the 12-character amounts 123 to 126 are written.
  EXPECT_EQ(Field(text, 127, 50), "000000000.00");
  EXPECT_EQ(Field(text, 128, 1), "000000000.00");
  EXPECT_EQ(Field(text, 123), "000000000.00");
}

TEST_F(AqiBuild, ZeroValuesKeepTheirMasksButFields58And69AreWritten) {
  OneLife();
  doc_->PokeInt(ansym::InterestStep1, 0);
  doc_->PokeDouble(ansym::DeathBenefitRate, 0.0);
  Rec().GetTmpPrem()->PokeInt(ansym::PremiumTableNumber, 0);
  const std::string zero = Aqi();
  EXPECT_EQ(Field(zero, 19), "$%");
  EXPECT_EQ(Field(zero, 58), "00.000");
  EXPECT_EQ(Field(zero, 69), "000");
  doc_->PokeInt(ansym::InterestStep1, 7);
  doc_->PokeDouble(ansym::DeathBenefitRate, 0.045);
  Rec().GetTmpPrem()->PokeInt(ansym::PremiumTableNumber, 41);
  const std::string set = Aqi();
  EXPECT_EQ(Field(set, 19), "07");
  EXPECT_EQ(Field(set, 58), "04.500");
  EXPECT_EQ(Field(set, 69), "041");
}

TEST_F(AqiBuild, TextsAreCutOrPaddedInCapitalsWithAccentsFolded) {
  OneLife();
  const struct {
    int symbol;
    const char* value;
    int field;
    const char* written;
  } cases[] = {
      {ansym::OwnerLastName, "Beauchemin-L\xE9vesque de la Montagne", 6, "BEAUCHEMIN-LEVESQUE DE LA MONT"},
      {ansym::OwnerFirstName, "\xC9mile", 7, "EMILE                         "},
      {ansym::AgentBranch, "qc", 13, "QC   "},
      {ansym::BackOfficeQuotationReference, "ab12", 2, "AB12        "},
  };
  for (const auto& c : cases) doc_->PokeString(c.symbol, c.value);
  const std::string text = Aqi();
  for (const auto& c : cases) EXPECT_EQ(Field(text, c.field), c.written) << c.field;
}

TEST_F(AqiBuild, ASixthPremiumIsLeftOut) {
  OneLife();
  doc_->PokeInt(ansym::MultiplePremiums, 1);
  DMemRecSet& premiums = *Rec().GetPremiums();
  premiums.Zap();
  for (int k = 1; k <= 6; ++k)
    AddRow(premiums, [k](DRecSet& p) {
      p.PokeInt(ansym::PremiumAmtType, 0);
      p.PokeDouble(ansym::PremiumAmt, 1000.0 * k);
    });
  const std::string text = Aqi();
  for (int slot = 1; slot <= 5; ++slot) {
    char amount[16];
    std::snprintf(amount, sizeof amount, "%012.2f", 1000.0 * slot);
    EXPECT_EQ(Field(text, 66, slot), amount) << slot;
  }
  EXPECT_EQ(text.find("000006000.00"), std::string::npos);
  EXPECT_EQ(text.size(), 14671u);
}

TEST_F(AqiBuild, EveryBuildReadsTheProposalAfresh) {
  OneLife();
  doc_->PokeString(ansym::OwnerLastName, "Gagnon");
  Pack();
  CANPropMngr access(doc_.get());
  CSegmentAqi segment(&access);
  const std::string first = segment.BuildSegment();
  EXPECT_EQ(access.getCurrentKind(), CANPropMngr::kLives);
  const std::string second = segment.BuildSegment();
  // Dates and times aside, the two builds agree; field 6 is the proposal's, not the life's.
  EXPECT_EQ(first.substr(41), second.substr(41));
  EXPECT_EQ(Field(second, 6).substr(0, 6), "GAGNON");
  // A proposal without lives, built after one with them, writes no life of the other.
  NewProposal(11);
  const std::string empty = Aqi();
  EXPECT_EQ(Field(empty, 72, 1), "$");
  EXPECT_EQ(Field(empty, 93, 1), Mask(12));
}

TEST_F(AqiBuild, TheMacIsTheSameForTheSameTextAndNoneWithoutFields) {
  OneLife();
  Pack();
  CANPropMngr access(doc_.get());
  CSegmentAqi segment(&access);
  segment.BuildSegment();
  int saved[16];
  std::memcpy(saved, tbMacCode, sizeof saved);
  std::memset(tbMacCode, 0, sizeof tbMacCode);
  EXPECT_EQ(segment.ComputeMac("Q001", "123456-ABCDEF"), nullptr);
  std::copy(std::begin(kMacSymbols), std::end(kMacSymbols), tbMacCode);
  const char* mac = segment.ComputeMac("Q001", "123456-ABCDEF");
  ASSERT_NE(mac, nullptr);
  const std::string one = mac;
  EXPECT_EQ(one.size(), 16u);
  EXPECT_EQ(std::string(segment.ComputeMac("Q001", "123456-ABCDEF")), one);
  EXPECT_NE(std::string(segment.ComputeMac("Q002", "123456-ABCDEF")), one);
  EXPECT_NE(std::string(segment.ComputeMac("Q001", "123456-ABCDEG")), one);
  EXPECT_EQ(segment.ComputeMac("Q001", "12345"), nullptr);
  // A covered field changed gives another MAC.
  Rec().GetTmpPrem()->PokeDouble(ansym::PremiumAmt, 100001);
  Pack();
  CANPropMngr other(doc_.get());
  CSegmentAqi changed(&other);
  changed.BuildSegment();
  EXPECT_NE(std::string(changed.ComputeMac("Q001", "123456-ABCDEF")), one);
  std::memcpy(tbMacCode, saved, sizeof saved);
}

TEST_F(AqiBuild, FieldsAreReadBackOnlyFromATextThatHoldsThem) {
  OneLife();
  CANPropMngr access(doc_.get());
  CSegmentAqi segment(&access);
  std::string received(14671, ' ');
  received.replace(13, 12, "123456789-05");
  received[25] = 'S';
  EXPECT_STREQ(segment.GetFieldText(received.c_str(), ansym::ProductType), "S");
  EXPECT_STREQ(segment.GetFieldText(received.c_str(), ansym::BackOfficeQuotationReference), "123456789-05");
  // A text that stops inside the field gives an empty field; a symbol without a row nothing.
  EXPECT_STREQ(segment.GetFieldText(received.substr(0, 20).c_str(), ansym::BackOfficeQuotationReference), "");
  EXPECT_STREQ(segment.GetFieldText(received.substr(0, 25).c_str(), ansym::ProductType), "");
  EXPECT_STREQ(segment.GetFieldText(nullptr, ansym::ProductType), "");
  EXPECT_EQ(segment.GetFieldText(received.c_str(), ansym::ReferenceNumber), nullptr);
  // A field wider than the field text is refused.
  EXPECT_STREQ(segment.GetFieldText(std::string(20000, '1').c_str(), ansym::TaxPortionAmt1), "");
}

}  // namespace
