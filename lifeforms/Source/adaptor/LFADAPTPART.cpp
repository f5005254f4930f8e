// The life engine adaptor's participants: default lives when the proposal has no base insured (for the engine
// input only), one person instance per participant with its base-coverage ratings, and one coverage instance
// per rider or benefit it holds.
#include <cstdio>
#include <string>

#include "ClipBuffer.h"
#include "DMemRecSet.h"
#include "DSymTable.h"
#include "Dates.h"
#include "GLFEngineAdaptor.h"
#include "LFDOCUM.h"
#include "LfInputKeywords.h"
#include "Log.h"
#include "allsym.h"
#include "lfsym.h"
#include "liferates/LFData.h"

namespace kw = NLC::kw;

namespace {

// Any nonzero value counts as set, so callers that need exactly 1 compare with PeekInt themselves,
// as the child riders below do.
bool Flag(DDataManager* r, int id) { return r->PeekInt(id) != 0; }

// The class code of keyword 191 by plan. A class below 3 on the plans that count from class 3 (the default
// lives' class 1) is given the first class code, not a code no rate table has.
int ClassCode(int plan, int cls) {
  // The plan tests come before the general ones because they return different codes for the same
  // class: class 4 gives 2 here and 1 in the general case. Classes 7 and 8 share code 5 on these
  // two plans, since 7 - 2 is 5 and 8 is mapped there directly.
  if (plan == 108 || plan == 109) return cls == 8 ? 5 : cls > 2 ? cls - 2 : 1;
  // These plans have no such cap, so class 8 gives 6.
  if (plan >= 125 && plan <= 132) return cls > 2 ? cls - 2 : 1;
  // On the remaining plans classes 3 to 5 fold into 1 and 6 to 8 into 2. Any other class passes
  // through unchanged, so the default lives' class 1 stays 1.
  if (cls >= 3 && cls <= 5) return 1;
  if (cls >= 6 && cls <= 8) return 2;
  return cls;
}

// A term rider: its flag, age limit, amount, term field, rider code and rating record.
// A term rider: its flag, age limit, amount and rating record; the participant fields of its applied ratings (0:
// none): flat extra flag and amount, temporary extra flag, amount and years, percentage flag and value, and the
// two fields cleared with them; its presence flag (index into the three).
enum TermKind { kT20, kT10, kJoint10, kJoint20, kLevel65 };
// The loop over the riders tests flatAmount, tempAmount and percent for 0 before it writes them,
// but it writes flatFlag, tempFlag and tempYears without a test once a rating applies. An entry
// must therefore name real fields for those three. percentFlag may be 0 only for the level term,
// whose percentage step is skipped.
struct TermRider {
  TermKind kind;
  int flag, limit, amount;
  long rating;
  int flatFlag, flatAmount, tempFlag, tempAmount, tempYears, percentFlag, percent, reset1, reset2;
  int presence;
};
// Table order is the order in which a participant's term coverages are numbered. The 20-year term
// and the joint 20-year term share presence index 0, and the two 10-year terms share index 1, so
// either rider of a pair raises the common flag.
const TermRider kTermRiders[] = {
    {kT20, lfsym::Term20, 65, lfsym::Term20Amount, 107, lfsym::ParticipantField16322, lfsym::ParticipantField16328,
     lfsym::ParticipantField16324, lfsym::ParticipantField16330, lfsym::ParticipantField16327,
     lfsym::ParticipantField16323, lfsym::ParticipantField16329, lfsym::ParticipantField16325,
     lfsym::ParticipantField16331, 0},
    {kT10, lfsym::Term10, 70, lfsym::Term10Amount, 108, lfsym::ParticipantField16341, lfsym::ParticipantField16342,
     lfsym::ParticipantField16336, lfsym::ParticipantField16337, lfsym::ParticipantField16338,
     lfsym::ParticipantField16339, lfsym::ParticipantField16340, lfsym::ParticipantField16334, 0, 1},
    {kJoint10, lfsym::TakesTheJoint10YearTermRider, 70, lfsym::Joint10YearTermAmount, 151,
     lfsym::Joint10YearTermFlatExtraApplied, 0, lfsym::Joint10YearTermTemporaryExtraApplied, 0,
     lfsym::Joint10YearTermTemporaryExtraYears, lfsym::Joint10YearTermPercentageApplied, 0,
     lfsym::Joint10YearTermRatingReset, 0, 1},
    {kJoint20, lfsym::TakesTheJoint20YearTermRider, 65, lfsym::Joint20YearTermAmount, 152,
     lfsym::Joint20YearTermFlatExtraApplied, 0, lfsym::Joint20YearTermTemporaryExtraApplied, 0,
     lfsym::Joint20YearTermTemporaryExtraYears, lfsym::Joint20YearTermPercentageApplied, 0,
     lfsym::Joint20YearTermRatingReset, 0, 0},
    {kLevel65, lfsym::LevelTermTo65Rider, 55, lfsym::LevelTermTo65Amount, 109, lfsym::ParticipantField16344,
     lfsym::ParticipantField16345, lfsym::ParticipantField16348, lfsym::ParticipantField16350,
     lfsym::ParticipantField16349, 0, 0, lfsym::ParticipantField16346, lfsym::ParticipantField16351, 2},
};

// The joint term riders' code of keyword 258 by their survivor option.
int JointTermCode(TermKind kind, int option) {
  // The option adds 64 or 128 to a base code: 258 becomes 322 for option 1 and 386 for option 2.
  // Every other option keeps the base.
  if (kind == kJoint10) return option == 1 ? 322 : option == 2 ? 386 : 258;
  return option == 1 ? 321 : option == 2 ? 385 : 257;
}

// The fields of one critical-illness rider, the participant fields its applied ratings go into, and its
// presence flag (0: none).
struct CIRiderFields {
  // The option field holds the value that CIRiderBenefitFlags turns into extra bits, and years
  // sets both the expiry date and the length of the temporary extra vector.
  int flag, amount, years, option;
};
// The rating number is the key looked up in the participant's rating records. Unlike the term
// riders' fields, none of these is tested for 0 before it is written, so every entry has to fill
// all of them.
struct CIRatingFields {
  long rating;
  int flatFlag, flatAmount, percentFlag, percent, tempFlag, tempAmount, tempYears;
};
// Position matters: the loop in WriteParticipants stops at index 16 when the joint riders are not
// chosen, so a new single-life rider has to go in before the joint ones and that bound has to move
// with it.
struct CIRider {
  CIRiderFields rider;
  CIRatingFields ratings;
  int presence;
};
// Riders 1 to 16, then the joint riders 17 and 18 (written only while the proposal's joint CI 65 is chosen).
const CIRider kCIRiders[] = {
    {{lfsym::CI10Enhanced, lfsym::CI10EnhancedAmount, lfsym::CI10EnhancedDuration, lfsym::CI10EnhancedReturnOfPremium},
     {112, lfsym::ParticipantField18843, lfsym::ParticipantField18839, lfsym::ParticipantField6104,
      lfsym::ParticipantField6105, lfsym::ParticipantField18845, lfsym::ParticipantField18841,
      lfsym::ParticipantField18838},
     lfsym::Rider18816Written},
    {{lfsym::Ci10, lfsym::CI10Amount, lfsym::CI10Duration, lfsym::CI10ReturnOfPremium},
     {121, lfsym::ParticipantField50016, lfsym::ParticipantField50017, lfsym::ParticipantField6113,
      lfsym::ParticipantField6114, lfsym::ParticipantField50018, lfsym::ParticipantField50020,
      lfsym::ParticipantField50019},
     lfsym::Rider50717Written},
    {{lfsym::CI10WithoutASeries, lfsym::CI10WithoutASeriesAmount, lfsym::CI10WithoutASeriesDuration,
      lfsym::CI10WithoutASeriesReturnOfPremium},
     {127, lfsym::ParticipantField50056, lfsym::ParticipantField50057, lfsym::ParticipantField6119,
      lfsym::ParticipantField6120, lfsym::ParticipantField50058, lfsym::ParticipantField50060,
      lfsym::ParticipantField50059},
     lfsym::Rider50720Written},
    {{lfsym::CriticalIllnessRider13, lfsym::CriticalIllnessRider13Amount, lfsym::CriticalIllnessRider13Duration,
      lfsym::CriticalIllnessRider13ReturnOfPremium},
     {136, lfsym::CriticalIllnessRatingField50816, lfsym::CriticalIllnessRatingField50817,
      lfsym::CriticalIllnessRatingField50818, lfsym::CriticalIllnessRatingField50819,
      lfsym::CriticalIllnessRatingField50820, lfsym::CriticalIllnessRatingField50821,
      lfsym::CriticalIllnessRatingField50822},
     0},
    {{lfsym::CriticalIllnessRider21, lfsym::CriticalIllnessRider21Amount, lfsym::CriticalIllnessRider21Duration,
      lfsym::CriticalIllnessRider21ReturnOfPremium},
     {137, lfsym::CriticalIllnessRatingField50835, lfsym::CriticalIllnessRatingField50836,
      lfsym::CriticalIllnessRatingField50837, lfsym::CriticalIllnessRatingField50838,
      lfsym::CriticalIllnessRatingField50839, lfsym::CriticalIllnessRatingField50840,
      lfsym::CriticalIllnessRatingField50841},
     0},
    {{lfsym::CI65Enhanced, lfsym::CI65EnhancedAmount, lfsym::CI65EnhancedDuration, lfsym::CI65EnhancedReturnOfPremium},
     {138, lfsym::ParticipantField50823, lfsym::ParticipantField50824, lfsym::ParticipantField50825,
      lfsym::ParticipantField50826, lfsym::ParticipantField50827, lfsym::ParticipantField50828,
      lfsym::ParticipantField50829},
     lfsym::Rider52617Written},
    {{lfsym::Ci65, lfsym::CI65Amount, lfsym::CI65Duration, lfsym::CI65ReturnOfPremium},
     {139, lfsym::ParticipantField50842, lfsym::ParticipantField50843, lfsym::ParticipantField50844,
      lfsym::ParticipantField50845, lfsym::ParticipantField50846, lfsym::ParticipantField50847,
      lfsym::ParticipantField50848},
     lfsym::Rider52618Written},
    {{lfsym::CI75Enhanced, lfsym::CI75EnhancedAmount, lfsym::CI75EnhancedDuration, lfsym::CI75EnhancedReturnOfPremium},
     {113, lfsym::ParticipantField18943, lfsym::ParticipantField18939, lfsym::ParticipantField6106,
      lfsym::ParticipantField6107, lfsym::ParticipantField18945, lfsym::ParticipantField18941,
      lfsym::ParticipantField18938},
     lfsym::Rider18817Written},
    {{lfsym::Ci75, lfsym::CI75Amount, lfsym::CI75Duration, lfsym::CI75ReturnOfPremium},
     {122, lfsym::ParticipantField50030, lfsym::ParticipantField50031, lfsym::ParticipantField6115,
      lfsym::ParticipantField6116, lfsym::ParticipantField50032, lfsym::ParticipantField50034,
      lfsym::ParticipantField50033},
     lfsym::Rider50718Written},
    {{lfsym::CI75WithoutASeries, lfsym::CI75WithoutASeriesAmount, lfsym::CI75WithoutASeriesDuration,
      lfsym::CI75WithoutASeriesReturnOfPremium},
     {128, lfsym::ParticipantField50070, lfsym::ParticipantField50071, lfsym::ParticipantField6121,
      lfsym::ParticipantField6122, lfsym::ParticipantField50072, lfsym::ParticipantField50074,
      lfsym::ParticipantField50073},
     lfsym::Rider50721Written},
    {{lfsym::CriticalIllnessRider17, lfsym::CriticalIllnessRider17Amount, lfsym::CriticalIllnessRider17Duration,
      lfsym::CriticalIllnessRider17ReturnOfPremium},
     {114, lfsym::ParticipantField49043, lfsym::ParticipantField49039, lfsym::ParticipantField6108,
      lfsym::ParticipantField6110, lfsym::ParticipantField49045, lfsym::ParticipantField49041,
      lfsym::ParticipantField49038},
     lfsym::Rider18818Written},
    {{lfsym::CI100Enhanced, lfsym::CI100EnhancedAmount, lfsym::CI100EnhancedDuration,
      lfsym::CI100EnhancedReturnOfPremium},
     {115, lfsym::ParticipantField49143, lfsym::ParticipantField49139, lfsym::ParticipantField6111,
      lfsym::ParticipantField6112, lfsym::ParticipantField49145, lfsym::ParticipantField49141,
      lfsym::ParticipantField49138},
     lfsym::Rider18819Written},
    {{lfsym::Ci100, lfsym::CI100Amount, lfsym::CI100Duration, lfsym::CI100ReturnOfPremium},
     {123, lfsym::ParticipantField50035, lfsym::ParticipantField50036, lfsym::ParticipantField6117,
      lfsym::ParticipantField6118, lfsym::ParticipantField50037, lfsym::ParticipantField50039,
      lfsym::ParticipantField50038},
     lfsym::Rider50719Written},
    {{lfsym::CI100WithoutASeries, lfsym::CI100WithoutASeriesAmount, lfsym::CI100WithoutASeriesDuration,
      lfsym::CI100WithoutASeriesReturnOfPremium},
     {129, lfsym::ParticipantField50075, lfsym::ParticipantField50076, lfsym::ParticipantField6123,
      lfsym::ParticipantField6124, lfsym::ParticipantField50077, lfsym::ParticipantField50079,
      lfsym::ParticipantField50078},
     lfsym::Rider50722Written},
    {{lfsym::CI100AccessRiderEnhanced, lfsym::CI100AccessRiderEnhancedAmount, lfsym::CI100AccessRiderEnhancedDuration,
      lfsym::CI100AccessRiderEnhancedReturnOfPremium},
     {144, lfsym::CriticalIllnessRatingField52135, lfsym::CriticalIllnessRatingField52136,
      lfsym::CriticalIllnessRatingField52140, lfsym::CriticalIllnessRatingField52141,
      lfsym::CriticalIllnessRatingField52137, lfsym::CriticalIllnessRatingField52139,
      lfsym::CriticalIllnessRatingField52138},
     lfsym::Rider52134Written},
    {{lfsym::CI100AccessRider, lfsym::CI100AccessRiderAmount, lfsym::CI100AccessRiderDuration,
      lfsym::CI100AccessRiderReturnOfPremium},
     {145, lfsym::CriticalIllnessRatingField52035, lfsym::CriticalIllnessRatingField52036,
      lfsym::CriticalIllnessRatingField52040, lfsym::CriticalIllnessRatingField52041,
      lfsym::CriticalIllnessRatingField52037, lfsym::CriticalIllnessRatingField52039,
      lfsym::CriticalIllnessRatingField52038},
     lfsym::Rider52034Written},
    {{lfsym::JointCI65Enhanced, lfsym::JointCI65EnhancedAmount, lfsym::JointCI65EnhancedDuration,
      lfsym::JointCI65EnhancedReturnOfPremium},
     {148, lfsym::CriticalIllnessRatingField51387, lfsym::CriticalIllnessRatingField51388,
      lfsym::CriticalIllnessRatingField51392, lfsym::CriticalIllnessRatingField51393,
      lfsym::CriticalIllnessRatingField51389, lfsym::CriticalIllnessRatingField51391,
      lfsym::CriticalIllnessRatingField51390},
     lfsym::Rider52619Written},
    {{lfsym::JointCI65, lfsym::JointCI65Amount, lfsym::JointCI65Duration, lfsym::JointCI65ReturnOfPremium},
     {149, lfsym::CriticalIllnessRatingField51375, lfsym::CriticalIllnessRatingField51376,
      lfsym::CriticalIllnessRatingField51380, lfsym::CriticalIllnessRatingField51381,
      lfsym::CriticalIllnessRatingField51377, lfsym::CriticalIllnessRatingField51379,
      lfsym::CriticalIllnessRatingField51378},
     lfsym::Rider52620Written},
};

// The engine's tables: how many coverages of a kind (0: participants) on the other participants (side 0), on the
// insureds (1) or on both (2) it holds.
constexpr int kKinds = 31;
// The kind is the same number that is passed to cover() and indexes the held counts, so it must
// stay below kKinds. Kind 0 is never passed to cover() and is free to stand for the participants
// themselves.
struct Capacity {
  int kind, side, limit;
  const char* what;
};
// Entries are checked in this order and only the first one exceeded gives the refusal text, so a
// proposal with too many insureds is told about that before its riders.
constexpr Capacity kCapacities[] = {
    {0, 1, 5, "insureds"},
    {0, 0, 20, "other participants"},
    {20, 2, 5, "waivers"},
    {1, 0, 4, "accidental death benefits of other participants"},
    {12, 0, 4, "insurability benefits of other participants"},
    {3, 2, 4, "child riders"},
    {18, 1, 15, "term riders of insureds"},
    {18, 0, 12, "term riders of other participants"},
    {28, 1, 50, "critical-illness riders of insureds"},
    {28, 0, 40, "critical-illness riders of other participants"},
    {29, 2, 20, "child critical-illness riders"},
    {30, 2, 20, "multiple-children critical-illness riders"},
};

}  // namespace

