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
#include "alltc.h"
#include "ulsym.h"

namespace kw = NUL::kw;

namespace {

// The echo fields of a rated term or critical-illness coverage on the participant (0: none).
struct RatingEcho {
  // The Rater writers copy what they send to the engine into these participant symbols. varFirst
  // is the start of a run of consecutive symbols: Rater::Variable stores band 1 there, band 2 at
  // varFirst + 1 and so on, so the symbols behind it must stay adjacent.
  int permFlag, permAmount, tempFlag, tempYears, tempAmount, secondFlag, secondValue, varFlag, varCount, varFirst,
      fourth;
};
// Initialised by position, in the order of the RatingEcho fields: permanent flag and amount,
// temporary flag, years and amount, second flag and value, variable flag, band count and first
// band, then fourth. A symbol out of place still compiles and sends the echo to another field.
constexpr RatingEcho kTerm20Echo = {ulsym::Rider4132, ulsym::PermanentFlatExtra20YearTerm, ulsym::Rider4134, ulsym::TemporaryFlatExtraYears20YearTerm, ulsym::TemporaryFlatExtra20YearTerm, ulsym::Rider4133, ulsym::SecondPermanentValue20YearTerm, ulsym::Rider5959, ulsym::VariableExtraBands20YearTerm, ulsym::VariableExtraOfBand120YearTerm, ulsym::Rider4135};
constexpr RatingEcho kTerm10Echo = {ulsym::Rider4128, ulsym::PermanentFlatExtra10YearTerm, ulsym::Rider4130, ulsym::TemporaryFlatExtraYears10YearTerm, ulsym::TemporaryFlatExtra10YearTerm, ulsym::Rider4129, ulsym::SecondPermanentValue10YearTerm, ulsym::Rider5950, ulsym::VariableExtraBands10YearTerm, ulsym::VariableExtraOfBand110YearTerm, ulsym::Rider4131};

// The critical-illness family in writing order.
struct CIRow {
  int flag;          // participant flag (rows 3 and 8: also document 6700)
  int plan;          // participant plan field; rows 3 and 8 read document 6708, row 11 participant 6763
  // In rows 1 to 10 the second code is the first plus 1024, for example 513 and 1537.
  // WriteCoveragesToDidu takes the second when the participant's plan field is 105, except in rows
  // 3 and 8, where the document decides for the whole proposal.
  int first, second; // variant codes
  int amount;
  int endYears;      // participant years field; -1 none; -65 = 65 - document 6709; -75 = 75 - age
  int docFlag;
  // Index of the row in the participant's ULSUBSTD ratings that holds the extras for this
  // coverage; Rater::CriticalIllness looks it up through Has.
  int ratingRow;     // 0: not rated
  RatingEcho echo;
};
// The position in this table is part of the logic: WriteCoveragesToDidu and Rater::CriticalIllness
// test row numbers (3 and 8, 11, 12, 1 and 6) and address kCIRows[5] directly. Inserting or
// reordering rows means changing those tests as well. The order is also the order in which a
// participant's coverages are created and numbered.
constexpr CIRow kCIRows[12] = {
    {ulsym::Rider6000, ulsym::Rider6002, 513, 1537, ulsym::CriticalIllnessAmount6001, ulsym::Ci6003, ulsym::ReportFlag6010, 122, {ulsym::Rider6026, ulsym::PermanentFlatExtraCriticalIllness1, ulsym::Rider6028, ulsym::TemporaryFlatExtraYearsCriticalIllness1, ulsym::TemporaryFlatExtraCriticalIllness1, ulsym::SecondPermanentValueAppliedCriticalIllness1, ulsym::SecondPermanentValueCriticalIllness1, ulsym::Rider6031, ulsym::VariableExtraBandsCriticalIllness1, ulsym::VariableExtraOfBand1CriticalIllness1, 0}},
    {ulsym::Rider6658, ulsym::Rider6660, 576, 1600, ulsym::CriticalIllnessAmount6659, -1, ulsym::ReportFlag6661, 131, {ulsym::PermanentFlatExtraAppliedCriticalIllness2, ulsym::PermanentFlatExtraCriticalIllness2, ulsym::TemporaryFlatExtraAppliedCriticalIllness2, ulsym::TemporaryFlatExtraYearsCriticalIllness2, ulsym::TemporaryFlatExtraCriticalIllness2, ulsym::SecondPermanentValueAppliedCriticalIllness2, ulsym::SecondPermanentValueCriticalIllness2, 0, 0, 0, 0}},
    {ulsym::JointCriticalIllnessRider, ulsym::ReturnOfPremiumOnDeath, 832, 1856, ulsym::JointCriticalIllnessAmount, -65, ulsym::EnhancedJointRiderWritten, 149, {ulsym::PermanentFlatExtraAppliedCriticalIllness3, ulsym::PermanentFlatExtraCriticalIllness3, ulsym::TemporaryFlatExtraAppliedCriticalIllness3, ulsym::TemporaryFlatExtraYearsCriticalIllness3, ulsym::TemporaryFlatExtraCriticalIllness3, ulsym::SecondPermanentValueAppliedCriticalIllness3, ulsym::SecondPermanentValueCriticalIllness3, 0, 0, 0, 0}},
    {ulsym::Rider6004, ulsym::Rider6006, 514, 1538, ulsym::CriticalIllnessAmount6005, -1, ulsym::ReportFlag6011, 123, {ulsym::PermanentFlatExtraAppliedCriticalIllness4, ulsym::PermanentFlatExtraCriticalIllness4, ulsym::TemporaryFlatExtraAppliedCriticalIllness4, ulsym::TemporaryFlatExtraYearsCriticalIllness4, ulsym::TemporaryFlatExtraCriticalIllness4, ulsym::SecondPermanentValueAppliedCriticalIllness4, ulsym::SecondPermanentValueCriticalIllness4, 0, 0, 0, 0}},
    {ulsym::Rider6007, ulsym::Rider6009, 520, 1544, ulsym::CriticalIllnessAmount6008, -1, ulsym::ReportFlag6012, 124, {ulsym::PermanentFlatExtraAppliedCriticalIllness5, ulsym::PermanentFlatExtraCriticalIllness5, ulsym::TemporaryFlatExtraAppliedCriticalIllness5, ulsym::TemporaryFlatExtraYearsCriticalIllness5, ulsym::TemporaryFlatExtraCriticalIllness5, ulsym::SecondPermanentValueAppliedCriticalIllness5, ulsym::SecondPermanentValueCriticalIllness5, 0, 0, 0, 0}},
    {ulsym::Rider5835, ulsym::Rider5853, 2049, 3073, ulsym::CriticalIllnessAmount5836, ulsym::Ci5904, ulsym::ReportFlag5857, 118, {ulsym::Rider5906, ulsym::PermanentFlatExtraCriticalIllness6, ulsym::Rider5908, ulsym::TemporaryFlatExtraYearsCriticalIllness6, ulsym::TemporaryFlatExtraCriticalIllness6, ulsym::SecondPermanentValueAppliedCriticalIllness6, ulsym::SecondPermanentValueCriticalIllness6, ulsym::Rider5911, ulsym::VariableExtraBandsCriticalIllness6, ulsym::VariableExtraOfBand1CriticalIllness6, 0}},
    {ulsym::Rider6651, ulsym::Rider6653, 2112, 3136, ulsym::CriticalIllnessAmount6647, -1, ulsym::ReportFlag6654, 130, {ulsym::PermanentFlatExtraAppliedCriticalIllness7, ulsym::PermanentFlatExtraCriticalIllness7, ulsym::TemporaryFlatExtraAppliedCriticalIllness7, ulsym::TemporaryFlatExtraYearsCriticalIllness7, ulsym::TemporaryFlatExtraCriticalIllness7, ulsym::SecondPermanentValueAppliedCriticalIllness7, ulsym::SecondPermanentValueCriticalIllness7, 0, 0, 0, 0}},
    {ulsym::SecondJointCriticalIllnessRider, ulsym::ReturnOfPremiumOnDeath, 2368, 3392, ulsym::SecondJointCriticalIllnessAmount, -65, ulsym::EnhancedJointRiderWritten, 148, {ulsym::PermanentFlatExtraAppliedCriticalIllness8, ulsym::PermanentFlatExtraCriticalIllness8, ulsym::TemporaryFlatExtraAppliedCriticalIllness8, ulsym::TemporaryFlatExtraYearsCriticalIllness8, ulsym::TemporaryFlatExtraCriticalIllness8, ulsym::SecondPermanentValueAppliedCriticalIllness8, ulsym::SecondPermanentValueCriticalIllness8, 0, 0, 0, 0}},
    {ulsym::Rider5837, ulsym::Rider5854, 2050, 3074, ulsym::CriticalIllnessAmount5838, -1, ulsym::ReportFlag5858, 119, {ulsym::PermanentFlatExtraAppliedCriticalIllness9, ulsym::PermanentFlatExtraCriticalIllness9, ulsym::TemporaryFlatExtraAppliedCriticalIllness9, ulsym::TemporaryFlatExtraYearsCriticalIllness9, ulsym::TemporaryFlatExtraCriticalIllness9, ulsym::SecondPermanentValueAppliedCriticalIllness9, ulsym::SecondPermanentValueCriticalIllness9, 0, 0, 0, 0}},
    {ulsym::Rider5841, ulsym::Rider5856, 2056, 3080, ulsym::CriticalIllnessAmount5842, -1, ulsym::ReportFlag5860, 121, {ulsym::PermanentFlatExtraAppliedCriticalIllness10, ulsym::PermanentFlatExtraCriticalIllness10, ulsym::TemporaryFlatExtraAppliedCriticalIllness10, ulsym::TemporaryFlatExtraYearsCriticalIllness10, ulsym::TemporaryFlatExtraCriticalIllness10, ulsym::SecondPermanentValueAppliedCriticalIllness10, ulsym::SecondPermanentValueCriticalIllness10, 0, 0, 0, 0}},
    {ulsym::GuardonaCIChildRider, ulsym::ItsReturnOfPremiumOnDeath, 16, ulsym::RequirementFlagsMode, ulsym::GuardonaCIChildAmount, -75, ulsym::ReportFlag6165, 0, {}},
    {ulsym::MultipleChildrenCIRider, 0, 32, 32, ulsym::Amount6104, ulsym::ChildrensRiderDuration, ulsym::ReportFlag6166, 0, {}},
};

// Document echo flags set to 0 before the participants are written.
constexpr int kClearedFlags[] = {ulsym::MultipleCoveragePresent, ulsym::MultipleCoverageOfCoveredLife1Present, ulsym::MultipleCoverageOfCoveredLife2Present, ulsym::MultipleCoverageOfCoveredLife3Present, ulsym::MultipleCoverageOfCoveredLife4Present, ulsym::ReportFlag5857, ulsym::ReportFlag5858, ulsym::ReportFlag5859, ulsym::ReportFlag5860, ulsym::ReportFlag6010, ulsym::ReportFlag6011, ulsym::ReportFlag6012,
                                 ulsym::ReportFlag6023, ulsym::ReportFlag6024, ulsym::ReportFlag6025, ulsym::ReportFlag6654, ulsym::ReportFlag6661, ulsym::SecondCriticalIllnessVariantChosen, ulsym::ReportFlag6165, ulsym::ReportFlag6166, ulsym::WaiverOfCostsAllCoveragesPresent, ulsym::WaiverOfCostsOwnCoveragesPresent, ulsym::EnhancedWaiverPresent, ulsym::WaiverOnDeathAndDisabilityPresent};

// Symbol 0 marks an echo the coverage does not have, so the writers can pass table fields on
// without testing them first.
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
  // A null path becomes an empty string, since a std::string cannot be built from a null pointer.
  // BaseAdjustment takes the empty string as having no rate file to open.
  return folder ? folder : "";
}

}  // namespace

