// The rates of a calculation: the trial rate load (every trial) and the calculation rate set-up (once per
// calculation), through the engine's rate files (opened once per engine, their reads kept); a destination
// array's year 0 is left alone, so a read of c values fills years 1 to c.
#include <algorithm>
#include <cstring>

#include "Engine.h"
#include "RateReader.h"

namespace NLC {

namespace {

// The engine's rate files by their names in the loading steps.
struct Files {
  static constexpr RateFile cost = kCostFile, comb = kCombinedFile, misc = kMiscFile, etp = kEtpFile,
                            mtat = kMtatFile, mta = kMtaFile;
};

// count values of one cell into years 1 to count; keys not named are 1.
void Read(EngineState& s, RateFile file, const char* table, int age, int sex, int risk, int key1, int key2,
          int count, double* years) {
  // Callers pass counts such as 65 less an age, which can be zero or negative; the destination
  // then keeps what it held.
  if (count <= 0) return;
  // Writing starts at years + 1, so kYears - 1 values are the most that fit in a year array.
  count = std::min(count, kYears - 1);
  ReadRateCell(s, file, table, age, sex, risk, key1, key2, count, years + 1);
}
// The number after risk is the count in this form but key1 in the longer one; the number of
// arguments decides which is called.
void Read(EngineState& s, RateFile file, const char* table, int age, int sex, int risk, int count, double* years) {
  Read(s, file, table, age, sex, risk, 1, 1, count, years);
}
double ReadOne(EngineState& s, RateFile file, const char* table, int age, int sex = 1, int risk = 1) {
  // Two elements, because Read writes from index 1; the zero start is the answer when nothing is
  // written.
  double v[2] = {0, 0};
  Read(s, file, table, age, sex, risk, 1, v);
  return v[1];
}

// Carries the year 1 value over years from to to, both included. Year 1 must be loaded first, and
// nothing happens when to is below from.
void LevelFill(double* a, int from, int to) {
  for (int y = std::max(from, 1); y <= std::min(to, kYears - 1); ++y) a[y] = a[1];
}
void DecadeFill(double* a, int to) {
  // Years 1 to 10 take year 1, years 11 to 20 take year 11: for y = 20 the source is 1 + 10 * (19
  // / 10) = 11. The source years map to themselves, so filling in place is sound, but they must
  // have been read beforehand.
  for (int y = 1; y <= std::min(to, kYears - 1); ++y) a[y] = a[1 + 10 * ((y - 1) / 10)];
}
void Clear(double* a) { std::fill(a, a + kYears, 0.0); }

// The series counts from 0 and the years from 1, so values[0] becomes year 1. Unlike Read, this
// clears the whole array first: years past the end of the series become 0, year 0 included.
void CopySeries(const NLF::Series& series, double* a) {
  Clear(a);
  const int k = std::min(series.count, kYears - 1);
  for (int i = 0; i < k; ++i) a[i + 1] = series.values[i];
}

// The return-of-premium choice of a family: the table and the option.
struct RopChoice {
  char table[48];
  int option;
};
// Flags 1024 + 16384 with family CI75 give ROP_DEATH_SURRENDER_CI75 and option 3; 1024 alone gives
// ROP_DEATH_CI75 and option 1. Option 2 with the surrender table is also the answer when neither
// bit is set, so a caller that must tell that case apart tests the bits itself. The option serves
// as key1 of the commission reads.
RopChoice RopFor(const char* family, const char* surrender, int flags) {
  RopChoice c{};
  const bool death = flags & 1024, surr = flags & 16384;
  if (death && surr) std::snprintf(c.table, sizeof c.table, "ROP_DEATH_SURRENDER_%s", family), c.option = 3;
  else if (death) std::snprintf(c.table, sizeof c.table, "ROP_DEATH_%s", family), c.option = 1;
  else std::snprintf(c.table, sizeof c.table, "%s", surrender), c.option = 2;
  return c;
}

// The family is the ending of the ROP_DEATH names, while surrender and factor are complete table
// names. The pointers refer to string literals, so nothing has to be freed.
struct CIFamily {
  const char *family, *surrender, *factor;
};
CIFamily FamilyOf(int code) {
  switch (code) {
    case 11: return {"CI10", "ROP_SURRENDER_TERM10", "ROP_SURRENDER_FACTOR_TERM10"};
    case 12: return {"CI75", "ROP_SURRENDER_TERM75A", "ROP_SURRENDER_FACTOR_TERM75A"};
    case 14: return {"CI100", "ROP_SURRENDER_TERM100", "ROP_SURRENDER_FACTOR_TERM100"};
    case 17: return {"CI65", "ROP_SURRENDER_TERM65", "ROP_SURRENDER_FACTOR_TERM65"};
    default: return {"CICHILD", "ROP_SURRENDER_CICHILD", "ROP_SURRENDER_FACTOR_TERMCICHILD"};
  }
}

// The row of the starting age gives years 1 to 16. Each later year 16 + i takes the 16th value of
// the row for age + i. From age 40, year 17 comes from the row of age 41, and the last one, year
// 66, from the row of age 90; later years are left as they were.
void NcpiRead(EngineState& s, RateFile cost, int age, int sex, int smoker, double* ncpi) {
  Read(s, cost, "XNCPI2", age, sex, smoker, 16, ncpi);
  double row[17];
  for (int i = 1; age + i <= 90 && 16 + i < kYears; ++i) {
    // Reset before each read, so that a read that writes nothing gives 0 and not the value of the
    // age before.
    row[16] = 0;
    Read(s, cost, "XNCPI2", age + i, sex, smoker, 16, row);
    ncpi[16 + i] = row[16];
  }
}
// The other way to supply these factors: they go to s.lawc and not into an array of the record.
// Sex 2 is passed as 1 and smoker 1 as 1, other values as 0.
void NcpiCall(EngineState& s, int coverage, int age, int sex, int smoker) {
  ZT_LAWC_SetNCPIFactors(s.lawc, coverage, age, sex == 2 ? 1 : 0, smoker == 1 ? 1 : 0, 0, 3);
}

// Runs in every trial through LoadTrialRates. r.rop is cleared before the product is tested, so a
// plan without critical illness carries zeros; the other arrays here are not cleared.
void LoadReturnOfPremiumRates(EngineState& s, RateFile cost) {
  RateBlock& r = *s.rateBlock;
  Clear(r.rop);
  const RateFile comb = kCombinedFile;
  const int code = s.productCode;
  const int n = s.yearCount;
  if (CriticalIllness(code)) {
    const CIFamily fam = FamilyOf(code);
    const RopChoice rop = RopFor(fam.family, fam.surrender, s.returnFlags);
    const char* comm = code == 11 ? "CI_TERM10_COMM_A" : code == 14 ? "CI_TERM100_COMM_A"
                     : code == 17 ? "CI_TERM65_COMM_A" : "CI_TERM75A_COMM_A";
    // Code 11 needs the full run because DecadeFill takes years 11, 21 and so on from it. With a
    // count of 1, LevelFill supplies the later years.
    const int count = (code == 11 || code == 17) ? n - 1 : 1;
    double* ropCommission = r.ropCommission;
    if (!(code == 17 && s.joint)) {
      Read(s, comb, comm, 1, 1, 1, rop.option, 1, n - 1, ropCommission);
      Read(s, cost, rop.table, s.ratedAge, s.sex, s.smoker, count, r.rop);
      Read(s, cost, fam.factor, s.ratedAge, 1, 1, n, r.ropSurrender);
      if (code == 11) DecadeFill(r.rop, n - 1);
      else LevelFill(r.rop, 1, n - 1);
    } else {
      const JointLife& a = s.jointLives[0];
      const JointLife& b = s.jointLives[1];
      const JointLife* life = &a;
      // One life stands for both: the older one. At equal ages it is the life of sex 2, and if the
      // sexes are equal too, life a when its smoker code is 1, otherwise life b.
      if (a.age != b.age) life = a.age > b.age ? &a : &b;
      else if (a.sex == b.sex) life = a.smoker == 1 ? &a : &b;
      else life = a.sex == 2 ? &a : &b;
      // Years up to age 65: a life aged 50 gives 15. From 65 on, c is zero or less and the reads
      // below change nothing.
      const int c = 65 - life->age;
      Read(s, comb, comm, 1, 1, 1, rop.option, 1, c, ropCommission);
      Read(s, cost, rop.table, life->age, life->sex, life->smoker, c, r.rop);
      Read(s, cost, fam.factor, life->age, 1, 1, c, r.ropSurrender);
      Read(s, cost, rop.table, life->age, life->sex, life->smoker, c, r.rop2);
      Read(s, cost, fam.factor, life->age, 1, 1, c, r.ropSurrender2);
      LevelFill(r.rop, 1, n - 1);
      LevelFill(r.rop2, 1, n - 1);
    }
  }
}

}  // namespace

// Lower limits belong to the higher band: 24,999.99 is band 1, 25,000 band 2 and 1,000,000 band 6.
// The other band functions treat their limits in the same way.
int BandCode5(double f) {
  return f < 25000 ? 1 : f < 100000 ? 2 : f < 250000 ? 3 : f < 500000 ? 4 : f < 1000000 ? 5 : 6;
}
int BandCode67(double f) { return f < 100000 ? 1 : f < 250000 ? 2 : f < 500000 ? 3 : 4; }
int BandWholeLife(double f) { return f < 25000 ? 1 : f < 100000 ? 2 : f < 250000 ? 3 : f < 500000 ? 4 : 5; }
int BandTerm(double f) { return f < 250000 ? 1 : f < 500000 ? 2 : f < 1000000 ? 3 : 4; }
int BandCI(double f) { return f < 100000 ? 1 : 2; }
int WholeLifeCoverage(int code) {
  // Indexed by code less 18, so code 18 gives 7, code 21 gives 0 and code 25 gives 4. The
  // WholeLife test must come first, as it keeps other codes from indexing outside the table.
  static const int kCoverage[8] = {7, 6, 5, 0, 1, 2, 3, 4};
  return WholeLife(code) ? kCoverage[code - 18] : -1;
}

// Loads the base plan's rates that depend on the face amount, since a trial with another face can
// fall in another band. The order is: clear, choose table and keys, read, spread the value over
// the years, then apply the special-terms factor.
void LoadTrialRates(EngineState& s) {
  RateBlock& r = *s.rateBlock;
  const Files f{};
  LoadReturnOfPremiumRates(s, f.cost);
  Clear(r.basePremium);
  Clear(r.secondPremium);
  const int code = s.productCode, n = s.yearCount;
  // The base premium is filled up to year P - 1, so P is one past the last year that the level
  // fill and the premium factor reach.
  const int P = s.payYears > 0 ? s.payYears : s.premiumYears;
  const double face = s.rawFirstFace;
  const char* T = nullptr;
  // The defaults are band 1, risk by smoker code and a single value, which the level fill further
  // down spreads. Codes 8 and 9 are rated by class code instead and read a value per year.
  int B = 1, R = s.smoker, C = 1;
  const bool opt1 = s.ciOption == 1;
  switch (code) {
    case 5: T = "KRV99_PRE", B = BandCode5(face); break;
    case 6: T = "KRV20_PRE", B = BandCode67(face); break;
    case 7: T = "KRV65_PRE", B = BandCode67(face); break;
    case 8: T = "TRM20_PRE", B = BandTerm(face), R = s.classCode, C = P - 1; break;
    case 9: T = "TRM10_PRE", B = BandTerm(face), R = s.classCode, C = P - 1; break;
    case 10: T = "TRM65_PRE"; break;
    case 11: T = opt1 ? "CI_TERM10_PRE" : "CI_TERM10_PRE_A", B = BandCI(face), C = P - 1; break;
    case 12: T = opt1 ? "CI_TERM75A_PRE" : "CI_TERM75A_PRE_A", B = BandCI(face); break;
    case 14: T = opt1 ? "CI_TERM100_PRE" : "CI_TERM100_PRE_A", B = BandCI(face); break;
    case 15: T = "CI_SINGLE_CHILD", C = n; break;
    case 17: T = opt1 ? "CI_TERM65_PRE" : "CI_TERM65_PRE_A", B = BandCI(face), C = P - 1; break;
    default: break;
  }
  if (code == 5) {
    // The commission row of code 5 follows the face, so it is read again in each trial: age 60
    // with 999,999 uses key 1, with 1,000,000 key 2. The override must follow the read, which
    // would otherwise replace year 1.
    const int key1 = (s.ratedAge > 65 || face >= 1000000) ? 2 : 1;
    Read(s, f.comb, "KRV_COMM", 1, 1, 1, key1, 1, P - 1, s.commissionBlock->baseCommission);
    if (s.specialTerms && s.commissionOverride) s.commissionBlock->baseCommission[1] = s.commissionRate;
  }
  // The number of years in the second life's premium; the special-terms step at the end needs it,
  // so it is declared outside the joint branch.
  int C2 = 1;
  const bool jointTerm = s.joint && (code == 8 || code == 9 || code == 17);
  if (jointTerm) {
    const JointLife& a = s.jointLives[0];
    const JointLife& b = s.jointLives[1];
    const int older = std::max(a.age, b.age);
    int C1;
    if (code == 17) C1 = 65 - older, C2 = 65 - b.age;
    else C1 = 85 - a.age, C2 = 85 - b.age;
    // Life a goes to the base premium and life b to the second premium, each at its own age and
    // sex. For codes 8 and 9 the rates run to age 85, so a life aged 45 reads 40 years. The joint
    // factor is a single value looked up at the older age.
    Read(s, f.cost, T, a.age, a.sex, code == 17 ? a.smoker : a.classCode, 1, B, C1, r.basePremium);
    Read(s, f.cost, T, b.age, b.sex, code == 17 ? b.smoker : b.classCode, 1, B, C2, r.secondPremium);
    r.jointFactor = ReadOne(s, f.misc, code == 8 ? "T20_JOINT_FACTOR" : code == 9 ? "T10_JOINT_FACTOR" : "CI_JOINT_FACTOR",
                            older);
    // Code 17 has a level premium, so year 1 is carried forward; codes 8 and 9 keep the yearly
    // rates just read.
    if (code == 17) {
      LevelFill(r.basePremium, 2, C1);
      LevelFill(r.secondPremium, 2, C2);
    }
  } else if (WholeLife(code)) {
    if (code == 18 && face < 25000) s.policyFee = 2 * HelpReal(s, 1045);
    NLF::CLFData* data = s.productData;
    // Without product data the base premium stays at the zeros set above.
    if (data) {
      // The product data counts bands from 0 and BandWholeLife from 1: a face of 100,000 is band 3
      // and is passed as 2.
      const int cov = WholeLifeCoverage(code), band = BandWholeLife(face) - 1;
      // A joint policy is looked up as one life: the joint age with fixed sex and profile codes.
      const int sex = s.joint ? 1 : data->GetSex(s.sex);
      const int profile = s.joint ? 2 : data->GetProfile(s.classCode);
      const int age = s.joint ? s.jointAge : s.ratedAge;
      // These values depend on the band, hence the load in each trial. SetUpRates writes zeros
      // over the cash and reduced paid-up values of these plans, so it has to run before this
      // load, not after it.
      CopySeries(data->GetWLCsv(cov, sex, profile, band, age), r.cashValue);
      CopySeries(data->GetWLRpu(cov, sex, profile, band, age), r.reducedPaidUp);
      CopySeries(data->GetWLPremiums(cov, sex, profile, band, age), r.basePremium);
      CopySeries(data->GetWLMtar(cov, sex, profile, band, age), r.mtar);
    }
  } else if (T) {
    Read(s, f.cost, T, s.ratedAge, s.sex, R, 1, B, C, r.basePremium);
    // The read stops at year P - 1. A decade that starts later takes the zero left by Clear, while
    // one that started earlier keeps its rate to its end.
    if (code == 11) DecadeFill(r.basePremium, n - 1);
  }
  if (code == 8 || code == 9) {
    if (!s.joint) {
      Read(s, f.mtat, code == 8 ? "TRM20_MTA" : "TRM10_MTA", s.ratedAge, s.sex, s.classCode, 1, BandTerm(face), P - 1,
           r.mtar);
    } else {
      // The joint tables are read by the older age with sex and risk 1, up to age 85: ages 50 and
      // 45 give 35 years.
      const int older = std::max(s.jointLives[0].age, s.jointLives[1].age);
      Read(s, f.mtat, code == 8 ? "TRM20_MTA_JOINT" : "TRM10_MTA_JOINT", older, 1, 1, 1, BandTerm(face), 85 - older,
           r.mtar);
    }
  } else if (CriticalIllness(code)) {
    Clear(r.mtar);
  }
  // These plans pay the year 1 rate throughout. Codes 8 and 9 are left out because their rates
  // change by year, code 11 because it is filled by decade, and joint code 17 because it was
  // levelled above.
  if (code == 5 || code == 6 || code == 7 || code == 10 || code == 12 || code == 14 || (code == 17 && !s.joint))
    LevelFill(r.basePremium, 2, P - 1);
  // The factor multiplies in place. That works because both arrays were cleared and loaded afresh
  // in this call; if they were kept between trials, the factor would be applied again each time.
  // Each year is rounded by itself after the multiplication.
  if (s.specialTerms) {
    for (int y = 1; y <= std::min(P - 1, kYears - 1); ++y) r.basePremium[y] = Cents(r.basePremium[y] * s.premiumFactor);
    // Without a joint term plan the second premium is still zero, and the single pass changes
    // nothing.
    for (int y = 1; y <= std::min(jointTerm ? C2 : 1, kYears - 1); ++y)
      r.secondPremium[y] = Cents(r.secondPremium[y] * s.premiumFactor);
  }
}

namespace {

// Fills one rider record: commission, premium, the exempt-test and reserve tables, and the NCPI
// factors. Face, ages, years and marks must be set in the record beforehand, because they form the
// keys and counts of the reads.
void TermRiderRates(EngineState& s, const Files& f, RiderRecord& r) {
  // The joint names stay null for the default kind, which has no joint tables; the joint test
  // below relies on this.
  const char *pre, *comm, *etp, *mtar, *jetp = nullptr, *jmtar = nullptr, *jfactor = nullptr;
  switch (r.kind) {
    case 1: pre = "TRM20_PRE", comm = "PT20COMM", etp = "TRM20_ETP", mtar = "TRM20_MTA";
            jetp = "TRM20_ETP_JOINT", jmtar = "TRM20_MTA_JOINT", jfactor = "T20_JOINT_FACTOR"; break;
    case 2: pre = "TRM10_PRE", comm = "PT10COMM", etp = "TRM10_ETP", mtar = "TRM10_MTA";
            jetp = "TRM10_ETP_JOINT", jmtar = "TRM10_MTA_JOINT", jfactor = "T10_JOINT_FACTOR"; break;
    default: pre = "TRM65_PRE", comm = "PT65COMM", etp = "TRM65_ETP", mtar = "TRM65_MTA"; break;
  }
  const bool term = r.kind == 1 || r.kind == 2;
  // Kinds 1 and 2 are read by face band and by the rider's option; the default kind uses band 1
  // and the smoker code.
  const int band = term ? BandTerm(r.face) : 1;
  const int risk = term ? r.option : r.smoker;
  Read(s, f.comb, comm, term ? 1 : r.age, 1, 1, r.yearsPremium - 1, r.commission);
  if (term) {
    Read(s, f.cost, pre, r.age, r.sex, risk, 1, band, r.yearsPremium - 1, r.premium);
    if (s.specialTerms)
      for (int y = 1; y <= std::min(r.yearsPremium, kYears - 1); ++y) r.premium[y] = Cents(r.premium[y] * s.premiumFactor);
  } else {
    // A single rate for the default kind. The factor is applied to year 1 before the fill, so the
    // later years copy the adjusted and rounded amount.
    r.premium[1] = ReadOne(s, f.cost, pre, r.age, r.sex, r.smoker);
    if (s.specialTerms) r.premium[1] = Cents(r.premium[1] * s.premiumFactor);
    LevelFill(r.premium, 1, r.yearsPremium);
  }
  const bool joint = r.jointMark && jetp;
  if (joint) {
    // On a joint rider s.value812 takes the place of the age, and sex and risk are 1. The joint
    // factor is written in this branch alone; otherwise the record keeps the one it has.
    Read(s, f.etp, jetp, s.value812, 1, 1, r.yearsCover - 1, r.etp);
    Read(s, f.mtat, jmtar, s.value812, 1, 1, 1, band, r.yearsCover - 1, r.mtar);
    r.jointFactor = ReadOne(s, f.misc, jfactor, s.value812);
  } else {
    Read(s, f.etp, etp, r.age, r.sex, risk, r.yearsCover - 1, r.etp);
    Read(s, f.mtat, mtar, r.age, r.sex, risk, 1, band, r.yearsCover - 1, r.mtar);
  }
  if (!s.ncpiSwitch) NcpiRead(s, f.cost, r.age, r.sex, r.smoker, r.ncpi);
  else NcpiCall(s, r.coverage, r.age, r.sex, r.smoker);
}

}  // namespace

void SetUpCIRiderRates(EngineState& s, const Files& f);
void SetUpChildCIRates(EngineState& s, const Files& f);
void SetUpWholeLifeRiderRates(EngineState& s);

// Loads what does not depend on the base face amount of a trial. The rider, benefit, waiver and
// child records with their counts must be complete before the call, because the steps loop over
// them and write the rates into them.
void SetUpRates(EngineState& s) {
  RateBlock& r = *s.rateBlock;
  const Files f{};
  const int code = s.productCode, n = s.yearCount;
  const bool opt1 = s.ciOption == 1;

  // 2. Cash values.
  if (code >= 5 && code <= 7) {
    // Both lists are in code order from 5, so code 6 takes KRV20_CSV and KRV20_RPU. A plan added
    // to one list needs its entry in the other.
    static const char* csv[] = {"KRV99_CSV", "KRV20_CSV", "KRV65_CSV"};
    static const char* rpu[] = {"KRV99_RPU", "KRV20_RPU", "KRV65_RPU"};
    Read(s, f.cost, csv[code - 5], s.ratedAge, s.sex, s.smoker, n - 1, r.cashValue);
    Read(s, f.cost, rpu[code - 5], s.ratedAge, 1, 1, n - 1, r.reducedPaidUp);
  } else {
    // Other plans get zeros here, so that values of an earlier calculation do not remain.
    for (int y = 1; y <= std::min(n - 1, kYears - 1); ++y) r.cashValue[y] = r.reducedPaidUp[y] = 0;
  }

  // 3. Base commissions and CI scenario rates.
  double* comm = s.commissionBlock->baseCommission;
  if (WholeLife(code)) {
    if (s.productData) {
      // The series goes through a local array because CopySeries clears its whole target; copying
      // it year by year leaves year 0 and the years from n on in the commission block untouched.
      double series[kYears];
      CopySeries(s.productData->GetWLComission(WholeLifeCoverage(code), s.ratedAge), series);
      for (int y = 1; y <= std::min(n - 1, kYears - 1); ++y) comm[y] = series[y];
    }
  } else {
    const char* table = nullptr;
    switch (code) {
      case 5: table = "KRV_COMM"; break;
      case 6: case 7: table = "S20_COMM"; break;
      case 8: table = "PT20COMM"; break;
      case 9: table = "PT10COMM"; break;
      case 10: table = "PT65COMM"; break;
      case 11: table = opt1 ? "CI_TERM10_COMM" : "CI_TERM10_COMM_A"; break;
      case 12: table = opt1 ? "CI_TERM75A_COMM" : "CI_TERM75A_COMM_A"; break;
      case 14: table = "CI_TERM100_COMM"; break;
      case 15: table = "CI_SINGLE_CHILD_COMM"; break;
      case 17: table = opt1 ? "CI_TERM65_COMM" : "CI_TERM65_COMM_A"; break;
      default: break;
    }
    // The table of code 10 is read by the rated age, the others at age key 1.
    if (table) Read(s, f.comb, table, code == 10 ? s.ratedAge : 1, 1, 1, n - 1, comm);
  }
  // Comes after both sources, since either would overwrite year 1; the later years keep their
  // table rates.
  if (s.specialTerms && s.commissionOverride) comm[1] = s.commissionRate;
  if (code == 11 || code == 12 || code == 14 || code == 17) Read(s, f.misc, "CI_SCENARIO_RATES", 1, 1, 1, 100, r.ciScenario);

  // 4. The projection's accumulating arrays start from zero.
  for (auto& a : r.accumulating) Clear(a);

  // 5. Tax reserve and exempt-test tables.
  const char *mtar = nullptr, *etp = nullptr;
  // Defaults for the reads after the switch; a case changes just the keys in which its table
  // differs. The count belongs to the exempt-test read, while the reserve read runs to n - 1.
  int age = s.ratedAge, sex = s.sex, risk = s.smoker, count = n - 1;
  switch (code) {
    case 5: mtar = "KRV99_MTA", etp = "KRV99_ETP"; break;
    case 6: mtar = "KRV20_MTA", etp = "KRV20_ETP"; break;
    case 7: mtar = "KRV65_MTA", etp = "KRV65_ETP"; break;
    case 8: case 9:
      risk = s.classCode;
      etp = code == 8 ? "TRM20_ETP" : "TRM10_ETP";
      if (s.joint) {
        etp = code == 8 ? "TRM20_ETP_JOINT" : "TRM10_ETP_JOINT";
        // The joint tables are read at the older age up to 85: ages 50 and 45 give age 50 and a
        // count of 35.
        age = std::max(s.jointLives[0].age, s.jointLives[1].age), sex = 1, risk = 1, count = 85 - age;
      }
      break;
    case 10: mtar = "TRM65_MTA", etp = "TRM65_ETP"; break;
    case 11: case 17:
      // Codes 11 and 17 share this table. A joint code 17 takes sex and smoker code from its first
      // life, but the age stays the rated age.
      etp = "CI_TERM10_ETP", risk = s.classCode;
      if (code == 17 && s.joint) sex = s.jointLives[0].sex, risk = s.jointLives[0].smoker;
      break;
    case 12: etp = "CI_TERM75A_ETP", risk = s.classCode; break;
    case 14: etp = "CI_TERM100_ETP", risk = s.classCode; break;
    case 15: mtar = "DESIG_MTA", etp = "DESIG_ETP", sex = 1, risk = 1; break;
    default: if (WholeLife(code)) etp = "DESIG_ETP"; break;
  }
  // The name is kept in the rate block as well, empty when the plan has no table.
  std::snprintf(r.etpTable, sizeof r.etpTable, "%s", etp ? etp : "");
  if (mtar) Read(s, f.mta, mtar, age, sex, risk, n - 1, r.mtar);
  // Whole life gets a flat 1000 in all elements, year 0 included; its table name is recorded above
  // but not read here.
  if (WholeLife(code)) std::fill(r.etp, r.etp + kYears, 1000.0);
  else if (etp) Read(s, f.etp, etp, age, sex, risk, count, r.etp);
  // Replaces what was just read for code 15 in years 1 to n; year 0 is left as it is.
  if (code == 15) std::fill(r.etp + 1, r.etp + std::min(n, kYears - 1) + 1, 1000.0);

  // 6. NCPI of the base life.
  if (!s.ncpiSwitch) NcpiRead(s, f.cost, s.ratedAge, s.sex, s.smoker, r.ncpi);
  else NcpiCall(s, s.baseCoverage, s.ratedAge, s.sex, s.smoker);

  // 7. OWP slots.
  for (WaiverRecord& w : s.waivers) {
    if (!w.used) continue;
    const int c = std::max(w.years - 1, 0);
    // Picks which value of the row counts: an issue age of 5 gives the 6th, ages from 18 on and
    // joint policies the 19th.
    const int k = s.joint ? 19 : std::min(s.issueAge + 1, 19);
    double first[kYears] = {};
    // Reads k values but uses the k-th alone, as a level rate for years 1 to c. The row starts as
    // zeros, so a value that is not delivered leaves the waiver at 0.
    auto fromK = [&](int slotAge) {
      if (c == 0) return;  // a one-year slot has no rates
      Read(s, f.cost, "OWP_PRE", slotAge, 1, 1, k, first);
      for (int y = 1; y <= std::min(c, kYears - 1); ++y) w.rates[y] = first[k];
    };
    if (code == 5 || code == 6 || code == 7 || code == 10) {
      fromK(w.age);
    } else if (code == 8 || code == 9 || CriticalIllness(code) || WholeLife(code)) {
      // Form 3 has a table of its own by age and sex, with a value per year. Code 11 then holds it
      // by decade and codes 12, 14 and 15 hold it level; the rest keep the yearly values. Other
      // forms use the row at the holder's age.
      if (w.form == 3) {
        Read(s, f.cost, "OWPTM_PRE", w.age, w.sex, 1, c, w.rates);
        if (code == 11) DecadeFill(w.rates, n - 1);
        if (code == 12 || code == 14 || code == 15) LevelFill(w.rates, 1, n - 1);
      } else {
        fromK(w.holderAge);
      }
    } else {
      for (int y = 1; y <= std::min(c, kYears - 1); ++y) w.rates[y] = 0;
    }
  }

  // 8. ADB and GIB.
  if (WholeLife(code)) {
    SetUpWholeLifeRiderRates(s);
  } else {
    // The plan decides the table for the insureds in s.adb; the other lives use ADB_PRE whatever
    // the plan.
    const char* adb = code == 6 ? "ADB20_PRE" : code == 7 ? "ADB65_PRE" : "ADB_PRE";
    for (BenefitRecord& b : s.adb) if (b.active) b.rate = ReadOne(s, f.cost, adb, b.age);
    for (int i = 0; i < s.otherAdbCount; ++i) s.otherAdb[i].rate = ReadOne(s, f.cost, "ADB_PRE", s.otherAdb[i].age);
    // One rate by age and smoker code, held level for 102 years. An inactive record is skipped and
    // keeps its old rates.
    auto gib = [&](BenefitRecord& b) {
      if (!b.active) return;
      const double v = ReadOne(s, f.cost, "GIB_PRE", b.age, 1, b.smoker);
      b.rates[0] = 0;
      for (int y = 1; y <= 102; ++y) b.rates[y] = v;
    };
    for (BenefitRecord& b : s.gib) gib(b);
    for (int i = 0; i < s.otherGibCount; ++i) gib(s.otherGib[i]);
  }

  // 9. Term riders.
  for (int i = 0; i < s.baseRiderCount; ++i) if (s.baseRiders[i]) TermRiderRates(s, f, *s.baseRiders[i]);
  for (int i = 0; i < s.otherRiderCount; ++i) if (s.otherRiders[i]) TermRiderRates(s, f, *s.otherRiders[i]);

  // 10. CPR and CEPR.
  for (int i = 1; i <= s.childRiderCount; ++i) {
    // Child riders are counted from 1, so slot 0 is not loaded and the loop includes
    // childRiderCount itself.
    ChildRiderRecord& c = s.childRiders[i];
    const bool enhanced = c.flags == 2;
    Read(s, f.comb, "CPR_COM2", 1, 1, 1, c.yearsCover - 1, c.commission);
    // The premium is one rate read at age 0 and stored in year 1 alone, while the two tax tables
    // below go by the child's age.
    c.premium[1] = ReadOne(s, f.cost, enhanced ? "CEPR_PRE" : "CPR_PRE", 0);
    Read(s, f.etp, enhanced ? "CEPR_ETP" : "CPR_ETP", c.age, 1, 1, c.yearsCover - 1, c.etp);
    Read(s, f.mta, enhanced ? "CEPR_MTA" : "CPR_MTA", c.age, 1, 1, c.yearsCover - 1, c.mtar);
    if (!s.ncpiSwitch) NcpiRead(s, f.cost, c.age, c.sex, c.smoker, c.ncpi);
    else NcpiCall(s, c.coverage, c.age, c.sex, c.smoker);
  }

  // 11. Children's critical illness.
  SetUpChildCIRates(s, f);

  // 12, 13. SIB of the variant records and of the joint-rider record.
  auto variants = [&](RiderRecord** table, int count) {
    for (int i = 0; i < count; ++i) {
      RiderRecord* v = table[i];
      if (!v) continue;
      // One rate per record, level over its premium years: kind 64 uses the 65 table, the other
      // kinds the 70 table.
      const double rate = ReadOne(s, f.cost, v->kind == 64 ? "SIB65_PRE" : "SIB70_PRE", v->age);
      for (int y = 1; y <= std::min(v->yearsPremium, kYears - 1); ++y) v->premium[y] = rate;
    }
  };
  variants(s.baseVariants, s.baseRiderCount);
  variants(s.otherVariants, s.otherRiderCount);
  if (RiderRecord* j = s.jointRider) {
    // Kind 5 uses the 70 tables and the other kinds the 65 tables. Under code 6 kinds 4 and 5 have
    // their own versions: kind 4 takes S6520_PRE, but kind 3 still takes SIB65_PRE.
    const char* table = j->kind == 5 ? (code == 6 ? "S7020_PRE" : "SIB70_PRE") : (code == 6 && j->kind == 4 ? "S6520_PRE" : "SIB65_PRE");
    const bool atJoint = s.joint && (code == 8 || code == 9 || WholeLife(code));
    const double rate = ReadOne(s, f.cost, table, atJoint ? s.jointAge : j->age);
    for (int y = 1; y <= std::min(j->yearsPremium, kYears - 1); ++y) j->premium[y] = rate;
  }

  // 14. Critical-illness riders.
  SetUpCIRiderRates(s, f);
}

void SetUpWholeLifeRiderRates(EngineState& s) {
  NLF::CLFData* data = s.productData;
  if (!data) return;
  const int cov = WholeLifeCoverage(s.productCode);
  for (BenefitRecord& b : s.adb) if (b.active) b.rate = data->GetWLADB(cov, b.age);
  // The other lives are rated under coverage 7, the one code 18 maps to, whatever the base plan
  // is.
  for (int i = 0; i < s.otherAdbCount; ++i) s.otherAdb[i].rate = data->GetWLADB(7, s.otherAdb[i].age);
  auto gib = [&](BenefitRecord& b) {
    // The product data has its own codes: sex goes through GetSex, and smoker code 1 becomes 4,
    // others 2. CopySeries also zeroes the years past the series.
    if (b.active) CopySeries(data->GetWLGIB(data->GetSex(b.sex), b.smoker == 1 ? 4 : 2, b.age), b.rates);
  };
  for (BenefitRecord& b : s.gib) gib(b);
  for (int i = 0; i < s.otherGibCount; ++i) gib(s.otherGib[i]);
}

void SetUpChildCIRates(EngineState& s, const Files& f) {
  for (int i = 0; i < s.childCICount; ++i) {
    ChildCIRecord& c = *s.childCI[i];
    const int Y = c.yearsCover;
    const bool hasRop = c.flags & (1024 | 16384);
    const RopChoice rop = RopFor("CICHILD", "ROP_SURRENDER_CICHILD", c.flags);
    // Without a return-of-premium bit RopFor would answer 2, so the option is set to 1; the two
    // commission reads below then use the same cell.
    const int option = hasRop ? rop.option : 1;
    Read(s, f.cost, "ROP_SURRENDER_FACTOR_TERMCICHILD", c.age, 1, 1, Y - 1, c.surrenderFactors);
    Read(s, f.comb, "CI_SINGLE_CHILD_COMM", 1, 1, 1, Y - 1, c.commission);
    Read(s, f.comb, "CI_SINGLE_CHILD_COMM", 1, 1, 1, option, 1, Y - 1, c.ropCommission);
    Read(s, f.cost, "CI_SINGLE_CHILD", c.age, c.sex, c.smoker, Y - 1, c.premium);
    if (hasRop) Read(s, f.cost, rop.table, c.age, c.sex, c.smoker, Y - 1, c.rop);
    NcpiCall(s, c.coverage, c.age, c.sex, c.smoker);
  }
  for (int i = 0; i < s.multiChildCICount; ++i) {
    ChildCIRecord& c = *s.multiChildCI[i];
    Read(s, f.comb, "CI_MULT_CHILD_COMM", 1, 1, 1, c.yearsCover - 1, c.commission);
    // The age key is fixed at 1, so these riders share one rate whatever the child's age.
    c.multiRate = ReadOne(s, f.cost, "CI_MULT_CHILD", 1);
    NcpiCall(s, c.coverage, c.age, c.sex, c.smoker);
  }
}

// Loads each critical-illness rider: the flags choose the table family, the reads fill the record,
// then the fills and the special-terms factor adjust it. A null slot is skipped.
void SetUpCIRiderRates(EngineState& s, const Files& f) {
  auto one = [&](CIRiderRecord& c) {
    const int fl = c.flags;
    char pre[40] = "", comm[40] = "";
    const char* etp = nullptr;
    CIFamily fam{"CI10", "ROP_SURRENDER_TERM10", "ROP_SURRENDER_FACTOR_TERM10"};
    const char* joint = nullptr;
    // The family by the benefit bits in the order 1, 64, 2, 8, each one found replacing the one before. A rider
    // with neither the A (512) nor the plain (2048) bit takes the A tables, the life document's usual cover.
    struct Bit { int bit; const char* stem; CIFamily family; const char* etp; };
    const Bit bits[] = {
        {1, "CI_TERM10", {"CI10", "ROP_SURRENDER_TERM10", "ROP_SURRENDER_FACTOR_TERM10"}, "CI_TERM10_ETP"},
        {64, "CI_TERM65", {"CI65", "ROP_SURRENDER_TERM65", "ROP_SURRENDER_FACTOR_TERM65"}, "CI_TERM10_ETP"},
        {2, "CI_TERM75A", {"CI75", "ROP_SURRENDER_TERM75A", "ROP_SURRENDER_FACTOR_TERM75A"}, "CI_TERM75A_ETP"},
        {8, "CI_TERM100", {"CI100", "ROP_SURRENDER_TERM100", "ROP_SURRENDER_FACTOR_TERM100"}, "CI_TERM100_ETP"},
    };
    for (const Bit& b : bits) {
      if (!(fl & b.bit)) continue;
      // Flag 2 alone leads to CI_TERM75A_PRE_A; with 2048 added it is CI_TERM75A_PRE. The
      // commission table gets the same ending.
      const char* suffix = (fl & 2048) ? "" : "_A";
      std::snprintf(pre, sizeof pre, "%s_PRE%s", b.stem, suffix);
      std::snprintf(comm, sizeof comm, "%s_COMM%s", b.stem, suffix);
      etp = b.etp;
      fam = b.family;
      // Set again for each family found, so a later family also drops the joint factor: 64 with
      // 256 keeps it, but adding bit 2 clears it.
      joint = (b.bit == 64 && (fl & 256)) ? "CI_JOINT_FACTOR" : nullptr;
    }
    // Without a family bit the record is left entirely as it was, and no NCPI call is made for it.
    if (!etp) return;
    const RopChoice rop = RopFor(fam.family, fam.surrender, c.returnFlags);
    const int Y = c.yearsCover, band = BandCI(c.face);
    Read(s, f.cost, pre, c.age, c.sex, c.smoker, 1, band, Y - 1, c.premium);
    Read(s, f.etp, etp, c.age, c.sex, c.smoker, Y - 1, c.etp);
    Read(s, f.comb, comm, 1, 1, 1, Y - 1, c.commission);
    Read(s, f.comb, comm, 1, 1, 1, rop.option, 1, Y - 1, c.ropCommission);
    // With bit 256 the return-of-premium rates and surrender factors follow s.ciPrincipal up to
    // age 65, 15 years for age 50. Premium, exempt-test and commission rates above still go by the
    // rider's own record.
    if (fl & 256) {
      const PairLife& p = s.ciPrincipal;
      Read(s, f.cost, rop.table, p.age, p.sex, p.smoker, 65 - p.age, c.rop);
      Read(s, f.cost, fam.factor, p.age, 1, 1, 65 - p.age, c.surrenderFactors);
    } else {
      Read(s, f.cost, rop.table, c.age, c.sex, c.smoker, Y - 1, c.rop);
      Read(s, f.cost, fam.factor, c.age, 1, 1, Y - 1, c.surrenderFactors);
    }
    if (joint) c.jointFactor = ReadOne(s, f.misc, joint, s.ciPrincipal.age);
    if (fl == 1) {
      DecadeFill(c.premium, Y);
      DecadeFill(c.rop, Y);
    } else if (fl == 2 || fl == 8) {
      LevelFill(c.premium, 1, Y);
      LevelFill(c.rop, 1, Y);
    }
    // Rounded year by year, and applied to the premium alone; the return-of-premium rates keep
    // their table values.
    if (s.specialTerms)
      for (int y = 1; y <= std::min(Y - 1, kYears - 1); ++y) c.premium[y] = Cents(c.premium[y] * s.premiumFactor);
    NcpiCall(s, c.coverage, c.age, c.sex, c.smoker);
  };
  for (int i = 0; i < s.baseCICount; ++i) if (s.baseCI[i]) one(*s.baseCI[i]);
  for (int i = 0; i < s.otherCICount; ++i) if (s.otherCI[i]) one(*s.otherCI[i]);
}

}  // namespace NLC
