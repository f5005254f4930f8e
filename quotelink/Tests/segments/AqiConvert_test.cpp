// The AQI conversions of codes, letters, amounts by type, result vectors, texts and times, case by case.
#include "QLFixture.h"

namespace {

using qltest::QLFolder;

// The helpers write a value and then build the whole AQI text anew, so each expectation reads a
// fresh conversion. Values poked into the proposal stay there for the next case.
class AqiConvert : public QLFolder {
 protected:
  void SetUp() override { NewProposal(9); }
  // A value of the proposal, then the field.
  std::string WithProposal(int symbol, int value, int field) {
    doc_->PokeInt(symbol, value);
    return Field(Aqi(), field);
  }
  // The payment is reset before each case, so nothing carries over from the last one; proposal
  // values are not reset. The amount of 1500 is set before fill runs, which lets a case replace
  // it.
  std::string WithPayment(const std::function<void(DRec&)>& fill, int field) {
    DRec& payment = *Rec().GetTmpPaymnt();
    Rec().ResetPayment(&payment);
    payment.PokeDouble(ansym::AnnuityAmt, 1500);
    fill(payment);
    return Field(Aqi(), field);
  }
};

// A code without a text leaves the field's mask, a "$" followed by "%" up to the field's width:
// four places for the province, six for the mortality table. Several codes may share one text, as
// provinces 7 and 14 both give "NWT " and sources 5 and 9 both give "8".
TEST_F(AqiConvert, CodesOfTheProposal) {
  const struct {
    int symbol, value, field;
    const char* written;
  } cases[] = {
      {ansym::Province, 14, 8, "NWT "},      {ansym::Province, 7, 8, "NWT "},       {ansym::Province, 8, 8, "ONT "},
      {ansym::Province, 2, 8, "B.C."},       {ansym::Province, 0, 8, "$%%%"},       {ansym::Province, 15, 8, "$%%%"},
      {ansym::MortalityTable, 5, 9, "UIAM83"}, {ansym::MortalityTable, 10, 9, "UGAM94"},
      {ansym::MortalityTable, 11, 9, "$%%%%%"}, {ansym::TaxationKind, 1, 12, "Y"}, {ansym::TaxationKind, 2, 12, "N"},
      {ansym::TaxationKind, 3, 12, "$"},      {ansym::Source, 1, 44, "1"},          {ansym::Source, 5, 44, "8"},
      {ansym::Source, 9, 44, "8"},            {ansym::Source, 6, 44, "4"},          {ansym::Source, 10, 44, "$"},
      {ansym::IntegrationType, 3, 45, "OASCPP"}, {ansym::IntegrationType, 7, 45, "OTHAND"},
      {ansym::IntegrationType, 8, 45, "$%%%%%"}, {ansym::Plan, 2, 129, "G"},        {ansym::Plan, 3, 129, "G"},
      {ansym::Plan, 1, 129, "R"},             {ansym::Currency, 2, 105, "2"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WithProposal(c.symbol, c.value, c.field), c.written) << c.symbol << "=" << c.value;
}

// Product 12 has no letter, so field 3 keeps its mask, while field 11 still gets a definite "N":
// of these products just 8 gives "Y".
TEST_F(AqiConvert, ProductLetters) {
  const struct {
    int product;
    const char *field3, *field11;
  } cases[] = {{8, "R", "Y"}, {9, "N", "N"}, {10, "C", "N"}, {11, "S", "N"}, {12, "$", "N"}};
  for (const auto& c : cases) {
    doc_->PokeInt(ansym::ProductType, c.product);
    const std::string text = Aqi();
    EXPECT_EQ(Field(text, 3), c.field3) << c.product;
    EXPECT_EQ(Field(text, 11), c.field11) << c.product;
  }
}

// The key holds 100 less the sequence, in three digits: 05 gives 095, 99 gives 001 and 00 gives
// 100, so a later sequence has a smaller key. Eight digits before the dash, or a sequence that is
// no number, leave the 13-place mask.
TEST_F(AqiConvert, TheReferenceKeyCountsTheSequenceDown) {
  const struct {
    const char *number, *key;
  } cases[] = {{"123456789-05", "123456789-095"}, {"123456789-99", "123456789-001"},
               {"123456789-00", "123456789-100"}, {"12345678-05", "$%%%%%%%%%%%%"},
               {"123456789-5x", "$%%%%%%%%%%%%"}, {"", "$%%%%%%%%%%%%"}};
  for (const auto& c : cases) {
    doc_->PokeString(ansym::BackOfficeQuotationReference, c.number);
    EXPECT_EQ(Field(Aqi(), 1), c.key) << c.number;
  }
}

TEST_F(AqiConvert, DateTimeAndTexts) {
  doc_->PokeString(ansym::TimeTextEffectiveDate, "10:35:07");
  doc_->PokeString(ansym::ApplicationVersion, "34.00.01b");
  const std::string text = Aqi();
  EXPECT_EQ(Field(text, 4), "10MAR2026");
  EXPECT_EQ(Field(text, 5), "093015");
  // Fields 4 and 5 come from the date and time the fixture gives the proposal, as this test sets
  // neither. The time text below loses its colons, and the version is cut to eight characters,
  // which drops the "b".
  EXPECT_EQ(Field(text, 43), "103507");
  EXPECT_EQ(Field(text, 118), "34.00.01");
}

// The annuity type decides the letter only when nothing stronger applies. Type 2 alone gives "J",
// but a NewInc of 9 or 10 or currency 2 turns it into "X", and a cash refund into "L". Type 6 has
// no letter and keeps the mask.
TEST_F(AqiConvert, LettersOfThePayment) {
  const struct {
    int newInc, cashRefund, currency, type;
    const char* letter;
  } types[] = {{10, 0, 1, 2, "X"}, {9, 0, 1, 2, "X"}, {0, 1, 1, 2, "L"}, {0, 0, 2, 2, "X"},
               {0, 0, 1, 1, "S"},  {0, 0, 1, 2, "J"}, {0, 0, 1, 5, "T"}, {0, 0, 1, 6, "$"}};
  for (const auto& t : types) {
    doc_->PokeInt(ansym::Currency, t.currency);
    EXPECT_EQ(WithPayment(
                  [&](DRec& p) {
                    p.PokeInt(ansym::NewInc, t.newInc);
                    doc_->PokeInt(ansym::LifeCashRefund, t.cashRefund);  // a proposal-wide option
                    p.PokeInt(ansym::AnnuityType, t.type);
                  },
                  85),
              t.letter)
        << t.newInc << t.cashRefund << t.currency << t.type;
  }
  // The cases below count on currency 1, whatever the last row above left in the proposal.
  doc_->PokeInt(ansym::Currency, 1);
  // A row may need a second value: the increase letter is written for group 2, "B" with flag 1 and
  // "A" with flag 2, while group 1 keeps the mask. A zero in the other column means there is no
  // second value to set.
  const struct {
    int symbol, value, other, otherValue, field;
    const char* written;
  } cases[] = {{ansym::GroupedIncreaseFlag, 1, ansym::IncreaseGroup, 2, 88, "B"},
               {ansym::GroupedIncreaseFlag, 2, ansym::IncreaseGroup, 2, 88, "A"},
               {ansym::GroupedIncreaseFlag, 1, ansym::IncreaseGroup, 1, 88, "$"},
               {ansym::ReductionGroup, 2, 0, 0, 91, "F"},
               {ansym::ReductionGroup, 3, 0, 0, 91, "P"},
               {ansym::ReductionGroup, 1, 0, 0, 91, "$"},
               {ansym::Frequency, 1, 0, 0, 96, "M"},
               {ansym::Frequency, 3, 0, 0, 96, "H"},
               {ansym::Frequency, 4, 0, 0, 96, "Y"},
               {ansym::Frequency, 5, 0, 0, 96, "$"},
               {ansym::ReductionGuarFlag, 1, 0, 0, 92, "1"},
               {ansym::ReductionGuarFlag, 0, 0, 0, 92, "2"}};
  for (const auto& c : cases)
    EXPECT_EQ(WithPayment(
                  [&](DRec& p) {
                    p.PokeInt(c.symbol, c.value);
                    if (c.other) p.PokeInt(c.other, c.otherValue);
                  },
                  c.field),
              c.written)
        << c.symbol << "=" << c.value;
  const struct {
    const char* timing;
    const char* written;
  } timings[] = {{"Immediate", "1"}, {"Deferred", "2"}, {"", "2"}};
  for (const auto& t : timings)
    EXPECT_EQ(WithPayment([&](DRec& p) { p.PokeString(ansym::AnnuityTimingText, t.timing); }, 84), t.written) << t.timing;
}

// The amount type picks the source: 0 writes the amount entered, 2 the solved amount of 777, and 1
// leaves the mask. With type 0 the net option replaces the entered income of 1500 by the result,
// 612.50. Amounts fill twelve places with leading zeros and two decimals.
TEST_F(AqiConvert, AmountsByTheirAmountType) {
  doc_->PokeDouble(ansym::SolveFor1, 777);
  const struct {
    int type;
    const char* premium;
  } premiums[] = {{0, "000005000.00"}, {2, "000000777.00"}, {1, "$%%%%%%%%%%%"}};
  for (const auto& c : premiums) {
    doc_->PokeInt(ansym::PremiumAmtType, c.type);  // kept in the proposal record
    Rec().GetTmpPrem()->PokeDouble(ansym::PremiumAmt, 5000);
    EXPECT_EQ(Field(Aqi(), 66), c.premium) << c.type;
  }
  doc_->PokeDouble(ansym::ResultAnnuityAmt, 612.5);
  const struct {
    int type, net;
    const char* income;
  } incomes[] = {{0, 0, "000001500.00"}, {0, 1, "000000612.50"}, {2, 0, "000000777.00"}, {1, 0, "$%%%%%%%%%%%"}};
  // 1500 is the amount WithPayment puts into every payment, so the first row shows the entered
  // income.
  for (const auto& c : incomes) {
    doc_->PokeInt(ansym::Net, c.net);
    EXPECT_EQ(WithPayment([&](DRec& p) { p.PokeInt(ansym::AnnuityAmtKind, c.type); }, 93), c.income)
        << c.type << " " << c.net;
  }
}

// Rates are stored as fractions and written as percentages with three decimals: 0.04 gives
// "04.000" and 0.0525 gives "005.250", as field 16 is one place wider.
TEST_F(AqiConvert, RatesAndAmountsOfTheProposal) {
  doc_->PokeDouble(ansym::Air, 0.04);
  doc_->PokeDouble(ansym::TrailerCommission, 0.005);
  doc_->PokeDouble(ansym::EngineVariablePart, 2500.25);
  doc_->PokeDouble(ansym::InterestRate2, 0.0525);
  const std::string text = Aqi();
  EXPECT_EQ(Field(text, 108), "04.000");
  EXPECT_EQ(Field(text, 106), "00.500");
  EXPECT_EQ(Field(text, 107), "000002500.25");
  EXPECT_EQ(Field(text, 16), "005.250");
  // Amounts that were never set are written as zeros here, not left as a mask.
  for (int field : {123, 124, 125, 126}) EXPECT_EQ(Field(text, field), "000000000.00") << field;
}

// Whole-number fields drop the fraction and do not round: 7.9 gives "0007" and 12.7 gives "012".
// Of the first vector its first value is written, and the 9 after it does not show in field 70.
TEST_F(AqiConvert, ValuesOfTheResultVectors) {
  ResultVector(qlid::FirstResultVector, {1234.5, 9});
  ResultVector(ansym::TaxYear, {7.9});
  ResultVector(qlid::LifeTableVector, {12.7});
  ResultVector(qlid::PaymentAmountVector, {0.0});
  ResultVector(qlid::IncreaseAmountVector, {88.1});
  doc_->PokeInt(ansym::VariableAnnuityProfile, 1);
  const std::string text = Aqi();
  EXPECT_EQ(Field(text, 70), "000001234.50");
  EXPECT_EQ(Field(text, 120), "0007");
  EXPECT_EQ(Field(text, 87), "012");
  EXPECT_EQ(Field(text, 117), "000000088.10");
  // A zero, or a vector shorter than the payment number, leaves the pre-filled zeros of field 127.
  EXPECT_EQ(Field(text, 127), "000000000.00");
  // The tax year vector still holds its value, so the changed profile alone keeps field 120 from
  // being written.
  doc_->PokeInt(ansym::VariableAnnuityProfile, 2);
  // Every mask is "$" and "%", whatever the row's blank format.
  EXPECT_EQ(Field(Aqi(), 120), "$%%%");
}

}  // namespace
