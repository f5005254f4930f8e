/*
 * Converts a proposal between the universal-life and the life family, starting from its exchange
 * text. Each Convert method reads the text into a temporary document of the old family, copies the
 * fields that the switch maps pair up, and then sets those that need more than a copy: sums
 * insured, joint coverage, return-of-premium codes, ratings and waivers. Participants are rebuilt
 * one by one, with children and ratings stored in their blocks before the participant is flushed.
 * The Finish methods set the product type and form, and FinishLife also the plan, which depends on
 * the base insured's age and so needs the participants in place.
 */
#include "famswitch/PNyxel.h"

#include "Blocks.h"
#include "DMemRecSet.h"
#include "DSymTable.h"
#include "LFDOCUM.h"
#include "ULDOCUM.h"
#include "famswitch/IEProp.h"
#include "lfsym.h"
#include "sharedforms/CProductValidation.h"
#include "ulsym.h"

namespace famswitch {

namespace {

// The return-of-premium codes of the two families.
constexpr int kRopNone = 104, kRopKept = 105, kRopOld = 102, kRopKeptOld = 106;
// Life coverage kinds and product lines the switch knows.
constexpr int kSingleLife = 21, kJointFirstToDie = 22, kJointLastToDie = 23, kJointBoth = 24;
constexpr int kTermPlan = 7, kLevelPlan = 6, kLevel17 = 17, kCriticalIllness = 16;
constexpr int kChildPlan = 115, kChildCoverageType = 18, kWholeLifeAdult = 125, kWholeLifeChild = 127;
constexpr int kWholeLifeCoverageType = 24, kComprehensiveForm = 3;
constexpr int kWholeLifeType = 17, kCriticalIllnessType = 16, kFirstUniversalLifeType = 4;

// Old and current codes both count as kept, while the conversions below write only the current
// pair, 104 and 105.
bool IsKept(int code) { return code == kRopKept || code == kRopKeptOld; }

DMemRecSet MakeSet(const char* table) { return DMemRecSet(LoadSymTable(table), nullptr); }

// A value given to the individual's field, or to the document when the individual's record does not hold it.
void PokeIndividualInt(DRecSet& individual, DDataManager& document, int id, int value) {
  if (!individual.PokeInt(id, value)) document.PokeInt(id, value);
}

// The insured limits of a life product line and coverage kind: how many base insureds and their ages.
struct InsuredLimit {
  // Both ages are inclusive.
  int most, youngest, oldest;
};
std::optional<InsuredLimit> LimitOf(int productLine, int coverageKind) {
  const bool joint = coverageKind == kJointLastToDie;
  if (productLine == kTermPlan && joint) return InsuredLimit{2, 18, 70};
  if ((productLine == kLevelPlan || productLine == kLevel17) &&
      (joint || coverageKind == kJointFirstToDie || coverageKind == kJointBoth))
    return InsuredLimit{5, 18, 80};
  if (productLine == kCriticalIllness && joint) return InsuredLimit{2, 18, 54};
  return std::nullopt;
}

// The records of a blob field of the source record, each copied by the map into a new set stored in the
// target record's field.
void CopyBlock(const DDataManager& from, int fromField, DMemRecSet& scratch, const FieldMap& map, bool towardsLife,
               const char* table, DDataManager& to, int toField) {
  ReadBlock(from, fromField, scratch);
  // A fresh set for each call, so records of an earlier owner cannot slip in. With no source
  // records an empty set is stored. The target must stand on the record meant to own the block,
  // and the caller flushes it afterwards.
  DMemRecSet copies(LoadSymTable(table), nullptr);
  scratch.Rewind();
  while (scratch.Skip(1)) {
    copies.Append();
    PNyxel::CopyFields(map, towardsLife, scratch, copies);
    copies.Flush();
  }
  WriteBlock(to, toField, copies);
}

// Both flags change together, so that a person moved out of the base insureds is not left without
// a role.
void MakeOtherInsured(DDataManager& individual, int baseId, int otherId) {
  individual.PokeInt(baseId, 0);
  individual.PokeInt(otherId, 1);
}

}  // namespace

// One map serves both directions; towardsLife picks which side of each pair is read. Fields
// outside the map are not touched, and a later copy or poke to the same field wins, which is why
// the conversions make their corrections after calling this. A percentage is copied as a double
// because records hold it as a fraction.
void PNyxel::CopyFields(const FieldMap& map, bool towardsLife, const DDataManager& source, DDataManager& target) {
  for (const Mapped& m : map) {
    const int from = towardsLife ? m.ul : m.life;
    const int to = towardsLife ? m.life : m.ul;
    switch (m.kind) {
      case Kind::Int: target.PokeInt(to, source.PeekInt(from)); break;
      case Kind::Long: target.PokeLong(to, source.PeekLong(from)); break;
      case Kind::Double:
      case Kind::Percent: target.PokeDouble(to, source.PeekDouble(from)); break;
      case Kind::Text: target.PokeString(to, source.PeekString(from).c_str()); break;
      case Kind::Date: target.PokeJulian(to, source.PeekJulian(from)); break;
    }
  }
}

// Walks the pairs and returns the first match, so if several life codes share one universal-life
// code, the first of them is chosen. No value means the rating has no counterpart.
std::optional<int> PNyxel::LifeCodeOf(int universalLifeCode) {
  for (const auto& [life, ul] : RatingCodes())
    if (ul == universalLifeCode) return life;
  return std::nullopt;
}

std::optional<int> PNyxel::UniversalLifeCodeOf(int lifeCode) {
  for (const auto& [life, ul] : RatingCodes())
    if (life == lifeCode) return ul;
  return std::nullopt;
}

// Fails only when the target has no record or the text cannot be read. Both are settled before the
// first change to the target, so a failure leaves it as it was.
bool PNyxel::ConvertToLife(GSession* session, GLFDocument* target, int productType,
                           const std::string& exchangeText, std::string& error) {
  // A temporary document that lives only as long as this call; the target receives copies from it.
  GULDocument source(nullptr, session);
  IEPropUL file;
  file.SetText(exchangeText);
  if (!target || !target->GetLF() || !file.Read(&source)) {
    // Looks at the target again to tell the two causes apart: if it has a record, the failure came
    // from reading and the file's own message is passed on.
    error = target && target->GetLF() ? file.Error() : "the new proposal has no record";
    return false;
  }
  const FieldMap& individualMap = SwitchMap("map.individual");
  const FieldMap& childMap = SwitchMap("map.child");
  const FieldMap& substandardMap = SwitchMap("map.substandard");
  const FieldMap& ratingMap = SwitchMap("map.rating");
  CopyFields(SwitchMap("map.document"), true, source, *target);
  CopyFields(SwitchMap("map.proposal"), true, source, *target);
  // The product it becomes decides the sum-insured limits below (the header gave the old family's type).
  target->PokeInt(lfsym::ProductType, productType);
  // The choice counts only while its option is switched on; otherwise 0 is stored, which
  // ConvertToUniversalLife reads as "option off".
  target->PokeInt(lfsym::SurvivorsInsuranceBenefit,
                  source.PeekInt(ulsym::MultiLifeCoverageOption) ? source.PeekInt(ulsym::MultiLifeCoverageChoice) : 0);
  // Kind 22 becomes 24 here, and ConvertToUniversalLife turns 24 back into 22. It has to happen
  // before LimitOf reads the coverage kind below.
  if (source.PeekInt(ulsym::ProductCode) == kJointFirstToDie) target->PokeInt(lfsym::CoverageKind, kJointBoth);

  // The sum insured within the limits of the product it becomes.
  const double ulAmount = source.PeekDouble(ulsym::SumInsured);
  // Replaces the amount by the default only when the source amount lies outside the limits. Inside
  // them, or when no limits are found, the amount already in the target stays.
  auto keepWithin = [&](int limitsOf, int defaultOf) {
    double low = 0, high = 0;
    if (CProductValidation::getMinMaxAmount(limitsOf, low, high) && (ulAmount < low || ulAmount > high))
      target->PokeDouble(lfsym::BasicSumInsured, CProductValidation::getDefaultSumInsured(defaultOf));
  };
  // These questions are put to the target, so its product type must already be the new one. A
  // product that is neither kind of whole life has its amount passed through getSumInsured with
  // the target's plan.
  if (target->isWholeLife())
    keepWithin(125, 7);
  else if (target->isWholeLifeConversion())
    keepWithin(105, 5);
  else
    target->PokeDouble(lfsym::BasicSumInsured,
                       CProductValidation::getSumInsured(target->PeekInt(lfsym::Plan),
                                                         target->PeekDouble(lfsym::BasicSumInsured)));

  DRecSet& lives = *target->GetLF()->GetIndivs();
  DRecSet& people = *source.GetUL()->GetIndivs();
  lives.Zap();
  lives.Rewind();
  people.Rewind();
  const int productLine = target->PeekInt(lfsym::ProductLine);
  // Worked out once for all participants, from the values the target has after the maps and the
  // correction of the kind.
  const std::optional<InsuredLimit> limit = LimitOf(productLine, target->PeekInt(lfsym::CoverageKind));
  // Goes up only while a limit applies. Example with at most 2 insureds aged 18 to 70: ages 40, 75
  // and 50 give 1, then 2 and back to 1, then 2, so the first and third stay base insureds.
  int baseInsureds = 0;
  DMemRecSet ulChildren = MakeSet("ULMULTIPLECHILD"), ulRatings = MakeSet("ULSUBSTD"), ulRows = MakeSet("ULTRMRATING");
  while (people.Skip(1)) {
    lives.Append();
    CopyFields(individualMap, true, people, lives);
    // A premium return on death becomes code 105 with the death flag set, otherwise 104 with the
    // flag cleared. The surrender flag is cleared in both cases.
    const bool kept = people.PeekInt(ulsym::ItsReturnOfPremiumOnDeath) != 0;
    lives.PokeInt(lfsym::ChildCIReturnOfPremiumCode, kept ? kRopKept : kRopNone);
    lives.PokeInt(lfsym::ChildCIReturnOfPremiumOnDeath, kept ? 1 : 0);
    lives.PokeInt(lfsym::ChildCIReturnOfPremiumOnSurrender, 0);
    if (limit && lives.PeekInt(lfsym::BaseInsured)) {
      if (++baseInsureds > limit->most) MakeOtherInsured(lives, lfsym::BaseInsured, lfsym::OtherInsured);
    }
    // The flag is read again because the step above may just have cleared it; someone over the
    // number is then not counted down for age as well.
    if (limit && lives.PeekInt(lfsym::BaseInsured)) {
      const int age = lives.PeekInt(lfsym::AgeNearestBirthday);
      if (age < limit->youngest || age > limit->oldest) {
        MakeOtherInsured(lives, lfsym::BaseInsured, lfsym::OtherInsured);
        // Gives the place back, so that a later participant of a suitable age can still take it.
        --baseInsureds;
      }
    }
    // The waiver moves from the person to the proposal, and only for a primary owner who has it.
    // For anyone else the life's own premium waiver is cleared.
    if (people.PeekInt(ulsym::PrimaryOwner) && people.PeekInt(ulsym::WaiverOfAllCosts_5769))
      target->PokeInt(lfsym::IBWaiver, 1);
    else
      lives.PokeInt(lfsym::WaiverOfPremium, 0);
    lives.PokeDouble(lfsym::LevelTermTo65Amount, 10000.0);
    // Each life starts with both riders off, at an amount of 25,000, with no premium return and a
    // duration of 0, whatever the map may have copied.
    for (int rider : {lfsym::CI100AccessRiderEnhanced, lfsym::CI100AccessRider}) lives.PokeInt(rider, 0);
    for (int amount : {lfsym::CI100AccessRiderEnhancedAmount, lfsym::CI100AccessRiderAmount})
      lives.PokeDouble(amount, 25000.0);
    for (int rop : {lfsym::CI100AccessRiderEnhancedReturnOfPremium, lfsym::CI100AccessRiderReturnOfPremium})
      lives.PokeInt(rop, kRopNone);
    for (int duration : {lfsym::CI100AccessRiderEnhancedDuration, lfsym::CI100AccessRiderDuration})
      lives.PokeInt(duration, 0);

    CopyBlock(people, ulsym::Children, ulChildren, childMap, true, "LFMULTIPLECHILD", lives, lfsym::Children);

    ReadBlock(people, ulsym::Ratings, ulRatings);
    DMemRecSet ratings = MakeSet("LFSUBSTD");
    ulRatings.Rewind();
    while (ulRatings.Skip(1)) {
      const int ulCode = ulRatings.PeekInt(ulsym::CoverageRated);
      // Looked up before Append, so that a rating without a counterpart leaves no blank record
      // behind.
      const std::optional<int> code = LifeCodeOf(ulCode);
      if (!code) continue;  // a rating the life line has no coverage for is not carried over
      ratings.Append();
      CopyFields(substandardMap, true, ulRatings, ratings);
      // Set after the copy, so that the translated code replaces any code the map brought over.
      ratings.PokeInt(lfsym::RatedCoverageCode, *code);
      ratings.PokeInt(lfsym::RatedAgeAdjustment, 0);
      ratings.PokeInt(lfsym::RatedAgeAdjustmentInYears, 0);
      // Tests the universal-life code, not the translated one. A chosen percentage on coverage 101
      // is carried over as a choice only: the percentage values are set to zero and the choice
      // flag to 1.
      if (ulCode == 101 && ulRatings.PeekInt(ulsym::PercentageExtraChosen)) {
        ratings.PokeInt(lfsym::PercentageRating1, 0);
        ratings.PokeDouble(lfsym::RatingField16149, 0.0);
        ratings.PokeInt(lfsym::PercentageExtraRating, 0);
        ratings.PokeInt(lfsym::PercentageExtraChoice, 1);
      }
      CopyBlock(ulRatings, ulsym::VariableExtraByYear, ulRows, ratingMap, true, "LFPERMVARIABLERATING", ratings,
                lfsym::PermanentVariableExtraRows);
      ratings.Flush();
    }
    // Stored while lives still stands on this participant and before its Flush; the rating rows
    // went into their ratings in the same inside-out order.
    WriteBlock(lives, lfsym::Ratings, ratings);
    lives.Flush();
  }

  // The waiver on death and disability, asked of the life line for each participant that had it.
  lives.Rewind();
  people.Rewind();
  // The first pass appended one life for each person, so stepping both sets together keeps the
  // pairs matched.
  while (lives.Skip(1) && people.Skip(1)) {
    if (people.PeekInt(ulsym::WaiverOnDeathAndDisability)) {
      // lives is the target's own set, and the target's methods may move its current record. The
      // position is remembered and restored before the record is read or poked again.
      const long id = lives.GetIndex();
      // The child plan is set before RiderAvailable is asked, as the answer is sought from the
      // target in its present state.
      if (target->BaseInsuredHasBeenEstablished() && target->GetAgeBaseInsured() < 18 &&
          productLine == kCriticalIllness) {
        target->PokeInt(lfsym::Plan, kChildPlan);
        target->PokeInt(lfsym::CoverageType, kChildCoverageType);
      }
      lives.Goto(id);
      const bool available = target->RiderAvailable(
          GLFDocument::kWaiverDeathDisability, target->GetClientType(&lives),
          static_cast<long>(static_cast<LONG>(lives.PeekJulian(lfsym::DateOfBirth))), target->IsPersonAnOwner(&lives),
          target->GetRatedAgeAdjBaseInsured(), false, false, false);
      lives.Goto(id);
      // The rider is kept only if the life line offers it to this person. Participants who did not
      // have it are left alone.
      lives.PokeInt(lfsym::WaiverOnDeathAndDisability, available ? 1 : 0);
    }
    lives.Flush();
  }
  // Fewer than two counted base insureds make the coverage single life. Where LimitOf gave no
  // limit the count has stayed at 0, so this applies there too.
  if (baseInsureds < 2) target->PokeInt(lfsym::CoverageKind, kSingleLife);
  return true;
}

// Works like ConvertToLife in the other direction, and on failure leaves the target unchanged too.
// productType serves only to adjust the sum insured here; FinishUniversalLife stores it in the
// target.
bool PNyxel::ConvertToUniversalLife(GULDocument* target, GSession* session, int productType,
                                    const std::string& exchangeText, std::string& error) {
  GLFDocument source(nullptr, session);
  IEPropLF file;
  file.SetText(exchangeText);
  if (!target || !target->GetUL() || !file.Read(&source)) {
    error = target && target->GetUL() ? file.Error() : "the new proposal has no record";
    return false;
  }
  const FieldMap& individualMap = SwitchMap("map.individual");
  const FieldMap& childMap = SwitchMap("map.child");
  const FieldMap& substandardMap = SwitchMap("map.substandard");
  const FieldMap& ratingMap = SwitchMap("map.rating");
  CopyFields(SwitchMap("map.document"), false, source, *target);
  CopyFields(SwitchMap("map.proposal"), false, source, *target);
  // One life field becomes two: a non-zero value gives the choice and switches the option on. For
  // zero only the option is cleared and the choice keeps what it had.
  if (const int survivors = source.PeekInt(lfsym::SurvivorsInsuranceBenefit)) {
    target->PokeInt(ulsym::MultiLifeCoverageChoice, survivors);
    target->PokeInt(ulsym::MultiLifeCoverageOption, 1);
  } else {
    target->PokeInt(ulsym::MultiLifeCoverageOption, 0);
  }
  target->PokeDouble(ulsym::SumInsured,
                     CProductValidation::getSumInsured(productType, target->PeekDouble(ulsym::SumInsured)));

  // The return-of-premium choices: the life code and the universal-life code with its flag (0: none).
  struct Choice {
    int life, ul, flag;
  };
  // Each row is worked through for every participant. The last two rows have no flag, so the joint
  // choices are gathered in jointKept instead.
  static const Choice kChoices[] = {
      {lfsym::CI10EnhancedReturnOfPremium, ulsym::Rider5853, ulsym::ReturnOfPremiumOnDeathRider5835},
      {lfsym::CI65EnhancedReturnOfPremium, ulsym::Rider6653, ulsym::ReturnOfPremiumOnDeathRider6651},
      {lfsym::CI75EnhancedReturnOfPremium, ulsym::Rider5854, ulsym::ReturnOfPremiumOnDeathRider5837},
      {lfsym::CI100EnhancedReturnOfPremium, ulsym::Rider5856, ulsym::ReturnOfPremiumOnDeathRider5841},
      {lfsym::CI10ReturnOfPremium, ulsym::Rider6002, ulsym::ReturnOfPremiumOnDeathRider6000},
      {lfsym::CI65ReturnOfPremium, ulsym::Rider6660, ulsym::ReturnOfPremiumOnDeathRider6658},
      {lfsym::CI75ReturnOfPremium, ulsym::Rider6006, ulsym::ReturnOfPremiumOnDeathRider6004},
      {lfsym::CI100ReturnOfPremium, ulsym::Rider6009, ulsym::ReturnOfPremiumOnDeathRider6007},
      {lfsym::JointCI65EnhancedReturnOfPremium, ulsym::SecondJointCriticalIllnessPlan, 0},
      {lfsym::JointCI65ReturnOfPremium, ulsym::JointCriticalIllnessPlan, 0},
  };

  DRecSet& people = *target->GetUL()->GetIndivs();
  DRecSet& lives = *source.GetLF()->GetIndivs();
  people.Zap();
  people.Rewind();
  lives.Rewind();
  int baseInsureds = 0;
  bool jointKept = false;
  DMemRecSet lfChildren = MakeSet("LFMULTIPLECHILD"), lfRatings = MakeSet("LFSUBSTD"),
             lfRows = MakeSet("LFPERMVARIABLERATING");
  while (lives.Skip(1)) {
    people.Append();
    CopyFields(individualMap, false, lives, people);
    people.PokeInt(ulsym::EnhancedWaiverAgeBand, 2);
    people.PokeDouble(ulsym::CostOfInsuranceAmount, 100000.0);
    PokeIndividualInt(people, *target, ulsym::SwitchAgeShown, target->PeekInt(ulsym::SwitchAge));
    // The duration shown is the switch duration less the person's age: 65 at age 40 gives 25. The
    // age must therefore have been copied before this.
    PokeIndividualInt(people, *target, ulsym::SwitchDurationShown,
                      target->PeekInt(ulsym::SwitchDuration) - people.PeekInt(ulsym::Age));
    for (const Choice& c : kChoices) {
      const int v = lives.PeekInt(c.life);
      // Codes 102 and 104 become 104 with the flag at 0, while 105 and 106 become 105 with the
      // flag at 1. With other values neither field is touched.
      if (v == kRopOld || v == kRopNone) {
        people.PokeInt(c.ul, kRopNone);
        if (c.flag) people.PokeInt(c.flag, 0);
      } else if (IsKept(v)) {
        people.PokeInt(c.ul, kRopKept);
        if (c.flag) people.PokeInt(c.flag, 1);
      }
    }
    people.PokeInt(ulsym::ItsReturnOfPremiumOnDeath, IsKept(lives.PeekInt(lfsym::ChildCIReturnOfPremiumCode)) ? 1 : 0);
    // One participant who kept either joint choice is enough; the result goes to the proposal
    // after the loop.
    if (IsKept(lives.PeekInt(lfsym::JointCI65EnhancedReturnOfPremium)) ||
        IsKept(lives.PeekInt(lfsym::JointCI65ReturnOfPremium)))
      jointKept = true;
    if (target->PeekInt(ulsym::ProductCode) == kJointFirstToDie && people.PeekInt(ulsym::BaseInsured)) {
      // Participants keep their order, so the first two base insureds stay and the third and later
      // ones become other insureds.
      if (++baseInsureds > 2) MakeOtherInsured(people, ulsym::BaseInsured, ulsym::OtherInsured);
    }

    CopyBlock(lives, lfsym::Children, lfChildren, childMap, false, "ULMULTIPLECHILD", people, ulsym::Children);

    ReadBlock(lives, lfsym::Ratings, lfRatings);
    DMemRecSet ratings = MakeSet("ULSUBSTD");
    lfRatings.Rewind();
    while (lfRatings.Skip(1)) {
      const std::optional<int> code = UniversalLifeCodeOf(lfRatings.PeekInt(lfsym::RatedCoverageCode));
      // Skipped before Append, as in the other direction, so no record without a valid code
      // arises.
      if (!code) continue;
      ratings.Append();
      CopyFields(substandardMap, false, lfRatings, ratings);
      ratings.PokeInt(ulsym::CoverageRated, *code);
      CopyBlock(lfRatings, lfsym::PermanentVariableExtraRows, lfRows, ratingMap, false, "ULTRMRATING", ratings,
                ulsym::VariableExtraByYear);
      ratings.Flush();
    }
    WriteBlock(people, ulsym::Ratings, ratings);
    people.Flush();
  }
  target->PokeInt(ulsym::ReturnOfPremiumOnDeath, jointKept ? 1 : 0);
  const int kind = source.PeekInt(lfsym::CoverageKind);
  // Kind 24 becomes 22, the reverse of ConvertToLife; the other kinds use the same number in both
  // families.
  target->PokeInt(ulsym::ProductCode, kind == kJointBoth ? kJointFirstToDie : kind);
  return true;
}

void PNyxel::FinishUniversalLife(GULDocument* target, int productType) {
  target->PokeInt(ulsym::ProductType, productType);
  target->PokeInt(ulsym::FormOfTheProposal, kComprehensiveForm);
  // Only product type 4 gives choice 1; every other type gives 2.
  target->PokeInt(ulsym::ProductChoice, productType == kFirstUniversalLifeType ? 1 : 2);
}

void PNyxel::FinishLife(GLFDocument* target, int productType) {
  target->PokeInt(lfsym::ProductType, productType);
  target->PokeInt(lfsym::ProposalField17100, kComprehensiveForm);
  // Without a base insured there is no age to decide by, and plan and coverage type stay as
  // converted.
  if (target->BaseInsuredHasBeenEstablished()) {
    const int age = target->GetAgeBaseInsured();
    // Below 18, critical illness takes plan 115 with coverage type 18; from 18 up its plan is left
    // alone. Whole life takes plan 125 from 18 up and 127 below, so age 17 gives 127, with
    // coverage type 24 either way.
    if (age < 18 && productType == kCriticalIllnessType) {
      target->PokeInt(lfsym::Plan, kChildPlan);
      target->PokeInt(lfsym::CoverageType, kChildCoverageType);
    } else if (productType == kWholeLifeType) {
      target->PokeInt(lfsym::Plan, age >= 18 ? kWholeLifeAdult : kWholeLifeChild);
      target->PokeInt(lfsym::CoverageType, kWholeLifeCoverageType);
    }
  }
  // Saved only after the plan has been settled above, so that the remembered values match what the
  // proposal now holds. The two calls that follow also work on the final type and plan.
  target->savedCoverageKind = target->PeekInt(lfsym::CoverageKind);
  target->savedProductLine = target->PeekInt(lfsym::ProductLine);
  target->savedPlan = target->PeekInt(lfsym::Plan);
  target->ValidateCIMaxAmt();
  target->UpdateCIDurations();
}

}  // namespace famswitch
