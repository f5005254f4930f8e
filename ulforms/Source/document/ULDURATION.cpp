// Life expectancy, the duration vector and the age and duration conversions of the universal-life document.
#include <algorithm>
#include <string>

#include "AppConfig.h"
#include "Dates.h"
#include "DSymTable.h"
#include "Log.h"
#include "ULDOCUM.h"
#include "ULWalk.h"
#include "rates/ZT1RATE.h"
#include "alltc.h"
#include "ulsym.h"
#include "ultc.h"

using ulwalk::Scan;

namespace {

// A field of the participant's rating row of a coverage; 0 when there is no such row.
int RowValue(DMemRecSet& ratings, int coverage, int symbol) {
  // The coverage number is the index of the row, and looking it up moves the position of the set.
  // A result of 0 may also be a zero that the row really holds.
  if (!ratings.Goto(coverage) || !ratings.Valid()) return 0;
  return ratings.PeekInt(symbol);
}

// The statistical life expectancy of the cell (age, sex, smoking) of "Life_Expectancy"; false when the
// table cannot be read.
bool StatisticalExpectancy(int age, int sex, int smoking, int& years) {
  CAppConfig* config = CAppConfig::GetInstance();
  const char* folder = config ? config->GetAppPath(CAppConfig::RATES) : nullptr;
  // A missing folder leaves the file null, and the test below then skips the read and reports
  // failure.
  HRATEFILE file = folder && *folder ? RATEIO_Initialize(folder, "MISCVKUL.ERF", "", 0) : nullptr;
  double value[1] = {0.0};
  const bool read = file && RATEIO_Read_Table(file, 1, "Life_Expectancy", age, sex, smoking, 1, 1, 1, 1, 1, 1, 1,
                                              value) == 0;
  RATEIO_Terminate(file);
  // The caller's value changes only after a successful read, which lets LEDurCalc keep its default
  // otherwise. The fraction is dropped: 41.8 becomes 41.
  if (read) years = static_cast<int>(value[0]);
  return read;
}

}  // namespace

// Writes a life expectancy on each participant and returns the range over the base insureds. With
// no base insured the outputs stay at 999 and -1. MakeTDVector reads the stored values, so this
// has to run before it.
int GULDocument::LEDurCalc(int& shortest, int& longest) {
  shortest = 999;
  longest = -1;
  DRecSet* p = Indivs();
  // The chosen method counts when at least one of these options is on; otherwise everyone insured
  // gets the default years.
  const bool assumed = PeekInt(ulsym::PaidUpOnFirstDeath) || PeekInt(ulsym::FundPaymentAtFirstDeath) || PeekInt(ulsym::MultipleLumivest);
  const int method = PeekInt(ulsym::LifeExpectancyMethod);
  const int product = PeekInt(ulsym::ProductCode);
  DMemRecSet ratings(LoadSymTable("ULSUBSTD"), nullptr);
  Scan(p, [&] {
    const bool base = p->PeekInt(ulsym::BaseInsured) != 0;
    // A participant who is neither a base nor another insured is marked with -1 and has no part in
    // the range.
    if (!base && p->PeekInt(ulsym::OtherInsured) == 0) {
      p->PokeInt(ulsym::LifeExpectancy, -1);
      p->Flush();
      return false;
    }
    const int a = AgeAtEffective(p->PeekJulian(ulsym::BirthDate));
    // The index is kept because ReadRatings works on the same set; going back to it makes sure the
    // fields below are read from this participant.
    const long id = p->GetIndex();
    ReadRatings(p, ratings);
    const int row = base ? 101 : 113;
    // The adjustment counts only when it was chosen. Age 45 with an adjustment of 5 is looked up
    // as 50, while one of -3 still gives 45, because the larger of true and rated age is taken
    // below.
    const int rated = RowValue(ratings, row, ulsym::RatedAgeAdjustmentChosen) ? a + RowValue(ratings, row, ulsym::RatedAgeAdjustment) : 0;
    p->Goto(id);
    const int key = std::max(a, rated);
    const int sex = p->PeekInt(ulsym::Sex) == alltc::SEXCODES::Male ? 1 : 2;
    const int risk = p->PeekInt(ulsym::RiskClass);
    // Under 18 the juvenile status decides: 2 gives code 1, anything else gives 2. From 18 on,
    // risk classes 1, 3, 4 and 5 give code 2 and the others give 1. The test uses the rated age
    // when that is higher.
    const int smoking = key < 18 ? (p->PeekInt(ulsym::JuvenileSmokingStatus) == 2 ? 1 : 2) : (risk == 1 || (risk >= 3 && risk <= 5) ? 2 : 1);
    int years = m_ciMAX_VUVEDEZAVIDU - key;
    if (assumed) {
      switch (method) {
        // An expectancy age of 85 with a key of 50 gives 35 years. Method 2 takes a duration
        // instead, cut off at age 100: 60 years from a key of 50 become 50.
        case 1: years = PeekInt(ulsym::LifeExpectancyAge) - key; break;
        case 2: years = std::min(PeekInt(ulsym::LifeExpectancyDuration), 100 - key); break;
        case 3:
          // A table that cannot be read leaves the default rather than no years at all.
          if (!StatisticalExpectancy(key, sex, smoking, years))
            CLog::Printf("ulforms: Life_Expectancy of MISCVKUL.ERF cannot be read (age %d, sex %d, smoking %d); "
                         "the default life expectancy is used\n",
                         key, sex, smoking);
          break;
        default: break;
      }
    }
    // Other insureds get their years stored below but do not move the shortest or longest value.
    if (base) {
      longest = std::max(longest, years);
      // The comparison is strict, so of two base insureds with equal years the first one walked is
      // recorded for product 22.
      if (years < shortest) {
        shortest = years;
        if (product == 22) PokeLong(ulsym::ShortestLivedBaseInsured, id);
      }
    }
    p->PokeInt(ulsym::LifeExpectancy, years);
    p->Flush();
    return false;
  });
  return 1;
}