// Answers the number of payments per year, which PreCalc hands on as p. The waiver amounts and the
// premium limit are multiplied by it to turn an amount per payment into a yearly one. The same
// figure is kept in the document as PaymentsPerYear.
double GulcalcAdaptor::WritePremiumModeToDidu(HSCINSTANCE plan) {
  static const int kModes[5] = {0, 1, 3, 5, 7};
  // Both tables are indexed by the frequency itself, and entry 0 only fills the unused place.
  // Frequency 3 sends mode 5 to the engine and answers 4.0 payments; frequency 4 sends mode 7 and
  // answers 12.0.
  static const double kPayments[5] = {1.0, 1.0, 2.0, 4.0, 12.0};
  const int frequency = Doc()->PeekInt(ulsym::PremiumFrequency);
  // A frequency outside 1 to 4 pays once a year and tells the engine nothing.
  if (frequency < 1 || frequency > 4) {
    Doc()->PokeDouble(ulsym::PaymentsPerYear, 1.0);
    return 1.0;
  }
  SERFIO_PutInteger(plan, kw::kPremiumMode, kModes[frequency]);
  Doc()->PokeDouble(ulsym::PaymentsPerYear, kPayments[frequency]);
  return kPayments[frequency];
}

namespace {

// One participant's rating rows and the writers of each kind of rating.
class Rater {
 public:
  // Keeps a pointer to the participant set and a reference to the rating rows and owns neither.
  // The rows must already hold the ratings of the participant the set stands on, so the callers
  // run ReadParticipantRatings first and build a new Rater for each participant.
  Rater(DRecSet* p, DMemRecSet& rows, long effective) : p_(p), rows_(rows), effective_(effective) {}

  // More than a test: on success the cursor of the rating rows is left on the row, and
  // PermanentFlat, TemporaryFlat, Variable and SecondValue read from wherever the cursor stands.
  // They must therefore follow a successful Has. The index is compared again so that a cursor
  // standing on another row is not taken for a hit.
  bool Has(int row) { return rows_.Goto(row) && rows_.Valid() && rows_.GetIndex() == row; }

