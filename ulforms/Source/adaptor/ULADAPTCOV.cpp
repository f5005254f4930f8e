// The universal-life engine adaptor's lives, coverages, ratings and premium mode, and its per-participant
// operations (other coverages, the duration vectors, the short name).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "AppConfig.h"
#include "ClipBuffer.h"
#include "DMemRecSet.h"
#include "DRecSet.h"
#include "Dates.h"
#include "GulcalcAdaptor.h"
#include "Log.h"
#include "ULDOCUM.h"
#include "UlInputKeywords.h"
#include "ZT1RATE.h"

namespace kw = NUL::kw;

namespace {

// The echo fields of a rated term or critical-illness coverage on the participant (0: none).
struct RatingEcho {
  int permFlag, permAmount, tempFlag, tempYears, tempAmount, secondFlag, secondValue, varFlag, varCount, varFirst,
      fourth;
};
constexpr RatingEcho kTerm20Echo = {4132, 4173, 4134, 4154, 4175, 4133, 4174, 5959, 5960, 5961, 4135};
constexpr RatingEcho kTerm10Echo = {4128, 4169, 4130, 4152, 4171, 4129, 4170, 5950, 5951, 5952, 4131};

// The critical-illness family in writing order.
struct CIRow {
  int flag;          // participant flag (rows 3 and 8: also document 6700)
  int plan;          // participant plan field; rows 3 and 8 read document 6708, row 11 participant 6763
  int first, second; // variant codes
  int amount;
  int endYears;      // participant years field; -1 none; -65 = 65 - document 6709; -75 = 75 - age
  int docFlag;
  int ratingRow;     // 0: not rated
  RatingEcho echo;
};
constexpr CIRow kCIRows[12] = {
    {6000, 6002, 513, 1537, 6001, 6003, 6010, 122, {6026, 6027, 6028, 6029, 6030, 6632, 6633, 6031, 6032, 6033, 0}},
    {6658, 6660, 576, 1600, 6659, -1, 6661, 131, {6681, 6682, 6680, 6686, 6685, 6736, 6684, 0, 0, 0, 0}},
    {6710, 6708, 832, 1856, 6711, -65, 6726, 149, {6715, 6716, 6717, 6718, 6719, 6720, 6721, 0, 0, 0, 0}},
    {6004, 6006, 514, 1538, 6005, -1, 6011, 123, {6040, 6041, 6042, 6043, 6044, 6634, 6635, 0, 0, 0, 0}},
    {6007, 6009, 520, 1544, 6008, -1, 6012, 124, {6045, 6046, 6047, 6048, 6049, 6636, 6637, 0, 0, 0, 0}},
    {5835, 5853, 2049, 3073, 5836, 5904, 5857, 118, {5906, 5907, 5908, 5909, 5910, 6624, 6625, 5911, 5912, 5913, 0}},
    {6651, 6653, 2112, 3136, 6647, -1, 6654, 130, {6674, 6675, 6673, 6679, 6678, 6676, 6677, 0, 0, 0, 0}},
    {6722, 6708, 2368, 3392, 6723, -65, 6726, 148, {6727, 6728, 6729, 6730, 6731, 6732, 6733, 0, 0, 0, 0}},
    {5837, 5854, 2050, 3074, 5838, -1, 5858, 119, {5920, 5921, 5922, 5923, 5924, 6626, 6627, 0, 0, 0, 0}},
    {5841, 5856, 2056, 3080, 5842, -1, 5860, 121, {5939, 5940, 5941, 5942, 5943, 6630, 6631, 0, 0, 0, 0}},
    {6106, 6763, 16, 1040, 6107, -75, 6165, 0, {}},
    {6100, 0, 32, 32, 6104, 6112, 6166, 0, {}},
};

// Document echo flags set to 0 before the participants are written.
constexpr int kClearedFlags[] = {4239, 5605, 5606, 5607, 5608, 5857, 5858, 5859, 5860, 6010, 6011, 6012,
                                 6023, 6024, 6025, 6654, 6661, 6761, 6165, 6166, 5788, 5789, 5792, 5793};

void Put(DRecSet* p, int symbol, int value) {
  if (symbol) p->PokeInt(symbol, value);
}
void PutD(DRecSet* p, int symbol, double value) {
  if (symbol) p->PokeDouble(symbol, value);
}

// The rates folder of the installation.
std::string RatesFolder() {
  CAppConfig* config = CAppConfig::GetInstance();
  const char* folder = config ? config->GetAppPath(CAppConfig::RATES) : nullptr;
  return folder ? folder : "";
}

}  // namespace