// Entry 0 of the vector stands for the base insureds, and the entries after it for the lives with
// multiple coverage. The entry with the longest duration governs and sets the governing age and
// the maximum duration, to which the premium period is then cut. The life expectancies must
// already be stored by LEDurCalc.
bool GULDocument::MakeTDVector() {
  int entries[10] = {};
  int duration = -1, governing = -1, age = 0, largest = -1, smallest = 200;
  const int product = PeekInt(ulsym::ProductCode);
  const bool multi = PeekInt(ulsym::MultipleLumivest) != 0;
  DRecSet* p = Indivs();
  DMemRecSet ratings(LoadSymTable("ULSUBSTD"), nullptr);
  int position = 0;
  Scan(p, [&] {
    ++position;
    if (p->PeekInt(ulsym::BaseInsured) == 0) return false;
    // With several base insureds each one overwrites this, so the position of the last stays.
    PokeInt(ulsym::BaseInsuredPosition, position);
    const int years = p->PeekInt(ulsym::LifeExpectancy);
    if (product == 21) {
      duration = years;
      const long id = p->GetIndex();
      ReadRatings(p, ratings);
      p->Goto(id);
      age = AgeAtEffective(p->PeekJulian(ulsym::BirthDate)) + RowValue(ratings, 101, ulsym::RatedAgeAdjustment);
      entries[0] = duration;
      governing = 0;
    } else {
      largest = std::max(largest, years);
      smallest = std::min(smallest, years);
      age = -1;  // the joint equal age, asked once the walk is over
      governing = 0;
    }
    return false;
  });
  if (governing == 0 && product != 21) {
    age = GetJointEqualAge();
    // For expectancies of 30 and 38, product 22 takes 38 and the other joint products take 30. The
    // line below cuts that to what is left up to the maximum duration at the joint equal age.
    const int reference = product == 22 ? largest : smallest;
    duration = std::min(m_ciMAX_DURATION - age, reference);
    entries[0] = duration;
  }

  int m = 0;
  position = 0;
  static const int kPositions[4] = {ulsym::MultipleCoverageLife1Position, ulsym::MultipleCoverageLife2Position, ulsym::MultipleCoverageLife3Position, ulsym::MultipleCoverageLife4Position};
  Scan(p, [&] {
    ++position;
    if (!multi || p->PeekInt(ulsym::MultipleCoverage) == 0) return false;
    // Lives beyond the vector's ten entries are not entered.
    if (m + 1 >= 10) return true;
    // Counting starts at 1 because entry 0 is taken by the base insureds. That leaves nine places,
    // of which the first four lives also have a position field.
    ++m;
    if (m <= 4) PokeInt(kPositions[m - 1], position);
    const int years = p->PeekInt(ulsym::LifeExpectancy);
    // A life governs only when it outlasts what came before, so a tie leaves the earlier entry in
    // charge. With 40 for the base and lives of 45 and 43, the vector starts 40, 45, 43 and entry
    // 1 governs.
    if (years > duration) {
      governing = m;
      duration = years;
      const long id = p->GetIndex();
      ReadRatings(p, ratings);
      p->Goto(id);
      age = AgeAtEffective(p->PeekJulian(ulsym::BirthDate)) + RowValue(ratings, 113, ulsym::RatedAgeAdjustment);
    }
    entries[m] = years;
    return false;
  });

  if (governing < 0) {
    // No life governs: nothing to ziruruvite.
    m_iTDCount = 0;
    m_iTDGoverning = 0;
    std::fill(std::begin(m_aiTDVector), std::end(m_aiTDVector), 0);
    return false;
  }
  PokeInt(ulsym::GoverningAge, age);
  PokeInt(ulsym::MaximumDuration, m_ciMAX_VUVEDEZAVIDU - age);
  // The governing entry gives up its own expectancy for the full span up to the maximum age, the
  // same number as MaximumDuration. The other entries keep theirs.
  entries[governing] = m_ciMAX_VUVEDEZAVIDU - age;
  std::copy(entries, entries + 10, m_aiTDVector);
  // The count includes entry 0, even when there is no base insured and that entry is still zero.
  m_iTDCount = m + 1;
  m_iTDGoverning = governing;

  // The premium period never runs past the ziruruvition. A period chosen by its age is measured from that age:
  // the duration kept beside it may be stale (the default one), and an age that ends within the ziruruvition
  // stays as chosen.
  const int limit = PeekInt(ulsym::MaximumDuration);
  if (PeekInt(ulsym::PayToDuration) > limit && PeekInt(ulsym::AgeButton) != 0) {
    const int x = PeekInt(ulsym::PayToAge);
    const int d = product == 21 ? GetDurationFromSingleAge(x, m_ciMAX_VUVEDEZAVIDU, true)
                                : GetDurationFromJointAge(x, m_ciMAX_VUVEDEZAVIDU, true, false);
    if (d <= limit) PokeInt(ulsym::PayToDuration, d);
  }
  // The duration is read again because the step above may already have brought it within the
  // limit. If not, duration and age are both replaced, so that the pair still agrees.
  if (PeekInt(ulsym::PayToDuration) > limit) {
    PokeInt(ulsym::PayToDuration, limit);
    PokeInt(ulsym::PayToAge, product == 21 ? GetSingleAgeFromDuration(limit, m_ciMAX_VUVEDEZAVIDU, true)
                                : GetJointAgeFromDuration(limit, m_ciMAX_VUVEDEZAVIDU, true, false));
  }
  return true;
}

