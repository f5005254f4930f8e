// Fields derived from one choice: increase and reduction groups, the policyholder, the currency, the spouse's
// birth date and the term of a temporary annuity.
#include "ANFixture.h"

namespace {

class ANDerived : public ANFolder {
 protected:
  // The producer is attached because some updates fall back on its preferences, such as the
  // reduction of 0.4 and the increase rate of 0.02 expected below.
  GANDocument* New(int product) {
    GANDocument* doc = NewProposal(product);
    WithProducer(doc);
    return doc;
  }
};

TEST_F(ANDerived, IncreaseGroupsForEveryChoice) {
  GANDocument* doc = New(9);
  // kind, CPI kind, CPI timing, unit, first increase; -1 a field the choice keeps (it holds 7 here).
  const int groups[12][5] = {{3, 2, 1, 1, 1},   {3, -1, -1, -1, -1}, {2, 2, 2, -1, -1}, {2, 2, 1, -1, -1},
                             {2, 1, 2, -1, -1}, {2, 1, 1, -1, -1},   {1, -1, -1, 1, 2}, {1, -1, -1, 1, 1},
                             {1, -1, -1, 1, 3}, {1, -1, -1, 2, 2},   {1, -1, -1, 2, 1}, {1, -1, -1, 2, 3}};
  // The order of these fields must match the columns of the groups table, since both are read with
  // the same index k.
  const int fields[] = {ansym::IncreaseGroup, ansym::GroupedIncreaseFlag, ansym::GroupedIncreaseFlag2,
                        ansym::IncreaseUnit, ansym::IncreaseSubKind};
  for (int choice = 0; choice <= 11; ++choice) {
    // Every field is set back to 7 in each round; otherwise a field the choice keeps would show
    // what the previous choice wrote. Choice 2 writes 2, 2, 2 and leaves the last two at 7.
    for (int f : fields) doc->PokeInt(f, 7);
    // Row 0 stands for a choice outside 1 to 11, tried here with 12. It gives the level kind 3 and
    // also writes the other four fields, which choice 1 leaves alone.
    doc->PokeInt(ansym::NewInc, choice == 0 ? 12 : choice);
    doc->UpdateGroupedIncreasingVariables();
    for (int k = 0; k < 5; ++k)
      EXPECT_EQ(doc->PeekInt(fields[k]), groups[choice][k] == -1 ? 7 : groups[choice][k]) << choice << " " << k;
  }
}

TEST_F(ANDerived, ReductionGroupsForEveryChoice) {
  GANDocument* doc = New(9);
  // Row 0 is a filler that lets the choice index the table directly. A 9 in row 1 means that no
  // reduction leaves the guarantee flag as it was.
  const int groups[6][2] = {{9, 9}, {1, 9}, {2, 0}, {2, 1}, {3, 0}, {3, 1}};
  for (int choice = 1; choice <= 5; ++choice) {
    doc->PokeInt(ansym::ReductionGroup, 9);
    doc->PokeInt(ansym::ReductionGuarFlag, 9);
    doc->PokeInt(ansym::NewRed, choice);
    doc->PokeInt(ansym::Reduction, antc::ANREDUCTIONFORMS::Percentage);
    // The percentage starts at 0 and the amount at 100, so the update has both something to fill
    // and something to clear.
    doc->PokeDouble(ansym::ReductionPct, 0.0);
    doc->PokeDouble(ansym::ReductionAmt, 100.0);
    doc->UpdateGroupedReductionVariables();
    EXPECT_EQ(doc->PeekInt(ansym::ReductionGroup), groups[choice][0]) << choice;
    EXPECT_EQ(doc->PeekInt(ansym::ReductionGuarFlag), groups[choice][1]) << choice;
    EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::ReductionAmt), 0.0);
    // With the percentage form a missing percentage becomes the producer's 0.4, but only when
    // there is a reduction; choice 1 stays at 0. The amount of 100 is cleared in every round.
    EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::ReductionPct), choice == 1 ? 0.0 : 0.4) << choice;
  }
  // The choice is still 5 from the last round. Switching the form to an amount clears the
  // percentage, so the two are not held at once.
  doc->PokeInt(ansym::Reduction, antc::ANREDUCTIONFORMS::Amount);
  doc->PokeDouble(ansym::ReductionPct, 0.4);
  doc->UpdateGroupedReductionVariables();
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::ReductionPct), 0.0);
}