double GulcalcAdaptor::WritePremiumModeToDidu(HSCINSTANCE plan) {
  static const int kModes[5] = {0, 1, 3, 5, 7};
  static const double kPayments[5] = {1.0, 1.0, 2.0, 4.0, 12.0};
  const int frequency = Doc()->PeekInt(4472);
  // A frequency outside 1 to 4 pays once a year and tells the engine nothing.
  if (frequency < 1 || frequency > 4) {
    Doc()->PokeDouble(4279, 1.0);
    return 1.0;
  }
  SERFIO_PutInteger(plan, kw::kPremiumMode, kModes[frequency]);
  Doc()->PokeDouble(4279, kPayments[frequency]);
  return kPayments[frequency];
}

namespace {

// One participant's rating rows and the writers of each kind of rating.
class Rater {
 public:
  Rater(DRecSet* p, DMemRecSet& rows, long effective) : p_(p), rows_(rows), effective_(effective) {}

  bool Has(int row) { return rows_.Goto(row) && rows_.Valid() && rows_.GetIndex() == row; }

  // Dated vector from the effective date: value at offsets 0 to years - 1, 0 at years to 99.
  void Temporary(HVector v, double value, int years) {
    VecLLSetBaseDate(v, effective_);
    for (int i = 0; i < years; ++i) VecSetValD(v, AdjustJulianByModPeriods(effective_, i, 1), value, 0);
    for (int i = years; i < 100; ++i) VecSetValD(v, AdjustJulianByModPeriods(effective_, i, 1), 0.0, 0);
  }
  void Fill(HVector v, int from, int to, double value) {
    VecLLSetBaseDate(v, effective_);
    for (int i = from; i < to; ++i) VecSetValD(v, AdjustJulianByModPeriods(effective_, i, 1), value, 0);
  }

  // Multiplier extra: waivers and the accidental death benefit.
  void Multiplier(HSCINSTANCE cov, int row, int flag, int value) {
    if (Has(row) && rows_.PeekInt(5843) != 0) {
      Put(p_, flag, 1);
      PutD(p_, value, rows_.PeekDouble(5844));
      SERFIO_PutRealNum(cov, kw::kCoverageRating, rows_.PeekDouble(5844) * 100.0);
    } else {
      Put(p_, flag, 0);
      SERFIO_PutRealNum(cov, kw::kCoverageRating, 100.0);
    }
  }

  void PermanentFlat(HSCINSTANCE cov, const RatingEcho& e) {
    if (rows_.PeekInt(4506) != 0) {
      Put(p_, e.permFlag, 1);
      PutD(p_, e.permAmount, rows_.PeekDouble(4514));
      SERFIO_PutRealNum(cov, kw::kCoverageRating, rows_.PeekDouble(4514));
    } else {
      Put(p_, e.permFlag, 0);
    }
  }
  void TemporaryFlat(HSCINSTANCE cov, const RatingEcho& e) {
    const int years = rows_.PeekInt(4513);
    if (rows_.PeekInt(4509) > 0) {
      Temporary(SERFIO_GetVector(cov, kw::kCoverageTemporaryExtra), rows_.PeekDouble(4516), years);
      Put(p_, e.tempFlag, 1);
      PutD(p_, e.tempAmount, rows_.PeekDouble(4516));
      Put(p_, e.tempYears, years);
    } else {
      Put(p_, e.tempFlag, 0);
    }
  }
  void Variable(HSCINSTANCE cov, const RatingEcho& e) {
    if (rows_.PeekInt(5897) == 0) {
      Put(p_, e.varFlag, 0);
      return;
    }
    DMemRecSet bands(LoadSymTable("ULTRMRATING"), nullptr);
    DBlobClipBuffer block(1, 1);
    if (rows_.Request(5899, block)) {
      block.Reset();
      if (block.GetBytesUsed() == 0 || !bands.GetAllFromClipBuffer(block)) bands.Zap();
    }
    bands.Rewind();
    double v = bands.Skip(1) ? bands.PeekDouble(5852) : 0.0;
    int count = 1;
    Put(p_, e.varFlag, 1);
    Put(p_, e.varCount, count);
    PutD(p_, e.varFirst, v);
    HVector vec = SERFIO_GetVector(cov, kw::kCoverageRatings);
    VecLLSetBaseDate(vec, effective_);
    for (int i = 1; i <= GULDocument::m_ciMAX_VUVEDEZAVIDU; ++i) {
      VecSetValD(vec, AdjustJulianByModPeriods(effective_, i - 1, 1), v, 0);
      if (i % 20 == 0) {
        if (bands.Skip(1)) {
          v = bands.PeekDouble(5852);
          ++count;
          Put(p_, e.varCount, count);
          if (e.varFirst) PutD(p_, e.varFirst + count - 1, v);
        } else {
          v = 0.0;
        }
      }
    }
  }
  void SecondValue(HSCINSTANCE cov, const RatingEcho& e) {
    if (rows_.PeekInt(4507) == 0) {
      Put(p_, e.secondFlag, 0);
      return;
    }
    double x = rows_.PeekDouble(4515);
    if (x > 0) {
      Put(p_, e.secondFlag, 1);
      PutD(p_, e.secondValue, x);
    } else {
      x = 0;
      Put(p_, e.secondFlag, 0);
    }
    Fill(SERFIO_GetVector(cov, kw::kCoverageRatings), 0, 100, -x);
  }

