// The guarantee limits by product, source, age and prescription, the longest term of a temporary joint annuity by
// payment frequency, and the date operations they use.
#include <functional>

#include "ANFixture.h"

namespace {

// Checks guarantee limits, the longest joint term and the backward date steps at fixed dates.
// Single builds a proposal starting on 10 April 2026, a case changes what it needs, and the
// calculation then writes its limits to the document or to output arguments. Limits are coded as
// years times 100 plus months, so 1309 is 13 years 9 months.
class ANLimits : public ANFolder {
 protected:
  // The commencement date is fixed so that the ages follow from the birth date alone: a birth on
  // 10 January 1954 gives 72 years 3 months.
  GANDocument* Single(int product, long birth) {
    GANDocument* doc = NewProposal(product);
    doc->PokeJulian(ansym::PrimeBirthDate, birth);
    doc->PokeJulian(ansym::AnnuityCommDate, Date(2026, 4, 10));
    doc->PokeInt(ansym::AnnuityType, antc::ANANNUITYTYPES::SingleLife);
    doc->PokeInt(ansym::LifeCashRefund, 0);
    doc->PokeDouble(ansym::UnisexPortionAmt, 0.0);
    return doc;
  }
};

TEST_F(ANLimits, GuaranteeLimits) {
  struct Case {
    const char* name;
    int product;
    long birth;
    // Runs after Single, so a case can replace what the helper set, as the term certain does with
    // the annuity type.
    std::function<void(GANDocument*)> change;
    int minimum, maximum;
  } cases[] = {
      {"registered, source 1, a prime of 80: to age 90", 8, Date(1946, 4, 10),
       [](GANDocument* d) { d->PokeInt(ansym::Source, 1); }, 0, 1000},
      {"source 7, a prime of 72 years 3 months", 8, Date(1954, 1, 10),
       [](GANDocument* d) { d->PokeInt(ansym::Source, 7); }, 0, 1309},
      {"source 7, a prime of 60: at most 15 years", 8, Date(1966, 4, 10),
       [](GANDocument* d) { d->PokeInt(ansym::Source, 7); }, 0, 1500},
      {"prescribed on the 45th birthday: to age 91", 9, Date(1981, 4, 10),
       [](GANDocument* d) { d->PokeInt(ansym::Prescribed, 1); }, 0, 4600},
      {"not prescribed: at most 40 years", 9, Date(1981, 4, 10),
       [](GANDocument* d) { d->PokeInt(ansym::Prescribed, 0); }, 0, 4000},
      {"a single life of 87 years 4 months: a guarantee to 89 at least", 9, Date(1938, 12, 10),
       [](GANDocument*) {}, 208, 1208},
      {"a term certain is at least a year", 9, Date(1981, 4, 10),
       [](GANDocument* d) { d->PokeInt(ansym::AnnuityType, antc::ANANNUITYTYPES::TermCertain); }, 100, 4000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has its own proposal, so no source or prescription carries over from the one
    // before.
    GANDocument* doc = Single(c.product, c.birth);
    c.change(doc);
    doc->CalcGuarLimit();
    EXPECT_EQ(doc->PeekInt(ansym::GuarLimitMin), c.minimum);
    // For the prime of 72 years 3 months, 1309 adds 13 years 9 months and so reaches 86 years
    // exactly.
    EXPECT_EQ(doc->PeekInt(ansym::GuarLimitMax), c.maximum);
  }
}

// A temporary joint annuity of a prime of 60 years 6 months and an older joint of 65 years 3 months runs to the
// prime's 95 years 3 months; the months left count by whole payment periods.
TEST_F(ANLimits, LongestTermOfATemporaryJointAnnuity) {
  // The common limit is 34 years 9 months: it takes the prime from 60 years 6 months to 95 years 3
  // months and the joint from 65 years 3 months to 100. With yearly payments the 9 months hold no
  // whole period and give 0; half-yearly payments keep 6.
  const struct {
    int frequency, months;
  } cases[] = {{antc::ANFREQUENCIES::Monthly, 9}, {antc::ANFREQUENCIES::Quarterly, 6},
               {antc::ANFREQUENCIES::HalfYearly, 6}, {antc::ANFREQUENCIES::Yearly, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frequency);
    GANDocument* doc = Single(9, Date(1965, 10, 10));
    doc->PokeInt(ansym::AnnuityType, antc::ANANNUITYTYPES::TemporaryJointLife);
    doc->PokeJulian(ansym::JointBirthDate, Date(1961, 1, 10));
    doc->PokeInt(ansym::Frequency, c.frequency);
    // Starting at -1 makes an output that CalcMaxTerm leaves unwritten fail its check.
    int years = -1, months = -1, age = -1;
    doc->CalcMaxTerm(&years, &months, &age);
    EXPECT_EQ(age, 95);
    EXPECT_EQ(years, 34);
    EXPECT_EQ(months, c.months);
  }
}

TEST_F(ANLimits, DatesYearsAndMonthsEarlier) {
  // A day the earlier month lacks becomes that month's last day: 31 March less one month is 28
  // February.
  EXPECT_EQ(GANDocument::GetInitialDate(Date(2026, 3, 31), 0, 1, 0), Date(2026, 2, 28));
  EXPECT_EQ(GANDocument::GetInitialDate(Date(2026, 7, 31), 0, 1, 0), Date(2026, 6, 30));
  EXPECT_EQ(GANDocument::GetInitialDate(Date(2026, 1, 15), 2, 3, 0), Date(2023, 10, 15));
  // The last argument is a day of the month, not a number of days to take off: 31 turns 15 May
  // into 31 May, while 0 above keeps the day where the month has it.
  EXPECT_EQ(GANDocument::GetInitialDate(Date(2026, 5, 15), 0, 0, 31), Date(2026, 5, 31));
  // 29 February survives only when the year reached is a leap year, as 2020 is and 2023 is not.
  EXPECT_EQ(GANDocument::SubYearsToJulian(Date(2024, 2, 29), 1), Date(2023, 2, 28));
  EXPECT_EQ(GANDocument::SubYearsToJulian(Date(2024, 2, 29), 4), Date(2020, 2, 29));
}

}  // namespace
