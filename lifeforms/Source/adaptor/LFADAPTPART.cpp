// The life engine adaptor's participants: default lives when the proposal has no base insured (for the engine
// input only), one person instance per participant with its base-coverage ratings, and one coverage instance
// per rider or benefit it holds.
#include <string>

#include "ClipBuffer.h"
#include "DMemRecSet.h"
#include "DSymTable.h"
#include "Dates.h"
#include "GLFEngineAdaptor.h"
#include "LFDOCUM.h"
#include "LfInputKeywords.h"
#include "allsym.h"
#include "lfsym.h"

namespace kw = NLC::kw;

namespace {

bool Flag(DDataManager* r, int id) { return r->PeekInt(id) != 0; }

// The class code of keyword 191 by plan. A class below 3 on the plans that count from class 3 (the default
// lives' class 1) is given the first class code, not a code no rate table has.
int ClassCode(int plan, int cls) {
  if (plan == 108 || plan == 109) return cls == 8 ? 5 : cls > 2 ? cls - 2 : 1;
  if (plan >= 125 && plan <= 132) return cls > 2 ? cls - 2 : 1;
  if (cls >= 3 && cls <= 5) return 1;
  if (cls >= 6 && cls <= 8) return 2;
  return cls;
}

// A term rider: its flag, age limit, amount, term field, rider code and rating record.
struct TermRider {
  int flag, limit, amount, term, code;
  long rating;
  int presence;
};

}  // namespace