  void Term(HSCINSTANCE cov, int row, const RatingEcho& e) {
    Put(p_, e.permFlag, 0);
    Put(p_, e.tempFlag, 0);
    Put(p_, e.secondFlag, 0);
    Put(p_, e.fourth, 0);
    if (!Has(row)) {
      Fill(SERFIO_GetVector(cov, kw::kCoverageRatings), 0, 100, 0.0);
      return;
    }
    PermanentFlat(cov, e);
    TemporaryFlat(cov, e);
    Variable(cov, e);
    SecondValue(cov, e);
  }

  // Critical-illness row 1 to 10 (index 0 to 9).
  void CriticalIllness(HSCINSTANCE cov, int index) {
    const CIRow& r = kCIRows[index];
    const RatingEcho& e = r.echo;
    const int number = index + 1;
    const bool variable = number == 1 || number == 6;
    if (number == 5 || number == 9 || number == 10) {
      Put(p_, e.tempFlag, 0);
    } else if (!variable) {
      Put(p_, e.permFlag, 0);
      Put(p_, e.tempFlag, 0);
    }
    if (Has(r.ratingRow)) {
      PermanentFlat(cov, e);
      if (variable) Variable(cov, e);
      SecondValue(cov, e);
      TemporaryFlat(cov, e);
      return;
    }
    switch (number) {
      case 1: case 6: Put(p_, e.tempFlag, 0); Put(p_, e.varFlag, 0); break;
      case 2: case 4: case 7: case 9:
        Put(p_, e.permFlag, 0); PutD(p_, e.permAmount, 0.0); Put(p_, e.tempFlag, 0); break;
      case 3: case 8:
        Put(p_, e.permFlag, 0); PutD(p_, e.permAmount, 0.0); Put(p_, e.tempFlag, 0); Put(p_, e.secondFlag, 0);
        break;
      default: Put(p_, e.tempFlag, 0); Put(p_, e.permFlag, 0); break;
    }
    if (number == 1 || number == 5 || number == 6 || number == 10) SERFIO_PutRealNum(cov, kw::kCoverageRating, 0.0);
  }

  // The rated age adjustment of the base coverage (0 without one). With store, a looked-up adjustment goes back
  // into the stored row 101 of the participant.
  int BaseAdjustment(int age, bool store) {
    if (!Has(101) || rows_.PeekInt(4508) == 0 || age < 18) return 0;
    int adjustment = rows_.PeekInt(4511);
    if (rows_.PeekInt(6622) != 0) {
      const int risk = p_->PeekInt(4195);
      const int smoking = (risk >= 3 && risk <= 5) ? 2 : (risk == 6 || risk == 7) ? 1 : 99;
      const std::string folder = RatesFolder();
      HRATEFILE file = folder.empty() ? nullptr : RATEIO_Initialize(folder.c_str(), "MISCVKUL.ERF", "", 0);
      double value[1] = {0.0};
      const bool read = file && RATEIO_Read_Table(file, 1, "RATED_AGE_ADJUSTMENT", age, p_->PeekInt(4194), smoking,
                                                  rows_.PeekInt(6621), 1, 1, 1, 1, 1, 1, value) == 0;
      RATEIO_Terminate(file);
      if (!read) {
        if (store)
          CLog::Printf("RATED_AGE_ADJUSTMENT of MISCVKUL.ERF could not be read for participant %ld; its rating row "
                       "keeps the entered adjustment %d\n", p_->GetIndex(), adjustment);
        return adjustment;
      }
      adjustment = static_cast<int>(std::trunc(value[0]));
      if (store) {
        rows_.PokeInt(6622, adjustment);
        rows_.PokeInt(4511, adjustment);
        rows_.Flush();
        DBlobClipBuffer block(1, 1);
        rows_.PutAllInClipBuffer(block);
        block.Reset();
        p_->Poke(4145, block);
        rows_.Rewind();
        rows_.Goto(101);
      }
    }
    return adjustment;
  }