// ---- Conversions

int GULDocument::GetSingleAgeFromDurationEx(int d, int a) const {
  // The switch age is the age at the start of year d: age 40 and duration 10 give 49. The result
  // is at least a + 1 and at most the largest switch age.
  const int x = a + d - 1;
  if (d <= 2 || x <= a + 1) return a + 1;
  return d < m_ciMAXSWITCH_AGE - a + 1 && x < m_ciMAXSWITCH_AGE ? x : m_ciMAXSWITCH_AGE;
}

// The reverse of the conversion above: switch age 49 at age 40 gives 10. The smallest result is 2,
// and an age at or past the largest switch age gives the duration that ends there.
int GULDocument::GetDurationFromSingleAgeEx(int x, int a) const {
  const int d = x - a + 1;
  if (d <= 2 || x <= a + 1) return 2;
  return d < m_ciMAXSWITCH_AGE - a + 1 && x < m_ciMAXSWITCH_AGE ? d : m_ciMAXSWITCH_AGE - a + 1;
}

namespace {

// With end set the age is the one reached after d years, otherwise the one at the start of the
// last year: age 40 and duration 10 give 50 or 49. Once a + d reaches lim, the result jumps to
// max, or to max - 1 without end.
int AgeFromDuration(int a, int d, int max, int lim, bool end) {
  if (d <= 1) return end || max == GULDocument::m_ciMAXSWITCH_AGE ? a + 1 : a;
  const int y = a + d;
  if (y < lim) return end ? y : y - 1;
  return end ? max : max - 1;
}

// Undoes AgeFromDuration in the ordinary range: 50 with end, or 49 without, gives 10 at age 40. At
// the top it returns max itself and not the years left: age 100 with a max and lim of 100 gives
// 100, which AgeFromDuration turns back into age 100.
int DurationFromAge(int a, int x, int max, int lim, bool end) {
  if (end && x <= a + 1) return 1;
  if (x <= a) return max == GULDocument::m_ciMAXSWITCH_AGE ? 2 : 1;
  // This test has to precede the next one, which would otherwise return max for a start-of-year
  // age.
  if (!end && x >= lim - 1) return max - 1;
  if (x >= lim) return max;
  return end ? x - a : x - a + 1;
}

}  // namespace