// Makes one pass over the participants. Each gets a person instance first, then its coverages,
// which point back to it by person number. What was written is collected in local flags and
// counts, and only after the loop is it turned into the document's presence fields and a possible
// refusal. m_policyDate and m_years must be set beforehand, because ages, expiry dates and vector
// lengths depend on them.
void GLFEngineAdaptor::WriteParticipants(HSCINSTANCE policy, HSCINSTANCE plan) {
  GLFDocument* doc = Doc();
  // A refusal from an earlier calculation must not survive into this one. Later steps set the text
  // only while it is empty, so the first reason found is the one kept.
  m_refusal.clear();
  DRecSet* stored = doc->GetLF()->GetIndivs();
  const int plan16250 = doc->PeekInt(lfsym::Plan);
  // Without a base insured the engine is given default lives; the proposal keeps its participants.
  DMemRecSet defaults(LoadSymTable("LFINDIV"), nullptr);
  // From here on p is either the stored set or the temporary defaults. Comparing it with stored is
  // how later steps decide whether anything may be saved to the proposal.
  DRecSet* p = stored;
  if (!doc->BaseInsuredHasBeenEstablished()) {
    // The birth date is 31 December of the year twenty years back: in 2025 it is 31 December 2005.
    const LONG birth = DateToJulian(31, 12, GetYearFromJulian(GetSystemJulian()) - 20);
    // Coverage kind 21 is given a single default life; every other kind gets two, both marked as
    // base insured.
    const int lives = doc->PeekInt(lfsym::CoverageKind) == 21 ? 1 : 2;
    for (int k = 0; k < lives; ++k) {
      defaults.Append();
      defaults.PokeInt(lfsym::BaseInsured, 1);
      // Only the first life is the owner. The province code and the tax vector are written from
      // the primary owner's record, so without this mark the loop would write neither.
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
  // The values 1024 and 16384 are separate bits and can be added. The critical-illness riders use
  // the same two: with both returns chosen the result is 17408, the amount CIRiderBenefitFlags
  // adds for option 106.
  SERFIO_PutInteger(policy, kw::kReturnFlags,
                    (doc->PeekInt(lfsym::ReturnOfPremiumOnDeath) ? 1024 : 0) +
                        (doc->PeekInt(lfsym::ReturnOfPremiumOnSurrender) ? 16384 : 0));
  SERFIO_PutInteger(policy, kw::kCIOption, doc->PeekInt(lfsym::GuardonaEnhanced));
  // The proposal's frequencies 1 to 4 become 1, 3, 5 and 7. Entry 0 only pads the array so that
  // the frequency can index it directly, and a frequency outside 1 to 4 writes no payment mode.
  static const int kModes[] = {0, 1, 3, 5, 7};
  const int mode = doc->PeekInt(lfsym::PremiumFrequency);
  if (mode >= 1 && mode <= 4) SERFIO_PutInteger(plan, kw::kPaymentMode, kModes[mode]);

  // The presence flags of the term riders: the 20-year terms, the 10-year terms, the level term to 65.
  const int termPresence[3] = {lfsym::ShownTerm20, lfsym::ShownTerm10, lfsym::LevelTermTo65Written};
  // These flags cover the whole proposal, not one participant. They only go from false to true
  // inside the loop, so one holder is enough to show a benefit.
  bool shown[4] = {};  // accidental death, waiver, insurability, a rider
  bool termShown[3] = {}, insuredTerm = false, otherTerm = false;
  bool ownerOption = false, ownerSeen = false;
  bool wdd = false, survivorWritten = false, childFirst = false, childOther = false, childCI = false,
       multipleCI = false, ciInsured = false, ciOther = false, ciAny = false;
  // Indexed like kCIRiders and sized from it, so the two stay in step when a rider is added.
  bool ciShown[sizeof kCIRiders / sizeof *kCIRiders] = {};
  int jointCIAge = 0;
  // Person and coverage numbers run on over the whole proposal and start at 1, because each
  // counter is raised before it is used. The insured counter is read before it is raised and so
  // gives an index from 0.
  int person = 0, coverage = 0, insured = 0;
  // The coverages written by kind, on other participants [0] and insureds [1], and the participants likewise.
  int held[kKinds][2] = {}, lives[2] = {};
  // One record set serves all participants and is refilled for each. Its current record is shared
  // too: each rating step has to position it with Goto and test Valid before reading, since the
  // step before left it on another rating.
  DMemRecSet ratings(LoadSymTable("LFSUBSTD"), nullptr);
  p->Rewind();
  while (p->Skip(1)) {
    ++person;
    const bool isInsured = Flag(p, lfsym::BaseInsured);
    ++lives[isInsured ? 1 : 0];
    doc->ReadRatings(p, ratings);
    HSCINSTANCE life = SERFIO_NewSCInstance(didu, kw::kPersonSC);
    DIDU_UserIDSet(life, person);
    const LONG birth = p->PeekJulian(lfsym::DateOfBirth);
    SERFIO_PutJulian(life, kw::kBirthDate, birth);
    // The age is taken at the policy date, not today, and every age limit and every term that runs
    // to a fixed age below uses it. It is also stored in two fields of the participant.
    const int age = CalcAgeNearestBirthday(birth, m_policyDate);
    p->PokeInt(lfsym::AgeNearestBirthday, age);
    p->PokeInt(lfsym::ParticipantChoice16301, age);
    // Each participant has its own total. An insured starts from the basic sum insured, anyone
    // else from 0, and the term and critical-illness amounts are then added.
    double total = 0.0;
    bool ratedVectors = false;
    if (isInsured) {
      const int i = insured++;
      total = doc->PeekDouble(lfsym::BasicSumInsured);
      // Record 101 holds the base-coverage rating. Only insureds look for it; without one this
      // block is skipped and the zero vectors further down are written instead.
      if (ratings.Goto(101) && ratings.Valid()) {
        int years = 0;
        if (Flag(&ratings, lfsym::RatedAgeAdjustment)) {
          // Whole life prices a percentage extra by a rated age: it is worked out again from the rate data. The
          // adjustments of the other plans are their own and left as they are.
          if (ratings.PeekInt(lfsym::RatingField6102) != 0 && plan16250 >= 125 && plan16250 <= 132) {
            // The refusal is recorded but the pass goes on, so the remaining participants and the
            // presence fields are still written.
            if ((!doc->GetRates() || !doc->GetRates()->IsLoaded()) && m_refusal.empty())
              m_refusal = "The whole-life rates that give the insured's rated age cannot be read.";
            // The rated age is looked up with the participant's own class, not with the code that
            // ClassCode derives for the engine.
            const int recomputed = doc->WholeLifeRatedAge(age, p->PeekInt(lfsym::Class), p->PeekInt(lfsym::Sex),
                                                          ratings.PeekInt(lfsym::PercentageExtraChoice));
            ratings.PokeInt(lfsym::RatingField6102, recomputed);
            ratings.PokeInt(lfsym::RatedAgeAdjustmentInYears, recomputed);
            ratings.Flush();
            // The default lives have no place in the proposal, so a recomputed rating is saved
            // only for stored participants. For the others it stays in the working record, where
            // the years are read just below.
            if (p == stored) doc->WriteRatings(p, ratings);
          }
          p->PokeInt(lfsym::ParticipantField16303, 1);
          p->PokeInt(lfsym::ParticipantField18702, Flag(&ratings, lfsym::PercentageExtraRating) ? 1 : 0);
          years = ratings.PeekInt(lfsym::RatedAgeAdjustmentInYears);
        } else {
          p->PokeInt(lfsym::ParticipantField16303, 0);
        }
        // The five insureds have consecutive keywords, counted from kAgeAddition. The bound keeps
        // a sixth from writing into the keyword after them; the capacity check at the end then
        // refuses such a proposal.
        if (i < 5) SERFIO_PutInteger(policy, kw::kAgeAddition + i, years);
        const bool flat = Flag(&ratings, lfsym::PermanentFlatExtra);
        const double flatAmount = flat ? ratings.PeekDouble(lfsym::PermanentFlatExtraPer1000) : 0.0;
        p->PokeInt(lfsym::ParticipantField16302, flat ? 1 : 0);
        if (flat) p->PokeDouble(lfsym::ParticipantField16307, flatAmount);
        SERFIO_PutRealNum(life, kw::kFlatExtra, flatAmount);
        HVector temp = Dated(life, kw::kTempExtras);
        if (ratings.PeekInt(lfsym::TemporaryFlatExtra) > 0) {
          // The extra cannot outlast the projection. With a duration of 10 and m_years of 30 the
          // extra fills 0 to 10 and zero fills 10 to 30; with a duration of 40 it fills all 30 and
          // the second range is empty. The participant's field receives this capped number.
          const int y = ratings.PeekInt(lfsym::TemporaryFlatExtraDuration) < m_years
                            ? ratings.PeekInt(lfsym::TemporaryFlatExtraDuration)
                            : m_years;
          const double extra = ratings.PeekDouble(lfsym::TemporaryFlatExtraPer1000);
          SetYears(temp, 0, y, extra, 0);
          SetYears(temp, y, m_years, 0.0, 0);
          p->PokeInt(lfsym::ParticipantField16304, 1);
          p->PokeDouble(lfsym::ParticipantField16308, extra);
          p->PokeInt(lfsym::ParticipantField16306, y);
        } else {
          SetYears(temp, 0, m_years, 0.0, 0);
          p->PokeInt(lfsym::ParticipantField16304, 0);
        }
        // The value counts only while its flag is set, so a percentage left in the record after
        // the flag was cleared is ignored. It goes into the vector unscaled, whereas the riders
        // below send it times 100 as a whole number.
        const double percent =
            Flag(&ratings, lfsym::PercentageRating1) ? ratings.PeekDouble(lfsym::RatingField16149) : 0.0;
        SetYears(Dated(life, kw::kPercentRating), 0, m_years, percent > 0 ? percent : 0.0, 0);
        p->PokeInt(lfsym::ParticipantField18700, percent > 0 ? 1 : 0);
        if (percent > 0) p->PokeDouble(lfsym::ParticipantField18701, percent);
        SetYears(Dated(life, kw::kSecondTempExtras), 0, m_years, 0.0, 0);
        // Tells the step below that all three vectors have been filled, so that it does not
        // overwrite them with zeros.
        ratedVectors = true;
      }
    }
    // Every person's rating vectors are written, zero without a base-coverage rating: a new instance then never
    // holds what the store's default vectors kept of an earlier calculation.
    if (!ratedVectors)
      for (int k : {kw::kTempExtras, kw::kPercentRating, kw::kSecondTempExtras})
        SetYears(Dated(life, k), 0, m_years, 0.0, 0);
    const int cls = p->PeekInt(lfsym::Class);
    // The engine's coding is the reverse of the proposal's: 2 becomes 1, and anything else becomes
    // 2.
    SERFIO_PutInteger(life, kw::kSex, p->PeekInt(lfsym::Sex) == 2 ? 1 : 2);
    // Classes 1 and 3 to 5 give 1, the others 2. The child critical-illness rider may replace this
    // value later in the same pass, so this line has to come first.
    SERFIO_PutInteger(life, kw::kSmoker, cls == 1 || (cls >= 3 && cls <= 5) ? 1 : 2);
    const int classCode = ClassCode(plan16250, cls);
    SERFIO_PutInteger(life, kw::kClass, classCode);
    SERFIO_PutInteger(life, kw::kLifeKind, 2);
    const std::string name = p->PeekString(lfsym::FirstName) + " " + p->PeekString(lfsym::LastName);
    SERFIO_PutString(life, kw::kName, name.c_str());
    // Being an insured takes precedence: an insured who is also marked as another owner still gets
    // 101.
    SERFIO_PutInteger(life, kw::kRole,
                      isInsured                                                    ? 101
                      : Flag(p, lfsym::OtherInsured) || Flag(p, lfsym::OtherOwner) ? 107
                                                                                   : 102);
    if (Flag(p, lfsym::PrimaryOwner)) {
      // The code and the tax vector go to the policy and the plan, not to this person. If several
      // participants were marked as primary owner, the last one's values would stand here, while
      // the option below is kept from the first.
      SERFIO_PutInteger(policy, kw::kBasisCode,
                        GEngineAdaptor::ConvertProvinceToITRes(p->PeekInt(lfsym::ProvinceOfResidence)));
      // The tax rate is stored as a fraction and written as a percentage, so 0.45 becomes 45 in
      // every year.
      SetYears(Dated(plan, kw::kYearTwoValue), 0, m_years, p->PeekDouble(lfsym::TaxRate) * 100.0, 0);
      if (!ownerSeen) ownerOption = Flag(p, lfsym::ParticipantOption);
      ownerSeen = true;
    }
    // A new coverage instance of the participant.
    const auto cover = [&](int kind) {
      // Counting happens here, for every coverage made through this helper, even beyond what the
      // engine holds. The limits are compared after the loop, so the refusal can name the full
      // number.
      ++held[kind][isInsured ? 1 : 0];
      HSCINSTANCE c = SERFIO_NewSCInstance(didu, kw::kCoverageSC);
      DIDU_UserIDSet(c, ++coverage);
      SERFIO_PutInteger(c, kw::kKind, kind);
      SERFIO_PutInteger(c, kw::kHolderKind, 11);
      SERFIO_PutInteger(c, kw::kPerson, person);
      // A table rating of 0 is the starting value. Riders with a percentage rating overwrite it,
      // so they must do so after calling cover().
      SERFIO_PutInteger(c, kw::kTableRating, 0);
      return c;
    };
    // This test has a side effect: it clears the flag of a rider that is too old, and the flush at
    // the end of the pass saves that for a stored participant. The limit itself is still allowed,
    // so with a limit of 65 a person aged 65 keeps the rider and one aged 66 loses it.
    const auto aged = [&](int flag, int limit) {
      if (!Flag(p, flag)) return false;
      if (age <= limit) return true;
      p->PokeInt(flag, 0);  // above the rider's age limit: dropped
      return false;
    };
    // A coverage's permanent multiplier: the participant's applied fields and keyword 241, (factor - 1) x 100.
    const auto multiplier = [&](HSCINSTANCE c, long rating, int flagField, int valueField) {
      // A factor of 2 gives 100 and a factor of 3 gives 200. Without a rating the keyword is still
      // written as 0 and the participant's flag is cleared, while the participant's value field
      // keeps what it had.
      const bool rated = ratings.Goto(rating) && ratings.Valid() && Flag(&ratings, lfsym::PermanentMultiplierExtra);
      const double value = rated ? (ratings.PeekInt(lfsym::PermanentMultiplier) - 1) * 100.0 : 0.0;
      p->PokeInt(flagField, rated ? 1 : 0);
      if (rated) p->PokeDouble(valueField, value);
      SERFIO_PutRealNum(c, kw::kRating, value);
    };
    if (Flag(p, lfsym::WaiverOfPremium)) {
      HSCINSTANCE c = cover(20);
      // Both waivers are coverages of kind 20 and differ only in this keyword: 3 here, 7 for the
      // waiver on death and disability. They share one limit in the capacity table.
      SERFIO_PutInteger(c, kw::kFlags, 3);
      multiplier(c, 104, lfsym::ParticipantField16316, lfsym::ParticipantField16317);
      shown[1] = true;
    }
    if (aged(lfsym::AccidentalDeathBenefit, 65)) {
      HSCINSTANCE c = cover(1);
      SERFIO_PutRealNum(c, kw::kFace, p->PeekDouble(lfsym::AccidentalDeathAmount));
      multiplier(c, 102, lfsym::ParticipantField16312, lfsym::ParticipantField16313);
      shown[0] = true;
    }
    if (aged(lfsym::GuaranteedInsurabilityBenefit, 40)) {
      HSCINSTANCE c = cover(12);
      SERFIO_PutRealNum(c, kw::kFace, p->PeekDouble(lfsym::GuaranteedInsurabilityAmount));
      shown[2] = true;
    }
    for (const TermRider& r : kTermRiders) {
      if (!aged(r.flag, r.limit)) continue;
      // These starting values are those of the level term to 65: at age 50 its term is 15. The
      // other riders replace both below.
      int term = 65 - age;
      int code = 3;
      if (r.kind == kT20 || r.kind == kT10) {
        term = p->PeekInt(r.kind == kT20 ? lfsym::Term20Duration : lfsym::Term10Duration);
        // A duration of 100 is not a number of years but means up to age 85: at age 40 it becomes
        // 45.
        if (term == 100) term = 85 - age;
        code = r.kind == kT20 ? 1 : 2;
      } else if (r.kind != kLevel65) {
        // The joint term runs to 85 of the older life, or the shorter term asked.
        const bool ten = r.kind == kJoint10;
        const int longest = 85 - doc->PeekInt(ten ? lfsym::Joint10YearTermOlderAge : lfsym::Joint20YearTermOlderAge);
        const int asked = p->PeekInt(ten ? lfsym::Joint10YearTermOfTheParticipant : lfsym::Joint20YearTermOfTheParticipant);
        const int stored = doc->PeekInt(ten ? lfsym::Joint10YearTermDuration : lfsym::Joint20YearTermDuration);
        // The participant's own choice only decides whether the longest term applies; otherwise
        // the document's duration is used, as long as it fits. With an older age of 70 the longest
        // is 15, so a duration of 20 is cut to 15. With an older age of 60 the 20 stands.
        term = asked == 0 || asked == 100 || stored > longest ? longest : stored;
        p->PokeInt(ten ? lfsym::Joint10YearTermOfTheParticipant : lfsym::Joint20YearTermOfTheParticipant, term);
        // The result goes back to both places, so a participant handled later starts from the
        // adjusted duration and not from one that runs too long.
        doc->PokeInt(ten ? lfsym::Joint10YearTermDuration : lfsym::Joint20YearTermDuration, term);
        code = JointTermCode(r.kind, doc->PeekInt(ten ? lfsym::Joint10YearTermSurvivorOption
                                                      : lfsym::Joint20YearTermSurvivorOption));
      }
      // SetYears must not be given a negative length, so a term that is already over leaves the
      // vectors with no years to fill.
      const int years = term > 0 ? term : 0;
      const double amount = p->PeekDouble(r.amount);
      total += amount;
      HSCINSTANCE c = cover(18);
      SERFIO_PutInteger(c, kw::kFlags, code);
      // The level term to 65 is sent the participant's class as it stands; the other term riders
      // are sent the code from ClassCode.
      SERFIO_PutInteger(c, kw::kRiderOption, r.kind == kLevel65 ? cls : classCode);
      SERFIO_PutRealNum(c, kw::kFace, amount);
      SERFIO_PutJulian(c, kw::kCoverageStart, m_policyDate);
      // No expiry date is written for the level term to 65.
      if (r.kind != kLevel65) SERFIO_PutJulian(c, kw::kExpiryDate, AdjustJulianByModPeriods(m_policyDate, term, 1));
      // What an earlier calculation applied is cleared first, so a rating that has since been
      // removed does not stay marked. Fields given as 0 in the table do not exist for that rider
      // and are passed over.
      for (int field : {r.flatFlag, r.tempFlag, r.percentFlag, r.reset1, r.reset2})
        if (field) p->PokeInt(field, 0);
      const bool rated = ratings.Goto(r.rating) && ratings.Valid();
      const bool flat = rated && Flag(&ratings, lfsym::PermanentFlatExtra);
      SERFIO_PutRealNum(c, kw::kRating, flat ? ratings.PeekDouble(lfsym::PermanentFlatExtraPer1000) : 0.0);
      if (flat) {
        p->PokeInt(r.flatFlag, 1);
        if (r.flatAmount) p->PokeDouble(r.flatAmount, ratings.PeekDouble(lfsym::PermanentFlatExtraPer1000));
      }
      HVector temp = Dated(c, kw::kTempExtra);
      // The whole term is set to zero first and the extra is then laid over its beginning, so the
      // years after the extra are already right.
      SetYears(temp, 0, years, 0.0, 0);
      if (rated && ratings.PeekInt(lfsym::TemporaryFlatExtra) > 0) {
        int extraYears = ratings.PeekInt(lfsym::TemporaryFlatExtraDuration);
        // As with the term, 100 stands for up to age 85. At age 50 that is 35 years, which the
        // next line cuts to 20 on a 20-year term. The vector gets the cut number, but the
        // participant's field keeps the duration as entered, here 100.
        if (extraYears == 100) extraYears = 85 - age;
        if (extraYears > years) extraYears = years;
        const double extra = ratings.PeekDouble(lfsym::TemporaryFlatExtraPer1000);
        SetYears(temp, 0, extraYears, extra, 0);
        p->PokeInt(r.tempFlag, 1);
        if (r.tempAmount) p->PokeDouble(r.tempAmount, extra);
        p->PokeInt(r.tempYears, ratings.PeekInt(lfsym::TemporaryFlatExtraDuration));
      }
      if (r.kind != kLevel65) {
        const double percent = rated && Flag(&ratings, lfsym::PercentageRating1) ? ratings.PeekDouble(lfsym::RatingField16149) : 0.0;
        if (percent > 0) {
          p->PokeInt(r.percentFlag, 1);
          if (r.percent) p->PokeDouble(r.percent, percent);
          // The percentage is sent as a whole number: 1.5 becomes 150, replacing the 0 that
          // cover() wrote.
          SERFIO_PutInteger(c, kw::kTableRating, static_cast<int>(percent * 100.0));
        }
        SetYears(Dated(c, kw::kSecondTempExtra), 0, years, 0.0, 0);
      }
      // Set only here, after the age check, so a rider that was dropped is not shown.
      termShown[r.presence] = true;
      (isInsured ? insuredTerm : otherTerm) = true;
      shown[3] = true;
    }
    if (Flag(p, lfsym::WaiverOnDeathAndDisability)) {
      HSCINSTANCE c = cover(20);
      SERFIO_PutInteger(c, kw::kFlags, 7);
      multiplier(c, 150, lfsym::WaiverOnDeathAndDisabilityMultiplierApplied,
                 lfsym::WaiverOnDeathAndDisabilityMultiplier);
      wdd = true;
    }
    const int survivor = doc->PeekInt(lfsym::SurvivorsInsuranceBenefit);
    // This benefit belongs to the proposal and not to a person, so it is written once, during the
    // first participant's turn. Its holder kind is 15 instead of 11 and it names no person, which
    // is why cover() is not used. It still takes the next coverage number, so numbers stay unique.
    if (!survivorWritten && (survivor == 1 || survivor == 2)) {
      HSCINSTANCE c = SERFIO_NewSCInstance(didu, kw::kCoverageSC);
      DIDU_UserIDSet(c, ++coverage);
      SERFIO_PutInteger(c, kw::kKind, 18);
      SERFIO_PutInteger(c, kw::kHolderKind, 15);
      SERFIO_PutInteger(c, kw::kTableRating, 0);
      SERFIO_PutInteger(c, kw::kFlags, survivor == 1 ? 4 : 5);
      survivorWritten = true;
    }
    if (aged(lfsym::ChildRider, 17)) {
      const bool first = doc->PeekInt(lfsym::ChildRiderOption) == 1;
      HSCINSTANCE c = cover(3);
      SERFIO_PutInteger(c, kw::kFlags, first ? 1 : 2);
      // The rider is held in units of 1000, so 10 units are a face amount of 10000.
      SERFIO_PutRealNum(c, kw::kFace, p->PeekInt(lfsym::ChildRiderUnits) * 1000.0);
      (first ? childFirst : childOther) = true;
      shown[3] = true;
    }
    if (Flag(p, lfsym::GuardonaCriticalIllnessChildRider)) {
      HSCINSTANCE c = cover(29);
      // The base value 16 takes the same two return bits as the policy: both chosen gives 16 +
      // 16384 + 1024 = 17424. Only a field value of exactly 1 counts here.
      SERFIO_PutInteger(c, kw::kFlags,
                        16 + (p->PeekInt(lfsym::ChildCIReturnOfPremiumOnSurrender) == 1 ? 16384 : 0) +
                            (p->PeekInt(lfsym::ChildCIReturnOfPremiumOnDeath) == 1 ? 1024 : 0));
      SERFIO_PutRealNum(c, kw::kFace, p->PeekDouble(lfsym::ChildCIAmount));
      SERFIO_PutJulian(c, kw::kCoverageStart, m_policyDate);
      // Cover ends at age 75, so a child of 10 gets 65 years.
      SERFIO_PutJulian(c, kw::kExpiryDate, AdjustJulianByModPeriods(m_policyDate, 75 - age, 1));
      const bool option = Flag(p, lfsym::ParticipantField50641);
      SERFIO_PutInteger(c, kw::kRiderOption, option ? 3 : 5);
      // Replaces the value derived from the class earlier in this pass, so that person and
      // coverage both follow the rider's option.
      SERFIO_PutInteger(life, kw::kSmoker, option ? 1 : 2);
      childCI = ciAny = true;
    }
    if (Flag(p, lfsym::MultipleChildrenCriticalIllnessRider)) {
      HSCINSTANCE c = cover(30);
      int units = doc->GetMaxChildUnits(p);
      // The lower of the document's maximum and 20 applies.
      if (units > 20) units = 20;
      // Units and amount are corrected together so that they agree: cut to 20 units, the amount
      // becomes 100000. Within the limit neither field is touched, and the amount sent is the one
      // stored.
      if (p->PeekInt(lfsym::MultipleChildrenUnits) > units) {
        p->PokeInt(lfsym::MultipleChildrenUnits, units);
        p->PokeDouble(lfsym::MultipleChildrenAmount, units * 5000.0);
      }
      SERFIO_PutRealNum(c, kw::kFace, p->PeekDouble(lfsym::MultipleChildrenAmount));
      SERFIO_PutJulian(c, kw::kCoverageStart, m_policyDate);
      SERFIO_PutJulian(c, kw::kExpiryDate,
                       AdjustJulianByModPeriods(m_policyDate, p->PeekInt(lfsym::MultipleChildrenTerm), 1));
      multipleCI = ciAny = true;
    }
    const bool jointChosen = doc->PeekInt(lfsym::JointCI65Chosen) != 0;
    for (size_t k = 0; k < sizeof kCIRiders / sizeof *kCIRiders; ++k) {
      const CIRider& ci = kCIRiders[k];
      // Leaving the loop altogether is right only because the joint riders are the last entries of
      // the table.
      if (k >= 16 && !jointChosen) break;
      if (!Flag(p, ci.rider.flag)) continue;
      // Same rule as aged() with a limit of 65: the flag is cleared, not merely skipped for this
      // calculation.
      if (age > 65) {
        p->PokeInt(ci.rider.flag, 0);
        continue;
      }
      // A rider with no benefit bits of its own has no price in the engine: it is not sent, and not shown.
      if (CIRiderBenefitFlags(ci.rider.flag, 104) == 0) {
        CLog::Printf(
            "lifeforms: critical-illness rider %d of participant %d has no benefit of its own; not calculated\n",
            ci.rider.flag, person);
        continue;
      }
      const double amount = p->PeekDouble(ci.rider.amount);
      const int years = p->PeekInt(ci.rider.years);
      (isInsured ? ciInsured : ciOther) = ciAny = true;
      // Two of the table's riders have no presence field of their own; they could only count
      // towards the general flags.
      if (ci.presence) ciShown[k] = true;
      total += amount;
      HSCINSTANCE c = cover(28);
      // Here the real option is used: the enhanced CI 10 with option 106 gives 2049 + 17408 =
      // 19457.
      SERFIO_PutInteger(c, kw::kFlags, CIRiderBenefitFlags(ci.rider.flag, p->PeekInt(ci.rider.option)));
      SERFIO_PutJulian(c, kw::kCoverageStart, m_policyDate);
      SERFIO_PutInteger(c, kw::kRiderOption, classCode);
      SERFIO_PutJulian(c, kw::kExpiryDate, AdjustJulianByModPeriods(m_policyDate, years, 1));
      SERFIO_PutRealNum(c, kw::kFace, amount);
      HVector temp = Dated(c, kw::kTempExtra);
      SetYears(temp, 0, years, 0.0, 0);
      // The flags have to be cleared before the next line, which leaves the rider when there is no
      // rating record. Otherwise a removed rating would remain marked as applied.
      for (int field : {ci.ratings.flatFlag, ci.ratings.percentFlag, ci.ratings.tempFlag}) p->PokeInt(field, 0);
      // The coverage is already complete at this point, with a zero vector and a table rating of
      // 0; the rest only adds ratings to it.
      if (!ratings.Goto(ci.ratings.rating) || !ratings.Valid()) continue;
      if (Flag(&ratings, lfsym::PermanentFlatExtra)) {
        p->PokeInt(ci.ratings.flatFlag, 1);
        p->PokeDouble(ci.ratings.flatAmount, ratings.PeekDouble(lfsym::PermanentFlatExtraPer1000));
        SERFIO_PutRealNum(c, kw::kRating, ratings.PeekDouble(lfsym::PermanentFlatExtraPer1000));
      }
      const double percent = ratings.PeekDouble(lfsym::RatingField16149);
      if (Flag(&ratings, lfsym::PercentageRating1) && percent > 0) {
        p->PokeInt(ci.ratings.percentFlag, 1);
        p->PokeDouble(ci.ratings.percent, percent);
        SERFIO_PutInteger(c, kw::kTableRating, static_cast<int>(percent * 100.0));
      }
      if (ratings.PeekInt(lfsym::TemporaryFlatExtra) > 0) {
        const int extraYears = ratings.PeekInt(lfsym::TemporaryFlatExtraDuration);
        p->PokeInt(ci.ratings.tempFlag, 1);
        p->PokeDouble(ci.ratings.tempAmount, ratings.PeekDouble(lfsym::TemporaryFlatExtraPer1000));
        p->PokeInt(ci.ratings.tempYears, extraYears);
        // The vector is limited to the rider's years, while the participant's field above keeps
        // the full duration: 20 years of extra on a 10-year rider fill 10 years and are stored as
        // 20.
        SetYears(temp, 0, extraYears < years ? extraYears : years, ratings.PeekDouble(lfsym::TemporaryFlatExtraPer1000),
                 0);
      }
    }
    if (Flag(p, lfsym::JointCI65Enhanced) || Flag(p, lfsym::JointCI65))
      if (age >= jointCIAge) jointCIAge = age;
    // The limit is exclusive, so exactly 2000000 does not set the field. It is only ever set here,
    // never cleared, so one participant above the limit is enough whatever the later ones hold.
    if (total > 2000000.0) doc->PokeInt(lfsym::AmountAbove2000000, 1);
    // Everything poked into the participant during the pass is saved here at once, dropped riders
    // and adjusted terms included. The default lives are left in their temporary set.
    if (p == stored) p->Flush();
  }
  // What the engine's tables cannot hold is refused here rather than dropped there.
  for (const Capacity& c : kCapacities) {
    // Kind 0 has no coverage count and uses the number of participants instead. Both arrays have
    // the others at index 0 and the insureds at 1, which matches the side numbers.
    const int* of = c.kind ? held[c.kind] : lives;
    const int count = c.side == 2 ? of[0] + of[1] : of[c.side];
    // Reaching the limit is allowed. Six insureds give "The proposal holds 6 insureds; the engine
    // calculates 5 at most."
    if (count > c.limit && m_refusal.empty()) {
      char text[160];
      std::snprintf(text, sizeof text, "The proposal holds %d %s; the engine calculates %d at most.", count, c.what,
                    c.limit);
      m_refusal = text;
    }
  }
  SERFIO_PutBoolType(policy, kw::kNcpiSwitch, ownerOption ? 1 : 0);
  // The highest age among the participants who hold a joint CI 65 rider, or 0 when nobody does.
  SERFIO_PutInteger(policy, kw::kJointCIAge, jointCIAge);
  // The presence fields are written whether true or false, so a rider removed since the last
  // calculation is no longer shown.
  doc->PokeInt(lfsym::Rider52357Written, wdd);
  doc->PokeInt(lfsym::Rider18524Written, survivorWritten);
  doc->PokeInt(lfsym::Rider18528Written, childFirst);
  doc->PokeInt(lfsym::Rider18529Written, childOther);
  doc->PokeInt(lfsym::Rider18814Written, ciOther);
  // The child riders raise this field even when their holder is not an insured.
  doc->PokeInt(lfsym::Rider18815Written, ciInsured || childCI || multipleCI);
  // Plan 115 sets this field even without a child rider.
  doc->PokeInt(lfsym::Rider50715Written, childCI || plan16250 == 115);
  doc->PokeInt(lfsym::Rider50716Written, multipleCI);
  for (size_t k = 0; k < sizeof kCIRiders / sizeof *kCIRiders; ++k)
    if (kCIRiders[k].presence) doc->PokeInt(kCIRiders[k].presence, ciShown[k]);
  doc->PokeInt(lfsym::Rider52543Written, ciAny);
  // Has to come before the general rider field is written below, because the critical-illness
  // steps do not set this flag themselves. A waiver, accidental death or insurability benefit
  // alone does not count as a rider here.
  if (ciAny || childFirst || childOther) shown[3] = true;
  doc->PokeInt(lfsym::AccidentalDeathWritten, shown[0]);
  doc->PokeInt(lfsym::WaiverOfPremiumWritten, shown[1]);
  doc->PokeInt(lfsym::GuaranteedInsurabilityWritten, shown[2]);
  for (int t = 0; t < 3; ++t) doc->PokeInt(termPresence[t], termShown[t]);
  doc->PokeInt(lfsym::ATermRiderOnAnInsuredWritten, insuredTerm);
  // A child rider counts as a term rider on another participant, whoever holds it.
  doc->PokeInt(lfsym::ATermRiderOnAnotherParticipantWritten, otherTerm || childFirst || childOther);
  doc->PokeInt(lfsym::ARiderWritten, shown[3]);
}

// Looks up the rider's own bits and adds those of its return option. A rider not in the table
// starts from 0 but still gets the option's bits, so a caller asking whether it has a benefit must
// pass an option that adds nothing, such as 104.
int GLFEngineAdaptor::CIRiderBenefitFlags(int flagSymbol, int option) {
  static const struct {
    int flag, bits;
  } kBase[] = {{lfsym::CI10Enhanced, 2049},
               {lfsym::Ci10, 513},
               {lfsym::CI10WithoutASeries, 1},
               {lfsym::CI65Enhanced, 2112},
               {lfsym::Ci65, 576},
               {lfsym::CI75Enhanced, 2050},
               {lfsym::Ci75, 514},
               {lfsym::CI75WithoutASeries, 2},
               {lfsym::CI100Enhanced, 2056},
               {lfsym::Ci100, 520},
               {lfsym::CI100WithoutASeries, 8},
               {lfsym::JointCI65Enhanced, 2368},
               {lfsym::JointCI65, 832}};
  int bits = 0;
  for (const auto& b : kBase)
    if (b.flag == flagSymbol) bits = b.bits;
  // No entry of the table contains 1024 or 16384, so adding cannot carry into another bit. Option
  // 106 is the sum of the other two, 1024 + 16384.
  if (option == 106) bits += 17408;
  if (option == 105) bits += 1024;
  if (option == 102) bits += 16384;
  return bits;
}