  // Base coverage of an insured: echoes, life 134 and 220; answers the rated age adjustment.
  int Base(HSCINSTANCE life, int age) {
    if (!Has(101)) {
      Put(p_, 4118, 0);
      Put(p_, 4117, 0);
      Put(p_, 4119, 0);
      return 0;
    }
    int adjustment = 0;
    if (rows_.PeekInt(4508) != 0 && age >= 18) {
      adjustment = BaseAdjustment(age, true);
      Put(p_, 4118, 1);
      Put(p_, 4147, adjustment + age);
      Put(p_, 5529, adjustment + age);
      Put(p_, 4150, rows_.PeekInt(6620) != 0 ? rows_.PeekInt(6622) : 0);
    } else {
      Put(p_, 4118, 0);
    }
    if (rows_.PeekInt(4506) != 0) {
      Put(p_, 4117, 1);
      PutD(p_, 4162, rows_.PeekDouble(4514));
      SERFIO_PutRealNum(life, kw::kLifeFlatExtra, rows_.PeekDouble(4514));
    } else {
      Put(p_, 4117, 0);
    }
    if (rows_.PeekInt(4509) > 0) {
      const int years = rows_.PeekInt(4513);
      Temporary(SERFIO_GetVector(life, kw::kLifeTemporaryExtra), rows_.PeekDouble(4516), years);
      Put(p_, 4119, 1);
      PutD(p_, 4163, rows_.PeekDouble(4516));
      Put(p_, 4148, years);
    } else {
      Put(p_, 4119, 0);
    }
    return adjustment;
  }

 private:
  DRecSet* p_;
  DMemRecSet& rows_;
  long effective_;
};

}  // namespace

