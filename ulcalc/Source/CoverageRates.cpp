// The six universal-life rate files and the rates of one calculation: policy charges and factors, bonuses,
// commissions, the cost of insurance of every coverage by rate band, the riders' and benefits' rates and the
// exempt-test premium rates. Every read goes through the engine's rate reader; a file that did not open is
// skipped, so its destinations keep their cleared values.
#include <algorithm>
#include <cmath>
#include <new>
#include <string>

#include "EngineContext.h"
#include "RateReader.h"
#include "TaxLayers.h"

namespace NUL {

namespace {

// The order must match RateFileIndex, because every read picks its file by that enumerator:
// kCostRates is 0 and stands for the first name, kMtarRates is 5 and stands for the last.
constexpr const char* kRateFileNames[kRateFileCount] = {"COSTVKUL.ERF", "COMBVKUL.ERF", "MISCVKUL.ERF",
                                                        "ETPVKUL.ERF",  "ETPJVKUL.ERF", "MTAVKUL.ERF"};

// count rates of one cell into out; keys not given are 1.
void Read(UlContext& cx, RateFileIndex file, const char* table, INT count, double* out, INT age, INT sex = 1,
          INT risk = 1, INT group1 = 1, INT group2 = 1, INT group3 = 1) {
  // A count of zero or less reads nothing and leaves out as it was, so callers may pass a clipped
  // length without testing it: issue age 90 gives 86 - 90 = -4, clipped to 0.
  if (!RateFileOf(cx, file) || count <= 0) return;
  ReadRateCell(cx, file, table, age, sex, risk, group1, group2, group3, count, out);
}

double ReadOne(UlContext& cx, RateFileIndex file, const char* table, INT age, INT sex = 1, INT risk = 1,
               INT group1 = 1, INT group2 = 1, INT group3 = 1) {
  // The start at zero is the answer when the file is not open, since Read then leaves v alone.
  double v = 0.0;
  Read(cx, file, table, 1, &v, age, sex, risk, group1, group2, group3);
  return v;
}

// Head-office scaling: round2(value x f) when head-office mode is on and f is not 1.
void Scale(const UlContext& cx, double* v, INT n, double f) {
  // Each call rounds to the cent, so two calls in a row differ from one call with the product:
  // 0.34 x 1.1 gives 0.37 and then x 1.2 gives 0.44, while 0.34 x 1.32 would give 0.45.
  if (!cx.HeadOfficeMode || f == 1.0) return;
  for (INT i = 0; i < n; ++i) v[i] = Round2(v[i] * f);
}

// The comparison is strict, so wherever this holds RateSwitchAge - CoverageIssueAge is at least 1
// and the part of a row before the switch is never empty.
bool Switching(const UlContext& cx, INT c) {
  return cx.RatesSwitchAtAdultAge[c] && cx.CoverageIssueAge[c] < cx.RateSwitchAge;
}

// Rate rows have 122 entries and are filled from position 1, so 121 is the longest read that stays
// inside a row.
INT Clip(INT count) { return std::clamp(count, 0, kRatePositions - 1); }

// ---- step 1: commissions

void ReadCommissions(UlContext& cx) {
  UlWorkArea& w = *cx.Work;
  const bool override = cx.HeadOfficeMode && w.CommissionOverrideOn;
  // Replaces one entry only, the one at the given issue age; the other ages keep the file's rates,
  // and an age outside 0 to 80 changes nothing.
  auto overrideAt = [&](double* rates, INT age) {
    if (override && age >= 0 && age < kCommissionAges) rates[age] = w.CommissionOverride;
  };
  for (INT c = 1; c <= cx.CoverageCount; ++c) {
    // Rate kind 1 takes the level tables, kind 3 the YRT85 tables and any other kind the YRT100
    // tables. RcaCommission is tested last because it replaces the first table whatever the kind,
    // and leaves the target and excess tables as chosen.
    const char *first = "TP_COMM_YRT", *second = "TAR_YRT100", *third = "EXC_YRT100";
    if (cx.CoverageRateKind[c] == 1) first = "TP_COMM", second = "TAR_LEVEL", third = "EXC_LEVEL";
    if (cx.CoverageRateKind[c] == 3) first = "TP_COMM_YRT85", second = "TAR_YRT85", third = "EXC_YRT85";
    if (cx.RcaCommission) first = "TP_COMM_RCA_FE";
    const INT sex = cx.SexKey[c], cls = cx.ClassKey[c], age = cx.CoverageIssueAge[c];
    for (INT k = 1; k <= 3; ++k) {
      Read(cx, kCombinedRates, first, kCommissionAges, w.CommissionRate[c][k], 0, sex, cls, k);
      Read(cx, kCombinedRates, second, kCommissionAges, w.TargetRate[c][k], 0, sex, cls, k);
      // These rates have no band dimension and no sex or class key, so each pass of k fills the
      // same row with the same values.
      Read(cx, kCombinedRates, third, kCommissionAges, w.ExcessRate[c], 1);
      overrideAt(w.CommissionRate[c][k], age);
      // The coverage's own class was read above; this second set holds the rates of class key 3,
      // the class CoverageRates changes to from the switch age on.
      if (Switching(cx, c)) {
        Read(cx, kCombinedRates, first, kCommissionAges, w.JuvenileCommissionRate[c][k], 0, sex, 3, k);
        overrideAt(w.JuvenileCommissionRate[c][k], age);
      }
    }
  }
  for (INT k = 1; k <= 3; ++k) {
    Read(cx, kCombinedRates, "TP_COMM", kCommissionAges, w.PolicyCommissionRate[k], 0, cx.SexKey[1], cx.ClassKey[1],
         k);
    overrideAt(w.PolicyCommissionRate[k], cx.CoverageIssueAge[1]);
  }
  // Years from the designated coverage's issue age to maturity. The reads below cap it again at
  // 120, because their arrays have 121 entries and are filled from index 1.
  const INT years = Clip(cx.MaturityAge - cx.CoverageIssueAge[cx.DesignatedCoverage]);
  w.Ex1CommissionRate = ReadOne(cx, kCombinedRates, "EX1_COMM", 1);
  Read(cx, kCombinedRates, "EX2_COMM", std::min(years, kYears - 1), &w.Ex2CommissionRate[1], 1);
  // This has to follow the two reads, which would otherwise put the file's rates back. Of the EX2
  // rates only year 1 is replaced; later years stay as read.
  if (override) {
    w.Ex1CommissionRate = w.Ex1CommissionOverride;
    w.Ex2CommissionRate[1] = w.Ex2CommissionOverride;
  }
  Read(cx, kCombinedRates, "MP_COMM", std::min(years, kYears - 1), &w.MpCommissionRate[1], 1);
  Read(cx, kCombinedRates, "ASS_COMM", std::min(years, kYears - 1), &w.AssCommissionRate[1], 1);
}

// ---- step 3: policy rates

void ReadPolicyRates(UlContext& cx) {
  const bool ho = cx.HeadOfficeMode;
  Read(cx, kCostRates, "ADMIN", 6, cx.CoverageFee, 0);
  if (ho)
    for (double& fee : cx.CoverageFee) fee = std::min(fee * cx.AdminMultiplier, 100.0);
  // The file holds a percentage: 8 becomes 0.08 and a net factor of 0.92. The cap of 20 percent
  // applies in head-office mode only. Without the cost file the load is 0 and the factor 1.
  double load = ReadOne(cx, kCostRates, "NLOAD", 0, 1, 1, 1, 1, cx.NloadKey) * 0.01;
  if (ho) load = std::min(load, 0.2);
  cx.NetLoadFactor = 1.0 - load;
  cx.TargetPremiumFactor = 1.0 - ReadOne(cx, kCostRates, "Percent_Of_Premiums_For_Target_Premium", 0) * 0.01;
  Read(cx, kMiscRates, "ST_Factors", 101, cx.ST_Factors, 0);
  // The override is a single value for all 101 entries and must come after the read, which would
  // overwrite it. The BT factors below work the same way.
  if (ho && cx.StOverrideOn) std::fill(cx.ST_Factors, cx.ST_Factors + 101, cx.StFactorOverride);
  Read(cx, kMiscRates, "BT_Factors", 101, cx.BT_Factors, 0);
  if (ho && cx.BtOverrideOn) std::fill(cx.BT_Factors, cx.BT_Factors + 101, cx.BtFactorOverride);
  for (INT k = 1; k <= 3; ++k) cx.CoiMultiplier[k] = ReadOne(cx, kMiscRates, "COIMULTIPLIER", 1, 1, 1, k);
  for (INT m = 1; m <= 3; ++m) {
    cx.BonusRate[1][m] = ReadOne(cx, kCombinedRates, "BONUS", 1, 1, 1, 1, m);
    cx.BonusRate[2][m] = ReadOne(cx, kCombinedRates, "BONUS", 1, 1, 1, 2, m);
  }
  static const char* const kPercents[2][3] = {{"BONUS_PERCENT_1", "BONUS_PERCENT_1A", "BONUS_PERCENT_2"},
                                              {"BONUS_RCA_PERCENT_1", "BONUS_RCA_PERCENT_2", "BONUS_RCA_PERCENT_3"}};
  static const char* const kYearTables[2][3] = {{"BONUS_YEAR_1", "BONUS_YEAR_1A", "BONUS_YEAR_2"},
                                                {"BONUS_RCA_YEAR_1", "BONUS_RCA_YEAR_2", "BONUS_RCA_YEAR_3"}};
  // Selects the row of both name tables, so the percentages and the years of the bonus come from
  // the same set.
  const int program = cx.LoanProgram ? 1 : 0;
  // In head-office mode the bonus percentages, bonus years, annual qualifiers and surrender
  // charges are not read, here and below, and keep the values they had on entry.
  // BonusQualifierCell is read in both modes.
  if (!ho)
    for (INT m = 1; m <= 3; ++m) cx.BonusPercent[m] = ReadOne(cx, kCombinedRates, kPercents[program][m - 1], 0);
  cx.BonusInterestThreshold = ReadOne(cx, kCombinedRates, "BONUS_INTEREST_THRESHOLD", 0);
  if (!ho)
    for (INT m = 1; m <= 3; ++m) cx.BonusYear[m] = ReadOne(cx, kCombinedRates, kYearTables[program][m - 1], 0);
  cx.BonusQualifierCell[2] = ReadOne(cx, kCombinedRates, "BONUS_QUALIFIER_ANNUAL", 2);
  cx.BonusQualifierCell[3] = ReadOne(cx, kCombinedRates, "BONUS_QUALIFIER_ANNUAL", 3);
  if (!ho)
    for (INT k = 1; k <= 3; ++k) cx.BonusQualifierAnnual[k] = ReadOne(cx, kCombinedRates, "BONUS_QUALIFIER_ANNUAL", k);
  cx.BonusQualifierAverage = ReadOne(cx, kCombinedRates, "BONUS_QUALIFIER_AVERAGE", 0);
  if (!ho) {
    // Only entries 1 to 9 are read, so clearing all 11 first makes entries 0 and 10 zero and
    // removes anything an earlier calculation left.
    std::fill(cx.SurrenderChargePercent, cx.SurrenderChargePercent + 11, 0.0);
    Read(cx, kCostRates, "SURRENDER_CHARGE_PERCENTAGES", 9, &cx.SurrenderChargePercent[1], 0);
    cx.SurrenderChargeYears = 9;
  }
  cx.Work->CoiCommissionFactor = ReadOne(cx, kCostRates, "COI_COMMISSION_FACTOR", 0);
}

// ---- step 4: the cost of insurance of a coverage

// NCPI of a coverage or rider: the tax-layer calculator's factors, or the rate file's NCPI2 rows.
void ReadNcpi(UlContext& cx, INT taxRecord, INT age, INT sexFlag, INT smokerFlag, INT switchAge, INT sex, INT smoker,
              double* factors, double* byAge) {
  // The ages past 90, and every age when the tax layers keep the rates, hold no rate: nothing of the coverage
  // an earlier calculation rated in this row.
  std::fill(factors, factors + kNcpiFactors, 0.0);
  std::fill(byAge, byAge + kNcpiAges, 0.0);
  // In this mode the tax-layer calculator is given the coverage's keys under its tax record and
  // both arrays stay at zero, so a reader of them must check ACBFromTaxLayers first.
  if (cx.ACBFromTaxLayers) {
    ZT_LAWC_SetNCPIFactors(cx.TaxLayers, taxRecord, age, sexFlag, smokerFlag, switchAge, 3);
    return;
  }
  Read(cx, kCostRates, "NCPI2", kNcpiFactors, factors, age, sex, smoker);
  double row[kNcpiFactors];
  // byAge is indexed by years since issue and takes the first factor of each later age: for age
  // 40, byAge[1] belongs to age 41 and byAge[50] to age 90. Entry 0 stays zero. row[0] is cleared
  // on each pass so that a skipped read cannot repeat the previous age's rate.
  for (INT a = age + 1; a <= 90; ++a) {
    row[0] = 0.0;
    Read(cx, kCostRates, "NCPI2", kNcpiFactors, row, a, sex, smoker);
    if (a - age < kNcpiAges) byAge[a - age] = row[0];
  }
}

struct YrtTable {
  const char* name;
  INT count;
};

// The length depends on the table. For kind 3 it is 85 - age but at least 20: age 40 gives 45, age
// 70 gives 20 instead of 15. The other kinds get 100 - age, so 60 at age 40. The result can be
// negative for high ages, and callers clip it.
YrtTable YrtTableOf(INT kind, INT age) {
  const INT k101 = 101 - age, k86 = 86 - age;
  if (kind == 3) return {"YRT_85_COI_SINGLE", k86 - 1 > 20 ? k86 - 1 : 20};
  return {"YRT_COI_SINGLE", k101 - 1};
}

// Position 1 of every row is the issue age A. When the rates switch at age S, a row is joined from
// two cells: positions 1 to S - A from the coverage's own class read at age A, and the rest from
// class key 3 read at age S. With A = 10 and S = 18, positions 1 to 8 cover ages 10 to 17 and
// position 9 is age 18.
void CoverageRates(UlContext& cx, INT c) {
  const INT A = cx.CoverageIssueAge[c], sex = cx.SexKey[c], cls = cx.ClassKey[c], smoker = cx.SmokerKey[c];
  const INT S = cx.RateSwitchAge, M = cx.MaturityAge, T = cx.CoverageTermYears[c];
  const bool switching = Switching(cx, c);
  const INT k86 = Clip(86 - A), k101 = Clip(101 - A);
  ReadNcpi(cx, cx.CoverageTaxRecord[c], A, 2, 1, switching ? S : 0, sex, smoker, cx.NcpiFactors[c], cx.NcpiByAge[c]);
  for (INT k = 1; k <= 3; ++k) {
    double* rate = cx.CoverageRate[c][k];
    if (cx.CoverageRateKind[c] == 1) {
      Read(cx, kCostRates, "LEVEL_COI_SINGLE", k86, &rate[1], A, sex, cls, k);
      Scale(cx, &rate[1], k86, cx.RateMultiplierA);
    } else {
      const YrtTable t = YrtTableOf(cx.CoverageRateKind[c], A);
      const INT count = Clip(t.count);
      if (switching) {
        Read(cx, kCostRates, t.name, S - A, &rate[1], A, sex, cls, k);
        // The second part is limited to the positions left after the first one: with 8 used, 121 -
        // 8 = 113 remain.
        Read(cx, kCostRates, t.name, Clip(std::min(count, kRatePositions - 1 - (S - A))), &rate[S - A + 1], S, sex, 3,
             k);
        // This keeps the own-class rate at the switch age, which the joined row no longer holds
        // because position S - A + 1 has the class 3 rate. It is scaled by the same two
        // multipliers as the row so that the two stay comparable.
        cx.SwitchRate[c][k] = ReadOne(cx, kCostRates, t.name, S, sex, cls, k);
        Scale(cx, &cx.SwitchRate[c][k], 1, cx.RateMultiplierB);
        Scale(cx, &cx.SwitchRate[c][k], 1, cx.RateMultiplierC);
      } else {
        Read(cx, kCostRates, t.name, count, &rate[1], A, sex, cls, k);
      }
    }
  }
  if (cx.CoverageRateKind[c] != 1)
    for (INT k = 1; k <= 3; ++k) {
      Scale(cx, &cx.CoverageRate[c][k][1], k101, cx.RateMultiplierB);
      Scale(cx, &cx.CoverageRate[c][k][1], k101, cx.RateMultiplierC);
    }
  // The test is the coverage's flag alone, not Switching, so a coverage issued at or above the
  // switch age also gets these class 3 rates, read from its issue age on.
  if (cx.RatesSwitchAtAdultAge[c])
    for (INT k = 1; k <= 3; ++k) {
      Read(cx, kCostRates, "LEVEL_COI_SINGLE", k86, &cx.AdultRate[c][k][1], A, sex, 3, k);
      Scale(cx, &cx.AdultRate[c][k][1], k86, cx.RateMultiplierA);
    }
  // The level rates are loaded for every rate kind, not only for kind 1. The joined row is as long
  // as an unswitched one: with A = 10 and S = 18 it is 8 + 68 = 76 positions, which is 86 - 10.
  for (INT k = 1; k <= 3; ++k) {
    double* level = cx.LevelRate[c][k];
    if (switching) {
      Read(cx, kCostRates, "LEVEL_COI_SINGLE", S - A, &level[1], A, sex, cls, k);
      Read(cx, kCostRates, "LEVEL_COI_SINGLE", Clip(k86 + A - S), &level[S - A + 1], S, sex, 3, k);
    } else {
      Read(cx, kCostRates, "LEVEL_COI_SINGLE", k86, &level[1], A, sex, cls, k);
    }
    Scale(cx, &level[1], k86, cx.RateMultiplierA);
  }
  // The rate belongs to the last age inside the term: issue age 45 with 20 years reads age 64.
  // Coverages without a term, or with one ending after age 85, have nothing read here.
  if (T > 0 && A + T <= 85)
    for (INT k = 1; k <= 3; ++k) {
      cx.TermEndRate[c][k] = ReadOne(cx, kCostRates, "LEVEL_COI_SINGLE", A + T - 1, sex, cls, k);
      Scale(cx, &cx.TermEndRate[c][k], 1, cx.RateMultiplierA);
      if (cx.RatesSwitchAtAdultAge[c]) {
        cx.TermEndAdultRate[c][k] = ReadOne(cx, kCostRates, "LEVEL_COI_SINGLE", A + T - 1, sex, 3, k);
        Scale(cx, &cx.TermEndAdultRate[c][k], 1, cx.RateMultiplierA);
      }
    }
  for (INT k = 1; k <= 3; ++k) {
    double* yrt = cx.YrtRate[c][k];
    double* factor = cx.YrtFactorRate[c][k];
    // k101 can be 0 for high ages, which makes yrtCount -1; that is why it is clipped at each use.
    INT yrtCount = k101 - 1, factorCount = k101;
    if (switching) {
      // Runs from the switch age to maturity, but no further than the end of the row. The two
      // counts are then set to the whole joined length, so that scaling reaches both parts.
      const INT after = Clip(std::min(M - S, kRatePositions - 1 - (S - A)));
      Read(cx, kCostRates, "YRT_COI_SINGLE", S - A, &yrt[1], A, sex, cls, k);
      Read(cx, kCostRates, "YRT_COI_SINGLE", after, &yrt[S - A + 1], S, sex, 3, k);
      cx.YrtSwitchRate[c][k] = ReadOne(cx, kCostRates, "YRT_COI_SINGLE", S, sex, cls, k);
      Scale(cx, &cx.YrtSwitchRate[c][k], 1, cx.RateMultiplierB);
      Read(cx, kCostRates, "YRT_COI_SINGLE_FACTOR", S - A, &factor[1], A, sex, cls, k);
      Read(cx, kCostRates, "YRT_COI_SINGLE_FACTOR", after, &factor[S - A + 1], S, sex, 3, k);
      yrtCount = factorCount = S - A + after;
    } else {
      Read(cx, kCostRates, "YRT_COI_SINGLE", Clip(yrtCount), &yrt[1], A, sex, cls, k);
      Read(cx, kCostRates, "YRT_COI_SINGLE_FACTOR", factorCount, &factor[1], A, sex, cls, k);
    }
    if (cx.RateMultiplierB != 1.0) {
      Scale(cx, &yrt[1], Clip(yrtCount), cx.RateMultiplierB);
      Scale(cx, &factor[1], Clip(factorCount), cx.RateMultiplierA);
    }
  }
  // Exempt-test premiums: risk key 2 for classes 1 to 3, 1 for classes 4 and 5; other classes have none.
  if (cls < 1 || cls > 5) return;
  const INT risk = cls <= 3 ? 2 : 1;
  const INT etpCount = Clip(105 - A + 2);
  if (switching) {
    // The order matters: the whole row is filled with risk key 2 first, then its first S - A + 1
    // positions are overwritten with the coverage's own risk key. With A = 10 and S = 18,
    // positions 1 to 9 end up with the own key and position 10 onward with key 2.
    Read(cx, kEtpRates, "ETP_SINGLE_BASE", etpCount, &cx.EtpRate[c][1], A, sex, 2);
    Read(cx, kEtpRates, "ETP_SINGLE_BASE", Clip(S - A + 1), &cx.EtpRate[c][1], A, sex, risk);
    double row[kRatePositions] = {};
    Read(cx, kEtpRates, "ETP_SINGLE_BASE", Clip(S - A + 2), row, A, sex, risk);
    // The scratch row is filled from index 0, unlike EtpRate, so index S - A here is the same
    // premium as position S - A + 1 there.
    cx.EtpAtSwitch[c] = row[std::clamp(S - A, 0, kRatePositions - 1)];
  } else {
    Read(cx, kEtpRates, "ETP_SINGLE_BASE", etpCount, &cx.EtpRate[c][1], A, sex, risk);
  }
}

// ---- step 5: waivers

void WaiverRates(UlContext& cx) {
  static const char* const kEnhanced[4] = {"WPE_10", "WPE_20", "WPE_50", "WPE_60"};
  for (INT n = 1; n <= cx.WaiverCount; ++n) {
    WaiverRider* r = cx.WaiverRiders[n];
    if (!r) continue;
    if (r->subKind <= 1) {
      Read(cx, kMiscRates, "WP_BASE", r->years, &r->rates[1], r->age, r->sexKey, r->smokerKey);
    } else if (r->subKind <= 5) {
      // Sub-kinds 2 to 5 map to the four names in order, 2 to WPE_10 and 5 to WPE_60, and have one
      // rate, kept in position 1.
      r->rates[1] = ReadOne(cx, kMiscRates, kEnhanced[r->subKind - 2], r->age, r->sexKey, r->smokerKey);
    } else {
      double row[kYears + 1];
      for (INT i = 1; i <= r->years; ++i) {
        // Each policy year reads its own row, keyed by the first insured's age in that year, and
        // uses only the last value read. With r->age 40, year 3 reads 43 values and takes row[42].
        // That element is zeroed beforehand because the buffer is not initialised and the read may
        // be skipped.
        const INT count = std::min(r->age + i, kYears);
        row[count - 1] = 0.0;
        Read(cx, kMiscRates, "WP_DD", count, row, cx.InsuredAge[1] + i - 1, r->sexKey, r->smokerKey);
        r->rates[i] = row[count - 1];
      }
    }
  }
}

// ---- step 6: joint coverage 1

void JointRates(UlContext& cx) {
  const INT A = cx.CoverageIssueAge[1], M = cx.MaturityAge, T = cx.CoverageTermYears[1];
  const INT k86 = Clip(86 - A), k101 = Clip(101 - A);
  for (INT k = 1; k <= 3; ++k) {
    Read(cx, kCostRates, "YRT_COI_SINGLE_FACTOR", k101, &cx.YrtFactorRate[1][k][1], A, cx.SexKey[1], cx.ClassKey[1],
         k);
    Scale(cx, &cx.YrtFactorRate[1][k][1], k101, cx.RateMultiplierA);
  }
  ReadNcpi(cx, cx.CoverageTaxRecord[1], A, 1, 0, 0, 2, 2, cx.NcpiFactors[1], cx.NcpiByAge[1]);
  if (cx.JointLastToDie) {
    if (cx.AgeLimitedBenefit65) cx.AgeLimitedRate65 = ReadOne(cx, kCostRates, "COI_SIB_65", A);
    if (cx.AgeLimitedBenefit70) cx.AgeLimitedRate70 = ReadOne(cx, kCostRates, "COI_SIB_70", A);
  }
  for (INT k = 1; k <= 3; ++k) {
    double* rate = cx.CoverageRate[1][k];
    if (cx.CoverageRateKind[1] == 1) {
      Read(cx, kCostRates, "LEVEL_COI_SINGLE", k86, &rate[1], A, 2, 3, k);
      Scale(cx, &rate[1], k86, cx.RateMultiplierA);
    } else {
      const YrtTable t = YrtTableOf(cx.CoverageRateKind[1], A);
      Read(cx, kCostRates, t.name, Clip(t.count), &rate[1], A, 2, 3, k);
      Scale(cx, &rate[1], k101, cx.RateMultiplierB);
      Scale(cx, &rate[1], k101, cx.RateMultiplierC);
    }
  }
  for (INT k = 1; k <= 3; ++k) {
    Read(cx, kCostRates, "LEVEL_COI_SINGLE", k86, &cx.LevelRate[1][k][1], A, 2, 3, k);
    Scale(cx, &cx.LevelRate[1][k][1], k86, cx.RateMultiplierA);
  }
  if (T > 0 && A + T <= 85)
    for (INT k = 1; k <= 3; ++k) {
      cx.TermEndRate[1][k] = ReadOne(cx, kCostRates, "LEVEL_COI_SINGLE", A + T - 1, 2, 3, k);
      Scale(cx, &cx.TermEndRate[1][k], 1, cx.RateMultiplierA);
    }
  for (INT k = 1; k <= 3; ++k) {
    Read(cx, kCostRates, "YRT_COI_SINGLE", Clip(k101 - 1), &cx.YrtRate[1][k][1], A, 2, 3, k);
    Scale(cx, &cx.YrtRate[1][k][1], Clip(k101 - 1), cx.RateMultiplierB);
  }
  // The premiums are always looked up at the youngest rated age, while the number of years counts
  // from that age only for last-to-die and from the issue age otherwise. The group key numbers
  // issue ages from 18, so age 45 is key 28; ExemptGrids uses the same key as j.
  const INT from = cx.JointLastToDie ? cx.YoungestRatedJointAge : A;
  Read(cx, kEtpJointRates, "ETP_JOINT_BASE", Clip(M - from + 2), &cx.JointEtpRate[1], cx.YoungestRatedJointAge, 1, 1,
       A - 17);
}

// ---- step 7: riders and benefits

void TermRates(UlContext& cx, TermRider& r) {
  const bool twenty = r.subKind == 1;
  const INT n = r.years;
  // The amount band is a key of the cost and MTAR tables only; commissions and exempt-test
  // premiums do not vary with it.
  const INT band = AmountBand(r.amount);
  Read(cx, kCombinedRates, twenty ? "T20_COMM" : "T10_COMM", n, &r.commissionRates[1], 1);
  Read(cx, kCostRates, twenty ? "COI_20YRT" : "COI_10YRT", n, &r.costRates[1], r.issueAge, r.sexKey, r.riderClass, 1,
       band);
  Read(cx, kEtpRates, twenty ? "ETP_20YRT" : "ETP_10YRT", r.years, &r.etpRates[1], r.issueAge, r.sexKey, r.riderClass);
  // The copy must follow the exempt-test read. ReadTermAndCprEtp later overwrites etpRates from a
  // given year on, and savedEtp still holds the premiums by issue age.
  std::copy(r.etpRates, r.etpRates + kYears, r.savedEtp);
  Read(cx, kMtarRates, twenty ? "MTAR_20YRT" : "MTAR_10YRT", r.years, &r.mtarRates[1], r.issueAge, r.sexKey,
       r.riderClass, 1, band);
  ReadNcpi(cx, r.taxRecord, r.issueAge, 2, 1, 0, r.sexKey, r.smokerKey, r.ncpiFactors, r.ncpiByAge);
}

void ChildRiderRates(UlContext& cx, CprCepRider& r) {
  const bool cep = r.subKind == 2;
  r.commissionRate = ReadOne(cx, kCombinedRates, "CPR_COMM", 0);
  r.costRate = ReadOne(cx, kCostRates, cep ? "COI_CEP" : "COI_CPR", 0);
  Read(cx, kEtpRates, cep ? "ETP_CEP" : "ETP_CPR", r.years, &r.etpRates[1], r.issueAge, r.sexKey);
  Read(cx, kMtarRates, cep ? "MTAR_CEP" : "MTAR_CPR", Clip(r.years + 1), &r.mtarRates[1], r.issueAge, r.sexKey);
  ReadNcpi(cx, r.taxRecord, r.issueAge, 2, 1, 0, r.sexKey, r.smokerKey, r.ncpiFactors, r.ncpiByAge);
}

struct CiTables {
  const char* cost;
  const char* commission;
  const char* premiumReturn;  // null: none
  bool child;
  bool term65;
};

// The tables of a critical-illness benefit by its option bits; the cost table is null when no branch fits.
CiTables CiTablesOf(INT options) {
  struct Term {
    INT bit;
    const char *costA, *commissionA, *cost, *commission, *premiumReturn;
  };
  // Bit 2 (the second cover to 75) has no A version of its own: both forms read its one table.
  static const Term kTerms[] = {
      {0x01, "COI_CI_TERM10_A", "CI_TERM10_COMM_A", "COI_CI_TERM10", "CI_TERM10_COMM", "ROP_DEATH_CI10"},
      {0x40, "COI_CI_TERM65_A", "CI_TERM65_COMM_A", "COI_CI_TERM65", "CI_TERM65_COMM", "ROP_DEATH_CI65"},
      {0x02, "COI_CI_TERM75A_A", "CI_TERM75A_COMM_A", "COI_CI_TERM75A", "CI_TERM75A_COMM", "ROP_DEATH_CI75"},
      {0x04, "COI_CI_TERM75B", "CI_TERM75B_COMM", "COI_CI_TERM75B", "CI_TERM75B_COMM", "ROP_DEATH_CI75"},
      {0x08, "COI_CI_TERM100_A", "CI_TERM100_COMM_A", "COI_CI_TERM100", "CI_TERM100_COMM", "ROP_DEATH_CI100"},
  };
  // The first cover bit found in table order decides, and bit 0x200 goes before 0x800. Options
  // 0x241 have covers 0x01 and 0x40 and give the ten-year A tables with term65 false. A cover bit
  // with neither form bit ends the search, and the child bits are tried next.
  for (const Term& t : kTerms) {
    if (!(options & t.bit)) continue;
    if (options & 0x200) return {t.costA, t.commissionA, t.premiumReturn, false, t.bit == 0x40};
    if (options & 0x800) return {t.cost, t.commission, t.premiumReturn, false, t.bit == 0x40};
    break;
  }
  if (options & 0x10) return {"COI_CI_CHILDSINGLE", "CI_CHILDSINGLE_COMM", "ROP_DEATH_CHILD", true, false};
  if (options & 0x20) return {"COI_CI_CHILDMULTIPLE", "CI_CHILDMULTIPLE_COMM", nullptr, true, false};
  return {nullptr, nullptr, nullptr, false, false};
}

void CriticalIllnessRates(UlContext& cx, CriticalIllnessBenefit& r) {
  const CiTables t = CiTablesOf(r.options);
  // Set before the early return, so a benefit that matches no table still has the factor 100.
  r.factor = 100;
  if (!t.cost) return;
  const INT sex = t.child ? 1 : r.sexKey, smoker = t.child ? 1 : r.smokerKey;
  // The lower limit belongs to the upper band: an amount of exactly 100000 is band 2. Child
  // benefits have band 1 whatever the amount.
  const INT band = t.child || r.amount < 100000 ? 1 : 2;
  Read(cx, kCostRates, t.cost, r.years, &r.costRates[1], r.issueAge, sex, smoker, 1, band);
  Read(cx, kCombinedRates, t.commission, r.years, &r.commissionRates[1], 1);
  const bool pair = (r.options & 0x100) != 0;
  if (t.term65 && pair) {
    r.factor = ReadOne(cx, kMiscRates, "CI_65_JOINT_FACTOR", cx.CiPair.leadingAge);
    cx.JointCiFactor = r.factor;
  }
  // Needs the option bit and a table; the multiple-child benefit has none. For a joint pair the
  // age, sex and smoker keys come from the leading life, not from this benefit.
  if ((r.options & 0x400) && t.premiumReturn) {
    const CriticalIllnessPair& p = cx.CiPair;
    Read(cx, kCostRates, t.premiumReturn, r.years, &r.ropRates[1], pair ? p.leadingAge : r.issueAge,
         pair ? p.leadingSexKey : sex, pair ? p.leadingSmokerKey : smoker);
  }
}

void RiderRates(UlContext& cx) {
  for (INT n = 1; n <= cx.TermCount; ++n)
    if (cx.TermRiders[n]) TermRates(cx, *cx.TermRiders[n]);
  for (INT n = 1; n <= cx.CprCepCount; ++n)
    if (cx.CprCepRiders[n]) ChildRiderRates(cx, *cx.CprCepRiders[n]);
  for (INT n = 1; n <= cx.AdbCount; ++n)
    if (AdbBenefit* r = cx.AdbBenefits[n]) r->rate = ReadOne(cx, kCostRates, "COI_ADB", r->issueAge);
  for (INT n = 1; n <= cx.GibCount; ++n)
    if (GibBenefit* r = cx.GibBenefits[n]) r->rate = ReadOne(cx, kCostRates, "COI_GIB", r->issueAge, 1, r->smokerKey);
  for (INT n = 1; n <= cx.CriticalIllnessCount; ++n)
    if (cx.CriticalIllnessBenefits[n]) CriticalIllnessRates(cx, *cx.CriticalIllnessBenefits[n]);
}

// ---- step 8: the exempt-test grids

// The grids do not depend on the proposal: with a reader whose reads are kept they are read again only when
// their file was opened again.
void ExemptGrids(UlContext& cx) {
  if (!cx.RateFiles || !cx.RateFiles->Keeps()) cx.ExemptGridsRead = 0;
  // The joint grid is skipped for single-life calculations without setting its bit, so the first
  // joint calculation on the same engine still reads it. It takes 88 ages x 84 keys = 7392 reads.
  if (!cx.SingleLife && !(cx.ExemptGridsRead & 2)) {
    for (INT a = 18; a <= 105; ++a)
      for (INT j = 1; j <= 84; ++j)
        Read(cx, kEtpJointRates, "ETP_JOINT_BASE", 121 - a, &cx.EtpJointGrid[a - 18][j][1], a, 1, 1, j);
    cx.ExemptGridsRead |= 2;
  }
  if (cx.ExemptGridsRead & 1) return;
  // Pairs of sex key and risk key. Both are 1-based, hence the - 1 in the grid's indexes.
  static const INT kCells[4][2] = {{2, 1}, {1, 1}, {2, 2}, {1, 2}};
  for (INT a = 1; a <= 105; ++a)
    for (const auto& cell : kCells)
      Read(cx, kEtpRates, "ETP_SINGLE_BASE", 121 - a, &cx.EtpSingleGrid[cell[0] - 1][cell[1] - 1][a][1], a, cell[0],
           cell[1]);
  cx.ExemptGridsRead |= 1;
}

}  // namespace

// Each limit belongs to the band above it: 249999.99 is band 1 and 250000 is band 2.
INT AmountBand(double amount) {
  if (amount < 250000) return 1;
  if (amount < 500000) return 2;
  if (amount < 1000000) return 3;
  return 4;
}

void OpenRateFiles(UlContext& cx) {
  if (cx.RateFiles) return;
  // If the allocation fails the pointer stays null, RateFileOf then answers null for every file
  // and all reads are skipped.
  cx.RateFiles = new (std::nothrow) pln::EngineRateFiles(*cx.Rates, cx.RatesFolder, kRateFileNames, kRateFileCount);
}

void CloseRateFiles(UlContext& cx) {
  static const int kOrder[] = {kCombinedRates, kCostRates, kEtpRates, kEtpJointRates, kMtarRates, kMiscRates};
  if (cx.RateFiles) cx.RateFiles->Close(kOrder);
  delete cx.RateFiles;
  // Clearing the pointer lets OpenRateFiles create a new reader and makes a second close harmless.
  cx.RateFiles = nullptr;
}

void RefreshRateFiles(UlContext& cx) {
  if (!cx.RateFiles) return;
  const unsigned opened = cx.RateFiles->Refresh();
  // The mask has one bit per RateFileIndex, while the grid flags use bit 0 for single and bit 1
  // for joint, so the two must be translated. ExemptGrids reads a grid again once its flag is
  // cleared.
  if (opened & (1u << kEtpRates)) cx.ExemptGridsRead &= ~1;
  if (opened & (1u << kEtpJointRates)) cx.ExemptGridsRead &= ~2;
}

INT ReadRateCell(UlContext& cx, RateFileIndex file, LPCSTR table, INT age, INT sex, INT risk, INT group1,
                 INT group2, INT group3, INT count, double* out) {
  return cx.RateFiles ? cx.RateFiles->Read(file, table, age, sex, risk, group1, group2, group3, count, out)
                      : RATEIO_ERR_OPEN;
}

void LoadCoverageRates(UlContext& cx) {
  // The rows the per-coverage rates go to: coverage 1 (single or joint) to the coverage count.
  cx.RateRowsWritten = std::max(cx.RateRowsWritten, std::clamp(cx.CoverageCount, 1, kCoverageRows - 1));
  ReadCommissions(cx);
  // The caps must be in place before CoverageRates and JointRates, which scale with these
  // multipliers; the commissions read above do not use them.
  cx.RateMultiplierA = std::min(cx.RateMultiplierA, 1000.0);
  cx.RateMultiplierB = std::min(cx.RateMultiplierB, 1000.0);
  ReadPolicyRates(cx);
  // Coverage 1 is rated here only for a single life; for joint lives JointRates fills its rows
  // below.
  if (cx.SingleLife) CoverageRates(cx, 1);
  for (INT c = 2; c <= cx.CoverageCount; ++c) CoverageRates(cx, c);
  if (cx.WaiverCount) WaiverRates(cx);
  if (cx.JointLastToDie || cx.JointOther) JointRates(cx);
  RiderRates(cx);
  ExemptGrids(cx);
}

// Replaces the exempt-test premiums from the given policy year on with those of the age reached. A
// term rider issued at 40 and re-read at year 5 takes the table at age 45 into positions 5 to
// years - 1, while positions 1 to 4 stay. The age is capped at 75 for term riders and 17 for child
// riders. A rider in its last year has a count of 0, so nothing is read.
void ReadTermAndCprEtp(double year, UlContext& cx) {
  const INT from = static_cast<INT>(year);
  if (from < 1 || from >= kRatePositions) return;
  for (INT n = 1; n <= cx.TermCount; ++n) {
    TermRider* r = cx.TermRiders[n];
    if (!r || r->years < from) continue;
    Read(cx, kEtpRates, r->subKind == 1 ? "ETP_20YRT" : "ETP_10YRT", r->years - from, &r->etpRates[from],
         static_cast<INT>(std::min(r->issueAge + year, 75.0)), r->sexKey, r->riderClass);
  }
  for (INT n = 1; n <= cx.CprCepCount; ++n) {
    CprCepRider* r = cx.CprCepRiders[n];
    if (!r || r->years < from) continue;
    Read(cx, kEtpRates, r->subKind == 2 ? "ETP_CEP" : "ETP_CPR", r->years - from, &r->etpRates[from],
         static_cast<INT>(std::min(r->issueAge + year, 17.0)), r->sexKey);
  }
}

}  // namespace NUL
