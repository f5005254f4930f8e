// The lives and joint lives in the five life slots, the integration start dates, the guarantees and the yearly
// amounts.
#include "QLFixture.h"

namespace {

using qltest::QLFolder;

// The helpers return callbacks for AddLife, which takes one to fill the life and a list of them to
// fill its payments, one for each payment.
class AqiLives : public QLFolder {
 protected:
  // The callback keeps the pointer and not a copy of the name, so the text must live until AddLife
  // has run; the tests pass literals.
  static std::function<void(DRecSet&)> Named(const char* last) {
    return [last](DRecSet& l) { l.PokeString(ansym::PrimeLastName, last); };
  }
  static std::function<void(DRecSet&)> Paying(double amount) {
    return [amount](DRecSet& p) { p.PokeDouble(ansym::AnnuityAmt, amount); };
  }
};

// One life fills two slots: slot 1 carries "P" and slot 2 "J", both with life number 1, and slots
// 3 to 5 keep their masks. Names come out in capitals. Sex 2 is written "M" and 1 "F", so the
// opposite values of the two lives show that neither is copied from the other.
TEST_F(AqiLives, AJointAnnuitantTakesTheNextSlotWithTheSameLifeNumber) {
  NewProposal(9);
  doc_->PokeInt(ansym::Joint, 1);
  doc_->PokeString(ansym::JointFirstName, "Rose");
  doc_->PokeString(ansym::PrimeFirstName, "Marc");
  doc_->PokeInt(ansym::PrimeSex, 2);
  doc_->PokeInt(ansym::JointSex, 1);
  doc_->PokeJulian(ansym::PrimeBirthDate, Date(1950, 2, 14));
  doc_->PokeJulian(ansym::JointBirthDate, Date(1952, 7, 1));
  Rec().GetTmpLife()->PokeString(ansym::PrimeLastName, "Roy");
  const std::string text = Aqi();
  const char* numbers[] = {"1", "1", "$", "$", "$"};
  const char* letters[] = {"P", "J", "$", "$", "$"};
  for (int slot = 1; slot <= 5; ++slot) {
    EXPECT_EQ(Field(text, 72, slot), numbers[slot - 1]) << slot;
    EXPECT_EQ(Field(text, 75, slot), letters[slot - 1]) << slot;
  }
  EXPECT_EQ(Field(text, 76, 1).substr(0, 4), "MARC");
  EXPECT_EQ(Field(text, 76, 2).substr(0, 4), "ROSE");
  EXPECT_EQ(Field(text, 78, 1), "M");
  EXPECT_EQ(Field(text, 78, 2), "F");
  EXPECT_EQ(Field(text, 79, 1), "14FEB1950");
  EXPECT_EQ(Field(text, 79, 2), "01JUL1952");
  // A joint annuitant's policy fee is not written.
  EXPECT_EQ(Field(text, 74, 2), "$%%%%%%");
}

TEST_F(AqiLives, LivesAfterTheFirstTakeTheFollowingSlotsAndSexZeroKeepsItsMask) {
  NewProposal(11);
  AddLife(Named("Roy"), {Paying(100)});
  AddLife([](DRecSet& l) {
            l.PokeString(ansym::PrimeLastName, "Lee");
            l.PokeInt(ansym::PrimeSex, 0);
          },
          {Paying(200), Paying(300)});
  // A life without payments still takes a life slot, but its payment slots stay masked.
  AddLife(Named("Cote"), {});
  const std::string text = Aqi();
  // Read across four slots, the life numbers must be 1, 2 and 3, then the mask of the first free
  // slot.
  EXPECT_EQ(Field(text, 72, 1) + Field(text, 72, 2) + Field(text, 72, 3) + Field(text, 72, 4), "123$");
  EXPECT_EQ(Field(text, 77, 2).substr(0, 3), "LEE");
  EXPECT_EQ(Field(text, 78, 2), "$");
  // Life 2's payments stand from slot 11.
  EXPECT_EQ(Field(text, 93, 1), "000000100.00");
  // Each life has ten payment slots: the first life starts at 1, the second at 11 and the third at
  // 21. The unused slot 2 and the third life's slot 21 therefore keep their masks.
  EXPECT_EQ(Field(text, 93, 11), "000000200.00");
  EXPECT_EQ(Field(text, 93, 12), "000000300.00");
  EXPECT_EQ(Field(text, 93, 2), "$%%%%%%%%%%%");
  EXPECT_EQ(Field(text, 93, 21), "$%%%%%%%%%%%");
}

TEST_F(AqiLives, SlotsBeyondTheFifthAreLeftOutAndLogged) {
  // The first life has a joint annuitant: six slots for five lives.
  NewProposal(11);
  AddLife(
      [](DRecSet& l) {
        l.PokeString(ansym::PrimeLastName, "Ash");
        l.PokeInt(ansym::Joint, 1);
        l.PokeString(ansym::JointFirstName, "Rose");
      },
      {Paying(10)});
  // Ash and the joint annuitant take slots 1 and 2, so Birch, Cedar and Dogwood fill 3 to 5 and
  // nothing is left for Elm.
  for (const char* name : {"Birch", "Cedar", "Dogwood", "Elm"}) AddLife(Named(name), {Paying(10)});
  const std::string text = Aqi();
  // The text must keep its fixed length: a sixth life written anyway would lengthen it or run into
  // the next field.
  EXPECT_EQ(text.size(), 14671u);
  std::string numbers;
  for (int slot = 1; slot <= 5; ++slot) numbers += Field(text, 72, slot);
  // The joint annuitant repeats number 1, so the five slots read 1, 1, 2, 3, 4; life 5 is missing.
  EXPECT_EQ(numbers, "11234");
  // The field after the lives' room is untouched.
  EXPECT_EQ(Field(text, 76, 2).substr(0, 4), "ROSE");
  EXPECT_EQ(Field(text, 73, 1), "$" + std::string(29, '%'));
  EXPECT_EQ(Field(text, 77, 5).substr(0, 7), "DOGWOOD");
  EXPECT_NE(Log().find("outside its room"), std::string::npos);
}

TEST_F(AqiLives, IntegrationDatesFallInTheBirthMonthOnTheDayIncomeBegins) {
  NewProposal(9);
  // The year is the birth year plus the age, the month the birth month, and the day that of the
  // commencement, held to the month's end. Born in February 1950 with age 65 gives February 2015,
  // where day 31 becomes 28; in April it becomes 30. With an amount of zero no date is written.
  const struct {
    long commencement, birth;
    int age;
    double amount;
    const char* written;
  } cases[] = {{Date(2009, 1, 31), Date(1950, 2, 3), 65, 500, "28FEB2015"},
               {Date(2027, 1, 31), Date(1950, 4, 20), 65, 500, "30APR2015"},
               {Date(2027, 1, 15), Date(1958, 11, 2), 60, 500, "15NOV2018"},
               {Date(2027, 1, 15), Date(1958, 11, 2), 60, 0, "$%%%%%%%%"}};
  for (const auto& c : cases) {
    Rec().GetTmpPaymnt()->PokeJulian(ansym::AnnuityCommDate, c.commencement);
    doc_->PokeJulian(ansym::PrimeBirthDate, c.birth);
    doc_->PokeInt(ansym::CqppAge, c.age);
    doc_->PokeDouble(ansym::CqppAmt, c.amount);
    // Both benefits get the same age and amount, so fields 47 and 50 must show the same date.
    doc_->PokeInt(ansym::OasAge, c.age);
    doc_->PokeDouble(ansym::OasAmt, c.amount);
    const std::string text = Aqi();
    EXPECT_EQ(Field(text, 47), c.written) << c.written;
    EXPECT_EQ(Field(text, 50), c.written) << c.written;
  }
}

TEST_F(AqiLives, GuaranteesByProductAndRefund) {
  NewProposal(9);
  // The producer's guarantee columns taken out: the slots are the test's own.
  doc_->DeleteGuarantees();
  // Slot 1 is marked as not in use, yet product 9 still writes its result years and months, 10 and
  // 06. Field 99 does depend on a flag: with GuarInUse2 at 1 it shows the kind as "015", and with
  // 0 it keeps its mask.
  doc_->PokeInt(ansym::GuarInUse1, 0);
  doc_->PokeInt(ansym::GuarResultYears1, 10);
  doc_->PokeInt(ansym::GuarResultMonths1, 6);
  DRec& payment = *Rec().GetTmpPaymnt();
  doc_->PokeInt(ansym::GuarInUse2, 1);  // the guarantee slots are the proposal's
  payment.PokeInt(ansym::GuarKind1, 15);
  const std::string nine = Aqi();
  EXPECT_EQ(Field(nine, 97), "10");
  EXPECT_EQ(Field(nine, 98), "06");
  EXPECT_EQ(Field(nine, 99), "015");
  doc_->PokeInt(ansym::GuarInUse2, 0);
  EXPECT_EQ(Field(Aqi(), 99), "$%%");
  // A structured settlement takes the payment's own years and months, and never writes field 99.
  NewProposal(11);
  AddLife(Named("Roy"), {[](DRecSet& p) {
            p.PokeInt(ansym::GuarPeriodYears1, 5);
            // Zero months leave the mask "$%" in field 98 and are not written as "00".
            p.PokeInt(ansym::GuarPeriodMonths1, 0);
            p.PokeInt(ansym::GuarInUse1, 1);
            p.PokeInt(ansym::GuarKind1, 15);
          }});
  // A result of 10 years competes with the payment's own 5; field 97 must show "05".
  doc_->PokeInt(ansym::GuarResultYears1, 10);
  const std::string eleven = Aqi();
  EXPECT_EQ(Field(eleven, 97), "05");
  EXPECT_EQ(Field(eleven, 98), "$%");
  EXPECT_EQ(Field(eleven, 99), "$%%");
}

TEST_F(AqiLives, YearlyAmountsByProductAndDates) {
  NewProposal(9);
  std::vector<double> values;
  // The vector holds 120 values, more than the 99 places of the field, and each differs, so a
  // shifted or repeated year would show. The first is written "000000001.25".
  for (int k = 1; k <= 120; ++k) values.push_back(k + 0.25);
  ResultVector(ansym::TaxPortionAmt1, values);
  doc_->PokeInt(ansym::Prescribed, 0);
  doc_->PokeInt(ansym::TaxationKind, 2);
  doc_->PokeInt(ansym::VariableAnnuitySet, 0);
  std::string all;
  for (int k = 0; k < 99; ++k) {
    char one[16];
    std::snprintf(one, sizeof one, "%012.2f", values[k]);
    all += one;
  }
  EXPECT_EQ(Field(Aqi(), 121), all);
  // Prescribed: the years between the premium and the income, less one.
  doc_->PokeInt(ansym::Prescribed, 1);
  Rec().GetTmpPrem()->PokeJulian(ansym::PremiumDate, Date(2026, 4, 1));
  Rec().GetTmpPaymnt()->PokeJulian(ansym::AnnuityCommDate, Date(2030, 4, 1));
  const std::string prescribed = Field(Aqi(), 121);
  EXPECT_EQ(prescribed.substr(0, 36), all.substr(0, 36));
  for (int k = 3; k < 99; ++k) EXPECT_EQ(prescribed.substr(k * 12, 12), "000000000.00") << k;
  // A commencement more than a hundred years on is bounded to 99 places.
  Rec().GetTmpPaymnt()->PokeJulian(ansym::AnnuityCommDate, Date(2200, 4, 1));
  EXPECT_EQ(Field(Aqi(), 121), all);
  EXPECT_NE(Log().find("99 written"), std::string::npos);
  // For product 8 the same vector and dates give zeros in all 99 places, not a mask.
  doc_->PokeInt(ansym::ProductType, 8);
  std::string zeros;
  for (int k = 0; k < 99; ++k) zeros += "000000000.00";
  EXPECT_EQ(Field(Aqi(), 121), zeros);
}

}  // namespace