void GulcalcAdaptor::WriteCoveragesToDidu(HSCINSTANCE plan, HSCINSTANCE policy, long effective, double p) {
  GULDocument* doc = Doc();
  DRecSet* set = doc->GetUL()->GetIndivs();
  const int product = doc->PeekInt(ulid::ProductCode);
  const GULEqaCalls* eqa = GULDocument::GetEqaCalls();
  DMemRecSet rows(LoadSymTable("ULSUBSTD"), nullptr);

  // Insureds: N of the participants with 4124 set, in set order.
  int n = 1;
  if (product == 22) {
    n = 2;
  } else if (product == 23) {
    n = 0;
    set->Rewind();
    while (set->Skip(1))
      if (set->PeekInt(4124) != 0 && n < 5) ++n;
  }
  if (product == 22) {
    SERFIO_PutBoolType(policy, kw::kChargesEnd, doc->PeekInt(4944) != 0);
    const long keep = set->GetIndex();
    int expectancy = 0;
    if (set->Goto(doc->PeekLong(5308)) && set->GetIndex() == doc->PeekLong(5308)) expectancy = set->PeekInt(5300);
    set->Goto(keep);
    SERFIO_PutInteger(policy, kw::kChargesEndYear, expectancy);
  }
  doc->PokeDouble(4437, 0.0);
  doc->PokeInt(4261, n);

  // The equivalent age comes first: the other-coverage instances written during the walk read it.
  int equivalent = 0;
  {
    void* h = nullptr;
    if (product == 22) h = eqa->Initialize("", 0, doc->PeekInt(4944));
    if (product == 23) h = eqa->Initialize("", 1, 0);
    if (h) eqa->InitInsureds(h, n);
    int index = 0;
    set->Rewind();
    while (set->Skip(1)) {
      if (set->PeekInt(4124) == 0 || index >= n) continue;
      const int age = CalcAgeNearestBirthday(set->PeekJulian(4159), effective);
      if (index == 0) equivalent = age;
      if (h) {
        doc->ReadParticipantRatings(set, rows);
        Rater rater(set, rows, effective);
        eqa->AddInsured(h, index, age, rater.BaseAdjustment(age, false), set->PeekInt(4194) == 2 ? 2 : 1,
                        set->PeekInt(4195) - 2);
      }
      ++index;
    }
    if (h) {
      equivalent = eqa->Calculate(h, 1, 1, nullptr);
      eqa->Deinitialize(h);
    }
  }
  doc->PokeInt(4258, equivalent);

  // The child a single-life waiver on death and disability covers: the last base insured under 18.
  int child = 0;
  if (product == 21) {
    int position = 0;
    set->Rewind();
    while (set->Skip(1)) {
      ++position;
      if (set->PeekInt(4124) != 0 && CalcAgeNearestBirthday(set->PeekJulian(4159), effective) < 18)
        child = position;
    }
  }
  for (int flag : kClearedFlags) doc->PokeInt(flag, 0);

  bool adb = false, gib = false, joint = false, t20 = false, t10 = false, child1 = false, child2 = false,
       anyRider = false, termOther = false, ciOther = false, jointWritten = false;
  int highest65 = 0, lifeNo = 0, coverageNo = 0, insuredIndex = 0, otherCount = 0;
  const bool multiple = doc->PeekInt(5035) != 0;
  const double taxRate = doc->PeekDouble(6309);
  const bool ciDoc = doc->PeekInt(6700) != 0;
  const int ciDocVariant = doc->PeekInt(6708);

  set->Rewind();
  while (set->Skip(1)) {
    doc->ReadParticipantRatings(set, rows);
    Rater rater(set, rows, effective);
    const bool insured = set->PeekInt(4124) != 0 && insuredIndex < n;
    const int index = insured ? insuredIndex++ : -1;
    HSCINSTANCE life = SERFIO_NewSCInstance(didu, kw::kLifeSC);
    DIDU_UserIDSet(life, ++lifeNo);
    SERFIO_PutJulian(life, kw::kBirthDate, set->PeekJulian(4159));
    const int age = CalcAgeNearestBirthday(set->PeekJulian(4159), effective);
    set->PokeInt(4146, age);
    if (insured) SERFIO_PutInteger(policy, kw::kRatedYears + index, rater.Base(life, age));
    const int risk = set->PeekInt(4195);
    SERFIO_PutInteger(life, kw::kSexCode, set->PeekInt(4194) == 2 ? 1 : 2);
    SERFIO_PutInteger(life, kw::kSmokingStatus, risk >= 3 && risk <= 5 && age >= 18 ? 1 : 2);
    SERFIO_PutInteger(life, kw::kRiskClass, risk - 2);
    if (insured && age < 18) {
      const bool nonSmoker = set->PeekInt(4073) != 0;
      SERFIO_PutInteger(policy, kw::kAdultRatesAt18, nonSmoker ? 1 : 2);
      doc->PokeInt(4239, nonSmoker ? 1 : 0);
    }
    SERFIO_PutInteger(life, kw::kLifeKindCode, 2);
    const std::string name = set->PeekString(4187) + " " + set->PeekString(4188);
    SERFIO_PutString(life, kw::kLifeName, name.c_str());
    const bool owner = set->PeekInt(4126) != 0;
    SERFIO_PutInteger(life, kw::kRole, insured ? 101 : owner ? 102 : 107);
    SERFIO_PutInteger(life, kw::kTaxResidence, ConvertProvinceToITRes(doc->PeekInt(6308)));
    HVector tax = Dated(plan, kw::kCaseTaxRates);
    SetYears(tax, 0, 100, taxRate * 100.0, 0);
    doc->PokeDouble(4278, taxRate);
    if (owner) SERFIO_PutBoolType(policy, kw::kAcbFromTaxLayers, set->PeekInt(5130) != 0);

    auto coverage = [&](int kind, int cls) {
      HSCINSTANCE cov = SERFIO_NewSCInstance(didu, kw::kCoverageSC);
      DIDU_UserIDSet(cov, ++coverageNo);
      SERFIO_PutInteger(cov, kw::kCoverageKind, kind);
      SERFIO_PutInteger(cov, kw::kCoverageClass, cls);
      return cov;
    };
    auto ends = [&](HSCINSTANCE cov, int years) {
      SERFIO_PutJulian(cov, kw::kCoverageStart, effective);
      SERFIO_PutJulian(cov, kw::kCoverageEnd, AdjustJulianByModPeriods(effective, years, 1));
    };
    // Age limits: the flag goes, stored with the participant.
    auto limit = [&](int flag, bool over) {
      if (over && set->PeekInt(flag) != 0) set->PokeInt(flag, 0);
      return set->PeekInt(flag) != 0;
    };

    // 1. Waiver of costs on disability.
    const bool all = set->PeekInt(5769) != 0, own = set->PeekInt(5770) != 0;
    if (all || own) {
      HSCINSTANCE cov = coverage(20, 11);
      SERFIO_PutInteger(cov, kw::kCoverageVariant, own ? 1 : 0);
      SERFIO_PutInteger(cov, kw::kCoveredLife, lifeNo);
      rater.Multiplier(cov, own ? 115 : 114, 5782, 5783);
      HVector v = Dated(cov, kw::kCoverageRatings);
      SetYear(v, 0, 0.0, 0);
      if (all) doc->PokeInt(5788, 1);
      if (own) doc->PokeInt(5789, 1);
      anyRider = true;
    }
    // 2. Enhanced waiver on disability.
    if (set->PeekInt(5773) != 0) {
      HSCINSTANCE cov = coverage(20, 11);
      static const int kVariants[5] = {0, 4, 5, 2, 3};
      static const int kYears[5] = {0, 50, 60, 10, 20};
      const int o = set->PeekInt(5775);
      const bool known = o >= 1 && o <= 4;
      SERFIO_PutInteger(cov, kw::kCoverageVariant, known ? kVariants[o] : 0);
      SERFIO_PutInteger(cov, kw::kCoveredLife, lifeNo);
      SERFIO_PutRealNum(cov, kw::kCoverageAmount, set->PeekDouble(5774) * p);
      ends(cov, known ? kYears[o] : 0);
      rater.Multiplier(cov, 116, 5784, 5785);
      doc->PokeInt(5792, 1);
      anyRider = true;
    }
    // 3. Waiver on death and disability.
    if (set->PeekInt(5776) != 0) {
      HSCINSTANCE cov = coverage(20, 11);
      SERFIO_PutInteger(cov, kw::kCoverageVariant, 6);
      SERFIO_PutInteger(cov, kw::kCoveredLife, child ? child : lifeNo);
      if (child) SERFIO_PutInteger(life, kw::kRole, 103);
      SERFIO_PutRealNum(cov, kw::kCoverageAmount, set->PeekDouble(5777) * p);
      rater.Multiplier(cov, 117, 5786, 5787);
      doc->PokeInt(5793, 1);
      anyRider = true;
    }
    set->PokeInt(4121, set->PeekInt(4143));
    // 4. Multi-life joint rider, once per proposal.
    if (product == 23 && doc->PeekInt(4360) != 0 && !jointWritten) {
      jointWritten = joint = true;
      HSCINSTANCE cov = coverage(18, 15);
      const int o = doc->PeekInt(4475);
      if (o == 1 || o == 2) SERFIO_PutInteger(cov, kw::kCoverageVariant, o == 1 ? 4 : 5);
      if (o == 1) doc->PokeDouble(4437, 65.0);
      if (o == 2) doc->PokeDouble(4437, 70.0);
      anyRider = true;
    }
    // 5. Accidental death benefit.
    if (limit(4115, age > 65)) {
      HSCINSTANCE cov = coverage(1, 11);
      SERFIO_PutInteger(cov, kw::kCoveredLife, lifeNo);
      SERFIO_PutRealNum(cov, kw::kCoverageAmount, set->PeekDouble(4160));
      rater.Multiplier(cov, 102, 4116, 4161);
      adb = anyRider = true;
    }
    // 6. Guaranteed insurability benefit.
    if (limit(4123, age > 40 && !(set->PeekInt(5050) != 0 && multiple))) {
      HSCINSTANCE cov = coverage(12, 11);
      SERFIO_PutInteger(cov, kw::kCoveredLife, lifeNo);
      SERFIO_PutRealNum(cov, kw::kCoverageAmount, set->PeekDouble(4167));
      gib = anyRider = true;
    }
    // 7. Child rider.
    if (limit(4120, age > 17)) {
      HSCINSTANCE cov = coverage(3, 11);
      const int variant = doc->PeekInt(4335) == 1 ? 1 : 2;
      SERFIO_PutInteger(cov, kw::kCoverageVariant, variant);
      SERFIO_PutInteger(cov, kw::kCoveredLife, lifeNo);
      SERFIO_PutRealNum(cov, kw::kCoverageAmount, set->PeekDouble(4149) * 1000.0);
      (variant == 1 ? child1 : child2) = true;
      anyRider = true;
    }
    // 8, 9. The renewable and convertible terms.
    double terms = 0.0;
    struct Term {
      int flag, amount, years, variant, row;
      const RatingEcho* echo;
      bool* seen;
    };
    const Term kTerms[2] = {{4141, 4182, 4158, 1, 107, &kTerm20Echo, &t20},
                            {4140, 4181, 4157, 2, 108, &kTerm10Echo, &t10}};
    const bool tooOld = age > 70;
    for (const Term& t : kTerms) {
      if (!limit(t.flag, tooOld)) continue;
      HSCINSTANCE cov = coverage(18, 11);
      SERFIO_PutInteger(cov, kw::kCoverageVariant, t.variant);
      SERFIO_PutInteger(cov, kw::kCoveredLife, lifeNo);
      SERFIO_PutRealNum(cov, kw::kCoverageAmount, set->PeekDouble(t.amount));
      ends(cov, set->PeekInt(t.years));
      SERFIO_PutInteger(cov, kw::kCoverageRiskClass, risk - 2);
      rater.Term(cov, t.row, *t.echo);
      terms += set->PeekDouble(t.amount);
      *t.seen = anyRider = true;
      if (!insured) termOther = true;
    }
    // 10. The critical-illness family.
    set->PokeInt(kCIRows[5].echo.tempFlag, 0);
    set->PokeInt(kCIRows[5].echo.varFlag, 0);
    for (int i = 0; i < 12; ++i) {
      const CIRow& r = kCIRows[i];
      const int number = i + 1;
      if (number == 3 || number == 8) {
        if (!ciDoc || set->PeekInt(r.flag) == 0) {
          set->PokeInt(r.flag, 0);
          continue;
        }
      } else if (set->PeekInt(r.flag) == 0) {
        continue;
      }
      HSCINSTANCE cov = coverage(28, 11);
      int variant = r.first;
      if (number == 3 || number == 8) {
        variant = ciDocVariant == 0 ? r.first : r.second;
      } else if (number == 11) {
        variant = set->PeekInt(6763) == 0 ? 16 : 1040;
      } else if (number != 12 && set->PeekInt(r.plan) == 105) {
        variant = r.second;
        doc->PokeInt(6761, 1);
      }
      SERFIO_PutInteger(cov, kw::kCoverageVariant, variant);
      SERFIO_PutInteger(cov, kw::kCoveredLife, lifeNo);
      double amount = set->PeekDouble(r.amount);
      if (number == 12) {
        DRec* record = dynamic_cast<DRec*>(set);
        const int cap = std::min(20, record ? doc->GetMaxChildUnits(record) : 20);
        if (set->PeekInt(6103) > cap) {
          set->PokeInt(6103, cap);
          set->PokeDouble(6104, cap * 5000.0);
        }
        amount = set->PeekDouble(6104);
      }
      SERFIO_PutRealNum(cov, kw::kCoverageAmount, amount);
      if (r.endYears >= 0)
        ends(cov, set->PeekInt(r.endYears));
      else if (r.endYears == -65)
        ends(cov, 65 - doc->PeekInt(6709));
      else if (r.endYears == -75)
        ends(cov, 75 - age);
      if (number == 11) {
        const bool nonSmoker = set->PeekInt(4073) != 0;
        SERFIO_PutInteger(cov, kw::kCoverageRiskClass, nonSmoker ? 3 : 5);
        SERFIO_PutInteger(life, kw::kSmokingStatus, nonSmoker ? 1 : 2);
      }
      doc->PokeInt(r.docFlag, 1);
      if (number <= 10) {
        rater.CriticalIllness(cov, i);
        anyRider = true;
        if (!insured) ciOther = true;
      }
      if ((number == 3 || number == 8) && age > highest65) highest65 = age;
    }
    if (multiple) WriteCoverageInstance(lifeNo, set, &otherCount);
    WriteYearDateVector(lifeNo, set, policy);
    if (!insured && terms > 2000000.0) doc->PokeInt(4232, 1);
    set->Flush();
  }
  WriteYearCountVector(set, policy);

  doc->PokeInt(4212, adb);
  doc->PokeInt(4216, gib);
  doc->PokeInt(4219, joint);
  doc->PokeInt(4222, t20);
  doc->PokeInt(4221, t10);
  doc->PokeInt(4214, child1);
  doc->PokeInt(4215, child2);
  doc->PokeInt(4213, anyRider);
  doc->PokeInt(4208, termOther);
  doc->PokeInt(6504, ciOther);
  for (int flag : {4226, 4227, 4228}) doc->PokeInt(flag, 0);
  SERFIO_PutInteger(policy, kw::kHighestAge65, highest65);
}

