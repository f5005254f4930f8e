// The guarantee years and months of one quotation column.
#include <algorithm>

#include "ANDOCUM.h"
#include "Dates.h"
#include "allsym.h"
#include "ansym.h"
#include "antc.h"

namespace {

constexpr long kNoDate = TJulian::NoDate;
// Indexed by the column argument of CreateGuarPer, 0 to 3, in step with kColumnMonths.
constexpr int kColumnYears[] = {ansym::GuarResultYears1, ansym::GuarResultYears2,
                                ansym::GuarResultYears3, ansym::GuarResultYears4};
constexpr int kColumnMonths[] = {ansym::GuarResultMonths1, ansym::GuarResultMonths2,
                                 ansym::GuarResultMonths3, ansym::GuarResultMonths4};

// The birthday falls later in the year than the date.
bool BirthdayLater(long birth, long date) {
  // The month decides and the day only breaks a tie, so a birthday on the date itself counts as
  // reached.
  const int bm = GetMonthNumFromJulian(birth), cm = GetMonthNumFromJulian(date);
  return bm > cm || (bm == cm && GetDayFromJulian(birth) > GetDayFromJulian(date));
}

}  // namespace

// The first source that applies wins: entered years or months, then the child rule up to age 18,
// then a guarantee to an age. With none of them the column receives 0 years and 0 months.
void GANDocument::CreateGuarPer(int years, int months, int age, int kind, int column) {
  const long start = PeekJulian(ansym::AnnuityCommDate);
  int y = 0, m = 0;
  if (years != 0 || months != 0) {
    y = years;
    m = months;
  } else if (PeekInt(ansym::ChildInheritance) != 0) {
    const long birth = PeekJulian(ansym::PrimeBirthDate);
    // Counts whole years to the 18th birthday, rounded up. Born June 2010 with a start in March
    // 2020 gives 2010 + 18 - 2020 = 8, plus 1 because June comes after March, so 9.
    if (birth != kNoDate && start != kNoDate)
      y = GetYearFromJulian(birth) + 18 - GetYearFromJulian(start) + (BirthdayLater(birth, start) ? 1 : 0);
  } else if (age != 0) {
    const long prime = PeekJulian(ansym::PrimeBirthDate);
    const long spouse = PeekJulian(ansym::SpouseBirthDate);
    const long joint = PeekJulian(ansym::JointBirthDate);
    const long born = kind == antc::ANGUARKINDS::Spouse ? spouse : kind == antc::ANGUARKINDS::Joint ? joint : prime;
    const int type = PeekInt(ansym::AnnuityType);
    bool done = false;
    if (PeekInt(allsym::ProductType) == 8) {
      const bool jointType = type == antc::ANANNUITYTYPES::JointLife || type == antc::ANANNUITYTYPES::TemporaryJointLife;
      const long other = jointType ? joint : spouse;
      const bool certain = type == antc::ANANNUITYTYPES::TermCertain;
      // The later birth date is the younger life, hence the maximum; without a second birth date
      // the prime stands alone.
      const long younger = certain ? born : (other == kNoDate ? prime : std::max(prime, other));
      // On equal birth dates this takes the side of the requested kind, so that follows comes out
      // true for either life.
      const bool primeYounger = prime != other ? younger == prime : kind == antc::ANGUARKINDS::Prime;
      const int source = PeekInt(ansym::Source);
      const bool registered = (source >= antc::ANSOURCES::Rrsp && source <= antc::ANSOURCES::Rrif) ||
                              source == antc::ANSOURCES::Prpp;
      const bool follows = certain || (kind == antc::ANGUARKINDS::Prime) == primeYounger;
      int ageYears = 0;
      // A registered guarantee to age 90 is whole years only: a younger life aged 71 at the start
      // gives 19 years and 0 months, and the rounding below is skipped.
      if (registered && age == 90 && follows && CalcAge(younger, start, &ageYears, nullptr)) {
        y = 90 - ageYears;
        done = true;
      }
    }
    if (!done) {
      CalcGuarPeriod(age, born, start, y, m);
      // Whole payment periods; a frequency without a period is not rounded.
      const int period = NumANPeriod(PeekInt(ansym::Frequency));
      // With a period of 3, 7 months become 9. With a period of 6, 8 months become 12, which the
      // next step carries into one more year and 0 months.
      if (period > 0 && m > 0 && m % period != 0) m += period - m % period;
      if (m >= 12) {
        y += 1;
        m -= 12;
      }
    }
  }
  // A column outside 0 to 3 writes nothing, which also protects the two array lookups.
  if (column < 0 || column > 3) return;
  PokeInt(kColumnYears[column], y);
  PokeInt(kColumnMonths[column], m);
}