  // Dated vector from the effective date: value at offsets 0 to years - 1, 0 at years to 99.
  void Temporary(HVector v, double value, int years) {
    // The base date is set before the first value, because the entries are placed by dates counted
    // from the effective date. With 5 years the value stands at offsets 0 to 4 and an explicit 0
    // at 5 to 99; with 0 years all hundred entries are 0.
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
    if (Has(row) && rows_.PeekInt(ulsym::MultiplierChosen) != 0) {
      Put(p_, flag, 1);
      PutD(p_, value, rows_.PeekDouble(ulsym::Multiplier));
      // The participant keeps the factor and the engine gets a percentage: 1.5 is sent as 150.
      // Without a chosen multiplier the engine gets 100, the same as a factor of 1.0.
      SERFIO_PutRealNum(cov, kw::kCoverageRating, rows_.PeekDouble(ulsym::Multiplier) * 100.0);
    } else {
      Put(p_, flag, 0);
      SERFIO_PutRealNum(cov, kw::kCoverageRating, 100.0);
    }
  }

  // Reads the current rating row. kCoverageRating receives the flat extra as entered here, not a
  // percentage as in Multiplier, so the scale of that keyword depends on the kind of coverage.
  // When the extra is not chosen the flag alone is cleared; the echoed amount and the keyword are
  // left as they were.
  void PermanentFlat(HSCINSTANCE cov, const RatingEcho& e) {
    if (rows_.PeekInt(ulsym::PermanentFlatExtraChosen) != 0) {
      Put(p_, e.permFlag, 1);
      PutD(p_, e.permAmount, rows_.PeekDouble(ulsym::PermanentFlatExtra));
      SERFIO_PutRealNum(cov, kw::kCoverageRating, rows_.PeekDouble(ulsym::PermanentFlatExtra));
    } else {
      Put(p_, e.permFlag, 0);
    }
  }
  void TemporaryFlat(HSCINSTANCE cov, const RatingEcho& e) {
    const int years = rows_.PeekInt(ulsym::TemporaryDuration);
    if (rows_.PeekInt(ulsym::TemporaryFlatExtraChosen) > 0) {
      Temporary(SERFIO_GetVector(cov, kw::kCoverageTemporaryExtra), rows_.PeekDouble(ulsym::TemporaryFlatExtra), years);
      Put(p_, e.tempFlag, 1);
      PutD(p_, e.tempAmount, rows_.PeekDouble(ulsym::TemporaryFlatExtra));
      Put(p_, e.tempYears, years);
    } else {
      Put(p_, e.tempFlag, 0);
    }
  }
  // Spreads the stored bands over the projection, one band for 20 years. With bands of 1.5 and
  // 2.0, offsets 0 to 19 get 1.5, offsets 20 to 39 get 2.0 and later years 0. The participant
  // receives the number of bands and the value of each.
  void Variable(HSCINSTANCE cov, const RatingEcho& e) {
    if (rows_.PeekInt(ulsym::VariableExtraChosen) == 0) {
      Put(p_, e.varFlag, 0);
      return;
    }
    DMemRecSet bands(LoadSymTable("ULTRMRATING"), nullptr);
    DBlobClipBuffer block(1, 1);
    if (rows_.Request(ulsym::VariableExtraByYear, block)) {
      block.Reset();
      // An empty or unreadable block leaves no bands. The coverage is then echoed with one band of
      // 0.0 and its vector is filled with zeros.
      if (block.GetBytesUsed() == 0 || !bands.GetAllFromClipBuffer(block)) bands.Zap();
    }
    bands.Rewind();
    double v = bands.Skip(1) ? bands.PeekDouble(ulsym::ExtraOfTheYear) : 0.0;
    int count = 1;
    Put(p_, e.varFlag, 1);
    Put(p_, e.varCount, count);
    PutD(p_, e.varFirst, v);
    HVector vec = SERFIO_GetVector(cov, kw::kCoverageRatings);
    VecLLSetBaseDate(vec, effective_);
    for (int i = 1; i <= GULDocument::m_ciMAX_VUVEDEZAVIDU; ++i) {
      VecSetValD(vec, AdjustJulianByModPeriods(effective_, i - 1, 1), v, 0);
      // i counts from 1 while the offset written is i - 1, so the change after i = 20 first
      // applies to offset 20, the twenty-first year. Once the bands run out the value drops to 0
      // rather than repeating the last band.
      if (i % 20 == 0) {
        if (bands.Skip(1)) {
          v = bands.PeekDouble(ulsym::ExtraOfTheYear);
          ++count;
          Put(p_, e.varCount, count);
          // The test is needed although PutD ignores symbol 0: with varFirst 0 the sum would be 1
          // for the second band, and PutD would write to that symbol.
          if (e.varFirst) PutD(p_, e.varFirst + count - 1, v);
        } else {
          v = 0.0;
        }
      }
    }
  }
  // Writes the value negated into kCoverageRatings for 100 years, so 0.5 goes in as -0.5. Variable
  // fills the same vector, and the callers run this method after it, so a chosen second value
  // takes the place of the bands in those years. A chosen value of 0 or less clears its flag and
  // still fills the vector with zeros.
  void SecondValue(HSCINSTANCE cov, const RatingEcho& e) {
    if (rows_.PeekInt(ulsym::SecondPermanentValueChosen) == 0) {
      Put(p_, e.secondFlag, 0);
      return;
    }
    double x = rows_.PeekDouble(ulsym::RatingAmount4515);
    if (x > 0) {
      Put(p_, e.secondFlag, 1);
      PutD(p_, e.secondValue, x);
    } else {
      x = 0;
      Put(p_, e.secondFlag, 0);
    }
    Fill(SERFIO_GetVector(cov, kw::kCoverageRatings), 0, 100, -x);
  }

