// The RBG segment: its table's layout, the premiums (amounts, counts, rated table numbers, at most five), the
// product and payment codes, dates and the time, the first life's names, literal fields.
#include "QLFixture.h"
#include "SegmentRbg.h"

namespace {

using qltest::QLFolder;

// Tests name fields by number only: Rbg builds the text from the document as it stands at that
// moment, and At cuts one field out of it. A test can therefore poke a value and call Rbg again
// within the same proposal.
class RbgBuild : public QLFolder {
 protected:
  std::string Rbg() {
    // Changed sets must be packed before the access object is made, as it reads them from the
    // document. The builder walks other record kinds but must end on the document record, which is
    // checked on every build.
    Pack();
    CANPropMngr access(doc_.get());
    CSegmentRbg segment(&access);
    const std::string text = segment.buildRbgSegment();
    EXPECT_EQ(access.getCurrentKind(), CANPropMngr::kDocument);
    return text;
  }
  // The field of the RBG text.
  static std::string At(const std::string& text, int fieldNo) {
    // The offset comes from the table, so the text must reach that far: substr throws when the
    // start lies past its end. An unknown number gives "no field", which fails the caller's
    // comparison.
    const CRbgParam table;
    for (int row = 0; !isPastEnd(table, row); ++row)
      if (table.getRow(row).fieldNo == fieldNo)
        return text.substr(static_cast<size_t>(getPosition(table, row, 1)), static_cast<size_t>(table.getRow(row).width));
    return "no field";
  }
  // Each pair is an amount and its table number. Zap drops the rows already there, so a second
  // call replaces the list instead of adding to it.
  void Premiums(const std::vector<std::pair<double, int>>& rows) {
    doc_->PokeInt(ansym::MultiplePremiums, 1);
    DMemRecSet& premiums = *Rec().GetPremiums();
    premiums.Zap();
    for (const auto& [amount, table] : rows)
      AddRow(premiums, [&](DRecSet& p) {
        p.PokeDouble(ansym::PremiumAmt, amount);
        p.PokeInt(ansym::PremiumTableNumber, table);
      });
  }
};

TEST_F(RbgBuild, TheTableAddsUpTo216) {
  const CRbgParam table;
  EXPECT_EQ(getTotalLength(table), 216);
  // The last row starts at 210 and the total is 216, so it is 6 wide.
  EXPECT_EQ(getPosition(table, CRbgParam::kRows - 1, 1), 210);
  EXPECT_TRUE(isPastEnd(table, CRbgParam::kRows));
  EXPECT_EQ(findRowBySymbol(table, ansym::EffectiveDate), 7);  // the first of its three rows
  EXPECT_STREQ(getBlankMask(table, 9), std::string(60, ' ').c_str());
}

TEST_F(RbgBuild, OnePremiumAndTheLiterals) {
  NewProposal(9);
  doc_->PokeInt(ansym::PremiumAmtType, 0);
  Rec().GetTmpPrem()->PokeDouble(ansym::PremiumAmt, 10000);
  Rec().GetTmpLife()->PokeString(ansym::PrimeLastName, "Tremblay-Beauchemin-Lavoie");
  Rec().GetTmpLife()->PokeString(ansym::PrimeFirstName, "Fran\xE7oise");
  doc_->PokeString(ansym::AgentBranch, "montreal");
  const std::string text = Rbg();
  ASSERT_EQ(text.size(), 216u);
  // Five amounts of 12 characters fill the 60 of the field; places without a premium hold zero
  // amounts, not blanks.
  EXPECT_EQ(At(text, 410), "000010000.00000000000.00000000000.00000000000.00000000000.00");
  EXPECT_EQ(At(text, 409), "1");
  // One premium: the proposal's table number, rated (0 here: ((0 - 1) / 40 - 3) x 8 + 1), then zeros.
  EXPECT_EQ(At(text, 413), "-23.200000.000000.000000.000000.000");
  EXPECT_EQ(At(text, 402) + At(text, 399) + At(text, 405) + At(text, 411) + At(text, 412) + At(text, 420),
            "IPAN" + std::string(12, ' ') + "00000000000000000000 ");
  EXPECT_EQ(At(text, 400), "NRE");
  EXPECT_EQ(At(text, 406), "MONTR");
  // The name is cut at 20 characters, which here falls just after the second hyphen.
  EXPECT_EQ(At(text, 415), "TREMBLAY-BEAUCHEMIN-");
  EXPECT_EQ(At(text, 421), "FRANCOISE");
}

TEST_F(RbgBuild, PremiumsAreRatedInOrderAndAtMostFiveAreWritten) {
  NewProposal(9);
  doc_->PokeInt(ansym::PremiumAmtType, 0);
  Premiums({{1000, 161}, {2000, 121}});
  const std::string two = Rbg();
  // Table 161 rates as ((161 - 1) / 40 - 3) x 8 + 1 = 9, and table 121 as (3 - 3) x 8 + 1 = 1.
  EXPECT_EQ(At(two, 413), "009.000001.000000.000000.000000.000");
  EXPECT_EQ(At(two, 410).substr(0, 24), "000001000.00000002000.00");
  EXPECT_EQ(At(two, 409), "2");
  // The sixth row has another table number, so it would show as 001.000 if it were written. Field
  // 409 still counts all six.
  Premiums({{1, 161}, {2, 161}, {3, 161}, {4, 161}, {5, 161}, {6, 121}});
  const std::string six = Rbg();
  EXPECT_EQ(At(six, 410), "000000001.00000000002.00000000003.00000000004.00000000005.00");
  EXPECT_EQ(At(six, 413), "009.000009.000009.000009.000009.000");
  EXPECT_EQ(At(six, 411), "0000000000");
  EXPECT_EQ(At(six, 409), "6");
  // A premium solved for: the proposal's solved amount alone.
  doc_->PokeInt(ansym::PremiumAmtType, 2);
  // The six premium rows are still in place; type 2 makes the builder pass over them.
  doc_->PokeDouble(ansym::SolveFor1, 777);
  EXPECT_EQ(At(Rbg(), 410), "000000777.00" + std::string("000000000.00000000000.00000000000.00000000000.00"));
}

TEST_F(RbgBuild, ProductPaymentCodesDatesAndTime) {
  NewProposal(9);
  const struct {
    int product;
    const char* code;
  } products[] = {{8, "REG"}, {9, "NRE"}, {10, "CHI"}, {11, "STE"}, {12, "   "}};
  for (const auto& p : products) {
    doc_->PokeInt(ansym::ProductType, p.product);
    EXPECT_EQ(At(Rbg(), 400), p.code) << p.product;
  }
  doc_->PokeInt(ansym::ProductType, 9);
  // The first two texts map to digits, while "annual" gives its first letter in capitals and an
  // empty text a blank.
  const struct {
    const char *timing, *code;
  } timings[] = {{"Deferred", "2"}, {"Immediate", "1"}, {"annual", "A"}, {"", " "}};
  for (const auto& t : timings) {
    Rec().GetTmpPaymnt()->PokeString(ansym::AnnuityTimingText, t.timing);
    EXPECT_EQ(At(Rbg(), 401), t.code) << t.timing;
  }
  doc_->PokeJulian(ansym::EffectiveDate, Date(2014, 11, 11));
  // The time needs its two-digit hour: "9:05:00" is one character short and blanks field 418,
  // while the dates stay written.
  const struct {
    const char *time, *written;
  } times[] = {{"09:05:00", "090500"}, {"9:05:00", "      "}};
  for (const auto& t : times) {
    doc_->PokeString(ansym::TimeTextEffectiveDate, t.time);
    const std::string text = Rbg();
    EXPECT_EQ(At(text, 418), t.written) << t.time;
    // Dates take 7 characters: 2, the two-digit year, month and day, so 2014-11-11 is 2 14 11 11.
    EXPECT_EQ(At(text, 414), "2141111");
    EXPECT_EQ(At(text, 417), "2141111");
    // Field 407: 45 days after the day of the build (2026-03-10).
    EXPECT_EQ(At(text, 407), "2260424");
  }
  // Field 407 counts from the build day, yet it too is blank without an effective date; three
  // fields of 7 make the 21 blanks.
  doc_->PokeJulian(ansym::EffectiveDate, TJulian::NoDate);
  const std::string none = Rbg();
  EXPECT_EQ(At(none, 407) + At(none, 414) + At(none, 417), std::string(21, ' '));
}

TEST_F(RbgBuild, AProposalWithoutALifeLeavesItsFieldsBlank) {
  NewProposal(11);
  doc_->PokeLong(ansym::ProducerNumberProposal, 4321);
  const std::string text = Rbg();
  ASSERT_EQ(text.size(), 216u);
  // The widths are 20 + 1 + 9 = 30.
  EXPECT_EQ(At(text, 415) + At(text, 420) + At(text, 421), std::string(30, ' '));
  EXPECT_EQ(At(text, 401), " ");
  EXPECT_EQ(At(text, 419), "004321");
}

}  // namespace
