// Life expectancy, the duration vector and the age and duration conversions of the universal-life document.
#include <algorithm>
#include <string>

#include "AppConfig.h"
#include "Dates.h"
#include "DSymTable.h"
#include "Log.h"
#include "ULDOCUM.h"
#include "ULIds.h"
#include "ULWalk.h"
#include "rates/ZT1RATE.h"

using ulwalk::Scan;

namespace {

// A field of the participant's rating row of a coverage; 0 when there is no such row.
int RowValue(DMemRecSet& ratings, int coverage, int symbol) {
  if (!ratings.Goto(coverage) || !ratings.Valid()) return 0;
  return ratings.PeekInt(symbol);
}

// The statistical life expectancy of the cell (age, sex, smoking) of "Life_Expectancy"; false when the
// table cannot be read.
bool StatisticalExpectancy(int age, int sex, int smoking, int& years) {
  CAppConfig* config = CAppConfig::GetInstance();
  const char* folder = config ? config->GetAppPath(CAppConfig::RATES) : nullptr;
  HRATEFILE file = folder && *folder ? RATEIO_Initialize(folder, "MISCVKUL.ERF", "", 0) : nullptr;
  double value[1] = {0.0};
  const bool read = file && RATEIO_Read_Table(file, 1, "Life_Expectancy", age, sex, smoking, 1, 1, 1, 1, 1, 1, 1,
                                              value) == 0;
  RATEIO_Terminate(file);
  if (read) years = static_cast<int>(value[0]);
  return read;
}

}  // namespace