// For a single life the threshold lies below max by Value4391. With a max of 100 and a value of 3,
// any age that would reach 97 becomes 100. The joint conversions use max itself as the threshold.
int GULDocument::GetSingleAgeFromDuration(int d, int max, bool end) {
  return AgeFromDuration(GetAgeBaseInsured(), d, max, max - PeekInt(ulsym::Value4391), end);
}

int GULDocument::GetDurationFromSingleAge(int x, int max, bool end) {
  return DurationFromAge(GetAgeBaseInsured(), x, max, max - PeekInt(ulsym::Value4391), end);
}

// The flag picks which equal age the conversion starts from. A pair converted one way must be
// converted back with the same flag, or the two fields drift apart.
int GULDocument::GetJointAgeFromDuration(int d, int max, bool end, bool express) {
  return AgeFromDuration(express ? GetJointExpressEqualAge() : GetJointEqualAge(), d, max, max, end);
}

int GULDocument::GetDurationFromJointAge(int x, int max, bool end, bool express) {
  return DurationFromAge(express ? GetJointExpressEqualAge() : GetJointEqualAge(), x, max, max, end);
}

namespace {

// A point given as an age or a duration: its two choices, its two fields and the largest value.
struct AgePair {
  int ageChoice, durationChoice, ageField, durationField, max;
  // Decides which side wins when both choices are set, since the direction that runs first
  // overwrites the other field.
  bool durationFirst;
};

// The entries hold symbols, not values, so one loop can serve all these points. The premium period
// may run to 105, the income and goal points to 100.
constexpr AgePair kAgePairs[] = {
    {ulsym::AgeButton, ulsym::DurationButton, ulsym::PayToAge, ulsym::PayToDuration, 105, false}, {ulsym::IncomeStartByAge, ulsym::IncomeStartByDuration, ulsym::IncomeFromAge, ulsym::IncomeFromDuration, 100, false},
    {ulsym::IncomeEndByAge, ulsym::IncomeEndByDuration, ulsym::IncomeToAge, ulsym::IncomeToDuration, 100, false}, {ulsym::GoalByAge, ulsym::GoalByDuration, ulsym::FirstGoalAge, ulsym::FirstGoalYear, 100, true},
    {ulsym::Goal2ByAge, ulsym::Goal2ByDuration, ulsym::SecondGoalAge, ulsym::SecondGoalYear, 100, false}, {ulsym::Goal3ByAge, ulsym::Goal3ByDuration, ulsym::ThirdGoalAge, ulsym::ThirdGoalYear, 100, false},
    {ulsym::Goal4ByAge, ulsym::Goal4ByDuration, ulsym::FourthGoalAge, ulsym::FourthGoalYear, 100, false}};

}  // namespace