  // Rates one renewable term from its row. The flags are cleared first so that a participant whose
  // rating row was removed does not keep the echoes of an earlier calculation.
  void Term(HSCINSTANCE cov, int row, const RatingEcho& e) {
    Put(p_, e.permFlag, 0);
    Put(p_, e.tempFlag, 0);
    Put(p_, e.secondFlag, 0);
    Put(p_, e.fourth, 0);
    if (!Has(row)) {
      // An unrated term still gets its rating vector, with 0 in each of the 100 years.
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
    // Rows 1 and 6 are the ones whose echoes in kCIRows include symbols for variable extras, so
    // Variable is run for them alone.
    const bool variable = number == 1 || number == 6;
    if (number == 5 || number == 9 || number == 10) {
      Put(p_, e.tempFlag, 0);
    } else if (!variable) {
      Put(p_, e.permFlag, 0);
      Put(p_, e.tempFlag, 0);
    }
    // A rated coverage is written by the shared writers and leaves here, with SecondValue after
    // Variable because both fill kCoverageRatings. What follows applies to a coverage without a
    // rating row: it resets the echoes that this row of the table has and, for rows 1, 5, 6 and
    // 10, sends a rating of 0.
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
    // Called twice for an insured of a joint proposal: first without store, for the equivalent
    // age, then with store from Base. Both calls must come to the same figure, since the first
    // feeds the joint age and the second the rated years sent to the engine. Below age 18 the
    // answer is 0 even if an adjustment was entered.
    if (!Has(101) || rows_.PeekInt(ulsym::RatedAgeAdjustmentChosen) == 0 || age < 18) return 0;
    int adjustment = rows_.PeekInt(ulsym::RatedAgeAdjustment);
    // A percentage extra is turned into years through the rate table; otherwise the entered number
    // of years is used as it stands.
    if (rows_.PeekInt(ulsym::PercentageAgeAdjustment) != 0) {
      const int risk = p_->PeekInt(ulsym::RiskClass);
      // The rate table codes this the other way round from the engine: risk classes 3 to 5 are 2
      // here, while kSmokingStatus gets 1 for them. Classes 6 and 7 give 1, and the rest 99.
      const int smoking = (risk >= 3 && risk <= 5) ? 2 : (risk == 6 || risk == 7) ? 1 : 99;
      const std::string folder = RatesFolder();
      HRATEFILE file = folder.empty() ? nullptr : RATEIO_Initialize(folder.c_str(), "MISCVKUL.ERF", "", 0);
      double value[1] = {0.0};
      const bool read = file && RATEIO_Read_Table(file, 1, "RATED_AGE_ADJUSTMENT", age, p_->PeekInt(ulsym::Sex), smoking,
                                                  rows_.PeekInt(ulsym::PercentageExtraChoice), 1, 1, 1, 1, 1, 1, value) == 0;
      RATEIO_Terminate(file);
      // When the folder, the file or the table entry is missing, the calculation goes on with the
      // entered adjustment. The log line is written on the storing call only, so the earlier pass
      // for the equivalent age does not report the same failure a second time.
      if (!read) {
        if (store)
          CLog::Printf("RATED_AGE_ADJUSTMENT of MISCVKUL.ERF could not be read for participant %ld; its rating row "
                       "keeps the entered adjustment %d\n", p_->GetIndex(), adjustment);
        return adjustment;
      }
      // Fractions are cut, not rounded: 3.7 years count as 3.
      adjustment = static_cast<int>(std::trunc(value[0]));
      if (store) {
        // The looked-up years are put into the row in memory first, then all the rows are packed
        // into one block and stored with the participant, because the ratings are kept there as a
        // single field.
        rows_.PokeInt(ulsym::PercentageAgeAdjustment, adjustment);
        rows_.PokeInt(ulsym::RatedAgeAdjustment, adjustment);
        rows_.Flush();
        DBlobClipBuffer block(1, 1);
        rows_.PutAllInClipBuffer(block);
        block.Reset();
        p_->Poke(ulsym::Ratings, block);
        rows_.Rewind();
        // Packing the rows moves their cursor, and Base goes on reading row 101 after this call,
        // so the cursor is put back on it.
        rows_.Goto(101);
      }
    }
    return adjustment;
  }

  // Base coverage of an insured: echoes, life 134 and 220; answers the rated age adjustment.
  int Base(HSCINSTANCE life, int age) {
    // Without row 101 the insured is unrated: the three flags are cleared so that no earlier echo
    // remains, and nothing is sent on the life.
    if (!Has(101)) {
      Put(p_, ulsym::RatedAgeApplied, 0);
      Put(p_, ulsym::PermanentFlatExtraApplied, 0);
      Put(p_, ulsym::TemporaryFlatExtraApplied, 0);
      return 0;
    }
    int adjustment = 0;
    // The same conditions as in BaseAdjustment, so the flag agrees with the years answered. At age
    // 45 with an adjustment of 5, both rated ages are stored as 50 and 5 is answered.
    if (rows_.PeekInt(ulsym::RatedAgeAdjustmentChosen) != 0 && age >= 18) {
      adjustment = BaseAdjustment(age, true);
      Put(p_, ulsym::RatedAgeApplied, 1);
      Put(p_, ulsym::RatedAge, adjustment + age);
      Put(p_, ulsym::RatedAgeForTheReports, adjustment + age);
      // Read after BaseAdjustment, which may just have replaced PercentageAgeAdjustment with the
      // years from the rate table.
      Put(p_, ulsym::PercentageExtraAgeAdjustmentApplied, rows_.PeekInt(ulsym::PercentageExtraChosen) != 0 ? rows_.PeekInt(ulsym::PercentageAgeAdjustment) : 0);
    } else {
      Put(p_, ulsym::RatedAgeApplied, 0);
    }
    if (rows_.PeekInt(ulsym::PermanentFlatExtraChosen) != 0) {
      Put(p_, ulsym::PermanentFlatExtraApplied, 1);
      PutD(p_, ulsym::PermanentFlatExtraPer1000, rows_.PeekDouble(ulsym::PermanentFlatExtra));
      // The extras of the base coverage go on the life instance, not on a coverage instance as the
      // riders' extras do.
      SERFIO_PutRealNum(life, kw::kLifeFlatExtra, rows_.PeekDouble(ulsym::PermanentFlatExtra));
    } else {
      Put(p_, ulsym::PermanentFlatExtraApplied, 0);
    }
    if (rows_.PeekInt(ulsym::TemporaryFlatExtraChosen) > 0) {
      const int years = rows_.PeekInt(ulsym::TemporaryDuration);
      Temporary(SERFIO_GetVector(life, kw::kLifeTemporaryExtra), rows_.PeekDouble(ulsym::TemporaryFlatExtra), years);
      Put(p_, ulsym::TemporaryFlatExtraApplied, 1);
      PutD(p_, ulsym::TemporaryFlatExtraPer1000, rows_.PeekDouble(ulsym::TemporaryFlatExtra));
      Put(p_, ulsym::TemporaryFlatExtraYears, years);
    } else {
      Put(p_, ulsym::TemporaryFlatExtraApplied, 0);
    }
    return adjustment;
  }

 private:
  DRecSet* p_;
  DMemRecSet& rows_;
  long effective_;
};

}  // namespace

// Walks the participants several times. The early passes settle what the main walk needs: the
// number of insureds, their equivalent age and the child a waiver covers. The main walk then
// creates one life per participant, followed by that participant's coverages, and the flags for
// the reports are stored at the end. PreCalc must have cleared the calculation flags and
// LargeAmount before, because they are only raised here.
void GulcalcAdaptor::WriteCoveragesToDidu(HSCINSTANCE plan, HSCINSTANCE policy, long effective, double p) {
  GULDocument* doc = Doc();
  DRecSet* set = doc->GetUL()->GetIndivs();
  const int product = doc->PeekInt(ulsym::ProductCode);
  const GULEqaCalls* eqa = GULDocument::GetEqaCalls();
  DMemRecSet rows(LoadSymTable("ULSUBSTD"), nullptr);

  // Insureds: N of the participants with 4124 set, in set order.
  int n = 1;
  // One insured unless the product says otherwise: 22 takes two, and 23 counts those flagged, up
  // to five. With seven flagged, the first five are insured and the other two are written as lives
  // that are not.
  if (product == 22) {
    n = 2;
  } else if (product == 23) {
    n = 0;
    set->Rewind();
    while (set->Skip(1))
      if (set->PeekInt(ulsym::BaseInsured) != 0 && n < 5) ++n;
  }
  if (product == 22) {
    SERFIO_PutBoolType(policy, kw::kChargesEnd, doc->PeekInt(ulsym::PaidUpOnFirstDeath) != 0);
    // The set is moved to the shortest-lived insured and then back. The index is compared after
    // Goto so that the life expectancy of another participant is not used; if the insured is not
    // found, 0 is sent.
    const long keep = set->GetIndex();
    int expectancy = 0;
    if (set->Goto(doc->PeekLong(ulsym::ShortestLivedBaseInsured)) && set->GetIndex() == doc->PeekLong(ulsym::ShortestLivedBaseInsured)) expectancy = set->PeekInt(ulsym::LifeExpectancy);
    set->Goto(keep);
    SERFIO_PutInteger(policy, kw::kChargesEndYear, expectancy);
  }
  doc->PokeDouble(ulsym::JointRiderAge, 0.0);
  doc->PokeInt(ulsym::NumberOfInsureds, n);

  // The equivalent age comes first: the other-coverage instances written during the walk read it.
  int equivalent = 0;
  {
    void* h = nullptr;
    // Only the joint products 22 and 23 open the calculator. For another product h stays null and
    // the equivalent age is simply the age of the first base insured.
    if (product == 22) h = eqa->Initialize("", 0, doc->PeekInt(ulsym::PaidUpOnFirstDeath));
    if (product == 23) h = eqa->Initialize("", 1, 0);
    if (h) eqa->InitInsureds(h, n);
    int index = 0;
    set->Rewind();
    while (set->Skip(1)) {
      // Picks the first n flagged participants in set order, the same choice the main walk makes
      // with insuredIndex. The two must stay alike, or the joint age would be worked out from
      // other lives than those written as insured.
      if (set->PeekInt(ulsym::BaseInsured) == 0 || index >= n) continue;
      const int age = CalcAgeNearestBirthday(set->PeekJulian(ulsym::BirthDate), effective);
      if (index == 0) equivalent = age;
      if (h) {
        doc->ReadParticipantRatings(set, rows);
        Rater rater(set, rows, effective);
        // The calculator's sex code is the reverse of the engine's: 2 for female here, 1 for
        // female in kSexCode. The risk class is shifted by 2 in both, so class 3 is passed as 1.
        eqa->AddInsured(h, index, age, rater.BaseAdjustment(age, false), set->PeekInt(ulsym::Sex) == alltc::SEXCODES::Female ? 2 : 1,
                        set->PeekInt(ulsym::RiskClass) - 2);
      }
      ++index;
    }
    if (h) {
      // Replaces the first insured's age, which equivalent held until now, with the joint age of
      // all the insureds added.
      equivalent = eqa->Calculate(h, 1, 1, nullptr);
      eqa->Deinitialize(h);
    }
  }
  doc->PokeInt(ulsym::JointEqualAge, equivalent);

  // The child a single-life waiver on death and disability covers: the last base insured under 18.
  int child = 0;
  if (product == 21) {
    int position = 0;
    set->Rewind();
    while (set->Skip(1)) {
      ++position;
      // The position counts all participants from 1, as lifeNo does in the main walk, so it can be
      // used directly as the number of the covered life. If several qualify, the last one stays.
      if (set->PeekInt(ulsym::BaseInsured) != 0 && CalcAgeNearestBirthday(set->PeekJulian(ulsym::BirthDate), effective) < 18)
        child = position;
    }
  }
  // Cleared before the walk because a flag is set when a participant has the coverage; one left
  // from the calculation before would otherwise still show a coverage since removed.
  for (int flag : kClearedFlags) doc->PokeInt(flag, 0);

  bool adb = false, gib = false, joint = false, t20 = false, t10 = false, child1 = false, child2 = false,
       anyRider = false, termOther = false, ciOther = false, jointWritten = false;
  int highest65 = 0, lifeNo = 0, coverageNo = 0, insuredIndex = 0, otherCount = 0;
  const bool multiple = doc->PeekInt(ulsym::MultipleLumivest) != 0;
  const double taxRate = doc->PeekDouble(ulsym::TaxRateShown);
  const bool ciDoc = doc->PeekInt(ulsym::Guardona65) != 0;
  const int ciDocVariant = doc->PeekInt(ulsym::ReturnOfPremiumOnDeath);

  set->Rewind();
  while (set->Skip(1)) {
    doc->ReadParticipantRatings(set, rows);
    Rater rater(set, rows, effective);
    // Takes a place among the insureds only while one is free. A flagged participant past the n-th
    // gets index -1: no rated years are sent and the role is that of an owner or another life.
    const bool insured = set->PeekInt(ulsym::BaseInsured) != 0 && insuredIndex < n;
    const int index = insured ? insuredIndex++ : -1;
    HSCINSTANCE life = SERFIO_NewSCInstance(didu, kw::kLifeSC);
    // Life numbers run over all participants, insured or not. The coverages below refer to their
    // life by this number.
    DIDU_UserIDSet(life, ++lifeNo);
    SERFIO_PutJulian(life, kw::kBirthDate, set->PeekJulian(ulsym::BirthDate));
    const int age = CalcAgeNearestBirthday(set->PeekJulian(ulsym::BirthDate), effective);
    // Stored before the riders are written, since WriteCoverageInstance reads the age back from
    // the participant for its limits at 18 and 80.
    set->PokeInt(ulsym::Age, age);
    // Each insured has its own keyword, counted from kRatedYears by its place among the insureds:
    // the third one's years go to kRatedYears + 2.
    if (insured) SERFIO_PutInteger(policy, kw::kRatedYears + index, rater.Base(life, age));
    const int risk = set->PeekInt(ulsym::RiskClass);
    SERFIO_PutInteger(life, kw::kSexCode, set->PeekInt(ulsym::Sex) == alltc::SEXCODES::Female ? 1 : 2);
    // Below 18 the status is 2 whatever the risk class. What applies from 18 on is sent separately
    // for an insured child, through kAdultRatesAt18.
    SERFIO_PutInteger(life, kw::kSmokingStatus, risk >= 3 && risk <= 5 && age >= 18 ? 1 : 2);
    SERFIO_PutInteger(life, kw::kRiskClass, risk - 2);
    if (insured && age < 18) {
      const bool nonSmoker = set->PeekInt(ulsym::NonSmokerAtAge18) != 0;
      SERFIO_PutInteger(policy, kw::kAdultRatesAt18, nonSmoker ? 1 : 2);
      doc->PokeInt(ulsym::MultipleCoveragePresent, nonSmoker ? 1 : 0);
    }
    SERFIO_PutInteger(life, kw::kLifeKindCode, 2);
    const std::string name = set->PeekString(ulsym::FirstName) + " " + set->PeekString(ulsym::LastName);
    SERFIO_PutString(life, kw::kLifeName, name.c_str());
    const bool owner = set->PeekInt(ulsym::PrimaryOwner) != 0;
    SERFIO_PutInteger(life, kw::kRole, insured ? 101 : owner ? 102 : 107);
    SERFIO_PutInteger(life, kw::kTaxResidence, ConvertProvinceToITRes(doc->PeekInt(ulsym::ProvinceShown)));
    HVector tax = Dated(plan, kw::kCaseTaxRates);
    // The rate is held as a fraction and sent as a percentage, 0.45 as 45. The vector belongs to
    // the plan, so each participant writes the same hundred values again.
    SetYears(tax, 0, 100, taxRate * 100.0, 0);
    doc->PokeDouble(ulsym::MarginalTaxRateUsed, taxRate);
    if (owner) SERFIO_PutBoolType(policy, kw::kAcbFromTaxLayers, set->PeekInt(ulsym::RiderOption) != 0);

    // Coverage numbers run on across participants, so no two coverages of a proposal share one.
    // The caller fills in the variant, the life and the amount. Class 11 is used for coverages of
    // a single life and 15 for the joint rider, which names no covered life.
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
      // The cleared flag is written back with the participant at the end of the walk, so the rider
      // is gone for later calculations too: it does not return by itself if the birth date is
      // corrected afterwards.
      if (over && set->PeekInt(flag) != 0) set->PokeInt(flag, 0);
      return set->PeekInt(flag) != 0;
    };

    // 1. Waiver of costs on disability.
    const bool all = set->PeekInt(ulsym::WaiverOfAllCosts_5769) != 0, own = set->PeekInt(ulsym::WaiverOfOwnCosts) != 0;
    if (all || own) {
      HSCINSTANCE cov = coverage(20, 11);
      // With both waivers chosen, the one for the own coverages decides the variant and the rating
      // row (115 instead of 114), while both flags are raised in the document.
      SERFIO_PutInteger(cov, kw::kCoverageVariant, own ? 1 : 0);
      SERFIO_PutInteger(cov, kw::kCoveredLife, lifeNo);
      rater.Multiplier(cov, own ? 115 : 114, ulsym::MultiplierExtraAppliedWaiversOfCostsOnDisability, ulsym::MultiplierExtraWaiversOfCostsOnDisability);
      HVector v = Dated(cov, kw::kCoverageRatings);
      SetYear(v, 0, 0.0, 0);
      if (all) doc->PokeInt(ulsym::WaiverOfCostsAllCoveragesPresent, 1);
      if (own) doc->PokeInt(ulsym::WaiverOfCostsOwnCoveragesPresent, 1);
      anyRider = true;
    }
    // 2. Enhanced waiver on disability.
    if (set->PeekInt(ulsym::EnhancedWaiver) != 0) {
      HSCINSTANCE cov = coverage(20, 11);
      static const int kVariants[5] = {0, 4, 5, 2, 3};
      static const int kYears[5] = {0, 50, 60, 10, 20};
      const int o = set->PeekInt(ulsym::EnhancedWaiverAgeBand);
      // Keeps the choice inside the two tables. An unknown choice is written with variant 0 and a
      // term of 0 years, so its end date equals its start date.
      const bool known = o >= 1 && o <= 4;
      SERFIO_PutInteger(cov, kw::kCoverageVariant, known ? kVariants[o] : 0);
      SERFIO_PutInteger(cov, kw::kCoveredLife, lifeNo);
      // The waived amount is entered per payment: 100 with monthly payments (p = 12) is sent as
      // 1200.
      SERFIO_PutRealNum(cov, kw::kCoverageAmount, set->PeekDouble(ulsym::WaiverAmount1) * p);
      ends(cov, known ? kYears[o] : 0);
      rater.Multiplier(cov, 116, ulsym::MultiplierExtraAppliedEnhancedWaiver, ulsym::MultiplierExtraEnhancedWaiver);
      doc->PokeInt(ulsym::EnhancedWaiverPresent, 1);
      anyRider = true;
    }
    // 3. Waiver on death and disability.
    if (set->PeekInt(ulsym::WaiverOnDeathAndDisability) != 0) {
      HSCINSTANCE cov = coverage(20, 11);
      SERFIO_PutInteger(cov, kw::kCoverageVariant, 6);
      // On a single-life proposal with an insured child, the waiver covers the child, and this
      // participant's role, already written as insured, owner or other, is replaced by 103.
      // Without a child the waiver covers the participant's own life.
      SERFIO_PutInteger(cov, kw::kCoveredLife, child ? child : lifeNo);
      if (child) SERFIO_PutInteger(life, kw::kRole, 103);
      SERFIO_PutRealNum(cov, kw::kCoverageAmount, set->PeekDouble(ulsym::WaiverAmount2) * p);
      rater.Multiplier(cov, 117, ulsym::MultiplierExtraAppliedWaiverOnDeathAndDisability, ulsym::MultiplierExtraWaiverOnDeathAndDisability);
      doc->PokeInt(ulsym::WaiverOnDeathAndDisabilityPresent, 1);
      anyRider = true;
    }
    set->PokeInt(ulsym::Rider4121, set->PeekInt(ulsym::PayorWaiver));
    // 4. Multi-life joint rider, once per proposal.
    if (product == 23 && doc->PeekInt(ulsym::MultiLifeCoverageOption) != 0 && !jointWritten) {
      jointWritten = joint = true;
      HSCINSTANCE cov = coverage(18, 15);
      const int o = doc->PeekInt(ulsym::MultiLifeCoverageChoice);
      if (o == 1 || o == 2) SERFIO_PutInteger(cov, kw::kCoverageVariant, o == 1 ? 4 : 5);
      if (o == 1) doc->PokeDouble(ulsym::JointRiderAge, 65.0);
      if (o == 2) doc->PokeDouble(ulsym::JointRiderAge, 70.0);
      anyRider = true;
    }
    // 5. Accidental death benefit.
    if (limit(ulsym::AccidentalDeathBenefit, age > 65)) {
      HSCINSTANCE cov = coverage(1, 11);
      SERFIO_PutInteger(cov, kw::kCoveredLife, lifeNo);
      SERFIO_PutRealNum(cov, kw::kCoverageAmount, set->PeekDouble(ulsym::AccidentalDeathAmount));
      rater.Multiplier(cov, 102, ulsym::MultiplierExtraAppliedAccidentalDeathBenefit, ulsym::MultiplierExtraAccidentalDeathBenefit);
      adb = anyRider = true;
    }
    // 6. Guaranteed insurability benefit.
    if (limit(ulsym::GuaranteedInsurability, age > 40 && !(set->PeekInt(ulsym::MultipleCoverage) != 0 && multiple))) {
      // The age limit of 40 does not apply when the proposal allows multiple coverages and the
      // participant has one.
      HSCINSTANCE cov = coverage(12, 11);
      SERFIO_PutInteger(cov, kw::kCoveredLife, lifeNo);
      SERFIO_PutRealNum(cov, kw::kCoverageAmount, set->PeekDouble(ulsym::GuaranteedInsurabilityAmount));
      gib = anyRider = true;
    }
    // 7. Child rider.
    if (limit(ulsym::ChildRider, age > 17)) {
      HSCINSTANCE cov = coverage(3, 11);
      const int variant = doc->PeekInt(ulsym::RidersReviewed) == 1 ? 1 : 2;
      SERFIO_PutInteger(cov, kw::kCoverageVariant, variant);
      SERFIO_PutInteger(cov, kw::kCoveredLife, lifeNo);
      // The rider is entered in units of 1000: 10 units are sent as 10000.
      SERFIO_PutRealNum(cov, kw::kCoverageAmount, set->PeekDouble(ulsym::ChildRiderUnits) * 1000.0);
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
    const Term kTerms[2] = {{ulsym::Rider4141, ulsym::Indi4182, ulsym::Indi4158, 1, 107, &kTerm20Echo, &t20},
                            {ulsym::Rider4140, ulsym::Indi4181, ulsym::Indi4157, 2, 108, &kTerm10Echo, &t10}};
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
      // Both terms add up here, and after the riders the sum is compared with 2000000 for a
      // participant who is not insured: 1500000 and 600000 together raise LargeAmount, though
      // neither would alone.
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
      // The joint rows need the document's choice as well as the participant's. If either is
      // missing, the participant's flag is cleared and that is stored with the participant.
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
        variant = set->PeekInt(ulsym::ItsReturnOfPremiumOnDeath) == 0 ? 16 : ulsym::RequirementFlagsMode;
      } else if (number != 12 && set->PeekInt(r.plan) == 105) {
        variant = r.second;
        doc->PokeInt(ulsym::SecondCriticalIllnessVariantChosen, 1);
      }
      SERFIO_PutInteger(cov, kw::kCoverageVariant, variant);
      SERFIO_PutInteger(cov, kw::kCoveredLife, lifeNo);
      double amount = set->PeekDouble(r.amount);
      if (number == 12) {
        DRec* record = dynamic_cast<DRec*>(set);
        // At most 20 units, or fewer if the document sets a lower limit for this participant.
        // Units above the limit are cut in the participant's own data, and the amount follows at
        // 5000 a unit, so 20 units give 100000. The amount is read again afterwards because it may
        // just have changed.
        const int cap = std::min(20, record ? doc->GetMaxChildUnits(record) : 20);
        if (set->PeekInt(ulsym::Rider6103) > cap) {
          set->PokeInt(ulsym::Rider6103, cap);
          set->PokeDouble(ulsym::Amount6104, cap * 5000.0);
        }
        amount = set->PeekDouble(ulsym::Amount6104);
      }
      SERFIO_PutRealNum(cov, kw::kCoverageAmount, amount);
      // A row with -1 matches none of the cases, and its coverage is written without start and end
      // dates. For -75 the term comes from the age: a child of 10 is covered for 65 years.
      if (r.endYears >= 0)
        ends(cov, set->PeekInt(r.endYears));
      else if (r.endYears == -65)
        ends(cov, 65 - doc->PeekInt(ulsym::Guardona65YearsToAge65));
      else if (r.endYears == -75)
        ends(cov, 75 - age);
      if (number == 11) {
        const bool nonSmoker = set->PeekInt(ulsym::NonSmokerAtAge18) != 0;
        SERFIO_PutInteger(cov, kw::kCoverageRiskClass, nonSmoker ? 3 : 5);
        // Replaces the status written for this life further up, which is 2 for anyone under 18, so
        // this has to come after it.
        SERFIO_PutInteger(life, kw::kSmokingStatus, nonSmoker ? 1 : 2);
      }
      doc->PokeInt(r.docFlag, 1);
      // Rows 11 and 12 have no rating row and do not count towards Report235Chosen.
      if (number <= 10) {
        rater.CriticalIllness(cov, i);
        anyRider = true;
        if (!insured) ciOther = true;
      }
      if ((number == 3 || number == 8) && age > highest65) highest65 = age;
    }
    if (multiple) WriteCoverageInstance(lifeNo, set, &otherCount);
    WriteYearDateVector(lifeNo, set, policy);
    // WriteGroup3 runs later and sets LargeAmount back to 0 in a head-office session.
    if (!insured && terms > 2000000.0) doc->PokeInt(ulsym::LargeAmount, 1);
    // Stores the ages, echoes and cleared flags of this participant before the walk moves to the
    // next one.
    set->Flush();
  }
  WriteYearCountVector(set, policy);

  // Written after the walk because any participant can turn one of these on. They are stored as 0
  // or 1 in each calculation, so they need no clearing beforehand.
  doc->PokeInt(ulsym::AccidentalDeathBenefitPresent, adb);
  doc->PokeInt(ulsym::GuaranteedInsurabilityPresent, gib);
  doc->PokeInt(ulsym::MultiLifeJointRiderPresent, joint);
  doc->PokeInt(ulsym::Pers4222, t20);
  doc->PokeInt(ulsym::Pers4221, t10);
  doc->PokeInt(ulsym::ChildRiderVariant1Present, child1);
  doc->PokeInt(ulsym::ChildRiderVariant2Present, child2);
  doc->PokeInt(ulsym::Report235Chosen, anyRider);
  doc->PokeInt(ulsym::TermOnAParticipantNotInsured, termOther);
  doc->PokeInt(ulsym::CriticalIllnessOnAParticipantNotInsured, ciOther);
  for (int flag : {ulsym::PresenceFlag4226, ulsym::PresenceFlag4227, ulsym::PresenceFlag4228}) doc->PokeInt(flag, 0);
  SERFIO_PutInteger(policy, kw::kHighestAge65, highest65);
}