TEST_F(ANDerived, IncreaseChoiceClearsOrDefaultsItsFields) {
  GANDocument* doc = New(9);
  doc->PokeInt(ansym::NewInc, antc::ANINCREASES::AmountFromADate);
  doc->PokeDouble(ansym::IncreasingAmt, 25.0);
  doc->PokeJulian(ansym::FirstIncreaseDate, Date(2027, 5, 1));
  // An increase by amount from a date uses both fields, so the update must leave the typed 25 and
  // 1 May 2027 in place.
  doc->UpdateAllIncreasingVariables();
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::IncreasingAmt), 25.0);
  EXPECT_EQ(doc->PeekJulian(ansym::FirstIncreaseDate), Date(2027, 5, 1));
  doc->PokeInt(ansym::NewInc, antc::ANINCREASES::Level);
  // A level income has no use for the rate, amount or date, so the values kept a moment ago are
  // cleared. The group 3 shows that this update also refreshes the grouped fields.
  doc->UpdateAllIncreasingVariables();
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::IncreasingRate), 0.0);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::IncreasingAmt), 0.0);
  EXPECT_EQ(doc->PeekJulian(ansym::FirstIncreaseDate), TJulian::NoDate);
  EXPECT_EQ(doc->PeekInt(ansym::IncreaseGroup), 3);
  // A reduction of 1,000 becomes the producer's percentage when the income stops being level.
  doc->PokeInt(ansym::NewRed, antc::ANREDUCTIONS::PrimeAnnuitant);
  doc->PokeInt(ansym::Reduction, antc::ANREDUCTIONFORMS::Amount);
  doc->PokeDouble(ansym::ReductionAmt, 1000.0);
  doc->PokeInt(ansym::NewInc, antc::ANINCREASES::FullCPIImmediate);
  doc->UpdateAllIncreasingVariables();
  EXPECT_EQ(doc->PeekInt(ansym::Reduction), antc::ANREDUCTIONFORMS::Percentage);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::ReductionAmt), 0.0);
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::ReductionPct), 0.4);
  doc->PokeInt(ansym::NewInc, antc::ANINCREASES::PercentFromJanuary1);
  doc->UpdateAllIncreasingVariables();
  EXPECT_DOUBLE_EQ(doc->PeekDouble(ansym::IncreasingRate), 0.02);  // the producer's preferred rate
}

TEST_F(ANDerived, PolicyholderByKind) {
  GANDocument* doc = New(9);
  doc->PokeString(ansym::PrimeFirstName, "Marc");
  doc->PokeString(ansym::PrimeLastName, "Tremblay");
  doc->PokeInt(ansym::PolicyholderKind, antc::ANPOLICYHOLDERS::Individual);
  // The annuitant's names become the policyholder's here. The three kinds run on one document, so
  // each later kind must also clear what an earlier one left.
  doc->UpdateOwner();
  EXPECT_EQ(doc->PeekString(ansym::Policyholder), "Marc Tremblay");
  EXPECT_EQ(doc->PeekString(ansym::ClientsLastName), "Tremblay");
  doc->PokeInt(ansym::PolicyholderKind, antc::ANPOLICYHOLDERS::Company);
  doc->PokeString(ansym::CompanyName, "Acme Ltd");
  doc->UpdateOwner();
  EXPECT_EQ(doc->PeekString(ansym::Policyholder), "Acme Ltd");
  EXPECT_EQ(doc->PeekString(ansym::ClientsLastName), "Acme Ltd");
  EXPECT_EQ(doc->PeekString(ansym::OwnerFirstName), "");
  doc->PokeInt(ansym::PolicyholderKind, antc::ANPOLICYHOLDERS::Estate);
  doc->PokeString(ansym::EstateName, "Estate of M. Roy");
  doc->UpdateOwner();
  EXPECT_EQ(doc->PeekString(ansym::Policyholder), "Estate of M. Roy");
  // Acme Ltd was typed for the previous kind; the estate must not keep it.
  EXPECT_EQ(doc->PeekString(ansym::CompanyName), "");
}