int GULDocument::LEDurCalc(int& shortest, int& longest) {
  shortest = 999;
  longest = -1;
  DRecSet* p = Indivs();
  const bool assumed = PeekInt(ulid::PaidUpOnFirstDeath) || PeekInt(ulid::FundAtFirstDeath) || PeekInt(ulid::MultipleLumivest);
  const int method = PeekInt(ulid::ExpectancyMethod);
  const int product = PeekInt(ulid::ProductCode);
  DMemRecSet ratings(LoadSymTable("ULSUBSTD"), nullptr);
  Scan(p, [&] {
    const bool base = p->PeekInt(ulid::BaseInsured) != 0;
    if (!base && p->PeekInt(ulid::OtherInsured) == 0) {
      p->PokeInt(ulid::LifeExpectancy, -1);
      p->Flush();
      return false;
    }
    const int a = AgeAtEffective(p->PeekJulian(ulid::Birth));
    const long id = p->GetIndex();
    ReadRatings(p, ratings);
    const int row = base ? 101 : 113;
    const int rated = RowValue(ratings, row, ulid::RatedAgeChosen) ? a + RowValue(ratings, row, ulid::RatedAge) : 0;
    p->Goto(id);
    const int key = std::max(a, rated);
    const int sex = p->PeekInt(ulid::Sex) == 1 ? 1 : 2;
    const int risk = p->PeekInt(ulid::RiskClass);
    const int smoking = key < 18 ? (p->PeekInt(ulid::JuvenileSmoking) == 2 ? 1 : 2) : (risk == 1 || (risk >= 3 && risk <= 5) ? 2 : 1);
    int years = m_ciMAX_VUVEDEZAVIDU - key;
    if (assumed) {
      switch (method) {
        case 1: years = PeekInt(ulid::ExpectancyAge) - key; break;
        case 2: years = std::min(PeekInt(ulid::ExpectancyDuration), 100 - key); break;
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
    if (base) {
      longest = std::max(longest, years);
      if (years < shortest) {
        shortest = years;
        if (product == 22) PokeLong(ulid::ShortestLived, id);
      }
    }
    p->PokeInt(ulid::LifeExpectancy, years);
    p->Flush();
    return false;
  });
  return 1;
}

bool GULDocument::MakeTDVector() {
  int entries[10] = {};
  int duration = -1, governing = -1, age = 0, largest = -1, smallest = 200;
  const int product = PeekInt(ulid::ProductCode);
  const bool multi = PeekInt(ulid::MultipleLumivest) != 0;
  DRecSet* p = Indivs();
  DMemRecSet ratings(LoadSymTable("ULSUBSTD"), nullptr);
  int position = 0;
  Scan(p, [&] {
    ++position;
    if (p->PeekInt(ulid::BaseInsured) == 0) return false;
    PokeInt(ulid::BasePosition, position);
    const int years = p->PeekInt(ulid::LifeExpectancy);
    if (product == 21) {
      duration = years;
      const long id = p->GetIndex();
      ReadRatings(p, ratings);
      p->Goto(id);
      age = AgeAtEffective(p->PeekJulian(ulid::Birth)) + RowValue(ratings, 101, ulid::RatedAge);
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
    const int reference = product == 22 ? largest : smallest;
    duration = std::min(m_ciMAX_DURATION - age, reference);
    entries[0] = duration;
  }

  int m = 0;
  position = 0;
  static const int kPositions[4] = {5515, 5516, 5517, 5518};
  Scan(p, [&] {
    ++position;
    if (!multi || p->PeekInt(ulid::MultiCoverage) == 0) return false;
    // Lives beyond the vector's ten entries are not entered.
    if (m + 1 >= 10) return true;
    ++m;
    if (m <= 4) PokeInt(kPositions[m - 1], position);
    const int years = p->PeekInt(ulid::LifeExpectancy);
    if (years > duration) {
      governing = m;
      duration = years;
      const long id = p->GetIndex();
      ReadRatings(p, ratings);
      p->Goto(id);
      age = AgeAtEffective(p->PeekJulian(ulid::Birth)) + RowValue(ratings, 113, ulid::RatedAge);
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
  PokeInt(ulid::GoverningAge, age);
  PokeInt(ulid::YearsToEnd, m_ciMAX_VUVEDEZAVIDU - age);
  entries[governing] = m_ciMAX_VUVEDEZAVIDU - age;
  std::copy(entries, entries + 10, m_aiTDVector);
  m_iTDCount = m + 1;
  m_iTDGoverning = governing;

  // The premium period never runs past the ziruruvition.
  const int limit = PeekInt(ulid::YearsToEnd);
  if (PeekInt(4390) > limit) {
    PokeInt(4390, limit);
    PokeInt(4389, product == 21 ? GetSingleAgeFromDuration(limit, m_ciMAX_VUVEDEZAVIDU, true)
                                : GetJointAgeFromDuration(limit, m_ciMAX_VUVEDEZAVIDU, true, false));
  }
  return true;
}

// ---- Conversions

int GULDocument::GetSingleAgeFromDurationEx(int d, int a) const {
  const int x = a + d - 1;
  if (d <= 2 || x <= a + 1) return a + 1;
  return d < m_ciMAXSWITCH_AGE - a + 1 && x < m_ciMAXSWITCH_AGE ? x : m_ciMAXSWITCH_AGE;
}

int GULDocument::GetDurationFromSingleAgeEx(int x, int a) const {
  const int d = x - a + 1;
  if (d <= 2 || x <= a + 1) return 2;
  return d < m_ciMAXSWITCH_AGE - a + 1 && x < m_ciMAXSWITCH_AGE ? d : m_ciMAXSWITCH_AGE - a + 1;
}

namespace {

int AgeFromDuration(int a, int d, int max, int lim, bool end) {
  if (d <= 1) return end || max == GULDocument::m_ciMAXSWITCH_AGE ? a + 1 : a;
  const int y = a + d;
  if (y < lim) return end ? y : y - 1;
  return end ? max : max - 1;
}

int DurationFromAge(int a, int x, int max, int lim, bool end) {
  if (end && x <= a + 1) return 1;
  if (x <= a) return max == GULDocument::m_ciMAXSWITCH_AGE ? 2 : 1;
  if (!end && x >= lim - 1) return max - 1;
  if (x >= lim) return max;
  return end ? x - a : x - a + 1;
}

}  // namespace

int GULDocument::GetSingleAgeFromDuration(int d, int max, bool end) {
  return AgeFromDuration(GetAgeBaseInsured(), d, max, max - PeekInt(4391), end);
}

int GULDocument::GetDurationFromSingleAge(int x, int max, bool end) {
  return DurationFromAge(GetAgeBaseInsured(), x, max, max - PeekInt(4391), end);
}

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
  bool durationFirst;
};

constexpr AgePair kAgePairs[] = {
    {4035, 4103, 4389, 4390, 105, false}, {4034, 4102, 4380, 4381, 100, false},
    {4036, 4104, 4382, 4383, 100, false}, {4052, 4061, 4368, 4376, 100, true},
    {4054, 4063, 4369, 4377, 100, false}, {4055, 4064, 4370, 4378, 100, false},
    {4056, 4065, 4371, 4379, 100, false}};

}  // namespace

void GULDocument::CalcAgeItems() {
  const bool single = PeekInt(ulid::ProductCode) == 21;
  const bool express = PeekInt(ulid::Form) != 3;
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
    if (pair.durationFirst) {
      toAge(pair);
      toDuration(pair);
    } else {
      toDuration(pair);
      toAge(pair);
    }
  }
  const int by = PeekInt(ulid::SwitchByAge);
  if (single) {
    const int rated = GetRatedUpAgeBaseInsured();
    if (by == 1) PokeInt(ulid::SwitchDuration, GetDurationFromSingleAgeEx(PeekInt(ulid::SwitchAge), rated));
    if (by == 2) PokeInt(ulid::SwitchAge, GetSingleAgeFromDurationEx(PeekInt(ulid::SwitchDuration), rated));
  } else {
    if (by == 1)
      PokeInt(ulid::SwitchDuration, GetDurationFromJointAge(PeekInt(ulid::SwitchAge), m_ciMAXSWITCH_AGE, false, express));
    if (by == 2)
      PokeInt(ulid::SwitchAge, GetJointAgeFromDuration(PeekInt(ulid::SwitchDuration), m_ciMAXSWITCH_AGE, false, express));
  }
}

void GULDocument::SetDefaultPremiumDuration(int option) {
  const bool single = PeekInt(ulid::ProductCode) == 21;
  const bool express = PeekInt(ulid::Form) != 3;
  const int max = m_ciMAX_VUVEDEZAVIDU;
  switch (option) {
    case 1:
      PokeInt(4471, 1);
      PokeInt(4389, 100);
      PokeInt(4390, single ? GetDurationFromSingleAge(100, max, true) : GetDurationFromJointAge(100, max, true, express));
      PokeInt(4363, 0);
      PokeInt(4035, 1);
      PokeInt(4103, 0);
      break;
    case 2:
      PokeInt(4471, 2);
      PokeInt(4390, 100);
      PokeInt(4389, single ? GetSingleAgeFromDuration(100, max, true) : GetJointAgeFromDuration(100, max, true, express));
      PokeInt(4363, 0);
      PokeInt(4035, 0);
      PokeInt(4103, 1);
      break;
    case 3:
      PokeInt(4471, 3);
      PokeInt(4389, 100);
      PokeInt(4390, 100);
      PokeInt(4363, 1);
      PokeInt(4035, 0);
      PokeInt(4103, 0);
      break;
    default: break;
  }
}
