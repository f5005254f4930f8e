// The guarantee years and months of one quotation column.
#include <algorithm>

#include "ANDOCUM.h"
#include "Dates.h"
#include "allsym.h"
#include "ansym.h"
#include "antc.h"

namespace {

constexpr long kNoDate = TJulian::NoDate;
constexpr int kColumnYears[] = {ansym::AN_II_GuarResultYears_1, ansym::AN_II_GuarResultYears_2,
                                ansym::AN_II_GuarResultYears_3, ansym::AN_II_GuarResultYears_4};
constexpr int kColumnMonths[] = {ansym::AN_II_GuarResultMonths_1, ansym::AN_II_GuarResultMonths_2,
                                 ansym::AN_II_GuarResultMonths_3, ansym::AN_II_GuarResultMonths_4};

// The birthday falls later in the year than the date.
bool BirthdayLater(long birth, long date) {
  const int bm = GetMonthNumFromJulian(birth), cm = GetMonthNumFromJulian(date);
  return bm > cm || (bm == cm && GetDayFromJulian(birth) > GetDayFromJulian(date));
}

}  // namespace

void GANDocument::CreateGuarPer(int years, int months, int age, int kind, int column) {
  const long start = PeekJulian(ansym::AN_IJ_AnnuityCommDate);
  int y = 0, m = 0;
  if (years != 0 || months != 0) {
    y = years;
    m = months;
  } else if (PeekInt(ansym::AN_CK_ChildInheritance) != 0) {
    const long birth = PeekJulian(ansym::AN_IJ_PrimeBirthDate);
    if (birth != kNoDate && start != kNoDate)
      y = GetYearFromJulian(birth) + 18 - GetYearFromJulian(start) + (BirthdayLater(birth, start) ? 1 : 0);
  } else if (age != 0) {
    const long prime = PeekJulian(ansym::AN_IJ_PrimeBirthDate);
    const long spouse = PeekJulian(ansym::AN_IJ_SpouseBirthDate);
    const long joint = PeekJulian(ansym::AN_IJ_JointBirthDate);
    const long born = kind == antc::ANGUARKINDS::GUAR_SPOUSE ? spouse : kind == antc::ANGUARKINDS::GUAR_JOINT ? joint : prime;
    const int type = PeekInt(ansym::AN_CK_AnnuityType);
    bool done = false;
    if (PeekInt(allsym::PROPTYPE) == 8) {
      const bool jointType = type == antc::ANANNUITYTYPES::ANNTYPE_JOINT || type == antc::ANANNUITYTYPES::ANNTYPE_TEMPJOINT;
      const long other = jointType ? joint : spouse;
      const bool certain = type == antc::ANANNUITYTYPES::ANNTYPE_CERTAIN;
      const long younger = certain ? born : (other == kNoDate ? prime : std::max(prime, other));
      const bool primeYounger = prime != other ? younger == prime : kind == antc::ANGUARKINDS::GUAR_PRIME;
      const int source = PeekInt(ansym::AN_CK_Source);
      const bool registered = (source >= antc::ANSOURCES::SRC_RRSP && source <= antc::ANSOURCES::SRC_RRIF) ||
                              source == antc::ANSOURCES::SRC_PRPP;
      const bool follows = certain || (kind == antc::ANGUARKINDS::GUAR_PRIME) == primeYounger;
      int ageYears = 0;
      if (registered && age == 90 && follows && CalcAge(younger, start, &ageYears, nullptr)) {
        y = 90 - ageYears;
        done = true;
      }
    }
    if (!done) {
      CalcGuarPeriod(age, born, start, y, m);
      // Whole payment periods; a frequency without a period is not rounded.
      const int period = NumANPeriod(PeekInt(ansym::AN_CK_Frequency));
      if (period > 0 && m > 0 && m % period != 0) m += period - m % period;
      if (m >= 12) {
        y += 1;
        m -= 12;
      }
    }
  }
  if (column < 0 || column > 3) return;
  PokeInt(kColumnYears[column], y);
  PokeInt(kColumnMonths[column], m);
}