// ---- Per-participant operations

bool GulcalcAdaptor::WriteCoverageInstance(int userId, DRecSet* indivs, int* count) {
  GULDocument* doc = Doc();
  const long keep = indivs->GetIndex();
  const int k = 100 - doc->PeekInt(4258);
  if (indivs->PeekInt(5050) == 0) {
    indivs->Goto(keep);
    return true;
  }
  ++*count;
  HSCINSTANCE cov = SERFIO_NewSCInstance(didu, kw::kOtherCoverageSC);
  DIDU_UserIDSet(cov, userId);
  DMemRecSet rows(LoadSymTable("ULSUBSTD"), nullptr);
  doc->ReadParticipantRatings(indivs, rows);
  const bool hasRow = rows.Goto(113) && rows.Valid() && rows.GetIndex() == 113;
  const int ageNow = CalcAgeNearestBirthday(indivs->PeekJulian(4159), m_effective);
  if (indivs->PeekInt(5528) != 0) SERFIO_PutInteger(cov, kw::kOtherRatedYears, indivs->PeekInt(5529) - ageNow);
  if (indivs->PeekInt(4146) < 18) {
    if (indivs->PeekInt(4073) != 0) {
      SERFIO_PutInteger(cov, kw::kOtherAdultRates, 1);
      doc->PokeInt(4239, 1);
    } else {
      SERFIO_PutInteger(cov, kw::kOtherAdultRates, 2);
    }
  }
  const int type = indivs->PeekInt(5046);
  if (type == 0) doc->PokeInt(6602, 1);
  if (type == 1) doc->PokeInt(6600, 1);
  if (type == 3) doc->PokeInt(6601, 1);
  if ((type == 0 || type == 3) && indivs->PeekInt(5041) != 0) doc->PokeInt(6600, 1);
  SERFIO_PutInteger(cov, kw::kOtherRateKind, type);
  SERFIO_PutBoolType(cov, kw::kOtherSwitch, indivs->PeekInt(5041) != 0);
  SERFIO_PutInteger(cov, kw::kOtherSwitchYear,
                    indivs->PeekInt(5047) == 1 ? indivs->PeekInt(5089) - ageNow : indivs->PeekInt(5044));

  HVector face = Dated(cov, kw::kOtherFace);
  double a = indivs->PeekDouble(5045);
  if (indivs->PeekInt(5038) == 0) {
    SetYears(face, 0, k, a, 0);
  } else {
    SetYear(face, 0, a, 0);
    DMemRecSet changes(LoadSymTable("ULLIST"), nullptr);
    DBlobClipBuffer block(1, 1);
    if (indivs->Request(5201, block)) {
      block.Reset();
      if (block.GetBytesUsed() == 0 || !changes.GetAllFromClipBuffer(block)) changes.Zap();
    }
    if (changes.GetRecordCount() > 0) {
      changes.Flush();
      changes.Rewind();
      for (int j = 1; changes.Skip(1); ++j) {
        double x = changes.PeekDouble(4917);
        if (x > 0 && indivs->PeekInt(4146) >= 80) x = 0;
        a += x;
        SetYear(face, j, a, 0);
      }
    } else {
      SetYears(face, 1, k, 0.0, 0);
    }
  }
  // The first four covered participants' coverage, with or without adjustments, for the reports.
  if (*count >= 1 && *count <= 4) {
    doc->PokeInt(5604 + *count, 1);
    doc->PokeVector(5600 + *count, face);
  }
  if (hasRow) {
    indivs->PokeInt(4150, indivs->PeekInt(5528) != 0 && rows.PeekInt(6620) != 0 ? rows.PeekInt(6622) : 0);
    if (rows.PeekInt(4506) != 0) {
      SERFIO_PutRealNum(cov, kw::kOtherFlatExtra, rows.PeekDouble(4514));
      indivs->PokeInt(5524, 1);
      indivs->PokeDouble(5523, rows.PeekDouble(4514));
      SERFIO_PutRealNum(cov, kw::kOtherPercentExtra, (rows.PeekDouble(4515) + 1.0) * 100.0);
    } else {
      indivs->PokeInt(5524, 0);
    }
    if (rows.PeekInt(4509) != 0) {
      Rater rater(indivs, rows, m_effective);
      const int y = rows.PeekInt(4513);
      rater.Temporary(SERFIO_GetVector(cov, kw::kOtherTemporaryExtra), rows.PeekDouble(4516), y);
      indivs->PokeInt(5526, 1);
      indivs->PokeDouble(5525, rows.PeekDouble(4516));
      indivs->PokeInt(5527, y);
      rater.Temporary(SERFIO_GetVector(cov, kw::kOtherRatingYears), rows.PeekDouble(4517), rows.PeekInt(4512));
    } else {
      indivs->PokeInt(5526, 0);
    }
  }
  indivs->Goto(keep);
  return true;
}