// The chosen side of each pair is kept and the other recalculated from it. With neither choice
// set, both fields stay as they are, which is what option 3 of SetDefaultPremiumDuration relies
// on.
void GULDocument::CalcAgeItems() {
  const bool single = PeekInt(ulsym::ProductCode) == ultc::ULPRODUCTS::SingleLife;
  const bool express = PeekInt(ulsym::FormOfTheProposal) != 3;
  const auto toDuration = [&](const AgePair& pair) {
    if (!PeekInt(pair.ageChoice)) return;
    const int x = PeekInt(pair.ageField);
    PokeInt(pair.durationField, single ? GetDurationFromSingleAge(x, pair.max, true)
                                       : GetDurationFromJointAge(x, pair.max, true, express));
  };
  const auto toAge = [&](const AgePair& pair) {
    if (!PeekInt(pair.durationChoice)) return;
    const int d = PeekInt(pair.durationField);
    PokeInt(pair.ageField, single ? GetSingleAgeFromDuration(d, pair.max, true)
                                  : GetJointAgeFromDuration(d, pair.max, true, express));
  };
  for (const AgePair& pair : kAgePairs) {
    // With both choices set, the first goal takes its age from the duration, while the other pairs
    // take their duration from the age. The second step then converts back from that result.
    if (pair.durationFirst) {
      toAge(pair);
      toDuration(pair);
    } else {
      toDuration(pair);
      toAge(pair);
    }
  }
  const int by = PeekInt(ulsym::SwitchByAge);
  if (single) {
    // A single life's switch point is measured from the rated-up age and not from the age used for
    // the pairs above, so it has its own two conversions.
    const int rated = GetRatedUpAgeBaseInsured();
    if (by == 1) PokeInt(ulsym::SwitchDuration, GetDurationFromSingleAgeEx(PeekInt(ulsym::SwitchAge), rated));
    if (by == 2) PokeInt(ulsym::SwitchAge, GetSingleAgeFromDurationEx(PeekInt(ulsym::SwitchDuration), rated));
  } else {
    // Joint products use the general conversions with end off. Passing the largest switch age as
    // max also turns on their special lower bounds: duration 2 and the equal age plus one.
    if (by == 1)
      PokeInt(ulsym::SwitchDuration, GetDurationFromJointAge(PeekInt(ulsym::SwitchAge), m_ciMAXSWITCH_AGE, false, express));
    if (by == 2)
      PokeInt(ulsym::SwitchAge, GetJointAgeFromDuration(PeekInt(ulsym::SwitchDuration), m_ciMAXSWITCH_AGE, false, express));
  }
}

// Sets the paying option together with its age, duration and buttons, so that the fields agree
// with each other. An option other than 1, 2 or 3 changes nothing.
void GULDocument::SetDefaultPremiumDuration(int option) {
  const bool single = PeekInt(ulsym::ProductCode) == ultc::ULPRODUCTS::SingleLife;
  const bool express = PeekInt(ulsym::FormOfTheProposal) != 3;
  const int max = m_ciMAX_VUVEDEZAVIDU;
  switch (option) {
    case 1:
      PokeInt(ulsym::PayingOption, 1);
      PokeInt(ulsym::PayToAge, 100);
      // The age is the fixed point here and the duration is derived from it; option 2 does the
      // reverse with a duration of 100.
      PokeInt(ulsym::PayToDuration, single ? GetDurationFromSingleAge(100, max, true) : GetDurationFromJointAge(100, max, true, express));
      PokeInt(ulsym::SolveForThePremium, 0);
      PokeInt(ulsym::AgeButton, 1);
      PokeInt(ulsym::DurationButton, 0);
      break;
    case 2:
      PokeInt(ulsym::PayingOption, 2);
      PokeInt(ulsym::PayToDuration, 100);
      PokeInt(ulsym::PayToAge, single ? GetSingleAgeFromDuration(100, max, true) : GetJointAgeFromDuration(100, max, true, express));
      PokeInt(ulsym::SolveForThePremium, 0);
      PokeInt(ulsym::AgeButton, 0);
      PokeInt(ulsym::DurationButton, 1);
      break;
    case 3:
      PokeInt(ulsym::PayingOption, 3);
      PokeInt(ulsym::PayToAge, 100);
      PokeInt(ulsym::PayToDuration, 100);
      PokeInt(ulsym::SolveForThePremium, 1);
      // With both buttons off, CalcAgeItems converts neither field, so the two values of 100 stay
      // while the premium is to be solved for.
      PokeInt(ulsym::AgeButton, 0);
      PokeInt(ulsym::DurationButton, 0);
      break;
    default: break;
  }
}