void GLFEngineAdaptor::WriteParticipants(HSCINSTANCE policy, HSCINSTANCE plan) {
  GLFDocument* doc = Doc();
  DRecSet* stored = doc->GetLF()->GetIndivs();
  const int plan16250 = doc->PeekInt(lfsym::Plan);
  // Without a base insured the engine is given default lives; the proposal keeps its participants.
  DMemRecSet defaults(LoadSymTable("LFINDIV"), nullptr);
  DRecSet* p = stored;
  if (!doc->BaseInsuredHasBeenEstablished()) {
    const LONG birth = DateToJulian(31, 12, GetYearFromJulian(GetSystemJulian()) - 20);
    const int lives = doc->PeekInt(lfsym::CoverageKind) == 21 ? 1 : 2;
    for (int k = 0; k < lives; ++k) {
      defaults.Append();
      defaults.PokeInt(lfsym::BaseInsured, 1);
      defaults.PokeInt(lfsym::PrimaryOwner, k == 0 ? 1 : 0);
      defaults.PokeInt(lfsym::ProvinceOfResidence, doc->PeekInt(allsym::DefaultProvince));
      defaults.PokeDouble(lfsym::TaxRate, doc->PeekDouble(allsym::MarginalTaxRate));
      defaults.PokeJulian(lfsym::DateOfBirth, TJulian(birth));
      std::string first = "Life", last = k == 0 ? "Prospect" : "Co-Prospect";
      defaults.PokeString(lfsym::FirstName, first);
      defaults.PokeString(lfsym::LastName, last);
      defaults.PokeInt(lfsym::Sex, k == 0 ? 1 : 2);
      defaults.PokeInt(lfsym::Class, 1);
      defaults.PokeInt(lfsym::ClientKind, 1);
      defaults.Flush();
    }
    p = &defaults;
  }
  // 2. Engine product and options, premium mode.
  SERFIO_PutInteger(policy, kw::kEngineProduct, GLFDocument::EngineProduct(plan16250));
  SERFIO_PutInteger(policy, kw::kReturnFlags, (doc->PeekInt(lfsym::ReturnOfPremiumOnDeath) ? 1024 : 0) +
                                                  (doc->PeekInt(lfsym::ReturnOfPremiumOnSurrender) ? 16384 : 0));
  SERFIO_PutInteger(policy, kw::kCIOption, doc->PeekInt(lfsym::GuardonaEnhanced));
  static const int kModes[] = {0, 1, 3, 5, 7};
  const int mode = doc->PeekInt(lfsym::PremiumFrequency);
  if (mode >= 1 && mode <= 4) SERFIO_PutInteger(plan, kw::kPaymentMode, kModes[mode]);

  const TermRider terms[] = {
      {lfsym::Term20, 65, lfsym::Term20Amount, lfsym::Term20Duration, 1, 107, lfsym::ShownTerm20},
      {lfsym::Term10, 70, lfsym::Term10Amount, lfsym::Term10Duration, 2, 108, lfsym::ShownTerm10},
      {lfsym::LevelTermTo65Rider, 55, lfsym::LevelTermTo65Amount, 0, 3, 109, lfsym::LevelTermTo65Written}};
  bool shown[4] = {};  // accidental death, waiver, insurability, a rider
  bool termShown[3] = {}, insuredTerm = false, otherTerm = false;
  bool ownerOption = false, ownerSeen = false;
  int person = 0, coverage = 0, insured = 0;
  DMemRecSet ratings(LoadSymTable("LFSUBSTD"), nullptr);
  p->Rewind();
  while (p->Skip(1)) {
    ++person;
    const bool isInsured = Flag(p, lfsym::BaseInsured);
    doc->ReadRatings(p, ratings);
    HSCINSTANCE life = SERFIO_NewSCInstance(didu, kw::kPersonSC);
    DIDU_UserIDSet(life, person);
    const LONG birth = p->PeekJulian(lfsym::DateOfBirth);
    SERFIO_PutJulian(life, kw::kBirthDate, birth);
    const int age = CalcAgeNearestBirthday(birth, m_policyDate);
    p->PokeInt(lfsym::AgeNearestBirthday, age);
    p->PokeInt(lfsym::ParticipantChoice16301, age);
    double total = 0.0;
    if (isInsured) {
      const int i = insured++;
      total = doc->PeekDouble(lfsym::BasicSumInsured);
      if (ratings.Goto(101) && ratings.Valid()) {
        const int years = Flag(&ratings, lfsym::RatedAgeAdjustment) ? ratings.PeekInt(lfsym::RatedAgeAdjustmentInYears) : 0;
        if (i < 5) SERFIO_PutInteger(policy, kw::kAgeAddition + i, years);
        const bool flat = Flag(&ratings, lfsym::PermanentFlatExtra);
        SERFIO_PutRealNum(life, kw::kFlatExtra, flat ? ratings.PeekDouble(lfsym::PermanentFlatExtraPer1000) : 0.0);
        HVector temp = Dated(life, kw::kTempExtras);
        if (ratings.PeekInt(lfsym::TemporaryFlatExtra) > 0) {
          const int y = ratings.PeekInt(lfsym::TemporaryFlatExtraDuration) < m_years
                            ? ratings.PeekInt(lfsym::TemporaryFlatExtraDuration) : m_years;
          SetYears(temp, 0, y, ratings.PeekDouble(lfsym::TemporaryFlatExtraPer1000), 0);
          SetYears(temp, y, m_years, 0.0, 0);
        } else {
          SetYears(temp, 0, m_years, 0.0, 0);
        }
        const double percent = Flag(&ratings, lfsym::PercentageRating1) ? ratings.PeekDouble(lfsym::RatingField16149) : 0.0;
        SetYears(Dated(life, kw::kPercentRating), 0, m_years, percent > 0 ? percent : 0.0, 0);
        SetYears(Dated(life, kw::kSecondTempExtras), 0, m_years, 0.0, 0);
      }
    }
    const int cls = p->PeekInt(lfsym::Class);
    SERFIO_PutInteger(life, kw::kSex, p->PeekInt(lfsym::Sex) == 2 ? 1 : 2);
    SERFIO_PutInteger(life, kw::kSmoker, cls == 1 || (cls >= 3 && cls <= 5) ? 1 : 2);
    const int classCode = ClassCode(plan16250, cls);
    SERFIO_PutInteger(life, kw::kClass, classCode);
    SERFIO_PutInteger(life, 111, 2);
    const std::string name = p->PeekString(lfsym::FirstName) + " " + p->PeekString(lfsym::LastName);
    SERFIO_PutString(life, kw::kName, name.c_str());
    SERFIO_PutInteger(life, kw::kRole, isInsured ? 101
                                       : Flag(p, lfsym::OtherInsured) || Flag(p, lfsym::OtherOwner) ? 107 : 102);
    if (Flag(p, lfsym::PrimaryOwner)) {
      SERFIO_PutInteger(policy, kw::kBasisCode,
                        GEngineAdaptor::ConvertProvinceToITRes(p->PeekInt(lfsym::ProvinceOfResidence)));
      SetYears(Dated(plan, kw::kYearTwoValue), 0, m_years, p->PeekDouble(lfsym::TaxRate) * 100.0, 0);
      if (!ownerSeen) ownerOption = Flag(p, lfsym::ParticipantOption);
      ownerSeen = true;
    }
    // A new coverage instance of the participant.
    const auto cover = [&](int kind) {
      HSCINSTANCE c = SERFIO_NewSCInstance(didu, kw::kCoverageSC);
      DIDU_UserIDSet(c, ++coverage);
      SERFIO_PutInteger(c, kw::kKind, kind);
      SERFIO_PutInteger(c, kw::kHolderKind, 11);
      SERFIO_PutInteger(c, kw::kPerson, person);
      SERFIO_PutInteger(c, kw::kTableRating, 0);
      return c;
    };
    const auto aged = [&](int flag, int limit) {
      if (!Flag(p, flag)) return false;
      if (age <= limit) return true;
      p->PokeInt(flag, 0);  // above the rider's age limit: dropped
      return false;
    };
    if (Flag(p, lfsym::WaiverOfPremium)) {
      HSCINSTANCE c = cover(20);
      SERFIO_PutInteger(c, kw::kFlags, 3);
      SERFIO_PutRealNum(c, kw::kRating, 0.0);
      shown[1] = true;
    }
    if (aged(lfsym::AccidentalDeathBenefit, 65)) {
      HSCINSTANCE c = cover(1);
      SERFIO_PutRealNum(c, kw::kFace, p->PeekDouble(lfsym::AccidentalDeathAmount));
      SERFIO_PutRealNum(c, kw::kRating, 0.0);
      shown[0] = true;
    }
    if (aged(lfsym::GuaranteedInsurabilityBenefit, 40)) {
      HSCINSTANCE c = cover(12);
      SERFIO_PutRealNum(c, kw::kFace, p->PeekDouble(lfsym::GuaranteedInsurabilityAmount));
      shown[2] = true;
    }
    for (int t = 0; t < 3; ++t) {
      const TermRider& r = terms[t];
      if (!aged(r.flag, r.limit)) continue;
      int term = r.term ? p->PeekInt(r.term) : 65 - age;
      if (term == 100) term = 85 - age;
      const double amount = p->PeekDouble(r.amount);
      total += amount;
      HSCINSTANCE c = cover(18);
      SERFIO_PutInteger(c, kw::kFlags, r.code);
      SERFIO_PutInteger(c, kw::kRiderOption, t == 2 ? cls : classCode);
      SERFIO_PutRealNum(c, kw::kFace, amount);
      SERFIO_PutJulian(c, 226, m_policyDate);
      if (t < 2) SERFIO_PutJulian(c, kw::kExpiryDate, AdjustJulianByModPeriods(m_policyDate, term, 1));
      const bool rated = ratings.Goto(r.rating) && ratings.Valid();
      SERFIO_PutRealNum(c, kw::kRating, rated && Flag(&ratings, lfsym::PermanentFlatExtra)
                                            ? ratings.PeekDouble(lfsym::PermanentFlatExtraPer1000) : 0.0);
      SetYears(Dated(c, kw::kTempExtra), 0, term > 0 ? term : 0, 0.0, 0);
      if (t < 2) SetYears(Dated(c, kw::kSecondTempExtra), 0, term > 0 ? term : 0, 0.0, 0);
      termShown[t] = true;
      (isInsured ? insuredTerm : otherTerm) = true;
      shown[3] = true;
    }
    if (total > 2000000.0) doc->PokeInt(lfsym::AmountAbove2000000, 1);
    if (p == stored) p->Flush();
  }
  SERFIO_PutBoolType(policy, kw::kNcpiSwitch, ownerOption ? 1 : 0);
  SERFIO_PutInteger(policy, kw::kJointCIAge, 0);
  doc->PokeInt(lfsym::AccidentalDeathWritten, shown[0]);
  doc->PokeInt(lfsym::WaiverOfPremiumWritten, shown[1]);
  doc->PokeInt(lfsym::GuaranteedInsurabilityWritten, shown[2]);
  for (int t = 0; t < 3; ++t) doc->PokeInt(terms[t].presence, termShown[t]);
  doc->PokeInt(lfsym::ATermRiderOnAnInsuredWritten, insuredTerm);
  doc->PokeInt(lfsym::ATermRiderOnAnotherParticipantWritten, otherTerm);
  doc->PokeInt(lfsym::ARiderWritten, shown[3]);
}

int GLFEngineAdaptor::CIRiderBenefitFlags(int flagSymbol, int option) {
  static const struct {
    int flag, bits;
  } kBase[] = {{lfsym::CI10Enhanced, 2049},  {lfsym::Ci10, 513},   {lfsym::CI10WithoutASeries, 1},
               {lfsym::CI65Enhanced, 2112},  {lfsym::Ci65, 576},   {lfsym::CI75Enhanced, 2050},
               {lfsym::Ci75, 514},           {lfsym::CI75WithoutASeries, 2}, {lfsym::CI100Enhanced, 2056},
               {lfsym::Ci100, 520},          {lfsym::CI100WithoutASeries, 8}, {lfsym::JointCI65Enhanced, 2368},
               {lfsym::JointCI65, 832}};
  int bits = 0;
  for (const auto& b : kBase)
    if (b.flag == flagSymbol) bits = b.bits;
  if (option == 106) bits += 17408;
  if (option == 105) bits += 1024;
  if (option == 102) bits += 16384;
  return bits;
}