// ---- Per-participant operations

bool GulcalcAdaptor::WriteCoverageInstance(int userId, DRecSet* indivs, int* count) {
  GULDocument* doc = Doc();
  const long keep = indivs->GetIndex();
  // The years from the joint equivalent age to 100: at 45 a level amount is written for 55 years.
  // JointEqualAge must therefore be stored before the participants are walked.
  const int k = 100 - doc->PeekInt(ulsym::JointEqualAge);
  if (indivs->PeekInt(ulsym::MultipleCoverage) == 0) {
    indivs->Goto(keep);
    return true;
  }
  ++*count;
  HSCINSTANCE cov = SERFIO_NewSCInstance(didu, kw::kOtherCoverageSC);
  DIDU_UserIDSet(cov, userId);
  DMemRecSet rows(LoadSymTable("ULSUBSTD"), nullptr);
  doc->ReadParticipantRatings(indivs, rows);
  const bool hasRow = rows.Goto(113) && rows.Valid() && rows.GetIndex() == 113;
  const int ageNow = CalcAgeNearestBirthday(indivs->PeekJulian(ulsym::BirthDate), m_effective);
  // The engine wants years added, not an age: a rated age of 52 for someone aged 45 is sent as 7.
  if (indivs->PeekInt(ulsym::RatedAgeAdjustmentImported) != 0) SERFIO_PutInteger(cov, kw::kOtherRatedYears, indivs->PeekInt(ulsym::RatedAgeForTheReports) - ageNow);
  if (indivs->PeekInt(ulsym::Age) < 18) {
    if (indivs->PeekInt(ulsym::NonSmokerAtAge18) != 0) {
      SERFIO_PutInteger(cov, kw::kOtherAdultRates, 1);
      doc->PokeInt(ulsym::MultipleCoveragePresent, 1);
    } else {
      SERFIO_PutInteger(cov, kw::kOtherAdultRates, 2);
    }
  }
  const int type = indivs->PeekInt(ulsym::CostOfInsuranceValue);
  // The same flags WriteGroup2 raises for the policy's own rate type. Both places only set them to
  // 1, so they end up covering the policy and all these coverages together.
  if (type == 0) doc->PokeInt(ulsym::CalculationFlag6602, 1);
  if (type == 1) doc->PokeInt(ulsym::CalculationFlag6600, 1);
  if (type == 3) doc->PokeInt(ulsym::CalculationFlag6601, 1);
  if ((type == 0 || type == 3) && indivs->PeekInt(ulsym::MultipleCostOfInsurance5041) != 0) doc->PokeInt(ulsym::CalculationFlag6600, 1);
  SERFIO_PutInteger(cov, kw::kOtherRateKind, type);
  SERFIO_PutBoolType(cov, kw::kOtherSwitch, indivs->PeekInt(ulsym::MultipleCostOfInsurance5041) != 0);
  // The switch may be entered as an age or as a duration, and the engine gets a duration: a switch
  // at 60 for someone aged 45 becomes 15.
  SERFIO_PutInteger(cov, kw::kOtherSwitchYear,
                    indivs->PeekInt(ulsym::MultipleCoverageSwitchByAge) == 1 ? indivs->PeekInt(ulsym::SwitchAgeShown) - ageNow : indivs->PeekInt(ulsym::SwitchDurationShown));

  HVector face = Dated(cov, kw::kOtherFace);
  double a = indivs->PeekDouble(ulsym::CostOfInsuranceAmount);
  if (indivs->PeekInt(ulsym::SumInsuredAdjustmentsPresent) == 0) {
    SetYears(face, 0, k, a, 0);
  } else {
    SetYear(face, 0, a, 0);
    DMemRecSet changes(LoadSymTable("ULLIST"), nullptr);
    DBlobClipBuffer block(1, 1);
    if (indivs->Request(ulsym::SumInsuredAdjustments_5201, block)) {
      block.Reset();
      if (block.GetBytesUsed() == 0 || !changes.GetAllFromClipBuffer(block)) changes.Zap();
    }
    if (changes.GetRecordCount() > 0) {
      changes.Flush();
      changes.Rewind();
      // Row j of the list changes the amount from year j on, as a running total: 100000 with
      // changes of 50000 and -20000 gives 100000, 150000 and 130000 for years 0 to 2. From age 80
      // increases count as 0 while decreases still apply; an increase set to 0 still uses up its
      // year.
      for (int j = 1; changes.Skip(1); ++j) {
        double x = changes.PeekDouble(ulsym::Amount);
        if (x > 0 && indivs->PeekInt(ulsym::Age) >= 80) x = 0;
        a += x;
        SetYear(face, j, a, 0);
      }
    } else {
      SetYears(face, 1, k, 0.0, 0);
    }
  }
  // The first four covered participants' coverage, with or without adjustments, for the reports.
  if (*count >= 1 && *count <= 4) {
    // The target symbols are found by adding the participant's count to a base, which is why the
    // count is limited to 1 to 4.
    doc->PokeInt(ulsym::MultipleCoverageSumInsuredCoveredLife4 + *count, 1);
    doc->PokeVector(5600 + *count, face);
  }
  if (hasRow) {
    indivs->PokeInt(ulsym::PercentageExtraAgeAdjustmentApplied, indivs->PeekInt(ulsym::RatedAgeAdjustmentImported) != 0 && rows.PeekInt(ulsym::PercentageExtraChosen) != 0 ? rows.PeekInt(ulsym::PercentageAgeAdjustment) : 0);
    if (rows.PeekInt(ulsym::PermanentFlatExtraChosen) != 0) {
      SERFIO_PutRealNum(cov, kw::kOtherFlatExtra, rows.PeekDouble(ulsym::PermanentFlatExtra));
      indivs->PokeInt(ulsym::MultipleLumivestResult5522CoveredLife3, 1);
      indivs->PokeDouble(ulsym::MultipleLumivestResult5522CoveredLife2, rows.PeekDouble(ulsym::PermanentFlatExtra));
      // An extra held as a fraction becomes a percentage of the whole rate: 0.5 gives 150, and 0
      // gives 100.
      SERFIO_PutRealNum(cov, kw::kOtherPercentExtra, (rows.PeekDouble(ulsym::RatingAmount4515) + 1.0) * 100.0);
    } else {
      indivs->PokeInt(ulsym::MultipleLumivestResult5522CoveredLife3, 0);
    }
    if (rows.PeekInt(ulsym::TemporaryFlatExtraChosen) != 0) {
      Rater rater(indivs, rows, m_effective);
      const int y = rows.PeekInt(ulsym::TemporaryDuration);
      // The flat extra and the rating further down run for different numbers of years, so each has
      // its own vector: TemporaryDuration years for the first, RatingValue4512 years for the
      // second.
      rater.Temporary(SERFIO_GetVector(cov, kw::kOtherTemporaryExtra), rows.PeekDouble(ulsym::TemporaryFlatExtra), y);
      indivs->PokeInt(ulsym::MultipleCoverageTemporaryFlatExtraApplied, 1);
      indivs->PokeDouble(ulsym::MultipleLumivestResult5522CoveredLife4, rows.PeekDouble(ulsym::TemporaryFlatExtra));
      indivs->PokeInt(ulsym::MultipleCoverageTemporaryFlatExtraYears, y);
      rater.Temporary(SERFIO_GetVector(cov, kw::kOtherRatingYears), rows.PeekDouble(ulsym::RatingAmount4517), rows.PeekInt(ulsym::RatingValue4512));
    } else {
      indivs->PokeInt(ulsym::MultipleCoverageTemporaryFlatExtraApplied, 0);
    }
  }
  indivs->Goto(keep);
  return true;
}