TEST_F(ANDerived, TermOfATemporaryAnnuity) {
  GANDocument* doc = New(9);
  doc->PokeJulian(ansym::AnnuityCommDate, Date(2026, 3, 10));
  doc->PokeJulian(ansym::PrimeBirthDate, Date(1955, 10, 10));  // 70 years 5 months at commencement
  // With 0 the term is worked out from the age to be reached; with 1, further down, the years and
  // months are given and the age is dropped.
  doc->PokeInt(ansym::TermGivenYearsMonths, 0);
  doc->PokeInt(ansym::TermAnnuityTermYearsAge, 85);
  struct Case {
    int frequency, years, months;
  } cases[] = {{2, 14, 9}, {1, 14, 7}, {3, 15, 0}, {4, 15, 0}, {9, 14, 7}};
  // From 70 years 5 months to 85 is 14 years 7 months, or 175 months, rounded up to whole payment
  // periods: quarterly 177 (14 years 9 months), half-yearly and yearly 180 (15 years). Monthly,
  // and code 9 with no period, keep 175. Each call starts from the birth date, so the 177 of the
  // first round does not carry into the second.
  for (const Case& c : cases) {
    doc->PokeInt(ansym::Frequency, c.frequency);
    doc->UpdateTerm();
    EXPECT_EQ(doc->PeekInt(ansym::TermAnnuityTermYears), c.years) << c.frequency;
    EXPECT_EQ(doc->PeekInt(ansym::TermAnnuityTermMonths), c.months) << c.frequency;
  }
  doc->PokeInt(ansym::Frequency, 1);
  doc->PokeInt(ansym::TermGivenYearsMonths, 1);
  doc->PokeInt(ansym::TermAnnuityTermYears, 10);
  doc->PokeInt(ansym::TermAnnuityTermMonths, 0);
  doc->UpdateTerm();
  EXPECT_EQ(doc->PeekInt(ansym::TermAnnuityTermYearsAge), 0);
  // The end date is the last payment: 10 March 2026 plus 10 years, less one month. The age of 85
  // is reset to 0 because the term no longer comes from it.
  EXPECT_EQ(doc->PeekJulian(ansym::TermEndDateTemporaryAnnuity), Date(2036, 2, 10));
}

TEST_F(ANDerived, CurrencyCodesAndSpouseBirthDate) {
  GANDocument* doc = New(8);
  doc->PokeInt(ansym::Currency, antc::ANCURRENCIES::USDollars);
  doc->UpdateCurrency();
  // The one currency choice feeds two code fields, which must stay equal.
  EXPECT_EQ(doc->PeekInt(ansym::CurrencyCode), 2);
  EXPECT_EQ(doc->PeekInt(ansym::CurrencyCodeCopy), 2);
  doc->PokeJulian(ansym::JointBirthDate, Date(1962, 8, 22));
  doc->UpdateSpouseBirthDate();
  EXPECT_EQ(doc->PeekJulian(ansym::SpouseBirthDate), TJulian::NoDate);  // no guarantee follows the spouse
  // The joint birth date is copied only when a guarantee is of the spouse kind. Setting the third
  // guarantee alone is enough, and the update has to be called again after the kind changes.
  doc->PokeInt(ansym::GuarKind3, antc::ANGUARKINDS::Spouse);
  doc->UpdateSpouseBirthDate();
  EXPECT_EQ(doc->PeekJulian(ansym::SpouseBirthDate), Date(1962, 8, 22));
}
}  // namespace