bool GulcalcAdaptor::WriteYearDateVector(int index, DRecSet* indivs, HSCINSTANCE instance) {
  // By year from the effective date, as the engine reads it.
  if (index >= 1) SetYear(Dated(instance, kw::kYearBase), index - 1, indivs->PeekInt(5300), 0);
  return true;
}

bool GulcalcAdaptor::WriteYearCountVector(DRecSet*, HSCINSTANCE instance) {
  GULDocument* doc = Doc();
  SERFIO_PutInteger(instance, kw::kDesignatedCoverage, doc->GetTDGoverning() + 1);
  doc->PokeInt(5520, doc->GetTDGoverning() + 1);
  HVector v = Dated(instance, kw::kYearAmount);
  for (int j = 0; j < doc->GetTDCount(); ++j) SetYear(v, j, doc->GetTDVector()[j], 0);
  return true;
}

int GulcalcAdaptor::AbbreviateName(char* out, const char* first, const char* last) {
  out[0] = 0;
  const char* f = first ? first : "";
  const char* l = last ? last : "";
  const int L = static_cast<int>(std::strlen(l));
  if (L > 22) return std::snprintf(out, 26, "%-1c. %-1.22s", f[0] ? f[0] : ' ', l);
  const int F = static_cast<int>(std::strlen(f));
  const int room = 23 - L;
  if (F <= room) return std::snprintf(out, 26, "%-*s %-*.22s", F, f, L, l);
  return std::snprintf(out, 26, "%-*.*s. %-*.22s", room, room, f, L, l);
}