bool GulcalcAdaptor::WriteYearDateVector(int index, DRecSet* indivs, HSCINSTANCE instance) {
  // By year from the effective date, as the engine reads it.
  if (index >= 1) SetYear(Dated(instance, kw::kYearBase), index - 1, indivs->PeekInt(ulsym::LifeExpectancy), 0);
  return true;
}

bool GulcalcAdaptor::WriteYearCountVector(DRecSet*, HSCINSTANCE instance) {
  GULDocument* doc = Doc();
  // The governing duration is counted from 0 in the document and from 1 by the engine and the
  // reports, hence the + 1 in both places.
  SERFIO_PutInteger(instance, kw::kDesignatedCoverage, doc->GetTDGoverning() + 1);
  doc->PokeInt(ulsym::GoverningDuration, doc->GetTDGoverning() + 1);
  HVector v = Dated(instance, kw::kYearAmount);
  // The durations come from MakeTDVector, which PreCalc runs before anything is written. Duration
  // j is placed j years after the effective date, so the year serves as an index and not as a
  // point in time.
  for (int j = 0; j < doc->GetTDCount(); ++j) SetYear(v, j, doc->GetTDVector()[j], 0);
  return true;
}

// out needs 26 bytes, since the longest result has 25 characters and the closing zero. The last
// name has priority and the first name gets what is left. A null name counts as empty.
int GulcalcAdaptor::AbbreviateName(char* out, const char* first, const char* last) {
  out[0] = 0;
  const char* f = first ? first : "";
  const char* l = last ? last : "";
  const int L = static_cast<int>(std::strlen(l));
  // A last name over 22 characters is cut to 22 and leaves room for one initial: 1 + 2 + 22 = 25
  // characters. Without a first name a space stands in for the initial.
  if (L > 22) return std::snprintf(out, 26, "%-1c. %-1.22s", f[0] ? f[0] : ' ', l);
  const int F = static_cast<int>(std::strlen(f));
  // With a last name of 15 characters 8 remain: a first name of up to 8 is written in full, and a
  // longer one is cut to 8 and followed by a point, giving 8 + 2 + 15 = 25 characters.
  const int room = 23 - L;
  if (F <= room) return std::snprintf(out, 26, "%-*s %-*.22s", F, f, L, l);
  return std::snprintf(out, 26, "%-*.*s. %-*.22s", room, room, f, L, l);
}
